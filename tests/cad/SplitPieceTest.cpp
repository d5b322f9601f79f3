// Split pieces: what belongs to a piece, cutting a copy of the drawing down to it, pruning its
// paper layouts, the mark of a saved piece and the list of recent save folders.
#include "CadDrawingStandIn.h"
#include "DxfTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaSplitPiece.h"
#include "Drawing/cad/unCaSplitSaveDirs.h"
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using cadtest::TDrawingMaker;
using namespace unCaSplitLayouts;

namespace {

// 200 x 100: the frame's corners, a wall (20, 10)-(60, 30), a lamp of radius 5 at (150, 70) and
// a long line crossing the middle.
std::unique_ptr<TsgCADImage> Plan()
{
    // Tests fetch entities by their position here: 2 is the wall, 3 the lamp, 4 the long line.
    // Inserting an entity earlier shifts those indexes. The two corner points span the full 200 x
    // 100, and everything else lies inside them.
    TDrawingMaker d;
    TsgDXFLayer* layer = d.Layer(QStringLiteral("0"));
    d.Point(layer, 0, 0, 0x10);
    d.Point(layer, 200, 100, 0x11);
    d.Line(layer, 20, 10, 60, 30, 0x20);
    d.Circle(layer, 150, 70, 5, 0x30);
    d.Line(layer, 10, 50, 190, 50, 0x40);
    return d.Take();
}

// Truncation gives whole pixels, so a piece built from a drawing corner and an edge derived from
// the same corner compare equal.
QPointF Pixel(TCaCadImage& AImage, double X, double Y)
{
    double x = 0, y = 0;
    AImage.CADToCanvasCoords(X, Y, x, y);
    return {std::trunc(x), std::trunc(y)};
}

// The piece's rectangle in pixels from the drawing corners (left, top) to (right, bottom).
TCaSplitPiece RectPiece(TCaCadImage& AImage, double L, double T, double R, double B)
{
    // The corners go in reversed, the bottom right one as the start and the top left one as the
    // end, like a drag upwards. NormalizeRect then has to sort them into FRect; without it the
    // rectangle would not be usable for a membership test.
    TCaSplitPiece piece;
    const QPointF a = Pixel(AImage, L, T), b = Pixel(AImage, R, B);
    piece.FStartX = b.x();
    piece.FStartY = b.y();
    piece.FEndX = a.x();
    piece.FEndY = a.y();
    piece.NormalizeRect();
    return piece;
}

// Handles come in entity order, so comparing the list with an expected one checks the order of the
// entities as well as which ones remain.
QList<quint64> Handles(const TsgCADImage& AImage)
{
    QList<quint64> handles;
    for (int i = 0; i < AImage.Converter()->GetCount(csEntities); ++i)
        handles << AImage.Converter()->GetEntity(csEntities, i)->Handle();
    return handles;
}

// FSplitter holds its own plan and supplies the pixel coordinates in which pieces are given. Tests
// that cut or prune do so on a separate drawing made from the same plan, so both agree on drawing
// coordinates and FSplitter stays whole.
class SplitPieceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to paths
        // under a folder that was not created.
        ASSERT_TRUE(FDir.isValid());
        FSplitter.LoadFromCadImage(Plan());
    }
    QTemporaryDir FDir;
    TCaCadImage FSplitter;
};

// The drag runs from (5, 9) to (1, 2), which normalizes to left 1, top 2, right 5, bottom 9. Reset
// drops the points and zeroes the drag corners but leaves the sorted FRect and the name, including
// its leading space.
TEST_F(SplitPieceTest, ResetKeepsNameAndRectangleAndFreesThePolygon)
{
    TCaSplitPiece piece;
    piece.FName = QStringLiteral(" 一层");
    piece.FStartX = 5, piece.FStartY = 9, piece.FEndX = 1, piece.FEndY = 2;
    piece.NormalizeRect();
    piece.AddPoint(std::make_unique<TGPointF>(TGPointF{1, 2}));
    piece.AddPoint(std::make_unique<TGPointF>(TGPointF{3, 4}));
    EXPECT_EQ(piece.FRect, (TFRect{1, 2, 5, 9}));
    piece.Reset();
    EXPECT_EQ(piece.FName, QStringLiteral(" 一层"));
    EXPECT_EQ(piece.FRect, (TFRect{1, 2, 5, 9}));
    EXPECT_EQ(piece.PointCount(), 0);
    EXPECT_EQ(piece.FStartX + piece.FStartY + piece.FEndX + piece.FEndY, 0);
}

