#pragma once

#include "platform/report/control.h"

#include <QFont>
#include <QString>

namespace report {

// The faces the layouts are designed in print in the IPA faces of the same
// widths: "ＭＳ 明朝" → IPAMincho, "ＭＳ Ｐ明朝" → IPAPMincho, "ＭＳ ゴシック" →
// IPAGothic, "ＭＳ Ｐゴシック" → IPAPGothic. Any other name stays as it is.
QString substituteFontFamily(const QString &name);

// Whether the face a name stands for (after the substitution) is installed.
// Needs a QGuiApplication.
bool isFontInstalled(const QString &name);

// The font in which the engine measures and paints a face: sized in twips
// (a pixel size of 20 per point) and unhinted, so that layout and output
// agree at any resolution.
QFont twipsFont(const QString &family, double pointSize, bool bold, bool italic);

// Qt::AlignmentFlag and Qt::TextFlag bits for a text box: top aligned, the
// alignment across, wrapped when asked.
int textFlags(Alignment alignment, bool wordWrap);

// While it lives on a thread other than the application's, the runs of that
// thread keep their faces and widths as runs on the application's thread do
// (without it they measure every text afresh); they go with it, before the
// thread ends. For a thread that lays out one run after another.
class ThreadFonts
{
public:
    ThreadFonts();
    ~ThreadFonts();
    ThreadFonts(const ThreadFonts &) = delete;
    ThreadFonts &operator=(const ThreadFonts &) = delete;

private:
    bool m_owns = false;
};

} // namespace report
