// The editing actions of the drawing view on real shapes of a shown page: arc points, breaks,
// hiding, start points of trays, the quantity switch and select-all, with the undo history
// looked at after each.
#include "ViewCommandDoubles.h"
#include "ViewDrawingSupport.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/quantities/forms/unFrmCustomShowSubtotal.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QListWidget>
#include <QAction>
#include <QMenu>

using namespace viewtest;

namespace {

// An entry that can be taken back, so that the history is not empty.
class TUndoable : public TCaBaseUndoCommand {
public:
    bool CanUndo() const override { return true; }
};

// The undo history is a process-wide list, so this fixture empties it before and after each test.
// The counts the tests compare against, 0 and 1, are therefore absolute: 1 means the step from
// OneStep is still there, 0 means the action removed it.
class EditActionsTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the page and the controller used by the tests are its
        // work. Clearing the history afterwards also drops whatever the set-up itself may have
        // recorded.
        DrawingViewTest::SetUp();
        History().Clear();
    }
    void TearDown() override
    {
        // Runs in the opposite order to SetUp: history and current command go while the view of
        // the base fixture still exists.
        History().Clear();
        Mediator().SetCommand(nullptr);
        DrawingViewTest::TearDown();
    }
    static TCaUndoCommandList& History() { return TCaUndoCommandList::GetInstance(); }
    // One step in the history that a barrier entry would remove.
    static void OneStep()
    {
        // A negative result means the list refused the entry. The ASSERT macros leave only this
        // helper, not the calling test, which goes on with the failure recorded.
        ASSERT_GE(History().AddCommand(std::make_unique<TUndoable>()), 0);
        ASSERT_EQ(History().Count(), 1);
    }
    QAction* Act(const char* AName) const { return FView->Action(QString::fromLatin1(AName)); }
    // A selected, current run through the points with the vertex at APick picked.
    TCaDigitizerShape* PickedRun(TCaComponentSet* ASet, std::initializer_list<TGPointF> APoints, TGPointF APick)
    {
        // The shape has to be selected and current, with the controller in point mode, before the
        // hit is made. The result of PointHit is dropped because its side effect is what counts:
        // the shape remembers the vertex, and GetLastPickPoint returns it afterwards.
        TCaDigitizerShape* shape = Draw(Place(ASet), TCaShapeLine::StaticClass(), APoints);
        shape->SetSelected(true);
        FPage->SetCurBaseShape(shape);
        Mediator().SetSelectMode(smPoint);
        (void)shape->PointHit(float(APick.x), float(APick.y), 1);
        return shape;
    }
    static bool IsArc(TCaBaseShape* AShape, int AIndex)
    {
        // A point of another class, or no point at all, makes the cast null and so counts as no
        // arc.
        auto* point = dynamic_cast<TCaComplexPoint*>(AShape->GetPointList()->GetPoint(AIndex));
        return point && point->GetIsArcPoint();
    }
};

} // namespace

