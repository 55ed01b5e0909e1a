#pragma once

#include "maintenance/screens/hosyupage.h"

class QFrame;
class QLabel;

namespace ui {
class DateField;
class Grid;
class TextField;
}

namespace maintenance {

// Tab 5 "締日消費税保守": one billing customer's invoice-period tax lines,
// optionally within a period, in Grid締日消費税 (bound to w締日消費税);
// ticked lines are deleted and the customer's balances walked again. The
// deletion applies to the customer the list was read for.
class Hosyu締日消費税 : public HosyuPage
{
public:
    explicit Hosyu締日消費税(Hosyu *frame);

    void FormInit() override;
    void load() override;

    void Read月締消費税();
    void LineDelete締日消費税();
    void cmd消費税保守クリア_Click();
    void cmd参照消費税保守_Click();

    ui::TextField *customerField() const { return m_txt締日顧客名; }
    ui::DateField *fromField() const { return m_txt開始; }
    ui::DateField *toField() const { return m_txt終了; }
    ui::Grid *grid() const { return m_Grid締日消費税; }

private:
    ui::TextField *m_txt締日顧客名 = nullptr;
    QFrame *m_ImFrame期間 = nullptr;
    ui::DateField *m_txt開始 = nullptr;
    ui::DateField *m_txt終了 = nullptr;
    QLabel *m_lblから = nullptr;
    ui::Grid *m_Grid締日消費税 = nullptr;
    // The customer whose lines the list holds.
    QString m_listed;
};

} // namespace maintenance
