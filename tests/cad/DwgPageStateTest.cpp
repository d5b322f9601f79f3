// A DWG page worked the way the drawing view works it: opened through the converter, its
// state saved when the user leaves it, restored from that state without converting again,
// and loaded from its file once a render needs the drawing.
#include "TestSupport.h"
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
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/cad/unCaCadLoad.h"
#include "Drawing/cad/unCaCadPictureList.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Neither the directory creation nor the save is checked, so a picture that can't be written
// leaves the test result as it is.
void SaveScreenshot(const QImage& AImage, const QString& AName)
{
    QString dir = QString::fromLocal8Bit(qgetenv("CA_SCREENSHOT_DIR"));
    // An unset variable and an empty one both give an empty string here, and the pictures then go
    // to a directory relative to the working directory of the run.
    if (dir.isEmpty())
        dir = QStringLiteral("screenshots");
    QDir().mkpath(dir);
    AImage.save(QDir(dir).filePath(AName));
}

// GoogleTest builds a new fixture object for each test, so the temporary directory, the project
// and the run count start empty every time. The converter settings are shared beyond the fixture,
// which is why they are saved and put back around each test.
class DwgPageStateTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite; the registrations are shared by its tests and
    // not repeated in SetUp.
    static void SetUpTestSuite()
    {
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
        // Copied before a test points ConverterPath at a script of its own; TearDown writes this
        // copy back, so later tests don't run a script from a deleted directory.
        FSaved = DWGConverterSettings();
        FList = dynamic_cast<TCaBluePrintList*>(FPrj.GetBluePrintList());
        ASSERT_NE(FList, nullptr);
        SetDocProject(&FPrj);
        // This is just a path. The file appears with the first run of the counting script, and
        // Runs() reads its absence as zero.
        FRuns = FDir.filePath(QStringLiteral("runs"));
    }
    void TearDown() override
    {
        // The fixture, and FPrj with it, is destroyed after TearDown, so the document project is
        // cleared here while the pointer is still valid.
        SetDocProject(nullptr);
        DWGConverterSettings() = FSaved;
    }
    // The list takes ownership of the page. The returned pointer is for use only and stays valid
    // as long as the page is in FList.
    TCaBluePrint* AddPage(const QString& AFile)
    {
        auto page = std::make_unique<TCaBluePrint>();
        TCaBluePrint* raw = page.get();
        raw->SetName(QStringLiteral("首层"));
        raw->SetImageFile(AFile);
        raw->SetOwner(FList);
        EXPECT_GE(FList->IOwningList::Add(std::move(page)), 0);
        return raw;
    }
    // The converter in use, run through a script that counts its runs.
    bool CountConverterRuns()
    {
        // Resolved before the settings are changed below, because this path is written into the
        // wrapper; resolved afterwards, it could name the wrapper itself.
        const QString real = TsgDWGImage::ResolveConverterPath();
        if (real.isEmpty() || TsgDWGImage::ResolveNodePath().isEmpty())
            return false;
        const QString counting = FDir.filePath(QStringLiteral("counting.mjs"));
        // Each run appends one byte and then imports the converter into the same node process, so
        // the converter sees the arguments it was started with. The .mjs ending lets node accept
        // import and top-level await. The converter is given as a file URL, the form import()
        // takes for an absolute path on every platform. Both values go into one arg() call, so a
        // "%2" inside the first is not taken for the second placeholder.
        testsupport::WriteFileBytes(counting, QStringLiteral("import fs from 'node:fs';\n"
                                                             "fs.appendFileSync(%1, 'x');\n"
                                                             "await import(%2);\n")
                                                  .arg(Quoted(FRuns), Quoted(QUrl::fromLocalFile(real).toString()))
                                                  .toUtf8());
        DWGConverterSettings().ConverterPath = counting;
        return true;
    }
    // Makes a JavaScript string literal without escaping anything, so the text must hold no single
    // quote or backslash.
    static QString Quoted(const QString& AText) { return u'\'' + AText + u'\''; }
    // The file's size is the count: after two runs it holds "xx", which gives 2.
    int Runs() const { return QFileInfo::exists(FRuns) ? int(QFileInfo(FRuns).size()) : 0; }
    // The copy has the same name whatever the fixture, and QFile::copy doesn't overwrite, so a
    // test can call this once. The non-ASCII name also takes such a path through the conversion.
    QString CopyFixture(const QString& AName)
    {
        const QString file = FDir.filePath(QStringLiteral("首层.dwg"));
        EXPECT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/dwg/") + AName, file));
        return file;
    }
    // Leaving the page, as the drawing view does: the page's buffer (found or made) takes the
    // proxy's snapshot under the page's name.
    void SavePageState(TCaImageProxy& AProxy, TCaBluePrint* APage)
    {
        TCaCadBufferList* buffers = FPrj.GetCadBufferListObj();
        TCaCadBuffer* buffer = buffers->FindCadBufferByIdPath(APage->GetIDPath());
        // The buffer is keyed by the page's ID path. The first save makes it and gives it that
        // key, so a second save finds it and adds nothing to the list.
        if (!buffer) {
            auto made = std::make_unique<TCaCadBuffer>();
            made->SetBluePrintIDPath(APage->GetIDPath());
            made->SetBPFileName(APage->GetImageFile());
            buffer = made.get();
            buffers->IOwningList::Add(std::move(made));
        }
        buffer->ImageProxyMemenTo()->SetName(APage->GetName());
        buffer->ImageProxyMemenTo()->MemenTo(&AProxy);
    }
    // Compares every fifth pixel both ways, 160 by 120 = 19200 samples for an 800 by 600 view. A
    // sample counts when its three channel differences sum to more than 96: 40 + 30 + 20 = 90
    // passes, 40 + 40 + 20 = 100 counts. B must be at least as large as A, whose size sets the
    // loops.
    static int Differing(const QImage& A, const QImage& B)
    {
        int far = 0;
        for (int y = 0; y < A.height(); y += 5)
            for (int x = 0; x < A.width(); x += 5) {
                const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
                far += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96;
            }
        return far;
    }
    // Pixels of the drawing's entities: neither the view's fill (the corner's) nor the white
    // of the drawing's paper.
    static int DrawnPixels(const QImage& AView)
    {
        int drawn = 0;
        // The corner must be free of entities, since its colour is what gets left out of the
        // count.
        const QRgb fill = AView.pixel(0, 0);
        for (int y = 0; y < AView.height(); ++y)
            for (int x = 0; x < AView.width(); ++x)
                drawn += AView.pixel(x, y) != fill && AView.pixel(x, y) != qRgb(255, 255, 255);
        return drawn;
    }
    // Coming back to the page with buffering on, as the view does.
    static bool ComeBack(TCaImageProxy& AProxy, TCaBluePrint* APage)
    {
        // Set before the load, as are the sizes. The size equals that of the proxy that saved the
        // state, so the two views can be compared pixel by pixel.
        AProxy.SetIsBufferChangeCAD(true);
        AProxy.SetScreenWidth(800);
        AProxy.SetScreenHeight(600);
        return AProxy.LoadBluePrint(APage);
    }
    static QImage NewView()
    {
        QImage view(800, 600, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; clearing it keeps them out of the comparisons and
        // counts.
        view.fill(0);
        return view;
    }

    // Members are destroyed in reverse order, so the directory declared first outlives the project
    // that refers to files in it.
    QTemporaryDir FDir;
    TCaProject FPrj;
    TCaBluePrintList* FList = nullptr;
    TsgDWGConverterSettings FSaved;
    QString FRuns;
};

