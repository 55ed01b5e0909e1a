#pragma once

#include "maintenance/screens/hosyupage.h"

class QLabel;

namespace ui {
class ListField;
class Panel;
}

namespace maintenance {

struct FddPrompts;

// Tab 1 "データコピー": the copy of the data file out to a file of the
// user's choice and back, and the backup over several disks in the drive
// of cmbFDD with its restore. The frame puts the first drive into the field
// at its load. The progress line FddMsg (panel CnFddMsg) shows how far a run
// has come.
class Hosyuデータコピー : public HosyuPage
{
public:
    explicit Hosyuデータコピー(Hosyu *frame);

    void load() override;

    ui::ListField *driveField() const { return m_cmbFDD; }

    void SaveDataFileToHdd();
    void ReadDataFileFromHdd();
    void cmdFD書込_Click();
    void cmdFD読込_Click();

private:
    void showProgress(const QString &text);
    FddPrompts prompts();

    ui::ListField *m_cmbFDD = nullptr;
    ui::Panel *m_CnFddMsg = nullptr;
    QLabel *m_FddMsg = nullptr;
};

} // namespace maintenance
