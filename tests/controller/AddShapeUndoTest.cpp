// The undo of components created with their shapes, single or in a batch, and of dragged shapes.
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "Drawing/controller/unCaMoveShapeUndoCommand.h"
#include "DrawingTestSupport.h"

using namespace controllertest;

namespace {

// Takes created components and moved shapes back through the undo history, brings them again by
// redo, and compares the result with the state before. A batch opens when an empty command with
// SetCanUndo(true) enters the history; components are recorded after they are drawn, and
// SetCanUndo(false) closes it. The history owns the command, so the tests keep a raw pointer to go
// on recording. Undo removes the component objects, so what comes back is found by its ID path or
// its position in the list.
class AddShapeUndoTest : public DrawingFixture {
protected:
    TCaComponentSet* PointSet(const QString& AName)
    {
        TCaComponentSet* set = CurrentSet(tdtPoint, AName);
        // No set stays current, so the tests name the set themselves in each Place call.
        Sets()->SetCurrentCompSet(nullptr);
        return set;
    }
    // A batch as recognition records it: the empty command passes into the history first.
    TCaAddShapeUndoCommand* StartBatch()
    {
        auto command = std::make_unique<TCaAddShapeUndoCommand>();
        // Taken before the move; the history owns the command afterwards, and this pointer serves
        // for recording into it.
        TCaAddShapeUndoCommand* raw = command.get();
        raw->SetImageMediator(&Mediator());
        // With this flag on, CanUndo is true although nothing has been recorded yet.
        raw->SetCanUndo(true);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this method
        // has to return the pointer.
        EXPECT_GE(History().AddCommand(std::move(command)), 0);
        return raw;
    }
    // Listed in component order, so comparing two results checks both the identity and the order
    // of the components.
    QStringList ComponentPaths() const
    {
        QStringList result;
        for (int i = 0; i < Components(); ++i)
            result << Component(i)->GetIDPath();
        return result;
    }
};

} // namespace

TEST_F(AddShapeUndoTest, OneUndoTakesABatchAwayAndOneRedoBringsItBackInOrder)
{
    TCaComponentSet* a = PointSet(QStringLiteral("灯具A"));
    TCaComponentSet* b = PointSet(QStringLiteral("灯具B"));
    TCaAddShapeUndoCommand* batch = StartBatch();
    // The two sets alternate irregularly, so a redo that brought the components back set by set
    // would give a different order.
    const TCaComponentSet* order[] = {a, b, b, a, a, b, a, b, b, a};
    for (int i = 0; i < 10; ++i) {
        TCaComponent* comp = Place(const_cast<TCaComponentSet*>(order[i]));
        comp->AddBluePrintIDPath(FPage->GetIDPath());
        // Each component gets its own place, such as x = 30 for the fourth, so the points tell
        // them apart after the redo.
        Draw(comp, TCaShapePoint::StaticClass(), {{10.0 * i, 0}});
        batch->AddBeforeDataObject(comp);
    }
    batch->SetCanUndo(false);
    const QStringList paths = ComponentPaths();
    ASSERT_EQ(batch->GetCompIdPathList(), paths);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Components(), 0);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);

    ASSERT_TRUE(Redo());
    ASSERT_EQ(ComponentPaths(), paths) << "in recording order, under their own paths";
    for (int i = 0; i < 10; ++i) {
        // The sets were not touched by the undo, so their pointers can still be compared; the
        // components are new objects.
        EXPECT_EQ(Component(i)->GetComponentSet(), order[i]) << i;
        EXPECT_EQ(PointsOf(Component(i)), (std::vector<TGPointF>{{10.0 * i, 0}})) << i;
    }
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 10);
}

TEST_F(AddShapeUndoTest, AComponentGoneMeanwhileFailsItsStepWithAMessage)
{
    TCaComponentSet* set = PointSet(QStringLiteral("灯具"));
    TCaAddShapeUndoCommand* batch = StartBatch();
    EXPECT_TRUE(batch->CanUndo()) << "empty, but still recording";
    EXPECT_FALSE(batch->CanRedo());
    TCaComponent* comp = Place(set);
    comp->AddBluePrintIDPath(FPage->GetIDPath());
    TCaDigitizerShape* shape = Draw(comp, TCaShapePoint::StaticClass(), {{0, 0}});
    batch->AddBeforeDataObject(comp);
    // A null object counts against the command although comp is already recorded: once recording
    // is closed CanUndo is false. Adding comp again makes it true without a second entry in the
    // path list.
    batch->AddBeforeDataObject(nullptr);
    batch->SetCanUndo(false);
    EXPECT_FALSE(batch->CanUndo()) << "nothing but a component can be recorded";
    batch->AddBeforeDataObject(comp);
    EXPECT_TRUE(batch->CanUndo());
    EXPECT_EQ(batch->GetCompIdPathList().size(), 1) << "each component once";

    // Removing its only shape takes the component with it, so the command is left with a path that
    // leads nowhere.
    FPage->RemoveShape(shape);
    ASSERT_EQ(Components(), 0);
    QString msg;
    EXPECT_FALSE(History().Undo(msg));
    EXPECT_EQ(msg, QStringLiteral("该构件已经不存在，不能撤消！"));
    EXPECT_EQ(History().Count(), 0) << "a failed step leaves the history";
}