TEST_F(DwgPageStateTest, ASavedDwgPageComesBackFromItsStateWithoutConverting)
{
    if (!CountConverterRuns())
        GTEST_SKIP() << "node or the DWG converter is not installed (scripts/install-deps.sh)";
    TCaBluePrint* page = AddPage(CopyFixture(QStringLiteral("entities-2d_2000.dwg")));
    QImage first = NewView();
    double scale = 0, horz = 0, vert = 0;
    QString org;
    {
        // The block ends this proxy's life before the second one is made, so what comes back can't
        // come from the first proxy itself.
        TCaImageProxy proxy;
        proxy.SetScreenWidth(800);
        proxy.SetScreenHeight(600);
        ASSERT_TRUE(proxy.LoadBluePrint(page));
        ASSERT_TRUE(proxy.IsCAD());
        ASSERT_EQ(Runs(), 1);
        auto* image = dynamic_cast<TCaCadImage*>(proxy.GetCaBaseImage());
        ASSERT_NE(image, nullptr);
        // Fits the drawing into the view with a margin. A 400 by 200 drawing gives min(2, 3) * 0.8
        // = 1.6, so it covers 640 by 320, and the scroll below is 400 - 640 = -240 and 300 - 320 =
        // -20.
        scale = std::min(800 / image->Width(), 600 / image->Height()) * 0.8;
        proxy.SetScale(scale);
        proxy.ScrollTo(float(400 - image->Width() * scale), float(300 - image->Height() * scale));
        // Read back from the proxy and not taken from the ScrollTo arguments, so the restored
        // offsets are compared with what the proxy really held when it was saved.
        horz = proxy.GetOriOffsetHorz();
        vert = proxy.GetOriOffsetVert();
        proxy.DrawToBuffer(first);
        ASSERT_GT(DrawnPixels(first), 50) << "the drawing is drawn";
        SavePageState(proxy, page);
        // Saving again replaces the snapshot of the same buffer.
        SavePageState(proxy, page);
        EXPECT_EQ(FPrj.GetCadBufferListObj()->Count(), 1);
        org = proxy.GetTmpJpgFilePathForBuffer() + page->GetName() + QStringLiteral("_Org.jpg");
        EXPECT_TRUE(QFileInfo::exists(org));
    }

    TCaImageProxy again;
    int needLoad = 0;
    // The handler counts and loads nothing, which keeps the request for the file and the load
    // itself apart as two steps the test can check.
    again.OnNeedLoadFile = [&needLoad](TObject*) { ++needLoad; };
    ASSERT_TRUE(ComeBack(again, page));
    EXPECT_EQ(Runs(), 1) << "restored from the saved state, not converted";
    EXPECT_DOUBLE_EQ(again.GetScale(), scale);
    EXPECT_DOUBLE_EQ(again.GetOriOffsetHorz(), horz);
    EXPECT_DOUBLE_EQ(again.GetOriOffsetVert(), vert);
    auto* load = dynamic_cast<TCaCadLoad*>(again.GetCaBaseImageLoad());
    ASSERT_NE(load, nullptr);
    // The CAD loader is in place, yet the drawing has not been read: the page shows its saved
    // picture.
    EXPECT_FALSE(load->GetIsRealBluePrint());
    QImage second = NewView();
    again.DrawToBuffer(second);
    EXPECT_EQ(needLoad, 0);
    // 100 of the 19200 samples is about half a percent.
    EXPECT_LT(Differing(first, second), 100) << "the cached pixels, but for what JPEG changes";
    SaveScreenshot(first, QStringLiteral("dwg_page_converted.png"));
    SaveScreenshot(second, QStringLiteral("dwg_page_restored.png"));

    // Zooming needs the drawing itself: the render asks for the load, and the load converts.
    again.SetScale(scale * 2);
    QImage zoomed = NewView();
    again.DrawToBuffer(zoomed);
    EXPECT_TRUE(again.GetCaBaseImage()->GetNeedLoad());
    EXPECT_EQ(needLoad, 1);
    // The test does here what a real handler of OnNeedLoadFile would bring about; the second run
    // and the cleared flag show that the drawing was read.
    again.Load(page);
    EXPECT_EQ(Runs(), 2);
    EXPECT_FALSE(again.GetCaBaseImage()->GetNeedLoad());
}

