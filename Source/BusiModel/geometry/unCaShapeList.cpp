/*
 * Draws an owned list of shapes, finds those under a point for picks and snaps, edits the list and
 * stores it as XML. A redraw runs in three ordered steps: BeginRedraw asks the grid index for
 * candidates and prepares them on the band pool, DrawBegun or DrawBegunInBand paints them from
 * FRedraw and notes which were seen, and EndRedraw turns the notes of a full redraw into FInRect.
 * Region-only picks and snaps read FInRect, which holds bare pointers; the others ask the same
 * index, under FIndexLock. List order matters: painting runs forwards, picking backwards.
 */
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unBandDraw.h"
#include "BusiModel/geometry/unCaComponentImageFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <algorithm>
#include <cmath>
#include <limits>

// --- TCaShapeList ----------------------------------------------------------------------------

TCaShapeList::~TCaShapeList() { FreeItems(); }

// Frees the shapes without telling them through BeforeDele, unlike Delete and Clear. FInRect only
// borrows the shapes, so it is emptied before the first of them goes.
void TCaShapeList::FreeItems()
{
    FInRect.clear();
    InRectRebuilt();
    // From the last: a shape may still look at the list while it leaves.
    while (!FItems.empty())
        FItems.pop_back();
}

// Replaces the content by copies made through the factory from each item's class name. A source of
// another type, null or the list itself changes nothing. A shape the factory cannot create is left
// out, so the copy may be shorter than the source and positions need not correspond.
void TCaShapeList::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaShapeList*>(Src);
    if (!src || src == this)
        return;
    TCaPersistentBaseItem::Assign(Src);
    FreeItems();
    for (const auto& item : src->FItems) {
        std::unique_ptr<TCaBaseShape> shape = TCaShapeFactory::GetInstance().CreateShapeInstanceByName(item->ClassName());
        if (!shape)
            continue;
        // The copy gets its owner and its place in the list before its content is assigned, so
        // code run by its Assign already finds it in the list. The raw pointer is taken first
        // because the move empties shape.
        shape->SetOwner(this);
        TCaBaseShape* raw = shape.get();
        FItems.push_back(std::move(shape));
        raw->Assign(item.get());
    }
}

// Walks the list from the front: with a duplicate ID the first shape wins, and an unknown ID gives
// null.
TCaBaseShape* TCaShapeList::GetItemById(const QString& ShapeId) const
{
    for (const auto& item : FItems)
        if (item->GetID() == ShapeId)
            return item.get();
    return nullptr;
}

// The whole redraw on one target, without bands. Selected shapes are not painted here: they are
// only appended to ASelShapeList, which is not emptied first, and painting them is left to the
// caller.
void TCaShapeList::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                double VScale, TCaShapeRefList* ASelShapeList, bool bDrawOverview)
{
    BeginRedraw(ViewPortRect, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale,
                ASelShapeList);
    DrawBegun(ViewPortRect, Buffer, bDrawOverview);
    EndRedraw();
}

namespace {
// Scales first, then shifts, magnifies and takes off the current offset. With X = 10, AOri = 5,
// ACur = 15, a magnification of 3 and a scale of 2 this gives (5 + 20) * 3 - 15 = 60.
double DrawingToBuffer(double X, double AOri, double ACur, double AMagnification, double AScale)
{
    return (AOri + X * AScale) * AMagnification - ACur;
}
} // namespace

