/*
 * Shows a customer's sales for a period with their totals, opens the slip behind a row, and
 * prepares the listing and the invoices for printing. A reading starts from a hand-over in
 * activate, from 読込, from Enter in the period's end or from a month step, and each ends in
 * readRowsAndTotals. That fills the work table w売上一覧, which the grid shows, and then the total
 * fields. A hidden field carries the closing day on which default periods and month steps rest.
 * The customer last read is remembered, because an invoice may be made only for the customer whose
 * rows are listed.
 */
#include "invoicing/screens/uriagelist.h"

#include "core/codeentry.h"
#include "core/dates.h"
#include "core/printform.h"
#include "core/records.h"
#include "core/screens/lookups.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/base/format.h"
#include "platform/com/create.h"
#include "platform/com/wareseek.h"
#include "platform/ui/colors.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"
#include "platform/ui/worktablesource.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace invoicing {

namespace {

core::Session &S() { return core::session(); }

// Columns of Grid売上一覧: the fixed left part first.
constexpr int C日付 = 0, C伝票番号 = 1, C伝票名 = 9;

// Measures in twips. The command bar starts below the grid at 2000 + 17 x 315 + 420 = 7775, and
// the window ends 900 further down.
constexpr int kScreenWidth = 12700;
constexpr int kButtonWidth = 880;
constexpr int kGridTop = 2000;
constexpr int kGridRows = 16;
constexpr int kRowHeight = 315;

constexpr auto place = ui::placeTwips;

using ui::layout::label;

// The day in a grid cell, which may come as a date, as a date with time or as the stored text.
// NULL, an empty text or one that cannot be parsed gives no day, and cmd売上伝票_Click then opens
// nothing.
std::optional<QDate> cellDay(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString && !v.toString().isEmpty()) {
        if (const std::optional<QDateTime> dt = db::parseStorageDateTime(v.toString()))
            return dt->date();
    }
    return std::nullopt;
}

} // namespace

UriageList::UriageList(QWidget *parent) : core::ListScreen(parent)
{
    setObjectName(QStringLiteral("UriageList"));
    setWindowTitle(QStringLiteral("売上一覧"));
    // Only widgets are made here. The grid's columns, the choices in the lists and the data wait
    // for firstShown.
    build();
}

UriageList::~UriageList()
{
    // A hand-over meant for this screen does not outlive it.
    core::HandOver &h = S().handover;
    // activate looks at just these two fields to see whether something was handed over, so
    // emptying them is enough to withdraw it.
    h.gOpen顧客名.clear();
    h.gOpen日付 = QDate();
}

QWidget *createUriageList() { return new UriageList; }

