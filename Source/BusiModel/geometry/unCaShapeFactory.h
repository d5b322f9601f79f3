#pragma once
// The registries of the shape, shape graphic and extended shape data classes by class name,
// through which files ("GraphicType", "ExtendType") and copies re-create them.
#include "BusiModel/geometry/unCaComplexShapeData.h"
#include "BusiModel/geometry/unCaShapeGraphic.h"

// Class references standing for a class derived from the base named.
using TBaseShapeClass = const TClassRef*;
using TCaShapeGraphicClass = const TClassRef*;
using TCaExtendShapeDataClass = const TClassRef*;

class TCaShapeFactory : public TClassRegistry<TCaBaseShape> {
public:
    static TCaShapeFactory& GetInstance();
    QString GetKey(const QString& AName) const { return GetClassKey(AName); }
    // A new shape of the registered class; none for a name not registered. The caller owns it.
    std::unique_ptr<TCaBaseShape> CreateShapeInstanceByName(const QString& AClassName) const
    {
        return CreateByName(AClassName);
    }
};

// The shape registry's RegisterClass and UnregisterClass.
int RegisterShapeClass(TBaseShapeClass AClass);
void UnregisterShapeClass(TBaseShapeClass AClass);

class TCaShapeGraphicFactory : public TClassRegistry<TCaShapeGraphic> {
public:
    static TCaShapeGraphicFactory& GetInstance();
    QString GetKey(const QString& AName) const { return GetClassKey(AName); }
    // A new graphic of the registered class over AShapeData; none without shape data or for
    // a name not registered. The caller owns it.
    std::unique_ptr<TCaShapeGraphic> CreateShapeInstanceByName(TCaShapeData* AShapeData, const QString& AClassName) const;
};

class TCaExtendShapeDataFactory : public TClassRegistry<TCaExtendShapeData> {
public:
    static TCaExtendShapeDataFactory& GetInstance();
    QString GetKey(const QString& AName) const { return GetClassKey(AName); }
    // None for a name not registered. The caller owns it.
    std::unique_ptr<TCaExtendShapeData> CreateExtendShapeDataInstanceByName(const QString& AClassName) const
    {
        return CreateByName(AClassName);
    }
};

// Registers the arc-capable point and the plain extended shape data (once).
void RegisterShapeCoreClasses();
