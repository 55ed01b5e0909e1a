#pragma once

#include "lookup/screens/lookupdialog.h"
#include "platform/db/database.h"

namespace ui {
class ListField;
}
namespace lookup {
class ArrayModel;
}

namespace lookup::wareseek {

// FrmWareSeek2, "商品検索": products by kana button, by name and by class;
// single choice hands one product over, multiple choice the marked codes.
class FrmWareSeek2 : public LookupDialog
{
    Q_OBJECT
public:
    explicit FrmWareSeek2(QWidget *parent = nullptr);

    // Load: FormInit, opens the data file (false when it cannot be opened),
    // clears, reads the class list. No search runs.
    bool load();

private:
    void FormInit();
    void Read商品区分();
    void Clear商品検索();
    void InitGrid();
    void ReadData商品参照();
    void ReadSansyo(const QString &caption);
    void fill(const QList<QList<db::Value>> &found);
    void Get商品チェックマーク();
    void doubleClicked(int row);
    void choose();
    void close閉じる();
    void switchMode();
    bool singleMode() const;

    db::Database m_data;
    ArrayModel *m_model = nullptr;
    QTableView *m_TDBGrid = nullptr;
    ui::ListField *m_cmb商品区分 = nullptr;
    QLineEdit *m_txt商品名 = nullptr;
    QLineEdit *m_num商品数 = nullptr;
    QPushButton *m_cmd選択モード = nullptr;
    QWidget *m_Msg検索中 = nullptr;
};

} // namespace lookup::wareseek
