// The class properties frame on a set's template with two sub-templates, worked with mouse and
// keys: what each edit does to the live template and how its view items record it, the value
// checks and their messages, the name checks of root and sub-templates, the duct thickness and
// laying-mode lists, Cancel, and the change tree's own build.
#include "ComponentFormsSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Forms/component_forms/unCaCompViewItem.h"
#include "Forms/component_forms/unFrmCompPropertiesFromPrj.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmSelDuctMaterial.h"
#include "Forms/component_forms/unFrmSelPipeMaterial.h"
#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include "HardwareDb.h"
#include "TestSupport.h"
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace formstest;
using namespace unCaCompViewItem;

namespace {

// These strings serve as both code and name of a parameter, because AddParam receives each of them
// twice. RowOf and Param look them up as codes. MakeSet does not add the two duct ones; tests that
// need them add them and then bind the frame again.
const QString Spare = QStringLiteral("备用");
const QString Remark = QStringLiteral("说明");
const QString Factor = QStringLiteral("长度系数");
const QString DuctMaterial = QStringLiteral("风管材质");
const QString DuctThickness = QStringLiteral("风管壁厚H");

// Each test starts with a project set, its template with two sub-templates, a view tree over them
// and a shown frame that is not bound yet. The row helpers work on what the frame shows, so a test
// calls BindRoot or Bind before it clicks or types. Edits are then checked in three places: the
// parameter in the template, its view item in the tree, and the state of the template itself.
class CompPropertiesFromPrjFrameTest : public ComponentFormsTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because FPrj is already used further down, both directly
        // and for building the set.
        ComponentFormsTest::SetUp();
        ASSERT_TRUE(FApp.isValid());
        // The application path is global, so the old one is kept for TearDown. Without that, the
        // next test would look for its data in a temporary directory that is gone.
        FOldAppPath = AppPath();
        SetAppPath(FApp.path());
        // The database file is created inside this directory, so the directory has to exist first.
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        // The values are chosen for the later checks. For the galvanised sheet 1.0004 shows the
        // rounding to 3 decimals, and the 2.0 of the other sheet must stay out of its list. In the
        // second pipe row 25, 33.5, 3.25 and 27.0 come back as nominal diameter, outer diameter,
        // wall and inner diameter in the pipe picker test.
        ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + QStringLiteral("五金手册.FDB"), {},
                                         {{QStringLiteral("镀锌钢板"), 0.5}, {QStringLiteral("镀锌钢板"), 0.75},
                                          {QStringLiteral("镀锌钢板"), 1.0004}, {QStringLiteral("不锈钢板"), 2.0}},
                                         {{QStringLiteral("钢管"), 20, 26.8, 2.75, 21.3}, {QStringLiteral("钢管"), 25, 33.5, 3.25, 27.0}}),
                  QString());
        // With this project type the over-height row is shown. The test on moves switches to the
        // other type and expects the row to disappear.
        FPrj->GetPrjSurvey()->SetPrjType(QStringLiteral("V2.7.0版本及以后"));
        // The clipboard is global too. A new one per test keeps copied parameters from reaching
        // the next test, and the first test relies on paste being disabled at the start.
        AppClipBoard = std::make_unique<TCaClipBoard>(true);
        FSet = MakeSet(QStringLiteral("SC20"));
        FTemp = Temp(FSet);
        // The order matters: FSubs[0] and FSubs[1] correspond to GetCompView(0) and GetCompView(1)
        // of the tree.
        FSubs[0] = AddSub(FTemp, QStringLiteral("导线"));
        FSubs[1] = AddSub(FTemp, QStringLiteral("端子"));
        // The tree mirrors the template as it stands now, so it is built after the sub-templates
        // are in place. The duct picker test adds parameters afterwards and checks a view item of
        // one, so it builds the tree again.
        FTree = BuildCompViewTree(FTemp);
        // The frame opens the handbook while it is constructed, so the path and the database must
        // be ready before this line.
        FFrame = std::make_unique<TfrmCompPropertiesFromPrj>();
        // The helpers aim real mouse clicks at cell rectangles, which needs a window with a fixed
        // size that is actually exposed.
        FFrame->resize(686, 561);
        FFrame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FFrame.get()));
    }
    void TearDown() override
    {
        // Taken down in reverse: the frame works on the tree, and the tree points at templates of
        // the project, so each goes before what it refers to. The base fixture comes last.
        FFrame.reset();
        FTree.reset();
        AppClipBoard.reset();
        SetAppPath(FOldAppPath);
        ComponentFormsTest::TearDown();
    }

    // A set whose template has a description, calculation parameters and the checked codes.
    TCaComponentSet* MakeSet(const QString& AName)
    {
        TCaComponentSet* set = AddLineSet(AName, {{ParamCodeLayMode, QStringLiteral("WC"), QString(), etCanEditItem,
                                                   DropDownHorLayMode}});
        TCaCompParamList* params = Temp(set)->GetParamList();
        params->GetItemByCode(ParamCodeLayMode)->SetParamInputType(pitCommon);
        // The code doubles as the name, and every parameter gets the plain edit box, so that the
        // button styles and lists seen in the tests come from the frame and not from the
        // parameter.
        auto add = [params](const QString& ACode, const QString& AExpr, const QString& AGroup, TCaParamType AType) {
            return params->AddParam(ACode, ACode, AExpr, false, AGroup, AType, pitCommon, etEditBox);
        };
        // The expression stays empty, yet the grid shows SC20 in this row, since the cell displays
        // the component's name.
        add(ParamCodeCompName, QString(), ParamGroupDescription, ptText);
        add(Remark, QStringLiteral("A"), ParamGroupDescription, ptText);
        add(ParamCodeLocation, QStringLiteral("1层"), ParamGroupDescription, ptText);
        add(Spare, QStringLiteral("7"), ParamGroupCalcParam, ptText);
        add(Factor, QStringLiteral("1.1"), ParamGroupCalcParam, ptText);
        // The starting values from here on are the ones a refused entry must leave in place: 2 for
        // the wire count, 0 for the angle and the end height, 20 for the nominal diameter.
        add(ParamCodeWireCount, QStringLiteral("2"), ParamGroupCalcParam, ptText);
        add(ParamCodeHorAngle, QStringLiteral("0"), ParamGroupCalcParam, ptText);
        add(ParamCodeNominalDia, QStringLiteral("20"), ParamGroupCalcParam, ptText);
        add(ParamCodeOverHeight, QStringLiteral("否"), ParamGroupCalcParam, ptText);
        add(ParamCodeEndHeight, QStringLiteral("0"), ParamGroupCalcParam, ptText);
        add(ParamCodeLoop, QString(), ParamGroupDescription, ptText);
        // Calculated once, after the last parameter has been added.
        Temp(set)->Calc();
        return set;
    }
    static TCaTemplateComponent* AddSub(TCaTemplateComponent* AParent, const QString& AName)
    {
        // The sub-template gets a single parameter, its name, which is what the sibling name
        // checks edit. It needs its owner set before it joins the parent's list.
        auto sub = std::make_unique<TCaTemplateComponent>();
        sub->SetName(AName);
        sub->SetCompDirect(AParent->GetCompDirect());
        sub->GetParamList()->AddParam(ParamCodeCompName, ParamCodeCompName, QString(), false, ParamGroupDescription, ptText,
                                      pitCommon, etEditBox);
        sub->SetOwner(AParent);
        // The move on the next line empties the unique_ptr, so the raw pointer is taken first.
        // From then on the parent owns the object, and the pointer is valid as long as the parent
        // keeps it.
        TCaTemplateComponent* raw = sub.get();
        (void)AParent->IOwningList::Add(std::move(sub));
        return raw;
    }
    void Bind(TCaCompViewItem* AItem, TCaTemplateComponent* ATemp, bool ABackFlag = true)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the following
        // steps still run and may report further errors. The last argument, true here, goes with a
        // visible grp1; the first test passes false and finds it hidden.
        ASSERT_TRUE(FFrame->InitData(AItem, ATemp, ABackFlag, true));
        // Lets the grid lay out and paint the new rows before a test asks for cell rectangles.
        QApplication::processEvents();
    }
    void BindRoot() { Bind(FTree.get(), FTemp); }
    TZephraGrid* Grid() const { return FFrame->zqgProperties; }
    TCaCompParamList* Params() const { return FTemp->GetParamList(); }
    TCaCompParam* Param(const QString& ACode) const { return Params()->GetItemByCode(ACode); }
    // The grid row of the parameter; -1 when not shown.
    int RowOf(const QString& ACode) const
    {
        // Provider rows and raw grid rows are numbered differently, so the hit is converted before
        // it is returned. Group rows give no parameter and are passed over. Clicks and cell texts
        // take the raw number, while GetCompParam takes the provider number.
        for (int i = 0; i < FFrame->zdpProperties->GetRowCount(); ++i)
            if (TCaCompParam* p = FFrame->GetCompParam(i); p && p->GetCode() == ACode)
                return Grid()->ProviderToRawRow(i);
        // The click helpers assert a row above 0, so a hidden parameter fails there with its code
        // in the message instead of sending a click to a wrong place.
        return -1;
    }
    // The rows as shown: "[group]" for a group row, the code for a parameter row.
    QStringList Rows() const
    {
        // Follows the provider order, so comparing two of these lists shows whether any row moved,
        // appeared or vanished.
        QStringList rows;
        for (int i = 0; i < FFrame->zdpProperties->GetRowCount(); ++i)
            if (TCaBaseItemList* g = FFrame->GetGroupRow(i))
                rows << QLatin1Char('[') + g->GetName() + QLatin1Char(']');
            else if (TCaCompParam* p = FFrame->GetCompParam(i))
                rows << p->GetCode();
        return rows;
    }
    void ClickCell(int ACol, const QString& ACode, Qt::KeyboardModifiers AKeys = {})
    {
        const int row = RowOf(ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        // The delay keeps two clicks in a row from being taken for a double click: with an
        // interval of 400 ms the click waits 450 ms.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, AKeys, Grid()->CellRect(ACol, row).center(),
                          QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
        // A click can open the cell editor. Outside the expression column it is closed with Escape
        // so that the next step starts from a plain grid. In column 1 it stays open, which
        // ClickCellButton builds on.
        if (Grid()->EditorMode() && ACol != 1)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    void Select(const QString& ACode)
    {
        // Column 0 holds the property name, so the click selects the row without starting an edit
        // of the expression. The checks that follow make sure the tool bar buttons will act on
        // this parameter.
        ClickCell(0, ACode);
        ASSERT_EQ(FFrame->GetSelectRow(), RowOf(ACode));
        ASSERT_EQ(FFrame->GetSelectedParam(), Param(ACode));
    }
    void Type(const QString& ACode, const QString& AText)
    {
        const int row = RowOf(ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        // Column 1 is the expression. Enter commits the text, so the frame's value checks have run
        // by the time this returns.
        viewtest::TypeAndEnter(Grid(), 1, row, AText);
    }
    // A click on the expression cell opens its editor; then a click on the editor's button.
    void ClickCellButton(const QString& ACode)
    {
        ClickCell(1, ACode);
        // If the click did no more than select the cell, F2 opens the editor, whose button does
        // not exist before that.
        if (!Grid()->EditorMode())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        TZephraGridInplaceEdit* editor = Grid()->GetInplaceEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(Grid()->EditorMode());
        QTest::mouseClick(editor, Qt::LeftButton, {}, editor->ButtonRect().center());
        QApplication::processEvents();
    }
    // The expression editor answered with the text.
    void AnswerExpr(const QString& AText)
    {
        // This has to be called before the click that opens the dialog, because that click does
        // not return until the dialog is closed. The text is captured by value, since the lambda
        // runs after this helper has returned.
        WhenModal<TfrmModiExpr>([AText](TfrmModiExpr* ADialog) {
            ADialog->memExpr->setPlainText(AText);
            QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
        });
    }
    static void Click(QToolButton* AButton)
    {
        // A disabled button would swallow the click silently, and the test would then fail at some
        // later, misleading check.
        ASSERT_TRUE(AButton->isEnabled()) << AButton->text().toStdString();
        QTest::mouseClick(AButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    // The parameter dialog answered with a new name in the calculation group.
    void AnswerNewParam(const QString& AName)
    {
        // Like AnswerExpr, this is set up before the button is clicked. The name typed here
        // becomes the code under which the tests find the parameter.
        WhenModal<TfrmSysPropertyDlg>([AName](TfrmSysPropertyDlg* ADialog) {
            ADialog->edtName->setText(AName);
            ADialog->cbbGroup->setCurrentIndex(ADialog->cbbGroup->findText(ParamGroupCalcParam));
            QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
        });
    }
    TCaParamViewItem* ViewOf(TCaCompViewItem* AItem, const TCaCompParam* AParam) const
    {
        // The lookup goes by the parameter object and not by its name, so it still finds the item
        // after a rename. A null result means the tree has no item for the parameter.
        return AItem->GetParamViewItemList()->FindByDataObject(AParam);
    }
    TCaParamViewItem* ViewOf(const TCaCompParam* AParam) const { return ViewOf(FTree.get(), AParam); }
    static QString Expr(TCaTemplateComponent* ATemp, const QString& ACode)
    {
        // Gives the stored expression, which can differ from the cell text: for the laying mode CC
        // is stored while the cell shows the code with its description.
        return ATemp->GetParamList()->GetParamExprByCode(ACode);
    }

    // The directory is deleted with the fixture object, which happens after TearDown has put the
    // old path back.
    QTemporaryDir FApp;
    QString FOldAppPath;
    // Plain pointers into the project's data; the fixture does not own the set or the templates
    // and must not delete them.
    TCaComponentSet* FSet = nullptr;
    TCaTemplateComponent* FTemp = nullptr;
    TCaTemplateComponent* FSubs[2] = {};
    // The frame keeps working on the tree it was bound to. Tests that replace this tree do so
    // before their first bind, so the frame is not left with a destroyed one.
    std::unique_ptr<TCaCompViewItem> FTree;
    std::unique_ptr<TfrmCompPropertiesFromPrj> FFrame;
};

} // namespace

// Looks at the unbound frame first, then binds it, then compares the buttons on a fixed and on an
// ordinary parameter. The checks made before binding would mean nothing further down.
TEST_F(CompPropertiesFromPrjFrameTest, GridToolBarAndClassificationAsTheUserSeesThem)
{
    TZephraGrid* grid = Grid();
    ASSERT_EQ(grid->ColCount(), 7);
    const QStringList titles{QStringLiteral("属性名"), QStringLiteral("表达式"), QStringLiteral("调整值"), QStringLiteral("锁定"),
                             QStringLiteral("结果"), QStringLiteral("单位"), QStringLiteral("备注")};
    const int widths[] = {106, 193, 60, 30, 67, 36, 78};
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(grid->GetTitleText(col, 0), titles[col]);
        EXPECT_EQ(grid->ColWidths(col), widths[col]);
    }
    EXPECT_EQ(grid->GetColumn(4)->Alignment(), Qt::AlignRight);
    EXPECT_EQ(grid->DefaultDropDownRows(), 10u);
    QStringList captions;
    for (QToolButton* b : {FFrame->btnAddProperties, FFrame->btnEditProperty, FFrame->btnInsertProperties,
                           FFrame->btnDelProperties, FFrame->btnEditFormula, FFrame->btnCopy, FFrame->btnPaste,
                           FFrame->btnMoveUp, FFrame->btnMoveDown})
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("新增"), QStringLiteral("编辑"), QStringLiteral("插入"), QStringLiteral("删除"),
                                     QStringLiteral("表达式"), QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("向上"),
                                     QStringLiteral("向下")}));
    EXPECT_FALSE(FFrame->btnPaste->isEnabled());
    // A missing view item or a missing template is refused with false, and the refusal leaves the
    // frame unbound.
    EXPECT_FALSE(FFrame->InitData(nullptr, FTemp, true, true));
    EXPECT_FALSE(FFrame->InitData(FTree.get(), nullptr, true, true));
    EXPECT_EQ(FFrame->GetCaComponent(), nullptr) << "nothing bound";

    // The template is already marked as edited when it is bound. ModifyType still has to start at
    // mtNone, as it reports what was changed through the frame.
    FTemp->SetState(stEdit);
    BindRoot();
    EXPECT_EQ(FFrame->ModifyType(), mtNone);
    EXPECT_EQ(FFrame->GetSelectRow(), 1);
    EXPECT_EQ(FFrame->pgcProperties->tabText(0), QStringLiteral("属性"));
    EXPECT_EQ(FFrame->pgcProperties->tabText(1), QStringLiteral("图片"));
    EXPECT_TRUE(FFrame->grp1->isVisible());
    for (QComboBox* box : {FFrame->cbbSpec, FFrame->cbbCategory, FFrame->cbbSubClass, FFrame->cbbFloor})
        EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(FFrame->cbbFloor->isVisible());
    EXPECT_EQ(FFrame->cbbSpec->currentText(), QStringLiteral("电气"));
    // The stored expression is just WC; the description in brackets is added for display.
    EXPECT_EQ(grid->GetCellText(1, RowOf(ParamCodeLayMode)), QStringLiteral("WC(沿墙暗敷)")) << "code and description";
    EXPECT_EQ(grid->GetCellText(1, RowOf(ParamCodeCompName)), QStringLiteral("SC20")) << "the component's name";
    // Rows: groups with their parameters; the fixed location has no copy.
    ASSERT_GT(RowOf(ParamCodeLocation), 0);
    EXPECT_TRUE(FFrame->IsFixedParam(Param(ParamCodeLocation)));
    EXPECT_FALSE(FFrame->IsFixedParam(Param(Spare)));
    // Goes from a fixed parameter to an ordinary one, so the buttons must be switched off and then
    // on again as the selection changes.
    Select(ParamCodeLocation);
    EXPECT_FALSE(FFrame->btnCopy->isEnabled());
    EXPECT_FALSE(FFrame->btnDelProperties->isEnabled());
    EXPECT_FALSE(FFrame->btnEditProperty->isEnabled());
    Select(Spare);
    for (QToolButton* b : {FFrame->btnAddProperties, FFrame->btnEditProperty, FFrame->btnInsertProperties,
                           FFrame->btnDelProperties, FFrame->btnEditFormula, FFrame->btnCopy, FFrame->btnMoveUp,
                           FFrame->btnMoveDown})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();

    ASSERT_TRUE(FFrame->InitData(FTree.get(), FTemp, false, false));
    // isVisibleTo asks whether the group would show inside the frame, so the answer does not
    // depend on the state of the window itself.
    EXPECT_FALSE(FFrame->grp1->isVisibleTo(FFrame.get()));
}

