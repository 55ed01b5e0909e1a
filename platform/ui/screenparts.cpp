/*
 * Builds the widgets that screens and dialogs share, each under a Qt parent that owns it, and
 * hands back plain pointers. makeEscCommandBar chains the smaller helpers: it makes the buttons,
 * has makeCommandBar set the legend over them, then moves both into one widget. Button widths must
 * be fixed before the legend is made, because its labels copy them. The print panel starts hidden
 * and reports clicks through a callback; openPrintPanel brings it into view.
 */
#include "platform/ui/screenparts.h"

#include "platform/ui/commandbutton.h"
#include "platform/ui/listfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/screen.h"
#include "platform/ui/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

CommandButton *makeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new CommandButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

CommandButton *makeCommandButton(QWidget *parent, const QString &name, const QString &caption, int widthTwips)
{
    CommandButton *b = makeButton(name, caption, parent);
    // A mouse click leaves the focus in the field the user was in.
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedWidth(twipsToPixelsX(widthTwips, parent));
    return b;
}

CommandBar makeCommandBar(QWidget *parent, const QString &legendName,
                          const QList<std::pair<QPushButton *, QString>> &keyedButtons)
{
    auto *legend = new QWidget(parent);
    legend->setObjectName(legendName);
    auto *legendLayout = new QHBoxLayout(legend);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent: the caller must put this layout into another one or onto a widget,
    // which then owns it.
    auto *buttons = new QHBoxLayout;
    for (const auto &[button, key] : keyedButtons) {
        auto *l = new QLabel(key, legend);
        l->setAlignment(Qt::AlignCenter);
        // Reads the button's width as it is now, so a width changed later would leave the key off
        // centre.
        l->setFixedWidth(button->width());
        legendLayout->addWidget(l);
        buttons->addWidget(button);
        Screen::markLegendLabel(l, button);
        // The key the legend names clicks the button it stands over.
        if (auto *screen = qobject_cast<Screen *>(parent))
            screen->bindCommandKey(Screen::legendKey(key), button);
    }
    legendLayout->addStretch();
    buttons->addStretch();
    return {legend, buttons};
}

QWidget *makeEscCommandBar(QWidget *screen, QWidget *parent, std::span<const KeyedCommand> commands, int buttonWidthTwips,
                           QHash<QString, QPushButton *> &made)
{
    QList<std::pair<QPushButton *, QString>> keyed;
    for (const KeyedCommand &k : commands) {
        // Without a length, fromUtf16 reads up to a terminating zero, so the strings of a
        // KeyedCommand must end in one.
        CommandButton *b = makeCommandButton(parent, QString::fromUtf16(k.name), QString::fromUtf16(k.caption),
                                             buttonWidthTwips);
        b->setFixedHeight(twipsToPixelsY(450, b));
        // A repeated name would replace the earlier entry here, though both buttons stand in the
        // bar.
        made.insert(b->objectName(), b);
        keyed.append({b, QString::fromUtf16(k.key)});
    }
    // Made on the screen itself, so that each key is bound to its button.
    const auto [legend, buttons] = makeCommandBar(screen, QStringLiteral("lblFunctionKeys"), keyed);
    auto *esc = new QLabel(QStringLiteral("ESC"), legend);
    esc->setAlignment(Qt::AlignCenter);
    esc->setFixedWidth(twipsToPixelsX(buttonWidthTwips, esc));
    auto *legendRow = static_cast<QHBoxLayout *>(legend->layout());
    // The legend ends in a stretch, so count() - 1 is the place just before it: with three buttons
    // the row holds four items and ESC goes in at index 3.
    legendRow->insertWidget(legendRow->count() - 1, esc);
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("cnFunctionKeys"));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    legend->setParent(bar);
    column->addWidget(legend);
    // Adding the layout also moves its buttons from parent to bar, so they are hidden and deleted
    // along with it.
    column->addLayout(buttons);
    // Must follow addLayout(): with no spacing of its own, buttons now inherits the column's 0.
    // The legend would otherwise use the style's gap and its keys would drift away from their
    // buttons.
    legendRow->setSpacing(buttons->spacing());
    return bar;
}

ListField *makePickList(const QString &name, QWidget *parent)
{
    auto *l = new ListField(parent);
    l->setObjectName(name);
    l->setMode(ListField::Mode::PickOnly);
    l->setMinimumContentsLength(8);
    return l;
}

void fillList(ListField *list, const QStringList &items, const QString &shown)
{
    list->clearAll();
    list->addItems(items);
    // Set last, so that clearing and refilling cannot replace the text to be shown.
    list->setText(shown);
}

FieldFrame::FieldFrame(const QString &name, const QString &caption, QWidget *parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(6, 3, 6, 3);
    m_row->setSpacing(6);
    m_label = new QLabel(caption, this);
    m_row->addWidget(m_label);
    // A hidden label takes no room in the row, so the fields start at the left margin; label()
    // still returns it.
    if (caption.isEmpty())
        m_label->hide();
}

void FieldFrame::add(QWidget *w, int stretch)
{
    w->setParent(this);
    m_row->addWidget(w, stretch);
}

// Qt sends the release to the widget that took the press, even when the pointer has left it. The
// rect() test drops a release outside the frame, and childAt() one that ends over a field.
void FieldFrame::mouseReleaseEvent(QMouseEvent *event)
{
    // Children (the label included) take their own clicks; only the frame's
    // own surface reaches here.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !childAt(event->position().toPoint()))
        emit clicked();
    // Runs after the slots of clicked(), so a directly connected slot must not delete the frame.
    QFrame::mouseReleaseEvent(event);
}

PrintPanel makePrintPanel(QWidget *parent, int leftTwips, int topTwips, const std::function<void(int)> &chosen)
{
    PrintPanel out{new Panel(parent), {}};
    out.panel->setObjectName(QStringLiteral("SelEnt"));
    out.panel->setFrameShape(QFrame::Panel);
    out.panel->setFrameShadow(QFrame::Raised);
    out.panel->setAutoFillBackground(true);
    out.panel->setGeometryTwips(leftTwips, topTwips, 4100, 900);
    static const char16_t *const captions[] = {u"印刷", u"ﾌﾟﾚﾋﾞｭｰ", u"ｷｬﾝｾﾙ"};
    for (int i = 0; i < 3; ++i) {
        CommandButton *b = makeButton(QStringLiteral("cmd印刷サブ_%1").arg(i), QString::fromUtf16(captions[i]), out.panel);
        b->setProperty("index", i);
        // The lefts are 150, 1450 and 2750; the last button ends at 3950, which leaves the same
        // 150 twips at the right of the 4100 wide panel.
        placeTwips(b, 150 + i * 1300, 220, 1200, 450);
        // The lambda keeps its own copy of chosen, and the connection ends when parent is
        // destroyed.
        QObject::connect(b, &QPushButton::clicked, parent, [chosen, i] { chosen(i); });
        out.buttons << b;
    }
    // Hidden explicitly, so that showing the parent does not bring the panel up with it.
    out.panel->hide();
    return out;
}

void openPrintPanel(Panel *panel, const QList<QPushButton *> &buttons)
{
    panel->show();
    panel->raise();
    // The list must not be empty, as first() does not check.
    buttons.first()->setFocus();
}

QToolButton *makeStepButton(QWidget *parent, const QString &name, bool forward)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    // parent must not be null here, since its style supplies the icon.
    b->setIcon(parent->style()->standardIcon(forward ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace ui
