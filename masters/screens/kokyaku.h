#pragma once

#include "masters/kokyakudetail.h"
#include "platform/ui/screen.h"

#include <QHash>
#include <QPointer>
#include <QSet>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
struct ColumnUpdate;
class Grid;
class ListField;
class NumberField;
class OptionGroup;
class Panel;
class TextField;
}

namespace masters {

// The customer screen (caption "顧客情報"): the customer list of w顧客一覧
// with its class filter and ticks (kokyaku.cpp), the detail editor panel
// Cn顧客詳細 of one customer (kokyakudetail.cpp) and the print panel
// frm印刷選択 of the ticked customers (kokyakuprint.cpp). Modeless; the
// screen sees every function key before the focused field.
class Kokyaku : public ui::Screen
{
    Q_OBJECT
public:
    explicit Kokyaku(QWidget *parent = nullptr);
    ~Kokyaku() override;

    // The list.
    void FormInit();
    void Clear顧客一覧();
    void Read顧客一覧();
    void OnOff顧客リスト(bool on);
    void Delete顧客削除();
    void SetFocusTargetLine顧客リスト(const QString &name);

    // The detail panel.
    void Read顧客詳細();
    void 顧客詳細クリア(bool clearName);
    void Entry顧客詳細();
    void Delete顧客詳細();
    void SetComb顧客();
    void Read顧客区分();

    // The prints; preview yes shows a preview window, no prints after the
    // printer dialog.
    void ExecTackPrn(bool preview);
    void Prn顧客一覧(bool preview);
    void Prn顧客詳細(bool preview);

    // The panel's entries as they stand, and putting entries into it.
    顧客詳細 detailEntries() const;
    void setDetailEntries(const 顧客詳細 &d);

protected:
    bool keyPreview(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Construction of the three parts.
    void buildList();
    void buildDetail();
    void buildPrint();
    void load();

    // The list's rules: a tick takes yes or no only and is written at once;
    // a double click anywhere on a row turns its tick over.
    void Grid顧客一覧_BeforeColUpdate(ui::ColumnUpdate *u);
    void Grid顧客一覧_AfterColUpdate(int row, int column);
    void Grid顧客一覧_DblClick(int row, int column);

    // Buttons of the list.
    void onBack();
    void onMenu();
    void onClose();
    void closeAtOnce();
    void onHint();
    void on顧客参照();
    void on詳細();
    void onクリア();
    void setListButtonsEnabled(bool on);

    // The panel.
    void on詳細閉じる();
    void on顧客詳細クリア();
    void on登録();
    void on郵便番号();
    void on請求先();
    void nameLeft();
    void postalLeft();
    void listFieldLeft(ui::ListField *field);
    void focusThroughName();
    bool routeDetailKey(QKeyEvent *event);
    // Tab and Shift+Tab while the detail panel is shown: round its fields.
    bool tabInDetail(bool forward);
    void fillList(ui::ListField *field, const QStringList &items);

    // The print panel.
    void on印刷();
    void on印刷開始();
    void on選択閉じる();
    void onオプション();

    bool detailShown() const;
    bool printShown() const;

    // The list.
    ui::ListField *m_cmb顧客区分選択 = nullptr;
    ui::ListField *m_cmb表示順 = nullptr;
    ui::TextField *m_txt顧客数 = nullptr;
    QProgressBar *m_Pbar = nullptr;
    ui::Grid *m_Grid顧客一覧 = nullptr;
    QHash<QString, QPushButton *> m_buttons;

    // The detail panel.
    ui::Panel *m_Cn顧客詳細 = nullptr;
    QTabWidget *m_SSTab1 = nullptr;
    ui::TextField *m_txt顧客名 = nullptr;
    ui::ListField *m_cmb敬称 = nullptr;
    ui::TextField *m_txt印刷名 = nullptr;
    ui::ListField *m_cmb顧客区分 = nullptr;
    ui::ListField *m_cmbクイック = nullptr;
    ui::TextField *m_txtふりがな = nullptr;
    ui::TextField *m_txt電話番号 = nullptr;
    ui::TextField *m_txtFAX = nullptr;
    ui::TextField *m_txt郵便番号 = nullptr;
    ui::TextField *m_txt住所1 = nullptr;
    ui::TextField *m_txt住所2 = nullptr;
    ui::TextField *m_txtMail = nullptr;
    ui::ListField *m_cmb税区分 = nullptr;
    ui::ListField *m_cmb税端数 = nullptr;
    ui::ListField *m_cmb税処理 = nullptr;
    ui::TextField *m_txt締日 = nullptr;
    ui::ListField *m_cmb支払月 = nullptr;
    ui::TextField *m_txt支払日 = nullptr;
    ui::TextField *m_txt請求先 = nullptr;
    ui::NumberField *m_num掛率 = nullptr;
    ui::TextField *m_txt備考 = nullptr;

    // Key routes of the fields: the keys that move on and back, where they
    // go, the page of the detail panel shown on the way, and whether the
    // Delete key is ignored.
    struct Route
    {
        QWidget *next = nullptr;
        QSet<int> nextKeys;
        QWidget *previous = nullptr;
        QSet<int> previousKeys;
        int nextPage = -1;
        int previousPage = -1;
        bool deleteIgnored = false;
    };
    QHash<QWidget *, Route> m_routes;
    QList<QWidget *> m_detailOrder;  // the panel's fields over both pages
    void buildRoutes();

    // The print panel.
    ui::Panel *m_frm印刷選択 = nullptr;
    ui::OptionGroup *m_opt印刷種類1 = nullptr;
    ui::ListField *m_cmbタックメッセージ = nullptr;

    bool m_reading = false;  // a read by the name field is running
};

} // namespace masters
