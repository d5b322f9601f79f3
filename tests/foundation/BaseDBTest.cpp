#include "FirebirdTestDb.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unInstallSettings.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TShownBox {
    QString Text, Caption;
    TMsgBoxIcon Icon;
};

class SysDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // A Chinese folder name, as the program's own data folders have.
        FFolder = FDir.path() + QStringLiteral("/系统数据");
        ASSERT_TRUE(QDir().mkpath(FFolder));
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString& caption, TMsgBoxIcon icon) {
            FBoxes.append({text, caption, icon});
        });
    }
    void TearDown() override
    {
        TUniDACFactory::FreeInstance();
        SetMessageBoxProc(FPrevProc);
    }

    QString NewDatabase(const QString& name)
    {
        const QString path = FFolder + QLatin1Char('/') + name;
        const QString err = CreateFirebirdDatabase(path);
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        return path;
    }

    TUniDACDB* OpenListingDB()
    {
        const QString path = NewDatabase(QStringLiteral("清单数据库.FDB"));
        auto* db = dynamic_cast<TUniDACDB*>(TUniDACFactory::GetInstance()->OpenDB(path));
        EXPECT_NE(db, nullptr);
        if (db) {
            EXPECT_TRUE(db->ExecSql(QStringLiteral(
                "CREATE TABLE Listing (Code VARCHAR(20), Name VARCHAR(100), Price NUMERIC(15,2), Qty INTEGER)")))
                << db->LastError().toStdString();
        }
        return db;
    }

    static int RowCount(TBaseDB* db, const QString& where = QString(), const QVariantList& params = {})
    {
        auto ds = db->Query(QStringLiteral("SELECT COUNT(*) AS N FROM Listing ") + where, params);
        return ds ? ds->FieldByName(QStringLiteral("N")).toInt() : -1;
    }

    QTemporaryDir FDir;
    QString FFolder;
    QList<TShownBox> FBoxes;
    TMessageBoxProc FPrevProc;
};

} // namespace

