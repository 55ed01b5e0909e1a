/*
 * Copies a layout's row from the data file into one of the cache's numbered slots, and fetches a
 * help text from the work file. A load first settles on a slot, then queries the row, then moves
 * it over column by column through a small reader that passes over absent columns and replaces
 * Nulls with defaults. The defaults of the size and yes/no columns sit in two tables that the
 * reader and the public lookups share, so both give the same answer.
 */
#include "core/printform.h"

#include <climits>

namespace core {

namespace {

// The look of a shipped row, every column Null: the sizes and yes/no columns
// the cache takes for a Null.
struct NullSize
{
    const char16_t *column;
    int size;
};
// A column read through Reader::size must be listed here, because the lookup's result is
// dereferenced there without a test. The same holds for kNullFlags and the two-argument flag.
constexpr NullSize kNullSizes[] = {
    {u"顧客名サイズ", 12},       {u"顧客情報サイズ", 11},       {u"自社名サイズ", 12},
    {u"自社情報サイズ", 11},     {u"領収書自社名サイズ", 14},   {u"領収書自社情報サイズ", 11},
    {u"領収書顧客名サイズ", 14}, {u"領収書金額サイズ", 20},
};
struct NullFlag
{
    const char16_t *column;
    bool on;
};
constexpr NullFlag kNullFlags[] = {
    {u"顧客名太字", false}, {u"自社名太字", false},     {u"自社情報印刷", true},
    {u"数量計印刷", true},  {u"領収書番号印刷", false},
};

// Refers to the recordset without owning it, so it must not outlive it. Its methods return early
// when the column is absent, which leaves the field as the slot had it.
struct Reader
{
    const db::Recordset &rs;

    void text(const char *col, QString &field, const QString &dflt = {}) const
    {
        const QString name = QString::fromUtf8(col);
        if (rs.fieldIndex(name) < 0)
            return;
        const db::Value v = rs.value(name);
        field = v.isNull() ? dflt : v.toString();
    }
    void size(const char *col, int &field) const { whole(col, field, *printFormNullSize(QString::fromUtf8(col))); }
    void flag(const char *col, bool &field) const { flag(col, field, *printFormNullFlag(QString::fromUtf8(col))); }
    void whole(const char *col, int &field, int dflt) const
    {
        const QString name = QString::fromUtf8(col);
        if (rs.fieldIndex(name) < 0)
            return;
        const db::Value v = rs.value(name);
        if (v.isNull()) {
            field = dflt;
            return;
        }
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // A value that does not convert, or lies outside int such as 3000000000, leaves the
        // earlier number in place instead of being cut to a wrong one.
        if (ok && n >= INT_MIN && n <= INT_MAX)
            field = static_cast<int>(n);
    }
    void flag(const char *col, bool &field, bool dflt) const
    {
        const QString name = QString::fromUtf8(col);
        if (rs.fieldIndex(name) < 0)
            return;
        const db::Value v = rs.value(name);
        field = v.isNull() ? dflt : v.toBool();
    }
};

void fill(const db::Recordset &rs, PrnFormRec &f)
{
    const Reader r{rs};
    // This text claims the slot, since Read印刷フォーム compares it with the keys of later calls.
    r.text("型番", f.型番);
    r.text("タイトル1", f.タイトル1);
    r.text("タイトル2", f.タイトル2);
    r.text("タイトル3", f.タイトル3);
    r.whole("LM", f.LM, 0);
    r.whole("TM", f.TM, 0);
    r.whole("T1", f.T1, 0);
    r.whole("T2", f.T2, 0);
    r.whole("T3", f.T3, 0);
    r.whole("TM1", f.TM1, 0);
    r.whole("TM2", f.TM2, 0);
    r.whole("TM3", f.TM3, 0);
    r.text("顧客名フォント", f.顧客名フォント);
    r.size("顧客名サイズ", f.顧客名サイズ);
    r.flag("顧客名太字", f.顧客名太字);
    r.text("顧客情報フォント", f.顧客情報フォント);
    r.size("顧客情報サイズ", f.顧客情報サイズ);
    r.text("自社名フォント", f.自社名フォント);
    r.size("自社名サイズ", f.自社名サイズ);
    r.flag("自社名太字", f.自社名太字);
    r.text("自社情報フォント", f.自社情報フォント);
    r.size("自社情報サイズ", f.自社情報サイズ);
    r.whole("白紙罫線色", f.白紙罫線色, 0);
    // The one text column here whose Null does not become an empty text.
    r.text("自社名位置", f.自社名位置, QStringLiteral("上"));
    r.flag("自社情報印刷", f.自社情報印刷);
    r.flag("数量計印刷", f.数量計印刷);
    r.text("領収書自社名フォント", f.領収書自社名フォント);
    r.size("領収書自社名サイズ", f.領収書自社名サイズ);
    r.text("領収書自社情報フォント", f.領収書自社情報フォント);
    r.size("領収書自社情報サイズ", f.領収書自社情報サイズ);
    r.text("領収書顧客名フォント", f.領収書顧客名フォント);
    r.size("領収書顧客名サイズ", f.領収書顧客名サイズ);
    r.text("領収書金額フォント", f.領収書金額フォント);
    r.size("領収書金額サイズ", f.領収書金額サイズ);
    r.flag("領収書番号印刷", f.領収書番号印刷);
    r.text("印鑑タイトル1", f.印鑑タイトル1);
    r.text("印鑑タイトル2", f.印鑑タイトル2);
    r.text("印鑑タイトル3", f.印鑑タイトル3);
    r.text("印鑑タイトル4", f.印鑑タイトル4);
}

} // namespace

std::optional<int> printFormNullSize(const QString &column)
{
    for (const NullSize &n : kNullSizes)
        if (column == QStringView(n.column))
            return n.size;
    return std::nullopt;
}

std::optional<bool> printFormNullFlag(const QString &column)
{
    for (const NullFlag &n : kNullFlags)
        if (column == QStringView(n.column))
            return n.on;
    return std::nullopt;
}

int Read印刷フォーム(db::Database &data, PrintFormCache &cache, const QString &key)
{
    // Slot 0 is never searched, so 0 is free to mean that no slot was found.
    int slot = 0;
    for (int i = 1; i < static_cast<int>(cache.gPrnForm.size()); ++i) {
        const QString &held = cache.gPrnForm[i].型番;
        // The scan ends at the first match or blank 型番. With A in slot 1 and B in slot 2, key B
        // gives 2 and a new key C gives 3.
        if (held == key || held.isEmpty()) {
            slot = i;
            break;
        }
    }
    if (slot == 0)
        return 0;
    db::Recordset rs = data.query(QStringLiteral("SELECT * FROM \"印刷フォーム\" WHERE \"型番\" = ? ORDER BY rowid LIMIT 1"),
                                  {key});
    // Without a row a blank slot stays blank, so the next new key is given the same slot.
    if (rs.isValid() && !rs.isEmpty()) {
        rs.moveFirst();
        fill(rs, cache.gPrnForm[slot]);
    }
    return slot;
}

QString Read専用伝票HELP(db::Database &work, const QString &kind, const QString &key)
{
    if (kind != u"印刷設定")
        return {};
    db::Recordset rs = work.query(QStringLiteral("SELECT \"内容\" FROM \"専用伝票HELP\" WHERE \"型番\" = ? ORDER BY rowid LIMIT 1"),
                                  {key});
    if (!rs.isValid() || rs.isEmpty())
        return {};
    rs.moveFirst();
    return rs.value(0).toString();
}

} // namespace core
