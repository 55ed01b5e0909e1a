// Tables over every layout screen present: the defaults of each control and
// the columns each save writes. A layout that joins the program must join
// these tables too.
#include "setprnfixture.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace setprntest;

namespace {

// After クリア, after a Null column is read ("keep": the control stays as it
// was), what an empty control saves, and what the print-form cache makes of
// a Null. Sizes and yes/no columns show what a Null prints, after クリア too
// (the shipped look); an emptied list saves a table of its own.
struct Defaults
{
    // Text the control shows after cmdクリア, as shown() gives it: "on" or "off" for a box, the
    // field's text otherwise. "keep" means クリア must leave the control alone.
    const char *clear;
    // Text shown once a Null column has been loaded, with the same "keep" marker.
    const char *onNull;
    // What the column holds after every field and list is emptied and saved. "Null" stands for a
    // database Null and "" for an empty string. Boxes cannot be emptied, so theirs is the saved
    // state left by クリア: "0" for "off", "1" for "on".
    const char *blank;
    // What cacheField() returns when the row held Null. It is always a value, since the cache's
    // fields have no Null of their own.
    const char *cache;
};
using DefaultTable = QMap<QString, Defaults>;

// Compares the characters, because two "keep" literals need not share one address.
bool keeps(const char *v) { return qstrcmp(v, "keep") == 0; }

// The customer and company blocks, the base of every layout table here except the two ledgers'.
DefaultTable mainBlocks()
{
    // Showing and saving differ on purpose: 顧客名サイズ shows 12 after クリア and for a Null, but an
    // emptied list saves 14. 自社情報サイズ goes from 11 to 12 in the same way, while 顧客情報サイズ stays 11
    // throughout. An emptied font list saves Null, not an empty string.
    return {
        {"顧客名サイズ", {"12", "12", "14", "12"}},  {"顧客名フォント", {"", "", "Null", ""}},
        {"顧客名太字", {"off", "off", "0", "0"}},    {"自社名サイズ", {"12", "12", "14", "12"}},
        {"自社名フォント", {"", "", "Null", ""}},     {"自社名太字", {"off", "off", "0", "0"}},
        {"顧客情報サイズ", {"11", "11", "11", "11"}}, {"顧客情報フォント", {"", "", "Null", ""}},
        {"自社情報サイズ", {"11", "11", "12", "11"}}, {"自社情報フォント", {"", "", "Null", ""}},
        {"自社情報印刷", {"on", "on", "1", "1"}},
    };
}

// The receipt blocks, added on top of mainBlocks() for D402 and B405 only.
DefaultTable receiptBlocks()
{
    return {
        {"領収書自社名サイズ", {"14", "14", "14", "14"}},   {"領収書自社名フォント", {"", "", "Null", ""}},
        {"領収書自社情報サイズ", {"11", "11", "12", "11"}}, {"領収書自社情報フォント", {"", "", "Null", ""}},
        {"領収書顧客名サイズ", {"14", "14", "14", "14"}},   {"領収書顧客名フォント", {"", "", "Null", ""}},
        {"領収書金額サイズ", {"20", "20", "20", "20"}},     {"領収書金額フォント", {"", "", "Null", ""}},
    };
}

// Offsets: an empty T or TM field saves 0, an empty LM or TM Null.
DefaultTable offsets(const QStringList &columns)
{
    // The names are compared whole, so TM1 does not count as TM: offsets({"TM1", "TM"}) expects
    // "0" from an emptied TM1 and Null from an emptied TM.
    DefaultTable t;
    for (const QString &c : columns)
        t.insert(c, c == u"LM" || c == u"TM" ? Defaults{"0", "0", "Null", "0"} : Defaults{"0", "0", "0", "0"});
    return t;
}

// Titles: after クリア and for a Null the same text unless onNull is given.
DefaultTable titles(std::initializer_list<const char *> texts, const char *onNull = nullptr)
{
    // Numbers the texts from 1 in the order given: two texts make タイトル1 and タイトル2. One onNull
    // serves all of them, and passing "" is not the same as leaving it out: "" expects an empty
    // title for a Null, a null pointer expects the クリア text again.
    DefaultTable t;
    int n = 1;
    for (const char *clear : texts)
        t.insert(QStringLiteral("タイトル%1").arg(n++), {clear, onNull ? onNull : clear, "", ""});
    return t;
}

// The invoice sheets, the summary invoice and the estimate sheet.
QMap<QString, DefaultTable> invoiceTables()
{
    // The margins and a plain offset differ only when emptied: LM and TM save Null, the offset
    // saves 0.
    const DefaultTable margins{{"LM", {"0", "0", "Null", "0"}}, {"TM", {"0", "0", "Null", "0"}}};
    const Defaults offset{"0", "0", "0", "0"};
    // The tables grow by merging maps, where a later insert replaces an entry of the same column.
    DefaultTable b401 = mainBlocks();
    b401.insert(margins);
    b401.insert("数量計印刷", {"on", "on", "1", "1"});
    // Copied after 数量計印刷 went in, so B402 to B404 expect it too. The title and T1 are added to the
    // copy alone, because B401 has neither.
    DefaultTable b40x = b401;
    // クリア leaves this title empty, but a Null reads as 請求書, so titles() with a single text would
    // not do.
    b40x.insert(DefaultTable{{"タイトル1", {"", "請求書", "", ""}}, {"T1", offset}});
    DefaultTable b405 = mainBlocks();
    b405.insert(receiptBlocks());
    b405.insert(margins);
    b405.insert(DefaultTable{{"タイトル1", {"請求書", "請求書", "", ""}}, {"T1", offset},
                             {"数量計印刷", {"on", "on", "1", "1"}}, {"領収書番号印刷", {"off", "off", "0", "0"}}});
    // Starts again from mainBlocks() rather than b401, as B601 has no 数量計印刷 column.
    DefaultTable b601 = mainBlocks();
    b601.insert(margins);
    b601.insert(DefaultTable{{"TM1", offset}, {"TM2", offset}, {"TM3", offset}});
    DefaultTable e401 = mainBlocks();
    e401.insert(margins);
    e401.insert(DefaultTable{{"タイトル1", {"", "お見積書", "", ""}}, {"T1", offset}});
    // The seal titles are empty in all four states; an emptied one saves an empty string, not
    // Null.
    for (const char *seal : {"印鑑タイトル1", "印鑑タイトル2", "印鑑タイトル3", "印鑑タイトル4"})
        e401.insert(seal, {"", "", "", ""});
    return {{"SetPrnB401", b401}, {"SetPrnB402", b40x}, {"SetPrnB403", b40x}, {"SetPrnB404", b40x},
            {"SetPrnB405", b405}, {"SetPrnB601", b601}, {"SetPrnE401", e401}};
}

// Keyed by screen name, such as "SetPrnD401", while writtenColumns() goes by the form key, such as
// "D401". A new layout needs an entry under each.
QMap<QString, DefaultTable> defaultTables()
{
    DefaultTable d401 = mainBlocks();
    // Each title has its own text for a Null, which the single onNull of titles() cannot express:
    // タイトル3 is 請求書 after クリア but 納品書(控) for a Null.
    d401.insert(DefaultTable{{"タイトル1", {"売上伝票(控)", "納品書", "", ""}},
                             {"タイトル2", {"売上伝票", "請求書", "", ""}},
                             {"タイトル3", {"請求書", "納品書(控)", "", ""}}});
    d401.insert(offsets({"T1", "T2", "T3", "TM1", "TM2", "TM3", "LM", "TM"}));
    DefaultTable d402 = mainBlocks();
    d402.insert(receiptBlocks());
    d402.insert(titles({"売上伝票(控)", "売上伝票"}));
    d402.insert(offsets({"T1", "T2", "TM1", "TM2", "TM3", "LM", "TM"}));
    // Serves D405 as well, so a change here moves both layouts.
    DefaultTable d403 = mainBlocks();
    d403.insert(titles({"売上伝票(控)", "売上伝票"}));
    d403.insert(offsets({"T1", "T2", "TM1", "TM2", "LM", "TM"}));
    DefaultTable d404 = mainBlocks();
    d404.insert(titles({"売上伝票"}));
    d404.insert(offsets({"T1", "LM", "TM"}));
    // The ledgers have just a title and the two margins. クリア gives 売上元帳, a Null gives 顧客元帳.
    DefaultTable lg401 = titles({"売上元帳"}, "顧客元帳");
    lg401.insert(offsets({"LM", "TM"}));
    DefaultTable lg402 = titles({"売上元帳"}, "顧客元帳");
    lg402.insert(offsets({"LM", "TM"}));
    // The ruling colour: クリア and a Null leave it; nothing picked saves Null.
    auto a4 = [](const char *title, const char *onNull = nullptr) {
        // The three A4 layouts differ only in their title. DA4 passes "" as onNull, so its Null
        // title reads empty; BA4 and EA4 show their クリア text again.
        DefaultTable t = mainBlocks();
        t.insert(titles({title}, onNull));
        t.insert(offsets({"T1", "LM", "TM"}));
        t.insert(QStringLiteral("白紙罫線色"), {"keep", "keep", "Null", "0"});
        return t;
    };
    QMap<QString, DefaultTable> all{{"SetPrnD401", d401},   {"SetPrnD402", d402},        {"SetPrnD403", d403},
                                    {"SetPrnD404", d404},   {"SetPrnD405", d403},        {"SetPrnLG401D", lg401},
                                    {"SetPrnLG402D", lg402}, {"SetPrnDA4", a4("売上伝票", "")}, {"SetPrnBA4", a4("請求書")},
                                    {"SetPrnEA4", a4("見積書")}};
    all.insert(invoiceTables());
    return all;
}

// The print-form cache's field of a column, as text.
QString cacheField(const core::PrnFormRec &r, const QString &column)
{
    // A column is looked up in the map of its field's type, so each name belongs in just one of
    // the three. A column new to the default tables must be added here as well.
    const QHash<QString, QString> texts = {
        {"タイトル1", r.タイトル1}, {"タイトル2", r.タイトル2}, {"タイトル3", r.タイトル3},
        {"顧客名フォント", r.顧客名フォント}, {"顧客情報フォント", r.顧客情報フォント},
        {"自社名フォント", r.自社名フォント}, {"自社情報フォント", r.自社情報フォント},
        {"領収書自社名フォント", r.領収書自社名フォント}, {"領収書自社情報フォント", r.領収書自社情報フォント},
        {"領収書顧客名フォント", r.領収書顧客名フォント}, {"領収書金額フォント", r.領収書金額フォント},
        {"印鑑タイトル1", r.印鑑タイトル1}, {"印鑑タイトル2", r.印鑑タイトル2},
        {"印鑑タイトル3", r.印鑑タイトル3}, {"印鑑タイトル4", r.印鑑タイトル4},
    };
    const QHash<QString, int> numbers = {
        {"LM", r.LM}, {"TM", r.TM}, {"T1", r.T1}, {"T2", r.T2}, {"T3", r.T3}, {"TM1", r.TM1}, {"TM2", r.TM2},
        {"TM3", r.TM3}, {"顧客名サイズ", r.顧客名サイズ}, {"顧客情報サイズ", r.顧客情報サイズ},
        {"自社名サイズ", r.自社名サイズ}, {"自社情報サイズ", r.自社情報サイズ}, {"白紙罫線色", r.白紙罫線色},
        {"領収書自社名サイズ", r.領収書自社名サイズ}, {"領収書自社情報サイズ", r.領収書自社情報サイズ},
        {"領収書顧客名サイズ", r.領収書顧客名サイズ}, {"領収書金額サイズ", r.領収書金額サイズ},
    };
    const QHash<QString, bool> flags = {
        {"顧客名太字", r.顧客名太字}, {"自社名太字", r.自社名太字}, {"自社情報印刷", r.自社情報印刷},
        {"数量計印刷", r.数量計印刷}, {"領収書番号印刷", r.領収書番号印刷},
    };
    if (texts.contains(column))
        return texts.value(column);
    if (numbers.contains(column))
        return QString::number(numbers.value(column));
    // Boxes come out as "1" or "0", the form used in the cache column of the tables, not as the
    // "on" and "off" of the screen.
    if (flags.contains(column))
        return flags.value(column) ? QStringLiteral("1") : QStringLiteral("0");
    // No table expects "?", so a column that is absent from all three maps fails its comparison
    // instead of passing unnoticed.
    return QStringLiteral("?");
}

// The columns each layout's save writes besides 型番.
QStringList writtenColumns(const QString &key)
{
    // Written out apart from the default tables, so that the save is checked against a list of its
    // own and not against the controls.
    const QStringList main10 = {"顧客名フォント", "顧客名サイズ", "顧客名太字", "顧客情報フォント", "顧客情報サイズ",
                                "自社名フォント", "自社名サイズ", "自社名太字", "自社情報フォント", "自社情報サイズ"};
    const QStringList receipt8 = {"領収書自社名フォント", "領収書自社名サイズ", "領収書自社情報フォント",
                                  "領収書自社情報サイズ", "領収書顧客名フォント", "領収書顧客名サイズ",
                                  "領収書金額フォント", "領収書金額サイズ"};
    const QStringList margins = {"LM", "TM"};
    const QString info = QStringLiteral("自社情報印刷");
    // The thirteen columns shared by every layout except the ledgers: two margins, ten of the main
    // blocks and 自社情報印刷.
    const QStringList d = margins + main10 + QStringList{info};
    const QMap<QString, QStringList> matrix = {
        {"D401", d + QStringList{"タイトル1", "タイトル2", "タイトル3", "T1", "T2", "T3", "TM1", "TM2", "TM3"}},
        {"D402", d + receipt8 + QStringList{"タイトル1", "タイトル2", "T1", "T2", "TM1", "TM2", "TM3"}},
        {"D403", d + QStringList{"タイトル1", "タイトル2", "T1", "T2", "TM1", "TM2"}},
        {"D405", d + QStringList{"タイトル1", "タイトル2", "T1", "T2", "TM1", "TM2"}},
        {"D404", d + QStringList{"タイトル1", "T1"}},
        {"LG401D", QStringList{"タイトル1", "LM", "TM"}},
        {"LG402D", QStringList{"タイトル1", "LM", "TM"}},
        {"DA4", d + QStringList{"タイトル1", "T1", "白紙罫線色"}},
        {"BA4", d + QStringList{"タイトル1", "T1", "白紙罫線色"}},
        {"EA4", d + QStringList{"タイトル1", "T1", "白紙罫線色"}},
        {"B401", d + QStringList{"数量計印刷"}},
        {"B402", d + QStringList{"数量計印刷", "タイトル1", "T1"}},
        {"B403", d + QStringList{"数量計印刷", "タイトル1", "T1"}},
        {"B404", d + QStringList{"数量計印刷", "タイトル1", "T1"}},
        {"B405", d + receipt8 + QStringList{"タイトル1", "T1", "数量計印刷", "領収書番号印刷"}},
        {"B601", d + QStringList{"TM1", "TM2", "TM3"}},
        {"E401", d + QStringList{"タイトル1", "T1", "印鑑タイトル1", "印鑑タイトル2", "印鑑タイトル3", "印鑑タイトル4"}},
    };
    // An unknown key gives an empty list, which fails the comparison as soon as that layout writes
    // a column. Sorted because the caller compares joined text, where order counts.
    QStringList cols = matrix.value(key);
    cols.sort();
    return cols;
}

} // namespace

