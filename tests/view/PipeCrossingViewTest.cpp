// The pipe crossing command by clicks on the real drawing view of a page: the points it takes
// on a drawn pipe, the cut and the piece it removes, the refused ends, cancelling, and the
// crossing drawn while a pipe is drawn, after which the pipe goes on.
#include "ViewLoopedSupport.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "Drawing/controller/unCaPipeCrossingCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/component_forms/unFrmZudProperties.h"

using namespace viewtest;

namespace {

// The page's points are kept in single precision.
constexpr double kTol = 1e-3;

// Real mouse clicks on the view's image drive a pipe crossing command, and the results are read
// back from the page, the project and the mediator. SetUp makes the pipe set, DrawPipe puts a
// finished pipe on the page, Prepare makes the crossing and installs the command, and Click then
// feeds it points. FPipeSet, FCrossingSet and FCrossing are shared by the helpers. CrossingCount
// and CrossingSetInProject compare with FCrossingSet, so they tell something once Prepare has run.
class PipeCrossingViewTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        // The base goes first because AddSet below needs the project it sets up.
        LoopedDrawingTest::SetUp();
        // The snap setting sits in a singleton that outlives the test, so its value is kept here
        // and put back in TearDown.
        FSnap = TCaDrawSetting::GetInstance().GetSnapPoint();
        // With snapping on, a click could be drawn to a nearby point, and the comparisons within
        // kTol would no longer hold.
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
    // Builds the pipe without any drawing command: the view pixels are turned into drawing
    // coordinates and put straight into the shape's point list. A later click on the same pixel
    // therefore hits the vertex itself.
    TCaComponent* DrawPipe(std::initializer_list<QPoint> APixels)
    {
        TCaComponent* pipe = Place(FPipeSet);
        TCaDigitizerShape* shape = Draw(pipe, TCaShapeLine::StaticClass(), {});
        for (const QPoint& p : APixels) {
            const TGPointF d = At(p.x(), p.y());
            // The vertices are complex points because that class carries the arc flag, which the
            // refusal test sets on one of them.
            shape->GetPointList()->AddPoint(d.x, d.y, TCaComplexPoint::StaticClass());
        }
        // Calculated after the last point is in, so that the results belong to the whole run.
        pipe->Calc();
        return pipe;
    }
    // Gives the shape of the first section, or null for a null component or one without sections,
    // so callers can pass a lookup result straight in.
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
        // The pipe's set has to be current before the crossing set is made, as it is when the user
        // starts from a pipe.
        m.SetCurComponentSet(FPipeSet);
        FCrossingSet = m.CreateMixComponentSet();
        EXPECT_NE(FCrossingSet, nullptr);
        // The new component is reached through the current base shape, so this relies on
        // CreateMixComponentSet leaving the crossing's shape current.
        FCrossing = m.GetCaComponent(m.GetCurBaseShape());
        // If the current shape were still the pipe's, its set would be FPipeSet. Stopping here
        // keeps the command from being given the pipe as its own crossing.
        if (!FCrossing || FCrossing->GetComponentSet() != FCrossingSet) {
            ADD_FAILURE() << "no crossing component was made";
            return nullptr;
        }
        // Emptied so that the history counts checked later come from the crossing and not from the
        // preparation.
        TCaUndoCommandList::GetInstance().Clear();
        if (TCaDigitizerShape* pipeShape = ShapeOf(APipe))
            pipeShape->SetSelected(true);
        // The mediator installs its own command object, so the test fetches it back and casts it
        // instead of constructing one.
        m.SetPipeCrossingCommand();
        auto* command = dynamic_cast<TCaPipeCrossingCommand*>(m.GetCommand());
        // An ASSERT macro returns without a value and can't be used in a function that returns a
        // pointer, hence the EXPECT followed by a null return. Callers assert on the result.
        EXPECT_NE(command, nullptr);
        if (!command)
            return nullptr;
        // AOp is the operation under way when the crossing was asked for: opNone for a pipe
        // already drawn, opDraw when the crossing interrupts drawing. It must be set before the
        // first click, since the two cases treat the points differently.
        command->SetLastOpFunc(AOp);
        command->SetCrossingPipeCompSet(FCrossingSet);
        command->SetCrossingPipeComp(FCrossing);
        command->SetPipe(APipe);
        return command;
    }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        // The move comes first so that the view has seen the cursor at the point before the button
        // goes down there.
        QTest::mouseMove(View().Image, AAt);
        QTest::mouseClick(View().Image, AButton, Qt::NoModifier, AAt);
        // Lets posted events run, so that the state is settled when the caller checks it.
        QApplication::processEvents();
    }
    // The pipe set's drawn runs as their end points, in drawing order.
    std::vector<std::pair<TGPointF, TGPointF>> PipeRuns() const
    {
        std::vector<std::pair<TGPointF, TGPointF>> runs;
        TCaDigitizerShapeList* shapes = FPage->GetDigitizerShapeList();
        // The page's list holds the crossing's shape as well, so shapes are sorted out by the set
        // of their component.
        for (int i = 0; i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            TCaComponent* comp = Mediator().GetCaComponent(shape);
            // Shapes without a component, of another set or without points are passed over. The
            // last check also keeps GetPoint(0) below within range.
            if (!comp || comp->GetComponentSet() != FPipeSet || shape->GetPointList()->Count() == 0)
                continue;
            TCaPointList* points = shape->GetPointList();
            // Inner vertices are left out: the pipe 100, 300, 500 on one line gives the single run
            // 100 to 500. A shape with one point would give that point twice.
            TCaPoint* f = points->GetPoint(0);
            TCaPoint* l = points->GetPoint(points->Count() - 1);
            runs.push_back({{f->GetX(), f->GetY()}, {l->GetX(), l->GetY()}});
        }
        return runs;
    }
    // Counts the project's components whose set is FCrossingSet. The set pointer is compared and
    // not followed, so the count can still be taken after a cancel has removed the set.
    int CrossingCount() const
    {
        int n = 0;
        TCaComponentList* comps = FPrj->GetCaComponentList();
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i)); comp && comp->GetComponentSet() == FCrossingSet)
                ++n;
        return n;
    }
    // False both when no crossing set was made and when it has left the project.
    bool CrossingSetInProject() const { return FCrossingSet && Sets()->IndexOf(FCrossingSet) >= 0; }

    // The user's snap setting from before the test, for TearDown.
    bool FSnap = false;
    // The set DrawPipe places into and PipeRuns filters by. The action tests put their own set
    // here before they draw.
    TCaComponentSet* FPipeSet = nullptr;
    // Filled by Prepare. The action tests don't call it and look for their crossing with
    // Crossing() instead.
    TCaComponentSet* FCrossingSet = nullptr;
    TCaComponent* FCrossing = nullptr;
};

} // namespace

