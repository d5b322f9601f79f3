// The class edit as a user works it from the component-set panel: a double click on the set's
// row opens "构件类属性" on the set's current template; the editor, its frame and the
// new-template wizard are worked with mouse and keys and every question is answered by the
// test. After OK the edit reaches the set's other template and the drawn components of both;
// after Cancel everything is as it was.
#include "CompSetPanelSupport.h"
#include "../support/ClassEditSupport.h"
#include "../view/GridTypingSupport.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaCompViewItem.h"
#include "Forms/component_forms/unFrmCompPropertiesFromPrj.h"
#include "Forms/component_forms/unFrmNewTemplateComponent.h"
#include "Forms/component_forms/unFrmSelCompSetFromProjectView.h"
#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include "Forms/component_forms/unFrmZudPropertiesEdit.h"
#include "HardwareDb.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace compsettest;
using namespace unCaCompViewItem;

namespace {

// AddParam uses such a text as both code and name of a parameter. The last constant of this group
// names a sub-template instead.
const QString Spec = QStringLiteral("规格");
const QString Model = QStringLiteral("型号");
const QString Gauge = QStringLiteral("线径");
const QString Factor = QStringLiteral("长度系数");
const QString TotalLength = QStringLiteral("总线长");
const QString Terminal = QStringLiteral("端子");

using classedit::Written;

// Builds one component set with two templates and three drawn components, then works the editor
// through callbacks that run while its modal window is open. A callback has to be armed with
// WhenModal before the click that opens the window, because that click returns only after the
// window has closed. Questions put to the user are collected in Asked and answered from Answers.
class ClassEditTest : public CompSetPanelTest {
protected:
    void SetUp() override
    {
        CompSetPanelTest::SetUp();
        ASSERT_TRUE(FApp.isValid());
        // Kept for TearDown, because the application path is shared by the whole process. It is
        // switched before SysDataPath is asked for, so that the data folder and the database are
        // made for this test alone.
        FOldAppPath = AppPath();
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + QStringLiteral("五金手册.FDB"), {}), QString());
        // With no handler set, the panel opens its own property editor on a double click, and that
        // is the window EditSet waits for.
        Panel().OnEditCompSetProperty = nullptr;
        Answer = mrNo;
    }
    void TearDown() override
    {
        // The panel goes first, while the temporary application path and the project of the base
        // fixture are still in place.
        FPanel.reset();
        SetAppPath(FOldAppPath);
        CompSetPanelTest::TearDown();
    }

    // Puts each parameter into the same group with a plain edit box. The input type is what
    // matters to the tests: changes to pitInput parameters spread further than changes to
    // pitCommon ones.
    static TCaCompParam* AddParam(TCaBasePrjComp* AComp, const QString& ACode, const QString& AExpr, TCaParamInputType AInput,
                                  TCaParamType AType = ptText)
    {
        return AComp->GetParamList()->AddParam(ACode, ACode, AExpr, false, ParamGroupCalcParam, AType, AInput, etEditBox);
    }
    static TCaTemplateComponent* AddSub(TCaTemplateComponent* AParent, const QString& AName)
    {
        auto sub = std::make_unique<TCaTemplateComponent>();
        sub->SetName(AName);
        sub->SetCompDirect(AParent->GetCompDirect());
        AddParam(sub.get(), ParamCodeCompName, QString(), pitCommon);
        AddParam(sub.get(), Spec, QStringLiteral("1"), pitInput);
        // Each sub-template gets an identity of its own; drawn parts are later traced back to
        // their template by GUID.
        sub->SetGUID(NewGUIDString());
        sub->SetOwner(AParent);
        // Taken before the move, since sub is empty afterwards. The parent owns the object, and
        // the pointer is good for as long as the parent keeps it.
        TCaTemplateComponent* raw = sub.get();
        (void)AParent->IOwningList::Add(std::move(sub));
        return raw;
    }
    // "BV2.5": a current template of the direction given with a sub-template "端子", a second
    // template of the other direction, two drawn components of the current direction and one
    // of the other.
    void MakeSet(TCaCompDirection ACurrent = cdHorizontal, TCaCompDirection AOther = cdVertical)
    {
        TCaComponentSet* set = AddClassSet(QStringLiteral("BV2.5"), tdtLines, QStringLiteral("导线"));
        TCaTemplateComponent* temp = set->GetTemplateComponent(0);
        temp->SetCompDirect(ACurrent);
        AddParam(temp, ParamCodeCompName, QString(), pitCommon);
        AddParam(temp, Spec, QStringLiteral("2.5"), pitInput);
        AddParam(temp, Factor, QStringLiteral("1.1"), pitCommon, ptNumber);
        AddParam(temp, ParamCodeInstallHeight, QStringLiteral("0"), pitInput, ptNumber);
        AddParam(temp, ParamCodeEndHeight, QStringLiteral("0"), pitCommon, ptNumber);
        AddParam(temp, ParamCodeHorAngle, QStringLiteral("0"), pitCommon, ptNumber);
        AddParam(temp, TotalLength, QStringLiteral("10"), pitCommon, ptNumber);
        AddSub(temp, Terminal);
        temp->Calc();
        // Comes after the parameters and the sub-template are in place, because the other template
        // must have them too: the check on FV below wants "端子", and the tests expect the factor
        // 1.1 there.
        classedit::AddTemplateOfDirection(set, AOther, ACurrent);
        FSet = set;
        // The tests rely on which template is current and which is not, so a wrong choice stops
        // here instead of showing up as a puzzling value later.
        ASSERT_EQ(Current()->GetCompDirect(), ACurrent);
        ASSERT_EQ(Other()->GetCompDirect(), AOther);
        // The field names fit the default directions. With a slant current template FH1 and FH2
        // are slant components and FV is a horizontal one.
        FH1 = Place(set, ACurrent);
        FH2 = Place(set, ACurrent);
        FV = Place(set, AOther);
        // The second one already has the code the edit gives "规格" and the parameter it adds.
        AddParam(FH2, Model, QStringLiteral("7"), pitInput);
        AddParam(FH2, Gauge, QStringLiteral("9"), pitInput);
        for (TCaComponent* c : {FH1, FH2, FV})
            ASSERT_TRUE(HasSubNamed(c, Terminal));
    }
    TCaTemplateComponent* Current() const { return FSet->GetCurrentTemplate(); }
    // Looks the template up anew at each call instead of storing a pointer, so it follows a change
    // of the current template. Null if the set has just one.
    TCaTemplateComponent* Other() const
    {
        for (int i = 0; i < FSet->GetTemplateCount(); ++i)
            if (FSet->GetTemplateComponent(i) != Current())
                return FSet->GetTemplateComponent(i);
        return nullptr;
    }
    static QString ExprOf(const TCaBasePrjComp* AComp, const QString& ACode)
    {
        const TCaCompParam* p = AComp->GetParamList()->GetItemByCode(ACode);
        // A missing parameter gets a text of its own, so a test can tell it from one that exists
        // with an empty expression.
        return p ? p->GetParamExpr() : QStringLiteral("<none>");
    }
    // Counts the matches because a lookup by code would hide a parameter that was added twice.
    // Each comparison adds 0 or 1.
    static int CodeCount(const TCaBasePrjComp* AComp, const QString& ACode)
    {
        int n = 0;
        for (int i = 0; i < AComp->GetParamList()->Count(); ++i)
            n += AComp->GetParamList()->GetParam(i)->GetCode() == ACode;
        return n;
    }
    static bool HasSubNamed(const TCaBasePrjComp* AComp, const QString& AName)
    {
        // Looks at direct parts only, not at the parts of parts.
        for (int i = 0; i < AComp->Count(); ++i)
            if (AComp->GetSubComp(i)->GetName() == AName)
                return true;
        return false;
    }

    // The double click on the set's row; AWork runs in the editor it opens.
    void EditSet(std::function<void(TfrmZudPropertiesEdit*)> AWork)
    {
        Open();
        const int row = RowOf(FSet);
        ASSERT_GE(row, 0);
        // Tells an editor that never opened from one whose checks passed; without it a dead double
        // click would leave AWork unrun and the test green.
        bool opened = false;
        // Armed before the double click, which blocks until the editor closes. The reference to
        // opened therefore stays valid, and AWork itself has to end the window with OK or Cancel.
        WhenModal<TfrmZudPropertiesEdit>([&opened, AWork](TfrmZudPropertiesEdit* AEditor) {
            opened = true;
            QApplication::setActiveWindow(AEditor);
            EXPECT_TRUE(QTest::qWaitForWindowActive(AEditor));
            AWork(AEditor);
        });
        Press(row, TextX);
        QTest::mouseDClick(Panel().lbCompSet->viewport(), Qt::LeftButton, {}, RowPoint(Panel().lbCompSet, row, TextX));
        Paint();
        EXPECT_TRUE(opened);
    }

    // --- The editor's frame -------------------------------------------------------------------
    // The offscreen platform gives the window its activation back only when asked, after a
    // dialog above it closed.
    static void Activate(QWidget* AWindow)
    {
        if (QApplication::activeWindow() == AWindow)
            return;
        QApplication::setActiveWindow(AWindow);
        EXPECT_TRUE(QTest::qWaitForWindowActive(AWindow));
    }
    static TfrmCompPropertiesFromPrj* Frame(TfrmZudPropertiesEdit* AEditor) { return AEditor->frmCompPropertiesFromPrj; }
    // Finds the grid row of a parameter. Provider rows and raw grid rows are counted differently,
    // so the index is converted; rows without a parameter are passed over. Answers -1 if the code
    // is not shown, which the callers catch by asking for a row above 0.
    static int FrameRow(TfrmZudPropertiesEdit* AEditor, const QString& ACode)
    {
        TfrmCompPropertiesFromPrj* f = Frame(AEditor);
        for (int i = 0; i < f->zdpProperties->GetRowCount(); ++i)
            if (TCaCompParam* p = f->GetCompParam(i); p && p->GetCode() == ACode)
                return f->zqgProperties->ProviderToRawRow(i);
        return -1;
    }
    static void TypeParam(TfrmZudPropertiesEdit* AEditor, const QString& ACode, const QString& AText)
    {
        // Looked up at each call, because recoding or adding a parameter changes the rows. A
        // failed ASSERT leaves this helper only, and the calling test goes on.
        const int row = FrameRow(AEditor, ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        Activate(AEditor);
        viewtest::TypeAndEnter(Frame(AEditor)->zqgProperties, 1, row, AText);
    }
    static void SelectParam(TfrmZudPropertiesEdit* AEditor, const QString& ACode)
    {
        Activate(AEditor);
        TZephraGrid* grid = Frame(AEditor)->zqgProperties;
        const int row = FrameRow(AEditor, ACode);
        ASSERT_GT(row, 0) << ACode.toStdString();
        // The delay is longer than the double click interval, so this click cannot join an earlier
        // one and count as a double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, row).center(), QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
        // The click may open the cell editor. Escape closes it without a change, so the next
        // button press acts on the selected row and not on a cell being edited.
        if (grid->EditorMode())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // The parameter dialog answered: the name typed, the group and input type chosen.
    void AnswerParamDialog(const QString& AName, bool AInput)
    {
        // Arms the answer only; the caller clicks the button that opens the dialog afterwards. The
        // name and flag are captured by value because this method has returned by then.
        WhenModal<TfrmSysPropertyDlg>([AName, AInput](TfrmSysPropertyDlg* ADialog) {
            ADialog->edtName->setText(AName);
            // The same answer serves editing and adding, so a box that the dialog has locked is
            // left as it is.
            if (ADialog->cbbGroup->isEnabled())
                ADialog->cbbGroup->setCurrentIndex(ADialog->cbbGroup->findText(ParamGroupCalcParam));
            // The entry is found through the text the parameter class itself gives for pitInput,
            // so the test does not depend on the wording. With AInput false the type shown in the
            // dialog stays.
            if (AInput && ADialog->cbbInputType->isEnabled())
                ADialog->cbbInputType->setCurrentIndex(
                    ADialog->cbbInputType->findText(TCaCompParam::ChsParamInputTypeList().value(int(pitInput))));
            QTest::mouseClick(ADialog->btnOK, Qt::LeftButton);
        });
    }

    // --- The editor's template tree -----------------------------------------------------------
    static int TreeRow(TfrmZudPropertiesEdit* AEditor, const QString& AName)
    {
        // Row 0 is the header, so the templates start at row 1. If two rows bear the same name,
        // the upper one is found.
        for (int r = 1; r < AEditor->zdgEstimating->RowCount(); ++r)
            if (TCaTemplateComponent* t = AEditor->RowTemplate(r); t && t->GetName() == AName)
                return r;
        return -1;
    }
    // Lists the tree from top to bottom without the padding of the cells. The result shows order
    // but not depth, so it cannot tell a child from a sibling.
    static QStringList TreeNames(TfrmZudPropertiesEdit* AEditor)
    {
        QStringList names;
        for (int r = 1; r < AEditor->zdgEstimating->RowCount(); ++r)
            names << AEditor->zdgEstimating->GetCellText(1, r).trimmed();
        return names;
    }
    static void ClickTree(TfrmZudPropertiesEdit* AEditor, int ARow)
    {
        // Also catches the -1 that TreeRow gives for a name that is not in the tree.
        ASSERT_GT(ARow, 0);
        Activate(AEditor);
        TZephraGrid* grid = AEditor->zdgEstimating;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, ARow).center(), QApplication::doubleClickInterval() + 50);
        QApplication::processEvents();
        // The tool buttons act on the selected row, so a click that selected nothing has to stop
        // here.
        ASSERT_EQ(AEditor->SelectedRow(), ARow);
    }
    static void ClickTool(TfrmZudPropertiesEdit* AEditor, QAction* AAction)
    {
        // Goes through the real button and does not trigger the action directly, so an action that
        // is missing from the tool bar or disabled is noticed. If the action opens a dialog, the
        // click returns after that dialog has closed.
        auto* button = qobject_cast<QToolButton*>(AEditor->tlbLeft->widgetForAction(AAction));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << AAction->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void ClickOk(TfrmZudPropertiesEdit* AEditor) { QTest::mouseClick(AEditor->btnOk, Qt::LeftButton); }

    // Destroyed with the fixture, after TearDown has already pointed the application path back to
    // the old folder.
    QTemporaryDir FApp;
    QString FOldAppPath;
    // Borrowed pointers, null until MakeSet has run; the project objects belong to others and are
    // not deleted here.
    TCaComponentSet* FSet = nullptr;
    TCaComponent* FH1 = nullptr;
    TCaComponent* FH2 = nullptr;
    TCaComponent* FV = nullptr;
};

} // namespace

