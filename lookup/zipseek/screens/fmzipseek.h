#pragma once

#include "lookup/screens/lookupdialog.h"
#include "platform/db/database.h"

namespace ui {
class ListField;
}
namespace lookup {
class ArrayModel;
}

namespace lookup::zipseek {

struct PostalResult;

// FmZipSeek, "郵便番号検索": a postal code and address found by code, by a
// city or town reading, or through the prefecture → city → town lists with
// kana type-ahead; 選択 (F10) hands back the code and the address with the
// typed block number.
class FmZipSeek : public LookupDialog
{
    Q_OBJECT
public:
    explicit FmZipSeek(QWidget *parent = nullptr);

    // Opening: both databases, the prefecture list and the local-area
    // preset. False when a database cannot be opened or the data file lacks
    // 都道府県 or the local-area columns.
    bool load();

protected:
    bool keyPreview(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum List { Prefecture, City, Town };

    void Clear郵便検索();
    void Seek郵便番号();
    void Seek市町村かな(int mode);
    bool showResult(const PostalResult &r);
    void setRows(QList<QList<db::Value>> rows);
    bool read都道府県();
    bool ChkLocalEria();
    void read市町村();
    void read町名();
    void ReadGrid町名();
    void codeFromCurrentRow();
    void search();
    void choose();
    void close閉じる();
    void typeAhead(List list, QKeyEvent *event);
    bool listKey(List list, QKeyEvent *event);
    bool textKey(QLineEdit *field, QKeyEvent *event);
    void currentRowChanged(int row);

    db::Database m_data;
    db::Database m_yubin;
    ArrayModel *m_model = nullptr;
    QTableView *m_Grid = nullptr;
    QLineEdit *m_TXT郵便番号 = nullptr;
    ui::ListField *m_lists[3] = {};
    QString m_buffers[3];
    QLineEdit *m_TXT番地 = nullptr;
    QLineEdit *m_TXT市町村かな = nullptr;
    QLineEdit *m_TXT町名かな = nullptr;
    QWidget *m_Msg検索 = nullptr;
    bool m_loading = false;
};

} // namespace lookup::zipseek
