// The properties frame on a drawn pipe of a page on a floor of 3 m, worked with mouse and keys:
// its grid and tool bar, the value checks and their messages, the laying height, the rules of
// disabled and copyable parameters, and Cancel giving the component back.
#include "ComponentFormsSupport.h"
#include "FileDialogAnswer.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmPropertyDlg.h"
#include "TestSupport.h"
#include <QAbstractItemView>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace formstest;

namespace {

// Draws a pipe, binds FFrame to it and works the grid as a user would, then reads the outcome back
// from the component's parameter list. Rows are looked up by parameter code and clicks go to the
// grid's viewport. There are two row counts: provider rows index the data, while raw rows also
// count the title row 0, and the helpers return raw ones. Asked gathers the messages shown and
// Answer supplies the reply to a question. Some tests build a second, local frame, so as to start
// with an unset modified flag.
class CompPropertiesFrameTest : public ComponentFormsTest {
protected:
    // The frame lets go of the component's image before the project frees it.
    void TearDown() override
    {
        // FFrame is a member and is destroyed only after TearDown has returned, so its destructor
        // would come too late for this release. Two tests have already called BeforeDestroy
        // themselves by now, so a repeated call has to be harmless.
        FFrame.BeforeDestroy();
        ComponentFormsTest::TearDown();
    }
    // The parameters in AExtra go behind the standard line parameters of the set, and the pipe
    // gets them by being placed from that set. Calc runs last, once the shape is there, so that
    // results exist before a frame is bound.
    TCaComponent* DrawPipe(std::vector<TLayoutParam> AExtra = {})
    {
        std::vector<TLayoutParam> params = LineParams();
        for (auto& p : AExtra)
            params.push_back(p);
        TCaComponentSet* set = AddLineSet(QStringLiteral("SC20"), params);
        TCaComponent* comp = Place(set);
        Draw(comp, TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}});
        comp->Calc();
        return comp;
    }
    // The window has to be exposed before cell rectangles are used as click targets, and the fixed
    // size keeps the layout the same from run to run. A failed ASSERT in here leaves this helper
    // only; the calling test runs on.
    void Bind(TCaComponent* AComp)
    {
        ASSERT_TRUE(FFrame.InitData(AComp, true, true));
        FFrame.resize(686, 561);
        FFrame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FFrame));
    }
    int RowOf(const QString& ACode) const { return RowIn(FFrame, ACode); }
    // Walks the provider rows and turns the first match into a raw grid row. The null test passes
    // over rows that hold no parameter, such as group rows. A found row is at least 1, as row 0
    // holds the titles, hence the callers' check for greater than 0. The result is -1 for a code
    // that is not among the rows shown, for instance in a closed group. It is static so that a
    // second frame can be searched too.
    static int RowIn(const TfrmCompProperties& AFrame, const QString& ACode)
    {
        for (int i = 0; i < AFrame.zdpProperties->GetRowCount(); ++i)
            if (TCaCompParam* p = AFrame.GetCompParam(i); p && p->GetCode() == ACode)
                return AFrame.zqgProperties->ProviderToRawRow(i);
        return -1;
    }
    // The grid row of the group row of that title; -1 when not shown.
    int GroupRowOf(const QString& ATitle) const
    {
        for (int i = 0; i < FFrame.zdpProperties->GetRowCount(); ++i)
            if (TCaBaseItemList* g = FFrame.GetGroupRow(i); g && g->GetName() == ATitle)
                return FFrame.zqgProperties->ProviderToRawRow(i);
        return -1;
    }
    // The rows as shown: "[group]" for a group row, the code for a parameter row.
    QStringList Rows() const
    {
        QStringList rows;
        // A row is first asked for its group and then for its parameter, since one row holds one
        // or the other. A row with neither would add nothing to the list.
        for (int i = 0; i < FFrame.zdpProperties->GetRowCount(); ++i)
            if (TCaBaseItemList* g = FFrame.GetGroupRow(i))
                rows << QLatin1Char('[') + g->GetName() + QLatin1Char(']');
            else if (TCaCompParam* p = FFrame.GetCompParam(i))
                rows << p->GetCode();
        return rows;
    }
    // A click on the open/close box of the group row.
    void ClickGroupBox(const QString& ATitle)
    {
        TZephraGrid* grid = FFrame.zqgProperties;
        const int row = GroupRowOf(ATitle);
        ASSERT_GT(row, 0) << ATitle.toStdString();
        QRect box;
        // The call fills box through the reference, and 0 is its success value, so the click below
        // has a real rectangle to aim at.
        ASSERT_EQ(grid->GetExpandBoxRect(0, row, box), 0);
        // The wait before the click is longer than the double click interval, so that it can't
        // join with an earlier click into a double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center(), QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
    }
    // Makes the parameter's row the current one and checks that the grid took the click. The
    // column matters: 0 is the name, 1 the expression, and 3 the lock cell, where the same click
    // also toggles the lock.
    void ClickCell(int ACol, const QString& ACode)
    {
        TZephraGrid* grid = FFrame.zqgProperties;
        const int row = RowOf(ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(ACol, row).center(),
                          QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
        ASSERT_EQ(grid->Row(), row);
    }
    // A click on the expression cell, F2, the old text replaced, Enter.
    void Type(const QString& ACode, const QString& AText)
    {
        // The row is looked up anew for each call, because rows shift when a group closes, a
        // parameter is added or a result is unchecked. A row number kept from before an edit may
        // point at another parameter.
        const int row = RowOf(ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        viewtest::TypeAndEnter(FFrame.zqgProperties, 1, row, AText);
    }
    // A Ctrl+click on the name cell marks or unmarks the row, the current row staying.
    void MarkRow(const QString& ACode)
    {
        TZephraGrid* grid = FFrame.zqgProperties;
        const int row = RowOf(ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        // This toggles: a second call with the same code takes the mark off again, which the copy
        // test uses to drop the position from its selection.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->CellRect(0, row).center(),
                          QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
    }
    // Reads the stored expression and not the calculated result, so a refused value shows up as
    // the old text still being there.
    static QString ExprOf(TCaComponent* AComp, const QString& ACode)
    {
        return AComp->GetParamList()->GetParamExprByCode(ACode);
    }
    // A pipe with a description, two calculation parameters and no calculation result.
    TCaComponent* DrawGroupedPipe()
    {
        TCaComponent* pipe = DrawPipe();
        // These parameters are added to this one component and not to its set. That has to happen
        // before Bind, as the frame takes up its rows in InitData; a parameter added later appears
        // after another InitData.
        TCaCompParamList* params = pipe->GetParamList();
        params->AddParam(CodeRemark, CodeRemark, QStringLiteral("A"), false, ParamGroupDescription, ptText, pitCommon,
                         etEditBox);
        params->AddParam(CodeFactor, CodeFactor, QStringLiteral("1.1"), false, ParamGroupCalcParam, ptNumber, pitCommon,
                         etEditBox);
        params->AddParam(CodeLoss, CodeLoss, QStringLiteral("1"), false, ParamGroupCalcParam, ptNumber, pitCommon, etEditBox);
        pipe->Calc();
        return pipe;
    }
    // Code and name are the same text here, since AddParam is given each constant twice. The
    // lookups by code therefore also fit what the name column shows.
    const QString CodeRemark = QStringLiteral("说明");
    const QString CodeFactor = QStringLiteral("长度系数");
    const QString CodeLoss = QStringLiteral("损耗系数");

    // Exists before SetUp runs, as a fixture member does, and stays unbound until a test calls
    // InitData on it.
    TfrmCompProperties FFrame;
};

} // namespace

// Takes one frame from the unbound state through three bindings. The titles, widths and button
// captions are checked before Bind, so they must not depend on a component.
TEST_F(CompPropertiesFrameTest, GridToolBarAndPagesAsTheUserSeesThem)
{
    TZephraGrid* grid = FFrame.zqgProperties;
    ASSERT_EQ(grid->ColCount(), 7);
    const QStringList titles{QStringLiteral("属性名"), QStringLiteral("表达式"), QStringLiteral("调整值"), QStringLiteral("锁定"),
                             QStringLiteral("结果"), QStringLiteral("单位"), QStringLiteral("备注")};
    const int widths[] = {143, 193, 60, 30, 67, 36, 78};
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(grid->GetTitleText(col, 0), titles[col]);
        EXPECT_EQ(grid->ColWidths(col), widths[col]);
    }
    QStringList captions;
    for (QToolButton* b : {FFrame.btnAddProperties, FFrame.btnEditProperty, FFrame.btnInsertProperties, FFrame.btnDelProperties,
                           FFrame.btnEditFormula, FFrame.btnCopy, FFrame.btnPaste, FFrame.btnMoveUp, FFrame.btnMoveDown})
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("新增"), QStringLiteral("编辑"), QStringLiteral("插入"), QStringLiteral("删除"),
                                     QStringLiteral("表达式"), QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("向上"),
                                     QStringLiteral("向下")}));
    // Null is refused with false, and the same frame must still accept a component afterwards.
    EXPECT_FALSE(FFrame.InitData(nullptr, true, true));

    TCaComponent* pipe = DrawPipe();
    Bind(pipe);
    EXPECT_EQ(FFrame.pgcProperties->tabText(0), QStringLiteral("属性"));
    EXPECT_EQ(FFrame.pgcProperties->tabText(1), QStringLiteral("图片"));
    EXPECT_TRUE(FFrame.pgcProperties->isTabVisible(1)) << "a project component has its load/save path";
    EXPECT_TRUE(FFrame.grp1->isVisible());
    EXPECT_FALSE(FFrame.cbbFloor->isEnabled());
    EXPECT_EQ(FFrame.cbbSpec->currentText(), QStringLiteral("电气"));
    // The cell joins the stored code with its description. Typing goes the other way: in the
    // laying code test "FC(沿地面暗敷)" is typed and just "FC" is stored.
    EXPECT_EQ(grid->GetCellText(1, RowOf(ParamCodeLayMode)), QStringLiteral("WC(沿墙暗敷)")) << "code and description";
    EXPECT_GT(RowOf(ParamCodeWireCount), 0);
    ASSERT_TRUE(FFrame.InitData(pipe, false, false));
    // isVisibleTo asks whether the box would show inside its frame, whatever the state of the
    // window itself.
    EXPECT_FALSE(FFrame.grp1->isVisibleTo(&FFrame));

    TCaComponent loose;
    ASSERT_TRUE(FFrame.InitData(&loose, false, true));
    EXPECT_FALSE(FFrame.pgcProperties->isTabVisible(1)) << "no load/save path: no picture page";
    // The component loose lives on the stack and is gone when the test body ends, which is before
    // TearDown. The frame has to let go of it here.
    FFrame.BeforeDestroy();
    Save(FFrame, QStringLiteral("comp-properties-frame.png"));
}

