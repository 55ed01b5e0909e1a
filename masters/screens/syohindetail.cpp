// The product screen's detail panel Cn商品詳細: one product entered, saved
// or deleted field by field.
#include "masters/screens/syohin.h"
#include "masters/screens/syohin_p.h"

#include "core/screens/showmsg.h"
#include "masters/syohindetail.h"
#include "platform/ui/grid.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/screenparts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <limits>

namespace masters {

using ui::makeCommandButton;

using namespace syohin_detail;

// Leaves the panel hidden until cmd詳細_Click shows it. m_Grid商品マスタ must already exist, since its
// rowColumnChanged signal is connected here. The fields have the panel as parent, so Qt deletes
// them with it.
void syohin::buildDetailPanel()
{
    m_Cn商品詳細 = new ui::Panel(this);
    m_Cn商品詳細->setObjectName(QStringLiteral("Cn商品詳細"));
    m_Cn商品詳細->setFrameShape(QFrame::Box);
    m_Cn商品詳細->setAutoFillBackground(true);
    m_Cn商品詳細->setGeometryTwips(3000, 1500, 6600, 4300);

    m_numCode = new ui::NumberField(m_Cn商品詳細);
    m_numCode->setObjectName(QStringLiteral("numCode"));
    m_numCode->setRange(0, std::numeric_limits<qint32>::max());
    m_txt品名 = new ui::TextField(m_Cn商品詳細);
    m_txt品名->setObjectName(QStringLiteral("txt品名"));
    m_txt品名->setMaxLength(40);
    m_txtふりがな = new ui::TextField(m_Cn商品詳細);
    m_txtふりがな->setObjectName(QStringLiteral("txtふりがな"));
    m_txtふりがな->setMaxLength(40);
    m_cmb商品区分 = new ui::ListField(m_Cn商品詳細);
    m_cmb商品区分->setObjectName(QStringLiteral("cmb商品区分"));
    m_cmb単位 = new ui::ListField(m_Cn商品詳細);
    m_cmb単位->setObjectName(QStringLiteral("cmb単位"));
    m_num単価 = new ui::NumberField(m_Cn商品詳細);
    m_num単価->setObjectName(QStringLiteral("num単価"));
    m_num単価->setRange(-*base::Currency::fromString(u"999999999.99"), *base::Currency::fromString(u"999999999.99"));
    m_chk非課税 = new QCheckBox(QStringLiteral("非課税"), m_Cn商品詳細);
    m_chk非課税->setObjectName(QStringLiteral("chk非課税"));
    m_chkクイック = new QCheckBox(QStringLiteral("クイック"), m_Cn商品詳細);
    m_chkクイック->setObjectName(QStringLiteral("chkクイック"));

    auto *title = new QLabel(QStringLiteral("商品詳細"), m_Cn商品詳細);
    auto *grid = new QGridLayout(m_Cn商品詳細);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(m_numCode, 0, 2);
    // List order is screen order: the title and code sit in grid row 0, these five fields take
    // rows 1 to 5, and r then leads to the check boxes in row 6 and the buttons in row 7.
    const QList<std::pair<QString, QWidget *>> rows{
        {QStringLiteral("品   　名"), m_txt品名},     {QStringLiteral("ふりがな"), m_txtふりがな},
        {QStringLiteral("商品区分"), m_cmb商品区分}, {QStringLiteral("単位"), m_cmb単位},
        {QStringLiteral("単　　 価"), m_num単価}};
    int r = 1;
    for (const auto &[label, field] : rows) {
        grid->addWidget(new QLabel(label, m_Cn商品詳細), r, 0);
        grid->addWidget(field, r, 1, 1, 2);
        ++r;
    }
    grid->addWidget(m_chk非課税, r, 1);
    grid->addWidget(m_chkクイック, r, 2);
    ++r;
    auto *cmd詳細登録 = makeCommandButton(m_Cn商品詳細, "cmd詳細登録", QStringLiteral("登録"));
    auto *cmd商品詳細削除 = makeCommandButton(m_Cn商品詳細, "cmd商品詳細削除", QStringLiteral("削除"));
    auto *cmd詳細クリア = makeCommandButton(m_Cn商品詳細, "cmd詳細クリア", QStringLiteral("クリア"));
    auto *cmd詳細閉じる = makeCommandButton(m_Cn商品詳細, "cmd詳細閉じる", QStringLiteral("閉じる"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmd詳細登録, cmd商品詳細削除, cmd詳細クリア, cmd詳細閉じる})
        buttons->addWidget(b);
    grid->addLayout(buttons, r, 0, 1, 3);
    connect(cmd詳細登録, &QPushButton::clicked, this, &syohin::Entry商品詳細);
    connect(cmd商品詳細削除, &QPushButton::clicked, this, &syohin::Delete商品詳細);
    connect(cmd詳細クリア, &QPushButton::clicked, this, &syohin::Clear商品詳細);
    connect(cmd詳細閉じる, &QPushButton::clicked, this, &syohin::cmd詳細閉じる_Click);

    // Enter and the arrows move between the fields in the panel's order.
    FocusChain chain;
    chain.fields = {m_numCode, m_txt品名, m_txtふりがな, m_cmb商品区分, m_cmb単位, m_num単価, m_chk非課税, m_chkクイック};
    chain.nextKeys = {};
    addFocusChain(chain);
    // A code kept from a 登録 follows the name typed over it and the row.
    connect(m_txt品名, &QLineEdit::textChanged, this, [this] { followPanelCode(); });
    connect(m_Grid商品マスタ, &ui::Grid::rowColumnChanged, this, [this] { followPanelCode(); });
    m_Cn商品詳細->hide();
}

// Returning true consumes the key, so the field itself doesn't act on it. Up moves backwards,
// Enter and Down forwards; keys on the other fields go to the base class.
bool syohin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_txt品名 || watched == m_txtふりがな || watched == m_num単価)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up) {
            focusNextInChain(static_cast<QWidget *>(watched), key != Qt::Key_Up);
            return true;
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

// The order matters: emptying m_txt品名 emits textChanged, which runs followPanelCode at once.
// m_panelCode and m_numCode are emptied first so that this call doesn't work from the previous
// product.
void syohin::Clear商品詳細()
{
    m_panelCode.clear();
    m_numCode->clear();
    m_txt品名->clear();
    m_cmb商品区分->setText(QString());
    m_cmb単位->setText(QString());
    m_num単価->clear();
    m_txtふりがな->clear();
    m_chkクイック->setChecked(false);
    m_chk非課税->setChecked(false);
}

// Copies the current grid row into an emptied panel. With no current row, the position past the
// last row, or a row whose name is null, the panel stays empty, ready for a new product.
void syohin::cmd詳細_Click()
{
    Clear商品詳細();
    m_Cn商品詳細->show();
    m_Cn商品詳細->raise();
    const int row = m_Grid商品マスタ->currentRow();
    if (row >= 0 && !m_Grid商品マスタ->isPastLastRow() && !m_Grid商品マスタ->value(row, C名称).isNull()) {
        // The row as listed, unsaved edits included.
        const QVariant code = m_Grid商品マスタ->value(row, Ccode);
        m_numCode->setIntValue(code.isNull() ? std::nullopt : std::optional<qint64>(code.toLongLong()));
        m_txt品名->setText(m_Grid商品マスタ->value(row, C名称).toString());
        m_cmb商品区分->setText(m_Grid商品マスタ->value(row, C商品区分).toString());
        m_cmb単位->setText(m_Grid商品マスタ->value(row, C単位).toString());
        const QVariant price = m_Grid商品マスタ->value(row, C単価);
        m_num単価->setValue(price.isNull() ? std::nullopt : std::optional(price.value<base::Currency>()));
        m_chk非課税->setChecked(ui::gridTruth(m_Grid商品マスタ->value(row, C非課税)));
        m_chkクイック->setChecked(ui::gridTruth(m_Grid商品マスタ->value(row, Cクイック)));
        m_txtふりがな->setText(m_Grid商品マスタ->value(row, Cふりがな).toString());
        // Comes after the name is set, because that setText can run followPanelCode while
        // m_panelCode is still empty. The name is taken from the field, which holds at most 40
        // characters, and not from the cell.
        if (!code.isNull())
            m_panelCode.read(code.toLongLong(), m_txt品名->text());
    }
    m_txt品名->setFocus();
}

void syohin::followPanelCode()
{
    const int row = m_Grid商品マスタ->currentRow();
    std::optional<qint64> rowCode;
    if (row >= 0 && !m_Grid商品マスタ->isPastLastRow()) {
        // When the cell doesn't convert to a number, ok is false and rowCode stays empty instead
        // of becoming 0.
        bool ok = false;
        const qint64 c = m_Grid商品マスタ->value(row, Ccode).toLongLong(&ok);
        if (ok)
            rowCode = c;
    }
    const std::optional<qint64> shown = m_numCode->intValue();
    const std::optional<qint64> code = m_panelCode.follow(shown, m_txt品名->text(), rowCode);
    // Compares optionals, so an empty field and code 0 count as different.
    if (code != shown)
        m_numCode->setIntValue(code);
}

void syohin::cmd詳細閉じる_Click()
{
    m_Cn商品詳細->hide();
    m_Grid商品マスタ->setFocus();
}

// Saves the panel straight to the data database, not by way of the grid's rows. An empty name or a
// failed save returns early, with the entered values still in the panel and the list not reread.
void syohin::Entry商品詳細()
{
    // Settles the code against the name and row as they stand now, before it is read into d.
    followPanelCode();
    商品詳細 d;
    if (const auto code = m_numCode->intValue())
        d.code = *code;
    d.名称 = m_txt品名->text();
    d.ふりがな = m_txtふりがな->text();
    d.商品区分 = m_cmb商品区分->text();
    d.単位 = m_cmb単位->text();
    d.単価 = db::Value::from(m_num単価->value());
    d.非課税 = m_chk非課税->isChecked();
    d.クイック = m_chkクイック->isChecked();

    const 商品詳細登録結果 r = masters::Entry商品詳細(dataDb(), core::session().settings, d);
    switch (r.status) {
    case 商品詳細登録結果::Status::EmptyName:
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), QStringLiteral("品名が"));
        m_txt品名->setFocus();
        return;
    case 商品詳細登録結果::Status::Failed:
        core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), d.名称);
        return;
    case 商品詳細登録結果::Status::Saved:
        break;
    }
    // The panel now names the stored product, so a second 登録 edits it
    // while its name stays.
    m_numCode->setIntValue(r.code);
    // Must precede Read商品マスタ and moveToCode: both can change the grid's current row, which runs
    // followPanelCode against what m_panelCode holds at that moment.
    m_panelCode.registered(r.code, d.名称);
    core::ShowMsg(QStringLiteral("登録"), QStringLiteral("完了2"), d.名称);
    Read商品マスタ();
    // Looked up by code after the reread, since the list is refilled in name order and a changed
    // name can shift the row.
    moveToCode(r.code);
}

// Deletes by the code in m_numCode; an empty field is passed on as a default db::Value. An error
// keeps the panel and list as they are; otherwise both are refreshed, even when nothing was
// deleted.
void syohin::Delete商品詳細()
{
    const std::optional<qint64> code = m_numCode->intValue();
    const 商品詳細削除結果 r = masters::Delete商品詳細(dataDb(), code ? db::Value(*code) : db::Value());
    if (r.error) {
        core::ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), m_txt品名->text());
        return;
    }
    // Taken before Clear商品詳細 empties the field, because the message below needs it.
    const QString name = m_txt品名->text();
    Clear商品詳細();
    Read商品マスタ();
    if (r.deleted)
        core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), name + QStringLiteral(" を削除しました"));
    m_txt品名->setFocus();
}

} // namespace masters
