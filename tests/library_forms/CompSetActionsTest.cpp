// The component-set panel's tool bar, popups and actions worked as a user works them: the tool
// bar and the action table, the action update on either page, the recognitions each set is
// offered, deleting sets and components, the custom store, the component dialog and the
// hand-over to the recognitions on a page that shows only its preview.
#include "CompSetPanelSupport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include "Forms/library_forms/unFrmCompsetAdmin.h"
#include "TestSupport.h"
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QToolButton>

using namespace compsettest;
using namespace unCaCompSetPageView;

namespace {

// A step the history keeps.
class TKeptStep : public TCaBaseUndoCommand {
public:
    bool CanUndo() const override { return true; }
};

// Message boxes are replaced by a hook for the length of each test. A test sets Answer before it
// triggers an action, then reads from Told which questions and notices came up.
class CompSetActionsTest : public CompSetPanelTest {
protected:
    void SetUp() override
    {
        CompSetPanelTest::SetUp();
        // The hook returns at once, so no box blocks the test. It captures the fixture and
        // therefore has to be removed before the fixture goes.
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Told << AText;
            return Answer;
        });
    }
    void TearDown() override
    {
        SetMessageDlgOwnedHook({});
        // One test lends its own store through this global, so it is cleared for the tests that
        // follow.
        SetCurUserCompStore(nullptr);
        CompSetPanelTest::TearDown();
    }
    QAction* Action(const char* AName) const
    {
        // Actions are looked up by object name. A missing one is reported with its name and
        // returned as null, so a caller has to check the result before using it.
        auto* action = Panel().findChild<QAction*>(QString::fromLatin1(AName));
        EXPECT_NE(action, nullptr) << AName;
        return action;
    }
    // Menu texts double an ampersand to show one, so "风管&&标识识别" comes back as "风管&标识识别". With
    // AVisibleOnly false, hidden items are listed too, which lets a test check the complete menu
    // order.
    static QStringList Captions(const QMenu* AMenu, bool AVisibleOnly)
    {
        QStringList captions;
        for (QAction* action : AMenu->actions())
            if (!AVisibleOnly || action->isVisible())
                captions << action->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        return captions;
    }
    QStringList ShownRecognitions() const
    {
        QStringList shown;
        // Visibility tells whether a recognition is offered for a set. Whether it is enabled is a
        // separate matter and is not looked at here.
        for (QAction* action : Panel().RecognitionActions())
            if (action->isVisible())
                shown << action->objectName();
        return shown;
    }
    // Message texts in the order they came. Tests clear the list between steps, so that each
    // comparison covers one step.
    QStringList Told;
    int Answer = mrYes;
};

} // namespace

