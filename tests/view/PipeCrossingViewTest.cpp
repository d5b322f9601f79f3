// The pipe crossing command by clicks on the real drawing view of a page: the points it takes
// on a drawn pipe, the cut and the piece it removes, the refused ends, cancelling, and the
// crossing drawn while a pipe is drawn, after which the pipe goes on.
#include "ViewLoopedSupport.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "Drawing/controller/unCaPipeCrossingCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"

using namespace viewtest;

namespace {

// The page's points are kept in single precision.
constexpr double kTol = 1e-3;

class PipeCrossingViewTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
        FSnap = TCaDrawSetting::GetInstance().GetSnapPoint();
        TCaDrawSetting::GetInstance().SetSnapPoint(false);
        FPipeSet = AddSet(QStringLiteral("给水管"), tdtLines);
    }
    void TearDown() override
    {
        TCaDrawSetting::GetInstance().SetSnapPoint(FSnap);
        LoopedDrawingTest::TearDown();
    }
    // The drawing point under the view pixel, so that a click there lands on it exactly.
    TGPointF At(int X, int Y) const { return View().ScreenToDrawing(X, Y); }
    TCaComponent* DrawPipe(std::initializer_list<QPoint> APixels)
    {
        TCaComponent* pipe = Place(FPipeSet);
        TCaDigitizerShape* shape = Draw(pipe, TCaShapeLine::StaticClass(), {});
        for (const QPoint& p : APixels) {
            const TGPointF d = At(p.x(), p.y());
            shape->GetPointList()->AddPoint(d.x, d.y, TCaComplexPoint::StaticClass());
        }
        pipe->Calc();
        return pipe;
    }
    static TCaDigitizerShape* ShapeOf(TCaComponent* AComp)
    {
        TCaSectionShapeList* sections = AComp ? AComp->GetSectionShapeList() : nullptr;
        return sections && sections->Count() > 0 ? sections->GetSection(0)->GetDigitizerShape() : nullptr;
    }
    // The crossing set and component made as the view's action makes them, and the cached
    // command prepared with them.
    TCaPipeCrossingCommand* Prepare(TCaComponent* APipe, TOpFunc AOp)
    {
        TCaImageMediator& m = Mediator();
        m.SetCurComponentSet(FPipeSet);
        FCrossingSet = m.CreateMixComponentSet();
        EXPECT_NE(FCrossingSet, nullptr);
        FCrossing = m.GetCaComponent(m.GetCurBaseShape());
        if (!FCrossing || FCrossing->GetComponentSet() != FCrossingSet) {
            ADD_FAILURE() << "no crossing component was made";
            return nullptr;
        }
        TCaUndoCommandList::GetInstance().Clear();
        if (TCaDigitizerShape* pipeShape = ShapeOf(APipe))
            pipeShape->SetSelected(true);
        m.SetPipeCrossingCommand();
        auto* command = dynamic_cast<TCaPipeCrossingCommand*>(m.GetCommand());
        EXPECT_NE(command, nullptr);
        if (!command)
            return nullptr;
        command->SetLastOpFunc(AOp);
        command->SetCrossingPipeCompSet(FCrossingSet);
        command->SetCrossingPipeComp(FCrossing);
        command->SetPipe(APipe);
        return command;
    }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        QTest::mouseMove(View().Image, AAt);
        QTest::mouseClick(View().Image, AButton, Qt::NoModifier, AAt);
        QApplication::processEvents();
    }
    // The pipe set's drawn runs as their end points, in drawing order.
    std::vector<std::pair<TGPointF, TGPointF>> PipeRuns() const
    {
        std::vector<std::pair<TGPointF, TGPointF>> runs;
        TCaDigitizerShapeList* shapes = FPage->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            TCaComponent* comp = Mediator().GetCaComponent(shape);
            if (!comp || comp->GetComponentSet() != FPipeSet || shape->GetPointList()->Count() == 0)
                continue;
            TCaPointList* points = shape->GetPointList();
            TCaPoint* f = points->GetPoint(0);
            TCaPoint* l = points->GetPoint(points->Count() - 1);
            runs.push_back({{f->GetX(), f->GetY()}, {l->GetX(), l->GetY()}});
        }
        return runs;
    }
    int CrossingCount() const
    {
        int n = 0;
        TCaComponentList* comps = FPrj->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i)); comp && comp->GetComponentSet() == FCrossingSet)
                ++n;
        return n;
    }
    bool CrossingSetInProject() const { return FCrossingSet && Sets()->IndexOf(FCrossingSet) >= 0; }

    bool FSnap = false;
    TCaComponentSet* FPipeSet = nullptr;
    TCaComponentSet* FCrossingSet = nullptr;
    TCaComponent* FCrossing = nullptr;
};

} // namespace

