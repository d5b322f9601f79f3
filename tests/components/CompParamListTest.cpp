/*
 * Exercises a component's parameter list through the FList and FComp that the fixture supplies:
 * adding, moving, renaming, lookup by code, calculation order, calculation, copying between lists
 * and the standard parameter sets. Many tests run a table of steps against one list, so a step
 * depends on what the earlier ones left behind. Fast answers are checked against a slow reference
 * worked out on the spot: a linear scan, a plain sort or a fresh copy of the list. Several tests
 * keep many lists with equal texts side by side, because an edit in one must not show in another.
 */
#include "ComponentTestSupport.h"
#include "ParamOrderSupport.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unThreadCalcObj.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <thread>

namespace {
// Adds nothing to ComponentTest except a suite name of its own. GoogleTest builds a new fixture
// object for each test, so no test depends on the order in which tests run.
class ParamListTest : public ComponentTest {};
} // namespace

// Runs a chain of changes on one list and checks the code index after each. The steps build on
// each other: the first four leave four parameters, the three removals leave one, and merge and
// copy then work on that remainder. Inserting a step in the middle shifts the positions used
// later.
TEST_F(ParamListTest, TheCodeIndexStaysInStepWithTheList)
{
    struct Step {
        const char* What;
        std::function<void(TCaCompParamList&)> Apply;
    };
    TCaCompParamList other;
    other.AddParam("X", "X", "1", false, "计算参数", ptNumber, pitCommon, etEditBox);
    other.AddParam("b", "b", "2", false, "数字化项", ptNumber, pitCommon, etEditBox);
    other.AddParam("Y", "Y", "3", false, "计算参数", ptNumber, pitInput, etEditBox);
    const Step steps[] = {
        {"add", [](TCaCompParamList& l) { l.AddParam("A", "A", "", false, "", ptText, pitCommon, etEditBox); }},
        {"add more", [](TCaCompParamList& l) { l.AddParam("B", "B", "", false, "g", ptText, pitCommon, etEditBox); }},
        {"insert", [](TCaCompParamList& l) {
             auto p = std::make_unique<TCaCompParam>();
             // The owner has to be set before the insertion, since a parameter whose owner is not
             // this list is refused with an exception.
             p->SetOwner(&l);
             p->SetCode("C");
             p->SetName("C");
             // release() passes ownership to the list, which from here on deletes the parameter
             // itself.
             l.Insert(0, p.release());
         }},
        {"insert by group", [](TCaCompParamList& l) {
             auto p = std::make_unique<TCaCompParam>();
             p->SetOwner(&l);
             p->SetCode("D");
             p->SetName("D");
             p->SetGroup("g");
             l.InsertByGroup(p.release());
         }},
        {"move", [](TCaCompParamList& l) { l.Move(0, 3); }},
        {"rename", [](TCaCompParamList& l) { l.GetParam(1)->SetCode("a2"); }},
        {"remove", [](TCaCompParamList& l) { l.Remove(l.GetParam(0)); }},
        {"extract", [](TCaCompParamList& l) { delete l.Extract(l.GetParam(1)); }},
        {"delete", [](TCaCompParamList& l) { l.Delete(0); }},
        {"merge", [&](TCaCompParamList& l) { l.MergeParamList(&other); }},
        {"copy input", [&](TCaCompParamList& l) { l.CopyInputParam(&other); }},
        {"assign one", [&](TCaCompParamList& l) { l.GetParam(0)->Assign(other.GetParam(1)); }},
        {"assign", [&](TCaCompParamList& l) { l.Assign(&other); }},
        {"clear", [](TCaCompParamList& l) { l.Clear(); }},
        {"standard set", [](TCaCompParamList& l) { l.InitCompParam(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.What);
        s.Apply(*FList);
        // Checked inside the loop and not once at the end, because a later step such as clear or
        // assign could hide an index left wrong by an earlier one.
        ExpectIndexInStep(*FList);
    }
    // The last step builds the standard component set, which has 13 parameters; whatever the
    // earlier steps left must be gone.
    EXPECT_EQ(FList->Count(), 13);
}

// The list remembers the last code it found; every change that moves the answer is seen.
TEST_F(ParamListTest, ACodeAskedAgainAfterAChangeIsAnsweredAsTheListNowHoldsIt)
{
    // Starts from a, b, c, d and ends empty. The list becomes a,b,c,e, then e,a,b,c, then a,b,c,
    // then x,a,b,c, then x,C,b,z, so the expected answers are -1, 0, 1, 2, 1 and -1.
    for (const char* code : {"a", "b", "c", "d"})
        AddNumber(code, "1");
    struct Step {
        const char* What;
        // The code looked up both before and after the change. It often differs in case from the
        // stored code, so the remembered answer has to ignore case too.
        const char* Ask;
        std::function<void(TCaCompParamList&)> Apply;
    };
    const Step steps[] = {
        {"the code renamed away", "D", [](TCaCompParamList& l) { l.GetParam(3)->SetCode("e"); }},
        {"a move before it", "E", [](TCaCompParamList& l) { l.Move(3, 0); }},
        {"a delete before it", "b", [](TCaCompParamList& l) { l.Delete(0); }},
        {"an insert before it", "B", [](TCaCompParamList& l) {
             auto p = std::make_unique<TCaCompParam>();
             p->SetOwner(&l);
             p->SetCode("x");
             p->SetName("x");
             l.Insert(0, p.release());
         }},
        {"the code given to an earlier parameter", "c", [](TCaCompParamList& l) {
             // The old holder at index 3 loses the code before index 1 receives it, so the right
             // answer moves from 3 to 1 without any parameter changing place.
             l.GetParam(3)->SetCode("z");
             l.GetParam(1)->SetCode("C");
         }},
        {"clear", "x", [](TCaCompParamList& l) { l.Clear(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.What);
        const QString ask = QString::fromUtf8(s.Ask);
        (void)FList->GetItemIndexByCode(ask);
        // The lookup just above makes the list remember an answer for this code. Without it the
        // change would have nothing outdated to expose.
        s.Apply(*FList);
        // The reference answer: the first parameter whose code matches without regard to case.
        // Running off the end means the code is absent, which the list reports as -1.
        int first = 0;
        while (first < FList->Count() && !SameText(FList->GetParam(first)->GetCode(), ask))
            ++first;
        EXPECT_EQ(FList->GetItemIndexByCode(ask), first < FList->Count() ? first : -1);
        // The second question can be served from what the first one remembered, so both paths are
        // covered.
        EXPECT_EQ(FList->GetItemIndexByCode(ask), first < FList->Count() ? first : -1) << "asked twice";
        ExpectIndexInStep(*FList);
    }
}

// Covers the three refusals (foreign owner, duplicate code, duplicate name) for Add and Insert,
// then an object that is no parameter at all. The single parameter added first must be the only
// one left after each attempt.
TEST_F(ParamListTest, RefusedParametersLeaveTheListAsItWas)
{
    AddNumber("安装高度", "1");
    struct Case {
        const char* Code;
        const char* Name;
        // False leaves the owner unset, which triggers the first refusal even though code and name
        // are both free.
        bool OwnedByList;
        const char* Message;
    };
    const Case cases[] = {
        {"新", "新", false, "该参数父项不是自身,链接有问题，无法新增!"},
        {"安装高度", "别名", true, "参数代号重复,无法新增!"},
        {"新", "安装高度", true, "参数名称重复,无法新增!"},
    };
    for (const Case& c : cases) {
        // The test keeps ownership and passes get(), since a refused parameter is not taken over
        // by the list and has to be freed here.
        auto p = std::make_unique<TCaCompParam>();
        if (c.OwnedByList)
            p->SetOwner(FList);
        p->SetCode(c.Code);
        p->SetName(c.Name);
        try {
            FList->Add(p.get());
            // Reached only if Add accepts the parameter; the message tells which refusal was
            // expected.
            ADD_FAILURE() << c.Message;
        } catch (const ECaException& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_THROW(FList->Insert(0, p.get()), ECaException);
        EXPECT_EQ(FList->Count(), 1);
    }
    // An object of another type is turned away quietly: Add returns -1 and Insert does nothing,
    // with no exception from either. It lives on the stack, so the list must not keep a pointer to
    // it.
    TTestItem notAParam;
    EXPECT_EQ(FList->Add(&notAParam), -1);
    FList->Insert(0, &notAParam);
    EXPECT_EQ(FList->Count(), 1);
    ExpectIndexInStep(*FList);
}

// The code lookup that skips deleted parameters answers as its scan over the list, whether
// the index by code is up to date or not, and with a deleted parameter ahead of a live one.
TEST_F(ParamListTest, TheLookupSkippingDeletedParametersAnswersAsAScan)
{
    TCaCompParam* height = AddNumber("安装高度", "1");
    TCaCompParam* abc = AddNumber("Abc", "1");
    AddText("导线规格", "");
    // The reference lookup: first match in list order, ignoring case and passing over parameters
    // in state stDel.
    const auto scan = [this](const QString& ACode) {
        for (int i = 0; i < FList->Count(); ++i)
            if (FList->GetParam(i)->GetState() != stDel && SameText(FList->GetParam(i)->GetCode(), ACode))
                return i;
        return -1;
    };
    // Holds one code in two cases, a code that is absent, the empty text and "安装", which is merely
    // the start of an existing code and must not match it.
    const QStringList codes{"安装高度", "ABC", "abc", "导线规格", "无此参数", "", "安装"};
    const auto expectAsScan = [&](const char* AWhen) {
        for (const QString& code : codes)
            EXPECT_EQ(FList->IndexOfCode(code), scan(code)) << AWhen << ": " << code.toStdString();
    };
    expectAsScan("fresh");
    // Marking as deleted leaves the parameter in its place, so the positions of the others do not
    // change.
    height->SetState(stDel);
    expectAsScan("first deleted");
    // SetCode lets two parameters share a code, which Add would refuse. Index 0 is now deleted and
    // index 1 is live with the same code, so a lookup that stops at the first match and then
    // rejects it would wrongly give -1.
    abc->SetCode("安装高度");
    EXPECT_EQ(FList->IndexOfCode("安装高度"), 1) << "the live one after the deleted one, before the index is rebuilt";
    EXPECT_EQ(FList->IndexOfCode("abc"), -1);
    expectAsScan("a second of the code");
    // This lookup does not skip deleted parameters, so it answers with index 0 while IndexOfCode
    // answers 1 for the same code.
    EXPECT_EQ(FList->GetItemByCode("安装高度"), height) << "the rebuilt index keeps the first";
    expectAsScan("rebuilt");
    // With both parameters live again, the earlier one wins and the answer goes back from 1 to 0.
    height->SetState(stNone);
    expectAsScan("undeleted");
}

// Sets the lookups side by side. GetItemByCode and GetItemIndexByCode ignore case and still find
// deleted parameters, IndexOfCode ignores case but skips deleted ones, and GetItemByKeyWord looks
// for part of a code and respects case.
TEST_F(ParamListTest, TheThreeCodeLookupsDiffer)
{
    TCaCompParam* height = AddNumber("安装高度", "1");
    AddNumber("Abc", "1");
    // Two codes contain "规格". This one stands earlier in the list, so it is the one the key word
    // search must return.
    TCaCompParam* wire = AddText("导线规格", "");
    AddText("配线规格", "");
    EXPECT_EQ(FList->GetItemByCode("安装高度"), height);
    EXPECT_EQ(FList->IndexOfCode("安装高度"), 0);
    EXPECT_EQ(FList->GetItemByCode("aBC"), FList->GetParam(1));
    EXPECT_EQ(FList->IndexOfCode("ABC"), 1);
    EXPECT_EQ(FList->IndexOfName("abc"), 1);
    // A deleted parameter is found through the index only.
    height->SetState(stDel);
    EXPECT_EQ(FList->GetItemByCode("安装高度"), height);
    EXPECT_EQ(FList->GetItemIndexByCode("安装高度"), 0);
    EXPECT_EQ(FList->IndexOfCode("安装高度"), -1);
    height->SetState(stNone);
    // Key words: the first code that contains them, case as written.
    EXPECT_EQ(FList->GetItemByKeyWord("规格"), wire);
    EXPECT_EQ(FList->GetItemByKeyWord("b"), FList->GetParam(1));
    // "Abc" holds a small b only, so the capital finds nothing here, although a lookup by whole
    // code would accept either case.
    EXPECT_EQ(FList->GetItemByKeyWord("B"), nullptr);
    EXPECT_EQ(FList->GetItemByKeyWord(""), nullptr);
    // Unique codes.
    EXPECT_EQ(FList->GetUniqueParamCode("长度"), "长度");
    // With both "安装高度" and "安装高度_1" taken, the next free suffix is _2. A code that is not in use
    // comes back unchanged, without a suffix.
    AddNumber("安装高度_1", "1");
    EXPECT_EQ(FList->GetUniqueParamCode("安装高度"), "安装高度_2");
    EXPECT_EQ(FList->GetItemByCode(""), nullptr);
    EXPECT_EQ(FList->GetItemByCode("没有"), nullptr);
    EXPECT_EQ(FList->GetItemIndexByCode("没有"), -1);
    // Reads by code.
    EXPECT_EQ(FList->GetParamExprByCode("没有"), "");
    // A missing code is not an error for these readers: they answer an empty text, 0 and
    // pitCommon, so a caller cannot tell a missing parameter from one that really holds those
    // values.
    EXPECT_EQ(FList->GetParamValueByCode("没有"), 0);
    EXPECT_EQ(FList->GetParamInputTypeByCode("没有"), pitCommon);
    QString expr;
    EXPECT_FALSE(FList->HasDisposeParam("安装高度", expr));
    FList->AddParam("敷设方式", "敷设方式", "CC", false, "", ptText, pitDispose, etEditBox);
    // A hit needs a parameter of input type pitDispose, and its expression text is then written to
    // the second argument.
    EXPECT_TRUE(FList->HasDisposeParam("敷设方式", expr));
    EXPECT_EQ(expr, "CC");
}

// Shows when the list answers a name for an expression: a number must be of number type and
// already calculated, and a text must be calculated as well.
TEST_F(ParamListTest, TheEnvironmentAnswersOnlyCalculatedParameters)
{
    TCaCompParam* a = AddNumber("A", "2");
    AddText("T", "文字");
    // Starts at -1 so that the 0 expected for "dia" can only come from the call. That name is
    // answered without a parameter of that code and before any calculation.
    double v = -1;
    EXPECT_TRUE(FList->GetValueByName("dia", v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(FList->GetValueByName("A", v)) << "not calculated yet";
    FList->Calc();
    EXPECT_TRUE(FList->GetValueByName("a", v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(FList->GetValueByName("T", v)) << "a text is no number";
    QString text;
    EXPECT_TRUE(FList->GetTextByName("T", text));
    EXPECT_EQ(text, "文字");
    // The downward message makes the parameter uncalculated again. The failed read must also empty
    // the text, which still holds the answer to the previous question.
    a->Notify(nullptr, downMsg);
    EXPECT_FALSE(FList->GetTextByName("A", text));
    EXPECT_EQ(text, "");
    // The cast selects the IScript base of the component, as the answer is compared as a pointer
    // to that interface.
    EXPECT_EQ(FList->GetObjectByName("父构件"), static_cast<IScript*>(FComp));
}

// The result lists positions in the order they are to be calculated. Parameters are taken in list
// order, and the ones a text refers to are placed first, in the order the text names them.
TEST_F(ParamListTest, CalculationOrderPutsEachParameterAfterWhatItRefersTo)
{
    struct Case {
        const char* What;
        std::vector<std::pair<QString, QString>> Params;
        std::vector<qint32> Order;
    };
    // In the diamond, D at 0 needs B, which needs A, giving 3 then 1; C at 2 follows because A is
    // already placed, and D comes last: 3,1,2,0. In the two-cycle, A leads to B, whose reference
    // back to A is ignored as A is already under way, giving 1,0,2. Names that are not in the list
    // have no effect on the order.
    const Case cases[] = {
        {"self reference", {{"A", "[A]+1"}, {"B", "1"}}, {0, 1}},
        {"two-cycle", {{"A", "[B]"}, {"B", "[A]"}, {"C", "[A]"}}, {1, 0, 2}},
        {"diamond", {{"D", "[B]+[C]"}, {"B", "[A]"}, {"C", "[a]*2"}, {"A", "1"}}, {3, 1, 2, 0}},
        {"reversed chain", {{"P1", "[P2]"}, {"P2", "[P3]"}, {"P3", "[P4]"}, {"P4", "4"}}, {3, 2, 1, 0}},
        {"names of others", {{"A", "[父构件!管线长度]+[B]"}, {"B", "[没有]"}}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TCaCompParamList list;
        for (const auto& [code, expr] : c.Params)
            list.AddParam(code, code, expr, false, "", ptNumber, pitCommon, etEditBox);
        // The caller has to provide the space: the sort fills the vector it is given and does not
        // enlarge it.
        std::vector<qint32> order(list.Count());
        list.GetSortIndexArray(order);
        EXPECT_EQ(order, c.Order);
    }
    // One slot for two parameters: the call must fail with an exception, not write past the end.
    std::vector<qint32> tooShort(1);
    AddNumber("A", "1");
    AddNumber("B", "1");
    try {
        FList->GetSortIndexArray(tooShort);
        ADD_FAILURE() << "no error";
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), "无法排序,动态数组分配空间不足!");
    }
}

// Three lists with the same texts start with the same order; each then changes in its own way
// while the others must keep theirs. The tail repeats this for calculated values, since lists also
// share converted texts.
TEST_F(ParamListTest, ListsOfEqualTextsShareAnOrderThatEditsMovesAndRenamesLeave)
{
    const auto make = [](TCaCompParamList& l) {
        l.AddParam("A", "A", "[B]+1", false, "", ptNumber, pitCommon, etEditBox);
        l.AddParam("B", "B", "[C]", false, "", ptNumber, pitCommon, etEditBox);
        l.AddParam("C", "C", "1", false, "", ptNumber, pitCommon, etEditBox);
    };
    const auto orderOf = [](const TCaCompParamList& l) {
        // Filled with -1, which is no valid position, so a slot the sort did not write would show
        // up in the comparison.
        std::vector<qint32> order(size_t(l.Count()), -1);
        l.GetSortIndexArray(order);
        return order;
    };
    using TOrder = std::vector<qint32>;
    // A needs B and B needs C, so positions 2, 1, 0 are calculated in that order.
    const TOrder chain{2, 1, 0};
    TCaCompParamList first;
    TCaCompParamList second;
    TCaCompParamList third;
    make(first);
    make(second);
    make(third);
    EXPECT_EQ(orderOf(first), chain);
    EXPECT_EQ(orderOf(second), chain);
    EXPECT_EQ(orderOf(third), chain);
    // An edit reorders its own list only.
    second.GetParam(0)->SetParamExpr("1");
    // A is now a plain 1, B needs C and C needs A, so the order is A, C, B.
    second.GetParam(2)->SetParamExpr("[A]");
    EXPECT_EQ(orderOf(second), (TOrder{0, 2, 1}));
    EXPECT_EQ(orderOf(first), chain);
    // A text set on the expression itself, past the parameter.
    third.GetParam(1)->GetParamExprObj()->SetExpr("2");
    // B no longer needs C but A still needs B, so the order is B, A, C. The edit bypassed the
    // parameter, so the list has to notice it through the expression.
    EXPECT_EQ(orderOf(third), (TOrder{1, 0, 2}));
    EXPECT_EQ(orderOf(first), chain);
    // A renamed code, a moved parameter.
    first.GetParam(2)->SetCode("X");
    EXPECT_EQ(orderOf(first), (TOrder{1, 0, 2})) << "[C] names nothing now";
    first.GetParam(2)->SetCode("C");
    EXPECT_EQ(orderOf(first), chain);
    // The list is now B, C, A. The expected numbers equal those after the rename, but they mean C,
    // B, A here, because positions refer to the new places.
    first.Move(0, 2);
    EXPECT_EQ(orderOf(first), (TOrder{1, 0, 2}));
    // Edited back, a list calculates in the first order again.
    second.GetParam(0)->SetParamExpr("[B]+1");
    second.GetParam(2)->SetParamExpr("1");
    EXPECT_EQ(orderOf(second), chain);
    EXPECT_EQ(second.Calc(), 0);
    // C is 1, B takes it over, and A adds 1.
    EXPECT_EQ(second.GetParam(0)->GetParamValue(), 2);
    // A list that took the order and the converted texts of a calculated one, then had a
    // text edited, calculates its own texts.
    TCaCompParamList fourth;
    make(fourth);
    EXPECT_EQ(orderOf(fourth), chain);
    // One text is changed without a notification and the next through the expression object, so
    // neither edit goes by the usual way of announcing itself.
    fourth.GetParam(2)->SetParamExprWithOutNotify("5");
    fourth.GetParam(1)->GetParamExprObj()->SetExpr("[C]*3");
    EXPECT_EQ(fourth.Calc(), 0);
    // C is 5, B is 5*3 = 15 and A is 16. A result of 2 would mean the shared texts had been used
    // in place of its own.
    EXPECT_EQ(fourth.GetParam(0)->GetParamValue(), 16);
    // Forces a real second calculation: a list that counts as calculated would return at once, so
    // the list and each parameter are reset first. The result must still be 2, untouched by the
    // edits to the fourth list.
    second.SetCalced(false);
    second.GetParam(0)->Notify(&second, downMsg);
    second.GetParam(1)->Notify(&second, downMsg);
    second.GetParam(2)->Notify(&second, downMsg);
    EXPECT_EQ(second.Calc(), 0);
    EXPECT_EQ(second.GetParam(0)->GetParamValue(), 2);
}

// Lists ordered one after another, equal or not to the one before, each take the order a sort
// of their own texts gives, and keep it while other lists are edited.
TEST_F(ParamListTest, EachListTakesTheOrderOfItsOwnTextsWhateverWasOrderedBefore)
{
    using TTexts = std::vector<const char*>;
    // A needs D, D needs B and B needs C, so the order is 2,1,3,0 and the values are C = B = D = 1
    // and A = 2.
    const TTexts base{"[D]+1", "[C]", "1", "[B]"};
    const TTexts reversed{"1", "[A]", "[B]", "[C]"};
    // A and B name each other and C needs D, which gives the order 1,0,3,2.
    const TTexts cycle{"[B]", "[A]", "[D]", "2"};
    struct TMade {
        std::vector<const char*> Codes;
        TTexts Texts;
    };
    const std::vector<const char*> codes{"A", "B", "C", "D"};
    // Same texts as the base but no parameter called C. [C] then names nothing, and the order
    // becomes 1,3,0,2, so equal texts alone are not enough to reuse an order.
    const std::vector<const char*> other{"A", "B", "X", "D"};
    // The base keeps coming back between neighbours that differ in one respect: texts, codes,
    // number of parameters, a single last text, the case of a reference, or no text at all. The
    // edits below address these lists by position, so new entries belong at the end.
    const TMade made[] = {
        {codes, base},    {codes, base},  {codes, reversed}, {codes, base},  {other, base},    {codes, base},
        {codes, cycle},   {codes, cycle}, {codes, base},     {{"A", "B", "C"}, {"[B]+1", "[C]", "1"}}, {codes, base},
        {codes, {"[D]+1", "[C]", "1", "2"}}, {codes, {"[D]+1", "[C]", "1", "[b]"}}, {codes, {"", "", "", ""}},
        {codes, base},
    };
    std::vector<std::unique_ptr<TCaCompParamList>> lists;
    for (const TMade& m : made) {
        auto list = std::make_unique<TCaCompParamList>();
        for (size_t i = 0; i < m.Codes.size(); ++i)
            list->AddParam(m.Codes[i], m.Codes[i], m.Texts[i], false, "", ptNumber, pitCommon, etEditBox);
        lists.push_back(std::move(list));
    }
    const auto check = [&lists](const char* AStage) {
        SCOPED_TRACE(AStage);
        for (size_t k = 0; k < lists.size(); ++k) {
            SCOPED_TRACE(k);
            // Held is the order the list itself uses and Plain the one sorted from its own texts;
            // the two must agree.
            const TParamOrders orders = ParamOrdersOf(*lists[k]);
            EXPECT_EQ(orders.Held, orders.Plain);
        }
    };
    check("first orders");
    // Asked a second time without any change, so that an order already held is tested and not just
    // one newly taken.
    check("orders kept");
    // Texts another parameter names, edited in some lists only; then edited back.
    lists[1]->GetParam(2)->SetParamExpr("[D]");
    // B stops needing C here, while the edit to list 1 just above closes a ring of B, C and D.
    // Lists 0, 3 and 8 have the same base texts and must not follow either change.
    lists[5]->GetParam(1)->SetParamExpr("7");
    // This makes C and D name each other. It goes through the expression object and is not undone
    // below, so the last check still has one edited list among the restored ones.
    lists[7]->GetParam(3)->GetParamExprObj()->SetExpr("[C]");
    check("after edits");
    lists[1]->GetParam(2)->SetParamExpr("1");
    lists[5]->GetParam(1)->SetParamExpr("[C]");
    check("edited back");
    EXPECT_EQ(lists[5]->Calc(), 0);
    EXPECT_EQ(lists[5]->GetParam(0)->GetParamValue(), 2);
    EXPECT_EQ(lists[1]->Calc(), 0);
    EXPECT_EQ(lists[1]->GetParam(3)->GetParamValue(), 1);
}

// Lists of several sets ordered in turn (two, three, up to more sets than a thread keeps
// orders of), forwards and backwards: each takes the order of its own texts, also where equal
// texts are held apart, and after a text another parameter names is edited.
TEST_F(ParamListTest, ListsOfSetsInTurnTakeTheOrderOfTheirOwnTexts)
{
    using TTexts = std::vector<const char*>;
    // Six sets over the same four codes, differing in their texts alone. The loop below uses the
    // first two, then three, and so on, so the number of different orders in turn grows from 2 to
    // 6.
    std::vector<TTexts> sets{
        {"[D]+1", "[C]", "1", "[B]"}, {"1", "[A]", "[B]", "[C]"}, {"[B]", "2", "[D]", "[A]"},
        {"[C]", "[C]", "3", "[A]"},   {"4", "[D]", "[A]", "5"},   {"[B]", "[C]", "[D]", "6"},
    };
    const char* const codes[] = {"A", "B", "C", "D"};
    using TLists = std::vector<std::unique_ptr<TCaCompParamList>>;
    const auto make = [&](size_t AKinds) {
        TLists lists;
        // Three rounds through the sets. With two sets the lists go 0,1,0,1,0,1, so an order comes
        // back after the others have been used in between.
        for (size_t k = 0; k < 3 * AKinds; ++k) {
            auto list = std::make_unique<TCaCompParamList>();
            const TTexts& texts = sets[k % AKinds];
            for (size_t i = 0; i < texts.size(); ++i) {
                const QString text = QString::fromUtf8(texts[i]);
                // Every other list holds copies of its own.
                list->AddParam(codes[i], codes[i], k % 2 ? QString(text.data(), text.size()) : text, false, "",
                               ptNumber, pitCommon, etEditBox);
            }
            lists.push_back(std::move(list));
        }
        return lists;
    };
    const auto check = [](const TLists& ALists, bool ABackwards) {
        for (size_t n = 0; n < ALists.size(); ++n) {
            // Counts down from the last list; n stays below the size, so the unsigned subtraction
            // cannot wrap.
            const size_t k = ABackwards ? ALists.size() - 1 - n : n;
            SCOPED_TRACE(k);
            const TParamOrders orders = ParamOrdersOf(*ALists[k]);
            EXPECT_EQ(orders.Held, orders.Plain);
        }
    };
    for (size_t kinds = 2; kinds <= sets.size(); ++kinds) {
        SCOPED_TRACE(kinds);
        for (const bool backwards : {false, true}) {
            SCOPED_TRACE(backwards ? "backwards" : "forwards");
            // New lists for each direction, since lists that already hold their orders would not
            // have to take them again.
            check(make(kinds), backwards);
        }
        // A text another parameter names, edited in one list of the first set, then back.
        TLists lists = make(kinds);
        check(lists, false);
        // Position kinds is the second list of the first set, because kinds % kinds is 0. C now
        // names A, which closes the ring A, D, B, C.
        lists[kinds]->GetParam(2)->SetParamExpr("[A]");
        check(lists, true);
        lists[kinds]->GetParam(2)->SetParamExpr("1");
        check(lists, false);
        EXPECT_EQ(lists[kinds]->Calc(), 0);
        EXPECT_EQ(lists[kinds]->GetParam(0)->GetParamValue(), 2);
        // Fresh lists of the first set with that text edited, among the others.
        sets[0][2] = "[A]";
        check(make(kinds), false);
        sets[0][2] = "1";
    }
}

namespace {

// What a list's GetValueByName answers, read the long way: the parameter the code index finds.
bool PlainValueOf(const TCaCompParamList& AList, const QString& AName, double& AValue)
{
    // This name is answered with 0 before the parameters are consulted, in any case of letters.
    if (SameText(AName, ParamCodeDia)) {
        AValue = 0;
        return true;
    }
    TCaCompParam* p = AList.GetItemByCode(AName);
    // On failure AValue is left alone. The callers depend on that, as they compare the output of
    // both ways even when nothing was found.
    if (!p || p->GetInCalc() || !p->Calced() || p->GetParamType() != ptNumber)
        return false;
    AValue = p->GetParamValue();
    return true;
}

// A list of the same codes in the same places whose texts are held by it alone (each with
// "+0" appended ATag times), so that nothing it finds was found for another list before.
std::unique_ptr<TCaCompParamList> FreshCopyOf(const TCaCompParamList& AList, int ATag)
{
    // The copy keeps codes and positions but makes each parameter a common number and uses its
    // code as the name. Adding 0 changes the text and not the value: with tag 2, "[b]+1" becomes
    // "[b]+1+0+0".
    auto copy = std::make_unique<TCaCompParamList>();
    for (int i = 0; i < AList.Count(); ++i) {
        const TCaCompParam* p = AList.GetParam(i);
        copy->AddParam(p->GetCode(), p->GetCode(), p->GetParamExpr() + QStringLiteral("+0").repeated(ATag), false, "",
                       ptNumber, pitCommon, etEditBox);
    }
    return copy;
}

// Recalculates the list and a fresh copy and compares them parameter by parameter. Calculated
// state and error type are compared too, so references in a ring or to missing names must fail in
// the same way. A failed ASSERT leaves this helper but not the test that called it.
void ExpectLikeAFreshCopy(TCaCompParamList& AList, int ATag)
{
    // Resets the list first; a list that is already calculated would skip Calc and show its old
    // values.
    AList.Notify(nullptr, downMsg);
    ASSERT_EQ(AList.Calc(), 0);
    const std::unique_ptr<TCaCompParamList> fresh = FreshCopyOf(AList, ATag);
    ASSERT_EQ(fresh->Calc(), 0);
    ASSERT_EQ(AList.Count(), fresh->Count());
    for (int i = 0; i < AList.Count(); ++i) {
        TCaCompParam* p = AList.GetParam(i);
        TCaCompParam* f = fresh->GetParam(i);
        SCOPED_TRACE(p->GetCode().toStdString());
        EXPECT_EQ(p->Calced(), f->Calced());
        EXPECT_EQ(p->ErrType(), f->ErrType());
        EXPECT_EQ(p->GetParamValue(), f->GetParamValue());
    }
}

void ExpectNamesFoundPlainly(const TCaCompParamList& AList, const QStringList& ANames)
{
    // GetValueByName is not a const member, so the cast is needed to call it on a list passed as
    // const.
    auto& list = const_cast<TCaCompParamList&>(AList);
    for (const QString& name : ANames) {
        SCOPED_TRACE(name.toStdString());
        // Both start at the same impossible value. If the name is not found, held must still be
        // -1, so a lookup that writes its output and then reports failure is caught.
        double held = -1, plain = -1;
        EXPECT_EQ(list.GetValueByName(name, held), PlainValueOf(AList, name, plain));
        EXPECT_EQ(held, plain);
    }
}

} // namespace

// Lists of one set share an order and the names of its converted expressions. Each finds a
// name where its own codes put it: after one of them renames (also to another case), moves,
// adds or drops a parameter, takes the set back, and with names held in several ways.
TEST_F(ParamListTest, EachListOfAnOrderFindsANameWhereItsOwnCodesPutIt)
{
    const auto make = [] {
        auto list = std::make_unique<TCaCompParamList>();
        // b is 2, A is 3, C is 3*2 = 6 and D is 6+3*10 = 36. The references differ in case from
        // the codes in places, so matching has to ignore case.
        const char* const set[][2] = {{"A", "[b]+1"}, {"b", "2"}, {"C", "[A]*[b]"}, {"D", "[c]+[a]*10"}};
        for (const auto& [code, text] : set)
            list->AddParam(code, code, text, false, "", ptNumber, pitCommon, etEditBox);
        return list;
    };
    std::vector<std::unique_ptr<TCaCompParamList>> lists;
    for (int k = 0; k < 4; ++k)
        lists.push_back(make());
    // Held names (one text for all lookups), copies made at each lookup, and literals.
    QStringList names;
    // Contains each code in both cases, Z and N, which become codes during the steps, E, which
    // never does, the built-in name in two cases, and the empty text.
    for (const char* n : {"A", "a", "b", "B", "C", "c", "D", "d", "E", "Z", "N", "DIA", "dia", ""})
        names << QString::fromUtf8(n);
    const auto checkAll = [&](int ATag) {
        for (size_t k = 0; k < lists.size(); ++k) {
            SCOPED_TRACE(k);
            ExpectLikeAFreshCopy(*lists[k], ATag);
            ExpectNamesFoundPlainly(*lists[k], names);
            // These are equal texts in buffers of their own, so a lookup that recognises a name by
            // its storage must still fall back to comparing the characters.
            QStringList copies;
            for (const QString& n : names)
                copies << QString(n.constData(), n.size());
            ExpectNamesFoundPlainly(*lists[k], copies);
            ExpectNamesFoundPlainly(*lists[k], {QStringLiteral("A"), QStringLiteral("c"), QStringLiteral("Q")});
        }
    };
    checkAll(1);
    EXPECT_EQ(lists[1]->GetItemByCode("D")->GetParamValue(), 36);
    struct TStep {
        const char* What;
        std::function<void(TCaCompParamList&)> Apply;
    };
    const TStep steps[] = {
        {"rename to another case", [](TCaCompParamList& l) {
             // The rename goes by way of X, so the code really leaves the list before it returns
             // in the other case.
             TCaCompParam* b = l.GetItemByCode("b");
             b->SetCode("X");
             b->SetCode("B");
         }},
        {"move", [](TCaCompParamList& l) { l.Move(2, 0); }},
        {"rename away", [](TCaCompParamList& l) { l.GetItemByCode("A")->SetCode("Z"); }},
        {"rename into a read name", [](TCaCompParamList& l) { l.GetItemByCode("D")->SetCode("A"); }},
        {"insert first", [](TCaCompParamList& l) {
             auto p = std::make_unique<TCaCompParam>();
             p->SetOwner(&l);
             p->SetCode("N");
             p->SetName("N");
             // A number type is needed here, as a value is answered for number parameters only.
             p->SetParamType(ptNumber);
             p->SetParamExpr("[C]+100");
             l.Insert(0, p.release());
         }},
        {"delete", [](TCaCompParamList& l) { l.Delete(1); }},
        {"edit a text", [](TCaCompParamList& l) { l.GetParam(0)->SetParamExpr("[z]+[n]"); }},
        {"take the set back", [&](TCaCompParamList& l) { l.Assign(lists[0].get()); }},
        {"clear", [](TCaCompParamList& l) { l.Clear(); }},
        {"build the set again", [&](TCaCompParamList& l) { l.Assign(make().get()); }},
    };
    int tag = 2;
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.What);
        // Only list 1 is changed. The other three keep the original set and are checked again
        // after each step, to show that nothing reached them through what they share.
        s.Apply(*lists[1]);
        // The tag grows with each step, so the fresh copies have texts that no earlier step has
        // used.
        checkAll(tag++);
    }
    // After being renamed, reordered, cleared and built again, the list must give the same 36 as
    // at the start.
    EXPECT_EQ(lists[1]->GetItemByCode("D")->GetParamValue(), 36);
}

// Lists of one set calculated on several threads at once, then read by all of them at once.
TEST_F(ParamListTest, ListsOfOneOrderOnSeveralThreadsFindTheirOwnNames)
{
    constexpr int Threads = 4, PerThread = 50;
    const auto make = [](int AThread, int AIndex) {
        auto list = std::make_unique<TCaCompParamList>();
        // Every other list of a thread holds its parameters in another place.
        const bool turned = AIndex % 2;
        // Zeros are added once per thread number: the longer texts are equal within a thread and
        // differ between threads, while the values stay the same.
        const QString tail = QStringLiteral("+0").repeated(AThread);
        // With B equal to i, A is 3i and C is 4i, which is the value checked after each
        // calculation. List 7 must therefore give 28.
        const QString a = QStringLiteral("[b]*3") + tail, b = QString::number(AIndex), c = QStringLiteral("[a]+[b]") + tail;
        if (turned)
            list->AddParam("C", "C", c, false, "", ptNumber, pitCommon, etEditBox);
        list->AddParam("A", "A", a, false, "", ptNumber, pitCommon, etEditBox);
        list->AddParam("B", "B", b, false, "", ptNumber, pitCommon, etEditBox);
        if (!turned)
            list->AddParam("C", "C", c, false, "", ptNumber, pitCommon, etEditBox);
        return list;
    };
    std::vector<std::vector<std::unique_ptr<TCaCompParamList>>> lists(Threads);
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < PerThread; ++i)
            lists[size_t(t)].push_back(make(t, i));
    // One counter per thread. Each thread writes its own slot, so no lock is needed, and the total
    // is judged on the main thread after the joins.
    std::vector<int> wrong(Threads, 0);
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] {
                // A calculating thread has an evaluator of its own.
                SetThreadOwnsCalcObj(true);
                for (int i = 0; i < PerThread; ++i) {
                    TCaCompParamList& l = *lists[size_t(t)][size_t(i)];
                    (void)l.Calc();
                    // The comparison counts as 1 when the value is wrong and as 0 otherwise.
                    wrong[size_t(t)] += l.GetItemByCode("C")->GetParamValue() != 4 * i;
                }
                // Withdraws the thread's claim to its own evaluator before the thread ends.
                SetThreadOwnsCalcObj(false);
            });
        // All calculation has to be over before the second group starts, because those threads
        // read the lists of every other thread.
        for (std::thread& th : threads)
            th.join();
    }
    const QStringList names{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c"), QStringLiteral("x")};
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] {
                // Here all threads read the same lists without changing them, three times over, to
                // give simultaneous lookups a chance to disturb each other.
                for (int round = 0; round < 3; ++round)
                    for (const auto& own : lists)
                        for (int i = 0; i < PerThread; ++i) {
                            const TCaCompParamList& l = *own[size_t(i)];
                            for (const QString& n : names) {
                                double held = -1, plain = -1;
                                const bool found = const_cast<TCaCompParamList&>(l).GetValueByName(n, held);
                                // The call on the left of || fills plain before the right side
                                // compares it, so the order of the two conditions matters.
                                wrong[size_t(t)] += found != PlainValueOf(l, n, plain) || held != plain;
                            }
                        }
            });
        for (std::thread& th : threads)
            th.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(Threads, 0));
}

