#pragma once

// Pieces the payment slip and the payment list build their screens from.

#include <QString>
#include <Qt>

class QFrame;
class QLabel;
class QWidget;

namespace payments {

// A caption in one 330-twip row at the given place in its parent.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
              Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);

// A raised 3D frame; its place follows the date style, so it is set later.
QFrame *frame(QWidget *parent, const QString &name);

} // namespace payments
