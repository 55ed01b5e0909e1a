/*
 * Moves the company settings between a 設定値 and the first row of 自社情報, and supplies the choice
 * lists, the defaults and the limits for the document counters. Reading fills gaps column by
 * column, with a default or with what the caller passed in; callers who want defaults there start
 * from Clear設定. Writing converts each value to its column's form and puts all of them into one
 * update of the row. Counters take part only when the caller flags them, after testing them with
 * Chk番号MAX.
 */
#include "settings/settinginfo.h"

#include "settings/companyrow.h"

namespace settings {

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Shared by the choice list, the defaults, reading and saving, so an empty column always maps to a
// text that the list really offers.
const QString k請求書合計既定 = QStringLiteral("２枚目以降は ****** 表記");

// The settings live in a single row; should there be more, the lowest rowid counts.
db::Recordset firstRow(db::Database &data)
{
    return data.query(QStringLiteral("SELECT * FROM \"自社情報\" ORDER BY rowid LIMIT 1"));
}

// Reading one stored column onto a field: a missing column is treated as
// an empty one.
struct Row
{
    // Only a reference, so a Row must not outlive its recordset, which also has to stand on the
    // row to be read.
    const db::Recordset &rs;
    db::Value get(const char *col) const
    {
        const QString name = s(col);
        return rs.fieldIndex(name) >= 0 ? rs.value(name) : db::Value();
    }
    // Without a value for forEmpty, an empty column leaves the field as it was passed in, which
    // lets a default set earlier show through.
    void text(const char *col, QString &field, const std::optional<QString> &forEmpty) const
    {
        const db::Value v = get(col);
        if (!v.isNull())
            field = v.toString();
        else if (forEmpty)
            field = *forEmpty;
    }
    void flag(const char *col, bool &field) const { field = get(col).toBool(); }
    // A stored Double is passed on unchanged, so a rate of 7.5 keeps its fraction; other kinds are
    // read as whole numbers. Text that is no number leaves the field as it was.
    void number(const char *col, db::Value &field, const db::Value &forEmpty) const
    {
        const db::Value v = get(col);
        bool ok = false;
        if (v.isNull()) {
            field = forEmpty;
        } else if (v.kind() == db::Value::Kind::Double) {
            field = v;
        } else {
            const qint64 n = v.toLongLong(&ok);
            if (ok)
                field = db::Value(n);
        }
    }
    // An empty column reads as 6, the smallest count in items明細行数 and the same number that saving
    // writes for a blank choice.
    void lineCount(const char *col, QString &field) const
    {
        const db::Value v = get(col);
        field = v.isNull() ? QStringLiteral("6") : v.toString();
    }
};

} // namespace

QStringList items税区分() { return {s("外税"), s("内税"), s("非課税")}; }
QStringList items税端数() { return {s("切り捨て"), s("四捨五入"), s("切り上げ")}; }
QStringList items税処理() { return {s("伝票"), s("請求書")}; }
QStringList items請求書合計() { return {k請求書合計既定, s("２枚目も金額を表示する")}; }
QStringList items年号() { return {s("西暦"), s("和暦")}; }
QStringList items売上一覧読込順() { return {s("日付正順"), s("日付逆順"), s("納品先別日付正順"), s("納品別日付逆順")}; }
QStringList items顧客クイック() { return {s("する"), s("しない")}; }
// Not the same order as items税端数, where rounding half up comes second. Clear設定 takes the first
// entry of this list as the default, so reordering it changes that default.
QStringList items端数() { return {s("切り捨て"), s("切り上げ"), s("四捨五入")}; }
QStringList items金額端数丸め位置() { return {s("小数点１位"), s("１の位"), s("１０の位")}; }
QStringList items掛率端数丸め位置() { return {s("小数点３位"), s("小数点２位"), s("小数点１位"), s("１の位"), s("１０の位")}; }
// Ten entries, 6 to 15, as text, because the setting is held as the list's text until it is saved.
QStringList items明細行数()
{
    QStringList r;
    for (int n = 6; n <= 15; ++n)
        r << QString::number(n);
    return r;
}
QStringList items内税消費税表示() { return {s("しない"), s("消費税"), s("(消費税)"), s("消費税相当額"), s("(消費税相当額)")}; }

