/*
 * Exercises a calculated component parameter and the list that holds it: evaluation, error
 * reporting, scripts, change messages, renaming, copying and the display of expressions. The tests
 * place a parameter in a list that belongs to a component, change it, and check both its own
 * results and what reached the component. The component is a test double: its recorded messages
 * and counters show the path upwards, and its fields supply answers to lookups from below.
 * Calculated state carries over from step to step within a test, so the order of Calc, setters and
 * message checks matters.
 */
#include "ComponentTestSupport.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/foundation/unCaExceptions.h"

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CompParamTest : public ComponentTest {};

// A component that runs scripts, with a parameter list of its own, inside the project.
class ScriptParamTest : public ComponentTest {
protected:
    // The base set-up comes first because the project used here belongs to the base fixture. The
    // raw pointer is taken before release() hands the component to the project, so FScriptComp and
    // FParam are plain references that must not be deleted here.
    void SetUp() override
    {
        ComponentTest::SetUp();
        auto comp = std::make_unique<TTestScriptComponent>();
        FScriptComp = comp.get();
        FScriptComp->SetOwner(FPrj.get());
        FPrj->Insert(-1, comp.release());
        FParam = FScriptComp->Params().AddParam("数量", "数量", "2*3", false, "计算参数", ptNumber, pitCommon, etEditBox);
    }
    TTestScriptComponent* FScriptComp = nullptr;
    TCaCompParam* FParam = nullptr;
};

} // namespace

TEST_F(CompParamTest, CalculationFollowsTheType)
{
    // Evaluated, 1+1 would give 2; the value 0 and the unchanged result show that the text passes
    // through untouched.
    TCaCompParam* text = AddText("说明", "1+1");
    EXPECT_EQ(text->Calc(), 0);
    EXPECT_TRUE(text->Calced());
    EXPECT_EQ(text->GetExprValue(), 0) << "a text is never evaluated";
    EXPECT_EQ(text->GetParamResult(), "1+1");

    TCaCompParam* number = AddNumber("长度", "1.5*2");
    EXPECT_EQ(number->Calc(), 0);
    EXPECT_TRUE(number->Calced());
    EXPECT_EQ(number->GetParamValue(), 3);
    EXPECT_EQ(number->GetParamResult(), "3");
    EXPECT_EQ(number->ErrType(), ceCorrect);

    // The bracketed reference is replaced by the result of 长度, 1.5*2 = 3, and the rest of the text
    // stays, so L=[长度] becomes L=3.
    TCaCompParam* script = FList->AddParam("标签", "标签", "L=[长度]", false, "描述", ptScriptText, pitCommon, etEditBox);
    EXPECT_EQ(script->Calc(), 0);
    EXPECT_EQ(script->GetParamResult(), "L=3");

    // A locked number reports success, stays uncalculated, its error cleared.
    TCaCompParam* locked = AddNumber("锁定", "10^400");
    // 10^400 is beyond the largest double, about 1.8*10^308, so this Calc ends in ceNAN and leaves
    // an error for the locked Calc below to clear.
    locked->Calc();
    EXPECT_EQ(locked->ErrType(), ceNAN);
    EXPECT_EQ(locked->GetParamResult(), "错误");
    locked->SetCalced(false);
    // A reference count above zero is the lock: the same overflowing expression raises no error
    // this time, because it is not evaluated.
    locked->SetRefCount(1);
    EXPECT_EQ(locked->Calc(), 0);
    EXPECT_FALSE(locked->Calced());
    EXPECT_EQ(locked->ErrType(), ceCorrect);
    // Taking 5 from a count of 1 stops at 0 instead of reaching -4.
    locked->DecreaseRefCount(5);
    EXPECT_EQ(locked->GetRefCount(), 0);

    // An unknown name cannot be calculated: value 0, "错误", the expression named.
    TCaCompParam* bad = AddNumber("坏", "[没有]+1");
    bad->Calc();
    EXPECT_FALSE(bad->Calced());
    EXPECT_EQ(bad->ErrType(), ceCantCalced);
    EXPECT_EQ(bad->ErrProp(), "ParamExpr");
    EXPECT_EQ(bad->GetExprValue(), 0);
    EXPECT_EQ(bad->GetParamResult(), "错误");
    QVariant v;
    EXPECT_EQ(bad->GetProp("ParamError", v), 0);
    EXPECT_EQ(v.toString(), "无法计算");
}

