// The speciality and category dialog: the rows of the classification, the actions each row
// allows, additions under the right parents and deletions from the bottom level up.
#include "DialogTestSupport.h"
#include "BusiModel/component_sets/ui/unAddItem.h"
#include "BusiModel/component_sets/ui/unTypeSetting.h"
#include "BusiModel/component_sets/unCaTypeTreeView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

namespace {

// Drives the dialog over the project of DialogTest: a test selects a grid row, triggers an action
// and then compares the project's tree and the rows of the view. The hook set in SetUp stands in
// for the user of the name-entry dialog. It gets the real TfrmAddItem, types FTyped and presses
// OK, so the name checks of that dialog still run. SelectRow and FTyped must therefore be set
// before an action is triggered. Messages are caught by a TMessageRecorder in the tests that
// expect them or rule them out.
class TypeSettingTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        FDialog = std::make_unique<TfrmTypeSetting>();
        ASSERT_TRUE(FDialog->InitData(FPrj.get()));
        // The name-entry dialog answers with FTyped (cancelled when empty).
        FDialog->OnShowAddItem = [this](TfrmAddItem& ADialog) {
            // Noted before the answer, so that a cancelled entry is recorded as well.
            FAsked.push_back({ADialog.windowTitle(), ADialog.GroupBox1->title()});
            if (FTyped.isEmpty())
                return false;
            ADialog.cbbName->setEditText(FTyped);
            bool accepted = false;
            // The dialog is not executed, so the outcome has to be taken from the signal. On a
            // refused name btnOkClick shows its message and emits nothing, and the hook answers
            // false as for a cancelled entry.
            QObject::connect(&ADialog, &QDialog::accepted, [&] { accepted = true; });
            ADialog.btnOkClick();
            return accepted;
        };
    }
    void TearDown() override
    {
        // The dialog works on FPrj, which the base class frees, so it has to go first.
        FDialog.reset();
        DialogTest::TearDown();
    }

    // The shown rows: each name indented by two blanks per level below the root.
    QStringList Rows() const
    {
        QStringList rows;
        TCaTypeTreeView* view = FDialog->GetTypeView();
        for (int i = 0; i < view->Count(); ++i) {
            auto* row = dynamic_cast<TCaBaseViewItem*>(view->GetItem(i));
            rows << QString(2 * row->GetLayer(), QLatin1Char(' ')) + row->GetName();
        }
        return rows;
    }
    // The rows of the project of the fixture: a subclass list shows only what it holds.
    static QStringList InitialRows()
    {
        // The fixture adds no 其它. One is expected last below each of the two specialities, last
        // among the specialities, and last among the subclasses of 照明器具. 配管配线 and 管道 hold no
        // subclasses and show no row below them.
        return {U("类别层次结构"), U("  电气"), U("    照明器具"), U("      灯具"), U("      开关"), U("      其它"),
                U("    配管配线"), U("    其它"), U("  给排水"), U("    管道"), U("    其它"), U("  其它")};
    }
    // Selects the grid row of the AIndex-th shown row named AName (depth first).
    void SelectRow(const QString& AName, int AIndex = 0)
    {
        TCaTypeTreeView* view = FDialog->GetTypeView();
        // AIndex is counted down only on rows whose name matches. 其它 with index 1 skips the
        // subclass below 照明器具 and takes the category of 电气.
        for (int i = 0; i < view->Count(); ++i)
            if (dynamic_cast<TCaBaseViewItem*>(view->GetItem(i))->GetName() == AName && AIndex-- == 0) {
                // View rows count from 0 without the title, grid rows include it: with one title
                // row, 电气 is view row 1 and grid row 2.
                FDialog->zphrgrd1->SetRow(i + FDialog->zphrgrd1->TitleRows());
                ASSERT_EQ(FDialog->GetSelectRowObj()->GetName(), AName);
                return;
            }
        // FAIL, like ASSERT_EQ above, leaves only this helper; the calling test runs on with the
        // selection it had.
        FAIL() << "no row " << AName.toStdString();
    }
public:
    // These three are public because the lambdas in the case table call them through a
    // TypeSettingTest reference. They are written inside a class derived from the fixture, and C++
    // does not allow protected access through a reference to the base.
    QStringList SubClasses(const char* ASpec, const char* ACategory) const
    {
        QStringList list;
        FPrj->Tree->GetCompSubClassList(U(ASpec), U(ACategory), list);
        return list;
    }
    QStringList Categories(const char* ASpec) const
    {
        QStringList list;
        FPrj->Tree->GetCompCategoryList(U(ASpec), list);
        return list;
    }
    QStringList Specs() const
    {
        QStringList list;
        FPrj->Tree->GetCompSpecList(list);
        return list;
    }

