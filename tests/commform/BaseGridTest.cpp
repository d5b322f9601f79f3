// The base grid worked as a user works it: a real grid on a real form (offscreen), driven by
// QTest keys and mouse, with its counts, extents, hit test, editor, keyboard, mouse, sizing,
// moving, scrolling and painting checked after each step.
#include "CommForm/unZephraBaseGrid.h"
#include "CommForm/unZephraInplaceEdit.h"
#include "TestSupport.h"
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

// A grid whose cells are a table of texts; it records what the base grid asks of it.
class TTestBaseGrid : public TZephraBaseGrid {
public:
    using TZephraBaseGrid::TZephraBaseGrid;

    // Keys are (column, row), the order of the grid's own calls. The model indexes used further
    // down take the row first, so the cell {2, 3} here is index(3, 2) there.
    std::map<std::pair<int, int>, QString> Cells;
    // Each stored edit is appended as "column,row=text", for example "1,1=abx", so a test can
    // check how often a cell was written as well as what it ended up holding.
    QStringList Writes;
    // Holds the keys that reach the grid's KeyDown, including those the editor passes on. A key
    // missing here while the editor has the focus was handled by the editor alone.
    QList<int> GridKeys;
    // Grows with each painted cell over all paints, so a test clears it just before the repaint it
    // wants to look at.
    QList<std::pair<int, int>> Drawn;
    // Keeps only the latest state a cell was drawn with. Clearing Drawn does not clear this map.
    std::map<std::pair<int, int>, TGridDrawState> States;
    QList<std::pair<int, int>> Moves;
    // With 0 the tests can edit the text. With -1 the editor still opens but CanEditModify()
    // answers false.
    int EditLimit = 0;
    // Works once: SizeChanged clears it before throwing, so the next count change on the same grid
    // goes through.
    bool ThrowOnSizeChange = false;
    // Stays on until a test clears it, unlike ThrowOnSizeChange.
    bool ThrowOnWrite = false;

    QString Text(int ACol, int ARow) const
    {
        // A lookup with find leaves the map unchanged, so painting or reading an unset cell adds
        // no entry. Such a cell reads as an empty string.
        const auto it = Cells.find({ACol, ARow});
        return it == Cells.end() ? QString() : it->second;
    }
    void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override
    {
        // Recorded before the drawing, so a cell counts as drawn even when its text is empty.
        Drawn << std::pair(ACol, ARow);
        States[{ACol, ARow}] = AState;
        Canvas()->drawText(ARect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, Text(ACol, ARow));
    }
    bool GetCellCanEdit(int, int) const override { return true; }
    QString GetEditText(int ACol, int ARow) const override { return Text(ACol, ARow); }
    void SetEditText(int ACol, int ARow, const QString& Value) override
    {
        // The throw comes before both stores, so a refused write leaves neither a changed cell nor
        // an entry in Writes.
        if (ThrowOnWrite)
            throw EInvalidGridOperation(QStringLiteral("refused"));
        Cells[{ACol, ARow}] = Value;
        Writes << QStringLiteral("%1,%2=%3").arg(ACol).arg(ARow).arg(Value);
    }
    int GetEditLimit() const override { return EditLimit; }
    // The base grid fills the editor; a derived grid places it over the cell.
    void UpdateEdit() override
    {
        // The base call has to come first: it fills the editor, and the checks that follow read
        // the editor and the column it was filled for.
        TZephraBaseGrid::UpdateEdit();
        // Only a hidden editor that belongs to the current column is placed. One that is already
        // visible is left alone, so the caret and selection of a user in the middle of typing are
        // not disturbed.
        if (CanEditShow() && InplaceEditor() && !InplaceEditor()->Visible() && InplaceCol() == Col()) {
            InplaceEditor()->Move(CellRect(Col(), Row()));
            // Without this a selected text would be replaced by the first typed letter. The tests
            // count on appending: "ab" and a typed x must give "abx".
            InplaceEditor()->Deselect();
        }
    }
    void KeyDown(int& Key, Qt::KeyboardModifiers Shift) override
    {
        // The key is passed by reference and the base handler could change it, so it is recorded
        // first.
        GridKeys << Key;
        TZephraBaseGrid::KeyDown(Key, Shift);
    }
    void SizeChanged(int, int) override
    {
        // The flag is dropped before the throw. AFailedResizePutsTheOldCountsBack repeats the same
        // count change afterwards and needs it to succeed.
        if (ThrowOnSizeChange) {
            ThrowOnSizeChange = false;
            throw EInvalidGridOperation(QStringLiteral("step failed"));
        }
    }
    void ColumnMoved(int FromIndex, int ToIndex) override { Moves << std::pair(FromIndex, ToIndex); }
    using TZephraBaseGrid::CalcDrawInfo;
};

// Each test gets a fresh form with a grid and a line edit. The form is a member by value and owns
// the other two as Qt children, so the raw pointers are never deleted here. Tests that only look
// at counts and extents leave the form hidden. Those that need focus, mouse or pixels call Show()
// first.
class BaseGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FForm.resize(460, 260);
        FGrid = new TTestBaseGrid(&FForm);
        FOther = new QLineEdit(&FForm);
        // Lies below the grid's default height of 200, so the two do not overlap. It gives the
        // focus somewhere else to go within the same form.
        FOther->setGeometry(0, 230, 100, 24);
    }
    // Shows the form with the grid focused; the grid gets the room it needs without bars.
    void Show(QSize ASize = QSize(420, 200))
    {
        // At the default size, five columns of 64 + 1 pixels take 325 of 420 and five rows of 18 +
        // 1 take 95 of 200, so a new grid shows no scroll bars.
        FGrid->setGeometry(QRect(QPoint(0, 0), ASize));
        FForm.show();
        FForm.activateWindow();
        // Focus only takes effect in an active window, so the wait comes before setFocus.
        // ASSERT_TRUE returns from this helper alone, which is why the helper must return void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FForm));
        FGrid->setFocus();
        QApplication::processEvents();
    }
    // In an item view the viewport receives the mouse and shows the cells. Mouse events and pixel
    // checks therefore go to it, in the same coordinates that CellRect answers.
    QWidget* Port() { return FGrid->viewport(); }
    // The middle of a cell in client coordinates.
    QPoint At(int ACol, int ARow) { return FGrid->CellRect(ACol, ARow).center(); }
    void Click(QPoint APos, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        QTest::mouseClick(Port(), Qt::LeftButton, AMods, APos);
        QApplication::processEvents();
    }
    void Key(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        // The key goes to whichever widget has the focus, as a real key press does. Once the
        // editor is open and focused, the same call types into the editor and no longer into the
        // grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(AKey), AMods);
        QApplication::processEvents();
    }
    TZephraInplaceEdit* Editor() { return FGrid->InplaceEditor(); }
    // The editor pointer is null until the first editor is needed, so it is tested before
    // Visible() is asked.
    bool EditorShown() { return Editor() && Editor()->Visible(); }
    QImage Picture()
    {
        // Pending events are handled first, so that focus and layout changes of the last step are
        // already in the picture.
        QApplication::processEvents();
        return Port()->grab().toImage();
    }

    QWidget FForm;
    TTestBaseGrid* FGrid = nullptr;
    QLineEdit* FOther = nullptr;
};

