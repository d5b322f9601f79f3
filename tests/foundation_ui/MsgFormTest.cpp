/*
 * Drives the single progress window both through its free functions and directly on TfrmMsg,
 * checking layout, bar values, cancelling and zip progress. A fixture puts up two ordinary
 * top-level windows whose enabled state shows what the progress window blocks. Most tests call a
 * show function first and only then fetch the window with MsgForm(), which returns null until
 * something has created it. Clicks, timer ticks and zip progress travel through Qt's event queue,
 * so several checks hold only after events have been processed.
 */
#include "TestSupport.h"
#include "UiTestSupport.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class MsgFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts without a window, since some tests expect MsgForm() to be null before the first
        // show call.
        FreeMsgForm();
        main = std::make_unique<QMainWindow>();
        main->setWindowTitle("main");
        main->resize(640, 480);
        main->show();
        other = std::make_unique<QWidget>();
        other->setWindowTitle("other");
        other->show();
    }
    void TearDown() override
    {
        // Runs while main and other still exist, as the fixture's members are destroyed only after
        // TearDown. The zipper's progress handle is cleared before the window is freed, or the
        // shared zipper would keep a pointer to a deleted window.
        HideMsgForm(true);
        Zipper().SetProgressHandle(nullptr);
        FreeMsgForm();
    }
    std::unique_ptr<QMainWindow> main;
    std::unique_ptr<QWidget> other;
};

// Queues a left click and returns before it is delivered, so the caller decides what happens to
// the windows in between. postEvent takes ownership of the events, which is why they are allocated
// on the heap.
void PostClick(QWidget* w)
{
    const QPointF pos(5, 5);
    const QPointF global = w->mapToGlobal(pos);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, pos, global, Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    // The buttons argument is the state after the event, hence NoButton on release although
    // LeftButton caused it.
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

} // namespace

TEST_F(MsgFormTest, WindowAsDesigned)
{
    TfrmMsg* f = CreateMsgForm();
    EXPECT_EQ(CreateMsgForm(), f) << "one window";
    EXPECT_EQ(f->windowTitle(), QStringLiteral("提示信息"));
    EXPECT_EQ(f->size(), QSize(454, 87));
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->font().pixelSize(), 12);
    EXPECT_EQ(f->LabMsg->pos(), QPoint(8, 8));
    EXPECT_EQ(f->ProgressBar1->geometry(), QRect(9, 33, 432, 19));
    EXPECT_TRUE(f->ProgressBar1->isHidden());
    EXPECT_EQ(f->pbWorking->geometry(), QRect(9, 58, 152, 16));
    EXPECT_EQ(f->pbWorking->maximum(), 20);
    EXPECT_EQ(f->lblCancel->text(), QStringLiteral("结束当前操作"));
    EXPECT_EQ(f->lblCancel->toolTip(), QStringLiteral("点击这里结束当前操作"));
    EXPECT_EQ(f->lblCancel->pos(), QPoint(240, 64));
    EXPECT_TRUE(f->lblCancel->isHidden());
    EXPECT_EQ(f->lblClose->text(), QStringLiteral("关掉这个窗体"));
    EXPECT_EQ(f->lblClose->toolTip(), QStringLiteral("点击这里关掉这个信息窗体"));
    EXPECT_EQ(f->lblClose->pos(), QPoint(368, 64));
    EXPECT_TRUE(f->lblClose->isHidden());
    EXPECT_EQ(f->tmrWorking->interval(), 100);
}

