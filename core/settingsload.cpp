/*
 * Copies the first row of 自社情報 into the Settings in memory and writes the two detail-row counts
 * back. Load設定 reads the whole row, while two shorter readers refresh just the company profile or
 * the paper choices. All three fetch the row with firstRow, stop without a change if there is
 * none, and then let a Loader apply one rule per column. The rules differ in what Null does: some
 * set a default, others keep the value in memory.
 */
#include "core/settingsload.h"

#include <optional>

namespace core {

namespace {

db::Recordset firstRow(db::Database &data)
{
    // The order by rowid makes the choice definite: it is the same row that Save設定 finds with
    // min(rowid).
    return data.query(QStringLiteral("SELECT * FROM \"自社情報\" ORDER BY rowid LIMIT 1"));
}

// Each rule reads one column and sets its variable; a missing column or a
// value of the wrong kind leaves the variable untouched.
struct Loader
{
    // Held by reference and read at its current row, so the record set must outlive the Loader and
    // be positioned before the first rule runs.
    const db::Recordset &rs;

    bool has(const char *col) const { return rs.fieldIndex(QString::fromUtf8(col)) >= 0; }
    db::Value get(const char *col) const { return rs.value(QString::fromUtf8(col)); }

    // For settings without a default: Null keeps the text already in memory, so a reload does not
    // blank it.
    void textUnchanged(const char *col, QString &var) const
    {
        const db::Value v = get(col);
        if (has(col) && !v.isNull())
            var = v.toString();
    }
    // Null replaces the text in memory with dflt, whereas a missing column changes nothing.
    void textDefault(const char *col, QString &var, const QString &dflt) const
    {
        if (!has(col))
            return;
        const db::Value v = get(col);
        var = v.isNull() ? dflt : v.toString();
    }
    void flag(const char *col, bool &var) const
    {
        if (has(col))
            var = get(col).toBool();
    }
    // dflt empty: an empty column leaves the variable as it was.
    void number(const char *col, double &var, std::optional<double> dflt = std::nullopt) const
    {
        if (!has(col))
            return;
        const db::Value v = get(col);
        if (v.isNull()) {
            if (dflt)
                var = *dflt;
            return;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Assigned after the check, so a failed conversion cannot overwrite the setting with the 0
        // it may return.
        if (ok)
            var = d;
    }
    void wholeDefault(const char *col, int &var, int dflt) const
    {
        if (!has(col))
            return;
        const db::Value v = get(col);
        if (v.isNull()) {
            var = dflt;
            return;
        }
        bool ok = false;
        const int i = v.toInt(&ok);
        if (ok)
            var = i;
    }
    // Null is meaningful here and clears the date in memory; a value that is no valid date leaves
    // the earlier one standing.
    void date(const char *col, db::Value &var) const
    {
        if (!has(col))
            return;
        const db::Value v = get(col);
        if (v.isNull()) {
            var = db::Value();
            return;
        }
        const QDate d = v.toDate();
        if (d.isValid())
            var = db::Value(d);
    }
    // Sets the plain setting and the row count of its grid together, so that both agree after a
    // load. Null and 0 both mean 6 rows: a stored 0 gives 6, a stored 10 stays 10.
    void lineCount(const char *col, int &var, 明細行設定 &line) const
    {
        if (!has(col))
            return;
        const db::Value v = get(col);
        // Starts true because Null counts as 0 without going through toInt, which would otherwise
        // set it.
        bool ok = true;
        const int n = v.isNull() ? 0 : v.toInt(&ok);
        if (!ok)
            return;
        var = n == 0 ? 6 : n;
        line.行数 = var;
    }
};

// Shared by Load設定 and Read自社プロフィール, so both treat the nine texts alike.
void loadProfile(const Loader &l, Settings &s)
{
    l.textUnchanged("自社名", s.g自社名);
    l.textUnchanged("自社名2", s.g自社名2);
    l.textUnchanged("郵便番号", s.g郵便番号);
    l.textUnchanged("住所1", s.g住所1);
    l.textUnchanged("電話番号", s.g電話番号);
    l.textUnchanged("FAX", s.gFAX);
    l.textUnchanged("取引銀行1", s.g取引銀行1);
    l.textUnchanged("取引銀行2", s.g取引銀行2);
    l.textUnchanged("取引銀行3", s.g取引銀行3);
}

} // namespace

void Load設定(db::Database &data, Settings &s)
{
    db::Recordset rs = firstRow(data);
    if (!rs.isValid() || rs.isEmpty())
        return;
    // The rules read the current row, so the set is positioned before the Loader is used.
    rs.moveFirst();
    const Loader l{rs};
    loadProfile(l, s);
    l.textDefault("税区分", s.g税区分, QStringLiteral("内税"));
    l.textDefault("税端数", s.g税端数, QStringLiteral("切り捨て"));
    l.textDefault("税処理", s.g税処理, QStringLiteral("伝票"));
    // No default is passed, so Null keeps the rate in memory; 商品検索入力数量 below passes 0.0 and is
    // reset by Null.
    l.number("税率", s.g税率);
    l.date("税実施", s.g税実施);
    l.number("税率2", s.g税率2);
    l.flag("敬称登録", s.g敬称登録);
    l.flag("担当登録", s.g担当登録);
    l.flag("単価数量ゼロ表示", s.g単価数量ゼロ表示);
    l.flag("顧客登録", s.g顧客登録);
    l.flag("顧客区分登録", s.g顧客区分登録);
    l.flag("商品区分登録", s.g商品区分登録);
    l.flag("商品登録", s.g商品登録);
    l.flag("入金金種登録", s.g入金金種登録);
    l.flag("売上実績", s.g売上実績);
    if (l.has("商品参照リスト")) {
        const db::Value v = l.get("商品参照リスト");
        // Unlike the other rules, this one always sets the text when the column exists: 1 gives
        // すべて, 2 gives クイック, and Null, other numbers or unreadable values give 実績.
        bool ok = false;
        const int n = v.isNull() ? 0 : v.toInt(&ok);
        s.g商品参照リスト = (ok && n == 1) ? QStringLiteral("すべて")
                          : (ok && n == 2) ? QStringLiteral("クイック")
                                           : QStringLiteral("実績");
    }
    l.flag("単位登録", s.g単位登録);
    l.textUnchanged("年号", s.g年号);
    l.wholeDefault("メモインデント数", s.gメモインデント数, 0);
    l.wholeDefault("商品インデント数", s.g商品インデント数, 0);
    l.flag("メモ太字", s.gメモ太字);
    l.flag("単価小数", s.g単価小数);
    l.flag("数量小数", s.g数量小数);
    l.flag("税計算", s.g税計算);
    l.textDefault("顧客クイック", s.g顧客クイック, QStringLiteral("する"));
    l.textDefault("掛率端数", s.g掛率端数, QStringLiteral("切り捨て"));
    l.textDefault("掛率端数丸め位置", s.g掛率端数丸め位置, QStringLiteral("小数点３位"));
    l.textDefault("金額端数", s.g金額端数, QStringLiteral("切り捨て"));
    l.textDefault("金額端数丸め位置", s.g金額端数丸め位置, QStringLiteral("小数点１位"));
    l.number("商品検索入力数量", s.g商品検索入力数量, 0.0);
    l.flag("複数商品参照", s.g複数商品参照);
    // Indexing does not extend the list, so g明細行 must already hold its two elements, sales slip
    // first and estimate second.
    l.lineCount("売伝明細行数", s.g売伝明細行数, s.g明細行[0]);
    l.lineCount("見積書明細行数", s.g見積書明細行数, s.g明細行[1]);
    // Null keeps the paper in memory here, while Read伝票用紙 replaces it with a default.
    l.textUnchanged("売上伝票用紙", s.g売上伝票用紙);
    l.textUnchanged("請求書用紙", s.g請求書用紙);
    l.textUnchanged("見積書用紙", s.g見積書用紙);
    l.textUnchanged("売上一覧用紙", s.g売上一覧用紙);
    l.flag("有効期限登録", s.g有効期限登録);
    l.flag("支払条件登録", s.g支払条件登録);
    l.flag("受渡場所登録", s.g受渡場所登録);
    l.textDefault("YubinDataPath", s.gYubinDataPath, QString(""));
    l.textDefault("内税消費税表示", s.g内税消費税表示, QStringLiteral("しない"));
    l.textDefault("請求書合計表記", s.g請求書合計表記, QStringLiteral("２枚目以降は ****** 表記"));
    if (l.has("売上伝票番号MAX")) {
        // Null becomes 0 without a conversion, so ok must start true for that 0 to be stored.
        bool ok = true;
        const db::Value v = l.get("売上伝票番号MAX");
        const qint64 n = v.isNull() ? 0 : v.toLongLong(&ok);
        if (ok)
            s.g売上伝票番号MAX = n;
    }
}

void Read自社プロフィール(db::Database &data, Settings &s)
{
    db::Recordset rs = firstRow(data);
    if (!rs.isValid() || rs.isEmpty())
        return;
    rs.moveFirst();
    loadProfile(Loader{rs}, s);
}

// Fills in a paper name for each Null column, so after this call a choice left empty in the table
// has a usable value.
void Read伝票用紙(db::Database &data, Settings &s)
{
    db::Recordset rs = firstRow(data);
    if (!rs.isValid() || rs.isEmpty())
        return;
    rs.moveFirst();
    const Loader l{rs};
    l.textDefault("請求書用紙", s.g請求書用紙, QStringLiteral("B-401"));
    l.textDefault("売上一覧用紙", s.g売上一覧用紙, QStringLiteral("A4白紙"));
    l.textDefault("売上伝票用紙", s.g売上伝票用紙, QStringLiteral("D-401"));
    l.textDefault("見積書用紙", s.g見積書用紙, QStringLiteral("A4白紙"));
}

// Takes the counts from g明細行, not from g売伝明細行数 and g見積書明細行数, so the row counts in use are what
// gets saved. On an empty table min(rowid) is Null and no row is updated.
db::Error Save設定(db::Database &data, const Settings &s)
{
    return data.exec(QStringLiteral("UPDATE \"自社情報\" SET \"売伝明細行数\" = ?, \"見積書明細行数\" = ? "
                                    "WHERE rowid = (SELECT min(rowid) FROM \"自社情報\")"),
                     {s.g明細行.value(0).行数, s.g明細行.value(1).行数});
}

} // namespace core
