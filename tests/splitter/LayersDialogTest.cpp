// The CAD layers dialog driven by clicks: switching layers, the colour dialog, sorting by name,
// OK and Cancel, on a blueprint whose drawing the test builds.
#include "CadDrawingStandIn.h"
#include "SplitterTestSupport.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/splitter/fmLayers.h"
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Name is UTF-8 text, which Items decodes with fromUtf8.
struct TLayerRow {
    const char* Name;
    bool Frozen, Visible;
};

class LayersDialogTest : public ::testing::Test, public splittest::TSplitFixture {
protected:
    // Drawing layers "墙", "B", "a" and items for them in that order (and one item for a layer
    // the drawing lacks).
    void SetUp() override
    {
        // Everything is added to the maker before Take hands the finished drawing to FImage. The
        // layer names are chosen for the tests: "B" and "a" differ in case, and "墙" lies outside
        // ASCII.
        cadtest::TDrawingMaker d;
        d.Layer(QStringLiteral("墙"), 0xFF0000);
        d.Layer(QStringLiteral("B"), 0x00FF00);
        d.Layer(QStringLiteral("a"), 0x0000FF);
        d.Line(d.Conv().LayerByName(QStringLiteral("墙")), 0, 0, 100, 50);
        FImage.LoadFromCadImage(d.Take());
        FPage.SetImageFile(Dir.filePath(QStringLiteral("plan.dxf")));
        FPage.SetCaBaseImage(&FImage);
    }
    // The image is a member of the fixture, so the page is detached from it before either of them
    // is destroyed.
    void TearDown() override { FPage.SetCaBaseImage(nullptr); }
    // Replaces the page's layer items. Their order here becomes the row order of a dialog opened
    // afterwards, so call it before SetCADLayers.
    void Items(std::initializer_list<TLayerRow> ARows)
    {
        TCaLayersItemList* list = FPage.GetLayersItemList();
        list->Clear();
        for (const TLayerRow& r : ARows) {
            auto item = std::make_unique<TCaLayersItem>();
            item->SetName(QString::fromUtf8(r.Name));
            item->SetFrozen(r.Frozen);
            item->SetVisible(r.Visible);
            // The owner is set while the item is still held here, because the pointer is empty
            // once it has been moved into the list.
            item->SetOwner(list);
            (void)list->IOwningList::Add(std::move(item));
        }
    }
    QStringList ItemNames(const TCaLayersItemList& AList)
    {
        QStringList names;
        for (int i = 0; i < AList.Count(); ++i)
            names << AList.GetLayersItem(i)->GetName();
        return names;
    }
    // Gives a point in viewport coordinates: AX is used as it is and the height is the middle of
    // the row. In these tests an AX of 60 hits the name column, 175 the on column and 225 the
    // colour column.
    QPoint Cell(TfmLayers& ADialog, int ARow, int AX)
    {
        const QRect r = ADialog.lvLayers->visualItemRect(ADialog.lvLayers->topLevelItem(ARow));
        return QPoint(AX, r.center().y());
    }
    void Click(TfmLayers& ADialog, int ARow, int AX)
    {
        QTest::mouseClick(ADialog.lvLayers->viewport(), Qt::LeftButton, {}, Cell(ADialog, ARow, AX));
    }
    // Looks in the drawing itself and not in the page's items, so a test can tell whether a change
    // got as far as the drawing. The name must match exactly.
    TsgDXFLayer* DrawingLayer(const QString& AName)
    {
        return FImage.CadGraphic()->GetCadImg()->Converter()->FindLayer(AName);
    }
    // Declared before FPage, so it is destroyed after the page that points to it.
    TCaCadImage FImage;
    TCaBluePrint FPage;
};

