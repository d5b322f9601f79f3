// The overlap check panel on a real project as a user works it: the check of the current page
// or of every page, the page tree, the grid's rows, a click locating a component, the three
// deletions with their undo steps, and the overlap report with its preview.
#include "TestSupport.h"
#include "CheckRepeatSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Forms/checks/unFrmRepeatCompPreview.h"
#include "Forms/reports/engine/unReport.h"
#include "Forms/reports/unReportPreviewControl.h"
#include "ShippedReportTemplates.h"
#include "TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace checkstest;
using controllertest::TMessages;

namespace {

// The drawing view of the tests: records what it is asked to locate.
class TLocateForm : public testsupport::TImageFormStub {
public:
    // Stands in for the drawing view. It stores the component's ID path, or an empty string for
    // null, and the flags of the latest call, then answers with Found, so a test decides whether
    // the locate succeeds.
    bool LocateShapeBy(TCaComponent* AComp, bool ASelectKindred, bool ANotify) override
    {
        Located << (AComp ? AComp->GetIDPath() : QString());
        Kindred = ASelectKindred;
        Notified = ANotify;
        // The hook runs after the call is recorded and before it returns, so a test can click
        // again while the panel is still inside its locate.
        if (OnLocate)
            OnLocate();
        return Found;
    }
    void StopDrawing(bool) override { ++Stops; }
    QStringList Located;
    bool Kindred = false, Notified = true, Found = true;
    int Stops = 0;
    std::function<void()> OnLocate;
};

// Gives each test a fresh project with three component sets and a shown panel wired to the
// recording view. The panel is not attached to the project here; tests that need project
// notifications call Attach themselves.
class CheckRepeatPanelTest : public RepeatFixture {
public:
    void SetUp() override
    {
        RepeatFixture::SetUp();
        // ReportPath() hands out a reference to shared state, so the path set here stays set until
        // TearDown clears it.
        ReportPath() = testsupport::DataDir() + QStringLiteral("/报表/");
        // The undo list is one instance shared by all tests. It is cleared before and after each
        // test so that steps left by one cannot upset the counts of the next.
        TCaUndoCommandList::GetInstance().Clear();
        FLamp = AddSet(QStringLiteral("灯具"));
        FSocket = AddSet(QStringLiteral("插座"));
        FPipe = AddSet(QStringLiteral("给水管"));
        FPanel = std::make_unique<TfrmCheckRepeatCompSet>();
        FPanel->GetImageForm(&FForm);
        FPanel->show();
        // The tests click at cell and node rectangles, which need a window that is really shown
        // and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FPanel.get()));
    }
    void TearDown() override
    {
        // The panel is destroyed first, before the base class tears down its part, because a test
        // may have attached it to the project.
        FPanel.reset();
        TCaUndoCommandList::GetInstance().Clear();
        ReportPath().clear();
        RepeatFixture::TearDown();
    }
    // A project notification as the program sends it; the panel is one of the observers.
    void Attach() { FPrj->Attach(FPanel.get()); }

