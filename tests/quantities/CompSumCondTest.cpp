// Sum conditions and input-parameter conditions: generation from components, comparison as
// sets, copies and the "CSCL"/"IPCL" elements.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CondTestSupport.h"
#include <functional>
#include <vector>

using namespace condtest;

namespace {

class CompSumCondTest : public CondTest { };

// The condition has no owner, which is enough for comparing two of them directly. Inside a list
// use AddSumCond, which sets the owner as well.
std::unique_ptr<TCaCompSumCond> SumCond(const QString& AName, const QString& AUnits, const QString& ASpec)
{
    auto cond = std::make_unique<TCaCompSumCond>();
    cond->SetName(AName);
    cond->SetUnits(AUnits);
    cond->SetCompSpec(ASpec);
    return cond;
}

// The owner is set by hand before the list takes the condition over, because a condition reaches
// its summary through its list. The default speciality lets tests that don't care about it compare
// equal on that field.
void AddSumCond(TCaCompSumCondList& AList, const QString& AName, const QString& AUnits, const QString& ASpec = U("电气"))
{
    auto cond = SumCond(AName, AUnits, ASpec);
    cond->SetOwner(&AList);
    AList.IOwningList::Add(std::move(cond));
}

void AddInputCond(TCaInputParamCondList& AList, const QString& AName, const QString& AValue, const QString& AUnits)
{
    auto cond = std::make_unique<TCaInputParamCond>();
    cond->SetOwner(&AList);
    cond->SetCondName(AName);
    cond->SetValue(AValue);
    cond->SetUnits(AUnits);
    AList.IOwningList::Add(std::move(cond));
}

// A project component of a given speciality.
class TSpecComp : public TCaComponent {
public:
    // The speciality is whatever the test put into Spec, so a component can have one without
    // belonging to a library.
    QString GetCompSpec() const override { return Spec; }
    QString Spec;
};

// The names come in list order, so comparing the result checks the order as well as the content.
QStringList Names(const TCaCompSumCondList& AList)
{
    QStringList names;
    AList.AssignSumCodeList(names);
    return names;
}

// Units are not part of the text; tests that care about them ask the condition itself.
QStringList Names(const TCaInputParamCondList& AList)
{
    QStringList names;
    for (int i = 0; i < AList.Count(); ++i)
        names.append(AList.GetCond(i)->GetCondName() + U("=") + AList.GetCond(i)->GetValue());
    return names;
}

} // namespace

TEST_F(CompSumCondTest, SumConditionsAreTheTickedCalculationResultsWithTheComponentsSpeciality)
{
    TCaSysComponent* lib = NewLibComp(U("电线"), U("电气"));
    AddParam(lib, U("描述"), U("x"));
    AddResult(lib, U("长度"), U("2"), U("m"));
    // The last argument leaves this result unticked, so 数量 is missing from the expected names
    // although it is a calculation result like its neighbours.
    AddResult(lib, U("数量"), U("1"), U("个"), false);
    AddResult(lib, U("工程量"), U("2"), U("m"));
    // Being filed under 计算参数 does not make a parameter a sum condition: 备注长度 is not expected
    // either.
    AddParam(lib, U("备注长度"), U("1"), U("m"), U("计算参数"), false, true);

    TCaCompSumCondList list;
    // This entry shows that generation replaces the old content: 旧 must be gone afterwards.
    AddSumCond(list, U("旧"), U("m"));
    ASSERT_TRUE(list.GenCondItems(lib));
    EXPECT_EQ(Names(list), QStringList({U("长度"), U("工程量")}));
    EXPECT_EQ(list.GetCond(0)->GetUnits(), "m");
    EXPECT_EQ(list.GetCond(0)->GetCompSpec(), U("电气"));
    EXPECT_EQ(list.GetCond(0)->GetOwner(), &list);
    // The main sum code is the name of the first condition, here 长度 out of 长度 and 工程量. An empty
    // list answers an empty string, as checked further down.
    EXPECT_EQ(list.MainSumCode(), U("长度"));
    EXPECT_EQ(list.FindItemByName(U("工程量")), list.GetCond(1));
    EXPECT_EQ(list.FindItemByName(U("体积")), nullptr);

    TTestItem notAComponent;
    EXPECT_FALSE(list.GenCondItems(nullptr));
    EXPECT_FALSE(list.GenCondItems(&notAComponent));
    EXPECT_EQ(list.Count(), 2) << "a refused source leaves the list as it was";

    // The only result is unticked, so no condition is made, yet the call succeeds. True means that
    // the source was a usable component, not that the list has entries.
    TCaSysComponent* bare = NewLibComp(U("空"), U("电气"));
    AddResult(bare, U("长度"), U("1"), U("m"), false);
    TCaCompSumCondList none, none2;
    EXPECT_TRUE(none.GenCondItems(bare));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.MainSumCode(), QString());
    EXPECT_TRUE(none.Equals(&none2));
}

