// The sample bill and quota libraries the program ships (data/清单定额库/): exactly what
// mkqddelibs writes, and usable by a fresh install.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "QDDELibDb.h"
#include "TestQDDELibs.h"
#include "TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

const char* Regenerate = "regenerate it: remove data/清单定额库 and run mkqddelibs data";

// The files of a library tree; the databases only by name, their pages differ from run to run.
QMap<QString, QByteArray> FilesOf(const QString& ARoot)
{
    QMap<QString, QByteArray> files = testsupport::TreeOf(ARoot);
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it.key().endsWith(U(".FDB")))
            it.value().clear();
    // The binding templates beside the libraries have a script and a test of their own.
    files.removeIf([](const auto& f) { return f.key().startsWith(CaConsts::AutoQDDEDir); });
    return files;
}

// A copy of the shipped libraries below AppPath(), made writable: the engine writes into a
// database file it opens.
void CopyShipped(const QString& AFrom, const QString& ATo)
{
    const QMap<QString, QByteArray> files = testsupport::TreeOf(AFrom);
    for (auto it = files.begin(); it != files.end(); ++it) {
        if (it.key().endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(ATo + it.key()));
            continue;
        }
        testsupport::WriteFileBytes(ATo + it.key(), it.value());
        QFile::setPermissions(ATo + it.key(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

class ShippedQDDELibs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }
    void SetUp() override
    {
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown.append(text); });
        CopyShipped(ShippedRoot(), TCaQDDELibrary::RootPath());
    }
    void TearDown() override { SetMessageBoxProc(FPrevProc); }

    static QString ShippedRoot() { return testsupport::DataDir() + QLatin1Char('/') + CaConsts::ListQuotaLibDir; }

    testsupport::TTestQDDELibs Libs;
    TMessageBoxProc FPrevProc;
    QStringList Shown;
};

TEST_F(ShippedQDDELibs, AreExactlyWhatTheScriptWrites)
{
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    ASSERT_EQ(WriteSampleQDDELibs(fresh.path()), QString());
    const QString freshRoot = fresh.path() + QLatin1Char('/') + CaConsts::ListQuotaLibDir;
    // The same files, and the same bytes of every marker file.
    EXPECT_EQ(FilesOf(ShippedRoot()), FilesOf(freshRoot)) << Regenerate;

    // Every table with the same rows.
    for (const QString& name : SampleListLibNames()) {
        const QString file = CaConsts::ListLibDir + name + QLatin1Char('/') + CaConsts::ListDBFile;
        const QStringList shipped = DumpQDDEDatabase(TCaQDDELibrary::RootPath() + file, ListLibTables());
        EXPECT_EQ(shipped, DumpQDDEDatabase(freshRoot + file, ListLibTables())) << name.toStdString() << ": " << Regenerate;
        EXPECT_FALSE(shipped.join(u'\n').contains(U("missing")));
    }
    for (const QString& name : SampleQuotaLibNames()) {
        const QString file = CaConsts::QuotaLibDir + name + QLatin1Char('/') + CaConsts::QuotaDBFile;
        const QStringList shipped = DumpQDDEDatabase(TCaQDDELibrary::RootPath() + file, QuotaLibTables(name));
        EXPECT_EQ(shipped, DumpQDDEDatabase(freshRoot + file, QuotaLibTables(name))) << name.toStdString() << ": " << Regenerate;
        EXPECT_FALSE(shipped.join(u'\n').contains(U("missing")));
    }
    // The script never writes over a library.
    EXPECT_FALSE(WriteSampleQDDELibs(fresh.path()).isEmpty());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

TEST_F(ShippedQDDELibs, AFreshInstallCanBind)
{
    for (const QString& name : SampleListLibNames())
        EXPECT_TRUE(TCaQDDELibrary::IsValidListLib(name)) << name.toStdString();
    EXPECT_EQ(SampleListLibNames(), QStringList({ListLib2008, ListLib2013}));
    EXPECT_EQ(TCaQDDELibrary::QuotaLibNames(), QStringList{QuotaLibFujian2017});
    EXPECT_EQ(TCaQDDELibrary::QuotaLibCode(QuotaLibFujian2017), U("闽安装2017"));

    // Each bill library has its edition's pipe item, with its work contents, characteristics
    // and measure rule.
    const std::pair<QString, const char*> pipes[] = {{ListLib2008, "030212001"}, {ListLib2013, "030411001"}};
    for (const auto& [lib, code] : pipes) {
        TCaListing item;
        ASSERT_TRUE(item.ReadDataFromDB(TCaQDDELibrary::ListDBPath(lib), U("Listing"), U(code), QString(), QString()))
            << lib.toStdString();
        EXPECT_EQ(item.GetName(), U("配管"));
        EXPECT_EQ(item.GetUnits(), U("m"));
        EXPECT_EQ(item.GetWorkContent().size(), 4);
        EXPECT_EQ(item.CharactorList()->Count(), 4);
        item.ReadMeasureRuleFromDB(TCaQDDELibrary::ListDBPath(lib));
        EXPECT_EQ(item.GetMeasureRule(), U("按设计图示尺寸以长度计算"));
    }

    // The quota library: its quotas, their standard adjustments and automatic conversions.
    const QString quotas = TCaQDDELibrary::QuotaDBPath(QuotaLibFujian2017);
    TCaQuota quota;
    ASSERT_TRUE(quota.ReadDataFromDB(quotas, TCaQDDELibrary::QuotaTableName(QuotaLibFujian2017), U("4-1201"), QString(),
                                     QString()));
    EXPECT_EQ(quota.GetUnits(), U("100m单线"));
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(quotas);
    ASSERT_NE(db, nullptr);
    quota.InitAdjustForQuota(db, quota.GetCode());
    ASSERT_EQ(quota.AutoAdjustList()->Count(), 1);
    auto* conversion = dynamic_cast<TCaAutoAdjust*>(quota.AutoAdjustList()->GetItem(0));
    EXPECT_EQ(conversion->GetBase(), U("2.5"));
    EXPECT_EQ(conversion->GetDelta(), U("1.5"));
    EXPECT_FALSE(conversion->GetMinus());
    TCaQuota piped;
    piped.InitAdjustForQuota(db, U("4-1101"));
    EXPECT_EQ(piped.StdAdjustList()->Count(), 2);

    // Every bill item of either library has guidance quotas that the quota library holds.
    for (const QString& lib : SampleListLibNames()) {
        const QString link = TCaQDDELibrary::ListQuotaTableName(lib, QuotaLibFujian2017);
        std::unique_ptr<TDBDataSet> ds = db->Query(
            TCaQDDELibrary::ToQuotaTableSQL(QStringLiteral("select count(*) from \"%1\" l left join \"Quato\" q on q.\"Qno\" = "
                                                           "l.\"Qno\" where q.\"Qno\" is null")
                                                .arg(link),
                                            QuotaLibFujian2017));
        ASSERT_NE(ds, nullptr) << link.toStdString();
        EXPECT_EQ(ds->Field(0).toInt(), 0) << link.toStdString();
        std::unique_ptr<TDBDataSet> rows = db->Query(QStringLiteral("select count(*) from \"%1\"").arg(link));
        ASSERT_NE(rows, nullptr);
        EXPECT_GT(rows->Field(0).toInt(), 0) << link.toStdString();
    }
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

} // namespace
