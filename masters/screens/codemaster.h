#pragma once

#include "platform/ui/screen.h"

class QTabWidget;
class QFrame;
class QPushButton;

namespace ui {
class Grid;
class ListField;
struct ColumnUpdate;
struct GridKey;
struct RowUpdate;
}

namespace masters {

// The code-list screen: the 99 slots of one kind on the first page, the
// remark phrases of sales slips on the second. What a button acts on
// depends on the page on top.
class CodeMaster : public ui::Screen {
    Q_OBJECT
public:
    explicit CodeMaster(QWidget *parent = nullptr);

    // The screen's operations, as the buttons run them.
    void FormInit();
    void Clearコード明細();
    void Clearコード売伝備考明細();
    void Readコードマスタ();
    void Read売伝備考();
    void Entryコードマスタ();
    void Entry売伝備考();
    void Deleteコードマスタ();
    void DelLine売伝備考();
    void AddNewRec売伝備考();

    void cmd読込_Click();
    void cmd登録_Click();
    void cmd削除_Click();
    void cmdクリア_Click();

protected:
    bool keyPreview(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Gridコードマスタ_BeforeColUpdate(ui::ColumnUpdate *u);
    void Gridコードマスタ_DblClick(int row, int column);
    void Gridコードマスタ_KeyDown(ui::GridKey *k);
    void Gridコードマスタ_BeforeUpdate(ui::RowUpdate *u);
    void Grid売伝備考_KeyDown(ui::GridKey *k);

    bool onCodePage() const;
    // The kind whose slots are written, the grid's pending edit committed;
    // empty when none is chosen (said, and the focus put on the list).
    QString kindToWrite();
    void kindLeft();
    void applyKindWidths();
    void bindGrids();

    QTabWidget *m_SSTab1;
    ui::ListField *m_cmb区分;
    QFrame *m_ImFrame3D2;
    ui::Grid *m_Gridコードマスタ;
    ui::Grid *m_Grid売伝備考;
};

} // namespace masters
