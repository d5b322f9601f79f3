// The splitter window driven with mouse, wheel and key events on a drawing the test writes: the
// split modes and their button rules, naming and picking a name, the zoom tool, the wheel, Esc,
// opening and loading, and the hand-over to the preview and the batch save.
#include "SplitterTestSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/splitter/fmSpliter.h"
#include "Drawing/splitter/fmSplitPieceName.h"
#include "Drawing/view/unImgView32.h"
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

using namespace splittest;

namespace {

// Records every modal window that comes up and answers it (by default: rejected).
class TModalWatch {
public:
    // The timer runs inside the nested event loop of a modal window, so a call that blocks until
    // its dialog closes, such as actOpenFile->trigger(), is answered from here every 20 ms. The
    // watch must therefore exist before the step that opens the window.
    TModalWatch()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // A window still open after its answer (a file dialog still reading its folder
            // refuses the accept) is answered again on the next tick, and counted once.
            if (modal != FBusy) {
                // From here until the window closes, later ticks skip the recording, so Seen holds
                // one entry per window even if several answers are needed.
                FBusy = modal;
                Seen << QString::fromLatin1(modal->metaObject()->className());
                for (QLabel* label : modal->findChildren<QLabel*>())
                    Texts << label->text();
            }
            // The answer may delete the window. The guard turns null in that case, so the
            // visibility test below does not touch a dead object.
            QPointer<QWidget> guard(modal);
            if (Answer)
                Answer(modal);
            else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            // Clearing the pointer once the window is gone lets the next window count as new, even
            // one that happens to get the same address.
            FBusy = guard && guard->isVisible() ? modal : nullptr;
        });
        FTimer.start(20);
    }
    QStringList Seen;
    QStringList Texts;
    // When set, this replaces the default rejection entirely, so it has to close every kind of
    // window the test can bring up. Otherwise the call that opened the window does not return.
    std::function<void(QWidget*)> Answer;

private:
    QTimer FTimer;
    // Compared with the active window but not dereferenced, since the window may already be gone.
    QWidget* FBusy = nullptr;
};

// Runs each test on a shown, loaded splitter window. TSplitFixture is a base class, so the drawing
// file is written before SetUp and its folder outlives the window that TearDown destroys. The
// helpers send events straight to the image control, which handles them before the call returns,
// so a test can check the state on the next line.
class SpliterWindowTest : public ::testing::Test, public TSplitFixture {
protected:
    void SetUp() override
    {
        W = std::make_unique<TfrmSpliter>();
        W->resize(900, 600);
        W->show();
        // Waiting for exposure gives the image control its real size before the drawing is loaded.
        // A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
        TCaBluePrint page;
        page.SetImageFile(Plan);
        page.SetLayout(QStringLiteral("Model"));
        W->LoadBluePrint(&page);
        ASSERT_TRUE(W->IsLoaded());
        QApplication::processEvents();
    }
    void TearDown() override { W.reset(); }

