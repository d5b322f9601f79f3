// The drawing controller's state on a real project: operations and their events, the current
// command, the CAD snap of the page, the tool modes and the scale check.
#include "ControllerTestSupport.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "Drawing/controller/unCaAutoDisposeLineForBridgeCommand.h"
#include "Drawing/controller/unCaUndoCommand.h"

using namespace controllertest;

namespace {

// The shape-locate command is the one command a tool operation leaves running.
class TCaLocateShapeCommand : public TCaBaseCommand {
    // The type is local to this file, so SetOpFunc can tell it apart only by the class information
    // declared here. The class name is therefore part of the test: under another name the command
    // would be dropped like any other.
    CA_CLASS(TCaLocateShapeCommand, TCaBaseCommand)
};

// Records the snapshots a drag hands it.
class TRecordingUndoCommand : public TCaAddShapeUndoCommand {
    CA_CLASS(TRecordingUndoCommand, TCaAddShapeUndoCommand)
public:
    // Writes to a vector outside the command, because the command itself is moved into the undo
    // history and is out of the test's hands by the time the drag ends. After has to be set first;
    // the pointer is used unchecked, and the recorded objects are not owned.
    void AddAfterDataObject(TObject* Value) override { After->push_back(Value); }
    std::vector<TObject*>* After = nullptr;
};

class ImageMediatorTest : public ControllerFixture {};

// The mediator keeps no fallback project: once the document has none, both getters return null
// even though FPrj is still alive. The scale behaves differently, since without a proxy it falls
// back to 1.0 instead of keeping the last 2.5.
TEST_F(ImageMediatorTest, TheProjectIsTheOpenDocumentsAndTheScaleTheProxys)
{
    TCaImageMediator& m = Mediator();
    EXPECT_EQ(m.GetDataObj(), FPrj.get());
    EXPECT_EQ(m.GetCurBluePrint(), nullptr) << "no page";
    TCaBluePrint* page = AddPage();
    EXPECT_EQ(m.GetCurBluePrint(), page);
    FProxy.SetScale(2.5);
    EXPECT_EQ(m.GetImageScale(), 2.5);
    m.SetImageProxy(nullptr);
    EXPECT_EQ(m.GetImageScale(), 1.0);
    SetDocProject(nullptr);
    EXPECT_EQ(m.GetDataObj(), nullptr);
    EXPECT_EQ(m.GetCurBluePrint(), nullptr);
    SetDocProject(FPrj.get());

    // Both classes are found by their name as a string, so they have to be registered under
    // exactly these names. The bridge command is fetched by the same name further down.
    EXPECT_NE(BaseItemFactory().GetClassByName(QStringLiteral("TCaClipProject")), nullptr);
    EXPECT_NE(TCaCommandFactory::GetInstance().GetCommandClassByName(QStringLiteral("TCaAutoDisposeLineForBridgeCommand")),
              nullptr);
}

// SetOpFunc does three things with different conditions: the event needs a changed value, while
// dropping the command and setting the page's snap also happen when the value stays the same.
TEST_F(ImageMediatorTest, SetOpFuncFiresOnlyForANewValueButAlwaysDropsTheCommandAndSetsTheCADSnap)
{
    TCaImageMediator& m = Mediator();
    TCaBluePrint* page = AddPage();
    std::vector<std::pair<TOpFunc, TOpFunc>> changes;
    // Reading GetOpFunc inside the handler pins the order: the event comes first, while the old
    // operation can still be read, and the new value is stored afterwards. A handler that needs
    // the new value must take it from its second argument.
    m.OnOpFuncChange = [&](TOpFunc AOld, TOpFunc ANew) {
        EXPECT_EQ(m.GetOpFunc(), AOld) << "fired before the value is stored";
        changes.push_back({AOld, ANew});
    };
    m.SetOpFunc(opDraw);
    m.SetOpFunc(opDraw);
    EXPECT_EQ(changes, (std::vector<std::pair<TOpFunc, TOpFunc>>{{opNone, opDraw}}));
    EXPECT_TRUE(bool(page->GetSpecialSnapPoint()));

    // The command lives on the stack, so the mediator merely refers to it and must let go of it
    // before the test ends.
    TTestCommand plain;
    m.SetCommand(&plain);
    EXPECT_EQ(m.GetOpFunc(), opNone) << "a command ends the operation";
    EXPECT_EQ(changes.size(), 1u) << "without the event";
    // SetCommand has already put the operation back to opNone, so this call changes no value and
    // fires nothing. It still has to detach the command and bring it to cmsFinish.
    m.SetOpFunc(opNone);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(m.GetCommand(), nullptr) << "the same value still drops the command";
    EXPECT_EQ(plain.GetCommandState(), cmsFinish);

    TCaLocateShapeCommand locate;
    m.SetCommand(&locate);
    m.SetOpFunc(opPan);
    EXPECT_EQ(m.GetCommand(), &locate) << "the shape-locate command stays";
    // Since SetOpFunc leaves this command running, it has to be detached by hand before the stack
    // object goes away.
    m.SetCommand(nullptr);

    // The snapping operations come first, so the opNone row also proves that a snap set by the row
    // before it, opMoveShape, is taken away again. The later rows check that a non-snapping
    // operation does not bring it back.
    struct TCase {
        TOpFunc Op;
        bool Snaps;
    } cases[] = {{opDraw, true},         {opDragPoint, true},       {opNewComponent, true}, {opPatchCopy, true},
                 {opRegionShape, true},  {opDrawRegionShape, true}, {opCopy, true},         {opPrePaste, true},
                 {opPreMove, true},      {opMoveShape, true},       {opNone, false},        {opPan, false},
                 {opNewSection, false},  {opShear, false},          {opDragObject, false},  {opRotateByPoint, false}};
    for (const TCase& c : cases) {
        m.SetOpFunc(c.Op);
        EXPECT_EQ(bool(page->GetSpecialSnapPoint()), c.Snaps) << int(c.Op);
    }
    // The operation is still opRotateByPoint, which does not snap, so the snap seen here comes
    // from the pick state alone. Both sources have to be off before the page loses it.
    m.SetPickupMetafileState(pmColorRuler);
    EXPECT_TRUE(bool(page->GetSpecialSnapPoint())) << "a ruler snaps to the drawing";
    m.SetPickupMetafileState(pmNone);
    m.SetOpFunc(opNone);
    EXPECT_FALSE(bool(page->GetSpecialSnapPoint()));
}

// Unlike SetOpFunc, this setter does not compare with the old state. Setting opsDoing twice logs
// "enter" twice, so a handler has to bear repeated calls.
TEST_F(ImageMediatorTest, SetOperationStateFiresItsEventEveryTime)
{
    TCaImageMediator& m = Mediator();
    AddPage();
    QStringList log;
    // The handlers are given the current operation, not the state: the 1 in the expected log is
    // opDraw. Reaching opsNone calls neither handler, which is why four calls leave three entries.
    m.OnAfterPrepareDrawingEvent = [&](TOpFunc AOp) { log << QStringLiteral("prepare %1").arg(AOp); };
    m.OnAfterEnterDrawingEvent = [&](TOpFunc AOp) { log << QStringLiteral("enter %1").arg(AOp); };
    m.SetOpFunc(opDraw);
    m.SetOperationState(opsDoing);
    m.SetOperationState(opsDoing);
    m.SetOperationState(opsPrepare);
    m.SetOperationState(opsNone);
    EXPECT_EQ(log, QStringList({"enter 1", "enter 1", "prepare 1"}));
    EXPECT_EQ(m.GetOperationState(), opsNone);
}

// SetCommand stores the new command before it stops the old one. Code run from a stop event
// therefore sees the successor as the current command, or null when there is none.
TEST_F(ImageMediatorTest, ANewCommandKeepsOnlyTheScalingPickModeAndTheOldOneStopsAfterItLeft)
{
    TCaImageMediator& m = Mediator();
    TTestCommand first, second;
    std::vector<TCaBaseCommand*> seenAtStop;
    // Both stop events are recorded, so a single replacement leaves two entries. An entry equal to
    // &first would mean that the command was stopped while still current.
    first.OnBeforeCommandStopEvent = [&](TObject*) { seenAtStop.push_back(m.GetCommand()); };
    first.OnAfterCommandStopEvent = [&](TObject*) { seenAtStop.push_back(m.GetCommand()); };

    m.SetPickupMetafileState(pmScaling);
    m.SetCommand(&first);
    EXPECT_EQ(m.GetPickupMetafileState(), pmScaling);
    // pmLinePick is set while the first command is current. Setting that same command again
    // returns without touching the pick state, and the change to the second command then resets it
    // to pmNone.
    m.SetPickupMetafileState(pmLinePick);
    m.SetCommand(&first);
    EXPECT_EQ(m.GetPickupMetafileState(), pmLinePick) << "the same command changes nothing";
    m.SetCommand(&second);
    EXPECT_EQ(m.GetPickupMetafileState(), pmNone);
    EXPECT_EQ(seenAtStop, (std::vector<TCaBaseCommand*>{&second, &second}));

    seenAtStop.clear();
    m.SetCommand(&first);
    m.SetOpFunc(opPan);
    EXPECT_EQ(seenAtStop, (std::vector<TCaBaseCommand*>{nullptr, nullptr})) << "stopped after it was removed";
    EXPECT_EQ(m.GetOpFunc(), opPan);
    // Setting a real command ends the operation, but clearing the command does not. SetOpFunc can
    // thus drop a command without losing the operation that it is about to set.
    m.SetCommand(nullptr);
    EXPECT_EQ(m.GetOpFunc(), opPan) << "no command leaves the operation as it is";
    m.SetOpFunc(opNone);
}

// The return values say little: start, stop and pause return true with no command and also when
// the command refuses. The test therefore looks at the command's state and its recorded calls.
TEST_F(ImageMediatorTest, StopCommandStopsTwiceAndTheOtherStepsAskTheCommand)
{
    TCaImageMediator& m = Mediator();
    // With no command the two groups of methods answer in opposite ways: the actions report true,
    // the Allow queries report false. A caller that wants to know whether something can run has to
    // ask the queries.
    EXPECT_TRUE(m.StartCommand());
    EXPECT_TRUE(m.StopCommand());
    EXPECT_TRUE(m.PauseCommand());
    EXPECT_FALSE(m.AllowStart() || m.AllowStop() || m.AllowPause()) << "no command";

    TTestCommand cmd;
    m.SetCommand(&cmd);
    cmd.Startable = false;
    EXPECT_TRUE(m.StartCommand());
    EXPECT_EQ(cmd.GetCommandState(), cmsNone) << "a command that cannot start stays as it is";
    cmd.Startable = true;
    EXPECT_TRUE(m.StartCommand());
    EXPECT_EQ(cmd.GetCommandState(), cmsPrepare);
    // The command is not pausable yet, so its pause must not be reached although the call reports
    // true. After Pausable is set, the same call gets through once.
    EXPECT_TRUE(m.PauseCommand());
    EXPECT_FALSE(cmd.Calls.contains(QStringLiteral("pause")));
    cmd.Pausable = true;
    EXPECT_TRUE(m.PauseCommand());
    EXPECT_EQ(cmd.Calls.count(QStringLiteral("pause")), 1);
    // A single StopCommand reaches the command's stop twice and then leaves no current command. A
    // command's stop must therefore bear being run a second time.
    EXPECT_TRUE(m.StopCommand());
    EXPECT_EQ(cmd.Calls.count(QStringLiteral("stop")), 2);
    EXPECT_EQ(m.GetCommand(), nullptr);

    // The log is emptied so that the two earlier stops do not count. A command that refuses is
    // neither called nor detached, which is why the test removes it itself at the end.
    cmd.Calls.clear();
    cmd.Stoppable = false;
    m.SetCommand(&cmd);
    EXPECT_TRUE(m.StopCommand());
    EXPECT_EQ(m.GetCommand(), &cmd) << "a command that cannot stop stays";
    EXPECT_TRUE(cmd.Calls.isEmpty());
    m.SetCommand(nullptr);
}

// StartNewComponent checks its conditions before it changes anything: a refused start leaves the
// operation as it was, opPan in the first case and opNone in the last.
TEST_F(ImageMediatorTest, StartNewComponentNeedsASetAndAPage)
{
    TCaImageMediator& m = Mediator();
    TCaComponentSet* set = AddSet();
    m.SetCurComponentSet(set);
    EXPECT_EQ(m.GetCurCaComponetSet(), set);
    m.SetOpFunc(opPan);
    EXPECT_FALSE(m.StartNewComponent()) << "no page";
    EXPECT_EQ(m.GetOpFunc(), opPan);

    TCaBluePrint* page = AddPage();
    TCaComponent* comp = Place(set);
    // The selection, current shape, current component and pick state are all filled in beforehand.
    // Otherwise the checks after the start would pass even if StartNewComponent cleared nothing.
    TCaDigitizerShape* shape = Draw(comp, TCaShapeLine::StaticClass(), {{0, 0}, {50, 0}});
    shape->SetSelected(true);
    m.SetCurBaseShape(shape);
    FPrj->GetCaComponentList()->SetCurrentCaComponent(comp);
    m.SetPickupMetafileState(pmLinePick);
    ASSERT_TRUE(m.StartNewComponent());
    EXPECT_EQ(m.GetOpFunc(), opNewComponent);
    EXPECT_EQ(m.GetCurCaComponet(), nullptr);
    EXPECT_EQ(m.GetCurBaseShape(), nullptr);
    EXPECT_TRUE(page->CurSelectedShapeList().empty());
    EXPECT_EQ(m.GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(m.GetInDrawing());

    m.SetCurComponentSet(nullptr);
    m.SetOpFunc(opNone);
    EXPECT_FALSE(m.StartNewComponent()) << "no set";
    EXPECT_EQ(m.GetOpFunc(), opNone);
}

// PanImage returns whether panning is on after the call, so the first call gives true and the
// second false. Switching it off resets the operation state along with the operation.
TEST_F(ImageMediatorTest, PanImageTogglesAndTheToolModesSetOperationAndState)
{
    TCaImageMediator& m = Mediator();
    AddPage();
    EXPECT_TRUE(m.PanImage());
    EXPECT_EQ(m.GetOpFunc(), opPan);
    EXPECT_EQ(m.GetOperationState(), opsPrepare);
    EXPECT_FALSE(m.PanImage());
    EXPECT_EQ(m.GetOpFunc(), opNone);
    EXPECT_EQ(m.GetOperationState(), opsNone);

    // Each row pairs a start method with the stop that must undo it. StartPaste runs under opCopy,
    // StartPreMove and StartMove share StopMove, and StartMove is the row that goes straight to
    // opsDoing instead of opsPrepare.
    struct TCase {
        void (TCaImageMediator::*Start)();
        void (TCaImageMediator::*Stop)();
        TOpFunc Op;
        TOperationState State;
    } cases[] = {{&TCaImageMediator::StartMouseZoomImage, &TCaImageMediator::StopMouseZoomImage, opMouseZoom, opsPrepare},
                 {&TCaImageMediator::StartCreateNote, &TCaImageMediator::StopCreateNote, opNote, opsPrepare},
                 {&TCaImageMediator::StartCropAsNewIcon, &TCaImageMediator::StopCropAaNewIcon, opCropIcon, opsPrepare},
                 {&TCaImageMediator::StartPaste, &TCaImageMediator::StopPaste, opCopy, opsPrepare},
                 {&TCaImageMediator::StartPreMove, &TCaImageMediator::StopMove, opPreMove, opsPrepare},
                 {&TCaImageMediator::StartMove, &TCaImageMediator::StopMove, opMoveShape, opsDoing},
                 {&TCaImageMediator::StartRegionShape, &TCaImageMediator::StopRegionShape, opRegionShape, opsPrepare},
                 {&TCaImageMediator::StartShadowShape, &TCaImageMediator::StopShadowShape, opShadowShape, opsPrepare}};
    for (const TCase& c : cases) {
        (m.*c.Start)();
        EXPECT_EQ(m.GetOpFunc(), c.Op);
        EXPECT_EQ(m.GetOperationState(), c.State);
        (m.*c.Stop)();
        EXPECT_EQ(m.GetOpFunc(), opNone) << int(c.Op);
        EXPECT_EQ(m.GetOperationState(), opsNone);
    }
    // The stop methods differ in what they end: StopNewComponent checks for its own operation and
    // leaves opDraw alone, while StopDragShape ends opDraw too.
    m.StartDrawing();
    m.StopNewComponent();
    EXPECT_EQ(m.GetOpFunc(), opDraw) << "only a new component is stopped by it";
    m.StopDragShape();
    EXPECT_EQ(m.GetOpFunc(), opNone);
}

// The check returns true just for a page that has a scale. Otherwise it asks through the event
// and, if the user agrees, stores the operation, shape and component type so that the work can be
// resumed after the scale is set.
TEST_F(ImageMediatorTest, AnUnscaledPageRemembersWhatToResumeOnlyWhenTheUserSetsTheScaleNow)
{
    TCaImageMediator& m = Mediator();
    TCaBluePrint* page = AddPage();
    TCaComponent* comp = Place(AddSet());
    TCaDigitizerShape* shape = Draw(comp, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    EXPECT_FALSE(m.BluePrintIsScaleSetted(page, opDraw, shape, tdtLines)) << "no event";
    EXPECT_EQ(m.GetLastOpFunc(), opNone);

    bool answer = false;
    int asked = 0;
    // The handler captures answer by reference, so changing the variable later changes the reply.
    // The counter shows whether the user was asked at all.
    m.OnQueryBluePrintScaleSetted = [&] {
        ++asked;
        return answer;
    };
    EXPECT_FALSE(m.BluePrintIsScaleSetted(page, opDraw, shape, tdtLines));
    EXPECT_EQ(m.GetLastOpFunc(), opNone) << "the user declined";
    EXPECT_EQ(m.GetLastBaseShape(), nullptr);
    // Agreeing does not give the page a scale yet, so the caller still gets false and must not go
    // on drawing. What it wanted to do is kept in the three Last values, and the mediator is now
    // in its scale-setting mode.
    answer = true;
    EXPECT_FALSE(m.BluePrintIsScaleSetted(page, opNewComponent, shape, tdtLines)) << "false even when the user agrees";
    EXPECT_TRUE(m.GetInSettingScale());
    EXPECT_EQ(m.GetLastOpFunc(), opNewComponent);
    EXPECT_EQ(m.GetLastBaseShape(), shape);
    EXPECT_EQ(m.GetLastComponentType(), tdtLines);
    EXPECT_EQ(asked, 2);

    // With a horizontal scale set the check answers by itself: asked stays at 2, one refusal and
    // one agreement. The opDraw passed here does not overwrite the remembered opNewComponent,
    // which is still waiting to be resumed.
    page->SetHorizontalScale(0.5);
    EXPECT_TRUE(m.BluePrintIsScaleSetted(page, opDraw, nullptr, tdtPoint));
    EXPECT_EQ(asked, 2) << "a scaled page asks nothing";
    EXPECT_EQ(m.GetLastOpFunc(), opNewComponent);
    // Drops the remembered shape so that the mediator keeps no pointer to it after the test.
    m.SetLastBaseShape(nullptr);
}

TEST_F(ImageMediatorTest, NewSectionsAndResumedDigitizingNeedTheCurrentComponent)
{
    TCaImageMediator& m = Mediator();
    AddPage();
    // Neither method reports a refusal; both return without a result, so the unchanged operation
    // is the sign that nothing started.
    m.StartNewSection();
    m.StartPicDigitizer();
    EXPECT_EQ(m.GetOpFunc(), opNone) << "no current component";

    TCaComponent* comp = Place(AddSet());
    TCaDigitizerShape* shape = Draw(comp, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    FPrj->GetCaComponentList()->SetCurrentCaComponent(comp);
    // A current component alone is not enough, since its digitizer type must be something other
    // than tdtNone. The type is then left at tdtLines for the steps below.
    comp->SetDigitizerType(tdtNone);
    EXPECT_FALSE(m.CanDigitizer());
    comp->SetDigitizerType(tdtLines);
    EXPECT_TRUE(m.CanDigitizer());
    m.SetSelectMode(smLabel);
    m.StartNewSection();
    EXPECT_EQ(m.GetOpFunc(), opNone) << "not while a label is selected";
    m.SetSelectMode(smShape);
    m.StartNewSection();
    EXPECT_EQ(m.GetOpFunc(), opNewSection);
    // opNewSection counts as drawing, so resuming is refused and the running operation stays. The
    // test has to go back to opNone before it can resume.
    m.StartPicDigitizer();
    EXPECT_EQ(m.GetOpFunc(), opNewSection) << "not while drawing";

    m.SetOpFunc(opNone);
    // Resuming works on the current shape: it becomes the last base shape, goes into the drawing
    // state and loses its selection. It is selected first so that the loss can be seen.
    shape->SetSelected(true);
    m.SetCurBaseShape(shape);
    m.StartPicDigitizer();
    EXPECT_EQ(m.GetOpFunc(), opDraw);
    EXPECT_EQ(m.GetOperationState(), opsDoing);
    EXPECT_EQ(m.GetLastBaseShape(), shape);
    EXPECT_EQ(shape->GetShapeState(), csDrawing);
    EXPECT_FALSE(shape->GetSelected());
    // The operation state and the shape's own state are tied together: setting the first to
    // opsNone ends the shape's drawing without a call to EndDraw here.
    m.SetOperationState(opsNone);
    EXPECT_EQ(shape->GetShapeState(), csNone) << "the state none ends the drawing";
    m.SetLastBaseShape(nullptr);
}

// A drag is recorded in two halves. A command waits in the history's buffer from before the drag;
// when the drag ends it is given the moved objects and becomes a regular history entry, leaving
// the buffer empty.
TEST_F(ImageMediatorTest, EndingADragHandsTheMovableSelectionToTheBufferedUndoCommand)
{
    TCaImageMediator& m = Mediator();
    TCaBluePrint* page = AddPage();
    TCaComponent* comp = Place(AddSet());
    TCaDigitizerShape* free = Draw(comp, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    TCaDigitizerShape* locked = Draw(comp, TCaShapeLine::StaticClass(), {{0, 5}, {10, 5}});
    locked->SetLocked(true);
    free->SetSelected(true);
    locked->SetSelected(true);
    // The history is a single shared instance, so it is cleared first to make the counts start
    // from zero. It is cleared again at the end because the commands in it point to the local
    // vector after.
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    history.Clear();

    std::vector<TObject*> after;
    auto undo = std::make_unique<TRecordingUndoCommand>();
    undo->After = &after;
    undo->SetCanUndo(true);
    history.PushBufferCommand(std::move(undo));
    // Both lines are selected, but the locked one must stay out of the undo data. The list
    // therefore holds one shape, not the whole selection.
    m.StartMove();
    m.StopDragObjects();
    EXPECT_EQ(after, std::vector<TObject*>{free}) << "a locked line does not move";
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.GetCurBufferCommand(), nullptr);
    EXPECT_EQ(m.GetOpFunc(), opNone);

    after.clear();
    auto points = std::make_unique<TRecordingUndoCommand>();
    points->After = &after;
    points->SetCanUndo(true);
    history.PushBufferCommand(std::move(points));
    // A point drag hands over the points themselves and not their shapes. One point is selected on
    // each line, and the one on the locked line is left out, as the line was above.
    free->GetPointList()->GetPoint(1)->SetSelected(true);
    locked->GetPointList()->GetPoint(0)->SetSelected(true);
    // Puts a snap mark on the page so that its removal by StopDragPoint can be seen.
    page->SetSnapPoint(10, 0, QStringLiteral("TCaSnapDrawingRect"));
    m.StartDragPoint();
    m.StopDragPoint();
    EXPECT_EQ(after, std::vector<TObject*>{free->GetPointList()->GetPoint(1)});
    EXPECT_FALSE(page->GetIsDrawSnapPoint());
    EXPECT_EQ(history.Count(), 2);
    history.Clear();
}

TEST_F(ImageMediatorTest, SnappingFollowsTheSettingAndTheHeldKey)
{
    TCaImageMediator& m = Mediator();
    double x = 0, y = 0;
    EXPECT_FALSE(m.SnapPoint(1, 1, x, y)) << "no page";
    AddPage();
    TCaComponent* comp = Place(AddSet());
    Draw(comp, TCaShapePoint::StaticClass(), {{100, 100}});
    TBitmap32 buffer(200, 200);
    m.GetCurBluePrint()->DrawToBuffer(TRect{0, 0, 200, 200}, buffer, 0, 0, 0, 0, 1.0, 1, 1, false);

    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    // The draw settings are shared by the whole process, so the old values are kept here and put
    // back after the loop.
    const bool oldSnap = settings.GetSnapPoint();
    const quint16 oldKey = settings.GetShortKey()->GetLongPressDigitizerSnap();
    // Holding the configured key inverts the setting: key 83 held turns snapping off when it is on
    // and on when it is off. Holding 65 instead changes nothing. A configured key of 0 does not
    // count as held even though it equals the held value 0. The last two rows vary the scale: 12
    // units are 1.2 pixels at 0.1 and 120 pixels at 10.
    struct TCase {
        bool Setting;
        quint16 Key, Held;
        double Scale;
        bool Snaps;
    } cases[] = {{true, 0, 0, 1, true},    {false, 0, 0, 1, false}, {true, 83, 83, 1, false}, {false, 83, 83, 1, true},
                 {true, 83, 65, 1, true},  {true, 0, 0, 0.1, true}, {true, 0, 0, 10, false}};
    for (const TCase& c : cases) {
        settings.SetSnapPoint(c.Setting);
        settings.GetShortKey()->SetLongPressDigitizerSnap(c.Key);
        SetHeldSnapKey(c.Held);
        FProxy.SetScale(c.Scale);
        // Cleared for each row, since a 100 left over from an earlier snap would let the check
        // below pass without a new one.
        x = y = 0;
        // 12 units off: within 15 pixels below scale 1.25.
        EXPECT_EQ(m.SnapPoint(112, 100, x, y), c.Snaps) << c.Setting << " " << c.Key << " " << c.Held << " " << c.Scale;
        if (c.Snaps) {
            EXPECT_EQ(x, 100);
        }
    }
    SetHeldSnapKey(0);
    settings.SetSnapPoint(oldSnap);
    settings.GetShortKey()->SetLongPressDigitizerSnap(oldKey);
}

// Some of these queries also change state, so the order of the steps matters: asking for the
// single selected shape makes it the current one.
TEST_F(ImageMediatorTest, TheQueriesReadTheCurrentPageAndItsSelection)
{
    TCaImageMediator& m = Mediator();
    EXPECT_EQ(m.GetFocusObj(), nullptr) << "no page";
    EXPECT_EQ(m.GetSelectBaseShape(), nullptr);
    TCaBluePrint* page = AddPage();
    TCaComponentSet* lights = AddSet(QStringLiteral("灯具"));
    TCaComponent* lamp = Place(lights);
    TCaComponent* wire = Place(AddSet(QStringLiteral("导线")));
    TCaDigitizerShape* point = Draw(lamp, TCaShapePoint::StaticClass(), {{5, 5}});
    TCaDigitizerShape* line = Draw(wire, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    TCaDigitizerShape* other = Draw(wire, TCaShapeLine::StaticClass(), {{0, 9}, {10, 9}});

    EXPECT_EQ(m.GetCaComponent(point), lamp);
    EXPECT_EQ(m.GetComponentSet(point), lights);
    EXPECT_EQ(m.GetCaComponent(nullptr), nullptr);
    TCaSectionShape* section = m.GetSectionShape(line);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetOwner(), wire->GetSectionShapeList()) << "the line's own section";
    // The same list is used for both calls. It holds one shape after the first and exactly two
    // after the second, so the methods replace its contents instead of adding to them.
    TCaShapeRefList list;
    m.GetSameDigitShapeList(line, list, false);
    EXPECT_EQ(list, TCaShapeRefList{other}) << "the other lines, not the shape itself nor points";
    m.GetLineShapeList(list);
    EXPECT_EQ(list, (TCaShapeRefList{line, other}));

    line->SetSelected(true);
    EXPECT_EQ(m.GetSelectBaseShape(), line);
    EXPECT_EQ(m.GetCurBaseShape(), line) << "the one selected shape becomes current";
    EXPECT_EQ(m.GetFocusObj(), line);
    EXPECT_EQ(m.GetFirstSelectedComponent(), wire);
    // A point of another component joins the selection. With two shapes there is no single answer,
    // so both queries give null instead of the first one.
    point->SetSelected(true);
    EXPECT_EQ(m.GetSelectBaseShape(), nullptr) << "two selected";
    EXPECT_EQ(m.GetFocusObj(), nullptr);
    page->ClearSelectState();
    EXPECT_EQ(m.GetFirstSelectedComponent(), nullptr);

    // The argument is a shape, from which the mediator finds the component and its set and makes
    // both current. Null clears the current component.
    m.SetCurComponent(point);
    EXPECT_EQ(m.GetCurCaComponet(), lamp);
    EXPECT_EQ(m.GetCurCaComponetSet(), lights);
    m.SetCurComponent(nullptr);
    EXPECT_EQ(m.GetCurCaComponet(), nullptr);

    // Changing the current shape closes the drawing of the one before and remembers it as the last
    // operation shape. Without this the line would stay in its drawing state while the point is
    // edited.
    m.SetCurBaseShape(line);
    line->BeginDraw();
    m.SetCurBaseShape(point);
    EXPECT_EQ(line->GetShapeState(), csNone) << "the previous shape stops drawing";
    EXPECT_EQ(m.GetLastOperationShape(), line);

    other->SetLocked(true);
    EXPECT_TRUE(m.AllowMoveShape(line));
    EXPECT_FALSE(m.AllowMoveShape(other)) << "locked";
    point->BeginDraw();
    EXPECT_FALSE(m.AllowMoveShape(point)) << "being drawn";
    point->EndDraw();
    EXPECT_FALSE(m.AllowMoveShape(nullptr));
}

TEST_F(ImageMediatorTest, TheInDrawingSetAndTheSmallStateQueries)
{
    TCaImageMediator& m = Mediator();
    AddPage();
    const std::set<TOpFunc> drawing{opDraw, opNewSection, opSubtractSection, opDigitizer, opNewComponent,
                                    opDrawRegionShape, opNoteShape};
    // Walks the enumeration by number from opNone to opRotateByPoint. An operation added between
    // them is expected not to draw unless it is put in the set above; one added after
    // opRotateByPoint is not reached.
    for (int op = opNone; op <= opRotateByPoint; ++op)
        EXPECT_EQ(m.IsOpFuncInDrawing(TOpFunc(op)), drawing.count(TOpFunc(op)) > 0) << op;
    m.SetOpFunc(opShear);
    EXPECT_TRUE(m.HasShearLineCompHint());
    EXPECT_EQ(m.GetShearLineCompHint(), QStringLiteral("请在线构件上指定断点，按左键确认，右键退出"));
    EXPECT_FALSE(m.GetInDrawing());
    // StartDragPoint merely prepares the drag. InDragingPoint needs the operation and opsDoing
    // together, so it turns true after the state is moved on.
    m.StartDragPoint();
    EXPECT_FALSE(m.InDragingPoint()) << "prepared only";
    m.SetOperationState(opsDoing);
    EXPECT_TRUE(m.InDragingPoint());
    m.SetOpFunc(opDrawRegionShape);
    EXPECT_TRUE(m.InDrawingRegionShape());
    EXPECT_TRUE(m.GetInDrawing());
    // Nothing is selected on this page: HasSelectShape judges by the select mode alone, not by the
    // selection.
    m.SetSelectMode(smLineShape);
    EXPECT_TRUE(m.HasSelectShape());
    m.SetSelectMode(smPoint);
    EXPECT_FALSE(m.HasSelectShape());
    EXPECT_FALSE(m.InDrawingDisposeArea());
    m.StopMutiSelect();
    EXPECT_EQ(m.GetOpFunc(), opNone);
}

// A subtraction needs two things at once, an area as the current shape and the select mode
// smShape. The first two attempts each lack one of them and leave the operation at opNone.
TEST_F(ImageMediatorTest, RegionShapesAndSubtractionsStartFromTheirShapes)
{
    TCaImageMediator& m = Mediator();
    TCaBluePrint* page = AddPage();
    TCaComponentSet* rooms = AddSet(QStringLiteral("房间"));
    TCaComponent* room = Place(rooms);
    TCaDigitizerShape* area = Draw(room, TCaShapeArea::StaticClass(), {{0, 0}, {10, 0}, {10, 10}});
    TCaDigitizerShape* line = Draw(Place(AddSet(QStringLiteral("导线"))), TCaShapeLine::StaticClass(), {{0, 0}, {5, 5}});

    m.SetCurBaseShape(line);
    m.SetSelectMode(smShape);
    m.StartSubstractSection();
    EXPECT_EQ(m.GetOpFunc(), opNone) << "a line is no area";
    m.SetCurBaseShape(area);
    m.SetSelectMode(smPoint);
    m.StartSubstractSection();
    EXPECT_EQ(m.GetOpFunc(), opNone) << "the area is not selected as a shape";
    m.SetSelectMode(smShape);
    m.StartSubstractSection();
    EXPECT_EQ(m.GetOpFunc(), opSubtractSection);
    EXPECT_EQ(m.GetCurCaComponet(), room);

    m.SetOpFunc(opNone);
    // Sets up a current set, a selection and a pick state, all of which StartRegionShape has to
    // clear, so that a region does not begin with leftovers of earlier work.
    m.SetCurComponentSet(rooms);
    area->SetSelected(true);
    m.SetPickupMetafileState(pmLinePick);
    m.StartRegionShape();
    EXPECT_EQ(m.GetOpFunc(), opRegionShape);
    EXPECT_EQ(m.GetOperationState(), opsPrepare);
    EXPECT_EQ(m.GetCurCaComponetSet(), nullptr);
    EXPECT_EQ(m.GetCurBaseShape(), nullptr);
    EXPECT_EQ(m.GetPickupMetafileState(), pmNone);
    EXPECT_TRUE(page->CurSelectedShapeList().empty());
}

TEST_F(ImageMediatorTest, CachedCommandsAreBoundResetStartedAndMadeCurrent)
{
    TCaImageMediator& m = Mediator();
    TTestImageForm form(m);
    m.SetImageForm(&form);
    TGPointF click{12, 34};
    m.SetBridgeCommand(0, 12, 34, click);
    EXPECT_EQ(m.GetCommand(), nullptr) << "no page";

    AddPage();
    // The command list hands out one cached instance per class, so this is the same object that
    // SetBridgeCommand will use. State and handlers left on it would carry over into the next use.
    auto* bridge = dynamic_cast<TCaAutoDisposeLineForBridgeCommand*>(
        TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaAutoDisposeLineForBridgeCommand")));
    ASSERT_NE(bridge, nullptr);
    bool oldHandler = false;
    // Leaves a stale handler and a finished state on the cached instance. SetBridgeCommand has to
    // replace the first and reset the second before it starts the command.
    bridge->OnAfterCommandExecuteEvent = [&](TObject*) { oldHandler = true; };
    bridge->SetCommandState(cmsFinish);
    m.StartDrawing();
    m.SetBridgeCommand(0, 12, 34, click);
    EXPECT_EQ(m.GetCommand(), bridge);
    EXPECT_EQ(bridge->GetCommandState(), cmsPrepare) << "reset, then started";
    EXPECT_EQ(m.GetOpFunc(), opNone);
    // A bound handler is not enough proof, as it could still be the old one. Executing the command
    // and finding oldHandler false shows that it was exchanged.
    EXPECT_TRUE(bool(bridge->OnAfterCommandExecuteEvent));
    (void)bridge->Execute();
    EXPECT_FALSE(oldHandler) << "a handler bound earlier to the cached instance is dropped";
    TGPointF again{0, 0};
    m.SetBridgeCommand(0, 0, 0, again);
    EXPECT_EQ(m.GetCommand(), bridge) << "the same instance";

    // Without a current set the slant command starts nothing.
    m.SetDisposeSlantCompCommand(0, 1, 1, click);
    EXPECT_EQ(m.GetCommand(), bridge);
    // The crossing command takes the bridge's place; the bridge is stopped.
    m.SetPipeCrossingCommand();
    ASSERT_NE(m.GetCommand(), nullptr);
    EXPECT_TRUE(m.GetCommand()->ClassNameIs(QStringLiteral("TCaPipeCrossingCommand")));
    EXPECT_EQ(m.GetCommand()->GetCommandState(), cmsPrepare);
    // The bridge can still be read after it was replaced, because the command list and not the
    // mediator keeps it.
    EXPECT_EQ(bridge->GetCommandState(), cmsFinish);
    m.SetCommand(nullptr);
}

} // namespace
