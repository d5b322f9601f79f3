// Parasitic components on their hosts: the host search, attaching points, and pastes that keep
// or refuse them.
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "ControllerTestSupport.h"
#include "Drawing/controller/unCaClipBoard.h"

using namespace controllertest;

namespace {

// Pipes are hosts and valves sit on them. A parasitic point refers to two neighbouring vertices of
// its host, and the host lists the point in turn; the tests look at both directions. Paste tests
// keep a source project beside the open one and connect the two by marks.
class ParasiticTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        AddPage();
    }
    // A set of the speciality and category, its template drawn as AType.
    TCaComponentSet* TypedSet(const QString& AName, const QString& ACategory, TDigitizerType AType)
    {
        TCaComponentSet* set = AddSet(AName);
        // The speciality is the same for every set made here, so the category alone decides
        // whether a shape can be a host.
        set->SetCompSpec(QStringLiteral("给排水"));
        set->SetCompCategory(ACategory);
        set->GetTemplateComponent(0)->GetParamList()->InitCompParam();
        set->GetTemplateComponent(0)->SetDigitizerType(AType);
        set->SetDigitizerType(AType);
        return set;
    }
    TCaDigitizerShape* Pipe(std::initializer_list<TGPointF> APoints, const QString& ACategory = QStringLiteral("管道"))
    {
        // Each call makes a set and a component of its own, so two pipes never share an owner.
        return Draw(Place(TypedSet(QStringLiteral("给水管"), ACategory, tdtLines)), TCaShapeLine::StaticClass(), APoints);
    }
    // A valve that may sit on pipes, drawn as a point shape without points yet.
    TCaDigitizerShape* Valve()
    {
        TCaComponent* valve = Place(TypedSet(QStringLiteral("闸阀"), QStringLiteral("阀门"), tdtPoint));
        valve->SetIsParasitic(true);
        // The first two fields are the speciality and category of a default Pipe. A pipe made with
        // another category, such as the duct, therefore does not qualify.
        valve->ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("给排水,管道,1")}});
        return Draw(valve, TCaShapePoint::StaticClass(), {});
    }
    static TCaParasiticPoint* FirstPoint(TCaDigitizerShape* AShape)
    {
        // Gives null when the first point is of another class, so HostOf may be used only on a
        // valve that has a parasitic point.
        return dynamic_cast<TCaParasiticPoint*>(AShape->GetPointList()->GetPoint(0));
    }
    static TObject* HostOf(TCaDigitizerShape* AValve) { return FirstPoint(AValve)->GetHostShape(); }

    // What was built so far becomes the source of a paste: a new project with one page takes
    // its place as the open document.
    void StartDestination()
    {
        // The old project is kept alive, not replaced, because shapes and components taken from it
        // are still used for marks and comparisons.
        FSource = std::move(FPrj);
        FPrj = std::make_unique<TCaProject>();
        SetDocProject(FPrj.get());
        AddPage();
    }
    void TearDown() override
    {
        // The destination goes first: it holds marks of the source's objects.
        ControllerFixture::TearDown();
        FSource.reset();
    }

    std::unique_ptr<TCaProject> FSource;
};

} // namespace

TEST_F(ParasiticTest, TheHostDrawnLastWinsAndAnInvisibleOneIsNeverChosen)
{
    TCaImageMediator& m = Mediator();
    // All three lines pass through (50, 0) and differ in drawing order and category, so the search
    // has to choose among them.
    TCaDigitizerShape* under = Pipe({{0, 0}, {100, 0}});
    TCaDigitizerShape* over = Pipe({{50, -50}, {50, 50}});
    TCaDigitizerShape* duct = Pipe({{0, 0}, {100, 0}}, QStringLiteral("风管"));
    TCaDigitizerShape* valve = Valve();

    // The coordinates are passed as variables and set again before each search, so a change made
    // by one search cannot influence the next.
    double x = 50, y = 0;
    std::vector<TCaPoint*> segment;
    TCaDigitizerShape* host = nullptr;
    ASSERT_TRUE(m.FindHostSegment(valve, x, y, segment, host, 1));
    EXPECT_EQ(host, over) << "drawn last; the duct above it is no host of a valve";
    ASSERT_EQ(segment.size(), 2u);
    EXPECT_EQ(segment[0], over->GetPointList()->GetPoint(0));
    EXPECT_EQ(segment[1], over->GetPointList()->GetPoint(1));

    over->SetVisible(false);
    x = 50, y = 0;
    ASSERT_TRUE(m.FindHostSegment(valve, x, y, segment, host, 1));
    EXPECT_EQ(host, under);
    under->SetVisible(false);
    x = 50, y = 0;
    EXPECT_FALSE(m.FindHostSegment(valve, x, y, segment, host, 1));
    // The vector still held the two vertices of the last hit; a failed search has to empty it.
    EXPECT_TRUE(segment.empty());
    (void)duct;

    TCaDigitizerShape* plain = Draw(Place(AddSet()), TCaShapePoint::StaticClass(), {});
    // The pipe is visible again, so a failure now can only come from the component itself.
    under->SetVisible(true);
    x = 50, y = 0;
    EXPECT_FALSE(m.FindHostSegment(plain, x, y, segment, host, 1)) << "a component without host categories";
}

