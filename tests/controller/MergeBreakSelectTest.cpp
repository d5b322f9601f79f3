// Joining runs, cutting a run in two and selecting with a dragged box on a real page.
#include "SelectionTestSupport.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"

using namespace controllertest;

namespace {

class MergeBreakSelectTest : public SelectionFixture {
protected:
    TCaDigitizerShape* Line(std::initializer_list<TGPointF> APoints, TCaComponentSet* ASet = nullptr)
    {
        return Draw(Place(ASet ? ASet : FSet), TCaShapeLine::StaticClass(), APoints);
    }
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
    const std::vector<TXY> FJoined{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
};

TEST_F(MergeBreakSelectTest, MergingKeepsTheChosenRunWithTheJointOnce)
{
    for (TPipeReserve reserve : {prFirst, prSecond}) {
        TCaImageMediator& m = Mediator();
        TCaDigitizerShape* e = Line({{0, 0}, {10, 0}, {20, 0}});
        TCaDigitizerShape* s = Line({{20, 0}, {30, 0}, {40, 0}});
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
    TCaDigitizerShape* valveShape = Draw(valve, TCaShapePoint::StaticClass(), {});
    ASSERT_EQ(m.AddParasiticPoint(valveShape, 35, 0, TCaParasiticPoint::StaticClass(), 1), 1);

    const double hostedX = valveShape->GetPointList()->GetPoint(0)->GetX();
    TCaShapeRefList parts{pipe};
    m.BreakShape(pipe, pipe->GetPointList()->GetPoint(2), &parts);
    EXPECT_EQ(Points(pipe), (std::vector<TXY>{{0, 0}, {10, 0}, {20, 0}}));
    ASSERT_EQ(parts.size(), 2u);
    auto* second = dynamic_cast<TCaDigitizerShape*>(parts[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Points(second), (std::vector<TXY>{{20, 0}, {30, 0}, {40, 0}}));
    TCaComponent* copy = m.GetCaComponent(second);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetIDPath(), src->GetIDPath());
    EXPECT_EQ(copy->GetComponentSet(), pipes);
    EXPECT_EQ(copy->GetParamList()->GetParamExprByCode(QStringLiteral("规格")), QStringLiteral("DN25"));
    EXPECT_EQ(copy->GetSectionShapeList()->Count(), 1);
    auto* hosted = dynamic_cast<TCaParasiticPoint*>(valveShape->GetPointList()->GetPoint(0));
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->GetHostShape(), second) << "the valve follows the second part";
    EXPECT_EQ(hosted->GetX(), hostedX) << "where it was";
}

TEST_F(MergeBreakSelectTest, CrossingSelectsWhatItTouchesAWindowOnlyWhatItHolds)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* pipe = Line({{0, 0}, {1000, 0}});
    EXPECT_FALSE(m.MutiSelectObjects(990, -5, 1010, 5, 0));
    EXPECT_FALSE(pipe->GetSelected()) << "a window must hold the whole pipe";
    EXPECT_FALSE(m.MutiSelectObjects(1010, -5, 990, 5, 0));
    EXPECT_TRUE(pipe->GetSelected()) << "crossing from the right grazes it";
    EXPECT_FALSE(m.MutiSelectObjects(-10, -10, 1010, 10, 0));
    EXPECT_TRUE(pipe->GetSelected()) << "a window holding it";
    EXPECT_EQ(SelectedPoints(pipe), (std::vector<int>{0, 1})) << "a box over a selected shape picks its points";
}

TEST_F(MergeBreakSelectTest, ABoxOverSelectedPointsEditsOnlyThePointSelection)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* selected = Line({{0, 0}, {50, 0}, {100, 0}});
    TCaDigitizerShape* other = Line({{40, 10}, {60, 10}});
    selected->SetSelected(true);
    selected->GetPointList()->GetPoint(0)->SetSelected(true);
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
    EXPECT_FALSE(m.MutiSelectObjects(50, -5, 50, 5, ssCtrl | ssShift));
    EXPECT_FALSE(a->GetSelected());
    EXPECT_FALSE(b->GetSelected());
    EXPECT_EQ(m.GetCurCaComponet(), nullptr);
}

TEST_F(MergeBreakSelectTest, NotesByTheirLocation)
{
    TCaImageMediator& m = Mediator();
    auto note = std::make_unique<TCaNote>();
    note->SetOwner(FPage->GetNoteList());
    TCaNote* raw = note.get();
    (void)FPage->GetNoteList()->IOwningList::Add(std::move(note));
    raw->SetLocation(TFloatRect{10, 10, 30, 20});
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
    m.SetCurBaseShape(locked);
    Redraw();
    EXPECT_TRUE(m.MouseInSelectedRegion(50, 50, 1));
    int count = 0;
    EXPECT_EQ(m.GetSelectedShapeAtPoint(50, 50, 1, count), cover);
    EXPECT_EQ(count, 1);
    locked->SetLocked(false);
    EXPECT_TRUE(m.MouseInSelectedRegion(10, 50, 1)) << "an unlocked current shape";
    cover->GetPointList()->GetPoint(0)->SetSelected(true);
    EXPECT_EQ(m.GetSelectedPointAtPoint(50, 0, 1, count), cover->GetPointList()->GetPoint(0));
    EXPECT_EQ(count, 1);
}

} // namespace