protected:
    std::unique_ptr<TfrmTypeSetting> FDialog;
    QString FTyped;
    std::vector<std::pair<QString, QString>> FAsked;   // form caption, level
};

} // namespace

TEST_F(TypeSettingTest, RowsFollowTheClassificationWithOtherRowsLast)
{
    EXPECT_EQ(FDialog->windowTitle(), U("专业类别设置"));
    EXPECT_EQ(Rows(), InitialRows());
    TCaBaseViewItem* root = FDialog->GetTypeView()->GetTreeData();
    EXPECT_EQ(root->GetCode(), U("Hiberarchy"));
    EXPECT_EQ(root->GetRow(0)->GetCode(), U("专业"));
    EXPECT_EQ(root->GetRow(0)->GetRow(0)->GetCode(), U("构件大类"));
    EXPECT_EQ(root->GetRow(0)->GetRow(0)->GetRow(0)->GetCode(), U("构件小类"));
    // The row points to the element of the project's tree itself, not to a copy, so the same
    // pointer is expected.
    EXPECT_EQ(root->GetRow(0)->GetDataObject(), FPrj->Tree->GetSameCompSpec(U("电气")));
    EXPECT_EQ(root->GetItemByName(U("给排水")), root->GetRow(1));
    // The search wants the whole name; a beginning such as 给 finds nothing.
    EXPECT_EQ(root->GetItemByName(U("给")), nullptr);
    // The grid shows the same rows under its title row.
    EXPECT_EQ(FDialog->zphrgrd1->GetRowCount(), Rows().size() + 1);
    EXPECT_EQ(FDialog->zphrgrd1->GetTitleText(0, 0), U("名称"));
    // Column 0, grid row 2: row 0 is the title and row 1 the root.
    EXPECT_EQ(FDialog->zphrgrd1->GetCellText(0, 2), U("电气"));
}

TEST_F(TypeSettingTest, ClosingARowInTheGridHidesItsRowsAndKeepsTheStateOnTheElement)
{
    SelectRow(U("电气"));
    // Closing hides only rows below this one, so the number stays valid for opening it again.
    const int gridRow = FDialog->zphrgrd1->Row();
    QRect box;
    EXPECT_EQ(FDialog->zphrgrd1->GetExpandBoxRect(0, gridRow, box), 0);
    EXPECT_NE(FDialog->zphrgrd1->GetGridRowExpanded(gridRow), 0);
    FDialog->zphrgrd1->ToggleExpanded(gridRow);
    EXPECT_FALSE(FPrj->Tree->GetSameCompSpec(U("电气"))->GetExpanded());
    // The six rows below 电气 are gone, so 给排水 follows it directly. The test does not bind the view
    // itself after the toggle.
    EXPECT_EQ(Rows().mid(0, 3), (QStringList{U("类别层次结构"), U("  电气"), U("  给排水")}));

    // A new dialog on the same project shows the row closed.
    TfrmTypeSetting again;
    again.InitData(FPrj.get());
    // Both dialogs read the open or closed state from the shared project, so their row counts
    // agree although only the first one was toggled.
    EXPECT_EQ(again.GetTypeView()->Count(), Rows().size());
    FDialog->zphrgrd1->ToggleExpanded(gridRow);
    EXPECT_TRUE(FPrj->Tree->GetSameCompSpec(U("电气"))->GetExpanded());
    EXPECT_EQ(Rows(), InitialRows());
    // A leaf row has no box.
    SelectRow(U("灯具"));
    // 0 stands for a row without a box, whereas the open 电气 row above answers something else.
    EXPECT_EQ(FDialog->zphrgrd1->GetGridRowExpanded(FDialog->zphrgrd1->Row()), 0);
}

