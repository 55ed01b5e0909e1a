/*
 * Registers typed values in the lists of コードマスタ and reads those lists back. A list is the set of
 * rows sharing one kcode, and its rows are fixed slots: registering never inserts a row, it fills
 * the first free one in code order. The registering entry points share one routine and differ in
 * which Settings switches can stop them and in what counts as a free slot.
 */
#include "core/codeentry.h"

namespace core {

namespace {

enum class Gate { AllSwitches, SlipSwitches, None };
// Under NullOnly a slot holding an empty string counts as taken; under NullOrEmpty it can be
// filled.
enum class Free { NullOrEmpty, NullOnly };

// The switch of a kind, or nothing when the kind has none under the gate.
const bool *switchOf(const Settings &s, const QString &kind, Gate gate)
{
    if (gate == Gate::None)
        return nullptr;
    if (kind == u"担当") return &s.g担当登録;
    if (kind == u"単位") return &s.g単位登録;
    if (kind == u"敬称") return &s.g敬称登録;
    if (kind == u"商品区分") return &s.g商品区分登録;
    // The kinds below have no switch under SlipSwitches, so a slip registers them whatever their
    // setting; callers stop only at a switch that exists and is off.
    if (gate == Gate::SlipSwitches) return nullptr;
    if (kind == u"有効期限") return &s.g有効期限登録;
    if (kind == u"支払条件") return &s.g支払条件登録;
    if (kind == u"受渡場所") return &s.g受渡場所登録;
    return nullptr;
}

struct Outcome
{
    bool written = false;
    db::Error error;
};

Outcome registerValue(db::Database &data, const QString &kind, const db::Value &value, Free free)
{
    Outcome out;
    // A Null value matches no entry and would fill a Null slot with Null:
    // the list stays as it is.
    if (value.isNull())
        return out;
    db::Recordset rs = data.query(
        QStringLiteral("SELECT rowid, \"sname\" FROM \"コードマスタ\" WHERE \"kcode\" = ? ORDER BY \"code\", rowid"),
        {kind});
    if (!rs.isValid()) {
        out.error = rs.error();
        return out;
    }
    if (rs.isEmpty())
        return out;

    const QString text = value.toString();
    qint64 freeRow = -1;
    // The loop goes on past the first free slot because the value may be listed after a gap. With
    // slots A, Null, B, registering B changes nothing, while C goes into the second slot.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const db::Value sname = rs["sname"];
        if (!sname.isNull() && sname.toString() == text)
            return out;  // already listed
        const bool isFree = sname.isNull() || (free == Free::NullOrEmpty && sname.toString().isEmpty());
        if (freeRow < 0 && isFree)
            freeRow = rs.value(0).toLongLong();
    }
    if (freeRow < 0)
        return out;  // the list is full
    out.error = data.exec(QStringLiteral("UPDATE \"コードマスタ\" SET \"sname\" = ? WHERE rowid = ?"),
                          {value, freeRow});
    out.written = !out.error;
    return out;
}

} // namespace

// False covers a switched-off kind, a value already listed, a full list and a failed statement;
// only error tells the failure from the rest.
bool AutoEntryコード(db::Database &data, const Settings &s, const QString &kind, const QString &value,
                    db::Error *error)
{
    if (error)
        *error = {};
    if (const bool *on = switchOf(s, kind, Gate::AllSwitches); on && !*on)
        return false;
    Outcome out = registerValue(data, kind, value, Free::NullOrEmpty);
    if (error)
        *error = out.error;
    return out.written;
}

db::Error AutoEntryコードin売上伝票(db::Database &data, const Settings &s, const QString &kind,
                                  const db::Value &value)
{
    if (const bool *on = switchOf(s, kind, Gate::SlipSwitches); on && !*on)
        return {};
    return registerValue(data, kind, value, Free::NullOnly).error;
}

db::Error AutoEntry入金金種(db::Database &data, const db::Value &value)
{
    return registerValue(data, QStringLiteral("入金金種"), value, Free::NullOnly).error;
}

QStringList Readコードリスト(db::Database &data, const QString &kind)
{
    QStringList values;
    db::Recordset rs = data.query(
        QStringLiteral("SELECT sname FROM コードマスタ WHERE kcode = ? AND sname IS NOT NULL ORDER BY code, rowid"),
        {kind});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        values << rs.value(0).toString();
    return values;
}

// 0 when no row matches or the query fails; nothing when the first matching row has a Null 掛率.
std::optional<double> Read掛率(db::Database &data, const QString &category)
{
    db::Recordset rs = data.query(
        QStringLiteral("SELECT 掛率 FROM コードマスタ WHERE kcode = '顧客区分' AND sname = ? ORDER BY code, rowid"),
        {category});
    if (!rs.isValid() || rs.isEmpty())
        return 0.0;
    rs.moveFirst();
    const db::Value v = rs.value(0);
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

} // namespace core
