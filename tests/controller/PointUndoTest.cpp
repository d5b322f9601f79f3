// Dragged and deleted points of real shapes on a real page taken back and done again.
#include "ControllerTestSupport.h"
#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "Drawing/controller/unCaPointUndoCommand.h"
#include <gtest/gtest.h>

namespace {

using namespace controllertest;

// The comparison is exact, with no tolerance. That holds here because the tests use whole-number
// coordinates and offsets, which doubles add and subtract without rounding.
struct TXY {
    double X, Y;
    bool operator==(const TXY&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TXY& p) { return os << "(" << p.X << ", " << p.Y << ")"; }

class PointUndoTest : public ControllerFixture {
protected:
    void SetUp() override
    {
        // The history is one instance shared by the whole process, so it is cleared before and
        // after the test; steps left by another test would upset the counts and indexes checked
        // here.
        ControllerFixture::SetUp();
        History().Clear();
        AddPage();
        FComp = Place(AddSet());
    }
    void TearDown() override
    {
        History().Clear();
        ControllerFixture::TearDown();
    }
    static TCaUndoCommandList& History() { return TCaUndoCommandList::GetInstance(); }
    // Gives null when the point is of another class. The helpers and tests use the result
    // unchecked, so call it for shapes drawn with digitizer points and for an index in range.
    static TCaDigitizerPoint* PointAt(TCaDigitizerShape* AShape, int AIndex)
    {
        return dynamic_cast<TCaDigitizerPoint*>(AShape->GetPointList()->GetPoint(AIndex));
    }
    static std::vector<TXY> Coords(TCaDigitizerShape* AShape)
    {
        std::vector<TXY> coords;
        for (int i = 0; i < AShape->GetPointList()->Count(); ++i)
            coords.push_back({AShape->GetPointList()->GetPoint(i)->GetX(), AShape->GetPointList()->GetPoint(i)->GetY()});
        return coords;
    }
    // Taken before a change, the paths let a test tell whether the same points came back or merely
    // points at the same coordinates.
    static QStringList Paths(TCaDigitizerShape* AShape)
    {
        QStringList paths;
        for (int i = 0; i < AShape->GetPointList()->Count(); ++i)
            paths << PointAt(AShape, i)->GetIDPath();
        return paths;
    }
    // The coordinates of the point that now has the ID path.
    TXY Find(const QString& APath) const
    {
        auto* point = dynamic_cast<TCaDigitizerPoint*>(FPrj->FindItemByIDPath(APath));
        EXPECT_NE(point, nullptr) << APath.toStdString();
        // EXPECT_NE does not end the function, so a missing point yields a far-off coordinate and
        // the caller's comparison fails too, without a null being read.
        return point ? TXY{point->GetX(), point->GetY()} : TXY{-1e9, -1e9};
    }
    // One move step of a point drag as the controller takes it: only the step that finds the
    // buffer empty makes the command and records the points before moving them.
    static void DragStep(const std::vector<TCaDigitizerPoint*>& APoints, double DX, double DY)
    {
        // Recording has to come before the moves below. With steps (4, -2) and (6, -3), the point
        // from (0, 0) is recorded at (0, 0); recorded on the second step it would be (4, -2), and
        // undo would stop there.
        if (!History().GetCurBufferCommand()) {
            History().PushBufferCommand(std::make_unique<TCaMovePointUndoCommand>());
            for (TCaDigitizerPoint* point : APoints)
                History().GetCurBufferCommand()->AddBeforeDataObject(point);
        }
        for (TCaDigitizerPoint* point : APoints) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(point->GetDigitizerShape());
            // A failed ASSERT returns from this helper alone; the calling test goes on with its
            // next line.
            ASSERT_TRUE(shape->MovePoint(point->ItemIndex(), DX, DY));
        }
    }
    // The shape selected with all its points, the way a drag starts.
    static std::vector<TCaDigitizerPoint*> SelectAll(TCaDigitizerShape* AShape)
    {
        // The selection counts at the release as well: a point deselected during the drag is
        // missing from the points recorded after it.
        AShape->SetSelected(true);
        std::vector<TCaDigitizerPoint*> points;
        for (int i = 0; i < AShape->GetPointList()->Count(); ++i) {
            points.push_back(PointAt(AShape, i));
            points.back()->SetSelected(true);
        }
        return points;
    }
    void AddUndoableStep()
    {
        auto step = std::make_unique<TCaAddShapeUndoCommand>();
        // Gives the history a step it can lose, so that a later count of 0 shows it was emptied
        // and not just that nothing was added.
        step->SetCanUndo(true);
        ASSERT_GE(History().AddCommand(std::move(step)), 0);
    }

