/*
 * Checks the vertex list, the entity heap it takes its room from, and the spatial index whose
 * large arrays are mapped as pages of their own. The list runs through the same steps as a QList
 * and must agree after each. The heap is watched through its Stats, whose totals have to balance
 * as lists grow and are freed. Polylines are then built, edited, moved and freed on different
 * threads, with points derived from their thread and number so that Holds can recognise damage
 * later. The index is compared with a plain linear search.
 */
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/kit/unsgEntityHeap.h"
#include "Drawing/cad/kit/unsgSpatialIndex.h"
#include "Drawing/cad/kit/unsgVertexList.h"
#include <QRandomGenerator>
#include <cstdint>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Rounds up to a multiple of 16, as the heap's byte counts do: 64 stays 64, 65 becomes 80.
constexpr std::size_t Rounded(std::size_t ASize) { return (ASize + 15) / 16 * 16; }

// Three different coordinates from one number, so for a V other than 0 a lost or swapped
// coordinate breaks the equality.
TFPoint Pt(double V) { return {V, -V, V / 2}; }

// The same steps on a vertex list and on a QList: both must hold the same after each.
struct TListStep {
    const char* Name;
    std::function<void(TsgVertexList<TFPoint>&)> OnList;
    std::function<void(QList<TFPoint>&)> OnQList;
};

// A generic lambda has no single type that a table could hold for both lists, so it is wrapped
// twice, once for each list type.
template <typename F>
TListStep Step(const char* AName, F AStep)
{
    return {AName, [AStep](TsgVertexList<TFPoint>& L) { AStep(L); }, [AStep](QList<TFPoint>& L) { AStep(L); }};
}

TEST(CadVertexListTest, StepsOfTheModelGiveWhatAQListGives)
{
    const QList<TFPoint> loop{Pt(7), Pt(8), Pt(9)};
    const TListStep steps[] = {
        Step("append to empty", [](auto& L) { L.append(Pt(1)); }),
        Step("append while full", [](auto& L) { L.append(Pt(2)); }),
        Step("append its own first while full", [](auto& L) {
            // Filling to 4 first makes the next append grow the list while its argument still
            // refers to an element in the old room. The value must survive that move.
            while (L.size() < 4)
                L.append(Pt(double(L.size()) + 10));
            L.append(L[0]);
        }),
        Step("last written", [](auto& L) { L.last().Y = 42; }),
        Step("one written by index", [](auto& L) { L[1] = Pt(-3); }),
        Step("points moved in place", [](auto& L) {
            for (TFPoint& p : L)
                p.X += 5;
        }),
        Step("a loop added", [&](auto& L) { L += loop; }),
        Step("nothing added", [](auto& L) { L += QList<TFPoint>{}; }),
        Step("cleared", [](auto& L) { L.clear(); }),
        Step("appended after clear", [](auto& L) {
            for (int i = 0; i < 40; ++i)
                L.append(Pt(i));
        }),
        Step("reserved below its size", [](auto& L) { L.reserve(3); }),
        Step("reserved above", [](auto& L) {
            L.reserve(100);
            L.append(Pt(100));
        }),
        Step("assigned a shorter list", [](auto& L) { L = {Pt(4), Pt(5)}; }),
        Step("assigned a QList", [&](auto& L) { L = loop; }),
        Step("assigned itself", [](auto& L) {
            // Assigning a list to itself must not free the points before they are copied.
            auto& same = L;
            L = same;
        }),
        Step("assigned empty", [](auto& L) { L = {}; }),
        Step("appended to a cleared empty", [](auto& L) {
            L.clear();
            L.append(Pt(77));
        }),
    };
    // Both lists live through the whole table: each step starts from what the one before left, so
    // reordering the steps changes what they test.
    TsgVertexList<TFPoint> list;
    QList<TFPoint> plain;
    for (const TListStep& s : steps) {
        SCOPED_TRACE(s.Name);
        s.OnList(list);
        s.OnQList(plain);
        ASSERT_EQ(list.size(), plain.size());
        EXPECT_TRUE(list == plain);
        EXPECT_EQ(QList<TFPoint>(list), plain);
        EXPECT_EQ(list.isEmpty(), plain.isEmpty());
        if (!plain.isEmpty()) {
            EXPECT_EQ(list.first(), plain.first());
            EXPECT_EQ(list.last(), plain.last());
        }
        // Copies are deep and equal; a move leaves the source empty.
        TsgVertexList<TFPoint> copy = list;
        EXPECT_TRUE(copy == list);
        if (!copy.isEmpty()) {
            // Written in the copy and read back in the source: shared room would show the new
            // value in both.
            copy[0].Z = 1e9;
            EXPECT_NE(list[0].Z, 1e9);
        }
        TsgVertexList<TFPoint> moved = std::move(copy);
        EXPECT_TRUE(copy.isEmpty());
        EXPECT_EQ(moved.size(), list.size());
    }
}

