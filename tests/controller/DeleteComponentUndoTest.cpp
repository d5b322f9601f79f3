// Deleted components coming back through the undo history on a real project: the devices
// whose vertical pipes belonged to a deleted line, the valves on it, and the refusals.
#include "SelectionTestSupport.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"

using namespace controllertest;

namespace {

// Adds two helpers to the selection fixture: one sets up a pipe shared by a device and a line, the
// other performs a recorded deletion.
class DeleteComponentUndoTest : public SelectionFixture {
protected:
    // A vertical pipe under the device, owned by it, that the line lists as its own.
    TCaComponent* VerticalPipe(TCaComponent* ADevice, TCaComponent* ALine)
    {
        std::unique_ptr<TCaBaseItem> item = FSet->CreateComponent(cdHorizontal, false);
        auto* pipe = dynamic_cast<TCaComponent*>(item.get());
        EXPECT_NE(pipe, nullptr);
        pipe->SetOwner(ADevice);
        (void)item.release();
        // CreateComponent hands out a base item, but the list wants an owner of TCaComponent, so
        // ownership is released from one smart pointer and taken up by another. The raw pipe
        // remains usable because the device now holds the object.
        EXPECT_GE(ADevice->IOwningList::Add(std::unique_ptr<TCaComponent>(pipe)), 0);
        // The line notes only the path of the pipe, taken once the pipe sits under its device. The
        // device is the owner; the line merely refers to it.
        ALine->AddVerticalSubComp(pipe->GetIDPath());
        return pipe;
    }
    // Records the line's deletion the way the drawing view does, then deletes its shape.
    void DeleteRecorded(TCaDigitizerShape* AShape)
    {
        auto command = std::make_unique<TCaDeleteComponentUndoCommand>();
        command->SetImageMediator(&Mediator());
        command->SetBaseShape(AShape);
        // The command must be filled while the shape still exists, since the component is looked
        // up through it. Only after the shape is removed does the finished command enter the
        // history.
        command->AddBeforeDataObject(Mediator().GetCaComponent(AShape));
        FPage->RemoveShape(AShape);
        ASSERT_GE(History().AddCommand(std::move(command)), 0);
    }
};

// Takes a line through undo, redo and undo again. Two devices at its ends each own a vertical pipe
// that the line lists, so their state must switch along with it.
TEST_F(DeleteComponentUndoTest, ALineComesBackWithItsOwnParameterListAndDevicesAsBefore)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* wires = TypedSet(QStringLiteral("电线"), QStringLiteral("管线"), tdtLines);
    TCaDigitizerShape* lineShape = Draw(Place(wires), TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    TCaComponent* line = m.GetCaComponent(lineShape);
    ASSERT_EQ(line->GetDigitizerType(), tdtLines);
    TCaComponent* first = Place(FSet);
    Draw(first, TCaShapePoint::StaticClass(), {{0, 0}});
    TCaComponent* second = Place(FSet);
    Draw(second, TCaShapePoint::StaticClass(), {{100, 0}});
    TCaComponent* pipeA = VerticalPipe(first, line);
    TCaComponent* pipeB = VerticalPipe(second, line);
    // Paths are saved as text because the objects are deleted below. They are also how the
    // restored ones are found again.
    const QString linePath = line->GetIDPath();
    const QString pipePathA = pipeA->GetIDPath();
    const QString pipePathB = pipeB->GetIDPath();
    // Remembered as an address only, to be compared after each undo: a copy with equal contents
    // would not pass.
    TCaCompParamList* params = line->GetParamList();
    ASSERT_EQ(Find(pipePathA), pipeA);

    auto command = std::make_unique<TCaDeleteComponentUndoCommand>();
    command->SetImageMediator(&m);
    command->SetBaseShape(lineShape);
    command->AddBeforeDataObject(line);
    // The test never names the devices to the command. It gets them from the line's listed
    // vertical pipes, in the order these were added.
    EXPECT_EQ(command->GetDeviceCompIdPathList(), (QStringList{first->GetIDPath(), second->GetIDPath()}));
    // The deletion takes the vertical pipes off the devices.
    (void)first->Remove(pipeA);
    (void)second->Remove(pipeB);
    // Removing the shape also takes its component out of the project, as the lookup by linePath
    // confirms two lines further on.
    FPage->RemoveShape(lineShape);
    ASSERT_GE(History().AddCommand(std::move(command)), 0);
    ASSERT_EQ(Find(linePath), nullptr);

    QString msg;
    ASSERT_TRUE(History().Undo(msg)) << qPrintable(msg);
    auto* back = dynamic_cast<TCaComponent*>(Find(linePath));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetParamList(), params) << "the same list, moved and not copied";
    ASSERT_EQ(back->GetSectionShapeList()->Count(), 1);
    ASSERT_NE(back->GetSectionShapeList()->GetSection(0)->GetDigitizerShape(), nullptr);
    // The two device points stayed on the page throughout; the restored line makes three.
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 3);
    EXPECT_NE(Find(pipePathA), nullptr) << "the devices have their vertical pipes again";
    EXPECT_NE(Find(pipePathB), nullptr);

    // Redo must bring back the state after the deletion, not just remove the line: the pipes are
    // gone again and the first device is empty.
    ASSERT_TRUE(History().Redo(msg)) << qPrintable(msg);
    EXPECT_EQ(Find(linePath), nullptr);
    EXPECT_EQ(Find(pipePathA), nullptr) << "the devices as the deletion left them";
    EXPECT_EQ(Find(pipePathB), nullptr);
    EXPECT_EQ(first->Count(), 0);

    ASSERT_TRUE(History().Undo(msg)) << qPrintable(msg);
    back = dynamic_cast<TCaComponent*>(Find(linePath));
    ASSERT_NE(back, nullptr);
    // The second undo gives the same list once more, so redo must have kept it and not destroyed
    // it with the line.
    EXPECT_EQ(back->GetParamList(), params);
    EXPECT_NE(Find(pipePathB), nullptr);
}

