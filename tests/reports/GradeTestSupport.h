#pragma once
// A real project for the grading document: the specialities "电气" and "给排水" with their loop
// lists, a project name, and the loaded settings a rebuild reads given by the test.
#include "ReportTestSupport.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/foundation/unCaLoadOrSavePrjResultData.h"
#include "Forms/reports/unGradeContent.h"

namespace reporttest {

class GradeProjectTest : public ReportProjectTest {
protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        for (const char* spec : {"电气", "给排水"})
            Tree()->AddCompSpec(summarytreetest::U(spec));
        FPrj->InitLoopList();
        FPrj->SetPrjName(summarytreetest::U("示例工程"));
    }
    void TearDown() override
    {
        SetGradeSettingsSource({});
        ReportProjectTest::TearDown();
    }
    TCaCompBusiType* Tree() const { return dynamic_cast<TCaCompBusiType*>(FPrj->GetCompTypeList()); }
};

} // namespace reporttest