// The two kinds of deletion differ by state. A parameter that existed before the edit is marked
// stDel and stays in the list, so the deletion stays on record. One added during the edit
// disappears together with its view item.
TEST_F(CompPropertiesFromPrjFrameTest, ADeletedParameterAddedAgainIsTheSameObjectAndANewOneLeavesNoTraceWhenDeleted)
{
    BindRoot();
    TCaCompParam* spare = Param(Spare);
    const int count = Params()->Count();
    Select(Spare);
    // Answer is what the next question gets back, and Asked collects the texts. The same deletion
    // is first declined and then confirmed.
    Answer = mrNo;
    Click(FFrame->btnDelProperties);
    EXPECT_EQ(Asked.last(), QStringLiteral("确定要删除该参数？"));
    EXPECT_EQ(spare->GetState(), stNone) << "No: nothing";
    Answer = mrYes;
    Click(FFrame->btnDelProperties);
    EXPECT_EQ(Params()->Count(), count) << "an older parameter stays in the list";
    EXPECT_EQ(spare->GetState(), stDel);
    EXPECT_EQ(ViewOf(spare)->GetState(), stDel);
    EXPECT_EQ(FTemp->GetState(), stEdit);
    EXPECT_EQ(RowOf(Spare), -1) << "hidden";

    // The deleted row is hidden, so another row is selected before adding.
    Select(Factor);
    // Typing the code of a deleted parameter brings the old object back. It returns as stEdit and
    // not as stAdd, because it was part of the template before the edit began.
    AnswerNewParam(Spare);
    Click(FFrame->btnAddProperties);
    EXPECT_EQ(Params()->Count(), count) << "revived, not added";
    EXPECT_EQ(Param(Spare), spare);
    EXPECT_EQ(spare->GetState(), stEdit);
    EXPECT_EQ(ViewOf(spare)->GetState(), stEdit);
    EXPECT_GT(RowOf(Spare), 0) << "shown again";

    Select(Factor);
    const QString fresh = QStringLiteral("新参数");
    AnswerNewParam(fresh);
    Click(FFrame->btnInsertProperties);
    TCaCompParam* added = Param(fresh);
    ASSERT_NE(added, nullptr);
    // Insert places the new parameter directly before the selected one: its index plus 1 is the
    // index of the selected parameter.
    EXPECT_EQ(Params()->IndexOf(added) + 1, Params()->IndexOf(Param(Factor))) << "inserted before the selected one";
    EXPECT_EQ(added->GetState(), stAdd);
    ASSERT_NE(ViewOf(added), nullptr);
    EXPECT_EQ(ViewOf(added)->GetState(), stAdd);
    // A new parameter has no earlier name, so its old name equals its present one.
    EXPECT_EQ(ViewOf(added)->GetOldName(), fresh);
    // Counted while the new item is still in the tree, hence one less after the deletion.
    const int views = FTree->GetParamViewItemList()->Count();
    Select(fresh);
    // Answer is still mrYes from above, so this deletion is confirmed as well.
    Click(FFrame->btnDelProperties);
    EXPECT_EQ(Params()->IndexOfCode(fresh), -1) << "removed at once";
    EXPECT_EQ(Params()->Count(), count);
    EXPECT_EQ(FTree->GetParamViewItemList()->Count(), views - 1) << "no view item left";
}