TEST_F(CompSetActionsTest, TheToolBarAndTheActionsAreAsTheTableGivesThem)
{
    const QStringList order = {"btnAdd", "btnProperty", "btnPageProperty", "btnCompSetAdmin", "btnShowComponent",
                               "btnConvLocate", "btnFilterMainEquipments1", "btnDistinguishLineName", "btnExImport",
                               "BtnNewNoteComponent", "btnNewVirtualPipe", "btnExpand", "btnCollapse", "btnShowOrHide"};
    QWidget* bar = Panel().findChild<QWidget*>(QStringLiteral("tbCompSet"));
    ASSERT_NE(bar, nullptr);
    QStringList laidOut;
    // Layout items that hold no widget, such as spacers, return null here and are left out of the
    // order.
    for (int i = 0; i < bar->layout()->count(); ++i)
        if (QWidget* w = bar->layout()->itemAt(i)->widget())
            laidOut << w->objectName();
    EXPECT_EQ(laidOut, order);
    EXPECT_EQ(Panel().btnCompSetAdmin->toolTip(), QStringLiteral("工程构件类管理"));
    EXPECT_EQ(Panel().btnExImport->toolTip(), QStringLiteral("工程构件导入导出"));
    EXPECT_EQ(Panel().BtnNewNoteComponent->toolTip(), QStringLiteral("新建便签构件"));
    EXPECT_EQ(Panel().btnDistinguishLineName->toolTip(), QStringLiteral("识别CAD线构件名称"));
    EXPECT_TRUE(Panel().btnDistinguishLineName->isHidden());
    EXPECT_TRUE(Panel().btnExpand->isHidden());
    EXPECT_EQ(TfrmComponentSet::ImageIndex(Panel().btnExpand), 18);
    EXPECT_EQ(TfrmComponentSet::ImageIndex(Panel().btnCollapse), 19);
    // No project is open in this test. The icon changes to 9 once a project with a visible set is
    // shown.
    EXPECT_EQ(TfrmComponentSet::ImageIndex(Panel().btnShowOrHide), 10);

    // One expected action per row. Tag says whether the action's data must be the marker 999.
    struct Row {
        const char* Name;
        const char16_t* Caption;
        int Image;
        bool Tag;
    };
    // Most recognitions carry the marker, but actDistinguishLineName does not. Two actions have
    // their own object name as caption, and that is expected here.
    const Row rows[] = {
        {"actAdd", u"增加", 0, false}, {"actDelete", u"删除", 1, false}, {"actProperty", u"属性", 2, false},
        {"actExpand", u"展开", 12, false}, {"actCollapse", u"折叠", 11, false}, {"actCopyPaste", u"复制粘贴", 13, false},
        {"actConvLocate", u"反查图元", 17, false}, {"actExpandComp", u"折叠构件", 11, false},
        {"actAddToCustomCompStore", u"添加到自定义构件库", -1, false}, {"actFilterMainEquipment", u"全部构件", 20, false},
        {"actChangeIcon", u"更改图标", -1, false}, {"actPickupFormCAD", u"图例识别", 145, true},
        {"actMultiplePick", u"组合识别", 140, true}, {"actDistinguishLineName", u"识别CAD线构件名称", -1, false},
        {"actExImportCompSet", u"actExImportCompSet", 23, false}, {"actPropertiesEdit", u"构件类属性编辑", -1, false},
        {"actAutoDisposeLine", u"桥架\\线槽自动布线", 146, true}, {"actNewNoteComponent", u"新建便签构件", 24, false},
        {"actLinePick", u"选择识别", 139, true}, {"actLinePickWithMarker", u"管线&&标识的识别", 143, true},
        {"actLinePickWithColor", u"按图层颜色识别", 141, true}, {"actIdentifyCircuit", u"电气回路识别", 149, true},
        {"actIdentifyWaterCircuit", u"管道回路识别", 151, true}, {"actPickWithSplashHead", u"喷淋头及支管识别", 144, true},
        {"actDuctPick", u"风管&&标识识别", 159, true}, {"actIdentifyAirHose", u"风管自动识别", 142, true},
        {"actIdentifyAirHoseCircuit", u"风管回路识别", 152, true}, {"actNewVirtualPipe", u"新建虚拟管道", 26, false},
        {"actShowCompsetAdmin", u"actShowCompsetAdmin", 28, false}, {"actIdentifyCasing", u"识别穿墙套管", 161, true},
    };
    // Comparing the sizes catches an action that was added to the panel but not to this table,
    // which the loop below could not notice.
    EXPECT_EQ(Panel().actions().size(), qsizetype(std::size(rows)));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Name);
        QAction* action = Action(r.Name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf16(r.Caption));
        EXPECT_EQ(TfrmComponentSet::ImageIndex(action), r.Image);
        // Both sides are booleans, so the row fails when a marker is missing and also when one is
        // there that should not be.
        EXPECT_EQ(action->data().toInt() == 999, r.Tag);
    }
    EXPECT_EQ(Panel().actExpandComp->toolTip(), QStringLiteral("收缩图元"));
    EXPECT_EQ(Panel().actCopyPaste->toolTip(), QStringLiteral("复制粘贴构件类"));
    EXPECT_EQ(Panel().actAdd->toolTip(), QStringLiteral("添加构件类"));

    // Hidden items are included, so the property item is in the list although it is not visible.
    // The order is part of the check.
    EXPECT_EQ(Captions(Panel().pmComponentSet, false),
              (QStringList{u"电气回路识别"_qs, u"管道回路识别"_qs, u"风管自动识别"_qs, u"风管回路识别"_qs, u"风管&标识识别"_qs,
                           u"属性"_qs, u"图例识别"_qs, u"组合识别"_qs, u"选择识别"_qs, u"管线&标识的识别"_qs,
                           u"按图层颜色识别"_qs, u"喷淋头及支管识别"_qs, u"识别穿墙套管"_qs, u"识别CAD线构件名称"_qs,
                           u"构件类属性编辑"_qs, u"添加到自定义构件库"_qs, u"桥架\\线槽自动布线"_qs}));
    EXPECT_FALSE(Panel().miProperty->isVisible());
    // This popup has no plain property item and adds the icon change before the custom store item.
    // The icon change is listed but hidden.
    EXPECT_EQ(Captions(Panel().EditCompSetPropertiesPopMenu, false),
              (QStringList{u"电气回路识别"_qs, u"管道回路识别"_qs, u"风管自动识别"_qs, u"风管回路识别"_qs, u"风管&标识识别"_qs,
                           u"图例识别"_qs, u"组合识别"_qs, u"选择识别"_qs, u"管线&标识的识别"_qs, u"按图层颜色识别"_qs,
                           u"喷淋头及支管识别"_qs, u"识别穿墙套管"_qs, u"识别CAD线构件名称"_qs, u"构件类属性编辑"_qs, u"更改图标"_qs,
                           u"添加到自定义构件库"_qs, u"桥架\\线槽自动布线"_qs}));
    EXPECT_FALSE(Panel().miChangeIcon->isVisible());
    EXPECT_EQ(Panel().pm1->actions(), (QList<QAction*>{Panel().actExpand, Panel().actCollapse}));
}