TEST_F(SplitPieceTest, RectangleMembershipCountsTheBorderAndRefusesACrossingBox)
{
    // The rectangle has exactly the corners of the wall's box, 20 to 60 across and 10 to 30 up, so
    // the wall touches all four sides and still belongs.
    const TCaSplitPiece exact = RectPiece(FSplitter, 20, 30, 60, 10);
    TsgCADImage* drawing = FSplitter.CadGraphic()->GetCadImg();
    const TsgDXFEntity* wall = drawing->Converter()->GetEntity(csEntities, 2);
    const TsgDXFEntity* crossing = drawing->Converter()->GetEntity(csEntities, 4);
    EXPECT_TRUE(TCaSplitMembership(&FSplitter, exact, false).Belongs(wall));
    // Same rectangle, with the right edge drawn in by one pixel: the box now sticks out on one
    // side, which is enough to refuse the wall.
    TCaSplitPiece smaller = RectPiece(FSplitter, 20, 30, 60, 10);
    smaller.FRect.Right -= 1;
    EXPECT_FALSE(TCaSplitMembership(&FSplitter, smaller, false).Belongs(wall));
    // The left half ends at x = 100. The long line runs from 10 to 190, so part of it is inside,
    // but overlap does not count; the wall, ending at 60, fits completely.
    const TCaSplitPiece left = RectPiece(FSplitter, 0, 100, 100, 0);
    EXPECT_FALSE(TCaSplitMembership(&FSplitter, left, false).Belongs(crossing));
    EXPECT_TRUE(TCaSplitMembership(&FSplitter, left, false).Belongs(wall));
}

TEST_F(SplitPieceTest, PolygonMembershipTestsOnlyTheTwoCornersOfTheBox)
{
    // A band along the wall's diagonal from its top-left to its bottom-right pixel: the box's
    // other two corners lie outside it.
    const QPointF a = Pixel(FSplitter, 20, 30), b = Pixel(FSplitter, 60, 10);
    // The points go round the outline, along the top edge and back along the bottom one, so the
    // band does not cross itself. The wall itself runs along the other diagonal, from (20, 10) to
    // (60, 30), so its own ends are outside the band and it belongs purely through the two corners
    // of its box.
    TCaSplitPiece piece;
    for (const TGPointF& p : {TGPointF{a.x() - 3, a.y() - 1}, TGPointF{a.x() + 3, a.y() - 1},
                              TGPointF{b.x() + 3, b.y() + 1}, TGPointF{b.x() - 3, b.y() + 1}})
        piece.AddPoint(std::make_unique<TGPointF>(p));
    TsgCADImage* drawing = FSplitter.CadGraphic()->GetCadImg();
    EXPECT_TRUE(TCaSplitMembership(&FSplitter, piece, true).Belongs(drawing->Converter()->GetEntity(csEntities, 2)));
    EXPECT_FALSE(TCaSplitMembership(&FSplitter, piece, true).Belongs(drawing->Converter()->GetEntity(csEntities, 3)));
    // The region of a polygon piece is the bounding box of its points, here from the first point
    // to the third.
    EXPECT_EQ(SplitPieceRegion(piece, true), (TFRect{a.x() - 3, a.y() - 1, b.x() + 3, b.y() + 1}));
}

