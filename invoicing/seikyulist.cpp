#include "invoicing/seikyulist.h"

#include "core/dates.h"
#include "core/smallhelpers.h"
#include "platform/db/transaction.h"

#include <cmath>

namespace invoicing {

namespace {

// A value of a money column read through an expression, which has no
// declared type: as the column itself reads (whole yen and fractions as
// amounts, a text that is an amount as one).
db::Value asStoredAmount(const db::Value &v)
{
    switch (v.kind()) {
    case db::Value::Kind::Int16: case db::Value::Kind::Int32: case db::Value::Kind::Int64:
        return db::Value(base::Currency::fromYen(v.toLongLong()));
    case db::Value::Kind::Double: return db::Value(base::Currency::fromDouble(v.toDouble()));
    case db::Value::Kind::Text:
        if (auto c = base::Currency::fromString(v.toString()))
            return db::Value(*c);
        return v;
    default: return v;
    }
}

} // namespace

締日入力 Read締日(const QString &text)
{
    // Full-width digits, as a Japanese input method gives them, are digits.
    const QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return {false, std::nullopt};
    return {false, v};
}

int 締日of(const 締日入力 &closing)
{
    if (closing.empty || !closing.value)
        return 0;
    const double day = std::floor(*closing.value);
    return day >= 0 && day <= 31 ? int(day) : 0;
}

請求条件 Chk請求条件(const 締日入力 &closing, std::optional<QDate> &start, std::optional<QDate> &end, QDate today)
{
    if (!closing.empty) {
        if (!closing.value)
            return 請求条件::締日範囲外;
        const double day = std::floor(*closing.value);
        if (day < 0 || day > 31)
            return 請求条件::締日範囲外;
    }
    if (closing.empty) {
        if (!start)
            start = core::月初日(today);
        if (!end)
            end = core::月末日(today);
    } else if (!start && !end) {
        // The period billed last: the one before the period that holds today.
        const auto current = core::請求期間(today, 締日of(closing));
        const auto previous = core::請求期間(current.first.addDays(-1), 締日of(closing));
        start = previous.first;
        end = previous.second;
    }
    if (!start)
        return 請求条件::開始日付なし;
    if (!end)
        return 請求条件::終了日付なし;
    return 請求条件::OK;
}

請求一覧結果 Calc請求書(db::Database &data, db::Database &work, const 締日入力 &closing, QDate end,
                       const std::function<void(int percent)> &progress)
{
    請求一覧結果 result;
    QString where;
    db::Params params;
    if (closing.empty) {
        where = QStringLiteral("\"残高\" <> 0");
    } else if (closing.value && (*closing.value == 31 || *closing.value == 0)) {
        // 0, 31 and none all close at month end, as every period rule reads them.
        where = QStringLiteral("(\"締日\" IN (0, 31) OR \"締日\" IS NULL)");
    } else {
        // The number as typed: a fraction selects nobody.
        where = QStringLiteral("\"締日\" = ? AND \"残高\" <> 0");
        params << (closing.value ? db::Value(*closing.value) : db::Value());
    }

    core::Progress p;
    if (const db::Value n = data.scalar(QStringLiteral("SELECT COUNT(*) FROM \"顧客マスタ\" WHERE ") + where, params);
        !n.isNull())
        p.gProgressTotal = n.toLongLong();

    const QString endMoment = db::storageDateTime(QDateTime(end, QTime(23, 59, 59)));
    const QString insert = QStringLiteral("INSERT INTO \"w請求一覧\" (\"prn\", \"名称\", \"金額\", \"住所1\", \"電話番号\") "
                                          "VALUES (0, ?, ?, ?, ?)");

    db::UnsyncedWrites scratch(work);
    db::Transaction t(work);
    if ((result.error = t.error()))
        return result;
    if ((result.error = work.exec(QStringLiteral("DELETE FROM \"w請求一覧\""))))
        return result;
    qint64 count = 1;
    db::Error written;
    // One read: each customer with the balance after its last row up to the
    // end of the day, last in the order the balances are walked (of two
    // slips at one moment, a day converted without times of day, the later
    // slip's), found through the ledger's index as the row is read.
    db::Params all{endMoment};
    all << params;
    const db::Error read = data.forEach(
        QStringLiteral("SELECT m.\"名称\", m.\"住所1\", m.\"電話番号\", "
                       "(SELECT l.\"残高\" FROM \"顧客元帳\" l WHERE l.\"請求先名\" = m.\"名称\" AND l.\"日付\" <= ? "
                       "ORDER BY l.\"日付\" DESC, l.\"伝票番号\" DESC, l.\"伝票区分\" DESC, l.\"行番号\" DESC, l.rowid DESC LIMIT 1) "
                       "FROM \"顧客マスタ\" m WHERE %1 ORDER BY japanese_key(m.\"ふりがな\"), m.rowid")
            .arg(where),
        all, [&](const QList<db::Value> &row) {
            const db::Value balance = asStoredAmount(row[3]);
            if (!balance.isNull() && !balance.toCurrency().isZero()) {
                if ((written = work.exec(insert, {row[0], balance, row[1], row[2]})))
                    return false;
                ++result.件数;
            }
            core::CalcProgress(p, count++);
            if (progress)
                progress(p.gProgressPercent);
            return true;
        });
    if ((result.error = written ? written : read))
        return result;
    result.error = t.commit();
    return result;
}

db::Error OnOff請求一覧(db::Database &work, bool tick)
{
    return work.exec(QStringLiteral("UPDATE \"w請求一覧\" SET \"prn\" = ?"), {tick});
}

void Set請求一覧引渡し(core::HandOver &h, db::Database &data, const QString &name, bool listRow,
                      std::optional<QDate> start, std::optional<QDate> end)
{
    if (listRow) {
        h.gOpen顧客名 = name;
        const db::Value closing = data.scalar(
            QStringLiteral("SELECT \"締日\" FROM \"顧客マスタ\" WHERE \"名称\" = ? ORDER BY rowid LIMIT 1"), {name});
        h.gOpen締日 = closing.isNull() ? 0 : closing.toInt();
    } else {
        h.gOpen顧客名.clear();
        h.gOpen顧客名2.clear();
        h.gOpen締日 = 0;
    }
    h.gOpen開始日付 = start.value_or(QDate());
    h.gOpen終了日付 = end.value_or(QDate());
    h.gOpen日付 = QDate();
}

} // namespace invoicing
