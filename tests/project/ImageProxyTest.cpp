// The image proxy: view state, coordinates, scrolling, loading real pages, CAD layers, snapshots.
#include "BluePrintTestSupport.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "CadDrawingStandIn.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaPlaceholderImages.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include <QDir>
#include <QFile>
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>

namespace {

// The CAD image of these tests: a 400 x 200 drawing with three layers and two entities (a wall
// along bitmap y 50 from x 100 to 300, a lamp of radius 20 at (200, 100)); it counts its file
// reads, each of which gives it the drawing anew, and snaps nothing.
class TStandInCadImage : public TCaCadImage {
public:
    // The drawing is made in the constructor without counting a read. Reads is therefore 0 for an
    // image whose file was never opened and 1 after one load.
    explicit TStandInCadImage(const TClassRef* AClass) : Serial(++Made), FClass(AClass) { MakeDrawing(); }
    // The order matters to the tests, which address layers and entities by index: layer 0 is the
    // wall, 1 the frozen one, 2 the lamp; entity 0 is the line and 1 the circle. Drawing y points
    // up, so y 150 in a height of 200 is bitmap y 50.
    void MakeDrawing()
    {
        cadtest::TDrawingMaker d;
        TsgDXFLayer* wall = d.Layer(QStringLiteral("墙"), 0xFF0000);
        d.Layer(QStringLiteral("冻结"), 0x00FF00, true);
        TsgDXFLayer* lamp = d.Layer(QStringLiteral("灯具"), 0x0000FF, false, false, false);
        // The last argument is the entity's handle. The layer test hides the lamp by naming 32.
        d.Line(wall, 100, 150, 300, 150, 31);
        d.Circle(lamp, 200, 100, 20, 32);
        // The drawing's corners.
        d.Point(wall, 0, 0);
        // Two points in opposite corners fix the extent at 400 x 200, which the line and circle
        // alone would not reach.
        d.Point(wall, 400, 200);
        LoadFromCadImage(d.Take());
    }
    // Answers with the class reference it was created through, so the proxy sees the registered
    // TCaCadImage class and not this test type.
    const TClassRef* ClassType() const override { return FClass; }
    // Both arguments are ignored, so the contents of the .dxf files written by the tests play no
    // part.
    void LoadFromFile(const QString&, const QString&) override
    {
        ++Reads;
        MakeDrawing();
    }
    // This factor shows up as the proxy's DispScale once a CAD page is loaded.
    double DispInterScale() override { return 2; }
    bool SnapPoint(double, double, double& ARadius, double&, double&, QString&, bool) override
    {
        // Keeps the radius as it arrives, which shows whether the proxy scaled it before the call.
        SnapRadius = ARadius;
        return false;
    }

    // Tells the images apart: a freed image's address may be handed to the next one.
    static inline int Made = 0;
    // Compared instead of the pointer when a test asks whether an image was kept or made anew.
    const int Serial;
    int Reads = 0;
    double SnapRadius = -1;

private:
    const TClassRef* FClass;
};

// The loader paired with the CAD image above. It claims to be loaded and does no work, and its
// drawing raises, so a test can see how the proxy deals with a failing render.
class TStandInCadLoad : public TCaPlaceholderImageLoad {
public:
    explicit TStandInCadLoad(const TClassRef* AClass) : TCaPlaceholderImageLoad(AClass) { }
    bool Loaded() override { return true; }
    void Load() override { }
    void UnLoad() override { ++UnLoads; }
    void UnLoadViewData() override { }
    void DrawToView(QImage&, double, double, double) override { throw ECaException(QStringLiteral("绘制失败")); }
    int UnLoads = 0;
};

// Creation function for the class reference registered in SetUpTestSuite. It passes the reference
// on, so the object can report the class it was asked for.
std::unique_ptr<TObject> NewStandInImage(const TClassRef* AClass) { return std::make_unique<TStandInCadImage>(AClass); }
std::unique_ptr<TObject> NewStandInLoad(const TClassRef* AClass) { return std::make_unique<TStandInCadLoad>(AClass); }

// Records what the progress window is asked to do.
class TProgressRecorder : public IBusyProgressUi {
public:
    void ShowMsgWithProgress(const QString&, int, int) override { }
    void ShowMsgText(const QString&, int, bool) override { }
    // Text is kept when the window closes, so a test can still check the message after the load
    // has finished.
    void HideMsgForm(bool) override { Shown = false; }
    void ShowBusyProgress(const QString& text, bool, bool) override
    {
        Shown = true;
        Text = text;
    }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int) override { }
    void StepBusyProgressBy(int) override { }
    bool Shown = false;
    QString Text;
};

// Fixture with a project, its page list, a temporary folder and a recorded progress window.
// Proxies take no project as an argument; SetUp makes this one the open document project instead.
class ImageProxyTest : public BluePrintTest {
protected:
    // Runs once per suite, thus again for the derived edit fixture. The base version is hidden by
    // this one and has to be called by name.
    static void SetUpTestSuite()
    {
        BluePrintTest::SetUpTestSuite();
        // Static because the registry is given the addresses of these references; they must
        // outlive the function. A second run passes the same two objects.
        static const TClassRef cad(QStringLiteral("TCaCadImage"), TCaBaseImage::StaticClass(), &NewStandInImage);
        static const TClassRef cadLoad(QStringLiteral("TCaCadLoad"), TCaBaseImageLoad::StaticClass(), &NewStandInLoad);
        TCaImageClassRegistry::GetInstance().RegisterClass(&cad);
        TCaImageClassRegistry::GetInstance().RegisterClass(&cadLoad);
        RegisterPictureFormats();
        // Called after the CAD classes and picture formats are registered, so they are in place
        // when the load tactic sets up its handlers.
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    void SetUp() override
    {
        SetBusyProgressUi(&FProgress);
        FList = dynamic_cast<TCaBluePrintList*>(FPrj.GetBluePrintList());
        // Stops the set-up here if the project offers no such list, since the helpers below use
        // FList unchecked.
        ASSERT_NE(FList, nullptr);
        SetDocProject(&FPrj);
    }
    // The globals point into this fixture, so they are cleared before its members are destroyed.
    void TearDown() override
    {
        SetDocProject(nullptr);
        SetBusyProgressUi(nullptr);
    }

    // A page of the open project showing AFile.
    TCaBluePrint* AddPage(const QString& AFile, const QString& AName = QStringLiteral("首层"))
    {
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetName(AName);
        raw->SetImageFile(AFile);
        // The owner is set before the page is added, so it already knows its list at that moment.
        raw->SetOwner(FList);
        EXPECT_GE(FList->IOwningList::Add(std::move(page)), 0);
        return raw;
    }
    // A real JPEG of the size: a white field with a dark frame and a red block centred at (20, 20).
    QString WriteJpeg(const QString& AName, int AWidth, int AHeight)
    {
        // JPEG is lossy, so colours near edges shift. Tests on these pictures compare with
        // thresholds and not with exact values.
        QImage img(AWidth, AHeight, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 4));
        // The offsets keep the 4 pixel pen inside the picture: at width 400 the frame's right side
        // runs at x = 2 + 395 = 397.
        p.drawRect(2, 2, AWidth - 5, AHeight - 5);
        p.fillRect(10, 10, 20, 20, Qt::red);
        // The painter must be finished before the image is saved.
        p.end();
        const QString path = FDir.filePath(AName);
        EXPECT_TRUE(img.save(path, "JPG"));
        return path;
    }
    QString CadFile()
    {
        const QString path = FDir.filePath(QStringLiteral("首层.dxf"));
        // The extension alone leads to the CAD classes. The text is just an end marker because the
        // image above does not read it.
        WriteFileBytes(path, "0\nEOF\n");
        return path;
    }
    void SetView(TCaImageProxy& AProxy, double AWidth, double AHeight, double AScale, int AScreenW, int AScreenH)
    {
        // Starts from the present record so that fields not named here keep their values when the
        // whole record is written back.
        TCaImageProxyViewData data = AProxy.GetViewData();
        data.Width = AWidth;
        data.Height = AHeight;
        data.Scale = AScale;
        data.ScreenWidth = AScreenW;
        data.ScreenHeight = AScreenH;
        AProxy.SetViewData(data);
    }

