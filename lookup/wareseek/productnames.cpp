#include "lookup/wareseek/productnames.h"

#include "lookup/wareseek/productsearch.h"
#include "platform/db/sqlfunctions.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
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
    quint32 offset = 0;   // of the name in the list's text
    quint32 length = 0;   // in bytes, without the NUL that ends it
    qint32 category = -1; // in the list's classes; -1 for none (Null, not text)
    bool null = false;
};

struct NameList
{
    QString path;
    db::FileMark mark;
    bool blobs = false;  // a name stored as a blob: LIKE and instr() treat it apart
    bool plain = true;   // every name valid UTF-8 without a NUL
    bool latinUpper = false;
    std::string text;    // the names in name order, each ended by a NUL
    std::string folded;  // text with Latin letters lowered, when it has capitals
    std::vector<Entry> entries;
    std::vector<QByteArray> categories;

    const std::string &lowered() const { return latinUpper ? folded : text; }
    qint64 bytes() const
    {
        qint64 n = qint64(text.capacity() + folded.capacity() + entries.capacity() * sizeof(Entry));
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

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return u - u'a' + 10;
}

// The bytes of hex(), as the file holds the value.
void appendHex(std::string &out, const QString &hex)
{
    const qsizetype n = hex.size() / 2;
    const size_t at = out.size();
    out.resize(at + size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        out[at + size_t(i)] = char(hexDigit(hex[2 * i]) << 4 | hexDigit(hex[2 * i + 1]));
}

QByteArray foldLatin(QByteArray s)
{
    for (char &c : s) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return s;
}

// The names in the order of the query, ORDER BY japanese_key("名称"), rowid,
// read as the file holds them, so the engine's comparisons can be run on them.
bool readList(db::Database &data, const db::FileMark &mark, NameList &list, db::Error *error)
{
    list.mark = mark;
    QHash<QByteArray, int> classes;
    std::string category;
    const db::Error e = data.forEach(
        QStringLiteral("SELECT rowid, typeof(\"名称\"), hex(\"名称\"), typeof(\"商品区分\"), hex(\"商品区分\") "
                       "FROM \"商品マスタ\" ORDER BY japanese_key(\"名称\"), rowid"),
        {}, [&](const QList<db::Value> &row) {
            Entry e;
            e.rowid = row[0].toLongLong();
            e.offset = quint32(list.text.size());
            const QString type = row[1].toString();
            e.null = type == QLatin1String("null");
            if (type == QLatin1String("blob"))
                list.blobs = true;
            appendHex(list.text, row[2].toString());
            e.length = quint32(list.text.size() - e.offset);
            const QByteArrayView name(list.text.data() + e.offset, qsizetype(e.length));
            if (list.plain && (name.contains('\0') || !name.isValidUtf8()))
                list.plain = false;
            list.text.push_back('\0');
            if (row[3].toString() == QLatin1String("text")) {
                category.clear();
                appendHex(category, row[4].toString());
                const QByteArray c = QByteArray::fromStdString(category);
                auto it = classes.constFind(c);
                if (it == classes.constEnd()) {
                    it = classes.insert(c, int(list.categories.size()));
                    list.categories.push_back(c);
                }
                e.category = *it;
            }
            list.entries.push_back(e);
            return true;
        });
    if (e) {
        if (error)
            *error = e;
        return false;
    }
    list.latinUpper = std::any_of(list.text.begin(), list.text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (list.latinUpper)
        list.folded = foldLatin(QByteArray::fromStdString(list.text)).toStdString();
    list.text.shrink_to_fit();
    list.entries.shrink_to_fit();
    ++reads;
    return true;
}

// The list of the file in its state mark, read again when it changed.
NameList *current(db::Database &data, const db::FileMark &mark, db::Error *error)
{
    const QString path = data.path();
    auto it = std::find_if(lists.begin(), lists.end(), [&](const NameList &l) { return l.path == path; });
    if (it != lists.end() && it->mark == mark) {
        lists.splice(lists.begin(), lists, it);
        return &lists.front();
    }
    if (it != lists.end())
        lists.erase(it);  // before the new one is read: one list of a file at a time
    while (int(lists.size()) >= kLists)
        lists.pop_back();
    lists.emplace_front();
    lists.front().path = path;
    if (!readList(data, mark, lists.front(), error)) {
        lists.pop_front();
        return nullptr;
    }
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
    QList<Row> rows = readRows(
        data,
        QStringLiteral("SELECT p.\"code\", p.\"名称\", p.\"商品区分\", p.\"単位\", p.\"単価\", p.\"非課税\", p.\"ふりがな\" "
                       "FROM json_each(?) AS j CROSS JOIN \"商品マスタ\" AS p ON p.rowid = j.value ORDER BY j.key"),
        {ids}, kMaxProducts, &e);
    if (e)
        return std::nullopt;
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
    for (const NameList &l : lists)
        f.bytes += l.bytes();
    return f;
}

} // namespace lookup::wareseek