    TCaComponent* FComp = nullptr;
};

// The steps add up to (10, -5), and the second point gets (1, 1) on top, so it ends at (20 + 10 +
// 1, 0 - 5 + 1) = (31, -4).
TEST_F(PointUndoTest, ADragOfThreePointsIsOneStepAndUndoMovesThemAllByTheFirstPairsOffset)
{
    TCaDigitizerShape* line = Draw(FComp, TCaShapeLine::StaticClass(), {{0, 0}, {20, 0}, {40, 0}});
    const std::vector<TCaDigitizerPoint*> points = SelectAll(line);
    const QStringList paths = Paths(line);
    DragStep(points, 4, -2);
    DragStep(points, 6, -3);
    // The second point lands a little further (a grid step, say): the first pair still rules.
    ASSERT_TRUE(line->MovePoint(1, 1, 1));
    EXPECT_EQ(History().BufferCount(), 1) << "later steps make no command of their own";
    // DragStep has already moved the points; this pair supplies the release. It takes the command
    // out of the buffer and into the history, so the buffer count falls from 1 to 0 and the
    // history count rises to 1.
    Mediator().StartDragPoint();
    Mediator().StopDragPoint();

    ASSERT_EQ(History().Count(), 1);
    EXPECT_EQ(History().BufferCount(), 0);
    auto* command = dynamic_cast<TCaMovePointUndoCommand*>(History().GetCommandByIndex(0));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetCount(), 3);
    const std::vector<TXY> moved{{10, -5}, {31, -4}, {50, -5}};
    EXPECT_EQ(Coords(line), moved);

    QString msg;
    // The offset is the first point's before minus its after: (0, 0) - (10, -5) = (-10, 5).
    // Applied to the second point it gives (31 - 10, -4 + 5) = (21, 1), not its old place (20, 0).
    ASSERT_TRUE(History().Undo(msg));
    EXPECT_EQ(Find(paths[0]), (TXY{0, 0}));
    EXPECT_EQ(Find(paths[1]), (TXY{21, 1})) << "moved by (-10, 5) like the others";
    EXPECT_EQ(Find(paths[2]), (TXY{40, 0}));
    EXPECT_TRUE(msg.isEmpty());
    // Redo adds the opposite offset (10, -5), so the second point goes from (21, 1) back to (31,
    // -4) and the extra step is kept.
    ASSERT_TRUE(History().Redo(msg));
    EXPECT_EQ(Coords(line), moved);
    EXPECT_EQ(Paths(line), paths) << "the same points, moved";
}

TEST_F(PointUndoTest, AReleaseThatRecordsFewerPointsThanTheDragMovedEmptiesTheHistory)
{
    TCaDigitizerShape* line = Draw(FComp, TCaShapeLine::StaticClass(), {{0, 0}, {20, 0}, {40, 0}});
    AddUndoableStep();
    const std::vector<TCaDigitizerPoint*> points = SelectAll(line);
    DragStep(points, 10, -5);
    // Three points were recorded before the drag, but two are still selected at the release, so
    // the before and after lists no longer pair up. The earlier step is lost along with the drag.
    points[2]->SetSelected(false);
    Mediator().StartDragPoint();
    Mediator().StopDragPoint();
    EXPECT_EQ(History().Count(), 0);
    EXPECT_EQ(History().GetCursor(), -1);
    EXPECT_EQ(History().BufferCount(), 0);

    TCaMovePointUndoCommand none;
    // Neither a component nor a shape enters the lists, so the command stays empty, and undo and
    // redo report false.
    none.AddBeforeDataObject(FComp);
    none.AddAfterDataObject(line);
    EXPECT_FALSE(none.CanUndo()) << "only digitizer points are recorded";
    QString msg;
    EXPECT_FALSE(none.Undo(msg));
    EXPECT_FALSE(none.Redo(msg));
}

