// Loops and loop lists: default loops, lookups by full code, the LoopList and Loop elements,
// the component's loop link, and the registry of vertical-pipe rules.
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "LoopTestSupport.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace looptest;

// A rule class whose answers are fixed, so the factory test can recognise it by its field name.
// The remaining overrides do nothing, because the base class needs them before an object can be
// made.
class TElectricPipe : public TCaBaseVerticalPipe {
    CA_CLASS(TElectricPipe, TCaBaseVerticalPipe)
public:
    bool LineCanCreateVerticalPipe(TObject*, TObject*) override { return true; }
    bool DeviceCanCreateVerticalPipe(TObject*, TObject*) override { return false; }
    QString GetPipeLengthFieldName() const override { return QStringLiteral("管线长度"); }
    std::unique_ptr<TCaBaseComponent> CreateVerticalSubComponent(TObject*, TCaBaseComponent*, TCaBaseComponent*,
                                                                 const TQuerySameSubHandleMode&, bool&, QString&, QString&,
                                                                 bool) override
    {
        return nullptr;
    }
    void SetVerticalPipeLengthExpr(TObject*, TObject*, TObject*) override { }
    void SetStartEndPointHeightExpr(TObject*, TObject*, TObject*) override { }
    void SetVerticalPipeRelativeParamExpr(TObject*, TObject*, TObject*) override { }
    void SetResvLen(TObject*, TObject*, QStringList&) override { }
};

// Builds a project that owns a speciality, which owns an empty loop list. FSpec and FList are
// borrowed pointers into that tree and end with FPrj.
class LoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterComponentClasses();
        RegisterSystemsClasses();
        FPrj = std::make_unique<TTestProject>();
        auto spec = std::make_unique<TTestSpec>();
        // The pointer is taken before the move, since the unique_ptr is empty once the project has
        // taken the speciality over.
        FSpec = spec.get();
        FSpec->SetCode(QStringLiteral("电气"));
        FPrj->AddNew(std::move(spec));
        auto list = std::make_unique<TCaLoopList>();
        FList = FSpec->AddNew(std::move(list));
    }
    void TearDown() override { FPrj.reset(); }

    std::unique_ptr<TTestProject> FPrj;
    TTestSpec* FSpec = nullptr;
    TCaLoopList* FList = nullptr;
};

} // namespace

TEST_F(LoopTest, DefaultLoopsPerSpecialityInOrder)
{
    // The rows run on one list without a reset between them, so from the second row on each call
    // must also replace the loops of the row before: after J-1, P-1 and W-1 the list holds just
    // PL-1 and XF-1.
    struct TCase {
        void (TCaLoopList::*Init)();
        QStringList Codes;
    } cases[] = {
        {&TCaLoopList::InitElectricLoopList, {"N1", "WL1"}},
        {&TCaLoopList::InitWaterLoopList, {"J-1", "P-1", "W-1"}},
        {&TCaLoopList::InitFireControlLoopList, {"PL-1", "XF-1"}},
        {&TCaLoopList::InitAirConditionLoopList, {"SA-1", "L-1"}},
        {&TCaLoopList::InitWeakElectricLoopList, {"S1", "T1", "G1", "V1", "P1"}},
        {&TCaLoopList::InitOtherLoopList, {"其它"}},
    };
    // A foreign loop that is also the current one: the first row thus shows that the defaults drop
    // both the old loops and the current loop.
    FList->AddLoop(QStringLiteral("旧"));
    FList->SetCurLoop(FList->GetLoop(0));
    for (const TCase& c : cases) {
        (FList->*c.Init)();
        EXPECT_EQ(CodesOf(*FList), c.Codes);
        EXPECT_EQ(FList->GetCurLoop(), nullptr);
    }
}