// P3 is 5, P2 is 10 and P1 is 11, although they stand in the opposite order. S names itself and X
// and Y name each other; these three stay uncalculated and go to the component's pool, while the
// list as a whole still counts as calculated and Calc returns 0.
TEST_F(ParamListTest, CalcSettlesChainsAndHandsCyclesToThePool)
{
    TCaCompParam* p1 = AddNumber("P1", "[P2]+1");
    TCaCompParam* p2 = AddNumber("P2", "[P3]*2");
    TCaCompParam* p3 = AddNumber("P3", "5");
    TCaCompParam* self = AddNumber("S", "[S]+1");
    TCaCompParam* x = AddNumber("X", "[Y]");
    TCaCompParam* y = AddNumber("Y", "[X]");
    EXPECT_EQ(FList->Calc(), 0);
    EXPECT_TRUE(FList->Calced());
    EXPECT_FALSE(FList->GetInCalc());
    EXPECT_EQ(p1->GetParamValue(), 11);
    EXPECT_TRUE(p1->Calced() && p2->Calced() && p3->Calced());
    EXPECT_FALSE(self->Calced());
    EXPECT_FALSE(x->Calced());
    EXPECT_FALSE(y->Calced());
    // The pool follows the calculation order: X leads to Y, so Y comes before X.
    EXPECT_EQ(FComp->Pool, (std::vector<TObject*>{self, y, x}));
    // Calculated already: nothing happens.
    FComp->Pool.clear();
    // The pool was emptied first, so if it stays empty the second call did not go through the
    // parameters again.
    EXPECT_EQ(FList->Calc(), 0);
    EXPECT_TRUE(FComp->Pool.empty());
    EXPECT_TRUE(FList->CheckParamCorrect() == false);
}