TEST_F(PipeCrossingViewTest, OnADrawnPipeThePieceBetweenThePointsGoesWhicheverPointComesFirst)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        TCaComponent* pipe = DrawPipe({{100, 200}, {500, 200}});
        const QString pipePath = pipe->GetIDPath();
        TCaPipeCrossingCommand* command = Prepare(pipe, opNone);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("请选择跨越起点！"));
        Click(Qt::LeftButton, reversed ? QPoint(300, 200) : QPoint(200, 200));
        EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("请选择跨越终点！"));
        (void)testsupport::SaveWidgetScreenshot(*View().Image, QStringLiteral("pipe_crossing_first_point.png"));
        Click(Qt::LeftButton, reversed ? QPoint(200, 200) : QPoint(300, 200));

        const TGPointF a = At(100, 200), b = At(200, 200), c = At(300, 200), d = At(500, 200);
        const auto runs = PipeRuns();
        ASSERT_EQ(runs.size(), 2u) << "the pipe in two, the middle removed";
        std::vector<std::pair<double, double>> spans;
        for (const auto& run : runs)
            spans.push_back({std::min(run.first.x, run.second.x), std::max(run.first.x, run.second.x)});
        std::sort(spans.begin(), spans.end());
        EXPECT_NEAR(spans[0].first, a.x, kTol);
        EXPECT_NEAR(spans[0].second, b.x, kTol);
        EXPECT_NEAR(spans[1].first, c.x, kTol);
        EXPECT_NEAR(spans[1].second, d.x, kTol);
        TCaDigitizerShape* crossing = ShapeOf(FCrossing);
        ASSERT_NE(crossing, nullptr);
        ASSERT_EQ(crossing->GetPointList()->Count(), 2);
        const TGPointF first = reversed ? c : b;
        EXPECT_NEAR(crossing->GetPointList()->GetPoint(0)->GetX(), first.x, kTol);
        EXPECT_NEAR(crossing->GetPointList()->GetPoint(1)->GetX(), (reversed ? b : c).x, kTol);
        // Both remaining pieces are related to the crossing, and it to them.
        EXPECT_EQ(FCrossing->GetSpanCompIDPathList().size(), 2);
        EXPECT_TRUE(FCrossing->GetSpanCompIDPathList().contains(pipePath));
        EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
        EXPECT_EQ(Mediator().GetCommand(), nullptr);
        EXPECT_EQ(Mediator().GetOpFunc(), opNone);
        EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'|').toStdString();
        (void)testsupport::SaveWidgetScreenshot(*View().Image, QStringLiteral("pipe_crossing_cut.png"));

        // The next round on a fresh page content.
        TCaComponentList* comps = FPrj->GetCaComponentList();
        while (comps->Count() > 0)
            comps->Delete(comps->Count() - 1);
    }
}

TEST_F(PipeCrossingViewTest, PointsOffThePipeOrBesideAnArcVertexAreRefusedWithTheCurrentPointsMessage)
{
    TCaComponent* pipe = DrawPipe({{100, 200}, {300, 200}, {500, 200}, {500, 400}});
    auto* arc = dynamic_cast<TCaComplexPoint*>(ShapeOf(pipe)->GetPointList()->GetPoint(2));
    ASSERT_NE(arc, nullptr);
    arc->SetIsArcPoint(true);
    TCaPipeCrossingCommand* command = Prepare(pipe, opNone);
    ASSERT_NE(command, nullptr);

    Click(Qt::LeftButton, {200, 300});
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请在要跨越的管上选择起点！")});
    Click(Qt::LeftButton, {400, 200});
    EXPECT_EQ(Asked.size(), 2) << "next to the arc vertex";
    EXPECT_EQ(command->CommandPointList()->Count(), 0);
    Click(Qt::LeftButton, {150, 200});
    ASSERT_EQ(command->CommandPointList()->Count(), 1);
    Click(Qt::LeftButton, {500, 300});
    EXPECT_EQ(Asked.size(), 3) << Asked.join(u'|').toStdString();
    EXPECT_EQ(Asked.last(), QStringLiteral("请在要跨越的管上选择终点！"));
    EXPECT_EQ(command->CommandPointList()->Count(), 1) << "the held point stays";
    EXPECT_EQ(PipeRuns().size(), 1u);

    // The right button with one point held cancels: the crossing and its emptied set go.
    Click(Qt::RightButton, {150, 200});
    EXPECT_EQ(CrossingCount(), 0);
    EXPECT_FALSE(CrossingSetInProject());
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(PipeRuns().size(), 1u) << "the pipe is untouched";
}

