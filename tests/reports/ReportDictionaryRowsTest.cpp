// The shipped dictionary names, for every bill and system-number category, properties that the
// rows of its dataset publish.
#include "Forms/reports/engine/unDictionary.h"
#include "Forms/reports/unCaLoopReportView.h"
#include "Forms/reports/unCaQDDEReportView.h"
#include "ReportTestSupport.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "TestSupport.h"

using namespace reporttest;
using namespace summarytreetest;

namespace {

// The names of the category's variables (after the "_") with their English names.
QList<std::pair<QString, QString>> VariablesOf(const TDictionary& ADict, const QString& ACategory)
{
    QList<std::pair<QString, QString>> vars;
    const TCategory* category = ADict.FindCategory(ACategory);
    EXPECT_TRUE(category) << ACategory.toStdString();
    for (int i = 0; category && i < category->ItemCount(); ++i) {
        const TVariable* v = category->GetItem(i);
        vars.append({v->chnName.mid(v->chnName.indexOf(u'_') + 1), v->engName});
    }
    return vars;
}

// The speciality and the chosen summary result are the print module's values, alike for every row.
bool IsModuleValue(const QString& AProp) { return AProp == U("Spec") || AProp == U("SumName"); }

bool Publishes(TObject* ARow, const QString& AProp)
{
    QVariant value;
    return GetPropValue(ARow, AProp, value) == 0;
}

class ReportDictionaryRowsTest : public ReportProjectTest {
protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        ASSERT_TRUE(FDict.LoadFromFile(testsupport::DataDir() + U("/报表/打印模板库/Print.dict")));
    }
    TDictionary FDict;
};

} // namespace

TEST_F(ReportDictionaryRowsTest, BillCategoriesReadTheBillRows)
{
    const QList<std::pair<QString, QString>> expected{
        {U("序号"), U("ItemIndex")},       {U("构件信息"), U("DisplayName")}, {U("计算式"), U("TotalQtyExpr")},
        {U("单位"), U("Units")},           {U("工程量"), U("Qty")},           {U("项目编码"), U("DispCode")},
        {U("项目特征"), U("ListingCharText")}, {U("专业"), U("Spec")}};
    TCaQDDEItem row;
    TCaListing bill;
    TCaQuota quota;
    for (const char* category : {"清单定额项目汇总表", "清单项目汇总表", "定额项目汇总表"}) {
        SCOPED_TRACE(category);
        const auto vars = VariablesOf(FDict, U(category));
        EXPECT_EQ(vars, expected);
        for (const auto& [name, prop] : vars) {
            if (IsModuleValue(prop))
                continue;
            EXPECT_TRUE(Publishes(&row, prop)) << prop.toStdString();
            // Outside budget projects the rows are the items themselves; their number is the
            // record's, which the report module gives, and a quota has no characteristics.
            if (prop == U("ItemIndex"))
                continue;
            EXPECT_TRUE(Publishes(&bill, prop)) << prop.toStdString();
            if (prop != U("ListingCharText")) {
                EXPECT_TRUE(Publishes(&quota, prop)) << prop.toStdString();
            }
        }
    }
}

TEST_F(ReportDictionaryRowsTest, SystemCategoriesReadTheLoopRows)
{
    TCaLoopReportItem row;
    for (const char* category : {"电气系统工程量汇总表", "弱电系统工程量汇总表", "给排水系统工程量汇总表",
                                 "消防系统工程量汇总表", "通风空调系统工程量汇总表", "其它系统工程量汇总表"}) {
        SCOPED_TRACE(category);
        const auto vars = VariablesOf(FDict, U(category));
        for (const auto& [name, prop] : {std::pair{"序号", "ItemIndex"}, std::pair{"构件信息", "Name"},
                                         std::pair{"工程量", "TotalQty"}, std::pair{"单位", "Units"}})
            EXPECT_TRUE(vars.contains(std::pair{U(name), U(prop)})) << name;
        for (const auto& [name, prop] : vars)
            if (!IsModuleValue(prop)) {
                EXPECT_TRUE(Publishes(&row, prop)) << prop.toStdString();
            }
    }
}
