#include "BusiModel/foundation/unFoundationRegistry.h"
#include "TestUserFolders.h"
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include "TestSanitizerOptions.h"

int main(int argc, char** argv)
{
    const QTemporaryDir userFolders;
    UsePrivateUserFolders(userFolders);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_CTYPE, "C.UTF-8");
    QApplication app(argc, argv);
    // The test programs of the lower libraries do not link start-up; those above register
    // their own libraries (or everything, through start-up) in their fixtures.
    RegisterFoundationClasses();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