TEST_F(AddShapeUndoTest, ARedoWithoutTheComponentsSetFailsWithAMessage)
{
    TCaComponentSet* set = PointSet(QStringLiteral("灯具"));
    TCaAddShapeUndoCommand* batch = StartBatch();
    TCaComponent* comp = Place(set);
    comp->AddBluePrintIDPath(FPage->GetIDPath());
    Draw(comp, TCaShapePoint::StaticClass(), {{0, 0}});
    batch->AddBeforeDataObject(comp);
    batch->SetCanUndo(false);
    ASSERT_TRUE(Undo());
    // Done after the undo and before the redo: the undo still has its component, but the redo
    // finds no set to put it back into.
    ASSERT_GE(Sets()->Remove(set), 0);
    QString msg;
    EXPECT_FALSE(History().Redo(msg));
    EXPECT_EQ(msg, QStringLiteral("还原的构件已经不存在，不能重做！"));
    EXPECT_EQ(Components(), 0);
}

// The command notes the devices lying under a new line's points and gives them back their old
// names on undo. A device off those points is neither listed nor restored.
TEST_F(AddShapeUndoTest, ALineOverTwoDevicesGivesThemBackOnUndo)
{
    TCaComponentSet* devices = PointSet(QStringLiteral("插座"));
    TCaComponent* left = Place(devices);
    TCaComponent* right = Place(devices);
    TCaComponent* away = Place(devices);
    Draw(left, TCaShapePoint::StaticClass(), {{0, 0}});
    // One unit off the line's middle point (100, 0), which is still close enough to count as under
    // it.
    Draw(right, TCaShapePoint::StaticClass(), {{100, 1}});
    Draw(away, TCaShapePoint::StaticClass(), {{50, 40}});
    // Exactly one symbol side away from the line's last point: not under it.
    TCaComponent* edge = Place(devices);
    // Drawn without a point at first, because the distance for it has to be read from the shape's
    // own graphic.
    TCaDigitizerShape* edgeShape = Draw(edge, TCaShapePoint::StaticClass(), {});
    const double side = dynamic_cast<TCaShapePoint*>(edgeShape->ShapeGraphic())->GetSideLength(1);
    ASSERT_GT(side, 0);
    edgeShape->GetPointList()->AddPoint(200, side, nullptr);
    left->SetName(QStringLiteral("左"));
    right->SetName(QStringLiteral("右"));
    away->SetName(QStringLiteral("远"));

    TCaComponent* line = Place(CurrentSet(tdtLines));
    line->AddBluePrintIDPath(FPage->GetIDPath());
    Draw(line, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}, {200, 0}});
    TCaAddShapeUndoCommand* batch = StartBatch();
    batch->AddBeforeDataObject(line);
    batch->SetCanUndo(false);
    // Left and right are listed in this order. The device exactly one side length from (200, 0) is
    // missing, so the limit itself lies outside.
    EXPECT_EQ(batch->GetDeviceObjList(), (std::vector<TObject*>{left, right}));
    // Renamed after the recording, so the undo has to bring back the recorded names and cannot
    // pass by leaving the devices alone.
    for (TCaComponent* c : {left, right, away})
        c->SetName(QStringLiteral("改"));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(left->GetName(), QStringLiteral("左"));
    EXPECT_EQ(right->GetName(), QStringLiteral("右"));
    EXPECT_EQ(away->GetName(), QStringLiteral("改")) << "not under the line";
    // The line's component is gone, and the four devices left, right, away and edge remain.
    EXPECT_EQ(Components(), 4);
}

