/*
 * Holds the lookups and rules that the layout descriptors share. A block's name is both its column
 * prefix and, with サイズ added, the key under which its shipped size is found; a control's screen
 * name comes from its kind and column. The searches go through their lists in order and return a
 * pointer to the first match, or null.
 */
#include "printsettings/member.h"

#include "core/printform.h"

namespace printsettings {

namespace {

// Must equal the number of values in Block, which index the tables here without a range check.
constexpr int kBlocks = 8;

int at(const int (&table)[kBlocks], Block b) { return table[static_cast<int>(b)]; }

// In the order of Block: 顧客名, 自社名, 顧客情報, 自社情報, then the receipt's
// 自社名, 自社情報, 顧客名, 金額.
constexpr int kBlank[kBlocks] = {14, 14, 11, 12, 14, 12, 14, 20};

// The size a shipped row (its columns Null) prints the block with.
int shippedSize(Block b) { return core::printFormNullSize(blockName(b) + QStringLiteral("サイズ")).value_or(12); }

} // namespace

QString blockName(Block b)
{
    static const char16_t *names[kBlocks] = {u"顧客名", u"自社名", u"顧客情報", u"自社情報",
                                             u"領収書自社名", u"領収書自社情報", u"領収書顧客名", u"領収書金額"};
    return QString::fromUtf16(names[static_cast<int>(b)]);
}

int presetSize(Block b) { return shippedSize(b); }
int blankSize(Block b) { return at(kBlank, b); }
int readSize(Block b) { return shippedSize(b); }

std::optional<int> sizeOf(const QString &text)
{
    // Full-width digits become half-width before the length is checked: "１２" gives 12, while "100"
    // is too long and "0" falls below kMinSize.
    const QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int n = t.toInt();
    if (n < kMinSize || n > kMaxSize)
        return std::nullopt;
    return n;
}

QString Control::name() const
{
    switch (kind) {
    case Kind::Title: return QStringLiteral("txt") + column;
    case Kind::Number:
    case Kind::Colour: return QStringLiteral("num") + column;
    case Kind::Size:
    case Kind::Font: return QStringLiteral("cmb") + column;
    case Kind::Bold: return QStringLiteral("chk") + column;
    case Kind::Switch: return QStringLiteral("Chk") + column;
    }
    return column;
}

QStringList Member::columns() const
{
    QStringList out;
    for (const Control &c : controls)
        out << c.column;
    return out;
}

const Control *Member::control(const QString &column) const
{
    // The pointer refers into controls and is lost when that list changes.
    for (const Control &c : controls)
        if (c.column == column)
            return &c;
    return nullptr;
}

QList<int> sizeRange(int first, int last, int step)
{
    // `last` is included only if a step lands on it; step must be positive, or the loop would not
    // end.
    QList<int> out;
    for (int n = first; n <= last; n += step)
        out << n;
    return out;
}

const Member *member(const QString &screen)
{
    for (const Member &m : members())
        if (m.screen == screen)
            return &m;
    return nullptr;
}

} // namespace printsettings