// The script of B raises in the middle of the chain. A keeps its result, C is never reached, and
// the list must give up both its calculated and its in-calculation state so that a later Calc
// starts again.
TEST_F(ParamListTest, AnExceptionLeavesTheListUncalculated)
{
    auto comp = std::make_unique<TTestScriptComponent>();
    TTestScriptComponent* owner = comp.get();
    owner->SetOwner(FPrj.get());
    // Ownership goes to the project; owner stays usable as a plain pointer after the release.
    FPrj->Insert(-1, comp.release());
    TCaCompParamList& list = owner->Params();
    TCaCompParam* a = list.AddParam("A", "A", "1", false, "", ptNumber, pitCommon, etEditBox);
    TCaCompParam* b = list.AddParam("B", "B", "[A]+1", false, "", ptNumber, pitCommon, etEditBox);
    TCaCompParam* c = list.AddParam("C", "C", "[B]+1", false, "", ptNumber, pitCommon, etEditBox);
    b->SetCalcScript("raise");
    owner->RaiseInScript = true;
    EXPECT_THROW(list.Calc(), ECaException);
    EXPECT_FALSE(list.Calced()) << "stale values must not pass for current";
    EXPECT_FALSE(list.GetInCalc());
    EXPECT_TRUE(a->Calced());
    EXPECT_FALSE(c->Calced());
    // The next calculation takes it up again.
    owner->RaiseInScript = false;
    EXPECT_EQ(list.Calc(), 0);
    EXPECT_TRUE(list.Calced());
    // A is 1, B is 2 and C is 3 once the script no longer raises.
    EXPECT_EQ(c->GetParamValue(), 3);
}