TEST_F(LayersDialogTest, NoLayerItemsOpenAnEmptyListWithAllOnTicked)
{
    TfmLayers dialog;
    // An empty item list is still a success. The refusals at the end of the test are for a page
    // with a jpg file and for a null page.
    ASSERT_TRUE(dialog.SetCADLayers(&FPage));
    EXPECT_EQ(dialog.lvLayers->topLevelItemCount(), 0);
    EXPECT_TRUE(dialog.chkVisible->isChecked());
    EXPECT_EQ(dialog.size(), QSize(461, 359));
    // The dialog has not been shown, so isVisible would be false for each of its widgets. isHidden
    // tells whether this one was hidden explicitly.
    EXPECT_TRUE(dialog.edSearch->isHidden());
    TCaBluePrint notCad;
    notCad.SetImageFile(Dir.filePath(QStringLiteral("plan.jpg")));
    EXPECT_FALSE(TfmLayers().SetCADLayers(&notCad));
    EXPECT_FALSE(TfmLayers().SetCADLayers(nullptr));
}

TEST_F(LayersDialogTest, TheOnColumnFreezesAndThawsTheNameColumnDoesNothingHiddenColumnsAreNeverHit)
{
    // "B" is off but not frozen. That one invisible item is enough to leave the all-on box
    // unticked, and the same row serves the lamp check at the end.
    Items({{"墙", false, true}, {"B", false, false}});
    TfmLayers dialog;
    ASSERT_TRUE(dialog.SetCADLayers(&FPage));
    EXPECT_FALSE(dialog.chkVisible->isChecked());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // One click changes both flags in opposite directions: row 0 goes from thawed and visible to
    // frozen and invisible, and the second click brings it back.
    Click(dialog, 0, 175);
    EXPECT_TRUE(dialog.RowItem(0)->GetFrozen());
    EXPECT_FALSE(dialog.RowItem(0)->GetVisible());
    Click(dialog, 0, 175);
    EXPECT_FALSE(dialog.RowItem(0)->GetFrozen());
    EXPECT_TRUE(dialog.RowItem(0)->GetVisible());
    Click(dialog, 0, 60);
    EXPECT_FALSE(dialog.RowItem(0)->GetFrozen());
    EXPECT_TRUE(dialog.RowItem(0)->GetVisible());
    // Pixel 200 is a border and 201 already belongs to column 3, so column 2 takes up no width.
    EXPECT_EQ(dialog.ColumnAt(201), 3) << "the hidden column between takes no room";
    EXPECT_EQ(dialog.ColumnAt(200), -1);
    EXPECT_EQ(dialog.ColumnAt(150), -1) << "a border belongs to no column";

    // The off but thawed layer shows the "on" picture: its lamp is yellow.
    const QImage shot = dialog.lvLayers->viewport()->grab().toImage();
    const QPoint lamp = Cell(dialog, 1, 175);
    // The mask drops the alpha byte, leaving FFDC00. The picture follows the frozen flag, since
    // this row's item is not visible.
    EXPECT_EQ(QColor(shot.pixel(lamp.x(), lamp.y() - 1)).rgb() & 0xFFFFFF, 0xFFDC00u);
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("cad_layers.png"));
}

TEST_F(LayersDialogTest, CancelChangesNothingButKeepsTheSortAndSortsAlternate)
{
    // The expected ascending order is B, a, 墙, which is the order of the character codes: 0x42,
    // 0x61, 0x5899. A sort that ignored case would put "a" before "B".
    Items({{"墙", false, true}, {"B", false, true}, {"a", false, true}});
    {
        // The dialog is destroyed at the end of the block, so the checks after it see what it
        // leaves behind in the page and the drawing.
        TfmLayers dialog;
        ASSERT_TRUE(dialog.SetCADLayers(&FPage));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Freezes "墙" in row 0 without confirming. The sort below moves "墙" to row 2, where it is
        // found thawed again.
        Click(dialog, 0, 175);
        QHeaderView* header = dialog.lvLayers->header();
        const QPoint nameHeader(header->sectionViewportPosition(0) + 20, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        EXPECT_EQ(dialog.SortType(), QStringLiteral("asc"));
        // The sort reorders the page's own list at once, without waiting for OK. That is why the
        // order outlives Cancel while the flags do not.
        EXPECT_EQ(ItemNames(*FPage.GetLayersItemList()), (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("墙")}));
        EXPECT_FALSE(dialog.RowItem(2)->GetFrozen()) << "the unconfirmed change is dropped";
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        EXPECT_EQ(ItemNames(*FPage.GetLayersItemList()), (QStringList{QStringLiteral("墙"), QStringLiteral("a"), QStringLiteral("B")}));
        // The third click sorts upwards again, so the header switches between two orders and has
        // no unsorted step.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameHeader);
        EXPECT_EQ(ItemNames(*FPage.GetLayersItemList()), (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("墙")}));
        // Row 0 is now "B", so the checks after Cancel look at the item and the drawing layer of
        // "B".
        Click(dialog, 0, 175);
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(FPage.GetLayersItemList()->GetLayersItem(0)->GetFrozen());
    EXPECT_FALSE(DrawingLayer(QStringLiteral("B"))->Frozen);
    EXPECT_EQ(ItemNames(*FPage.GetLayersItemList()), (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("墙")}));
}

