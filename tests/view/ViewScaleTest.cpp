// Setting the page scale, starting a ruler, the ruler properties and the axis grid, each dialog
// worked by keys and clicks while it is up.
#include "ViewDrawingSupport.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/view/fmCreateAxis.h"
#include "Drawing/view/fmDimenProperties.h"
#include "Drawing/view/fmScale.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace viewtest;

namespace {

// Compared with the recorded questions character by character, so a change to the view's wording
// has to be repeated here.
const QString KExisting = QStringLiteral("图板上已有图形，再画比例尺将影响工程量！是否继续？");
const QString KBatch =
    QStringLiteral("如果使用批量设置比例尺功能，可能会导致计算有问题，因为其它图纸的比例尺不一定都一致，确定吗？");

// The view's calls block while their dialog is up. A test therefore registers its dialog steps
// with WhenModal first and then makes the call; the results are checked after it returns.
// Questions are answered from Answer or Answers, and recorded in Asked and AskedButtons.
class ScaleTest : public DrawingViewTest {
protected:
    // Null both when there is no current shape and when the current shape carries another graphic,
    // such as an axis grid, so a test can use it to show that no dimension was started.
    TCaShapeDimension* CurrentDimension() const
    {
        auto* shape = dynamic_cast<TCaDrawingShape*>(Mediator().GetCurBaseShape());
        return shape ? dynamic_cast<TCaShapeDimension*>(shape->ShapeGraphic()) : nullptr;
    }
    // Types the text into the emptied scale edit.
    static void TypeLength(TfrmScale* ADialog, const QString& AText)
    {
        // The old text is removed and the new one typed by key events, so the edit's filtering and
        // live evaluation run as they do for a user.
        ADialog->edtNum->selectAll();
        QTest::keyClick(ADialog->edtNum, Qt::Key_Delete);
        QTest::keyClicks(ADialog->edtNum, AText);
    }
    static void ClickTab(QTabWidget* APages, int AIndex)
    {
        // The click goes to the tab bar, since the tab widget itself does not handle the mouse on
        // its tabs.
        QTest::mouseClick(APages->tabBar(), Qt::LeftButton, {}, APages->tabBar()->tabRect(AIndex).center());
    }
    // The text of a grid cell: ARow counts the data rows from 0.
    static QString Cell(TZephraGrid* AGrid, int ACol, int ARow) { return AGrid->GetCellText(ACol, ARow + AGrid->TitleRows()); }
    // Counts data rows only, without the title rows that Cell and ClickCell add to reach a grid
    // row.
    static int Rows(TZephraGrid* AGrid) { return AGrid->DataProvider()->GetRowCount(); }
    static void ClickCell(TZephraGrid* AGrid, int ACol, int ARow, bool ADouble = false)
    {
        // visualRect gives viewport coordinates, which is why the mouse events below are sent to
        // the viewport and not to the grid.
        const QRect r = AGrid->visualRect(AGrid->model()->index(ARow + AGrid->TitleRows(), ACol));
        if (ADouble)
            QTest::mouseDClick(AGrid->viewport(), Qt::LeftButton, {}, r.center());
        else
            QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace

TEST_F(ScaleTest, TheLengthIsAnExpressionEvaluatedWhileTypingAndEnterDrawsTheScaleLine)
{
    QString shown;
    QString afterLetters;
    // These steps run inside CreateBluePrintScale below. The texts are copied to locals because
    // they are compared after the dialog has closed.
    WhenModal<TfrmScale>([&](TfrmScale* ADialog) {
        EXPECT_EQ(ADialog->windowTitle(), QStringLiteral("比例尺"));
        EXPECT_EQ(ADialog->lblUnits->text(), FPage->GetLengthUnits());
        EXPECT_TRUE(ADialog->lblNum->text().isEmpty());
        EXPECT_TRUE(ADialog->CheckBox1->isChecked());
        EXPECT_FALSE(ADialog->chkAllPages->isChecked());
        QTest::mouseClick(ADialog->edtNum, Qt::LeftButton);
        EXPECT_TRUE(ADialog->edtNum->text().isEmpty()) << "the prompt text goes at the first click";
        QTest::keyClicks(ADialog->edtNum, QStringLiteral("3+5"));
        shown = ADialog->lblNum->text();
        // The letters are refused key by key, so the edit still holds "3+5" and the expression
        // stays valid for the Return that follows.
        QTest::keyClicks(ADialog->edtNum, QStringLiteral("aZ"));
        afterLetters = ADialog->edtNum->text();
        testsupport::SaveWidgetScreenshot(*ADialog, QStringLiteral("view_scale_dialog.png"));
        // Return is sent to the check box and not to the edit, which shows that it accepts the
        // dialog from another control too.
        QTest::keyClick(ADialog->chkAllPages, Qt::Key_Return);
    });
    ASSERT_TRUE(FView->CreateBluePrintScale());
    EXPECT_EQ(shown, QStringLiteral("8"));
    EXPECT_EQ(afterLetters, QStringLiteral("3+5"));
    EXPECT_TRUE(Asked.isEmpty()) << "a page without digitizer shapes gets no question";
    TCaShapeDimension* line = CurrentDimension();
    ASSERT_NE(line, nullptr);
    // The dimension gets the evaluated value of "3+5", not the typed text.
    EXPECT_DOUBLE_EQ(line->GetQuotaLength(), 8);
    EXPECT_EQ(line->GetScaleUnits(), FPage->GetLengthUnits());
    EXPECT_FALSE(line->GetApplyAllPages());
    // The dialog only prepares the drawing: the mediator is in draw mode and still in its prepare
    // state when the call returns.
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetOperationState(), opsPrepare);
}

TEST_F(ScaleTest, BadAndZeroLengthsKeepTheDialogOpenANegativeOneAsksForItsAbsoluteValue)
{
    // Used up in the order of the questions: the bad expression, the zero, the first negative
    // question (No) and the second one (Yes).
    Answers = {mrYes, mrYes, mrNo, mrYes};
    bool stayedBad = false;
    bool stayedZero = false;
    bool stayedNegative = false;
    WhenModal<TfrmScale>([&](TfrmScale* ADialog) {
        TypeLength(ADialog, QStringLiteral("3+"));
        // An unfinished expression shows 0 in the label, yet OK reports it as a bad expression and
        // not as a zero length.
        EXPECT_EQ(ADialog->lblNum->text(), QStringLiteral("0"));
        ADialog->btnOk->click();
        stayedBad = ADialog->isVisible();
        // Evaluates to 0 without containing a bare zero, so the check has to be made on the result
        // and not on the text.
        TypeLength(ADialog, QStringLiteral("2-2"));
        ADialog->btnOk->click();
        stayedZero = ADialog->isVisible();
        TypeLength(ADialog, QStringLiteral("-4"));
        ADialog->btnOk->click();
        stayedNegative = ADialog->isVisible();
        // The text is still "-4" after the No, so the same question comes again; this time Yes
        // closes the dialog.
        ADialog->btnOk->click();
    });
    ASSERT_TRUE(FView->CreateBluePrintScale());
    EXPECT_TRUE(stayedBad);
    EXPECT_TRUE(stayedZero);
    EXPECT_TRUE(stayedNegative) << "No to the absolute value";
    const QString negative = QStringLiteral("比例尺值为负数，会取绝对值[4]，是否继续？");
    EXPECT_EQ(Asked, (QStringList{QStringLiteral("表达式不正确，请重新输入！"), QStringLiteral("比例尺不能为零!"), negative,
                                  negative}));
    // AskedButtons runs parallel to Asked. The two error messages offer a single button, while the
    // negative length is a real question with Yes and No.
    EXPECT_EQ(AskedButtons[0], MsgDlgButtons({mbYes}));
    EXPECT_EQ(AskedButtons[1], MsgDlgButtons({mbYes}));
    EXPECT_EQ(AskedButtons[2], MsgDlgButtons({mbYes, mbNo}));
    ASSERT_NE(CurrentDimension(), nullptr);
    EXPECT_DOUBLE_EQ(CurrentDimension()->GetQuotaLength(), 4);
}

TEST_F(ScaleTest, APageWithShapesAsksFirstAndNoCancelsTheWholeSetting)
{
    // One digitizer shape on the page is enough to bring up the question that the empty page in
    // the first test did not get.
    Draw(Place(AddSet(QStringLiteral("灯具"), tdtPoint)), TCaShapePoint::StaticClass(), {{5, 5}});
    Mediator().SetOpFunc(opNone);
    Answer = mrNo;
    WhenModal<TfrmScale>([](TfrmScale* ADialog) {
        TypeLength(ADialog, QStringLiteral("6000"));
        QTest::keyClick(ADialog->edtNum, Qt::Key_Enter);
    });
    EXPECT_FALSE(FView->CreateBluePrintScale());
    EXPECT_EQ(Asked, QStringList{KExisting});
    EXPECT_EQ(CurrentDimension(), nullptr);
    // Scale lines, rulers and axis grids are kept in the assistant shape list, so a count of zero
    // shows that No left no scale line on the page.
    EXPECT_EQ(FPage->GetAssistantShapeList()->Count(), 0);
}

TEST_F(ScaleTest, NoToTheBatchQuestionKeepsTheDialogOpen)
{
    // The batch question is put at each press of OK, so it is answered twice: No keeps the dialog
    // up, Yes lets it close.
    Answers = {mrNo, mrYes};
    bool stayed = false;
    WhenModal<TfrmScale>([&](TfrmScale* ADialog) {
        TypeLength(ADialog, QStringLiteral("1200"));
        // A check box reacts only on its indicator and label, and the middle of a wide one can lie
        // beyond both. Five pixels from the left edge hits the indicator.
        QTest::mouseClick(ADialog->chkAllPages, Qt::LeftButton, {}, QPoint(5, ADialog->chkAllPages->height() / 2));
        // CheckBox1 starts out checked, so this click clears it; the shape then comes out with
        // GetAutoDeleted true.
        QTest::mouseClick(ADialog->CheckBox1, Qt::LeftButton, {}, QPoint(5, ADialog->CheckBox1->height() / 2));
        ADialog->btnOk->click();
        stayed = ADialog->isVisible();
        ADialog->btnOk->click();
    });
    ASSERT_TRUE(FView->CreateBluePrintScale());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Asked, (QStringList{KBatch, KBatch}));
    ASSERT_NE(CurrentDimension(), nullptr);
    EXPECT_TRUE(CurrentDimension()->GetApplyAllPages());
    EXPECT_TRUE(Mediator().GetCurBaseShape()->GetAutoDeleted());
}

TEST_F(ScaleTest, TheScaleQuestionOpensTheDialogOnlyOnYes)
{
    // No dialog steps are registered for this half, because No has to return without opening the
    // scale dialog.
    Answer = mrNo;
    EXPECT_FALSE(FView->QueryBluePrintScale());
    // An ASSERT, because the next line indexes the list of buttons.
    ASSERT_EQ(Asked, QStringList{QStringLiteral("当前图纸还没有设置比例尺, \r\n是否现在设置比例尺？")});
    EXPECT_EQ(AskedButtons[0], MsgDlgButtons({mbYes, mbNo}));

    Answer = mrYes;
    bool opened = false;
    WhenModal<TfrmScale>([&](TfrmScale* ADialog) {
        opened = true;
        ADialog->btnCancel->click();
    });
    // False again although the question was answered with Yes: the dialog was cancelled, so the
    // result does not simply repeat the answer.
    EXPECT_FALSE(FView->QueryBluePrintScale());
    EXPECT_TRUE(opened);

    // The controller asks through the view when an operation meets a page without scale.
    FPage->ClearScaleSetted();
    Answer = mrNo;
    // Two questions have been recorded by now; emptying the list makes the count below stand for
    // the mediator's question alone.
    Asked.clear();
    EXPECT_FALSE(Mediator().BluePrintIsScaleSetted(FPage, opDraw, nullptr, tdtPoint));
    EXPECT_EQ(Asked.size(), 1);
}

TEST_F(ScaleTest, ARulerIsADimensionOfScaleZero)
{
    ASSERT_TRUE(FView->CreateRuler());
    ASSERT_NE(CurrentDimension(), nullptr);
    // A ruler and a scale line share the same shape class, and the quota length of 0 marks the
    // ruler. This is why the scale dialog must not let a zero length through.
    EXPECT_DOUBLE_EQ(CurrentDimension()->GetQuotaLength(), 0);
    EXPECT_EQ(CurrentDimension()->GetScaleUnits(), FPage->GetLengthUnits());
    EXPECT_TRUE(Mediator().IsShapeDimensionRuler(Mediator().GetCurBaseShape()));
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
    EXPECT_EQ(Mediator().GetOperationState(), opsPrepare);

    Pages()->SetCurrentID(QString());
    // The refusals are checked only if clearing the current ID really leaves the mediator without
    // a page; otherwise this part is passed over.
    if (!Mediator().GetCurBluePrint()) {
        EXPECT_FALSE(FView->CreateRuler());
        EXPECT_FALSE(FView->CreateBluePrintScale());
    }
}

TEST_F(ScaleTest, TheRulerDialogShowsTheMeasuresAndKeepsTheHeightForAnyButAWholeNumber)
{
    ASSERT_TRUE(FView->CreateRuler());
    auto* shape = dynamic_cast<TCaDrawingShape*>(Mediator().GetCurBaseShape());
    shape->GetPointList()->AddPoint(0, 0, nullptr);
    // The points are added directly instead of being drawn. They span 30 by 40, a right triangle
    // with a diagonal of 50 in page coordinates, so the length, both sides and the angle are all
    // non-trivial.
    shape->GetPointList()->AddPoint(30, 40, nullptr);
    TCaShapeDimension* ruler = CurrentDimension();
    ruler->SetTextHeight(20);
    ruler->SetFontColor(0x0000FF);
    TfrmDimenProperties dialog;
    // A refused null leaves the dialog usable: the same object is loaded with the ruler on the
    // next line.
    EXPECT_FALSE(dialog.InitData(nullptr));
    ASSERT_TRUE(dialog.InitData(ruler));
    const QString units = FPage->GetLengthUnits();
    // The expected texts are built from the ruler's own getters, so these lines check which
    // measure goes to which label and its unit, not the measuring itself. The pitch is already a
    // text and gets no unit.
    EXPECT_EQ(dialog.lblDiagonal->text(), FloatToStr(ruler->GetDiagonal()) + units);
    EXPECT_EQ(dialog.lblHorizontal->text(), FloatToStr(ruler->GetHorizontal()) + units);
    EXPECT_EQ(dialog.lblVertical->text(), FloatToStr(ruler->GetVertical()) + units);
    EXPECT_EQ(dialog.lblAngle->text(), FloatToStr(ruler->GetAngle()) + QStringLiteral("度"));
    EXPECT_EQ(dialog.lblPitch->text(), ruler->GetPitch());
    EXPECT_EQ(dialog.medtTextHeight->text(), QStringLiteral("20"));
    EXPECT_EQ(dialog.rceText->SelectedColor(), 0x0000FF);
    dialog.show();
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("view_ruler_dialog.png"));

