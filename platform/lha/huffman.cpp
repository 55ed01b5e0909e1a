/*
 * Builds length-limited prefix codes for packing and decodes them when unpacking. codeLengths
 * turns frequencies into lengths and canonicalCodes turns lengths into code values. HuffmanDecoder
 * rebuilds the same numbering from the lengths alone, so both sides have to count codes up by
 * length and then by symbol. A decoder needs a successful setLengths or a setSingle before decode,
 * and either call replaces the code in force.
 */
#include "huffman_p.h"

#include "bitstream_p.h"

#include <algorithm>
#include <numeric>

namespace lha {

std::vector<uint8_t> codeLengths(const uint32_t *freq, int count, int maxBits)
{
    std::vector<uint8_t> lengths(size_t(count), 0);
    std::vector<int> leaves;
    for (int i = 0; i < count; ++i)
        if (freq[i] > 0)
            leaves.push_back(i);
    const size_t m = leaves.size();
    if (m < 2)
        return lengths;
    // The stable sort keeps equal frequencies in symbol order, so the same input gives the same
    // lengths.
    std::stable_sort(leaves.begin(), leaves.end(),
                     [&](int a, int b) { return freq[a] < freq[b]; });

    // Package-merge: list j merges the leaves with the pairs of list j - 1.
    // Each list is kept as its items' kinds (leaf index, or -1 for a package)
    // so that the lengths can be counted back from the last list.
    struct Item { uint64_t weight; int leaf; };
    std::vector<std::vector<Item>> lists(static_cast<size_t>(maxBits));
    for (size_t i = 0; i < m; ++i)
        lists[0].push_back({freq[leaves[i]], int(i)});
    for (int j = 1; j < maxBits; ++j) {
        const std::vector<Item> &prev = lists[size_t(j - 1)];
        std::vector<Item> &cur = lists[size_t(j)];
        cur.reserve(m + prev.size() / 2);
        size_t li = 0, pi = 0;
        while (li < m || pi + 1 < prev.size()) {
            // Merging by weight keeps each list sorted, with a leaf going before a package of
            // equal weight. An odd item left at the end of prev is dropped.
            const bool takeLeaf = pi + 1 >= prev.size()
                || (li < m && uint64_t(freq[leaves[li]]) <= prev[pi].weight + prev[pi + 1].weight);
            if (takeLeaf) {
                cur.push_back({freq[leaves[li]], int(li)});
                ++li;
            } else {
                cur.push_back({prev[pi].weight + prev[pi + 1].weight, -1});
                pi += 2;
            }
        }
    }
    // The cheapest 2m - 2 items of the last list are taken, and each package among them stands for
    // two items one list down. Frequencies 1, 1, 2 with maxBits 2 take three leaves and one
    // package, then two leaves, giving lengths 2, 2, 1. This needs m to be at most 2^maxBits, or
    // the last list is too short.
    size_t take = 2 * m - 2;
    std::vector<int> depth(m, 0);
    for (int j = maxBits - 1; j >= 0 && take > 0; --j) {
        size_t packages = 0;
        for (size_t i = 0; i < take; ++i) {
            const Item &it = lists[size_t(j)][i];
            if (it.leaf >= 0)
                ++depth[size_t(it.leaf)];
            else
                ++packages;
        }
        take = 2 * packages;
    }
    for (size_t i = 0; i < m; ++i)
        lengths[size_t(leaves[i])] = uint8_t(depth[i]);
    return lengths;
}

std::vector<uint16_t> canonicalCodes(const uint8_t *lengths, int count)
{
    uint32_t perLength[kMaxCodeBits + 1] = {};
    for (int i = 0; i < count; ++i)
        ++perLength[lengths[i]];
    perLength[0] = 0;
    uint32_t next[kMaxCodeBits + 2] = {};
    // The first code of a length follows the last shorter code with a zero bit appended. Lengths
    // 2, 1, 2 give the codes 10, 0, 11.
    for (int l = 1; l <= kMaxCodeBits; ++l)
        next[l + 1] = (next[l] + perLength[l]) << 1;
    std::vector<uint16_t> codes(size_t(count), 0);
    for (int i = 0; i < count; ++i)
        if (lengths[i])
            codes[size_t(i)] = uint16_t(next[lengths[i]]++);
    return codes;
}

void HuffmanDecoder::setSingle(int symbol)
{
    m_single = symbol;
}

bool HuffmanDecoder::setLengths(const uint8_t *lengths, int count)
{
    m_single = -1;
    uint32_t perLength[kMaxCodeBits + 1] = {};
    for (int i = 0; i < count; ++i) {
        if (lengths[i] > kMaxCodeBits)
            return false;
        ++perLength[lengths[i]];
    }
    perLength[0] = 0;
    uint32_t kraft = 0;
    for (int l = 1; l <= kMaxCodeBits; ++l)
        kraft += perLength[l] << (kMaxCodeBits - l);
    // A complete code fills the 16-bit space exactly: lengths 1, 2, 2 add up to 32768 + 16384 +
    // 16384 = 65536. After false the tables do not match these lengths, so decode must not follow.
    if (kraft != (1u << kMaxCodeBits))
        return false;

    uint32_t first[kMaxCodeBits + 2] = {};
    int offset[kMaxCodeBits + 2] = {};
    for (int l = 1; l <= kMaxCodeBits; ++l) {
        first[l + 1] = (first[l] + perLength[l]) << 1;
        offset[l + 1] = offset[l] + int(perLength[l]);
    }
    m_sorted.assign(size_t(offset[kMaxCodeBits] + int(perLength[kMaxCodeBits])), 0);
    int fill[kMaxCodeBits + 1];
    std::copy(offset, offset + kMaxCodeBits + 1, fill);
    for (int i = 0; i < count; ++i)
        if (lengths[i])
            m_sorted[size_t(fill[lengths[i]]++)] = uint16_t(i);

    m_fast.assign(size_t(1) << kFastBits, 0);
    for (int l = 1; l <= kMaxCodeBits; ++l) {
        // m_limit is one past the last code of length l, shifted to 16 bits; it can be 65536,
        // hence the wider type. m_base added to a code gives its index in m_sorted.
        m_limit[l] = (first[l] + perLength[l]) << (kMaxCodeBits - l);
        m_base[l] = offset[l] - int(first[l]);
        if (l > kFastBits)
            continue;
        for (uint32_t k = 0; k < perLength[l]; ++k) {
            const uint16_t sym = m_sorted[size_t(offset[l]) + k];
            const uint32_t start = (first[l] + k) << (kFastBits - l);
            const uint32_t span = 1u << (kFastBits - l);
            // A short code owns every slot that begins with it, 128 of them for 3 bits. As l is at
            // least 1, an entry is never 0, even for symbol 0.
            for (uint32_t s = 0; s < span; ++s)
                m_fast[start + s] = uint16_t(sym << 5 | l);
        }
    }
    return true;
}

int HuffmanDecoder::decode(BitReader &in) const
{
    if (m_single >= 0)
        return m_single;
    const uint32_t v = in.peek(kMaxCodeBits);
    const uint16_t e = m_fast[v >> (kMaxCodeBits - kFastBits)];
    if (e) {
        in.skip(e & 31);
        return e >> 5;
    }
    // Left-justified codes grow with their length, so the first limit above v tells the length.
    // Codes of up to kFastBits were already ruled out by the empty fast entry.
    for (int l = kFastBits + 1; l <= kMaxCodeBits; ++l) {
        if (v < m_limit[l]) {
            in.skip(l);
            return m_sorted[size_t(m_base[l] + int(v >> (kMaxCodeBits - l)))];
        }
    }
    return m_sorted.back(); // unreachable for a complete code
}

} // namespace lha
