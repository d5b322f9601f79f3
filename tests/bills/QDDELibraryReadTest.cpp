// Quotas and bill items read from real library folders: the lookup by number, the choice among
// several rows, the shared connection, the offered adjustments by library, and the bill item's
// characteristics and measure rule.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "TestProject.h"
#include "TestQDDELibs.h"
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// The five values are filled in by one call, so a "%1" inside a value would not be replaced again.
// They go into the SQL text unchanged: a quote in a value must be given doubled, as in "4-''1".
QString QuotaRow(const char* ATable, const char* ANo, const char* AName, const char* AUnit, const char* ASection)
{
    return U("insert into \"%1\" (\"Qno\", \"QName\", \"Unit\", \"SectionCode\") values ('%2', '%3', '%4', '%5')")
        .arg(U(ATable), U(ANo), U(AName), U(AUnit), U(ASection));
}

// Each test fills a library file with SQL statements, then reads quotas or bill items from it by
// path or through the shared database object. Message boxes are caught in Shown, so a test can
// tell a reported database error from a row that was simply not found.
class QDDELibraryRead : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }
    void SetUp() override
    {
        // The hook captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        FPrevProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown.append(text); });
    }
    void TearDown() override { SetMessageBoxProc(FPrevProc); }

    // The readers are given the path and this helper asks the factory directly; for one path both
    // end up with the same connection.
    TBaseDB* Open(const QString& APath) { return TUniDACFactory::GetInstance()->OpenDB(APath); }

    testsupport::TTestQDDELibs Libs;
    TMessageBoxProc FPrevProc;
    QStringList Shown;
};

TEST_F(QDDELibraryRead, QuotaLookupByNumberAndSectionCode)
{
    const QString lib = QuotaLibFujian2017;
    // Three rows share the number 4-1, and their order matters: "甲" comes first and is the
    // fallback when no section code decides.
    const QString path = Libs.MakeQuotaLib(
        lib, U("闽安装2017"),
        {QuotaRow("Quota", "4-1", "甲", "10m", "0302"), QuotaRow("Quota", "4-1", "乙", "100m", "0401"),
         QuotaRow("Quota", "4-1", "丙", "m", "04"), QuotaRow("Quota", "4-''1", "引号", "个", "0401"),
         QuotaRow("Quota", "4-2", "单", "套", "0101")});
    const QString table = TCaQDDELibrary::QuotaTableName(lib);
    // With a section code of three or more characters the first row whose code starts with the
    // same two wins: "0405" gives "04", which passes over "0302" and takes "0401". The row "丙"
    // with "04" would match too but comes later. For "0999" no row fits, so the first one is used.
    const struct {
        const char* Code;
        const char* Section;
        const char* Name;
        const char* Units;
    } cases[] = {
        {"4-1", "0405", "乙", "100m"},
        // The given code is shorter than three characters: the first row.
        {"4-1", "04", "甲", "10m"},
        {"4-1", "", "甲", "10m"},
        // Trimmed before the first two characters are compared; measured before.
        {"4-1", " 04", "乙", "100m"},
        {"4-1", "0999", "甲", "10m"},
        {"4-2", "0405", "单", "套"},
        // The quote is part of the literal.
        {"4-'1", "", "引号", "个"},
    };
    for (const auto& c : cases) {
        TCaQuota quota;
        EXPECT_TRUE(quota.ReadDataFromDB(path, table, U(c.Code), U("闽安装2017"), U(c.Section))) << c.Code << c.Section;
        EXPECT_EQ(quota.GetCode(), U(c.Code));
        EXPECT_EQ(quota.GetName(), U(c.Name)) << c.Code << " [" << c.Section << "]";
        EXPECT_EQ(quota.GetOrigName(), U(c.Name));
        EXPECT_EQ(quota.GetUnits(), U(c.Units));
        EXPECT_EQ(quota.GetDataSrc(), dsSysDB);
    }

    // A number that is not there: a supplementary quota under the given number.
    for (const char* missing : {"9-9", "4-1' or '1'='1", "4-%"}) {
        TCaQuota quota;
        // The number is matched as a literal. Neither the quotes in the second text nor the "%" in
        // the third turn the lookup into one that finds 4-1.
        EXPECT_FALSE(quota.ReadDataFromDB(path, table, U(missing), QString(), QString())) << missing;
        EXPECT_EQ(quota.GetCode(), U(missing));
        EXPECT_EQ(quota.GetName(), U("补充定额"));
        EXPECT_EQ(quota.GetUnits(), U("m"));
        // The source dsNone and the empty original name set a supplementary quota apart from one
        // read from a library.
        EXPECT_EQ(quota.GetDataSrc(), dsNone);
        EXPECT_EQ(quota.GetOrigName(), QString());
    }
    // A number that is not found is an ordinary result and shows no message.
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

TEST_F(QDDELibraryRead, TheOldFujianLibrariesKeepTheirQuotaTable)
{
    const QString lib = QuotaLibFujian2012;
    const QString path = Libs.MakeQuotaLib(lib, U("闽安装2012"), {QuotaRow("Quato", "2-1", "旧", "10m", "0201")});
    // The name of the quota table depends on the library, so callers ask QuotaTableName instead of
    // using a fixed name.
    ASSERT_EQ(TCaQDDELibrary::QuotaTableName(lib), U("Quato"));
    TCaQuota quota;
    EXPECT_TRUE(quota.ReadDataFromDB(path, TCaQDDELibrary::QuotaTableName(lib), U("2-1"), QString(), QString()));
    EXPECT_EQ(quota.GetName(), U("旧"));
    // The other name is no table of that library: the factory reports the failed query and
    // the quota becomes a supplementary one.
    TCaQuota other;
    EXPECT_FALSE(other.ReadDataFromDB(path, U("Quota"), U("2-1"), QString(), QString()));
    EXPECT_EQ(other.GetName(), U("补充定额"));
    // One failed query gives one message; only its beginning is compared.
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.first().startsWith(U("数据库查询失败失败:"))) << Shown.first().toStdString();
}

