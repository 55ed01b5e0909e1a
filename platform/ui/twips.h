#pragma once

class QWidget;

namespace ui {

// Geometry given in twips (1440 to the inch) becomes pixels at the logical
// DPI of the widget's screen (96 DPI: 15 twips a pixel), so layouts scale
// with the desktop's font scaling.
int twipsToPixelsX(int twips, const QWidget *w = nullptr);
int twipsToPixelsY(int twips, const QWidget *w = nullptr);
int pixelsToTwipsX(int pixels, const QWidget *w = nullptr);
int pixelsToTwipsY(int pixels, const QWidget *w = nullptr);

// Places the widget in its parent by a rectangle given in twips.
void placeTwips(QWidget *w, int left, int top, int width, int height);

} // namespace ui
