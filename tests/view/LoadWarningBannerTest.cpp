// A DWG page whose converter could not read every object: the drawing view opens it and shows
// the warning as a banner over the page, which the user closes; a page read whole shows none.
#include "ViewTestSupport.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/view/fmImageLoadWarning.h"
#include <QFile>
#include <QLabel>
#include <QToolButton>

using namespace viewtest;

namespace {

class LoadWarningBannerTest : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        ViewTest::SetUpTestSuite();
        RegisterCadDrawClasses();
        RegisterCadImageClass();
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    static void TearDownTestSuite() { ViewTest::SetUpTestSuite(); }
    void SetUp() override
    {
        ViewTest::SetUp();
        FSaved = DWGConverterSettings();
    }
    void TearDown() override
    {
        DWGConverterSettings() = FSaved;
        ViewTest::TearDown();
    }
    // A stand-in converter that writes the fixture DXF and exits with ACode.
    void UseConverter(int ACode)
    {
        const QString dxf = testsupport::FixtureDir() + QStringLiteral("/cad/sample_r14.dxf");
        const QString script = FDir.filePath(QStringLiteral("conv%1.mjs").arg(ACode));
        testsupport::WriteFileBytes(script, QStringLiteral("import fs from 'node:fs';\n"
                                                           "fs.copyFileSync('%1', process.argv[3]);\n"
                                                           "process.exit(%2);\n")
                                                .arg(dxf)
                                                .arg(ACode)
                                                .toUtf8());
        DWGConverterSettings().ConverterPath = script;
    }
    TCaBluePrint* AddDwgPage(const QString& AName)
    {
        const QString file = FDir.filePath(AName + QStringLiteral(".dwg"));
        EXPECT_TRUE(QFile::copy(testsupport::FixtureDir() + QStringLiteral("/cad/dwg/v_r14.dwg"), file));
        return AddPage(file, AName);
    }
    TsgDWGConverterSettings FSaved;
};

} // namespace

TEST_F(LoadWarningBannerTest, AWarnedDwgPageShowsTheBannerUntilTheUserClosesIt)
{
    if (TsgDWGImage::ResolveNodePath().isEmpty())
        GTEST_SKIP() << "node is not installed";
    UseConverter(1);
    TCaBluePrint* warned = AddDwgPage(QStringLiteral("首层"));
    ASSERT_TRUE(Show(warned));
    ASSERT_TRUE(Proxy().IsCAD());
    TCaLoadWarningBanner* banner = CadLoadWarningBanner(FView->Image);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->Text().contains(QStringLiteral("首层.dwg")));
    EXPECT_TRUE(banner->Text().contains(QStringLiteral("工程量可能不完整")));
    EXPECT_EQ(banner->geometry().top(), 0);
    EXPECT_EQ(banner->width(), FView->Image->width()) << "across the top of the page";
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_dwg_load_warning.png"));

    // The banner follows the page's width.
    FView->resize(FView->width() - 120, FView->height());
    QApplication::processEvents();
    EXPECT_EQ(banner->width(), FView->Image->width());

    QTest::mouseClick(banner->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(banner->isVisible());

    // Another page read whole: no banner, also after it was shown for the first.
    ASSERT_TRUE(Show(warned));
    EXPECT_TRUE(banner->isVisible()) << "shown again for the next load with a warning";
    UseConverter(0);
    ASSERT_TRUE(Show(AddDwgPage(QStringLiteral("二层"))));
    EXPECT_FALSE(banner->isVisible());
}
