// Wiring labels: where the label goes for each direction of its master's first segment, its box
// as hit region, visibility following the master, the list dropping labels whose master is
// gone, the two starting states of the graphic and the elements they are stored in.
#include "ComponentGraphicsTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unBitmapText.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaShapeDimension.h"
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace drawtest;

// The limits take in solid red and the stronger part of a smoothed glyph edge. Red over white at
// 60 percent coverage has green and blue at 102 and counts; at 50 percent they are about 128 and
// it does not.
bool IsReddish(TColor32 c) { return RedComponent(c) > 150 && GreenComponent(c) < 110 && BlueComponent(c) < 110; }

// Bounding box of the reddish pixels (null when none).
QRect RedBox(const TBitmap32& b)
{
    // The minimums start past the far edges and the maximums at -1, so the first hit sets all
    // four, and r is still -1 when there was no hit.
    int l = b.Width(), t = b.Height(), r = -1, btm = -1;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (IsReddish(b.Pixel(x, y))) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                btm = std::max(btm, y);
            }
    // QRect built from two points includes both, so right() and bottom() are the last red column
    // and row themselves.
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, btm));
}

// Smallest upright box around the points, also for a turned label. The list must hold at least one
// point; for an empty one the starting values come back as an inverted box.
QRectF BoundsOf(const TCaPointList* AList)
{
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (int i = 0; i < AList->Count(); ++i) {
        l = std::min(l, AList->GetPoint(i)->GetX());
        r = std::max(r, AList->GetPoint(i)->GetX());
        t = std::min(t, AList->GetPoint(i)->GetY());
        b = std::max(b, AList->GetPoint(i)->GetY());
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// Masters are shapes of the page, while labels live in a list of their own inside the project. A
// label finds its master by id path alone, so a test can remove a master and leave its label
// behind, and has to draw the two separately.
class ExponentShapeTest : public TComponentGraphicsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the label list goes into its FProject.
        TComponentGraphicsTest::SetUp();
        FLabels = FProject.AddNew(std::make_unique<TCaExponentShapeList>());
    }
    // A run of the graphics component along the points.
    TCaDigitizerShape* NewMaster(std::initializer_list<TGPointF> APoints)
    {
        return NewGraphicShape(TCaShapeLine::StaticClass(), APoints);
    }
    // A label of AMaster (none: no master path) as the page makes one.
    TCaExponentShape* NewLabel(TCaBaseShape* AMaster, const QString& AName = QStringLiteral("配线状况"))
    {
        auto shape = std::make_unique<TCaExponentShape>();
        // The owner is set before the shape is added, and the raw pointer is kept because the list
        // takes over the unique_ptr.
        shape->SetOwner(FLabels);
        TCaExponentShape* raw = shape.get();
        (void)FLabels->Add(std::move(shape));
        raw->SetGraphicClassType(TCaExponentShapeGraphic::StaticClass());
        raw->SetName(AName);
        // The graphic inside a new label shape starts invisible, with an empty font name and size
        // 0. Visibility and font are therefore set here, or nothing would be drawn.
        raw->SetVisible(true);
        Graphic(raw)->SetFontName(QStringLiteral("WenQuanYi Micro Hei"));
        Graphic(raw)->SetFontSize(12);
        if (AMaster)
            raw->SetMasterShapeIDPath(AMaster->GetIDPath());
        return raw;
    }
    static TCaExponentShapeGraphic* Graphic(TCaExponentShape* AShape)
    {
        // Gives null when the shape carries another kind of graphic. Most callers dereference the
        // result directly, so they must pass a label that has its own graphic.
        return dynamic_cast<TCaExponentShapeGraphic*>(AShape->ShapeGraphic());
    }
    static void Draw(TCaBaseShape* AShape, TBitmap32& Buffer, double M = 1)
    {
        // The target area is the whole buffer and the offsets are zero, so at the default scale of
        // 1 page coordinates equal buffer pixels, which the pixel checks rely on.
        AShape->DrawToBuffer(TRect{0, 0, Buffer.Width(), Buffer.Height()}, Buffer, 0, 0, 0, 0, M, 1, 1, false);
    }
    void DrawList(TBitmap32& Buffer)
    {
        // Drawing through the list also removes labels whose master is gone, which drawing a
        // single label does not do. The selection is passed empty.
        TCaShapeRefList selected;
        FLabels->DrawToBuffer(TRect{0, 0, Buffer.Width(), Buffer.Height()}, Buffer, 0, 0, 0, 0, 1, 1, 1, &selected,
                              false);
    }
    // The label's text size as the graphic measures it.
    static QSize TextSize(TCaExponentShape* AShape, TBitmap32& Buffer)
    {
        // Measuring goes through the font of the buffer, so this changes the buffer's font to that
        // of the label.
        Buffer.Font.Size = Graphic(AShape)->GetFontSize();
        Buffer.Font.Name = Graphic(AShape)->GetFontName();
        int w = 0, h = 0;
        // The height comes before the width in this call, the reverse of the QSize returned below.
        GetMultiLineTextSize(Buffer, AShape->GetName(), h, w);
        return {w, h};
    }

    // Owned by the project; this is a plain pointer for the tests.
    TCaExponentShapeList* FLabels = nullptr;
};