void UriageList::build()
{
    auto pick = [this](const QString &name) {
        auto *l = new ui::ListField(this);
        l->setObjectName(name);
        l->setMode(ui::ListField::Mode::PickOnly);
        return l;
    };
    // Conditions: customer, view, order; the period with its month steps
    // and the product text.
    label(this, QStringLiteral("lbl顧客名"), QStringLiteral("顧客名"), 120, 150, 800);
    m_cmb顧客名 = pick(QStringLiteral("cmb顧客名"));
    place(m_cmb顧客名, 960, 150, 3900, 330);
    label(this, QStringLiteral("lbl表示区分"), QStringLiteral("表示区分"), 5000, 150, 900);
    m_cmb表示区分 = pick(QStringLiteral("cmb表示区分"));
    place(m_cmb表示区分, 5920, 150, 1200, 330);
    label(this, QStringLiteral("lbl読込順"), QStringLiteral("読込順"), 7300, 150, 800);
    m_cmb読込順 = pick(QStringLiteral("cmb読込順"));
    place(m_cmb読込順, 8120, 150, 2300, 330);

    m_ImFrame期間 = new QFrame(this);
    m_ImFrame期間->setObjectName(QStringLiteral("ImFrame期間"));
    static_cast<QFrame *>(m_ImFrame期間)->setFrameShape(QFrame::StyledPanel);
    label(m_ImFrame期間, QStringLiteral("lbl期間"), QStringLiteral("期間"), 30, 60, 500);
    m_txt開始 = new ui::DateField(m_ImFrame期間);
    m_txt開始->setObjectName(QStringLiteral("txt開始"));
    m_txt終了 = new ui::DateField(m_ImFrame期間);
    m_txt終了->setObjectName(QStringLiteral("txt終了"));
    m_lbl期間から = label(m_ImFrame期間, QStringLiteral("lbl期間から"), QStringLiteral("～"), 0, 60, 300, Qt::AlignCenter);
    // An empty date that the clerk leaves takes the period's default: the
    // start the first day of today's closing period, the end the last day
    // of this month.
    fillWhenLeftEmpty(m_txt開始, [this] {
        // The closing day is looked up when the field is left, not when this is set up, so the
        // customer read last counts. Without one it is 0.
        return core::請求期間(QDate::currentDate(), int(m_txt締日->intValue().value_or(0))).first;
    });
    fillWhenLeftEmpty(m_txt終了, false);
    auto picture = [this](const QString &name, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        // Without focus of their own, these buttons do not make a click count as leaving an empty
        // date field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_cmdMonBef = picture(QStringLiteral("cmdMonBef"), QStyle::SP_ArrowLeft);
    m_cmdMonNext = picture(QStringLiteral("cmdMonNext"), QStyle::SP_ArrowRight);
    connect(m_cmdMonBef, &QToolButton::clicked, this, [this] { stepMonth(-1); });
    connect(m_cmdMonNext, &QToolButton::clicked, this, [this] { stepMonth(1); });
    m_lbl商品名 = label(this, QStringLiteral("lbl商品名"), QStringLiteral("商品名"), 0, 680, 800);
    m_txt商品名 = new ui::TextField(this);
    m_txt商品名->setObjectName(QStringLiteral("txt商品名"));
    m_cmd商品参照 = picture(QStringLiteral("cmd商品参照"), QStyle::SP_FileDialogContentsView);
    connect(m_cmd商品参照, &QToolButton::clicked, this, [this] { cmd商品参照_Click(); });

    // The closing day behind the period defaults and the month steps.
    m_txt締日 = new ui::NumberField(this);
    m_txt締日->setObjectName(QStringLiteral("txt締日"));
    m_txt締日->setFormats(QStringLiteral("####0"));
    // The day comes from the hand-over or from the customer's record, and Clear売上一覧 sets it back
    // to 0. The clerk does not see it, since the field is hidden below.
    m_txt締日->setRange(0, 99999);
    m_txt締日->hide();

    // The header totals.
    struct Box
    {
        // Points to the member that is to hold the field, so the loop can create the field and
        // store it where showHeader and the clearing methods expect it.
        ui::NumberField **field;
        const char16_t *name, *caption, *format;
    };
    const Box boxes[] = {
        {&m_txt繰越, u"txt繰越", u"  繰越額", u"#,###,###,###,##0"},
        {&m_txt売上計, u"txt売上計", u"  売上計  ", u"###,###,###,##0"},
        {&m_txt税計, u"txt税計", u"税  計  ", u"###,###,###,##0"},
        {&m_txt入金額, u"txt入金額", u"  入金額", u"###,###,###,##0"},
        {&m_txt入金値引, u"txt入金値引", u"  入金値引", u"###,###,###,##0"},
        {&m_txt残高, u"txt残高", u"  残  高 ", u"#,###,###,###,##0"},
        {&m_txt伝票枚数, u"txt伝票枚数", u" 売伝数 ", u"###,###,###,##0"},
    };
    // Six boxes of 1800 and one of 1000 with gaps of 60 start at 120, 1980, 3840, 5700, 7560, 9420
    // and 11280. The last ends at 12280, inside the window's 12700.
    int left = 120;
    for (const Box &b : boxes) {
        const int width = b.field == &m_txt伝票枚数 ? 1000 : 1800;
        // The label's name comes from the field's by replacing the first three letters: txt繰越
        // becomes lbl繰越.
        label(this, QStringLiteral("lbl") + QString::fromUtf16(b.name).mid(3), QString::fromUtf16(b.caption), left, 1200,
              width, Qt::AlignCenter);
        ui::NumberField *f = totalField(this, QString::fromUtf16(b.name), QString::fromUtf16(b.format));
        place(f, left, 1530, width, 330);
        *b.field = f;
        left += width + 60;
    }

    m_Grid売上一覧 = new ui::Grid(this);
    m_Grid売上一覧->setObjectName(QStringLiteral("Grid売上一覧"));
    m_Grid売上一覧->setRowHeightTwips(kRowHeight);
    m_Grid売上一覧->setVisibleRows(kGridRows);
    place(m_Grid売上一覧, 120, kGridTop, kScreenWidth - 240, kRowHeight * (kGridRows + 1) + 300);
    connect(m_Grid売上一覧, &ui::Grid::cellDoubleClicked, this, [this] { cmd売上伝票_Click(); });

    // The panels are made before the command bar, and in Qt later siblings lie on top, so opening
    // a panel must also raise it.
    buildPanels();

    // An empty first text means no function key: 読込 and 閉じる are reached by their buttons. The
    // second text is the key under which the button is stored in m_buttons.
    const ui::KeyedCommand keyed[] = {
        {u"F1", u"cmd戻る", u"戻る"},       {u"F2", u"cmdメニュー", u"ﾒﾆｭｰ"}, {u"F3", u"cmd顧客参照", u"顧客"},
        {u"F6", u"cmd請求書", u"請求書"},   {u"F7", u"cmd印刷", u"印刷"},       {u"F8", u"cmd売上伝票", u"伝票"},
        {u"F9", u"cmdクリア", u"クリア"},   {u"", u"cmd読込", u"読込"},         {u"", u"cmd閉じる", u"閉じる"},
    };
    QWidget *commands = ui::makeEscCommandBar(this, this, keyed, kButtonWidth, m_buttons);
    const int barTop = kGridTop + kRowHeight * (kGridRows + 1) + 420;
    place(commands, 120, barTop, kScreenWidth - 240, 800);
    QToolButton *hint = picture(QStringLiteral("cmdHint"), QStyle::SP_MessageBoxQuestion);
    place(hint, kScreenWidth - 600, 150, 450, 450);

    auto on = [this](const char16_t *name, auto fn) {
        // The name must be one from the table above, since a null button would leave the click
        // unconnected.
        connect(m_buttons.value(QString::fromUtf16(name)), &QPushButton::clicked, this, fn);
    };
    on(u"cmd戻る", [this] { core::navigateBack(this); });
    on(u"cmdメニュー", [this] { core::navigateMenu(this); });
    on(u"cmd顧客参照", [this] { cmd顧客参照_Click(); });
    on(u"cmd請求書", [this] { cmd請求書_Click(); });
    on(u"cmd印刷", [this] { cmd印刷_Click(); });
    on(u"cmd売上伝票", [this] { cmd売上伝票_Click(); });
    on(u"cmdクリア", [this] {
        Clear売上一覧();
        m_cmb顧客名->setFocus();
    });
    on(u"cmd読込", [this] { cmd読込_Click(); });
    on(u"cmd閉じる", [this] { core::navigateClose(this); });
    connect(hint, &QToolButton::clicked, this,
            [] { core::showHint(QStringLiteral("UriageList"), QStringLiteral("cmdHint"), QStringLiteral("売上一覧")); });

    // Keys inside the fields.
    addKeyRoute(m_cmb顧客名, {Qt::Key_Return, Qt::Key_Enter}, m_txt開始);
    // No target is given here, because txt終了_Enter moves the focus itself, and where to depends on
    // whether a list is read.
    addKeyRoute(m_txt終了, {Qt::Key_Return, Qt::Key_Enter}, nullptr, [this] { txt終了_Enter(); });
    addKeyRoute(m_txt終了, {Qt::Key_Down}, m_cmb顧客名);
    addKeyRoute(m_txt終了, {Qt::Key_Left}, m_txt開始);

    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(barTop + 900, this));
}

