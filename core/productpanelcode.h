#pragma once

#include <QString>
#include <optional>

namespace core {

// What the code box of a product panel (the slip's and the product screen's)
// names, so that a code left in the box by an earlier 登録 never renames
// another product typed over the panel.
//
// - A product read into the panel from a line (a row of the list) may be
//   changed there, its name included: while the current line carries its
//   code, the box keeps it whatever the name.
// - Any other code the panel itself put there (kept after a 登録, or read
//   from a line the clerk has since left) goes with its name: another name
//   empties the box, so 登録 adds a new product; the name typed back brings
//   the code back. The same entries registered again change nothing.
// - A code the clerk types into the box stands as typed.
class ProductPanelCode
{
public:
    // The panel emptied or filled by hand: nothing is bound.
    void clear();
    // The panel was loaded from the current line, which carries `code`.
    void read(qint64 code, const QString &name);
    // 登録 stored the panel under `code`; the box shows it.
    void registered(qint64 code, const QString &name);

    // The code the box is to show, from what it shows now, the name field's
    // text and the code of the current line (none when it has none).
    std::optional<qint64> follow(std::optional<qint64> shown, const QString &name,
                                 std::optional<qint64> lineCode);

private:
    std::optional<qint64> m_code;   // the product bound; none: the box is the clerk's
    QString m_name;                 // its name, without the blanks around it
    bool m_read = false;            // read from a line, so it may be renamed there
    std::optional<qint64> m_shown;  // what the box showed when last followed
};

} // namespace core
