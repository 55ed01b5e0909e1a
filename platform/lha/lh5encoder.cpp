/*
 * Turns a byte stream into -lh5- blocks. write() copies input into a sliding buffer, compress()
 * searches for matches and queues codes, and flushBlock() builds the Huffman tables from that
 * queue and writes them ahead of the codes. Positions are absolute stream offsets, and m_base is
 * the offset of the first buffered byte, so a buffer index is always position minus m_base. Packed
 * bytes gather in m_out until drain() hands them to the sink; a refusal sets m_failed, which ends
 * the work. finish() must come last, because write() holds back the final bytes as lookahead.
 */
#include "lh5_p.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lha {

namespace {

constexpr int kBufferSize = 1 << 17;
constexpr int kHashBits = 15;
// Must stay a power of two, because slots are picked with pos & (kPrevSize - 1).
constexpr int kPrevSize = 2 * kWindowSize; // a chain slot outlives the window
// A block of this many codes amortises its tables to well under 1 %.
constexpr size_t kBlockCodes = 32768;
constexpr size_t kDrainBytes = 1 << 16;
// Search effort: chains are short in an 8 KiB window, so a deep search is cheap.
constexpr int kMaxChain = 128;
constexpr int kGoodLength = 32;   // a match this long shortens the next search
constexpr int kMaxLazy = 64;      // a pending match this long is taken at once
constexpr int kTooFar = 4096;     // a 3-byte match further away costs more than literals

// The product wraps at 32 bits, and its top kHashBits bits become the index into m_head.
inline uint32_t hashAt(const uint8_t *p)
{
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    return (v * 2654435761u) >> (32 - kHashBits);
}

// How many leading bytes of a and b agree, at most limit; eight at a time.
inline int commonLength(const uint8_t *a, const uint8_t *b, int limit)
{
    int l = 0;
    while (std::endian::native == std::endian::little && l + 8 <= limit) {
        uint64_t x, y;
        std::memcpy(&x, a + l, 8);
        std::memcpy(&y, b + l, 8);
        // On a little-endian machine the lowest differing bit lies in the first differing byte: x
        // ^ y = 0x50000 has 16 trailing zeros, so 16 / 8 = 2 more bytes agree.
        if (x != y)
            return l + __builtin_ctzll(x ^ y) / 8;
        l += 8;
    }
    while (l < limit && a[l] == b[l])
        ++l;
    return l;
}

// Counts the significant bits of distance - 1: 0 gives class 0, 1 gives 1 and 5 gives 3.
inline int distanceClass(uint32_t d)
{
    int c = 0;
    while (d) {
        ++c;
        d >>= 1;
    }
    return c;
}

// T-table symbols for the runs of zero C lengths, as the decoder reads them.
template<typename F>
void forEachCLengthSymbol(const std::vector<uint8_t> &clen, F &&put)
{
    // Trailing zeros produce no symbols, since the count written from usedCount() already ends the
    // table there.
    int n = kCSymbols;
    while (n > 0 && clen[size_t(n - 1)] == 0)
        --n;
    int i = 0;
    while (i < n) {
        const int k = clen[size_t(i++)];
        if (k != 0) {
            put(k + 2, 0, 0);
            continue;
        }
        int run = 1;
        while (i < n && clen[size_t(i)] == 0) {
            ++i;
            ++run;
        }
        if (run <= 2) {
            for (int r = 0; r < run; ++r)
                put(0, 0, 0);
        } else if (run <= 18) {
            put(1, 4, run - 3);
        } else if (run == 19) {
            // Symbol 1 stops at 18 zeros and symbol 2 starts at 20, so 19 goes out as a single
            // zero and a run of 18 (15 + 3).
            put(0, 0, 0);
            put(1, 4, 15);
        } else {
            put(2, kCCountBits, run - 20);
        }
    }
}

int usedCount(const std::vector<uint8_t> &len)
{
    int n = int(len.size());
    while (n > 0 && len[size_t(n - 1)] == 0)
        --n;
    return n;
}

// Also returns 0 when nothing was counted, as for the distances of a block made of literals alone.
int firstUsed(const uint32_t *freq, int count)
{
    for (int i = 0; i < count; ++i)
        if (freq[i])
            return i;
    return 0;
}

bool allZero(const std::vector<uint8_t> &len)
{
    return std::all_of(len.begin(), len.end(), [](uint8_t l) { return l == 0; });
}

// The T and P tables' length list: 3 bits, or "111" then ones and a zero.
void writePtLengths(BitWriter &out, const std::vector<uint8_t> &len, int countBits, int special)
{
    const int n = usedCount(len);
    out.put(countBits, uint32_t(n));
    int i = 0;
    while (i < n) {
        // Length 6 goes out as 110, 7 as 1110 in 4 bits and 8 as 11110 in 5 bits.
        const int k = len[size_t(i++)];
        if (k <= 6)
            out.put(3, uint32_t(k));
        else
            out.put(k - 3, (1u << (k - 3)) - 2);
        // With lengths 2, 2, 0, 0, 0, 3 the third one leaves i at 3; two more zeros are skipped, 2
        // is written and coding resumes at index 5. Places past n count as zeros. A special of -1
        // turns this off, as i is at least 1 here.
        if (i == special) {
            while (i < 6 && (i >= n || len[size_t(i)] == 0))
                ++i;
            out.put(2, uint32_t(i - 3));
        }
    }
}

} // namespace