// Turns an expected exception into a string to compare. A step that does not throw gives an empty
// string and so fails against the expected message. Exceptions of another type pass through and
// fail the test by themselves.
template <class F> QString ErrorOf(F AStep)
{
    try {
        AStep();
    } catch (const EInvalidGridOperation& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// --- data model, layout and properties ---------------------------------------------------------

TEST_F(BaseGridTest, ANewGridHasFiveByFiveCellsWithOneFixedColumnAndRow)
{
    // Made without a parent and never shown, so the values are those of the constructor and not of
    // the fixture's layout.
    TTestBaseGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(TGridCoord({grid.Col(), grid.Row()}), TGridCoord({1, 1}));
    EXPECT_EQ(TGridCoord({grid.LeftCol(), grid.TopRow()}), TGridCoord({1, 1}));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
    EXPECT_EQ(grid.DefaultColWidth(), 64);
    EXPECT_EQ(grid.DefaultRowHeight(), 18);
    EXPECT_EQ(grid.ColWidths(3), 64);
    EXPECT_EQ(grid.RowHeights(3), 18);
    EXPECT_EQ(grid.Options(), 0x001F);
    EXPECT_EQ(grid.GridLineWidth(), 1);
    EXPECT_EQ(grid.GridState(), gsNormal);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.InplaceEditor(), nullptr) << "the editor is made on first need";
    // Five times 64 by five times 18: the grid lines are not counted in the initial size.
    EXPECT_EQ(grid.size(), QSize(320, 90));
}

// A fixed count has to stay below its total count. Asking for 0 columns gives 1, which leaves room
// for 0 fixed columns and moves the current column from 1 to 0. Rows follow the same rule.
TEST_F(BaseGridTest, CountsBelowTheFixedCountsLowerThem)
{
    FGrid->SetColCount(0);
    EXPECT_EQ(FGrid->ColCount(), 1);
    EXPECT_EQ(FGrid->FixedCols(), 0);
    EXPECT_EQ(FGrid->Col(), 0);
    FGrid->SetRowCount(1);
    EXPECT_EQ(FGrid->RowCount(), 1);
    EXPECT_EQ(FGrid->FixedRows(), 0);
    EXPECT_EQ(FGrid->Row(), 0);
    FGrid->SetRowCount(8);
    FGrid->SetRow(7);
    // Row 7 no longer exists among three rows, so the current row becomes the last one, index 2.
    FGrid->SetRowCount(3);
    EXPECT_EQ(FGrid->Row(), 2) << "the current cell is clamped into the new counts";
}

// All steps run one after another on the same grid, so a refused step that stored something would
// disturb the later cases as well as the checks after the loop. The grid has five columns and five
// rows, which makes 5 the first bad index and also the first fixed count that is too large.
TEST_F(BaseGridTest, BadFixedCountsAndExtentIndicesRaiseTheGridMessages)
{
    struct Case {
        const char* what;
        std::function<void()> step;
        const char* message;
    };
    const Case cases[] = {
        {"FixedCols = ColCount", [&] { FGrid->SetFixedCols(FGrid->ColCount()); }, "Fixed column count must be less than column count"},
        {"FixedCols = -1", [&] { FGrid->SetFixedCols(-1); }, "Grid index out of range"},
        {"FixedRows = RowCount", [&] { FGrid->SetFixedRows(5); }, "Fixed row count must be less than row count"},
        {"FixedRows = -1", [&] { FGrid->SetFixedRows(-1); }, "Grid index out of range"},
        {"ColWidths[5]", [&] { FGrid->SetColWidths(5, 10); }, "Grid index out of range"},
        {"RowHeights[-1]", [&] { FGrid->SetRowHeights(-1, 10); }, "Grid index out of range"},
        {"TabStops[5]", [&] { FGrid->SetTabStops(5, false); }, "Grid index out of range"},
        {"MoveColRow(5, 0)", [&] { FGrid->MoveColRow(5, 0, true, true); }, "Grid index out of range"},
        {"MoveColRow(0, -1)", [&] { FGrid->MoveColRow(0, -1, true, true); }, "Grid index out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.step), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(FGrid->FixedCols(), 1) << "nothing was stored";
    EXPECT_EQ(FGrid->FixedRows(), 1);
    // Reading is more lenient than writing: setting the width of column 5 raised an error above,
    // while reading it answers the default of 64.
    EXPECT_EQ(FGrid->ColWidths(5), 64) << "a column past the count reads the default";
    EXPECT_EQ(FGrid->ColWidths(4), 64);
    EXPECT_TRUE(FGrid->TabStops(9));
    // An extent array would outgrow what the grid can hold.
    FGrid->SetRowHeights(2, 30);
    // Row 2 has a height of its own by now, so the rows have an extent array that must grow with
    // the count. The failure must cost neither the old count nor that array, hence the check that
    // row 2 still reads 30.
    EXPECT_EQ(ErrorOf([&] { FGrid->SetRowCount(134217726); }), QStringLiteral("Grid too large for operation"));
    EXPECT_EQ(FGrid->RowCount(), 5) << "the old count is put back";
    EXPECT_EQ(FGrid->RowHeights(2), 30);
}

// Rows and columns keep separate extents. A new default height wipes the 30 of row 2 but leaves
// the 20 of column 3, which only goes when the default width is set.
TEST_F(BaseGridTest, DefaultExtentsDiscardEveryIndividualExtent)
{
    FGrid->SetRowHeights(2, 30);
    FGrid->SetColWidths(3, 20);
    EXPECT_EQ(FGrid->RowHeights(2), 30);
    EXPECT_EQ(FGrid->RowHeights(1), 18) << "the array starts with the default";
    FGrid->SetDefaultRowHeight(25);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FGrid->RowHeights(i), 25);
    EXPECT_EQ(FGrid->ColWidths(3), 20) << "the columns keep theirs";
    FGrid->SetDefaultColWidth(40);
    EXPECT_EQ(FGrid->ColWidths(3), 40);
    // A count change keeps the first entries and gives new ones the default.
    FGrid->SetColWidths(1, 50);
    FGrid->SetColCount(7);
    EXPECT_EQ(FGrid->ColWidths(1), 50);
    // Columns 5 and 6 are new and take the current default of 40, not the 64 the grid started
    // with.
    EXPECT_EQ(FGrid->ColWidths(6), 40);
}

TEST_F(BaseGridTest, TheHitTestGivesPointsOnALineToTheCellBefore)
{
    Show();
    // Three columns take 3 * 65 = 195 pixels, so x 194 is the last line of the grid and x 195 is
    // already outside. The five rows take 5 * 19 = 95, so y 94 still hits and y 95 does not.
    FGrid->SetColCount(3);
    // Columns: 0..63 | line 64 | 65..128 | line 129 | 130..193 | line 194; rows of 18 + 1.
    struct Case {
        QPoint point;
        TGridCoord cell;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},      {{63, 17}, {0, 0}},   {{64, 18}, {0, 0}},   {{65, 19}, {1, 1}},
        {{129, 40}, {1, 2}},   {{130, 40}, {2, 2}},  {{194, 94}, {2, 4}},  {{195, 20}, {-1, -1}},
        {{100, 95}, {-1, -1}}, {{300, 500}, {-1, -1}}, {{-5, -5}, {0, 0}},
    };
    // A miss on one axis empties both: (195, 20) lies in the height of row 1, yet the answer is -1
    // for column and row. A point above and left of the grid counts as the fixed corner as long as
    // there are fixed cells.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        const TGridCoord got = FGrid->MouseCoord(c.point.x(), c.point.y());
        EXPECT_EQ(got.X, c.cell.X);
        EXPECT_EQ(got.Y, c.cell.Y);
    }
    FGrid->SetFixedCols(0);
    EXPECT_EQ(FGrid->MouseCoord(-5, 30).X, -1) << "without fixed columns a point left of the grid hits nothing";
    // The point (70, 30) lies in column 1 (65 to 129) and row 1 (19 to 37).
    EXPECT_EQ(FGrid->indexAt(QPoint(70, 30)), FGrid->GridModel()->index(1, 1)) << "the item view asks the same";
}

TEST_F(BaseGridTest, CellRectanglesLeaveOutTheTrailingLineAndFollowTheView)
{
    Show();
    FGrid->SetRowCount(30);
    // Column 1 starts after the 64 pixels of column 0 and its line, and row 1 after 18 pixels and
    // a line. The size is that of the cell without its own line.
    EXPECT_EQ(FGrid->CellRect(1, 1), QRect(65, 19, 64, 18));
    EXPECT_EQ(FGrid->CellRect(0, 0), QRect(0, 0, 64, 18));
    // Lines between the cells of a box are counted and the trailing one is not: 64 + 1 + 64 = 129
    // wide and 18 + 1 + 18 = 37 high.
    EXPECT_EQ(FGrid->BoxRect(1, 1, 2, 2), QRect(65, 19, 129, 37));
    EXPECT_EQ(FGrid->BoxRect(2, 2, 1, 1), QRect(65, 19, 129, 37)) << "the corners are ordered";
    // Rows 1 to 4 leave the view while the fixed row 0 stays, so row 5 takes the place row 1 had
    // at y 19.
    FGrid->SetTopRow(5);
    EXPECT_TRUE(FGrid->CellRect(1, 2).isEmpty()) << "a row scrolled out of view has no rectangle";
    EXPECT_EQ(FGrid->CellRect(1, 5), QRect(65, 19, 64, 18)) << "the first visible row follows the title";
    EXPECT_TRUE(FGrid->CellRect(1, 29).isEmpty()) << "far below the view";
    const int visible = FGrid->VisibleRowCount();
    EXPECT_GT(visible, 3);
    // VisibleRowCount counts the fully visible rows below the fixed ones, so with row 5 on top the
    // last of them is 5 + count - 1.
    EXPECT_EQ(FGrid->CalcDrawInfo().Vert.LastFullVisibleCell, 5 + visible - 1);
}

