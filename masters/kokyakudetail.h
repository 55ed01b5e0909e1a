#pragma once

// One customer of 顧客マスタ as the customer screen's detail panel edits it.
// The name is the key: reading takes the first row of the name, registering
// replaces every row of the name by one, deleting removes every row of it.

#include "core/settings.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace masters {

// The panel's entries, as texts the way the fields hold them.
struct 顧客詳細
{
    QString 名称;
    QString 敬称;
    QString 印刷名;
    QString 顧客区分;
    QString クイック;
    QString ふりがな;
    QString 電話番号;
    QString FAX;
    QString 郵便番号;
    QString 住所1;
    QString 住所2;
    QString Email;
    QString 税区分;
    QString 税端数;
    QString 税処理;
    QString 締日;     // digits, or empty
    QString 支払月;
    QString 支払日;   // digits, or empty
    QString 請求先;   // empty: billed to itself
    double 掛率 = 0;
    QString 備考;

    friend bool operator==(const 顧客詳細 &, const 顧客詳細 &) = default;
};

// The entries of a code list the panel offers (敬称, 顧客区分, タックシール):
// the kind's named slots in code order, free slots left out.
QStringList Read顧客コード(db::Database &data, const QString &kind);

// The entries of a new customer: every text empty, rate 0, the tax fields
// and クイック from the company settings, 支払月 empty.
顧客詳細 New顧客詳細(const core::Settings &s, const QString &名称 = {});

// The customer of that name (the first row in stored order) with its empty
// columns as a new customer has them, except that an empty 顧客区分 stays
// empty; nothing when no row has the name or the read fails.
std::optional<顧客詳細> Read顧客詳細(db::Database &data, const core::Settings &s, const QString &名称);

// The day field outside 0–31, checked before a registration: "締日",
// "支払日", or an empty text when both are empty or in range.
QString Chk顧客日付(const 顧客詳細 &d);

// Registers the entries as the customer of their name, in one transaction:
// every row of the name goes and one row takes its place, with 請求先名 the
// billing entry or the name itself, 締日, 支払日 and クイック only when given,
// and the columns the panel does not edit (code, 残高, and those other
// subsystems keep) taken from the first row that went. A customer new to
// the table gets its code from the table. On an error nothing changed.
// An empty name or a day out of range registers nothing and is an error.
db::Error Entry顧客詳細(db::Database &data, const 顧客詳細 &d);

enum class 顧客詳細削除 {
    Deleted,
    NotFound,  // no row had the name; nothing to delete
    Refused,   // the ledger has rows billed to the name or to the billing entry
    Failed,    // the ledger look-up or the deletion failed; nothing deleted
};

// Deletes every row of the name unless the ledger has rows whose 請求先名 is
// the name itself or the billing entry 請求先 (when it is not empty).
顧客詳細削除 Del顧客詳細(db::Database &data, const QString &名称, const QString &請求先,
                       db::Error *error = nullptr);

} // namespace masters
