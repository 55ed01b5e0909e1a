/*
 * Gives the lookup dialogs their shared key handling, twip layout and ready-made widgets. A filter
 * on the application catches key presses before the controls get them; those meant for this dialog
 * go through keyPreview() to the bound actions, and the others take Qt's normal path. The builders
 * place widgets in twips and mark their labels, and showEvent() then shrinks marked texts that are
 * too large. Labels therefore need their text and size before the dialog is shown.
 */
#include "lookup/screens/lookupdialog.h"

#include "platform/ui/panel.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

namespace lookup {

LookupDialog::LookupDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    // Installed on the application rather than on the dialog, because a filter on the dialog would
    // not see keys sent to its child controls. It sees the events of other windows too, so
    // eventFilter() has to sort them out.
    qApp->installEventFilter(this);
}

LookupDialog::~LookupDialog() { qApp->removeEventFilter(this); }

void LookupDialog::bindKey(int key, std::function<void()> action)
{
    // Binding a key again replaces its earlier action.
    m_keyActions.insert(key, std::move(action));
}

bool LookupDialog::keyPreview(QKeyEvent *event)
{
    // Only the key code is looked up, so a bound key runs its action with Shift or Ctrl held as
    // well.
    const auto it = m_keyActions.constFind(event->key());
    if (it == m_keyActions.constEnd())
        return false;
    // A copy: the action may rebind keys.
    const std::function<void()> action = it.value();
    // The action may delete the dialog, so no member may be touched after this call.
    action();
    return true;
}

void LookupDialog::resizeTwips(int width, int height)
{
    setFixedSize(ui::twipsToPixelsX(width, this), ui::twipsToPixelsY(height, this));
}

void LookupDialog::placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
}

void LookupDialog::placeRowTwips(std::initializer_list<QWidget *> widgets, int left, int top, int width, int height,
                                 int step)
{
    for (QWidget *w : widgets) {
        placeTwips(w, left, top, width, height);
        // The step runs from left edge to left edge: width 435 with step 465 leaves a gap of 30
        // twips.
        left += step;
    }
}

QWidget *LookupDialog::makeFrame(const QString &name, QWidget *parent, int left, int top, int width, int height)
{
    auto *p = new ui::Panel(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::Panel);
    p->setGeometryTwips(left, top, width, height);
    return p;
}

QWidget *LookupDialog::makeLabelledFrame(const QString &frameName, QWidget *parent, int left, int top, int width,
                                         int height, const QString &label)
{
    QWidget *frame = makeFrame(frameName, parent, left, top, width, height);
    // The label ends at 45 + 1005 = 1050, and makeLabelledField() starts its field at 1080. Change
    // these numbers together.
    placeTwips(makeLabel(label, frame), 45, 45, 1005, height - 90);
    return frame;
}

namespace {
constexpr char kFitText[] = "rumoFitText";
// In points. From makeLabel()'s 12 points, steps of 0.5 reach this after ten rounds; a text still
// too large then stays cut off.
constexpr double kSmallestFit = 7.0;

bool textFits(const QLabel *l, const QFont &font)
{
    // A text on a coloured label keeps clear of the colour's edges.
    const QRect room = l->contentsRect().adjusted(2, 0, -2, 0);
    // The alignment carries no word-wrap flag, so the text is measured unwrapped and the result
    // may be larger than room.
    const QRect need = QFontMetrics(font).boundingRect(room, int(l->alignment()), l->text());
    return need.width() <= room.width() && need.height() <= room.height();
}
} // namespace

QLabel *LookupDialog::makeLegend(const QString &name, QWidget *parent,
                                 const QList<std::pair<QString, QWidget *>> &keyedButtons, int left, int top,
                                 int width, int height)
{
    QLabel *legend = makeLabel(QString(), parent);
    legend->setObjectName(name);
    placeTwips(legend, left, top, width, height);
    for (const auto &[key, button] : keyedButtons) {
        QLabel *l = makeLabel(key, legend);
        // The button's x counts from the panel and the label's from the legend, so both must share
        // a parent. With the legend at 20, 120 wide, and a button at 100, 60 wide, x is 80 and the
        // width is cut to 40.
        const int x = qMax(0, button->x() - legend->x());
        l->setGeometry(x, 0, qMin(button->width(), legend->width() - x), legend->height());
    }
    return legend;
}

