// The system layouts shipped beside the program, written by the build from the real window:
// each loads into the window as the program starts it, at its own size, the pages panel
// auto-hidden on its edge.
#include "BusiModel/foundation/unMsgDlg.h"
#include "Shell/docking/unCaDockController.h"
#include "Shell/docking/unCaSystemLayouts.h"
#include "Shell/unCaStartUp.h"
#include "Shell/unMainForm.h"
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

TEST(ShippedLayouts, EachLoadsIntoTheRealWindowAtItsSize)
{
        const QString folder = QFileInfo(QStringLiteral(CA_PROGRAM)).absolutePath()
                           + QStringLiteral("/data/系统数据/布局文件/系统界面分辨率/");
    SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return static_cast<qint32>(mrOk); });
    TCaProgramState state;
    StartProgram(state);
    ASSERT_TRUE(state.MainForm);
    TfrmMain& win = *state.MainForm;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
    TCaDockController* docks = win.GetDockController();
    ASSERT_TRUE(docks);
    for (const TCaSystemLayoutSize& s : SystemLayoutSizes()) {
        SCOPED_TRACE(s.Name.toStdString());
        const QString file = folder + s.Name + QStringLiteral(".cfg");
        ASSERT_TRUE(QFileInfo::exists(file));
        // From another size first, so that a file that changes nothing would show.
        win.resize(800, 600);
        QApplication::processEvents();
        ASSERT_TRUE(docks->LoadLayoutFromFile(file));
        QApplication::processEvents();
        EXPECT_EQ(win.size(), s.Size);
        EXPECT_TRUE(docks->IsAutoHide(win.PageSwitchDock));
    }
    EndProgram(state);
    SetMessageDlgHook(nullptr);
}