    const auto type = [&dialog](const QString& AText) {
        dialog.medtTextHeight->selectAll();
        QTest::keyClick(dialog.medtTextHeight, Qt::Key_Delete);
        QTest::keyClicks(dialog.medtTextHeight, AText);
    };
    // Not a whole number, so the spin button leaves the text alone and OK keeps the height of 20.
    type(QStringLiteral("12a"));
    QTest::mouseClick(dialog.SpinButton1Up, Qt::LeftButton);
    EXPECT_EQ(dialog.medtTextHeight->text(), QStringLiteral("12a"));
    // Set together with the invalid height to show that OK still applies the line colour when it
    // ignores the height.
    dialog.rceLine->SetSelectedColor(0x00FF00);
    dialog.btnOk->click();
    EXPECT_EQ(ruler->GetTextHeight(), 20);
    // Only the lower 24 bits hold the colour compared here, so the top byte is masked off.
    EXPECT_EQ(ruler->GetDigitizerColor32() & 0xFFFFFF, 0x00FF00u);

    // Loading the ruler again lets the same dialog object be used for a second round after OK has
    // closed it.
    ASSERT_TRUE(dialog.InitData(ruler));
    dialog.show();
    // The blanks around the number do not make it invalid: two steps up and one down go 15, 16,
    // 17, 16.
    type(QStringLiteral(" 15 "));
    QTest::mouseClick(dialog.SpinButton1Up, Qt::LeftButton);
    QTest::mouseClick(dialog.SpinButton1Up, Qt::LeftButton);
    QTest::mouseClick(dialog.SpinButton1Down, Qt::LeftButton);
    EXPECT_EQ(dialog.medtTextHeight->text(), QStringLiteral("16"));
    dialog.btnOk->click();
    EXPECT_EQ(ruler->GetTextHeight(), 16);
}

