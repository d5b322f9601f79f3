// The view's answers to the controller's events, as the controller fires them: operation
// changes, entering and stopping a drawing, points added, the scale set.
#include "ViewDrawingSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaForceDisposeParasitCompCommand.h"
#include "Drawing/view/fmCreateAxis.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QAbstractButton>
#include <QLineEdit>

using namespace viewtest;

namespace {

// The tests compare the whole question, so a change of wording in the view has to be made here
// too.
const QString KDuplicate = QStringLiteral("该处已存在相同构件，是否重复绘制？");

class HandlersTest : public DrawingViewTest {
protected:
    // A run of the set being drawn, current, in operation opDraw and state opsDoing.
    TCaDigitizerShape* DrawingRun(TCaComponentSet* ASet, std::initializer_list<TGPointF> APoints)
    {
        // Leaves the controller as it stands in the middle of a drawing, so that a test can go
        // straight to StopDrawing without any mouse input.
        Mediator().SetCurComponentSet(ASet);
        TCaDigitizerShape* shape = Draw(Place(ASet), TCaShapeLine::StaticClass(), APoints);
        FPage->SetCurBaseShape(shape);
        Mediator().SetOpFunc(opDraw);
        Mediator().SetOperationState(opsDoing);
        return shape;
    }
    // Counts the marks of the whole page. Since earlier runs leave theirs behind, the tests
    // compare the count before and after.
    int MarkCount() const { return FPage->GetExponentShapeList()->Count(); }
};

} // namespace

TEST_F(HandlersTest, LeavingANewComponentStopsDrawingUnlessItTurnsIntoDrawing)
{
    Mediator().SetCurComponentSet(AddSet(QStringLiteral("灯具"), tdtPoint));
    // Pairs the operation that follows a new component with the number of stops it should cause:
    // none when it turns into drawing a component or a note, one for the others listed.
    const struct {
        TOpFunc New;
        int Stops;
    } cases[] = {{opDraw, 0}, {opNoteShape, 0}, {opPan, 1}, {opNone, 1}, {opCopy, 1}, {opNewSection, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Mediator().StartNewComponent());
        // Reset after the component is started, so that only stops caused by the change of
        // operation are counted.
        View().Stops = 0;
        Mediator().SetOpFunc(c.New);
        EXPECT_EQ(View().Stops, c.Stops) << int(c.New);
        EXPECT_EQ(Mediator().GetOpFunc(), c.New);
        // Back to no operation, so that each round starts its component from the same state.
        Mediator().SetOpFunc(opNone);
    }
    // Leaving a drawing always stops it, once.
    Mediator().SetOpFunc(opDraw);
    View().Stops = 0;
    Mediator().SetOpFunc(opNewComponent);
    EXPECT_EQ(View().Stops, 1);
}

TEST_F(HandlersTest, PanAndCopyKeepTheCursorTheDrawingOperationsTakeTheCrossHair)
{
    for (TOpFunc keeps : {opPan, opCopy, opMutiSelect, opMoveShape}) {
        // The hand cursor is set after this change and not before, because changing to opNone
        // itself brings the cross hair, as the second loop shows.
        Mediator().SetOpFunc(opNone);
        FView->SetImageCursor(crHand);
        Mediator().SetOpFunc(keeps);
        EXPECT_EQ(FView->GetImageCursor(), crHand) << int(keeps);
    }
    for (TOpFunc cross : {opDraw, opDragPoint, opMouseZoom, opNote, opNoteShape, opDisposeAreaNum, opNone}) {
        // Panning is a start that leaves the cursor alone. It also makes the last entry, opNone, a
        // real change of operation.
        Mediator().SetOpFunc(opPan);
        FView->SetImageCursor(crHand);
        Mediator().SetOpFunc(cross);
        EXPECT_EQ(FView->GetImageCursor(), crCrossHairs) << int(cross);
    }
}

