// Dragging, deleting and turning the selection of a real page through the controller, with
// what the undo history records, and the project services the edits share.
#include "SelectionTestSupport.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "Drawing/controller/base/unCaBridgeStartPointRecorder.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaPointUndoCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <cmath>

using namespace controllertest;

namespace {

// Adds line drawing, point selection and a ready-made undo step to the fixture. The tests select
// shapes or points on the real page, call the mediator as the drawing view would, then read back
// the coordinates, the project and the shared undo history. That history is one object for the
// whole program, and the base fixture clears it before and after each test, which is why the tests
// can compare its count with exact numbers.
class SelectionEditTest : public SelectionFixture {
protected:
    void TearDown() override
    {
        // The save callback is held outside the fixture, so a lambda set by one test would still
        // be there for the next. It is taken away before the base fixture closes down.
        SetDocSaveProject(nullptr);
        SelectionFixture::TearDown();
    }
    // Places a component of FSet for the line, so lines from separate calls belong to separate
    // components. The deletion test relies on this when it expects two component paths for two
    // lines.
    TCaDigitizerShape* Line(std::initializer_list<TGPointF> APoints)
    {
        return Draw(Place(FSet), TCaShapeLine::StaticClass(), APoints);
    }
    // Selects the shape as well as the points. It adds to the selection and clears nothing, so
    // points selected earlier stay selected, and the indexes must exist in the shape.
    static void SelectPoints(TCaDigitizerShape* AShape, std::initializer_list<int> AIndexes)
    {
        AShape->SetSelected(true);
        for (int i : AIndexes)
            AShape->GetPointList()->GetPoint(i)->SetSelected(true);
    }
    // Puts a step in the history that a test can later see disappear. The history takes ownership
    // of the command. A failed assertion here ends this helper but not the test that called it.
    void AddUndoableStep()
    {
        auto step = std::make_unique<TCaAddShapeUndoCommand>();
        step->SetCanUndo(true);
        ASSERT_GE(History().AddCommand(std::move(step)), 0);
    }
};

TEST_F(SelectionEditTest, ADragOfThreePointsRecordsOneStepWithThePositionsBeforeTheDrag)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {20, 0}, {40, 0}, {60, 0}});
    SelectPoints(line, {0, 1, 3});
    m.StartDragPoint();
    // Four moves of (2, 1) within one start and stop add up to (8, 4), and together they must give
    // one undo step rather than four.
    for (int step = 0; step < 4; ++step)
        m.MoveShapePoint(2, 1);
    // Point 2 was not selected, so it stays at (40, 0) between its moved neighbours; point 3 goes
    // from (60, 0) to (68, 4).
    EXPECT_EQ(Points(line), (std::vector<TXY>{{8, 4}, {28, 4}, {40, 0}, {68, 4}}));
    m.StopDragPoint();
    ASSERT_EQ(History().Count(), 1);
    auto* step = dynamic_cast<TCaMovePointUndoCommand*>(History().GetCommandByIndex(0));
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->GetBeforeDataObjList().size(), 3u);
    // Entry 2 belongs to the third selected point, index 3 of the line. Its x must be 60, from
    // before the first move, and not 68 or a value from between the moves.
    auto* first = dynamic_cast<TCaDigitizerPointMemenTo*>(step->GetBeforeDataObjList()[2].get());
    EXPECT_EQ(first->X(), 60) << "the position before the drag";
    QString msg;
    ASSERT_TRUE(History().Undo(msg));
    EXPECT_EQ(Points(line), (std::vector<TXY>{{0, 0}, {20, 0}, {40, 0}, {60, 0}}));
}

