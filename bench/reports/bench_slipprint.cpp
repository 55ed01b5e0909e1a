// A sales slip of 100 lines laid out on the three-part sheet (17 sheet
// pages, one run each, the page table refilled for every page), on the
// two-part sheet and on plain A4, and written to PDF. Target: under 200 ms.
#include "bench/support/iterations.h"
#include "core/printform.h"
#include "platform/db/database.h"
#include "platform/report/pdfwriter.h"
#include "reports/reports/slipsheets.h"
#include "sales/worktables.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kTemplates = QStringLiteral(RUMO_TEMPLATE_DIR);

// Made afresh for each call of SlipToPdf, so every paper starts from the same 100 lines. dir comes
// first, so that both databases are closed before the folder is removed.
struct Files
{
    QTemporaryDir dir;
    db::Database data, work;
    Files()
    {
        for (const char *name : {"Rumo2Data2K.mdb", "Rumo2Work2K.mdb"})
            QFile::copy(kTemplates + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
        data = db::Database::open(dir.filePath(QStringLiteral("Rumo2Data2K.mdb")));
        work = db::Database::open(dir.filePath(QStringLiteral("Rumo2Work2K.mdb")));
        // Has to run before the loop: the lines are filled by UPDATE, which changes nothing where
        // no row has the 行番号 asked for.
        sales::Clear伝票明細(work);
        db::Transaction t(work);
        for (int i = 1; i <= 100; ++i)
            work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 数量 = ?, 単価 = ?, 単位 = '個', 金額 = ? WHERE 行番号 = ?"),
                      {QStringLiteral("商品名その%1 規格サイズＬ").arg(i), i + 0.25, base::Currency::fromYen(1200 + i),
                       base::Currency::fromYen((1200 + i) * i), i});
        t.commit();
    }
};

// The paper name selects the sheet, labels the two sets of figures and names the PDF that is kept.
void SlipToPdf(benchmark::State &state, const QString &paper)
{
    Files files;
    core::PrintFormCache forms;
    core::PrintHeader prn;
    core::Settings settings;
    settings.g自社名 = QStringLiteral("有限会社ルモ商事");
    settings.g数量小数 = true;
    settings.g単価小数 = true;
    reports::SlipFields fields;
    fields.伝票番号 = QStringLiteral("1024");
    fields.顧客名 = QStringLiteral("株式会社山田商店");
    // A fixed figure for the total field, not the sum of the lines filled in above.
    fields.合計 = base::Currency::fromYen(1234567);
    reports::SlipPrintContext context{files.data, files.work, forms, prn, settings};
    bench_support::Iterations runs(paper + QStringLiteral(" laid out")), writes(paper + QStringLiteral(" written to PDF"));
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const reports::SlipPrintRun run = reports::runSlipPrint(reports::slipPaper(paper), fields, true, context);
        // Fetching every page belongs to the timed layout, so work done only when a page is asked
        // for is counted too. The pages of all runs end up in one list, in run order.
        QList<report::Page> all;
        for (const report::PageList &r : run.runs)
            for (qsizetype i = 0; i < r.count(); ++i)
                all.append(r.page(i));
        pages = int(all.size());
        runs.add(bench_support::msSince(timer));
        QElapsedTimer write;
        write.start();
        // The joined job takes its caption and page setup from the first run, so there must be at
        // least one run and its setup serves all pages.
        const report::PageList job(run.runs.first().caption(), run.runs.first().setup(), all);
        QString error;
        if (!report::writePdf(job, files.dir.filePath(QStringLiteral("slip.pdf")), &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        writes.add(bench_support::msSince(write));
        // The benchmark's manual time is in seconds, so 150 ms is passed as 0.15. timer has run
        // since before the layout, so this covers layout and PDF together, while runs and writes
        // hold the two parts.
        state.SetIterationTime(bench_support::msSince(timer) / 1000);
    }
    // RUMO_BENCH_PDF=folder keeps each paper's PDF there, to look at.
    if (const QString keep = qEnvironmentVariable("RUMO_BENCH_PDF"); !keep.isEmpty())
        QFile::copy(files.dir.filePath(QStringLiteral("slip.pdf")), keep + QLatin1Char('/') + paper + QStringLiteral(".pdf"));
    runs.report(state, QStringLiteral("run"));
    writes.report(state, QStringLiteral("pdf"));
    // The page count of the last iteration, or 0 if none got as far as counting.
    state.counters["pages"] = pages;
}
// One plain function per paper, because BENCHMARK registers functions that take the state alone.
void D401(benchmark::State &state) { SlipToPdf(state, QStringLiteral("D-401")); }
void D402(benchmark::State &state) { SlipToPdf(state, QStringLiteral("D-402")); }
void PlainA4(benchmark::State &state) { SlipToPdf(state, QStringLiteral("A4白紙")); }
// With manual time the report rests on what SetIterationTime was given, not on the library's own
// clock.
BENCHMARK(D401)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(D402)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(PlainA4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Set whatever the environment says, and before the application object, which reads it when
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
