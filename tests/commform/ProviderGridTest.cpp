// The provider-bound grid worked as a user works it: a real grid on a real form (offscreen)
// over a real provider and item tree, driven by QTest keys and mouse, with the provider's rows
// and the items checked after each step and pictures saved.
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "TestProject.h"
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The texts a boolean cell shows for true and false, and what a click on its check box writes.
const QString SYes = QStringLiteral("是");
const QString SNo = QStringLiteral("否");

// Grid rows count the title row, provider rows do not. With one title row, 全部, 照明, 灯具, 开关, 给排水 and
// 管道 are grid rows 1 to 6 and provider rows 0 to 5, so FLamp is grid row 3 and provider row 2.
class ProviderGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 全部: 照明 (灯具, 开关), 给排水 (管道)
        FRoot.SetName(QStringLiteral("全部"));
        FLight = Add<TTestItemList>(&FRoot, QStringLiteral("照明"));
        FLamp = Add<TTestItem>(FLight, QStringLiteral("灯具"));
        Add<TTestItem>(FLight, QStringLiteral("开关"));
        FWater = Add<TTestItemList>(&FRoot, QStringLiteral("给排水"));
        Add<TTestItem>(FWater, QStringLiteral("管道"));
        FProvider.AddField(QStringLiteral("Name"));
        // The field is called 数值 but reads the property Value; the column of the same name is tied
        // to the field, not to the property.
        FProvider.AddField(QStringLiteral("数值"), QStringLiteral("Value"), zdpFloat);
        FProvider.AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
        FForm.resize(420, 260);
        FGrid = new TZephraGrid(&FForm);
        FGrid->setObjectName(QStringLiteral("zqgTest"));
        FGrid->setGeometry(0, 0, 400, 240);
        // Without fixed columns, column 0 is an ordinary cell that can be current and edited;
        // goEditing is needed for the editor to open.
        FGrid->SetFixedCols(0);
        FGrid->SetOptions(FGrid->Options() | goEditing);
    }
    // The grid goes first: the handlers of a test hold that test's locals.
    void TearDown() override { delete FGrid; }

    template <class T> static T* Add(TTestItemList* AOwner, const QString& AName)
    {
        T* item = AOwner->AddNew(std::make_unique<T>());
        item->SetName(AName);
        return item;
    }
    // Columns Name, 数值 and a check box on Selected over the tree of items.
    void Bind(TGridViewState AState = gvTreeGrid)
    {
        FGrid->SetGridViewState(AState);
        FName = FGrid->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"), 160);
        FGrid->AddColumn(QStringLiteral("数值"), QStringLiteral("数值"), 80);
        FCheck = FGrid->AddColumn(QStringLiteral("Selected"), QStringLiteral("选"), 40, tgbsCheckBox);
        // The view gets its tree and the grid its link first; DataBind then fills the rows. FName
        // and FCheck are null until this method has run, so a test sets button styles after it.
        FView.SetDataObject(&FRoot);
        LinkGridToView(FGrid, &FProvider, &FView);
        FProvider.DataBind();
    }
    void Show()
    {
        FForm.show();
        FForm.activateWindow();
        // Keys go to the widget with the focus, so the window must be active first. An ASSERT in a
        // helper ends the helper, not the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FForm));
        FGrid->setFocus();
        QApplication::processEvents();
    }
    QWidget* Port() { return FGrid->viewport(); }
    void Click(QPoint APos, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        // Positions are those of the viewport, as CellRect gives them. The events are worked off
        // so that anything the click has queued is done before the next check.
        QTest::mouseClick(Port(), Qt::LeftButton, AMods, APos);
        QApplication::processEvents();
    }
    void ClickCell(int ACol, int ARow, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        Click(FGrid->CellRect(ACol, ARow).center(), AMods);
    }
    void Key(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        // The key goes to whatever has the focus now: the grid at first, the in-place editor after
        // F2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(AKey), AMods);
        QApplication::processEvents();
    }
    // The row comes first here and the column second, the other way round from ClickCell.
    QRect Box(int ARow, int ACol = 0)
    {
        QRect box;
        EXPECT_EQ(FGrid->GetExpandBoxRect(ACol, ARow, box), 0);
        return box;
    }
    QStringList Names()
    {
        QStringList names;
        for (int row = FGrid->TitleRows(); row < FGrid->RowCount(); ++row)
            names << FGrid->GetCellText(0, row);
        return names;
    }
    std::vector<bool> Flags()
    {
        std::vector<bool> flags;
        for (int i = 0; i < FProvider.GetRowCount(); ++i)
            flags.push_back(FProvider.GetSelected(i));
        return flags;
    }
    TZephraGridInplaceEdit* Editor() { return FGrid->GetInplaceEditor(); }
    QImage Picture()
    {
        QApplication::processEvents();
        return Port()->grab().toImage();
    }
    static void Save(const QImage& AImage, const QString& AName)
    {
        const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(AImage.save(dir + QLatin1Char('/') + AName));
    }
    // The form with a drop-down window drawn where it stands on the screen.
    QImage WithPopup(QWidget* APopup)
    {
        // A drop-down is a window of its own and missing from the form's grab, so both are painted
        // into one image whose corner is that of their united rectangle. With the form at (100,
        // 100) and the popup at (50, 300), the form is drawn at (50, 0) and the popup at (0, 200).
        QApplication::processEvents();
        const QPoint formAt = FForm.mapToGlobal(QPoint(0, 0));
        const QRect popup(APopup->mapToGlobal(QPoint(0, 0)), APopup->size());
        const QRect both = QRect(formAt, FForm.size()).united(popup);
        QImage image(both.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPixmap(formAt - both.topLeft(), FForm.grab());
        painter.drawPixmap(popup.topLeft() - both.topLeft(), APopup->grab());
        return image;
    }

    // Members are destroyed from the last to the first, so the tree goes after the form, the view
    // and the provider; FLight, FLamp and FWater point into it.
    TTestItemList FRoot;
    TTestItemList* FLight = nullptr;
    TTestItem* FLamp = nullptr;
    TTestItemList* FWater = nullptr;
    TZephraDataProvider FProvider{QStringLiteral("zdpTest"), QStringLiteral("frmTest")};
    TCompDataView FView;
    QWidget FForm;
    TZephraGrid* FGrid = nullptr;
    TZephraColumn* FName = nullptr;
    TZephraColumn* FCheck = nullptr;
};

} // namespace