// The code of a copy is the original code with the first free number: with the original present
// the first paste gives _1, and with _1 taken the second gives _2.
TEST_F(CompPropertiesFromPrjFrameTest, PastedCopiesTakeFreeCodesAndFollowTheSelectedParameterInPasteOrder)
{
    BindRoot();
    Select(Spare);
    Click(FFrame->btnCopy);
    EXPECT_TRUE(FFrame->btnPaste->isEnabled());
    Select(ParamCodeWireCount);
    Click(FFrame->btnPaste);
    TCaCompParam* first = Param(Spare + QStringLiteral("_1"));
    ASSERT_NE(first, nullptr) << "the code is held: _1";
    EXPECT_EQ(first->GetName(), Spare + QStringLiteral("_1"));
    EXPECT_EQ(first->GetState(), stAdd);
    ASSERT_NE(ViewOf(first), nullptr);
    EXPECT_EQ(ViewOf(first)->GetState(), stAdd);
    // A pasted parameter goes directly behind the selected one, whatever place its original has in
    // the list.
    EXPECT_EQ(Params()->IndexOf(first), Params()->IndexOfCode(ParamCodeWireCount) + 1);
    EXPECT_EQ(FFrame->GetSelectRow(), RowOf(ParamCodeWireCount) + 1) << "the selection moves down by the pasted rows";
    Select(ParamCodeWireCount);
    Click(FFrame->btnPaste);
    EXPECT_NE(Param(Spare + QStringLiteral("_2")), nullptr) << "then the next free number";

    // Two marked rows, pasted after the selected one in the order pasted.
    ClickCell(0, Remark, Qt::ControlModifier);
    // Ctrl-click marks rows in addition to the selected one. Copy then takes the marked rows, here
    // one from the description group and one from the calculation group.
    ClickCell(0, Factor, Qt::ControlModifier);
    ASSERT_TRUE(Param(Remark)->GetSelected());
    Click(FFrame->btnCopy);
    Select(ParamCodeHorAngle);
    // Read before the paste, so that the copies are expected at the next two positions, in the
    // order in which they were copied.
    const int at = Params()->IndexOfCode(ParamCodeHorAngle);
    Click(FFrame->btnPaste);
    EXPECT_EQ(Params()->GetParam(at + 1)->GetCode(), Remark + QStringLiteral("_1"));
    EXPECT_EQ(Params()->GetParam(at + 2)->GetCode(), Factor + QStringLiteral("_1"));
    for (int i : {at + 1, at + 2}) {
        TCaCompParam* p = Params()->GetParam(i);
        EXPECT_EQ(p->GetState(), stAdd);
        EXPECT_EQ(p->GetGroup(), ParamGroupCalcParam) << "the group of the selected one";
        EXPECT_NE(ViewOf(p), nullptr);
    }
    // Pasting must clear the marks on the originals and must not carry them into the copies. A
    // mark left behind would join the next copy.
    for (int i = 0; i < Params()->Count(); ++i)
        EXPECT_FALSE(Params()->GetParam(i)->GetSelected());

    // With the location among the marked rows nothing is copied.
    const int held = AppClipBoard->CopyItemList().Count();
    ClickCell(0, Spare, Qt::ControlModifier);
    ClickCell(0, ParamCodeLocation, Qt::ControlModifier);
    Asked.clear();
    // The action is triggered directly, because the copy button is disabled while the location is
    // the selected row, as the first test shows.
    FFrame->actCopy->trigger();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("位置 属性不允许复制！")});
    EXPECT_EQ(AppClipBoard->CopyItemList().Count(), held);
}

