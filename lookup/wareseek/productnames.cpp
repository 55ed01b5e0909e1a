#include "lookup/wareseek/productnames.h"

#include "lookup/wareseek/productsearch.h"
#include "platform/db/sqlfunctions.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lookup::wareseek {

namespace {

// A pattern longer than this goes to the engine, which has a limit of its
// own for LIKE patterns; no name is nearly as long.
constexpr qsizetype kLongestPattern = 4000;
constexpr int kLists = 2;

struct Entry
{
    qint64 rowid = 0;
    quint32 offset = 0;    // of the name in the list's text
    quint32 length = 0;    // in bytes, without the NUL that ends it
    quint32 keyOffset = 0; // of its japanese_key() in the list's keys
    quint32 keyLength = 0;
    qint32 category = -1;  // in the list's classes; -1 for none (Null, not text)
    bool null = false;
};

struct NameList
{
    QString path;
    db::FileMark mark;
    bool blobs = false;  // a name stored other than as text: the engine treats it apart
    bool plain = true;   // every name valid UTF-8 without a NUL
    bool latinUpper = false;
    std::string text;    // the names in name order, each ended by a NUL
    std::string folded;  // text with Latin letters lowered, when it has capitals
    std::string keys;    // the names' sort keys, kept for the next read
    std::vector<quint32> byRowid;  // the entries in rowid order, for the next read
    std::vector<Entry> entries;
    std::vector<QByteArray> categories;
    // The file's record of product changes as the list last saw it: whether
    // the file keeps it, the schema it was read under (a schema change, a
    // VACUUM among them, may renumber or drop what it names), the last
    // change and the row that change named.
    bool recorded = false;
    qint64 schema = -1;
    qint64 lastChange = 0;
    qint64 lastChangeRow = 0;
    qint64 freedKeys = 0;  // bytes of keys no entry uses

