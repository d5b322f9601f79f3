// The vertex, segment and arc point dialogs: what they show from real lengths, what OK
// computes, and the vertex confirmation the controller asks the view for.
#include "ViewDrawingSupport.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "Drawing/view/fmArcProperties.h"
#include "Drawing/view/fmSegmentEdit.h"
#include "Drawing/view/fmVerifyEntry.h"
#include "Drawing/view/unRzSpinEdit.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace viewtest;

namespace {

// Drives the dialogs through mouse and key events rather than setters, so a check also covers the
// reaction of the widgets to input. The helpers are static because they need nothing of the page;
// a test that needs shapes places them itself.
class PointDialogsTest : public DrawingViewTest {
protected:
    // The click goes to the middle of the tab's own rectangle, so the page changes through the tab
    // bar as it does for a user. Index 1 is the page with the angle and the distance.
    static void ClickTab(QTabWidget* APages, int AIndex)
    {
        QTest::mouseClick(APages->tabBar(), Qt::LeftButton, {}, APages->tabBar()->tabRect(AIndex).center());
    }
    // Replaces the text of a spin edit as the user types it.
    static void Type(TRzSpinEdit* AEdit, const QString& AText)
    {
        // Selecting and deleting first matters: keys sent to a filled edit would be inserted into
        // the old number instead of replacing it.
        AEdit->selectAll();
        QTest::keyClick(AEdit, Qt::Key_Delete);
        QTest::keyClicks(AEdit, AText);
    }
    // The dialog shown for the points, then OK on the chosen tab after AWork.
    static TGPointF Confirm(TGPointF ALast, TGPointF AMouse, double AHScale, double AVScale,
                            const std::function<void(TfrmVerifyEntry&)>& AWork)
    {
        TfrmVerifyEntry dialog;
        // Points and scales are set before the dialog is shown, because AWork and the checks work
        // on fields that are filled from them.
        dialog.SetLastPoint(ALast);
        dialog.SetMousePoint(AMouse);
        dialog.SetHorizontalScale(AHScale);
        dialog.SetVerticalScale(AVScale);
        dialog.show();
        AWork(dialog);
        // The dialog is shown with show() and not run modally, so the click is handled before the
        // next line and the result is read while the local dialog still exists.
        dialog.btnOk->click();
        return dialog.GetMousePoint();
    }
};

} // namespace

// Screen y grows downwards, so a target with a smaller y lies above. From (10,10) to (10,5) is
// straight up and gives 90, to (10,15) gives 270. Two equal points have no direction and read as
// 90, the last case.
TEST_F(PointDialogsTest, TheDirectionAngleCountsUpTheScreenFromTheRight)
{
    const struct {
        TGPointF From;
        TGPointF To;
        double Angle;
    } cases[] = {
        {{10, 10}, {10, 5}, 90},  {{10, 10}, {10, 15}, 270}, {{10, 10}, {20, 10}, 0},   {{10, 10}, {0, 10}, 180},
        {{0, 0}, {10, -10}, 45},  {{0, 0}, {-10, -10}, 135}, {{0, 0}, {-10, 10}, 225}, {{0, 0}, {10, 10}, 315},
        {{5, 5}, {5, 5}, 90},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TPointEntryDialog::DirectionAngle(c.From.x, c.From.y, c.To.x, c.To.y), c.Angle, 1e-9)
            << c.To.x << "," << c.To.y;
}

