// The base component: its sub-component tree, names and name environment, host categories,
// digitizer type, calculation and change messages.
#include "BaseComponentSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"

namespace {

// A component whose calculation fails FailTimes times with FailCode and counts its messages.
class TProbeComponent : public TCaBasePrjComp {
    CA_CLASS(TProbeComponent, TCaBasePrjComp)
public:
    int Calc() override
    {
        // Counted before the failure branch, so failed attempts are included in the number the
        // tests compare.
        ++Calcs;
        // With FailTimes at 1, the first call returns FailCode without reaching the base
        // calculation and the second call runs it normally.
        if (FailTimes > 0) {
            --FailTimes;
            return FailCode;
        }
        return TCaBasePrjComp::Calc();
    }
    void Notify(TObject* Src, TMsgType Msg) override
    {
        // Only the count is added here; the base call must stay, since it does the actual passing
        // on that the message test observes.
        ++Messages;
        TCaBasePrjComp::Notify(Src, Msg);
    }
    int FailTimes = 0;
    int FailCode = -3;
    int Calcs = 0;
    int Messages = 0;
};

// Does what the fixture's AddComp does, but for a chosen class, and returns the derived pointer so
// that a test can reach the probe's counters. Ownership goes to AOwner, which must be an
// IOwningList.
template <class T> T* AddTo(TObject* AOwner, const QString& AName)
{
    auto comp = std::make_unique<T>();
    comp->SetName(AName);
    comp->SetOwner(AOwner);
    T* raw = comp.get();
    EXPECT_GE(dynamic_cast<IOwningList*>(AOwner)->Add(std::move(comp)), 0);
    return raw;
}

} // namespace

TEST_F(BaseComponentTest, ComponentWithoutOwnerIsNoRootAndKeepsItsTexts)
{
    TCaBaseComponent free;
    EXPECT_FALSE(free.IsRootComp());
    EXPECT_EQ(free.GetChsCompDirect(), QStringLiteral("水平"));
    // Without an owner, setting either text has no effect: the direction stays horizontal and the
    // parasitic flag stays false.
    free.SetChsCompDirect(QStringLiteral("垂直"));
    EXPECT_EQ(free.GetCompDirect(), cdHorizontal);
    EXPECT_EQ(free.GetChsIsParasitic(), QString());
    free.SetChsIsParasitic(QStringLiteral("是"));
    EXPECT_FALSE(free.GetIsParasitic());

    // Under a list it is a root component and both texts take effect.
    TCaBasePrjComp* top = AddComp(FList, QStringLiteral("A"));
    top->SetChsCompDirect(QStringLiteral("垂直"));
    top->SetChsIsParasitic(QStringLiteral("是"));
    EXPECT_EQ(top->GetCompDirect(), cdVertical);
    EXPECT_EQ(top->GetChsIsParasitic(), QStringLiteral("是"));
    // This text is not taken as a direction, so the earlier vertical value must survive.
    top->SetChsCompDirect(QStringLiteral("斜"));
    EXPECT_EQ(top->GetCompDirect(), cdVertical);
    // cdNone can be set by value but has no text of its own, so the getter returns an empty
    // string.
    top->SetCompDirect(cdNone);
    EXPECT_EQ(top->GetChsCompDirect(), QString());
}

TEST_F(BaseComponentTest, NamePathsRunThroughTheComponentList)
{
    TCaBasePrjComp* top = AddComp(FList, QStringLiteral("配电箱"));
    TCaBasePrjComp* sub = AddComp(top, QStringLiteral("导线"));
    EXPECT_EQ(top->GetComponentNamePath(), QStringLiteral("构件列表\\配电箱"));
    EXPECT_EQ(sub->GetComponentNamePath(), QStringLiteral("构件列表\\配电箱\\导线"));
    // The lookup starts below the list, so the path leaves out the list name that
    // GetComponentNamePath puts in front.
    EXPECT_EQ(FList->GetComponentByNamePath(QStringLiteral("配电箱\\导线")), sub);
    EXPECT_EQ(sub->GetRootComp(), top);
}

