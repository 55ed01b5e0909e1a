#pragma once

// The customer ledger 顧客元帳: the line kinds (伝票区分) and what each does
// to the running balance 残高 of its billing customer (請求先名). Rows are
// read in ledger order 日付, 伝票番号, 伝票区分, 行番号 (the index
// 顧客元帳_請求先名 carries it per billing customer); a row is identified by
// 請求先名, 日付, 伝票番号, 伝票区分 and 行番号 together.

#include <QString>
#include <QTime>

#include <array>
#include <initializer_list>
#include <optional>
#include <span>

namespace core {

// How a line kind moves the balance.
enum class BalanceEffect {
    Add金額,          // + 金額
    Add外税金額,      // + 金額 when 税区分 is "外税"
    Add外税混在金額,  // + 金額 when 税区分 is "外税" or "混在"
    Sub入金額,        // − 入金額
    Carry,            // unchanged
};

struct LedgerLineKind
{
    int kind;
    const char16_t *meaning;
    // The document number the kind carries; nullopt: the slip's own number
    // (kinds 1, 5, 6, 7) or none (15, 16), see carriesSlipNumber.
    std::optional<qint32> fixedNumber;
    bool carriesSlipNumber;
    // The time of day of the row; nullopt: the slip's time of first save.
    std::optional<QTime> time;
    BalanceEffect effect;
};

inline const std::array<LedgerLineKind, 9> &ledgerLineKinds()
{
    static const std::array<LedgerLineKind, 9> kinds = {{
        {0, u"期首残高", 0, false, QTime(0, 0, 1), BalanceEffect::Add金額},
        {1, u"売上明細", std::nullopt, true, std::nullopt, BalanceEffect::Add金額},
        {5, u"伝票消費税 外税", std::nullopt, true, std::nullopt, BalanceEffect::Add外税金額},
        {6, u"伝票消費税 内税", std::nullopt, true, std::nullopt, BalanceEffect::Carry},
        {7, u"伝票入金", std::nullopt, true, std::nullopt, BalanceEffect::Sub入金額},
        {15, u"請求書消費税", std::nullopt, false, QTime(23, 59, 50), BalanceEffect::Add外税混在金額},
        {16, u"請求書内税", std::nullopt, false, QTime(23, 59, 50), BalanceEffect::Carry},
        {21, u"入金", 9999999, false, QTime(23, 59, 59), BalanceEffect::Sub入金額},
        {23, u"入金値引", 9999999, false, QTime(23, 59, 59), BalanceEffect::Sub入金額},
    }};
    return kinds;
}

// The kind's entry; nullptr for a kind outside the table (such a row keeps
// its stored balance and hands it on).
const LedgerLineKind *ledgerLineKind(int kind);

inline constexpr int k期首残高 = 0;
inline constexpr int k売上明細 = 1;
inline constexpr int k伝票外税 = 5;
inline constexpr int k伝票内税 = 6;
inline constexpr int k伝票入金 = 7;
inline constexpr int k請求書消費税 = 15;
inline constexpr int k請求書内税 = 16;
inline constexpr int k入金 = 21;
inline constexpr int k入金値引 = 23;

// The kinds a sales slip's number deletes: only its own rows.
inline constexpr std::array<int, 4> k売上伝票Kinds = {k売上明細, k伝票外税, k伝票内税, k伝票入金};
// The rows of a payment slip.
inline constexpr std::array<int, 2> k入金伝票Kinds = {k入金, k入金値引};
// The invoice-period tax rows.
inline constexpr std::array<int, 2> k請求書税Kinds = {k請求書消費税, k請求書内税};

// Kinds as the text of an SQL list ("1, 5, 6, 7") or value ("1"), so that a
// statement names the kinds it means.
QString sqlKinds(std::span<const int> kinds);
inline QString sqlKinds(std::initializer_list<int> kinds) { return sqlKinds(std::span(kinds.begin(), kinds.size())); }
inline QString sqlKind(int kind) { return QString::number(kind); }

} // namespace core
