/*
 * Holds trivially copyable items in one block from sgEntityHeap and moves them as raw bytes.
 * Regrow and Release do the work with the heap, so block, size and capacity change together. When
 * Assign or Append needs more room, it fills a temporary list and moves that in, so the source is
 * read before the old block is given back. Item addresses hold only until the list grows, is
 * assigned or is destroyed.
 */
#pragma once
// An entity's own list of points or bulges, held in the entity heap beside the entities (lists
// up to its largest size; longer ones in the global heap). A band render reads the lists of the
// polylines it meets spread over the whole drawing: on small pages nearly every list costs a
// page walk of its own. The calls are those of QList the model uses; copies are deep.
#include "Drawing/cad/kit/unsgEntityHeap.h"
#include <QList>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

// FData is null exactly when FCapacity is 0, and FSize never exceeds FCapacity. Slots from FSize
// on hold nothing that may be read.
template <typename T>
class TsgVertexList {
    // Items are copied with memcpy and memmove and no destructor is run for them, which is valid
    // only for such types.
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TsgVertexList() = default;
    TsgVertexList(std::initializer_list<T> AItems) { Assign(AItems.begin(), qsizetype(AItems.size())); }
    explicit TsgVertexList(const QList<T>& AItems) { Assign(AItems.constData(), AItems.size()); }
    // The copy gets room for AOther's items only, not for its spare capacity.
    TsgVertexList(const TsgVertexList& AOther) { Assign(AOther.FData, AOther.FSize); }
    // The block changes hands, so item addresses stay valid; AOther is left empty and can be
    // filled again.
    TsgVertexList(TsgVertexList&& AOther) noexcept
        : FData(std::exchange(AOther.FData, nullptr)), FSize(std::exchange(AOther.FSize, 0)),
          FCapacity(std::exchange(AOther.FCapacity, 0))
    {
    }
    ~TsgVertexList() { Release(); }

    TsgVertexList& operator=(const TsgVertexList& AOther)
    {
        if (this != &AOther)
            Assign(AOther.FData, AOther.FSize);
        return *this;
    }
    TsgVertexList& operator=(TsgVertexList&& AOther) noexcept
    {
        // Moving a list onto itself would otherwise free its block and leave it empty.
        if (this != &AOther) {
            Release();
            FData = std::exchange(AOther.FData, nullptr);
            FSize = std::exchange(AOther.FSize, 0);
            FCapacity = std::exchange(AOther.FCapacity, 0);
        }
        return *this;
    }
    TsgVertexList& operator=(std::initializer_list<T> AItems)
    {
        Assign(AItems.begin(), qsizetype(AItems.size()));
        return *this;
    }
    TsgVertexList& operator=(const QList<T>& AItems)
    {
        Assign(AItems.constData(), AItems.size());
        return *this;
    }
    explicit operator QList<T>() const { return QList<T>(begin(), end()); }

    qsizetype size() const { return FSize; }
    qsizetype capacity() const { return FCapacity; }
    bool isEmpty() const { return FSize == 0; }
    const T* constData() const { return FData; }
    const T* data() const { return FData; }
    T* data() { return FData; }
    const T* begin() const { return FData; }
    const T* end() const { return FData + FSize; }
    T* begin() { return FData; }
    T* end() { return FData + FSize; }
    const T& operator[](qsizetype AIndex) const
    {
        // Tested only in builds where Q_ASSERT is active, so the caller must keep the index in
        // range.
        Q_ASSERT(AIndex >= 0 && AIndex < FSize);
        return FData[AIndex];
    }
    T& operator[](qsizetype AIndex)
    {
        Q_ASSERT(AIndex >= 0 && AIndex < FSize);
        return FData[AIndex];
    }
    const T& at(qsizetype AIndex) const { return (*this)[AIndex]; }
    const T& first() const { return (*this)[0]; }
    const T& last() const { return (*this)[FSize - 1]; }
    T& last() { return (*this)[FSize - 1]; }