TEST_F(BaseComponentTest, NameEnvironmentFollowsTheNameRules)
{
    TCaBasePrjComp* top = AddComp(FList, QStringLiteral("灯"));
    TCaBasePrjComp* child = AddComp(top, QStringLiteral("子"));
    TCaBasePrjComp* sibling = AddComp(top, QStringLiteral("兄"));
    TCaBasePrjComp* grandchild = AddComp(child, QStringLiteral("孙"));
    // This name starts with 灯, the name of top. Asking top for 灯具 therefore yields top itself and
    // not this sub-component.
    AddComp(top, QStringLiteral("灯具"));

    // Each 父构件 climbs one component: from 孙 one step gives 子 and two give 灯. Climbing past a root
    // component gives null, even when a valid name follows. Going down, a leading backslash makes
    // no difference.
    struct TCase {
        TCaBaseComponent* Asked;
        const char* Name;
        TCaBaseComponent* Expected;
    } cases[] = {
        {grandchild, "父构件\\父构件", top},
        {grandchild, "父构件", child},
        {child, "父构件\\兄", sibling},
        {top, "父构件", nullptr},            // the owner is a list
        {top, "父构件\\子", nullptr},
        {top, "灯具", top},                  // begins with its own name
        {top, "\\子\\孙", grandchild},
        {top, "子\\孙", grandchild},
        {top, "无", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The casts turn the expected component into the interface pointer each call returns; a
        // null expectation stays null.
        EXPECT_EQ(c.Asked->GetObjectByName(QString::fromUtf8(c.Name)), static_cast<IScript*>(c.Expected));
        EXPECT_EQ(c.Asked->GetTextScriptIntfByName(QString::fromUtf8(c.Name)), static_cast<ICaTextScript*>(c.Expected));
    }
}

TEST_F(BaseComponentTest, TwoPartPathSearchesEverySubComponentOfTheFirstName)
{
    TCaBasePrjComp* top = AddComp(FList, QStringLiteral("A"));
    AddComp(top, QStringLiteral("S"));
    // Differs from the first sub-component only in case, so both match S. The first one has no
    // children, and the search must go on to this one to find T.
    TCaBasePrjComp* second = AddComp(top, QStringLiteral("s"));
    TCaBasePrjComp* target = AddComp(second, QStringLiteral("T"));
    EXPECT_EQ(top->GetComponentByNamePath(QStringLiteral("S\\T")), target);
    EXPECT_EQ(top->GetComponentByNamePath(QStringLiteral("S\\U")), nullptr);

    EXPECT_EQ(top->GetComponentByIDPath(second->GetID() + QLatin1Char('\\') + target->GetID()), target);
    // An ID path is followed level by level from top, so the bare ID of a grandchild is not found.
    EXPECT_EQ(top->GetComponentByIDPath(target->GetID()), nullptr);
}

TEST_F(BaseComponentTest, OldHostCategoriesDropRepeatedPairs)
{
    // The text is read in groups of three, of which the first two fields are kept. The first case
    // has ten fields: three groups, the second repeating the pair 电气, 桥架, and one leftover that is
    // dropped, which leaves four strings. Two fields make no full group and give an empty list.
    struct TCase {
        const char* HSC;
        QStringList Expected;
    } cases[] = {
        {"电气,桥架,1,电气,桥架,2,给排水,管道,3,多余", {"电气", "桥架", "给排水", "管道"}},
        {"电气,桥架", {}},
        {"", {}},
    };
    // One component serves all cases, so each read has to replace the earlier list; the second
    // case would otherwise still show the four strings of the first.
    TCaBaseComponent comp;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.HSC);
        comp.ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QString::fromUtf8(c.HSC)}});
        EXPECT_EQ(comp.GetHostCategoryList(), c.Expected);
    }
    comp.ReadHostCategoryList(TCaSAXAttributes{});
    EXPECT_TRUE(comp.GetHostCategoryList().isEmpty());
}

TEST_F(BaseComponentTest, DigitizerTypeLivesInItsParameter)
{
    TCaBasePrjComp* comp = AddComp(FList, QStringLiteral("A"));
    EXPECT_EQ(comp->GetDigitizerType(), tdtNone);
    AddParam(comp, QStringLiteral("数字化类型"), QStringLiteral("无"), ptText);
    comp->SetDigitizerType(tdtLines);
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(QStringLiteral("数字化类型")), QStringLiteral("线"));
    EXPECT_EQ(comp->GetDigitizerType(), tdtLines);
    // The undefined type is not written to the parameter, so the text of the previous type stays.
    comp->SetDigitizerType(tdtUnDefine);
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(QStringLiteral("数字化类型")), QStringLiteral("线"));
}

