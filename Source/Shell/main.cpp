#include "BusiModel/foundation/unAppPaths.h"
#include "App/unCaAppGlobals.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "Shell/unMainForm.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "Platform/unPlatform.h"
#include <QApplication>

int main(int argc, char** argv)
{
    platform::EnsureUtf8CType();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QRTE2010"));
    InitAppPath();
    RegisterAllClasses();
    InstallFoundationUi();
    InstallFloorSettingFrame();

    int result = 0;
    {
        TfrmMain win;
        win.show();
        win.SetActionsEnable(true);
        result = app.exec();
    }
    FreeMsgForm();
    return result;
}
