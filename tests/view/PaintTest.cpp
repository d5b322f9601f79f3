// What the drawing view paints: the background, the page with its shapes, prompt boxes, rubber
// bands and the cross-hair, the page layer kept across moves and pans, the magnifier with its
// copy preview, and the shape limit of progressive CAD pages.
#include "ViewTestSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include "Drawing/view/unCaGlobalFonts.h"
#include <QDir>

using namespace viewtest;

namespace {

constexpr QRgb Background = 0xFF9E958B;

// Each channel of Over at alpha A over the opaque Under.
QRgb Blend(QRgb Over, int A, QRgb Under)
{
    const auto ch = [A](int o, int u) { return (o * A + u * (255 - A) + 127) / 255; };
    return qRgb(ch(qRed(Over), qRed(Under)), ch(qGreen(Over), qGreen(Under)), ch(qBlue(Over), qBlue(Under)));
}

bool Near(QRgb A, QRgb B, int ATolerance = 2)
{
    return std::abs(qRed(A) - qRed(B)) <= ATolerance && std::abs(qGreen(A) - qGreen(B)) <= ATolerance &&
           std::abs(qBlue(A) - qBlue(B)) <= ATolerance;
}

// A command with a drawing prompt of the test's text that records where it was asked to draw.
class THintCommand : public TCaBaseCommand {
    CA_CLASS(THintCommand, TCaBaseCommand)
public:
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override { return Hint; }
    void DrawToBuffer(TBitmap32&, int X, int Y, TGPointF P) override
    {
        Drawn = QPoint(X, Y);
        DrawnAt = P;
    }
    QString Hint;
    QPoint Drawn{-1, -1};
    TGPointF DrawnAt;
};

// The height of the prompt box whose top left corner is at (X, Y): its black left edge.
int BoxHeight(const QImage& AShot, int X, int Y)
{
    int h = 0;
    while (Y + h < AShot.height() && AShot.pixel(X, Y + h) == qRgb(0, 0, 0))
        ++h;
    return h;
}

int BoxWidth(const QImage& AShot, int X, int Y)
{
    int w = 0;
    while (X + w < AShot.width() && AShot.pixel(X + w, Y) == qRgb(0, 0, 0))
        ++w;
    return w;
}

class PaintTest : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        ViewTest::SetUpTestSuite();
        RegisterRecognitionClasses();
    }
    void TearDown() override
    {
        FView->SetCursorOverride(nullptr);
        TCaImageMediator& m = TCaImageMediator::GetInstance();
        m.SetPickupMetafileState(pmNone);
        m.SetOperationState(opsNone);
        ViewTest::TearDown();
    }
    QImage Shot()
    {
        FView->RefreshView();
        return FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void CursorAt(int X, int Y)
    {
        const QPoint p(X, Y);
        FView->SetCursorOverride(&p);
    }
    // A raster page of 400 x 300 pixels shown at scale 2 over the whole 800 x 600 view.
    TCaBluePrint* ShowRasterPage()
    {
        TCaBluePrint* page = AddPage(WritePng(QStringLiteral("page.png"), 400, 300), QStringLiteral("一层"));
        EXPECT_TRUE(Show(page));
        return page;
    }
    TCaComponentSet* AddSet(const QString& AName, TDigitizerType AType, TColor AColor)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("给排水"));
        set->SetCompColor(AColor);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->SetDigitizerType(AType);
        set->AddTemplateComponent(std::move(temp));
        TCaComponentSet* raw = set.get();
        auto* sets = dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList());
        set->SetOwner(sets);
        sets->Add(set.release());
        return raw;
    }
    // A component of a new set drawn on the current page as AClass through the points.
    TCaDigitizerShape* Draw(const QString& AName, TDigitizerType AType, TColor AColor, TCaShapeGraphicClass AClass,
                            std::initializer_list<TGPointF> APoints)
    {
        TCaComponentSet* set = AddSet(AName, AType, AColor);
        std::unique_ptr<TCaBaseItem> item = set->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        EXPECT_NE(comp, nullptr);
        comp->SetOwner(FPrj->GetCaComponentList());
        EXPECT_GE(FPrj->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(comp->GetSectionShapeList());
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(comp->GetSectionShapeList()->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(Pages()->GetCurrent()->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        rawSection->SetRelation(shape);
        return shape;
    }
    TCaImageMediator& Mediator() { return TCaImageMediator::GetInstance(); }
};

} // namespace

TEST_F(PaintTest, AViewWithoutAPagePaintsTheBackgroundOnly)
{
    CursorAt(400, 300);
    const QImage shot = Shot();
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            ASSERT_EQ(shot.pixel(x, y), Background) << x << "," << y;
}

TEST_F(PaintTest, DuringALoadOnlyTheBackgroundIsPainted)
{
    ShowRasterPage();
    CursorAt(400, 300);
    Proxy().OnBeforeLoadFile(nullptr);
    QImage shot = Shot();
    EXPECT_EQ(shot.pixel(400, 300), Background);
    EXPECT_EQ(shot.pixel(100, 100), Background);
    Proxy().OnAfterLoadFile(nullptr);
    shot = Shot();
    EXPECT_EQ(shot.pixel(100, 100), qRgb(255, 255, 255));
}

TEST_F(PaintTest, APageWithShapesPromptAndCrossHair)
{
    TCaBluePrint* page = ShowRasterPage();
    Draw(QStringLiteral("给水管"), tdtLines, clBlue, TCaShapeLine::StaticClass(), {{40, 40}, {360, 40}, {360, 260}});
    TCaDigitizerShape* device =
        Draw(QStringLiteral("喷头"), tdtPoint, clRed, TCaShapePoint::StaticClass(), {{200, 150}});
    TCaDigitizerShape* room = Draw(QStringLiteral("机房"), tdtArea, 0x00A000, TCaShapeArea::StaticClass(),
                                   {{60, 180}, {160, 180}, {160, 260}, {60, 260}});
    Mediator().ShowLabel(page, device, true);
    Mediator().ShowLabel(page, room, true);
    Mediator().SetOpFunc(opCrop);
    Mediator().SetOperationState(opsPrepare);
    CursorAt(500, 200);
    const QImage shot = Shot();
    const QString path = testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_page_shapes.png"));
    EXPECT_FALSE(path.isEmpty());
    // The pipe: drawing (200, 40) at view pixel (400, 80) is no longer page white.
    EXPECT_NE(shot.pixel(400, 80), qRgb(255, 255, 255));
    // The area is filled: its middle is not white.
    EXPECT_NE(shot.pixel(220, 440), qRgb(255, 255, 255));
    // The prompt box's margin left of its centred text: the tooltip colour at alpha 180 on white.
    const QRgb fill = Blend(ToQColor(Color32(TColor(0xFF000018))).rgb(), 180, qRgb(255, 255, 255));
    EXPECT_TRUE(Near(shot.pixel(500 + 8, 200 + 9), fill)) << std::hex << shot.pixel(508, 209) << " " << fill;
    EXPECT_EQ(shot.pixel(500 + 6, 200 + 12), qRgb(0, 0, 0)); // its frame
    // The cross-hair inverts the white page and leaves 17 pixels free on each side.
    EXPECT_EQ(shot.pixel(500, 100), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(300, 200), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(500, 190), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(490, 200), qRgb(255, 255, 255));
    Mediator().SetOpFunc(opNone);
}

TEST_F(PaintTest, NoCrossHairWithin19PixelsOfTheRightAndBottomEdges)
{
    ShowRasterPage();
    const int w = FView->Image->width();
    const int h = FView->Image->height();
    struct TCase {
        int X, Y;
        bool Drawn;
    } cases[] = {{w - 20, 300, true}, {w - 19, 300, false}, {400, h - 20, true}, {400, h - 19, false}};
    for (const TCase& c : cases) {
        CursorAt(c.X, c.Y);
        const QImage shot = Shot();
        // A pixel of the vertical line well away from the cursor.
        const int y = c.Y > 300 ? 100 : 500;
        const bool inverted = shot.pixel(c.X, y) == qRgb(0, 0, 0);
        EXPECT_EQ(inverted, c.Drawn) << c.X << "," << c.Y;
    }
}

TEST_F(PaintTest, TheRubberBandOfAZoomWindowIsHalfGreyFramedBlack)
{
    ShowRasterPage();
    FView->UpdateLastMousePos(100, 100);
    Mediator().SetOpFunc(opMouseZoom);
    Mediator().SetOperationState(opsDoing);
    CursorAt(300, 260);
    const QImage shot = Shot();
    EXPECT_TRUE(Near(shot.pixel(150, 150), Blend(qRgb(127, 127, 127), 128, qRgb(255, 255, 255))))
        << std::hex << shot.pixel(150, 150);
    EXPECT_EQ(shot.pixel(100, 150), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(150, 100), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(310, 150), qRgb(255, 255, 255));
    Mediator().SetOpFunc(opNone);
}

TEST_F(PaintTest, TheDrawingPromptValue)
{
    struct TCase {
        const char* In;
        bool Shown;
        const char* Out;
    } cases[] = {{"12.00", true, "12"}, {"0.00", false, "0.00"}, {"12.50", true, "12.50"},
                 {"3.001", true, "3.001"}, {"", true, ""}};
    for (const TCase& c : cases) {
        QString value = QString::fromUtf8(c.In);
        EXPECT_EQ(TfrmImage::DrawingHintValue(value), c.Shown) << c.In;
        EXPECT_EQ(value, QString::fromUtf8(c.Out)) << c.In;
    }
}

TEST_F(PaintTest, TheGlobalFontsMeasureTheBufferFont)
{
    TBitmap32 buffer(10, 10);
    buffer.Font.Name = QStringLiteral("tahoma");
    buffer.Font.Size = 12;
    TCaGlobalFonts& fonts = TCaGlobalFonts::GetInstance();
    fonts.InitalData(buffer);
    EXPECT_EQ(fonts.GetSignWidth(), buffer.TextWidth(QStringLiteral("W")));
    EXPECT_EQ(fonts.GetCNSHeight(), buffer.TextHeight(QStringLiteral("高")));
    EXPECT_GT(fonts.GetCNSWidth(), 0);
    EXPECT_EQ(fonts.GetBufferLogFont().pixelSize(), buffer.Font.ToQFont().pixelSize());
    fonts.AddFont(900, QFont(QStringLiteral("tahoma")));
    EXPECT_NE(fonts.Get(900), nullptr);
    EXPECT_EQ(fonts.Get(450), nullptr);
    EXPECT_THROW(fonts.AddFont(900, QFont()), ECaException);
    fonts.Destroy();
    EXPECT_EQ(fonts.Get(900), nullptr);
}

TEST_F(PaintTest, TheShapeLimitReadsTheSettingsOr3000)
{
    QTemporaryDir dir;
    const QString old = AppPath();
    SetAppPath(dir.path());
    EXPECT_EQ(TfrmImage::ComponentCountLimit(), 3000);
    ASSERT_TRUE(QDir().mkpath(SysDataPath()));
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<系统参数><SYSDEF CAPTION=\"系统设置\" "
                            "VISIBLE=\"T\" INVERTED=\"T\"><FIELD><字段 NAME=\"PropName\" UNIQUE=\"T\" NULL=\"F\"/>"
                            "<字段 NAME=\"Value\" UNIQUE=\"F\" NULL=\"T\"/></FIELD><DATA>";
    testsupport::WriteFileBytes(SysDataPath() + QStringLiteral("KOVAST2009.stb"),
                                head + "<数据 PropName=\"ComponentCount\" Value=\"50\"/></DATA></SYSDEF></系统参数>");
    EXPECT_EQ(TfrmImage::ComponentCountLimit(), 50);
    testsupport::WriteFileBytes(SysDataPath() + QStringLiteral("KOVAST2009.stb"),
                                head + "<数据 PropName=\"Zoom\" Value=\"否\"/></DATA></SYSDEF></系统参数>");
    EXPECT_EQ(TfrmImage::ComponentCountLimit(), 3000);
    testsupport::WriteFileBytes(SysDataPath() + QStringLiteral("KOVAST2009.stb"), "<broken");
    EXPECT_EQ(TfrmImage::ComponentCountLimit(), 3000);
    SetAppPath(old);
}

TEST_F(PaintTest, AMoveKeepsThePageLayerAndAPanShiftsIt)
{
    ShowRasterPage();
    Draw(QStringLiteral("给水管"), tdtLines, clBlue, TCaShapeLine::StaticClass(), {{40, 40}, {360, 40}, {360, 260}});
    Proxy().SetScale(4);
    Proxy().ScrollTo(-300, -200);
    CursorAt(400, 300);
    Shot();
    const int full = FView->PageLayerFullDraws();
    // A move: the cross-hair follows, the page stays.
    CursorAt(420, 310);
    FView->RefreshOverlay();
    FView->Image->repaint();
    EXPECT_EQ(FView->PageLayerFullDraws(), full);
    // A pan of whole pixels shifts the layer; what it shows is what a whole redraw shows.
    FView->SetCursorOverride(nullptr);
    const QPoint away(-100, -100);
    FView->SetCursorOverride(&away);
    Proxy().Scroll(13, -7);
    FView->RefreshOverlay();
    FView->Image->repaint();
    EXPECT_EQ(FView->PageLayerFullDraws(), full);
    EXPECT_EQ(FView->PageLayerShifts(), 1);
    const QImage shifted = FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = Shot();
    EXPECT_EQ(FView->PageLayerFullDraws(), full + 1);
    int differ = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            differ += !Near(whole.pixel(x, y), shifted.pixel(x, y), 8);
    EXPECT_LE(differ, 20);
}

TEST_F(PaintTest, PansDrawOnlyTheUncoveredStripAndKeepTheInViewListOfAWholeRedraw)
{
    TCaBluePrint* page = ShowRasterPage();
    // Short runs and devices over the whole page and beyond the view, so that pans bring some
    // in and take others out; one long run crosses every strip.
    Draw(QStringLiteral("干管"), tdtLines, clRed, TCaShapeLine::StaticClass(), {{-50, 150}, {450, 150}});
    int n = 0;
    for (int y = 10; y < 300; y += 40)
        for (int x = 10; x < 400; x += 40, ++n) {
            if (n % 3 == 0)
                Draw(QStringLiteral("灯具"), tdtPoint, clBlue, TCaShapePoint::StaticClass(), {{double(x), double(y)}});
            else
                Draw(QStringLiteral("支管"), tdtLines, clBlue, TCaShapeLine::StaticClass(),
                     {{double(x), double(y)}, {double(x + 15), double(y + 10)}});
        }
    Proxy().SetScale(3);
    const QPoint away(-100, -100);
    FView->SetCursorOverride(&away);
    Shot();
    auto inView = [page] {
        QStringList ids;
        for (TCaBaseShape* shape : page->GetDigitizerShapeList()->GetShapeListInRect())
            ids << shape->GetID();
        ids.sort();
        return ids;
    };
    struct Pan {
        int Dx, Dy;
    };
    // Along each axis both ways, then across both at once, then further than the view.
    const Pan pans[] = {{0, 45}, {0, 45}, {0, -130}, {70, 0}, {-160, 0}, {35, -25}, {-45, 65}, {5000, 0}};
    for (const Pan& pan : pans) {
        SCOPED_TRACE(testing::Message() << pan.Dx << "," << pan.Dy);
        const int shifts = FView->PageLayerShifts();
        Proxy().Scroll(pan.Dx, pan.Dy);
        FView->RefreshOverlay();
        FView->Image->repaint();
        // The far pan is clamped at the page's edge, still further than the view is wide.
        EXPECT_EQ(FView->PageLayerShifts(), shifts + (pan.Dx == 5000 ? 0 : 1));
        const QImage shifted = FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QStringList listed = inView();
        const QImage whole = Shot();
        EXPECT_EQ(listed, inView());
        EXPECT_GT(listed.size(), 5);
        int differ = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differ += !Near(whole.pixel(x, y), shifted.pixel(x, y), 8);
        EXPECT_LE(differ, 20);
    }
}

TEST_F(PaintTest, TheLensHidesShapesInTheBlockPickButNotInTheMultipleBlockPick)
{
    ShowRasterPage();
    Draw(QStringLiteral("机房"), tdtArea, 0x00A000, TCaShapeArea::StaticClass(),
         {{50, 50}, {350, 50}, {350, 250}, {50, 250}});
    CursorAt(400, 300);
    FView->ShowMagGlass();
    QApplication::processEvents();
    const QPoint centre(400, 300);
    FView->SetCursorOverride(&centre);
    Mediator().SetPickupMetafileState(pmPoint);
    QImage shot = Shot();
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_lens_point_pick.png"));
    // Off the cross-hair, inside the lens and inside the area.
    EXPECT_EQ(shot.pixel(430, 330), qRgb(255, 255, 255));
    Mediator().SetPickupMetafileState(pmMultiPoint);
    shot = Shot();
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_lens_multi_point_pick.png"));
    EXPECT_NE(shot.pixel(430, 330), qRgb(255, 255, 255));
    // Outside the lens the view still hides the shapes.
    EXPECT_EQ(shot.pixel(130, 130), qRgb(255, 255, 255));
    FView->HideMagGlass();
}

TEST_F(PaintTest, TheLensAnchorsThePasteAtTheCopiesCentreAndTheViewAtTheBasePoint)
{
    ShowRasterPage();
    TCaDigitizerShape* area = Draw(QStringLiteral("机房"), tdtArea, 0x00A000, TCaShapeArea::StaticClass(),
                                   {{20, 20}, {40, 20}, {40, 40}, {20, 40}});
    TCaClipBoard* clip = FView->CaClipBoard();
    clip->CopyItemList().Add(area);
    FView->FCopyDownSnapPoint = TGPointF{-100, -100};
    Mediator().SetOpFunc(opCopy);
    Mediator().SetOperationState(opsDoing);
    // The cursor at drawing point (200, 150).
    const QPoint cursor(400, 300);
    FView->SetCursorOverride(&cursor);
    FView->ShowMagGlass();
    QApplication::processEvents();
    FView->SetCursorOverride(&cursor);
    const QImage shot = Shot();
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_lens_paste.png"));
    // In the lens the copy's centre (30, 30) sits at the cursor.
    EXPECT_NE(shot.pixel(405, 305), qRgb(255, 255, 255));
    // In the view the copy lies as far from the cursor as the area from the base point:
    // drawing (320, 270) to (340, 290), view pixels (640, 540) to (680, 580).
    EXPECT_NE(shot.pixel(660, 560), qRgb(255, 255, 255));
    // The area itself, at view pixels (40, 40) to (80, 80).
    EXPECT_NE(shot.pixel(60, 60), qRgb(255, 255, 255));
    FView->HideMagGlass();
    clip->CopyItemList().Clear();
    Mediator().SetOpFunc(opNone);
}

TEST_F(PaintTest, TheSnapMarkFollowsTheCursorOverTheKeptPage)
{
    TCaBluePrint* page = ShowRasterPage();
    CursorAt(-50, -50);
    Shot();
    const int full = FView->PageLayerFullDraws();
    const QImage before = FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    page->SetSnapPoint(100, 100, QStringLiteral("TCaSnapDrawingRect"));
    FView->RefreshOverlay();
    FView->Image->repaint();
    const QImage marked = FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(FView->PageLayerFullDraws(), full);
    int changed = 0;
    for (int y = 150; y < 250; ++y)
        for (int x = 150; x < 250; ++x)
            changed += marked.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 0);
    page->ClearSnapPoint();
    FView->RefreshOverlay();
    FView->Image->repaint();
    const QImage cleared = FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(cleared, before);
    EXPECT_EQ(FView->PageLayerFullDraws(), full);
}

