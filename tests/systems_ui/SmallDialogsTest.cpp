// The system-diagram settings and the template dialogs' rename and same-name choices.
#include "LoopUiTestSupport.h"
#include "BusiModel/systems/ui/unFrmLoopSetting.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/library_forms/unFrmTemplateDialogs.h"
#include <QLineEdit>
#include <QRadioButton>

using namespace loopui;

TEST(SmallDialogsTest, TheDiagramSettingsGoIntoTheDrawingController)
{
    TCaImageMediator mediator;
    TFrmLoopSetting dialog;
    dialog.InitData(&mediator);
    // The dialog is confirmed untouched first, which shows that the settings it opens with are the
    // ones it writes.
    EXPECT_TRUE(dialog.rbChildLoop->isChecked());
    EXPECT_TRUE(dialog.rbHorizontal->isChecked());
    dialog.Confirm();
    EXPECT_TRUE(mediator.GetIsAsChildLoop());
    EXPECT_TRUE(mediator.GetIsHorizontalTable());
    // Checking these buttons changes nothing in the mediator until Confirm runs.
    dialog.rbSameLevel->setChecked(true);
    dialog.rbVertical->setChecked(true);
    dialog.Confirm();
    EXPECT_FALSE(mediator.GetIsAsChildLoop());
    EXPECT_FALSE(mediator.GetIsHorizontalTable());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(SmallDialogsTest, ATemplateNameMustBeFilledValidAndFree)
{
    TMessageRecorder messages;
    TfrmRenameTemp dialog;
    // The old name is trimmed for the edit field and taken out of the list of used names, so
    // keeping it does not count as a duplicate.
    dialog.InitData(U(" 照明 "), {U(" 照明 "), U("动力"), U("Water")});
    EXPECT_EQ(dialog.edtPageName->text(), U("照明"));
    EXPECT_EQ(dialog.NameList, QStringList({U("动力"), U("Water")}));
    // "WATER" is refused because of "Water", so case does not matter.
    const struct {
        const char* Name;
        const char* Message;
    } cases[] = {
        {"  ", "模板名称不能为空，请补充！"},  {"a/b", "模板名称中含有非法字符！"}, {"..", "模板名称中含有非法字符！"},
        {"abc.", "模板名称中含有非法字符！"}, {"WATER", "模板名称重复！"},          {"照明", nullptr},
    };
    for (const auto& c : cases) {
        messages.Texts.clear();
        // -1 is neither Accepted nor Rejected, so finding it again proves that the dialog was not
        // closed.
        dialog.setResult(-1);
        dialog.edtPageName->setText(U(c.Name));
        dialog.CheckAndAccept();
        EXPECT_EQ(messages.Texts, c.Message ? QStringList({U(c.Message)}) : QStringList()) << c.Name;
        EXPECT_EQ(dialog.result(), c.Message ? -1 : int(QDialog::Accepted)) << c.Name;
    }
}

TEST(SmallDialogsTest, TheSameNameChoiceStaysAfterOkOnly)
{
    TfrmSameNameProcess dialog;
    EXPECT_EQ(dialog.ItemIndex(), 1);
    dialog.SetItemIndex(0);
    // Cancelling leaves the stored choice at 1 although the dialog holds 0; Confirm then stores
    // that 0.
    dialog.reject();
    EXPECT_EQ(SameNameChoice(), 1);
    dialog.Confirm();
    EXPECT_EQ(SameNameChoice(), 0);
    // The choice outlives the dialog, so the test puts 1 back.
    dialog.SetItemIndex(1);
    dialog.Confirm();
    EXPECT_EQ(SameNameChoice(), 1);
}