TEST_F(PointUndoTest, UndoAndRedoPutTheDeviceBackAsItWasFoundByItsIDPath)
{
    TCaDigitizerShape* line = Draw(FComp, TCaShapeLine::StaticClass(), {{0, 0}, {20, 0}});
    TCaComponentSet* devices = AddSet(QStringLiteral("插座"));
    TCaComponent* device = Place(devices);
    Draw(device, TCaShapePoint::StaticClass(), {{30, 0}});
    device->SetName(QStringLiteral("插座1"));
    const QString linePath = FComp->GetIDPath();
    FComp->SetLoopIDPath(QStringLiteral("1\\5"));

    auto command = std::make_unique<TCaMovePointUndoCommand>();
    // The before calls must see the old state and the after calls the new one. The device may be
    // recorded after the point has moved because its name has not changed yet.
    command->AddBeforeDataObject(PointAt(line, 1));
    command->AddBeforeCompLoopList(FComp);
    ASSERT_TRUE(line->MovePoint(1, 10, 0));
    command->AddBeforeDeviceCompList(device);
    command->AddBeforeDeviceCompList(line);
    device->SetName(QStringLiteral("插座1-立管"));
    command->AddAfterDeviceCompList(device);
    FComp->SetLoopIDPath(QStringLiteral("1\\6"));
    command->AddAfterCompLoopList(FComp);
    command->AddAfterDataObject(PointAt(line, 1));
    // Read before the command is handed over, since the pointer is null after the move.
    EXPECT_EQ(command->BeforeDeviceCount(), 1) << "a shape is no device";
    ASSERT_EQ(History().AddCommand(std::move(command)), 0);

    QString msg;
    ASSERT_TRUE(History().Undo(msg));
    EXPECT_EQ(Coords(line), (std::vector<TXY>{{0, 0}, {20, 0}}));
    EXPECT_EQ(device->GetName(), QStringLiteral("插座1"));
    EXPECT_EQ(FComp->GetLoopIDPath(), QStringLiteral("1\\5"));
    ASSERT_TRUE(History().Redo(msg));
    EXPECT_EQ(Coords(line), (std::vector<TXY>{{0, 0}, {30, 0}}));
    EXPECT_EQ(device->GetName(), QStringLiteral("插座1-立管"));
    EXPECT_EQ(FComp->GetLoopIDPath(), QStringLiteral("1\\6"));

    // The device deleted in between: the points still go back, the device is skipped.
    const QString devicePath = device->GetIDPath();
    // The memento is taken while the device is still in the project. From here on the test goes by
    // devicePath and no longer uses the old pointer.
    TCaComponentMemenTo kept;
    kept.MemenTo(device);
    FPrj->GetCaComponentList()->Remove(device);
    ASSERT_TRUE(History().Undo(msg));
    EXPECT_EQ(Coords(line), (std::vector<TXY>{{0, 0}, {20, 0}}));
    EXPECT_EQ(FPrj->FindItemByIDPath(linePath), FComp);

    // Made again under its old ID path (as another undo would): the step finds the new one.
    TCaComponent* again = Place(devices);
    kept.RestoreTo(again);
    // The device was kept under the name that redo sets. Without another name here, the last check
    // would pass even if redo did nothing to the device.
    again->SetName(QStringLiteral("别的"));
    ASSERT_EQ(FPrj->FindItemByIDPath(devicePath), again);
    ASSERT_TRUE(History().Redo(msg));
    EXPECT_EQ(again->GetName(), QStringLiteral("插座1-立管"));
}

TEST_F(PointUndoTest, DeletedPointsComeBackAtTheirPlacesWithTheirIDsAndGoAgainOnRedo)
{
    TCaDigitizerShape* line = Draw(FComp, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}, {20, 0}});
    const QStringList paths = Paths(line);
    auto command = std::make_unique<TCaDeletePointUndoCommand>();
    // Going from the higher index down keeps index 0 valid after the first removal. Each point is
    // recorded while it still has its place in the shape; (10, 0) goes first, then (0, 0), which
    // leaves (20, 0).
    for (int index : {1, 0}) {
        TCaDigitizerPoint* point = PointAt(line, index);
        command->AddBeforeDataObject(point);
        line->RemovePoint(point);
    }
    EXPECT_EQ(command->GetShapeIdPathList(), QStringList{line->GetIDPath()}) << "each shape once";
    ASSERT_TRUE(command->CanUndo());
    ASSERT_EQ(History().AddCommand(std::move(command)), 0);
    ASSERT_EQ(Coords(line), (std::vector<TXY>{{20, 0}}));
    EXPECT_EQ(FPrj->FindItemByIDPath(paths[1]), nullptr);

    QString msg;
    ASSERT_TRUE(History().Undo(msg));
    EXPECT_EQ(Coords(line), (std::vector<TXY>{{0, 0}, {10, 0}, {20, 0}}));
    EXPECT_EQ(Paths(line), paths);
    EXPECT_EQ(Find(paths[1]), (TXY{10, 0}));
    ASSERT_TRUE(History().Redo(msg));
    EXPECT_EQ(Coords(line), (std::vector<TXY>{{20, 0}}));
    EXPECT_EQ(Paths(line), QStringList{paths[2]});
    ASSERT_TRUE(History().Undo(msg));
    EXPECT_EQ(Paths(line), paths);

    // A point gone otherwise: redo names it and the history drops the command.
    line->RemovePoint(PointAt(line, 0));
    // Cleared so that the text compared below can come from this redo alone.
    msg.clear();
    EXPECT_FALSE(History().Redo(msg));
    EXPECT_EQ(msg, TCaDeletePointUndoCommand::PointGoneMessage);
    EXPECT_EQ(History().Count(), 0);
}