TEST_F(ProviderGridTest, RowsAreTheTitleRowsAndTheProvidersRowsOrTwoEmptyRows)
{
    FGrid->AddColumn(QStringLiteral("Name"), QStringLiteral("名称"));
    EXPECT_EQ(FGrid->RowCount(), 3) << "no provider: the title row and two empty rows";
    EXPECT_EQ(FGrid->GetCellText(0, 1), QString());
    EXPECT_EQ(FGrid->GetGridRowExpanded(1), 0);
    EXPECT_EQ(FGrid->GetTitleText(0, 0), QStringLiteral("名称"));

    TTestItemList list;
    TPlainDataView view;
    view.SetDataObject(&list);
    LinkGridToView(FGrid, &FProvider, &view);
    FProvider.DataBind();
    EXPECT_EQ(FProvider.GetRowCount(), 0);
    // A linked provider without rows gives the same two empty rows as no provider at all: 1 + 2 =
    // 3.
    EXPECT_EQ(FGrid->RowCount(), FGrid->TitleRows() + 2) << "no rows";
    Add<TTestItem>(&list, QStringLiteral("甲"));
    FProvider.DataBind();
    EXPECT_EQ(FGrid->RowCount(), FGrid->TitleRows() + 1);
    EXPECT_EQ(FGrid->GetCellText(0, 1), QStringLiteral("甲"));
    FGrid->SetTitleRows(2);
    EXPECT_EQ(FGrid->RowCount(), 3);
    // With a second title row 甲 moves from grid row 1 to 2, so the count is 2 + 1.
    EXPECT_EQ(FGrid->GetCellText(0, 2), QStringLiteral("甲"));
    EXPECT_EQ(FGrid->GetCellText(0, 1), QString()) << "a title row shows no cell text";
    // The view and the list are locals and end before the fixture's grid and provider, which must
    // not keep pointing at them.
    UnlinkGridFromView(FGrid, &FProvider, &view);
}

TEST_F(ProviderGridTest, ColumnsKeepTheirWidthWhileHiddenAndTakeTheGridsDefaults)
{
    FGrid->SetDefaultDropDownRows(9);
    Bind();
    EXPECT_EQ(FGrid->ColCount(), 3);
    EXPECT_EQ(FGrid->VisibleColumns().size(), 3u);
    TZephraColumn* value = FGrid->Columns()->GetColumn(1);
    EXPECT_EQ(FGrid->ColWidths(1), 80);
    value->SetVisible(false);
    EXPECT_EQ(FGrid->ColCount(), 3) << "a hidden column still counts";
    // A hidden column answers -1 but keeps its 80 aside for when it is shown again.
    EXPECT_EQ(value->Width(), -1);
    EXPECT_EQ(FGrid->ColWidths(1), -1);
    EXPECT_EQ(FGrid->VisibleColumns().size(), 2u);
    value->SetVisible(true);
    EXPECT_EQ(value->Width(), 80);
    EXPECT_EQ(FGrid->ColWidths(1), 80);
    // Since -1 is what a hidden column answers, writing such a width back must not wipe out the
    // real one.
    value->SetWidth(-1);
    EXPECT_EQ(value->Width(), 80) << "-1 keeps the width";
    value->SetWidth(90);
    EXPECT_EQ(FGrid->ColWidths(1), 90);
    // The user's sizing goes back into the column.
    FGrid->SetColWidths(1, 70);
    EXPECT_EQ(value->Width(), 70);

    TZephraColumn* fresh = FGrid->Columns()->Add();
    EXPECT_EQ(FGrid->ColCount(), 4);
    EXPECT_EQ(fresh->Width(), 100);
    EXPECT_EQ(fresh->DropDownRows(), 9u);
    EXPECT_EQ(fresh->Font(), FGrid->font());
    EXPECT_EQ(fresh->Color(), FGrid->Color());
    EXPECT_TRUE(fresh->CanEdit());
    EXPECT_FALSE(fresh->ReadOnly());
    EXPECT_EQ(fresh->ButtonStyle(), tgbsAuto);
    EXPECT_EQ(fresh->InplaceEditorCursor(), ecNone);
    EXPECT_TRUE(fresh->Title()->Font().bold());
    EXPECT_EQ(fresh->Title()->Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(fresh->Title()->Color(), FGrid->FixedColor());
    EXPECT_EQ(fresh->DisplayName(), QStringLiteral("TZephraColumn"));
    // The fresh column has index 3, so 4 is one past the end; an index out of range gives null
    // rather than an exception.
    EXPECT_EQ(FGrid->Columns()->GetColumn(4), nullptr);
    EXPECT_EQ(FGrid->Columns()->GetColumn(-1), nullptr);

    // The input method follows UserIme until a layout of version 1.0.1 was read.
    fresh->SetImeMode(zqimDontCare);
    // The stored zqimDontCare does not show yet: without version 1.0.1 the answer comes from
    // UserIme, false for closed and true for open. Once the version is 1.0.1 the stored mode
    // counts.
    EXPECT_EQ(fresh->ImeMode(), zqimClose);
    fresh->SetUserIme(true);
    EXPECT_EQ(fresh->ImeMode(), zqimOpen);
    FGrid->SetVersion(QStringLiteral("1.0.0"));
    EXPECT_EQ(fresh->ImeMode(), zqimOpen);
    FGrid->SetVersion(QStringLiteral("1.0.1"));
    EXPECT_EQ(fresh->ImeMode(), zqimDontCare);
    EXPECT_EQ(FGrid->Version(), QStringLiteral("1.0.1"));
    FGrid->SetCellMargin(0);
    FGrid->SetSpace(0);
    EXPECT_EQ(FGrid->CellMargin(), 2);
    EXPECT_EQ(FGrid->Space(), 2);
}

TEST_F(ProviderGridTest, WritesGoThroughTheBeforeEventAndTheProviderWhichMayRefuse)
{
    Bind();
    Show();
    QStringList events;
    FGrid->OnChange = [&](TZephraGrid*) { events << QStringLiteral("change"); };
    FGrid->OnSetEditText = [&](TZephraGrid*, int, int, const QString&, QString& AValue) { events << QStringLiteral("set ") + AValue; };
    FGrid->OnAfterChanged = [&](TZephraGrid*, int, int, const QString&, const QString& AOld, const QString& ANew) {
        events << QStringLiteral("after %1>%2").arg(AOld, ANew);
    };
    bool allow = true;
    // CanChange is the handler's veto. With it false the chain ends after this event: no set,
    // change or after event follows and the item keeps its name.
    FGrid->OnBeforeChanged = [&](TZephraGrid*, int, int, const QString& AField, const QString&, QString&, bool& CanChange) {
        events << QStringLiteral("before ") + AField;
        CanChange = allow;
    };
    FGrid->SetEditText(0, 3, QStringLiteral("灯具"));
    EXPECT_TRUE(events.isEmpty()) << "the same text writes nothing";
    allow = false;
    FGrid->SetEditText(0, 3, QStringLiteral("筒灯"));
    EXPECT_EQ(events, QStringList({QStringLiteral("before Name")}));
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("灯具"));
    allow = true;
    events.clear();

    // Typed in the editor: each change reaches the provider.
    ClickCell(0, 3);
    ASSERT_EQ(FGrid->Row(), 3);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editor() && Editor()->Visible());
    // One typed character runs the whole chain: the handlers fire in the order before, set,
    // change, after, and the last one gets both the old and the new text.
    QTest::keyClicks(Editor(), QStringLiteral("X"));
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("灯具X"));
    EXPECT_EQ(events, QStringList({QStringLiteral("before Name"), QStringLiteral("set 灯具X"), QStringLiteral("change"),
                                   QStringLiteral("after 灯具>灯具X")}));
    events.clear();
    // The provider refuses: the old text comes back into the editor and nothing changed.
    FProvider.OnBeforeSetProviderEidtText = [](TObject*, int, const QString&, QVariant& AValue, int& AResult) {
        if (AValue.toString().endsWith(QLatin1Char('!')))
            AResult = -1;
    };
    // The grid's own handler still allows changes here, so the refusal comes from the provider:
    // its hook sets the result to -1 for a text that ends in an exclamation mark.
    QTest::keyClicks(Editor(), QStringLiteral("!"));
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("灯具X"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("灯具X"));
    EXPECT_FALSE(events.contains(QStringLiteral("change")));
    EXPECT_FALSE(events.join(QLatin1Char('|')).contains(QStringLiteral("after")));
}

