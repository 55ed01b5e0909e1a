#pragma once

// Pieces the screens and dialogs share: command buttons, the command bar
// with its key legend, pick lists and labelled field frames.

#include "platform/ui/commandbutton.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <utility>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {

class ListField;
class Panel;

// A command button with its name and caption; it never becomes the default
// button of a dialog, so Enter stays with the control that has the focus.
CommandButton *makeButton(const QString &name, const QString &caption, QWidget *parent);

// A command button of a screen's command bar: takes the focus by Tab only,
// of a fixed width.
CommandButton *makeCommandButton(QWidget *parent, const QString &name, const QString &caption, int widthTwips = 1000);

// The buttons in a row and, in the legend above them, the name of each
// button's key centred over it; both end in a stretch. On a Screen each key
// named is bound to its button.
struct CommandBar
{
    QWidget *legend;
    QHBoxLayout *buttons;
};
CommandBar makeCommandBar(QWidget *parent, const QString &legendName,
                          const QList<std::pair<QPushButton *, QString>> &keyedButtons);

// A screen's command button: the key named over it, its name, its caption.
struct KeyedCommand
{
    const char16_t *key, *name, *caption;
};
// The command bar of a screen whose Esc has no button of its own: the
// buttons (450 twips high) made on `parent`, each under its key, and "ESC"
// last in the legend; returned in a widget cnFunctionKeys on `parent`, the
// legend over the buttons, spaced alike so each key stands over its button.
// The keys are bound to their buttons on `screen`; `made` gets the buttons
// by name.
QWidget *makeEscCommandBar(QWidget *screen, QWidget *parent, std::span<const KeyedCommand> commands, int buttonWidthTwips,
                           QHash<QString, QPushButton *> &made);

// A list that takes only its own items (a stored value outside them is still
// shown and saved back as it is), eight characters wide at least.
ListField *makePickList(const QString &name, QWidget *parent);
// Replaces the list's items and shows the given text.
void fillList(ListField *list, const QStringList &items, const QString &shown);

// The print panel SelEnt of a list screen, 4100 by 900 twips at the place
// given and hidden: 印刷, ﾌﾟﾚﾋﾞｭｰ and ｷｬﾝｾﾙ (cmd印刷サブ_0 to _2, each with its
// "index"); a click hands chosen the button's index.
struct PrintPanel
{
    Panel *panel;
    QList<QPushButton *> buttons;
};
PrintPanel makePrintPanel(QWidget *parent, int leftTwips, int topTwips, const std::function<void(int)> &chosen);
// Shows the print panel above the rest, the focus on 印刷.
void openPrintPanel(Panel *panel, const QList<QPushButton *> &buttons);

// The arrow button that steps a list's period back or on; it takes no focus.
QToolButton *makeStepButton(QWidget *parent, const QString &name, bool forward);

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

} // namespace ui
