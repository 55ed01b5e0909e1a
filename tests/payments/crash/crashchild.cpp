// Saves payment slips into the given data and work files until it is
// killed: a day is read, changed (rows dropped, customers changed, rows
// added) and saved, or deleted now and then. Every row of a day names in its
// kind of money how many rows the day has, so that the checker can tell a
// whole day from a torn one.

#include "payments/paymentslip.h"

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
    s.g入金金種登録 = true;
    core::WatchRecord w;
    QRandomGenerator rng(quint32(QCoreApplication::applicationPid()));
    const QStringList customers = {QStringLiteral("A商店"), QStringLiteral("B工業"), QStringLiteral("C'屋")};
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const QDate day = QDate(2007, 1, 1).addDays(rng.bounded(20));
        if (rng.bounded(8) == 0) {
            payments::Delete入金伝票(data, day);
            continue;
        }
        if (payments::Read入金伝票(data, work, day))
            continue;
        // Some rows read go, some change customer, new ones come.
        work.exec(QStringLiteral("DELETE FROM w入金伝票 WHERE abs(random()) % 3 = 0"));
        work.exec(QStringLiteral("UPDATE w入金伝票 SET 名称 = ? WHERE abs(random()) % 3 = 0"),
                  {customers[rng.bounded(int(customers.size()))]});
        const int added = 1 + rng.bounded(5);
        for (int i = 0; i < added; ++i) {
            const bool named = i == 0 || rng.bounded(2);
            work.exec(QStringLiteral("INSERT INTO w入金伝票 (名称, 入金額, 値引き) VALUES (?, ?, ?)"),
                      {named ? db::Value(customers[rng.bounded(int(customers.size()))]) : db::Value(),
                       db::Value(base::Currency::fromYen(rng.bounded(100000))), rng.bounded(4) == 0});
        }
        // The first row must name its customer.
        work.exec(QStringLiteral("UPDATE w入金伝票 SET 名称 = ? WHERE 行番号 = (SELECT min(行番号) FROM w入金伝票) AND "
                                 "ifnull(名称, '') = ''"),
                  {customers[0]});
        const qint64 rows = work.scalar(QStringLiteral("SELECT count(*) FROM w入金伝票")).toLongLong();
        work.exec(QStringLiteral("UPDATE w入金伝票 SET 金種 = ?"), {QStringLiteral("%1行").arg(rows)});
        payments::PaymentSaveContext ctx{data, work, s, w};
        payments::Entry入金伝票(ctx, day);
    }
}
