/*
 * Checks the shipped print dictionary against its sources and users. The text listing, read by
 * ReadPrintDictListing, must save to exactly the bytes of the shipped file; the loaded file must
 * hold the categories and variables that reports ask for; and a faulty listing must be refused
 * with the line at fault.
 */
#include "Forms/reports/engine/unDictionary.h"
#include "PrintDictListing.h"
#include "TestSupport.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QString ShippedFile() { return DataDir() + U("/报表/打印模板库/Print.dict"); }

} // namespace

TEST(ShippedDictionary, IsWhatTheListingGives)
{
    TDictionary listed;
    QString error;
    ASSERT_TRUE(ReadPrintDictListing(ReadFileBytes(DataDir() + U("/../scripts/printdict/PrintDict.txt")), listed, error))
        << error.toStdString();
    // The comparison is byte for byte, so a change to the listing or to how TDictionary saves
    // fails here until the shipped file is made again.
    EXPECT_EQ(ReadFileBytes(ShippedFile()), listed.SaveToBytes()) << "run mkprintdict again";
}

TEST(ShippedDictionary, HoldsTheReportCategories)
{
    TDictionary d;
    ASSERT_TRUE(d.LoadFromFile(ShippedFile()));
    QStringList names;
    for (int i = 0; i < d.ItemCount(); ++i)
        names << d.GetItem(i)->Name();
    for (const char* n : {"项目", "项目概况", "计算书行", "工程量", "构件工程量", "清单定额项目汇总表", "清单项目汇总表",
                          "定额项目汇总表", "系统回路汇总表", "楼层汇总表", "位置汇总表", "汇总表", "电气系统工程量汇总表",
                          "弱电系统工程量汇总表", "给排水系统工程量汇总表", "消防系统工程量汇总表",
                          "通风空调系统工程量汇总表", "其它系统工程量汇总表", "重叠构件汇总表"})
        EXPECT_TRUE(names.contains(U(n))) << n;
    // The 19 names above are distinct, so finding each of them and counting 19 rules out extra and
    // repeated categories.
    EXPECT_EQ(names.size(), 19);

    // The rows of the plain, floor and system-number summaries answer these properties.
    for (const char* c : {"汇总表", "楼层汇总表", "系统回路汇总表"}) {
        const QString cat = U(c);
        const std::pair<const char*, const char*> vars[] = {
            {"序号", "Sno"}, {"构件信息", "Name"}, {"计算式", "CalcExpr"}, {"单位", "Units"}, {"工程量", "TotalQty"}};
        for (const auto& [chn, eng] : vars) {
            // Variables are looked up by category and name joined with an underscore, such as
            // 汇总表_序号, which must map to Sno.
            const TVariable* v = d.FindVar(cat + u'_' + U(chn));
            ASSERT_TRUE(v) << c << chn;
            EXPECT_EQ(v->engName, QString::fromLatin1(eng));
        }
    }
    const TCategory* overlap = d.FindCategory(U("重叠构件汇总表"));
    ASSERT_TRUE(overlap);
    QStringList vars;
    for (int i = 0; i < overlap->ItemCount(); ++i)
        vars << overlap->GetItem(i)->chnName + u'=' + overlap->GetItem(i)->engName;
    // Comparing whole lists fixes the order of the variables as well as their names.
    EXPECT_EQ(vars, (QStringList{U("重叠构件汇总表_序号=ItemIndex"), U("重叠构件汇总表_图纸名称=BlueprintName"),
                                U("重叠构件汇总表_构件名称=CompName"), U("重叠构件汇总表_数量=RepeatCount")}));
}

TEST(ShippedDictionary, ListingErrorsNameTheLine)
{
    struct Case { const char* listing; const char* error; };
    const Case cases[] = {
        {"# c\nK\tv\tE\n", "line 2: expected category, variable, English name and type"},
        {"K\tv\tE\t整数型\n", "line 1: unknown type \"整数型\""},
        {"K\tv\tE\t文本型\n\nK\tv\tF\t数字型\n", "line 3: \"K_v\" is listed twice"},
    };
    for (const Case& k : cases) {
        TDictionary d;
        QString error;
        EXPECT_FALSE(ReadPrintDictListing(QByteArray(k.listing), d, error));
        EXPECT_EQ(error, U(k.error));
    }
}
