#pragma once

#include "bitstream_p.h"
#include "huffman_p.h"
#include "lha.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lha {

constexpr int kWindowBits = 13;
constexpr int kWindowSize = 1 << kWindowBits;    // farthest distance
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr int kLiteralCount = 256;
constexpr int kCSymbols = kLiteralCount + kMaxMatch - kMinMatch + 1; // 510
constexpr int kPSymbols = kWindowBits + 1;       // 14
constexpr int kTSymbols = 19;
constexpr int kCCountBits = 9;
constexpr int kPCountBits = 4;
constexpr int kTCountBits = 5;

// Compresses a stream into -lh5- data handed to the sink as it is made.
class Lh5Encoder
{
public:
    using Sink = std::function<bool(const uint8_t *data, size_t size)>;

    explicit Lh5Encoder(Sink sink);
    ~Lh5Encoder();

    // False once the sink failed.
    bool write(const uint8_t *data, size_t size);
    bool finish();
    uint64_t packedSize() const { return m_packed; }

private:
    void compress(bool final);
    void findMatch(int64_t pos, int available, int prevLength, int &length, int &distance);
    void insert(int64_t pos);
    void emitLiteral(uint8_t byte);
    void emitMatch(int length, int distance);
    void flushBlock();
    bool drain();

    Sink m_sink;
    bool m_failed = false;
    uint64_t m_packed = 0;

    // Input: buf[i] is the byte at absolute position m_base + i.
    std::vector<uint8_t> m_buf;
    int64_t m_base = 0;
    int64_t m_pos = 0;   // next position to code
    int64_t m_end = 0;   // one past the last byte read
    int64_t m_inserted = 0; // positions below this are in the hash chains
    std::vector<int64_t> m_head;
    std::vector<int64_t> m_prev;
    // Lazy matching: a match found at m_pos - 1 that waits for m_pos's.
    bool m_pending = false;
    int m_pendingLength = 0;
    int m_pendingDistance = 0;

    // One block of codes: C symbol and, for matches, distance - 1.
    std::vector<uint16_t> m_codes;
    std::vector<uint16_t> m_distances;
    std::vector<uint8_t> m_out;
    BitWriter m_bits;
};

// Decodes -lh5- data into a sink, stopping at the member's declared size.
// The sink gets every byte in order; the CRC is the caller's.
class Lh5Decoder
{
public:
    using Sink = std::function<bool(const uint8_t *data, size_t size)>;

    // Fault::None, or the damage found; WriteFailed when the sink refused.
    static Fault decode(BitReader &in, uint64_t originalSize, const Sink &sink);
};

} // namespace lha
