/*
 * Checks the note shape by drawing it into a bitmap and reading the pixels back, and by picking
 * and dragging its anchors. The helpers make an opaque note with a red frame and draw it on white,
 * so a pixel of another colour belongs to the note. A note is displayed about its scaled centre
 * and does not grow when zoomed in, which explains most of the expected numbers. Resizing needs an
 * order of calls: select the shape, pick an anchor with PointHit, then call MovePoint. The draw
 * settings are one shared instance that is freed after each test.
 */
#include "DrawingTestSupport.h"
#include "ShapesTestSupport.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr TColor32 Background = 0xFFFFFFFF;
constexpr TColor32 Red = 0xFFFF0000;

class ShapeNoteTest : public TShapesTest {
protected:
    // Tests change the zoom option and the default note text in the shared settings. Freeing the
    // instance keeps those changes from reaching the next test.
    void TearDown() override { TCaDrawSetting::FreeInstance(); }
    // A note component on the page with the box given, opaque, framed red.
    TCaShapeNote* NewNote(const TFloatRect& ALocation)
    {
        auto* shape = NewShape<TCaDigitizerShape>();
        // The type must be set before ShapeGraphic() is asked for, since the cast below expects a
        // note.
        shape->SetGraphicClassType(TCaShapeNote::StaticClass());
        auto* note = dynamic_cast<TCaShapeNote*>(shape->ShapeGraphic());
        // An ASSERT_ macro returns without a value, so it cannot be used in a function that
        // returns a pointer.
        EXPECT_NE(note, nullptr);
        Data(note)->SetTransparency(255);
        Data(note)->SetBorderColor(Red);
        note->SetLocation(ALocation);
        return note;
    }
    // The cast yields null when the shape's extended data are of another class.
    static TCaNoteShapeData* Data(TCaShapeNote* ANote)
    {
        return dynamic_cast<TCaNoteShapeData*>(ANote->GetExtendShapeData());
    }
    static TBitmap32 Draw(TCaShapeNote* ANote, double AMagnification, int AWidth = 320, int AHeight = 200)
    {
        TBitmap32 b(AWidth, AHeight);
        // The bitmap starts out filled with Background, the colour that InkColumns and CountInk
        // compare with.
        b.Clear(Background);
        ANote->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, AMagnification, 1, 1, false);
        return b;
    }
    // First and last column of row Y that differ from the background; -1, -1 for none.
    static std::pair<int, int> InkColumns(const TBitmap32& b, int Y)
    {
        // Gaps between the two columns go unnoticed. Both ends are inclusive, so a run has last -
        // first + 1 columns.
        int first = -1, last = -1;
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, Y) != Background) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }
};

TEST_F(ShapeNoteTest, RegisteredAndMakesNoteData)
{
    EXPECT_EQ(TCaShapeGraphicFactory::GetInstance().CreateShapeInstanceByName(nullptr, QStringLiteral("TCaShapeNote")),
              nullptr);   // no graphic without shape data
    TCaDigitizerShapeData data;
    // The name is given in lower case on purpose: the lookup ignores case. Making the graphic also
    // puts the matching note data into the shape data, as checked below.
    auto graphic = TCaShapeGraphicFactory::GetInstance().CreateShapeInstanceByName(&data, QStringLiteral("tcashapenote"));
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->ClassName(), "TCaShapeNote");
    EXPECT_EQ(data.GetExtendShapeData()->ClassName(), "TCaNoteShapeData");
    EXPECT_EQ(TCaExtendShapeDataFactory::GetInstance().CreateExtendShapeDataInstanceByName("TCaNoteShapeData")->ClassName(),
              "TCaNoteShapeData");

    TCaShapeNote* note = NewNote({0, 0, 50, 20});
    // A note counts as one piece and has no length to measure.
    EXPECT_EQ(note->GetDigitizerValue(), 1);
    EXPECT_EQ(note->GetDrawingDistance(), 0);
    EXPECT_FALSE(note->DeletedAfterEndDraw());
    EXPECT_EQ(note->CheckInsertPoint(0, 0, 1), -1);
    // The eight anchors stand in the point list in their order.
    ASSERT_EQ(note->GetPointList()->Count(), 8);
    // In the box (0, 0, 50, 20) the top centre is at (25, 0) and the right centre at (50, 10).
    EXPECT_EQ(note->GetPointList()->GetPoint(plTopCenter)->GetX(), 25);
    EXPECT_EQ(note->GetPointList()->GetPoint(plRightCenter)->GetY(), 10);

    // Over plain shape data there are no note data: the settings answer, the box stays empty.
    TCaDrawSetting::GetInstance().GetNoteSetting()->SetText(QStringLiteral("默认"));
    TCaShapeData plain;
    TCaShapeNote bare(&plain);
    EXPECT_EQ(bare.GetText(), "默认");
    EXPECT_EQ(bare.GetBorderColor(), 0xFF000000u);
    // Without note data there is nowhere to keep the box or the centring flag. Both setters must
    // pass without effect, and drawing the empty box leaves no ink.
    bare.SetLocation({0, 0, 100, 100});
    bare.SetAutoCenter(true);
    EXPECT_EQ(bare.GetLocation().Right, 0.f);
    EXPECT_FALSE(bare.GetAutoCenter());
    TBitmap32 b = Draw(&bare, 1);
    EXPECT_EQ(drawtest::CountInk(b, Background), 0);
}

