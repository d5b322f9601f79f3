// The expression editor worked as a user works it: double clicks on its grids, its buttons and
// keys, the formula dialog and the pickers answered by the test.
#include "ExprEditorSupport.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "CommForm/ZephraForm.h"
#include "Forms/component_forms/unFormula.h"
#include "Forms/component_forms/unFrmFormula.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmOtherPartSelect.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QWheelEvent>

namespace exprtest {
namespace {

// Drives TfrmModiExpr with simulated clicks, keys and wheel events, then compares the raw
// expression in memExpr, its readable form in memExprCh and the caret position. SetUp writes the
// system data and the formula library before a test constructs an editor, because the constructor
// already reads both. Tests then usually go through Open, which loads a component and an
// expression and shows the window. Dialogs the editor would run modally go to its OnShowModal
// callback instead, where the test operates them and returns their result. Texts reported to the
// user collect in Messages, which some tests expect to stay empty.
class ExprEditorDialogTest : public ExprEditorTest {
protected:
    void SetUp() override
    {
        ExprEditorTest::SetUp();
        // Each pair is a name and the expression behind it: "Y名" is what the user reads, "X" is
        // what gets inserted as [X].
        WriteSysData({{"Y名", "X"}, {"层高", "层高"}});
        WriteFormulas(SampleFormulas());
        // FComp is the component Open uses by default. Its Host is not set here, so a test that
        // needs the host tab assigns FHost itself.
        FComp = AddComponent(U("配电箱"));
        AddParam(FComp, U("L"), U("3"));
        AddParam(FComp, U("W"), U("2"));
        AddParam(FComp, U("H"), U("1.5"));
        FHost = AddComponent(U("墙"));
        AddParam(FHost, U("D"), U("0.2"));
    }
    // Loads before showing and waits for the window to be exposed, since focus and simulated
    // clicks need a real visible window. A failed ASSERT leaves just this helper, not the calling
    // test.
    void Open(TfrmModiExpr& AEditor, const QString& AExpr, TObject* AComp = nullptr)
    {
        AEditor.InitData(AComp ? AComp : FComp, AExpr, false);
        AEditor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AEditor));
    }
    // Positions count characters from 0. Without AAnchor the caret simply moves; with it the text
    // between AAnchor and APos is selected and the caret ends at APos. SetCaret(editor, 5, 4) thus
    // selects the one character at index 4.
    static void SetCaret(TfrmModiExpr& AEditor, int APos, int AAnchor = -1)
    {
        QTextCursor cursor = AEditor.memExpr->textCursor();
        // A plain setPosition moves anchor and caret together, so the anchor has to be placed
        // first and the caret drawn away from it with KeepAnchor.
        cursor.setPosition(AAnchor < 0 ? APos : AAnchor);
        if (AAnchor >= 0)
            cursor.setPosition(APos, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the edit does not change until the cursor is set back.
        AEditor.memExpr->setTextCursor(cursor);
    }
    // Asks for the visibility flag of the tab, not whether its page is on screen, so it also
    // answers for an editor that was never shown.
    static bool TabShown(const TfrmModiExpr& AEditor, QWidget* ATab)
    {
        return AEditor.pgcParams->isTabVisible(AEditor.pgcParams->indexOf(ATab));
    }
    // Codes come from column 0 in row order, so comparing the list checks the order of the rows as
    // well as the filter.
    static QStringList FormulaCodes(const TfrmModiExpr& AEditor)
    {
        QStringList codes;
        for (int r = 0; r < AEditor.grdFormula->rowCount(); ++r)
            codes << AEditor.grdFormula->item(r, 0)->text();
        return codes;
    }

    THostedComponent* FComp = nullptr;
    THostedComponent* FHost = nullptr;
};

TEST_F(ExprEditorDialogTest, OwnParameterGoesInAtTheCaretAndReads)
{
    TfrmModiExpr editor;
    Open(editor, U("[L]*2"));
    // Loading puts the caret at the end: "[L]*2" has 5 characters. The 3 characters of "[H]" then
    // move it to 8.
    EXPECT_EQ(editor.memExpr->textCursor().position(), 5);
    EXPECT_EQ(editor.pgcParams->currentWidget(), editor.tbsParamExpr);
    const int row = GridRowOf(editor.zqgParamExpr, 1, U("H"));
    ASSERT_GT(row, 0);
    // The number column repeats the grid row, so parameters start at row 1 and a row found for one
    // must be greater than 0.
    EXPECT_EQ(editor.zqgParamExpr->GetCellText(0, row), QString::number(row));
    DoubleClickCell(editor.zqgParamExpr, 1, row);
    EXPECT_EQ(editor.memExpr->toPlainText(), U("[L]*2[H]"));
    // The readable form drops the brackets and shows * as ×. No operator is put between 2 and H.
    EXPECT_EQ(editor.memExprCh->toPlainText(), U("L×2H"));
    EXPECT_EQ(editor.memExpr->textCursor().position(), 8);
    editor.grab().save(ScreenshotPath(U("expr-editor-params")));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(U("; ")).toStdString();
}

TEST_F(ExprEditorDialogTest, HostParameterGoesInAfterTheCaret)
{
    // The host is assigned before Open, so that it is in place when InitData decides which tabs to
    // show.
    FComp->Host = FHost;
    TfrmModiExpr editor;
    Open(editor, U("[L]+[W]"));
    ASSERT_TRUE(TabShown(editor, editor.tbsHostParamExpr));
    // Position 3 lies just behind "[L]". The 6 characters of "[宿主!D]" go in there and the caret
    // follows to 9, in front of "+[W]".
    SetCaret(editor, 3);
    editor.pgcParams->setCurrentWidget(editor.tbsHostParamExpr);
    const int row = GridRowOf(editor.zqgHostParamExpr, 1, U("D"));
    ASSERT_GT(row, 0);
    DoubleClickCell(editor.zqgHostParamExpr, 1, row);
    EXPECT_EQ(editor.memExpr->toPlainText(), U("[L][宿主!D]+[W]"));
    EXPECT_EQ(editor.memExpr->textCursor().position(), 3 + int(U("[宿主!D]").size()));
    EXPECT_EQ(editor.memExprCh->toPlainText(), U("L宿主!D＋W"));
    editor.grab().save(ScreenshotPath(U("expr-editor-host")));
}

TEST_F(ExprEditorDialogTest, SystemParameterInsertsItsExpressionAndReadsItsName)
{
    TfrmModiExpr editor;
    Open(editor, U("2*"));
    ASSERT_NE(editor.SysParamRecordSet(), nullptr);
    editor.pgcParams->setCurrentWidget(editor.tbsSysParam);
    const int row = GridRowOf(editor.zqgSysParam, 2, U("X"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(editor.zqgSysParam->GetCellText(1, row), U("Y名"));
    DoubleClickCell(editor.zqgSysParam, 2, row);
    // The expression column supplies the inserted text, while the readable form looks X up again
    // and shows its name Y名.
    EXPECT_EQ(editor.memExpr->toPlainText(), U("2*[X]"));
    EXPECT_EQ(editor.memExprCh->toPlainText(), U("2×Y名"));
    editor.grab().save(ScreenshotPath(U("expr-editor-system")));
}

TEST_F(ExprEditorDialogTest, FormulaIsAppendedAtTheEndWhateverTheCaret)
{
    TfrmModiExpr editor;
    QStringList shown;
    // Stands in for the modal run: the callback works the dialog and its return value is what the
    // editor sees as the result. The reference cast throws if some other dialog arrives.
    editor.OnShowModal = [&shown](QDialog& ADialog) {
        auto& formula = dynamic_cast<TfrmFormula&>(ADialog);
        shown << formula.edtCode->text() << formula.edtExpr->text();
        // Changes the parameter object directly instead of typing into the grid. The accepted text
        // contains 2^2, so the expression is built from the values current at OK, not from the 1
        // the dialog opened with.
        formula.Formula()->GetParam(0)->SetVal(U("2"));
        QTest::mouseClick(formula.btnOK, Qt::LeftButton);
        return formula.result();
    };
    Open(editor, U("[L]+1"));
    // The caret is parked near the start on purpose. A caret insertion would split "[L]", whereas
    // the formula must land behind the last character.
    SetCaret(editor, 1);
    ASSERT_EQ(editor.FormulaRowCount(), 5);
    editor.grdFormula->setCurrentCell(0, 0);
    QTest::mouseClick(editor.btnUseCurFormula, Qt::LeftButton);
    EXPECT_EQ(shown, (QStringList{U("YMJ"), U("3.1416*1^2")}));
    // The formula text follows directly without an operator, so "[L]+1" and "3.1416*2^2" join to
    // "[L]+13.1416*2^2".
    EXPECT_EQ(editor.memExpr->toPlainText(), U("[L]+13.1416*2^2"));
    EXPECT_EQ(editor.memExpr->textCursor().position(), int(editor.memExpr->toPlainText().size()));

    // A double click on the duplicate formula, the dialog cancelled: nothing changes.
    editor.OnShowModal = [](QDialog& ADialog) {
        QTest::keyClick(&ADialog, Qt::Key_Escape);
        return ADialog.result();
    };
    // visualItemRect is in viewport coordinates, which is why the double click goes to the
    // viewport and not to the table itself.
    const QRect cell = editor.grdFormula->visualItemRect(editor.grdFormula->item(3, 1));
    QTest::mouseDClick(editor.grdFormula->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(editor.memExpr->toPlainText(), U("[L]+13.1416*2^2"));
    editor.pgcFormula->setCurrentWidget(editor.tsFormula);
    editor.grab().save(ScreenshotPath(U("expr-editor-formulas")));
}

TEST_F(ExprEditorDialogTest, TabsFollowTheComponent)
{
    TfrmModiExpr bare;
    auto* empty = AddComponent(U("空"));
    // The list is emptied explicitly, because the parameter tab is expected to vanish for a
    // component without parameters. The system tab then becomes the current one.
    empty->GetParamList()->Clear();
    Open(bare, QString(), empty);
    EXPECT_FALSE(TabShown(bare, bare.tbsParamExpr));
    EXPECT_TRUE(TabShown(bare, bare.tbsSysParam));
    EXPECT_FALSE(TabShown(bare, bare.tbsHostParamExpr));
    EXPECT_EQ(bare.pgcParams->currentWidget(), bare.tbsSysParam);

    TfrmModiExpr none;
    // Without a component InitData returns false and the parameter tab is hidden.
    EXPECT_FALSE(none.InitData(nullptr, U("1"), false));
    EXPECT_FALSE(TabShown(none, none.tbsParamExpr));

    FComp->Host = FHost;
    TfrmModiExpr hosted;
    EXPECT_TRUE(hosted.InitData(FComp, U("1"), false));
    EXPECT_TRUE(TabShown(hosted, hosted.tbsParamExpr));
    EXPECT_TRUE(TabShown(hosted, hosted.tbsHostParamExpr));
}

// Each block uses a fresh editor, since a dialog keeps its result once closed. GetExpr is checked
// apart from the box text: after OK it is the trimmed text, after Escape the expression passed in,
// even though the box held "[L]*3".
TEST_F(ExprEditorDialogTest, OkTrimsAndCancelKeepsTheExpression)
{
    {
        TfrmModiExpr editor;
        Open(editor, U("[L]"));
        editor.memExpr->setPlainText(U("  [L]+1 \t"));
        QTest::mouseClick(editor.btnOK, Qt::LeftButton);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(editor.GetExpr(), U("[L]+1"));
    }
    {
        TfrmModiExpr editor;
        Open(editor, U("[L]"));
        editor.memExpr->setFocus();
        QTest::keyClicks(editor.memExpr, U("*3"));
        EXPECT_EQ(editor.memExpr->toPlainText(), U("[L]*3"));
        QTest::keyClick(editor.memExpr, Qt::Key_Escape);
        EXPECT_EQ(editor.result(), QDialog::Rejected);
        EXPECT_EQ(editor.GetExpr(), U("[L]"));
    }
    {
        // Enter in the expression box presses 确定 instead of breaking the line.
        TfrmModiExpr editor;
        Open(editor, U("[W]"));
        editor.memExpr->setFocus();
        QTest::keyClick(editor.memExpr, Qt::Key_Return);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(editor.GetExpr(), U("[W]"));
    }
    {
        TfrmModiExpr editor;
        Open(editor, U("[W]"));
        // Closing the window counts as cancelling, the same result as Escape.
        editor.close();
        EXPECT_EQ(editor.result(), QDialog::Rejected);
    }
}

// The text is built up step by step, so each caret position depends on the result before it. The
// sign buttons act like typing: they replace a selection and move the caret on.
TEST_F(ExprEditorDialogTest, ButtonsTypeSignsClearAndRestore)
{
    TfrmModiExpr editor;
    Open(editor, U("[L]2[W]"));
    // Position 3 is between "]" and "2", so × gives "[L]*2[W]" and moves the "2" to index 4, which
    // the next selection relies on.
    SetCaret(editor, 3);
    QTest::mouseClick(editor.btnMul, Qt::LeftButton);
    EXPECT_EQ(editor.memExpr->toPlainText(), U("[L]*2[W]"));
    SetCaret(editor, 5, 4); // "2" selected: a typed sign replaces it
    QTest::mouseClick(editor.btnAdd, Qt::LeftButton);
    EXPECT_EQ(editor.memExpr->toPlainText(), U("[L]*+[W]"));
    SetCaret(editor, 0);
    QTest::mouseClick(editor.btnLeftBracket, Qt::LeftButton);
    // A click on a sign button must hand the focus back to the box. The five signs clicked from
    // position 0 line up as "(^)-/" because the caret advances past each one.
    EXPECT_TRUE(editor.memExpr->hasFocus());
    QTest::mouseClick(editor.btnPower, Qt::LeftButton);
    QTest::mouseClick(editor.btnRightBracket, Qt::LeftButton);
    QTest::mouseClick(editor.btnSub, Qt::LeftButton);
    QTest::mouseClick(editor.btnDiv, Qt::LeftButton);
    EXPECT_EQ(editor.memExpr->toPlainText(), U("(^)-/[L]*+[W]"));
    EXPECT_EQ(editor.memExprCh->toPlainText(), U("(^)－÷L×＋W"));
    EXPECT_EQ(editor.btnPower->toolTip(), U("乘方"));

    // An insertion keeps a selection: the selected text stays.
    SetCaret(editor, 2, 0);
    editor.InsertAtCaret(U("[H]"));
    EXPECT_EQ(editor.memExpr->toPlainText(), U("(^[H])-/[L]*+[W]"));

    QTest::mouseClick(editor.btnClear, Qt::LeftButton);
    EXPECT_EQ(editor.memExpr->toPlainText(), QString());
    EXPECT_EQ(editor.memExprCh->toPlainText(), QString());
    // Restores the expression given to InitData, not the state before the last click, and puts the
    // caret at its end, position 7.
    QTest::mouseClick(editor.btnUndo, Qt::LeftButton);
    EXPECT_EQ(editor.memExpr->toPlainText(), U("[L]2[W]"));
    EXPECT_EQ(editor.memExpr->textCursor().position(), 7);
}

TEST_F(ExprEditorDialogTest, SearchMatchesCodeOrDescriptionLiterally)
{
    TfrmModiExpr editor;
    Open(editor, QString());
    struct Case {
        const char* Search;
        QStringList Codes;
    };
    // Expected codes are in row order. % and ' find just the codes containing them, so the search
    // text is treated as data, not as a pattern or as SQL.
    const Case cases[] = {
        {"YMJ", {U("YMJ")}},
        {"圆", {U("YMJ"), U("PX1")}},      // the description
        {"%", {U("P%1")}},                 // a wildcard matches itself only
        {"_", {}},
        {"'", {U("Q'1")}},
        {"P", {U("P%1"), U("PFH"), U("PX1")}},
        {"没有", {}},
    };
    for (const Case& c : cases) {
        // The blanks around the text must not affect the match, and the trimmed text is written
        // back into the search box.
        editor.edtSearch->setText(U("  ") + U(c.Search) + U(" "));
        editor.edtSearch->setFocus();
        QTest::keyClick(editor.edtSearch, Qt::Key_Return);
        EXPECT_EQ(editor.edtSearch->text(), U(c.Search));
        EXPECT_EQ(FormulaCodes(editor), c.Codes) << c.Search;
    }
    QTest::mouseClick(editor.btnShowAll, Qt::LeftButton);
    EXPECT_EQ(editor.edtSearch->text(), QString());
    EXPECT_EQ(FormulaCodes(editor).size(), 5);
    editor.edtSearch->setText(U("PFH"));
    QTest::mouseClick(editor.btnFilter, Qt::LeftButton);
    EXPECT_EQ(FormulaCodes(editor), QStringList{U("PFH")});
    // Filtering with an empty search text brings back the 5 formulas, as btnShowAll does.
    editor.edtSearch->clear();
    QTest::mouseClick(editor.btnFilter, Qt::LeftButton);
    EXPECT_EQ(FormulaCodes(editor).size(), 5);
}

TEST_F(ExprEditorDialogTest, WheelStepsTheFormulaRowWhileTheGridIsActive)
{
    TfrmModiExpr editor;
    Open(editor, QString());
    editor.grdFormula->setFocus();
    editor.grdFormula->setCurrentCell(2, 0);
    // A delta of 120 is one usual wheel notch, positive being away from the user. sendEvent
    // delivers at once, so the row can be checked right after the call. From row 2, one notch up
    // gives 1 and two down give 3.
    auto roll = [&editor](int ADelta) {
        const QPointF at = editor.grdFormula->viewport()->rect().center();
        QWheelEvent wheel(at, editor.grdFormula->viewport()->mapToGlobal(at), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(editor.grdFormula->viewport(), &wheel);
    };
    roll(120);
    EXPECT_EQ(editor.grdFormula->currentRow(), 1);
    roll(-120);
    roll(-120);
    EXPECT_EQ(editor.grdFormula->currentRow(), 3);
    // With the focus in the expression box the same wheel event must leave the formula row at 3.
    editor.memExpr->setFocus();
    roll(120);
    EXPECT_EQ(editor.grdFormula->currentRow(), 3);
}

TEST_F(ExprEditorDialogTest, ReferToAnotherComponentThroughThePicker)
{
    auto* other = AddComponent(U("灯"));
    AddParam(other, U("K"), U("4"));
    TfrmModiExpr editor;
    QStringList pickers;
    // Serves both pickers: the project picker gets a component and a parameter chosen, the other
    // one is just confirmed. The object names record which picker was opened, in order.
    editor.OnShowModal = [&pickers, other](QDialog& ADialog) {
        auto& picker = dynamic_cast<TfrmPartSelectBase&>(ADialog);
        pickers << ADialog.objectName();
        if (auto* project = dynamic_cast<TfrmOtherPartSelect*>(&picker)) {
            const int row = GridRowOf(picker.zqgTree, 0, other->GetName());
            EXPECT_GT(row, 0);
            // The component is clicked before K is looked up, since the parameter grid shows the
            // parameters of the chosen component. The double click on K then ends the picker
            // without OK.
            ClickCell(picker.zqgTree, 0, row);
            const int param = GridRowOf(picker.zqgParam, 1, U("K"));
            EXPECT_GT(param, 0);
            DoubleClickCell(picker.zqgParam, 1, param);
            (void)project;
        } else {
            QTest::mouseClick(picker.btnOK, Qt::LeftButton);
        }
        return ADialog.result();
    };
    Open(editor, U("1+"));
    QTest::mouseClick(editor.btnRefer, Qt::LeftButton);
    EXPECT_EQ(editor.memExpr->toPlainText(), U("1+[构件列表\\灯!K]"));

    // A template component gets the template picker; with nothing chosen it gives "[]".
    auto temp = std::make_unique<TCaTemplateComponent>();
    temp->SetName(U("模板"));
    AddParam(temp.get(), U("L"), U("1"));
    TfrmModiExpr tempEditor;
    // The callback holds pickers by reference, so the second editor adds to the same list.
    tempEditor.OnShowModal = editor.OnShowModal;
    tempEditor.InitData(temp.get(), U("2"), false);
    QTest::mouseClick(tempEditor.btnRefer, Qt::LeftButton);
    EXPECT_EQ(tempEditor.memExpr->toPlainText(), U("2[]"));
    EXPECT_EQ(pickers, (QStringList{U("frmOtherPartSelect"), U("frmTempCompPartSelect")}));
}

TEST_F(ExprEditorDialogTest, MissingSystemDataIsReported)
{
    // The files go before the editor is constructed, because the messages are expected from the
    // constructor, ahead of InitData.
    QFile::remove(SysDataPath() + U("SysData.stb"));
    QFile::remove(SysDataPath() + U("Formula.FDB"));
    TfrmModiExpr editor;
    EXPECT_EQ(Messages, (QStringList{U("找不到") + SysDataPath() + U("SysData.stb文件!"), U("打开Formula.FDB出错")}));
    EXPECT_EQ(editor.SysParamRecordSet(), nullptr);
    EXPECT_EQ(editor.FormulaRowCount(), 0);
    int shown = 0;
    // Would accept a dialog if one came up, so both the counter and the unchanged expression show
    // that UseCurFormula does nothing without a formula row.
    editor.OnShowModal = [&shown](QDialog&) { return ++shown, int(QDialog::Accepted); };
    editor.InitData(FComp, U("[L]"), false);
    editor.UseCurFormula();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(editor.memExpr->toPlainText(), U("[L]"));
}

TEST_F(ExprEditorDialogTest, ADatabaseWithoutTheFormulaTableIsReported)
{
    // The file stays and still opens; just its table is missing. That leads to another message
    // than a missing file, and as the system data is intact it is the sole one.
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(SysDataPath() + U("Formula.FDB"));
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->ExecSql(U("DROP TABLE \"Formula\"")));
    TfrmModiExpr editor;
    EXPECT_EQ(Messages, QStringList{U("无法打开表达式数据库系统数据/Formula.FDB")});
    EXPECT_EQ(editor.FormulaRowCount(), 0);
}

} // namespace
} // namespace exprtest