    void reserve(qsizetype ACount)
    {
        // Takes exactly the room asked for; a smaller ACount changes nothing.
        if (ACount > FCapacity)
            Regrow(ACount);
    }
    // Keeps the room, as QList does when not shared.
    void clear() { FSize = 0; }
    void append(const T& AItem)
    {
        if (FSize == FCapacity) {
            const T item = AItem;   // AItem may lie in the room given back
            // Doubling from empty gives room for 2, 4, 8 items; after reserve(3) the fourth item
            // brings it to 6.
            Regrow(std::max<qsizetype>(2, FCapacity * 2));
            FData[FSize++] = item;
            return;
        }
        FData[FSize++] = AItem;
    }
    TsgVertexList& operator+=(const QList<T>& AItems)
    {
        Append(AItems.constData(), AItems.size());
        return *this;
    }

    friend bool operator==(const TsgVertexList& A, const TsgVertexList& B) { return Equal(A, B.FData, B.FSize); }
    friend bool operator==(const TsgVertexList& A, const QList<T>& B) { return Equal(A, B.constData(), B.size()); }

private:
    static bool Equal(const TsgVertexList& A, const T* B, qsizetype ACount)
    {
        // The sizes are compared first, so B is never read past its ACount items. Spare capacity
        // plays no part.
        return A.FSize == ACount && std::equal(A.FData, A.FData + A.FSize, B);
    }
    void Release() noexcept
    {
        // Free is told the block's size in bytes, so FCapacity must still be the count Regrow
        // allocated.
        if (FData)
            sgEntityHeap::Free(FData, std::size_t(FCapacity) * sizeof(T));
        FData = nullptr;
        FSize = FCapacity = 0;
    }
    // ACapacity must be at least FSize, as all items are copied into the new block.
    void Regrow(qsizetype ACapacity)
    {
        T* room = static_cast<T*>(sgEntityHeap::Allocate(std::size_t(ACapacity) * sizeof(T)));
        if (FSize > 0)
            std::memcpy(static_cast<void*>(room), FData, std::size_t(FSize) * sizeof(T));
        // Release sets FSize to 0, so the count is kept aside.
        const qsizetype size = FSize;
        Release();
        FData = room;
        FSize = size;
        FCapacity = ACapacity;
    }
    void Assign(const T* AItems, qsizetype ACount)
    {
        if (ACount > FCapacity) {
            // Fresh room: AItems may be this list's own.
            TsgVertexList copy;
            copy.Regrow(ACount);
            if (ACount > 0)
                std::memcpy(static_cast<void*>(copy.FData), AItems, std::size_t(ACount) * sizeof(T));
            copy.FSize = ACount;
            *this = std::move(copy);
            return;
        }
        // AItems may be a part of this very block, hence memmove. The room is kept even when fewer
        // items remain.
        if (ACount > 0)
            std::memmove(static_cast<void*>(FData), AItems, std::size_t(ACount) * sizeof(T));
        FSize = ACount;
    }
    void Append(const T* AItems, qsizetype ACount)
    {
        if (ACount <= 0)
            return;
        if (FSize + ACount > FCapacity) {
            TsgVertexList grown;
            // With 3 items in room for 4, adding 2 gives max(5, 8) = 8 and adding 10 gives max(13,
            // 8) = 13.
            grown.Regrow(std::max(FSize + ACount, FCapacity * 2));
            if (FSize > 0)
                std::memcpy(static_cast<void*>(grown.FData), FData, std::size_t(FSize) * sizeof(T));
            std::memcpy(static_cast<void*>(grown.FData + FSize), AItems, std::size_t(ACount) * sizeof(T));
            grown.FSize = FSize + ACount;
            *this = std::move(grown);
            return;
        }
        std::memcpy(static_cast<void*>(FData + FSize), AItems, std::size_t(ACount) * sizeof(T));
        FSize += ACount;
    }

    T* FData = nullptr;
    qsizetype FSize = 0;
    qsizetype FCapacity = 0;
};
