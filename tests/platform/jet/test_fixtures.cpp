// The reader against the real Jet files: what the converters will see.

#include "jetfixtures.h"

#include "platform/jet/mdb_p.h"
#include "platform/jet/source.h"
#include "platform/jet/values.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using jet::SourceDatabase;

namespace {

// The raw fields of one column, straight from the library: the oracle the
// staged values are checked against.
struct RawField
{
    // Taken from the library's own flag, because a text of no length has no bytes either.
    bool isNull = true;
    QByteArray bytes;  // the row's bytes of the field (a memo: its header)
};

// Reads one column in this process, past the stager and the staged copy. A file that does not open
// and a table or column that is not found all give an empty list, so callers compare sizes before
// they trust a match. The column name must agree in letter case.
QList<RawField> rawColumn(const QString &path, const char *table, const char *column)
{
    QList<RawField> out;
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        return out;
    mdb_read_catalog(mdb, MDB_TABLE);
    MdbTableDef *t = mdb_read_table_by_name(mdb, const_cast<gchar *>(table), MDB_TABLE);
    if (t) {
        mdb_read_columns(t);
        // Stays -1 when no column has the name; the row loop then ends before it fetches anything.
        int col = -1;
        for (unsigned i = 0; i < t->num_cols; ++i)
            if (qstrcmp(static_cast<MdbColumn *>(g_ptr_array_index(t->columns, i))->name, column) == 0)
                col = int(i);
        mdb_rewind_table(t);
        MdbField fields[MDB_MAX_COLS];
        while (col >= 0 && mdb_fetch_row(t)) {
            int start = 0;
            size_t len = 0;
            // mdb_fetch_row has already moved cur_row past the row it read, hence the - 1. The
            // row's page is still in pg_buf, and start is an offset into it.
            mdb_find_row(mdb, int(t->cur_row) - 1, &start, &len);
            // Splits the row into fields, each with an offset and a size within pg_buf. The bytes
            // are copied out below because the buffer is filled anew when the next page is read.
            const int n = mdb_crack_row(t, start, len, fields);
            for (int i = 0; i < n; ++i)
                if (fields[i].colnum == col)
                    out << RawField{bool(fields[i].is_null),
                                    QByteArray(reinterpret_cast<const char *>(mdb->pg_buf) + fields[i].start,
                                               fields[i].siz)};
        }
        mdb_free_tabledef(t);
    }
    mdb_close(mdb);
    return out;
}

// Opens a file that is expected to open. A fatal assertion cannot be used in a function that
// returns a value, so after a failure the test goes on with a source that is not open.
SourceDatabase open(const QString &path, const jet::OpenOptions &options = {})
{
    const jet::OpenResult r = jet::openSource(path, options);
    EXPECT_EQ(r.status, jet::OpenResult::Status::Opened) << r.detail.toStdString();
    return r.source;
}

// Values in the order of the stored rows, because select gets no sort key. That lets a test
// compare entry i here with entry i of rawColumn.
QList<db::Value> columnValues(const SourceDatabase &src, const QString &table, const QString &column)
{
    SourceDatabase::Rows r = src.select(table);  // stored order, as the library yields it
    QList<db::Value> out;
    for (r.rows.moveFirst(); !r.rows.eof(); r.rows.moveNext())
        out << r.rows.value(column);
    return out;
}

} // namespace

