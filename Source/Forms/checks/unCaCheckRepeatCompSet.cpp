/*
 * Turns the digitised shapes of a page into point, line and area records and finds the records
 * that lie on one another, either to answer yes or no or to write numbered rows into a view. Both
 * paths share one set of match rules and one kind of grid index: the index only proposes
 * candidates, and PointItemsMatch or LineItemsMatch decides. The yes-or-no path leaves its lists
 * intact, while the generating path takes records out of them. Group numbers come from FItemIndex,
 * which runs on from list to list and from call to call until the checker's ResetItemIndex sets it
 * back to 0.
 */
#include "Forms/checks/unCaCheckRepeatCompSet.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>

// --- Records -----------------------------------------------------------------------------

void TCaLineShapeItem::AddPoint(std::unique_ptr<TPurePoint> APoint)
{
    if (APoint)
        FPointList.push_back(std::move(APoint));
}

void TCaLineShapeItem::Delete(int AIndex)
{
    if (AIndex >= 0 && AIndex < Count())
        FPointList.erase(FPointList.begin() + AIndex);
}

TPurePoint* TCaLineShapeItem::GetPoint(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FPointList[size_t(AIndex)].get() : nullptr;
}

// --- Result rows ---------------------------------------------------------------------------

TCaRepeatCompItem::~TCaRepeatCompItem() = default;

void TCaRepeatCompItem::ResetItemIndex(const QString& APrefix)
{
    for (int i = 0; i < Count(); ++i) {
        TCaRepeatCompItem* child = GetChild(i);
        child->SetItemIndex(APrefix + QLatin1Char('.') + IntToStr(i + 1));
        // Reads back the number just set, so the two calls cannot be swapped: below child 3.2 the
        // next level becomes 3.2.1, 3.2.2 and so on.
        child->ResetItemIndex(child->GetItemIndex());
    }
}

void TCaRepeatCompItem::AddChild(std::unique_ptr<TCaRepeatCompItem> AChild)
{
    // The child is dereferenced here, so it must not be null. After the release the list, made
    // owning in the constructor, is what frees it.
    AChild->SetOwner(this);
    (void)Add(AChild.release());
}

void TCaRepeatCompView::ResetItemIndex()
{
    // Numbers follow the place in this view and replace the running number that AddGroupRow gave:
    // a view whose first row was numbered 5 starts again at 1. In a view that only gathers rows
    // this changes the rows for their owner too.
    for (int i = 0; i < Count(); ++i) {
        TCaRepeatCompItem* row = GetRow(i);
        row->SetItemIndex(IntToStr(i + 1));
        row->ResetItemIndex(row->GetItemIndex());
    }
}

void TCaRepeatCompView::SortParentItemByFirstCompName()
{
    // Stable, so rows whose first names compare equal keep the order in which they were found.
    std::stable_sort(FItems.begin(), FItems.end(), [](TObject* A, TObject* B) {
        const auto* a = static_cast<TCaRepeatCompItem*>(A);
        const auto* b = static_cast<TCaRepeatCompItem*>(B);
        if (a->Count() == 0 || b->Count() == 0)
            return false;
        return CompareText(a->GetChild(0)->GetCompName(), b->GetChild(0)->GetCompName()) < 0;
    });
    // The old numbers describe the order before the sort, in the children as well as in the rows.
    ResetItemIndex();
}

TCaRepeatCompItem* TCaRepeatCompView::FindItemByBlueprintName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetRow(i)->GetBlueprintName() == AName)
            return GetRow(i);
    return nullptr;
}

void TCaRepeatCompView::AddRow(std::unique_ptr<TCaRepeatCompItem> ARow)
{
    // The row is released into the list below, so a non-owning view would leave it without an
    // owner.
    Q_ASSERT(OwnsObjects());
    ARow->SetOwner(this);
    (void)Add(ARow.release());
}

// --- Matching ------------------------------------------------------------------------------

