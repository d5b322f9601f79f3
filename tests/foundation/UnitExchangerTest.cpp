/*
 * Checks a converter of measuring units that is filled from a system data table, and a string hash
 * table with chained entries. The unit tests read a shipped or hand-made table through
 * ReadOptionFromStbFile and then ask for factors, matches and counts, so reading has to come
 * before asking. An empty unit table still answers, with factor 1. The hash tests go through
 * ValueOf and Modify, and also follow the links from FindLink, since an entry hidden by a newer
 * one with the same key shows up only there.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaHashTableString.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString ShippedSysData() { return testsupport::DataDir() + QStringLiteral("/系统数据/SysData.stb"); }

// A unit table of the given rows (name, symbol, base unit, factor).
void AddUnitTable(TCaStbFile& file, std::initializer_list<std::array<const char*, 4>> rows)
{
    // The table is filled while this function owns it; the move at the end hands it to the file,
    // so it must not be touched after that.
    auto table = std::make_unique<TCaStbRecordSet>();
    table->SetName("UNITS");
    table->SetCaption("单位转化");
    // The order of these fields fixes the column numbers: SetValue below writes by index 0 to 3,
    // in the order name, symbol, base unit, factor.
    for (const char* f : {"单位", "符号", "国际单位", "换算系数"})
        table->AddField(QString::fromUtf8(f), false, true);
    for (const auto& r : rows) {
        TCaStbRecord* rec = table->Append();
        for (int i = 0; i < 4; ++i)
            rec->SetValue(i, QString::fromUtf8(r[size_t(i)]));
    }
    file.Append(std::move(table));
}

} // namespace

TEST(UnitExchanger, ConversionsWithTheShippedUnitTable)
{
    TCaStbFile file;
    ASSERT_EQ(file.ReadFromXMLFile(ShippedSysData()), 0);
    TCaUnitExchanger units;
    units.ReadOptionFromStbFile(&file);
    // An empty table would answer 1 for every pair, so the rows below that expect 1 would pass
    // without testing anything.
    ASSERT_GT(units.Count(), 0);

    struct Case {
        const char* from;
        const char* to;
        double factor;
    };
    // With a shared base unit the factor is the source's coefficient divided by the target's: m2
    // to 平方厘米 is 1 / 0.0001 = 10000. Pairs that can't be converted give 1, not an error.
    const Case cases[] = {
        {"mm", "m", 0.001},
        {"m", "mm", 1000},
        {"2m", "mm", 1000},   // the count in front is cut off first
        {"100m", "m", 1},
        {"M", "MM", 1000},    // unit names compare ignoring case
        {"km", "m", 1000},
        {"米", "毫米", 1000},
        {"厘米", "mm", 10},
        {"m2", "平方厘米", 10000},
        {"㎡", "m2", 1},
        {"mm²", "m2", 0.000001},
        {"m3", "L", 1000},
        {"t", "kg", 1000},
        {"公斤", "吨", 0.001},
        {"m", "m2", 1},       // different base units
        {"个", "台", 1},
        {"m", "尺", 1},       // not in the table
        {"", "m", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(units.UnitsExchange(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), c.factor)
            << c.from << " -> " << c.to;

    EXPECT_TRUE(units.MatchUnits("m", "km"));
    EXPECT_TRUE(units.MatchUnits("10m", "毫米"));
    // UnitsExchange gives 1 for this pair too, so a factor of 1 doesn't tell whether two units
    // belong together; MatchUnits does.
    EXPECT_FALSE(units.MatchUnits("个", "台"));
    EXPECT_FALSE(units.MatchUnits("m", "kg"));
    EXPECT_TRUE(units.MatchUnits("m", "m2")) << "the first text occurs in the second";

    const TCaUnitItem* mm = units.FindItemByName("MM");
    ASSERT_NE(mm, nullptr);
    // The lookup ignores case, but the item keeps the spelling of the table.
    EXPECT_EQ(mm->GetName(), "mm");
    EXPECT_EQ(mm->GetUnitChar(), "mm");
    EXPECT_EQ(mm->GetNationUnit(), "m");
    EXPECT_DOUBLE_EQ(mm->GetCoef(), 0.001);
    EXPECT_EQ(mm->GetOwner(), &units);
    // Name and symbol are separate columns: the item found as mm2 shows the symbol mm².
    EXPECT_EQ(units.FindItemByName("mm2")->GetUnitChar(), "mm²");
    EXPECT_EQ(units.FindItemByName("尺"), nullptr);
}

TEST(UnitExchanger, CountsAndMatchesOfUnitTexts)
{
    TCaStbFile file;
    // Rows made for the edges: a zero and a negative factor on base unit m, and two units whose
    // base unit is empty.
    AddUnitTable(file, {{"mm", "mm", "m", "0.001"}, {"m", "m", "m", "1"}, {"zero", "z", "m", "0"},
                        {"neg", "n", "m", "-2"}, {"x", "x", "", "1"}, {"y", "y", "", "2"}});
    TCaUnitExchanger units;
    units.ReadOptionFromStbFile(&file);
    ASSERT_EQ(units.Count(), 6);

    struct NumCase {
        const char* text;
        int count;
    };
    // Only digits at the very start count. 2.5m stops at the point and gives 2, a leading blank or
    // letter gives 1, and a count of 0 is also taken as 1.
    const NumCase nums[] = {{"3根", 3}, {"12根管", 12}, {"根", 1}, {"m", 1}, {"0m", 1}, {"10m", 10},
                            {"2.5m", 2}, {"100", 100}, {"", 1}, {" 5m", 1}, {"x3根", 1}};
    for (const NumCase& c : nums)
        EXPECT_EQ(units.GetUnitNum(QString::fromUtf8(c.text)), c.count) << c.text;

    struct StripCase {
        const char* text;
        const char* stripped;
    };
    // Stripping isn't the mirror of counting: GetUnitNum reads 3 from 3根, yet here that text stays
    // whole. A text of digits alone becomes empty.
    const StripCase strips[] = {{"2m", "m"}, {"100m2", "m2"}, {"m", "m"}, {"123", ""},
                                {"3根", "3根"}, {"2.5m", ".5m"}, {"-m", "-m"}, {"", ""}};
    for (const StripCase& c : strips)
        EXPECT_EQ(StripUnitCount(QString::fromUtf8(c.text)), QString::fromUtf8(c.stripped)) << c.text;

    EXPECT_DOUBLE_EQ(units.UnitsExchange("zero", "m"), 1) << "a factor of 0 converts nothing";
    // Dividing by the factor -2 would give -0.5; a negative factor counts as no conversion, like
    // 0.
    EXPECT_DOUBLE_EQ(units.UnitsExchange("m", "neg"), 1);
    // The coefficients are 1 and 2, so the result is 1 / 2 = 0.5.
    EXPECT_DOUBLE_EQ(units.UnitsExchange("x", "y"), 0.5) << "two empty base units are the same";
    EXPECT_TRUE(units.MatchUnits("zero", "mm")) << "matching looks at the base unit only";

    EXPECT_TRUE(units.MatchUnits("abc", "xabcx")) << "units not in the table: the first inside the second";
    // This text comparison respects case, while the lookup by unit name ignores it.
    EXPECT_FALSE(units.MatchUnits("abc", "xABCx"));
    EXPECT_FALSE(units.MatchUnits("xabcx", "abc"));
    EXPECT_FALSE(units.MatchUnits("", "m")) << "an empty first text never matches";
    EXPECT_FALSE(units.MatchUnits("12", "12")) << "a number alone strips to an empty unit";
}

TEST(UnitExchanger, ReadingTheTable)
{
    TCaUnitExchanger units;
    // A null file is accepted and leaves the table empty.
    units.ReadOptionFromStbFile(nullptr);
    EXPECT_EQ(units.Count(), 0);

    TCaStbFile noTable;
    units.ReadOptionFromStbFile(&noTable);
    EXPECT_EQ(units.Count(), 0);

    // A missing or damaged system data file leaves the unit table empty.
    QTemporaryDir dir;
    testsupport::WriteFileBytes(dir.filePath("SysData.stb"), "<broken");
    TCaStbFile damaged;
    // An unreadable file is reported by the return value -1, where a good read gives 0; the file
    // object can still be passed on.
    EXPECT_EQ(damaged.ReadFromXMLFile(dir.filePath("SysData.stb")), -1);
    units.ReadOptionFromStbFile(&damaged);
    EXPECT_EQ(units.Count(), 0);
    EXPECT_DOUBLE_EQ(units.UnitsExchange("m", "mm"), 1);

    TCaStbFile bad;
    // The comma makes 0,001 no valid number. The row for m comes first and is already stored when
    // the second row throws, so the table is left partly filled.
    AddUnitTable(bad, {{"m", "m", "m", "1"}, {"mm", "mm", "m", "0,001"}});
    EXPECT_THROW(units.ReadOptionFromStbFile(&bad), EConvertError);
    EXPECT_EQ(units.Count(), 1) << "the units before the bad factor stay";
}

TEST(HashTableString, AddFindModifyAndClear)
{
    TCaHashTableString table(1024);
    EXPECT_EQ(table.BucketCount(), 1024);
    // The marker text shows that a failed ValueOf leaves its output argument alone.
    QString v = "untouched";
    EXPECT_FALSE(table.ValueOf("k", v));
    EXPECT_EQ(v, "untouched");
    EXPECT_FALSE(table.Modify("k", "x"));
    EXPECT_FALSE(table.ValueOf("k", v)) << "Modify adds nothing";

    table.Add("k", "1");
    table.Add("K", "upper");
    table.Add("k", "2");
    ASSERT_TRUE(table.ValueOf("k", v));
    EXPECT_EQ(v, "2") << "the newest entry hides the older one";
    EXPECT_TRUE(table.ValueOf("K", v));
    EXPECT_EQ(v, "upper") << "keys compare exactly";
    EXPECT_TRUE(table.Modify("k", "3"));
    // FindLink returns the address of the link that holds the entry, not the entry itself, so it
    // is dereferenced twice to reach the value.
    TCaHashTableString::TLink* link = table.FindLink("k");
    ASSERT_TRUE(*link);
    EXPECT_EQ((*link)->Value, "3");
    // The hidden entry keeps its value.
    TCaHashTableString::TEntry* older = (*link)->Next.get();
    // Entries with other keys can share the chain, so the walk passes over them until the key
    // fits.
    while (older && older->Key != "k")
        older = older->Next.get();
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->Value, "1");

    EXPECT_FALSE(*table.FindLink("missing")) << "the empty link at the end of the chain";
    table.Clear();
    EXPECT_EQ(table.BucketCount(), 1024);
    EXPECT_FALSE(table.ValueOf("k", v));
    table.Add("k", "again");
    EXPECT_TRUE(table.ValueOf("k", v));
    EXPECT_EQ(v, "again");
}

// A table gets its buckets with its first entry: before, it answers as an empty one, and
// clearing it in between changes nothing.
TEST(HashTableString, ATableAnswersTheSameBeforeAndAfterItsFirstEntry)
{
    TCaHashTableString table(64);
    QString v = "untouched";
    table.Clear();
    EXPECT_EQ(table.BucketCount(), 64);
    EXPECT_FALSE(table.ValueOf("k", v));
    EXPECT_FALSE(table.Modify("k", "x"));
    EXPECT_EQ(v, "untouched");
    // The second round fills the table again after it was cleared twice in a row, and must behave
    // exactly like the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        table.Add("k", "1");
        table.Add("j", "2");
        ASSERT_TRUE(table.ValueOf("k", v));
        EXPECT_EQ(v, "1");
        EXPECT_TRUE(table.Modify("j", "3"));
        ASSERT_TRUE(table.ValueOf("j", v));
        EXPECT_EQ(v, "3");
        table.Clear();
        table.Clear();
        EXPECT_FALSE(table.ValueOf("k", v));
        EXPECT_FALSE(*table.FindLink("j"));
        EXPECT_EQ(table.BucketCount(), 64);
    }
}

TEST(HashTableString, HashAndOneBucket)
{
    TCaHashTableString table(1);
    EXPECT_EQ(table.HashOf(""), 0u);
    // The hash starts at 0, so a leaves 97. For b it is shifted to 388 and combined with 98, which
    // gives 486.
    EXPECT_EQ(table.HashOf("ab"), ((97u << 2) ^ 98u));
    // The rotation keeps 32 bits: after 16 characters the first comes round again.
    quint32 h = 0;
    const QString key = QStringLiteral("一个很长的键，用来检验旋转是否保留三十二位ABCDEFG");
    // The same calculation by hand. The key has 28 characters at two bits each, so the rotation
    // passes the full 32 bits.
    for (QChar c : key)
        h = ((h << 2) | (h >> 30)) ^ c.unicode();
    EXPECT_EQ(table.HashOf(key), h);

    // Every key in one chain, many entries: still found, and freed without deep recursion.
    for (int i = 0; i < 200000; ++i)
        table.Add(QString::number(i), QString::number(i * 2));
    QString v;
    // Key 0 went in first and 199999 last, so the two lookups cover both ends of the insertion
    // order.
    ASSERT_TRUE(table.ValueOf("0", v));
    EXPECT_EQ(v, "0");
    ASSERT_TRUE(table.ValueOf("199999", v));
    EXPECT_EQ(v, "399998");
    // Links that own their successor would by default be destroyed one inside the other, 200000
    // calls deep here, which can exhaust the stack.
    table.Clear();
    EXPECT_FALSE(table.ValueOf("0", v));

    TCaHashTableString none(0);
    EXPECT_EQ(none.BucketCount(), 1) << "a table without buckets would divide by zero";
    none.Add("a", "b");
    EXPECT_TRUE(none.ValueOf("a", v));
}
