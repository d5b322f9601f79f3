// The two parameter definition dialogs worked as a user works them: text typed into the name,
// OK and Cancel clicked, the refusals answered; the parameter checked after each step.
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "Forms/component_forms/unFrmPropertyDlg.h"
#include "Forms/component_forms/unFrmSysPropertyDlg.h"
#include "TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Replaces the text of the edit as typed (CJK text through the input method).
void TypeInto(QLineEdit* AEdit, const QString& AText)
{
    // Selecting everything first makes one Backspace empty the edit, whatever it held; for an
    // empty AText that is already the result. The text then arrives as an input method commit,
    // since CJK characters have no key of their own. Unlike setText, this is user input to the
    // edit, so textEdited is emitted too.
    AEdit->setFocus();
    AEdit->selectAll();
    QTest::keyClick(AEdit, Qt::Key_Backspace);
    if (AText.isEmpty())
        return;
    QInputMethodEvent commit;
    commit.setCommitString(AText);
    QApplication::sendEvent(AEdit, &commit);
}

// Runs the same checks on both dialogs. Each test gets its own parameter list, option list and
// dialog, and the program's message box is replaced by a hook that records the texts. Because the
// base class depends on TDialog, the typed tests must reach the members through this->.
template <class TDialog> class ParamDefinitionDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterComponentClasses();
    }
    void SetUp() override
    {
        // Messages are answered at once with OK, so a refusal does not stop the test in a modal
        // box. The lambda captures this, so TearDown must remove the hook before the fixture goes.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Messages.append(AText);
            return qint32(mrOk);
        });
        // SysOptionList is global. It is moved aside and filled with two known options, and that
        // has to happen before the dialog is made: the library dialog already holds the option
        // names right after construction.
        FOldOptions = std::move(SysOptionList);
        SysOptionList = std::make_unique<TOptionList>();
        TOption* units = SysOptionList->AddItem(U("单位列表"));
        units->AddItem(U("m"), U("米"));
        units->AddItem(U("个"), U("个"));
        SysOptionList->AddItem(DropDownHorLayMode)->AddItem(U("CC"), U("CC"));
        (void)List.AddTestParam(U("长度"), U("1"), U("m"), ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
        (void)List.AddTestParam(ParamCodeCompName, U("管"), QString(), ParamGroupDescription, ptText, pitInput,
                                etEditBox);
        (void)List.AddDigitizerParam(U("面积"), U("面积"), QString(), false, ParamGroupGraphic, ptNumber,
                                     DigitizerCodeArea);
        // NewParam gets List as its owner but is not added to it; the list is where a typed name
        // is looked up for duplicates.
        NewParam.SetOwner(&List);
        NewParam.SetGroup(ParamGroupCalcParam);
        NewParam.SetParamType(ptNumber);
        Dialog = std::make_unique<TDialog>();
    }
    void TearDown() override
    {
        // The dialog goes first, while List and the options it was built with still exist; then
        // the program's own options come back.
        Dialog.reset();
        SysOptionList = std::move(FOldOptions);
        SetMessageDlgOwnedHook({});
    }

    TCaCompParam* Param(const char* ACode) const { return List.GetItemByCode(U(ACode)); }
    // Clicks OK; true when the dialog closed with OK.
    bool ClickOK()
    {
        // Both are reset because the dialog is used again within a test: a result left from an
        // earlier OK would otherwise pass for a new one, and Messages then holds only the texts of
        // this click.
        Messages.clear();
        Dialog->setResult(mrNone);
        QTest::mouseClick(Dialog->btnOK, Qt::LeftButton);
        return Dialog->result() == mrOk;
    }

    TCaCompParamList List;
    TCaCompParam NewParam;
    std::unique_ptr<TDialog> Dialog;
    QStringList Messages;

private:
    std::unique_ptr<TOptionList> FOldOptions;
};

using Dialogs = ::testing::Types<TfrmPropertyDlg, TfrmSysPropertyDlg>;
// Each TYPED_TEST below is compiled once per dialog, so it may only use inputs that both have;
// where the dialogs differ, TypeParam decides.
TYPED_TEST_SUITE(ParamDefinitionDialogTest, Dialogs);

