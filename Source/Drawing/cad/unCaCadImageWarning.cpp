#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/cad/unCaCadImage.h"

QString TCaCadImage::GetLoadWarning() const
{
    // Through the picture: asking the graphic for its drawing would mark it as needing a load.
    const auto* dwg = dynamic_cast<const TsgDWGImage*>(FCadGraphic->Picture().Graphic());
    return dwg ? dwg->LoadWarning() : QString();
}
