/*
 * Turns numbers, dates and times into text by a format pattern. The number functions convert their
 * value to Decimal and meet in formatDecimal, which picks a parsed section and has it rendered as
 * prefix, whole part, fraction and suffix. The date functions meet in renderDate, which walks the
 * lexed tokens. Both paths keep parsed patterns in per-thread lists that are emptied when full, so
 * a reference into them holds only until a lookup adds another pattern. formatText picks a path
 * from the pattern and gives the text back unchanged if it cannot be read.
 */
#include "platform/base/format.h"

#include "platform/base/decimal_p.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace base {

using detail::Decimal;

namespace {

// ---------------------------------------------------------------- numbers

struct NumToken
{
    enum Kind { Zero, Hash, Literal } kind;
    QString text; // Literal only
};

// One section of a number pattern, parsed. Scaling is only counted here; renderSection applies it
// by moving the decimal point.
struct NumberSection
{
    QList<NumToken> prefix;   // literals before the first placeholder
    QList<NumToken> whole;    // placeholders of the whole part, literals between
    bool point = false;
    QList<NumToken> fraction; // placeholders after the point, literals between
    QList<NumToken> suffix;   // literals after the last placeholder
    bool grouping = false;
    int thousands = 0;        // divisions by 1000
    int percent = 0;          // multiplications by 100
};

// Splits at ';' outside quotes and escapes.
QList<QStringView> splitSections(QStringView format)
{
    QList<QStringView> sections;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\')) {
            // Steps over the escaped character, so "\;" does not end a section.
            ++i;
        } else if (c == QLatin1Char(';')) {
            sections.append(format.mid(start, i - start));
            start = i + 1;
        }
    }
    // The last section is appended even when empty, so the list has at least one entry and callers
    // may take the first without a test.
    sections.append(format.mid(start));
    return sections;
}

// Reads a section from left to right, moving from prefix to whole part to fraction. Whether a
// literal stands between placeholders or belongs to the suffix shows only when another placeholder
// follows, so literals wait in pending until then: in "0-0 x" the "-" goes to the whole part and "
// x" to the suffix.
NumberSection parseNumberSection(QStringView format)
{
    enum State { Prefix, Whole, Fraction } state = Prefix;
    NumberSection s;
    QList<NumToken> pending; // literals after the last placeholder so far
    int pendingCommas = 0;

    const auto literal = [&](const QString &text) {
        if (state == Prefix)
            s.prefix.append(NumToken{NumToken::Literal, text});
        else
            pending.append(NumToken{NumToken::Literal, text});
    };
    const auto placeholder = [&](NumToken::Kind kind) {
        if (state == Prefix)
            state = Whole;
        QList<NumToken> &region = state == Whole ? s.whole : s.fraction;
        // Commas followed by another whole placeholder ask for grouping. Those still pending at
        // the point or at the end divide by 1000 instead, so "#,##0," does both and shows 1234567
        // as "1,235".
        if (state == Whole && pendingCommas > 0 && !s.whole.isEmpty())
            s.grouping = true;
        pendingCommas = 0;
        region.append(pending);
        pending.clear();
        region.append(NumToken{kind, {}});
    };

    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('0')) {
            placeholder(NumToken::Zero);
        } else if (c == QLatin1Char('#')) {
            // Only the first point is the decimal point; a later one falls through to the
            // literals.
            placeholder(NumToken::Hash);
        } else if (c == QLatin1Char('.') && !s.point) {
            if (state == Whole) {
                s.thousands += pendingCommas;
                pendingCommas = 0;
                s.whole.append(pending);
                pending.clear();
            } else {
                s.prefix.append(pending);
                pending.clear();
            }
            s.point = true;
            state = Fraction;
        } else if (c == QLatin1Char(',')) {
            // A comma before the first placeholder prints as it stands, and one in the fraction is
            // dropped.
            if (state == Whole)
                ++pendingCommas;
            else if (state == Prefix)
                literal(QStringLiteral(","));
        } else if (c == QLatin1Char('%')) {
            // The sign both scales the value and prints where it stands.
            ++s.percent;
            literal(QStringLiteral("%"));
        } else if (c == QLatin1Char('\\')) {
            // A backslash that ends the section prints nothing.
            if (i + 1 < format.size())
                literal(QString(format[++i]));
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote runs to the end of the section. Leaving i on the closing quote
            // lets the loop step past it.
            const qsizetype stop = end < 0 ? format.size() : end;
            literal(format.mid(i + 1, stop - i - 1).toString());
            i = stop;
        } else {
            literal(QString(c));
        }
    }
    // Without a decimal point, trailing commas are still uncounted here.
    if (state == Whole)
        s.thousands += pendingCommas;
    s.suffix = pending;
    return s;
}