設定値 Clear設定()
{
    設定値 v;
    v.税区分 = s("内税");
    v.税処理 = s("伝票");
    v.税端数 = s("切り捨て");
    v.請求書合計表記 = k請求書合計既定;
    v.年号 = s("西暦");
    v.顧客登録 = v.担当登録 = v.入金金種登録 = v.顧客区分登録 = true;
    v.商品登録 = v.敬称登録 = v.単位登録 = v.商品区分登録 = true;
    v.売上実績 = true;
    // Exactly one is set, in the form Read設定 produces for a stored 0.
    v.商品参照リスト = {true, false, false};
    v.メモインデント数 = db::Value(0);
    v.商品インデント数 = db::Value(0);
    v.商品検索入力数量 = db::Value(1);
    v.売上一覧読込順 = items売上一覧読込順().first();
    v.金額端数 = items端数().first();
    v.金額端数丸め位置 = items金額端数丸め位置().first();
    v.掛率端数 = items端数().first();
    v.掛率端数丸め位置 = items掛率端数丸め位置().first();
    v.顧客クイック = s("する");
    v.内税消費税表示 = s("しない");
    // Both line counts show blank: no item chosen.
    return v;
}

// Returns false and leaves v untouched when there is no row or the query fails. Otherwise the
// columns are taken one at a time, and a missing one does not stop the rest.
bool Read設定(db::Database &data, 設定値 &v, const QString &g年号)
{
    db::Recordset rs = firstRow(data);
    if (!rs.isValid() || rs.isEmpty())
        return false;
    rs.moveFirst();
    const Row r{rs};
    using std::nullopt;

    r.number("税率", v.税率, db::Value());
    const db::Value date = r.get("税実施");
    v.税実施 = date.isNull() ? QDate() : date.toDate();
    r.number("税率2", v.税率2, db::Value());
    r.text("税区分", v.税区分, s("内税"));
    // An empty column shows what the settings in memory work with.
    r.text("税端数", v.税端数, s("切り捨て"));
    r.text("税処理", v.税処理, s("伝票"));
    r.text("請求書合計表記", v.請求書合計表記, k請求書合計既定);
    // An empty era follows the settings in memory; whatever is not 西暦 there counts as 和暦.
    r.text("年号", v.年号, g年号 == s("西暦") ? s("西暦") : s("和暦"));
    r.flag("顧客登録", v.顧客登録);
    r.flag("担当登録", v.担当登録);
    r.flag("入金金種登録", v.入金金種登録);
    r.flag("顧客区分登録", v.顧客区分登録);
    r.flag("商品登録", v.商品登録);
    r.flag("敬称登録", v.敬称登録);
    r.flag("単位登録", v.単位登録);
    r.flag("商品区分登録", v.商品区分登録);
    r.flag("有効期限登録", v.有効期限登録);
    r.flag("支払条件登録", v.支払条件登録);
    r.flag("受渡場所登録", v.受渡場所登録);
    r.flag("売上実績", v.売上実績);
    {
        // As the loader reads it: 1 all products, 2 quick ones, else the history.
        bool ok = false;
        const db::Value list = r.get("商品参照リスト");
        const int n = list.isNull() ? 0 : list.toInt(&ok);
        // Brings the number down to exactly one box: 2 gives false, false, true, while an empty
        // column, text or a 7 falls back to box 0.
        const int box = (ok && (n == 1 || n == 2)) ? n : 0;
        v.商品参照リスト = {box == 0, box == 1, box == 2};
    }
    // An empty counter is shown as 1. That alone does not store it, for the screen writes a
    // counter only after the user changes it.
    r.number("売上伝票番号MAX", v.売上伝票番号MAX, db::Value(qint64(1)));
    r.number("見積書番号MAX", v.見積書番号MAX, db::Value(qint64(1)));
    r.flag("YubinLocalEriaSw", v.YubinLocalEriaSw);
    r.text("YubinLocalEria", v.YubinLocalEria, QString(""));
    r.number("メモインデント数", v.メモインデント数, db::Value());
    r.flag("メモ太字", v.メモ太字);
    r.number("商品インデント数", v.商品インデント数, db::Value());
    r.flag("単価小数", v.単価小数);
    r.flag("数量小数", v.数量小数);
    r.flag("税計算", v.税計算);
    r.flag("複数商品参照", v.複数商品参照);
    r.number("商品検索入力数量", v.商品検索入力数量, db::Value());
    r.flag("単価数量ゼロ表示", v.単価数量ゼロ表示);
    r.text("売上一覧読込順", v.売上一覧読込順, QString(""));
    r.text("顧客クイック", v.顧客クイック, s("する"));
    // nullopt keeps the caller's value for an empty column, here the default if v came from
    // Clear設定.
    r.text("金額端数", v.金額端数, nullopt);
    r.text("金額端数丸め位置", v.金額端数丸め位置, nullopt);
    r.lineCount("売伝明細行数", v.売伝明細行数);
    r.text("掛率端数", v.掛率端数, nullopt);
    r.text("掛率端数丸め位置", v.掛率端数丸め位置, nullopt);
    r.lineCount("見積書明細行数", v.見積書明細行数);
    r.text("内税消費税表示", v.内税消費税表示, nullopt);
    r.text("DataPath", v.DataPath, nullopt);
    r.text("YubinDataPath", v.YubinDataPath, nullopt);
    return true;
}

