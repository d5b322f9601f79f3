// Feeds arbitrary bytes to the reader of the component summary panel's grid layout file. Bytes
// that read must write a file that reads back to the same layout text and writes the same bytes.
#include "Forms/reports/unFrmCompSummaryListState.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString file = FuzzFolder() + QStringLiteral("frmCompSummaryList.xml");
    FuzzWriteBytes(file, Data, Size);
    QString text;
    if (!ReadCompSummaryListGridStateFile(file, text))
        return 0;
    const QByteArray first = WriteCompSummaryListGridState(text);
    FuzzWriteBytes(file, reinterpret_cast<const uint8_t*>(first.constData()), size_t(first.size()));
    QString again;
    if (!ReadCompSummaryListGridStateFile(file, again) || again != text || WriteCompSummaryListGridState(again) != first)
        std::abort();
    return 0;
}
