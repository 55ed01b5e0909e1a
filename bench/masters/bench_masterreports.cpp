// The customer list of about 1,000 pages laid out into a page list and
// written to a PDF file, with the peak memory of the process.
#include "masters/reports/rptkokyakulist.h"
#include "platform/db/database.h"
#include "platform/report/pdfwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

const QString kTemplates = QStringLiteral(RUMO_TEMPLATE_DIR);
constexpr int kCustomers = 26000;  // about 25 customers a page

db::Database workFile(QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("Rumo2Work2K.mdb"));
    QFile::copy(kTemplates + QStringLiteral("/Rumo2Work2K.mdb"), path);
    db::Database work = db::Database::open(path);
    db::Transaction t(work);
    for (int i = 0; i < kCustomers; ++i)
        work.exec(QStringLiteral("INSERT INTO \"w顧客一覧印刷\" (\"チェック\", \"名称\", \"ふりがな\", \"郵便番号\", \"住所1\", "
                                 "\"住所2\", \"電話番号\", \"敬称\") VALUES (1, ?, ?, '100-0001', ?, ?, ?, '様')"),
                  {QStringLiteral("株式会社 顧客%1商店").arg(i), QStringLiteral("ｺｷｬｸ%1").arg(i),
                   QStringLiteral("東京都千代田区千代田%1-%2").arg(i % 9 + 1).arg(i % 30 + 1),
                   QStringLiteral("第%1ビル %2階").arg(i % 50).arg(i % 12 + 1),
                   QStringLiteral("03-%1-%2").arg(1000 + i % 9000).arg(1000 + i % 8999)});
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
    for (auto _ : state) {
        masters::rpt顧客一覧 layout(work, header);
        const report::PageList list = layout.run();
        pages = int(list.count());
        QString error;
        if (!report::writePdf(list, dir.filePath(QStringLiteral("list.pdf")), &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["pdf_MB"] = double(QFile(dir.filePath(QStringLiteral("list.pdf"))).size()) / 1e6;
}
BENCHMARK(CustomerListToPdf)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
