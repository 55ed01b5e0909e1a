#pragma once

#include <QList>
#include <QStringList>
#include <QRect>
#include <QString>

#include <optional>

namespace printsettings {

// The text blocks whose face, size and boldness a layout sets.
enum class Block { 顧客名, 自社名, 顧客情報, 自社情報, 領収書自社名, 領収書自社情報, 領収書顧客名, 領収書金額 };

// The block's column prefix ("顧客名", "領収書金額" …).
QString blockName(Block b);

// The size defaults; the same on every layout. After クリア and for a Null
// the screen shows the size a shipped row prints with (the print-form
// cache's), so that what it shows is what prints and クリア brings the
// shipped look back; an emptied list saves a table of its own.
int presetSize(Block b); // what a size list shows after クリア
int blankSize(Block b);  // what an empty size list saves
int readSize(Block b);   // what a Null or 0 size column shows

// Sizes a typed size text may hold (points).
inline constexpr int kMinSize = 1;
inline constexpr int kMaxSize = 99;

// A size text as the whole number it stands for, when it is one from
// kMinSize to kMaxSize (half-width or full-width digits, blanks around).
std::optional<int> sizeOf(const QString &text);

// How a list takes keys.
enum class Typing {
    Free,     // typed text is taken
    NoTyping, // no character, Backspace included; Delete empties it
    PickOnly, // no character, no Delete: only a pick from the list
};

// One control of a layout's settings panel and the column it edits.
struct Control
{
    // Colour: the ruling colour, a swatch over a hidden colour number that
    // holds red + 256 × green + 65536 × blue; クリア leaves it.
    enum class Kind { Title, Number, Size, Font, Bold, Switch, Colour };
    // What a Null column shows.
    enum class OnNull { Default, Keep, On };
    // What an empty number field saves.
    enum class OnBlank { Zero, Null };

    Kind kind = Kind::Title;
    QString column;
    QString caption;        // beside the control; empty: none of its own
    // Title: shown after クリア and, unless nullTitle is set, for a Null.
    QString title;
    std::optional<QString> nullTitle;
    bool on = false;        // check boxes: ticked after クリア
    OnNull onNull = OnNull::Default;
    OnBlank onBlank = OnBlank::Zero;
    bool zeroIsNull = false; // sizes: a stored 0 shows as Null would
    bool hidden = false;
    // Lists.
    Block block = Block::顧客名;
    QList<int> sizes;
    Typing typing = Typing::Free;
    // Place in the settings panel: grid row and column.
    int row = 0;
    int col = 0;

    // The control's name on the screen (txtタイトル1, numLM, cmb顧客名サイズ …).
    QString name() const;
};

// A marker over the sheet picture, in twips from the picture's top left,
// or a part of the blank sheet itself (its ruling and printed words), which
// the picture draws under the markers.
struct Marker
{
    enum class Kind {
        Frame, // where a block prints, captioned
        Label, // an offset's or a title's name
        Line,  // the edge an offset is measured from: across when the height is 0, down when the width is
        Ruling,  // the sheet's own line (a height or width of 0) or box
        Printed, // the sheet's own words, centred in the box
    };
    Kind kind = Kind::Label;
    QString caption;
    QRect twips;
    unsigned back = 0; // a frame's fill as 0xRRGGBB; 0: none
};

// One layout's settings screen, as data.
struct Member
{
    QString screen;          // SetPrnD402
    QString key;             // 型番 of its row
    QString caption;         // window title
    QString askSubject;      // of the registration question
    QString noticeSubject;   // of the completion (or failure) notice
    QString helpKey;
    QList<Control> controls;
    // The settings panel's column heads over the size and font lists.
    int headRow = -1;
    QList<Marker> markers;
    int sheetHeight = 7380; // twips; a half sheet shows in less
    // Words of the settings panel over a column (grid row and column).
    struct Head
    {
        QString caption;
        int row = 0;
        int col = 0;
    };
    QList<Head> heads;
    enum class Buttons { TwoByTwo, Column };
    Buttons buttons = Buttons::Column;
    bool buttonPictures = false;  // an icon on each button
    bool standardButtons = false; // plain push buttons, not command buttons

    // The columns a save writes, besides 型番.
    QStringList columns() const;
    const Control *control(const QString &column) const;
};

// Every layout screen of this build.
const QList<Member> &members();
const Member *member(const QString &screen);

// Sizes from first to last, one apart.
QList<int> sizeRange(int first, int last, int step = 1);

} // namespace printsettings
