/*
 * Lays out the data copy tab, a drive field with its label and a hint button, and preselects a
 * drive when the frame loads the page.
 */
#include "maintenance/screens/hosyu1.h"

#include "platform/ui/listfield.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/twips.h"

#include <QLabel>

namespace maintenance {

Hosyuデータコピー::Hosyuデータコピー(Hosyu *frame) : HosyuPage(frame, QStringLiteral("Tabデータコピー"))
{
    auto *drive = new QLabel(QStringLiteral("ドライブ"), this);
    drive->setObjectName(QStringLiteral("lblFDD"));
    drive->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::placeTwips(drive, 240, 300, 900, 330);
    m_cmbFDD = ui::makePickList(QStringLiteral("cmbFDD"), this);
    m_cmbFDD->addItems({QStringLiteral("A:"), QStringLiteral("B:"), QStringLiteral("C:"), QStringLiteral("D:"),
                        QStringLiteral("E:"), QStringLiteral("F:"), QStringLiteral("G:")});
    ui::placeTwips(m_cmbFDD, 1230, 300, 1200, 330);
    hintButton(QStringLiteral("cmdHint2"), 10440, 180);
}

// Resets the field to the first entry, A:, whatever was chosen before; the count test guards
// against reading from an empty list.
void Hosyuデータコピー::load()
{
    if (m_cmbFDD->count() > 0)
        m_cmbFDD->setText(m_cmbFDD->itemText(0));
}

} // namespace maintenance
