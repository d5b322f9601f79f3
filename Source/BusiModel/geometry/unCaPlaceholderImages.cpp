/*
 * Registers five placeholder class references, built by two factories that hand the requested
 * class on to the new object.
 */
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"

namespace {
// Passing the class on lets one C++ type answer several class names.
std::unique_ptr<TObject> NewImage(const TClassRef* AClass) { return std::make_unique<TCaPlaceholderImage>(AClass); }
std::unique_ptr<TObject> NewLoad(const TClassRef* AClass) { return std::make_unique<TCaPlaceholderImageLoad>(AClass); }
} // namespace

void RegisterPlaceholderImageClasses()
{
    // Static because created objects and the registry refer to these by pointer, so they must
    // outlive the call.
    static const TClassRef bmp(QStringLiteral("TCaBmpImage"), TCaBaseImage::StaticClass(), &NewImage);
    static const TClassRef jpeg(QStringLiteral("TCaJpegImage"), TCaBaseImage::StaticClass(), &NewImage);
    static const TClassRef cad(QStringLiteral("TCaCadImage"), TCaBaseImage::StaticClass(), &NewImage);
    static const TClassRef bitmapLoad(QStringLiteral("TCaBitmapLoad"), TCaBaseImageLoad::StaticClass(), &NewLoad);
    static const TClassRef cadLoad(QStringLiteral("TCaCadLoad"), TCaBaseImageLoad::StaticClass(), &NewLoad);
    auto& reg = TCaImageClassRegistry::GetInstance();
    // Names already taken are skipped, so an earlier registration stays in force.
    for (const TClassRef* ref : {&bmp, &jpeg, &cad, &bitmapLoad, &cadLoad})
        if (!reg.GetClassByName(ref->ClassName()))
            reg.RegisterClass(ref);
}