TEST(JetFixtures, TablesAndColumnsAreListedAndTheFilesStayUntouched)
{
    RUMO_NEEDS_JET_FILES();
    const QByteArray nwindBefore = jetfixtures::digest(jetfixtures::nwind());
    const QByteArray dateBefore = jetfixtures::digest(jetfixtures::datetest());
    {
        SourceDatabase nwind = open(jetfixtures::nwind());
        EXPECT_EQ(nwind.format(), jet::SourceFormat::Jet3);
        const QStringList tables = nwind.tables();
        // Compared as sets, so the order of the tables is left open; the columns below are
        // compared as lists, so theirs counts.
        EXPECT_EQ(QSet<QString>(tables.begin(), tables.end()),
                  (QSet<QString>{"Customers", "Orders", "Order Details", "Products", "Suppliers", "Employees",
                                 "Categories", "Shippers", QStringLiteral("Umsätze")}));
        const QStringList orders{"OrderID", "CustomerID", "EmployeeID", "OrderDate", "RequiredDate",
                                 "ShippedDate", "ShipVia", "Freight", "ShipName", "ShipAddress", "ShipCity",
                                 "ShipRegion", "ShipPostalCode", "ShipCountry"};
        EXPECT_EQ(nwind.columns("Orders"), orders);
        EXPECT_EQ(nwind.columns(QStringLiteral("Umsätze")), orders);
        EXPECT_EQ(nwind.columns("Order Details"),
                  (QStringList{"OrderID", "ProductID", "UnitPrice", "Quantity", "Discount"}));
        // Pictures are not staged, and say so.
        QStringList skipped;
        for (const auto &n : nwind.skippedColumns())
            skipped << n.table + "." + n.column + ":" + n.what;
        EXPECT_EQ(skipped, (QStringList{"Categories.Picture:OLE object", "Employees.Photo:OLE object"}));
        EXPECT_TRUE(nwind.unreadableValues().isEmpty());

        SourceDatabase dates = open(jetfixtures::datetest());
        EXPECT_EQ(dates.format(), jet::SourceFormat::Jet4);
        EXPECT_EQ(dates.tables(), QStringList{"DateTest"});
        EXPECT_EQ(dates.columns("datetest"),
                  (QStringList{"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}));
        // The declared types the converters' coercion goes by.
        QStringList types;
        for (const db::Column &c : dates.database().columns("DateTest"))
            types << c.declType;
        EXPECT_EQ(types, (QStringList{"INTEGER", "DATETIME", "DATETIME", "DATETIME", "LONGTEXT", "TEXT(255)"}));
    }
    // Read again after the block has ended and both sources are gone, so that a write made while
    // closing would show as well.
    EXPECT_EQ(jetfixtures::digest(jetfixtures::nwind()), nwindBefore);
    EXPECT_EQ(jetfixtures::digest(jetfixtures::datetest()), dateBefore);
}

// tableName and columnName give back the spelling in the file, or no value when nothing matches.
// select reports the same through its status and names what it did not find.
TEST(JetFixtures, NamesMatchWithoutLetterCaseAndMissingOnesAreReported)
{
    RUMO_NEEDS_JET_FILES();
    SourceDatabase src = open(jetfixtures::nwind());
    // The code page of the file decides the name: not "Ums舩ze".
    EXPECT_EQ(src.tableName(QStringLiteral("Umsätze")), QStringLiteral("Umsätze"));
    // Ä has to match ä, so folding the ASCII letters alone would not do.
    EXPECT_EQ(src.tableName(QStringLiteral("UMSÄTZE")), QStringLiteral("Umsätze"));
    EXPECT_EQ(src.tableName("order details"), QStringLiteral("Order Details"));
    EXPECT_EQ(src.columnName("ORDERS", "shipregion"), QStringLiteral("ShipRegion"));
    EXPECT_FALSE(src.tableName(QStringLiteral("顧客マスタ")));
    EXPECT_FALSE(src.columnName("Orders", "kcode"));

    // missing repeats the name as it was asked for, and a failed select has no rows. For Orders
    // the second key is the one reported, because OrderID exists. Employees.Photo is in the file,
    // but it is an OLE object that was not staged, so it cannot serve as a sort key.
    const struct {
        const char16_t *table;
        QList<SourceDatabase::OrderKey> order;
        SourceDatabase::Status status;
        const char16_t *missing;
        int rows;
    } cases[] = {
        {u"umsätze", {{"orderid"}}, SourceDatabase::Status::Ok, u"", 830},
        {u"ORDER DETAILS", {{"OrderID"}, {"productid"}}, SourceDatabase::Status::Ok, u"", 2155},
        {u"Customers", {{"CompanyName", true}}, SourceDatabase::Status::Ok, u"", 91},
        {u"顧客マスタ", {{"code"}}, SourceDatabase::Status::TableMissing, u"顧客マスタ", 0},
        {u"Orders", {{"OrderID"}, {"kcode"}}, SourceDatabase::Status::OrderColumnMissing, u"kcode", 0},
        {u"Employees", {{"Photo"}}, SourceDatabase::Status::OrderColumnMissing, u"Photo", 0},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromUtf16(c.table);
        const SourceDatabase::Rows r = src.select(table, c.order);
        EXPECT_EQ(r.status, c.status) << table.toStdString();
        EXPECT_EQ(r.missing, QString::fromUtf16(c.missing)) << table.toStdString();
        EXPECT_EQ(r.rows.recordCount(), c.rows) << table.toStdString();
    }
    SourceDatabase::Rows r = src.select("umsätze", {{"OrderID"}});
    r.rows.moveFirst();
    EXPECT_EQ(r.rows.value("orderid"), db::Value(10248));
}

TEST(JetFixtures, NullIsToldApartFromEmptyText)
{
    RUMO_NEEDS_JET_FILES();
    SourceDatabase src = open(jetfixtures::nwind());
    const QList<db::Value> staged = columnValues(src, "Orders", "ShipRegion");
    const QList<RawField> raw = rawColumn(jetfixtures::nwind(), "Orders", "ShipRegion");
    ASSERT_EQ(staged.size(), 830);
    // The loop reads both lists with one index, so unequal sizes must end the test here.
    ASSERT_EQ(raw.size(), staged.size());
    int nulls = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(staged[i].isNull(), raw[i].isNull) << i;
        if (!raw[i].isNull) {
            // Latin-1 differs from the file's CP1252 only in the bytes 0x80 to 0x9f, so it serves
            // for region names without such characters.
            EXPECT_EQ(staged[i], db::Value(QString::fromLatin1(raw[i].bytes))) << i;
        }
        nulls += raw[i].isNull;
    }
    EXPECT_EQ(nulls, 507);
    SourceDatabase::Rows r = src.select("Orders", {{"OrderID"}});
    ASSERT_TRUE(r.rows.findFirst("OrderID", db::Value(10250)));
    EXPECT_EQ(r.rows.value("ShipRegion"), db::Value("RJ"));
    ASSERT_TRUE(r.rows.findFirst("OrderID", db::Value(10248)));
    EXPECT_TRUE(r.rows.value("ShipRegion").isNull());
    // For Null text() gives no value at all, while an empty text gives a value that holds an empty
    // string.
    EXPECT_EQ(r.rows.value("ShipRegion").text(), std::nullopt);
}

// Compares whole ten-thousandths as integers, so a detour through floating point would show up in
// single rows and in the sum.
TEST(JetFixtures, CurrencyIsExact)
{
    RUMO_NEEDS_JET_FILES();
    SourceDatabase src = open(jetfixtures::nwind());
    const QList<db::Value> staged = columnValues(src, "Orders", "Freight");
    const QList<RawField> raw = rawColumn(jetfixtures::nwind(), "Orders", "Freight");
    ASSERT_EQ(staged.size(), 830);
    ASSERT_EQ(raw.size(), staged.size());
    base::Currency total;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // The next line reads eight bytes whatever the length, so a shorter field must stop the
        // test first.
        ASSERT_EQ(raw[i].bytes.size(), 8);
        const qint64 units = qFromLittleEndian<qint64>(raw[i].bytes.constData());
        EXPECT_EQ(staged[i].kind(), db::Value::Kind::Currency) << i;
        EXPECT_EQ(staged[i].toCurrency().units(), units) << i;
        total += staged[i].toCurrency();
    }
    EXPECT_EQ(total, base::Currency::fromUnits(649426900));  // 64,942.69 to the ten-thousandth
    SourceDatabase::Rows r = src.select("Orders");
    ASSERT_TRUE(r.rows.findFirst("OrderID", db::Value(10330)));
    EXPECT_EQ(r.rows.value("Freight"), db::Value(base::Currency::fromUnits(127500)));
}

TEST(JetFixtures, EveryDateTestRowIncludingTheOutOfRangeOnes)
{
    RUMO_NEEDS_JET_FILES();
    SourceDatabase src = open(jetfixtures::datetest());
    SourceDatabase::Rows r = src.select("DateTest", {{"IDCol"}});
    // Row 4 has years below 1000, which must keep their leading zero. Row 5 holds the characters
    // backslash, r, backslash, n, while row 6 holds a real line break; neither may be turned into
    // the other. The texts are expected as they stand in the file, even where they disagree with
    // the dates, as in row 2.
    const struct { int id; const char *dateTime, *date, *time, *longText, *shortText; } rows[] = {
        {1, "2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00", "Hello", "Hello"},
        {2, "9999-01-01 00:00:00", "9999-01-01 00:00:00", "9999-01-01 00:00:00", "Year 9999", "Year 1999"},
        {3, "1898-01-01 00:00:00", "1899-01-01 00:00:00", "1900-01-01 00:00:00", "Pre-1900 years",
         "Pre-1900 years"},
        {4, "0632-01-01 00:00:00", "0633-01-01 00:00:00", "0634-01-01 00:00:00", "Pre-1000 years",
         "Pre-1000 years"},
        {5, "2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00",
         "Escaped new line \\r\\n in field", "Escaped new line \\r\\n in field"},
        {6, "2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00", "New line\r\nin field",
         "No new line"},
    };
    // The loop steps through the cases and the rows side by side, so their counts have to agree.
    ASSERT_EQ(r.rows.recordCount(), int(std::size(rows)));
    r.rows.moveFirst();
    for (const auto &row : rows) {
        EXPECT_EQ(r.rows.value("IDCol"), db::Value(row.id));
        const std::pair<const char *, const char *> dates[] = {
            {"DateTimeCol", row.dateTime}, {"DateCol", row.date}, {"TimeCol", row.time}};
        for (const auto &[column, text] : dates) {
            const db::Value v = r.rows.value(column);
            EXPECT_EQ(v.kind(), db::Value::Kind::DateTime) << row.id << column;
            EXPECT_EQ(db::storageDateTime(v.toDateTime()), QString::fromLatin1(text)) << row.id << column;
        }
        EXPECT_EQ(r.rows.value("LongTextCol"), db::Value(row.longText)) << row.id;
        EXPECT_EQ(r.rows.value("ShortTextCol"), db::Value(row.shortText)) << row.id;
        r.rows.moveNext();
    }
    // Unusual years are still proper values, so none may have been counted as unreadable.
    EXPECT_TRUE(src.unreadableValues().isEmpty());
}

// The raw field of a memo is a header that need not be followed by the text, so the rows are
// checked for Null and length only. Employees.Notes is then checked at both ends.
TEST(JetFixtures, MemosAreReadWhole)
{
    RUMO_NEEDS_JET_FILES();
    SourceDatabase src = open(jetfixtures::nwind());
    const struct { const char *table, *column; } memos[] = {
        {"Employees", "Notes"}, {"Categories", "Description"}, {"Suppliers", "HomePage"}};
    for (const auto &m : memos) {
        const QList<db::Value> staged = columnValues(src, m.table, m.column);
        const QList<RawField> raw = rawColumn(jetfixtures::nwind(), m.table, m.column);
        ASSERT_EQ(staged.size(), raw.size()) << m.table;
        ASSERT_FALSE(raw.isEmpty()) << m.table;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            EXPECT_EQ(staged[i].isNull(), raw[i].isNull) << m.table << i;
            if (raw[i].isNull)
                continue;
            // The memo's header holds its length; one byte per character in CP1252.
            const qint64 length = qFromLittleEndian<quint32>(raw[i].bytes.constData()) & 0x3fffffff;
            // The mask above drops the two top bits, which tell how the memo is stored: a header
            // of 0x80000007 gives a length of 7.
            EXPECT_EQ(staged[i].toString().size(), length) << m.table << i;
        }
    }
    // value(0) gives a default value for an empty list, so a failed read fails the checks and does
    // not crash.
    const QList<db::Value> notes = columnValues(src, "Employees", "Notes");
    EXPECT_TRUE(notes.value(0).toString().startsWith("Education includes a BA in psychology"));
    EXPECT_TRUE(notes.value(0).toString().endsWith("International."));
}