// Script, adjust tag, notes and drop-down texts travel with a copy, are equal only when equal,
// and a copy from a parameter without them clears them; the error's property is the copy's own.
TEST_F(CompParamTest, TheRarelySetTextsTravelWithACopy)
{
    TCaCompParam full;
    full.SetCode("长度");
    full.SetCalcScript("a = 1\nb = 2");
    full.SetAdjTag("+5");
    full.SetNotes("备注");
    full.SetDropDownItem("明敷,暗敷");
    TCaCompParam plain;
    // Both parameters have the same code, so the inequality below comes from the rarely set texts.
    plain.SetCode("长度");
    EXPECT_EQ(plain.GetCalcScript(), QString());
    EXPECT_EQ(plain.GetAdjTag(), QString());
    EXPECT_EQ(plain.GetNotes(), QString());
    EXPECT_EQ(plain.GetDropDownItem(), QString());
    EXPECT_EQ(plain.ErrProp(), QString());
    EXPECT_FALSE(plain.Equals(&full));

    TCaCompParam copy;
    copy.Assign(&full);
    EXPECT_EQ(copy.GetCalcScript(), "a = 1\nb = 2");
    EXPECT_EQ(copy.GetAdjTag(), "+5");
    EXPECT_EQ(copy.GetNotes(), "备注");
    EXPECT_EQ(copy.GetDropDownItem(), "明敷,暗敷");
    EXPECT_TRUE(copy.Equals(&full));
    EXPECT_EQ(full.GetAdjTag(), "+5") << "the source keeps its own";

    copy.SetAdjTag(QString());
    EXPECT_FALSE(copy.Equals(&full));
    // The target still holds a script, notes and a drop-down text here. Assign has to overwrite
    // them with nothing; skipping the unset fields of the source would leave the old texts behind.
    copy.Assign(&plain);
    EXPECT_EQ(copy.GetCalcScript(), QString());
    EXPECT_EQ(copy.GetNotes(), QString());
    EXPECT_EQ(copy.GetDropDownItem(), QString());
    EXPECT_TRUE(copy.Equals(&plain));
}

TEST_F(CompParamTest, AdjustTagAddsItsNumberAndShowsAsWritten)
{
    TCaCompParam* number = AddNumber("长度", "1.23456789");
    number->Calc();
    // The quota value keeps six decimals, 1.23456789 becoming 1.234568, while the parameter value
    // shows two: 1.23 alone, 13.73 with the tag 12.5.
    EXPECT_DOUBLE_EQ(number->GetParamQuotaValue(), 1.234568);
    number->SetAdjTag(" 12.5 ");
    EXPECT_DOUBLE_EQ(number->GetParamValue(), 13.73);
    EXPECT_EQ(number->GetParamResult(), "13.73");
    // A tag that is no number adds 0, so the value falls back to 1.23.
    number->SetAdjTag("abc");
    EXPECT_DOUBLE_EQ(number->GetParamValue(), 1.23);

    TCaCompParam* text = AddText("规格", "DN20");
    // On a text the tag is appended with both its spaces. Its number still counts for the value,
    // which is 0 + 12.5 because the text itself adds nothing.
    text->SetAdjTag(" 12.5 ");
    text->Calc();
    EXPECT_EQ(text->GetParamResult(), "DN20 12.5 ");
    EXPECT_DOUBLE_EQ(text->GetParamValue(), 12.5);

    // The project's precision rounds the value.
    FPrj->FPrecisions.insert("ParamValue", -1);
    // The precision is a power of ten: -1 keeps one decimal, so 1.23456789 reads 1.2. The empty
    // tag takes the earlier adjustment out first.
    number->SetAdjTag("");
    EXPECT_DOUBLE_EQ(number->GetParamValue(), 1.2);
}

