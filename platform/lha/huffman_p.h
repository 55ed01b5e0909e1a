#pragma once

#include <cstdint>
#include <vector>

namespace lha {

class BitReader;

// The longest code the format can carry.
constexpr int kMaxCodeBits = 16;

// Optimal code lengths no longer than maxBits for the given frequencies
// (package-merge). Symbols of frequency 0 get length 0. With fewer than two
// used symbols every length is 0: the caller writes the one-symbol form.
std::vector<uint8_t> codeLengths(const uint32_t *freq, int count, int maxBits = kMaxCodeBits);

// Canonical codes for lengths: shorter codes first, equal lengths by symbol.
std::vector<uint16_t> canonicalCodes(const uint8_t *lengths, int count);

// Decodes one canonical code table.
class HuffmanDecoder
{
public:
    // False when the lengths form no complete prefix code.
    bool setLengths(const uint8_t *lengths, int count);
    // The one-symbol form: the symbol costs no bits.
    void setSingle(int symbol);

    int decode(BitReader &in) const;

private:
    static constexpr int kFastBits = 10;
    int m_single = -1;
    // Fast table: symbol << 5 | length, or 0 for a longer code.
    std::vector<uint16_t> m_fast;
    // Left-justified 16-bit limit and first index per length, for long codes.
    uint32_t m_limit[kMaxCodeBits + 2] = {};
    int m_base[kMaxCodeBits + 2] = {};
    std::vector<uint16_t> m_sorted;
};

} // namespace lha
