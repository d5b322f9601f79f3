#include "unAppPaths.h"
#include "unCaAppGlobals.h"
#include "unFoundationUi.h"
#include "unGeometryRegistry.h"
#include "unMainForm.h"
#include "unMsgForm.h"
#include "unPlatform.h"
#include <QApplication>

int main(int argc, char** argv)
{
    platform::EnsureUtf8CType();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QRTE2010"));
    InitAppPath();
    RegisterGeometryClasses();
    RegisterPersistentClasses();
    InstallFoundationUi();

    int result = 0;
    {
        TfrmMain win;
        win.show();
        result = app.exec();
    }
    FreeMsgForm();
    return result;
}
