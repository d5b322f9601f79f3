// The page and shape transforms worked as a user works them: the drag of a crop or a level
// line on the real page, the page dialog and the angle dialog answered by the test, the page
// files and the undo history checked after each step.
#include "ViewDragSupport.h"
#include "ViewDrawingSupport.h"
#include "Drawing/view/fmRenamePage.h"
#include "Drawing/view/fmRotateByPoint.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace viewtest;

namespace {

// The main window's busy flag and what the view set it to.
class TBusyMain : public ICaImageMainForm {
public:
    bool GetInDoing() override { return InDoing; }
    void SetInDoing(bool Value) override
    {
        // Keeps the sequence of calls, which the flag's last value can't show: {true, false} means
        // raised once and lowered once. A test that writes InDoing directly adds nothing here, so
        // an empty Sets proves the view never touched the flag.
        InDoing = Value;
        Sets.push_back(Value);
    }
    void SetFileNameStatusText(const QString&) override { }
    void SetStatusPanelText(int, const QString&) override { }
    QObject* GetMessageTarget() override { return nullptr; }
    bool InDoing = false;
    std::vector<bool> Sets;
};

// The history holds one entry when a test body starts. That makes the count readable afterwards: 0
// means a transform emptied the history, 1 means nothing ran.
class TransformsTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, as the lines below already use the folder and the view.
        DrawingViewTest::SetUp();
        SetDocSavePath(FDir.path() + QLatin1Char('/'));
        FView->SetMainForm(&FMain);
        // The undo list is a single shared instance, so entries left by an earlier test would
        // falsify the counts. It is emptied before the one known entry goes in.
        TCaUndoCommandList::GetInstance().Clear();
        TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TUndoableEntry>());
    }
    void TearDown() override
    {
        // FMain is a member of this class and is destroyed before the members of the base fixture.
        // The view is detached from it while both still exist.
        FView->SetMainForm(nullptr);
        TCaUndoCommandList::GetInstance().Clear();
        Mediator().Clear();
        SetDocSavePath(QString());
        DrawingViewTest::TearDown();
    }
    static int History() { return TCaUndoCommandList::GetInstance().Count(); }
    // Takes view pixels, so tests that think in drawing coordinates wrap both ends in At().
    void Drag(QPoint AFrom, QPoint ATo) { DragOn(FView->Image, AFrom, ATo); }
    QPoint At(double X, double Y) const { return FView->DrawingToScreen(X, Y); }
    QString PageFolder() const { return FDir.filePath(QStringLiteral("图纸")) + QLatin1Char('/'); }

    TBusyMain FMain;
};

TEST_F(TransformsTest, ARasterCropBecomesANewJpegPageNamedInTheDialog)
{
    FView->CropAsNewImage();
    ASSERT_EQ(Mediator().GetOpFunc(), opCrop);
    bool asked = false;
    // Armed before the drag because the dialog is answered while Drag() is still running. The
    // lambda captures asked by reference, and that flag shows the handler really ran; without it
    // the checks inside could be skipped unnoticed.
    WhenModal<TfrmRenamePage>([&](TfrmRenamePage* d) {
        asked = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("图纸属性"));
        EXPECT_FALSE(d->RadioGroup->isVisibleTo(d)) << "the compact form shows the name only";
        EXPECT_FALSE(d->RadioGroup->isEnabled()) << "a raster page has no model layout";
        EXPECT_EQ(d->height(), 86);
        EXPECT_FALSE(d->edtPageName->text().isEmpty());
        // The blanks around the name are deliberate: the page and its file are expected under the
        // trimmed name.
        d->edtPageName->setText(QStringLiteral(" 局部 "));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    Drag(At(100, 100), At(400, 300));
    EXPECT_TRUE(asked);
    ASSERT_EQ(Pages()->Count(), 2);
    TCaBluePrint* crop = Pages()->GetCurrent();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->GetName(), QStringLiteral("局部"));
    EXPECT_EQ(crop->GetImageFile(), PageFolder() + QStringLiteral("局部.jpg"));
    EXPECT_EQ(crop->GetBluePrintFileName(), QStringLiteral("局部.jpg"));
    const QImage picture(crop->GetImageFile());
    ASSERT_FALSE(picture.isNull());
    // The drag spans 400 - 100 = 300 by 300 - 100 = 200 drawing units, which come out as picture
    // pixels. At() yields whole view pixels, so an edge can shift a little, hence the tolerance of
    // 3.
    EXPECT_NEAR(picture.width(), 300, 3);
    EXPECT_NEAR(picture.height(), 200, 3);
    EXPECT_FALSE(QFileInfo::exists(PageFolder() + QStringLiteral("图纸1.jpg"))) << "renamed, not copied";
    EXPECT_EQ(History(), 0);
    EXPECT_TRUE(FPrj->GetDirty());
    EXPECT_EQ(FMain.Sets, (std::vector<bool>{true, false}));
    EXPECT_EQ(Mediator().GetOpFunc(), opNone);
}

