#include "Drawing/cad/kit/unsgEntityHeap.h"
#include <sanitizer/asan_interface.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <cstdio>
#include <cstdlib>
#include <sanitizer/lsan_interface.h>
#endif

namespace sgEntityHeap {

namespace {

constexpr std::size_t Grain = 16, Classes = MaxSize / Grain;
// Regions are reserved, not committed: pages come as they are first written.
constexpr std::size_t HugePage = std::size_t(2) << 20, RegionSize = std::size_t(32) << 20;
// What a thread takes from a region at a time, so that threads reading at once take the lock
// seldom and each keeps its own entities together.
constexpr std::size_t SliceSize = std::size_t(64) << 10;

// ASize (a multiple of HugePage) mapped from a huge page on and advised for them; null when
// the system has no room.
char* MapHuge(std::size_t ASize, int AFlags)
{
    // Over-reserved by a huge page so that the room starts on one.
    const std::size_t mapped = ASize + HugePage;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | AFlags, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    char* base = static_cast<char*>(p);
    char* start = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(base) + HugePage - 1) & ~(HugePage - 1));
    if (start > base)
        munmap(base, std::size_t(start - base));
    if (char* end = start + ASize; end < base + mapped)
        munmap(end, std::size_t(base + mapped - end));
    madvise(start, ASize, MADV_HUGEPAGE);   // a hint: without it the pages are small
    return start;
}

struct TFreeNode {
    TFreeNode* Next;
};

// A freed chunk stays poisoned but for the moment its link is read or written.
TFreeNode* NextOf(TFreeNode* ANode)
{
    ASAN_UNPOISON_MEMORY_REGION(ANode, sizeof(TFreeNode));
    TFreeNode* next = ANode->Next;
    ASAN_POISON_MEMORY_REGION(ANode, sizeof(TFreeNode));
    return next;
}

void SetNext(TFreeNode* ANode, TFreeNode* ANext)
{
    ASAN_UNPOISON_MEMORY_REGION(ANode, sizeof(TFreeNode));
    ANode->Next = ANext;
    ASAN_POISON_MEMORY_REGION(ANode, sizeof(TFreeNode));
}

struct THeap {
    std::mutex Lock;
    std::array<TFreeNode*, Classes + 1> Free{};
    // Read without the lock to skip it when a size has nothing freed.
    std::array<std::atomic<std::size_t>, Classes + 1> FreeCount{};
    char* RegionAt = nullptr;
    char* RegionEnd = nullptr;
    // Slices left by threads that ended.
    std::vector<std::pair<char*, char*>> Tails;
    std::size_t Reserved = 0, Spare = 0;

    // Under the lock.
    void Push(char* AChunk, std::size_t AClass)
    {
        auto* node = reinterpret_cast<TFreeNode*>(AChunk);
        SetNext(node, Free[AClass]);
        Free[AClass] = node;
        FreeCount[AClass].fetch_add(1, std::memory_order_relaxed);
        Spare += AClass * Grain;
    }
    // Room too small for a slice goes to the free lists, in the largest chunks it holds.
    void Carve(char* AAt, char* AEnd)
    {
        while (std::size_t(AEnd - AAt) >= Grain) {
            const std::size_t c = std::min(std::size_t(AEnd - AAt) / Grain, Classes);
            Push(AAt, c);
            AAt += c * Grain;
        }
    }
    bool NewRegion()
    {
        char* start = MapHuge(RegionSize, MAP_NORESERVE);
        if (!start)
            return false;
        ASAN_POISON_MEMORY_REGION(start, RegionSize);
#if defined(__SANITIZE_ADDRESS__)
        // Entities here own heap memory: the leak check has to see their pointers.
        __lsan_register_root_region(start, RegionSize);
#endif
        RegionAt = start;
        RegionEnd = start + RegionSize;
        Reserved += RegionSize;
        return true;
    }
};

// Never destroyed: entities of static objects are freed after every static destructor ran.
THeap& Heap()
{
    static THeap* heap = new THeap;
    return *heap;
}