// Several shapes dragged at once: undo and redo bring every point back to where it was, as
// the same points, however the selection lists order the shapes.
TEST_F(SelectionEditTest, UndoAndRedoOfADragOfSeveralShapesRestoreEveryPoint)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* a = Line({{0, 0}, {20, 0}});
    TCaDigitizerShape* b = Line({{100, 50}, {120, 50}, {140, 70}});
    TCaDigitizerShape* c = Line({{-30, 400}, {-10, 410}});
    // The selections differ on purpose: all points of a, the middle one of b and the first of c.
    // An undo that mixed up shapes or indexes would move a point that should have stayed.
    SelectPoints(a, {0, 1});
    SelectPoints(b, {1});
    SelectPoints(c, {0});
    const std::vector<TCaDigitizerShape*> shapes{a, b, c};
    std::vector<std::vector<TXY>> before, moved;
    // The ID paths are noted before the drag, so the end of the test can tell whether undo and
    // redo moved the existing points or put others in their place.
    std::vector<QStringList> paths;
    for (TCaDigitizerShape* s : shapes) {
        before.push_back(Points(s));
        QStringList p;
        for (int i = 0; i < s->GetPointList()->Count(); ++i)
            p << dynamic_cast<TCaDigitizerPoint*>(s->GetPointList()->GetPoint(i))->GetIDPath();
        paths.push_back(p);
    }
    m.StartDragPoint();
    m.MoveShapePoint(3, -2);
    m.MoveShapePoint(4, 1);
    m.StopDragPoint();
    for (TCaDigitizerShape* s : shapes)
        moved.push_back(Points(s));
    // The two moves add up to (3 + 4, -2 + 1) = (7, -1), so (20, 0) becomes (27, -1) and the
    // middle point of b goes from (120, 50) to (127, 49).
    EXPECT_EQ(moved[0], (std::vector<TXY>{{7, -1}, {27, -1}}));
    EXPECT_EQ(moved[1], (std::vector<TXY>{{100, 50}, {127, 49}, {140, 70}}));
    EXPECT_EQ(moved[2], (std::vector<TXY>{{-23, 399}, {-10, 410}}));
    ASSERT_EQ(History().Count(), 1);
    QString msg;
    // The second round shows that the step can be used again: undoing and redoing once must not
    // use up or alter its snapshots.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(History().Undo(msg)) << qPrintable(msg);
        for (size_t i = 0; i < shapes.size(); ++i)
            EXPECT_EQ(Points(shapes[i]), before[i]) << "shape " << i << ", round " << round;
        ASSERT_TRUE(History().Redo(msg)) << qPrintable(msg);
        for (size_t i = 0; i < shapes.size(); ++i)
            EXPECT_EQ(Points(shapes[i]), moved[i]) << "shape " << i << ", round " << round;
    }
    for (size_t i = 0; i < shapes.size(); ++i)
        for (int k = 0; k < paths[i].size(); ++k)
            EXPECT_EQ(Find(paths[i][k]), shapes[i]->GetPointList()->GetPoint(k)) << "the same points, " << i << "/" << k;
}