// Placeholders carry no text, so joining all tokens yields the literals alone.
QString literals(const QList<NumToken> &tokens)
{
    QString out;
    for (const NumToken &t : tokens)
        out += t.text;
    return out;
}

// Lays the whole digits into the placeholders. The digits come by value because they may be padded
// with zeros here.
QString renderWhole(const NumberSection &s, std::string digits)
{
    qsizetype placeholders = 0;
    qsizetype minDigits = 0;
    for (const NumToken &t : s.whole) {
        if (t.kind == NumToken::Literal)
            continue;
        ++placeholders;
        // From the leftmost '0' on, every placeholder demands a digit, a '#' too: "0##" shows 5 as
        // "005", while "#,##0" demands just one digit.
        if (t.kind == NumToken::Zero || minDigits > 0)
            ++minDigits;
    }
    if (placeholders == 0) // ".00": the whole digits stand before the point
        return QString::fromLatin1(digits.c_str()) + literals(s.whole);
    if (qsizetype(digits.size()) < minDigits)
        digits.insert(0, size_t(minDigits - qsizetype(digits.size())), '0');

    if (s.grouping) {
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            // A comma goes in where a multiple of three digits is left: in 1234567 before the 2
            // and the 5. The test on i keeps 123 from starting with one.
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped.push_back(',');
            grouped.push_back(digits[i]);
        }
        QString out = QString::fromLatin1(grouped.c_str());
        for (const NumToken &t : s.whole)
            out += t.text; // literals among grouped digits follow them
        return out;
    }

    // Digits fill the placeholders from the right; the leftmost placeholder
    // takes every digit that is left.
    QString out;
    qsizetype next = qsizetype(digits.size()); // digits[0, next) not yet placed
    qsizetype seen = 0;
    for (qsizetype i = s.whole.size() - 1; i >= 0; --i) {
        const NumToken &t = s.whole[i];
        if (t.kind == NumToken::Literal) {
            out.prepend(t.text);
            continue;
        }
        ++seen;
        // Under "00-00", 12345 places 5 and 4, then "-", then 3, and the leftmost placeholder
        // takes "12": "123-45". Without this step digits beyond the pattern would be lost.
        if (seen == placeholders) {
            out.prepend(QString::fromLatin1(digits.c_str(), next));
            next = 0;
        } else if (next > 0) {
            // Once the digits run out, the remaining '#' print nothing, though literals between
            // them still appear.
            --next;
            out.prepend(QLatin1Char(digits[size_t(next)]));
        }
    }
    return out;
}