TEST_F(MsgFormTest, BarPositionsAreLimitedToTheRange)
{
    TfrmMsg* f = CreateMsgForm();
    struct Case { int position, maximum, shown; };
    const Case cases[] = {{150, 100, 100}, {-5, 100, 0}, {40, 100, 40}, {7, 7, 7}};
    for (const Case& c : cases) {
        // Showing a message also advances the working bar by one. The check allows for no wrap, so
        // the four cases must stay below that bar's maximum of 20.
        const int working = f->pbWorking->value();
        f->ShowMsgWithProcBar("msg", c.position, c.maximum);
        EXPECT_EQ(f->ProgressBar1->value(), c.shown) << c.position << "/" << c.maximum;
        EXPECT_TRUE(f->ProgressBar1->isVisibleTo(f));
        EXPECT_EQ(f->pbWorking->value(), working + 1);
    }
    // showmsg takes no maximum and limits the position to the bar's present range: with 100 set
    // here, 500 shows as 100.
    f->ProgressBar1->setMaximum(100);
    f->showmsg("text", 500);
    EXPECT_EQ(f->ProgressBar1->value(), 100);
    EXPECT_EQ(f->LabMsg->text(), "text");
    // Here -1 hides the bar, whereas ShowMsgWithProcBar above shows -5 as 0 and keeps the bar
    // visible.
    f->showmsg("hidden bar", -1);
    EXPECT_FALSE(f->ProgressBar1->isVisibleTo(f));

    // The working bar starts again at its minimum when it reaches its maximum.
    f->pbWorking->setValue(18);
    // From 18 the first step gives 19; the second would reach 20, the maximum, and gives 0
    // instead.
    f->AutoProgressBar();
    EXPECT_EQ(f->pbWorking->value(), 19);
    f->AutoProgressBar();
    EXPECT_EQ(f->pbWorking->value(), 0);
}

TEST_F(MsgFormTest, BusyProgressDisablesTheOtherWindowsWhileShown)
{
    ShowBusyProgress(QStringLiteral("正在计算..."), true, true);
    TfrmMsg* f = MsgForm();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    EXPECT_EQ(f->LabMsg->text(), QStringLiteral("正在计算..."));
    EXPECT_EQ(f->ProgressBar1->minimum(), 0);
    EXPECT_EQ(f->ProgressBar1->maximum(), 100);
    EXPECT_EQ(f->ProgressBar1->value(), 0);
    EXPECT_TRUE(f->ProgressBar1->isVisible());
    EXPECT_TRUE(f->tmrWorking->isActive());
    EXPECT_TRUE(f->lblCancel->isVisible());
    EXPECT_FALSE(f->lblClose->isVisible());

    // The timer moves the working bar by itself.
    const int working = f->pbWorking->value();
    // At an interval of 100 ms this leaves time for about three ticks, too few for the bar to go
    // round its 20 steps and land on the old value.
    QTest::qWait(350);
    EXPECT_NE(f->pbWorking->value(), working);

    HideBusyProgress(true);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->tmrWorking->isActive());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(other->isEnabled());

    // Without disabling, and without the cancel link.
    ShowBusyProgress("x", false, false);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(f->lblCancel->isVisible());
    // Hiding without enabling leaves the windows as they are.
    ShowMsgWithProgress("y", 1, 10);
    EXPECT_FALSE(main->isEnabled());
    HideMsgForm(false);
    EXPECT_FALSE(main->isEnabled());
    // After HideMsgForm(false) the windows stay disabled until a call such as this enables them.
    SetAllFormsEnabled(true);
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(MsgFormTest, BusyStepsShrinkAsTheBarFills)
{
    StepBusyProgress("before", 10); // no window yet: nothing
    EXPECT_EQ(MsgForm(), nullptr);
    ShowBusyProgress("start", false, true);
    TfrmMsg* f = MsgForm();
    QList<int> seen;
    for (int i = 0; i < 40; ++i) {
        StepBusyProgress(QStringLiteral("第%1步").arg(i + 1), 10);
        seen.append(f->ProgressBar1->value());
    }
    EXPECT_EQ(f->LabMsg->text(), QStringLiteral("第40步"));
    // A requested step of 10 counts in full up to 30, then as 6 up to 54, as 3 up to 72 and as 1
    // up to 95, where the bar stops. That makes 13 values here, 23 from the loop and four more of
    // 95.
    QList<int> expected{10, 20, 30, 36, 42, 48, 54, 57, 60, 63, 66, 69, 72};
    for (int v = 73; v <= 95; ++v)
        expected.append(v);
    while (expected.size() < 40)
        expected.append(95);
    EXPECT_EQ(seen, expected);

    // Hidden: the window stays as it is.
    HideBusyProgress(true);
    StepBusyProgress("hidden", 10);
    EXPECT_EQ(f->ProgressBar1->value(), 95);
    // The text is the telling check, as the bar had already stopped at 95.
    EXPECT_EQ(f->LabMsg->text(), QStringLiteral("第40步"));
}

