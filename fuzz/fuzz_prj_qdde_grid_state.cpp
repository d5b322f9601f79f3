// Feeds arbitrary bytes to the reader of the project bill/quota panel's grid layout file. Bytes
// that read must write a file that reads back to the same layout text and writes the same bytes.
#include "Forms/bills/unFrmPrjQDDE.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString file = FuzzFolder() + QStringLiteral("frmPrjQDDE.xml");
    FuzzWriteBytes(file, Data, Size);
    QString text;
    if (!ReadPrjQDDEGridStateFile(file, text))
        return 0;
    const QByteArray first = WritePrjQDDEGridState(text);
    FuzzWriteBytes(file, reinterpret_cast<const uint8_t*>(first.constData()), size_t(first.size()));
    QString again;
    if (!ReadPrjQDDEGridStateFile(file, again) || again != text || WritePrjQDDEGridState(again) != first)
        std::abort();
    return 0;
}
