// The pages panel worked as a user works it: clicks on the real list beside a real drawing
// view, the floor filter, the move commands and the list's state while a page loads.
#include "ViewTestSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include "Shell/pages/fmPages.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <map>

using namespace viewtest;

namespace {

// InDoing is public, so a test can make the window busy without leaving an entry in BusyChanges;
// only calls to SetInDoing are recorded.
class TTestMainForm : public QObject, public ICaImageMainForm {
public:
    bool GetInDoing() override { return InDoing; }
    void SetInDoing(bool Value) override
    {
        InDoing = Value;
        BusyChanges << Value;
    }
    void SetFileNameStatusText(const QString& AText) override { Status = AText; }
    void SetStatusPanelText(int, const QString&) override { }
    QObject* GetMessageTarget() override { return this; }
    bool InDoing = false;
    QList<bool> BusyChanges;
    QString Status;
};

class PagesPanelTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        FView->SetMainForm(&FMain);
        FPanel = std::make_unique<TfrmPages>();
        FPanel->SetImageForm(FView.get());
        FPanel->SetMainForm(&FMain);
        FPanel->resize(260, 300);
        // The panel observes the project, so NotifyObservers reaches it. TearDown detaches it
        // before destroying it, since the project outlives the panel.
        FPrj->Attach(FPanel.get());
    }
    void TearDown() override
    {
        FPrj->Detach(FPanel.get());
        FPanel.reset();
        ViewTest::TearDown();
    }
    // A picture page; each page's picture has a width of its own, by which the view tells them.
    TCaBluePrint* Page(const QString& AName)
    {
        // The map's size numbers the pages: the first picture is 200 wide, the second 210. A page
        // added without this helper has no width here.
        const int width = 200 + 10 * int(FWidths.size());
        TCaBluePrint* page = AddPage(WritePng(AName + QStringLiteral(".png"), width, 100), AName);
        FWidths[page->GetID()] = width;
        return page;
    }
    // The page whose picture the view shows; none when it shows none.
    TCaBluePrint* Shown()
    {
        TCaBaseImage* image = Proxy().GetCaBaseImage();
        if (!image)
            return nullptr;
        for (auto it = FWidths.begin(); it != FWidths.end(); ++it)
            if (it->second == int(image->Width()))
                return dynamic_cast<TCaBluePrint*>(Pages()->FindItemByID(it->first));
        return nullptr;
    }
    std::map<QString, int> FWidths;
    // Returns a pointer for the test's use only; the project's floor list takes the object over.
    // The code is what the panel's GetFloor answers, while the name is what the filter lists.
    TCaFloor* Floor(const QString& ACode, const QString& AName)
    {
        auto* floors = FPrj->GetCompBusiType()->GetFloorList();
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(ACode);
        floor->SetFloorName(AName);
        floor->SetOwner(floors);
        TCaFloor* raw = floor.get();
        floors->Add(floor.release());
        return raw;
    }
    // Call it after the pages and floors are made, since it fills the filter and then the rows.
    // The events are processed so that the row rectangles used for clicks are laid out.
    void Open()
    {
        FPanel->show();
        FPanel->GetDropDownList();
        FPanel->UpdateFrm();
        QApplication::processEvents();
    }
    // AX picks the part of the row that is hit: the tests use 8 for the fold icon and 40 for the
    // name.
    QPoint RowPoint(int ARow, int AX)
    {
        const QRect r = FPanel->lbList->visualItemRect(FPanel->lbList->item(ARow));
        return QPoint(r.left() + AX, r.center().y());
    }
    void Click(int ARow, int AX)
    {
        QTest::mouseClick(FPanel->lbList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(ARow, AX));
        QApplication::processEvents();
    }
    QStringList RowTexts() const
    {
        QStringList texts;
        for (int i = 0; i < FPanel->lbList->count(); ++i)
            texts << FPanel->lbList->item(i)->text();
        return texts;
    }
    void Choose(const QString& AEntry)
    {
        const int index = FPanel->ComboBox1->findText(AEntry);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_GE(index, 0) << qPrintable(AEntry);
        FPanel->ComboBox1->setCurrentIndex(index);
        // Setting the index in code does not send the activated signal that a user's choice does,
        // so the handler is called by hand.
        FPanel->ComboBox1Change();
    }
    void Save(const QString& AName)
    {
        // Pictures go to the folder named by the environment variable, or else to a screenshots
        // folder under the working directory.
        const QString dir = qEnvironmentVariableIsSet("CA_SCREENSHOT_DIR") ? qEnvironmentVariable("CA_SCREENSHOT_DIR")
                                                                           : QDir::currentPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(FPanel->grab().save(dir + QLatin1Char('/') + AName));
    }

    TTestMainForm FMain;
    std::unique_ptr<TfrmPages> FPanel;
};

