// Bill and quota library folders, their marker files and codes, and the table names that
// depend on the libraries; the libraries are real folders with real databases.
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "TestQDDELibs.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The library names are Chinese, so the literals have to be read as UTF-8 to match the names on
// disk and in the code under test.
QString U(const char* AText) { return QString::fromUtf8(AText); }

TEST(QDDELibraryNames, TablesDependOnTheLibraries)
{
    // The link table depends on both names, the quota table on the quota library alone.
    // "Listquato13" needs the 2013 bill library together with the Fujian 2012 quota library; the
    // 2013 bill library with Fujian 2002 still gives "Listquato". A single trailing space makes a
    // name unknown, and an unknown quota library falls back to "Quota".
    const struct {
        const char* ListLib;
        const char* QuotaLib;
        const char* Link;
        const char* Quota;
    } cases[] = {
        {"2013版建设工程工程量清单", "福建版安装2012定额库", "Listquato13", "Quato"},
        {"2013版建设工程工程量清单", "海南2017安装定额", "List13Quota", "Quota"},
        {"2013版建设工程工程量清单", "福建版安装2002定额库", "Listquato", "Quato"},
        {"2013版建设工程工程量清单", "福建版安装2017定额库", "List13Quota", "Quota"},
        {"2008版建设工程工程量清单", "福建版安装2012定额库", "Listquato", "Quato"},
        {"2008版建设工程工程量清单", "福建版安装2002定额库", "Listquato", "Quato"},
        {"2008版建设工程工程量清单", "福建版安装2017定额库", "ListQuota", "Quota"},
        {"", "", "ListQuota", "Quota"},
        // Names are compared exactly.
        {"2013版建设工程工程量清单 ", "福建版安装2012定额库 ", "ListQuota", "Quota"},
        {"2013版建设工程工程量清单", "福建版安装2012定额库 ", "List13Quota", "Quota"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCaQDDELibrary::ListQuotaTableName(U(c.ListLib), U(c.QuotaLib)), U(c.Link)) << c.ListLib << c.QuotaLib;
        EXPECT_EQ(TCaQDDELibrary::QuotaTableName(U(c.QuotaLib)), U(c.Quota)) << c.QuotaLib;
    }
}

TEST(QDDELibraryNames, QueriesWrittenForQuatoFollowTheLibrary)
{
    // The statement names both "Quato" and "Listquato", so a replacement that ignored letter case
    // would damage the link table's name as well.
    const QString sql = U("select \"Quato\".\"Qno\" from \"Quato\" join \"Listquato\" on \"Listquato\".\"Qno\" = "
                          "\"Quato\".\"Qno\" where \"Quato\".\"SQno\" > ?");
    EXPECT_EQ(TCaQDDELibrary::ToQuotaTableSQL(sql, QuotaLibFujian2017),
              U("select \"Quota\".\"Qno\" from \"Quota\" join \"Listquato\" on \"Listquato\".\"Qno\" = "
                "\"Quota\".\"Qno\" where \"Quota\".\"SQno\" > ?"));
    // These two libraries keep their quotas in "Quato" itself, so the statement comes back
    // unchanged.
    EXPECT_EQ(TCaQDDELibrary::ToQuotaTableSQL(sql, QuotaLibFujian2012), sql);
    EXPECT_EQ(TCaQDDELibrary::ToQuotaTableSQL(sql, QuotaLibFujian2002), sql);
    // The replacement works on plain text, quoted or not, and on adjacent occurrences too; only
    // the exact spelling "Quato" is taken.
    EXPECT_EQ(TCaQDDELibrary::ToQuotaTableSQL(U("QuatoQuato quato QUATO"), QuotaLibHainan2017), U("QuotaQuota quato QUATO"));
}

TEST(QDDELibraryNames, AutomaticConversionTables)
{
    const struct {
        const char* QuotaLib;
        // Matters for the quota's table only: without a project even the Fujian 2012 library gives
        // "AutoAdjust", with one it gives "AutoConver".
        bool HasProject;
        const char* OfQuota;
        // LibAdjustCheckTable takes no project flag, so both Fujian 2012 rows expect the same
        // table here.
        const char* Checked;
    } cases[] = {
        {"福建版安装2017定额库", true, "AutoAdjust", "AutoAdjust"},
        {"", false, "AutoAdjust", "AutoAdjust"},
        {"福建版安装2012定额库", false, "AutoAdjust", "AutoConver"},
        {"福建版安装2012定额库", true, "AutoConver", "AutoConver"},
        {"福建版安装2002定额库", true, "AutoConver", "AutoConver"},
        // A library of neither rule: the quota reads "AutoConver", the workbench looks into
        // "AutoAdjust".
        {"海南2017安装定额", true, "AutoConver", "AutoAdjust"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCaQDDELibrary::QuotaAutoAdjustTable(U(c.QuotaLib), c.HasProject), U(c.OfQuota)) << c.QuotaLib;
        EXPECT_EQ(TCaQDDELibrary::LibAdjustCheckTable(U(c.QuotaLib)), U(c.Checked)) << c.QuotaLib;
    }
}

class QDDELibraryFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Message boxes are collected instead of shown, so a test can assert that none came up.
        // The handler captures this fixture, which is why TearDown must put the previous one back
        // before the fixture is gone.
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown.append(text); });
    }
    void TearDown() override { SetMessageBoxProc(FPrevProc); }

    testsupport::TTestQDDELibs Libs;
    TMessageBoxProc FPrevProc;
    QStringList Shown;
};

TEST_F(QDDELibraryFolders, PathsLieBelowTheProgramFolder)
{
    // Folder paths end in a slash, so a file name can be appended directly, as the marker paths in
    // the next test are built.
    const QString root = Libs.Folder() + U("清单定额库/");
    EXPECT_EQ(TCaQDDELibrary::RootPath(), root);
    EXPECT_EQ(TCaQDDELibrary::ListLibsPath(), root + U("清单库/"));
    EXPECT_EQ(TCaQDDELibrary::QuotaLibsPath(), root + U("定额库/"));
    EXPECT_EQ(TCaQDDELibrary::AutoQDDEPath(), root + U("自动配置清单定额/"));
    // No library has been made in this test: the paths are composed from the names and do not need
    // the folders to exist.
    EXPECT_EQ(TCaQDDELibrary::ListLibPath(ListLib2013), root + U("清单库/2013版建设工程工程量清单/"));
    EXPECT_EQ(TCaQDDELibrary::ListDBPath(ListLib2013), root + U("清单库/2013版建设工程工程量清单/清单数据库.FDB"));
    EXPECT_EQ(TCaQDDELibrary::QuotaLibPath(QuotaLibFujian2017), root + U("定额库/福建版安装2017定额库/"));
    EXPECT_EQ(TCaQDDELibrary::QuotaDBPath(QuotaLibFujian2017), root + U("定额库/福建版安装2017定额库/定额数据库.FDB"));

    // A name that is no plain folder name reaches no file.
    for (const char* name : {"", ".", "..", "../清单库", "a/b", "a\\b", "c:", "a*", "a?b", "\"a\"", "<a>", "a|b"}) {
        // An empty path is the refusal. QString compares null and empty as equal, so either would
        // pass here.
        EXPECT_EQ(TCaQDDELibrary::ListLibPath(U(name)), QString()) << name;
        EXPECT_EQ(TCaQDDELibrary::ListDBPath(U(name)), QString()) << name;
        EXPECT_EQ(TCaQDDELibrary::QuotaLibPath(U(name)), QString()) << name;
        EXPECT_EQ(TCaQDDELibrary::QuotaDBPath(U(name)), QString()) << name;
        EXPECT_FALSE(TCaQDDELibrary::IsValidListLib(U(name))) << name;
        EXPECT_EQ(TCaQDDELibrary::QuotaLibCode(U(name)), QString()) << name;
    }
}