TEST_F(CompParamTest, TheEnvironmentAnswersUnitsFloorHeightAndSiblings)
{
    TCaCompParam* len = AddNumber("长度", "[单位换算系数]*[层高]");
    // The factor leads from the parameter's unit to the project's, 1000 for metres, and the floor
    // height is 3. The unit is set before Calc because the expression depends on it.
    len->SetUnits("m");   // the project measures in 毫米
    EXPECT_EQ(len->Calc(), 0);
    EXPECT_DOUBLE_EQ(len->GetExprValue(), 1000 * 3);
    TCaCompParam* twice = AddNumber("两倍", "[长度]*2+[dia]+[父构件!管长]");
    // The prefix 父构件! sends the name to the parent's values. The sum is 3000*2 + 0 + 10 = 6010:
    // [dia] resolves and adds 0, unlike an unknown name, which makes the calculation fail.
    FComp->ParentValues.insert("管长", 10);
    twice->Calc();
    EXPECT_DOUBLE_EQ(twice->GetExprValue(), 6010);

    // Outside a project the unit factor is 1.
    TCaCompParamList loose;
    TCaCompParam* p = loose.AddParam("x", "x", "[单位换算系数]", false, "", ptNumber, pitCommon, etEditBox);
    p->SetUnits("m");
    EXPECT_EQ(p->GetUnitConvertRate(), 1);
    p->Calc();
    EXPECT_EQ(p->GetExprValue(), 1);

    double value = 0;
    // CalcExpr evaluates an expression that is not the parameter's own and returns the number
    // through its second argument: 3000 + 1 = 3001. A missing sibling has the expression "0". A
    // parameter in no list answers -1, even for a constant.
    EXPECT_EQ(twice->CalcExpr("[长度]+1", value), 0);
    EXPECT_DOUBLE_EQ(value, 3001);
    EXPECT_EQ(twice->GetPaVal("长度"), 3000);
    EXPECT_EQ(twice->GetPaExpr("没有"), "0");
    TCaCompParam free;
    EXPECT_EQ(free.CalcExpr("1", value), -1);
}

TEST_F(ScriptParamTest, ScriptsRunUpTheOwnerChain)
{
    // An answer of 0 means that a runner took the script. The script arrives as one text with its
    // line break, and the expression still gives the value, 2*3 = 6.
    FParam->SetCalcScript("a=1\nb=2");
    FScriptComp->ScriptAnswer = 0;
    EXPECT_EQ(FParam->Calc(), 0);
    EXPECT_TRUE(FParam->Calced());
    EXPECT_EQ(FParam->GetParamValue(), 6);
    ASSERT_EQ(FScriptComp->Scripts.size(), 1u);
    EXPECT_EQ(FScriptComp->Scripts[0], "a=1\nb=2");

    // Refused by every runner up the chain.
    FParam->Notify(nullptr, downMsg);
    FScriptComp->ScriptAnswer = 7;
    EXPECT_EQ(FParam->Calc(), 7);
    EXPECT_EQ(FParam->ErrType(), ceScriptCantRun);
    EXPECT_EQ(FParam->ErrProp(), "CalcScript");
    EXPECT_EQ(FParam->GetParamResult(), "错误");
    EXPECT_FALSE(FParam->GetInCalc());

    // The script ran but reported a failure.
    FScriptComp->ScriptAnswer = 0;
    // Two outcomes are kept apart: ScriptAnswer says whether the script could run, SetScriptResult
    // what it reported. The answer goes back to 0 so that the second one is reached.
    FScriptComp->SetScriptResult = 3;
    FParam->Calc();
    EXPECT_EQ(FParam->ErrType(), ceScriptError);
    EXPECT_FALSE(FParam->Calced());

    // An exception leaves the calculation, which is not running any more.
    FScriptComp->RaiseInScript = true;
    EXPECT_THROW(FParam->Calc(), ECaException);
    EXPECT_FALSE(FParam->GetInCalc());
}

TEST_F(CompParamTest, AScriptWithoutRunnerIsSkipped)
{
    // No owner of this parameter runs scripts. That is no error, unlike a runner that refuses, and
    // the expression is calculated as usual.
    TCaCompParam* p = AddNumber("数量", "4");
    p->SetCalcScript("x=1");
    EXPECT_EQ(p->Calc(), 0);
    EXPECT_EQ(p->ErrType(), ceCorrect);
    EXPECT_EQ(p->GetParamValue(), 4);
}

