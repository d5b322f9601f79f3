// The two table dialogs over tables read off a real DXF page, as the user works their grids: the
// loop table's main lines from their texts and laying cells; drag fill, selection, colours, the
// legend's export and its picker's link icons and drops.
#include "CadPickupSupport.h"
#include "LineLibrarySupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCondSet.h"
#include "Drawing/view/fmPickCADLoopMsg.h"
#include "Drawing/view/fmPickCADMainEquipmentMsg.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include <QComboBox>
#include <QDomDocument>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>

using namespace viewtest;

namespace {

// Literals are decoded as UTF-8, so the Chinese texts compare equal to those the program holds
// only while the source is saved in that encoding.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// Fixture for both dialogs. It swaps the global option list for a small one of its own, so the
// laying codes the tests expect depend on SetUp alone. The helpers draw a table, drag over it and
// hand the resulting dialog to the test.
class CadTableGridTest : public CadPickupTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the lines below already use FPrj.
        CadPickupTest::SetUp();
        FPrj->GetCompBusiType()->AddCompSpec(U("电气"));
        FPrj->SetCurPrjSepc(U("电气"));
        FLibrary = std::make_unique<TLineLibrary>();
        // The global list is moved aside rather than copied; TearDown must move it back or later
        // tests would see the two lists built here.
        FOldOptions = std::move(SysOptionList);
        SysOptionList = std::make_unique<TOptionList>();
        // The order of entries matters: a horizontal cell whose text is no listed code falls back
        // to the first one, CC.
        TOption* hor = SysOptionList->AddItem(U("水平敷设方式"));
        for (const char* code : {"CC(穿管暗敷设在顶板内)", "WC(穿管暗敷设在墙内)", "FC(穿管暗敷设在地板内)"})
            hor->AddItem(U(code), U(code));
        // Here the fallback is the fourth entry, WC, so adding or moving entries changes what the
        // relation test expects.
        TOption* ver = SysOptionList->AddItem(U("垂直敷设方式"));
        for (const char* code : {"CE(沿天棚明敷)", "WS(沿墙明敷)", "CLC(暗敷设在柱内)", "WC(穿管暗敷设在墙内)"})
            ver->AddItem(U(code), U(code));
    }
    void TearDown() override
    {
        // The global list is put back before the base fixture is torn down, and the line library
        // is released only after that.
        SysOptionList = std::move(FOldOptions);
        CadPickupTest::TearDown();
        FLibrary.reset();
    }
    // Writes a picture of the widget under a relative name, so it lands in the working directory.
    // Only the saving is checked; the image is not compared with anything.
    static void Save(QWidget* AWidget, const char* AName)
    {
        AWidget->repaint();
        EXPECT_TRUE(AWidget->grab().save(QString::fromLatin1(AName)));
    }
    // Reads the table drawn by ShowTable and lets the test work the dialog.
    void WorkTable(const std::function<void(TfrmPickCADLoopMsg*)>& AWork)
    {
        // Proves that the dialog really opened. Without it a drag that read no table would skip
        // every check inside AWork and the test would still pass.
        bool shown = false;
        // The handler has to be in place before the drag below, since the dialog comes up during
        // that drag and is worked from inside it.
        WhenModal<TfrmPickCADLoopMsg>([&](TfrmPickCADLoopMsg* d) {
            shown = true;
            AWork(d);
            // Work that closed the dialog itself, as with OK, is left alone. Otherwise the dialog
            // is rejected with Yes ready for a question about leaving; this replaces any answers
            // the test still had queued.
            if (d->isVisible()) {
                Answers = {mrYes};
                d->reject();
            }
        });
        Mediator().SetPickupMetafileState(pmLoopPicking);
        // The rectangle has room for four records of four fields: the fourth record starts at x =
        // 2200 and the fourth field lies at y = 1600. A larger table needs a wider drag.
        DragOn(FView->Image, ScreenOf(50, 1990), ScreenOf(2300, 1550));
        ASSERT_TRUE(shown);
    }
    // Records as columns 700 apart from x = 100, fields as rows from y = 1900 down.
    void ShowTable(const std::vector<QStringList>& ARecords)
    {
        ShowDrawing([&ARecords](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
            for (size_t c = 0; c < ARecords.size(); ++c)
                for (int r = 0; r < ARecords[c].size(); ++r)
                    if (!ARecords[c][r].isEmpty())
                        AddText(d, layer, 100 + 700 * double(c), 1900 - 100 * r, ARecords[c][r], 40);
        });
    }

    // A legend of two rows ("灯A" AModel, "灯B" "YG2") in ruled cells, read by a drag over it.
    TfrmPickCADMainEquipmentMsg* ReadTwoRowLegend(const QString& AModel)
    {
        // Three lines each way make four cells of 300 by 100. Each text starts 10 right of and 30
        // above its cell's lower left corner, so it stays inside the rules.
        ShowDrawing([&AModel](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
            for (const double y : {1000, 900, 800})
                d.Line(layer, 100, y, 700, y);
            for (const double x : {100, 400, 700})
                d.Line(layer, x, 800, x, 1000);
            AddText(d, layer, 110, 930, U("灯A"), 30);
            AddText(d, layer, 410, 930, AModel, 30);
            AddText(d, layer, 110, 830, U("灯B"), 30);
            AddText(d, layer, 410, 830, U("YG2"), 30);
        });
        Mediator().SetPickupMetafileState(pmPicking);
        // The drag reaches past the ruled lines on every side, so the whole table lies within it.
        DragOn(FView->Image, ScreenOf(50, 1050), ScreenOf(950, 750));
        TfrmPickCADMainEquipmentMsg* form = FView->MainEquipmentMsgForm();
        // A function returning a value cannot use ASSERT, so the failure is recorded here and null
        // is returned; callers must check for null before using the form.
        EXPECT_TRUE(form && form->DataRowCount() == 2);
        return form && form->DataRowCount() == 2 ? form : nullptr;
    }

    std::unique_ptr<TLineLibrary> FLibrary;
    // Holds the program's own option list while a test runs.
    std::unique_ptr<TOptionList> FOldOptions;
};