Lh5Encoder::Lh5Encoder(Sink sink)
    : m_sink(std::move(sink)), m_buf(size_t(kBufferSize)), m_head(size_t(1) << kHashBits, -1),
      m_prev(size_t(kPrevSize), -1), m_bits(m_out)
{
    m_codes.reserve(kBlockCodes);
    m_distances.reserve(kBlockCodes);
}

Lh5Encoder::~Lh5Encoder() = default;

bool Lh5Encoder::write(const uint8_t *data, size_t size)
{
    while (size > 0 && !m_failed) {
        int64_t space = kBufferSize - (m_end - m_base);
        if (space == 0) {
            // Keeps a full window before m_pos, which also covers the pending byte at m_pos - 1.
            // Earlier compress(false) calls left at most kMaxMatch bytes unread, so m_pos is near
            // m_end and the move is sure to free room.
            const int64_t keep = std::max(m_base, m_pos - kWindowSize - 1);
            std::memmove(m_buf.data(), m_buf.data() + (keep - m_base), size_t(m_end - keep));
            m_base = keep;
            space = kBufferSize - (m_end - m_base);
        }
        const size_t n = size_t(std::min<int64_t>(space, int64_t(size)));
        std::memcpy(m_buf.data() + (m_end - m_base), data, n);
        m_end += int64_t(n);
        data += n;
        size -= n;
        compress(false);
    }
    return !m_failed;
}

bool Lh5Encoder::finish()
{
    // The order matters: the held-back bytes become codes, the codes a last short block, and the
    // writer's remaining bits must reach m_out before it is drained.
    compress(true);
    flushBlock();
    m_bits.flush();
    return drain();
}

// Puts pos at the head of its hash chain. Each position may go in only once, or its link would
// point to itself. The last two positions of the stream have no three bytes to hash and are left
// out.
void Lh5Encoder::insert(int64_t pos)
{
    if (pos + kMinMatch > m_end)
        return;
    const uint32_t h = hashAt(m_buf.data() + (pos - m_base));
    m_prev[size_t(pos & (kPrevSize - 1))] = m_head[h];
    m_head[h] = pos;
}

// Walks the chain from newest to oldest and reports only a match longer than prevLength; otherwise
// length is 0. The caller must have inserted pos first, because the walk starts at the link stored
// for pos.
void Lh5Encoder::findMatch(int64_t pos, int available, int prevLength, int &length, int &distance)
{
    length = 0;
    distance = 0;
    if (available < kMinMatch || prevLength >= available)
        return;
    int best = std::max(prevLength, kMinMatch - 1);
    int chain = prevLength >= kGoodLength ? kMaxChain / 4 : kMaxChain;
    const uint8_t *scan = m_buf.data() + (pos - m_base);
    const int64_t limit = std::max(pos - kWindowSize, m_base);
    int64_t cand = m_prev[size_t(pos & (kPrevSize - 1))];
    while (cand >= limit && chain-- > 0) {
        const uint8_t *m = m_buf.data() + (cand - m_base);
        // Comparing the byte at best first rejects candidates that cannot beat the current length.
        // best stays below available, so the read stays inside the buffered data.
        if (m[best] == scan[best] && m[0] == scan[0] && m[1] == scan[1]) {
            const int l = commonLength(m, scan, available);
            if (l > best) {
                best = l;
                length = l;
                distance = int(pos - cand);
                if (l >= available)
                    break;
            }
        }
        // Links within the window are intact: a slot is reused only 2 * kWindowSize positions
        // later. Older links may be stale, but the limit test ends the walk before they are
        // followed.
        cand = m_prev[size_t(cand & (kPrevSize - 1))];
    }
    if (length == kMinMatch && distance > kTooFar)
        length = 0;
}

void Lh5Encoder::compress(bool final)
{
    // Until the final call a position is handled only with more than kMaxMatch bytes ahead, so the
    // end of one write() cannot cut a match short.
    while (!m_failed && (m_end - m_pos > kMaxMatch || (final && m_pos < m_end))) {
        const int available = int(std::min<int64_t>(kMaxMatch, m_end - m_pos));
        insert(m_pos);
        int length = 0, distance = 0;
        if (!m_pending || m_pendingLength < kMaxLazy)
            findMatch(m_pos, available, m_pending ? m_pendingLength : 0, length, distance);
        // The decision on position m_pos - 1 was put off by one step. Its match wins unless m_pos
        // has a strictly longer one; in that case the earlier byte becomes a literal and the new
        // match waits in turn.
        if (m_pending && m_pendingLength >= kMinMatch && length <= m_pendingLength) {
            emitMatch(m_pendingLength, m_pendingDistance);
            // A pending match of length 5 at 100 is decided at m_pos 101: stop is 105, 101 is
            // already inserted, and the loop adds 102 to 104.
            const int64_t stop = m_pos - 1 + m_pendingLength;
            for (int64_t q = m_pos + 1; q < stop; ++q)
                insert(q);
            m_pos = stop;
            m_pending = false;
            continue;
        }
        if (m_pending)
            emitLiteral(m_buf[size_t(m_pos - 1 - m_base)]);
        m_pending = true;
        m_pendingLength = length;
        m_pendingDistance = distance;
        ++m_pos;
    }
    if (final && m_pending) {
        // The last pending position had one byte ahead of it, too few for a match, so it can only
        // be a literal.
        emitLiteral(m_buf[size_t(m_pos - 1 - m_base)]);
        m_pending = false;
    }
}