    QTreeWidgetItem* Node(const QString& AText) const
    {
        // The search goes through all levels and takes an exact text. The result is null when the
        // page has no node, which the tests use to show that a page was left out.
        const QList<QTreeWidgetItem*> found = FPanel->tvBluePrintList->findItems(AText, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // A mouse press on the tree node, as a user chooses a page.
    void PressNode(QTreeWidgetItem* ANode)
    {
        QTreeWidget* tree = FPanel->tvBluePrintList;
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the tree itself. The node must not be null.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(ANode).center());
    }
    // The grid's rows as the user reads them: number, page or count, name, count.
    QStringList GridRows() const
    {
        QStringList rows;
        TZephraDataProvider* p = FPanel->GetProvider();
        for (int r = 0; r < p->GetRowCount(); ++r) {
            // Every field is closed by a bar, even an empty one. A group row therefore reads
            // "|1|重叠构件数量：2|||": no tick text, number 1, the count text, then an empty name and an
            // empty count.
            QString cells;
            for (const char* f : {"Selected", "ItemIndex", "BlueprintName", "CompName", "RepeatCount"}) {
                QString text;
                p->GetText(r, QString::fromLatin1(f), text);
                cells += text + u'|';
            }
            rows << cells;
        }
        return rows;
    }
    TCaRepeatCompItem* GridItem(int AProviderRow) const
    {
        // Gives null when the row's object is not a TCaRepeatCompItem.
        return dynamic_cast<TCaRepeatCompItem*>(FPanel->GetProvider()->GetRowDataObj(AProviderRow));
    }
    void ClickGridRow(int AProviderRow, int ACol = 3, Qt::KeyboardModifiers AMods = {})
    {
        TZephraGrid* grid = FPanel->zqgRepeatComp;
        // Provider rows start at 0 below the titles, while the grid counts its title rows too. The
        // default column 3 keeps a plain click away from the check box, which is in column 0.
        const int raw = AProviderRow + grid->TitleRows();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, AMods, grid->CellRect(ACol, raw).center());
    }
    int ComponentCount() const { return FPrj->GetCaComponentList()->Count(); }
    // Looks the component up by path, so it can be asked after a deletion, when a kept pointer
    // might no longer be valid.
    bool Alive(const QString& APath) const { return dynamic_cast<TCaComponent*>(FPrj->FindItemByIDPath(APath)); }
    // Refreshes the enabled states at once, so a test can read or use the actions without waiting
    // for the program to do it.
    void Idle() { FPanel->UpdateActionStates(); }

