#pragma once

#include <QList>
#include <functional>

class QPushButton;
class QWidget;

namespace lookup {

// The 50 kana buttons cmd50(0) … cmd50(49) of the product and customer
// lookups, 435 × 435 twips each, placed in panel at topLeft(index) (twips).
QList<QPushButton *> makeKanaButtons(QWidget *panel, const std::function<std::pair<int, int>(int)> &topLeft);

// The notice "検索中です･･･" shown while a kana search runs: a hidden panel.
QWidget *makeSearchNotice(const QString &name, const QString &text, const QString &color, QWidget *parent);
// Shows or hides the notice and paints it at once.
void showNotice(QWidget *notice, bool on);

} // namespace lookup
