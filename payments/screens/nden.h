#pragma once

#include "platform/ui/screen.h"

#include <QDate>
#include <QHash>

class QFrame;
class QPushButton;
class QToolButton;

namespace ui {
struct ColumnUpdate;
struct GridKey;
class DateField;
class Grid;
class GridDropDown;
class NumberField;
}

namespace payments {

// The payment slip screen (caption "入金伝票"): the payments and payment
// discounts of one day in the grid Grid入金, bound to the work table
// w入金伝票. Modeless; loaded once and kept until 戻る, 閉じる or Esc.
//
// Loading and activation (design notes):
//  1. The load runs when the screen is first shown: FormInit, then the
//     interrupted slip when the watch center asked for it (the request is
//     taken once), else an empty slip for today.
//  2. Every activation takes a day handed over (gOpen入金日付) once: the date
//     field takes it and the day is read.
//  3. Reading a day, stepping the day and clearing drop the grid's unsaved
//     rows without a question; a save that fails closes the screen and
//     shows the watch center, which can reopen the slip as typed.
class Nden : public ui::Screen
{
    Q_OBJECT
public:
    explicit Nden(QWidget *parent = nullptr);
    ~Nden() override;

    void FormInit();
    void Clear入金伝票();
    void AddCmdin入金伝票();
    // Reads the day of the date field; nothing when it is empty.
    void Read入金伝票();
    void Calc入金伝票();
    void DeleteLine();
    void AddNewRec入金伝票();
    // True when the slip may be saved or deleted; says why not.
    bool ChkGrid入金();
    void Entry入金伝票();
    void Delete入金伝票();
    void Restore入金伝票();

    // The day of the date field; null when it is empty.
    QDate day() const;

protected:
    bool keyPreview(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void firstShown() override;

private:
    void build();
    void load();
    void activate();
    void txt日付_LostFocus();
    void stepDay(int days);
    // The current row's customer cell; empty past the rows.
    QString currentCustomer() const;

    void Grid入金_BeforeColUpdate(ui::ColumnUpdate *u);
    void Grid入金_AfterColUpdate(int row, int col);
    void Grid入金_KeyDown(ui::GridKey *k);
    void Grid入金_KeyPress(ui::GridKey *k);

    void cmd顧客参照_Click();
    void cmd入金一覧_Click();
    void cmd元帳_Click();
    void cmdクリア_Click();

    ui::DateField *m_txt日付 = nullptr;
    QFrame *m_ImFrame3D3 = nullptr;
    QFrame *m_ImFrame3D5 = nullptr;
    ui::NumberField *m_txt合計 = nullptr;
    ui::NumberField *m_num入金件数 = nullptr;
    ui::Grid *m_Grid入金 = nullptr;
    ui::GridDropDown *m_DD入金名称 = nullptr;
    ui::GridDropDown *m_DD金種 = nullptr;
    QToolButton *m_cmdMonBef = nullptr;
    QToolButton *m_cmdMonNext = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    bool m_reading = false;
    bool m_cellClicked = false;
    bool m_dateLeft = false;
};

QWidget *createNden();

} // namespace payments
