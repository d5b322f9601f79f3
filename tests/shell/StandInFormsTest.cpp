// The panels the start-up makes before their own windows exist: what other windows rely on.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "ShellTestSupport.h"
#include <QListWidget>
#include <QTest>

using namespace shelltest;

TEST_F(ShellTest, TheComponentSetPanelListsTheProjectsSetsAndAClickMakesOneCurrent)
{
    OpenProject();
    TCaComponentSet* lamp = AddSet(QStringLiteral("灯"), tdtPoint);
    TCaComponentSet* wire = AddSet(QStringLiteral("导线"), tdtLines);
    // The panel lists the sets of the project's current speciality.
    Prj->SetCurPrjSepc(QStringLiteral("电气"));
    TfrmComponentSet panel;
    panel.resize(200, 300);
    panel.InitData(Prj.get());
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QListWidget* list = panel.GetSetList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("灯"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("导线"));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(Sets()->GetCurrentCompSet(), wire);
    EXPECT_EQ(panel.GetCurCompSet(), static_cast<TObject*>(wire));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(Sets()->GetCurrentCompSet(), lamp);

    panel.Clear();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(panel.GetCurCompSet(), nullptr);
}

TEST_F(ShellTest, ANewProjectCanBeDrawnOnAtOnce)
{
    TFrmImportLoopModel loops;
    ASSERT_NE(loops.GetLoopList(), nullptr);
    QStringList codes;
    for (int i = 0; i < loops.GetLoopList()->Count(); ++i)
        codes << loops.GetLoopList()->GetLoop(i)->GetName();
    EXPECT_EQ(codes, QStringList({"N1", "WL1"}));
    EXPECT_EQ(loops.GetLoopList()->GetLoopSpecCode(), QStringLiteral("电气"));

    // The current system library's sets, one project set each.
    TCaComponentStore* store = CurSysCompStore();
    ASSERT_NE(store, nullptr);
    OpenProject();
    const int before = store->Count();
    ASSERT_NE(store->AddFromCompSet(AddSet(QStringLiteral("库灯"), tdtPoint)), nullptr);
    {
        TFrmImportCompSetModel sets;
        ASSERT_EQ(sets.GetComponentSetList()->Count(), store->Count());
        EXPECT_EQ(sets.GetComponentSetList()->GetSet(before)->GetName(), QStringLiteral("库灯"));
        EXPECT_EQ(sets.GetComponentSetList()->GetSet(before)->GetTemplateCount(), 1);
    }
    store->Delete(before);
    EXPECT_EQ(store->Count(), before);
}