void UriageList::buildPanels()
{
    auto pick = [](const QString &name, QWidget *parent) {
        auto *l = new ui::ListField(parent);
        l->setObjectName(name);
        l->setMode(ui::ListField::Mode::PickOnly);
        return l;
    };
    auto panel = [this](const QString &name, int left, int top, int width, int height) {
        auto *p = new ui::Panel(this);
        p->setObjectName(name);
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
        p->setAutoFillBackground(true);
        p->setGeometryTwips(left, top, width, height);
        // Panels start hidden and are shown by cmd印刷_Click and cmd請求書_Click.
        p->hide();
        return p;
    };

    // The print panel: paper, first line of a used sheet, print date.
    m_SelEnt = panel(QStringLiteral("SelEnt"), 3600, 3000, 5000, 2000);
    label(m_SelEnt, QStringLiteral("lbl売上一覧用紙"), QStringLiteral("用紙"), 150, 150, 1100);
    m_cmb売上一覧用紙 = pick(QStringLiteral("cmb売上一覧用紙"), m_SelEnt);
    place(m_cmb売上一覧用紙, 1300, 150, 1700, 330);
    // This also fires when FormInit fills the list, so the start-line list made just below must
    // exist before any paper is added.
    connect(m_cmb売上一覧用紙, &QComboBox::currentTextChanged, this, [this] { fill印刷開始行(); });
    label(m_SelEnt, QStringLiteral("lbl印刷開始行"), QStringLiteral("印刷開始行"), 150, 560, 1100);
    m_cmb印刷開始行 = pick(QStringLiteral("cmb印刷開始行"), m_SelEnt);
    place(m_cmb印刷開始行, 1300, 560, 900, 330);
    label(m_SelEnt, QStringLiteral("lbl印刷日"), QStringLiteral("印刷日"), 150, 970, 1100);
    m_Dt印刷日 = new ui::DateField(m_SelEnt);
    m_Dt印刷日->setObjectName(QStringLiteral("Dt印刷日"));
    place(m_Dt印刷日, 1300, 970, 2000, 330);
    static const char16_t *const printCaptions[] = {u"印刷", u"ﾌﾟﾚﾋﾞｭｰ", u"ｷｬﾝｾﾙ"};
    // The number is what cmd売上一覧印刷_Click receives: 0 prints, 1 previews, 2 cancels. The buttons
    // start at 150, 1750 and 3350.
    for (int i = 0; i < 3; ++i) {
        ui::CommandButton *b =
            ui::makeButton(QStringLiteral("cmd売上一覧印刷_%1").arg(i), QString::fromUtf16(printCaptions[i]), m_SelEnt);
        b->setProperty("index", i);
        place(b, 150 + i * 1600, 1420, 1450, 450);
        connect(b, &QPushButton::clicked, this, [this, i] { cmd売上一覧印刷_Click(i); });
    }

    // The invoice panel: paper, copies, date; the invoice and the summary
    // invoice, each printed or previewed.
    m_Cn請求書印刷 = panel(QStringLiteral("Cn請求書印刷"), 3100, 2800, 6000, 2500);
    label(m_Cn請求書印刷, QStringLiteral("lbl請求明細用紙"), QStringLiteral("請求明細用紙"), 150, 150, 1400);
    m_cmb請求明細用紙 = pick(QStringLiteral("cmb請求明細用紙"), m_Cn請求書印刷);
    place(m_cmb請求明細用紙, 1600, 150, 1500, 330);
    // The handler shows or hides m_Cn但書, which is created further down. The paper list therefore
    // has to stay empty until this method is done.
    connect(m_cmb請求明細用紙, &QComboBox::currentTextChanged, this, [this] { show但書ByPaper(); });
    label(m_Cn請求書印刷, QStringLiteral("lbl印刷部数"), QStringLiteral("印刷部数"), 3300, 150, 1000);
    m_nm印刷部数 = new ui::NumberField(m_Cn請求書印刷);
    m_nm印刷部数->setObjectName(QStringLiteral("nm印刷部数"));
    m_nm印刷部数->setFormats(QStringLiteral("####0"));
    m_nm印刷部数->setRange(-99999, 99999);
    place(m_nm印刷部数, 4350, 150, 800, 330);
    label(m_Cn請求書印刷, QStringLiteral("lbl印刷日付"), QStringLiteral("印刷日付"), 150, 560, 1400);
    m_dt請求書印刷日 = new ui::DateField(m_Cn請求書印刷);
    m_dt請求書印刷日->setObjectName(QStringLiteral("dt請求書印刷日"));
    place(m_dt請求書印刷日, 1600, 560, 2500, 330);
    label(m_Cn請求書印刷, QStringLiteral("lbl請求明細書"), QStringLiteral("請求明細書　　"), 150, 1040, 1400);
    label(m_Cn請求書印刷, QStringLiteral("lbl合計請求書"), QStringLiteral("合計請求書"), 150, 1560, 1400);
    static const char16_t *const invoiceCaptions[] = {u"印刷", u"ﾌﾟﾚﾋﾞｭｰ"};
    for (int i = 0; i < 2; ++i) {
        for (const char16_t *name : {u"cmd請求書印刷", u"cmd合計請求書印刷"}) {
            // The view makes this a comparison of the characters; two bare pointers would be
            // compared by address.
            const bool invoice = name == std::u16string_view(u"cmd請求書印刷");
            // The number after the underscore is 0 for printing and 1 for the preview, as in
            // cmd請求書印刷_0 and cmd合計請求書印刷_1.
            ui::CommandButton *b = ui::makeButton(QStringLiteral("%1_%2").arg(QString::fromUtf16(name)).arg(i),
                                                  QString::fromUtf16(invoiceCaptions[i]), m_Cn請求書印刷);
            b->setProperty("index", i);
            place(b, 1600 + i * 1500, invoice ? 980 : 1500, 1400, 450);
            connect(b, &QPushButton::clicked, this,
                    [this, i, invoice] { invoice ? cmd請求書印刷_Click(i) : cmd合計請求書印刷_Click(i); });
        }
    }
    ui::CommandButton *cancel = ui::makeButton(QStringLiteral("cmd印刷サブ閉じる"), QStringLiteral("ｷｬﾝｾﾙ"), m_Cn請求書印刷);
    place(cancel, 4600, 1920, 1250, 450);
    connect(cancel, &QPushButton::clicked, this, [this] { cmd印刷サブ閉じる_Click(); });

    // The receipt part of B-404 and B-405, shown while one of them is the paper.
    m_Cn但書 = new ui::Panel(m_Cn請求書印刷);
    m_Cn但書->setObjectName(QStringLiteral("Cn但書"));
    m_Cn但書->setFrameShape(QFrame::StyledPanel);
    // This part starts at 2450 and ends at 3850, outside the panel's normal height of 2500, which
    // is why show但書ByPaper also makes the panel taller.
    m_Cn但書->setGeometryTwips(100, 2450, 5800, 1400);
    m_Cn但書->hide();
    label(m_Cn但書, QStringLiteral("lbl但書"), QStringLiteral("請求書 B-405 但し書き"), 100, 60, 3000);
    m_cmb但書 = new ui::ListField(m_Cn但書);
    m_cmb但書->setObjectName(QStringLiteral("cmb但書"));
    // Unlike the other lists on this screen, this one accepts typed text besides its entries.
    m_cmb但書->setMode(ui::ListField::Mode::Free);
    place(m_cmb但書, 100, 420, 5550, 330);
    label(m_Cn但書, QStringLiteral("lbl領収書日付"), QStringLiteral("領収書日付"), 100, 880, 1100);
    m_Dt領収書日付 = new ui::DateField(m_Cn但書);
    m_Dt領収書日付->setObjectName(QStringLiteral("Dt領収書日付"));
    place(m_Dt領収書日付, 1250, 880, 2500, 330);
    label(m_Cn但書, QStringLiteral("lbl領収書番号"), QStringLiteral("領収書番号"), 3850, 880, 1000);
    m_num領収書番号MAX = new ui::NumberField(m_Cn但書);
    m_num領収書番号MAX->setObjectName(QStringLiteral("num領収書番号MAX"));
    m_num領収書番号MAX->setFormats(QStringLiteral("#########0"));
    // The upper bound is the largest signed 32-bit number.
    m_num領収書番号MAX->setRange(0, 2147483647);
    place(m_num領収書番号MAX, 4850, 880, 850, 330);
}