TEST_F(TransformsTest, KeepingTheProposedNameKeepsTheCropAndCancelDropsIt)
{
    // Declared outside the handler because the name is read inside the dialog but compared after
    // the drag has ended.
    QString proposed;
    WhenModal<TfrmRenamePage>([&](TfrmRenamePage* d) {
        proposed = d->GetPageName();
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    FView->CropAsNewImage();
    Drag(At(100, 100), At(300, 300));
    ASSERT_EQ(Pages()->Count(), 2);
    EXPECT_EQ(Pages()->GetCurrent()->GetName(), proposed);
    EXPECT_TRUE(QFileInfo::exists(PageFolder() + proposed + QStringLiteral(".jpg")));

    // A new handler for the second crop, this time cancelling. The first crop stays, so the count
    // of 2 below is the original page plus that crop.
    WhenModal<TfrmRenamePage>([](TfrmRenamePage* d) { QTest::mouseClick(d->btnCancel, Qt::LeftButton); });
    // The accepted crop became the current page, so the original has to be shown again before it
    // can be cropped a second time.
    ASSERT_TRUE(Show(FPage));
    FView->CropAsNewImage();
    Drag(At(100, 100), At(300, 300));
    EXPECT_EQ(Pages()->Count(), 2) << "the cancelled crop is gone again";
    EXPECT_EQ(Pages()->GetCurrent(), FPage);
    EXPECT_TRUE(FView->IsLoadedBitmap());
}

TEST_F(TransformsTest, ACropWhollyOutsideThePictureMakesNoPageYetEmptiesTheHistory)
{
    // Zooming out brings the area left of and above the picture into the view. The picture starts
    // at drawing position 0, 0, so the rectangle from -80 to -20 misses it entirely.
    FView->ZoomOut();
    FView->ZoomOut();
    QApplication::processEvents();
    const QPoint a = At(-80, -80), b = At(-20, -20);
    // A negative pixel would lie outside the widget and the mouse could not reach it. The test
    // would then pass without a real drag.
    ASSERT_GE(a.x(), 0);
    ASSERT_GE(a.y(), 0);
    FView->CropAsNewImage();
    Drag(a, b);
    EXPECT_EQ(Pages()->Count(), 1);
    EXPECT_EQ(History(), 0);
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(TransformsTest, WhileTheMainWindowIsBusyNoPageTransformStarts)
{
    const QByteArray before = testsupport::ReadFileBytes(FPage->GetImageFile());
    // Set on the field and not through SetInDoing(), so that Sets stays empty and records just
    // what the view does.
    FMain.InDoing = true;
    FView->FlipHorzImage();
    FView->FlipVertImage();
    FView->RotateImage180();
    FView->RotateImageLeft();
    FView->InvertImage();
    FView->CropAsNewImage();
    // The crop was refused, so this drag must be an ordinary one that creates no page.
    Drag(At(100, 100), At(300, 300));
    EXPECT_EQ(testsupport::ReadFileBytes(FPage->GetImageFile()), before);
    EXPECT_EQ(Pages()->Count(), 1);
    EXPECT_EQ(History(), 1) << "nothing ran, so nothing ended the history";
    EXPECT_TRUE(FMain.Sets.empty());

    // The counter-check: the same call works once the flag is down, so it was the flag that held
    // the transforms back above.
    FMain.InDoing = false;
    FView->FlipHorzImage();
    EXPECT_EQ(History(), 0);
    EXPECT_EQ(FMain.Sets, (std::vector<bool>{true, false}));
    const QImage flipped(FPage->GetImageFile());
    ASSERT_FALSE(flipped.isNull());
    EXPECT_EQ(QColor(flipped.pixel(flipped.width() - 5, 5)), QColor(Qt::red)) << "the red corner went right";
    EXPECT_TRUE(FView->IsLoadedBitmap());
}

TEST_F(TransformsTest, LevellingAnsweredYesSavesTheTurnedPictureAndNoKeepsTheOld)
{
    const QString file = FPage->GetImageFile();
    const QByteArray before = testsupport::ReadFileBytes(file);
    Answers = {mrNo};
    FView->LevelImage();
    ASSERT_EQ(Mediator().GetOpFunc(), opLevel);
    // The line runs 400 across and 40 down, a tilt of about 5.7 degrees. That is enough to change
    // the picture's outer size when it is turned.
    Drag(At(100, 100), At(500, 140));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("是否保存水平校准后的图纸？\r\n") + file});
    EXPECT_EQ(testsupport::ReadFileBytes(file), before);
    // Declining the save leaves the file alone, yet the history is emptied all the same.
    EXPECT_EQ(History(), 0);
    EXPECT_EQ(QImage(file).size(), QSize(1000, 800));

    Answers = {mrYes};
    FView->LevelImage();
    Drag(At(100, 100), At(500, 140));
    EXPECT_NE(testsupport::ReadFileBytes(file), before);
    const QImage levelled(file);
    // Turned by 5.7 degrees, a 1000 by 800 picture needs about 1000 * 0.995 + 800 * 0.0995 = 1075
    // pixels of width, so more than 1000 shows that the corners were not cut off.
    EXPECT_GT(levelled.width(), 1000) << "the turned picture is larger";
}

TEST_F(TransformsTest, AnAngleThatIsNoNumberTurnsByZeroAndStillEndsTheHistory)
{
    TCaDigitizerShape* lamp =
        Draw(Place(AddSet(QStringLiteral("管"), tdtLines)), TCaShapeLine::StaticClass(), {{300, 200}, {400, 200}});
    const struct {
        const char* Text;
        double X, Y;
    } cases[] = {{"abc", 300, 200}, {"90", 200, 300}};
    // The order matters: "abc" leaves the line where it was drawn, so its first point can be
    // compared with 300. After the 90 degree turn that comparison would fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The click of the last turn cleared the selection.
        lamp->SetSelected(true);
        // The previous turn emptied the history, so each round needs an entry of its own for the 0
        // below to mean anything.
        TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TUndoableEntry>());
        WhenModal<TfrmRotateByPoint>([&](TfrmRotateByPoint* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("设置旋转角度"));
            EXPECT_EQ(d->edtVerifyAngle->text(), QStringLiteral("0"));
            // Typed key by key and not set with setText(), so the edit's own key handling takes
            // part as it would for a user.
            d->edtVerifyAngle->clear();
            QTest::keyClicks(d->edtVerifyAngle, QString::fromLatin1(c.Text));
            QTest::keyClick(d->edtVerifyAngle, Qt::Key_Return);
        });
        FView->RotateSelectedShapeByPoint();
        ASSERT_EQ(Mediator().GetOpFunc(), opRotateByPoint);
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, At(200, 200));
        QApplication::processEvents();
        EXPECT_EQ(Mediator().GetOpFunc(), opNone);
        EXPECT_EQ(History(), 0);
        const TCaPoint* p = lamp->GetPointList()->GetPoint(0);
        // The click lands on a whole pixel, so the true centre may lie slightly off 200, 200. It
        // is converted back from that pixel to keep the distance check within 0.01.
        const TGPointF centre = FView->ScreenToDrawing(At(200, 200).x(), At(200, 200).y());
        // About the clicked point: the distance to it stays.
        EXPECT_NEAR(std::hypot(p->GetX() - centre.x, p->GetY() - centre.y), std::hypot(300 - centre.x, 200 - centre.y),
                    0.01);
        // X tells the two cases apart. A quarter turn moves the point from 100 beside the centre
        // to about 100 above or below it, so a bound of 50 holds for either direction.
        if (c.X == 300)
            EXPECT_NEAR(p->GetX(), 300, 1e-6);
        else
            EXPECT_GT(std::abs(p->GetY() - 200), 50);
    }
}