void LookupDialog::fitLabels()
{
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *l : labels) {
        if (!l->property(kFitText).toBool() || l->text().isEmpty())
            continue;
        // Starts from the present font, so a label shrunk at one showing does not grow back at the
        // next.
        QFont f = l->font();
        while (!textFits(l, f) && f.pointSizeF() > kSmallestFit)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        l->setFont(f);
    }
}

QLabel *LookupDialog::makeLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: #D1D1CD;"));
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSize(12);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setProperty(kFitText, true);
    return l;
}

QList<QPushButton *> LookupDialog::makeCommandPanel(const QString &frameName, QWidget *parent, const QRect &frame,
                                                    const QList<Command> &commands, const QRect &firstButton, int step,
                                                    const QString &legendName, const QRect &legend)
{
    QWidget *panel = makeFrame(frameName, parent, frame.x(), frame.y(), frame.width(), frame.height());
    QList<QPushButton *> buttons;
    QList<std::pair<QString, QWidget *>> keyed;
    int left = firstButton.x();
    for (const Command &c : commands) {
        QPushButton *b = ui::makeButton(c.name, c.caption, panel);
        placeTwips(b, left, firstButton.y(), firstButton.width(), firstButton.height());
        left += step;
        buttons << b;
        keyed.append({c.key, b});
    }
    // Comes after the loop because makeLegend() reads the buttons' final positions.
    makeLegend(legendName, panel, keyed, legend.x(), legend.y(), legend.width(), legend.height());
    return buttons;
}

QLineEdit *LookupDialog::makeCountField(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    return e;
}

QTableView *LookupDialog::makeGrid(const QString &name, QAbstractItemModel *model, bool recordSelectors,
                                   QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setObjectName(name);
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->verticalHeader()->setVisible(recordSelectors);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setSectionsMovable(false);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setHighlightSections(false);
    g->setWordWrap(false);
    return g;
}

int LookupDialog::currentRow(const QTableView *grid)
{
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void LookupDialog::showEvent(QShowEvent *event)
{
    // Done here because makeLabel() returns its label before it is placed, when there is no size
    // to fit to.
    fitLabels();
    // Centred on the screen: the dialogs have no owner.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

bool LookupDialog::belongsHere(QObject *obj) const
{
    auto *w = qobject_cast<QWidget *>(obj);
    while (w) {
        if (w == this)
            return true;
        // Another window, such as a dialog opened from this one, keeps its own keys. A popup is
        // climbed through, so keys in a combo box's open list still count as this dialog's.
        if (w->isWindow() && w->windowType() != Qt::Popup)
            return false;
        w = w->parentWidget();
    }
    return false;
}

bool LookupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !isVisible() || !belongsHere(watched))
        return QDialog::eventFilter(watched, event);
    // A key travels up the parents when nobody takes it: preview it once.
    auto *receiver = static_cast<QWidget *>(watched);
    // The event's address alone proves nothing, since a later press may reuse it; the receiver
    // must also be an ancestor of the first one. A new press on the same control is thus previewed
    // again.
    if (event == m_lastEvent && m_lastReceiver && receiver != m_lastReceiver && receiver->isAncestorOf(m_lastReceiver))
        return QDialog::eventFilter(watched, event);
    m_lastEvent = event;
    m_lastReceiver = receiver;
    auto *ke = static_cast<QKeyEvent *>(event);
    // An override of keyPreview() is asked only about keys that have been bound.
    if (m_keyActions.contains(ke->key())) {
        // Turns null if the action deletes the dialog; the key then counts as consumed and the
        // base class is not called on a dead object.
        QPointer<LookupDialog> self(this);
        if (keyPreview(ke) || !self)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LookupDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc that reach the window do nothing of their own.
    const int k = event->key();
    // QDialog would reject the dialog on Esc and click the default button on Enter.
    if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace lookup