// --- Loading and activation -------------------------------------------------

void UriageList::firstShown()
{
    // The hand-over comes last. Clear売上一覧 empties the customer, the dates and the closing day, and
    // would wipe out what activate had set.
    FormInit();
    Clear売上一覧();
    activate();
}

// Takes over what another screen left in the session: a customer with a period or with a single
// day, or a day alone. With neither field filled nothing changes, and the list already shown
// stays.
void UriageList::activate()
{
    core::Session &s = S();
    core::HandOver &h = s.handover;
    if (!h.gOpen顧客名.isEmpty()) {
        QDate from = h.gOpen開始日付, to = h.gOpen終了日付;
        // The month steps and the period defaults go by the customer's own
        // closing day, not by the one a short month lowers it to below.
        const int closing = h.gOpen締日;
        // A single day outranks the period handed over and is widened to the closing period around
        // it. With closing day 20, 10 May becomes 21 April to 20 May.
        if (h.gOpen日付.isValid())
            std::tie(from, to) = core::請求期間(h.gOpen日付, closing);
        s.current.gKokyaku名称 = h.gOpen顧客名;
        core::Read顧客マスタ(s.gDataDB, s.settings, s.current, QStringLiteral("名称"));
        m_txt締日->setIntValue(closing);
        // An invalid date empties the field, so a day left over from an earlier list cannot slip
        // into the new conditions.
        m_txt開始->setDate(from.isValid() ? std::optional(from) : std::nullopt);
        m_txt終了->setDate(to.isValid() ? std::optional(to) : std::nullopt);
        m_cmb顧客名->setText(h.gOpen顧客名);
        // The hand-over is used up before the reading starts, so the next activation does not
        // repeat it. The fields above must be set by now, since the reading takes its conditions
        // from them.
        h.gOpen日付 = QDate();
        h.gOpen顧客名.clear();
        readRowsAndTotals();
    } else if (h.gOpen日付.isValid()) {
        // A day alone becomes a period of one day, and the customer field is left as it stands.
        m_txt開始->setDate(h.gOpen日付);
        m_txt終了->setDate(h.gOpen日付);
        h.gOpen日付 = QDate();
        h.gOpen顧客名.clear();
        readRowsAndTotals();
    }
}

// --- Set-up, clearing, reading ----------------------------------------------

