/*
 * Checks the database layer against Access files that are written on the spot, so no installed
 * database or driver setup is assumed. TADOFactory opens a file, hands out a counted TDB and keeps
 * it in a cache; TDB runs the queries and counts transactions. Failures come back as null or false
 * together with a message box, which the fixture collects instead of showing. Balancing mistakes
 * in Close raise an exception instead. The last test follows how connection parameters are
 * gathered from encrypted ini files.
 */
#include "MdbTestFile.h"
#include "BusiModel/foundation/db/unADODB.h"
#include "BusiModel/foundation/crypto/unEnCryption.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tests lean on these values: A002 has a null Qty, B001 has a negative Price, and two of the
// three codes begin with A. Changing a row or the row order changes expected results below.
TMdbTestTable QuotaTable()
{
    return {QStringLiteral("Quota"),
            {{QStringLiteral("Code"), mctText}, {QStringLiteral("Name"), mctText},
             {QStringLiteral("Price"), mctDouble}, {QStringLiteral("Qty"), mctLong}},
            {{QStringLiteral("A001"), QStringLiteral("镀锌钢管"), 12.5, 3},
             {QStringLiteral("A002"), QStringLiteral("给水管道"), 7.25, QVariant()},
             {QStringLiteral("B001"), QStringLiteral("电缆桥架"), -1.0, 100}}};
}

// Both file settings and the message handler belong to the process, so SetUp saves them and
// TearDown puts them back. Every database lives in a temporary folder that goes away with the
// fixture.
class CostDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FSavedIni = ADOParamIniFile();
        FSavedMdw = ADOWorkgroupFile();
        // The file does not exist until a test writes it, so most tests connect with empty
        // parameters and do not depend on the settings of the machine.
        ADOParamIniFile() = FDir.filePath(QStringLiteral("清单定额数据库.ini"));
        ADOWorkgroupFile() = FDir.filePath(QStringLiteral("QRTE2010.mdw"));
        // The handler captures this, so it must be taken out before the fixture is destroyed. It
        // also checks the caption of every box, not just those a test looks at.
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString& caption, TMsgBoxIcon) {
            FBoxes.append(text);
            EXPECT_EQ(caption, QStringLiteral("系统错误"));
        });
    }
    void TearDown() override
    {
        SetMessageBoxProc(FPrevProc);
        ADOParamIniFile() = FSavedIni;
        ADOWorkgroupFile() = FSavedMdw;
    }

    QString NewMdb(const QString& name, const TMdbTestTable& table = QuotaTable())
    {
        const QString path = FDir.filePath(name);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(WriteMdbFile(path, table));
        return path;
    }

    static void WriteText(const QString& path, const QString& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text is stored in the ANSI encoding, not UTF-8. Leaving the function closes the
        // file, so callers can read it at once.
        f.write(StringToAnsi(text));
    }

    // Parameter values are kept encrypted in the ini files; this makes the stored form that
    // ReadConnParams has to turn back into plain text.
    static QString Enc(const QString& s) { return GlobalEnCryption().desEncrypt(StringToAnsi(s)); }

    QTemporaryDir FDir;
    QStringList FBoxes;
    QString FSavedIni, FSavedMdw;
    TMessageBoxProc FPrevProc;
};

} // namespace