// Follows the main line column from refused role choices, through the sets made from the texts, to
// the loops stored in the project after OK.
TEST_F(CadTableGridTest, AutomaticRelationMakesEachRowsMainLineFromItsText)
{
    FLibrary->AddWireAndCable();
    // Each inner list is one record: loop code, main line text, horizontal laying, vertical
    // laying. The third record's main line text is not a cable description, so it must end up
    // without a set.
    ShowTable({{U("WL11"), U("BV-3x2.5-SC20-WC"), U("cc"), U("xx")},
               {U("WL12"), U("YJV-4x25+1x16"), U("zz"), U("ws")},
               {U("WL13"), U("照明"), U("fc"), U("ce")}});
    WorkTable([&](TfrmPickCADLoopMsg* d) {
        ASSERT_EQ(d->DataRowCount(), 3);
        ASSERT_EQ(d->WorkColCount(), 4);
        EXPECT_TRUE(d->btnRelationCompSet->isEnabled());
        Asked.clear();
        // Clicked before any role is given: the button is enabled, but it only asks for a main
        // line column.
        QTest::mouseClick(d->btnRelationCompSet, Qt::LeftButton);
        EXPECT_EQ(Asked, QStringList{U("请设置主要管线列！")});
        PickRoleIn(d->RoleBox(0), U("回路名称"));
        PickRoleIn(d->RoleBox(1), U("主要管线"));
        // A second main line column makes the next click refuse, and no row gets a set from either
        // column.
        PickRoleIn(d->RoleBox(3), U("主要管线"));
        QTest::mouseClick(d->btnRelationCompSet, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), U("主要管线只能有一列！"));
        EXPECT_EQ(d->RelatedCompSet(0), nullptr);
        PickRoleIn(d->RoleBox(2), U("水平敷设方式"));
        // Giving column 3 another role also removes the duplicate main line, so the next click can
        // go through.
        PickRoleIn(d->RoleBox(3), U("垂直敷设方式"));
        // A row related by hand before keeps nothing of it when its text names no set.
        auto byHand = std::make_unique<TCaComponentSet>();
        byHand->SetName(U("手工"));
        // Data row 2 gets a set beforehand, so the null expected below shows that the old relation
        // was cleared and not merely never made.
        d->SetRelatedCompSet(2, std::move(byHand));
        Asked.clear();
        QTest::mouseClick(d->btnRelationCompSet, Qt::LeftButton);
        EXPECT_TRUE(Asked.isEmpty()) << Asked.join(',').toStdString();
        ASSERT_NE(d->RelatedCompSet(0), nullptr);
        ASSERT_NE(d->RelatedCompSet(1), nullptr);
        EXPECT_EQ(d->RelatedCompSet(2), nullptr);
        // The set's name is built anew, not copied: in BV-3x2.5-SC20-WC the x becomes ×, the pipe
        // SC20 is joined with a plus and the laying code WC is dropped. The second text gets * for
        // x instead.
        EXPECT_EQ(d->RelatedCompSet(0)->GetName(), U("BV-3×2.5+SC20"));
        EXPECT_EQ(d->RelatedCompSet(1)->GetName(), U("YJV-4*25+1*16"));
        // Work columns count from 0, so passing their count gives the grid column just after the
        // last one, where the name of the related set is shown. Grid row 0 holds the roles, which
        // puts data row 0 in grid row 1.
        const int related = d->GridColumn(d->WorkColCount());
        EXPECT_EQ(d->Grid()->item(1, related)->text(), U("BV-3×2.5+SC20"));
        EXPECT_EQ(d->Grid()->item(3, related)->text(), QString());
        // Laying cells of related rows: upper case, else the list's default code.
        EXPECT_EQ(d->Cell(0, 2), U("CC"));
        EXPECT_EQ(d->Cell(0, 3), U("WC")) << "xx is no vertical code: the fourth is the default";
        EXPECT_EQ(d->Cell(1, 2), U("CC")) << "zz is no horizontal code: the first is the default";
        EXPECT_EQ(d->Cell(1, 3), U("WS"));
        EXPECT_EQ(d->Cell(2, 2), U("fc")) << "a row without a main line keeps its text";
        Save(d, "cad_loop_table_related.png");

        // The third row still has no set, so OK asks first; Yes lets the dialog close. The
        // question counts rows from 1 and calls data row 2 record 3.
        Answers = {mrYes};
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        EXPECT_EQ(Asked.last(), U("记录行 3 未关联主要管线构件类，是否确定退出？"));
        EXPECT_FALSE(d->isVisible());
    });
    // Checked only after the dialog has closed, because what counts here is what reached the
    // project.
    auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
    TCaLoop* wl1 = loops->GetLoopByCode(U("WL11"));
    ASSERT_NE(wl1, nullptr);
    auto* main = dynamic_cast<TCaComponentSet*>(wl1->GetMainMaterialCompSet());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetName(), U("BV-3×2.5+SC20"));
    // The set made in the dialog now belongs to the project's own sets, so it no longer depends on
    // the dialog.
    EXPECT_EQ(main->GetOwner(), Sets());
    // The drawing said xx; the loop stores the default code that replaced it in the cell.
    EXPECT_EQ(wl1->GetStoredVerLayType(), U("WC"));
}

