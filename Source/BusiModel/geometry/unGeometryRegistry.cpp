/*
 * Runs the registration functions of the placeholder and raster images, picture formats, points,
 * shapes and shape lists one after another, and hands two image load tactics straight to their
 * factory singleton. It has no guard of its own, so repeated calls rely on the callees.
 */
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaJpegImage.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaShadowPoint.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unCaSupportFormats.h"

void RegisterGeometryClasses()
{
    RegisterPlaceholderImageClasses();
    RegisterRasterImageClasses();
    RegisterPictureFormats();
    TCaImageLoadTacticFactory::GetInstance().RegisterOwnClasses<TCaSimpleImageLoadTactic, TCaAdvancedImageLoadTactic>();
    RegisterPointClasses();
    RegisterShapeCoreClasses();
    RegisterDigitizerShapeClasses();
    RegisterShadowPointClasses();
    RegisterShapeListClasses();
}