TEST_F(PointUndoTest, AnUndoWhoseShapeIsGoneFailsWithoutAMessage)
{
    TCaDigitizerShape* line = Draw(FComp, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}, {20, 0}});
    auto command = std::make_unique<TCaDeletePointUndoCommand>();
    command->AddBeforeDataObject(PointAt(line, 2));
    line->RemovePoint(PointAt(line, 2));
    ASSERT_EQ(History().AddCommand(std::move(command)), 0);
    Pages()->GetCurrent()->RemoveShape(line);
    // The preset text shows that a failed undo leaves the message as it was, unlike the redo of a
    // point that is gone, which writes one.
    QString msg = QStringLiteral("untouched");
    EXPECT_FALSE(History().Undo(msg));
    EXPECT_EQ(msg, QStringLiteral("untouched"));
    EXPECT_EQ(History().Count(), 0);
}

TEST_F(PointUndoTest, ThePointsOfATwoPointShapeAndAHostPointAreNotAllRecorded)
{
    TCaDigitizerShape* pair = Draw(FComp, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    AddUndoableStep();
    auto command = std::make_unique<TCaDeletePointUndoCommand>();
    command->AddBeforeDataObject(PointAt(pair, 0));
    EXPECT_EQ(command->GetBeforeDataObjList().size(), 1u) << "two points: recorded";
    pair->RemovePoint(PointAt(pair, 0));
    // The shape is down to one point now. The refusal also spoils the command: it still holds the
    // first point, yet it can't be undone, and adding it returns -1 and takes the earlier step
    // with it.
    command->AddBeforeDataObject(PointAt(pair, 0));
    EXPECT_EQ(command->GetBeforeDataObjList().size(), 1u) << "the last point: refused";
    EXPECT_FALSE(command->CanUndo());
    EXPECT_EQ(History().AddCommand(std::move(command)), -1);
    EXPECT_EQ(History().Count(), 0) << "the command empties the history";

    // A valve's parasitic point hangs on the first segment of a pipe.
    TCaDigitizerShape* pipe = Draw(FComp, TCaShapeLine::StaticClass(), {{0, 10}, {10, 10}, {20, 10}});
    TCaComponent* valve = Place(AddSet(QStringLiteral("阀门")));
    // Drawn without points, so that the parasitic point added next is the guest's only one.
    TCaDigitizerShape* guest = Draw(valve, TCaShapePoint::StaticClass(), {});
    const int at = guest->AddPoint(5, 10, TCaParasiticPoint::StaticClass());
    auto* parasite = dynamic_cast<TCaParasiticPoint*>(guest->GetPointList()->GetPoint(at));
    ASSERT_NE(parasite, nullptr);
    (void)pipe->GetParasiticPointList()->Add(parasite);
    // The two ends place the parasitic point at (5, 10) between (0, 10) and (10, 10), which makes
    // the pipe's first point a host point. The third point is no end of that segment and can be
    // recorded.
    parasite->SetFirstPoint(PointAt(pipe, 0));
    parasite->SetSecondPoint(PointAt(pipe, 1));
    ASSERT_TRUE(PointAt(pipe, 0)->GetIsHostPoint());
    TCaDeletePointUndoCommand host;
    host.AddBeforeDataObject(PointAt(pipe, 0));
    EXPECT_TRUE(host.GetBeforeDataObjList().empty());
    EXPECT_FALSE(host.CanUndo());
    host.AddBeforeDataObject(PointAt(pipe, 2));
    EXPECT_EQ(host.GetBeforeDataObjList().size(), 1u);
    host.AddBeforeDataObject(FComp);
    EXPECT_FALSE(host.CanUndo()) << "not a point";
}

} // namespace
