// The snap marks: the symbol of each kind by pixels, captions and anchors, the leader and the
// caption, and the registry that creates them by name.
#include "BusiModel/geometry/unBitmapText.h"
#include "Drawing/recognition/unCaCadSnapDrawing.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include "../geometry/DrawingTestSupport.h"
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {

constexpr TColor32 kRed = 0xFFFF0000;

// Reddish: what red ink leaves on white, fully or partly covered.
bool IsReddish(TColor32 c)
{
    return c != kWhite && RedComponent(c) == 255 && GreenComponent(c) == BlueComponent(c);
}

std::unique_ptr<TCaBaseSnapDrawing> MakeMark(const QString& AName)
{
    RegisterRecognitionClasses();
    auto mark = TCaSnapDrawFactory::GetInstance().CreateSnapDrawingByName(AName);
    EXPECT_NE(mark, nullptr) << AName.toStdString();
    return mark;
}

// Ink in the rectangle [x0, x1] x [y0, y1] (inclusive) of the buffer.
QRect InkBoxIn(const TBitmap32& b, int x0, int y0, int x1, int y1)
{
    QRect box;
    for (int y = std::max(0, y0); y <= std::min(b.Height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(b.Width() - 1, x1); ++x)
            if (b.Pixel(x, y) != kWhite)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Some ink on a pixel next to (X, Y) (3 x 3): anti-aliased lines spread over neighbours.
bool InkNear(const TBitmap32& b, double X, double Y)
{
    const int x = int(std::floor(X)), y = int(std::floor(Y));
    return !InkBoxIn(b, x - 1, y - 1, x + 1, y + 1).isNull();
}

struct SymbolCase {
    const char* Name;
    TFloatPoint At;
    const char* Label;
    double SnapX, SnapY;
    QRect Box;       // of the symbol's pixels
    int Pixels;      // how many there are
    bool Invisible;  // with a colour of alpha 0
};

} // namespace

TEST(SnapMarks, EachDrawsOnlyItsSymbolWithoutTheHintAndAnchorsItsCaption)
{
    const SymbolCase cases[] = {
        // Frames 45..54 x 35..44 and 44..55 x 34..45 (right and bottom edges exclusive).
        {"TCaSnapDrawingRect", {50.7f, 40.9f}, "构件端点", 55, 35, QRect(QPoint(44, 34), QPoint(55, 45)), 36 + 44, false},
        // Two diagonals of 15 pixels, each without its last one, crossing at (50, 40).
        {"TCaSnapDrawingfork", {50.7f, 40.9f}, "边吸附点", 57, 33, QRect(QPoint(43, 33), QPoint(56, 47)), 27, true},
        // Three sides, each ending where the next begins.
        {"TCaSnapDrawingCad", {50.7f, 40.9f}, "底图吸附点", 55, 35, QRect(QPoint(45, 35), QPoint(55, 45)), 30, false},
    };
    for (const SymbolCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const TColor32 color : {kRed, TColor32(0x00FF0000)}) {
            SCOPED_TRACE(color);
            auto mark = MakeMark(c.Name);
            ASSERT_NE(mark, nullptr);
            TBitmap32 b = WhiteBuffer(100, 100);
            mark->DrawToBuffer(b, c.At, color);
            EXPECT_EQ(mark->GetvLabel(), QString::fromUtf8(c.Label));
            EXPECT_EQ(mark->GetSnapX(), c.SnapX);
            EXPECT_EQ(mark->GetSnapY(), c.SnapY);
            if (color == kRed || !c.Invisible) {
                EXPECT_EQ(InkBox(b), c.Box);
                EXPECT_EQ(CountInk(b), c.Pixels);
                EXPECT_EQ(CountPixels(b, [](TColor32 p) { return p == kRed; }), c.Pixels) << "opaque red only";
            } else {
                EXPECT_EQ(CountInk(b), 0) << "the cross keeps the colour's alpha";
            }
        }
    }
}

TEST(SnapMarks, CoordinatesAreTruncatedTowardsZeroOneByOne)
{
    // Each coordinate is truncated after the offset is added: at x = -0.5 the square's right
    // edge is trunc(4.5) = 4, not trunc(-0.5) + 5; anchors above the buffer go towards zero.
    {
        auto mark = MakeMark("TCaSnapDrawingRect");
        TBitmap32 b = WhiteBuffer(40, 40);
        mark->DrawToBuffer(b, {-0.5f, 20.5f}, kRed);
        EXPECT_EQ(mark->GetSnapX(), 4);
        EXPECT_EQ(mark->GetSnapY(), 15);
        EXPECT_EQ(InkBox(b), QRect(QPoint(0, 14), QPoint(4, 25)));
        for (int y = 15; y <= 24; ++y)
            EXPECT_EQ(b.Pixel(3, y), kRed) << y;   // inner frame's right side
        for (int y = 14; y <= 25; ++y)
            EXPECT_EQ(b.Pixel(4, y), kRed) << y;   // outer frame's right side
        EXPECT_EQ(b.Pixel(2, 20), kWhite);
    }
    const struct {
        const char* Name;
        TFloatPoint At;
        double SnapX, SnapY;
    } anchors[] = {
        {"TCaSnapDrawingCad", {20.5f, 2.5f}, 25, -2},    // trunc(-2.5)
        {"TCaSnapDrawingfork", {20.5f, 4.5f}, 27, -2},
        {"TCaSnapDrawingRect", {-10.25f, -3.75f}, -5, -8},
    };
    for (const auto& a : anchors) {
        auto mark = MakeMark(a.Name);
        TBitmap32 b = WhiteBuffer(40, 40);
        mark->DrawToBuffer(b, a.At, kRed);
        EXPECT_EQ(mark->GetSnapX(), a.SnapX) << a.Name;
        EXPECT_EQ(mark->GetSnapY(), a.SnapY) << a.Name;
    }
}

TEST(SnapMarks, TheHintDrawsALeaderUpAndRightAndTheCaptionBesideItsEnd)
{
    auto mark = MakeMark("TCaSnapDrawingRect");
    mark->SetIsShowSnapHint(true);
    TBitmap32 b = WhiteBuffer(300, 300);
    mark->DrawToBuffer(b, {100, 200}, kRed);
    EXPECT_EQ(b.Font.Name, QStringLiteral("宋体"));
    EXPECT_EQ(b.Font.Size, 12);
    EXPECT_EQ(b.Font.Color, clRed);

    // From the anchor (105, 195), 20 pixels at -60 degrees to (115, 177.68), then 10 to the right.
    const double ax = 105, ay = 195, bx = 115, by = 195 - 20 * std::sin(std::acos(-1.0) / 3);
    EXPECT_NEAR(by, 177.7, 0.05);
    for (double t = 0.2; t < 0.85; t += 0.1) {
        EXPECT_TRUE(InkNear(b, ax + t * (bx - ax), ay + t * (by - ay))) << t;
        EXPECT_TRUE(InkNear(b, bx + t * 10, by)) << t;
    }
    // Nothing beside the leader: left of it above the symbol, nor between it and the caption's row.
    EXPECT_TRUE(InkBoxIn(b, 90, 160, 104, 192).isNull());
    EXPECT_TRUE(InkBoxIn(b, 105, 160, 125, 172).isNull());
    EXPECT_TRUE(InkBoxIn(b, 118, 183, 125, 194).isNull());

    // The caption: its cell starts 1.5 pixels after the leader's end (x = trunc(126.5)),
    // centred on it vertically.
    int h = 0, w = 0;
    GetMultiLineTextSize(b, mark->GetvLabel(), h, w);
    ASSERT_GT(w, 20);
    const int left = 126, top = int(by - h * 0.5);
    const QRect caption = InkBoxIn(b, left, 0, b.Width() - 1, b.Height() - 1);
    ASSERT_FALSE(caption.isNull());
    EXPECT_TRUE(QRect(left, top, w, h).contains(caption)) << caption.x() << "," << caption.y() << " "
                                                         << caption.width() << "x" << caption.height();
    EXPECT_GT(caption.width(), w / 2);
    EXPECT_NEAR(caption.center().y(), by, h / 4.0);
    const int red = CountPixels(b, [](TColor32 c) { return c != kWhite && IsReddish(c); });
    EXPECT_EQ(red, CountInk(b)) << "leader and caption are red";
}

TEST(SnapMarks, TheLeaderKeepsItsPixelLengthAtAnyMagnification)
{
    // The anchor is taken through the view's offsets and magnification; the leader's length
    // is divided by the magnification first, so on the buffer it stays 20 and 10 pixels.
    auto mark = MakeMark("TCaSnapDrawingfork");
    mark->SetIsShowSnapHint(true);
    mark->SetvLabel(QStringLiteral("边吸附点"));
    mark->SetSnapX(50.9);
    mark->SetSnapY(100.2);
    TBitmap32 b = WhiteBuffer(200, 240);
    mark->DrawLabelToBuffer(b, 10, 5, 30, 20, 2, 1, 1);
    // A at ((10 + 50) * 2 - 30, (5 + 100) * 2 - 20) = (90, 190), B 20 pixels away at -60 degrees.
    const double ax = 90, ay = 190, bx = 100, by = 190 - 20 * std::sin(std::acos(-1.0) / 3);
    EXPECT_TRUE(InkNear(b, (ax + bx) / 2, (ay + by) / 2));
    EXPECT_TRUE(InkNear(b, bx + 5, by));
    EXPECT_TRUE(InkBoxIn(b, 0, 0, 87, 239).isNull());
    EXPECT_TRUE(InkBoxIn(b, 0, 193, 199, 239).isNull());
    EXPECT_FALSE(InkBoxIn(b, 111, 160, 199, 185).isNull()) << "the caption after x = 110 + 1.5";
}

TEST(SnapMarks, NoHintNoLeaderEvenWhenAskedDirectly)
{
    auto mark = MakeMark("TCaSnapDrawingCad");
    mark->SetvLabel(QStringLiteral("底图吸附点"));
    mark->SetSnapX(50);
    mark->SetSnapY(50);
    TBitmap32 b = WhiteBuffer(100, 100);
    mark->DrawLabelToBuffer(b, 0, 0, 0, 0, 1, 1, 1);
    EXPECT_EQ(CountInk(b), 0);
}

TEST(SnapDrawFactory, KeepsTheMarksSortedByUpperCaseNameWhateverTheOrderOfRegistration)
{
    std::array<const TClassRef*, 3> classes{
        TCaSnapDrawingRect::StaticClass(), TCaSnapDrawingCad::StaticClass(), TCaSnapDrawingfork::StaticClass()};
    std::sort(classes.begin(), classes.end());
    do {
        TCaSnapDrawFactory factory;
        EXPECT_EQ(factory.IndexOf("TCaSnapDrawingRect"), -1) << "empty";
        for (const TClassRef* cls : classes) {
            const int at = factory.RegisterClass(cls);
            EXPECT_EQ(at, factory.IndexOf(cls->ClassName()));
        }
        ASSERT_EQ(factory.Count(), 3);
        EXPECT_EQ(factory.GetClass(0), TCaSnapDrawingCad::StaticClass());
        EXPECT_EQ(factory.GetClass(1), TCaSnapDrawingfork::StaticClass());
        EXPECT_EQ(factory.GetClass(2), TCaSnapDrawingRect::StaticClass());
    } while (std::next_permutation(classes.begin(), classes.end()));
}

TEST(SnapDrawFactory, LooksUpByAnyCaseRefusesDuplicatesAndCreatesByName)
{
    TCaSnapDrawFactory factory;
    EXPECT_EQ(factory.GetKey("TCaSnapDrawingfork"), "TCASNAPDRAWINGFORK");
    EXPECT_EQ(factory.RegisterClass(TCaSnapDrawingRect::StaticClass()), 0);
    EXPECT_EQ(factory.RegisterClass(TCaSnapDrawingfork::StaticClass()), 0);
    EXPECT_EQ(factory.RegisterClass(TCaSnapDrawingRect::StaticClass()), -1);
    EXPECT_EQ(factory.Count(), 2);

    EXPECT_EQ(factory.GetClassByName("tcasnapdrawingrect"), TCaSnapDrawingRect::StaticClass());
    EXPECT_EQ(factory.IndexOf("TCASNAPDRAWINGFORK"), 0);
    EXPECT_EQ(factory.GetClass(-1), nullptr);
    EXPECT_EQ(factory.GetClass(factory.Count()), nullptr);
    EXPECT_EQ(factory.GetClassByName("TCaSnapDrawingCad"), nullptr);

    const auto made = factory.CreateSnapDrawingByName("TCASNAPDRAWINGRECT");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "TCaSnapDrawingRect");
    EXPECT_TRUE(made->GetvLabel().isEmpty());
    EXPECT_EQ(made->GetSnapX(), 0);
    EXPECT_EQ(made->GetSnapY(), 0);
    EXPECT_FALSE(made->GetIsShowSnapHint());
    EXPECT_EQ(factory.CreateSnapDrawingByName("TCaSnapDrawingCad"), nullptr);
    EXPECT_EQ(factory.CreateSnapDrawingByName(QString()), nullptr);
    EXPECT_EQ(factory.CreateSnapDrawingByName("TCaBaseSnapDrawing"), nullptr);

    factory.UnregisterClass(TCaSnapDrawingCad::StaticClass());   // absent: nothing
    EXPECT_EQ(factory.Count(), 2);
    factory.UnregisterClass(TCaSnapDrawingfork::StaticClass());
    EXPECT_EQ(factory.Count(), 1);
    EXPECT_EQ(factory.IndexOf("TCaSnapDrawingfork"), -1);
}