TEST(CadVertexListTest, ListsTakeTheirRoomInTheEntityHeapAndGiveItBack)
{
    // Every byte taken from the system is in use, freed or not handed out once the thread that
    // grew the list has ended and left its slice.
    const sgEntityHeap::TStats before = sgEntityHeap::Stats();
    TsgVertexList<double> bulges;
    // The list grows on a thread of its own because the rest of that thread's slice is counted as
    // Unused only once it has ended. Stats taken while it ran would not balance.
    std::thread([&] {
        for (int i = 0; i < 5; ++i)
            bulges.append(i * 0.5);
    }).join();
    EXPECT_EQ(bulges.capacity(), 8);
    const sgEntityHeap::TStats grown = sgEntityHeap::Stats();
    // Grown through 2 and 4: that room is freed, 8 is in use.
    EXPECT_EQ(grown.Spare + grown.Unused + Rounded(8 * sizeof(double)),
              before.Spare + before.Unused + (grown.Reserved - before.Reserved));
    // The room is given back on another thread than the one that took it, and the 64 bytes in use
    // must return to the totals.
    bulges = TsgVertexList<double>();
    const sgEntityHeap::TStats after = sgEntityHeap::Stats();
    EXPECT_EQ(after.Spare + after.Unused, before.Spare + before.Unused + (after.Reserved - before.Reserved));

    // A list longer than the heap's largest size lives in the global heap.
    const sgEntityHeap::TStats small = sgEntityHeap::Stats();
    TsgVertexList<TFPoint> points;
    // One point more than fits in MaxSize, reserved at once, so the list never passes through a
    // size the entity heap serves. That is why all three totals must stay exactly as they were.
    points.reserve(qsizetype(sgEntityHeap::MaxSize / sizeof(TFPoint)) + 1);
    for (int i = 0; i < 1000; ++i)
        points.append(Pt(i));
    points = TsgVertexList<TFPoint>();
    const sgEntityHeap::TStats later = sgEntityHeap::Stats();
    EXPECT_EQ(later.Spare, small.Spare);
    EXPECT_EQ(later.Unused, small.Unused);
    EXPECT_EQ(later.Reserved, small.Reserved);
}

// A polyline whose vertices and bulges tell its thread and number.
std::unique_ptr<TsgDXFLWPolyline> Polyline(int AThread, int AIndex)
{
    auto p = std::make_unique<TsgDXFLWPolyline>();
    // From 1 to 9 vertices by number, which mixes the sizes asked of the heap. Thread 2, number 10
    // has 2 vertices, made from 200010 and 200010.0625; sixteenths are exact in a double, so Holds
    // can compare with ==.
    const int n = 1 + AIndex % 9;
    for (int k = 0; k < n; ++k) {
        p->PolyPoints.append(Pt(AThread * 100000.0 + AIndex + k / 16.0));
        p->Bulges.append(k % 2 ? 0.5 : 0);
    }
    p->SetHandle(quint64(AThread * 100000 + AIndex + 1));
    return p;
}

// AShift is the amount added to X since the polyline was made; Y, Z and the bulges must be
// untouched. A null or different entity counts as not held.
bool Holds(const TsgDXFEntity* E, int AThread, int AIndex, double AShift = 0)
{
    auto* p = dynamic_cast<const TsgDXFLWPolyline*>(E);
    const int n = 1 + AIndex % 9;
    if (!p || p->PolyPoints.size() != n || p->Bulges.size() != n)
        return false;
    for (int k = 0; k < n; ++k) {
        TFPoint want = Pt(AThread * 100000.0 + AIndex + k / 16.0);
        want.X += AShift;
        if (!(p->PolyPoints[k] == want) || p->Bulges[k] != (k % 2 ? 0.5 : 0))
            return false;
    }
    return true;
}

