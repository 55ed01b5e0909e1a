// The controls of the estimate list and where they stand (twips).
#include "estimates/screens/mitumorilist.h"

#include "platform/ui/commandbutton.h"
#include "platform/ui/datefield.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace estimates {

namespace {

// Takes twips and converts them for the given widget, across and down separately, since the two
// resolutions can differ. The position is relative to the widget's parent.
void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
}

using ui::layout::label;

QPushButton *pushButton(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                        int height)
{
    auto *b = new ui::CommandButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button would react to Enter, which this screen uses to move from
    // field to field.
    b->setAutoDefault(false);
    place(b, left, top, width, height);
    return b;
}

// Makes a panel that lies over the grid and starts hidden; the click handlers show and raise it
// when it is wanted.
ui::Panel *overlay(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    ui::Panel *p = ui::layout::panel(parent, name, left, top, width, height);
    p->hide();
    return p;
}

// The button row, left to right, with the key its legend names.
struct KeyButton
{
    // The legend text is also the source of the key binding: buildButtons turns it into the key
    // that presses the button.
    const char16_t *key;
    // Serves as the object name and as the key in m_buttons, so the lookups by name in
    // buildButtons must match it.
    const char16_t *name;
    const char16_t *caption;
};
// The order here is the order on the screen. F4 and F5 are left out, and the buttons close up
// without a gap for them.
constexpr KeyButton kKeyButtons[] = {
    {u"F1", u"cmd戻る", u"戻る"},        {u"F2", u"cmdメニュー", u"ﾒﾆｭｰ"},  {u"F3", u"cmd顧客参照", u"顧客"},
    {u"F6", u"cmd削除", u"削除"},        {u"F7", u"cmd印刷", u"印刷"},      {u"F8", u"cmd見積", u"見積書"},
    {u"F9", u"cmdクリア", u"クリア"},    {u"F10", u"cmd検索条件", u"検索条件"}, {u"F11", u"cmd全選択", u"全選択"},
    {u"F12", u"cmd全解除", u"全解除"},   {u"ESC", u"cmd閉じる", u"閉じる"},
};
constexpr int kLeft = 120;
// Eleven buttons just fit: the last starts at 120 + 10 * 1065 = 10770 and ends at 11790, within
// the right margin at 11880. A twelfth would need a smaller pitch.
constexpr int kButtonPitch = 1065;
constexpr int kButtonWidth = 1020;

// The date fields are wider than the design by their calendar button, so
// that the whole date shows beside it; the frame grows with them.
constexpr int kDateButton = 300;

constexpr int kScreenWidth = 12000;
constexpr int kScreenHeight = 7300;

} // namespace

// Creates all the controls and is to run once, from the constructor. The two panels come last, so
// they are stacked above the grid and buttons they cover. The size is fixed because every position
// is a set number of twips.
void MitumoriList::build()
{
    buildPeriod();
    buildGrid();
    buildButtons();
    buildConditions();
    buildPrintChoice();
    setFixedSize(ui::twipsToPixelsX(kScreenWidth, this), ui::twipsToPixelsY(kScreenHeight, this));
}