TEST_F(PagesPanelTest, TheFoldIconOfAnotherPageShowsItThenFoldsItRebuildingOnceAtTheEnd)
{
    TCaBluePrint* first = Page(QStringLiteral("一层平面"));
    TCaBluePrint* second = Page(QStringLiteral("二层平面"));
    ASSERT_TRUE(Show(first));
    // A shape on the second page gives it its fold icon.
    second->NewDigitizerShape(TCaShapeLine::StaticClass());
    Open();
    // The shape belongs to no component, so the second page can be folded but has no set row
    // beneath it.
    ASSERT_EQ(RowTexts(), (QStringList{QStringLiteral("一层平面"), QStringLiteral("二层平面")}));
    EXPECT_EQ(FPanel->windowTitle(), QStringLiteral("图纸"));
    EXPECT_EQ(FPanel->ComboBox1->width(), 100);
    EXPECT_EQ(FPanel->lbList->visualItemRect(FPanel->lbList->item(0)).height(), 18);
    ASSERT_TRUE(second->GetExpanded());

    // The project notifies while the click is handled: the rebuild waits for its end.
    Pages()->OnCurrentBluePrintChanged = [this](TObject*, TCaBluePrint*) { FPrj->NotifyObservers(nullptr); };
    const int before = FPanel->RecreateCount();
    // Showing the first page may already have made the window busy, so the record starts again
    // here.
    FMain.BusyChanges.clear();
    Click(1, 8);
    // The callback captures this fixture, so it is removed as soon as the click is done.
    Pages()->OnCurrentBluePrintChanged = {};

    EXPECT_EQ(Pages()->GetCurrentID(), second->GetID());
    EXPECT_EQ(Shown(), second) << "the page was loaded into the view";
    EXPECT_EQ(FMain.BusyChanges, (QList<bool>{true, false})) << "busy while loading, then idle again";
    EXPECT_FALSE(second->GetExpanded());
    EXPECT_TRUE(second->GetSelected());
    // The page change, the notification and the fold each alter what the list shows, yet together
    // they may cost one rebuild only.
    EXPECT_EQ(FPanel->RecreateCount(), before + 1);
    EXPECT_EQ(FPanel->lbList->currentRow(), 1);
    Save(QStringLiteral("pages_panel_rows.png"));
}

TEST_F(PagesPanelTest, ClicksAreIgnoredWhileTheMainWindowIsBusy)
{
    TCaBluePrint* first = Page(QStringLiteral("一层平面"));
    TCaBluePrint* second = Page(QStringLiteral("二层平面"));
    ASSERT_TRUE(Show(first));
    Open();
    // Set directly, as if another command were running. The same click is repeated once the flag
    // is down, which shows that the first one failed because of the flag and not because it missed
    // the row.
    FMain.InDoing = true;
    Click(1, 40);
    EXPECT_EQ(Pages()->GetCurrentID(), first->GetID());
    FMain.InDoing = false;
    Click(1, 40);
    EXPECT_EQ(Pages()->GetCurrentID(), second->GetID());
}

