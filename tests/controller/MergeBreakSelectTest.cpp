// Joining runs, cutting a run in two and selecting with a dragged box on a real page.
#include "SelectionTestSupport.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include <algorithm>

using namespace controllertest;

namespace {

class MergeBreakSelectTest : public SelectionFixture {
protected:
    // Each call places a new component, so two lines never share one, even within the same set.
    // Without a set the fixture's FSet is used.
    TCaDigitizerShape* Line(std::initializer_list<TGPointF> APoints, TCaComponentSet* ASet = nullptr)
    {
        return Draw(Place(ASet ? ASet : FSet), TCaShapeLine::StaticClass(), APoints);
    }
    // Gives the indexes of the selected points in ascending order, so the results can be compared
    // with a plain list.
    std::vector<int> SelectedPoints(TCaBaseShape* AShape)
    {
        std::vector<int> result;
        for (int i = 0; i < AShape->GetPointList()->Count(); ++i)
            if (AShape->GetPointList()->GetPoint(i)->GetSelected())
                result.push_back(i);
        return result;
    }
    void Redraw()
    {
        TBitmap32 buffer(200, 200);
        FPage->DrawToBuffer(TRect{0, 0, 200, 200}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);
    }
    // The result of joining two runs of three points that share (20, 0): 3 + 3 - 1 = 5 points,
    // with the joint present once.
    const std::vector<TXY> FJoined{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
};

// The reserve value decides which shape and component survive, not the order of the points:
// prFirst keeps s, the run that starts at the joint, prSecond keeps e, and both end up with the
// same five points from 0 to 40.
TEST_F(MergeBreakSelectTest, MergingKeepsTheChosenRunWithTheJointOnce)
{
    for (TPipeReserve reserve : {prFirst, prSecond}) {
        TCaImageMediator& m = Mediator();
        TCaDigitizerShape* e = Line({{0, 0}, {10, 0}, {20, 0}});
        TCaDigitizerShape* s = Line({{20, 0}, {30, 0}, {40, 0}});
        // The paths are read before the merge, because afterwards one of the two components is
        // gone and can no longer be asked.
        const QString ePath = m.GetCaComponent(e)->GetIDPath();
        const QString sPath = m.GetCaComponent(s)->GetIDPath();
        TCaShapeRefList first, last;
        ASSERT_TRUE(m.PickShapeLineByFirstLastPoint(20, 0, 1, first, last));
        m.MergeShape(first, last, reserve);
        TCaBaseShape* kept = reserve == prFirst ? static_cast<TCaBaseShape*>(s) : e;
        EXPECT_EQ(Points(kept), FJoined) << int(reserve);
        EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 1);
        EXPECT_EQ(FPage->GetDigitizerShapeList()->GetShape(0), kept);
        EXPECT_NE(Find(reserve == prFirst ? sPath : ePath), nullptr);
        EXPECT_EQ(Find(reserve == prFirst ? ePath : sPath), nullptr) << "the absorbed component left with its shape";
        // Clears the page for the second pass; otherwise the kept run would lie under the new ones
        // and be counted with them.
        FPage->RemoveShape(kept);
    }
}

TEST_F(MergeBreakSelectTest, BreakingMakesACopyOfTheComponentWithTheHostedValves)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* pipes = TypedSet(QStringLiteral("给水管"), QStringLiteral("管道"), tdtLines);
    TCaDigitizerShape* pipe = Line({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, pipes);
    TCaComponent* src = m.GetCaComponent(pipe);
    src->GetParamList()->AddParam(QStringLiteral("规格"), QStringLiteral("规格"), QStringLiteral("DN25"), false,
                                  QStringLiteral("计算参数"), ptText, pitCommon, etEditBox);
    TCaComponent* valve = Place(TypedSet(QStringLiteral("闸阀"), QStringLiteral("阀门"), tdtPoint));
    valve->SetIsParasitic(true);
    valve->ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("给排水,管道,1")}});
    // The valve's shape starts without points. AddParasiticPoint then gives it one hosted by the
    // pipe at x = 35, which lies in the half that the break will split off.
    TCaDigitizerShape* valveShape = Draw(valve, TCaShapePoint::StaticClass(), {});
    ASSERT_EQ(m.AddParasiticPoint(valveShape, 35, 0, TCaParasiticPoint::StaticClass(), 1), 1);

    // Read back from the point instead of assuming 35, so the later check compares the position
    // before and after the break exactly.
    const double hostedX = valveShape->GetPointList()->GetPoint(0)->GetX();
    TCaShapeRefList parts{pipe};
    // Breaks at index 2, the point (20, 0), which then ends the first part and starts the second.
    // The original shape keeps the first part, and the new shape is appended to parts after it.
    m.BreakShape(pipe, pipe->GetPointList()->GetPoint(2), &parts);
    EXPECT_EQ(Points(pipe), (std::vector<TXY>{{0, 0}, {10, 0}, {20, 0}}));
    ASSERT_EQ(parts.size(), 2u);
    auto* second = dynamic_cast<TCaDigitizerShape*>(parts[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Points(second), (std::vector<TXY>{{20, 0}, {30, 0}, {40, 0}}));
    TCaComponent* copy = m.GetCaComponent(second);
    ASSERT_NE(copy, nullptr);
    // The second part belongs to a component of its own with a new path, but it stays in the same
    // set and carries over the parameters. It has a single section.
    EXPECT_NE(copy->GetIDPath(), src->GetIDPath());
    EXPECT_EQ(copy->GetComponentSet(), pipes);
    EXPECT_EQ(copy->GetParamList()->GetParamExprByCode(QStringLiteral("规格")), QStringLiteral("DN25"));
    EXPECT_EQ(copy->GetSectionShapeList()->Count(), 1);
    auto* hosted = dynamic_cast<TCaParasiticPoint*>(valveShape->GetPointList()->GetPoint(0));
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->GetHostShape(), second) << "the valve follows the second part";
    EXPECT_EQ(hosted->GetX(), hostedX) << "where it was";
}

