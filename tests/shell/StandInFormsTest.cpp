// The panels the start-up makes before their own windows exist: what other windows rely on.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "ShellTestSupport.h"
#include <QComboBox>
#include <QListWidget>
#include <QTest>

using namespace shelltest;

// Sets are listed in the order they were added, and a click on a row has to reach both the
// project's list and the panel's own notion of the current set.
TEST_F(ShellTest, TheComponentSetPanelListsTheProjectsSetsAndAClickMakesOneCurrent)
{
    OpenProject();
    TCaComponentSet* lamp = AddSet(QStringLiteral("灯"), tdtPoint);
    TCaComponentSet* wire = AddSet(QStringLiteral("导线"), tdtLines);
    // The panel lists the sets of the project's current speciality.
    Prj->SetCurPrjSepc(QStringLiteral("电气"));
    // Being local, the panel is destroyed before TearDown frees the project it was given.
    TfrmComponentSet panel;
    panel.resize(200, 300);
    panel.InitData(Prj.get());
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QListWidget* list = panel.GetSetList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("灯"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("导线"));

    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the list widget. The panel has to be exposed by now for the rows to be laid out.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(Sets()->GetCurrentCompSet(), wire);
    // The cast converts to the base class the panel returns, so that the same object compares
    // equal.
    EXPECT_EQ(panel.GetCurCompSet(), static_cast<TObject*>(wire));
    // Going back to row 0 shows that the current set follows later clicks too.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(Sets()->GetCurrentCompSet(), lamp);

    panel.Clear();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(panel.GetCurCompSet(), nullptr);
}

TEST_F(ShellTest, TheTemplateFormsHoldNothingUntilATemplateIsChosen)
{
    // Even with a system library at hand, a new project takes only what the user chose.
    ASSERT_NE(CurSysCompStore(), nullptr);
    TFrmImportLoopModel loops;
    EXPECT_EQ(loops.GetLoopList()->Count(), 0);
    // Until a template is chosen the box shows a prompt, which must not count as a template: the
    // lists stay at 0 entries.
    EXPECT_EQ(loops.FrmImportModelframe1->cbbModel->currentText(), QStringLiteral("---请选择系统编号模板---"));
    TFrmImportCompSetModel sets;
    EXPECT_EQ(sets.GetComponentSetList()->Count(), 0);
    EXPECT_EQ(sets.FrmImportModelframe1->cbbModel->currentText(), QStringLiteral("---请选择工程构件模板---"));
}