// Builds the four standard sets one after another in the same list and compares each, in order,
// with a table. There is no clearing in between, so each Init call also has to drop the set before
// it.
TEST_F(ParamListTest, StandardSetsHoldTheirParametersInOrder)
{
    struct Expected {
        const char* Code;
        const char* Default;
        const char* Group;
        TCaParamType Type;
        TCaParamInputType Input;
        TCaParamEditType Edit;
        bool SumCharacter;
        // A non-empty entry also switches the comparison: for those rows the Input, Edit and
        // SumCharacter columns are not looked at.
        const char* Digitizer;   // "" for plain parameters
        const char* Units;
    };
    auto check = [&](const char* what, const std::vector<Expected>& expected) {
        SCOPED_TRACE(what);
        // Stops this check when the counts differ, so the loop below cannot index past the end of
        // the table.
        ASSERT_EQ(FList->Count(), int(expected.size()));
        for (int i = 0; i < FList->Count(); ++i) {
            const Expected& e = expected[size_t(i)];
            TCaCompParam* p = FList->GetParam(i);
            SCOPED_TRACE(e.Code);
            EXPECT_EQ(p->GetCode(), e.Code);
            EXPECT_EQ(p->GetName(), e.Code);
            EXPECT_EQ(p->GetDefExpr(), e.Default);
            // The stored text: the name, loop and location are read through the component.
            EXPECT_EQ(p->GetRealParamExpr(), e.Default);
            EXPECT_EQ(p->GetGroup(), e.Group);
            EXPECT_EQ(p->GetParamType(), e.Type);
            EXPECT_EQ(p->GetUnits(), e.Units);
            // Tests the first character: an empty entry marks a plain parameter.
            const bool digitizer = *e.Digitizer != 0;
            EXPECT_EQ(p->ClassName(), digitizer ? "TCaDigitizerParam" : "TCaCompParam");
            EXPECT_EQ(p->GetDigitizerCode(), e.Digitizer);
            if (!digitizer) {
                EXPECT_EQ(p->GetParamInputType(), e.Input);
                EXPECT_EQ(p->GetParamEditType(), e.Edit);
                EXPECT_EQ(p->GetIsSumCharacter(), e.SumCharacter);
            } else {
                // Every digitizer parameter must be locked and must not be a sum item, whatever
                // the other columns say.
                EXPECT_TRUE(p->GetISLock());
                EXPECT_FALSE(p->GetIsSumItem());
            }
        }
        ExpectIndexInStep(*FList);
    };
    const char* d = "描述";
    const char* r = "计算结果";
    const char* c = "计算参数";
    const char* g = "图形信息";
    // A leftover parameter that must be gone after the first Init call.
    AddNumber("旧", "1");
    FList->InitCompParam();
    check("component", {
        {"构件名称", "", d, ptText, pitInput, etEditBox, true, "", ""},
        {"规格型号", "", d, ptText, pitInput, etEditBox, false, "", ""},
        {"是否超高", "否", d, ptText, pitDispose, etEditBox, true, "", ""},
        {"位置", "", d, ptText, pitCommon, etEditBox, false, "", ""},
        {"说明", "", d, ptText, pitCommon, etEditBox, false, "", ""},
        {"工程量", "", r, ptNumber, pitCommon, etPopuWindow, false, "", ""},
        {"系统编号", "", c, ptText, pitCommon, etReadOnlyItem, false, "", ""},
        {"数字化类型", "点", g, ptNone, pitCommon, etEditBox, false, "DigitizerType", ""},
        {"图形颜色", "255", g, ptNone, pitCommon, etEditBox, false, "DigitizerColor", ""},
        {"面积", "", g, ptNumber, pitCommon, etEditBox, false, "Area", "平方毫米"},
        {"总线长", "", g, ptNumber, pitCommon, etEditBox, false, "LinearTotal", "毫米"},
        {"顶点数", "", g, ptNumber, pitCommon, etEditBox, false, "PointCount", "个"},
        {"线段数", "", g, ptNumber, pitCommon, etEditBox, false, "SegmentCount", "个"},
    });
    FList->InitNoteCompParam();
    check("note", {
        {"构件名称", "", d, ptText, pitInput, etEditBox, true, "", ""},
        {"是否超高", "否", d, ptText, pitDispose, etEditBox, true, "", ""},
        {"系统编号", "", c, ptText, pitCommon, etReadOnlyItem, false, "", ""},
        {"是否与楼层数关联", "否", c, ptText, pitCommon, etCanEditItem, false, "", ""},
        {"数字化类型", "便签", g, ptNone, pitCommon, etEditBox, false, "DigitizerType", ""},
        {"图形颜色", "255", g, ptNone, pitCommon, etEditBox, false, "DigitizerColor", ""},
    });
    FList->InitTerminalCompParam();
    check("terminal", {
        {"构件名称", "", d, ptText, pitInput, etEditBox, true, "", ""},
        {"单根导线截面", "", d, ptNumber, pitDispose, etEditBox, true, "", "mm2"},
        {"规格型号", "", d, ptText, pitInput, etEditBox, false, "", ""},
        {"施工工艺", "焊铜", d, ptText, pitDispose, etEditBox, true, "", ""},
        {"箱柜名称", "", d, ptText, pitDispose, etEditBox, true, "", ""},
        {"位置", "", d, ptText, pitCommon, etEditBox, false, "", ""},
        {"说明", "", d, ptText, pitCommon, etEditBox, false, "", ""},
        {"工程量", "[导线数量]", r, ptNumber, pitCommon, etPopuWindow, false, "", "个"},
        {"回路", "", c, ptText, pitCommon, etReadOnlyItem, false, "", ""},
        {"导线数量", "", c, ptNumber, pitCommon, etReadOnlyItem, false, "", "根"},
        {"安装高度", "", c, ptNumber, pitDispose, etReadOnlyItem, false, "", "mm"},
        {"数字化类型", "点", g, ptNone, pitCommon, etEditBox, false, "DigitizerType", ""},
        {"图形颜色", "255", g, ptNone, pitCommon, etEditBox, false, "DigitizerColor", ""},
    });
    FList->InitVirtualPipeParam();
    check("virtual pipe", {
        {"构件名称", "虚拟管道", d, ptText, pitInput, etReadOnlyItem, true, "", ""},
        {"数字化类型", "线", g, ptNone, pitCommon, etEditBox, false, "DigitizerType", ""},
        {"图形颜色", "255", g, ptNone, pitCommon, etEditBox, false, "DigitizerColor", ""},
    });
    EXPECT_TRUE(FList->GetParam(0)->GetISLock());
}

