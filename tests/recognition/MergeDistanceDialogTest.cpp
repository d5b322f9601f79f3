// The merge question before picked lines become components: what OK refuses, what it stores
// on the page and in the helper, and what Cancel gives back.
#include "../view/ViewDrawingSupport.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmMergeDistance.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace viewtest;

namespace {

// Both tests drive the real dialog with mouse clicks against the mediator, page and helper of the
// base fixture, so each value they check has been through InitData and a button.
class MergeDistanceDialogTest : public DrawingViewTest {
protected:
    void TearDown() override
    {
        // Both tests switch the mediator to a pick mode; it goes back to none before the base
        // fixture takes down what it set up.
        Mediator().SetPickupMetafileState(pmNone);
        DrawingViewTest::TearDown();
    }
    TCaImageCADOper& Oper() { return *FView->CaImageCADOper(); }
};

TEST_F(MergeDistanceDialogTest, OkRefusesWhatIsNoDistanceAndStoresTheRest)
{
    // The edit must show this value after InitData, and it must still be on the page after every
    // refused OK.
    FPage->SetMaxMergeDistance(1000);
    Mediator().SetPickupMetafileState(pmLinePick);
    TfrmMergeDistance dialog;
    dialog.InitData(&Mediator(), &Oper());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置合并最大距离"));
    EXPECT_EQ(dialog.RzGroupBox1->title(), QStringLiteral("合并选项设置"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("最大合并距离(mm)"));
    EXPECT_EQ(dialog.RzButton1->text(), QStringLiteral("图中量取"));
    EXPECT_TRUE(dialog.chkIsMerge->isChecked());
    EXPECT_EQ(dialog.RzEditMergeDt->text(), QStringLiteral("1000"));
    dialog.grab().save(QDir(qEnvironmentVariable("CA_SCREENSHOT_DIR", FDir.path())).filePath(QStringLiteral("merge-distance.png")));

    // The first four texts do not count as a distance at all, a decimal comma and INF included.
    // The last is a number but below zero, so it gets a message of its own.
    const struct {
        const char* Text;
        const char* Message;
    } refusals[] = {
        {"", "设定的距离不合法，请重新设定！"},
        {"abc", "设定的距离不合法，请重新设定！"},
        {"1,5", "设定的距离不合法，请重新设定！"},
        {"INF", "设定的距离不合法，请重新设定！"},
        {"-0.5", "设定的距离不能为负数，请重新设定！"},
    };
    for (const auto& r : refusals) {
        dialog.RzEditMergeDt->setText(QString::fromUtf8(r.Text));
        // Cleared for each text, so that the comparison below demands exactly one message per
        // click.
        Asked.clear();
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        EXPECT_EQ(Asked, QStringList{QString::fromUtf8(r.Message)}) << r.Text;
        EXPECT_TRUE(dialog.isVisible()) << r.Text;
        EXPECT_DOUBLE_EQ(FPage->GetMaxMergeDistance(), 1000) << r.Text;
    }

    // Unchecking the merge disables the distance; OK stores both.
    int fired = 0;
    // Connected only after the refusals, so the count of 1 stands for the accepted OK alone.
    dialog.MergeDistanceOKClickEvent = [&fired] { ++fired; };
    // Aimed 8 pixels from the left edge at half height, where the box itself is drawn; the middle
    // of a wide check box may lie beyond its clickable part.
    QTest::mouseClick(dialog.chkIsMerge, Qt::LeftButton, {}, QPoint(8, dialog.chkIsMerge->height() / 2));
    EXPECT_FALSE(dialog.RzEditMergeDt->isEnabled());
    EXPECT_FALSE(dialog.RzButton1->isEnabled());
    // Zero is the lowest distance accepted, and blanks around it do no harm. setText works
    // although the edit is disabled.
    dialog.RzEditMergeDt->setText(QStringLiteral(" 0 "));
    // Set to true first, so that the false checked at the end can only come from OK storing the
    // unchecked box.
    Oper().SetIsMerge(true);
    Asked.clear();
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(FPage->GetMaxMergeDistance(), 0);
    EXPECT_FALSE(Oper().IsMerge());
}

TEST_F(MergeDistanceDialogTest, CancelGivesBackThePickModeAlsoWhileMeasuring)
{
    Mediator().SetPickupMetafileState(pmLinePickWithMarker);
    TfrmMergeDistance dialog;
    dialog.InitData(&Mediator(), &Oper());
    dialog.show();
    // Cleared so that the true checked below must come from the button.
    Oper().SetHasPaintedMergeDtc(false);
    QTest::mouseClick(dialog.RzButton1, Qt::LeftButton);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmRuler);
    EXPECT_TRUE(Oper().HasPaintedMergeDtc());
    EXPECT_TRUE(dialog.IsMeasuring());
    EXPECT_FALSE(dialog.isVisible());
    // Plays the part of a finished measurement: it ends measuring, brings the hidden dialog back
    // and puts the number into the edit without storing it on the page.
    dialog.SetMeasuredDistance(12.5);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsMeasuring());
    EXPECT_EQ(dialog.RzEditMergeDt->text(), QStringLiteral("12.5"));

    // The ruler mode is put back by hand, so Cancel has something to undo: the mode that was
    // current at InitData must return.
    Mediator().SetPickupMetafileState(pmRuler);
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmLinePickWithMarker);
    EXPECT_DOUBLE_EQ(FPage->GetMaxMergeDistance(), 1000) << "the page's distance is left";
}

} // namespace
