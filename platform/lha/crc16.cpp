#include "crc16.h"

#include <array>

namespace lha {

namespace {

// Four tables so that four bytes are folded per step; the CRC runs over every
// byte of a 260 MB data file twice (pack and unpack).
using Tables = std::array<std::array<uint16_t, 256>, 4>;

Tables makeTables()
{
    Tables t{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t c = uint16_t(i);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? uint16_t((c >> 1) ^ 0xA001) : uint16_t(c >> 1);
        t[0][i] = c;
    }
    for (unsigned i = 0; i < 256; ++i)
        for (int k = 1; k < 4; ++k)
            t[k][i] = uint16_t((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
    return t;
}

const Tables &tables()
{
    static const Tables t = makeTables();
    return t;
}

} // namespace

void Crc16::update(const uint8_t *data, size_t size)
{
    const Tables &t = tables();
    uint32_t c = m_crc;
    while (size >= 4) {
        c ^= uint32_t(data[0]) | (uint32_t(data[1]) << 8);
        c = t[3][c & 0xFF] ^ t[2][(c >> 8) & 0xFF] ^ t[1][data[2]] ^ t[0][data[3]];
        data += 4;
        size -= 4;
    }
    while (size--)
        c = (c >> 8) ^ t[0][(c ^ *data++) & 0xFF];
    m_crc = uint16_t(c);
}

} // namespace lha