TEST_F(TransformsTest, SelectedShapesTurnByQuarterTurnsAndEachTurnEndsTheHistory)
{
    TCaDigitizerShape* pipe =
        Draw(Place(AddSet(QStringLiteral("管"), tdtLines)), TCaShapeLine::StaticClass(), {{100, 100}, {300, 100}});
    pipe->SetSelected(true);
    const std::vector<void (TfrmImage::*)()> turns{&TfrmImage::RotateSelectedShapeLeft, &TfrmImage::RotateSelectedShapeRight,
                                                  &TfrmImage::RotateSelectedShapeFlipVert,
                                                  &TfrmImage::RotateSelectedShapeFlipHorz,
                                                  &TfrmImage::RotateSelectedShapeByThreePoints};
    // Together these turns must leave the run level, or the single left turn after the loop would
    // not stand it upright.
    for (auto turn : turns) {
        TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TUndoableEntry>());
        (FView.get()->*turn)();
        EXPECT_EQ(History(), 0);
    }
    // Left then right is where it started; a quarter turn stands the run upright.
    FView->RotateSelectedShapeLeft();
    const TCaPoint* a = pipe->GetPointList()->GetPoint(0);
    const TCaPoint* b = pipe->GetPointList()->GetPoint(1);
    EXPECT_NEAR(a->GetX(), b->GetX(), 1e-6);
    // The run was drawn from x 100 to x 300. Its length of 200 now lies along y, so the turn did
    // not scale it.
    EXPECT_NEAR(std::abs(a->GetY() - b->GetY()), 200, 1e-6);
    EXPECT_TRUE(FView->CanFlipShape());
    EXPECT_EQ(FView->GetCurImageFile(), FPage->GetImageFile());
}

