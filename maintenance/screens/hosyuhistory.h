#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace ui {
class Grid;
class ListField;
}

namespace maintenance {

// The maintenance screen's page "商品売上実績": one customer's product sales
// history, copied into w商品売上実績, edited in the grid
// Grid商品売上実績 (cells only; no rows added or removed by the grid) and
// written back whole by 登録; 行削除 removes the ticked rows from the
// customer's history. The hosting screen fills the customer list
// (AddCmd顧客名) and calls Clear売上実績 when it loads.
class HosyuHistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit HosyuHistoryPage(QWidget *parent = nullptr);
    ~HosyuHistoryPage() override;

    // The customer names of the list cmb顧客売上実績; with none the list
    // keeps what it held.
    void AddCmd顧客名(const QStringList &names);

    void Clear売上実績();
    void Read売上実績();
    void Entry商品売上実績(bool confirm);
    void Delete商品売上実績();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void FormInit();
    void cmd顧客商品実績_Click();
    void cmd行削除_Click();
    void cmdHint4_Click();

    ui::ListField *m_cmb顧客売上実績 = nullptr;
    ui::Grid *m_Grid商品売上実績 = nullptr;
    QHash<QString, QPushButton *> m_buttons;
};

// The page for the maintenance screen's tab "商品売上実績".
QWidget *createHosyuHistoryPage(QWidget *parent = nullptr);

} // namespace maintenance
