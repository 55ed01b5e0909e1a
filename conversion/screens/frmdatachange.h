#pragma once

// The screen データ変換: converts this program's earlier data file
// (Rumo2Data.mdb in the program's data folder) into the data file. Opened
// modeless from the maintenance screen's 変換; stays until 閉じる.

#include "conversion/drivers.h"
#include "platform/ui/screen.h"

class QLabel;
class QPushButton;

namespace conversion {

// Named Frmデータ変換 on screen and in the registry; the class name is
// ASCII for the meta-object compiler.
class FrmDataHenkan : public ui::Screen
{
    Q_OBJECT
public:
    explicit FrmDataHenkan(QWidget *parent = nullptr);

    static QString explanation();

    // 実　行: the run, at once, without a question.
    void cmd実行_Click();
    void cmd閉じる_Click();

    bool isRunning() const { return m_running; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool keyPreview(QKeyEvent *event) override;

private:
    void setRunning(bool on);

    QLabel *m_title;
    QLabel *m_step;   // Lbl説明
    QLabel *m_row;    // lbl説明2
    QPushButton *m_run;
    QPushButton *m_close;
    bool m_running = false;
};

QWidget *createFrmデータ変換();

} // namespace conversion
