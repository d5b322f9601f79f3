/*
 * Drives the drawing graphic in two ways: through the factory function that the built library
 * exports, and as a TCaPlandockGraphic made in the test itself. Small DXF texts and green PNG
 * files are written to a temporary folder, and their paths go through the ANSI conversion before a
 * load. Tests that read fit counts, the last zoom or the scale limits build the class directly,
 * while the others work on the interface pointer. A file is loaded before anything is rotated,
 * drawn or cropped, and the result is then judged by its size and single pixels.
 */
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "TestLibrarySymbols.h"
#include "TestSupport.h"
#include "unCaPlandockGraphic.h"
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QTemporaryDir>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The library frees nothing it hands out: the objects stay reachable for the leak checker.
std::vector<plandock::ICaCadGraphic*>& Kept()
{
    // Never destroyed: a static vector's storage is freed before the leak check runs.
    static auto* kept = new std::vector<plandock::ICaCadGraphic*>;
    return *kept;
}

// A drawing of the given lines (x1 y1 x2 y2 each), entities only.
QByteArray Lines(std::initializer_list<std::array<const char*, 4>> ALines)
{
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    // DXF alternates a line with a group code and a line with its value: 0 starts an entity, 8 is
    // its layer, 10 and 20 are the start point, 11 and 21 the end point. The coordinates stay
    // text, so the file holds exactly the digits the test gave.
    for (const auto& l : ALines)
        text += QByteArray("0\nLINE\n8\n0\n10\n") + l[0] + "\n20\n" + l[1] + "\n11\n" + l[2] + "\n21\n" + l[3] + "\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

// Four lines run round from the origin and back to it, so the extents are exactly AW by AH:
// Box("200", "100") is expected to measure 200 x 100 after a load.
QByteArray Box(const char* AW, const char* AH)
{
    return Lines({{"0", "0", AW, "0"}, {AW, "0", AW, AH}, {AW, AH, "0", AH}, {"0", AH, "0", "0"}});
}

class PlandockTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterCadDrawClasses(); }
    QString Write(const QString& AName, const QByteArray& AText)
    {
        const QString path = FDir.filePath(AName);
        testsupport::WriteFileBytes(path, AText);
        return path;
    }
    // The plain green lets the crop test tell picture pixels from the white fill. A failed save
    // marks the test as failed but still returns the path.
    QString Png(const QString& AName, int AW, int AH)
    {
        QImage image(AW, AH, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString path = FDir.filePath(AName);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The bytes are returned by value. Callers take constData() inside the load call itself, which
    // keeps the temporary alive until that call returns; a pointer stored for later would dangle.
    static QByteArray Gbk(const QString& APath) { return StringToAnsi(APath); }
    // Removed with the fixture after each test, while the library's graphics live on in Kept().
    QTemporaryDir FDir;
};

// The graphic through the library, as a host gets it.
plandock::ICaCadGraphic* FromLibrary()
{
    // Loaded once and never unloaded, as the objects it made live on.
    static auto* library = new QLibrary(QStringLiteral(CA_PLANDOCK_LIBRARY));
    // A failed load is recorded and the code goes on: resolve() then finds nothing, so the caller
    // gets a null pointer and stops at its own assertion.
    if (!library->isLoaded() && !library->load())
        ADD_FAILURE() << library->errorString().toStdString();
    auto make = reinterpret_cast<plandock::TCaCadGraphicProc>(library->resolve("CaCadGraphic"));
    if (!make) {
        ADD_FAILURE() << "CaCadGraphic not exported";
        return nullptr;
    }
    // The factory answers through this pointer. It starts as null, so a factory that sets nothing
    // is seen by the callers' ASSERT_NE.
    plandock::ICaCadGraphic* intf = nullptr;
    make(&intf);
    Kept().push_back(intf);
    return intf;
}

} // namespace

TEST_F(PlandockTest, LibraryExportsOnlyTheFactory)
{
    // The whole list is compared, so one more exported symbol fails the test just as a missing
    // factory does.
    const QStringList names = testsupport::DefinedDynamicSymbols(QStringLiteral(CA_PLANDOCK_LIBRARY));
    EXPECT_EQ(names, QStringList{QStringLiteral("CaCadGraphic")});
}