TEST_F(DwgPageStateTest, WithoutItsJpegTheViewValuesComeBackAndThePageRendersFromItsFile)
{
    if (!CountConverterRuns())
        GTEST_SKIP() << "node or the DWG converter is not installed (scripts/install-deps.sh)";
    TCaBluePrint* page = AddPage(CopyFixture(QStringLiteral("entities-2d_2000.dwg")));
    double scale = 0;
    QString org;
    {
        TCaImageProxy proxy;
        proxy.SetScreenWidth(800);
        proxy.SetScreenHeight(600);
        ASSERT_TRUE(proxy.LoadBluePrint(page));
        auto* image = dynamic_cast<TCaCadImage*>(proxy.GetCaBaseImage());
        ASSERT_NE(image, nullptr);
        scale = std::min(800 / image->Width(), 600 / image->Height()) * 0.7;
        proxy.SetScale(scale);
        QImage view = NewView();
        proxy.DrawToBuffer(view);
        SavePageState(proxy, page);
        // Kept outside the block because the file is removed after the proxy is gone.
        org = proxy.GetTmpJpgFilePathForBuffer() + page->GetName() + QStringLiteral("_Org.jpg");
    }
    // remove() fails on a missing file, so this also proves that saving wrote the JPEG. The scale
    // and offsets are not in it, which is why the scale still comes back below.
    ASSERT_TRUE(QFile::remove(org));
    TCaImageProxy again;
    int needLoad = 0;
    again.OnNeedLoadFile = [&needLoad](TObject*) { ++needLoad; };
    ASSERT_TRUE(ComeBack(again, page));
    EXPECT_EQ(Runs(), 1);
    EXPECT_DOUBLE_EQ(again.GetScale(), scale);
    QImage view = NewView();
    again.DrawToBuffer(view);
    // With the JPEG in place the same first render asks for nothing, as the previous test checks.
    EXPECT_EQ(needLoad, 1) << "no cached pixels: the render needs the drawing";
    again.Load(page);
    EXPECT_EQ(Runs(), 2);
    // A fresh image, so that nothing left by the earlier render is counted as drawn.
    view = NewView();
    again.DrawToBuffer(view);
    EXPECT_GT(DrawnPixels(view), 50) << "rendered from the file";
}