void UriageList::FormInit()
{
    core::Session &s = S();
    const bool era = s.settings.g年号 == u"和暦";
    // The source and the columns are set once, on the first call that finds the work database
    // open. The date format and the places below are renewed on each call.
    if (!m_Grid売上一覧->source() && s.gWorkDB.isOpen()) {
        m_Grid売上一覧->setSource(std::make_unique<ui::WorkTableSource>(s.gWorkDB, QStringLiteral("w売上一覧")));
        // Locks each column it is given, so the grid is for reading only; hidden columns are still
        // there for the code to read.
        auto column = [](ui::GridColumn c, bool hidden, std::optional<Qt::Alignment> align = std::nullopt) {
            c.hidden = hidden;
            c.locked = true;
            if (align)
                c.alignment = align;
            return c;
        };
        using K = ui::GridColumn::Kind;
        // Whether quantities and prices show decimals is decided here, when the columns are made.
        const QString quantity = s.settings.g数量小数 ? QStringLiteral("Standard") : QStringLiteral("#,###");
        const QString price = s.settings.g単価小数 ? QStringLiteral("Standard") : QStringLiteral("#,###");
        // The order must agree with the column constants: 日付 is 0, 伝票番号 1 and 伝票名 9. Inserting a
        // column before one of these means changing its constant too.
        m_Grid売上一覧->setColumns({
            column(ui::GridColumn::date(QStringLiteral("日付"), QStringLiteral("日付"), QStringLiteral("yy/mm/dd"), 1150), false,
                   Qt::AlignCenter),
            column(ui::GridColumn::number(QStringLiteral("伝票番号"), QStringLiteral("伝票No"), K::Integer, QString(), 950),
                   false, Qt::AlignCenter),
            column(ui::GridColumn::text(QStringLiteral("商品名"), QStringLiteral("商品名"), 3200), false, Qt::AlignLeft | Qt::AlignVCenter),
            column(ui::GridColumn::text(QStringLiteral("単位"), QStringLiteral("単位"), 650), false, Qt::AlignCenter),
            column(ui::GridColumn::number(QStringLiteral("数量"), QStringLiteral("数  量"), K::Number, quantity, 1100), false),
            column(ui::GridColumn::number(QStringLiteral("単価"), QStringLiteral("単  価"), K::Currency, price, 1300), false),
            column(ui::GridColumn::number(QStringLiteral("金額"), QStringLiteral("金  額"), K::Currency, QStringLiteral("#,###"), 1400),
                   false),
            column(ui::GridColumn::number(QStringLiteral("入金額"), QStringLiteral("入金額"), K::Currency, QStringLiteral("#,###"), 1300),
                   true),
            column(ui::GridColumn::number(QStringLiteral("残高"), QStringLiteral("残  高"), K::Currency, QStringLiteral("#,##0"), 1400),
                   false),
            column(ui::GridColumn::text(QStringLiteral("伝票名"), QStringLiteral("伝票名"), 1000), false),
            column(ui::GridColumn::number(QStringLiteral("顧客コード"), QStringLiteral("顧客コード"), K::Integer, QString(), 1000), true),
            column(ui::GridColumn::number(QStringLiteral("伝票区分"), QStringLiteral("伝票区分"), K::Integer, QString(), 900), true),
            column(ui::GridColumn::number(QStringLiteral("行番号"), QStringLiteral("行番号"), K::Integer, QString(), 800), true),
            column(ui::GridColumn::text(QStringLiteral("担当者"), QStringLiteral("担当者"), 1200), true),
            column(ui::GridColumn::number(QStringLiteral("商品コード"), QStringLiteral("商品コード"), K::Integer, QString(), 1000), true),
        });
        // The date, the slip number and the product name stay in view while the rest scrolls
        // sideways.
        m_Grid売上一覧->setFrozenColumns(3);
    }
    m_Grid売上一覧->setColumnFormat(C日付, era ? QStringLiteral("gee/mm/dd") : QStringLiteral("yy/mm/dd"));
    core::stylePeriodFields({m_txt開始, m_txt終了}, era);
    // The period frame and its fields widen for the era form.
    const core::PeriodPlaces period = core::standardPeriodPlaces(era);
    const int frameWidth = period.frameWidth;
    place(m_ImFrame期間, 120, 620, frameWidth, 450);
    core::placePeriodFields(m_txt開始, m_lbl期間から, m_txt終了, period);
    place(m_cmdMonBef, 120 + frameWidth + 60, 650, 390, 390);
    place(m_cmdMonNext, 120 + frameWidth + 480, 650, 390, 390);
    // What stands to the right is placed from the frame's width. In the era style the frame is
    // wider, so the product field shrinks from 4300 to 3000 to make up for it.
    const int productLeft = 120 + frameWidth + 1050;
    place(m_lbl商品名, productLeft, 680, 800, 330);
    place(m_txt商品名, productLeft + 820, 680, era ? 3000 : 4300, 330);
    place(m_cmd商品参照, productLeft + 820 + (era ? 3000 : 4300) + 60, 650, 390, 390);

    // Emptying comes first, so a repeated call does not add the entries twice. The text is set
    // last, when the entries are there to be picked from.
    auto fill = [](ui::ListField *l, const QStringList &items, const QString &shown) {
        l->clearAll();
        l->addItems(items);
        l->setText(shown);
    };
    // Setting the paper also rebuilds the start lines, through the connection made in buildPanels.
    fill(m_cmb売上一覧用紙, {QStringLiteral("A4白紙"), QStringLiteral("LG-401"), QStringLiteral("LG-402")}, s.settings.g売上一覧用紙);
    fill(m_cmb請求明細用紙,
         {QStringLiteral("B-401"), QStringLiteral("B-402"), QStringLiteral("B-403"), QStringLiteral("B-404"), QStringLiteral("B-405"),
          QStringLiteral("A4白紙")},
         s.settings.g請求書用紙);
    // The present choice is handed in before the list is emptied and then set again, so it
    // survives the refill.
    fill(m_cmb表示区分, {QStringLiteral("請求先"), QStringLiteral("納品先")}, m_cmb表示区分->text());
    // The receipt notes the slips offer; any other note may be typed.
    fill(m_cmb但書, core::Readコードリスト(s.gDataDB, QStringLiteral("領収書但書")), m_cmb但書->text());
    m_Grid売上一覧->refresh();
}