// The release snapshots a dragged point by sharing the paths of its first snapshot while the
// point is still filed under them. Each snapshot must equal a full one of the same point taken
// at once, whatever happened to the index during the drag; undo and redo still move every
// point that kept its path.
TEST_F(SelectionEditTest, TheReleaseSnapshotsEqualFullSnapshotsOfTheSamePoints)
{
    // What happens between the first and the second move of the drag, while the first snapshots
    // may no longer match the index.
    enum TDuring { dNothing, dOtherShapeRemoved, dPointGetsNewID, dPointSelectedLate };
    const struct {
        const char* Name;
        TDuring During;
    } cases[] = {{"nothing else changes", dNothing},
                 {"another shape leaves the index", dOtherShapeRemoved},
                 {"a dragged point gets another ID", dPointGetsNewID},
                 {"another point is dragged after the first move", dPointSelectedLate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one page and one history. Without clearing both, lines left selected by
        // the previous case would be dragged too, and the counts of one step and three snapshots
        // would not hold.
        History().Clear();
        FPage->ClearSelectState();
        TCaImageMediator& m = Mediator();
        TCaDigitizerShape* a = Line({{0, 0}, {20, 0}, {40, 10}});
        TCaDigitizerShape* b = Line({{100, 50}, {120, 50}});
        TCaDigitizerShape* other = Line({{500, 500}, {510, 500}});
        SelectPoints(a, {0, 2});
        SelectPoints(b, {1});
        auto* renamed = dynamic_cast<TCaDigitizerPoint*>(a->GetPointList()->GetPoint(2));
        auto* late = b->GetPointList()->GetPoint(0);
        const std::vector<TCaDigitizerShape*> shapes{a, b};
        std::vector<std::vector<TXY>> before;
        for (TCaDigitizerShape* s : shapes)
            before.push_back(Points(s));
        m.StartDragPoint();
        m.MoveShapePoint(3, -2);
        switch (c.During) {
        case dNothing:
            break;
        case dOtherShapeRemoved:
            FPage->RemoveShape(other);
            break;
        case dPointGetsNewID:
            // A new ID also changes the path the point is found by, so the paths in its first
            // snapshot no longer lead to it.
            renamed->SetIndexedID(renamed->GetIDValue() + 100000);
            break;
        case dPointSelectedLate:
            // One point of b replaces the other in the selection, so three points are still
            // selected at the release.
            late->SetSelected(true);
            b->GetPointList()->GetPoint(1)->SetSelected(false);
            break;
        }
        m.MoveShapePoint(1, 1);
        m.StopDragPoint();
        ASSERT_EQ(History().Count(), 1);
        std::vector<std::vector<TXY>> moved;
        for (TCaDigitizerShape* s : shapes)
            moved.push_back(Points(s));
        auto* step = dynamic_cast<TCaMovePointUndoCommand*>(History().GetCommandByIndex(0));
        ASSERT_NE(step, nullptr);
        const auto& firsts = step->GetBeforeDataObjList();
        const auto& afters = step->GetAfterDataObjList();
        ASSERT_EQ(afters.size(), 3u);
        for (const std::unique_ptr<TObject>& item : afters) {
            auto* after = dynamic_cast<TCaDigitizerPointMemenTo*>(item.get());
            ASSERT_NE(after, nullptr);
            // The cast above would also accept a derived class; comparing class names pins the
            // exact one.
            ASSERT_EQ(after->ClassName(), TCaDigitizerPointMemenTo::StaticClass()->ClassName());
            // Looking the point up by the snapshot's own path shows that the path is current at
            // the release, also for the point whose ID changed.
            auto* point = dynamic_cast<TCaDigitizerPoint*>(Find(after->IDPath()));
            ASSERT_NE(point, nullptr) << qPrintable(after->IDPath());
            // Nothing has moved since the release, so a snapshot taken now must agree with the
            // recorded one in each field compared below.
            TCaDigitizerPointMemenTo full;
            full.MemenTo(point);
            EXPECT_EQ(after->IDValue(), full.IDValue());
            EXPECT_EQ(after->IDPath(), full.IDPath());
            EXPECT_EQ(after->ShapeIDPath(), full.ShapeIDPath());
            EXPECT_EQ(after->X(), full.X());
            EXPECT_EQ(after->Y(), full.Y());
            EXPECT_EQ(after->PointIndex(), full.PointIndex());
            EXPECT_EQ(after->PointClass(), full.PointClass());
            EXPECT_EQ(after->IsArcPoint(), full.IsArcPoint());
            EXPECT_EQ(after->DegreesPerPoint(), full.DegreesPerPoint());
            EXPECT_EQ(after->SegmentNumber(), full.SegmentNumber());
            EXPECT_EQ(after->PointArcStyle(), full.PointArcStyle());
            // Whether the paths were shared with the first snapshot of the same point.
            bool shared = false;
            for (const std::unique_ptr<TObject>& f : firsts) {
                auto* first = static_cast<TCaDigitizerPointMemenTo*>(f.get());
                // Compares buffer addresses, not text. Two QStrings have the same data address
                // when one is an implicitly shared copy of the other, so equal text built
                // separately would give false. A renamed point finds no first snapshot with its
                // new ID, and shared stays false.
                if (first->IDValue() == after->IDValue())
                    shared = first->IDPath().constData() == after->IDPath().constData();
            }
            // These two points cannot reuse the paths of a first snapshot: one has changed its
            // path, the other joined the drag late. For the rest, sharing is required and not just
            // allowed.
            const bool fresh = (c.During == dPointGetsNewID && point == renamed) ||
                               (c.During == dPointSelectedLate && point == late);
            EXPECT_EQ(shared, !fresh);
        }
        // The selection changed during this drag, so the case ends with the snapshot checks and
        // leaves undo and redo out.
        if (c.During == dPointSelectedLate)
            continue;
        QString msg;
        ASSERT_TRUE(History().Undo(msg)) << qPrintable(msg);
        // The drag adds up to (3 + 1, -2 + 1) = (4, -1). Undo takes the first point back to (0,
        // 0), but the renamed point stays where the drag left it, at (40 + 4, 10 - 1) = (44, 9).
        const std::vector<TXY> aBack = c.During == dPointGetsNewID
                                           ? std::vector<TXY>{{0, 0}, {20, 0}, {44, 9}}   // filed under another path
                                           : before[0];
        EXPECT_EQ(Points(a), aBack);
        EXPECT_EQ(Points(b), before[1]);
        ASSERT_TRUE(History().Redo(msg)) << qPrintable(msg);
        // Redo shifts by (4, -1) again: the first point goes from (0, 0) to (4, -1), and the
        // renamed one from (44, 9) to (48, 8).
        const std::vector<TXY> aAgain = c.During == dPointGetsNewID ? std::vector<TXY>{{4, -1}, {20, 0}, {48, 8}} : moved[0];
        EXPECT_EQ(Points(a), aAgain);
        EXPECT_EQ(Points(b), moved[1]);
    }
    History().Clear();
}

// A lock stops the coordinates from changing, yet the same move call still has to work out which
// regions the component lies in.
TEST_F(SelectionEditTest, ALockedShapeKeepsItsPointsButItsRegionsAreUpdated)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{10, 10}, {20, 10}});
    auto* region = static_cast<TCaRegionShape*>(FPage->NewRegionShape(TCaShapeDefineRegion::StaticClass()));
    for (TGPointF p : {TGPointF{0, 0}, TGPointF{100, 0}, TGPointF{100, 100}, TGPointF{0, 100}})
        region->AddPoint(p.x, p.y, nullptr);
    TCaComponent* comp = m.GetCaComponent(line);
    // The line already lies inside the square, but its list is still empty. The entry found after
    // the move must therefore come from the move call.
    ASSERT_TRUE(comp->GetRegionShapeIDPathList().isEmpty());
    SelectPoints(line, {0});
    line->SetLocked(true);
    m.MoveShapePoint(5, 5);
    EXPECT_EQ(Points(line), (std::vector<TXY>{{10, 10}, {20, 10}}));
    EXPECT_EQ(comp->GetRegionShapeIDPathList().size(), 1) << "the region list is worked out";
    History().Clear();
}

