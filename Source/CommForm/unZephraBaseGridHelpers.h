#pragma once
// Small helpers shared by the base grid's source files.
#include "CommForm/unZephraBaseGrid.h"
#include <QRect>

namespace zephragrid {

inline bool Has(TGridOptions AOptions, TGridOption AOption) { return (AOptions & AOption) != 0; }

// A rectangle from its edges, right and bottom exclusive.
inline QRect RectLTRB(int L, int T, int R, int B) { return QRect(L, T, R - L, B - T); }

inline const QString SIndexOutOfRange = QStringLiteral("Grid index out of range");

}
