// The main-equipment table "主要设备选用表" as a user reaches it from the ribbon's "主要设备":
// a library class added through the quick add, renamed in the table, its icon grabbed off the
// drawing, and main equipment carried to another project through "设备导入导出".
#include "RoadPageSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "Forms/library_forms/unFrmEquipmentExImport.h"
#include "Forms/library_forms/unFrmFastAddCompSet.h"
#include "Forms/library_forms/unFrmMainEquipment.h"
#include "Forms/library_forms/unFrmNewSysCompSetTemplate.h"
#include "Forms/library_forms/unFrmSelectSysComp.h"
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace road {
namespace {

// Works the main-equipment window through ribbon, mouse and keyboard, then compares what its grid
// shows with the flags in the project's class list. The fixture looks up project, class list,
// table and drawing view anew at each call, because the second test swaps the open project
// halfway. Windows that come up during a step are met by handlers queued in Answers beforehand, so
// a test queues the answer first and clicks second. The first test follows one added class from
// quick add to icon. The second exports a template, opens an empty project and imports the
// template there.
class RoadMainEquipment : public TRoadPagesKeepingSample {
protected:
    TCaProject* Project() const { return Main()->GetCurProject(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Project()->GetComponentSetList()); }
    TfrmMainEquipment* Table() const { return Main()->findChild<TfrmMainEquipment*>(); }
    TfrmImage* View() const { return Main()->findChild<TfrmImage*>(); }
    // Reads the flag from the class list itself, in list order, so a test can hold it against
    // RowNames(), which reads the grid.
    QStringList EquipmentNames() const
    {
        QStringList names;
        for (int i = 0; Sets() && i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetIsMainEquipment())
                names << Sets()->GetSet(i)->GetName();
        return names;
    }
    // The table's rows as it shows them: the name column.
    QStringList RowNames() const
    {
        QStringList names;
        TZephraGrid* grid = Table()->zqgMainEquip;
        // Row 0 is left out, and so is a row that SetOfRow() ties to no class, so an empty grid
        // line does not count as equipment. With one class the loop yields one name, from row 1.
        for (int r = 1; r < grid->RowCount(); ++r)
            if (Table()->SetOfRow(r))
                names << grid->GetCellText(2, r);
        return names;
    }
    void OpenTable()
    {
        ASSERT_TRUE(ClickRibbon("actSetMainEquip"));
        // Table() gives null until the window exists, so it is tested before isVisible(). A failed
        // ASSERT leaves this helper alone; the calling test goes on to its next line.
        ASSERT_TRUE(WaitUntil([this] { return Table() && Table()->isVisible(); }));
        EXPECT_EQ(Table()->windowTitle(), U("主要设备选用表"));
    }
    // Clicks the button the toolbar made for the action instead of triggering the action, so a
    // hidden or disabled button fails the step. An action that is not on the toolbar has no widget
    // and stops at the null check.
    void ClickTool(QAction* AAction)
    {
        auto* button = qobject_cast<QToolButton*>(Table()->tbTools->widgetForAction(AAction));
        ASSERT_NE(button, nullptr) << AAction->toolTip().toStdString();
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << AAction->toolTip().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The quick add answered: the lamp class of the library collected, then "确定".
    void AddLampThroughQuickAdd()
    {
        // Queued before the click at the end of this method, so that the answer is waiting when
        // the window comes up.
        Answers.Then([](QWidget* AWindow) {
            auto* window = qobject_cast<TfrmFastAddCompSet*>(AWindow);
            ASSERT_NE(window, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(window->windowTitle(), U("添加工程构件类"));
            TfrmSelCompSetView& library = *window->findChild<TfrmSelectSysComp*>()->frmSelCompSetView;
            QTreeWidget* tree = library.tvStoreView;
            QTreeWidgetItem* node = nullptr;
            // Goes down one tree level per text: with node still null "电气" is looked for among the
            // top-level items, then "灯具" among its children, then "荧光灯" among those of "灯具". A
            // text that is not found ends the handler.
            for (const QString& text : {U("电气"), U("灯具"), U("荧光灯")}) {
                QTreeWidgetItem* found = nullptr;
                const int count = node ? node->childCount() : tree->topLevelItemCount();
                for (int i = 0; i < count && !found; ++i)
                    if (QTreeWidgetItem* child = node ? node->child(i) : tree->topLevelItem(i); child->text(0) == text)
                        found = child;
                ASSERT_NE(found, nullptr) << text.toStdString();
                node = found;
                // An item under a collapsed parent has no rectangle on screen, so each level is
                // opened before the next is searched and finally clicked.
                node->setExpanded(true);
            }
            // The click goes by coordinates, so the item has to be scrolled into the viewport
            // before its rectangle is read.
            tree->scrollToItem(node);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
            // Paints the list at once, before the icon position and the row's rectangle are read
            // from it.
            library.lvCompSet->viewport()->repaint();
            const QList<QListWidgetItem*> rows = library.lvCompSet->findItems(U("单管荧光灯"), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            // The point lies 8 pixels right of the icon's left edge, at half the row's height: it
            // is the click on the icon that collects the class, as the count of 1 below confirms.
            const QPoint at(library.IconLeft() + 8, library.lvCompSet->visualItemRect(rows.first()).center().y());
            // The delay, 50 ms longer than the double-click interval, keeps this click from
            // joining the one before it into a double click.
            QTest::mouseClick(library.lvCompSet->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
            ASSERT_EQ(window->GetSelectedCompSetList()->Count(), 1);
            QTest::mouseClick(window->btnOK, Qt::LeftButton);
        });
        ClickTool(Table()->AcAddMainEquip);
        ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0; }));
    }
    // A text typed into the table's cell as a user types it: the cell chosen, the editor, Enter.
    void TypeInto(int ACol, int ARow, const QString& AText)
    {
        TZephraGrid* grid = Table()->zqgMainEquip;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(ACol, ARow).center(),
                          QApplication::doubleClickInterval() + 50);
        // The grid must have moved to the wanted cell before F2 is sent, or the editor would open
        // on the cell chosen before.
        ASSERT_TRUE(WaitUntil([&] { return grid->Row() == ARow && grid->Col() == ACol; }));
        QTest::keyClick(grid, Qt::Key_F2);
        TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
        // The editor is fetched again at each try, since the pointer read before may be null or
        // out of date until the grid is in edit mode.
        ASSERT_TRUE(WaitUntil([&] { editor = grid->GetInplaceEditor(); return editor && grid->EditorMode(); }));
        // The old text goes and the new one is committed as an input method commits it.
        QApplication::processEvents();
        editor->clear();
        editor->insert(AText);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    static void WriteEmptyProject(const QString& AFolder)
    {
        TCaDocument doc;
        doc.GetDataObj()->SetListLib(U("2013版建设工程工程量清单"));
        doc.SetSavePath(AFolder);
        // Starts at -1, so a Save() that leaves the code untouched fails the check for 0 as well.
        int code = -1;
        doc.Save(code);
        ASSERT_EQ(code, 0);
    }
    // The import/export window opened from the table; AWalk runs while it is up, then "退出".
    void WithPort(const std::function<void(TfrmEquipmentExImport&)>& AWalk)
    {
        bool walked = false;
        Answers.Then([&](QWidget* AWindow) {
            auto* form = qobject_cast<TfrmEquipmentExImport*>(AWindow);
            // Runs however the handler ends, also when an ASSERT leaves it early: the window is
            // closed if still up, and walked lets the wait below finish at once instead of running
            // into its timeout.
            const auto done = qScopeGuard([&] {
                walked = true;
                if (AWindow->isVisible())
                    AWindow->close();
            });
            ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(form->windowTitle(), U("主要设备导入导出"));
            EXPECT_EQ(form->ctPrjCompSet->headerItem()->text(0), U("本工程主要设备"));
            // The walk may queue answers of its own while this window is up, as the export test
            // does for its dialogs. An ASSERT failing inside the walk returns here, so the window
            // is still left through its exit action.
            AWalk(*form);
            form->actExit->trigger();
        });
        ClickTool(Table()->actPort);
        // Waits for walked, which is set as the handler ends. The handler holds walked and AWalk
        // by reference, so both have to outlive it.
        ASSERT_TRUE(WaitUntil([&] { return walked; }));
        EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U("|")).toStdString();
        Answers.Clear();
    }
    static QStringList LeafTexts(QTreeWidget* ATree)
    {
        QStringList texts;
        // A std::function, because the lambda calls itself. Items with children are passed over as
        // groups and the childless ones are listed from top to bottom; an empty tree gives an
        // empty list.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* AItem) {
            if (AItem->childCount() == 0)
                texts << AItem->text(0);
            for (int i = 0; i < AItem->childCount(); ++i)
                walk(AItem->child(i));
        };
        for (int i = 0; i < ATree->topLevelItemCount(); ++i)
            walk(ATree->topLevelItem(i));
        return texts;
    }
};

TEST_F(RoadMainEquipment, AddedLampIsRenamedInTheTableAndGetsAnIconGrabbedOffTheDrawing)
{
    ASSERT_NE(Project(), nullptr);
    // The sample's own classes lose their flag before the table opens, so it starts empty and any
    // flagged class found later is the added one.
    for (int i = 0; i < Sets()->Count(); ++i)
        Sets()->GetSet(i)->SetIsMainEquipment(false);
    const int classesBefore = Sets()->Count();
    OpenTable();
    Shot(U("1-empty"), Table());
    EXPECT_TRUE(RowNames().isEmpty());
    // Without a row there is no class for these actions to work on, so they must be off.
    EXPECT_FALSE(Table()->actDelete->isEnabled());
    EXPECT_FALSE(Table()->actOpenFolder->isEnabled());
    EXPECT_FALSE(Table()->actDelPicture->isEnabled());
    EXPECT_FALSE(Table()->actGetPicture->isEnabled());

    AddLampThroughQuickAdd();
    ASSERT_EQ(Sets()->Count(), classesBefore + 1);
    // The list places a class by its classification, not at its end.
    ASSERT_EQ(EquipmentNames().size(), 1);
    // Looked up by name and speciality for that reason; the name comes from the one class that is
    // flagged now.
    TCaComponentSet* added = Sets()->FindItemByNameAndSpec(EquipmentNames().first(), U("电气"));
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->GetName().startsWith(U("单管荧光灯"))) << added->GetName().toStdString();
    EXPECT_EQ(RowNames(), QStringList{added->GetName()});
    // Each component template of the class has to carry the "规格型号" parameter after the quick add.
    for (int t = 0; t < added->GetTemplateCount(); ++t)
        EXPECT_NE(added->GetTemplateComponent(t)->GetParamList()->GetItemByCode(U("规格型号")), nullptr);
    Shot(U("2-added"), Table());

    // A name of its own typed into "名称" renames the class.
    TypeInto(2, 1, U("主设备灯"));
    ASSERT_TRUE(WaitUntil([&] { return added->GetName() == U("主设备灯"); })) << added->GetName().toStdString();
    EXPECT_EQ(RowNames(), QStringList{U("主设备灯")});
    // A height with letters is refused, one in exponent form is taken.
    Answers.Then([](QWidget* AWindow) {
        EXPECT_EQ(WindowText(AWindow), U("安装高度只能为数字！"));
        QTest::mouseClick(FindButton(AWindow, U("确定")), Qt::LeftButton);
    });
    TypeInto(4, 1, U("12a"));
    // The refusal must be answered before the next text is typed, as its message box would still
    // be in the way.
    ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0; }));
    TypeInto(4, 1, U("1e3"));
    // The height is kept as the text typed: "1e3" stays "1e3" and is not turned into 1000.
    EXPECT_TRUE(WaitUntil([&] { return added->GetInstallHeight() == U("1e3"); })) << added->GetInstallHeight().toStdString();

    // On the sample's raster page there is no legend reading and no grabbing.
    Table()->UpdateActions();
    EXPECT_FALSE(Table()->actCADIdentify->isVisible());
    EXPECT_FALSE(Table()->actGetPicture->isEnabled());
    // Hidden first, since OpenTable() waits for a visible window and would be content at once with
    // one that had never gone away.
    Table()->hide();
    QTemporaryDir folder;
    const QString plan = QDir(folder.path()).filePath(U("平面.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CA_ROAD_FIXTURES "/cad/sample_r14.dxf"), plan));
    // QFile::copy() carries the permissions over, so a read-only fixture would give a read-only
    // drawing; the owner's write right is added.
    QFile::setPermissions(plan, QFile::permissions(plan) | QFileDevice::WriteOwner);
    AddDrawingPages(folder.path());
    OpenTable();
    // The grab below goes to the selected class, so the reopened table must have the added one
    // selected.
    ASSERT_EQ(Table()->SelectedSet(), added);

    // The icon grabbed off the drawing: the window steps aside and comes back with it.
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsCAD());
    // The states are worked out again at each try, because the drawing may not be ready at the
    // first.
    ASSERT_TRUE(WaitUntil([this] { Table()->UpdateActions(); return Table()->actGetPicture->isEnabled(); }));
    EXPECT_TRUE(Table()->actCADIdentify->isVisible());
    ClickTool(Table()->actGetPicture);
    // Checked without waiting: the window has to be gone by the time the click returns, to free
    // the canvas for the drag.
    EXPECT_FALSE(Table()->isVisible());
    QWidget* canvas = View()->Image;
    // The drag spans a square of 60 by 60 pixels around the canvas centre, in six moves of 10
    // pixels each way; the sixth ends exactly on the release point.
    const QPoint from = canvas->rect().center() - QPoint(30, 30);
    const QPoint to = canvas->rect().center() + QPoint(30, 30);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(canvas, from + (to - from) * step / 6);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    // The window's return marks the end of the grab, so the icon is read after it.
    ASSERT_TRUE(WaitUntil([this] { return Table()->isVisible(); }));
    const TBitmap32* icon = TfrmMainEquipment::IconOf(added);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->Empty());
    Shot(U("3-icon"), Table());
    Shot(U("4-main"));

    // The same drawing shown in a paper layout: no legend reading, no grabbing.
    const QString layout = page->GetLayout();
    page->SetLayout(U("布局1"));
    Table()->UpdateActions();
    EXPECT_FALSE(Table()->actCADIdentify->isVisible());
    EXPECT_FALSE(Table()->actGetPicture->isEnabled());
    // With the former layout back the action must show again, so its state follows the layout and
    // does not stay as it was last set.
    page->SetLayout(layout);
    Table()->UpdateActions();
    EXPECT_TRUE(Table()->actCADIdentify->isVisible());
}