    // Declared before FPanel, so the view outlives the panel that was given its address.
    TLocateForm FForm;
    TCaComponentSet* FLamp = nullptr;
    TCaComponentSet* FSocket = nullptr;
    TCaComponentSet* FPipe = nullptr;
    std::unique_ptr<TfrmCheckRepeatCompSet> FPanel;
};

TEST_F(CheckRepeatPanelTest, CurrentPageWithoutOverlapsGivesAnEmptyTree)
{
    TCaBluePrint* first = AddPage(QStringLiteral("一层"));
    DrawPoint(first, FLamp, 0, 0);
    DrawPoint(first, FLamp, 0, 0);
    // Drawing on a page makes it the current one, so the check below sees only this page. Its lamp
    // at (0, 0) has the same position as those of the first page, but overlaps are searched within
    // one page.
    TCaBluePrint* second = AddPage(QStringLiteral("二层"));
    DrawPoint(second, FLamp, 0, 0);
    DrawPoint(second, FLamp, 5, 5);
    FPanel->InitData(FPrj.get(), true);
    Idle();
    EXPECT_EQ(FPanel->tvBluePrintList->topLevelItemCount(), 0);
    EXPECT_TRUE(GridRows().isEmpty());
    EXPECT_FALSE(FPanel->actPrint->isEnabled());
    EXPECT_FALSE(FPanel->actDelOne->isEnabled());
    EXPECT_FALSE(FPanel->chkAllSelect->isEnabled());
    // A check that finds nothing leaves the panel asking for a refresh.
    EXPECT_TRUE(FPanel->NeedRefresh());
    testsupport::SaveWidgetScreenshot(*FPanel, QStringLiteral("overlap-panel-empty.png"));

    // The whole project finds the first page, which becomes the selected node.
    FPanel->InitData(FPrj.get(), false);
    Idle();
    ASSERT_NE(Node(QStringLiteral("所有图纸")), nullptr);
    ASSERT_NE(Node(QStringLiteral("一层")), nullptr);
    EXPECT_EQ(Node(QStringLiteral("二层")), nullptr);
    EXPECT_TRUE(Node(QStringLiteral("一层"))->isSelected());
    // The group row counts all components that lie on each other; the name row below it, numbered
    // 1.1, counts those with that name. Here both are 2.
    EXPECT_EQ(GridRows(), (QStringList{"|1|重叠构件数量：2|||", "否|1.1|一层|灯具|2|"}));
    EXPECT_TRUE(FPanel->actPrint->isEnabled());
    EXPECT_TRUE(FPanel->actDelOne->isEnabled());
}

TEST_F(CheckRepeatPanelTest, AllPagesListEveryGroupByFirstName)
{
    TCaBluePrint* first = AddPage(QStringLiteral("一层"));
    DrawPoint(first, FSocket, 1, 1);
    DrawPoint(first, FSocket, 1, 1);
    Draw(first, FPipe, TCaShapeLine::StaticClass(), {{0, 0}, {100, 0}});
    // The same line drawn from the other end. It must still count as an overlap, which gives the
    // pipe group its count of 2.
    Draw(first, FPipe, TCaShapeLine::StaticClass(), {{100, 0}, {0, 0}});
    TCaBluePrint* second = AddPage(QStringLiteral("二层"));
    DrawPoint(second, FLamp, 7, 7);
    // The name row's first component: the backward scan meets the second drawing first.
    TCaComponent* lamp = DrawPoint(second, FLamp, 7, 7);
    DrawPoint(second, FLamp, 7, 7);
    // The second page is current: its node is chosen after the check.
    FPanel->InitData(FPrj.get(), false);
    Idle();
    ASSERT_NE(Node(QStringLiteral("二层")), nullptr);
    EXPECT_TRUE(Node(QStringLiteral("二层"))->isSelected());
    EXPECT_EQ(GridRows(), (QStringList{"|1|重叠构件数量：3|||", "否|1.1|二层|灯具|3|"}));

    PressNode(Node(QStringLiteral("所有图纸")));
    // Groups are ordered by name across the pages and not page by page: the lamps of the second
    // page stand between the sockets and the pipes of the first.
    EXPECT_EQ(GridRows(), (QStringList{"|1|重叠构件数量：2|||", "否|1.1|一层|插座|2|", "|2|重叠构件数量：3|||",
                                       "否|2.1|二层|灯具|3|", "|3|重叠构件数量：2|||", "否|3.1|一层|给水管|2|"}));
    // A group row has no check box, and the orange background.
    TZephraButtonStyle style = tgbsCheckBox;
    // The style starts as a check box, so the expectation holds only if the handler changes it for
    // the group row.
    FPanel->zqgRepeatComp->OnGetCellButtonStyle(FPanel->zqgRepeatComp, 0, 1, QStringLiteral("Selected"), style);
    EXPECT_EQ(style, tgbsNone);
    QFont font;
    QColor text, back;
    FPanel->zqgRepeatComp->OnGetCellParams(FPanel->zqgRepeatComp, 2, 1, QStringLiteral("BlueprintName"), font, text, back);
    EXPECT_EQ(back, QColor(255, 214, 163));
    testsupport::SaveWidgetScreenshot(*FPanel, QStringLiteral("overlap-panel-all.png"));

    // A name row's click locates its first component, kindred on, notify off.
    ClickGridRow(3);
    // Exactly one entry also shows that neither the checks nor the press on the tree asked the
    // view to locate anything.
    ASSERT_EQ(FForm.Located.size(), 1);
    EXPECT_EQ(FForm.Located.first(), lamp->GetIDPath());
    EXPECT_TRUE(FForm.Kindred);
    EXPECT_FALSE(FForm.Notified);
    // A group row's click does not move the view.
    ClickGridRow(2);
    EXPECT_EQ(FForm.Located.size(), 1);
    // A component the view cannot find is told.
    TMessages messages;
    // The view still records the request but answers false, and that answer is what makes the
    // panel show the message.
    FForm.Found = false;
    ClickGridRow(1);
    EXPECT_EQ(messages.Texts, QStringList{"该构件找不到对应的图形！"});
    // A press while a locate still runs does nothing.
    FForm.Found = true;
    // The hook clicks another name row from inside the running locate. If the panel let that
    // through, the view would record one more request.
    FForm.OnLocate = [this] { ClickGridRow(3); };
    ClickGridRow(5);
    // Three requests in all: row 3, row 1 that was not found, and row 5. The click made inside the
    // last one adds nothing.
    EXPECT_EQ(FForm.Located.size(), 3);
    FForm.OnLocate = {};
    EXPECT_FALSE(FPanel->tmrClick->isActive());
}

struct TDeleteCase {
    const char* Name;
    // A pointer to a member, so the table can name an action and the loop can trigger it on the
    // panel of the running test.
    QAction* TfrmCheckRepeatCompSet::*Action;
    const char* Question;
    std::vector<bool> Survivors; // of the three components, in drawing order
};

TEST_F(CheckRepeatPanelTest, DeletionKeepsWhatTheKindSays)
{
    // With the row order second, first, last, 删除单个 removes the row's first entry, index 1, and
    // 只保留一个 keeps the row's last entry, index 2.
    const std::vector<TDeleteCase> cases = {
        // The row lists the second component first, then the first, then the last (the backward scan).
        {"删除单个", &TfrmCheckRepeatCompSet::actDelOne, "确定一种构件类删除一个构件？", {true, false, true}},
        {"只保留一个", &TfrmCheckRepeatCompSet::actKeepOne, "确定删除到一种构件类只保留一个构件？", {false, false, true}},
        {"删除整类", &TfrmCheckRepeatCompSet::actDelAll, "确定删除选中的所有构件？", {false, false, false}},
    };
    Attach();
    for (const TDeleteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case draws on a page of its own, which becomes current. The check of the current
        // page then leaves out the components that earlier cases brought back.
        TCaBluePrint* page = AddPage(QString::fromUtf8(c.Name));
        QStringList paths;
        for (int i = 0; i < 3; ++i)
            paths << DrawPoint(page, FLamp, 40, 40)->GetIDPath();
        // Counted over the whole project, so it includes the restored components of the earlier
        // cases.
        const int before = ComponentCount();
        TCaUndoCommandList::GetInstance().Clear();
        // Drawing may have marked the project as changed. The mark is reset so that a dirty
        // project afterwards can only come from what follows.
        FPrj->SetDirty(false);
        FPanel->InitData(FPrj.get(), true);
        ASSERT_EQ(GridRows().size(), 2);
        // The name row ticked in its check box.
        ClickGridRow(1, 0);
        ASSERT_TRUE(GridItem(1)->GetSelected());
        TMessages messages;
        messages.Answer = mrYes;
        (FPanel.get()->*c.Action)->trigger();
        EXPECT_EQ(messages.Texts, QStringList{QString::fromUtf8(c.Question)});
        int kept = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Alive(paths[i]), c.Survivors[size_t(i)]) << i;
            kept += c.Survivors[size_t(i)];
        }
        // For 删除单个 two are kept, so the project has before - (3 - 2), one component fewer.
        EXPECT_EQ(ComponentCount(), before - (3 - kept));
        EXPECT_EQ(page->GetDigitizerShapeList()->Count(), kept);
        EXPECT_TRUE(FPrj->GetDirty());
        // One undo step for the row; it brings the components back.
        TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
        ASSERT_EQ(history.Count(), 1);
        QString error;
        ASSERT_TRUE(history.Undo(error)) << error.toStdString();
        (void)FPrj->Calc();
        // Undo must bring the components back under their old ID paths, not as new ones with the
        // same look.
        for (const QString& path : paths)
            EXPECT_TRUE(Alive(path)) << path.toStdString();
        EXPECT_EQ(ComponentCount(), before);
    }
}