TEST_F(PaintTest, ALongDrawingPromptIsSplitInTwoLinesAndTheCommandDrawsAtTheCursor)
{
    ShowRasterPage();
    THintCommand command;
    Mediator().SetCommand(&command);
    CursorAt(100, 100);
    command.Hint = QStringLiteral("画管");
    QImage shot = Shot();
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_drawing_hint_short.png"));
    const int oneLine = BoxHeight(shot, 106, 106);
    EXPECT_GE(oneLine, 20);
    command.Hint = QString(40, QChar(0x7BA1));
    shot = Shot();
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_drawing_hint_long.png"));
    const int twoLines = BoxHeight(shot, 106, 106);
    // The second line adds one line height (at least 16); the box follows the first line,
    // which is no wider than half the form.
    EXPECT_GE(twoLines - oneLine, 16);
    EXPECT_LE(BoxWidth(shot, 106, 106), FView->width() / 2 + 21);
    EXPECT_EQ(command.Drawn, QPoint(100, 100));
    EXPECT_NEAR(command.DrawnAt.x, Proxy().MouseToBluePrintPointX(100), 1e-6);
    EXPECT_NEAR(command.DrawnAt.y, Proxy().MouseToBluePrintPointY(100), 1e-6);
    Mediator().SetCommand(nullptr);
}

