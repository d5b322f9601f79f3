#include "BusiModel/geometry/unCaShapeFactory.h"

TCaShapeFactory& TCaShapeFactory::GetInstance()
{
    static TCaShapeFactory instance;
    return instance;
}

int RegisterShapeClass(TBaseShapeClass AClass) { return TCaShapeFactory::GetInstance().RegisterClass(AClass); }

void UnregisterShapeClass(TBaseShapeClass AClass) { TCaShapeFactory::GetInstance().UnregisterClass(AClass); }

TCaShapeGraphicFactory& TCaShapeGraphicFactory::GetInstance()
{
    static TCaShapeGraphicFactory instance;
    return instance;
}

std::unique_ptr<TCaShapeGraphic> TCaShapeGraphicFactory::CreateShapeInstanceByName(TCaShapeData* AShapeData,
                                                                                  const QString& AClassName) const
{
    if (!AShapeData)
        return nullptr;
    std::unique_ptr<TCaShapeGraphic> graphic = CreateByName(AClassName);
    if (graphic)
        graphic->SetShapeData(AShapeData);
    return graphic;
}

TCaExtendShapeDataFactory& TCaExtendShapeDataFactory::GetInstance()
{
    static TCaExtendShapeDataFactory instance;
    return instance;
}

void RegisterShapeCoreClasses()
{
    RegisterComplexPointClasses();
    TCaExtendShapeDataFactory::GetInstance().RegisterOwnClasses<TCaExtendShapeData>();
}
