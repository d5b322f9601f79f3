// Feeds arbitrary bytes to the readers of the classification and the floors: the first byte
// chooses the speciality list (SpecList with Spec, LoopList, Category and SubClass elements),
// the business-type tree (TYPELIST holding a FloorList and a SpecList), the standalone
// SubClassList, the floor list (FloorList of QS elements) or the floor-information file
// (TLSTFloor, through the DOM). A text that reads must write a text that reads back and writes
// the same bytes again.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {
void RegisterClasses()
{
    RegisterComponentClasses();
    RegisterComponentSetsClasses();
    RegisterProjectClasses();
    RegisterSystemsClasses();
}

template <class T> void RoundTrip(const QByteArray& Bytes, const char* AWhat)
{
    (void)FuzzXMLRoundTrip(Bytes, [] { return std::make_unique<T>(); }, AWhat);
}

void FloorInfoRoundTrip(const QByteArray& Bytes)
{
    const QString input = FuzzFolder() + QStringLiteral("input.xml");
    const QString first = FuzzFolder() + QStringLiteral("first.xml");
    const QString second = FuzzFolder() + QStringLiteral("second.xml");
    FuzzWriteBytes(input, reinterpret_cast<const uint8_t*>(Bytes.constData()), size_t(Bytes.size()));
    TCaFloorList list;
    try {
        list.LoadFloorInfoFromFile(input);
    } catch (const ECaException&) {
        return;   // damaged input is refused with the reader's error
    }
    list.SaveFloorInfoToFile(first);
    TCaFloorList again;
    try {
        again.LoadFloorInfoFromFile(first);
    } catch (const ECaException& e) {
        FuzzUnreadable("TLSTFloor", e.Message(), FuzzReadBytes(first));
    }
    again.SaveFloorInfoToFile(second);
    FuzzRequireEqual(FuzzReadBytes(first), FuzzReadBytes(second), "TLSTFloor");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterClasses();
        return true;
    }();
    (void)registered;
    if (Size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(Data + 1), qsizetype(Size - 1));
    switch (Data[0] % 5) {
    case 0:
        RoundTrip<TCaCompSpecList>(bytes, "SpecList");
        break;
    case 1:
        RoundTrip<TCaCompBusiType>(bytes, "TYPELIST");
        break;
    case 2:
        RoundTrip<TCaCompSubClassList>(bytes, "SubClassList");
        break;
    case 3:
        RoundTrip<TCaFloorList>(bytes, "FloorList");
        break;
    default:
        FloorInfoRoundTrip(bytes);
        break;
    }
    return 0;
}
