// Saves sales slips into the given data and work files until it is killed:
// new slips, and corrections of earlier ones moved to another date or
// billing customer.

#include "randomslip.h"
#include "tests/support/writerchild.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    db::Database data, work;
    if (const int failed = testing_support::openWriterFiles(argc, argv, data, work))
        return failed;
    core::Settings s;
    s.g売上実績 = true;
    s.g顧客登録 = true;
    core::WatchRecord w;
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    for (;;) {
        const qint64 top = data.scalar(QStringLiteral("SELECT ifnull(max(伝票番号), 0) FROM 顧客元帳ヘッダ")).toLongLong();
        const bool correct = top > 3 && rng.bounded(3) == 0;
        const qint64 number = correct ? 1 + rng.bounded(int(top)) : top + 1;
        sales::売上伝票 slip;
        if (!crash_writers::randomSlipWithLines(work, rng, number, slip))
            continue;
        if (correct)
            slip.読込番号 = number;
        sales::SaveContext ctx{data, work, s, w};
        sales::Entry売上伝票(ctx, slip);
    }
}