    // Declared first and therefore destroyed last: the project and its pages are gone before the
    // folder with their files is removed.
    QTemporaryDir FDir;
    TCaProject FPrj;
    TCaBluePrintList* FList = nullptr;
    TProgressRecorder FProgress;
};

TEST_F(ImageProxyTest, ANewProxyHasItsDefaults)
{
    TCaImageProxy proxy;
    EXPECT_EQ(proxy.GetScale(), 1.0);
    EXPECT_EQ(proxy.GetScaleMin(), 0.15);
    // The limit for a proxy without a CAD page. A CAD page gets its upper limit from the settings
    // and the project version.
    EXPECT_EQ(proxy.GetScaleMax(), 16.0);
    EXPECT_EQ(proxy.GetDispScale(), 1.0);
    EXPECT_FALSE(proxy.IsCAD());
    EXPECT_EQ(proxy.GetCanvasWidth(), 0);
    EXPECT_EQ(proxy.GetState(), ipsNone);
    EXPECT_FALSE(proxy.GetIsLoaded());
}

TEST_F(ImageProxyTest, ScrollingKeepsTheWindowCoveredOrTheCanvasCentred)
{
    struct TCase {
        double W, H, Scale;
        float X, Y;
        double Horz, Vert;
    };
    // The canvas is twice the picture in each direction. A 200 x 100 picture has a 400 x 200
    // canvas, and in an 800 x 600 window it is centred at (800 - 400) / 2 = 200 and (600 - 200) /
    // 2 = 200 whatever was asked.
    const TCase cases[] = {
        {1000, 500, 1, 100, 100, 0, 0},             // upper bounds
        {1000, 500, 1, -5000, -5000, -1200, -400},  // lower bounds: -(2000 - 800), -(1000 - 600)
        {1000, 500, 1, -300, -200, -300, -200},     // inside
        {200, 100, 1, 0, 0, 200, 200},              // smaller canvas stands centred
        {200, 100, 1, -900, 900, 200, 200},
        {1000, 500, 2, -5000, 0, -1600, 0},         // 400 image units of window: -(2000 - 400)
    };
    for (const TCase& c : cases) {
        TCaImageProxy proxy;
        SetView(proxy, c.W, c.H, c.Scale, 800, 600);
        int scrolls = 0;
        proxy.OnScroll = [&scrolls](TObject*) { ++scrolls; };
        proxy.ScrollTo(c.X, c.Y);
        // These offsets are in image units, which is why scale 2 halves the window size in the
        // last case.
        EXPECT_DOUBLE_EQ(proxy.GetOriOffsetHorz(), c.Horz) << c.W << " " << c.X;
        EXPECT_DOUBLE_EQ(proxy.GetOriOffsetVert(), c.Vert) << c.H << " " << c.Y;
        // One notification per call, also when the requested position was limited.
        EXPECT_EQ(scrolls, 1);
    }
}

TEST_F(ImageProxyTest, ScrollMovesByWindowPixels)
{
    TCaImageProxy proxy;
    SetView(proxy, 1000, 500, 2, 800, 600);
    proxy.ScrollTo(-400, -200);
    // The movement is subtracted in window pixels and not multiplied by the scale of 2: -400 - 100
    // = -500 and -200 - 50 = -250.
    proxy.Scroll(100, 50);
    EXPECT_DOUBLE_EQ(proxy.GetOffsetHorz(), -500);
    EXPECT_DOUBLE_EQ(proxy.GetOffsetVert(), -250);
}

TEST_F(ImageProxyTest, WindowPixelsAndPageCoordinatesConvertBothWays)
{
    TCaImageProxy proxy;
    // A default record with a few fields set, so the figures below depend on nothing else.
    TCaImageProxyViewData data;
    data.OriOffsetHorz = -100;
    data.OriOffsetX = 500;
    data.OriOffsetVert = -50;
    data.OriOffsetY = 100;
    data.Scale = 2;
    proxy.SetViewData(data);
    // Window to page divides by the scale, then takes off both offsets: 0 / 2 + 100 - 500 = -400.
    EXPECT_FLOAT_EQ(proxy.MouseToBluePrintPointX(0), -400);
    EXPECT_EQ(proxy.BluePrintPointToMouseX(-400), 0);
    // The same for y: 10 / 2 + 50 - 100 = -45.
    EXPECT_FLOAT_EQ(proxy.MouseToBluePrintPointY(10), -45);
    EXPECT_EQ(proxy.BluePrintPointToMouseY(-45), 10);
    EXPECT_DOUBLE_EQ(proxy.GetOffsetX(), -800);
    // Truncated toward zero on both sides of zero.
    EXPECT_EQ(proxy.BluePrintPointToMouseX(-400.45f), 0);
    EXPECT_EQ(proxy.BluePrintPointToMouseX(-399.55f), 0);
    EXPECT_EQ(proxy.BluePrintPointToMouseX(-400.6f), -1);
}

TEST_F(ImageProxyTest, ScaleChangeFiresOnlyForANewValueAndIsNotClamped)
{
    TCaImageProxy proxy;
    int changes = 0;
    proxy.OnScaleChange = [&changes](TObject*) { ++changes; };
    // Equal to the default scale, so no event is due.
    proxy.SetScale(1.0);
    EXPECT_EQ(changes, 0);
    // 40 lies above the default maximum of 16 and is still stored. Keeping within the limits is
    // left to the caller.
    proxy.SetScale(40);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(proxy.GetScale(), 40);
}