TEST_F(CompSetActionsTest, TheUpdateEnablesByProjectRowAndPageAndTheSearchPageActsOnTheListRow)
{
    EXPECT_FALSE(Panel().actAdd->isEnabled()) << "no project";
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponentSet* wire = AddClassSet(QStringLiteral("BV-2.5"), tdtLines, QStringLiteral("导线"));
    TCaComponent* drawn = Place(lamp);
    Draw(drawn, TCaShapePoint::StaticClass(), {{100, 100}});
    Open();
    // Component rows appear in the list only while components are shown, and the list has to be
    // rebuilt after the switch before RowOf can find one.
    Panel().SetShowComponent(true);
    Panel().RefreshCompSetList(true, nullptr);
    Paint();
    struct Case {
        const char* Row;
        int Index;
        bool Delete, CopyPaste, Locate;
    };
    // Row indexes are looked up once, after the painting. The presses below change the selection
    // but not the rows, so the indexes stay good for the whole loop.
    const Case cases[] = {
        {"category", RowNamed(QStringLiteral("照明"), 0), false, false, false},
        {"set", RowOf(wire), true, true, false},
        {"component", RowOf(drawn), true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        ASSERT_GE(c.Index, 0);
        // The press makes the row current. Adding stays possible on each of the three kinds of
        // row, while delete, copy and locate depend on the kind.
        Press(c.Index, TextX);
        EXPECT_TRUE(Panel().actAdd->isEnabled());
        EXPECT_EQ(Panel().actDelete->isEnabled(), c.Delete);
        EXPECT_EQ(Panel().actCopyPaste->isEnabled(), c.CopyPaste);
        EXPECT_EQ(Panel().actConvLocate->isEnabled(), c.Locate);
        EXPECT_TRUE(Panel().actExpandComp->isEnabled());
        EXPECT_FALSE(Panel().actDistinguishLineName->isEnabled()) << "a raster page";
        EXPECT_TRUE(Panel().actShowCompsetAdmin->isEnabled());
        EXPECT_TRUE(Panel().actNewNoteComponent->isEnabled());
    }
    // The row is pressed again after the status changes, so that the actions are updated with the
    // new status before they are checked.
    FPrj->SetPrjStatus(psError);
    Press(RowOf(wire), TextX);
    EXPECT_FALSE(Panel().actShowCompsetAdmin->isEnabled()) << "only a running project";
    EXPECT_FALSE(Panel().actExImportCompSet->isEnabled());
    // The running status is restored, because the rest of the test needs a working project.
    FPrj->SetPrjStatus(psRunning);

    // The list page's row is the category row; the search page selects a set of its own.
    Press(RowNamed(QStringLiteral("照明"), 0), TextX);
    Panel().pgcCompSet->setCurrentWidget(Panel().tsSearch);
    Paint();
    // The click selects a set in the search list, and that selection enables delete and copy. The
    // list page still has its category row selected.
    QTest::mouseClick(Panel().lbSearch->viewport(), Qt::LeftButton, {}, RowPoint(Panel().lbSearch, 0, TextX));
    EXPECT_TRUE(Panel().actDelete->isEnabled());
    EXPECT_TRUE(Panel().actCopyPaste->isEnabled());
    EXPECT_FALSE(Panel().actConvLocate->isEnabled());
    // The number of sets is taken before both actions run, so one comparison covers the delete and
    // the copy.
    const int count = Sets()->Count();
    Panel().actDelete->trigger();
    Panel().actCopyPaste->trigger();
    EXPECT_EQ(Sets()->Count(), count) << "the list page's category row: nothing to delete or copy";
    // The actions stop before asking, so there is no question and no notice.
    EXPECT_TRUE(Told.isEmpty());
}

TEST_F(CompSetActionsTest, EachSetIsOfferedTheRecognitionsThatFitIt)
{
    // Each case describes one set by its drawing type, direction and classification, and says
    // whether the page is a model space. Shown names the recognitions expected for that
    // combination.
    struct Case {
        const char* Name;
        TDigitizerType Type;
        TCaCompDirection Direction;
        const char16_t* Spec;
        const char16_t* Category;
        const char16_t* SubClass;
        bool ModelSpace;
        QStringList Shown;
    };
    // Type, direction and page decide first: a slanted point set or one off the model space is
    // offered nothing. The classification then adds special ones. Two sets of "通风空调" show this:
    // the duct gets the duct recognitions, while the water pipe gets the water circuit.
    const Case cases[] = {
        {"point", tdtPoint, cdHorizontal, u"电气", u"照明", u"灯具", true, {"actPickupFormCAD", "actMultiplePick"}},
        {"point slant", tdtPoint, cdSlant, u"电气", u"照明", u"灯具", true, {}},
        {"point off model space", tdtPoint, cdHorizontal, u"电气", u"照明", u"灯具", false, {}},
        {"sprinkler", tdtPoint, cdHorizontal, u"消防", u"水灭火", u"水喷头", true,
         {"actPickupFormCAD", "actMultiplePick", "actPickWithSplashHead"}},
        {"casing", tdtPoint, cdHorizontal, u"给排水", u"管道附件", u"套管", true,
         {"actPickupFormCAD", "actMultiplePick", "actIdentifyCasing"}},
        {"wire", tdtLines, cdHorizontal, u"电气", u"照明", u"电气配线", true,
         {"actLinePick", "actLinePickWithMarker", "actLinePickWithColor", "actIdentifyCircuit"}},
        {"wire vertical", tdtLines, cdVertical, u"电气", u"照明", u"电气配线", true, {}},
        {"duct", tdtLines, cdHorizontal, u"通风空调", u"通风风管", u"矩形风管", true,
         {"actLinePick", "actLinePickWithMarker", "actDuctPick", "actIdentifyAirHose", "actIdentifyAirHoseCircuit"}},
        {"water pipe", tdtLines, cdHorizontal, u"给排水", u"管道", u"给水管", true,
         {"actLinePick", "actLinePickWithMarker", "actLinePickWithColor", "actIdentifyWaterCircuit"}},
        {"fire pipe", tdtLines, cdHorizontal, u"消防", u"管道", u"消防管", true,
         {"actLinePick", "actLinePickWithMarker", "actLinePickWithColor", "actIdentifyWaterCircuit"}},
        {"hvac water", tdtLines, cdHorizontal, u"通风空调", u"水管", u"冷水管", true,
         {"actLinePick", "actLinePickWithMarker", "actLinePickWithColor", "actIdentifyWaterCircuit"}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaComponentSet* set = AddSet(QString::fromLatin1(c.Name), c.Type, {}, QString::fromUtf16(c.SubClass), c.Direction);
        set->SetCompSpec(QString::fromUtf16(c.Spec));
        set->SetCompCategory(QString::fromUtf16(c.Category));
        // The model space flag is passed in directly, so the cases need no CAD page.
        Panel().UpdateRecognitionActions(set, c.ModelSpace);
        QStringList shown = ShownRecognitions();
        QStringList want = c.Shown;
        // Both lists are sorted because the order in which the panel lists its actions does not
        // matter here.
        shown.sort();
        want.sort();
        EXPECT_EQ(shown, want);
        // The general actions are there for each of these sets, even for those that are offered no
        // recognition.
        EXPECT_TRUE(Panel().actPropertiesEdit->isVisible());
        EXPECT_TRUE(Panel().actAddToCustomCompStore->isVisible());
        EXPECT_TRUE(Panel().actChangeIcon->isVisible());
        // The set is taken out again, so that one case cannot change what the next one is offered.
        // The tray wiring, for example, depends on the other sets in the project.
        Sets()->Remove(set);
    }
    // Without a set the recognitions, the property edit and the custom store item are all hidden.
    Panel().UpdateRecognitionActions(nullptr, true);
    EXPECT_TRUE(ShownRecognitions().isEmpty());
    EXPECT_FALSE(Panel().actPropertiesEdit->isVisible());
    EXPECT_FALSE(Panel().actAddToCustomCompStore->isVisible());
}

TEST_F(CompSetActionsTest, TheTrayWiringIsOfferedAWireSetOnlyOnceTheProjectHoldsATrayOrTrunkingSet)
{
    Open();
    TCaComponentSet* wire = AddSet(QStringLiteral("YJV"), tdtLines, {}, QStringLiteral("电力电缆"));
    TCaComponentSet* pipe = AddSet(QStringLiteral("给水管"), tdtLines, {}, QStringLiteral("给水管"));
    pipe->SetCompSpec(QStringLiteral("给排水"));
    // At this point the project holds a wire set and a pipe set but no tray or trunking, so there
    // is nothing to lay the wires in.
    Panel().UpdateRecognitionActions(wire, false);
    EXPECT_FALSE(Panel().actAutoDisposeLine->isVisible());
    // Adding this set is the only change between the two checks of the wire set, so it alone makes
    // the action appear.
    TCaComponentSet* trunking = AddSet(QStringLiteral("线槽100X50"), tdtLines, {}, QStringLiteral("线槽"));
    Panel().UpdateRecognitionActions(wire, false);
    EXPECT_TRUE(Panel().actAutoDisposeLine->isVisible()) << "on any page";
    Panel().UpdateRecognitionActions(trunking, false);
    EXPECT_FALSE(Panel().actAutoDisposeLine->isVisible()) << "not for the trunking itself";
    Panel().UpdateRecognitionActions(pipe, false);
    EXPECT_FALSE(Panel().actAutoDisposeLine->isVisible()) << "not for water pipes";
    // The direction is read from the set's current template, so changing it there is enough to
    // withdraw the action.
    wire->GetCurrentTemplate()->SetCompDirect(cdSlant);
    Panel().UpdateRecognitionActions(wire, false);
    EXPECT_FALSE(Panel().actAutoDisposeLine->isVisible()) << "not drawn slant";
}

TEST_F(CompSetActionsTest, DeletingASetAsksFirstRefusesOneWithComponentsAndEmptiesTheUndoHistory)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponentSet* wire = AddClassSet(QStringLiteral("BV-2.5"), tdtLines, QStringLiteral("导线"));
    Place(lamp);
    Open();
    // The history is a single instance shared by the process, so steps left by other tests are
    // cleared before the count is relied on.
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    history.Clear();
    // One step is put in beforehand, so that it shows which of the deletions below empties the
    // history.
    history.AddCommand(std::make_unique<TKeptStep>());
    ASSERT_EQ(history.Count(), 1);

    // The lamp set has a placed component, so the deletion ends with a notice before any question.
    // The set and the history stay as they were.
    Press(RowOf(lamp), TextX);
    Panel().actDelete->trigger();
    EXPECT_EQ(Told, QStringList{QStringLiteral("构件分类“吸顶灯”已经存在构件，\r\n请先删除对应构件！")});
    EXPECT_GE(Sets()->IndexOf(lamp), 0);
    EXPECT_EQ(history.Count(), 1);

    Told.clear();
    // With the answer no, the question is asked but the set stays.
    Answer = mrNo;
    Press(RowOf(wire), TextX);
    Panel().actDelete->trigger();
    EXPECT_EQ(Told, QStringList{QStringLiteral("确认删除构件分类“BV-2.5”?")});
    EXPECT_GE(Sets()->IndexOf(wire), 0);

    Answer = mrYes;
    // The flag is cleared first, so that finding it set afterwards proves that the deletion marked
    // the project as changed. The wire row is still current from the refused attempt and needs no
    // new press.
    FPrj->SetDirty(false);
    Panel().actDelete->trigger();
    EXPECT_LT(Sets()->IndexOf(wire), 0);
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(history.Count(), 0) << "no older step brings back a component of a gone set";
    // The group row "导线" is gone along with its only set, and the rows above the lamp remain.
    EXPECT_EQ(ListTexts(), (QStringList{QStringLiteral("照明"), QStringLiteral("灯具"), QStringLiteral("吸顶灯")}));
}

TEST_F(CompSetActionsTest, DeletingAComponentRowAsksAndRecordsOneUndoStep)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponent* comp = Place(lamp);
    Draw(comp, TCaShapePoint::StaticClass(), {{100, 100}});
    // The component is tied to the page by the page's ID path, in addition to the shape drawn on
    // it.
    comp->AddBluePrintIDPath(FPage->GetIDPath());
    Open();
    Panel().SetShowComponent(true);
    Panel().RefreshCompSetList(true, nullptr);
    Paint();
    const int row = RowOf(comp);
    ASSERT_GE(row, 0);
    // The name is read now because the row will be gone when the question's text and the list are
    // checked.
    const QString name = Panel().ListRow(row)->GetName();
    ASSERT_EQ(ShapeCount(), 1);
    // Placing and drawing may have left steps behind, so the history starts empty and the count
    // below belongs to the deletion alone.
    TCaUndoCommandList::GetInstance().Clear();
    Press(row, TextX);
    Answer = mrYes;
    Panel().actDelete->trigger();
    EXPECT_EQ(Told, QStringList{QStringLiteral("确认删除构件“") + name + QStringLiteral("”?")});
    EXPECT_LT(FPrj->GetCaComponentList()->IndexOf(comp), 0);
    EXPECT_EQ(ShapeCount(), 0) << "its shape left the page";
    // The component and its shape left together, yet they form one step, so a single undo covers
    // both.
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
    // Components are on level 3, below category, group and set, which have the levels 0 to 2.
    EXPECT_EQ(RowNamed(name, 3), -1);
}