// Places two valves on a pipe, deletes only the pipe, and expects both valves to vanish and to
// return with it under their old paths.
TEST_F(DeleteComponentUndoTest, TheValvesDeletedWithTheirPipeAreMadeAgain)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* pipes = TypedSet(QStringLiteral("给水管"), QStringLiteral("管道"), tdtLines);
    TCaDigitizerShape* pipe = Draw(Place(pipes), TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    TCaComponentSet* valves = TypedSet(QStringLiteral("闸阀"), QStringLiteral("阀门"), tdtPoint);
    QStringList valvePaths;
    for (double x : {30.0, 60.0}) {
        TCaComponent* valve = Place(valves);
        valve->SetIsParasitic(true);
        // Names the category the pipe's set was given above, so that the pipe is a host the valve
        // accepts.
        valve->ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("给排水,管道,1")}});
        TCaDigitizerShape* shape = Draw(valve, TCaShapePoint::StaticClass(), {});
        // The valve's shape was drawn without points. This call places it on the pipe, at x = 30
        // and then x = 60 of a line running from 0 to 100, and must report one point.
        ASSERT_EQ(m.AddParasiticPoint(shape, x, 0, TCaParasiticPoint::StaticClass(), 1), 1);
        valvePaths << valve->GetIDPath();
    }
    const QString pipePath = m.GetCaComponent(pipe)->GetIDPath();
    DeleteRecorded(pipe);
    auto* step = dynamic_cast<TCaDeleteComponentUndoCommand*>(History().GetCommandByIndex(0));
    ASSERT_NE(step, nullptr);
    // The valves were never passed to the command; it collected them itself, in the order in which
    // they were placed.
    EXPECT_EQ(step->GetParasticCompIdPathList(), valvePaths);
    ASSERT_EQ(Find(valvePaths[0]), nullptr) << "the valves went with their pipe";
    ASSERT_EQ(Find(valvePaths[1]), nullptr);

    QString msg;
    ASSERT_TRUE(History().Undo(msg)) << qPrintable(msg);
    EXPECT_NE(Find(pipePath), nullptr);
    for (const QString& path : valvePaths) {
        auto* valve = dynamic_cast<TCaComponent*>(Find(path));
        ASSERT_NE(valve, nullptr) << qPrintable(path);
        // A restored valve must belong to its original set, not just exist under the old path.
        EXPECT_EQ(valve->GetComponentSet(), valves);
    }
}

