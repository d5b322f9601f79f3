#include "BusiModel/component_sets/unCaComponentExpandItem.h"
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST(ComponentExpandItemList, OneEntryPerNodeWithTheCodesOfItsTime)
{
    TCaComponentExpandItemList list;
    const QStringList first = {U("楼层"), U("清单")};
    list.InitCodeList(&first);
    TCaComponentExpandItem* a = list.GetItemByCompID("12:0101");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(list.GetItemByCompID("12:0101"), a) << "the second lookup finds the first entry";
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(a->GetOwner(), &list);
    ASSERT_EQ(a->ItemCount(), 2);
    EXPECT_EQ(a->GetExpandItem(1)->GetCode(), U("清单"));
    EXPECT_TRUE(a->GetExpandedByCode(U("楼层")));

    // New codes reach only the entries made afterwards.
    const QStringList second = {U("回路")};
    list.InitCodeList(&second);
    list.InitCodeList(nullptr);
    EXPECT_EQ(list.CodeList(), second);
    TCaComponentExpandItem* b = list.GetItemByCompID("12:0101:2");
    EXPECT_NE(b, a);
    EXPECT_EQ(b->ItemCount(), 1);
    EXPECT_EQ(a->ItemCount(), 2);
    TCaComponentExpandItem* c = list.GetItemByCompID("12:0101 ");
    EXPECT_EQ(list.Count(), 3) << "IDs compare exactly";
    EXPECT_EQ(list.GetItem(2), c);
}

TEST(ComponentExpandItem, StatesByCode)
{
    TCaComponentExpandItem item;
    item.AddExpandItem("Floor", true);
    item.AddExpandItem(U("清单"), false);
    item.AddExpandItem("floor", false);

    EXPECT_FALSE(item.GetExpandedByCode(U("清单")));
    EXPECT_TRUE(item.GetExpandedByCode(U("定额"))) << "a code without a state is open";
    item.SetExpandedByCode("FLOOR", false);   // the first match, ignoring ASCII case
    EXPECT_FALSE(item.GetExpandItem(0)->GetExpanded());
    EXPECT_FALSE(item.GetExpandedByCode("floor"));
    item.SetExpandedByCode(U("定额"), false);
    EXPECT_EQ(item.ItemCount(), 3);

    const QStringList codes = {"A"};
    item.InitCodeList(&codes);
    ASSERT_EQ(item.ItemCount(), 1);
    EXPECT_TRUE(item.GetExpandItem(0)->GetExpanded());
    item.InitCodeList(nullptr);
    EXPECT_EQ(item.ItemCount(), 1);
}

TEST(ComponentExpandItemList, ChangesOfTheEntriesAreSeenByTheNextLookup)
{
    TCaComponentExpandItemList list;
    TCaComponentExpandItem* a = list.GetItemByCompID("1");
    TCaComponentExpandItem* b = list.GetItemByCompID("2");
    ASSERT_EQ(list.Count(), 2);

    // An entry added by hand before the found one becomes the first of its ID.
    auto twin = std::make_unique<TCaComponentExpandItem>();
    twin->SetComponentID("2");
    twin->SetOwner(&list);
    TCaComponentExpandItem* first = twin.get();
    list.Insert(0, std::move(twin));
    EXPECT_EQ(list.GetItemByCompID("2"), first);
    list.Delete(0);
    EXPECT_EQ(list.GetItemByCompID("2"), b) << "no freed entry is found";

    b->SetComponentID("3");
    EXPECT_EQ(list.GetItemByCompID("3"), b);
    EXPECT_NE(list.GetItemByCompID("2"), b);
    EXPECT_EQ(list.Count(), 3);
    (void)list.Extract(a);
    std::unique_ptr<TCaComponentExpandItem> extracted(a);
    EXPECT_NE(list.GetItemByCompID("1"), a);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_NE(list.GetItemByCompID("3"), nullptr);
    EXPECT_EQ(list.Count(), 1);
}

TEST(ComponentExpandItemList, TheIndexFollowsEveryChangeOfTheList)
{
    TCaComponentExpandItemList list;
    TCaComponentExpandItem* a = list.GetItemByCompID("1");
    TCaComponentExpandItem* b = list.GetItemByCompID("2");
    // An entry added by hand under a taken ID stays behind the first one.
    auto twin = std::make_unique<TCaComponentExpandItem>();
    twin->SetComponentID("1");
    twin->SetOwner(&list);
    TCaComponentExpandItem* second = twin.get();
    ASSERT_GE(list.Add(std::move(twin)), 0);
    EXPECT_EQ(list.GetItemByCompID("1"), a);
    // Taken out, the next entry of the ID is found; a renamed entry under its new ID.
    ASSERT_EQ(list.Remove(a), 0);
    EXPECT_EQ(list.GetItemByCompID("1"), second);
    second->SetComponentID("3");
    EXPECT_EQ(list.GetItemByCompID("3"), second);
    TCaComponentExpandItem* fresh = list.GetItemByCompID("1");
    EXPECT_NE(fresh, second);
    EXPECT_EQ(list.Count(), 3);
    list.Move(2, 0);
    EXPECT_EQ(list.GetItemByCompID("2"), b);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetItemByCompID("2")->GetComponentID(), QStringLiteral("2"));
    EXPECT_EQ(list.Count(), 1);
}

namespace {

// The first entry of the ID in list order, as a plain search finds it; none when none.
TCaComponentExpandItem* FirstOfID(const TCaComponentExpandItemList& AList, const QString& AID)
{
    for (int i = 0; i < AList.Count(); ++i)
        if (auto* item = dynamic_cast<TCaComponentExpandItem*>(AList.GetItem(i)); item && item->GetComponentID() == AID)
            return item;
    return nullptr;
}

} // namespace

// Lookups in the order of the entries, in other orders, and with IDs taken twice answer the
// first entry of the ID, as a search of the list does.
TEST(ComponentExpandItemList, LookupsInAnyOrderAnswerTheFirstEntryOfTheID)
{
    struct TCase {
        const char* Name;
        QStringList Lookups;
    };
    const std::vector<TCase> cases = {
        {"in order, twice", {"a", "b", "c", "a", "b", "c"}},
        {"backwards", {"a", "b", "c", "c", "b", "a"}},
        {"skipping and coming back", {"a", "b", "c", "b", "c", "a", "c", "a", "b"}},
        {"new IDs between known ones", {"a", "b", "a", "x", "b", "y", "a", "x", "y"}},
        {"one ID again and again", {"a", "a", "b", "b", "a"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool twins : {false, true}) {
            SCOPED_TRACE(twins ? "with an ID taken twice" : "every ID once");
            TCaComponentExpandItemList list;
            for (const char* id : {"a", "b", "c"})
                (void)list.GetItemByCompID(id);
            if (twins) {
                // A later entry takes the ID of the first, and the first the ID of the next.
                auto twin = std::make_unique<TCaComponentExpandItem>();
                twin->SetComponentID("a");
                twin->SetOwner(&list);
                ASSERT_GE(list.Add(std::move(twin)), 0);
                static_cast<TCaComponentExpandItem*>(list.GetItem(0))->SetComponentID("b");
            }
            for (const QString& id : c.Lookups) {
                TCaComponentExpandItem* expected = FirstOfID(list, id);
                const int count = list.Count();
                TCaComponentExpandItem* found = list.GetItemByCompID(id);
                if (expected) {
                    EXPECT_EQ(found, expected) << qPrintable(id);
                    EXPECT_EQ(list.Count(), count);
                } else {
                    EXPECT_EQ(list.GetItem(count), found) << qPrintable(id) << " is appended";
                }
            }
        }
    }
}
