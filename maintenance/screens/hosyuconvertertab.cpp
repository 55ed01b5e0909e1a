/*
 * Lays out the tab that imports an older edition's data and gives its two input fields their
 * starting values. The constructor builds the edition list and the path field first and then hands
 * both to a HosyuConvert, whose click handlers do the work. The tab itself starts no conversion.
 */
#include "maintenance/screens/hosyuconvertertab.h"

#include "maintenance/screens/hosyuconvert.h"

#include "platform/ui/listfield.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"

#include <QLabel>

namespace maintenance {

namespace {

QLabel *caption(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::placeTwips(l, left, top, width, 330);
    return l;
}

} // namespace

Hosyuデータコンバータ::Hosyuデータコンバータ(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tabデータコンバータ"))
{
    caption(this, QStringLiteral("lblアプリ名"), QStringLiteral("読み込むアプリ名"), 240, 600, 1950);
    m_cmbアプリ名 = ui::makePickList(QStringLiteral("cmbアプリ名"), this);
    ui::placeTwips(m_cmbアプリ名, 2250, 600, 2400, 330);
    caption(this, QStringLiteral("lblSrcPath"), QStringLiteral("相手データのバス"), 240, 1020, 1950);
    m_txtSrcPath = new ui::TextField(this);
    m_txtSrcPath->setObjectName(QStringLiteral("txtSrcPath"));
    ui::placeTwips(m_txtSrcPath, 2250, 1020, 5880, 330);
    hintButton(QStringLiteral("cmdHint5"), 10440, 180);

    auto *classes = new QLabel(QStringLiteral("顧客区分、商品区分の追加"), this);
    classes->setObjectName(QStringLiteral("lbl区分追加"));
    classes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui::placeTwips(classes, 240, 3600, 3660, 330);
    hintButton(QStringLiteral("cmdHint6"), 10440, 3540);

    // Must stay after both fields are made, because their pointers are passed here by value and
    // would still be null earlier. The tab keeps no pointer to the new object.
    new HosyuConvert(frame, this, m_cmbアプリ名, m_txtSrcPath);
}

void Hosyuデータコンバータ::FormInit()
{
    // The last argument is the entry shown after filling, so it should be one of the two in the
    // list.
    ui::fillList(m_cmbアプリ名, {QStringLiteral("販売管理Ru"), QStringLiteral("販売管理Rumo")}, QStringLiteral("販売管理Ru"));
    m_txtSrcPath->setText(QStringLiteral("c:\\HanbaiRu\\data\\RuData.mdb"));
}

} // namespace maintenance