TEST_F(PagesPanelTest, AFloorWithoutTheCurrentPageSwitchesToItsFirstPageAndAnEmptyFloorEmptiesTheView)
{
    TCaFloor* one = Floor(QStringLiteral("1"), QStringLiteral("一层"));
    TCaFloor* two = Floor(QStringLiteral("2"), QStringLiteral("二层"));
    (void)Floor(QStringLiteral("3"), QStringLiteral("三层"));
    TCaBluePrint* a = Page(QStringLiteral("一层平面"));
    TCaBluePrint* b = Page(QStringLiteral("二层平面"));
    TCaBluePrint* c = Page(QStringLiteral("二层照明"));
    // A page refers to its floor by name. One page is on the first floor, two are on the second
    // and none is on the third.
    a->AddFloor(one->GetFloorName());
    b->AddFloor(two->GetFloorName());
    c->AddFloor(two->GetFloorName());
    ASSERT_TRUE(Show(a));
    Open();
    QStringList entries;
    for (int i = 0; i < FPanel->ComboBox1->count(); ++i)
        entries << FPanel->ComboBox1->itemText(i);
    // Two fixed entries, all pages and other pages, come before the floors.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("所有图纸"), QStringLiteral("其它图纸"), QStringLiteral("一层"),
                                    QStringLiteral("二层"), QStringLiteral("三层")}));

    Choose(QStringLiteral("二层"));
    EXPECT_EQ(FPanel->GetFloor(), QStringLiteral("2"));
    // The current page is not on the chosen floor, so the first page that is becomes current and
    // is loaded.
    EXPECT_EQ(Pages()->GetCurrentID(), b->GetID());
    EXPECT_EQ(Shown(), b);
    EXPECT_EQ(RowTexts(), (QStringList{QStringLiteral("二层平面"), QStringLiteral("二层照明")}));

    Choose(QStringLiteral("三层"));
    // A floor without pages leaves no current page, which is an empty ID, and the view closes its
    // image.
    EXPECT_EQ(Pages()->GetCurrentID(), QString());
    EXPECT_FALSE(Proxy().GetIsLoaded()) << "the view was cleared with its image closed";
    EXPECT_TRUE(RowTexts().isEmpty());

    Choose(QStringLiteral("其它图纸"));
    EXPECT_TRUE(RowTexts().isEmpty()) << "every page has a floor";
    Choose(QStringLiteral("所有图纸"));
    EXPECT_EQ(RowTexts().size(), 3);
    // Nothing was current after the empty floor, so the first page of the full list is taken. The
    // page shown before that, on the second floor, does not come back.
    EXPECT_EQ(Pages()->GetCurrentID(), a->GetID()) << "with no current page the first collected one is shown";
}

TEST_F(PagesPanelTest, TheFloorFilterRefillsWhenItDropsDownAndKeepsItsSelection)
{
    (void)Floor(QStringLiteral("1"), QStringLiteral("一层"));
    Open();
    ASSERT_EQ(FPanel->ComboBox1->count(), 3);
    // Index 2 is the first floor, after the two fixed entries. The second floor is then added
    // without telling the panel, so only the drop-down can pick it up.
    FPanel->ComboBox1->setCurrentIndex(2);
    (void)Floor(QStringLiteral("2"), QStringLiteral("二层（设备层及屋面机房）"));
    FPanel->ComboBox1->showPopup();
    EXPECT_EQ(FPanel->ComboBox1->count(), 4) << "the new floor is listed";
    EXPECT_EQ(FPanel->ComboBox1->currentIndex(), 2);
    const int widest = FPanel->ComboBox1->fontMetrics().horizontalAdvance(FPanel->ComboBox1->itemText(3));
    // The popup is as wide as the longest entry plus 40, but never narrower than the box. With a
    // box of 100, a text of 150 needs 190 and a text of 30 still gets 100.
    EXPECT_GE(FPanel->ComboBox1->view()->minimumWidth(), std::max(widest + 40, FPanel->ComboBox1->width()));
    FPanel->ComboBox1->hidePopup();
}

TEST_F(PagesPanelTest, WithTheFilterOnAFloorANotificationFollowsTheCurrentPagesFloor)
{
    TCaFloor* one = Floor(QStringLiteral("1"), QStringLiteral("一层"));
    TCaFloor* two = Floor(QStringLiteral("2"), QStringLiteral("二层"));
    TCaBluePrint* a = Page(QStringLiteral("一层平面"));
    TCaBluePrint* b = Page(QStringLiteral("二层平面"));
    a->AddFloor(one->GetFloorName());
    b->AddFloor(two->GetFloorName());
    ASSERT_TRUE(Show(a));
    Open();
    Choose(QStringLiteral("所有图纸"));
    // The page is changed behind the panel's back, so the notification is its only news of the
    // change.
    Pages()->SetCurrentID(b->GetID());
    FPrj->NotifyObservers(nullptr);
    EXPECT_EQ(FPanel->GetCurFloor(), QStringLiteral("所有图纸")) << "all pages never follows by itself";

    Choose(QStringLiteral("二层"));
    ASSERT_EQ(Pages()->GetCurrentID(), b->GetID());
    // The filter now stands on a floor that lacks the new current page, so it moves to that page's
    // floor. Under all pages the same change left it alone.
    Pages()->SetCurrentID(a->GetID());
    FPrj->NotifyObservers(nullptr);
    EXPECT_EQ(FPanel->GetCurFloor(), QStringLiteral("一层"));
    EXPECT_EQ(FPanel->GetFloor(), QStringLiteral("1"));
    EXPECT_EQ(RowTexts(), QStringList{QStringLiteral("一层平面")});
}

