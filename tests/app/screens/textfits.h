#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace screentest {

// Every text a window shows at rest, checked against the room its control
// gives it with the font it is drawn in: labels, buttons, check boxes, group
// titles, tab captions, grid column headers and the cells a grid shows, on
// every page of a tab control. A
// text also keeps clear of the window's edges and stays out from under the
// other widgets of its window, and the window's caption fits its title
// bar. Answers one line per text that does not fit,
// naming the control, the text and the room.
QStringList textsThatDoNotFit(QWidget *window);

} // namespace screentest