TEST_F(ClassEditTest, RenameAddedAndRecodedInputParametersReachTheOtherTemplateAndEveryDrawnComponent)
{
    MakeSet();
    // Renaming must change the other template in place; a new GUID would mean that it had been
    // replaced.
    const QString otherGuid = Other()->GetTemplateGUID();
    EditSet([this](TfrmZudPropertiesEdit* AEditor) {
        EXPECT_EQ(AEditor->windowTitle(), QStringLiteral("构件类属性"));
        TypeParam(AEditor, ParamCodeCompName, QStringLiteral("BV4"));
        EXPECT_EQ(TreeNames(AEditor).value(0), QStringLiteral("BV4")) << "the tree shows the new name at once";
        // "规格" becomes "型号" with another value; "线径" is added as an input parameter.
        SelectParam(AEditor, Spec);
        // False leaves the input type alone, since "规格" is an input parameter already. The added
        // "线径" passes true further down, and so OK has nothing but input changes to apply.
        AnswerParamDialog(Model, false);
        QTest::mouseClick(Frame(AEditor)->btnEditProperty, Qt::LeftButton);
        QApplication::processEvents();
        TypeParam(AEditor, Model, QStringLiteral("4"));
        AnswerParamDialog(Gauge, true);
        QTest::mouseClick(Frame(AEditor)->btnAddProperties, Qt::LeftButton);
        QApplication::processEvents();
        TypeParam(AEditor, Gauge, QStringLiteral("1.5"));
        // Cleared just before OK, so that what is checked afterwards comes from OK alone.
        Asked.clear();
        ClickOk(AEditor);
    });
    EXPECT_TRUE(Asked.isEmpty()) << "only input parameters changed: " << Asked.join(u'|').toStdString();
    EXPECT_EQ(FSet->GetName(), QStringLiteral("BV4"));
    EXPECT_EQ(Current()->GetName(), QStringLiteral("BV4"));
    EXPECT_EQ(Other()->GetName(), QStringLiteral("BV4"));
    EXPECT_EQ(Other()->GetTemplateGUID(), otherGuid);
    for (TCaComponent* c : {FH1, FH2, FV})
        EXPECT_EQ(c->GetName(), QStringLiteral("BV4"));
    // Added where missing, never twice.
    EXPECT_EQ(ExprOf(FH1, Gauge), QStringLiteral("1.5"));
    // FH2 had its own "线径" with 9 before the edit. It keeps that value, while FH1, which had none,
    // receives the new parameter with 1.5.
    EXPECT_EQ(CodeCount(FH2, Gauge), 1);
    EXPECT_EQ(ExprOf(FH2, Gauge), QStringLiteral("9"));
    EXPECT_EQ(ExprOf(Other(), Gauge), QStringLiteral("1.5"));
    EXPECT_EQ(ExprOf(FV, Gauge), QStringLiteral("1.5"));
    // Found by its new code first, then by its old one.
    EXPECT_EQ(ExprOf(FH1, Model), QStringLiteral("4"));
    // FH1 has no "型号" of its own, so its "规格" is found by the old code and recoded, and nothing is
    // left under the old one.
    EXPECT_EQ(ExprOf(FH1, Spec), QStringLiteral("<none>"));
    EXPECT_EQ(ExprOf(FH2, Model), QStringLiteral("4"));
    EXPECT_EQ(CodeCount(FH2, Model), 1);
    // In FH2 the search by the new code already hits its own "型号", which goes from 7 to 4. Its
    // "规格" is therefore not touched and keeps 2.5.
    EXPECT_EQ(ExprOf(FH2, Spec), QStringLiteral("2.5"));
    EXPECT_EQ(ExprOf(Other(), Model), QStringLiteral("4"));
    EXPECT_EQ(ExprOf(FV, Model), QStringLiteral("4"));
    // The panel's change record carries both names, so the old one can still be matched after the
    // rename.
    EXPECT_EQ(Panel().DataChange().OldCompName, QStringLiteral("BV2.5"));
    EXPECT_EQ(Panel().DataChange().CompName, QStringLiteral("BV4"));
    ASSERT_GE(RowOf(FSet), 0);
    EXPECT_EQ(Panel().ListRow(RowOf(FSet))->GetName(), QStringLiteral("BV4")) << "the panel lists the new name";
}