// Keeps apart what a laying cell stores, the bare code, and what it shows, the code with its
// description, through roles, drop-down, direct text and the clipboard.
TEST_F(CadTableGridTest, LayingCellsShowTheirDescriptionsAndKeepOnlyTheCodeChosen)
{
    ShowTable({{U("N1"), U("cc"), U("ws")}, {U("N2"), U("QQ"), U("CE")}});
    WorkTable([&](TfrmPickCADLoopMsg* d) {
        ASSERT_EQ(d->DataRowCount(), 2);
        QTableWidget* grid = d->Grid();
        // Reads the model's display text, that is the stored value, to set against ShownText,
        // which adds the description.
        const auto shown = [grid, d](int ARow, int ACol) {
            return grid->model()->data(grid->model()->index(ARow + 1, d->GridColumn(ACol))).toString();
        };
        EXPECT_EQ(d->ShownText(0, 1), U("cc")) << "no laying role yet";
        PickRoleIn(d->RoleBox(1), U("水平敷设方式"));
        PickRoleIn(d->RoleBox(2), U("垂直敷设方式"));
        EXPECT_EQ(d->ShownText(0, 1), U("cc(穿管暗敷设在顶板内)")) << "a code found ignoring case";
        EXPECT_EQ(d->ShownText(1, 1), U("QQ")) << "an unlisted code alone";
        EXPECT_EQ(d->ShownText(0, 2), U("ws(沿墙明敷)"));
        EXPECT_EQ(shown(0, 1), U("cc")) << "the cell stores the code only";
        EXPECT_EQ(d->LayEntries(1), (QStringList{U("CC(穿管暗敷设在顶板内)"), U("WC(穿管暗敷设在墙内)"),
                                                 U("FC(穿管暗敷设在地板内)")}));

        // The drop-down of a laying cell: the option's entries, no typing; the code is kept.
        grid->setCurrentCell(2, d->GridColumn(1));
        const QRect cell = grid->visualItemRect(grid->item(2, d->GridColumn(1)));
        // The delay exceeds the double-click interval, so this click cannot pair with an earlier
        // one and count as a double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center(), QApplication::doubleClickInterval() + 50);
        QTest::keyClick(grid, Qt::Key_F2);
        // The editor exists only once F2 has opened it and is found by its object name, so
        // renaming the box breaks this lookup.
        auto* box = grid->findChild<QComboBox*>(U("cbLayCode"));
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isEditable());
        EXPECT_EQ(box->count(), 3);
        EXPECT_EQ(box->maxVisibleItems(), 3);
        box->setCurrentIndex(1);
        Save(d, "cad_loop_table_laying_dropdown.png");
        QTest::keyClick(box, Qt::Key_Return);
        // Pending events are run so that a commit queued by the Return key reaches the cell before
        // it is read.
        QApplication::processEvents();
        EXPECT_EQ(d->Cell(1, 1), U("WC"));
        EXPECT_EQ(d->ShownText(1, 1), U("WC(穿管暗敷设在墙内)"));
        // A text with a description typed in by other means keeps the code alone.
        grid->item(1, d->GridColumn(2))->setText(U("CLC(暗敷设在柱内)"));
        EXPECT_EQ(d->Cell(0, 2), U("CLC"));
        // Other cells are typed freely.
        grid->item(1, d->GridColumn(0))->setText(U("N(1)"));
        EXPECT_EQ(d->Cell(0, 0), U("N(1)"));

        // Copying a laying cell takes the text shown; pasting keeps the code.
        grid->setCurrentCell(2, d->GridColumn(1));
        // The copied text is the long form of WC from data row 1. Pasted over cc in data row 0 it
        // must be cut back to the code, so the cell ends as WC.
        d->actCopyCell();
        grid->setCurrentCell(1, d->GridColumn(1));
        d->actPasteCell();
        EXPECT_EQ(d->Cell(0, 1), U("WC"));
        Save(d, "cad_loop_table_laying.png");
    });
}