TEST_F(CompSumCondTest, SumConditionListsCompareAsSetsAndAreLeftInNameOrder)
{
    TCaCompSumCondList a, b;
    AddSumCond(a, U("长度"), U("m"));
    AddSumCond(a, U("Area"), U("m2"));
    AddSumCond(a, U("个数"), U("个"));
    AddSumCond(b, U("个数"), U("个"));
    AddSumCond(b, U("长度"), U("m"));
    AddSumCond(b, U("Area"), U("m2"));
    // Equals sorts both lists in place before this test reads them again: a goes from 长度, Area, 个数
    // to Area, 个数, 长度. An index taken before a comparison may mean another condition after it.
    EXPECT_TRUE(a.Equals(&b));
    // This is the order of the UTF-16 code units: A is 0041, 个 is 4E2A and 长 is 957F.
    const QStringList sorted{U("Area"), U("个数"), U("长度")};
    EXPECT_EQ(Names(a), sorted);
    EXPECT_EQ(Names(b), sorted);

    struct Case {
        const char* Name;
        const char* Units;
        const char* Spec;
        bool Equal;
    };
    // The first row equals the base; the others differ from it in a single field. Case counts in
    // the units, so M is not m, and a trailing blank counts in the name.
    const Case cases[] = {
        {"长度", "m", "电气", true},
        {"长度", "km", "电气", false},
        {"长度", "M", "电气", false},
        {"长度", "m", "给排水", false},
        {"长度 ", "m", "电气", false},
    };
    const auto base = SumCond(U("长度"), U("m"), U("电气"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name + std::string("/") + c.Units + "/" + c.Spec);
        EXPECT_EQ(base->Equals(SumCond(U(c.Name), U(c.Units), U(c.Spec)).get()), c.Equal);
    }
    TCaInputParamCond other;
    EXPECT_FALSE(base->Equals(&other));

    // The list holds one of the three conditions of a, so a mere subset is not equal.
    TCaCompSumCondList fewer;
    AddSumCond(fewer, U("长度"), U("m"));
    EXPECT_FALSE(a.Equals(&fewer));
    // Both lists are empty here, so only their kind can make them unequal; two empty lists of the
    // same kind are equal.
    TCaInputParamCondList otherKind;
    EXPECT_FALSE(TCaCompSumCondList().Equals(&otherKind));
}

