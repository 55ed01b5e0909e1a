#pragma once

// The command buttons of the code-list and product screens and the bar they
// stand in.

#include <QList>
#include <QString>
#include <utility>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace masters {

// A command button that takes the focus by Tab only, of a fixed width.
QPushButton *makeCommandButton(QWidget *parent, const char *name, const QString &caption, int widthTwips = 1000);

// The buttons in a row and, in the legend above them, the name of each
// button's key centred over it; both end in a stretch. On a ui::Screen each
// key named is bound to its button.
struct CommandBar
{
    QWidget *legend;
    QHBoxLayout *buttons;
};
CommandBar makeCommandBar(QWidget *parent, const QString &legendName,
                          const QList<std::pair<QPushButton *, QString>> &keyedButtons);

} // namespace masters