TEST_F(CheckRepeatPanelTest, RowsThatDeleteNothing)
{
    Attach();
    TCaBluePrint* page = AddPage();
    const QString lamp = DrawPoint(page, FLamp, 1, 1)->GetIDPath();
    const QString socket = DrawPoint(page, FSocket, 1, 1)->GetIDPath();
    // With the second entry of the box, components of different sets at one point form one group.
    // The lamp and the socket then get a name row each, with a count of 1.
    FPanel->cbbCheckCondi->setCurrentIndex(1);
    FPrj->SetDirty(false);
    FPanel->InitData(FPrj.get(), true);
    ASSERT_EQ(GridRows(), (QStringList{"|1|重叠构件数量：2|||", "否|1.1|一层平面|灯具|1|", "否|1.2|一层平面|插座|1|"}));
    TMessages messages;
    messages.Answer = mrYes;
    // Nothing selected.
    FPanel->actKeepOne->trigger();
    EXPECT_EQ(messages.Texts, QStringList{"请选择要清除的记录！"});
    // A one-component row keeps its component.
    ClickGridRow(1, 0);
    messages.Texts.clear();
    // Steps may already be in the list from the drawing, so the test compares with this number and
    // not with zero.
    const int steps = TCaUndoCommandList::GetInstance().Count();
    FPanel->actKeepOne->trigger();
    EXPECT_EQ(messages.Texts, QStringList{"确定删除到一种构件类只保留一个构件？"});
    EXPECT_TRUE(Alive(lamp));
    EXPECT_TRUE(Alive(socket));
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), steps);
    EXPECT_FALSE(FPrj->GetDirty());
    // Only the group row selected (Ctrl+click): asked, nothing deleted, the check run again.
    ClickGridRow(0, 3, Qt::ControlModifier);
    // Makes sure something is selected; otherwise the panel would answer with the message about
    // choosing records and never reach its question.
    ASSERT_TRUE(GridItem(0)->GetSelected());
    messages.Texts.clear();
    FPanel->actDelAll->trigger();
    EXPECT_EQ(messages.Texts, QStringList{"确定删除选中的所有构件？"});
    EXPECT_TRUE(Alive(lamp));
    EXPECT_TRUE(Alive(socket));
    EXPECT_EQ(GridRows().size(), 3);
    // "No" stops before anything.
    ClickGridRow(1, 0);
    messages.Answer = mrNo;
    FPanel->actDelAll->trigger();
    EXPECT_TRUE(Alive(socket));
}