// Fills FRedraw with all that the bands read: the candidates' boxes in buffer pixels, their
// prepared drawing and the rows they paint. The list must not change until EndRedraw, since the
// items hold bare shape pointers and positions.
void TCaShapeList::BeginRedraw(const TRect& ViewPortRect, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                               double CurOffsetY, double Magnification, double HScale, double VScale,
                               TCaShapeRefList* ASelShapeList, const TRect* AClip)
{
    // What the shapes show of the stored pictures is read afresh once per redraw, not per shape.
    BumpPictureGeneration();
    // The vectors keep their room from redraw to redraw: a large page's would otherwise be
    // allocated and paged in afresh each time.
    FRedraw.OriOffsetX = OriOffsetX;
    FRedraw.OriOffsetY = OriOffsetY;
    FRedraw.CurOffsetX = CurOffsetX;
    FRedraw.CurOffsetY = CurOffsetY;
    FRedraw.Magnification = Magnification;
    FRedraw.HScale = HScale;
    FRedraw.VScale = VScale;
    // Drawing units per buffer pixel, by which the index turns an extent's pixel margin into
    // units. With a magnification of 4 and a scale of 1 a pixel is 0.25 units, so a margin of 2
    // pixels reaches 0.5 units.
    FRedraw.UnitsX = 1 / (Magnification * HScale);
    FRedraw.UnitsY = 1 / (Magnification * VScale);
    // What the last redraw prepared, by the places of its items in the list (ascending).
    std::vector<std::unique_ptr<TCaPreparedDraw>> lastPrepared = std::move(FRedraw.Prepared);
    std::vector<int> lastPlaces;
    // The places go with the preparations they belong to: entry i of lastPlaces is the list
    // position of lastPrepared[i]. The member is left empty and filled again below for this
    // redraw's items.
    lastPlaces.swap(FRedraw.PreparedPlaces);
    FRedraw.Prepared.clear();
    FRedraw.Clear();
    std::vector<TCaShapeIndex::TCandidate>& candidates = FRedraw.Candidates;
    {
        // Update and Query share one lock, because picks use the same index. A pick at another
        // magnification coming between the two would rebuild the grid for its own view.
        std::lock_guard<std::mutex> lock(FIndexLock);
        FIndex.Update(FItems, TCaShapeIndex::CurrentContext(this, Magnification));
        FIndexMagnification = Magnification;
        FRedraw.View = DrawingRect(ViewPortRect.Left, ViewPortRect.Top, ViewPortRect.Right, ViewPortRect.Bottom);
        FRedraw.Clipped = AClip && CanRedrawClipped(*AClip);
        const TCaDrawingRect ask =
            FRedraw.Clipped ? DrawingRect(AClip->Left, AClip->Top - FLabelRows.Up, AClip->Right,
                                          AClip->Bottom + FLabelRows.Down)
                            : FRedraw.View;
        FIndex.Query(ask.Left, ask.Top, ask.Right, ask.Bottom, FRedraw.UnitsX, FRedraw.UnitsY, candidates);
    }
    // Every selected shape, wherever it lies: those with an extent from the kept list, the
    // others (always candidates) as they answer now.
    std::vector<int>& selected = FRedraw.Selected;
    // The marks are only a first choice, so each marked shape is asked again whether it is
    // selected.
    for (int at : SelectionMarked())
        if (FItems[size_t(at)]->GetSelected())
            selected.push_back(at);
    for (const TCaShapeIndex::TCandidate& c : candidates) {
        TCaBaseShape* shape = FItems[size_t(c.Position)].get();
        if (!c.Bounded && shape->GetSelected())
            selected.push_back(c.Position);
    }
    std::sort(selected.begin(), selected.end());
    // A shape without an extent can come from both loops above. Sorting and dropping repeats
    // leaves each position once and ascending, as the binary search below and the merge in
    // EndRedraw need it.
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    if (ASelShapeList)
        for (int at : selected)
            ASelShapeList->push_back(FItems[size_t(at)].get());
    const bool clipped = FRedraw.Clipped;
    FRedraw.Items.reserve(candidates.size());
    FRedraw.Rows.reserve(candidates.size());
    // An array of atomics can be neither copied nor grown in place, so it is replaced only when
    // too small.
    if (FRedraw.InViewRoom < candidates.size()) {
        FRedraw.InView = std::make_unique<std::atomic<unsigned char>[]>(candidates.size());
        FRedraw.InViewRoom = candidates.size();
    }
    // The array may still hold the marks of an earlier redraw. kUnknown tells EndRedraw that no
    // band drew the shape, so that it asks the shape itself.
    for (size_t i = 0; i < candidates.size(); ++i)
        FRedraw.InView[i].store(TRedraw::kUnknown, std::memory_order_relaxed);
    for (const TCaShapeIndex::TCandidate& c : candidates) {
        // Selected shapes never become items: no band paints them, and EndRedraw adds them to
        // FInRect from the selected list.
        if (!selected.empty() && std::binary_search(selected.begin(), selected.end(), c.Position))
            continue;
        TRedraw::TItem item {FItems[size_t(c.Position)].get(), c.Position, c.Bounded, 0, 0, 0, 0, 0, 0, true};
        if (c.Bounded) {
            const double gx = c.Pixels, gy = c.Pixels;
            const double l = DrawingToBuffer(c.Left, OriOffsetX, CurOffsetX, Magnification, HScale);
            const double r = DrawingToBuffer(c.Right, OriOffsetX, CurOffsetX, Magnification, HScale);
            const double t = DrawingToBuffer(c.Top, OriOffsetY, CurOffsetY, Magnification, VScale);
            const double b = DrawingToBuffer(c.Bottom, OriOffsetY, CurOffsetY, Magnification, VScale);
            // The smaller and larger edge are sorted out after the conversion, since a negative
            // scale swaps them. The extent's pixels and one more for rounding are added on both
            // sides: edges at 10 and 30 with 2 pixels give 7 to 33.
            item.Left = std::min(l, r) - gx - 1;
            item.Right = std::max(l, r) + gx + 1;
            item.Top = std::min(t, b) - gy - 1;
            item.Bottom = std::max(t, b) + gy + 1;
            item.DrawTop = item.Top;
            item.DrawBottom = item.Bottom;
            // A clipped redraw keeps an item undrawn when even its label rows miss the clip. With
            // clip rows 100 to 120 and FLabelRows.Up = 12, a shape whose box begins at row 130
            // still counts as drawn, as 130 - 12 = 118 is not below the clip.
            if (clipped)
                item.Drawn = item.Right >= AClip->Left && item.Left <= AClip->Right &&
                             item.Bottom + FLabelRows.Down >= AClip->Top && item.Top - FLabelRows.Up <= AClip->Bottom;
        }
        FRedraw.Items.push_back(item);
    }
    // A band paints what a shape draws beyond its extent too (its labels): each shape lays out
    // its labels once for all bands and answers the rows they paint, shared out among threads
    // for a large view. Each takes over what was prepared at its place last time, and what no
    // place takes over is let go on those threads as well.
    std::vector<TRedraw::TItem>& items = FRedraw.Items;
    std::vector<std::unique_ptr<TCaPreparedDraw>>& prepared = FRedraw.Prepared;
    prepared.resize(items.size());
    std::vector<std::unique_ptr<TCaPreparedDraw>>& kept = FRedraw.Kept;
    kept.clear();
    kept.resize(items.size());
    // Both lists ascend, so one walk pairs them, by place alone. With last places 1, 4, 6 and
    // items at 4, 5, the item at 4 takes over the second preparation, the item at 5 gets none, and
    // those of places 1 and 6 stay in lastPrepared to be freed below.
    for (size_t i = 0, last = 0; i < items.size() && last < lastPlaces.size(); ++i) {
        while (last < lastPlaces.size() && lastPlaces[last] < items[i].Position)
            ++last;
        if (last < lastPlaces.size() && lastPlaces[last] == items[i].Position)
            kept[i] = std::move(lastPrepared[last++]);
    }
    for (const TRedraw::TItem& item : items)
        FRedraw.PreparedPlaces.push_back(item.Position);
    // The larger of the two counts, because the same pieces prepare the new items and free the old
    // leftovers. Taking items.size() alone would leave the surplus to be freed on this thread at
    // the end of the function.
    const size_t work = std::max(items.size(), lastPrepared.size());
    // On the drawing's pool, whose threads are waiting already: threads started for each
    // redraw would take longer to start than the work takes.
    constexpr size_t kPerPiece = 32;
    const quint64 redraw = TCaPreparedDraw::NewRedraw();
    // The count is rounded up: 70 entries make 3 pieces, 0 to 31, 32 to 63 and 64 to 69. Each
    // index belongs to one piece, so the vectors' elements are written without a lock; they were
    // sized beforehand because growing them here would move them under other threads.
    RunInBandPool(int((work + kPerPiece - 1) / kPerPiece), [&](int APiece) {
        const TCaPreparedDraw::TPreparing preparing(redraw);
        const size_t AFrom = size_t(APiece) * kPerPiece, ATo = std::min(work, AFrom + kPerPiece);
        for (size_t i = AFrom; i < ATo; ++i) {
            if (i < lastPrepared.size())
                lastPrepared[i].reset();
            if (i >= items.size())
                continue;
            double top = 0, bottom = 0;
            TRedraw::TItem& item = items[i];
            if (!item.Drawn) {
                // Not drawn now: what it had stays for the next redraw to take over.
                prepared[i] = std::move(kept[i]);
                continue;
            }
            const TCaPreparedDraw::TScope scope(nullptr);
            prepared[i] = item.Shape->PrepareDraw(OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                                                  std::move(kept[i]), item.Bounded ? item.DrawTop : top,
                                                  item.Bounded ? item.DrawBottom : bottom);
            // The model holds still until the redraw ends: what the preparation looked up
            // stands for every band.
            if (prepared[i])
                prepared[i]->Seed = *TCaPreparedDraw::Memo();
        }
    });
    const float all = std::numeric_limits<float>::infinity();
    // Rows holds floats beside the items' doubles, so that a band can pass over most items by a
    // compact array. Rounding to float could move a limit inwards and lose a row, hence the step
    // outwards to the next float. An undrawn item gets a reversed, infinite range.
    for (const TRedraw::TItem& item : items)
        if (!item.Drawn)
            FRedraw.Rows.emplace_back(all, -all);
        else
            FRedraw.Rows.emplace_back(item.Bounded ? std::nextafter(float(item.DrawTop), -all) : -all,
                                      item.Bounded ? std::nextafter(float(item.DrawBottom), all) : all);
    // A clipped redraw adds what the shapes it prepared found: a shape that came into view
    // through a strip may reach further than any before.
    double up = clipped ? FLabelRows.Up : 0, down = clipped ? FLabelRows.Down : 0;
    // Finds how far drawing reaches beyond the extents, for the next clipped redraw. A box
    // starting at row 100 whose labels start at row 88 gives up = 12. A full redraw starts again
    // from 0, so the reach can shrink only there.
    for (const TRedraw::TItem& item : items)
        if (item.Bounded && item.Drawn) {
            up = std::max(up, item.Top - item.DrawTop);
            down = std::max(down, item.DrawBottom - item.Bottom);
        }
    // The reach is kept together with the magnification and scales it was measured at, since label
    // rows are in buffer pixels and mean nothing for another view.
    FLabelRows = {true, Magnification, HScale, VScale, up, down};
}