void MitumoriList::buildPeriod()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("ImFrame3D3"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    m_ImFrame3D3 = frame;
    label(frame, QStringLiteral("lbl期間"), QStringLiteral("期間"), 90, 60, 600);
    m_txt開始 = new ui::DateField(frame);
    m_txt開始->setObjectName(QStringLiteral("txt開始"));
    m_Label15 = label(frame, QStringLiteral("Label15"), QStringLiteral("～"), 0, 60, 300);
    m_Label15->setAlignment(Qt::AlignCenter);
    m_txt終了 = new ui::DateField(frame);
    m_txt終了->setObjectName(QStringLiteral("txt終了"));
    // Places the fields for the narrow dates. The three buttons beside the frame are not made yet,
    // so this call skips them; FormInit calls again once they exist.
    layOutPeriod(false);

    // The left edge of 0 is provisional for all three: layOutPeriod moves them to the right of the
    // frame, whose width depends on the date style.
    auto *before = pushButton(this, QStringLiteral("cmdMonBef"), QStringLiteral("前月"), 0, 120, 700, 390);
    auto *next = pushButton(this, QStringLiteral("cmdMonNext"), QStringLiteral("次月"), 0, 120, 700, 390);
    auto *read = pushButton(this, QStringLiteral("cmd読込"), QStringLiteral("読込"), 0, 120, 900, 390);
    for (QPushButton *b : {before, next, read}) {
        // A click leaves the focus where it was, so that no field is left
        // (and filled) on the way to the read.
        b->setFocusPolicy(Qt::TabFocus);
        // Registered by name so that layOutPeriod can find them.
        m_buttons.insert(b->objectName(), b);
    }
    connect(before, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(read, &QPushButton::clicked, this, [this] { Read見積一覧(); });

    auto *hint = new QToolButton(this);
    hint->setObjectName(QStringLiteral("cmdHint"));
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // Asking for the hint never takes the focus from a field, so no field is left and filled by
    // it.
    hint->setFocusPolicy(Qt::NoFocus);
    place(hint, kScreenWidth - 570, 120, 450, 390);
    connect(hint, &QToolButton::clicked, this, &MitumoriList::cmdHint_Click);

    // Said only when the read stopped at the most rows the list holds.
    m_lbl上限 = label(this, QStringLiteral("lbl上限"),
                      QStringLiteral("該当する見積書が1000件を超えたため、先頭の1000件を表示しています。"), kLeft, 600,
                      kScreenWidth - 2 * kLeft);
    m_lbl上限->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_lbl上限->hide();
}

// Lays the row out from left to right, each place following from the one before. Without era dates
// a field is 1335 + 300 = 1635 wide, the tilde stands at 2400, the second field at 2745, the frame
// is 4470 wide and the buttons start at 4710. With era dates the fields are 2625 wide and the
// buttons start at 6690.
void MitumoriList::layOutPeriod(bool era)
{
    // The era dates need the wider fields.
    const int width = (era ? 2325 : 1335) + kDateButton;
    const int start = 720;
    const int tilde = start + width + 45;
    const int end = tilde + 345;
    place(m_txt開始, start, 45, width, 330);
    place(m_Label15, tilde, 45, 300, 330);
    place(m_txt終了, end, 45, width, 330);
    const int frameWidth = end + width + 90;
    place(m_ImFrame3D3, kLeft, 90, frameWidth, 450);
    int left = kLeft + frameWidth + 120;
    for (const char16_t *name : {u"cmdMonBef", u"cmdMonNext", u"cmd読込"}) {
        QPushButton *b = button(QString::fromUtf16(name));
        // On the first call, from buildPeriod, none of the buttons is there yet.
        if (!b)
            continue;
        // Just the left edge changes; the height on the screen stays as it was first placed. The
        // next position uses the button's real width, so a wider button pushes the following ones
        // along.
        b->move(ui::twipsToPixelsX(left, b), b->y());
        left += ui::pixelsToTwipsX(b->width(), b) + 90;
    }
}

void MitumoriList::buildGrid()
{
    m_Grid見積一覧 = new ui::Grid(this);
    m_Grid見積一覧->setObjectName(QStringLiteral("Grid見積一覧"));
    place(m_Grid見積一覧, kLeft, 900, kScreenWidth - 2 * kLeft, 5200);
    // The three signals carry the tick's rules: a value is checked before it is taken, written
    // after it has changed, and turned over by a double click elsewhere on the row.
    connect(m_Grid見積一覧, &ui::Grid::beforeColumnUpdate, this, &MitumoriList::Grid見積一覧_BeforeColUpdate);
    connect(m_Grid見積一覧, &ui::Grid::afterColumnUpdate, this, &MitumoriList::Grid見積一覧_AfterColUpdate);
    connect(m_Grid見積一覧, &ui::Grid::cellDoubleClicked, this, &MitumoriList::Grid見積一覧_DblClick);
    connect(m_Grid見積一覧, &ui::Grid::keyPress, this, [](ui::GridKey *k) {
        // Typed characters are no tick.
        if (!k->event->text().isEmpty() && k->event->text().at(0).isPrint())
            k->consumed = true;
    });
}

void MitumoriList::buildButtons()
{
    auto *legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("lblFunctionKeys"));
    place(legend, kLeft, 6220, kScreenWidth - 2 * kLeft, 270);
    // Each pass makes a legend label and the button under it. The label lies inside the legend
    // strip, which already starts at the left margin, so the margin is added for the button alone:
    // F6, at index 3, has its label at 3195 and its button at 3315.
    for (int i = 0; i < int(std::size(kKeyButtons)); ++i) {
        const KeyButton &k = kKeyButtons[i];
        auto *key = new QLabel(QString::fromUtf16(k.key), legend);
        key->setAlignment(Qt::AlignCenter);
        place(key, i * kButtonPitch, 0, kButtonWidth, 270);
        QPushButton *b = pushButton(this, QString::fromUtf16(k.name), QString::fromUtf16(k.caption),
                                    kLeft + i * kButtonPitch, 6500, kButtonWidth, 600);
        // A click does not take the focus, so the field being edited is not left by pressing one
        // of these.
        b->setFocusPolicy(Qt::TabFocus);
        m_buttons.insert(b->objectName(), b);
        bindCommandKey(legendKey(key->text()), b);
        markLegendLabel(key, b);
    }
    // These connections must follow the loop, since button() gives null for a name that has not
    // been registered.
    connect(button(QStringLiteral("cmd戻る")), &QPushButton::clicked, this, &MitumoriList::cmd戻る_Click);
    connect(button(QStringLiteral("cmdメニュー")), &QPushButton::clicked, this, &MitumoriList::cmdメニュー_Click);
    connect(button(QStringLiteral("cmd顧客参照")), &QPushButton::clicked, this, &MitumoriList::cmd顧客参照_Click);
    connect(button(QStringLiteral("cmd削除")), &QPushButton::clicked, this, &MitumoriList::Delete見積一覧);
    connect(button(QStringLiteral("cmd印刷")), &QPushButton::clicked, this, &MitumoriList::cmd印刷_Click);
    connect(button(QStringLiteral("cmd見積")), &QPushButton::clicked, this, &MitumoriList::cmd見積_Click);
    connect(button(QStringLiteral("cmdクリア")), &QPushButton::clicked, this, &MitumoriList::cmdクリア_Click);
    connect(button(QStringLiteral("cmd検索条件")), &QPushButton::clicked, this, &MitumoriList::cmd検索条件_Click);
    // Select all and clear all share one method and differ in the value they write to the ticks.
    connect(button(QStringLiteral("cmd全選択")), &QPushButton::clicked, this, [this] { OnOff見積一覧(true); });
    connect(button(QStringLiteral("cmd全解除")), &QPushButton::clicked, this, [this] { OnOff見積一覧(false); });
    connect(button(QStringLiteral("cmd閉じる")), &QPushButton::clicked, this, &MitumoriList::cmd閉じる_Click);
}