TEST_F(CostDB, QueriesAGeneratedAccessFile)
{
    TADOFactory factory(50);
    TDB* db = factory.OpenDB(NewMdb(QStringLiteral("定额库.mdb")));
    ASSERT_NE(db, nullptr) << FBoxes.join('\n').toStdString();
    EXPECT_EQ(db->RefCount(), 1);

    auto ds = db->Query(QStringLiteral("SELECT * FROM Quota"));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->FieldNames(), QStringList({"Code", "Name", "Price", "Qty"}));
    ASSERT_EQ(ds->GetRecordCount(), 3);
    // Asked for as "name" while the column is "Name": field lookup ignores case.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("name")).toString(), QStringLiteral("镀锌钢管"));
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Price")).toDouble(), 12.5);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Qty")).toLongLong(), 3);
    // A new result stands on its first record, so one step leads to A002, whose Qty is null and
    // not 0.
    ds->Next();
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("Qty")).isNull());

    struct Case { const char* sql; QVariantList params; QStringList codes; };
    // Values are bound, not pasted in: "x OR Code = A001" is compared as one text and finds
    // nothing. A question mark inside quotes is plain text and takes no value. An integer works
    // against a double column: with Price > 5 and Code A002, the row at 7.25 matches. Price < 0.5
    // leaves only the row at -1.0.
    const Case cases[] = {
        {"SELECT Code FROM Quota WHERE Name = ?", {QStringLiteral("电缆桥架")}, {"B001"}},
        {"SELECT Code FROM Quota WHERE Price > ? AND Code = ?", {5, QStringLiteral("A002")}, {"A002"}},
        {"SELECT Code FROM Quota WHERE Price < ?", {0.5}, {"B001"}},
        {"SELECT Code FROM Quota WHERE Code LIKE ?", {QStringLiteral("A%")}, {"A001", "A002"}},
        {"SELECT Code FROM [Quota] WHERE [Name] = '?'", {}, {}},
        {"SELECT Code FROM Quota WHERE Name = ?", {QStringLiteral("x OR Code = A001")}, {}},
    };
    for (const Case& c : cases) {
        auto r = db->Query(QString::fromLatin1(c.sql), c.params);
        ASSERT_NE(r, nullptr) << c.sql << " " << FBoxes.join('\n').toStdString();
        QStringList codes;
        for (; !r->Eof(); r->Next())
            codes << r->FieldByName(QStringLiteral("Code")).toString();
        EXPECT_EQ(codes, c.codes) << c.sql;
    }
    EXPECT_TRUE(FBoxes.isEmpty());
    db->Close();
    // Close gives back the reference but does not free the object; the factory still keeps it in
    // its cache, so it can be asked for its count.
    EXPECT_EQ(db->RefCount(), 0);
}

TEST_F(CostDB, WhatTheReaderCannotDoFailsWithAMessage)
{
    TADOFactory factory(50);
    TDB* db = factory.OpenDB(NewMdb(QStringLiteral("a.mdb")));
    ASSERT_NE(db, nullptr);
    struct Case { const char* sql; QVariantList params; };
    // Covers values that cannot be written into a statement, a wrong number of values, a null
    // value, an unknown table, and statements or clauses the reader does not support. Each has to
    // fail on its own without spoiling the next.
    const Case cases[] = {
        {"SELECT * FROM Quota WHERE Name = ?", {QStringLiteral("O'Brien")}},   // no escape for a quote
        {"SELECT * FROM Quota WHERE Name = ?", {QStringLiteral("a\nb")}},
        {"SELECT * FROM Quota WHERE Name = ?", {}},                             // too few values
        {"SELECT * FROM Quota", {1}},                                           // too many
        {"SELECT * FROM Quota WHERE Price = ?", {QVariant()}},
        {"SELECT * FROM NoSuchTable", {}},
        {"SELECT * FROM Quota ORDER BY Code", {}},
        {"CONNECT TO /etc/passwd", {}},
        {"DELETE FROM Quota", {}},
    };
    for (const Case& c : cases) {
        const qsizetype before = FBoxes.size();
        EXPECT_EQ(db->Query(QString::fromLatin1(c.sql), c.params), nullptr) << c.sql;
        // Exactly one box per failure. It is fatal because last() below would otherwise look at
        // the box of an earlier case.
        ASSERT_EQ(FBoxes.size(), before + 1) << c.sql;
        EXPECT_TRUE(FBoxes.last().startsWith(QStringLiteral("数据库查询失败失败:"))) << FBoxes.last().toStdString();
        EXPECT_EQ(db->LastError(), FBoxes.last());
    }
    const QString insert = QStringLiteral("INSERT INTO Quota (Code) VALUES ('X')");
    EXPECT_FALSE(db->ExecSql(insert));
    // The box names the whole statement, then a carriage return and the reason.
    EXPECT_TRUE(FBoxes.last().startsWith(QStringLiteral("无法执行sql语句:") + insert + QLatin1Char('\r')));

    // The connection is still usable after every failure.
    auto ds = db->Query(QStringLiteral("SELECT * FROM Quota"));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->GetRecordCount(), 3);
}