// One band without limits. The infinite bounds pass the row test for every item, even for the
// reversed range of an undrawn one, which is why DrawBegunInBand also tests Drawn.
void TCaShapeList::DrawBegun(const TRect& ViewPortRect, TBitmap32& Buffer, bool bDrawOverview) const
{
    const double all = std::numeric_limits<double>::infinity();
    DrawBegunInBand(ViewPortRect, -all, all, Buffer, bDrawOverview);
}

// Paints the items that reach the band, in list order, so that later shapes cover earlier ones. It
// may run for several bands at once: of FRedraw it writes only the atomic InView marks, and its
// work list belongs to the thread. It needs BeginRedraw before it and EndRedraw after all bands
// have ended.
void TCaShapeList::DrawBegunInBand(const TRect& ViewPortRect, double ABandTop, double ABandBottom,
                                   TBitmap32& Buffer, bool bDrawOverview) const
{
    const TRedraw& r = FRedraw;
    // The shapes lie all over memory: the ones the band draws are found first, so that those
    // drawn next are fetched while one is drawn.
    thread_local std::vector<size_t> meeting;
    meeting.clear();
    for (size_t i = 0; i < r.Items.size(); ++i) {
        // The cheap test on the compact rows comes first; the exact one on the item's doubles
        // follows for those that pass.
        if (r.Rows[i].second < ABandTop || ABandBottom < r.Rows[i].first)
            continue;
        const TRedraw::TItem& item = r.Items[i];
        // A shape whose extent misses the rectangle would find itself out of it.
        if (!item.Drawn)
            continue;
        if (item.Bounded && (item.Right < ViewPortRect.Left || ViewPortRect.Right < item.Left ||
                             item.Bottom < ViewPortRect.Top || ViewPortRect.Bottom < item.Top ||
                             item.DrawBottom < ABandTop || ABandBottom < item.DrawTop))
            continue;
        meeting.push_back(i);
    }
    for (size_t k = 0; k < meeting.size(); ++k) {
        // Fetching goes in two stages: the objects themselves two shapes ahead, then what the
        // preparation refers to one shape ahead. The second stage reads the preparation, so it
        // would stall if that had not been fetched a step before.
        if (k + 2 < meeting.size()) {
            __builtin_prefetch(r.Items[meeting[k + 2]].Shape);
            __builtin_prefetch(r.Prepared[meeting[k + 2]].get());
        }
        if (k + 1 < meeting.size())
            if (const TCaPreparedDraw* next = r.Prepared[meeting[k + 1]].get())
                next->Prefetch();
        const size_t i = meeting[k];
        const TRedraw::TItem& item = r.Items[i];
        // The shape left out keeps its kUnknown mark, so EndRedraw asks it directly whether it is
        // in view.
        if (item.Shape == FLeftOut)
            continue;
        const TCaPreparedDraw::TScope prepared(r.Prepared[i].get());
        item.Shape->DrawToBuffer(ViewPortRect, Buffer, r.OriOffsetX, r.OriOffsetY, r.CurOffsetX, r.CurOffsetY,
                                 r.Magnification, r.HScale, r.VScale, bDrawOverview);
        // Read while the shape is at hand, so that the end of the redraw need not visit it.
        r.InView[i].store(item.Shape->GetInBufferRect() && item.Shape->GetVisible(), std::memory_order_relaxed);
    }
}

