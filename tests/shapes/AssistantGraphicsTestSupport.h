#pragma once
// Rulers, scale lines and axis grids as assistant shapes on a page of a project.
#include "DigitizerTestSupport.h"
#include "DrawingTestSupport.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include <initializer_list>

class TAssistantGraphicsTest : public TDigitizerPageTest {
protected:
    void SetUp() override
    {
        TDigitizerPageTest::SetUp();
        RegisterShapeClasses();
    }
    // An assistant shape with a graphic of class G on the page (on APage when given).
    template <class G> G* NewGraphic(TTestDigitizerPage* APage = nullptr)
    {
        auto* shape = NewShape<TCaAssistantShape>(APage);
        shape->SetGraphicClassType(G::StaticClass());
        return static_cast<G*>(shape->ShapeGraphic());
    }
    // A ruler (AQuotaLength 0) or a scale line drawn with those clicks.
    TCaShapeDimension* NewDimension(std::initializer_list<TGPointF> AClicks, double AQuotaLength = 0,
                                    bool AApplyAllPages = false, TTestDigitizerPage* APage = nullptr)
    {
        auto* graphic = NewGraphic<TCaShapeDimension>(APage);
        graphic->SetScaleParam(AQuotaLength, QStringLiteral("毫米"), false, AApplyAllPages);
        graphic->BeginDraw();
        for (const TGPointF& p : AClicks)
            (void)graphic->AddPoint(p.x, p.y, nullptr);
        return graphic;
    }
    static TCaAssistantShape* ShapeOf(TCaShapeGraphic* AGraphic)
    {
        return static_cast<TCaAssistantShape*>(AGraphic->GetOwner());
    }
};
