#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/cad/unCaCadImage.h"

namespace {
// Through the picture: asking the graphic for its drawing would mark it as needing a load.
const TsgDWGImage* LoadedDWG(TCaCadGraphic& AGraphic) { return dynamic_cast<const TsgDWGImage*>(AGraphic.Picture().Graphic()); }
} // namespace

QString TCaCadImage::GetLoadWarning() const
{
    const TsgDWGImage* dwg = LoadedDWG(*FCadGraphic);
    return dwg ? dwg->LoadWarning() : QString();
}

QString TCaCadImage::GetConvertShortfall() const
{
    const TsgDWGImage* dwg = LoadedDWG(*FCadGraphic);
    return dwg ? TsgDWGImage::ShortfallText(dwg->Shortfall()) : QString();
}

QString TCaCadImage::GetConvertShortfallMessage() const
{
    const TsgDWGImage* dwg = LoadedDWG(*FCadGraphic);
    return dwg && !dwg->Shortfall().isEmpty() ? TsgDWGImage::ShortfallMessage(GetFileName(), dwg->Shortfall()) : QString();
}