// Cuts a pipe from x = 100 to 500 at 200 and 300, once from left to right and once from right to
// left. Both rounds must leave 100 to 200 and 300 to 500.
TEST_F(PipeCrossingViewTest, OnADrawnPipeThePieceBetweenThePointsGoesWhicheverPointComesFirst)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        TCaComponent* pipe = DrawPipe({{100, 200}, {500, 200}});
        const QString pipePath = pipe->GetIDPath();
        TCaPipeCrossingCommand* command = Prepare(pipe, opNone);
        ASSERT_NE(command, nullptr);
        // The hint follows the points held: it asks for the start until the first click is taken,
        // then for the end.
        EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("请选择跨越起点！"));
        Click(Qt::LeftButton, reversed ? QPoint(300, 200) : QPoint(200, 200));
        EXPECT_EQ(command->GetDrawingHint(), QStringLiteral("请选择跨越终点！"));
        (void)testsupport::SaveWidgetScreenshot(*View().Image, QStringLiteral("pipe_crossing_first_point.png"));
        Click(Qt::LeftButton, reversed ? QPoint(200, 200) : QPoint(300, 200));

        const TGPointF a = At(100, 200), b = At(200, 200), c = At(300, 200), d = At(500, 200);
        const auto runs = PipeRuns();
        ASSERT_EQ(runs.size(), 2u) << "the pipe in two, the middle removed";
        std::vector<std::pair<double, double>> spans;
        // A run may point either way, so its ends are put in ascending x before comparing.
        for (const auto& run : runs)
            spans.push_back({std::min(run.first.x, run.second.x), std::max(run.first.x, run.second.x)});
        // Sorting by the left end makes the check independent of the order in which the two pieces
        // stand on the page.
        std::sort(spans.begin(), spans.end());
        EXPECT_NEAR(spans[0].first, a.x, kTol);
        EXPECT_NEAR(spans[0].second, b.x, kTol);
        EXPECT_NEAR(spans[1].first, c.x, kTol);
        EXPECT_NEAR(spans[1].second, d.x, kTol);
        TCaDigitizerShape* crossing = ShapeOf(FCrossing);
        ASSERT_NE(crossing, nullptr);
        ASSERT_EQ(crossing->GetPointList()->Count(), 2);
        // The remaining pieces don't depend on the click order, but the crossing does: it runs
        // from the first click to the second, so from 300 to 200 in the reversed round.
        const TGPointF first = reversed ? c : b;
        EXPECT_NEAR(crossing->GetPointList()->GetPoint(0)->GetX(), first.x, kTol);
        EXPECT_NEAR(crossing->GetPointList()->GetPoint(1)->GetX(), (reversed ? b : c).x, kTol);
        // Both remaining pieces are related to the crossing, and it to them.
        EXPECT_EQ(FCrossing->GetSpanCompIDPathList().size(), 2);
        // The path was taken before the cut, so finding it here means that one of the two pieces
        // is still known under the original pipe's path.
        EXPECT_TRUE(FCrossing->GetSpanCompIDPathList().contains(pipePath));
        // The finished crossing leaves nothing to undo, no active command and no operation, so the
        // view is back at rest.
        EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
        EXPECT_EQ(Mediator().GetCommand(), nullptr);
        EXPECT_EQ(Mediator().GetOpFunc(), opNone);
        EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'|').toStdString();
        (void)testsupport::SaveWidgetScreenshot(*View().Image, QStringLiteral("pipe_crossing_cut.png"));

        // The next round on a fresh page content.
        TCaComponentList* comps = FPrj->GetCaComponentList();
        // Deleting from the end keeps the remaining indexes valid. Without this the second round
        // would find the first round's two pieces too, and PipeRuns would give four runs instead
        // of two.
        while (comps->Count() > 0)
            comps->Delete(comps->Count() - 1);
    }
}