TEST_F(PointDialogsTest, BothTabsShowRealLengthsTheAngleTheUnscaledDirection)
{
    TfrmVerifyEntry dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("定位顶点"));
    EXPECT_EQ(dialog.pgctlDistance->currentWidget(), dialog.tsDistance);
    EXPECT_FALSE(dialog.chkWayPoint->isVisibleTo(&dialog));
    dialog.SetLastPoint({10, 10});
    dialog.SetMousePoint({10, 5});
    dialog.show();
    EXPECT_EQ(dialog.VerifyAngle->text(), QStringLiteral("90.00"));
    EXPECT_TRUE(dialog.VerifyUp->isChecked());
    // From (10,10) to (10,5) the horizontal offset is 0, and zero falls to the left button.
    EXPECT_TRUE(dialog.VerifyLeft->isChecked()) << "no horizontal offset is not to the right";
    // The dialog is hidden before the point changes and shown again after it, so the fields are
    // read after a fresh show.
    dialog.hide();
    dialog.SetMousePoint({10, 15});
    dialog.show();
    EXPECT_EQ(dialog.VerifyAngle->text(), QStringLiteral("270.00"));
    EXPECT_TRUE(dialog.VerifyDown->isChecked());
    dialog.hide();

    // Unequal scales: the distances are scaled, the angle is not.
    dialog.SetLastPoint({0, 0});
    // The offset (3,4) becomes 3*2 = 6 across and 4*4 = 16 down. The angle comes from the unscaled
    // 3 and 4: 53.13 degrees below the horizontal, which is 360 - 53.13 = 306.87. Taken from 6 and
    // 16 it would be about 290.56.
    dialog.SetMousePoint({3, 4});
    dialog.SetHorizontalScale(2);
    dialog.SetVerticalScale(4);
    dialog.SetLengthUnit(QStringLiteral("米"));
    dialog.show();
    EXPECT_DOUBLE_EQ(dialog.edtXVerify->value(), 6);
    EXPECT_DOUBLE_EQ(dialog.edtYVerify->value(), 16);
    EXPECT_TRUE(dialog.VerifyRight->isChecked());
    EXPECT_TRUE(dialog.VerifyDown->isChecked());
    EXPECT_NEAR(dialog.edtVerify->value(), std::hypot(6.0, 16.0), 1e-5);
    EXPECT_EQ(dialog.VerifyAngle->text(), QStringLiteral("306.87"));
    for (QLabel* unit : {dialog.lblUnit1, dialog.lblUnit2, dialog.lblUnit3})
        EXPECT_EQ(unit->text(), QStringLiteral("米"));
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("view_vertex_dialog.png"));
    ClickTab(dialog.pgctlDistance, 1);
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("view_vertex_dialog_angle.png"));
}

// The typed distance is in real units and is divided by the scale of the axis it runs along. With
// 180 degrees and a horizontal scale of 2, 50 becomes 25 and x goes from 10 to -15. With 270
// degrees and a vertical scale of 5 it becomes 10 and y goes from 10 to 20.
TEST_F(PointDialogsTest, AnAngleAndADistancePutTheVertexThatFarInRealUnits)
{
    const struct {
        const char* Angle;
        double HScale;
        double VScale;
        TGPointF Expected;
    } cases[] = {
        {"0", 1, 1, {60, 10}},   {"90", 1, 1, {10, -40}}, {"180", 2, 1, {-15, 10}},
        {"270", 1, 5, {10, 20}}, {"0", 2, 4, {35, 10}},
    };
    for (const auto& c : cases) {
        // The clicked point (13,14) has no part in the expected results: the typed angle and
        // distance replace it, measured from the last point (10,10).
        const TGPointF p = Confirm({10, 10}, {13, 14}, c.HScale, c.VScale, [&c](TfrmVerifyEntry& ADialog) {
            ClickTab(ADialog.pgctlDistance, 1);
            Type(ADialog.VerifyAngle, QString::fromLatin1(c.Angle));
            Type(ADialog.edtVerify, QStringLiteral("50"));
        });
        EXPECT_NEAR(p.x, c.Expected.x, 1e-9) << c.Angle;
        EXPECT_NEAR(p.y, c.Expected.y, 1e-9) << c.Angle;
    }
}

TEST_F(PointDialogsTest, TheDirectionButtonsNotTheSignDecide)
{
    // Starts from an offset of 30 by 40 at scales 2 and 4. The buttons are clicked before the
    // lengths are typed.
    const auto offsets = [](bool ARight, bool ADown, const char* AX, const char* AY) {
        return Confirm({100, 100}, {130, 140}, 2, 4, [=](TfrmVerifyEntry& ADialog) {
            QTest::mouseClick(ARight ? ADialog.VerifyRight : ADialog.VerifyLeft, Qt::LeftButton);
            QTest::mouseClick(ADown ? ADialog.VerifyDown : ADialog.VerifyUp, Qt::LeftButton);
            Type(ADialog.edtXVerify, QString::fromLatin1(AX));
            Type(ADialog.edtYVerify, QString::fromLatin1(AY));
        });
    };
    // Typing the lengths that belong to the clicked point gives the same point back: 100 + 60/2 =
    // 130 and 100 + 160/4 = 140.
    const TGPointF shown = offsets(true, true, "60", "160");
    EXPECT_NEAR(shown.x, 130, 1e-9);
    EXPECT_NEAR(shown.y, 140, 1e-9);
    // Positive lengths with left and up are subtracted: 100 - 20/2 = 90 and 100 - 40/4 = 90.
    const TGPointF leftUp = offsets(false, false, "20", "40");
    EXPECT_NEAR(leftUp.x, 90, 1e-9);
    EXPECT_NEAR(leftUp.y, 90, 1e-9);
    // A minus sign is carried through the chosen direction: right with -20 gives 100 - 10 = 90,
    // the same point as left with 20.
    const TGPointF negative = offsets(true, true, "-20", "-40");
    EXPECT_NEAR(negative.x, 90, 1e-9);
    EXPECT_NEAR(negative.y, 90, 1e-9);
}

