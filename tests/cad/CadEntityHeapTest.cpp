/*
 * Checks that the entity heap takes back and reuses exactly the room its entities held, whichever
 * thread made or freed them. Made fills an entity with values worked out from a thread and an
 * index, Holds works them out again to find damage, and BytesOf gives the heap bytes to expect.
 * The tests compare differences between two readings of sgEntityHeap::Stats, because earlier tests
 * may have moved the counters.
 */
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/kit/unsgEntityHeap.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Rounds up to the next multiple of 16, the step in which the counters move: 40 gives 48, and 48
// stays 48.
constexpr std::size_t Rounded(std::size_t ASize) { return (ASize + 15) / 16 * 16; }

// Entities of five sizes whose fields tell which thread made them and when.
std::unique_ptr<TsgDXFEntity> Made(int AThread, int AIndex)
{
    // PerThread stays below 100000, so no two entities of a batch share a value: thread 7 with
    // index 5999 gives 705999, which a double and a quint64 both hold exactly.
    const double v = AThread * 100000.0 + AIndex;
    std::unique_ptr<TsgDXFEntity> e;
    switch (AIndex % 5) {
    case 0: {
        auto l = std::make_unique<TsgDXFLine>();
        l->Point = {v, -v, 1};
        l->Point1 = {-v, v, 2};
        e = std::move(l);
        break;
    }
    case 1: {
        auto p = std::make_unique<TsgDXFLWPolyline>();
        p->PolyPoints = {{v, 0, 0}, {0, v, 0}};
        e = std::move(p);
        break;
    }
    case 2: {
        auto t = std::make_unique<TsgDXFText>();
        t->Point = {v, v, v};
        t->Text = QString::number(v);
        e = std::move(t);
        break;
    }
    case 3: {
        auto i = std::make_unique<TsgDXFInsert>();
        i->Point = {v, 3, 0};
        i->BlockName = QString::number(v);
        e = std::move(i);
        break;
    }
    default: {
        auto c = std::make_unique<TsgDXFArc>();
        c->Point = {v, 4, 0};
        c->Radius = v;
        e = std::move(c);
        break;
    }
    }
    e->SetHandle(quint64(v));
    return e;
}

// The kinds must follow the same remainders as in Made, or the totals compared with the counters
// go wrong.
std::size_t BytesOf(int AIndex)
{
    switch (AIndex % 5) {
    case 0: return Rounded(sizeof(TsgDXFLine));
    case 1: return Rounded(sizeof(TsgDXFLWPolyline)) + Rounded(2 * sizeof(TFPoint));   // and its points
    case 2: return Rounded(sizeof(TsgDXFText));
    case 3: return Rounded(sizeof(TsgDXFInsert));
    default: return Rounded(sizeof(TsgDXFArc));
    }
}

// Whether the entity still holds what Made gave it.
bool Holds(const TsgDXFEntity* E, int AThread, int AIndex)
{
    const double v = AThread * 100000.0 + AIndex;
    if (E->Handle() != quint64(v))
        return false;
    if (auto* l = dynamic_cast<const TsgDXFLine*>(E))
        return l->Point == TFPoint{v, -v, 1} && l->Point1 == TFPoint{-v, v, 2};
    if (auto* p = dynamic_cast<const TsgDXFLWPolyline*>(E))
        return p->PolyPoints == QList<TFPoint>{{v, 0, 0}, {0, v, 0}};
    if (auto* t = dynamic_cast<const TsgDXFText*>(E))
        return t->Point == TFPoint{v, v, v} && t->Text == QString::number(v);
    if (auto* i = dynamic_cast<const TsgDXFInsert*>(E))
        return i->Point == TFPoint{v, 3, 0} && i->BlockName == QString::number(v);
    if (auto* c = dynamic_cast<const TsgDXFArc*>(E))
        return c->Point == TFPoint{v, 4, 0} && c->Radius == v;
    return false;
}