TEST_F(DeleteComponentUndoTest, AComponentWhoseSetWentFailsAndLeavesTheHistory)
{
    TCaComponentSet* gone = AddSet(QStringLiteral("gone"));
    TCaDigitizerShape* shape = Draw(Place(gone), TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    DeleteRecorded(shape);
    // The set is removed after the deletion was recorded, so undo finds nothing to attach the
    // component to. It fails with its own message, and the command is dropped from the history.
    ASSERT_GE(Sets()->Remove(gone), 0);
    QString msg;
    EXPECT_FALSE(History().Undo(msg));
    EXPECT_EQ(msg, TCaDeleteComponentUndoCommand::SetGoneMessage);
    EXPECT_EQ(History().Count(), 0);
}

// A command that cannot be undone is not stored, and it also empties the history, because older
// steps could not be undone past it.
TEST_F(DeleteComponentUndoTest, AShadowMasterOrANonComponentMakesTheCommandABarrier)
{
    auto keep = std::make_unique<TCaAddShapeUndoCommand>();
    // This step is accepted and stands for earlier work. The count of 0 further down therefore
    // shows that it was cleared, not that the history was empty all along.
    keep->SetCanUndo(true);
    ASSERT_GE(History().AddCommand(std::move(keep)), 0);
    TCaComponent* master = Place(FSet);
    (void)master->CreateShadowSectionShape();
    auto command = std::make_unique<TCaDeleteComponentUndoCommand>();
    command->AddBeforeDataObject(master);
    EXPECT_FALSE(command->CanUndo());
    // The refused component leaves no path behind, so the command holds nothing that a later undo
    // could try to restore.
    EXPECT_TRUE(command->GetCompIdPathList().isEmpty());
    EXPECT_LT(History().AddCommand(std::move(command)), 0);
    EXPECT_EQ(History().Count(), 0);

    TCaDeleteLineAndCompPointUndoCommand points;
    points.AddBeforeDataObject(master);
    EXPECT_FALSE(points.CanUndo());
    points.AddBeforeDataObject(FSet);
    EXPECT_FALSE(points.CanUndo());
}

// Undo brings the component back, then its shape is removed directly, without a command. The
// history still offers the redo, which must notice that its target is missing and fail with a
// message.
TEST_F(DeleteComponentUndoTest, RedoOfAComponentNoLongerThereFails)
{
    TCaDigitizerShape* shape = Draw(Place(FSet), TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    const QString path = Mediator().GetCaComponent(shape)->GetIDPath();
    DeleteRecorded(shape);
    QString msg;
    ASSERT_TRUE(History().Undo(msg)) << qPrintable(msg);
    // Looked up again by path, because the pointer from before the deletion must not be used any
    // more.
    auto* back = dynamic_cast<TCaComponent*>(Find(path));
    ASSERT_NE(back, nullptr);
    FPage->RemoveShape(back->GetSectionShapeList()->GetSection(0)->GetDigitizerShape());
    ASSERT_EQ(Find(path), nullptr);
    EXPECT_FALSE(History().Redo(msg));
    EXPECT_EQ(msg, TCaDeleteComponentUndoCommand::RedoGoneMessage);
}

} // namespace
