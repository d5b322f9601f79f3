// The data-bound form panel with real widgets, worked as a user works it: each control shows one
// field of the panel's single row, and stores itself when the user leaves it.
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/ZephraForm.h"
#include "CommForm/data/unZephdFormDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommFormTestItems.h"
#include "TestSupport.h"
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Puts one panel with five data-bound controls in a window, loads them from a single item and
// checks what comes back. A value travels from the item through the view and the provider to the
// panel and its controls on DataBind, and back through the provider when a control loses the focus
// or is told to save. The tests share the item and a list of writes filled by the provider's
// before-set event, which tells a store that took place from one that did not. SetUp links the
// chain but does not bind it, so a test that needs loaded controls calls DataBind itself.
class FormPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FItem.SetName(QStringLiteral("照明配电箱"));
        FItem.SetCode(QStringLiteral("AL1\n二层"));
        FItem.SetCount(3);
        FItem.SetSelected(true);
        FItem.SetValue(DateTimeToDays(QDateTime(QDate(2024, 6, 1), QTime(14, 20, 0))));
        // A control asks for the first name and the provider reads the item's property under the
        // second, so 编码 leads to Code.
        FProvider.AddField(QStringLiteral("名称"), QStringLiteral("Name"));
        FProvider.AddField(QStringLiteral("编码"), QStringLiteral("Code"));
        FProvider.AddField(QStringLiteral("个数"), QStringLiteral("Count"), zdpInteger);
        FProvider.AddField(QStringLiteral("选中"), QStringLiteral("Selected"), zdpBoolean);
        FProvider.AddField(QStringLiteral("日期"), QStringLiteral("Value"), zdpDate);
        // Changes neither the value nor the result, so the write goes on as if no handler were
        // set. The text fields go in with one two-argument arg call, so a percent sign and digit
        // inside a value is not taken for a place marker.
        FProvider.OnBeforeSetProviderEidtText = [this](TObject*, int ARow, const QString& AField, QVariant& AValue, int&) {
            FWrites << QStringLiteral("%1|%2|%3").arg(ARow).arg(AField, AValue.toString());
        };

        FWindow.setWindowTitle(QStringLiteral("构件属性"));
        auto* outer = new QVBoxLayout(&FWindow);
        FPanel = new TZephraForm(&FWindow);
        outer->addWidget(FPanel);
        auto* form = new QFormLayout(FPanel);
        // No control is handed the provider. It gets a field name only, and finds the provider
        // through the panel it sits in.
        FEdit = new TZephdProviderEdit(FPanel);
        FEdit->SetFieldName(QStringLiteral("名称"));
        FCombo = new TZephdProviderComboBox(FPanel);
        FCombo->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        FCombo->SetFieldName(QStringLiteral("个数"));
        FCheck = new TZephdProviderCheckBox(FPanel);
        FCheck->setText(QStringLiteral("选中"));
        FCheck->SetFieldName(QStringLiteral("选中"));
        FMemo = new TZephdProviderMemo(FPanel);
        FMemo->setFixedHeight(60);
        FMemo->SetFieldName(QStringLiteral("编码"));
        FDate = new TZephdProviderDatetime(FPanel);
        FDate->SetFieldName(QStringLiteral("日期"));
        form->addRow(QStringLiteral("名称"), FEdit);
        form->addRow(QStringLiteral("个数"), FCombo);
        form->addRow(QString(), FCheck);
        form->addRow(QStringLiteral("编码"), FMemo);
        form->addRow(QStringLiteral("日期"), FDate);
        // Belongs to the window, not to the panel, so a click on it takes the focus off a control
        // without entering another bound one.
        FButton = new QPushButton(QStringLiteral("确定"), &FWindow);
        outer->addWidget(FButton);

        FView.SetDataObject(&FItem);
        FView.SetProvider(&FProvider);
        FProvider.SetDataView(&FView);
        // Also registers the panel with the provider as its component view; there is no separate
        // call for the way back.
        FPanel->SetProvider(&FProvider);
    }
    void ShowActive()
    {
        FWindow.resize(360, 300);
        FWindow.show();
        FWindow.activateWindow();
        // Focus changes reach the controls reliably only in an active window, and storing on exit
        // hangs on them. A failure here leaves this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
    }
    // Saved under the test's own folder; CA_SCREENSHOT_DIR keeps a copy to look at.
    QString Screenshot(QWidget& AWidget, const QString& AName)
    {
        // FTemp removes its folder when the fixture is destroyed, so this picture lasts no longer
        // than the test.
        const QString path = FTemp.filePath(AName);
        EXPECT_TRUE(AWidget.grab().save(path));
        if (qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR"))
            testsupport::SaveWidgetScreenshot(AWidget, AName);
        return path;
    }

    TTestItem FItem;
    TZephraDataProvider FProvider{QStringLiteral("zdpForm"), QStringLiteral("frmProps")};
    TZephdFormDataView FView;
    // Declared after the item, the provider and the view, so it is destroyed before them, and the
    // panel and controls it owns go while their provider still exists.
    QWidget FWindow;
    // This and the widget pointers below own nothing: Qt's parent links delete the widgets.
    TZephraForm* FPanel = nullptr;
    TZephdProviderEdit* FEdit = nullptr;
    TZephdProviderComboBox* FCombo = nullptr;
    TZephdProviderCheckBox* FCheck = nullptr;
    TZephdProviderMemo* FMemo = nullptr;
    TZephdProviderDatetime* FDate = nullptr;
    QPushButton* FButton = nullptr;
    QStringList FWrites;
    QTemporaryDir FTemp;
};

} // namespace

