/*
 * Keeps one process-wide flag as a relaxed atomic, which orders no other data.
 */
#include "BusiModel/geometry/unCaCurPage.h"
#include <atomic>

namespace {
std::atomic<bool> CurPageIsCAD{false};
}

bool GetCurPageIsCAD() { return CurPageIsCAD.load(std::memory_order_relaxed); }

void SetCurPageIsCAD(bool Value) { CurPageIsCAD.store(Value, std::memory_order_relaxed); }
