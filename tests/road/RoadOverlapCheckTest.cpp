// "重叠检查" in the real window on the sample project's two pages: the current page without
// overlaps first, then the whole project after components were drawn a second time on both
// pages; the tree's "所有图纸", a click locating a component, a deletion undone by the ribbon's
// undo, and the overlap report's preview.
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/fmAskForDispose.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Forms/checks/unFrmRepeatCompPreview.h"
#include "Forms/reports/engine/unReport.h"
#include "Shell/unShellForms.h"
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace road {
namespace {

// DrawAgain prepares overlaps directly in the model, while RunCheck and ClickRow work the windows
// by mouse. Rows and Alive read back what came of it.
class RoadOverlapCheckTest : public TRoad {
protected:
    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TfrmCheckRepeatCompSet* Panel() const { return frmCheckRepeatCompSet; }
    TCaComponentSet* Set(const QString& AName) const
    {
        // A failed cast skips the loop and ends in null, just as an unknown name does. Among sets
        // of equal name the first one is taken.
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList());
        for (int i = 0; sets && i < sets->Count(); ++i)
            if (auto* set = dynamic_cast<TCaComponentSet*>(sets->GetItem(i)); set && set->GetName() == AName)
                return set;
        return nullptr;
    }
    // One more component of the set drawn at the point of the current page, as a second
    // drawing of one already there.
    QString DrawAgain(const QString& ASet, double X, double Y)
    {
        TCaComponentSet* set = Set(ASet);
        // EXPECT with an explicit return stands here because ASSERT needs a function returning
        // void. The caller gets an empty path.
        EXPECT_NE(set, nullptr) << ASet.toStdString();
        if (!set)
            return QString();
        // release() gives up the ownership for the moment of the cast; the unique_ptr made two
        // statements further down hands it to the project's component list.
        auto* comp = dynamic_cast<TCaComponent*>(set->CreateComponent(cdHorizontal, true).release());
        comp->SetOwner(Project()->GetCaComponentList());
        (void)Project()->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        // The plain pointer is kept because the unique_ptr is moved into the list next. The
        // section lives on there and still has to be tied to its shape.
        TCaSectionShape* raw = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        // The component lands on whichever page is current, so a caller has to open the wanted
        // page first.
        TCaBluePrint* page = CurrentPage();
        auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapePoint::StaticClass()));
        shape->GetPointList()->AddPoint(X, Y, nullptr);
        // Links the section to the drawn point. Going from shape to component is what the test
        // later does with the located lamp.
        raw->SetRelation(shape);
        comp->AddBluePrintIDPath(page->GetIDPath());
        page->SetCurBaseShape(nullptr);
        // Comes after the page's path was added to the component, so that the page's list is
        // brought up to date with it.
        page->UpdateCompList();
        (void)comp->Calc();
        // A path is returned and not a pointer, because it can still be looked up after the
        // component was deleted and brought back.
        return comp->GetIDPath();
    }
    // The entry of the ribbon's "构件检查" menu clicked as a user clicks it: the menu button
    // (which opens its menu at once), then the entry.
    [[nodiscard]] bool ClickChecksMenu(const char* AAction)
    {
        TCaRibbon* ribbon = Main()->rbnMain;
        QTabBar* tabs = ribbon->findChild<QTabBar*>();
        for (int tab = 0; tab < ribbon->TabCount(); ++tab)
            for (TCaRibbonGroup* group : ribbon->Groups(tab))
                for (QToolButton* item : group->Items()) {
                    // Other ribbon buttons are passed over: the right one has a menu and carries
                    // this caption.
                    if (!item->menu() || item->text() != U("构件检查"))
                        continue;
                    // A button on a hidden tab can't be clicked, so its tab is brought to the
                    // front first, unless it is there already.
                    if (ribbon->ActiveTab() != tab && tabs)
                        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
                    QMenu* menu = item->menu();
                    QAction* entry = nullptr;
                    for (QAction* a : menu->actions())
                        if (a->objectName() == QLatin1String(AAction))
                            entry = a;
                    // False when the menu has no action of that object name, or when button and
                    // entry are not both usable within 5 seconds.
                    if (!entry || !WaitUntil([&] { return item->isVisible() && item->isEnabled() && entry->isEnabled(); }, 5000))
                        return false;
                    // Clicking the button opens the menu in an event loop of its own, and the
                    // click returns only when the menu closes. The entry is therefore clicked from
                    // a timer that runs inside that loop; code placed after the click would come
                    // too late.
                    QTimer poll;
                    poll.setInterval(25);
                    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
                        if (!menu->isVisible())
                            return;
                        // Stopped before the click, since the entry's command may run event loops
                        // in which further ticks would click again.
                        poll.stop();
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
                    });
                    poll.start();
                    // The timer's lambda uses locals by reference. They stay valid because this
                    // call lasts until the menu is closed.
                    QTest::mouseClick(item, Qt::LeftButton);
                    return true;
                }
        return false;
    }
    // "重叠检查" from the ribbon, the scope chosen in the question, OK clicked.
    void RunCheck(bool AWholeProject)
    {
        // Queued before the menu is used, as the question appears in answer to that click.
        Answers.Then([this, AWholeProject](QWidget* AWindow) {
            auto* ask = qobject_cast<TfrmAskForDispose*>(AWindow);
            ASSERT_NE(ask, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(ask->Label1->text(), U("确定按照当前设定范围进行重叠检查？"));
            // The current page is expected as the preset scope on each run, so a whole-project run
            // has to choose its option anew.
            EXPECT_TRUE(ask->curBP->isChecked());
            if (AWholeProject)
                QTest::mouseClick(ask->allProject, Qt::LeftButton);
            Shot(QStringLiteral("ask"), ask);
            QTest::mouseClick(ask->btnOk, Qt::LeftButton);
        });
        ASSERT_TRUE(ClickChecksMenu("actCheckRepeatCompSet"));
        ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && Panel()->isVisible(); }));
    }
    QStringList Rows() const
    {
        // One string per row, with a bar after each of the four fields. A detail row reads
        // "1.1|一层平面图|单管荧光灯|2|"; a group's heading has its text in the second field and leaves the
        // last two empty, as in "1|重叠构件数量：2|||".
        QStringList rows;
        TZephraDataProvider* p = Panel()->GetProvider();
        for (int r = 0; r < p->GetRowCount(); ++r) {
            QString line;
            for (const char* f : {"ItemIndex", "BlueprintName", "CompName", "RepeatCount"}) {
                QString text;
                p->GetText(r, QString::fromLatin1(f), text);
                line += text + u'|';
            }
            rows << line;
        }
        return rows;
    }
    void ClickRow(int AProviderRow, int ACol)
    {
        TZephraGrid* grid = Panel()->zqgRepeatComp;
        // Provider rows start at 0 below the grid's title rows, so the title rows are added to
        // reach the grid's row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(ACol, AProviderRow + grid->TitleRows()).center());
        QApplication::processEvents();
    }
    // False for an unknown path and also for a path that leads to something other than a
    // component.
    bool Alive(const QString& APath) const { return dynamic_cast<TCaComponent*>(Project()->FindItemByIDPath(APath)); }
};

} // namespace