TEST(JetFixtures, YesNoIsOneOrZero)
{
    RUMO_NEEDS_JET_FILES();
    SourceDatabase src = open(jetfixtures::nwind());
    int yes = 0, no = 0;
    for (const db::Value &v : columnValues(src, "Products", "Discontinued")) {
        EXPECT_EQ(v.kind(), db::Value::Kind::Bool);
        (v.toBool() ? yes : no)++;
    }
    // Both counts are needed: 8 and 69 make up all 77 products, so no value has slipped through as
    // neither.
    EXPECT_EQ(yes, 8);
    EXPECT_EQ(no, 69);
}

// A Jet 3 file of code page 932, made from the Western one: its header says
// 932 and a shipper's name holds CP932 bytes of the same length.
TEST(JetFixtures, AJapaneseCodePageDecidesTheText)
{
    RUMO_NEEDS_JET_FILES();
    QByteArray bytes = jetfixtures::readAll(jetfixtures::nwind());
    // The patch below is right only for a header that says 1252, since it takes that number out
    // again.
    ASSERT_EQ(jet::jetCodePage(bytes), 1252);
    // The header is masked by XOR, so the mask need not be known: XOR with 1252 (0x04e4) removes
    // the old number and XOR with 932 (0x03a4) puts in the new one. The stored low byte changes by
    // 0x40 and the next by 0x07.
    bytes[0x3c] = char(bytes[0x3c] ^ 0xe4 ^ (932 & 0xff));
    bytes[0x3d] = char(bytes[0x3d] ^ 0x04 ^ (932 >> 8));
    const QByteArray name = QByteArray::fromHex("8cda8b71837d8358835e8fa48e96");  // 顧客マスタ商事
    // Seven characters of two bytes make 14, as many as "Speedy Express" has. Another length would
    // shift the fields of the row and spoil its offsets.
    ASSERT_EQ(name.size(), qsizetype(qstrlen("Speedy Express")));
    ASSERT_GT(bytes.count("Speedy Express"), 0);
    bytes.replace("Speedy Express", name);
    QTemporaryDir dir;
    SourceDatabase src = open(jetfixtures::write(dir.filePath("japanese.mdb"), bytes));
    SourceDatabase::Rows r = src.select("Shippers", {{"ShipperID"}});
    ASSERT_EQ(r.rows.recordCount(), 3);
    r.rows.moveFirst();
    EXPECT_EQ(r.rows.value("CompanyName"), db::Value(QStringLiteral("顧客マスタ商事")));
}

