// The floating layout-parameter editor and the current system-number window beside the drawing
// view: their heights, the pipe choice, the events they fire and their screenshots.
#include "ComponentFormsSupport.h"
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include "Forms/component_forms/unCaDropDownComboBox.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <QCheckBox>
#include <QLabel>

using namespace formstest;

namespace {

// Googletest builds a new fixture object for each test, so FEditor starts unbound and Changes at
// zero every time. Only the class registration is shared by the suite.
class EditorTest : public ComponentFormsTest {
protected:
    // This static function hides the one in the base fixture, so the base version has to be called
    // by name or its own set-up would be skipped.
    static void SetUpTestSuite()
    {
        ComponentFormsTest::SetUpTestSuite();
        RegisterVerticalPipesClasses();
    }
    // Only the first row carries a unit. The number of rows matters more than their contents,
    // since the expected heights below are worked out from three rows.
    std::vector<TLayoutParam> ThreeParams() const
    {
        return {{ParamCodeInstallHeight, QStringLiteral("300"), QStringLiteral("mm")},
                {ParamCodeWireCount, QStringLiteral("2")},
                {ParamCodeSpacing, QStringLiteral("1")}};
    }
    // The user picks the item of the pipe box.
    void Pick(const QString& AName)
    {
        const int index = FEditor.cbbPipe->findText(AName);
        // The assertion leaves only this helper. After a missing name the test records the failure
        // and carries on with the box unchanged.
        ASSERT_GE(index, 0) << AName.toStdString();
        FEditor.cbbPipe->setCurrentIndex(index);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is raised by hand. It is raised even when the index is unchanged, which the repeated
        // choice of one pipe relies on.
        emit FEditor.cbbPipe->activated(index);
    }
    TfrmCompInputParamEdit FEditor;
    int Changes = 0;
};

} // namespace

// One editor is bound three times in a row, so each binding must also undo the panel state and the
// height left by the one before.
TEST_F(EditorTest, TheProperHeightCountsTheParameterRowsAndThePipePanel)
{
    EXPECT_EQ(FEditor.windowTitle(), QStringLiteral("构件布置参数"));
    TCaComponentSet* socket = AddLineSet(QStringLiteral("插座"), ThreeParams(), QStringLiteral("插座"), tdtPoint);
    EXPECT_TRUE(FEditor.InitData(socket, Temp(socket), 1));
    EXPECT_EQ(FEditor.GetProperHeight(), 90) << "18 x (3 + 1) + 18";
    EXPECT_EQ(FEditor.GetCurIndex(), 1);
    // isVisibleTo() tells whether the widget would show once the editor does. The editor is never
    // shown in this test, so plain isVisible() would be false for every child and prove nothing.
    EXPECT_FALSE(FEditor.pnlPipe->isVisibleTo(&FEditor)) << "a point set gets no vertical pipes";
    EXPECT_FALSE(FEditor.GetAutoCreateVerticalPipe());

    // A set without parameters makes InitData return false, yet a height is still worked out: 18 x
    // (3 + 1) = 72, which is the 90 of the first binding less its last 18.
    TCaComponentSet* bare = AddSet(QStringLiteral("灯"), tdtPoint);
    EXPECT_FALSE(FEditor.InitData(bare, Temp(bare), 2));
    EXPECT_EQ(FEditor.GetProperHeight(), 72) << "no rows count as three";
    EXPECT_FALSE(FEditor.GetCanShowing());

    // Same three parameters, but a line set, so the pipe panel adds its 38 to the 90 and the
    // editor asks for 128.
    TCaComponentSet* water = AddLineSet(QStringLiteral("PPR20"), ThreeParams(), QStringLiteral("给水管"), tdtLines,
                                        QStringLiteral("给排水"));
    ASSERT_TRUE(FEditor.InitData(water, Temp(water), 1));
    EXPECT_TRUE(FEditor.pnlPipe->isVisibleTo(&FEditor));
    EXPECT_FALSE(FEditor.cbbPipe->isVisibleTo(&FEditor)) << "water pipes choose no pipe";
    EXPECT_EQ(FEditor.chkAutoVertical->text(), QStringLiteral("自动生成垂直管线"));
    EXPECT_EQ(FEditor.GetProperHeight(), 90 + 38) << "the pipe panel fills the client height of 90 + 38";
    EXPECT_TRUE(FEditor.GetAutoCreateVerticalPipe());
}

