#pragma once

#include <QByteArrayView>
#include <QChar>
#include <memory>
#include <string>

struct sqlite3;

namespace db {

// Gives a connection what the program's SQL relies on: the collation
// "JAPANESE" (the Japanese order of readings and names), its sort key
// japanese_key(text) (a blob in the collation's order: ORDER BY
// japanese_key(x) sorts as ORDER BY x COLLATE JAPANESE, converting each row
// once), and the wildcard function jet_like(pattern, text).
void addSqlFunctions(sqlite3 *h);

// Latin letters A-Z lowered, everything else as it is: how COLLATE NOCASE
// and LIKE fold letter case.
char16_t foldLatin(QChar c);

// The engine's own comparisons for lists kept in memory, on UTF-8 as the
// file holds it: `text LIKE pattern ESCAPE '\'` (both end at their first
// NUL, as the engine reads them), and `a = b` under COLLATE NOCASE.
bool likeMatches(const char *pattern, const char *text);

// The bytes japanese_key(text) gives a text, from its UTF-8 as the file
// holds it. One collator for many texts, on one thread.
class JapaneseKeys
{
public:
    JapaneseKeys();
    ~JapaneseKeys();
    JapaneseKeys(const JapaneseKeys &) = delete;
    JapaneseKeys &operator=(const JapaneseKeys &) = delete;
    // Appends the key to out; false when the text cannot be converted.
    bool append(QByteArrayView utf8, std::string &out) const;

private:
    struct Collator;
    std::unique_ptr<Collator> m_coll;
};
bool nocaseEquals(QByteArrayView a, QByteArrayView b);

} // namespace db
