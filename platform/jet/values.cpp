/*
 * Converts raw values of a Jet file (dates, currency text, yes/no values and the masked code page
 * of the header) into the program's types. The functions are independent of each other and report
 * input they cannot convert as an empty optional, except charsetForCodePage, which falls back to a
 * default. A caller can pass the result of jetCodePage on to charsetForCodePage to learn how to
 * decode text.
 */
#include "platform/jet/values.h"

#include <array>
#include <cmath>

namespace jet {

std::optional<QDateTime> jetDateTime(double days)
{
    // Outside years 1 to 9999 (with a day's margin for the rounding below).
    if (!std::isfinite(days) || days < -693595.0 || days >= 2958466.0)
        return std::nullopt;
    // Splits toward zero, so the fraction counts forward on negative days too: -1.25 is day -1 at
    // 06:00, that is 1899-12-29 06:00.
    const double whole = std::trunc(days);
    qint64 day = static_cast<qint64>(whole);
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    // Rounding can reach a full 86400 seconds, which QTime::addSecs would wrap to midnight of the
    // same day; hence the carry into the day.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    // The range check above lets a little of the time before year 1 through; this turns it away.
    if (!date.isValid() || date.year() < 1)
        return std::nullopt;
    if (date.year() > 9999)  // the last second of 9999 rounded up
        return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(seconds)), Qt::UTC);
}

std::optional<base::Currency> parseJetCurrency(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (negative)
        ++i;
    const qsizetype digitsStart = i;
    // Accumulate negatively, so that the minimum value fits.
    qint64 units = 0;
    auto addDigit = [&](int d) {
        // Tests before multiplying, since signed overflow is undefined. Division truncates toward
        // zero, which for negative numbers gives the exact bound: at -922337203685477580 the digit
        // 8 still fits and 9 does not.
        if (units < (std::numeric_limits<qint64>::min() + d) / 10)
            return false;
        units = units * 10 - d;
        return true;
    };
    // isDigit() also accepts digits of other scripts, hence the ASCII test.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        if (!addDigit(text[i].unicode() - '0'))
            return std::nullopt;
    }
    if (i == digitsStart)
        return std::nullopt;
    int decimals = 0;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i) {
            if (++decimals > 4 || !addDigit(text[i].unicode() - '0'))
                return std::nullopt;
        }
        if (decimals == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // Pads to four decimals, as a unit is a ten-thousandth: "12.75" has reached -1275 here,
    // becomes -127500 and ends as 127500 units.
    for (; decimals < 4; ++decimals) {
        if (!addDigit(0))
            return std::nullopt;
    }
    if (!negative) {
        // The minimum has no positive counterpart in 64 bits, so it is accepted with a minus sign
        // only.
        if (units == std::numeric_limits<qint64>::min())
            return std::nullopt;
        units = -units;
    }
    return base::Currency::fromUnits(units);
}

std::optional<bool> jetYesNo(const db::Value &value)
{
    using K = db::Value::Kind;
    switch (value.kind()) {
    case K::Null: case K::Date: case K::DateTime:
        return std::nullopt;
    case K::Bool: return value.toBool();
    case K::Int16: case K::Int32: case K::Int64: return value.toLongLong() != 0;
    case K::Double: return value.toDouble() != 0.0;
    case K::Currency: return !value.toCurrency().isZero();
    case K::Text: break;
    }
    const QString t = value.toString().trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Whole numbers in text follow the rule for numbers, so "-1" is yes; "1.5" fails here, matches
    // no word below and comes out empty.
    if (ok)
        return n != 0;
    static const std::array<QLatin1StringView, 3> yes{QLatin1StringView("true"), QLatin1StringView("yes"),
                                                      QLatin1StringView("on")};
    static const std::array<QLatin1StringView, 3> no{QLatin1StringView("false"), QLatin1StringView("no"),
                                                     QLatin1StringView("off")};
    for (auto w : yes)
        if (t.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    for (auto w : no)
        if (t.compare(w, Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

namespace {

// RC4 keystream byte n of the header mask (key 0x6b39dac7, little-endian).
std::array<unsigned char, 128> headerMask()
{
    const unsigned char key[4] = {0xc7, 0xda, 0x39, 0x6b};
    std::array<unsigned char, 256> s;
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    // Key scheduling: the four key bytes, repeated, shuffle the 256-entry table. The second loop
    // goes on shuffling the table while it draws the mask bytes.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xff;
        std::swap(s[i], s[j]);
    }
    std::array<unsigned char, 128> out;
    for (int n = 0, i = 0, j = 0; n < 128; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        out[n] = s[(s[i] + s[j]) & 0xff];
    }
    return out;
}

} // namespace

std::optional<int> jetCodePage(QByteArrayView page0)
{
    constexpr int maskStart = 0x18, offset = 0x3c;
    if (page0.size() < offset + 2)
        return std::nullopt;
    static const auto mask = headerMask();
    // The mask starts at file offset 0x18, so the byte at 0x3c pairs with mask byte 36. The low
    // byte comes first: unmasked E4 04 gives 0x04E4, code page 1252.
    const unsigned lo = static_cast<unsigned char>(page0[offset]) ^ mask[offset - maskStart];
    const unsigned hi = static_cast<unsigned char>(page0[offset + 1]) ^ mask[offset + 1 - maskStart];
    return static_cast<int>(lo | (hi << 8));
}

QByteArray charsetForCodePage(int codePage)
{
    switch (codePage) {
    case 874: case 932: case 936: case 949: case 950:
    case 1250: case 1251: case 1252: case 1253: case 1254: case 1255: case 1256: case 1257: case 1258:
        return "CP" + QByteArray::number(codePage);
    default:
        return "CP1252";
    }
}

} // namespace jet
