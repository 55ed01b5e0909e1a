#pragma once

#include <cstddef>
#include <cstdint>

namespace lha {

// The archive's CRC-16: polynomial 0x8005, reflected, starting at 0.
class Crc16
{
public:
    void update(const uint8_t *data, size_t size);
    uint16_t value() const { return m_crc; }

    static uint16_t of(const uint8_t *data, size_t size)
    {
        Crc16 c;
        c.update(data, size);
        return c.value();
    }

private:
    uint16_t m_crc = 0;
};

} // namespace lha
