// The controls of the sales-slip screen and where they stand (twips, in the
// base panel Cn基礎, which fills the window).
#include "sales/screens/uden.h"

#include "platform/ui/commandbutton.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"
#include "sales/lineui/customerblock.h"
#include "sales/lineui/sliplines.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace sales {

namespace {

constexpr auto place = ui::placeTwips;

using namespace ui::layout;

} // namespace

// Has to run after buildHeader() and buildTotals(): buildLookupButtons() asks m_customer for its
// three pages and parents a button on m_合計.
void Uden::finishBuild()
{
    buildLookupButtons();
    connectHeader();
}

// Creates nothing. Each button is fetched through button() by its name, so it must have been added
// before this runs, and a renamed button needs its string changed here too. The product, customer,
// memo and ledger buttons are wired the same way in buildLookupButtons().
void Uden::buildButtons()
{
    connect(button(QStringLiteral("cmdメニュー")), &QPushButton::clicked, this, [this] { cmdメニュー_Click(); });
    connect(button(QStringLiteral("cmd登録")), &QPushButton::clicked, this, [this] { cmd登録_Click(); });
    connect(button(QStringLiteral("cmd削除")), &QPushButton::clicked, this, [this] { DeleteUden(); });
    connect(button(QStringLiteral("cmd請求書")), &QPushButton::clicked, this, [this] { cmd請求書_Click(); });
    connect(button(QStringLiteral("cmdクリア")), &QPushButton::clicked, this, [this] { cmdクリア_Click(); });
    connect(button(QStringLiteral("cmd見積")), &QPushButton::clicked, this, [this] { cmd見積_Click(); });
}

