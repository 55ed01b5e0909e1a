/*
 * Checks the CRC and the Huffman code lengths against slow, simple reference versions written
 * here. The CRC is compared with a bit-by-bit loop over data fed in two pieces. Code lengths are
 * checked for completeness and for their total cost, which is set against that of a Huffman tree
 * without a length limit.
 */
#include "platform/lha/crc16.h"
#include "platform/lha/huffman_p.h"
#include "tests/platform/lha/sampledata.h"

#include <gtest/gtest.h>

#include <queue>

namespace {

// The low bit leaves first, and 0xA001 is folded in whenever that bit was 1. It uses no table, so
// it shares nothing with the class under test.
uint16_t crcBitByBit(const uint8_t *p, size_t n)
{
    uint16_t c = 0;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? uint16_t((c >> 1) ^ 0xA001) : uint16_t(c >> 1);
    }
    return c;
}

TEST(Crc16, MatchesTheCheckValueAndTheBitwiseDefinitionAtEveryLengthAndSplit)
{
    EXPECT_EQ(lha::Crc16::of(reinterpret_cast<const uint8_t *>("123456789"), 9), 0xBB3D);
    lhatest::Rng rng(7);
    uint8_t data[64];
    for (auto &b : data)
        b = uint8_t(rng.next());
    for (size_t n = 0; n <= sizeof data; ++n) {
        // Splits 0 and n make one of the two updates empty, which must leave the value alone.
        for (size_t split = 0; split <= n; split += 3) {
            lha::Crc16 c;
            c.update(data, split);
            c.update(data + split, n - split);
            ASSERT_EQ(c.value(), crcBitByBit(data, n)) << n << " split " << split;
        }
    }
}

uint64_t cost(const std::vector<uint32_t> &freq, const std::vector<uint8_t> &len)
{
    uint64_t c = 0;
    for (size_t i = 0; i < freq.size(); ++i)
        c += uint64_t(freq[i]) * len[i];
    return c;
}

// Each merge puts one more bit on every symbol below it, so the sum of the merged weights is the
// total bit count. Weights 4 and 9 merge once and cost 13, one bit each.
uint64_t unlimitedHuffmanCost(const std::vector<uint32_t> &freq)
{
    std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<>> q;
    for (uint32_t f : freq)
        if (f)
            q.push(f);
    uint64_t c = 0;
    while (q.size() > 1) {
        const uint64_t a = q.top();
        q.pop();
        const uint64_t b = q.top();
        q.pop();
        c += a + b;
        q.push(a + b);
    }
    return c;
}

struct LengthCase
{
    const char *name;
    std::vector<uint32_t> freq;
    bool limitBinds;
};

std::vector<uint32_t> fibonacci(int n)
{
    std::vector<uint32_t> f{1, 1};
    while (int(f.size()) < n)
        f.push_back(f[f.size() - 1] + f[f.size() - 2]);
    return f;
}

TEST(CodeLengths, FormACompleteCodeOfAtMostSixteenBitsAndAreOptimalWhenTheLimitDoesNotBind)
{
    std::vector<uint32_t> skewed(510, 1);
    skewed[32] = 60000;
    std::vector<uint32_t> sparse(510, 0);
    sparse[3] = 5;
    sparse[400] = 9;
    const LengthCase cases[] = {
        {"two symbols", {4, 0, 9}, false},
        {"equal weights over all C symbols", std::vector<uint32_t>(510, 3), false},
        {"one heavy symbol", skewed, false},
        {"two used of many", sparse, false},
        {"Fibonacci weights want 29-bit codes", fibonacci(30), true},
    };
    for (const LengthCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> len = lha::codeLengths(c.freq.data(), int(c.freq.size()));
        // Kraft sum in units of the longest code: a 1-bit code adds half of the full amount, so
        // two of them complete the code.
        uint64_t kraft = 0;
        for (size_t i = 0; i < len.size(); ++i) {
            ASSERT_LE(len[i], lha::kMaxCodeBits);
            ASSERT_EQ(len[i] == 0, c.freq[i] == 0) << i;
            if (len[i])
                kraft += uint64_t(1) << (lha::kMaxCodeBits - len[i]);
        }
        EXPECT_EQ(kraft, uint64_t(1) << lha::kMaxCodeBits);
        if (!c.limitBinds)
            EXPECT_EQ(cost(c.freq, len), unlimitedHuffmanCost(c.freq));
        else
            EXPECT_GT(cost(c.freq, len), unlimitedHuffmanCost(c.freq));
    }
}

// A lone symbol gets length 0 just like an unused one, so the lengths alone do not tell which
// symbol it was.
TEST(CodeLengths, OneOrNoUsedSymbolGivesTheOneSymbolForm)
{
    const uint32_t one[] = {0, 0, 7};
    const uint32_t none[] = {0, 0, 0};
    for (const uint32_t *f : {one, none})
        for (uint8_t l : lha::codeLengths(f, 3))
            EXPECT_EQ(l, 0);
}

} // namespace