TYPED_TEST(ParamDefinitionDialogTest, NamesAreCheckedInOrderAndAcceptedOnesTaken)
{
    struct TCase {
        const char* Name;
        const char* Message; // "" when the name is taken
    };
    // Covers the checks in turn: blank text counts as empty after trimming, then come the
    // characters a name may not hold, with c:\d having a colon and a backslash at once, then codes
    // already in List. An underscore is allowed. " 管径 " is taken as 管径, without the blanks.
    const TCase cases[] = {
        {"", "属性名不能为空！"},
        {"   ", "属性名不能为空！"},
        {"长.度", "属性名不符合规范，请重输！"},
        {"[L]", "属性名不符合规范，请重输！"},
        {"a\"b", "属性名不符合规范，请重输！"},
        {"a|b", "属性名不符合规范，请重输！"},
        {"c:\\d", "属性名不符合规范，请重输！"},
        {"长度", "属性名已存在，请重输！"},
        {"构件名称", "属性名已存在，请重输！"},
        {"长度_1", ""},
        {" 管径 ", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaCompParam param;
        param.SetOwner(&this->List);
        param.SetGroup(ParamGroupCalcParam);
        ASSERT_TRUE(this->Dialog->InitData(&param, fmpAdd));
        TypeInto(this->Dialog->edtName, U(c.Name));
        const bool closed = this->ClickOK();
        if (*c.Message) {
            EXPECT_FALSE(closed);
            EXPECT_EQ(this->Messages, QStringList{U(c.Message)});
            // Asks the dialog, not the application, for its focus widget; that also works while
            // the dialog is not the active window.
            EXPECT_EQ(this->Dialog->focusWidget(), this->Dialog->edtName);
            EXPECT_EQ(param.GetCode(), QString());
        } else {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(this->Messages.isEmpty());
            EXPECT_EQ(param.GetCode(), U(c.Name).trimmed());
            EXPECT_EQ(param.GetName(), U(c.Name).trimmed());
        }
    }
}

TYPED_TEST(ParamDefinitionDialogTest, ACodeDeletedInTheClassEditIsFreeForANewParameterOnly)
{
    // Marked as deleted, the item stays in List. Adding may take its code again, renaming another
    // parameter onto it may not, so the mode given to InitData decides the outcome.
    this->Param("长度")->SetState(stDel);
    TCaCompParam param;
    param.SetOwner(&this->List);
    param.SetGroup(ParamGroupCalcParam);
    ASSERT_TRUE(this->Dialog->InitData(&param, fmpAdd));
    TypeInto(this->Dialog->edtName, U("长度"));
    EXPECT_TRUE(this->ClickOK()) << "the class frame revives the deleted one";
    EXPECT_TRUE(this->Messages.isEmpty());

    TCaCompParam* area = this->Param("面积");
    this->Dialog->InitData(area, fmpEdit);
    TypeInto(this->Dialog->edtName, U("长度"));
    EXPECT_FALSE(this->ClickOK()) << "a rename onto it is still refused";
    EXPECT_EQ(this->Messages, QStringList{U("属性名已存在，请重输！")});
}

TYPED_TEST(ParamDefinitionDialogTest, AnEmptyGroupIsRefusedAfterTheEmptyName)
{
    this->NewParam.SetGroup(U("属性")); // no group of the list: the combo has no selection
    this->Dialog->InitData(&this->NewParam, fmpAdd);
    EXPECT_EQ(this->Dialog->cbbGroup->currentText(), QString());
    EXPECT_FALSE(this->ClickOK());
    EXPECT_EQ(this->Messages, QStringList{U("属性名不能为空！")});
    // This name is malformed and the group is missing as well, and the group is reported. So the
    // order is empty name, empty group, malformed name; once a group is chosen, the same text gets
    // the third message.
    TypeInto(this->Dialog->edtName, U("长.度"));
    EXPECT_FALSE(this->ClickOK());
    EXPECT_EQ(this->Messages, QStringList{U("分组信息不能为空，请选择分组！")});
    EXPECT_EQ(this->Dialog->focusWidget(), this->Dialog->cbbGroup);
    this->Dialog->cbbGroup->setCurrentIndex(this->Dialog->cbbGroup->findText(ParamGroupOther));
    EXPECT_FALSE(this->ClickOK());
    EXPECT_EQ(this->Messages, QStringList{U("属性名不符合规范，请重输！")});
    TypeInto(this->Dialog->edtName, U("新属性"));
    EXPECT_TRUE(this->ClickOK());
    EXPECT_EQ(this->NewParam.GetGroup(), ParamGroupOther);
}

TYPED_TEST(ParamDefinitionDialogTest, EditingWithoutRenamingPassesAndRenamingOntoAnotherCodeDoesNot)
{
    TCaCompParam* length = this->Param("长度");
    this->Dialog->InitData(length, fmpEdit);
    EXPECT_EQ(this->Dialog->windowTitle(), U("编辑属性"));
    EXPECT_EQ(this->Dialog->edtName->text(), U("长度"));
    // isHidden is asked instead of isVisible because the dialog is not shown here: isVisible would
    // be false for each child, hidden or not.
    EXPECT_TRUE(this->Dialog->lblStar1->isHidden());
    EXPECT_TRUE(this->Dialog->lblStar2->isHidden());
    // The unchanged name is in List, but as the parameter's own code, so it is no duplicate.
    EXPECT_TRUE(this->ClickOK());
    EXPECT_TRUE(this->Messages.isEmpty());

    this->Dialog->InitData(length, fmpEdit);
    TypeInto(this->Dialog->edtName, U("面积"));
    EXPECT_FALSE(this->ClickOK());
    EXPECT_EQ(this->Messages, QStringList{U("属性名已存在，请重输！")});
    EXPECT_EQ(length->GetCode(), U("长度"));

    TypeInto(this->Dialog->edtName, U("总长度"));
    this->Dialog->cbbUnits->setEditText(U("个"));
    EXPECT_TRUE(this->ClickOK());
    // The same object is found under the new code and nothing under the old one: the parameter is
    // renamed in place, not replaced, so pointers to it stay valid.
    EXPECT_EQ(this->Param("总长度"), length);
    EXPECT_EQ(this->List.GetItemByCode(U("长度")), nullptr);
    EXPECT_EQ(length->GetName(), U("总长度"));
    EXPECT_EQ(length->GetUnits(), U("个"));
}

TYPED_TEST(ParamDefinitionDialogTest, AddModeShowsTheMarkersAndTheListsOfTheProgram)
{
    this->Dialog->InitData(&this->NewParam, fmpAdd);
    EXPECT_EQ(this->Dialog->windowTitle(), U("新增属性"));
    EXPECT_FALSE(this->Dialog->lblStar1->isHidden());
    EXPECT_FALSE(this->Dialog->lblStar2->isHidden());
    EXPECT_EQ(this->Dialog->edtName->text(), QString());
    EXPECT_EQ(this->Dialog->cbbDataType->currentText(), U("数字"));
    EXPECT_EQ(this->Dialog->cbbGroup->currentText(), ParamGroupCalcParam);
    QStringList units;
    for (int i = 0; i < this->Dialog->cbbUnits->count(); ++i)
        units << this->Dialog->cbbUnits->itemText(i);
    // The combo offers the first text of each item in the unit option: m, not 米.
    EXPECT_EQ(units, (QStringList{U("m"), U("个")}));
    EXPECT_EQ(this->Dialog->cbbDataType->count(), TCaCompParam::ChsParamTypeList().size());
    EXPECT_EQ(this->Dialog->cbbGroup->count(), TCaCompParam::ChsParamGroupList().size());
}

TYPED_TEST(ParamDefinitionDialogTest, CancelLeavesTheParameterAlone)
{
    TCaCompParam* length = this->Param("长度");
    this->Dialog->InitData(length, fmpEdit);
    TypeInto(this->Dialog->edtName, U("宽度"));
    this->Dialog->cbbGroup->setCurrentIndex(0);
    // Name and group were both changed in the inputs. That the parameter still has its old values
    // shows that nothing is written to it before OK.
    QTest::mouseClick(this->Dialog->btnCancel, Qt::LeftButton);
    EXPECT_EQ(this->Dialog->result(), qint32(mrCancel));
    EXPECT_EQ(length->GetCode(), U("长度"));
    EXPECT_EQ(length->GetGroup(), ParamGroupCalcResult);
}

TYPED_TEST(ParamDefinitionDialogTest, TheComponentNameShowsOnAReadOnlyPanel)
{
    this->Dialog->InitData(this->Param("构件名称"), fmpEdit);
    // The condition depends on TypeParam, so the call is compiled for the library dialog alone.
    if constexpr (std::is_same_v<TypeParam, TfrmSysPropertyDlg>)
        this->Dialog->InitEditState();
    EXPECT_TRUE(this->Dialog->edtName->isHidden());
    EXPECT_FALSE(this->Dialog->pnlParamName->isHidden());
    EXPECT_EQ(this->Dialog->pnlParamName->text(), U(" 构件名称"));
    EXPECT_EQ(this->Dialog->pnlParamName->geometry(), this->Dialog->edtName->geometry());
    EXPECT_FALSE(this->Dialog->cbbGroup->isHidden());
    EXPECT_EQ(this->Dialog->pnlGroupType->text(), QString());
    EXPECT_TRUE(this->ClickOK());
    EXPECT_EQ(this->Param("构件名称")->GetName(), U("构件名称"));
}

TYPED_TEST(ParamDefinitionDialogTest, ADigitizerParameterShowsItsTypeAndUnitOnPanels)
{
    TCaCompParam* area = this->Param("面积");
    ASSERT_NE(dynamic_cast<TCaDigitizerParam*>(area), nullptr);
    this->Dialog->InitData(area, fmpEdit);
    EXPECT_TRUE(this->Dialog->cbbDataType->isHidden());
    EXPECT_EQ(this->Dialog->pnlDataType->text(), U(" 数字"));
    EXPECT_TRUE(this->Dialog->cbbUnits->isHidden());
    EXPECT_FALSE(this->Dialog->pnlUnit->isHidden());
    EXPECT_FALSE(this->Dialog->cbbGroup->isHidden());
    // The component dialog lets a digitiser parameter be renamed unless its code is fixed;
    // the library dialog does not.
    const bool nameOnPanel = std::is_same_v<TypeParam, TfrmSysPropertyDlg>;
    EXPECT_EQ(this->Dialog->edtName->isHidden(), nameOnPanel);
    EXPECT_EQ(this->Dialog->pnlParamName->text(), nameOnPanel ? U(" 面积") : QString());
    // A dialog used again for a plain parameter shows every input.
    this->Dialog->InitData(this->Param("长度"), fmpEdit);
    EXPECT_FALSE(this->Dialog->cbbDataType->isHidden());
    EXPECT_TRUE(this->Dialog->pnlDataType->isHidden());
    EXPECT_FALSE(this->Dialog->edtName->isHidden());
}

TYPED_TEST(ParamDefinitionDialogTest, ShownModallyAndAnsweredWithOK)
{
    this->Dialog->InitData(&this->NewParam, fmpAdd);
    // exec does not return until the dialog closes, so the typing is queued beforehand and runs
    // inside its event loop. If OK were refused here, the dialog would stay open and the test
    // would hang in exec.
    QTimer::singleShot(0, [this] {
        TypeInto(this->Dialog->edtName, U("管径"));
        QTest::mouseClick(this->Dialog->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(this->Dialog->exec(), qint32(mrOk));
    EXPECT_EQ(this->NewParam.GetCode(), U("管径"));
    EXPECT_EQ(this->NewParam.GetChsParamType(), U("数字"));
}

TYPED_TEST(ParamDefinitionDialogTest, Screenshots)
{
    const QString name = std::is_same_v<TypeParam, TfrmSysPropertyDlg> ? U("sys_property_dlg") : U("property_dlg");
    this->Dialog->InitData(&this->NewParam, fmpAdd);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*this->Dialog, name + U("_add.png")).isEmpty());
    this->Dialog->hide();
    this->Dialog->InitData(this->Param("面积"), fmpEdit);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*this->Dialog, name + U("_edit.png")).isEmpty());
}