TEST_F(PointDialogsTest, TheViewConfirmsEachNewVertexWithThePageScalesAndUnit)
{
    // The scales are set on the page and never on the dialog, so the 40 checked below, 20 drawn
    // units times 2, shows that they were handed over.
    FPage->SetHorizontalScale(2);
    FPage->SetVerticalScale(2);
    TCaComponent* comp = Place(AddSet(QStringLiteral("电线"), tdtLines));
    TCaDigitizerShape* run = Draw(comp, TCaShapeLine::StaticClass(), {{10, 10}});
    QPoint at;
    QString unit;
    // The answer is arranged before the call that opens the dialog, since the dialog is modal.
    // Position and unit are copied out because the dialog cannot be read once the call has
    // returned.
    WhenModal<TfrmVerifyEntry>([&](TfrmVerifyEntry* ADialog) {
        at = ADialog->pos();
        unit = ADialog->lblUnit1->text();
        EXPECT_DOUBLE_EQ(ADialog->edtXVerify->value(), 40);
        ClickTab(ADialog->pgctlDistance, 1);
        Type(ADialog->VerifyAngle, QStringLiteral("90"));
        Type(ADialog->edtVerify, QStringLiteral("30"));
        ADialog->btnOk->click();
    });
    TGPointF mouse{30, 10};
    // Starts false here and true in the later cases, so that the value checked is one the call has
    // written.
    bool add = false;
    Mediator().OnBeforeAddPoint(run, 10, 10, 120, 90, mouse, add);
    EXPECT_TRUE(add);
    EXPECT_NEAR(mouse.x, 10, 1e-9);
    // 30 real units at scale 2 are 15 drawn units, and 90 degrees points up: 10 - 15 = -5.
    EXPECT_NEAR(mouse.y, -5, 1e-9);
    EXPECT_EQ(at, QPoint(120, 90));
    EXPECT_EQ(unit, FPage->GetLengthUnits());

    // Cancel keeps the point from being added and leaves it as clicked.
    WhenModal<TfrmVerifyEntry>([](TfrmVerifyEntry* ADialog) { ADialog->btn1->click(); });
    mouse = {30, 10};
    add = true;
    Mediator().OnBeforeAddPoint(run, 10, 10, 120, 90, mouse, add);
    EXPECT_FALSE(add);
    EXPECT_DOUBLE_EQ(mouse.x, 30);

    // A shape without points, or no digitised shape, is refused without a dialog.
    TCaDigitizerShape* empty = Draw(comp, TCaShapeLine::StaticClass(), {});
    add = true;
    Mediator().OnBeforeAddPoint(empty, 0, 0, 0, 0, mouse, add);
    EXPECT_FALSE(add);
    add = true;
    Mediator().OnBeforeAddPoint(nullptr, 0, 0, 0, 0, mouse, add);
    EXPECT_FALSE(add);
}