TEST_F(ImageProxyTest, ARealJpegPageLoadsWithAllPermissionsAndDraws)
{
    TCaBluePrint* page = AddPage(WriteJpeg(QStringLiteral("首层.jpg"), 400, 300));
    TCaImageProxy proxy;
    // The window is set to twice the picture size, so after loading the canvas and the window
    // coincide and offsets are easy to follow.
    proxy.SetScreenWidth(800);
    proxy.SetScreenHeight(600);
    QList<bool> firstLoads;
    proxy.OnOriginBitmapChange = [&firstLoads](bool AFirst, bool) { firstLoads << AFirst; };
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    EXPECT_EQ(proxy.GetState(), ipsLoaded);
    EXPECT_FALSE(proxy.IsCAD());
    EXPECT_TRUE(proxy.GetIsLoaded());
    EXPECT_EQ(proxy.GetWidth(), 400);
    EXPECT_EQ(proxy.GetHeight(), 300);
    EXPECT_EQ(proxy.GetOriOffsetX(), 200);
    EXPECT_EQ(proxy.GetOriOffsetY(), 150);
    // Page and proxy refer to the same image object, not to two copies.
    EXPECT_EQ(page->GetCaBaseImage(), proxy.GetCaBaseImage());
    EXPECT_EQ(page->GetBluePrintState(), bpsNormal);
    EXPECT_TRUE(page->GetImageOpen());
    for (bool can : {page->GetCanFlip(), page->GetCanRotate(), page->GetCanZoom(), page->GetCanLevel(),
                     page->GetCanCrap(), page->GetCanInvert()})
        EXPECT_TRUE(can);
    // Exactly one event, marked as a first load.
    EXPECT_EQ(firstLoads, QList<bool>{true});
    EXPECT_EQ(proxy.GetLastCadBluePrintIdPath(), page->GetIDPath());
    EXPECT_FALSE(FProgress.Shown);
    EXPECT_EQ(FProgress.Text, QStringLiteral("正在加载图纸，请稍候...."));

    // The 800 x 600 canvas fills the window exactly; the picture's frame lands at (200, 150).
    proxy.ScrollTo(0, 0);
    QImage buffer(800, 600, QImage::Format_ARGB32_Premultiplied);
    // Filled with a colour that the checked picture spots do not have, so an untouched pixel can
    // be told from a drawn one.
    buffer.fill(Qt::red);
    proxy.DrawToBuffer(buffer);
    // (202, 152) is the picture's own (2, 2), on the dark frame, and (400, 300) is its white
    // middle at (200, 150).
    EXPECT_LT(qGray(buffer.pixel(202, 152)), 80);
    EXPECT_GT(qGray(buffer.pixel(400, 300)), 200);
    EXPECT_EQ(buffer.pixel(100, 100), QColor(Qt::red).rgb()) << "outside the picture stays as it was";
}

TEST_F(ImageProxyTest, AnUnregisteredExtensionFailsTheLoad)
{
    const QString path = FDir.filePath(QStringLiteral("首层.xyz"));
    WriteFileBytes(path, "not a picture");
    TCaBluePrint* page = AddPage(path);
    TCaImageProxy proxy;
    int afterLoads = 0;
    proxy.OnAfterLoadFile = [&afterLoads](TObject*) { ++afterLoads; };
    EXPECT_FALSE(proxy.LoadBluePrint(page));
    EXPECT_EQ(page->GetBluePrintState(), bpsError);
    // The state says loaded although nothing was. GetIsLoaded and the image pointer are what tell
    // a failed first load apart.
    EXPECT_EQ(proxy.GetState(), ipsLoaded);
    EXPECT_FALSE(proxy.GetIsLoaded());
    EXPECT_EQ(proxy.GetCaBaseImage(), nullptr);
    EXPECT_EQ(afterLoads, 0) << "the format is looked up before the file is touched";
    EXPECT_FALSE(FProgress.Shown);
    QImage buffer(10, 10, QImage::Format_ARGB32_Premultiplied);
    // Drawing without an image must simply return.
    proxy.DrawToBuffer(buffer);
}

TEST_F(ImageProxyTest, ADamagedPictureFailsTheLoadAndKeepsTheOldView)
{
    TCaBluePrint* good = AddPage(WriteJpeg(QStringLiteral("好.jpg"), 64, 32), QStringLiteral("好"));
    const QString broken = FDir.filePath(QStringLiteral("坏.jpg"));
    // Starts with the JPEG marker but has no picture behind it, so the format is found and the
    // failure comes from reading.
    WriteFileBytes(broken, "\xFF\xD8 broken");
    TCaBluePrint* bad = AddPage(broken, QStringLiteral("坏"));
    TCaImageProxy proxy;
    int afterLoads = 0;
    proxy.OnAfterLoadFile = [&afterLoads](TObject*) { ++afterLoads; };
    ASSERT_TRUE(proxy.LoadBluePrint(good));
    EXPECT_FALSE(proxy.LoadBluePrint(bad));
    EXPECT_EQ(bad->GetBluePrintState(), bpsError);
    // Once for the good page and once for the damaged one. A handler cannot take the event as
    // proof of success.
    EXPECT_EQ(afterLoads, 2) << "also fires when reading fails";
    // The flag still describes the earlier good page, so the return value is the thing to check
    // after a load.
    EXPECT_TRUE(proxy.GetIsLoaded()) << "keeps its previous value";
    EXPECT_FALSE(FProgress.Shown);
}

TEST_F(ImageProxyTest, ACadPageRecordsItsLayersOnceAndAppliesThemOnTheNextLoad)
{
    TCaBluePrint* page = AddPage(CadFile());
    // 32 is the lamp's handle. The empty text and 99 match no entity and must do no harm.
    page->GetEntitiesItemList() << QStringLiteral("32") << QString() << QStringLiteral("99");
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    ASSERT_TRUE(proxy.IsCAD());
    EXPECT_TRUE(page->GetCanRotate());
    EXPECT_TRUE(page->GetCanCrap());
    EXPECT_TRUE(page->GetCanZoom());
    EXPECT_FALSE(page->GetCanFlip());
    EXPECT_FALSE(page->GetCanLevel());
    EXPECT_FALSE(page->GetCanInvert());
    TCaLayersItemList* layers = page->GetLayersItemList();
    // The layer list was empty, so this first load fills it from the drawing.
    ASSERT_EQ(layers->Count(), 2) << "the frozen layer is left out";
    EXPECT_EQ(layers->GetLayersItem(0)->GetName(), QStringLiteral("墙"));
    EXPECT_EQ(layers->GetLayersItem(1)->GetName(), QStringLiteral("灯具"));
    auto* first = dynamic_cast<TStandInCadImage*>(proxy.GetCaBaseImage());
    ASSERT_NE(first, nullptr);
    // The page already names 32, but it had no stored layers when it was loaded, so the lamp stays
    // visible.
    EXPECT_TRUE(first->Entity(1)->Visible()) << "entities are hidden only with stored layers";

    layers->GetLayersItem(0)->SetVisible(false);
    // Read as blue 12, green 34, red 56, which becomes 0x563412 in the drawing's order.
    layers->GetLayersItem(0)->SetColor(0x123456);
    // The list now has entries, so this load applies them to the new drawing instead of recording
    // them.
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    auto* second = dynamic_cast<TStandInCadImage*>(proxy.GetCaBaseImage());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(layers->Count(), 2) << "not rebuilt";
    EXPECT_FALSE(second->Layer(0).Visible);
    // The item keeps a Windows colour (0x00BBGGRR); the drawing takes it as 0x..RRGGBB.
    EXPECT_EQ(second->Layer(0).Color & 0xFFFFFFu, 0x563412u) << "the drawing keeps its colours opaque";
    // The second stored item is the lamp, whereas the drawing's layer 1 is the frozen one. The
    // positions differ, so stored items cannot be matched to layers by index.
    EXPECT_TRUE(second->Layer(1).Frozen);
    EXPECT_TRUE(second->Entity(0)->Visible());
    EXPECT_FALSE(second->Entity(1)->Visible());
}

