// Crops, turns, icons and the colour switch on a real DXF page: the drawing is written by the
// test, read by the program's own reader and drawn by the real CAD image and load strategy.
#include "ViewDragSupport.h"
#include "ViewDrawingSupport.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/view/fmRenamePage.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace viewtest;

namespace {

// Pixels that are plainly coloured (not grey, black or white).
int ColouredPixels(const QImage& AImage)
{
    // A pixel counts when its strongest and weakest channels differ by more than 60. Pure red
    // (255, 0, 0) differs by 255 and counts; the grey (128, 128, 128) differs by 0 and does not.
    // The comparison adds 1 or 0 to n.
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x) {
            const QColor c = AImage.pixelColor(x, y);
            n += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
        }
    return n;
}

// Fixture that shows a page with a small DXF drawing. A test calls ShowDrawing() first, because
// ScreenOf() and Crop() work through FImage, which is null until then. The settings and the undo
// list are shared singletons, so SetUp and TearDown have to mirror each other or one test changes
// the next.
class CadTransformsTest : public DrawingViewTest {
protected:
    static void SetUpTestSuite()
    {
        DrawingViewTest::SetUpTestSuite();
        RegisterCadDrawClasses();
        RegisterPictureFormats();
        TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
    }
    static void TearDownTestSuite() { ViewTest::SetUpTestSuite(); }
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        SetDocSavePath(FDir.path() + QLatin1Char('/'));
        // Kept for TearDown. With progressive drawing off, a repaint draws the page directly, so
        // the grabbed pixels need no wait for a round.
        FOldGoogle = TCaDrawSetting::GetInstance().GetIsGoogleDrawCAD();
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(false);
        TCaUndoCommandList::GetInstance().Clear();
        // One entry is put in so that a later count of 0 means the list was cleared during the
        // test; starting from an empty list, that check would prove nothing.
        TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TUndoableEntry>());
        // What the main window does with the colour switches of the settings.
        FOldProc = SetDrawSettingMessageProc([this](quint32, qintptr AWhich, qintptr) {
            TGraphicSetting* g = TCaDrawSetting::GetInstance().GetGraphicsSetting();
            if (AWhich == dsmBlackWhiteMode)
                Proxy().SetBlackWhiteMode(g->GetBlackWhiteMode());
            else if (AWhich == dsmWhiteBackground)
                Proxy().SetWhiteBackground(g->GetWhiteBackground());
        });
    }
    void TearDown() override
    {
        // Reset while this fixture's proc is still installed, so that a message about the change
        // reaches this test's Proxy() and the next test starts in colour.
        TCaDrawSetting::GetInstance().GetGraphicsSetting()->SetBlackWhiteMode(false);
        SetDrawSettingMessageProc(FOldProc);
        TCaDrawSetting::GetInstance().SetIsGoogleDrawCAD(FOldGoogle);
        TCaUndoCommandList::GetInstance().Clear();
        Mediator().Clear();
        SetDocSavePath(QString());
        DrawingViewTest::TearDown();
    }
    // A 3000 x 2000 drawing: a red line inside (100, 100)-(200, 150), a line crossing x = 400
    // at y = 120, a circle at (800, 400), and a block inserted at (300, 450) and (600, 500).
    void ShowDrawing(const QString& ALayout = QStringLiteral("模型"))
    {
        cadtest::TDrawingMaker d;
        TsgDXFLayer* layer = d.Layer(QStringLiteral("0"), 0xFF0000);
        // The two corner points stretch the drawing to 3000 x 2000. They lie outside the part that
        // Crop() takes, so a DXF crop must drop them as well.
        d.Point(layer, 0, 0);
        d.Point(layer, 3000, 2000);
        d.Line(layer, 100, 100, 200, 150);
        // Starts inside the part that Crop() takes (x from 50 to 450) and ends outside it at x =
        // 600. A crop that looked at one end only could wrongly keep it.
        d.Line(layer, 150, 120, 600, 120);
        d.Circle(layer, 800, 400, 50);
        auto block = std::make_unique<TsgDXFBlock>();
        block->Name = QStringLiteral("灯");
        // The block is moved into the converter, so the inserts below refer to it through the
        // returned pointer.
        TsgDXFBlock* b = d.Conv().AddBlock(std::move(block));
        auto inner = std::make_unique<TsgDXFLine>();
        inner->Point = {0, 0, 0};
        inner->Point1 = {20, 20, 0};
        inner->SetLayer(layer);
        inner->Loads(&d.Conv());
        d.Conv().AddEntity(std::move(inner), b);
        for (const TFPoint at : {TFPoint{300, 450, 0}, TFPoint{600, 500, 0}}) {
            auto insert = std::make_unique<TsgDXFInsert>();
            insert->SetBlock(b);
            insert->BlockName = b->Name;
            insert->Point = at;
            d.Add(std::move(insert), layer);
        }
        std::unique_ptr<TsgCADImage> image = d.Take();
        FCadFile = FDir.filePath(QStringLiteral("平面.dxf"));
        TsgCADtoDXF(image.get()).SaveToFile(FCadFile);
        FCadPage = AddPage(FCadFile, QStringLiteral("平面"));
        // The layout is set before the page is shown, so the first showing already uses it.
        FCadPage->SetLayout(ALayout);
        ShowCadPage();
    }
    // Also called alone to show the page again and fetch FImage anew. A failed ASSERT here returns
    // from this method only; the calling test runs on.
    void ShowCadPage()
    {
        ASSERT_TRUE(Show(FCadPage));
        ASSERT_TRUE(Proxy().IsCAD());
        FImage = dynamic_cast<TCaCadImage*>(Proxy().GetCaBaseImage());
        ASSERT_NE(FImage, nullptr);
        FView->Image->repaint();
        QApplication::processEvents();
    }
    // The view pixel of a drawing point.
    QPoint ScreenOf(double X, double Y) const
    {
        // Goes in two steps, from drawing units to canvas coordinates and from there to a view
        // pixel. The result holds for the current scale and offsets only, so work it out again
        // after the view moves.
        double px = 0, py = 0;
        FImage->CADToCanvasCoords(X, Y, px, py);
        return FView->DrawingToScreen(px, py);
    }
    void Drag(QPoint AFrom, QPoint ATo) { DragOn(FView->Image, AFrom, ATo); }
    // Crops the part (50, 50)-(450, 300) of the drawing through the dialog worked by AWork.
    void Crop(std::function<void(TfrmRenamePage*)> AWork)
    {
        // The handler is set up before the drag because the dialog opens during it. AWork should
        // close the dialog, as the callers here do with OK or Cancel. The flag catches a drag that
        // opens no dialog.
        bool shown = false;
        WhenModal<TfrmRenamePage>([&](TfrmRenamePage* d) {
            shown = true;
            AWork(d);
        });
        FView->CropAsNewImage();
        ASSERT_EQ(Mediator().GetOpFunc(), opCrop);
        // Drawing y grows upward, so (50, 300) is the part's upper left corner and the drag runs
        // down to the lower right.
        Drag(ScreenOf(50, 300), ScreenOf(450, 50));
        EXPECT_TRUE(shown);
    }
    // Repaints first so that the grab shows the current state. The fixed format without alpha lets
    // two grabs be compared with ==.
    QImage Screen()
    {
        FView->Image->repaint();
        return FView->Image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QString PageFolder() const { return FDir.filePath(QStringLiteral("图纸")) + QLatin1Char('/'); }

    bool FOldGoogle = true;
    TMainWindowMessageProc FOldProc;
    QString FCadFile;
    TCaBluePrint* FCadPage = nullptr;
    // Not owned: it points to the image that the proxy shows, and ShowCadPage() sets it.
    TCaCadImage* FImage = nullptr;
};

