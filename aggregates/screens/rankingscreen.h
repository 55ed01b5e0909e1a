#pragma once

#include "aggregates/screens/aggregatescreen.h"
#include "aggregates/shares.h"
#include "platform/db/error.h"

namespace ui {
class ListField;
}

namespace aggregates {

// What the two rankings share above the grid: the period with its month
// steps, the class or category list, the rows shown (表示順位) and the
// total box. A date field a clerk leaves empty takes the first or the last
// day of this month.
class RankingScreen : public AggregateScreen
{
    Q_OBJECT
protected:
    // name: the class list's name (cmb顧客区分, cmb商品区分), caption its label;
    // totalCaption the total box's label ("合 計" and "合計").
    RankingScreen(const Look &look, const QString &listName, const QString &listCaption, const QString &totalCaption,
                  QWidget *parent);

    // The period frame and its fields placed by the date style; the date
    // formats set.
    void placePeriod();
    // Both dates, their defaults filled in and shown.
    期間 completePeriod();
    void clearConditions();
    // Fills the class list from the code list of that kind, in code order.
    void fillClasses(const QString &kind);
    int rowLimit() const;
    void stepMonth(int delta) override;
    // The period and the total a print hands on to the layout.
    void keepPeriodForPrint();

    ui::DateField *m_txt開始 = nullptr;
    ui::DateField *m_txt終了 = nullptr;
    ui::ListField *m_cmb区分 = nullptr;
    ui::ListField *m_cmb表示順位 = nullptr;
    QFrame *m_ImFrame3D1 = nullptr;  // the period
    QFrame *m_ImFrame3D2 = nullptr;  // the total
    QLabel *m_lbl期間から = nullptr;
    // Where a screen puts a further condition on the second row.
    int m_conditionsRight = 0;
};

} // namespace aggregates