TEST_F(ProviderGridTest, FixedColsOutOfRangeRaisesTheGridsMessageAndKeepsTheValue)
{
    Bind();
    // There are three columns, so 4 lies beyond ColCount. The messages carry the control's object
    // name, set in the fixture, and the spelling FidxedCols, and are compared exactly.
    const struct {
        int value;
        const char* message;
    } cases[] = {
        {-1, "控件zqgTest属性出错,FidxedCols小于0"},
        {4, "控件zqgTest属性出错,FidxedCols大于ColCount"},
    };
    for (const auto& c : cases) {
        try {
            FGrid->SetFixedCols(c.value);
            ADD_FAILURE() << "no exception for " << c.value;
        } catch (const EInvalidGridOperation& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(FGrid->FixedCols(), 0);
    }
    try {
        FGrid->MoveColRow(FGrid->ColCount(), 0, true, true);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidGridOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Grid index out of range"));
    }
}

TEST_F(ProviderGridTest, TheCurrentCellAndSelectedRowsAreNavyWithWhiteText)
{
    Bind();
    Show();
    ClickCell(1, 3);
    ASSERT_EQ(FGrid->Row(), 3);
    // Grid row 3 is provider row 2. That row is not selected, so the navy found next comes from
    // the current cell alone.
    ASSERT_FALSE(FProvider.GetSelected(2));
    QFont font;
    QColor text;
    QColor background;
    FGrid->GetCellParams(1, 3, font, text, background);
    EXPECT_EQ(background, QColor(0, 0, 128));
    EXPECT_EQ(text, QColor(Qt::white));
    FGrid->GetCellParams(1, 4, font, text, background);
    EXPECT_EQ(background, FGrid->Color()) << "another cell of an unselected row";
    // Ctrl+click selects row 5, whose cell turns navy by its selection, while the picture below
    // still finds (1, 3) navy as well.
    ClickCell(1, 5, Qt::ControlModifier);
    FGrid->GetCellParams(1, 5, font, text, background);
    EXPECT_EQ(background, QColor(0, 0, 128));
    FGrid->GetCellParams(0, 0, font, text, background);
    EXPECT_EQ(background, FGrid->FixedColor());
    EXPECT_TRUE(font.bold()) << "the title's font";
    // On the screen too.
    const QImage picture = Picture();
    const QRect current = FGrid->CellRect(1, 3);
    // The point lies 3 pixels from the right edge and 2 from the top, inside the border and near
    // the corner, where background is expected rather than text.
    EXPECT_EQ(picture.pixelColor(current.right() - 3, current.top() + 2), QColor(0, 0, 128));
    const QRect selected = FGrid->CellRect(1, 5);
    EXPECT_EQ(picture.pixelColor(selected.right() - 3, selected.top() + 2), QColor(0, 0, 128));
    const QRect plain = FGrid->CellRect(1, 4);
    EXPECT_EQ(picture.pixelColor(plain.right() - 3, plain.top() + 2), FGrid->Color());
}

TEST_F(ProviderGridTest, ACheckBoxCellIsCheckedExactlyForYesAndAClickWritesWithoutMovingTheCell)
{
    Bind();
    // The texts the check column shows, by row.
    std::map<int, QString> shown{{2, SYes}, {3, SYes + QLatin1Char(' ')}, {4, QString()}, {5, SNo}};
    FGrid->OnDrawCellText = [&](TZephraGrid*, int ACol, int ARow, const QString&, QString& AText) {
        if (ACol == 2 && shown.count(ARow))
            AText = shown[ARow];
    };
    Show();
    // Puts the current cell in row 1, away from the rows compared, so its highlight cannot be what
    // makes rows 2 to 5 differ.
    ClickCell(0, 1);
    const QImage picture = Picture();
    // Whole cells are compared pixel by pixel. Row 5 shows 否 and serves as the pattern of an
    // unchecked box.
    auto cell = [&](int ARow) { return picture.copy(FGrid->CellRect(2, ARow)); };
    EXPECT_NE(cell(2), cell(5)) << "是 draws checked";
    EXPECT_EQ(cell(3), cell(5)) << "是 with a blank is unchecked";
    EXPECT_EQ(cell(4), cell(5)) << "an empty text is unchecked";
    // Without the handler the cells show the items' own values again, which the clicks below read
    // back.
    FGrid->OnDrawCellText = nullptr;

    // Clicking writes 是 and 否 through the cell; the current cell stays.
    ClickCell(2, 3);
    EXPECT_TRUE(FLamp->GetSelected());
    EXPECT_EQ(FGrid->GetCellText(2, 3), SYes);
    // The click has changed the item, but the current cell is still the one clicked before the
    // picture.
    EXPECT_EQ((TGridCoord{FGrid->Col(), FGrid->Row()}), (TGridCoord{0, 1}));
    ClickCell(2, 3);
    EXPECT_FALSE(FLamp->GetSelected());
    EXPECT_EQ(FGrid->GetCellText(2, 3), SNo);
    // A check-box cell that cannot be edited is a plain cell.
    FCheck->SetCanEdit(false);
    // With CanEdit off the same click changes no value and makes row 3 current instead.
    ClickCell(2, 3);
    EXPECT_FALSE(FLamp->GetSelected());
    EXPECT_EQ(FGrid->Row(), 3);
    FCheck->SetCanEdit(true);
    ClickCell(2, 2);
    ClickCell(2, 6);
    Save(Picture(), QStringLiteral("provider_grid_tree_checks.png"));
}

TEST_F(ProviderGridTest, TheBoxOpensAndClosesTreeRowsAndTheCurrentRowFollows)
{
    Bind();
    Show();
    ClickCell(1, 1);
    ASSERT_EQ(FGrid->Row(), 1);
    // A click left of the box does nothing.
    const QRect light = Box(2);
    Click(QPoint(light.left() - 2, light.center().y()));
    EXPECT_TRUE(FLight->GetExpanded());
    EXPECT_EQ(FGrid->Row(), 1);
    Click(light.center());
    EXPECT_FALSE(FLight->GetExpanded());
    EXPECT_EQ(Names(), (QStringList{"全部", "照明", "给排水", "管道"}));
    EXPECT_EQ(FGrid->Row(), 1) << "the box moves no cell";
    Click(Box(2).topLeft());
    EXPECT_TRUE(FLight->GetExpanded()) << "the box's edges count";
    EXPECT_EQ(FGrid->RowCount(), 7);
    // Closing the rows that held the current row moves it to the last row.
    ClickCell(1, 6);
    ASSERT_EQ(FGrid->Row(), 6);
    Click(Box(1).center());
    // Closing 全部 leaves the title row and one item, so row 6 is gone and the current row has to
    // fall back to row 1, the last there is.
    EXPECT_EQ(FGrid->RowCount(), 2);
    EXPECT_EQ(FGrid->Row(), 1);
    Click(Box(1).center());
    // The inner branches kept their open state, so opening the root brings all six rows back.
    EXPECT_EQ(FGrid->RowCount(), 7);
}

TEST_F(ProviderGridTest, TheBoxStandsAtTheIndentOfItsLayerFromTheRootLayer)
{
    Bind();
    // These are provider rows: 照明 is row 1 on layer 1, 灯具 row 2 on layer 2. As grid rows they are
    // 2 and 3, the rows asked for below.
    ASSERT_EQ(FProvider.GetRowDataObjLayer(1), 1);
    ASSERT_EQ(FProvider.GetRowDataObjLayer(2), 2);
    EXPECT_EQ(FGrid->GetIndentWidth(), 14);
    FGrid->SetRootObjectLayer(1);
    const int left = FGrid->CellRect(0, 2).left();
    EXPECT_EQ(Box(2).left(), left + 3) << "layer 1";
    // Each layer below the root layer adds one indent of 14 to the starting 3 pixels. With the
    // root layer at 1, layer 1 stays at 3 and layer 2 comes to 3 + 14 = 17.
    EXPECT_EQ(Box(3).left(), left + 17) << "layer 2";
    EXPECT_EQ(Box(2).width(), 8);
    EXPECT_EQ(Box(2).top(), FGrid->CellRect(0, 2).top() + 2);
    FGrid->SetGridViewState(gvExpandGrid);
    EXPECT_EQ(Box(2).left(), left + 3);
    EXPECT_EQ(Box(3).left(), left + 3);
    FGrid->SetGridViewState(gvNormal);
    QRect box;
    // A grid without boxes answers -1, so a caller must look at the result before using the
    // rectangle.
    EXPECT_EQ(FGrid->GetExpandBoxRect(0, 2, box), -1);
    FGrid->SetGridViewState(gvTreeGrid);
    EXPECT_EQ(FGrid->GetExpandBoxRect(1, 2, box), -1) << "only the expand column";
    // The provider's first row sets the root layer when the grid is linked.
    FGrid->SetProvider(nullptr);
    FGrid->SetProvider(&FProvider);
    // Linking again replaces the 1 set by hand with the layer of 全部, which is 0.
    EXPECT_EQ(FGrid->RootObjectLayer(), 0);
}

TEST_F(ProviderGridTest, CtrlAndShiftSelectProviderRowsAndEnterMovesToTheNextEditableCell)
{
    Bind();
    Show();
    ClickCell(0, 3);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Flags(), std::vector<bool>(6, true));
    EXPECT_EQ(FGrid->Row(), 3);
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, false, true, true, true}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Flags(), std::vector<bool>(6, false));
    EXPECT_EQ((TGridCoord{FGrid->Col(), FGrid->Row()}), (TGridCoord{0, 3}));

    // Shift+click selects the range from the current row; on a wholly selected range it
    // deselects all but the clicked row, and every row outside it.
    ClickCell(1, 6, Qt::ShiftModifier);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, true, true, true, true}));
    ClickCell(1, 1, Qt::ControlModifier);
    ClickCell(1, 5, Qt::ShiftModifier);
    // The range runs from grid row 3 to 5, provider rows 2 to 4, all selected already. So they are
    // cleared except row 4, the one clicked, and rows 0 and 5 outside the range are cleared too.
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false, false, true, false}));
    // The current row has stayed 3 through the Shift and Ctrl clicks, which is why both ranges
    // start there.
    EXPECT_EQ(FGrid->Row(), 3);

    // Enter in edit mode goes to the next editable cell; on the last one it stays.
    FGrid->Columns()->GetColumn(2)->SetCanEdit(false);
    // With the check column closed to editing, (0, 6) and (1, 6) are the last two cells that can
    // be edited.
    ClickCell(0, 6);
    Key(Qt::Key_F2);
    ASSERT_TRUE(FGrid->EditorMode());
    Key(Qt::Key_Return);
    EXPECT_EQ((TGridCoord{FGrid->Col(), FGrid->Row()}), (TGridCoord{1, 6}));
    Key(Qt::Key_F2);
    ASSERT_TRUE(FGrid->EditorMode());
    Key(Qt::Key_Return);
    EXPECT_EQ((TGridCoord{FGrid->Col(), FGrid->Row()}), (TGridCoord{1, 6})) << "the last editable cell";
    // Enter on a cell that cannot be edited moves on as Tab does.
    ClickCell(2, 2);
    Key(Qt::Key_Return);
    QApplication::processEvents();
    // Column 2 is the last one, so moving on leads to the first column of the next row.
    EXPECT_EQ((TGridCoord{FGrid->Col(), FGrid->Row()}), (TGridCoord{0, 3}));
}

