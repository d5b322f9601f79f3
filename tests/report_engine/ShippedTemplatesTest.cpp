/*
 * Checks the shipped print templates from two sides. As bytes, each file on disk must equal what
 * ShippedReportTemplates() generates and what TCaReportTemplate writes after reading it. As
 * working reports, each is loaded over bare datasets with the variables of Print.dict, laid out,
 * and its page texts read back. A template changed on disk alone or in the generator alone
 * therefore fails the first test.
 */
#include "Forms/reports/engine/unDictionary.h"
#include "Forms/reports/engine/unReport.h"
#include "ShippedReportTemplates.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
QString Library() { return DataDir() + U("/报表/打印模板库/"); }

} // namespace

TEST(ShippedTemplates, AreWhatTheGeneratorWritesAndReadBackToTheirOwnBytes)
{
    const auto shipped = ShippedReportTemplates();
    ASSERT_EQ(shipped.size(), size_t(12));
    for (const auto& [path, bytes] : shipped) {
        EXPECT_EQ(ReadFileBytes(Library() + path), bytes) << path.toStdString() << ": run mkreporttemplates again";
        TCaReportTemplate t;
        t.LoadFromFile(Library() + path);
        // Reading and writing again must give the same bytes, so the generator's formatting and
        // that of SaveToBytes() have to change together.
        EXPECT_EQ(t.SaveToBytes(), bytes) << path.toStdString();
    }
}

// Every shipped template loads over the data module's datasets and lays out with the shipped
// dictionary's variables only.
TEST(ShippedTemplates, LoadAndPrepareWithTheShippedDictionary)
{
    TDictionary dict;
    ASSERT_TRUE(dict.LoadFromFile(Library() + U("Print.dict")));
    for (const auto& entry : ShippedReportTemplates()) {
        const QString path = entry.first;
        TCaReport report;
        std::vector<std::unique_ptr<TCaReportDataSet>> datasets;
        for (const char* n : {"dstSummaryPlain", "dstFloorSummary", "dstLoopSummary", "dstListingSummary", "dstQuotaSummary",
                              "dstListingQuotaSummary", "dstElectricSummary", "dstWeakElectricSummary", "dstWaterSummary",
                              "dstFireSummary", "dstAirSummary", "dstOtherSummary"}) {
            datasets.push_back(std::make_unique<TCaReportDataSet>(QString::fromLatin1(n)));
            report.AddDataSet(datasets.back().get());
        }
        // Each variable gets an empty text, since only the name counts here: a template that uses
        // a name outside the dictionary must not pass.
        for (int c = 0; c < dict.ItemCount(); ++c)
            for (int v = 0; v < dict.GetItem(c)->ItemCount(); ++v)
                report.AddVariable(dict.GetItem(c)->GetItem(v)->chnName, QString());
        ASSERT_NO_THROW(report.LoadFromFile(Library() + path)) << path.toStdString();
        const TCaReportBand* master = report.FindObject(U("MasterData1"));
        ASSERT_TRUE(master) << path.toStdString();
        EXPECT_EQ(master->Kind, bkMasterData);
        ASSERT_NO_THROW(report.PrepareReport()) << path.toStdString();
        // The datasets are given no rows, yet title, column heading and page footer must still be
        // laid out on one page. For 汇总表.fr3 the first text has to be 汇总表.
        ASSERT_EQ(report.PageCount(), 1);
        const QStringList texts = report.PageTexts(0);
        const QString name = QFileInfo(path).completeBaseName();
        EXPECT_EQ(texts.first(), name);
        EXPECT_TRUE(texts.contains(U("构件信息")));
        EXPECT_EQ(texts.last(), U("第1页，共1页"));
    }
}