TEST_F(FormPanelTest, BindingThePanelShowsEveryFieldOfTheSingleRow)
{
    EXPECT_EQ(FProvider.GetComponentView(), FPanel) << "the panel links itself";
    EXPECT_EQ(FProvider.DataBind(), 0);
    EXPECT_EQ(FEdit->text(), QStringLiteral("照明配电箱"));
    EXPECT_EQ(FCombo->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(FCheck->isChecked());
    EXPECT_EQ(FMemo->document()->blockCount(), 2) << "the text as its lines";
    EXPECT_EQ(FMemo->toPlainText(), QStringLiteral("AL1\n二层"));
    EXPECT_EQ(FDate->dateTime(), QDateTime(QDate(2024, 6, 1), QTime(14, 20, 0)));
    EXPECT_EQ(FEdit->GetProvider(), &FProvider);
    ShowActive();
    const QString shot = Screenshot(FWindow, QStringLiteral("ZephraFormPanel.png"));
    EXPECT_TRUE(QFileInfo::exists(shot));
    // Read after the window was shown and active, so a store set off by loading, showing or
    // focusing would turn up here.
    EXPECT_TRUE(FWrites.isEmpty()) << "showing stores nothing";
}

TEST_F(FormPanelTest, AControlOutsideAnyPanelLoadsNothingAndStoresNothing)
{
    QWidget plain;
    TZephdProviderEdit edit(&plain);
    edit.SetFieldName(QStringLiteral("名称"));
    edit.setText(QStringLiteral("留着"));
    EXPECT_EQ(edit.GetProvider(), nullptr);
    // With no provider the load reports -1 and leaves the text as it was, whereas a control whose
    // provider lacks the field is emptied.
    EXPECT_EQ(edit.GetProp(), -1);
    EXPECT_EQ(edit.text(), QStringLiteral("留着")) << "unchanged";
    edit.Savedata();
    EXPECT_TRUE(FWrites.isEmpty());
    EXPECT_EQ(FItem.GetName(), QStringLiteral("照明配电箱"));

    TZephraForm lonePanel;
    // Must be declared after its parent panel: it is then destroyed first and takes itself off the
    // panel, which would otherwise delete an object on the stack.
    TZephdProviderCheckBox check(&lonePanel);
    check.setChecked(true);
    EXPECT_EQ(check.GetProp(), -1) << "a panel without provider";
    EXPECT_TRUE(check.isChecked());
}

TEST_F(FormPanelTest, ACheckBoxIsCheckedForYesOrTrueInAnyCase)
{
    FProvider.DataBind();
    // 编码 is a plain text field, so any string can be put before the check box, which its own
    // boolean field would not allow.
    FCheck->SetFieldName(QStringLiteral("编码"));
    // The whole text has to match: 是 with a leading space stays unchecked, and so do 1 and Yes.
    const struct {
        const char* Text;
        bool Checked;
    } cases[] = {{"是", true}, {"true", true}, {"True", true}, {"T", true},   {"t", true},  {"TRUE", true},
                 {"1", false}, {"否", false},  {"", false},    {"Yes", false}, {"F", false}, {" 是", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Starts from the opposite state, so a load that left the box alone would fail in every
        // case.
        FCheck->setChecked(!c.Checked);
        FItem.SetCode(QString::fromUtf8(c.Text));
        EXPECT_EQ(FCheck->GetProp(), 0);
        EXPECT_EQ(FCheck->isChecked(), c.Checked);
    }
}

TEST_F(FormPanelTest, AFieldThatCannotBeReadClearsEveryKindOfControl)
{
    FProvider.DataBind();
    // The list type is spelled out because the five pointers have different types and only share
    // this base. The provider has no field of the name set here, so each read fails.
    for (TZephdBoundControl* control : std::initializer_list<TZephdBoundControl*>{FEdit, FCombo, FCheck, FMemo, FDate})
        control->SetFieldName(QStringLiteral("没有"));
    // The date picker has no empty state and falls back to the current time. A second of slack on
    // either side covers the time the test takes and a loss of milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    FPanel->RefreshView();
    EXPECT_EQ(FEdit->text(), QString());
    EXPECT_EQ(FCombo->currentText(), QString());
    EXPECT_FALSE(FCheck->isChecked());
    EXPECT_EQ(FMemo->toPlainText(), QString());
    EXPECT_GE(FDate->dateTime(), before);
    EXPECT_LE(FDate->dateTime(), QDateTime::currentDateTime().addSecs(1));
    EXPECT_EQ(FEdit->GetProp(), -1);
    // Nothing is stored from a control whose field cannot be read.
    FEdit->setText(QStringLiteral("新"));
    FPanel->SaveData();
    // The edit now holds text that was never loaded, so only the unreadable field can have kept it
    // from being stored.
    EXPECT_TRUE(FWrites.isEmpty());
}

TEST_F(FormPanelTest, ADateFieldHoldingNoDateShowsTheCurrentDateAndReportsMinusOne)
{
    FProvider.DataBind();
    FDate->SetFieldName(QStringLiteral("编码"));
    FItem.SetCode(QStringLiteral("2023-03-04 05:06:07"));
    // The field is not declared as a date; its text is enough as long as it can be read as one.
    EXPECT_EQ(FDate->GetProp(), 0);
    EXPECT_EQ(FDate->dateTime(), QDateTime(QDate(2023, 3, 4), QTime(5, 6, 7)));
    FItem.SetCode(QStringLiteral("下周"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(FDate->GetProp(), -1);
    EXPECT_GE(FDate->dateTime(), before);
    EXPECT_LE(FDate->dateTime(), QDateTime::currentDateTime().addSecs(1));
}

TEST_F(FormPanelTest, LeavingAControlStoresItOnlyWhenItsTextChanged)
{
    FProvider.DataBind();
    ShowActive();
    // Into the edit and out again without typing: nothing is written.
    QTest::mouseClick(FEdit, Qt::LeftButton);
    ASSERT_TRUE(FEdit->hasFocus());
    QTest::keyClick(FEdit, Qt::Key_Tab);
    EXPECT_FALSE(FEdit->hasFocus());
    EXPECT_TRUE(FWrites.isEmpty());

    // Typing and leaving writes once, through the provider.
    QTest::mouseClick(FEdit, Qt::LeftButton);
    // The click may leave the cursor anywhere in the text; End makes sure that -2 is appended.
    QTest::keyClick(FEdit, Qt::Key_End);
    QTest::keyClicks(FEdit, QStringLiteral("-2"));
    EXPECT_EQ(FItem.GetName(), QStringLiteral("照明配电箱")) << "not while typing";
    QTest::mouseClick(FButton, Qt::LeftButton);
    // Row 0 is the panel's single row. One entry for two typed characters shows that the store
    // happens on leaving, not per key.
    EXPECT_EQ(FWrites, QStringList(QStringLiteral("0|名称|照明配电箱-2")));
    EXPECT_EQ(FItem.GetName(), QStringLiteral("照明配电箱-2"));

    // The combo box's text goes through the field's conversion.
    FWrites.clear();
    FCombo->setFocus(Qt::MouseFocusReason);
    // Typing then replaces the 3. Without the selection the digits would be added to it.
    FCombo->lineEdit()->selectAll();
    QTest::keyClicks(FCombo, QStringLiteral("12"));
    QTest::keyClick(FCombo, Qt::Key_Tab);
    EXPECT_EQ(FWrites, QStringList(QStringLiteral("0|个数|12")));
    EXPECT_EQ(FItem.GetCount(), 12);

    // A click on the check box and away stores "否".
    FWrites.clear();
    // On the box itself: the check box is as wide as the form's column.
    QTest::mouseClick(FCheck, Qt::LeftButton, {}, QPoint(8, FCheck->height() / 2));
    EXPECT_FALSE(FCheck->isChecked());
    QTest::mouseClick(FEdit, Qt::LeftButton);
    // The event sees a value whose text is false, and the item's flag follows it.
    EXPECT_EQ(FWrites, QStringList(QStringLiteral("0|选中|false")));
    EXPECT_FALSE(FItem.GetSelected());

    // A second line in the memo.
    FWrites.clear();
    FMemo->setFocus(Qt::MouseFocusReason);
    // Control+End goes to the end of the whole text; End alone would stop at the end of a line.
    QTest::keyClick(FMemo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(FMemo, Qt::Key_Return);
    QTest::keyClicks(FMemo, QStringLiteral("B3"));
    QTest::mouseClick(FEdit, Qt::LeftButton);
    EXPECT_EQ(FItem.GetCode(), QStringLiteral("AL1\n二层\nB3"));

    // The date picker: one day on with the arrow key in the day section.
    FWrites.clear();
    FDate->setFocus(Qt::MouseFocusReason);
    // The arrow key steps the current section, so another section would move the month or the
    // time. Here June 1 becomes June 2 and 14:20 stays.
    FDate->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(FDate, Qt::Key_Up);
    QTest::mouseClick(FEdit, Qt::LeftButton);
    // The expected text is built by the same conversion as the stored number of days, so both are
    // formatted alike.
    EXPECT_EQ(FWrites, QStringList(QStringLiteral("0|日期|") + QVariant(DateTimeToDays(QDateTime(QDate(2024, 6, 2), QTime(14, 20, 0)))).toString()));
    EXPECT_EQ(DaysToDateTime(FItem.GetValue()), QDateTime(QDate(2024, 6, 2), QTime(14, 20, 0)));
    Screenshot(FWindow, QStringLiteral("ZephraFormPanelEdited.png"));
}

TEST_F(FormPanelTest, RefreshLoadsControlsAtAnyDepthButSaveDataStoresOnlyDirectChildren)
{
    auto* group = new QGroupBox(QStringLiteral("更多"), FPanel);
    auto* inner = new TZephdProviderEdit(group);
    inner->SetFieldName(QStringLiteral("编码"));
    (new QVBoxLayout(group))->addWidget(inner);
    FPanel->layout()->addWidget(group);
    FItem.SetCode(QStringLiteral("AL9"));
    FProvider.DataBind();
    EXPECT_EQ(inner->text(), QStringLiteral("AL9")) << "loaded through the group box";

    inner->setText(QStringLiteral("AL10"));
    FEdit->setText(QStringLiteral("动力箱"));
    // Both edits hold changed text, but only FEdit is a child of the panel itself; inner belongs
    // to the group box and is passed over.
    FPanel->SaveData();
    EXPECT_EQ(FWrites, QStringList(QStringLiteral("0|名称|动力箱")));
    EXPECT_EQ(FItem.GetCode(), QStringLiteral("AL9")) << "the nested edit stores itself on exit only";
    EXPECT_EQ(FItem.GetName(), QStringLiteral("动力箱"));
    inner->Savedata();
    EXPECT_EQ(FItem.GetCode(), QStringLiteral("AL10"));
}

TEST_F(FormPanelTest, PanelAndProviderUnlinkWhicheverGoesFirst)
{
    {
        // Dies at the end of this block while the panel is still linked to it, which has to reset
        // the panel's pointer.
        TZephraDataProvider other;
        FPanel->SetProvider(&other);
        EXPECT_EQ(FProvider.GetComponentView(), nullptr) << "the old provider is let go";
        EXPECT_EQ(other.GetComponentView(), FPanel);
    }
    EXPECT_EQ(FPanel->GetProvider(), nullptr);
    FPanel->SetDataProvider(&FProvider);
    EXPECT_EQ(FPanel->GetDataProvider(), &FProvider);
    // Takes the bound controls with it, so the fixture's pointers to them must not be used after
    // this line.
    delete FPanel;
    FPanel = nullptr;
    EXPECT_EQ(FProvider.GetComponentView(), nullptr);
    EXPECT_EQ(FProvider.DataBind(), 0) << "binding without a panel";
}

TEST(FormPanelView, WithoutADataObjectTheProviderHasNoRowsAndTheControlsClear)
{
    TZephraDataProvider provider;
    provider.AddField(QStringLiteral("Name"));
    TZephdFormDataView view;
    view.SetProvider(&provider);
    provider.SetDataView(&view);
    TZephraForm panel;
    TZephdProviderEdit edit(&panel);
    edit.SetFieldName(QStringLiteral("Name"));
    // Planted so that the clearing can be seen.
    edit.setText(QStringLiteral("旧"));
    panel.SetProvider(&provider);
    // The bind fails, yet it still refreshes the panel, which is what empties the edit.
    EXPECT_EQ(provider.DataBind(), -1);
    EXPECT_EQ(provider.GetRowCount(), 0);
    EXPECT_EQ(edit.text(), QString());
}