TEST_F(CompParamTest, ChangesMakeTheParameterAndTheListUncalculated)
{
    TCaCompParam* a = AddNumber("A", "1");
    TCaCompParam* b = AddNumber("B", "[A]+1");
    // Everything starts out calculated because a change travels upwards only when it turns a
    // calculated list uncalculated. The messages are cleared so that the counts below start at 0.
    FList->Calc();
    ASSERT_TRUE(FList->Calced());
    ASSERT_TRUE(b->Calced());
    FComp->Messages.clear();
    a->SetParamExpr("5");   // a number: notifies its list
    EXPECT_FALSE(a->Calced());
    EXPECT_FALSE(b->Calced()) << "siblings hear it";
    EXPECT_FALSE(FList->Calced());
    ASSERT_EQ(FComp->Messages.size(), 1u);
    EXPECT_EQ(FComp->Messages[0].first, FList);
    EXPECT_EQ(FComp->Messages[0].second, upMsg);
    // The list is not calculated: it is not told again, nor the component.
    b->SetParamExpr("[A]+2");
    EXPECT_EQ(FComp->Messages.size(), 1u);
    // B becomes 5 + 2 = 7. The list is calculated again, so the unchanged message count further
    // down is due to the component's own state.
    FList->Calc();
    EXPECT_EQ(b->GetParamValue(), 7);
    // An uncalculated component is not told.
    FComp->IsCalced = false;
    a->SetParamValue(1);
    EXPECT_EQ(a->GetParamExpr(), "1");
    EXPECT_EQ(FComp->Messages.size(), 1u);
}

TEST_F(CompParamTest, RenamingACodeRewritesTheSiblingsButDigitizerParameters)
{
    TCaCompParam* height = AddNumber("安装高度", "1200");
    TCaCompParam* top = AddNumber("顶标高", "[安装高度]+[安装高度]*2");
    TCaCompParam* text = AddText("说明", "高[安装高度]");
    FList->AddDigitizerParam("面积", "面积", "[安装高度]", false, "图形信息", ptNumber, "Area");
    // The blank before the closing bracket makes this a different text from [安装高度], so the rename
    // passes it by.
    TCaCompParam* other = AddNumber("其它", "[安装高度 ]");

    // A rename takes two steps: SetCode moves the entry in the list's code index, and the
    // expressions of the siblings are checked after the separate notification below.
    height->SetCode("底标高");
    EXPECT_EQ(height->GetCode(), "底标高");
    EXPECT_EQ(FList->GetItemByCode("底标高"), height);
    EXPECT_EQ(FList->GetItemByCode("安装高度"), nullptr);
    // What the parameter forms do after a rename.
    height->ParamCodeChangedNotify(height, "安装高度", "底标高", upMsg);
    EXPECT_EQ(top->GetParamExpr(), "[底标高]+[底标高]*2");
    EXPECT_EQ(text->GetParamExpr(), "高[底标高]");
    EXPECT_EQ(FList->GetItemByCode("面积")->GetRealParamExpr(), "[安装高度]") << "digitizer parameters keep theirs";
    EXPECT_EQ(other->GetParamExpr(), "[安装高度 ]");
    ASSERT_EQ(FComp->CodeChanges.size(), 1u);
    EXPECT_EQ(FComp->CodeChanges[0], "安装高度->底标高 up");
    ExpectIndexInStep(*FList);

    // A code the list has: the assertion, nothing changes.
    try {
        top->SetCode("底标高");
        ADD_FAILURE() << "no error";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "参数编号重复!");
    }
    EXPECT_THROW(top->SetCode("底标高"), EAssertionFailed);
    EXPECT_EQ(top->GetCode(), "顶标高");
    ExpectIndexInStep(*FList);

    // Outside a list a deleted parameter keeps its code.
    TCaCompParam loose;
    loose.SetCode("A");
    // The state is set after the first code, since from then on SetCode has no effect and raises
    // no error.
    loose.SetState(stDel);
    loose.SetCode("B");
    EXPECT_EQ(loose.GetCode(), "A");
}