TEST_F(ProviderGridTest, ThePickListOpensOnTheCellsItemAndTypingSearchesIt)
{
    Bind();
    FName->SetButtonStyle(tgbsDropDown);
    QStringList items{QStringLiteral("12"), QStringLiteral("212"), QStringLiteral("31"), QStringLiteral("4")};
    int asked = 0;
    FGrid->OnPickListGetOption = [&](TZephraGrid*, int, int, const QString& AField, QStringList& APick, quint32& ARows) {
        ++asked;
        EXPECT_EQ(AField, QStringLiteral("Name"));
        // The handler may be asked more than once, so it fills the list when it comes in empty.
        if (APick.isEmpty())
            APick = items;
        ARows = 3;
    };
    Show();
    ClickCell(0, 3);
    Key(Qt::Key_F2);
    ASSERT_EQ(Editor()->EditStyle(), esPickList);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Editor()->ListVisible());
    EXPECT_GE(asked, 1);
    EXPECT_EQ(Editor()->PickList()->currentRow(), 0) << "灯具 is not listed: the first item";
    // The list is a window of its own, so its top is compared in screen coordinates with the
    // editor's lower edge.
    EXPECT_EQ(Editor()->PickList()->geometry().top(), Editor()->mapToGlobal(QPoint(0, Editor()->height())).y());
    Save(WithPopup(Editor()->PickList()), QStringLiteral("provider_grid_pick_list.png"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("212")) << "Alt+Down again takes the item";
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Editor()->PickList()->currentItem()->text(), QStringLiteral("212"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("212")) << "Esc takes nothing";
    ASSERT_TRUE(FGrid->EditorMode());

    // Typing opens the list and selects the last item holding what the editor will hold.
    Key(Qt::Key_Home);
    Key(Qt::Key_End, Qt::ShiftModifier);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Editor()->text(), QString());
    // The search takes an item that contains the text anywhere and keeps the last: 1 is in 12, 212
    // and 31, so 31; then 12 is in 12 and 212, so 212. The editor keeps what was typed.
    QTest::keyClick(Editor(), Qt::Key_1);
    ASSERT_TRUE(Editor()->ListVisible());
    EXPECT_EQ(Editor()->PickList()->currentItem()->text(), QStringLiteral("31"));
    QTest::keyClick(Editor(), Qt::Key_2);
    EXPECT_EQ(Editor()->PickList()->currentItem()->text(), QStringLiteral("212"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("12"));
    // The list's own search: a prefix typed within two seconds.
    QTest::keyClicks(Editor()->PickList(), QStringLiteral("3"));
    EXPECT_EQ(Editor()->PickList()->currentItem()->text(), QStringLiteral("31"));
    QTest::keyClicks(Editor()->PickList(), QStringLiteral("9"));
    // No item starts with 39, yet the text is kept; after the pause of 2.1 seconds the 4 begins a
    // new search instead of making 394.
    EXPECT_EQ(Editor()->PickList()->SearchText(), QStringLiteral("39"));
    QTest::qWait(2100);
    QTest::keyClicks(Editor()->PickList(), QStringLiteral("4"));
    EXPECT_EQ(Editor()->PickList()->SearchText(), QStringLiteral("4")) << "the search starts again";
    EXPECT_EQ(Editor()->PickList()->currentItem()->text(), QStringLiteral("4"));
    Key(Qt::Key_Escape);
}

