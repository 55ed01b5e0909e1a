/*
 * Measures the texts a window shows against the room their controls give them and collects one
 * line for each that does not fit. textsThatDoNotFit makes one Checker, measures the caption, and
 * has checkShown hand the visible widgets to the check for their type; it then turns the tab
 * controls to their other pages and repeats the pass. The checks of labels, buttons and tabs
 * compare sizes first, and only a text that fits goes on to checkInView, which looks for cuts by
 * parents, the window's edge and overlapping siblings. All checks add to the same faults list.
 * Sizes are read as they stand, so the window must have its final size and layout before the call.
 */
#include "tests/app/screens/textfits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

namespace screentest {

namespace {

// Room a text needs beside it inside a push button or a grid cell.
constexpr int kButtonPadding = 3;
// Counted on both sides: a cell text 60 pixels wide needs a column of 68.
constexpr int kCellPadding = 4;
// How near a text may come to its window's edge.
constexpr int kEdge = 2;

// Names a widget by its path below the window, with the class name where no object name is set, as
// in "page/QLabel". The window itself is left out, so a fault of the caption has an empty path.
QString describe(const QWidget *w)
{
    QString path;
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        const QString name = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                       : p->objectName();
        // The walk goes from the inside out, so each parent's name goes in front.
        path = path.isEmpty() ? name : name + QLatin1Char('/') + path;
    }
    return path;
}

QString plain(QString text)
{
    // A mnemonic's marker takes no room; a doubled one is a real ampersand.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    // The doubled markers have to be set aside before this line, which would drop them too: "R&&D
    // &Save" keeps its first ampersand as character 1, loses the single one here, and ends as "R&D
    // Save".
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// Width of the widest line.
int lineWidth(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    // horizontalAdvance takes its text as a single line, so the lines are measured one by one. An
    // empty text gives width 0.
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// Holds the state of one call: the window that bounds every check, which it does not own, and the
// faults found so far. Widgets passed to the checks must lie inside that window, because the walks
// through the parents end there.
struct Checker
{
    QWidget *window;
    QStringList faults;

    // Only records; the caller decides whether to go on. The three strings go in through one arg
    // call, so a "%1" inside a text is not taken for a place to fill.
    void fault(const QWidget *w, const QString &text, const QString &why)
    {
        faults << QStringLiteral("%1 \"%2\": %3").arg(describe(w), text, why);
    }

    // The text's box, in w's coordinates, must show whole: inside every
    // parent, away from the window's edge, and not under a later sibling.
    void checkInView(const QWidget *w, const QString &text, QRect box)
    {
        if (box.isEmpty())
            return;
        // Starts with the widget itself, so a box reaching out of its own control is found too.
        // The first parent that cuts the text is reported and ends the check, which keeps it to
        // one fault per text.
        for (const QWidget *p = w; p; p = p->parentWidget()) {
            const QRect inP = QRect(w->mapTo(p, box.topLeft()), box.size());
            QRect room = p->rect();
            // In a window of 400×300 the room is 396×296, starting at 2,2.
            if (p == window)
                room = room.adjusted(kEdge, kEdge, -kEdge, -kEdge);
            if (!room.contains(inP)) {
                fault(w, text,
                      QStringLiteral("runs out of %1 (%2,%3 %4×%5 in %6×%7)")
                          .arg(p == window ? QStringLiteral("the window") : describe(p))
                          .arg(inP.x()).arg(inP.y()).arg(inP.width()).arg(inP.height())
                          .arg(room.width()).arg(room.height()));
                return;
            }
            if (p == window)
                break;
        }
        // A visible widget drawn over part of the text (a later sibling of
        // the text's widget or of one of its parents) cuts it; one that
        // covers it whole is a panel laid over it on purpose.
        for (const QWidget *c = w; c && c != window; c = c->parentWidget()) {
            const QWidget *parent = c->parentWidget();
            // Qt keeps child widgets in stacking order with the topmost last, so only those after
            // c can be drawn over it.
            const QObjectList siblings = parent->children();
            bool after = false;
            for (QObject *o : siblings) {
                if (o == c) {
                    after = true;
                    continue;
                }
                auto *s = qobject_cast<QWidget *>(o);
                // Layouts and other plain objects, separate windows and hidden widgets cover
                // nothing.
                if (!after || !s || s->isWindow() || !s->isVisibleTo(window))
                    continue;
                const QRect inParent = QRect(w->mapTo(parent, box.topLeft()), box.size());
                // This test must come before the one for overlap, since a covering widget also
                // intersects. For a text box of 50×12 at 10,10, a sibling of 200×100 at 0,0 holds
                // it whole and ends the check without a fault; one of 100×30 at 40,0 hides only
                // its right part and is reported.
                if (s->geometry().contains(inParent))
                    return;
                if (s->geometry().intersects(inParent)) {
                    fault(w, text, QStringLiteral("lies partly under %1").arg(describe(s)));
                    return;
                }
            }
        }
    }

    void checkLabel(QLabel *l)
    {
        QString text = l->text();
        if (text.isEmpty() || l->pixmap().isNull() == false)
            return;
        // Tags would count as width, so rich text is reduced to its words, which are then measured
        // in the label's own font.
        if (Qt::mightBeRichText(text) && l->textFormat() != Qt::PlainText) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        }
        // contentsRect already leaves out the frame; the label's margin comes off each side as
        // well.
        QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // A text on a coloured label may not touch the colour's edges.
        if (l->autoFillBackground())
            room.adjust(1, 0, -1, 0);
        const QFontMetrics fm = l->fontMetrics();
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        // With word wrap the text breaks at the room's width, so too long a text shows up as too
        // much height; without it, as too much width. The alignment also places the box, so
        // checkInView gets the spot where the text is drawn and not the whole label.
        const QRect need = fm.boundingRect(room, flags, text);
        if (need.width() > room.width() || need.height() > room.height()) {
            fault(l, text, QStringLiteral("needs %1×%2, has %3×%4")
                               .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height()));
            return;
        }
        checkInView(l, text, need.intersected(room));
    }

    void checkButton(QAbstractButton *b)
    {
        const QString text = plain(b->text());
        if (text.isEmpty())
            return;
        const QFontMetrics fm = b->fontMetrics();
        int need = lineWidth(fm, text);
        // The indicator and the gap after it come from the style, so the need follows the style
        // the window runs with.
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b)) {
            const bool check = qobject_cast<QCheckBox *>(b);
            need += b->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                            nullptr, b)
                + b->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                          nullptr, b);
        } else {
            // A push button with a text of 40 and an icon of 16 needs 40 + 6 + 16 + 4 = 66 pixels.
            need += 2 * kButtonPadding;
            if (!b->icon().isNull())
                need += b->iconSize().width() + 4;
        }
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const int needH = lines * fm.height();
        if (need > b->width() || needH > b->height()) {
            fault(b, text, QStringLiteral("needs %1×%2, has %3×%4").arg(need).arg(needH).arg(b->width()).arg(b->height()));
            return;
        }
        // The text is centred in a push button, starts at the left in a check box.
        const bool left = qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b);
        // In a push button 100 wide, a text of 40 needs 46, so its box starts at (100 - 46) / 2 +
        // 3 = 30 and is 40 wide again. A check box's or radio button's box includes the indicator.
        const QRect box = left ? QRect(0, (b->height() - needH) / 2, need, needH)
                               : QRect((b->width() - need) / 2 + kButtonPadding, (b->height() - needH) / 2,
                                       need - 2 * kButtonPadding, needH);
        checkInView(b, text, box);
    }

    // Compares the width only; the title's place in the window is not checked.
    void checkGroup(QGroupBox *g)
    {
        const QString text = plain(g->title());
        if (text.isEmpty())
            return;
        const int need = g->fontMetrics().horizontalAdvance(text) + 2 * kButtonPadding;
        if (need > g->width())
            fault(g, text, QStringLiteral("needs %1, has %2").arg(need).arg(g->width()));
    }

    void checkTabs(QTabBar *t)
    {
        const QFontMetrics fm = t->fontMetrics();
        for (int i = 0; i < t->count(); ++i) {
            const QString text = plain(t->tabText(i));
            const int need = fm.horizontalAdvance(text) + 2 * kButtonPadding;
            // tabRect is in the tab bar's coordinates, as checkInView expects. The box handed over
            // is the tab without its padding, not just the text, so a tab scrolled partly out of
            // the bar is reported.
            const QRect r = t->tabRect(i);
            if (need > r.width())
                fault(t, text, QStringLiteral("tab needs %1, has %2").arg(need).arg(r.width()));
            else
                checkInView(t, text, r.adjusted(kButtonPadding, 0, -kButtonPadding, 0));
        }
    }

    // The window's own caption in its title bar, bold, beside the bar's icon
    // and buttons (about a line's height each): a window manager cuts a
    // caption it has no room for in the middle.
    void checkTitle()
    {
        const QString title = window->windowTitle();
        if (title.isEmpty())
            return;
        QFont bold = window->font();
        bold.setBold(true);
        const QFontMetrics fm(bold);
        // With a line height of 15, a caption of 120 needs 120 + 90 = 210 pixels.
        const int need = fm.horizontalAdvance(title) + 6 * fm.height();
        if (need > window->width())
            fault(window, title, QStringLiteral("caption needs %1, the window has %2").arg(need).arg(window->width()));
    }

    void checkGrid(QTableView *v)
    {
        QAbstractItemModel *m = v->model();
        if (!m)
            return;
        QHeaderView *h = v->horizontalHeader();
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < m->columnCount(); ++c) {
            // A hidden or zero-width column shows no text, so nothing in it can be cut.
            if (v->isColumnHidden(c) || h->sectionSize(c) == 0)
                continue;
            const int width = h->sectionSize(c);
            if (h->isVisibleTo(window)) {
                const QString caption = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                const QFont font = h->font();
                const int need = QFontMetrics(font).horizontalAdvance(caption) + 2 * margin;
                if (!caption.isEmpty() && need > width)
                    fault(h, caption, QStringLiteral("header of column %1 needs %2, has %3").arg(c).arg(need).arg(width));
            }
            const QFontMetrics fm = v->fontMetrics();
            // At most 200 rows of a column are measured, which bounds the time a long table takes.
            const int rows = qMin(m->rowCount(), 200);
            for (int r = 0; r < rows; ++r) {
                if (v->isRowHidden(r))
                    continue;
                const QModelIndex i = m->index(r, c);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const int need = lineWidth(fm, text) + 2 * kCellPadding;
                if (need > width) {
                    fault(v, text, QStringLiteral("cell %1,%2 needs %3, has %4").arg(r).arg(c).arg(need).arg(width));
                    // One cell is enough to show that the column is too narrow, so its other rows
                    // are passed over.
                    break;
                }
            }
        }
        // Its scroll bars stay in view.
        for (QScrollBar *bar : v->findChildren<QScrollBar *>()) {
            if (bar->isVisibleTo(window) && bar->width() > 0 && bar->height() > 0)
                checkInView(bar, QStringLiteral("scroll bar"), bar->rect());
        }
    }
};

} // namespace

