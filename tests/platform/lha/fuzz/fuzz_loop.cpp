// A mutation loop around the fuzz target for builds without libFuzzer:
//   fuzz_loop <inputs> <first seed> <seconds allowed per input> <seed folder>...
// Each input is a seed archive changed by one to eight mutations. It stops at
// the first input that takes too long and writes it to slow-input.lzh.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <vector>

// Its result is ignored: the target in fuzz_reader.cpp returns 0 even for an archive it cannot
// list, and reports a broken promise by trapping, which ends the process before slow-input.lzh is
// written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// All choices draw on this one state, so the same first seed over the same seed files replays the
// same inputs. One extra draw anywhere changes everything after it.
uint64_t g_state = 1;
// SplitMix64: the state only steps by an odd constant, so it visits all 64-bit values, 0 included,
// and the mixing works on a copy.
uint64_t next()
{
    g_state += 0x9E3779B97F4A7C15ull;
    uint64_t z = g_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Gives 0 to n - 1. For n = 0 it gives 0 and draws nothing, so callers must check for emptiness
// before they index.
size_t below(size_t n) { return n ? size_t(next() % n) : 0; }

// Changes b in place and may leave it empty. seeds must not be empty, and b must not be one of
// them, since a splice inserts from a seed into b.
void mutate(std::vector<uint8_t> &b, const std::vector<std::vector<uint8_t>> &seeds)
{
    static const uint32_t interesting[] = {0, 1, 2, 3, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0xFFFF,
                                           0x10000, 0x7FFFFFFF, 0xFFFFFFFF};
    const int rounds = 1 + int(below(8));
    for (int r = 0; r < rounds; ++r) {
        // The size itself is a possible position: there an insertion appends, while an overwrite,
        // a cut or a deletion does nothing.
        const size_t at = below(b.size() + 1);
        switch (below(7)) {
        case 0: // flip a bit
            if (!b.empty())
                b[below(b.size())] ^= uint8_t(1u << below(8));
            break;
        case 1: // a random byte
            if (!b.empty())
                b[below(b.size())] = uint8_t(next());
            break;
        case 2: { // an interesting 8, 16 or 32-bit value
            const uint32_t v = interesting[below(sizeof interesting / sizeof *interesting)];
            // One, two or four bytes, low byte first: 0x7FFF at width 2 is stored as FF 7F.
            const size_t width = size_t(1) << below(3);
            for (size_t k = 0; k < width && at + k < b.size(); ++k)
                b[at + k] = uint8_t(v >> (8 * k));
            break;
        }
        case 3: // cut
            b.resize(at);
            break;
        case 4: // delete a run
            if (at < b.size())
                b.erase(b.begin() + long(at), b.begin() + long(std::min(b.size(), at + 1 + below(16))));
            break;
        case 5: { // insert random bytes
            const size_t n = 1 + below(16);
            for (size_t k = 0; k < n; ++k)
                b.insert(b.begin() + long(std::min(at, b.size())), uint8_t(next()));
            break;
        }
        case 6: { // splice in a piece of another seed
            const std::vector<uint8_t> &s = seeds[below(seeds.size())];
            // An empty seed gives from = 0 and n = 0, so nothing is inserted.
            const size_t from = below(s.size());
            const size_t n = std::min(s.size() - from, 1 + below(64));
            b.insert(b.begin() + long(std::min(at, b.size())), s.begin() + long(from), s.begin() + long(from + n));
            break;
        }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: fuzz_loop <inputs> <first seed> <seconds per input> <seed folder>...\n");
        return 2;
    }
    const long long inputs = std::atoll(argv[1]);
    g_state = std::strtoull(argv[2], nullptr, 10);
    const double allowed = std::atof(argv[3]);

    std::vector<std::vector<uint8_t>> seeds;
    for (int a = 4; a < argc; ++a) {
        const QDir folder(QString::fromLocal8Bit(argv[a]));
        // QDir sorts by name unless told otherwise, which keeps the seed indexes stable between
        // runs.
        for (const QString &name : folder.entryList(QDir::Files)) {
            QFile f(folder.filePath(name));
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray b = f.readAll();
                seeds.emplace_back(b.begin(), b.end());
            }
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds\n");
        return 2;
    }
    // The unchanged seeds go first and untimed, so a trap here is not due to a mutation.
    for (const auto &s : seeds)
        LLVMFuzzerTestOneInput(s.data(), s.size());

    double slowest = 0;
    QElapsedTimer all;
    all.start();
    for (long long i = 0; i < inputs; ++i) {
        // A fresh copy each time, so mutations do not pile up from input to input.
        std::vector<uint8_t> b = seeds[below(seeds.size())];
        mutate(b, seeds);
        QElapsedTimer t;
        t.start();
        LLVMFuzzerTestOneInput(b.data(), b.size());
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (s > slowest)
            slowest = s;
        if (s > allowed) {
            QFile out(QStringLiteral("slow-input.lzh"));
            if (out.open(QIODevice::WriteOnly))
                out.write(reinterpret_cast<const char *>(b.data()), qint64(b.size()));
            std::fprintf(stderr, "input %lld took %.3f s (allowed %.3f s): written to slow-input.lzh\n", i, s, allowed);
            return 1;
        }
    }
    std::printf("%lld inputs from %zu seeds in %.1f s, slowest %.4f s\n", inputs, seeds.size(),
                double(all.elapsed()) / 1000.0, slowest);
    return 0;
}