TEST_F(ProviderGridTest, AValueTypedOverTheListWinsTheFirstEnterUnlessTheUserMovedTheHighlight)
{
    Bind();
    FName->SetButtonStyle(tgbsDropDown);
    FGrid->OnPickListGetOption = [](TZephraGrid*, int, int, const QString&, QStringList& APick, quint32&) {
        if (APick.isEmpty())
            APick << QStringLiteral("12") << QStringLiteral("212") << QStringLiteral("31") << QStringLiteral("4");
    };
    Show();
    // Moves are the keys pressed while the list is open, and Kept is what the first Enter must
    // leave. Backspace edits the text and is no move, so 123 becomes 12. Down from 31 gives 4;
    // Down and Up return to 31, which is then taken instead of the typed 3. PageDown goes from the
    // first item to the last, 4.
    const struct {
        const char* Typed;
        std::vector<Qt::Key> Moves;
        const char* Kept;
    } cases[] = {
        {"12", {}, "12"},   // 212 is highlighted as the last item holding 12
        {"9", {}, "9"},     // nothing holds 9: the first item is highlighted
        {"4", {}, "4"},     // the highlighted item is what was typed
        {"123", {Qt::Key_Backspace}, "12"},
        {"3", {Qt::Key_Down}, "4"},
        {"3", {Qt::Key_Down, Qt::Key_Up}, "31"},
        {"9", {Qt::Key_PageDown}, "4"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.Typed);
        ClickCell(0, 3);
        Key(Qt::Key_F2);
        ASSERT_EQ(Editor()->EditStyle(), esPickList);
        // Selecting all and deleting empties the editor, so each case starts from its own text and
        // not from the one before.
        Key(Qt::Key_Home);
        Key(Qt::Key_End, Qt::ShiftModifier);
        Key(Qt::Key_Backspace);
        QTest::keyClicks(Editor(), typed);
        ASSERT_TRUE(Editor()->ListVisible()) << c.Typed;
        for (Qt::Key move : c.Moves)
            QTest::keyClick(Editor(), move);
        QTest::keyClick(Editor(), Qt::Key_Return);
        EXPECT_FALSE(Editor()->ListVisible()) << c.Typed;
        EXPECT_EQ(Editor()->text(), QString::fromUtf8(c.Kept)) << c.Typed << " +" << c.Moves.size();
        EXPECT_TRUE(FGrid->EditorMode()) << "the first Enter only closes the list";
        QTest::keyClick(Editor(), Qt::Key_Return);
        EXPECT_EQ(FLamp->GetName(), QString::fromUtf8(c.Kept)) << c.Typed << " +" << c.Moves.size();
    }
}

