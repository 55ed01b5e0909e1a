#pragma once

// The customer block of a slip-like screen (the sales slip, the estimate):
// the person in charge, the customer with its address, class, quick mark,
// closing day and rate, the billing customer, and the tax settings a
// customer brings, on the tab pages SSTab1. The block makes its fields where
// the screen places them and keeps their rules: what leaving a field cuts,
// checks, registers or fills in, what a customer found by name copies in,
// the postal lookup and the clear. The screen routes keys through the
// fields, hears from the block by signals, and reads and writes its values;
// what differs between the screens is a field of the traits (docs/sales.md,
// "The customer block").

#include "platform/base/currency.h"
#include "platform/ui/listfield.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QTabWidget;
class QWidget;

namespace ui {
class NumberField;
class TextField;
}

namespace sales {

// The defaults are the slip's rules.
struct CustomerBlockTraits
{
    // The name, reading, address lines and billing customer are cut to 40
    // Shift-JIS bytes when left, silently, and the cut name is looked up (the
    // slip). Else the name is checked as a code list is (20 characters, a
    // beep, the focus back, nothing looked up until it fits) and the other
    // fields keep to their lengths (the estimate).
    bool cutTo40Bytes = true;
    // The closing day is 1–31 or empty: a customer's 0 comes in empty and a
    // day outside is emptied when the field is left (the slip). Else it shows
    // what the customer holds, 0 included (the estimate).
    bool closingDayOneTo31 = true;
    // 税処理 is a tax setting of the document: the customer brings it, the
    // clear refills its list and leaving it recomputes the totals (the slip).
    // The estimate's is left alone, empty.
    bool taxHandling = true;
    // An emptied name clears the whole block (the slip). Else it clears the
    // reading, postal code, address lines, telephone, honorific and person in
    // charge, the tax kind and rounding going back to the company's (the
    // estimate).
    bool emptyNameClearsAll = true;
    // A class left empty gives the rate too, as any class does, while the
    // rate is empty or 0 (the estimate); else only a class named does (the slip).
    bool emptyClassGivesRate = false;
    // The entries of cmbクイック, in their order.
    QStringList quickItems = {QStringLiteral("する"), QStringLiteral("しない")};
    // Lets the screen repaint while a list is refilled and while the block
    // is cleared (the slip); none, the estimate.
    std::function<void()> repaint;
};

class CustomerBlock : public QObject
{
    Q_OBJECT
public:
    enum Field {
        F担当, F顧客名, F敬称, Fふりがな, F印刷名称, F郵便番号, F住所1, F住所2, F電話番号, FFAX, FMail,
        F顧客区分, Fクイック, F締日, F掛率, F請求先, F税区分, F税端数, F税処理, FieldCount
    };

    explicit CustomerBlock(CustomerBlockTraits traits, QObject *parent = nullptr);
    ~CustomerBlock() override;

    // Making the block where the screen places it (twips in parent): the tab
    // SSTab1 with one page per name, and each field under its object name
    // (cmb顧客名, txtふりがな, num掛率 …). The screen sets what it shows
    // differently (lengths, formats) on the field it gets back.
    QList<QWidget *> makePages(QWidget *parent, int left, int top, int width, int height, const QStringList &pages);
    ui::ListField *makeList(Field f, QWidget *parent, ui::ListField::Mode mode, int left, int top, int width);
    ui::TextField *makeText(Field f, QWidget *parent, int left, int top, int width, int maxLength = 0);
    ui::NumberField *makeNumber(Field f, QWidget *parent, int left, int top, int width);

    // The field, for the screen's key routes and focus; null for one the
    // screen does not show (the estimate has no 請求先).
    QWidget *field(Field f) const { return m_fields[f]; }
    // The field w is, or FieldCount.
    Field fieldOf(const QObject *w) const;
    QWidget *page(int index) const;
    void showPage(int index);
    // Shows the page that holds w, when one does.
    void showPageOf(const QWidget *w);
    // The text field f takes the focus with the caret at its end.
    void focusAtEnd(Field f);

    // The values as the fields show them. Setting them, as a read of a saved
    // document does, runs no rule.
    QString text(Field f) const;
    void setText(Field f, const QString &text);
    std::optional<qint64> closingDay() const;
    void setClosingDay(std::optional<qint64> day);
    std::optional<double> rate() const;
    std::optional<base::Currency> rateValue() const;
    void setRate(std::optional<double> rate);

    // The lists: the customer names as the screen reads them, and the code
    // lists of the person in charge, the honorific and the class. Each keeps
    // the text it shows.
    void refillNames(const QStringList &names);
    void Read担当();
    void Read敬称();
    void Read顧客区分();

    // Every field emptied, the quick mark the company's, the tax lists
    // refilled showing taxKind and rounding (and 税処理 the company's, with
    // the traits' taxHandling); then cleared().
    void clear(const QString &taxKind, const QString &rounding);
    // What an emptied name clears (the traits' emptyNameClearsAll), the tax
    // kind and rounding the company's.
    void clearCustomer();

    // The rule of the field w when the user leaves it; false when it has none.
    bool leave(QWidget *w);
    // The customer named in cmb顧客名 taken in, as leaving the name does (a
    // lookup's choice).
    void takeCustomer();
    // The postal lookup (the 〒 button): the chosen code and address into the
    // block, the caret at the end of the address; a choice without a code
    // gives the postal field the focus.
    void takePostal();

signals:
    // A tax setting was left: the totals follow it.
    void taxChanged();
    // A customer found by name was copied into the block.
    void customerLoaded(const QString &name);
    // A name was taken in while the product list shows the customer's sales
    // history: the list is to be read for it.
    void salesHistoryWanted(const QString &name);
    void cleared();

private:
    void codeListLeft(Field f);
    ui::ListField *list(Field f) const;
    ui::TextField *textField(Field f) const;
    ui::NumberField *number(Field f) const;

    CustomerBlockTraits m_traits;
    QWidget *m_fields[FieldCount] = {};
    QTabWidget *m_tab = nullptr;
};

// The rule of a code-list field left by the user, for the screen's own lists
// too: a text over 20 characters is cut with a beep and keeps the focus
// (false, nothing more runs); a new text, while allowed, is registered under
// kind, the list read again by reread and the text put back; a write that
// fails says so.
bool leaveCodeList(ui::ListField *field, const QString &kind, bool allowed, const std::function<void()> &reread);

// Refills a list field with the code list of kind, keeping the text it shows
// (showFirst: showing the list's first entry when it has one); repaint, when
// given, runs while the list is empty.
void fillCodeList(ui::ListField *field, const QString &kind, bool showFirst = false,
                  const std::function<void()> &repaint = {});

} // namespace sales