TEST_F(ScaleTest, AddingTenSpacingsOf3000FillsTheVisibleTabAndOkCreatesTheNamedGrid)
{
    WhenModal<TfrmCreateAxis>([&](TfrmCreateAxis* ADialog) {
        EXPECT_EQ(ADialog->windowTitle(), QStringLiteral("创建轴网"));
        EXPECT_EQ(ADialog->edtAxisName->text(), QStringLiteral("新轴网"));
        EXPECT_EQ(ADialog->cmbNum->currentText(), QStringLiteral("10"));
        EXPECT_EQ(ADialog->cmbNum->count(), 100);
        EXPECT_EQ(Rows(ADialog->thgNumber), 100);
        // The list of common spacings runs in steps of 100, so data row n holds (n + 1) * 100: row
        // 0 is 100 and row 99 is 10000.
        EXPECT_EQ(Cell(ADialog->thgNumber, 1, 0), QStringLiteral("100"));
        EXPECT_EQ(Cell(ADialog->thgNumber, 1, 99), QStringLiteral("10000"));
        // Both inputs still have their defaults, a count of 10 and a spacing of 3000, and the
        // batch goes to the tab in front, here the horizontal one.
        QTest::mouseClick(ADialog->btnBatch, Qt::LeftButton);
        EXPECT_EQ(ADialog->HorizontalList(), QStringList(10, QStringLiteral("3000")));
        EXPECT_EQ(Rows(ADialog->thgHorizontal), 10);
        // The first column numbers the spacings from 1, so data row 9 shows 10.
        EXPECT_EQ(Cell(ADialog->thgHorizontal, 0, 9), QStringLiteral("10"));
        EXPECT_EQ(Cell(ADialog->thgHorizontal, 1, 9), QStringLiteral("3000"));
        testsupport::SaveWidgetScreenshot(*ADialog, QStringLiteral("view_axis_dialog.png"));

        ClickTab(ADialog->pgAxis, 1);
        // Data row 4 is (4 + 1) * 100 = 500. A single click only copies the value into the
        // distance edit and adds nothing to a list.
        ClickCell(ADialog->thgNumber, 1, 4);
        EXPECT_EQ(ADialog->edtDist->text(), QStringLiteral("500"));
        ADialog->cmbNum->setCurrentText(QStringLiteral("3"));
        QTest::mouseClick(ADialog->btnBatch, Qt::LeftButton);
        // A double-click begins with the press that makes the row current.
        ClickCell(ADialog->thgNumber, 1, 6);
        // Data row 6 is 700. The double-click appends it once, whatever the count box says, so the
        // vertical list becomes three times 500 and then 700.
        ClickCell(ADialog->thgNumber, 1, 6, true);
        EXPECT_EQ(ADialog->VerticalList(),
                  (QStringList{QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("700")}));
        // The horizontal list still has its 10 entries, so the batch and the double-click touched
        // only the visible tab.
        EXPECT_EQ(ADialog->HorizontalList().size(), 10);

        // A spacing cell takes numbers only.
        IZephraDataProvider* vertical = ADialog->thgVertical->DataProvider();
        // A result other than 0 means that the edit was refused. The cell keeps its 500, and the
        // message shown for it is the one expected in Asked after the dialog.
        EXPECT_NE(vertical->SetEditText(0, QStringLiteral("Dist"), QStringLiteral("abc")), 0);
        EXPECT_EQ(vertical->SetEditText(1, QStringLiteral("Dist"), QStringLiteral("2500")), 0);
        EXPECT_EQ(ADialog->VerticalList()[0], QStringLiteral("500"));
        EXPECT_EQ(ADialog->VerticalList()[1], QStringLiteral("2500"));
        // The selected row goes.
        ADialog->thgVertical->SetRow(ADialog->thgVertical->TitleRows() + 3);
        // SetRow counts the title rows as well, so the row chosen above is data row 3, the 700.
        // What remains is 500, 2500 and 500.
        QTest::mouseClick(ADialog->btnDelete, Qt::LeftButton);
        EXPECT_EQ(ADialog->VerticalList().size(), 3);
        ADialog->edtAxisName->setText(QStringLiteral("A轴网"));
        ADialog->btnOk->click();
    });
    FView->CreateAxis();
    // The single message comes from the refused "abc"; deleting a spacing asked for no
    // confirmation.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请输入一个数值！")});
    auto* shape = dynamic_cast<TCaDrawingShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(shape, nullptr);
    auto* axis = dynamic_cast<TCaShapeOrthogonalAxis*>(shape->ShapeGraphic());
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(shape->GetName(), QStringLiteral("A轴网"));
    EXPECT_EQ(axis->GetHorizDistList(), QStringList(10, QStringLiteral("3000")));
    EXPECT_EQ(axis->GetVertDistList(),
              (QStringList{QStringLiteral("500"), QStringLiteral("2500"), QStringLiteral("500")}));
    EXPECT_EQ(Mediator().GetOpFunc(), opDraw);
}

