#pragma once
// What the duct recognition tests share: a ventilation system number, duct classes of a
// category with their size parameters, and the project's classes by name.
#include "LinePickSupport.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace rectest {

class DuctFixture : public LinePickFixture {
protected:
    void TearDown() override
    {
        viewtest::DrawingViewTest::Mediator().SetPickupMetafileState(pmNone);
        viewtest::DrawingViewTest::Mediator().SetCommand(nullptr);
        LinePickFixture::TearDown();
    }
    void HvacLoop()
    {
        FPrj->GetCompBusiType()->AddCompSpec(QStringLiteral("通风空调"));
        FPrj->SetCurPrjSepc(QStringLiteral("通风空调"));
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        ASSERT_NE(loops, nullptr);
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("XF-1"))));
    }
    // A line class of sub-class "风管" in the category, named after it unless named.
    TCaComponentSet* DuctSet(const QString& ACategory, const std::vector<viewtest::TParamValue>& AParams,
                             const QString& AName = QString())
    {
        TCaComponentSet* set = AddSet(AName.isEmpty() ? ACategory : AName, tdtLines, AParams, QStringLiteral("风管"));
        set->SetCompCategory(ACategory);
        return set;
    }
    TCaComponentSet* RectSet()
    {
        return DuctSet(QStringLiteral("矩形风管"),
                       {{QStringLiteral("风管宽度"), QStringLiteral("500")}, {QStringLiteral("风管高度"), QStringLiteral("320")}});
    }
    TCaComponentSet* RoundSet() { return DuctSet(QStringLiteral("圆形风管"), {{QStringLiteral("风管直径"), QStringLiteral("300")}}); }
    TCaComponentSet* SetNamed(const QString& AName) const
    {
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == AName)
                return Sets()->GetSet(i);
        return nullptr;
    }
};

} // namespace rectest