TEST_F(EditorTest, AnElectricPipeChoosesItsPipeAndTheSameChoiceFiresNothing)
{
    TCaComponentSet* pipe = AddLineSet(QStringLiteral("SC20"), LineParams(), QStringLiteral("配管"));
    // The two vertical sets are what fills the pipe box. The count of 2 below shows that the bound
    // set SC20 is not offered as its own vertical pipe.
    TCaComponentSet* riser = AddSet(QStringLiteral("SC25"), tdtLines, {}, QStringLiteral("配管"), cdVertical);
    TCaComponentSet* riser2 = AddSet(QStringLiteral("SC32"), tdtLines, {}, QStringLiteral("配管"), cdVertical);
    (void)riser2;
    // Hooked up before InitData and ShowForm, so the count of 1 after the first choice also proves
    // that binding and showing the editor fire nothing.
    FEditor.OnAfterCompInputParamChange = [this](TObject*) { ++Changes; };
    Sets()->SetCurrentCompSet(pipe);
    ASSERT_TRUE(FEditor.InitData(pipe, Temp(pipe), 1));
    FEditor.ShowForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FEditor));
    EXPECT_TRUE(FEditor.cbbPipe->isVisibleTo(&FEditor));
    EXPECT_EQ(FEditor.chkAutoVertical->text(), QStringLiteral("自动生成垂直管线:"));
    ASSERT_EQ(FEditor.cbbPipe->count(), 2);
    EXPECT_EQ(FEditor.GetDefaultPipe(), nullptr) << "nothing chosen yet";

    Pick(QStringLiteral("SC25"));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(FEditor.GetDefaultPipe(), riser);
    Pick(QStringLiteral("SC25"));
    EXPECT_EQ(Changes, 1) << "the same pipe again";
    FEditor.RefreshPipeName();
    EXPECT_EQ(FEditor.cbbPipe->currentText(), QStringLiteral("SC25")) << "reloaded, the choice kept";

    // The box starts checked. This click clears it and brings Changes from 1 to 2, and the next
    // one checks it again.
    QTest::mouseClick(FEditor.chkAutoVertical, Qt::LeftButton);
    EXPECT_EQ(Changes, 2);
    EXPECT_FALSE(FEditor.GetAutoCreateVerticalPipe());
    QTest::mouseClick(FEditor.chkAutoVertical, Qt::LeftButton);
    EXPECT_TRUE(FEditor.GetAutoCreateVerticalPipe());
    Save(FEditor, QStringLiteral("component_forms_pipe_editor.png"));

    TCaComponentSet* virtualPipe = AddSet(QStringLiteral("虚拟管道"), tdtLines);
    // Only the current set changes here and the editor is not bound again, yet the pipe chosen
    // before is no longer returned. The answer therefore depends on the current set at the moment
    // of asking.
    Sets()->SetCurrentCompSet(virtualPipe);
    EXPECT_EQ(FEditor.GetDefaultPipe(), nullptr) << "never for the virtual pipe";
}

