/*
 * Makes bill and quota libraries for a test below a temporary program folder. The constructor
 * redirects AppPath first, and the library folders are made at the paths TCaQDDELibrary then
 * names.
 */
#include "TestQDDELibs.h"
#include "QDDELibDb.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include <gtest/gtest.h>

namespace testsupport {

// The old path is saved in the initializer, before the body replaces it.
TTestQDDELibs::TTestQDDELibs() : FOldAppPath(AppPath())
{
    EXPECT_TRUE(FDir.isValid());
    SetAppPath(FDir.path());
}

TTestQDDELibs::~TTestQDDELibs()
{
    // Must come before the end of this body, after which FDir deletes the folder with the database
    // files.
    TUniDACFactory::FreeInstance();
    SetAppPath(FOldAppPath);
}

QString TTestQDDELibs::Folder() const { return AppPath(); }

QString TTestQDDELibs::MakeListLib(const QString& AName, const QStringList& AStatements, bool AWithIni)
{
    const QString error = MakeListLibFolder(TCaQDDELibrary::ListLibsPath(), AName, AStatements, AWithIni);
    // The expectation does not stop the test: the path is returned even after a failure.
    EXPECT_TRUE(error.isEmpty()) << AName.toStdString() << ": " << error.toStdString();
    return TCaQDDELibrary::ListDBPath(AName);
}

QString TTestQDDELibs::MakeQuotaLib(const QString& AName, const QString& ACode, const QStringList& AStatements,
                                    bool AWithIni)
{
    const QString error = MakeQuotaLibFolder(TCaQDDELibrary::QuotaLibsPath(), AName, ACode, AStatements, AWithIni);
    EXPECT_TRUE(error.isEmpty()) << AName.toStdString() << ": " << error.toStdString();
    return TCaQDDELibrary::QuotaDBPath(AName);
}

} // namespace testsupport
