#include "ComponentGraphicsTestSupport.h"
#include "RunDrawingTestSupport.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {

using namespace rundraw;

constexpr double kMagnification = 0.1;
constexpr TColor32 kIconBody = 0xFF8000C0;   // purple, with a yellow top edge
constexpr TColor32 kIconEdge = 0xFFFFFF00;
constexpr TColor32 kBlack = 0xFF000000;

// One page as the user sees it, drawn at magnification 0.1 into 800 x 600 pixels (a pixel is
// ten drawing units): a pipe with its remark label, a duct, devices with and without icons,
// one of them standing on a slanted pipe, an area and a segment.
class PagePicture : public TComponentGraphicsTest {
protected:
    void SetUp() override
    {
        TComponentGraphicsTest::SetUp();
        FillRules();
        FGComp->Icon = SolidBitmap(24, 12, kIconBody);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 24; ++x)
                FGComp->Icon.SetPixel(x, y, kIconEdge);

        auto [pipe, pipeSection] = AddComponent<TRunComponent>();
        pipe->SetName(U("给水管"));
        pipe->Params.Exprs = {{U("公称管径D_0"), U("100")}, {U("构件名称"), U("给水管")}};
        pipe->Spec = U("给排水");
        pipe->Category = U("管道");
        pipe->ShowHint = true;
        FShapes.push_back(NewShapeOf(pipeSection, TCaShapeLine::StaticClass(), {{500, 1000}, {3000.5, 1000}}));

        auto [duct, ductSection] = AddComponent<TRunComponent>();
        duct->Wide = true;
        duct->Width = 400;
        duct->Color = 0x0080FF;   // orange
        FShapes.push_back(NewShapeOf(ductSection, TCaShapeLine::StaticClass(), {{4000, 1500}, {7500, 1500}}));

        auto [area, areaSection] = AddComponent<TGraphicComponent>();
        area->Color = 0x00C000;
        FShapes.insert(FShapes.begin(), NewShapeOf(areaSection, TCaShapeArea::StaticClass(),
                                                   {{500, 3500}, {3500, 3500}, {3500, 5500}, {500, 5500}}));

        auto [segment, segmentSection] = AddComponent<TRunComponent>();
        segment->ShowHint = true;
        FShapes.push_back(NewShapeOf(segmentSection, TCaShapeSegment::StaticClass(), {{4300, 5700}, {7500, 5700}}));

        auto [slanted, slantedSection] = AddComponent<TRunComponent>();
        TCaDigitizerShape* host = NewShapeOf(slantedSection, TCaShapeLine::StaticClass(), {{4000, 3000}, {7000, 5000}});
        FShapes.push_back(host);

        FShapes.push_back(NewShapeOf(FGSection, TCaShapePoint::StaticClass(), {{1000, 2500}, {2000, 2500}}));
        auto [octagon, octagonSection] = AddComponent<TGraphicComponent>();
        octagon->Color = 0x00A000;
        FShapes.push_back(NewShapeOf(octagonSection, TCaShapePoint::StaticClass(), {{3000, 2500}}));

        // The valve stands on the slanted pipe, its icon along the pipe.
        auto [valve, valveSection] = AddComponent<TGraphicComponent>();
        valve->Parasitic = true;
        valve->Icon = FGComp->Icon;
        TCaDigitizerShape* onPipe = NewShapeOf(valveSection, TCaShapePoint::StaticClass(), {});
        TCaPointList* points = onPipe->GetPointList();
        FValve = dynamic_cast<TCaParasiticPoint*>(
            points->GetPoint(points->AddPoint(5500, 4000, TCaParasiticPoint::StaticClass())));
        ASSERT_NE(FValve, nullptr);
        host->GetParasiticPointList()->Add(FValve);
        FValve->SetFirstPoint(dynamic_cast<TCaDigitizerPoint*>(host->GetPointList()->GetPoint(0)));
        FValve->SetSecondPoint(dynamic_cast<TCaDigitizerPoint*>(host->GetPointList()->GetPoint(1)));
        FShapes.push_back(onPipe);
    }
    void TearDown() override
    {
        RemarkRuleList.reset();
        TComponentGraphicsTest::TearDown();
    }
    TBitmap32 DrawPage(TColor32 ABackground) const
    {
        TBitmap32 b(800, 600);
        b.Clear(ABackground);
        for (TCaDigitizerShape* s : FShapes)
            s->ShapeGraphic()->DrawToBuffer(b.BoundsRect(), b, 0, 0, 0, 0, kMagnification, 1, 1, false);
        return b;
    }

    std::vector<TCaDigitizerShape*> FShapes;
    TCaParasiticPoint* FValve = nullptr;
};

int InkIn(const TBitmap32& B, const QRect& R, TColor32 ABackground)
{
    int n = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x)
            n += B.Pixel(x, y) != ABackground ? 1 : 0;
    return n;
}

