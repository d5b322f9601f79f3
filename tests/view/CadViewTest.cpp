// A real DXF page in the drawing view: its first showing, and progressive drawing through the
// page's own holds (the temporary image while the user zooms, the round that replaces it, and
// rounds overtaken by the next start).
#include "ViewTestSupport.h"
#include "BusiModel/geometry/unCaDrawAbort.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include "Drawing/view/unCaGoogleViewCAD.h"
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTimer>
#include <optional>

using namespace viewtest;

namespace {

// The real CAD image, reporting each rendering as slow, so that progressive drawing stays on
// for a small drawing.
class TSlowCadImage : public TCaCadImage {
public:
    explicit TSlowCadImage(const TClassRef* AClass) : FClass(AClass) { }
    const TClassRef* ClassType() const override { return FClass; }
    void GetBitmap32(double AScale, double AOffsetX, double AOffsetY, QImage& Buffer) override
    {
        TCaCadImage::GetBitmap32(AScale, AOffsetX, AOffsetY, Buffer);
        ++Renders;
        FEllapseTimeForDraw = 0.5;
    }
    void GetBitmap32Rows(double AScale, double AOffsetX, double AOffsetY, TBitmap32& ABuffer, int ATop, int ABottom,
                         bool ALast, double& ASeconds) override
    {
        TCaCadImage::GetBitmap32Rows(AScale, AOffsetX, AOffsetY, ABuffer, ATop, ABottom, ALast, ASeconds);
        if (!ALast)
            return;
        ++Renders;
        FEllapseTimeForDraw = 0.5;
    }
    static inline int Renders = 0;

private:
    const TClassRef* FClass;
};

std::unique_ptr<TObject> NewSlowCadImage(const TClassRef* AClass) { return std::make_unique<TSlowCadImage>(AClass); }

int CountNot(const QImage& AImage, QRgb AColor)
{
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += AImage.pixel(x, y) != AColor;
    return n;
}

class CadViewTest : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        ViewTest::SetUpTestSuite();
        RegisterCadDrawClasses();
        static const TClassRef slow(QStringLiteral("TCaCadImage"), TCaBaseImage::StaticClass(), &NewSlowCadImage);
        TCaImageClassRegistry::GetInstance().RegisterClass(&slow);
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    static void TearDownTestSuite()
    {
        // The other suites of this program draw through their stand-ins again.
        ViewTest::SetUpTestSuite();
    }
    void SetUp() override
    {
        ViewTest::SetUp();
        FOldGoogle = TCaDrawSetting::GetInstance().GetIsGoogleDrawCAD();
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(true);
    }
    void TearDown() override
    {
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(FOldGoogle);
        ViewTest::TearDown();
    }
    void ShowFixture()
    {
        const QString file = FDir.filePath(QStringLiteral("首层.dxf"));
        ASSERT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf"), file));
        ASSERT_TRUE(Show(AddPage(file, QStringLiteral("首层"))));
        ASSERT_TRUE(Proxy().IsCAD());
        FImage = dynamic_cast<TCaCadImage*>(Proxy().GetCaBaseImage());
        FLoad = dynamic_cast<TCaCadLoad*>(Proxy().GetCaBaseImageLoad());
        ASSERT_NE(FImage, nullptr);
        ASSERT_NE(FLoad, nullptr) << "the real load strategy with its holds";
        ASSERT_GT(FImage->Width(), 0);
    }
    static bool WaitFor(const std::function<bool()>& ADone, int AMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!ADone() && t.elapsed() < AMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return ADone();
    }
    // The view as the user sees it now.
    QImage Screen()
    {
        FView->Image->repaint();
        return FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    bool FOldGoogle = true;
    TCaCadImage* FImage = nullptr;
    TCaCadLoad* FLoad = nullptr;
};

} // namespace

