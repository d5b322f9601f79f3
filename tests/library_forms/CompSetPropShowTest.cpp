// The docked panel "构件输入参数" beside the component-set panel: the lock, typed values checked
// and spread into the set's templates and drawn components, name clashes, and a hidden dock.
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "CompSetPanelSupport.h"
#include "../expressions/NamingRuleBuilder.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/library_forms/unFrmCompSetPropShow.h"
#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolButton>

namespace {

using namespace compsettest;

// Takes a plain pointer, so it also works for the loop variables below, where QStringLiteral would
// need a literal.
QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture that docks the component-set panel on the left and the input panel on the right of one
// main window. It holds two pipe sets, with two components drawn from the first, and collects the
// text of every message box in Texts.
class CompSetPropShowTest : public CompSetPanelTest {
protected:
    void SetUp() override
    {
        CompSetPanelTest::SetUp();
        // Answers each message with mrOk, so no dialog blocks the test. The lambda captures this,
        // so TearDown has to remove it before the fixture goes.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Texts.append(AText);
            return qint32(mrOk);
        });
        FWindow = std::make_unique<QMainWindow>();
        FWindow->resize(900, 600);
        auto* left = new QDockWidget(QStringLiteral("构件类型"), FWindow.get());
        // From setWidget on the dock owns the panel while FPanel still points to it; TearDown
        // releases the pointer to avoid a second delete.
        FPanel->setParent(nullptr);
        left->setWidget(FPanel.get());
        FWindow->addDockWidget(Qt::LeftDockWidgetArea, left);
        FDock = new QDockWidget(QStringLiteral("构件输入参数"), FWindow.get());
        FShow = new TfrmCompSetPropShow;
        FDock->setWidget(FShow);
        FWindow->addDockWidget(Qt::RightDockWidgetArea, FDock);
        FShow->InitData(FPrj.get());
        // Diameter 20 and wall thickness 2 are the starting values that the tests compare against.
        FPipes = AddSet(U("给水管"), tdtLines, {{U("公称管径D_0"), U("20")}, {U("管道壁厚H"), U("2")}}, U("导线"));
        FPipes->GetCurrentTemplate()->GetParamList()->GetItemByCode(U("管道壁厚H"))->SetGroup(U("属性"));
        // A second set with another name and diameter, used for the name clash and as the set to
        // switch to.
        AddSet(U("排水管"), tdtLines, {{U("公称管径D_0"), U("50")}}, U("导线"));
        FDrawn = {Place(FPipes), Place(FPipes)};
        Sets()->SetCurrentCompSet(FPipes);
        FWindow->show();
        // The window is shown and its events handled before UpdateFrm, because an update made
        // while the dock is hidden is only noted for later.
        QApplication::processEvents();
        FShow->UpdateFrm();
    }
    void TearDown() override
    {
        SetMessageDlgOwnedHook({});
        (void)FPanel.release(); // the dock owns it now
        // Deleting the window deletes both docks and the panels in them, so FDock and FShow must
        // not be used after this.
        FWindow.reset();
        CompSetPanelTest::TearDown();
    }
    TZephraGrid& Grid() const { return *FShow->frmCompSetProperties->zqgParamExpr; }
    // Finds the grid row of a parameter code. View rows count from 0 and grid rows start one
    // later, so view row 0 gives 1. Rows whose data object is no input parameter are skipped, and
    // -1 means not found.
    int GridRowOf(const QString& ACode) const
    {
        TCaCompSysInputView* view = FShow->frmCompSetProperties->DataView();
        for (int r = 0; r < view->Count(); ++r)
            if (auto* input = dynamic_cast<TCaCompSysInputParam*>(view->Row(r)->GetDataObj()); input && input->GetParamCode() == ACode)
                return r + 1;
        return -1;
    }
    // Enters the text into the value cell of the grid row as the grid's editor hands it over.
    // (No click first: an editor opened by a click would hand its old text back on the next one.)
    void Type(int AGridRow, const QString& AText)
    {
        (void)Grid().GetProvider()->SetEditText(Grid().RawToProviderRow(AGridRow), QStringLiteral("ParamExpr"), AText);
        // Lets posted events run before the test reads the result. The return value of SetEditText
        // is dropped, so a refused value shows only in Texts and in the unchanged expression.
        QApplication::processEvents();
    }
    // Reads an expression from a template or a drawn component alike. A missing parameter gives a
    // null string, which compares equal to an empty expression.
    static QString ExprOf(TCaBaseComponent* AComp, const QString& ACode)
    {
        TCaCompParam* p = AComp->GetParamList()->GetItemByCode(ACode);
        return p ? p->GetParamExpr() : QString();
    }

    std::unique_ptr<QMainWindow> FWindow;
    QDockWidget* FDock = nullptr;
    TfrmCompSetPropShow* FShow = nullptr;
    TCaComponentSet* FPipes = nullptr;
    std::vector<TCaComponent*> FDrawn;
    // Message texts in order of appearance. Tests compare the whole list, so they clear it before
    // the next step that is expected to add or omit a message.
    QStringList Texts;
};