// Creates m_customer, which the grid's rate callback and slipTotals() read later, and places every
// header field directly on the base panel, in a small frame or on a page of the block. Coordinates
// are relative to the immediate parent, so a field moved to another parent needs new ones.
void Uden::buildHeader()
{
    QWidget *b = m_基礎;
    buildNumberStepper(0, [this] { cmdMonBef_Click(); }, [this] { cmdMonNext_Click(); });

    // The block's rules are the slip's by default; the slip lets the screen
    // repaint while the block's lists are refilled.
    CustomerBlockTraits traits;
    traits.repaint = [] { letRepaint(); };
    m_customer = new CustomerBlock(std::move(traits), this);
    CustomerBlock *c = m_customer;
    using F = CustomerBlock;
    using Mode = ui::ListField::Mode;

    label(b, QStringLiteral("lbl日付"), QStringLiteral("日付"), 3300, 800, 900, Qt::AlignRight | Qt::AlignVCenter);
    m_日付 = field<ui::DateField>(b, QStringLiteral("txt日付"), 4300, 800, 1335);

    // ImFrame3D4 stands right of the date and moves with its width.
    m_frame日付 = new QFrame(b);
    m_frame日付->setObjectName(QStringLiteral("ImFrame3D4"));
    // Children are placed relative to this frame: the list at 720 stands at 5720 + 720 = 6440 in
    // the base panel and ends at 8440, inside the frame's right edge of 8520.
    place(m_frame日付, 5720, 780, 2800, 370);
    label(m_frame日付, QStringLiteral("lbl担当"), QStringLiteral("担当"), 60, 20, 650);
    c->makeList(F::F担当, m_frame日付, Mode::Free, 720, 20, 2000);

    label(b, QStringLiteral("lbl見積番号"), QStringLiteral("見積番号"), 9450, 800, 1000, Qt::AlignRight | Qt::AlignVCenter);
    m_見積番号 = text(b, QStringLiteral("txt見積番号"), 10500, 800, 1200);
    m_見積番号->setDigitsOnly(true);
    m_見積番号->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The customer block on three pages.
    const QList<QWidget *> pages = c->makePages(
        b, 60, 1230, 7500, 3420,
        {QStringLiteral("顧客情報1"), QStringLiteral("顧客情報2"), QStringLiteral("顧客情報3・備考")});
    // Indexing up to 2 relies on makePages() returning a page for each of the three captions.
    // buildLookupButtons() addresses the same pages as page(0) to page(2), so reordering the
    // captions moves its buttons as well.
    QWidget *p1 = pages[0], *p2 = pages[1], *p3 = pages[2];

    // Labels start at L, fields at X, and line n of a page has its top at 120 + n * row, so the
    // third line is at 120 + 2 * 450 = 1020. buildLookupButtons() repeats the 120 and the 450 as
    // plain numbers; a change here has to be made there too, or the buttons drift from their
    // fields.
    const int L = 90, X = 1200, row = 450;
    label(p1, QStringLiteral("lbl顧客名"), QStringLiteral("顧客名"), L, 120, 1050);
    c->makeList(F::F顧客名, p1, Mode::Free, X, 120, 4000);
    label(p1, QStringLiteral("lbl敬称"), QStringLiteral("敬称"), 5300, 120, 600);
    c->makeList(F::F敬称, p1, Mode::Free, 5900, 120, 1400);
    label(p1, QStringLiteral("lblふりがな"), QStringLiteral("ふりがな"), L, 120 + row, 1050);
    c->makeText(F::Fふりがな, p1, X, 120 + row, 4000);
    label(p1, QStringLiteral("lbl郵便番号"), QStringLiteral("郵便番号"), L, 120 + 2 * row, 1050);
    // Ends at 1200 + 1500 = 2700, which leaves 60 twips before the 〒 button that
    // buildLookupButtons() puts at 2760 on the same line.
    c->makeText(F::F郵便番号, p1, X, 120 + 2 * row, 1500, 10);
    label(p1, QStringLiteral("lbl住所1"), QStringLiteral("住所1"), L, 120 + 3 * row, 1050);
    c->makeText(F::F住所1, p1, X, 120 + 3 * row, 6100);
    label(p1, QStringLiteral("lbl住所2"), QStringLiteral("住所2"), L, 120 + 4 * row, 1050);
    c->makeText(F::F住所2, p1, X, 120 + 4 * row, 6100);

    label(p2, QStringLiteral("lbl電話番号"), QStringLiteral("電話番号"), L, 120, 1050);
    c->makeText(F::F電話番号, p2, X, 120, 2200, 20);
    label(p2, QStringLiteral("lblFAX"), QStringLiteral("FAX"), 3600, 120, 600);
    c->makeText(F::FFAX, p2, 4200, 120, 2200, 20);
    label(p2, QStringLiteral("lblクイック"), QStringLiteral("クイック読込"), L, 120 + row, 1500);
    c->makeList(F::Fクイック, p2, Mode::PickOnly, 1600, 120 + row, 1200);
    label(p2, QStringLiteral("lbl顧客区分"), QStringLiteral("顧客区分"), 3000, 120 + row, 1050);
    c->makeList(F::F顧客区分, p2, Mode::Free, 4100, 120 + row, 2300);
    label(p2, QStringLiteral("lblMail"), QStringLiteral("Mail"), L, 120 + 2 * row, 1050);
    c->makeText(F::FMail, p2, X, 120 + 2 * row, 5200, 50);
    label(p2, QStringLiteral("lbl締日"), QStringLiteral("締日"), L, 120 + 3 * row, 1050);
    // Accepts 0 to 99, not just days of a month. Whoever uses the value as a day has to narrow it,
    // as cmd元帳_Click() does by handing over anything outside 1 to 31 as 0.
    c->makeNumber(F::F締日, p2, X, 120 + 3 * row, 700)->setRange(0, 99);
    label(p2, QStringLiteral("lbl掛率"), QStringLiteral("掛率"), 2200, 120 + 3 * row, 700);
    ui::NumberField *rate = c->makeNumber(F::F掛率, p2, 2900, 120 + 3 * row, 1000);
    rate->setDecimals(2);
    // The bounds are whole percentages given as Currency amounts; with the two decimals set above,
    // a rate such as 87.25 can be entered.
    rate->setRange(base::Currency::fromYen(0), base::Currency::fromYen(999));
    label(p2, QStringLiteral("lbl掛率単位"), QStringLiteral("%"), 3950, 120 + 3 * row, 300);
    label(p2, QStringLiteral("lbl請求先"), QStringLiteral("請求先"), L, 120 + 4 * row, 1050);
    c->makeText(F::F請求先, p2, X, 120 + 4 * row, 5200);
    label(p2, QStringLiteral("lbl印刷名称"), QStringLiteral("印刷名称"), L, 120 + 5 * row, 1050);
    c->makeText(F::F印刷名称, p2, X, 120 + 5 * row, 5200, 50);

    label(p3, QStringLiteral("lbl印刷名"), QStringLiteral("印刷名"), L, 120, 1050);
    // This field and the remark below stand on the block's third page, but the screen makes them
    // itself and keeps them in its own members. They are therefore reached directly, as
    // cmd備考_Click() does with m_備考, and not through m_customer.
    m_印刷名 = text(p3, QStringLiteral("txt印刷名"), X, 120, 5200, 50);
    label(p3, QStringLiteral("lbl備考"), QStringLiteral("備考"), L, 120 + row, 1050);
    m_備考 = text(p3, QStringLiteral("txt備考"), X, 120 + row, 6100, 255);

    // The slip's tax settings and the payment taken with it.
    label(b, QStringLiteral("lbl税区分"), QStringLiteral("税区分"), 7700, 1530, 1000);
    // The three tax lists belong to the customer block but are parented on the base panel, right
    // of the pages (which end at 60 + 7500 = 7560), so they stay visible whichever page is open.
    // slipTotals() reads their texts back from the block.
    c->makeList(F::F税区分, b, Mode::PickOnly, 8700, 1530, 1600);
    label(b, QStringLiteral("lbl税端数"), QStringLiteral("税端数"), 7700, 1980, 1000);
    c->makeList(F::F税端数, b, Mode::PickOnly, 8700, 1980, 1600);
    label(b, QStringLiteral("lbl税処理"), QStringLiteral("税処理"), 7700, 2430, 1000);
    c->makeList(F::F税処理, b, Mode::PickOnly, 8700, 2430, 1600);

    label(b, QStringLiteral("lbl入金日付"), QStringLiteral("入金日付"), 7700, 3150, 1000);
    m_frame入金日付 = new QFrame(b);
    m_frame入金日付->setObjectName(QStringLiteral("ImFrame3D3"));
    // The frame's offset cancels out: the field at 60, 30 inside it stands at 8700, 3150 in the
    // base panel, level with its label and flush with the 入金 field below.
    place(m_frame入金日付, 8640, 3120, 2115, 390);
    m_入金日付 = field<ui::DateField>(m_frame入金日付, QStringLiteral("txt入金日付"), 60, 30, 1700);
    label(b, QStringLiteral("lbl入金"), QStringLiteral("入金"), 7700, 3600, 1000);
    // Ends at 8700 + 1700 = 10400, just before the cmd入金 button at 10450 that copies the slip's
    // total into it.
    m_入金 = amount(b, QStringLiteral("txt入金"), 8700, 3600, 1700, false);

    // Calc明細() goes straight to m_lines, so the block must not signal a tax change before
    // buildGrid() has run.
    connect(c, &CustomerBlock::taxChanged, this, [this] { Calc明細(); });
    connect(c, &CustomerBlock::customerLoaded, this, &Uden::customerLoaded);
    connect(c, &CustomerBlock::salesHistoryWanted, this, &Uden::Read売上実績);
    connect(c, &CustomerBlock::cleared, this, &Uden::customerCleared);
}