TEST_F(CompPropertiesFromPrjFrameTest, MovesStayInsideTheGroupAndOverHeightFollowsTheProjectType)
{
    BindRoot();
    const QStringList rows = Rows();
    // The row behind the group heading is the first parameter of the group, where a move up has
    // nowhere to go.
    const int firstCalc = int(rows.indexOf(QLatin1Char('[') + ParamGroupCalcParam + QLatin1Char(']'))) + 1;
    // Beyond the end of the list value() gives an empty string instead of failing, and the next
    // line catches that.
    const QString top = rows.value(firstCalc);
    ASSERT_FALSE(top.isEmpty());
    const int index = Params()->IndexOfCode(top);
    Select(top);
    Click(FFrame->btnMoveUp);
    EXPECT_EQ(Rows(), rows) << "no move across the group row";
    EXPECT_EQ(Params()->IndexOfCode(top), index);
    Click(FFrame->btnMoveDown);
    EXPECT_EQ(Params()->IndexOfCode(top), index + 1);
    EXPECT_EQ(FFrame->GetSelectedParam(), Param(top)) << "the moved row stays selected";
    // Changing the order does not count as an edit, so neither the parameter nor the template is
    // marked.
    EXPECT_EQ(Param(top)->GetState(), stNone) << "a move marks nothing";
    EXPECT_EQ(FTemp->GetState(), stNone);

    EXPECT_GT(RowOf(ParamCodeOverHeight), 0);
    FPrj->GetPrjSurvey()->SetPrjType(QStringLiteral("V2.7.0版本以前"));
    // The parameter is still checked, so it must be the project type that hides the row. The frame
    // picks up the new type when it is bound again.
    ASSERT_TRUE(Param(ParamCodeOverHeight)->GetIsChecked());
    ASSERT_TRUE(FFrame->InitData(FTree.get(), FTemp, false, true));
    EXPECT_EQ(RowOf(ParamCodeOverHeight), -1);
}

