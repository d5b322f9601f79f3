// What the view paints while a CAD pick mode runs: the prompt of each mode at the cursor, the
// regions being drawn, the recognition's marks over the prompts of the page, and the located
// sprinkler main pipe.
#include "CadPickupSupport.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "Drawing/recognition/unCaCorePipeItem.h"

using namespace viewtest;

namespace {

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

class PickPaintTest : public CadPickupTest {
protected:
    void TearDown() override
    {
        FView->SetCursorOverride(nullptr);
        TCaImageCADOper::ClearList(FView->AreaPointList());
        TCaImageCADOper::ClearList(FView->LookupList());
        CadPickupTest::TearDown();
    }
    void CursorAt(const QPoint& APos) { FView->SetCursorOverride(&APos); }
    // The view's buffer after a repaint in the mode.
    TBitmap32 Painted(TPickupMetafile AMode)
    {
        Mediator().SetPickupMetafileState(AMode);
        FView->RefreshView();
        FView->Image->repaint();
        return FView->Image->Bitmap();
    }
    static QRgb At(const TBitmap32& ABuffer, int X, int Y) { return ABuffer.Image().pixel(X, Y) | 0xFF000000u; }
};

} // namespace

// Each mode's buffer is the buffer of no mode with that one prompt box drawn over it, bit for
// bit; modes without a prompt of the page add nothing.
TEST_F(PickPaintTest, EveryPickModeShowsItsOwnPromptAtTheCursor)
{
    ShowDrawing();
    ASSERT_FALSE(HasFatalFailure());
    const QPoint cursor(300, 400);
    CursorAt(cursor);
    const struct {
        TPickupMetafile Mode;
        const char* Prompt;
    } cases[] = {
        {pmPoint, "请点击要识别的块图形"},
        {pmCheckUnDrawPoint, "请点击要检查的块图形"},
        {pmMultiPoint, "请点选要识别的块图形，右击开始识别，ESC取消"},
        {pmLine, "请框选要识别的线构件名称"},
        {pmDoing, "单击开始画要识别的区域"},
        {pmBeforeLookupText, "单击开始画要查找的区域"},
        {pmLastArea, "右键开始识别"},
        {pmSysNo, "请框选要识别的文字"},
        {pmOnlyShowLayer, "请选择要显示的图层的图元，右键确认，ESC退出"},
        {pmHideLayer, "请选择要隐藏的图层的图元，右键确认，ESC退出"},
        {pmHideEntity, "请选择要隐藏的图元，右键确认，ESC退出"},
        {pmPickInsert, "请点击要识别的块图形,右键确认"},
        {pmLinePick, "左键选择或框选要识别的管线，右键确认，ESC取消"},
        {pmLinePickWithMarker, "左键选择一根管线和对应的一个标识，右键确认，ESC取消"},
        {pmAfterLinePickWithMarker, "右键开始布构件，ESC取消(可点选去除或恢复识别的管线)"},
        {pmLinePickWithColor, "请选择一根管线，ESC取消"},
        {pmLinePickWithColorPreview, "右键开始布构件，ESC取消(可点选去除或恢复识别的管线)"},
        {pmLinePickWithSplashHead, "请选择作为干管识别的CAD线和喷淋头，右键开始识别，ESC取消"},
        {pmLinePickWithSplashHeadMark, "右键开始识别，ESC取消(可点选去除或恢复识别的管线)"},
        {pmDuctPick, "左键选择风管的两条边和规格，右键确认，ESC取消"},
        {pmExtension, "请选择需要延长的第一条风管！右键或ESC退出"},
        {pmProvisionalExtension, "请选择需要延长的第一条风管！右键或ESC退出"},
        {pmPicking, "请框选完整的主要设备选用表"},
        {pmLoopPicking, "请框选系统图，Esc退出"},
        {pmScaling, nullptr},
        {pmLookupText, nullptr},
    };
    const TBitmap32 plain = Painted(pmNone);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        Mediator().SetPickupMetafileState(pmNone);
        TBitmap32 expected = plain;
        if (c.Prompt)
            FView->PaintHintBox(expected, QString::fromUtf8(c.Prompt));
        const TBitmap32 shown = Painted(c.Mode);
        if (c.Prompt)
            testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_pick_prompt_%1.png").arg(int(c.Mode)));
        QRect diff;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                if (At(shown, x, y) != At(expected, x, y))
                    diff |= QRect(x, y, 1, 1);
        EXPECT_TRUE(diff.isEmpty()) << diff.x() << "," << diff.y() << " " << diff.width() << "x" << diff.height();
    }
}

