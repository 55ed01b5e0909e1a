#pragma once

#include "lookup/screens/lookupdialog.h"
#include "platform/db/database.h"

namespace ui {
class ListField;
}
namespace lookup {
class ArrayModel;
}

namespace lookup::patronseek {

// FrmPatronSeek2, "顧客参照": customers by kana button or by a search over
// reading, telephone, name and address, narrowed to one class; 選択 (F10,
// double-click) hands back the 名称 of the current row in m顧客名.
class FrmPatronSeek2 : public LookupDialog
{
    Q_OBJECT
public:
    explicit FrmPatronSeek2(QWidget *parent = nullptr);

    // Load: opens the data file (false when it cannot be opened), clears and
    // reads the class list. No search runs.
    bool load();

private:
    void Clear顧客参照();
    void GridInit();
    void Read顧客区分();
    void Exec顧客検索();
    void ReadSansyo(const QString &caption);
    void fill(const QList<QList<db::Value>> &rows);
    void choose();

    db::Database m_data;
    ArrayModel *m_model = nullptr;
    QTableView *m_Grid参照 = nullptr;
    ui::ListField *m_cmb顧客区分 = nullptr;
    QLineEdit *m_txt電話番号 = nullptr;
    QLineEdit *m_txt顧客名 = nullptr;
    QLineEdit *m_txtかな = nullptr;
    QLineEdit *m_txt住所1 = nullptr;
    QLineEdit *m_num顧客数 = nullptr;
    QWidget *m_Msg検索中 = nullptr;
};

} // namespace lookup::patronseek