TEST_F(EditorTest, ACableOffersTheVerticalChannelBoxUncheckedOnEveryBinding)
{
    TCaComponentSet* cable = AddLineSet(QStringLiteral("YJV"), LineParams(), QStringLiteral("电缆"));
    TCaComponentSet* riser = AddSet(QStringLiteral("YJV-V"), tdtLines, {}, QStringLiteral("电缆"), cdVertical);
    Sets()->SetCurrentCompSet(cable);
    ASSERT_TRUE(FEditor.InitData(cable, Temp(cable), 1));
    FEditor.ShowForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FEditor));
    // The channel box is looked at only after a vertical set has been chosen, because its state is
    // written to that set.
    Pick(QStringLiteral("YJV-V"));
    ASSERT_TRUE(FEditor.chkIsVertChannels->isVisibleTo(&FEditor));
    EXPECT_FALSE(FEditor.chkIsVertChannels->isChecked());
    // The flag is kept by the chosen vertical set, not by the cable, and choosing the set alone
    // must not turn it on.
    EXPECT_FALSE(riser->GetCanSetIsVertChannels());
    QTest::mouseClick(FEditor.chkIsVertChannels, Qt::LeftButton);
    EXPECT_TRUE(riser->GetCanSetIsVertChannels());
    Save(FEditor, QStringLiteral("component_forms_cable_editor.png"));

    // Binding the same cable again clears the tick although the user had set it, so the box does
    // not carry over from one binding to the next.
    ASSERT_TRUE(FEditor.InitData(cable, Temp(cable), 1));
    EXPECT_FALSE(FEditor.chkIsVertChannels->isChecked());
}

TEST_F(EditorTest, AClosedEditorStaysHiddenUntilTheNextBinding)
{
    TCaComponentSet* set = AddLineSet(QStringLiteral("SC20"), LineParams());
    ASSERT_TRUE(FEditor.InitData(set, Temp(set), 1));
    FEditor.ShowForm();
    ASSERT_TRUE(FEditor.isVisible());
    FEditor.close();
    // Closing is remembered: ShowForm has no effect from here until InitData succeeds again, so a
    // view that keeps calling it cannot bring back a window the user has shut.
    FEditor.ShowForm();
    EXPECT_FALSE(FEditor.isVisible());
    ASSERT_TRUE(FEditor.InitData(set, Temp(set), 1));
    FEditor.ShowForm();
    EXPECT_TRUE(FEditor.isVisible());

    // Enter in the grid ends the edit; EndEdit does the same for the view.
    FEditor.frmCompInputParam->Grid()->SetEditorMode(true);
    EXPECT_TRUE(FEditor.InEditing());
    FEditor.EndEdit();
    EXPECT_FALSE(FEditor.InEditing());
    // Clear withdraws the permission to show, with the same result as binding a set that has no
    // parameters.
    FEditor.Clear();
    EXPECT_FALSE(FEditor.GetCanShowing());
}

namespace {

// The three callbacks write to one list, so a test can check their order as well as their number.
class LoopWindowTest : public ComponentFormsTest {
protected:
    void SetUp() override
    {
        ComponentFormsTest::SetUp();
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        // AddLoop returns an index, which GetLoop turns into the object. N1 joins a list that
        // already holds WL1, hence WL1 comes first in the expected items.
        TCaLoop* n1 = loops->GetLoop(loops->AddLoop(QStringLiteral("N1")));
        // Added to N1 itself rather than to the list, so it appears as a sub-number with the path
        // N1/N1-1.
        n1->AddLoop(QStringLiteral("N1-1"));
        FWindow.OnSetSysLoop = [this](const QString& AName) { Events << QStringLiteral("loop:") + AName; };
        FWindow.OnSetPauseDrawState = [this] { Events << QStringLiteral("pause"); };
        FWindow.OnUpdateSysLoopForm = [this] { Events << QStringLiteral("update"); };
    }
    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < FWindow.cbbCurLoop->count(); ++i)
            items << FWindow.cbbCurLoop->itemText(i);
        return items;
    }
    TfrmCurSysLoop FWindow;
    QStringList Events;
};

} // namespace