// The speciality is worked out when it is asked for, through the list's owner. The first condition
// answers an empty string, then 给排水 once a component has joined the summary, without being touched
// itself. The second has its own 电气 and keeps it.
TEST_F(CompSumCondTest, ASumConditionWithoutSpecialityTakesItsSummarys)
{
    auto comp = std::make_unique<TSpecComp>();
    comp->Spec = U("给排水");
    TSpecComp* raw = FPrj.AddNew(std::move(comp));
    TCaCompSummary summary;
    TCaCompSumCondList list;
    // The list gets its owner before reading, so that the conditions read into it can find the
    // summary. The list is declared after the summary and is destroyed before it.
    list.SetOwner(&summary);
    SAXReadBytes(U("<CSCL><CSC NM=\"长度\" Units=\"m\"></CSC><CSC NM=\"面积\" Units=\"m2\" Spec=\"电气\"></CSC></CSCL>")
                     .toUtf8(),
                 &list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetCond(0)->OwnerCompSummary(), &summary);
    EXPECT_EQ(list.GetCond(0)->GetCompSpec(), QString()) << "a summary without components has none";
    // The summary takes the component's name and unique key before the component is added. The
    // count below confirms that it was accepted; the speciality checks depend on that.
    summary.SetName(raw->GetName());
    summary.SetUniqueKey(raw->GetSummaryUniqueKey());
    summary.AddRelatedComp(raw);
    ASSERT_EQ(summary.CompCount(), 1);
    EXPECT_EQ(list.GetCond(0)->GetCompSpec(), U("给排水"));
    EXPECT_EQ(list.GetCond(1)->GetCompSpec(), U("电气"));
    // Writing stores the speciality the condition answers, not the one it was read with. The first
    // element came in without Spec and goes out with 给排水, so reading this text back gives a
    // condition with a speciality of its own.
    EXPECT_EQ(WriteXML(&list), U("<CSCL><CSC NM=\"长度\" Units=\"m\" Spec=\"给排水\"></CSC><CSC NM=\"面积\" "
                                 "Units=\"m2\" Spec=\"电气\"></CSC></CSCL>")
                                   .toUtf8());
    EXPECT_EQ(list.GetCond(0)->GetCalResult(), U("0")) << "the summary's sum of a code its component lacks";
    // Without a list there is no way to a summary, and the condition answers null.
    TCaCompSumCond loose;
    EXPECT_EQ(loose.OwnerCompSummary(), nullptr);
}

TEST_F(CompSumCondTest, SortingOrdersByCodeUnitsWithCaseCounting)
{
    TCaCompSumCondList list;
    for (const char* name : {"b", "B", "a", "A", "长度", "a"})
        AddSumCond(list, U(name), U("m"));
    list.SortByName();
    // Capitals come before small letters, and the two entries named a both stay: sorting does not
    // merge duplicates.
    EXPECT_EQ(Names(list), QStringList({"A", "B", "a", "a", "b", U("长度")}));
    // After sorting, B is at index 1 and b at index 4. The lookup for b answers index 1, the first
    // match when case is ignored, although an exact match follows.
    EXPECT_EQ(list.FindItemByName(U("b")), list.GetCond(1)) << "the lookup ignores case";
}

TEST_F(CompSumCondTest, CopiesTakeNameAndUnitsButNotTheSpeciality)
{
    TCaCompSumCondList src;
    AddSumCond(src, U("长度"), U("m"), U("电气"));
    src.GetCond(0)->SetCode(U("c1"));
    TCaCompSumCondList copy;
    AddSumCond(copy, U("旧"), U("m"));
    // Assign replaces what the copy held, so 旧 disappears and the count is 1. The new condition
    // belongs to the copy, not to the source list.
    copy.Assign(&src);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetCond(0)->GetName(), U("长度"));
    EXPECT_EQ(copy.GetCond(0)->GetCode(), U("c1"));
    EXPECT_EQ(copy.GetCond(0)->GetUnits(), "m");
    EXPECT_EQ(copy.GetCond(0)->GetCompSpec(), QString());
    EXPECT_EQ(copy.GetCond(0)->GetOwner(), &copy);
    // Only an empty speciality is filled in. The copy lost its 电气 in Assign and takes 给排水, while
    // the source still has 电气 and ignores the call.
    copy.FixedCompSumCond(U("给排水"));
    src.FixedCompSumCond(U("给排水"));
    EXPECT_EQ(copy.GetCond(0)->GetCompSpec(), U("给排水"));
    EXPECT_EQ(src.GetCond(0)->GetCompSpec(), U("电气")) << "a speciality already set stays";

    TCaInputParamCondList inputs, inputCopy;
    AddInputCond(inputs, U("规格"), U("BV-2.5"), U("mm2"));
    AddInputCond(inputCopy, U("旧"), U("1"), U(""));
    inputCopy.Assign(&inputs);
    ASSERT_EQ(inputCopy.Count(), 1);
    // For input conditions the copy is complete: Equals covers name, value and units, and it holds
    // between copy and source.
    EXPECT_TRUE(inputCopy.GetCond(0)->Equals(inputs.GetCond(0)));
    EXPECT_EQ(inputCopy.GetCond(0)->GetOwner(), &inputCopy);
}

