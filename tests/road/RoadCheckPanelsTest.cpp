// The check panels in the real window: "孤立线构件检查" on runs drawn on the sample's page, its
// "√" cells locating the ends, "孤立点构件检查" on a lamp no run reaches, and "喷淋干管检查" over
// main pipes picked on a drawing page.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/recognition/unCaCorePipeItem.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/checks/unFrmBatchForms.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Shell/unShellForms.h"
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include "Forms/component_forms/unFrmZudProperties.h"

namespace road {
namespace {

// Sets and runs are built directly in the project's model, at view pixels, and the panels are then
// opened from the menus and read through their grids. Rows are found by component name, since the
// sample's own components may be listed as well.
class RoadCheckPanelsTest : public TRoadPages {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TfrmImage* View() const { return Main()->FImageForm; }
    TCaProject* Project() const { return Main()->GetCurProject(); }

    // To be called before anything is drawn: the helpers below need a project, a current page and
    // a view that has finished loading. The project is tested first, so the mediator is not asked
    // for a page while there is none.
    void WaitForSamplePage()
    {
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !View()->IsLoad();
        })) << "the sample project's first page never showed";
    }
    // The speciality is the same for all sets made here; what sets them apart is the digitizer
    // type and the subclass. The subclass goes on both the set and its template and stays empty
    // when the caller gives none.
    TCaComponentSet* AddSet(const QString& AName, TDigitizerType AType, const QString& ASubClass = QString())
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->SetDigitizerType(AType);
        temp->SetCompSubClass(ASubClass);
        set->SetCompSubClass(ASubClass);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(AType);
        // Taken before release() empties the unique_ptr, because the caller needs the set after
        // the list has received it.
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        return raw;
    }
    // A component of the set drawn on the current page through the view pixels.
    TCaDigitizerShape* Draw(TCaComponentSet* ASet, TCaShapeGraphicClass AClass, std::initializer_list<QPoint> APixels,
                            const QString& AName)
    {
        // The component is released from its base-type pointer and wrapped again for the project's
        // list. After that comp is borrowed, and the project must outlive its use.
        auto* comp = dynamic_cast<TCaComponent*>(ASet->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        // The name is what the tests look up in the grids, so it should differ from the other
        // names drawn in the same test.
        comp->SetName(AName);
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        TCaBluePrint* page = Mediator().GetCurBluePrint();
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(AClass));
        for (const QPoint& p : APixels) {
            // Pixels are converted at the present zoom and scroll. Runs that are to meet must
            // therefore be drawn without moving the view in between; equal pixels then give equal
            // drawing points.
            const TGPointF d = View()->ScreenToDrawing(p.x(), p.y());
            shape->GetPointList()->AddPoint(d.x, d.y, nullptr);
        }
        // The relation ties the section to the drawn shape, and the page path tells the component
        // where it is drawn. Both are in place before Calc runs.
        rawSection->SetRelation(shape);
        comp->AddBluePrintIDPath(page->GetIDPath());
        (void)comp->Calc();
        // The shape is returned and not the component, because a test watches the selection of its
        // points; the component can be reached from it through GetOwnerComponent.
        return shape;
    }
    void Click(Qt::MouseButton AButton, QPoint AAt)
    {
        // Painted at once, so the click that follows meets the present state of the page; the move
        // brings the pointer to the spot first.
        View()->Image->repaint();
        QTest::mouseMove(View()->Image, AAt);
        QTest::mouseClick(View()->Image, AButton, {}, AAt);
        QApplication::processEvents();
    }
    [[nodiscard]] bool ClickMenuItem(QPoint AAt, const char* AItem)
    {
        Click(Qt::RightButton, AAt);
        QMenu* menu = View()->popMenuImage;
        // The menu comes up as a result of the right click, so it is waited for, up to five
        // seconds.
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000))
            return false;
        QAction* item = View()->MenuItem(QString::fromLatin1(AItem));
        // When the item is not offered the menu is closed again, since an open popup would take
        // the clicks that follow.
        if (!item || !item->isVisible()) {
            menu->hide();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        return true;
    }
    // An item of the ribbon's "构件检查" menu, opened and clicked as a user does.
    [[nodiscard]] bool ClickCheckMenu(const char* AAction)
    {
        QMenu* menu = nullptr;
        // The menu is found by the caption of its button, and a later button with the same caption
        // and a menu would win. The action must be an item of that menu, as its rectangle there is
        // what gets clicked.
        for (QToolButton* button : Main()->rbnMain->findChildren<QToolButton*>())
            if (button->text() == U("构件检查") && button->menu())
                menu = button->menu();
        QAction* action = Action(AAction);
        // The enabled state is waited for and not just read, because the ribbon may catch up with
        // the page a little later.
        if (!menu || !action || !WaitUntil([action] { return action->isEnabled(); }, 5000))
            return false;
        menu->popup(Main()->mapToGlobal(QPoint(200, 200)));
        // The item's rectangle is asked for after the menu is on screen and laid out.
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QApplication::processEvents();
        return true;
    }
    // A page that is no drawing opened by a double click on its row of the pages list.
    [[nodiscard]] bool OpenPicturePage(const QString& AName)
    {
        QListWidget* list = Main()->FPagesFormObj->lbList;
        for (int i = 0; i < list->count(); ++i) {
            // The first row with exactly this name is opened; a name that is not listed ends in
            // false without a click.
            if (list->item(i)->text() != AName)
                continue;
            const QRect rect = list->visualItemRect(list->item(i));
            const QPoint at(rect.left() + 60, rect.center().y());
            // The first click settles on the row, the double click opens it, and the last release
            // lets go of the button that the double click pressed.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
            // The pages list and the mediator must agree on the page, and the load must be over;
            // any one of these alone could be true while the change is still under way.
            return WaitUntil([&] {
                TCaBluePrint* page = CurrentPage();
                return page && page->GetName() == AName && Mediator().GetCurBluePrint() == page && !View()->IsLoad();
            });
        }
        return false;
    }
    // For grids whose provider is a TZephraDataProvider; the cast is taken for granted here and in
    // Text.
    static int Rows(TZephraGrid* AGrid) { return dynamic_cast<TZephraDataProvider*>(AGrid->DataProvider())->GetRowCount(); }
    static QString Text(TZephraGrid* AGrid, int ARow, const QString& AField)
    {
        QString text;
        dynamic_cast<TZephraDataProvider*>(AGrid->DataProvider())->GetText(ARow, AField, text);
        return text;
    }
    // Gives the provider's row, the number ClickCell and Text expect, or -1 when the name is
    // absent. The tests assert that it is not negative before they use it.
    static int RowNamed(TZephraGrid* AGrid, const QString& AName)
    {
        for (int r = 0; r < Rows(AGrid); ++r)
            if (Text(AGrid, r, QStringLiteral("Name")) == AName)
                return r;
        return -1;
    }
    static void ClickCell(TZephraGrid* AGrid, int AColumn, int ARow)
    {
        // The provider's row is turned into the grid's raw row for the rectangle. The grid is not
        // scrolled, so the cell must be visible.
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(AColumn, AGrid->ProviderToRawRow(ARow)).center());
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(RoadCheckPanelsTest, IsolatedLinesAreListedLocatedAndFollowTheDrawing)
{
    WaitForSamplePage();
    TCaComponentSet* pipes = AddSet(QStringLiteral("检查管线"), tdtLines);
    // The lone run lies 140 pixels above the main run. The branch starts free at 160, 300 and ends
    // at 160, 200, in the middle of the main run from 60 to 260, so it has one open and one
    // connected end.
    TCaDigitizerShape* lone = Draw(pipes, TCaShapeLine::StaticClass(), {{60, 60}, {260, 60}}, QStringLiteral("检查孤立管"));
    Draw(pipes, TCaShapeLine::StaticClass(), {{60, 200}, {260, 200}}, QStringLiteral("检查干管"));
    Draw(pipes, TCaShapeLine::StaticClass(), {{160, 300}, {160, 200}}, QStringLiteral("检查支管"));
    View()->RefreshImage(true);

    ASSERT_TRUE(ClickCheckMenu("actCheckIsolatedLine"));
    TfrmCheckIsolatedLine* panel = frmCheckIsolatedLine;
    ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); }));
    TZephraGrid* grid = panel->Grid();
    const int loneRow = RowNamed(grid, QStringLiteral("检查孤立管"));
    const int teeRow = RowNamed(grid, QStringLiteral("检查支管"));
    ASSERT_GE(loneRow, 0);
    ASSERT_GE(teeRow, 0);
    // "√" marks an open end and "×" a connected one, start before end. The lone run is open at
    // both, giving "√√"; the branch is open at its start and joined at its end, giving "√×".
    EXPECT_EQ(Text(grid, loneRow, QStringLiteral("PointStart")) + Text(grid, loneRow, QStringLiteral("PointEnd")), U("√√"));
    EXPECT_EQ(Text(grid, teeRow, QStringLiteral("PointStart")) + Text(grid, teeRow, QStringLiteral("PointEnd")), U("√×"));
    Shot(QStringLiteral("1-isolated-lines"), panel);

    // The connected end of the branch does nothing; the lone run's end starts its move.
    ClickCell(grid, 3, teeRow);
    EXPECT_EQ(Mediator().GetCommand(), nullptr);
    ClickCell(grid, 3, loneRow);
    // Points count from 0, so point 1 is the second one, the end drawn at pixel 260, 60.
    ASSERT_TRUE(WaitUntil([&] { return lone->GetPointList()->GetPoint(1)->GetSelected(); }));
    ASSERT_NE(Mediator().GetCommand(), nullptr);
    EXPECT_EQ(Mediator().GetCommand()->ClassName(), QStringLiteral("TCaMoveEndpointCommand"));
    Shot(QStringLiteral("2-located"));
    // Sent before the next step, which adds to the drawing and should not do so in the middle of a
    // move.
    Key(Qt::Key_Escape);

    // With the real-time list a drawing edit shows at once.
    QTest::mouseClick(panel->chkRTRefresh, Qt::LeftButton);
    // While the list follows the drawing by itself, the button for refreshing by hand is switched
    // off.
    EXPECT_FALSE(panel->btnRefresh->isEnabled());
    // The number of rows is compared with an earlier count and not a fixed one, as the sample may
    // have isolated lines of its own.
    const int before = Rows(grid);
    // This run from 300, 300 to 400, 300 touches none of the others, so it adds exactly one row
    // and changes no other row's state.
    Draw(pipes, TCaShapeLine::StaticClass(), {{300, 300}, {400, 300}}, QStringLiteral("检查新管"));
    // Draw writes to the model without an editing command, so the test itself marks the project as
    // changed and tells the forms. The refresh button is not pressed, which leaves the real-time
    // list as the cause of the new row.
    Project()->SetDirty(true);
    View()->UpdateAllRelativeForm();
    ASSERT_TRUE(WaitUntil([&] { return Rows(grid) == before + 1; }));
    EXPECT_GE(RowNamed(grid, QStringLiteral("检查新管")), 0);
    QTest::mouseClick(panel->btnExit, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([panel] { return !panel->isVisible(); }));
}

