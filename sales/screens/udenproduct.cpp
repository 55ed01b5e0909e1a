// The product panel of the slip screen (Cn商品詳細): one product of
// 商品マスタ added, changed or deleted without leaving the slip, and written
// into the current line. The panel keeps its fields while the screen stays
// loaded; 閉じる only hides it.

#include "sales/screens/uden.h"

#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "sales/linemoney.h"
#include "sales/lineui/sliplines.h"
#include "sales/productpanel.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>

#include <limits>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

// Names and positions a widget in twips relative to its parent and returns the same pointer with
// its own type, so that creating, placing and storing a control fit in one expression. Ownership
// stays with the Qt parent given to the constructor.
template<class W> W *place(W *w, const QString &name, int left, int top, int width, int height = 330)
{
    w->setObjectName(name);
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
    return w;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    return place(new QLabel(text, parent), name, left, top, width);
}

} // namespace

// Builds the panel as a hidden child of the base panel, over the header. It connects to m_lines at
// the end, so the grid must exist first.
void Uden::buildProductPanel()
{
    m_商品詳細 = new ui::Panel(m_基礎);
    m_商品詳細->setObjectName(QStringLiteral("Cn商品詳細"));
    m_商品詳細->setFrameShape(QFrame::Panel);
    m_商品詳細->setFrameShadow(QFrame::Raised);
    m_商品詳細->setAutoFillBackground(true);
    m_商品詳細->setGeometryTwips(1380, 780, 9000, 3300);
    QWidget *p = m_商品詳細;

    QLabel *title = label(p, QStringLiteral("lbl商品詳細"), QStringLiteral("商品詳細"), 120, 90, 2000);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_numCode = place(new ui::NumberField(p), QStringLiteral("numCode"), 7500, 90, 1300);
    // Zero is a legal entry and differs from an empty field: Entry商品詳細() sets a code only when
    // intValue() holds one.
    m_numCode->setRange(0, std::numeric_limits<qint32>::max());
    m_numCode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_numCode->setToolTip(QStringLiteral("商品コード（空欄で新しい商品）"));

    label(p, QStringLiteral("lbl品名"), QStringLiteral("品名"), 120, 540, 1050);
    m_txt品名 = place(new ui::TextField(p), QStringLiteral("txt品名"), 1200, 540, 5200);
    // The limit counts CP932 bytes, not characters: 40 bytes hold 20 full-width characters or 40
    // half-width ones.
    m_txt品名->setMaxLength(40, ui::TextField::LengthUnit::Cp932Bytes);
    label(p, QStringLiteral("lbl商品ふりがな"), QStringLiteral("ふりがな"), 120, 990, 1050);
    m_txt商品ふりがな = place(new ui::TextField(p), QStringLiteral("txt商品ふりがな"), 1200, 990, 5200);
    m_txt商品ふりがな->setMaxLength(40, ui::TextField::LengthUnit::Cp932Bytes);

    label(p, QStringLiteral("lbl商品区分"), QStringLiteral("商品区分"), 120, 1440, 1050);
    m_商品区分List = place(new ui::ListField(p), QStringLiteral("cmb商品区分"), 1200, 1440, 2400);
    m_商品区分List->setMode(ui::ListField::Mode::Free);
    label(p, QStringLiteral("lbl単位"), QStringLiteral("単位"), 3800, 1440, 700);
    m_単位List = place(new ui::ListField(p), QStringLiteral("cmb単位"), 4500, 1440, 1900);
    m_単位List->setMode(ui::ListField::Mode::Free);

    label(p, QStringLiteral("lbl単価"), QStringLiteral("単価"), 120, 1890, 1050);
    m_単価 = place(new ui::NumberField(p), QStringLiteral("num単価"), 1200, 1890, 2400);
    // The range is symmetric, so negative prices can be entered as well.
    m_単価->setRange(-k単価Limit, k単価Limit);
    m_単価->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_chk非課税 = place(new QCheckBox(QStringLiteral("非課税"), p), QStringLiteral("chk非課税"), 3800, 1890, 1300);
    m_chkクイック = place(new QCheckBox(QStringLiteral("クイック"), p), QStringLiteral("chkクイック"), 5200, 1890, 1400);

    struct PanelButton
    {
        const char16_t *name;
        const char16_t *caption;
        void (Uden::*click)();
    };
    const PanelButton buttons[] = {
        {u"cmd詳細登録", u"登録", &Uden::Entry商品詳細},
        {u"cmd詳細クリア", u"クリア", &Uden::cmd詳細クリア_Click},
        {u"cmd商品詳細削除", u"削除", &Uden::Delete商品詳細},
        {u"cmd詳細閉じる", u"閉じる", &Uden::cmd詳細閉じる_Click},
    };
    // Each button is 1200 wide and the step is 1350, which leaves gaps of 150: the four stand at
    // 1200, 2550, 3900 and 5250.
    int left = 1200;
    for (const PanelButton &b : buttons) {
        QPushButton *w = ui::makeCommandButton(p, QString::fromUtf16(b.name), QString::fromUtf16(b.caption), 1200);
        place(w, w->objectName(), left, 2550, 1200, 450);
        addButton(w);
        // The member pointer is copied into the lambda because b refers into a local array that is
        // gone when the button is clicked.
        connect(w, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
        left += 1350;
    }
    // A code kept from a 登録 follows the name typed over it and the line.
    connect(m_txt品名, &QLineEdit::textChanged, this, [this] { followPanelCode(); });
    // Moving to another line can change which code the panel should carry, so the check runs here
    // as it does on each edit of the name.
    connect(m_lines, &SlipLines::currentCellChanged, this, [this] { followPanelCode(); });
    m_商品詳細->hide();
}

// --- Open, clear, close ----------------------------------------------------------------

void Uden::cmd商品詳細_Click()
{
    m_商品詳細->show();
    m_商品詳細->raise();
    // On a line without a product this step is skipped and the panel opens with whatever it held
    // before.
    if (const std::optional<商品詳細> line = m_lines->currentProduct()) {
        // The line as the grid shows it, its indentation included; the
        // reading stays what the panel held.
        m_panelCode.clear();
        m_numCode->setIntValue(line->code.toLongLong());
        // setText() emits textChanged when the name differs, so followPanelCode() can run in the
        // middle of this filling. That is why m_panelCode was cleared first and learns the new
        // code and name only after the last field is set.
        m_txt品名->setText(line->名称);
        m_商品区分List->setText(line->商品区分);
        m_単位List->setText(line->単位);
        // A line without a price leaves the field empty instead of showing 0.
        m_単価->setValue(line->単価.isNull() ? std::nullopt : std::optional(line->単価.toCurrency()));
        m_chk非課税->setChecked(line->非課税);
        m_chkクイック->setChecked(line->クイック);
        // The name is taken back from the field, not from the line, so that later comparisons are
        // made with the text the field really holds.
        m_panelCode.read(line->code.toLongLong(), m_txt品名->text());
    }
    m_txt品名->setFocus();
}

// Lets m_panelCode decide, from the code shown, the name typed and the current line's code, which
// code the panel should carry. It runs on name edits, on cell changes and once more right before a
// registration.
void Uden::followPanelCode()
{
    const std::optional<qint64> lineCode = m_lines->currentCode();
    const std::optional<qint64> shown = m_numCode->intValue();
    const std::optional<qint64> code = m_panelCode.follow(shown, m_txt品名->text(), lineCode);
    // The field is written only on a real change, so ordinary typing in the name does not touch
    // it.
    if (code != shown)
        m_numCode->setIntValue(code);
}

void Uden::clear商品詳細()
{
    // Comes before the fields because clearing the name emits textChanged and runs
    // followPanelCode(), which must no longer find the old product here.
    m_panelCode.clear();
    m_numCode->clear();
    m_txt品名->clear();
    m_商品区分List->setText(QString());
    m_単位List->setText(QString());
    m_単価->clear();
    m_txt商品ふりがな->clear();
    m_chk非課税->setChecked(false);
    m_chkクイック->setChecked(false);
}

void Uden::cmd詳細クリア_Click()
{
    clear商品詳細();
    m_txt品名->setFocus();
}

void Uden::cmd詳細閉じる_Click()
{
    m_商品詳細->hide();
    m_lines->setFocus();
}

// --- Register and delete ------------------------------------------------------------------

void Uden::Entry商品詳細()
{
    // Settles the code before it is read, since it decides which product the entry is stored
    // under.
    followPanelCode();
    商品詳細 d;
    if (const std::optional<qint64> code = m_numCode->intValue())
        d.code = *code;
    d.名称 = m_txt品名->text();
    d.商品区分 = m_商品区分List->text();
    d.単位 = m_単位List->text();
    d.単価 = db::Value::from(m_単価->value());
    d.非課税 = m_chk非課税->isChecked();
    d.クイック = m_chkクイック->isChecked();
    d.ふりがな = m_txt商品ふりがな->text();

    // The sales:: is required: inside this class the bare name would find the member function
    // itself.
    const 商品詳細登録結果 r = sales::Entry商品詳細(S().gDataDB, d);
    if (r.status == 商品詳細登録結果::Status::EmptyName) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), QStringLiteral("品名が"));
        m_txt品名->setFocus();
        return;
    }
    if (r.status != 商品詳細登録結果::Status::Saved) {
        // The panel keeps every entry, so the clerk can try again.
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), d.名称);
        return;
    }
    // The panel names the stored product from now on: a second 登録 changes
    // it instead of adding it once more, while its name stays.
    m_numCode->setIntValue(r.code);
    // Code and name are remembered together. If the store returns 57 for a new product, the field
    // now shows 57 and the next registration under that name sends d.code = 57.
    m_panelCode.registered(r.code, d.名称);
    core::ShowMsg(QStringLiteral("登録"), QStringLiteral("完了2"), d.名称);
    // The slip's line is changed last and only after a successful save; both failure paths above
    // return with the line untouched.
    m_lines->Take商品詳細(r.code, d);
}

void Uden::Delete商品詳細()
{
    const std::optional<qint64> code = m_numCode->intValue();
    // Fetched before the deletion because clear商品詳細() empties the field and the closing message
    // still needs the name.
    const QString name = m_txt品名->text();
    const 商品詳細削除結果 r = sales::Delete商品詳細(S().gDataDB, code ? db::Value(*code) : db::Value());
    // On an error the panel keeps its entries; otherwise it is cleared, even when no product was
    // deleted.
    if (r.error) {
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), name);
        return;
    }
    clear商品詳細();
    // Told only when a product went: an empty code deletes nothing.
    if (r.deleted)
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), name + QStringLiteral(" を削除しました"));
    m_txt品名->setFocus();
}

} // namespace sales
