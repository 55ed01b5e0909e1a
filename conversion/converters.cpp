/*
 * Describes how each source table becomes a table of the data file. A map function fills a
 * TableMap with reading order, key, columns and, where needed, hooks and a row label; each
 * converter builds its map and hands it to transferTable, which moves the rows. Columns and labels
 * take what they need from the RowContext of the row, and where the source holds only a customer
 * code, Names puts the customer's name there first. raiseDocumentCounters works on the data file
 * alone and belongs after the slip and estimate headers are stored.
 */
#include "conversion/converters.h"

#include <memory>

namespace conversion {

namespace {

using Order = QList<jet::SourceDatabase::OrderKey>;

QString S(const char *s) { return QString::fromUtf8(s); }

// The two makers differ only in the flag. The maps use japanese for names, kana and other text,
// and plain for codes, dates and numbers.
jet::SourceDatabase::OrderKey plain(const char *c) { return {S(c), false}; }
jet::SourceDatabase::OrderKey japanese(const char *c) { return {S(c), true}; }

// Appends columns that have the same name on both sides, behind those already in the list and in
// the order given.
void copies(QList<ColumnMap> &out, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        out << copy(S(n));
}

// A document counter: the larger of the stored and the source's value, an
// empty value counting as none, so that converted counters never fall below
// numbers the data file has used.
ColumnMap counter(const char *column)
{
    const QString c = S(column);
    // The column name is captured by value, because the map is used after this function has
    // returned.
    ColumnMap m{c, [c](const RowContext &ctx) -> std::optional<db::Value> {
                // A source table without the column offers no value at all, which differs from
                // offering null.
                if (!ctx.has(c))
                    return std::nullopt;
                const db::Value src = ctx.value(c);
                // The stored lookup may be unset; the stored value then counts as empty.
                const db::Value st = ctx.stored ? ctx.stored(c) : db::Value();
                // Both flags stay false for null, since the conversion is not called, so null and
                // text that is no number take the same path below.
                bool okSrc = false, okSt = false;
                const qint64 a = src.isNull() ? 0 : src.toLongLong(&okSrc);
                const qint64 b = st.isNull() ? 0 : st.toLongLong(&okSt);
                // Source null and stored 150 gives 150. If neither is a number, the source's value
                // goes through as it is.
                if (!okSrc)
                    return okSt ? st : src;
                if (!okSt)
                    return db::Value(a);
                // Source 120 and stored 150 gives 150; source 180 and stored 150 gives 180.
                return db::Value(std::max(a, b));
            }};
    m.source = c;
    return m;
}

// The customer names of the source's codes, read once per converter.
struct Names
{
    // Shared, because the map functions call attach on a temporary Names that is gone before the
    // transfer runs; the two hooks keep the table alive.
    std::shared_ptr<QHash<qint64, db::Value>> map = std::make_shared<QHash<qint64, db::Value>>();
    void attach(TableMap &m, const char *codeColumn) const
    {
        auto names = map;
        const QString col = S(codeColumn);
        // setup fills the table that prepare reads, so it has to run before the first row. Both
        // hold the same pointer.
        m.setup = [names](const jet::SourceDatabase &src) { *names = sourceCustomerNames(src); };
        m.prepare = [names, col](RowContext &ctx) {
            // A missing code column gives an empty text rather than null, and nameLabelKeeps
            // treats the two differently.
            ctx.name = ctx.has(col) ? nameForCode(*names, ctx.value(col)) : db::Value(QString());
        };
    }
};

// Reads the name that the prepare hook of Names::attach sets, so a map using this column must also
// attach Names.
ColumnMap lookedUpName(const char *target)
{
    return computed(S(target), [](const RowContext &ctx) { return ctx.name; });
}

// A null name yields no label text, as opposed to an empty one.
std::optional<QString> nameLabelKeeps(const RowContext &ctx)
{
    if (ctx.name.isNull())
        return std::nullopt;
    return ctx.name.toString();
}

// The text stored in クイック for customers, estimates and slips. The older editions' products get a
// boolean in their column of that name instead.
const db::Value kQuickText = db::Value(QStringLiteral("する"));

// The map of a table that has the same name in the source and the data file.
TableMap sameTable(const char *table)
{
    TableMap m;
    m.subject = S(table);
    m.sourceTable = S(table);
    m.targetTable = S(table);
    return m;
}

// Rows in the order of a key column that each of them must hold.
void keyOn(TableMap &m, const char *column)
{
    // One column serves as reading order, key and required value.
    m.order = {plain(column)};
    m.key = {S(column)};
    m.requiredKey = {S(column)};
}

// The row label as an edition's converters set it: the older editions'
// before the row's save, the screen repainted after it; the earlier
// format's before the row's columns, empty at the step's start and end.
RowLabel rowLabel(Edition e, std::function<std::optional<QString>(const RowContext &)> text)
{
    RowLabel l;
    l.text = std::move(text);
    if (e == Edition::Earlier) {
        l.at = RowLabel::At::BeforeColumns;
        l.clearAround = true;
    } else {
        l.at = RowLabel::At::BeforeSave;
        l.yieldAfter = true;
    }
    return l;
}

} // namespace

TableMap companyMap(Edition e)
{
    TableMap m = sameTable("自社情報");
    // Only the first row is taken, so this map sets neither an order nor a key.
    m.firstRowOnly = true;
    QList<ColumnMap> &c = m.columns;
    // DataPath and YubinDataPath are the older program's own paths on its
    // machine: they are never copied, the data file keeps its own.
    if (e == Edition::Earlier) {
        // copyFrom takes the target column first and the source column second: 自社名 is filled from
        // the source's 顧客名.
        c << copyFrom(S("自社名"), S("顧客名")) << copyFrom(S("自社名2"), S("名称2"));
        copies(c, {"郵便番号", "住所1", "電話番号", "FAX", "税率", "税実施", "税率2", "メモ", "取引銀行1", "取引銀行2", "取引銀行3"});
        // These three go through counter and not copies, since a plain copy could set them back
        // below numbers already in use.
        c << counter("顧客番号MAX") << counter("売上伝票番号MAX") << counter("見積書番号MAX");
        copies(c, {"小数点", "税計算", "税端数", "税処理", "顧客登録", "敬称登録", "単位登録", "商品登録", "担当登録"});
        c << copyFrom(S("入金金種登録"), S("入金金種"));
        copies(c, {"年号"});
        c << copyFrom(S("顧客区分登録"), S("顧客区分")) << copyFrom(S("商品区分登録"), S("商品区分"));
        copies(c, {"売上実績", "商品参照リスト", "単価数量ゼロ表示", "YubinLocalEriaSw", "メモインデント数",
                   "商品インデント数", "メモ太字", "入金値引", "金額端数", "金額端数丸め位置", "商品表示順", "顧客クイック",
                   "掛率端数", "掛率端数丸め位置", "売上一覧読込順", "単価小数", "数量小数"});
        // Not read from the source: both line counts become 6 whatever it holds.
        c << constant(S("売伝明細行数"), db::Value(6)) << constant(S("見積書明細行数"), db::Value(6));
        return m;
    }
    copies(c, {"no", "伝票番号"});
    c << copyFrom(S("自社名"), S("顧客名")) << copyFrom(S("自社名2"), S("名称2"));
    copies(c, {"郵便番号", "住所1", "電話番号", "FAX", "税率", "税実施", "税率2", "メモ", "取引銀行1", "取引銀行2", "取引銀行3"});
    c << counter("顧客番号MAX") << counter("売上伝票番号MAX") << counter("見積書番号MAX");
    copies(c, {"税区分", "税端数", "税処理", "顧客登録", "敬称登録", "単位登録", "商品登録", "担当登録"});
    c << copyFrom(S("入金金種登録"), S("入金金種"));
    copies(c, {"年号", "売伝顧客名", "売伝住所1", "売伝電話番号", "売伝郵便番号", "売伝FAX", "売伝取引銀行1",
               "売伝取引銀行2", "売伝取引銀行3", "売伝名称2", "請求書顧客名", "請求書住所1", "請求書電話番号",
               "請求書郵便番号", "請求書FAX", "請求書取引銀行1", "請求書取引銀行2", "請求書取引銀行3", "請求書名称2"});
    // The Ru map leaves these columns out altogether, so nothing is written to them, not even
    // null.
    if (e == Edition::Rumo) {
        c << copyFrom(S("顧客区分登録"), S("顧客区分")) << copyFrom(S("商品区分登録"), S("商品区分"));
        copies(c, {"売上実績", "商品参照リスト"});
    }
    copies(c, {"単価数量ゼロ表示", "YubinLocalEria", "YubinLocalEriaSw", "売上伝票用紙", "請求書用紙",
               "売伝タイトル1", "売伝タイトル2", "売伝タイトル3", "メモインデント数", "商品インデント数", "メモ太字",
               "入金値引", "請求書LeftMargin", "請求書TopMargin", "売伝LeftMargin", "売伝TopMargin", "請求書タイトル"});
    return m;
}

TableMap productMap(Edition e)
{
    TableMap m = sameTable("商品マスタ");
    QList<ColumnMap> &c = m.columns;
    if (e == Edition::Earlier) {
        m.order = {japanese("かな")};
        // Keyed by name and not by code, which is why the code needs the separate check in refuse.
        m.key = {S("名称")};
        copies(c, {"code", "名称", "商品区分", "単位", "単価", "非課税"});
        c << copyFrom(S("ふりがな"), S("かな"));
        copies(c, {"クイック", "売上回数"});
        // A code names one product: a row that would give another product's
        // code to this one is not stored.
        m.refuse = [](db::Database &data, const QHash<QString, db::Value> &values, qint64 rowId) {
            // A product without a code cannot clash, so many of them may be stored.
            const db::Value code = values.value(S("code"));
            if (code.isNull())
                return false;
            // The row being written must not count as its own rival. If row 7 holds code 12,
            // writing row 7 again counts 0 and passes, while another row with code 12 counts 1 and
            // is refused. A negative rowId binds null, and since rowid IS NOT NULL holds for every
            // row, each holder of the code counts.
            return data.scalar(S("SELECT COUNT(*) FROM 商品マスタ WHERE code = ? AND rowid IS NOT ?"),
                               {code, rowId < 0 ? db::Value() : db::Value(rowId)})
                       .toLongLong() > 0;
        };
        return m;
    }
    // The older editions are keyed by code, the reverse of the branch above, and need no refuse
    // hook: the key is the code itself.
    keyOn(m, "code");
    c << copy(S("code"));
    ColumnMap name = copy(S("名称"));
    // A null source name is passed over, so it does not replace a name with nothing.
    name.skipWhenNull = true;
    c << name << copy(S("単位"));
    if (e == Edition::Rumo)
        c << copy(S("商品区分"));
    // クイック and 売上回数 get fixed starting values, the same for every product.
    c << copy(S("単価")) << copy(S("非課税")) << constant(S("クイック"), db::Value(true)) << constant(S("売上回数"), db::Value(1));
    m.label = rowLabel(e, labelOf(S("名称"), true));
    return m;
}

TableMap codeMap(Edition e)
{
    TableMap m = sameTable("コードマスタ");
    m.order = {plain("kcode"), plain("code")};
    // The same code under two kcode values is two entries, so the key needs both columns.
    m.key = {S("kcode"), S("code")};
    copies(m.columns, {"kcode", "code", "sname"});
    if (e != Edition::Earlier) {
        m.label = rowLabel(e, labelOf(S("sname"), false));
    }
    return m;
}

TableMap customerMap(Edition e)
{
    TableMap m = sameTable("顧客マスタ");
    // Customers are identified by name for all three sources.
    m.key = {S("名称")};
    QList<ColumnMap> &c = m.columns;
    if (e == Edition::Earlier) {
        m.order = {japanese("ふりがな")};
        copies(c, {"名称", "顧客区分", "ふりがな", "郵便番号", "住所1", "住所2", "電話番号", "税区分", "税端数", "税処理",
                   "敬称", "締日", "支払月", "支払日", "Email", "備考", "HP", "請求先名", "FAX", "クイック", "掛率"});
        c << copyFrom(S("印刷名"), S("印刷名称")) << copy(S("売伝発行数"));
        m.label = rowLabel(e, labelOf(S("名称"), true));
        return m;
    }
    // The code only sets the reading order and is not copied. Estimate lines, ledger rows and
    // sales history that refer to it get the name through Names instead.
    m.order = {plain("code")};
    copies(c, {"名称", "ふりがな"});
    if (e == Edition::Rumo)
        c << copy(S("顧客区分"));
    copies(c, {"郵便番号", "住所1", "住所2", "電話番号", "税区分", "税端数", "税処理", "敬称", "締日", "支払月", "支払日"});
    if (e == Edition::Rumo)
        c << copyFrom(S("Email"), S("Mail")) << copy(S("備考"));
    // Every customer of an older edition bills itself and is a quick customer.
    c << constant(S("クイック"), kQuickText) << copyFrom(S("請求先名"), S("名称"));
    m.label = rowLabel(e, labelOf(S("名称"), true));
    return m;
}

TableMap estimateHeaderMap(Edition e)
{
    TableMap m = sameTable("見積書ヘッダ");
    keyOn(m, "伝票番号");
    QList<ColumnMap> &c = m.columns;
    copies(c, {"伝票番号", "日付", "名称", "ふりがな", "担当者", "郵便番号", "住所1", "住所2", "電話番号", "税区分", "税端数",
               "税処理", "消費税", "税抜計", "金額", "敬称", "ランク", "受渡場所", "支払条件", "有効期限", "納期", "売上伝票番号"});
    if (e == Edition::Earlier) {
        copies(c, {"請求先名", "FAX", "クイック", "掛率", "Email", "件名"});
        return m;
    }
    // The billing customer is the customer itself, matching what customerMap stores for these
    // editions.
    c << copyFrom(S("請求先名"), S("名称")) << constant(S("クイック"), kQuickText);
    // Set by hand and not through rowLabel, because here the screen is repainted before the label
    // and not after the save.
    m.label.at = RowLabel::At::BeforeSave;
    m.label.text = labelOf(S("名称"), true);
    m.label.yieldBefore = true;
    return m;
}

TableMap estimateLineMap(Edition e)
{
    TableMap m = sameTable("見積書");
    // A document has many lines, so its number alone cannot be the key; 行番号 tells the lines apart.
    m.key = {S("顧客名"), S("日付"), S("伝票番号"), S("伝票区分"), S("行番号")};
    QList<ColumnMap> &c = m.columns;
    if (e == Edition::Earlier) {
        m.order = {japanese("顧客名"), plain("日付"), plain("伝票番号"), plain("伝票区分"), plain("行番号")};
        copies(c, {"顧客名", "日付", "伝票番号", "伝票区分", "行番号", "担当者", "商品コード", "商品区分", "商品名", "単位",
                   "数量", "単価", "金額", "非課税", "メモ", "小計"});
        m.label = rowLabel(e, labelOf(S("顧客名"), true));
        return m;
    }
    // The source line knows its customer only by code, so the order starts at the document number
    // and leaves the customer out.
    m.order = {plain("伝票番号"), plain("伝票区分"), plain("行番号")};
    Names().attach(m, "顧客コード");
    // Both editions fill the same five key columns; only the place of the looked-up name among
    // them differs.
    if (e == Edition::Rumo) {
        c << lookedUpName("顧客名");
        copies(c, {"日付", "伝票番号", "伝票区分", "行番号"});
    } else {
        copies(c, {"日付", "伝票番号", "伝票区分", "行番号"});
        c << lookedUpName("顧客名");
    }
    copies(c, {"担当者", "商品コード", "商品名", "単位", "数量", "単価", "金額", "非課税", "メモ"});
    // The label follows the save here, and a line whose name is null sets none.
    m.label.at = RowLabel::At::AfterSave;
    m.label.text = nameLabelKeeps;
    m.label.yieldAfter = true;
    return m;
}

TableMap slipHeaderMap(Edition e)
{
    TableMap m = sameTable("顧客元帳ヘッダ");
    keyOn(m, "伝票番号");
    QList<ColumnMap> &c = m.columns;
    copies(c, {"伝票番号", "日付", "名称", "ふりがな", "担当者", "郵便番号", "住所1", "住所2", "電話番号", "税区分", "税端数",
               "税処理", "消費税", "税抜計", "金額", "敬称", "締日", "支払月", "支払日", "見積番号"});
    if (e == Edition::Earlier) {
        copies(c, {"顧客区分", "請求先名", "FAX", "クイック", "掛率", "Email", "印刷名称", "備考", "入金日", "但書"});
        m.label = rowLabel(e, labelOf(S("名称"), true));
        // Added to what rowLabel sets for this format.
        m.label.yieldOnceAtStart = true;
        return m;
    }
    // Ru slips get no class from this map; ExecAdd区分 can fill it later from the customer master.
    if (e == Edition::Rumo)
        c << copy(S("顧客区分"));
    c << copyFrom(S("請求先名"), S("名称")) << constant(S("クイック"), kQuickText);
    m.label = rowLabel(e, labelOf(S("名称"), false));
    return m;
}

TableMap ledgerMap(Edition e)
{
    TableMap m = sameTable("顧客元帳");
    // The key starts with the billing customer, the column by which the balance walk also selects
    // ledger rows.
    m.key = {S("請求先名"), S("日付"), S("伝票番号"), S("伝票区分"), S("行番号")};
    QList<ColumnMap> &c = m.columns;
    // Shared by both branches. The list refers to an array that lives as long as this variable, so
    // it must not be kept beyond this function.
    const auto amounts = {"担当者", "商品コード", "商品名", "単位", "数量", "単価", "金額", "入金額", "残高", "非課税", "税区分",
                          "税処理", "メモ"};
    if (e == Edition::Earlier) {
        // Read in the order of 顧客名, although the key starts with 請求先名; the two can differ in this
        // format.
        m.order = {japanese("顧客名"), plain("日付"), plain("伝票番号"), plain("伝票区分"), plain("行番号")};
        copies(c, {"請求先名", "日付", "伝票番号", "伝票区分", "行番号"});
        copies(c, amounts);
        copies(c, {"商品区分", "顧客区分", "顧客名", "小計"});
        // Both columns are written as null and not left alone.
        c << constant(S("入金日付"), db::Value()) << constant(S("内税額"), db::Value());
        m.label = rowLabel(e, [](const RowContext &ctx) -> std::optional<QString> {
            // If the column is missing the label still appears, without a name in front.
            const QString name = ctx.has(S("請求先名")) ? ctx.value(S("請求先名")).toString() : QString();
            return name + S("　のデータコンバート中･･･");
        });
        return m;
    }
    m.order = {plain("顧客コード"), plain("日付"), plain("伝票番号"), plain("伝票区分"), plain("行番号")};
    Names().attach(m, "顧客コード");
    // The looked-up name goes into 請求先名 here and into 顧客名 below, as these customers bill
    // themselves.
    c << lookedUpName("請求先名");
    copies(c, {"日付", "伝票番号", "伝票区分", "行番号"});
    copies(c, amounts);
    if (e == Edition::Rumo)
        copies(c, {"商品区分", "顧客区分"});
    c << lookedUpName("顧客名");
    m.label = rowLabel(e, nameLabelKeeps);
    return m;
}

TableMap historyMap(Edition e)
{
    TableMap m = sameTable("商品売上実績");
    // One row for each customer and product code.
    m.key = {S("顧客名称"), S("code")};
    QList<ColumnMap> &c = m.columns;
    if (e == Edition::Earlier) {
        m.order = {japanese("顧客名称")};
        copies(c, {"顧客名称", "code", "名称", "商品区分", "単位", "単価", "非課税", "回数"});
        return m;
    }
    m.order = {plain("kcode"), plain("code")};
    Names().attach(m, "Kcode");
    c << lookedUpName("顧客名称");
    copies(c, {"code", "名称", "商品区分", "単位", "単価", "非課税", "回数"});
    // Unlike nameLabelKeeps this gives a text for every row, also when the name is null.
    m.label = rowLabel(e, [](const RowContext &ctx) -> std::optional<QString> { return ctx.name.toString(); });
    return m;
}

TableMap remarkMap()
{
    TableMap m = sameTable("売伝備考");
    m.order = {japanese("sname")};
    m.key = {S("sname")};
    copies(m.columns, {"sname", "cnt"});
    return m;
}

// The map expression is evaluated inside the function, so each call builds a fresh map with its
// own name table and nothing carries over from an earlier run. The results are plain functions,
// which lets the drivers keep pointers to them.
#define RUMO_DEFINE(name, mapExpr) \
    StepCounts name(const jet::SourceDatabase &source, db::Database &data, const Progress &progress) \
    { return transferTable(source, data, mapExpr, progress); }

RUMO_DEFINE(CnvRuJisyaInfo, companyMap(Edition::Ru))
RUMO_DEFINE(CnvRumoJisyaInfo, companyMap(Edition::Rumo))
RUMO_DEFINE(CnvJisyaInfo, companyMap(Edition::Earlier))
RUMO_DEFINE(CnvRuSyohin, productMap(Edition::Ru))
RUMO_DEFINE(CnvRumoSyohin, productMap(Edition::Rumo))
RUMO_DEFINE(CnvSyohin, productMap(Edition::Earlier))
RUMO_DEFINE(CnvRuCode, codeMap(Edition::Ru))
RUMO_DEFINE(CnvRumoCode, codeMap(Edition::Rumo))
RUMO_DEFINE(CnvCode, codeMap(Edition::Earlier))
RUMO_DEFINE(CnvRuKokyaku, customerMap(Edition::Ru))
RUMO_DEFINE(CnvRumoKokyaku, customerMap(Edition::Rumo))
RUMO_DEFINE(CnvKokyaku, customerMap(Edition::Earlier))
RUMO_DEFINE(CnvRuMitumoriHeader, estimateHeaderMap(Edition::Ru))
RUMO_DEFINE(CnvRumoMitumoriHeader, estimateHeaderMap(Edition::Rumo))
RUMO_DEFINE(CnvMitumoriHeader, estimateHeaderMap(Edition::Earlier))
RUMO_DEFINE(CnvRuMitumori, estimateLineMap(Edition::Ru))
RUMO_DEFINE(CnvRumoMitumori, estimateLineMap(Edition::Rumo))
RUMO_DEFINE(CnvMitumori, estimateLineMap(Edition::Earlier))
RUMO_DEFINE(CnvRuUdenHeader, slipHeaderMap(Edition::Ru))
RUMO_DEFINE(CnvRumoUdenHeader, slipHeaderMap(Edition::Rumo))
RUMO_DEFINE(CnvUdenHeader, slipHeaderMap(Edition::Earlier))
RUMO_DEFINE(CnvRuUden, ledgerMap(Edition::Ru))
RUMO_DEFINE(CnvRumoUden, ledgerMap(Edition::Rumo))
RUMO_DEFINE(CnvUden, ledgerMap(Edition::Earlier))
RUMO_DEFINE(CnvRumoUJisseki, historyMap(Edition::Rumo))
RUMO_DEFINE(CnvSyohinJisseki, historyMap(Edition::Earlier))
RUMO_DEFINE(CnvUdenBikou, remarkMap())
#undef RUMO_DEFINE

db::Error raiseDocumentCounters(db::Database &data)
{
    // Each counter is paired with the header table whose 伝票番号 it numbers.
    const struct { const char *counter; const char *table; } pairs[] = {
        {"売上伝票番号MAX", "顧客元帳ヘッダ"}, {"見積書番号MAX", "見積書ヘッダ"}};
    for (const auto &p : pairs) {
        const QString counter = db::Database::quoteName(S(p.counter));
        // Touches the first company row only, and only to raise: with 120 as the highest number,
        // 98 or null becomes 120 and 130 stays. An empty header table has a null maximum, and the
        // counter is left as it is.
        const db::Error e = data.exec(
            S("UPDATE 自社情報 SET %1 = (SELECT MAX(伝票番号) FROM %2) "
              "WHERE rowid = (SELECT rowid FROM 自社情報 ORDER BY rowid LIMIT 1) "
              "AND (SELECT MAX(伝票番号) FROM %2) IS NOT NULL "
              "AND (%1 IS NULL OR %1 < (SELECT MAX(伝票番号) FROM %2))")
                .arg(counter, db::Database::quoteName(S(p.table))));
        // Stops at the first failure, so the estimate counter is not raised if the slip counter
        // could not be.
        if (e)
            return e;
    }
    return {};
}

} // namespace conversion
