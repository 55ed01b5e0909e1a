// Fuzz target for the archive reader: lists the input and unpacks every
// member into a device that only counts. Built for libFuzzer by
// scripts/fuzz-lha and, with fuzz_loop.cpp, as a short test of the suite.

#include "platform/lha/lha.h"

#include <QBuffer>

#include <cstdint>

namespace {

class CountingDevice : public QIODevice
{
public:
    qint64 count = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        count += len;
        return len;
    }
};

// Unpacking is linear in the declared size; past this a member is only a
// longer run of what was already tried.
constexpr qint64 kOutputCap = 4 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QList<lha::Member> members;
    if (lha::list(in, &members).isError())
        return 0;
    for (const lha::Member &m : members) {
        in.seek(0);
        CountingDevice out;
        out.open(QIODevice::WriteOnly);
        const db::Error e = lha::unpack(in, m.name, out, [](qint64 done, qint64) { return done < kOutputCap; });
        if (!e.isError() && out.count != m.originalSize)
            __builtin_trap(); // a success must deliver exactly the declared bytes
    }
    return 0;
}