TEST_F(CompSetActionsTest, SavingIntoTheCustomStoreAsksBeforeOverwritingAndTheFileHoldsTheNewContent)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    // The store is rooted in the test's own directory, so the test does not touch a user's real
    // store.
    TCaComponentStore store;
    store.SetRootPath(FDir.filePath(QStringLiteral("user")) + QLatin1Char('/'));
    store.SetStorageFileName(QStringLiteral("custom.xml"));
    SetCurUserCompStore(&store);
    Open();
    Press(RowOf(lamp), TextX);
    ASSERT_TRUE(Panel().actAddToCustomCompStore->isVisible());
    Panel().actAddToCustomCompStore->trigger();
    EXPECT_EQ(Told, QStringList{QStringLiteral("成功添加[吸顶灯]至自定义构件库！")});
    ASSERT_EQ(store.IndexOfName(QStringLiteral("吸顶灯")), 0);
    // The store puts its file into a folder "文件" below the root path, not directly into the root.
    const QString file = FDir.filePath(QStringLiteral("user/文件/custom.xml"));
    const QByteArray first = testsupport::ReadFileBytes(file);
    ASSERT_FALSE(first.isEmpty());
    // The value added later must not be in the file yet, or finding it at the end would prove
    // nothing.
    EXPECT_FALSE(first.contains("暗装吸顶"));

    // The set in the project now differs from the stored one of the same name, so a refused and an
    // accepted overwrite leave different files.
    lamp->GetCurrentTemplate()->GetParamList()->AddParam(QStringLiteral("安装方式"), QStringLiteral("安装方式"),
                                                         QStringLiteral("暗装吸顶"), false, QStringLiteral("属性"),
                                                         ptText, pitInput, etEditBox);
    Told.clear();
    Answer = mrNo;
    Panel().actAddToCustomCompStore->trigger();
    EXPECT_EQ(Told, QStringList{QStringLiteral("已存在该构件，是否覆盖？")});
    // The file is compared byte for byte with its first content, so a refusal must not rewrite it
    // in any way.
    EXPECT_EQ(testsupport::ReadFileBytes(file), first);

    Told.clear();
    Answer = mrYes;
    Panel().actAddToCustomCompStore->trigger();
    // The question comes first and the notice of success after it. The wording differs from the
    // one used when the set was first added.
    EXPECT_EQ(Told, (QStringList{QStringLiteral("已存在该构件，是否覆盖？"), QStringLiteral("覆盖原构件[吸顶灯]成功！")}));
    // The stored set was replaced and not added a second time under the same name.
    EXPECT_EQ(store.Count(), 1);
    EXPECT_TRUE(testsupport::ReadFileBytes(file).contains("暗装吸顶"));
}