// Takes each layout through one sequence on a single open screen: load, disturb, 読込, クリア, empty,
// save. Each step starts from the state the one before it left, so the steps cannot be reordered
// freely.
TEST_F(SetPrnTest, EveryControlsDefaultsAfterClearOnANullReadAndOnABlankSave)
{
    const QMap<QString, DefaultTable> tables = defaultTables();
    for (const Member &m : printsettings::members()) {
        SCOPED_TRACE(m.screen.toStdString());
        ASSERT_TRUE(tables.contains(m.screen)) << "a layout without its table of defaults";
        const DefaultTable t = tables.value(m.screen);
        const QStringList cols = m.columns();
        // Equality both ways: a control without a table entry fails, and so does an entry without
        // a control. After this check each lookup of t[c.column] below finds a real entry.
        ASSERT_EQ(QSet<QString>(cols.begin(), cols.end()),
                  QSet<QString>(t.keyBegin(), t.keyEnd()));

        // The shipped row holds Null in every column. A control that keeps
        // its value through クリア too opens empty.
        core::PrintFormCache cache;
        db::Database data = files.openData();
        // Has to run before the save further down, which replaces the Nulls this cache is meant to
        // read. The returned slot is the index of the layout's record in gPrnForm.
        const int slot = core::Read印刷フォーム(data, cache, m.key);
        SetPrn *s = open(m);
        for (const Control &c : m.controls) {
            const Defaults &d = t[c.column];
            // Three cases: an ordinary onNull is expected as it is; a "keep" falls back to the クリア
            // text; "keep" in both, as for 白紙罫線色, expects an empty control.
            const QString onNull = QString::fromUtf8(keeps(d.onNull) ? (keeps(d.clear) ? "" : d.clear) : d.onNull);
            EXPECT_EQ(shown(widget(s, c)), onNull) << "loaded: " << qPrintable(c.column);
            EXPECT_EQ(cacheField(cache.gPrnForm[slot], c.column), QString::fromUtf8(d.cache)) << qPrintable(c.column);
        }

        // 読込 of Nulls over other values: only a kept box keeps its state.
        for (const Control &c : m.controls) {
            // Puts in values that no Null is expected to produce, so 読込 has to change them to
            // pass: 99 in a size list whose Null shows 12, 5 in an offset whose Null shows 0, a
            // flipped box. The special field types are tried before QLineEdit, so that one derived
            // from it would still get its own setter.
            QWidget *w = widget(s, c);
            if (auto *b = qobject_cast<QCheckBox *>(w))
                b->setChecked(!b->isChecked());
            else if (auto *l = qobject_cast<ui::ListField *>(w))
                l->setText(QStringLiteral("99"));
            else if (auto *n = qobject_cast<ui::NumberField *>(w))
                n->setIntValue(5);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(QStringLiteral("x"));
        }
        // Entries have the form "column=text" in the order of m.controls, which is why the loops
        // below compare by index.
        const QStringList before = shownAll(s);
        pressButton(s, "cmd読込");
        for (qsizetype i = 0; i < m.controls.size(); ++i) {
            const Control &c = m.controls[i];
            const Defaults &d = t[c.column];
            if (keeps(d.onNull))
                EXPECT_EQ(c.column + QLatin1Char('=') + shown(widget(s, c)), before[i]);
            else
                EXPECT_EQ(shown(widget(s, c)), QString::fromUtf8(d.onNull)) << "読込: " << qPrintable(c.column);
        }

        // Taken afresh because 読込 has just changed the controls; the earlier snapshot would be out
        // of date for those クリア keeps.
        const QStringList beforeClear = shownAll(s);
        pressButton(s, "cmdクリア");
        for (qsizetype i = 0; i < m.controls.size(); ++i) {
            const Control &c = m.controls[i];
            if (keeps(t[c.column].clear))
                EXPECT_EQ(c.column + QLatin1Char('=') + shown(widget(s, c)), beforeClear[i]) << "クリア";
            else
                EXPECT_EQ(shown(widget(s, c)), QString::fromUtf8(t[c.column].clear)) << "クリア: " << qPrintable(c.column);
        }

        // Every field and list emptied, then saved.
        for (const Control &c : m.controls) {
            // Boxes match none of these casts and stay as クリア left them, which is the state their
            // blank entry describes.
            QWidget *w = widget(s, c);
            if (auto *l = qobject_cast<ui::ListField *>(w))
                l->setText(QString());
            else if (auto *n = qobject_cast<ui::NumberField *>(w))
                n->clear();
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->clear();
        }
        pressButton(s, "cmd登録");
        // Read from the database, not the screen: an emptied 顧客名サイズ must be stored as 14, an
        // emptied title as an empty string.
        for (const Control &c : m.controls)
            EXPECT_EQ(textOf(stored(m.key, c.column)), QString::fromUtf8(t[c.column].blank)) << "saved: " << qPrintable(c.column);
        close(s);
    }
}