TEST_F(CompPropertiesFromPrjFrameTest, TypedValuesAreCheckedAndStoredInTheirCleanForm)
{
    BindRoot();
    // One entry and its outcome. An empty Message means the value is accepted; Stored is the
    // expression expected afterwards, which for a refused value is the one from before.
    struct TCase {
        QString Code, Typed, Message, Stored;
    };
    // The cases run in order on one template and build on each other. Rounded to two decimals
    // -89.999 would be -90.00, and it is refused, while 89.994 is stored as 89.99. The two angle
    // messages differ just in the last character, full-width for a number out of range and ASCII
    // for text that is no number, so they must not be merged.
    const std::vector<TCase> cases{
        {ParamCodeHorAngle, QStringLiteral("-89.999"), QStringLiteral("水平夹角请输入-90至90之间的数字！"), QStringLiteral("0")},
        {ParamCodeHorAngle, QStringLiteral("abc"), QStringLiteral("水平夹角请输入-90至90之间的数字!"), QStringLiteral("0")},
        {ParamCodeHorAngle, QStringLiteral("89.994"), QString(), QStringLiteral("89.99")},
        {ParamCodeWireCount, QStringLiteral("0"), QStringLiteral("根数要是整数且大于0!"), QStringLiteral("2")},
        {ParamCodeWireCount, QStringLiteral("2.5"), QStringLiteral("根数要是整数且大于0!"), QStringLiteral("2")},
        {ParamCodeWireCount, QStringLiteral(" 3 "), QString(), QStringLiteral("3")},
        {ParamCodeNominalDia, QStringLiteral("2x5"), QStringLiteral("公称管径D_0要是数字且大于0!"), QStringLiteral("20")},
        {ParamCodeNominalDia, QStringLiteral(" 25 "), QString(), QStringLiteral("25")},
        {ParamCodeEndHeight, QStringLiteral("高"), QStringLiteral("终点标高请输入数字!"), QStringLiteral("0")},
        {ParamCodeEndHeight, QStringLiteral("3.5"), QString(), QStringLiteral("3.5")},
    };
    for (const TCase& c : cases) {
        // Cleared for each case, so an accepted value has to leave the list of messages empty.
        Asked.clear();
        Type(c.Code, c.Typed);
        EXPECT_EQ(Asked, c.Message.isEmpty() ? QStringList{} : QStringList{c.Message}) << c.Typed.toStdString();
        EXPECT_EQ(Expr(FTemp, c.Code), c.Stored) << c.Code.toStdString() << " " << c.Typed.toStdString();
        if (c.Code == ParamCodeHorAngle) {
            // The refused angles come before the accepted one, so nothing has set ModifyType yet
            // and it is still mtNone.
            EXPECT_EQ(FFrame->ModifyType(), c.Message.isEmpty() ? mtModifyCompAngle : mtNone) << c.Typed.toStdString();
        }
        if (c.Code == ParamCodeEndHeight) {
            // The accepted angle set mtModifyCompAngle, and the wire count and diameter entries in
            // between do not change it. That is why a refused end height still finds the angle
            // here. Moving the cases around would break this.
            EXPECT_EQ(FFrame->ModifyType(), c.Message.isEmpty() ? mtModifyCompEndHeight : mtModifyCompAngle);
        }
    }
    EXPECT_EQ(Param(ParamCodeWireCount)->GetState(), stEdit);
    EXPECT_EQ(ViewOf(Param(ParamCodeWireCount))->GetState(), stEdit);
    EXPECT_EQ(Param(ParamCodeHorAngle)->GetState(), stEdit);
    EXPECT_EQ(FTemp->GetState(), stEdit);

    // System numbers are offered by their codes; a code not offered is refused.
    ASSERT_EQ(FFrame->GetLoopCodeList(), QStringList{QStringLiteral("电气/WL1")});
    QStringList offered;
    quint32 rows = 0;
    // The grid's handler is called directly to see what the list would offer. It fills both
    // reference arguments and asks for 20 visible rows, where the grid's default is 10.
    Grid()->OnPickListGetOption(Grid(), 1, RowOf(ParamCodeLoop), QStringLiteral("ParamExpr"), offered, rows);
    EXPECT_EQ(offered, FFrame->GetLoopCodeList());
    EXPECT_EQ(rows, 20u);
    QVariant value = QStringLiteral("WL9");
    int result = 0;
    // The handler expects a provider row, so the raw row is converted back. The -1 it puts into
    // result refuses the value.
    FFrame->zdpPropertiesBeforeSetProviderEidtText(Grid()->RawToProviderRow(RowOf(ParamCodeLoop)), QStringLiteral("ParamExpr"),
                                                   value, result);
    EXPECT_EQ(result, -1);
    // value works in both directions: the code goes in and the ID path comes out. result still
    // holds -1 from the refused code and is reset before the call.
    value = FFrame->GetLoopCodeList().first();
    result = 0;
    FFrame->zdpPropertiesBeforeSetProviderEidtText(Grid()->RawToProviderRow(RowOf(ParamCodeLoop)), QStringLiteral("ParamExpr"),
                                                   value, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(FPrj->FindItemByIDPath(value.toString()), dynamic_cast<TCaLoopList*>(FPrj->CurLoopList())->GetLoop(0))
        << "the code becomes the system number's ID path";
}

// In the table of typed values, accepted entries mark the same template, so a refusal needs a test
// of its own with no edit before it.
TEST_F(CompPropertiesFromPrjFrameTest, ARefusedValueMarksNothing)
{
    BindRoot();
    Type(ParamCodeNominalDia, QStringLiteral("x"));
    EXPECT_EQ(Param(ParamCodeNominalDia)->GetState(), stNone) << "refused only";
    EXPECT_EQ(ViewOf(Param(ParamCodeNominalDia))->GetState(), stNone);
    EXPECT_EQ(FTemp->GetState(), stNone);
}

TEST_F(CompPropertiesFromPrjFrameTest, NamesAreCheckedAgainstTheSetsOrTheSiblings)
{
    // The second set is of the same line type as the root's set, so its name counts as taken.
    AddSet(QStringLiteral("BV2.5"), tdtLines);
    BindRoot();
    Asked.clear();
    // The lower-case spelling collides with BV2.5, so the comparison ignores case.
    Type(ParamCodeCompName, QStringLiteral("bv2.5"));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("在工程构件的相同专业中已存在相同的构件名称，请重新命名！")});
    EXPECT_EQ(FTemp->GetName(), QStringLiteral("SC20"));
    Asked.clear();
    Type(ParamCodeCompName, QStringLiteral("sc20"));
    EXPECT_EQ(Asked, QStringList{}) << "its own name in other letters: no lookup";
    EXPECT_EQ(FTemp->GetName(), QStringLiteral("sc20"));
    EXPECT_EQ(FTree->GetName(), QStringLiteral("sc20"));
    // The view item takes the new name and keeps the one it had when the tree was built.
    EXPECT_EQ(FTree->GetOldName(), QStringLiteral("SC20"));
    Asked.clear();
    Type(ParamCodeCompName, QString());
    EXPECT_EQ(Asked, QStringList{QStringLiteral("构件名称不能为空！")});

    TCaCompViewItem* wire = FTree->GetCompView(0);
    ASSERT_EQ(wire->GetDataObject(), FSubs[0]);
    // From here on a sub-template is bound, and its name is compared with its siblings instead of
    // the project's sets.
    Bind(wire, FSubs[0], false);
    Asked.clear();
    Type(ParamCodeCompName, QStringLiteral("端子"));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("在同级模板构件中已存在相同的构件名称，请重新命名！")});
    EXPECT_EQ(FSubs[0]->GetName(), QStringLiteral("导线"));
    // Same entry as before, but the sibling that holds the name is now marked as deleted, although
    // it is still in the list.
    FSubs[1]->SetState(stDel);
    Asked.clear();
    Type(ParamCodeCompName, QStringLiteral("端子"));
    EXPECT_EQ(Asked, QStringList{}) << "a deleted sibling's name is free";
    EXPECT_EQ(FSubs[0]->GetName(), QStringLiteral("端子"));
    EXPECT_EQ(wire->GetName(), QStringLiteral("端子"));
    EXPECT_EQ(FSubs[0]->GetState(), stEdit);
}

