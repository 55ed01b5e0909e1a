#pragma once

#include "core/screens/listscreen.h"

#include <QHash>

class QPushButton;

namespace ui {
class Grid;
class ListField;
class NumberField;
class Panel;
}

namespace maintenance {

// The balance list screen (caption "残高一覧"): the billing customers with a
// non-zero balance, of one customer category or all, in the work table
// w顧客残高一覧 that the grid Grid明細 shows read-only, with their total.
// Prints or previews the list (rpt顧客残高一覧) and opens the sales list on
// the customer of the current row. Modeless; loaded once and kept until 戻る,
// 閉じる or Esc. Nothing is listed until 読込.
class ZandakaList : public core::ListScreen
{
    Q_OBJECT
public:
    explicit ZandakaList(QWidget *parent = nullptr);
    ~ZandakaList() override;

    void Clear残高一覧();
    void FormInit();
    void Read残高一覧();
    void SetFocusTargetLine残高一覧(const QString &名称);
    void Read顧客区分();

protected:
    void firstShown() override;

private:
    void build();
    void cmd顧客参照_Click();
    void cmd印刷_Click();
    void cmd売上一覧_Click();
    void cmdクリア_Click();
    void cmd印刷サブ_Click(int index);

    ui::ListField *m_cmb顧客区分 = nullptr;
    ui::ListField *m_cmb表示順 = nullptr;
    ui::Grid *m_Grid明細 = nullptr;
    ui::NumberField *m_txt合計 = nullptr;
    ui::Panel *m_SelEnt = nullptr;
    QList<QPushButton *> m_cmd印刷サブ;
    QHash<QString, QPushButton *> m_buttons;
};

QWidget *createZandakaList();

} // namespace maintenance