TEST_F(ProviderGridTest, DoubleClicksCycleThePickListAndCheckBoxCellsTakeLetters)
{
    Bind();
    FName->SetButtonStyle(tgbsDropDown);
    FGrid->OnPickListGetOption = [](TZephraGrid*, int, int, const QString&, QStringList& APick, quint32&) {
        if (APick.isEmpty())
            APick << QStringLiteral("甲") << QStringLiteral("乙");
    };
    Show();
    ClickCell(0, 3);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editor()->Visible());
    // A point left of the editor's middle, in the text part, so the double click does not land on
    // the button.
    const QPoint inside = Editor()->rect().center() - QPoint(20, 0);
    QStringList written;
    for (int i = 0; i < 3; ++i) {
        // 灯具 is not in the list, so the first double click gives 甲; then comes 乙, and after the
        // last item it starts again.
        QTest::mouseDClick(Editor(), Qt::LeftButton, {}, inside);
        written << FLamp->GetName();
    }
    EXPECT_EQ(written, (QStringList{"甲", "乙", "甲"}));

    // A check-box cell in the editor: y, n, a blank, and any other key.
    ClickCell(2, 3);
    // A click on a check box leaves the current cell where it is, so the column is set here before
    // F2.
    FGrid->SetCol(2);
    ASSERT_EQ(FGrid->Col(), 2);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editor()->Visible());
    EXPECT_EQ(Editor()->EditStyle(), esCheckBox);
    // The value carries over from key to key: Y sets, N clears, the blank turns false to true and
    // back, Q leaves it false, and T and F act like Y and N.
    const struct {
        Qt::Key key;
        bool selected;
    } keys[] = {{Qt::Key_Y, true}, {Qt::Key_N, false}, {Qt::Key_Space, true}, {Qt::Key_Space, false}, {Qt::Key_Q, false},
                {Qt::Key_T, true}, {Qt::Key_F, false}};
    for (const auto& k : keys) {
        QTest::keyClick(Editor(), k.key);
        EXPECT_EQ(FLamp->GetSelected(), k.selected) << QTest::toString(k.key);
    }
    EXPECT_EQ(Editor()->text(), SNo);
}

TEST_F(ProviderGridTest, CtrlEnterInAnEllipsisCellRaisesTheButtonEventOnce)
{
    Bind();
    FName->SetButtonStyle(tgbsEllipsis);
    int clicks = 0;
    FGrid->OnEditButtonClick = [&](TZephraGrid*, int ACol, int ARow, const QString& AField, QString& AValue, bool& AChanged) {
        ++clicks;
        EXPECT_EQ((TGridCoord{ACol, ARow}), (TGridCoord{0, 3}));
        EXPECT_EQ(AField, QStringLiteral("Name"));
        AValue = AValue + QStringLiteral("…");
        AChanged = true;
    };
    int changes = 0;
    FGrid->OnChange = [&](TZephraGrid*) { ++changes; };
    Show();
    ClickCell(0, 3);
    Key(Qt::Key_F2);
    ASSERT_EQ(Editor()->EditStyle(), esEllipsis);
    QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
    // Works off queued events, so a second call of the handler waiting there would be counted.
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Editor()->text(), QStringLiteral("灯具…")) << "no line break is typed";
    EXPECT_EQ(changes, 1) << "the handler said the data changed";
    EXPECT_TRUE(FGrid->EditorMode());
}