// Finds the written columns by experiment: the same save runs over two rows that differ in every
// column but the key, and whatever ends up equal must have come from the save.
TEST_F(SetPrnTest, ASaveWritesExactlyItsLayoutsColumnsAndLeavesTheRestAsStored)
{
    // Asked of the database itself, so a column added to the table is checked without a change
    // here.
    const QList<db::Column> columns = files.openData().columns(QStringLiteral("印刷フォーム"));
    for (const Member &m : printsettings::members()) {
        SCOPED_TRACE(m.screen.toStdString());
        // Two runs over two different rows: a column the save writes ends the
        // same in both; every other column keeps its run's value.
        QMap<QString, QString> ends[2];
        for (int run = 0; run < 2; ++run) {
            QStringList sets;
            db::Params values;
            // Fills the whole row with the run's own marks: 甲, true and 77 in the first run, 乙,
            // false and 88 in the second. 型番 is left out because it selects the row.
            for (const db::Column &c : columns) {
                if (c.name == QStringLiteral("型番"))
                    continue;
                sets << QStringLiteral("\"%1\" = ?").arg(c.name);
                if (c.declType.startsWith(QStringLiteral("TEXT")))
                    values << db::Value(run ? QStringLiteral("乙") : QStringLiteral("甲"));
                else if (c.declType == QStringLiteral("BOOLEAN"))
                    values << db::Value(run == 0);
                else
                    values << db::Value(run ? 88 : 77);
            }
            // Goes in last, to match the final placeholder in the WHERE clause.
            values << m.key;
            execData(QStringLiteral("UPDATE 印刷フォーム SET %1 WHERE 型番 = ?").arg(sets.join(QStringLiteral(", "))), values);
            SetPrn *s = open(m);
            // Brings the controls to the same state in both runs. Without it the screen would save
            // back the values it had loaded, and a written column would look untouched.
            pressButton(s, "cmdクリア");
            // クリア keeps the ruling colour: pick one, the same in both runs.
            if (QWidget *swatch = s->findChild<QWidget *>(QStringLiteral("Pic罫線色"))) {
                // The answer has to be waiting before the double click, which opens the modal
                // colour choice. With no colour picked, 白紙罫線色 would keep its loaded 77 or 88 and
                // seem unwritten.
                script = {ui::ModalAnswer::ofColor(QColor(0x10, 0x20, 0x30))};
                QTest::mouseDClick(swatch, Qt::LeftButton);
            }
            pressButton(s, "cmd登録");
            close(s);
            for (const db::Column &c : columns)
                ends[run].insert(c.name, textOf(stored(m.key, c.name)));
        }
        QStringList written;
        for (const db::Column &c : columns) {
            if (c.name == QStringLiteral("型番"))
                continue;
            // For example, 顧客名サイズ ends as 12 in both runs and counts as written; an untouched
            // number ends as 77 and 88. For an untouched column the first run's mark must also
            // still be there, which catches a save that alters a value differently in each run.
            if (ends[0][c.name] == ends[1][c.name])
                written << c.name;
            else
                EXPECT_TRUE(ends[0][c.name] == "甲" || ends[0][c.name] == "77" || ends[0][c.name] == "1")
                    << qPrintable(c.name) << " changed to " << qPrintable(ends[0][c.name]);
        }
        written.sort();
        // Compared as joined text so that a failure prints both complete lists.
        EXPECT_EQ(written.join(QLatin1Char(' ')).toStdString(), writtenColumns(m.key).join(QLatin1Char(' ')).toStdString());
    }
}

