// The name-entry dialog: blank and existing names are refused with the level in the message.
#include "DialogTestSupport.h"
#include "BusiModel/component_sets/ui/unAddItem.h"
#include <QComboBox>
#include <QGroupBox>

namespace {
// Drives the name-entry dialog without showing it for input: InitData sets the suggestions, the
// level, the caption and the names already taken, the test types into cbbName and then calls
// btnOkClick. An accepted name is seen by the accepted signal, a refused one by its absence and by
// the message that TMessageRecorder catches.
class AddItemTest : public DialogTest { };
}

TEST_F(AddItemTest, BlankAndExistingNamesKeepTheDialogOpenWithTheLevelInTheMessage)
{
    struct Case {
        const char* typed;
        const char* message;   // empty: accepted
        const char* name;
    };
    // Hvac is refused because of HVAC, so the comparison ignores case. " hvac2 " passes because
    // only whole names are compared, and it comes back trimmed. 消防 is merely a suggestion, not an
    // existing name, and may be taken.
    const Case cases[] = {
        {"", "专业名称不能为空！", ""},
        {"   ", "专业名称不能为空！", ""},
        {"电气", "该专业已存在！请重新输入！", ""},
        {"Hvac", "该专业已存在！请重新输入！", ""},
        {" hvac2 ", "", "hvac2"},
        {"消防", "", "消防"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Made anew for each case, so that Shown holds the messages of this case only and the
        // count of one is exact.
        TMessageRecorder messages;
        TfrmAddItem dialog;
        const QStringList existing{U("电气"), U("HVAC"), U("给排水")};
        dialog.InitData({U("消防"), U("通风空调")}, U("专业"), U("新增项"), &existing);
        bool accepted = false;
        QObject::connect(&dialog, &QDialog::accepted, [&] { accepted = true; });
        dialog.cbbName->setEditText(U(c.typed));
        dialog.btnOkClick();
        if (*c.message) {
            EXPECT_FALSE(accepted);
            ASSERT_EQ(messages.Shown.size(), 1u);
            EXPECT_EQ(messages.Shown[0].Text, U(c.message));
            EXPECT_EQ(messages.Shown[0].Buttons, MsgDlgButtons({mbOK}));
        } else {
            EXPECT_TRUE(accepted);
            EXPECT_TRUE(messages.Shown.empty());
            EXPECT_EQ(dialog.GetItemName(), U(c.name));
        }
    }
}

TEST_F(AddItemTest, CaptionsAndSuggestionsComeFromInitData)
{
    TfrmAddItem dialog;
    EXPECT_EQ(dialog.windowTitle(), U("增加新项"));
    dialog.InitData({U("消防"), U("通风空调")}, U("构件大类"), U("新增子项"), nullptr);
    EXPECT_EQ(dialog.windowTitle(), U("新增子项"));
    EXPECT_EQ(dialog.GroupBox1->title(), U("构件大类"));
    ASSERT_EQ(dialog.cbbName->count(), 2);
    EXPECT_EQ(dialog.cbbName->itemText(1), U("通风空调"));
    EXPECT_TRUE(dialog.cbbName->isEditable());
    EXPECT_EQ(dialog.GetItemName(), QString()) << "nothing is chosen for the user";
    // Without existing names any name is taken.
    dialog.cbbName->setEditText(U("电气"));
    bool accepted = false;
    QObject::connect(&dialog, &QDialog::accepted, [&] { accepted = true; });
    dialog.btnOkClick();
    EXPECT_TRUE(accepted);

    // A fresh dialog for the picture, since the first one was already accepted. OK is not pressed
    // here; the only check is that the picture can be saved.
    TfrmAddItem shown;
    shown.InitData({U("消防"), U("通风空调")}, U("专业"), U("新增项"), nullptr);
    shown.cbbName->setEditText(U("给排水"));
    Screenshot(shown, QStringLiteral("frmAddItem.png"));
}