TEST_F(ScaleTest, EmptyListsStillMakeANamedGridBadBatchValuesAreRefused)
{
    // Two answers for the refused batch values, then No and Yes for the two presses of the clear
    // button.
    Answers = {mrOk, mrOk, mrNo, mrYes};
    WhenModal<TfrmCreateAxis>([&](TfrmCreateAxis* ADialog) {
        ADialog->cmbNum->setCurrentText(QStringLiteral("x"));
        QTest::mouseClick(ADialog->btnBatch, Qt::LeftButton);
        ADialog->cmbNum->setCurrentText(QStringLiteral("2"));
        // The count is valid now, so this refusal is due to the unfinished number alone.
        ADialog->edtDist->setText(QStringLiteral("3e"));
        QTest::mouseClick(ADialog->btnBatch, Qt::LeftButton);
        EXPECT_TRUE(ADialog->HorizontalList().isEmpty());
        ADialog->edtDist->setText(QStringLiteral("3000"));
        // The count box still holds 2 from the step above, so two spacings are added for the clear
        // button to work on.
        QTest::mouseClick(ADialog->btnBatch, Qt::LeftButton);
        QTest::mouseClick(ADialog->btnClear, Qt::LeftButton);
        EXPECT_EQ(ADialog->HorizontalList().size(), 2) << "No keeps the list";
        QTest::mouseClick(ADialog->btnClear, Qt::LeftButton);
        EXPECT_TRUE(ADialog->HorizontalList().isEmpty());
        EXPECT_EQ(Rows(ADialog->thgHorizontal), 0);
        // Return in the name edit accepts the dialog; both lists are empty and the name is still
        // the default one.
        QTest::keyClick(ADialog->edtAxisName, Qt::Key_Return);
    });
    FView->CreateAxis();
    EXPECT_EQ(Asked, (QStringList{QStringLiteral("请输入一个数值！"), QStringLiteral("请输入一个数值！"),
                                  QStringLiteral("确定要清空吗？"), QStringLiteral("确定要清空吗？")}));
    auto* shape = dynamic_cast<TCaDrawingShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(dynamic_cast<TCaShapeOrthogonalAxis*>(shape->ShapeGraphic()), nullptr);
    EXPECT_EQ(shape->GetName(), QStringLiteral("新轴网"));
}