TEST_F(MsgFormTest, ProgressMaxAndStepBy)
{
    SetBusyProgressMax(10);
    StepBusyProgressBy(3);
    EXPECT_EQ(MsgForm(), nullptr) << "neither creates the window";
    ShowBusyProgress("x", false, false);
    // Set again now that the window exists. Steps of 3 and 4 then give 7, and a further 100 stops
    // at the maximum of 10.
    SetBusyProgressMax(10);
    StepBusyProgressBy(3);
    const int working = MsgForm()->pbWorking->value();
    StepBusyProgressBy(4);
    EXPECT_EQ(MsgForm()->ProgressBar1->value(), 7);
    EXPECT_EQ(MsgForm()->pbWorking->value(), (working + 1) % 20);
    StepBusyProgressBy(100);
    EXPECT_EQ(MsgForm()->ProgressBar1->value(), 10);
}

TEST_F(MsgFormTest, WithAModalDialogOnlyThatDialogIsDisabled)
{
    QDialog dialog(main.get());
    // Must come before show(), because Qt ignores a change of modality on a visible window.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    ShowMsgWithProgress("busy", 3, 10);
    EXPECT_FALSE(dialog.isEnabled());
    // Modality blocks input to this window without changing isEnabled(), so it still reports
    // enabled.
    EXPECT_TRUE(other->isEnabled());
    EXPECT_TRUE(MsgForm()->isEnabled());
    EXPECT_EQ(MsgForm()->ProgressBar1->value(), 3);
    HideMsgForm(true);
    EXPECT_TRUE(dialog.isEnabled());
    dialog.hide();
}