namespace {

// Lets an emptied text box clear its column to Null instead of storing an empty string.
db::Value nullIfEmpty(const QString &t) { return t.isEmpty() ? db::Value() : db::Value(t); }

// A number field's value in the column's form; Null stays Null.
db::Value asDouble(const db::Value &v, bool *ok)
{
    *ok = true;
    if (v.isNull())
        return {};
    const double d = v.toDouble(ok);
    return *ok ? db::Value(d) : db::Value();
}

db::Value asWhole(const db::Value &v, bool *ok)
{
    *ok = true;
    if (v.isNull())
        return {};
    const qint64 n = v.toLongLong(ok);
    return *ok ? db::Value(n) : db::Value();
}

} // namespace

// An error does not always mean that nothing was saved: values that fail to convert are skipped,
// the others are written, and the skipped columns are named in the error.
db::Error Entry設定(db::Database &data, const 設定値 &v, 番号MAX保存 counters)
{
    db::Recordset rs = edit自社情報(data);
    if (!rs.isValid())
        return rs.error();

    QStringList leftOut;
    auto set = [&](const char *col, const db::Value &value) { rs.setValue(s(col), value); };
    // Converts a number field's value into its column's form; a value that
    // does not convert leaves the column as it was.
    auto setNumber = [&](const char *col, const db::Value &value, db::Value (*convert)(const db::Value &, bool *)) {
        bool ok = true;
        const db::Value converted = convert(value, &ok);
        if (ok)
            set(col, converted);
        else
            leftOut << s(col);
    };
    // For choices that must not go blank: with nothing selected, the stored choice stays.
    auto setUnlessEmpty = [&](const char *col, const QString &text) {
        if (!text.isEmpty())
            set(col, text);
    };
    // A blank choice is stored as 6. Other text must be a whole number, or the column is left
    // alone and reported.
    auto setLineCount = [&](const char *col, const QString &text) {
        if (text.isEmpty()) {
            set(col, db::Value(6));
            return;
        }
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (ok)
            set(col, db::Value(n));
        else
            leftOut << s(col);
    };

    setNumber("税率", v.税率, asDouble);
    set("税実施", v.税実施.isValid() ? db::Value(v.税実施) : db::Value());
    setNumber("税率2", v.税率2, asDouble);
    setUnlessEmpty("税区分", v.税区分);
    setUnlessEmpty("税処理", v.税処理);
    setUnlessEmpty("税端数", v.税端数);
    set("請求書合計表記", v.請求書合計表記.isEmpty() ? k請求書合計既定 : v.請求書合計表記);
    setUnlessEmpty("年号", v.年号);
    set("顧客登録", v.顧客登録);
    set("担当登録", v.担当登録);
    set("入金金種登録", v.入金金種登録);
    set("顧客区分登録", v.顧客区分登録);
    set("商品登録", v.商品登録);
    set("敬称登録", v.敬称登録);
    set("単位登録", v.単位登録);
    set("商品区分登録", v.商品区分登録);
    set("有効期限登録", v.有効期限登録);
    set("支払条件登録", v.支払条件登録);
    set("受渡場所登録", v.受渡場所登録);
    set("売上実績", v.売上実績);
    set("YubinLocalEriaSw", v.YubinLocalEriaSw);
    set("メモ太字", v.メモ太字);
    set("単価小数", v.単価小数);
    set("数量小数", v.数量小数);
    set("税計算", v.税計算);
    set("複数商品参照", v.複数商品参照);
    set("単価数量ゼロ表示", v.単価数量ゼロ表示);
    set("商品参照リスト", db::Value(v.商品参照リスト[0] ? 0 : v.商品参照リスト[1] ? 1 : 2));
    // Without the flag the column is not touched, so a number raised by a document saved in the
    // meantime is not set back to an older one.
    if (counters.売上伝票番号MAX)
        setNumber("売上伝票番号MAX", v.売上伝票番号MAX, asWhole);
    if (counters.見積書番号MAX)
        setNumber("見積書番号MAX", v.見積書番号MAX, asWhole);
    set("YubinLocalEria", nullIfEmpty(v.YubinLocalEria));
    setNumber("メモインデント数", v.メモインデント数, asWhole);
    setNumber("商品インデント数", v.商品インデント数, asWhole);
    setNumber("商品検索入力数量", v.商品検索入力数量, asDouble);
    set("売上一覧読込順", v.売上一覧読込順);
    set("顧客クイック", v.顧客クイック.isEmpty() ? s("する") : v.顧客クイック);
    set("内税消費税表示", v.内税消費税表示.isEmpty() ? s("しない") : v.内税消費税表示);
    set("金額端数", v.金額端数);
    set("金額端数丸め位置", v.金額端数丸め位置);
    set("掛率端数", v.掛率端数);
    set("掛率端数丸め位置", v.掛率端数丸め位置);
    set("DataPath", v.DataPath);
    set("YubinDataPath", v.YubinDataPath);
    setLineCount("売伝明細行数", v.売伝明細行数);
    setLineCount("見積書明細行数", v.見積書明細行数);

    // A failed update outranks the skipped values, as then nothing of the row was stored.
    if (db::Error e = update自社情報(rs))
        return e;
    if (!leftOut.isEmpty())
        return db::Error(db::Error::Kind::Statement,
                         QStringLiteral("自社情報: 保存できない値 (%1)").arg(leftOut.join(QStringLiteral(", "))));
    return {};
}

