// The customer list of 5,000 pages laid out into a page list and written to
// a PDF file, with the peak memory of the process, on generated customers
// that look real. Target: under 10 s and under 150 MB.
// The same list of 1,000, 5,000 and 10,000 pages beside a bare QPdfWriter
// writing the same texts in the same font (the rows read on the C API, the
// font made by code of its own), in fifteen alternating pairs (the same
// code's five-pair medians wandered from 0.98 to 1.19 on a shared machine,
// more than the list adds); each side's memory once in a process of its
// own, as its peak over what that process held when it began. Targets:
// within 1.1 times the bare writer, memory as much at 10,000 pages as at
// 1,000.
#include "bench/support/iterations.h"
#include "bench/support/ownprocess.h"
#include "bench/support/pairs.h"
#include "bench/support/realdata.h"
#include "masters/reports/rptkokyakulist.h"
#include "platform/db/database.h"
#include "platform/report/pdfwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

const QString kTemplates = QStringLiteral(RUMO_TEMPLATE_DIR);
constexpr int kPages = 5000;
// RUMO_BENCH_PAGES sets another length (a quick look at a profile).
const int kRunPages = qEnvironmentVariableIntValue("RUMO_BENCH_PAGES") > 0 ? qEnvironmentVariableIntValue("RUMO_BENCH_PAGES") : kPages;
const int kCustomers = kRunPages * 23;  // 23 customers a page

db::Database workFile(QTemporaryDir &dir, int customers = kCustomers)
{
    const QString path = dir.filePath(QStringLiteral("Rumo2Work2K.mdb"));
    QFile::copy(kTemplates + QStringLiteral("/Rumo2Work2K.mdb"), path);
    db::Database work = db::Database::open(path);
    db::Transaction t(work);
    bench_data::Generator gen(11);
    for (int i = 0; i < customers; ++i) {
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

// The list's texts on a bare QPdfWriter: the page header's texts and box,
// then 23 rows a page of the five fields and the rule under them, at the
// layout's positions in its font. Its time in ms, below 0 on failure.
double plainPdf(const QString &workPath, const QString &pdfPath, int pages)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(workPath.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return -1;
    }
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "SELECT 名称, 電話番号, 郵便番号, 住所1, 住所2 FROM w顧客一覧印刷", -1, &st, nullptr);
    QPdfWriter writer(pdfPath);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&writer);
    // The layout's face, "ＭＳ Ｐ明朝", prints in IPAPMincho; sized in twips, unhinted.
    const auto font = [](int points) {
        QFont f(QStringLiteral("IPAPMincho"));
        f.setPixelSize(points * 20);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    };
    const QFont body = font(12), title = font(16);
    const auto text = [&](int col) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col));
    };
    // Positions from the paper's corner, as the layout's items stand: its
    // left and top margins added to the section's places.
    const int left = 1000, top = 1440, flags = Qt::AlignTop | Qt::AlignLeft;
    const auto box = [&](int x, int y, int w, int h) { return QRect(left + x, top + y, w, h); };
    // Rules one line weight (15 twips) wide, square ended.
    QPen rule(Qt::black, 15);
    rule.setCapStyle(Qt::SquareCap);
    rule.setJoinStyle(Qt::MiterJoin);
    p.setRenderHint(QPainter::Antialiasing);
    bool more = sqlite3_step(st) == SQLITE_ROW;
    for (int page = 1; more; ++page) {
        if (page > 1)
            writer.newPage();
        p.resetTransform();
        p.scale(1200.0 / 1440, 1200.0 / 1440);
        p.setPen(Qt::black);
        p.setFont(title);
        p.drawText(box(0, 0, 3000, 420), flags, QStringLiteral("顧客一覧"));
        p.setFont(body);
        p.drawText(box(5200, 120, 900, 270), flags, QStringLiteral("印刷日"));
        p.drawText(box(6100, 120, 1800, 270), flags, QStringLiteral("2026/12/27"));
        p.drawText(box(8500, 120, 600, 270), flags, QStringLiteral("Page"));
        p.drawText(box(9100, 120, 500, 270), Qt::AlignTop | Qt::AlignRight, QString::number(page));
        p.drawText(box(9650, 120, 200, 270), Qt::AlignTop | Qt::AlignHCenter, QStringLiteral("/"));
        p.drawText(box(9900, 120, 500, 270), flags, QString::number(pages));
        p.drawText(box(0, 540, 600, 270), flags, QStringLiteral("区分"));
        p.drawText(box(100, 960, 4000, 270), flags, QStringLiteral("名　称"));
        p.drawText(box(4600, 960, 3000, 270), flags, QStringLiteral("電話番号"));
        p.drawText(box(8300, 960, 2000, 270), flags, QStringLiteral("郵便番号"));
        p.drawText(box(100, 1230, 4000, 270), flags, QStringLiteral("住所1"));
        p.drawText(box(4600, 1230, 3000, 270), flags, QStringLiteral("住所2"));
        p.setPen(rule);
        p.drawRect(box(0, 900, 10406, 630));
        p.setPen(Qt::black);
        for (int row = 0; row < 23 && more; ++row) {
            const int y = 1560 + row * 570;
            // A text wider than its box is clipped to it by drawText itself.
            p.drawText(box(100, y, 4400, 270), flags, text(0));
            p.drawText(box(4600, y, 3600, 270), flags, text(1));
            p.drawText(box(8300, y, 2000, 270), flags, text(2));
            p.drawText(box(100, y + 270, 4400, 270), flags, text(3));
            p.drawText(box(4600, y + 270, 5700, 270), flags, text(4));
            p.setPen(rule);
            p.drawLine(left, top + y + 555, left + 10406, top + y + 555);
            p.setPen(Qt::black);
            more = sqlite3_step(st) == SQLITE_ROW;
        }
    }
    const bool ok = p.end();
    sqlite3_finalize(st);
    sqlite3_close(h);
    return ok ? bench_support::msSince(t) : -1;
}