// Adds to each row the number of shapes that paint it, ACosts[0] standing for row ATop. Only the
// change is noted where a shape begins and after it ends, and a running sum turns the changes into
// counts, so a tall shape costs no more than a flat one.
void TCaShapeList::AddRowCosts(int ATop, std::vector<double>& ACosts) const
{
    // Each shape costs about alike in every row it paints: the counts of shapes per row, from
    // where each begins and ends.
    const qint64 rows = qint64(ACosts.size());
    if (rows == 0)
        return;
    // One entry more than rows, because a shape reaching the last row takes its 1 off again at
    // index rows.
    std::vector<double> change(size_t(rows) + 1, 0.0);
    for (const auto& [first, last] : FRedraw.Rows) {
        // With ATop = 100 and a range of 102.5 to 104.2, from is 2 and to is 105 + 1 - 100 = 6, so
        // rows 102 to 105 count it. Infinite limits are clamped to the whole span, and the
        // reversed range of an undrawn item gives from > to and is skipped.
        const double from = std::clamp(std::floor(double(first)) - ATop, 0.0, double(rows));
        const double to = std::clamp(std::ceil(double(last)) + 1 - ATop, 0.0, double(rows));
        if (!(from < to))
            continue;
        change[size_t(from)] += 1;
        change[size_t(to)] -= 1;
    }
    double count = 0;
    for (qint64 r = 0; r < rows; ++r) {
        count += change[size_t(r)];
        ACosts[size_t(r)] += count;
    }
}