TEST_F(CompPropertiesFrameTest, ValueChecksRefuseWithTheirMessagesAndStoreTheCleanForm)
{
    TCaComponent* pipe = DrawPipe({{ParamCodeHorAngle, QStringLiteral("0")}, {ParamCodeCount, QStringLiteral("1")}});
    Bind(pipe);
    struct TCase {
        // An empty Message means that the input is accepted without a word. Stored is the
        // expression expected afterwards in both cases, so for a refused input it is the value
        // from before.
        QString Code, Typed, Message, Stored;
    };
    // The rows run in order on one pipe and build on each other. "89.996" is below 90 but becomes
    // 90.00 at two decimals and is refused, leaving "0"; "-89.994" becomes "-89.99" and is stored;
    // the "x" after it must leave that "-89.99". The two angle messages differ in their last
    // character, a full-width mark for the range and a plain one for text. The last row reads the
    // pipe's height while the table is built, so it holds the value from before the typing.
    const std::vector<TCase> cases{
        {ParamCodeHorAngle, QStringLiteral("89.996"), QStringLiteral("水平夹角请输入-90至90之间的数字！"), QStringLiteral("0")},
        {ParamCodeHorAngle, QStringLiteral("-89.994"), QString(), QStringLiteral("-89.99")},
        {ParamCodeHorAngle, QStringLiteral("x"), QStringLiteral("水平夹角请输入-90至90之间的数字!"), QStringLiteral("-89.99")},
        {ParamCodeWireCount, QStringLiteral("2.5"), QStringLiteral("根数要是整数且大于0!"), QStringLiteral("2")},
        {ParamCodeCount, QStringLiteral(" 3 "), QString(), QStringLiteral("3")},
        {ParamCodeSpacing, QStringLiteral("0"), QStringLiteral("间距要是数字且大于0!"), QStringLiteral("1")},
        {ParamCodeInstallHeight, QStringLiteral("h"), QStringLiteral("安装高度请输入数字!"), ExprOf(pipe, ParamCodeInstallHeight)},
    };
    for (const TCase& c : cases) {
        // Emptied for each case, so that comparing the whole list proves exactly one message, or
        // none.
        Asked.clear();
        Type(c.Code, c.Typed);
        EXPECT_EQ(Asked, c.Message.isEmpty() ? QStringList{} : QStringList{c.Message}) << c.Typed.toStdString();
        EXPECT_EQ(ExprOf(pipe, c.Code), c.Stored) << c.Code.toStdString() << " " << c.Typed.toStdString();
    }
    EXPECT_TRUE(FFrame.GetHasModifiedParam());
}

TEST_F(CompPropertiesFrameTest, LayingCodeSetsTheInstallHeightFromItsDefaultOrTheFloor)
{
    TCaComponent* pipe = DrawPipe();
    Bind(pipe);
    // The description is typed along with the code to show that it is cut off before storing. FC
    // brings its own height of -50, which also has to reach the calculated result and not just the
    // expression.
    Type(ParamCodeLayMode, QStringLiteral("FC(沿地面暗敷)"));
    EXPECT_EQ(ExprOf(pipe, ParamCodeLayMode), QStringLiteral("FC"));
    EXPECT_EQ(ExprOf(pipe, ParamCodeInstallHeight), QStringLiteral("-50"));
    EXPECT_EQ(pipe->GetParamList()->GetParamResultByCode(ParamCodeInstallHeight), QStringLiteral("-50")) << "recalculated";
    // The new laying code overwrites the -50 left by the step before: 3 m times 1000 gives 3000.
    Type(ParamCodeLayMode, QStringLiteral("CC"));
    EXPECT_EQ(ExprOf(pipe, ParamCodeInstallHeight), QStringLiteral("3000")) << "the floor of 3 m in millimetres";

    // With the floor renamed, the next laying code no longer yields the 3000 taken from the 3 m
    // floor but 2800.
    Floors().GetFloorByName(QStringLiteral("一层"))->SetFloorName(QStringLiteral("其它层"));
    Type(ParamCodeLayMode, QStringLiteral("CE"));
    EXPECT_EQ(ExprOf(pipe, ParamCodeInstallHeight), QStringLiteral("2800"));
}