TEST_F(ParamListTest, CopiesBetweenLists)
{
    TCaCompParamList src;
    src.AddParam("构件名称", "构件名称", "", false, "描述", ptText, pitInput, etEditBox);
    src.AddParam("规格", "规格", "DN20", false, "描述", ptText, pitInput, etEditBox);
    src.AddParam("管径", "管径", "25", false, "描述", ptText, pitInput, etEditBox);
    src.AddParam("间距", "间距", "3", false, "计算参数", ptNumber, pitCommon, etEditBox);
    src.AddParam("长度", "长度", "9", false, "计算参数", ptNumber, pitCommon, etEditBox);

    AddText("构件名称", "");
    AddText("旧输入", "")->SetParamInputType(pitInput);
    AddNumber("长度", "1");
    AddNumber("间距", "1");
    // Takes over the input parameters of the source. "旧输入" disappears because the source has no
    // such input, the source's inputs come first in their order, and "长度" and "间距" keep their
    // place and value.
    FList->CopyInputParam(&src);
    EXPECT_EQ(CodesOf(*FList), QStringList({"构件名称", "规格", "管径", "长度", "间距"}));
    EXPECT_EQ(FList->GetParamExprByCode("规格"), "DN20");
    ExpectIndexInStep(*FList);

    // Brings values back by code: "长度" goes from 1 to 9, while "间距" stays at 1 although the source
    // has 3.
    FList->RestoreParam(&src);
    EXPECT_EQ(FList->GetParamExprByCode("长度"), "9");
    EXPECT_EQ(FList->GetParamExprByCode("间距"), "1") << "spacing is never restored";

    TCaCompParamList merged;
    merged.AddParam("长度", "长度", "0", false, "", ptNumber, pitCommon, etEditBox);
    // A merge appends the codes that are missing, in source order, and leaves those already
    // present where they are, so "长度" stays first.
    merged.MergeParamList(&src);
    EXPECT_EQ(CodesOf(merged), QStringList({"长度", "构件名称", "规格", "管径", "间距"}));
    EXPECT_EQ(merged.GetItemByCode("管径")->GetParamExpr(), "25");

    TCaCompParamList copy;
    copy.Assign(&src);
    EXPECT_TRUE(copy.Equals(&src));
    // Changing one text in the source without a notification is enough to make the lists unequal;
    // it also shows that the copy has texts of its own.
    src.GetParam(1)->SetParamExprWithOutNotify("DN25");
    EXPECT_FALSE(copy.Equals(&src));

    FComp->SummaryChanges = 0;
    FList->AddParam("工程量", "工程量", "1", false, "计算结果", ptNumber, pitCommon, etEditBox);
    FList->AddParam("数量", "数量", "1", false, "计算结果", ptNumber, pitCommon, etEditBox);
    // Removes the results group and reports whether there was anything to remove, so the second
    // call gives false.
    EXPECT_TRUE(FList->DeletepgCalcRes());
    EXPECT_EQ(FList->GetItemByCode("工程量"), nullptr);
    EXPECT_FALSE(FList->DeletepgCalcRes());
    ExpectIndexInStep(*FList);
}