TEST_F(SplitPieceTest, CuttingKeepsThePieceAndDegenerateViewportsOutsideIt)
{
    std::unique_ptr<TsgCADImage> copy = Plan();
    TsgDXFConverter* conv = copy->Converter();
    // Both viewports are centred at (180, 90), far outside the piece. They differ in size alone,
    // so the zero-sized one surviving shows that its lack of extent is what spares it.
    for (double w : {0.0, 8.0}) {
        auto vp = std::make_unique<TsgDXFViewport>();
        vp->PSpaceCenter = {180, 90, 0};
        vp->PSpaceWidth = w;
        vp->PSpaceHeight = w;
        vp->SetHandle(w == 0 ? 0x50 : 0x51);
        vp->Loads(conv);
        conv->AddEntity(std::move(vp));
    }
    int told = 0;
    copy->AddFreeingListener([&] { ++told; });
    const TCaSplitPiece piece = RectPiece(FSplitter, 15, 35, 65, 5);
    // Of the seven entities, five go: the two corner points, the lamp, the long line and the 8 x 8
    // viewport 0x51. The wall and the empty viewport 0x50 stay.
    EXPECT_EQ(CutDrawingToPiece(copy.get(), &FSplitter, piece, false).size(), 5u);
    EXPECT_EQ(Handles(*copy), (QList<quint64>{0x20, 0x50}));
    // The listener hears of the cut once, not once per removed entity.
    EXPECT_EQ(told, 1);
}

TEST_F(SplitPieceTest, TargetPathAddsTheExtensionUnlessItIsExactlyDxf)
{
    struct TCase {
        const char* Name;
        const char* Path;
    };
    // The comparison is case-sensitive and looks at the ending alone: "a.DXF" gets a second
    // extension and "dwg" is kept as part of the name. The folder is joined as given, so it brings
    // its own trailing slash.
    for (const TCase& c : {TCase{"a", "F/a.dxf"}, TCase{"a.dxf", "F/a.dxf"}, TCase{"a.DXF", "F/a.DXF.dxf"},
                           TCase{" 一层.dwg", "F/ 一层.dwg.dxf"}})
        EXPECT_EQ(SplitTargetPath(QStringLiteral("F/"), QString::fromUtf8(c.Name)), QString::fromUtf8(c.Path)) << c.Name;
}

TEST_F(SplitPieceTest, ASavedModelPieceIsMarkedKeepsItsLengthAndReadsBackWithThePieceOnly)
{
    const QString source = FDir.filePath(QStringLiteral("plan.dxf"));
    std::unique_ptr<TsgCADImage> plan = Plan();
    TsgCADtoDXF(plan.get()).SaveToFile(source);
    TsgCADdxfImage copy;
    copy.LoadFromFile(source);
    // The region spans 15 to 160 across and 5 to 80 up. It takes in the wall and the lamp (145 to
    // 155, 65 to 75) and leaves out the corner points and the long line, which starts at 10.
    CutDrawingToPiece(&copy, &FSplitter, RectPiece(FSplitter, 15, 80, 160, 5), false);
    // Taken after the cut and before the save, so the mark is the sole difference to expect
    // between these bytes and the saved file.
    const QByteArray unmarked = TsgCADtoDXF(&copy).SaveToBytes();
    const QString piece = FDir.filePath(QStringLiteral("一层.dxf"));
    SaveSplitDrawing(&copy, piece);
    const QByteArray bytes = testsupport::ReadFileBytes(piece);
    // The mark overwrites six bytes, offsets 16 to 21, in place. Equal length shows that nothing
    // was inserted, and joining the bytes before 16 to those from 22 on compares the rest.
    ASSERT_EQ(bytes.size(), unmarked.size());
    EXPECT_EQ(bytes.mid(16, 6), QByteArray("klcf_M"));
    EXPECT_EQ(bytes.left(16) + bytes.mid(22), unmarked.left(16) + unmarked.mid(22));

    TsgCADdxfImage back;
    back.LoadFromFile(piece);
    EXPECT_EQ(Handles(back), (QList<quint64>{0x20, 0x30}));
    // Writing the reloaded piece gives the same file except for the mark, which is not carried
    // through loading: it has to be put on again after each save. The size check comes first
    // because the loop indexes both arrays by one counter.
    const QByteArray again = TsgCADtoDXF(&back).SaveToBytes();
    ASSERT_EQ(again.size(), bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i < 16 || i > 21) {
            ASSERT_EQ(again[i], bytes[i]) << "byte " << i;
        }
    }
    EXPECT_NE(again.mid(16, 6), QByteArray("klcf_M"));

    // Without a Python that has ezdxf the test ends here as passed; the cross-check by an
    // independent reader is an extra.
    if (dxftest::EzdxfPython().isEmpty())
        return;
    const QJsonObject ez = dxftest::EzdxfSummary(piece);
    ASSERT_FALSE(ez.isEmpty());
    QList<quint64> handles;
    // JSON numbers arrive as doubles, which hold these small handles exactly.
    for (const QJsonValue& v : ez[QStringLiteral("layouts")].toArray().at(0).toObject()[QStringLiteral("handles")].toArray())
        handles << quint64(v.toDouble());
    EXPECT_EQ(handles, (QList<quint64>{0x20, 0x30}));
}