TEST_F(ParasiticTest, AnAddedParasiticPointIsAttachedToItsHostSegment)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* pipe = Pipe({{0, 0}, {100, 0}, {100, 100}});
    TCaDigitizerShape* valve = Valve();
    EXPECT_EQ(m.AddParasiticPoint(valve, 100, 40, nullptr, 1), -1) << "not a parasitic point class";
    EXPECT_EQ(m.AddParasiticPoint(valve, 300, 300, TCaParasiticPoint::StaticClass(), 1), -1) << "no host there";
    // Both refusals must leave the shape without points; the host is needed before anything is
    // added.
    EXPECT_EQ(valve->GetPointList()->Count(), 0);

    // (100, 40) is on the second leg, from (100, 0) to (100, 100), so the neighbours must be
    // vertices 1 and 2 of the pipe.
    ASSERT_EQ(m.AddParasiticPoint(valve, 100, 40, TCaParasiticPoint::StaticClass(), 1), 1);
    TCaParasiticPoint* point = FirstPoint(valve);
    ASSERT_NE(point, nullptr);
    // The point holds the pipe's own vertex objects, not copies of their coordinates.
    EXPECT_EQ(point->GetFirstPoint(), pipe->GetPointList()->GetPoint(1));
    EXPECT_EQ(point->GetSecondPoint(), pipe->GetPointList()->GetPoint(2));
    EXPECT_GE(pipe->GetParasiticPointList()->IndexOf(point), 0);
    EXPECT_EQ(HostOf(valve), pipe);
}

TEST_F(ParasiticTest, PastesKeepAValveWithItsPipeAndRefuseOneWithoutAHost)
{
    // The source project: a pipe with a valve on it.
    TCaDigitizerShape* srcPipe = Pipe({{0, 0}, {100, 0}});
    TCaDigitizerShape* srcValve = Valve();
    ASSERT_EQ(Mediator().AddParasiticPoint(srcValve, 30, 0, TCaParasiticPoint::StaticClass(), 1), 1);
    // The destination: copies of both, marked as made from them, the valve not yet attached.
    StartDestination();
    TCaDigitizerShape* pipe = Pipe({{0, 200}, {100, 200}});
    TCaDigitizerShape* valve = Valve();
    // Added straight to the list, without AddParasiticPoint, so the point exists but has no host
    // yet, like one that has just been pasted.
    valve->GetPointList()->AddPoint(30, 200, TCaParasiticPoint::StaticClass());
    FPrj->AddMark(srcPipe, pipe);
    // The marks tie each copy to its original. The stray valve gets none, so it can only find a
    // host by position.
    FPrj->AddMark(srcValve, valve);
    TCaDigitizerShape* stray = Valve();
    stray->GetPointList()->AddPoint(30, 500, TCaParasiticPoint::StaticClass());

    TCaClipBoard clip;
    // With false the check answers whether a host exists and leaves the point unlinked; the
    // linking happens in CheckCanPaste.
    EXPECT_TRUE(Mediator().CheckHostShapeInProject(valve, false));
    EXPECT_EQ(FirstPoint(valve)->GetFirstPoint(), nullptr) << "asked only, not linked";
    EXPECT_TRUE(Mediator().CheckCanPaste(valve, &clip, true, 0, 0));
    EXPECT_EQ(HostOf(valve), pipe) << "linked to the pipe's copy";
    EXPECT_GE(pipe->GetParasiticPointList()->IndexOf(FirstPoint(valve)), 0);
    TCaBaseClipBoardMsg* msg = clip.ClipBoardMsg().Items(0);
    EXPECT_TRUE(msg->Items().isEmpty()) << "no message";

    // Nothing lies at y = 500 and there is no mark to follow, so the paste is refused and the
    // valve's name is put into the message.
    EXPECT_FALSE(Mediator().CheckCanPaste(stray, &clip, true, 0, 0));
    EXPECT_EQ(msg->Items(), QStringList{QStringLiteral("闸阀")});
    EXPECT_TRUE(msg->Prefix().startsWith(QStringLiteral("下列构件在粘贴位置没有找到宿主构件, 粘贴失败")));
    EXPECT_EQ(FirstPoint(stray)->GetFirstPoint(), nullptr);

    // Moved onto the pipe by the paste offset it finds the host there.
    EXPECT_TRUE(Mediator().CheckCanPaste(stray, &clip, true, 10, -300));
    EXPECT_EQ(HostOf(stray), pipe);
    EXPECT_EQ(FirstPoint(stray)->GetX(), 40);
    EXPECT_EQ(FirstPoint(stray)->GetY(), 200);
    // The entry from the refused attempt is still there; the successful one adds nothing and
    // removes nothing.
    EXPECT_EQ(msg->Items().size(), 1);
}