// Brings the shapes' in-view marks and FInRect up to date with what was just painted, then empties
// FRedraw. It must run once after the last band, as it reads the bands' marks.
void TCaShapeList::EndRedraw()
{
    FMarksView = {true, FRedraw.Magnification, FRedraw.HScale, FRedraw.VScale, FRedraw.View};
    // A clipped redraw looked only at the shapes near its strip. The steps below would take all
    // the others for out of view and drop them from FInRect.
    if (FRedraw.Clipped) {
        EndClippedRedraw();
        return;
    }
    const std::vector<int>& selected = FRedraw.Selected;
    // The shapes left out lie out of view: what their own drawing would have marked. Selected
    // shapes are not drawn by the list and keep their mark. Hidden ones are marked too (their
    // own drawing would leave an old mark), so that every shape outside FMarked is unmarked
    // whenever it shows again: visibility moves no counter.
    std::vector<int> drawn;
    drawn.reserve(FRedraw.Items.size());
    for (const TRedraw::TItem& item : FRedraw.Items)
        drawn.push_back(item.Position);
    // Called with ascending positions: both sorted lists are walked along.
    size_t nextDrawn = 0, nextSelected = 0;
    // The two cursors only move forwards, so a whole pass costs one walk over each list instead of
    // a search per shape. The loops below must therefore hand in ascending positions, and only one
    // of them may run.
    auto forget = [&](int at) {
        while (nextDrawn < drawn.size() && drawn[nextDrawn] < at)
            ++nextDrawn;
        while (nextSelected < selected.size() && selected[nextSelected] < at)
            ++nextSelected;
        if ((nextDrawn < drawn.size() && drawn[nextDrawn] == at) ||
            (nextSelected < selected.size() && selected[nextSelected] == at))
            return;
        FItems[size_t(at)]->ForgetInBufferRect();
    };
    const quint64 generation = GeometryGeneration(), selection = SelectionGeneration();
    // FMarked holds positions, which stand for the same shapes only while the geometry generation
    // holds. When either counter has moved every shape is visited; otherwise only those marked by
    // the last full redraw can carry an old mark.
    if (generation != FMarkedGeneration || selection != FMarkedSelection) {
        for (size_t i = 0; i < FItems.size(); ++i)
            forget(int(i));
    } else {
        for (int at : FMarked)
            forget(at);
    }
    // Moved only now, because forget reads drawn by reference in the loops above.
    FMarked = std::move(drawn);
    FMarkedGeneration = generation;
    FMarkedSelection = selection;

    FInRectCount = 0;
    FInRect.clear();
    FInRectPositions.clear();
    InRectRebuilt();
    size_t s = 0, d = 0;
    // Merges two ascending lists without common positions, so FInRectPositions ascends as the
    // binary search in SnapPoint needs it. Selected 2 and 7 with items 1 (seen) and 4 (not seen)
    // give 1, 2, 7. Selected shapes enter even when hidden or out of view, so readers of FInRect
    // still ask each shape.
    while (s < selected.size() || d < FRedraw.Items.size()) {
        if (d == FRedraw.Items.size() || (s < selected.size() && selected[s] < FRedraw.Items[d].Position)) {
            FInRectPositions.push_back(selected[s]);
            FInRect.push_back(FItems[size_t(selected[s++])].get());
            ++FInRectCount;
            continue;
        }
        const unsigned char seen = FRedraw.InView[d].load(std::memory_order_relaxed);
        const TRedraw::TItem& item = FRedraw.Items[d++];
        if (seen == TRedraw::kUnknown ? item.Shape->GetInBufferRect() && item.Shape->GetVisible() : seen != 0) {
            ++FInRectCount;
            FInRectPositions.push_back(item.Position);
            FInRect.push_back(item.Shape);
        }
    }
    // Says for which state of the list the positions hold; SnapPoint compares it before it uses
    // them.
    FInRectGeneration = GeometryGeneration();
    FRedraw.Clear();
}

// Positions of the marked shapes, ascending, kept until the geometry or the selection counter
// moves. The result refers to the cache itself and changes with the next rebuild.
const std::vector<int>& TCaShapeList::SelectionMarked() const
{
    const quint64 generation = GeometryGeneration(), selection = SelectionGeneration();
    if (generation != FSelectedGeneration || selection != FSelectedSelection) {
        // Every shape is visited once the selection moved: on several threads for a large page.
        std::vector<char> marks(FItems.size(), 0);
        // Threads write only to marks, one char per shape. The cache is filled afterwards on this
        // thread, which keeps the positions in order.
        ShareOut(FItems.size(), 16384, [&](size_t AFrom, size_t ATo) {
            for (size_t i = AFrom; i < ATo; ++i)
                marks[i] = FItems[i]->GetSelectionMark();
        });
        FSelectedCache.clear();
        for (size_t i = 0; i < marks.size(); ++i)
            if (marks[i])
                FSelectedCache.push_back(int(i));
        FSelectedGeneration = generation;
        FSelectedSelection = selection;
    }
    return FSelectedCache;
}

// Positions of the shapes that may lie under the point, ascending. The query is a rectangle of no
// size, so only the extents' pixel margins give it reach: at a magnification of 2, a margin of 4
// pixels reaches 2 units. These are candidates only, and callers still run the hit test.
std::vector<int> TCaShapeList::CandidatesAt(float X, float Y, float AMagnification) const
{
    std::vector<TCaShapeIndex::TCandidate> candidates;
    {
        std::lock_guard<std::mutex> lock(FIndexLock);
        FIndex.Update(FItems, TCaShapeIndex::CurrentContext(this, AMagnification));
        FIndexMagnification = AMagnification;
        FIndex.Query(X, Y, X, Y, 1 / double(AMagnification), 1 / double(AMagnification), candidates);
    }
    std::vector<int> result;
    result.reserve(candidates.size());
    for (const TCaShapeIndex::TCandidate& c : candidates)
        result.push_back(c.Position);
    return result;
}

