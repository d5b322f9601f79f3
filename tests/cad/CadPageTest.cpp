// A project page on a real DXF file, the way the drawing view works it: the proxy opens the
// page, paints it through the holds, snaps to it and picks its entities.
#include "TestSupport.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/cad/unCaCadDrawingIntf.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs whole pages through the proxy with the real classes registered: a fixture DXF is copied
// into a temporary directory, added to a project's page list and loaded, then painted, snapped to,
// picked, restored from a buffer or read again. The fixture owns the project and makes it the
// document's current one for the length of a test. A page has to be in the list before the proxy
// loads it, and scale and screen size are set before painting. Failure is covered by a broken
// file, whose reason must reach the proxy.
class CadPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Run once for the suite, before any page is made, because the registries and the settings
        // are shared by all tests of the process.
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterProjectClasses();
        RegisterCadDrawClasses();
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Borrowed from FPrj, which keeps the list. A failed ASSERT in SetUp makes gtest skip the
        // test's body, so tests may use FList unchecked.
        FList = dynamic_cast<TCaBluePrintList*>(FPrj.GetBluePrintList());
        ASSERT_NE(FList, nullptr);
        SetDocProject(&FPrj);
    }
    // The document keeps a plain pointer to FPrj, so it is cleared before the fixture and its
    // project are destroyed.
    void TearDown() override { SetDocProject(nullptr); }
    TCaBluePrint* AddPage(const QString& AFile)
    {
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetName(QStringLiteral("首层"));
        raw->SetImageFile(AFile);
        raw->SetOwner(FList);
        // The list takes over the page; the raw pointer stays good as long as the list keeps it.
        // EXPECT is used since ASSERT can't return from a function with a result.
        EXPECT_GE(FList->IOwningList::Add(std::move(page)), 0);
        return raw;
    }
    // Declared first and so removed last: the directory is still there while the project and its
    // buffers are destroyed.
    QTemporaryDir FDir;
    TCaProject FPrj;
    TCaBluePrintList* FList = nullptr;
};

void SaveScreenshot(const QImage& AImage, const QString& AName)
{
    // Without the variable the pictures go to a directory under the working directory. The result
    // of the save is not looked at, so a picture that can't be written fails no test.
    QString dir = QString::fromLocal8Bit(qgetenv("CA_SCREENSHOT_DIR"));
    if (dir.isEmpty())
        dir = QStringLiteral("screenshots");
    QDir().mkpath(dir);
    AImage.save(QDir(dir).filePath(AName));
}

