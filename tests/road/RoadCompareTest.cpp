// The project comparison as a user reaches it: "比对工程" with a copy of the sample project
// picked in the open dialog, the comparison window, a double click on a row opening the
// reverse lookup "对量反查" on the pages, and everything given back when the lookup closes.
#include "RoadPageSupport.h"
#include "RoadSupport.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/view/fmImage.h"
#include "Forms/reports/unCaCompSummaryOnBP.h"
#include "Forms/reports/unCaComparisonOutcome.h"
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "Forms/reports/unReportForms.h"
#include "Shell/forms/fmOpenProject.h"
#include "Shell/forms/fmPrjFileExplorer.h"
#include "Shell/docking/fmNavigator.h"
#include "Shell/unShellForms.h"
#include <QListWidget>
#include <QToolBox>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <set>

namespace road {
namespace {

using TVisibility = std::map<std::pair<QString, QString>, bool>;

// Fixture with two equal projects: the sample open in the main window and a copy of it in a
// temporary folder. The tests compare the two or reach the lookup from the summary panel, and use
// Visibility before and after to show that the pages are given back unchanged.
class RoadCompareTest : public TRoad {
protected:
    void SetUp() override
    {
        TRoad::SetUp();
        // The project opens some time after the base set-up, and its folder is needed for the
        // copy.
        ASSERT_TRUE(WaitUntil([this] { return Project() != nullptr; }));
        // The second project: the sample's folder copied beside, as a user copies a project.
        FSecond = QDir(FDir.path()).filePath(U("比对工程"));
        CopyFolder(Project()->GetLoadSavePath(), FSecond);
        // CopyFolder reports nothing, so the main file is looked for to prove that the copy can be
        // opened.
        ASSERT_TRUE(QFileInfo::exists(FSecond + U("/") + TCaDocument::MainFileName));
    }