TEST_F(RoadCheckPanelsTest, IsolatedPointsAreListedByPage)
{
    WaitForSamplePage();
    TCaComponentSet* lamps = AddSet(QStringLiteral("检查灯"), tdtPoint);
    Draw(lamps, TCaShapePoint::StaticClass(), {{500, 400}}, QStringLiteral("检查孤灯"));
    View()->RefreshImage(true);
    // Kept from before the panel opens, to be compared with both the tree's current item and the
    // page column of the row.
    const QString pageName = CurrentPage()->GetName();

    ASSERT_TRUE(ClickCheckMenu("actCheckPointComp"));
    TfrmCheckPointComp* panel = frmCheckPointComp;
    ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); }));
    QTreeWidget* tree = panel->tvBluePrintList;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), U("所有图纸"));
    ASSERT_NE(tree->currentItem(), nullptr);
    // The tree opens on the current page and not on its root for all drawings, so the grid starts
    // with the components of this page.
    EXPECT_EQ(tree->currentItem()->text(0), pageName);
    const int row = RowNamed(panel->Grid(), QStringLiteral("检查孤灯"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(Text(panel->Grid(), row, QStringLiteral("BluePrintNameStr")), pageName);
    Shot(QStringLiteral("1-isolated-points"), panel);
    ClickCell(panel->Grid(), 1, row);
    // The row click must have made the lamp's shape the current one. The component behind it is
    // compared by name, since the shape that Draw returned was not kept.
    auto* located = dynamic_cast<TCaDigitizerShape*>(Mediator().GetCurBaseShape());
    ASSERT_NE(located, nullptr);
    EXPECT_EQ(located->GetOwnerComponent()->GetName(), QStringLiteral("检查孤灯"));
    QTest::mouseClick(panel->jvbtbtnExit, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([panel] { return !panel->isVisible(); }));
}

TEST_F(RoadCheckPanelsTest, PickedMainPipesOpenTheirPageAndLoseTheHighlightOnClose)
{
    WaitForSamplePage();
    const QString samplePage = CurrentPage()->GetName();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString plan = QDir(folder.path()).filePath(U("喷淋.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CA_ROAD_FIXTURES "/cad/sample_r14.dxf"), plan));
    // QFile::copy carries the permissions over, so a read-only fixture would give a read-only
    // copy. The owner's write permission is added to the copy alone.
    QFile::setPermissions(plan, QFile::permissions(plan) | QFileDevice::WriteOwner);
    AddDrawingPages(folder.path());
    // Taken right after the pages are added, while the new drawing is the current page. The test
    // goes back to the sample page later and needs this pointer to recognise the drawing.
    TCaBluePrint* drawing = Mediator().GetCurBluePrint();
    // Three lines of the drawing taken as main pipes, as the sprinkler recognition keeps them.
    std::vector<quint64> handles;
    // The rectangle covers the whole drawing. The first three lines are kept in the order the view
    // gives them; the loop runs on but adds no more.
    for (TsgDXFEntity* entity : View()->GetEntitiesInRect(QRectF(-1e9, -1e9, 2e9, 2e9)))
        if (dynamic_cast<TsgDXFLine*>(entity) && handles.size() < 3)
            handles.push_back(entity->Handle());
    ASSERT_EQ(handles.size(), 3u);
    for (quint64 handle : handles) {
        // A main pipe is kept as an entity handle together with the id of its page, so the panel
        // can find it again when another page is open. The items go in the order of the handles,
        // which the names 1 to 3 follow.
        auto item = std::make_unique<TCaCorePipeItem>(handle, drawing->GetID());
        item->SetBlueprintNameStr(drawing->GetName());
        item->SetOwner(drawing->GetSelCorePipeList());
        (void)drawing->GetSelCorePipeList()->IOwningList::Add(std::move(item));
    }
    // The drawing must not be the current page when the panel opens; otherwise the click on a pipe
    // could not show that it opens the page.
    ASSERT_TRUE(OpenPicturePage(samplePage));

    ASSERT_TRUE(ClickCheckMenu("actCheckCorePipe"));
    TfrmCheckCorePipe* panel = frmCheckCorePipe;
    ASSERT_TRUE(WaitUntil([panel] { return panel->isVisible(); }));
    // One entry: the page with picked pipes is listed although it is not the open one, and the
    // sample page, which has none, is left out.
    ASSERT_EQ(panel->tvBluePrintList->topLevelItemCount(), 1);
    EXPECT_EQ(panel->tvBluePrintList->topLevelItem(0)->text(0), drawing->GetName());
    TZephraGrid* grid = panel->Grid();
    ASSERT_EQ(Rows(grid), 3);
    EXPECT_EQ(Text(grid, 0, QStringLiteral("Name")), U("喷淋干管1"));
    EXPECT_EQ(Text(grid, 1, QStringLiteral("Name")), U("喷淋干管2"));
    EXPECT_EQ(Text(grid, 2, QStringLiteral("Name")), U("喷淋干管3"));
    Shot(QStringLiteral("1-main-pipes"), panel);

    // Row 1 is the second pipe, so handles[1] is expected below. A middle row also tells a right
    // answer from one that just takes the first or the last.
    ClickCell(grid, 0, 1);
    // The page is waited for before the highlight, because the pipe can be shown once its drawing
    // is loaded.
    ASSERT_TRUE(WaitUntil([&] { return Mediator().GetCurBluePrint() == drawing && !View()->IsLoad(); }));
    ASSERT_TRUE(WaitUntil([&] { return View()->CurCorePipe() != nullptr; }));
    EXPECT_EQ(View()->CurCorePipe()->Handle(), handles[1]);
    Shot(QStringLiteral("2-located"));
    QTest::mouseClick(panel->jvbtbtnExit, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([panel] { return !panel->isVisible(); }));
    // Checked after the panel has gone, as it is the closing that must take the highlight away.
    EXPECT_EQ(View()->CurCorePipe(), nullptr);
}

TEST_F(RoadCheckPanelsTest, TheWiringSituationOfATrayListsItsCablesAndOpensTheirProperties)
{
    WaitForSamplePage();
    // Trays and cables are both line sets of one speciality; the subclass is what tells them
    // apart.
    TCaComponentSet* trays = AddSet(QStringLiteral("检查桥架"), tdtLines, QStringLiteral("电缆桥架"));
    TCaComponentSet* cables = AddSet(QStringLiteral("检查电缆"), tdtLines, QStringLiteral("电缆"));
    Draw(trays, TCaShapeLine::StaticClass(), {{60, 100}, {460, 100}}, QStringLiteral("检查桥架"));
    // Three cables end to end on the tray: 60 to 160, 160 to 260 and 260 to 360. The tray runs on
    // to 460, so its last 100 pixels carry no cable.
    for (int i = 0; i < 3; ++i)
        Draw(cables, TCaShapeLine::StaticClass(), {{60 + 100 * i, 100}, {160 + 100 * i, 100}},
             QStringLiteral("检查电缆%1").arg(i + 1));
    View()->RefreshImage(true);
    // At x 420 there is just the tray, past the last cable's end at 360, so the click cannot pick
    // a cable by mistake.
    Click(Qt::LeftButton, {420, 100});
    ASSERT_NE(Mediator().GetCurBaseShape(), nullptr);

    QStringList rows;
    bool propertiesOpened = false;
    // The answer is set before the menu is used, because the dialog is modal and has to be worked
    // while it is open. What it finds goes into the variables above, which must live until the
    // last wait is over.
    Answers.Then([&](QWidget* AWindow) {
        // The cast gives null for any other window. The assert then leaves this answer and the
        // message shows the text of the window that came.
        auto* dialog = qobject_cast<TfrmShowLineComp*>(AWindow);
        ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
        TZephraGrid* grid = dialog->Grid();
        // Read while the dialog is up; the comparison is made at the end, when the grid may be
        // gone.
        for (int r = 0; r < Rows(grid); ++r)
            rows << Text(grid, r, QStringLiteral("Name"));
        Shot(QStringLiteral("1-wiring"), dialog);
        // The answer for the properties window is queued before the click on the cell that opens
        // it, for the same reason.
        Answers.Then([&](QWidget* AProperties) {
            auto* properties = qobject_cast<TfrmZudProperties*>(AProperties);
            ASSERT_NE(properties, nullptr) << WindowText(AProperties).toStdString();
            propertiesOpened = properties->windowTitle() == U("构件属性");
            Shot(QStringLiteral("2-properties"), properties);
            QTest::mouseClick(properties->btnCancel, Qt::LeftButton);
        });
        // Row 0 is the tray itself, so row 1 is the first cable.
        ClickCell(grid, 2, 1);
        // The nested answer must be used up and this dialog be the active modal window again
        // before its button is pressed; while the properties are open they would block the click.
        ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && QApplication::activeModalWidget() == dialog; }));
        QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickMenuItem({420, 100}, "miShowLineComp")) << "查看配线状况 is not offered";
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    // The tray comes first and its cables follow in the order they were drawn, from left to right.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("检查桥架"), QStringLiteral("检查电缆1"), QStringLiteral("检查电缆2"),
                                 QStringLiteral("检查电缆3")}));
    EXPECT_TRUE(propertiesOpened);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