// The grid has five rows. A list of three is filled up with the default 18, and from a list of
// seven the last two entries are dropped. Heights are worth storing only when the grid has some of
// its own, they differ from the ancestor's, and saving is not switched off.
TEST_F(BaseGridTest, AStoredRowHeightListGivesMissingRowsTheDefault)
{
    EXPECT_FALSE(FGrid->ShouldStoreRowHeights(nullptr)) << "no heights of its own";
    FGrid->LoadRowHeights({20, 21, 22});
    EXPECT_EQ(FGrid->StoredRowHeights(), (QList<qint32>{20, 21, 22, 18, 18}));
    FGrid->LoadRowHeights({30, 31, 32, 33, 34, 35, 36});
    EXPECT_EQ(FGrid->StoredRowHeights(), (QList<qint32>{30, 31, 32, 33, 34})) << "surplus entries are skipped";
    EXPECT_TRUE(FGrid->ShouldStoreRowHeights(nullptr));
    TTestBaseGrid ancestor;
    ancestor.LoadRowHeights({30, 31, 32, 33, 34});
    EXPECT_FALSE(FGrid->ShouldStoreRowHeights(&ancestor)) << "the same as the ancestor's";
    // The grid still has heights of its own here, so the switch alone makes the answer false.
    FGrid->SetSaveCellExtents(false);
    EXPECT_FALSE(FGrid->ShouldStoreRowHeights(nullptr));
}

TEST_F(BaseGridTest, RowSelectOptionsDropAlwaysShowEditorAndSpanTheRow)
{
    // All three options are set in one call. Row selection wins over the always shown editor,
    // while goEditing may stay beside it.
    FGrid->SetOptions(FGrid->Options() | goRowSelect | goAlwaysShowEditor | goEditing);
    EXPECT_EQ(FGrid->Options(), TGridOptions(0x001F | goRowSelect | goEditing));
    // The selection runs from the first column that is not fixed to the last one: 1 to 4 of five
    // columns, and 1 to 7 after the count grows to eight.
    EXPECT_EQ(FGrid->Selection(), (TGridRect{1, 1, 4, 1}));
    FGrid->SetColCount(8);
    EXPECT_EQ(FGrid->Selection(), (TGridRect{1, 1, 7, 1}));
}

TEST_F(BaseGridTest, MovingAColumnTakesEveryRememberedIndexAlong)
{
    FGrid->SetColCount(7);
    for (int i = 0; i < 7; ++i)
        FGrid->SetColWidths(i, 40 + i);
    struct Case {
        int current;
        int after;
    };
    // Moving column 2 to 5 takes index 2 to 5 and shifts the indexes 3 to 5 down by one, so 5
    // becomes 4 and 3 becomes 2. Indexes outside that span, such as 1 and 6, stay.
    const Case cases[] = {{5, 4}, {2, 5}, {1, 1}, {6, 6}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // A new grid for each case, so that no move or current column is carried over from the
        // case before.
        TTestBaseGrid grid;
        grid.SetColCount(7);
        grid.SetCol(c.current);
        grid.MoveColumn(2, 5);
        EXPECT_EQ(grid.Col(), c.after);
        EXPECT_EQ(grid.Selection().Left, c.after) << "the anchor follows too";
    }
    FGrid->MoveColumn(2, 5);
    EXPECT_EQ(FGrid->Moves, (QList<std::pair<int, int>>{{2, 5}}));
    QList<int> widths;
    for (int i = 0; i < 7; ++i)
        widths << FGrid->ColWidths(i);
    // The widths began as 40 to 46, each telling which column it belongs to. The 42 of column 2
    // now stands at index 5 and the three it passed closed up to the left.
    EXPECT_EQ(widths, (QList<int>{40, 41, 43, 44, 45, 42, 46}));
    // The opposite move restores the order, which the width checks further down rely on.
    FGrid->MoveColumn(5, 2);
    EXPECT_EQ(FGrid->ColWidths(2), 42);
    FGrid->SetRowCount(6);
    FGrid->SetRowHeights(1, 30);
    FGrid->SetRow(1);
    FGrid->MoveRow(1, 4);
    EXPECT_EQ(FGrid->Row(), 4);
    EXPECT_EQ(FGrid->RowHeights(4), 30);
    EXPECT_EQ(FGrid->RowHeights(1), 18);
    FGrid->DeleteColumn(3);
    EXPECT_EQ(FGrid->ColCount(), 6);
    // Before the deletion the widths are 40 to 46 in order again. Without the 43 of column 3, the
    // 44 moves into index 3.
    EXPECT_EQ(FGrid->ColWidths(3), 44) << "the columns after it close up";
    FGrid->DeleteRow(4);
    EXPECT_EQ(FGrid->RowCount(), 5);
}

TEST_F(BaseGridTest, AFailedResizePutsTheOldCountsBack)
{
    Show();
    // The exception comes from SizeChanged, in the middle of the count change, so the grid has to
    // undo what it had already done.
    FGrid->ThrowOnSizeChange = true;
    EXPECT_EQ(ErrorOf([&] { FGrid->SetColCount(9); }), QStringLiteral("step failed"));
    EXPECT_EQ(FGrid->ColCount(), 5);
    EXPECT_EQ(FGrid->GridModel()->columnCount(), 5) << "the model answers the restored count";
    // The same change now succeeds, because the flag was cleared by the throw. It shows that the
    // failed attempt left the grid and its model usable.
    FGrid->SetColCount(9);
    EXPECT_EQ(FGrid->GridModel()->columnCount(), 9);
}

// --- the in-place editor -------------------------------------------------------------------------

TEST_F(BaseGridTest, InRowSelectModeShowEditorShowsNoEditor)
{
    Show();
    FGrid->SetOptions(FGrid->Options() | goEditing | goRowSelect);
    FGrid->ShowEditor();
    // Edit mode and a visible editor are two separate things: the mode is on here, but
    // CanEditShow() refuses to show an editor while whole rows are selected.
    EXPECT_TRUE(FGrid->EditorMode());
    EXPECT_FALSE(FGrid->CanEditShow());
    EXPECT_FALSE(EditorShown());
    FGrid->SetOptions(FGrid->Options() & TGridOptions(~goRowSelect));
    FGrid->ShowEditor();
    EXPECT_TRUE(EditorShown());
}

// One long session on column 1, in which each part starts from the cell and focus the part before
// left behind. Typing is in row 1, then Down leads to row 2 and on to row 3, and Up returns to row
// 2.
TEST_F(BaseGridTest, ATypedLetterOpensTheEditorAndFollowsTheCellsText)
{
    FGrid->Cells[{1, 1}] = QStringLiteral("ab");
    FGrid->SetOptions(FGrid->Options() | goEditing);
    QList<int> keyEvents;
    // Listens on the grid, to see that the letter which opens the editor is not reported a second
    // time when it is handed on.
    FGrid->OnKeyDown = [&](TZephraBaseGrid*, int& AKey, Qt::KeyboardModifiers) { keyEvents << AKey; };
    Show();
    Key(Qt::Key_X);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->text(), QStringLiteral("abx"));
    EXPECT_EQ(keyEvents, QList<int>{Qt::Key_X}) << "the letter's key went down once";
    EXPECT_EQ(Editor()->geometry(), FGrid->CellRect(1, 1));
    EXPECT_EQ(QApplication::focusWidget(), Editor());
    EXPECT_EQ(FGrid->Writes, QStringList{QStringLiteral("1,1=abx")}) << "every change reaches the cell";
    Key(Qt::Key_Backspace);
    EXPECT_EQ(FGrid->Text(1, 1), QStringLiteral("ab"));
    // Enter writes back and hides; a second Enter opens the editor again.
    Key(Qt::Key_Y);
    // The editor has the focus at this point and receives the Enter. The next Enter goes to the
    // grid, since hiding the editor gives the focus back.
    Key(Qt::Key_Return);
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(FGrid->EditorMode());
    EXPECT_EQ(FGrid->Text(1, 1), QStringLiteral("aby"));
    EXPECT_EQ(FGrid->InplaceCol(), -1);
    EXPECT_EQ(QApplication::focusWidget(), FGrid) << "the grid takes the focus back";
    Key(Qt::Key_Return);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->text(), QStringLiteral("aby"));
    // Moving to another cell writes the text back and ends edit mode.
    Key(Qt::Key_Z);
    // The editor passes Down on to the grid, and leaving the cell is what writes "abyz" back.
    Key(Qt::Key_Down);
    EXPECT_EQ(FGrid->Row(), 2);
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(FGrid->Text(1, 1), QStringLiteral("abyz"));
    // Text from an input method opens the editor as a typed character does.
    FGrid->Cells[{1, 3}] = QStringLiteral("吸顶");
    Key(Qt::Key_Down);
    // An input method delivers finished text without a key press, so this path to the editor does
    // not run through KeyDown.
    QInputMethodEvent chinese;
    chinese.setCommitString(QStringLiteral("灯"));
    QApplication::sendEvent(FGrid, &chinese);
    QApplication::processEvents();
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->text(), QStringLiteral("吸顶灯"));
    // Up leaves row 3, which writes the text back, and makes row 2 current for the Backspace step.
    Key(Qt::Key_Up);
    EXPECT_EQ(FGrid->Text(1, 3), QStringLiteral("吸顶灯"));
    // Backspace on the grid opens the editor with the text, then takes a character off.
    FGrid->Cells[{1, 2}] = QStringLiteral("12");
    // "12" is loaded and the same key then removes the 2, so one press both opens the editor and
    // edits.
    Key(Qt::Key_Backspace);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->text(), QStringLiteral("1"));
}

