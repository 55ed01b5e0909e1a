/*
 * Shows one stored hint and lets a clerk change it. The constructor copies the keys from the
 * session's hand-over into three labels, and from then on the labels are where reading, saving and
 * deleting take the keys from, so a later change of the hand-over does not reach an open window.
 * Saving and deleting ask first, act on the work database and then report the outcome.
 */
#include "core/screens/hint.h"

#include "core/hints.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "platform/ui/commandbutton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace core {

namespace {

// These two colours are also state: the edit button's back colour is the one record of whether
// editing is on, so they must differ.
const QColor kNormal(209, 209, 205);
const QColor kEditing(255, 128, 128);
const QString kSubject = QStringLiteral("ヒント");

// A null name leaves the label without an object name, as the plain captions need no finding.
QLabel *label(QWidget *parent, const char *name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromUtf8(name));
    return l;
}

} // namespace

Hint::Hint(Session &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("Hint"));
    setWindowTitle(QStringLiteral("ヒント        "));

    const HandOver &h = m_session.handover;
    m_lblFormName = label(this, "lblFormName", h.gHintFormName);
    m_lblFormTitle = label(this, "lblFormTitle", h.gHintFormTitle);
    m_lblCtlName = label(this, "lblCtlName", h.gHintCtlName);
    m_txtContents = new QPlainTextEdit(this);
    m_txtContents->setObjectName(QStringLiteral("txtContents"));
    m_txtContents->setReadOnly(true);

    // A null slot marks the closing button, which is connected to QWidget::close instead; that
    // function returns bool and does not fit the slot type.
    struct Spec { const char *name; const char *caption; void (Hint::*slot)(); };
    const Spec specs[] = {
        {"cmd登録", "登録", &Hint::on登録}, {"cmd削除", "削除", &Hint::on削除},
        {"cmdクリア", "クリア", &Hint::onクリア}, {"cmd編集", "編集", &Hint::on編集},
        {"cmd閉じる", "閉じる", nullptr},
    };
    auto *buttons = new QHBoxLayout;
    for (const Spec &s : specs) {
        auto *b = new ui::CommandButton(QString::fromUtf8(s.caption), this);
        b->setObjectName(QString::fromUtf8(s.name));
        b->setBackColor(kNormal);
        if (s.slot)
            connect(b, &QPushButton::clicked, this, s.slot);
        else
            connect(b, &QPushButton::clicked, this, &QWidget::close);
        // on編集 reads this pointer, so the table has to keep an entry of exactly this name.
        if (QByteArray(s.name) == "cmd編集")
            m_cmd編集 = b;
        buttons->addWidget(b);
    }

    auto *keys = new QGridLayout;
    keys->addWidget(label(this, nullptr, QStringLiteral("画面")), 0, 0);
    keys->addWidget(m_lblFormTitle, 0, 1);
    keys->addWidget(m_lblFormName, 0, 2);
    keys->addWidget(label(this, nullptr, QStringLiteral("ボタン")), 1, 0);
    keys->addWidget(m_lblCtlName, 1, 1, 1, 2);
    keys->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(m_txtContents, 1);
    layout->addLayout(buttons);
    resize(480, 360);

    // Comes last because it needs the key labels and the text box.
    ReadHint();
}

// When no hint is found the box keeps its present text, which is empty on loading.
void Hint::ReadHint()
{
    if (const std::optional<QString> text =
            core::ReadHint(m_session.gWorkDB, m_lblFormName->text(), m_lblCtlName->text()))
        m_txtContents->setPlainText(*text);
}

// The core function answers true for a failure, so its result is turned round here; Deleteヒント does
// the same with its early return.
bool Hint::EntryHint()
{
    return !core::EntryHint(m_session.gWorkDB, m_lblFormName->text(), m_lblCtlName->text(), m_lblFormTitle->text(),
                            m_txtContents->toPlainText());
}

bool Hint::Deleteヒント()
{
    if (core::Deleteヒント(m_session.gWorkDB, m_lblFormName->text(), m_lblCtlName->text()))
        return false;
    // With either key empty the text stays in the box, though the result is still true.
    if (!m_lblFormName->text().isEmpty() && !m_lblCtlName->text().isEmpty())
        m_txtContents->clear();
    return true;
}

void Hint::on登録()
{
    if (!ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), kSubject))
        return;
    if (EntryHint())
        ShowMsg(QStringLiteral("登録"), QStringLiteral("完了"), kSubject);
    else
        ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), kSubject);
}

void Hint::on削除()
{
    if (!ShowMsg(QStringLiteral("削除"), QStringLiteral("確認"), kSubject))
        return;
    if (Deleteヒント())
        ShowMsg(QStringLiteral("削除"), QStringLiteral("完了"), kSubject);
    else
        ShowMsg(QStringLiteral("削除"), QStringLiteral("失敗"), kSubject);
}

// Empties the box alone, in read-only mode too; the stored hint is not touched until 登録 or 削除.
void Hint::onクリア()
{
    m_txtContents->clear();
}

// Switches between reading and editing. Leaving the editing mode does not save: the changed text
// stays in the box, and 登録 works in both modes.
void Hint::on編集()
{
    if (m_cmd編集->backColor() == kNormal) {
        m_txtContents->setReadOnly(false);
        m_cmd編集->setBackColor(kEditing);
    } else {
        m_txtContents->setReadOnly(true);
        m_cmd編集->setBackColor(kNormal);
    }
    m_txtContents->setFocus(Qt::OtherFocusReason);
}

QWidget *createHint()
{
    return new Hint(session());
}

} // namespace core
