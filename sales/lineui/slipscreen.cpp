/*
 * Lays out the frame of a slip screen in twips and wires its keys. build() picks the commands for
 * F1 to F12, makes the base panel and the key bar, then runs the derived screen's build hooks.
 * Buttons are kept in m_buttons by object name, so a function key and a mouse click end in the
 * same handler. m_日付 must be set before hideOpenPanel() or dateMoved() runs, as both use it
 * unchecked.
 */
#include "sales/lineui/slipscreen.h"

#include "platform/ui/commandbutton.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"
#include "sales/lineui/sliplines.h"

#include <QKeyEvent>
#include <QPushButton>

namespace sales {

SlipScreen::SlipScreen(QWidget *parent) : ui::Screen(parent) {}

SlipScreen::~SlipScreen() = default;

bool SlipScreen::event(QEvent *event)
{
    // An activation before the load is passed over; the base class gets the event in either case.
    if (event->type() == QEvent::WindowActivate && loaded() && takesActivation())
        activate();
    return ui::Screen::event(event);
}

void SlipScreen::build(int heightTwips, std::span<const ui::KeyedCommand> ownKeys)
{
    static constexpr ui::KeyedCommand kShared[] = {
        {u"F2", u"cmd商品", u"商品"},       {u"F5", u"cmd登録", u"登録"},       {u"F6", u"cmd削除", u"削除"},
        {u"F9", u"cmdクリア", u"クリア"},   {u"F11", u"cmd行削除", u"行削除"}, {u"F12", u"cmd行挿入", u"行挿入"},
    };
    // F1 to F12 left to right, each the screen's own or the shared one.
    m_keys.clear();
    for (int n = 1; n <= 12; ++n) {
        const QString key = QStringLiteral("F%1").arg(n);
        const auto in = [&key](std::span<const ui::KeyedCommand> keys) -> const ui::KeyedCommand * {
            for (const ui::KeyedCommand &c : keys)
                if (key == QStringView(c.key))
                    return &c;
            return nullptr;
        };
        // The screen's own command wins over the shared one for the same key, and a key with
        // neither gets no entry. With no own keys six remain: F2, F5, F6, F9, F11 and F12.
        if (const ui::KeyedCommand *c = in(ownKeys) ? in(ownKeys) : in(kShared))
            m_keys.push_back(*c);
    }
    constexpr int kButtonLeft = 60;
    constexpr int kButtonWidth = 880;
    m_基礎 = new ui::Panel(this);
    m_基礎->setObjectName(QStringLiteral("Cn基礎"));
    m_基礎->setGeometryTwips(0, 0, kScreenWidth, heightTwips);
    // The legend names each button's key over it; Esc has no button.
    QWidget *bar = ui::makeEscCommandBar(this, m_基礎, m_keys, kButtonWidth, m_buttons);
    ui::placeTwips(bar, kButtonLeft, 30, kScreenWidth - kButtonLeft, 690);

    // The hooks need the panel and the key bar in place: buildLines() and buildNumberStepper() put
    // their parts on m_基礎, and buildLines() looks up two of the bar's buttons.
    buildButtons();
    buildHeader();
    buildGrid();
    buildTotals();
    buildPanels();
    finishBuild();
}

void SlipScreen::buildLines(SlipLinesTraits traits, const QRect &frame, const QRect &grid)
{
    m_明細 = new ui::Panel(m_基礎);
    m_明細->setObjectName(QStringLiteral("cn明細"));
    m_明細->setFrameShape(QFrame::Box);
    m_明細->setGeometryTwips(frame.x(), frame.y(), frame.width(), frame.height());
    m_lines = new SlipLines(std::move(traits), m_明細, this);
    m_lines->place(grid.x(), grid.y(), grid.width(), grid.height());
    // Both buttons are found by name, so a screen with its own F11 or F12 must keep these names;
    // button() gives null for an unknown one and no connection is made.
    connect(button(QStringLiteral("cmd行削除")), &QPushButton::clicked, m_lines, &SlipLines::DeleteLine);
    connect(button(QStringLiteral("cmd行挿入")), &QPushButton::clicked, m_lines, &SlipLines::InsertLine);
}

void SlipScreen::buildNumberStepper(int maxLength, const std::function<void()> &before,
                                    const std::function<void()> &next)
{
    QWidget *b = m_基礎;
    ui::layout::label(b, QStringLiteral("lbl伝票番号"), QStringLiteral("伝票番号"), 60, 800, 1000);
    const auto step = [&](const QString &name, const QString &caption, int left, const std::function<void()> &f) {
        auto *s = new ui::CommandButton(caption, b);
        s->setObjectName(name);
        s->setFocusPolicy(Qt::NoFocus);
        // The three parts adjoin: 1080 + 360 = 1440 starts the number field, and 1440 + 1200 =
        // 2640 starts the right button.
        ui::placeTwips(s, left, 800, 360, 330);
        connect(s, &QPushButton::clicked, this, f);
        addButton(s);
    };
    step(QStringLiteral("cmdMonBef"), QStringLiteral("◀"), 1080, before);
    m_伝票番号 = ui::layout::text(b, QStringLiteral("txt伝票番号"), 1440, 800, 1200, maxLength);
    m_伝票番号->setDigitsOnly(true);
    m_伝票番号->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    step(QStringLiteral("cmdMonNext"), QStringLiteral("▶"), 2640, next);
}

bool SlipScreen::pressFunctionKey(const QKeyEvent *event)
{
    const int k = event->key();
    if (k < Qt::Key_F1 || k > Qt::Key_F12)
        return false;
    const QString key = QStringLiteral("F%1").arg(k - Qt::Key_F1 + 1);
    for (const ui::KeyedCommand &c : m_keys) {
        if (key == QStringView(c.key)) {
            if (QPushButton *b = button(QString::fromUtf16(c.name)); b && b->isEnabled())
                b->click();
        }
    }
    return true;
}

bool SlipScreen::hideOpenPanel(std::initializer_list<ui::Panel *> panels)
{
    for (ui::Panel *p : panels) {
        if (p->isVisible()) {
            p->hide();
            m_日付->setFocus();
            return true;
        }
    }
    return false;
}

void SlipScreen::refill(ui::ListField *field, const QStringList &items, const std::optional<QString> &shown)
{
    // Read before clear() drops it. An empty string given as shown counts as a text; only nullopt
    // falls back to the field's own.
    const QString text = shown.value_or(field->text());
    field->blockSignals(true);
    field->clear();
    field->addItems(items);
    field->setText(text);
    field->blockSignals(false);
}

db::Value SlipScreen::money(const ui::NumberField *f)
{
    const std::optional<base::Currency> v = f->value();
    return v ? db::Value(*v) : db::Value();
}

QPushButton *SlipScreen::button(const QString &name) const { return m_buttons.value(name); }

// The object name is the lookup key, so it must be set before this call; a second button of the
// same name replaces the first.
void SlipScreen::addButton(QPushButton *b) { m_buttons.insert(b->objectName(), b); }

void SlipScreen::watchDateEntry(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || watched != m_日付)
        return;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Coming back from another window or a popup is no new entry. With 1 April on entry and 2
    // April typed, switching windows and back keeps 1 April, so dateMoved() still reports the
    // change.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_dateOnEntry = m_日付->date();
}

bool SlipScreen::dateMoved() const { return m_日付->date() != m_dateOnEntry; }

} // namespace sales