TEST_F(CheckRepeatPanelTest, UndoHistoryKeepsSixStepsAndShadowsEmptyIt)
{
    Attach();
    TCaBluePrint* page = AddPage();
    // Seven places ten units apart with two lamps each give seven groups. Each has a group row and
    // one name row, hence 14 rows with the name rows at the odd indices.
    for (int i = 0; i < 7; ++i) {
        DrawPoint(page, FLamp, 10.0 * i, 0);
        DrawPoint(page, FLamp, 10.0 * i, 0);
    }
    FPanel->InitData(FPrj.get(), true);
    ASSERT_EQ(GridRows().size(), 14);
    // The select-all box is disabled while there is nothing to select, so its state is refreshed
    // before the click.
    Idle();
    FPanel->chkAllSelect->click();
    for (int r = 1; r < 14; r += 2)
        EXPECT_TRUE(GridItem(r)->GetSelected());
    EXPECT_FALSE(GridItem(0)->GetSelected()) << "group rows are left as they are";
    TMessages messages;
    messages.Answer = mrYes;
    FPanel->actDelOne->trigger();
    // One lamp of each pair goes: 14 - 7 = 7.
    EXPECT_EQ(page->GetDigitizerShapeList()->Count(), 7);
    // Seven name rows would make seven steps; the list must end up holding exactly MaxUndoSteps.
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), TCaUndoCommandList::MaxUndoSteps);

    // A component with shadow sections cannot come back: the history is emptied.
    TCaComponent* shadowed = DrawPoint(page, FSocket, 500, 500);
    // The path is taken now, because the component is gone when it is looked up at the end.
    const QString shadowedPath = shadowed->GetIDPath();
    DrawPoint(page, FSocket, 500, 500);
    ASSERT_NE(shadowed->CreateShadowSectionShape(), nullptr);
    ASSERT_GT(shadowed->GetShadowSectionShapeList()->Count(), 0);
    FPanel->InitData(FPrj.get(), true);
    // The lamps are single after the deletion, so only the socket pair is left: one group row and
    // one name row.
    ASSERT_EQ(GridRows().size(), 2);
    ClickGridRow(1, 0);
    FPanel->actDelAll->trigger();
    // Zero and not one fewer: the steps of the earlier lamp deletion are dropped too.
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
    EXPECT_FALSE(Alive(shadowedPath));
}