// Expects a value already rounded to the given number of decimals, since the digits are read off
// without rounding.
QString renderFraction(const NumberSection &s, const Decimal &value, int decimals)
{
    int minDigits = 0;
    int index = 0;
    for (const NumToken &t : s.fraction) {
        if (t.kind == NumToken::Literal)
            continue;
        ++index;
        // The last '0' sets the minimum, so a '#' before it counts as well: "0.0#0" shows three
        // digits at least.
        if (t.kind == NumToken::Zero)
            minDigits = index;
    }
    std::string digits = value.fractionDigits(decimals);
    // Drops zeros that only a '#' asked for: under "0.0##", 1.5 yields "500", cut to "5".
    while (int(digits.size()) > minDigits && digits.back() == '0')
        digits.pop_back();
    if (digits.empty() && minDigits == 0) {
        // No digit after the point: the point goes too ("1,200", not "1,200.").
        QString out;
        for (const NumToken &t : s.fraction)
            out += t.text;
        return out;
    }
    QString out = QStringLiteral(".");
    size_t next = 0;
    // Digits fill the fraction from the left, and placeholders past the last digit print nothing.
    for (const NumToken &t : s.fraction) {
        if (t.kind == NumToken::Literal)
            out += t.text;
        else if (next < digits.size())
            out += QLatin1Char(digits[next++]);
    }
    return out;
}

QString renderSection(const NumberSection &s, Decimal value, bool withSign)
{
    value.pointPos += 2 * s.percent - 3 * s.thousands;
    int decimals = 0;
    for (const NumToken &t : s.fraction)
        decimals += t.kind != NumToken::Literal;
    // Rounding has to follow the move of the point, because the decimals are counted in the
    // displayed number: 1250 under "0.0," becomes 1.25 first and then "1.3".
    value.roundHalfAwayFromZero(decimals);

    QString out;
    // Tested after rounding, so -0.004 under "0.00" has become zero and shows no minus.
    if (withSign && value.negative && !value.isZero())
        out += QLatin1Char('-');
    out += literals(s.prefix);
    out += renderWhole(s, value.wholeDigits());
    if (s.point)
        out += renderFraction(s, value, decimals);
    out += literals(s.suffix);
    return out;
}

QString generalNumber(const Decimal &value)
{
    if (value.isZero())
        return QStringLiteral("0");
    std::string whole = value.wholeDigits();
    // Digits to the right of the point: 0.05 is "5" with pointPos -1 and has two. For 1200, stored
    // as "12" with pointPos 4, the difference is negative and counts as none.
    const int decimals = std::max(0, int(value.digits.size()) - value.pointPos);
    std::string s = value.negative ? "-" : "";
    s += whole.empty() ? "0" : whole;
    if (decimals > 0) {
        s += '.';
        s += value.fractionDigits(decimals);
    }
    return QString::fromLatin1(s.c_str());
}

// The views returned point at string literals, which last as long as the program. An empty result
// means the format is to be read as a pattern.
std::optional<QStringView> namedNumberFormat(QStringView format)
{
    const QStringView name = format.trimmed();
    const auto is = [&](QStringView n) { return name.compare(n, Qt::CaseInsensitive) == 0; };
    if (is(u"standard"))
        return QStringView(u"#,##0.00");
    if (is(u"fixed"))
        return QStringView(u"0.00");
    if (is(u"currency"))
        return QStringView(u"\u00A5#,##0");
    if (is(u"percent"))
        return QStringView(u"0.00%");
    return std::nullopt;
}

bool isGeneralNumber(QStringView format)
{
    return format.trimmed().isEmpty() || format.trimmed().compare(u"general number", Qt::CaseInsensitive) == 0;
}

// A format as rendering needs it, from the few a thread has formatted
// with: whether it is the general number, and each section parsed. Finding
// the named formats and splitting the sections again for every amount took
// longer than most amounts' rendering.
struct NumberFormat
{
    QString format;
    bool general = false;
    QList<NumberSection> sections;
    QList<bool> empty;  // the section's text is empty
};