TEST_F(PipeCrossingViewTest, PointsOffThePipeOrBesideAnArcVertexAreRefusedWithTheCurrentPointsMessage)
{
    TCaComponent* pipe = DrawPipe({{100, 200}, {300, 200}, {500, 200}, {500, 400}});
    // Index 2 is the corner at (500, 200). As an arc vertex it affects the segments on both sides
    // of it, from (300, 200) and to (500, 400).
    auto* arc = dynamic_cast<TCaComplexPoint*>(ShapeOf(pipe)->GetPointList()->GetPoint(2));
    ASSERT_NE(arc, nullptr);
    arc->SetIsArcPoint(true);
    TCaPipeCrossingCommand* command = Prepare(pipe, opNone);
    ASSERT_NE(command, nullptr);

    // This is 100 pixels below the pipe, so it misses it altogether. The message names the start
    // because no point is held yet.
    Click(Qt::LeftButton, {200, 300});
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请在要跨越的管上选择起点！")});
    // On the pipe this time, but on the segment from 300 to 500, which ends at the arc vertex.
    Click(Qt::LeftButton, {400, 200});
    EXPECT_EQ(Asked.size(), 2) << "next to the arc vertex";
    EXPECT_EQ(command->CommandPointList()->Count(), 0);
    // The segment from 100 to 300 has no arc vertex at either end, so this point is taken.
    Click(Qt::LeftButton, {150, 200});
    ASSERT_EQ(command->CommandPointList()->Count(), 1);
    // On the last segment, which begins at the arc vertex. One point is held now, so the refusal
    // asks for the end instead of the start.
    Click(Qt::LeftButton, {500, 300});
    EXPECT_EQ(Asked.size(), 3) << Asked.join(u'|').toStdString();
    EXPECT_EQ(Asked.last(), QStringLiteral("请在要跨越的管上选择终点！"));
    EXPECT_EQ(command->CommandPointList()->Count(), 1) << "the held point stays";
    // Still one run: a refused second point must not have cut the pipe at the held one.
    EXPECT_EQ(PipeRuns().size(), 1u);

    // The right button with one point held cancels: the crossing and its emptied set go.
    Click(Qt::RightButton, {150, 200});
    EXPECT_EQ(CrossingCount(), 0);
    EXPECT_FALSE(CrossingSetInProject());
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(PipeRuns().size(), 1u) << "the pipe is untouched";
}