TEST_F(ImageProxyTest, CadZoomLimitFollowsTheSettingsAndTheProjectVersion)
{
    TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
    // The settings are shared by the whole process; the value is put back at the end so that other
    // tests are not affected.
    const qint32 saved = setting->GetCadScaleMax();
    setting->SetCadScaleMax(50);
    TCaBluePrint* page = AddPage(CadFile());
    TCaImageProxy proxy;
    proxy.SetScale(4);
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    EXPECT_EQ(proxy.GetDispScale(), 2);
    struct TCase {
        QString Version;
        double ScaleMax;
    };
    // The same setting of 50 gives two different limits. The change falls between 1.00.0005 and
    // 1.00.0006, and later versions keep the lower limit.
    for (const TCase& c : {TCase{QStringLiteral("1.00.0005"), 100}, TCase{QStringLiteral("1.00.0006"), 10},
                           TCase{QStringLiteral("1.00.0022"), 10}}) {
        FPrj.SetPrjVersion(c.Version);
        // The page is not loaded again between cases, so the limit is worked out when asked and
        // not stored at load time.
        EXPECT_EQ(proxy.GetScaleMax(), c.ScaleMax) << c.Version.toStdString();
    }
    // Without an open project the limit equals that of the old versions.
    SetDocProject(nullptr);
    EXPECT_EQ(proxy.GetScaleMax(), 100);
    setting->SetCadScaleMax(saved);
}

TEST_F(ImageProxyTest, SnappingScalesTheRadiusEvenWithoutAHit)
{
    TCaImageProxy proxy;
    double radius = 5, x = 0, y = 0;
    QString type;
    // The radius goes in and out by reference, which the checks below depend on.
    EXPECT_FALSE(proxy.SnapPoint(1, 1, radius, x, y, type, false));
    EXPECT_EQ(radius, 5) << "no image: untouched";

    ASSERT_TRUE(proxy.LoadBluePrint(AddPage(CadFile())));
    proxy.SetScale(3);
    EXPECT_FALSE(proxy.SnapPoint(1, 1, radius, x, y, type, false));
    // 5 * 3 = 15 remains in the caller's variable although nothing was found.
    EXPECT_EQ(radius, 15);
    EXPECT_EQ(dynamic_cast<TStandInCadImage*>(proxy.GetCaBaseImage())->SnapRadius, 15);
    EXPECT_EQ(proxy.SnapPoint(1, 1, radius), nullptr);
    // The other overload multiplies the same variable again, 15 * 3 = 45. A caller that tries
    // repeatedly has to reset the radius each time.
    EXPECT_EQ(radius, 45);
}

TEST_F(ImageProxyTest, AFailingRenderIsSwallowed)
{
    ASSERT_TRUE(FPrj.GetBluePrintList());
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(AddPage(CadFile())));
    QImage buffer(20, 20, QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::blue);
    // The CAD loader raises from DrawToView. The proxy must catch it, because painting code has
    // nowhere to report it, and the buffer keeps its blue.
    EXPECT_NO_THROW(proxy.DrawToBuffer(buffer));
    EXPECT_EQ(buffer.pixel(3, 3), QColor(Qt::blue).rgb());
}

TEST_F(ImageProxyTest, ABookmarkOfAMissingPageKeepsTheCurrentPage)
{
    TCaBluePrint* page = AddPage(WriteJpeg(QStringLiteral("首层.jpg"), 40, 30));
    FList->SetCurrentID(page->GetID());
    TCaImageProxy proxy;
    // The list holds one page, so an id 100 higher belongs to none. The call answers false before
    // the current page is changed.
    EXPECT_FALSE(proxy.LoadBookMark(page->GetID().toInt() + 100, 1, 2, 3));
    EXPECT_EQ(FList->GetCurrentID(), page->GetID());
}

TEST_F(ImageProxyTest, ABookmarkOfTheCurrentPageReshowsItWithoutReadingTheFile)
{
    TCaBluePrint* page = AddPage(CadFile());
    TCaBluePrint* other = AddPage(CadFile(), QStringLiteral("二层"));
    // Makes the first page current, which the bookmark call compares with to decide between
    // showing again and reading.
    FList->SetCurrentID(page->GetID());
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    auto* image = dynamic_cast<TStandInCadImage*>(proxy.GetCaBaseImage());
    ASSERT_NE(image, nullptr);
    const int serial = image->Serial;
    // A normal load of a CAD page switches this permission on, so it works as a trace: still off
    // means no full load took place.
    page->SetCanRotate(false);
    EXPECT_TRUE(proxy.LoadBookMark(page->GetID().toInt(), -10, -20, 2.5));
    auto* reshown = dynamic_cast<TStandInCadImage*>(proxy.GetCaBaseImage());
    ASSERT_NE(reshown, nullptr);
    EXPECT_EQ(reshown->Serial, serial);
    // The single read is the one from LoadBluePrint above.
    EXPECT_EQ(reshown->Reads, 1);
    EXPECT_FALSE(page->GetCanRotate()) << "permissions are not touched";
    EXPECT_EQ(page->GetZoom(), 2.5);
    EXPECT_EQ(page->GetOffsetHorz(), -10);
    EXPECT_EQ(page->GetOffsetVert(), -20);
    EXPECT_TRUE(page->GetIsLoaded());
    EXPECT_TRUE(page->GetSelected());

    // This page is not the current one, so the bookmark also moves the list's current page and
    // goes through a normal load.
    EXPECT_TRUE(proxy.LoadBookMark(other->GetID().toInt(), 0, 0, 1));
    EXPECT_EQ(FList->GetCurrentID(), other->GetID());
    auto* read = dynamic_cast<TStandInCadImage*>(proxy.GetCaBaseImage());
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->Serial, serial) << "another page is read from its file";
    EXPECT_EQ(read->Reads, 1);
    EXPECT_EQ(proxy.GetLastCadBluePrintIdPath(), other->GetIDPath());
}