TEST_F(QDDELibraryRead, AMissingColumnEndsTheRowsReading)
{
    // A quota table without "Unit", a bill table without "Name".
    const QString quotas = Libs.MakeQuotaLib(
        QuotaLibFujian2017, U("闽安装2017"),
        {U("drop table \"Quota\""), U("create table \"Quota\" (\"Qno\" varchar(20), \"QName\" varchar(60))"),
         U("insert into \"Quota\" values ('4-1', '甲')")});
    TCaQuota quota;
    // A unit set beforehand shows whether the reader touches it: it stays "km" because the column
    // is missing.
    quota.SetUnits(U("km"));
    EXPECT_FALSE(quota.ReadDataFromDB(quotas, U("Quota"), U("4-1"), QString(), QString()));
    EXPECT_EQ(quota.GetCode(), U("4-1"));
    EXPECT_EQ(quota.GetName(), U("甲")) << "the values before the missing column are kept";
    EXPECT_EQ(quota.GetOrigName(), U("甲"));
    EXPECT_EQ(quota.GetUnits(), U("km"));
    // The source is already set when the reading stops. A false result therefore does not always
    // mean a supplementary quota, as that one carries dsNone.
    EXPECT_EQ(quota.GetDataSrc(), dsSysDB);

    const QString bills = Libs.MakeListLib(
        ListLib2013, {U("drop table \"Listing\""), U("create table \"Listing\" (\"No\" varchar(20), \"Unit\" varchar(20))"),
                      U("insert into \"Listing\" values ('030411001', 'm')")});
    TCaListing item;
    item.SetName(U("原名"));
    EXPECT_FALSE(item.ReadDataFromDB(bills, U("Listing"), U("030411001"), QString(), QString()));
    EXPECT_EQ(item.GetCode(), U("030411001"));
    EXPECT_EQ(item.GetName(), U("原名"));
    // The row does hold the unit "m", but the reading stops at the missing name and does not reach
    // it.
    EXPECT_EQ(item.GetUnits(), QString());
    // A missing column shows no message, unlike a missing table.
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

TEST_F(QDDELibraryRead, ReadersOfOnePathShareOneConnection)
{
    const QString path = Libs.MakeQuotaLib(QuotaLibFujian2017, U("闽安装2017"), {QuotaRow("Quota", "4-1", "甲", "10m", "0401")});
    TUniDACFactory* factory = TUniDACFactory::GetInstance();
    // The count is taken after the library was made and before the first read. Staying equal to it
    // means that neither the readers nor Open added a connection for this path.
    const int before = factory->Count();
    TCaQuota first, second;
    ASSERT_TRUE(first.ReadDataFromDB(path, U("Quota"), U("4-1"), QString(), QString()));
    TBaseDB* db = Open(path);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(factory->Count(), before) << "the library's database was opened once";
    {
        // A reader's own query, closed and freed.
        std::unique_ptr<TDBDataSet> ds = db->Query(U("select \"QName\" from \"Quota\""));
        ASSERT_NE(ds, nullptr);
        ds->Close();
    }
    auto* uni = dynamic_cast<TUniDACDB*>(db);
    ASSERT_NE(uni, nullptr);
    // Closing and freeing one reader's data set must leave the shared connection open, or the
    // second quota could not be read.
    EXPECT_TRUE(uni->GetUniDACConn().isOpen());
    ASSERT_TRUE(second.ReadDataFromDB(path, U("Quota"), U("4-1"), QString(), QString()));
    EXPECT_EQ(second.GetName(), U("甲"));
    EXPECT_EQ(Open(path), db);
    EXPECT_EQ(factory->Count(), before);
}

// The offered adjustments of a quota, by the library of its project.
class QDDELibraryAdjust : public QDDELibraryRead {
protected:
    // "QAdjust" links quota numbers to rows of "Adjust": 4-1 has 1 and 3, 4-2 has 2. "AutoAdjust"
    // starts with the quota number, "AutoConver" with a speciality before it. In both, the last
    // column becomes the minus flag: -1 gives true and 0 gives false.
    QStringList AdjustRows()
    {
        return {
            U("insert into \"Adjust\" values (1, '甲调整', 'R*1.1')"),
            U("insert into \"Adjust\" values (2, '乙调整', 'R*1.2')"),
            U("insert into \"Adjust\" values (3, '丙调整', 'R*1.3')"),
            U("insert into \"QAdjust\" values ('4-1', 1)"),
            U("insert into \"QAdjust\" values ('4-1', 3)"),
            U("insert into \"QAdjust\" values ('4-2', 2)"),
            U("insert into \"AutoAdjust\" values ('4-1', 'X', '截面', 2.5, 1.5, 'mm2', '靠上取整', '2.5', '{d}', -1)"),
            U("insert into \"AutoAdjust\" values ('4-1', 'Y', '长度', 10, 5, 'm', '四舍五入', '', '长', 0)"),
            U("insert into \"AutoConver\" values ('闽安装2012', '4-1', 'C', '转换', 16, 2, 'mm', '', 'a', 'b', -1)"),
            U("insert into \"AutoConver\" values ('其他', '4-1', 'D', '他', 1, 1, 'm', '', '', '', -1)"),
            U("insert into \"AutoConver\" values ('闽安装2012', '4-2', 'E', '别', 1, 1, 'm', '', '', '', 0)"),
        };
    }

    // The quota under a project whose quota library is ALib, with the speciality and one
    // applied adjustment.
    TCaQuota* QuotaOf(const QString& ALib, const QString& ASpec)
    {
        // Replacing the project destroys the one before it together with its quota, so a pointer
        // from an earlier call must not be used any more.
        Project = std::make_unique<TTestProject>();
        Project->FResvLenLib = ALib;
        TCaQuota* quota = Project->AddNew(std::make_unique<TCaQuota>());
        quota->SetSpec(ASpec);
        AddApplied(quota);
        return quota;
    }

    // The applied adjustment lies in a list of its own and serves as a witness: reading the
    // offered ones must leave it there. The function returns void because ASSERT_GE can only be
    // used in such functions.
    static void AddApplied(TCaQuota* AQuota)
    {
        auto applied = std::make_unique<TCaAdjust>();
        applied->SetOwner(AQuota->AdjustList());
        applied->SetName(U("已用"));
        ASSERT_GE(AQuota->AdjustList()->IOwningList::Add(std::move(applied)), 0);
    }

    // Name and expression are joined in list order, so one comparison checks content and order
    // together.
    static QStringList StdNames(TCaQuota* AQuota)
    {
        QStringList names;
        for (int i = 0; i < AQuota->StdAdjustList()->Count(); ++i) {
            auto* adjust = dynamic_cast<TCaStdAdjust*>(AQuota->StdAdjustList()->GetItem(i));
            names.append(adjust->GetName() + U(":") + adjust->GetExpr());
        }
        return names;
    }

    // Each automatic conversion as "Expr|Name|Base|Delta|Units|Mode|Before|After|Minus".
    static QStringList AutoTexts(TCaQuota* AQuota)
    {
        QStringList texts;
        for (int i = 0; i < AQuota->AutoAdjustList()->Count(); ++i) {
            auto* a = dynamic_cast<TCaAutoAdjust*>(AQuota->AutoAdjustList()->GetItem(i));
            texts.append(QStringList({a->GetExpr(), a->GetName(), a->GetBase(), a->GetDelta(), a->GetUnits(), a->GetMode(),
                                      a->GetBeforeName(), a->GetAfterName(), a->GetMinus() ? U("T") : U("F")})
                             .join(u'|'));
        }
        return texts;
    }

    std::unique_ptr<TTestProject> Project;
};

TEST_F(QDDELibraryAdjust, OfferedAdjustmentsFollowTheProjectsLibrary)
{
    // One database holds the rows of both conversion tables and serves each case; only the library
    // name and speciality of the quota's project vary.
    const QString path = Libs.MakeQuotaLib(QuotaLibFujian2017, U("闽安装2017"), AdjustRows());
    TBaseDB* db = Open(path);
    ASSERT_NE(db, nullptr);
    // The second text has an empty field before "长" because its row holds an empty text in that
    // column.
    const QStringList fromAutoAdjust = {U("X|截面|2.5|1.5|mm2|靠上取整|2.5|{d}|T"), U("Y|长度|10|5|m|四舍五入||长|F")};
    // The first case reads "AutoAdjust" although its speciality has a row in "AutoConver": with
    // this library the speciality plays no part. In the last case no row carries the speciality
    // "无", so the list is empty.
    const struct {
        const char* Lib;
        const char* Spec;
        QStringList Auto;
    } cases[] = {
        {"福建版安装2017定额库", "闽安装2012", fromAutoAdjust},
        // Any other library reads the conversions of its speciality.
        {"福建版安装2012定额库", "闽安装2012", {U("C|转换|16|2|mm||a|b|T")}},
        {"海南2017安装定额", "其他", {U("D|他|1|1|m||||T")}},
        {"福建版安装2002定额库", "无", {}},
    };
    for (const auto& c : cases) {
        TCaQuota* quota = QuotaOf(U(c.Lib), U(c.Spec));
        quota->InitAdjustForQuota(db, U("4-1"));
        // The standard adjustments in the order of the result rows.
        EXPECT_EQ(StdNames(quota), QStringList({U("甲调整:R*1.1"), U("丙调整:R*1.3")})) << c.Lib;
        EXPECT_EQ(AutoTexts(quota), c.Auto) << c.Lib;
        EXPECT_EQ(quota->AdjustList()->Count(), 1) << "the applied adjustments stay";
    }

    // A quota of no project reads "AutoAdjust"; asked again, the lists are made anew.
    TCaQuota loose;
    loose.SetSpec(U("闽安装2012"));
    loose.InitAdjustForQuota(db, U("4-1"));
    loose.InitAdjustForQuota(db, U("4-1"));
    // Two calls still give two conversions, so the lists are emptied before they are filled.
    EXPECT_EQ(AutoTexts(&loose), fromAutoAdjust);
    EXPECT_EQ(StdNames(&loose).size(), 2);
    loose.InitAdjustForQuota(db, U("4-2"));
    EXPECT_EQ(StdNames(&loose), QStringList{U("乙调整:R*1.2")});
    // "AutoAdjust" has no row for 4-2. The "AutoConver" row for it is not read, because this quota
    // belongs to no project.
    EXPECT_EQ(AutoTexts(&loose), QStringList());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

TEST_F(QDDELibraryAdjust, AMissingTableLeavesItsListEmpty)
{
    QStringList statements = AdjustRows();
    // The drops come after the inserts, so the tables exist while their rows are added and are
    // gone when the quota is read.
    statements << U("drop table \"QAdjust\"") << U("drop table \"AutoConver\"");
    const QString path = Libs.MakeQuotaLib(QuotaLibFujian2012, U("闽安装2012"), statements);
    TBaseDB* db = Open(path);
    ASSERT_NE(db, nullptr);

    // No standard adjustments; the conversions of "AutoAdjust" still come.
    TCaQuota loose;
    AddApplied(&loose);
    loose.InitAdjustForQuota(db, U("4-1"));
    EXPECT_EQ(StdNames(&loose), QStringList());
    EXPECT_EQ(AutoTexts(&loose).size(), 2);
    EXPECT_EQ(loose.AdjustList()->Count(), 1);
    // Only the query on "QAdjust" fails. A quota without a project does not ask "AutoConver", so
    // that missing table adds no second message.
    EXPECT_EQ(Shown.size(), 1) << "the factory reports the failed query";

    // Both tables missing: both lists empty, the ones read before are gone.
    TCaQuota* quota = QuotaOf(QuotaLibFujian2012, U("闽安装2012"));
    // An offered adjustment is put in beforehand. The count of 0 below then shows that the list is
    // emptied even when its query fails.
    auto offered = std::make_unique<TCaStdAdjust>();
    offered->SetOwner(quota->StdAdjustList());
    ASSERT_GE(quota->StdAdjustList()->IOwningList::Add(std::move(offered)), 0);
    quota->InitAdjustForQuota(db, U("4-1"));
    EXPECT_EQ(quota->StdAdjustList()->Count(), 0);
    EXPECT_EQ(quota->AutoAdjustList()->Count(), 0);
    EXPECT_EQ(quota->AdjustList()->Count(), 1);

    // No database at all.
    quota->InitAdjustForQuota(nullptr, U("4-1"));
    // Without a database the applied adjustments are left alone as well.
    EXPECT_EQ(quota->AdjustList()->Count(), 1);
}

TEST_F(QDDELibraryRead, BillItemsOfARealBillLibrary)
{
    // "O''1" in the statements stores the number O'1. The content of "C9" belongs to a
    // characteristic that no bill item here uses, so it must not turn up. The first bill item gets
    // one measure rule and the second gets two.
    const QString path = Libs.MakeListLib(
        ListLib2013,
        {U("insert into \"Listing\" values ('030411001', '配管', 'm', '030411', 'PG')"),
         U("insert into \"Listing\" values ('O''1', '引号', '个', '0304', 'YH')"),
         U("insert into \"Character\" values ('C1', '名称')"), U("insert into \"Character\" values ('C2', '材质')"),
         U("insert into \"CharacterContent\" values ('C2', '钢管')"),
         U("insert into \"CharacterContent\" values ('C2', 'PVC管')"),
         U("insert into \"CharacterContent\" values ('C9', '别的')"),
         U("insert into \"ListCharacter\" values ('030411001', 'C1')"),
         U("insert into \"ListCharacter\" values ('030411001', 'C2')"),
         U("insert into \"ListCharacter\" values ('O''1', 'C1')"),
         U("insert into \"WorkContent\" values ('W1', '电线管路敷设')"), U("insert into \"WorkContent\" values ('W2', null)"),
         U("insert into \"ListWork\" values ('030411001', 'W1', 1)"), U("insert into \"ListWork\" values ('030411001', 'W2', 2)"),
         U("insert into \"MeasureRule\" values ('M1', '按长度')"), U("insert into \"MeasureRule\" values ('M2', '按数量')"),
         U("insert into \"ListMeasureRule\" values ('030411001', 'M1')"),
         U("insert into \"ListMeasureRule\" values ('O''1', 'M1')"),
         U("insert into \"ListMeasureRule\" values ('O''1', 'M2')")});
    ASSERT_TRUE(TCaQDDELibrary::IsValidListLib(ListLib2013));

    TCaListing item;
    ASSERT_TRUE(item.ReadDataFromDB(path, U("Listing"), U("030411001"), QString(), QString()));
    EXPECT_EQ(item.GetName(), U("配管"));
    EXPECT_EQ(item.GetDataSrc(), dsSysDB);
    EXPECT_EQ(item.GetWorkContent(), QStringList{U("电线管路敷设")}) << "a null work content adds nothing";
    // The characteristics are filled by ReadDataFromDB itself, while the measure rule needs a call
    // of its own below.
    TCaCharactorList* chars = item.CharactorList();
    ASSERT_EQ(chars->Count(), 2);
    EXPECT_EQ(chars->NameList(), QStringList({U("名称"), U("材质")}));
    // A characteristic with no contents at all is there with an empty list.
    EXPECT_EQ(chars->Item(0)->GetContentList(), QStringList());
    QStringList contents = chars->Item(1)->GetContentList();
    // The contents are sorted so that the test does not depend on the order in which the rows
    // come.
    contents.sort();
    EXPECT_EQ(contents, QStringList({U("PVC管"), U("钢管")}));
    item.ReadMeasureRuleFromDB(path);
    EXPECT_EQ(item.GetMeasureRule(), U("按长度"));

    // The quote is matched literally; two measure rules leave the rule as it was.
    TCaListing quoted;
    // A rule set beforehand shows whether the ambiguous result overwrites it.
    quoted.SetMeasureRule(U("原有"));
    ASSERT_TRUE(quoted.ReadDataFromDB(path, U("Listing"), U("O'1"), QString(), QString()));
    EXPECT_EQ(quoted.GetName(), U("引号"));
    // The quote must be matched in the lookup of the characteristics too, not only in that of the
    // bill item.
    EXPECT_EQ(quoted.CharactorList()->NameList(), QStringList{U("名称")});
    quoted.ReadMeasureRuleFromDB(path);
    EXPECT_EQ(quoted.GetMeasureRule(), U("原有"));

    // A bill item found nowhere.
    TCaListing missing;
    // A missing bill item is filled in like a missing quota, under a name of its own, and shows no
    // message either.
    EXPECT_FALSE(missing.ReadDataFromDB(path, U("Listing"), U("999"), QString(), QString()));
    EXPECT_EQ(missing.GetName(), U("补充清单"));
    EXPECT_EQ(missing.GetUnits(), U("m"));
    EXPECT_EQ(missing.GetDataSrc(), dsNone);
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
}

} // namespace
