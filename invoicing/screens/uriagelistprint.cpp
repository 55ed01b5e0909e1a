/*
 * Prints what the sales list screen holds: the plain list, two ledger sheets, and the invoices
 * picked in the invoice panel. The list and ledger methods call fillListHeader first and then work
 * from the session's list record, so that call has to stay ahead of the layout. The invoice
 * methods instead copy the field contents into a struct and pass it on with the session's
 * databases and print settings. A true flag, or a nonzero button index, means preview; otherwise
 * the job goes to print.
 */
#include "core/printform.h"
#include "core/screens/printnotice.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "invoicing/reports/rpturiagelist.h"
#include "invoicing/salesinvoicea4.h"
#include "invoicing/screens/salesinvoiceprint.h"
#include "invoicing/screens/uriagelist.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "platform/ui/numberfield.h"
#include "platform/ui/panel.h"
#include "reports/reports/rptledgersheet.h"

#include <QKeyEvent>
#include <QPrinter>

namespace invoicing {

namespace {

core::Session &S() { return core::session(); }

const QString kLG402Pause = QStringLiteral("次ページを印刷します。用紙の準備を確認をしてください。");

using core::printFailed;

} // namespace

int printLG402Pages(const report::PageList &pages, int sheets, QPrinter &printer, const std::function<void()> &pause,
                    QString *error)
{
    // Take the smaller count so that the loop never asks for a page that was not built: 5 sheets
    // with 3 pages gives 3.
    const int last = std::min<int>(sheets, int(pages.count()));
    for (int i = 0; i < last; ++i) {
        // The same index as first and last page makes a job of one page. On failure i is also the
        // number already printed: a failure at i = 2 returns 2, for pages 0 and 1.
        if (report::printPageRange(pages, printer, i, i, QStringLiteral("PrintLG402"), error) != report::PrintOutcome::Printed)
            return i;
        // No pause after the last page, so 3 pages pause twice.
        if (i + 1 < last)
            pause();
    }
    return last;
}

void UriageList::Prn売上一覧(bool preview)
{
    core::Session &s = S();
    fillListHeader();
    // An empty date field leaves the session's date alone here, while the ledger sheets fall back
    // to today.
    if (const std::optional<QDate> d = m_Dt印刷日->date())
        s.list.gList日付 = *d;
    売上一覧PrintHeader h;
    h.年号 = s.settings.g年号;
    h.数量小数 = s.settings.g数量小数;
    h.単価小数 = s.settings.g単価小数;
    h.顧客名 = s.list.gList顧客名;
    h.開始日付 = s.list.gList開始日付;
    h.終了日付 = s.list.gList終了日付;
    h.繰越 = s.list.gList繰越;
    h.合計 = s.list.gList合計;
    h.税計 = s.list.gList税計;
    h.入金計 = s.list.gList入金計;
    h.残高計 = s.list.gList残高計;
    h.伝票枚数 = s.list.gList伝票枚数;
    rpt売上一覧 layout(s.gWorkDB, h);
    core::previewOrPrint(layout, preview, QStringLiteral("売上一覧"), {this});
}

namespace {

// The common part of both ledger sheets: the list header, the print date
// (today when the field is empty) and the sheet's rows. False after saying
// that the sheet cannot print.
bool prepareLedger(ui::DateField *printDate, ui::ListField *startLine, LedgerSheet sheet, 元帳印刷結果 &r)
{
    core::Session &s = S();
    s.list.gList日付 = printDate->date().value_or(QDate::currentDate());
    s.list.gList印刷開始行 = startLine->text().isEmpty() ? QStringLiteral("1") : startLine->text();
    r = Fill売上一覧印刷(s.gWorkDB, sheet, qMax(1, s.list.gList印刷開始行.toInt()));
    if (r.error) {
        printFailed(QStringLiteral("顧客元帳"), r.error.text());
        return false;
    }
    return true;
}

} // namespace

void UriageList::PrnLG401(bool preview)
{
    core::Session &s = S();
    fillListHeader();
    元帳印刷結果 r;
    if (!prepareLedger(m_Dt印刷日, m_cmb印刷開始行, LedgerSheet::LG401, r))
        return;
    // Read the form slot before building the layout, which is handed prnForm.
    s.prnForm.gPrnFormSlot = core::Read印刷フォーム(s.gDataDB, s.prnForm, QStringLiteral("LG401D"));
    reports::rpt顧客LG401 layout(s.gWorkDB, s.prnForm, s.list, s.settings);
    core::previewOrPrint(layout, preview, QStringLiteral("顧客元帳"), {this});
}

void UriageList::PrnLG402(bool preview)
{
    core::Session &s = S();
    fillListHeader();
    元帳印刷結果 r;
    if (!prepareLedger(m_Dt印刷日, m_cmb印刷開始行, LedgerSheet::LG402, r))
        return;
    s.prn.gInvページ行数 = r.行数;
    s.prn.gInvトータルページ = db::Value(r.ページ数);
    s.prnForm.gPrnFormSlot = core::Read印刷フォーム(s.gDataDB, s.prnForm, QStringLiteral("LG402D"));
    reports::rpt顧客LG402 layout(s.gWorkDB, s.prnForm, s.list, s.settings);
    // Run the layout here instead of through previewOrPrint, because printing needs the page list
    // to send one job a page.
    const report::PageList pages = layout.run();
    // Only an empty list with an error text is a failure. Without a text the code goes on, and
    // printing then ends at 0 of 0 pages with no message.
    if (pages.isEmpty() && !layout.errorString().isEmpty()) {
        printFailed(QStringLiteral("顧客元帳"), layout.errorString());
        return;
    }
    if (preview) {
        report::showPreview(pages, this);
        return;
    }
    // Each sheet goes in by hand: one job a page on the current printer,
    // the one last chosen in a print dialog, not the system default.
    QPrinter printer(QPrinter::HighResolution);
    report::useCurrentPrinter(printer);
    QString error;
    const int printed = printLG402Pages(pages, r.ページ数, printer,
                                        [] { core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), kLG402Pause); },
                                        &error);
    // The same minimum as in printLG402Pages, so a smaller result means that a page failed: 2
    // printed of 3 is reported.
    if (printed < std::min<int>(r.ページ数, int(pages.count())))
        printFailed(QStringLiteral("顧客元帳"), error);
}