TEST_F(HandlersTest, LeavingAShadowPlacementForgetsItsMaster)
{
    TCaComponent* comp = Place(AddSet(QStringLiteral("灯具"), tdtPoint));
    // The master is set once the placement is running, so that leaving it is the one change that
    // can clear the master.
    Mediator().SetOpFunc(opShadowShape);
    Mediator().SetMasterShape(Draw(comp, TCaShapePoint::StaticClass(), {{5, 5}}));
    Mediator().SetOpFunc(opNone);
    EXPECT_EQ(Mediator().GetMasterShape(), nullptr);
}

TEST_F(HandlersTest, EnteringADrawingStartsAtThePointsTheShapeHas)
{
    TCaComponent* comp = Place(AddSet(QStringLiteral("电线"), tdtLines));
    FPage->SetCurBaseShape(Draw(comp, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}, {10, 10}}));
    Mediator().OnAfterEnterDrawingEvent(opDraw);
    // With three points present the index is 3, the position of the first point still to come.
    // Without a current shape it falls back to 0.
    EXPECT_EQ(Mediator().GetStartPointIndex(), 3);
    FPage->SetCurBaseShape(nullptr);
    Mediator().OnAfterEnterDrawingEvent(opDraw);
    EXPECT_EQ(Mediator().GetStartPointIndex(), 0);
}

TEST_F(HandlersTest, TraysAndVirtualPipesGetAWiringSituationMarkBusbarTrunkingDoesNot)
{
    // The name alone does not decide: a virtual pipe gets its mark with a water pipe subclass and
    // none with the busbar trunking one.
    const struct {
        const char* Name;
        const char* SubClass;
        int Marks;
    } cases[] = {
        {"桥架", "强电桥架", 1},
        {"线槽", "金属线槽", 1},
        {"虚拟管道", "给水管", 1},
        {"虚拟管道", "低压封闭式插接母线槽", 0},
        {"母线槽", "低压封闭式插接母线槽", 0},
        {"电线", "导线", 0},
    };
    double y = 0;
    for (const auto& c : cases) {
        TCaComponentSet* set = AddSet(QString::fromUtf8(c.Name), tdtLines, {}, QString::fromUtf8(c.SubClass));
        const int before = MarkCount();
        TCaDigitizerShape* run = DrawingRun(set, {{0, y}, {300, y}});
        Mediator().StopDrawing(false);
        EXPECT_EQ(MarkCount() - before, c.Marks) << c.Name;
        EXPECT_EQ(run->GetExponentShape() != nullptr, c.Marks == 1) << c.Name;
        EXPECT_EQ(Mediator().GetStartPointIndex(), 0);
        // Moves each run 50 units on, so that no two lie on each other and raise the duplicate
        // question; the last line of the test checks that nothing was asked.
        y += 50;
    }
    // A run that has its mark gets no second one.
    TCaComponentSet* trays = AddSet(QStringLiteral("桥架2"), tdtLines, {}, QStringLiteral("桥架"));
    TCaDigitizerShape* run = DrawingRun(trays, {{0, 500}, {300, 500}});
    Mediator().StopDrawing(false);
    const int marks = MarkCount();
    // The first stop ended the drawing, so the state is set up again for the same run before it is
    // stopped a second time.
    FPage->SetCurBaseShape(run);
    Mediator().SetOpFunc(opDraw);
    Mediator().SetOperationState(opsDoing);
    Mediator().StopDrawing(false);
    EXPECT_EQ(MarkCount(), marks);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(QLatin1Char('|')).toStdString();
}

