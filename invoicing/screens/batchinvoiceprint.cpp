#include "invoicing/screens/batchinvoiceprint.h"

#include "core/printform.h"
#include "core/screens/printnotice.h"
#include "core/screens/showmsg.h"
#include "invoicing/invoicedata.h"
#include "invoicing/summaryinvoice.h"
#include "platform/base/format.h"
#include "platform/db/transaction.h"
#include "platform/report/fonts.h"
#include "platform/report/printing.h"

#include <QPrinter>
#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <cmath>

namespace invoicing {

namespace {

// The period check of both batches: a field without a date is named.
BatchPrintOutcome checkPeriod(const BatchInvoiceRequest &r)
{
    if (!periodDate(r.開始).isValid()) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), QStringLiteral("開始日付"));
        return BatchPrintOutcome::MissingStart;
    }
    if (!periodDate(r.終了).isValid()) {
        core::ShowMsg(QStringLiteral("入力"), QStringLiteral("必須入力なし"), QStringLiteral("終了日付"));
        return BatchPrintOutcome::MissingEnd;
    }
    return BatchPrintOutcome::Nothing;
}

void reportSkipped(const QStringList &skipped)
{
    if (skipped.isEmpty())
        return;
    qWarning("batch invoices left out: %s", qPrintable(skipped.join(u',')));
    core::ShowMsg(QStringLiteral("印刷"), QStringLiteral("失敗"),
                  QStringLiteral("請求書（") + skipped.join(QStringLiteral("、")) + QStringLiteral("）"));
}

// One customer's invoice: lines, line count, copies, print form, header.
bool prepareInvoice(const QString &name, const BatchInvoicePaper &paper, int formSlot, const BatchInvoiceDates &dates,
                    const QDate &start, const QDate &end, int copies, InvoicePrintContext &c)
{
    int count = 0;
    if (db::Error e = Fill請求明細_一括請求(c.data, c.work, c.settings, name, start, end, &count)) {
        qWarning("invoice lines of %s: %s", qPrintable(name), qPrintable(e.text()));
        return false;
    }
    c.prn.gInvページ行数 = count;
    c.prn.gInv印刷部数 = copies;
    c.forms.gPrnFormSlot = formSlot;
    if (c.forms.gPrnFormSlot <= 0)
        return false;
    const db::Error e = paper.a4Builder
                            ? SetPrnData請求書A4_一括請求(c.data, c.settings, c.prn, name, dates)
                            : SetPrnData請求書専用伝票_一括請求(c.data, c.work, c.settings, c.prn, name, dates);
    if (e) {
        qWarning("invoice header of %s: %s", qPrintable(name), qPrintable(e.text()));
        return false;
    }
    return true;
}

// One customer's invoice laid out: no pages when it is left out.
struct LaidOut
{
    QString name;
    report::PageList pages;
    // A file a statement found damaged meanwhile, on the thread that laid
    // it out.
    QString damaged;
};

// Reads and lays out invoices on a thread of its own, from one customer of
// the list on, one ahead of the invoice the printer takes: an invoice took
// about as long to read and lay out as a third of its printing, and the two
// ran one after the other. While it lives, the thread uses the files'
// connections alone.
class LayoutAhead
{
public:
    using Make = std::function<LaidOut(const QString &)>;

    LayoutAhead(Make make, const QStringList &names, qsizetype from)
        : m_make(std::move(make)), m_names(names), m_from(from)
    {
        m_thread.reset(QThread::create([this] { run(); }));
        m_thread->start();
    }
    ~LayoutAhead() { stop(); }
    LayoutAhead(const LayoutAhead &) = delete;
    LayoutAhead &operator=(const LayoutAhead &) = delete;

    // The next invoice in the list's order; none once all are taken or the
    // thread has stopped.
    std::optional<LaidOut> next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_ready || m_done; });
        std::optional<LaidOut> made = std::exchange(m_ready, std::nullopt);
        m_changed.notify_all();
        return made;
    }
    // Lets the invoice under way finish and waits for the thread.
    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
            m_changed.notify_all();
        }
        m_thread->wait();
    }