constexpr int Threads = 8, PerThread = 6000;
using TBatches = std::vector<std::vector<std::unique_ptr<TsgDXFEntity>>>;

// Returns after all its threads have ended, so the counters read next are at rest and locals
// caught by reference outlive the work.
void OnThreads(const std::function<void(int)>& AWork)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back(AWork, t);
    for (std::thread& t : threads)
        t.join();
}

void MakeAll(TBatches& ABatches)
{
    ABatches.clear();
    // The outer vector gets its full length before the threads start; each then grows just its own
    // inner vector, so no lock is needed.
    ABatches.resize(Threads);
    OnThreads([&](int t) {
        for (int i = 0; i < PerThread; ++i)
            ABatches[size_t(t)].push_back(Made(t, i));
    });
}

int Damaged(const TBatches& ABatches)
{
    int damaged = 0;
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < PerThread; ++i)
            damaged += !Holds(ABatches[size_t(t)][size_t(i)].get(), t, i);
    return damaged;
}

TEST(CadEntityHeapTest, EntitiesMadeAndFreedOnManyThreadsKeepTheirFieldsAndTheirRoomIsReused)
{
    TBatches batches;
    MakeAll(batches);
    EXPECT_EQ(Damaged(batches), 0);
    std::size_t bytes = 0;
    // Each thread makes the same run of indexes, so one thread's bytes times 8 is the total; 6000
    // indexes are 1200 entities of each kind.
    for (int i = 0; i < PerThread; ++i)
        bytes += BytesOf(i) * Threads;
    const sgEntityHeap::TStats made = sgEntityHeap::Stats();
    // Each thread frees another's, all at once.
    OnThreads([&](int t) { batches[size_t((t + 1) % Threads)].clear(); });
    const sgEntityHeap::TStats freed = sgEntityHeap::Stats();
    EXPECT_EQ(freed.Spare - made.Spare, bytes);
    EXPECT_EQ(freed.Reserved, made.Reserved);
    // As many again of the same sizes take the freed room and nothing else.
    MakeAll(batches);
    const sgEntityHeap::TStats again = sgEntityHeap::Stats();
    // Spare back at its earlier value means the second round took just what the first gave back;
    // Unused standing still means no fresh room was handed out.
    EXPECT_EQ(again.Spare, made.Spare);
    EXPECT_EQ(again.Reserved, made.Reserved);
    EXPECT_EQ(again.Unused, made.Unused);
    EXPECT_EQ(Damaged(batches), 0);
}

struct TKindCase {
    const char* Kind;
    std::function<std::unique_ptr<TsgDXFEntity>()> Make;
    std::size_t Size;
};

template <typename T>
TKindCase KindCase(const char* AKind)
{
    return {AKind, [] { return std::unique_ptr<TsgDXFEntity>(std::make_unique<T>()); }, sizeof(T)};
}

TEST(CadEntityHeapTest, AnEntityDeletedThroughABaseGivesBackItsOwnSize)
{
    const TKindCase cases[] = {
        KindCase<TsgDXFEntity>("entity"), KindCase<TsgDXFLine>("line"),     KindCase<TsgDXFSolid>("solid"),
        KindCase<TsgDXFLWPolyline>("lwpolyline"), KindCase<TsgDXFAttrib>("attrib"), KindCase<TsgDXFMText>("mtext"),
        KindCase<TsgCADHatch>("hatch"),   KindCase<TsgDXFViewport>("viewport"), KindCase<TsgDXFBlock>("block"),
        KindCase<TsgDXFLayout>("layout"), KindCase<TsgDXFLayer>("layer"),
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        // Above MaxSize the global heap takes over and Spare would not move, so the checks below
        // could not hold.
        ASSERT_LE(c.Size, sgEntityHeap::MaxSize);
        std::unique_ptr<TsgDXFEntity> e = c.Make();
        // Read after the entity is made, since making it may itself take room from Spare.
        std::size_t before = sgEntityHeap::Stats().Spare;
        e.reset();
        EXPECT_EQ(sgEntityHeap::Stats().Spare - before, Rounded(c.Size));
        // Through the drawing interface, the second base, as well.
        e = c.Make();
        // The conversion may move the pointer off the start of the block. The virtual destructor
        // must lead delete back to the whole object, so that the heap gets the true start and
        // size.
        ICaCadEntity* face = e.release();
        before = sgEntityHeap::Stats().Spare;
        delete face;
        EXPECT_EQ(sgEntityHeap::Stats().Spare - before, Rounded(c.Size));
    }
}