// Both cases start in column 2 with the caret behind the first letter. The first Left only moves
// the caret from 1 to 0. The second finds it at the start, and there the options decide whether
// column 1 becomes current or nothing changes.
TEST_F(BaseGridTest, LeftAtTheStartOfTheTextLeavesTheCellOnlyWithAnAlwaysShownEditor)
{
    struct Case {
        TGridOptions options;
        int col;
        int caret;
    };
    const Case cases[] = {
        {goEditing | goAlwaysShowEditor, 1, 0},
        {goEditing, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        FGrid->Cells[{2, 1}] = QStringLiteral("xy");
        FGrid->SetOptions(TGridOptions(0x001F | c.options));
        Show();
        FGrid->SetCol(2);
        FGrid->SetEditorMode(true);
        ASSERT_TRUE(EditorShown());
        Editor()->setFocus();
        Editor()->setCursorPosition(1);
        Key(Qt::Key_Left);
        ASSERT_EQ(FGrid->Col(), 2) << "the caret was not at the start";
        EXPECT_EQ(Editor()->cursorPosition(), 0);
        Key(Qt::Key_Left);
        EXPECT_EQ(FGrid->Col(), c.col);
        // The caret is only of interest when the editor is still on the cell. The caret value of
        // the first case is therefore not looked at.
        if (c.col == 2) {
            EXPECT_EQ(Editor()->cursorPosition(), c.caret);
        }
        // Both cases share one grid, so the editing options are dropped and the current column is
        // put back before the next one begins.
        FGrid->SetOptions(0x001F);
        FGrid->SetCol(1);
    }
}

TEST_F(BaseGridTest, CtrlDeleteReachesTheGridAndDeleteAloneEdits)
{
    FGrid->Cells[{1, 1}] = QStringLiteral("abc");
    FGrid->SetOptions(FGrid->Options() | goEditing);
    Show();
    FGrid->SetEditorMode(true);
    ASSERT_TRUE(EditorShown());
    Editor()->setFocus();
    Editor()->setCursorPosition(0);
    // Keys recorded before this point are dropped, so the list holds just what the next presses
    // send to the grid.
    FGrid->GridKeys.clear();
    Key(Qt::Key_Delete, Qt::ControlModifier);
    // The grid got the key and the text is untouched. The plain Delete that follows does the
    // reverse: it removes the "a" and adds nothing to the list.
    EXPECT_EQ(FGrid->GridKeys, QList<int>{Qt::Key_Delete});
    EXPECT_EQ(Editor()->text(), QStringLiteral("abc"));
    Key(Qt::Key_Delete);
    EXPECT_EQ(FGrid->GridKeys, QList<int>{Qt::Key_Delete}) << "Delete alone stays in the editor";
    EXPECT_EQ(Editor()->text(), QStringLiteral("bc"));
    EXPECT_EQ(FGrid->Text(1, 1), QStringLiteral("bc"));
    // Up and Down always go to the grid.
    Key(Qt::Key_Down);
    EXPECT_EQ(FGrid->GridKeys.last(), int(Qt::Key_Down));
    EXPECT_EQ(FGrid->Row(), 2);
}

// Tries one way after another of changing the text: typing, Backspace, Delete at the start,
// cutting a full selection and both paste keys. The text must stay the same and no write may reach
// the cell.
TEST_F(BaseGridTest, AnEditorWithoutModifyShowsTheTextReadOnly)
{
    FGrid->Cells[{1, 1}] = QStringLiteral("fixed");
    FGrid->EditLimit = -1;
    FGrid->SetOptions(FGrid->Options() | goEditing);
    Show();
    FGrid->SetEditorMode(true);
    ASSERT_TRUE(EditorShown());
    EXPECT_FALSE(FGrid->CanEditModify());
    Editor()->setFocus();
    Key(Qt::Key_A);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    Editor()->selectAll();
    Key(Qt::Key_X, Qt::ControlModifier);
    // The clipboard is filled after the cut attempt, so the paste has a known text to offer
    // whatever the cut did.
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Editor()->text(), QStringLiteral("fixed"));
    EXPECT_TRUE(FGrid->Writes.isEmpty()) << FGrid->Writes.join(";").toStdString();
    // The same keys edit a cell that may be modified.
    FGrid->EditLimit = 0;
    // Cell (1, 2) is empty, so the text after the paste is exactly what came from the clipboard.
    FGrid->SetRow(2);
    FGrid->SetEditorMode(true);
    ASSERT_TRUE(EditorShown());
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), QStringLiteral("zz"));
}

// Writing is refused only after the editor is open. Nothing was typed, so the error also shows
// that HideEdit writes back unchanged text. The exception still reaches the caller, but the editor
// must be hidden and its cell reset to -1, -1 by then.
TEST_F(BaseGridTest, AFailedWriteStillHidesTheEditor)
{
    FGrid->SetOptions(FGrid->Options() | goEditing);
    Show();
    FGrid->SetEditorMode(true);
    ASSERT_TRUE(EditorShown());
    FGrid->ThrowOnWrite = true;
    EXPECT_EQ(ErrorOf([&] { FGrid->HideEdit(); }), QStringLiteral("refused"));
    EXPECT_FALSE(EditorShown());
    EXPECT_EQ(FGrid->InplaceCol(), -1);
    EXPECT_EQ(FGrid->InplaceRow(), -1);
}

TEST_F(BaseGridTest, FocusElsewhereEndsEditingButAnotherApplicationLeavesTheEditor)
{
    FGrid->Cells[{1, 1}] = QStringLiteral("ab");
    FGrid->SetOptions(FGrid->Options() | goEditing);
    Show();
    Key(Qt::Key_C);
    ASSERT_TRUE(EditorShown());
    // Another application activated: the editor keeps its text and stays.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Editor(), &away);
    EXPECT_TRUE(EditorShown());
    EXPECT_TRUE(FGrid->EditorMode());
    EXPECT_EQ(Editor()->text(), QStringLiteral("abc"));
    // Another control of the form: the text is written and edit mode ends.
    FOther->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(FGrid->EditorMode());
    EXPECT_EQ(FGrid->Text(1, 1), QStringLiteral("abc"));
}