TEST_F(EditActionsTest, ArcPointsAreRefusedAtTheEndsOfARunAndTakenInside)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    // The pick lands on vertex 0 of three, an end of the run, where the action must leave the
    // point alone.
    TCaDigitizerShape* end = PickedRun(set, {{10, 10}, {200, 10}, {200, 100}}, {10, 10});
    OneStep();
    Act("actArcPoint")->trigger();
    EXPECT_FALSE(IsArc(end, 0));
    EXPECT_EQ(History().Count(), 1) << "nothing happened, nothing recorded";
    // The first run must not stay selected or current, or the next trigger could still be about
    // it.
    Mediator().Clear();
    TCaDigitizerShape* inside = PickedRun(set, {{10, 300}, {200, 300}, {200, 400}}, {200, 300});
    // Makes sure the pick landed on the inner vertex, so that a failure further down is the
    // action's and not the hit test's.
    ASSERT_EQ(inside->GetLastPickPoint(), inside->GetPointList()->GetPoint(1));
    Act("actArcPoint")->trigger();
    EXPECT_TRUE(IsArc(inside, 1));
    EXPECT_TRUE(Act("actArcPoint")->isChecked());
    // The step from the first half was still in the list after the refusal, so the count goes from
    // 1 to 0 here without a second OneStep.
    EXPECT_EQ(History().Count(), 0) << "the arc entry empties the history";
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(EditActionsTest, TheStartPointOfATrayStaysAPlainPointEitherWay)
{
    TCaComponentSet* set = AddSet(QStringLiteral("桥架"), tdtLines, {}, QStringLiteral("桥架"));
    TCaDigitizerShape* tray = PickedRun(set, {{10, 10}, {200, 10}, {200, 100}, {300, 100}}, {200, 10});
    // The start point is vertex 1 at (200, 10), the very vertex that was just picked.
    Mediator().GetCaComponent(tray)->SetStartPointIndex(1);
    OneStep();
    // Triggering a checkable action flips it before its handler runs. Starting from false asks for
    // an arc and starting from true asks for a plain point; both directions must end in the same
    // refusal.
    for (bool checked : {false, true}) {
        Asked.clear();
        Act("actArcPoint")->setChecked(checked);
        Act("actArcPoint")->trigger();
        EXPECT_EQ(Asked, QStringList{QStringLiteral("起点无法转成弧形点！")}) << checked;
        EXPECT_FALSE(IsArc(tray, 1));
        // The entry from OneStep survives both rounds, so the second round starts from the same
        // history as the first.
        EXPECT_EQ(History().Count(), 1) << "the dropped entry leaves the history";
    }
    // Another inner vertex of the tray may be an arc.
    (void)tray->PointHit(200, 100, 1);
    // Set by hand so that the flip in trigger turns the arc on, whatever state the refusals above
    // left the action in.
    Act("actArcPoint")->setChecked(false);
    Act("actArcPoint")->trigger();
    EXPECT_TRUE(IsArc(tray, 2));
}

TEST_F(EditActionsTest, ARefusedBreakKeepsShapeAndHistoryAnInnerBreakSplitsTheRun)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    // Each end of the run has its own message, so the table pairs the picked end with the text
    // expected for it.
    const struct {
        TGPointF Pick;
        const char* Message;
    } ends[] = {{{10, 10}, "第一个点无法打断！"}, {{200, 100}, "最后一个点无法打断！"}};
    TCaDigitizerShape* run = PickedRun(set, {{10, 10}, {200, 10}, {200, 100}}, {10, 10});
    OneStep();
    for (const auto& e : ends) {
        Asked.clear();
        (void)run->PointHit(float(e.Pick.x), float(e.Pick.y), 1);
        Act("actBreak")->trigger();
        EXPECT_EQ(Asked, QStringList{QString::fromUtf8(e.Message)});
        // A refusal must change nothing: still three points, one shape and one step, which also
        // lets the second round reuse the same run.
        EXPECT_EQ(run->GetPointList()->Count(), 3);
        EXPECT_EQ(ShapeCount(), 1);
        EXPECT_EQ(History().Count(), 1);
    }
    (void)run->PointHit(200, 10, 1);
    Act("actBreak")->trigger();
    // Breaking at (200, 10) turns one run of three points into two shapes. The original object
    // survives as one of them and is left with two points, so the pointer held here stays usable.
    EXPECT_EQ(ShapeCount(), 2);
    EXPECT_EQ(run->GetPointList()->Count(), 2);
    EXPECT_EQ(History().Count(), 0);
}

TEST_F(EditActionsTest, HidingANoteKeepsTheHistoryHidingAShapeEmptiesIt)
{
    auto note = std::make_unique<TCaNote>();
    // The note gets its owner before it is handed over, and the raw pointer is taken now because
    // the unique_ptr is null after the move.
    note->SetOwner(FPage->GetNoteList());
    TCaNote* raw = note.get();
    (void)FPage->GetNoteList()->IOwningList::Add(std::move(note));
    raw->SetSelected(true);
    Mediator().SetCurrentNote(raw);
    OneStep();
    Act("actHideNote")->trigger();
    EXPECT_FALSE(raw->GetVisible());
    // This step is deliberately left in place: the second half adds none of its own, so the 0 at
    // its end can only come from hiding the run.
    EXPECT_EQ(History().Count(), 1);
    // Drops the note from the selection, so that the second action has just the run to deal with.
    Mediator().Clear();

    TCaDigitizerShape* run = Draw(Place(AddSet(QStringLiteral("电线"), tdtLines)), TCaShapeLine::StaticClass(),
                                  {{10, 10}, {200, 10}});
    run->SetSelected(true);
    Act("actHide")->trigger();
    EXPECT_FALSE(run->GetVisible());
    EXPECT_EQ(History().Count(), 0);
}

