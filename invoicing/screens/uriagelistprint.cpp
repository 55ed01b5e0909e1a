#include "core/printform.h"
#include "core/screens/screenparts.h"
#include "core/screens/showmsg.h"
#include "core/session.h"
#include "invoicing/reports/rpturiagelist.h"
#include "invoicing/screens/uriagelist.h"
#include "platform/report/previewwindow.h"
#include "platform/report/printing.h"
#include "platform/ui/datefield.h"
#include "platform/ui/listfield.h"
#include "reports/reports/rptledgersheet.h"

#include <QKeyEvent>
#include <QPrinter>

namespace invoicing {

namespace {

core::Session &S() { return core::session(); }

const QString kLG402Pause = QStringLiteral("次ページを印刷します。用紙の準備を確認をしてください。");

void failed(const QString &subject, const QString &why)
{
    qWarning("%s: print failed: %s", qPrintable(subject), qPrintable(why));
    core::ShowMsg(QStringLiteral("印刷"), QStringLiteral("失敗"), subject);
}

// A run shown in the preview window, or printed after the printer dialog.
void previewOrPrint(report::Layout &layout, bool preview, const QString &subject, QWidget *parent)
{
    const report::PageList pages = layout.run();
    if (pages.isEmpty() && !layout.errorString().isEmpty())
        return failed(subject, layout.errorString());
    if (preview) {
        report::showPreview(pages, parent);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QString error;
    if (report::printPages(pages, printer, true, parent, &error) == report::PrintOutcome::Failed)
        failed(subject, error);
}

} // namespace

int printLG402Pages(const report::PageList &pages, int sheets, QPrinter &printer, const std::function<void()> &pause,
                    QString *error)
{
    const int last = std::min<int>(sheets, int(pages.count()));
    for (int i = 0; i < last; ++i) {
        if (report::printPageRange(pages, printer, i, i, QStringLiteral("PrintLG402"), error) != report::PrintOutcome::Printed)
            return i;
        if (i + 1 < last)
            pause();
    }
    return last;
}

void UriageList::Prn売上一覧(bool preview)
{
    core::Session &s = S();
    fillListHeader();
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
    previewOrPrint(layout, preview, QStringLiteral("売上一覧"), this);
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
        failed(QStringLiteral("顧客元帳"), r.error.text());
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
    s.prnForm.gPrnFormSlot = core::Read印刷フォーム(s.gDataDB, s.prnForm, QStringLiteral("LG401D"));
    reports::rpt顧客LG401 layout(s.gWorkDB, s.prnForm, s.list, s.settings);
    previewOrPrint(layout, preview, QStringLiteral("顧客元帳"), this);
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
    const report::PageList pages = layout.run();
    if (pages.isEmpty() && !layout.errorString().isEmpty())
        return failed(QStringLiteral("顧客元帳"), layout.errorString());
    if (preview) {
        report::showPreview(pages, this);
        return;
    }
    // Each sheet goes in by hand: one job a page on the current printer.
    QPrinter printer(QPrinter::HighResolution);
    QString error;
    const int printed = printLG402Pages(pages, r.ページ数, printer,
                                        [] { core::ShowMsg(QStringLiteral("その他"), QStringLiteral("メッセージ"), kLG402Pause); },
                                        &error);
    if (printed < std::min<int>(r.ページ数, int(pages.count())))
        failed(QStringLiteral("顧客元帳"), error);
}

bool UriageList::keyPreview(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // At once, but never leaving the program without a screen.
        core::closeKeepingHint(this);
        return true;
    }
    return ui::Screen::keyPreview(event);
}

} // namespace invoicing