TEST(SnapDrawFactory, TheLibraryRegistersTheThreeMarksOnce)
{
    RegisterRecognitionClasses();
    RegisterRecognitionClasses();
    const TCaSnapDrawFactory& factory = TCaSnapDrawFactory::GetInstance();
    EXPECT_EQ(factory.Count(), 3);
    for (const char* name : {"TCaSnapDrawingCad", "TCaSnapDrawingfork", "TCaSnapDrawingRect"}) {
        const auto mark = factory.CreateSnapDrawingByName(QString::fromLatin1(name).toLower());
        ASSERT_NE(mark, nullptr) << name;
        EXPECT_EQ(mark->ClassName(), QString::fromLatin1(name));
    }
}

TEST(SnapMarks, ThePictureOfTheThreeMarksWithTheirCaptions)
{
    TBitmap32 b = WhiteBuffer(360, 90);
    const std::pair<const char*, TFloatPoint> marks[] = {
        {"TCaSnapDrawingRect", {20, 60}}, {"TCaSnapDrawingfork", {140, 60}}, {"TCaSnapDrawingCad", {250, 60}}};
    for (const auto& [name, at] : marks) {
        // As the page draws it: made by name, hint on, opaque red, then freed.
        auto mark = MakeMark(name);
        mark->SetIsShowSnapHint(true);
        mark->DrawToBuffer(b, at, kRed);
    }
    for (const auto& [name, at] : marks) {
        // Each mark and its caption: ink right of its symbol, above it.
        EXPECT_FALSE(InkBoxIn(b, int(at.X) + 20, 20, int(at.X) + 80, 45).isNull()) << name;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(b.Image().save(dir.filePath("snapmarks.png")));
    const QByteArray keep = qgetenv("CA_KEEP_PICTURES");
    if (!keep.isEmpty())
        b.Image().save(QDir(QString::fromLocal8Bit(keep)).filePath("snapmarks.png"));
}
