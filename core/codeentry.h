#pragma once

#include "core/settings.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace core {

// Registration of typed values in the code lists. Every kind of コードマスタ
// has the 99 prepared slots "01" to "99"; a value goes into the first free
// slot of its kind, never into a new row, and a value the list already holds
// (compared exactly: case, width and blanks count) or a full list takes
// nothing. The kinds 担当, 単位, 敬称, 商品区分, 有効期限, 支払条件 and 受渡場所
// register only while their company switch is on; other kinds always do.
// None of them opens a transaction: inside a slip save the save's own
// transaction holds the write.

// For the list fields of the entry screens: a slot whose entry is Null or an
// empty text is free. True when the value was written; a write that failed
// gives false and, when error is given, its error.
bool AutoEntryコード(db::Database &data, const Settings &s, const QString &kind, const QString &value,
                    db::Error *error = nullptr);

// For the product classes of a sales slip being saved: only the switches of
// 担当, 単位, 敬称 and 商品区分 are tested, and only a Null slot is free. The
// error of a failed write, for the save to decide on.
db::Error AutoEntryコードin売上伝票(db::Database &data, const Settings &s, const QString &kind,
                                  const db::Value &value);

// For the payment kinds of a payment slip being saved (kind 入金金種, no
// switch tested here: the save tests g入金金種登録). Only a Null slot is free.
db::Error AutoEntry入金金種(db::Database &data, const db::Value &value);

// The entries of a code list kind in code order, Null entries left out (an
// empty text stays, as an empty entry); empty when the read fails. The list
// fields of the slip and the estimate fill from it.
QStringList Readコードリスト(db::Database &data, const QString &kind);

// The rate of a customer category (kind 顧客区分, the entry equal to the
// category): 0 when there is no such entry or the read fails; nullopt when
// the entry has no rate, so that the rate field keeps what it holds.
std::optional<double> Read掛率(db::Database &data, const QString &category);

} // namespace core