TEST_F(CompParamTest, FixedCodesBehaveAsTheirMeaningAsks)
{
    TCaCompParam* name = AddText("构件名称", "");
    // These traits follow from the code itself; the test sets none of them.
    EXPECT_TRUE(name->GetIsSumCharacter());
    EXPECT_EQ(name->GetParamInputType(), pitInput);
    EXPECT_FALSE(name->GetCanChangeCode());
    TCaCompParam* resv = AddNumber("预留长度", "");
    EXPECT_EQ(resv->GetDispExprType(), deDisp);
    TCaCompParam* lay = AddText("敷设方式", "CC");
    // The direction is set before the first read because that read fixes the drop-down text. The
    // match is on the whole code: 敷设方式2 gets none.
    FComp->Direction = cdVertical;
    EXPECT_EQ(lay->GetDropDownItem(), "垂直敷设方式");
    FComp->Direction = cdHorizontal;
    EXPECT_EQ(lay->GetDropDownItem(), "垂直敷设方式") << "kept once resolved";
    TCaCompParam* lay2 = FList->AddParam("敷设方式2", "敷设方式2", "", false, "", ptText, pitCommon, etEditBox);
    EXPECT_EQ(lay2->GetDropDownItem(), "");
    EXPECT_TRUE(AddNumber("长度", "")->GetCanChangeCode());

    // Display texts by name.
    TCaCompParam* p = AddNumber("数量", "1");
    EXPECT_EQ(p->GetChsParamType(), "数字");
    EXPECT_EQ(p->SetProp("ChsParamType", "解释型文本"), 0);
    EXPECT_EQ(p->GetParamType(), ptScriptText);
    p->SetChsParamType("没有这种");
    EXPECT_EQ(p->GetParamType(), ptScriptText);
    p->SetChsParamEditType("只读选项");
    EXPECT_EQ(p->GetParamEditType(), etReadOnlyItem);
    p->SetChsParamInputType("构件布置参数");
    EXPECT_EQ(p->GetParamInputType(), pitDispose);
    // A number without a display name is accepted and shown as 未知, whereas the unknown name above
    // left the type alone.
    p->SetProp("ParamType", 7);
    EXPECT_EQ(p->GetChsParamType(), "未知");
}

TEST_F(CompParamTest, SummaryRelevantChangesTellTheComponent)
{
    TCaCompParam* qty = FList->AddParam("工程量", "工程量", "1", false, "计算结果", ptNumber, pitCommon, etPopuWindow);
    FComp->SummaryChanges = 0;
    qty->SetUnits("m");
    EXPECT_EQ(FComp->SummaryChanges, 1);
    qty->SetGroup("计算结果");  // same group
    EXPECT_EQ(FComp->SummaryChanges, 1);
    // The old group counts as well as the new one: a parameter that leaves the results changes the
    // summary too.
    qty->SetGroup("描述");      // leaves the result group
    EXPECT_EQ(FComp->SummaryChanges, 2);
    qty->SetUnits("mm");        // no longer relevant
    EXPECT_EQ(FComp->SummaryChanges, 2);
    qty->SetIsSumCharacter(false);
    EXPECT_EQ(FComp->SummaryChanges, 3);
}

