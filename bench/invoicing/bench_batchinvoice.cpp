// The invoice list's batch invoices of a month printed to a PDF file: 1,000
// and 3,000 customers with 20 slips each in the period, on A4白紙 and on
// B-401. The yardstick is one bare QPdfWriter job writing the same pages:
// the texts of the batch's pages in the same order, boxes and fonts, and
// its lines and boxes, taken from one run before the timing and painted by
// code of its own (no layout, no page list, no engine painter). Batch and
// bare job alternate, five pairs. The batch's memory is measured in a
// process of its own: its peak growth over what that process held when the
// batch began. The processor time of each side (all threads) is printed
// beside. Targets: within 1.5× the bare job at the paired median on both
// papers, memory as flat at 3,000 invoices as at 1,000. The bare job's
// memory is taken the same way, its marks read before it begins.
// RUMO_BENCH_INVOICES sets another count for every case (a quick look at a
// profile).
#include "bench/support/iterations.h"
#include "bench/support/ownprocess.h"
#include "bench/support/pairs.h"
#include "bench/support/realdata.h"
#include "invoicing/screens/batchinvoiceprint.h"
#include "platform/base/localzone.h"
#include "platform/db/transaction.h"
#include "platform/report/textdump.h"
#include "platform/ui/modal.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <variant>
#include <cstdio>
#include <ctime>

namespace {

constexpr int SlipsPerCustomer = 20;
const QString kPapers[] = {QStringLiteral("A4白紙"), QStringLiteral("B-401")};

// The data file of a month: count customers, each owing from before the
// period, then 20 slips of one line and their tax, and a payment at its
// end; balances as the walk leaves them.
void fillShop(db::Database &data, int count)
{
    bench_data::Generator gen(42);
    db::Transaction t(data);
    qint64 slip = 1000;
    for (int c = 1; c <= count; ++c) {
        const bench_data::Customer who = gen.customer();
        const QString name = who.name + QString::number(c);
        data.exec(QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, 敬称, 締日) "
                                 "VALUES (?, ?, ?, ?, ?, ?, '様', 20)"),
                  {name, who.reading, who.postal, who.address1, who.address2, who.phone});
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

// The two files of the shop in a folder, filled once by the benchmark and
// opened again by the process that measures the memory.
struct Shop
{
    db::Database data, work;
    core::PrintFormCache forms;
    core::PrintHeader prn;
    core::Settings settings;
    std::optional<invoicing::InvoicePrintContext> context;  // over the files once open
    invoicing::BatchInvoiceRequest request;

    Shop(const QString &dir, const QString &paper, int count, bool fill)
    {
        if (fill) {
            for (const char *name : {"Rumo2Data2K.mdb", "Rumo2Work2K.mdb"})
                QFile::copy(QStringLiteral(RUMO_TEMPLATE_DIR "/") + QLatin1String(name), dir + u'/' + QLatin1String(name));
        }
        data = db::Database::open(dir + QStringLiteral("/Rumo2Data2K.mdb"));
        work = db::Database::open(dir + QStringLiteral("/Rumo2Work2K.mdb"));
        if (fill)
            fillShop(data, count);
        settings.g年号 = QStringLiteral("西暦");
        settings.g自社名 = QStringLiteral("有限会社ルモ商事");
        settings.g税端数 = QStringLiteral("切り捨て");
        request.paper = paper;
        data.forEach(QStringLiteral("SELECT 名称 FROM 顧客マスタ ORDER BY code"), {}, [&](const QList<db::Value> &r) {
            request.customers << r[0].toString();
            return true;
        });
        request.開始 = QStringLiteral("2026/11/21");
        request.終了 = QStringLiteral("2026/12/20");
        request.部数 = QStringLiteral("1");
        request.請求書印刷日 = QDate(2026, 12, 21);
        request.today = QDate(2026, 12, 21);
        context.emplace(invoicing::InvoicePrintContext{data, work, forms, prn, settings});
    }

