#pragma once

#include "aggregates/screens/aggregatescreen.h"

namespace aggregates {

// The monthly totals (caption "売上月計"): the slips of twelve months from a
// start month, summed per month into w月別集計 with the running total and
// each month's share, the twelve-month total in a box; prints rpt月別集計;
// a double-click on a month opens the daily totals of that month.
class MonthList : public AggregateScreen
{
    Q_OBJECT
public:
    explicit MonthList(QWidget *parent = nullptr);

    void FormInit();
    void Clear月別集計();
    void Read月別集計();
    void Prn売上月計(bool preview);

protected:
    void load() override;
    void clearScreen() override;
    void read() override { Read月別集計(); }
    void stepMonth(int delta) override;
    void print(bool preview) override { Prn売上月計(preview); }

private:
    void Grid明細_DblClick(int row);

    ui::DateField *m_txt開始 = nullptr;
    QFrame *m_ImFrame3D1 = nullptr;  // the start month
    QFrame *m_ImFrame3D2 = nullptr;  // the total
};

QWidget *createMonthList();

} // namespace aggregates
