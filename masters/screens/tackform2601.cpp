/*
 * Shows twelve label positions as clickable frames and keeps the chosen index in the session's
 * gTack開始位置. The constructor gives each frame a callback to chooseTack, which repaints through
 * paintTacks and then stores the index. On opening, the stored index is limited to 0 to 11 for
 * painting only, so a stored 15 would show as the twelfth frame.
 */
#include "masters/screens/tackform2601.h"

#include "core/screens/navigation.h"
#include "core/session.h"
#include "platform/ui/colors.h"
#include "platform/ui/commandbutton.h"
#include "platform/ui/panel.h"
#include "platform/ui/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace masters {

namespace {

const QColor kChosen(123, 175, 114);
const QColor kFree(255, 255, 255);

// A label frame that reports a click.
class TackFrame : public ui::Panel
{
public:
    using ui::Panel::Panel;
    std::function<void()> onClick;

protected:
    // Reacts to the press, not the release. Other buttons, and a left press while onClick is
    // unset, get the base class's handling.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onClick)
            onClick();
        else
            ui::Panel::mousePressEvent(event);
    }
};

void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixelsX(left, w), ui::twipsToPixelsY(top, w), ui::twipsToPixelsX(width, w),
                   ui::twipsToPixelsY(height, w));
}

} // namespace

TackForm2601::TackForm2601(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("TackForm2601"));
    setWindowTitle(QStringLiteral("タックシール印字位置指定"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *instruction = new QLabel(QStringLiteral("印刷開始位置をクリックしてください"), this);
    instruction->setObjectName(QStringLiteral("lblInstruction"));
    placeTwips(instruction, 330, 60, 3000, 255);

    // Two columns and six rows, index = position − 1, row by row.
    for (int i = 0; i < 12; ++i) {
        auto *frame = new TackFrame(this);
        frame->setObjectName(QStringLiteral("tacks"));
        frame->setProperty("index", i);
        frame->setFrameShape(QFrame::Panel);
        frame->setFrameShadow(QFrame::Raised);
        frame->setLineWidth(2);
        // Even indexes go left, odd ones right, and i / 2 is the row: i = 5 lands at left 1725 and
        // top 345 + 2 * 525 = 1395, and shows number 6.
        frame->setGeometryTwips(i % 2 == 0 ? 330 : 1725, 345 + (i / 2) * 525, 1200, 465);
        auto *number = new QLabel(QString::number(i + 1), frame);
        number->setAlignment(Qt::AlignCenter);
        // The number covers the whole frame, so presses must pass through it to reach TackFrame.
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        number->setGeometry(0, 0, frame->width(), frame->height());
        frame->onClick = [this, i] { chooseTack(i); };
        m_tacks << frame;
    }

    auto *model = new QLabel(QStringLiteral("Nalvo K-401"), this);
    model->setObjectName(QStringLiteral("lblModel"));
    placeTwips(model, 330, 3570, 1800, 255);

    auto *close = new ui::CommandButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("cmd閉じる"));
    placeTwips(static_cast<QWidget *>(close), 1725, 3510, 1200, 390);
    // A form registered under its object name is unloaded through core; otherwise a plain close
    // deletes it by WA_DeleteOnClose.
    connect(close, &QPushButton::clicked, this, [this] {
        if (core::loadedScreen(objectName()) == this)
            core::unloadScreen(this);
        else
            this->close();
    });

    resize(ui::twipsToPixelsX(3300, this), ui::twipsToPixelsY(4100, this));
    // Opening shows the position in force; the value itself stays.
    paintTacks(qBound(0, core::session().list.gTack開始位置, 11));
}

// An index outside the frames is ignored, leaving both the colours and the stored position
// unchanged.
void TackForm2601::chooseTack(int index)
{
    if (index < 0 || index >= m_tacks.size())
        return;
    paintTacks(index);
    core::session().list.gTack開始位置 = index;
}

// Repaints every frame, so the previous choice turns white without having to be remembered.
void TackForm2601::paintTacks(int chosen)
{
    for (int i = 0; i < m_tacks.size(); ++i)
        ui::setBackColor(m_tacks[i], i == chosen ? kChosen : kFree);
}

} // namespace masters