namespace {

// Inclusive when two points are matched, exclusive when FillLineShapeItem drops a near vertex. The
// margins of the index are multiples of this and of the vertex tolerance, so they follow a change
// here.
constexpr double PointTolerance = 1e-6;
constexpr double VertexTolerance = 1e-9;
// The farthest a middle vertex may lie from the straight line between its neighbours and still be
// dropped from an outline.
constexpr double SimplifyDistance = 0.5;

bool SameVertexCoord(double A, double B)
{
    // The interval is open, so a difference of exactly the tolerance is a mismatch. A NaN
    // coordinate also never matches, since both comparisons fail for it.
    const double d = A - B;
    return -VertexTolerance < d && d < VertexTolerance;
}

bool SameVertex(const TPurePoint& A, const TPurePoint& B) { return SameVertexCoord(A.X, B.X) && SameVertexCoord(A.Y, B.Y); }

} // namespace

bool TCaCheckRepeatCompSet::SameScope(const TCaComponentSet* A, const TCaComponentSet* B) const
{
    // A component whose set cannot be found has no scope to share.
    if (!A || !B)
        return false;
    // With scope 0 identity counts: two different sets of one speciality stay apart, while with
    // scope 1 they match.
    return FCheckScope == 0 ? A == B : A->GetCompSpec() == B->GetCompSpec();
}

bool TCaCheckRepeatCompSet::PointItemsMatch(const TCaPointShapeItem& A, const TCaPointShapeItem& B) const
{
    // The axes are tested one by one, so an offset of 1e-6 on both still matches. The relation is
    // not transitive: of points at x = 0, 0.8e-6 and 1.6e-6 the middle one matches both others,
    // but the outer two do not match. Which record leads a group therefore affects the result.
    return std::fabs(A.FX - B.FX) <= PointTolerance && std::fabs(A.FY - B.FY) <= PointTolerance &&
           SameScope(A.FComponetSet, B.FComponetSet);
}

bool TCaCheckRepeatCompSet::LineItemsMatch(const TCaLineShapeItem& A, const TCaLineShapeItem& B) const
{
    const int n = A.Count();
    // An outline without vertices matches nothing, not even another empty one.
    if (n < 1 || n != B.Count())
        return false;
    bool forward = true;
    for (int i = 0; i < n && forward; ++i)
        forward = SameVertex(*A.FPointList[size_t(i)], *B.FPointList[size_t(i)]);
    // The reverse order is tried only when the forward one failed. Vertices P, Q, R match R, Q, P
    // because vertex i is held against vertex n - 1 - i: 0 with 2, 1 with 1, 2 with 0.
    bool backward = !forward;
    for (int i = 0; i < n && backward; ++i)
        backward = SameVertex(*A.FPointList[size_t(i)], *B.FPointList[size_t(n - 1 - i)]);
    return (forward || backward) && SameScope(A.FComponetSet, B.FComponetSet);
}

// --- The index of a run ----------------------------------------------------------------------

namespace {

// Records are filed under the grid cell of their position (a point) or of their first and
// last vertices (an outline, with its vertex count). A query looks in every cell that a
// position within the margin of its own may fall in, so the cells of two matching records
// always meet: dividing and flooring are monotone, and the margins exceed the tolerances
// with the rounding of their differences. Coordinates too large for a cell number (or not
// finite) are filed apart and compared with everything.
constexpr double CellSize = 1e-3;
// At this bound a cell number reaches 1e15, well inside qint64 and below 2^53, up to which a
// double holds every whole number exactly. Casting a double outside the integer's range would be
// undefined behaviour.
constexpr double MaxIndexedCoord = 1e12;
constexpr double PointMargin = 2 * PointTolerance;
constexpr double VertexMargin = 10 * VertexTolerance;

// Written as a less-than test so that NaN and the infinities come out as not indexable.
bool Indexable(double V) { return std::fabs(V) < MaxIndexedCoord; }
// Floors instead of truncating, so cells keep one width across zero: -0.0005 falls in cell -1 and
// 0.0005 in cell 0.
qint64 CellOf(double V) { return qint64(std::floor(V / CellSize)); }

// For a point, A and B are the cells of x and y and N is -1. For an outline, A and B belong to the
// first vertex, C and D to the last, and N is the vertex count, so outlines of different lengths
// never share a bucket.
struct TCellKey {
    qint64 A = 0, B = 0, C = 0, D = 0;
    qint32 N = 0;
    bool operator==(const TCellKey&) const = default;
};

struct TCellKeyHash {
    size_t operator()(const TCellKey& K) const noexcept
    {
        // The unsigned arithmetic wraps, so negative cells and an N of -1 are fine. A collision
        // costs only time, because the map still compares whole keys.
        quint64 h = quint64(K.N) * 0x9E3779B97F4A7C15ull;
        for (qint64 v : {K.A, K.B, K.C, K.D}) {
            h ^= quint64(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ull;
        }
        return size_t(h ^ (h >> 31));
    }
};

// Holds positions in one list, not the records themselves, so the list must keep its order while
// the index is in use. Killing a record only clears its flag; its entry stays in the bucket until
// a query passes over it.
class TRecordIndex {
public:
    // Every record starts alive, filed or not. Positions passed later must be below ACount, as the
    // flags are read without a range check.
    explicit TRecordIndex(size_t ACount) : FAlive(ACount, 1) { FBuckets.reserve(ACount); }

