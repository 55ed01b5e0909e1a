#pragma once

#include "platform/db/value.h"
#include "platform/ui/screen.h"
#include "settings/settinginfo.h"

#include <QList>
#include <array>

class QCheckBox;
class QTabWidget;

namespace ui {
class DateField;
class ListField;
class NumberField;
class TextField;
}

namespace settings {

// The settings screen "設定": the company-wide settings of 自社情報 and the
// two file locations. One shared instance, modeless.
//
// Its fields are the state: 登録 writes what they show. Two rules keep the
// numbering safe: a counter is written only when the user typed another
// number into it (never below the highest saved document), and when the
// screen comes back into view after the row was changed elsewhere (a slip
// saved meanwhile), it shows the row again.
class SettingInfo : public ui::Screen
{
    Q_OBJECT
public:
    explicit SettingInfo(QWidget *parent = nullptr);

    // The screen's operations.
    void Clear設定();
    void Read設定();
    void 登録();
    void 削除();
    void pickDataFile();
    void pickYubinFile();

    // What the fields hold, and putting values into them.
    設定値 fields() const;
    void setFields(const 設定値 &v);

protected:
    bool event(QEvent *event) override;

private:
    void build();
    QWidget *page1();
    QWidget *page2();
    // The open dialog for a file of ours; the chosen path goes into path.
    void pickFile(ui::TextField *path, const QString &title, const QString &filter);
    // Reads the fields from the row again when the row changed since the
    // screen last read or saved it.
    void refreshIfStale();
    QList<db::Value> snapshot();
    void remember();

    QTabWidget *m_SSTab = nullptr;
    ui::NumberField *m_txt税率 = nullptr;
    ui::DateField *m_txt税実施 = nullptr;
    ui::NumberField *m_txt税率2 = nullptr;
    ui::ListField *m_cmb税区分 = nullptr;
    ui::ListField *m_cmb税端数 = nullptr;
    ui::ListField *m_cmb税処理 = nullptr;
    ui::ListField *m_cmb請求書合計 = nullptr;
    ui::ListField *m_cmb年号 = nullptr;
    QCheckBox *m_chk顧客登録 = nullptr;
    QCheckBox *m_chk担当登録 = nullptr;
    QCheckBox *m_chk入金金種登録 = nullptr;
    QCheckBox *m_chk顧客区分登録 = nullptr;
    QCheckBox *m_chk商品登録 = nullptr;
    QCheckBox *m_chk敬称登録 = nullptr;
    QCheckBox *m_chk単位登録 = nullptr;
    QCheckBox *m_chk売上実績 = nullptr;
    std::array<QCheckBox *, 3> m_商品参照リスト{};
    QCheckBox *m_chk商品区分登録 = nullptr;
    ui::NumberField *m_txt売上伝票番号MAX = nullptr;
    ui::NumberField *m_txt見積番号max = nullptr;
    QCheckBox *m_chkYubinEria = nullptr;
    ui::TextField *m_txtYubinEriaName = nullptr;
    ui::NumberField *m_numメモインデント数 = nullptr;
    QCheckBox *m_chkメモ太字 = nullptr;
    ui::NumberField *m_num商品インデント数 = nullptr;
    QCheckBox *m_chk単価小数 = nullptr;
    QCheckBox *m_chk数量小数 = nullptr;
    QCheckBox *m_chk税計算 = nullptr;
    QCheckBox *m_chk複数商品参照 = nullptr;
    ui::NumberField *m_num商品検索数量 = nullptr;
    QCheckBox *m_chkゼロ表示 = nullptr;
    ui::ListField *m_cmb売上一覧読込順 = nullptr;
    ui::ListField *m_cmb顧客クイック = nullptr;
    ui::ListField *m_cmb金額端数 = nullptr;
    ui::ListField *m_cmb金額端数丸め位置 = nullptr;
    ui::ListField *m_cmb売伝明細行数 = nullptr;
    ui::ListField *m_cmb掛率端数 = nullptr;
    ui::ListField *m_cmb掛率端数丸め位置 = nullptr;
    ui::ListField *m_cmb見積書明細行数 = nullptr;
    ui::ListField *m_cmb内税消費税表示 = nullptr;
    QCheckBox *m_Chk有効期限登録 = nullptr;
    QCheckBox *m_Chk支払条件登録 = nullptr;
    QCheckBox *m_Chk受渡場所登録 = nullptr;
    ui::TextField *m_txtDataPath = nullptr;
    ui::TextField *m_txtYubinPath = nullptr;

    // The counters as the screen last read or saved them.
    db::Value m_read売上伝票番号MAX;
    db::Value m_read見積書番号MAX;
    QList<db::Value> m_snapshot;
};

// The registry's factory.
QWidget *createSettingInfo();

} // namespace settings
