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

} // namespace sgEntityHeap