TEST_F(TransformsTest, ThePageDialogRefusesEmptyInvalidAndTakenNames)
{
    // Gives the name check a second page to collide with. "FLOOR" is refused against "Floor", so
    // the comparison ignores case.
    AddPage(WritePng(QStringLiteral("b.png"), 10, 10), QStringLiteral("Floor"));
    // A null Message marks a name that must be accepted without any question.
    const struct {
        const char* Name;
        const char* Message;
    } cases[] = {
        {"  ", "图纸名称不能为空，请补充！"},       {"a?b", "图纸名称中含有非法字符！"},
        {"...", "图纸名称中含有非法字符！"},        {"x/y", "图纸名称中含有非法字符！"},
        {"FLOOR", "图纸名称与现有图纸名称重复,请修改！"}, {"一层", nullptr},
        {"二层", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmRenamePage d;
        d.SetOldBluePrint(FPage);
        d.edtPageName->setText(QString::fromUtf8(c.Name));
        Asked.clear();
        // -1 is neither Accepted nor Rejected, so finding it unchanged after the click shows that
        // the dialog refused to close.
        d.setResult(-1);
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
        EXPECT_EQ(Asked, c.Message ? QStringList{QString::fromUtf8(c.Message)} : QStringList());
        EXPECT_EQ(d.result(), c.Message ? -1 : int(QDialog::Accepted));
    }
}

TEST(PaperSizeTest, PapersAnswerTheirPixelsAndLandscapeSwapsThem)
{
    // The sizes are width by height in portrait, except "A0+", which is wider than high. A name
    // that is not known, here "A9", answers 0 by 0.
    const struct {
        const char* Paper;
        int W, H;
    } cases[] = {{"A0+", 9933, 7022}, {"A0", 4967, 7022}, {"A3", 1754, 2480}, {"A5", 874, 1240},
                 {"B0", 5906, 8350},  {"C0", 5415, 7553}, {"A9", 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPaperPixelSize(QString::fromLatin1(c.Paper)), QSize(c.W, c.H)) << c.Paper;
    TfrmRenamePage d;
    EXPECT_EQ(d.RzComboBox1->currentText(), QStringLiteral("A0"));
    EXPECT_EQ(d.RzComboBox2->currentText(), QStringLiteral("横向"));
    d.RzComboBox1->setCurrentText(QStringLiteral("A3"));
    // A3 is 1754 by 2480 upright, so the landscape setting, the dialog's default, returns it
    // swapped as 2480 by 1754.
    EXPECT_EQ(d.OutputSize(), QSize(2480, 1754));
    d.RzComboBox2->setCurrentText(QStringLiteral("纵向"));
    EXPECT_EQ(d.OutputSize(), QSize(1754, 2480));
}

} // namespace