TEST_F(CompSetActionsTest, LocatingAComponentWithoutAShapeTellsSoAndADoubleClickOpensItsProperties)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponent* comp = Place(lamp);
    Open();
    // The action works as a switch. This first trigger shows the component rows, which the rest of
    // the test needs, and the trigger at the end hides them again.
    Panel().actExpandComp->trigger();
    EXPECT_TRUE(Panel().GetShowComponent());
    EXPECT_EQ(TfrmComponentSet::ImageIndex(Panel().actExpandComp), 11);
    EXPECT_EQ(Panel().actExpandComp->toolTip(), QStringLiteral("当前为显示构件状态，点击隐藏构件"));
    Paint();
    const int row = RowOf(comp);
    ASSERT_GE(row, 0);
    Press(row, TextX);
    // Locating is enabled for a component row even when nothing is drawn for it. The missing shape
    // is found when the action runs, and the user is told then.
    ASSERT_TRUE(Panel().actConvLocate->isEnabled());
    Panel().actConvLocate->trigger();
    EXPECT_EQ(Told, QStringList{QStringLiteral("该构件找不到对应的图形！")});

    QString title;
    // The handler has to be in place before the double click, because the modal dialog holds up
    // the test's own code until it is closed. It notes the title and rejects the dialog.
    viewtest::OnModal<TfrmZudProperties>(FWatches.get(), [&title](TfrmZudProperties* ADialog) {
        title = ADialog->windowTitle();
        ADialog->reject();
    });
    QTest::mouseDClick(Panel().lbCompSet->viewport(), Qt::LeftButton, {}, RowPoint(Panel().lbCompSet, row, TextX));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !title.isEmpty(); }, 3000));
    EXPECT_EQ(title, QStringLiteral("构件属性"));

    Panel().actExpandComp->trigger();
    EXPECT_EQ(TfrmComponentSet::ImageIndex(Panel().actExpandComp), 12);
    EXPECT_EQ(Panel().actExpandComp->toolTip(), QStringLiteral("当前为隐藏构件状态，点击显示构件"));
    // With components hidden again the component has no row at all, so the lookup gives -1.
    EXPECT_EQ(RowOf(comp), -1);
}

