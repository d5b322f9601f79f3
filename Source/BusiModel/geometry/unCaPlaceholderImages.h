#pragma once
// Stand-ins for the raster and CAD images and their loaders until those classes exist.
// Each answers the class name it stands for and has only the base behaviour; the real class
// registers over it by name in TCaImageClassRegistry.
#include "BusiModel/geometry/unCaBaseImage.h"

class TCaPlaceholderImage : public TCaBaseImage {
public:
    explicit TCaPlaceholderImage(const TClassRef* AClass) : FClass(AClass) { }
    const TClassRef* ClassType() const override { return FClass; }

private:
    const TClassRef* FClass;
};

class TCaPlaceholderImageLoad : public TCaBaseImageLoad {
public:
    explicit TCaPlaceholderImageLoad(const TClassRef* AClass) : FClass(AClass) { }
    const TClassRef* ClassType() const override { return FClass; }

private:
    const TClassRef* FClass;
};

// Registers "TCaBmpImage", "TCaJpegImage", "TCaCadImage", "TCaBitmapLoad" and "TCaCadLoad",
// each only while no other class holds the name.
void RegisterPlaceholderImageClasses();