TEST_F(EditActionsTest, SelectAllTakesOnlyVisibleShapesAndNotes)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    TCaDigitizerShape* shown = Draw(Place(set), TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}});
    TCaDigitizerShape* hidden = Draw(Place(set), TCaShapeLine::StaticClass(), {{10, 50}, {200, 50}});
    hidden->SetVisible(false);
    std::vector<TCaNote*> notes;
    for (bool visible : {true, false}) {
        auto note = std::make_unique<TCaNote>();
        note->SetOwner(FPage->GetNoteList());
        // The pointer is stored before the move empties the unique_ptr; the visibility is then set
        // through the stored one.
        notes.push_back(note.get());
        (void)FPage->GetNoteList()->IOwningList::Add(std::move(note));
        notes.back()->SetVisible(visible);
    }
    // The key goes to the image widget and not to the action, so the test also covers the way from
    // the keyboard to select-all.
    QTest::keyClick(FView->Image, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(shown->GetSelectionMark());
    EXPECT_FALSE(hidden->GetSelectionMark());
    EXPECT_TRUE(notes[0]->GetSelectionMark());
    EXPECT_FALSE(notes[1]->GetSelectionMark());
}

namespace {

// Swaps the command class registered under the start point command's name for a recording double,
// and puts the real class back afterwards. The view looks the command up by name, so it gets the
// double without knowing.
class StartPointTest : public EditActionsTest {
protected:
    void SetUp() override
    {
        EditActionsTest::SetUp();
        // Static because the factory is given its address: the one object serves all tests of this
        // fixture and outlives each of them.
        static const TClassRef cls(QStringLiteral("TCaSetStartPointCommand"), TCaBaseCommand::StaticClass(),
                                   &NewStartPointCommand);
        FClass = &cls;
        // The stand-in records what the view hands the command; the real one steps aside.
        FReal = TCaCommandFactory::GetInstance().GetCommandClassByName(QStringLiteral("TCaSetStartPointCommand"));
        // Both classes carry the same name, so the real one has to leave before the double is
        // registered. If none was registered FReal stays null, and TearDown has nothing to put
        // back.
        if (FReal)
            TCaCommandFactory::GetInstance().UnregisterCommand(FReal);
        // A fatal failure here keeps the test body from running, so no test works with the real
        // command by mistake.
        ASSERT_GE(TCaCommandFactory::GetInstance().RegisterCommand(FClass), 0);
        // Drops instances made earlier, as the lookup by name could otherwise still find one of
        // the real class.
        TCaCommandList::GetInstance().Clear();
    }
    void TearDown() override
    {
        // The controller lets go of the command before the list that holds it is cleared. After
        // that the double is unregistered first and the real class returns under the freed name.
        Mediator().SetCommand(nullptr);
        TCaCommandList::GetInstance().Clear();
        TCaCommandFactory::GetInstance().UnregisterCommand(FClass);
        if (FReal)
            (void)TCaCommandFactory::GetInstance().RegisterCommand(FReal);
        EditActionsTest::TearDown();
    }
    // Null if the list holds an instance of another class under that name. The tests use the
    // result without checking it, partly even before the action is triggered.
    TStartPointCommand* Command() const
    {
        return dynamic_cast<TStartPointCommand*>(
            TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaSetStartPointCommand")));
    }
    // A right click at the drawing point, as it opens the menu; the menu is closed again.
    void RightClickAt(double X, double Y)
    {
        // The point is given in drawing units and converted to a pixel, so the position the view
        // reads back may be off by a fraction. The open menu is hidden because a popup would take
        // the input that follows.
        QTest::mouseClick(FView->Image, Qt::RightButton, Qt::NoModifier, FView->DrawingToScreen(X, Y));
        QApplication::processEvents();
        FView->popMenuImage->hide();
    }
    const TClassRef* FClass = nullptr;
    const TClassRef* FReal = nullptr;
};

} // namespace

TEST_F(StartPointTest, SettingAStartPointBreaksTheTraysSetsItAndEmptiesTheHistory)
{
    TCaComponentSet* set = AddSet(QStringLiteral("桥架"), tdtLines, {}, QStringLiteral("桥架"));
    // The trays cross at (300, 200), which is inside both, so each has to gain a vertex there. The
    // wire crosses the first tray at (400, 200) and must not gain any.
    TCaDigitizerShape* across = Draw(Place(set), TCaShapeLine::StaticClass(), {{100, 200}, {500, 200}});
    TCaDigitizerShape* down = Draw(Place(set), TCaShapeLine::StaticClass(), {{300, 100}, {300, 400}});
    // A wire across the trays is no tray: it keeps its points.
    TCaDigitizerShape* wire =
        Draw(Place(AddSet(QStringLiteral("电线"), tdtLines)), TCaShapeLine::StaticClass(), {{400, 100}, {400, 300}});
    Redraw();
    RightClickAt(300, 200);
    OneStep();
    // At the click, the command sees both trays with their new shared vertex.
    int pointsSeen = 0;
    // The check runs inside the command's click, which proves the order: the trays are already
    // broken, and the command is the controller's current one, when the click arrives.
    Command()->OnClick = [&](TGPointF) {
        pointsSeen = across->GetPointList()->Count() + down->GetPointList()->Count();
        EXPECT_EQ(Mediator().GetCommand(), Command());
    };
    Act("actAddStartPoint")->trigger();
    // Each tray went from 2 to 3 points, which makes 6; a count of 4 would mean the click came
    // before the break.
    EXPECT_EQ(pointsSeen, 6);
    EXPECT_DOUBLE_EQ(across->GetPointList()->GetPoint(1)->GetX(), 300);
    EXPECT_DOUBLE_EQ(down->GetPointList()->GetPoint(1)->GetY(), 200);
    EXPECT_EQ(wire->GetPointList()->Count(), 2);
    ASSERT_EQ(Command()->Flags, std::vector<bool>{true});
    // Fatal, because the next lines read the first element.
    ASSERT_EQ(Command()->Clicks.size(), 1u);
    EXPECT_NEAR(Command()->Clicks[0].x, 300, 1);
    EXPECT_NEAR(Command()->Clicks[0].y, 200, 1);
    // The command is current only for the length of its click.
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(History().Count(), 0);
}

TEST_F(StartPointTest, ClearingAStartPointBreaksNothingAndKeepsTheHistory)
{
    TCaComponentSet* set = AddSet(QStringLiteral("桥架"), tdtLines, {}, QStringLiteral("桥架"));
    TCaDigitizerShape* across = Draw(Place(set), TCaShapeLine::StaticClass(), {{100, 200}, {500, 200}});
    // This second tray crosses the first as in the test above, so a break made by mistake would
    // show as a third point.
    Draw(Place(set), TCaShapeLine::StaticClass(), {{300, 100}, {300, 400}});
    Redraw();
    RightClickAt(300, 200);
    OneStep();
    Act("actDeleteStartPoint")->trigger();
    EXPECT_EQ(across->GetPointList()->Count(), 2);
    // The same command class serves both actions; the flag alone tells clearing from setting.
    EXPECT_EQ(Command()->Flags, std::vector<bool>{false});
    EXPECT_EQ(Command()->Clicks.size(), 1u);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(History().Count(), 1);
}

TEST_F(EditActionsTest, TheQuantitySwitchCountsTheComponentsThatFailed)
{
    TCaComponentSet* set = AddSet(QStringLiteral("灯具"), tdtPoint);
    std::vector<TCaDigitizerShape*> shapes;
    for (int i = 0; i < 3; ++i) {
        TCaComponent* comp = Place(set);
        // Two of the three have a quantity to drop.
        if (i != 1)
            comp->GetParamList()->AddParam(QStringLiteral("数量"), QStringLiteral("数量"), QStringLiteral("1"), false,
                                           ParamGroupCalcResult, ptNumber, pitInput, etEditBox);
        shapes.push_back(Draw(comp, TCaShapePoint::StaticClass(), {{100.0 + 50 * i, 100}}));
        shapes.back()->SetSelected(true);
    }
    OneStep();
    // Left unchecked so that trigger hands the action its checked state, which drops the quantity.
    Act("actRemoveSummaryQty")->setChecked(false);
    Act("actRemoveSummaryQty")->trigger();
    // Components 0 and 2 have the parameter and component 1 has not, hence three selected and one
    // failed. The failure does not hold back the others: the parameter of shape 0 is gone and the
    // history is emptied.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("当前选中的3个构件，1个不计工程量操作失败！")});
    EXPECT_EQ(Mediator().GetCaComponent(shapes[0])->GetParamList()->GetItemByCode(QStringLiteral("数量")), nullptr);
    EXPECT_EQ(History().Count(), 0);
    // A shape whose properties may not be shown stops the action without a word.
    Asked.clear();
    Mediator().SetSelectMode(smLabel);
    Act("actRemoveSummaryQty")->trigger();
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(EditActionsTest, StackingOrderMovesTheCurrentShapeToTheTopOrBottomOfItsList)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    TCaDigitizerShape* first = Draw(Place(set), TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}});
    Draw(Place(set), TCaShapeLine::StaticClass(), {{10, 50}, {200, 50}});
    TCaDigitizerShapeList* list = FPage->GetDigitizerShapeList();
    first->SetSelected(true);
    FPage->SetCurBaseShape(first);
    Mediator().SetSelectMode(smShape);
    OneStep();
    Act("actBringtoFront")->trigger();
    // The list runs from bottom to top, so the last index is the front and index 0 the back.
    EXPECT_EQ(list->IndexOf(first), list->Count() - 1);
    EXPECT_FALSE(first->GetSelectionMark());
    EXPECT_EQ(History().Count(), 0);
    // The shape lost its selection mark with the first move, so this one works on it as the
    // current shape.
    Act("actSendtoBack")->trigger();
    EXPECT_EQ(list->IndexOf(first), 0);
}