TEST_F(PipeCrossingViewTest, APointOnThePipesFirstOrLastVertexFailsAndCancelsTheCrossing)
{
    struct TCase {
        QPoint First, Second;
        const char* Message;
    } const cases[] = {
        {{100, 200}, {300, 200}, "第一个点无法打断！"},
        {{200, 200}, {500, 200}, "最后一个点无法打断！"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        Asked.clear();
        TCaComponent* pipe = DrawPipe({{100, 200}, {500, 200}});
        TCaPipeCrossingCommand* command = Prepare(pipe, opNone);
        ASSERT_NE(command, nullptr);
        Click(Qt::LeftButton, c.First);
        Click(Qt::LeftButton, c.Second);
        EXPECT_TRUE(Asked.contains(QString::fromUtf8(c.Message))) << Asked.join(u'|').toStdString();
        EXPECT_EQ(CrossingCount(), 0) << "the crossing is cancelled";
        EXPECT_FALSE(CrossingSetInProject());
        EXPECT_EQ(Mediator().GetCommand(), nullptr);
        TCaComponentList* comps = FPrj->GetCaComponentList();
        while (comps->Count() > 0)
            comps->Delete(comps->Count() - 1);
    }
}

TEST_F(PipeCrossingViewTest, WhileAPipeIsDrawnTheCrossingGoesWhereClickedAndTheDrawingGoesOn)
{
    TCaImageMediator& m = Mediator();
    // The pipe drawn by hand: the set made current, drawing started, two clicks.
    m.SetCurComponentSet(FPipeSet);
    ASSERT_TRUE(View().CreateNewComponent(true));
    Click(Qt::LeftButton, {100, 200});
    Click(Qt::LeftButton, {300, 200});
    ASSERT_EQ(m.GetOpFunc(), opDraw);
    TCaComponent* pipe = m.GetCaComponent(m.GetCurBaseShape());
    ASSERT_NE(pipe, nullptr);
    TCaPointList* pipePoints = ShapeOf(pipe)->GetPointList();
    ASSERT_GE(pipePoints->Count(), 2);
    TCaPoint* last = pipePoints->GetPoint(pipePoints->Count() - 1);
    const TGPointF end{last->GetX(), last->GetY()};

    const TOpFunc op = m.GetOpFunc();
    TCaPipeCrossingCommand* command = Prepare(pipe, op);
    ASSERT_NE(command, nullptr);
    // The hand-over: the pipe's last vertex as a left press.
    command->MouseDown(mbLeft, 0, 0, 0, end);
    ASSERT_EQ(command->CommandPointList()->Count(), 1);
    // Off any pipe.
    Click(Qt::LeftButton, {300, 400});
    const TGPointF clicked = At(300, 400);

    TCaDigitizerShape* crossing = ShapeOf(FCrossing);
    ASSERT_NE(crossing, nullptr);
    ASSERT_EQ(crossing->GetPointList()->Count(), 2);
    EXPECT_NEAR(crossing->GetPointList()->GetPoint(0)->GetX(), end.x, kTol);
    EXPECT_NEAR(crossing->GetPointList()->GetPoint(1)->GetX(), clicked.x, kTol);
    EXPECT_NEAR(crossing->GetPointList()->GetPoint(1)->GetY(), clicked.y, kTol);

    // A new pipe of the same set starts at the crossing's end, and is being drawn.
    EXPECT_EQ(m.GetOpFunc(), opDraw);
    EXPECT_EQ(m.GetOperationState(), opsDoing);
    TCaComponent* next = m.GetCaComponent(m.GetCurBaseShape());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetIDPath(), pipe->GetIDPath());
    EXPECT_EQ(next->GetComponentSet(), FPipeSet);
    TCaPointList* nextPoints = ShapeOf(next)->GetPointList();
    ASSERT_GE(nextPoints->Count(), 1);
    EXPECT_NEAR(nextPoints->GetPoint(0)->GetX(), clicked.x, kTol);
    EXPECT_NEAR(nextPoints->GetPoint(0)->GetY(), clicked.y, kTol);
    EXPECT_TRUE(FCrossing->GetSpanCompIDPathList().contains(pipe->GetIDPath()));
    EXPECT_TRUE(FCrossing->GetSpanCompIDPathList().contains(next->GetIDPath()));
    EXPECT_TRUE(next->GetSpanCompIDPathList().contains(FCrossing->GetIDPath()));
    EXPECT_EQ(m.GetCommand(), nullptr);
    // The history was emptied with the crossing; it holds only the new pipe's first point.
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
    (void)testsupport::SaveWidgetScreenshot(*View().Image, QStringLiteral("pipe_crossing_drawing.png"));
}