TEST_F(TypeSettingTest, EachRowEnablesTheActionsOfItsLevel)
{
    struct Case {
        const char* row;
        bool add, insertSub, del;
    };
    EXPECT_FALSE(FDialog->actAdd->isEnabled()) << "nothing selected";
    EXPECT_FALSE(FDialog->actInsertSubItem->isEnabled());
    EXPECT_FALSE(FDialog->actDelete->isEnabled());
    // Adding makes a sibling and inserting makes a child. The root has no siblings and cannot be
    // deleted, and a subclass is the lowest level and takes no children.
    const Case cases[] = {
        {"类别层次结构", false, true, false},
        {"电气", true, true, true},
        {"照明器具", true, true, true},
        {"灯具", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SelectRow(U(c.row));
        EXPECT_EQ(FDialog->actAdd->isEnabled(), c.add);
        // The buttons are checked besides the actions, because they must follow them on every
        // change of row.
        EXPECT_EQ(FDialog->btnAdd->isEnabled(), c.add);
        EXPECT_EQ(FDialog->actInsertSubItem->isEnabled(), c.insertSub);
        EXPECT_EQ(FDialog->btnInsertSubItem->isEnabled(), c.insertSub);
        EXPECT_EQ(FDialog->actDelete->isEnabled(), c.del);
    }
    EXPECT_FALSE(FDialog->btnEdit->isVisible());
    // A right click in the grid opens the popup menu of the three actions.
    FDialog->show();
    QApplication::processEvents();
    emit FDialog->zphrgrd1->customContextMenuRequested(QPoint(20, 20));
    // The menu is already open when the signal returns, so it is opened without waiting for a
    // choice. It is closed by hand below.
    EXPECT_TRUE(FDialog->pm1->isVisible());
    FDialog->pm1->close();
    EXPECT_EQ(FDialog->pm1->actions(), (QList<QAction*>{FDialog->actAdd, FDialog->actInsertSubItem, FDialog->actDelete}));
}

TEST_F(TypeSettingTest, AdditionsLandUnderTheParentsOfTheSelectedRow)
{
    TMessageRecorder messages;
    struct Case {
        const char* row;
        int index;
        bool sub;   // 新增子项 rather than 新增项
        const char* typed;
        const char* level;
        std::function<bool(TypeSettingTest&)> landed;
    };
    // The cases share one project and build on each other. A sibling of 灯具 and a child of 照明器具 end
    // up in the same subclass list, as the selected row and the action together decide the parent.
    const Case cases[] = {
        {"灯具", 0, false, "插座", "构件小类",
         [](TypeSettingTest& t) { return t.SubClasses("电气", "照明器具").contains(U("插座")); }},
        {"照明器具", 0, true, "应急灯", "构件小类",
         [](TypeSettingTest& t) { return t.SubClasses("电气", "照明器具").contains(U("应急灯")); }},
        {"照明器具", 0, false, "防雷接地", "构件大类",
         [](TypeSettingTest& t) { return t.Categories("电气").contains(U("防雷接地")); }},
        {"给排水", 0, true, "阀门", "构件大类", [](TypeSettingTest& t) { return t.Categories("给排水").contains(U("阀门")); }},
        {"给排水", 0, false, "消防", "专业", [](TypeSettingTest& t) { return t.Specs().contains(U("消防")); }},
        {"类别层次结构", 0, true, "通风空调", "专业", [](TypeSettingTest& t) { return t.Specs().contains(U("通风空调")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case; otherwise the first addition would satisfy the check of Dirty for
        // all the others.
        FPrj->SetDirty(false);
        FAsked.clear();
        // Every addition builds the rows again, so the row has to be looked up anew each time.
        SelectRow(U(c.row), c.index);
        FTyped = U(c.typed);
        (c.sub ? FDialog->actInsertSubItem : FDialog->actAdd)->trigger();
        ASSERT_EQ(FAsked.size(), 1u);
        EXPECT_EQ(FAsked[0].first, c.sub ? U("新增子项") : U("新增项"));
        EXPECT_EQ(FAsked[0].second, U(c.level));
        EXPECT_TRUE(c.landed(*this));
        EXPECT_TRUE(FPrj->Dirty());
        EXPECT_TRUE(Rows().join(QLatin1Char('|')).contains(U(c.typed))) << "the rows are built again";
    }
    // Valid additions show no message, and adding must not set the flag that tells of deletions.
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_FALSE(FDialog->GetHasDeleted());

    // An existing speciality is refused by the name-entry dialog and nothing is added.
    SelectRow(U("电气"));
    FTyped = U("给排水");
    const QStringList before = Specs();
    FPrj->SetDirty(false);
    // 给排水 would become a sibling of the selected 电气, where that name is taken. The refusal must
    // leave both the list and the Dirty flag untouched.
    FDialog->actAdd->trigger();
    EXPECT_EQ(messages.Texts(), QStringList{U("该专业已存在！请重新输入！")});
    EXPECT_EQ(Specs(), before);
    EXPECT_FALSE(FPrj->Dirty());
    // A cancelled entry adds nothing either.
    FTyped.clear();
    // With FTyped empty the hook answers false before it presses OK, so this entry adds no message
    // either.
    FDialog->actInsertSubItem->trigger();
    EXPECT_EQ(Specs(), before);
}

TEST_F(TypeSettingTest, NamesFromTheLibraryAreSuggested)
{
    TCaCompBusiType library;
    library.AddCompSpec(U("电气"));
    library.AddCompCategory(U("电气"), U("电缆"));
    library.AddCompCategory(U("电气"), U("桥架"));
    FDialog->SetLibraryTypeTree(&library);
    QStringList suggested;
    FDialog->OnShowAddItem = [&](TfrmAddItem& ADialog) {
        for (int i = 0; i < ADialog.cbbName->count(); ++i)
            suggested << ADialog.cbbName->itemText(i);
        // Answers as if cancelled: only the suggestions matter, and nothing is to be added.
        return false;
    };
    SelectRow(U("电气"));
    FDialog->actInsertSubItem->trigger();
    // The names are the library's categories below the speciality of the same name. 照明器具, which
    // only the project has, is not offered, while 其它 comes last although the test did not add it.
    EXPECT_EQ(suggested, (QStringList{U("电缆"), U("桥架"), U("其它")}));
}

TEST_F(TypeSettingTest, DeletingRemovesTheLowerLevelsFirstAndOnlyWhenConfirmed)
{
    TMessageRecorder messages;
    messages.Answer = mrNo;
    SelectRow(U("电气"));
    // Answered with No: the question is asked once, then the tree and the flag stay as they were.
    FDialog->actDelete->trigger();
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text, U("是否要删除选中的类别？"));
    EXPECT_EQ(messages.Shown[0].Buttons, MsgDlgButtons({mbYes, mbNo}));
    EXPECT_TRUE(Specs().contains(U("电气")));
    EXPECT_FALSE(FDialog->GetHasDeleted());

    // The speciality with one of its categories and a subclass of the other speciality, chosen
    // together in the grid.
    messages.Answer = mrYes;
    SelectRow(U("照明器具"));
    // The row numbers are collected first and clicked later. They stay valid because nothing is
    // added, deleted or closed in between.
    const int category = FDialog->zphrgrd1->Row();
    SelectRow(U("管道"));
    const int pipe = FDialog->zphrgrd1->Row();
    SelectRow(U("电气"));
    const int spec = FDialog->zphrgrd1->Row();
    // The clicks below aim at cell positions, so the grid has to be shown and laid out first.
    FDialog->show();
    QApplication::processEvents();
    // Ctrl+click picks each row into the selection.
    for (int row : {spec, category, pipe})
        QTest::mouseClick(FDialog->zphrgrd1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          FDialog->zphrgrd1->CellRect(0, row).center());
    // Cleared just before the action, so that Dirty can only come from the deletion.
    FPrj->SetDirty(false);
    FDialog->actDelete->trigger();
    // 电气 and its own category 照明器具 were both selected. Working from the lowest level up removes
    // the category before the speciality that holds it, so no selected element disappears before
    // its turn. 给排水 stays, as only its category 管道 was chosen.
    EXPECT_EQ(Specs(), (QStringList{U("给排水"), U("其它")}));
    EXPECT_EQ(Categories("给排水"), (QStringList{U("其它")}));
    EXPECT_TRUE(FDialog->GetHasDeleted());
    EXPECT_TRUE(FPrj->Dirty());
    EXPECT_FALSE(Rows().join(QLatin1Char('|')).contains(U("照明器具")));
}

TEST_F(TypeSettingTest, DeletingTheOtherCategoryLeavesOneAfterTheRebind)
{
    TMessageRecorder messages;
    messages.Answer = mrYes;
    SelectRow(U("其它"), 1);   // the "其它" category of 电气
    // Several rows are called 其它, so the code confirms that the category was selected and not the
    // subclass of the same name.
    ASSERT_EQ(FDialog->GetSelectRowObj()->GetCode(), U("构件大类"));
    FDialog->actDelete->trigger();
    // The category 其它 was deleted but is there again, in last place, once the rows are rebuilt.
    // The rows therefore look the same as before the deletion.
    EXPECT_EQ(Categories("电气"), (QStringList{U("照明器具"), U("配管配线"), U("其它")}));
    EXPECT_EQ(Rows(), InitialRows());
}

TEST_F(TypeSettingTest, WithoutAProjectThereIsNothingToShow)
{
    TfrmTypeSetting dialog;
    EXPECT_FALSE(dialog.InitData(nullptr));
    // A failed InitData leaves the dialog usable: the view exists but is empty, and no row object
    // is selected.
    EXPECT_EQ(dialog.GetTypeView()->Count(), 0);
    EXPECT_EQ(dialog.GetSelectRowObj(), nullptr);
    dialog.actDelete->trigger();   // nothing selected: nothing happens
}

TEST_F(TypeSettingTest, Screenshot)
{
    SelectRow(U("照明器具"));
    const QString path = Screenshot(*FDialog, QStringLiteral("frmTypeSetting.png"));
    // The picture is read back from the file. An image that cannot be loaded has width 0 and would
    // fail the check.
    QImage image(path);
    EXPECT_GE(image.width(), 400);
}
