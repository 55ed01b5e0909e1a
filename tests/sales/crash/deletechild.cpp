// Deletes sales slips from the given data and work files until it is
// killed, saving new ones whenever few are left, so that most kills fall
// inside a deletion.

#include "randomslip.h"
#include "sales/slipdelete.h"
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
        const int count = data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳ヘッダ")).toInt();
        if (count >= 4) {
            const qint64 number = data.scalar(QStringLiteral("SELECT 伝票番号 FROM 顧客元帳ヘッダ ORDER BY random() LIMIT 1"))
                                      .toLongLong();
            // The screen may show the slip under another customer and date by now.
            sales::DeleteUden(data, s, number, crash_writers::randomSlip(rng, number));
            continue;
        }
        const qint64 number = data.scalar(QStringLiteral("SELECT max(ifnull((SELECT max(伝票番号) FROM 顧客元帳ヘッダ), 0), "
                                                         "ifnull(売上伝票番号MAX, 0)) + 1 FROM 自社情報"))
                                  .toLongLong();
        sales::売上伝票 slip;
        if (!crash_writers::randomSlipWithLines(work, rng, number, slip))
            continue;
        sales::SaveContext ctx{data, work, s, w};
        sales::Entry売上伝票(ctx, slip);
    }
}
