/*
 * Makes an image from a class name: registers the geometry classes, creates the object, casts it
 * and sets its file name, giving null when no TCaBaseImage comes out.
 */
#include "CadTestSupport.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unGeometryRegistry.h"

std::unique_ptr<TCaBaseImage> NewImage(const QString& AClassName, const QString& AFileName)
{
    RegisterGeometryClasses();
    std::unique_ptr<TObject> obj = TCaImageClassRegistry::GetInstance().CreateByName(AClassName);
    auto* image = dynamic_cast<TCaBaseImage*>(obj.get());
    if (!image)
        return nullptr;
    (void)obj.release();   // now held as the image
    std::unique_ptr<TCaBaseImage> result(image);
    result->SetFileName(AFileName);
    return result;
}
