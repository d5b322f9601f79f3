#pragma once
// The CAD drawing of the page benchmarks: lines, bulged polylines, circles and texts spread over
// 10000 x 5600 units on layer "0".
#include "Drawing/cad/unCaCADDraw.h"
#include <QRandomGenerator>
#include <memory>

namespace benchcad {

// The program's DXF image class, as a loaded file gives it (small texts drawn as boxes).
inline std::unique_ptr<TsgCADImage> Generate(int AEntities)
{
    auto image = std::make_unique<TCaDXFDraw>();
    TsgDXFConverter* conv = image->Converter();
    TsgDXFLayer* layer = conv->LayerByName(QStringLiteral("0"));
    QRandomGenerator rng(11);
    for (int i = 0; i < AEntities; ++i) {
        const TFPoint p{rng.bounded(10000.0), rng.bounded(5600.0), 0};
        std::unique_ptr<TsgDXFEntity> e;
        if (i % 4 == 0) {
            auto l = std::make_unique<TsgDXFLine>();
            l->Point = p;
            l->Point1 = {p.X + rng.bounded(40.0) - 20, p.Y + rng.bounded(40.0) - 20, 0};
            e = std::move(l);
        } else if (i % 4 == 1) {
            auto pl = std::make_unique<TsgDXFLWPolyline>();
            for (int k = 0; k < 4; ++k) {
                pl->PolyPoints.append({p.X + k * 6, p.Y + (k % 2) * 5, 0});
                pl->Bulges.append(k % 2 ? 0.5 : 0);
            }
            e = std::move(pl);
        } else if (i % 4 == 2) {
            auto c = std::make_unique<TsgDXFCircle>();
            c->Point = p;
            c->Radius = 1 + rng.bounded(8.0);
            e = std::move(c);
        } else {
            auto t = std::make_unique<TsgDXFText>();
            t->Point = p;
            t->Height = 2.5;
            t->Text = QStringLiteral("W%1").arg(i);
            e = std::move(t);
        }
        e->SetLayer(layer);
        e->SetColor(TsgColorCAD::Index(1 + i % 7));
        conv->Loads(conv->AddEntity(std::move(e)));
    }
    return image;
}

} // namespace benchcad