TEST_F(CadViewTest, ADxfPageShowsAtHalfItsFitScaleCentredOnItsDrawing)
{
    ShowFixture();
    int w = 0, h = 0;
    FView->GetRealRegion(w, h);
    const double fit = std::min(w / FImage->Width(), h / FImage->Height());
    EXPECT_NEAR(Proxy().GetScale(), fit / 2, 1e-9);
    // The drawing's centre at the view's centre.
    EXPECT_NEAR(Proxy().BluePrintPointToMouseX(float(FImage->Width() / 2)), w / 2.0, 1.0);
    EXPECT_NEAR(Proxy().BluePrintPointToMouseY(float(FImage->Height() / 2)), h / 2.0, 1.0);
    const QImage screen = Screen();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_dxf_half_fit.png"));
    // What is drawn lies inside the drawing's half-size rectangle in the middle of the view, and
    // the view's background is all around it.
    const QRgb background = screen.pixel(3, 3);
    const double s = Proxy().GetScale();
    const QRectF drawing(w / 2.0 - FImage->Width() * s / 2, h / 2.0 - FImage->Height() * s / 2, FImage->Width() * s,
                         FImage->Height() * s);
    const QImage inner = screen.copy(drawing.toAlignedRect().adjusted(2, 2, -2, -2));
    QImage outer = screen.copy(0, 0, w, h);
    {
        QPainter p(&outer);
        p.fillRect(drawing.toAlignedRect().adjusted(-2, -2, 2, 2), QColor::fromRgb(background));
    }
    EXPECT_GT(CountNot(inner, background), 500) << "lines, texts and the circle of the drawing";
    EXPECT_LT(CountNot(outer, background), w + h) << "only the cross-hair may cross the background";
}

TEST_F(CadViewTest, AZoomShowsTheTemporaryImageAndARoundReplacesIt)
{
    ShowFixture();
    TCaGoogleViewCAD* google = FView->GoogleViewCad();
    ASSERT_NE(google, nullptr);
    FView->SetImageGoogleMode(true);
    google->ResetGoogleMode(1);
    Screen();
    ASSERT_TRUE(FLoad->Loaded());
    ASSERT_NE(dynamic_cast<TSlowCadImage*>(FImage), nullptr);
    EXPECT_TRUE(google->EnabledGoogleMode()) << "a slow drawing keeps the progressive steps";
    const double heldScale = FLoad->OriginData()->HoldCADScale();
    const int renders = TSlowCadImage::Renders;
    const int handed = google->DrawThread()->HandedOver();

    // A notch of the wheel: progressive drawing renders nothing now and shows the old rendering
    // stretched.
    Wheel(QPoint(400, 300), true);
    const QImage temporary = Screen();
    EXPECT_EQ(TSlowCadImage::Renders, renders);
    EXPECT_TRUE(FLoad->GetIsTemporaryImage());
    EXPECT_NEAR(FLoad->OriginData()->HoldCADScale(), heldScale, 1e-12);
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_dxf_temporary.png"));

    // The round that the temporary image started renders the new view into its own hold and
    // hands it over; the view repaints from it.
    ASSERT_TRUE(WaitFor([&] { return google->DrawThread()->HandedOver() > handed; }));
    EXPECT_EQ(TSlowCadImage::Renders, renders + 1);
    EXPECT_FALSE(FLoad->GetIsTemporaryImage());
    EXPECT_FALSE(FLoad->GetAllowTemporaryImage());
    const double scale = Proxy().GetScale();
    EXPECT_NEAR(FLoad->OriginData()->HoldCADScale(), scale, 1e-9) << "progressive drawing renders exact scales";
    EXPECT_TRUE(FLoad->OriginData()->BufferIsContained(QImage(800, 600, QImage::Format_ARGB32_Premultiplied), scale,
                                                       Proxy().GetOffsetX(), Proxy().GetOffsetY()));
    // The handed-over rendering is the drawing at the hold's scale and offsets.
    const TOriginDataHold& hold = *FLoad->OriginData();
    QImage fresh(hold.HoldCADBitmap().size(), QImage::Format_ARGB32_Premultiplied);
    FImage->GetBitmap32(hold.HoldCADScale(), hold.HoldCADRect().Left * hold.HoldCADScale(),
                        hold.HoldCADRect().Top * hold.HoldCADScale(), fresh);
    EXPECT_EQ(fresh, hold.HoldCADBitmap());
    const QImage real = Screen();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_dxf_round_done.png"));
    EXPECT_NE(real, temporary) << "the real rendering replaced the stretched one";
    // Shown again, the view paints from the new hold without rendering.
    const int after = TSlowCadImage::Renders;
    Screen();
    EXPECT_EQ(TSlowCadImage::Renders, after);
}

