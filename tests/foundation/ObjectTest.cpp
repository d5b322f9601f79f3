/*
 * Compares the cached interface lookup Supports with dynamic_cast, checks IntToStr at its
 * extremes, and follows items through a project's ID path index. The small class family varies
 * where IFirst sits, and whether it exists, so that an answer remembered for one class would be
 * wrong for another. The last test sets the project to loading, adds items, then gives them IDs
 * and indexes them by hand.
 */
#include "PersistTestItems.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unObject.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

struct IFirst {
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};
struct ISecond {
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};

// The interfaces sit at different offsets in each class.
class TOnlyFirst : public TObject, public IFirst {
public:
    int First() const override { return 1; }
};
class TBoth : public TObject, public ISecond, public IFirst {
public:
    double pad = 0;
    int First() const override { return 2; }
    int Second() const override { return 20; }
};
class TDerivedBoth : public TBoth {
public:
    int First() const override { return 3; }
};
class TNeither : public TObject { };

// Asks for an interface while the object is half destroyed, as items do when they leave
// the index in their destructor.
class TAsksWhenFreed : public TObject, public ISecond, public IFirst {
public:
    // While this destructor runs, the object's dynamic type is TAsksWhenFreed, even if it was
    // built as a TMoreDerived. An answer remembered for the full class must not be used here
    // unless it fits this type too. Both results go out through pointers that have to be set
    // before the object dies.
    ~TAsksWhenFreed() override
    {
        *cached = Supports<IFirst>(static_cast<TObject*>(this));
        *direct = dynamic_cast<IFirst*>(static_cast<TObject*>(this));
    }
    int First() const override { return 4; }
    int Second() const override { return 40; }
    IFirst** cached = nullptr;
    IFirst** direct = nullptr;
};
// Holds two separate TObject parts, so a direct conversion to TObject* is ambiguous and must go
// through one of the bases.
class TMoreDerived : public TNeither, public TAsksWhenFreed { };

} // namespace

TEST(Object, SupportsAnswersAsDynamicCast)
{
    TOnlyFirst a;
    TBoth b;
    TDerivedBoth d;
    TNeither n;
    // The classes are mixed and repeated so that consecutive lookups differ in type, including
    // TNeither, for which the answer is null.
    const std::vector<TObject*> objects = {&a, &b, &d, &n, &b, &a, &n, &d};
    for (int round = 0; round < 3; ++round)   // the second and third rounds are answered from the cache
        for (TObject* o : objects) {
            EXPECT_EQ(Supports<IFirst>(o), dynamic_cast<IFirst*>(o));
            EXPECT_EQ(Supports<ISecond>(o), dynamic_cast<ISecond*>(o));
            EXPECT_EQ(Supports<const TBoth>(static_cast<const TObject*>(o)), dynamic_cast<const TBoth*>(o));
        }
    EXPECT_EQ(Supports<IFirst>(static_cast<TObject*>(&d))->First(), 3);
    EXPECT_EQ(Supports<IFirst>(static_cast<TObject*>(nullptr)), nullptr);

    IFirst* cached = nullptr;
    IFirst* direct = nullptr;
    // The second round destroys an object when lookups for both the complete and the half
    // destroyed type have already been made.
    for (int round = 0; round < 2; ++round) {
        TMoreDerived f;
        f.cached = &cached;
        f.direct = &direct;
        // either of its two TObject parts may be asked
        TObject* second = static_cast<TAsksWhenFreed*>(&f);
        TObject* first = static_cast<TNeither*>(&f);
        ASSERT_NE(first, second);
        EXPECT_EQ(Supports<IFirst>(second), dynamic_cast<IFirst*>(second));
        // TNeither has no IFirst of its own; the answer is found across the object, in its
        // TAsksWhenFreed part.
        EXPECT_EQ(Supports<IFirst>(first), dynamic_cast<IFirst*>(first));
        EXPECT_EQ(Supports<IFirst>(second), dynamic_cast<IFirst*>(second));
    }
    EXPECT_NE(cached, nullptr);
    EXPECT_EQ(cached, direct);
}

TEST(Object, IntToStrAsDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(4294967295LL), "4294967295");
    // The smallest qint64 has no positive counterpart, so a conversion that negates first would
    // overflow.
    EXPECT_EQ(IntToStr(std::numeric_limits<qint64>::min()), "-9223372036854775808");
}

TEST(Object, ItemsSetUpWhileLoadingEnterTheIndexWithTheirIdOnly)
{
    TTestProject prj;
    auto* list = prj.AddNew(std::make_unique<TTestItemList>());
    const int before = prj.Hash().Count();
    // Has to come before the items are added, since the test is about what adding does during
    // loading.
    prj.SetPrjStatus(psLoading);
    auto* a = list->AddNew(std::make_unique<TTestItem>());
    auto* b = list->AddNew(std::make_unique<TTestItem>());
    // no entry under the ID 0 that would outlive the items
    EXPECT_EQ(prj.Hash().Count(), before);
    EXPECT_EQ(prj.Hash().ValueOf(list->GetIDPath() + "\\0"), nullptr);
    // The ID is set before the item is indexed because the ID is part of the path it is filed
    // under.
    a->SetID(30);
    a->AddToIDPathHash();
    b->SetID(31);
    b->AddToIDPathHash();
    prj.SetPrjStatus(psRunning);
    EXPECT_EQ(prj.Hash().ValueOf(a->GetIDPath()), a);
    EXPECT_EQ(prj.Hash().ValueOf(b->GetIDPath()), b);
    list->Delete(0);
    // Two items were indexed and one deleted, so one entry more than before remains.
    EXPECT_EQ(prj.Hash().Count(), before + 1);
}