// The reference stays good until this thread asks for a format not yet kept, since adding one may
// move or clear the list. Use it at once and do not store it.
const NumberFormat &numberFormat(QStringView format)
{
    thread_local std::vector<NumberFormat> kept;
    for (const NumberFormat &f : kept)
        if (f.format == format)
            return f;
    NumberFormat made;
    // The key is an own copy, because the view passed in may not outlive the call.
    made.format = format.toString();
    made.general = isGeneralNumber(format);
    if (!made.general) {
        const QStringView resolved = namedNumberFormat(format).value_or(format);
        for (const QStringView section : splitSections(resolved)) {
            made.sections.append(parseNumberSection(section));
            made.empty.append(section.isEmpty());
        }
    }
    // Bounds the list for programs that build patterns on the fly. Dropping everything is enough,
    // as a pattern still in use is parsed again at its next call.
    if (kept.size() >= 32)
        kept.clear();
    kept.push_back(std::move(made));
    return kept.back();
}

QString formatDecimal(const Decimal &value, QStringView format)
{
    const NumberFormat &f = numberFormat(format);
    if (f.general)
        return generalNumber(value);
    qsizetype chosen = 0;
    bool withSign = true;
    // The negative section brings its own marks, so the minus is left out: -5 under "0;(0)" shows
    // "(5)". If that section is empty, as in "0;", the first one serves and keeps the minus.
    if (value.negative && f.sections.size() >= 2 && !f.empty[1]) {
        chosen = 1;
        withSign = false;
    } else if (value.isZero() && f.sections.size() >= 3 && !f.empty[2]) {
        chosen = 2;
    }
    return renderSection(f.sections[chosen], value, withSign);
}

// ---------------------------------------------------------------- dates

struct DateToken
{
    QChar letter;   // lower case token letter, or null for a literal
    int length = 0;
    QString text;   // literal
    bool minute = false;  // an 'm' next to an hour or a second
};

// Works in two passes, because the meaning of an 'm' depends on the token after it as well as the
// one before. The first pass gathers runs of the same letter, ignoring case, and the second
// settles each 'm'.
QList<DateToken> lexDateFormat(QStringView format)
{
    QList<DateToken> tokens;
    static const QString letters = QStringLiteral("ymdhnsge");
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const QChar lower = c.toLower();
        if (c.unicode() < 0x80 && letters.contains(lower)) {
            qsizetype j = i;
            while (j < format.size() && format[j].toLower() == lower)
                ++j;
            tokens.append(DateToken{lower, int(j - i), {}});
            // The loop's own increment then moves on to the first character after the run.
            i = j - 1;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < format.size())
                tokens.append(DateToken{QChar(), 0, QString(format[++i])});
        } else if (c == QLatin1Char('"')) {
            const qsizetype end = format.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            tokens.append(DateToken{QChar(), 0, format.mid(i + 1, stop - i - 1).toString()});
            i = stop;
        } else {
            tokens.append(DateToken{QChar(), 0, QString(c)});
        }
    }
    const auto neighbour = [&](qsizetype from, int step) -> QChar {
        // Literals are passed over, so the ":" in "hh:mm" does not hide the hour from the minute.
        for (qsizetype k = from + step; k >= 0 && k < tokens.size(); k += step) {
            if (!tokens[k].letter.isNull())
                return tokens[k].letter;
        }
        return QChar();
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // In "yyyy/mm/dd hh:mm" the first "mm" stands between year and day and is the month; the
        // second follows an hour and is the minute.
        if (tokens[i].letter == QLatin1Char('m'))
            tokens[i].minute = neighbour(i, -1) == QLatin1Char('h') || neighbour(i, 1) == QLatin1Char('s');
    }
    return tokens;
}