TEST_F(CompSetPropShowTest, LockedNothingIsEditableUnlockedValuesAreCheckedAndSpread)
{
    ASSERT_EQ(FShow->frmCompSetProperties->GetCompSet(), FPipes);
    const int bh = GridRowOf(U("管道壁厚H"));
    ASSERT_GT(bh, 0);
    // Image index 2 goes with the locked state and 1 with the unlocked one; the tool button
    // toggles between them.
    EXPECT_EQ(FShow->LockImageIndex(), 2);
    EXPECT_FALSE(Grid().GetCellCanEdit(1, bh)) << "locked";
    EXPECT_TRUE(FShow->actEdit->isEnabled());
    EXPECT_TRUE(FShow->actUnLock->isEnabled());
    EXPECT_EQ(FShow->actUnLock->toolTip(), U("编辑开\\关"));

    QTest::mouseClick(FShow->RzToolButton1, Qt::LeftButton);
    EXPECT_EQ(FShow->LockImageIndex(), 1);
    ASSERT_TRUE(Grid().GetCellCanEdit(1, bh));

    // Two numbers that are not above zero and one text that is no number. Each must raise exactly
    // one message and leave the template at 2.
    for (const char* bad : {"0", "-1", "abc"}) {
        Texts.clear();
        Type(bh, U(bad));
        EXPECT_EQ(Texts, QStringList{U("管道壁厚H要是数字且大于0！")}) << bad;
        EXPECT_EQ(ExprOf(FPipes->GetCurrentTemplate(), U("管道壁厚H")), U("2")) << bad;
    }
    Texts.clear();
    Type(bh, U("1.5"));
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(U("|")).toStdString();
    EXPECT_EQ(ExprOf(FPipes->GetCurrentTemplate(), U("管道壁厚H")), U("1.5"));
    // The pipes were placed before the edit, so the new value has to reach existing components and
    // not just the template.
    for (TCaComponent* pipe : FDrawn)
        EXPECT_EQ(ExprOf(pipe, U("管道壁厚H")), U("1.5"));
    EXPECT_TRUE(FPrj->Calced());

    // The set's name may not be another set's of the speciality.
    Texts.clear();
    // Calls the provider directly to see its result, where -1 means refused. Provider row 0 is the
    // name row, which Type addresses as grid row 1.
    EXPECT_EQ(Grid().GetProvider()->SetEditText(0, U("ParamExpr"), U("排水管")), -1);
    EXPECT_EQ(Texts, QStringList{U("当前构件名称与其它构件重名,请重新输入！")});
    EXPECT_EQ(FPipes->GetName(), U("给水管"));

    // Typed CJK text goes through the same path.
    Texts.clear();
    Type(1, U("冷水管"));
    EXPECT_TRUE(Texts.isEmpty());
    EXPECT_EQ(FShow->frmCompSetProperties->GetCompName(), U("冷水管"));
    EXPECT_EQ(FPipes->GetName(), U("冷水管"));
    EXPECT_EQ(ExprOf(FPipes->GetCurrentTemplate(), U("管道壁厚H")), U("1.5")) << "a later write keeps earlier values";
    QString shown;
    // Reads the value back as the grid would display it, so a correct template with a stale view
    // would still fail.
    Grid().GetProvider()->GetText(Grid().RawToProviderRow(bh), U("ParamExpr"), shown);
    EXPECT_EQ(shown, U("1.5"));

    QTest::mouseClick(FShow->RzToolButton1, Qt::LeftButton);
    EXPECT_EQ(FShow->LockImageIndex(), 2);
    EXPECT_FALSE(Grid().GetCellCanEdit(1, bh));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FWindow, QStringLiteral("compset_propshow_docked.png")).isEmpty());
}

