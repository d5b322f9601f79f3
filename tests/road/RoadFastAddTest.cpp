// The quick add of component classes as a user reaches it on the sample project: "增加" on the
// docked panel "工程构件" opens "添加工程构件类"; library picks by the add icon and by double
// clicks, a refused name, a class of another speciality, "确定" that starts drawing the chosen
// class on the page, and "取消" that asks first.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/component_forms/unFrmCompSetPropEdit.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmFastAddCompSet.h"
#include "Forms/library_forms/unFrmSelectSysComp.h"
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using road::U;

// ClickAdd must run before Library, ShowNode, RowPoint, Collected or NodePoint, because they reach
// the window through FWindow and dereference it unchecked. Sets, SetNames and ScreenOf work on the
// project and the page instead, so they stay usable after the window has gone.
class RoadFastAdd : public road::TRoad {
protected:
    // The cast gives null for a project of another type, and Sets() dereferences the result, so
    // each test asserts Project() first.
    TCaProject* Project() const { return dynamic_cast<TCaProject*>(GetDocProject()); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }
    TfrmComponentSet* Panel() const { return Main()->findChild<TfrmComponentSet*>(); }
    TfrmImage* View() const { return Main()->findChild<TfrmImage*>(); }
    QList<TfrmFastAddCompSet*> Windows() const
    {
        // The search stops at the panel's direct children, so a match nested deeper in another
        // widget does not change the count.
        return Panel()->findChildren<TfrmFastAddCompSet*>(QStringLiteral("frmFastAddCompSet"), Qt::FindDirectChildrenOnly);
    }
    // "增加" on the panel's tool bar; the window it opened.
    TfrmFastAddCompSet* ClickAdd()
    {
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer. The same holds for RowPoint.
        EXPECT_TRUE(Panel()->btnAdd->isVisible() && Panel()->btnAdd->isEnabled());
        EXPECT_EQ(Panel()->btnAdd->toolTip(), U("添加构件类"));
        QTest::mouseClick(Panel()->btnAdd, Qt::LeftButton);
        // Looked up afresh at each poll. It stays null when no window turns up in time, so callers
        // check the result before going on.
        TfrmFastAddCompSet* window = nullptr;
        EXPECT_TRUE(road::WaitUntil([&] {
            window = Windows().isEmpty() ? nullptr : Windows().first();
            return window && window->isVisible();
        }));
        FWindow = window;
        return window;
    }
    TfrmSelCompSetView& Library() const { return *FWindow->findChild<TfrmSelectSysComp*>()->frmSelCompSetView; }
    // Walks the tree one caption at a time: for 电气, 灯具, 荧光灯 the first is sought among the top
    // level items and each later one among the children of the node just found. A missing caption
    // ends only this helper, not the calling test.
    void ShowNode(const QStringList& APath)
    {
        QTreeWidget* tree = Library().tvStoreView;
        QTreeWidgetItem* node = nullptr;
        for (const QString& text : APath) {
            QTreeWidgetItem* found = nullptr;
            const int count = node ? node->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !found; ++i)
                if (QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i); child->text(0) == text)
                    found = child;
            ASSERT_NE(found, nullptr) << text.toStdString();
            node = found;
            // An item under a collapsed parent has no visible rectangle, so each level is opened
            // before the last node's position is taken.
            node->setExpanded(true);
        }
        // Scrolling comes before visualItemRect, whose result is in viewport coordinates and
        // changes with the scroll position.
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        // repaint() paints at once instead of queueing an update, so the list has been drawn for
        // the new node before a caller asks for a row point.
        Library().lvCompSet->viewport()->repaint();
    }
    QPoint RowPoint(const QString& AText, int X = -1) const
    {
        // The caption must match exactly one row. With none the failure is reported and an empty
        // rectangle stands in, so first() is not called on an empty list.
        const QList<QListWidgetItem*> rows = Library().lvCompSet->findItems(AText, Qt::MatchExactly);
        EXPECT_EQ(rows.size(), 1) << AText.toStdString();
        const QRect r = rows.isEmpty() ? QRect() : Library().lvCompSet->visualItemRect(rows.first());
        // Without X the point lies 8 pixels right of the icon's left edge; an explicit X, such as
        // 12, is taken as it is. The height is the middle of the row in both cases.
        return {X < 0 ? Library().IconLeft() + 8 : X, r.center().y()};
    }
    void Click(QWidget* AWidget, const QPoint& AAt)
    {
        // The delay outlasts the double click interval, so two calls in a row count as two single
        // clicks. With an interval of 400 ms the wait is 450 ms.
        QTest::mouseClick(AWidget, Qt::LeftButton, {}, AAt, QApplication::doubleClickInterval() + 50);
    }
    void DoubleClick(QWidget* AWidget, const QPoint& AAt)
    {
        // The single click goes first on the same spot, so whatever a single click does there
        // happens as well. A count taken after a double click has to allow for that.
        Click(AWidget, AAt);
        QTest::mouseDClick(AWidget, Qt::LeftButton, {}, AAt);
    }
    QStringList Collected() const
    {
        QStringList names;
        TCaComponentSetList* list = FWindow->GetSelectedCompSetList();
        for (int i = 0; i < list->Count(); ++i)
            names << list->GetSet(i)->GetName();
        return names;
    }
    QPoint NodePoint(int AIndex) const
    {
        // The index is that of a top level node; the tests use it side by side with the index into
        // Collected().
        return FWindow->tvCompListView->visualItemRect(FWindow->tvCompListView->topLevelItem(AIndex)).center();
    }
    QStringList SetNames() const
    {
        QStringList names;
        for (int i = 0; i < Sets()->Count(); ++i)
            names << Sets()->GetSet(i)->GetName();
        return names;
    }
    // The next message box: its text kept, answered by its button AButton.
    void ThenAnswer(const QString& AButton, QString& AText)
    {
        // Has to be called before the action that opens the box. The button caption is copied, but
        // AText is held by reference, so the caller's string must live until the box has been
        // answered.
        Answers.Then([AButton, &AText](QWidget* AWindow) {
            AText = road::WindowText(AWindow);
            QAbstractButton* button = road::FindButton(AWindow, AButton);
            ASSERT_NE(button, nullptr) << AText.toStdString();
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
    QPoint ScreenOf(double X, double Y) const
    {
        return QPoint(View()->CaImageProxy()->BluePrintPointToMouseX(float(X)),
                      View()->CaImageProxy()->BluePrintPointToMouseY(float(Y)));
    }

    // A QPointer turns null when its object is destroyed, so waiting for isNull() proves that the
    // window was deleted and not merely hidden.
    QPointer<TfrmFastAddCompSet> FWindow;
};

} // namespace

TEST_F(RoadFastAdd, CollectedClassesAreAddedAndTheChosenOneIsDrawn)
{
    ASSERT_NE(Project(), nullptr);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_TRUE(road::WaitUntil([&] { return Panel()->isVisible() && View() && View()->isVisible(); }));
    // The speciality question and the final lookups further down rely on this one being current.
    ASSERT_EQ(Project()->GetCurPrjSpec(), U("电气"));
    ASSERT_TRUE(SetNames().contains(U("单管荧光灯"))) << "the sample holds the lamp";
    const QStringList before = SetNames();

    TfrmFastAddCompSet* window = ClickAdd();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), U("添加工程构件类"));
    QTest::mouseClick(Panel()->btnAdd, Qt::LeftButton);
    // Gives the event loop time to show a second window, so that the count below means something.
    QTest::qWait(50);
    EXPECT_EQ(Windows().size(), 1) << "a second 增加 opens no second window";

    // The same library class twice: two classes, neither of the name the project holds.
    ShowNode({U("电气"), U("灯具"), U("荧光灯")});
    QListWidget* list = Library().lvCompSet;
    Click(list->viewport(), RowPoint(U("单管荧光灯")));
    Click(list->viewport(), RowPoint(U("单管荧光灯")));
    ASSERT_EQ(Collected().size(), 2);
    EXPECT_NE(Collected()[0], Collected()[1]);
    EXPECT_FALSE(Collected().contains(U("单管荧光灯")));
    EXPECT_EQ(SetNames(), before) << "nothing in the project yet";
    // Left of the icon a click adds nothing, a double click adds; below the last row nothing.
    Click(list->viewport(), RowPoint(U("单管荧光灯"), 12));
    EXPECT_EQ(Collected().size(), 2);
    DoubleClick(list->viewport(), RowPoint(U("单管荧光灯"), 12));
    EXPECT_EQ(Collected().size(), 3);
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    Click(list->viewport(), QPoint(Library().IconLeft() + 8, last.bottom() + 20));
    EXPECT_EQ(Collected().size(), 3);
    // removeDuplicates returns how many entries it took out, so 0 means that the three names all
    // differ. It works on a temporary copy of the names.
    EXPECT_EQ(Collected().removeDuplicates(), 0);
    // A double click on a collected class deletes it.
    DoubleClick(window->tvCompListView->viewport(), NodePoint(2));
    EXPECT_EQ(Collected().size(), 2);

    // Naming off, the name of the other collected class is refused.
    Click(window->tvCompListView->viewport(), NodePoint(1));
    ASSERT_EQ(window->GetCurCompSet()->GetName(), Collected()[1]);
    auto* editor = window->findChild<TfrmCompSetPropEdit*>();
    ASSERT_NE(editor, nullptr);
    TZephraGrid* grid = editor->frmCompSetProperties->zqgParamExpr;
    // Stays -1 until a row with a name list is found; the loop condition then stops at that first
    // row.
    int nameRow = -1;
    for (int r = 0; r < editor->frmCompSetProperties->DataView()->Count() && nameRow < 0; ++r)
        if (editor->frmCompSetProperties->DataView()->Row(r)->NameRowList())
            nameRow = r;
    ASSERT_GE(nameRow, 0);
    ASSERT_FALSE(editor->chkAutoName->isChecked());
    QString told;
    ThenAnswer(U("确定"), told);
    // SetEditText returns nonzero for a refused value and 0 for an accepted one.
    EXPECT_NE(grid->GetProvider()->SetEditText(nameRow, QStringLiteral("ParamExpr"), Collected()[0]), 0);
    EXPECT_EQ(told, U("构件名称在已添加的构件类列表中已存在，请重新输入！"));
    EXPECT_NE(Collected()[0], Collected()[1]);

    // The lamp's only filled input cannot be emptied; once another has a value it can.
    const auto inputRow = [editor](const QString& ACode) {
        // The row is looked up again for each edit, so no index is carried over from one edit to
        // the next. Rows whose data object is not an input parameter are skipped, and -1 means
        // that the code was not found.
        TCaCompSysInputView* view = editor->frmCompSetProperties->DataView();
        for (int r = 0; r < view->Count(); ++r)
            if (auto* input = dynamic_cast<TCaCompSysInputParam*>(view->Row(r)->GetDataObj()); input && input->GetParamCode() == ACode)
                return r;
        return -1;
    };
    const auto templateValue = [window](const QString& ACode) {
        // Reads the value from the template of the current class and not from the grid, which
        // shows whether an edit really reached the model.
        return window->GetCurCompSet()->GetCurrentTemplate()->GetParamList()->GetItemByCode(ACode)->GetParamExpr();
    };
    ASSERT_GE(inputRow(U("功率")), 0);
    ASSERT_GE(inputRow(U("规格型号")), 0);
    // A precondition of the refusal below: while this input is empty, 功率 with its 36 is the only
    // one filled.
    ASSERT_TRUE(templateValue(U("规格型号")).isEmpty());
    // Cleared so that the text of the previous box cannot satisfy the next comparison.
    told.clear();
    ThenAnswer(U("确定"), told);
    EXPECT_NE(grid->GetProvider()->SetEditText(inputRow(U("功率")), QStringLiteral("ParamExpr"), QString()), 0);
    EXPECT_EQ(told, U("该输入参数不能为空或者全为空格！"));
    EXPECT_EQ(templateValue(U("功率")), U("36"));
    // The order matters: T8 goes in first, and only then does emptying 功率, refused a moment ago,
    // succeed.
    EXPECT_EQ(grid->GetProvider()->SetEditText(inputRow(U("规格型号")), QStringLiteral("ParamExpr"), U("T8")), 0);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetProvider()->SetEditText(inputRow(U("功率")), QStringLiteral("ParamExpr"), QString()), 0);
    QApplication::processEvents();
    EXPECT_EQ(templateValue(U("功率")), QString());
    EXPECT_EQ(templateValue(U("规格型号")), U("T8"));
    Shot(QStringLiteral("collected"), window);

    // The selector hidden narrows the window; shown again for the next pick.
    QTest::mouseClick(window->btnCollapse, Qt::LeftButton);
    EXPECT_FALSE(window->SelectorShown());
    Shot(QStringLiteral("selector-hidden"), window);
    QTest::mouseClick(window->btnCollapse, Qt::LeftButton);
    // The selector has to be back, because ShowNode and RowPoint take their positions from its
    // widgets.
    ASSERT_TRUE(window->SelectorShown());

    // A class of another speciality; the lamp chosen again; No keeps the basin's speciality.
    Library().cbbSpec->setCurrentIndex(Library().cbbSpec->findText(U("给排水")));
    ShowNode({U("给排水"), U("卫生器具"), U("洗脸盆")});
    Click(Library().lvCompSet->viewport(), RowPoint(U("洗脸盆")));
    ASSERT_EQ(Collected().size(), 3);
    Click(window->tvCompListView->viewport(), NodePoint(0));
    // A copy of the name, needed after the window and its list are gone.
    const QString lampName = Collected()[0];
    ASSERT_EQ(window->GetCurCompSet()->GetName(), lampName);
    told.clear();
    ThenAnswer(U("否"), told);
    QTest::mouseClick(window->btnOK, Qt::LeftButton);
    EXPECT_EQ(told, U("是否添加构件类到电气专业？"));
    // From here on window, list, editor and grid point to deleted objects and must not be used.
    ASSERT_TRUE(road::WaitUntil([&] { return FWindow.isNull(); })) << "the window goes";
    const QStringList after = SetNames();
    // Two lamps and one basin were collected.
    ASSERT_EQ(after.size(), before.size() + 3);
    // (The panel keeps the project's sets sorted by name.)
    TCaComponentSet* basin = Sets()->FindItemByNameAndSpec(U("洗脸盆"), U("给排水"));
    ASSERT_NE(basin, nullptr) << "No keeps the basin's own speciality";
    EXPECT_EQ(Sets()->FindItemByNameAndSpec(U("洗脸盆"), U("电气")), nullptr);
    TCaComponentSet* lamp = Sets()->FindItemByNameAndSpec(lampName, U("电气"));
    ASSERT_NE(lamp, nullptr);
    // The list of the project now owns the class that was collected in the window.
    EXPECT_EQ(lamp->GetOwner(), Sets());
    EXPECT_EQ(Sets()->GetCurrentCompSet(), lamp);
    EXPECT_EQ(Project()->GetCurPrjSpec(), U("电气"));

    // The panel starts drawing the lamp: a click on the page places one.
    QApplication::processEvents();
    // The count before the click is also the index of the component to come: with 5 present the
    // wait is for 6, and the new one is read at index 5.
    const int comps = Project()->GetCaComponentList()->Count();
    const QPoint at = ScreenOf(850, 500);
    QTest::mouseMove(View()->Image, at);
    Click(View()->Image, at);
    ASSERT_TRUE(road::WaitUntil([&] { return Project()->GetCaComponentList()->Count() == comps + 1; }, 5000))
        << "no component placed; windows " << Answers.Seen.join(u'|').toStdString();
    auto* placed = dynamic_cast<TCaComponent*>(Project()->GetCaComponentList()->GetComp(comps));
    ASSERT_NE(placed, nullptr);
    // Compares pointers, so the placed component must refer to this very class and not to one of
    // the same name.
    EXPECT_EQ(dynamic_cast<TCaComponentSet*>(placed->GetComponentSet()), lamp);
    (void)ClickRibbon("actStopDraw");
    Shot(QStringLiteral("drawn"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

// Cancels twice with one class collected, first declining the question and then confirming it, and
// once more with nothing collected.
TEST_F(RoadFastAdd, CancelAsksAndKeepsOrDiscardsTheCollectedClasses)
{
    ASSERT_NE(Project(), nullptr);
    ASSERT_TRUE(road::WaitUntil([&] { return Panel() && Panel()->isVisible(); }));
    const QStringList before = SetNames();
    TfrmFastAddCompSet* window = ClickAdd();
    ASSERT_NE(window, nullptr);
    ShowNode({U("电气"), U("配管、配线"), U("配线")});
    Click(Library().lvCompSet->viewport(), RowPoint(U("BV2.5")));
    ASSERT_EQ(Collected().size(), 1);
    QString told;
    ThenAnswer(U("取消"), told);
    QTest::mouseClick(window->btnCancel, Qt::LeftButton);
    EXPECT_EQ(told, U("确定不添加到工程构件？"));
    // Leaves time for a pending close or deletion to take effect, so finding the window still
    // there is a real result.
    QTest::qWait(50);
    ASSERT_FALSE(FWindow.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Collected().size(), 1);
    told.clear();
    ThenAnswer(U("确定"), told);
    QTest::mouseClick(window->btnCancel, Qt::LeftButton);
    EXPECT_EQ(told, U("确定不添加到工程构件？"));
    ASSERT_TRUE(road::WaitUntil([&] { return FWindow.isNull(); }));
    EXPECT_EQ(SetNames(), before);
    // The panel opens a new window after that.
    ASSERT_NE(ClickAdd(), nullptr);
    // Nothing has been collected in this window, so no answer is prepared and it is expected to go
    // without a question.
    QTest::mouseClick(FWindow->btnCancel, Qt::LeftButton);
    ASSERT_TRUE(road::WaitUntil([&] { return FWindow.isNull(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}
