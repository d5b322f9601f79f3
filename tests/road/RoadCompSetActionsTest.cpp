// The component-set panel's tool bar and popups in the real main window, beside the drawing
// view on a drawing's model space: the recognitions each class is offered and their mirror on
// "智能布置", the popups, the search page's delete and copy, deleting classes, the component
// dialog and the class administration.
#include "RoadPageSupport.h"
#include "../view/GridTypingSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmImage.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unCaDropDownComboBox.h"
#include "Forms/component_forms/unFrmCompInputParam.h"
#include "Forms/component_forms/unFrmCompInputParamEdit.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Shell/unShellForms.h"
#include "Forms/library_forms/unFrmCompsetAdmin.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/pages/fmPages.h"
#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWizard>

namespace road {
namespace {

// A step the undo history keeps.
class TKeptStep : public TCaBaseUndoCommand {
public:
    // Both tests that use this step check that the history holds exactly one entry after adding
    // it, so a later count of 0 can be put down to the deletion in between.
    bool CanUndo() const override { return true; }
};

// Fixture of the walks below. A walk builds its own classes with AddSet, calls Refresh so that the
// panel lists them, brings the panel to the front with ShowPanel and then works through PressRow.
// The order matters, because PressRow fails when the object has no row yet, and a press needs a
// list that is on screen.
class RoadCompSetActions : public TRoadPages {
protected:
    // Adding a page writes the sample project's page list: the sample is put back afterwards,
    // so that the walks after this one open it as shipped.
    void SetUp() override
    {
        // The folder hangs on XDG_DATA_HOME, which has to point at the data directory that holds
        // the sample before a walk starts.
        FSample = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/QRTE2010/示例工程");
        ASSERT_TRUE(FSampleCopy.isValid());
        // Copied ahead of the base set-up, so that nothing the base set-up or the walk writes can
        // get into the copy that TearDown puts back.
        ASSERT_TRUE(ShellCopyFolder(FSample, FSampleCopy.path())) << FSample.toStdString();
        TRoad::SetUp();
    }
    void TearDown() override
    {
        // The base tear-down comes first, so that whatever it still writes to the sample is undone
        // too. The folder is then deleted rather than copied over, since a copy on top would leave
        // behind the files of added pages.
        TRoad::TearDown();
        EXPECT_TRUE(DeleteFolderSilent(FSample));
        EXPECT_TRUE(ShellCopyFolder(FSampleCopy.path(), FSample));
    }
    QString FSample;
    // Lives as long as the fixture object, and GoogleTest makes a new one for each test, so each
    // walk restores from its own copy.
    QTemporaryDir FSampleCopy;

    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmComponentSet* Panel() const { return Main()->FComponentSetFormObj; }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    // Null when there is no list of this type. The callers use the result directly, so a project
    // has to be open before Sets or AddSet is called.
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }

    // A drawing's model space added through "添加图纸" and shown.
    void OpenDrawingPage()
    {
        ASSERT_TRUE(FFolder.isValid());
        const QString plan = QDir(FFolder.path()).filePath(U("平面.dxf"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CA_ROAD_FIXTURES "/cad/sample_r14.dxf"), plan));
        // QFile::copy carries the permissions over, so a fixture from a read-only source tree
        // would give a read-only plan. Write permission for the owner is added before the page is
        // made from it.
        QFile::setPermissions(plan, QFile::permissions(plan) | QFileDevice::WriteOwner);
        AddDrawingPages(FFolder.path());
    }
    // A class of the current speciality with one template.
    TCaComponentSet* AddSet(const QString& AName, TDigitizerType AType, TCaCompDirection ADirect, const QString& ACategory,
                            const QString& ASubClass)
    {
        // The class and its single template share the name, the digitizer type and the default
        // parameters set here. Direction and type are what the walks vary, because the offered
        // recognitions depend on them.
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(Project()->GetCurPrjSpec());
        set->SetCompCategory(ACategory);
        set->SetCompSubClass(ASubClass);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(ADirect);
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(AType);
        temp->SetDefaultParamQty();
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(AType);
        // Taken before release() empties the unique_ptr. The returned pointer is borrowed: once a
        // walk has deleted the class, it may be used for IndexOf but not dereferenced.
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        return raw;
    }
    // The dock tab "工程构件" clicked, as the user brings the panel to the front.
    void ShowPanel()
    {
        // All tab bars of the window are searched by caption, as the tab is known by nothing else
        // here. If no visible tab matches, nothing is clicked, and the wait below passes just when
        // the panel is already in front.
        for (QTabBar* tabs : Main()->findChildren<QTabBar*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isVisible() && tabs->tabText(i) == U("工程构件"))
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        ASSERT_TRUE(WaitUntil([this] { return Panel()->lbCompSet->isVisible(); }, 5000));
    }
    void Refresh()
    {
        // UpdateFrm refills the list from the project. The events it posts are handled before
        // returning, so that row numbers and row rectangles read next belong to the new content.
        Panel()->UpdateFrm();
        QApplication::processEvents();
    }
    int RowOf(const TObject* AObj) const
    {
        // Compares by identity, not by name, so two classes of the same name stay apart. It serves
        // component rows as well as class rows, and gives -1 when the object is not listed.
        for (int i = 0; i < Panel()->lbCompSet->count(); ++i)
            if (Panel()->ListRow(i)->GetDataObj() == AObj)
                return i;
        return -1;
    }
    QPoint RowPoint(int ARow) const
    {
        QListWidget* list = Panel()->lbCompSet;
        // Scrolling has to come before the rectangle is read, because visualItemRect answers for
        // the current scroll position. The x of 60 is fixed and the y is the middle of the row.
        list->scrollToItem(list->item(ARow));
        return {60, list->visualItemRect(list->item(ARow)).center().y()};
    }
    // A press on the row of the object, as a user makes it; a window the start opens is closed.
    void PressRow(const TObject* AObj, Qt::MouseButton AButton = Qt::LeftButton)
    {
        const int row = RowOf(AObj);
        ASSERT_GE(row, 0);
        // Queued before the press, since a modal window would hold the click until somebody
        // answers it. Windows other than dialogs are left alone, so a popup menu opened by a right
        // press stays up for PopupCaptions.
        Answers.Then([](QWidget* AWindow) {
            if (auto* dialog = qobject_cast<QDialog*>(AWindow))
                dialog->reject();
        });
        // The delay runs before the press and is longer than the double click interval: with an
        // interval of 400 ms it is 450 ms. Without it, two calls on the same row could arrive as a
        // double click.
        QTest::mouseClick(Panel()->lbCompSet->viewport(), AButton, {}, RowPoint(row),
                          QApplication::doubleClickInterval() + 50);
        QTest::qWait(150);
        // Drops the answer if no window came. Left in the queue, it would reject the next dialog
        // that a walk wants to read itself.
        Answers.Clear();
    }
    // The panel's shown recognitions and the ribbon's shown mirrors, by caption.
    QStringList PanelTools() const
    {
        QStringList tools;
        for (QAction* action : Panel()->RecognitionActions())
            if (action->isVisible())
                tools << action->text();
        // Sorted so that the panel and the ribbon can be compared whatever their button order.
        // Expected lists must therefore be in code unit order too: "图例识别" (U+56FE) stands before
        // "组合识别" (U+7EC4).
        tools.sort();
        return tools;
    }
    QStringList RibbonTools() const
    {
        QStringList tools;
        for (QToolButton* button : Main()->FCompToolBarItem->Items())
            if (auto* mirror = qobject_cast<TCaRibbonButton*>(button); mirror && mirror->Action()->isVisible())
                tools << mirror->Action()->text();
        tools.sort();
        return tools;
    }
    // The ribbon shows what the panel shows once the main window took the panel's message.
    void ExpectMirrored(const char* AStep)
    {
        SCOPED_TRACE(AStep);
        // Polled, because the ribbon follows by a message and may lag behind the panel. Two empty
        // lists count as equal as well, so a walk checks the panel's tools on their own besides
        // calling this.
        EXPECT_TRUE(WaitUntil([this] { return RibbonTools() == PanelTools(); }, 5000))
            << "panel " << PanelTools().join(u'|').toStdString() << " ribbon " << RibbonTools().join(u'|').toStdString();
    }
    // The popup opened by a right press on the row; its shown captions.
    QStringList PopupCaptions(QMenu* AMenu, const QString& AShot)
    {
        // An empty list means that the popup never showed. Otherwise the captions come in menu
        // order, unsorted, unlike those of PanelTools.
        if (!WaitUntil([AMenu] { return AMenu->isVisible(); }, 5000))
            return {};
        Shot(AShot, AMenu);
        QStringList captions;
        for (QAction* action : AMenu->actions())
            if (action->isVisible())
                captions << action->text();
        // Closed here, as an open popup would take the next click meant for the panel.
        AMenu->close();
        return captions;
    }
    QTemporaryDir FFolder;
};

} // namespace