    const std::string &lowered() const { return latinUpper ? folded : text; }
    qint64 bytes() const
    {
        qint64 n = qint64(text.capacity() + folded.capacity() + keys.capacity() + entries.capacity() * sizeof(Entry)
                          + byRowid.capacity() * sizeof(quint32));
        for (const QByteArray &c : categories)
            n += c.capacity() + qint64(sizeof c);
        return n;
    }
    std::vector<qint64> find(const std::optional<ContainsMatch> &match, const QByteArray &param,
                             const std::optional<QByteArray> &category) const;
};

std::mutex guard;
std::list<NameList> lists;  // the one searched last first
int reads = 0;
int patches = 0;

using Raw = db::Database::RawValue;

const QString kChanges = QStringLiteral("商品マスタ変更");

QByteArray foldLatin(QByteArray s)
{
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return s;
}

const db::JapaneseKeys &sortKeys()
{
    static const db::JapaneseKeys keys;
    return keys;
}

// The query's order: the keys (blobs; Null for a Null name) as the engine
// orders them, then rowid.
bool precedes(const Entry &a, const Entry &b, const char *keys)
{
    const auto key = [keys](const Entry &e) {
        Raw k;
        if (!e.null) {
            k.type = Raw::Type::Blob;
            k.bytes = QByteArrayView(keys + e.keyOffset, qsizetype(e.keyLength));
        }
        return k;
    };
    const int c = db::compareValues(key(a), key(b));
    return c != 0 ? c < 0 : a.rowid < b.rowid;
}

// The names in the order of the query, ORDER BY japanese_key("名称"), rowid,
// read as the file holds them, so the engine's comparisons can be run on
// them. A name that the list read before keeps its key: only new and changed
// names are converted.
bool readList(db::Database &data, const db::FileMark &mark, NameList &list, const NameList *before,
              db::Error *error)
{
    const db::JapaneseKeys &japanese = sortKeys();
    list.mark = mark;
    const std::vector<quint32> none;
    const std::vector<quint32> &known = before && !before->blobs ? before->byRowid : none;
    auto next = known.cbegin();
    // The entries that keep their name keep their order too: only the others
    // are sorted, then merged in.
    std::vector<qint32> keptAs(before ? before->entries.size() : 0, -1);
    std::vector<quint32> others;
    // A class's text viewed where the list keeps it (a QByteArray keeps its
    // bytes where they are when the vector moves it).
    std::unordered_map<std::string_view, int> classes;
    const auto classOf = [&](QByteArrayView c) {
        const auto it = classes.find(std::string_view(c.data(), size_t(c.size())));
        if (it != classes.end())
            return it->second;
        const int at = int(list.categories.size());
        list.categories.push_back(c.toByteArray());
        const QByteArray &kept = list.categories.back();
        classes.emplace(std::string_view(kept.constData(), size_t(kept.size())), at);
        return at;
    };
    std::string names;
    bool unreadable = false;
    const db::Error e = data.forEachRaw(
        QStringLiteral("SELECT rowid, \"名称\", \"商品区分\" FROM \"商品マスタ\" ORDER BY rowid"), {},
        [&](const QList<Raw> &row) {
            Entry e;
            e.rowid = row[0].integer;
            e.null = row[1].type == Raw::Type::Null;
            if (!e.null && row[1].type != Raw::Type::Text) {
                list.blobs = true;
                return false;
            }
            const QByteArrayView name = row[1].bytes;
            e.offset = quint32(names.size());
            e.length = quint32(name.size());
            names.append(name.data(), size_t(name.size()));
            names.push_back('\0');
            while (next != known.cend() && before->entries[*next].rowid < e.rowid)
                ++next;
            const Entry *was = next != known.cend() && before->entries[*next].rowid == e.rowid ? &before->entries[*next] : nullptr;
            // The list before is in name order, the walk in rowid order: what
            // the rows ahead will compare is fetched while this one is.
            if (known.cend() - next > 16)
                __builtin_prefetch(&before->entries[*(next + 16)]);
            if (known.cend() - next > 8) {
                const Entry &ahead = before->entries[*(next + 8)];
                __builtin_prefetch(before->text.data() + ahead.offset);
                __builtin_prefetch(before->keys.data() + ahead.keyOffset);
            }
            const bool kept = was && was->null == e.null
                && QByteArrayView(before->text.data() + was->offset, qsizetype(was->length)) == name;
            if (kept)
                keptAs[*next] = qint32(list.entries.size());
            else
                others.push_back(quint32(list.entries.size()));
            if (!e.null) {
                e.keyOffset = quint32(list.keys.size());
                if (kept)
                    list.keys.append(before->keys, was->keyOffset, was->keyLength);
                else if (!japanese.append(name, list.keys))
                    unreadable = true;
                e.keyLength = quint32(list.keys.size() - e.keyOffset);
                if (list.plain && (name.contains('\0') || !name.isValidUtf8()))
                    list.plain = false;
            }
            if (row[2].type == Raw::Type::Text)
                e.category = classOf(row[2].bytes);
            list.entries.push_back(e);
            return !unreadable;
        });
    if (e || unreadable) {
        if (error)
            *error = e;
        return false;
    }
    if (list.blobs) {  // the query answers; the list keeps only its mark
        list.entries = {};
        list.keys = {};
        return true;
    }
    const std::vector<Entry> &read = list.entries;
    const auto inOrder = [&, keys = list.keys.data()](quint32 i, quint32 j) { return precedes(read[i], read[j], keys); };
    std::sort(others.begin(), others.end(), inOrder);
    std::vector<quint32> kept;
    kept.reserve(read.size() - others.size());
    for (const qint32 k : keptAs) {
        if (k >= 0)
            kept.push_back(quint32(k));
    }
    std::vector<quint32> order(read.size());
    std::merge(kept.begin(), kept.end(), others.begin(), others.end(), order.begin(), inOrder);
    std::vector<Entry> sorted;
    sorted.reserve(read.size());
    list.byRowid.resize(read.size());
    for (const quint32 i : order) {
        list.byRowid[i] = quint32(sorted.size());
        sorted.push_back(read[i]);
    }
    list.entries = std::move(sorted);
    list.text.reserve(names.size());
    for (Entry &e : list.entries) {
        const quint32 at = quint32(list.text.size());
        list.text.append(names, e.offset, size_t(e.length) + 1);
        e.offset = at;
    }
    list.latinUpper = std::any_of(list.text.begin(), list.text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (list.latinUpper) {
        list.folded = list.text;
        for (char &c : list.folded) {
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
        }
    }
    list.entries.shrink_to_fit();
    list.keys.shrink_to_fit();
    return true;
}

// Where the file's record of product changes stands, read beside the list.
void readRecord(db::Database &data, NameList &list)
{
    list.schema = data.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    list.recorded = data.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name = ?) "
                                               "OR (type = 'trigger' AND tbl_name = '商品マスタ' AND name IN (?, ?, ?))"),
                                {kChanges, kChanges + QStringLiteral("_追加"), kChanges + QStringLiteral("_更新"),
                                 kChanges + QStringLiteral("_削除")})
                        .toInt()
        == 4;
    list.lastChange = 0;
    list.lastChangeRow = 0;
    if (!list.recorded)
        return;
    const db::Error e = data.forEachRaw(QStringLiteral("SELECT \"連番\", \"行\" FROM \"商品マスタ変更\" ORDER BY \"連番\" DESC LIMIT 1"), {},
                                        [&](const QList<Raw> &row) {
                                            list.lastChange = row[0].integer;
                                            list.lastChangeRow = row[1].integer;
                                            return false;
                                        });
    if (e)
        list.recorded = false;
}