// Presses at a cell's centre, moves over the cells given and releases on the last, with the
// keys held throughout; ABeforeRelease sees the grid while the button is still down.
void DragCells(QTableWidget* AGrid, QPoint AFrom, const QList<QPoint>& AOver, Qt::KeyboardModifiers AKeys,
               const std::function<void()>& ABeforeRelease = {})
{
    // Cells are given as points with the column in x and the row in y, which is why the two are
    // swapped for the model index.
    const auto centre = [AGrid](QPoint ACell) { return AGrid->visualRect(AGrid->model()->index(ACell.y(), ACell.x())).center(); };
    QTest::mousePress(AGrid->viewport(), Qt::LeftButton, AKeys, centre(AFrom), QApplication::doubleClickInterval() + 50);
    // One move is sent per cell listed, so a jump from row 1 to row 3 never touches row 2; the
    // grid has to fill such gaps itself.
    for (const QPoint& cell : AOver)
        QTest::mouseMove(AGrid->viewport(), centre(cell));
    if (ABeforeRelease)
        ABeforeRelease();
    // The release goes to the last cell listed, so AOver must hold at least one.
    QTest::mouseRelease(AGrid->viewport(), Qt::LeftButton, AKeys, centre(AOver.last()));
    QApplication::processEvents();
}

QList<QPoint> SelectedCells(QTableWidget* AGrid)
{
    QList<QPoint> cells;
    for (const QModelIndex& index : AGrid->selectionModel()->selectedIndexes())
        cells << QPoint(index.column(), index.row());
    // The selection model promises no particular order; sorting by row and then by column makes
    // the result comparable with a written list.
    std::sort(cells.begin(), cells.end(), [](QPoint A, QPoint B) { return std::pair(A.y(), A.x()) < std::pair(B.y(), B.x()); });
    return cells;
}

// Runs several drags over the same table one after another, so each expectation builds on the
// texts the previous drag left.
TEST_F(CadTableGridTest, DraggingDownAColumnFillsItAndCtrlCountsUp)
{
    ShowTable({{U("N1"), U("照明"), U("cc")}, {U("X"), U("a"), U("x")}, {U("Y"), U("b"), U("y")}, {U("Z"), U("c"), U("z")}});
    WorkTable([&](TfrmPickCADLoopMsg* d) {
        ASSERT_EQ(d->DataRowCount(), 4);
        QTableWidget* grid = d->Grid();
        // Turns data row and work column into the point DragCells takes; the added 1 skips the
        // role row.
        const auto at = [d](int ADataRow, int AWorkCol) { return QPoint(d->GridColumn(AWorkCol), ADataRow + 1); };
        const auto column = [d](int AWorkCol) {
            QStringList texts;
            for (int r = 0; r < d->DataRowCount(); ++r)
                texts << d->Cell(r, AWorkCol);
            return texts;
        };
        // While the button is down the dragged cells of the start column are selected.
        DragCells(grid, at(0, 0), {at(1, 0), at(3, 0)}, Qt::ControlModifier, [&] {
            EXPECT_EQ(SelectedCells(grid), (QList<QPoint>{at(0, 0), at(1, 0), at(2, 0), at(3, 0)}));
            Save(d, "cad_loop_table_drag.png");
        });
        EXPECT_EQ(column(0), (QStringList{U("N1"), U("N2"), U("N3"), U("N4")}));
        EXPECT_TRUE(SelectedCells(grid).isEmpty()) << "the selection goes with the release";
        // A text without a trailing number counts from 1; dragging upwards counts nothing.
        DragCells(grid, at(0, 1), {at(2, 1)}, Qt::ControlModifier);
        EXPECT_EQ(column(1), (QStringList{U("照明"), U("照明1"), U("照明2"), U("c")}));
        // From N4 up to data row 1 with Ctrl held: the column must stay as the first drag left it.
        DragCells(grid, at(3, 0), {at(1, 0)}, Qt::ControlModifier);
        EXPECT_EQ(column(0), (QStringList{U("N1"), U("N2"), U("N3"), U("N4")}));
        // Without Ctrl the start text, either way.
        DragCells(grid, at(3, 1), {at(2, 1), at(1, 1)}, Qt::NoModifier);
        EXPECT_EQ(column(1), (QStringList{U("照明"), U("c"), U("c"), U("c")}));
        // A laying cell is filled with its code, not the description shown.
        PickRoleIn(d->RoleBox(2), U("水平敷设方式"));
        ASSERT_EQ(d->ShownText(0, 2), U("cc(穿管暗敷设在顶板内)"));
        DragCells(grid, at(0, 2), {at(2, 2)}, Qt::NoModifier);
        EXPECT_EQ(column(2), (QStringList{U("cc"), U("cc"), U("cc"), U("z")}));
        // Leaving the column clears the selection, and a release there fills nothing.
        DragCells(grid, at(0, 1), {at(1, 1), at(2, 0)}, Qt::NoModifier,
                  [&] { EXPECT_TRUE(SelectedCells(grid).isEmpty()); });
        EXPECT_EQ(column(1), (QStringList{U("照明"), U("c"), U("c"), U("c")}));
        EXPECT_EQ(column(0), (QStringList{U("N1"), U("N2"), U("N3"), U("N4")}));
    });
}

