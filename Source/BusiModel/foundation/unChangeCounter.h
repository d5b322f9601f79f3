#pragma once
// Process-wide counters that move on every write of a kind of value, so that a cache built
// from such values can tell cheaply whether it still holds: it keeps the counter's value and
// is rebuilt when the counter moved. The values are held as TCountedValue, whose every
// assignment moves its counter, so that a write that forgets to does not compile.
#include <QtGlobal>
#include <atomic>

template <std::atomic<quint64>& Counter, class T> class TCountedValue {
public:
    TCountedValue(T AValue = T()) : FValue(AValue) { }
    TCountedValue(const TCountedValue&) = delete;
    TCountedValue& operator=(const TCountedValue& AOther) { return *this = AOther.FValue; }
    TCountedValue& operator=(T AValue)
    {
        FValue = AValue;
        Counter.fetch_add(1, std::memory_order_acq_rel);
        return *this;
    }
    operator T() const { return FValue; }
    T Get() const { return FValue; }

private:
    T FValue;
};

namespace change_counter_detail {
inline std::atomic<quint64> Selection{1};
}

// Moves on every write of a base item's selection.
inline quint64 SelectionGeneration() { return change_counter_detail::Selection.load(std::memory_order_acquire); }
using TSelectionFlag = TCountedValue<change_counter_detail::Selection, bool>;