// Presses one class after another and reads the tools from the panel, then from the ribbon, then
// from both popups. The steps build on each other: the lamp pressed last on the list page is the
// class that the copy made from the search page must take.
TEST_F(RoadCompSetActions, EachClassIsOfferedItsRecognitionsAndTheRibbonMirrorsThem)
{
    // A failed ASSERT leaves just the helper it stands in. The wrapper ends the walk as well, so
    // it does not go on without a page.
    ASSERT_NO_FATAL_FAILURE(OpenDrawingPage());
    // Five classes that differ in digitizer type, direction or category, so that each press below
    // meets another rule for the offered tools.
    TCaComponentSet* slant = AddSet(U("RP斜灯"), tdtPoint, cdSlant, U("照明"), U("灯具"));
    TCaComponentSet* lamp = AddSet(U("RP灯"), tdtPoint, cdHorizontal, U("照明"), U("灯具"));
    TCaComponentSet* riser = AddSet(U("RP立管"), tdtLines, cdVertical, U("照明"), U("电气配线"));
    TCaComponentSet* duct = AddSet(U("RP风管"), tdtLines, cdHorizontal, U("通风风管"), U("矩形风管"));
    TCaComponentSet* wire = AddSet(U("RP电缆"), tdtLines, cdHorizontal, U("动力"), U("电力电缆"));
    // Records whether the sample already has a tray or trunking class, because the wire's
    // automatic routing depends on it. The expectation then holds for either kind of sample.
    bool trays = false;
    for (int i = 0; i < Sets()->Count(); ++i)
        trays = trays || Sets()->GetSet(i)->GetCompSubClass().contains(U("桥架")) || Sets()->GetSet(i)->GetCompSubClass() == U("线槽");
    Refresh();
    ASSERT_NO_FATAL_FAILURE(ShowPanel());
    Shot("1-panel");

    PressRow(slant);
    EXPECT_TRUE(PanelTools().isEmpty()) << "a point class drawn slant: " << PanelTools().join(u'|').toStdString();
    PressRow(riser);
    // Other tools may be offered for a riser; just those with "识别" in the caption are ruled out.
    // An empty tool list passes too.
    for (const QString& tool : PanelTools())
        EXPECT_FALSE(tool.contains(U("识别"))) << "a vertical line class: " << tool.toStdString();
    PressRow(lamp);
    EXPECT_EQ(PanelTools(), (QStringList{U("图例识别"), U("组合识别")}));
    ExpectMirrored("lamp");
    Shot("2-lamp-tools");

    PressRow(duct);
    const QStringList ductTools = PanelTools();
    // The doubled ampersand is part of the action's text. Qt reads a single one as a mnemonic
    // mark, and text() returns the string as it was set.
    for (const char* tool : {"风管&&标识识别", "风管回路识别", "风管自动识别"})
        EXPECT_TRUE(ductTools.contains(U(tool))) << tool;
    EXPECT_FALSE(ductTools.contains(U("按图层颜色识别")));
    ExpectMirrored("duct");
    // A click on the ribbon runs the panel's action.
    ASSERT_TRUE(ClickRibbon("actDuctPick"));
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmDuctPick);
    // Puts the drawing view back to no pick-up, so that the duct pick does not reach into the
    // following presses.
    Mediator().SetPickupMetafileState(pmNone);

    PressRow(wire);
    EXPECT_EQ(PanelTools().contains(U("桥架\\线槽自动布线")), trays);
    if (!trays) {
        AddSet(U("RP桥架"), tdtLines, cdHorizontal, U("动力"), U("电缆桥架"));
        Refresh();
        // The wire is pressed again because the tools are read for a started class, and the tray
        // class was added after the last press.
        PressRow(wire);
        EXPECT_TRUE(PanelTools().contains(U("桥架\\线槽自动布线"))) << "once the project holds a tray class";
    }
    ExpectMirrored("wire");

    // Both popups, each showing the recognitions of the class under the press.
    PressRow(lamp, Qt::RightButton);
    EXPECT_EQ(PopupCaptions(Panel()->pmComponentSet, U("3-list-popup")),
              (QStringList{U("图例识别"), U("组合识别"), U("构件类属性编辑"), U("添加到自定义构件库")}));
    QTabWidget* pages = Panel()->pgcCompSet;
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    // Waits for the filled list and not just for the page, as findItems below needs its rows.
    ASSERT_TRUE(WaitUntil([this] { return Panel()->IsSearchPage() && Panel()->lbSearch->count() > 0; }, 5000));
    QListWidget* search = Panel()->lbSearch;
    const QList<QListWidgetItem*> found = search->findItems(U("RP风管"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QPoint at(60, search->visualItemRect(found.first()).center().y());
    // The left press picks the row first, then the right press opens the popup on it.
    QTest::mouseClick(search->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(search->viewport(), Qt::RightButton, {}, at, QApplication::doubleClickInterval() + 50);
    const QStringList searchPopup = PopupCaptions(Panel()->EditCompSetPropertiesPopMenu, U("4-search-popup"));
    EXPECT_TRUE(searchPopup.contains(U("风管自动识别"))) << searchPopup.join(u'|').toStdString();
    EXPECT_FALSE(searchPopup.contains(U("更改图标")));

    // On the search page 删除 and 复制粘贴 are on, and act on the list page's row (the lamp).
    EXPECT_TRUE(Panel()->actDelete->isEnabled());
    EXPECT_TRUE(Panel()->actCopyPaste->isEnabled());
    const int count = Sets()->Count();
    // The duct is picked on the search page while the lamp is still the list page's row. The new
    // class's name tells which one was copied: a copy of the lamp starts with "RP灯", a copy of the
    // duct would start with "RP风管".
    Panel()->actCopyPaste->trigger();
    ASSERT_EQ(Sets()->Count(), count + 1);
    EXPECT_TRUE(Sets()->GetCurrentCompSet()->GetName().startsWith(lamp->GetName())) << "a copy of the list page's class";
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
    ASSERT_TRUE(WaitUntil([this] { return !Panel()->IsSearchPage(); }, 5000));
}

// Deletes on three paths: a class refused because it has components, a spare class from the panel,
// and an undrawn class from the administration. Both successful deletions must also empty the undo
// history.
TEST_F(RoadCompSetActions, DeletingClassesTheComponentDialogAndTheAdministration)
{
    // The project is tested first, since the page is asked for only once there is one. Waiting for
    // the end of the load keeps the walk from working on a half-filled panel.
    ASSERT_TRUE(WaitUntil([this] {
        TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
        return page && page->GetImageOpen() && !Main()->FImageForm->IsLoad();
    })) << "the sample project's first page never showed";
    TCaComponentSet* drawn = nullptr;
    // Stops at the first listed class with components. Rows whose object is no component set fail
    // the cast and are skipped.
    for (int i = 0; i < Panel()->lbCompSet->count() && !drawn; ++i)
        if (auto* set = dynamic_cast<TCaComponentSet*>(Panel()->ListRow(i)->GetDataObj()); set && set->Count() > 0)
            drawn = set;
    ASSERT_NE(drawn, nullptr) << "the sample shows no class with drawn components";
    TCaComponentSet* spare = AddSet(U("RP备用"), tdtPoint, cdHorizontal, U("照明"), U("灯具"));
    Refresh();
    ASSERT_NO_FATAL_FAILURE(ShowPanel());

    // A class with drawn components is not deleted; a spare one is, and the undo history goes.
    PressRow(drawn);
    QString told;
    Answers.Then([&told](QWidget* AWindow) {
        told = WindowText(AWindow);
        // The caption depends on whether the standard buttons are translated, so the Chinese one
        // is tried before "OK".
        QTest::mouseClick(FindButton(AWindow, U("确定")) ? FindButton(AWindow, U("确定")) : FindButton(AWindow, U("OK")),
                          Qt::LeftButton);
    });
    // In spite of its name, this is the button that starts the deletion of the pressed class, here
    // and for the spare one.
    QTest::mouseClick(Panel()->btnPageProperty, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return !told.isEmpty(); }, 5000));
    EXPECT_TRUE(told.contains(U("已经存在构件"))) << told.toStdString();
    EXPECT_GE(Sets()->IndexOf(drawn), 0);

    // Emptied first, so that the one step added next is the whole history and the later 0 is a
    // real change.
    TCaUndoCommandList::GetInstance().Clear();
    TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TKeptStep>());
    ASSERT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
    PressRow(spare);
    Answers.ThenClick(U("是"));
    QTest::mouseClick(Panel()->btnPageProperty, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return Sets()->IndexOf(spare) < 0; }, 5000)) << Answers.Seen.join(u'|').toStdString();
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);

    // Components listed: a double click on one opens "构件属性".
    QTest::mouseClick(Panel()->btnShowComponent, Qt::LeftButton);
    ASSERT_TRUE(Panel()->GetShowComponent());
    // Item 0 exists, because the class was chosen for a count above zero.
    auto* comp = dynamic_cast<TCaComponent*>(drawn->GetItem(0));
    ASSERT_NE(comp, nullptr);
    // Components get rows of their own once their class is shown, so RowOf can find the component
    // only after this call.
    Panel()->ShowCompSet(drawn);
    QApplication::processEvents();
    const int row = RowOf(comp);
    ASSERT_GE(row, 0);
    QString title;
    Answers.Then([this, &title](QWidget* AWindow) {
        title = AWindow->windowTitle();
        Shot(U("2-component-dialog"), AWindow);
        qobject_cast<QDialog*>(AWindow)->reject();
    });
    QTest::mouseDClick(Panel()->lbCompSet->viewport(), Qt::LeftButton, {}, RowPoint(row));
    EXPECT_TRUE(WaitUntil([&] { return !title.isEmpty(); }, 5000));
    EXPECT_EQ(title, U("构件属性"));

    // The administration: only undrawn classes, all ticked, the delete on, the moves off; the
    // ticked undrawn class deleted after one question.
    TCaComponentSet* undrawn = AddSet(U("RP未布置"), tdtPoint, cdHorizontal, U("照明"), U("灯具"));
    Refresh();
    TCaUndoCommandList::GetInstance().Clear();
    TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TKeptStep>());
    ASSERT_EQ(TCaUndoCommandList::GetInstance().Count(), 1);
    bool seen = false;
    // Runs while the administration window is open. A failed cast leaves the handler before seen
    // is set, and the wait after the click then reports it.
    Answers.Then([&](QWidget* AWindow) {
        auto* admin = qobject_cast<TfrmCompsetAdmin*>(AWindow);
        ASSERT_NE(admin, nullptr) << WindowText(AWindow).toStdString();
        Shot(U("3-admin"), admin);
        // This box, whatever its name says, narrows the tree to classes without components; the
        // checks below rely on it having been clicked.
        QTest::mouseClick(admin->chkAddNotes, Qt::LeftButton);
        // itemBelow follows the rows in display order through all levels and ends with null. An
        // empty tree would pass the loop unnoticed, which is why the new class is looked up
        // separately afterwards.
        for (QTreeWidgetItem* item = admin->ctPrjCompSet->topLevelItem(0); item; item = admin->ctPrjCompSet->itemBelow(item)) {
            EXPECT_EQ(item->checkState(0), Qt::Checked) << item->text(0).toStdString();
            EXPECT_NE(item->text(0), drawn->GetName());
        }
        EXPECT_FALSE(admin->ctPrjCompSet->findItems(U("RP未布置"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        EXPECT_TRUE(admin->actDel->isEnabled());
        EXPECT_FALSE(admin->actMoveUp->isEnabled());
        EXPECT_FALSE(admin->actMoveDown->isEnabled());
        Shot(U("4-admin-undrawn"), admin);
        // The confirmation comes up inside the click on the delete button, so its answer has to be
        // queued before that click.
        Answers.ThenClick(U("是"));
        QTest::mouseClick(admin->tbDelete, Qt::LeftButton);
        EXPECT_TRUE(admin->ctPrjCompSet->findItems(U("RP未布置"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
        seen = true;
        QTest::mouseClick(admin->btnExit, Qt::LeftButton);
    });
    QTest::mouseClick(Panel()->btnCompSetAdmin, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return seen; }, 5000));
    EXPECT_LT(Sets()->IndexOf(undrawn), 0);
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
}

} // namespace road

namespace road {
namespace {

TfrmCompParamSetting* ParamPanel() { return frmCompParamSetting; }

} // namespace

// Follows one panel through its states: shown for a class with a layout parameter, edited,
// collapsed, expanded, reduced for a class without one, and parked at the screen edge. Each state
// starts from the one before.
TEST_F(RoadCompSetActions, StartingAComponentShowsTheParameterPanelAtTheClientsTopRight)
{
    ASSERT_NO_FATAL_FAILURE(OpenDrawingPage());
    TCaComponentSet* socket = AddSet(U("RP插座"), tdtPoint, cdHorizontal, U("照明"), U("开关插座"));
    TCaTemplateComponent* temp = socket->GetTemplateComponent(0);
    // Gives the socket's template a layout parameter, while the lamp below gets none. That
    // difference decides whether the panel shows its parameter part.
    temp->GetParamList()->AddParam(ParamCodeInstallHeight, ParamCodeInstallHeight, QStringLiteral("300"), false,
                                   U("属性"), ptNumber, pitDispose, etEditBox);
    temp->Calc();
    TCaComponentSet* lamp = AddSet(U("RP吸顶灯"), tdtPoint, cdHorizontal, U("照明"), U("灯具"));
    Refresh();
    ASSERT_NO_FATAL_FAILURE(ShowPanel());
    TfrmCompParamSetting* panel = ParamPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetInitialized()) << "forgotten when the project was opened";
    TfrmCompInputParamEdit* editor = Main()->FCompInputParamForm;
    TfrmCurSysLoop* loops = Main()->FCurSysLoopForm;

    PressRow(socket);
    ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); }, 5000)) << "shown for the new component";
    const int clientWidth = Main()->centralWidget() ? Main()->centralWidget()->width() : Main()->width();
    // The panel's right edge meets the client's right edge: with a client 1200 wide and a panel
    // 220 wide, the local point is (980, 0), mapped to the screen.
    EXPECT_EQ(panel->pos(), Main()->mapToGlobal(QPoint(clientWidth - panel->ClientWidth(), 0)));
    EXPECT_EQ(editor->GetComponent(), temp) << "the set's layout parameters";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(panel->cplSysCode->isVisible());
    EXPECT_EQ(loops->cbbCurLoop->currentText(), Project()->GetCurPrjSpec() + u'/' + dynamic_cast<TCaLoop*>(dynamic_cast<TCaLoopList*>(Project()->CurLoopList())->GetCurLoop())->FullLoopCode());
    // Parameter editor, one tile, the loop form and the 18 pixels of the header add up to the
    // expanded height. The collapsed panel below is down to the 18 alone.
    EXPECT_EQ(panel->ClientHeight(), editor->GetProperHeight() + TfrmCompParamSetting::TileHeight + loops->height() + 18);
    Shot("param-panel-expanded", panel);

    // A value typed into the panel's grid is what the next component takes.
    TZephraGrid* grid = editor->frmCompInputParam->Grid();
    // Provider row 0 is the first parameter; the mapping turns it into the grid's own row number,
    // which counts title rows too.
    viewtest::TypeAndEnter(grid, 2, grid->ProviderToRawRow(0), QStringLiteral("450"));
    EXPECT_EQ(temp->GetParamList()->GetParamExprByCode(ParamCodeInstallHeight), QStringLiteral("450"));

    // The same set again rebuilds nothing.
    const int loads = loops->GetInitCount();
    PressRow(socket);
    EXPECT_EQ(loops->GetInitCount(), loads);

    // Collapsed by its button, expanded by a double click on the header.
    QTest::mouseClick(panel->ibtnOper, Qt::LeftButton);
    EXPECT_EQ(panel->ClientHeight(), 18);
    Shot("param-panel-collapsed", panel);
    QTest::mouseDClick(panel->HPnlCaption, Qt::LeftButton, {}, QPoint(180, 9));
    EXPECT_FALSE(panel->GetNeedExpand());

    // Another set without layout parameters: header and system number only.
    PressRow(lamp);
    ASSERT_TRUE(WaitUntil([panel, loops] { return panel->ClientHeight() == loops->height() + 18; }, 5000))
        << panel->ClientHeight();
    EXPECT_GT(loops->GetInitCount(), loads) << "rebuilt";
    EXPECT_FALSE(panel->cplInputParam->isVisible());

    // Parked at the right edge it slides out after five counts; a new component brings it out.
    const QSize screen = panel->screen()->size();
    const QPoint grip = panel->HPnlCaption->mapToGlobal(QPoint(160, 9));
    // Built by hand so that the move carries the held left button, which makes it a drag. The
    // target lies a full screen width to the right: on a 1920 wide screen a grip at x 1000 is
    // dragged to 2920, and the panel must still stop at the edge.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(160, 9), grip, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->HPnlCaption, &press);
    const QPoint to = grip + QPoint(screen.width(), 0);
    QMouseEvent move(QEvent::MouseMove, panel->HPnlCaption->mapFromGlobal(QPointF(to)), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->HPnlCaption, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, panel->HPnlCaption->mapFromGlobal(QPointF(to)), to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->HPnlCaption, &release);
    EXPECT_EQ(panel->Anchors(), TfrmAutoHide::akRight);
    // Takes the pointer to the lower left corner, so that it does not rest on the panel while the
    // counts run.
    QCursor::setPos(QPoint(5, screen.height() - 5));
    PressRow(lamp);
    // The longer limit leaves time for the counts before the slide begins; the end position is
    // awaited separately.
    ASSERT_TRUE(WaitUntil([panel] { return panel->GetDownCount() >= TfrmCompParamSetting::SlideAfterCounts && panel->tmrAnimate.isActive(); }, 9000));
    ASSERT_TRUE(WaitUntil([panel, screen] { return panel->x() == screen.width() - TfrmAutoHide::VisibleStrip; }, 5000));
    Shot("param-panel-parked");
    // The socket differs from the lamp pressed last, so this starts a new component.
    PressRow(socket);
    EXPECT_EQ(panel->x(), screen.width() - panel->width()) << "out again for the new component";
}

} // namespace road