TEST_F(CheckRepeatPanelTest, ScopeBoxAndClear)
{
    Attach();
    TCaBluePrint* page = AddPage();
    DrawPoint(page, FLamp, 3, 3);
    DrawPoint(page, FSocket, 3, 3);
    FPanel->InitData(FPrj.get(), true);
    // A lamp and a socket at one point are no overlap under the first entry of the box.
    EXPECT_EQ(FPanel->tvBluePrintList->topLevelItemCount(), 0);
    // Changing the entry runs the check again by itself; no InitData call follows.
    FPanel->cbbCheckCondi->setCurrentIndex(1);
    EXPECT_EQ(FPanel->GetChecker()->FCheckScope, 1);
    EXPECT_EQ(GridRows().size(), 3);
    FPanel->hide();
    // While hidden, the panel only has to remember that its result is out of date.
    FPrj->NotifyObservers(nullptr);
    EXPECT_TRUE(FPanel->NeedRefresh());
    FPanel->show();
    FPanel->Clear();
    EXPECT_TRUE(GridRows().isEmpty());
    EXPECT_EQ(FPanel->tvBluePrintList->topLevelItemCount(), 1) << "the tree stays";
    // A closed project is not checked again.
    FPanel->UpdateFrm();
    EXPECT_TRUE(FPanel->NeedRefresh());
}

// The left pane dragged by its splitter handle as a user drags it.
TEST_F(CheckRepeatPanelTest, SplitterRefusesANarrowTree)
{
    // In a QSplitter handle 0 is hidden, so handle 1 is the one between the first two panes.
    QSplitterHandle* handle = FPanel->spl1->handle(1);
    const auto drag = [&](int AToX) {
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        // AToX is a position in the splitter, but mouse events take positions relative to the
        // handle, so the handle's own x is taken off.
        const QPoint to(AToX - handle->x(), from.y());
        // Built by hand so that the event carries the left button as held down, which is what
        // makes the move a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(handle->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
        return FPanel->spl1->sizes().value(0);
    };
    const int wide = drag(120);
    // The tolerance covers the difference between the pane's edge and the middle of the handle,
    // where the press is made.
    EXPECT_NEAR(wide, 120, 3);
    // A refused drag leaves the old width in place; the pane is not set to the smallest allowed
    // one.
    EXPECT_EQ(drag(20), wide) << "30 pixels or less are refused";
    EXPECT_NEAR(drag(45), 45, 3);
}

// --- The report ----------------------------------------------------------------------------

TEST(CheckRepeatReportTest, ShippedTemplateIsTheBuiltInLayout)
{
    // The files are compared byte for byte with what the generator gives, so a change of the
    // layout in code must be followed by writing the files again.
    for (const auto& [path, bytes] : CommonReportTemplates())
        EXPECT_EQ(testsupport::ReadFileBytes(testsupport::DataDir() + QStringLiteral("/报表/") + path), bytes)
            << path.toStdString() << ": run mkreporttemplates again";
    TCaReportTemplate t;
    t.LoadFromBytes(RepeatCompReportTemplate(), QStringLiteral("重叠构件汇总表.fr3"));
    // Loading and saving must give the same bytes, so nothing of the layout is lost in the
    // template's reader or writer.
    EXPECT_EQ(t.SaveToBytes(), RepeatCompReportTemplate());
    EXPECT_EQ(t.PaperSize, 9);
    EXPECT_FALSE(t.Landscape);
    EXPECT_EQ(t.Font.Name, QStringLiteral("宋体"));
}