TEST_F(ClassEditTest, ANonInputChangeReachesOnlyTheEditedTemplatesComponentsAndOnlyWhenAsked)
{
    // Typed is the factor entered in the editor; Drawn is what the drawn components of the current
    // template must show after the answer.
    struct TCase {
        qint32 Answer;
        QString Typed, Drawn;
    };
    MakeSet();
    // Both rounds work on the same set. After the "no" the template has 2 and the components still
    // 1.1; the "yes" of the second round must then bring 3 to components that missed the change
    // before.
    for (const TCase& c : {TCase{mrNo, QStringLiteral("2"), QStringLiteral("1.1")}, TCase{mrYes, QStringLiteral("3"), QStringLiteral("3")}}) {
        SCOPED_TRACE(c.Answer);
        Answers = {c.Answer};
        Asked.clear();
        EditSet([&c](TfrmZudPropertiesEdit* AEditor) {
            TypeParam(AEditor, Factor, c.Typed);
            ClickOk(AEditor);
        });
        EXPECT_EQ(Asked, QStringList{QStringLiteral("所做的修改是否应用到已经绘制的构件？")});
        EXPECT_EQ(ExprOf(Current(), Factor), c.Typed);
        EXPECT_EQ(ExprOf(FH1, Factor), c.Drawn);
        EXPECT_EQ(ExprOf(FH2, Factor), c.Drawn);
        // The factor is not an input parameter, so its change stays with the edited template even
        // after a "yes". In the rename test the input parameters do reach the other template and
        // FV.
        EXPECT_EQ(ExprOf(Other(), Factor), QStringLiteral("1.1"));
        EXPECT_EQ(ExprOf(FV, Factor), QStringLiteral("1.1"));
    }
}

