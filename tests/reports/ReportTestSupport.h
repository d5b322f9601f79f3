#pragma once
// A real project for the report rows: not of the budget type unless made so, and the report
// speciality cleared after every test.
#include "../quantities/SummaryTreeTestSupport.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"

namespace reporttest {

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
};

} // namespace reporttest
