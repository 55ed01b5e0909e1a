/*
 * Checks the conversions from raw Jet values to the program's own: dates, amounts, yes/no values
 * and the code page that decides how text is decoded. Most tests run a table of cases through one
 * function and need no file; only the last reads the real ones. What cannot be converted is
 * expected as an empty optional and not as a default, except that an unsupported code page falls
 * back to CP1252.
 */
#include "jetfixtures.h"

#include "platform/base/cp932.h"
#include "platform/db/value.h"
#include "platform/jet/values.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <cmath>
#include <limits>

using base::Currency;

namespace {

// Gives the date as stored text, or "none" if there is no date, so that a single table can hold
// both outcomes.
QString dateText(double days)
{
    const auto dt = jet::jetDateTime(days);
    return dt ? db::storageDateTime(*dt) : QStringLiteral("none");
}

} // namespace

// The whole part counts days from 1899-12-30 and the fraction is the time of day, rounded to the
// second. Below zero the fraction still counts forward: -1.25 is 1899-12-29 plus a quarter of a
// day, 06:00. Rounding may carry into the next day, except on the last day of 9999, where it stops
// at 23:59:59.
TEST(JetValues, DateDoubles)
{
    const double second = 1.0 / 86400;
    const struct { double days; const char *text; } cases[] = {
        {0, "1899-12-30 00:00:00"},
        {2, "1900-01-01 00:00:00"},
        {36526.5, "2000-01-01 12:00:00"},
        {36526 + 0.49 * second, "2000-01-01 00:00:00"},       // rounds down
        {36526 + 0.51 * second, "2000-01-01 00:00:01"},       // rounds up
        {36526 + 86399.4 * second, "2000-01-01 23:59:59"},
        {36526 + 86399.6 * second, "2000-01-02 00:00:00"},    // 24:00:00 is the next day
        {36585 + 86399.7 * second, "2000-03-01 00:00:00"},    // ... across 29 February
        {-1, "1899-12-29 00:00:00"},
        {-1.25, "1899-12-29 06:00:00"},                        // the time counts forward
        {-0.5, "1899-12-30 12:00:00"},
        {-1 - 86399.7 * second, "1899-12-30 00:00:00"},        // roll-over before 1899-12-30
        {-728, "1898-01-01 00:00:00"},
        {-463126, "0632-01-01 00:00:00"},
        {-657434, "0100-01-01 00:00:00"},
        {-693593, "0001-01-01 00:00:00"},
        {2958465, "9999-12-31 00:00:00"},
        {2958465 + 86399.2 * second, "9999-12-31 23:59:59"},
        {2958465 + 86399.9 * second, "9999-12-31 23:59:59"},  // no year 10000
        {2958466, "none"},
        {-693594, "none"},                                     // year 0
        {1e300, "none"},
        {-1e300, "none"},
        {std::numeric_limits<double>::quiet_NaN(), "none"},
        {std::numeric_limits<double>::infinity(), "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateText(c.days), QString::fromLatin1(c.text)) << c.days;
}

// Amounts are counted in ten-thousandths, and a short fraction is filled up to four places: "7.5"
// gives 75000. The negative end reaches one unit further than the positive, as 64-bit integers do.
// A text in any other shape is refused whole, with nothing rounded or skipped.
TEST(JetValues, CurrencyTexts)
{
    const struct { const char *text; std::optional<qint64> units; } cases[] = {
        {"12.7500", 127500},
        {"0.0000", 0},
        {"-0.5000", -5000},
        {"1234567.8901", 12345678901},
        {"7", 70000},
        {"7.5", 75000},
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"-922337203685477.5808", std::numeric_limits<qint64>::min()},
        {"922337203685477.5808", std::nullopt},   // one past the top
        {"-922337203685477.5809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0.12345", std::nullopt},                // the engine writes four decimals
        {"", std::nullopt},
        {"-", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"1,000.0000", std::nullopt},
        {" 1.0000", std::nullopt},
        {"1e3", std::nullopt},
        {"+1.0000", std::nullopt},
        {"１.0000", std::nullopt},               // full-width digit
    };
    for (const auto &c : cases) {
        // Read as UTF-8 so that the full-width digit arrives as one character and tests that only
        // ASCII digits count.
        const auto v = jet::parseJetCurrency(QString::fromUtf8(c.text));
        if (c.units)
            EXPECT_EQ(v, Currency::fromUnits(*c.units)) << c.text;
        else
            EXPECT_FALSE(v.has_value()) << c.text;
    }
}

// A number is yes unless it is zero, and so is a number written as text, with blanks around it
// ignored. Words count in any letter case. Null, empty text, dates and other words give no answer,
// which is not the same as no.
TEST(JetValues, YesNoForms)
{
    const struct { db::Value value; std::optional<bool> yes; } cases[] = {
        {db::Value(-1), true}, {db::Value(1), true}, {db::Value(0), false},
        {db::Value::int16(-1), true}, {db::Value(qint64(2)), true},
        {db::Value(true), true}, {db::Value(false), false},
        {db::Value(-1.0), true}, {db::Value(0.0), false},
        {db::Value("-1"), true}, {db::Value("0"), false}, {db::Value(" 1 "), true},
        {db::Value("True"), true}, {db::Value("FALSE"), false}, {db::Value("yes"), true},
        {db::Value("No"), false}, {db::Value("on"), true}, {db::Value("Off"), false},
        {db::Value("する"), std::nullopt}, {db::Value(""), std::nullopt}, {db::Value("2x"), std::nullopt},
        {db::Value(), std::nullopt}, {db::Value(QDate(2024, 1, 1)), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jet::jetYesNo(c.value), c.yes) << c.value.debugString().toStdString();
}

// A code page that is unknown or unsupported, such as 0, 437 or -1, falls back to CP1252 and gives
// no error.
TEST(JetValues, CodePageToCharset)
{
    const struct { int codePage; const char *charset; } cases[] = {
        {932, "CP932"}, {1252, "CP1252"}, {1251, "CP1251"}, {936, "CP936"},
        {0, "CP1252"}, {65001, "CP1252"}, {437, "CP1252"}, {-1, "CP1252"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jet::charsetForCodePage(c.codePage), QByteArray(c.charset)) << c.codePage;
}

// The library decodes Jet 3 text with iconv under the charset chosen above.
// CP932 (not plain Shift_JIS) gives the characters the Japanese editions
// typed: the wave dash, NEC's circled digits, the yen sign's byte.
TEST(JetValues, Cp932DecodingOfSampleBytes)
{
    const QByteArray charset = jet::charsetForCodePage(932);
    auto decode = [&](const QByteArray &bytes) {
        iconv_t cd = iconv_open("UTF-8", charset.constData());
        EXPECT_NE(cd, iconv_t(-1));
        // Room for four bytes of UTF-8 per input byte, so the output cannot run out of space.
        QByteArray out(bytes.size() * 4 + 4, '\0');
        // iconv moves both pointers and counts both lengths down as it goes, so it gets variables
        // of its own. It does not write to the input, though its parameter is not const.
        char *in = const_cast<char *>(bytes.constData());
        char *o = out.data();
        size_t inLeft = size_t(bytes.size()), outLeft = size_t(out.size());
        const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
        iconv_close(cd);
        EXPECT_NE(rc, size_t(-1)) << bytes.toHex().constData();
        // outLeft is what was not used. For b6c5 the buffer has 12 bytes, 6 are left over, and the
        // 6 written are two katakana of three bytes each.
        return QString::fromUtf8(out.constData(), out.size() - qsizetype(outLeft));
    };
    const struct { const char *hex; const char16_t *text; } cases[] = {
        {"8cda8b71837d8358835e", u"顧客マスタ"},
        {"b6c5", u"ｶﾅ"},           // one-byte katakana
        {"8160", u"～"},           // U+FF5E, not U+301C
        {"8740", u"①"},
        {"817c", u"－"},           // U+FF0D, not U+2212
        {"5c", u"\\"},
        {"8a9481698a94816a", u"株（株）"},
        {"878a", u"㈱"},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = QByteArray::fromHex(c.hex);
        const QString expected = QString::fromUtf16(c.text);
        EXPECT_EQ(decode(bytes), expected) << c.hex;
        // The same characters as the program's own CP932 rules.
        EXPECT_EQ(base::fromCp932(bytes), expected) << c.hex;
    }
}

TEST(JetValues, CodePageFromTheMaskedHeader)
{
    RUMO_NEEDS_JET_FILES();
    const QByteArray nwind = jetfixtures::readAll(jetfixtures::nwind()).left(4096);
    EXPECT_EQ(jet::jetCodePage(nwind), 1252);
    // The first 4,096 bytes are enough, for the Jet 4 file as well as for the Jet 3 one.
    EXPECT_EQ(jet::jetCodePage(jetfixtures::readAll(jetfixtures::datetest()).left(4096)), 1252);
    // The same header masked for 932.
    QByteArray patched = nwind;
    // XOR with 0xe4 and 0x04 takes 1252 out of the two bytes and leaves the mask alone, so 932 can
    // be put in without knowing the mask.
    patched[0x3c] = char(patched[0x3c] ^ 0xe4 ^ (932 & 0xff));
    patched[0x3d] = char(patched[0x3d] ^ 0x04 ^ (932 >> 8));
    EXPECT_EQ(jet::jetCodePage(patched), 932);
    // The cut leaves byte 0x3c but not 0x3d, and half a number must not be taken for a code page.
    EXPECT_FALSE(jet::jetCodePage(nwind.left(0x3d)).has_value());
}