TEST_F(CompPropertiesFromPrjFrameTest, DuctThicknessesComeWithAMaterialAndLayingModesAreStoredAsTheirCode)
{
    BindRoot();
    Params()->AddParam(DuctThickness, DuctThickness, QStringLiteral("0.5"), false, ParamGroupCalcParam, ptText, pitCommon,
                       etEditBox);
    // The parameter was added behind the frame's back, so the frame is bound again to show its
    // row.
    ASSERT_TRUE(FFrame->InitData(FTree.get(), FTemp, false, true));
    TZephraButtonStyle style = tgbsAuto;
    auto buttonOf = [&](const QString& ACode) {
        // The handler changes the style it is given, so the variable is reset before every query;
        // otherwise an earlier answer could pass for a new one.
        style = tgbsAuto;
        Grid()->OnGetCellButtonStyle(Grid(), 1, RowOf(ACode), QStringLiteral("ParamExpr"), style);
        return style;
    };
    EXPECT_EQ(buttonOf(DuctThickness), tgbsNone) << "no duct material read yet";
    EXPECT_TRUE(FFrame->GetDuctBHLst().isEmpty());

    TCaComponentSet* duct = MakeSet(QStringLiteral("风管"));
    Temp(duct)->GetParamList()->AddParam(DuctMaterial, DuctMaterial, QStringLiteral("镀锌钢板"), false, ParamGroupCalcParam,
                                         ptText, pitCommon, etEditBox);
    Temp(duct)->GetParamList()->AddParam(DuctThickness, DuctThickness, QStringLiteral("0.5"), false, ParamGroupCalcParam,
                                         ptText, pitCommon, etEditBox);
    // This tree ends with the test body, before TearDown destroys the frame. Binding FTree again
    // further down makes sure the frame no longer works on it by then.
    std::unique_ptr<TCaCompViewItem> tree = BuildCompViewTree(Temp(duct));
    ASSERT_TRUE(FFrame->InitData(tree.get(), Temp(duct), false, true));
    // Binding a template that has a duct material reads its thicknesses from the handbook. 1.0004
    // becomes 1, and the 2.0 of the other sheet is missing.
    EXPECT_EQ(FFrame->GetDuctBHLst(), (QStringList{QStringLiteral("0.5"), QStringLiteral("0.75"), QStringLiteral("1")}))
        << "distinct, ascending, to 3 decimals";
    EXPECT_EQ(buttonOf(DuctThickness), tgbsDropDown);
    ASSERT_TRUE(FFrame->InitData(FTree.get(), FTemp, false, true));
    EXPECT_EQ(FFrame->GetDuctBHLst().size(), 3) << "a template without material keeps the list";

    // The full text is typed as it stands in the drop-down list. The part before the bracket is
    // stored, and the cell puts the description back for display.
    Type(ParamCodeLayMode, QStringLiteral("CC(沿顶板暗敷)"));
    EXPECT_EQ(Expr(FTemp, ParamCodeLayMode), QStringLiteral("CC"));
    EXPECT_EQ(Grid()->GetCellText(1, RowOf(ParamCodeLayMode)), QStringLiteral("CC(沿顶板暗敷)"));
    EXPECT_EQ(Param(ParamCodeLayMode)->GetState(), stEdit);
}

TEST_F(CompPropertiesFromPrjFrameTest, CancelRestoresNameAndCodeAndRemovesSetsWithoutTemplates)
{
    const QString code = FTemp->GetCode();
    BindRoot();
    Type(ParamCodeCompName, QStringLiteral("SC25"));
    ASSERT_EQ(FTemp->GetName(), QStringLiteral("SC25"));
    // Set on the template directly and not through the frame, so Cancel must restore the code from
    // its snapshot and not from recorded edits.
    FTemp->SetCode(QStringLiteral("新代码"));
    // A later binding to a sub-template keeps the first snapshot.
    Bind(FTree->GetCompView(1), FSubs[1], true);
    // One set without a template and one with a template are added after binding. Cancel has to
    // tell them apart by their content, not by their age.
    auto empty = std::make_unique<TCaComponentSet>();
    empty->SetName(QStringLiteral("空类"));
    empty->SetOwner(Sets());
    // release() hands the set over to the project's list, so it must not be used through the
    // unique_ptr afterwards; Cancel is expected to remove it.
    Sets()->Add(empty.release());
    TCaComponentSet* later = MakeSet(QStringLiteral("新类"));
    // Counted with both new sets in place, so a loss of exactly one is expected.
    const int count = Sets()->Count();
    FFrame->Cancel();
    EXPECT_EQ(FTemp->GetName(), QStringLiteral("SC20"));
    EXPECT_EQ(FTemp->GetCode(), code);
    EXPECT_EQ(Sets()->Count(), count - 1) << "only the set without templates goes";
    EXPECT_GE(Sets()->IndexOf(later), 0);
    EXPECT_GE(Sets()->IndexOf(FSet), 0);
}

TEST_F(CompPropertiesFromPrjFrameTest, TheViewTreeResetsTheStatesItFindsAndMirrorsTheTemplates)
{
    // Leaves marks of all three kinds, deleted, edited and added, for the build to clear, and
    // takes the last parameter from the second sub-template.
    Param(Spare)->SetState(stDel);
    FSubs[0]->SetState(stEdit);
    FSubs[0]->GetParamList()->GetParam(0)->SetState(stAdd);
    TCaCompParamList* bare = FSubs[1]->GetParamList();
    bare->Remove(bare->GetParam(0));
    // Building the tree resets the states in the templates themselves, not just in its own items.
    // It therefore belongs at the start of an edit: called in the middle, it would wipe the marks
    // made so far.
    std::unique_ptr<TCaCompViewItem> tree = BuildCompViewTree(FTemp);
    EXPECT_EQ(tree->GetDataObject(), FTemp);
    EXPECT_EQ(tree->GetName(), QStringLiteral("SC20"));
    EXPECT_EQ(tree->GetOldName(), QStringLiteral("SC20"));
    EXPECT_EQ(tree->GetState(), stNone);
    EXPECT_TRUE(tree->GetRightAboutTemplateGUID().isEmpty());
    ASSERT_EQ(tree->Count(), 2);
    EXPECT_EQ(Param(Spare)->GetState(), stNone);
    EXPECT_EQ(FSubs[0]->GetState(), stNone);
    EXPECT_EQ(FSubs[0]->GetParamList()->GetParam(0)->GetState(), stNone);
    TCaParamViewItemList* params = tree->GetParamViewItemList();
    EXPECT_EQ(params->GetDataObject(), Params());
    ASSERT_EQ(params->Count(), Params()->Count());
    // Items and parameters correspond by position, and an item takes the parameter's code as its
    // name.
    for (int i = 0; i < params->Count(); ++i) {
        EXPECT_EQ(params->GetParamView(i)->GetDataObject(), Params()->GetParam(i));
        EXPECT_EQ(params->GetParamView(i)->GetName(), Params()->GetParam(i)->GetCode());
        EXPECT_EQ(params->GetParamView(i)->GetState(), stNone);
    }
    TCaCompViewItem* terminal = tree->GetCompView(1);
    EXPECT_EQ(terminal->GetDataObject(), FSubs[1]);
    EXPECT_EQ(terminal->GetParamViewItemList()->Count(), 0) << "no parameters: an empty list item";
    EXPECT_EQ(terminal->Count(), 0) << "no sub-templates: no children";

    // The published properties read and write by name.
    QVariant oldName;
    // A result of 0 means the property was found by its name and read or written.
    ASSERT_EQ(GetPropValue(terminal, QStringLiteral("OldName"), oldName), 0);
    EXPECT_EQ(oldName.toString(), QStringLiteral("端子"));
    ASSERT_EQ(SetPropValue(terminal, QStringLiteral("State"), QVariant(qint32(stEdit))), 0);
    EXPECT_EQ(terminal->GetState(), stEdit);
}

