#pragma once
// What the tests of the CAD pieces share: images made by class name and a drawing of fake
// entities.
#include "XmlTestSupport.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include "Drawing/cad/unCaCadDrawingIntf.h"
#include <memory>
#include <vector>

// A new image of the registered image class (the geometry's classes registered), with a file name.
std::unique_ptr<TCaBaseImage> NewImage(const QString& AClassName, const QString& AFileName);

struct TFakeCadEntity : ICaCadEntity {
    TFakeCadEntity(QString AType, quint64 AHandle, QRectF ABox) : Type(std::move(AType)), ID(AHandle), Rect(ABox) { }
    QString TypeName() const override { return Type; }
    quint64 Handle() const override { return ID; }
    bool Visible() const override { return true; }
    QRectF Box() const override { return Rect; }
    QString Type;
    quint64 ID;
    QRectF Rect;
};

// A CAD image whose drawing holds the given entities and no layers.
class TFakeCadDrawing : public TObject, public ICaCadDrawing {
public:
    int LayerCount() const override { return 0; }
    TCaCadLayerInfo Layer(int) const override { return {}; }
    int EntityCount() const override { return int(Entities.size()); }
    ICaCadEntity* Entity(int AIndex) const override
    {
        return AIndex >= 0 && AIndex < EntityCount() ? Entities[size_t(AIndex)].get() : nullptr;
    }
    std::vector<std::unique_ptr<TFakeCadEntity>> Entities;
};
