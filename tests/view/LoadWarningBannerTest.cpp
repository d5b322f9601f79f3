// A DWG page whose converter could not read every object: the drawing view opens it and shows
// the warning as a banner over the page, which the user closes; a page read whole shows none.
#include "ViewTestSupport.h"
#include "Drawing/cad/kit/unsgDWGImage.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/cad/unCaCadImage.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unInputBoxHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/view/fmImageLoadWarning.h"
#include "Drawing/view/fmLinkImageError.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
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
        // The busy window is made on first use; it must go before the application object does.
        FreeMsgForm();
        // A test that installed the real message boxes takes them away again: a later test of
        // this process would otherwise stop in a modal box nobody answers.
        SetMessageDlgHook(nullptr);
        SetMessageDlgOwnedHook(nullptr);
        SetMessageDlgRememberHook(nullptr);
        SetInputBoxHook(nullptr);
        SetBusyProgressUi(nullptr);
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

TEST_F(LoadWarningBannerTest, TheBusyWindowsCancelLinkEndsTheConversionAndTheErrorBoxSaysWhy)
{
    if (TsgDWGImage::ResolveNodePath().isEmpty())
        GTEST_SKIP() << "node is not installed";
    InstallFoundationUi();
    const QString script = FDir.filePath(QStringLiteral("sleep.mjs"));
    testsupport::WriteFileBytes(script, "setTimeout(() => {}, 120000);\n");
    DWGConverterSettings().ConverterPath = script;
    DWGConverterSettings().TimeoutBaseMs = 15000;   // bounds the test should the click go amiss
    TCaBluePrint* page = AddDwgPage(QStringLiteral("首层"));

    // The user clicks the busy window's cancel link once it is up, then answers the error box.
    bool linkShown = false;
    QString boxText;
    QTimer timer;
    bool confirmed = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        TfrmMsg* busy = MsgForm();
        if (!linkShown && busy && busy->isVisible() && busy->lblCancel->isVisible()) {
            linkShown = true;
            // Clicked from a slot of its own: the confirmation it asks for is answered here.
            QTimer::singleShot(0, busy->lblCancel,
                               [busy] { QTest::mouseClick(busy->lblCancel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); });
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !confirmed) {
            if (auto* yes = modal->findChild<QPushButton*>(QStringLiteral("Yes"))) {
                confirmed = true;
                yes->click();
                return;
            }
        }
        TFrmLinkImageError* box = FView->LinkImageError();
        if (box->isVisible()) {
            boxText = box->Label1->text();
            testsupport::SaveWidgetScreenshot(*box, QStringLiteral("view_dwg_cancelled_box.png"));
            box->btnOk->click();
        }
    });
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    Show(page);   // (the view answers true: it fell back to showing no page)
    timer.stop();
    EXPECT_TRUE(linkShown) << "the busy window offers the cancel link while the converter runs";
    EXPECT_TRUE(confirmed) << "the cancel link asks first";
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_EQ(page->GetBluePrintState(), bpsError);
    EXPECT_TRUE(boxText.startsWith(QStringLiteral("无法加载图纸《首层》！已取消加载DWG图纸"))) << boxText.toStdString();
    EXPECT_FALSE(boxText.contains(QStringLiteral("请重启软件"))) << "the reason is said, not the restart";
    EXPECT_FALSE(MsgForm() && MsgForm()->isVisible());
    SetBusyProgressUi(nullptr);
}