TEST_F(BaseGridTest, APressOnTheGridAndThenOnTheNewEditorIsTheGridsDoubleClick)
{
    int doubleClicks = 0;
    FGrid->OnDblClick = [&](TZephraBaseGrid*) { ++doubleClicks; };
    FGrid->SetOptions(FGrid->Options() | goEditing);
    Show();
    // Presses and releases at given times, as a quick user makes them.
    auto send = [](QWidget* AWidget, QEvent::Type AType, QPoint APos, quint64 ATime) {
        QMouseEvent event(AType, APos, AWidget->mapToGlobal(APos), Qt::LeftButton,
                          AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(ATime);
        QApplication::sendEvent(AWidget, &event);
    };
    const QPoint cell = At(1, 1);
    // Read from the platform's setting. With an interval of 400 the press on the editor comes at
    // 100200, well inside the limit, and the later one at 200000 is far outside.
    const quint64 interval = quint64(QApplication::styleHints()->mouseDoubleClickInterval());
    send(Port(), QEvent::MouseButtonPress, cell, 100000);
    send(Port(), QEvent::MouseButtonRelease, cell, 100050);
    // Cell (1, 1) is current in a new grid, which is why a single press is enough to open the
    // editor.
    ASSERT_TRUE(EditorShown()) << "a press on the current cell opens the editor";
    const QPoint inEditor = Editor()->rect().center();
    send(Editor(), QEvent::MouseButtonPress, inEditor, 100000 + interval / 2);
    send(Editor(), QEvent::MouseButtonRelease, inEditor, 100000 + interval / 2 + 10);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_TRUE(EditorShown());
    // Long after the grid's press, a press on the editor is only a press.
    send(Editor(), QEvent::MouseButtonPress, inEditor, 200000);
    send(Editor(), QEvent::MouseButtonRelease, inEditor, 200010);
    EXPECT_EQ(doubleClicks, 1);
}

// --- keyboard, mouse, sizing, moving and scrolling -------------------------------------------------

TEST_F(BaseGridTest, TitleClicksFireOnEveryPressAndMayStartAMove)
{
    QList<int> colTitles;
    QList<int> rowTitles;
    bool allowMove = false;
    // ACanMove comes in as the grid's own proposal, false without goColMoving, and the handler's
    // answer decides. That lets the end of the test start a move although the option is off.
    FGrid->OnColTitleClick = [&](TZephraBaseGrid*, int ACol, bool& ACanMove) {
        colTitles << ACol;
        EXPECT_FALSE(ACanMove) << "without goColMoving";
        ACanMove = allowMove;
    };
    FGrid->OnRowTitleClick = [&](TZephraBaseGrid*, int ARow, bool&) { rowTitles << ARow; };
    // Row 2 is made current so that a title click which wrongly moved the current cell would show.
    FGrid->SetRow(2);
    Show();
    Click(At(0, 0));
    EXPECT_TRUE(colTitles.isEmpty()) << "the fixed corner fires nothing";
    EXPECT_TRUE(rowTitles.isEmpty());
    EXPECT_EQ(TGridCoord({FGrid->Col(), FGrid->Row()}), TGridCoord({1, 2}));
    Click(At(2, 0));
    Click(At(2, 0));
    EXPECT_EQ(colTitles, (QList<int>{2, 2}));
    EXPECT_EQ(FGrid->GridState(), gsNormal);
    Click(At(0, 3));
    EXPECT_EQ(rowTitles, QList<int>{3});
    EXPECT_EQ(FGrid->Row(), 2) << "a title click does not move the current cell";
    // The handler allows the move: the column follows the mouse into the data and is dropped.
    allowMove = true;
    // The press is on the title of column 1, which is also the current column. Both later points
    // lie in the data rows, so once a move has begun only the column under the mouse counts.
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At(1, 0));
    EXPECT_EQ(FGrid->GridState(), gsColMoving);
    QTest::mouseMove(Port(), At(2, 2));
    QTest::mouseMove(Port(), At(3, 2));
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, At(3, 2));
    EXPECT_EQ(FGrid->GridState(), gsNormal);
    // One entry for the whole drag: passing over column 2 moves nothing, only the release over
    // column 3 does.
    EXPECT_EQ(FGrid->Moves, (QList<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(FGrid->Col(), 3) << "the current column moved with it";
}

TEST_F(BaseGridTest, DraggingATitleBorderSizesTheColumnUnlessBelowTwoPixels)
{
    FGrid->SetOptions(FGrid->Options() | goColSizing | goRowSizing);
    Show();
    // The border after column 1 lies at x 129; its zone runs from 3 before to 4 after.
    EXPECT_TRUE(FGrid->Sizing(126, 5));
    // The zone has both ends included: 129 - 3 = 126 and 129 + 4 = 133 still size, one pixel
    // further on either side does not.
    EXPECT_TRUE(FGrid->Sizing(133, 5));
    EXPECT_FALSE(FGrid->Sizing(125, 5));
    EXPECT_FALSE(FGrid->Sizing(134, 5));
    EXPECT_FALSE(FGrid->Sizing(129, 30)) << "only over the column titles";
    // Row 1 covers y 19 to 36, so its line is at 37.
    EXPECT_TRUE(FGrid->Sizing(5, 37)) << "a row border in the row titles";
    struct Case {
        int dropX;
        int width;
    };
    // The column starts at 65: a drop at 66 would give 1 pixel.
    const Case cases[] = {{66, 64}, {65, 64}, {67, 2}, {100, 35}, {150, 85}};
    // The new width is the drop position less the start of the column: 67 - 65 = 2 is taken, 100
    // gives 35 and 150 gives 85. Drops at 65 and 66 would give 0 and 1, so the old 64 stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropX);
        // Puts the border back to x 129, where the press of each case expects it.
        FGrid->SetColWidths(1, 64);
        QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(129, 5));
        ASSERT_EQ(FGrid->GridState(), gsColSizing);
        QTest::mouseMove(Port(), QPoint(c.dropX, 5));
        QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(c.dropX, 5));
        EXPECT_EQ(FGrid->ColWidths(1), c.width);
        EXPECT_EQ(FGrid->GridState(), gsNormal);
    }
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 37));
    QTest::mouseMove(Port(), QPoint(5, 47));
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 47));
    // Row 1 starts at y 19 and the line was dropped at 47, which gives 28.
    EXPECT_EQ(FGrid->RowHeights(1), 28);
    // Cancelling ends the state without a new size.
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(129, 5));
    FGrid->CancelMode();
    EXPECT_EQ(FGrid->GridState(), gsNormal);
}

TEST_F(BaseGridTest, KeysMoveTheCurrentCellAsTheKeyTableSays)
{
    FGrid->SetColCount(8);
    FGrid->SetRowCount(30);
    Show();
    struct Case {
        const char* what;
        TGridOptions options;
        TGridCoord from;
        int key;
        Qt::KeyboardModifiers mods;
        TGridCoord to;
    };
    const TGridOptions rowSel = TGridOptions(0x001F | goRowSelect);
    // With eight columns and thirty rows the last cell is (7, 29). In row select mode Left and
    // Right step through the rows, and Home and End go to the first and last row. Tab runs on from
    // a row's end to the next row, from (7, 4) to (1, 5), and wraps from the last cell to the
    // first. Shift+Tab arrives from Qt as its own key, Key_Backtab.
    const Case cases[] = {
        {"Right", 0x001F, {2, 3}, Qt::Key_Right, Qt::NoModifier, {3, 3}},
        {"Left at the first column", 0x001F, {1, 3}, Qt::Key_Left, Qt::NoModifier, {1, 3}},
        {"Up at the first row", 0x001F, {2, 1}, Qt::Key_Up, Qt::NoModifier, {2, 1}},
        {"Home", 0x001F, {5, 3}, Qt::Key_Home, Qt::NoModifier, {1, 3}},
        {"End", 0x001F, {2, 3}, Qt::Key_End, Qt::NoModifier, {7, 3}},
        {"Ctrl+Home", 0x001F, {5, 9}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {"Ctrl+End", 0x001F, {2, 3}, Qt::Key_End, Qt::ControlModifier, {7, 29}},
        {"row select Left", rowSel, {1, 5}, Qt::Key_Left, Qt::NoModifier, {1, 4}},
        {"row select Right", rowSel, {1, 5}, Qt::Key_Right, Qt::NoModifier, {1, 6}},
        {"row select Home", rowSel, {1, 5}, Qt::Key_Home, Qt::NoModifier, {1, 1}},
        {"row select End", rowSel, {1, 5}, Qt::Key_End, Qt::NoModifier, {1, 29}},
        {"row select Ctrl+Right", rowSel, {1, 5}, Qt::Key_Right, Qt::ControlModifier, {1, 5}},
        {"Tab", TGridOptions(0x001F | goTabs), {3, 2}, Qt::Key_Tab, Qt::NoModifier, {4, 2}},
        {"Tab on the last cell", TGridOptions(0x001F | goTabs), {7, 29}, Qt::Key_Tab, Qt::NoModifier, {1, 1}},
        {"Tab at a row end", TGridOptions(0x001F | goTabs), {7, 4}, Qt::Key_Tab, Qt::NoModifier, {1, 5}},
        {"Shift+Tab on the first cell", TGridOptions(0x001F | goTabs), {1, 1}, Qt::Key_Backtab, Qt::ShiftModifier, {7, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FGrid->SetOptions(c.options);
        // The scroll position and current cell are set anew for each case, as Ctrl+End and the row
        // select End leave the view at the bottom.
        FGrid->SetTopRow(1);
        FGrid->FocusCell(c.from.X, c.from.Y, true);
        FGrid->setFocus();
        Key(c.key, c.mods);
        EXPECT_EQ(FGrid->Col(), c.to.X);
        EXPECT_EQ(FGrid->Row(), c.to.Y);
        EXPECT_EQ(QApplication::focusWidget(), FGrid) << "the grid keeps the focus";
    }
    // Tab skips columns that are no tab stops.
    FGrid->SetOptions(TGridOptions(0x001F | goTabs));
    // With columns 4 and 5 taken out, Tab goes from 3 straight to 6 and Shift+Tab from 6 back to
    // 3.
    FGrid->SetTabStops(4, false);
    FGrid->SetTabStops(5, false);
    FGrid->FocusCell(3, 2, true);
    Key(Qt::Key_Tab);
    EXPECT_EQ(FGrid->Col(), 6);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FGrid->Col(), 3) << "backwards over the same columns";
    EXPECT_EQ(FGrid->Selection(), (TGridRect{3, 2, 3, 2})) << "Shift+Tab selects nothing";
    // Without goTabs, Tab leaves the grid.
    FGrid->SetOptions(0x001F);
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), FGrid);
}