TEST_F(CompPropertiesFrameTest, SpacingIsDisabledWhileNoSupportsAndPositionIsNotCopied)
{
    // "否" for the support calculation is what disables the spacing. The position is added as the
    // parameter that may be edited but not copied.
    TCaComponent* pipe = DrawPipe({{ParamCodeCalcSupport, QStringLiteral("否")}, {ParamCodeLocation, QStringLiteral("A")}});
    Bind(pipe);
    TCaCompParam* spacing = pipe->GetParamList()->GetItemByCode(ParamCodeSpacing);
    EXPECT_TRUE(FFrame.IsDisabled(spacing));
    // A disabled row can still be made current; what is blocked is the editing of its cell.
    ClickCell(1, ParamCodeSpacing);
    EXPECT_FALSE(FFrame.zqgProperties->GetCellCanEdit(1, RowOf(ParamCodeSpacing))) << "not editable";
    EXPECT_FALSE(FFrame.zqgProperties->CanEditShow());
    // The parameter is changed on the component, with no new InitData. The frame must therefore
    // work out the disabled state from the current value each time it is asked, and not keep what
    // it found at binding.
    SetParam(pipe, ParamCodeCalcSupport, QStringLiteral("是"));
    EXPECT_FALSE(FFrame.IsDisabled(spacing));
    EXPECT_TRUE(FFrame.zqgProperties->GetCellCanEdit(1, RowOf(ParamCodeSpacing)));

    ClickCell(0, ParamCodeLocation);
    EXPECT_FALSE(FFrame.btnCopy->isEnabled());
    Asked.clear();
    // A disabled button ignores mouse clicks, so the handler is called directly. It has to refuse
    // by itself, with the parameter's name at the head of the message.
    FFrame.btnCopyClick();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("位置 属性不允许复制！")});
    ClickCell(0, ParamCodeWireCount);
    EXPECT_TRUE(FFrame.btnCopy->isEnabled());
}

TEST_F(CompPropertiesFrameTest, DeleteAsksAndMovingKeepsTheSelection)
{
    TCaComponent* pipe = DrawPipe({{QStringLiteral("备用"), QStringLiteral("1")}});
    // Set before Bind, so that the frame sees this input type when it decides whether the row can
    // be deleted or moved.
    pipe->GetParamList()->GetItemByCode(QStringLiteral("备用"))->SetParamInputType(pitCommon);
    Bind(pipe);
    ClickCell(0, QStringLiteral("备用"));
    ASSERT_TRUE(FFrame.btnDelProperties->isEnabled());
    const int before = pipe->GetParamList()->IndexOfCode(QStringLiteral("备用"));
    ASSERT_TRUE(FFrame.btnMoveUp->isEnabled());
    QTest::mouseClick(FFrame.btnMoveUp, Qt::LeftButton);
    EXPECT_EQ(pipe->GetParamList()->IndexOfCode(QStringLiteral("备用")), before - 1);
    // The selection is checked by its parameter and not by its row: after the move the row number
    // differs, while the same item must still be selected.
    EXPECT_EQ(FFrame.GetSelectItem()->GetCode(), QStringLiteral("备用"));

    // The question is put twice with opposite answers. After mrNo the parameter is still in the
    // list; after mrYes it is gone from the list and, as the -1 shows, from the grid too.
    Answer = mrNo;
    QTest::mouseClick(FFrame.btnDelProperties, Qt::LeftButton);
    EXPECT_EQ(Asked.last(), QStringLiteral("确定要删除该参数？"));
    EXPECT_GE(pipe->GetParamList()->IndexOfCode(QStringLiteral("备用")), 0);
    Answer = mrYes;
    QTest::mouseClick(FFrame.btnDelProperties, Qt::LeftButton);
    EXPECT_LT(pipe->GetParamList()->IndexOfCode(QStringLiteral("备用")), 0);
    EXPECT_EQ(RowOf(QStringLiteral("备用")), -1);
}

TEST_F(CompPropertiesFrameTest, CancelGivesBackOnlyWhatWasChanged)
{
    TCaComponent* pipe = DrawPipe();
    Bind(pipe);
    // A click on the expression cell moves the selection there but changes no value, so the
    // modified flag must stay unset.
    ClickCell(1, ParamCodeWireCount);
    FFrame.Cancel();
    EXPECT_FALSE(FFrame.GetHasModifiedParam()) << "only looking";
    EXPECT_EQ(ExprOf(pipe, ParamCodeWireCount), QStringLiteral("2"));

    // After Cancel the frame is bound again before it is used further. The value at this binding
    // is 2, so that is what Cancel must bring back after the 4.
    Bind(pipe);
    Type(ParamCodeWireCount, QStringLiteral("4"));
    EXPECT_EQ(ExprOf(pipe, ParamCodeWireCount), QStringLiteral("4"));
    FFrame.Cancel();
    EXPECT_EQ(ExprOf(pipe, ParamCodeWireCount), QStringLiteral("2"));

    // A speciality change alone also counts as a change, so Cancel gives it back.
    TfrmCompProperties frame;
    ASSERT_TRUE(frame.InitData(pipe, true, true));
    // findText gives -1 when the project does not offer this speciality. It is added then, because
    // the selection below needs an existing entry.
    if (frame.cbbSpec->findText(QStringLiteral("给排水")) < 0)
        frame.cbbSpec->addItem(QStringLiteral("给排水"));
    frame.cbbSpec->setCurrentIndex(frame.cbbSpec->findText(QStringLiteral("给排水")));
    // Setting the index from code does not send the signal that a user's choice does, so the
    // handler is called by hand to stand for that choice.
    frame.cbbSpecCloseUp();
    EXPECT_EQ(pipe->GetCompSpec(), QStringLiteral("给排水"));
    EXPECT_TRUE(frame.GetHasModifiedParam());
    frame.Cancel();
    EXPECT_EQ(pipe->GetCompSpec(), QStringLiteral("电气"));
}

// The lock belongs to the parameter and not to the frame, so the checks read it from the
// component's list after each click in column 3.
TEST_F(CompPropertiesFrameTest, ALockCellClickTogglesTheLockExceptOnADisabledParameter)
{
    TCaComponent* pipe = DrawPipe();
    Bind(pipe);
    TCaCompParam* count = pipe->GetParamList()->GetItemByCode(ParamCodeWireCount);
    ClickCell(3, ParamCodeWireCount);
    EXPECT_TRUE(count->GetISLock());
    EXPECT_FALSE(FFrame.btnEditProperty->isEnabled());
    // The lock has to block both ways of editing, the tool button and the expression cell.
    EXPECT_FALSE(FFrame.zqgProperties->GetCellCanEdit(1, RowOf(ParamCodeWireCount))) << "a locked value is not edited";
    Save(FFrame, QStringLiteral("comp-properties-locked.png"));
    ClickCell(3, ParamCodeWireCount);
    EXPECT_FALSE(count->GetISLock());

    TCaCompParam* type = pipe->GetParamList()->GetItemByCode(ParamCodeDigitizerType);
    // Makes sure of the precondition; with an enabled parameter the click below would prove
    // nothing about the exception.
    ASSERT_TRUE(FFrame.IsDisabled(type));
    ClickCell(3, ParamCodeDigitizerType);
    EXPECT_FALSE(type->GetISLock()) << "disabled: never toggled";
}

TEST_F(CompPropertiesFrameTest, SaveRenamesTheVerticalSubComponentsThatCarriedTheOldNameOnly)
{
    TCaComponent* pipe = DrawPipe();
    TCaComponentSet* riserSet = AddLineSet(QStringLiteral("立管"), LineParams());
    TCaComponent* same = Place(riserSet);
    // The blank is deliberate: "SC 20" without blanks is "SC20", the pipe's old name, so this
    // component follows the rename to "SC25". "别名" is not the old name in either form and is the
    // control case.
    same->SetName(QStringLiteral("SC 20"));
    TCaComponent* own = Place(riserSet);
    own->SetName(QStringLiteral("别名"));
    // The vertical components are attached by ID path and not by pointer, so Save has to find them
    // through those paths.
    pipe->AddVerticalSubComp(same->GetIDPath());
    pipe->AddVerticalSubComp(own->GetIDPath());
    Bind(pipe);
    FFrame.Save();
    EXPECT_EQ(same->GetName(), QStringLiteral("SC 20")) << "nothing changed: nothing saved";

    // This edit sets the modified flag. The rename below goes straight to the component, and an
    // unmodified frame saves nothing, as the step before has shown.
    Type(ParamCodeWireCount, QStringLiteral("3"));
    pipe->SetName(QStringLiteral("SC25"));
    // The pipe already carries the new name here, so the frame must have remembered the old one
    // from before in order to find the components that match it.
    FFrame.Save();
    EXPECT_EQ(same->GetName(), QStringLiteral("SC25")) << "the old name, blanks aside";
    EXPECT_EQ(own->GetName(), QStringLiteral("别名"));
}