TEST_F(PointDialogsTest, TheSegmentDialogMovesTheSecondPointItself)
{
    TCaComponent* comp = Place(AddSet(QStringLiteral("电线"), tdtLines));
    TCaDigitizerShape* run = Draw(comp, TCaShapeLine::StaticClass(), {{10, 20}, {40, 20}});
    // These are the points held by the shape's own list. The dialog gets the pointers, so OK
    // changes the drawn line without a result being copied back.
    TCaPoint* first = run->GetPointList()->GetPoint(0);
    TCaPoint* second = run->GetPointList()->GetPoint(1);
    TfrmSegmentEdit dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("线段长度设置"));
    dialog.SetFirstPoint(first);
    dialog.SetSecondPoint(second);
    dialog.SetHorizontalScale(100);
    dialog.SetVerticalScale(100);
    dialog.show();
    EXPECT_EQ(dialog.edtFirstX->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.edtSecondX->text(), QStringLiteral("40"));
    EXPECT_EQ(dialog.edtSecondY->text(), QStringLiteral("20"));
    // The points are 30 apart, times the scale of 100.
    EXPECT_DOUBLE_EQ(dialog.edtXVerify->value(), 3000);
    EXPECT_EQ(dialog.VerifyAngle->text(), QStringLiteral("0.00"));
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("view_segment_dialog.png"));
    Type(dialog.edtXVerify, QStringLiteral("1500"));
    // The segment starts level, so the vertical direction has to be chosen for the 500 to count
    // downwards. The new end is 10 + 1500/100 = 25 across and 20 + 500/100 = 25 down, measured
    // from the first point, which stays.
    QTest::mouseClick(dialog.VerifyDown, Qt::LeftButton);
    Type(dialog.edtYVerify, QStringLiteral("500"));
    dialog.btnOk->click();
    EXPECT_DOUBLE_EQ(second->GetX(), 25);
    EXPECT_DOUBLE_EQ(second->GetY(), 25);
    EXPECT_DOUBLE_EQ(first->GetX(), 10);

    // Cancel changes nothing.
    TfrmSegmentEdit other;
    other.SetFirstPoint(first);
    other.SetSecondPoint(second);
    other.show();
    Type(other.edtXVerify, QStringLiteral("1"));
    other.btn1->click();
    EXPECT_DOUBLE_EQ(second->GetX(), 25);
}

TEST_F(PointDialogsTest, TheArcDialogRefusesZeroAndStoresAtLeastTwoSegments)
{
    TfrmArcProperties dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("弧形点属性"));
    EXPECT_FALSE(dialog.InitData(nullptr));
    TCaComplexPoint point;
    point.SetIsArcPoint(true);
    point.SetPointArcStyle(paDegrees);
    point.SetDegreesPerPoint(7.5);
    ASSERT_TRUE(dialog.InitData(&point));
    EXPECT_TRUE(dialog.RzRadioButton2->isChecked());
    EXPECT_DOUBLE_EQ(dialog.RzSpinEdit2->value(), 7.5);
    dialog.show();
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("view_arc_dialog.png"));

    // A zero is refused with a message: the dialog stays open and the point keeps its 7.5 degrees.
    Type(dialog.RzSpinEdit2, QStringLiteral("0"));
    dialog.btnOk->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(point.GetDegreesPerPoint(), 7.5);
    // Clicks near the left edge at half height, because a radio button reacts on its indicator and
    // text, and the middle of a wide one can lie outside both.
    QTest::mouseClick(dialog.RzRadioButton1, Qt::LeftButton, {}, QPoint(5, dialog.RzRadioButton1->height() / 2));
    Type(dialog.RzSpinEdit1, QStringLiteral("0"));
    dialog.btnOk->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Asked, (QStringList{QStringLiteral("度数数值错误，不能设置该弧行点属性！"),
                                  QStringLiteral("线段个数错误，不能设置该弧行点属性！")}));
    EXPECT_EQ(AskedButtons[0], MsgDlgButtons({mbOK}));
    // The other radio button is already chosen, yet the point still has its old style: nothing is
    // stored before an OK succeeds.
    EXPECT_EQ(point.GetPointArcStyle(), paDegrees);

    // One segment is not refused like zero but raised, so 2 is what the point holds.
    Type(dialog.RzSpinEdit1, QStringLiteral("1"));
    dialog.btnOk->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(point.GetPointArcStyle(), paSegment);
    EXPECT_EQ(point.GetSegmentNumber(), 2);

    // The spin buttons stop at the lowest count.
    ASSERT_TRUE(dialog.InitData(&point));
    // Stepping down by 5 from 2 stops at 2, and 3 up from there gives 5.
    dialog.RzSpinEdit1->stepBy(-5);
    EXPECT_DOUBLE_EQ(dialog.RzSpinEdit1->value(), 2);
    dialog.RzSpinEdit1->stepBy(3);
    EXPECT_DOUBLE_EQ(dialog.RzSpinEdit1->value(), 5);
}
