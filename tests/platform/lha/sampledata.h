#pragma once

// Sample files for the archive tests and benchmarks, written in chunks so that
// a 260 MB file never sits in memory.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>

namespace lhatest {

// WindowRepeat: one random 8 KiB block over and over, so that matches reach
// exactly as far back as the window allows.
enum class Sample { Bytes, Repetitive, Random, WindowRepeat, DataFile };

// A small fast generator: the same seed gives the same file everywhere.
class Rng
{
public:
    explicit Rng(uint64_t seed) : m_state(seed ^ 0x9E3779B97F4A7C15ull) {}
    uint64_t next()
    {
        m_state += 0x9E3779B97F4A7C15ull;
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return uint32_t(next() % n); }

private:
    uint64_t m_state;
};

// One 4 KiB page of a database file: a page header, a cell pointer array and
// ledger rows (codes, names in CP932, dates, amounts) packed from the end,
// free space zeroed between, as a data file holds them.
inline void dataPage(Rng &rng, uint32_t pageNo, char *page)
{
    static const char *const names[] = {
        "\x8a\x94\x8e\xae\x89\xef\x8e\xd0\x8e\x52\x93\x63\x8f\xa4\x8e\x96",   // 株式会社山田商事
        "\x97\x4c\x8c\xc0\x89\xef\x8e\xd0\x8d\xb2\x93\xa1\x95\xa8\x8e\x59",   // 有限会社佐藤物産
        "\x93\x63\x92\x86\x8a\x94\x8e\xae\x89\xef\x8e\xd0",                   // 田中株式会社
        "\x8d\x82\x8b\xb4\x8f\xa4\x93\x58",                                   // 高橋商店
        "\x88\xc9\x93\xa1\x8c\x9a\x90\xdd",                                   // 伊藤建設
    };
    static const char *const items[] = {
        "\x83\x7b\x81\x5b\x83\x8b\x83\x79\x83\x93", "\x83\x6d\x81\x5b\x83\x67" "A4",
        "\x83\x52\x83\x73\x81\x5b\x97\x70\x8e\x86", "\x83\x74\x83\x40\x83\x43\x83\x8b",
        "\x83\x67\x83\x69\x81\x5b", "\x88\xf3\x8d\xfc\x97\x70\x8e\x86",
    };
    std::memset(page, 0, 4096);
    page[0] = 0x0D;
    std::memcpy(page + 4, &pageNo, 4);
    int end = 4096;
    int cells = 0;
    while (end > 400) {
        char row[160];
        const int n = std::snprintf(row, sizeof row, "%06u|%s|20%02u-%02u-%02u 00:00:00|%s|%u|%u.%02u|%u|",
                                    rng.below(5000) + 1, names[rng.below(5)], 10 + rng.below(15),
                                    1 + rng.below(12), 1 + rng.below(28), items[rng.below(6)],
                                    rng.below(100) + 1, rng.below(20000), rng.below(100),
                                    rng.below(1000000));
        if (end - n < 16 + 2 * (cells + 1))
            break;
        end -= n;
        std::memcpy(page + end, row, size_t(n));
        const uint16_t at = uint16_t(end);
        std::memcpy(page + 8 + 2 * cells, &at, 2);
        ++cells;
        if (rng.below(64) == 0)
            break; // partly filled pages, as after deletions
    }
    std::memcpy(page + 2, &cells, 2);
}

// Writes size bytes of the sample to path; false when the file cannot be written.
inline bool writeSample(const QString &path, Sample kind, qint64 size, uint64_t seed = 1)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    Rng rng(seed);
    QByteArray chunk(1 << 16, '\0');
    uint32_t pageNo = 0;
    qint64 left = size;
    qint64 done = 0;
    while (left > 0) {
        char *p = chunk.data();
        for (int i = 0; i < chunk.size();) {
            switch (kind) {
            case Sample::Bytes: p[i] = char((done + i) * 7 + ((done + i) >> 9)); ++i; break;
            case Sample::Repetitive: p[i] = "ABCABCABD"[(done + i) % 9]; ++i; break;
            case Sample::Random: {
                const uint64_t v = rng.next();
                std::memcpy(p + i, &v, 8);
                i += 8;
                break;
            }
            case Sample::WindowRepeat:
                if (done + i < 8192) {
                    const uint64_t v = rng.next();
                    std::memcpy(p + i, &v, 8);
                } else {
                    std::memcpy(p + i, p + ((i - 8192) & 0xFFFF), 8);
                }
                i += 8;
                break;
            case Sample::DataFile:
                dataPage(rng, pageNo++, p + i);
                i += 4096;
                break;
            }
        }
        const qint64 n = std::min<qint64>(left, chunk.size());
        if (f.write(chunk.constData(), n) != n)
            return false;
        left -= n;
        done += n;
    }
    return f.flush();
}

} // namespace lhatest