    void Insert(int AIndex, const TCellKey& AKey) { FBuckets[AKey].push_back(AIndex); }
    void InsertWild(int AIndex) { FWild.push_back(AIndex); }
    void Kill(int AIndex) { FAlive[size_t(AIndex)] = 0; }
    bool Alive(int AIndex) const { return FAlive[size_t(AIndex)] != 0; }

    // The living records below ALimit filed under the key; the dead ones leave the bucket.
    void Gather(const TCellKey& AKey, int ALimit, std::vector<int>& AOut)
    {
        const auto it = FBuckets.find(AKey);
        if (it != FBuckets.end())
            GatherFrom(it->second, ALimit, AOut);
    }
    void GatherWild(int ALimit, std::vector<int>& AOut) { GatherFrom(FWild, ALimit, AOut); }
    void GatherAll(int ALimit, std::vector<int>& AOut) const
    {
        // Walks the flags and not the buckets, so it also yields empty outlines, which are filed
        // nowhere; the match rule turns them down.
        for (int i = 0; i < ALimit; ++i)
            if (Alive(i))
                AOut.push_back(i);
    }

private:
    void GatherFrom(std::vector<int>& ABucket, int ALimit, std::vector<int>& AOut)
    {
        size_t kept = 0;
        for (int i : ABucket) {
            if (!Alive(i))
                continue;
            // Compacts in place: kept never runs ahead of the reading position, so no unread entry
            // is overwritten. With 5 dead and a limit of 9, the bucket {2, 5, 9} becomes {2, 9}
            // and only 2 is reported.
            ABucket[kept++] = i;
            // A living record at or above the limit is not reported now but must stay in the
            // bucket.
            if (i < ALimit)
                AOut.push_back(i);
        }
        ABucket.resize(kept);
    }