TEST_F(CompSumCondTest, InputConditionsCarryTheCharacteristicsTheirValuesAndTheSpecialName)
{
    TCaComponent* wire = NewComp(U("BV线"));
    AddParam(wire, ParamCodeCompName, U("BV线"), QString(), U("属性"), true);
    AddParam(wire, U("规格"), U("BV-2.5"), U("mm2"), U("属性"), true);
    // With false as the last argument this parameter is no condition of its own, but its value
    // still shows: BV is put in brackets after the component name, which gives BV线(BV). The next
    // parameter is left out without a trace.
    AddParam(wire, ParamCodeWiringForm, U("BV"), QString(), U("属性"), false);
    AddParam(wire, U("说明文字"), U("x"), QString(), U("属性"), false);
    TCaCompParam* lay = AddParam(wire, ParamCodeLayMode, U("CE"), QString(), U("属性"), true);

    TCaInputParamCondList list;
    ASSERT_TRUE(list.GenCondItems(wire));
    // A component joining its project gets the over-height characteristic first.
    EXPECT_EQ(Names(list), QStringList({U("是否超高=否"), U("构件名称=BV线(BV)"), U("规格=BV-2.5")}))
        << "no laying condition without a conduit or pipe material";
    EXPECT_EQ(list.GetCond(2)->GetUnits(), "mm2");

    struct Case {
        const char* Material;
        const char* Code;
        const char* Lay;
        const char* Value;
    };
    // The laying condition carries a flag instead of the laying text. With SC, CE gives -1 and CC
    // gives 0, and 金属软管 gives 0 even with CE, so material and laying method decide together. The
    // material may stand under 导管材质 or under 配管材质.
    const Case cases[] = {
        {"SC", "导管材质", "CE", "-1"},
        {"SC", "导管材质", "CC", "0"},
        {"PVC", "配管材质", "ACE", "-1"},
        {"金属软管", "导管材质", "CE", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Code) + "=" + c.Material + " " + c.Lay);
        TCaComponent* comp = NewComp(U("配管"));
        AddParam(comp, U(c.Code), U(c.Material));
        AddParam(comp, ParamCodeLayMode, U(c.Lay), QString(), U("属性"), true);
        TCaInputParamCondList conds;
        ASSERT_TRUE(conds.GenCondItems(comp));
        TCaInputParamCond* layCond = conds.FindItemByName(ParamCodeLayMode);
        ASSERT_NE(layCond, nullptr);
        EXPECT_EQ(layCond->GetValue(), U(c.Value));
        // The laying parameter is itself marked as a characteristic, so it could show up a second
        // time with its plain text. The flag has to take its place, leaving one entry.
        EXPECT_EQ(Names(conds).filter(ParamCodeLayMode).size(), 1);
    }
    EXPECT_NE(lay, nullptr);

    TCaSysComponent* lib = NewLibComp(U("灯"), U("电气"));
    AddParam(lib, ParamCodeCompName, U("灯"), QString(), U("属性"), true);
    AddParam(lib, ParamCodeConduitMaterial, U("SC"));
    AddParam(lib, ParamCodeLayMode, U("CE"), QString(), U("属性"), true);
    TCaInputParamCondList libConds;
    ASSERT_TRUE(libConds.GenCondItems(lib));
    // The entries are still there with empty values: neither the name 灯 nor a flag for SC with CE
    // is filled in. The over-height entry of project components is absent too.
    EXPECT_EQ(Names(libConds), QStringList({U("构件名称="), U("敷设方式=")}))
        << "a library component leaves the special name and the laying flag empty";
    EXPECT_FALSE(libConds.GenCondItems(nullptr));
}

