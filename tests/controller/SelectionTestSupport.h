#pragma once
// A real project with one current page and one component set, and an empty undo history
// before and after each test.
#include "ControllerTestSupport.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "Drawing/controller/unCaUndoCommand.h"

namespace controllertest {

inline TCaUndoCommandList& History() { return TCaUndoCommandList::GetInstance(); }

class SelectionFixture : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        History().Clear();
        FPage = AddPage();
        FSet = AddSet();
    }
    void TearDown() override
    {
        History().Clear();
        ControllerFixture::TearDown();
    }
    TObject* Find(const QString& APath) const { return FPrj->FindItemByIDPath(APath); }
    // The shape's points as coordinate pairs.
    using TXY = std::pair<double, double>;
    static std::vector<TXY> Points(TCaBaseShape* AShape)
    {
        std::vector<TXY> result;
        for (int i = 0; i < AShape->GetPointList()->Count(); ++i)
            result.push_back({AShape->GetPointList()->GetPoint(i)->GetX(), AShape->GetPointList()->GetPoint(i)->GetY()});
        return result;
    }
    // A set of the speciality "给排水" whose template has the common parameters and is drawn as AType.
    TCaComponentSet* TypedSet(const QString& AName, const QString& ACategory, TDigitizerType AType)
    {
        TCaComponentSet* set = AddSet(AName);
        set->SetCompSpec(QStringLiteral("给排水"));
        set->SetCompCategory(ACategory);
        set->GetTemplateComponent(0)->GetParamList()->InitCompParam();
        set->GetTemplateComponent(0)->SetDigitizerType(AType);
        set->SetDigitizerType(AType);
        return set;
    }

    TCaBluePrint* FPage = nullptr;
    TCaComponentSet* FSet = nullptr;
};

} // namespace controllertest