TEST_F(ProviderGridTest, ACalendarCellWithoutADateOpensOnTodayAndWritesAShortDate)
{
    Bind();
    FName->SetButtonStyle(tgbsDateTime);
    FLamp->SetName(QString());
    Show();
    ClickCell(0, 3);
    Key(Qt::Key_F2);
    ASSERT_EQ(Editor()->EditStyle(), esCalendar);
    QTest::mouseClick(Editor(), Qt::LeftButton, {}, Editor()->ButtonRect().center());
    ASSERT_TRUE(Editor()->ListVisible());
    TPopupMonthCalendar* calendar = Editor()->Calendar();
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    Save(WithPopup(calendar), QStringLiteral("provider_grid_calendar.png"));
    calendar->setSelectedDate(QDate(2024, 3, 5));
    QTest::keyClick(calendar, Qt::Key_Return);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("2024-03-05"));
    // A text that reads as a date opens on it; Esc closes without writing.
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5));
    // Choosing a day is not taking it: Esc drops the 9th and the name keeps the 5th.
    calendar->setSelectedDate(QDate(2024, 3, 9));
    QTest::keyClick(calendar, Qt::Key_Escape);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("2024-03-05"));
}

TEST_F(ProviderGridTest, AtTheScreensBottomTheListOpensAboveTheEditor)
{
    Bind();
    FName->SetButtonStyle(tgbsDropDown);
    FGrid->OnPickListGetOption = [](TZephraGrid*, int, int, const QString&, QStringList& APick, quint32&) {
        if (APick.isEmpty())
            APick << QStringLiteral("甲") << QStringLiteral("乙") << QStringLiteral("丙");
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Leaves about 160 pixels of the 260 high form on the screen, so the editor in row 6 has too
    // little room for the list below it.
    FForm.move(screen.left() + 10, screen.bottom() - 160);
    Show();
    ClickCell(0, 6);
    Key(Qt::Key_F2);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Editor()->ListVisible());
    const QRect list = Editor()->PickList()->geometry();
    // QRect's bottom is the last row of pixels inside, so one more is the editor's upper edge: the
    // list touches it without a gap.
    EXPECT_EQ(list.bottom() + 1, Editor()->mapToGlobal(QPoint(0, 0)).y());
    Key(Qt::Key_Escape);
}

TEST_F(ProviderGridTest, TheHintIsTheCellsTextAndTheEditorsInputMethodFollowsTheColumn)
{
    Bind();
    Show();
    QTest::mouseMove(Port(), FGrid->CellRect(0, 3).center());
    QApplication::processEvents();
    EXPECT_EQ(FGrid->toolTip(), QStringLiteral("灯具"));
    QTest::mouseMove(Port(), FGrid->CellRect(0, 0).center());
    QApplication::processEvents();
    EXPECT_EQ(FGrid->toolTip(), QString()) << "a title row has no hint";
    FGrid->SetCellAutoShowHint(false);
    QTest::mouseMove(Port(), FGrid->CellRect(0, 2).center());
    QApplication::processEvents();
    EXPECT_EQ(FGrid->toolTip(), QString());

    // Without a layout version the column's UserIme opens or closes the input method.
    FGrid->Columns()->GetColumn(1)->SetUserIme(true);
    ClickCell(0, 3);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editor()->Visible());
    EXPECT_FALSE(Editor()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(FGrid->GridImeMode(), zqimClose);
    Key(Qt::Key_Return);
    ASSERT_EQ(FGrid->Col(), 1);
    Key(Qt::Key_F2);
    ASSERT_TRUE(Editor()->Visible());
    EXPECT_TRUE(Editor()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(FGrid->GridImeMode(), zqimOpen);
    // Left alone: the last setting stays.
    FGrid->SetVersion(QStringLiteral("1.0.1"));
    // Version 1.0.1 lets the column's own mode count; without it UserIme would still answer and
    // zqimDontCare would not be reached.
    FGrid->Columns()->GetColumn(1)->SetImeMode(zqimDontCare);
    FGrid->ApplyCellIme(1, 3);
    EXPECT_EQ(FGrid->GridImeMode(), zqimOpen);
}

TEST_F(ProviderGridTest, ClickingTheGridWhileAListIsOpenClosesItWithoutTakingIt)
{
    Bind();
    FName->SetButtonStyle(tgbsDropDown);
    FGrid->OnPickListGetOption = [](TZephraGrid*, int, int, const QString&, QStringList& APick, quint32&) {
        // The handler appends, so the check for an empty list matters: if a filled list came in
        // again, both items would be listed twice.
        if (APick.isEmpty())
            APick << QStringLiteral("甲") << QStringLiteral("乙");
    };
    Show();
    ClickCell(0, 3);
    Key(Qt::Key_F2);
    QTest::mouseClick(Editor(), Qt::LeftButton, {}, Editor()->ButtonRect().center());
    ASSERT_TRUE(Editor()->ListVisible());
    EXPECT_TRUE(Editor()->PickList()->isVisible());
    // The click closes the list and still works as a click on the grid: row 5 becomes current, and
    // the item stays as it was.
    ClickCell(1, 5);
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_FALSE(Editor()->PickList()->isVisible());
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("灯具"));
    EXPECT_EQ(FGrid->Row(), 5);
}

