// The provider's text and edit events, the flat and the item-tree views, the cell under a
// point, check-box columns and the delayed hint.
#include "CommForm/unCaCustomHint.h"
#include "CommForm/data/unCaPlCompDataView.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "TestProject.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the provider's events, the flat and tree views, the grid with its cell editor, and the
// delayed hint over one small item tree. The tree and the provider are shared by the fixture,
// while each test makes its own view and hands it to Link, which connects the two and binds. Reads
// go from the item through the view and provider to the grid, and edits return through the
// provider's before-set event, which may change or refuse them. Grid rows count the title as row
// 0, so grid row 1 is provider row 0.
class GridEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 照明 (灯具 (吸顶灯), 开关), 管道
        FLight = Add<TTestItemList>(&FRoot, QStringLiteral("照明"));
        TTestItemList* lamps = Add<TTestItemList>(FLight, QStringLiteral("灯具"));
        Add<TTestItem>(lamps, QStringLiteral("吸顶灯"));
        Add<TTestItem>(FLight, QStringLiteral("开关"));
        Add<TTestItem>(&FRoot, QStringLiteral("管道"));
        // Given one name, the provider uses it both for the field and for the item's property.
        FProvider.AddField(QStringLiteral("Name"));
    }
    // The owner list keeps the new item; the pointer returned is only borrowed, and lets a caller
    // hang further items below it.
    template <class T> static T* Add(TTestItemList* AOwner, const QString& AName)
    {
        T* item = AOwner->AddNew(std::make_unique<T>());
        item->SetName(AName);
        return item;
    }
    // Takes the views' base class, so the flat and the tree view are compared in the same way, in
    // row order.
    static QStringList Names(const TBaseDataView& AView)
    {
        QStringList names;
        for (int i = 0; i < AView.Count(); ++i)
            names << dynamic_cast<TCaBaseItem*>(AView.GetItem(i))->GetName();
        return names;
    }
    // Ends with a bind, so a handler that filters items must be set before this call, or the view
    // bound again afterwards. A grid should already have its provider by then.
    void Link(TBaseDataView& AView)
    {
        AView.SetDataObject(&FRoot);
        AView.SetProvider(&FProvider);
        FProvider.SetDataView(&AView);
        FProvider.DataBind();
    }

    TTestItemList FRoot;
    TTestItemList* FLight = nullptr;
    TZephraDataProvider FProvider;
};

} // namespace

TEST_F(GridEventsTest, TheFlatViewListsTheDirectItemsThatItsEventAccepts)
{
    TPlainDataView view;
    // No data object has been set yet, so there is nothing to bind.
    EXPECT_EQ(view.DataViewBind(), -1);
    view.OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) {
        CanBind = dynamic_cast<TCaBaseItem*>(AItem)->GetName() != QStringLiteral("管道");
    };
    Link(view);
    EXPECT_EQ(Names(view), QStringList({QStringLiteral("照明")}));
    view.OnBeforeDataItemBind = nullptr;
    // Items are offered to the event during a bind, so the rows have to be built again once it is
    // gone.
    view.DataViewBind();
    EXPECT_EQ(Names(view), QStringList({QStringLiteral("照明"), QStringLiteral("管道")}));
    EXPECT_EQ(view.IndexOf(FRoot.GetItem(1)), 1);
}

TEST_F(GridEventsTest, TheTreeViewWalksTheItemsDepthFirstAndSkipsClosedOrRefusedSubtrees)
{
    TCaPlCompDataView view;
    Link(view);
    EXPECT_EQ(Names(view), QStringList({QStringLiteral("照明"), QStringLiteral("灯具"), QStringLiteral("吸顶灯"),
                                        QStringLiteral("开关"), QStringLiteral("管道")}));
    // The closed item keeps its own row; only the three items below it drop out, which leaves two
    // of five.
    FLight->Collapse(false);
    view.DataViewBind();
    EXPECT_EQ(Names(view), QStringList({QStringLiteral("照明"), QStringLiteral("管道")}));
    FLight->Expand(false);
    // Refuses 照明 alone, yet its whole subtree goes with it, because the walk does not enter a
    // refused item.
    view.OnBeforeDataItemBind = [](TObject* AItem, bool& CanBind) {
        CanBind = dynamic_cast<TCaBaseItem*>(AItem)->GetName() != QStringLiteral("照明");
    };
    view.DataViewBind();
    EXPECT_EQ(Names(view), QStringList({QStringLiteral("管道")}));
    // Now the walk goes on below a refused item: 照明 itself stays out, but its three descendants
    // come back.
    view.SetShowChild(true);
    view.DataViewBind();
    EXPECT_EQ(Names(view), QStringList({QStringLiteral("灯具"), QStringLiteral("吸顶灯"), QStringLiteral("开关"),
                                        QStringLiteral("管道")}));
}