TEST_F(CompSetPropShowTest, AHiddenDockDefersTheUpdateAndNoteSetsKeepThePreviousSet)
{
    // The last set added by SetUp, so it differs from FPipes, which the panel is showing.
    TCaComponentSet* other = Sets()->GetSet(Sets()->Count() - 1);
    FDock->hide();
    Sets()->SetCurrentCompSet(other);
    FShow->UpdateFrm();
    EXPECT_TRUE(FShow->NeedRefresh());
    EXPECT_EQ(FShow->frmCompSetProperties->GetCompSet(), FPipes) << "not applied while hidden";
    FDock->show();
    QApplication::processEvents();
    // Once the dock is visible, this call applies the pending set and clears NeedRefresh.
    FShow->UpdateFrm();
    EXPECT_FALSE(FShow->NeedRefresh());
    EXPECT_EQ(FShow->frmCompSetProperties->GetCompSet(), other);

    TCaComponentSet* note = AddSet(U("说明"), tdtNote);
    Sets()->SetCurrentCompSet(note);
    FShow->UpdateFrm();
    // A note set is not taken over: the panel stays on the set it showed before.
    EXPECT_EQ(FShow->frmCompSetProperties->GetCompSet(), other);

    // The panel still shows this set, so UpdateFrm has to work out the buttons again even when the
    // set has not changed. For a crossing-pipe set the lock, the edit action and automatic naming
    // are all disabled.
    other->SetIsCrossingPipe(true);
    Sets()->SetCurrentCompSet(other);
    FShow->UpdateFrm();
    EXPECT_FALSE(FShow->actUnLock->isEnabled());
    EXPECT_FALSE(FShow->actEdit->isEnabled());
    EXPECT_FALSE(FShow->chkAutoName->isEnabled());
}

// A set named by the rule "材质 管径" of its speciality, unlocked in the panel.
class CompSetPropShowNamingTest : public CompSetPropShowTest {
protected:
    void SetUp() override
    {
        CompSetPropShowTest::SetUp();
        // The rule list is a global, filled before UpdateFrm because the panel offers the naming
        // box only when the speciality has a rule.
        AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
        TCaAutoNameRule* rule = naming::Rule(*AutoNameRuleList, "电气");
        // Each item pairs a parameter code with the text that follows its value. Values PPR and 20
        // with a space after the first give "PPR 20"; the valve entry below joins its two values
        // with a hyphen.
        naming::Items(naming::Entry(rule, "类别", "管道"), {{"管道材质", " "}, {"公称管径D_0", ""}});
        naming::Items(naming::Entry(rule, "类别", "阀门"), {{"管道材质", "-"}, {"连接方式", ""}});
        FNamed = AddSet(U("水管"), tdtLines, {{U("管道材质"), U("PPR")}, {U("公称管径D_0"), U("20")}}, U("导线"));
        for (TCaComponentSet* set : {FNamed})
            set->GetCurrentTemplate()->SetCompCategory(U("管道"));
        // PPR is not a number, so the parameter is marked as text.
        FNamed->GetCurrentTemplate()->GetParamList()->GetItemByCode(U("管道材质"))->SetParamType(ptText);
        Sets()->SetCurrentCompSet(FNamed);
        FShow->UpdateFrm();
        ASSERT_EQ(FShow->frmCompSetProperties->GetCompSet(), FNamed);
        QTest::mouseClick(FShow->RzToolButton1, Qt::LeftButton);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on
        // an unlocked panel showing FNamed.
        ASSERT_TRUE(FShow->GetCanEdit());
    }
    void TearDown() override
    {
        // Emptied here so that the global rule does not carry over into tests that expect no
        // naming.
        AutoNameRuleList.reset();
        CompSetPropShowTest::TearDown();
    }
    void ClickAutoName()
    {
        // Clicks near the left edge, on the box itself. A check box reacts only over its box and
        // label, so the centre of a wide widget could miss.
        QTest::mouseClick(FShow->chkAutoName, Qt::LeftButton, {}, QPoint(6, FShow->chkAutoName->height() / 2));
        QApplication::processEvents();
    }
    TCaComponentSet* FNamed = nullptr;
};

