// Feeds arbitrary bytes to the reader of the component table's grid layout file. Bytes that read
// must write a file that reads back to the same layout text and writes the same bytes.
#include "Forms/library_forms/unFrmEstimating.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString file = FuzzFolder() + QStringLiteral("frmEstimating.xml");
    FuzzWriteBytes(file, Data, Size);
    QString text;
    if (!ReadEstimatingGridStateFile(file, text))
        return 0;
    const QByteArray first = WriteEstimatingGridState(text);
    FuzzWriteBytes(file, reinterpret_cast<const uint8_t*>(first.constData()), size_t(first.size()));
    QString again;
    if (!ReadEstimatingGridStateFile(file, again) || again != text || WriteEstimatingGridState(again) != first)
        std::abort();
    return 0;
}