// A format as lexed, from the few a thread has formatted with: a report
// prints every day of every page with the same one or two.
const QList<DateToken> &lexedDateFormat(QStringView format)
{
    struct Lexed
    {
        QString format;
        QList<DateToken> tokens;
    };
    thread_local std::vector<Lexed> kept;
    for (const Lexed &l : kept)
        if (l.format == format)
            return l.tokens;
    // Same bound as for number formats, and the same rule for the result: it holds until this
    // thread adds another format.
    if (kept.size() >= 32)
        kept.clear();
    kept.push_back({format.toString(), lexDateFormat(format)});
    return kept.back().tokens;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The width is a minimum filled with zeros: a longer number prints in full, and width 1 means no
// padding.
void appendDigits(QString &out, int n, int width)
{
    // Room for any int with its sign, given the widths of at most 4 used here.
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%0*d", width, n);
    out += QLatin1StringView(digits, length);
}

QString renderDate(QDate date, QTime time, QStringView format)
{
    const QList<DateToken> &tokens = lexedDateFormat(format);
    // The outer optional tells whether the lookup was made, the inner one whether the date has an
    // era. Formats without era tokens thus never search the table, and the others search it once.
    std::optional<std::optional<Era>> era;  // found when a token asks for it
    const auto eraOfDate = [&]() -> const std::optional<Era> & {
        if (!era)
            era = eraOf(date);
        return *era;
    };

    QString out;
    out.reserve(format.size() + 8);
    for (const DateToken &t : tokens) {
        const char16_t letter = t.letter.unicode();
        switch (letter) {
        case 0:
            out += t.text;
            break;
        case 'y':
            // The run length picks the meaning: three or more letters print the full year, two its
            // last two digits, and a single one the day of the year.
            if (t.length >= 3)
                appendDigits(out, date.year(), 4);
            else if (t.length == 2)
                appendDigits(out, date.year() % 100, 2);
            else
                appendDigits(out, date.dayOfYear(), 1);
            break;
        case 'm':
            appendDigits(out, t.minute ? time.minute() : date.month(), t.length >= 2 ? 2 : 1);
            break;
        case 'd':
            appendDigits(out, date.day(), t.length >= 2 ? 2 : 1);
            break;
        case 'h':
            appendDigits(out, time.hour(), t.length >= 2 ? 2 : 1);
            break;
        case 'n':
            appendDigits(out, time.minute(), t.length >= 2 ? 2 : 1);
            break;
        case 's':
            appendDigits(out, time.second(), t.length >= 2 ? 2 : 1);
            break;
        case 'g':
            if (const std::optional<Era> &e = eraOfDate())
                out += t.length >= 3 ? e->name : t.length == 2 ? e->abbreviation : QString(e->letter);
            break;
        case 'e': {
            const std::optional<Era> &e = eraOfDate();
            // For 2024-04-01 in 令和 this is 2024 - 2019 + 1 = 6, which "ee" prints as "06".
            const int year = e ? e->yearOf(date) : date.year();
            appendDigits(out, year, t.length >= 2 ? 2 : 1);
            break;
        }
        }
    }
    return out;
}

// The date of a time-only value, as the classic date type has it.
const QDate kZeroDate(1899, 12, 30);

} // namespace

QString formatNumber(double value, QStringView format)
{
    // Has to come before the conversion, which would turn NaN and infinity into a plain zero.
    if (!std::isfinite(value))
        return {};
    return formatDecimal(Decimal::fromDouble(value), format);
}

QString formatCurrency(Currency value, QStringView format)
{
    // The units go over as an integer with four decimal places, so no double and no fifteen-digit
    // limit comes between.
    return formatDecimal(Decimal::fromUnits(value.units(), 4), format);
}

QString formatInteger(qint64 value, QStringView format)
{
    return formatDecimal(Decimal::fromInteger(value), format);
}

QString formatDate(QDate date, QStringView format)
{
    if (!date.isValid())
        return {};
    // Time tokens in the format print midnight.
    return renderDate(date, QTime(0, 0), format);
}

QString formatDateTime(const QDateTime &dateTime, QStringView format)
{
    if (!dateTime.isValid())
        return {};
    return renderDate(dateTime.date(), dateTime.time(), format);
}

QString formatTime(QTime time, QStringView format)
{
    if (!time.isValid())
        return {};
    return renderDate(kZeroDate, time, format);
}