// The list run and written, as the program does it. Its time in ms, below
// 0 on failure.
double listPdf(const QString &workPath, const QString &pdfPath, int pages)
{
    QElapsedTimer timer;
    timer.start();
    masters::ListReportHeader header;
    header.年号 = QStringLiteral("西暦");
    header.印刷日 = QDate(2026, 12, 27);
    db::Database work = db::Database::open(workPath);
    masters::rpt顧客一覧 layout(work, header);
    const report::PageList list = layout.run();
    if (list.count() != pages || !report::writePdf(list, pdfPath))
        return -1;
    return bench_support::msSince(timer);
}

// Each side once in a process of its own, for its memory: what that process
// held when the side began (Qt, the fonts), and its peak.
const bool kListJob = bench_support::registerOwnProcessJob(
    QStringLiteral("list"), [](const QStringList &args, const std::function<void()> &start) {
        if (args.size() != 3)
            return false;
        start();
        return listPdf(args[0], args[1], args[2].toInt()) >= 0;
    });
const bool kPlainJob = bench_support::registerOwnProcessJob(
    QStringLiteral("plain"), [](const QStringList &args, const std::function<void()> &start) {
        if (args.size() != 3)
            return false;
        start();
        return plainPdf(args[0], args[1], args[2].toInt()) >= 0;
    });

void CustomerListBesidePlainPdf(benchmark::State &state)
{
    const int pages = int(state.range(0));
    QTemporaryDir dir;
    const QString workPath = dir.filePath(QStringLiteral("Rumo2Work2K.mdb"));
    workFile(dir, pages * 23).close();
    const QStringList count{QString::number(pages)};
    const QString listFile = dir.filePath(QStringLiteral("list.pdf")), plainFile = dir.filePath(QStringLiteral("plain.pdf"));
    const bench_support::ProcessPeak list = bench_support::peakInOwnProcess(QStringLiteral("list"), QStringList{workPath, listFile} + count);
    const bench_support::ProcessPeak plain = bench_support::peakInOwnProcess(QStringLiteral("plain"), QStringList{workPath, plainFile} + count);
    if (!list.ok || !plain.ok) {
        state.SkipWithError(qPrintable(list.ok ? plain.error : list.error));
        return;
    }
    bench_support::Pairs pairs(QStringLiteral("list"), QStringLiteral("plain"));
    for (auto _ : state) {
        if (!pairs.run(state, [&] { return listPdf(workPath, listFile, pages); }, [&] { return plainPdf(workPath, plainFile, pages); }))
            break;
    }
    // RUMO_BENCH_PDF=folder keeps both PDF files there.
    if (const QString keep = qEnvironmentVariable("RUMO_BENCH_PDF"); !keep.isEmpty()) {
        for (const QString &side : {QStringLiteral("list"), QStringLiteral("plain")}) {
            const QString target = keep + QStringLiteral("/%1-%2.pdf").arg(side).arg(pages);
            QFile::remove(target);
            QFile::copy(dir.filePath(side + QStringLiteral(".pdf")), target);
        }
    }
    pairs.report(state);
    state.counters["pages"] = pages;
    state.counters["list_held_MB"] = list.heldMb;
    state.counters["list_peak_MB"] = list.peakMb;
    state.counters["plain_held_MB"] = plain.heldMb;
    state.counters["plain_peak_MB"] = plain.peakMb;
    std::fprintf(stderr, "%d pages, each in a process of its own: list peak %.1f MB from %.1f MB held before (growth %.1f MB), "
                 "bare writer peak %.1f MB from %.1f MB (growth %.1f MB)\n",
                 pages, list.peakMb, list.heldMb, list.growthMb(), plain.peakMb, plain.heldMb, plain.growthMb());
}
BENCHMARK(CustomerListBesidePlainPdf)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(15)->UseRealTime();

} // namespace