// Both flags are false, so the numbering survives the reset and later documents do not reuse
// numbers. Choices and switches get their defaults, and the rates follow what Clear設定 leaves in
// them.
db::Error Delete設定(db::Database &data)
{
    return Entry設定(data, Clear設定(), 番号MAX保存{false, false});
}

// Gives the highest document number in use for the kind. An unknown kind, a missing table or one
// without documents gives 0, which means no lower limit.
qint64 番号MAX下限(db::Database &data, const QString &kind)
{
    QString table;
    if (kind == s("売伝番号"))
        table = s("顧客元帳ヘッダ");
    else if (kind == s("見積書番号"))
        table = s("見積書ヘッダ");
    if (table.isEmpty() || !data.hasTable(table))
        return 0;
    bool ok = false;
    // max over no rows is Null in SQL; the test below turns that into 0. The table name is quoted
    // into the text because a name cannot be passed as a bound value.
    const qint64 n = data.scalar(QStringLiteral("SELECT max(\"伝票番号\") FROM %1").arg(db::Database::quoteName(table)))
                         .toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// With 150 as the highest saved number, 149 is refused and 150 accepted, since the counter may
// equal the last number used. Null passes only while no document exists.
bool Chk番号MAX(db::Database &data, const QString &kind, const db::Value &value)
{
    const qint64 floor = 番号MAX下限(data, kind);
    if (value.isNull())
        return floor == 0;
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok && n >= 0 && n <= k番号MAXMax && n >= floor;
}

} // namespace settings
