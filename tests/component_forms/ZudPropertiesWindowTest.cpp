// The window "构件属性" on a drawn pipe, worked as a user works it: its tree of sub-components,
// its width, the buttons a virtual pipe leaves disabled, OK with an erroneous formula, and
// every close but OK giving the component back.
#include "ComponentFormsSupport.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace formstest;

namespace {

// The fixture owns the window under test through FWindow, so the reference that Open returns is
// valid until the next Open or until TearDown.
class ZudPropertiesWindowTest : public ComponentFormsTest {
protected:
    void TearDown() override
    {
        // The window goes first, so that it never outlives what the base fixture tears down after
        // it.
        FWindow.reset();
        ComponentFormsTest::TearDown();
    }
    // The name decides more than a label: the test of the disabled buttons gets its virtual pipe
    // just by passing another name here.
    TCaComponent* DrawPipe(const QString& AName = QStringLiteral("SC20"))
    {
        TCaComponent* comp = Place(AddLineSet(AName, LineParams()));
        Draw(comp, TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}});
        comp->Calc();
        return comp;
    }
    // Gives AOwner a child with one parameter, the wire count, at "1". The raw pointer is taken
    // before the move, since sub is empty afterwards; from then on the child belongs to AOwner's
    // list and the pointer is good only while that list keeps it.
    static TCaComponent* AddSub(TCaComponent* AOwner, const QString& AName)
    {
        auto sub = std::make_unique<TCaComponent>();
        sub->SetName(AName);
        sub->GetParamList()->AddParam(ParamCodeWireCount, ParamCodeWireCount, QStringLiteral("1"), false,
                                      QStringLiteral("属性"), ptNumber, pitCommon, etEditBox);
        sub->SetOwner(AOwner);
        TCaComponent* raw = sub.get();
        EXPECT_GE(AOwner->IOwningList::Add(std::move(sub)), 0);
        raw->Calc();
        return raw;
    }
    // The data is set before the window shows, and the wait for exposure lets the tests rely on
    // real visibility and mouse clicks. A window from an earlier call is destroyed by the
    // assignment.
    TfrmZudProperties& Open(TCaComponent* AComp)
    {
        FWindow = std::make_unique<TfrmZudProperties>();
        EXPECT_TRUE(FWindow->InitData(AComp));
        FWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
        return *FWindow;
    }
    static QString ExprOf(TCaComponent* AComp, const QString& ACode)
    {
        return AComp->GetParamList()->GetParamExprByCode(ACode);
    }
    // The provider row of the parameter in the frame's tree; -1 when not shown.
    static int ProviderRowOf(const TfrmCompProperties* AFrame, const QString& ACode)
    {
        // GetCompParam gives null for a row that holds no parameter, such as a group row, so the
        // pointer is tested before its code is read.
        for (int i = 0; i < AFrame->zdpProperties->GetRowCount(); ++i)
            if (TCaCompParam* p = AFrame->GetCompParam(i); p && p->GetCode() == ACode)
                return i;
        return -1;
    }
    std::unique_ptr<TfrmZudProperties> FWindow;
};

} // namespace

TEST_F(ZudPropertiesWindowTest, WithoutSubComponentsNoTreeAndSevenHundredWide)
{
    TfrmZudProperties window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("构件属性"));
    EXPECT_FALSE(window.InitData(nullptr));
    TCaComponent* pipe = DrawPipe();
    TfrmZudProperties& w = Open(pipe);
    EXPECT_EQ(w.width(), 700);
    EXPECT_FALSE(w.zdgEstimating->isVisible());
    TfrmComponentPicture* picture = w.Frame()->frmComponentPicture;
    // isVisibleTo asks whether a button would show if the picture frame did. Plain isVisible would
    // also be false whenever the frame's page is not the current one, and the check would then
    // prove nothing.
    for (QToolButton* b : {picture->btnPicDelete, picture->btnIconDelete, picture->btnThumbDelete})
        EXPECT_FALSE(b->isVisibleTo(picture));
    EXPECT_TRUE(picture->btnPicAdd->isVisibleTo(picture));
    w.Frame()->pgcProperties->setCurrentIndex(1);
    Save(w, QStringLiteral("zud-properties-picture.png"));
}

