#pragma once

#include "aggregates/screens/aggregatescreen.h"

namespace aggregates {

// The daily totals (caption "売上日計"): the slips of a month-long run of
// days from a start day, summed per day into w日別集計 with the running
// total and each day's share, the run's total in a box; prints rpt売上日計.
// The grid's cells take edits, which change only the work table (and so a
// later print). A double-click on a day opens the sales list of that day.
// While it loads it takes a day handed over (gOpen日付) as its start.
class DaysList : public AggregateScreen
{
    Q_OBJECT
public:
    explicit DaysList(QWidget *parent = nullptr);

    void FormInit();
    void Clear日別集計();
    void Read日別集計();
    void Prn売上日計(bool preview);
    // Takes a day handed over as the start and reads its run, once.
    void takeHandOver();

protected:
    void load() override;
    void clearScreen() override;
    void read() override { Read日別集計(); }
    void stepMonth(int delta) override;
    void print(bool preview) override { Prn売上日計(preview); }

private:
    void Grid明細_DblClick(int row);

    ui::DateField *m_txt開始 = nullptr;
    QFrame *m_ImFrame3D1 = nullptr;  // the start day
    QFrame *m_ImFrame3D2 = nullptr;  // the total
};

QWidget *createDaysList();

} // namespace aggregates
