#pragma once

#include "maintenance/screens/hosyupage.h"

namespace ui {
class ListField;
}

namespace maintenance {

// Tab 1 "データコピー": the copy of the data file out and back and the
// backup over several disks, with the drive field cmbFDD. The frame puts the
// first drive into the field at its load.
class Hosyuデータコピー : public HosyuPage
{
public:
    explicit Hosyuデータコピー(Hosyu *frame);

    void load() override;

    ui::ListField *driveField() const { return m_cmbFDD; }

private:
    ui::ListField *m_cmbFDD = nullptr;
};

} // namespace maintenance
