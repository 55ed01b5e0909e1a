// The invoice list's batch invoices of a month printed to a PDF file: 1,000
// and 3,000 customers with 20 slips each in the period, on B-401. Paired in
// the same run with a bare QPdfWriter writing the same pages as one job
// (the layouts run apart and their time added to it). Target: under 30 s
// for 1,000 customers, within 1.3× the bare job, memory flat while the
// batch prints (its peak resident memory does not grow with the customers).
#include "bench/support/iterations.h"
#include "bench/support/realdata.h"
#include "invoicing/screens/batchinvoiceprint.h"
#include "platform/db/transaction.h"
#include "platform/report/pdfwriter.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

constexpr int SlipsPerCustomer = 20;

struct Shop
{
    QTemporaryDir dir;
    db::Database data, work;
    QStringList customers;

    explicit Shop(int count)
    {
        for (const char *name : {"Rumo2Data2K.mdb", "Rumo2Work2K.mdb"})
            QFile::copy(QStringLiteral(RUMO_TEMPLATE_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
        data = db::Database::open(dir.filePath(QStringLiteral("Rumo2Data2K.mdb")));
        work = db::Database::open(dir.filePath(QStringLiteral("Rumo2Work2K.mdb")));
        bench_data::Generator gen(42);
        db::Transaction t(data);
        qint64 slip = 1000;
        for (int c = 1; c <= count; ++c) {
            const bench_data::Customer who = gen.customer();
            const QString name = who.name + QString::number(c);
            customers << name;
            data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, 敬称, 締日) "
                                     "VALUES (?, ?, ?, ?, ?, ?, '様', 20)"),
                      {name, who.reading, who.postal, who.address1, who.address2, who.phone});
            // Owed from before the period, then 20 slips of one line and
            // their tax, and a payment at its end; balances as the walk leaves them.
            qint64 balance = 50000 + c;
            auto row = [&](const QString &when, qint64 number, int kind, int line, const QString &product,
                           std::optional<qint64> amount, std::optional<qint64> paid, double quantity, qint64 price) {
                balance += amount.value_or(0) - paid.value_or(0);
                data.exec(QStringLiteral("INSERT INTO 顧客元帳 (伝票番号, 日付, 行番号, 伝票区分, 商品名, 数量, 単位, 単価, 金額, 入金額, "
                                         "税区分, 税処理, 顧客名, 請求先名, メモ, 残高) "
                                         "VALUES (?, ?, ?, ?, ?, ?, '個', ?, ?, ?, ?, '伝票', ?, ?, 0, ?)"),
                          {number, when, line, kind, product, quantity ? db::Value(quantity) : db::Value(),
                           price ? db::Value(base::Currency::fromYen(price)) : db::Value(),
                           amount ? db::Value(base::Currency::fromYen(*amount)) : db::Value(),
                           paid ? db::Value(base::Currency::fromYen(*paid)) : db::Value(),
                           paid ? db::Value() : db::Value(QStringLiteral("外税")), name, name,
                           db::Value(base::Currency::fromYen(balance))});
            };
            row(QStringLiteral("2026-11-10 10:00:00"), ++slip, 1, 1, QStringLiteral("前月の品"), 50000 + c, {}, 1, 50000 + c);
            for (int s = 0; s < SlipsPerCustomer; ++s) {
                const bench_data::Product p = gen.product();
                const int quantity = 1 + s % 7;
                const QString when = QStringLiteral("2026-%1 %2:00:00")
                                         .arg(QDate(2026, 11, 21).addDays(s * 29 / SlipsPerCustomer).toString(u"MM-dd"))
                                         .arg(9 + s % 9, 2, 10, QLatin1Char('0'));
                ++slip;
                row(when, slip, 1, 1, p.name, p.priceYen * quantity, {}, quantity, p.priceYen);
                row(when, slip, 5, 2, QStringLiteral("消費税"), p.priceYen * quantity / 10, {}, 0, 0);
            }
            row(QStringLiteral("2026-12-15 23:59:59"), 9999999, 21, 1, QStringLiteral("振込"), {}, 50000 + c, 0, 0);
        }
        t.commit();
    }
};