// Positions of the shapes whose extent comes within the radius, ascending. The sign of ARadius is
// ignored: -5 searches a square reaching about 5.000000006 each way. A radius that is not finite
// gives every position.
std::vector<int> TCaShapeList::SnapCandidates(double X, double Y, double ARadius) const
{
    // A hair more than the radius, against the rounding of the snap's own distance.
    const double r = std::abs(ARadius) * (1 + 1e-9) + 1e-9;
    std::vector<int> result;
    if (!std::isfinite(r)) {
        for (int i = 0; i < Count(); ++i)
            result.push_back(i);
        return result;
    }
    std::vector<TCaShapeIndex::TCandidate> candidates;
    {
        std::lock_guard<std::mutex> lock(FIndexLock);
        // The index of the last redraw or pick serves: extents' boxes hold the outlines at any
        // magnification, and their reach only widens the query.
        FIndex.Update(FItems, TCaShapeIndex::CurrentContext(this, FIndexMagnification));
        FIndex.Query(X - r, Y - r, X + r, Y + r, 1 / FIndexMagnification, 1 / FIndexMagnification, candidates);
    }
    result.reserve(candidates.size());
    for (const TCaShapeIndex::TCandidate& c : candidates)
        result.push_back(c.Position);
    return result;
}

// Walks from the end of the list, so of overlapping shapes the one painted last is found. The last
// parameter is ignored.
TCaBaseShape* TCaShapeList::PickShape(float APointX, float APointY, float AMagnification, bool)
{
    const std::vector<int> candidates = CandidatesAt(APointX, APointY, AMagnification);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        TCaBaseShape* shape = GetShape(*it);
        if (shape->GetVisible() && shape->PointHit(APointX, APointY, AMagnification) != phNone)
            return shape;
    }
    return nullptr;
}

// With OnlyInRegion the shapes of the last redraw are searched instead of the index. They are
// asked again for their in-view mark and visibility, as both may have changed since that redraw.
TCaBaseShape* TCaShapeList::PickShapeTest(float APointX, float APointY, float AMagnification, bool OnlyInRegion)
{
    if (OnlyInRegion) {
        SettleInRect();
        for (auto it = FInRect.rbegin(); it != FInRect.rend(); ++it)
            if ((*it)->GetInBufferRect() && (*it)->GetVisible() &&
                (*it)->PointHitTest(APointX, APointY, AMagnification) != phNone)
                return *it;
        return nullptr;
    }
    const std::vector<int> candidates = CandidatesAt(APointX, APointY, AMagnification);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        TCaBaseShape* shape = GetShape(*it);
        if (shape->GetVisible() && shape->PointHitTest(APointX, APointY, AMagnification) != phNone)
            return shape;
    }
    return nullptr;
}

TCaShapeRefList TCaShapeList::PickAllShape(TCaBaseShape* ASrcShape, float APointX, float APointY, float AMagnification)
{
    TCaShapeRefList result;
    const std::vector<int> candidates = CandidatesAt(APointX, APointY, AMagnification);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        TCaBaseShape* shape = GetShape(*it);
        if (shape != ASrcShape && shape->PointHitTest(APointX, APointY, AMagnification) != phNone)
            result.push_back(shape);
    }
    return result;
}

void TCaShapeList::ClearSelectState()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (GetShape(i)->GetSelected())
            GetShape(i)->SetSelected(false);
}

// The walk starts at the end: with shapes 2 and 5 selected, it is 5 that is returned.
TCaBaseShape* TCaShapeList::GetFirstSelectedShape() const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (GetShape(i)->GetSelected())
            return GetShape(i);
    return nullptr;
}

// Lets every candidate offer a snap point and keeps the one nearest to the origin point; on equal
// distance the earlier candidate stays. NewX, NewY and APointType are written only when a shape
// snaps, so they keep the caller's values on a false result.
bool TCaShapeList::SnapPoint(double OrgX, double OrgY, double ARadius, double& NewX, double& NewY,
                             QString& APointType, bool OnlyInRegion)
{
    // Only the shapes that can snap there are asked, in the order a walk over all would ask
    // them: the others leave the radius as it is.
    const std::vector<int> near = SnapCandidates(OrgX, OrgY, ARadius);
    TCaShapeRefList candidates;
    if (OnlyInRegion) {
        SettleInRect();
        // Positions can be matched to FInRect only while the list is unchanged and both vectors
        // run in step. ForgetInRect takes pointers out without their positions, which the size
        // check notices. Otherwise all of FInRect is asked, which is slower but needs no
        // positions.
        if (FInRectGeneration == GeometryGeneration() && FInRectPositions.size() == FInRect.size()) {
            for (int at : near) {
                const auto it = std::lower_bound(FInRectPositions.begin(), FInRectPositions.end(), at);
                if (it != FInRectPositions.end() && *it == at) {
                    TCaBaseShape* shape = FInRect[size_t(it - FInRectPositions.begin())];
                    if (shape->GetVisible())
                        candidates.push_back(shape);
                }
            }
        } else {
            for (TCaBaseShape* shape : FInRect)
                if (shape->GetVisible())
                    candidates.push_back(shape);
        }
    } else {
        for (int at : near) {
            TCaBaseShape* shape = GetShape(at);
            if (shape->GetVisible() && shape->GetInBufferRect())
                candidates.push_back(shape);
        }
    }
    bool found = false;
    double bestDistance = 0;
    for (TCaBaseShape* shape : candidates) {
        // Each shape works on its own copies, so one that snaps further away, or not at all,
        // cannot disturb the best result so far.
        double x = NewX, y = NewY;
        QString kind = APointType;
        if (!shape->SnapPoint(OrgX, OrgY, ARadius, x, y, kind))
            continue;
        const double d = std::hypot(x - OrgX, y - OrgY);
        if (!found || d < bestDistance) {
            found = true;
            bestDistance = d;
            NewX = x;
            NewY = y;
            APointType = kind;
        }
    }
    return found;
}