TEST_F(RoadMainEquipment, ATemplateExportedFromOneProjectBringsItsMainEquipmentIntoAnother)
{
    ASSERT_NE(Project(), nullptr);
    ASSERT_GE(Sets()->Count(), 2);
    // Exactly the class at index 1 becomes main equipment, which is why at least two classes are
    // asked for. The unflagged rest shows later that the export window leaves other classes out.
    for (int i = 0; i < Sets()->Count(); ++i)
        Sets()->GetSet(i)->SetIsMainEquipment(i == 1);
    // A text of its own, because the project it is read from gives way to another before the last
    // comparisons.
    const QString equipment = Sets()->GetSet(1)->GetName();
    OpenTable();
    EXPECT_EQ(RowNames(), QStringList{equipment});

    QTemporaryDir dir;
    const QString root = dir.path() + U("/设备模板");
    ASSERT_TRUE(QDir().mkpath(root));
    WithPort([&](TfrmEquipmentExImport& AForm) {
        EXPECT_EQ(LeafTexts(AForm.ctPrjCompSet), QStringList{equipment}) << "only main equipment is listed";
        Answers.Then([root](QWidget* AWindow) {
            auto* dialog = qobject_cast<QFileDialog*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            // "fileNameEdit" is the name of the line edit in Qt's own file dialog; a native dialog
            // of the platform would have no such child.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(root);
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
        });
        AForm.actOpenDialog->trigger();
        // The answers stand in the order the windows come: first the dialog naming the new
        // template, then a message confirmed with "确定". Both must be queued before the export
        // starts.
        Answers.Then([](QWidget* AWindow) {
            auto* dialog = qobject_cast<TfrmNewSysCompSetTemplate*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            dialog->rbNewTemplate->click();
            dialog->edtFileName->setText(U("E1"));
            dialog->rbFolder->click();
            QTest::mouseClick(FindButton(dialog, U("确定")), Qt::LeftButton);
        });
        Answers.ThenClick(U("确定"));
        AForm.actExport->trigger();
        Shot(U("1-exported"), &AForm);
    });
    // The template gets a folder of its own: the name "E1" gives E1/E1.xml under the chosen
    // folder.
    ASSERT_TRUE(QFileInfo::exists(root + U("/E1/E1.xml")));

    const QString fresh = dir.path() + U("/新工程/");
    WriteEmptyProject(fresh);
    // A changed project brings up a question on being left. The answer is queued just for that
    // case, since an unused one would wait for some later window.
    if (Project()->GetDirty())
        Answers.ThenClick(U("否"));
    Main()->OpenProjectFolder(fresh, U("新工程"), false);
    ASSERT_NE(Project(), nullptr);
    ASSERT_EQ(Sets()->Count(), 0);
    OpenTable();
    EXPECT_TRUE(RowNames().isEmpty());
    WithPort([&](TfrmEquipmentExImport& AForm) {
        EXPECT_TRUE(LeafTexts(AForm.ctPrjCompSet).isEmpty());
        // The template is listed although this window was not pointed at the folder again.
        const auto found = AForm.lv1->findItems(U("E1"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(AForm.lv1->viewport(), Qt::LeftButton, {}, AForm.lv1->visualItemRect(found.first()).center());
        // The click on the template fills the tree with its classes; the import takes place after
        // that.
        EXPECT_EQ(LeafTexts(AForm.ctSysTemplate), QStringList{equipment});
        AForm.actImport->trigger();
    });
    EXPECT_EQ(EquipmentNames(), QStringList{equipment});
    EXPECT_EQ(RowNames(), QStringList{equipment});
    // The import counts as a change to the project, so it must be marked as unsaved.
    EXPECT_TRUE(Project()->GetDirty());
    Shot(U("2-imported"), Table());
}

} // namespace
} // namespace road
