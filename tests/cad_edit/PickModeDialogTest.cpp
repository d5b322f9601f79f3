// The pick-mode chooser of the CAD edit commands, offscreen as the user sees it.
#include "TestSupport.h"
#include "Drawing/cad/edit/frmRadio.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks the chooser form twice: as designed, with placeholder options and two buttons, and after
// InitSelectedTypeForm has turned it into the small pick-mode window. The same form class serves
// both, so the second test verifies that the set-up replaces the designed texts and hides the
// buttons.
TEST(PickModeDialog, TheDesignedDialogHoldsThreeOptionsAndTwoButtons)
{
    TfrmRadio form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("选项"));
    EXPECT_EQ(form.rgItems->title(), QStringLiteral("选项"));
    EXPECT_EQ(form.rgItems->Items(), (QStringList{"选项1", "选项2", "选项3"}));
    EXPECT_EQ(form.btnYes->text(), QStringLiteral("确定"));
    EXPECT_EQ(form.btnNo->text(), QStringLiteral("取消"));
}

TEST(PickModeDialog, SetUpAsTheChooserItIsSmallWhiteModelessAndTakesClicks)
{
    for (const bool layerCommand : {false, true}) {
        SCOPED_TRACE(layerCommand);
        TfrmRadio form;
        InitSelectedTypeForm(form, layerCommand);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("图线选择方式"));
        EXPECT_EQ(form.size(), QSize(160, 120));
        EXPECT_FALSE(form.isModal());
        EXPECT_TRUE(form.rgItems->title().isEmpty());
        EXPECT_EQ(form.rgItems->Items(), (QStringList{"单实体选择", "按图层选择", "按同图层同颜色选择"}));
        // Only the preselected option depends on the flag; the texts and their order are the same
        // for both.
        EXPECT_EQ(form.rgItems->ItemIndex(), layerCommand ? cpmSameLayerSameColor : cpmSingleEntity);
        EXPECT_FALSE(form.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);

        form.move(30, 40);
        form.show();
        // Child widgets count as visible only once their window is shown, so the checks below must
        // come after this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_FALSE(form.btnYes->isVisible());
        EXPECT_FALSE(form.btnNo->isVisible());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(form.rgItems->Item(i)->isVisible()) << i;
        QRadioButton* byLayer = form.rgItems->Item(cpmSameLayer);
        QTest::mouseClick(byLayer, Qt::LeftButton, {}, QPoint(8, byLayer->height() / 2));
        EXPECT_EQ(form.rgItems->ItemIndex(), cpmSameLayer);
        const QImage shot = form.grab().toImage();
        // At a width of 160 this samples pixel (148, 10), a spot near the top right corner.
        EXPECT_EQ(shot.pixelColor(shot.width() - 12, 10), QColor(Qt::white)) << "the white client area";
        if (!layerCommand) {
            EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, QStringLiteral("cad_edit_pick_mode.png")).isEmpty());
        }
        // Radio buttons in a group normally keep one checked, so clearing the choice through -1
        // needs its own check.
        form.rgItems->SetItemIndex(-1);
        EXPECT_EQ(form.rgItems->ItemIndex(), -1);
    }
}

} // namespace