TEST_F(ParasiticTest, PointsOnABrokenOffPartMoveToIt)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* pipe = Pipe({{0, 0}, {100, 0}});
    TCaDigitizerShape* near = Valve();
    TCaDigitizerShape* far = Valve();
    ASSERT_EQ(m.AddParasiticPoint(near, 20, 0, TCaParasiticPoint::StaticClass(), 1), 1);
    ASSERT_EQ(m.AddParasiticPoint(far, 80, 0, TCaParasiticPoint::StaticClass(), 1), 1);
    // Covers x from 50 to 100, so the point at 80 lies on it and the one at 20 does not.
    TCaDigitizerShape* part = Pipe({{50, 0}, {100, 0}});
    // Drawn after both valves, so the moved valve must really go to the end of the list to come
    // out last.
    TCaDigitizerShape* other = Pipe({{0, 50}, {10, 50}});
    m.MoveParasiticPointsToShape(pipe, part);
    EXPECT_EQ(HostOf(far), part);
    EXPECT_EQ(HostOf(near), pipe);
    EXPECT_EQ(pipe->GetParasiticPointList()->Count(), 1);
    EXPECT_EQ(part->GetParasiticPointList()->Count(), 1);
    TCaDigitizerShapeList* shapes = Pages()->GetCurrent()->GetDigitizerShapeList();
    EXPECT_EQ(shapes->GetShape(shapes->Count() - 1), far) << "drawn above its new host";
    (void)other;
}

#include "BusiModel/components/unCaParamConsts.h"

