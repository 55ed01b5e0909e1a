/*
 * Builds a window with a wrapping text label, two picture boxes side by side and a close button,
 * and loads image files into such boxes. The constructor leaves the label and boxes empty, so
 * their contents have to be set afterwards. Qt's parent chain owns the widgets.
 */
#include "core/screens/denpyoimg.h"

#include "platform/ui/commandbutton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace core {

DenpyoImg::DenpyoImg(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DenpyoImg"));
    setWindowTitle(QStringLiteral("伝票イメージ"));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("imContainer3D1"));
    frame->setFrameShape(QFrame::StyledPanel);

    m_Label1 = new QLabel(frame);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_Label1->setWordWrap(true);
    m_Picture1 = new QLabel(frame);
    m_Picture1->setObjectName(QStringLiteral("Picture1"));
    m_Picture2 = new QLabel(frame);
    m_Picture2->setObjectName(QStringLiteral("Picture2"));
    for (QLabel *p : {m_Picture1, m_Picture2}) {
        p->setAlignment(Qt::AlignCenter);
        p->setMinimumSize(240, 320);
        p->setFrameShape(QFrame::Box);
    }

    auto *close = new ui::CommandButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("cmd閉じる"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(m_Picture1);
    pictures->addWidget(m_Picture2);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(m_Label1);
    // The stretch gives spare height to the pictures, not the text.
    inner->addLayout(pictures, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
}

bool DenpyoImg::loadPicture(QLabel *picture, const QString &path)
{
    if (!picture)
        return false;
    QPixmap pm;
    if (path.isEmpty() || !pm.load(path)) {
        // Drops the old picture, so a failed load does not leave another file's image on show.
        picture->clear();
        return false;
    }
    // Fitted to the label's size at this moment; a later resize does not refit it. A 480x320 image
    // in a 240x320 box becomes 240x160.
    picture->setPixmap(pm.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

QWidget *createDenpyoImg()
{
    // Created without a parent, so the caller has to delete it.
    return new DenpyoImg;
}

} // namespace core
