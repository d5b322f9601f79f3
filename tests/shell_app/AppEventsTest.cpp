// An exception that escapes an event handler reaches the application object, which swallows
// it: the main window keeps running and no message is shown.
#include "App/unCaAppGlobals.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaApplication.h"
#include "Shell/unMainForm.h"
#include "../support/TestUserFolders.h"
#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <gtest/gtest.h>
#include <stdexcept>

extern "C" const char* __asan_default_options() { return "detect_leaks=1:intercept_tls_get_addr=0"; }
// Qt's widget code is built without unwinding: an exception passing through QAction::activate
// skips the release of the guard it holds on the action, which is what this test does on
// purpose.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:libglib-2.0.so\nleak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
}

TEST(ApplicationEvents, AnExceptionOfAHandlerLeavesTheWindowRunningSilently)
{
    auto* app = qobject_cast<TCaApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    RegisterAllClasses();
    QStringList messages;
    SetMessageDlgHook([&messages](const QString& text, TMsgDlgType, TMsgDlgButtons) {
        messages << text;
        return qint32(mrOk);
    });
    {
        TfrmMain win;
        win.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&win));
        int runs = 0;
        win.ActionManager1->SetHandler(QStringLiteral("actHelpExecute"), [&runs] {
            ++runs;
            throw ECaException(QStringLiteral("坏了"));
        });
        QAction* help = win.FindAction(QStringLiteral("actHelp"));
        ASSERT_NE(help, nullptr);
        const int before = app->SwallowedExceptions();
        QTimer::singleShot(0, &win, [help] { help->trigger(); });
        QTimer::singleShot(0, &win, [] { throw std::runtime_error("plain"); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return app->SwallowedExceptions() == before + 2; }, 3000));
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(win.isVisible());
        EXPECT_TRUE(messages.isEmpty()) << "no message is shown";
        // The loop goes on: the next event is handled as usual.
        bool later = false;
        QTimer::singleShot(0, &win, [&later] { later = true; });
        EXPECT_TRUE(QTest::qWaitFor([&later] { return later; }, 3000));
    }
    SetMessageDlgHook(nullptr);
}

int main(int argc, char** argv)
{
    const QTemporaryDir userFolders;
    UsePrivateUserFolders(userFolders);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_CTYPE, "C.UTF-8");
    TCaApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