TEST_F(GridEventsTest, TheTextEventsReplaceTheTextsAndABeforeEditResultOfMinusOneKeepsTheOldValue)
{
    TPlainDataView view;
    Link(view);
    // The fixture adds no Index field, so the handler must supply both the text and the result 0.
    // For other fields it touches nothing and the provider's own text stands.
    FProvider.OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (AField == QStringLiteral("Index")) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        }
    };
    QString text;
    EXPECT_EQ(FProvider.GetText(1, QStringLiteral("Index"), text), 0);
    // Provider rows start at 0, so row 1 is numbered 2.
    EXPECT_EQ(text, QStringLiteral("2"));
    EXPECT_EQ(FProvider.GetText(0, QStringLiteral("Name"), text), 0);
    EXPECT_EQ(text, QStringLiteral("照明"));

    QStringList after;
    // Records the calls, to show that this event follows a stored value and not a refused one.
    FProvider.OnAfterSetProviderEidtText = [&](TObject*, int ARow, const QString& AField, QVariant&, int&) {
        after << QStringLiteral("%1:%2").arg(ARow).arg(AField);
    };
    FProvider.OnBeforeSetProviderEidtText = [](TObject*, int, const QString&, QVariant& AValue, int& AResult) {
        if (AValue.toString().isEmpty())
            AResult = -1;
        // The value is passed by reference, so what is stored is the trimmed text: 动力 without the
        // spaces around it.
        AValue = AValue.toString().trimmed();
    };
    EXPECT_EQ(FProvider.SetEditText(0, QStringLiteral("Name"), QString()), -1);
    EXPECT_EQ(FLight->GetName(), QStringLiteral("照明"));
    EXPECT_TRUE(after.isEmpty());
    EXPECT_EQ(FProvider.SetEditText(0, QStringLiteral("Name"), QStringLiteral(" 动力 ")), 0);
    EXPECT_EQ(FLight->GetName(), QStringLiteral("动力"));
    EXPECT_EQ(after, QStringList({QStringLiteral("0:Name")}));
}

TEST_F(GridEventsTest, MouseCoordGivesTheCellUnderAPointAndACheckBoxColumnTogglesTheSelectedFlag)
{
    TPlainDataView view;
    TZephraGrid grid;
    FProvider.AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    grid.SetFixedCols(0);
    grid.AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 100);
    grid.AddColumn(QStringLiteral("Selected"), QStringLiteral("选"), 40, tgbsCheckBox);
    // Set before Link, so that the bind in there already reaches the grid.
    grid.SetProvider(&FProvider);
    Link(view);
    grid.resize(300, 200);
    grid.show();
    QApplication::processEvents();

    const QRect second = grid.CellRect(0, 2);
    EXPECT_EQ(grid.MouseCoord(second.center().x(), second.center().y()), (TGridCoord{0, 2}));
    // x 5 lies in the first column, but y 190 is below the last of the two data rows, and a point
    // outside the cells gives -1 for both parts.
    EXPECT_EQ(grid.MouseCoord(5, 190), (TGridCoord{-1, -1}));
    EXPECT_EQ(grid.GetCellText(0, 2), QStringLiteral("管道"));
    EXPECT_EQ(grid.GetCellText(0, 9), QString());

    int downs = 0;
    grid.OnMouseDown = [&](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };
    // Grid row 2 is the second root item, 管道. One click flips its flag without opening an editor.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 2).center());
    EXPECT_TRUE(FRoot.GetItem(1) && dynamic_cast<TCaBaseItem*>(FRoot.GetItem(1))->GetSelected());
    EXPECT_FALSE(FLight->GetSelected());
    EXPECT_EQ(grid.GetCellText(1, 2), QStringLiteral("是"));
    EXPECT_EQ(downs, 0) << "a check-box click is the grid's alone";
    // A click elsewhere leaves the ticks alone.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, 1).center());
    EXPECT_TRUE(dynamic_cast<TCaBaseItem*>(FRoot.GetItem(1))->GetSelected());
    // The click on the name cell is passed on, so the zero above came from the check-box column
    // and not from a handler that never runs.
    EXPECT_EQ(downs, 1);
}

TEST_F(GridEventsTest, TheHintShowsAfterItsDelayAndHidesAfterItsTime)
{
    QWidget owner;
    TCaCustomHint hint(&owner);
    hint.SetDelay(20);
    hint.SetHideAfter(60);
    hint.SetTitle(QStringLiteral("回路：N1"));
    hint.ShowHint(QRect(10, 10, 50, 18), {QStringLiteral("回路：N1"), QStringLiteral("备注：")});
    EXPECT_FALSE(hint.HintWindow()->isVisible());
    // Returns as soon as the hint is seen; 2000 is only the upper limit. The pointer is tested
    // first because the window can be gone again between two polls.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hint.HintWindow() && hint.HintWindow()->isVisible(); }, 2000));
    EXPECT_EQ(hint.GetLines().size(), 2);
    // After its time the hint gives up the window altogether, so the pointer becomes null and is
    // not merely hidden.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint.HintWindow(); }, 2000));
    hint.ShowHint(QRect(10, 10, 50, 18), {QStringLiteral("x")});
    // Called at once, before the delay has run out, so a hint still waiting to appear must be
    // dropped as well.
    hint.HideHint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hint.HintWindow(); }, 2000));
}