TEST_F(PlandockTest, LibraryObjectAnswersItsIdentifierAndSurvivesRelease)
{
    plandock::ICaCadGraphic* g = FromLibrary();
    ASSERT_NE(g, nullptr);
    void* same = nullptr;
    EXPECT_EQ(g->QueryInterface(plandock::IID_ICaCadGraphic, &same), plandock::S_OK);
    EXPECT_EQ(same, g);
    // Starts out non-null on purpose: only then does the null check below prove that a refused
    // query clears the caller's pointer.
    void* other = g;
    EXPECT_EQ(g->QueryInterface(plandock::TGuid{1, 2, 3, {4}}, &other), plandock::E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    g->AddRef();
    g->Release();
    g->Release();
    // Still usable: releasing frees nothing.
    g->LoadFromFile(Gbk(Png(QStringLiteral("p.png"), 30, 20)).constData());
    EXPECT_EQ(g->Width(), 30);
}

TEST_F(PlandockTest, LoadMeasuresDrawingsAndPictures)
{
    struct TCase {
        const char* Name;
        QString File;
        int Width, Height;
    };
    // A drawing whose larger side passes 32767 is scaled down as a whole. 65534 x 1000 is halved
    // to 32767 x 500; 10 x 100000 is scaled by 0.32767, and 3.28 becomes 3. Smaller drawings and
    // pictures keep their own size.
    const TCase cases[] = {
        {"drawing, larger side capped at 32767", Write(QStringLiteral("wide.dxf"), Lines({{"0", "0", "65534", "1000"}})),
         32767, 500},
        {"drawing, taller side capped", Write(QStringLiteral("tall.dxf"), Lines({{"0", "0", "10", "100000"}})), 3, 32767},
        {"drawing within the limit", Write(QStringLiteral("box.dxf"), Box("200", "100")), 200, 100},
        {"picture at its own size", Png(QStringLiteral("p.png"), 300, 200), 300, 200},
        {"picture with a Chinese name", Png(QStringLiteral("图纸一.png"), 64, 48), 64, 48},
        {"drawing with a Chinese name", Write(QStringLiteral("平面图.dxf"), Box("40", "30")), 40, 30},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new object for each case, so a size left from the case before cannot pass for the
        // right one.
        plandock::ICaCadGraphic* g = FromLibrary();
        ASSERT_NE(g, nullptr);
        g->LoadFromFile(Gbk(c.File).constData());
        EXPECT_EQ(g->Width(), c.Width);
        EXPECT_EQ(g->Height(), c.Height);
    }
}

TEST_F(PlandockTest, UnreadableFileRaisesAndKeepsTheLoadedPicture)
{
    plandock::ICaCadGraphic* g = FromLibrary();
    ASSERT_NE(g, nullptr);
    g->LoadFromFile(Gbk(Png(QStringLiteral("p.png"), 30, 20)).constData());
    // Three ways to fail: no file at all, content that does not match its extension, and a DXF
    // that breaks off at a coordinate which is no number.
    const QString damaged[] = {FDir.filePath(QStringLiteral("missing.dxf")), Write(QStringLiteral("bad.png"), "not a png"),
                               Write(QStringLiteral("bad.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx")};
    // All three loads hit the same object, so the 30 x 20 picture has to outlast several failures
    // in a row. A load that dropped the old picture before the new one was read would fail here.
    for (const QString& file : damaged) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_ANY_THROW(g->LoadFromFile(Gbk(file).constData()));
        EXPECT_EQ(g->Width(), 30);
        EXPECT_EQ(g->Height(), 20);
    }
}

TEST_F(PlandockTest, RenderingIsFittedOnlyWhenTheZoomLeavesTheBand)
{
    struct TCase {
        const char* Name;
        double Shrink, Growth;     // percent; negative leaves the range as it starts (0, 0)
        std::vector<double> Zooms; // drawn one after another after the load (last zoom 1)
        std::vector<int> Refits;   // fits after each, the load's not counted
        double LastZoom;
    };
    // The band is measured from the zoom last fitted, not the one last drawn. With 10 % growth,
    // 1.05 stays under 1.1; 1.2 is fitted and moves the limit to 1.32, so 1.25 is reused and 1.4
    // fitted. With 90 % shrink, 0.05 is below a tenth of the fitted 1 and is fitted, although 0.11
    // was drawn in between; 0.004 is then below 0.005.
    const TCase cases[] = {
        {"no band: each new zoom", -1, -1, {2, 2, 1, 1}, {1, 1, 2, 2}, 1},
        {"growth 10 %: 1.05 reuses, 1.2 fits", -1, 10, {1.05, 1.2, 1.25, 1.4}, {0, 1, 1, 2}, 1.4},
        {"shrink 90 %: down to a tenth reuses", 90, -1, {0.5, 0.11, 0.05, 0.004}, {0, 0, 1, 2}, 0.004},
    };
    const QString file = Write(QStringLiteral("box.dxf"), Box("200", "100"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaPlandockGraphic g;
        if (c.Shrink >= 0 || c.Growth >= 0)
            g.SetCADScaleRange(c.Shrink, c.Growth);
        g.LoadFromFile(Gbk(file).constData());
        // Loading fits as well, so the counts are taken relative to this value.
        const int loaded = g.RefitCount();
        for (size_t i = 0; i < c.Zooms.size(); ++i) {
            // The buffer takes the size of the client rectangle, 50 x 40, whatever the zoom makes
            // of the 200 x 100 drawing.
            TBitmap32* b = g.DrawCadToBuffer(c.Zooms[i], 0, 0, TRect{0, 0, 50, 40});
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Width(), 50);
            EXPECT_EQ(b->Height(), 40);
            EXPECT_EQ(g.RefitCount() - loaded, c.Refits[i]) << "zoom " << c.Zooms[i];
        }
        EXPECT_DOUBLE_EQ(g.LastZoom(), c.LastZoom);
    }
}

TEST_F(PlandockTest, ScaleRangeLimits)
{
    struct TCase {
        double Shrink, Growth, ShrinkLimit, GrowthLimit;
    };
    // Percentages become fractions within limits: a shrink of 0 or 50 is raised to 0.9 and 95
    // gives 0.95, while a growth of 900 or 2000 ends at 9. Negative values leave 0 on a new
    // object, which differs from a shrink of 0.
    const TCase cases[] = {
        {50, 10, 0.9, 0.1}, {95, 2000, 0.95, 9}, {-1, -1, 0, 0}, {0, 900, 0.9, 9}, {100, 0, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Shrink << " / " << c.Growth);
        TCaPlandockGraphic g;
        g.SetCADScaleRange(c.Shrink, c.Growth);
        EXPECT_DOUBLE_EQ(g.ShrinkLimit(), c.ShrinkLimit);
        EXPECT_DOUBLE_EQ(g.GrowthLimit(), c.GrowthLimit);
    }
}

TEST_F(PlandockTest, RotateSwapsTheSizeOfDrawingsOnly)
{
    struct TCase {
        const char* Name;
        bool Picture;
        double Angle;
        int Width, Height;
    };
    // A quarter turn swaps the 200 x 100 of a drawing and a half turn keeps it. A picture reports
    // 200 x 100 even after 90 degrees.
    const TCase cases[] = {
        {"drawing, 90", false, 90, 100, 200},
        {"drawing, 270", false, 270, 100, 200},
        {"drawing, 180", false, 180, 200, 100},
        {"picture, 90", true, 90, 200, 100},
    };
    const QString drawing = Write(QStringLiteral("box.dxf"), Box("200", "100"));
    const QString picture = Png(QStringLiteral("p.png"), 200, 100);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        plandock::ICaCadGraphic* g = FromLibrary();
        ASSERT_NE(g, nullptr);
        g->LoadFromFile(Gbk(c.Picture ? picture : drawing).constData());
        g->Rotate(c.Angle);
        EXPECT_EQ(g->Width(), c.Width);
        EXPECT_EQ(g->Height(), c.Height);
        // The client is built from the size reported after the turn, so the buffer of the drawing
        // at 90 degrees is 100 wide.
        TBitmap32* b = g->DrawCadToBuffer(1, 0, 0, TRect{0, 0, g->Width(), g->Height()});
        EXPECT_EQ(b->Width(), c.Width);
    }
}