TEST_F(CadPageTest, AFixtureDrawingOpensPaintsSnapsAndPicks)
{
    const QString file = FDir.filePath(QStringLiteral("首层.dxf"));
    ASSERT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf"), file));
    TCaBluePrint* page = AddPage(file);
    TCaImageProxy proxy;
    proxy.SetScreenWidth(800);
    proxy.SetScreenHeight(600);
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    ASSERT_TRUE(proxy.IsCAD());
    auto* image = dynamic_cast<TCaCadImage*>(proxy.GetCaBaseImage());
    ASSERT_NE(image, nullptr);
    auto* load = dynamic_cast<TCaCadLoad*>(proxy.GetCaBaseImageLoad());
    ASSERT_NE(load, nullptr) << "the tactic pairs the CAD image with the CAD load strategy";
    ASSERT_GT(image->Width(), 0);
    EXPECT_DOUBLE_EQ(proxy.GetDispScale(), proxy.GetScale() / image->DispInterScale());

    // Fit the drawing into the view, then paint.
    const double scale = std::min(800 / image->Width(), 600 / image->Height()) * 0.9;
    proxy.SetScale(scale);
    // The drawing's centre at the view's centre.
    proxy.ScrollTo(float(400 - image->Width() * scale), float(300 - image->Height() * scale));
    QImage view(800, 600, QImage::Format_ARGB32_Premultiplied);
    view.fill(0);
    proxy.DrawToBuffer(view);
    EXPECT_TRUE(load->Loaded());
    int drawn = 0;
    // The corner pixel serves as the background, so the count does not depend on which colour the
    // page is painted on.
    const QRgb background = view.pixel(0, 0);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            drawn += view.pixel(x, y) != background;
    EXPECT_GT(drawn, 500) << "the drawing's lines, texts and circle";
    SaveScreenshot(view, QStringLiteral("cad_page_sample_r14.png"));

    // The first line of the drawing: snapping beside its end finds the end.
    TsgCADImage* kit = image->CadGraphic()->GetCadImg();
    ASSERT_NE(kit, nullptr);
    const TsgDXFLine* line = nullptr;
    // The loop ends at the first entity that is a line; others cast to null and are passed over.
    for (int i = 0; i < kit->CurrentLayout()->Count() && !line; ++i)
        line = dynamic_cast<const TsgDXFLine*>(kit->CurrentLayout()->Entities(i));
    ASSERT_NE(line, nullptr);
    double ex = 0, ey = 0;
    // Snapping and picking take canvas coordinates, so the line's drawing coordinates are
    // converted first.
    image->CADToCanvasCoords(line->Point.X, line->Point.Y, ex, ey);
    // Divided by the scale to turn view pixels into canvas units. The point lies 2 and 1 pixels
    // off the end, about 2.2 away and well inside the radius of 6.
    double radius = 6 / scale, x = 0, y = 0;
    QString type;
    ASSERT_TRUE(proxy.SnapPoint(ex + 2 / scale, ey + 1 / scale, radius, x, y, type, false));
    EXPECT_NEAR(x, ex, 1e-6);
    EXPECT_NEAR(y, ey, 1e-6);

    // Picking, as the controller starts it: the view's holds go, so that the next paint renders
    // and fills the selection matrix; the line's middle finds the line.
    image->StartSelection();
    load->UnLoadViewData();
    EXPECT_FALSE(load->Loaded());
    // Must follow both calls above: with a hold still in memory this would paint without
    // rendering, and the matrix would stay unfilled.
    proxy.DrawToBuffer(view);
    double mx = 0, my = 0;
    image->CADToCanvasCoords((line->Point.X + line->Point1.X) / 2, (line->Point.Y + line->Point1.Y) / 2, mx, my);
    const TsgDXFEntity* picked = image->CadGraphic()->FindEntityBitmapCoord(mx, my);
    ASSERT_NE(picked, nullptr);
    // Compared by handle, the entity's identity within the drawing, and not by pointer.
    EXPECT_EQ(picked->Handle(), line->Handle());
    image->StopSelection();
    // The same point that found the line finds nothing once the selection has stopped.
    EXPECT_EQ(image->CadGraphic()->FindEntityBitmapCoord(mx, my), nullptr);
}

TEST_F(CadPageTest, APageLeftAndShownAgainPaintsFromItsSavedHoldsWithoutReadingTheFile)
{
    const QString file = FDir.filePath(QStringLiteral("首层.dxf"));
    ASSERT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf"), file));
    TCaBluePrint* page = AddPage(file);
    QImage first(800, 600, QImage::Format_ARGB32_Premultiplied);
    QString org;
    {
        TCaImageProxy proxy;
        proxy.SetScreenWidth(800);
        proxy.SetScreenHeight(600);
        ASSERT_TRUE(proxy.LoadBluePrint(page));
        proxy.SetScale(0.5);
        proxy.DrawToBuffer(first);
        // Leaving the page, as the view does: its buffer takes the proxy's snapshot.
        auto made = std::make_unique<TCaCadBuffer>();
        // The ID path ties the buffer to its page: it is the key by which the buffer is deleted at
        // the end of the test.
        made->SetBluePrintIDPath(page->GetIDPath());
        made->SetBPFileName(page->GetImageFile());
        TCaCadBuffer* buffer = made.get();
        FPrj.GetCadBufferListObj()->IOwningList::Add(std::move(made));
        // Has to come before MemenTo, as the name becomes part of the picture file's name,
        // 首层_Org.jpg.
        buffer->ImageProxyMemenTo()->SetFileName(page->GetName());
        // Taken while the proxy is alive; the buffer belongs to the project's list and so outlasts
        // this block.
        buffer->ImageProxyMemenTo()->MemenTo(&proxy);
        org = proxy.GetTmpJpgFilePathForBuffer() + page->GetName() + QStringLiteral("_Org.jpg");
        EXPECT_TRUE(QFileInfo::exists(org));
    }
    // The drawing file goes: only the buffer can show the page now.
    ASSERT_TRUE(QFile::remove(file));
    TCaImageProxy again;
    // Set before LoadBluePrint, which has to succeed here although the drawing file is gone.
    again.SetIsBufferChangeCAD(true);
    again.SetScreenWidth(800);
    again.SetScreenHeight(600);
    ASSERT_TRUE(again.LoadBluePrint(page));
    auto* load = dynamic_cast<TCaCadLoad*>(again.GetCaBaseImageLoad());
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->Loaded());
    // Loaded, yet not the real drawing: what is held came from the saved picture.
    EXPECT_FALSE(load->GetIsRealBluePrint());
    QImage second(800, 600, QImage::Format_ARGB32_Premultiplied);
    second.fill(0);
    again.DrawToBuffer(second);
    EXPECT_FALSE(again.GetCaBaseImage()->GetNeedLoad()) << "painted from the hold, no load asked for";
    // The same picture, but for what JPEG changes.
    int far = 0;
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) {
            const QRgb a = first.pixel(x, y), b = second.pixel(x, y);
            // The comparison adds 0 or 1 for each point. Channel differences of 40, 40 and 10 sum
            // to 90 and pass; 40, 40 and 20 make 100 and count.
            far += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96;
        }
    // The grid has 86 x 115 = 9890 points, so fewer than one in a hundred may differ strongly.
    EXPECT_LT(far, 80);
    SaveScreenshot(second, QStringLiteral("cad_page_from_buffer.png"));
    FPrj.GetCadBufferListObj()->DeleteCadBufferByIdPath(page->GetIDPath());
    EXPECT_FALSE(QFileInfo::exists(org)) << "the snapshot's files go with it";
}

} // namespace