namespace {

void checkShown(Checker &c, QWidget *window)
{
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // findChildren also returns the contents of dialogs that are children of the window; those
        // have a window of their own and are left out. isVisibleTo asks whether a widget would
        // show if the window did, so the window itself need not be on screen.
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        if (qobject_cast<QScrollBar *>(w))
            continue;  // checked with its grid
        if (auto *l = qobject_cast<QLabel *>(w))
            c.checkLabel(l);
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->parentWidget()
                 && !qobject_cast<QTableView *>(b->parentWidget()))  // a grid's corner button has no text
            c.checkButton(b);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            c.checkGroup(g);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            c.checkTabs(t);
        else if (auto *v = qobject_cast<QTableView *>(w))
            c.checkGrid(v);
    }
}

} // namespace

QStringList textsThatDoNotFit(QWidget *window)
{
    Checker c{window, {}};
    c.checkTitle();
    checkShown(c, window);
    // Every page of a tab control, not only the one shown at rest; each
    // text is named once.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        // Kept so that the caller gets the window back on the page it had.
        const int rest = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == rest)
                continue;
            // A page's widgets count as visible only while the page is current. The pass covers
            // the whole window again: with three pages, a text outside the tabs is measured three
            // times, and removeDuplicates below brings its faults back to one.
            tabs->setCurrentIndex(i);
            checkShown(c, window);
        }
        tabs->setCurrentIndex(rest);
    }
    c.faults.removeDuplicates();
    return c.faults;
}

} // namespace screentest
