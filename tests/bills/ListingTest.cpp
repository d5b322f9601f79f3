// The least bill item, quota and bill/quota list as the component model reaches them: made by
// class name, quotas found by code, copies and the list's refusals.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include <gtest/gtest.h>

namespace {

// The component classes are registered once for the suite because the tests make their items by
// class name. A unique_ptr holds each item until a list has accepted it; the test then releases
// the pointer, since the list owns the item from there on.
class ListingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterBillsClasses(); }

    // The interface pointer is cast from the item in AItem and lives no longer than that item. It
    // is null when the item does not offer the interface, so callers assert on it first.
    template <class I> static I* Made(std::unique_ptr<TCaBaseItem>& AItem, const char* AClassName)
    {
        AItem = BaseItemFactory().CreateCaBaseItemByName(QString::fromLatin1(AClassName));
        return dynamic_cast<I*>(AItem.get());
    }

    static std::unique_ptr<TCaBaseItem> Quota(const QString& ACode)
    {
        auto quota = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaQuota"));
        quota->SetCode(ACode);
        return quota;
    }
};

TEST_F(ListingTest, QuotasAreFoundByCodeIgnoringAsciiCase)
{
    std::unique_ptr<TCaBaseItem> item;
    auto* listing = Made<ICaListing>(item, "TCaListing");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->IndexOfQuotaCode(QStringLiteral("2-1")), -1);
    for (const char* code : {"2-1", "C2-15", "2-3"}) {
        auto quota = Quota(QString::fromLatin1(code));
        // The assertion returns before the release below, so a refused quota is still freed by its
        // unique_ptr.
        ASSERT_GE(listing->AddQuota(quota.get()), 0);
        // Quota() gives no owner; the add sets it.
        EXPECT_EQ(quota->GetOwner(), item.get());
        (void)quota.release();
    }
    EXPECT_EQ(listing->QuotaCount(), 3);
    EXPECT_EQ(listing->IndexOfQuotaCode(QStringLiteral("c2-15")), 1);
    EXPECT_EQ(listing->IndexOfQuotaCode(QStringLiteral("2-4")), -1);
    // An index equal to the count is answered with null.
    EXPECT_EQ(listing->GetQuota(3), nullptr);

    // Anything but a quota stays with the caller.
    auto other = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaListing"));
    EXPECT_EQ(listing->AddQuota(other.get()), -1);
    EXPECT_EQ(listing->QuotaCount(), 3);
}

TEST_F(ListingTest, CopyOfABillItemOwnsCopiesOfItsQuotas)
{
    TCaListing source;
    source.SetCode(QStringLiteral("030411001"));
    source.SetName(QStringLiteral("配管"));
    auto quota = Quota(QStringLiteral("2-1"));
    quota->SetName(QStringLiteral("砖混结构暗配"));
    // This add goes through IOwningList with a unique_ptr, and the owner is set by hand
    // beforehand.
    quota->SetOwner(&source);
    (void)source.IOwningList::Add(std::move(quota));

    TCaListing copy;
    copy.Assign(&source);
    // The second copy must replace the first: one quota is expected below, not two.
    copy.Assign(&source);
    EXPECT_EQ(copy.GetCode(), QStringLiteral("030411001"));
    EXPECT_EQ(copy.GetName(), QStringLiteral("配管"));
    ASSERT_EQ(copy.QuotaCount(), 1);
    auto* copied = dynamic_cast<TCaQuota*>(copy.GetQuota(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, source.GetQuota(0));
    EXPECT_EQ(copied->GetOwner(), &copy);
    EXPECT_EQ(copied->GetName(), QStringLiteral("砖混结构暗配"));
}

TEST_F(ListingTest, BillListTakesBillItemsOnly)
{
    std::unique_ptr<TCaBaseItem> item;
    auto* list = Made<ICaQDDEItemList>(item, "TCaQDDEItemList");
    ASSERT_NE(list, nullptr);
    auto listing = BaseItemFactory().CreateCaBaseItemByName(QStringLiteral("TCaListing"));
    EXPECT_EQ(list->AddListing(listing.get()), 0);
    EXPECT_EQ(listing->GetOwner(), item.get());
    (void)listing.release();
    auto quota = Quota(QStringLiteral("2-1"));
    EXPECT_EQ(list->AddListing(quota.get()), -1);
    // A refused item is left without an owner, and the unique_ptr still frees it.
    EXPECT_EQ(quota->GetOwner(), nullptr);
}

} // namespace