TEST_F(CadTransformsTest, ADxfCropKeepsOnlyTheEntitiesStrictlyInsideThePart)
{
    ShowDrawing();
    Crop([](TfrmRenamePage* d) {
        EXPECT_EQ(d->height(), 180);
        EXPECT_TRUE(d->RadioGroup->isVisibleTo(d));
        EXPECT_TRUE(d->RadioGroup->isEnabled());
        d->rbCad->setChecked(true);
        d->edtPageName->setText(QStringLiteral("局部"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    // Two pages exist before the crop, as the failed extract test below confirms, so 3 means that
    // exactly one was added.
    ASSERT_EQ(Pages()->Count(), 3);
    TCaBluePrint* crop = Pages()->GetCurrent();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->GetName(), QStringLiteral("局部"));
    const QString file = PageFolder() + QStringLiteral("局部.dxf");
    EXPECT_EQ(crop->GetImageFile(), file);
    EXPECT_EQ(crop->GetLayout(), QStringLiteral("模型"));
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
    TsgCADdxfImage back;
    back.LoadFromFile(file);
    TsgDXFConverter* conv = back.Converter();
    ASSERT_EQ(conv->GetCount(csEntities), 1) << "the crossing line, the circle, the inserts and the corners go";
    auto* line = dynamic_cast<TsgDXFLine*>(conv->GetEntity(csEntities, 0));
    ASSERT_NE(line, nullptr);
    // The kept line has its old coordinates. A shift to the part's corner (50, 50) would give 50
    // here and 100 below.
    EXPECT_DOUBLE_EQ(line->Point.X, 100);
    EXPECT_DOUBLE_EQ(line->Point1.Y, 150);
    EXPECT_EQ(testsupport::ReadFileBytes(FCadFile).isEmpty(), false) << "the page's own drawing stays";
}

TEST_F(CadTransformsTest, AJpegCropOfA3HasThePaperSizeInEitherOrientation)
{
    ShowDrawing();
    ASSERT_GE(FImage->Width(), 1240);
    ASSERT_GE(FImage->Height(), 877);
    // A part of the paper's shape fills the paper; the drawing's own picture never stretches.
    const struct {
        const char* Orientation;
        const char* Name;
        QRect Part;
        // The expected picture is twice the part in both directions: 1240 x 877 becomes 2480 x
        // 1754.
        QSize Size;
    } cases[] = {{"横向", "横A3", {0, 0, 1240, 877}, {2480, 1754}}, {"纵向", "纵A3", {0, 0, 877, 1240}, {1754, 2480}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Orientation);
        TfrmRenamePage d;
        d.InitData(FImage, Proxy().GetCaBaseImageLoad(), c.Part);
        d.SetCaCadImage(FImage);
        d.SetClientHeight(180);
        d.SetOldBluePrint(FCadPage);
        d.RzComboBox1->setCurrentText(QStringLiteral("A3"));
        d.RzComboBox2->setCurrentText(QString::fromUtf8(c.Orientation));
        d.edtPageName->setText(QString::fromUtf8(c.Name));
        // -1 is neither Accepted nor Rejected, so the check after the click sees a result that the
        // click itself produced.
        d.setResult(-1);
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
        const QImage picture(PageFolder() + QString::fromUtf8(c.Name) + QStringLiteral(".jpg"));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.Size);
    }
    // Through the drag: the crop lies in the paper with one side of the paper's length.
    ShowCadPage();
    Crop([](TfrmRenamePage* d) {
        EXPECT_TRUE(d->rbJpg->isChecked());
        d->RzComboBox1->setCurrentText(QStringLiteral("A3"));
        d->edtPageName->setText(QStringLiteral("拖A3"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    const QString file = PageFolder() + QStringLiteral("拖A3.jpg");
    const QImage dragged(file);
    ASSERT_FALSE(dragged.isNull());
    // The dragged part is 400 x 250, a ratio of 1.6 against about 1.41 for the paper, so the width
    // is the limit: 2480 x 1550. Either side may match, since the drag ends on whole pixels.
    EXPECT_TRUE(dragged.width() == 2480 || dragged.height() == 1754);
    EXPECT_LE(dragged.width(), 2480);
    EXPECT_LE(dragged.height(), 1754);
    TCaBluePrint* crop = Pages()->GetCurrent();
    EXPECT_EQ(crop->GetImageFile(), file);
    EXPECT_TRUE(crop->GetLayout().isEmpty()) << "a picture has no layout";
}

TEST_F(CadTransformsTest, APageOutsideTheModelLayoutCropsToAPictureOnly)
{
    ShowDrawing(QStringLiteral("布局1"));
    Crop([](TfrmRenamePage* d) {
        EXPECT_FALSE(d->RadioGroup->isEnabled());
        // setChecked works on a button in a disabled group too, so the dialog must itself fall
        // back to a picture, which the file checks below confirm.
        d->rbCad->setChecked(true);
        d->edtPageName->setText(QStringLiteral("布局局部"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(Pages()->GetCurrent()->GetImageFile(), PageFolder() + QStringLiteral("布局局部.jpg"));
    EXPECT_TRUE(QFileInfo::exists(PageFolder() + QStringLiteral("布局局部.jpg")));
    EXPECT_FALSE(QFileInfo::exists(PageFolder() + QStringLiteral("布局局部.dxf")));
}

TEST_F(CadTransformsTest, AFailedDxfExtractIsReportedAndAddsNoPage)
{
    ShowDrawing();
    // The page is already loaded, so it still shows and can be dragged on; the extract fails
    // because its source file is gone.
    ASSERT_TRUE(QFile::remove(FCadFile));
    Crop([this](TfrmRenamePage* d) {
        d->rbCad->setChecked(true);
        d->edtPageName->setText(QStringLiteral("坏"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        EXPECT_EQ(Asked, QStringList{QStringLiteral("截取的图纸文件太大，目前版本无法完成!\r\n") + FCadFile});
        EXPECT_TRUE(d->isVisible()) << "the dialog stays for another choice";
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    EXPECT_EQ(Pages()->Count(), 2);
    EXPECT_EQ(Pages()->GetCurrent(), FCadPage);
    EXPECT_FALSE(QFileInfo::exists(PageFolder() + QStringLiteral("坏.dxf")));
}

TEST_F(CadTransformsTest, TurningACadPageChangesNothingInTheDrawing)
{
    ShowDrawing();
    const QByteArray before = testsupport::ReadFileBytes(FCadFile);
    const double width = FImage->Width();
    const qint32 angle = FImage->GetRotateAngle();
    // Half a turn and a quarter turn do not add up to a full one, so the second cannot hide an
    // effect of the first.
    FView->RotateImage180();
    FView->RotateImageLeft();
    EXPECT_EQ(testsupport::ReadFileBytes(FCadFile), before);
    EXPECT_EQ(FImage->GetRotateAngle(), angle);
    EXPECT_EQ(FImage->Width(), width);
    EXPECT_EQ(FCadPage->GetCaBaseImage(), Proxy().GetCaBaseImage());
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
}

TEST_F(CadTransformsTest, BitmapIconsGiveOneEntryPerListAndNoneForAnEmptyOne)
{
    ShowDrawing();
    TsgDXFConverter* conv = FImage->CadGraphic()->GetCadImg()->Converter();
    std::vector<TsgDXFEntity*> inserts;
    TsgDXFEntity* line = nullptr;
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (dynamic_cast<TsgDXFInsert*>(e))
            inserts.push_back(e);
        else if (!line && dynamic_cast<TsgDXFLine*>(e))
            line = e;
    }
    ASSERT_EQ(inserts.size(), 2u);
    std::vector<std::unique_ptr<QImage>> icons;
    // A leftover entry: if the call appended to the list, the size would be 5 instead of 4.
    icons.push_back(std::make_unique<QImage>(1, 1, QImage::Format_RGB32));
    // Each result stands at the index of its input list, with null where there is no picture, so
    // callers can match the two by position.
    FView->CreateBitmapIcon({{inserts[0]}, {}, {inserts[0], inserts[1]}, {line}}, icons, true);
    ASSERT_EQ(icons.size(), 4u) << "the list is cleared first";
    ASSERT_NE(icons[0], nullptr);
    EXPECT_EQ(icons[1], nullptr);
    ASSERT_NE(icons[2], nullptr);
    EXPECT_EQ(icons[3], nullptr) << "a list without an insert has no picture";
    EXPECT_FALSE(icons[0]->isNull());
    EXPECT_FALSE(icons[2]->isNull());
}

TEST_F(CadTransformsTest, UntickingKeepColoursDrawsTheCadPageInBlackAndWhiteAtTheSameView)
{
    ShowDrawing();
    const QImage colour = Screen();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_cad_colour.png"));
    const double scale = Proxy().GetScale(), horz = Proxy().GetOffsetHorz(), vert = Proxy().GetOffsetVert();
    ASSERT_GT(ColouredPixels(colour), 50) << "the red lines";
    ASSERT_TRUE(FView->BlackOrWhite->isChecked());
    // The box is ticked while colours are kept, so this click turns black and white on. The proc
    // installed in SetUp passes the setting to Proxy().
    QTest::mouseClick(FView->BlackOrWhite, Qt::LeftButton);
    EXPECT_TRUE(TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetBlackWhiteMode());
    const QImage mono = Screen();
    testsupport::SaveWidgetScreenshot(*FView, QStringLiteral("view_cad_black_white.png"));
    EXPECT_EQ(ColouredPixels(mono), 0);
    // Compared exactly: the switch may redraw the page but must not fit or move the view again.
    EXPECT_EQ(Proxy().GetScale(), scale);
    EXPECT_EQ(Proxy().GetOffsetHorz(), horz);
    EXPECT_EQ(Proxy().GetOffsetVert(), vert);
    QTest::mouseClick(FView->BlackOrWhite, Qt::LeftButton);
    EXPECT_GT(ColouredPixels(Screen()), 50);
}

TEST_F(CadTransformsTest, TheColourSwitchLeavesARasterPageAsItWas)
{
    // ShowDrawing() is not called, so the view still has the raster page from the base fixture.
    const QImage before = Screen();
    QTest::mouseClick(FView->BlackOrWhite, Qt::LeftButton);
    EXPECT_EQ(Screen(), before);
}

} // namespace