void UriageList::Clear売上一覧()
{
    S().gWorkDB.exec(QStringLiteral("DELETE FROM \"w売上一覧\""));
    m_txt開始->clear();
    m_txt終了->clear();
    // With 0 as the closing day, chk売上一覧 falls back on the calendar month until a customer is
    // read.
    m_txt締日->setIntValue(0);
    for (ui::NumberField *f : {m_txt繰越, m_txt売上計, m_txt税計, m_txt入金額, m_txt入金値引, m_txt残高, m_txt伝票枚数})
        f->clear();
    // The amounts in m_外税 have no box on the screen, so they are reset here by hand together with
    // the totals.
    m_外税 = {};
    m_txt商品名->clear();
    m_cmb読込順->clearAll();
    m_cmb読込順->addItems({QStringLiteral("日付正順"), QStringLiteral("日付逆順"), QStringLiteral("納品先別日付正順"),
                          QStringLiteral("納品先別日付逆順")});
    m_cmb読込順->setText(QStringLiteral("日付正順"));
    m_cmb表示区分->setText(QStringLiteral("請求先"));
    m_Grid売上一覧->refresh();
    // The refill keeps the text shown, so the customer has to be emptied after it and not before.
    AddCmd顧客名to売上一覧();
    m_cmb顧客名->setText(QString());
    // Without rows there is nothing to invoice, and invoiceCustomer gives an empty name from here
    // on.
    m_readCustomer.clear();
}

// Empties the rows but keeps the customer, the dates, the closing day and the other conditions, so
// that stepMonth can read again at once with the shifted period.
void UriageList::Clear売上一覧日付顧客なし()
{
    S().gWorkDB.exec(QStringLiteral("DELETE FROM \"w売上一覧\""));
    for (ui::NumberField *f : {m_txt残高, m_txt伝票枚数, m_txt入金額, m_txt売上計, m_txt繰越, m_txt税計})
        f->clear();
    m_外税 = {};
    m_Grid売上一覧->refresh();
}

void UriageList::AddCmd顧客名to売上一覧()
{
    // When no names come back, the list keeps the entries it has instead of being emptied.
    const QStringList names = customerNames(EmptyNames::SkipNullAndEmpty);
    if (!names.isEmpty())
        refillKeepingText(m_cmb顧客名, names);
}

売上一覧条件 UriageList::conditions() const
{
    // The order of the values is that of the struct's fields. Neighbours share a type, such as
    // customer and view or start and end, so a mix-up would compile without a word. An empty date
    // becomes an invalid QDate.
    return {m_cmb顧客名->text(),       m_cmb表示区分->text(),  m_txt開始->date().value_or(QDate()),
            m_txt終了->date().value_or(QDate()), m_txt商品名->text(), m_cmb読込順->text()};
}

bool UriageList::chk売上一覧()
{
    const int closing = int(m_txt締日->intValue().value_or(0));
    // A closing day of 0 or 31 means the calendar month. On 10 May, day 20 fills empty fields with
    // 21 April and 20 May, while 0 or 31 gives 1 May and 31 May.
    const bool byPeriod = closing != 0 && closing != 31;
    const auto today = core::請求期間(QDate::currentDate(), closing);
    if (m_txt開始->isNull())
        m_txt開始->setDate(byPeriod ? today.first : core::月初日());
    if (m_txt終了->isNull())
        m_txt終了->setDate(byPeriod ? today.second : core::月末日());
    for (ui::DateField *f : {m_txt開始, m_txt終了}) {
        // Looked at after the defaults were set, so the message comes only if a field is still
        // empty even then.
        if (f->isNull()) {
            core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"),
                          f == m_txt開始 ? QStringLiteral("開始日付") : QStringLiteral("終了日付"));
            f->setFocus();
            return false;
        }
    }
    return true;
}

// Fills the work table for the conditions on the screen and, if a header is passed, has the totals
// put into it. The caller shows them, as this method touches only the rows.
void UriageList::Read売上一覧(売上一覧Header *header)
{
    core::Session &s = S();
    const 売上一覧結果 r = invoicing::Read売上一覧(s.gDataDB, s.gWorkDB, s.settings, conditions(), header);
    // Noted even when no rows were found, because the empty list is then also this customer's.
    m_readCustomer = m_cmb顧客名->text();
    // The refresh has to come before a cell is chosen, since the grid knows the new rows only
    // afterwards.
    m_Grid売上一覧->refresh();
    if (r.件数 > 0) {
        m_Grid売上一覧->setCurrentCell(0, 0);
        m_Grid売上一覧->setFocus();
    } else {
        m_cmb顧客名->setFocus();
    }
}

// Works out the totals alone and leaves the rows as they are. It goes by the conditions shown now,
// which may have changed since the rows were read.
void UriageList::CalcHeader()
{
    core::Session &s = S();
    showHeader(invoicing::CalcHeader(s.gDataDB, s.settings, conditions()));
}

