// The current bill library, quota library and quota-library box text: empty at start-up,
// empty again after shut-down.
#include "App/unCaAppGlobals.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unAppPaths.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void ExpectNoCurrentLibraries()
{
    EXPECT_EQ(CurListLibName, QString());
    EXPECT_EQ(CurQuotaLibName, QString());
    EXPECT_EQ(CurQuotaLibBoxText, QString());
}

TEST(CurLibNames, EmptyAtStartUpAndAfterShutDown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString oldPath = AppPath();
    SetAppPath(dir.path());
    ExpectNoCurrentLibraries();
    for (int run = 0; run < 2; ++run) {
        InitAppGlobals();
        ExpectNoCurrentLibraries();
        CurListLibName = ListLib2013;
        CurQuotaLibName = QuotaLibFujian2017;
        CurQuotaLibBoxText = QStringLiteral("福建版安装2017定额库 ");
        FreeAppGlobals();
        ExpectNoCurrentLibraries();
        // A run that ends without clearing leaves nothing for the next start-up.
        CurQuotaLibName = QuotaLibFujian2012;
        InitAppGlobals();
        ExpectNoCurrentLibraries();
        FreeAppGlobals();
    }
    SetAppPath(oldPath);
}

} // namespace