// Both clicks of a case lie on the pipe and are taken as points, and the failure comes with the
// cut itself. A failed cut must end like a cancel, with the crossing, its set and the command
// gone.
TEST_F(PipeCrossingViewTest, APointOnThePipesFirstOrLastVertexFailsAndCancelsTheCrossing)
{
    // In the first case the start falls on the pipe's first vertex at 100, in the second the end
    // falls on its last vertex at 500. The other point lies inside the pipe and could be cut.
    struct TCase {
        QPoint First, Second;
        const char* Message;
    } const cases[] = {
        {{100, 200}, {300, 200}, "第一个点无法打断！"},
        {{200, 200}, {500, 200}, "最后一个点无法打断！"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        // Asked gathers messages over the whole test, so the first case's message has to go before
        // the second is checked.
        Asked.clear();
        TCaComponent* pipe = DrawPipe({{100, 200}, {500, 200}});
        TCaPipeCrossingCommand* command = Prepare(pipe, opNone);
        ASSERT_NE(command, nullptr);
        Click(Qt::LeftButton, c.First);
        Click(Qt::LeftButton, c.Second);
        // The message is looked for among those shown, so others beside it don't fail the case.
        EXPECT_TRUE(Asked.contains(QString::fromUtf8(c.Message))) << Asked.join(u'|').toStdString();
        EXPECT_EQ(CrossingCount(), 0) << "the crossing is cancelled";
        EXPECT_FALSE(CrossingSetInProject());
        EXPECT_EQ(Mediator().GetCommand(), nullptr);
        TCaComponentList* comps = FPrj->GetCaComponentList();
        // The pipe outlives the cancelled crossing and would lie under the next case's pipe at the
        // same place.
        while (comps->Count() > 0)
            comps->Delete(comps->Count() - 1);
    }
}

// Here the crossing starts at the end of the pipe being drawn, and its end may be anywhere on the
// page. Nothing is cut. Afterwards a second pipe must be under way from the crossing's end.
TEST_F(PipeCrossingViewTest, WhileAPipeIsDrawnTheCrossingGoesWhereClickedAndTheDrawingGoesOn)
{
    TCaImageMediator& m = Mediator();
    // The pipe drawn by hand: the set made current, drawing started, two clicks.
    m.SetCurComponentSet(FPipeSet);
    ASSERT_TRUE(View().CreateNewComponent(true));
    Click(Qt::LeftButton, {100, 200});
    Click(Qt::LeftButton, {300, 200});
    // Two clicks don't finish a pipe: drawing is still on, which is the state the crossing
    // interrupts.
    ASSERT_EQ(m.GetOpFunc(), opDraw);
    TCaComponent* pipe = m.GetCaComponent(m.GetCurBaseShape());
    ASSERT_NE(pipe, nullptr);
    TCaPointList* pipePoints = ShapeOf(pipe)->GetPointList();
    // A lower bound, because the shape of a pipe in progress needn't hold exactly the clicked
    // points. The last one is used below, whatever their number.
    ASSERT_GE(pipePoints->Count(), 2);
    TCaPoint* last = pipePoints->GetPoint(pipePoints->Count() - 1);
    // The coordinates are copied, so the later comparison doesn't depend on what happens to the
    // pipe's point list in between.
    const TGPointF end{last->GetX(), last->GetY()};

    // opDraw, as asserted above. The command gets it as the operation to go back to once the
    // crossing is placed.
    const TOpFunc op = m.GetOpFunc();
    TCaPipeCrossingCommand* command = Prepare(pipe, op);
    ASSERT_NE(command, nullptr);
    // The hand-over: the pipe's last vertex as a left press.
    command->MouseDown(mbLeft, 0, 0, 0, end);
    // The direct press has supplied the start, so one click is left to give.
    ASSERT_EQ(command->CommandPointList()->Count(), 1);
    // Off any pipe.
    Click(Qt::LeftButton, {300, 400});
    const TGPointF clicked = At(300, 400);

    TCaDigitizerShape* crossing = ShapeOf(FCrossing);
    ASSERT_NE(crossing, nullptr);
    // The crossing goes from the pipe's end at pixel 300, 200 down to the click at 300, 400. A
    // click there would be refused if the pipe were already finished.
    ASSERT_EQ(crossing->GetPointList()->Count(), 2);
    EXPECT_NEAR(crossing->GetPointList()->GetPoint(0)->GetX(), end.x, kTol);
    EXPECT_NEAR(crossing->GetPointList()->GetPoint(1)->GetX(), clicked.x, kTol);
    EXPECT_NEAR(crossing->GetPointList()->GetPoint(1)->GetY(), clicked.y, kTol);

    // A new pipe of the same set starts at the crossing's end, and is being drawn.
    EXPECT_EQ(m.GetOpFunc(), opDraw);
    EXPECT_EQ(m.GetOperationState(), opsDoing);
    // The current base shape has moved on from the pipe to its successor. The two are told apart
    // by their ID paths.
    TCaComponent* next = m.GetCaComponent(m.GetCurBaseShape());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetIDPath(), pipe->GetIDPath());
    EXPECT_EQ(next->GetComponentSet(), FPipeSet);
    TCaPointList* nextPoints = ShapeOf(next)->GetPointList();
    ASSERT_GE(nextPoints->Count(), 1);
    EXPECT_NEAR(nextPoints->GetPoint(0)->GetX(), clicked.x, kTol);
    EXPECT_NEAR(nextPoints->GetPoint(0)->GetY(), clicked.y, kTol);
    // The crossing links the two pipes: it lists the old and the new one, and the new pipe lists
    // the crossing in return.
    EXPECT_TRUE(FCrossing->GetSpanCompIDPathList().contains(pipe->GetIDPath()));
    EXPECT_TRUE(FCrossing->GetSpanCompIDPathList().contains(next->GetIDPath()));
    EXPECT_TRUE(next->GetSpanCompIDPathList().contains(FCrossing->GetIDPath()));
    // Drawing goes on without a crossing command, although the operation is opDraw again.
    EXPECT_EQ(m.GetCommand(), nullptr);
    // The history was emptied with the crossing; it holds only the new pipe's first point.
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
    (void)testsupport::SaveWidgetScreenshot(*View().Image, QStringLiteral("pipe_crossing_drawing.png"));
}