// Describes to the shared grid how it works on this screen, then wires what it reports back. The
// callbacks capture this and run long after the method has returned, so they read the header as it
// is at that moment.
void Uden::buildGrid()
{
    SlipLinesTraits t;
    t.tables = 売伝明細Tables();
    t.products = QStringLiteral("w売伝商品");
    t.units = QStringLiteral("w売伝単位参照");
    t.categories = QStringLiteral("w売伝商品区分");
    t.lineSetting = 0;
    t.nameLookupSkippedBy = SlipLines::C実績取得;
    t.nameFillsCategory = true;
    t.memoEnterToNextLine = true;
    t.emptyIsTaxable = false;
    t.memoClearsCategory = true;
    // Asked for on demand instead of being copied here, so a rate typed later, or brought in by
    // another customer, is the one the grid gets the next time it asks.
    t.rate = [this] { return m_customer->rateValue(); };
    // The grid hands over the sums of its lines and gets the slip's totals back; they reach the
    // screen through totalsChanged and showTotals().
    t.totals = [this](const 明細合計 &sums) { return slipTotals(sums); };
    // The traits are moved away, so t must be complete by now. The first rectangle is the grid's
    // frame in twips, ending at 4770 + 2380 = 7150, 50 above the totals row; its size is what
    // resizeFor() computes for 6 lines when toggled is false.
    buildLines(std::move(t), QRect(60, 4770, 11700, 2380), QRect(60, 45, 11580, 2230));
    connect(m_lines, &SlipLines::totalsChanged, this, &Uden::showTotals);
    connect(m_lines, &SlipLines::lineCountChanged, this, [this](int lines) { resizeFor(lines, true); });
    // Any kind other than 単位 reloads the product categories, so a further kind of code would need
    // a branch of its own.
    connect(m_lines, &SlipLines::codeRegistered, this,
            [this](const QString &kind) { kind == u"単位" ? Read単位() : Read商品区分(); });
}