TEST_F(CompPropertiesFrameTest, CancelRemovesTheEmptySetsMadeDuringTheEdit)
{
    TCaComponent* pipe = DrawPipe();
    // This set is empty as well, but it is there before Bind. It shows that Cancel goes by what
    // was added since the binding and not by emptiness alone.
    TCaComponentSet* before = AddSet(QStringLiteral("旧类"), tdtPoint);
    Bind(pipe);
    const int count = Sets()->Count();
    auto fresh = std::make_unique<TCaComponentSet>();
    fresh->SetName(QStringLiteral("新类"));
    fresh->SetOwner(Sets());
    // release() hands the set over to the list, and fresh is null from here on. Cancel may remove
    // the set, so the test keeps no pointer to it.
    Sets()->Add(fresh.release());
    ASSERT_EQ(Sets()->Count(), count + 1);
    Type(ParamCodeWireCount, QStringLiteral("3"));
    FFrame.Cancel();
    EXPECT_EQ(Sets()->Count(), count);
    // IndexOf looks for this very set, so the equal count above can't hide that the wrong one was
    // removed.
    EXPECT_GE(Sets()->IndexOf(before), 0) << "a set of before the edit stays, empty or not";
    EXPECT_EQ(ExprOf(pipe, ParamCodeWireCount), QStringLiteral("2"));
}