TEST_F(CadViewTest, TwoQuickStartsAbortTheRenderingRoundAndRunOneMore)
{
    ShowFixture();
    TCaGoogleViewCAD* google = FView->GoogleViewCad();
    FView->SetImageGoogleMode(true);
    google->ResetGoogleMode(1);
    Screen();
    WaitFor([] { return false; }, 100);
    TCaDrawThread* thread = google->DrawThread();
    const int rounds = thread->Rounds();
    const int handed = thread->HandedOver();
    ASSERT_TRUE(google->Execute());
    // The first start queues a round on this thread; the second comes before it renders, so
    // the queued round is overtaken: it stops between entities and hands nothing over.
    google->StartGoogleDraw();
    QElapsedTimer t;
    t.start();
    while (!thread->GetInDrawing() && t.elapsed() < 5000)
        QThread::msleep(1);
    ASSERT_TRUE(thread->GetInDrawing());
    google->StartGoogleDraw();
    EXPECT_TRUE(DrawAbortFlag());
    ASSERT_TRUE(WaitFor([&] { return thread->Rounds() >= rounds + 2; }));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(thread->Rounds(), rounds + 2);
    EXPECT_EQ(thread->HandedOver(), handed + 1) << "the overtaken round's rendering is dropped";
    EXPECT_FALSE(DrawAbortFlag());
    EXPECT_FALSE(ThreadDrawingFlag());
    EXPECT_FALSE(FLoad->GetAllowTemporaryImage());
}

TEST_F(CadViewTest, OnlyARoundsRenderingStopsAtTheAbortFlag)
{
    ShowFixture();
    const double s = Proxy().GetScale();
    struct TCase {
        const char* Name;
        bool Thread, Abort, Round;
        bool Drawn;
    } cases[] = {
        {"no flags", false, false, false, true},
        {"a round, not aborted", true, false, true, true},
        {"aborted, but another drawing", true, true, false, true},
        {"aborted outside a round", false, true, true, true},
        {"the round aborted", true, true, true, false},
    };
    for (const TCase& c : cases) {
        QImage buffer(400, 300, QImage::Format_ARGB32_Premultiplied);
        ThreadDrawingFlag() = c.Thread;
        DrawAbortFlag() = c.Abort;
        {
            std::optional<TCaRoundRenderScope> round;
            if (c.Round)
                round.emplace();
            FImage->GetBitmap32(s, 0, 0, buffer);
        }
        ThreadDrawingFlag() = false;
        DrawAbortFlag() = false;
        // The fill around the drawing and the drawing's background are two colours; its
        // entities bring more.
        QSet<QRgb> colours;
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x)
                colours.insert(buffer.pixel(x, y));
        EXPECT_EQ(colours.size() > 2, c.Drawn) << c.Name << " " << colours.size();
    }
}

namespace {

// A drawing of many lines and circles, large enough for a round of many slices.
QString WriteLargeDxf(const QString& APath, int AShift)
{
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 4000; ++i) {
        const int x = (i * 37) % 1000 + AShift, y = (i * 91) % 700;
        text += "0\nLINE\n8\n0\n10\n" + QByteArray::number(x) + "\n20\n" + QByteArray::number(y) + "\n11\n" +
                QByteArray::number(x + 60) + "\n21\n" + QByteArray::number(y + 25) + "\n";
        if (i % 4 == 0)
            text += "0\nCIRCLE\n8\n0\n10\n" + QByteArray::number(x) + "\n20\n" + QByteArray::number(y) + "\n40\n12\n";
    }
    text += "0\nENDSEC\n0\nEOF\n";
    testsupport::WriteFileBytes(APath, text);
    return APath;
}