TEST_F(PagesPanelTest, MovingPagesReportsTheEndsAndTheButtonsFollowTheSelectedRow)
{
    TCaBluePrint* first = Page(QStringLiteral("一层平面"));
    TCaBluePrint* second = Page(QStringLiteral("二层平面"));
    ASSERT_TRUE(Show(first));
    Open();
    FPanel->UpdateActionStates();
    EXPECT_FALSE(FPanel->actMoveUp->isEnabled()) << "already disabled for the first row";
    EXPECT_TRUE(FPanel->actMoveDown->isEnabled());
    // A disabled action ignores trigger(), so the handler is called directly to reach its message.
    FPanel->actMoveUpExecute();
    EXPECT_EQ(FMessages.Texts, QStringList{QStringLiteral("已经是最顶层，无法再上移！")});

    // The action is enabled here and can be triggered as a button would. The selection moves along
    // with the page, so the next call finds it at the bottom.
    FPanel->actMoveDown->trigger();
    EXPECT_EQ(Pages()->IndexOf(first), 1);
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(RowTexts(), (QStringList{QStringLiteral("二层平面"), QStringLiteral("一层平面")}));
    FPanel->actMoveDownExecute();
    EXPECT_EQ(FMessages.Texts.last(), QStringLiteral("已经是最底层，无法再下移！"));
    // The refused move must leave the order as it was.
    EXPECT_EQ(Pages()->IndexOf(second), 0);
}

TEST_F(PagesPanelTest, TheListIsDisabledWhileTheViewLoadsAPage)
{
    TCaBluePrint* first = Page(QStringLiteral("一层平面"));
    // Added without the Page() helper, so Shown() could not recognise it; the test asks IsCAD()
    // instead.
    TCaBluePrint* cad = AddPage(WriteCad(QStringLiteral("plan.dxf")), QStringLiteral("CAD平面"));
    ASSERT_TRUE(Show(first));
    Open();
    std::vector<bool> enabled;
    // The hook runs while the drawing is being read, the only moment at which the disabled list
    // can be seen. It is static and captures locals, so it is cleared right after the click.
    TCountingCadImage::OnRead = [&] {
        FPanel->UpdateActionStates();
        enabled.push_back(FPanel->lbList->isEnabled());
    };
    Click(1, 40);
    TCountingCadImage::OnRead = nullptr;
    ASSERT_TRUE(Proxy().IsCAD());
    EXPECT_EQ(Pages()->GetCurrentID(), cad->GetID());
    // A single entry also shows that the file was read only once.
    EXPECT_EQ(enabled, std::vector<bool>{false});
    // The list is enabled again through the state update, which the test calls itself.
    FPanel->UpdateActionStates();
    EXPECT_TRUE(FPanel->lbList->isEnabled());
}

TEST_F(PagesPanelTest, RenamingThroughThePropertyDialogRenamesThePageAndItsRow)
{
    TCaBluePrint* first = Page(QStringLiteral("一层平面"));
    ASSERT_TRUE(Show(first));
    Open();
    // The property dialog blocks the trigger below until it is closed, so its answer is queued
    // first and runs inside the dialog's event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edtPageName"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("一层平面"));
        // The spaces around the name are there to be trimmed: the page and its row must get the
        // bare name.
        edit->setText(QStringLiteral("  首层平面 "));
        dialog->accept();
    });
    FPanel->actPageProperty->trigger();
    EXPECT_EQ(first->GetName(), QStringLiteral("首层平面"));
    EXPECT_EQ(RowTexts(), QStringList{QStringLiteral("首层平面")});
    EXPECT_TRUE(FPrj->GetDirty());
}

} // namespace