TEST_F(SplitPieceTest, APaperLayoutIsMarkedAsALayoutAndAShortFileRefusesTheMark)
{
    std::unique_ptr<TsgCADImage> plan = Plan();
    auto sheet = std::make_unique<TsgDXFLayout>();
    sheet->Name = QStringLiteral("布局1");
    TsgDXFLayout* paper = plan->Converter()->AddLayout(std::move(sheet));
    // The current layout decides the letter of the mark: a paper layout gives klcf_L where model
    // space gives klcf_M.
    plan->SetCurrentLayout(paper);
    const QString file = FDir.filePath(QStringLiteral("sheet.dxf"));
    SaveSplitDrawing(plan.get(), file);
    EXPECT_EQ(testsupport::ReadFileBytes(file).mid(16, 6), QByteArray("klcf_L"));

    const QString shortFile = FDir.filePath(QStringLiteral("short.dxf"));
    // Ten bytes, while the mark needs the file to reach offset 21. The write is refused before
    // anything changes, so the file is neither extended nor partly overwritten.
    testsupport::WriteFileBytes(shortFile, "999\r\nshort");
    EXPECT_THROW(WriteSplitMark(shortFile, true), EWriteError);
    EXPECT_EQ(testsupport::ReadFileBytes(shortFile), QByteArray("999\r\nshort"));
}

class SplitLayoutTest : public SplitPieceTest {
protected:
    // A paper layout with a line on the sheet (unless bare) and a viewport showing model space
    // around (CX, CY), 20 x 20 drawing units.
    TsgDXFLayout* Sheet(TsgCADImage& AImage, const QString& AName, double CX, double CY, bool ABare = false,
                        TFPoint ATarget = {})
    {
        // The converter takes ownership of the layout and its entities; the returned pointer is
        // valid as long as the layout stays in the drawing.
        TsgDXFConverter* conv = AImage.Converter();
        auto layout = std::make_unique<TsgDXFLayout>();
        layout->Name = AName;
        TsgDXFLayout* sheet = conv->AddLayout(std::move(layout));
        if (!ABare) {
            auto line = std::make_unique<TsgDXFLine>();
            line->Point1 = {10, 10, 0};
            line->Loads(conv);
            conv->AddEntity(std::move(line), sheet);
        }
        auto vp = std::make_unique<TsgDXFViewport>();
        vp->PSpaceCenter = {50, 50, 0};
        vp->PSpaceWidth = 10;
        vp->PSpaceHeight = 10;
        vp->MSpaceCenter = {CX, CY, 0};
        // Paper height 10 shows 20 units, a scale of 2, so the paper width of 10 also covers 20
        // units: CX and CY plus and minus 10.
        vp->MSpaceHeight = 20;
        vp->ViewTarget = ATarget;
        vp->Loads(conv);
        conv->AddEntity(std::move(vp), sheet);
        return sheet;
    }
    QStringList Names(const TsgCADImage& AImage)
    {
        QStringList names;
        for (int i = 0; i < AImage.LayoutsCount(); ++i)
            names << (AImage.GetLayout(i)->IsModel() ? QStringLiteral("Model") : AImage.GetLayout(i)->Name);
        return names;
    }
};

