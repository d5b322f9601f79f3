// Feeds arbitrary bytes to the reader of a bookmark (Bookmark with its storage identity and
// its Snapshot). A text that reads must write a text that reads back and writes the same
// bytes again.
#include "Drawing/controller/unCaBookmark.h"
#include "fuzz_support.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    (void)FuzzXMLRoundTrip(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)),
                           [] { return std::make_unique<TCaBookmark>(); }, "Bookmark");
    return 0;
}