TEST_F(ParamListTest, InsertByGroupAndSmallBuilders)
{
    auto p = std::make_unique<TCaCompParam>();
    p->SetOwner(FList);
    p->SetCode("一");
    p->SetName("一");
    p->SetGroup("甲");
    FList->InsertByGroup(p.release());   // an empty list: appended
    AddText("二", "");
    AddText("三", "");
    auto q = std::make_unique<TCaCompParam>();
    q->SetOwner(FList);
    q->SetCode("四");
    q->SetName("四");
    q->SetGroup("乙");
    FList->InsertByGroup(q.release());   // no such group: index 1
    EXPECT_EQ(CodesOf(*FList), QStringList({"一", "四", "二", "三"}));

    EXPECT_GE(FList->AddTestParam("测试", "5", "m", "计算参数", ptNumber, pitInput, etEditBox), 0);
    // Here a code that is already present is answered with -1, where AddParam's underlying refusal
    // for Add would be an exception.
    EXPECT_EQ(FList->AddTestParam("测试", "5", "m", "计算参数", ptNumber, pitInput, etEditBox), -1);
    EXPECT_TRUE(FList->GetItemByCode("测试")->GetIsSumCharacter());
    EXPECT_TRUE(FList->GetItemByCode("测试")->GetISLock());
    // AddModulusParam returns the position of the new parameter, whose expression starts as "1".
    EXPECT_EQ(FList->GetParam(FList->AddModulusParam("系数", "系数", "计算参数", ptNumber))->GetParamExpr(), "1");
    FList->AddParamData("数据");
    // Adding the same code a second time must be tolerated without an exception.
    FList->AddParamData("数据");
    EXPECT_TRUE(FList->GetItemByCode("数据")->GetISLock());
    EXPECT_FALSE(FList->TransParamGroup(""));
    // The test never adds this parameter by name, yet it must be present with 1200 mm after the
    // calls above, even though TransParamGroup returned false.
    EXPECT_EQ(FList->GetParamExprByCode("安装高度"), "1200");
    EXPECT_EQ(FList->GetParamUnitByCode("安装高度"), "mm");
    FList->AddParam("敷设方式", "敷设方式", "", false, "", ptText, pitCommon, etEditBox);
    FList->TransVerLayMode();
    EXPECT_EQ(FList->GetItemByCode("敷设方式")->GetDropDownItem(), "垂直敷设方式");
    EXPECT_EQ(FList->GetItemByCode("敷设方式")->GetParamEditType(), etReadOnlyItem);
    FList->InitCompParam();
    // The first unit is for length and the second for area. Counts such as "线段数" keep the unit
    // they had.
    FList->SetDigitizerUnits("m", "m2");
    // The stored units; a digitizer parameter answers the units of its code.
    EXPECT_EQ(FList->GetItemByCode("面积")->TCaCompParam::GetUnits(), "m2");
    EXPECT_EQ(FList->GetItemByCode("总线长")->TCaCompParam::GetUnits(), "m");
    EXPECT_EQ(FList->GetItemByCode("线段数")->TCaCompParam::GetUnits(), "个");
    EXPECT_EQ(FList->GetParamUnitByCode("面积"), "平方毫米");
    std::vector<std::unique_ptr<TCaSimpleParam>> chars;
    FList->AddParam("材质", "材质", "钢", false, "特征参数", ptText, pitCommon, etEditBox);
    // Yields a single entry, "材质", although the standard set built above also marks some of its
    // parameters as sum characters.
    EXPECT_EQ(FList->GetCompCharacterList(chars), 0);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0]->FParamExpr, "钢");
    QList<TObject*> graphic;
    EXPECT_EQ(FList->GetParamlistByGroup("图形信息", &graphic, true), 0);
    // The standard set puts six parameters in this group: type, colour, area, total length, point
    // count and segment count.
    EXPECT_EQ(graphic.size(), 6);
    // Without a list to fill, the call returns 1 where success returned 0.
    EXPECT_EQ(FList->GetParamlistByGroup("图形信息", nullptr, true), 1);
}

// Writes a formula with its references replaced by values. "长度" becomes 3000, "预留长度" becomes 500
// followed by its name in braces, and "外部", which is not in the list, stays as a reference.
TEST_F(ParamListTest, MathExpressionOfReferences)
{
    AddNumber("预留长度", "500");
    AddNumber("长度", "3000");
    TCaCompParam* total = AddNumber("总长", "[长度]+[预留长度]+[外部]");
    FList->Calc();
    EXPECT_EQ(total->GetParamMathExpr(), "3000+500{预留长度}+[外部]");
    FList->GetItemByCode("长度")->SetDispExprType(deNotDisp);
    EXPECT_EQ(FList->GetCaMathExpr("长度", etParamName, true, nullptr), "3000");
    // Operators pass through unchanged.
    EXPECT_EQ(FList->GetCaMathExpr("+", etOperator, true, nullptr), "+");
}
