/*
 * Runs the monthly and the daily sales totals from one class. A Kind table per period holds the
 * texts, widths, formats and function pointers, and the methods go through m_kind; they branch on
 * m_period only for the hand-over and the double-click. A read completes the start date, lets
 * m_kind.sum total the slips into the work table the grid is bound to, and passes the total on for
 * display; a print builds its report on that same table. Double-clicks pass a date through the
 * session's handover, which has to be filled before the target screen is shown.
 */
#include "aggregates/screens/totallist.h"

#include "aggregates/reports/rptaggregates.h"
#include "aggregates/salestotals.h"
#include "core/dates.h"
#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/base/format.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/worktablesource.h"

#include <QFrame>

#include <memory>

namespace aggregates {

namespace {

core::Session &S() { return core::session(); }

constexpr auto place = ui::placeTwips;
constexpr int kGridTop = 1500;

using Sum = 集計結果 (*)(db::Database &, db::Database &, const QString &, QDate, core::Progress &,
                        const ProgressShown &);

// Gives both report classes one function signature, so that Kind::report can hold either as a
// plain pointer. The database handle comes by value and is moved into the report.
template<class Report> std::unique_ptr<report::Layout> makeReport(db::Database work, const 集計Header &header)
{
    return std::make_unique<Report>(std::move(work), header);
}

} // namespace

// What the monthly and the daily totals differ in.
struct TotalList::Kind
{
    // Texts are pointers to literals and become QStrings where they are used.
    const char16_t *name, *caption;
    int gridRows;
    const char16_t *startLabel, *startCaption;
    const char16_t *table;
    // The grid: the month or day, the amount, the share, the running total.
    const char16_t *keyField;
    int keyWidth;
    const char16_t *amountCaption, *runningCaption;
    int moneyWidth;
    const char16_t *shareFormat;
    int shareWidth;
    // The cells take edits (of the work table only); rows are neither added
    // nor deleted.
    bool editable;
    // The grid's months or days follow "西暦"; the start field follows "和暦".
    const char16_t *westernKey, *eraKey;
    const char16_t *startWestern, *startEra;
    int frameWidth, frameWidthEra, fieldWidth, fieldWidthEra;
    // A read that finds no row leaves the focus on the start field.
    bool focusStartWhenEmpty;
    // These are plain function pointers, so the lambdas in the tables below must not capture
    // anything.
    QDate (*defaultStart)();
    QDate (*step)(QDate start, int delta);
    Sum sum;
    std::unique_ptr<report::Layout> (*report)(db::Database work, const 集計Header &header);
};

namespace {

// Declared ahead because the constructor needs it, while the tables it chooses from stand at the
// end of the file.
const TotalList::Kind &kindOf(TotalList::Period period);

} // namespace

// The base is built before m_kind exists, so its arguments call kindOf directly. m_kind then
// refers to a table of static lifetime and stays valid as long as the screen.
TotalList::TotalList(Period period, QWidget *parent)
    : AggregateScreen({kindOf(period).name, kindOf(period).caption, EscKey::Close, 8800, kGridTop,
                       kindOf(period).gridRows, 8560},
                      parent),
      m_period(period), m_kind(kindOf(period))
{
    m_ImFrame3D1 = frame(QStringLiteral("ImFrame3D1"));
    label(m_ImFrame3D1, QString::fromUtf16(m_kind.startLabel), QString::fromUtf16(m_kind.startCaption), 30, 60, 800);
    m_txt開始 = dateField(m_ImFrame3D1, QStringLiteral("txt開始"));
    m_ImFrame3D2 = makeTotal(QStringLiteral("合計"), 600, 2200);
    place(m_ImFrame3D2, 120, 720, 3000, 450);
    connect(m_Grid明細, &ui::Grid::cellDoubleClicked, this, [this](int row, int) { Grid明細_DblClick(row); });
}

QWidget *createMonthList() { return new MonthList; }
QWidget *createDaysList() { return new DaysList; }

// Clear集計 empties the start field, so a day handed over can be taken only after it.
void TotalList::load()
{
    FormInit();
    Clear集計();
    if (m_period == Period::Day)
        takeHandOver();
}

void TotalList::takeHandOver()
{
    core::HandOver &h = S().handover;
    if (!h.gOpen日付.isValid())
        return;
    // The day is copied to the field and wiped from the session before the read, so it is used
    // once: a second call finds no valid date and returns without reading.
    m_txt開始->setDate(h.gOpen日付);
    h.gOpen日付 = QDate();
    Read集計();
}

// Runs on load and again on each clear. The source and columns are set only while the grid has no
// source, so a call made before the work database is open leaves them to a later one; formats and
// widths follow the current 年号 setting every time.
void TotalList::FormInit()
{
    const Kind &k = m_kind;
    db::Database &work = S().gWorkDB;
    if (!m_Grid明細->source() && work.isOpen()) {
        m_Grid明細->setSource(std::make_unique<ui::WorkTableSource>(work, QString::fromUtf16(k.table)));
        const auto locked = [&k](ui::GridColumn c) {
            c.locked = !k.editable;
            return c;
        };
        const auto money = [&](const char16_t *field, const char16_t *caption) {
            return locked(ui::GridColumn::number(QString::fromUtf16(field), QString::fromUtf16(caption),
                                                 ui::GridColumn::Kind::Currency, QStringLiteral("#,###"), k.moneyWidth));
        };
        const QString keyField = QString::fromUtf16(k.keyField);
        ui::GridColumn key = locked(ui::GridColumn::text(keyField, keyField, k.keyWidth));
        key.alignment = Qt::AlignCenter;
        const ui::GridColumn share = locked(ui::GridColumn::number(QStringLiteral("構成比"), QStringLiteral("構成比"),
                                                                   ui::GridColumn::Kind::Number,
                                                                   QString::fromUtf16(k.shareFormat), k.shareWidth));
        // The key must stay the first column: setKeyFormat formats column 0 and the double-clicks
        // read their date from it.
        m_Grid明細->setColumns({key, money(u"金額", k.amountCaption), share, money(u"累計", k.runningCaption)});
    }
    setKeyFormat();
    const bool era = S().settings.g年号 == u"和暦";
    setDateStyle(m_txt開始, QString::fromUtf16(k.startWestern), QString::fromUtf16(k.startEra));
    const int frameWidth = era ? k.frameWidthEra : k.frameWidth;
    const int fieldWidth = era ? k.fieldWidthEra : k.fieldWidth;
    placeConditionFrame(m_ImFrame3D1, frameWidth);
    // The field is set against the frame's right edge with 60 to spare: for months in western
    // style, 2280 - 1080 - 60 = 1140, and 1140 + 1080 ends at 2220 of 2280.
    place(m_txt開始, frameWidth - fieldWidth - 60, 60, fieldWidth, 330);
}

void TotalList::setKeyFormat()
{
    const bool western = S().settings.g年号 == u"西暦";
    m_Grid明細->setColumnFormat(0, QString::fromUtf16(western ? m_kind.westernKey : m_kind.eraKey));
}

void TotalList::Clear集計()
{
    FormInit();
    clearWorkTable(QString::fromUtf16(m_kind.table));
    m_txt開始->clear();
    m_txt合計->clear();
}

void TotalList::clearScreen()
{
    Clear集計();
    m_txt開始->setFocus();
}

// Fills an empty start with the period's default first, so the date dereferenced below is present.
// The grid's pending edit is committed before the sums are written, so that it cannot land on the
// new rows afterwards.
void TotalList::Read集計()
{
    core::Session &s = S();
    if (m_txt開始->isNull())
        m_txt開始->setDate(m_kind.defaultStart());
    showProgress(10);
    if (m_kind.editable)
        m_Grid明細->commit();
    // Set again because 年号 may have changed since FormInit; the sum below is given the same
    // setting.
    setKeyFormat();
    const 集計結果 r = m_kind.sum(s.gDataDB, s.gWorkDB, s.settings.g年号, *m_txt開始->date(), s.list.progress,
                                  [this](int percent) { showProgress(percent); });
    hideProgress();
    // Only the monthly totals name a field to focus; the daily ones pass null.
    showRead(r.合計, r.error, m_kind.focusStartWhenEmpty ? m_txt開始 : nullptr);
}

// The period decides the step, so for the daily totals this moves by a day despite the name. With
// no start there is nothing to step from, and no default is filled in. The old total is cleared
// before the new read.
void TotalList::stepMonth(int delta)
{
    if (m_txt開始->isNull())
        return;
    m_txt開始->setDate(m_kind.step(*m_txt開始->date(), delta));
    m_txt合計->clear();
    Read集計();
}

void TotalList::Prn集計(bool preview)
{
    core::Session &s = S();
    // A pending cell edit is written first, so the print shows it.
    if (m_kind.editable)
        m_Grid明細->commit();
    // The header repeats the start and total as the fields hold them now; nothing is summed again
    // for the print. Both texts also stay in the session's list state.
    s.list.gList開始日付 = dateText(m_txt開始);
    s.list.gList合計 = m_txt合計->text();
    const std::unique_ptr<report::Layout> layout =
        m_kind.report(s.gWorkDB, {s.settings.g年号, s.list.gList開始日付, QString(), s.list.gList合計});
    printLayout(*layout, preview);
}

// Rows outside the grid's data are ignored, so the open methods can read the row without checking
// it.
void TotalList::Grid明細_DblClick(int row)
{
    if (row < 0 || row >= m_Grid明細->rowCount())
        return;
    if (m_period == Period::Month)
        openDailyTotals(row);
    else
        openSalesList(row);
}

void TotalList::openDailyTotals(int row)
{
    const std::optional<QDate> month = base::parseMonth(m_Grid明細->value(row, 0).toString());
    if (!month)
        return;
    // A daily screen already loaded takes the month too, so that no day is
    // left pending for the next screen that looks for one.
    const bool loaded = core::loadedScreen(QStringLiteral("DaysList"));
    // Set before showScreen, because a daily screen that loads now takes the month in its own
    // load(). One loaded earlier does not run load() for this, hence the explicit call below.
    S().handover.gOpen日付 = *month;
    QWidget *days = core::showScreen(QStringLiteral("DaysList"));
    if (auto *d = qobject_cast<DaysList *>(days); d && loaded)
        d->takeHandOver();
}

void TotalList::openSalesList(int row)
{
    // The sales list is opened by name; until it exists nothing happens.
    const QString target = QStringLiteral("UriageList");
    if (!core::isScreenRegistered(target))
        return;
    // A day text a clerk edited into no date hands over no day.
    core::HandOver &h = S().handover;
    const std::optional<QDate> day = base::parseDate(m_Grid明細->value(row, 0).toString());
    h.gOpen日付 = day.value_or(QDate());
    // The customer names and closing day are reset so that values from an earlier hand-over do not
    // accompany this day.
    h.gOpen顧客名.clear();
    h.gOpen顧客名2.clear();
    h.gOpen締日 = 0;
    core::FormStack(QStringLiteral("PUSH"), this);
    core::showScreen(target);
}

namespace {

// Designated initializers have to keep the order in which Kind declares its members.
const TotalList::Kind kMonths{
    .name = u"MonthList", .caption = u"売上月計", .gridRows = 13,
    .startLabel = u"lbl年月", .startCaption = u"年　月", .table = u"w月別集計",
    .keyField = u"月", .keyWidth = 1400,
    .amountCaption = u"金    額", .runningCaption = u"累    計", .moneyWidth = 2600,
    .shareFormat = u"Standard", .shareWidth = 1600,
    .editable = false,
    .westernKey = u"yy/mm", .eraKey = u"gee/mm", .startWestern = u"yy/mm", .startEra = u"ggg ee年mm月",
    .frameWidth = 2280, .frameWidthEra = 3405, .fieldWidth = 1080, .fieldWidthEra = 2190,
    .focusStartWhenEmpty = true,
    .defaultStart = [] { return 既定開始月(); },
    // The arrows move the start by one month, to its first day.
    .step = [](QDate start, int delta) {
        // From 31 January 2024 with delta 1, addMonths gives 29 February, and the next line makes
        // it 1 February.
        const QDate d = start.addMonths(delta);
        return QDate(d.year(), d.month(), 1);
    },
    .sum = &Read月別集計,
    .report = &makeReport<rpt月別集計>,
};

const TotalList::Kind kDays{
    .name = u"DaysList", .caption = u"売上日計", .gridRows = 16,
    .startLabel = u"lbl日付", .startCaption = u"日　付", .table = u"w日別集計",
    .keyField = u"日", .keyWidth = 1500,
    .amountCaption = u"金額", .runningCaption = u"累計", .moneyWidth = 2500,
    .shareFormat = u"###.00", .shareWidth = 1500,
    .editable = true,
    .westernKey = u"yy/mm/dd", .eraKey = u"gee/mm/dd", .startWestern = u"yy/mm/dd", .startEra = u"ggg ee年mm月dd日",
    .frameWidth = 2760, .frameWidthEra = 3760, .fieldWidth = 1545, .fieldWidthEra = 2760,
    .focusStartWhenEmpty = false,
    .defaultStart = [] { return core::月初日(); },
    // The arrows move the start by one day.
    .step = [](QDate start, int delta) { return start.addDays(delta); },
    .sum = &Read日別集計,
    .report = &makeReport<rpt売上日計>,
};

// Every period other than Month gets the daily table.
const TotalList::Kind &kindOf(TotalList::Period period)
{
    return period == TotalList::Period::Month ? kMonths : kDays;
}

} // namespace

} // namespace aggregates
