// The component table "构件表" as a user opens it from the main window: the dock shows the
// project's components in their tree, and a click on a component row makes it the current
// component with its shapes selected on the drawing.
#include "RoadPageSupport.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "CommForm/estimating/unCaEstimatingTreeView.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/library_forms/unFrmEstimating.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/unImgView32.h"
#include <QDockWidget>
#include <QMenu>
#include <QToolBar>

namespace {

using road::U;

// The lookups below search the main window afresh on every call and keep no pointers, so they
// follow whatever the window holds at that moment. Project, Table and Dock can return null, so a
// test asserts on them before it uses the result.
class RoadComponentTable : public road::TRoad {
protected:
    TCaProject* Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }
    TfrmEstimating* Table() const { return Main()->findChild<TfrmEstimating*>(); }
    // The dock is told from the window's other docks by its title alone, so this title and the one
    // the program sets must stay equal.
    QDockWidget* Dock() const
    {
        for (QDockWidget* dock : Main()->findChildren<QDockWidget*>())
            if (dock->windowTitle() == U("构件表"))
                return dock;
        return nullptr;
    }
    TfrmImage* View() const { return Main()->FImageForm; }
    // The dock shown and its tree filled.
    void ShowTable()
    {
        QDockWidget* dock = Dock();
        // A failed ASSERT ends only this helper, not the test that called it. The tests therefore
        // check for a usable row afterwards instead of relying on the helper.
        ASSERT_NE(dock, nullptr);
        if (dock->isHidden()) {
            // ClickRibbon comes first, and the action is triggered directly only when that click
            // returns false. The comma expression yields true, so the assertion passes on either
            // path. Whether the dock really opened is settled by the wait below.
            ASSERT_TRUE(ClickRibbon("actEstimatingForm") || (Action("actEstimatingForm")->trigger(), true));
        }
        dock->raise();
        // Being visible is not enough: the tree also has to be done waiting and hold at least one
        // row beyond its title rows. Otherwise a caller could search a grid that is still empty.
        ASSERT_TRUE(road::WaitUntil([&] {
            return Table()->isVisible() && !Table()->IsWaiting() &&
                   Table()->zdgEstimating->RowCount() > Table()->zdgEstimating->TitleRows();
        }));
    }
    // Gives one string per data row, columns 1 and 2 joined by a bar. Comparing two such lists
    // checks the row count, the row order and both texts at once.
    QStringList GridTexts() const
    {
        QStringList texts;
        TZephraGrid* grid = Table()->zdgEstimating;
        for (int row = grid->TitleRows(); row < grid->RowCount(); ++row)
            texts << grid->GetCellText(1, row) + U("|") + grid->GetCellText(2, row);
        return texts;
    }
    // The first component row whose component has a shape on the current page.
    int RowWithShapeOnPage(TCaComponent*& AComp) const
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
        TCaBluePrint* page = pages ? pages->GetCurrent() : nullptr;
        TZephraGrid* grid = Table()->zdgEstimating;
        // With no current page the loop does not run and the result is -1. AComp is written only
        // when a row is found, so the caller must check the row before it touches the component.
        for (int row = grid->TitleRows(); page && row < grid->RowCount(); ++row) {
            auto* item = dynamic_cast<unCaEstimatingTreeView::TCaBaseViewItem*>(Table()->GetViewItem(row));
            auto* comp = item ? dynamic_cast<TCaComponent*>(item->GetDataObject()) : nullptr;
            // Rows whose item carries no component, and those with digitizer type code 0, are
            // passed over before any sections are read.
            if (!comp || item->GetDigitizerTypeCode() == 0)
                continue;
            TCaSectionShapeList* sections = comp->GetSectionShapeList();
            // A section may have no shape, so the pointer is tested before its page is asked for.
            // One shape on the current page is enough to accept the row.
            for (int s = 0; s < sections->Count(); ++s)
                if (TCaDigitizerShape* shape = sections->GetSection(s)->GetDigitizerShape();
                    shape && shape->GetBluePrint() == static_cast<ICaBluePrint*>(page)) {
                    AComp = comp;
                    return row;
                }
        }
        return -1;
    }
};

} // namespace

