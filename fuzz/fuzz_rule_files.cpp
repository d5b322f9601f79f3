// Rule libraries, round trip: whatever a rule file holds, what the reader accepted (the whole
// file, or what came before a fault) is saved, and the saved file must read back without a
// fault and save to the same bytes. The first byte chooses the library.
#include "fuzz_support.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include <memory>
#include <new>

namespace {

template <class TList> void RoundTrip(const QString& in, const char* what)
{
    const QString dir = FuzzFolder();
    TList first;
    try {
        first.LoadFromFile(in);
    } catch (const ECaException&) {
        // A damaged file: what was read before the fault stays and is saved below.
    }
    const QString out1 = dir + QStringLiteral("first.xml");
    const QString out2 = dir + QStringLiteral("second.xml");
    QFile::remove(out1);
    QFile::remove(out2);
    if (first.SaveToFile(out1) != 0)
        return;
    const QByteArray bytes1 = FuzzReadBytes(out1);
    TList second;
    try {
        if (second.LoadFromFile(out1) != 0)
            FuzzUnreadable(what, QStringLiteral("-1"), bytes1);
    } catch (const ECaException& e) {
        FuzzUnreadable(what, e.Message(), bytes1);
    }
    if (second.SaveToFile(out2) != 0)
        FuzzUnreadable(what, QStringLiteral("second save failed"), bytes1);
    FuzzRequireEqual(bytes1, FuzzReadBytes(out2), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 64 * 1024)
        return 0;
    const QString in = FuzzFolder() + QStringLiteral("in.xml");
    FuzzWriteBytes(in, data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: RoundTrip<TCaRemarkRuleList>(in, "remark rules"); break;
    case 1: RoundTrip<TCaAutoNameRuleList>(in, "naming rules"); break;
    case 2: RoundTrip<TCaResvLenRuleList>(in, "reserved-length rules"); break;
    default: RoundTrip<TCaSpecResvLenRuleList>(in, "speciality reserved-length rules"); break;
    }
    return 0;
}
