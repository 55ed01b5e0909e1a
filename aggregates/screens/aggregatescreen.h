#pragma once

#include "core/screens/listscreen.h"

#include "platform/base/currency.h"
#include "platform/db/error.h"

#include <QHash>
#include <QList>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace report {
class Layout;
}

namespace ui {
class DateField;
class Grid;
class NumberField;
class Panel;
}

namespace aggregates {

// What the four totals and ranking screens share: the command bar (F1 戻る,
// F2 ﾒﾆｭｰ, F7 印刷, F9 クリア, 読込, 閉じる and Esc), the print panel SelEnt
// with its three buttons, the hint button, the month buttons, the progress
// bar, the total box and the read-only grid over the screen's work table.
// A screen builds its conditions above the grid and runs FormInit and its
// clearing when it is first shown. Modeless; loaded once and kept until
// 戻る, 閉じる or Esc.
class AggregateScreen : public core::ListScreen
{
    Q_OBJECT
public:
    // Esc presses 閉じる (the totals), or closes the screen at once (the
    // rankings), the menu shown first when it would be left alone.
    enum class EscKey { Close, CloseAtOnce };

protected:
    struct Look
    {
        const char16_t *name;
        const char16_t *caption;
        EscKey esc;
        int width;       // the screen's width in twips
        int gridTop;     // where the grid starts
        int gridRows;    // rows in view
        int gridWidth;
    };
    AggregateScreen(const Look &look, QWidget *parent);

    // The first show: FormInit and the clearing.
    virtual void load() = 0;
    void firstShown() override { load(); }
    // クリア: the clearing, then the focus on the first field.
    virtual void clearScreen() = 0;
    virtual void read() = 0;
    virtual void stepMonth(int delta) = 0;
    virtual void print(bool preview) = 0;

    bool keyPreview(QKeyEvent *event) override;

    // A label of one 330-twip row, and a raised frame placed by the caller.
    QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                  Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    QFrame *frame(const QString &name);
    // The total box, in its own frame labelled caption.
    QFrame *makeTotal(const QString &caption, int labelWidth, int boxWidth);

    // A date field of the conditions: its formats by the "和暦" setting.
    ui::DateField *dateField(QWidget *parent, const QString &name);
    static void setDateStyle(ui::DateField *field, const QString &shortFormat, const QString &longFormat);
    // The date a print hands on ("yyyy/MM/dd"), empty for an empty field.
    static QString dateText(const ui::DateField *field);
    // The conditions' frame on the first row; the month buttons and 読込
    // stand to its right.
    void placeConditionFrame(QFrame *frame, int frameWidth);
    // Empties the screen's work table and the grid over it.
    void clearWorkTable(const QString &table);
    // After a read: the grid refreshed; a failed write said in the 失敗
    // notice, else the total shown and the focus on the grid when it has
    // rows, or on emptyFocus (when given) when it has none.
    void showRead(const base::Currency &total, const db::Error &error, QWidget *emptyFocus);

    // While a read runs: the bar shown at a value, moved, then hidden.
    void showProgress(int percent);
    void hideProgress();

    // Runs the layout: with preview into a preview window, else to the
    // printer after the printer dialog. A run or a print that fails is said
    // in the 失敗 notice; a cancelled dialog prints nothing.
    void printLayout(report::Layout &layout, bool preview);


    ui::Grid *m_Grid明細 = nullptr;
    ui::NumberField *m_txt合計 = nullptr;
    QProgressBar *m_Pbar = nullptr;
    ui::Panel *m_SelEnt = nullptr;
    QList<QPushButton *> m_cmd印刷サブ;
    QToolButton *m_cmdMonBef = nullptr;
    QToolButton *m_cmdMonNext = nullptr;
    QToolButton *m_cmdHint = nullptr;
    QHash<QString, QPushButton *> m_buttons;

private:
    void cmd印刷サブ_Click(int index);

    Look m_look;
};

} // namespace aggregates