TEST_F(CompPropertiesFrameTest, AddAndInsertGoThroughTheParameterDialog)
{
    TCaComponent* pipe = DrawPipe();
    Bind(pipe);
    ClickCell(0, ParamCodeSpacing);
    ASSERT_TRUE(FFrame.btnAddProperties->isEnabled());
    const int count = pipe->GetParamList()->Count();
    // The answer has to be set up before the click: the click doesn't return until the modal
    // dialog is closed, and the lambda is what closes it.
    WhenModal<TfrmPropertyDlg>([](TfrmPropertyDlg* ADialog) {
        ADialog->edtName->setText(QStringLiteral("长度系数"));
        ADialog->cbbGroup->setCurrentIndex(ADialog->cbbGroup->findText(ParamGroupCalcParam));
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(FFrame.btnAddProperties, Qt::LeftButton);
    // On failure the messages gathered in Asked are printed, which tells why the dialog refused
    // the parameter.
    EXPECT_EQ(pipe->GetParamList()->Count(), count + 1) << Asked.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(RowOf(QStringLiteral("长度系数")), 0) << "shown at once";
    EXPECT_TRUE(FFrame.GetHasModifiedParam());

    // FFrame is already marked as modified by the adding, so the insert needs a new frame whose
    // flag starts unset.
    TfrmCompProperties frame;
    ASSERT_TRUE(frame.InitData(pipe, false, false));
    // This frame isn't shown, so its row is chosen from code instead of by a click. UpdateButtons
    // then brings the buttons in line with that row before the insert button is checked.
    frame.zqgProperties->MoveColRow(0, RowIn(frame, ParamCodeSpacing), true, true);
    frame.UpdateButtons();
    ASSERT_TRUE(frame.btnInsertProperties->isEnabled());
    WhenModal<TfrmPropertyDlg>([](TfrmPropertyDlg* ADialog) { QTest::mouseClick(ADialog->btnCancel, Qt::LeftButton); });
    QTest::mouseClick(frame.btnInsertProperties, Qt::LeftButton);
    EXPECT_EQ(pipe->GetParamList()->Count(), count + 1) << "cancelled: nothing inserted";
    EXPECT_TRUE(frame.GetHasModifiedParam()) << "an insert marks the frame even when cancelled";
    frame.BeforeDestroy();
}

TEST_F(CompPropertiesFrameTest, TheColourButtonWritesTheChosenColourIntoTheComponent)
{
    TCaComponent* pipe = DrawPipe();
    // The call returns an index, and a negative one means that the parameter was not added. Doing
    // this before Bind gives the frame a row for it.
    ASSERT_GE(pipe->GetParamList()->AddDigitizerParam(ParamCodeDigitizerColor, ParamCodeDigitizerColor, QString(), false,
                                                      ParamGroupGraphic, ptNumber, DigitizerCodeColor),
              0);
    Bind(pipe);
    TCaCompParam* colour = pipe->GetParamList()->GetItemByCode(ParamCodeDigitizerColor);
    EXPECT_FALSE(FFrame.IsDisabled(colour)) << "the one digitizer parameter that is edited";
    EXPECT_FALSE(FFrame.CanCopy(colour));
    ClickCell(0, ParamCodeDigitizerColor);
    WhenModal<QColorDialog>([](QColorDialog* ADialog) {
        ADialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
        ADialog->accept();
    });
    FFrame.zqgPropertiesEditButtonClick();
    // Red 0x11 stays in the low byte, green 0x22 moves up 8 bits and blue 0x33 up 16 bits, which
    // together make 0x332211. A QColor name would read the other way round, as 112233.
    EXPECT_EQ(pipe->GetDigitizerColor(), 0x332211) << "red in the low byte";
    EXPECT_TRUE(FFrame.GetHasModifiedParam());
    Save(FFrame, QStringLiteral("comp-properties-colour.png"));

    TfrmCompProperties frame;
    ASSERT_TRUE(frame.InitData(pipe, false, false));
    WhenModal<QColorDialog>([](QColorDialog* ADialog) {
        // Another colour is chosen before the dialog is rejected, so the test would notice if the
        // choice were written without being accepted.
        ADialog->setCurrentColor(QColor(0xFF, 0, 0));
        ADialog->reject();
    });
    // The row number comes from FFrame, so this step relies on both frames laying out the rows of
    // the same pipe alike.
    frame.zqgProperties->MoveColRow(1, RowOf(ParamCodeDigitizerColor), true, true);
    frame.zqgPropertiesEditButtonClick();
    EXPECT_EQ(pipe->GetDigitizerColor(), 0x332211) << "cancelled: kept";
    EXPECT_FALSE(frame.GetHasModifiedParam());
    frame.BeforeDestroy();
}

TEST_F(CompPropertiesFrameTest, CopiedParametersArePastedAfterTheSelectedRowWithFreeCodes)
{
    // The clipboard is a global object. The test puts in an empty one and drops it at its end, so
    // that copied parameters don't reach a later test.
    AppClipBoard = std::make_unique<TCaClipBoard>(true);
    TCaComponent* pipe = DrawPipe({{ParamCodeLocation, QStringLiteral("A")}, {QStringLiteral("备用"), QStringLiteral("7")}});
    Bind(pipe);
    TCaCompParamList* params = pipe->GetParamList();
    ClickCell(0, ParamCodeWireCount);
    EXPECT_FALSE(FFrame.btnPaste->isEnabled()) << "an empty clipboard";

    // Marks and the current row are separate: the current row stays on the wire count, which later
    // decides where the copies go, while the marked rows decide what is copied.
    MarkRow(QStringLiteral("备用"));
    MarkRow(ParamCodeLocation);
    Asked.clear();
    FFrame.acCopy->trigger();
    EXPECT_EQ(Asked, QStringList{QStringLiteral("位置 属性不允许复制！")}) << "one marked row that may not be copied";
    // One forbidden row stops the whole copy. The spare parameter, which could be copied, must not
    // reach the clipboard by itself.
    EXPECT_EQ(AppClipBoard->CopyItemList().Count(), 0);

    // The second Ctrl+click takes the position out again, leaving two rows that can both be
    // copied.
    MarkRow(ParamCodeLocation);
    MarkRow(ParamCodeSpacing);
    FFrame.UpdateButtons();
    ASSERT_TRUE(FFrame.btnCopy->isEnabled());
    QTest::mouseClick(FFrame.btnCopy, Qt::LeftButton);
    EXPECT_EQ(AppClipBoard->CopyItemList().Count(), 2);
    EXPECT_TRUE(FFrame.btnPaste->isEnabled());
    EXPECT_TRUE(FFrame.GetHasModifiedParam());

    const int count = params->Count();
    const int after = params->IndexOfCode(ParamCodeWireCount);
    // The current row is still the wire count. With that at index n, the two copies must land at n
    // + 1 and n + 2. Both codes exist in this pipe already, so the copies get "_1" behind code and
    // name.
    QTest::mouseClick(FFrame.btnPaste, Qt::LeftButton);
    ASSERT_EQ(params->Count(), count + 2);
    const QString spare1 = QStringLiteral("备用_1");
    const QString spacing1 = ParamCodeSpacing + QStringLiteral("_1");
    // The copies keep the marked rows' order.
    const int spareAt = params->IndexOfCode(spare1);
    const int spacingAt = params->IndexOfCode(spacing1);
    ASSERT_GE(spareAt, 0);
    ASSERT_GE(spacingAt, 0);
    EXPECT_EQ(std::min(spareAt, spacingAt), after + 1) << "right after the selected row";
    EXPECT_EQ(std::max(spareAt, spacingAt), after + 2);
    TCaCompParam* spare = params->GetItemByCode(spare1);
    EXPECT_EQ(spare->GetName(), spare1);
    EXPECT_EQ(spare->GetParamExpr(), QStringLiteral("7"));
    // A copy takes the group of the row it is pasted under, not the group it came from.
    EXPECT_EQ(spare->GetGroup(), params->GetItemByCode(ParamCodeWireCount)->GetGroup());
    EXPECT_FALSE(spare->GetISLock());
    for (int i = 0; i < params->Count(); ++i)
        EXPECT_FALSE(params->GetParam(i)->GetSelected()) << "every row unmarked";
    EXPECT_EQ(FFrame.zqgProperties->Row(), RowOf(ParamCodeWireCount) + 2) << "the selection moved down by the pasted rows";
    EXPECT_GT(RowOf(spare1), 0) << "shown at once";
    Save(FFrame, QStringLiteral("comp-properties-pasted.png"));

    // Later, into another component: a code it lacks stays as it was.
    TCaComponentSet* other = AddLineSet(QStringLiteral("SC25"), LineParams());
    TCaComponent* second = Place(other);
    Draw(second, TCaShapeLine::StaticClass(), {{100, 200}, {300, 200}});
    FFrame.BeforeDestroy();
    // The paste handler sits on the global clipboard and would outlive the frame, so letting go
    // has to clear it.
    EXPECT_FALSE(AppClipBoard->OnAfterPasteItemAssign) << "a frame that lets go is no longer the paste handler";
    {
        TfrmCompProperties frame;
        ASSERT_TRUE(frame.InitData(second, true, true));
        frame.zqgProperties->MoveColRow(0, frame.zqgProperties->ProviderToRawRow(0), true, true);
        TCaCompParam* first = nullptr;
        // Group rows hold no parameter, and the first row may be one. The loop searches on for the
        // first parameter, as pasting needs a selected parameter.
        for (int row = 0; row < frame.zdpProperties->GetRowCount() && !first; ++row)
            first = frame.GetCompParam(row);
        ASSERT_NE(first, nullptr);
        int raw = -1;
        // The loop above stopped without giving out its row, so the parameter is looked up again
        // here and its provider row turned into the raw row that MoveColRow takes.
        for (int row = 0; row < frame.zdpProperties->GetRowCount(); ++row)
            if (frame.GetCompParam(row) == first)
                raw = frame.zqgProperties->ProviderToRawRow(row);
        frame.zqgProperties->MoveColRow(0, raw, true, true);
        frame.UpdateButtons();
        ASSERT_TRUE(frame.btnPaste->isEnabled());
        frame.btnPasteClick();
        EXPECT_GE(second->GetParamList()->IndexOfCode(QStringLiteral("备用")), 0);
        // This pipe already has a spacing, so the code gets its suffix again, while "备用" is
        // missing here and is taken over unchanged.
        EXPECT_GE(second->GetParamList()->IndexOfCode(spacing1), 0);
        frame.BeforeDestroy();
    }
    // The local frame has let go by now. TearDown still calls BeforeDestroy on FFrame afterwards,
    // which then has to manage without a clipboard.
    AppClipBoard.reset();
}

TEST_F(CompPropertiesFrameTest, ANewNameTakesTheResultFlagsOfItsSetsTemplate)
{
    const QString length = QStringLiteral("管长");
    const QString weight = QStringLiteral("重量");
    std::vector<TLayoutParam> params = LineParams();
    // The name becomes a parameter of its own, at the head of the list, so that it gets a row in
    // the grid where the new name can be typed.
    params.insert(params.begin(), TLayoutParam{ParamCodeCompName, QString()});
    TCaComponentSet* sets[2] = {AddLineSet(QStringLiteral("SC20"), params), AddLineSet(QStringLiteral("SC25"), params)};
    // Both templates get the same two results, and this is done before Place, so that the pipe
    // carries them from the start.
    for (TCaComponentSet* set : sets)
        for (const QString& code : {length, weight})
            Temp(set)->GetParamList()->AddParam(code, code, QStringLiteral("1"), false, ParamGroupCalcResult, ptNumber,
                                                pitDispose, etEditBox);
    // The templates differ in this one flag. The weight stays checked in both and shows that the
    // flags are taken one by one.
    Temp(sets[1])->GetParamList()->GetItemByCode(length)->SetIsChecked(false);
    TCaComponent* pipe = Place(sets[0]);
    Draw(pipe, TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}});
    pipe->Calc();
    ASSERT_NE(pipe->GetParamList()->GetItemByCode(length), nullptr);
    ASSERT_TRUE(pipe->GetParamList()->GetItemByCode(length)->GetIsChecked());
    Bind(pipe);
    ASSERT_GT(RowOf(length), 0);
    // One entry sets off the whole chain: the new name leads to the set SC25, its template hands
    // over the flags of the results, and the grid drops the row of the length, now unchecked.
    Type(ParamCodeCompName, QStringLiteral("SC25"));
    EXPECT_EQ(pipe->GetName(), QStringLiteral("SC25"));
    EXPECT_EQ(pipe->GetComponentSet(), sets[1]) << "the name binds the run to the set of that name";
    ASSERT_NE(pipe->GetParamList()->GetItemByCode(length), nullptr);
    EXPECT_FALSE(pipe->GetParamList()->GetItemByCode(length)->GetIsChecked());
    EXPECT_TRUE(pipe->GetParamList()->GetItemByCode(weight)->GetIsChecked());
    EXPECT_EQ(RowOf(length), -1) << "an unchecked parameter is not shown";
    EXPECT_GT(RowOf(weight), 0);
    EXPECT_TRUE(FFrame.GetHasModifiedParam());
}

