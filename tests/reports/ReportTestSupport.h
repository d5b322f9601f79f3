#pragma once
// A real project for the report rows: not of the budget type unless made so, and the report
// speciality cleared after every test.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/systems/unCaLoop.h"
#include <utility>
#include <vector>

namespace reporttest {

// Result parameters: code and expression.
using TResults = std::vector<std::pair<const char*, const char*>>;

class ReportProjectTest : public summarytreetest::SummaryTreeTest {
protected:
    void SetUp() override
    {
        SummaryTreeTest::SetUp();
        FPrj->GetPrjSurvey()->SetPrjType(QString());
        ASSERT_FALSE(FPrj->PrjIsBudget());
    }
    void TearDown() override
    {
        ReportSpec.clear();
        SummaryTreeTest::TearDown();
    }

    void MakeBudget() { FPrj->GetPrjSurvey()->SetPrjType(QStringLiteral("V2.7.0版本及以后")); }
    // A new project, of the budget type when asked.
    void StartAgain(bool ABudget)
    {
        TearDown();
        SetUp();
        if (ABudget)
            MakeBudget();
    }

    // A component of the set with the results (marked for output unless named in AUnmarked),
    // on the page and in the loop when given, filed.
    TCaComponent* CompWith(TCaComponentSet* ASet, const TResults& AResults,
                                            TCaBluePrint* APage = nullptr, const QString& AUnits = QStringLiteral("m"),
                                            TCaLoop* ALoop = nullptr, const QStringList& AUnmarked = {})
    {
        using summarytreetest::U;
        std::unique_ptr<TCaBaseItem> made = ASet->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        EXPECT_NE(comp, nullptr);
        TCaComponentList* list = FPrj->GetCaComponentList();
        comp->SetOwner(list);
        (void)made.release();
        EXPECT_GE(list->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        TCaCompParamList* params = comp->GetParamList();
        for (const auto& [name, expr] : AResults) {
            if (!params->GetItemByCode(U(name))) {
                const int at = params->AddTestParam(U(name), U(expr), AUnits, ParamGroupCalcResult, ptNumber, pitCommon,
                                                    etEditBox);
                EXPECT_GE(at, 0);
                params->GetParam(at)->SetName(U(name));
            }
            params->GetItemByCode(U(name))->SetIsChecked(!AUnmarked.contains(U(name)));
            params->SetParamExpr(U(name), U(expr));
        }
        if (APage)
            comp->AddBluePrintIDPath(APage->GetIDPath());
        if (ALoop) {
            comp->SetLoopIDPath(ALoop->GetIDPath());
            ALoop->AddComp(comp);
        }
        (void)comp->Calc();
        Summaries()->UpdateData(comp, true);
        return comp;
    }
};

} // namespace reporttest