// --- The library dialog's own inputs -----------------------------------------------------------

using SysParamDialogTest = ParamDefinitionDialogTest<TfrmSysPropertyDlg>;

TEST_F(SysParamDialogTest, InputTypeEditTypeDropDownItemAndSummaryCharacterAreTaken)
{
    // Read before any InitData: the drop-down names are filled in at construction, from the
    // options set up by the fixture and in their order.
    QStringList options;
    for (int i = 0; i < Dialog->cbbDropList->count(); ++i)
        options << Dialog->cbbDropList->itemText(i);
    EXPECT_EQ(options, (QStringList{U("单位列表"), DropDownHorLayMode}));
    EXPECT_TRUE(Dialog->cbbEditType->isHidden());
    EXPECT_TRUE(Dialog->cbbDropList->isHidden());

    TCaCompParam* length = Param("长度");
    length->SetDropDownItem(U("没有的选项"));
    Dialog->InitData(length, fmpEdit);
    EXPECT_TRUE(Dialog->rbSumNo->isChecked());
    EXPECT_EQ(Dialog->cbbInputType->currentText(), U("一般参数"));
    EXPECT_EQ(Dialog->cbbDropList->currentIndex(), -1);
    // The input and edit types are chosen by their Chinese words; after OK the parameter holds
    // them as pitDispose and etReadOnlyItem.
    Dialog->cbbInputType->setCurrentIndex(Dialog->cbbInputType->findText(U("构件布置参数")));
    Dialog->cbbEditType->setCurrentIndex(Dialog->cbbEditType->findText(U("只读选项")));
    QTest::mouseClick(Dialog->rbSumYes, Qt::LeftButton);
    ASSERT_TRUE(Dialog->rbSumYes->isChecked());
    EXPECT_TRUE(ClickOK());
    EXPECT_EQ(length->GetParamInputType(), pitDispose);
    EXPECT_EQ(length->GetParamEditType(), etReadOnlyItem);
    EXPECT_TRUE(length->GetIsSumCharacter());
    // A drop-down item that names no option is replaced by the empty choice.
    EXPECT_EQ(length->GetDropDownItem(), QString());

    Dialog->InitData(length, fmpEdit);
    EXPECT_TRUE(Dialog->rbSumYes->isChecked());
    Dialog->cbbDropList->setCurrentIndex(1);
    QTest::mouseClick(Dialog->rbSumNo, Qt::LeftButton);
    EXPECT_TRUE(ClickOK());
    EXPECT_EQ(length->GetDropDownItem(), DropDownHorLayMode);
    EXPECT_FALSE(length->GetIsSumCharacter());
}