void Lh5Encoder::emitLiteral(uint8_t byte)
{
    m_codes.push_back(byte);
    // A filler that keeps m_distances in step with m_codes, as flushBlock() reads both by one
    // index.
    m_distances.push_back(0);
    if (m_codes.size() == kBlockCodes)
        flushBlock();
}

void Lh5Encoder::emitMatch(int length, int distance)
{
    m_codes.push_back(uint16_t(kLiteralCount + length - kMinMatch));
    m_distances.push_back(uint16_t(distance - 1));
    if (m_codes.size() == kBlockCodes)
        flushBlock();
}

void Lh5Encoder::flushBlock()
{
    if (m_codes.empty())
        return;
    uint32_t cfreq[kCSymbols] = {};
    uint32_t pfreq[kPSymbols] = {};
    for (size_t i = 0; i < m_codes.size(); ++i) {
        ++cfreq[m_codes[i]];
        if (m_codes[i] >= kLiteralCount)
            ++pfreq[distanceClass(m_distances[i])];
    }
    const std::vector<uint8_t> clen = codeLengths(cfreq, kCSymbols);
    const std::vector<uint16_t> ccode = canonicalCodes(clen.data(), kCSymbols);

    m_bits.put(16, uint32_t(m_codes.size()));
    // All-zero lengths are written in the one-symbol form: an unused T table, then a C count of 0
    // and the symbol itself. The codes below then take no bits.
    if (allZero(clen)) {
        m_bits.put(kTCountBits, 0);
        m_bits.put(kTCountBits, 0);
        m_bits.put(kCCountBits, 0);
        m_bits.put(kCCountBits, uint32_t(firstUsed(cfreq, kCSymbols)));
    } else {
        uint32_t tfreq[kTSymbols] = {};
        // This pass counts the T symbols and the one below writes them; both must see the same
        // clen, or a symbol without a code could turn up.
        forEachCLengthSymbol(clen, [&](int sym, int, int) { ++tfreq[sym]; });
        const std::vector<uint8_t> tlen = codeLengths(tfreq, kTSymbols);
        const std::vector<uint16_t> tcode = canonicalCodes(tlen.data(), kTSymbols);
        if (allZero(tlen)) {
            m_bits.put(kTCountBits, 0);
            m_bits.put(kTCountBits, uint32_t(firstUsed(tfreq, kTSymbols)));
        } else {
            writePtLengths(m_bits, tlen, kTCountBits, 3);
        }
        m_bits.put(kCCountBits, uint32_t(usedCount(clen)));
        forEachCLengthSymbol(clen, [&](int sym, int extraBits, int extra) {
            m_bits.put(tlen[size_t(sym)], tcode[size_t(sym)]);
            m_bits.put(extraBits, uint32_t(extra));
        });
    }

    const std::vector<uint8_t> plen = codeLengths(pfreq, kPSymbols);
    const std::vector<uint16_t> pcode = canonicalCodes(plen.data(), kPSymbols);
    if (allZero(plen)) {
        m_bits.put(kPCountBits, 0);
        m_bits.put(kPCountBits, uint32_t(firstUsed(pfreq, kPSymbols)));
    } else {
        writePtLengths(m_bits, plen, kPCountBits, -1);
    }

    for (size_t i = 0; i < m_codes.size(); ++i) {
        const uint16_t c = m_codes[i];
        m_bits.put(clen[c], ccode[c]);
        if (c < kLiteralCount)
            continue;
        const uint32_t d = m_distances[i];
        const int pc = distanceClass(d);
        m_bits.put(plen[size_t(pc)], pcode[size_t(pc)]);
        // The class implies the top bit, so only the lower ones are sent: d = 5 has class 3 and
        // sends 01. This relies on put() ignoring the bits of d above pc - 1.
        if (pc > 1)
            m_bits.put(pc - 1, d);
    }
    m_codes.clear();
    m_distances.clear();
    if (m_out.size() >= kDrainBytes)
        drain();
}

bool Lh5Encoder::drain()
{
    if (!m_failed && !m_out.empty()) {
        if (!m_sink(m_out.data(), m_out.size()))
            m_failed = true;
        m_packed += m_out.size();
    }
    // Emptied after a refusal too, so output does not pile up; m_failed keeps the error for
    // write() and finish().
    m_out.clear();
    return !m_failed;
}

} // namespace lha