// --- The crossing component built by "管道跨越" ------------------------------------------------

namespace {

// Starts the crossing through the view's own action instead of Prepare, so the component, its
// parts and its parameters are those the program builds. PipeSet supplies the parameters and
// fitting sets the build draws on, and RunAction answers the property dialog. FCrossingSet and
// FCrossing stay null here.
class CrossingActionTest : public PipeCrossingViewTest {
protected:
    // A pipe set of the category with material, diameter and connection, and the fitting sets
    // of the project its crossings use.
    TCaComponentSet* PipeSet(const QString& ACategory, const QString& AConnect, const QString& ADiameter)
    {
        TCaComponentSet* set = AddSet(QStringLiteral("钢管"), tdtLines,
                                      {{QStringLiteral("管道材质"), QStringLiteral("钢")},
                                       {QStringLiteral("公称管径D_0"), ADiameter},
                                       {QStringLiteral("连接方式"), AConnect}});
        // The category is set on the set and on its template component alike.
        set->SetCompCategory(ACategory);
        set->GetTemplateComponent(0)->SetCompCategory(ACategory);
        // The codes are those just given to AddSet, so the lookups find them. The values, such as
        // "螺纹连接", are texts.
        for (const QString& code : {QStringLiteral("管道材质"), QStringLiteral("公称管径D_0"), QStringLiteral("连接方式")})
            set->GetTemplateComponent(0)->GetParamList()->GetItemByCode(code)->SetParamType(ptText);
        // The names join fitting, material and diameter: diameter 100 gives "弯头 钢 DN100" and "卡箍 钢
        // DN100", an empty one "弯头 钢 DN".
        for (const char* fitting : {"弯头", "卡箍"})
            AddSet(QString::fromUtf8(fitting) + QStringLiteral(" 钢 DN") + ADiameter, tdtNone, {});
        return set;
    }
    // The pipe picked as the user picks it, then the action; the property dialog answered.
    void RunAction(TCaComponent* APipe, bool AConfirm)
    {
        TCaImageMediator& m = Mediator();
        TCaDigitizerShape* shape = ShapeOf(APipe);
        // The action works on the selected and current pipe, so selection, current shape and
        // current set are all brought in line first.
        shape->SetSelected(true);
        m.SetCurBaseShape(shape);
        m.SetCurComponentSet(dynamic_cast<TCaComponentSet*>(APipe->GetComponentSet()));
        // The dialog is modal and holds up the action until it is closed. The answer must
        // therefore be arranged before the action runs.
        WhenModal<TfrmZudProperties>([AConfirm](TfrmZudProperties* ADialog) {
            if (AConfirm)
                ADialog->accept();
            else
                ADialog->reject();
        });
        View().actPipeCrossingExecute();
        QApplication::processEvents();
    }
    TCaComponent* Crossing() const
    {
        TCaComponentList* comps = FPrj->GetCaComponentList();
        // Recognised by the crossing flag of its set, since the test doesn't make the component
        // itself. Gives the first match, or null if there is none.
        for (int i = 0; i < comps->Count(); ++i)
            if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i));
                comp && comp->GetComponentSet() && dynamic_cast<TCaComponentSet*>(comp->GetComponentSet())->GetIsCrossingPipe())
                return comp;
        return nullptr;
    }
    // The names of the sub-components in their order, so one comparison checks which parts there
    // are and where they stand.
    static QStringList Parts(TCaComponent* X)
    {
        QStringList parts;
        for (int i = 0; i < X->Count(); ++i)
            parts << X->GetSubComp(i)->GetName();
        return parts;
    }
    static QString Expr(TCaBaseComponent* AComp, const QString& ACode)
    {
        TCaCompParam* p = AComp->GetParamList()->GetItemByCode(ACode);
        return p ? p->GetParamExpr() : QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(CrossingActionTest, OnlyPipesOfTheThreeCategoriesOfferTheCrossing)
{
    for (const char* category : {"管道", "水管", "管网", "风管"}) {
        SCOPED_TRACE(category);
        // DrawPipe places into FPipeSet, so the new set has to stand there before the pipe is
        // drawn.
        FPipeSet = PipeSet(QString::fromUtf8(category), QStringLiteral("螺纹连接"), QStringLiteral("25"));
        TCaComponent* pipe = DrawPipe({{100, 200}, {500, 200}});
        TCaDigitizerShape* shape = ShapeOf(pipe);
        shape->SetSelected(true);
        Mediator().SetCurBaseShape(shape);
        EXPECT_EQ(View().CanPipeCrossing(), QString::fromUtf8(category) != QStringLiteral("风管"));
        // The pipe stays the current shape and loses only its selection, so the refusal comes from
        // that alone, even for an accepted category.
        shape->SetSelected(false);
        EXPECT_FALSE(View().CanPipeCrossing()) << "an unselected pipe outside drawing";
        // Leaves no current shape from this round to the next one.
        Mediator().SetCurBaseShape(nullptr);
    }
}

TEST_F(CrossingActionTest, GroovedPipesGetElbowsAndClampsOthersElbowsOnly)
{
    struct TCase {
        const char* Connect;
        const char* Diameter;
        QStringList Parts;
        const char* VerticalLength;
    } const cases[] = {
        {"沟槽式连接", "100", {"钢管", "钢管", "弯头 钢 DN100", "卡箍 钢 DN100"}, "100"},
        {"螺纹连接", "", {"钢管", "钢管", "弯头 钢 DN"}, "100"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Connect);
        FPipeSet = PipeSet(QStringLiteral("管道"), QString::fromUtf8(c.Connect), QString::fromUtf8(c.Diameter));
        TCaComponent* pipe = DrawPipe({{100, 200}, {500, 200}});
        TCaUndoCommandList::GetInstance().Clear();
        RunAction(pipe, true);
        TCaComponent* X = Crossing();
        ASSERT_NE(X, nullptr);
        EXPECT_EQ(Parts(X), c.Parts);
        // The parts 0 to 2 are indexed below, so fewer would read past the end.
        ASSERT_GE(X->Count(), 3);
        EXPECT_EQ(Expr(X, QStringLiteral("连接方式")), QString::fromUtf8(c.Connect));
        // The horizontal part takes its length from its parent by expression, so it follows the
        // crossing's length instead of holding a number.
        EXPECT_EQ(Expr(X->GetSubComp(0), QStringLiteral("管长")), QStringLiteral("[父构件!管长]"));
        EXPECT_EQ(X->GetSubComp(1)->GetCompDirect(), cdVertical);
        EXPECT_EQ(Expr(X->GetSubComp(1), QStringLiteral("管长")), QString::fromUtf8(c.VerticalLength));
        // The vertical length counts twice in the quantity: with 100 and a conversion factor of,
        // say, 1000, it comes to 0.2.
        EXPECT_EQ(Expr(X->GetSubComp(1), QStringLiteral("工程量")), QStringLiteral("[管长]/[单位换算系数]*2"));
        EXPECT_EQ(Expr(X->GetSubComp(2), QStringLiteral("弯头个数")), QStringLiteral("4"));
        auto* command = dynamic_cast<TCaPipeCrossingCommand*>(Mediator().GetCommand());
        ASSERT_NE(command, nullptr) << "the crossing command places it";
        EXPECT_EQ(command->GetCrossingPipeComp(), X);
        EXPECT_EQ(command->GetPipe(), pipe);
        EXPECT_EQ(command->CommandPointList()->Count(), 0) << "outside drawing the user clicks";
        EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
        // Ended before the components are deleted, because the command still holds the crossing
        // and the pipe.
        command->CancelCrossing();
        TCaComponentList* comps = FPrj->GetCaComponentList();
        while (comps->Count() > 0)
            comps->Delete(comps->Count() - 1);
    }
}

// The rejected dialog has to undo all that the action had made. The second half asks for a
// crossing in the middle of drawing, where the command gets its start without a click.
TEST_F(CrossingActionTest, CancellingThePropertiesLeavesNoCrossingAndWhileDrawingItStartsAtTheLastPoint)
{
    FPipeSet = PipeSet(QStringLiteral("管道"), QStringLiteral("螺纹连接"), QStringLiteral("25"));
    TCaComponent* pipe = DrawPipe({{100, 200}, {500, 200}});
    // Taken after the pipe and fitting sets exist, so any difference later comes from the action.
    const int sets = Sets()->Count();
    RunAction(pipe, false);
    EXPECT_EQ(Crossing(), nullptr);
    EXPECT_EQ(Sets()->Count(), sets) << "the crossing set went with its only component";
    EXPECT_EQ(Mediator().GetCommand(), nullptr);

    // Asked while the pipe is drawn: placed at once at the pipe's last point.
    TCaImageMediator& m = Mediator();
    // A second pipe, 100 pixels below the first, this time drawn by clicks so that the operation
    // is really opDraw.
    m.SetCurComponentSet(FPipeSet);
    ASSERT_TRUE(View().CreateNewComponent(true));
    Click(Qt::LeftButton, {100, 300});
    Click(Qt::LeftButton, {300, 300});
    ASSERT_EQ(m.GetOpFunc(), opDraw);
    TCaComponent* drawn = m.GetCaComponent(m.GetCurBaseShape());
    ASSERT_NE(drawn, nullptr);
    // The test selects nothing here: a pipe being drawn offers the crossing without that.
    ASSERT_TRUE(View().CanPipeCrossing());
    WhenModal<TfrmZudProperties>([](TfrmZudProperties* ADialog) { ADialog->accept(); });
    View().actPipeCrossingExecute();
    auto* command = dynamic_cast<TCaPipeCrossingCommand*>(m.GetCommand());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetLastOpFunc(), opDraw);
    ASSERT_EQ(command->CommandPointList()->Count(), 1);
    TCaPointList* points = ShapeOf(drawn)->GetPointList();
    // Both clicks were at the same height, so x is what tells the last point from the first.
    EXPECT_NEAR(command->CommandPointList()->GetItem(0)->BitmapX, points->GetPoint(points->Count() - 1)->GetX(), kTol);
    (void)testsupport::SaveWidgetScreenshot(*View().Image, QStringLiteral("pipe_crossing_action_drawing.png"));
    // The command still waits for its end point, so it is ended before the fixture is torn down.
    command->CancelCrossing();
}

TEST_F(CrossingActionTest, AFailingBuildLeavesNoCrossingBehind)
{
    FPipeSet = PipeSet(QStringLiteral("管道"), QStringLiteral("螺纹连接"), QStringLiteral("25"));
    // A parameter named like the one the horizontal part must add: adding it raises.
    FPipeSet->GetTemplateComponent(0)
        ->GetParamList()
        ->AddParam(QStringLiteral("长度"), QStringLiteral("长度"), QString(), false, QStringLiteral("计算参数"), ptNumber,
                   pitCommon, etEditBox)
        ->SetName(QStringLiteral("管长"));
    TCaComponent* pipe = DrawPipe({{100, 200}, {500, 200}});
    // Counted after the pipe is in place, so the set made by the failing build would show as one
    // more.
    const int sets = Sets()->Count();
    // Emptied so that the single message expected below can be none but the error of this run.
    Asked.clear();
    // The dialog would be accepted, which rules out a cancel as the reason for the missing
    // crossing.
    RunAction(pipe, true);
    EXPECT_EQ(Crossing(), nullptr);
    EXPECT_EQ(Sets()->Count(), sets) << "the crossing set made for it went too";
    EXPECT_EQ(Asked.size(), 1) << "the error is shown";
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
}