// A product row as the record's reader found it, its texts copied.
struct Changed
{
    qint64 rowid = 0;
    bool present = false;
    Raw name, category;
    QByteArray nameBytes, categoryBytes;
};

// The rows changed since before was read, in rowid order, and where the
// record stands now.
struct Changes
{
    std::vector<Changed> rows;
    qint64 last = 0, lastRow = 0;
};

// Unset when the record cannot tell every change since before was read (it
// is missing, the schema changed, a change since has been dropped from it,
// the file is another one).
std::optional<Changes> changesSince(db::Database &data, const db::FileMark &mark, const NameList &before)
{
    if (!before.recorded || before.blobs || before.mark.device != mark.device || before.mark.inode != mark.inode)
        return std::nullopt;
    db::Error e;
    if (data.scalar(QStringLiteral("PRAGMA schema_version"), {}, &e).toLongLong() != before.schema || e)
        return std::nullopt;
    // Changes are numbered without a gap and dropped from the oldest on: all
    // of them since are there when the one the list saw last still is.
    bool complete = false;
    Changes out;
    e = data.forEachRaw(QStringLiteral("SELECT count(*), max(\"連番\"), (SELECT \"行\" FROM \"商品マスタ変更\" WHERE \"連番\" = ?1), "
                                       "(SELECT \"行\" FROM \"商品マスタ変更\" ORDER BY \"連番\" DESC LIMIT 1) "
                                       "FROM \"商品マスタ変更\" WHERE \"連番\" >= ?1"),
                        {before.lastChange}, [&](const QList<Raw> &row) {
                            const qint64 count = row[0].integer;
                            out.last = row[1].integer;
                            out.lastRow = row[3].integer;
                            complete = before.lastChange == 0
                                ? count == out.last
                                : row[2].type == Raw::Type::Integer && row[2].integer == before.lastChangeRow
                                    && count == out.last - before.lastChange + 1;
                            return false;
                        });
    if (e || !complete)
        return std::nullopt;
    e = data.forEachRaw(
        QStringLiteral("SELECT c.r, p.rowid, p.\"名称\", p.\"商品区分\" FROM "
                       "(SELECT DISTINCT \"行\" AS r FROM \"商品マスタ変更\" WHERE \"連番\" > ?) AS c "
                       "LEFT JOIN \"商品マスタ\" AS p ON p.rowid = c.r ORDER BY c.r"),
        {before.lastChange}, [&](const QList<Raw> &row) {
            Changed c;
            c.rowid = row[0].integer;
            c.present = row[1].type != Raw::Type::Null;
            c.name = row[2];
            c.nameBytes = row[2].bytes.toByteArray();
            c.category = row[3];
            c.categoryBytes = row[3].bytes.toByteArray();
            out.rows.push_back(std::move(c));
            return true;
        });
    if (e)
        return std::nullopt;
    for (Changed &c : out.rows) {  // the views to the copies, which no longer move
        c.name.bytes = c.nameBytes;
        c.category.bytes = c.categoryBytes;
    }
    return out;
}