TEST_F(BaseGridTest, CtrlUpScrollsOneRowAndTheCurrentCellStays)
{
    FGrid->SetRowCount(40);
    Show();
    // Making row 20 current scrolls it into view, so there are rows above the view to scroll back
    // to.
    FGrid->SetRow(20);
    const int top = FGrid->TopRow();
    ASSERT_GT(top, 1);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(FGrid->TopRow(), top - 1);
    EXPECT_EQ(FGrid->Row(), 20);
    for (int i = 0; i < 40; ++i)
        Key(Qt::Key_Up, Qt::ControlModifier);
    // Forty presses are more than enough to reach the top. The top row stops at 1, the first row
    // below the fixed one.
    EXPECT_EQ(FGrid->TopRow(), 1);
    EXPECT_EQ(FGrid->Row(), 20) << "still current while scrolled out of view";
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(FGrid->TopRow(), 2);
    // Page Down moves the row and the view by a page.
    FGrid->SetRow(2);
    // The page is the distance from the top row to the last fully visible one. If rows 2 to 10 are
    // fully visible it is 8, and Page Down then makes row 10 both current and topmost.
    const int page = FGrid->CalcDrawInfo().Vert.LastFullVisibleCell - FGrid->TopRow();
    Key(Qt::Key_PageDown);
    EXPECT_EQ(FGrid->Row(), 2 + page);
    EXPECT_EQ(FGrid->TopRow(), 2 + page);
}

TEST_F(BaseGridTest, ShiftExtendsARangeAndTheMouseSelectsOne)
{
    FGrid->SetColCount(8);
    FGrid->SetRowCount(10);
    Show();
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    // The range starts at the current cell (1, 1), and each key with Shift moves the opposite
    // corner by one cell.
    EXPECT_EQ(FGrid->Selection(), (TGridRect{1, 1, 2, 2}));
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At(2, 3));
    EXPECT_EQ(FGrid->GridState(), gsSelecting);
    QTest::mouseMove(Port(), At(4, 5));
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, At(4, 5));
    EXPECT_EQ(FGrid->GridState(), gsNormal);
    EXPECT_EQ(FGrid->Selection(), (TGridRect{2, 3, 4, 5}));
    // The cell where the button went down stays current. It is the anchor of the range, so the
    // click with Shift on (3, 4) afterwards shrinks the range from that same corner.
    EXPECT_EQ(TGridCoord({FGrid->Col(), FGrid->Row()}), TGridCoord({2, 3}));
    Click(At(3, 4), Qt::ShiftModifier);
    EXPECT_EQ(FGrid->Selection(), (TGridRect{2, 3, 3, 4}));
}