TEST(CadEntityHeapTest, EntitiesMovedBetweenDrawingsOutliveTheOneTheyLeft)
{
    auto from = std::make_unique<TsgDXFConverter>();
    for (int i = 0; i < 200; ++i)
        from->AddEntity(Made(1, i));
    TsgDXFConverter to;
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = QStringLiteral("MOVED");
    TsgDXFBlock* b = to.AddBlock(std::move(block));
    TsgDXFGroup* model = from->GetSection(csEntities);
    std::vector<int> kept;
    // Goes from the end, so that removing an entity leaves the indexes still to come unchanged.
    // The odd ones move, 199 first, so kept[k] is 199 - 2k, the order they have in the block.
    for (int i = 199; i >= 0; i -= 2) {
        to.AddEntity(from->RemoveEntity(model->Entities(i), false), b);
        kept.push_back(i);
    }
    // The first drawing goes on another thread; the moved entities stay whole.
    std::thread([&] { from.reset(); }).join();
    ASSERT_EQ(b->Count(), 100);
    for (int k = 0; k < 100; ++k)
        EXPECT_TRUE(Holds(b->Entities(k), 1, kept[size_t(k)])) << k;
    std::size_t bytes = 0;
    for (int i : kept)
        bytes += BytesOf(i);
    const std::size_t before = sgEntityHeap::Stats().Spare;
    // Takes the first entity until none is left. The bytes expected include the points of the
    // polylines, 20 of the 100 moved.
    while (b->Count() > 0)
        b->Extract(b->Entities(0)).reset();
    EXPECT_EQ(sgEntityHeap::Stats().Spare - before, bytes);
}

TEST(CadEntityHeapTest, AThreadThatEndsLeavesItsRoomAndLargeSizesUseTheGlobalHeap)
{
    // Every byte taken from the system is in use, freed, not handed out, or in a thread's slice.
    const sgEntityHeap::TStats before = sgEntityHeap::Stats();
    void* item = nullptr;
    std::thread([&] { item = sgEntityHeap::Allocate(40); }).join();
    const sgEntityHeap::TStats after = sgEntityHeap::Stats();
    // The item's 48 bytes are all that may leave Unused and Spare together, once the growth of
    // Reserved is counted in. Had the ended thread kept the rest of its slice, the left side would
    // come out smaller.
    EXPECT_EQ(after.Unused + after.Spare + 48, before.Unused + before.Spare + (after.Reserved - before.Reserved));
    sgEntityHeap::Free(item, 40);
    EXPECT_EQ(sgEntityHeap::Stats().Spare, after.Spare + 48);

    const sgEntityHeap::TStats small = sgEntityHeap::Stats();
    // One byte over the limit is the smallest size that passes the heap by, so none of the three
    // counters may move through taking and freeing it.
    void* large = sgEntityHeap::Allocate(sgEntityHeap::MaxSize + 1);
    std::memset(large, 0x5A, sgEntityHeap::MaxSize + 1);
    sgEntityHeap::Free(large, sgEntityHeap::MaxSize + 1);
    const sgEntityHeap::TStats later = sgEntityHeap::Stats();
    EXPECT_EQ(later.Reserved, small.Reserved);
    EXPECT_EQ(later.Spare, small.Spare);
    EXPECT_EQ(later.Unused, small.Unused);
}

} // namespace
