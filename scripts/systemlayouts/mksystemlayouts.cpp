// Writes the shipped system layouts: the real main window is started offscreen over a copy of
// the shipped data, laid out at each screen size, and its docking saved, so the files always
// match the window the program builds.
//   mksystemlayouts SHIPPED_DATA_FOLDER OUTPUT_FOLDER
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Platform/unPlatform.h"
#include "Shell/docking/unCaSystemLayouts.h"
#include "Shell/unCaApplication.h"
#include "Shell/unCaProgramClasses.h"
#include "Shell/unCaStartUp.h"
#include "Shell/unMainForm.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    platform::EnsureUtf8CType();
    if (argc != 3) {
        std::fprintf(stderr, "usage: mksystemlayouts SHIPPED_DATA_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    // The window's start writes settings, histories and file types: never into the shipped
    // data or the user's folders.
    const QTemporaryDir work;
    if (!work.isValid())
        return 1;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString path = QDir(work.path()).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
    InstallDialogTexts();
    TCaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QRTE2010"));
    const QString shipped = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    const QString data = QDir(work.path()).filePath(QStringLiteral("data"));
    if (!SeedAppData(shipped, data)) {
        std::fprintf(stderr, "mksystemlayouts: cannot copy %s\n", argv[1]);
        return 1;
    }
    SetAppPath(data);
    // Nobody answers a message box at build time: each is printed and answered with its default.
    SetMessageDlgHook([](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
        std::fprintf(stderr, "mksystemlayouts: %s\n", AText.toLocal8Bit().constData());
        return static_cast<qint32>(mrOk);
    });
    RegisterProgramClasses();

    int result = 0;
    {
        TCaProgramState state;
        StartProgram(state);
        TCaDockController* docks = state.MainForm ? state.MainForm->GetDockController() : nullptr;
        if (!docks) {
            std::fprintf(stderr, "mksystemlayouts: the main window has no docking\n");
            result = 1;
        } else {
            for (const QString& failed : WriteSystemLayouts(*docks, output)) {
                std::fprintf(stderr, "mksystemlayouts: cannot write %s\n", failed.toLocal8Bit().constData());
                result = 1;
            }
        }
        EndProgram(state);
    }
    SetMessageDlgHook(nullptr);
    FreeMsgForm();
    return result;
}