TEST_F(CompSetActionsTest, TheShowOrHideButtonHidesEverySetAndShowsThemAgain)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    TCaComponentSet* wire = AddClassSet(QStringLiteral("BV-2.5"), tdtLines, QStringLiteral("导线"));
    Open();
    // The button's icon shows the present state: 9 while some set is visible and 10 when none is.
    // A click therefore hides all sets from the first state and shows them from the second.
    EXPECT_EQ(TfrmComponentSet::ImageIndex(Panel().btnShowOrHide), 9) << "some set visible";
    QTest::mouseClick(Panel().btnShowOrHide, Qt::LeftButton);
    EXPECT_FALSE(lamp->GetVisible());
    EXPECT_FALSE(wire->GetVisible());
    EXPECT_EQ(TfrmComponentSet::ImageIndex(Panel().btnShowOrHide), 10);
    QTest::mouseClick(Panel().btnShowOrHide, Qt::LeftButton);
    EXPECT_TRUE(lamp->GetVisible());
    EXPECT_EQ(TfrmComponentSet::ImageIndex(Panel().btnShowOrHide), 9);
}

TEST_F(CompSetActionsTest, BothPopupsShowTheFittingItemsAndAreShotForALook)
{
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    Open();
    const int row = RowOf(lamp);
    QTest::mouseClick(Panel().lbCompSet->viewport(), Qt::RightButton, {}, RowPoint(Panel().lbCompSet, row, TextX));
    // The popup may open after the click has returned, so the test waits up to 3000 milliseconds
    // for it.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, Panel().pmComponentSet);
    // Only visible items are compared here. The page is not a CAD model space, so the recognitions
    // drop out and two general items remain.
    EXPECT_EQ(Captions(menu, true), (QStringList{u"构件类属性编辑"_qs, u"添加到自定义构件库"_qs})) << "a raster page";
    testsupport::SaveWidgetScreenshot(*menu, QStringLiteral("compset_list_popup.png"));
    // The first popup must be gone before the second is opened, or the wait for an active popup
    // could be met by the old one.
    menu->close();

    Panel().pgcCompSet->setCurrentWidget(Panel().tsSearch);
    Paint();
    QTest::mouseClick(Panel().lbSearch->viewport(), Qt::RightButton, {}, RowPoint(Panel().lbSearch, 0, TextX));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 3000));
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, Panel().EditCompSetPropertiesPopMenu);
    EXPECT_EQ(Captions(menu, true), (QStringList{u"构件类属性编辑"_qs, u"添加到自定义构件库"_qs}));
    // The item is clicked at its place in the open menu, so its geometry and its visibility are
    // tested along with the action.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Panel().actPropertiesEdit).center());
    // The edit request carries the set chosen on the search page.
    EXPECT_EQ(Edited, std::vector<TCaComponentSet*>{lamp}) << "the search set's property edit";
}

