// The formula dialog on a real formula library: values typed into the grid, the new-value row of
// a duplicate formula, the generated expression.
#include "BusiModel/foundation/db/unBaseDB.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "ExprEditorSupport.h"
#include "Forms/component_forms/unFormula.h"
#include "Forms/component_forms/unFrmFormula.h"
#include "CommForm/ZephraForm.h"
#include <QApplication>
#include <QPushButton>

namespace exprtest {
namespace {

// Runs TfrmFormula on rows read from a sample formula database and checks the parameter grid, the
// formula object behind it and the generated expression together. SetUp writes the database and
// opens it, Open loads one formula by its ID and shows the dialog, and Type enters a value through
// the in-place editor of the grid. A typed value goes from the grid into a parameter and from
// there into edtExpr. Grid row n belongs to parameter n-1, because row 0 is the heading.
class FormulaDialogTest : public ExprEditorTest {
protected:
    void SetUp() override
    {
        ExprEditorTest::SetUp();
        WriteFormulas(SampleFormulas());
        // The cast is needed to reach GetUniDACConn. It yields null both for a failed open and for
        // another database class, so one check covers the two.
        FDB = dynamic_cast<TUniDACDB*>(TUniDACFactory::GetInstance()->OpenDB(SysDataPath() + U("Formula.FDB")));
        ASSERT_NE(FDB, nullptr);
    }
    // The ID is bound as a query value. An unknown ID gives a data set without rows, not a null
    // pointer.
    std::unique_ptr<TDBDataSet> Formula(int AID)
    {
        return FDB->Query(U("SELECT * FROM \"Formula\" WHERE \"FormulaID\" = ?"), {AID});
    }
    // The data set is gone when Open returns while the test goes on using the dialog, so
    // InitFormula has to take what it needs from the row.
    void Open(TfrmFormula& ADialog, int AID)
    {
        auto ds = Formula(AID);
        ASSERT_NE(ds, nullptr);
        ADialog.InitFormula(*ds, FDB->GetUniDACConn());
        ADialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ADialog));
    }
    // Types into the 值 cell of the grid row as a user does: click, F2, the text, Enter.
    static void Type(TfrmFormula& ADialog, int ARow, const QString& AText)
    {
        TZephraGrid* grid = ADialog.zqgParams;
        // Column 3 holds the value. The delay exceeds the double-click interval, so that this
        // click is not paired with an earlier one into a double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, ARow).center(),
                          QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
        ASSERT_EQ(grid->Row(), ARow);
        // The key goes to whichever widget holds the focus, as a real key press would. The
        // in-place editor is fetched afterwards, once F2 has started editing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(grid->EditorMode());
        // The old value is deleted first, so an empty AText really commits an empty entry instead
        // of the former text.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, AText);
        QTest::keyClick(editor, Qt::Key_Return);
        // The second pass handles events posted while the first one ran, so the grid and the
        // expression are up to date for the checks.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    TUniDACDB* FDB = nullptr;
};

TEST_F(FormulaDialogTest, OrdinaryFormulaShowsItsExpressionAsValuesAreTyped)
{
    TfrmFormula dialog;
    Open(dialog, 1);
    EXPECT_EQ(dialog.windowTitle(), U("公式输入"));
    EXPECT_EQ(dialog.edtCode->text(), U("YMJ"));
    EXPECT_EQ(dialog.edtName->text(), U("圆面积"));
    EXPECT_EQ(dialog.edtFormulaStr->text(), U("3.1416*R^2"));
    // R starts with its default value, so the expression is complete before anything is typed.
    EXPECT_EQ(dialog.edtExpr->text(), U("3.1416*1^2"));
    EXPECT_TRUE(dialog.edtExpr->isReadOnly());
    EXPECT_EQ(dialog.zqgParams->Row(), 1);
    EXPECT_EQ(dialog.zqgParams->Col(), 3);
    EXPECT_EQ(dialog.zqgParams->GetCellText(0, 1), U("1"));
    EXPECT_EQ(dialog.zqgParams->GetCellText(1, 1), U("R"));
    EXPECT_EQ(dialog.zqgParams->GetCellText(2, 1), U("半径"));
    EXPECT_EQ(dialog.zqgParams->RowCount(), 2) << "an ordinary formula has no new-value row";
    Type(dialog, 1, U("0.5"));
    EXPECT_EQ(dialog.Formula()->GetParam(0)->GetVal(), U("0.5"));
    EXPECT_EQ(dialog.edtExpr->text(), U("3.1416*0.5^2"));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetExpr(), U("3.1416*0.5^2"));
}

TEST_F(FormulaDialogTest, DuplicateFormulaTakesMoreValuesThroughTheNewValueRow)
{
    TfrmFormula dialog;
    Open(dialog, 4);
    ASSERT_NE(dynamic_cast<TDuplicateFormula*>(dialog.Formula()), nullptr);
    EXPECT_EQ(dialog.edtExpr->text(), U("(3^2)/4"));
    // Three rows: the heading, the one parameter and the new-value row, which repeats code and
    // name with an empty value.
    ASSERT_EQ(dialog.zqgParams->RowCount(), 3);
    EXPECT_EQ(dialog.zqgParams->GetCellText(1, 2), U("B"));
    EXPECT_EQ(dialog.zqgParams->GetCellText(2, 2), U("边长"));
    EXPECT_EQ(dialog.zqgParams->GetCellText(3, 2), QString());
    Type(dialog, 2, U("4"));
    ASSERT_EQ(dialog.Formula()->Count(), 2);
    EXPECT_EQ(dialog.Formula()->GetParam(1)->GetCode(), U("B"));
    // The added parameter carries the default 3 of the first one, although its own value is 4.
    EXPECT_EQ(dialog.Formula()->GetParam(1)->GetDefVal(), U("3"));
    EXPECT_EQ(dialog.edtExpr->text(), U("(3^2+4^2)/4"));
    // Filling the new-value row turns it into an ordinary row, and another empty one appears below
    // it at row 3.
    EXPECT_EQ(dialog.zqgParams->RowCount(), 4);
    EXPECT_EQ(dialog.zqgParams->GetCellText(3, 2), U("4"));
    EXPECT_EQ(dialog.zqgParams->GetCellText(3, 3), QString());
    dialog.grab().save(ScreenshotPath(U("formula-dialog")));
    Type(dialog, 3, QString());
    EXPECT_EQ(dialog.Formula()->Count(), 2) << "an empty entry adds nothing";
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(FormulaDialogTest, AnEmptyDataSetLoadsNothing)
{
    TfrmFormula dialog;
    // The query succeeds but finds no row. The dialog then has no formula object, and GetExpr must
    // cope with that by returning an empty text.
    auto ds = FDB->Query(U("SELECT * FROM \"Formula\" WHERE \"FormulaID\" = ?"), {99});
    ASSERT_NE(ds, nullptr);
    dialog.InitFormula(*ds, FDB->GetUniDACConn());
    EXPECT_EQ(dialog.Formula(), nullptr);
    EXPECT_EQ(dialog.GetExpr(), QString());
}

} // namespace
} // namespace exprtest
