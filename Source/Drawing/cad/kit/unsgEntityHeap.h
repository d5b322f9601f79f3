#pragma once
// Where entities live: large regions asked for huge pages, handed out in creation order. A
// render in bands reads entities spread over all of a drawing's; on small pages each band walks
// nearly every page table entry of them. Freed room is kept by size for the next entity of that
// size and never given back to the system: the heap holds what its most entities at once took.
#include <cstddef>

namespace sgEntityHeap {

// Sizes above this go to the global heap.
constexpr std::size_t MaxSize = 1024;

void* Allocate(std::size_t ASize);
// ASize as given to Allocate.
void Free(void* APtr, std::size_t ASize) noexcept;

// In bytes: the regions taken from the system; freed chunks kept for reuse; what no thread
// has taken yet (the rest is in use or in threads' slices).
struct TStats {
    std::size_t Reserved = 0, Spare = 0, Unused = 0;
};
TStats Stats();

// Large arrays read all over by the bands (the spatial index's): from mappings of their own
// asked for huge pages, given back when freed. Smaller ones come from the global heap.
constexpr std::size_t PagesFrom = std::size_t(256) << 10;
void* AllocatePages(std::size_t ASize);
// ASize as given to AllocatePages.
void FreePages(void* APtr, std::size_t ASize) noexcept;

template <typename T>
struct TPageAllocator {
    using value_type = T;
    TPageAllocator() = default;
    template <typename U>
    TPageAllocator(const TPageAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t ACount) { return static_cast<T*>(AllocatePages(ACount * sizeof(T))); }
    void deallocate(T* APtr, std::size_t ACount) noexcept { FreePages(APtr, ACount * sizeof(T)); }
    template <typename U>
    bool operator==(const TPageAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace sgEntityHeap