// Ticked rows and selected cells exclude each other: making one kind of choice has to drop the
// other, whichever came first.
TEST_F(CadTableGridTest, TitleClicksSelectColumnsAndPressesClearTheTicks)
{
    ShowTable({{U("N1"), U("a"), U("x")}, {U("N2"), U("b"), U("y")}, {U("N3"), U("c"), U("z")}});
    WorkTable([&](TfrmPickCADLoopMsg* d) {
        QTableWidget* grid = d->Grid();
        QHeaderView* header = grid->horizontalHeader();
        const auto title = [grid, header](int AGridCol, Qt::KeyboardModifiers AKeys) {
            // Aims at the middle of the title, away from the section borders where a press would
            // start resizing; the viewport position takes scrolling into account.
            const QPoint p(header->sectionViewportPosition(AGridCol) + header->sectionSize(AGridCol) / 2, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, AKeys, p, QApplication::doubleClickInterval() + 50);
            QApplication::processEvents();
            Q_UNUSED(grid)
        };
        // The tick boxes sit in grid column 1, and ticking through the item has the same effect on
        // the selection as the user's tick.
        const auto tick = [grid](int ADataRow) { grid->item(ADataRow + 1, 1)->setCheckState(Qt::Checked); };
        tick(0);
        tick(2);
        title(d->GridColumn(1), Qt::NoModifier);
        EXPECT_FALSE(d->IsTicked(0) || d->IsTicked(2)) << "a title click clears the ticks";
        // The button is refreshed directly; with the ticks gone and a column selected its hint
        // must speak of columns.
        d->UpdateDeleteButton();
        EXPECT_EQ(d->btnDelRowCols->toolTip(), U("删除列"));
        title(d->GridColumn(2), Qt::ControlModifier);
        // Two columns of four grid rows each, three data rows and the role row, make 8 cells.
        EXPECT_EQ(SelectedCells(grid).size(), 8) << "both columns, role row included";
        Save(d, "cad_loop_table_columns.png");
        // Two neighbouring columns selected: merging is offered and merges them.
        Answers = {mrYes};
        // Merging asks first, hence the answer queued above. Three work columns become two, and
        // data row 1 joins b and y with a space.
        d->actMergerCols();
        ASSERT_EQ(d->WorkColCount(), 2);
        EXPECT_EQ(d->Cell(1, 1), U("b y"));
        // The number column selects nothing.
        title(0, Qt::NoModifier);
        EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
        // Ticking a row clears the cells selected; a press in the grid clears the ticks.
        title(d->GridColumn(0), Qt::NoModifier);
        tick(1);
        EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
        const QRect cell = grid->visualRect(grid->model()->index(3, d->GridColumn(0)));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center(), QApplication::doubleClickInterval() + 50);
        EXPECT_FALSE(d->IsTicked(1));
        // A press on a row's own tick box leaves that one to the box.
        tick(0);
        // Grid row 2 is data row 1, while the tick was set on data row 0. The check comes between
        // press and release, since the release is what lets the box under the pointer change its
        // own state.
        const QRect box = grid->visualRect(grid->model()->index(2, 1));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, box.center(), QApplication::doubleClickInterval() + 50);
        EXPECT_FALSE(d->IsTicked(0));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, box.center());
    });
}

// The legend's grid differs from the loop table's: a plain drag fills here too, but with Ctrl the
// cells are selected and their texts stay.
TEST_F(CadTableGridTest, TheLegendsDragCopiesTheStartTextAndCtrlOnlySelects)
{
    // Four rows and two columns of ruled cells at x 100..700, y 1000..600.
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) {
        for (const double y : {1000, 900, 800, 700, 600})
            d.Line(layer, 100, y, 700, y);
        for (const double x : {100, 400, 700})
            d.Line(layer, x, 600, x, 1000);
        const char* cells[] = {"灯A", "YG1", "灯B", "YG2", "灯C", "YG3", "灯D", "YG4"};
        for (int k = 0; k < 8; ++k)
            AddText(d, layer, 110 + 300 * (k % 2), 930 - 100 * (k / 2), U(cells[k]), 30);
    });
    Mediator().SetPickupMetafileState(pmPicking);
    DragOn(FView->Image, ScreenOf(50, 1050), ScreenOf(950, 550));
    TfrmPickCADMainEquipmentMsg* form = FView->MainEquipmentMsgForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->DataRowCount(), 4);
    QTableWidget* grid = form->Grid();
    const auto at = [form](int ADataRow, int AWorkCol) { return QPoint(form->GridColumn(AWorkCol), ADataRow + 1); };
    DragCells(grid, at(1, 1), {at(2, 1), at(3, 1)}, Qt::ControlModifier,
              [&] { EXPECT_EQ(SelectedCells(grid), (QList<QPoint>{at(1, 1), at(2, 1), at(3, 1)})); });
    EXPECT_EQ(form->Cell(3, 1), U("YG4")) << "Ctrl alone only selects";
    // The same drag without Ctrl, so the key alone makes the difference; row 0 lies above the
    // start and keeps YG1.
    DragCells(grid, at(1, 1), {at(2, 1), at(3, 1)}, Qt::NoModifier);
    EXPECT_EQ(form->Cell(0, 1), U("YG1"));
    for (int r = 1; r < 4; ++r)
        EXPECT_EQ(form->Cell(r, 1), U("YG2")) << r;
    // An upward drag in a single jump from the last row to the first must fill the two rows passed
    // over as well.
    DragCells(grid, at(3, 0), {at(0, 0)}, Qt::NoModifier);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(form->Cell(r, 0), U("灯D")) << r;
    form->Clear();
}