// Bounding box of the pixels of that colour within R (null when none).
QRect BoxIn(const TBitmap32& B, const QRect& R, TColor32 AColor)
{
    QRect box;
    for (int y = R.top(); y <= R.bottom(); ++y)
        for (int x = R.left(); x <= R.right(); ++x)
            if (B.Pixel(x, y) == AColor)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Half-transparent orange over white or black.
bool IsOrange(TColor32 c) { return RedComponent(c) > GreenComponent(c) + 40 && GreenComponent(c) > BlueComponent(c) + 40; }
int Brightness(TColor32 c) { return RedComponent(c) + GreenComponent(c) + BlueComponent(c); }
bool IsGreenish(TColor32 c) { return GreenComponent(c) > RedComponent(c) + 40 && GreenComponent(c) > BlueComponent(c) + 40; }

TEST_F(PagePicture, EveryPieceLeavesItsInkOnAWhiteAndOnACadPage)
{
    const struct {
        const char* File;
        bool Cad;
        TColor32 Background;
    } pages[] = {{"page-white.png", false, kWhite}, {"page-cad.png", true, kBlack}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.File);
        SetCurPageIsCAD(p.Cad);
        Graphics().SetWhiteBackground(!p.Cad);
        const TBitmap32 b = DrawPage(p.Background);
        KeepPicture(b, QString::fromLatin1(p.File));
        const TColor32 bg = p.Background;

        // The pipe along row 100 with its remark label above it, nothing below.
        EXPECT_GT(InkIn(b, QRect(QPoint(60, 99), QPoint(290, 101)), bg), 400);
        EXPECT_GT(InkIn(b, QRect(QPoint(50, 80), QPoint(300, 97)), bg), 50);
        EXPECT_EQ(InkIn(b, QRect(QPoint(50, 104), QPoint(300, 120)), bg), 0);
        // The duct: an orange band 40 pixels wide with its outline, the page around it.
        EXPECT_TRUE(IsOrange(b.Pixel(575, 150)));
        EXPECT_TRUE(IsOrange(b.Pixel(575, 133)));
        EXPECT_TRUE(IsOrange(b.Pixel(575, 167)));
        EXPECT_EQ(b.Pixel(575, 125), bg);
        EXPECT_EQ(b.Pixel(575, 175), bg);
        EXPECT_EQ(b.Pixel(395, 150), bg);
        // Devices with icons at their own size; the one without an icon is an octagon.
        EXPECT_EQ(BoxIn(b, QRect(50, 200, 100, 100), kIconBody).size(), QSize(24, 9));
        EXPECT_EQ(BoxIn(b, QRect(150, 200, 100, 100), kIconBody).size(), QSize(24, 9));
        EXPECT_EQ(b.Pixel(100, 245), kIconEdge);
        EXPECT_TRUE(IsGreenish(b.Pixel(300, 250)));
        EXPECT_GT(InkIn(b, QRect(QPoint(290, 240), QPoint(310, 260)), bg), 40);
        EXPECT_EQ(InkIn(b, QRect(QPoint(240, 240), QPoint(280, 260)), bg), 0);
        // The valve on the slanted pipe is turned along the pipe, which runs down to the right.
        EXPECT_NEAR(FValve->GetRotateAngle(), 2 * std::numbers::pi - std::atan2(2000.0, 3000.0), 1e-12);
        const QRect valve = BoxIn(b, QRect(500, 350, 100, 100), kIconBody);
        EXPECT_GT(valve.height(), 16);
        EXPECT_EQ(b.Pixel(550 + 7, 400 + 5), kIconBody);
        EXPECT_EQ(b.Pixel(550 - 7, 400 - 5), kIconBody);
        EXPECT_NE(b.Pixel(550 + 7, 400 - 5), kIconBody);
        EXPECT_NE(b.Pixel(550 - 7, 400 + 5), kIconBody);
        EXPECT_GT(InkIn(b, QRect(QPoint(620, 445), QPoint(625, 452)), bg), 0);   // the pipe beyond the icon
        // The area: its fill inside and its outline, white on the CAD page, black on paper
        EXPECT_TRUE(IsGreenish(b.Pixel(200, 450)));
        // (with the fill's alpha: darker than the fill on paper, lighter on the CAD page).
        const int fill = Brightness(b.Pixel(200, 450));
        for (const QPoint& edge : {QPoint(200, 350), QPoint(50, 450), QPoint(349, 450)})
            EXPECT_EQ(Brightness(b.Pixel(edge.x(), edge.y())) > fill, p.Cad) << edge.x() << "," << edge.y();
        EXPECT_EQ(Brightness(b.Pixel(200, 349)) > Brightness(bg), p.Cad);
        EXPECT_EQ(InkIn(b, QRect(QPoint(50, 560), QPoint(350, 599)), bg), 0);
        // The segment along row 570 with its length label above.
        EXPECT_GT(InkIn(b, QRect(QPoint(440, 569), QPoint(740, 571)), bg), 500);
        EXPECT_GT(InkIn(b, QRect(QPoint(430, 550), QPoint(750, 567)), bg), 30);
    }
}

} // namespace