TEST_F(SysParamDialogTest, EditStateOfAClassParameter)
{
    // NameOnPanel is checked for each row, InputTypeOnPanel only for 长度, since a fixed code may
    // keep an input type other than the one set here.
    struct TCase {
        const char* Code;
        TCaParamInputType InputType;
        bool NameOnPanel;
        bool InputTypeOnPanel;
    };
    // 长度 appears twice to show that its input type alone moves that field: with pitInput it is
    // fixed on a panel, with pitDispose it stays a combo, and the name can be edited in both. In
    // the other rows the name is fixed, for special codes and for the digitizer parameter 面积.
    const TCase cases[] = {
        {"长度", pitInput, false, true},
        {"长度", pitDispose, false, false},
        {"构件名称", pitCommon, true, false},
        {"回路", pitDispose, true, false},
        {"系统编号", pitInput, true, true},
        {"位置", pitCommon, true, false},
        {"面积", pitCommon, true, false},
    };
    (void)List.AddTestParam(ParamCodeLoop, QString(), QString(), ParamGroupDescription, ptText, pitDispose, etEditBox);
    (void)List.AddTestParam(ParamCodeSysNumber, QString(), QString(), ParamGroupDescription, ptText, pitInput, etEditBox);
    (void)List.AddTestParam(ParamCodeLocation, QString(), QString(), ParamGroupDescription, ptText, pitCommon, etEditBox);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Code << " " << int(c.InputType));
        TCaCompParam* p = Param(c.Code);
        p->SetParamInputType(c.InputType);
        Dialog->InitData(p, fmpEdit);
        // InitData shows the summary choice and InitEditState then turns it into a panel, so the
        // two must be called in this order. The loop uses one dialog, so this line also shows that
        // InitData undoes the state of the round before.
        EXPECT_FALSE(Dialog->rgSumCharacter->isHidden());
        Dialog->InitEditState();
        EXPECT_EQ(Dialog->edtName->isHidden(), c.NameOnPanel);
        EXPECT_EQ(Dialog->pnlParamName->isHidden(), !c.NameOnPanel);
        // Some fixed codes have an input type and summary flag of their own.
        const bool inputOnPanel = p->GetParamInputType() == pitInput;
        if (p->GetCode() == U("长度")) {
            EXPECT_EQ(inputOnPanel, c.InputTypeOnPanel);
        }
        EXPECT_EQ(Dialog->cbbInputType->isHidden(), inputOnPanel);
        EXPECT_EQ(Dialog->pnlInputType->text(), inputOnPanel ? QLatin1Char(' ') + p->GetChsParamInputType() : QString());
        EXPECT_TRUE(Dialog->rgSumCharacter->isHidden());
        EXPECT_EQ(Dialog->pnlSumCharacter->text(), p->GetIsSumCharacter() ? U(" 是") : U(" 否"));
    }
}

} // namespace