TEST_F(SetPrnTest, EveryBoxShowsAStoredYesOrNoAndSavesItBackHiddenOnesToo)
{
    for (const Member &m : printsettings::members()) {
        SCOPED_TRACE(m.screen.toStdString());
        // Collected from the controls' kinds, so a new box is covered without a table entry.
        QStringList boxes;
        for (const Control &c : m.controls)
            if (c.kind == Control::Kind::Bold || c.kind == Control::Kind::Switch)
                boxes << c.column;
        // Without this skip the UPDATE below would have an empty SET list.
        if (boxes.isEmpty())
            continue;  // the ledger layouts have none
        // Both states are tried, because a box stuck at its default would pass with one of them.
        for (const bool yes : {true, false}) {
            QStringList sets;
            for (const QString &b : boxes)
                sets << QStringLiteral("\"%1\" = %2").arg(b, yes ? QStringLiteral("1") : QStringLiteral("0"));
            execData(QStringLiteral("UPDATE 印刷フォーム SET %1 WHERE 型番 = ?").arg(sets.join(QStringLiteral(", "))),
                     {m.key});
            SetPrn *s = open(m);
            // The column name is turned back into its control, and the widget is read whether or
            // not it is visible.
            for (const QString &b : boxes)
                EXPECT_EQ(shown(widget(s, *m.control(b))), yes ? QStringLiteral("on") : QStringLiteral("off"))
                    << qPrintable(b);
            pressButton(s, "cmd登録");
            close(s);
            // The screen was saved without any edit, so a changed value here means that loading or
            // saving altered it.
            for (const QString &b : boxes)
                EXPECT_EQ(textOf(stored(m.key, b)), yes ? QStringLiteral("1") : QStringLiteral("0")) << qPrintable(b);
        }
    }
}

