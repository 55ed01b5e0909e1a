#include "sales/lineui/slipscreen.h"

#include "core/screens/lookups.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>

namespace sales {

SlipScreen::SlipScreen(QWidget *parent) : ui::Screen(parent) {}

SlipScreen::~SlipScreen() = default;

void SlipScreen::buildBase(int heightTwips, std::span<const ui::KeyedCommand> keys)
{
    constexpr int kButtonLeft = 60;
    constexpr int kButtonWidth = 880;
    m_基礎 = new ui::Panel(this);
    m_基礎->setObjectName(QStringLiteral("Cn基礎"));
    m_基礎->setGeometryTwips(0, 0, kScreenWidth, heightTwips);
    // The legend names each button's key over it; Esc has no button.
    m_keys = keys;
    QWidget *bar = ui::makeEscCommandBar(this, m_基礎, keys, kButtonWidth, m_buttons);
    ui::placeTwips(bar, kButtonLeft, 30, kScreenWidth - kButtonLeft, 690);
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

QList<QWidget *> SlipScreen::buildCustomerPages(int left, int top, int width, int height, const QStringList &pages)
{
    m_tab = new QTabWidget(m_基礎);
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    ui::placeTwips(m_tab, left, top, width, height);
    QList<QWidget *> made;
    for (const QString &name : pages) {
        auto *p = new QWidget;
        p->setObjectName(name);
        m_tab->addTab(p, name);
        made << p;
    }
    return made;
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

void SlipScreen::addButton(QPushButton *b) { m_buttons.insert(b->objectName(), b); }

void SlipScreen::watchDateEntry(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || watched != m_日付)
        return;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_dateOnEntry = m_日付->date();
}

bool SlipScreen::dateMoved() const { return m_日付->date() != m_dateOnEntry; }

void SlipScreen::takePostal()
{
    const std::optional<core::郵便選択> chosen = core::askPostal();
    if (!chosen)
        return;
    m_tab->setCurrentIndex(0);
    if (chosen->code.isEmpty()) {
        m_郵便番号->setFocus();
        return;
    }
    m_郵便番号->setText(chosen->code);
    m_住所1->setText(chosen->address);
    ui::focusAtEnd(m_住所1);
}

} // namespace sales
