// Saves estimates into the given data and work files until it is killed:
// new ones, and estimates saved again under their number with other lines.
// Each header's subject names how many lines it has, so that the checker
// can tell a whole estimate from a torn one.

#include "estimates/estimatesave.h"
#include "estimates/estimatetables.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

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
    s.g税計算 = true;
    s.g顧客登録 = true;
    s.g商品登録 = true;
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    const QStringList customers = {QStringLiteral("A商店"), QStringLiteral("B工業"), QStringLiteral("C'屋")};
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const qint64 top = data.scalar(QStringLiteral("SELECT ifnull(max(伝票番号), 0) FROM 見積書ヘッダ")).toLongLong();
        const bool again = top > 3 && rng.bounded(3) == 0;
        const qint32 number = qint32(again ? 1 + rng.bounded(int(top)) : top + 1);
        const int n = 1 + rng.bounded(8);
        if (estimates::Clear見積明細(work))
            continue;
        qint64 total = 0;
        for (int i = 0; i < n; ++i) {
            const qint64 amount = rng.bounded(100000);
            total += amount;
            work.exec(QStringLiteral("UPDATE w見積明細 SET 商品名 = ?, 数量 = 1, 単価 = ?, 金額 = ?, 単位 = '個' WHERE 行番号 = ?"),
                      {QStringLiteral("品%1").arg(rng.bounded(20)), base::Currency::fromYen(amount),
                       base::Currency::fromYen(amount), 1 + 2 * i});
        }
        estimates::見積書 e;
        e.伝票番号 = QString::number(number);
        e.日付 = QDate(2007, 1, 1).addDays(rng.bounded(365));
        e.名称 = customers[rng.bounded(int(customers.size()))];
        e.住所1 = QStringLiteral("住所%1").arg(rng.bounded(100));
        e.件名 = QStringLiteral("L%1").arg(n);
        e.税区分 = QStringLiteral("外税");
        e.消費税 = rng.bounded(2) ? db::Value(base::Currency::fromYen(total / 20)) : db::Value();
        e.金額 = db::Value(base::Currency::fromYen(total));
        if (again)
            e.読込番号 = number;
        estimates::SaveContext ctx{data, work, s, {}};
        estimates::Entry見積書(ctx, e);
    }
}