TEST_F(LoopWindowTest, TheItemsAreTheNumbersWithTheirSubNumbersAndAChoicePassesTheFullCode)
{
    EXPECT_EQ(FWindow.windowTitle(), QStringLiteral("当前系统编号"));
    EXPECT_EQ(FWindow.Label1->text(), QStringLiteral("系统编号："));
    EXPECT_TRUE(FWindow.GetIsUseLineLoop()) << "checked at creation";
    TCaComponentSet* wire = AddLineSet(QStringLiteral("BV-2.5"), LineParams(), QStringLiteral("导线"));
    Sets()->SetCurrentCompSet(wire);
    FWindow.InitData(FPrj.get());
    EXPECT_EQ(Items(), (QStringList{QStringLiteral("电气/WL1"), QStringLiteral("电气/N1"), QStringLiteral("电气/N1/N1-1")}));
    EXPECT_EQ(FWindow.cbbCurLoop->currentText(), QStringLiteral("电气/WL1"));
    EXPECT_EQ(FWindow.GetCurIndex(), 0);
    // A line set gives the full 50 pixels with the option enabled. The next test covers the sets
    // that reduce this to 30.
    EXPECT_EQ(FWindow.height(), 50);
    EXPECT_TRUE(FWindow.chkIsUseLineLoop->isEnabled());
    FWindow.ShowForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));

    FWindow.cbbCurLoop->setCurrentIndex(2);
    emit FWindow.cbbCurLoop->activated(2);
    // The item text starts with the specialty but the callback gets the code without it:
    // 电气/N1/N1-1 is passed on as N1/N1-1. The number is set first, then drawing is paused, then
    // the form is updated.
    EXPECT_EQ(Events, (QStringList{QStringLiteral("loop:N1/N1-1"), QStringLiteral("pause"), QStringLiteral("update")}));
    EXPECT_EQ(FWindow.cbbCurLoop->toolTip(), QStringLiteral("电气/N1/N1-1"));
    EXPECT_EQ(FWindow.GetCurIndex(), 2);
    Save(FWindow, QStringLiteral("component_forms_current_loop.png"));
    // Emptied so that position 0 below belongs to the second choice. value(0) yields an empty
    // string on an empty list, so a missing event fails the comparison instead of crashing.
    Events.clear();
    FWindow.cbbCurLoop->setCurrentIndex(1);
    emit FWindow.cbbCurLoop->activated(1);
    EXPECT_EQ(Events.value(0), QStringLiteral("loop:N1"));

    QTest::mouseClick(FWindow.chkIsUseLineLoop, Qt::LeftButton);
    EXPECT_FALSE(FWindow.GetIsUseLineLoop());
    // A new binding refills the items but must leave the cleared option alone.
    FWindow.InitData(FPrj.get());
    EXPECT_FALSE(FWindow.GetIsUseLineLoop()) << "only the user changes the option";
}

TEST_F(LoopWindowTest, APointOrTraySetCutsTheWindowToThirtyPixelsAndKeepsTheOption)
{
    TCaComponentSet* lamp = AddSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponentSet* tray = AddLineSet(QStringLiteral("CT100"), LineParams(), QStringLiteral("桥架"));
    TCaComponentSet* riser = AddSet(QStringLiteral("SC25"), tdtLines, {}, QStringLiteral("配管"), cdVertical);
    // A point set, a tray and a vertical set each have to give the short window. The option is
    // disabled for them but keeps its checked state, so it still answers true.
    for (TCaComponentSet* set : {lamp, tray, riser}) {
        SCOPED_TRACE(set->GetName().toStdString());
        // The window is handed only the project, so the set it judges by has to be made current
        // before InitData.
        Sets()->SetCurrentCompSet(set);
        FWindow.InitData(FPrj.get());
        EXPECT_EQ(FWindow.height(), 30);
        EXPECT_FALSE(FWindow.chkIsUseLineLoop->isEnabled());
        EXPECT_TRUE(FWindow.GetIsUseLineLoop()) << "still answered";
    }
    FWindow.ShowForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    Save(FWindow, QStringLiteral("component_forms_current_loop_point.png"));
    FWindow.close();
    EXPECT_FALSE(FWindow.GetCanShow());

    // Without a current number the box stays empty and the index is kept.
    dynamic_cast<TCaLoopList*>(FPrj->CurLoopList())->SetCurLoop(nullptr);
    // The list still holds its numbers, but with no current one the box is left empty. Index 0 is
    // the value from the earlier bindings, not a position in the box.
    FWindow.InitData(FPrj.get());
    EXPECT_EQ(FWindow.cbbCurLoop->count(), 0);
    EXPECT_EQ(FWindow.GetCurIndex(), 0);
    // A null project is accepted and also leaves the box empty.
    FWindow.InitData(nullptr);
    EXPECT_EQ(FWindow.cbbCurLoop->count(), 0);
}