TEST_F(PlandockTest, CropWritesTheFittedClientAsABitmapFile)
{
    const QString file = Write(QStringLiteral("box.dxf"), Box("800", "600"));
    TCaPlandockGraphic g;
    g.LoadFromFile(Gbk(file).constData());
    const int loaded = g.RefitCount();

    // Without a stream the call is refused before any fitting: neither the fit count nor the last
    // zoom may change.
    EXPECT_FALSE(g.CreateCropNewImage(2, 0, 0, TRect{0, 0, 400, 300}, 200, 200, nullptr));
    EXPECT_EQ(g.RefitCount(), loaded);
    EXPECT_DOUBLE_EQ(g.LastZoom(), 1);

    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    // The 400 x 300 client has to fit into 200 x 200, so the factor is min(0.5, 0.67) = 0.5 and
    // the bitmap 200 x 150. The drawing zoom is scaled alike, 2 * 0.5 = 1. That equals the zoom
    // before the call, yet one more fit is counted.
    ASSERT_TRUE(g.CreateCropNewImage(2, 0, 0, TRect{0, 0, 400, 300}, 200, 200, &stream));
    EXPECT_EQ(stream.data().left(2), QByteArray("BM"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(stream.data(), "BMP"));
    EXPECT_EQ(back.size(), QSize(200, 150));
    EXPECT_EQ(g.RefitCount(), loaded + 1);
    EXPECT_DOUBLE_EQ(g.LastZoom(), 2 * 0.5);

    QBuffer empty;
    empty.open(QIODevice::WriteOnly);
    // The stream is writable here, so the refusal comes from the client of zero width.
    EXPECT_FALSE(g.CreateCropNewImage(1, 0, 0, TRect{0, 0, 0, 300}, 200, 200, &empty));
    // A stream that takes nothing fails rather than reporting success.
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(g.CreateCropNewImage(1, 0, 0, TRect{0, 0, 400, 300}, 200, 200, &readOnly));
}

TEST_F(PlandockTest, CropThroughTheLibraryReadsBack)
{
    plandock::ICaCadGraphic* g = FromLibrary();
    ASSERT_NE(g, nullptr);
    g->LoadFromFile(Gbk(Png(QStringLiteral("p.png"), 300, 200)).constData());
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    ASSERT_TRUE(g->CreateCropNewImage(1, 0, 0, TRect{0, 0, 400, 300}, 200, 200, &stream));
    QImage back;
    ASSERT_TRUE(back.loadFromData(stream.data(), "BMP"));
    ASSERT_EQ(back.size(), QSize(200, 150));
    // The picture covers the left 150 x 100 of the crop, the fill colour the rest.
    EXPECT_EQ(back.pixel(10, 10) & 0xFFFFFF, QColor(Qt::green).rgb() & 0xFFFFFF);
    // No fill colour was set, so this is the default white. The mask drops the alpha byte and
    // compares the colour alone.
    EXPECT_EQ(back.pixel(190, 140) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PlandockTest, PixelsShowFillBackgroundAndDefaultColours)
{
    // A 100 x 100 square drawn at (10, 10) of a 130 x 130 client, in a fill colour of red.
    struct TCase {
        const char* Name;
        bool White, BlackWhite, BlackWhiteFirst;
        TColor32 Background, Line;
    };
    // Lines take the colour opposite to the background, and black and white mode changes neither
    // for this square. The third case calls the two setters in the other order, which must give
    // the same picture.
    const TCase cases[] = {
        {"dark", false, false, false, clBlack32, clWhite32},
        {"dark, black and white", false, true, false, clBlack32, clWhite32},
        {"dark, black and white set first", false, true, true, clBlack32, clWhite32},
        {"white", true, false, false, clWhite32, clBlack32},
        {"white, black and white", true, true, false, clWhite32, clBlack32},
    };
    const QString file = Write(QStringLiteral("square.dxf"), Box("100", "100"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        plandock::ICaCadGraphic* g = FromLibrary();
        ASSERT_NE(g, nullptr);
        g->LoadFromFile(Gbk(file).constData());
        // A TColor holds its bytes as blue, green, red, so 0x0000FF is red; in the ARGB pixels of
        // the buffer the same colour reads 0xFFFF0000.
        g->SetFillColor(0x0000FF);
        if (c.BlackWhiteFirst)
            g->SetBlackWhiteMode(c.BlackWhite);
        g->SetWhiteBackground(c.White);
        if (!c.BlackWhiteFirst)
            g->SetBlackWhiteMode(c.BlackWhite);
        // The offset of -10 moves the square to 10..110 in both directions. Pixels (3, 3) and
        // (125, 125) thus lie outside it in the fill colour, and (60, 60) lies inside on the
        // background.
        TBitmap32* b = g->DrawCadToBuffer(1, -10, -10, TRect{0, 0, 130, 130});
        ASSERT_EQ(b->Width(), 130);
        EXPECT_EQ(b->Pixel(3, 3), 0xFFFF0000u);
        EXPECT_EQ(b->Pixel(125, 125), 0xFFFF0000u);
        EXPECT_EQ(b->Pixel(60, 60), c.Background);
        // Row 60 crosses both upright sides. At least two pixels must have the line colour, and
        // none may have a colour besides line, background and fill, which rules out blended edges.
        int line = 0, other = 0;
        for (int x = 0; x < 130; ++x) {
            const TColor32 p = b->Pixel(x, 60);
            line += p == c.Line;
            other += p != c.Line && p != c.Background && p != 0xFFFF0000u;
        }
        EXPECT_GE(line, 2) << "both upright sides";
        EXPECT_EQ(other, 0);
    }
}

TEST_F(PlandockTest, TwoObjectsRenderIndependently)
{
    plandock::ICaCadGraphic* a = FromLibrary();
    plandock::ICaCadGraphic* b = FromLibrary();
    ASSERT_TRUE(a && b);
    a->LoadFromFile(Gbk(Write(QStringLiteral("box.dxf"), Box("100", "100"))).constData());
    b->LoadFromFile(Gbk(Png(QStringLiteral("p.png"), 40, 30)).constData());
    a->SetFillColor(0x0000FF);
    TBitmap32* ra = a->DrawCadToBuffer(1, 0, 0, TRect{0, 0, 120, 120});
    // A deep copy: a plain QImage copy shares its pixels with the buffer, so drawing into them
    // directly could change both sides and hide the difference.
    const QImage before = ra->Image().copy();
    // At zoom 2 the 40 x 30 picture covers 80 x 60 of the 90 x 70 client, so pixel (85, 65) shows
    // the fill. It must not be the red set on the other object.
    TBitmap32* rb = b->DrawCadToBuffer(2, 0, 0, TRect{0, 0, 90, 70});
    EXPECT_NE(ra, rb);
    EXPECT_EQ(rb->Width(), 90);
    EXPECT_EQ(ra->Width(), 120);
    EXPECT_EQ(ra->Image(), before);
    EXPECT_EQ(rb->Pixel(85, 65), clWhite32) << "b keeps its own white fill";
    EXPECT_EQ(a->Width(), 100);
    EXPECT_EQ(b->Width(), 40);
}

TEST_F(PlandockTest, PublicSampleDrawingsRenderThroughTheLibrary)
{
    const struct {
        const char* File;
    } cases[] = {{"cad/sample_r14.dxf"}, {"cad/entities-2d.dxf"}, {"cad/dwg/v_r14.dwg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        plandock::ICaCadGraphic* g = FromLibrary();
        ASSERT_NE(g, nullptr);
        const QString file = testsupport::FixtureDir() + QLatin1Char('/') + QString::fromLatin1(c.File);
        g->LoadFromFile(Gbk(file).constData());
        ASSERT_GT(g->Width(), 0);
        ASSERT_GT(g->Height(), 0);
        // With this and the default white fill, pixels that are not white come from the drawing
        // itself, which is what the count below relies on.
        g->SetWhiteBackground(true);
        // The whole drawing fitted into 400 x 300.
        const double zoom = std::min(400.0 / g->Width(), 300.0 / g->Height());
        TBitmap32* b = g->DrawCadToBuffer(zoom, 0, 0, TRect{0, 0, 400, 300});
        ASSERT_EQ(b->Width(), 400);
        int drawn = 0;
        for (int y = 0; y < b->Height(); ++y)
            for (int x = 0; x < b->Width(); ++x)
                drawn += b->Pixel(x, y) != clWhite32;
        EXPECT_GT(drawn, 50) << "the drawing shows";
        // Keeps the picture for a look by eye. The result of save() is not checked, so a failed
        // write does not fail the test.
        b->Image().save(QStringLiteral("/tmp/h197-plandock-%1.png").arg(QFileInfo(file).baseName()));
    }
}

namespace {

struct TProgressCall {
    void* Sender;
    TProgressStage Stage;
    int Percent;
};

// The callback is a plain function without a context of its own, so its calls are gathered in this
// one list for the whole process. Tests clear it before they load.
std::vector<TProgressCall>& ProgressCalls()
{
    static auto* calls = new std::vector<TProgressCall>;
    return *calls;
}

void RecordProgress(void* ASender, TProgressStage AStage, quint8 APercent, bool, const QRect&, const char*)
{
    ProgressCalls().push_back({ASender, AStage, APercent});
}

} // namespace

TEST_F(PlandockTest, ProgressOfALoadReachesThePlainCallback)
{
    plandock::ICaCadGraphic* g = FromLibrary();
    ASSERT_NE(g, nullptr);
    ProgressCalls().clear();
    g->SetProgress(RecordProgress);
    g->LoadFromFile(Gbk(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf")).constData());
    ASSERT_FALSE(ProgressCalls().empty());
    // Below any real percentage, so a first report of 0 passes. Equal values may follow each
    // other, but the percentage must not fall.
    int last = -1;
    for (const TProgressCall& c : ProgressCalls()) {
        // Compared as plain addresses: the sender has to be the very interface pointer the host
        // holds.
        EXPECT_EQ(c.Sender, g);
        EXPECT_GE(c.Percent, last);
        last = c.Percent;
    }
    EXPECT_EQ(ProgressCalls().back().Percent, 100);
    EXPECT_EQ(ProgressCalls().back().Stage, pgsEnding);

    // Without a callback nothing is reported.
    g->SetProgress(nullptr);
    ProgressCalls().clear();
    g->LoadFromFile(Gbk(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf")).constData());
    EXPECT_TRUE(ProgressCalls().empty());
}
