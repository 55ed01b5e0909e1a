#pragma once

#include "lookup/screens/lookupdialog.h"
#include "platform/db/database.h"

namespace lookup {
class ArrayModel;
}

namespace lookup::noteseek {

// FrmUdenBiko, "売上伝票の備考参照": the remark phrases, most used first;
// 選択 (F10) hands the current phrase back in m内容.
class FrmUdenBiko : public LookupDialog
{
    Q_OBJECT
public:
    explicit FrmUdenBiko(QWidget *parent = nullptr);

    // Load: the list bound to the work file, then ReadData. Failures leave
    // the list as the work table holds it; the dialog opens all the same.
    void load();

private:
    void InitGrid();
    void ReadData();
    void refresh();
    void choose();

    db::Database m_work;
    ArrayModel *m_model = nullptr;
    QTableView *m_Grid明細 = nullptr;
};

} // namespace lookup::noteseek
