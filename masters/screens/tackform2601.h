#pragma once

#include "platform/ui/screen.h"

#include <QList>

namespace ui {
class Panel;
}

namespace masters {

// The choice of the first label position of the address labels: twelve
// frames placed like the labels of the sheet; a click paints its frame green
// and stores its index (position − 1) in gTack開始位置, which every later
// label print of the run uses. Modeless, opened from the customer screen's
// print panel.
class TackForm2601 : public ui::Screen
{
    Q_OBJECT
public:
    explicit TackForm2601(QWidget *parent = nullptr);

    // The frame of position index + 1; the frames are named "tacks" with
    // their index in the property "index".
    ui::Panel *tack(int index) const { return m_tacks.value(index); }
    // Paints the frame of index green and stores the index.
    void chooseTack(int index);

private:
    void paintTacks(int chosen);
    QList<ui::Panel *> m_tacks;
};

} // namespace masters