TEST_F(RoadComponentTable, TheDockShowsTheTreeAndARowClickSelectsItsShapes)
{
    ASSERT_NE(Project(), nullptr);
    ASSERT_GT(Project()->GetCaComponentList()->Count(), 0);
    QDockWidget* dock = Dock();
    ASSERT_NE(dock, nullptr);
    ASSERT_NE(Table(), nullptr);
    // "构件表" toggles the dock: shown once, hidden and shown again.
    if (!dock->isHidden()) {
        // This puts the dock into a known hidden state whichever way the window started, so that
        // the next click on the same toggle must show it.
        ASSERT_TRUE(ClickRibbon("actEstimatingForm") || (Action("actEstimatingForm")->trigger(), true));
    }
    ASSERT_TRUE(dock->isHidden());
    ASSERT_TRUE(ClickRibbon("actEstimatingForm") || (Action("actEstimatingForm")->trigger(), true));
    // Raising brings the dock to the front if it shares its place with others as tabs. Without
    // that the table could stay covered and the wait for its visibility would run out.
    dock->raise();
    ASSERT_TRUE(road::WaitUntil([&] { return dock->isVisible() && Table()->isVisible(); }));
    // The picture of the wait panel is taken only if the filling is still under way. A fast fill
    // skips it, and no check depends on it.
    if (Table()->IsWaiting())
        Shot(QStringLiteral("wait-panel"));
    ASSERT_TRUE(road::WaitUntil([&] {
        return !Table()->IsWaiting() && Table()->zdgEstimating->RowCount() > Table()->zdgEstimating->TitleRows();
    }));
    TZephraGrid* grid = Table()->zdgEstimating;
    // The first row is a floor of the project.
    EXPECT_FALSE(grid->GetCellText(1, grid->TitleRows()).isEmpty());
    Shot(QStringLiteral("filled-tree"));

    TCaComponent* comp = nullptr;
    const int row = RowWithShapeOnPage(comp);
    ASSERT_GE(row, 0) << "a component drawn on the current page has a row";
    // CellRect is read immediately before the click, and the event goes to the viewport, the child
    // widget that receives the mouse in a scroll area.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center());
    // The table's own selection and the project's current component are held apart, so both are
    // compared with the component found through the row.
    EXPECT_EQ(Table()->SelectComp(), comp);
    EXPECT_EQ(Project()->GetCaComponentList()->GetCurrentCaComponent(), comp);
    TCaSectionShapeList* sections = comp->GetSectionShapeList();
    // One selected shape among the component's sections satisfies the check; sections without a
    // shape are skipped.
    bool selected = false;
    for (int s = 0; s < sections->Count(); ++s)
        if (TCaDigitizerShape* shape = sections->GetSection(s)->GetDigitizerShape())
            selected = selected || shape->GetSelected();
    EXPECT_TRUE(selected);
    Shot(QStringLiteral("row-chosen"));
}

TEST_F(RoadComponentTable, TheRowMenuShowsTheTypeViewerAndAHiddenDockWaitsForItsShowing)
{
    ASSERT_NE(Project(), nullptr);
    QDockWidget* dock = Dock();
    ShowTable();
    TZephraGrid* grid = Table()->zdgEstimating;
    TCaComponent* comp = nullptr;
    const int row = RowWithShapeOnPage(comp);
    ASSERT_GE(row, 0);
    // The category is kept to show later that opening the type viewer and leaving it by its button
    // changes nothing in the component.
    const QString category = comp->GetCompCategory();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center());

    // Right button on the row, then "层次结构属性" in the menu: the type viewer, left by "确定".
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->CellRect(1, row).center());
    ASSERT_TRUE(road::WaitUntil([&] { return Table()->pmEstimating->isVisible(); }));
    EXPECT_TRUE(Table()->actTypeEdit->isVisible());
    QString shownTitle;
    // The answer is queued before the menu click that opens the viewer. It also records the title,
    // and a title that is no longer empty tells the wait below that the window came up and was
    // handled.
    Answers.Then([&](QWidget* AWindow) {
        shownTitle = AWindow->windowTitle();
        Shot(QStringLiteral("type-viewer"), AWindow);
        QTest::mouseClick(road::FindButton(AWindow, U("确定")), Qt::LeftButton);
    });
    QMenu* menu = Table()->pmEstimating;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Table()->actTypeEdit).center());
    ASSERT_TRUE(road::WaitUntil([&] { return !shownTitle.isEmpty(); }));
    EXPECT_EQ(shownTitle, U("构件类型属性"));
    EXPECT_EQ(comp->GetCompCategory(), category);
    ASSERT_TRUE(road::WaitUntil([&] { return !Table()->IsWaiting(); }));

    // Delete asks first; "否" keeps the component.
    const int count = Project()->GetCaComponentList()->Count();
    // The row is looked up again because the table may have been rebuilt after the viewer closed,
    // and the old row number could then belong to another component.
    const int again = Table()->RowOfComponent(comp);
    ASSERT_GE(again, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, again).center());
    // The refusal has to be queued before Delete is pressed, since the question appears in
    // response to that key. The unchanged count then shows that the component was kept.
    Answers.ThenClick(U("否"));
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::qWait(50);
    EXPECT_EQ(Project()->GetCaComponentList()->Count(), count);

    // "反查图元" on a component drawn on the other page opens that page.
    auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
    // Pages are compared by their ID path. With no current page the path is empty, and any
    // component that has a page then counts as lying elsewhere.
    const QString shownPage = pages->GetCurrent() ? pages->GetCurrent()->GetIDPath() : QString();
    TCaComponent* elsewhere = nullptr;
    int elsewhereRow = -1;
    for (int r = grid->TitleRows(); r < grid->RowCount() && !elsewhere; ++r) {
        auto* item = dynamic_cast<unCaEstimatingTreeView::TCaBaseViewItem*>(Table()->GetViewItem(r));
        auto* c = item ? dynamic_cast<TCaComponent*>(item->GetDataObject()) : nullptr;
        if (c && item->GetDigitizerTypeCode() != 0 && !c->GetFirstBluePrintIDPath().isEmpty() &&
            c->GetFirstBluePrintIDPath() != shownPage) {
            elsewhere = c;
            elsewhereRow = r;
        }
    }
    ASSERT_NE(elsewhere, nullptr) << "the sample has a component on its second page";
    // Scrolled to, as the user scrolls, then clicked.
    grid->SetTopRow(elsewhereRow);
    // The short wait lets the scroll take effect before CellRect is read, so the click lands where
    // the row is now drawn.
    QTest::qWait(20);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, elsewhereRow).center());
    ASSERT_TRUE(road::WaitUntil([&] { return !Table()->IsWaiting(); }));
    // This is an ASSERT because the toolbar action that follows works from the selected component;
    // with another one selected, the page check would prove nothing.
    ASSERT_EQ(Table()->SelectComp(), elsewhere);
    QTest::mouseClick(Table()->ToolBar1->widgetForAction(Table()->actLocate), Qt::LeftButton);
    ASSERT_TRUE(road::WaitUntil([&] { return pages->GetCurrent() && pages->GetCurrent()->GetIDPath() == elsewhere->GetFirstBluePrintIDPath(); }))
        << "the component's page is shown";
    Shot(QStringLiteral("located-page"));

    // Hidden, the table only notes a model change; shown again it reloads once.
    ASSERT_TRUE(ClickRibbon("actEstimatingForm") || (Action("actEstimatingForm")->trigger(), true));
    ASSERT_TRUE(road::WaitUntil([&] { return dock->isHidden(); }));
    // The number of finished passes is the measure here. If it is 3 before the notification, it
    // must still be 3 while the dock is hidden and become 4 once it is shown again.
    const int passes = Table()->CompletedPasses();
    Project()->NotifyObservers(nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(Table()->NeedRefresh());
    EXPECT_EQ(Table()->CompletedPasses(), passes);
    ASSERT_TRUE(ClickRibbon("actEstimatingForm") || (Action("actEstimatingForm")->trigger(), true));
    dock->raise();
    ASSERT_TRUE(road::WaitUntil([&] { return Table()->CompletedPasses() == passes + 1 && !Table()->IsWaiting(); }));
    EXPECT_FALSE(Table()->NeedRefresh());
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}