// The direction of the drag chooses the rule: from left to right is a window, from right to left a
// crossing. The calls return false whether or not they select something, so the selection itself
// has to be checked.
TEST_F(MergeBreakSelectTest, CrossingSelectsWhatItTouchesAWindowOnlyWhatItHolds)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* pipe = Line({{0, 0}, {1000, 0}});
    EXPECT_FALSE(m.MutiSelectObjects(990, -5, 1010, 5, 0));
    EXPECT_FALSE(pipe->GetSelected()) << "a window must hold the whole pipe";
    EXPECT_FALSE(m.MutiSelectObjects(1010, -5, 990, 5, 0));
    EXPECT_TRUE(pipe->GetSelected()) << "crossing from the right grazes it";
    // The pipe is already selected by the crossing before, so this box goes a level deeper and
    // picks its points 0 and 1 while the shape stays selected.
    EXPECT_FALSE(m.MutiSelectObjects(-10, -10, 1010, 10, 0));
    EXPECT_TRUE(pipe->GetSelected()) << "a window holding it";
    EXPECT_EQ(SelectedPoints(pipe), (std::vector<int>{0, 1})) << "a box over a selected shape picks its points";
}

// The page keeps the positions of the marked shapes through boxes and clearings instead of
// visiting every shape again: after each step the selection lists are those of a walk over all
// shapes, a hidden shape keeping its mark among them.
TEST_F(MergeBreakSelectTest, SelectionListsAfterBoxesAndClearingsAreThoseOfAWalk)
{
    TCaImageMediator& m = Mediator();
    std::vector<TCaDigitizerShape*> runs;
    // Thirty runs in a row, run i reaching from 10i to 10i + 5, so that a box can hold some whole
    // and cut others.
    for (int i = 0; i < 30; ++i)
        runs.push_back(Line({{i * 10.0, 0}, {i * 10.0 + 5, 0}}));
    // Selected first and hidden afterwards. The walk collects the mark and the selected state
    // separately, because for a hidden shape the two need not agree.
    runs[7]->SetSelected(true);
    runs[7]->SetVisible(false);
    TCaDigitizerShapeList* shapes = FPage->GetDigitizerShapeList();
    // Builds the expected lists by visiting every shape and compares them with those the page
    // keeps. The marks are compared as positions in page order, so a missing, doubled or misplaced
    // one fails.
    const auto expectAsTheWalk = [&](const char* AStep) {
        SCOPED_TRACE(AStep);
        TCaShapeRefList selected;
        std::vector<int> marked;
        for (int i = 0; i < shapes->Count(); ++i) {
            if (shapes->GetShape(i)->GetSelected())
                selected.push_back(shapes->GetShape(i));
            if (shapes->GetShape(i)->GetSelectionMark())
                marked.push_back(i);
        }
        EXPECT_EQ(shapes->SelectionMarked(), marked);
        EXPECT_EQ(FPage->CurSelectedShapeList(), selected);
        std::reverse(selected.begin(), selected.end());
        EXPECT_EQ(FPage->CurAllSelectedShapeList(), selected) << "the last first";
    };
    expectAsTheWalk("start");
    // X1 below X2 makes a window, X1 above X2 a crossing. The first box, -1 to 101, holds runs 0
    // to 9 whole and cuts run 10, which reaches from 100 to 105. The crossing from 203 to 151
    // touches runs 15 to 20.
    const struct {
        const char* Step;
        double X1, Y1, X2, Y2;
        TShiftState Shift;
    } boxes[] = {{"window", -1, -5, 101, 5, 0},       {"crossing with Ctrl", 203, -5, 151, 5, ssCtrl},
                 {"window over the hidden one", 60, -5, 90, 5, 0}, {"crossing", 255, -5, 95, 5, 0},
                 {"zero width", 50, -5, 50, 5, 0},   {"window again", 0, -5, 300, 5, ssCtrl}};
    for (const auto& b : boxes) {
        EXPECT_FALSE(m.MutiSelectObjects(b.X1, b.Y1, b.X2, b.Y2, b.Shift));
        expectAsTheWalk(b.Step);
        // Changes one shape directly, without the page's box selection, because the kept positions
        // have to follow that way too.
        runs[3]->SetSelected(!runs[3]->GetSelected());
        expectAsTheWalk("a shape toggled alone");
        // After the clearing is checked, the same box is drawn again, so the next step starts from
        // a filled selection and not from an empty one.
        FPage->ClearSelectState();
        expectAsTheWalk("cleared");
        (void)m.MutiSelectObjects(b.X1, b.Y1, b.X2, b.Y2, b.Shift);
    }
    EXPECT_TRUE(runs[7]->GetSelectionMark()) << "the hidden shape's mark stays through every clearing";
}