TEST_F(ClassEditTest, ASubTemplateDeletedInTheEditorIsGoneFromTheOtherTemplateAndEveryDrawnComponent)
{
    MakeSet();
    // Meant for the question asked on deletion, the only one of this test.
    Answers = {mrYes};
    EditSet([this](TfrmZudPropertiesEdit* AEditor) {
        ClickTree(AEditor, TreeRow(AEditor, Terminal));
        ClickTool(AEditor, AEditor->actDelete);
        // The row leaves the tree at once, before OK.
        EXPECT_EQ(TreeNames(AEditor), QStringList{QStringLiteral("BV2.5")});
        ClickOk(AEditor);
    });
    // OK adds no question of its own: a deleted sub-template goes from the drawn components
    // without asking whether to apply it.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("确定要删除该构件？")});
    EXPECT_EQ(Current()->GetItemByName(Terminal), nullptr);
    EXPECT_EQ(Other()->GetItemByName(Terminal), nullptr);
    for (TCaComponent* c : {FH1, FH2, FV})
        EXPECT_FALSE(HasSubNamed(c, Terminal)) << c->GetCompDirect();
}

TEST_F(ClassEditTest, AChildAddedThroughTheWizardReachesTheOtherTemplateAndTheDrawnComponents)
{
    MakeSet();
    EditSet([this](TfrmZudPropertiesEdit* AEditor) {
        // Selects the root row, so the new part becomes a child of the edited template.
        ClickTree(AEditor, 1);
        WhenModal<TfrmNewTemplateComponent>([](TfrmNewTemplateComponent* AWizard) {
            // Selects what the field holds, so that the typed name replaces it instead of being
            // added to it.
            AWizard->txtName->selectAll();
            QTest::keyClicks(AWizard->txtName, QStringLiteral("Box"));
            QTest::mouseClick(AWizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        ClickTool(AEditor, AEditor->actAddChildComponent);
        EXPECT_EQ(TreeNames(AEditor), (QStringList{QStringLiteral("BV2.5"), Terminal, QStringLiteral("Box")}));
        ClickOk(AEditor);
    });
    TCaTemplateComponent* made = Current()->GetItemByName(QStringLiteral("Box"));
    ASSERT_NE(made, nullptr);
    TCaTemplateComponent* copied = Other()->GetItemByName(QStringLiteral("Box"));
    ASSERT_NE(copied, nullptr);
    // The copy follows the direction of the template that receives it and has its own GUID, so the
    // two templates do not share a sub-template.
    EXPECT_EQ(copied->GetCompDirect(), Other()->GetCompDirect());
    EXPECT_NE(copied->GetTemplateGUID(), made->GetTemplateGUID());
    for (TCaComponent* c : {FH1, FH2, FV})
        EXPECT_TRUE(HasSubNamed(c, QStringLiteral("Box"))) << c->GetCompDirect();
    // The new part was added last, so it is the last one of FV. It has to refer to the
    // sub-template of FV's own template, both by GUID and by ID path, and not to the one made in
    // the editor.
    auto* sub = dynamic_cast<TCaComponent*>(FV->GetSubComp(FV->Count() - 1));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetTemplateGUID(), copied->GetTemplateGUID()) << "the other template's new sub-template";
    EXPECT_EQ(sub->GetTempCompIdPath(), copied->GetIDPath());
}

TEST_F(ClassEditTest, WithTheSlantTemplateCurrentAChangedAngleIsAppliedAndTheRunRecomputedKeepingIt)
{
    // Slant is current here, so FH1 and FH2 are slant components and FV is horizontal.
    MakeSet(cdSlant, cdHorizontal);
    Answers = {mrYes};
    EditSet([this](TfrmZudPropertiesEdit* AEditor) {
        TypeParam(AEditor, ParamCodeHorAngle, QStringLiteral("45"));
        ClickOk(AEditor);
    });
    // A changed angle has a modify type of its own, which the panel still holds after the editor
    // has closed.
    EXPECT_EQ(Panel().GetModifyType(), mtModifyCompAngle);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("所做的修改是否应用到已经绘制的构件？")});
    for (TCaComponent* c : {FH1, FH2}) {
        ASSERT_TRUE(c->GetIsSlantComp());
        EXPECT_EQ(ExprOf(c, ParamCodeHorAngle), QStringLiteral("45"));
        // The stored expression is compared, not its result. With the template's values it would
        // come to 0 + 10 * tan(45°) = 10; _DTOR turns the degrees into the radians that _TAN
        // takes.
        EXPECT_EQ(ExprOf(c, ParamCodeEndHeight), QStringLiteral("[安装高度]+[总线长]*_TAN(_DTOR([水平夹角]))"))
            << "the end height follows the angle";
    }
    // The horizontal component belongs to the other template and keeps its plain zeros.
    EXPECT_EQ(ExprOf(FV, ParamCodeHorAngle), QStringLiteral("0"));
    EXPECT_EQ(ExprOf(FV, ParamCodeEndHeight), QStringLiteral("0"));
}

