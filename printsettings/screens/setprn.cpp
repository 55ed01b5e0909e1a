/*
 * Builds a layout's settings screen from its Member and moves values between the controls and the
 * layout's 印刷フォーム row. Construction creates the widgets, sets the defaults and then lays the
 * stored row over them. Widgets are found by column name and cast by the control's kind, so
 * creating, clearing, reading and saving must agree on the widget type of a kind. Reading also
 * records what was shown beside what was stored, and saving compares against that record to tell
 * edited controls from untouched ones.
 */
#include "printsettings/screens/setprn.h"

#include "core/printform.h"
#include "core/screens/navigation.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/screens/wrappers.h"
#include "core/session.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/ime.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "printsettings/printform.h"
#include "printsettings/screens/fonts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace printsettings {

namespace {

using Kind = Control::Kind;

// The sheet picture's width: a sheet drawn 357 pixels wide at 96 dpi.
constexpr int kSheetWidth = 5355;

// Position and size in twips to pixels of the widget's resolution; at 96 dpi a pixel is 15 twips,
// so 2400 twips become 160 pixels.
QRect pixelsOf(const QRect &t, const QWidget *w)
{
    return QRect(ui::twipsToPixelsX(t.x(), w), ui::twipsToPixelsY(t.y(), w), ui::twipsToPixelsX(t.width(), w),
                 ui::twipsToPixelsY(t.height(), w));
}

// The blank sheet, painted from its ruling and printed words in the pale ink
// such sheets are printed in, so that the markers over it stand out.
class SheetPicture : public QFrame
{
public:
    SheetPicture(QList<Marker> parts, QWidget *parent) : QFrame(parent), m_parts(std::move(parts)) {}

protected:
    void paintEvent(QPaintEvent *e) override
    {
        // The frame is painted first and the ruling goes over it.
        QFrame::paintEvent(e);
        QPainter p(this);
        p.setPen(QPen(QColor(0x6f, 0x93, 0xbf), 1));
        QFont f = font();
        // 125 twips are about 8 pixels at 96 dpi; the floor of 7 keeps the words readable at lower
        // resolutions.
        f.setPixelSize(std::max(7, ui::twipsToPixelsY(125, this)));
        p.setFont(f);
        for (const Marker &m : std::as_const(m_parts)) {
            const QRect r = pixelsOf(m.twips, this);
            // Words are centred on their rectangle and may run past it. A ruling with no width or
            // no height in pixels is a line, any other a box. The box is drawn one pixel smaller
            // because drawRect with a one-pixel pen covers one column and one row more than its
            // rectangle.
            if (m.kind == Marker::Kind::Printed)
                p.drawText(r, Qt::AlignCenter | Qt::TextDontClip, m.caption);
            else if (r.width() == 0 || r.height() == 0)
                p.drawLine(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
            else
                p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }

private:
    QList<Marker> m_parts;
};

// The sheet with its markers: captioned frames where the blocks print,
// labels where the titles and offsets apply, the edges they are measured from.
QWidget *makeSheet(const Member &member, QWidget *parent)
{
    // Ruling and printed words are painted by the sheet itself; the other markers become its child
    // widgets below, which Qt draws over the parent's painting.
    QList<Marker> parts;
    for (const Marker &m : member.markers)
        if (m.kind == Marker::Kind::Ruling || m.kind == Marker::Kind::Printed)
            parts << m;
    auto *sheet = new SheetPicture(parts, parent);
    sheet->setObjectName(QStringLiteral("Picture1"));
    sheet->setFrameShape(QFrame::Box);
    sheet->setAutoFillBackground(true);
    QPalette p = sheet->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    sheet->setPalette(p);
    sheet->setFixedSize(ui::twipsToPixelsX(kSheetWidth, sheet), ui::twipsToPixelsY(member.sheetHeight, sheet));
    for (const Marker &m : member.markers) {
        QRect r = pixelsOf(m.twips, sheet);
        switch (m.kind) {
        case Marker::Kind::Frame: {
            // A drawn box with its caption inside, so that it reads as a
            // place on the sheet and not as a field.
            auto *f = new QFrame(sheet);
            f->setFrameShape(QFrame::Box);
            f->setFrameShadow(QFrame::Plain);
            f->setGeometry(r);
            // A back colour of 0 means no fill, and the sheet shows through the frame.
            if (m.back) {
                QPalette fp = f->palette();
                fp.setColor(QPalette::Window, QColor::fromRgb(m.back));
                f->setPalette(fp);
                f->setAutoFillBackground(true);
            }
            auto *l = new QLabel(m.caption, f);
            l->move(4, 2);
            // The minimum size wins over the geometry set above, so a frame too small for its
            // caption grows to hold it. The 8 and 4 extra pixels are twice the caption's offset of
            // 4 and 2, which leaves equal margins on both sides.
            f->setMinimumSize(l->sizeHint().width() + 8, l->sizeHint().height() + 4);
            break;
        }
        case Marker::Kind::Label: {
            auto *l = new QLabel(m.caption, sheet);
            // The marker's size is only a lower bound: the label widens to its text, so a marker
            // may give no size at all.
            l->setGeometry(r.x(), r.y(), qMax(r.width(), l->sizeHint().width()), qMax(r.height(), l->sizeHint().height()));
            break;
        }
        case Marker::Kind::Line: {
            auto *l = new QFrame(sheet);
            l->setFrameShadow(QFrame::Plain);
            // Only a marker with a height and no width stands upright; every other one lies flat.
            // The widget is 3 pixels thick and starts one pixel before the coordinate, so the line
            // is centred on it: x = 100 covers 99 to 101.
            if (m.twips.width() == 0 && m.twips.height() > 0) {
                l->setFrameShape(QFrame::VLine);
                l->setGeometry(r.x() - 1, r.y(), 3, r.height());
            } else {
                l->setFrameShape(QFrame::HLine);
                // A width of 0 runs the line across the whole sheet.
                l->setGeometry(r.x(), r.y() - 1, r.width() ? r.width() : sheet->width(), 3);
            }
            break;
        }
        case Marker::Kind::Ruling:
        case Marker::Kind::Printed: break; // painted by the sheet
        }
    }
    return sheet;
}

// The picture on a button of the screens that have them.
QStyle::StandardPixmap pictureOf(const QString &button)
{
    if (button == u"cmd閉じる")
        return QStyle::SP_DialogCloseButton;
    if (button == u"cmd読込")
        return QStyle::SP_BrowserReload;
    if (button == u"cmd登録")
        return QStyle::SP_DialogSaveButton;
    // What remains of the buttons made in build() is cmdクリア.
    return QStyle::SP_DialogResetButton;
}

QStringList texts(const QList<int> &sizes)
{
    QStringList out;
    for (int n : sizes)
        out << QString::number(n);
    return out;
}

// A stored colour (red in the low byte) as the swatch shows it.
QColor colourOf(qint64 value)
{
    // The value 0xBF936F gives red 0x6F, green 0x93 and blue 0xBF; bits above the third byte are
    // ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The ruling colour's swatch: its background shows the colour, and a
// double-click asks for another.
class Swatch : public QFrame
{
public:
    using QFrame::QFrame;
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        event->accept();
        // Calling an empty std::function throws, so a swatch without a handler just swallows the
        // double-click.
        if (onDoubleClick)
            onDoubleClick();
    }
};

ui::ListField::Mode modeOf(Typing t)
{
    switch (t) {
    case Typing::Free: return ui::ListField::Mode::Free;
    case Typing::NoTyping: return ui::ListField::Mode::NoTyping;
    case Typing::PickOnly: return ui::ListField::Mode::PickOnly;
    }
    return ui::ListField::Mode::Free;
}

} // namespace

SetPrn::SetPrn(const Member &member, QWidget *parent) : ui::Screen(parent), m_member(member)
{
    setObjectName(m_member.screen);
    setWindowTitle(m_member.caption);
    // No function key and no Esc: the lists' own keys only.
    setPreviewKeys({});
    build();

    // The order matters: both calls look up the widgets that build() made, and the read leaves the
    // controls alone when there is no row, so the defaults must already be in place.
    Clear印刷設定();
    Read印刷設定();
    m_help->setPlainText(core::Read専用伝票HELP(core::session().gWorkDB, QStringLiteral("印刷設定"), m_member.helpKey));
}

// A control column takes two grid columns, the caption at col * 2 and the field at col * 2 + 1, so
// control column 1 has its field in grid column 3. Each control is entered in m_widgets under its
// column; a kind added to Control needs a case here that sets w, which is used without a check
// after the switch.
void SetPrn::build()
{
    auto *root = new QHBoxLayout(this);
    root->addWidget(makeSheet(m_member, this), 0, Qt::AlignTop);

    auto *right = new QVBoxLayout;
    root->addLayout(right);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("imContainer3D46"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(6);
    right->addWidget(panel);

    // A negative headRow leaves the headings out. Grid columns 1 and 3 are the field columns of
    // control columns 0 and 1.
    if (m_member.headRow >= 0) {
        grid->addWidget(new QLabel(QStringLiteral("サイズ"), panel), m_member.headRow, 1);
        grid->addWidget(new QLabel(QStringLiteral("フォント"), panel), m_member.headRow, 3);
    }
    for (const Member::Head &h : std::as_const(m_member.heads))
        grid->addWidget(new QLabel(h.caption, panel), h.row, h.col * 2 + 1);
    for (const Control &c : std::as_const(m_member.controls)) {
        QWidget *w = nullptr;
        QLabel *caption = nullptr;
        // Check boxes carry their caption themselves, so they get no separate label.
        const bool box = c.kind == Kind::Bold || c.kind == Kind::Switch;
        if (!c.caption.isEmpty() && !box)
            caption = new QLabel(c.caption, panel);
        switch (c.kind) {
        case Kind::Title: {
            auto *t = new ui::TextField(panel);
            t->setMaxLength(100);
            t->setMinimumWidth(ui::twipsToPixelsX(1800, this));
            w = t;
            break;
        }
        case Kind::Number: {
            auto *n = new ui::NumberField(panel);
            n->setFormats(QStringLiteral("####0"));
            // Negative numbers are allowed, down to -99999.
            n->setRange(-99999, 99999);
            n->setAlignment(Qt::AlignRight);
            n->setFixedWidth(ui::twipsToPixelsX(900, this));
            ui::setImeOpen(n, false);
            w = n;
            break;
        }
        case Kind::Size:
        case Kind::Font: {
            auto *l = new ui::ListField(panel);
            l->setMode(modeOf(c.typing));
            l->setMaxVisibleItems(12);
            if (c.kind == Kind::Size) {
                l->setFixedWidth(ui::twipsToPixelsX(900, this));
                ui::setImeOpen(l, false);
            } else {
                l->setFixedWidth(ui::twipsToPixelsX(2600, this));
                // The size hint is worked out from eight characters instead of measuring every
                // face name in the list.
                l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                l->setMinimumContentsLength(8);
            }
            w = l;
            break;
        }
        case Kind::Bold:
        case Kind::Switch:
            w = new QCheckBox(c.caption, panel);
            break;
        // Two widgets stand for one colour: a hidden number field holds the value that is saved,
        // and the swatch shows it. Both go into the same grid cell, where the hidden one takes no
        // room.
        case Kind::Colour: {
            auto *n = new ui::NumberField(panel);
            n->setFormats(QStringLiteral("#########"));
            n->setRange(0, 999999999);
            // Blank means that no colour has been read or picked yet, which a save treats by the
            // control's onBlank rule. The swatch starts in the ordinary field background to match.
            n->clear();
            n->setVisible(false);
            w = n;
            auto *swatch = new Swatch(panel);
            swatch->setObjectName(QStringLiteral("Pic罫線色"));
            swatch->setFrameShape(QFrame::Box);
            swatch->setFixedSize(ui::twipsToPixelsX(900, this), ui::twipsToPixelsY(300, this));
            swatch->setToolTip(QStringLiteral("ここをダブルクリックして色を指定"));
            swatch->setAutoFillBackground(true);
            QPalette p = swatch->palette();
            p.setColor(QPalette::Window, palette().color(QPalette::Base));
            swatch->setPalette(p);
            // The column name is copied into the handler, which runs long after this loop has
            // ended.
            swatch->onDoubleClick = [this, column = c.column] { pickColour(column); };
            m_swatches.insert(c.column, swatch);
            grid->addWidget(swatch, c.row, c.col * 2 + 1, Qt::AlignLeft);
            break;
        }
        }
        w->setObjectName(c.name());
        // Columns must be unique within a Member: a second control of the same column would
        // replace the first here, and reading and saving would miss the first one.
        m_widgets.insert(c.column, w);
        const int col = c.col * 2;
        if (caption && c.col > 0) {
            // Beside its field, so that it does not widen the column of
            // captions between the size and the font lists.
            caption->setBuddy(w);
            auto *cell = new QHBoxLayout;
            cell->setContentsMargins(0, 0, 0, 0);
            cell->addWidget(caption);
            cell->addWidget(w);
            cell->addStretch();
            grid->addLayout(cell, c.row, col + 1);
        } else {
            if (caption) {
                caption->setBuddy(w);
                grid->addWidget(caption, c.row, col);
            }
            grid->addWidget(w, c.row, col + 1, Qt::AlignLeft);
        }
        // The caption of a colour stays visible because it labels the swatch, while a hidden
        // control takes its caption with it. A hidden control is still read and saved like the
        // others.
        if (c.hidden || c.kind == Kind::Colour) {
            w->setVisible(false);
            if (caption && c.kind != Kind::Colour)
                caption->setVisible(false);
        }
    }
    // columnCount() is one past the last used column, so the spare width goes to an empty column
    // and the fields keep together.
    grid->setColumnStretch(grid->columnCount(), 1);

    auto *bottom = new QHBoxLayout;
    right->addLayout(bottom);
    auto *helpColumn = new QVBoxLayout;
    helpColumn->addWidget(new QLabel(QStringLiteral("設定のヒント"), this));
    m_help = new QPlainTextEdit(this);
    m_help->setObjectName(QStringLiteral("txtヘルプ"));
    m_help->setReadOnly(true);
    // Tab moves on to the next control instead of being taken by the text box.
    m_help->setTabChangesFocus(true);
    m_help->setMinimumHeight(ui::twipsToPixelsY(1800, this));
    helpColumn->addWidget(m_help);
    bottom->addLayout(helpColumn, 1);

    auto *buttons = new QGridLayout;
    // Makes one button, places it and connects it; the screen is the connection's context, so the
    // connection ends with the screen.
    auto add = [&](const char16_t *name, const char16_t *caption, int row, int col, auto slot) {
        QPushButton *b = nullptr;
        if (m_member.standardButtons) {
            b = new ui::CommandButton(QString::fromUtf16(caption), this);
            b->setObjectName(QString::fromUtf16(name));
            b->setAutoDefault(false);
        } else {
            b = ui::makeButton(QString::fromUtf16(name), QString::fromUtf16(caption), this);
        }
        if (m_member.buttonPictures)
            b->setIcon(style()->standardIcon(pictureOf(QString::fromUtf16(name))));
        b->setFixedWidth(ui::twipsToPixelsX(m_member.buttonPictures ? 1100 : 900, this));
        buttons->addWidget(b, row, col);
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    const bool square = m_member.buttons == Member::Buttons::TwoByTwo;
    auto close = [this] { core::closeKeepingHint(this); };
    // The cache is refreshed from the database after a refused size, a declined question or a
    // failed save as well, since Entry印刷設定 does not report which way it ended.
    auto enter = [this] {
        Entry印刷設定();
        // The cache holds the row as stored now, whatever was answered.
        core::Read印刷フォーム(core::session().gDataDB, core::session().prnForm, m_member.key);
    };
    auto read = [this] { Read印刷設定(); };
    auto clear = [this] { Clear印刷設定(); };
    // Qt's default tab order follows creation, so the order of these calls is also the order in
    // which Tab visits the buttons.
    if (square) {
        add(u"cmd読込", u"読込", 0, 0, read);
        add(u"cmd閉じる", u"閉じる", 0, 1, close);
        add(u"cmd登録", u"登録", 1, 0, enter);
        add(u"cmdクリア", u"クリア", 1, 1, clear);
    } else {
        add(u"cmd閉じる", u"閉じる", 0, 0, close);
        add(u"cmd読込", u"読込", 1, 0, read);
        add(u"cmd登録", u"登録", 2, 0, enter);
        add(u"cmdクリア", u"クリア", 3, 0, clear);
    }
    buttons->setRowStretch(buttons->rowCount(), 1);
    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->addStretch();
    buttonColumn->addLayout(buttons);
    bottom->addLayout(buttonColumn);
    right->addStretch();
}

void SetPrn::Clear印刷設定()
{
    // Font lists are gathered here and filled together after the loop, so that the faces are
    // enumerated once however many lists there are.
    QList<ui::ListField *> fonts;
    for (const Control &c : std::as_const(m_member.controls)) {
        QWidget *w = widgetOf(c);
        switch (c.kind) {
        case Kind::Title: static_cast<ui::TextField *>(w)->setText(c.title); break;
        case Kind::Number: static_cast<ui::NumberField *>(w)->setIntValue(0); break;
        case Kind::Size: {
            auto *l = static_cast<ui::ListField *>(w);
            l->clearAll();
            l->addItems(texts(c.sizes));
            // Each block has separate sizes for separate occasions: presetSize after a clear,
            // readSize for a stored Null, and blankSize when an empty list is saved.
            l->setText(QString::number(presetSize(c.block)));
            break;
        }
        case Kind::Font: fonts << static_cast<ui::ListField *>(w); break;
        // The flag known to the cache goes before the control's own default c.on, which serves
        // only where there is none.
        case Kind::Bold:
        case Kind::Switch:
            // A yes/no the cache knows comes back as a shipped row prints it.
            static_cast<QCheckBox *>(w)->setChecked(core::printFormNullFlag(c.column).value_or(c.on));
            break;
        case Kind::Colour: break; // the colour shown stays
        }
    }
    // With the record gone, a save writes what the controls show, even where that matches the old
    // display. A Null number was shown as 0 and returned as Null; after a clear, the same 0 is
    // saved as 0.
    m_loaded.clear();
    // A layout without font lists enumerates nothing.
    if (!fonts.isEmpty())
        FillFontLists(fonts);
}

void SetPrn::Read印刷設定()
{
    const std::optional<PrintFormRow> row = fetchPrintForm(core::session().gDataDB, m_member.key);
    if (!row)
        return; // no row, or it could not be read: the controls stay as they are
    for (const Control &c : std::as_const(m_member.controls)) {
        QWidget *w = widgetOf(c);
        const db::Value v = row->value(c.column);
        switch (c.kind) {
        case Kind::Title:
            // A Null title shows nullTitle where the Member sets one, even an empty one, and
            // otherwise the default. On D401 a clear puts 売上伝票(控) into the first title, but a
            // stored Null shows 納品書.
            static_cast<ui::TextField *>(w)->setText(v.isNull() ? c.nullTitle.value_or(c.title) : v.toString());
            break;
        case Kind::Number: {
            bool ok = false;
            const qint64 n = v.toLongLong(&ok);
            // Null and a value that does not convert both show as 0; the record keeps the stored
            // value, so an untouched 0 does not overwrite it.
            static_cast<ui::NumberField *>(w)->setIntValue(v.isNull() || !ok ? 0 : n);
            break;
        }
        case Kind::Font: static_cast<ui::ListField *>(w)->setText(v.isNull() ? QString() : v.toString()); break;
        case Kind::Size: {
            bool ok = false;
            // ok is tested after the conversion has set it, so a failed conversion that yields 0
            // does not pass for a stored 0.
            const bool zero = c.zeroIsNull && v.isNumeric() && v.toLongLong(&ok) == 0 && ok;
            static_cast<ui::ListField *>(w)->setText(v.isNull() || zero ? QString::number(readSize(c.block))
                                                                        : v.toString());
            break;
        }
        case Kind::Bold:
        case Kind::Switch: {
            auto *b = static_cast<QCheckBox *>(w);
            // A stored value decides first, then the cache's flag for a Null, then the control's
            // onNull rule. If none of them applies, the box keeps the state it had before the
            // read.
            if (!v.isNull())
                b->setChecked(v.toBool());
            else if (const std::optional<bool> shipped = core::printFormNullFlag(c.column))
                b->setChecked(*shipped); // as a Null prints
            else if (c.onNull == Control::OnNull::On)
                b->setChecked(true);
            break;
        }
        case Kind::Colour: {
            bool ok = false;
            const qint64 n = v.toLongLong(&ok);
            // Null or an unconvertible value leaves number and swatch alone, so a colour already
            // picked survives another 読込.
            if (!v.isNull() && ok)
                showColour(c.column, n);
            break;
        }
        }
        // The ruling colour keeps a colour picked before over a Null: what
        // it shows is what saves.
        if (c.kind != Kind::Colour)
            m_loaded.insert(c.column, {shownOf(c), v});
    }
}

// Reduces a control to one comparable string, used both when the record is made and when a save
// checks it. A blank number gives an empty string and not "0", so emptying a field that showed 0
// counts as an edit.
QString SetPrn::shownOf(const Control &c) const
{
    QWidget *w = widgetOf(c);
    switch (c.kind) {
    case Kind::Title: return static_cast<ui::TextField *>(w)->text();
    case Kind::Number:
    case Kind::Colour: {
        const std::optional<qint64> n = static_cast<ui::NumberField *>(w)->intValue();
        return n ? QString::number(*n) : QString();
    }
    case Kind::Font:
    case Kind::Size: return static_cast<ui::ListField *>(w)->text();
    case Kind::Bold:
    case Kind::Switch: return static_cast<QCheckBox *>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

// Keeps the hidden number and its swatch in step. The column must belong to a colour control, as
// neither lookup is checked.
void SetPrn::showColour(const QString &column, qint64 value)
{
    static_cast<ui::NumberField *>(m_widgets.value(column))->setIntValue(value);
    QFrame *swatch = m_swatches.value(column);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colourOf(value));
    swatch->setPalette(p);
}

QColor SetPrn::colourShown(const QString &column) const
{
    QFrame *swatch = m_swatches.value(column);
    return swatch ? swatch->palette().color(QPalette::Window) : QColor();
}

void SetPrn::pickColour(const QString &column)
{
    const std::optional<qint64> now = static_cast<ui::NumberField *>(m_widgets.value(column))->intValue();
    // The dialog starts from the current number, or from 0, which is black, when the field is
    // blank.
    const qint32 picked = core::ShowColorDlg(this, qint32(now.value_or(0)));
    if (picked == -1)
        return; // cancelled: the colour stays
    // Only the screen changes here; the row gets the colour at the next 登録.
    showColour(column, picked);
}

bool SetPrn::sizesAreSizes()
{
    for (const Control &c : std::as_const(m_member.controls)) {
        if (c.kind != Kind::Size)
            continue;
        auto *l = static_cast<ui::ListField *>(widgetOf(c));
        // An empty list passes because a save puts blankSize in its place. The check stops at the
        // first bad size, so the user is told of one at a time.
        if (l->text().isEmpty() || sizeOf(l->text()))
            continue;
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("範囲外"), blockName(c.block) + QStringLiteral("のサイズ"));
        l->setFocus(Qt::OtherFocusReason);
        // The whole text is selected so that the next typing replaces it.
        l->lineEdit()->selectAll();
        return false;
    }
    return true;
}

void SetPrn::Entry印刷設定()
{
    // Checked before the question, so the user confirms only input that can be saved; the size
    // conversion below depends on it too.
    if (!sizesAreSizes())
        return;
    if (!core::ShowMsg(QStringLiteral("登録"), QStringLiteral("確認"), m_member.askSubject))
        return;
    QList<std::pair<QString, db::Value>> values;
    for (const Control &c : std::as_const(m_member.controls)) {
        QWidget *w = widgetOf(c);
        // Takes the control's own value first, and gives way to the recorded one if the display is
        // unchanged. Where zeroIsNull holds, a stored 0 is shown as readSize: left alone it goes
        // back as 0, changed to 12 it saves as 12. The comparison is by text, so an edit that is
        // undone by hand counts as no edit.
        db::Value v;
        switch (c.kind) {
        case Kind::Title: v = static_cast<ui::TextField *>(w)->text(); break;
        case Kind::Number:
        case Kind::Colour: {
            const std::optional<qint64> n = static_cast<ui::NumberField *>(w)->intValue();
            // A blank number is saved as 0 or left Null by the control's rule; D402 uses Zero for
            // T1 and Null for LM.
            if (n)
                v = db::Value(*n);
            else if (c.onBlank == Control::OnBlank::Zero)
                v = db::Value(0);
            break;
        }
        case Kind::Font: {
            const QString t = static_cast<ui::ListField *>(w)->text();
            if (!t.isEmpty())
                v = t;
            break;
        }
        case Kind::Size: {
            const QString t = static_cast<ui::ListField *>(w)->text();
            // sizeOf is dereferenced without a test, which holds because sizesAreSizes() has
            // already refused any other text.
            v = db::Value(t.isEmpty() ? blankSize(c.block) : *sizeOf(t));
            break;
        }
        case Kind::Bold:
        case Kind::Switch: v = db::Value(static_cast<QCheckBox *>(w)->isChecked()); break;
        }
        // Left as 読込 showed it: the stored value goes back, so that a Null
        // or a 0 keeps printing as it did.
        if (const auto loaded = m_loaded.constFind(c.column); loaded != m_loaded.cend() && loaded->first == shownOf(c))
            v = loaded->second;
        // One entry is added per control, in the controls' order; the loop after the save pairs
        // the two lists by index.
        values.append({c.column, v});
    }
    const db::Error e = writePrintForm(core::session().gDataDB, m_member.key, values);
    // After a successful save the record must match the new row. Say a Null title shown as X is
    // changed to Y and saved: with the old record, typing X again would write Null instead of X.
    if (!e)
        for (qsizetype i = 0; i < values.size(); ++i)
            if (m_member.controls[i].kind != Kind::Colour)
                m_loaded.insert(values[i].first, {shownOf(m_member.controls[i]), values[i].second});
    // A failed save keeps the controls as they are, to try again.
    core::ShowMsg(QStringLiteral("登録"), e ? QStringLiteral("失敗") : QStringLiteral("完了"), m_member.noticeSubject);
}

void registerScreens()
{
    // The factory holds a reference to the list element, which stays valid because members()
    // returns a static list. Each call of it makes a new screen with its own copy of the Member.
    for (const Member &m : members())
        core::registerScreen(m.screen, [&m] { return new SetPrn(m); });
}

} // namespace printsettings