TEST(CadVertexListTest, PolylinesMadeEditedMovedAndFreedOnOtherThreadsKeepTheirPoints)
{
    constexpr int Threads = 8, PerThread = 3000;
    std::vector<std::unique_ptr<TsgDXFConverter>> drawings(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            // Each thread writes only its own slot of a vector that is already at full size, so
            // the slots need no lock.
            drawings[size_t(t)] = std::make_unique<TsgDXFConverter>();
            for (int i = 0; i < PerThread; ++i)
                drawings[size_t(t)]->AddEntity(Polyline(t, i));
        });
    for (std::thread& t : threads)
        t.join();
    threads.clear();

    // Each thread edits another's drawing: moves every point, and rebuilds every third list.
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            // The shift by one gives every drawing exactly one editor, thread 7 taking drawing 0,
            // so no two threads touch the same drawing.
            TsgDXFGroup* model = drawings[size_t((t + 1) % Threads)]->GetSection(csEntities);
            for (int i = 0; i < model->Count(); ++i) {
                auto* p = static_cast<TsgDXFLWPolyline*>(model->Entities(i));
                for (TFPoint& v : p->PolyPoints)
                    v.X += 1;
                if (i % 3 == 0) {
                    // A deep copy, so it outlives the clear; the points then go back one by one,
                    // into room asked for by this thread instead of the one that built the list.
                    const TsgVertexList<TFPoint> points = p->PolyPoints;
                    p->PolyPoints.clear();
                    for (const TFPoint& v : points)
                        p->PolyPoints.append(v);
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    threads.clear();

    // Half of drawing 0 goes to a block of drawing 1; drawing 0 is then freed on another thread.
    TsgDXFGroup* first = drawings[0]->GetSection(csEntities);
    auto block = std::make_unique<TsgDXFBlock>();
    block->Name = QStringLiteral("MOVED");
    TsgDXFBlock* b = drawings[1]->AddBlock(std::move(block));
    std::vector<int> moved;
    // Runs from 2999 down to 1, moving 1500 polylines. Going backwards keeps the positions still
    // to come valid after each removal, and moved records the number behind each position in the
    // block.
    for (int i = PerThread - 1; i >= 0; i -= 2) {
        drawings[1]->AddEntity(drawings[0]->RemoveEntity(first->Entities(i), false), b);
        moved.push_back(i);
    }
    // Drawing 0 goes before the check, so the moved polylines must hold their points without it.
    std::thread([&] { drawings[0].reset(); }).join();
    ASSERT_EQ(b->Count(), int(moved.size()));
    int damaged = 0;
    for (int k = 0; k < b->Count(); ++k)
        damaged += !Holds(b->Entities(k), 0, moved[size_t(k)], 1);
    for (int t = 1; t < Threads; ++t) {
        TsgDXFGroup* model = drawings[size_t(t)]->GetSection(csEntities);
        ASSERT_EQ(model->Count(), PerThread);
        for (int i = 0; i < PerThread; ++i)
            damaged += !Holds(model->Entities(i), t, i, 1);
    }
    EXPECT_EQ(damaged, 0);

    // All freed on other threads, then made again: only freed room is taken.
    for (int t = 1; t < Threads; ++t)
        threads.emplace_back([&, t] { drawings[size_t(t)].reset(); });
    for (std::thread& t : threads)
        t.join();
    threads.clear();
    const sgEntityHeap::TStats freed = sgEntityHeap::Stats();
    std::vector<std::vector<std::unique_ptr<TsgDXFLWPolyline>>> again(Threads);
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i)
                again[size_t(t)].push_back(Polyline(t, i));
        });
    for (std::thread& t : threads)
        t.join();
    // The same polylines are made again by as many threads, so the freed room has to be enough and
    // nothing more may be taken from the system.
    EXPECT_EQ(sgEntityHeap::Stats().Reserved, freed.Reserved);
    damaged = 0;
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < PerThread; ++i)
            damaged += !Holds(again[size_t(t)][size_t(i)].get(), t, i);
    EXPECT_EQ(damaged, 0);
}

TEST(CadVertexListTest, LargeIndexArraysOnTheirOwnPagesFindWhatALinearSearchFinds)
{
    // Room from its own mapping starts on a huge page and can be written whole.
    const std::size_t size = sgEntityHeap::PagesFrom * 3 + 5;
    auto* room = static_cast<char*>(sgEntityHeap::AllocatePages(size));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % (std::uintptr_t(2) << 20), 0u);
    std::memset(room, 0x5A, size);
    EXPECT_EQ(room[size - 1], 0x5A);
    sgEntityHeap::FreePages(room, size);

    // Indexes of 30,000 boxes (their arrays mapped), built again over fewer and more boxes.
    QRandomGenerator rng(11);
    TsgSpatialIndex index;
    // Fewer boxes after many, then more than ever: the same index must neither keep old entries
    // nor stay within its old arrays. The fixed seed makes each run the same.
    for (const int count : {30000, 9000, 60000}) {
        SCOPED_TRACE(count);
        std::vector<TFRect> boxes;
        for (int i = 0; i < count; ++i) {
            TFRect r;
            const double x = rng.bounded(1000.0), y = rng.bounded(1000.0);
            r.Add(x, y);
            r.Add(x + rng.bounded(20.0), y + rng.bounded(20.0));
            boxes.push_back(i % 101 == 0 ? TFRect{} : r);
        }
        index.Build(boxes);
        // Every 101st box, starting at 0, is empty and left out. The division rounds up: of 30000
        // boxes 298 are empty and 29702 are counted.
        EXPECT_EQ(index.Count(), count - (count + 100) / 101);
        std::vector<int> found;
        for (int q = 0; q < 20; ++q) {
            const QRectF area(rng.bounded(1000.0), rng.bounded(1000.0), rng.bounded(300.0), rng.bounded(300.0));
            index.Query(area, found);
            std::vector<int> expected;
            for (int i = 0; i < count; ++i) {
                const TFRect& b = boxes[size_t(i)];
                // Boxes that merely touch the area count. In a QRectF top is the smaller y, in a
                // TFRect Bottom is, hence the crossed comparison.
                if (!b.IsEmpty() && b.Left <= area.right() && b.Right >= area.left() && b.Bottom <= area.bottom()
                    && b.Top >= area.top())
                    expected.push_back(i);
            }
            // The vectors are compared in order, so Query has to give ascending numbers and clear
            // what the last query left in found.
            EXPECT_EQ(found, expected) << "query " << q;
        }
    }
}

} // namespace
