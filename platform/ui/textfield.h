#pragma once

#include <QLineEdit>

namespace ui {

// A single-line text field with a maximum length counted in characters
// (UTF-16 units, as the program's strings count) or in CP932 bytes, and a
// digits-only mode (half-width 0–9). Input that would pass the limit is cut
// at it, whether typed, pasted or committed by the input method, and never
// inside a character. The control characters of such input are dropped
// (base::withoutControls), so the field stores what it shows.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    enum class LengthUnit { Characters, Cp932Bytes };

    explicit TextField(QWidget *parent = nullptr);

    // 0: no limit.
    void setMaxLength(int length, LengthUnit unit = LengthUnit::Characters);
    int maxLength() const { return m_max; }
    LengthUnit lengthUnit() const { return m_unit; }

    // Digits only; such a field takes no input-method text.
    void setDigitsOnly(bool on);
    bool isDigitsOnly() const { return m_digitsOnly; }

private:
    void enforceLimit();
    int lengthOf(QStringView t) const;
    bool fits(QStringView t) const;
    QString cut(QStringView t, int room) const;
    int m_max = 0;
    LengthUnit m_unit = LengthUnit::Characters;
    bool m_digitsOnly = false;
    bool m_enforcing = false;
    QString m_accepted; // the text as it last stood within the limit
};

// Puts the focus into a field that code has just filled, the cursor after
// its text and nothing selected, so that the next key adds to the text. It
// holds also when the window takes the focus back only later (a modal
// dialog closing).
void focusAtEnd(QLineEdit *field);

// Drops the control characters of what the user puts into an edit (typed,
// pasted, dropped, committed by the input method), keeping the cursor where
// it was in the rest; a text set by code stays as it is. For the edits that
// are not TextFields: list fields and grid cells.
void dropControlsOnEdit(QLineEdit *edit);
// The same step once: true when something was dropped.
bool dropControls(QLineEdit *edit);

} // namespace ui