private:
    void run()
    {
        // Faces and widths kept as the application's thread keeps them.
        const report::ThreadFonts fonts;
        for (qsizetype i = m_from; i < m_names.size() && !stopped(); ++i) {
            QString damaged;
            std::optional<LaidOut> made;
            {
                const db::ThreadDamageHandler keep([&](const QString &path) {
                    if (damaged.isEmpty())
                        damaged = path;
                });
                made = m_make(m_names[i]);
            }
            made->damaged = damaged;
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stopped || !m_ready; });
            if (m_stopped)
                break;
            m_ready = std::move(made);
            m_changed.notify_all();
            // Its handler decides whether the run goes on.
            if (!damaged.isEmpty())
                break;
        }
        std::lock_guard lock(m_mutex);
        m_done = true;
        m_changed.notify_all();
    }
    bool stopped()
    {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }

    const Make m_make;
    const QStringList m_names;
    const qsizetype m_from;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<LaidOut> m_ready;
    bool m_stopped = false;
    bool m_done = false;
    std::unique_ptr<QThread> m_thread;
};

} // namespace

int batchInvoiceCopies(const QString &countText)
{
    const std::optional<double> n = countText.trimmed().isEmpty() ? std::nullopt : base::parseNumber(countText);
    if (!n || *n < 1)
        return 1;
    return int(std::min(std::trunc(*n), 99999.0));
}

BatchPrintResult runBatchInvoices(const BatchInvoiceRequest &request, InvoicePrintContext &context,
                                  const std::function<bool(const QString &, const report::PageList &)> &sink)
{
    BatchPrintResult result;
    // Nothing ticked: nothing to print and nothing to say.
    if (request.customers.isEmpty())
        return result;
    if (const BatchPrintOutcome o = checkPeriod(request); o != BatchPrintOutcome::Nothing) {
        result.outcome = o;
        return result;
    }
    const BatchInvoicePaper paper = batchInvoicePaper(request.paper);
    const BatchInvoiceDates dates{request.開始, request.終了, request.請求書印刷日, request.today};
    const QDate start = periodDate(request.開始);
    const QDate end = periodDate(request.終了);
    const int copies = batchInvoiceCopies(request.部数);
    // The work tables are refilled for every invoice: waiting for the disk
    // at each of those commits took longer than laying the invoice out.
    db::UnsyncedWrites scratch(context.work);
    // Each customer's rows are read once: the pages the lookups' cache kept
    // grew the batch's memory with the ledger (9 MB at 1,000 customers,
    // 27 MB at 3,000).
    db::SmallPageCache readOnce(context.data);
    // Each invoice's layout streams its lines from the work file: its caches
    // are held small once for the batch rather than at each invoice.
    db::StreamCacheHold streams(context.work);
    // One paper, one print form: its row is read once for the batch.
    const int formSlot = core::Read印刷フォーム(context.data, context.forms, paper.formKey);

    const auto make = [&](const QString &name) {
        LaidOut made;
        made.name = name;
        // The invoice's reads of the data file in one read transaction:
        // each read alone took and let go the file's lock and looked for a
        // journal left behind, which cost more than many of the reads. Let
        // go before the invoice goes to the printer, whose dialog may wait
        // for the user.
        db::Transaction together(context.data);
        // Its two refills of the work tables in one transaction of the work
        // file: one commit instead of two.
        db::Transaction refills(context.work);
        if (!prepareInvoice(name, paper, formSlot, dates, start, end, copies, context))
            return made;
        const std::unique_ptr<report::Layout> layout = makeInvoiceLayout(paper.layout, context);
        report::PageList pages = layout->run();
        if (db::Error e = refills.commit()) {
            qWarning("invoice of %s: %s", qPrintable(name), qPrintable(e.text()));
            return made;
        }
        together.commit();  // nothing written: a failure here changes nothing
        if (pages.isEmpty())
            qWarning("invoice of %s: %s", qPrintable(name), qPrintable(layout->errorString()));
        made.pages = std::move(pages);
        return made;
    };
    // False when the run ends there.
    const auto print = [&](const LaidOut &made) {
        if (made.pages.isEmpty()) {
            result.skipped << made.name;
            return true;
        }
        if (!sink(made.name, made.pages)) {
            result.outcome = result.printed > 0 ? BatchPrintOutcome::Failed : BatchPrintOutcome::Cancelled;
            return false;
        }
        ++result.printed;
        return true;
    };

    // Until the first invoice has gone to the printer, one invoice at a
    // time: the printer dialog waits there, and a cancel ends the run.
    qsizetype next = 0;
    while (next < request.customers.size() && result.printed == 0) {
        if (!print(make(request.customers[next++])))
            return result;
    }
    // Then the work file's lock is kept from one invoice's transactions to
    // the next, and the next invoice is read and laid out while this one
    // goes to the printer.
    std::optional<db::HeldLock> held;
    if (next < request.customers.size())
        held.emplace(context.work);
    while (next < request.customers.size()) {
        LayoutAhead ahead(make, request.customers, next);
        while (std::optional<LaidOut> made = ahead.next()) {
            ++next;
            // Damage goes to its handler from this thread, as a statement of
            // this thread would send it, once the other has stopped: the
            // handler may close the files. The run goes on after it as it
            // would have, from the invoice after.
            const QString damaged = made->damaged;
            if (!damaged.isEmpty()) {
                ahead.stop();
                db::reportDamage(damaged);
            }
            if (!print(*made))
                return result;
            if (!damaged.isEmpty())
                break;
        }
    }
    return result;
}

