// The road test's own main: the application object and start-up of the program itself
// (main.cpp's steps), with user folders of the test's own. The sample project is named on the
// command line as `./build.sh run` names it.
#include "TestSanitizerOptions.h"
#include "TestUserFolders.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "Shell/unCaApplication.h"
#include "Shell/unCaProgramMain.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <vector>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const QTemporaryDir userFolders;
    UsePrivateUserFolders(userFolders);
    // The offscreen screen is 800 x 600 unless told otherwise: smaller than the window can be.
    // The road is walked on a common desktop screen.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = QDir(userFolders.path()).filePath(QStringLiteral("screens.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens":[{"name":"road","x":0,"y":0,"width":1920,"height":1080,)"
                       R"("logicalDpiX":96,"logicalDpiY":96}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    PrepareProgram();
    const QByteArray sample = QFile::encodeName(
        QDir(userFolders.path()).filePath(QStringLiteral("XDG_DATA_HOME/QRTE2010/示例工程/示例工程/Kelu安装工程主文件.caf")));
    std::vector<char*> args{argv[0], const_cast<char*>(sample.constData())};
    int count = int(args.size());
    TCaApplication app(count, args.data());
    InitProgram(app);
    const int result = RUN_ALL_TESTS();
    // As the program's own main does: the message window cannot outlive the application.
    FreeMsgForm();
    return result;
}