TEST_F(CompSumCondTest, AConduitUnderALaidParentTakesTheParentsLayingCondition)
{
    // The parent's template holds sub-templates; the parent's laying method is open.
    auto temp = std::make_unique<TCaTemplateComponent>();
    temp->SetName(U("配管"));
    auto subTemp = std::make_unique<TCaTemplateComponent>();
    subTemp->SetOwner(temp.get());
    temp->IOwningList::Add(std::move(subTemp));
    TCaTemplateComponent* rawTemp = FPrj.AddNew(std::move(temp));

    struct Case {
        bool ParentLays;
        const char* Material;
        bool Condition;
    };
    // The condition needs both a parent that lays and a material on the child. CE with SC gives
    // one; an empty material or a parent without a laying method gives none.
    for (const Case& c : {Case{true, "SC", true}, Case{true, "", false}, Case{false, "SC", false}}) {
        SCOPED_TRACE(std::to_string(c.ParentLays) + c.Material);
        TCaComponent* parent = NewComp(U("配管"));
        // The parent is tied to its template by the ID path, which is asked for after the template
        // has joined the project.
        parent->SetTempCompIdPath(rawTemp->GetIDPath());
        // The units 方式 are set on the parent only; finding them on the child's condition below
        // shows where that condition came from.
        if (c.ParentLays)
            AddParam(parent, ParamCodeLayMode, U("CE"), U("方式"));
        auto sub = std::make_unique<TCaComponent>();
        sub->SetOwner(parent);
        sub->SetName(U("导管"));
        // The child has a material but no laying method of its own, so a laying condition can only
        // come from its parent.
        AddParam(sub.get(), ParamCodeConduitMaterial, U(c.Material));
        // The pointer is taken before the move, because the move leaves sub empty.
        TCaComponent* child = sub.get();
        parent->IOwningList::Add(std::move(sub));

        TCaInputParamCondList conds;
        ASSERT_TRUE(conds.GenCondItems(child));
        TCaInputParamCond* lay = conds.FindItemByName(ParamCodeLayMode);
        // The check has to end the case on a mismatch, and on failure it prints the conditions
        // that were generated.
        ASSERT_EQ(lay != nullptr, c.Condition) << Names(conds).join(u',').toStdString();
        if (lay) {
            EXPECT_EQ(lay->GetValue(), "-1") << "the child lies as its parent lays";
            EXPECT_EQ(lay->GetUnits(), U("方式"));
        }
    }
}

TEST_F(CompSumCondTest, InputConditionListsCompareByNameValueAndUnits)
{
    TCaInputParamCondList a, b;
    AddInputCond(a, U("规格"), U("BV-2.5"), U("mm2"));
    AddInputCond(a, U("构件名称"), U("BV线"), U(""));
    AddInputCond(b, U("构件名称"), U("BV线"), U(""));
    AddInputCond(b, U("规格"), U("BV-2.5"), U("mm2"));
    // As with sum conditions, the comparison leaves both lists in name order, with 构件名称 at 0 and
    // 规格 at 1. The indexes used from here on rely on that.
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_EQ(Names(a), Names(b));
    EXPECT_EQ(a.GetCond(0)->GetCondName(), U("构件名称"));
    EXPECT_EQ(a.FindItemByName(U("规格")), a.GetCond(1));

    // One field is changed at a time and put back before the next, so a failed comparison has a
    // single cause: first the value, then the units, where case counts, then the name.
    b.GetCond(1)->SetValue(U("BV-4"));
    EXPECT_FALSE(a.Equals(&b));
    b.GetCond(1)->SetValue(U("BV-2.5"));
    b.GetCond(1)->SetUnits(U("MM2"));
    EXPECT_FALSE(a.Equals(&b));
    b.GetCond(1)->SetUnits(U("mm2"));
    b.GetCond(1)->SetCondName(U("规格型号"));
    EXPECT_FALSE(a.Equals(&b));
    TCaInputParamCondList empty1, empty2;
    EXPECT_TRUE(empty1.Equals(&empty2));
}