// The steps build on each other: the clean check has to run before anything is drawn twice, and
// the report at the end needs the three pairs again that the undo restores.
TEST_F(RoadOverlapCheckTest, PagesWithOverlapsAreListedLocatedCleanedAndPrinted)
{
    // The sample opens on its first page, a picture.
    ASSERT_TRUE(WaitUntil([this] {
        TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
        return page && page->GetName() == U("一层平面图") && page->GetImageOpen() && !Main()->FImageForm->IsLoad();
    }));
    RunCheck(false);
    // With nothing found there is nothing to print, so the disabled action goes with the empty
    // tree and the empty rows.
    ASSERT_TRUE(WaitUntil([this] { return !Panel()->actPrint->isEnabled(); }));
    EXPECT_EQ(Panel()->tvBluePrintList->topLevelItemCount(), 0);
    EXPECT_TRUE(Rows().isEmpty());
    Shot(QStringLiteral("1-no-overlap"), Panel());

    // The lamp of the first page and a switch and a lamp of the second drawn once more.
    const QString firstLamp = DrawAgain(U("单管荧光灯"), 250, 300);
    // The page is changed between the calls because DrawAgain draws on the current one.
    ASSERT_TRUE(OpenPage(Main(), U("二层平面图")));
    const QString secondSwitch = DrawAgain(U("单联单控开关"), 9500, 2000);
    DrawAgain(U("单管荧光灯"), 5000, 4500);
    RunCheck(true);
    QTreeWidget* tree = Panel()->tvBluePrintList;
    // One root stands for the project, with a child for each of the two pages that have overlaps.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), U("所有图纸"));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), U("一层平面图"));
    EXPECT_TRUE(root->child(1)->isSelected()) << "the current page's node";
    // Both actions have to be usable before the steps that print and delete.
    ASSERT_TRUE(WaitUntil([this] { return Panel()->actPrint->isEnabled() && Panel()->actDelOne->isEnabled(); }));

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
    // Three pairs give six rows, a heading and a detail row for each.
    ASSERT_TRUE(WaitUntil([this] { return Rows().size() == 6; }));
    // Each pair is the sample's own component and the one drawn again, hence the count 2. On the
    // second page the lamp comes before the switch although the switch was drawn first, so the
    // rows don't follow the order of drawing.
    EXPECT_EQ(Rows(), (QStringList{U("1|重叠构件数量：2|||"), U("1.1|一层平面图|单管荧光灯|2|"), U("2|重叠构件数量：2|||"),
                                   U("2.1|二层平面图|单管荧光灯|2|"), U("3|重叠构件数量：2|||"),
                                   U("3.1|二层平面图|单联单控开关|2|")}));
    Shot(QStringLiteral("2-all-pages"), Panel());

    // A click on the first page's row opens that page and selects the lamp drawn there.
    ClickRow(1, 3);
    // The page changes from the second to the first, so both its name and a selected shape are
    // awaited before the shape is read.
    ASSERT_TRUE(WaitUntil([this] {
        return CurrentPage() && CurrentPage()->GetName() == U("一层平面图") && Mediator().GetCurBaseShape();
    }));
    TCaBaseShape* located = Mediator().GetCurBaseShape();
    TCaComponent* lamp = Mediator().GetCaComponent(located);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetName(), U("单管荧光灯"));
    Shot(QStringLiteral("3-located"));
    EXPECT_TRUE(Alive(firstLamp));

    // "删除单个" on the switches' row, then the ribbon's undo.
    ASSERT_TRUE(WaitUntil([this] { return Rows().size() == 6; }));
    // Row 5 is the last detail row, "3.1", the switches of the second page.
    ClickRow(5, 0);
    ASSERT_TRUE(WaitUntil([this] {
        // The click has to reach the row's object as a selection before the delete button is
        // pressed.
        auto* row = dynamic_cast<TCaRepeatCompItem*>(Panel()->GetProvider()->GetRowDataObj(5));
        return row && row->GetSelected();
    }));
    // Taken right before the deletion, as the measure for both directions: one less after it, the
    // same number again after the undo.
    const int components = Project()->GetCaComponentList()->Count();
    Answers.ThenClick(U("是"));
    QTest::mouseClick(Panel()->btnDelOne, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return Project()->GetCaComponentList()->Count() == components - 1; }));
    EXPECT_EQ(Answers.Seen.last(), U("确定一种构件类删除一个构件？"));
    // The pair's heading and detail row go together, 6 - 2 = 4, because a single switch overlaps
    // nothing.
    ASSERT_TRUE(WaitUntil([this] { return Rows().size() == 4; })) << Rows().join(u' ').toStdString();
    // "撤消" of the quick-access bar.
    QToolBar* quick = Main()->rbnMain->QuickAccessBar();
    QAction* undo = nullptr;
    // The action is picked by its object name, and the click goes to the button the bar shows for
    // it.
    for (QAction* entry : quick->actions())
        if (entry->objectName() == QLatin1String("actUndo"))
            undo = entry;
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(WaitUntil([undo] { return undo->isEnabled(); }));
    QTest::mouseClick(quick->widgetForAction(undo), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return Project()->GetCaComponentList()->Count() == components; }));
    // Holds whichever of the two switches was deleted: the one drawn here either stayed or came
    // back under its old path.
    EXPECT_TRUE(Alive(secondSwitch));

    // The report of every page: the print dialog's second option, then the preview.
    Answers.Then([this](QWidget* AWindow) {
        auto* radio = qobject_cast<TfrmRadio*>(AWindow);
        ASSERT_NE(radio, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(radio->windowTitle(), U("打印重叠构件报表"));
        ASSERT_TRUE(radio->rgItems->Item(1)->isEnabled());
        QTest::mouseClick(radio->rgItems->Item(1), Qt::LeftButton);
        QTest::mouseClick(radio->btnYes, Qt::LeftButton);
    });
    // Declared outside the handler, because the texts are compared after the preview has closed.
    QStringList printed;
    Answers.Then([&](QWidget* AWindow) {
        auto* preview = qobject_cast<TfrmRepeatCompPreview*>(AWindow);
        ASSERT_NE(preview, nullptr) << WindowText(AWindow).toStdString();
        // The report's single page must exist before its texts can be read.
        ASSERT_TRUE(WaitUntil([preview] { return preview->Module()->GetReport()->PageCount() == 1; }));
        printed = preview->Module()->GetReport()->PageTexts(0);
        Shot(QStringLiteral("4-preview"), preview);
        // The preview has to be closed here, or the wait for no modal window would run out.
        QTest::mouseClick(preview->findChild<QToolBar*>()->widgetForAction(preview->actExit), Qt::LeftButton);
    });
    QTest::mouseClick(Panel()->btnPrint, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    // contains() on a string list compares whole entries, so each of these must be printed as a
    // text of its own and not as part of a longer one.
    for (const char* text : {"重叠构件汇总表", "重叠构件数量：2", "1.1", "2.1", "3.1", "一层平面图", "二层平面图", "单联单控开关"})
        EXPECT_TRUE(printed.contains(U(text))) << text << ": " << printed.join(u'|').toStdString();
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