TEST_F(CompPropertiesFromPrjFrameTest, ShotWithADeletedAnAddedAndALockedParameter)
{
    BindRoot();
    Select(Spare);
    Click(FFrame->btnDelProperties);
    Select(Factor);
    AnswerNewParam(QStringLiteral("新参数"));
    Click(FFrame->btnAddProperties);
    ASSERT_NE(Param(QStringLiteral("新参数")), nullptr);
    // Column 3 is the lock column, where a click switches the lock of the parameter on.
    ClickCell(3, ParamCodeWireCount);
    EXPECT_TRUE(Param(ParamCodeWireCount)->GetISLock());
    EXPECT_FALSE(Grid()->GetCellCanEdit(1, RowOf(ParamCodeWireCount))) << "a locked value is not edited";
    Select(ParamCodeWireCount);
    EXPECT_FALSE(FFrame->btnDelProperties->isEnabled());
    EXPECT_FALSE(FFrame->btnEditProperty->isEnabled());
    // The same click on a fixed parameter must have no effect.
    ClickCell(3, ParamCodeLocation);
    EXPECT_FALSE(Param(ParamCodeLocation)->GetISLock()) << "a fixed parameter is never locked";
    // This is the fixture's helper, which takes the widget and a file name; it is not the Save()
    // of the frame used in the last test.
    Save(*FFrame, QStringLiteral("comp-properties-from-prj.png"));
}

