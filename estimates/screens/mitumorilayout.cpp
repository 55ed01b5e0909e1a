// The controls of the estimate screen and where they stand (twips, in the
// base panel Cn基礎, which fills the window).
#include "estimates/screens/mitumori.h"

#include "estimates/estimatelines.h"
#include "estimates/estimatetables.h"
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

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

namespace estimates {

namespace {

constexpr auto place = ui::placeTwips;

using namespace ui::layout;

} // namespace

// Looks the buttons up by object name, so they must exist before this runs, and a name changed in
// the constructor's key table must be changed here too.
void Mitumori::buildButtons()
{
    connect(button(QStringLiteral("cmdメニュー")), &QPushButton::clicked, this, &Mitumori::cmdメニュー_Click);
    connect(button(QStringLiteral("cmdメモ")), &QPushButton::clicked, this, &Mitumori::cmdメモ_Click);
    connect(button(QStringLiteral("cmd顧客参照")), &QPushButton::clicked, this, &Mitumori::cmd顧客参照_Click);
    connect(button(QStringLiteral("cmd見積一覧")), &QPushButton::clicked, this, &Mitumori::cmd見積一覧_Click);
    connect(button(QStringLiteral("cmd売上伝票")), &QPushButton::clicked, this, &Mitumori::cmd売上伝票_Click);
    connect(button(QStringLiteral("cmdクリア")), &QPushButton::clicked, this, &Mitumori::cmdクリア_Click);
    connect(button(QStringLiteral("cmd登録")), &QPushButton::clicked, this, &Mitumori::cmd登録_Click);
    connect(button(QStringLiteral("cmd削除")), &QPushButton::clicked, this, &Mitumori::cmd削除_Click);
    connect(button(QStringLiteral("cmd転記")), &QPushButton::clicked, this, &Mitumori::cmd転記_Click);
}

void Mitumori::buildHeader()
{
    QWidget *b = m_基礎;
    // Both steps read the estimate at once and then focus the date. Stepping back from 1 does
    // nothing.
    buildNumberStepper(10, [this] { cmdMonBef_Click(); }, [this] { cmdMonNext_Click(); });

    // Where the estimate's customer block keeps rules of its own.
    sales::CustomerBlockTraits traits;
    traits.cutTo40Bytes = false;
    traits.closingDayOneTo31 = false;
    traits.taxHandling = false;
    traits.emptyNameClearsAll = false;
    traits.emptyClassGivesRate = true;
    traits.quickItems = {QStringLiteral("しない"), QStringLiteral("する")};
    m_customer = new sales::CustomerBlock(std::move(traits), this);
    sales::CustomerBlock *c = m_customer;
    using F = sales::CustomerBlock;
    using Mode = ui::ListField::Mode;

    // The date in its frame; the frame and the person in charge beside it
    // follow the date's width (FormInit).
    m_frame日付 = new QFrame(b);
    m_frame日付->setObjectName(QStringLiteral("ImFrame3D3"));
    // Built at the western width: 1335 + 300 for the calendar button gives the field's 1635, and
    // 2055 + 300 gives the frame's 2355. With the era format FormInit widens the frame to 3375 and
    // moves the next one from 5700 to 6720, which keeps the gap of 225 between them.
    place(m_frame日付, 3120, 780, 2355, 370);
    label(m_frame日付, QStringLiteral("lbl日付"), QStringLiteral("日付"), 30, 20, 600);
    m_日付 = field<ui::DateField>(m_frame日付, QStringLiteral("txt日付"), 660, 20, 1635);
    m_frame担当 = new QFrame(b);
    m_frame担当->setObjectName(QStringLiteral("ImFrame3D4"));
    place(m_frame担当, 5700, 780, 2800, 370);
    label(m_frame担当, QStringLiteral("lbl担当"), QStringLiteral("担当"), 60, 20, 650);
    c->makeList(F::F担当, m_frame担当, Mode::Free, 720, 20, 2000);

    label(b, QStringLiteral("lbl顧客名"), QStringLiteral("顧客名"), 60, 1250, 1000);
    c->makeList(F::F顧客名, b, Mode::Free, 1080, 1250, 4300);
    c->makeList(F::F敬称, b, Mode::Free, 5450, 1250, 1400);

    // The customer block on two pages.
    const QList<QWidget *> pages =
        c->makePages(b, 60, 1700, 7500, 2880, {QStringLiteral("顧客情報1"), QStringLiteral("顧客情報2")});
    QWidget *p1 = pages[0], *p2 = pages[1];

    const int L = 90, X = 1200, row = 450;
    label(p1, QStringLiteral("lblふりがな"), QStringLiteral("ふりがな"), L, 120, 1050);
    c->makeText(F::Fふりがな, p1, X, 120, 2900, 30);
    // Has no label, hence the tooltip. It is also left out of m_tabOrder, and moveByKey refuses it
    // by name.
    c->makeText(F::F印刷名称, p1, 4200, 120, 3050)->setToolTip(QStringLiteral("印刷名"));
    label(p1, QStringLiteral("lbl郵便番号"), QStringLiteral("郵便番号"), L, 120 + row, 1050);
    c->makeText(F::F郵便番号, p1, X, 120 + row, 1500, 10)->setDigitsOnly(true);
    auto *zip = ui::makeButton(QStringLiteral("cmd郵便番号"), QStringLiteral("〒"), p1);
    // Without a focus policy a click leaves the focus in the field being edited, so eventFilter
    // sees no focus loss and no leave handler runs before the postal lookup.
    zip->setFocusPolicy(Qt::NoFocus);
    place(zip, 2750, 120 + row, 450, 330);
    addButton(zip);
    connect(zip, &QPushButton::clicked, this, &Mitumori::cmd郵便番号_Click);
    label(p1, QStringLiteral("lbl住所1"), QStringLiteral("住所１"), L, 120 + 2 * row, 1050);
    c->makeText(F::F住所1, p1, X, 120 + 2 * row, 6050, 40);
    label(p1, QStringLiteral("lbl住所2"), QStringLiteral("住所２"), L, 120 + 3 * row, 1050);
    c->makeText(F::F住所2, p1, X, 120 + 3 * row, 6050, 40);

    label(p2, QStringLiteral("lbl電話番号"), QStringLiteral("電話番号"), L, 120, 1050);
    c->makeText(F::F電話番号, p2, X, 120, 2200, 14);
    label(p2, QStringLiteral("lblFAX"), QStringLiteral("ＦＡＸ番号"), 3550, 120, 1150);
    c->makeText(F::FFAX, p2, 4750, 120, 2200, 14);
    label(p2, QStringLiteral("lbl顧客区分"), QStringLiteral("顧客区分"), L, 120 + row, 1050);
    c->makeList(F::F顧客区分, p2, Mode::Free, X, 120 + row, 2200);
    label(p2, QStringLiteral("lbl掛率"), QStringLiteral("掛率"), 3550, 120 + row, 1150);
    ui::NumberField *rate = c->makeNumber(F::F掛率, p2, 4750, 120 + row, 800);
    rate->setFormats(QStringLiteral("###"));
    // The limit matches the three digits of the format.
    rate->setRange(0, 999);
    label(p2, QStringLiteral("lbl掛率単位"), QStringLiteral("％"), 5600, 120 + row, 300);
    label(p2, QStringLiteral("lblランク"), QStringLiteral("ランク"), L, 120 + 2 * row, 1050);
    // Belongs to the screen, not to the customer block: Readランクin見積 fills it, while the key ring
    // places it between 掛率 and クイック.
    m_ランク = list(p2, QStringLiteral("cmbランク"), Mode::NoTyping, X, 120 + 2 * row, 2200);
    label(p2, QStringLiteral("lblクイック"), QStringLiteral("クイック読込"), 3550, 120 + 2 * row, 1150);
    c->makeList(F::Fクイック, p2, Mode::Free, 4750, 120 + 2 * row, 1200);
    label(p2, QStringLiteral("lblMail"), QStringLiteral("E-Mail"), L, 120 + 3 * row, 1050);
    c->makeText(F::FMail, p2, X, 120 + 3 * row, 5750, 40);
    label(p2, QStringLiteral("lbl締日"), QStringLiteral("締日"), L, 120 + 4 * row, 1050);
    ui::NumberField *day = c->makeNumber(F::F締日, p2, X, 120 + 4 * row, 600);
    day->setFormats(QStringLiteral("##"));
    // The field itself takes 0 to 99, not just the days of a month.
    day->setRange(0, 99);

    // The estimate's tax settings.
    m_税処理panel = panel(b, QStringLiteral("Cn税処理"), 7700, 1250, 4060, 1420);
    m_税処理panel->setFrameShape(QFrame::Box);
    m_税処理panel->setAutoFillBackground(false);
    label(m_税処理panel, QStringLiteral("lbl税処理"), QStringLiteral("税処理"), 90, 60, 1000);
    // estimateTotals passes the texts of this list and the next to the tax calculation. Both are
    // pick-only, and keyPreview swallows Delete on them so that the key cannot empty the choice.
    c->makeList(F::F税区分, m_税処理panel, Mode::PickOnly, 1200, 60, 1700);
    c->makeList(F::F税端数, m_税処理panel, Mode::PickOnly, 1200, 510, 1700);
    c->makeList(F::F税処理, m_税処理panel, Mode::Free, 1200, 960, 1700);

    auto *terms = ui::makeButton(QStringLiteral("cmd支払条件"), QStringLiteral("支払条件"), b);
    place(terms, 7700, 2800, 1500, 450);
    addButton(terms);
    // The panel this opens is made in buildPanels, so the handler needs the whole build to be
    // finished.
    connect(terms, &QPushButton::clicked, this, &Mitumori::cmd支払条件_Click);

    label(b, QStringLiteral("lbl売上伝票番号"), QStringLiteral("売上伝票番号"), 7700, 3450, 1500);
    m_売上伝票番号 = text(b, QStringLiteral("txt売上伝票番号"), 9250, 3450, 1400);
    m_売上伝票番号->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Shown but not typed into; cmd売上伝票_Click hands this text to the sales slip screen as it
    // stands, even when empty.
    m_売上伝票番号->setReadOnly(true);
    m_売上伝票番号->setFocusPolicy(Qt::NoFocus);

    // Calc明細 goes straight to m_lines, so this signal must not fire before buildGrid has run.
    connect(c, &sales::CustomerBlock::taxChanged, this, &Mitumori::Calc明細);
    connect(c, &sales::CustomerBlock::salesHistoryWanted, this, &Mitumori::Read売上実績);
}

void Mitumori::buildGrid()
{
    sales::SlipLinesTraits t;
    t.tables = 見積明細Tables();
    t.products = k見積商品;
    t.units = k見積単位参照;
    t.categories = k見積商品区分;
    // The same index as in lineSetting() of mitumori.cpp, where FormInit sets the limits of 6 and
    // 15 lines; keep the two alike.
    t.lineSetting = 1;
    t.nameLookupSkippedBy = sales::SlipLines::Cメモ;
    t.nameFillsCategory = false;
    t.memoEnterToNextLine = false;
    t.emptyIsTaxable = true;
    t.memoClearsCategory = false;
    // A hook rather than a value: the rate is read from the customer block at the moment it is
    // asked for, so a later change of customer counts.
    t.rate = [this] { return m_customer->rateValue(); };
    // Reads the tax settings and the date afresh on each call; without a date an empty value goes
    // into the calculation.
    t.totals = [this](const sales::明細合計 &sums) { return estimateTotals(sums); };
    // The first rectangle repeats the 11700 by 2400 that resizeFor uses for six lines. The traits
    // are moved away here, so set them all before this call.
    buildLines(std::move(t), QRect(60, 4680, 11700, 2400), QRect(60, 60, 11580, 2235));
    connect(m_lines, &sales::SlipLines::totalsChanged, this, &Mitumori::showTotals);
    connect(m_lines, &sales::SlipLines::lineCountChanged, this, [this](int lines) { resizeFor(lines); });
    connect(m_lines, &sales::SlipLines::codeRegistered, this,
            [this](const QString &kind) { kind == u"単位" ? Read単位in見積() : Read商品区分(); });
    connect(button(QStringLiteral("cmd商品")), &QPushButton::clicked, this, &Mitumori::cmd商品_Click);
}

void Mitumori::buildTotals()
{
    m_合計表示 = panel(m_基礎, QStringLiteral("Cn合計表示"), 60, 7140, 11700, 720);
    m_合計表示->setFrameShape(QFrame::NoFrame);
    // Label and amount share a panel so that FormInit hides both together; the grand total stands
    // outside and stays visible.
    m_税抜計panel = panel(m_合計表示, QStringLiteral("Cn税抜計"), 0, 30, 2500, 420);
    m_税抜計panel->setFrameShape(QFrame::NoFrame);
    label(m_税抜計panel, QStringLiteral("lbl税抜計"), QStringLiteral("税抜計"), 0, 30, 800, Qt::AlignRight | Qt::AlignVCenter);
    m_税抜計 = amount(m_税抜計panel, QStringLiteral("txt税抜計"), 850, 30, 1600);
    m_税panel = panel(m_合計表示, QStringLiteral("Cn税"), 2550, 30, 2500, 420);
    m_税panel->setFrameShape(QFrame::NoFrame);
    label(m_税panel, QStringLiteral("lbl税計"), QStringLiteral("消費税"), 0, 30, 800, Qt::AlignRight | Qt::AlignVCenter);
    m_税計 = amount(m_税panel, QStringLiteral("txt税計"), 850, 30, 1600);
    label(m_合計表示, QStringLiteral("lbl合計"), QStringLiteral("合計"), 5100, 60, 700, Qt::AlignRight | Qt::AlignVCenter);
    m_合計 = amount(m_合計表示, QStringLiteral("txt合計"), 5850, 60, 1700);

    // Whether a dragged line moves or is copied.
    label(m_合計表示, QStringLiteral("lbl行モード"), QStringLiteral("行モード"), 7600, 60, 750, Qt::AlignRight | Qt::AlignVCenter);
    QPushButton *mode = m_lines->makeModeButton(m_合計表示, 640);
    place(mode, 8380, 30, 640, 420);
    addButton(mode);

    auto *hint = new QToolButton(m_合計表示);
    hint->setObjectName(QStringLiteral("cmdHint"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // Keeps the focus where it is, so asking for the hint does not count as leaving a field.
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, 9050, 0, 450, 450);
    connect(hint, &QToolButton::clicked, this, &Mitumori::cmdHint_Click);

    ui::CommandButton *back = ui::makeCommandButton(m_合計表示, QStringLiteral("cmd戻る"), QStringLiteral("戻る"));
    place(back, 9550, 0, 1000, 450);
    addButton(back);
    connect(back, &QPushButton::clicked, this, &Mitumori::cmd戻る_Click);
    ui::CommandButton *close = ui::makeCommandButton(m_合計表示, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"));
    place(close, 10620, 0, 1000, 450);
    addButton(close);
    // Unlike 戻る, this handler stores the current line count in the settings before it navigates.
    connect(close, &QPushButton::clicked, this, &Mitumori::cmd閉じる_Click);
}

void Mitumori::buildPanels()
{
    // The conditions of the estimate, over the customer block while shown.
    m_見積条件 = panel(m_基礎, QStringLiteral("Cn見積条件"), 1500, 1250, 7000, 2900);
    // F is a column position here, not the alias for the customer block used in buildHeader.
    const int L = 120, F = 1400, row = 450;
    label(m_見積条件, QStringLiteral("lbl納期"), QStringLiteral("納　期"), L, 150, 1200);
    m_frame納期 = new QFrame(m_見積条件);
    m_frame納期->setObjectName(QStringLiteral("ImFrame3D23"));
    // The frame starts 60 left of the column and the field sits 60 inside it, so the date lines up
    // with the lists below at 1400. Likewise 130 + 20 gives the first row's 150.
    place(m_frame納期, F - 60, 130, 2925, 370);
    m_納期 = field<ui::DateField>(m_frame納期, QStringLiteral("txt納期"), 60, 20, 1635);
    label(m_見積条件, QStringLiteral("lbl受渡場所"), QStringLiteral("受渡場所"), L, 150 + row, 1200);
    m_受渡場所 = list(m_見積条件, QStringLiteral("cmb受渡場所"), ui::ListField::Mode::Free, F, 150 + row, 5400);
    label(m_見積条件, QStringLiteral("lbl支払条件"), QStringLiteral("支払条件"), L, 150 + 2 * row, 1200);
    m_支払条件 = list(m_見積条件, QStringLiteral("cmb支払条件"), ui::ListField::Mode::Free, F, 150 + 2 * row, 5400);
    label(m_見積条件, QStringLiteral("lbl有効期限"), QStringLiteral("有効期限"), L, 150 + 3 * row, 1200);
    m_有効期限 = list(m_見積条件, QStringLiteral("cmb有効期限"), ui::ListField::Mode::Free, F, 150 + 3 * row, 5400);
    label(m_見積条件, QStringLiteral("lbl件名"), QStringLiteral("件　　名"), L, 150 + 4 * row, 1200);
    m_件名 = text(m_見積条件, QStringLiteral("txt件名"), F, 150 + 4 * row, 5400, 40);
    auto *ok = ui::makeButton(QStringLiteral("cmd確定"), QStringLiteral("確定"), m_見積条件);
    place(ok, 5600, 150 + 5 * row - 30, 1200, 420);
    addButton(ok);
    connect(ok, &QPushButton::clicked, this, &Mitumori::cmd確定_Click);
    // Hidden until cmd支払条件_Click shows and raises it; 確定 and Clear見積書 hide it again.
    m_見積条件->hide();

    // The save and print choice: the paper, and the five actions by index.
    m_SelEnt = panel(m_基礎, QStringLiteral("SelEnt"), 960, 3000, 6660, 1500);
    label(m_SelEnt, QStringLiteral("lbl見積書用紙"), QStringLiteral("見積書用紙"), 120, 120, 1300);
    m_見積書用紙 = list(m_SelEnt, QStringLiteral("cmb見積書用紙"), ui::ListField::Mode::PickOnly, 1450, 120, 1600);
    // The position of a caption is the index cmd登録サブ_Click receives, so reordering the captions
    // alone would change what each button does.
    static const char16_t *const captions[] = {u"登録+印刷", u"登録", u"ﾌﾟﾚﾋﾞｭｰ", u"印刷", u"閉じる"};
    for (int i = 0; i < 5; ++i) {
        auto *b = ui::makeButton(QStringLiteral("cmd登録サブ_%1").arg(i), QString::fromUtf16(captions[i]), m_SelEnt);
        // Steps of 1300 with a width of 1260 leave gaps of 40; the fifth button runs from 5290 to
        // 6550, inside the panel's 6660.
        place(b, 90 + i * 1300, 720, 1260, 450);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, i] { cmd登録サブ_Click(i); });
        addButton(b);
        m_登録サブ << b;
    }
    m_SelEnt->hide();
}

// Takes the six-line layout as its base and adds the height of the further lines, computing from
// fixed numbers so that repeated calls do not add up.
void Mitumori::resizeFor(int lines)
{
    // 315 is the row height FormInit sets in the line setting; change both together. For 15 lines
    // the extra is 9 * 315 = 2835, which makes the window 10725 high and puts the totals at 9975.
    const int extra = (lines - 6) * 315;
    m_基礎->resizeTwips(kScreenWidth, 7890 + extra);
    m_明細->resizeTwips(11700, 2400 + extra);
    m_lines->setVisibleRows(lines);
    m_合計表示->move(m_合計表示->x(), ui::twipsToPixelsY(7140 + extra, m_合計表示));
    // A fixed size, so the window's height changes through the line count and not by dragging its
    // border.
    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(7890 + extra, this));
}

} // namespace estimates