TEST_F(ProviderGridTest, AClickInTheListOrOnADayTakesItAndTheAfterEventMayChangeIt)
{
    Bind();
    FName->SetButtonStyle(tgbsDropDown);
    FGrid->OnPickListGetOption = [](TZephraGrid*, int, int, const QString&, QStringList& APick, quint32&) {
        if (APick.isEmpty())
            APick << QStringLiteral("甲") << QStringLiteral("乙") << QStringLiteral("丙");
    };
    Show();
    ClickCell(0, 3);
    Key(Qt::Key_F2);
    // Called with the item taken by the mouse and before it is written, so 乙 ends up as 乙号 in the
    // item.
    Editor()->AfterPickListMouseUp = [](QString& AValue) { AValue += QStringLiteral("号"); };
    QTest::mouseClick(Editor(), Qt::LeftButton, {}, Editor()->ButtonRect().center());
    ASSERT_TRUE(Editor()->ListVisible());
    TPopupListBox* list = Editor()->PickList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_FALSE(Editor()->ListVisible());
    EXPECT_EQ(FLamp->GetName(), QStringLiteral("乙号"));
    Editor()->AfterPickListMouseUp = nullptr;

    // A calendar cell: a click on a day of the month shown takes it.
    FName->SetButtonStyle(tgbsDateTime);
    Key(Qt::Key_Escape);
    ClickCell(0, 4);
    Key(Qt::Key_F2);
    ASSERT_EQ(Editor()->EditStyle(), esCalendar);
    Key(Qt::Key_Down, Qt::AltModifier);
    TPopupMonthCalendar* calendar = Editor()->Calendar();
    ASSERT_TRUE(calendar->isVisible());
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    // The day in the middle of the table lies in the month shown.
    const QModelIndex middle = days->model()->index(days->model()->rowCount() / 2 + 1, days->model()->columnCount() / 2);
    // The calendar's table has a header row above six weeks: 7 / 2 + 1 is row 4, the fourth week,
    // whose days all lie in the month shown.
    const int day = days->model()->data(middle).toInt();
    ASSERT_GT(day, 0);
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(middle).center());
    EXPECT_FALSE(Editor()->ListVisible());
    const QDate today = QDate::currentDate();
    // Grid row 4 is provider row 3, 开关. Its name is no date, so the calendar showed the current
    // month and the day clicked counts in it.
    EXPECT_EQ(dynamic_cast<TCaBaseItem*>(FProvider.GetRowDataObj(3))->GetName(),
              QDate(today.year(), today.month(), day).toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(ProviderGridTest, TheEditorsCaretFollowsTheCellsCursorStateAndAClickCanOpenIt)
{
    Bind();
    Show();
    // 灯具 has two characters, so a caret of 2 is after the text. With ecNone, opening by Enter ends
    // up like ecSelectAll.
    const struct {
        TEditorCursorState state;
        int caret;
        QString selected;
    } cases[] = {
        {ecHead, 0, QString()}, {ecTail, 2, QString()}, {ecSelectAll, 2, QStringLiteral("灯具")}, {ecNone, 2, QStringLiteral("灯具")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        FName->SetInplaceEditorCursor(c.state);
        // Clicking another cell first ends the editor of the turn before, so each state is applied
        // to a newly opened one.
        ClickCell(1, 4);
        ClickCell(0, 3);
        // Enter opens the editor as it stands (F2 always puts the caret after the text).
        Key(Qt::Key_Return);
        ASSERT_TRUE(Editor()->Visible());
        EXPECT_EQ(Editor()->cursorPosition(), c.caret);
        EXPECT_EQ(Editor()->selectedText(), c.selected);
        // In a tree cell the editor starts beside the indentation.
        EXPECT_EQ(Editor()->geometry().left(), FGrid->IndentLeft(FGrid->CellRect(0, 3).left(), 2) + FGrid->GetIndentWidth() + 1);
    }
    Key(Qt::Key_Escape);
    FGrid->SetMouseDownEnterEditorMode(true);
    ClickCell(1, 4);
    EXPECT_TRUE(FGrid->EditorMode());
    EXPECT_TRUE(Editor()->Visible());
    EXPECT_EQ(Editor()->text(), QStringLiteral("0"));
}

// How many pixels of the cell differ clearly from its background: its text shows.
static int InkedPixels(TZephraGrid& AGrid, int ACol, int ARow)
{
    const QImage shot = AGrid.viewport()->grab().toImage();
    const QRect cell = AGrid.CellRect(ACol, ARow);
    // The pixel just inside the upper left corner stands for the background, and the loops leave
    // out the border. A pixel counts when its grey differs by more than 96 of 255, so faint edges
    // of smoothed letters are left out.
    const int background = qGray(shot.pixel(cell.left() + 1, cell.top() + 1));
    int inked = 0;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            if (qAbs(qGray(shot.pixel(x, y)) - background) > 96)
                ++inked;
    return inked;
}

// A range-selecting grid that edits: Enter moves on, and the cell left behind is painted as an
// ordinary cell with its text, not in the selection's white on the ordinary background.
TEST_F(ProviderGridTest, TheCellLeftByEnterIsPaintedWithItsTextInARangeSelectingGrid)
{
    FGrid->SetOptions(FGrid->Options() | goRangeSelect);
    Bind(gvNormal);
    Show();
    ClickCell(0, 2);
    Key(Qt::Key_F2);
    ASSERT_TRUE(FGrid->EditorMode());
    Key(Qt::Key_Return);
    ASSERT_EQ((TGridCoord{FGrid->Col(), FGrid->Row()}), (TGridCoord{1, 2}));
    const TGridRect sel = FGrid->Selection();
    // Enter moves the current cell from (0, 2) to (1, 2), and the selection must shrink to that
    // one cell; if it still reached back to column 0, the cell left would count as selected.
    EXPECT_EQ((TGridCoord{sel.Left, sel.Top}), (TGridCoord{1, 2})) << "no range from the cell left";
    EXPECT_EQ((TGridCoord{sel.Right, sel.Bottom}), (TGridCoord{1, 2}));

    const QString text = FGrid->GetCellText(0, 2);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GT(InkedPixels(*FGrid, 0, 2), 5) << "the value " << text.toStdString() << " shows in its cell";
}

// In a row-selecting grid the cells of the current row beside the current one keep readable text.
TEST_F(ProviderGridTest, TheCurrentRowOfARowSelectingGridShowsItsTexts)
{
    FGrid->SetOptions(FGrid->Options() | goRowSelect);
    Bind(gvNormal);
    Show();
    ClickCell(1, 2);
    ASSERT_EQ(FGrid->Row(), 2);
    const QString text = FGrid->GetCellText(0, 2);
    ASSERT_FALSE(text.isEmpty());
    QFont font;
    QColor pen = Qt::white;
    QColor background;
    FGrid->GetCellParams(2, 2, font, pen, background);
    EXPECT_NE(pen, background) << "a cell of the current row beside the current one";
    // The text columns (the third draws a check box).
    for (int col : {0, 1})
        if (!FGrid->GetCellText(col, 2).isEmpty()) {
            // Column 0 lies beside the current cell and column 1 is the current cell itself, so
            // both must show their text.
            EXPECT_GT(InkedPixels(*FGrid, col, 2), 5) << "column " << col;
        }
}