TEST_F(CompSumCondTest, ConditionListsAreWrittenReadBackAndWrittenTheSame)
{
    // The second name holds the characters <, & and a quotation mark, which must be escaped again
    // on writing. Empty Units and Spec are written as empty attributes, not dropped.
    const QByteArray sums = U("<CSCL><CSC NM=\"长度\" Units=\"m\" Spec=\"电气\"></CSC>"
                              "<CSC NM=\"a&lt;&amp;&quot;\" Units=\"\" Spec=\"\"></CSC></CSCL>")
                                .toUtf8();
    EXPECT_EQ(ReadWrite<TCaCompSumCondList>(sums), sums);
    const QByteArray inputs = U("<IPCL><IPC NM=\"规格\" Value=\"BV-2.5\" Units=\"mm2\"></IPC>"
                                "<IPC NM=\"\" Value=\"\" Units=\"\"></IPC></IPCL>")
                                  .toUtf8();
    EXPECT_EQ(ReadWrite<TCaInputParamCondList>(inputs), inputs);
    EXPECT_EQ(ReadWrite<TCaCompSumCondList>("<CSCL></CSCL>"), "<CSCL></CSCL>");

    TCaCompSumCondList list;
    // The attributes are taken in the order NM, Units, Spec, and reading stops at the first one
    // missing. The second condition has no NM, so its Units m is not read; the third has no Units,
    // so its Spec 电气 is lost. No exception is thrown.
    SAXReadBytes(U("<CSCL><CSC NM=\"长度\" Units=\"m\"><X/></CSC><Other/><CSC Units=\"m\" Spec=\"电气\"/>"
                   "<CSC NM=\"面积\" Spec=\"电气\"/></CSCL>")
                     .toUtf8(),
                 &list);
    ASSERT_EQ(list.Count(), 3) << "unknown elements are skipped";
    EXPECT_EQ(list.GetCond(0)->GetCompSpec(), QString()) << "a missing speciality reads empty";
    EXPECT_EQ(list.GetCond(1)->GetName(), QString()) << "a missing name ends the attributes";
    EXPECT_EQ(list.GetCond(1)->GetUnits(), QString());
    EXPECT_EQ(list.GetCond(2)->GetName(), U("面积"));
    EXPECT_EQ(list.GetCond(2)->GetCompSpec(), QString()) << "missing units end the attributes";

    // Input conditions are stricter than sum conditions: a missing NM, Value or Units throws. The
    // last text is not well formed, since its CSC element is never closed.
    for (const char* damaged : {"<IPCL><IPC Value=\"1\" Units=\"\"/></IPCL>", "<IPCL><IPC NM=\"a\" Units=\"\"/></IPCL>",
                                "<IPCL><IPC NM=\"a\" Value=\"1\"/></IPCL>", "<CSCL><CSC NM=\"a\"></CSCL>"}) {
        SCOPED_TRACE(damaged);
        TCaInputParamCondList read;
        EXPECT_THROW(SAXReadBytes(QByteArray(damaged), &read), ECaException);
    }
}

namespace {

// A condition of a class made from the condition's: still a condition wherever one is asked.
class TDerivedSumCond : public TCaCompSumCond { };

// What AppendConds must give: GetCond of each index, in order, without the none.
std::vector<TCaCompSumCond*> CondsOneByOne(const TCaCompSumCondList& AList)
{
    std::vector<TCaCompSumCond*> conds;
    // Count includes entries for which GetCond answers null, so the result may be shorter than the
    // list.
    for (int i = 0; i < AList.Count(); ++i)
        if (TCaCompSumCond* cond = AList.GetCond(i))
            conds.push_back(cond);
    return conds;
}

} // namespace