TEST_F(HandlersTest, NoToTheDuplicateQuestionRemovesTheRunYesKeepsIt)
{
    TCaComponentSet* wires = AddSet(QStringLiteral("电线"), tdtLines, {{QStringLiteral("安装高度"), QStringLiteral("3")}});
    Draw(Place(wires), TCaShapeLine::StaticClass(), {{0, 0}, {200, 0}});
    TCaComponent* device = Place(AddSet(QStringLiteral("插座"), tdtPoint));
    Draw(device, TCaShapePoint::StaticClass(), {{200, 0}});
    // The device sits at (200, 0), where the new run starts. Its loop is noted to prove that a
    // refused run leaves the device unchanged.
    const QString loop = device->GetLoop();
    Redraw();

    Answer = mrNo;
    // Drawn from right to left over a run that goes from left to right: the direction does not
    // matter for being a duplicate.
    DrawingRun(wires, {{200, 0}, {0, 0}});
    // Counted with the new run already on the page: first run, device and new run make 3. No
    // brings it down to 2, and drawing again with Yes brings it back to 3.
    const int shapes = ShapeCount();
    Mediator().StopDrawing(false);
    ASSERT_EQ(Asked, QStringList{KDuplicate});
    EXPECT_EQ(AskedButtons[0], MsgDlgButtons({mbYes, mbNo}));
    EXPECT_EQ(ShapeCount(), shapes - 1);
    EXPECT_EQ(FPage->GetCurBaseShape(), nullptr);
    EXPECT_EQ(device->GetLoop(), loop);

    Asked.clear();
    Answer = mrYes;
    TCaDigitizerShape* kept = DrawingRun(wires, {{200, 0}, {0, 0}});
    Mediator().StopDrawing(false);
    EXPECT_EQ(Asked, QStringList{KDuplicate});
    EXPECT_EQ(ShapeCount(), shapes);
    EXPECT_GE(FPage->GetDigitizerShapeList()->IndexOf(kept), 0);

    // A run elsewhere raises no question.
    Asked.clear();
    DrawingRun(wires, {{0, 300}, {200, 300}});
    Mediator().StopDrawing(false);
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(HandlersTest, AHostedDeviceWithoutHostAsksBeforeItIsPlacedByForce)
{
    // The forced placement registers with its own work; the test stands in for it.
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaForceDisposeParasitCompCommand>();
    TCaComponentSet* valves = AddSet(QStringLiteral("阀门"), tdtPoint);
    // Set on the template before the component is placed, because the component takes the property
    // from there; the check below confirms it.
    valves->GetCurrentTemplate()->SetIsParasitic(true);
    Mediator().SetCurComponentSet(valves);
    TCaComponent* comp = Place(valves);
    ASSERT_TRUE(comp->GetIsParasitic());
    TCaDigitizerShape* shape = Draw(comp, TCaShapePoint::StaticClass(), {{40, 40}});
    FPage->SetCurBaseShape(shape);
    const QString name = shape->GetDigitizerName();

    // With its host: no question, the panes refresh, a point shape starts the next one.
    Mediator().SetOpFunc(opDraw);
    View().Stops = 0;
    // The second argument says whether a host was found, so the test can choose either case
    // without building a host.
    Mediator().OnAfterAddPoint(shape, true);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_GE(View().Stops, 1);
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);

    // A hosted run goes on drawing.
    TCaComponentSet* hosted = AddSet(QStringLiteral("穿线管"), tdtLines);
    hosted->GetCurrentTemplate()->SetIsParasitic(true);
    // A line can take further points, so unlike the point shape above it causes no stop and no new
    // component.
    TCaDigitizerShape* run = Draw(Place(hosted), TCaShapeLine::StaticClass(), {{0, 0}, {30, 0}});
    Mediator().SetOpFunc(opDraw);
    View().Stops = 0;
    Mediator().OnAfterAddPoint(run, true);
    EXPECT_EQ(View().Stops, 0);
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_TRUE(Asked.isEmpty());
    Mediator().SetOpFunc(opNewComponent);

    // Without: the question; No leaves the point as drawn.
    Answer = mrNo;
    Mediator().OnAfterAddPoint(shape, false);
    // The name appears twice in the text, so it is put together from the name the shape has at run
    // time.
    const QString question = QStringLiteral("当前鼠标位置找不到【") + name + QStringLiteral("】的宿主，\n\r强制布置后，【") + name +
                             QStringLiteral("】的规格将无法自动获取宿主的规格。\n\r是否强制布置？");
    ASSERT_EQ(Asked, QStringList{question});
    EXPECT_EQ(AskedButtons[0], MsgDlgButtons({mbYes, mbNo}));
    EXPECT_EQ(Mediator().GetCommand(), nullptr);

    // Yes: the forced placement starts with the set and the last left press.
    Answer = mrYes;
    // No mouse press took place in this test, so the last press position is given by hand.
    FView->SetLMouseDownPoint({40, 40});
    Mediator().OnAfterAddPoint(shape, false);
    auto* command = dynamic_cast<TCaForceDisposeParasitCompCommand*>(Mediator().GetCommand());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetComponentSet(), valves);
}