namespace {

// A point component of the current page with one vertical sub-component made from a riser
// template.
struct TBoxWithRiser {
    // Plain pointers for the tests to read; the riser belongs to the box, and the box to its set
    // in the project.
    TCaComponent* Box = nullptr;
    TCaComponent* Riser = nullptr;
    TCaDigitizerShape* Shape = nullptr;
};

class VerticalSubCompTest : public ParasiticTest {
protected:
    TBoxWithRiser BoxWithRiser(TGPointF AAt)
    {
        TBoxWithRiser made;
        made.Box = Place(TypedSet(QStringLiteral("配电箱"), QStringLiteral("设备"), tdtPoint));
        TCaComponentSet* risers = TypedSet(QStringLiteral("立管"), QStringLiteral("管道"), tdtLines);
        auto riser = std::make_unique<TCaComponent>();
        riser->GetParamList()->InitCompParam();
        riser->SetName(QStringLiteral("立管"));
        // Links the riser to its template by ID path, the way a component made from that template
        // is recognised.
        riser->SetTempCompIdPath(risers->GetTemplateComponent(0)->GetIDPath());
        riser->SetCompDirect(cdVertical);
        riser->SetOwner(made.Box);
        // Released before Add, since the box then takes charge of the riser.
        made.Riser = riser.release();
        EXPECT_GE(made.Box->Add(made.Riser), 0);
        // An expression rather than a number: if it is replaced by its value the text becomes 3,
        // and if it is left alone it still reads 1.5*2.
        made.Riser->GetParamList()->AddParam(ParamCodeStartHeight, ParamCodeStartHeight, QStringLiteral("1.5*2"), false,
                                             QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
        made.Shape = Draw(made.Box, TCaShapePoint::StaticClass(), {AAt});
        return made;
    }
};

} // namespace

TEST_F(VerticalSubCompTest, ARiserPastedWithoutItsVanishedPipeGetsNumbers)
{
    // Source: a box whose riser names a pipe, and a second box whose riser's pipe is gone.
    TCaDigitizerShape* srcPipe = Pipe({{0, 0}, {100, 0}});
    auto* srcPipeComp = dynamic_cast<TCaComponent*>(srcPipe->GetOwnerComponent());
    TBoxWithRiser srcKept = BoxWithRiser({10, 10});
    srcKept.Riser->SetPipeCompIDPath(srcPipeComp->GetIDPath());
    // The relation is stored on both sides: the riser names its pipe, and the pipe lists its
    // risers.
    srcPipeComp->AddVerticalSubComp(srcKept.Riser->GetIDPath());
    TBoxWithRiser srcLost = BoxWithRiser({20, 20});
    // The extra digit gives a path that no component has, which imitates a pipe that was deleted.
    srcLost.Riser->SetPipeCompIDPath(srcPipeComp->GetIDPath() + QStringLiteral("9"));
    StartDestination();
    TCaDigitizerShape* pipe = Pipe({{0, 200}, {100, 200}});
    auto* pipeComp = dynamic_cast<TCaComponent*>(pipe->GetOwnerComponent());
    TBoxWithRiser kept = BoxWithRiser({10, 210});
    TBoxWithRiser lost = BoxWithRiser({20, 220});
    FPrj->AddMark(srcPipeComp, pipeComp);
    FPrj->AddMark(srcKept.Riser, kept.Riser);
    FPrj->AddMark(srcLost.Riser, lost.Riser);
    // A leftover path in the copy must be cleared, not kept, when the pipe cannot be found.
    lost.Riser->SetPipeCompIDPath(QStringLiteral("stale"));
    (void)lost.Box->Calc();

    // The result is false here and also for the riser that gets linked below, so it does not tell
    // the two outcomes apart; the path and the expression do.
    EXPECT_FALSE(Mediator().ReCreateVerSubCompRelation(lost.Shape));
    EXPECT_TRUE(lost.Riser->GetPipeCompIDPath().isEmpty());
    // With the pipe gone the height can no longer be derived from it, so the calculated value 3
    // takes the place of the expression.
    EXPECT_EQ(lost.Riser->GetParamList()->GetItemByCode(ParamCodeStartHeight)->GetParamExpr(), QStringLiteral("3"));

    EXPECT_FALSE(Mediator().ReCreateVerSubCompRelation(kept.Shape));
    EXPECT_EQ(kept.Riser->GetPipeCompIDPath(), pipeComp->GetIDPath()) << "linked to the pipe's copy";
    EXPECT_TRUE(pipeComp->GetVerticalSubCompList().contains(kept.Riser->GetIDPath()));
    EXPECT_EQ(kept.Riser->GetParamList()->GetItemByCode(ParamCodeStartHeight)->GetParamExpr(), QStringLiteral("1.5*2"));
}

TEST_F(VerticalSubCompTest, APastedPipeTakesTheCopiesOfItsRisers)
{
    TCaDigitizerShape* srcPipe = Pipe({{0, 0}, {100, 0}});
    auto* srcPipeComp = dynamic_cast<TCaComponent*>(srcPipe->GetOwnerComponent());
    TBoxWithRiser srcBox = BoxWithRiser({10, 10});
    srcPipeComp->AddVerticalSubComp(srcBox.Riser->GetIDPath());
    // The source pipe lists one riser that exists and one that does not, so the copying of good
    // entries and the dropping of lost ones show in one run.
    const QString gone = srcBox.Riser->GetIDPath() + QStringLiteral("9");
    srcPipeComp->AddVerticalSubComp(gone);
    StartDestination();
    TCaDigitizerShape* pipe = Pipe({{0, 200}, {100, 200}});
    auto* pipeComp = dynamic_cast<TCaComponent*>(pipe->GetOwnerComponent());
    TBoxWithRiser box = BoxWithRiser({10, 210});
    FPrj->AddMark(srcPipeComp, pipeComp);
    FPrj->AddMark(srcBox.Riser, box.Riser);

    // With false nothing is linked or removed, and the answer is false although a copy of one
    // riser is available.
    EXPECT_FALSE(Mediator().CheckRelationPipeInProject(pipe, false));
    EXPECT_EQ(srcPipeComp->GetVerticalSubCompList().size(), 2) << "nothing changes when asked only";
    EXPECT_TRUE(box.Riser->GetPipeCompIDPath().isEmpty());

    EXPECT_TRUE(Mediator().CheckRelationPipeInProject(pipe, true));
    EXPECT_EQ(box.Riser->GetPipeCompIDPath(), pipeComp->GetIDPath());
    EXPECT_EQ(pipeComp->GetVerticalSubCompList(), QStringList{box.Riser->GetIDPath()});
    // The call with true also tidies the source pipe's own list, which shrinks from two entries to
    // one.
    EXPECT_EQ(srcPipeComp->GetVerticalSubCompList(), QStringList{srcBox.Riser->GetIDPath()}) << "the lost entry dropped";
}