TEST_F(PaintTest, TheBookmarkPictureShowsThePageAndItsShapes)
{
    ShowRasterPage();
    Draw(QStringLiteral("机房"), tdtArea, 0x00A000, TCaShapeArea::StaticClass(),
         {{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    QImage thumb;
    FView->DrawToBookMark(thumb);
    EXPECT_EQ(thumb.size(), QSize(FView->Image->width() - 20, FView->Image->height() - 20));
    // The area at view pixels (100, 100) to (300, 300); the page white beside it.
    EXPECT_NE(thumb.pixel(200, 200) | 0xFF000000, qRgb(255, 255, 255));
    EXPECT_EQ(thumb.pixel(400, 200) | 0xFF000000, qRgb(255, 255, 255));
}

TEST_F(PaintTest, TheMoveIconShowsOverTheSelection)
{
    ShowRasterPage();
    TCaDigitizerShape* area = Draw(QStringLiteral("机房"), tdtArea, 0x00A000, TCaShapeArea::StaticClass(),
                                   {{100, 100}, {300, 100}, {300, 250}, {100, 250}});
    // Drawn, the area is the page's current shape; nothing is selected now.
    Pages()->GetCurrent()->SetCurBaseShape(nullptr);
    Mediator().SetCurBaseShape(nullptr);
    CursorAt(400, 300);
    // The icon's middle, where its arrows cross, 18 pixels right of and below the cursor.
    const QRgb plain = Shot().pixel(418, 318);
    EXPECT_NE(plain, qRgb(0, 0, 0));
    area->SetSelected(true);
    Mediator().SetCurBaseShape(area);
    EXPECT_EQ(Shot().pixel(418, 318), qRgb(0, 0, 0));
    CursorAt(100, 100);
    EXPECT_NE(Shot().pixel(118, 118), qRgb(0, 0, 0));
    Mediator().SetCurBaseShape(nullptr);
}
