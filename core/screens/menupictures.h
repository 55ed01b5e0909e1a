#pragma once

#include <QImage>
#include <QSize>

namespace core {

// The main menu's five pictures (Image1–Image5: the top banner, a ledger, a
// slip, coins, the lower banner). The menu shows them from the PNG files in
// core/pictures, which `rumo_menupictures` draws with these functions and the
// application's look; drawing them at every start cost more processor time
// than the rest of the menu.
inline constexpr int kMenuPictureCount = 5;
QSize menuPictureSize(int index);
QImage drawMenuPicture(int index);

// The program's icon (the window's and the desktop menu's), in the menu's
// look: the ledger on the top banner's blue. Square, `size` pixels.
QImage drawProgramIcon(int size);

} // namespace core
