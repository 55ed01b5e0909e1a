#pragma once

#include "aggregates/screens/aggregatescreen.h"

namespace aggregates {

// The sales totals of a run from a start: the slips summed per month or per
// day into the period's work table with the running total and each one's
// share, the run's total in a box, and the period's report. One screen, two
// periods:
// - MonthList (caption "売上月計"): twelve months from a start month into
//   w月別集計, prints rpt月別集計; a double-click on a month opens the daily
//   totals of that month.
// - DaysList (caption "売上日計"): a month-long run of days from a start day
//   into w日別集計, prints rpt売上日計. Its cells take edits, which change
//   only the work table (and so a later print). A double-click on a day
//   opens the sales list of that day. While it loads it takes a day handed
//   over (gOpen日付) as its start.
// Clear集計, Read集計 and Prn集計 are the screens' Clear月別集計 /
// Clear日別集計, 読込 and Prn売上月計 / Prn売上日計.
class TotalList : public AggregateScreen
{
    Q_OBJECT
public:
    enum class Period { Month, Day };
    // What the two periods differ in (totallist.cpp).
    struct Kind;

    void FormInit();
    void Clear集計();
    void Read集計();
    void Prn集計(bool preview);
    // The daily totals: takes a day handed over as the start and reads its
    // run, once.
    void takeHandOver();

protected:
    TotalList(Period period, QWidget *parent);

    void load() override;
    void clearScreen() override;
    void read() override { Read集計(); }
    void stepMonth(int delta) override;
    void print(bool preview) override { Prn集計(preview); }

private:
    // The months or days in the grid by the 年号 setting.
    void setKeyFormat();
    void Grid明細_DblClick(int row);
    void openDailyTotals(int row);
    void openSalesList(int row);

    Period m_period;
    const Kind &m_kind;
    ui::DateField *m_txt開始 = nullptr;
    QFrame *m_ImFrame3D1 = nullptr;  // the start
    QFrame *m_ImFrame3D2 = nullptr;  // the total
};

class MonthList : public TotalList
{
    Q_OBJECT
public:
    explicit MonthList(QWidget *parent = nullptr) : TotalList(Period::Month, parent) {}
};

class DaysList : public TotalList
{
    Q_OBJECT
public:
    explicit DaysList(QWidget *parent = nullptr) : TotalList(Period::Day, parent) {}
};

QWidget *createMonthList();
QWidget *createDaysList();

} // namespace aggregates
