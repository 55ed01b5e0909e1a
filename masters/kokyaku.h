#pragma once

// The customer list of the customer screen: w顧客一覧 in the work file holds
// the customers read from 顧客マスタ with a tick column of its own; the
// screen's grid shows it, and deletion and printing work from its ticks.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace masters {

// Empties w顧客一覧 and copies into it, ordered by reading, the customers of
// 顧客マスタ of the class 区分 (every customer when it is empty): 名称,
// ふりがな, 郵便番号, 住所1, 住所2, 電話番号 and 敬称 as stored, the tick left
// unset. progress is told the percentage after each row, in steps of 10 %
// of the counted total. The number of rows listed; a failed read leaves the
// list as far as it got.
int Read顧客一覧(db::Database &data, db::Database &work, const QString &区分,
                const std::function<void(int percent)> &progress = {});

// Deletes every row of w顧客一覧.
db::Error Clear顧客一覧(db::Database &work);

// Sets the tick of every listed row, in one statement.
db::Error OnOff顧客リスト(db::Database &work, bool on);

// The number of ticked rows of w顧客一覧.
int Count顧客チェック(db::Database &work);

// Whether the customer ledger has rows billed to the name (請求先名, the data
// file's text equality). A failed look-up counts as rows, so that nothing is
// deleted on a guess; *failed says so.
bool Has顧客元帳(db::Database &data, const QString &請求先名, bool *failed = nullptr);

// What a deletion of the ticked customers did to each, in the list's order.
struct 顧客削除結果
{
    enum class Outcome {
        Deleted,
        Refused,  // the ledger has rows billed to the name
        Failed,   // the deletion or the ledger look-up failed
    };
    struct Item
    {
        QString 名称;
        Outcome outcome;
    };
    QList<Item> items;

    QStringList names(Outcome outcome) const;
};

// Deletes the customers ticked in w顧客一覧 (every 顧客マスタ row of the
// name) except those billed in the ledger; asks nothing. Each customer goes
// on its own: a refusal or failure leaves the others to be deleted.
顧客削除結果 Del顧客削除(db::Database &data, db::Database &work);

} // namespace masters
