#pragma once

class QWidget;

namespace app {

// With RUMO_UNATTENDED=1 in the environment (test and benchmark runs on the
// offscreen platform, where nobody can answer a window), every modal window
// is written to standard error and answered as Esc would: いいえ or OK, the
// dialog cancelled.
void installUnattendedAnswers();

// Writes "painted" to standard output once the window has been painted and
// ends the program (closing the files): the start-up benchmark times process
// start to that line.
void exitAfterFirstPaint(QWidget *window);

} // namespace app
