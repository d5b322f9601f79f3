// Feeds arbitrary bytes to the reader of "手动定额规则.xml". Whatever was read must be written,
// read back and written again with the same bytes.
#include "BusiModel/expressions/unCaManualResvRule.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)FuzzFolder();
    TCaManualRuleFile first;
    QString error;
    if (!first.ReadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), error))
        return 0;
    const QByteArray written = first.WriteToBytes();
    TCaManualRuleFile second;
    if (!second.ReadFromBytes(written, error))
        std::abort();
    if (second.WriteToBytes() != written)
        std::abort();
    return 0;
}
