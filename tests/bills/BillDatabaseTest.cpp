// Bill items and quotas read from real bill and quota database files made by the test.
#include "../foundation/FirebirdTestDb.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test an empty folder for its databases and records message boxes instead of showing
// them. The database factory is a shared instance, so it is released after every test.
class BillDatabaseTest : public ::testing::Test {
protected:
    // Runs once before the first test, because the registration is global and not tied to a single
    // database.
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The replacement keeps a pointer to this fixture, so the previous procedure is stored and
        // put back in TearDown.
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown.append(text); });
    }
    void TearDown() override
    {
        // Releases the connections while the folder still exists; the folder is deleted later,
        // with the fixture.
        TUniDACFactory::FreeInstance();
        SetMessageBoxProc(FPrevProc);
    }

    // A database file holding the statements' tables and rows.
    QString Database(const QString& AName, const QStringList& AStatements)
    {
        const QString path = FDir.path() + QLatin1Char('/') + AName;
        // The helper answers with an error text, and an empty one means success.
        const QString err = CreateFirebirdDatabase(path);
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        // The factory keeps the connection, so it is not deleted here and later calls for the same
        // path can go through the factory again.
        TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(path);
        EXPECT_NE(db, nullptr);
        for (const QString& sql : AStatements) {
            // EXPECT does not end the function, so a failed open has to be caught here before the
            // pointer is used.
            if (!db)
                break;
            // A failing statement is reported with its text and the database's error, and the next
            // ones still run.
            EXPECT_TRUE(db->ExecSql(sql)) << sql.toStdString() << db->LastError().toStdString();
        }
        return path;
    }

    // Makes a bill library with one fully described item. Its code occurs twice, with different
    // names and units, and its characteristics c1, c2 and c3 are named A, B and A, with two, no
    // and one content. A further code holds a quote, doubled in the SQL literal.
    QString BillDatabase()
    {
        return Database(
            QStringLiteral("清单库.FDB"),
            {QStringLiteral("create table \"Listing\" (\"No\" varchar(20), \"Name\" varchar(60), \"Unit\" varchar(10))"),
             QStringLiteral("insert into \"Listing\" values ('030411001', '配管', 'm')"),
             QStringLiteral("insert into \"Listing\" values ('030411001', '配管(旧)', 'km')"),
             QStringLiteral("insert into \"Listing\" values ('O''1', '引号', '个')"),
             QStringLiteral("create table \"Character\" (\"Code\" varchar(10), \"Name\" varchar(20))"),
             QStringLiteral("create table \"CharacterContent\" (\"Code\" varchar(10), \"CharContent\" varchar(20))"),
             QStringLiteral("create table \"ListCharacter\" (\"No\" varchar(20), \"Code\" varchar(10))"),
             QStringLiteral("insert into \"Character\" values ('c1', 'A')"),
             QStringLiteral("insert into \"Character\" values ('c2', 'B')"),
             QStringLiteral("insert into \"Character\" values ('c3', 'A')"),
             QStringLiteral("insert into \"CharacterContent\" values ('c1', 'a1')"),
             QStringLiteral("insert into \"CharacterContent\" values ('c1', 'a2')"),
             QStringLiteral("insert into \"CharacterContent\" values ('c3', 'a3')"),
             QStringLiteral("insert into \"ListCharacter\" values ('030411001', 'c1')"),
             QStringLiteral("insert into \"ListCharacter\" values ('030411001', 'c2')"),
             QStringLiteral("insert into \"ListCharacter\" values ('030411001', 'c3')"),
             QStringLiteral("create table \"ListWork\" (\"No\" varchar(20), \"Code\" varchar(10))"),
             QStringLiteral("create table \"WorkContent\" (\"Code\" varchar(10), \"Name\" varchar(40))"),
             QStringLiteral("insert into \"ListWork\" values ('030411001', 'w1')"),
             QStringLiteral("insert into \"WorkContent\" values ('w1', '电线管路敷设')"),
             QStringLiteral("create table \"ListMeasureRule\" (\"ListNo\" varchar(20), \"MeasureRuleCode\" varchar(10))"),
             QStringLiteral("create table \"MeasureRule\" (\"Code\" varchar(10), \"Name\" varchar(40))"),
             QStringLiteral("insert into \"ListMeasureRule\" values ('030411001', 'm1')"),
             QStringLiteral("insert into \"MeasureRule\" values ('m1', '按设计图示尺寸以长度计算')")});
    }

    // Makes a quota library with two rows of the code 2-1, in sections 0101 and 0201. Without the
    // section column the same rows stand for a library in which a section cannot be looked up.
    QString QuotaDatabase(bool AWithSection)
    {
        // The column and its values are added together or not at all, so that the inserts always
        // match the table's column count.
        const QString columns = AWithSection ? QStringLiteral(", \"SectionCode\" varchar(10)") : QString();
        const QString section1 = AWithSection ? QStringLiteral(", '0101'") : QString();
        const QString section2 = AWithSection ? QStringLiteral(", '0201'") : QString();
        return Database(
            AWithSection ? QStringLiteral("定额库.FDB") : QStringLiteral("定额库2.FDB"),
            {QStringLiteral("create table \"Quota\" (\"Qno\" varchar(20), \"QName\" varchar(60), \"Unit\" varchar(10)%1)")
                 .arg(columns),
             QStringLiteral("insert into \"Quota\" values ('2-1', '第一', '10m'%1)").arg(section1),
             QStringLiteral("insert into \"Quota\" values ('2-1', '第二', '100m'%1)").arg(section2),
             QStringLiteral("create table \"QuotaList\" (\"No\" varchar(20), \"Spec\" varchar(20), \"Price\" varchar(10))"),
             QStringLiteral("insert into \"QuotaList\" values ('2-1', '安装', '12.5')")});
    }

    // Destroyed after TearDown has released the connections to the files inside.
    QTemporaryDir FDir;
    TMessageBoxProc FPrevProc;
    // Texts of the message boxes in the order they came up; the tests for normal reading expect
    // none.
    QStringList Shown;
};

