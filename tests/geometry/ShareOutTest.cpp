// Work shared out among the kept threads: every item once, in slices of the size asked, the
// first error raised again after all slices ended, and a share-out from within a slice.
#include "BusiModel/geometry/unCaShapeIndex.h"
#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(ShareOutTest, EveryItemIsDoneOnceForEverySizeOfWork)
{
    for (const size_t count : {size_t(0), size_t(1), size_t(1023), size_t(4096), size_t(100003)}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> done(count);
        std::atomic<int> slices{0};
        for (int round = 0; round < 3; ++round)
            ShareOut(count, 1024, [&](size_t AFrom, size_t ATo) {
                ++slices;
                EXPECT_LE(AFrom, ATo);
                EXPECT_LE(ATo, count);
                for (size_t i = AFrom; i < ATo; ++i)
                    ++done[i];
            });
        for (size_t i = 0; i < count; ++i)
            ASSERT_EQ(done[i].load(), 3) << "item " << i;
        EXPECT_LE(slices.load(), 3 * 8) << "at most eight slices a call";
    }
}

TEST(ShareOutTest, AnErrorOfASliceReachesTheCallerAfterEverySliceEnded)
{
    std::atomic<size_t> done{0};
    EXPECT_THROW(ShareOut(64 * 1024, 1024,
                          [&](size_t AFrom, size_t ATo) {
                              if (AFrom == 0)
                                  throw std::runtime_error("first slice");
                              done += ATo - AFrom;
                          }),
                 std::runtime_error);
    const size_t afterThrow = done.load();
    EXPECT_GT(afterThrow, size_t(0)) << "the other slices still ran";
    // The threads serve the next call as before.
    std::atomic<size_t> again{0};
    ShareOut(64 * 1024, 1024, [&](size_t AFrom, size_t ATo) { again += ATo - AFrom; });
    EXPECT_EQ(again.load(), size_t(64 * 1024));
}

TEST(ShareOutTest, AShareOutWithinASliceDoesItsItemsToo)
{
    std::atomic<size_t> inner{0};
    ShareOut(16 * 1024, 1024, [&](size_t AFrom, size_t ATo) {
        ShareOut((ATo - AFrom) * 4, 1024, [&](size_t AInnerFrom, size_t AInnerTo) { inner += AInnerTo - AInnerFrom; });
    });
    EXPECT_EQ(inner.load(), size_t(64 * 1024));
}

} // namespace