    TCaProject* Project() const { return Main()->GetCurProject(); }
    TfrmLocateCompSummary* Lookup() const
    {
        // Null until a lookup has been started, and asked anew in each poll. The tests check it
        // for null before the first use.
        TCaLocateCompSummaryCommand* command = LocateCompSummaryCommand();
        return command ? command->Form() : nullptr;
    }
    static void CopyFolder(const QString& AFrom, const QString& ATo)
    {
        // Files alone are listed, so an empty folder is not taken over. The target is expected to
        // be new, because QFile::copy does not overwrite.
        QDirIterator it(AFrom, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(AFrom).relativeFilePath(file);
            // Tested on the relative path, so it concerns entries at the top of the project
            // folder: "TmpData/a" is left out, "Sub/TmpData/a" is copied.
            if (relative.startsWith(U("TmpData")))
                continue;
            const QString target = QDir(ATo).filePath(relative);
            // QFile::copy does not create folders, so the path is made before each file.
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
    }
    // Every drawn shape of every page with its visibility, by page and shape ID.
    TVisibility Visibility() const
    {
        // Two of these maps are equal just when they hold the same shapes with the same
        // visibility, so a comparison also notices a shape added or lost. Pages without a shape
        // list add nothing.
        TVisibility seen;
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
        for (int p = 0; pages && p < pages->Count(); ++p) {
            TCaBluePrint* page = pages->GetBluePrint(p);
            TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
            for (int i = 0; shapes && i < shapes->Count(); ++i)
                seen[{page->GetID(), shapes->GetShape(i)->GetID()}] = shapes->GetShape(i)->GetVisible();
        }
        return seen;
    }
    // The IDs of the shapes the summary's components draw.
    static std::set<QString> ShapesOf(TCaCompSummary* ASummary)
    {
        std::set<QString> ids;
        // Made with false, so the list borrows the shapes. Clearing it between two components must
        // not delete what the pages still draw.
        TObjectList shapes(false);
        for (TObject* obj : ASummary->GetRelatedCompList()) {
            auto* comp = dynamic_cast<TCaComponent*>(obj);
            if (!comp)
                continue;
            shapes.Clear();
            // Starts from the root component if there is one, so the shapes of the whole assembly
            // count even when the summary refers to a part of it. Parts that share a root give the
            // same IDs again, which the set absorbs.
            auto* root = dynamic_cast<TCaComponent*>(comp->GetRootComp());
            (root ? root : comp)->GetShapeList(&shapes);
            for (int i = 0; i < shapes.Count(); ++i)
                if (auto* shape = dynamic_cast<TCaBaseShape*>(shapes.Items(i)))
                    ids.insert(shape->GetID());
        }
        return ids;
    }
    // The comparison row of a source summary with components on a page; -1 when none.
    int RowWithPages(TCaCompSummary** ASummary) const
    {
        // Returns a provider row, which callers must map with ProviderToRawRow before they use it
        // on the grid. ASummary is written only when a row is found.
        TZephraGrid* grid = frmComparisonOutcome->zqgComparisonOutcome;
        IZephraDataProvider* provider = grid->GetProvider();
        for (int row = 0; row < provider->GetRowCount(); ++row) {
            auto* item = dynamic_cast<TCaComparisonOutcomeItem*>(provider->GetRowDataObj(row));
            // Rows without a source path have no summary in the open project and cannot be looked
            // up there.
            if (!item || item->GetSrcSummaryIdPath().isEmpty())
                continue;
            auto* summary = dynamic_cast<TCaCompSummary*>(Project()->FindItemByIDPath(item->GetSrcSummaryIdPath()));
            if (!summary || ShapesOf(summary).empty())
                continue;
            // Shapes alone are not enough: the test later takes the first page from a component's
            // page path, so one component with such a path is required here.
            for (TObject* obj : summary->GetRelatedCompList())
                if (auto* comp = dynamic_cast<TCaComponent*>(obj); comp && !comp->GetBluePrintIDPathList().isEmpty()) {
                    *ASummary = summary;
                    return row;
                }
        }
        return -1;
    }
    // Picks the folder in the open dialog's list and opens it.
    void ThenPick(const QString& AParent, const QString& AName)
    {
        // The names are captured by value, because the handler runs after ThenPick has returned.
        // It has to be queued before the click that opens the dialog.
        Answers.Then([AParent, AName](QWidget* AWindow) {
            auto* dialog = qobject_cast<TfrmOpenProject*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            TfrmPrjFileExplorer* explorer = dialog->PrjFileExplorer;
            explorer->BrowseTo(AParent);
            QListView* list = explorer->lvFiles;
            QModelIndex entry;
            // The listing may fill in after the folder is entered, so the model and its root are
            // asked again in each poll until the name turns up.
            ASSERT_TRUE(WaitUntil([&] {
                QAbstractItemModel* model = list->model();
                for (int r = 0; model && r < model->rowCount(list->rootIndex()); ++r)
                    if (model->index(r, 0, list->rootIndex()).data().toString() == AName)
                        entry = model->index(r, 0, list->rootIndex());
                return entry.isValid();
            })) << "the copy is not listed";
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
            // The open button becomes usable once the picked folder is accepted; a click before
            // that would do nothing.
            ASSERT_TRUE(WaitUntil([&] { return dialog->btnOpen->isEnabled(); }));
            QTest::mouseClick(dialog->btnOpen, Qt::LeftButton);
        });
    }
    // The button works the other way round from its name: checked means colours, unchecked means
    // black and white.
    bool BlackOrWhite() const { return !Main()->FImageForm->BlackOrWhite->isChecked(); }

    QTemporaryDir FDir;
    QString FSecond;
};

// Goes from the ribbon through the comparison to the lookup and back, then filters the rows, and
// at the end closes the comparison under a running lookup. The view is put into an unusual state
// first, so that giving it back can be told from a plain reset.
TEST_F(RoadCompareTest, CompareWithACopyAndLookASummaryUpOnItsPages)
{
    ThenPick(FDir.path(), U("比对工程"));
    ASSERT_TRUE(ClickRibbon("actCompareProject"));
    ASSERT_TRUE(WaitUntil([] { return frmComparisonOutcome && frmComparisonOutcome->isVisible(); }))
        << Answers.Unexpected.join(U(" / ")).toStdString();
    EXPECT_EQ(frmComparisonOutcome->windowTitle(), U("工程比对结果展示"));
    EXPECT_EQ(frmComparisonOutcome->lblHint->text(), U("双击对比记录可反查图元   "));
    TZephraGrid* grid = frmComparisonOutcome->zqgComparisonOutcome;
    ASSERT_GT(grid->GetProvider()->GetRowCount(), 1);
    Shot(U("compare-1-outcome"), frmComparisonOutcome);

    // The view in black and white, a shape hidden by the user: both come back after the lookup.
    if (!BlackOrWhite())
        Main()->FImageForm->BlackOrWhite->click();
    ASSERT_TRUE(BlackOrWhite());
    TCaCompSummary* summary = nullptr;
    // This is a provider row, so it is mapped before each use on the grid below.
    const int row = RowWithPages(&summary);
    ASSERT_GE(row, 0) << "no summary of the sample lies on a page";
    const std::set<QString> mine = ShapesOf(summary);
    TCaComponent* first = nullptr;
    // RowWithPages has made sure that such a component exists, so first is set when the loop ends.
    for (TObject* obj : summary->GetRelatedCompList())
        if (auto* comp = dynamic_cast<TCaComponent*>(obj); comp && !comp->GetBluePrintIDPathList().isEmpty()) {
            first = comp;
            break;
        }
    auto* firstPage = dynamic_cast<TCaBluePrint*>(Project()->FindItemByIDPath(first->GetBluePrintIDPathList().first()));
    ASSERT_TRUE(firstPage);
    TCaBaseShape* userHidden = nullptr;
    TCaDigitizerShapeList* pageShapes = firstPage->GetDigitizerShapeList();
    // Looks for a shape on that page which the summary does not own. There may be none, hence the
    // null checks around its uses.
    for (int i = 0; i < pageShapes->Count() && !userHidden; ++i)
        if (!mine.count(pageShapes->GetShape(i)->GetID()))
            userHidden = pageShapes->GetShape(i);
    if (userHidden)
        userHidden->SetVisible(false);
    // Taken after the shape was hidden, so a lookup that simply shows everything on closing would
    // fail the comparison.
    const TVisibility before = Visibility();

    // A double click on the row hides the comparison and opens the lookup on the first page.
    grid->SetTopRow(qMax(grid->TitleRows(), grid->ProviderToRawRow(row) - 2));
    const QPoint at = grid->CellRect(1, grid->ProviderToRawRow(row)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(WaitUntil([this] { return Lookup() && Lookup()->isVisible() && !frmComparisonOutcome->isVisible(); }));
    EXPECT_EQ(Lookup()->windowTitle(), U("对量反查"));
    EXPECT_TRUE(Lookup()->HeaderText().startsWith(summary->GetDisplayName() + U(":")))
        << Lookup()->HeaderText().toStdString();
    ASSERT_GT(Lookup()->DataList()->Count(), 0);
    EXPECT_FALSE(BlackOrWhite()) << "the lookup shows colours";
    // This is where a lookup from the comparison differs from one started in the summary panel,
    // which disables the actions until it closes.
    EXPECT_TRUE(WaitUntil([this] { return Action("actProjectOpen")->isEnabled(); }))
        << "the comparison's lookup leaves the window's actions";
    EXPECT_FALSE(Main()->NavigatorDock->isHidden());
    // Fails both ways: for a foreign shape that is visible and for one of the summary's own that
    // is hidden.
    const auto onlyMineShown = [&](TCaBluePrint* APage) {
        TCaDigitizerShapeList* shapes = APage->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i)
            if (shapes->GetShape(i)->GetVisible() != (mine.count(shapes->GetShape(i)->GetID()) > 0))
                return false;
        return true;
    };
    TCaCompSummaryOnBPItem* item = Lookup()->DataList()->Item(0);
    // The page switch is awaited before the shapes are checked, since CurrentPage may still be the
    // earlier one.
    ASSERT_TRUE(WaitUntil([&] { return CurrentPage() && CurrentPage()->GetID() == item->PageID(); }));
    EXPECT_TRUE(onlyMineShown(CurrentPage()));
    Shot(U("compare-2-lookup"));
    Shot(U("compare-3-lookup-window"), Lookup());

    // Another page row shows that page the same way.
    if (Lookup()->DataList()->Count() > 1) {
        TZephraGrid* pagesGrid = Lookup()->zqgCompSummaryOnBP;
        const QPoint second = pagesGrid->CellRect(1, pagesGrid->ProviderToRawRow(1)).center();
        QTest::mouseClick(pagesGrid->viewport(), Qt::LeftButton, {}, second);
        const QString id = Lookup()->DataList()->Item(1)->PageID();
        ASSERT_TRUE(WaitUntil([&] { return CurrentPage() && CurrentPage()->GetID() == id; }));
        EXPECT_TRUE(onlyMineShown(CurrentPage()));
        Shot(U("compare-4-second-page"));
    }

    // Closing gives every shape its visibility back, the colours and the comparison.
    Lookup()->close();
    // The comparison coming back marks the end of the lookup's closing, so the state is compared
    // after it.
    ASSERT_TRUE(WaitUntil([] { return frmComparisonOutcome->isVisible(); }));
    EXPECT_TRUE(Visibility() == before) << "every page as it was";
    if (userHidden) {
        EXPECT_FALSE(userHidden->GetVisible()) << "a shape hidden before stays hidden";
    }
    EXPECT_TRUE(BlackOrWhite());
    Main()->FImageForm->BlackOrWhite->click();

    // "只展示一致": only equal rows and their groups.
    frmComparisonOutcome->cbbShowModel->setCurrentIndex(1);
    IZephraDataProvider* provider = grid->GetProvider();
    ASSERT_GT(provider->GetRowCount(), 0) << "a copy compares equal";
    for (int r = 0; r < provider->GetRowCount(); ++r) {
        auto* shown = dynamic_cast<TCaComparisonOutcomeItem*>(provider->GetRowDataObj(r));
        ASSERT_TRUE(shown);
        // Rows of layer 3 are the ones that carry a deviation rate to check; the other rows left
        // by the filter are their groups.
        if (shown->GetLayer() == 3) {
            EXPECT_EQ(shown->GetDeviationRate(), U("0%"));
        }
    }
    Shot(U("compare-5-same-only"), frmComparisonOutcome);

    // A lookup started again and the comparison closed: the lookup stops, the window empties.
    frmComparisonOutcome->cbbShowModel->setCurrentIndex(0);
    frmComparisonOutcome->LocateRow(grid->ProviderToRawRow(RowWithPages(&summary)));
    ASSERT_TRUE(WaitUntil([this] { return Lookup()->isVisible(); }));
    // Brings the comparison up while the lookup is still open, so that closing it has a running
    // lookup to stop.
    frmComparisonOutcome->FormAppear();
    frmComparisonOutcome->close();
    EXPECT_TRUE(WaitUntil([this] { return !Lookup()->isVisible(); }));
    EXPECT_EQ(frmComparisonOutcome->OutcomeList()->Count(), 0);
    EXPECT_EQ(grid->GetProvider()->GetRowCount(), 0);
    EXPECT_TRUE(Visibility() == before);
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U(" / ")).toStdString();
}

// Calls InitData directly, without the open dialog. One good comparison fills the window first, so
// that each refused file can be shown to leave both its rows and the open project alone.
TEST_F(RoadCompareTest, AMissingADamagedAndAnotherLibrariesProjectLeaveTheWindowAsItWas)
{
    {
        // The second document ends with this block, and the rows are counted after it, so the
        // outcome must not depend on the document staying alive.
        TCaDocument second;
        ASSERT_TRUE(frmComparisonOutcome->InitData(&second, FSecond + U("/") + TCaDocument::MainFileName));
    }
    const int rows = frmComparisonOutcome->zqgComparisonOutcome->GetProvider()->GetRowCount();
    ASSERT_GT(rows, 0);
    // Loading a second project must not leave it behind as the model's current one.
    ASSERT_EQ(GetDocProject(), Project()) << "the open project is the model's again";

    const QString damaged = QDir(FDir.path()).filePath(U("损坏工程"));
    QDir().mkpath(damaged);
    {
        QFile file(damaged + U("/") + TCaDocument::MainFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Breaks off inside the header, so the file exists but cannot be read as a project. The
        // block closes the file, which writes it out before the comparison reads it.
        file.write("<CALCEXPRDOC><HEADER ENCRYPT=\"F\" COMPRESS=\"F\"><TCAPROJECT FILEVER=\"1.00");
    }
    const QString other = QDir(FDir.path()).filePath(U("其它清单工程"));
    CopyFolder(FSecond, other);
    {
        QFile file(other + U("/") + TCaDocument::MainFileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The searched text is 7 characters long, so at + 7 is the first character of the value.
        // Four characters are replaced by four, the length stays the same, and writing from
        // position 0 covers the old content without truncating.
        const qsizetype at = bytes.indexOf("QDLIB=\"");
        ASSERT_GE(at, 0);
        bytes.replace(at + 7, 4, "1999");
        file.seek(0);
        file.write(bytes);
    }
    // Three causes with their messages: no file, an unreadable file, and a readable project with
    // another list version.
    const struct {
        QString File;
        const char* Message;
    } cases[] = {{QDir(FDir.path()).filePath(U("无此工程/")) + TCaDocument::MainFileName, "该工程文件不存在！"},
                 {damaged + U("/") + TCaDocument::MainFileName, "工程文件已损坏，打开失败！"},
                 {other + U("/") + TCaDocument::MainFileName, "清单版本不一致，不能比对！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        // Queued before the call, because InitData shows the message before it returns. Nothing
        // pending afterwards proves that this message was really shown.
        ThenMessage(U(c.Message));
        TCaDocument second;
        EXPECT_FALSE(frmComparisonOutcome->InitData(&second, c.File));
        EXPECT_EQ(Answers.Pending(), 0) << "the message came";
        EXPECT_EQ(frmComparisonOutcome->zqgComparisonOutcome->GetProvider()->GetRowCount(), rows);
        EXPECT_EQ(GetDocProject(), Project());
    }
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U(" / ")).toStdString();
}

// Starts the lookup from the summary panel instead of the comparison. Here the window's actions,
// the navigator and component editing are switched off for its duration and must all return on
// closing.
TEST_F(RoadCompareTest, TheSummaryPanelsLookupPutsTheToolsAwayAndGivesThemBack)
{
    // The summary panel from the navigator's "工程结果" group.
    TfrmNavigator* navigator = Main()->FNavigatorForm;
    if (Main()->NavigatorDock->isHidden()) {
        ASSERT_TRUE(ClickRibbon("actNavigate"));
    }
    ASSERT_TRUE(WaitUntil([navigator] { return navigator->isVisible(); }));
    // Index 3 is the results group. It is clicked only when it is not already the open one.
    if (navigator->RzGroupBar1->currentIndex() != 3) {
        QAbstractButton* group = FindButton(navigator, U("工程结果"));
        ASSERT_NE(group, nullptr);
        QTest::mouseClick(group, Qt::LeftButton);
    }
    QListWidget* items = navigator->rzgrpGCJG;
    const QList<QListWidgetItem*> found = items->findItems(U("构件汇总"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(found[0]).center());
    TfrmCompSummaryList* panel = Main()->FCompSummaryListForm;
    TZephraGrid* grid = panel->zqgCompSummaryList;
    // More time than for other waits, as the summaries have to be there before a row can be
    // chosen.
    ASSERT_TRUE(WaitUntil([grid] { return grid->isVisible() && grid->GetProvider()->GetRowCount() > 1; }, 30000));
    // A summary whose components are drawn on a page, chosen by a click.
    int chosen = -1;
    // Counts the grid's own rows, starting below the titles, since GetSummaryOfRow takes those
    // numbers. Rows without a summary give null and are skipped.
    for (int row = grid->TitleRows(); row < grid->RowCount() && chosen < 0; ++row)
        if (TCaCompSummary* summary = panel->GetSummaryOfRow(row); summary && !ShapesOf(summary).empty())
            chosen = row;
    ASSERT_GE(chosen, 0);
    grid->SetTopRow(qMax(grid->TitleRows(), chosen - 2));
    const QPoint at = grid->CellRect(1, chosen).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(WaitUntil([panel] { return panel->SelectedSummary() != nullptr; }));
    const TVisibility before = Visibility();
    // "对量反查" from the grid's popup menu.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(WaitUntil([panel] { return panel->pmReverseLookup->isVisible(); }));
    // The menu entry is clicked at its place inside the popup, so the action runs by way of the
    // menu as it does for a user.
    const QRect item = panel->pmReverseLookup->actionGeometry(panel->actReverseLookup);
    QTest::mouseClick(panel->pmReverseLookup, Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(WaitUntil([this] { return Lookup() && Lookup()->isVisible(); }));
    EXPECT_TRUE(WaitUntil([this] { return !Action("actProjectOpen")->isEnabled(); })) << "the window's actions are put away";
    EXPECT_TRUE(Main()->NavigatorDock->isHidden());
    EXPECT_FALSE(Main()->FImageForm->GetCanOperComp());
    Shot(U("compare-6-panel-lookup"));
    Lookup()->close();
    EXPECT_TRUE(WaitUntil([this] { return Action("actProjectOpen")->isEnabled(); }));
    EXPECT_FALSE(Main()->NavigatorDock->isHidden());
    EXPECT_TRUE(Main()->FImageForm->GetCanOperComp());
    EXPECT_TRUE(Visibility() == before);
    EXPECT_FALSE(frmComparisonOutcome->isVisible()) << "a lookup from the panel does not bring the comparison";

    // A click on the name title sorts the summaries, descending first.
    int nameColumn = -1;
    // Found by field name, so the test does not depend on where the column stands.
    for (int i = 0; i < grid->Columns()->Count(); ++i)
        if (grid->GetColumn(i)->FieldName() == QLatin1String("DisplayName"))
            nameColumn = i;
    ASSERT_GT(nameColumn, 0);
    // Raw row 0 is the title row, and a click there sorts by that column.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(nameColumn, 0).center());
    EXPECT_EQ(grid->GetColumn(nameColumn)->Title()->Caption(), U("名称▼"));
    TCaCompSummaryList* summaries = Project()->GetCompSummaryListObj();
    // Reads the project's own list, so the order is proven for the data and not just for the grid.
    // Neighbours may be equal, as names can repeat.
    for (int i = 1; i < summaries->Count(); ++i)
        EXPECT_GE(summaries->GetSummary(i - 1)->GetDisplayName(), summaries->GetSummary(i)->GetDisplayName());
    Shot(U("compare-7-panel-sorted"));
}

} // namespace
} // namespace road