TEST_F(BaseGridTest, TheWheelMovesTheRowAndIsConsumedOnTheLastRow)
{
    Show();
    // Answers whether the event was accepted. Qt passes an ignored wheel event on to the parent
    // widget, so a grid at its end that did not accept it could scroll something around it.
    auto wheel = [&](int ADelta) {
        QWheelEvent event(QPointF(70, 30), QPointF(Port()->mapToGlobal(QPoint(70, 30))), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Port(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(wheel(-120));
    EXPECT_EQ(FGrid->Row(), 2);
    FGrid->SetRow(4);
    EXPECT_TRUE(wheel(-120)) << "consumed on the last row";
    EXPECT_EQ(FGrid->Row(), 4);
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(FGrid->Row(), 3);
    // Row 1 is the first row below the title; turning up from there is consumed as well and does
    // not enter the fixed row.
    FGrid->SetRow(1);
    EXPECT_TRUE(wheel(120));
    EXPECT_EQ(FGrid->Row(), 1);
}

TEST_F(BaseGridTest, ScrollBarsMoveByWholeCellsOrByPixelsForOneColumn)
{
    FGrid->SetRowCount(10);
    FGrid->SetColCount(12);
    // Ten rows of 19 pixels need 190 of a height of 175, and twelve columns of 65 need 780 of 300,
    // so the grid has something to scroll in both directions.
    Show(QSize(300, 8 * 19 + 4 + 19));
    QScrollBar* vert = FGrid->verticalScrollBar();
    QScrollBar* horz = FGrid->horizontalScrollBar();
    // Both bars end at 127 although there are ten rows and twelve columns, so in this mode a bar's
    // value is a place on a scale and not a row or column number.
    EXPECT_EQ(vert->maximum(), 127);
    EXPECT_EQ(horz->maximum(), 127);
    vert->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(vert->value(), 127) << "scrolled to the end";
    const int lastTop = FGrid->TopRow();
    EXPECT_EQ(FGrid->CalcDrawInfo().Vert.LastFullVisibleCell, 9);
    vert->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(FGrid->TopRow(), lastTop - 1);
    horz->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(FGrid->LeftCol(), 2) << "two or more columns scroll by columns";
    EXPECT_EQ(FGrid->ColOffset(), 0);
    // One column wider than the view scrolls by pixels.
    FGrid->SetColCount(1);
    FGrid->SetColWidths(0, 1000);
    // The room is read and not calculated, because the frame and the bars take their share of the
    // 300 pixels. In this mode the bar's range is in real pixels: the 1000 of the column less this
    // room.
    const int room = FGrid->viewport()->width();
    EXPECT_EQ(horz->maximum(), 1000 - room);
    horz->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One step is the width of a "0" in the grid's font, so the expected value depends on the font
    // and is asked for here.
    EXPECT_EQ(FGrid->ColOffset(), FGrid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    EXPECT_EQ(horz->value(), FGrid->ColOffset());
    horz->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(FGrid->ColOffset(), 1000 - room);
    // A single column leaves no room for a fixed one, so the leftmost column is 0.
    EXPECT_EQ(FGrid->LeftCol(), 0);
}

// --- painting ------------------------------------------------------------------------------------

namespace {

const QColor Black(0, 0, 0);
const QColor Silver(192, 192, 192);
const QColor Grey(128, 128, 128);

// The pixels of a horizontal or vertical run of a picture.
QList<QColor> PixelRun(const QImage& AImage, QPoint AFrom, QPoint ATo)
{
    QList<QColor> colors;
    // Steps one pixel right or down. The run must go along one axis with ATo beyond AFrom, since
    // the loop ends only when it meets ATo + step exactly. From (66, 19) to (127, 19) it gives 62
    // colours, both ends included.
    const QPoint step(ATo.x() > AFrom.x() ? 1 : 0, ATo.y() > AFrom.y() ? 1 : 0);
    for (QPoint p = AFrom; p != ATo + step; p += step)
        colors << AImage.pixelColor(p);
    return colors;
}

bool AllAre(const QList<QColor>& AColors, const QColor& AColor)
{
    // Compares the rgb values, which leaves out transparency. An empty list also answers true, so
    // a caller has to make sure that its run has pixels.
    return std::all_of(AColors.begin(), AColors.end(), [&](const QColor& c) { return c.rgb() == AColor.rgb(); });
}

} // namespace

TEST_F(BaseGridTest, LinesAreBlackBetweenFixedCellsAndSilverOrGreyBetweenTheOthers)
{
    Show();
    struct Case {
        const char* what;
        TGridOptions options;
        QColor color;
        QPoint point;
        QColor expected;
    };
    const QColor fixed = FGrid->FixedColor();
    const QColor window = FGrid->Color();
    const TGridOptions noFixedVert = TGridOptions(0x001F & ~goFixedVertLine);
    // Horizontal lines stay on in this set. Only the vertical ones are gone, which moves column 1
    // one pixel to the left.
    const TGridOptions noVert = TGridOptions(0x001F & ~(goFixedVertLine | goVertLine));
    const Case cases[] = {
        {"corner", 0x001F, window, {64, 8}, Black},
        {"column titles", 0x001F, window, {129, 8}, Black},
        {"row titles", 0x001F, window, {30, 37}, Black},
        {"data vertical", 0x001F, window, {129, 45}, Silver},
        {"data horizontal", 0x001F, window, {100, 56}, Silver},
        {"data on a silver grid", 0x001F, Silver, {129, 45}, Grey},
        {"fixed line off", noFixedVert, window, {64, 8}, fixed},
        {"data kept with fixed off", noFixedVert, window, {129, 45}, Silver},
        {"no vertical lines at all", noVert, window, {64, 45}, window},
    };
    // The points follow from the layout: x 64 and 129 are the lines after columns 0 and 1, y 37
    // and 56 the lines below rows 1 and 2, while y 8 and 45 lie inside rows 0 and 2. Lines on a
    // silver grid turn grey, as silver ones could not be seen there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FGrid->SetOptions(c.options);
        FGrid->SetColor(c.color);
        // Moves the current cell to row 3, so its highlight and frame stay away from the sampled
        // points in the rows above.
        FGrid->SetRow(3);
        const QImage image = Picture();
        EXPECT_EQ(image.pixelColor(c.point).rgb(), c.expected.rgb());
    }
    // Without vertical lines the columns touch: the second column starts at 64.
    EXPECT_EQ(FGrid->CellRect(1, 1).left(), 64);
}

TEST_F(BaseGridTest, OnlyTheActiveGridShowsAFocusRectangle)
{
    // Made before the form is shown, so it becomes visible along with it. Show() then gives the
    // focus to the first grid, which leaves this one inactive.
    auto* second = new TTestBaseGrid(&FForm);
    second->setGeometry(0, 0, 1, 1);
    Show(QSize(220, 110));
    second->setGeometry(230, 0, 220, 110);
    QApplication::processEvents();
    const QColor window = FGrid->Color();
    const QColor highlight = FGrid->palette().color(QPalette::Highlight);
    // The top edge of the current cell (1, 1).
    const QList<QColor> active = PixelRun(Picture(), QPoint(66, 19), QPoint(127, 19));
    // Two checks together describe a dotted line: not all pixels have the background colour, but
    // some of them do.
    EXPECT_FALSE(AllAre(active, window)) << "a dotted frame on the active grid";
    EXPECT_TRUE(std::any_of(active.begin(), active.end(), [&](const QColor& c) { return c.rgb() == window.rgb(); }));
    const QList<QColor> inactive = PixelRun(second->viewport()->grab().toImage(), QPoint(66, 19), QPoint(127, 19));
    EXPECT_TRUE(AllAre(inactive, highlight)) << "the inactive grid shows its current cell selected, without a frame";
    second->setFocus();
    QApplication::processEvents();
    // The focus has changed sides, so the two grids must have swapped their looks.
    EXPECT_TRUE(AllAre(PixelRun(Picture(), QPoint(66, 19), QPoint(127, 19)), highlight));
    EXPECT_FALSE(AllAre(PixelRun(second->viewport()->grab().toImage(), QPoint(66, 19), QPoint(127, 19)), window));
}

TEST_F(BaseGridTest, RowSelectDrawsOneRectangleRoundTheRow)
{
    FGrid->SetOptions(TGridOptions(0x001F | goRowSelect));
    Show();
    FGrid->SetRow(2);
    const QImage image = Picture();
    const QColor highlight = FGrid->palette().color(QPalette::Highlight);
    const QRect row = FGrid->BoxRect(1, 2, 4, 2);
    ASSERT_FALSE(row.isEmpty());
    // The run leaves out two pixels at the top and bottom, so only the vertical side of the frame
    // is sampled and not its corners.
    EXPECT_FALSE(AllAre(PixelRun(image, QPoint(row.left(), row.top() + 2), QPoint(row.left(), row.bottom() - 2)), highlight))
        << "the left edge of the row is framed";
    EXPECT_FALSE(AllAre(PixelRun(image, QPoint(140, row.top()), QPoint(190, row.top())), highlight))
        << "the frame runs along the whole row";
    // x 130 is the first pixel of column 2, where a frame round that cell would show. x 200 lies
    // within column 3.
    EXPECT_TRUE(AllAre(PixelRun(image, QPoint(130, row.top() + 2), QPoint(130, row.bottom() - 2)), highlight))
        << "no cell of the row has a frame of its own";
    EXPECT_TRUE(AllAre(PixelRun(image, QPoint(200, row.top() + 2), QPoint(200, row.bottom() - 2)), highlight));
}

TEST_F(BaseGridTest, TheCellUnderAShownEditorIsNotPaintedAndAnEmptyColumnHasNoLine)
{
    FGrid->SetOptions(FGrid->Options() | goEditing);
    Show();
    FGrid->SetEditorMode(true);
    ASSERT_TRUE(EditorShown());
    FGrid->Drawn.clear();
    // repaint() draws at once, so Drawn is complete when the next line reads it.
    Port()->repaint();
    EXPECT_FALSE(FGrid->Drawn.contains(std::pair(1, 1)));
    EXPECT_TRUE(FGrid->Drawn.contains(std::pair(2, 1)));
    FGrid->SetEditorMode(false);
    FGrid->Drawn.clear();
    Port()->repaint();
    EXPECT_TRUE(FGrid->Drawn.contains(std::pair(1, 1)));
    // Column 2 of width 0: its place (x 130) gets no line, the next column's line stands at 195.
    FGrid->SetColWidths(2, 0);
    // The sampled pixels at y 45 belong to row 2, so the current cell is moved away from there.
    FGrid->SetRow(4);
    FGrid->Drawn.clear();
    const QImage image = Picture();
    EXPECT_EQ(image.pixelColor(129, 45).rgb(), Silver.rgb());
    EXPECT_NE(image.pixelColor(130, 45).rgb(), Silver.rgb());
    // The empty column still takes up the one pixel of its line at 130. Column 3 therefore covers
    // 131 to 194 and its line comes at 195, one further than two touching columns would give.
    EXPECT_EQ(image.pixelColor(195, 45).rgb(), Silver.rgb());
    EXPECT_NE(image.pixelColor(194, 45).rgb(), Silver.rgb());
    EXPECT_FALSE(FGrid->Drawn.contains(std::pair(2, 2))) << "an empty cell is not drawn";
}

TEST_F(BaseGridTest, ScreenshotsOfCellAndRowSelectModeAndAnOpenEditor)
{
    FGrid->SetColCount(5);
    FGrid->SetRowCount(7);
    const QStringList titles{QString(), QStringLiteral("名称"), QStringLiteral("规格"), QStringLiteral("数量"), QStringLiteral("单位")};
    // Starts at 1, so the empty first title is only there to let the list be indexed by column.
    for (int c = 1; c < 5; ++c)
        FGrid->Cells[{c, 0}] = titles[c];
    for (int r = 1; r < 7; ++r) {
        FGrid->Cells[{0, r}] = QString::number(r);
        FGrid->Cells[{1, r}] = QStringLiteral("灯具%1").arg(r);
        FGrid->Cells[{2, r}] = QStringLiteral("LED-%1").arg(r * 6);
        FGrid->Cells[{3, r}] = QString::number(r * 3);
        FGrid->Cells[{4, r}] = QStringLiteral("套");
    }
    FGrid->SetColWidths(1, 90);
    FGrid->SetOptions(FGrid->Options() | goEditing | goColSizing);
    Show(QSize(380, 150));
    FGrid->FocusCell(2, 2, true);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // Qt keeps each scroll bar in a container widget, so the direct children to expect are those
    // containers and not the bars themselves. Hidden children are passed over.
    for (const QWidget* w : FGrid->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisible()) {
            EXPECT_TRUE(w == FGrid->viewport() || w == FGrid->horizontalScrollBar()->parentWidget()
                        || w == FGrid->verticalScrollBar()->parentWidget())
                << "nothing of the item view covers the cells: " << w->metaObject()->className();
        }
    }
    // Checks only that a picture was saved. What it shows is not compared here.
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FGrid, QStringLiteral("BaseGrid-cells.png")).isEmpty());
    FGrid->FocusCell(2, 3, true);
    Key(Qt::Key_F2);
    ASSERT_TRUE(EditorShown());
    Key(Qt::Key_A);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FGrid, QStringLiteral("BaseGrid-editor.png")).isEmpty());
    // Closes the editor before row selection is switched on for the last picture.
    Key(Qt::Key_Return);
    FGrid->SetOptions(TGridOptions(0x001F | goRowSelect));
    FGrid->SetRow(4);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FGrid, QStringLiteral("BaseGrid-rowselect.png")).isEmpty());
}

