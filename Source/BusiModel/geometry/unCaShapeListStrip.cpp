// Redraws of a strip of the view: a pan by whole pixels shifts the kept page picture and only
// the rows or columns it uncovers are drawn. Only the shapes near the strip are asked; the
// others keep the marks the last redraw left, and only the list of those marks is read.
#include "BusiModel/geometry/unCaShapeList.h"
#include <algorithm>

TCaShapeList::TCaDrawingRect TCaShapeList::DrawingRect(double ALeft, double ATop, double ARight,
                                                       double ABottom) const
{
    const TRedraw& r = FRedraw;
    const double x0 = (ALeft + r.CurOffsetX) / r.Magnification - r.OriOffsetX;
    const double x1 = (ARight + r.CurOffsetX) / r.Magnification - r.OriOffsetX;
    const double y0 = (ATop + r.CurOffsetY) / r.Magnification - r.OriOffsetY;
    const double y1 = (ABottom + r.CurOffsetY) / r.Magnification - r.OriOffsetY;
    return {std::min(x0, x1) / r.HScale, std::min(y0, y1) / r.VScale, std::max(x0, x1) / r.HScale,
            std::max(y0, y1) / r.VScale};
}

bool TCaShapeList::CanRedrawClipped(const TRect& AClip) const
{
    const TRedraw& r = FRedraw;
    if (!FLabelRows.Valid || FLabelRows.Magnification != r.Magnification || FLabelRows.HScale != r.HScale ||
        FLabelRows.VScale != r.VScale)
        return false;
    if (!FMarksView.Valid || FMarksView.Magnification != r.Magnification || FMarksView.HScale != r.HScale ||
        FMarksView.VScale != r.VScale)
        return false;
    const quint64 generation = GeometryGeneration();
    SettleInRect();
    if (generation != FMarkedGeneration || SelectionGeneration() != FMarkedSelection ||
        generation != FInRectGeneration || FInRectPositions.size() != FInRect.size())
        return false;
    // What the view shows beyond the last one must lie in the clip (a pixel of rounding aside).
    const TCaDrawingRect& now = r.View;
    const TCaDrawingRect& before = FMarksView.View;
    const TCaDrawingRect clip = DrawingRect(AClip.Left, AClip.Top, AClip.Right, AClip.Bottom);
    const double ex = std::abs(r.UnitsX), ey = std::abs(r.UnitsY);
    auto inClip = [&](double L, double T, double R, double B) {
        return !(L < R && T < B) ||
               (clip.Left - ex <= L && R <= clip.Right + ex && clip.Top - ey <= T && B <= clip.Bottom + ey);
    };
    const double midTop = std::max(now.Top, before.Top), midBottom = std::min(now.Bottom, before.Bottom);
    if (midTop >= midBottom)
        return false;
    return inClip(now.Left, now.Top, now.Right, std::min(now.Bottom, before.Top)) &&
           inClip(now.Left, std::max(now.Top, before.Bottom), now.Right, now.Bottom) &&
           inClip(now.Left, midTop, std::min(now.Right, before.Left), midBottom) &&
           inClip(std::max(now.Left, before.Right), midTop, now.Right, midBottom);
}

void TCaShapeList::EndClippedRedraw()
{
    const TRedraw& r = FRedraw;
    const std::vector<int>& selected = r.Selected;
    const TCaDrawingRect& view = r.View;
    std::vector<int> drawn;
    drawn.reserve(r.Items.size());
    for (const TRedraw::TItem& item : r.Items)
        drawn.push_back(item.Position);
    auto holds = [](const std::vector<int>& AList, size_t& AAt, int APosition) {
        while (AAt < AList.size() && AList[AAt] < APosition)
            ++AAt;
        return AAt < AList.size() && AList[AAt] == APosition;
    };
    std::lock_guard<std::mutex> lock(FIndexLock);
    // The marks: those of shapes still meeting the view stay, the others are cleared as the
    // shapes' own drawing would have cleared them.
    std::vector<int> marked;
    marked.reserve(FMarked.size() + drawn.size());
    {
        size_t d = 0, s = 0;
        for (int at : FMarked) {
            if (FIndex.MayMeet(at, view.Left, view.Top, view.Right, view.Bottom, r.UnitsX, r.UnitsY)) {
                marked.push_back(at);
                continue;
            }
            if (!holds(drawn, d, at) && !holds(selected, s, at))
                FItems[size_t(at)]->ForgetInBufferRect();
        }
        const size_t middle = marked.size();
        marked.insert(marked.end(), drawn.begin(), drawn.end());
        std::inplace_merge(marked.begin(), marked.begin() + qsizetype(middle), marked.end());
        marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    }
    FMarked = std::move(marked);

    // In view: those before that still meet it and were not drawn now, those drawn now as they
    // found themselves, and every selected one.
    std::vector<int> before;
    before.swap(FInRectPositions);
    FInRect.clear();
    FInRectPositions.clear();
    InRectRebuilt();
    size_t d = 0;
    std::vector<int> kept;
    kept.reserve(before.size());
    for (int at : before)
        if (!holds(drawn, d, at) &&
            FIndex.MayMeet(at, view.Left, view.Top, view.Right, view.Bottom, r.UnitsX, r.UnitsY))
            kept.push_back(at);
    std::vector<int> seen;
    seen.reserve(r.Items.size());
    for (size_t i = 0; i < r.Items.size(); ++i) {
        const unsigned char mark = r.InView[i].load(std::memory_order_relaxed);
        const TRedraw::TItem& item = r.Items[i];
        if (mark == TRedraw::kUnknown ? item.Shape->GetInBufferRect() && item.Shape->GetVisible() : mark != 0)
            seen.push_back(item.Position);
    }
    std::vector<int> in;
    in.reserve(kept.size() + seen.size() + selected.size());
    std::merge(kept.begin(), kept.end(), seen.begin(), seen.end(), std::back_inserter(in));
    const size_t middle = in.size();
    in.insert(in.end(), selected.begin(), selected.end());
    std::inplace_merge(in.begin(), in.begin() + qsizetype(middle), in.end());
    in.erase(std::unique(in.begin(), in.end()), in.end());
    for (int at : in)
        FInRect.push_back(FItems[size_t(at)].get());
    FInRectPositions = std::move(in);
    FInRectCount = int(FInRect.size());
    FMarkedGeneration = GeometryGeneration();
    FMarkedSelection = SelectionGeneration();
    FInRectGeneration = FMarkedGeneration;
    FRedraw.Clear();
}