void TCaShapeList::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    for (const auto& item : FItems)
        item->RotateByPoint(X0, Y0, Angle, DX, DY);
}

void TCaShapeList::RotateSelectedShape(const TFloatPoint& ACenterPoint, double Angle)
{
    // A centre of exactly (0, 0) turns nothing.
    if (ACenterPoint.X == 0 && ACenterPoint.Y == 0)
        return;
    for (const auto& item : FItems)
        if (item->GetSelected())
            item->RotateByPoint(ACenterPoint.X, ACenterPoint.Y, Angle, 0, 0);
}

void TCaShapeList::RotateSelectedShapeFlipVert(double ACenterY)
{
    for (const auto& item : FItems)
        if (item->GetSelected())
            item->RotateVertically(ACenterY);
}

void TCaShapeList::RotateSelectedShapeFlipHorz(double ACenterX)
{
    for (const auto& item : FItems)
        if (item->GetSelected())
            item->RotateHorizontally(ACenterX);
}

void TCaShapeList::RotateVertically(double CenterY)
{
    for (const auto& item : FItems)
        item->RotateVertically(CenterY);
}

void TCaShapeList::RotateHorizontally(double CenterX)
{
    for (const auto& item : FItems)
        item->RotateHorizontally(CenterX);
}

// Takes ownership of a shape and returns its position. Any other object, or null, gives -1 and
// stays with the caller.
int TCaShapeList::Add(TObject* AObj)
{
    auto* shape = dynamic_cast<TCaBaseShape*>(AObj);
    if (!shape)
        return -1;
    shape->BeforeInsert(this, Count());
    FItems.emplace_back(shape);
    // Counted anew after the insertion, since BeforeInsert may have changed the list.
    const int index = Count() - 1;
    FInRectCount = index;
    shape->AfterInsert(this, index);
    MarkProjectModified();
    return index;
}

void TCaShapeList::Insert(int index, TObject* AObj)
{
    auto* shape = dynamic_cast<TCaBaseShape*>(AObj);
    if (!shape)
        return;
    // A position outside 0 to Count() appends instead of failing.
    if (index < 0 || index > Count())
        index = Count();
    shape->BeforeInsert(this, index);
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaBaseShape>(shape));
    shape->AfterInsert(this, index);
    MarkProjectModified();
}

// The shape is told first, while it is still alive and in the list, and its pointer leaves FInRect
// before the erase frees it. IndexOf compares addresses only, so it may be asked even if the shape
// is already gone.
void TCaShapeList::Delete(int index)
{
    if (TCaBaseShape* shape = GetShape(index)) {
        shape->BeforeDele(this);
        ForgetInRect(shape);
        // The shape may have changed the list while it was told.
        const int at = IndexOf(shape);
        if (at >= 0)
            FItems.erase(FItems.begin() + at);
    }
    MarkProjectModified();
}

// Null fails the cast as well, so Remove and Extract throw for it before they touch the list.
TCaBaseItem* TCaShapeList::CheckListItem(TObject* AObj)
{
    auto* item = dynamic_cast<TCaBaseItem*>(AObj);
    if (!item)
        throw ECaException(QStringLiteral("TCaShapeList的子项必须是TCaBaseItem或其派生类!"));
    return item;
}

void TCaShapeList::ForgetInRect(const TObject* AObj)
{
    // Each removal from FInRect walks all of it, so within a batch the pointers are only
    // collected. Until they are worked off FInRect may name removed shapes, hence the SettleInRect
    // call before PickShapeTest and SnapPoint read it.
    if (FForgetBatch > 0) {
        FForgotten.push_back(AObj);
        return;
    }
    FInRect.erase(std::remove(FInRect.begin(), FInRect.end(), AObj), FInRect.end());
}

// Frees the shape and returns the position it had, so AObj must not be used after a result of 0 or
// more. With -1 the item was not in the list and nothing is freed, though it has been told through
// BeforeDele.
int TCaShapeList::Remove(TObject* AObj)
{
    TCaBaseItem* item = CheckListItem(AObj);
    item->BeforeDele(this);
    ForgetInRect(item);
    const int index = IndexOf(item);
    if (index >= 0)
        FItems.erase(FItems.begin() + index);
    return index;
}

// Like Remove, but the shape is released to the caller, who then owns it. An item that is not in
// the list is handed back as it came.
TObject* TCaShapeList::Extract(TObject* AObj)
{
    TCaBaseItem* item = CheckListItem(AObj);
    item->BeforeDele(this);
    ForgetInRect(item);
    const int index = IndexOf(item);
    if (index < 0)
        return AObj;
    return FItems.Take(size_t(index)).release();
}

