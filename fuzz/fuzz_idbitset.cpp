// Feeds arbitrary bytes to the reader of the identifier bit set ("GeneratorIDSet.bs"). Every
// byte string is a bit set; what was read must be written, read back and written again with
// the same bytes, and the lowest free number must be the first clear bit.
#include "BusiModel/project/unIdBitSet.h"
#include "fuzz_support.h"
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Write(const TBits& ABits)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveBitsToStream(ABits, &buffer);
    return buffer.data();
}

TBits Read(const QByteArray& ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    TBits bits;
    LoadBitsFromStream(bits, &buffer);
    return bits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    TBits bits;
    try {
        bits = Read(input);
    } catch (const EBitsError&) {
        return 0;   // longer than a bit set can be
    }
    const QByteArray text = Write(bits);
    FuzzRequireEqual(input, text, "identifier bit set");
    FuzzRequireEqual(text, Write(Read(text)), "identifier bit set");
    qint32 open = 0;
    while (open < bits.Size() && bits.Bit(open))
        ++open;
    if (bits.OpenBit() != open)
        std::abort();
    return 0;
}