TEST_F(MergeBreakSelectTest, ABoxOverSelectedPointsEditsOnlyThePointSelection)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* selected = Line({{0, 0}, {50, 0}, {100, 0}});
    TCaDigitizerShape* other = Line({{40, 10}, {60, 10}});
    selected->SetSelected(true);
    selected->GetPointList()->GetPoint(0)->SetSelected(true);
    // Because a selected shape already has a selected point, the box works on points. It covers x
    // from 30 to 70 and so takes point 1 at 50, while point 0 is dropped despite Ctrl. The other
    // line lies wholly inside and would otherwise have been a candidate.
    EXPECT_FALSE(m.MutiSelectObjects(30, -20, 70, 20, ssCtrl));
    EXPECT_EQ(SelectedPoints(selected), std::vector<int>{1});
    EXPECT_TRUE(selected->GetSelected());
    EXPECT_FALSE(other->GetSelected()) << "no shape joins";
}

TEST_F(MergeBreakSelectTest, CtrlAloneAddsAZeroWidthDragClears)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* a = Line({{0, 0}, {10, 0}});
    TCaDigitizerShape* b = Line({{100, 0}, {110, 0}});
    a->SetSelected(true);
    m.SetCurComponent(a);
    EXPECT_FALSE(m.MutiSelectObjects(90, -5, 120, 5, ssCtrl));
    EXPECT_TRUE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());
    EXPECT_NE(m.GetCurCaComponet(), nullptr) << "Ctrl keeps the current component";
    // Start and end share x = 50, so the box has no width, and Shift is held along with Ctrl. The
    // selection is emptied and the current component goes with it.
    EXPECT_FALSE(m.MutiSelectObjects(50, -5, 50, 5, ssCtrl | ssShift));
    EXPECT_FALSE(a->GetSelected());
    EXPECT_FALSE(b->GetSelected());
    EXPECT_EQ(m.GetCurCaComponet(), nullptr);
}