// The region covers columns 15 to 65. "above" shows columns 30 to 50 and stays despite its height;
// "left" shows -110 to -90 and goes; "elsewhere" shows the same place but stays because its target
// is off the origin. A sheet holding nothing but a viewport goes in both bare cases, even with a
// matching view or target, whereas one without a viewport stays.
TEST_F(SplitLayoutTest, LayoutsAreKeptByTheirViewportsHorizontalOverlapOrTheirTarget)
{
    std::unique_ptr<TsgCADImage> copy = Plan();
    Sheet(*copy, QStringLiteral("above"), 40, 95);            // over the region's columns, far above it
    Sheet(*copy, QStringLiteral("left"), -100, 20);           // wholly left of it
    Sheet(*copy, QStringLiteral("elsewhere"), -100, 20, false, {1, 0, 0});
    Sheet(*copy, QStringLiteral("bare elsewhere"), -100, 20, true, {1, 0, 0});
    Sheet(*copy, QStringLiteral("bare inside"), 40, 20, true);
    auto noViewport = std::make_unique<TsgDXFLayout>();
    noViewport->Name = QStringLiteral("no viewport");
    copy->Converter()->AddLayout(std::move(noViewport));
    // Index 2 is "left", which is about to be removed, so the drawing must fall back to model
    // space instead of keeping a pointer to a deleted layout.
    copy->SetCurrentLayout(copy->GetLayout(2));
    const TCaSplitPiece piece = RectPiece(FSplitter, 15, 35, 65, 5);
    RemoveLayoutsOutsideRegion(&FSplitter, copy.get(), piece.FRect);
    EXPECT_EQ(Names(*copy), (QStringList{QStringLiteral("Model"), QStringLiteral("above"), QStringLiteral("elsewhere"),
                                         QStringLiteral("no viewport")}));
    EXPECT_EQ(copy->CurrentLayout(), copy->GetLayout(0));
}

// The tiny region would exclude nearly everything, yet model space is not subject to pruning, and
// the output stays the same byte for byte.
TEST_F(SplitLayoutTest, AModelOnlyDrawingIsUnchanged)
{
    std::unique_ptr<TsgCADImage> copy = Plan();
    const QByteArray before = TsgCADtoDXF(copy.get()).SaveToBytes();
    RemoveLayoutsOutsideRegion(&FSplitter, copy.get(), TFRect{0, 0, 1, 1});
    EXPECT_EQ(TsgCADtoDXF(copy.get()).SaveToBytes(), before);
    EXPECT_EQ(copy->LayoutsCount(), 1);
}

TEST_F(SplitLayoutTest, TheStepsOfTheViewportTest)
{
    TsgDXFViewport vp;
    vp.PSpaceWidth = 30;
    vp.PSpaceHeight = 10;
    vp.MSpaceCenter = {100, 50, 0};
    vp.MSpaceHeight = 20;
    vp.Loads(nullptr);
    EXPECT_TRUE(IsViewTargetAtOrigin(&vp));
    // The scale is 20 / 10 = 2, so the width shown is 30 * 2 = 60: 100 plus and minus 30 across,
    // 50 plus and minus 10 up. Top is the larger value, as y grows upwards in drawing units.
    EXPECT_EQ(GetViewportModelRect(&vp), (TFRect{70, 60, 130, 40}));
    // An offset in Z alone already counts as a target away from the origin.
    vp.ViewTarget.Z = 1;
    EXPECT_FALSE(IsViewTargetAtOrigin(&vp));
    const TsgDXFViewport unloaded;   // no box computed yet
    EXPECT_EQ(GetViewportModelRect(&unloaded), (TFRect{0, 0, 0, 0}));
    // Left beyond right is invalid, and so is top below bottom. This is the drawing's orientation;
    // a piece's FRect in pixels has top and bottom the other way round.
    EXPECT_TRUE(IsInvalidFRect(TFRect{2, 0, 1, 0}));
    EXPECT_TRUE(IsInvalidFRect(TFRect{0, 0, 1, 1}));
    EXPECT_FALSE(IsInvalidFRect(TFRect{0, 1, 1, 0}));

    struct TCase {
        TFRect B;
        TFRect Region;
        bool Hits;
    };
    // A hit needs one direction, not both. In the third row columns 0 to 9 and 10 to 20 do not
    // meet, but the larger bottom, 15, equals the smaller top, 15. In the second row those are 20
    // and 10, so two boxes sharing the same rows miss.
    const TFRect region{10, 10, 20, 20};
    // The vertical condition holds only where the larger bottom is not below the smaller top:
    // a region of no height inside the viewport's rows.
    for (const TCase& c : {TCase{{20, 500, 30, 600}, region, true},   // touches the region's right edge
                           TCase{{0, 10, 9, 20}, region, false},      // wholly left
                           TCase{{0, 30, 9, 10}, {10, 15, 20, 15}, true},
                           TCase{{21, 0, 30, 5}, region, false}})
        EXPECT_EQ(ViewportHitsRegion(c.B, c.Region), c.Hits) << c.B.Left << "," << c.B.Top;
}

