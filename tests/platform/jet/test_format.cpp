/*
 * Tells files apart by their first bytes, whatever they are called. detectFormat is run over
 * headers made up in memory, each wrong in one respect or right, and detectFileFormat over paths.
 * A header that is too short, a missing file and a folder all come out as Other, so callers have
 * no separate error to handle.
 */
#include "jetfixtures.h"

#include "platform/jet/format.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using jet::SourceFormat;

namespace {

// The magic has to be 15 characters long, or replace would change the header's size. It fills
// bytes 4 to 18, and the version goes to byte 20, which is why a header cut to 0x14 bytes lacks
// it.
QByteArray jetHeader(char version, const char *magic = "Standard Jet DB")
{
    QByteArray h(64, '\0');
    h[1] = 1;
    h.replace(4, 15, magic);
    h[0x14] = version;
    return h;
}

} // namespace

TEST(SourceFormat, ToldByTheHeader)
{
    QByteArray sqlite("SQLite format 3", 16);
    sqlite.append(48, 'x');
    const struct { QByteArray header; SourceFormat format; const char *what; } cases[] = {
        {jetHeader(0), SourceFormat::Jet3, "Jet 3"},
        {jetHeader(1), SourceFormat::Jet4, "Jet 4"},
        {jetHeader(2), SourceFormat::Other, "a later engine"},
        {jetHeader(0, "Standard ACE DB"), SourceFormat::Other, "ACE"},
        {jetHeader(0, "standard jet db"), SourceFormat::Other, "letter case counts"},
        {jetHeader(0).left(0x14), SourceFormat::Other, "cut before the version"},
        {sqlite, SourceFormat::SQLite, "SQLite"},
        {QByteArray("SQLite format 3"), SourceFormat::Other, "SQLite without its NUL"},
        {QByteArray("SQLite format 2", 16), SourceFormat::Other, "old SQLite"},
        {QByteArray(), SourceFormat::Other, "empty"},
        {QByteArray("PK\x03\x04 a zip file, nothing more"), SourceFormat::Other, "zip"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jet::detectFormat(c.header), c.format) << c.what;
}

TEST(SourceFormat, TheRealFiles)
{
    RUMO_NEEDS_JET_FILES();
    EXPECT_EQ(jet::detectFileFormat(jetfixtures::nwind()), SourceFormat::Jet3);
    EXPECT_EQ(jet::detectFileFormat(jetfixtures::datetest()), SourceFormat::Jet4);
    QTemporaryDir dir;
    EXPECT_EQ(jet::detectFileFormat(dir.filePath(QStringLiteral("missing.mdb"))), SourceFormat::Other);
    EXPECT_EQ(jet::detectFileFormat(dir.path()), SourceFormat::Other);  // a folder
}
