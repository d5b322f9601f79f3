// Guidance of library summaries: adding a bill, choosing guide items to delete, copying one.
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "BusiModel/quantities/unCaSysStoreGuidance.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "TestQDDELibs.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The literals hold Chinese text as UTF-8 bytes, so they need this conversion.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// Appends a condition of the given name. The order of calls matters to the sum code test, and the
// owner is set before the move because the pointer is null afterwards.
void AddCond(TCaSysCompSummary& ASummary, const char* AName)
{
    auto cond = std::make_unique<TCaCompSumCond>();
    cond->SetName(U(AName));
    cond->SetOwner(ASummary.GetCompSumCondList());
    ASummary.GetCompSumCondList()->IOwningList::Add(std::move(cond));
}

// The library is created and looked up under this same name.
const QString Lib = QStringLiteral("测试清单库");

// Turns an item into bytes so that two items can be compared as a whole instead of getter by
// getter.
QByteArray WriteXML(TObject* AItem)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(SaveToXMLStream(AItem, &buf), 0);
    return buf.data();
}

// A bill library holding the numbers the cases use.
class SysStoreGuidance : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStringList rows;
        // "1" to "3" give three separate guide items for the ticking case, and "x1" has a letter
        // for the comparison ignoring case.
        for (const char* no : {"030411001", "1", "2", "3", "x1"})
            rows << QStringLiteral("insert into \"Listing\" (\"No\", \"Name\", \"Unit\") values ('%1', '配管', 'm')")
                        .arg(QString::fromLatin1(no));
        FLibs.MakeListLib(Lib, rows);
    }
    testsupport::TTestQDDELibs FLibs;
};

} // namespace

// The bill prefers "工程量" and its quota item "定额工程量"; without the preferred name each takes the
// first condition, and without conditions the code is empty. With "长度" and "个数" both get "长度".
TEST_F(SysStoreGuidance, SumCodesFollowTheConditions)
{
    struct Case {
        std::vector<const char*> conds;
        const char* bill;
        const char* quota;
    };
    const Case cases[] = {
        {{"长度", "工程量", "定额工程量"}, "工程量", "定额工程量"},
        {{"长度", "个数"}, "长度", "长度"},
        {{"定额工程量"}, "定额工程量", "定额工程量"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        // A fresh summary for each case, as one already holding the bill would be skipped.
        TCaSysCompSummary summary;
        for (const char* name : c.conds)
            AddCond(summary, name);
        EXPECT_EQ(AddListingGuid({&summary}, QStringLiteral("030411001"), Lib), agAdded);
        ASSERT_EQ(summary.GuidItems()->Count(), 1);
        TCaGuidItem* item = summary.GuidItems()->GetGuidItem(0);
        EXPECT_EQ(item->GetListCode(), QStringLiteral("030411001"));
        EXPECT_EQ(item->GetSpec(), U("清单"));
        EXPECT_EQ(item->GetSumCode(), U(c.bill));
        ASSERT_EQ(item->Count(), 1);
        EXPECT_EQ(item->GetGuidItem(0)->GetName(), U("定额"));
        EXPECT_EQ(item->GetGuidItem(0)->GetSumCode(), U(c.quota));
    }
}

TEST_F(SysStoreGuidance, TargetsHoldingTheBillAreSkipped)
{
    TCaSysCompSummary a, b;
    ASSERT_EQ(AddListingGuid({&a}, QStringLiteral("030411001"), Lib), agAdded);
    // Numbers compare ignoring case.
    EXPECT_EQ(AddListingGuid({&a, &a}, QStringLiteral("030411001"), Lib), agAllHaveIt);
    // One target that takes the bill is enough for agAdded: a is skipped, b gets it at its first
    // mention and is skipped at the second, so both end with one item.
    EXPECT_EQ(AddListingGuid({&a, &b, &b}, QStringLiteral("030411001"), Lib), agAdded);
    EXPECT_EQ(a.GuidItems()->Count(), 1);
    EXPECT_EQ(b.GuidItems()->Count(), 1);
    EXPECT_EQ(AddListingGuid({&a}, QString(), Lib), agNoNumber);
    ASSERT_EQ(AddListingGuid({&a}, QStringLiteral("x1"), Lib), agAdded);
    EXPECT_EQ(AddListingGuid({&a}, QStringLiteral("X1"), Lib), agAllHaveIt);
}

TEST_F(SysStoreGuidance, TickedQuotaRowChoosesItsGuideItem)
{
    TCaSysCompSummary summary;
    for (const char* no : {"1", "2", "3"})
        ASSERT_EQ(AddListingGuid({&summary}, QString::fromLatin1(no), Lib), agAdded);
    TCaGuidItemList* list = summary.GuidItems();
    EXPECT_TRUE(TickedGuidItems(list).isEmpty());
    // Only the quota row below item "2" is ticked, yet the result holds the bill item above it.
    list->GetGuidItem(1)->GetGuidItem(0)->SetSelected(true);
    const QList<TCaGuidItem*> chosen = TickedGuidItems(list);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0]->GetListCode(), QStringLiteral("2"));
    EXPECT_EQ(list->Remove(chosen[0]), 1);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->IndexOfListCode(QStringLiteral("2")), -1);
    // The removal moved "3" to index 1, so the list is now "1", "3". Three ticks follow, two of
    // them within "3", and give two items.
    list->GetGuidItem(0)->SetSelected(true);
    list->GetGuidItem(1)->SetSelected(true);
    list->GetGuidItem(1)->GetGuidItem(0)->SetSelected(true);
    EXPECT_EQ(TickedGuidItems(list).size(), 2); // each item once
}

TEST_F(SysStoreGuidance, BatchTwiceGivesTwoEqualGuideItems)
{
    TCaSysCompSummary source, target;
    AddCond(source, "工程量");
    ASSERT_EQ(AddListingGuid({&source}, QStringLiteral("030411001"), Lib), agAdded);
    TCaGuidItem* item = source.GuidItems()->GetGuidItem(0);
    // Unlike AddListingGuid, copying does not skip a target that already has the bill, so the
    // second call adds a second item.
    PatchGuidItem(item, {&target});
    PatchGuidItem(item, {&target});
    ASSERT_EQ(target.GuidItems()->Count(), 2);
    const QByteArray first = WriteXML(target.GuidItems()->GetGuidItem(0));
    EXPECT_EQ(first, WriteXML(target.GuidItems()->GetGuidItem(1)));
    // The target has no conditions while the source has one, so the copy must carry over the
    // source item's values and not derive them from the target.
    EXPECT_EQ(first, WriteXML(item));
    EXPECT_EQ(target.GuidItems()->GetGuidItem(1)->Count(), 1);
}