// The cells of the workbook's first sheet, read with the program's own zip reader: coordinate
// (as "B3") to text, numbers as they are written.
QMap<QString, QString> ReadSheet(const QString& AFile, const QString& AFolder)
{
    QMap<QString, QString> cells;
    // The reader returns 0 on success; the parts loaded below come from the folder unpacked here.
    EXPECT_EQ(Zipper().UnZipFile(AFile, AFolder), 0);
    const auto load = [&AFolder](const char* APath) {
        QFile f(AFolder + QLatin1Char('/') + U(APath));
        QDomDocument doc;
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && doc.setContent(&f)) << APath;
        return doc;
    };
    // Workbook cells can refer to a common string table by position, so that table has to be read,
    // in its own order, before the sheet.
    QStringList shared;
    const QDomNodeList strings = load("xl/sharedStrings.xml").elementsByTagName(U("si"));
    for (int i = 0; i < strings.size(); ++i)
        shared << strings.at(i).toElement().text();
    const QDomNodeList list = load("xl/worksheets/sheet1.xml").elementsByTagName(U("c"));
    for (int i = 0; i < list.size(); ++i) {
        const QDomElement c = list.at(i).toElement();
        const QString v = c.firstChildElement(U("v")).text();
        // Type s marks the value as an index into the string table, so 3 means the fourth string;
        // other values are taken as written. Cells without a value are left out of the map, which
        // lets contains() tell an empty cell from a filled one.
        if (!v.isEmpty())
            cells[c.attribute(U("r"))] = c.attribute(U("t")) == U("s") ? shared.value(v.toInt()) : v;
    }
    return cells;
}