// A run begun, paused by the right button, one click and Esc, with the table open: the table
// lets go of what the run's end frees and shows the project as a fresh build shows it.
TEST_F(RoadComponentTable, ARunEndedByEscWhileTheTableIsOpenLeavesTheTableWhole)
{
    ASSERT_NE(Project(), nullptr);
    ShowTable();
    ASSERT_TRUE(road::OpenPage(Main(), U("二层平面图")));
    ASSERT_TRUE(road::ClickProjectSet(Main(), U("JDG20")));
    TCaImageMediator& m = TCaImageMediator::GetInstance();
    // Choosing the set may start drawing at once or merely enable the start action. Both are
    // accepted, and the ribbon is clicked only in the second case.
    ASSERT_TRUE(road::WaitUntil([&] { return m.GetInDrawing() || Action("actStartDraw")->isEnabled(); }));
    if (!m.GetInDrawing()) {
        ASSERT_TRUE(ClickRibbon("actStartDraw"));
    }
    ASSERT_TRUE(road::WaitUntil([&] { return m.GetInDrawing(); }));

    auto* canvas = View()->Image;
    // The second point is offset by 120 and 40 pixels from the centre of the canvas, so the left
    // click falls on a different spot from the right click.
    const QPoint a = canvas->rect().center(), b = a + QPoint(120, 40);
    QTest::mouseMove(canvas, a);
    QTest::mouseClick(canvas, Qt::RightButton, {}, a);
    QTest::qWait(50);
    QTest::mouseMove(canvas, b);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, b);
    QTest::qWait(50);
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Escape);
    QTest::qWait(50);
    Shot(QStringLiteral("after-esc"));
    ASSERT_TRUE(road::WaitUntil([&] { return !Table()->IsWaiting(); }));
    // The first wait can succeed before a rebuild caused by the end of the run has even begun. The
    // pause gives such a rebuild time to start, and the second wait sees it through. The grab then
    // paints the grid, so its rows are drawn from what it holds now.
    QTest::qWait(100);
    ASSERT_TRUE(road::WaitUntil([&] { return !Table()->IsWaiting(); }));
    (void)Table()->zdgEstimating->grab();
    // The texts are copied before the refresh, which rebuilds the view from the project. Equal
    // lists mean the table had already caught up by itself.
    const QStringList shown = GridTexts();
    Table()->RefreshView(true);
    EXPECT_EQ(shown, GridTexts());
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
}
