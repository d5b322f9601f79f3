// Table files, round trip: a file the reader accepts is saved (or refused with a clear
// error), and the saved file must read back and save to the same bytes. A refused save
// leaves the previous file untouched.
#include "fuzz_support.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaStbFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString dir = FuzzFolder();
    const QString in = dir + QStringLiteral("in.stb");
    const QString out1 = dir + QStringLiteral("first.stb");
    const QString out2 = dir + QStringLiteral("second.stb");
    FuzzWriteBytes(in, data, size);
    TCaStbFile first;
    if (first.ReadFromXMLFile(in) != 0)
        return 0;
    const QByteArray previous("previous");
    FuzzWriteBytes(out1, reinterpret_cast<const uint8_t*>(previous.constData()), size_t(previous.size()));
    try {
        if (first.SaveToXMLFile(out1) != 0)
            return 0;
    } catch (const ECaException&) {
        if (FuzzReadBytes(out1) != previous) {
            std::fprintf(stderr, "a refused save changed the file\n");
            std::abort();
        }
        return 0;
    }
    const QByteArray bytes1 = FuzzReadBytes(out1);
    TCaStbFile second;
    if (second.ReadFromXMLFile(out1) != 0)
        FuzzUnreadable("table file", second.ErrorMessage(), bytes1);
    QFile::remove(out2);
    try {
        second.SaveToXMLFile(out2);
    } catch (const ECaException& e) {
        FuzzUnreadable("table file", e.Message(), bytes1);
    }
    FuzzRequireEqual(bytes1, FuzzReadBytes(out2), "table file");
    return 0;
}