    // The batch to a PDF file, as the invoice list's print panel sends it:
    // the printer dialog answered with the file. The milliseconds, or -1.
    double printTo(const QString &file)
    {
        ui::Modal::setHandler([&](const ui::ModalRequest &r) {
            if (auto *d = qobject_cast<QPrintDialog *>(r.dialog)) {
                d->printer()->setOutputFormat(QPrinter::PdfFormat);
                d->printer()->setOutputFileName(file);
            }
            return ui::ModalAnswer::ofCode(QDialog::Accepted);
        });
        QElapsedTimer timer;
        timer.start();
        const invoicing::BatchPrintResult r = invoicing::Prn一括請求書(request, *context);
        const double ms = bench_support::msSince(timer);
        ui::Modal::setHandler({});
        const bool whole = r.outcome == invoicing::BatchPrintOutcome::Printed && r.printed == request.customers.size();
        return whole ? ms : -1;
    }
};

// What the bare job draws: plain values, nothing of the engine's.
struct BareText
{
    QRect box;
    int flags;
    QString text;
    QString family;
    int pixelSize;
    bool bold, italic;
    QColor color;
};
struct BareShape
{
    enum Kind { Line, Rect, RoundRect } kind;
    QRect box;
    QColor color;
    int width, radius;
};
struct BarePage
{
    // Texts and shapes in the order the page prints them.
    QList<std::variant<BareText, BareShape>> marks;
};
struct BareJob
{
    QSizeF paperMm;
    bool landscape = false;
    QList<BarePage> pages;
};

// The marks in a file, for the bare job's memory in a process of its own.
bool saveJob(const BareJob &job, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream out(&f);
    out << job.paperMm << job.landscape << qint64(job.pages.size());
    for (const BarePage &page : job.pages) {
        out << qint64(page.marks.size());
        for (const auto &mark : page.marks) {
            if (const auto *t = std::get_if<BareText>(&mark)) {
                out << quint8(0) << t->box << qint32(t->flags) << t->text << t->family << qint32(t->pixelSize) << t->bold
                    << t->italic << t->color;
            } else {
                const auto &shape = std::get<BareShape>(mark);
                out << quint8(1) << qint32(shape.kind) << shape.box << shape.color << qint32(shape.width)
                    << qint32(shape.radius);
            }
        }
    }
    return out.status() == QDataStream::Ok;
}

BareJob loadJob(const QString &path)
{
    BareJob job;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return job;
    QDataStream in(&f);
    qint64 pages = 0;
    in >> job.paperMm >> job.landscape >> pages;
    for (qint64 p = 0; p < pages && in.status() == QDataStream::Ok; ++p) {
        BarePage page;
        qint64 marks = 0;
        in >> marks;
        for (qint64 m = 0; m < marks && in.status() == QDataStream::Ok; ++m) {
            quint8 type = 0;
            in >> type;
            qint32 a = 0, b = 0, c = 0;
            if (type == 0) {
                BareText t;
                in >> t.box >> a >> t.text >> t.family >> b >> t.bold >> t.italic >> t.color;
                t.flags = a;
                t.pixelSize = b;
                page.marks.append(std::move(t));
            } else {
                BareShape shape;
                in >> a >> shape.box >> shape.color >> b >> c;
                shape.kind = BareShape::Kind(a);
                shape.width = b;
                shape.radius = c;
                page.marks.append(shape);
            }
        }
        job.pages.append(std::move(page));
    }
    return job;
}

// The batch's pages taken once, untimed, as plain marks; with a dump file,
// every invoice's page list as text there too (positions, fonts, sizes).
BareJob takePages(Shop &shop, const QString &dumpFile)
{
    BareJob job;
    QFile dump(dumpFile);
    if (!dumpFile.isEmpty())
        dump.open(QIODevice::WriteOnly | QIODevice::Truncate);
    invoicing::runBatchInvoices(shop.request, *shop.context, [&](const QString &, const report::PageList &pages) {
        if (dump.isOpen())
            dump.write(report::textDump(pages).toUtf8());
        if (job.pages.isEmpty()) {
            const report::PageSetup &s = pages.setup();
            job.paperMm = QSizeF(s.paperWidth() * 25.4 / 1440, s.paperHeight() * 25.4 / 1440);
            job.landscape = s.orientation() == report::Orientation::Landscape;
        }
        for (qsizetype i = 0; i < pages.count(); ++i) {
            BarePage bare;
            const report::Page page = pages.page(i);
            for (const report::PageItem &item : page.items()) {
                const QRect box(item.left, item.top, item.width, item.height);
                switch (item.kind) {
                case report::PageItem::Kind::Text: {
                    if (item.width <= 0 || item.height <= 0)
                        break;
                    int flags = Qt::AlignTop | (item.wordWrap ? Qt::TextWordWrap : 0);
                    flags |= item.alignment == report::Alignment::Right    ? Qt::AlignRight
                             : item.alignment == report::Alignment::Center ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
                    bare.marks.append(BareText{box, flags, item.text, item.fontFamily, int(std::lround(item.fontSize * 20)),
                                               item.bold, item.italic, item.color});
                    break;
                }
                case report::PageItem::Kind::Line:
                    bare.marks.append(BareShape{BareShape::Line, box, item.color, item.lineWidth, 0});
                    break;
                case report::PageItem::Kind::Rectangle:
                    bare.marks.append(BareShape{BareShape::Rect, box, item.color, item.lineWidth, 0});
                    break;
                case report::PageItem::Kind::RoundRectangle:
                    bare.marks.append(BareShape{BareShape::RoundRect, box, item.color, item.lineWidth, item.radius});
                    break;
                case report::PageItem::Kind::Picture:
                    break;  // the invoices print none
                }
            }
            job.pages.append(std::move(bare));
        }
        return true;
    });
    return job;
}

// The yardstick: one QPdfWriter job at 1200 dpi, one unit a twip, each
// text in its font (set when it changes), each shape with its pen.
double bareJob(const BareJob &job, const QString &path)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(job.paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                     job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font;
    bool first = true;
    for (const BarePage &page : job.pages) {
        if (!first)
            writer.newPage();
        first = false;
        p.resetTransform();
        p.scale(1200.0 / 1440, 1200.0 / 1440);
        for (const auto &mark : page.marks) {
            if (const auto *text = std::get_if<BareText>(&mark)) {
                if (font.family() != text->family || font.pixelSize() != text->pixelSize || font.bold() != text->bold
                    || font.italic() != text->italic) {
                    font = QFont(text->family);
                    font.setPixelSize(text->pixelSize);
                    font.setBold(text->bold);
                    font.setItalic(text->italic);
                    font.setHintingPreference(QFont::PreferNoHinting);
                    p.setFont(font);
                }
                p.setPen(text->color);
                p.drawText(text->box, text->flags, text->text);
            } else {
                const auto &shape = std::get<BareShape>(mark);
                QPen pen(shape.color, shape.width);
                pen.setCapStyle(Qt::SquareCap);
                pen.setJoinStyle(Qt::MiterJoin);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                if (shape.kind == BareShape::Line)
                    p.drawLine(shape.box.left(), shape.box.top(), shape.box.left() + shape.box.width(),
                               shape.box.top() + shape.box.height());
                else if (shape.kind == BareShape::Rect)
                    p.drawRect(QRectF(shape.box));
                else
                    p.drawRoundedRect(QRectF(shape.box), shape.radius, shape.radius);
            }
        }
    }
    return p.end() ? bench_support::msSince(t) : -1;
}

// The process's processor time on all its threads, in ms.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// In a process of its own: the batch once, after the files are open.
const bool kBatchJob = bench_support::registerOwnProcessJob(
    QStringLiteral("batch"), [](const QStringList &args, const std::function<void()> &start) {
        if (args.size() != 3)
            return false;
        Shop shop(args[0], args[1], args[2].toInt(), false);
        start();
        return shop.printTo(args[0] + QStringLiteral("/own.pdf")) >= 0;
    });

// The bare job once in a process of its own, its marks read before it begins.
const bool kBareJob = bench_support::registerOwnProcessJob(
    QStringLiteral("bare"), [](const QStringList &args, const std::function<void()> &start) {
        if (args.size() != 2)
            return false;
        const BareJob job = loadJob(args[0]);
        if (job.pages.isEmpty())
            return false;
        start();
        return bareJob(job, args[1]) >= 0;
    });

void BatchBesideBareJob(benchmark::State &state)
{
    const QString paper = kPapers[state.range(0)];
    const int count = qEnvironmentVariableIntValue("RUMO_BENCH_INVOICES") > 0
                          ? qEnvironmentVariableIntValue("RUMO_BENCH_INVOICES") : int(state.range(1));
    QTemporaryDir dir;
    Shop shop(dir.path(), paper, count, true);
    const QString batchFile = dir.filePath(QStringLiteral("batch.pdf"));
    const QString bareFile = dir.filePath(QStringLiteral("bare.pdf"));
    // RUMO_BENCH_PDF=folder keeps the last batch's PDF and the bare job's
    // there, and the batch's page lists as text.
    const QString keep = qEnvironmentVariable("RUMO_BENCH_PDF");
    const QString tag = (state.range(0) == 0 ? QStringLiteral("a4-") : QStringLiteral("b401-")) + QString::number(count);
    const BareJob job = takePages(shop, keep.isEmpty() ? QString() : keep + QStringLiteral("/pages-%1.txt").arg(tag));

    const bench_support::ProcessPeak peak =
        bench_support::peakInOwnProcess(QStringLiteral("batch"), {dir.path(), paper, QString::number(count)});
    const QString jobFile = dir.filePath(QStringLiteral("bare.job"));
    const bench_support::ProcessPeak barePeak = saveJob(job, jobFile)
        ? bench_support::peakInOwnProcess(QStringLiteral("bare"), {jobFile, bareFile})
        : bench_support::ProcessPeak{};
    QFile::remove(jobFile);
    if (!peak.ok || !barePeak.ok) {
        state.SkipWithError(peak.ok ? "the bare job failed in its own process" : qPrintable(peak.error));
        return;
    }
    // The processor time of each side, on all threads: the batch reads and
    // lays out the next invoice on a thread of its own while one prints.
    bench_support::Iterations batchCpu(QStringLiteral("batch cpu")), bareCpu(QStringLiteral("bare cpu"));
    const auto withCpu = [](bench_support::Iterations &into, const std::function<double()> &side) {
        const double before = processCpuMs();
        const double ms = side();
        into.add(processCpuMs() - before);
        return ms;
    };
    bench_support::Pairs pairs(QStringLiteral("batch"), QStringLiteral("bare"));
    for (auto _ : state) {
        if (!pairs.run(state, [&] { return withCpu(batchCpu, [&] { return shop.printTo(batchFile); }); },
                       [&] { return withCpu(bareCpu, [&] { return bareJob(job, bareFile); }); }))
            break;
    }
    batchCpu.report(state, QStringLiteral("batch_cpu"));
    bareCpu.report(state, QStringLiteral("bare_cpu"));
    std::fprintf(stderr, "processor time, all threads: batch %.1f ms, bare %.1f ms (medians), %.3f×\n", batchCpu.median(),
                 bareCpu.median(), batchCpu.median() / bareCpu.median());
    if (!keep.isEmpty()) {
        QFile::remove(keep + QStringLiteral("/batch-%1.pdf").arg(tag));
        QFile::remove(keep + QStringLiteral("/bare-%1.pdf").arg(tag));
        QFile::copy(batchFile, keep + QStringLiteral("/batch-%1.pdf").arg(tag));
        QFile::copy(bareFile, keep + QStringLiteral("/bare-%1.pdf").arg(tag));
    }
    pairs.report(state);
    state.counters["pages"] = double(job.pages.size());
    state.counters["held_MB"] = peak.heldMb;
    state.counters["peak_MB"] = peak.peakMb;
    state.counters["growth_MB"] = peak.growthMb();
    state.counters["bare_growth_MB"] = barePeak.growthMb();
    state.counters["pdf_MB"] = double(QFileInfo(batchFile).size()) / 1e6;
    std::fprintf(stderr,
                 "%s, %d invoices, %lld pages, each in a process of its own: batch peak %.1f MB from %.1f MB held before "
                 "(growth %.1f MB), bare job peak %.1f MB from %.1f MB (growth %.1f MB)\n",
                 qPrintable(paper), count, static_cast<long long>(job.pages.size()), peak.peakMb, peak.heldMb,
                 peak.growthMb(), barePeak.peakMb, barePeak.heldMb, barePeak.growthMb());
}
BENCHMARK(BatchBesideBareJob)
    ->ArgNames({"paper", "invoices"})
    ->Args({0, 1000})
    ->Args({1, 1000})
    ->Args({0, 3000})
    ->Args({1, 3000})
    ->Unit(benchmark::kSecond)
    ->Iterations(5)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    base::readLocalZoneOnce();  // as the program starts
    QApplication app(argc, argv);
    if (const int code = bench_support::runOwnProcessJob(); code >= 0)
        return code;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