TEST_F(CadPageTest, APageReadAgainKeepsTheColoursOfItsLayers)
{
    const QString file = FDir.filePath(QStringLiteral("首层.dxf"));
    ASSERT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf"), file));
    TCaBluePrint* page = AddPage(file);
    TCaImageProxy proxy;
    // Asks the proxy for its image on each call, since a pointer kept from the first reading might
    // not survive the second. The mask drops the top byte and compares only the 24 bits of colour.
    const auto colours = [&proxy] {
        QList<quint32> result;
        const ICaCadDrawing* drawing = CadDrawingOf(proxy.GetCaBaseImage());
        for (int i = 0; i < drawing->LayerCount(); ++i)
            result << (drawing->Layer(i).Color & 0xFFFFFFu);
        return result;
    };
    // The first reading fills the page's layer list from the drawing.
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    const QList<quint32> first = colours();
    // With an empty list the second reading would have nothing to apply, and equal colours would
    // prove nothing.
    ASSERT_GT(page->GetLayersItemList()->Count(), 0);
    // A second reading applies that list back to the drawing just read.
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    EXPECT_EQ(colours(), first);
}

TEST_F(CadPageTest, ADamagedDrawingFailsWithTheReadersReason)
{
    const QString file = FDir.filePath(QStringLiteral("坏.dxf"));
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The pairs are well formed up to group 10 of the LINE, where a coordinate is due and text
    // stands; the file then breaks off after group code 20.
    damaged.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\nnot-a-number\n20\n");
    // Closed before loading so that the buffered text is on disk when the reader opens the file.
    damaged.close();
    TCaBluePrint* page = AddPage(file);
    TCaImageProxy proxy;
    EXPECT_FALSE(proxy.LoadBluePrint(page));
    EXPECT_EQ(page->GetBluePrintState(), bpsError);
    EXPECT_TRUE(proxy.LastLoadError.contains(QStringLiteral("DXF文件已损坏"))) << proxy.LastLoadError.toStdString();
    EXPECT_TRUE(proxy.LastLoadError.contains(file)) << proxy.LastLoadError.toStdString();

    // A page read well afterwards leaves no reason behind.
    const QString good = FDir.filePath(QStringLiteral("首层.dxf"));
    ASSERT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf"), good));
    // The same proxy is used on purpose: its error text from the failed page has to be cleared by
    // this load.
    ASSERT_TRUE(proxy.LoadBluePrint(AddPage(good)));
    EXPECT_TRUE(proxy.LastLoadError.isEmpty());
}
