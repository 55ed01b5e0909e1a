#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace lha {

// Reads bits most significant first from a byte source limited to a member's
// packed size. Past that limit it supplies zero bits but counts them, so a
// look-ahead at the last code is harmless and consuming beyond is detected.
class BitReader
{
public:
    // Fills up to size bytes, returns how many (0 at the end or on failure).
    using Source = std::function<int64_t(uint8_t *data, int64_t size)>;

    BitReader(Source source, uint64_t limitBytes);

    uint32_t peek(int n)
    {
        if (m_count < n)
            refill();
        return uint32_t(m_bits >> (64 - n));
    }
    void skip(int n)
    {
        m_bits <<= n;
        m_count -= n;
        m_consumed += uint64_t(n);
    }
    uint32_t get(int n)
    {
        if (n == 0)
            return 0;
        uint32_t v = peek(n);
        skip(n);
        return v;
    }
    // True once more bits were consumed than the packed data holds.
    bool overrun() const { return m_consumed > m_limitBits; }
    bool readFailed() const { return m_readFailed; }

private:
    void refill();
    bool fillBuffer();

    Source m_source;
    uint64_t m_limitBits;
    uint64_t m_leftBytes;
    uint64_t m_consumed = 0;
    uint64_t m_bits = 0;
    int m_count = 0;
    std::vector<uint8_t> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_readFailed = false;
};

// Collects bits most significant first into a byte vector.
class BitWriter
{
public:
    explicit BitWriter(std::vector<uint8_t> &out) : m_out(out) {}

    void put(int n, uint32_t value)
    {
        if (n == 0)
            return;
        m_bits = (m_bits << n) | (value & ((1u << n) - 1u));
        m_count += n;
        while (m_count >= 8) {
            m_count -= 8;
            m_out.push_back(uint8_t(m_bits >> m_count));
        }
    }
    // Pads the last byte with zero bits.
    void flush()
    {
        if (m_count > 0)
            m_out.push_back(uint8_t(m_bits << (8 - m_count)));
        m_count = 0;
        m_bits = 0;
    }

private:
    std::vector<uint8_t> &m_out;
    uint64_t m_bits = 0;
    int m_count = 0;
};

} // namespace lha