TEST_F(CompSetActionsTest, OnAPageShowingOnlyItsPreviewEachRecognitionLoadsTheDrawingInItsOrder)
{
    TCaBluePrint* cad = AddPage(WriteCad(QStringLiteral("首层.dxf")), QStringLiteral("首层CAD"));
    cad->SetLayout(QStringLiteral("模型"));
    // Buffering is switched on before the page is first shown. The page is then shown, left and
    // shown again, and the assertion after that makes sure that the preview is what is on view.
    Proxy().SetIsBufferChangeCAD(true);
    ASSERT_TRUE(Show(cad));
    ASSERT_TRUE(Show(FPage));
    ASSERT_TRUE(Show(cad));
    ASSERT_TRUE(View().GetIsCadBuffer()) << "the page shows its preview";
    TCaComponentSet* lamp = AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    Open();

    // What the view sees: 1132 with the pick mode of that moment, then the command started.
    QStringList seen;
    // An event filter sees each event before the view does. Returning false lets the view handle
    // it as usual, so the drawing is really loaded while the order is recorded.
    struct TWatch : QObject {
        QStringList* Seen;
        bool eventFilter(QObject*, QEvent* AEvent) override
        {
            // The pick mode is noted at the moment the event arrives. Reading it after the trigger
            // would not show whether the old mode ended before or after the load.
            if (int(AEvent->type()) == 1132)
                *Seen << QStringLiteral("1132 mode %1").arg(int(TCaImageMediator::GetInstance().GetPickupMetafileState()));
            return false;
        }
    } watch;
    watch.Seen = &seen;
    FView->installEventFilter(&watch);
    TCaImageMediator& m = Mediator();
    // The mediator is a shared instance, so its command handler is kept here and put back at the
    // end of the test.
    auto oldCommand = m.SetBaseCADCommandEvent;
    m.SetBaseCADCommandEvent = [&seen](const QString& AName) {
        seen << QStringLiteral("command ") + AName;
        return true;
    };
    // Mode is the pick mode expected after the trigger. Where it is pmNone the action starts a
    // command instead, and the mode is not checked.
    struct Case {
        QAction* Action;
        QStringList Seen;
        int Mode;
    };
    TfrmComponentSet& p = Panel();
    // The first seven actions only set a pick mode after the load. The other five start a command,
    // so their record has a second entry, and it must come after the load.
    const Case cases[] = {
        {p.actPickupFormCAD, {"1132 mode 0"}, pmPoint},
        {p.actMultiplePick, {"1132 mode 0"}, pmMultiPoint},
        {p.actDistinguishLineName, {"1132 mode 0"}, pmLine},
        {p.actLinePick, {"1132 mode 0"}, pmLinePick},
        {p.actLinePickWithMarker, {"1132 mode 0"}, pmLinePickWithMarker},
        {p.actLinePickWithColor, {"1132 mode 0"}, pmLinePickWithColor},
        {p.actDuctPick, {"1132 mode 0"}, pmDuctPick},
        {p.actIdentifyCircuit, {"1132 mode 0", "command TCaIdentifyCircuitCommand"}, pmNone},
        {p.actIdentifyWaterCircuit, {"1132 mode 0", "command TCaIdentifyWaterCircuitCommand"}, pmNone},
        {p.actIdentifyAirHose, {"1132 mode 0", "command TCaIdentifyAirHoseCommand"}, pmNone},
        {p.actIdentifyAirHoseCircuit, {"1132 mode 0", "command TCaIdentifyAirHoseCircuitCommand"}, pmNone},
        {p.actIdentifyCasing, {"1132 mode 0", "command TCaIdentifyCasingCommand"}, pmNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action->objectName().toStdString());
        // A mode left from the step before: the stop ends it before the drawing loads.
        ASSERT_TRUE(Show(FPage));
        // The trigger of the round before loaded the real drawing. Going to the other page and
        // back brings the preview on again, which the assertion below confirms.
        ASSERT_TRUE(Show(cad));
        Press(RowOf(lamp), TextX);
        ASSERT_TRUE(View().GetIsCadBuffer());
        // A mode other than 0 is left on purpose. The expected "1132 mode 0" can then appear only
        // if the action ended this mode before it asked for the drawing.
        m.SetPickupMetafileState(pmMultiPoint);
        // The record is cleared after the preparation, so that events from changing pages do not
        // count as the action's own.
        seen.clear();
        c.Action->trigger();
        EXPECT_EQ(seen, c.Seen);
        EXPECT_FALSE(View().GetIsCadBuffer()) << "the real drawing is loaded";
        if (c.Mode != pmNone) {
            EXPECT_EQ(m.GetPickupMetafileState(), c.Mode);
        }
        // The mode is ended here so that the next round's page changes do not run with a pick mode
        // still active.
        m.SetPickupMetafileState(pmNone);
    }
    // Loaded already: nothing is sent.
    seen.clear();
    // The last round left the real drawing on the page, so this action has no reason to ask for it
    // again.
    p.actLinePick->trigger();
    EXPECT_TRUE(seen.isEmpty());
    m.SetBaseCADCommandEvent = oldCommand;
    // The filter and the handler refer to local objects, so both are taken off before the test
    // returns.
    FView->removeEventFilter(&watch);
}