TEST_F(MergeBreakSelectTest, ShadowShapesOnlyWithAltAlone)
{
    TCaImageMediator& m = Mediator();
    auto shadow = std::make_unique<TCaShadowShape>();
    shadow->SetOwner(FPage->GetShadowShapeList());
    shadow->SetGraphicClassType(TCaShapeArea::StaticClass());
    // The raw pointer is taken before the shape is moved into the page's list, which owns it from
    // then on.
    TCaShadowShape* raw = shadow.get();
    (void)FPage->GetShadowShapeList()->IOwningList::Add(std::move(shadow));
    for (TGPointF p : {TGPointF{10, 10}, TGPointF{20, 10}, TGPointF{20, 20}})
        raw->AddPoint(p.x, p.y, nullptr);
    struct TCase {
        TShiftState Shift;
        bool Window;
        bool Expected;
    };
    // Alt has to be the only key: adding Shift selects nothing. The crossing box, from 15 to 0,
    // touches just the corner at (10, 10), yet with Alt that is enough, while the window holds the
    // whole triangle.
    const TCase cases[] = {{0, true, false}, {ssAlt, true, true}, {ssAlt | ssShift, true, false},
                           {ssAlt, false, true}, {ssCtrl, false, false}};
    for (const TCase& c : cases) {
        FPage->ClearSelectState();
        EXPECT_FALSE(c.Window ? m.MutiSelectObjects(0, 0, 30, 30, c.Shift) : m.MutiSelectObjects(15, 0, 0, 15, c.Shift));
        EXPECT_EQ(raw->GetSelected(), c.Expected) << int(c.Shift) << c.Window;
    }
}

TEST_F(MergeBreakSelectTest, NotesByTheirLocation)
{
    TCaImageMediator& m = Mediator();
    auto note = std::make_unique<TCaNote>();
    note->SetOwner(FPage->GetNoteList());
    TCaNote* raw = note.get();
    (void)FPage->GetNoteList()->IOwningList::Add(std::move(note));
    raw->SetLocation(TFloatRect{10, 10, 30, 20});
    // The note reaches from x = 10 to 30. A window ending at 25 cuts it and leaves it unselected;
    // one ending at 40 holds it.
    EXPECT_FALSE(m.MutiSelectObjects(0, 0, 25, 25, 0));
    EXPECT_FALSE(raw->GetSelected());
    EXPECT_FALSE(m.MutiSelectObjects(0, 0, 40, 25, 0));
    EXPECT_TRUE(raw->GetSelected());
}

TEST_F(MergeBreakSelectTest, TheMoveCursorOverALockedCurrentShapeNeedsAnotherSelectedShape)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* locked = Line({{0, 50}, {100, 50}});
    locked->SetLocked(true);
    m.SetCurBaseShape(locked);
    Redraw();
    EXPECT_FALSE(m.MouseInSelectedRegion(50, 50, 1));
    TCaDigitizerShape* cover = Line({{50, 0}, {50, 100}});
    cover->SetSelected(true);
    // Made current again after the cover was selected, so that the next check still runs with a
    // locked current shape. The true result must then come from the cover, which crosses it at
    // (50, 50).
    m.SetCurBaseShape(locked);
    Redraw();
    EXPECT_TRUE(m.MouseInSelectedRegion(50, 50, 1));
    int count = 0;
    EXPECT_EQ(m.GetSelectedShapeAtPoint(50, 50, 1, count), cover);
    EXPECT_EQ(count, 1);
    locked->SetLocked(false);
    // At (10, 50) the cover is out of reach, so the answer depends on the current shape, which
    // counts as soon as it is unlocked.
    EXPECT_TRUE(m.MouseInSelectedRegion(10, 50, 1)) << "an unlocked current shape";
    cover->GetPointList()->GetPoint(0)->SetSelected(true);
    EXPECT_EQ(m.GetSelectedPointAtPoint(50, 0, 1, count), cover->GetPointList()->GetPoint(0));
    EXPECT_EQ(count, 1);
}

} // namespace