TEST_F(LayersDialogTest, OkWritesTheDrawingsLayersByExactNameAndTheItemsAMissingLayerKeepsItsItem)
{
    // "A" has no layer in the drawing, whose nearest name is "a". OK has to leave both the item
    // "A" and the layer "a" as they were.
    Items({{"墙", false, true}, {"A", false, true}, {"B", false, true}});
    TfmLayers dialog;
    ASSERT_TRUE(dialog.SetCADLayers(&FPage));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Click(dialog, 0, 175);   // 墙 frozen and off
    Click(dialog, 1, 175);   // "A": the drawing has only "a"
    // The colour dialog is modal and holds up the click that opens it, so its driver is queued
    // before that click. The timer then looks every 10 ms until the active modal widget is a
    // QColorDialog.
    QTimer::singleShot(0, [] {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll] {
            if (auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
                d->setCurrentColor(QColor(0x12, 0x34, 0x56));
                d->accept();
                // The handler is running inside a signal of this very timer, so the timer is
                // deleted later and not on the spot. It has no parent, so nothing else would free
                // it.
                poll->deleteLater();
            }
        });
        poll->start(10);
    });
    Click(dialog, 2, 225);   // the colour of "B"
    // The item stores the colour in the form WinColor gives, while the drawing's layer below
    // returns the plain value 0xFF123456. Comparing one with the other directly would not work.
    EXPECT_EQ(dialog.RowItem(2)->GetColor(), WinColor(0xFF123456u));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    TsgDXFLayer* wall = DrawingLayer(QStringLiteral("墙"));
    // A single click in the on column ends up as two settings on the drawing's layer, frozen and
    // off.
    EXPECT_TRUE(wall->Frozen);
    EXPECT_TRUE(wall->IsOff);
    EXPECT_FALSE(DrawingLayer(QStringLiteral("a"))->Frozen) << "names compare exactly";
    EXPECT_EQ(DrawingLayer(QStringLiteral("B"))->RGBColor(), 0xFF123456u);
    const TCaLayersItemList& items = *FPage.GetLayersItemList();
    EXPECT_TRUE(items.GetLayersItemByName(QStringLiteral("墙"))->GetFrozen());
    EXPECT_FALSE(items.GetLayersItemByName(QStringLiteral("A"))->GetFrozen()) << "no such layer: the item keeps its state";
    EXPECT_EQ(items.GetLayersItemByName(QStringLiteral("B"))->GetColor(), WinColor(0xFF123456u));
}

TEST_F(LayersDialogTest, AllOnOrOffSetsEveryItem)
{
    // The items start out mixed, with "墙" invisible, so the box starts unticked and the first
    // click ticks it. Each click then gives both items the same state, with frozen the opposite of
    // visible.
    Items({{"墙", true, false}, {"B", false, true}});
    TfmLayers dialog;
    ASSERT_TRUE(dialog.SetCADLayers(&FPage));
    dialog.show();
    QTest::mouseClick(dialog.chkVisible, Qt::LeftButton);
    EXPECT_TRUE(dialog.chkVisible->isChecked());
    for (int r = 0; r < 2; ++r) {
        EXPECT_TRUE(dialog.RowItem(r)->GetVisible());
        EXPECT_FALSE(dialog.RowItem(r)->GetFrozen());
    }
    QTest::mouseClick(dialog.chkVisible, Qt::LeftButton);
    for (int r = 0; r < 2; ++r) {
        EXPECT_FALSE(dialog.RowItem(r)->GetVisible());
        EXPECT_TRUE(dialog.RowItem(r)->GetFrozen());
    }
}

} // namespace