TEST_F(ImageProxyTest, ASnapshotRestoresACadPageWithoutReadingItsFile)
{
    TCaBluePrint* page = AddPage(CadFile());
    TCaImageProxy proxy;
    proxy.SetScreenWidth(640);
    proxy.SetScreenHeight(480);
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    // Scale, position and limit all differ from the defaults, so a value that is not restored will
    // show.
    proxy.SetScale(2);
    proxy.ScrollTo(-100, -60);
    proxy.SetScaleMax(8);

    auto buffer = std::make_unique<TCaCadBuffer>();
    buffer->SetBluePrintIDPath(page->GetIDPath());
    buffer->ImageProxyMemenTo()->SetFileName(page->GetName());
    // Takes the picture and the view as they are now, so it has to follow the scale, scroll and
    // limit changes above.
    buffer->ImageProxyMemenTo()->MemenTo(&proxy);
    const TCaImageProxyViewData saved = proxy.GetViewData();
    // Ownership goes to the project's buffer list, where the second proxy finds the snapshot by
    // the page's id path.
    FPrj.GetCadBufferListObj()->IOwningList::Add(std::move(buffer));

    TCaImageProxy other;
    // Switches on the search for snapshots in this proxy.
    other.SetIsBufferChangeCAD(true);
    TCaBluePrint* shown = nullptr;
    other.OnAfterLoadBufferBluePrint = [&shown](TCaBluePrint* APage) { shown = APage; };
    int scaleChanges = 0;
    other.OnScaleChange = [&scaleChanges](TObject*) { ++scaleChanges; };
    ASSERT_TRUE(other.LoadBluePrint(page));
    EXPECT_EQ(shown, page);
    // The scale goes from 1 to 2 but is restored as part of the view record, so no change event is
    // sent.
    EXPECT_EQ(scaleChanges, 0);
    auto* image = dynamic_cast<TStandInCadImage*>(other.GetCaBaseImage());
    ASSERT_NE(image, nullptr);
    // Zero reads: the picture came from the snapshot. The same page loaded normally would show 1.
    EXPECT_EQ(image->Reads, 0);
    const TCaImageProxyViewData back = other.GetViewData();
    EXPECT_EQ(back.Scale, 2);
    EXPECT_EQ(back.ScaleMax, saved.ScaleMax);
    EXPECT_EQ(back.OriOffsetHorz, saved.OriOffsetHorz);
    EXPECT_EQ(back.OriOffsetVert, saved.OriOffsetVert);
    EXPECT_EQ(back.Width, 400);
    // The window size also comes from the snapshot; this proxy was never given one.
    EXPECT_EQ(back.ScreenWidth, 640);
    EXPECT_TRUE(back.IsLoaded);
    // The load object must carry the size too, not just the image.
    EXPECT_EQ(other.GetCaBaseImageLoad()->GetWidth(), 400);
    EXPECT_EQ(page->GetCaBaseImage(), other.GetCaBaseImage());

    // Without a snapshot of the page the file is read.
    TCaBluePrint* plain = AddPage(CadFile(), QStringLiteral("二层"));
    // Snapshots stay switched on, but none exists for this page, so the load falls back to the
    // file.
    ASSERT_TRUE(other.LoadBluePrint(plain));
    EXPECT_EQ(dynamic_cast<TStandInCadImage*>(other.GetCaBaseImage())->Reads, 1);
}

TEST_F(ImageProxyTest, ClearReturnsToNothingLoadedAndRemovesAnEmptyBufferFolder)
{
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(AddPage(WriteJpeg(QStringLiteral("a.jpg"), 20, 10))));
    // Asking for the path also creates the folder. It is fetched before Clear, because asking
    // afterwards would make the folder again.
    const QString folder = proxy.GetTmpJpgFilePathForBuffer();
    EXPECT_TRUE(folder.endsWith(ImageProxyBufferFolder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    proxy.SetScale(3);
    proxy.Clear();
    EXPECT_EQ(proxy.GetState(), ipsNone);
    EXPECT_EQ(proxy.GetCaBaseImage(), nullptr);
    EXPECT_EQ(proxy.GetCaBaseImageLoad(), nullptr);
    // The scale of 3 is dropped together with the image.
    EXPECT_EQ(proxy.GetScale(), 1.0);
    EXPECT_EQ(proxy.GetWidth(), 0);
    EXPECT_FALSE(proxy.GetIsLoaded());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// --- Page image edits ------------------------------------------------------------------------

class ImageProxyEditTest : public ImageProxyTest {
protected:
    // Adds what the edits need on top of the base fixture: a save folder with its picture
    // subfolder, and a save callback that counts its calls and can be told to fail.
    void SetUp() override
    {
        ImageProxyTest::SetUp();
        SetDocSavePath(FDir.path());
        // The picture folder must exist before a page file is moved into it; GetImagePath, used
        // below, points there.
        ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("图纸")));
        // The callback holds this fixture, so TearDown removes it before the object goes away.
        // Calls are counted before a failure is raised.
        SetDocSaveProject([this] {
            ++Saves;
            if (SaveFails)
                throw ECaException(QStringLiteral("磁盘已满"));
            return 0;
        });
    }
    // Undoes SetUp in reverse and leaves the document project to the base class.
    void TearDown() override
    {
        SetDocSaveProject(nullptr);
        SetDocSavePath(QString());
        ImageProxyTest::TearDown();
    }
    // A current page of a real picture inside the page image folder.
    TCaBluePrint* CurrentPicturePage(const QString& AName, int AWidth = 400, int AHeight = 300)
    {
        const QString path = WriteJpeg(AName, AWidth, AHeight);
        const QString inFolder = TCaImageProxy::GetImagePath() + AName;
        // QFile::rename does not overwrite, so a test can use each picture name only once.
        EXPECT_TRUE(QFile::rename(path, inFolder));
        // The page is named after the file up to its first dot, for example "A" for A.JPG.
        TCaBluePrint* page = AddPage(inFolder, ExtractFileName(AName).section(QLatin1Char('.'), 0, 0));
        TCaImageProxy::SetCurrentBluePrint(page);
        return page;
    }
    int Saves = 0;
    bool SaveFails = false;
};

TEST_F(ImageProxyEditTest, LineAngleOfVerticalAndSlopedLines)
{
    struct TCase {
        int X1, Y1, X2, Y2;
        double Angle;
    };
    // A vertical line gives a quarter turn whose sign follows the direction, and two equal points
    // count as the downward case. Sloped lines use dy / dx only, so (0,0)-(10,10) and its reverse
    // both give a quarter of pi.
    for (const TCase& c : {TCase{0, 0, 0, 5, M_PI / 2}, TCase{0, 5, 0, 0, -M_PI / 2}, TCase{0, 0, 0, 0, -M_PI / 2},
                           TCase{0, 0, 10, 10, M_PI / 4}, TCase{10, 10, 0, 0, M_PI / 4}, TCase{0, 0, 10, -10, -M_PI / 4}})
        EXPECT_DOUBLE_EQ(TCaImageProxy::LineAngle(c.X1, c.Y1, c.X2, c.Y2), c.Angle)
            << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
}

