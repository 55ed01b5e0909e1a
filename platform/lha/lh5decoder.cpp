/*
 * Unpacks -lh5- data: BitReader turns the byte source into bits, and Lh5Decoder::decode turns
 * those into literals and copies in a ring buffer that it hands to the sink in pieces. Each block
 * brings three tables, read in a fixed order because the first one codes the lengths of the
 * second. Input past the end reads as zero bits, so the loops check overrun() as they go instead
 * of testing each read.
 */
#include "lh5_p.h"

#include <algorithm>

namespace lha {

BitReader::BitReader(Source source, uint64_t limitBytes)
    : m_source(std::move(source)), m_limitBits(limitBytes * 8), m_leftBytes(limitBytes),
      m_buffer(size_t(1) << 16)
{
}

bool BitReader::fillBuffer()
{
    if (m_leftBytes == 0 || m_readFailed)
        return false;
    const int64_t want = int64_t(std::min<uint64_t>(m_leftBytes, m_buffer.size()));
    const int64_t got = m_source(m_buffer.data(), want);
    // Clearing m_leftBytes stops further calls to the source. A positive short read is fine, as
    // the next call asks for the rest.
    if (got <= 0) {
        m_readFailed = got < 0;
        m_leftBytes = 0;
        return false;
    }
    m_leftBytes -= uint64_t(got);
    m_pos = 0;
    m_end = size_t(got);
    return true;
}

void BitReader::refill()
{
    // Leaves at least 57 valid bits, well above the 16 that a peek here asks for at most. Each
    // byte lands directly below the bits already held.
    while (m_count <= 56) {
        uint8_t byte = 0;
        if (m_pos < m_end || fillBuffer())
            byte = m_buffer[m_pos++];
        m_bits |= uint64_t(byte) << (56 - m_count);
        m_count += 8;
    }
}

namespace {

constexpr int kRingSize = 1 << 16;
constexpr uint32_t kRingMask = kRingSize - 1;
// At most 32767 bytes wait before a symbol and a match adds up to 256, so bytes not yet flushed
// are never overwritten and the 8 KB window stays intact.
constexpr int kFlushAt = kRingSize / 2;

// The T and P tables' lengths.
Fault readPtLengths(BitReader &in, HuffmanDecoder &table, int count, int countBits, int special)
{
    const int n = int(in.get(countBits));
    if (n == 0) {
        const int symbol = int(in.get(countBits));
        if (symbol >= count)
            return Fault::BadTable;
        table.setSingle(symbol);
        return Fault::None;
    }
    if (n > count)
        return Fault::BadTable;
    uint8_t len[kTSymbols] = {};
    int i = 0;
    while (i < n) {
        int c = int(in.get(3));
        // 7 is extended by one for each following 1 bit up to a 0 bit: 111 110 means 9.
        if (c == 7) {
            while (in.get(1) == 1) {
                if (++c > kMaxCodeBits)
                    return Fault::BadTable;
            }
        }
        len[i++] = uint8_t(c);
        // After this many lengths a two-bit count of zero lengths follows. The jump can pass n but
        // stays within len; -1 turns it off.
        if (i == special)
            i += int(in.get(2));
        if (in.overrun())
            return Fault::TruncatedData;
    }
    return table.setLengths(len, count) ? Fault::None : Fault::BadTable;
}

Fault readCLengths(BitReader &in, const HuffmanDecoder &t, HuffmanDecoder &table)
{
    const int n = int(in.get(kCCountBits));
    if (n == 0) {
        const int symbol = int(in.get(kCCountBits));
        if (symbol >= kCSymbols)
            return Fault::BadTable;
        table.setSingle(symbol);
        return Fault::None;
    }
    if (n > kCSymbols)
        return Fault::BadTable;
    uint8_t len[kCSymbols] = {};
    int i = 0;
    while (i < n) {
        const int s = t.decode(in);
        // Symbols 3 to 18 stand for lengths 1 to 16. The lower ones are runs of zeros: 0 is a
        // single one, 1 is 3 to 18, and 2 is 20 or more.
        if (s > 2) {
            len[i++] = uint8_t(s - 2);
        } else {
            const int zeros = s == 0 ? 1 : s == 1 ? int(in.get(4)) + 3 : int(in.get(kCCountBits)) + 20;
            // A run may pass n but not the end of the array.
            if (i + zeros > kCSymbols)
                return Fault::BadTable;
            i += zeros;
        }
        if (in.overrun())
            return Fault::TruncatedData;
    }
    return table.setLengths(len, kCSymbols) ? Fault::None : Fault::BadTable;
}

} // namespace

Fault Lh5Decoder::decode(BitReader &in, uint64_t originalSize, const Sink &sink)
{
    std::vector<uint8_t> ring(kRingSize);
    uint64_t produced = 0;
    uint64_t flushed = 0;
    auto flush = [&]() {
        // Pending bytes that wrap around the ring go out in two pieces, the first ending at the
        // ring's edge.
        while (flushed < produced) {
            const uint32_t start = uint32_t(flushed & kRingMask);
            const size_t n = size_t(std::min<uint64_t>(produced - flushed, kRingSize - start));
            if (!sink(ring.data() + start, n))
                return false;
            flushed += n;
        }
        return true;
    };

    HuffmanDecoder t, c, p;
    uint32_t blockLeft = 0;
    while (produced < originalSize) {
        if (blockLeft == 0) {
            blockLeft = in.get(16);
            if (in.overrun())
                return Fault::TruncatedData;
            // A count of 0 would make the decrement below wrap around.
            if (blockLeft == 0)
                return Fault::BadBlock;
            Fault f = readPtLengths(in, t, kTSymbols, kTCountBits, 3);
            if (f == Fault::None)
                f = readCLengths(in, t, c);
            if (f == Fault::None)
                f = readPtLengths(in, p, kPSymbols, kPCountBits, -1);
            if (f == Fault::None && in.overrun())
                f = Fault::TruncatedData;
            if (f != Fault::None)
                return f;
        }
        const int sym = c.decode(in);
        --blockLeft;
        if (sym < kLiteralCount) {
            ring[produced++ & kRingMask] = uint8_t(sym);
        } else {
            const int pc = p.decode(in);
            // The P symbol is the bit length of distance - 1, whose top bit is implied: 13 gives
            // 4096 plus 12 more bits, so the farthest distance is 8192.
            const uint32_t d = pc == 0 ? 0 : (1u << (pc - 1)) + in.get(pc - 1);
            const uint64_t distance = uint64_t(d) + 1;
            if (distance > produced)
                return Fault::BadDistance;
            // Symbol 256 means length 3 and 509 means 256. The last match is cut at the declared
            // size.
            const uint64_t length = std::min<uint64_t>(uint64_t(sym - kLiteralCount + kMinMatch),
                                                       originalSize - produced);
            uint64_t from = produced - distance;
            // Copied one byte at a time because source and target may overlap: distance 1 with
            // length 5 repeats the last byte five times.
            for (uint64_t k = 0; k < length; ++k)
                ring[produced++ & kRingMask] = ring[from++ & kRingMask];
        }
        if (in.overrun())
            return Fault::TruncatedData;
        if (produced - flushed >= uint64_t(kFlushAt) && !flush())
            return Fault::WriteFailed;
    }
    // The loop sees a failed read as zero bits, so it is reported here unless those bits led to
    // another fault first.
    if (in.readFailed())
        return Fault::ReadFailed;
    return flush() ? Fault::None : Fault::WriteFailed;
}

} // namespace lha