TEST_F(HandlersTest, SettingTheScaleResumesTheComponentOrStartsTheAxisGrid)
{
    TCaComponentSet* lamps = AddSet(QStringLiteral("灯具"), tdtPoint);
    Mediator().SetCurComponentSet(lamps);

    // A component was being started: it starts again, through the new-digitizer wizard, which
    // needs a classification to file the new class under.
    FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("灯具"));
    Mediator().SetOpFunc(opDraw);
    Mediator().SetLastComponentType(tdtPoint);
    // Set up before the event is fired, as the wizard is modal and the call returns only once it
    // is finished. The name is entered before moving on to the page with the finish button.
    WhenModal<TfrmNewDigitizerWizard>([](TfrmNewDigitizerWizard* AWizard) {
        AWizard->edtName->setText(QStringLiteral("吸顶灯"));
        AWizard->next();
        AWizard->button(QWizard::FinishButton)->click();
    });
    Mediator().OnAfterBluePrintScaleSetted();
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);

    // None was: the axis grid dialog opens, unless a ruler was drawn.
    Mediator().SetLastComponentType(tdtNone);
    Mediator().SetOpFunc(opDraw);
    bool opened = false;
    WhenModal<TfrmCreateAxis>([&opened](TfrmCreateAxis* ADialog) {
        opened = true;
        ADialog->btnCancel->click();
    });
    Mediator().OnAfterBluePrintScaleSetted();
    EXPECT_TRUE(opened);

    // A length of 0 makes the new dimension a ruler; the same call with 5 at the end of this part
    // makes an ordinary dimension.
    ASSERT_TRUE(Mediator().NewDimension(FPage, 0, QStringLiteral("mm"), false, false));
    ASSERT_TRUE(Mediator().IsShapeDimensionRuler(Mediator().GetCurBaseShape()));
    opened = false;
    // Still waits for the dialog although none is expected: one that opened by mistake would be
    // noted and closed instead of blocking the test.
    WhenModal<TfrmCreateAxis>([&opened](TfrmCreateAxis* ADialog) {
        opened = true;
        ADialog->btnCancel->click();
    });
    Mediator().OnAfterBluePrintScaleSetted();
    // Gives a dialog opened late the time to show up before its absence is checked.
    QTest::qWait(50);
    EXPECT_FALSE(opened);
    ASSERT_TRUE(Mediator().NewDimension(FPage, 5, QStringLiteral("mm"), false, false));
    EXPECT_FALSE(Mediator().IsShapeDimensionRuler(Mediator().GetCurBaseShape()));

    // Outside a drawing nothing happens.
    Mediator().SetOpFunc(opPan);
    // With a drawing running this type would start the component again, so only the operation can
    // be what holds it back.
    Mediator().SetLastComponentType(tdtPoint);
    Mediator().OnAfterBluePrintScaleSetted();
    EXPECT_EQ(Mediator().GetOpFunc(), opPan);
}

TEST_F(HandlersTest, RemovedShapesRefreshThePanesUnlessHeldBack)
{
    // Two observers that only count their updates, one for each pane, so that a pane left out
    // would show.
    struct TPane : ICaFrmObserver {
        void UpdateFrm() override { ++Updates; }
        bool NeedRefresh() override { return false; }
        int Updates = 0;
    } pages, sets;
    FView->SetPageForm(&pages);
    FView->SetComponentSetForm(&sets);
    Mediator().OnAfterRemoveShapeEvent();
    EXPECT_EQ(pages.Updates, 1);
    EXPECT_EQ(sets.Updates, 1);
    FView->SetRetardUpdate(true);
    Mediator().OnAfterRemoveShapeEvent();
    // Still 1 from the first event: the second one was held back.
    EXPECT_EQ(pages.Updates, 1);
    FView->SetRetardUpdate(false);
    // The observers live on the stack of this test, so the view has to forget them before they go
    // out of scope.
    FView->SetPageForm(nullptr);
    FView->SetComponentSetForm(nullptr);
}