TEST_F(ImageProxyEditTest, RenamingKeepsTheExtensionExactly)
{
    // The upper-case extension is the point of the test: it must not turn into .jpg.
    TCaBluePrint* page = CurrentPicturePage(QStringLiteral("A.JPG"));
    ASSERT_TRUE(TCaImageProxy::RenameImageFile(page, QStringLiteral("B")));
    // File, stored file name and page name change together; the checks down to the old path show
    // that the file was moved and not copied.
    EXPECT_EQ(page->GetImageFile(), TCaImageProxy::GetImagePath() + QStringLiteral("B.JPG"));
    EXPECT_EQ(page->GetBluePrintFileName(), QStringLiteral("B.JPG"));
    EXPECT_EQ(page->GetName(), QStringLiteral("B"));
    EXPECT_TRUE(QFileInfo::exists(page->GetImageFile()));
    EXPECT_FALSE(QFileInfo::exists(TCaImageProxy::GetImagePath() + QStringLiteral("A.JPG")));

    // A failed move changes nothing.
    page->SetImageFile(FDir.filePath(QStringLiteral("gone.JPG")));
    EXPECT_FALSE(TCaImageProxy::RenameImageFile(page, QStringLiteral("C")));
    EXPECT_EQ(page->GetName(), QStringLiteral("B"));
}