TEST_F(CompParamTest, AssignCopiesWhatItShouldAndEqualsComparesTheStoredData)
{
    TCaCompParam* src = AddNumber("风管高度", "[x]*2");
    src->SetDefExpr("1");
    src->SetCalcScript("s");
    src->SetAdjTag("1");
    src->SetUnits("mm");
    src->SetNotes("n");
    src->SetDigits(3);
    src->SetDispExprType(deNotDisp);
    src->SetISLock(true);
    src->SetIsChecked(false);
    // State and reference count get values other than their defaults, so that copying them by
    // mistake would show.
    src->SetState(stEdit);
    src->SetRefCount(2);
    TCaCompParam copy;
    copy.Assign(src);
    EXPECT_TRUE(copy.Equals(src));
    EXPECT_TRUE(src->Equals(&copy));
    EXPECT_EQ(copy.GetUnits(), "mm");
    EXPECT_EQ(copy.GetNotes(), "n");
    EXPECT_TRUE(copy.GetISLock());
    EXPECT_FALSE(copy.GetIsChecked());
    EXPECT_EQ(copy.GetState(), stNone) << "not copied";
    EXPECT_EQ(copy.GetRefCount(), 0) << "not copied";

    TCaCompParam* other = AddNumber("风管宽度", "1");
    const int ductChanges = FComp->DuctChanges;
    // The source's code is already in this list, so the index has to cope with two entries under
    // one code.
    other->Assign(src);   // in the list: the code index follows, the component hears of ducts
    EXPECT_EQ(FComp->DuctChanges, ductChanges + 1);
    ExpectIndexInStep(*FList);

    struct Change {
        const char* What;
        std::function<void(TCaCompParam&)> Apply;
    };
    // An entry moves one compared field away from the source's value, such as digits from 3 to 4.
    // The source was not calculated, so setting that flag is a difference too.
    const Change changes[] = {
        {"expression", [](TCaCompParam& p) { p.SetParamExprWithOutNotify("3"); }},
        {"default", [](TCaCompParam& p) { p.SetDefExpr("2"); }},
        {"script", [](TCaCompParam& p) { p.SetCalcScript("t"); }},
        {"adjust tag", [](TCaCompParam& p) { p.SetAdjTag("2"); }},
        {"digits", [](TCaCompParam& p) { p.SetDigits(4); }},
        {"type", [](TCaCompParam& p) { p.SetParamType(ptText); }},
        {"display", [](TCaCompParam& p) { p.SetDispExprType(deDisp); }},
        {"summary item", [](TCaCompParam& p) { p.SetIsSumItem(true); }},
        {"calculated", [](TCaCompParam& p) { p.SetCalced(true); }},
        {"code", [](TCaCompParam& p) { p.SetCode("其它"); }},
    };
    for (const Change& c : changes) {
        // A fresh copy for each change keeps differences from adding up and hiding a field that
        // Equals ignores.
        TCaCompParam changed;
        changed.Assign(src);
        c.Apply(changed);
        EXPECT_FALSE(changed.Equals(src)) << c.What;
    }
    TCaCompParam unitsDiffer;
    unitsDiffer.Assign(src);
    unitsDiffer.SetUnits("m");
    EXPECT_TRUE(unitsDiffer.Equals(src)) << "units are not compared";
}

TEST_F(CompParamTest, AddToProjectMakesOrFindsTheCounterpart)
{
    TCaCompParam* src = AddNumber("长度", "5");
    TTestProject dst;
    // The caller owns a newly made counterpart. The recorded one below lives on the stack, so its
    // pointer must not go into a unique_ptr.
    std::unique_ptr<TObject> made(src->AddToProject(&dst, nullptr, nullptr));
    auto* copy = dynamic_cast<TCaCompParam*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Equals(src));
    // A counterpart recorded in the destination is answered.
    TCaCompParam recorded;
    dst.AddMark(src, &recorded);
    EXPECT_EQ(src->AddToProject(&dst, nullptr, nullptr), &recorded);
    // An added object that is no parameter gives none.
    TTestItem notAParam;
    EXPECT_EQ(src->AddToProject(&dst, nullptr, &notAParam), nullptr);
    // The digitizer parameter's counterpart keeps its class.
    const int i = FList->AddDigitizerParam("面积", "面积", "", false, "图形信息", ptNumber, "Area");
    std::unique_ptr<TObject> digi(FList->GetParam(i)->AddToProject(&dst, nullptr, nullptr));
    EXPECT_EQ(digi->ClassName(), "TCaDigitizerParam");
}

TEST_F(CompParamTest, MathExpressionTranslatesReferencesAndEndsOnCycles)
{
    TCaCompParam* a = AddNumber("A", "2");
    TCaCompParam* b = AddNumber("B", "[A]*3+[单位换算系数]");
    FList->Calc();
    // References become values and * becomes ×; B has no units, so its factor is 1. The simple
    // form drops the brackets and keeps the names.
    EXPECT_EQ(b->GetParamMathExpr(), "2×3+1");
    EXPECT_EQ(b->GetParamSimExpr(), "A*3+单位换算系数");
    // With deDisp, A appears as its expression in parentheses instead of its value. C is in no
    // list, so its reference stays in brackets.
    a->SetDispExprType(deDisp);
    a->SetParamExprWithOutNotify("[C]+1");
    EXPECT_EQ(b->GetParamMathExpr(), "([C]+1)×3+1");
    // A cycle of displayed expressions shows a value where it closes.
    TCaCompParam* self = AddNumber("S", "[S]+1");
    self->SetDispExprType(deDisp);
    EXPECT_EQ(self->GetParamMathExpr(), "0+1");
    TCaCompParam free;
    free.SetParamExprWithOutNotify("[X]");
    EXPECT_EQ(free.GetParamMathExpr(), "[X]");
}