// Adds to the panel tests a list filled by the panel's own print collection, so the report is
// tested on the rows it really gets.
class CheckRepeatPreviewTest : public CheckRepeatPanelTest {
public:
    // One group row of two name rows, as the panel hands them over.
    void MakeList()
    {
        TCaBluePrint* page = AddPage(QStringLiteral("一层"));
        DrawPoint(page, FLamp, 1, 1);
        DrawPoint(page, FSocket, 1, 1);
        FPanel->cbbCheckCondi->setCurrentIndex(1);
        FPanel->InitData(FPrj.get(), true);
        FPanel->CollectPrintItems(FPanel->GetBluePrintView(), &FList);
        // The print list is flat: the group row and its two name rows are three entries in a
        // single list.
        ASSERT_EQ(FList.Count(), 3);
    }
    TCaRepeatCompView FList{false};
};

TEST_F(CheckRepeatPreviewTest, ReportRowsAndPdf)
{
    // A failed ASSERT leaves only the function it stands in. This wrapper also stops the test,
    // which would otherwise go on with an incomplete list.
    ASSERT_NO_FATAL_FAILURE(MakeList());
    TfrmRepeatCompPreview preview;
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("重叠构件打印预览"));
    EXPECT_EQ(dmRepeatCompPrint, preview.Module());
    // Without a list there is nothing to print; Initialize is what enables the action.
    EXPECT_FALSE(preview.actPrint->isEnabled());
    preview.Initialize(&FList);
    EXPECT_TRUE(preview.actPrint->isEnabled());
    preview.InitData();
    TCaReport* report = preview.Module()->GetReport();
    ASSERT_EQ(report->PageCount(), 1);
    const QStringList texts = report->PageTexts(0);
    // The title and page number come first, then the four headings, four cells for each row and
    // the footer. The two empty strings are the name and count cells of the group row.
    const QStringList expected = {"重叠构件汇总表", "第1页，共1页", "序号", "图纸名称", "构件名称", "数量",
                                  "1", "重叠构件数量：2", "", "",
                                  "1.1", "一层", "灯具", "1",
                                  "1.2", "一层", "插座", "1",
                                  "主管：", "复核人：", "年    月    日 "};
    EXPECT_EQ(texts, expected) << texts.join(u'|').toStdString();

    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    // The navigation states are settled some time after the window is shown. With one page, all
    // four actions must end up disabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.actNext->isEnabled(); }));
    for (QAction* a : {preview.actFirst, preview.actPrev, preview.actNext, preview.actLast})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    QAction* half = nullptr;
    for (QAction* item : preview.mnuZoom->actions())
        if (item->text() == QStringLiteral("50%"))
            half = item;
    ASSERT_NE(half, nullptr);
    half->trigger();
    EXPECT_DOUBLE_EQ(preview.Preview->Zoom(), 0.5);
    EXPECT_EQ(preview.btnZoom->text(), QStringLiteral("50%"));
    EXPECT_TRUE(half->isChecked());
    testsupport::SaveWidgetScreenshot(preview, QStringLiteral("overlap-preview.png"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("overlap.pdf"));
    // The export is tested before the search for the tool, so it is covered even where the rest is
    // skipped.
    ASSERT_TRUE(report->ExportToPdf(pdf));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess tool;
    // The last argument, "-", makes the tool write the text to standard output, where the test
    // reads it.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    for (const char* piece : {"重叠构件汇总表", "重叠构件数量：2", "1.1", "1.2", "一层", "插座", "灯具"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();
}

