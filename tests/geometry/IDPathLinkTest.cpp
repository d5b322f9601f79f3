#include "BusiModel/geometry/unCaIDPathLink.h"
#include "TestProject.h"
#include <gtest/gtest.h>

namespace {

TEST(IDPathLinkTest, AKeptItemIsAnsweredOnlyWhileItsPathAndTheIndexStillVouchForIt)
{
    TTestProject project;
    auto* a = project.AddNew(std::make_unique<TTestItem>());
    auto* b = project.AddNew(std::make_unique<TTestItem>());
    auto* from = project.AddNew(std::make_unique<TTestItem>());
    const QString pathA = a->GetIDPath();
    const QString pathB = b->GetIDPath();
    ASSERT_EQ(pathA.size(), pathB.size());
    ASSERT_EQ(project.Hash().ValueOf(pathA), a);

    TCaIDPathLinkCache link{nullptr};
    EXPECT_EQ(ResolveIDPathLink(from, pathA, link), a);
    EXPECT_EQ(ResolveIDPathLink(from, pathA, link), a);
    // Another path of the same length, the kept item left in place, answers its own item.
    EXPECT_EQ(ResolveIDPathLink(from, pathB, link), b);
    EXPECT_EQ(ResolveIDPathLink(from, pathA, link), a);
    // Another item stored into the link is checked before it is answered.
    link.store(b);
    EXPECT_EQ(ResolveIDPathLink(from, pathA, link), a);

    // A freed item leaves the index: the link looks again and finds nothing.
    project.Delete(project.IndexOf(a));
    EXPECT_EQ(ResolveIDPathLink(from, pathA, link), nullptr);
    EXPECT_EQ(link.load(), nullptr);
    EXPECT_EQ(ResolveIDPathLinkAs<TTestItem>(from, pathB, link), b);
}

TEST(IDPathLinkTest, AnItemFoundOutsideTheIndexIsNeverTrustedAfterwards)
{
    TTestProject project;
    auto* b = project.AddNew(std::make_unique<TTestItem>());
    auto* from = project.AddNew(std::make_unique<TTestItem>());
    const QString pathB = b->GetIDPath();
    // Not filed: freeing it later tells no index, so nothing may vouch for it.
    project.Hash().Remove(pathB);
    TCaIDPathLinkCache link{nullptr};
    EXPECT_EQ(ResolveIDPathLink(from, pathB, link), b);
    project.Delete(project.IndexOf(b));
    EXPECT_EQ(ResolveIDPathLink(from, pathB, link), nullptr);
}

TEST(IDPathLinkTest, WithoutAProjectTheKeptItemIsTrusted)
{
    TTestItem from;
    TTestItem target;
    TCaIDPathLinkCache link{&target};
    EXPECT_EQ(ResolveIDPathLink(&from, QStringLiteral("1\\2"), link), &target);
    EXPECT_EQ(ResolveIDPathLink(&from, QString(), link), nullptr);
    EXPECT_EQ(link.load(), nullptr);
}

} // namespace
