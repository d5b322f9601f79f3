// Feeds arbitrary bytes, as the plain document of an automatic binding template, to the
// template reader (enciphered into a file first, as templates are stored). A document that
// loads must save a file that loads back and saves the same bytes again; the cipher must give
// back every plain text it enciphers.
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString folder = FuzzFolder();
    const QByteArray plain(reinterpret_cast<const char*>(Data), qsizetype(Size));
    const QByteArray cipher = EncipherQDDETemplate(plain);
    if (DecipherQDDETemplate(cipher) != plain)
        std::abort();

    const QString lib = QStringLiteral("2013版建设工程工程量清单");
    const QString input = folder + QStringLiteral("input.xml");
    FuzzWriteBytes(input, reinterpret_cast<const uint8_t*>(cipher.constData()), size_t(cipher.size()));
    TCaAutoQDDEList first;
    if (first.LoadFromFile(input, lib) != 0)
        return 0;
    const QString saved = folder + QStringLiteral("saved.xml");
    if (first.SaveToFile(saved, lib) != 0)
        FuzzUnreadable("qdde template", QStringLiteral("the save failed"), plain);
    const QByteArray once = DecipherQDDETemplate(FuzzReadBytes(saved));
    TCaAutoQDDEList second;
    if (second.LoadFromFile(saved, lib) != 0)
        FuzzUnreadable("qdde template", QStringLiteral("the saved file does not load"), once);
    if (second.SaveToFile(saved, lib) != 0)
        FuzzUnreadable("qdde template", QStringLiteral("the second save failed"), once);
    FuzzRequireEqual(once, DecipherQDDETemplate(FuzzReadBytes(saved)), "qdde template");
    return 0;
}
