// Feeds arbitrary bytes to the readers of a page's note list ("NoteList") and of one note
// ("Note"), chosen by the first byte. Damaged input may only raise the reader's errors;
// whatever was read must be written, read back and written again with the same bytes.
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

constexpr char kNoteList[] = "NoteList";
constexpr char kNote[] = "Note";

void RegisterClasses()
{
    RegisterGeometryClasses();
    RegisterShapeClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripChoice<TFuzzElementSet<TCaNote, kNote>, TFuzzElementSet<TCaNoteList, kNoteList>>(
        data, size, "note", "note list", RegisterClasses);
}