TEST_F(BaseComponentTest, FailingSubComponentLeavesTheParentUncalculated)
{
    auto* parent = AddTo<TProbeComponent>(FList, QStringLiteral("P"));
    auto* sub = AddTo<TProbeComponent>(parent, QStringLiteral("S"));
    // The single failure must come back through the parent as the same code, -3. The parent must
    // also leave its in-calculation state, so that the next call can run.
    sub->FailTimes = 1;
    EXPECT_EQ(parent->Calc(), -3);
    EXPECT_FALSE(parent->Calced());
    EXPECT_FALSE(parent->GetInCalc());
    EXPECT_EQ(parent->Calc(), 0);
    EXPECT_TRUE(parent->Calced());
    EXPECT_TRUE(sub->Calced());
    EXPECT_EQ(sub->Calcs, 2);
    // The parent is already calculated, so this call succeeds without asking the sub-component
    // again and its count stays at 2.
    EXPECT_EQ(parent->Calc(), 0);
    EXPECT_EQ(sub->Calcs, 2);
}

TEST_F(BaseComponentTest, UpMessageReachesOnlyACalculatedOwner)
{
    auto* parent = AddTo<TProbeComponent>(FList, QStringLiteral("P"));
    auto* sub = AddTo<TProbeComponent>(parent, QStringLiteral("S"));
    auto* grandchild = AddTo<TProbeComponent>(sub, QStringLiteral("G"));
    // The parent has to be calculated first, because an uncalculated owner is not told of the
    // change.
    ASSERT_EQ(parent->Calc(), 0);
    const int before = grandchild->Messages;
    sub->Notify(sub, upMsg);
    EXPECT_EQ(parent->Messages, 1);
    EXPECT_FALSE(parent->Calced());
    EXPECT_GT(grandchild->Messages, before);   // sub-components are told down
    // The first message cleared the parent's calculated state, so the second one stops below it
    // and the count stays at 1.
    sub->Notify(sub, upMsg);
    EXPECT_EQ(parent->Messages, 1);
}

TEST_F(BaseComponentTest, RenamedParameterCodeReachesSubComponentsAsParentReference)
{
    TCaBasePrjComp* parent = AddComp(FList, QStringLiteral("P"));
    TCaBasePrjComp* sub = AddComp(parent, QStringLiteral("S"));
    TCaCompParam* length = AddParam(parent, QStringLiteral("管线长度"), QStringLiteral("12"));
    // Refers to the parent's parameter: 12 * 2 gives the 24 expected after the parent's
    // calculation.
    AddParam(sub, QStringLiteral("长度"), QStringLiteral("[父构件!管线长度]*2"));
    ASSERT_EQ(parent->Calc(), 0);
    EXPECT_DOUBLE_EQ(sub->GetParamList()->GetParamValueByCode(QStringLiteral("长度")), 24);
    length->SetCode(QStringLiteral("总长"));
    // The notification carries both the old and the new code, which is what lets the reference
    // inside the sub-component's expression be rewritten. Afterwards the value 12 is found under
    // the new code only.
    length->ParamCodeChangedNotify(length, QStringLiteral("管线长度"), QStringLiteral("总长"), upMsg);
    EXPECT_EQ(sub->GetParamList()->GetParamExprByCode(QStringLiteral("长度")), QStringLiteral("[父构件!总长]*2"));
    double value = 0;
    EXPECT_TRUE(parent->GetValueByName(QStringLiteral("总长"), value));
    EXPECT_DOUBLE_EQ(value, 12);
    EXPECT_FALSE(parent->GetValueByName(QStringLiteral("管线长度"), value));
}

TEST_F(BaseComponentTest, ListOperationsTakeComponentsOnly)
{
    TCaBasePrjComp* parent = AddComp(FList, QStringLiteral("P"));
    TTestItem notAComponent;
    // Add reports the refusal with -1 while Insert ignores the item silently. The item is a local
    // object, so the component must not take it over.
    EXPECT_EQ(parent->Add(&notAComponent), -1);
    parent->Insert(0, &notAComponent);
    EXPECT_EQ(parent->Count(), 0);
    EXPECT_THROW(parent->Remove(nullptr), ECaException);
    // Added in the order b, A, so the sort has to move A to the front. IndexOfName then finds b at
    // 1 when asked for B, since case is ignored.
    AddComp(parent, QStringLiteral("b"));
    TCaBasePrjComp* a = AddComp(parent, QStringLiteral("A"));
    parent->SortSubItem();
    EXPECT_EQ(parent->GetSubComp(0), a);
    EXPECT_EQ(parent->IndexOfName(QStringLiteral("B")), 1);
    EXPECT_THROW(parent->Delete(5), EListError);
    // Extract hands the component back to the caller, so the test has to own it from here.
    std::unique_ptr<TObject> taken(parent->Extract(a));
    EXPECT_EQ(parent->Count(), 1);
    EXPECT_THROW((void)parent->GetGUID(), ECaException);
    EXPECT_THROW(parent->LoopChanged(QString(), QString()), ECaException);
}