TEST(JetFixtures, TheStagedCopyGoesWithTheSourceAndOnlyNamedTablesAreStaged)
{
    RUMO_NEEDS_JET_FILES();
    QTemporaryDir temp;
    qint64 lastDone = 0, lastTotal = 0;
    jet::OpenOptions options;
    options.tempFolder = temp.path();
    // Letter case does not matter here either, and the third name, which the file lacks, is passed
    // over without an error.
    options.tables = QStringList{"orders", QStringLiteral("UMSÄTZE"), QStringLiteral("顧客マスタ")};
    // Progress may stand still but never go back. At the end both numbers are 1660, the 830 rows
    // of each of the two tables staged.
    options.progress = [&](qint64 done, qint64 total) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        lastTotal = total;
    };
    {
        SourceDatabase src = open(jetfixtures::nwind(), options);
        EXPECT_EQ(src.tables(), (QStringList{"Orders", QStringLiteral("Umsätze")}));
        EXPECT_EQ(lastDone, 1660);
        EXPECT_EQ(lastTotal, 1660);
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
        // A copy shares the open source with the original, so closing one closes both.
        SourceDatabase copy = src;
        src.close();
        EXPECT_FALSE(copy.isOpen());
    }
    // With src and its copy gone, the one entry counted above must have been removed from the
    // folder.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// A Single of 0.05 widened to a double is about 0.0500000007, which is not the double 0.05. The