TEST_F(CompSetPropShowNamingTest, TickingNamesTheSetLocksItsNameRowAndEveryEditRenamesIt)
{
    ASSERT_TRUE(FShow->chkAutoName->isVisible()) << "the speciality has a naming rule";
    ASSERT_TRUE(FShow->chkAutoName->isEnabled());
    ClickAutoName();
    ASSERT_TRUE(FShow->chkAutoName->isChecked());
    EXPECT_EQ(FNamed->GetName(), U("PPR 20"));
    // The global hook is set only while naming is on; the end of this test and the refused tick in
    // a later one both check that it is empty.
    EXPECT_TRUE(bool(CompSysInputChangeNotify));
    EXPECT_FALSE(Grid().GetCellCanEdit(1, 1)) << "the rule gives the name";
    QFont font;
    QColor text, background;
    Grid().GetCellParams(1, 1, font, text, background);
    // The locked name cell is also marked by its background, taken from the palette's tooltip
    // colour.
    EXPECT_EQ(background, FShow->palette().color(QPalette::ToolTipBase));

    Type(GridRowOf(U("公称管径D_0")), U("25"));
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(U("|")).toStdString();
    EXPECT_EQ(FNamed->GetName(), U("PPR 25"));

    // A value whose name another set of the speciality has is refused.
    AddSet(U("PPR 32"), tdtLines);
    // 32 would yield "PPR 32", which is now taken. The value is refused together with the name, so
    // both stay at 25.
    Type(GridRowOf(U("公称管径D_0")), U("32"));
    EXPECT_EQ(Texts, QStringList{U("构件名称已存在，请重输！")});
    EXPECT_EQ(ExprOf(FNamed->GetCurrentTemplate(), U("公称管径D_0")), U("25"));
    EXPECT_EQ(FNamed->GetName(), U("PPR 25"));

    // Locking turns naming off and lets the hook go.
    QTest::mouseClick(FShow->RzToolButton1, Qt::LeftButton);
    EXPECT_FALSE(FShow->chkAutoName->isChecked());
    EXPECT_FALSE(bool(CompSysInputChangeNotify));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FWindow, QStringLiteral("compset_propshow_naming.png")).isEmpty());
}

TEST_F(CompSetPropShowNamingTest, WithNamingOnTheLastFilledInputOfAListCannotBeEmptied)
{
    // One input is filled and the other empty, so emptying the first would leave the rule nothing
    // to build a name from.
    TCaComponentSet* valve = AddSet(U("阀"), tdtPoint, {{U("管道材质"), U("铜")}, {U("连接方式"), QString()}});
    valve->GetCurrentTemplate()->SetCompCategory(U("阀门"));
    // Its two inputs only.
    valve->GetCurrentTemplate()->GetParamList()->GetItemByCode(ParamCodeDigitizerType)->SetParamInputType(pitDispose);
    for (const char* code : {"管道材质", "连接方式"})
        valve->GetCurrentTemplate()->GetParamList()->GetItemByCode(U(code))->SetParamType(ptText);
    Sets()->SetCurrentCompSet(valve);
    FShow->UpdateFrm();
    ASSERT_EQ(FShow->frmCompSetProperties->GetCompSet(), valve);
    ClickAutoName();
    ASSERT_TRUE(FShow->chkAutoName->isChecked());

    // Two spaces count as empty, so the text is refused and the old value stays.
    Type(GridRowOf(U("管道材质")), U("  "));
    EXPECT_EQ(Texts, QStringList{U("该输入参数不能为空或者全为空格！")});
    EXPECT_EQ(ExprOf(valve->GetCurrentTemplate(), U("管道材质")), U("铜"));
    Texts.clear();
    Type(GridRowOf(U("连接方式")), U("螺纹"));
    EXPECT_EQ(valve->GetName(), U("铜-螺纹"));
    // The same input may be emptied now, because the connection type typed just before still gives
    // a name.
    Type(GridRowOf(U("管道材质")), QString());
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(U("|")).toStdString();
    EXPECT_EQ(ExprOf(valve->GetCurrentTemplate(), U("管道材质")), QString());
}