TEST_F(DwgPageStateTest, APageOpenedWithAWarningHandsItToTheListener)
{
    // Node alone is enough here, since the scripts below take the converter's place.
    if (TsgDWGImage::ResolveNodePath().isEmpty())
        GTEST_SKIP() << "node is not installed";
    const QString dxf = testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf");
    const QString warn = FDir.filePath(QStringLiteral("warn.mjs"));
    // Stands in for a converter that finishes with errors: process.argv[3], the second argument
    // after the script, is the output path and receives a ready DXF, then one JSON line reports
    // four errors and the exit code is 1. The page still opens as normal, with a warning.
    testsupport::WriteFileBytes(warn, QStringLiteral("import fs from 'node:fs';\n"
                                                     "fs.copyFileSync(%1, process.argv[3]);\n"
                                                     "process.stdout.write('{\"exit\":1,\"errors\":4}\\n');\n"
                                                     "process.exit(1);\n")
                                          .arg(Quoted(dxf))
                                          .toUtf8());
    DWGConverterSettings().ConverterPath = warn;
    TCaBluePrint* page = AddPage(CopyFixture(QStringLiteral("v_r14.dwg")));
    TCaImageProxy proxy;
    proxy.SetScreenWidth(800);
    proxy.SetScreenHeight(600);
    QStringList heard;
    // Both proxies of this test append to the same list, so its size counts the calls from either.
    proxy.OnLoadWarning = [&heard](const QString& AWarning) { heard << AWarning; };
    ASSERT_TRUE(proxy.LoadBluePrint(page));
    EXPECT_EQ(page->GetBluePrintState(), bpsNormal);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_TRUE(heard[0].contains(QStringLiteral("工程量可能不完整"))) << heard[0].toStdString();

    // The same page read whole: the listener hears that there is no warning now.
    const QString clean = FDir.filePath(QStringLiteral("clean.mjs"));
    // Writes the same DXF but reports nothing and exits with 0. The listener is still called, with
    // an empty text, so it can take down a warning shown earlier.
    testsupport::WriteFileBytes(
        clean, QStringLiteral("import fs from 'node:fs';\nfs.copyFileSync(%1, process.argv[3]);\n").arg(Quoted(dxf)).toUtf8());
    DWGConverterSettings().ConverterPath = clean;
    proxy.Load(page);
    ASSERT_EQ(heard.size(), 2);
    EXPECT_TRUE(heard[1].isEmpty());

    // A failed conversion marks the page and tells nothing.
    const QString failing = FDir.filePath(QStringLiteral("fail.mjs"));
    // Exit code 2 with no output file is a failure, unlike exit code 1 with a file above.
    testsupport::WriteFileBytes(failing, "process.exit(2);\n");
    DWGConverterSettings().ConverterPath = failing;
    TCaImageProxy other;
    other.OnLoadWarning = [&heard](const QString& AWarning) { heard << AWarning; };
    EXPECT_FALSE(other.LoadBluePrint(page));
    EXPECT_EQ(page->GetBluePrintState(), bpsError);
    // Still the two calls from the first proxy.
    EXPECT_EQ(heard.size(), 2);
}

} // namespace

namespace {

// The project's own picture list: the project is the listener the dropped picture is told to.
TEST(ProjectCadPicturesTest, TheThirdPictureMadeCurrentDropsTheFirstAndTheProjectHearsOfIt)
{
    TCaProject prj;
    int heard = 0;
    prj.OnBeforeCadPictureDelete = [&heard](TObject*) { ++heard; };
    TCaCadPictureList* list = prj.GetCadPictureList();
    ASSERT_NE(list, nullptr);
    // The pictures get a file name and no more, which is what the checks below tell them apart by.
    auto picture = [list](const QString& AFile) {
        auto image = std::make_unique<TCaCadImage>();
        image->SetFileName(AFile);
        return list->AddCadImage(std::move(image));
    };
    auto first = picture(QStringLiteral("一层.dwg"));
    EXPECT_EQ(list->Count(), 0) << "added, not yet in the sequence";
    list->SetCurrentCadPicture(std::move(first));
    list->SetCurrentCadPicture(picture(QStringLiteral("二层.dwg")));
    EXPECT_EQ(heard, 0);
    // The sequence was 二层, 一层. The new picture goes to the front and the list keeps two, so 一层 at
    // the back is dropped and the project's handler is called once.
    list->SetCurrentCadPicture(picture(QStringLiteral("三层.dwg")));
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Picture(0)->GetFileName(), QStringLiteral("三层.dwg"));
    EXPECT_EQ(list->Picture(1)->GetFileName(), QStringLiteral("二层.dwg"));
    EXPECT_EQ(heard, 1);
    // Current again: to the front, nothing dropped.
    list->SetCurrentCadPicture(list->GetItemByFileName(QStringLiteral("二层.dwg")));
    EXPECT_EQ(list->Picture(0)->GetFileName(), QStringLiteral("二层.dwg"));
    EXPECT_EQ(heard, 1);
}

} // namespace