void TCaShapeList::Move(int CurIndex, int NewIndex)
{
    // Both positions must exist before the move; the message names CurIndex if that is the bad
    // one, else NewIndex.
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(CurIndex < 0 || CurIndex >= Count() ? CurIndex : NewIndex));
    FItems.Move(size_t(CurIndex), size_t(NewIndex));
    MarkProjectModified();
}

void TCaShapeList::Clear()
{
    for (int i = Count() - 1; i >= 0; --i) {
        // BeforeDele may take further shapes out of the list. If the last of 5 shapes takes two
        // others along, 2 are left, and i = 3 and 2 are skipped before the walk goes on at 1.
        if (i >= Count())
            continue;
        TCaBaseShape* shape = GetShape(i);
        shape->BeforeDele(this);
        const int at = IndexOf(shape);
        if (at >= 0)
            FItems.erase(FItems.begin() + at);
    }
    FInRect.clear();
    InRectRebuilt();
    FInRectCount = 0;
}

void TCaShapeList::WriteShapes(QIODevice* Stream, const QString& AOwnName, bool SkipAutoDeleted,
                               const QString& AItemName, bool AWithName)
{
    const QString name = ElementNameOr(AOwnName);
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", Int64ToXMLStr(FID)) %
                              (AWithName ? XMLAttrText("NM", GetName()) : QString()) % QLatin1Char('>')));
    for (const auto& item : FItems)
        if (!SkipAutoDeleted || !item->GetAutoDeleted())
            WriteChild(Stream, item.get(), AItemName);
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
}

// Reads the shape's own attributes before adding it, so the insertion hooks already see its ID and
// name. Child is set before the move, which empties AShape; the list owns the shape while its
// nested elements are read into it.
int TCaShapeList::ReadShape(std::unique_ptr<TCaBaseShape> AShape, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    AShape->SetOwner(this);
    TObject* none = nullptr;
    const int result = AShape->StartElement(SelfAttrMarker, Attrs, none);
    Child = AShape.get();
    (void)Add(std::move(AShape));
    return result;
}

// Tries the place of the last hit, its neighbours and the end before the full walk, so asking for
// shapes in sequence, forwards or backwards, or while deleting at one place, stays cheap. AObj is
// compared by address and never read.
int TCaShapeList::IndexOf(const TObject* AObj) const
{
    const int n = Count();
    const auto at = [&](int AIndex) {
        return AIndex >= 0 && AIndex < n && static_cast<const TObject*>(FItems[size_t(AIndex)].get()) == AObj;
    };
    // Relaxed order is enough: a stale hint from another thread is merely a wrong guess, which
    // at() checks against the bounds and the address.
    const int hint = FIndexHint.load(std::memory_order_relaxed);
    for (const int guess : {hint, hint + 1, hint - 1, n - 1})
        if (at(guess)) {
            FIndexHint.store(guess, std::memory_order_relaxed);
            return guess;
        }
    for (int i = 0; i < n; ++i)
        if (at(i)) {
            FIndexHint.store(i, std::memory_order_relaxed);
            return i;
        }
    return -1;
}

// --- TCaAssistantShapeList -------------------------------------------------------------------

int TCaAssistantShapeList::WriteToStream(QIODevice* Stream)
{
    WriteShapes(Stream, QStringLiteral("AssShapeList"), false);
    return 0;
}

int TCaAssistantShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    return ReadListElement<TCaAssistantShape>(Name, Attrs, Child, QStringLiteral("Shape"));
}

int TCaAssistantShapeList::EndElement(const QString& Name, int& PopAction)
{
    // Both names close the list: WriteToStream passes AssShapeList, and ShapeList is accepted too.
    // Other closing names leave PopAction as it came.
    if (SameText(Name, QStringLiteral("ShapeList")) || SameText(Name, QStringLiteral("AssShapeList")))
        PopAction = 1;
    return 0;
}

// --- TCaAssistantShape -----------------------------------------------------------------------

int TCaAssistantShape::WriteToStream(QIODevice* Stream)
{
    WriteShapeParts(Stream, QStringLiteral("Shape"),
                    XMLAttrText("ID", Int64ToXMLStr(FID)) % XMLAttrText("ShapeType", ClassName()) %
                        XMLAttrText("Name", GetName()));
    return 0;
}

int TCaAssistantShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The call made by ReadShape for the shape's own attributes. The names read here must match
    // those WriteToStream writes; every other element is a part of the shape and goes on to
    // ReadShapePart.
    if (SameText(Name, SelfAttrMarker)) {
        ReadStoredID(Attrs);
        SetName(Attrs.GetValueFromName("Name"));
        return 0;
    }
    return ReadShapePart(Name, Attrs, Child);
}

int TCaAssistantShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("Shape")))
        PopAction = 1;
    return 0;
}

// Must run before a list with assistant shapes is copied: Assign creates the copies by class name
// through this factory and skips those it gets nothing for.
void RegisterShapeListClasses() { TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaAssistantShape>(); }
