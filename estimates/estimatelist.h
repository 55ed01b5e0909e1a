#pragma once

// The estimate list: w見積一覧 in the work file holds the header rows of the
// last read of 見積書ヘッダ, with a tick of its own. The list screen shows it,
// deletes the ticked estimates and prints it (rpt見積一覧).

#include "platform/db/database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace estimates {

inline const QString k見積一覧 = QStringLiteral("w見積一覧");

// The most rows a read lists.
inline constexpr int k見積一覧上限 = 1000;

// The conditions of a read; an empty text or no date sets no condition.
struct 見積一覧条件
{
    QString 顧客名;                 // 名称 equals it (letter case aside)
    std::optional<QDate> 開始;      // 日付 on or after it
    std::optional<QDate> 終了;      // 日付 on or before it
    QString 担当者;                 // 担当者 equals it
    // 件名 contains it: * stands for any text and ? for one character, while
    // % and _ are themselves.
    QString 件名;
    // "日付順", "ランク順" or "担当者順"; any other text keeps the stored order.
    QString 表示順;
    // The setting 単価数量ゼロ表示: an estimate of total 0 lists no amount.
    bool ゼロ金額空白 = false;
};

struct 見積一覧結果
{
    int rows = 0;
    // More estimates matched than the list holds; the first ones are listed.
    bool capped = false;
};

// Empties w見積一覧 and copies into it the headers that match, in the chosen
// order, at most k見積一覧上限 of them: 日付, 伝票番号, 名称 (also as 顧客名),
// 金額, 件名, 担当者, ランク and 売上伝票番号 (empty for none or "0"), every
// row unticked. A failed read leaves the list as far as it got.
見積一覧結果 Read見積一覧(db::Database &data, db::Database &work, const 見積一覧条件 &conditions);

// Deletes every row of w見積一覧.
db::Error Clear見積一覧(db::Database &work);

// Sets the tick of every listed row, in one statement.
db::Error OnOff見積一覧(db::Database &work, bool tick);

// The number of ticked rows.
int Count見積一覧チェック(db::Database &work);

// The estimate numbers of the ticked rows, in the list's order.
QList<qint32> ticked見積番号(db::Database &work, db::Error *error = nullptr);

// Deletes the estimates ticked in w見積一覧 (their lines of 見積書, then their
// header) in one transaction: all of them, or on a failure none. A sales
// slip made from an estimate stays, and the estimate counter is not changed.
db::Error Delete見積一覧(db::Database &data, db::Database &work);

} // namespace estimates