// set matches only if staging goes back to the short decimal.
TEST(JetFixtures, SinglesKeepTheDecimalsTyped)
{
    RUMO_NEEDS_JET_FILES();
    SourceDatabase src = open(jetfixtures::nwind());
    QSet<double> discounts;
    for (const db::Value &v : columnValues(src, "Order Details", "Discount"))
        discounts.insert(v.toDouble());
    EXPECT_EQ(discounts, (QSet<double>{0, 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.1, 0.15, 0.2, 0.25}));
}

// A memo longer than the library's default bind size (16,384 bytes): the
// first memo of DateTest made a chain of pages appended to the file, 20,000
// characters in two-byte form.
TEST(JetFixtures, AMemoPastTheDefaultBindSizeIsReadWhole)
{
    RUMO_NEEDS_JET_FILES();
    QByteArray bytes = jetfixtures::readAll(jetfixtures::datetest());
    // Twelve header bytes, beginning with a length of 7 and the flag for text kept in the row, and
    // then the seven bytes: the mark ff fe and "Hello" with one byte per character.
    const qsizetype header = bytes.indexOf(QByteArray::fromHex("07000080000000000000000" "0fffe48656c6c6f"));
    ASSERT_GT(header, 0);  // the inline memo "Hello"
    QString text;
    // A run of 26 letters does not divide the 2,000 characters of a page evenly, so pages lost or
    // swapped would change the text.
    for (int i = 0; i < 20000; ++i)
        text += QChar(u'a' + i % 26);
    const QByteArray data(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    // The number of the first page to be appended, which holds because the file is a whole number
    // of pages long.
    const quint32 first = quint32(bytes.size() / 4096);
    auto put32 = [](QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); };
    auto put16 = [](QByteArray &b, qsizetype at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); };
    // The header is overwritten in place, so the row keeps its size and its neighbours stay where
    // they are. The length is 40,000 bytes.
    put32(bytes, header, quint32(data.size()));  // no flags: a chain of pages
    // A pointer has the page number in its upper 24 bits and the row on that page in the lowest 8,
    // here row 0.
    put32(bytes, header + 4, first << 8);
    put32(bytes, header + 8, 0);
    // Even, so no two-byte character is split, and small enough for the row to fit on a page
    // beside the page header. 40,000 bytes make exactly ten pages.
    const int chunk = 4000;
    for (qsizetype at = 0, k = 0; at < data.size(); at += chunk, ++k) {
        QByteArray page(4096, '\0');
        page[0] = 1;
        page[1] = 1;
        page.replace(4, 4, "LVAL");
        const bool last = at + chunk >= data.size();
        QByteArray row(4, '\0');
        // Each row starts with a pointer to row 0 of the page after it; 0 ends the chain. k counts
        // the pages already appended.
        put32(row, 0, last ? 0 : (first + quint32(k) + 1) << 8);
        row += data.mid(at, chunk);
        // The row ends with the page: 4,096 less 4,004 bytes puts its start at 92.
        const qsizetype start = page.size() - row.size();
        // Free space on the page: 92 less the 16 bytes taken by the page header and the single
        // entry of the row table, so 76.
        put16(page, 2, quint16(start - 16));
        put16(page, 12, 1);
        put16(page, 14, quint16(start));
        page.replace(start, row.size(), row);
        bytes += page;
    }
    QTemporaryDir dir;
    SourceDatabase src = open(jetfixtures::write(dir.filePath("longmemo.mdb"), bytes));
    SourceDatabase::Rows r = src.select("DateTest", {{"IDCol"}});
    r.rows.moveFirst();
    EXPECT_EQ(r.rows.value("LongTextCol"), db::Value(text));
    // The next row must read as before, which shows that the patch stayed within the first memo.
    r.rows.moveNext();
    EXPECT_EQ(r.rows.value("LongTextCol"), db::Value("Year 9999"));
    EXPECT_TRUE(src.unreadableValues().isEmpty());
}
