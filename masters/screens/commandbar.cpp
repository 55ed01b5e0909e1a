/*
 * Builds Tab-only command buttons and sets them in a row under a legend of their key names.
 * makeCommandBar copies each button's width to the label above it, so the buttons must have their
 * final width before the bar is built.
 */
#include "masters/screens/commandbar.h"

#include "platform/ui/commandbutton.h"
#include "platform/ui/screen.h"
#include "platform/ui/twips.h"

#include <QHBoxLayout>
#include <QLabel>

namespace masters {

QPushButton *makeCommandButton(QWidget *parent, const char *name, const QString &caption, int widthTwips)
{
    auto *b = new ui::CommandButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setFocusPolicy(Qt::TabFocus);
    b->setFixedWidth(ui::twipsToPixelsX(widthTwips, parent));
    return b;
}

CommandBar makeCommandBar(QWidget *parent, const QString &legendName,
                          const QList<std::pair<QPushButton *, QString>> &keyedButtons)
{
    auto *legend = new QWidget(parent);
    legend->setObjectName(legendName);
    auto *legendLayout = new QHBoxLayout(legend);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    for (const auto &[button, key] : keyedButtons) {
        auto *l = new QLabel(key, legend);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(button->width());
        legendLayout->addWidget(l);
        buttons->addWidget(button);
        // The key the legend names clicks the button it stands over.
        if (auto *screen = qobject_cast<ui::Screen *>(parent))
            screen->bindCommandKey(ui::Screen::legendKey(key), button);
    }
    legendLayout->addStretch();
    buttons->addStretch();
    // The legend already belongs to the parent, but the button layout has no parent yet: the
    // caller has to add it to a layout of its own.
    return {legend, buttons};
}

} // namespace masters