QString formatDateBySetting(QDate date, const QString &年号setting, QStringView eraFormat,
                            QStringView westernFormat)
{
    // Only the exact text "西暦" selects the Western format; any other setting, an empty one
    // included, gets the era format.
    return formatDate(date, 年号setting == u"西暦" ? westernFormat : eraFormat);
}

int formatDecimals(QStringView format)
{
    // Tested first because General Number has no placeholders to count and would otherwise give 0.
    if (isGeneralNumber(format))
        return -1;
    if (const auto named = namedNumberFormat(format))
        format = *named;
    const NumberSection section = parseNumberSection(splitSections(format).first());
    // Counts '0' and '#' alike, so "0.0#" gives 2. A percent sign changes nothing: "0.00%" gives 2
    // as well.
    return int(std::count_if(section.fraction.cbegin(), section.fraction.cend(),
                             [](const NumToken &t) { return t.kind != NumToken::Literal; }));
}

bool isDateFormat(QStringView format)
{
    // Names have to be ruled out before lexing, since "Standard" or "Fixed" contain letters that
    // would pass for date tokens.
    if (isGeneralNumber(format) || namedNumberFormat(format))
        return false;
    bool dateToken = false;
    for (const DateToken &t : lexDateFormat(format)) {
        if (!t.letter.isNull())
            dateToken = true;
        else if (t.text == u"0" || t.text == u"#")
            return false;
    }
    return dateToken;
}

QString formatText(QStringView text, QStringView format)
{
    // An empty pattern leaves the text as typed, so "1,200" keeps its comma. "General Number"
    // spelled out goes on to parse it and gives "1200".
    if (format.trimmed().isEmpty())
        return text.toString();
    if (isDateFormat(format)) {
        if (const auto dt = parseDateTime(text))
            return formatDateTime(*dt, format);
        // A month text under a month format; under a format showing the day
        // a text without one ("04/01") is no date.
        const QList<DateToken> tokens = lexDateFormat(format);
        const bool showsDay = std::any_of(tokens.cbegin(), tokens.cend(),
                                          [](const DateToken &t) { return t.letter == QLatin1Char('d'); });
        if (!showsDay) {
            if (const auto month = parseMonth(text))
                return formatDate(*month, format);
        }
        return text.toString();
    }
    // The text becomes a Decimal directly, so a number with more than fifteen digits keeps them
    // all.
    if (const auto decimal = detail::parseDecimal(text))
        return formatDecimal(*decimal, format);
    return text.toString();
}

DecimalSplit splitDecimal(Currency value, FractionDigits digits)
{
    DecimalSplit split;
    split.whole = value.toYen();
    // The remainder has the sign of the value. It is taken off here and, where needed, put back on
    // the fraction at the end.
    const qint64 fractionUnits = std::llabs(value.units() % Currency::UnitsPerYen);
    if (digits == FractionDigits::TwoDigits) {
        Decimal f = Decimal::fromUnits(fractionUnits, 4);
        // A fraction of 9999 units rounds up to 1.00, and reading two digits after the point then
        // gives "00".
        f.roundHalfAwayFromZero(2);
        split.fraction = QString::fromLatin1(f.fractionDigits(2).c_str());
    } else {
        // The integer division cuts: 5678 units give "56". Padding comes before the zeros are
        // trimmed, so 500 units stay "05" while 5000 become "5" and 0 becomes empty.
        split.fraction = twoDigits(int(fractionUnits / 100));
        while (split.fraction.endsWith(QLatin1Char('0')))
            split.fraction.chop(1);
    }
    // A fraction cut or rounded to nothing gets no minus: -0.001 gives "00", not "-00".
    const bool shown = std::any_of(split.fraction.cbegin(), split.fraction.cend(),
                                   [](QChar c) { return c != QLatin1Char('0'); });
    if (value.isNegative() && split.whole == 0 && shown)
        split.fraction.prepend(QLatin1Char('-'));
    return split;
}

} // namespace base