// AppendConds is held against the plain loop over GetCond. The cases differ in how the list came
// to its content, so an answer that depends on the list's history and not on what it holds now
// would show up.
TEST_F(CompSumCondTest, AppendedConditionsAreWhatGetCondAnswersIndexByIndex)
{
    // Makes an item that is no sum condition but names the sum list as its owner. The base class's
    // Add and Insert accept it, so such a list can hold items of another class.
    const auto foreign = [](TCaCompSumCondList& AList) {
        auto other = std::make_unique<TCaInputParamCond>();
        other->SetOwner(&AList);
        other->SetCondName(U("规格"));
        return other;
    };
    struct TCase {
        const char* Name;
        std::function<void(TCaCompSumCondList&)> Fill;
    } cases[] = {
        {"empty", [](TCaCompSumCondList&) {}},
        {"conditions only", [](TCaCompSumCondList& AList) {
             AddSumCond(AList, U("长度"), U("m"));
             AddSumCond(AList, U("根数"), U("根"));
         }},
        {"a condition of a derived class", [](TCaCompSumCondList& AList) {
             AddSumCond(AList, U("长度"), U("m"));
             // The item is of a derived class, so a test for the exact class would miss it while a
             // cast would find it.
             AList.IOwningList::Add(std::make_unique<TDerivedSumCond>());
         }},
        {"none among them", [](TCaCompSumCondList& AList) {
             AddSumCond(AList, U("长度"), U("m"));
             // An empty entry between two conditions: the ones around it must both come out, in
             // order.
             AList.Add(nullptr);
             AddSumCond(AList, U("根数"), U("根"));
         }},
        {"another item added", [&](TCaCompSumCondList& AList) {
             AddSumCond(AList, U("长度"), U("m"));
             AList.IOwningList::Add(foreign(AList));
             AddSumCond(AList, U("根数"), U("根"));
         }},
        {"another item inserted first", [&](TCaCompSumCondList& AList) {
             AddSumCond(AList, U("长度"), U("m"));
             // The other item pushes the condition from index 0 to 1, so the condition is no
             // longer first.
             AList.IOwningList::Insert(0, foreign(AList));
         }},
        {"another item added, then the list moved and emptied of it", [&](TCaCompSumCondList& AList) {
             AList.IOwningList::Add(foreign(AList));
             AddSumCond(AList, U("长度"), U("m"));
             AddSumCond(AList, U("根数"), U("根"));
             // The list is other item, 长度, 根数. The move puts the other item at index 2 and the
             // deletion removes it, so only conditions remain in a list that has held something
             // else.
             AList.Move(0, 2);
             AList.Delete(2);
         }},
        {"another item added to a list emptied before", [&](TCaCompSumCondList& AList) {
             AddSumCond(AList, U("长度"), U("m"));
             // Here the history runs the other way: the list held only a condition, is emptied,
             // and then gets an item that is none.
             AList.Clear();
             AList.IOwningList::Add(foreign(AList));
         }},
        {"read, with an unknown element skipped", [](TCaCompSumCondList& AList) {
             SAXReadBytes(U("<CSCL><CSC NM=\"长度\" Units=\"m\"/><Other/><CSC NM=\"根数\" Units=\"根\"/></CSCL>").toUtf8(),
                          &AList);
         }},
        {"a copy", [](TCaCompSumCondList& AList) {
             // The source is destroyed when this function returns, so the copy must live on its
             // own conditions when it is compared later.
             TCaCompSumCondList src;
             AddSumCond(src, U("长度"), U("m"));
             AddSumCond(src, U("根数"), U("根"));
             AList.Assign(&src);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaCompSumCondList list;
        c.Fill(list);
        // The vector already holds a pointer before the call. It must stay first, which shows that
        // AppendConds adds to the vector and does not replace its content.
        TCaCompSumCond held;
        std::vector<TCaCompSumCond*> appended{&held};
        list.AppendConds(appended);
        std::vector<TCaCompSumCond*> expected{&held};
        const std::vector<TCaCompSumCond*> oneByOne = CondsOneByOne(list);
        expected.insert(expected.end(), oneByOne.begin(), oneByOne.end());
        // Pointers are compared, so the same objects in the same order are required, not merely
        // equal conditions.
        EXPECT_EQ(appended, expected) << "appended after what the vector held";
    }
}
