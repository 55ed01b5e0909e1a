#include "platform/db/sqlfunctions.h"

#include <QStringView>
#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <string>

namespace db {

char16_t foldLatin(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? char16_t(u + (u'a' - u'A')) : u;
}

bool likeMatches(const char *pattern, const char *text)
{
    return sqlite3_strlike(pattern, text, '\\') == 0;
}

bool nocaseEquals(QByteArrayView a, QByteArrayView b)
{
    // As the engine's NOCASE: Latin letters folded, the compare ends at a
    // NUL, then the lengths decide.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const auto x = uchar(a[i]), y = uchar(b[i]);
        if (x == 0 && y == 0)
            return true;
        const auto fold = [](uchar c) { return (c >= 'A' && c <= 'Z') ? uchar(c + 32) : c; };
        if (fold(x) != fold(y))
            return false;
    }
    return true;
}

namespace {

// Japanese order of readings and names through ICU.
int japaneseCompare(void *coll, int lenA, const void *a, int lenB, const void *b)
{
    const UCollationResult r = ucol_strcoll(static_cast<UCollator *>(coll),
                                            static_cast<const UChar *>(a), lenA / 2,
                                            static_cast<const UChar *>(b), lenB / 2);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

// Hands the sort key of a UTF-8 text to sink(bytes, size), from buffers on
// the stack for the usual short text. False when the text cannot be
// converted; throws std::bad_alloc when a long one finds no room.
template<class Sink>
bool withJapaneseKey(const UCollator *coll, const char *utf8, int bytes, Sink &&sink)
{
    UChar shortText[256];
    std::unique_ptr<UChar[]> longText;
    UChar *text = shortText;
    if (bytes > int(std::size(shortText))) {  // a UTF-8 byte never makes more than one UTF-16 unit
        longText.reset(new UChar[size_t(bytes)]);
        text = longText.get();
    }
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(text, std::max(bytes, 1), &length, utf8, bytes, 0xFFFD, nullptr, &status);
    if (U_FAILURE(status))
        return false;
    uint8_t stack[256];
    int size = ucol_getSortKey(coll, text, length, stack, int(sizeof stack));
    if (size <= int(sizeof stack)) {
        sink(stack, size);
        return true;
    }
    std::unique_ptr<uint8_t[]> heap(new uint8_t[size_t(size)]);
    size = ucol_getSortKey(coll, text, length, heap.get(), size);
    sink(heap.get(), size);
    return true;
}

// japanese_key(text): the collation's sort key of a text, a blob whose byte
// order is the collation's order, so an ORDER BY on it converts each row once
// instead of both texts at every comparison. Other values pass through.
void japaneseKeyFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        if (argc == 1)
            sqlite3_result_value(ctx, argv[0]);
        else
            sqlite3_result_null(ctx);
        return;
    }
    auto *coll = static_cast<const UCollator *>(sqlite3_user_data(ctx));
    // The files hold UTF-8: a name is converted on the stack, not by the
    // engine into a copy of its own for every row.
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    try {
        if (!withJapaneseKey(coll, utf8, bytes,
                             [ctx](const uint8_t *key, int size) { sqlite3_result_blob(ctx, key, size, SQLITE_TRANSIENT); }))
            sqlite3_result_error(ctx, "japanese_key: text cannot be read", -1);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    }
}

void destroyCollator(void *coll)
{
    ucol_close(static_cast<UCollator *>(coll));
}

// The Jet engine's LIKE: * any text, ? one character, Latin case ignored.
bool jetMatch(QStringView p, QStringView t)
{
    qsizetype pi = 0, ti = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && (p[pi] == u'?' || (p[pi] != u'*' && foldLatin(p[pi]) == foldLatin(t[ti])))) {
            ++pi; ++ti;
        } else if (pi < p.size() && p[pi] == u'*') {
            starP = pi++;
            starT = ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    return pi == p.size();
}

void jetLikeFunc(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *p = static_cast<const char16_t *>(sqlite3_value_text16(argv[0]));
    const int pl = sqlite3_value_bytes16(argv[0]) / 2;
    const auto *t = static_cast<const char16_t *>(sqlite3_value_text16(argv[1]));
    const int tl = sqlite3_value_bytes16(argv[1]) / 2;
    sqlite3_result_int(ctx, jetMatch(QStringView(p, pl), QStringView(t, tl)) ? 1 : 0);
}

} // namespace

struct JapaneseKeys::Collator
{
    UCollator *coll = nullptr;
    ~Collator() { if (coll) ucol_close(coll); }
};

JapaneseKeys::JapaneseKeys() : m_coll(std::make_unique<Collator>())
{
    UErrorCode status = U_ZERO_ERROR;
    m_coll->coll = ucol_open("ja", &status);
    if (U_FAILURE(status) && m_coll->coll) {
        ucol_close(m_coll->coll);
        m_coll->coll = nullptr;
    }
}

JapaneseKeys::~JapaneseKeys() = default;

bool JapaneseKeys::append(QByteArrayView utf8, std::string &out) const
{
    return m_coll->coll && withJapaneseKey(m_coll->coll, utf8.data(), int(utf8.size()), [&out](const uint8_t *key, int size) {
               out.append(reinterpret_cast<const char *>(key), size_t(size));
           });
}

void addSqlFunctions(sqlite3 *h)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *coll = ucol_open("ja", &status);
    if (U_SUCCESS(status) && coll) {
        const int rc = sqlite3_create_collation_v2(h, "JAPANESE", SQLITE_UTF16, coll, japaneseCompare, destroyCollator);
        if (rc != SQLITE_OK)
            ucol_close(coll);
        else  // the collation owns the collator and outlives the function
            sqlite3_create_function_v2(h, "japanese_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, coll,
                                       japaneseKeyFunc, nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(h, "jet_like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, jetLikeFunc,
                               nullptr, nullptr, nullptr);
}

} // namespace db