TEST_F(CostDB, TransactionsCountTheirNesting)
{
    TADOFactory factory(50);
    TDB* db = factory.OpenDB(NewMdb(QStringLiteral("a.mdb")));
    ASSERT_NE(db, nullptr);
    // BeginTrans returns the depth reached. A commit and a rollback each close one level,
    // whichever comes first, so after one of each the depth is 0 and a further call fails with a
    // box.
    EXPECT_EQ(db->BeginTrans(), 1);
    EXPECT_EQ(db->BeginTrans(), 2);
    EXPECT_TRUE(db->CommitTrans());
    EXPECT_TRUE(db->RollbackTrans());
    EXPECT_TRUE(FBoxes.isEmpty());
    EXPECT_FALSE(db->CommitTrans());
    EXPECT_FALSE(db->RollbackTrans());
    ASSERT_EQ(FBoxes.size(), 2);
    EXPECT_TRUE(FBoxes[0].startsWith(QStringLiteral("无法提交事务处理:")));
    EXPECT_TRUE(FBoxes[1].startsWith(QStringLiteral("无法撤销事务处理:")));
}

TEST_F(CostDB, CacheKeepsItsCapacityAndEvictsTheEarliestUnreferenced)
{
    TADOFactory factory(50);
    QStringList paths;
    QList<TDB*> dbs;
    // Fills the cache to its capacity with databases that are each referenced once, so nothing can
    // be removed yet.
    for (int i = 0; i < 50; ++i) {
        paths << NewMdb(QStringLiteral("库%1.mdb").arg(i));
        dbs << factory.OpenDB(paths.last());
        ASSERT_NE(dbs.last(), nullptr);
    }
    EXPECT_EQ(factory.Count(), 50);
    // Same file under other letter case: the cached database with one more reference.
    EXPECT_EQ(factory.OpenDB(paths[7].toUpper().replace(FDir.path().toUpper(), FDir.path())), dbs[7]);
    EXPECT_EQ(dbs[7]->RefCount(), 2);

    // Number 9 is closed before number 3, yet 3 is the one that goes: the place in the cache
    // decides, not the time of closing. Number 7 was opened twice, so one Close leaves it in use.
    dbs[9]->Close();
    dbs[3]->Close();
    dbs[7]->Close(); // still referenced once
    TDB* extra = factory.OpenDB(NewMdb(QStringLiteral("extra.mdb")));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(factory.Count(), 50);
    // A new database goes to the end, so the order of the cache is the order of opening.
    EXPECT_EQ(factory.Items(49), extra);
    // The check goes by path and not through dbs[3], since that pointer must not be used once its
    // database has been removed.
    QStringList ids;
    for (int i = 0; i < factory.Count(); ++i)
        ids << factory.Items(i)->ID();
    EXPECT_FALSE(ids.contains(paths[3]));
    EXPECT_TRUE(ids.contains(paths[9]));
    EXPECT_TRUE(ids.contains(paths[7]));

    // The next one removes the other unreferenced database; then every cached database is
    // referenced and the cache grows rather than free one that is in use.
    ASSERT_NE(factory.OpenDB(NewMdb(QStringLiteral("extra2.mdb"))), nullptr);
    EXPECT_EQ(factory.Count(), 50);
    ASSERT_NE(factory.OpenDB(NewMdb(QStringLiteral("extra3.mdb"))), nullptr);
    EXPECT_EQ(factory.Count(), 51);
    for (int i = 0; i < factory.Count(); ++i)
        EXPECT_GT(factory.Items(i)->RefCount(), 0);

    // A database opened again after its removal is a new connection.
    TDB* again = factory.OpenDB(paths[3]);
    ASSERT_NE(again, nullptr);
    // A count of 1 shows that nothing of the earlier entry was carried over.
    EXPECT_EQ(again->RefCount(), 1);
}