TEST_F(SelectionEditTest, DeletingATraysStartPointForgetsItsIndexAndItsRecord)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* tray = Line({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    TCaComponent* comp = m.GetCaComponent(tray);
    // The start point is the very point deleted below. The index on the component and the page's
    // entry in the recorder are separate records, and both must go.
    comp->SetStartPointIndex(2);
    TCaBridgeStartPointRecorder* recorder = FPrj->GetBridgeRecorder();
    recorder->AddBridge(FPage->GetIDPath(), comp->GetIDPath());
    SelectPoints(tray, {2});
    m.DeletePointShapeSelectPoint();
    // -1 stands for no start point.
    EXPECT_EQ(comp->GetStartPointIndex(), -1);
    EXPECT_TRUE(recorder->BridgeOf(FPage->GetIDPath()).isEmpty());
    EXPECT_EQ(Points(tray), (std::vector<TXY>{{0, 0}, {10, 0}, {30, 0}}));
    ASSERT_EQ(History().Count(), 1);
    QString msg;
    ASSERT_TRUE(History().Undo(msg)) << qPrintable(msg);
    EXPECT_EQ(Points(tray), (std::vector<TXY>{{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
    ASSERT_TRUE(History().Redo(msg)) << qPrintable(msg);
    EXPECT_EQ(tray->GetPointList()->Count(), 3);
}

TEST_F(SelectionEditTest, DeletingAllButOnePointRemovesTheLineAndEmptiesTheHistory)
{
    TCaImageMediator& m = Mediator();
    // With a step already there, a count of 0 at the end proves that the history was emptied, not
    // merely that nothing was recorded.
    AddUndoableStep();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}, {20, 0}});
    // The path is copied first because the component no longer exists after the deletion and can
    // then be looked up only by path.
    const QString compPath = m.GetCaComponent(line)->GetIDPath();
    // Two of three points are selected, which would leave a line with a single point, so the whole
    // shape goes.
    SelectPoints(line, {0, 2});
    m.DeletePointShapeSelectPoint();
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);
    EXPECT_EQ(Find(compPath), nullptr) << "the component went with its last shape";
    EXPECT_EQ(History().Count(), 0);
}

TEST_F(SelectionEditTest, APointComponentAndALinePointComeBackInOneStep)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}, {20, 0}});
    TCaDigitizerShape* device = Draw(Place(FSet), TCaShapePoint::StaticClass(), {{50, 50}});
    const QString devicePath = m.GetCaComponent(device)->GetIDPath();
    const QString pointPath = line->GetPointList()->GetPoint(1)->GetIDPath();
    SelectPoints(line, {1});
    device->SetSelected(true);
    // One call handles two kinds of selection: the device loses its whole component, the line just
    // its middle point. Both must land in one step, or a single undo would bring back half of it.
    m.DeletePointShapeSelectPoint();
    EXPECT_EQ(Find(devicePath), nullptr);
    EXPECT_EQ(line->GetPointList()->Count(), 2);
    ASSERT_EQ(History().Count(), 1);
    auto* step = dynamic_cast<TCaDeleteLineAndCompPointUndoCommand*>(History().GetCommandByIndex(0));
    ASSERT_NE(step, nullptr);
    // The line's component was not deleted, so its path must not be listed.
    EXPECT_EQ(step->GetCompIdPathList(), QStringList{devicePath});

    QString msg;
    ASSERT_TRUE(History().Undo(msg)) << qPrintable(msg);
    EXPECT_EQ(Points(line), (std::vector<TXY>{{0, 0}, {10, 0}, {20, 0}}));
    EXPECT_EQ(line->GetPointList()->GetPoint(1)->GetIDPath(), pointPath);
    // The old device pointer must not be used after the deletion; the component is found again by
    // its path, which undo has to keep.
    auto* back = dynamic_cast<TCaComponent*>(Find(devicePath));
    ASSERT_NE(back, nullptr) << "the device is made anew";
    ASSERT_EQ(back->GetSectionShapeList()->Count(), 1);
    TCaDigitizerShape* shape = back->GetSectionShapeList()->GetSection(0)->GetDigitizerShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetBluePrint(), static_cast<ICaBluePrint*>(FPage));
    EXPECT_EQ(Points(shape), (std::vector<TXY>{{50, 50}}));

    // This redo has to delete the component that undo created, so the step must work from the path
    // and not from a pointer to the first one.
    ASSERT_TRUE(History().Redo(msg)) << qPrintable(msg);
    EXPECT_EQ(Find(devicePath), nullptr);
    EXPECT_EQ(line->GetPointList()->Count(), 2);
}

