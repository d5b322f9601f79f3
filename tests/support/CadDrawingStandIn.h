#pragma once
// Drawings made in memory for the tests of CAD pages: layers and a few entities, handed to a CAD
// image as a load would give them. Coordinates are drawing units (y upwards).
#include "Drawing/cad/kit/unsgCADImage.h"
#include <memory>

namespace cadtest {

class TDrawingMaker {
public:
    TDrawingMaker() : FImage(std::make_unique<TsgCADImage>()) { }
    TsgDXFConverter& Conv() { return *FImage->Converter(); }
    TsgDXFLayer* Layer(const QString& AName, quint32 ARGB = 0xFFFFFF, bool AFrozen = false, bool AOff = false,
                       bool APlotting = true)
    {
        TsgDXFLayer* layer = Conv().LayerByName(AName);
        layer->LayerColor = TsgColorCAD::RGB(ARGB);
        layer->Frozen = AFrozen;
        layer->IsOff = AOff;
        layer->IsPlotting = APlotting;
        return layer;
    }
    template <class T> T* Add(std::unique_ptr<T> AEntity, TsgDXFLayer* ALayer, quint64 AHandle = 0)
    {
        AEntity->SetLayer(ALayer);
        AEntity->SetHandle(AHandle);
        AEntity->Loads(&Conv());
        return static_cast<T*>(Conv().AddEntity(std::move(AEntity)));
    }
    TsgDXFLine* Line(TsgDXFLayer* ALayer, double X1, double Y1, double X2, double Y2, quint64 AHandle = 0)
    {
        auto line = std::make_unique<TsgDXFLine>();
        line->Point = {X1, Y1, 0};
        line->Point1 = {X2, Y2, 0};
        return Add(std::move(line), ALayer, AHandle);
    }
    TsgDXFCircle* Circle(TsgDXFLayer* ALayer, double X, double Y, double R, quint64 AHandle = 0)
    {
        auto circle = std::make_unique<TsgDXFCircle>();
        circle->Point = {X, Y, 0};
        circle->Radius = R;
        return Add(std::move(circle), ALayer, AHandle);
    }
    TsgDXFPoint* Point(TsgDXFLayer* ALayer, double X, double Y, quint64 AHandle = 0)
    {
        auto point = std::make_unique<TsgDXFPoint>();
        point->Point = {X, Y, 0};
        return Add(std::move(point), ALayer, AHandle);
    }
    std::unique_ptr<TsgCADImage> Take() { return std::move(FImage); }

private:
    std::unique_ptr<TsgCADImage> FImage;
};

} // namespace cadtest
