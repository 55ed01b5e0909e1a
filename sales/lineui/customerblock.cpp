/*
 * Builds the customer fields of a slip-like screen and runs the rule of a field when the user
 * leaves it. The screen makes the fields first; each make function enters its widget in m_fields,
 * and all later access goes through that array by Field. leave finds the field of a widget and
 * passes on to takeCustomer, codeListLeft or a short rule of its own. Customer data comes through
 * the session's current record, company defaults through its settings. Totals and sales history
 * are left to the screen, which is told by signals.
 */
#include "sales/lineui/customerblock.h"

#include "core/codeentry.h"
#include "core/postal.h"
#include "core/records.h"
#include "core/screens/lookups.h"
#include "core/screens/showmsg.h"
#include "core/screens/textlen.h"
#include "core/session.h"
#include "platform/base/cp932.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/textfield.h"
#include "platform/ui/twips.h"
#include "platform/ui/twipslayout.h"
#include "sales/lineui/slipscreen.h"

#include <QTabWidget>

namespace sales {

namespace {

core::Session &S() { return core::session(); }

using B = CustomerBlock;

// Indexed by Field, so the order must follow the enum exactly; a new field needs its name at the
// same position, or the fields after it get wrong object names.
const char16_t *const kNames[B::FieldCount] = {
    u"cmb担当",   u"cmb顧客名", u"cmb敬称",   u"txtふりがな", u"txt印刷名称", u"txt郵便番号", u"txt住所1",
    u"txt住所2",  u"txt電話番号", u"txtFAX",  u"txtMail",     u"cmb顧客区分", u"cmbクイック", u"txt締日",
    u"num掛率",   u"txt請求先", u"cmb税区分", u"cmb税端数",   u"cmb税処理",
};

// Calc伝票合計 compares the tax kind and handling with these very texts, so a changed spelling here
// would drop the slip into its branch without tax.
const QStringList k税区分 = {QStringLiteral("外税"), QStringLiteral("内税"), QStringLiteral("非課税")};
const QStringList k税端数 = {QStringLiteral("切り捨て"), QStringLiteral("四捨五入"), QStringLiteral("切り上げ")};
const QStringList k税処理 = {QStringLiteral("伝票"), QStringLiteral("請求書")};

// The 40-byte cut of names and addresses, written back only when it cut.
template<class F> void cut40(F *field)
{
    const QString text = field->text();
    // The limit counts bytes, not characters: 25 full-width characters take 50 bytes in CP932 and
    // are cut to 20.
    if (base::byteLengthCp932(text) > 40)
        field->setText(base::leftBytesCp932(text, 40));
}

void repaint(const std::function<void()> &f)
{
    // Calling an empty std::function throws, and a screen may give no repaint.
    if (f)
        f();
}

} // namespace

CustomerBlock::CustomerBlock(CustomerBlockTraits traits, QObject *parent) : QObject(parent), m_traits(std::move(traits))
{
}

CustomerBlock::~CustomerBlock() = default;

// --- Making the block ------------------------------------------------------------

QList<QWidget *> CustomerBlock::makePages(QWidget *parent, int left, int top, int width, int height,
                                          const QStringList &pages)
{
    m_tab = new QTabWidget(parent);
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    ui::placeTwips(m_tab, left, top, width, height);
    QList<QWidget *> made;
    for (const QString &name : pages) {
        auto *p = new QWidget;
        p->setObjectName(name);
        m_tab->addTab(p, name);
        made << p;
    }
    return made;
}

ui::ListField *CustomerBlock::makeList(Field f, QWidget *parent, ui::ListField::Mode mode, int left, int top, int width)
{
    ui::ListField *l = ui::layout::list(parent, QString::fromUtf16(kNames[f]), mode, left, top, width);
    // Enter in an empty person or honorific takes the list's first entry.
    if (f == F担当 || f == F敬称)
        l->setEnterTakesFirst(true);
    // From here on fieldOf, text and the rules know the field; a second call for the same Field
    // would replace the first widget in the array.
    m_fields[f] = l;
    return l;
}

ui::TextField *CustomerBlock::makeText(Field f, QWidget *parent, int left, int top, int width, int maxLength)
{
    ui::TextField *t = ui::layout::text(parent, QString::fromUtf16(kNames[f]), left, top, width, maxLength);
    m_fields[f] = t;
    return t;
}

ui::NumberField *CustomerBlock::makeNumber(Field f, QWidget *parent, int left, int top, int width)
{
    auto *n = ui::layout::field<ui::NumberField>(parent, QString::fromUtf16(kNames[f]), left, top, width);
    n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fields[f] = n;
    return n;
}

CustomerBlock::Field CustomerBlock::fieldOf(const QObject *w) const
{
    // Fields the screen did not make are null in the array, so without the test of w a null widget
    // would match the first of them.
    for (int f = 0; f < FieldCount; ++f)
        if (w && m_fields[f] == w)
            return Field(f);
    return FieldCount;
}

QWidget *CustomerBlock::page(int index) const { return m_tab ? m_tab->widget(index) : nullptr; }

void CustomerBlock::showPage(int index)
{
    if (m_tab)
        m_tab->setCurrentIndex(index);
}

void CustomerBlock::showPageOf(const QWidget *w)
{
    // A widget outside the tab leaves the shown page as it is.
    if (!m_tab || !w || !m_tab->isAncestorOf(w))
        return;
    for (int i = 0; i < m_tab->count(); ++i)
        if (m_tab->widget(i)->isAncestorOf(w))
            m_tab->setCurrentIndex(i);
}

void CustomerBlock::focusAtEnd(Field f)
{
    if (ui::TextField *t = textField(f))
        ui::focusAtEnd(t);
}

// These three give null both for a field that was not made and for one of another kind. text and
// setText rely on that to find the kind of a field, and a number field reads as an empty text
// there.
ui::ListField *CustomerBlock::list(Field f) const { return qobject_cast<ui::ListField *>(m_fields[f]); }
ui::TextField *CustomerBlock::textField(Field f) const { return qobject_cast<ui::TextField *>(m_fields[f]); }
ui::NumberField *CustomerBlock::number(Field f) const { return qobject_cast<ui::NumberField *>(m_fields[f]); }

// --- Values -----------------------------------------------------------------------

QString CustomerBlock::text(Field f) const
{
    if (ui::ListField *l = list(f))
        return l->text();
    if (ui::TextField *t = textField(f))
        return t->text();
    return {};
}

void CustomerBlock::setText(Field f, const QString &text)
{
    if (ui::ListField *l = list(f))
        l->setText(text);
    else if (ui::TextField *t = textField(f))
        t->setText(text);
}

// The closing day and rate accessors use the pointer unchecked, so the screen must have made both
// number fields before it calls them.
std::optional<qint64> CustomerBlock::closingDay() const { return number(F締日)->intValue(); }
void CustomerBlock::setClosingDay(std::optional<qint64> day) { number(F締日)->setIntValue(day); }
std::optional<double> CustomerBlock::rate() const { return number(F掛率)->doubleValue(); }
std::optional<base::Currency> CustomerBlock::rateValue() const { return number(F掛率)->value(); }
void CustomerBlock::setRate(std::optional<double> rate) { number(F掛率)->setDoubleValue(rate); }

// --- Lists ------------------------------------------------------------------------

void CustomerBlock::refillNames(const QStringList &names)
{
    ui::ListField *name = list(F顧客名);
    const QString text = name->text();
    // The signals are off until the end, so listeners do not take the passing empty text for an
    // input. A return added in between would have to turn them on again.
    name->blockSignals(true);
    name->clear();
    // The text goes back in before the repaint, so the user does not see the name vanish while the
    // list is empty.
    name->setText(text);
    repaint(m_traits.repaint);
    name->addItems(names);
    // Set a second time so that the name stands whatever filling the list did to it, also when it
    // is not among the names.
    name->setText(text);
    name->blockSignals(false);
}

void CustomerBlock::Read担当() { fillCodeList(list(F担当), QStringLiteral("担当"), false, m_traits.repaint); }
void CustomerBlock::Read敬称() { fillCodeList(list(F敬称), QStringLiteral("敬称"), false, m_traits.repaint); }
void CustomerBlock::Read顧客区分() { fillCodeList(list(F顧客区分), QStringLiteral("顧客区分"), false, m_traits.repaint); }

// --- Clearing ---------------------------------------------------------------------

void CustomerBlock::clear(const QString &taxKind, const QString &rounding)
{
    for (Field f : {Fふりがな, F住所1, F住所2, F電話番号, F郵便番号, F請求先, FFAX, FMail, F印刷名称})
        if (ui::TextField *t = textField(f))
            t->clear();
    for (Field f : {F敬称, F顧客名, F顧客区分, F税区分, F税端数, F担当, F税処理})
        list(f)->setText(QString());
    number(F締日)->clear();
    number(F掛率)->clear();
    SlipScreen::refill(list(Fクイック), m_traits.quickItems, S().settings.g顧客クイック);
    repaint(m_traits.repaint);
    // The tax lists were emptied above and get their entries and defaults only after the repaint.
    SlipScreen::refill(list(F税区分), k税区分, taxKind);
    SlipScreen::refill(list(F税端数), k税端数, rounding);
    // Without taxHandling the field stays empty, as the loop above left it.
    if (m_traits.taxHandling)
        SlipScreen::refill(list(F税処理), k税処理, S().settings.g税処理);
    repaint(m_traits.repaint);
    // Sent last, so a listener reads the block with its defaults already in place.
    emit cleared();
}

void CustomerBlock::clearCustomer()
{
    const core::Settings &st = S().settings;
    // Both ways take the company's tax kind and rounding. The shorter clear below keeps the class,
    // rate, closing day, quick mark, telefax, mail and print name as they are.
    if (m_traits.emptyNameClearsAll) {
        clear(st.g税区分, st.g税端数);
        return;
    }
    for (Field f : {Fふりがな, F住所1, F住所2, F電話番号, F郵便番号})
        textField(f)->clear();
    for (Field f : {F敬称, F顧客名, F税区分, F税端数, F担当})
        list(f)->setText(QString());
    SlipScreen::refill(list(F税区分), k税区分, st.g税区分);
    SlipScreen::refill(list(F税端数), k税端数, st.g税端数);
}

// --- Leaving the fields -------------------------------------------------------------

bool CustomerBlock::leave(QWidget *w)
{
    // A widget that is not one of the block's gives FieldCount, which falls to the default and
    // returns false, so the screen can apply a rule of its own.
    const Field f = fieldOf(w);
    switch (f) {
    case F顧客名: takeCustomer(); return true;
    case F担当:
    case F敬称:
    case F顧客区分: codeListLeft(f); return true;
    case F税区分:
    case F税端数: emit taxChanged(); return true;
    case F税処理:
        if (!m_traits.taxHandling)
            return false;
        emit taxChanged();
        return true;
    case Fふりがな:
    case F住所1:
    case F住所2:
    case F請求先:
        if (!m_traits.cutTo40Bytes)
            return false;
        cut40(textField(f));
        return true;
    case F締日:
        if (!m_traits.closingDayOneTo31)
            return false;
        // An empty day passes untouched; 0 and 32 are emptied, 1 and 31 stay.
        if (const auto d = closingDay(); d && (*d < 1 || *d > 31))
            number(F締日)->clear();
        return true;
    case F郵便番号: {
        // The dictionary fills an empty first address line, never a written one.
        const QString code = text(F郵便番号);
        // Both tests matter: without a code there is nothing to look up, and with an address
        // present the user's text would be overwritten.
        if (!code.isEmpty() && text(F住所1).isEmpty())
            setText(F住所1, core::Seek住所with郵便番号(S().paths.gYubinDBPath, code));
        return true;
    }
    default: return false;
    }
}

void CustomerBlock::takeCustomer()
{
    ui::ListField *nameField = list(F顧客名);
    if (m_traits.cutTo40Bytes)
        cut40(nameField);
    else if (!core::ChkTextLenB(nameField, 40))
        return;
    // Read again after the cut, so the lookup uses the name as the field now shows it.
    const QString name = nameField->text();
    if (name.isEmpty()) {
        clearCustomer();
        return;
    }
    const core::Settings &st = S().settings;
    core::CurrentRecords &c = S().current;
    // The name goes in as the search key, and the same member tells the outcome after the read:
    // when it is empty, no customer is copied and the block keeps what it shows. This also makes
    // the customer current for the rest of the session.
    c.gKokyaku名称 = name;
    core::Read顧客マスタ(S().gDataDB, st, c, QStringLiteral("名称"));
    if (!c.gKokyaku名称.isEmpty()) {
        setText(Fふりがな, c.gKokyakuふりがな);
        setText(F住所1, c.gKokyaku住所1);
        // setText runs no leave rule, so the postal code set below does not start an address
        // lookup, and the tax fields do not send taxChanged one by one.
        setText(F住所2, c.gKokyaku住所2);
        setText(F電話番号, c.gKokyaku電話番号);
        setText(F郵便番号, c.gKokyaku郵便番号);
        setText(F敬称, c.gKokyaku敬称);
        setText(F顧客区分, c.gKokyaku顧客区分);
        setText(F税区分, c.gKokyaku税区分);
        setText(F税端数, c.gKokyaku税端数);
        if (m_traits.taxHandling)
            setText(F税処理, c.gKokyaku税処理);
        setText(FMail, c.gKokyakuEmail);
        setText(FFAX, c.gKokyakuFAX);
        setText(F印刷名称, c.gKokyaku印刷名);
        // A customer without a quick mark is not on the quick list.
        setText(Fクイック, c.gKokyakuクイック.isEmpty() ? QStringLiteral("しない") : c.gKokyakuクイック);
        setText(F請求先, c.gKokyaku請求先名);
        // A customer without a rate is priced at 100 %, never at the rate of
        // the customer shown before.
        setRate(c.gKokyaku掛率 != 0 ? std::optional(c.gKokyaku掛率) : std::nullopt);
        if (m_traits.closingDayOneTo31 && c.gKokyaku締日 == 0)
            setClosingDay(std::nullopt);
        else
            setClosingDay(c.gKokyaku締日);
        // Sent after the last field is set, so the listener finds the address, tax settings and
        // rate of the same customer.
        emit customerLoaded(name);
    }
    // This stands outside the test above: a name that was looked up but not found asks for its
    // history too.
    if (st.g売上実績 && st.g商品参照リスト == u"実績")
        emit salesHistoryWanted(name);
}

void CustomerBlock::codeListLeft(Field f)
{
    const core::Settings &st = S().settings;
    ui::ListField *field = list(f);
    bool ok = false;
    switch (f) {
    // A new person in charge is registered whatever the settings say; honorifics and classes only
    // where their setting allows it.
    case F担当: ok = leaveCodeList(field, QStringLiteral("担当"), true, [this] { Read担当(); }); break;
    case F敬称: ok = leaveCodeList(field, QStringLiteral("敬称"), st.g敬称登録, [this] { Read敬称(); }); break;
    default: ok = leaveCodeList(field, QStringLiteral("顧客区分"), st.g顧客区分登録, [this] { Read顧客区分(); }); break;
    }
    // When the text was too long the focus has gone back to the field, so no rate is fetched for a
    // class that is still being corrected.
    if (!ok || f != F顧客区分)
        return;
    const QString text = field->text();
    if (text.isEmpty() && !m_traits.emptyClassGivesRate)
        return;
    const std::optional<base::Currency> rate = rateValue();
    // An empty rate and a 0 are treated alike: with a class rate of 70 both become 70, while a
    // typed 80 stays.
    if (!rate || rate->isZero()) {
        // A class without a row gives 0 (full price); one without a rate
        // leaves the field as it is. A rate given is never replaced.
        if (const std::optional<double> classRate = core::Read掛率(S().gDataDB, text))
            setRate(*classRate);
    }
}

void CustomerBlock::takePostal()
{
    const std::optional<core::郵便選択> chosen = core::askPostal();
    // Without a choice the block stays untouched, the shown page included.
    if (!chosen)
        return;
    // The page comes first, since a field on a hidden tab page cannot show the focus it is given.
    showPage(0);
    if (chosen->code.isEmpty()) {
        field(F郵便番号)->setFocus();
        return;
    }
    setText(F郵便番号, chosen->code);
    // The chosen address replaces a written one, unlike leaving the postal field, because here the
    // user has picked it.
    setText(F住所1, chosen->address);
    focusAtEnd(F住所1);
}

// --- Code lists -----------------------------------------------------------------------

bool leaveCodeList(ui::ListField *field, const QString &kind, bool allowed, const std::function<void()> &reread)
{
    if (!core::ChkTextLenB(field, 40))
        return false;
    const QString text = field->text();
    if (!text.isEmpty() && allowed) {
        db::Error error;
        if (core::AutoEntryコード(S().gDataDB, S().settings, kind, text, &error)) {
            // The reread lets the new entry appear in the list at once; the text is then put back,
            // as reread may change what the field shows.
            reread();
            field->setText(text);
        } else if (error) {
            core::ShowMsg(QStringLiteral("登録"), QStringLiteral("失敗"), text);
        }
    }
    // A failed registration still counts as left: the message is shown, the text stays in the
    // field and the caller goes on.
    return true;
}

void fillCodeList(ui::ListField *field, const QString &kind, bool showFirst, const std::function<void()> &repaint)
{
    const QString text = field->text();
    // Signals are off while the text and entries change, the repaint included, so the refill is
    // not heard as the user's input.
    field->blockSignals(true);
    field->clear();
    field->setText(text);
    if (repaint)
        repaint();
    field->addItems(core::Readコードリスト(S().gDataDB, kind));
    // With entries A and B and the text B, showFirst gives A; an empty list keeps B in either
    // case.
    field->setText(showFirst && field->count() > 0 ? field->itemText(0) : text);
    field->blockSignals(false);
}

} // namespace sales