// Needs m_lines, which makes the mode button, and so runs after buildGrid(). All controls here are
// children of m_合計, so resizeFor() shifts the whole row by moving that one panel.
void Uden::buildTotals()
{
    m_合計 = panel(m_基礎, QStringLiteral("Cn合計表示"), 60, 7200, 11700, 720);
    m_合計->setFrameShape(QFrame::NoFrame);
    label(m_合計, QStringLiteral("lblTime"), QStringLiteral("登録時刻"), 30, 60, 950);
    m_Time = field<ui::TimeField>(m_合計, QStringLiteral("txtTime"), 1000, 60, 1100);
    // The time is for display: it cannot be typed over, and without a focus policy the Tab key
    // passes it by.
    m_Time->setReadOnly(true);
    m_Time->setFocusPolicy(Qt::NoFocus);
    label(m_合計, QStringLiteral("lbl税抜計"), QStringLiteral("税抜計"), 2100, 60, 800, Qt::AlignRight | Qt::AlignVCenter);
    m_税抜計 = amount(m_合計, QStringLiteral("txt税抜計"), 2950, 60, 1500, true);
    label(m_合計, QStringLiteral("lbl税計"), QStringLiteral("消費税"), 4550, 60, 800, Qt::AlignRight | Qt::AlignVCenter);
    m_税計 = amount(m_合計, QStringLiteral("txt税計"), 5400, 60, 1300, true);
    label(m_合計, QStringLiteral("lbl合計"), QStringLiteral("合計"), 6800, 60, 600, Qt::AlignRight | Qt::AlignVCenter);
    m_合計額 = amount(m_合計, QStringLiteral("txt合計"), 7450, 60, 1500, true);

    // Whether a dragged line moves or is copied.
    label(m_合計, QStringLiteral("lbl行モード"), QStringLiteral("行モード"), 30, 420, 950);
    // The grid makes this button itself; the screen only places it and registers it with its other
    // buttons.
    QPushButton *mode = m_lines->makeModeButton(m_合計, 1000);
    place(mode, 1000, 390, 1100, 315);
    addButton(mode);

    m_Pbar = new QProgressBar(m_合計);
    m_Pbar->setObjectName(QStringLiteral("Pbar"));
    // The range matches the percentages given to showProgress(), which also makes the bar visible;
    // Read売上伝票() hides it once a slip is loaded.
    m_Pbar->setRange(0, 100);
    m_Pbar->setTextVisible(false);
    m_Pbar->hide();
    place(m_Pbar, 3650, 440, 5300, 220);  // beside 商品詳細

    auto *hint = new QToolButton(m_合計);
    hint->setObjectName(QStringLiteral("cmdHint"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // A click leaves the focus in the field being edited, so that field's leave handling does not
    // run because of the hint.
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, 9050, 0, 450, 450);
    connect(hint, &QToolButton::clicked, this, [this] { cmdHint_Click(); });

    ui::CommandButton *back = ui::makeCommandButton(m_合計, QStringLiteral("cmd戻る"), QStringLiteral("戻る"));
    place(back, 9550, 0, 1000, 450);
    addButton(back);
    connect(back, &QPushButton::clicked, this, [this] { cmd戻る_Click(); });
    ui::CommandButton *close = ui::makeCommandButton(m_合計, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"));
    place(close, 10620, 0, 1000, 450);
    addButton(close);
    connect(close, &QPushButton::clicked, this, [this] { cmd閉じる_Click(); });
}

// Builds the panels that lie over the slip and leaves them hidden. buildProductPanel() connects to
// m_lines, so the grid has to exist before this runs.
void Uden::buildPanels()
{
    // The save and print choice: the paper here; its options come with the save.
    m_SelEnt = panel(m_基礎, QStringLiteral("SelEnt"), 2340, 4020, 8000, 2300);
    label(m_SelEnt, QStringLiteral("lbl売上伝票用紙"), QStringLiteral("用紙"), 120, 120, 700);
    m_売上伝票用紙 = list(m_SelEnt, QStringLiteral("cmb売上伝票用紙"), ui::ListField::Mode::PickOnly, 850, 120, 1600);
    m_但書 = panel(m_SelEnt, QStringLiteral("Cn但書"), 120, 1200, 6300, 900);
    m_但書->setFrameShape(QFrame::Box);
    label(m_但書, QStringLiteral("lbl但書"), QStringLiteral("売上伝票 D-402 但し書き"), 90, 60, 3000);
    m_但書List = list(m_但書, QStringLiteral("cmb但書"), ui::ListField::Mode::Free, 90, 450, 4000);
    // Hidden separately from its parent: Qt keeps an explicitly hidden child hidden when SelEnt is
    // shown, so this panel needs a show() of its own.
    m_但書->hide();
    buildSaveOptions();
    m_SelEnt->hide();

    // The invoice print choice: the paper here; its buttons come with the printing.
    m_Sel請求書 = panel(m_基礎, QStringLiteral("Sel請求書"), 4290, 3915, 5000, 1500);
    label(m_Sel請求書, QStringLiteral("lbl請求明細用紙"), QStringLiteral("請求明細用紙"), 120, 120, 1400);
    m_請求明細用紙 = list(m_Sel請求書, QStringLiteral("cmb請求明細用紙"), ui::ListField::Mode::PickOnly, 1550, 120, 1600);
    struct InvoiceButton
    {
        const char *caption;
        int left, width;
    };
    const InvoiceButton invoiceButtons[] = {
        {"印刷", 120, 850}, {"日付なし印刷", 1030, 1750}, {"ﾌﾟﾚﾋﾞｭｰ", 2840, 1050}, {"閉じる", 3950, 950}};
    // The index is both the end of the object name and the argument of the click handler, so the
    // array's order carries meaning: i = 2 makes cmdPrn請求書2 at 2840 and calls cmdPrn請求書_Click(2).
    // The bound 4 must follow the array's length.
    for (int i = 0; i < 4; ++i) {
        ui::CommandButton *b = ui::makeCommandButton(m_Sel請求書, QStringLiteral("cmdPrn請求書%1").arg(i),
                                                     QString::fromUtf8(invoiceButtons[i].caption),
                                                     invoiceButtons[i].width);
        place(b, invoiceButtons[i].left, 750, invoiceButtons[i].width, 450);
        addButton(b);
        // The index is captured by value because the click comes long after the loop has ended.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPrn請求書_Click(i); });
    }
    m_Sel請求書->hide();

    buildProductPanel();
}

// Fits the window to the number of detail lines. The layout is drawn for 6 lines, and each line
// more or less changes the height by 315 twips: 10 lines give grow = 4 * 315 = 1260, a window 9240
// high and the totals row at 8460. Fewer than 6 lines make grow negative and shrink everything by
// the same rule.
void Uden::resizeFor(int lines, bool toggled)
{
    const int e = lines - 6;
    const int grow = 315 * e;
    m_基礎->resizeTwips(kScreenWidth, 7980 + grow);
    // With toggled set, the frame reaches exactly to the totals row, 4770 + 2430 = 7200, and both
    // move by grow; without it a gap of 50 remains.
    m_明細->resizeTwips(11700, (toggled ? 2430 : 2380) + grow);
    // The grid holds exactly the rows shown; its frame keeps a margin to click.
    m_lines->setVisibleRows(lines);
    m_合計->move(m_合計->x(), ui::twipsToPixelsY(7200 + grow, m_合計));
    // The window takes the same size as the base panel and is fixed, so the user cannot drag it
    // away from the layout.
    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(7980 + grow, this));
}

} // namespace sales
