/*
 * Turns a start month into monthly totals: the start field feeds the read, the read fills w月別集計,
 * and the grid, the total box and the print show the result. Stepping the month runs the same read
 * again. A double-click leads on to the daily screen, with the month passed through the session's
 * hand-over. That value has to be set before the daily screen is shown, because its first load
 * looks for it.
 */
#include "aggregates/screens/monthlist.h"

#include "aggregates/reports/rptaggregates.h"
#include "aggregates/salestotals.h"
#include "aggregates/screens/dayslist.h"
#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/base/format.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>

namespace aggregates {

namespace {

core::Session &S() { return core::session(); }

constexpr auto place = ui::placeTwips;
constexpr int kGridTop = 1500;

} // namespace

MonthList::MonthList(QWidget *parent)
    : AggregateScreen({u"MonthList", u"売上月計", EscKey::Close, 8800, kGridTop, 13, 8560}, parent)
{
    m_ImFrame3D1 = frame(QStringLiteral("ImFrame3D1"));
    label(m_ImFrame3D1, QStringLiteral("lbl年月"), QStringLiteral("年　月"), 30, 60, 800);
    m_txt開始 = dateField(m_ImFrame3D1, QStringLiteral("txt開始"));
    m_ImFrame3D2 = makeTotal(QStringLiteral("合計"), 600, 2200);
    place(m_ImFrame3D2, 120, 720, 3000, 450);
    connect(m_Grid明細, &ui::Grid::cellDoubleClicked, this, [this](int row, int) { Grid明細_DblClick(row); });
}

QWidget *createMonthList() { return new MonthList; }

void MonthList::load()
{
    FormInit();
    Clear月別集計();
}

// Can be called repeatedly: the grid is set up once, the start field's format and place each time.
// The month column gets its format in the read instead.
void MonthList::FormInit()
{
    db::Database &work = S().gWorkDB;
    // If the work database is not open yet, the setup is left to a later call.
    if (!m_Grid明細->source() && work.isOpen()) {
        m_Grid明細->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w月別集計")));
        auto money = [](const char16_t *field, const char16_t *caption, int width) {
            ui::GridColumn c = ui::GridColumn::number(QString::fromUtf16(field), QString::fromUtf16(caption),
                                                      ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), width);
            c.locked = true;
            return c;
        };
        ui::GridColumn month = ui::GridColumn::text(QStringLiteral("月"), QStringLiteral("月"), 1400);
        month.locked = true;
        month.alignment = Qt::AlignCenter;
        ui::GridColumn share = ui::GridColumn::number(QStringLiteral("構成比"), QStringLiteral("構成比"),
                                                      ui::GridColumn::Kind::Number, QStringLiteral("Standard"), 1600);
        share.locked = true;
        m_Grid明細->setColumns({month, money(u"金額", u"金    額", 2600), share, money(u"累計", u"累    計", 2600)});
    }
    // The start field follows "和暦"; the months in the grid follow "西暦".
    const bool era = S().settings.g年号 == u"和暦";
    setDateStyle(m_txt開始, QStringLiteral("yy/mm"), QStringLiteral("ggg ee年mm月"));
    const int frameWidth = era ? 3405 : 2280;
    const int fieldWidth = era ? 2190 : 1080;
    placeConditionFrame(m_ImFrame3D1, frameWidth);
    // Right-aligned in the frame with 60 twips to spare: 3405 - 2190 - 60 = 1155 in the era style,
    // 2280 - 1080 - 60 = 1140 otherwise.
    place(m_txt開始, frameWidth - fieldWidth - 60, 60, fieldWidth, 330);
}

// The setup precedes the clearing, which needs the grid over the table to be in place.
void MonthList::Clear月別集計()
{
    FormInit();
    clearWorkTable(QStringLiteral("w月別集計"));
    m_txt開始->clear();
    m_txt合計->clear();
}

void MonthList::clearScreen()
{
    Clear月別集計();
    m_txt開始->setFocus();
}

void MonthList::Read月別集計()
{
    core::Session &s = S();
    // An empty start takes the default month and shows it, which also makes the date used by the
    // read below certain to exist.
    if (m_txt開始->isNull())
        m_txt開始->setDate(既定開始月());
    showProgress(10);
    // Set at each read, so rows read after a change of the date style appear in the new one.
    m_Grid明細->setColumnFormat(0, s.settings.g年号 == u"西暦" ? QStringLiteral("yy/mm") : QStringLiteral("gee/mm"));
    const 集計結果 r = aggregates::Read月別集計(s.gDataDB, s.gWorkDB, s.settings.g年号, *m_txt開始->date(), s.list.progress,
                                               [this](int percent) { showProgress(percent); });
    hideProgress();
    // When no rows come back the focus goes to the start field, ready for another month.
    showRead(r.合計, r.error, m_txt開始);
}

void MonthList::stepMonth(int delta)
{
    // With no start there is nothing to step from, and no default is filled in here.
    if (m_txt開始->isNull())
        return;
    const QDate d = m_txt開始->date()->addMonths(delta);
    // Puts the start on the first of the month. From 31 March a step of -1 gives the last day of
    // February, since addMonths shortens the day to fit, and this line makes it 1 February.
    m_txt開始->setDate(QDate(d.year(), d.month(), 1));
    m_txt合計->clear();
    Read月別集計();
}

void MonthList::Prn売上月計(bool preview)
{
    core::Session &s = S();
    s.list.gList開始日付 = dateText(m_txt開始);
    s.list.gList合計 = m_txt合計->text();
    rpt月別集計 layout(s.gWorkDB, {s.settings.g年号, s.list.gList開始日付, QString(), s.list.gList合計});
    printLayout(layout, preview);
}

void MonthList::Grid明細_DblClick(int row)
{
    if (row < 0 || row >= m_Grid明細->rowCount())
        return;
    const std::optional<QDate> month = base::parseMonth(m_Grid明細->value(row, 0).toString());
    // A cell that does not read as a month opens nothing and leaves the hand-over untouched.
    if (!month)
        return;
    // A daily screen already loaded takes the month too, so that no day is
    // left pending for the next screen that looks for one.
    const bool loaded = core::loadedScreen(QStringLiteral("DaysList"));
    // Set before the screen is shown: a daily screen shown for the first time takes the day while
    // it loads.
    S().handover.gOpen日付 = *month;
    QWidget *days = core::showScreen(QStringLiteral("DaysList"));
    // A screen loaded earlier does not load again, so it is told to take the day. The flag was
    // read before showing, as afterwards it could not tell the two cases apart. A newly loaded
    // screen is left alone, having taken the day already.
    if (auto *d = qobject_cast<DaysList *>(days); d && loaded)
        d->takeHandOver();
}

} // namespace aggregates