TEST_F(GridEventsTest, EditableCellsEditThroughTheProviderAndItsEvents)
{
    TPlainDataView view;
    QWidget form;
    auto* grid = new TZephraGrid(&form);
    grid->SetFixedCols(0);
    // Adds editing to the options the grid already has instead of replacing them.
    grid->SetOptions(grid->Options() | goEditing);
    TZephraColumn* name = grid->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 120);
    grid->SetProvider(&FProvider);
    Link(view);
    grid->resize(300, 200);
    form.resize(320, 220);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    grid->setFocus();
    QApplication::processEvents();
    name->SetCanEdit(false);
    EXPECT_FALSE(grid->GetCellCanEdit(0, 1));
    name->SetCanEdit(true);
    EXPECT_TRUE(grid->GetCellCanEdit(0, 1));
    EXPECT_FALSE(grid->GetCellCanEdit(0, 0)) << "the title row";
    // The event receives the answer reached so far. Combining it with the row test lets the
    // handler forbid a cell without allowing one that the column forbids.
    grid->OnGetCellCanEdit = [](TZephraGrid*, int, int ARow, const QString&, bool& ACanEdit) { ACanEdit = ACanEdit && ARow != 2; };
    EXPECT_FALSE(grid->GetCellCanEdit(0, 2));

    // What the editor holds goes through the provider's before-edit event.
    FProvider.OnBeforeSetProviderEidtText = [](TObject*, int, const QString&, QVariant& AValue, int& AResult) {
        if (AValue.toString().isEmpty())
            AResult = -1;
    };
    grid->SetRow(1);
    grid->SetEditorMode(true);
    ASSERT_TRUE(grid->EditorMode());
    TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(editor->text(), QStringLiteral("照明"));
    editor->setText(QString());
    // Closing the editor is what sends its text to the provider. The empty text gets -1 from the
    // handler, so the item is not touched.
    grid->SetEditorMode(false);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(FLight->GetName(), QStringLiteral("照明")) << "refused: the old value stays";
    EXPECT_EQ(editor->text(), QStringLiteral("照明")) << "and comes back into the editor";
    // The editor object outlives the closing, so the same pointer serves for the later edits.
    grid->SetEditorMode(true);
    editor->setText(QStringLiteral("动力"));
    grid->SetEditorMode(false);
    EXPECT_EQ(FLight->GetName(), QStringLiteral("动力"));

    // A drop-down column opens its pick list; Enter takes the item.
    name->SetButtonStyle(tgbsDropDown);
    grid->OnPickListGetOption = [](TZephraGrid*, int, int, const QString&, QStringList& APick, quint32&) {
        // Fills the list only while it is empty, so being asked more than once does not double the
        // two entries.
        if (APick.isEmpty())
            APick << QStringLiteral("甲") << QStringLiteral("乙");
    };
    // Opened anew after the change of button style, and the editor now reports the pick-list
    // style.
    grid->SetEditorMode(true);
    ASSERT_EQ(editor->EditStyle(), esPickList);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->ListVisible());
    EXPECT_EQ(editor->PickList()->count(), 2);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->ListVisible());
    // Enter in the list stores the choice by itself; nothing here closes the editor first. One
    // Down ended on the second entry, although the old value 动力 is not in the list.
    EXPECT_EQ(FLight->GetName(), QStringLiteral("乙"));
}

TEST_F(GridEventsTest, AnEllipsisButtonLetsItsHandlerReplaceTheValue)
{
    TPlainDataView view;
    QWidget form;
    auto* grid = new TZephraGrid(&form);
    grid->SetFixedCols(0);
    grid->SetOptions(grid->Options() | goEditing);
    grid->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 120, tgbsEllipsis);
    grid->SetProvider(&FProvider);
    Link(view);
    grid->resize(300, 200);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    grid->setFocus();
    QStringList asked;
    // The value arrives as the cell's current text and is replaced through the reference, so the
    // same argument carries the question and the answer.
    grid->OnEditButtonClick = [&asked](TZephraGrid*, int, int, const QString& AField, QString& AValue, bool&) {
        asked << AField + QLatin1Char('=') + AValue;
        AValue = QStringLiteral("选定");
    };
    grid->SetRow(1);
    grid->SetEditorMode(true);
    TZephraGridInplaceEdit* editor = grid->GetInplaceEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->EditStyle(), esEllipsis);
    // The button is a part of the editor's own area and not a separate widget, so the click goes
    // to the editor at the button's place.
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->ButtonRect().center());
    EXPECT_EQ(asked, QStringList({QStringLiteral("Name=照明")}));
    EXPECT_EQ(editor->text(), QStringLiteral("选定"));
    // The handler's text has reached the editor; the item is checked once closing has sent it
    // through the provider.
    grid->SetEditorMode(false);
    EXPECT_EQ(FLight->GetName(), QStringLiteral("选定"));
}