class SlicedRoundTest : public CadViewTest {
protected:
    void ShowLarge(const QString& AName, int AShift = 0)
    {
        ASSERT_TRUE(Show(AddPage(WriteLargeDxf(FDir.filePath(AName), AShift), AName)));
        ASSERT_TRUE(Proxy().IsCAD());
        FImage = dynamic_cast<TCaCadImage*>(Proxy().GetCaBaseImage());
        FLoad = dynamic_cast<TCaCadLoad*>(Proxy().GetCaBaseImageLoad());
        ASSERT_NE(FImage, nullptr);
        ASSERT_NE(FLoad, nullptr);
    }
    // Progressive mode on, the first full drawing shown, and no round left running.
    TCaDrawThread* Prepare()
    {
        TCaGoogleViewCAD* google = FView->GoogleViewCad();
        FView->SetImageGoogleMode(true);
        google->ResetGoogleMode(1);
        Screen();
        WaitFor([&] { return !google->DrawThread()->GetInDrawing(); });
        WaitFor([] { return false; }, 100);
        google->DrawThread()->SliceRows = 7;
        return google->DrawThread();
    }
    // Starts a round and comes back once its first slice is drawn.
    void StartRound(TCaDrawThread* AThread)
    {
        TCaGoogleViewCAD* google = FView->GoogleViewCad();
        const int slices = AThread->Slices();
        ASSERT_TRUE(google->Execute());
        google->StartGoogleDraw();
        // One pass of the event loop at a time: a wait that handles events for a few
        // milliseconds can run a whole round of a fast build before it looks.
        QElapsedTimer waited;
        waited.start();
        while (AThread->Slices() == slices && waited.elapsed() < 10000)
            QApplication::processEvents();
        ASSERT_GT(AThread->Slices(), slices);
        ASSERT_TRUE(AThread->GetInDrawing());
    }
    // The hold handed over is the drawing rendered at once at the hold's scale and offsets.
    void ExpectHoldIsAFullRendering()
    {
        auto* image = dynamic_cast<TCaCadImage*>(Proxy().GetCaBaseImage());
        auto* load = dynamic_cast<TCaCadLoad*>(Proxy().GetCaBaseImageLoad());
        ASSERT_NE(image, nullptr);
        ASSERT_NE(load, nullptr);
        const TOriginDataHold& hold = *load->OriginData();
        QImage fresh(hold.HoldCADBitmap().size(), QImage::Format_ARGB32_Premultiplied);
        image->GetBitmap32(hold.HoldCADScale(), hold.HoldCADRect().Left * hold.HoldCADScale(),
                           hold.HoldCADRect().Top * hold.HoldCADScale(), fresh);
        EXPECT_EQ(fresh, hold.HoldCADBitmap());
    }
};

} // namespace

TEST_F(SlicedRoundTest, EventsAreHandledBetweenTheSlicesOfARound)
{
    ShowLarge(QStringLiteral("大图.dxf"));
    TCaDrawThread* thread = Prepare();
    const int handed = thread->HandedOver(), slices = thread->Slices();
    StartRound(thread);
    // A timer and a posted call, both after the round began: each runs before it ends.
    int timerAt = -1, postedAt = -1;
    QTimer::singleShot(0, FView.get(), [&] { timerAt = thread->HandedOver(); });
    QMetaObject::invokeMethod(FView.get(), [&] { postedAt = thread->HandedOver(); }, Qt::QueuedConnection);
    ASSERT_TRUE(WaitFor([&] { return thread->HandedOver() > handed; }));
    EXPECT_EQ(timerAt, handed);
    EXPECT_EQ(postedAt, handed);
    const int rows = FLoad->OriginData()->HoldCADBitmap().height();
    EXPECT_EQ(thread->Slices() - slices, (rows + 6) / 7) << "the round drew its rows a few at a time";
    ExpectHoldIsAFullRendering();
    // The drawing thread lowers its flag once it wakes from the round's end.
    EXPECT_TRUE(WaitFor([] { return !ThreadDrawingFlag(); }));
}

TEST_F(SlicedRoundTest, AnEditOrAnotherPageDuringARoundBeginsItAgain)
{
    ShowLarge(QStringLiteral("一层.dxf"));
    TCaDrawThread* thread = Prepare();
    {
        SCOPED_TRACE("an edit of an entity");
        const int handed = thread->HandedOver(), restarts = thread->Restarts();
        StartRound(thread);
        TsgCADImage* cad = FImage->CadGraphic()->GetCadImg();
        TsgDXFLayout* model = cad->Converter()->ModelLayout();
        auto* line = dynamic_cast<TsgDXFLine*>(model->Entities(0));
        ASSERT_NE(line, nullptr);
        line->Point1.X += 300;
        line->Loads(cad->Converter());
        ASSERT_TRUE(WaitFor([&] { return thread->HandedOver() > handed; }));
        EXPECT_EQ(thread->Restarts(), restarts + 1);
        ExpectHoldIsAFullRendering();
    }
    {
        SCOPED_TRACE("another page");
        const int restarts = thread->Restarts();
        StartRound(thread);
        ShowLarge(QStringLiteral("二层.dxf"), 500);
        ASSERT_TRUE(WaitFor([&] { return !thread->GetInDrawing(); }));
        EXPECT_EQ(thread->Restarts(), restarts + 1);
        // Whatever the round handed over is the new page's.
        if (FLoad->Loaded())
            ExpectHoldIsAFullRendering();
    }
}
