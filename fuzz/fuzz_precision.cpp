// Precision files, round trip: whatever a ".prs" file holds, the rules the reader accepted are
// saved, and the saved file must read back and save to the same bytes.
#include "fuzz_support.h"
#include "BusiModel/expressions/unCaPrecisionList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    // The list reports a file it cannot read or write with a box: nobody answers here.
    SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return qint32(mrOk); });
    const QString dir = FuzzFolder();
    const QString in = dir + QStringLiteral("in.prs");
    const QString out1 = dir + QStringLiteral("first.prs");
    const QString out2 = dir + QStringLiteral("second.prs");
    FuzzWriteBytes(in, data, size);
    QFile::remove(out1);
    QFile::remove(out2);
    TCaPrecisionList first;
    try {
        if (!first.LoadPreRuleFromFile(in))
            return 0;
    } catch (const ECaException&) {
        return 0;
    }
    if (!first.SavePreRuleToFile(out1))
        return 0;
    const QByteArray bytes1 = FuzzReadBytes(out1);
    TCaPrecisionList second;
    try {
        if (!second.LoadPreRuleFromFile(out1))
            FuzzUnreadable("precision rules", QStringLiteral("the saved file was refused"), bytes1);
    } catch (const ECaException& e) {
        FuzzUnreadable("precision rules", e.Message(), bytes1);
    }
    if (!second.SavePreRuleToFile(out2))
        FuzzUnreadable("precision rules", QStringLiteral("second save failed"), bytes1);
    FuzzRequireEqual(bytes1, FuzzReadBytes(out2), "precision rules");
    return 0;
}