// Writing replaces the old folders instead of merging with them, and keeps the first five of the
// list, so the most recent must be at the front. The raw text is checked because reading the
// folders back says nothing about the neighbouring elements.
TEST_F(SplitPieceTest, SevenFoldersWriteBackFiveAndTheRestOfTheFileStays)
{
    const QString file = FDir.filePath(QStringLiteral("History.xml"));
    testsupport::WriteFileBytes(file, "<?xml version='1.0' encoding='UTF-8'?>\n<History>\n <HISPRJLIST><ITEM>p</ITEM></HISPRJLIST>\n"
                                            " <SplitSaveDir><ITEM>/old/</ITEM></SplitSaveDir>\n <Lib/>\n</History>\n");
    QStringList dirs;
    ASSERT_TRUE(ReadSplitSaveDirs(file, dirs));
    EXPECT_EQ(dirs, QStringList{QStringLiteral("/old/")});
    QStringList seven;
    for (int i = 1; i <= 7; ++i)
        seven << QStringLiteral("/图纸%1/").arg(i);
    ASSERT_TRUE(WriteSplitSaveDirs(file, seven));
    ASSERT_TRUE(ReadSplitSaveDirs(file, dirs));
    EXPECT_EQ(dirs, seven.mid(0, 5));
    const QByteArray text = testsupport::ReadFileBytes(file);
    EXPECT_TRUE(text.contains("<HISPRJLIST>\n  <ITEM>p</ITEM>\n </HISPRJLIST>") || text.contains("<ITEM>p</ITEM>")) << text.constData();
    EXPECT_TRUE(text.contains("<Lib/>")) << text.constData();
}

TEST_F(SplitPieceTest, AMissingElementReadsEmptyAndIsMadeOnWritingAMissingFileIsNotMade)
{
    const QString file = FDir.filePath(QStringLiteral("History.xml"));
    testsupport::WriteFileBytes(file, "<History><Lib/></History>");
    // The list starts filled so that an empty result proves it was cleared. A missing element is a
    // successful read of no folders, unlike a file that cannot be parsed.
    QStringList dirs{QStringLiteral("x")};
    ASSERT_TRUE(ReadSplitSaveDirs(file, dirs));
    EXPECT_TRUE(dirs.isEmpty());
    ASSERT_TRUE(WriteSplitSaveDirs(file, {QStringLiteral("/a/")}));
    ASSERT_TRUE(ReadSplitSaveDirs(file, dirs));
    EXPECT_EQ(dirs, QStringList{QStringLiteral("/a/")});

    const QString missing = FDir.filePath(QStringLiteral("none/History.xml"));
    EXPECT_FALSE(WriteSplitSaveDirs(missing, {QStringLiteral("/a/")}));
    EXPECT_FALSE(QFile::exists(missing));
    const QString damaged = FDir.filePath(QStringLiteral("damaged.xml"));
    testsupport::WriteFileBytes(damaged, "<History><SplitSaveDir>");
    // On a parse failure the caller's list keeps its content, and writing leaves the damaged bytes
    // as they were instead of replacing the file with a fresh one.
    dirs = QStringList{QStringLiteral("kept")};
    EXPECT_FALSE(ReadSplitSaveDirs(damaged, dirs));
    EXPECT_EQ(dirs, QStringList{QStringLiteral("kept")});
    EXPECT_FALSE(WriteSplitSaveDirs(damaged, {QStringLiteral("/a/")}));
    EXPECT_EQ(testsupport::ReadFileBytes(damaged), QByteArray("<History><SplitSaveDir>"));

    // Moving "c", already present, gives c, a, b without a duplicate; "d" is new and is inserted
    // in front.
    QStringList list{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    MoveSplitSaveDirToTop(list, QStringLiteral("c"));
    MoveSplitSaveDirToTop(list, QStringLiteral("d"));
    EXPECT_EQ(list, (QStringList{QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
}

} // namespace