// Exports through the real save dialog and reads the workbook back, so file name, titles, roles
// and data are all checked as written to disk.
TEST_F(CadTableGridTest, TheLegendIsExportedToAWorkbookNamedAfterTheProject)
{
    FPrj->SetName(U("一号楼"));
    // One model is a plain number, to see that such a text comes back from the workbook unchanged.
    TfrmPickCADMainEquipmentMsg* form = ReadTwoRowLegend(U("2.5"));
    ASSERT_NE(form, nullptr);
    PickRoleIn(form->RoleBox(0), U("构件名称"));
    const QString file = FDir.path() + U("/legend.xlsx");
    QString proposed;
    // Set up before the click, because the save dialog runs inside it. The lookup uses the object
    // name Qt gives its own file dialog's edit, so it does not work with a native one.
    WhenModal<QFileDialog>([&](QFileDialog* f) {
        auto* edit = f->findChild<QLineEdit*>(U("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // The proposed name is kept before the path of the test's folder replaces it.
        proposed = edit->text();
        edit->selectAll();
        edit->insert(file);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(form->btnExport->isEnabled());
    QTest::mouseClick(form->btnExport, Qt::LeftButton);
    EXPECT_EQ(proposed, U("一号楼_主要设备表.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(file));
    const QMap<QString, QString> cells = ReadSheet(file, FDir.path() + U("/unzipped"));
    EXPECT_EQ(cells.value(U("A1")), U("一号楼_主要设备表"));
    // The titles, the role row, then the data rows; the hidden link flag is left out.
    const QStringList titles{U("Sno"), U("Selected"), U("Picture"), U("Prop1"), U("Prop2"), U("SubClass")};
    // The titles stand in sheet row 2, below the heading in A1; k = 3 gives D2, which must hold
    // Prop1.
    for (int k = 0; k < titles.size(); ++k)
        EXPECT_EQ(cells.value(QChar(u'A' + k) + U("2")), titles[k]) << k;
    EXPECT_EQ(cells.value(U("A3")), U("序号"));
    EXPECT_EQ(cells.value(U("D3")), U("构件名称"));
    // The second column was given no role, and the export writes the role box's text for that.
    EXPECT_EQ(cells.value(U("E3")), U("空"));
    EXPECT_EQ(cells.value(U("F3")), U("参照构件类"));
    EXPECT_EQ(cells.value(U("A4")), U("1"));
    EXPECT_EQ(cells.value(U("D4")), U("灯A"));
    EXPECT_EQ(cells.value(U("E4")), U("2.5"));
    EXPECT_EQ(cells.value(U("D5")), U("灯B"));
    EXPECT_EQ(cells.value(U("E5")), U("YG2"));
    // G would be the next column after the six titles, so a hidden column slipping into the export
    // shows up here.
    EXPECT_FALSE(cells.contains(U("G2")));
    form->Clear();
}

TEST_F(CadTableGridTest, CellsAndTitlesTakeTheDisplayColourRules)
{
    // The colour rules are global like the options, so they are set aside here and moved back at
    // the end of the test.
    std::unique_ptr<TCaColorList> old = std::move(ColorRuleList);
    ColorRuleList = std::make_unique<TCaColorList>();
    ASSERT_TRUE(ColorRuleList->LoadPreRuleFromFile(testsupport::DataDir() + U("/系统数据/ColorDefine.xml")));
    ShowTable({{U("N1"), U("a")}, {U("N2"), U("b")}, {U("N3"), U("c")}});
    WorkTable([&](TfrmPickCADLoopMsg* d) {
        QTableWidget* grid = d->Grid();
        const QColor selected(0, 120, 215), current(0xC0, 0xE0, 0xFF), caption(0xF0, 0xF0, 0xF0);
        // Starts from black on white and lets the dialog change it; a cell no rule applies to
        // therefore comes back white.
        const auto background = [&](int ARow, int ACol) {
            QFont font;
            QColor text(Qt::black), back(Qt::white);
            d->CellColors(grid->model()->index(ARow, ACol), font, text, back);
            return back;
        };
        // The current cell is in grid row 3 and the ticked row is grid row 1, so the two rules are
        // checked on different rows and row 2 stays free of both.
        grid->setCurrentCell(3, d->GridColumn(0));
        grid->item(1, 1)->setCheckState(Qt::Checked);
        EXPECT_EQ(d->CellColorCode(grid->model()->index(1, d->GridColumn(1))), U("selected")) << "a ticked row";
        EXPECT_EQ(background(1, d->GridColumn(1)), selected);
        EXPECT_EQ(background(3, d->GridColumn(0)), current);
        EXPECT_EQ(background(2, d->GridColumn(1)), QColor(Qt::white)) << "a cell without a rule keeps its colours";
        EXPECT_EQ(grid->horizontalHeaderItem(d->GridColumn(1))->background().color(), caption);
        // What the grid paints, focused as the user works it: the ticked row in the rule's
        // background, the current cell in its own without the style's focus tint.
        grid->setFocus();
        QApplication::setActiveWindow(d);
        ASSERT_TRUE(grid->hasFocus());
        grid->viewport()->repaint();
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(1, d->GridColumn(1)));
        // The sample lies three pixels inside the cell's right edge at half height, clear of the
        // cell's border.
        EXPECT_EQ(shot.pixelColor(cell.right() - 3, cell.center().y()), selected);
        const QRect cur = grid->visualRect(grid->model()->index(3, d->GridColumn(0)));
        EXPECT_EQ(shot.pixelColor(cur.right() - 3, cur.center().y()), current);
        // A selected column's title and cells.
        grid->selectionModel()->select(QItemSelection(grid->model()->index(0, d->GridColumn(1)),
                                                      grid->model()->index(3, d->GridColumn(1))),
                                       QItemSelectionModel::Select);
        EXPECT_EQ(grid->horizontalHeaderItem(d->GridColumn(1))->background().color(), selected);
        // Holding the current cell is not enough: the first column's title keeps the caption
        // colour.
        EXPECT_EQ(grid->horizontalHeaderItem(d->GridColumn(0))->background().color(), caption);
        EXPECT_EQ(background(2, d->GridColumn(1)), selected);
        Save(d, "cad_loop_table_colours.png");
    });
    ColorRuleList = std::move(old);
}

TEST_F(CadTableGridTest, ThePickersLinkIconHintsAndLinksAndASetDropsOntoARow)
{
    FLibrary->Add("吸顶灯", "电气", "照明器具", "灯具", {{"数字化类型", "点"}, {"安装高度", ""}});
    TfrmPickCADMainEquipmentMsg* form = ReadTwoRowLegend(U("YG1"));
    ASSERT_NE(form, nullptr);
    PickRoleIn(form->RoleBox(0), U("构件名称"));
    QTableWidget* grid = form->Grid();
    // The column with the linked set's name is the grid's last one, so it is counted from the end.
    const int subClass = grid->columnCount() - 1;
    QListWidget* list = form->frmSelCompSetView->lvCompSet;
    QListWidgetItem* lamp = nullptr;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == U("吸顶灯"))
            lamp = list->item(i);
    ASSERT_NE(lamp, nullptr);
    const QRect icon = form->LinkIconRect(lamp);
    // A point on the same list row but near its left edge, which separates a click on the set from
    // a click on its icon.
    const QPoint left(list->visualItemRect(lamp).left() + 5, icon.center().y());
    const int slow = QApplication::doubleClickInterval() + 50;

    // The hint shows after the mouse rests on the icon, and goes when it leaves it.
    QTest::mouseMove(list->viewport(), icon.center());
    // Checked straight after the move, so the hint has to come with a delay; the next line allows
    // it up to three seconds.
    EXPECT_FALSE(form->FHintWindow->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->FHintWindow->isVisible(); }, 3000));
    EXPECT_EQ(form->FHintWindow->text(), U("关联"));
    Save(form, "cad_legend_link_icon.png");
    QTest::mouseMove(list->viewport(), left);
    EXPECT_FALSE(form->FHintWindow->isVisible());

    // A release left of the icon only picks the set; on the icon it links the current row.
    grid->setCurrentCell(1, form->GridColumn(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, left, slow);
    // The click on the set's name makes it the form's chosen set while the grid stays unlinked.
    ASSERT_NE(form->FNewCaSysComponentSet, nullptr);
    EXPECT_EQ(form->FNewCaSysComponentSet->GetName(), U("吸顶灯"));
    EXPECT_EQ(grid->item(1, subClass)->text(), QString());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, icon.center(), slow);
    EXPECT_EQ(grid->item(1, subClass)->text(), U("吸顶灯"));
    EXPECT_EQ(grid->item(2, subClass)->text(), QString());

    // A drag from the list is taken over a data row's "SubClass" cell only; the drop links
    // that row alone.
    const QPoint target = grid->visualRect(grid->model()->index(2, subClass)).center();
    EXPECT_TRUE(form->AcceptsSetDrag(list, target));
    EXPECT_FALSE(form->AcceptsSetDrag(grid, target)) << "from elsewhere";
    EXPECT_FALSE(form->AcceptsSetDrag(list, grid->visualRect(grid->model()->index(2, form->GridColumn(0))).center()));
    EXPECT_FALSE(form->AcceptsSetDrag(list, grid->visualRect(grid->model()->index(0, subClass)).center()))
        << "the role row";
    // The current row is put elsewhere on purpose: the link in row 2 can then only come from the
    // drop position.
    grid->setCurrentCell(1, form->GridColumn(0));
    form->DropLibrarySet(target);
    EXPECT_EQ(grid->item(2, subClass)->text(), U("吸顶灯"));
    Asked.clear();
    // A point near the bottom of the viewport, below the three grid rows, so there is no row to
    // link and the user is told to drop on a data row.
    form->DropLibrarySet(QPoint(5, grid->viewport()->height() - 5));
    EXPECT_EQ(Asked, QStringList{U("请拖拽到数据行！")});
    form->Clear();
}

TEST_F(CadTableGridTest, AfterAReleaseTheFrameAndThePickerFollowTheTickedRows)
{
    FLibrary->Add("吸顶灯", "电气", "照明器具", "灯具", {{"数字化类型", "点"}, {"安装高度", ""}});
    FLibrary->Add("筒灯", "电气", "照明器具", "灯具", {{"数字化类型", "点"}, {"安装高度", ""}});
    TfrmPickCADMainEquipmentMsg* form = ReadTwoRowLegend(U("YG1"));
    ASSERT_NE(form, nullptr);
    PickRoleIn(form->RoleBox(0), U("构件名称"));
    QTableWidget* grid = form->Grid();
    QListWidget* list = form->frmSelCompSetView->lvCompSet;
    // Gives null when no set has the name; both names are asserted before link uses the result
    // without a check.
    const auto item = [list](const QString& AName) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == AName)
                return list->item(i);
        return static_cast<QListWidgetItem*>(nullptr);
    };
    ASSERT_TRUE(item(U("吸顶灯")) && item(U("筒灯")));
    const int slow = QApplication::doubleClickInterval() + 50;
    // Clicks the grid row first to make it current, since the icon links whichever row is current
    // at that moment.
    const auto link = [&](int AGridRow, const QString& AName) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(AGridRow, form->GridColumn(0))).center(), slow);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, form->LinkIconRect(item(AName)).center(), slow);
    };
    link(1, U("吸顶灯"));
    link(2, U("筒灯"));
    const auto currentSet = [list] { return list->currentItem() ? list->currentItem()->text() : QString(); };

    // The current row alone: the frame shows its set, the picker its library set.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, form->GridColumn(0))).center(), slow);
    // Lets work queued by the release finish before the frame and the picker are read.
    QCoreApplication::processEvents();
    ASSERT_NE(form->frmTempCompSetProperties->GetCompSet(), nullptr);
    EXPECT_EQ(currentSet(), U("吸顶灯"));

    // With another row ticked too the frame is emptied and the picker shows that row's set.
    grid->item(2, 1)->setCheckState(Qt::Checked);
    // Only a release is sent, in the empty area at the bottom, so no press can alter the ticks or
    // the current row first. Row 1 stays current with row 2 ticked.
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(2, grid->viewport()->height() - 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->frmTempCompSetProperties->GetCompSet(), nullptr);
    EXPECT_EQ(currentSet(), U("筒灯"));
    Save(form, "cad_legend_ticked_rows.png");
    form->Clear();
}

} // namespace
