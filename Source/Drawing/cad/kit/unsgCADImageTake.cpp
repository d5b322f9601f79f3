/*
 * Moves the converter out first, so that SetConverter destroys nothing and installs an empty one.
 */
#include "Drawing/cad/kit/unsgCADImage.h"

std::unique_ptr<TsgDXFConverter> TsgCADImage::TakeConverter()
{
    std::unique_ptr<TsgDXFConverter> taken = std::move(FConverter);
    SetConverter(nullptr);
    return taken;
}