TEST_F(EditActionsTest, TheQuantityWindowListsTheSelectedComponents)
{
    TCaComponentSet* set = AddSet(QStringLiteral("灯具"), tdtPoint);
    for (int i = 0; i < 2; ++i)
        Draw(Place(set), TCaShapePoint::StaticClass(), {{100.0 + 50 * i, 100}})->SetSelected(true);
    // Starts at a value no list can have, so a window that never opened fails the test.
    int rows = -1;
    QString title;
    // Has to be set up before the trigger, which returns only after the modal window closes; the
    // reject at the end is what closes it.
    WhenModal<TfrmCustomShowSubtotal>([&](TfrmCustomShowSubtotal* ADialog) {
        rows = int(ADialog->ComponentListForSum().size());
        title = ADialog->windowTitle();
        ADialog->reject();
    });
    Act("actSummaryQty")->trigger();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(title, QStringLiteral("查看工程量"));
}

TEST_F(EditActionsTest, AParameterChangeWhileDrawingGoesOnWithANewComponentFromTheLastPoint)
{
    // A current system number, without which no component is made.
    FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("导线"));
    FPrj->SetCurPrjSepc(QStringLiteral("电气"));
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    ASSERT_NE(loops, nullptr);
    // AddLoop returns an index, which is turned into the loop itself to make it current.
    loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("WL1"))));
    Mediator().SetCurrentLoop(QStringLiteral("WL1"));
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines);
    Mediator().SetCurComponentSet(set);
    TCaDigitizerShape* run = Draw(Place(set), TCaShapeLine::StaticClass(), {{10, 10}, {200, 10}});
    FPage->SetCurBaseShape(run);
    Mediator().SetOpFunc(opDraw);
    Mediator().SetOperationState(opsDoing);
    // Checks that the state built by hand counts as a running drawing; otherwise the call below
    // would prove nothing.
    ASSERT_TRUE(FView->CanPauseDraw());
    FView->CompInputParamChanged();
    auto* next = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, run);
    // The new run holds one point, (200, 10), which is the last point of the old one. The old run
    // keeps its two points, so the line goes on without a gap.
    ASSERT_EQ(next->GetPointList()->Count(), 1);
    EXPECT_DOUBLE_EQ(next->GetPointList()->GetPoint(0)->GetX(), 200);
    EXPECT_DOUBLE_EQ(next->GetPointList()->GetPoint(0)->GetY(), 10);
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetOperationState(), opsDoing);
    EXPECT_EQ(run->GetPointList()->Count(), 2);
    // Outside a drawing nothing happens.
    Mediator().SetOpFunc(opNone);
    // Counted right before the call, so the shape added above does not matter.
    const int shapes = ShapeCount();
    FView->CompInputParamChanged();
    EXPECT_EQ(ShapeCount(), shapes);
}