// A region being drawn shows two lines once it has a point: the search region its own texts.
TEST_F(PickPaintTest, TheRegionPromptsCountTheRegionsPoints)
{
    ShowDrawing();
    ASSERT_FALSE(HasFatalFailure());
    const QPoint cursor(300, 400);
    CursorAt(cursor);
    const TBitmap32 plain = Painted(pmNone);
    const struct {
        TPickupMetafile Mode;
        const char* Prompt;
    } cases[] = {
        {pmDoing, "单击继续画要识别的区域\r\n右键开始识别"},
        {pmBeforeLookupText, "单击继续画要查找的区域\r\n右键开始查找"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        auto& points = c.Mode == pmDoing ? FView->AreaPointList() : FView->LookupList();
        // One point under the cursor: the region is a line of no area there.
        const QPointF at = QPointF(FView->ScreenToDrawing(cursor.x(), cursor.y()).x, FView->ScreenToDrawing(cursor.x(), cursor.y()).y);
        points.push_back(std::make_unique<QPointF>(at));
        TBitmap32 expected = plain;
        FView->PaintHintBox(expected, QString::fromUtf8(c.Prompt));
        const TBitmap32 shown = Painted(c.Mode);
        testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_pick_region_prompt_%1.png").arg(int(c.Mode)));
        int differ = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                differ += At(shown, x, y) != At(expected, x, y);
        EXPECT_LE(differ, 2) << "the prompt of two lines and at most the region's one pixel";
        TCaImageCADOper::ClearList(points);
        Mediator().SetPickupMetafileState(pmNone);
    }
}

// The regions of recognition and of the text search are filled grey at the area transparency,
// outlined black on a white background; the region of recognition and the search region being
// drawn reach to the cursor, the last region does not.
TEST_F(PickPaintTest, RegionsAreFilledGreyAndTheOneBeingDrawnReachesTheCursor)
{
    ShowDrawing();
    ASSERT_FALSE(HasFatalFailure());
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    const quint8 oldAlpha = setting->GetAreaTransparency();
    setting->SetAreaTransparency(128);
    // A triangle from (100, 100) over (400, 100) to the cursor at (400, 400), in view pixels.
    const QPoint cursor(400, 400);
    CursorAt(cursor);
    const TBitmap32 plain = Painted(pmNone);
    const struct {
        TPickupMetafile Mode;
        bool Area;
        bool ToCursor;
    } cases[] = {{pmDoing, true, true}, {pmLastArea, true, false}, {pmBeforeLookupText, false, true},
                 {pmLookupText, false, false}, {pmNone, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        auto& points = c.Area ? FView->AreaPointList() : FView->LookupList();
        for (const QPoint p : {QPoint(100, 100), QPoint(400, 100)})
            points.push_back(std::make_unique<QPointF>(QPointF(FView->ScreenToDrawing(p.x(), p.y()).x, FView->ScreenToDrawing(p.x(), p.y()).y)));
        if (!c.ToCursor && c.Mode != pmNone)
            points.push_back(std::make_unique<QPointF>(QPointF(FView->ScreenToDrawing(250, 400).x, FView->ScreenToDrawing(250, 400).y)));
        const TBitmap32 shown = Painted(c.Mode);
        testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_pick_region_%1_%2.png")
                                                             .arg(int(c.Mode))
                                                             .arg(c.Area ? 1 : 0));
        // Inside the triangle near the cursor's corner, and inside the fixed third point's.
        const QPoint nearCursor(380, 300), nearThird(250, 300);
        const QRgb grey = qRgb(127, 127, 127);
        if (c.Mode == pmNone) {
            EXPECT_EQ(At(shown, nearThird.x(), nearThird.y()), At(plain, nearThird.x(), nearThird.y()))
                << "two search points without the search mode make no area";
        }
        if (c.ToCursor) {
            EXPECT_TRUE(Near(At(shown, nearCursor.x(), nearCursor.y()),
                             Blend(grey, 128, At(plain, nearCursor.x(), nearCursor.y()))));
            EXPECT_EQ(At(shown, 200, 300), At(plain, 200, 300)) << "below the edge from the first point to the cursor";
            // The edge back from the cursor to the first point is black.
            int black = 0;
            for (int x = 248; x <= 252; ++x)
                black += At(shown, x, 250) == qRgb(0, 0, 0);
            EXPECT_GE(black, 1);
        } else if (c.Mode == pmLastArea || c.Mode == pmLookupText) {
            EXPECT_TRUE(Near(At(shown, nearThird.x(), nearThird.y()),
                             Blend(grey, 128, At(plain, nearThird.x(), nearThird.y()))));
            EXPECT_EQ(At(shown, nearCursor.x(), 380), At(plain, nearCursor.x(), 380)) << "not up to the cursor";
        }
        TCaImageCADOper::ClearList(points);
        Mediator().SetPickupMetafileState(pmNone);
    }
    setting->SetAreaTransparency(oldAlpha);
}

// The recognition's marks lie over the prompts of the block picks; the prompts of the line
// picks lie over the marks.
TEST_F(PickPaintTest, TheMarksOfPickedEntitiesLieOverTheBlockPromptsAndUnderTheLinePrompts)
{
    TsgDXFLine* wire = nullptr;
    ShowDrawing([&](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) { d.Line(layer, 100, 600, 2900, 600); });
    ASSERT_FALSE(HasFatalFailure());
    TsgDXFConverter* conv = FImage->CadGraphic()->GetCadImg()->Converter();
    TsgDXFEntity* lamp = nullptr;
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!lamp && dynamic_cast<TsgDXFInsert*>(e))
            lamp = e;
        if (auto* l = dynamic_cast<TsgDXFLine*>(e); l && l->Point.Y == 600)
            wire = l;
    }
    ASSERT_TRUE(lamp && wire);
    const auto red = [](const TBitmap32& B, const QRect& R) {
        int n = 0;
        for (int y = R.top(); y <= R.bottom(); ++y)
            for (int x = R.left(); x <= R.right(); ++x)
                n += (B.Image().pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        return n;
    };
    // The lamp's mark under the block pick's prompt box.
    const QPoint lampAt = ScreenOf(110, 310);
    CursorAt(lampAt - QPoint(20, 20));
    Mediator().SetPickupMetafileState(pmMultiPoint);
    FView->CaImageCADOper()->UpdateSelectedEntities(lamp);
    const TBitmap32 multi = Painted(pmMultiPoint);
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_pick_mark_over_prompt.png"));
    EXPECT_GT(red(multi, QRect(lampAt - QPoint(14, 14), lampAt + QPoint(14, 14))), 4) << "the mark is not covered";

    // A picked line's dashes under the line pick's prompt box: covered by its fill, the box's
    // top edge just above the line.
    Mediator().SetPickupMetafileState(pmNone);
    const QPoint wireAt = ScreenOf(1500, 600);
    CursorAt(wireAt + QPoint(50, -7));
    Mediator().SetPickupMetafileState(pmLinePick);
    FView->CaImageCADOper()->UpdateLineEntities(wire);
    const TBitmap32 line = Painted(pmLinePick);
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_pick_prompt_over_mark.png"));
    // The dashes' white gaps: the prompt's blue text is never white.
    const auto gaps = [&](int X1, int X2) {
        int n = 0;
        for (int y = wireAt.y() - 1; y <= wireAt.y() + 1; ++y)
            for (int x = X1; x < X2; ++x)
                n += (line.Image().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        return n;
    };
    EXPECT_GT(gaps(wireAt.x() - 150, wireAt.x() - 50), 20) << "dashes off the box";
    EXPECT_EQ(gaps(wireAt.x() + 60, wireAt.x() + 120), 0) << "dashes over the prompt";
}

// The located main pipe stays marked, dashed along the line, until another page shows.
TEST_F(PickPaintTest, TheLocatedMainPipeIsDashedAlongItsLine)
{
    ShowDrawing([](cadtest::TDrawingMaker& d, TsgDXFLayer* layer) { d.Line(layer, 100, 800, 2900, 800); });
    ASSERT_FALSE(HasFatalFailure());
    TsgDXFConverter* conv = FImage->CadGraphic()->GetCadImg()->Converter();
    TsgDXFEntity* pipe = nullptr;
    for (int i = 0; i < conv->GetCount(csEntities); ++i)
        if (auto* l = dynamic_cast<TsgDXFLine*>(conv->GetEntity(csEntities, i)); l && l->Point.Y == 800)
            pipe = l;
    ASSERT_NE(pipe, nullptr);
    TCaCorePipeItem item{pipe->Handle(), FCadPage->GetID()};
    FView->LocateCorePipe(&item);
    ASSERT_EQ(FView->CurCorePipe(), pipe);
    CursorAt(QPoint(5, 5));
    const TBitmap32 shown = Painted(pmNone);
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("view_core_pipe.png"));
    const int row = ScreenOf(1500, 800).y();
    int blue = 0;
    int white = 0;
    for (int y = row - 1; y <= row + 1; ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const QRgb p = shown.Image().pixel(x, y) & 0xFFFFFF;
            blue += p == 0x0000FF;
            white += p == 0xFFFFFF;
        }
    EXPECT_GT(blue, 50);
    EXPECT_GT(white, 50) << "dashes of blue on white";
    FView->ClearCurCorePipe();
    const TBitmap32 cleared = Painted(pmNone);
    int left = 0;
    for (int y = row - 1; y <= row + 1; ++y)
        for (int x = 0; x < cleared.Width(); ++x)
            left += (cleared.Image().pixel(x, y) & 0xFFFFFF) == 0x0000FF;
    EXPECT_EQ(left, 0);
}