TEST_F(SysDB, BoundChineseTextAndNumbersRoundTrip)
{
    TUniDACDB* db = OpenListingDB();
    ASSERT_NE(db, nullptr);
    const QString name = QStringLiteral("镀锌钢管 DN25 'O'Brien\"; DROP TABLE Listing;--");
    ASSERT_TRUE(db->ExecSql(QStringLiteral("INSERT INTO Listing (Code, Name, Price, Qty) VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("030801001"), name, 12.25, 3}));
    ASSERT_TRUE(db->ExecSql(QStringLiteral("INSERT INTO Listing (Code, Name, Price, Qty) VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("030801002"), QStringLiteral("给水管道"), QVariant(), 7}));

    auto ds = db->Query(QStringLiteral("SELECT * FROM Listing WHERE Name = ?"), {name});
    ASSERT_NE(ds, nullptr);
    ASSERT_EQ(ds->GetRecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("code")).toString(), QStringLiteral("030801001"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NAME")).toString(), name);
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Price")).toDouble(), 12.25);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Qty")).toInt(), 3);
    EXPECT_THROW(ds->FieldByName(QStringLiteral("Missing")), EDatabaseError);

    // A value that looks like SQL is only ever a value.
    EXPECT_EQ(RowCount(db, QStringLiteral("WHERE Name = ?"), {QStringLiteral("x' OR '1'='1")}), 0);
    EXPECT_EQ(RowCount(db), 2);

    auto all = db->Query(QStringLiteral("SELECT Code, Price FROM Listing ORDER BY Code"));
    ASSERT_NE(all, nullptr);
    QStringList nos;
    for (all->First(); !all->Eof(); all->Next())
        nos << all->FieldByName(QStringLiteral("Code")).toString();
    EXPECT_EQ(nos, QStringList({QStringLiteral("030801001"), QStringLiteral("030801002")}));
    all->First();
    all->Next();
    EXPECT_TRUE(all->FieldByName(QStringLiteral("Price")).isNull());
    EXPECT_TRUE(FBoxes.isEmpty());
}

TEST_F(SysDB, WritesOutsideATransactionAreCommitted)
{
    TUniDACDB* db = OpenListingDB();
    ASSERT_NE(db, nullptr);
    const QString path = db->ID();
    ASSERT_TRUE(db->ExecSql(QStringLiteral("INSERT INTO Listing (Code) VALUES (?)"), {QStringLiteral("1")}));
    TUniDACFactory::FreeInstance();
    TBaseDB* again = TUniDACFactory::GetInstance()->OpenDB(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(RowCount(again), 1);
}

TEST_F(SysDB, PathsDifferingInLetterCaseGiveOneDatabase)
{
    const QString path = NewDatabase(QStringLiteral("Formula.FDB"));
    TUniDACFactory* factory = TUniDACFactory::GetInstance();
    TBaseDB* a = factory->OpenDB(path);
    ASSERT_NE(a, nullptr);
    TBaseDB* b = factory->OpenDB(FFolder + QStringLiteral("/FORMULA.fdb"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(factory->Count(), 1);
    EXPECT_EQ(a->ID(), path);
    EXPECT_EQ(TUniDACFactory::GetInstance(), factory);
}

TEST_F(SysDB, FailedOpenLeavesTheListAloneAndALaterCallTriesAgain)
{
    TUniDACFactory* factory = TUniDACFactory::GetInstance();
    const QString other = NewDatabase(QStringLiteral("a.fdb"));
    ASSERT_NE(factory->OpenDB(other), nullptr);

    const QString path = FFolder + QStringLiteral("/五金手册.FDB");
    EXPECT_EQ(factory->OpenDB(path), nullptr);
    EXPECT_EQ(factory->Count(), 1);
    ASSERT_EQ(FBoxes.size(), 1);
    EXPECT_TRUE(FBoxes[0].Text.startsWith(QStringLiteral("uniDAC连接失败:"))) << FBoxes[0].Text.toStdString();
    EXPECT_GT(FBoxes[0].Text.size(), QStringLiteral("uniDAC连接失败:").size());
    EXPECT_EQ(FBoxes[0].Caption, QStringLiteral("系统错误"));
    EXPECT_EQ(FBoxes[0].Icon, mbiError);

    // A file that is not a database fails the same way.
    {
        QFile junk(path);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(factory->OpenDB(path), nullptr);
    EXPECT_EQ(factory->Count(), 1);
    EXPECT_EQ(FBoxes.size(), 2);

    ASSERT_TRUE(QFile::remove(path));
    NewDatabase(QStringLiteral("五金手册.FDB"));
    TBaseDB* db = factory->OpenDB(path);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(factory->Count(), 2);
    EXPECT_EQ(factory->Items(1), db);
}

TEST_F(SysDB, Transactions)
{
    TUniDACDB* db = OpenListingDB();
    ASSERT_NE(db, nullptr);
    const QString insert = QStringLiteral("INSERT INTO Listing (Code) VALUES (?)");

    ASSERT_EQ(db->BeginTrans(), 0);
    EXPECT_TRUE(db->InTransaction());
    ASSERT_TRUE(db->ExecSql(insert, {QStringLiteral("rolled back")}));
    // Already active: success, and nothing new is started.
    EXPECT_EQ(db->BeginTrans(), 0);
    EXPECT_EQ(RowCount(db), 1);
    EXPECT_TRUE(db->RollbackTrans());
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(RowCount(db), 0);

    ASSERT_EQ(db->BeginTrans(), 0);
    ASSERT_TRUE(db->ExecSql(insert, {QStringLiteral("kept")}));
    EXPECT_TRUE(db->CommitTrans());
    EXPECT_EQ(RowCount(db, QStringLiteral("WHERE Code = ?"), {QStringLiteral("kept")}), 1);
    EXPECT_TRUE(FBoxes.isEmpty());

    // Ending a transaction that is not there is a failure the caller sees.
    EXPECT_FALSE(db->CommitTrans());
    EXPECT_FALSE(db->RollbackTrans());
    ASSERT_EQ(FBoxes.size(), 2);
    EXPECT_TRUE(FBoxes[0].Text.startsWith(QStringLiteral("无法提交事务处理:")));
    EXPECT_TRUE(FBoxes[1].Text.startsWith(QStringLiteral("无法撤销事务处理:")));
}

TEST_F(SysDB, FailedStatementsReturnFailureAndShowTheirMessage)
{
    TUniDACDB* db = OpenListingDB();
    ASSERT_NE(db, nullptr);

    EXPECT_EQ(db->Query(QStringLiteral("SELECT * FROM NoSuchTable")), nullptr);
    ASSERT_EQ(FBoxes.size(), 1);
    EXPECT_TRUE(FBoxes[0].Text.startsWith(QStringLiteral("数据库查询失败失败:")));
    EXPECT_TRUE(FBoxes[0].Text.contains(QStringLiteral("NOSUCHTABLE"), Qt::CaseInsensitive)) << FBoxes[0].Text.toStdString();
    EXPECT_EQ(db->LastError(), FBoxes[0].Text);

    // Fails when it runs, not when it is prepared: the value is longer than the column.
    const QString bad = QStringLiteral("INSERT INTO Listing (Code) VALUES (?)");
    EXPECT_FALSE(db->ExecSql(bad, {QStringLiteral("编号").repeated(20)}));
    ASSERT_EQ(FBoxes.size(), 2);
    EXPECT_TRUE(FBoxes[1].Text.startsWith(QStringLiteral("无法执行sql语句:") + bad + QLatin1Char('\r')));
    EXPECT_EQ(FBoxes[1].Caption, QStringLiteral("系统错误"));

    // The connection stays usable.
    EXPECT_EQ(RowCount(db), 0);
}

TEST_F(SysDB, CloseAllDatasetClosesWhatCallersStillHold)
{
    TUniDACDB* db = OpenListingDB();
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->ExecSql(QStringLiteral("INSERT INTO Listing (Code) VALUES ('1')")));
    auto first = db->Query(QStringLiteral("SELECT * FROM Listing"));
    auto second = db->Query(QStringLiteral("SELECT * FROM Listing"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(db->AttachedCount(), 2);
    first.reset(); // freed by its caller: detached
    EXPECT_EQ(db->AttachedCount(), 1);
    EXPECT_TRUE(db->CloseAllDataset());
    EXPECT_EQ(db->AttachedCount(), 0);
    EXPECT_FALSE(second->Active());
    EXPECT_TRUE(second->Eof());
    EXPECT_EQ(second->GetRecordCount(), 0);

    // A data set may outlive its database.
    auto third = db->Query(QStringLiteral("SELECT * FROM Listing"));
    ASSERT_NE(third, nullptr);
    TUniDACFactory::FreeInstance();
    EXPECT_FALSE(third->Active());
}

TEST_F(SysDB, ConnectionServesCallersOwnQueries)
{
    InstallSettings().SysDBPassword = QStringLiteral("changed9x");
    TUniDACDB* db = OpenListingDB();
    InstallSettings().SysDBPassword = QStringLiteral("pinquordx");
    ASSERT_NE(db, nullptr);
    QSqlDatabase conn = db->GetUniDACConn();
    EXPECT_TRUE(conn.isOpen());
    EXPECT_EQ(conn.userName(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(conn.password(), QStringLiteral("changed9x"));
    EXPECT_TRUE(conn.hostName().isEmpty());
    EXPECT_TRUE(conn.tables().contains(QStringLiteral("LISTING")));
    {
        QSqlQuery q(conn);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Listing (Name) VALUES (?)")));
        q.addBindValue(QStringLiteral("电缆桥架"));
        ASSERT_TRUE(q.exec());
    }
    EXPECT_EQ(RowCount(db, QStringLiteral("WHERE Name = ?"), {QStringLiteral("电缆桥架")}), 1);
}