TEST_F(SelectionEditTest, DeleteShapeRecordsTheSelectedComponentsUnlessOneHasShadows)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* a = Line({{0, 0}, {10, 0}});
    TCaDigitizerShape* b = Line({{0, 10}, {10, 10}});
    a->SetSelected(true);
    b->SetSelected(true);
    // Two lines mean two components, recorded together in one step. The test goes on using b
    // afterwards, so this call must leave the shapes alive.
    m.DeleteShape();
    ASSERT_EQ(History().Count(), 1);
    auto* step = dynamic_cast<TCaDeleteComponentUndoCommand*>(History().GetCommandByIndex(0));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCompIdPathList().size(), 2);

    (void)m.GetCaComponent(b)->CreateShadowSectionShape();
    // The step from the first call is still in the history here, so a count of 0 shows that it was
    // dropped and no new one was added.
    m.DeleteShape();
    EXPECT_EQ(History().Count(), 0) << "a shadow master empties the history";
}

TEST_F(SelectionEditTest, TurningRightThenLeftRestoresThePositions)
{
    TCaImageMediator& m = Mediator();
    TCaDigitizerShape* line = Line({{0, 0}, {40, 0}, {40, 20}});
    line->SetSelected(true);
    const std::vector<TXY> before = Points(line);
    int changes = 0;
    m.OnShapeChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &m);
        ++changes;
    };
    // Cleared just before the turn, so that the flag seen afterwards can come only from it and not
    // from drawing the line.
    FPrj->SetDirty(false);
    m.RotateSelectedShapeRight();
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_NE(Points(line)[1].first, before[1].first);
    m.RotateSelectedShapeLeft();
    // The callback refers to local variables of this test, so it is removed before they go out of
    // scope. It also keeps the flips below out of the count of two.
    m.OnShapeChange = {};
    EXPECT_EQ(changes, 2);
    const std::vector<TXY> after = Points(line);
    for (size_t i = 0; i < before.size(); ++i) {
        // Turning works in floating point, so the positions are compared within a small tolerance
        // instead of exactly.
        EXPECT_NEAR(after[i].first, before[i].first, 1e-9);
        EXPECT_NEAR(after[i].second, before[i].second, 1e-9);
    }
    // A flip is its own inverse: after two, the second point is back at x = 40.
    m.RotateSelectedShapeFlipHorz();
    m.RotateSelectedShapeFlipHorz();
    EXPECT_NEAR(Points(line)[1].first, 40, 1e-9);
}

