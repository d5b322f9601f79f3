// Starting drawing operations from the view: the built-in note set, the note rectangle, and
// continuing with a component chosen in the continue dialog.
#include "ViewLoopedSupport.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "Drawing/view/fmContinueWith.h"
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace viewtest;

namespace {

// The draw settings are one shared instance, so a zoom set in one test would still hold in the
// next. The fixture saves it before each test and puts it back afterwards.
class StartDrawingTest : public LoopedDrawingTest {
protected:
    void SetUp() override
    {
        LoopedDrawingTest::SetUp();
        FZoom = TCaDrawSetting::GetInstance().GetZoom();
    }
    void TearDown() override
    {
        // TearDown also runs when a failed ASSERT has left the test body early, so the zoom is
        // restored on that path too.
        TCaDrawSetting::GetInstance().SetZoom(FZoom);
        LoopedDrawingTest::TearDown();
    }
    // Counts instead of finding, so a test can tell a reused set from a duplicate. Items that are
    // not a TCaComponentSet are skipped, and the name must match exactly.
    int SetsNamed(const QString& AName) const
    {
        int n = 0;
        for (int i = 0; i < Sets()->Count(); ++i)
            if (auto* set = dynamic_cast<TCaComponentSet*>(Sets()->GetItem(i)); set && set->GetName() == AName)
                ++n;
        return n;
    }
    quint16 FZoom = 0;
};

} // namespace

TEST_F(StartDrawingTest, TheNoteSetIsMadeOnceAndCannotBeStartedByStart)
{
    // A drawing type other than tdtNote makes no note set, so the count stays at zero.
    View().CreateNoteComponent(tdtLines);
    EXPECT_EQ(SetsNamed(QStringLiteral("便签构件")), 0);

    // The second call has to pick up the set made by the first; a second set of the same name
    // would raise the count to 2.
    View().CreateNoteComponent(tdtNote);
    View().CreateNoteComponent(tdtNote);
    EXPECT_EQ(SetsNamed(QStringLiteral("便签构件")), 1);
    TCaComponentSet* set = Mediator().GetCurCaComponetSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), QStringLiteral("便签构件"));
    EXPECT_EQ(set->GetCompSpec(), QStringLiteral("其它"));
    EXPECT_EQ(set->GetCompColor(), clYellow);
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    Mediator().StopNewComponent();
    // Nothing is being placed at this point, yet the answer is false because the note set is still
    // the current one. The same question further down, with the pipe set current, gives true.
    EXPECT_FALSE(View().CanStartDraw());

    View().CreateVirtualPipeComponent();
    View().CreateVirtualPipeComponent();
    EXPECT_EQ(SetsNamed(QStringLiteral("虚拟管道")), 1);
    EXPECT_EQ(Mediator().GetCurCaComponetSet()->GetCompColor(), clRed);
    Mediator().StopNewComponent();
    EXPECT_TRUE(View().CanStartDraw());
}

TEST_F(StartDrawingTest, ANoteRectangleOfTwentyPixelsIsRefusedTwentyOneIsKept)
{
    // At this zoom one screen pixel is one unit of the note's location, which is why 21 pixels are
    // expected as 21 below.
    TCaDrawSetting::GetInstance().SetZoom(0);
    View().CreateNoteComponent(tdtNote);
    // The press alone, without a release, begins the rectangle: the operation moves from
    // opNewComponent to opNoteShape and is already in progress.
    QTest::mousePress(View().Image, Qt::LeftButton, Qt::NoModifier, {100, 100});
    ASSERT_EQ(Mediator().GetOpFunc(), opNoteShape);
    ASSERT_EQ(Mediator().GetOperationState(), opsDoing);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(shape, nullptr);
    auto* note = dynamic_cast<TCaShapeNote*>(shape->ShapeGraphic());
    ASSERT_NE(note, nullptr);
    const QPoint a = View().AnchorScreenPos();
    // Each side is tested on its own: 20 x 40 fails by its width, 40 x 20 by its height. Both
    // sides must exceed 20, so 21 x 21 is the smallest square kept.
    EXPECT_FALSE(View().FitNoteShape(a.x() + 20, a.y() + 40));
    EXPECT_FALSE(View().FitNoteShape(a.x() + 40, a.y() + 20));
    EXPECT_TRUE(View().FitNoteShape(a.x() + 21, a.y() + 21));
    const TFloatRect r = note->GetLocation();
    EXPECT_NEAR(r.Right - r.Left, 21, 0.01);
    EXPECT_NEAR(r.Bottom - r.Top, 21, 0.01);
}