// The list brought to the state of the changed rows in place: the changed
// rows leave their places, those still there come in at theirs; the rest is
// copied as it is. False where a row needs the whole read (a name that is not
// text, one without a key); the list is then as good as before.
bool applyChanges(NameList &list, const std::vector<Changed> &changed)
{
    if (changed.empty())
        return true;
    const size_t n = list.entries.size();
    std::vector<char> removed(n, 0);
    qint64 freedKeys = 0;
    std::vector<Entry> added;  // in rowid order, their names in addedText
    std::string addedText;
    bool plain = list.plain;
    const size_t keysBefore = list.keys.size();
    for (const Changed &c : changed) {
        const auto at = std::lower_bound(list.byRowid.cbegin(), list.byRowid.cend(), c.rowid,
                                         [&](quint32 i, qint64 r) { return list.entries[i].rowid < r; });
        if (at != list.byRowid.cend() && list.entries[*at].rowid == c.rowid) {
            removed[*at] = 1;
            freedKeys += list.entries[*at].keyLength;
        }
        if (!c.present)
            continue;
        Entry e;
        e.rowid = c.rowid;
        e.null = c.name.type == Raw::Type::Null;
        if (!e.null && c.name.type != Raw::Type::Text) {
            list.keys.resize(keysBefore);
            return false;
        }
        e.offset = quint32(addedText.size());
        e.length = quint32(c.name.bytes.size());
        addedText.append(c.name.bytes.data(), size_t(c.name.bytes.size()));
        addedText.push_back('\0');
        if (!e.null) {
            e.keyOffset = quint32(list.keys.size());
            if (!sortKeys().append(c.name.bytes, list.keys)) {
                list.keys.resize(keysBefore);
                return false;
            }
            e.keyLength = quint32(list.keys.size() - e.keyOffset);
            plain = plain && !c.name.bytes.contains('\0') && c.name.bytes.isValidUtf8();
        }
        if (c.category.type == Raw::Type::Text) {
            const auto known = std::find_if(list.categories.cbegin(), list.categories.cend(),
                                            [&](const QByteArray &k) { return QByteArrayView(k) == c.category.bytes; });
            e.category = int(known - list.categories.cbegin());
            if (known == list.categories.cend())
                list.categories.push_back(c.category.bytes.toByteArray());
        }
        added.push_back(e);
    }
    const char *keys = list.keys.data();
    std::vector<quint32> byName(added.size());
    for (quint32 i = 0; i < byName.size(); ++i)
        byName[i] = i;
    std::sort(byName.begin(), byName.end(), [&](quint32 a, quint32 b) { return precedes(added[a], added[b], keys); });

    std::vector<Entry> entries;
    entries.reserve(n + added.size());
    std::string text;
    text.reserve(list.text.size() + addedText.size());
    std::vector<quint32> movedTo(n, 0), addedAt(added.size(), 0);
    const auto put = [&](Entry e, const std::string &from) {
        const auto at = quint32(text.size());
        text.append(from, e.offset, size_t(e.length) + 1);
        e.offset = at;
        entries.push_back(e);
        return quint32(entries.size() - 1);
    };
    size_t a = 0;
    for (size_t j = 0; j < n; ++j) {
        if (removed[j])
            continue;
        while (a < byName.size() && precedes(added[byName[a]], list.entries[j], keys)) {
            addedAt[byName[a]] = put(added[byName[a]], addedText);
            ++a;
        }
        movedTo[j] = put(list.entries[j], list.text);
    }
    for (; a < byName.size(); ++a)
        addedAt[byName[a]] = put(added[byName[a]], addedText);

    std::vector<quint32> byRowid;
    byRowid.reserve(entries.size());
    size_t k = 0;
    for (const quint32 j : list.byRowid) {
        if (removed[j])
            continue;
        for (; k < added.size() && added[k].rowid < list.entries[j].rowid; ++k)
            byRowid.push_back(addedAt[k]);
        byRowid.push_back(movedTo[j]);
    }
    for (; k < added.size(); ++k)
        byRowid.push_back(addedAt[k]);

    list.entries = std::move(entries);
    list.text = std::move(text);
    list.byRowid = std::move(byRowid);
    list.plain = plain;
    list.latinUpper = list.latinUpper || std::any_of(addedText.begin(), addedText.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (list.latinUpper) {
        list.folded = list.text;
        for (char &c : list.folded) {
            if (c >= 'A' && c <= 'Z')
                c = char(c + ('a' - 'A'));
        }
    }
    // The keys of rows gone stay until they are half of all.
    list.freedKeys += freedKeys;
    if (list.freedKeys > qint64(list.keys.size() / 2)) {
        std::string compact;
        compact.reserve(list.keys.size() - size_t(list.freedKeys));
        for (Entry &e : list.entries) {
            const auto at = quint32(compact.size());
            compact.append(list.keys, e.keyOffset, e.keyLength);
            e.keyOffset = at;
        }
        list.keys = std::move(compact);
        list.freedKeys = 0;
    }
    return true;
}

// The list of the file in its state mark: when the file changed since, the
// rows its record names as changed are read, or every row when it cannot
// name them.
NameList *current(db::Database &data, const db::FileMark &mark, db::Error *error)
{
    const QString path = data.path();
    auto it = std::find_if(lists.begin(), lists.end(), [&](const NameList &l) { return l.path == path; });
    if (it != lists.end() && it->mark == mark) {
        lists.splice(lists.begin(), lists, it);
        return &lists.front();
    }
    if (it != lists.end()) {
        if (const std::optional<Changes> changed = changesSince(data, mark, *it);
            changed && applyChanges(*it, changed->rows)) {
            it->mark = mark;
            it->lastChange = changed->last;
            it->lastChangeRow = changed->lastRow;
            ++patches;
            lists.splice(lists.begin(), lists, it);
            return &lists.front();
        }
    }
    NameList fresh;
    fresh.path = path;
    readRecord(data, fresh);
    const bool read = readList(data, mark, fresh, it != lists.end() ? &*it : nullptr, error);
    if (read)
        ++reads;
    if (it != lists.end())
        lists.erase(it);
    if (!read)
        return nullptr;
    while (int(lists.size()) >= kLists)
        lists.pop_back();
    lists.push_front(std::move(fresh));
    return &lists.front();
}

std::vector<qint64> NameList::find(const std::optional<ContainsMatch> &match, const QByteArray &param,
                                   const std::optional<QByteArray> &category) const
{
    std::vector<char> inClass;
    if (category) {
        inClass.reserve(categories.size());
        for (const QByteArray &c : categories)
            inClass.push_back(db::nocaseEquals(c, *category) ? 1 : 0);
    }
    std::vector<qint64> out;
    out.reserve(size_t(kMaxProducts));
    // False once the list is full.
    const auto take = [&](const Entry &e) {
        if (!category || (e.category >= 0 && inClass[size_t(e.category)]))
            out.push_back(e.rowid);
        return out.size() < size_t(kMaxProducts);
    };
    if (!match) {
        for (const Entry &e : entries) {
            if (!take(e))
                break;
        }
        return out;
    }
    if (match->kind == ContainsMatch::Kind::Pattern || (match->kind == ContainsMatch::Kind::Latin && !plain)) {
        for (const Entry &e : entries) {
            if (!e.null && db::likeMatches(param.constData(), text.data() + e.offset) && !take(e))
                break;
        }
        return out;
    }
    // Instr, or Latin over valid UTF-8: LIKE '%text%' is then a search of
    // the text's bytes with Latin letters folded on both sides.
    const bool latin = match->kind == ContainsMatch::Kind::Latin;
    const QByteArray needle = latin ? foldLatin(match->literal.toUtf8()) : param;
    if (needle.isEmpty()) {  // instr(x, '') finds every text
        for (const Entry &e : entries) {
            if (!e.null && !take(e))
                break;
        }
        return out;
    }
    // One search through all names: the text searched for holds no NUL, so
    // a hit lies inside the name whose bytes it falls on.
    const std::string &hay = latin ? lowered() : text;
    size_t pos = 0;
    while (pos < hay.size()) {
        const void *hit = memmem(hay.data() + pos, hay.size() - pos, needle.constData(), size_t(needle.size()));
        if (!hit)
            break;
        const auto at = quint32(static_cast<const char *>(hit) - hay.data());
        const auto e = std::upper_bound(entries.begin(), entries.end(), at,
                                        [](quint32 a, const Entry &x) { return a < x.offset; }) - 1;
        if (!take(*e))
            break;
        pos = size_t(e->offset) + e->length + 1;
    }
    return out;
}

} // namespace