TEST_F(LoopTest, FullCodesRecordsAndDuplicates)
{
    // A blank inside a name counts, so "N 1" and "N1" are two loops, at index 0 and 1.
    FList->AddLoop(QStringLiteral("N 1"));
    FList->AddLoop(QStringLiteral("N1"));
    TCaLoop* n1 = FList->GetLoop(1);
    n1->AddLoop(QStringLiteral("N1-1"));
    // Names are compared without regard to case, in the list as well as inside a loop; a refused
    // name gives -1 and adds nothing.
    EXPECT_EQ(FList->AddLoop(QStringLiteral("n1")), -1);
    EXPECT_EQ(n1->AddLoop(QStringLiteral("n1-1")), -1);
    TCaLoop* sub = n1->GetLoop(0);

    EXPECT_EQ(sub->FullLoopCode(), QStringLiteral("N1/N1-1"));
    EXPECT_EQ(sub->GetSpec(), QStringLiteral("电气"));
    EXPECT_EQ(FList->GetLoopByFullLoopCode(QStringLiteral("N 1")), FList->GetLoop(0));
    EXPECT_EQ(FList->GetLoopByFullLoopCode(QStringLiteral("n1/n1-1")), sub);
    EXPECT_EQ(FList->GetLoopByFullLoopCode(QString()), nullptr);
    // Each part of the path must match at its own level. N1 is found, X is not among its
    // sub-loops, and the search does not skip ahead to N1-1.
    EXPECT_EQ(FList->GetLoopByFullLoopCode(QStringLiteral("N1/X/N1-1")), nullptr);

    // The two lists run in parallel: entry i of paths belongs to entry i of codes. A loop stands
    // before its sub-loops, and the speciality leads the code.
    QStringList codes, paths;
    FList->GetRecordList(codes, paths);
    EXPECT_EQ(codes, (QStringList{"电气/N 1", "电气/N1", "电气/N1/N1-1"}));
    EXPECT_EQ(paths, (QStringList{FList->GetLoop(0)->GetIDPath(), n1->GetIDPath(), sub->GetIDPath()}));

    // Notes show in the code when the list asks for it.
    n1->SetNotes(QStringLiteral(" 照明 "));
    EXPECT_EQ(n1->GetCode(), QStringLiteral("N1"));
    FList->SetIsAddNotes(true);
    EXPECT_EQ(sub->FullLoopCode(), QStringLiteral("N1(照明)/N1-1"));
    EXPECT_EQ(FList->GetLoopByFullLoopCode(QStringLiteral("N1(照明)/N1-1")), sub);

    // A list outside the project, with IDs of its own: the counterpart is found by the full code
    // N1/N1-1, not by identity. A list handed in instead of a loop finds nothing.
    TCaLoopList other;
    other.AddLoop(QStringLiteral("N1"));
    other.GetLoop(0)->AddLoop(QStringLiteral("N1-1"));
    FList->SetIsAddNotes(false);
    EXPECT_EQ(FList->GetSameLoop(other.GetLoop(0)->GetLoop(0)), sub);
    EXPECT_EQ(FList->GetSameLoop(&other), nullptr);

    // The current loop is a sub-loop of the one deleted at index 1, so the list must let go of it
    // even when a parent takes it away.
    FList->SetCurLoop(sub);
    FList->Delete(1);
    EXPECT_EQ(FList->GetCurLoop(), nullptr);
}

TEST_F(LoopTest, LoopListWrittenAndReadBackKeepsCodesCurrentLoopAndIDPaths)
{
    FList->InitElectricLoopList();
    TCaLoop* n1 = FList->GetLoop(0);
    n1->AddLoop(QStringLiteral("N1-1"));
    // The ampersand and the quotes would break the attribute if the writer did not escape them and
    // the reader did not restore them.
    n1->SetNotes(QStringLiteral("照明 & \"插座\""));
    n1->SetHorLayType(QStringLiteral("SC"));
    TCaLoop* sub = n1->GetLoop(0);
    sub->SetVisible(false);
    FList->SetCurLoop(sub);
    FList->SetLoopSpecCode(QStringLiteral("电气"));

    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/回路模板.xml");
    ASSERT_EQ(FList->SaveToFile(file), 0);
    const QByteArray first = testsupport::ReadFileBytes(file);
    EXPECT_TRUE(first.startsWith("<LoopList  ID=\"")) << first.constData();

    // The file is read into a second speciality of the same project, so the written list stays
    // alive for the comparisons below.
    auto spec = std::make_unique<TTestSpec>();
    spec->SetCode(QStringLiteral("电气"));
    TTestSpec* readSpec = FPrj->AddNew(std::move(spec));
    TCaLoopList* read = readSpec->AddNew(std::make_unique<TCaLoopList>());
    ASSERT_EQ(read->LoadFromFile(file), 0);
    EXPECT_EQ(CodesOf(*read), (QStringList{"N1", "WL1"}));
    // The current loop is stored as a full code and has to be resolved to the newly read object,
    // not to the loop of the first list.
    auto* readSub = dynamic_cast<TCaLoop*>(read->GetCurLoop());
    ASSERT_NE(readSub, nullptr);
    EXPECT_EQ(readSub->FullLoopCode(), QStringLiteral("N1/N1-1"));
    EXPECT_EQ(read->GetLoop(0)->GetNotes(), n1->GetNotes());
    EXPECT_EQ(read->GetLoop(0)->GetStoredHorLayType(), QStringLiteral("SC"));
    EXPECT_EQ(read->GetLoop(0)->GetIDValue(), n1->GetIDValue());
    EXPECT_EQ(readSub->GetIDValue(), sub->GetIDValue());
    EXPECT_EQ(read->GetLoopSpecCode(), QStringLiteral("电气"));
    // Equal bytes also cover what is not compared singly above, such as the hidden flag of the
    // sub-loop.
    EXPECT_EQ(Written(read), first);
    EXPECT_EQ(read->LoadFromFile(dir.path() + QStringLiteral("/无.xml")), -1);
}

