#pragma once

#include <QString>

class QApplication;

namespace ui {

// The program's one face and language for every window, whatever the
// machine's locale: the IPA P Gothic for every widget and dialog (Latin
// letters included), the Japanese locale, and Qt's own Japanese texts for its
// dialogs and standard buttons. The program and the widget tests both call it,
// so that tests measure texts with the fonts users see.
// Waits for beginFontConfiguration's thread, when one was begun.
void applyApplicationLook(QApplication &app);

// Reads the machine's font configuration (fontconfig's files and caches, most
// of the first font's cost) on a thread of its own, so that it overlaps the
// start-up checks and the registers. Called once the process knows it is the
// running copy; Qt's own first font use waits for it in applyApplicationLook.
void beginFontConfiguration();

// The family and point size of the application font.
QString applicationFontFamily();
double applicationFontPointSize();

// True once Qt's Japanese texts are loaded.
bool qtTranslationsLoaded();

} // namespace ui