TEST_F(CompSetActionsTest, TheAdministrationIsOwnedByThePanelAndKeptForReuse)
{
    AddClassSet(QStringLiteral("吸顶灯"), tdtPoint);
    Open();
    int opened = 0;
    // The second round shows whether the dialog can be opened again after it was closed, and
    // whether that makes a new one.
    for (int i = 0; i < 2; ++i) {
        // The handler is set before each click, because the click returns only after the modal
        // dialog has been closed. The exit button pressed inside it is what ends the dialog.
        viewtest::OnModal<TfrmCompsetAdmin>(FWatches.get(), [&opened](TfrmCompsetAdmin* ADialog) {
            ++opened;
            EXPECT_EQ(ADialog->windowTitle(), QStringLiteral("工程构件类管理"));
            EXPECT_EQ(ADialog->ctPrjCompSet->topLevelItemCount(), 1);
            QTest::mouseClick(ADialog->btnExit, Qt::LeftButton);
        });
        QTest::mouseClick(Panel().btnCompSetAdmin, Qt::LeftButton);
    }
    // The count proves that the handler ran in both rounds. Without it, the checks inside the
    // handler could be skipped without a failure.
    EXPECT_EQ(opened, 2);
    // After two openings there is exactly one dialog directly below the panel, so the second
    // opening used the first one's window again.
    EXPECT_EQ(Panel().findChildren<TfrmCompsetAdmin*>(QStringLiteral("frmCompsetAdmin"), Qt::FindDirectChildrenOnly).size(), 1);
}