// The highest resident memory seen while it runs, sampled every 20 ms.
class PeakSampler
{
public:
    PeakSampler()
        : m_thread([this] {
              while (!m_stop) {
                  m_peak = std::max(m_peak.load(), bench_support::residentMb());
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          })
    {
    }
    double stop()
    {
        m_stop = true;
        m_thread.join();
        return std::max(m_peak.load(), bench_support::residentMb());
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peak{0};
    std::thread m_thread;
};

void BatchToPdf(benchmark::State &state)
{
    const int count = int(state.range(0));
    Shop shop(count);
    core::PrintFormCache forms;
    core::PrintHeader prn;
    core::Settings settings;
    settings.g年号 = QStringLiteral("西暦");
    settings.g自社名 = QStringLiteral("有限会社ルモ商事");
    settings.g税端数 = QStringLiteral("切り捨て");
    invoicing::InvoicePrintContext context{shop.data, shop.work, forms, prn, settings};
    invoicing::BatchInvoiceRequest request;
    request.paper = QStringLiteral("B-401");
    request.customers = shop.customers;
    request.開始 = QStringLiteral("2026/11/21");
    request.終了 = QStringLiteral("2026/12/20");
    request.部数 = QStringLiteral("1");
    const QString batchFile = shop.dir.filePath(QStringLiteral("batch.pdf"));
    const QString bareFile = shop.dir.filePath(QStringLiteral("bare.pdf"));
    ui::Modal::setHandler([&](const ui::ModalRequest &r) {
        if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
            d->printer()->setOutputFormat(QPrinter::PdfFormat);
            d->printer()->setOutputFileName(batchFile);
        }
        return ui::ModalAnswer::ofCode(QDialog::Accepted);
    });

    bench_support::Iterations batch(QStringLiteral("batch of %1 to PDF").arg(count)),
        layouts(QStringLiteral("%1 invoices laid out").arg(count)), bare(QStringLiteral("bare QPdfWriter, one job"));
    double batchPeak = 0, startMb = 0, ratio = 0;
    int pages = 0;
    for (auto _ : state) {
        startMb = bench_support::residentMb();
        PeakSampler sampler;
        QElapsedTimer timer;
        timer.start();
        const invoicing::BatchPrintResult r = invoicing::Prn一括請求書(request, context);
        const double batchMs = bench_support::msSince(timer);
        batchPeak = sampler.stop();
        if (r.outcome != invoicing::BatchPrintOutcome::Printed || r.printed != count) {
            state.SkipWithError("the batch did not print every invoice");
            break;
        }
        batch.add(batchMs);

        // The same invoices laid out, their pages gathered into one job.
        timer.restart();
        QList<report::Page> all;
        std::optional<report::PageSetup> setup;
        invoicing::runBatchInvoices(request, context, [&](const QString &, const report::PageList &p) {
            if (!setup)
                setup = p.setup();
            for (qsizetype i = 0; i < p.count(); ++i)
                all.append(p.page(i));
            return true;
        });
        const double layoutMs = bench_support::msSince(timer);
        layouts.add(layoutMs);
        pages = int(all.size());
        timer.restart();
        QString error;
        if (!setup || !report::writePdf(report::PageList(QStringLiteral("請求書"), *setup, all), bareFile, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        const double bareMs = bench_support::msSince(timer);
        bare.add(bareMs);
        ratio = batchMs / (layoutMs + bareMs);
        state.SetIterationTime(batchMs / 1000);
    }
    ui::Modal::setHandler({});
    // RUMO_BENCH_PDF=folder keeps the batch's PDF there, to look at.
    if (const QString keep = qEnvironmentVariable("RUMO_BENCH_PDF"); !keep.isEmpty())
        QFile::copy(batchFile, keep + QStringLiteral("/batch%1.pdf").arg(count));
    batch.report(state, QStringLiteral("batch"));
    layouts.report(state, QStringLiteral("layout"));
    bare.report(state, QStringLiteral("bare"));
    state.counters["pages"] = pages;
    state.counters["vs_bare"] = ratio;
    state.counters["start_MB"] = startMb;
    state.counters["batch_peak_MB"] = batchPeak;
    state.counters["batch_growth_MB"] = batchPeak - startMb;
    state.counters["pdf_MB"] = double(QFileInfo(batchFile).size()) / 1e6;
}
BENCHMARK(BatchToPdf)->Arg(1000)->Arg(3000)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
