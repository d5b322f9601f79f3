#pragma once
// The drawing view over a project of speciality "电气" with a current system number, so that
// new components can be drawn by hand.
#include "ViewDrawingSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/systems/unCaLoop.h"

namespace viewtest {

class LoopedDrawingTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("导线"));
        FPrj->SetCurPrjSepc(QStringLiteral("电气"));
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        ASSERT_NE(loops, nullptr);
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("WL1"))));
        Mediator().SetCurrentLoop(QStringLiteral("WL1"));
    }
};

} // namespace viewtest
