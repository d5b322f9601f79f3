// Feeds arbitrary bytes to the reader of loop lists (LoopList with nested Loop elements). A
// text that reads must write a text that reads back and writes the same bytes again.
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Write(TCaLoopList& AList)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    if (SaveToXMLStream(&AList, &buf) != 0)
        std::abort();
    return buf.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterComponentClasses();
        RegisterSystemsClasses();
        return true;
    }();
    (void)registered;
    TCaLoopList list;
    try {
        SAXReadBytes(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)), &list);
    } catch (const ECaException&) {
        return 0;   // damaged input is refused with the reader's error
    }
    const QByteArray first = Write(list);
    TCaLoopList again;
    try {
        SAXReadBytes(first, &again);
    } catch (const ECaException&) {
        std::abort();   // what the list wrote must read
    }
    if (Write(again) != first)
        std::abort();
    return 0;
}
