#pragma once

#include "core/screens/listscreen.h"

#include <QHash>

class QLabel;
class QPushButton;
class QToolButton;

namespace ui {
class DateField;
class Grid;
class ListField;
class NumberField;
class Panel;
}

namespace payments {

// The payment list screen (caption "入金一覧"): the payments of a period for
// one billing customer or all, from the ledger into the work table
// w入金一覧, which the grid Grid明細 shows read-only. Opens the slip a row
// came from; prints or previews the list (rpt入金一覧). Modeless; loaded once
// and kept until 戻る, 閉じる or Esc. Each activation takes a customer and a
// period handed over (gOpen顧客名) once and reads the list.
class NyukinList : public core::ListScreen
{
    Q_OBJECT
public:
    explicit NyukinList(QWidget *parent = nullptr);
    ~NyukinList() override;

    void FormInit();
    void Clear入金一覧();
    void AddCmd顧客名in入金一覧();
    void Read入金一覧();
    void Prn入金一覧(bool preview);

protected:
    bool keyPreview(QKeyEvent *event) override;
    void firstShown() override;

private:
    void build();
    void activate() override;
    void stepMonth(int months);
    void cmd顧客参照_Click();
    void cmd伝票_Click();
    void cmd印刷サブ_Click(int index);

    ui::ListField *m_cmb顧客名 = nullptr;
    ui::DateField *m_txt開始 = nullptr;
    ui::DateField *m_txt終了 = nullptr;
    ui::ListField *m_cmb表示順 = nullptr;
    QWidget *m_ImFrame3D1 = nullptr;  // the period frame
    QWidget *m_ImFrame3D2 = nullptr;  // the total frame
    QLabel *m_lbl期間から = nullptr;
    ui::Grid *m_Grid明細 = nullptr;
    ui::NumberField *m_txt合計 = nullptr;
    QLabel *m_lbl上限 = nullptr;
    ui::Panel *m_SelEnt = nullptr;
    QList<QPushButton *> m_cmd印刷サブ;
    QToolButton *m_cmdMonBef = nullptr;
    QToolButton *m_cmdMonNext = nullptr;
    QHash<QString, QPushButton *> m_buttons;
};

QWidget *createNyukinList();

} // namespace payments
