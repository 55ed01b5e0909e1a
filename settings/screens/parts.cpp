/*
 * Supplies the small building blocks and dialog steps shared by settings screens: named buttons
 * and pick lists, a captioned frame that reports clicks on its own surface, and helpers for
 * closing, saving and hints. The widget makers give each widget an object name, by which a screen
 * can find it again with findChild.
 */
#include "settings/screens/parts.h"

#include "core/screens/navigation.h"
#include "core/screens/showmsg.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/listfield.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace settings {

ui::CommandButton *makeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new ui::CommandButton(caption, parent);
    b->setObjectName(name);
    // Keeps Return from pressing the button when it stands in a dialog.
    b->setAutoDefault(false);
    return b;
}

ui::ListField *makePickList(const QString &name, QWidget *parent)
{
    auto *l = new ui::ListField(parent);
    l->setObjectName(name);
    l->setMode(ui::ListField::Mode::PickOnly);
    l->setMinimumContentsLength(8);
    return l;
}

void fillList(ui::ListField *list, const QStringList &items, const QString &shown)
{
    list->clearAll();
    list->addItems(items);
    // Comes last, so the shown text does not depend on what clearing or adding items leaves
    // behind.
    list->setText(shown);
}

FieldFrame::FieldFrame(const QString &name, const QString &caption, QWidget *parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(6, 3, 6, 3);
    m_row->setSpacing(6);
    m_label = new QLabel(caption, this);
    m_row->addWidget(m_label);
    // A hidden label takes no room in the layout, so the fields start at the left margin.
    if (caption.isEmpty())
        m_label->hide();
}

void FieldFrame::add(QWidget *w, int stretch)
{
    // The frame becomes the owner and deletes the field along with itself.
    w->setParent(this);
    m_row->addWidget(w, stretch);
}

void FieldFrame::mouseReleaseEvent(QMouseEvent *event)
{
    // Children (the label included) take their own clicks; only the frame's
    // own surface reaches here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !childAt(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void closeKeepingHint(QWidget *screen)
{
    // Asked while the screen is still open, so the menu is up before the unload.
    if (core::wouldLeaveNoScreenShown(screen))
        core::showMainMenu();
    core::unloadScreen(screen);
}

bool confirmedEntry(const QString &caption, const std::function<db::Error()> &save)
{
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), caption))
        return false;
    const db::Error e = save();
    core::ShowMsg(QStringLiteral("登録"), e ? QStringLiteral("失敗") : QStringLiteral("完了"), caption);
    // True means only that the answer was yes; a failed save is reported to the user and returns
    // true as well.
    return true;
}

void showHint(const QString &formName, const QString &ctlName, const QString &formTitle)
{
    // The keys are in place before the hint screen comes up.
    core::setHintKeys(formName, ctlName, formTitle);
    core::showScreen(QStringLiteral("Hint"));
}

} // namespace settings