TEST_F(AddShapeUndoTest, ARedoneValveSitsOnItsHostAgain)
{
    TCaComponentSet* pipes = CurrentSet(tdtLines, QStringLiteral("给水管"));
    pipes->SetCompSpec(QStringLiteral("给排水"));
    pipes->SetCompCategory(QStringLiteral("管道"));
    TCaComponent* host = Place(pipes);
    host->AddBluePrintIDPath(FPage->GetIDPath());
    TCaDigitizerShape* hostShape = Draw(host, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});

    TCaComponentSet* valves = CurrentSet(tdtPoint, QStringLiteral("闸阀"));
    valves->SetCompSpec(QStringLiteral("给排水"));
    TCaComponent* valve = Place(valves);
    valve->SetIsParasitic(true);
    // The first two parts of the text equal the spec and category of the pipe set above, which
    // makes the pipe a possible host for this valve.
    valve->ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("给排水,管道,1")}});
    valve->AddBluePrintIDPath(FPage->GetIDPath());
    TCaDigitizerShape* valveShape = Draw(valve, TCaShapePoint::StaticClass(), {});
    TGPointF point{40, 0};
    // The valve's shape starts empty and gets its point through the mediator, which ties the point
    // to the pipe and records the undo command by itself.
    Mediator().AddPointToBaseShape(ssLeft, 40, 0, valveShape, point);
    ASSERT_EQ(HistoryClasses(), QStringList{QStringLiteral("TCaAddShapeUndoCommand")});
    // Kept as text, because the undo removes the valve and the redo makes a new object. The old
    // valve pointers must not be used after that.
    const QString path = valve->GetIDPath();

    ASSERT_TRUE(Undo());
    EXPECT_EQ(FPrj->FindItemByIDPath(path), nullptr);
    EXPECT_EQ(hostShape->GetParasiticPointList()->Count(), 0) << "the host forgot the valve's point";
    ASSERT_TRUE(Redo());
    auto* redone = dynamic_cast<TCaComponent*>(FPrj->FindItemByIDPath(path));
    ASSERT_NE(redone, nullptr);
    TCaDigitizerShape* shape = ShapeOf(redone);
    ASSERT_NE(shape, nullptr);
    auto* first = dynamic_cast<TCaParasiticPoint*>(shape->GetPointList()->GetPoint(0));
    ASSERT_NE(first, nullptr);
    // The host was never undone, so its shape is still the same object and the pointers can be
    // compared.
    EXPECT_EQ(first->GetHostShape(), hostShape);
    EXPECT_EQ(redone->GetHostComponent(), host);
}

TEST_F(AddShapeUndoTest, DraggedShapesAndANoteMoveBackByTheFirstShapesOffset)
{
    TCaDigitizerShape* a = Draw(Place(AddSet()), TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    TCaDigitizerShape* b = Draw(Place(AddSet()), TCaShapePoint::StaticClass(), {{50, 50}});
    TCaNoteList* notes = FPage->GetNoteList();
    auto owned = std::make_unique<TCaNote>();
    owned->SetOwner(notes);
    owned->SetAutoSize(false);
    owned->SetLocation({10, 10, 30, 20});
    TCaNote* note = owned.get();
    ASSERT_GE(notes->Add(std::move(owned)), 0);

    auto command = std::make_unique<TCaMoveShapeUndoCommand>();
    // The element type is spelled out because the list mixes digitizer shapes and a note, from
    // which no common type would be deduced.
    for (TCaBaseShape* s : std::initializer_list<TCaBaseShape*>{a, b, note})
        command->AddBeforeDataObject(s);
    // The project is no shape, and offering it does not stop the command from working with the
    // three shapes.
    command->AddBeforeDataObject(FPrj.get());
    EXPECT_FALSE(command->CanUndo()) << "no shape after the drag yet";
    for (TCaBaseShape* s : std::initializer_list<TCaBaseShape*>{a, b, note}) {
        // Each shape is moved first and recorded afterwards, so the command can get the offset (5,
        // 5) from the positions before and after.
        ASSERT_TRUE(s->MoveShape(5, 5));
        command->AddAfterDataObject(s);
    }
    ASSERT_TRUE(command->CanUndo());
    // The command enters the history when the drag is complete, unlike a batch, which enters it
    // empty.
    ASSERT_GE(History().AddCommand(std::move(command)), 0);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(PointsOf(Component(0)), (std::vector<TGPointF>{{0, 0}, {100, 0}}));
    EXPECT_EQ(PointsOf(Component(1)), (std::vector<TGPointF>{{50, 50}}));
    EXPECT_EQ(note->GetLocation().Left, 10);
    EXPECT_EQ(note->GetLocation().Top, 10);
    ASSERT_TRUE(Redo());
    // The redo applies the same offset again: the line's end goes from 100 to 105 and the point
    // from (50, 50) to (55, 55).
    EXPECT_EQ(PointsOf(Component(0)), (std::vector<TGPointF>{{5, 5}, {105, 5}}));
    EXPECT_EQ(PointsOf(Component(1)), (std::vector<TGPointF>{{55, 55}}));
    EXPECT_EQ(note->GetLocation().Left, 15);
}