    // The view pixel of a drawing point (drawing units).
    QPoint At(double X, double Y) const
    {
        // Two steps: drawing units to blueprint pixels, then to a pixel of the view. The result
        // holds for the zoom and offset of the moment, so it has to be asked for again after a
        // zoom or a pan.
        double bx = 0, by = 0;
        W->CadImage()->CADToCanvasCoords(X, Y, bx, by);
        return W->BluePrintPointToMouse(bx, by);
    }
    // AButton is the button that changed and AButtons those held afterwards. A press passes the
    // same button twice, a release passes NoButton as held, and a move has no changed button.
    void Send(QEvent::Type AType, QPoint APos, Qt::MouseButton AButton, Qt::MouseButtons AButtons)
    {
        QMouseEvent e(AType, QPointF(APos), QPointF(W->Image->mapToGlobal(APos)), AButton, AButtons, Qt::NoModifier);
        QApplication::sendEvent(W->Image, &e);
    }
    void Move(QPoint APos, Qt::MouseButtons AButtons = Qt::NoButton)
    {
        Send(QEvent::MouseMove, APos, Qt::NoButton, AButtons);
    }
    // Press and release fall on the same pixel, so this is a click with zero movement. That is
    // what separates a right click, which ends or cancels, from a right drag, which pans.
    void Click(QPoint APos, Qt::MouseButton AButton = Qt::LeftButton)
    {
        Move(APos);
        Send(QEvent::MouseButtonPress, APos, AButton, AButton);
        Send(QEvent::MouseButtonRelease, APos, AButton, Qt::NoButton);
    }
    // Two moves with the button held come between press and release, so the window sees a drag in
    // progress and not just a jump to the end point. For a drag 40 pixels to the left the first
    // move stands 20 pixels from the start.
    void Drag(QPoint AFrom, QPoint ATo, Qt::MouseButton AButton = Qt::LeftButton)
    {
        Move(AFrom);
        Send(QEvent::MouseButtonPress, AFrom, AButton, AButton);
        Move((AFrom + ATo) / 2, AButton);
        Move(ATo, AButton);
        Send(QEvent::MouseButtonRelease, ATo, AButton, Qt::NoButton);
    }
    // ADelta is in eighths of a degree as Qt counts them: 120 is one notch away from the user,
    // -120 one notch back. The pixel delta is left empty.
    void Wheel(QPoint APos, int ADelta)
    {
        QWheelEvent e(QPointF(APos), QPointF(W->Image->mapToGlobal(APos)), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(W->Image, &e);
    }
    void Escape() { QTest::keyClick(W->Image, Qt::Key_Escape); }
    double Scale() const { return W->CaImageProxy()->GetScale(); }
    // The factor of one wheel notch: a setting of 135 percent gives 1.35, which is also used when
    // there is no graphics setting.
    static double Speed()
    {
        TGraphicSetting* setting = TCaDrawSetting::GetInstance().GetGraphicsSetting();
        return (setting ? setting->GetImageZoomSpeedPercent() : 135) / 100.0;
    }
    // False as soon as one of the six actions is off, so EXPECT_FALSE on it shows that at least
    // one is disabled, not that all are.
    bool ActionsEnabled() const
    {
        for (QAction* a : {W->actOpenFile, W->actClose, W->actSplit, W->actBatchSplit, W->actZoom, W->actExit})
            if (!a->isEnabled())
                return false;
        return true;
    }
    // A batch rectangle from A to B named ANAme in the piece-name dialog.
    void NamedRect(QPoint A, QPoint B, const QString& AName)
    {
        // The name dialog comes up without blocking, so it can be filled in right after the drag.
        // A failed ASSERT below leaves this helper but not the test that called it.
        Drag(A, B);
        ASSERT_TRUE(W->frmSplitPieceName->isVisible());
        W->frmSplitPieceName->edName->setText(AName);
        QTest::mouseClick(W->frmSplitPieceName->btnOK, Qt::LeftButton);
    }
    std::unique_ptr<TfrmSpliter> W;
};

TEST_F(SpliterWindowTest, ALoadedDrawingIsFittedCentredWithTheDrawingActionsOn)
{
    EXPECT_EQ(W->windowTitle(), QStringLiteral("拆分图纸"));
    for (QAction* a : {W->actClose, W->actSplit, W->actBatchSplit, W->actZoom})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(W->Image->ScrollBarSize(), 17);
    // The corner points of the plan span 200 x 100 units, so their view pixels show where the
    // whole drawing lies.
    const QPoint low = At(0, 0);
    const QPoint high = At(200, 100);
    const int w = W->Image->ViewportWidth();
    const int h = W->Image->ViewportHeight();
    // Width-bound: the drawing spans the viewport's width and stands centred in its height.
    EXPECT_NEAR(high.x() - low.x(), w, 3);
    EXPECT_NEAR((low.y() + high.y()) / 2.0, h / 2.0, 3);
    // The smallest scale allowed is tied to the fitted one: half of it.
    EXPECT_NEAR(W->CaImageProxy()->GetScaleMin(), Scale() / 2, 1e-9);
    // The scroll bar holds the negated offset cut to a whole number: an offset of -12.7 gives 12.
    EXPECT_EQ(W->Image->HorzScrollBar()->value(), int(-W->CaImageProxy()->GetOffsetHorz()));
    testsupport::SaveWidgetScreenshot(*W, QStringLiteral("spliter_loaded.png"));

    W->actClose->trigger();
    EXPECT_FALSE(W->IsLoaded());
    EXPECT_EQ(W->Image->ScrollBarSize(), 0);
    for (QAction* a : {W->actClose, W->actSplit, W->actBatchSplit, W->actZoom})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(W->actOpenFile->isEnabled());
}

TEST_F(SpliterWindowTest, ADrawingLoadedBeforeTheWindowShowsIsFittedToTheRoomItGets)
{
    // Replaces the window from SetUp with one that is not shown yet. Loading comes before the
    // resize and the show here, so the fit has to follow the size the window gets later.
    W = std::make_unique<TfrmSpliter>();
    TCaBluePrint page;
    page.SetImageFile(Plan);
    page.SetLayout(QStringLiteral("Model"));
    W->LoadBluePrint(&page);
    W->resize(1200, 500);
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    const QPoint low = At(0, 0);
    const QPoint high = At(200, 100);
    // Height-bound now: the drawing spans the viewport's height, centred in its width.
    EXPECT_NEAR(low.y() - high.y(), W->Image->ViewportHeight(), 3);
    EXPECT_NEAR((low.x() + high.x()) / 2.0, W->Image->ViewportWidth() / 2.0, 3);

    // Once the user zoomed, a new size keeps the zoom.
    Wheel(At(100, 50), 120);
    const double zoomed = Scale();
    W->resize(1000, 500);
    QApplication::processEvents();
    // Compared exactly, because the resize must leave the scale untouched and not recompute
    // something close to it.
    EXPECT_EQ(Scale(), zoomed);
}

TEST_F(SpliterWindowTest, OpeningAFileSetsTheCaptionAndAMissingFileShowsTheLoadError)
{
    TModalWatch watch;
    // With an Answer set nothing is rejected by default, so the second branch has to close the
    // load error window that comes later in the test.
    watch.Answer = [this](QWidget* AWindow) {
        if (auto* files = qobject_cast<QFileDialog*>(AWindow)) {
            EXPECT_TRUE(files->nameFilters().value(0).contains(QStringLiteral("*.dxf *.dwg")));
            // Typed as a user types a path: the selection of a folder still being read is not kept.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(Plan);
            else
                files->selectFile(Plan);
            // QFileDialog::accept is protected, so it is called by name through the meta object.
            QMetaObject::invokeMethod(files, "accept");
        } else if (auto* dialog = qobject_cast<QDialog*>(AWindow)) {
            dialog->reject();
        }
    };
    W->actOpenFile->trigger();
    EXPECT_EQ(watch.Seen, QStringList{QStringLiteral("QFileDialog")});
    EXPECT_EQ(W->windowTitle(), QStringLiteral("拆分图纸(") + Plan + QLatin1Char(')'));
    EXPECT_TRUE(W->IsLoaded());

    TCaBluePrint missing;
    const QString path = Dir.filePath(QStringLiteral("没有.dxf"));
    missing.SetImageFile(path);
    missing.SetLayout(QStringLiteral("Model"));
    W->LoadBluePrint(&missing);
    // Entry 0 is the file dialog from above. value() gives an empty string if no second window
    // came, so the check fails without reading out of range.
    EXPECT_EQ(watch.Seen.value(1), QStringLiteral("TFrmLinkImageError"));
    EXPECT_TRUE(watch.Texts.join(QLatin1Char('|')).contains(QStringLiteral("无法加载图纸《") + path + QStringLiteral("》！")))
        << watch.Texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(SpliterWindowTest, ASingleRectangleClickWithoutMovementEndsTheSplitWithoutAPreview)
{
    TModalWatch watch;
    W->actSplit->trigger();
    EXPECT_TRUE(W->IsSplitting());
    EXPECT_FALSE(W->SplitMode->isEnabled());
    Move(At(50, 50));
    EXPECT_EQ(W->PromptText(), QStringLiteral("请框选要拆分的图纸范围，右键或ESC取消"));
    // Press and release on one pixel frame nothing. The single split is over all the same, and the
    // mode choice is enabled again.
    Click(At(50, 50));
    EXPECT_FALSE(W->IsSplitting());
    EXPECT_TRUE(W->SplitMode->isEnabled());
    EXPECT_TRUE(W->SplitPieceList().empty());
    EXPECT_TRUE(watch.Seen.isEmpty()) << watch.Seen.join(QLatin1Char('|')).toStdString();

    // A right click cancels a single rectangle split.
    W->actSplit->trigger();
    Click(At(50, 50), Qt::RightButton);
    EXPECT_FALSE(W->IsSplitting());
    EXPECT_TRUE(watch.Seen.isEmpty());
}

TEST_F(SpliterWindowTest, ASingleFramedRectangleOpensThePreviewOfItAndComesBackEmpty)
{
    TModalWatch watch;
    TProgress progress;
    W->actSplit->trigger();
    // The drag returns after the preview has been closed: the release opens it and the watch
    // rejects it. Everything checked below is the state the window comes back to.
    Drag(At(15, 40), At(170, 5));
    EXPECT_EQ(watch.Seen, QStringList{QStringLiteral("TfrmSplitPreview")});
    EXPECT_EQ(progress.Texts.value(0), QStringLiteral("正在生成预览图，请稍候...."));
    EXPECT_EQ(progress.Maximum, 4);
    EXPECT_FALSE(progress.Visible);
    EXPECT_FALSE(W->IsSplitting());
    EXPECT_TRUE(W->SplitPieceList().empty());
    EXPECT_TRUE(W->NeedDrawCross());
    EXPECT_TRUE(W->isEnabled());
}

TEST_F(SpliterWindowTest, BatchRectanglesAreNamedARightDragIsNoRightClickAndTheRightClickSaves)
{
    TModalWatch watch;
    W->actBatchSplit->trigger();
    Move(At(50, 50));
    EXPECT_EQ(W->PromptText(), QStringLiteral("请框选要拆分的图纸范围，右键结束，ESC取消"));
    Drag(At(15, 40), At(70, 5));
    EXPECT_EQ(W->SplitState(), ssShowForm);
    EXPECT_FALSE(ActionsEnabled());
    W->frmSplitPieceName->edName->setText(QStringLiteral("一层"));
    QTest::mouseClick(W->frmSplitPieceName->btnOK, Qt::LeftButton);
    EXPECT_EQ(W->SplitState(), ssNone);
    EXPECT_TRUE(ActionsEnabled());
    EXPECT_FALSE(W->frmSplitPieceName->isVisible());
    ASSERT_EQ(W->SplitPieceList().size(), 1u);
    EXPECT_EQ(W->SplitPieceList().front()->FName, QStringLiteral("一层"));
    EXPECT_EQ(W->SplitPieceNames(), QStringList{QStringLiteral("一层")});
    EXPECT_EQ(W->PromptText(), QStringLiteral("请继续框选要拆分的图纸范围，右键结束，ESC取消"));

    // The second piece's name is refused while it repeats the first, then cancelled.
    TMessages messages;
    Drag(At(140, 80), At(160, 60));
    W->frmSplitPieceName->edName->setText(QStringLiteral("一层"));
    QTest::mouseClick(W->frmSplitPieceName->btnOK, Qt::LeftButton);
    EXPECT_EQ(messages.Shown, QStringList{QStringLiteral("已存在相同的图纸名称，请重新输入！")});
    QTest::mouseClick(W->frmSplitPieceName->btnCancel, Qt::LeftButton);
    EXPECT_EQ(W->SplitPieceList().size(), 1u);
    // The rectangle cancelled above can be framed again and is taken under a free name.
    NamedRect(At(140, 80), At(160, 60), QStringLiteral("二层"));
    ASSERT_EQ(W->SplitPieceList().size(), 2u);
    testsupport::SaveWidgetScreenshot(*W, QStringLiteral("spliter_batch_rects.png"));

    // A drag with the right button pans the drawing and ends nothing.
    const double horz = W->CaImageProxy()->GetOffsetHorz();
    // The offset follows the mouse pixel for pixel, so 40 pixels to the left lower it by 40. The
    // tolerance of 1 leaves room for rounding.
    Drag(At(100, 50), At(100, 50) + QPoint(-40, 0), Qt::RightButton);
    EXPECT_NEAR(W->CaImageProxy()->GetOffsetHorz(), horz - 40, 1);
    EXPECT_TRUE(W->IsSplitting());
    EXPECT_TRUE(watch.Seen.isEmpty());

    // Without movement the right button ends the batch, and both named pieces go to the save
    // window before the list is emptied.
    Click(At(100, 50), Qt::RightButton);
    EXPECT_EQ(watch.Seen, QStringList{QStringLiteral("TfrmBatchSave")});
    EXPECT_FALSE(W->IsSplitting());
    EXPECT_TRUE(W->SplitPieceList().empty());
}

TEST_F(SpliterWindowTest, RegionSplitsNeedThreePointsAndABatchDiscardsShortPolygons)
{
    TModalWatch watch;
    W->rbRegion->click();
    W->actSplit->trigger();
    Move(At(10, 10));
    EXPECT_EQ(W->PromptText(), QStringLiteral("请单击绘制要拆分的图纸区域，右键开始拆分，ESC取消"));
    Click(At(10, 10));
    Click(At(80, 10));
    // The right click adds no point of its own: the count is still 2 afterwards. In a single split
    // the two points stay, so the left click at the same place below supplies the missing third
    // one.
    Click(At(80, 90), Qt::RightButton);
    EXPECT_TRUE(W->IsSplitting()) << "two points close no region";
    EXPECT_EQ(W->SplitPiece().PointCount(), 2);
    EXPECT_TRUE(watch.Seen.isEmpty());
    Click(At(80, 90));
    Move(At(30, 60));
    testsupport::SaveWidgetScreenshot(*W, QStringLiteral("spliter_region.png"));
    Click(At(30, 60), Qt::RightButton);
    EXPECT_FALSE(W->IsSplitting());
    EXPECT_EQ(watch.Seen, QStringList{QStringLiteral("TfrmSplitPreview")});

    watch.Seen.clear();
    W->actBatchSplit->trigger();
    EXPECT_EQ(W->PromptText(), QStringLiteral("请单击绘制要拆分的图纸区域，右键结束，ESC取消"));
    Click(At(10, 10));
    Click(At(80, 10));
    // The same two points as in the single split, but in a batch they are thrown away and the
    // window waits for the next polygon.
    Click(At(80, 90), Qt::RightButton);
    EXPECT_EQ(W->SplitPiece().PointCount(), 0) << "the short polygon is discarded";
    EXPECT_TRUE(W->PrepareToSplit());
    EXPECT_EQ(W->PromptText(), QStringLiteral("请继续绘制要拆分的图纸区域或者右键开始拆分，ESC取消"));
    EXPECT_FALSE(W->frmSplitPieceName->isVisible());
    for (QPoint p : {At(10, 10), At(80, 10), At(80, 90)})
        Click(p);
    // PrepareToSplit is true between two polygons and turns false once points are being set.
    EXPECT_FALSE(W->PrepareToSplit());
    // In a batch the right click has two meanings: with three points drawn it closes the polygon
    // and asks for its name, and with none drawn, as in the click after the naming, it ends the
    // batch.
    Click(At(30, 60), Qt::RightButton);
    ASSERT_TRUE(W->frmSplitPieceName->isVisible());
    W->frmSplitPieceName->edName->setText(QStringLiteral("一层"));
    QTest::mouseClick(W->frmSplitPieceName->btnOK, Qt::LeftButton);
    EXPECT_EQ(W->SplitPieceList().size(), 1u);
    EXPECT_TRUE(W->IsSplitting());
    EXPECT_TRUE(watch.Seen.isEmpty());
    Click(At(30, 60), Qt::RightButton);
    EXPECT_EQ(watch.Seen, QStringList{QStringLiteral("TfrmBatchSave")});
    EXPECT_FALSE(W->IsSplitting());

    // With none named the batch simply ends.
    watch.Seen.clear();
    W->actBatchSplit->trigger();
    Click(At(30, 60), Qt::RightButton);
    Click(At(30, 60), Qt::RightButton);
    EXPECT_FALSE(W->IsSplitting());
    EXPECT_TRUE(watch.Seen.isEmpty());
}

TEST_F(SpliterWindowTest, TheWheelZoomsAboutTheCursorInsideTheViewOnlyAndNotWhileAZoomRuns)
{
    const QPoint c = At(100, 50);
    const double before = Scale();
    Wheel(QPoint(0, c.y()), 120);
    Wheel(QPoint(c.x(), 0), 120);
    Wheel(QPoint(W->Image->ViewportWidth() + 1, c.y()), 120);
    EXPECT_EQ(Scale(), before) << "the left and top edges and beyond the view change nothing";

    Wheel(c, 120);
    // One notch multiplies the scale by Speed() and rounds to six decimals, with the largest scale
    // as the limit. At 1.35 a scale of 1.2345678 becomes 1.666667.
    EXPECT_DOUBLE_EQ(Scale(), std::min(W->CaImageProxy()->GetScaleMax(), RoundTo(before * Speed(), -6)));
    // At is asked again under the new scale: the drawing point that was below the cursor must
    // still be there.
    EXPECT_NEAR(At(100, 50).x(), c.x(), 1);
    EXPECT_NEAR(At(100, 50).y(), c.y(), 1);
    Wheel(c, -120);
    // Each step rounds to six decimals, so zooming in and back out need not give exactly the old
    // value.
    EXPECT_NEAR(Scale(), before, 1e-5);

    // A wheel turn that arrives while a zoom runs is ignored.
    TCaImageProxy* proxy = W->CaImageProxy();
    // The window's own handler is kept and called first in the replacement, so the window goes on
    // working. It must be put back before the locals captured by reference go out of scope.
    const TNotifyEvent own = proxy->OnScaleChange;
    double inner = 0;
    bool nested = false;
    proxy->OnScaleChange = [&](TObject* ASender) {
        own(ASender);
        // Stops the recursion: if the inner wheel turn did change the scale, the handler would
        // otherwise send another one each time.
        if (nested)
            return;
        nested = true;
        inner = proxy->GetScale();
        Wheel(c, 120);
        EXPECT_EQ(proxy->GetScale(), inner);
    };
    Wheel(c, 120);
    proxy->OnScaleChange = own;
    EXPECT_TRUE(nested);
    // Just one step was taken: the scale at the end is the one seen when the outer zoom reported
    // its change.
    EXPECT_EQ(Scale(), inner);
}

TEST_F(SpliterWindowTest, TheZoomToolWorksOnceAndEscKeepsItArmed)
{
    W->actZoom->trigger();
    EXPECT_TRUE(W->MouseZoomArmed());
    Move(At(50, 50));
    EXPECT_EQ(W->PromptText(), QStringLiteral("请框选要放大的区域"));
    Escape();
    EXPECT_TRUE(W->MouseZoomArmed()) << "Esc leaves the zoom tool armed";
    const double before = Scale();
    // The frame is 50 x 50 units, a quarter of the drawing's width and half of its height, so
    // filling the view with it at least doubles the fitted scale.
    Drag(At(20, 60), At(70, 10));
    EXPECT_GT(Scale(), before * 1.5);
    EXPECT_FALSE(W->MouseZoomArmed());
    EXPECT_TRUE(W->PromptText().isEmpty());
    const double zoomed = Scale();
    // With the tool disarmed and no split running, the same kind of drag must leave the scale
    // exactly as it was.
    Drag(At(30, 40), At(40, 30));
    EXPECT_EQ(Scale(), zoomed) << "the tool works once";

    W->actZoom->trigger();
    Click(At(30, 30));
    EXPECT_FALSE(W->MouseZoomArmed()) << "a click without movement disarms it too";
    EXPECT_EQ(Scale(), zoomed);
}

TEST_F(SpliterWindowTest, EscEndsAnySplitAndEmptiesThePieces)
{
    W->actBatchSplit->trigger();
    NamedRect(At(15, 40), At(70, 5), QStringLiteral("一层"));
    // Leaves the second piece unnamed, so Esc arrives with one piece in the list and the name
    // dialog open.
    Drag(At(140, 80), At(160, 60));
    ASSERT_EQ(W->SplitState(), ssShowForm);
    // Sent to the window itself, while Escape() sends the key to the image control. Both ways have
    // to end the split.
    QTest::keyClick(W.get(), Qt::Key_Escape);
    EXPECT_FALSE(W->IsSplitting());
    EXPECT_FALSE(W->IsMutiSplit());
    EXPECT_TRUE(W->SplitPieceList().empty());
    EXPECT_TRUE(W->SplitPieceNames().isEmpty());
    EXPECT_EQ(W->SplitState(), ssNone);
    EXPECT_FALSE(W->frmSplitPieceName->isVisible());
    EXPECT_TRUE(W->isVisible()) << "Esc never closes the window";

    W->rbRegion->click();
    W->actBatchSplit->trigger();
    Click(At(10, 10));
    Click(At(80, 10));
    Escape();
    EXPECT_FALSE(W->IsSplitting());
    EXPECT_EQ(W->SplitPiece().PointCount(), 0);
}

TEST_F(SpliterWindowTest, PickingTakesATextsTextAndALineOrEmptySpaceGivesNothing)
{
    W->actBatchSplit->trigger();
    Drag(At(5, 95), At(195, 5));
    ASSERT_TRUE(W->frmSplitPieceName->isVisible());
    // Picks at a view pixel: the name box afterwards.
    const auto pick = [this](QPoint APos) {
        W->frmSplitPieceName->edName->setText(QStringLiteral("旧"));
        QTest::mouseClick(W->frmSplitPieceName->btnPick, Qt::LeftButton);
        EXPECT_EQ(W->SplitState(), ssPickName);
        EXPECT_FALSE(W->frmSplitPieceName->isVisible());
        EXPECT_FALSE(ActionsEnabled());
        Move(APos);
        EXPECT_EQ(W->PromptText(), QStringLiteral("请点选要拾取的文字，右键取消"));
        Click(APos);
        EXPECT_EQ(W->SplitState(), ssShowForm);
        EXPECT_TRUE(W->frmSplitPieceName->isVisible());
        return W->frmSplitPieceName->edName->text();
    };
    EXPECT_EQ(pick(At(100, 80)), QString()) << "empty space";
    // The pick drew the view with the selection matrix: the pixels of the text and the wall.
    TCaCadGraphic* graphic = W->CadImage()->CadGraphic();
    std::optional<QPoint> onText, onWall;
    // Which pixels the glyphs cover depends on the font, so the view is searched row by row and
    // the first pixel of each kind is kept. An entity lookup that finds nothing gives null, which
    // both tests below allow for.
    for (int y = 0; y < W->Image->ViewportHeight(); ++y)
        for (int x = 0; x < W->Image->ViewportWidth(); ++x) {
            const TGPointF p = W->MouseToBluePrintPoint(QPointF(x, y));
            const TsgDXFEntity* e = graphic->FindEntityBitmapCoord(p.x, p.y);
            if (!onText && dynamic_cast<const TsgDXFText*>(e))
                onText = QPoint(x, y);
            if (!onWall && e && e->EntType() == ceLine)
                onWall = QPoint(x, y);
        }
    // Both are dereferenced in the picks that follow, so the test has to stop here if either was
    // not found.
    ASSERT_TRUE(onText && onWall);
    EXPECT_EQ(pick(*onText), QStringLiteral("一层平面图"));
    EXPECT_EQ(pick(*onWall), QString());
    testsupport::SaveWidgetScreenshot(*W, QStringLiteral("spliter_pick.png"));
    // A right click while picking brings the dialog back, the actions still off.
    QTest::mouseClick(W->frmSplitPieceName->btnPick, Qt::LeftButton);
    Click(At(100, 80), Qt::RightButton);
    EXPECT_EQ(W->SplitState(), ssShowForm);
    EXPECT_TRUE(W->frmSplitPieceName->isVisible());
    EXPECT_FALSE(ActionsEnabled());
    EXPECT_TRUE(W->IsSplitting());
}

} // namespace