TEST_F(SelectionEditTest, AutoBackupOnlyOutsideEveryPickMode)
{
    TCaImageMediator& m = Mediator();
    EXPECT_TRUE(m.CheckCanAutoBackUp());
    for (TPickupMetafile mode : {pmScaling, pmPoint, pmRuler, pmHideEntity}) {
        m.SetPickupMetafileState(mode);
        EXPECT_FALSE(m.CheckCanAutoBackUp()) << int(mode);
    }
    // Back in the mode that allowed a backup at the start, so the missing project alone explains
    // the next false.
    m.SetPickupMetafileState(pmNone);
    SetDocProject(nullptr);
    EXPECT_FALSE(m.CheckCanAutoBackUp()) << "no project";
    SetDocProject(FPrj.get());
}

TEST_F(SelectionEditTest, SaveLetsTheDocumentsFailureThrough)
{
    TCaImageMediator& m = Mediator();
    EXPECT_FALSE(m.SaveProject()) << "no document";
    // The callback returns 0 and SaveProject answers true: the number is not passed on as the
    // result.
    SetDocSaveProject([] { return 0; });
    EXPECT_TRUE(m.SaveProject());
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void. The exception must reach the caller and not be turned into the false that stands for
    // no document.
    SetDocSaveProject([]() -> int { throw ECaException(QStringLiteral("未设置文档保存路径！")); });
    EXPECT_THROW((void)m.SaveProject(), ECaException);
}

TEST_F(SelectionEditTest, RotateByPointModeAndDeletingTheCurrentShape)
{
    TCaImageMediator& m = Mediator();
    m.StartRotateByPoint();
    EXPECT_EQ(m.GetOpFunc(), opRotateByPoint);
    EXPECT_EQ(m.GetOperationState(), opsPrepare);
    m.StopRotateByPoint();
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(m.GetOperationState(), opsNone);

    TCaDigitizerShape* line = Line({{0, 0}, {10, 0}});
    m.SetCurBaseShape(line);
    m.DeleteBaseShape();
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 1) << "no section may be deleted in smNone";
    m.SetSelectMode(smShape);
    // The current shape is not set again, so the refused attempt above must have kept it.
    m.DeleteBaseShape();
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);

    TCaDigitizerShape* other = Line({{0, 20}, {10, 20}});
    m.SetCurBaseShape(other);
    // The mode is still smShape here, so this shows the deletion in that mode and says nothing
    // about smNone.
    m.DeleteInDrawingBaseShape();
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);
}

} // namespace