TEST_F(SetPrnTest, EachLayoutButtonOpensItsScreenOnceWithItsCaptionHelpAndSubjects)
{
    struct Identity
    {
        // The caption is compared whole, the help text only by its beginning. ask and notice are
        // the subjects of the question before a save and the message after it.
        const char *caption, *help, *ask, *notice;
    };
    // The two subjects are separate because they can differ: LG402D asks about "LG402 伝票設定" but
    // reports "LG-402 伝票設定".
    const QMap<QString, Identity> ids = {
        {"SetPrnD401", {"売上伝票 D-401", "売上伝票 D-401", "D401 伝票設定", "D401 伝票設定"}},
        {"SetPrnD402", {"売上伝票 D-402", "売上伝票 D-402", "D402 伝票設定", "D402 伝票設定"}},
        {"SetPrnD403", {"売上伝票 D-403", "売上伝票 D-403", "D403 伝票設定", "D403 伝票設定"}},
        {"SetPrnD404", {"売上伝票 D-404", "売上伝票 D-404", "D404 伝票設定", "D404 伝票設定"}},
        {"SetPrnD405", {"売上伝票 D-405", "売上伝票 D-405", "D405 伝票設定", "D405 伝票設定"}},
        {"SetPrnLG401D", {"売上元帳 LG-401", "元帳 LG-401", "LG-401 伝票設定", "LG-401 伝票設定"}},
        {"SetPrnLG402D", {"売上元帳 LG-402", "元帳 LG-402", "LG402 伝票設定", "LG-402 伝票設定"}},
        {"SetPrnDA4", {"売上伝票　A4白紙", "A4白紙の売上伝票", "A4白紙 伝票設定", "A4白紙 伝票設定"}},
        {"SetPrnBA4", {"請求書　A4白紙", "A4白紙の請求書・見積書", "A4白紙 伝票設定", "A4白紙 伝票設定"}},
        {"SetPrnEA4", {"見積書　A4白紙", "A4白紙の請求書・見積書", "A4白紙 伝票設定", "A4白紙 伝票設定"}},
    };
    QWidget *denpyo = openFromMenu("cmd伝票設定", "SetDenpyo");
    ASSERT_TRUE(denpyo);
    child<QTabWidget>(denpyo, "SSTab1")->setCurrentIndex(1);
    int opened = 0;
    for (const settings::SetDenpyo::LayoutButton &b : settings::SetDenpyo::layoutButtons()) {
        const QString screen = QString::fromUtf16(b.screen);
        if (!ids.contains(screen))
            continue;  // another list's layout
        SCOPED_TRACE(screen.toStdString());
        const Identity &id = ids[screen];
        // Kept in a local because constData() points into it and is used for both presses.
        const QByteArray button = QString::fromUtf16(b.button).toUtf8();
        // Reset before the press, so the count covers just this opening.
        enumerations = 0;
        pressButton(denpyo, button.constData());
        auto *s = static_cast<SetPrn *>(core::loadedScreen(screen));
        ASSERT_TRUE(s && s->isVisible());
        // The fonts once per クリア; the ledger screens have no font list.
        EXPECT_EQ(enumerations, screen.startsWith(QStringLiteral("SetPrnLG")) ? 0 : 1);
        // No parent: the layout opens as a window of its own, not inside the menu screen.
        EXPECT_EQ(s->parentWidget(), nullptr);
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(id.caption));
        EXPECT_TRUE(field<QPlainTextEdit>(s, "txtヘルプ")->toPlainText().startsWith(QString::fromUtf8(id.help)));

        // A second press brings the same screen forward, its edit kept.
        type(field<QLineEdit>(s, "txtタイトル1"), "控え");
        pressButton(denpyo, button.constData());
        EXPECT_EQ(core::loadedScreen(screen), s);
        EXPECT_EQ(field<QLineEdit>(s, "txtタイトル1")->text(), QString("控え"));

        // Drops earlier messages, so the list below holds exactly the question and the notice of
        // this save, in that order.
        ui::Modal::clearHistory();
        pressButton(s, "cmd登録");
        EXPECT_EQ(messages(), QStringList({QStringLiteral("登録の確認 | %1 を登録します。よろしいですか").arg(id.ask),
                                           QStringLiteral("登録完了 | データ  %1 を登録しました。").arg(id.notice)}));
        close(s);
        ++opened;
    }
    // Fails when a layout in ids has no button, which the loop alone would pass over in silence.
    EXPECT_EQ(opened, ids.size());
}

