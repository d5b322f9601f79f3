// The library set picker as a user reaches it from the main window: the system-number panel's
// administration, a new system number, its main-material cell, and on the editor's library
// page a typed search and a double click on a listed set, which binds it to the number.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/ui/unFrmLoop.h"
#include "BusiModel/systems/ui/unFrmLoopAdmin.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "BusiModel/systems/ui/unFrmLoopInfo.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace road;

namespace {

// The fixture supplies the current project's loop list and a way to reach the administration
// window by real clicks. The test queues its answers to windows in Answers before the click that
// raises them, then waits for the change in the project's data and checks the bound set there.
class RoadSetPickerTest : public TRoad {
protected:
    TCaProject* Project() const { return Main()->GetCurProject(); }
    // Null when no project is open or its list is of another type, so the test asserts on it once
    // before using it unchecked.
    TCaLoopList* Loops() const
    {
        return Project() ? dynamic_cast<TCaLoopList*>(Project()->GetLoopList(Project()->GetCurPrjSpec())) : nullptr;
    }
    // The administration window the panel's button "系统编号管理" opens.
    TfrmLoopAdmin* OpenAdmin()
    {
        QDockWidget* dock = Main()->FindDock(U("系统编号"));
        EXPECT_NE(dock, nullptr);
        if (!dock)
            return nullptr;
        // The toggle action flips visibility, so it is triggered only while the panel is hidden;
        // on a visible panel it would close it.
        if (!Main()->FLoopForm->isVisible())
            dock->toggleViewAction()->trigger();
        EXPECT_TRUE(WaitUntil([this] { return Main()->FLoopForm->isVisible(); }));
        QToolButton* button = nullptr;
        for (QToolButton* candidate : Main()->FLoopForm->findChildren<QToolButton*>())
            if (candidate->defaultAction() && candidate->defaultAction()->iconText() == U("系统编号管理") && candidate->isVisible())
                button = candidate;
        EXPECT_NE(button, nullptr);
        // EXPECT_NE does not leave the function, and ASSERT_NE cannot be used where a value is
        // returned, hence the separate return.
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        TfrmLoopAdmin* admin = nullptr;
        // The window is looked up again on each poll because it need not exist right after the
        // click.
        EXPECT_TRUE(WaitUntil([&] {
            admin = Main()->FLoopForm->findChild<TfrmLoopAdmin*>(QStringLiteral("frmLoopAdmin"));
            return admin && admin->isVisible();
        }));
        return admin;
    }
};

} // namespace

TEST_F(RoadSetPickerTest, ASearchAndADoubleClickOnTheLibraryPageBindTheMainMaterial)
{
    ASSERT_NE(Loops(), nullptr);
    TfrmLoopAdmin* admin = OpenAdmin();
    ASSERT_NE(admin, nullptr);
    Shot(QStringLiteral("admin"), admin);

    // A new system number, named in its box.
    Answers.Then([](QWidget* AWindow) {
        // A wrong window makes the cast null, and the message then shows that window's text.
        // ASSERT here leaves only the lambda, not the test.
        auto* box = qobject_cast<TfrmLoopInfo*>(AWindow);
        ASSERT_NE(box, nullptr) << WindowText(AWindow).toStdString();
        // Selecting everything first makes the typed code replace any text already in the box.
        box->edtText->selectAll();
        QTest::keyClicks(box->edtText, QStringLiteral("WL9"));
        QTest::mouseClick(box->btnOk, Qt::LeftButton);
    });
    QToolButton* add = nullptr;
    for (QToolButton* candidate : admin->findChildren<QToolButton*>())
        if (candidate->defaultAction() && candidate->defaultAction()->text() == U("增加同级系统编号"))
            add = candidate;
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return Loops()->GetLoopByCode(QStringLiteral("WL9")) != nullptr; }))
        << Answers.Seen.join(u'|').toStdString();
    TCaLoop* loop = Loops()->GetLoopByCode(QStringLiteral("WL9"));
    // The number starts without a main material, so the later wait for a non-null one can end only
    // through the binding.
    EXPECT_EQ(loop->GetMainMaterialCompSet(), nullptr);

    // Its main-material cell opens the set editor; on its library page the user searches and
    // double-clicks the set, and confirms its input parameters.
    QStringList listed;
    // Filled inside the answer and compared after it, so a wrong search result does not stop the
    // double click from being tried.
    QString searched;
    Answers.Then([this, &listed, &searched](QWidget* AWindow) {
        auto* editor = qobject_cast<TfrmLoopEditor*>(AWindow);
        ASSERT_NE(editor, nullptr) << WindowText(AWindow).toStdString();
        ASSERT_EQ(editor->frmLoopEditorFrame->pgcSel->currentIndex(), 1) << "the library page";
        TfrmSelCompSetView* library = editor->frmLoopEditorFrame->frmSelCompSetView;
        library->actSearchWords->setFocus();
        // Lower-case typing that is expected to list "BV2.5" also shows that the search ignores
        // case.
        QTest::keyClicks(library->actSearchWords, QStringLiteral("bv"));
        searched = library->GetSearchStr();
        for (int i = 0; i < library->lvCompSet->count(); ++i)
            listed << library->lvCompSet->item(i)->text();
        Shot(QStringLiteral("library-search"), editor);
        const QList<QListWidgetItem*> rows = library->lvCompSet->findItems(QStringLiteral("BV2.5"), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        // visualItemRect is in viewport coordinates, so the mouse events go to the viewport and
        // not to the list widget.
        const QPoint at = library->lvCompSet->visualItemRect(rows.first()).center();
        // The delay outlasts the double-click interval, so this click cannot pair with an earlier
        // one; the double click follows as its own event.
        QTest::mouseClick(library->lvCompSet->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(library->lvCompSet->viewport(), Qt::LeftButton, {}, at);
    });
    // Both answers are queued before the double click on the cell, which starts the whole chain of
    // windows.
    Answers.ThenClick(U("确定"));
    QTreeWidget* grid = admin->zqgLoop;
    ASSERT_GT(admin->RowOfLoop(loop), 0);
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(grid); *it && !item; ++it)
        if ((*it)->text(TfrmLoopAdmin::colCode) == QStringLiteral("WL9"))
            item = *it;
    ASSERT_NE(item, nullptr);
    // Scrolling comes before the rectangle is taken; a row out of view would give a point outside
    // the viewport.
    grid->scrollToItem(item);
    // The cell is where the row's rectangle meets the column's strip. A row at y 40, 20 high, and
    // a column at x 200, 120 wide, meet in (200, 40, 120, 20), whose center is (259, 49).
    const QRect cell = grid->visualItemRect(item).intersected(QRect(grid->header()->sectionViewportPosition(TfrmLoopAdmin::colMainMaterial), 0,
                                                                    grid->header()->sectionSize(TfrmLoopAdmin::colMainMaterial), grid->viewport()->height()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center(), QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(WaitUntil([loop] { return loop->GetMainMaterialCompSet() != nullptr; }))
        << Answers.Seen.join(u'|').toStdString();
    EXPECT_EQ(searched, QStringLiteral("bv"));
    EXPECT_EQ(listed, QStringList({QStringLiteral("BV2.5")})) << "line sets of the speciality whose name holds the text";
    auto* bound = dynamic_cast<TCaComponentSet*>(loop->GetMainMaterialCompSet());
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetName(), QStringLiteral("BV2.5"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
    QTest::qWait(50);
    Shot(QStringLiteral("bound"), admin);
    admin->close();
}
