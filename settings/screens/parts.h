#pragma once

#include "platform/db/error.h"

#include <QFrame>
#include <QString>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace ui {
class CommandButton;
class ListField;
}

namespace settings {

// Pieces the settings screens share.

// A command button with its name and caption.
ui::CommandButton *makeButton(const QString &name, const QString &caption, QWidget *parent);

// A list that takes only its own items (a stored value outside them is still
// shown and saved back as it is), eight characters wide at least.
ui::ListField *makePickList(const QString &name, QWidget *parent);
// Replaces the list's items and shows the given text.
void fillList(ui::ListField *list, const QStringList &items, const QString &shown);

// A 3D frame holding a label and its fields in one row; the frame is given
// its own name. Returns the frame; its row layout takes the fields.
class FieldFrame : public QFrame
{
    Q_OBJECT
public:
    FieldFrame(const QString &name, const QString &caption, QWidget *parent);
    QHBoxLayout *row() const { return m_row; }
    QLabel *label() const { return m_label; }
    // Adds a field (or another label) to the row.
    void add(QWidget *w, int stretch = 0);

signals:
    // A click on the frame's own surface, outside its children.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QHBoxLayout *m_row;
    QLabel *m_label;
};

// 閉じる of a screen that leaves the hint screen and the history alone: the
// menu first when the screen would be the only one left, then the unload.
void closeKeepingHint(QWidget *screen);

// 登録 of a screen that saves one thing: asks first, then saves and says
// whether the save worked. False when the answer was no.
bool confirmedEntry(const QString &caption, const std::function<db::Error()> &save);

// Sets the hint keys and shows the hint screen.
void showHint(const QString &formName, const QString &ctlName, const QString &formTitle);

} // namespace settings
