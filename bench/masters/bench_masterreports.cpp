// The customer list of 5,000 pages laid out into a page list and written to
// a PDF file, with the peak memory of the process, on generated customers
// that look real. Target: under 10 s and under 150 MB.
#include "bench/support/iterations.h"
#include "bench/support/realdata.h"
#include "masters/reports/rptkokyakulist.h"
#include "platform/db/database.h"
#include "platform/report/pdfwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <QElapsedTimer>

namespace {

const QString kTemplates = QStringLiteral(RUMO_TEMPLATE_DIR);
constexpr int kPages = 5000;
// RUMO_BENCH_PAGES sets another length (a quick look at a profile).
const int kRunPages = qEnvironmentVariableIntValue("RUMO_BENCH_PAGES") > 0 ? qEnvironmentVariableIntValue("RUMO_BENCH_PAGES") : kPages;
const int kCustomers = kRunPages * 23;  // 23 customers a page

db::Database workFile(QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("Rumo2Work2K.mdb"));
    QFile::copy(kTemplates + QStringLiteral("/Rumo2Work2K.mdb"), path);
    db::Database work = db::Database::open(path);
    db::Transaction t(work);
    bench_data::Generator gen(11);
    for (int i = 0; i < kCustomers; ++i) {
        const bench_data::Customer c = gen.customer();
        work.exec(QStringLiteral("INSERT INTO \"w顧客一覧印刷\" (\"チェック\", \"名称\", \"ふりがな\", \"郵便番号\", \"住所1\", "
                                 "\"住所2\", \"電話番号\", \"敬称\") VALUES (1, ?, ?, ?, ?, ?, ?, '様')"),
                  {c.name, c.reading, c.postal.left(3) + QLatin1Char('-') + c.postal.mid(3), c.address1, c.address2, c.phone});
    }
    t.commit();
    return work;
}

void CustomerListToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    db::Database work = workFile(dir);
    masters::ListReportHeader header;
    header.年号 = QStringLiteral("西暦");
    int pages = 0;
    bench_support::Iterations runs(QStringLiteral("laid out")), writes(QStringLiteral("written to PDF"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        masters::rpt顧客一覧 layout(work, header);
        const report::PageList list = layout.run();
        pages = int(list.count());
        runs.add(bench_support::msSince(timer));
        QElapsedTimer write;
        write.start();
        QString error;
        if (!report::writePdf(list, dir.filePath(QStringLiteral("list.pdf")), &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        writes.add(bench_support::msSince(write));
        state.SetIterationTime(bench_support::msSince(timer) / 1000);
    }
    runs.report(state, QStringLiteral("run"));
    writes.report(state, QStringLiteral("pdf"));
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = bench_support::peakResidentMb();
    state.counters["pdf_MB"] = double(QFile(dir.filePath(QStringLiteral("list.pdf"))).size()) / 1e6;
}
BENCHMARK(CustomerListToPdf)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

} // namespace