TEST_F(LoopTest, DamagedOrRepeatedLoopsOnRead)
{
    // A repeated name is dropped with its sub-loops; a current loop that is gone reads as none.
    SAXReadBytes("<LoopList ID=\"7\" CurLoop=\"X/Y\"><Loop ID=\"8\" Code=\"A\" Notes=\"\">"
                 "<Loop ID=\"9\" Code=\"B\" Notes=\"\"/><Loop ID=\"10\" Code=\"b\" Notes=\"\"><Loop ID=\"11\" Code=\"C\" Notes=\"\"/></Loop>"
                 "</Loop><Unknown/><Loop ID=\"12\" Code=\"a\" Notes=\"\"><Loop ID=\"13\" Code=\"D\" Notes=\"\"/></Loop></LoopList>",
                 FList);
    ASSERT_EQ(CodesOf(*FList), QStringList{"A"});
    ASSERT_EQ(FList->GetLoop(0)->Count(), 1);
    // B keeps no sub-loops: C belonged to the dropped "b" and must not land in the B that was
    // kept.
    EXPECT_EQ(FList->GetLoop(0)->GetLoop(0)->Count(), 0);
    EXPECT_EQ(FList->GetCurLoop(), nullptr);
    EXPECT_TRUE(FList->GetLoop(0)->GetLoop(0)->GetCompIDPathList().isEmpty());

    TCaLoopList other;
    other.SetOwner(FSpec);
    // The loop has a code but no Notes attribute. Notes may be empty, as in the text above, but a
    // loop without it is refused.
    EXPECT_THROW(SAXReadBytes("<LoopList><Loop ID=\"1\" Code=\"A\"/></LoopList>", &other), ECaException);
    // The list is a local with a borrowed owner that does not hold it, so it is emptied and
    // unlinked before it goes out of scope.
    other.Clear();
    other.SetOwner(nullptr);
}

TEST_F(LoopTest, ComponentsResolveTheirLoopAndLoopsTheirMembers)
{
    FList->InitElectricLoopList();
    TCaLoop* wl1 = FList->GetLoop(1);
    auto comps = std::make_unique<TTestItemList>();
    TTestItemList* compList = FPrj->AddNew(std::move(comps));
    TCaBasePrjComp* comp = compList->AddNew(std::make_unique<TCaBasePrjComp>());
    auto sub = std::make_unique<TCaBasePrjComp>();
    sub->SetOwner(comp);
    TCaBasePrjComp* subComp = sub.get();
    comp->Add(std::move(sub));

    comp->SetLoopIDPath(wl1->GetIDPath());
    EXPECT_EQ(comp->GetLoopObj(), wl1);
    EXPECT_EQ(comp->GetLoop(), QStringLiteral("WL1"));
    // The sub-component was given no loop path of its own; it answers with the loop of its owner.
    EXPECT_EQ(subComp->GetLoop(), QStringLiteral("WL1"));
    comp->SetLoopIDPath(compList->GetIDPath());   // no loop there
    EXPECT_EQ(comp->GetLoopObj(), nullptr);
    EXPECT_EQ(comp->GetLoop(), QString());

    // Members from stored paths; a path of a component that names another loop is dropped.
    comp->SetLoopIDPath(wl1->GetIDPath());
    wl1->AddComp(comp);
    // Neither the repeated component nor the loop itself, which is no component, becomes a member,
    // so the count stays at 1.
    wl1->AddComp(comp);
    wl1->AddComp(wl1);
    EXPECT_EQ(wl1->CompCount(), 1);
    EXPECT_TRUE(wl1->GetVisible());
    const QByteArray text = Written(FList);
    // Clearing deletes the loops, so wl1 must not be used from here on. The IDs come back from the
    // text, and the component's stored path fits the new loop.
    FList->Clear();
    SAXReadBytes(text, FList);
    TCaLoop* readWl1 = FList->GetLoop(1);
    // Reading restores only the ID paths of the members; this call looks the components up and
    // links them.
    readWl1->CreateCompRelation();
    EXPECT_EQ(readWl1->CompCount(), 1);
    // The base class changes just the path and does not leave the old loop. That makes the
    // mismatch which the repair below has to find.
    comp->SetLoopIDPath(FList->GetLoop(0)->GetIDPath());
    readWl1->FixLoopCompIDPath();
    EXPECT_EQ(readWl1->CompCount(), 0);
    EXPECT_TRUE(readWl1->GetCompIDPathList().isEmpty());
    // A loop without members reads as hidden, whatever its own flag says.
    EXPECT_FALSE(readWl1->GetVisible());
}

TEST(VerticalPipeFactoryTest, MakesTheRulesOfASpeciality)
{
    // The factory is one shared object, so what is registered here would outlast the test without
    // the call at its end.
    TCaVerticalPipeFactory& factory = TCaVerticalPipeFactory::GetInstance();
    factory.RegisterVerticalPipe<TElectricPipe>(QStringLiteral("电气"));
    std::unique_ptr<TCaBaseVerticalPipe> rules = factory.CreateVerticalPipeInstanceBySpeciality(QStringLiteral("电气"));
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->GetPipeLengthFieldName(), QStringLiteral("管线长度"));
    // An unregistered speciality gives null instead of an exception, so callers have to check.
    EXPECT_EQ(factory.CreateVerticalPipeInstanceBySpeciality(QStringLiteral("其它")), nullptr);
    factory.UnregisterClass(QStringLiteral("电气"));
}