TEST_F(ShapeNoteTest, ZoomedOutTheBoxShrinksOnlyWithTheZoomOption)
{
    TCaShapeNote* note = NewNote({100, 100, 300, 200});
    // The centre (200, 150) lands on pixel (100, 75) at magnification 0.5.
    const int row = 75;   // the middle of the box at magnification 0.5
    TCaDrawSetting::GetInstance().SetZoom(true);
    EXPECT_EQ(TCaShapeNote::GetNoteScale(0.5), 0.5);
    // The scale is capped at 1, so zooming in does not enlarge a note.
    EXPECT_EQ(TCaShapeNote::GetNoteScale(2), 1);
    auto [first, last] = InkColumns(Draw(note, 0.5), row);
    // The 200 wide box shrinks to 100 pixels about column 100, which gives columns 50 to 150.
    EXPECT_EQ(first, 50);
    EXPECT_EQ(last - first, 100);   // about the scaled centre 100
    TCaDrawSetting::GetInstance().SetZoom(false);
    std::tie(first, last) = InkColumns(Draw(note, 0.5), row);
    // With the option off the box keeps its 200 pixels about the same centre and so reaches from 0
    // to 200.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last - first, 200);
}

TEST_F(ShapeNoteTest, RegionIsTheDisplayedBoxGrownByTenPixels)
{
    TCaShapeNote* note = NewNote({100, 100, 200, 150});
    // The margin belongs to the region: the box starts at 100, so 90 is the last x that still
    // counts on the left.
    EXPECT_TRUE(note->PtInRegion(90, 125, 1));
    EXPECT_FALSE(note->PtInRegion(89, 125, 1));
    EXPECT_TRUE(note->PtInRegion(150, 90, 1));
    EXPECT_FALSE(note->PtInRegion(150, 89, 1));   // the upper half of the title strip
    // Zoomed in the box keeps its pixel size: at 2 it covers half the units about its centre.
    EXPECT_TRUE(note->PtInRegion(150 - 30, 125, 2));
    EXPECT_FALSE(note->PtInRegion(150 - 31, 125, 2));
    const TFloatRect shown = note->GetShapeRegionWithMagnification(2);
    // This rectangle is the displayed box without the margin. GetShapeRegion below gives the
    // stored box, whatever the magnification.
    EXPECT_EQ(shown.Left, 125.f);
    EXPECT_EQ(shown.Bottom, 137.5f);
    EXPECT_EQ(note->GetShapeRegion().Right, 200.f);
}

TEST_F(ShapeNoteTest, AnchorHitsPickOneAnchorOfASelectedUnlockedNote)
{
    TCaShapeNote* note = NewNote({100, 100, 200, 150});
    auto* shape = static_cast<TCaDigitizerShape*>(note->GetShapeData()->GetOwner());
    EXPECT_EQ(note->PointHit(200, 150, 1), phShape);   // not selected
    EXPECT_EQ(note->GetNoteSelectedPointCount(), 0);
    EXPECT_EQ(note->PtInPoint(200, 150, 1), nullptr);
    shape->SetSelected(true);
    // PointHitTest merely reports, while PointHit also records the anchor. Code that only wants to
    // know what lies under the mouse must use the first, or it changes the pick.
    EXPECT_EQ(note->PointHitTest(203, 147, 1), phPoint);
    EXPECT_EQ(note->GetNoteSelectedPointCount(), 0);   // the test changes nothing
    EXPECT_EQ(note->PointHit(203, 147, 1), phPoint);
    // The pick is kept as a bit for the anchor's place, and the matching point in the list is
    // marked selected with it.
    EXPECT_EQ(note->GetSelectedPoint(), PointLocationBit(plRightBottom));
    EXPECT_TRUE(note->GetPointList()->GetPoint(plRightBottom)->GetSelected());
    EXPECT_EQ(note->PtInPoint(200, 150, 1), note->GetPointList()->GetPoint(plRightBottom));
    // Hitting the box away from an anchor also clears the earlier pick.
    EXPECT_EQ(note->PointHit(205, 150, 1), phShape);   // beyond the node square: the box
    EXPECT_EQ(note->GetNoteSelectedPointCount(), 0);
    EXPECT_EQ(note->PointHit(300, 300, 1), phNone);
    // Locking takes the anchors out of play though the shape is still selected, so the corner
    // answers as part of the box.
    shape->SetLocked(true);
    EXPECT_EQ(note->PointHit(200, 150, 1), phShape);
    EXPECT_EQ(note->PointHitTest(200, 150, 1), phShape);
}

