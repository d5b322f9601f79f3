// The library component dialog "构件属性" and its host category dialog on components of the
// shipped system library and of a custom library, worked with clicks and keys: the read-only
// state, the parasitic rules, the value checks, the expression editor, the digitiser rows, the
// names in use, copy and paste, moves, OK's questions and the host tree.
#include "SetPickerSupport.h"
#include "../view/GridTypingSupport.h"
#include "../view/ViewDrawingSupport.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "Drawing/controller/unCaAppItemClipBoard.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmHostCompSetting.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include "Forms/component_forms/unFrmSysCompProperties.h"
#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <deque>

using namespace setpickers;

namespace {

// Tests the library component dialog and its host dialog on components taken from the shipped
// library or copied into the custom one. A typical test builds a set with CustomCopy, opens the
// dialog on one component with Open, works the grid by parameter code and then compares the stored
// expressions, the messages in Asked, and the state of cells and buttons. Message boxes are
// answered by a hook from the queue Answers, and modal dialogs by a watch that is set before the
// click that opens them. The dialog is closed before the base fixture goes down.
class SysCompPropertiesTest : public SetPickerTest {
protected:
    void SetUp() override
    {
        SetPickerTest::SetUp();
        // The hook stands in for the message boxes: it notes the text and returns the next queued
        // answer, or mrYes when the queue is empty. It captures this, so TearDown takes it out
        // again before the fixture dies.
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
            Asked << AText;
            if (!Answers.empty()) {
                const qint32 answer = Answers.front();
                Answers.pop_front();
                return answer;
            }
            // Cast so that both returns have one type, which a lambda without a stated return type
            // needs.
            return qint32(mrYes);
        });
    }
    void TearDown() override
    {
        // The dialog goes first, while its component and the hook still exist. The clipboard is
        // global and would otherwise carry its items into the next test.
        FDialog.reset();
        FWatches.reset();
        AppClipBoard.reset();
        SetMessageDlgHook(nullptr);
        SetPickerTest::TearDown();
    }

    // A custom set copied from the shipped one, its components' parameters extended by AExtra
    // (code and expression, in the group "计算参数").
    TCaSysComponentSet* CustomCopy(const char* AShipped, const char* AName,
                                   const std::vector<std::pair<QString, QString>>& AExtra = {}, const char* ASpec = nullptr)
    {
        TCaSysComponentSet* from = LibrarySet(AShipped);
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(Custom());
        set->SetName(U(AName));
        set->SetCompSpec(ASpec ? U(ASpec) : from->GetCompSpec());
        set->SetCompCategory(from->GetCompCategory());
        set->SetCompSubClass(from->GetCompSubClass());
        set->SetCompSetSoure(ctCustomStore);
        // Taken before the move: afterwards the library owns the set and the unique pointer is
        // empty.
        TCaSysComponentSet* raw = set.get();
        EXPECT_GE(Custom()->Add(std::move(set)), 0);
        for (int i = 0; i < from->Count(); ++i) {
            auto comp = std::make_unique<TCaSysComponent>();
            comp->SetOwner(raw);
            comp->Assign(from->GetSysComp(i));
            // Set after Assign, so the new name stands whatever Assign brings over.
            comp->SetFName(U(AName));
            for (const auto& [code, expr] : AExtra) {
                // Codes that begin with 是否 hold a text such as 是 or 否, the others a number.
                const int at = comp->GetParamList()->AddTestParam(code, expr, QString(), U("计算参数"),
                                                                  code.startsWith(U("是否")) ? ptText : ptNumber, pitCommon,
                                                                  etEditBox);
                comp->GetParamList()->GetParam(at)->SetName(code);
                // Unlocked, because a locked parameter's expression cell cannot be edited.
                comp->GetParamList()->GetParam(at)->SetISLock(false);
            }
            (void)comp->GetParamList()->SetParamExpr(ParamCodeCompName, U(AName));
            (void)comp->Calc();
            EXPECT_GE(raw->IOwningList::Add(std::move(comp)), 0);
        }
        return raw;
    }

    TfrmSysCompProperties& Open(TCaSysComponent* AComp)
    {
        // The new dialog is built before the one it replaces is destroyed; a test that opens
        // several in turn resets FDialog itself first.
        FDialog = std::make_unique<TfrmSysCompProperties>();
        EXPECT_TRUE(FDialog->InitData(AComp));
        // Tall enough for every row.
        FDialog->resize(724, 1000);
        FDialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FDialog.get()));
        QApplication::processEvents();
        return *FDialog;
    }
    TZephraGrid* Grid() const { return FDialog->zqgProperties; }
    int RowOf(const QString& ACode) const
    {
        // Row 0 holds the titles, and rows without a parameter, such as group rows, are passed
        // over. A code not on show gives -1. Grid rows are therefore not the same as indexes in
        // the parameter list.
        for (int r = 1; r < Grid()->RowCount(); ++r)
            if (TCaCompParam* p = FDialog->ParamOfRow(r); p && p->GetCode() == ACode)
                return r;
        return -1;
    }
    void ClickCell(int ACol, const QString& ACode, Qt::KeyboardModifiers AKeys = {})
    {
        const int row = RowOf(ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        // The wait exceeds the double-click interval, so two clicks on one cell in a row stay two
        // single clicks.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, AKeys, Grid()->CellRect(ACol, row).center(),
                          QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void Type(const QString& ACode, const QString& AText)
    {
        const int row = RowOf(ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        // Column 1 is the expression. Inside the fixture this member hides the Type for line edits
        // from the support header.
        viewtest::TypeAndEnter(Grid(), 1, row, AText);
    }
    // Needs a code that is on show, since RowOf's -1 would go straight to the grid.
    bool CanEdit(int ACol, const QString& ACode) const { return Grid()->GetCellCanEdit(ACol, RowOf(ACode)); }
    static void Click(QAbstractButton* AButton)
    {
        // A disabled button swallows a click without a sign, so this fails at once and names the
        // button instead of leaving a puzzling failure further on.
        ASSERT_TRUE(AButton->isEnabled()) << AButton->text().toStdString();
        QTest::mouseClick(AButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    template <class TDialog>
    void WhenModal(std::function<void(TDialog*)> AAct)
    {
        // The watch has to exist before the dialog opens: a click that runs a modal dialog does
        // not return until that dialog is closed.
        viewtest::OnModal<TDialog>(FWatches.get(), std::move(AAct));
    }
    void AnswerExpr(const QString& AText)
    {
        // The text is captured by value because the lambda runs after this method has returned.
        WhenModal<TfrmModiExpr>([AText](TfrmModiExpr* ADialog) {
            ADialog->memExpr->setPlainText(AText);
            QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
        });
    }
    QString ExprOf(const TCaSysComponent* AComp, const QString& ACode) const
    {
        // Reads what the component stores, not what the cell shows, so a refused entry can be told
        // from an accepted one.
        return AComp->GetParamList()->GetParamExprByCode(ACode);
    }
    void Shot(const char* AName) { testsupport::SaveWidgetScreenshot(*FDialog, U(AName)); }

    QStringList Asked;
    std::deque<qint32> Answers;
    std::unique_ptr<QObject> FWatches = std::make_unique<QObject>();
    std::unique_ptr<TfrmSysCompProperties> FDialog;
};

// The order must be that of ToolButtons, as the captions are compared as lists.
const QStringList AllToolButtons{U("新增"), U("编辑"), U("插入"), U("删除"), U("表达式"), U("复制"), U("粘贴"), U("向上"), U("向下")};

QList<QToolButton*> ToolButtons(const TfrmSysCompProperties& D)
{
    return {D.btnAddProperties, D.btnEditProperty, D.btnInsertProperties, D.btnDelete, D.btnEditFormula,
            D.btnCopy,          D.btnPaste,        D.btnMoveUp,          D.btnMoveDown};
}

} // namespace

TEST_F(SysCompPropertiesTest, TheDialogAsTheUserSeesIt)
{
    TCaSysComponent* light = CustomCopy("单管荧光灯", "吸顶灯A")->GetSysComp(0);
    TfrmSysCompProperties& d = Open(light);
    EXPECT_EQ(d.windowTitle(), U("构件属性"));
    // Measured on a fresh dialog, since Open has stretched d to 724 by 1000.
    EXPECT_EQ(TfrmSysCompProperties().size(), QSize(724, 567));
    QStringList captions;
    for (QToolButton* b : ToolButtons(d))
        captions << b->text();
    EXPECT_EQ(captions, AllToolButtons);
    EXPECT_EQ(d.pgcProperties->tabText(0), U("属性"));
    EXPECT_EQ(d.pgcProperties->tabText(1), U("图片"));
    EXPECT_EQ(d.pgcProperties->currentWidget(), d.tsProperties);
    const QStringList titles = U({"属性名", "表达式", "调整值", "锁住", "结果", "单位", "备注"});
    const int widths[] = {143, 193, 71, 46, 93, 71, 100};
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(Grid()->GetTitleText(col, 0), titles[col]);
        EXPECT_EQ(Grid()->ColWidths(col), widths[col]);
    }
    EXPECT_TRUE(Grid()->GetColumn(4)->Alignment() & Qt::AlignRight);
    QStringList labels;
    for (QLabel* label : d.pnlBottom->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, U({"构件专业：", "构件大类：", "构件小类：", "构件走向：", "寄生构件："}));
    EXPECT_EQ(d.btnHost->text(), U("宿主大类"));
    EXPECT_EQ(d.cbbSpec->currentText(), U("电气"));
    EXPECT_EQ(d.cbbCategory->currentText(), U("灯具"));
    EXPECT_EQ(d.cbbSubClass->currentText(), U("荧光灯"));
    EXPECT_EQ(d.cbbCompDir->currentText(), light->GetChsCompDirect()) << "none for a point";
    EXPECT_EQ(d.cbbParasitic->currentText(), U("否"));
    EXPECT_TRUE(d.cbbParasitic->isEnabled()) << "a point component may be parasitic";
    EXPECT_FALSE(d.btnHost->isEnabled()) << "only for a parasitic one";
    // The classification lists merge the custom library's codes into the system library's.
    EXPECT_GE(d.cbbSpec->findText(U("电气")), 0);
    EXPECT_GE(d.cbbCategory->findText(U("灯具")), 0);
    // A null component is refused and the dialog keeps the lamp, as the clicks below go on working
    // with its rows.
    EXPECT_FALSE(d.InitData(nullptr));

    // Button states depend on the selected row, so one is chosen first.
    ClickCell(0, ParamCodeCompName);
    for (QToolButton* b : {d.btnAddProperties, d.btnInsertProperties, d.btnMoveUp, d.btnMoveDown})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(d.btnCopy->isEnabled()) << "the name is never copied";
    EXPECT_FALSE(d.btnPaste->isEnabled()) << "nothing copied";
    Shot("sys-comp-properties.png");
}

TEST_F(SysCompPropertiesTest, AReadOnlyLibraryDisablesEveryEditingControlButOkStillApplies)
{
    Sys()->SetIsReadOnly(true);
    TCaSysComponentSet* set = LibrarySet("JDG20");
    TCaSysComponent* pipe = set->GetSysComp(0);
    // Cleared so that the flag checked at the end comes from what the dialog does.
    set->SetModified(false);
    TfrmSysCompProperties& d = Open(pipe);
    EXPECT_TRUE(d.GetIsReadOnly());
    EXPECT_EQ(pipe->GetParamList()->GetParamResultByCode(ParamCodeNominalDia), U("20")) << "calculated for the eye";
    ClickCell(1, ParamCodeNominalDia);
    QApplication::processEvents();
    for (QToolButton* b : ToolButtons(d))
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{d.cbbSpec, d.cbbCategory, d.cbbSubClass, d.cbbCompDir, d.cbbParasitic,
                                                      d.btnHost, d.frmComponentPicture->btnPicAdd,
                                                      d.frmComponentPicture->btnIconDelete})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(d.actHost->isEnabled());
    int params = 0;
    for (int r = 1; r < Grid()->RowCount(); ++r)
        if (TCaCompParam* p = d.ParamOfRow(r)) {
            // Counted so that the check below fails if the loop met no parameter rows at all.
            ++params;
            EXPECT_EQ(d.LockImageIndex(p), 35) << p->GetCode().toStdString();
            for (int col = 0; col < 7; ++col)
                EXPECT_FALSE(Grid()->GetCellCanEdit(col, r)) << p->GetCode().toStdString() << " " << col;
        }
    EXPECT_GT(params, 10);
    // A press on the lock cell changes nothing.
    const bool locked = pipe->GetParamList()->GetItemByCode(ParamCodeNominalDia)->GetISLock();
    ClickCell(3, ParamCodeNominalDia);
    EXPECT_EQ(pipe->GetParamList()->GetItemByCode(ParamCodeNominalDia)->GetISLock(), locked);
    Shot("sys-comp-properties-read-only.png");

    // OK is enabled even here. It leaves the classification as it was and marks the set modified,
    // without asking anything.
    Click(d.btnOk);
    EXPECT_EQ(d.result(), int(mrOk));
    EXPECT_EQ(set->GetCompSpec(), U("电气"));
    EXPECT_EQ(set->GetCompCategory(), U("配管、配线"));
    EXPECT_EQ(set->GetCompSubClass(), U("配管"));
    EXPECT_TRUE(set->IsModified()) << "marked modified";
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
}

TEST_F(SysCompPropertiesTest, OnlyAPointComponentMayBeParasiticAndEmptyClassesBecomeOther)
{
    struct TCase {
        const char* Shipped;
        const char* Type;
        bool MayBe;
    };
    // A line, an area and a lamp whose type is turned into 便签 may not be parasitic; the same lamp
    // left as a point may.
    for (const TCase& c : {TCase{"JDG20", nullptr, false}, TCase{"局部等电位区域", nullptr, false},
                           TCase{"单管荧光灯", "便签", false}, TCase{"单管荧光灯", nullptr, true}}) {
        TCaSysComponentSet* set = CustomCopy(c.Shipped, c.Type ? "便签A" : c.Shipped);
        TCaSysComponent* comp = set->GetSysComp(0);
        if (c.Type)
            comp->GetParamList()->SetParamExpr(ParamCodeDigitizerType, U(c.Type));
        (void)comp->Calc();
        // Set before opening, because the check is that opening clears it where it is not allowed.
        comp->SetIsParasitic(true);
        TfrmSysCompProperties& d = Open(comp);
        EXPECT_EQ(d.cbbParasitic->isEnabled(), c.MayBe) << c.Shipped;
        EXPECT_EQ(comp->GetIsParasitic(), c.MayBe) << "cleared as the dialog opens: " << c.Shipped;
        EXPECT_EQ(d.cbbParasitic->currentText(), c.MayBe ? U("是") : U("否"));
        EXPECT_EQ(d.btnHost->isEnabled(), c.MayBe) << c.Shipped;
        FDialog.reset();
    }

    TCaSysComponentSet* set = CustomCopy("JDG20", "JDG-X");
    TfrmSysCompProperties& d = Open(set->GetSysComp(0));
    d.cbbSpec->setFocus();
    d.cbbSpec->lineEdit()->selectAll();
    QTest::keyClick(d.cbbSpec->lineEdit(), Qt::Key_Backspace);
    d.cbbCategory->lineEdit()->selectAll();
    // Three blanks count as empty, just like the two boxes cleared with Backspace.
    QTest::keyClicks(d.cbbCategory->lineEdit(), U("   "));
    d.cbbSubClass->lineEdit()->selectAll();
    QTest::keyClick(d.cbbSubClass->lineEdit(), Qt::Key_Backspace);
    d.cbbCompDir->setCurrentIndex(d.cbbCompDir->findText(U("倾斜")));
    Click(d.btnOk);
    EXPECT_EQ(d.result(), int(mrOk));
    EXPECT_EQ(set->GetCompSpec(), U("其它"));
    EXPECT_EQ(set->GetCompCategory(), U("其它"));
    EXPECT_EQ(set->GetCompSubClass(), U("其它"));
    EXPECT_EQ(set->GetSysComp(0)->GetCompDirect(), cdSlant);
}

TEST_F(SysCompPropertiesTest, TypedValuesAreCheckedAndStoredInTheirCleanForm)
{
    // The start values are all valid, so a refused entry can be seen to leave the old one.
    TCaSysComponentSet* set = CustomCopy("单管荧光灯", "测试灯",
                                         {{ParamCodeHorAngle, U("0")},
                                          {ParamCodeWireCount, U("2")},
                                          {ParamCodeSpacing, U("1")},
                                          {ParamCodeCalcSupport, U("是")},
                                          {ParamCodeEndHeight, U("0")},
                                          {ParamCodeInnerDia, U("5")}});
    TCaSysComponent* comp = set->GetSysComp(0);
    TfrmSysCompProperties& d = Open(comp);
    struct TCase {
        QString Code, Typed, Message, Stored;
    };
    // The cases run on one dialog, so each refused entry is compared with the last accepted one: x
    // leaves the angle at -89.99. The angles fit rounding to two places: 89.996 becomes 90.00 and
    // is refused, -89.994 becomes -89.99 and is stored. A count must be written as a whole number,
    // so 2.0 is refused although it equals 2, while the blanks around 3 are cut off.
    const std::vector<TCase> cases{
        {ParamCodeHorAngle, U("89.996"), U("水平夹角请输入-90至90之间的数字！"), U("0")},
        {ParamCodeHorAngle, U("-89.994"), QString(), U("-89.99")},
        {ParamCodeHorAngle, U("x"), U("水平夹角请输入-90至90之间的数字!"), U("-89.99")},
        {ParamCodeWireCount, U("2.0"), U("根数要是整数且大于0!"), U("2")},
        {ParamCodeWireCount, U(" 3 "), QString(), U("3")},
        {ParamCodeWireCount, U("0"), U("根数要是整数且大于0!"), U("3")},
        {ParamCodeSpacing, U("0"), U("间距要是大于零的数!"), U("1")},
        {ParamCodeSpacing, U("a"), U("间距要是数字!"), U("1")},
        {ParamCodeSpacing, U(" 2.5"), QString(), U("2.5")},
        {ParamCodeEndHeight, U("h"), U("终点标高请输入数字!"), U("0")},
        {ParamCodeEndHeight, U("-3"), QString(), U("-3")},
        {ParamCodeInnerDia, U("0"), U("内径要是数字且大于0!"), U("5")},
        {ParamCodeCompName, U(" "), U("构件名称不能为空！"), U("测试灯")},
    };
    for (const TCase& c : cases) {
        Asked.clear();
        Type(c.Code, c.Typed);
        EXPECT_EQ(Asked, c.Message.isEmpty() ? QStringList{} : QStringList{c.Message}) << c.Typed.toStdString();
        EXPECT_EQ(ExprOf(comp, c.Code), c.Stored) << c.Code.toStdString() << " " << c.Typed.toStdString();
    }
    EXPECT_EQ(comp->GetParamList()->GetParamResultByCode(ParamCodeWireCount), U("3")) << "recalculated";

    // Without supports the spacing is locked by rule and cannot be edited at all.
    EXPECT_TRUE(CanEdit(1, ParamCodeSpacing));
    EXPECT_EQ(d.LockImageIndex(comp->GetParamList()->GetItemByCode(ParamCodeSpacing)), 16);
    // Changed in the parameter list, not through the grid: the cells and the lock image work out
    // their state at each call and follow at once.
    comp->GetParamList()->SetParamExpr(ParamCodeCalcSupport, U("否"));
    EXPECT_FALSE(CanEdit(1, ParamCodeSpacing));
    EXPECT_FALSE(CanEdit(2, ParamCodeSpacing));
    EXPECT_EQ(d.LockImageIndex(comp->GetParamList()->GetItemByCode(ParamCodeSpacing)), 35);
    EXPECT_TRUE(Grid()->GetCellIsReadOnly(1, RowOf(ParamCodeCalcSupport))) << "only chosen from its list";
    // The click selects the row, which brings the buttons up to date for it.
    ClickCell(0, ParamCodeSpacing);
    EXPECT_FALSE(d.btnEditFormula->isEnabled());
    EXPECT_FALSE(d.btnDelete->isEnabled());
    EXPECT_FALSE(d.btnCopy->isEnabled());
}

TEST_F(SysCompPropertiesTest, TheExpressionEditorChecksOnlyTheNameTheCountAndTheDiameters)
{
    CustomCopy("单管荧光灯", "已有灯");
    TCaSysComponentSet* set = CustomCopy("单管荧光灯", "测试灯",
                                         {{ParamCodeHorAngle, U("0")},
                                          {ParamCodeWireCount, U("2")},
                                          {ParamCodeSpacing, U("1")},
                                          {ParamCodeEndHeight, U("0")},
                                          {ParamCodeInnerDia, U("5")},
                                          {ParamCodeOuterDia, U("6")}});
    TCaSysComponent* comp = set->GetSysComp(0);
    TfrmSysCompProperties& d = Open(comp);
    struct TCase {
        QString Code, Text, Message, Stored;
    };
    // The first three texts are of a kind the grid refuses, yet they are accepted here. The count,
    // both diameters and the name keep their checks: 2.0 and -1 are turned down with the old value
    // left, and 4 is stored without its blanks.
    const std::vector<TCase> cases{
        {ParamCodeSpacing, U("0"), QString(), U("0")},
        {ParamCodeHorAngle, U("100"), QString(), U("100")},
        {ParamCodeEndHeight, U("x"), QString(), U("x")},
        {ParamCodeWireCount, U("2.0"), U("根数要是整数且大于0!"), U("2")},
        {ParamCodeWireCount, U(" 4 "), QString(), U("4")},
        {ParamCodeInnerDia, U("0"), U("内径要是数字且大于0!"), U("5")},
        {ParamCodeOuterDia, U("-1"), U("外径要是数字且大于0!"), U("6")},
        {ParamCodeCompName, U("已有灯"), U("构件类别名称已经存在！"), U("测试灯")},
        {ParamCodeCompName, U("新灯"), QString(), U("新灯")},
    };
    for (const TCase& c : cases) {
        Asked.clear();
        ClickCell(0, c.Code);
        AnswerExpr(c.Text);
        Click(d.btnEditFormula);
        // The next case must not start while the editor is still open.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        // The editor's own notes on the system table and the formula library this folder lacks.
        Asked.removeIf([](const QString& AText) { return AText.contains(U("SysData.stb")) || AText.contains(U("Formula.FDB")); });
        EXPECT_EQ(Asked, c.Message.isEmpty() ? QStringList{} : QStringList{c.Message}) << c.Code.toStdString();
        EXPECT_EQ(ExprOf(comp, c.Code), c.Stored) << c.Code.toStdString();
    }
}

TEST_F(SysCompPropertiesTest, ADigitiserParameterEditsOnlyItsAdjustmentAndOnlyUnlocked)
{
    TCaSysComponentSet* set = CustomCopy("JDG20", "JDG-D");
    TCaSysComponent* comp = set->GetSysComp(0);
    TCaCompParam* length = comp->GetParamList()->GetItemByCode(ParamCodeLinearTotal);
    ASSERT_NE(dynamic_cast<TCaDigitizerParam*>(length), nullptr);
    ASSERT_TRUE(length->GetISLock());
    TfrmSysCompProperties& d = Open(comp);
    for (int col = 0; col < 7; ++col)
        EXPECT_FALSE(CanEdit(col, ParamCodeLinearTotal)) << col;
    EXPECT_EQ(d.LockImageIndex(length), 35);
    ClickCell(3, ParamCodeLinearTotal);
    EXPECT_TRUE(length->GetISLock()) << "a digitiser parameter's lock does not toggle";

    // The mouse cannot do this, as just shown, so the lock is taken off in code and the grid told
    // to redraw.
    length->SetISLock(false);
    Grid()->InvalidateGrid();
    // Column 2 is 调整值: once unlocked, a digitiser parameter opens its adjustment while the
    // expression stays shut.
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(CanEdit(col, ParamCodeLinearTotal), col == 2) << col;
    EXPECT_EQ(d.LockImageIndex(length), 16);

    // The colour and the type are never locked by rule: their lock toggles by mouse.
    TCaCompParam* color = comp->GetParamList()->GetItemByCode(ParamCodeDigitizerColor);
    ASSERT_TRUE(color->GetISLock());
    // The three images tell states apart: 15 for a parameter locked by its own flag, 16 for an
    // unlocked one, 35 for one locked by rule.
    EXPECT_EQ(d.LockImageIndex(color), 15);
    EXPECT_FALSE(CanEdit(1, ParamCodeDigitizerColor)) << "locked";
    ClickCell(3, ParamCodeDigitizerColor);
    EXPECT_FALSE(color->GetISLock());
    EXPECT_EQ(d.LockImageIndex(color), 16);
    EXPECT_TRUE(CanEdit(1, ParamCodeDigitizerColor));
    EXPECT_TRUE(d.btnEditProperty->isEnabled());

    // The type offers its four choices; the colour button takes the colour's number.
    QStringList choices;
    quint32 rows = 0;
    Grid()->OnPickListGetOption(Grid(), 1, RowOf(ParamCodeDigitizerType), U("ParamExpr"), choices, rows);
    EXPECT_EQ(choices, U({"无", "点", "线", "面"}));
    ClickCell(1, ParamCodeDigitizerColor);
    WhenModal<QColorDialog>([](QColorDialog* ADialog) {
        ADialog->setCurrentColor(QColor(0x11, 0x22, 0x33));
        ADialog->accept();
    });
    // Called directly in place of a click on the small button in the cell; the watch above answers
    // the colour dialog.
    d.zqgPropertiesEditButtonClick();
    // The number keeps red in the lowest byte and blue in the highest: red 0x11, green 0x22 and
    // blue 0x33 give 0x332211, which is stored as the decimal text 3351057.
    EXPECT_EQ(ExprOf(comp, ParamCodeDigitizerColor), QString::number(0x332211));
    Shot("sys-comp-properties-digitiser.png");
}

TEST_F(SysCompPropertiesTest, ANameIsRefusedOnlyWhenASetOfTheSameSpecialityHasIt)
{
    // 洗脸盆 belongs to 给排水, so this name is taken there but free in 电气.
    CustomCopy("洗脸盆", "给排水灯");
    CustomCopy("单管荧光灯", "电气灯");
    TCaSysComponentSet* set = CustomCopy("单管荧光灯", "我的灯");
    TCaSysComponent* comp = set->GetSysComp(0);
    TfrmSysCompProperties& d = Open(comp);
    EXPECT_FALSE(d.ExistsCompSetName(U("我的灯"))) << "its own set";
    Type(ParamCodeCompName, U("给排水灯"));
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(ExprOf(comp, ParamCodeCompName), U("给排水灯"));
    Type(ParamCodeCompName, U("电气灯"));
    EXPECT_EQ(Asked, QStringList{U("构件类别名称已经存在！")});
    EXPECT_EQ(ExprOf(comp, ParamCodeCompName), U("给排水灯"));
    // The speciality chosen in the box counts, not the stored one.
    d.cbbSpec->setEditText(U("给排水"));
    // With 给排水 in the box the answers swap: 给排水灯 is taken by the other set, and 电气灯 is free.
    EXPECT_TRUE(d.ExistsCompSetName(U("给排水灯")));
    EXPECT_FALSE(d.ExistsCompSetName(U("电气灯")));
    // OK refuses a name in use and stays open.
    Asked.clear();
    // The component already bears 给排水灯, which was free when it was typed. The change of speciality
    // makes it a clash, and OK checks again.
    Click(d.btnOk);
    EXPECT_EQ(Asked, QStringList{U("构件类别名称已经存在！")});
    EXPECT_TRUE(d.isVisible());
}

TEST_F(SysCompPropertiesTest, PastedParametersFollowTheSelectedOneWithFreeCodes)
{
    InstallAppItemClipBoard();
    // Copy and paste work through this global, which TearDown empties for the next test.
    AppClipBoard = std::make_unique<TCaClipBoard>(true);
    TCaSysComponentSet* set = CustomCopy("单管荧光灯", "复制灯", {{U("损耗"), U("1.1")}, {U("系数"), U("2")}});
    TCaSysComponent* comp = set->GetSysComp(0);
    TCaCompParamList* params = comp->GetParamList();
    TfrmSysCompProperties& d = Open(comp);

    // Marked rows are copied; the selected row is ignored then.
    ClickCell(0, U("系数"));
    ClickCell(0, U("损耗"), Qt::ControlModifier);
    // Control and click marks a row; a plain click moves the selection and leaves the marks. So
    // two rows are marked here, and the next click selects a third.
    ClickCell(0, U("系数"), Qt::ControlModifier);
    ASSERT_TRUE(params->GetItemByCode(U("损耗"))->GetSelected());
    ClickCell(0, ParamCodeLocation);
    d.UpdateButtonState();
    Click(d.btnCopy);
    ASSERT_EQ(AppClipBoard->CopyItemList().Count(), 2);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();

    ClickCell(0, ParamCodeLocation);
    ASSERT_TRUE(d.btnPaste->isEnabled());
    // Position, group and count are read before the paste, as they are what the result is measured
    // against.
    const int at = params->IndexOfCode(ParamCodeLocation);
    const QString group = params->GetItemByCode(ParamCodeLocation)->GetGroup();
    const int count = params->Count();
    d.pmMenu->popup(QPoint(0, 0));
    d.acPaste->trigger();
    d.pmMenu->hide();
    ASSERT_EQ(params->Count(), count + 2);
    // 损耗 is already in the list, so the copy gets the free code 损耗_1, and its name follows.
    EXPECT_EQ(params->GetParam(at + 1)->GetCode(), U("损耗_1"));
    EXPECT_EQ(params->GetParam(at + 2)->GetCode(), U("系数_1"));
    EXPECT_EQ(params->GetParam(at + 1)->GetName(), U("损耗_1"));
    EXPECT_EQ(params->GetParam(at + 1)->GetGroup(), group) << "in the selected one's group";
    EXPECT_FALSE(params->GetParam(at + 1)->GetISLock());
    for (int i = 0; i < params->Count(); ++i)
        EXPECT_FALSE(params->GetParam(i)->GetSelected()) << "every row unmarked";
    EXPECT_GT(RowOf(U("系数_1")), 0) << "shown at once";
    Shot("sys-comp-properties-pasted.png");

    // A marked name stops the copy with its message.
    ClickCell(0, ParamCodeCompName, Qt::ControlModifier);
    Asked.clear();
    // The handler is called directly, since Click insists on an enabled button.
    d.btnCopyClick();
    EXPECT_EQ(Asked, QStringList{U("构件名称 属性不允许复制！")});
    EXPECT_EQ(AppClipBoard->CopyItemList().Count(), 2);
    // A second Control click takes the mark off, so the steps below work on the selected row.
    ClickCell(0, ParamCodeCompName, Qt::ControlModifier);

    // Moving up is refused below a group row; within a group the row moves and stays selected.
    ClickCell(0, ParamCodeCompName);
    const int nameAt = params->IndexOfCode(ParamCodeCompName);
    // Not through Click, which would fail the test if the button were disabled; what counts is
    // that the index stays.
    QTest::mouseClick(d.btnMoveUp, Qt::LeftButton);
    EXPECT_EQ(params->IndexOfCode(ParamCodeCompName), nameAt);
    ClickCell(0, U("系数_1"));
    // 损耗_1 stands just above in the same group, so there is room to move up by one and back.
    const int before = params->IndexOfCode(U("系数_1"));
    Click(d.btnMoveUp);
    EXPECT_EQ(params->IndexOfCode(U("系数_1")), before - 1);
    EXPECT_EQ(d.ParamOfRow(Grid()->Row())->GetCode(), U("系数_1"));
    Click(d.btnMoveDown);
    EXPECT_EQ(params->IndexOfCode(U("系数_1")), before);

    // Delete asks first.
    Answers = {mrNo};
    // The queued mrNo keeps the parameter. The second Delete finds the queue empty, gets mrYes and
    // removes it from the list and the grid.
    Click(d.btnDelete);
    EXPECT_EQ(Asked.last(), U("确定要删除吗？"));
    EXPECT_GE(params->IndexOfCode(U("系数_1")), 0);
    Click(d.btnDelete);
    EXPECT_LT(params->IndexOfCode(U("系数_1")), 0);
    EXPECT_EQ(RowOf(U("系数_1")), -1);
}

TEST_F(SysCompPropertiesTest, InsertPutsAParameterOfAnotherGroupAfterItsGroup)
{
    TCaSysComponentSet* set = CustomCopy("单管荧光灯", "插入灯", {{U("系数"), U("2")}});
    TCaSysComponent* comp = set->GetSysComp(0);
    TCaCompParamList* params = comp->GetParamList();
    TfrmSysCompProperties& d = Open(comp);
    ClickCell(0, ParamCodeLocation);
    // Answers the property dialog that Insert opens: a new name, and a group other than that of
    // the selected row.
    WhenModal<TfrmSysPropertyDlg>([](TfrmSysPropertyDlg* ADialog) {
        ADialog->edtName->setText(U("新参数"));
        ADialog->cbbGroup->setCurrentIndex(ADialog->cbbGroup->findText(U("计算参数")));
        QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
    });
    Click(d.btnInsertProperties);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    const int at = params->IndexOfCode(U("新参数"));
    ASSERT_GE(at, 0);
    // The place comes from the chosen group, not from the selected row. 系数 was appended last by
    // CustomCopy, so the new parameter stands right behind it.
    EXPECT_EQ(params->GetParam(at - 1)->GetCode(), U("系数")) << "after the last of its own group";
    EXPECT_GT(RowOf(U("新参数")), 0);
}

TEST_F(SysCompPropertiesTest, OkOnAParasiticComponentWithoutHostsAsksFirst)
{
    TCaSysComponentSet* set = CustomCopy("单管荧光灯", "寄生灯");
    TCaSysComponent* comp = set->GetSysComp(0);
    TfrmSysCompProperties& d = Open(comp);
    // The choice stands in the box alone for now; the component is changed when OK goes through,
    // as the check after the first OK shows.
    d.cbbParasitic->setCurrentIndex(d.cbbParasitic->findText(U("是")));
    EXPECT_TRUE(d.btnHost->isEnabled());
    Answers = {mrYes};
    Click(d.btnOk);
    EXPECT_EQ(Asked, QStringList{U("寄生构件没有设置宿主构件大类不能画图，是否修改？")});
    EXPECT_TRUE(d.isVisible()) << "Yes: the user sets the hosts";
    EXPECT_FALSE(comp->GetIsParasitic());

    // The host button opens the host dialog on the component.
    WhenModal<TfrmHostCompSetting>([](TfrmHostCompSetting* ADialog) {
        QTreeWidgetItem* lamps = Node(ADialog->rzchcktrSubClass, U({"电气", "灯具"}));
        ASSERT_NE(lamps, nullptr);
        // Checking 灯具 stores one pair, 电气 and 灯具, as two entries in a row.
        lamps->setCheckState(0, Qt::Checked);
        QTest::mouseClick(ADialog->btnOk, Qt::LeftButton);
    });
    Click(d.btnHost);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(comp->GetHostCategoryList(), U({"电气", "灯具"}));

    comp->SetHostCategoryList({});
    Asked.clear();
    Answers = {mrNo};
    Click(d.btnOk);
    EXPECT_EQ(Asked, QStringList{U("寄生构件没有设置宿主构件大类不能画图，是否修改？")});
    EXPECT_EQ(d.result(), int(mrOk)) << "No: saved as it is";
    EXPECT_TRUE(comp->GetIsParasitic());
}

TEST_F(SysCompPropertiesTest, TheHostTreeJoinsBothLibrariesAndStoresTheCheckedCategories)
{
    // One set adds a category to a known speciality, the other a speciality the shipped library
    // does not have.
    AddCustomSet("吸顶灯", "电气", "新灯具", "吸顶", {{"点"}});
    AddCustomSet("读卡器", "智能化", "门禁", "读卡器", {{"点"}});
    TCaSysComponent* comp = CustomCopy("单管荧光灯", "宿主灯")->GetSysComp(0);
    // A flat list of speciality and category in turn. Of its nine entries two pairs are real, 电气
    // with 灯具 and 给排水 with 卫生器具; two pairs name something that does not exist, and the last entry
    // has no partner.
    comp->SetHostCategoryList(U({"电气", "灯具", "电气", "不存在", "没有", "灯具", "给排水", "卫生器具", "电气"}));
    TfrmHostCompSetting dialog;
    ASSERT_TRUE(dialog.InitData(comp));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), U("选择宿主构件大类"));
    EXPECT_EQ(dialog.size(), QSize(605, 435));
    EXPECT_EQ(dialog.pnlTop->text(), U("  构件大类"));
    QTreeWidget* tree = dialog.rzchcktrSubClass;
    const QStringList tops = TopTexts(tree);
    EXPECT_EQ(tops.count(U("电气")), 1);
    EXPECT_EQ(tops.last(), U("智能化")) << "a speciality of the custom library only comes after";
    QTreeWidgetItem* electric = Node(tree, U({"电气"}));
    QStringList categories;
    for (int i = 0; i < electric->childCount(); ++i)
        categories << electric->child(i)->text(0);
    EXPECT_EQ(categories.count(U("灯具")), 1);
    EXPECT_EQ(categories.last(), U("新灯具")) << "the union, in the order first met";
    EXPECT_TRUE(electric->isExpanded());
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_EQ(Node(tree, U({"电气", "灯具"}))->checkState(0), Qt::Checked);
    EXPECT_EQ(Node(tree, U({"给排水", "卫生器具"}))->checkState(0), Qt::Checked);
    EXPECT_EQ(electric->checkState(0), Qt::PartiallyChecked);
    testsupport::SaveWidgetScreenshot(dialog, U("host-comp-setting.png"));

    // A check on a speciality checks its categories: they are stored, the speciality never.
    QTreeWidgetItem* smart = Node(tree, U({"智能化"}));
    tree->scrollToItem(smart);
    const QRect rect = tree->visualItemRect(smart);
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = rect;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    // The click has to land on the check box itself, so the style is asked where it draws it. A
    // click elsewhere in the row would select the node without checking it.
    const QRect check = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, check.center());
    ASSERT_EQ(smart->checkState(0), Qt::Checked);
    // First the two valid pairs from before, then a pair for each category under 智能化, taken from
    // the tree so that the test does not depend on how many there are.
    QStringList expected = U({"电气", "灯具", "给排水", "卫生器具"});
    for (int i = 0; i < smart->childCount(); ++i)
        expected << U("智能化") << smart->child(i)->text(0);
    EXPECT_TRUE(expected.contains(U("门禁")));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(mrOk));
    EXPECT_EQ(comp->GetHostCategoryList(), expected) << "the pair without a node and the unpaired entry are dropped";

    // With no hosts nothing is checked, and Escape leaves the empty list as it was.
    comp->SetHostCategoryList({});
    TfrmHostCompSetting empty;
    ASSERT_TRUE(empty.InitData(comp));
    for (QTreeWidgetItemIterator it(empty.rzchcktrSubClass); *it; ++it)
        EXPECT_EQ((*it)->checkState(0), Qt::Unchecked) << (*it)->text(0).toStdString();
    QTest::keyClick(&empty, Qt::Key_Escape);
    EXPECT_EQ(empty.result(), int(mrCancel));
    EXPECT_TRUE(comp->GetHostCategoryList().isEmpty());
    EXPECT_FALSE(empty.InitData(nullptr));
}
