// Feeds arbitrary bytes to the reader of a page's CAD edit commands ("CADCommandList" with
// "CADCommand" children made by class name). Damaged input may only raise the reader's
// errors; whatever was read must be written, read back and written again with the same bytes.
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "fuzz_support.h"
#include <cstdint>

namespace {

class TFuzzMoveCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TFuzzMoveCommand, TCaCADEditBaseCommand)
};

class TFuzzDeleteCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TFuzzDeleteCommand, TCaCADEditBaseCommand)
};

void RegisterFuzzCommands() { TCaCommandFactory::GetInstance().RegisterOwnClasses<TFuzzMoveCommand, TFuzzDeleteCommand>(); }

const char ListElement[] = "CADCommandList";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripInput<TFuzzElementSet<TCaCADCommandList, ListElement>>(data, size, "CAD command list",
                                                                               &RegisterFuzzCommands);
}