TEST(ExponentLabelLayout, FollowsTheFirstSegmentAndNeverStandsUpsideDown)
{
    // Text 40 x 16 pixels.
    const struct {
        const char* Name;
        TGPointF P1, P2;
        double M, OriX, CurX;
        // In degrees, counter-clockwise as seen on a page whose y grows downwards: up the page is
        // 90 and down the page is 270.
        double Direction;
        TGPointF Corner0, Corner2;
        // Index into Box of the corner where the text starts. Corner 4 repeats corner 0; corner 2
        // lies diagonally opposite and is used when the text is turned over.
        int AnchorCorner;
        double TextAngle;
    } cases[] = {
        // Upright, just below the segment, 2 pixels after its first point.
        {"left to right", {100, 100}, {200, 100}, 1, 0, 0, 0, {102, 104}, {142, 120}, 4, 0},
        {"equal points count as 0", {100, 100}, {100, 100}, 1, 0, 0, 0, {102, 104}, {142, 120}, 4, 0},
        // Half a pixel a page unit: the gaps stay in pixels; (10 + p) * 2 - 5 on x.
        {"zoomed and moved", {100, 100}, {200, 100}, 2, 10, 5, 0, {217, 204}, {257, 220}, 4, 0},
        // Turned over: the box lies above, the text starts at its top left (the third corner).
        {"right to left", {100, 100}, {0, 100}, 1, 0, 0, 180, {98, 96}, {58, 80}, 2, 360},
        // Down the page: the box left of the segment, the text from its top right downwards.
        {"down the page", {100, 100}, {100, 200}, 1, 0, 0, 270, {96, 102}, {80, 142}, 4, 270},
        {"up the page", {100, 100}, {100, 0}, 1, 0, 0, 90, {104, 98}, {120, 58}, 4, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Gaps are 2 pixels along the segment and 4 beside it, whatever the scale. In the zoomed
        // case the first point lands at (10 + 100) * 2 - 5 = 215 on x and 200 on y, so the box
        // starts at 217, 204. On a vertical segment the 40 pixels of text width run along y and
        // the 16 of height along x.
        const TExponentLabelLayout l =
            TCaExponentShapeGraphic::LayoutLabel(c.P1, c.P2, 40, 16, c.OriX, 0, c.CurX, 0, c.M);
        EXPECT_NEAR(l.Direction, c.Direction, 1e-9);
        EXPECT_NEAR(l.Box[0].x, c.Corner0.x, 1e-9);
        EXPECT_NEAR(l.Box[0].y, c.Corner0.y, 1e-9);
        EXPECT_NEAR(l.Box[2].x, c.Corner2.x, 1e-9);
        EXPECT_NEAR(l.Box[2].y, c.Corner2.y, 1e-9);
        // The box has five points, the last equal to the first, so that it can be drawn as a
        // closed outline.
        EXPECT_NEAR(l.Box[4].x, l.Box[0].x, 1e-9);
        EXPECT_NEAR(l.Box[4].y, l.Box[0].y, 1e-9);
        EXPECT_NEAR(l.Anchor.x, l.Box[c.AnchorCorner].x, 1e-9);
        EXPECT_NEAR(l.Anchor.y, l.Box[c.AnchorCorner].y, 1e-9);
        // For a segment running right to left the direction is 180 and the text angle 360, half a
        // turn more, which keeps the text upright.
        EXPECT_NEAR(l.TextAngle, c.TextAngle, 1e-9);
    }
}

TEST_F(ExponentShapeTest, LabelIsWrittenInRedInsideItsFramedBoxForEveryDirection)
{
    // Each segment starts at 150, 150 in the middle of the buffer, so a label has room on every
    // side.
    const struct {
        const char* Name;
        TGPointF P2;
    } cases[] = {{"right", {260, 150}}, {"left", {40, 150}}, {"down", {150, 260}},
                 {"up", {150, 40}},     {"slanted", {230, 90}}, {"slanted back", {60, 210}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaDigitizerShape* master = NewMaster({{150, 150}, c.P2});
        TCaExponentShape* label = NewLabel(master);
        TBitmap32 b = WhiteBuffer(300, 300);
        Draw(label, b);
        // Drawing sets the font colour itself. A label that was never drawn still writes a colour
        // of 0, as the round-trip test further down shows.
        EXPECT_EQ(Graphic(label)->GetFontColor(), clRed);
        // Drawing also stores the box in the label's own point list, which is what the checks
        // below and the hit tests read.
        ASSERT_EQ(label->GetPointList()->Count(), 5);
        const QRectF box = BoundsOf(label->GetPointList());
        const QRect red = RedBox(b);
        ASSERT_FALSE(red.isNull());
        // The text stays within the box, give or take the pixel of a turned glyph's edge.
        EXPECT_GE(red.left(), box.left() - 1);
        EXPECT_LE(red.right(), box.right() + 1);
        EXPECT_GE(red.top(), box.top() - 1);
        EXPECT_LE(red.bottom(), box.bottom() + 1);
        // The frame: black, with nothing filled inside at transparency 0.
        EXPECT_GT(CountPixels(b, [](TColor32 p) { return p == clBlack32; }), 40);
        // Three pixels above the box the buffer must still be white, so neither text nor frame
        // spills out at the top.
        EXPECT_EQ(b.Pixel(int(box.center().x()), int(box.top()) - 3), kWhite);
    }

    // Left to right, the box begins 2 pixels after the first point and 4 below the segment.
    TCaDigitizerShape* master = NewMaster({{100, 100}, {250, 100}});
    TCaExponentShape* label = NewLabel(master);
    TBitmap32 b = WhiteBuffer(300, 300);
    // Measured with the same buffer and font the label is drawn with, so the expected box follows
    // the font in use and needs no fixed numbers.
    const QSize text = TextSize(label, b);
    Draw(label, b);
    const TCaPoint* first = label->GetPointList()->GetPoint(0);
    // Half a pixel more for an odd text size, whose box keeps the integer halves.
    EXPECT_EQ(first->GetX(), 102 + (text.width() % 2) * 0.5);
    EXPECT_EQ(first->GetY(), 104 + (text.height() % 2) * 0.5);
    // Integer halves lose the odd pixel: a width of 57 gives 57 / 2 * 2 = 56. The box stays
    // centred on the same spot, 130.5, so its left edge moves from 102 to 102.5.
    EXPECT_EQ(BoundsOf(label->GetPointList()).width(), text.width() / 2 * 2);
    EXPECT_EQ(BoundsOf(label->GetPointList()).height(), text.height() / 2 * 2);
    // The segment runs at y = 100 and the text has to stay below it.
    EXPECT_GT(RedBox(b).top(), 100);
}

TEST_F(ExponentShapeTest, TwoLinesMakeABoxTwiceTheTextHeight)
{
    TCaDigitizerShape* master = NewMaster({{20, 20}, {280, 20}});
    TBitmap32 b = WhiteBuffer(300, 300);
    TCaExponentShape* one = NewLabel(master, QStringLiteral("配线"));
    const int lineHeight = TextSize(one, b).height();
    Draw(one, b);
    TCaExponentShape* two = NewLabel(master, QStringLiteral("配线\r\n状况"));
    Draw(two, b);
    // Guards the height checks that follow, which a text measured as zero high would also pass.
    EXPECT_GT(lineHeight, 8);
    EXPECT_EQ(BoundsOf(one->GetPointList()).height(), lineHeight / 2 * 2);
    // Twice the line height is even, so no pixel is lost to the integer halves here, while the
    // one-line box above is a pixel lower than its text when the height is odd. The carriage
    // return and line feed together make one break.
    EXPECT_EQ(BoundsOf(two->GetPointList()).height(), 2 * lineHeight);
}

TEST_F(ExponentShapeTest, OpaqueFillHidesTheLabel)
{
    TCaDigitizerShape* master = NewMaster({{20, 50}, {280, 50}});
    TCaExponentShape* label = NewLabel(master);
    // This is the colour that fills the box once the transparency is above 0; the text and the
    // frame do not take it.
    Graphic(label)->SetDigitizerColor32(0xFF00C000);
    TBitmap32 b = WhiteBuffer(300, 150);
    Draw(label, b);
    EXPECT_GT(CountPixels(b, IsReddish), 10);   // transparency 0: the text shows

    // The value acts as an opacity: 0 leaves the fill out and 255 covers the text completely, so
    // that the centre pixel has the exact fill colour.
    Graphic(label)->SetTransparency(255);
    b = WhiteBuffer(300, 150);
    Draw(label, b);
    EXPECT_EQ(CountPixels(b, IsReddish), 0);
    const QRectF box = BoundsOf(label->GetPointList());
    EXPECT_EQ(b.Pixel(int(box.center().x()), int(box.center().y())), 0xFF00C000u);
}

TEST_F(ExponentShapeTest, FrameIsWhiteOnACadPageWithoutTheWhiteBackground)
{
    TCaDigitizerShape* master = NewMaster({{20, 50}, {280, 50}});
    TCaExponentShape* label = NewLabel(master);
    // The white frame needs both conditions, a CAD page and no white background; the other two
    // rows keep it black.
    const struct {
        bool CAD, WhiteBackground;
        TColor32 Frame;
    } cases[] = {{false, false, clBlack32}, {true, true, clBlack32}, {true, false, clWhite32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.CAD << c.WhiteBackground);
        SetCurPageIsCAD(c.CAD);
        Graphics().SetWhiteBackground(c.WhiteBackground);
        // The grey ground differs from black and from white, so either frame colour can be told
        // from a spot where nothing was drawn.
        TBitmap32 b = SolidBitmap(300, 150, 0xFF404040);
        Draw(label, b);
        const QRectF box = BoundsOf(label->GetPointList());
        // The master is horizontal, so the box is upright and the middles of its top and left
        // sides lie on the frame.
        EXPECT_EQ(b.Pixel(int(box.center().x()), int(box.top())), c.Frame);
        EXPECT_EQ(b.Pixel(int(box.left()), int(box.center().y())), c.Frame);
    }
}

TEST_F(ExponentShapeTest, VisibilityFollowsTheMaster)
{
    TCaDigitizerShape* master = NewMaster({{20, 50}, {280, 50}});
    TCaExponentShape* label = NewLabel(master);
    EXPECT_TRUE(label->GetVisible());
    // The label's own flag is still set here; hiding the master alone is enough to make GetVisible
    // return false.
    master->SetVisible(false);
    EXPECT_FALSE(label->GetVisible());
    TBitmap32 b = WhiteBuffer(300, 150);
    Draw(label, b);
    EXPECT_EQ(CountInk(b), 0);
    EXPECT_EQ(FLabels->PickShape(150, 60, 1, false), nullptr);

    master->SetVisible(true);
    // The master shows again, so the false below comes from the label's own flag. Both flags have
    // to be set for a label to show.
    label->SetVisible(false);   // its own flag
    EXPECT_FALSE(label->GetVisible());
    label->SetVisible(true);
    EXPECT_TRUE(label->GetVisible());
    // Without a master it shows, but has nothing to draw beside.
    label->SetMasterShapeIDPath(QString());
    EXPECT_TRUE(label->GetVisible());
    b = WhiteBuffer(300, 150);
    Draw(label, b);
    EXPECT_EQ(CountInk(b), 0);
}

TEST_F(ExponentShapeTest, AClickOnABoxEdgePicksItAndOutsideEveryBoxNone)
{
    TCaDigitizerShape* master = NewMaster({{20, 50}, {280, 50}});
    TCaDigitizerShape* slanted = NewMaster({{50, 250}, {250, 150}});
    TCaExponentShape* label = NewLabel(master);
    TCaExponentShape* other = NewLabel(slanted);
    // Nothing picks a label before its first drawing.
    EXPECT_EQ(FLabels->PickShape(30, 60, 1, false), nullptr);
    TBitmap32 b = WhiteBuffer(300, 300);
    // Drawing through the list fills in the boxes of both labels at once.
    DrawList(b);
    const TCaPointList* box = label->GetPointList();
    // For a run from left to right the points go top left, top right, bottom right, so three of
    // them give all four sides.
    const double top = box->GetPoint(0)->GetY(), left = box->GetPoint(0)->GetX();
    const double right = box->GetPoint(1)->GetX(), bottom = box->GetPoint(2)->GetY();
    EXPECT_EQ(FLabels->PickShape(float((left + right) / 2), float(top), 1, false), label);   // on the top edge
    EXPECT_EQ(FLabels->PickShape(float(left), float(bottom), 1, false), label);             // a corner
    EXPECT_EQ(FLabels->PickShape(float((left + right) / 2), float((top + bottom) / 2), 1, false), label);
    // The edges themselves belong to the box, but one unit further out misses.
    EXPECT_EQ(FLabels->PickShape(float(left) - 1, float(top), 1, false), nullptr);
    EXPECT_EQ(FLabels->PickShape(float(right), float(bottom) + 1, 1, false), nullptr);
    EXPECT_EQ(FLabels->PickShape(5, 5, 1, false), nullptr);
    // The turned box of the slanted run.
    const QRectF turned = BoundsOf(other->GetPointList());
    // Corners 0 and 2 are diagonal, so halfway between them is the centre of the box at any angle.
    const TCaPoint* c0 = other->GetPointList()->GetPoint(0);
    const TCaPoint* c2 = other->GetPointList()->GetPoint(2);
    EXPECT_EQ(FLabels->PickShape(float((c0->GetX() + c2->GetX()) / 2), float((c0->GetY() + c2->GetY()) / 2), 1, false),
              other);
    // This spot is inside the upright bounds but outside the turned box, so the hit test must use
    // the real outline and not its bounds.
    EXPECT_EQ(FLabels->PickShape(float(turned.left()) + 0.5f, float(turned.top()) + 0.5f, 1, false), nullptr);
    EXPECT_EQ(label->PointHitTest(float(left), float(top), 1), phShape);   // locked: never a point
    EXPECT_FALSE(label->AllowDeletePoint());
}

TEST_F(ExponentShapeTest, TwoPointBoxesHitWithinTwelvePixelsOfTheirLine)
{
    TCaExponentShape* label = NewLabel(nullptr);
    // The points are put in by hand, as a label without a master gets no box from drawing.
    label->GetPointList()->AddPoint(0, 0, nullptr);
    label->GetPointList()->AddPoint(100, 0, nullptr);
    // The distance is measured in pixels: 6 page units at a scale of 2 are 12 and still hit, while
    // 6.5 make 13 and miss.
    EXPECT_EQ(label->RegionPointHitTest(50, 6, 2), phShape);
    EXPECT_EQ(label->RegionPointHitTest(50, 6.5f, 2), phNone);
    // One point left makes no line, so even a click exactly on it misses.
    label->GetPointList()->Delete(1);
    EXPECT_EQ(label->RegionPointHitTest(0, 0, 1), phNone);
}

TEST_F(ExponentShapeTest, ListDropsLabelsWithoutAMasterAtItsNextDrawing)
{
    TCaDigitizerShape* master = NewMaster({{20, 50}, {280, 50}});
    TCaDigitizerShape* doomed = NewMaster({{20, 150}, {280, 150}});
    NewLabel(master);
    // Copied now, because the master is freed before the path is compared.
    const QString doomedPath = doomed->GetIDPath();
    TCaExponentShape* orphan = NewLabel(doomed);
    TBitmap32 b = WhiteBuffer(300, 300);
    DrawList(b);
    ASSERT_EQ(FLabels->Count(), 2);
    FPage->Shapes().Remove(doomed);
    EXPECT_EQ(orphan->GetMasterShapeIDPath(), doomedPath);
    EXPECT_EQ(FLabels->Count(), 2);   // kept until the list draws
    b = WhiteBuffer(300, 300);
    DrawList(b);
    ASSERT_EQ(FLabels->Count(), 1);
    // The dropped label is no longer in the list, so the check goes through the list and leaves
    // the old pointer alone. What remains must be the label of the living master.
    EXPECT_EQ(dynamic_cast<TCaExponentShape*>(FLabels->GetShape(0))->GetMasterShapeIDPath(), master->GetIDPath());
    // Dropping one label must not stop the other from being drawn in the same pass.
    EXPECT_GT(CountPixels(b, IsReddish), 10);

    // Read without "MSIP": kept, then removed at the next drawing.
    ReadInto(FLabels, QStringLiteral("ExponentShapeList"),
             QStringLiteral("<ExponentShapeList ID=\"%1\"><ExponentShape ID=\"900078\"><ShapeGraphic "
                            "GraphicType=\"TCaExponentShapeGraphic\" CR=\"0\" DGC=\"0\" TP=\"0\" NM=\"x\" FN=\"\" "
                            "FS=\"9\" FC=\"0\" Visible=\"T\"></ShapeGraphic></ExponentShape></ExponentShapeList>")
                 .arg(FLabels->GetID()));
    // Reading into a list that already holds shapes appends to it: the earlier label stays at
    // index 0 and the new one follows at 1.
    ASSERT_EQ(FLabels->Count(), 2);
    EXPECT_TRUE(dynamic_cast<TCaExponentShape*>(FLabels->GetShape(1))->GetMasterShapeIDPath().isEmpty());
    DrawList(b);
    EXPECT_EQ(FLabels->Count(), 1);
}

TEST_F(ExponentShapeTest, DrawingAfterTheMasterWasDeletedTouchesNoFreedMemory)
{
    TCaDigitizerShape* master = NewMaster({{20, 50}, {280, 50}});
    TCaExponentShape* label = NewLabel(master);
    TBitmap32 b = WhiteBuffer(300, 150);
    Draw(label, b);   // the master is found and kept
    const QRectF box = BoundsOf(label->GetPointList());
    // Makes sure that the graphic really has found its master before that master is freed;
    // otherwise the rest would prove nothing about a kept pointer.
    ASSERT_EQ(Graphic(label)->GetMasterShape(), master);
    FPage->Shapes().Remove(master);   // freed

    // The kept pointer must not be followed here; the lookup has to notice that the master is gone
    // and return null.
    EXPECT_EQ(Graphic(label)->GetMasterShape(), nullptr);
    EXPECT_TRUE(label->GetVisible());
    b = WhiteBuffer(300, 150);
    Draw(label, b);
    EXPECT_EQ(CountInk(b), 0);
    EXPECT_EQ(BoundsOf(label->GetPointList()), box);   // the box of its last drawing stays
    // Picking works on the stored box and does not need the master, so the label can still be hit
    // although it draws nothing any more.
    EXPECT_EQ(FLabels->PickShape(float(box.center().x()), float(box.center().y()), 1, false), label);
}

TEST_F(ExponentShapeTest, GraphicStartsBlankOnTheShapeAndDressedOnItsOwn)
{
    // A graphic made on its own comes with white, a font, a size and visible; the one a shape
    // makes for itself, further down, has these blank.
    TCaExponentShapeGraphic own;
    EXPECT_EQ(own.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(own.GetTransparency(), 0);
    EXPECT_EQ(own.GetFontName(), QStringLiteral("宋体"));
    EXPECT_EQ(own.GetFontSize(), 12);
    EXPECT_EQ(own.GetFontColor(), 0);
    EXPECT_TRUE(own.GetVisible());
    EXPECT_EQ(AlphaComponent(own.GetDigitizerColor32()), 255);
    const QString text = WrittenText(&own);
    // Colours are written as unsigned decimal numbers, so 0xFFFFFFFF becomes 4294967295 and not
    // -1.
    EXPECT_TRUE(text.contains(QStringLiteral(" CR=\"4294967295\" "))) << qPrintable(text);

    TCaExponentShape shape;
    auto* g = dynamic_cast<TCaExponentShapeGraphic*>(shape.ShapeGraphic());
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(shape.GetLocked());
    EXPECT_FALSE(shape.GetIsNeedScale());
    // Asking for another class is ignored without an error, and the pointer taken before stays
    // valid.
    shape.SetGraphicClassType(TCaShapeLine::StaticClass());   // the one graphic it can have
    EXPECT_EQ(shape.ShapeGraphic(), g);
    EXPECT_FALSE(g->GetVisible());
    EXPECT_TRUE(g->GetName().isEmpty());
    EXPECT_TRUE(g->GetFontName().isEmpty());
    EXPECT_EQ(g->GetFontSize(), 0);
    EXPECT_EQ(g->GetColor(), 0u);
    EXPECT_EQ(g->GetDigitizerColor32(), TCaShapeGraphic::DefaultDigitizerColor32);
    // The shape passes its name on to the graphic, which is where the drawn text is kept.
    shape.SetName(QStringLiteral("配线状况"));
    EXPECT_EQ(g->GetShapeName(), QStringLiteral("配线状况"));
}

TEST_F(ExponentShapeTest, ElementsRoundTripWithEscapedMasterPaths)
{
    TCaDigitizerShape* master = NewMaster({{20, 50}, {280, 50}});
    TCaExponentShape* label = NewLabel(master, QStringLiteral("配线\r\n<状况>"));
    TBitmap32 b = WhiteBuffer(300, 150);
    // Drawn once, so that the element also carries the five box points and the red font colour;
    // the second label stays undrawn and shows the state without them.
    Draw(label, b);
    TCaExponentShape* odd = NewLabel(nullptr);
    // Quotes, the ampersand and angle brackets need escaping inside an attribute, while the
    // backslash between path parts is written as it is.
    odd->SetMasterShapeIDPath(QStringLiteral("1\\\"2\"&<3>"));
    Graphic(odd)->SetColor(0xFFFFFFFF);
    Graphic(odd)->SetTransparency(200);
    const QString text = WrittenText(FLabels);
    EXPECT_TRUE(text.startsWith(QStringLiteral("<ExponentShapeList ID=\"%1\"><ExponentShape ID=\"%2\" MSIP=\"%3\"><ShapeData")
                                    .arg(FLabels->GetID(), label->GetID(), master->GetIDPath().toHtmlEscaped())))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral(" MSIP=\"1\\&quot;2&quot;&amp;&lt;3&gt;\">"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("<ShapeGraphic GraphicType=\"TCaExponentShapeGraphic\" CR=\"4294967295\" "
                                             "DGC=\"%1\" TP=\"200\" NM=\"配线状况\" FN=\"WenQuanYi Micro Hei\" "
                                             "FS=\"12\" FC=\"0\" Visible=\"T\"></ShapeGraphic>")
                                  .arg(Graphic(odd)->GetDigitizerColor32())))
        << qPrintable(text);

    TCaExponentShapeList copy;
    ReadInto(&copy, QStringLiteral("ExponentShapeList"), text);
    ASSERT_EQ(copy.Count(), 2);
    auto* read = dynamic_cast<TCaExponentShape*>(copy.GetShape(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetMasterShapeIDPath(), master->GetIDPath());
    // The line break and the brackets must both survive the way through the attribute, since the
    // break decides how many lines the label has.
    EXPECT_EQ(read->ShapeGraphic()->GetShapeName(), QStringLiteral("配线\r\n<状况>"));
    EXPECT_EQ(read->GetPointList()->Count(), 5);   // the box of the last drawing
    EXPECT_EQ(Graphic(read)->GetFontColor(), clRed);
    EXPECT_EQ(dynamic_cast<TCaExponentShape*>(copy.GetShape(1))->GetMasterShapeIDPath(), odd->GetMasterShapeIDPath());
    // Writing the copy again compares everything at once, including the IDs, the box points and
    // the attributes not checked one by one above.
    EXPECT_EQ(WrittenText(&copy), text);
}

TEST_F(ExponentShapeTest, AShapeReadWithoutAGraphicWritesWhatReadsBack)
{
    TCaExponentShapeList list;
    ReadInto(&list, QStringLiteral("ExponentShapeList"),
             QStringLiteral("<ExponentShapeList ID=\"2\"><ExponentShape ID=\"6\"></ExponentShape></ExponentShapeList>"));
    ASSERT_EQ(list.Count(), 1);
    // The first element has no graphic, so what is written need not look like it. The fixed point
    // is tested instead: the written text must read back without an error and be written the same
    // again.
    const QString text = WrittenText(&list);
    TCaExponentShapeList again;
    ReadInto(&again, QStringLiteral("ExponentShapeList"), text);
    ASSERT_EQ(again.Count(), 1);
    // With no graphic element to read, the shape keeps its blank graphic, which is invisible.
    EXPECT_FALSE(again.GetShape(0)->GetVisible());
    EXPECT_EQ(WrittenText(&again), text);
}

TEST_F(ExponentShapeTest, EveryGraphicAttributeIsRequiredAndAnyGraphicTypeGivesTheLabelGraphic)
{
    // The placeholder takes the graphic type. The other values differ from those a blank graphic
    // starts with, so a value that was not read would be noticed.
    const QString full = QStringLiteral("GraphicType=\"%1\" CR=\"1\" DGC=\"4278255360\" TP=\"3\" NM=\"n\" FN=\"f\" "
                                        "FS=\"10\" FC=\"255\" Visible=\"true\"");
    const auto element = [](const QString& AGraphic) {
        return QStringLiteral("<ExponentShapeList ID=\"9\"><ExponentShape ID=\"10\" MSIP=\"1\\2\"><ShapeGraphic %1>"
                              "</ShapeGraphic></ExponentShape></ExponentShapeList>")
            .arg(AGraphic);
    };
    // An unknown type name, or that of another graphic class, is neither an error nor obeyed: the
    // label graphic is filled from the attributes all the same.
    for (const char* type : {"TCaExponentShapeGraphic", "TCaNoSuchGraphic", "TCaShapeLine"}) {
        SCOPED_TRACE(type);
        TCaExponentShapeList list;
        ReadInto(&list, QStringLiteral("ExponentShapeList"), element(full.arg(QLatin1String(type))));
        ASSERT_EQ(list.Count(), 1);
        auto* g = Graphic(dynamic_cast<TCaExponentShape*>(list.GetShape(0)));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetColor(), 1u);
        // 4278255360 in the attribute is 0xFF00FF00, which does not fit a signed 32-bit number and
        // so must be read as unsigned.
        EXPECT_EQ(g->GetDigitizerColor32(), 0xFF00FF00u);
        EXPECT_EQ(g->GetTransparency(), 3);
        EXPECT_EQ(g->GetName(), QStringLiteral("n"));
        EXPECT_EQ(g->GetFontSize(), 10);
        EXPECT_EQ(g->GetFontColor(), 255);
        // The attribute says "true" here, while the writer puts "T"; both are read as visible.
        EXPECT_TRUE(g->GetVisible());
    }
    for (const char* attr : {"CR", "DGC", "TP", "NM", "FN", "FS", "FC", "Visible"}) {
        SCOPED_TRACE(attr);
        QString damaged = full.arg(QStringLiteral("TCaExponentShapeGraphic"));
        // Cuts out one whole attribute: the word boundary anchors its name and the value ends at
        // the next quote, so the others stay intact and the error can be traced to the missing
        // one.
        damaged.replace(QRegularExpression(QStringLiteral("\\b%1=\"[^\"]*\"").arg(QLatin1String(attr))), QString());
        TCaExponentShapeList list;
        EXPECT_THROW(ReadInto(&list, QStringLiteral("ExponentShapeList"), element(damaged)), EXMLError);
    }
    TCaExponentShapeList list;
    // Present but not a number is an error too. The replacement works on a copy, and the type
    // placeholder may stay unfilled because the type name is not checked.
    EXPECT_THROW(ReadInto(&list, QStringLiteral("ExponentShapeList"),
                          element(QString(full).replace(QStringLiteral("FS=\"10\""), QStringLiteral("FS=\"x\"")))),
                 EXMLError);
}

TEST_F(ExponentShapeTest, CopiesIntoAnotherProjectKeepTheMasterPathAndTheText)
{
    TCaDigitizerShape* master = NewMaster({{20, 50}, {280, 50}});
    TCaExponentShape* label = NewLabel(master);
    TCaExponentShape copy;
    copy.Assign(label);
    EXPECT_EQ(copy.GetMasterShapeIDPath(), master->GetIDPath());
    EXPECT_EQ(copy.ShapeGraphic()->GetShapeName(), QStringLiteral("配线状况"));
    EXPECT_TRUE(copy.GetLocked());
    EXPECT_EQ(copy.QueryRelativeObject(label), nullptr);
    // The master links a pasted label both ways.
    master->SetRelation(&copy);
    EXPECT_EQ(copy.GetMasterShapeIDPath(), master->GetIDPath());

    // Pasted through the owner list, once per destination; a list that refuses leaves none.
    TPasteList source;
    source.SetOwner(FPage);
    auto owned = std::make_unique<TCaExponentShape>();
    owned->SetOwner(&source);
    TCaExponentShape* pasted = owned.get();
    ASSERT_GE(source.Add(owned.release()), 0);
    pasted->Assign(label);
    TTestProject dst;
    // No Target is set on the source list yet, so there is no place for the copy and the result is
    // null.
    EXPECT_EQ(pasted->AddToProject(&dst, nullptr, nullptr), nullptr);
    TTestShapeList target;
    source.Target = &target;
    auto* placed = dynamic_cast<TCaExponentShape*>(pasted->AddToProject(&dst, nullptr, nullptr));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(target.GetItem(0), placed);
    EXPECT_EQ(placed->GetMasterShapeIDPath(), master->GetIDPath());
    // A second paste into the same destination returns the label placed before and adds no other.
    EXPECT_EQ(pasted->AddToProject(&dst, nullptr, nullptr), placed);
    source.Clear();
    target.Clear();
}

TEST_F(ExponentShapeTest, PictureOfAWiringLabelAlongASlantedTray)
{
    FGComp->Wide = true;
    FGComp->Width = 12;
    FGComp->LabelText = QStringLiteral("桥架 200x100");
    // The label follows the first segment, from 60, 300 to 420, 120; the bend after it has no
    // influence on the label.
    TCaDigitizerShape* tray = NewMaster({{60, 300}, {420, 120}, {560, 120}});
    TCaDigitizerShape* flat = NewMaster({{60, 380}, {560, 380}});
    NewLabel(tray);
    NewLabel(flat, QStringLiteral("配线状况\r\nWDZ-YJY-4x25"));
    TBitmap32 b = WhiteBuffer(640, 480);
    // The page's shapes are drawn first and the labels after them, so that a label ends up on top
    // of the tray.
    for (int i = 0; i < FPage->Shapes().Count(); ++i)
        Draw(dynamic_cast<TCaBaseShape*>(FPage->Shapes().GetItem(i)), b);
    DrawList(b);
    EXPECT_GT(CountPixels(b, IsReddish), 40);
    KeepPicture(b, QStringLiteral("exponent_label_slanted_tray.png"));
}

// The page a user sees after labelling a slanted tray, measuring along it and setting out an
// axis grid: every piece must leave its own ink.
TEST_F(ExponentShapeTest, PageWithAWiringLabelARulerAndAnAxisGrid)
{
    FGComp->Wide = true;
    FGComp->Width = 12;
    TCaDigitizerShape* tray = NewMaster({{80, 420}, {560, 180}});
    NewLabel(tray, QStringLiteral("桥架 200x100"));
    // Makes an assistant shape with the given graphic class. The casts below depend on that class
    // having been set here, as static_cast does not check it.
    auto assistant = [this](TCaShapeGraphicClass AClass) {
        auto* shape = NewShape<TCaAssistantShape>();
        shape->SetGraphicClassType(AClass);
        return shape;
    };
    TCaAssistantShape* gridShape = assistant(TCaShapeOrthogonalAxis::StaticClass());
    auto* grid = static_cast<TCaShapeOrthogonalAxis*>(gridShape->ShapeGraphic());
    // Distances between neighbouring axes: three of 150 across and two of 120 down. From the first
    // cross at 100, 60 this puts crosses at x = 100, 250, 400 and 550 and at y = 60, 180 and 300.
    grid->SetAxisParam({"150", "150", "150"}, {"120", "120"});
    (void)grid->AddPoint(100, 60, nullptr);
    TCaAssistantShape* rulerShape = assistant(TCaShapeDimension::StaticClass());
    auto* ruler = static_cast<TCaShapeDimension*>(rulerShape->ShapeGraphic());
    // Started before the two points are added, which become the ends of the measured line.
    ruler->BeginDraw();
    (void)ruler->AddPoint(120, 470, nullptr);
    (void)ruler->AddPoint(600, 230, nullptr);

    TBitmap32 b = WhiteBuffer(700, 520);
    for (TCaBaseShape* s : {static_cast<TCaBaseShape*>(gridShape), static_cast<TCaBaseShape*>(tray),
                            static_cast<TCaBaseShape*>(rulerShape)})
        Draw(s, b);
    DrawList(b);
    // Kept before the pixel checks, so that the picture is there to look at when one of them
    // fails.
    KeepPicture(b, QStringLiteral("page_label_ruler_axis_grid.png"));

    EXPECT_EQ(b.Pixel(100, 60), kWhite); // the empty centre of the first cross
    EXPECT_EQ(b.Pixel(98, 60), TCaShapeOrthogonalAxis::DefaultCrossColor);
    // The cross at 400, 300, third across and last down, sampled 2 pixels left of its empty
    // centre.
    EXPECT_EQ(b.Pixel(398, 300), TCaShapeOrthogonalAxis::DefaultCrossColor);
    const QRect label = RedBox(b); // the label beside the tray's first point
    ASSERT_FALSE(label.isNull());
    // The tray starts at 80, 420, so a label standing beside that end must reach left of 120 and
    // below 380.
    EXPECT_LT(label.left(), 120);
    EXPECT_GT(label.bottom(), 380);
    // Halfway along the tray: from x = 80 to 560 the middle is 320, and from y = 420 to 180 it is
    // 300.
    EXPECT_NE(b.Pixel(320, 300), kWhite); // the tray's band
    // Halfway between the ruler's ends at 120, 470 and 600, 230.
    EXPECT_NE(b.Pixel(360, 350), kWhite); // the ruler's line
}

} // namespace