// The fields are children of the panel, so they are placed relative to it and appear and vanish
// with it. They keep their values while it is hidden, and a read takes its conditions from them
// either way.
void MitumoriList::buildConditions()
{
    m_Ct検索条件 = overlay(this, QStringLiteral("Ct検索条件"), 1500, 900, 7200, 2900);
    QWidget *p = m_Ct検索条件;
    label(p, QStringLiteral("lbl検索条件指定"), QStringLiteral("検索条件指定"), 120, 90, 2400);
    label(p, QStringLiteral("lbl顧客名"), QStringLiteral("顧客名"), 240, 540, 900);
    m_cmb顧客名 = new ui::ListField(p);
    m_cmb顧客名->setObjectName(QStringLiteral("cmb顧客名"));
    m_cmb顧客名->setMode(ui::ListField::Mode::NoTyping);
    place(m_cmb顧客名, 1200, 510, 4500, 330);
    label(p, QStringLiteral("lbl表示順"), QStringLiteral("表示順"), 240, 960, 900);
    m_cmb表示順 = new ui::ListField(p);
    m_cmb表示順->setObjectName(QStringLiteral("cmb表示順"));
    m_cmb表示順->setMode(ui::ListField::Mode::PickOnly);
    place(m_cmb表示順, 1200, 930, 1800, 330);
    label(p, QStringLiteral("lbl担当"), QStringLiteral("担当"), 240, 1380, 900);
    m_cmb担当 = new ui::ListField(p);
    m_cmb担当->setObjectName(QStringLiteral("cmb担当"));
    m_cmb担当->setMode(ui::ListField::Mode::Free);
    place(m_cmb担当, 1200, 1350, 2400, 330);
    label(p, QStringLiteral("lbl件名"), QStringLiteral("件名"), 240, 1800, 900);
    m_txt件名 = new ui::TextField(p);
    m_txt件名->setObjectName(QStringLiteral("txt件名"));
    place(m_txt件名, 1200, 1770, 5700, 330);

    auto *search = pushButton(p, QStringLiteral("cmd検索実行"), QStringLiteral("検索"), 1200, 2280, 1300, 450);
    auto *clear = pushButton(p, QStringLiteral("cmd条件クリア"), QStringLiteral("クリア"), 2650, 2280, 1300, 450);
    auto *close = pushButton(p, QStringLiteral("cmd条件閉じる"), QStringLiteral("閉じる"), 4100, 2280, 1300, 450);
    connect(search, &QPushButton::clicked, this, &MitumoriList::cmd検索実行_Click);
    connect(clear, &QPushButton::clicked, this, &MitumoriList::cmd条件クリア_Click);
    connect(close, &QPushButton::clicked, this, &MitumoriList::cmd条件閉じる_Click);
}

void MitumoriList::buildPrintChoice()
{
    m_SelEnt = overlay(this, QStringLiteral("SelEnt"), 3300, 2600, 5100, 1200);
    label(m_SelEnt, QStringLiteral("lbl印刷選択"), QStringLiteral("見積一覧の印刷"), 240, 90, 3000);
    // The order is tied to cmd印刷サブ_Click, which knows the buttons by index: 0 prints, 1 previews,
    // 2 cancels.
    const char16_t *captions[] = {u"印刷", u"ﾌﾟﾚﾋﾞｭｰ", u"ｷｬﾝｾﾙ"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = pushButton(m_SelEnt, QStringLiteral("cmd印刷サブ"), QString::fromUtf16(captions[i]),
                                    240 + i * 1600, 540, 1450, 480);
        // The shared object name does not tell the buttons apart, so cmd印刷_Click reads this
        // property to focus the first one.
        b->setProperty("index", i);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(b, &QPushButton::clicked, this, [this, i] { cmd印刷サブ_Click(i); });
    }
}

} // namespace estimates