TEST_F(CompPropertiesFromPrjFrameTest, TheDuctPickerSetsMaterialAndThicknessThroughTheOpenCell)
{
    Params()->AddParam(DuctMaterial, DuctMaterial, QString(), false, ParamGroupCalcParam, ptText, pitCommon, etEditBox);
    Params()->AddParam(DuctThickness, DuctThickness, QStringLiteral("0"), false, ParamGroupCalcParam, ptText, pitCommon,
                       etEditBox);
    // The tree from the set-up has no items for the two parameters just added, and the check of
    // the material's view item needs one.
    FTree = BuildCompViewTree(FTemp);
    BindRoot();
    WhenModal<TfrmSelDuctMaterial>([](TfrmSelDuctMaterial* ADialog) {
        const QList<QListWidgetItem*> items = ADialog->LstMaterial->findItems(QStringLiteral("镀锌钢板"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        ADialog->LstMaterial->setCurrentItem(items.first());
        // Rows count from 0, so row 1 of the sheet's thicknesses 0.5, 0.75 and 1 is 0.75.
        ADialog->grdNorm->setCurrentCell(1, 0);
        QTest::mouseClick(ADialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    ClickCellButton(DuctMaterial);
    EXPECT_EQ(Expr(FTemp, DuctMaterial), QStringLiteral("镀锌钢板"));
    EXPECT_EQ(Expr(FTemp, DuctThickness), QStringLiteral("0.75"));
    // The material was empty when the frame was bound, so this list must have been read when the
    // material was picked.
    EXPECT_EQ(FFrame->GetDuctBHLst(), (QStringList{QStringLiteral("0.5"), QStringLiteral("0.75"), QStringLiteral("1")}));
    EXPECT_EQ(Param(DuctMaterial)->GetState(), stEdit);
    ASSERT_NE(ViewOf(Param(DuctMaterial)), nullptr);
    EXPECT_EQ(ViewOf(Param(DuctMaterial))->GetState(), stEdit);
    // The cell editor closing keeps the picked material.
    if (Grid()->EditorMode())
        QTest::keyClick(Grid()->GetInplaceEditor(), Qt::Key_Return);
    QApplication::processEvents();
    // The picker was opened from inside the cell editor. If the editor still held the empty text
    // from before, closing it with Enter would overwrite the picked material.
    EXPECT_EQ(Expr(FTemp, DuctMaterial), QStringLiteral("镀锌钢板"));
}

TEST_F(CompPropertiesFromPrjFrameTest, TheExpressionEditorChecksCountsAndNamesButMarksARefusedCount)
{
    BindRoot();
    Select(ParamCodeWireCount);
    // The answer is prepared first and used when the button opens the editor. It is a wire count
    // that the check refuses.
    AnswerExpr(QStringLiteral("0"));
    Asked.clear();
    Click(FFrame->btnEditFormula);
    EXPECT_EQ(Asked.last(), QStringLiteral("根数要是整数且大于0!"));
    EXPECT_EQ(Expr(FTemp, ParamCodeWireCount), QStringLiteral("2"));
    // Here the expression editor differs from typing into the cell, where a refused value leaves
    // the state at stNone. The value itself stays 2 in both cases.
    EXPECT_EQ(Param(ParamCodeWireCount)->GetState(), stEdit) << "refused, still marked";
    EXPECT_EQ(ViewOf(Param(ParamCodeWireCount))->GetState(), stEdit);

    Select(Factor);
    AnswerExpr(QStringLiteral("1.2"));
    Click(FFrame->btnEditFormula);
    EXPECT_EQ(Expr(FTemp, Factor), QStringLiteral("1.2"));

    // Added just now, so that the name entered next is taken by another set of the same type.
    AddSet(QStringLiteral("BV2.5"), tdtLines);
    Select(ParamCodeCompName);
    AnswerExpr(QStringLiteral("BV2.5"));
    Asked.clear();
    Click(FFrame->btnEditFormula);
    EXPECT_EQ(Asked.last(), QStringLiteral("在工程构件的相同专业中已存在相同的构件名称，请重新命名！"));
    EXPECT_EQ(FTemp->GetName(), QStringLiteral("SC20"));
    EXPECT_EQ(Param(ParamCodeCompName)->GetState(), stNone) << "a refused name returns at once";
    AnswerExpr(QStringLiteral("SC32"));
    Click(FFrame->btnEditFormula);
    EXPECT_EQ(FTemp->GetName(), QStringLiteral("SC32"));
    // An accepted name has to arrive in the template, in the view item and in the cell.
    EXPECT_EQ(FTree->GetName(), QStringLiteral("SC32"));
    EXPECT_EQ(Grid()->GetCellText(1, RowOf(ParamCodeCompName)), QStringLiteral("SC32"));
}

TEST_F(CompPropertiesFromPrjFrameTest, AMissingHandbookIsToldOnceAndTheThicknessListStays)
{
    QTemporaryDir bare;
    ASSERT_TRUE(bare.isValid());
    // The path has to point to the empty directory before the second frame is constructed, since
    // that is when the handbook is opened. TearDown puts the original path back.
    SetAppPath(bare.path());
    Asked.clear();
    TfrmCompPropertiesFromPrj frame;
    EXPECT_EQ(Asked, QStringList{QStringLiteral("打开五金手册出错")});
    Params()->AddParam(DuctMaterial, DuctMaterial, QStringLiteral("镀锌钢板"), false, ParamGroupCalcParam, ptText, pitCommon,
                       etEditBox);
    // The template now has a material, so binding would read thicknesses. Without a handbook the
    // list stays empty, and the message does not come a second time.
    ASSERT_TRUE(frame.InitData(FTree.get(), FTemp, true, true));
    EXPECT_TRUE(frame.GetDuctBHLst().isEmpty()) << "nothing to read";
    EXPECT_EQ(Asked.size(), 1) << "told once, when the frame was made";
    frame.BeforeDestroy();
}

TEST_F(CompPropertiesFromPrjFrameTest, ThePipePickerStartsAtTheDiameterAndSetsTheSizesOfThePick)
{
    // The sizes start at 1, a value found in neither pipe row, so a size the picker fails to set
    // would show up. The nominal diameter already exists with 20.
    for (const QString& code : {ParamCodeRunPipeMaterial, QStringLiteral("管道壁厚H"), ParamCodeOuterDia, ParamCodeInnerDia})
        Params()->AddParam(code, code, code == ParamCodeRunPipeMaterial ? QStringLiteral("钢管") : QStringLiteral("1"), false,
                           ParamGroupCalcParam, ptText, pitCommon, etEditBox);
    FTree = BuildCompViewTree(FTemp);
    BindRoot();
    int startRow = -1;
    WhenModal<TfrmSelPipeMaterial>([&startRow](TfrmSelPipeMaterial* ADialog) {
        // Read before the selection is changed, as this is the row on which the dialog opened. The
        // captured variable is still alive, because the dialog runs inside ClickCellButton below.
        startRow = ADialog->grdNorm->currentRow();
        ADialog->grdNorm->setCurrentCell(1, 0);
        QTest::mouseClick(ADialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    ClickCellButton(ParamCodeRunPipeMaterial);
    EXPECT_EQ(startRow, 0) << "placed on the material and the diameter 20";
    EXPECT_EQ(Expr(FTemp, ParamCodeRunPipeMaterial), QStringLiteral("钢管"));
    EXPECT_EQ(Expr(FTemp, ParamCodeNominalDia), QStringLiteral("25"));
    EXPECT_EQ(Expr(FTemp, QStringLiteral("管道壁厚H")), QStringLiteral("3.25"));
    EXPECT_EQ(Expr(FTemp, ParamCodeOuterDia), QStringLiteral("33.5"));
    // The handbook holds 27.0; the expression is stored without the trailing zero.
    EXPECT_EQ(Expr(FTemp, ParamCodeInnerDia), QStringLiteral("27"));
    EXPECT_EQ(Param(ParamCodeRunPipeMaterial)->GetState(), stEdit);
    EXPECT_EQ(FTemp->GetState(), stEdit);
}

TEST_F(CompPropertiesFromPrjFrameTest, ATextLeftInTheCellGoesToTheTemplateItWasTypedFor)
{
    BindRoot();
    // Typed without Enter, so the text exists in the open editor and has not reached the template
    // yet.
    viewtest::TypeIntoCell(Grid(), 1, RowOf(Factor), QStringLiteral("1.5"));
    ASSERT_TRUE(Grid()->EditorMode());
    // Binding another template has to commit the open text first, while the old one is still
    // bound. Done later, 1.5 would be lost or would end up in the sub-template.
    Bind(FTree->GetCompView(0), FSubs[0], false);
    EXPECT_EQ(Expr(FTemp, Factor), QStringLiteral("1.5"));
    EXPECT_EQ(Param(Factor)->GetState(), stEdit);
    EXPECT_EQ(ViewOf(Param(Factor))->GetState(), stEdit);
    EXPECT_EQ(FTemp->GetState(), stEdit);
    EXPECT_EQ(FSubs[0]->GetState(), stNone) << "the newly bound one is not marked";
    EXPECT_EQ(FFrame->GetCaComponent(), FSubs[0]);
}

TEST_F(CompPropertiesFromPrjFrameTest, ARenamedParameterKeepsItsOldNameInItsViewItem)
{
    BindRoot();
    // The object is fetched before the rename, since looking it up by its old code would fail
    // afterwards.
    TCaCompParam* factor = Param(Factor);
    Select(Factor);
    WhenModal<TfrmSysPropertyDlg>([](TfrmSysPropertyDlg* ADialog) {
        EXPECT_FALSE(ADialog->rgSumCharacter->isEnabled());
        ADialog->edtName->setText(QStringLiteral("系数"));
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
    });
    Click(FFrame->btnEditProperty);
    EXPECT_EQ(factor->GetCode(), QStringLiteral("系数"));
    EXPECT_EQ(factor->GetState(), stEdit);
    EXPECT_EQ(ViewOf(factor)->GetName(), QStringLiteral("系数"));
    // The old name stays next to the new one, so the item still tells which parameter was renamed.
    EXPECT_EQ(ViewOf(factor)->GetOldName(), Factor);
    EXPECT_EQ(ViewOf(factor)->GetState(), stEdit);
    EXPECT_GT(RowOf(QStringLiteral("系数")), 0);
}

TEST_F(CompPropertiesFromPrjFrameTest, SaveWritesTheShownClassificationIntoTheSetAndTheProjectsTypes)
{
    BindRoot();
    EXPECT_EQ(FFrame->cbbSubClass->currentText(), QStringLiteral("配管"));
    // The blanks around both texts check that Save trims them. The boxes are disabled for the
    // user, but their text can still be set from code.
    FFrame->cbbCategory->setEditText(QStringLiteral(" 照明 "));
    FFrame->cbbSubClass->setEditText(QStringLiteral(" 新小类 "));
    FFrame->Save();
    EXPECT_EQ(FTemp->GetCompCategory(), QStringLiteral("照明"));
    EXPECT_EQ(FSet->GetCompSubClass(), QStringLiteral("新小类")) << "a root template hands it to its set";
    QStringList subClasses;
    // The list is queried under the trimmed category, so the new subclass must have been filed
    // under that name and not under the text with blanks.
    FPrj->GetCompBusiType()->GetCompSubClassList(QStringLiteral("电气"), QStringLiteral("照明"), subClasses);
    EXPECT_TRUE(subClasses.contains(QStringLiteral("新小类")));
}
