#pragma once

#include "lookup/screens/lookupdialog.h"
#include "platform/db/database.h"

class QStringListModel;

namespace lookup::jotseek {

// FrmJotSeek, "メモ参照": the memo phrases of the code list; 選択 (F10)
// hands the current one back in mMemo, 閉じる (Esc) hands nothing back.
class FrmJotSeek : public LookupDialog
{
    Q_OBJECT
public:
    explicit FrmJotSeek(QWidget *parent = nullptr);

    // Load: binds the list to the work file and runs ReadMemo. Failures leave
    // the list empty; the dialog opens all the same.
    void load();

private:
    void ReadMemo();
    void choose();

    db::Database m_work;
    QStringListModel *m_model = nullptr;
    QTableView *m_Grid = nullptr;
};

} // namespace lookup::jotseek