TEST_F(ZudPropertiesWindowTest, TreeEditsASubComponentAndCancelRestoresTheTopSnapshot)
{
    TCaComponent* pipe = DrawPipe();
    TCaComponent* sub = AddSub(pipe, QStringLiteral("立管"));
    TfrmZudProperties& w = Open(pipe);
    EXPECT_EQ(w.width(), 900);
    ASSERT_TRUE(w.zdgEstimating->isVisible());
    QTreeWidgetItem* top = w.zdgEstimating->topLevelItem(0);
    // The numbers run on through the tree instead of starting again under each parent: the pipe is
    // " 1" and its first child " 2", both with a leading space.
    EXPECT_EQ(top->text(0), QStringLiteral(" 1"));
    EXPECT_EQ(top->text(1), QStringLiteral("SC20"));
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->child(0)->text(0), QStringLiteral(" 2"));
    EXPECT_EQ(top->child(0)->text(1), QStringLiteral("立管"));
    Save(w, QStringLiteral("zud-properties-tree.png"));

    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the tree widget itself.
    const QRect rect = w.zdgEstimating->visualItemRect(top->child(0));
    QTest::mouseClick(w.zdgEstimating->viewport(), Qt::LeftButton, {}, rect.center());
    QApplication::processEvents();
    ASSERT_EQ(w.Frame()->GetCaComponent(), sub);
    // Stands in for typing into the cell: the expression is set directly on the parameter, then
    // the provider's handler is called by hand for that row, and after it the frame must report a
    // modification.
    sub->GetParamList()->SetParamExpr(ParamCodeWireCount, QStringLiteral("5"));
    QVariant value = QStringLiteral("5");
    int hr = 0;
    w.Frame()->zdpProperties->OnAfterSetProviderEidtText(nullptr, ProviderRowOf(w.Frame(), ParamCodeWireCount),
                                                         QStringLiteral("ParamExpr"), value, hr);
    EXPECT_TRUE(w.Frame()->GetHasModifiedParam());

    QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.GetHasModified()) << "there was something to undo";
    // The child is fetched anew from the pipe and not through sub, because restoring the snapshot
    // may have replaced the object. Its wire count went from "1" to "5" and must read "1" again.
    ASSERT_EQ(pipe->Count(), 1);
    auto* restored = dynamic_cast<TCaComponent*>(pipe->GetItem(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(ExprOf(restored, ParamCodeWireCount), QStringLiteral("1")) << "the top component's snapshot came back";
}

TEST_F(ZudPropertiesWindowTest, VirtualPipeLeavesEveryEditingButtonDisabled)
{
    TCaComponent* pipe = DrawPipe(QStringLiteral("虚拟管道"));
    TfrmZudProperties& w = Open(pipe);
    TfrmCompProperties* f = w.Frame();
    EXPECT_FALSE(f->GetIsBtnEnabled());
    ASSERT_GE(ProviderRowOf(f, ParamCodeWireCount), 0);
    // Provider rows and raw grid rows are counted differently, so the row is converted before the
    // selection moves. With a parameter selected, the buttons cannot be disabled merely because
    // nothing is selected.
    f->zqgProperties->MoveColRow(1, f->zqgProperties->ProviderToRawRow(ProviderRowOf(f, ParamCodeWireCount)), true, true);
    f->UpdateButtons();
    ASSERT_NE(f->GetSelectItem(), nullptr) << "a parameter row, not a group row";
    for (QToolButton* b : {f->btnAddProperties, f->btnEditProperty, f->btnInsertProperties, f->btnDelProperties,
                           f->btnEditFormula, f->btnCopy, f->btnPaste, f->btnMoveUp, f->btnMoveDown})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(f->cbbSpec->isEnabled());
}

TEST_F(ZudPropertiesWindowTest, OkWithAnErroneousFormulaAsksAndNoKeepsTheWindowOpen)
{
    TCaComponent* pipe = DrawPipe();
    TfrmZudProperties& w = Open(pipe);
    // "1+*" has no operand after the plus. Calc must run before the check, which judges the
    // parameters as last calculated.
    pipe->GetParamList()->SetParamExpr(ParamCodeSpacing, QStringLiteral("1+*"));
    pipe->Calc();
    ASSERT_FALSE(pipe->GetParamList()->CheckParamCorrect());

    // Answer is the reply given to the next question, and Asked collects the texts. The same click
    // on OK is made twice, so only the reply decides whether the window closes.
    Answer = mrNo;
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("存在错误的参数公式，是否确定要保存错误的公式？"));
    EXPECT_TRUE(w.isVisible());
    Answer = mrYes;
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.GetHasModified(), w.Frame()->GetHasModifiedParam());
    EXPECT_EQ(ExprOf(pipe, ParamCodeSpacing), QStringLiteral("1+*")) << "kept: OK never restores";
}

TEST_F(ZudPropertiesWindowTest, ActivatingTheWindowShowsParametersAddedMeanwhile)
{
    TCaComponent* pipe = DrawPipe();
    TfrmZudProperties& w = Open(pipe);
    // Another window must take the activation first; a window that is already active would get no
    // new activation event to refresh on.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const QString code = QStringLiteral("附加长度");
    pipe->GetParamList()->AddParam(code, code, QStringLiteral("1"), false, ParamGroupCalcParam, ptNumber, pitCommon, etEditBox);
    // Still -1 here: adding to the parameter list alone does not update the frame, so the row
    // found below comes from the activation.
    EXPECT_EQ(ProviderRowOf(w.Frame(), code), -1);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_GE(ProviderRowOf(w.Frame(), code), 0) << "shown under its group at once";
}
