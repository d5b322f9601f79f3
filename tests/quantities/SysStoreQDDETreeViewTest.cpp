// The tree of a library's system summaries: order, filter and binding.
#include "BusiModel/quantities/unCaSysCompSummary.h"
#include "BusiModel/quantities/unCaSysStoreQDDETreeView.h"
#include <gtest/gtest.h>

namespace {

// Fills an owning list with summaries, hands it to a tree view through SetDataObject and checks
// the resulting tree. Specialities form the upper level and the summaries lie beneath them. The
// tests look at it in two ways: Names reads a node's children from the tree itself, while Rows
// reads the flat sequence that the view shows after filtering and collapsing. A summary added
// later is seen after another SetDataObject, and a changed filter or collapse state after another
// DataViewBind.
QString U(const char* AText) { return QString::fromUtf8(AText); }

class SysStoreTreeTest : public ::testing::Test {
protected:
    // The list takes over the summary, so the pointer returned is only borrowed and is good as
    // long as FList keeps the item.
    TCaSysCompSummary* Add(const char* AName, const char* ASpec, bool AGuided = false)
    {
        auto summary = std::make_unique<TCaSysCompSummary>();
        summary->SetName(U(AName));
        summary->SetCompSpec(U(ASpec));
        summary->SetOwner(&FList);
        TCaSysCompSummary* raw = summary.get();
        EXPECT_GE(FList.IOwningList::Add(std::move(summary)), 0);
        if (AGuided) {
            auto item = std::make_unique<TCaGuidItem>();
            item->SetOwner(raw->GuidItems());
            item->SetListCode(QStringLiteral("030411001"));
            raw->GuidItems()->IOwningList::Add(std::move(item));
        }
        return raw;
    }
    // A leading space marks rows that carry a data object, so " PVC管" reads as a summary and "给排水"
    // as a speciality.
    static QStringList Rows(const TCaSysCompSummaryView& AView)
    {
        QStringList rows;
        for (int i = 0; i < AView.Count(); ++i) {
            auto* node = static_cast<TCaSysSummaryViewItem*>(AView.GetItem(i));
            rows << (node->GetDataObj() ? QStringLiteral(" ") : QString()) + node->GetName();
        }
        return rows;
    }
    static QStringList Names(const TCaSysSummaryViewItem* ANode)
    {
        QStringList names;
        for (int i = 0; i < ANode->Count(); ++i)
            names << ANode->Child(i)->GetName();
        return names;
    }
    TCaSysCompSummaryList FList;
};

TEST_F(SysStoreTreeTest, SpecialitiesInFixedOrder)
{
    for (const char* spec : {"给排水", "电气", "其他专业", "暖通"})
        Add("管", spec);
    TCaSysCompSummaryView view;
    (void)view.SetDataObject(&FList);
    EXPECT_EQ(Names(view.RootItem()), (QStringList{U("电气"), U("暖通"), U("给排水"), U("其他专业")}));
    // "其它" is a different text from "其他专业" and sorts behind it: of five specialities it takes
    // index 4, the other index 3.
    Add("杂项", "其它");
    (void)view.SetDataObject(&FList);
    EXPECT_EQ(Names(view.RootItem()).last(), U("其它"));
    EXPECT_EQ(Names(view.RootItem()).at(3), U("其他专业"));
}

TEST_F(SysStoreTreeTest, SummariesSortIgnoringAsciiCase)
{
    for (const char* name : {"ab", "AB", "Ab", "b"})
        Add(name, "电气");
    TCaSysCompSummaryView view;
    (void)view.SetDataObject(&FList);
    const QStringList names = Names(view.RootItem()->Child(0));
    ASSERT_EQ(names.size(), 4);
    // The three spellings are equal when case is ignored, so their order among themselves is left
    // open. Sorting the copy makes the comparison independent of it; only "b" has a fixed place.
    QStringList firstThree = names.mid(0, 3);
    firstThree.sort();
    EXPECT_EQ(firstThree, (QStringList{QStringLiteral("AB"), QStringLiteral("Ab"), QStringLiteral("ab")}));
    EXPECT_EQ(names[3], QStringLiteral("b"));
    EXPECT_EQ(view.RootItem()->Child(0)->Child(0)->GetDataObj() != nullptr, true);
}

TEST_F(SysStoreTreeTest, FilterHidesSpecialitiesWithoutShownSummaries)
{
    Add("配管", "电气", true);
    Add("配线", "电气", true);
    Add("PVC管", "给排水");
    Add("钢管", "给排水", true);
    TCaSysCompSummaryView view;
    (void)view.SetDataObject(&FList);
    bool unguidedOnly = true;
    QString search;
    // Both conditions are captured by reference, so changing them takes effect at the next
    // DataViewBind. A speciality has no summary and passes here, yet "电气" vanishes in the first
    // bind because both its summaries are guided.
    view.OnBeforeDataItemBind = [&](TObject* AItem, bool& CanBind) {
        auto* node = static_cast<TCaSysSummaryViewItem*>(AItem);
        auto* summary = Supports<TCaSysCompSummary>(node->GetDataObj());
        CanBind = (!unguidedOnly || !summary || !summary->GetHaveGuidItem()) &&
                  (search.isEmpty() || !summary || summary->GetName().contains(search, Qt::CaseInsensitive));
    };
    (void)view.DataViewBind();
    EXPECT_EQ(Rows(view), (QStringList{U("给排水"), U(" PVC管")}));
    unguidedOnly = false;
    search = QStringLiteral("pvc");
    (void)view.DataViewBind();
    EXPECT_EQ(Rows(view), (QStringList{U("给排水"), U(" PVC管")}));
    search.clear();
    view.Collapse(true);
    (void)view.DataViewBind();
    EXPECT_EQ(Rows(view), (QStringList{U("电气"), U("给排水")}));
    view.Expand(true);
    (void)view.DataViewBind();
    // Two specialities and four summaries; index 1 is therefore the first summary under "电气",
    // which is guided.
    EXPECT_EQ(view.Count(), 6);
    auto* guided = static_cast<TCaSysSummaryViewItem*>(view.GetItem(1));
    EXPECT_TRUE(guided->GetHaveGuidItem());
    EXPECT_FALSE(static_cast<TCaSysSummaryViewItem*>(view.GetItem(0))->GetHaveGuidItem());
    EXPECT_EQ(view.GetDataViewName(), QStringLiteral("TCaSysCompSummaryView"));
    EXPECT_EQ(view.SetViewDataString(QString()), -1);
}

} // namespace
