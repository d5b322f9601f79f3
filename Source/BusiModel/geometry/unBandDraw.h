#pragma once
// A redraw of the drawing buffer split into horizontal bands drawn at once on a thread pool.
#include "BusiModel/geometry/unBitmap32.h"
#include <QRect>
#include <functional>
#include <vector>

// Draws the items whose bounds meet BandRect (buffer pixels) into BandView, a view of the
// buffer's rows that keeps every drawing to them. Called for several bands at once on other
// threads: it reads the model and writes only its band (see docs/ARCHITECTURE.md).
using TBandDrawProc = std::function<void(TBitmap32& BandView, const QRect& BandRect)>;

// Splits the buffer's clip rectangle into ABandCount bands of whole rows (0 or less: one per
// core) and draws them at once, each free thread (the calling one too) taking the next band
// not yet taken; returns when all are drawn.
// One band, or a call from a band being drawn, draws on the calling thread alone. An
// exception of a band is raised again here once every band has ended.
void DrawInBands(TBitmap32& Buffer, int ABandCount, const TBandDrawProc& Draw);
// The same, with bands of rows that cost about alike to draw rather than of like height:
// ARowCosts holds the cost of each row of the clip rectangle from its top (a shape list's
// AddRowCosts); every band has a row at least.
void DrawInBands(TBitmap32& Buffer, int ABandCount, const TBandDrawProc& Draw, const std::vector<double>& ARowCosts);

// AWork(0) .. AWork(ACount - 1) at once on the drawing's thread pool, each free thread (the
// calling one too) taking the next piece not yet taken; returns when all are done. From a
// thread of the pool the pieces are done on it alone. An exception of a piece is raised again
// here once every piece has ended.
void RunInBandPool(int ACount, const std::function<void(int)>& AWork);