TEST_F(CostDB, FailedOpenLeavesTheCacheAloneAndALaterCallTriesAgain)
{
    TADOFactory factory(2);
    ASSERT_NE(factory.OpenDB(NewMdb(QStringLiteral("a.mdb"))), nullptr);
    // Nothing exists at this path yet, so the first attempt fails because the file is missing.
    const QString path = FDir.filePath(QStringLiteral("材料库.mdb"));
    EXPECT_EQ(factory.OpenDB(path), nullptr);
    EXPECT_EQ(factory.Count(), 1);
    ASSERT_EQ(FBoxes.size(), 1);
    EXPECT_TRUE(FBoxes[0].startsWith(QStringLiteral("ADO连接失败:")));

    // An empty file, three blocks of 4096 filled bytes, and 100 zero bytes: none is a database,
    // and each adds one box, which makes 4 with the missing file.
    for (const QByteArray& junk : {QByteArray(), QByteArray(4096 * 3, '\x01'), QByteArray(100, '\0')}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(junk);
        f.close();
        EXPECT_EQ(factory.OpenDB(path), nullptr);
        EXPECT_EQ(factory.Count(), 1);
    }
    EXPECT_EQ(FBoxes.size(), 4);

    NewMdb(QStringLiteral("材料库.mdb"));
    // The same path that failed four times now opens, so a failure must not be remembered in the
    // cache.
    TDB* db = factory.OpenDB(path);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(factory.Count(), 2);
}

TEST_F(CostDB, UnbalancedCloseRaises)
{
    TADOFactory factory(50);
    TDB* db = factory.OpenDB(NewMdb(QStringLiteral("a.mdb")));
    ASSERT_NE(db, nullptr);
    db->Close();
    // Caught by hand because the text of the exception is checked too. The count stays at 0
    // afterwards and does not go negative.
    try {
        db->Close();
        FAIL() << "no exception";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TDB.Open和TDB.Close不匹配，请检查代码。"));
    }
    EXPECT_EQ(db->RefCount(), 0);
}

TEST_F(CostDB, ConnectionParametersComeFromTheParameterFiles)
{
    // None of these three files is created. Reading parameters works from the path alone, and the
    // extension picks the section: .mdb has one below, .qdb and the name without an extension fall
    // back to "default".
    const QString mdb = FDir.filePath(QStringLiteral("清单库.mdb"));
    const QString other = FDir.filePath(QStringLiteral("其他.qdb"));
    const QString plain = FDir.filePath(QStringLiteral("无扩展名"));

    // Nothing there: all empty.
    TDBConnParams p = TADOFactory::ReadConnParams(mdb);
    EXPECT_TRUE(p.UserID.isEmpty() && p.Password.isEmpty() && p.DatabasePassword.isEmpty());
    EXPECT_EQ(p.DataSource, mdb);
    EXPECT_EQ(p.SystemDatabase, ADOWorkgroupFile());

    // In the shared file, a key that is empty or missing in the section of the type is filled from
    // "default" one by one. The four values go in with one arg call, so a percent sign in an
    // encrypted value is not taken for a placeholder.
    WriteText(ADOParamIniFile(), QStringLiteral("[default]\r\nparam1=%1\r\nparam2=%2\r\nparam3=%3\r\n"
                                                "[MDB]\r\nparam1 = %4\r\nparam2=\r\n")
                                     .arg(Enc("admin"), Enc("默认密码"), Enc("dbpw"), Enc("管理员")));
    p = TADOFactory::ReadConnParams(mdb);
    EXPECT_EQ(p.UserID, QStringLiteral("管理员"));      // from the section of its type
    EXPECT_EQ(p.Password, QStringLiteral("默认密码"));   // empty there: taken from "default"
    EXPECT_EQ(p.DatabasePassword, QStringLiteral("dbpw")); // missing there: from "default"
    p = TADOFactory::ReadConnParams(other);
    EXPECT_EQ(p.UserID, QStringLiteral("admin"));
    p = TADOFactory::ReadConnParams(plain);
    EXPECT_EQ(p.UserID, QStringLiteral("admin"));

    // A file beside the database wins, even with empty keys.
    WriteText(FDir.filePath(QStringLiteral("清单库.ini")), QStringLiteral("[Default]\nPARAM2=%1\nparam1=\n").arg(Enc("自己的")));
    // The file beside the database replaces the shared one as a whole: the password missing there
    // stays empty and is not filled with "dbpw". Section and key names match in any case, as
    // [Default] and PARAM2 show.
    p = TADOFactory::ReadConnParams(mdb);
    EXPECT_TRUE(p.UserID.isEmpty());
    EXPECT_EQ(p.Password, QStringLiteral("自己的"));
    EXPECT_TRUE(p.DatabasePassword.isEmpty());
}