TEST_F(ShapeNoteTest, ResizingKeepsTheOppositeSideOnScreen)
{
    TCaShapeNote* note = NewNote({0, 0, 100, 50});
    static_cast<TCaDigitizerShape*>(note->GetShapeData()->GetOwner())->SetSelected(true);
    // No anchor picked: nothing changes.
    EXPECT_TRUE(note->MovePoint(0, 10, 10, 2));
    EXPECT_EQ(note->GetLocation().Right, 100.f);

    // At 2 the displayed box is (25, 18.75, 75, 31.25): its right centre is (75, 25).
    ASSERT_EQ(note->PointHit(75, 25, 2), phPoint);
    ASSERT_EQ(note->GetSelectedPoint(), PointLocationBit(plRightCenter));
    // Ten units at 2 are 20 pixels, so the stored width grows from 100 to 120. The centre moves by
    // half the drag, to 55, so the stored box is (-5, 115). On screen that is 55 * 2 - 60 = 50 for
    // the left edge, the same as before.
    const double dx = 10;
    EXPECT_TRUE(note->MovePoint(0, dx, 0, 2));
    TFloatRect r = note->GetLocation();
    EXPECT_EQ(r.Right - r.Left, 100 + 2 * dx);
    EXPECT_EQ((r.Left + r.Right) / 2, 50 + dx / 2);
    EXPECT_EQ(r.Top, 0.f);
    EXPECT_EQ(r.Bottom, 50.f);
    // On screen the left edge stays at 50 pixels.
    auto [first, last] = InkColumns(Draw(note, 2), 30);   // a row clear of the handles
    EXPECT_EQ(first, 50);
    EXPECT_EQ(last, 50 + 120);

    // Dragged across the right side, the left anchor becomes the right one and stays picked.
    note->SetLocation({0, 0, 100, 50});
    ASSERT_EQ(note->PointHit(0, 25, 1), phPoint);
    ASSERT_EQ(note->GetSelectedPoint(), PointLocationBit(plLeftCenter));
    // The drag has to go past the right side at 100 for the sides to swap. The old right side then
    // becomes the left one, and the box is 10 wide.
    EXPECT_TRUE(note->MovePoint(0, 100 + TCaPoint::GetNodeSize() + 6, 0, 1));
    r = note->GetLocation();
    EXPECT_EQ(r.Left, 100.f);
    EXPECT_EQ(r.Right, 110.f);
    EXPECT_EQ(note->GetSelectedPoint(), PointLocationBit(plRightCenter));
    // A second drag without a new PointHit shows that the pick moved to the right anchor: 110
    // becomes 115, and the left side stays.
    EXPECT_TRUE(note->MovePoint(0, 5, 0, 1));
    EXPECT_EQ(note->GetLocation().Right, 115.f);
    EXPECT_TRUE(note->GetPointList()->GetPoint(plRightCenter)->GetSelected());
    EXPECT_FALSE(note->GetPointList()->GetPoint(plLeftCenter)->GetSelected());

    // Moving the whole shape shifts both sides and needs no anchor: left 100 - 15 = 85, bottom 50
    // + 5 = 55.
    note->MoveShape(-15, 5);
    r = note->GetLocation();
    EXPECT_EQ(r.Left, 85.f);
    EXPECT_EQ(r.Bottom, 55.f);
}