// Tells the three typing modes apart by two tries on a picked entry: typing a digit, then pressing
// Delete.
TEST_F(SetPrnTest, EachListTakesTheKeysOfItsLayoutsTypingMode)
{
    using T = printsettings::Typing;
    // Font lists, size lists of the main blocks, then of the receipt.
    struct Modes
    {
        T fonts, sizes, receipt;
    };
    const QMap<QString, Modes> modes = {
        {"SetPrnD401", {T::NoTyping, T::Free, T::Free}},     {"SetPrnD402", {T::Free, T::PickOnly, T::Free}},
        {"SetPrnD403", {T::Free, T::PickOnly, T::Free}},     {"SetPrnD404", {T::Free, T::PickOnly, T::Free}},
        {"SetPrnD405", {T::Free, T::PickOnly, T::Free}},     {"SetPrnDA4", {T::NoTyping, T::PickOnly, T::Free}},
        {"SetPrnBA4", {T::NoTyping, T::PickOnly, T::Free}},  {"SetPrnEA4", {T::NoTyping, T::PickOnly, T::Free}},
        {"SetPrnB401", {T::Free, T::PickOnly, T::Free}},     {"SetPrnB402", {T::Free, T::PickOnly, T::Free}},
        {"SetPrnB403", {T::Free, T::PickOnly, T::Free}},     {"SetPrnB404", {T::Free, T::PickOnly, T::Free}},
        {"SetPrnB405", {T::Free, T::PickOnly, T::Free}},     {"SetPrnB601", {T::Free, T::PickOnly, T::Free}},
        {"SetPrnE401", {T::Free, T::PickOnly, T::Free}},
    };
    int lists = 0;
    for (const Member &m : printsettings::members()) {
        // Layouts without an entry are passed over, among them the ledgers, which have no lists.
        if (!modes.contains(m.screen))
            continue;
        SCOPED_TRACE(m.screen.toStdString());
        SetPrn *s = open(m);
        for (const Control &c : m.controls) {
            if (c.kind != Control::Kind::Font && c.kind != Control::Kind::Size)
                continue;
            SCOPED_TRACE(c.column.toStdString());
            const bool receipt = c.column.startsWith(QStringLiteral("領収書"));
            // Receipt lists are expected to be Free in every layout; only the main blocks follow
            // the table.
            const T mode = c.kind == Control::Kind::Font ? (receipt ? T::Free : modes[m.screen].fonts)
                                                         : (receipt ? T::Free : modes[m.screen].sizes);
            // The cast relies on every Font and Size control being a ListField, which the kind
            // check above selects.
            auto *l = static_cast<ui::ListField *>(widget(s, c));
            key(l, Qt::Key_Down);  // a pick from the list
            const QString picked = l->text();
            ASSERT_FALSE(picked.isEmpty());
            // Moves the cursor to the end so that an accepted 7 is appended: a picked 12 becomes
            // 127 in a Free list and stays 12 in the others.
            key(l, Qt::Key_End);
            key(l, Qt::Key_7);
            EXPECT_EQ(l->text(), mode == T::Free ? picked + QLatin1Char('7') : picked) << "typed";
            if (mode == T::Free)
                continue;
            // Delete separates the two modes that refuse typing: NoTyping empties the whole entry,
            // PickOnly ignores the key.
            key(l, Qt::Key_Home);
            key(l, Qt::Key_Delete);
            EXPECT_EQ(l->text(), mode == T::NoTyping ? QString() : picked) << "Delete";
            ++lists;
        }
        close(s);
    }
    // Counts only lists that reached the Delete check, so the test cannot pass by skipping nearly
    // everything.
    EXPECT_GT(lists, 30);
}