BatchPrintResult Prn一括請求書(const BatchInvoiceRequest &request, InvoicePrintContext &context, QWidget *parent,
                             QPrinter *printer)
{
    QPrinter own(QPrinter::HighResolution);
    QPrinter &p = printer ? *printer : own;
    p.setCopyCount(batchInvoiceCopies(request.部数));
    // One job for the whole batch: a file printed to keeps every invoice,
    // and the fonts go into it once.
    report::PrintJob job(p, true, parent);
    bool failed = false;
    BatchPrintResult r = runBatchInvoices(request, context, [&](const QString &name, const report::PageList &pages) {
        QString error;
        const report::PrintOutcome o = job.add(pages, &error);
        if (o == report::PrintOutcome::Failed) {
            qWarning("invoice of %s not printed: %s", qPrintable(name), qPrintable(error));
            failed = true;
        }
        // A cancel in the one dialog ends the run before anything printed;
        // a printer that fails is not tried again for the next customer.
        return o == report::PrintOutcome::Printed;
    });
    QString error;
    if (job.finish(&error) == report::PrintOutcome::Failed && !failed) {
        qWarning("batch invoices not printed: %s", qPrintable(error));
        failed = true;
    }
    if (failed) {
        r.outcome = BatchPrintOutcome::Failed;
        core::ShowMsg(QStringLiteral("印刷"), QStringLiteral("失敗"), QStringLiteral("請求書"));
        return r;
    }
    if (r.outcome != BatchPrintOutcome::Nothing)
        return r;
    reportSkipped(r.skipped);
    r.outcome = r.printed > 0 ? BatchPrintOutcome::Printed
                : r.skipped.isEmpty() ? BatchPrintOutcome::Nothing
                                      : BatchPrintOutcome::Failed;
    return r;
}

BatchPrintResult Prn一括合計請求書(const BatchInvoiceRequest &request, InvoicePrintContext &context, QWidget *parent,
                                QPrinter *printer)
{
    BatchPrintResult result;
    if (request.customers.isEmpty()) {
        // The table is left empty, as a run over no customer leaves it.
        context.work.exec(QStringLiteral("DELETE FROM w合計請求書印刷"));
        return result;
    }
    if (const BatchPrintOutcome o = checkPeriod(request); o != BatchPrintOutcome::Nothing) {
        result.outcome = o;
        return result;
    }
    const QString subject = QStringLiteral("合計請求書");
    const auto fail = [&](const QString &why) {
        core::printFailed(subject, why);
        result.outcome = BatchPrintOutcome::Failed;
        return result;
    };
    if (db::Error e = Fill合計請求書_一括(context.data, context.work, context.settings, request.customers, request.開始,
                                      request.終了, request.部数, request.請求書印刷日, request.today))
        return fail(e.text());
    context.forms.gPrnFormSlot = core::Read印刷フォーム(context.data, context.forms, QStringLiteral("B601"));
    if (context.forms.gPrnFormSlot <= 0)
        return fail(QStringLiteral("no print-form slot for B601"));
    // No row (nothing ticked, or a count below 1): no blank sheet is fed.
    if (context.work.scalar(QStringLiteral("SELECT COUNT(*) FROM w合計請求書印刷")).toLongLong() == 0)
        return result;

    std::unique_ptr<report::Layout> layout = makeInvoiceLayout(QStringLiteral("rpt合計請求書B601"), context);
    const report::PageList pages = layout->run();
    if (pages.isEmpty())
        return fail(layout->errorString());
    switch (core::previewOrPrint(pages, false, subject, {parent, printer})) {
    case report::OutputOutcome::Printed:
        result.outcome = BatchPrintOutcome::Printed;
        result.printed = 1;
        break;
    case report::OutputOutcome::Cancelled: result.outcome = BatchPrintOutcome::Cancelled; break;
    default: result.outcome = BatchPrintOutcome::Failed; break;
    }
    return result;
}

} // namespace invoicing