// Follows one item through its own row and the linked tables: characteristics with contents, work
// content and measurement rule.
TEST_F(BillDatabaseTest, BillItemReadsItsRowCharacteristicsAndWorkContent)
{
    const QString path = BillDatabase();
    TCaListing item;
    // Of two rows the first is read, whatever section code is given.
    EXPECT_TRUE(item.ReadDataFromDB(path, QStringLiteral("Listing"), QStringLiteral("030411001"), QStringLiteral("清单"),
                                    QStringLiteral("020")));
    // The source mark tells that the data came from a library; a later failed read relies on it to
    // leave the item alone.
    EXPECT_EQ(item.GetDataSrc(), dsSysDB);
    // The second row of this code has another name and the unit km, so name and unit together show
    // which row was used.
    EXPECT_EQ(item.GetName(), QStringLiteral("配管"));
    EXPECT_EQ(item.GetUnits(), QStringLiteral("m"));
    // Comes from two tables: ListWork links the bill code to w1, and WorkContent gives the text
    // for w1.
    EXPECT_EQ(item.GetWorkContent(), QStringList{QStringLiteral("电线管路敷设")});

    // Rows A, A, B, A give three characteristics, each with the contents of its run.
    TCaCharactorList* chars = item.CharactorList();
    // The joined rows are A with a1, A with a2, B without content and A with a3. Neighbouring rows
    // of one name are combined, but the last A is cut off from the first by B and becomes a
    // characteristic of its own.
    ASSERT_EQ(chars->Count(), 3);
    EXPECT_EQ(chars->NameList(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(chars->Item(0)->GetContentList(), QStringList({QStringLiteral("a1"), QStringLiteral("a2")}));
    // A characteristic without contents must still appear, so rows lacking a match in the content
    // table may not be dropped.
    EXPECT_EQ(chars->Item(1)->GetContentList(), QStringList());
    EXPECT_EQ(chars->Item(2)->GetContentList(), QStringList{QStringLiteral("a3")});

    // The measurement rule has a read of its own, which needs the code that the item took over in
    // the read above.
    item.ReadMeasureRuleFromDB(path);
    EXPECT_EQ(item.GetMeasureRule(), QStringLiteral("按设计图示尺寸以长度计算"));

    // A code holding a quote is a bound value.
    TCaListing quoted;
    // The code is passed as it is, with a single quote. Built into the statement as text, it would
    // end the SQL literal early.
    EXPECT_TRUE(quoted.ReadDataFromDB(path, QStringLiteral("Listing"), QStringLiteral("O'1"), QString(), QString()));
    EXPECT_EQ(quoted.GetName(), QStringLiteral("引号"));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

// A code that the library does not have answers false but still leaves a usable item: the
// requested code, a stock name and the unit m.
TEST_F(BillDatabaseTest, MissingCodesMakeSupplementaryItems)
{
    const QString path = BillDatabase();
    TCaListing item;
    // Added beforehand to show that a failed read does not clear the characteristics.
    item.CharactorList()->AddCharactorItem(QStringLiteral("keep"));
    EXPECT_FALSE(item.ReadDataFromDB(path, QStringLiteral("Listing"), QStringLiteral("999"), QString(), QString()));
    EXPECT_EQ(item.GetCode(), QStringLiteral("999"));
    EXPECT_EQ(item.GetName(), QStringLiteral("补充清单"));
    EXPECT_EQ(item.GetUnits(), QStringLiteral("m"));
    // The item is not marked as coming from the library, so it can be told from one that was
    // found.
    EXPECT_EQ(item.GetDataSrc(), dsNone);
    EXPECT_EQ(item.CharactorList()->Count(), 1);

    const QString quotas = QuotaDatabase(true);
    TCaQuota quota;
    // Quotas follow the same rule with a name of their own.
    EXPECT_FALSE(quota.ReadDataFromDB(quotas, QStringLiteral("Quota"), QStringLiteral("9-9"), QString(), QString()));
    EXPECT_EQ(quota.GetName(), QStringLiteral("补充定额"));
    EXPECT_EQ(quota.GetUnits(), QStringLiteral("m"));
    EXPECT_EQ(quota.GetCode(), QStringLiteral("9-9"));
}

// Several rows may share a quota code, and the section code then picks one of them. If it picks
// none, the first row is used.
TEST_F(BillDatabaseTest, SectionCodeChoosesAmongSeveralQuotaRows)
{
    // "020" fits the start of 0201 and gives the second row, and a leading blank does no harm.
    // "030" fits neither section, the two-character "02" does not select, and without the column
    // there is nothing to compare, so these three give the first row.
    const struct {
        bool WithSection;
        const char* Section;
        const char* Name;
    } cases[] = {{true, "02", "第一"}, {true, "020", "第二"}, {true, " 0201", "第二"}, {true, "030", "第一"},
                 {false, "020", "第一"}};
    for (const auto& c : cases) {
        const QString path = QuotaDatabase(c.WithSection);
        TCaQuota quota;
        EXPECT_TRUE(quota.ReadDataFromDB(path, QStringLiteral("Quota"), QStringLiteral("2-1"), QStringLiteral("安装"),
                                         QString::fromUtf8(c.Section)))
            << c.Section;
        EXPECT_EQ(quota.GetName(), QString::fromUtf8(c.Name)) << c.Section << " " << c.WithSection;
        // The original name is filled together with the name, so that a later change of the name
        // can be told from the library's text.
        EXPECT_EQ(quota.GetOrigName(), quota.GetName());
        EXPECT_EQ(quota.GetDataSrc(), dsSysDB);
        // The connection has to be released before the file is removed, and the file has to go
        // because the next round creates a database under the same name.
        TUniDACFactory::FreeInstance();
        QFile::remove(path);
    }
}

// Reads a single column of the row that fits both code and speciality.
TEST_F(BillDatabaseTest, OneFieldOfTheQuotaList)
{
    const QString path = QuotaDatabase(true);
    TCaQuota quota;
    const QString code = QStringLiteral("2-1"), spec = QStringLiteral("安装");
    // The column is text in this database, so the value is compared as text.
    EXPECT_EQ(quota.ReadFieldFromDB(path, code, spec, QStringLiteral("Price")).toString(), QStringLiteral("12.5"));
    // No row for this speciality: the answer is an invalid variant, which a caller can tell from
    // an empty value.
    EXPECT_FALSE(quota.ReadFieldFromDB(path, code, QStringLiteral("电气"), QStringLiteral("Price")).isValid());
    // Only a plain column name reaches the statement.
    for (const char* field : {"", "Price from \"Quota\" --", "Price, Spec", "\"Price\""})
        EXPECT_FALSE(quota.ReadFieldFromDB(path, code, spec, QString::fromUtf8(field)).isValid()) << field;
    // The refused column names above show no message box either; the invalid variant is the sole
    // sign of the refusal.
    EXPECT_TRUE(Shown.isEmpty());
}

// An unreachable library is reported to the user, and the item is then treated like one with an
// unknown code, unless it already holds library data.
TEST_F(BillDatabaseTest, MissingDatabaseShowsTheConnectionFailure)
{
    const QString missing = FDir.path() + QStringLiteral("/无.FDB");
    TCaListing item;
    item.SetCode(QStringLiteral("030411001"));
    EXPECT_FALSE(item.ReadDataFromDB(missing, QStringLiteral("Listing"), QStringLiteral("030411001"), QString(), QString()));
    // Stops here when nothing was shown, because first() needs a non-empty list.
    ASSERT_FALSE(Shown.isEmpty());
    // Just the beginning is compared, since the rest of the text comes from the database layer and
    // may vary.
    EXPECT_TRUE(Shown.first().startsWith(QStringLiteral("uniDAC连接失败:"))) << Shown.first().toStdString();
    EXPECT_EQ(item.GetName(), QStringLiteral("补充清单"));
    EXPECT_EQ(item.GetUnits(), QStringLiteral("m"));
    // The code survives the failure, so the user still sees which item could not be read.
    EXPECT_EQ(item.GetCode(), QStringLiteral("030411001"));

    TCaQuota quota;
    quota.SetCode(QStringLiteral("2-1"));
    EXPECT_FALSE(quota.ReadDataFromDB(missing, QStringLiteral("Quota"), QStringLiteral("2-1"), QString(), QString()));
    EXPECT_EQ(quota.GetName(), QStringLiteral("补充定额"));

    // An item already read stays as it was.
    TCaListing read;
    // With this mark, a name and a unit the item counts as read, and the failed attempt may not
    // replace them with the stock values.
    read.SetDataSrc(dsSysDB);
    read.SetName(QStringLiteral("配管"));
    read.SetUnits(QStringLiteral("km"));
    EXPECT_FALSE(read.ReadDataFromDB(missing, QStringLiteral("Listing"), QStringLiteral("x"), QString(), QString()));
    EXPECT_EQ(read.GetName(), QStringLiteral("配管"));
    EXPECT_EQ(read.GetUnits(), QStringLiteral("km"));
    // The mark has to stay too, or the next failed read would overwrite the name and the unit.
    EXPECT_EQ(read.GetDataSrc(), dsSysDB);
}

// Covers the adjustments that a library offers for a quota. Standard ones are found through
// QAdjust, which links the quota number to an ID in Adjust; automatic ones stand in a single table
// with the quota number in each row.
TEST_F(BillDatabaseTest, OfferedAdjustmentsOfAQuota)
{
    // The quota number 2'1 holds a quote, doubled in the literals, so these lookups too have to
    // cope with such a code. The row for 2-2 must not be offered.
    const QString path = Database(
        QStringLiteral("调整.FDB"),
        {QStringLiteral("create table \"QAdjust\" (\"QNO\" varchar(20), \"ID\" integer)"),
         QStringLiteral("create table \"Adjust\" (\"ID\" integer, \"Name\" varchar(20), \"Expr\" varchar(20))"),
         QStringLiteral("insert into \"QAdjust\" values ('2''1', 1)"),
         QStringLiteral("insert into \"QAdjust\" values ('2-2', 2)"),
         QStringLiteral("insert into \"Adjust\" values (1, '系数', 'R*1.2')"),
         QStringLiteral("insert into \"Adjust\" values (2, '其他', 'R*2')"),
         QStringLiteral("create table \"AutoAdjust\" (\"QNO\" varchar(20), \"EXP\" varchar(20), \"NAME\" varchar(20), "
                        "\"BASEQTY\" varchar(10), \"INCQTY\" varchar(10), \"UNIT\" varchar(10), \"APPROACH\" varchar(10), "
                        "\"BEFNAME\" varchar(10), \"AFTNAME\" varchar(10), \"ISCALC\" integer)"),
         QStringLiteral("insert into \"AutoAdjust\" values ('2''1', 'X', '每增', '16', '5', 'mm2', '靠上取整', '16', '25', -1)"),
         QStringLiteral("insert into \"AutoAdjust\" values ('2''1', 'Y', '另', '1', '1', 'm', '', '', '', 0)")});
    TCaQuota quota;
    // An adjustment already applied to the quota. It lies in a separate list that loading the
    // offers may not touch.
    auto applied = std::make_unique<TCaAdjust>();
    applied->SetOwner(quota.AdjustList());
    ASSERT_GE(quota.AdjustList()->IOwningList::Add(std::move(applied)), 0);
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(path);
    ASSERT_NE(db, nullptr);
    quota.InitAdjustForQuota(db, QStringLiteral("2'1"));
    // One of the two rows in Adjust belongs to this quota; the other is linked to 2-2.
    ASSERT_EQ(quota.StdAdjustList()->Count(), 1);
    auto* std0 = dynamic_cast<TCaStdAdjust*>(quota.StdAdjustList()->GetItem(0));
    EXPECT_EQ(std0->GetName(), QStringLiteral("系数"));
    EXPECT_EQ(std0->GetExpr(), QStringLiteral("R*1.2"));
    ASSERT_EQ(quota.AutoAdjustList()->Count(), 2);
    auto* auto0 = dynamic_cast<TCaAutoAdjust*>(quota.AutoAdjustList()->GetItem(0));
    EXPECT_EQ(auto0->GetExpr(), QStringLiteral("X"));
    // BASEQTY becomes the base, INCQTY the delta and APPROACH the mode, so the three checks here
    // guard the mapping of the columns.
    EXPECT_EQ(auto0->GetBase(), QStringLiteral("16"));
    EXPECT_EQ(auto0->GetDelta(), QStringLiteral("5"));
    EXPECT_EQ(auto0->GetMode(), QStringLiteral("靠上取整"));
    // ISCALC is an integer in the table: -1 reads as true here and 0, in the second row, as false.
    EXPECT_TRUE(auto0->GetMinus());
    EXPECT_FALSE(dynamic_cast<TCaAutoAdjust*>(quota.AutoAdjustList()->GetItem(1))->GetMinus());
    EXPECT_EQ(quota.AdjustList()->Count(), 1);

    // Asked again the lists are made anew; a library without the tables leaves them empty.
    quota.InitAdjustForQuota(db, QStringLiteral("2'1"));
    // Still one and not two, so the lists are emptied before they are filled again.
    EXPECT_EQ(quota.StdAdjustList()->Count(), 1);
    // A valid database without a single table, so the queries for the offers have nothing to read
    // from.
    const QString bare = Database(QStringLiteral("空.FDB"), {});
    Shown.clear();
    quota.InitAdjustForQuota(TUniDACFactory::GetInstance()->OpenDB(bare), QStringLiteral("2'1"));
    // The offers of the earlier library are gone although this one supplies none; otherwise the
    // quota would show adjustments from a library no longer in use.
    EXPECT_EQ(quota.StdAdjustList()->Count(), 0);
    EXPECT_EQ(quota.AutoAdjustList()->Count(), 0);
}

} // namespace