void UriageList::showHeader(const 売上一覧Header &h)
{
    const QColor grey(0xE0, 0xE0, 0xE0);
    // The colour is set in both cases, so the grey of an earlier list goes away when the next one
    // does not ask for it.
    for (ui::NumberField *f : {m_txt繰越, m_txt残高})
        ui::setBackColor(f, h.grey ? grey : QApplication::palette().color(QPalette::Base));
    m_txt繰越->setValue(h.繰越);
    m_txt売上計->setValue(h.売上計);
    m_txt税計->setValue(h.税計);
    // Kept in step with the totals shown, although no field displays it.
    m_外税 = h.外税;
    m_txt入金額->setValue(h.入金額);
    m_txt入金値引->setValue(h.入金値引);
    m_txt残高->setValue(h.残高);
    m_txt伝票枚数->setIntValue(h.伝票枚数);
}

void UriageList::readRowsAndTotals()
{
    // The header's totals come from the same read of the ledger where they can.
    売上一覧Header h;
    // The reading fills h, so the totals can be shown only after it.
    Read売上一覧(&h);
    showHeader(h);
}

void UriageList::cmd読込_Click()
{
    core::Session &s = S();
    // The customer's record is read again so that the closing day is the customer's own before
    // chk売上一覧 derives a period from it. With no customer chosen the former day stays.
    if (!m_cmb顧客名->text().isEmpty()) {
        s.current.gKokyaku名称 = m_cmb顧客名->text();
        core::Read顧客マスタ(s.gDataDB, s.settings, s.current, QStringLiteral("名称"));
        m_txt締日->setIntValue(s.current.gKokyaku締日);
    }
    if (chk売上一覧())
        readRowsAndTotals();
}

void UriageList::txt終了_Enter()
{
    if (m_txt終了->refuseUnreadableText())
        return;  // kept for correction, with the focus
    // The end is filled here because the reading below needs it; an empty start is not filled, and
    // then nothing is read.
    if (m_txt終了->isNull())
        m_txt終了->setDate(core::月末日());
    // The focus goes to the customer first. If rows are found, the reading moves it on to the
    // grid, and otherwise it stays here for the next choice.
    m_cmb顧客名->setFocus();
    if (!m_cmb顧客名->text().isEmpty() && !m_txt開始->isNull() && !m_txt終了->isNull())
        readRowsAndTotals();
}

void UriageList::stepMonth(int months)
{
    // A step needs both dates as its starting point, so with one missing the buttons do nothing.
    if (m_txt開始->isNull() || m_txt終了->isNull())
        return;
    const int closing = int(m_txt締日->intValue().value_or(0));
    const auto period = core::Step請求期間(*m_txt開始->date(), *m_txt終了->date(), closing, months);
    m_txt開始->setDate(period.first);
    m_txt終了->setDate(period.second);
    // The rows of the former period are removed before the new ones are read. The dates are
    // already stepped and stay, since this clearing leaves the conditions alone.
    Clear売上一覧日付顧客なし();
    readRowsAndTotals();
}

// --- Lookups and the slip behind a row ---------------------------------------

void UriageList::cmd顧客参照_Click()
{
    const QString name = core::askCustomer();
    // An empty name means that no customer was picked; the current customer and the closing day
    // are left untouched.
    if (name.isEmpty()) {
        m_cmb顧客名->setFocus();
        return;
    }
    core::Session &s = S();
    s.current.gKokyaku名称 = name;
    core::Read顧客マスタ(s.gDataDB, s.settings, s.current, QStringLiteral("名称"));
    // Shows the name as the session holds it after the record was read. The list is not read here,
    // so the invoice panel gets no customer until 読込 or another reading has run.
    m_cmb顧客名->setText(s.current.gKokyaku名称);
    m_txt締日->setIntValue(s.current.gKokyaku締日);
    m_txt開始->setFocus();
}

void UriageList::cmd商品参照_Click()
{
    com::Ptr<com::ClsWareSeek2> seek = com::create<com::ClsWareSeek2>();
    // The product dialog is a COM component; if it cannot be created, the button does nothing.
    if (!seek)
        return;
    seek->setPcDataFileName(S().paths.gDataDBPath);
    seek->setPc単数選択(true);
    seek->setPcアプリモード(QString());
    if (!seek->show())
        return;
    seek->Ret商品コード();
    // The clerk may switch the dialog to multiple choice: then no single
    // code comes back and the field stays.
    const db::Value code = seek->pc商品コード();
    if (!code.isNull() && !code.toString().isEmpty())
        m_txt商品名->setText(seek->pc商品名().toString());
}