TEST_F(CheckRepeatPreviewTest, ValuesAndFailures)
{
    ASSERT_NO_FATAL_FAILURE(MakeList());
    TdmRepeatCompPrint module;
    ASSERT_TRUE(module.InitData(&FList));
    // A null list is refused, and the list given before stays in use: the values read below still
    // come from it.
    EXPECT_FALSE(module.InitData(nullptr));
    TCaReportDataSet* ds = module.GetDataSet();
    // RecNo counts from 0: the group row is 0, the lamp 1, the socket 2, and 3 is past the end.
    ds->RecNo = 0;
    // Starts with a text, so an empty result proves that the handler wrote the value.
    QVariant v = QStringLiteral("kept");
    // The variable's name is the category, an underscore and the field.
    module.ReportGetValue(QStringLiteral("重叠构件汇总表_数量"), v);
    EXPECT_EQ(v.toString(), QString()) << "a group row prints no count";
    module.ReportGetValue(QStringLiteral("重叠构件汇总表_图纸名称"), v);
    EXPECT_EQ(v.toString(), QStringLiteral("重叠构件数量：2"));
    ds->RecNo = 2;
    module.ReportGetValue(QStringLiteral("重叠构件汇总表_序号"), v);
    EXPECT_EQ(v.toString(), QStringLiteral("1.2"));
    module.ReportGetValue(QStringLiteral("重叠构件汇总表_数量"), v);
    EXPECT_EQ(v.toInt(), 1);
    // A variable of another category, or none of the dictionary, keeps its value.
    v = QStringLiteral("kept");
    module.ReportGetValue(QStringLiteral("未知_名称"), v);
    EXPECT_EQ(v.toString(), QStringLiteral("kept"));
    ds->RecNo = 3;
    bool eof = false;
    module.dstRepeatCompSummaryCheckEOF(ds, eof);
    EXPECT_TRUE(eof);
    // Past the last record a field has no value, and reading it must not fail.
    EXPECT_FALSE(module.GetRepeatCompFieldValue(QStringLiteral("ItemIndex")).isValid());

    // No template: the user is told and the window stays empty.
    TMessages messages;
    TfrmRepeatCompPreview preview;
    preview.Initialize(&FList);
    EXPECT_FALSE(preview.PreviewReport(QStringLiteral("/nonexistent/重叠构件汇总表.fr3")));
    EXPECT_EQ(messages.Texts, QStringList{"通用报表库中没有找到模板，无法生成报表。"});
    EXPECT_EQ(preview.Preview->PageCount(), 0);
}

TEST_F(CheckRepeatPreviewTest, PrintOptionsAndNothingToPrint)
{
    TCaBluePrint* page = AddPage(QStringLiteral("一层"));
    DrawPoint(page, FLamp, 1, 1);
    DrawPoint(page, FLamp, 1, 1);
    // Nothing is drawn here. The page is added last so that it is the current one when the check
    // runs.
    AddPage(QStringLiteral("二层"));
    FPanel->InitData(FPrj.get(), false);
    Idle();
    ASSERT_TRUE(FPanel->actPrint->isEnabled());
    // The print with the option dialog answered by its button; whether the second option was on.
    const auto print = [this](bool AYes) {
        bool secondEnabled = true;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
            // Tried every 20 ms until the option dialog is the active modal window; any other
            // window is left alone.
            auto* radio = qobject_cast<TfrmRadio*>(QApplication::activeModalWidget());
            if (!radio)
                return;
            // Stopped before the click, so that a later tick cannot answer a second time.
            answer.stop();
            // Read before the button is pressed, while the dialog is still there to be asked.
            secondEnabled = radio->rgItems->Item(1)->isEnabled();
            EXPECT_EQ(radio->windowTitle(), QStringLiteral("打印重叠构件报表"));
            EXPECT_EQ(radio->rgItems->title(), QStringLiteral("打印选项"));
            (AYes ? radio->btnYes : radio->btnNo)->click();
        });
        // Must start before the action is triggered: the trigger does not return until the modal
        // dialog is closed, and only the timer can press its button.
        answer.start();
        FPanel->actPrint->trigger();
        return secondEnabled;
    };
    // The page without overlaps is current: nothing to print of it.
    TMessages messages;
    EXPECT_TRUE(print(true));
    EXPECT_EQ(messages.Texts, QStringList{"无内容可打印预览！"});
    EXPECT_EQ(GridRows().size(), 2) << "the grid shows the selection again";

    // After a check of the current page only the first option is offered.
    Pages()->SetCurrentID(page->GetID());
    FPanel->InitData(FPrj.get(), true);
    EXPECT_FALSE(print(false));
}

} // namespace