    std::unordered_map<TCellKey, std::vector<int>, TCellKeyHash> FBuckets;
    std::vector<int> FWild;
    std::vector<char> FAlive;
};

// The cells a coordinate within AMargin of V may fall in; false when V is not indexable.
bool CellRange(double V, double AMargin, qint64& ALow, qint64& AHigh)
{
    if (!Indexable(V))
        return false;
    // With the point margin of 2e-6, x = 0.0009995 spans 0.0009975 to 0.0010015 and gives cells 0
    // and 1, so a partner at 0.0010003 in cell 1 is found.
    ALow = CellOf(V - AMargin);
    AHigh = CellOf(V + AMargin);
    return true;
}

// Finding the candidates of one kind of record.
struct TPointKeys {
    static bool KeyOf(const TCaPointShapeItem& R, TCellKey& AKey)
    {
        if (!Indexable(R.FX) || !Indexable(R.FY))
            return false;
        // Filed under its own cell alone; the margin is applied on the query side, and one side is
        // enough.
        AKey = {CellOf(R.FX), CellOf(R.FY), 0, 0, -1};
        return true;
    }
    // False when the record must be compared with every other one.
    static bool Query(const TCaPointShapeItem& R, TRecordIndex& AIndex, int ALimit, std::vector<int>& AOut)
    {
        qint64 x0, x1, y0, y1;
        if (!CellRange(R.FX, PointMargin, x0, x1) || !CellRange(R.FY, PointMargin, y0, y1))
            return false;
        // The margin is far smaller than a cell, so each axis spans at most two cells and the
        // loops visit at most four.
        for (qint64 x = x0; x <= x1; ++x)
            for (qint64 y = y0; y <= y1; ++y)
                AIndex.Gather({x, y, 0, 0, -1}, ALimit, AOut);
        return true;
    }
};

struct TOutlineKeys {
    static bool KeyOf(const TCaLineShapeItem& R, TCellKey& AKey)
    {
        // front() and back() need at least one vertex. File and Candidates ensure this by testing
        // HasGeometry first.
        const TPurePoint& f = *R.FPointList.front();
        const TPurePoint& l = *R.FPointList.back();
        if (!Indexable(f.X) || !Indexable(f.Y) || !Indexable(l.X) || !Indexable(l.Y))
            return false;
        // Each outline is filed once, in the direction it was drawn; Query swaps the ends to find
        // reversed copies.
        AKey = {CellOf(f.X), CellOf(f.Y), CellOf(l.X), CellOf(l.Y), R.Count()};
        return true;
    }
    static bool Query(const TCaLineShapeItem& R, TRecordIndex& AIndex, int ALimit, std::vector<int>& AOut)
    {
        const TPurePoint& f = *R.FPointList.front();
        const TPurePoint& l = *R.FPointList.back();
        qint64 fx0, fx1, fy0, fy1, lx0, lx1, ly0, ly1;
        if (!CellRange(f.X, VertexMargin, fx0, fx1) || !CellRange(f.Y, VertexMargin, fy0, fy1) ||
            !CellRange(l.X, VertexMargin, lx0, lx1) || !CellRange(l.Y, VertexMargin, ly0, ly1))
            return false;
        const auto gather = [&](qint64 ax0, qint64 ax1, qint64 ay0, qint64 ay1, qint64 bx0, qint64 bx1, qint64 by0,
                                qint64 by1) {
            for (qint64 ax = ax0; ax <= ax1; ++ax)
                for (qint64 ay = ay0; ay <= ay1; ++ay)
                    for (qint64 bx = bx0; bx <= bx1; ++bx)
                        for (qint64 by = by0; by <= by1; ++by)
                            AIndex.Gather({ax, ay, bx, by, R.Count()}, ALimit, AOut);
        };
        // When both ends share a cell, as in an outline of one vertex, the two calls visit the
        // same bucket and report its records twice. Candidates removes the duplicates.
        gather(fx0, fx1, fy0, fy1, lx0, lx1, ly0, ly1);   // drawn the same way
        gather(lx0, lx1, ly0, ly1, fx0, fx1, fy0, fy1);   // drawn the other way
        return true;
    }
};

bool HasGeometry(const TCaPointShapeItem&) { return true; }
bool HasGeometry(const TCaLineShapeItem& R) { return R.Count() > 0; }

// The living records below ALimit that may match R, from the highest position down.
template <class TKeys, class TItem>
void Candidates(const TItem& R, TRecordIndex& AIndex, int ALimit, std::vector<int>& AOut)
{
    AOut.clear();
    if (!HasGeometry(R))
        return;
    // Without a cell of its own the record is held against all living ones below the limit.
    // Otherwise the records filed apart are added to those from the cells, since no cell query
    // reaches them.
    if (!TKeys::Query(R, AIndex, ALimit, AOut)) {
        AOut.clear();
        AIndex.GatherAll(ALimit, AOut);
    } else
        AIndex.GatherWild(ALimit, AOut);
    // Cells are visited in grid order, so positions arrive mixed. Sorting makes the result
    // independent of the grid, fixes the order of the matches within a group, and brings
    // duplicates together for unique.
    std::sort(AOut.begin(), AOut.end(), std::greater<int>());
    AOut.erase(std::unique(AOut.begin(), AOut.end()), AOut.end());
}

template <class TKeys, class TItem> void File(const TItem& R, int AIndex, TRecordIndex& AIdx)
{
    if (!HasGeometry(R))
        return;
    TCellKey key;
    if (TKeys::KeyOf(R, key))
        AIdx.Insert(AIndex, key);
    else
        AIdx.InsertWild(AIndex);
}

template <class TKeys, class TItem, class TMatch>
bool AnyMatch(const std::vector<std::unique_ptr<TItem>>& AList, TMatch&& AMatch)
{
    if (AList.size() < 2)
        return false;
    TRecordIndex index(AList.size());
    std::vector<int> cands;
    for (int i = 0; i < int(AList.size()); ++i) {
        // The query comes before the filing, so a record meets only those ahead of it in the list:
        // no pair is tested twice and no record meets itself.
        Candidates<TKeys>(*AList[size_t(i)], index, i, cands);
        for (int j : cands)
            if (AMatch(*AList[size_t(j)], *AList[size_t(i)]))
                return true;
        File<TKeys>(*AList[size_t(i)], i, index);
    }
    return false;
}

// The last record R takes every earlier record that matches it, from the one before it down
// to the first; all of them leave the list, and so does R.
template <class TKeys, class TItem, class TMatch, class TGroup>
void Group(std::vector<std::unique_ptr<TItem>>& AList, TMatch&& AMatch, TGroup&& AAddGroup)
{
    const int count = int(AList.size());
    if (count < 2)
        return;
    TRecordIndex index(AList.size());
    // Unlike in AnyMatch, all records are filed up front, because the walk below runs from the end
    // of the list; the limit r keeps R itself out of its candidates.
    for (int i = 0; i < count; ++i)
        File<TKeys>(*AList[size_t(i)], i, index);
    int alive = count;
    std::vector<int> cands;
    std::vector<TCaComponent*> matched;
    // A lone record has no partner left, so the walk ends there. Take four records with 0, 2 and 3
    // at one place and 1 elsewhere: r = 3 takes 2 and then 0, alive falls from 4 to 1, and record
    // 1 stays in the list.
    for (int r = count - 1; r >= 0 && alive > 1; --r) {
        if (!index.Alive(r))
            continue;
        const TItem& R = *AList[size_t(r)];
        Candidates<TKeys>(R, index, r, cands);
        matched.clear();
        // Each candidate is compared with R alone, not with the matches already taken.
        for (int j : cands)
            if (AMatch(*AList[size_t(j)], R)) {
                matched.push_back(AList[size_t(j)]->FComponent);
                // Killed at once, so that no record enters two groups.
                index.Kill(j);
                --alive;
            }
        if (!matched.empty())
            AAddGroup(matched, R.FComponent);
        // R goes even without a match, since every living record before it has now been tried.
        index.Kill(r);
        --alive;
    }
    // The list is closed up only now, because the index works with positions and R refers into the
    // list. Zero or one record is left at this point.
    size_t kept = 0;
    for (int i = 0; i < count; ++i)
        if (index.Alive(i))
            AList[kept++] = std::move(AList[size_t(i)]);
    AList.resize(kept);
}

// A component's name group in order of creation, keyed by the name without ASCII case.
struct TNameGroup {
    // The spelling of the component that opened the group; later ones may differ in case.
    QString Name;
    std::unique_ptr<TObjectList> Comps;
};

void AddToGroup(std::vector<TNameGroup>& AGroups, TCaComponent* AComp)
{
    // A null component is grouped under the empty name, together with unnamed ones.
    const QString name = AComp ? AComp->GetName() : QString();
    for (TNameGroup& g : AGroups)
        if (SameText(g.Name, name)) {
            (void)g.Comps->Add(AComp);
            return;
        }
    // The list is made non-owning, so freeing a row does not free the components.
    AGroups.push_back({name, std::make_unique<TObjectList>(false)});
    (void)AGroups.back().Comps->Add(AComp);
}

} // namespace

bool TCaCheckRepeatCompSet::CheckRepeatInPointShapeList(const TCaPointShapeItemList& AList) const
{
    return AnyMatch<TPointKeys>(AList, [this](const TCaPointShapeItem& A, const TCaPointShapeItem& B) {
        return PointItemsMatch(A, B);
    });
}

bool TCaCheckRepeatCompSet::CheckRepeatInLineShapeList(const TCaLineShapeItemList& AList) const
{
    return AnyMatch<TOutlineKeys>(AList, [this](const TCaLineShapeItem& A, const TCaLineShapeItem& B) {
        return LineItemsMatch(A, B);
    });
}

bool TCaCheckRepeatCompSet::CheckRepeatInAreaShapeList(const TCaLineShapeItemList& AList) const
{
    // Areas use the same record type and rule as lines. They are kept in lists of their own, so a
    // line is never matched with an area.
    return CheckRepeatInLineShapeList(AList);
}

void TCaCheckRepeatCompSet::AddGroupRow(const std::vector<TCaComponent*>& AMatched, TCaComponent* AR,
                                        TCaRepeatCompView* AView)
{
    std::vector<TNameGroup> groups;
    for (TCaComponent* comp : AMatched)
        AddToGroup(groups, comp);
    // R comes last, so the matches settle the order of the name rows. Matches W1 and W2 with an R
    // named w1 give W1 with count 2, then W2 with count 1, and a total of 3.
    AddToGroup(groups, AR);
    // Raised before use, so the first group after a reset is number 1.
    ++FItemIndex;
    const QString number = IntToStr(FItemIndex);
    auto row = std::make_unique<TCaRepeatCompItem>();
    TCaRepeatCompItem* group = row.get();
    group->SetItemIndex(number);
    // The view owns the row from here on, and group still points to it while the children are
    // added.
    AView->AddRow(std::move(row));
    int total = 0;
    for (size_t k = 0; k < groups.size(); ++k) {
        auto child = std::make_unique<TCaRepeatCompItem>();
        TObjectList* comps = groups[k].Comps.get();
        // A group is created together with its first entry, so item 0 exists, though it may be a
        // null component.
        auto* first = static_cast<TCaComponent*>(comps->Items(0));
        child->SetItemIndex(number + QLatin1Char('.') + IntToStr(qint64(k) + 1));
        child->SetBlueprintName(AView->GetName());
        child->SetCompName(first ? first->GetName() : QString());
        child->SetRepeatCount(comps->Count());
        child->SetDataObject(first);
        total += comps->Count();
        child->SetDataObjectList(std::move(groups[k].Comps));
        group->AddChild(std::move(child));
    }
    // Written after the loop because it needs the total, which counts R as well. On a group row
    // this field holds the caption; the page name stands on its children.
    group->SetBlueprintName(QStringLiteral("重叠构件数量：") + IntToStr(total));
}

void TCaCheckRepeatCompSet::GenRepeatCompListInPointShapeList(TCaPointShapeItemList& AList, TCaRepeatCompView* AView)
{
    // Without a view the list is left whole, since grouping would use up its records.
    if (!AView)
        return;
    Group<TPointKeys>(
        AList, [this](const TCaPointShapeItem& A, const TCaPointShapeItem& B) { return PointItemsMatch(A, B); },
        [&](const std::vector<TCaComponent*>& AMatched, TCaComponent* AR) { AddGroupRow(AMatched, AR, AView); });
}

void TCaCheckRepeatCompSet::GenRepeatCompListInLineShapeList(TCaLineShapeItemList& AList, TCaRepeatCompView* AView)
{
    if (!AView)
        return;
    Group<TOutlineKeys>(
        AList, [this](const TCaLineShapeItem& A, const TCaLineShapeItem& B) { return LineItemsMatch(A, B); },
        [&](const std::vector<TCaComponent*>& AMatched, TCaComponent* AR) { AddGroupRow(AMatched, AR, AView); });
}

void TCaCheckRepeatCompSet::GenRepeatCompListInAreaShapeList(TCaLineShapeItemList& AList, TCaRepeatCompView* AView)
{
    GenRepeatCompListInLineShapeList(AList, AView);
}

// --- A page's records ----------------------------------------------------------------------

void FillLineShapeItem(const TCaPointList* APointList, TCaLineShapeItem* AItem)
{
    if (!AItem)
        return;
    // Cleared before the points are tested, so a missing point list leaves an empty outline and
    // not the previous one.
    AItem->Clear();
    if (!APointList)
        return;
    for (int i = 0; i < APointList->Count(); ++i) {
        const TCaPoint* p = APointList->GetPoint(i);
        const double x = p->GetX(), y = p->GetY();
        if (i > 0) {
            // Compares with every vertex kept so far, not just the last. A closing point that
            // returns to the start is therefore dropped: (0,0), (10,0), (10,10), (0,0) keeps three
            // vertices.
            const bool near = std::any_of(AItem->FPointList.begin(), AItem->FPointList.end(), [&](const auto& v) {
                return std::fabs(v->X - x) < PointTolerance && std::fabs(v->Y - y) < PointTolerance;
            });
            if (near)
                continue;
            const int n = AItem->Count();
            if (n >= 2) {
                const TPurePoint& l = *AItem->FPointList[size_t(n - 1)];
                const TPurePoint& m = *AItem->FPointList[size_t(n - 2)];
                // Drops the last vertex when it lies almost on the line from the one before it to
                // the new point. For (0,0), (5,0.3), (10,0) the distance is 0.3, so (0,0), (10,0)
                // remains. The first vertex is never dropped, as two are required. After the
                // Delete, l refers to a freed vertex and must not be used.
                if (PointToLineDistance({l.X, l.Y}, {{m.X, m.Y}, {x, y}}, 0) <= SimplifyDistance)
                    AItem->Delete(n - 1);
            }
        }
        AItem->AddPoint(std::make_unique<TPurePoint>(x, y));
    }
}

void GetShapeItemsOfBluePrint(TCaBluePrint* ABluePrint, TCaLineShapeItemList* AAreaList,
                              TCaLineShapeItemList* ALineList, TCaPointShapeItemList* APointList)
{
    if (!ABluePrint || !AAreaList || !ALineList || !APointList)
        return;
    // Emptied before the shapes are looked at, so a page without a shape list gives three empty
    // lists.
    AAreaList->clear();
    ALineList->clear();
    APointList->clear();
    TCaDigitizerShapeList* shapes = ABluePrint->GetDigitizerShapeList();
    for (int i = 0; shapes && i < shapes->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
        TCaShapeGraphic* graphic = shape ? shape->ShapeGraphic() : nullptr;
        // A shape whose component is gone stands for nothing that could be counted twice.
        auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
        if (!graphic || !comp)
            continue;
        TCaPointList* points = shape->GetPointList();
        // Point shapes are taken whatever the component's direction; the test for horizontal ones
        // further down applies to lines and areas only.
        if (dynamic_cast<TCaShapePoint*>(graphic)) {
            if (!points || points->Count() == 0)
                continue;
            auto item = std::make_unique<TCaPointShapeItem>();
            // The record borrows the component and its set, so both must outlive it.
            item->FComponent = comp;
            // Null when the component has no such set; SameScope then keeps the record from
            // matching anything.
            item->FComponetSet = dynamic_cast<TCaComponentSet*>(comp->GetComponentSet());
            item->FX = points->GetPoint(0)->GetX();
            item->FY = points->GetPoint(0)->GetY();
            APointList->push_back(std::move(item));
            continue;
        }
        TCaLineShapeItemList* target = dynamic_cast<TCaShapeLine*>(graphic)   ? ALineList
                                       : dynamic_cast<TCaShapeArea*>(graphic) ? AAreaList
                                                                              : nullptr;
        if (!target || comp->GetCompDirect() != cdHorizontal)
            continue;
        auto item = std::make_unique<TCaLineShapeItem>();
        item->FComponent = comp;
        item->FComponetSet = dynamic_cast<TCaComponentSet*>(comp->GetComponentSet());
        // If points is null the outline stays empty and is still added, which is harmless because
        // empty outlines match nothing.
        FillLineShapeItem(points, item.get());
        target->push_back(std::move(item));
    }
}

bool CheckRepeatInBluePrint(const TCaCheckRepeatCompSet& AChecker, TCaBluePrint* ABluePrint)
{
    TCaLineShapeItemList areas, lines;
    TCaPointShapeItemList points;
    GetShapeItemsOfBluePrint(ABluePrint, &areas, &lines, &points);
    // Stops at the first kind of shape with an overlap. A null page leaves the lists empty, and
    // the answer is false.
    return AChecker.CheckRepeatInPointShapeList(points) || AChecker.CheckRepeatInLineShapeList(lines) ||
           AChecker.CheckRepeatInAreaShapeList(areas);
}

void GenRepeatCompListOfBluePrint(TCaCheckRepeatCompSet& AChecker, TCaBluePrint* ABluePrint, TCaRepeatCompView* AView)
{
    if (!ABluePrint || !AView)
        return;
    // Clears the rows but not the checker's running number: after a page with three groups the
    // next one starts at 4 unless the checker's ResetItemIndex is called in between.
    AView->Clear();
    TCaLineShapeItemList areas, lines;
    TCaPointShapeItemList points;
    GetShapeItemsOfBluePrint(ABluePrint, &areas, &lines, &points);
    // The records die with this function, but the rows point to components and not to records, so
    // they remain usable.
    AChecker.GenRepeatCompListInPointShapeList(points, AView);
    AChecker.GenRepeatCompListInLineShapeList(lines, AView);
    AChecker.GenRepeatCompListInAreaShapeList(areas, AView);
}