TEST_F(CompPropertiesFrameTest, EmptyPicturesComeFromTheTemplateElseFromTheSet)
{
    // A failed ASSERT returns without a value, which a lambda giving back a path can't do, so the
    // saving is checked with EXPECT.
    auto write = [this](const QString& AName, Qt::GlobalColor AColour, int ASide) {
        QImage image(ASide, ASide, QImage::Format_RGB32);
        image.fill(AColour);
        const QString path = FDir.filePath(AName);
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const QString icon = write(QStringLiteral("图标.png"), Qt::red, 32);
    const QString picture = write(QStringLiteral("图片.png"), Qt::blue, 120);
    TCaComponentSet* set = AddLineSet(QStringLiteral("SC20"), LineParams());
    // The three files are spread so that each case comes up: the icon is in both places, red in
    // the template and blue in the set; the picture is only in the set; a thumbnail is in neither.
    ASSERT_NE(Temp(set)->GetComponentImage()->LoadIconFile(icon), nullptr);
    ASSERT_NE(set->GetComponentImage()->LoadPictureFile(picture), nullptr);
    ASSERT_NE(set->GetComponentImage()->LoadIconFile(picture), nullptr);
    TCaComponent* pipe = Place(set);
    Draw(pipe, TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}});
    TCaComponentImage* own = pipe->GetComponentImage();
    ASSERT_NE(own, nullptr);
    // The component's own image has to be empty up to here, which shows that it is Bind that fills
    // it.
    ASSERT_EQ(own->GetIconFile(), nullptr) << "nothing stored of its own yet";
    Bind(pipe);
    ASSERT_NE(own->GetIconFile(), nullptr);
    TBitmap32* shown = own->GetIconFile();
    // The mask drops the alpha byte, so that the comparison covers the colour alone. Red means the
    // template's icon; the set's would be blue.
    EXPECT_EQ(shown->Pixel(shown->Width() / 2, shown->Height() / 2) & 0xFFFFFF, 0xFF0000u) << "the template's icon before the set's";
    ASSERT_NE(own->GetPictureFile(), nullptr) << "the set's picture where the template has none";
    EXPECT_EQ(own->GetThumbnailFile(), nullptr) << "neither has a thumbnail";
    FFrame.pgcProperties->setCurrentWidget(FFrame.tsPicture);
    Save(FFrame, QStringLiteral("comp-properties-pictures.png"));
    FFrame.pgcProperties->setCurrentWidget(FFrame.tsProperty);
}

TEST_F(CompPropertiesFrameTest, TheDigitizerTypeResultShowsItsIconLeftOfTheText)
{
    TCaComponent* pipe = DrawPipe();
    // A drawn run's type is the digitizer parameter that reads the shape.
    TCaCompParamList* params = pipe->GetParamList();
    // The parameter from the set is taken out first, because the digitizer parameter that replaces
    // it uses the same code.
    params->Remove(params->GetItemByCode(ParamCodeDigitizerType));
    ASSERT_GE(params->AddDigitizerParam(ParamCodeDigitizerType, ParamCodeDigitizerType, QStringLiteral("线"), false,
                                        ParamGroupGraphic, ptText, DigitizerCodeType),
              0);
    pipe->Calc();
    Bind(pipe);
    TZephraGrid* grid = FFrame.zqgProperties;
    const int row = RowOf(ParamCodeDigitizerType);
    ASSERT_GT(row, 0);
    ASSERT_EQ(pipe->GetParamList()->GetParamResultByCode(ParamCodeDigitizerType), QStringLiteral("线"));
    // Counts the pixels with a grey value below 96. Both edges of the rectangle are included, and
    // it has to lie inside the image, as the pixels are read without a check.
    auto darkIn = [](const QImage& AImage, const QRect& ARect) {
        int dark = 0;
        for (int y = ARect.top(); y <= ARect.bottom(); ++y)
            for (int x = ARect.left(); x <= ARect.right(); ++x)
                if (qGray(AImage.pixel(x, y)) < 96)
                    ++dark;
        return dark;
    };
    QApplication::processEvents();
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect cell = grid->CellRect(4, row);
    // The result cell is split into three strips. In a cell 67 pixels wide the icon strip covers
    // offsets 2 to 17, the middle 22 to 44 and the text strip 48 to 63. The gaps leave room for
    // the edges of icon and text.
    const QRect iconArea(cell.left() + 2, cell.top() + 1, 16, cell.height() - 2);
    const QRect textArea(cell.right() - 18, cell.top() + 1, 16, cell.height() - 2);
    const QRect middle(cell.left() + 22, cell.top() + 1, cell.width() - 44, cell.height() - 2);
    EXPECT_GT(darkIn(shot, iconArea), 4) << "the run's icon";
    EXPECT_GT(darkIn(shot, textArea), 4) << "the text right-aligned";
    EXPECT_EQ(darkIn(shot, middle), 0) << "nothing between them";
    shot.copy(cell).save(QDir::currentPath() + QStringLiteral("/screenshots/comp-properties-type-cell.png"));
}

TEST_F(CompPropertiesFrameTest, ClassificationCombosOfferTheProjectsBusinessTypes)
{
    TCaCompBusiType* types = FPrj->GetCompBusiType();
    // The entries form a tree of speciality, category and subclass. They are added before Bind,
    // which fills the boxes from them, and the second speciality gives the user something to
    // change to.
    types->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("电气配管"), QStringLiteral("配管"));
    types->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("电气配管"), QStringLiteral("线槽"));
    types->AddCompSubClass(QStringLiteral("给排水"), QStringLiteral("给水"), QStringLiteral("管道"));
    TCaComponent* pipe = DrawPipe();
    pipe->SetCompCategory(QStringLiteral("电气配管"));
    Bind(pipe);
    auto items = [](QComboBox* ABox) {
        QStringList list;
        for (int i = 0; i < ABox->count(); ++i)
            list << ABox->itemText(i);
        return list;
    };
    EXPECT_TRUE(items(FFrame.cbbSpec).contains(QStringLiteral("给排水"))) << items(FFrame.cbbSpec).join(',').toStdString();
    EXPECT_EQ(FFrame.cbbSpec->currentText(), QStringLiteral("电气"));
    EXPECT_TRUE(items(FFrame.cbbCategory).contains(QStringLiteral("电气配管")));
    EXPECT_FALSE(items(FFrame.cbbCategory).contains(QStringLiteral("给水"))) << "only the speciality's categories";
    EXPECT_EQ(FFrame.cbbCategory->currentText(), QStringLiteral("电气配管"));
    EXPECT_TRUE(items(FFrame.cbbSubClass).contains(QStringLiteral("线槽")));
    EXPECT_EQ(FFrame.cbbSubClass->currentText(), QStringLiteral("配管"));
    EXPECT_FALSE(FFrame.GetHasModifiedParam()) << "filling the boxes changes nothing";
    EXPECT_EQ(pipe->GetCompCategory(), QStringLiteral("电气配管"));

    // The user picks the other speciality: its categories are offered, the category is kept.
    FFrame.cbbSpec->setFocus();
    const int target = FFrame.cbbSpec->findText(QStringLiteral("给排水"));
    // The arrow keys are real user input, so each step counts as a choice and is written to the
    // component, including entries passed on the way. The loop needs the target to be in the box,
    // or it would not end.
    while (FFrame.cbbSpec->currentIndex() != target)
        QTest::keyClick(FFrame.cbbSpec, target > FFrame.cbbSpec->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(pipe->GetCompSpec(), QStringLiteral("给排水"));
    EXPECT_TRUE(items(FFrame.cbbCategory).contains(QStringLiteral("给水")));
    // "电气配管" does not belong to the new speciality, yet it stays: choosing a speciality changes
    // the categories offered and not the category stored.
    EXPECT_EQ(pipe->GetCompCategory(), QStringLiteral("电气配管"));
    EXPECT_TRUE(FFrame.GetHasModifiedParam());

    // Then a category: the subclasses offered become that category's, the subclass is kept.
    const int category = FFrame.cbbCategory->findText(QStringLiteral("给水"));
    ASSERT_GE(category, 0);
    FFrame.cbbCategory->showPopup();
    QAbstractItemView* list = FFrame.cbbCategory->view();
    // The list opens in a window of its own. Its item rectangles are used for the click only once
    // that window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(category, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(pipe->GetCompCategory(), QStringLiteral("给水"));
    // One subclass was added for this category, and the box offers "其它" besides. The text shown
    // remains "配管", although it is not among the entries.
    EXPECT_EQ(items(FFrame.cbbSubClass), (QStringList{QStringLiteral("管道"), QStringLiteral("其它")}));
    EXPECT_EQ(FFrame.cbbSubClass->currentText(), QStringLiteral("配管"));
    EXPECT_EQ(pipe->GetCompSubClass(), QStringLiteral("配管")) << "refilling the box is no choice";
}