TEST_F(StartDrawingTest, ASubComponentChosenToContinueIsCopiedFirst)
{
    TCaComponentSet* set = AddSet(QStringLiteral("给水管"), tdtLines, {{QStringLiteral("安装高度"), QStringLiteral("3")}});
    TCaComponent* parent = Place(set);
    Draw(parent, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    std::unique_ptr<TCaBaseItem> made = set->CreateComponent(cdHorizontal, true);
    auto* child = dynamic_cast<TCaComponent*>(made.get());
    // This check is what makes the static_cast below valid. It has to come before release(), while
    // the smart pointer still owns the object.
    ASSERT_NE(child, nullptr);
    child->SetOwner(parent);
    // Ownership goes from the base-type pointer to the parent's list. A negative index would mean
    // that the child was not taken in.
    ASSERT_GE(parent->IOwningList::Add(std::unique_ptr<TCaComponent>(static_cast<TCaComponent*>(made.release()))), 0);
    // Both values are read before the dialog runs, so that the copy can be told from the parent
    // and from what the project already held.
    const int comps = FPrj->GetCaComponentList()->Count();
    const QString parentID = parent->GetIDPath();

    // The dialog lists the child below its parent; the test picks it and presses OK.
    WhenModal<TfrmContinueWith>([](TfrmContinueWith* ADialog) {
        // Top node, list node, component node, sub-component node.
        QTreeWidgetItem* found = nullptr;
        // Three parents above a node put it at the fourth level or deeper. The loop does not stop
        // at a match, so the last such node wins.
        for (QTreeWidgetItemIterator it(ADialog->TreeView1); *it; ++it)
            if ((*it)->parent() && (*it)->parent()->parent() && (*it)->parent()->parent()->parent())
                found = *it;
        ASSERT_NE(found, nullptr);
        ADialog->TreeView1->setCurrentItem(found);
        EXPECT_TRUE(ADialog->btnOk->isEnabled());
        // The properties of the copy open next.
        OnModal<TfrmZudProperties>(ADialog->parent(), [](TfrmZudProperties* AProps) { AProps->accept(); });
        QTest::mouseClick(ADialog->btnOk, Qt::LeftButton);
    });
    // The call blocks until the dialogs are closed, so the handlers that answer them must be in
    // place beforehand.
    View().actContinueWithExecute();
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), comps + 1);
    TCaComponent* current = Mediator().GetCurCaComponet();
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current->GetIDPath(), parentID);
    // The child was put in the parent's own list; its copy must stand in the project's list.
    EXPECT_GE(FPrj->GetCaComponentList()->IndexOf(current), 0);
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetOperationState(), opsPrepare);
}

TEST_F(StartDrawingTest, TheContinueDialogRefusesNoComponent)
{
    TfrmContinueWith dialog;
    ASSERT_TRUE(dialog.InitData(FPrj.get()));
    EXPECT_FALSE(dialog.btnOk->isEnabled());
    // The slot is called directly because a click on a disabled button does nothing. The refusal
    // inside it is thus tested apart from the button's state.
    dialog.btnOkClick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请先选择构件！")});
    EXPECT_FALSE(dialog.InitData(nullptr));
}

TEST_F(StartDrawingTest, TheWizardMakesASetAndDrawingStartsWithIt)
{
    const int sets = Sets()->Count();
    WhenModal<TfrmNewDigitizerWizard>([](TfrmNewDigitizerWizard* AWizard) {
        AWizard->edtName->setText(QStringLiteral("排水管"));
        AWizard->next();
        // click() has no effect on a disabled button, so Finish must already be available on the
        // page that next() leads to.
        AWizard->button(QWizard::FinishButton)->click();
    });
    EXPECT_TRUE(View().CreateDigitizerComponent(tdtLines));
    EXPECT_EQ(Sets()->Count(), sets + 1);
    ASSERT_NE(Mediator().GetCurCaComponetSet(), nullptr);
    EXPECT_EQ(Mediator().GetCurCaComponetSet()->GetName(), QStringLiteral("排水管"));
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    // The run's quantity is its length in metres.
    TCaCompParam* qty = Mediator().GetCurCaComponetSet()->GetTemplateComponent(0)->GetParamList()->GetItemByCode(
        QStringLiteral("工程量"));
    ASSERT_NE(qty, nullptr);
    // The expression divides the total line length by the unit conversion factor.
    EXPECT_EQ(qty->GetParamExpr(), QStringLiteral("[总线长]/[单位换算系数]"));
    EXPECT_EQ(qty->GetUnits(), QStringLiteral("m"));

    // Cancelled: nothing is made and nothing starts.
    Mediator().StopNewComponent();
    WhenModal<TfrmNewDigitizerWizard>([](TfrmNewDigitizerWizard* AWizard) { AWizard->reject(); });
    EXPECT_FALSE(View().CreateDigitizerComponent(tdtLines));
    // The one extra set is the one from the first run; the cancelled run adds none.
    EXPECT_EQ(Sets()->Count(), sets + 1);
}

TEST_F(StartDrawingTest, ChoosingASystemNumberEndsTheShapeBeingDrawn)
{
    TCaComponentSet* set = AddSet(QStringLiteral("电线"), tdtLines, {{QStringLiteral("安装高度"), QStringLiteral("3")}});
    Mediator().SetCurComponentSet(set);
    // The test owns the form and the view is just given its address, so the form can be destroyed
    // first, as is done at the end.
    auto loopForm = std::make_unique<TfrmCurSysLoop>();
    View().SetCurLoopForm(loopForm.get());
    ASSERT_TRUE(View().CreateNewComponent(true));
    QTest::mouseClick(View().Image, Qt::LeftButton, Qt::NoModifier, {100, 100});
    // The second click, 100 pixels to the right, leaves a line shape in progress for the callback
    // to end.
    QTest::mouseClick(View().Image, Qt::LeftButton, Qt::NoModifier, {200, 100});
    ASSERT_EQ(Mediator().GetOpFunc(), opDraw);
    ASSERT_TRUE(loopForm->OnSetPauseDrawState);
    loopForm->OnSetPauseDrawState();
    // The operation goes back to opNewComponent and not to none, so the next shape can be started.
    EXPECT_EQ(Mediator().GetOpFunc(), opNewComponent);
    EXPECT_TRUE(View().GetIsUseLineLoop()) << "the option is on when the window is made";
    loopForm->SetIsUseLineLoop(false);
    EXPECT_FALSE(View().GetIsUseLineLoop());
    loopForm->SetIsUseLineLoop(true);
    EXPECT_TRUE(View().GetIsUseLineLoop());
    // A window freed first leaves the view without one.
    loopForm.reset();
    EXPECT_EQ(View().CurSysLoop(), nullptr);
    // The option was last set to true, so false here comes from the missing form and not from a
    // remembered value.
    EXPECT_FALSE(View().GetIsUseLineLoop());
}
