/*
 * Supplies the conditions of a ranking: a period, a class list and a row limit, with the steps
 * that complete, clear and pass them on. Derived screens call these helpers from their own setup,
 * clearing, read and print. Control also runs the other way, as a month step sets the period here
 * and then calls the derived read. The session provides the date style and the code table, and
 * takes the values kept for a print.
 */
#include "aggregates/screens/rankingscreen.h"

#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace aggregates {

namespace {

core::Session &S() { return core::session(); }

constexpr auto place = ui::placeTwips;
constexpr int kSecondRow = 720;

} // namespace

RankingScreen::RankingScreen(const Look &look, const QString &listName, const QString &listCaption,
                             const QString &totalCaption, QWidget *parent)
    : AggregateScreen(look, parent)
{
    m_ImFrame3D1 = frame(QStringLiteral("ImFrame3D1"));
    label(m_ImFrame3D1, QStringLiteral("lbl期間"), QStringLiteral("期間"), 30, 60, 500);
    m_txt開始 = dateField(m_ImFrame3D1, QStringLiteral("txt開始"));
    // Its left edge is only provisional; placePeriod puts the mark between the two dates.
    m_lbl期間から = label(m_ImFrame3D1, QStringLiteral("lbl期間から"), QStringLiteral("～"), 0, 60, 300, Qt::AlignCenter);
    m_txt終了 = dateField(m_ImFrame3D1, QStringLiteral("txt終了"));
    // The flag chooses the default for a field left empty: true the first day of the month, false
    // the last.
    fillWhenLeftEmpty(m_txt開始, true);
    fillWhenLeftEmpty(m_txt終了, false);

    label(this, QStringLiteral("lbl区分"), listCaption, 120, kSecondRow + 60, 900);
    m_cmb区分 = new ui::ListField(this);
    m_cmb区分->setObjectName(listName);
    m_cmb区分->setMode(ui::ListField::Mode::Free);
    place(m_cmb区分, 1080, kSecondRow + 60, 2300, 330);
    label(this, QStringLiteral("lbl表示順位"), QStringLiteral("表示順位"), 3500, kSecondRow + 60, 900);
    m_cmb表示順位 = ui::makePickList(QStringLiteral("cmb表示順位"), this);
    place(m_cmb表示順位, 4460, kSecondRow + 60, 1300, 330);
    // The row-limit list ends at 4460 + 1300 = 5760, so a further condition starts 40 twips after
    // it.
    m_conditionsRight = 5800;

    m_ImFrame3D2 = makeTotal(totalCaption, 600, 2200);
    // Set from the right edge with a margin of 120 twips: a width of 11000 puts the box at 7880.
    place(m_ImFrame3D2, look.width - 120 - 3000, kSecondRow, 3000, 450);
}

void RankingScreen::placePeriod()
{
    const bool era = S().settings.g年号 == u"和暦";
    for (ui::DateField *d : {m_txt開始, m_txt終了})
        setDateStyle(d, QStringLiteral("yy/mm/dd"), QStringLiteral("ggg ee年mm月dd日"));
    const core::PeriodPlaces period = core::standardPeriodPlaces(era);
    placeConditionFrame(m_ImFrame3D1, period.frameWidth);
    core::placePeriodFields(m_txt開始, m_lbl期間から, m_txt終了, period);
}

期間 RankingScreen::completePeriod()
{
    // An empty field goes in as an invalid date, which leaves it to 既定期間 to settle both ends
    // together.
    const 期間 p = 既定期間(m_txt開始->date().value_or(QDate()), m_txt終了->date().value_or(QDate()));
    // Written back so that the fields show the period really used, and a later print or month step
    // starts from it.
    m_txt開始->setDate(p.開始);
    m_txt終了->setDate(p.終了);
    return p;
}

void RankingScreen::clearConditions()
{
    m_txt開始->clear();
    m_txt終了->clear();
    m_txt合計->clear();
    // Refilled at each clearing, which also brings the choice back to すべて.
    ui::fillList(m_cmb表示順位, {QStringLiteral("すべて"), QStringLiteral("１０"), QStringLiteral("５０"), QStringLiteral("１００")},
                 QStringLiteral("すべて"));
}

void RankingScreen::fillClasses(const QString &kind)
{
    QStringList names;
    S().gDataDB.forEach(QStringLiteral("SELECT \"sname\" FROM \"コードマスタ\" WHERE \"kcode\" = ? ORDER BY \"code\""), {kind},
                        [&](const QList<db::Value> &row) {
                            // Entries without a name are skipped, as they would show as blank
                            // lines in the list.
                            if (!row[0].isNull() && !row[0].toString().isEmpty())
                                names << row[0].toString();
                            // True lets the walk go on to the next row.
                            return true;
                        });
    ui::fillList(m_cmb区分, names, QString());
}

int RankingScreen::rowLimit() const { return 表示順位上限(m_cmb表示順位->text()); }

void RankingScreen::stepMonth(int delta)
{
    // Both ends must be filled, although the new period is worked out from the start alone.
    if (m_txt開始->isNull() || m_txt終了->isNull())
        return;
    // The whole calendar month before or after the start's, whatever the
    // period was.
    const QDate d = m_txt開始->date()->addMonths(delta);
    m_txt開始->setDate(QDate(d.year(), d.month(), 1));
    // The end comes from the length of the new month: 15 March to 20 May stepped by 1 becomes 1
    // April to 30 April.
    m_txt終了->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
    m_txt合計->clear();
    // Virtual, so the ranking on the screen is read again for the new period.
    read();
}

void RankingScreen::keepPeriodForPrint()
{
    core::Session &s = S();
    s.list.gList開始日付 = dateText(m_txt開始);
    s.list.gList終了日付 = dateText(m_txt終了);
    s.list.gList合計 = m_txt合計->text();
}

} // namespace aggregates
