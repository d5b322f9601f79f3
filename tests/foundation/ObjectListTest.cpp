/*
 * Checks who frees the objects held by a TObjectList, using a counter that each TCounted raises
 * when built and lowers when destroyed. An owning list must free what it deletes and what it still
 * holds at its end, but not what is extracted; a referring list must free nothing. Bad indices
 * must raise EListError.
 */
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObjectList.h"
#include <gtest/gtest.h>

namespace {
// Counts the live instances.
class TCounted : public TObject {
public:
    explicit TCounted(int& live) : FLive(live) { ++FLive; }
    ~TCounted() override { --FLive; }

private:
    // Refers to the test's own counter, which must outlive the objects.
    int& FLive;
};
}

TEST(ObjectList, AnOwningListFreesWhatItDrops)
{
    int live = 0;
    {
        TObjectList list;
        ASSERT_TRUE(list.OwnsObjects());
        TObject* a = new TCounted(live);
        EXPECT_EQ(list.Add(a), 0);
        EXPECT_EQ(list.Add(new TCounted(live)), 1);
        EXPECT_EQ(list.Add(new TCounted(live)), 2);
        EXPECT_EQ(live, 3);

        list.Delete(1);
        EXPECT_EQ(live, 2);
        EXPECT_EQ(list.Count(), 2);

        // Extracted objects belong to the caller.
        std::unique_ptr<TObject> taken(list.Extract(a));
        EXPECT_EQ(taken.get(), a);
        EXPECT_EQ(list.IndexOf(a), -1);
        EXPECT_EQ(list.Extract(a), nullptr);
        EXPECT_EQ(live, 2);
        taken.reset();
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0) << "the rest goes with the list";
}

TEST(ObjectList, AReferringListFreesNothing)
{
    int live = 0;
    // These live on the stack, so a list that deleted them would corrupt memory.
    TCounted a(live), b(live);
    {
        TObjectList list(false);
        list.Add(&a);
        list.Add(&b);
        list.Delete(0);
        EXPECT_EQ(list.Items(0), &b);
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        // Added again so that the list is destroyed while it still refers to something.
        list.Add(&a);
    }
    EXPECT_EQ(live, 2);
}

TEST(ObjectList, IndicesOutsideTheListRaise)
{
    TObjectList list;
    EXPECT_THROW(list.Items(0), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    list.Add(new TObject);
    // With one item, index 1 equals the count and is the first one out of range.
    EXPECT_THROW(list.Items(1), EListError);
    EXPECT_NO_THROW(list.Items(0));
}