TEST_F(ScaleTest, TheExistingGridsTabListsAxisGridsOnlyAndDeletesThem)
{
    ASSERT_TRUE(Mediator().NewAxis(FPage, QStringLiteral("旧轴网"), {QStringLiteral("3000")}, {}));
    ASSERT_TRUE(FView->CreateRuler());
    // A ruler and a scale line join the grid in the same assistant list, so the tab has to pick
    // one shape out of three.
    ASSERT_TRUE(Mediator().NewDimension(FPage, 10, QStringLiteral("mm"), false, false));
    ASSERT_EQ(FPage->GetAssistantShapeList()->Count(), 3);
    Mediator().SetOpFunc(opNone);

    // Shown without a modal loop, so the test can work the dialog directly and needs no WhenModal.
    TfrmCreateAxis dialog;
    EXPECT_FALSE(dialog.InitData(nullptr));
    ASSERT_TRUE(dialog.InitData(FPage));
    // isVisible is false for the children of a hidden window, so the visibility checks below mean
    // something only once the dialog is shown.
    dialog.show();
    ClickTab(dialog.pgTools, 1);
    EXPECT_FALSE(dialog.pnlLeft->isVisible());
    EXPECT_FALSE(dialog.pnlCommand->isVisible());
    EXPECT_FALSE(dialog.btnOk->isVisible());
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("退出"));
    ASSERT_EQ(Rows(dialog.thgAxis), 1);
    EXPECT_EQ(Cell(dialog.thgAxis, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(Cell(dialog.thgAxis, 1, 0), QStringLiteral("旧轴网"));
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("view_axis_existing.png"));

    Answers = {mrNo, mrYes};
    // Grid rows include the title rows, so their count is the index of the first data row.
    dialog.thgAxis->SetRow(dialog.thgAxis->TitleRows());
    QTest::mouseClick(dialog.btnDelAxis, Qt::LeftButton);
    EXPECT_EQ(FPage->GetAssistantShapeList()->Count(), 3);
    QTest::mouseClick(dialog.btnDelAxis, Qt::LeftButton);
    EXPECT_EQ(Asked, (QStringList(2, QStringLiteral("确定删除轴网[旧轴网]吗？"))));
    // No left all three shapes in place; after Yes only the grid is gone, and the ruler and the
    // scale line remain.
    EXPECT_EQ(FPage->GetAssistantShapeList()->Count(), 2);
    EXPECT_EQ(Rows(dialog.thgAxis), 0);

    // Going back must undo what the other tab changed: the panels and OK return, and the button
    // reads 取消 again in place of 退出.
    ClickTab(dialog.pgTools, 0);
    EXPECT_TRUE(dialog.pnlLeft->isVisible());
    EXPECT_TRUE(dialog.btnOk->isVisible());
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("取消"));
}
