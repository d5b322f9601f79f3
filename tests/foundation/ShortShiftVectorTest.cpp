// The vector that erases by moving its shorter side answers as a std::vector does after every
// step of long mixed runs, and an erased item dies only once the list stands whole again.
#include "BusiModel/foundation/unShortShiftVector.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <random>

namespace {

using TList = TShortShiftVector<std::unique_ptr<int>>;
using TModel = std::vector<int>;

// ASSERT_* needs a void function, and a failure leaves only this helper, so the calling test goes
// on to its next line.
void ExpectSame(const TList& AList, const TModel& AModel, const std::string& AStep)
{
    // The sizes are compared first because the loop indexes AModel by the list's own count.
    ASSERT_EQ(AList.size(), AModel.size()) << AStep;
    ASSERT_EQ(AList.empty(), AModel.empty()) << AStep;
    size_t i = 0;
    for (const auto& item : AList) {
        ASSERT_NE(item, nullptr) << AStep << " at " << i;
        ASSERT_EQ(*item, AModel[i]) << AStep << " at " << i;
        ASSERT_EQ(*AList[i], AModel[i]) << AStep << " at " << i;
        ++i;
    }
    if (!AModel.empty()) {
        ASSERT_EQ(*AList.front(), AModel.front()) << AStep;
        ASSERT_EQ(*AList.back(), AModel.back()) << AStep;
        ASSERT_EQ(**AList.rbegin(), AModel.back()) << AStep;
    }
}

struct TRunCase {
    const char* Name;
    // Where the next erase takes place, from the count of items.
    std::function<size_t(size_t, std::mt19937&)> EraseAt;
};

TEST(ShortShiftVector, MixedRunsAnswerAsAVectorAfterEveryStep)
{
    const TRunCase cases[] = {
        {"front", [](size_t, std::mt19937&) { return size_t(0); }},
        {"back", [](size_t n, std::mt19937&) { return n - 1; }},
        {"near the front", [](size_t n, std::mt19937& r) { return std::min(n - 1, size_t(r() % 3)); }},
        {"anywhere", [](size_t n, std::mt19937& r) { return size_t(r() % n); }},
    };
    for (const TRunCase& c : cases) {
        // The fixed seed gives each case the same run every time, so a failing step number can be
        // reproduced.
        std::mt19937 random(7);
        TList list;
        TModel model;
        int next = 0;
        for (int i = 0; i < 500; ++i) {
            list.push_back(std::make_unique<int>(next));
            model.push_back(next++);
        }
        for (int step = 0; step < 3000; ++step) {
            // Six draws in ten erase one item and three add one, so the 500 items run down towards
            // empty and short lists are exercised too. On an empty model an erase draw falls
            // through to the insert branch, while draw 9 does nothing.
            const unsigned what = random() % 10;
            std::string name = std::string(c.Name) + " step " + std::to_string(step);
            if (what < 6 && !model.empty()) {
                const size_t at = c.EraseAt(model.size(), random);
                const auto it = list.erase(list.cbegin() + std::ptrdiff_t(at));
                model.erase(model.begin() + std::ptrdiff_t(at));
                // The returned iterator must stand at the item that followed the erased one, which
                // now has the same index, or at the end if the last item went.
                ASSERT_EQ(size_t(it - list.begin()), at) << name;
            } else if (what < 8) {
                const size_t at = model.empty() ? 0 : size_t(random() % (model.size() + 1));
                const auto it = list.emplace(list.cbegin() + std::ptrdiff_t(at), new int(next));
                model.insert(model.begin() + std::ptrdiff_t(at), next++);
                ASSERT_EQ(**it, model[at]) << name;
            } else if (what < 9) {
                list.emplace_back(new int(next));
                model.push_back(next++);
            } else if (!model.empty()) {
                const size_t from = size_t(random() % model.size());
                // The division applies to the random length only: with 10 items and from = 2 the
                // draw is 0..8, so 0..2 items go. The end never passes the size, and an empty
                // range must change nothing.
                const size_t to = from + size_t(random() % (model.size() - from + 1)) / 4;
                list.erase(list.cbegin() + std::ptrdiff_t(from), list.cbegin() + std::ptrdiff_t(to));
                model.erase(model.begin() + std::ptrdiff_t(from), model.begin() + std::ptrdiff_t(to));
            }
            ExpectSame(list, model, name);
        }
        std::vector<std::unique_ptr<int>> other;
        other.push_back(std::make_unique<int>(-1));
        // The swap partner is a plain std::vector, which must come out holding all the old items
        // while the list holds just the -1.
        list.swap(other);
        ASSERT_EQ(other.size(), model.size()) << c.Name;
        ExpectSame(list, TModel{-1}, std::string(c.Name) + " swapped");
        list.clear();
        ExpectSame(list, TModel{}, std::string(c.Name) + " cleared");
    }
}

// An item that reads its list when it dies.
struct TWatcher {
    const TShortShiftVector<std::unique_ptr<TWatcher>>* List;
    int Value;
    std::vector<int>* SeenAtDeath;
    const bool* Watching;
    ~TWatcher()
    {
        // The flag lives outside the items, so the test can silence them before it tears the list
        // down.
        if (!*Watching)
            return;
        for (const auto& item : *List)
            SeenAtDeath->push_back(item ? item->Value : -1);
    }
};

TEST(ShortShiftVector, AnErasedItemDiesWithTheListWhole)
{
    for (const size_t at : {size_t(0), size_t(1), size_t(5), size_t(8)}) {
        TShortShiftVector<std::unique_ptr<TWatcher>> list;
        std::vector<int> seen;
        bool watching = true;
        for (int i = 0; i < 10; ++i)
            list.push_back(std::unique_ptr<TWatcher>(new TWatcher{&list, i, &seen, &watching}));
        // The dying item records what it sees: for at = 1 that is 0, 2, 3 up to 9. An item dying
        // in the middle of the shift would record a -1 for an emptied slot or a wrong sequence.
        list.erase(list.cbegin() + std::ptrdiff_t(at));
        std::vector<int> expected;
        for (int i = 0; i < 10; ++i)
            if (size_t(i) != at)
                expected.push_back(i);
        EXPECT_EQ(seen, expected) << at;
        // The list is declared before seen and watching and so outlives them. It has to be emptied
        // here, while the pointers held by its items are still good.
        watching = false;
        list.clear();
    }
}

} // namespace