TEST_F(QDDELibraryFolders, OnlyFoldersWithTheirMarkerFileCount)
{
    const QString withCode = Libs.MakeQuotaLib(U("乙库"), U("闽安装2017"));
    const QString noCode = Libs.MakeQuotaLib(U("甲库"), QString());
    // A code is passed, but the last argument leaves out the marker file, so there is nothing to
    // read it from.
    const QString noIni = Libs.MakeQuotaLib(U("丙库"), U("x"), {}, false);
    // The helper returns the path of the database file. All three exist, so only the marker can
    // make the difference below.
    ASSERT_TRUE(QFile::exists(withCode) && QFile::exists(noCode) && QFile::exists(noIni));
    // A folder with only the marker counts; the database is not looked at.
    ASSERT_TRUE(QDir().mkpath(TCaQDDELibrary::QuotaLibPath(U("A"))));
    {
        QFile ini(TCaQDDELibrary::QuotaLibPath(U("A")) + U("Default.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The CODE under [Other] is a decoy: a search that ignored sections would return "no". The
        // right key is in lower case with spaces around it, and " A1 " must come back as "A1".
        ini.write("[Other]\r\nCODE=no\r\n[Default]\r\nNAME=A\r\ncode = A1 \r\n");
    }
    // A marker that is a folder is none.
    ASSERT_TRUE(QDir().mkpath(TCaQDDELibrary::QuotaLibPath(U("B")) + U("Default.INI")));

    QStringList expected;
    QDir root(TCaQDDELibrary::QuotaLibsPath());
    // The expected order comes from QDir's own sorting by name, so the test does not have to fix
    // how the Chinese names sort.
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (name != U("丙库") && name != U("B"))
            expected.append(name);
    EXPECT_EQ(TCaQDDELibrary::QuotaLibNames(), expected);
    // Five folders were made and two dropped, which leaves A, 甲库 and 乙库. The count keeps two empty
    // lists from passing as equal.
    EXPECT_EQ(expected.size(), 3);

    EXPECT_TRUE(TCaQDDELibrary::IsValidQuotaLib(U("乙库")));
    EXPECT_FALSE(TCaQDDELibrary::IsValidQuotaLib(U("丙库")));
    EXPECT_FALSE(TCaQDDELibrary::IsValidQuotaLib(U("B")));
    EXPECT_FALSE(TCaQDDELibrary::IsValidQuotaLib(U("无")));
    EXPECT_EQ(TCaQDDELibrary::QuotaLibCode(U("乙库")), U("闽安装2017"));
    EXPECT_EQ(TCaQDDELibrary::QuotaLibCode(U("甲库")), QString()) << "a marker without CODE";
    EXPECT_EQ(TCaQDDELibrary::QuotaLibCode(U("丙库")), QString()) << "no marker";
    // Names and sections are found ignoring letter case; the value is trimmed.
    EXPECT_EQ(TCaQDDELibrary::QuotaLibCode(U("A")), U("A1"));

    // Bill libraries likewise.
    Libs.MakeListLib(ListLib2013);
    Libs.MakeListLib(ListLib2008, {}, false);
    EXPECT_TRUE(TCaQDDELibrary::IsValidListLib(ListLib2013));
    EXPECT_FALSE(TCaQDDELibrary::IsValidListLib(ListLib2008));
    // The database of the rejected bill library is there and its path is still given, so it was
    // the missing marker that made the library invalid.
    EXPECT_TRUE(QFile::exists(TCaQDDELibrary::ListDBPath(ListLib2008)));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

TEST_F(QDDELibraryFolders, NoLibrariesFolderOffersNone)
{
    // Nothing has been made in this fresh fixture; a missing folder gives an empty list, not an
    // error.
    EXPECT_EQ(TCaQDDELibrary::QuotaLibNames(), QStringList());
    EXPECT_FALSE(TCaQDDELibrary::IsValidListLib(ListLib2008));
}

TEST_F(QDDELibraryFolders, TheMadeLibrariesHoldEveryTableOfTheirKind)
{
    // The link tables follow the naming rules tested at the top. Fujian 2012 needs both
    // "Listquato" and "Listquato13", because the bill library decides between them; Fujian 2002
    // uses "Listquato" with either bill library and so has no third table.
    const struct {
        const char* QuotaLib;
        std::vector<const char*> Tables;
    } cases[] = {
        {"福建版安装2012定额库", {"Quato", "Listquato", "Listquato13"}},
        {"福建版安装2002定额库", {"Quato", "Listquato"}},
        {"海南2017安装定额", {"Quota", "ListQuota", "List13Quota"}},
    };
    const std::vector<const char*> shared = {"Section", "QAdjust", "Adjust", "AutoAdjust", "AutoConver", "QuotaList"};
    for (const auto& c : cases) {
        TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(Libs.MakeQuotaLib(U(c.QuotaLib), U("c")));
        ASSERT_NE(db, nullptr);
        // The table list is reached through the concrete class's connection, hence the cast from
        // the base type.
        auto* uni = dynamic_cast<TUniDACDB*>(db);
        ASSERT_NE(uni, nullptr);
        QStringList tables = uni->GetUniDACConn().tables();
        // The driver's order is not relied on; both lists are sorted before they are compared.
        tables.sort();
        QStringList expected;
        for (const char* t : c.Tables)
            expected.append(U(t));
        for (const char* t : shared)
            expected.append(U(t));
        expected.sort();
        EXPECT_EQ(tables, expected) << c.QuotaLib;
    }
    TBaseDB* bills = TUniDACFactory::GetInstance()->OpenDB(Libs.MakeListLib(ListLib2013));
    ASSERT_NE(bills, nullptr);
    QStringList tables = dynamic_cast<TUniDACDB*>(bills)->GetUniDACConn().tables();
    tables.sort();
    // The literal must itself be in sorted order. The sort is case-sensitive, so "ListWork" stands
    // before "Listing".
    EXPECT_EQ(tables, QStringList({"Character", "CharacterContent", "ListCharacter", "ListGuide", "ListMeasureRule",
                                   "ListType", "ListWork", "Listing", "MeasureRule", "WorkContent"}));
}

} // namespace