TEST_F(ShapeNoteTest, TitleStripCirclesFollowTheBoxWidth)
{
    struct Case {
        float Width;
        int Diameter;   // 0: no circles
    };
    // In these cases the diameter equals a third of the width, cut to a whole number, less 5: 17
    // gives 5 - 5 = 0, 18 gives 6 - 5 = 1 and 60 gives 20 - 5 = 15.
    for (const Case& c : {Case{17, 0}, Case{18, 1}, Case{60, 15}}) {
        SCOPED_TRACE(c.Width);
        TCaShapeNote* note = NewNote({40, 50, 40 + c.Width, 100});
        // The top of the box is at 50, so the title strip lies in the rows above it. The frame is
        // red, so it is not mistaken for the black circles.
        const TBitmap32 b = Draw(note, 1, 200, 120);
        // Runs of columns with black pixels inside the strip (rows 31 to 49).
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < b.Width(); ++x) {
            bool black = false;
            for (int y = 31; y < 50; ++y)
                black = black || b.Pixel(x, y) == clBlack32;
            if (!black)
                continue;
            // A black column next to the last run extends it, and any other starts a new run, so a
            // circle becomes one run even though its inside is white.
            if (!runs.empty() && runs.back().second == x - 1)
                runs.back().second = x;
            else
                runs.push_back({x, x});
        }
        if (c.Diameter == 0) {
            EXPECT_TRUE(runs.empty());
            continue;
        }
        ASSERT_EQ(runs.size(), 3u);
        const int spacing = int(c.Width) / 3;
        for (int i = 0; i < 3; ++i) {
            // The run is as wide as the circle, since each column from its left to its right edge
            // has a black pixel somewhere.
            EXPECT_EQ(runs[i].second - runs[i].first + 1, c.Diameter);
            EXPECT_EQ(runs[i].first - runs[0].first, i * spacing);
        }
        // Inside a circle it is white.
        if (c.Diameter > 2) {
            EXPECT_EQ(b.Pixel((runs[0].first + runs[0].second) / 2, 50 - 10), clWhite32);
        }
    }
}

TEST_F(ShapeNoteTest, ABoxWithoutWidthOrHeightDrawsNothing)
{
    // One box has equal left and right sides, the other equal top and bottom. Neither may leave a
    // frame or a title strip behind.
    for (const TFloatRect& r : {TFloatRect{10, 30, 10, 80}, TFloatRect{10, 30, 90, 30}}) {
        TCaShapeNote* note = NewNote(r);
        EXPECT_EQ(drawtest::CountInk(Draw(note, 1), Background), 0);
    }
}

TEST_F(ShapeNoteTest, PictureOfNoteComponents)
{
    TBitmap32 b(420, 260);
    b.Clear(Background);
    // Both notes go into the same bitmap, so their boxes are kept apart: the first ends at x = 200
    // and the second starts at 230.
    TCaShapeNote* plain = NewNote({20, 40, 200, 120});
    Data(plain)->SetTransparency(96);
    Data(plain)->SetBorderColor(0xFF000000);
    Data(plain)->SetTextHeight(10);
    Data(plain)->SetReadOnlyText(QStringLiteral("给水管\r\nDN25 (12.5)"));
    Data(plain)->SetText(QStringLiteral("editable note text"));
    plain->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, false);

    TCaShapeNote* picked = NewNote({230, 60, 400, 230});
    Data(picked)->SetTransparency(160);
    Data(picked)->SetAlignment(taRightJustify);
    Data(picked)->SetText(QStringLiteral("right\r\naligned"));
    Data(picked)->SetReadOnlyText(QStringLiteral("只读"));
    static_cast<TCaDigitizerShape*>(picked->GetShapeData()->GetOwner())->SetSelected(true);
    // The shape has to be selected before this pick, and the pick has to come before drawing,
    // because it decides the colour of the corner's handle.
    ASSERT_EQ(picked->PointHit(400, 230, 1), phPoint);
    picked->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, 1, 1, 1, false);

    // Text on both halves: darker pixels than the translucent fill.
    auto darkIn = [&](int x1, int x2, int y1, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += qGray(b.Pixel(x, y)) < 60;
        return n;
    };
    // The two areas lie on either side of the centre x = 110 and stay clear of the frame, which is
    // black here and would otherwise be counted as text.
    EXPECT_GT(darkIn(26, 105, 46, 115), 20);
    EXPECT_GT(darkIn(115, 195, 46, 115), 20);
    // The picked corner's handle is grey, the others white.
    EXPECT_EQ(b.Pixel(400, 230), 0xFF7F7F7Fu);
    EXPECT_EQ(b.Pixel(230, 230), clWhite32);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("notes.png");
    ASSERT_TRUE(b.Image().save(file));
    // A PNG may load in another pixel format than it was saved from, so the image is converted
    // before comparing.
    EXPECT_EQ(QImage(file).convertToFormat(b.Image().format()), b.Image());
    // The variable names a folder in which to keep the picture for viewing. Unset or empty,
    // nothing outlasts the temporary folder, which is removed at the end of the test.
    const QByteArray keep = qgetenv("CA_KEEP_PICTURES");
    if (!keep.isEmpty())
        b.Image().save(QDir(QString::fromLocal8Bit(keep)).filePath("note-components.png"));
}

} // namespace