TEST_F(CompSetPropShowNamingTest, ANameTheRuleWouldGiveThatIsTakenLeavesTheBoxUnticked)
{
    AddSet(U("PPR 20"), tdtLines);
    ClickAutoName();
    EXPECT_EQ(Texts, QStringList{U("构件名称已存在，请重输！")});
    EXPECT_FALSE(FShow->chkAutoName->isChecked());
    EXPECT_EQ(FNamed->GetName(), U("水管"));
    // The refused tick must leave no hook behind, and the name row stays editable by hand.
    EXPECT_FALSE(bool(CompSysInputChangeNotify));
    EXPECT_TRUE(Grid().GetCellCanEdit(1, 1));
}

TEST_F(CompSetPropShowTest, TheDialogButtonEditsTheSetAndRecordsTheOldAndNewPipe)
{
    std::vector<TCaComponentSet*> shown;
    // Stands in for the modal dialog: it changes the diameter from 20 to 32 on the template and
    // returns true, as an accepted dialog would.
    TfrmCompSetPropShow::EditCompSetDialog = [&](QWidget* AOwner, TCaComponentSet* ASet) {
        EXPECT_EQ(AOwner, FShow);
        shown.push_back(ASet);
        ASet->GetCurrentTemplate()->GetParamList()->GetItemByCode(U("公称管径D_0"))->SetParamExpr(U("32"));
        return true;
    };
    ASSERT_TRUE(FShow->actEdit->isEnabled()) << "locked: the dialog is the way to edit";
    QTest::mouseClick(FShow->btnAdd, Qt::LeftButton);
    // The hook is a static member and the lambda refers to locals of this test, so it is removed
    // before they go out of scope.
    TfrmCompSetPropShow::EditCompSetDialog = nullptr;
    EXPECT_EQ(shown, std::vector<TCaComponentSet*>{FPipes});
    // The old diameter has to be recorded before the dialog runs, since the dialog writes straight
    // into the template.
    EXPECT_DOUBLE_EQ(FShow->DataChange().OldDiameter, 20);
    EXPECT_DOUBLE_EQ(FShow->DataChange().NewDiameter, 32);
    EXPECT_EQ(FShow->DataChange().OldCompName, U("给水管"));
    EXPECT_TRUE(FPrj->Calced());
}

TEST_F(CompSetPropShowTest, ANewDiameterReFitsTheCrossingPipesBetweenPipesOfTheSet)
{
    // C and D of the set meet at crossing pipe X; crossing pipe Y, met first, joins C with a pipe
    // of another set.
    TCaComponentSet* crossings = AddSet(U("交叉管"), tdtLines, {{U("公称管径D_0"), U("20")}}, U("导线"));
    // Marked before the pipes are placed; the assertion below makes sure the placed pipes report
    // the flag, as the re-fit depends on it.
    crossings->SetIsCrossingPipe(true);
    TCaComponent* x = Place(crossings);
    TCaComponent* y = Place(crossings);
    ASSERT_TRUE(x->GetIsCrossingPipe());
    TCaComponent* other = Place(Sets()->GetSet(1));
    TCaComponent* c = FDrawn[0];
    TCaComponent* d = FDrawn[1];
    // The links below are stored as ID paths, so an empty path would join nothing.
    ASSERT_FALSE(c->GetIDPath().isEmpty());
    // Y comes first in the list of C, so a search that stopped at the first crossing pipe would
    // never reach X. The links are entered on both sides.
    c->GetSpanCompIDPathList() = {y->GetIDPath(), x->GetIDPath()};
    d->GetSpanCompIDPathList() = {x->GetIDPath()};
    x->GetSpanCompIDPathList() = {c->GetIDPath(), d->GetIDPath()};
    y->GetSpanCompIDPathList() = {c->GetIDPath(), other->GetIDPath()};

    QTest::mouseClick(FShow->RzToolButton1, Qt::LeftButton);
    Type(GridRowOf(U("公称管径D_0")), U("25"));
    ASSERT_TRUE(Texts.isEmpty()) << Texts.join(U("|")).toStdString();
    EXPECT_DOUBLE_EQ(FShow->DataChange().OldDiameter, 20);
    EXPECT_DOUBLE_EQ(FShow->DataChange().NewDiameter, 25);
    // X joins C and D, both of the edited set, and follows from 20 to 25. Y touches a pipe that
    // did not change and keeps 20.
    EXPECT_EQ(ExprOf(x, U("公称管径D_0")), U("25")) << "between two pipes of the set";
    EXPECT_EQ(ExprOf(y, U("公称管径D_0")), U("20")) << "its other pipe is of another set";
}

} // namespace
