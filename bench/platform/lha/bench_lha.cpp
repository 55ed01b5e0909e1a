// Packing and unpacking a 260 MB data file, and the archive's size against
// the one jlha-utils makes of the same file. Measures only.

#include "platform/lha/lha.h"
#include "tests/platform/lha/lhakit.h"
#include "tests/platform/lha/sampledata.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kDataFileSize = 260'000'000;

// dir has to stay the first member: the two paths below are built from it as members are
// initialised in order of declaration.
struct Files
{
    QTemporaryDir dir;
    QString source = dir.filePath(QStringLiteral("rumo2data2K.mdb"));
    QString archive = dir.filePath(QStringLiteral("rumo2data2K.lzh"));
    // Stays -1 when the peer tool is absent or fails, and the peer counters are then left out.
    qint64 peerArchiveSize = -1;

    Files()
    {
        lhatest::writeSample(source, lhatest::Sample::DataFile, kDataFileSize);
        const QString jlha = lhatest::jlha();
        // The tool is run inside the temporary folder, so the bare file names reach the sample
        // just written there.
        if (!jlha.isEmpty()
            && lhatest::run(jlha, {QStringLiteral("a2q"), QStringLiteral("peer.lzh"), QStringLiteral("rumo2data2K.mdb")},
                            dir.path()) == 0)
            peerArchiveSize = QFileInfo(dir.filePath(QStringLiteral("peer.lzh"))).size();
    }
};

Files &files()
{
    // Built on the first call and kept for both benchmarks, so the large sample is written once
    // and outside the timed loops.
    static Files f;
    return f;
}

void BM_PackDataFile(benchmark::State &state)
{
    Files &f = files();
    for (auto _ : state) {
        if (lha::packFile(f.archive, f.source, "rumo2data2K.mdb").isError())
            state.SkipWithError("packing failed");
    }
    const qint64 size = QFileInfo(f.archive).size();
    // Throughput counts the unpacked size, here and in the unpacking, so the two rates compare
    // directly.
    state.SetBytesProcessed(state.iterations() * kDataFileSize);
    state.counters["archive_MB"] = double(size) / 1e6;
    if (f.peerArchiveSize > 0) {
        state.counters["peer_archive_MB"] = double(f.peerArchiveSize) / 1e6;
        // Below 1 means this archive is the smaller one: 90 MB against 100 MB gives 0.9.
        state.counters["size_vs_peer"] = double(size) / double(f.peerArchiveSize);
    }
}
BENCHMARK(BM_PackDataFile)->Unit(benchmark::kSecond)->Iterations(1);

void BM_UnpackDataFile(benchmark::State &state)
{
    Files &f = files();
    // A benchmark filter can leave out the packing, so the archive is made here, untimed, if it is
    // not there yet.
    if (!QFileInfo::exists(f.archive))
        lha::packFile(f.archive, f.source, "rumo2data2K.mdb");
    const QString target = f.dir.filePath(QStringLiteral("back.mdb"));
    for (auto _ : state) {
        if (lha::unpack(f.archive, "rumo2data2K.mdb", target).isError())
            state.SkipWithError("unpacking failed");
    }
    state.SetBytesProcessed(state.iterations() * kDataFileSize);
}
BENCHMARK(BM_UnpackDataFile)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