TEST_F(CompPropertiesFrameTest, ParametersShowUnderTheirGroupsInTheFixedOrder)
{
    TCaComponent* pipe = DrawGroupedPipe();
    Bind(pipe);
    // "计算结果" holds nothing and is left out; "图形信息" and "其它" stay, empty or not. A group
    // text no group has ("属性") goes to "其它".
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("[描述]"), ParamCodeOverHeight, CodeRemark, QStringLiteral("[计算参数]"),
                                   CodeFactor, CodeLoss, QStringLiteral("[图形信息]"), QStringLiteral("[其它]"),
                                   ParamCodeDigitizerType, ParamCodeLayMode, ParamCodeInstallHeight, ParamCodeWireCount,
                                   ParamCodeSpacing}));
    TZephraGrid* grid = FFrame.zqgProperties;
    const int groupRow = GroupRowOf(ParamGroupCalcParam);
    EXPECT_EQ(FFrame.zdpProperties->GetRowDataObjLayer(grid->RawToProviderRow(groupRow)), 0);
    EXPECT_EQ(FFrame.zdpProperties->GetRowDataObjLayer(grid->RawToProviderRow(RowOf(CodeFactor))), 1);
    // GetExpanded has three values: 1 for an open group, 0 for a row without a box and -1 for a
    // closed group, as the next test shows.
    EXPECT_EQ(FFrame.zdpProperties->GetExpanded(grid->RawToProviderRow(groupRow)), 1) << "open, with its box";
    EXPECT_EQ(FFrame.zdpProperties->GetExpanded(grid->RawToProviderRow(GroupRowOf(ParamGroupGraphic))), 0) << "empty: no box";

    // A result parameter brings its group in, between the description and the parameters.
    pipe->GetParamList()->AddParam(QStringLiteral("管长"), QStringLiteral("管长"), QStringLiteral("2"), false,
                                   ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
    pipe->Calc();
    // The parameter was added without the frame's knowledge, so InitData is called again to build
    // the rows anew.
    ASSERT_TRUE(FFrame.InitData(pipe, false, true));
    // Rows 0 to 2 are the description group and its two parameters, so the new group has to start
    // at index 3 and push the calculation parameters behind it.
    EXPECT_EQ(Rows().mid(3, 3), (QStringList{QStringLiteral("[计算结果]"), QStringLiteral("管长"), QStringLiteral("[计算参数]")}));
}

TEST_F(CompPropertiesFrameTest, AGroupClosesAndOpensByItsBoxAndStaysClosedOverAnEdit)
{
    TCaComponent* pipe = DrawGroupedPipe();
    Bind(pipe);
    // The pointer is kept over the edit further down and used again after it, so binding the grid
    // again must not replace the group objects.
    TCaBaseItemList* group = FFrame.GetGroupRow(FFrame.zqgProperties->RawToProviderRow(GroupRowOf(ParamGroupCalcParam)));
    ASSERT_NE(group, nullptr);
    // Puts the current row inside the group that is about to close, so that closing takes the
    // selected parameter away from under the selection.
    ClickCell(1, CodeLoss);
    ClickGroupBox(ParamGroupCalcParam);
    EXPECT_FALSE(group->GetExpanded());
    EXPECT_EQ(RowOf(CodeFactor), -1);
    EXPECT_EQ(RowOf(CodeLoss), -1);
    EXPECT_EQ(GroupRowOf(ParamGroupGraphic), GroupRowOf(ParamGroupCalcParam) + 1) << "the group row alone";
    EXPECT_EQ(FFrame.zdpProperties->GetExpanded(FFrame.zqgProperties->RawToProviderRow(GroupRowOf(ParamGroupCalcParam))), -1);
    QApplication::processEvents();
    // The current row now holds another object: the buttons follow it.
    EXPECT_EQ(FFrame.btnInsertProperties->isEnabled(), FFrame.GetSelectItem() != nullptr);
    Save(FFrame, QStringLiteral("comp-properties-group-closed.png"));

    // Editing a parameter of another group binds the grid again, the moment at which a closed
    // group could spring open.
    Type(ParamCodeWireCount, QStringLiteral("3"));
    EXPECT_EQ(ExprOf(pipe, ParamCodeWireCount), QStringLiteral("3"));
    EXPECT_EQ(RowOf(CodeFactor), -1) << "a group stays closed when the grid is bound again";

    ClickGroupBox(ParamGroupCalcParam);
    EXPECT_TRUE(group->GetExpanded());
    EXPECT_EQ(RowOf(CodeFactor), GroupRowOf(ParamGroupCalcParam) + 1);
    EXPECT_EQ(RowOf(CodeLoss), GroupRowOf(ParamGroupCalcParam) + 2);
    EXPECT_EQ(ExprOf(pipe, CodeFactor), QStringLiteral("1.1")) << "closing and opening changes no parameter";
}

TEST_F(CompPropertiesFrameTest, ACalculationParameterIsEditedInItsGroupAndGroupRowsAreNot)
{
    AppClipBoard = std::make_unique<TCaClipBoard>(true);
    TCaComponent* pipe = DrawGroupedPipe();
    Bind(pipe);
    TCaCompParamList* params = pipe->GetParamList();
    Type(CodeFactor, QStringLiteral("1.25"));
    EXPECT_EQ(ExprOf(pipe, CodeFactor), QStringLiteral("1.25"));
    EXPECT_EQ(params->GetParamResultByCode(CodeFactor), QStringLiteral("1.25")) << "recalculated";
    EXPECT_TRUE(FFrame.GetHasModifiedParam());
    EXPECT_EQ(RowOf(CodeFactor), GroupRowOf(ParamGroupCalcParam) + 1) << "still in its group";

    // A group row: no cell is edited, no parameter operation offered.
    TZephraGrid* grid = FFrame.zqgProperties;
    // ClickCell finds parameters only, so the group row is clicked by its own row number here.
    const int groupRow = GroupRowOf(ParamGroupCalcParam);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, groupRow).center(),
                      QApplication::doubleClickInterval() + 50);
    QApplication::processEvents();
    ASSERT_EQ(grid->Row(), groupRow);
    EXPECT_EQ(FFrame.GetSelectItem(), nullptr);
    for (int col = 0; col < grid->ColCount(); ++col)
        EXPECT_FALSE(grid->GetCellCanEdit(col, groupRow)) << col;
    // The copy button is not in this list, as it goes by the marked rows; it is checked at the end
    // of the test with the group row marked.
    for (QToolButton* b : {FFrame.btnAddProperties, FFrame.btnEditProperty, FFrame.btnInsertProperties, FFrame.btnDelProperties,
                           FFrame.btnEditFormula, FFrame.btnPaste, FFrame.btnMoveUp, FFrame.btnMoveDown})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // The key goes to whichever widget has the focus, as it would for a user, and not straight to
    // the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_FALSE(grid->CanEditShow());
    EXPECT_FALSE(grid->GetInplaceEditor() && grid->GetInplaceEditor()->isVisible()) << "F2 opens no editor";

    // Moving stays inside the group: the first parameter has a group row above it.
    ClickCell(0, CodeFactor);
    EXPECT_FALSE(FFrame.btnMoveUp->isEnabled());
    ASSERT_TRUE(FFrame.btnMoveDown->isEnabled());
    ClickCell(0, CodeLoss);
    EXPECT_FALSE(FFrame.btnMoveDown->isEnabled()) << "the next row is the group row of \"图形信息\"";
    // Moving up swaps the two calculation parameters in the component's list, and the grid must
    // follow, with the moved one now directly under the group row and still selected.
    QTest::mouseClick(FFrame.btnMoveUp, Qt::LeftButton);
    EXPECT_LT(params->IndexOfCode(CodeLoss), params->IndexOfCode(CodeFactor));
    EXPECT_EQ(RowOf(CodeLoss), groupRow + 1);
    EXPECT_EQ(FFrame.GetSelectItem()->GetCode(), CodeLoss);

    // A copy pasted under a calculation parameter joins that group, right after it.
    ClickCell(0, ParamCodeWireCount);
    QTest::mouseClick(FFrame.btnCopy, Qt::LeftButton);
    ClickCell(0, CodeLoss);
    ASSERT_TRUE(FFrame.btnPaste->isEnabled());
    QTest::mouseClick(FFrame.btnPaste, Qt::LeftButton);
    const QString pasted = ParamCodeWireCount + QStringLiteral("_1");
    ASSERT_NE(params->GetItemByCode(pasted), nullptr);
    EXPECT_EQ(params->GetItemByCode(pasted)->GetGroup(), ParamGroupCalcParam);
    EXPECT_EQ(RowOf(pasted), RowOf(CodeLoss) + 1);
    EXPECT_EQ(grid->Row(), RowOf(pasted));

    // A marked group row is no parameter to copy.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->CellRect(1, groupRow).center(),
                      QApplication::doubleClickInterval() + 50);
    QApplication::processEvents();
    FFrame.UpdateButtons();
    EXPECT_FALSE(FFrame.btnCopy->isEnabled());
    // FFrame is still bound here, so the BeforeDestroy in TearDown runs after the clipboard is
    // gone.
    AppClipBoard.reset();
}

