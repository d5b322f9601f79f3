// The library's one export: a new CAD graphic for the host, never freed by the library.
#include "Drawing/cad/unCaCADDraw.h"
#include "unCaPlandockGraphic.h"
#include <mutex>

extern "C" __attribute__((visibility("default"))) void CaCadGraphic(plandock::ICaCadGraphic** AIntf)
{
    if (!AIntf)
        return;
    static std::once_flag registered;
    std::call_once(registered, [] { RegisterCadDrawClasses(); });
    *AIntf = new TCaPlandockGraphic();
}
