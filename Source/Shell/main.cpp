#include "App/unCaAppGlobals.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/project/ui/unFrmFloorSetting.h"
#include "Drawing/cad/edit/frmRadio.h"
#include "Drawing/controller/forms/unControllerForms.h"
#include "Drawing/controller/ui/unCaLocateShapeCommand.h"
#include "Platform/unPlatform.h"
#include "Shell/unCaApplication.h"
#include "Shell/unCaStartUp.h"
#include <QTimer>

int main(int argc, char** argv)
{
    platform::EnsureUtf8CType();
    InstallDialogTexts();

    TCaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QRTE2010"));
    QApplication::setApplicationDisplayName(QStringLiteral("安装算量"));
    InitAppPath();
    RegisterAllClasses();
    RegisterControllerUiClasses();
    RegisterControllerForms();
    RegisterCADEditPickModeForm();
    InstallFoundationUi();
    InstallFloorSettingFrame();

    int result = 0;
    {
        TCaProgramState state;
        StartProgram(state);
        // Start-up measurements and tests end the program once its window is up.
        if (qEnvironmentVariableIsSet("QRTE_QUIT_AFTER_SHOW"))
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        result = app.exec();
        EndProgram(state);
    }
    FreeMsgForm();
    return result;
}