// A thread's own room; set field by field (a temporary's destructor would hand its room back).
struct TSlice {
    char* At = nullptr;
    char* End = nullptr;
    ~TSlice()
    {
        if (std::size_t(End - At) < Grain)
            return;
        THeap& heap = Heap();
        const std::lock_guard<std::mutex> lock(heap.Lock);
        if (std::size_t(End - At) >= MaxSize)
            heap.Tails.emplace_back(At, End);
        else
            heap.Carve(At, End);
    }
};

thread_local TSlice tSlice;

void* Unpoisoned(void* APtr, std::size_t ASize)
{
    ASAN_UNPOISON_MEMORY_REGION(APtr, ASize);
    return APtr;
}

} // namespace

void* Allocate(std::size_t ASize)
{
    if (ASize == 0 || ASize > MaxSize)
        return ::operator new(ASize == 0 ? 1 : ASize);
    const std::size_t cls = (ASize + Grain - 1) / Grain, bytes = cls * Grain;
    THeap& heap = Heap();
    if (heap.FreeCount[cls].load(std::memory_order_relaxed) != 0) {
        const std::lock_guard<std::mutex> lock(heap.Lock);
        if (TFreeNode* node = heap.Free[cls]) {
            heap.Free[cls] = NextOf(node);
            heap.FreeCount[cls].fetch_sub(1, std::memory_order_relaxed);
            heap.Spare -= bytes;
            return Unpoisoned(node, ASize);
        }
    }
    TSlice& slice = tSlice;
    if (std::size_t(slice.End - slice.At) < bytes) {
        const std::lock_guard<std::mutex> lock(heap.Lock);
        heap.Carve(slice.At, slice.End);
        slice.At = slice.End = nullptr;
        while (!heap.Tails.empty() && !slice.At) {
            const auto [at, end] = heap.Tails.back();
            heap.Tails.pop_back();
            if (std::size_t(end - at) >= bytes) {
                slice.At = at;
                slice.End = end;
            } else
                heap.Carve(at, end);
        }
        if (!slice.At) {
            if (std::size_t(heap.RegionEnd - heap.RegionAt) < SliceSize) {
                heap.Carve(heap.RegionAt, heap.RegionEnd);
                if (!heap.NewRegion())
                    throw std::bad_alloc();
            }
            slice.At = heap.RegionAt;
            slice.End = heap.RegionAt + SliceSize;
            heap.RegionAt += SliceSize;
        }
    }
    void* p = slice.At;
    slice.At += bytes;
    return Unpoisoned(p, ASize);
}

void Free(void* APtr, std::size_t ASize) noexcept
{
    if (!APtr)
        return;
    if (ASize == 0 || ASize > MaxSize) {
        ::operator delete(APtr);
        return;
    }
    const std::size_t cls = (ASize + Grain - 1) / Grain;
#if defined(__SANITIZE_ADDRESS__)
    // A live chunk's first byte is never poisoned: a second free would corrupt the lists.
    if (__asan_address_is_poisoned(APtr)) {
        std::fprintf(stderr, "entity heap: %p freed twice or not allocated here\n", APtr);
        std::abort();
    }
#endif
    ASAN_POISON_MEMORY_REGION(APtr, cls * Grain);
    THeap& heap = Heap();
    const std::lock_guard<std::mutex> lock(heap.Lock);
    heap.Push(static_cast<char*>(APtr), cls);
}

namespace {

std::size_t PagesSize(std::size_t ASize) { return (ASize + HugePage - 1) & ~(HugePage - 1); }

} // namespace

void* AllocatePages(std::size_t ASize)
{
    if (ASize < PagesFrom)
        return ::operator new(ASize == 0 ? 1 : ASize);
    char* room = MapHuge(PagesSize(ASize), 0);
    if (!room)
        throw std::bad_alloc();
    return room;
}

void FreePages(void* APtr, std::size_t ASize) noexcept
{
    if (!APtr)
        return;
    if (ASize < PagesFrom) {
        ::operator delete(APtr);
        return;
    }
    munmap(APtr, PagesSize(ASize));
}

TStats Stats()
{
    THeap& heap = Heap();
    const std::lock_guard<std::mutex> lock(heap.Lock);
    std::size_t unused = std::size_t(heap.RegionEnd - heap.RegionAt);
    for (const auto& [at, end] : heap.Tails)
        unused += std::size_t(end - at);
    return {heap.Reserved, heap.Spare, unused};
}

} // namespace sgEntityHeap
