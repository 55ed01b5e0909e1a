/*
 * Turns one start day into a run of daily totals: the day goes from the start field to the read,
 * the read fills the work table w日別集計, and the grid and the print both work from that table.
 * Filling an empty start, stepping it and taking a day handed over all end in the same read. The
 * session carries the databases, the date style and the hand-over between screens. The grid must
 * have its source before the table is cleared, and the clearing must come before a handed-over day
 * is taken.
 */
#include "aggregates/screens/dayslist.h"

#include "aggregates/reports/rptaggregates.h"
#include "aggregates/salestotals.h"
#include "core/dates.h"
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

// Builds the fields only; the grid gets its source and columns later in FormInit, when the work
// database can be looked at.
DaysList::DaysList(QWidget *parent)
    : AggregateScreen({u"DaysList", u"売上日計", EscKey::Close, 8800, kGridTop, 16, 8560}, parent)
{
    m_ImFrame3D1 = frame(QStringLiteral("ImFrame3D1"));
    label(m_ImFrame3D1, QStringLiteral("lbl日付"), QStringLiteral("日　付"), 30, 60, 800);
    m_txt開始 = dateField(m_ImFrame3D1, QStringLiteral("txt開始"));
    m_ImFrame3D2 = makeTotal(QStringLiteral("合計"), 600, 2200);
    place(m_ImFrame3D2, 120, 720, 3000, 450);
    connect(m_Grid明細, &ui::Grid::cellDoubleClicked, this, [this](int row, int) { Grid明細_DblClick(row); });
}

QWidget *createDaysList() { return new DaysList; }

// The hand-over comes last because the clearing empties the start field and the work table; taken
// earlier, the day and its rows would be lost.
void DaysList::load()
{
    FormInit();
    Clear日別集計();
    takeHandOver();
}

void DaysList::takeHandOver()
{
    core::HandOver &h = S().handover;
    // An invalid date means that no day is pending, so the screen stays cleared until a read is
    // asked for.
    if (!h.gOpen日付.isValid())
        return;
    m_txt開始->setDate(h.gOpen日付);
    // Reset before the read, so a second call finds nothing pending and cannot overwrite a start
    // chosen since.
    h.gOpen日付 = QDate();
    Read日別集計();
}

// Runs at the load and again at each clearing. The grid is set up once, while formats and places
// are redone so that they follow the current date style.
void DaysList::FormInit()
{
    db::Database &work = S().gWorkDB;
    const bool western = S().settings.g年号 == u"西暦";
    // With the work database closed the grid stays without a source, and a later call tries again.
    if (!m_Grid明細->source() && work.isOpen()) {
        m_Grid明細->setSource(std::make_unique<ui::WorkTableSource>(work, QStringLiteral("w日別集計")));
        // The cells take edits (of the work table only); rows are neither
        // added nor deleted.
        auto money = [](const char16_t *field, const char16_t *caption, int width) {
            return ui::GridColumn::number(QString::fromUtf16(field), QString::fromUtf16(caption), ui::GridColumn::Kind::Currency,
                                          QStringLiteral("#,###"), width);
        };
        ui::GridColumn day = ui::GridColumn::text(QStringLiteral("日"), QStringLiteral("日"), 1500);
        day.alignment = Qt::AlignCenter;
        m_Grid明細->setColumns({day, money(u"金額", u"金額", 2500),
                                ui::GridColumn::number(QStringLiteral("構成比"), QStringLiteral("構成比"),
                                                       ui::GridColumn::Kind::Number, QStringLiteral("###.00"), 1500),
                                money(u"累計", u"累計", 2500)});
    }
    m_Grid明細->setColumnFormat(0, western ? QStringLiteral("yy/mm/dd") : QStringLiteral("gee/mm/dd"));
    // The start field follows "和暦"; the days in the grid follow "西暦".
    const bool era = S().settings.g年号 == u"和暦";
    setDateStyle(m_txt開始, QStringLiteral("yy/mm/dd"), QStringLiteral("ggg ee年mm月dd日"));
    const int frameWidth = era ? 3760 : 2760;
    const int fieldWidth = era ? 2760 : 1545;
    placeConditionFrame(m_ImFrame3D1, frameWidth);
    // The field ends 60 twips before the frame's right edge. In the era style it starts at 3760 -
    // 2760 - 60 = 940, otherwise at 2760 - 1545 - 60 = 1155, both to the right of the label, which
    // ends at 830.
    place(m_txt開始, frameWidth - fieldWidth - 60, 60, fieldWidth, 330);
}

void DaysList::Clear日別集計()
{
    FormInit();
    clearWorkTable(QStringLiteral("w日別集計"));
    m_txt開始->clear();
    m_txt合計->clear();
}

void DaysList::clearScreen()
{
    Clear日別集計();
    m_txt開始->setFocus();
}

void DaysList::Read日別集計()
{
    core::Session &s = S();
    showProgress(10);
    // The default is written into the field itself, so the clerk sees the day that was used and
    // the date taken below has a value.
    if (m_txt開始->isNull())
        m_txt開始->setDate(core::月初日());
    // Ends a pending cell edit before the rows under it are replaced.
    m_Grid明細->commit();
    m_Grid明細->setColumnFormat(0, s.settings.g年号 == u"西暦" ? QStringLiteral("yy/mm/dd") : QStringLiteral("gee/mm/dd"));
    const 集計結果 r = aggregates::Read日別集計(s.gDataDB, s.gWorkDB, s.settings.g年号, *m_txt開始->date(), s.list.progress,
                                               [this](int percent) { showProgress(percent); });
    hideProgress();
    // No field is named for an empty result, so the focus then stays where it is.
    showRead(r.合計, r.error, nullptr);
}

void DaysList::stepMonth(int delta)
{
    // The arrows move the start by one day.
    if (m_txt開始->isNull())
        return;
    // Works on whole dates, so a step of 1 from 31 January gives 1 February.
    m_txt開始->setDate(m_txt開始->date()->addDays(delta));
    // The old total does not belong to the new start and must not stand beside it while the read
    // runs.
    m_txt合計->clear();
    Read日別集計();
}

void DaysList::Prn売上日計(bool preview)
{
    core::Session &s = S();
    // A pending cell edit is written first, so the print shows it.
    m_Grid明細->commit();
    s.list.gList開始日付 = dateText(m_txt開始);
    s.list.gList合計 = m_txt合計->text();
    rpt売上日計 layout(s.gWorkDB, {s.settings.g年号, s.list.gList開始日付, QString(), s.list.gList合計});
    printLayout(layout, preview);
}

void DaysList::Grid明細_DblClick(int row)
{
    // Guards the cell lookup below against a row outside the grid, such as -1.
    if (row < 0 || row >= m_Grid明細->rowCount())
        return;
    // The sales list is opened by name; until it exists nothing happens.
    const QString target = QStringLiteral("UriageList");
    if (!core::isScreenRegistered(target))
        return;
    // A day text a clerk edited into no date hands over no day.
    core::HandOver &h = S().handover;
    const std::optional<QDate> day = base::parseDate(m_Grid明細->value(row, 0).toString());
    h.gOpen日付 = day.value_or(QDate());
    // The other hand-over values are reset too, so that nothing left by an earlier screen goes
    // along with the day.
    h.gOpen顧客名.clear();
    h.gOpen顧客名2.clear();
    h.gOpen締日 = 0;
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(target);
}

} // namespace aggregates