std::optional<QList<Row>> searchProductNames(db::Database &data, const QString &name, const QString &category,
                                             db::Error *error)
{
    // Text the engine would be handed as it is: UTF-16 it converts as Qt does.
    if (!name.isValidUtf16() || !category.isValidUtf16())
        return std::nullopt;
    std::optional<ContainsMatch> match;
    QByteArray param;
    if (!name.isEmpty()) {
        match = containsMatch(name);
        param = match->param.toUtf8();
        if (param.size() > kLongestPattern)
            return std::nullopt;
    }
    const std::optional<QByteArray> inClass = category.isEmpty() ? std::nullopt
                                                                 : std::optional<QByteArray>(category.toUtf8());

    db::ReadSnapshot snapshot(data);
    if (!snapshot.mark())
        return std::nullopt;
    std::vector<qint64> found;
    {
        std::lock_guard lock(guard);
        const NameList *list = current(data, *snapshot.mark(), nullptr);
        if (!list || list->blobs)
            return std::nullopt;
        found = list->find(match, param, inClass);
    }
    if (error)
        *error = db::Error();
    if (found.empty())
        return QList<Row>();
    QString ids;
    ids.reserve(qsizetype(found.size()) * 8);
    ids += QLatin1Char('[');
    for (const qint64 r : found)
        ids += QString::number(r) + QLatin1Char(',');
    ids.back() = QLatin1Char(']');
    db::Error e;
    // The rows in the list's order: the engine would sort them once more for
    // an ORDER BY, so each row brings its place and the order is only checked.
    QList<Row> rows = readRows(
        data,
        QStringLiteral("SELECT p.\"code\", p.\"名称\", p.\"商品区分\", p.\"単位\", p.\"単価\", p.\"非課税\", p.\"ふりがな\", j.key "
                       "FROM json_each(?) AS j CROSS JOIN \"商品マスタ\" AS p ON p.rowid = j.value"),
        {ids}, kMaxProducts, &e);
    if (e || rows.size() != qsizetype(found.size()))
        return std::nullopt;
    const auto place = [](const Row &r) { return r.constLast().toLongLong(); };
    if (!std::is_sorted(rows.cbegin(), rows.cend(), [&](const Row &a, const Row &b) { return place(a) < place(b); }))
        std::sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) { return place(a) < place(b); });
    for (Row &r : rows)
        r.removeLast();
    return rows;
}

void prepareProductNames(db::Database &data)
{
    db::ReadSnapshot snapshot(data);
    if (!snapshot.mark())
        return;
    std::lock_guard lock(guard);
    current(data, *snapshot.mark(), nullptr);
}

ProductNamesFigures productNamesFigures()
{
    std::lock_guard lock(guard);
    ProductNamesFigures f;
    f.lists = int(lists.size());
    f.reads = reads;
    f.patches = patches;
    for (const NameList &l : lists)
        f.bytes += l.bytes();
    return f;
}

} // namespace lookup::wareseek