void UriageList::cmd売上伝票_Click()
{
    const int row = m_Grid売上一覧->currentRow();
    if (row < 0 || row >= m_Grid売上一覧->rowCount())
        return;
    const QString document = m_Grid売上一覧->value(row, C伝票名).toString();
    // A row without a document name has no slip to open.
    if (document.isEmpty())
        return;
    core::HandOver &h = S().handover;
    const QVariant number = m_Grid売上一覧->value(row, C伝票番号);
    // A sales slip with a number opens by that number. Any other document, and a sales slip whose
    // number is missing, goes by the date of the row instead.
    if (document == u"売上伝票" && !number.isNull() && !number.toString().isEmpty()) {
        // The hand-over is filled before the screen is shown, so the number is in place when that
        // screen comes up.
        h.gOpen売伝番号 = number.toString();
        core::FormStack(QStringLiteral("PUSH"), this);
        core::showScreen(QStringLiteral("Uden"));
    } else if (const std::optional<QDate> day = cellDay(m_Grid売上一覧->value(row, C日付))) {
        // The number is emptied so that one left from an earlier row does not go along with the
        // date.
        h.gOpen売伝番号.clear();
        h.gOpen入金日付 = *day;
        core::FormStack(QStringLiteral("PUSH"), this);
        // The mask takes away both the minimized and the maximized state, so a window that was
        // already open comes up in its normal size. A null result is passed over.
        if (QWidget *w = core::showScreen(QStringLiteral("Nden")))
            w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
}

// --- Panels and printing -------------------------------------------------------

void UriageList::cmd請求書_Click()
{
    m_nm印刷部数->setIntValue(1);
    const bool western = S().settings.g年号 == u"西暦";
    for (ui::DateField *f : {m_dt請求書印刷日, m_Dt領収書日付}) {
        f->setFormats(western ? QStringLiteral("西暦") : QStringLiteral("和暦"), QStringLiteral("yyyy/mm/dd"),
                      QStringLiteral("gggee年mm月dd日"));
        f->setCalendarTitleFormats(QStringLiteral("yyyy/mm/dd"), QStringLiteral("gggee年mm月"));
    }
    m_dt請求書印刷日->setDate(QDate::currentDate());
    // Called although the paper may not have changed, so that the panel already has the right
    // height when it appears.
    show但書ByPaper();
    m_Cn請求書印刷->show();
    m_Cn請求書印刷->raise();
    m_cmb請求明細用紙->setFocus();
}

void UriageList::show但書ByPaper()
{
    // B-404 and B-405 need the receipt part, and the panel grows from 2500 to 4000 twips to hold
    // it. Hiding the part alone would leave an empty area below the buttons.
    const QString paper = m_cmb請求明細用紙->text();
    const bool receipt = paper == u"B-404" || paper == u"B-405";
    m_Cn但書->setVisible(receipt);
    m_Cn請求書印刷->resizeTwips(6000, receipt ? 4000 : 2500);
}

QString UriageList::invoiceCustomer() const
{
    // The invoice is the listing: a customer chosen since, and not read,
    // would get the lines and totals of another.
    const QString shown = m_cmb顧客名->text();
    // After a reading for customer A, choosing B gives an empty name; choosing A again, or reading
    // B, gives a name once more.
    return !shown.isEmpty() && shown == m_readCustomer ? m_readCustomer : QString();
}

void UriageList::cmd印刷_Click()
{
    m_SelEnt->show();
    m_SelEnt->raise();
    const bool western = S().settings.g年号 == u"西暦";
    m_Dt印刷日->setFormats(western ? QStringLiteral("西暦") : QStringLiteral("和暦"), QStringLiteral("yyyy/mm/dd"),
                         QStringLiteral("gee/mm/dd"));
    m_Dt印刷日->setCalendarTitleFormats(QStringLiteral("yyyy年mm月"), QStringLiteral("gggee年mm月"));
    // The date starts at today each time the panel opens, whatever was entered before.
    m_Dt印刷日->setDate(QDate::currentDate());
    fill印刷開始行();
    m_cmb売上一覧用紙->setFocus();
}

// Runs when the panel opens and when the paper changes, and both times the start line goes back to
// 1, so a line chosen for one sheet is not carried over to another.
void UriageList::fill印刷開始行()
{
    // The lines of the sheet the panel shows; plain paper has no start line.
    const QString paper = m_cmb売上一覧用紙->text();
    m_cmb印刷開始行->clearAll();
    const int lines = paper == u"LG-401" ? linesPerSheet(LedgerSheet::LG401)
                      : paper == u"LG-402" ? linesPerSheet(LedgerSheet::LG402)
                                           : 1;
    for (int i = 1; i <= lines; ++i)
        m_cmb印刷開始行->addItem(QString::number(i));
    // With a single line there is nothing to choose, so the field shows 1 and is disabled.
    m_cmb印刷開始行->setEnabled(lines > 1);
    m_cmb印刷開始行->setText(QStringLiteral("1"));
}

void UriageList::cmd売上一覧印刷_Click(int index)
{
    // The panel closes for all three buttons, before any preview or printer dialog comes up; its
    // fields keep their values and can still be read while hidden.
    m_SelEnt->hide();
    if (index > 1)
        return;
    const QString paper = m_cmb売上一覧用紙->text();
    // Paper other than the two LG sheets, an empty choice included, prints as the plain listing.
    // The flag is true for button 1, the preview.
    if (paper == u"LG-401")
        PrnLG401(index == 1);
    else if (paper == u"LG-402")
        PrnLG402(index == 1);
    else
        Prn売上一覧(index == 1);
}

// Copies the conditions and totals into the session's list header for the printed listing. It
// takes what the fields show, so it has to run after the reading whose rows are to be printed.
void UriageList::fillListHeader()
{
    core::ListHeader &l = S().list;
    auto dateText = [](ui::DateField *f) { return f->isNull() ? QString() : f->date()->toString(u"yyyy/MM/dd"); };
    l.gList顧客名 = m_cmb顧客名->text();
    l.gList開始日付 = dateText(m_txt開始);
    l.gList終了日付 = dateText(m_txt終了);
    l.gList繰越 = m_txt繰越->text();
    l.gList合計 = m_txt売上計->text();
    l.gList税計 = m_txt税計->text();
    // The plain sheet has no box for the payment discount: it is printed among
    // the payments, so that 繰越 + 売上 + 税 − 入金 is the balance printed.
    const std::optional<base::Currency> discount = m_txt入金値引->value();
    // With 10,000 received and a discount of 500 the sheet shows 10,500, and 50,000 carried over +
    // 30,000 sales + 3,000 tax - 10,500 gives the balance of 72,500. An empty payment field counts
    // as zero here; without a discount the field's own text is used.
    if (discount && !discount->isZero())
        l.gList入金計 = base::formatCurrency(m_txt入金額->value().value_or(base::Currency()) + *discount,
                                            u"###,###,###,##0");
    else
        l.gList入金計 = m_txt入金額->text();
    l.gList残高計 = m_txt残高->text();
    l.gList伝票枚数 = m_txt伝票枚数->text();
}

} // namespace invoicing
