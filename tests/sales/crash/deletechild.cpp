// Deletes sales slips from the given data and work files until it is
// killed, saving new ones whenever few are left, so that most kills fall
// inside a deletion. Each header's remark names how many lines it has, so
// that the checker can tell a whole slip from a torn one.

#include "sales/slipdelete.h"
#include "sales/slipsave.h"
#include "sales/worktables.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

namespace {

const QStringList kCustomers = {QStringLiteral("A商店"), QStringLiteral("B工業"), QStringLiteral("C'屋")};

sales::売上伝票 randomSlip(QRandomGenerator &rng, qint64 number)
{
    sales::売上伝票 slip;
    slip.伝票番号 = QString::number(number);
    slip.日付 = QDate(2007, 1, 1).addDays(rng.bounded(365));
    slip.顧客名 = kCustomers[rng.bounded(int(kCustomers.size()))];
    if (rng.bounded(4) == 0)
        slip.請求先 = kCustomers[0];
    slip.税区分 = QStringLiteral("外税");
    slip.税処理 = rng.bounded(2) ? QStringLiteral("伝票") : QStringLiteral("請求書");
    slip.税端数 = QStringLiteral("切り捨て");
    slip.締日 = QString::number(rng.bounded(32));
    return slip;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    db::Database data = db::Database::open(QString::fromLocal8Bit(argv[1]));
    db::Database work = db::Database::open(QString::fromLocal8Bit(argv[2]));
    if (!data.isOpen() || !work.isOpen())
        return 3;
    core::Settings s;
    s.g売上実績 = true;
    s.g顧客登録 = true;
    core::WatchRecord w;
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const int count = data.scalar(QStringLiteral("SELECT count(*) FROM 顧客元帳ヘッダ")).toInt();
        if (count >= 4) {
            const qint64 number = data.scalar(QStringLiteral("SELECT 伝票番号 FROM 顧客元帳ヘッダ ORDER BY random() LIMIT 1"))
                                      .toLongLong();
            // The screen may show the slip under another customer and date by now.
            sales::DeleteUden(data, s, number, randomSlip(rng, number));
            continue;
        }
        const qint64 number = data.scalar(QStringLiteral("SELECT max(ifnull((SELECT max(伝票番号) FROM 顧客元帳ヘッダ), 0), "
                                                         "ifnull(売上伝票番号MAX, 0)) + 1 FROM 自社情報"))
                                  .toLongLong();
        const int n = 1 + rng.bounded(6);
        if (sales::Clear伝票明細(work))
            continue;
        qint64 total = 0;
        for (int i = 0; i < n; ++i) {
            const qint64 amount = rng.bounded(2) ? rng.bounded(100000) : -rng.bounded(1000);
            total += amount;
            work.exec(QStringLiteral("UPDATE w売伝明細 SET 商品名 = ?, 商品コード = ?, 数量 = 1, 単価 = ?, 金額 = ? WHERE 行番号 = ?"),
                      {QStringLiteral("品%1").arg(i), 1 + i, amount, amount, i + 1});
        }
        sales::売上伝票 slip = randomSlip(rng, number);
        slip.税計 = db::Value(base::Currency::fromYen(total / 20));
        slip.入金 = rng.bounded(2) ? db::Value(base::Currency::fromYen(rng.bounded(5000))) : db::Value();
        slip.備考 = QStringLiteral("L%1").arg(n);
        sales::SaveContext ctx{data, work, s, w};
        sales::Entry売上伝票(ctx, slip);
    }
}
