#pragma once
// One process-wide counter that moves on every write of anything a shape's extent reads: point
// coordinates and arc data, the membership and order of point and shape lists, a shape's graphic
// class and drawing state, and the answers of components that shape extents read. A cache of
// extents (the shape lists' spatial index) is valid for as long as the counter stands still.
//
// The fields that hold such values are TGeometryValue and the owning lists TGeometryItems, so
// that a write which does not move the counter does not compile: assignment, reading, copying
// and undo restores all go through them.
#include "BusiModel/foundation/unChangeCounter.h"
#include "BusiModel/foundation/unShortShiftVector.h"
#include <algorithm>
#include <memory>
#include <vector>

namespace geometry_generation_detail {
inline std::atomic<quint64> Counter{1};
}

inline quint64 GeometryGeneration() { return geometry_generation_detail::Counter.load(std::memory_order_acquire); }
inline void BumpGeometryGeneration() { geometry_generation_detail::Counter.fetch_add(1, std::memory_order_acq_rel); }

// A value that moves the generation whenever it is written.
template <class T> using TGeometryValue = TCountedValue<geometry_generation_detail::Counter, T>;

// A point's coordinate: moves the generation when written, unless its point feeds no shape's
// extent (a graphic's helper points: the last hit position and the mouse position).
class TGeometryCoord {
public:
    TGeometryCoord(double AValue = 0) : FValue(AValue) { }
    TGeometryCoord(const TGeometryCoord&) = delete;
    TGeometryCoord& operator=(const TGeometryCoord& AOther) { return *this = AOther.FValue; }
    TGeometryCoord& operator=(double AValue)
    {
        FValue = AValue;
        if (FCounted)
            BumpGeometryGeneration();
        return *this;
    }
    operator double() const { return FValue; }
    void SetCounted(bool Value) { FCounted = Value; }

private:
    double FValue;
    bool FCounted = true;
};

// An owning list whose every change of membership or order moves the generation. Its items are
// reached read-only (the pointers themselves stay writable objects).
template <class T> class TGeometryItems {
    using TVector = TShortShiftVector<std::unique_ptr<T>>;

public:
    using const_iterator = typename TVector::const_iterator;
    using const_reverse_iterator = typename TVector::const_reverse_iterator;

    TGeometryItems() = default;
    TGeometryItems(const TGeometryItems&) = delete;
    TGeometryItems& operator=(const TGeometryItems&) = delete;

    size_t size() const { return FItems.size(); }
    bool empty() const { return FItems.empty(); }
    const std::unique_ptr<T>& operator[](size_t AIndex) const { return FItems[AIndex]; }
    const std::unique_ptr<T>& back() const { return FItems.back(); }
    const std::unique_ptr<T>& front() const { return FItems.front(); }
    const_iterator begin() const { return FItems.begin(); }
    const_iterator end() const { return FItems.end(); }
    const_reverse_iterator rbegin() const { return FItems.rbegin(); }
    const_reverse_iterator rend() const { return FItems.rend(); }
    const TVector& Items() const { return FItems; }

    void push_back(std::unique_ptr<T> AItem) { Changed().push_back(std::move(AItem)); }
    template <class U> void emplace_back(U* AItem) { Changed().emplace_back(AItem); }
    void insert(const_iterator APos, std::unique_ptr<T> AItem) { Changed().insert(APos, std::move(AItem)); }
    void erase(const_iterator APos) { Changed().erase(APos); }
    void pop_back() { Changed().pop_back(); }
    void clear() { Changed().clear(); }
    void reverse() { std::reverse(Changed().begin(), Changed().end()); }
    void swap(std::vector<std::unique_ptr<T>>& AOther) { Changed().swap(AOther); }
    // Takes the item out of the list and hands it over.
    std::unique_ptr<T> Take(size_t AIndex)
    {
        std::unique_ptr<T> item = std::move(Changed()[AIndex]);
        FItems.erase(FItems.cbegin() + std::ptrdiff_t(AIndex));
        return item;
    }
    void Move(size_t AFrom, size_t ATo)
    {
        std::unique_ptr<T> item = Take(AFrom);
        FItems.insert(FItems.cbegin() + std::ptrdiff_t(ATo), std::move(item));
    }

private:
    TVector& Changed()
    {
        BumpGeometryGeneration();
        return FItems;
    }
    TVector FItems;
};