TEST_F(BaseGridTest, HoldingTheMouseBelowTheGridScrollsTheSelectionEverySixtyMilliseconds)
{
    FGrid->SetRowCount(30);
    Show(QSize(300, 120));
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At(1, 2));
    // The lowest pixel line of the viewport, below the last row that is fully visible.
    const QPoint below(At(1, 2).x(), Port()->height() - 1);
    QTest::mouseMove(Port(), below);
    // Taken after the mouse has moved, so it already includes what the move itself selected. No
    // further mouse event is sent, so any growth beyond it must come from the timer.
    const int anchor = FGrid->Selection().Bottom;
    EXPECT_TRUE(QTest::qWaitFor([&] { return FGrid->Selection().Bottom > anchor + 2; }, 5000))
        << "the timer went on extending the selection";
    EXPECT_GT(FGrid->TopRow(), 1) << "and scrolled it into view";
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, below);
    const int bottom = FGrid->Selection().Bottom;
    // Waits longer than three periods of 60 milliseconds, so a timer still running would have
    // changed the selection.
    QTest::qWait(200);
    EXPECT_EQ(FGrid->Selection().Bottom, bottom) << "the timer stops with the button";
    EXPECT_EQ(FGrid->Row(), 2);
}

TEST_F(BaseGridTest, AMovedColumnShowsItsDropLineAndLosingTheFocusCancelsTheMove)
{
    FGrid->SetOptions(FGrid->Options() | goColMoving);
    Show();
    // The reference for both later comparisons: the drop line has to differ from it and disappear
    // again.
    const QImage before = Picture();
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At(1, 0));
    ASSERT_EQ(FGrid->GridState(), gsColMoving);
    QTest::mouseMove(Port(), At(3, 2));
    const QImage during = Picture();
    // Moving right, the line stands at the right edge of the drop column (x 259).
    const int x = FGrid->CellRect(3, 2).right() + 1;
    // y 60 lies inside row 3, clear of the horizontal lines, so a different colour can only be due
    // to the drop line.
    EXPECT_NE(during.pixelColor(x, 60).rgb(), before.pixelColor(x, 60).rgb());
    FOther->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(FGrid->GridState(), gsNormal);
    // The release after the cancelled move must not be taken for the drop, although it happens
    // over another column.
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, At(3, 2));
    EXPECT_TRUE(FGrid->Moves.isEmpty()) << "a cancelled move moves nothing";
    EXPECT_EQ(Picture().pixelColor(x, 60).rgb(), before.pixelColor(x, 60).rgb()) << "the line is gone";
}

TEST_F(BaseGridTest, ARowDraggedByItsTitlePastTheViewScrollsAndMoves)
{
    FGrid->SetOptions(FGrid->Options() | goRowMoving);
    FGrid->SetRowCount(30);
    // A height no other row has, which makes the moved row recognisable at its new place.
    FGrid->SetRowHeights(2, 25);
    Show(QSize(300, 120));
    FGrid->SetRow(2);
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, At(0, 2));
    ASSERT_EQ(FGrid->GridState(), gsRowMoving);
    // Held below the last full row, the timer scrolls one row at a time.
    const QPoint below(At(0, 2).x(), Port()->height() - 1);
    QTest::mouseMove(Port(), below);
    // The mouse stays still, so the view scrolls on by the timer alone. Waiting for a top row
    // beyond 3 makes sure that more than one step was taken.
    EXPECT_TRUE(QTest::qWaitFor([&] { return FGrid->TopRow() > 3; }, 5000));
    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(FGrid->GridState(), gsNormal);
    // The pointer is below the last full row, and the drop goes to that row. It is asked for after
    // the release because the scrolling decides its number.
    const int dropped = FGrid->CalcDrawInfo().Vert.LastFullVisibleCell;
    EXPECT_EQ(FGrid->Row(), dropped) << "the current row went with the moved row";
    EXPECT_EQ(FGrid->RowHeights(dropped), 25) << "and took its height along";
    EXPECT_EQ(FGrid->RowHeights(2), 18);
}

TEST_F(BaseGridTest, AShownEditorFollowsItsCellWhenTheGridScrollsAndHidesWhenItLeaves)
{
    FGrid->SetRowCount(30);
    FGrid->SetOptions(FGrid->Options() | goEditing | goAlwaysShowEditor);
    Show(QSize(300, 120));
    // With goAlwaysShowEditor the editor appears on the new current cell without a key or click.
    FGrid->SetRow(3);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->geometry(), FGrid->CellRect(1, 3));
    Editor()->setFocus();
    // Pressed in the editor, which hands the key to the grid. The view moves by one row while row
    // 3 stays current.
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(FGrid->TopRow(), 2);
    EXPECT_EQ(FGrid->Row(), 3);
    ASSERT_TRUE(EditorShown());
    EXPECT_EQ(Editor()->geometry(), FGrid->CellRect(1, 3)) << "one row higher now";
    // With row 2 on top, row 3 comes after the title row and one data row of 18 + 1 pixels each,
    // at y 38 where it was at 57 before.
    EXPECT_EQ(Editor()->geometry().top(), 19 + 19);
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(FGrid->TopRow(), 4);
    EXPECT_FALSE(EditorShown()) << "the cell scrolled out of view";
    // Only the editor is hidden. Edit mode itself goes on while the current cell is out of view.
    EXPECT_TRUE(FGrid->EditorMode());
}

TEST_F(BaseGridTest, TheItemViewSeesTheGridThroughItsModelAndDelegate)
{
    FGrid->Cells[{2, 3}] = QStringLiteral("灯");
    FGrid->SetRowHeights(3, 30);
    Show();
    const QAbstractItemModel* model = FGrid->model();
    ASSERT_EQ(model, FGrid->GridModel());
    EXPECT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->columnCount(), 5);
    EXPECT_EQ(model->index(3, 2).data(Qt::EditRole).toString(), QStringLiteral("灯"));
    EXPECT_EQ(model->index(3, 2).data(Qt::SizeHintRole).toSize(), QSize(64, 30));
    EXPECT_TRUE(model->flags(model->index(3, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(FGrid->visualRect(model->index(3, 2)), FGrid->CellRect(2, 3));
    // Every painted cell goes through the delegate to DrawCell, the fixed ones included.
    FGrid->Drawn.clear();
    Port()->repaint();
    EXPECT_TRUE(FGrid->Drawn.contains(std::pair(0, 0)));
    // Has to be checked before the states: reading the state of a cell that was never painted
    // would also give an empty one, so the later comparison of (2, 3) with 0 proves nothing
    // without this line.
    EXPECT_TRUE(FGrid->Drawn.contains(std::pair(2, 3)));
    auto stateOf = [&](int ACol, int ARow) { return FGrid->States[std::pair(ACol, ARow)]; };
    EXPECT_EQ(stateOf(0, 0), TGridDrawState(gdFixed));
    EXPECT_EQ(stateOf(2, 0), TGridDrawState(gdFixed));
    // The grid has the focus after Show(), so its current cell is drawn as both focused and
    // selected.
    EXPECT_EQ(stateOf(1, 1), TGridDrawState(gdFocused | gdSelected));
    EXPECT_EQ(stateOf(2, 3), TGridDrawState(0));
    FGrid->SetRowCount(7);
    EXPECT_EQ(model->rowCount(), 7) << "the model follows the counts";
}