TEST_F(ClassEditTest, CancelLeavesTemplatesAndDrawnComponentsExactlyAsTheyWere)
{
    MakeSet();
    QStringList before;
    // Gives the objects in a fixed order, since the texts in before are matched to them by index.
    // The templates are asked for anew at each call.
    const auto all = [this] { return std::vector<TCaBasePrjComp*>{Current(), Other(), FH1, FH2, FV}; };
    for (TCaBasePrjComp* c : all())
        before << Written(c);
    // Confirms the deletion, so that Cancel has a real removal to undo besides the two typed
    // values.
    Answers = {mrYes};
    EditSet([this](TfrmZudPropertiesEdit* AEditor) {
        TypeParam(AEditor, ParamCodeCompName, QStringLiteral("BV6"));
        TypeParam(AEditor, Factor, QStringLiteral("3"));
        ClickTree(AEditor, TreeRow(AEditor, Terminal));
        ClickTool(AEditor, AEditor->actDelete);
        QTest::mouseClick(AEditor->btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(FSet->GetName(), QStringLiteral("BV2.5"));
    for (int i = 0; TCaBasePrjComp* c : all()) {
        const QString after = Written(c);
        int at = 0;
        // Finds the first character that differs, so a failure prints 200 characters from shortly
        // before that place and not two whole texts. A start before the beginning of the text
        // merely shortens the piece.
        while (at < after.size() && at < before[i].size() && after[at] == before[i][at])
            ++at;
        EXPECT_EQ(after, before[i]) << i << ": " << after.mid(at - 80, 200).toStdString() << "\n was " << before[i].mid(at - 80, 200).toStdString();
        ++i;
    }
    EXPECT_NE(Current()->GetItemByName(Terminal), nullptr);
}

// --- The editor's tree and the wizard, without the panel ----------------------------------------

class ClassEditorTreeTest : public ClassEditTest {
protected:
    // Opens the editor directly on the current template and without a modal loop, so the tests can
    // work it step by step. It edits the template tree itself: additions and deletions are seen
    // through Current() at once, marked by their state, with no OK pressed.
    void SetUp() override
    {
        ClassEditTest::SetUp();
        MakeSet();
        FEditor = std::make_unique<TfrmZudPropertiesEdit>();
        ASSERT_TRUE(FEditor->InitData(Current()));
        FEditor->show();
        QApplication::setActiveWindow(FEditor.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(FEditor.get()));
    }
    void TearDown() override
    {
        // The editor refers to the templates, so it has to go before the base class takes down the
        // project.
        FEditor.reset();
        ClassEditTest::TearDown();
    }
    std::unique_ptr<TfrmZudPropertiesEdit> FEditor;
};

TEST_F(ClassEditorTreeTest, TheRootOffersOnlyAChildAndCopiesOfASubTemplateTakeUniqueNames)
{
    TfrmZudPropertiesEdit* e = FEditor.get();
    EXPECT_EQ(e->zdgEstimating->GetCellText(0, 1), QStringLiteral(" 1"));
    // The root stands for the set's template itself: it can receive a child but has no siblings,
    // and it can be neither copied nor deleted here.
    ClickTree(e, 1);
    EXPECT_TRUE(e->actAddChildComponent->isEnabled());
    for (QAction* a : {e->actAddRootComponent, e->actCopyAndPaste, e->actDelete})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(e->actAddRootComponent->toolTip(), QStringLiteral("新增同级构件"));
    ClickTree(e, TreeRow(e, Terminal));
    for (QAction* a : {e->actAddRootComponent, e->actAddChildComponent, e->actCopyAndPaste, e->actDelete})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    ClickTool(e, e->actCopyAndPaste);
    // The copy just made is now the selected row, so the second paste copies the copy. That is why
    // the name grows to "端子[1][1]" and does not count up to "[2]".
    ClickTool(e, e->actCopyAndPaste);
    EXPECT_EQ(TreeNames(e), (QStringList{QStringLiteral("BV2.5"), Terminal, Terminal + QStringLiteral("[1]"),
                                         Terminal + QStringLiteral("[1][1]")}));
    TCaTemplateComponent* copy = Current()->GetItemByName(Terminal + QStringLiteral("[1]"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetState(), stAdd);
    // A copy needs a GUID of its own, or drawn parts could not tell it from its source.
    EXPECT_NE(copy->GetTemplateGUID(), Current()->GetItemByName(Terminal)->GetTemplateGUID());
    // A copy deleted again leaves no trace.
    Answers = {mrYes};
    ClickTree(e, TreeRow(e, Terminal + QStringLiteral("[1]")));
    ClickTool(e, e->actDelete);
    EXPECT_EQ(Current()->GetItemByName(Terminal + QStringLiteral("[1]")), nullptr);
    // "端子" and "端子[1][1]" are left: the second copy was made beside the first and not below it, so
    // it outlives it.
    EXPECT_EQ(e->CaCompViewItem()->Count(), 2);
    // The splitter keeps the tree wider than 30 pixels.
    e->Splitter1->setSizes({5, 900});
    // The tree was asked to shrink to 5 pixels.
    EXPECT_GT(e->Splitter1->sizes().value(0), 30);
}

TEST_F(ClassEditorTreeTest, TheWizardRefusesASiblingsNameInOtherLettersAndRevivesADeletedOne)
{
    TfrmZudPropertiesEdit* e = FEditor.get();
    TCaTemplateComponent* terminal = Current()->GetItemByName(Terminal);
    // Kept to show at the end that the revived sub-template is the old one and not a new one of
    // the same name.
    const QString guid = terminal->GetTemplateGUID();
    // "box" beside "Box": refused, then the wizard is cancelled.
    Current()->GetItemByName(Terminal)->SetName(QStringLiteral("Box"));
    ClickTree(e, 1);
    QStringList seen;
    WhenModal<TfrmNewTemplateComponent>([this, &seen](TfrmNewTemplateComponent* AWizard) {
        EXPECT_EQ(AWizard->currentId(), int(TfrmNewTemplateComponent::WelcomePage));
        EXPECT_FALSE(AWizard->cbbSpec->isEnabled());
        EXPECT_FALSE(AWizard->button(QWizard::NextButton)->isEnabled());
        EXPECT_TRUE(AWizard->button(QWizard::FinishButton)->isEnabled());
        AWizard->txtName->selectAll();
        QTest::keyClicks(AWizard->txtName, QStringLiteral("box"));
        // Drops earlier questions, so that seen holds just what Finish brings up.
        Asked.clear();
        QTest::mouseClick(AWizard->button(QWizard::FinishButton), Qt::LeftButton);
        seen = Asked;
        // A refused name keeps the wizard open for another try.
        EXPECT_TRUE(AWizard->isVisible());
        // On its round mark: a radio button takes clicks on the mark and its text only.
        QTest::mouseClick(AWizard->rbContinue, Qt::LeftButton, {}, QPoint(8, AWizard->rbContinue->height() / 2));
        EXPECT_TRUE(AWizard->rbContinue->isChecked());
        // Choosing to continue swaps the two buttons: the name page can no longer finish, and the
        // name comes from the set chosen on the next page.
        EXPECT_TRUE(AWizard->button(QWizard::NextButton)->isEnabled());
        EXPECT_FALSE(AWizard->button(QWizard::FinishButton)->isEnabled());
        EXPECT_TRUE(AWizard->txtName->isReadOnly());
        // Closes the wizard without a result, so that ClickTool below can return; the count of 1
        // after it shows that nothing was added.
        AWizard->reject();
    });
    ClickTool(e, e->actAddChildComponent);
    EXPECT_EQ(seen, QStringList{QStringLiteral("新构件名称在同级构件中重复，请重新命名！")});
    EXPECT_EQ(Current()->Count(), 1);
    // Deleted, then added again through the wizard under its name: revived, same template GUID.
    terminal->SetName(Terminal);
    // The name was set on the template behind the editor's back, so the editor has to read the
    // tree again before a row can be found by it.
    e->InitData(Current());
    Answers = {mrYes};
    ClickTree(e, TreeRow(e, Terminal));
    ClickTool(e, e->actDelete);
    // A sub-template that existed before the edit is merely marked and stays in the list, hidden
    // from the tree. This is what allows it to be revived below. A part added in the same session
    // is dropped outright instead.
    ASSERT_EQ(terminal->GetState(), stDel);
    EXPECT_EQ(TreeNames(e), QStringList{QStringLiteral("BV2.5")});
    ClickTree(e, 1);
    WhenModal<TfrmNewTemplateComponent>([](TfrmNewTemplateComponent* AWizard) {
        AWizard->txtName->selectAll();
        // The two characters have no key code of their own, so each is sent as a key event that
        // carries only its text.
        QTest::sendKeyEvent(QTest::KeyAction::Click, AWizard->txtName, Qt::Key_unknown, QStringLiteral("端"), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::KeyAction::Click, AWizard->txtName, Qt::Key_unknown, QStringLiteral("子"), Qt::NoModifier);
        QTest::mouseClick(AWizard->button(QWizard::FinishButton), Qt::LeftButton);
    });
    ClickTool(e, e->actAddChildComponent);
    // Still one entry: the wizard took up the marked sub-template and added no second one beside
    // it.
    ASSERT_EQ(Current()->Count(), 1);
    EXPECT_EQ(Current()->GetSubTemplate(0), terminal);
    // Edited and not added, because the sub-template was there before the editor opened.
    EXPECT_EQ(terminal->GetState(), stEdit);
    EXPECT_EQ(terminal->GetTemplateGUID(), guid);
    // The view item that feeds the tree keeps its own state, which has to change along with that
    // of the template.
    EXPECT_EQ(e->CaCompViewItem()->GetView(0)->GetState(), stEdit);
    EXPECT_EQ(TreeNames(e), (QStringList{QStringLiteral("BV2.5"), Terminal}));
}

TEST_F(ClassEditorTreeTest, ADoubleClickOnAProjectSetInTheWizardAddsACopyOfItsTemplate)
{
    TfrmZudPropertiesEdit* e = FEditor.get();
    // With "端子" selected, the action used below adds a sibling to it, that is, another child of
    // the root.
    ClickTree(e, TreeRow(e, Terminal));
    QStringList titles;
    // Starts as true, so the check at the end fails if the callback never runs.
    bool finishBeforePick = true;
    WhenModal<TfrmNewTemplateComponent>([&titles, &finishBeforePick](TfrmNewTemplateComponent* AWizard) {
        titles << AWizard->currentPage()->title();
        QTest::mouseClick(AWizard->rbContinue, Qt::LeftButton, {}, QPoint(8, AWizard->rbContinue->height() / 2));
        QTest::mouseClick(AWizard->button(QWizard::NextButton), Qt::LeftButton);
        titles << AWizard->currentPage()->title();
        QListWidget* list = AWizard->frmSelCompSetFromProjectView->lvCompSet;
        // Takes away any row chosen beforehand, so that the state of Finish without a choice can
        // be read.
        list->setCurrentRow(-1);
        QApplication::processEvents();
        finishBeforePick = AWizard->button(QWizard::FinishButton)->isEnabled();
        const QList<QListWidgetItem*> rows = list->findItems(QStringLiteral("BV2.5"), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        const QPoint at = list->visualItemRect(rows.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
        // The double click both picks the set and finishes the wizard. No button is pressed after
        // it, and ClickTool below returns only because the wizard has closed itself.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    ClickTool(e, e->actAddRootComponent);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("新构件"), QStringLiteral("请选择工程中的构件类")}));
    EXPECT_FALSE(finishBeforePick) << "完成 waits for a set row";
    // A sibling of "端子": the set's template for the owner's direction, with its own parts.
    TCaTemplateComponent* added = Current()->GetItemByName(QStringLiteral("BV2.5"));
    ASSERT_NE(added, nullptr);
    // The set's template goes in as a new part of the set's own current template, so the name
    // "BV2.5" now stands for both the root and one of its children.
    EXPECT_EQ(added->GetState(), stAdd);
    EXPECT_EQ(added->GetCompDirect(), Current()->GetCompDirect());
    EXPECT_NE(added->GetItemByName(Terminal), nullptr);
    // From top to bottom: the root, its own part, the added copy and the part that came with the
    // copy.
    EXPECT_EQ(TreeNames(e), (QStringList{QStringLiteral("BV2.5"), Terminal, QStringLiteral("BV2.5"), Terminal}));
}