TEST_F(MsgFormTest, InputGivenToDisabledWindowsIsDroppedWhenTheWindowHides)
{
    auto* button = new QPushButton("click me", other.get());
    button->setGeometry(0, 0, 100, 30);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    ShowBusyProgress("busy", true, true);
    // The click is still queued when the hide begins. HideBusyProgress has to get rid of it before
    // the button can take input again.
    PostClick(button);
    HideBusyProgress(true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(clicks, 0);

    // The same click once the operation is over reaches the button.
    PostClick(button);
    QApplication::processEvents();
    // Exactly one click also proves that the first was dropped and not merely late; had it stayed
    // queued, processEvents would have made this two.
    EXPECT_EQ(clicks, 1);
}

TEST_F(MsgFormTest, CancelLinkEndsTheCurrentOperationAfterConfirmation)
{
    ShowBusyProgress("busy", true, true);
    TfrmMsg* f = MsgForm();

    QString asked;
    // Set up before the click, because mouseClick returns only after the confirmation dialog has
    // closed. The polling timer answers from inside the dialog's own event loop.
    uitest::OnNextModal([&](QWidget* modal) {
        asked = modal->findChild<QLabel*>("Message")->text();
        modal->findChild<QPushButton*>("No")->click();
    });
    QTest::mouseClick(f->lblCancel, Qt::LeftButton);
    EXPECT_EQ(asked, QStringLiteral("确定要结束当前操作吗？"));
    // Answering No changes nothing: the windows stay disabled and message processing raises no
    // abort.
    EXPECT_FALSE(main->isEnabled());
    EXPECT_NO_THROW(ProcessAppMessages());

    uitest::OnNextModal([](QWidget* modal) { modal->findChild<QPushButton*>("Yes")->click(); });
    QTest::mouseClick(f->lblCancel, Qt::LeftButton);
    EXPECT_TRUE(main->isEnabled());
    // Yes enables the windows at once, but the operation itself ends at its next
    // ProcessAppMessages call, which raises EAbort. The request is used up by that, so the call
    // after it returns normally.
    EXPECT_THROW(ProcessAppMessages(), EAbort);
    EXPECT_NO_THROW(ProcessAppMessages());
}

TEST_F(MsgFormTest, CloseLinkHidesTheWindow)
{
    ShowMsgText("text", -1, false);
    TfrmMsg* f = MsgForm();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    // The link is shown by the test itself, as it starts out hidden.
    f->lblClose->show();
    QTest::mouseClick(f->lblClose, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(MsgFormTest, ZipProgressMovesTheBar)
{
    QTemporaryDir tmp;
    testsupport::WriteFileBytes(tmp.path() + "/src/a.bin", QByteArray(100000, 'a'));
    testsupport::WriteFileBytes(tmp.path() + "/src/b.bin", QByteArray(50000, 'b'));
    ShowMsgWithProgress(QStringLiteral("正在压缩..."), 0, 100);
    Zipper().SetProgressHandle(MsgForm());
    ASSERT_EQ(Zipper().ZipDir(tmp.path() + "/a.zip", tmp.path() + "/src", QString()), 1);
    // Progress reaches the window as posted events, so pending ones are run before the bar is
    // read. Its maximum is then the total size of both files, 100000 + 50000, in place of the 100
    // given above.
    QApplication::processEvents();
    EXPECT_EQ(MsgForm()->ProgressBar1->maximum(), 150000);
    EXPECT_EQ(MsgForm()->ProgressBar1->value(), 150000);

    // Byte counts beyond the bar's range are scaled down together.
    QCoreApplication::postEvent(MsgForm(), new TZipProgressEvent(3000000000LL, 6000000000LL));
    QApplication::processEvents();
    // QProgressBar holds int values, at most 2147483647, so neither count fits. Only the ratio is
    // compared, with a small tolerance for rounding.
    EXPECT_NEAR(double(MsgForm()->ProgressBar1->value()) / MsgForm()->ProgressBar1->maximum(), 0.5, 1e-6);
}

TEST_F(MsgFormTest, Screenshot)
{
    QTemporaryDir tmp;
    ShowBusyProgress(QStringLiteral("正在计算工程量，请稍候..."), true, true);
    // Five shrinking steps take the bar through 10, 20, 30 and 36 to 42.
    for (int i = 0; i < 5; ++i)
        StepBusyProgress(QStringLiteral("正在计算工程量，请稍候..."), 10);
    TfrmMsg* f = MsgForm();
    f->lblClose->show();
    const QImage img = f->grab().toImage();
    ASSERT_TRUE(img.save(uitest::ScreenshotPath(tmp.path(), "progress-window.png")));
    // Each area starts at its label's position. The tolerance is on the summed red, green and blue
    // differences, which lets softened glyph edges count too.
    EXPECT_GT(uitest::CountNear(img, QRect(8, 8, 300, 18), QColor(0, 0x80, 0x80), 90), 30) << "teal text";
    EXPECT_GT(uitest::CountNear(img, QRect(240, 64, 90, 20), QColor(0, 0, 0xFF), 120), 10) << "blue link";
    EXPECT_GT(uitest::CountNear(img, QRect(368, 64, 80, 20), QColor(0xFF, 0, 0), 120), 10) << "red link";
    // The bar (at 42 of 100) is drawn differently in its filled and its empty part.
    const QColor filled = img.pixelColor(9 + 432 * 20 / 100, 33 + 9);
    // The samples lie at 20% and 80% of the bar's width, x = 95 and x = 354, on either side of the
    // fill's edge near x = 190.
    const QColor empty = img.pixelColor(9 + 432 * 80 / 100, 33 + 9);
    EXPECT_NE(filled, empty);
}