namespace {

InvoicePrintContext invoiceContext()
{
    core::Session &s = S();
    return InvoicePrintContext{s.gDataDB, s.gWorkDB, s.prnForm, s.prn, s.settings};
}

QString shown(ui::NumberField *f) { return f->text(); }
// The null check comes first because the date is an optional; an empty field becomes an empty
// string.
QString dayText(ui::DateField *f) { return f->isNull() ? QString() : f->date()->toString(u"yyyy/MM/dd"); }

} // namespace

SalesListInvoiceFields UriageList::invoiceFields() const
{
    SalesListInvoiceFields f;
    f.customer = invoiceCustomer();
    f.繰越 = shown(m_txt繰越);
    f.売上計 = shown(m_txt売上計);
    f.税計 = shown(m_txt税計);
    f.入金額 = shown(m_txt入金額);
    f.入金値引 = shown(m_txt入金値引);
    f.残高 = shown(m_txt残高);
    f.開始 = dayText(m_txt開始);
    f.終了 = dayText(m_txt終了);
    f.paper = m_cmb請求明細用紙->text();
    // An empty date field is passed on as an invalid QDate, not as today.
    f.請求書印刷日 = m_dt請求書印刷日->date().value_or(QDate());
    f.部数 = shown(m_nm印刷部数);
    f.領収書日付 = m_Dt領収書日付->date().value_or(QDate());
    f.但書 = m_cmb但書->text();
    f.領収書番号 = shown(m_num領収書番号MAX);
    return f;
}

void UriageList::cmd請求書印刷_Click(int index)
{
    // Only printing (index 0) asks for confirmation; a preview skips the question. With no
    // customer nothing is asked or printed.
    if (!invoiceCustomer().isEmpty() &&
        (index != 0 || core::ShowMsg(QStringLiteral("印刷"), QStringLiteral("確認"), QStringLiteral("請求書")))) {
        const bool sw = index != 0;
        const QString paper = m_cmb請求明細用紙->text();
        InvoicePrintContext c = invoiceContext();
        core::CurrentRecords &current = S().current;
        if (paper == u"B-401" || paper == u"B-402")
            SetPrnData請求書専用伝票_売上一覧(invoiceFields(), sw, c, current, this);
        else if (paper == u"B-403")
            SetPrnDataB403(invoiceFields(), sw, c, current, this);
        else if (paper == u"B-404")
            SetPrnDataB404(invoiceFields(), sw, c, current, this);
        else if (paper == u"B-405")
            SetPrnDataB405(invoiceFields(), sw, c, current, this);
        else
            SetPrnData請求書A4_売上一覧(sw);
    }
    // Reached in every case, so the panels also close when the question is declined or there is no
    // customer.
    m_Cn但書->hide();
    m_Cn請求書印刷->hide();
    m_cmb顧客名->setFocus();
}

void UriageList::cmd合計請求書印刷_Click(int index)
{
    SalesListSummaryFields f;
    f.customer = invoiceCustomer();
    f.顧客名 = m_cmb顧客名->text();
    f.繰越 = shown(m_txt繰越);
    f.売上計 = shown(m_txt売上計);
    // The amounts around it are passed as field text; this one is the currency value kept in the
    // member, not the text of the 税計 field.
    f.外税 = m_外税;
    f.入金額 = shown(m_txt入金額);
    f.入金値引 = shown(m_txt入金値引);
    f.残高 = shown(m_txt残高);
    f.開始 = dayText(m_txt開始);
    f.終了 = dayText(m_txt終了);
    f.countText = shown(m_nm印刷部数);
    f.printDate = m_dt請求書印刷日->date().value_or(QDate());
    InvoicePrintContext c = invoiceContext();
    SetPrnData合計請求書B601(f, index != 0, c, S().current, this);
    m_Cn請求書印刷->hide();
    m_cmb顧客名->setFocus();
}

void UriageList::cmd印刷サブ閉じる_Click()
{
    m_Cn請求書印刷->hide();
    m_cmb顧客名->setFocus();
}

void UriageList::SetPrnData請求書A4_売上一覧(bool preview)
{
    InvoicePrintContext c = invoiceContext();
    // The namespace must be written out: inside the class the bare name finds this member and
    // hides the free function.
    invoicing::SetPrnData請求書A4_売上一覧(invoiceFields(), preview, c, S().current, this);
}

int UriageList::GetLine請求書()
{
    int count = 0;
    // A database error is only logged, so the caller gets a count and no sign of the failure.
    if (db::Error e = invoicing::GetLine請求書(S().gWorkDB, &count))
        qWarning("w請求明細: %s", qPrintable(e.text()));
    return count;
}

bool UriageList::keyPreview(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // At once, but never leaving the program without a screen.
        core::closeKeepingHint(this);
        // True reports the key as handled, and ui::Screen::keyPreview does not see Esc.
        return true;
    }
    return ui::Screen::keyPreview(event);
}

} // namespace invoicing