TEST_F(CompPropertiesFrameTest, AGroupRowIsDrawnAsOneBandWithItsTitle)
{
    TCaComponent* pipe = DrawGroupedPipe();
    Bind(pipe);
    TZephraGrid* grid = FFrame.zqgProperties;
    // Puts the current cell into another row, so that its highlight can't colour the band that is
    // measured.
    ClickCell(1, ParamCodeWireCount);
    QApplication::processEvents();
    const QImage shot = grid->viewport()->grab().toImage();
    Save(FFrame, QStringLiteral("comp-properties-groups.png"));
    const int groupRow = GroupRowOf(ParamGroupCalcParam);
    const QColor band(0xE4, 0xEA, 0xF4);
    // The band fills every column but the box and the title, across the cell borders.
    for (int col = 1; col < grid->ColCount(); ++col) {
        const QRect cell = grid->CellRect(col, groupRow);
        EXPECT_EQ(QColor(shot.pixel(cell.center())), band) << col;
        // The pixel just left of a cell is where the grid line would run. Checking it as well as
        // the centre shows that the band goes through without a break.
        EXPECT_EQ(QColor(shot.pixel(cell.left() - 1, cell.center().y())), band) << "no border inside the band, column " << col;
    }
    const QRect paramCell = grid->CellRect(4, RowOf(CodeFactor));
    EXPECT_NE(QColor(shot.pixel(paramCell.center())), band) << "a parameter row keeps the grid's colour";
    // The title sits in the first cell, 7 pixels right of the band's start.
    QRect box;
    ASSERT_EQ(grid->GetExpandBoxRect(0, groupRow, box), 0);
    const QRect first = grid->CellRect(0, groupRow);
    int dark = 0;
    // The strip starts 9 pixels right of the box and is 31 pixels wide. The band's own grey value
    // is 233, (228 * 11 + 234 * 16 + 244 * 5) / 32, so a value below 110 can only come from the
    // text.
    for (int y = first.top() + 4; y < first.bottom(); ++y)
        for (int x = box.right() + 9; x < box.right() + 40; ++x)
            if (qGray(shot.pixel(x, y)) < 110)
                ++dark;
    EXPECT_GT(dark, 10) << "the group's title";
    // The limit is looser than for the title, 200 instead of 110, so that lighter lines count too;
    // the band at 233 still stays out.
    int boxDark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 200)
                ++boxDark;
    EXPECT_GT(boxDark, 8) << "the open/close box stays visible";
}

TEST_F(CompPropertiesFrameTest, ParameterCellsTakeTheDisplayColourRules)
{
    // The colour rules are global. The old list is set aside here and put back before the results
    // are compared, so a failed comparison can't leave the test's rules behind.
    std::unique_ptr<TCaColorList> old = std::move(ColorRuleList);
    ColorRuleList = std::make_unique<TCaColorList>();
    ASSERT_TRUE(ColorRuleList->LoadPreRuleFromFile(testsupport::DataDir() + QStringLiteral("/系统数据/ColorDefine.xml")));
    TCaComponent* pipe = DrawGroupedPipe();
    Bind(pipe);
    TZephraGrid* grid = FFrame.zqgProperties;
    // The grid changes font and colours through the references. They start from black on white, so
    // white at the end means that no rule gave this cell another background.
    auto cell = [grid](int ACol, int ARow) {
        QFont font = grid->font();
        QColor color(Qt::black);
        QColor background(Qt::white);
        grid->GetCellParams(ACol, ARow, font, color, background);
        return std::make_pair(font.bold(), background);
    };
    ClickCell(1, CodeFactor);
    MarkRow(CodeLoss);
    const auto title = cell(0, 0);
    const auto current = cell(1, RowOf(CodeFactor));
    // Column 2 is used for the marked and the plain row, away from the expression column of the
    // current cell.
    const auto marked = cell(2, RowOf(CodeLoss));
    const auto plain = cell(2, RowOf(ParamCodeWireCount));
    ColorRuleList = std::move(old);
    EXPECT_TRUE(title.first) << "titles bold";
    EXPECT_EQ(current.second, QColor(0xC0, 0xE0, 0xFF)) << "the current cell";
    EXPECT_EQ(marked.second, QColor(0x00, 0x78, 0xD7)) << "a marked row";
    EXPECT_EQ(plain.second, QColor(Qt::white));
    Save(FFrame, QStringLiteral("comp-properties-colour-rules.png"));
}

TEST_F(CompPropertiesFrameTest, AnAddedPictureMarksTheFrameSoThatSaveWritesIt)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString icon = FDir.filePath(QStringLiteral("新图标.png"));
    ASSERT_TRUE(image.save(icon));
    // The project's own folder, so that nothing is written beside the test.
    FPrj->SetLoadSavePath(FDir.filePath(QStringLiteral("工程")));
    TCaComponent* pipe = DrawPipe();
    Bind(pipe);
    const QString folder = pipe->GetLoadSavePath();
    // Stops the test before anything is written if the component's folder does not lie inside the
    // test's own directory.
    ASSERT_TRUE(folder.startsWith(FDir.path())) << folder.toStdString();
    FFrame.pgcProperties->setCurrentWidget(FFrame.tsPicture);
    QApplication::processEvents();
    // Goes through the folder anew on each call, subfolders included, so that the lists from
    // before and after Save can be compared.
    auto files = [&folder] {
        QStringList list;
        for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            list << it.next();
        return list;
    };
    const QStringList before = files();

    bool answered = false;
    // The answer is set up before the click, because the click opens the dialog and waits for it.
    // An empty path stands for cancelling, and answered shows that a dialog really came up.
    AnswerNextFileDialog(QString(), answered);
    QTest::mouseClick(FFrame.frmComponentPicture->btnIconAdd, Qt::LeftButton);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(FFrame.GetHasModifiedParam()) << "a cancelled choice changes nothing";

    answered = false;
    AnswerNextFileDialog(icon, answered);
    QTest::mouseClick(FFrame.frmComponentPicture->btnIconAdd, Qt::LeftButton);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(FFrame.GetHasModifiedParam());
    Save(FFrame, QStringLiteral("comp-properties-icon-added.png"));
    // Save does nothing on an unmodified frame, so the icon reaches the disk only because adding
    // it has set the flag.
    FFrame.Save();
    const QStringList after = files();
    ASSERT_EQ(after.size(), before.size() + 1) << "the icon written into the project's folder";
    EXPECT_TRUE(after.last().contains(QStringLiteral("图标"))) << after.last().toStdString();
    QImage written(after.last());
    ASSERT_FALSE(written.isNull());
    // The alpha byte is forced to opaque, as qRgb gives it, so a written format without alpha
    // compares equal. Green shows that it is the chosen picture that was written.
    EXPECT_EQ(written.pixel(written.width() / 2, written.height() / 2) | 0xFF000000u, qRgb(0, 255, 0));
}