TEST_F(ImageProxyEditTest, DeletingAPageKeepsAPictureAnotherPageShows)
{
    TCaBluePrint* page = CurrentPicturePage(QStringLiteral("首层.jpg"));
    const QString file = page->GetImageFile();
    // A second page on the very same file, not a copy of the file.
    TCaBluePrint* copy = AddPage(file, QStringLiteral("首层副本"));
    ASSERT_TRUE(TCaImageProxy::DeleteBluePrint(copy));
    EXPECT_EQ(FList->Count(), 1);
    EXPECT_TRUE(QFileInfo::exists(file)) << "the source page still shows it";
    // Now no other page uses the picture, so the file goes with the page.
    ASSERT_TRUE(TCaImageProxy::DeleteBluePrint(page));
    EXPECT_EQ(FList->Count(), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(ImageProxyEditTest, ANoteNeedsAnAreaAndTheUsersConsent)
{
    TCaBluePrint* page = CurrentPicturePage(QStringLiteral("首层.jpg"));
    TCaImageProxy proxy;
    int asked = 0;
    // Stands for the user's answer and counts how often the question is put.
    const auto keep = [&asked](TCaNote*) { ++asked; return true; };
    // Height 0 here and width 0 on the next line: both are refused before anyone is asked.
    EXPECT_FALSE(proxy.CreateNewNote(10, 20, 50, 20, keep));
    EXPECT_FALSE(proxy.CreateNewNote(10, 20, 10, 60, keep));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(page->GetNoteList()->Count(), 0);

    // The corners come in reverse order, which is accepted for a note.
    EXPECT_TRUE(proxy.CreateNewNote(50, 60, 10, 20, keep));
    ASSERT_EQ(page->GetNoteList()->Count(), 1);
    auto* note = dynamic_cast<TCaNote*>(page->GetNoteList()->GetShape(0));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->GetVisible());
    // A good area that is declined leaves no note behind.
    EXPECT_FALSE(proxy.CreateNewNote(0, 0, 5, 5, [](TCaNote*) { return false; }));
    EXPECT_EQ(page->GetNoteList()->Count(), 1);
}

TEST_F(ImageProxyEditTest, AFailingSaveReportsItself)
{
    EXPECT_TRUE(TCaImageProxy::SaveProject());
    SaveFails = true;
    try {
        TCaImageProxy::SaveProject();
        FAIL() << "no error";
    } catch (const ECaException& e) {
        // The callback's own text is replaced by one general message, so callers do not see the
        // cause here.
        EXPECT_EQ(e.Message(), QStringLiteral("保存工程失败！"));
    }
    SetDocProject(nullptr);
    // With no open project the answer is false. SaveFails is still set, yet no exception comes
    // out.
    EXPECT_FALSE(TCaImageProxy::SaveProject());
}

TEST_F(ImageProxyEditTest, TurningThePagePictureTurnsItsShapesAndSavesTheProject)
{
    TCaBluePrint* page = CurrentPicturePage(QStringLiteral("首层.jpg"));
    // Placed on the middle of the red block, so shape and picture can be compared after the turn.
    TCaDigitizerShape* marker = AddShape(TCaShapePoint::StaticClass(), {{20, 20}}, page);
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    proxy.RotateImageLeft();
    EXPECT_EQ(Saves, 1);
    EXPECT_EQ(proxy.GetWidth(), 300);
    EXPECT_EQ(proxy.GetHeight(), 400);
    EXPECT_NEAR(marker->GetPointList()->GetPoint(0)->GetX(), 20, 1e-6);
    // A left turn maps (x, y) to (y, width - x), so (20, 20) in a picture 400 wide goes to (20,
    // 380).
    EXPECT_NEAR(marker->GetPointList()->GetPoint(0)->GetY(), 380, 1e-6);
    // Read from disk: the edit rewrites the page's file and not just the picture in memory.
    EXPECT_EQ(QImage(page->GetImageFile()).size(), QSize(300, 400));

    // The page with its shape, drawn through the proxy into one buffer.
    QImage buffer(600, 800, QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::lightGray);
    proxy.SetScreenWidth(600);
    proxy.SetScreenHeight(800);
    proxy.ScrollTo(0, 0);
    proxy.DrawToBuffer(buffer);
    QPainter p(&buffer);
    p.setPen(QPen(Qt::blue, 2));
    const int mx = proxy.BluePrintPointToMouseX(20);
    const int my = proxy.BluePrintPointToMouseY(380);
    // Only an outline of radius 6, so the pixel in its centre still shows the picture.
    p.drawEllipse(QPoint(mx, my), 6, 6);
    p.end();
    // An optional environment variable names a folder where the result is kept for viewing;
    // without it nothing is stored.
    const QByteArray keepDir = qgetenv("CA_KEEP_PICTURES");
    if (!keepDir.isEmpty())
        buffer.save(QDir(QString::fromLocal8Bit(keepDir)).filePath(QStringLiteral("proxy_turned_left.png")));
    const QColor under = buffer.pixelColor(mx, my);
    EXPECT_TRUE(under.red() > 200 && under.green() < 80) << "the marker sits on the turned red block";
    EXPECT_EQ(QPoint(mx, my), QPoint(150 + 20, 200 + 380));
}

TEST_F(ImageProxyEditTest, MirroringThePagePictureMirrorsItsShapesAndSavesTheProject)
{
    TCaBluePrint* page = CurrentPicturePage(QStringLiteral("首层.jpg"));
    TCaDigitizerShape* marker = AddShape(TCaShapePoint::StaticClass(), {{20, 20}}, page);
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    proxy.FlipHorzImage();
    proxy.FlipVertImage();
    // Each flip saves on its own.
    EXPECT_EQ(Saves, 2);
    // Mirrored within 400 x 300: 400 - 20 = 380 across and 300 - 20 = 280 down.
    EXPECT_NEAR(marker->GetPointList()->GetPoint(0)->GetX(), 380, 1e-6);
    EXPECT_NEAR(marker->GetPointList()->GetPoint(0)->GetY(), 280, 1e-6);
    // The red block in the saved file has to lie where the marker now is.
    const QColor c = QImage(page->GetImageFile()).pixelColor(380, 280);
    EXPECT_TRUE(c.red() > 200 && c.green() < 80);
}

TEST_F(ImageProxyEditTest, ARasterCropMakesANewPageOnlyWhenKept)
{
    TCaBluePrint* page = CurrentPicturePage(QStringLiteral("首层.jpg"));
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    // Taken before the crop, so a file left behind by a declined crop would show up.
    const QStringList before = QDir(TCaImageProxy::GetImagePath()).entryList(QDir::Files);
    QList<bool> listChanged;
    proxy.OnOriginBitmapChange = [&listChanged](bool, bool AChanged) { listChanged << AChanged; };

    // Declined: no page, no file, the old page is shown again.
    TCaBluePrint* asked = nullptr;
    // The question is put with a finished page object. Its pointer is only compared with null
    // afterwards, since a declined page is no longer in the list.
    proxy.CreateCropNewImage(0, 0, 40, 40, [&asked](TCaBluePrint* APage) { asked = APage; return false; }, nullptr);
    EXPECT_NE(asked, nullptr);
    EXPECT_EQ(FList->Count(), 1);
    EXPECT_EQ(QDir(TCaImageProxy::GetImagePath()).entryList(QDir::Files), before);
    EXPECT_EQ(FList->GetCurrentID(), page->GetID());
    EXPECT_EQ(proxy.GetWidth(), 400);
    EXPECT_EQ(Saves, 0);
    EXPECT_FALSE(proxy.GetBluePrintListChanged());
    EXPECT_EQ(listChanged, (QList<bool>{true, true})) << "the old page is shown again while the list changes";

    // Kept twice: the second crop does not overwrite the first one's file.
    const auto keep = [](TCaBluePrint*) { return true; };
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    // Reversed corners describe the same 40 x 40 area.
    proxy.CreateCropNewImage(40, 40, 0, 0, keep, nullptr);
    ASSERT_EQ(FList->Count(), 2);
    auto* first = dynamic_cast<TCaBluePrint*>(FList->GetItem(1));
    EXPECT_EQ(first->GetLayout(), QString());
    EXPECT_EQ(first->GetBluePrintFileName(), first->GetName() + QStringLiteral(".jpg"));
    EXPECT_EQ(QImage(first->GetImageFile()).size(), QSize(40, 40));
    // A kept crop becomes the current page and is saved once.
    EXPECT_EQ(FList->GetCurrentID(), first->GetID());
    EXPECT_EQ(Saves, 1);
    const QString firstFile = first->GetImageFile();
    const QByteArray firstBytes = ReadFileBytes(firstFile);

    // The list proposes the same name again once that page is renamed away from it.
    first->SetName(QStringLiteral("改名"));
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    // The first crop had become current, so the source page is made current again before cropping.
    TCaImageProxy::SetCurrentBluePrint(page);
    proxy.CreateCropNewImage(0, 0, 100, 60, keep, nullptr);
    ASSERT_EQ(FList->Count(), 3);
    auto* second = dynamic_cast<TCaBluePrint*>(FList->GetItem(2));
    // The wanted file name is taken, so [1] is put before the extension and the first crop's bytes
    // stay as they were.
    EXPECT_EQ(second->GetImageFile(), ChangeFileExt(firstFile, QString()) + QStringLiteral("[1].jpg"));
    EXPECT_EQ(ReadFileBytes(firstFile), firstBytes);
    EXPECT_EQ(QImage(second->GetImageFile()).size(), QSize(100, 60));
}

TEST_F(ImageProxyEditTest, AnEmptyCropDoesNothing)
{
    TCaBluePrint* page = CurrentPicturePage(QStringLiteral("首层.jpg"));
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    int asked = 0;
    // Zero width, then an area wholly outside the picture. The callback would accept either, so
    // the count of 0 shows that it was not reached.
    proxy.CreateCropNewImage(10, 10, 10, 50, [&asked](TCaBluePrint*) { return ++asked > 0; }, nullptr);
    proxy.CreateCropNewImage(-50, -50, -10, -10, [&asked](TCaBluePrint*) { return ++asked > 0; }, nullptr);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(FList->Count(), 1);
    // Starts at x = 500 in a picture 400 wide, so nothing remains after clamping and the path is
    // empty.
    EXPECT_EQ(proxy.CreateCropNewIcon(500, 0, 600, 10, nullptr), QString());
    const QString icon = proxy.CreateCropNewIcon(0, 0, 40, 40, nullptr);
    EXPECT_TRUE(icon.endsWith(QStringLiteral("/NewIcon.jpg")));
    EXPECT_FALSE(QImage(icon).isNull());
}

TEST_F(ImageProxyEditTest, ACadCropKeepsTheLayoutOnlyForACadFile)
{
    const QString cad = TCaImageProxy::GetImagePath() + QStringLiteral("首层.dxf");
    WriteFileBytes(cad, "0\nEOF\n");
    TCaBluePrint* page = AddPage(cad);
    // A layout on the source page, so the cases can show when a crop inherits it.
    page->SetLayout(QStringLiteral("布局1"));
    TCaImageProxy::SetCurrentBluePrint(page);
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    struct TCase {
        bool Accept;
        QString Ext;
        int Pages;
        QString Layout;
    };
    // Declined, kept as CAD, kept as a picture. The list is not reset between cases, so the
    // expected page count rises from 1 to 3.
    for (const TCase& c : {TCase{false, QStringLiteral(".dxf"), 1, QString()},
                           TCase{true, QStringLiteral(".dxf"), 2, QStringLiteral("布局1")},
                           TCase{true, QStringLiteral(".jpg"), 3, QString()}}) {
        QRect handed;
        // A CAD crop is handed to the last callback, which writes the file itself and returns its
        // name and extension through the reference arguments. The proxy only builds the page from
        // them.
        proxy.CreateCropNewImage(10, 20, 110, 220, nullptr,
                                 [&](TCaBaseImage*, TCaBaseImageLoad*, const QRect& ARect, TCaBluePrint* AOld,
                                     QString& AName, QString& AExt) {
                                     EXPECT_EQ(AOld, page);
                                     handed = ARect;
                                     AName = QStringLiteral("局部") + QString::number(FList->Count());
                                     AExt = c.Ext;
                                     WriteFileBytes(TCaImageProxy::GetImagePath() + AName + AExt, "part");
                                     return c.Accept;
                                 });
        // QRect's second corner is inclusive: x from 10 up to 110 ends at 109, and 220 is first
        // cut to the height of 200, ending at 199.
        EXPECT_EQ(handed, QRect(QPoint(10, 20), QPoint(109, 199))) << "clamped to the 400 x 200 drawing";
        ASSERT_EQ(FList->Count(), c.Pages);
        EXPECT_EQ(Saves, 0) << "a CAD crop does not save";
        if (!c.Accept)
            continue;
        auto* made = dynamic_cast<TCaBluePrint*>(FList->GetItem(c.Pages - 1));
        // The layout name is meaningful only while the file is still a drawing, so the .jpg crop
        // gets an empty one.
        EXPECT_EQ(made->GetLayout(), c.Layout);
        EXPECT_EQ(made->GetBluePrintFileName(), made->GetName() + c.Ext);
        EXPECT_EQ(made->GetImageFile(), TCaImageProxy::GetImagePath() + made->GetName() + c.Ext);
        // The accepted crop became current, so the source page is put back for the next case.
        TCaImageProxy::SetCurrentBluePrint(page);
        ASSERT_TRUE(proxy.LoadBluePrint(page));
    }
}

TEST_F(ImageProxyEditTest, ResetMaskAlphaMakesTheMaskColourTransparent)
{
    TBitmap32 bitmap(3, 2);
    bitmap.Clear(0xFFFFFFFFu);
    bitmap.SetPixel(1, 1, 0xFF123456u);
    // The mask is compared with the colour part alone, so 00FFFFFF matches the opaque white pixels
    // and their alpha becomes 0. The other pixel keeps every bit.
    TCaImageProxy::ResetMaskAlpha(bitmap, 0x00FFFFFFu, 0xFF000000u);
    EXPECT_EQ(bitmap.Pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(bitmap.Pixel(1, 1), 0xFF123456u);
    // The value equals the pixel exactly, alpha included, and still finds nothing. Callers must
    // pass the mask colour with its top byte zero.
    TCaImageProxy::ResetMaskAlpha(bitmap, 0xFF123456u, 0);
    EXPECT_EQ(bitmap.Pixel(1, 1), 0xFF123456u) << "a mask with alpha bits matches nothing";
}

TEST_F(ImageProxyEditTest, ABitmapIconShowsAWidenedCadAreaInTheColourModes)
{
    const QString cad = TCaImageProxy::GetImagePath() + QStringLiteral("首层.dxf");
    WriteFileBytes(cad, "0\nEOF\n");
    TCaImageProxy proxy;
    ASSERT_TRUE(proxy.LoadBluePrint(AddPage(cad)));
    auto* image = dynamic_cast<TCaCadImage*>(proxy.GetCaBaseImage());
    ASSERT_NE(image, nullptr);
    // The method writes to a fixed name in the temporary folder, so a later call replaces the
    // earlier picture.
    const QString file = IncludeTrailingPathDelimiter(TempPath()) + QStringLiteral("NewBmp.bmp");

    // The wall runs along y = 50 from x = 100 to 300, the lamp's box is 180..220 x 80..120.
    // Asked for 160..240 x 70..130, the widened area is 140..260 x 55..145: the lamp's box only.
    // The 120 x 90 area keeps its shape inside 64 x 30: a picture of 40 x 30.
    struct TCase {
        // Gives each combination a name for the trace and for a kept picture, with the two colours
        // expected in it.
        const char* Name;
        bool White, BlackWhite;
        QRgb Background, Lamp;
    };
    const TCase cases[] = {
        {"dark, in colour", false, false, 0xFF000000u, 0xFF0000FFu},
        {"white, in colour", true, false, 0xFFFFFFFFu, 0xFF0000FFu},
        {"white, black and white", true, true, 0xFFFFFFFFu, 0xFF000000u},
        // A dark background turned on in black and white draws in grey.
        {"dark, black and white", false, true, 0xFF000000u, 0xFF808080u},
    };
    const QString keep = QString::fromLocal8Bit(qgetenv("CA_KEEP_PICTURES"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        proxy.SetWhiteBackground(c.White);
        proxy.SetBlackWhiteMode(c.BlackWhite);
        // The modes are set on the proxy but must reach the loaded image, which does the drawing.
        EXPECT_EQ(image->GetWhiteBackground(), c.White);
        EXPECT_EQ(image->GetBlackWhiteMode(), c.BlackWhite);
        // Removed before each case, so finding the file afterwards proves that this call wrote it.
        QFile::remove(file);
        QImage icon;
        ASSERT_TRUE(proxy.CreateBitmapIcon(160, 70, 240, 130, icon));
        ASSERT_TRUE(QFileInfo::exists(file));
        ASSERT_EQ(icon.size(), QSize(40, 30));
        if (!keep.isEmpty())
            icon.scaled(640, 300).save(QDir(keep).filePath(QString::fromLatin1(c.Name) + QStringLiteral(".png")));
        // Collects all colours in the picture. Exactly two are allowed, so blended edge pixels or
        // a piece of the wall inside the area would fail the check.
        const auto colours = [&icon] {
            QSet<QRgb> found;
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x)
                    found.insert(icon.pixel(x, y));
            return found;
        }();
        EXPECT_EQ(colours, (QSet<QRgb>{c.Background, c.Lamp}));
        // The lamp's left edge at x = 180 lies a third into the 120 wide area.
        const int edge = int((180 - 140) * 40 / 120.0);
        EXPECT_TRUE(icon.pixel(edge - 1, 15) == c.Lamp || icon.pixel(edge, 15) == c.Lamp || icon.pixel(edge + 1, 15) == c.Lamp);
        // Column 2 corresponds to about x = 146, left of the lamp's box.
        EXPECT_EQ(icon.pixel(2, 15), c.Background);
    }

    // A recognisable 1 x 1 image, to show that a refused call leaves the caller's picture alone.
    QImage untouched(1, 1, QImage::Format_ARGB32);
    untouched.fill(0xFF00FF00u);
    struct TRefused {
        double X1, Y1, X2, Y2;
    };
    // Unlike a crop or a note, an icon area must come with its smaller corner first.
    for (const TRefused& r : {TRefused{240, 70, 160, 130},     // no reordering
                              TRefused{160, 130, 240, 70},
                              TRefused{500, 10, 600, 100},     // wholly beyond the 400 wide drawing
                              TRefused{-50, 10, -10, 100}}) {
        EXPECT_FALSE(proxy.CreateBitmapIcon(r.X1, r.Y1, r.X2, r.Y2, untouched)) << r.X1 << "," << r.Y1;
        EXPECT_EQ(untouched.size(), QSize(1, 1));
    }
    // Clamped into the drawing before widening: still a picture.
    QImage clamped;
    // Clamping leaves 0..50 both ways. A square area is limited by the height of 30 in the 64 x 30
    // frame, hence 30 x 30.
    EXPECT_TRUE(proxy.CreateBitmapIcon(-100, -100, 50, 50, clamped));
    EXPECT_EQ(clamped.size(), QSize(30, 30));

    // A raster page gives none, even for a good area.
    ASSERT_TRUE(proxy.LoadBluePrint(AddPage(WriteJpeg(QStringLiteral("平面.jpg"), 200, 100), QStringLiteral("平面"))));
    // The area lies well inside the 200 x 100 picture, so the refusal is due to the page not being
    // CAD.
    EXPECT_FALSE(proxy.CreateBitmapIcon(10, 10, 50, 50, untouched));
}

} // namespace
