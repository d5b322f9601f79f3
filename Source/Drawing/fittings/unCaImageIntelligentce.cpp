/*
 * Finds where the pipe lines of a blueprint meet and turns each meeting into fitting records and
 * counts. For each page the pipes and devices are collected and the line pairs are intersected.
 * The crossing points gather arms, and the number of arms and the angles between them decide the
 * fitting. AddPipeAccessory then stores a record and raises the count parameter of the owning
 * pipe. All crossings must be complete before they are judged, and the count parameters must be
 * reset before the first record. Crossing points hold plain pointers to the lines in FLines, so
 * they may not outlive them.
 */
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include "Drawing/fittings/unCaFittingParams.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

using namespace fittings;

// --- Point rules -------------------------------------------------------------------------------

static qint64 Key3(double V) { return qint64(std::llround(RoundTo(V, -3) * 1000.0)); }
// Two keys are equal exactly when SamePoint3 holds, which lets a line compare stored keys without
// rounding its points again for each search.
static std::pair<double, double> Keys3(const TGPointF& P) { return {RoundTo(P.x, -3), RoundTo(P.y, -3)}; }

bool SamePoint3(const TGPointF& P, const TGPointF& Q)
{
    // Rounding sorts values into steps and is no distance test: 1.0006 and 1.0014 both become
    // 1.001 and match, while 1.0004 and 1.0006 fall into different steps.
    return RoundTo(P.x, -3) == RoundTo(Q.x, -3) && RoundTo(P.y, -3) == RoundTo(Q.y, -3);
}

bool SamePointE6(const TGPointF& P, const TGPointF& Q)
{
    return std::fabs(P.x - Q.x) <= 1e-6 && std::fabs(P.y - Q.y) <= 1e-6;
}

bool SamePointRel12(const TGPointF& P, const TGPointF& Q) { return SameValueEps(P.x, Q.x) && SameValueEps(P.y, Q.y); }

// --- TCaLine -------------------------------------------------------------------------------------

void TCaLine::SetShape(TCaDigitizerShape* Value)
{
    FShape = Value;
    // The line keeps two lists: FShapePoints stays as drawn, while FPointList starts as a copy and
    // later takes in the crossing points.
    FShapePoints = ShapeVertices(Value);
    SetPointList(FShapePoints);
}

void TCaLine::SetPointList(const std::vector<TGPointF>& APoints)
{
    FPointList = APoints;
    FPointKeys.clear();
    for (const TGPointF& p : FPointList)
        FPointKeys.push_back(Keys3(p));
    // Links are indexes into the replaced list and would point at the wrong vertices.
    FLinkedPointList.clear();
}

bool TCaLine::IsLinked(int AIndex) const
{
    return std::find(FLinkedPointList.begin(), FLinkedPointList.end(), AIndex) != FLinkedPointList.end();
}

void TCaLine::AddLinkedPointList(const TGPointF& P)
{
    // Only the first vertex within 1e-6 on both axes is linked; a point that is not in the list is
    // ignored.
    for (int i = 0; i < int(FPointList.size()); ++i)
        if (SamePointE6(FPointList[size_t(i)], P)) {
            FLinkedPointList.push_back(i);
            return;
        }
}

int TCaLine::IndexOfPoint(const TGPointF& P) const
{
    const auto key = Keys3(P);
    for (int i = 0; i < int(FPointKeys.size()); ++i)
        if (FPointKeys[size_t(i)] == key)
            return i;
    return -1;
}

// S and E are the ends of a drawn segment. Earlier calls may already have put other points between
// them, so the right gap has to be found first.
void TCaLine::InsertCrossPoint(const TGPointF& S, const TGPointF& E, TGPointF P)
{
    const TGLineSeg seg{S, E};
    // A point off the segment moves to the foot of its perpendicular, so the inserted vertex does
    // not bend the line.
    if (!IsPointOnLineSeg(seg, P, 0, 0))
        P = PerpendicularFoot(P, seg);
    // The segment ends are already in the list, and a second copy would create a piece of zero
    // length.
    if (SamePoint3(P, S) || SamePoint3(P, E))
        return;
    const int i1 = IndexOfPoint(S);
    const int i2 = IndexOfPoint(E);
    // Linked points are indexes: those behind the insertion move on by one.
    auto insertAt = [this](int AIndex, const TGPointF& APoint) {
        // Points and keys are parallel lists and must grow at the same index, or IndexOfPoint
        // returns the wrong vertex.
        FPointList.insert(FPointList.begin() + AIndex, APoint);
        FPointKeys.insert(FPointKeys.begin() + AIndex, Keys3(APoint));
        for (int& linked : FLinkedPointList)
            if (linked >= AIndex)
                ++linked;
    };
    // Nothing lies between S and E yet, so no search for the piece is needed.
    if (i2 - i1 == 1) {
        insertAt(i1 + 1, P);
        return;
    }
    // Also covers an E that is not found, since its index is then -1.
    if (i2 <= i1)
        return;
    const auto key = Keys3(P);
    // Walks the pieces between S and E. With (0,0), (40,0), (100,0) in the list and P = (70,0),
    // the first piece fails and the second holds P, so P goes in before (100,0). A point already
    // there ends the walk unchanged.
    for (int k = i1; k < i2; ++k) {
        const TGPointF a = FPointList[size_t(k)];
        const TGPointF b = FPointList[size_t(k + 1)];
        if (FPointKeys[size_t(k)] == key || FPointKeys[size_t(k + 1)] == key)
            return;
        if (IsPointOnLineSeg(TGLineSeg{a, b}, P, 0, 0)) {
            insertAt(k + 1, P);
            return;
        }
    }
}

// --- Crossing points -----------------------------------------------------------------------------

bool TCaImageCrossPoint::addPoint(const TGPointF& P)
{
    // The result tells the caller whether the arm is new. FindLineCrossPoints adds a line only on
    // true, which keeps the point and line lists in step.
    for (const TGPointF& q : FPointList)
        if (SamePoint3(q, P))
            return false;
    FPointList.push_back(P);
    return true;
}

TCaImageCrossPoint* TCaImageCrossPointList::GetCrossPoint(double X, double Y) const
{
    // The lookup uses coordinates in whole thousandths, so it finds a point without walking the
    // list and agrees with the three-decimal comparison.
    const auto it = FIndex.constFind(qMakePair(Key3(X), Key3(Y)));
    return it == FIndex.constEnd() ? nullptr : FItems[size_t(*it)].get();
}

int TCaImageCrossPointList::Add(TObject* AItem)
{
    // Ownership passes to the list only if the cast succeeds; on -1 the object still belongs to
    // the caller.
    auto* point = dynamic_cast<TCaImageCrossPoint*>(AItem);
    if (!point)
        return -1;
    return Add(std::unique_ptr<TCaImageCrossPoint>(point));
}

int TCaImageCrossPointList::Add(std::unique_ptr<TCaImageCrossPoint> AItem)
{
    if (!AItem)
        return -1;
    const int index = Count();
    const auto key = qMakePair(Key3(AItem->GetPoint().x), Key3(AItem->GetPoint().y));
    // With two points on the same key the index keeps the first, as a forward search would; the
    // later one is reachable only by its position.
    if (!FIndex.contains(key))
        FIndex.insert(key, index);
    FItems.push_back(std::move(AItem));
    return index;
}

void TCaImageCrossPointList::Delete(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        RaiseListIndexError(AIndex);
    // Erasing destroys the point and moves the later ones down, so the positions held in FIndex
    // have to be rebuilt.
    FItems.erase(FItems.begin() + AIndex);
    Reindex();
}

int TCaImageCrossPointList::Remove(TCaImageCrossPoint* AItem)
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].get() == AItem) {
            Delete(i);
            return i;
        }
    return -1;
}

TCaImageCrossPoint* TCaImageCrossPointList::Extract(TCaImageCrossPoint* AItem)
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AItem) {
            // The pointer is released before the erase, which would otherwise destroy the object.
            // The caller owns it from here on.
            TCaImageCrossPoint* raw = FItems[i].release();
            FItems.erase(FItems.begin() + qsizetype(i));
            Reindex();
            return raw;
        }
    return nullptr;
}

TCaImageCrossPoint* TCaImageCrossPointList::GetItem(int AIndex) const
{
    // An index out of range gives null here, whereas Delete raises an error.
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}

void TCaImageCrossPointList::Reindex()
{
    FIndex.clear();
    for (int i = 0; i < Count(); ++i) {
        const auto key = qMakePair(Key3(FItems[size_t(i)]->GetPoint().x), Key3(FItems[size_t(i)]->GetPoint().y));
        if (!FIndex.contains(key))
            FIndex.insert(key, i);
    }
}

// --- Chains --------------------------------------------------------------------------------------

int TCaEngPoints::Add(double X, double Y)
{
    FItems.push_back({X, Y});
    return Count() - 1;
}

void TCaEngPoints::Insert(int AIndex, double X, double Y) { FItems.insert(FItems.begin() + AIndex, TGPointF{X, Y}); }

int TCaEngPoints::FindPoint(double X, double Y) const
{
    for (int i = 0; i < Count(); ++i)
        if (SamePointRel12(FItems[size_t(i)], {X, Y}))
            return i;
    return -1;
}

// Extends the chain by one of the two neighbours of the joint X, if X is an end of the chain.
// Returns 0 when nothing fits, 1 when both neighbours are already in, 2 after adding in front and
// 3 after adding at the back. For the chain (0,0), (10,0) with X = (10,0), PA = (0,0) and PB =
// (10,5), PB is appended and the result is 3.
int TCaEngPoints::AddEngPoint(const TGPointF& X, const TGPointF& PA, const TGPointF& PB)
{
    if (FItems.empty())
        return 0;
    const bool hasA = FindPoint(PA.x, PA.y) >= 0;
    const bool hasB = FindPoint(PB.x, PB.y) >= 0;
    if (hasA && hasB)
        return 1;
    // The front is tested first, so a chain of a single point grows at its front.
    if (SamePointRel12(X, FItems.front())) {
        if (!hasA && !hasB)
            return 0;
        // Exactly one neighbour is in the chain at this point; the other is the new one.
        const TGPointF p = hasA ? PB : PA;
        Insert(0, p.x, p.y);
        return 2;
    }
    if (SamePointRel12(X, FItems.back())) {
        if (!hasA && !hasB)
            return 0;
        const TGPointF p = hasA ? PB : PA;
        Add(p.x, p.y);
        return 3;
    }
    return 0;
}

// --- The generator -------------------------------------------------------------------------------

TCaImageIntelligentce::TCaImageIntelligentce()
    : FCrossPointList(std::make_unique<TCaImageCrossPointList>()),
      FPipeAccessoryGenerator(std::make_unique<TCaPipAccessoryGenerator>())
{
}

TCaImageIntelligentce::~TCaImageIntelligentce() = default;

void TCaImageIntelligentce::SetCaImageMediator(TCaImageMediator* Value)
{
    FCaImageMediator = Value;
    FPipeAccessoryGenerator->SetImageMediator(Value);
}

void TCaImageIntelligentce::ResetCounts()
{
    // Called once per run and not per page, so the totals in the closing message add up over all
    // blueprints.
    FElbowCount = FReducerCount = FTeeCount = FSpoolCount = FTieInCount = FBarClaspCount = 0;
    FPipeAccessoryList.clear();
}

QString TCaImageIntelligentce::ClosingMessage() const
{
    return QStringLiteral("计算完毕！本次计算共生成") + QString::number(FElbowCount) + QStringLiteral("个弯头，") +
           QString::number(FReducerCount) + QStringLiteral("个大小头，") + QString::number(FTeeCount) +
           QStringLiteral("个三通，") + QString::number(FSpoolCount) + QStringLiteral("个四通，") +
           QString::number(FTieInCount) + QStringLiteral("个接头，") + QString::number(FBarClaspCount) +
           QStringLiteral("个卡箍。");
}

void TCaImageIntelligentce::ClearWorkLists()
{
    // The totals are left alone here because this runs between the pages of one run.
    FPipeAccessoryList.clear();
    FreeWorkLists();
    FEngPointsList.clear();
}

void TCaImageIntelligentce::FreeWorkLists()
{
    // The crossing points name the pipe lines that go here; the records and chains stay.
    FCrossPointList->Clear();
    FLines.clear();
    FVerticalPipes.clear();
    FSprinklerHeads.clear();
    FPointDevices.clear();
    FCrossingPipes.clear();
}

void TCaImageIntelligentce::AutoDispose(const QList<TObject*>& ABluePrints)
{
    ResetCounts();
    ClearWorkLists();
    ShowBusyProgress(QString(), false, true);
    auto command = std::make_unique<TCaAddShapeUndoCommand>();
    TCaAddShapeUndoCommand* undo = command.get();
    undo->SetImageMediator(&TCaImageMediator::GetInstance());
    // Recorded as a batch: undoable while still empty, then only by what it holds.
    undo->SetCanUndo(true);
    (void)TCaUndoCommandList::GetInstance().AddCommand(std::move(command));

    // The guard runs however the function is left, also by an exception from a page. It drops the
    // work lists before the project is recalculated and its observers are told.
    auto closing = qScopeGuard([this] {
        FreeWorkLists();
        if (TCaProject* prj = FPipeAccessoryGenerator->Project()) {
            (void)prj->Calc();
            prj->NotifyObservers(nullptr);
            TCaComponentList* comps = prj->GetCaComponentList();
            for (int i = 0; i < comps->Count(); ++i)
                if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i)))
                    comp->UpdateCompRegionShapeList();
        }
        HideBusyProgress(true);
        (void)MessageDlg(ClosingMessage(), mtInformation, MsgDlgButtons({mbOK}));
    });
    for (TObject* obj : ABluePrints) {
        auto* page = dynamic_cast<TCaBluePrint*>(obj);
        if (!page)
            continue;
        ClearWorkLists();
        ClearDisposeHistory(page);
        DisposeBluePrint(page);
        ProcessAppMessages();
        // Has to come before the next turn of the loop, where ClearWorkLists empties the record
        // list that DisposeBluePrint has just filled.
        CreatePipeAccessories(page, undo);
    }
    undo->SetCanUndo(false);
}

void TCaImageIntelligentce::DisposeBluePrint(TCaBluePrint* ABluePrint)
{
    ClearWorkLists();
    FCurBluePrint = ABluePrint;
    // FCurBluePrint is set only while this page is worked on, and the guard resets it on every way
    // out.
    auto forget = qScopeGuard([this] { FCurBluePrint = nullptr; });
    CollectPipesAndPoints(ABluePrint);
    if (!FLines.empty()) {
        ProcessAppMessages();
        ShowBusyProgress(QStringLiteral("正在计算图纸：") + ABluePrint->GetName() + QStringLiteral("，请稍候..."), false, true);
        SetBusyProgressMax(int(FLines.size()) + 1);
        ProcessAppMessages();
    }
    // Every pair of lines is searched before any crossing is judged: a later pair can add a third
    // arm and make a tee of what would have been an elbow.
    FindCrossPoints();
    // Has to precede the first record, because IncAccessoryCount adds to the value it finds in the
    // parameter.
    ResetAccessoryParams();
    for (int i = 0; i < FCrossPointList->Count(); ++i)
        DisposeCrossPoint(FCrossPointList->GetItem(i));
    DisposeSprinklerHeads();
    SplitLinesAtDevices();
    DisposeTieIns();
    // Bends need the finished crossing points, since a vertex that is also a crossing gets no
    // elbow of its own here.
    DisposeBendElbows();
}

void TCaImageIntelligentce::CollectPipesAndPoints(TCaBluePrint* ABluePrint)
{
    ProcessAppMessages();
    TCaDigitizerShapeList* shapes = ABluePrint->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
        auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
        if (!comp)
            continue;
        // Tested before the shape kind, so such a component enters neither the pipe lines nor the
        // device lists.
        if (comp->GetIsCrossingPipe()) {
            FCrossingPipes.push_back(shape);
            continue;
        }
        if (dynamic_cast<TCaShapeLine*>(shape->ShapeGraphic())) {
            if (!HasParam(comp, ParamInstallHeight) || !HasParam(comp, ParamDiameter))
                continue;
            // One of these four count parameters is enough. A line that has only the joint or
            // clamp count is left out.
            if (!HasParam(comp, ParamElbowCount) && !HasParam(comp, ParamReducerCount) && !HasParam(comp, ParamTeeCount) &&
                !HasParam(comp, ParamCrossCount))
                continue;
            auto line = std::make_unique<TCaLine>();
            line->SetShape(shape);
            line->SetShapeComp(comp);
            // The diameter is kept as a number for the comparisons at crossings; a text that is no
            // number counts as 0.
            line->SetDiameter(NumberOf(ResultOf(comp, ParamDiameter)));
            FLines.push_back(std::move(line));
        } else if (dynamic_cast<TCaShapePoint*>(shape->ShapeGraphic())) {
            // The tests run from special to general. A vertical component that lacks one of the
            // required parameters falls through and normally ends among the plain point devices.
            const QString spec = comp->GetCompSpec();
            if (comp->GetCompDirect() == cdVertical && (spec == SpecWater || spec == SpecFire) &&
                HasParam(comp, ParamDiameter) && HasParam(comp, ParamCodeStartHeight) &&
                HasParam(comp, ParamCodeEndHeight))
                FVerticalPipes.push_back(shape);
            else if (spec == SpecFire && comp->GetCompCategory() == QStringLiteral("喷头") &&
                     comp->GetCompSubClass() == QStringLiteral("水喷头"))
                FSprinklerHeads.push_back(shape);
            else
                FPointDevices.push_back(shape);
        }
    }
}

// Line boxes grown a little, so that pairs the segment tests could join are never skipped.
namespace {
struct TBox {
    double l, t, r, b;
};
TBox BoxOf(const std::vector<TGPointF>& APoints)
{
    TBox box{1e300, 1e300, -1e300, -1e300};
    for (const TGPointF& p : APoints) {
        box.l = std::min(box.l, p.x);
        box.t = std::min(box.t, p.y);
        box.r = std::max(box.r, p.x);
        box.b = std::max(box.b, p.y);
    }
    // The margin grows with the coordinates, as their rounding error does. At 1,000,000 it is
    // 0.001 + 0.001 = 0.002 on each side.
    const double grow = 1e-3 + 1e-9 * std::max({std::fabs(box.l), std::fabs(box.r), std::fabs(box.t), std::fabs(box.b)});
    return {box.l - grow, box.t - grow, box.r + grow, box.b + grow};
}
// Boxes that merely touch count as overlapping, so lines meeting at an end remain candidates.
bool Overlap(const TBox& A, const TBox& B) { return A.l <= B.r && B.l <= A.r && A.t <= B.b && B.t <= A.b; }
} // namespace

void TCaImageIntelligentce::FindCrossPoints()
{
    const int n = int(FLines.size());
    if (UsePairwiseSearch) {
        for (int i = 0; i < n; ++i) {
            StepBusyProgressBy(1);
            ProcessAppMessages();
            for (int j = i + 1; j < n; ++j)
                FindLineCrossPoints(FLines[size_t(i)].get(), FLines[size_t(j)].get());
        }
        return;
    }
    // A grid of line boxes gives each line the later lines whose boxes meet its own; they are
    // taken in list order, so the records come in the order of the pairwise search.
    std::vector<TBox> boxes;
    boxes.reserve(size_t(n));
    double sumW = 0, sumH = 0;
    TBox all{1e300, 1e300, -1e300, -1e300};
    for (const auto& line : FLines) {
        const TBox b = BoxOf(line->ShapePoints());
        boxes.push_back(b);
        sumW += b.r - b.l;
        sumH += b.b - b.t;
        all = {std::min(all.l, b.l), std::min(all.t, b.t), std::max(all.r, b.r), std::max(all.b, b.b)};
    }
    // The cell is about as large as a mean line box, but never under 1/2048 of the whole extent,
    // which bounds the grid for many short lines. An extent of 10000 with a mean of 50 gives cells
    // of 50 and 201 columns. The 1e-6 prevents a division by zero.
    const double cell = n ? std::max({sumW / n, sumH / n, (all.r - all.l) / 2048.0, (all.b - all.t) / 2048.0, 1e-6}) : 1;
    const int cols = n ? int(std::min(2048.0, std::floor((all.r - all.l) / cell) + 1)) : 1;
    const int rows = n ? int(std::min(2048.0, std::floor((all.b - all.t) / cell) + 1)) : 1;
    // The far edge can fall just past the last cell; with 2048 columns it may compute as 2048, and
    // the clamp brings it back to 2047.
    auto colOf = [&](double x) { return std::clamp(int((x - all.l) / cell), 0, cols - 1); };
    auto rowOf = [&](double y) { return std::clamp(int((y - all.t) / cell), 0, rows - 1); };
    QHash<qint64, std::vector<int>> grid;
    // A line is entered in every cell its box touches, so two overlapping boxes share at least one
    // cell.
    for (int i = 0; i < n; ++i)
        for (int r = rowOf(boxes[size_t(i)].t); r <= rowOf(boxes[size_t(i)].b); ++r)
            for (int c = colOf(boxes[size_t(i)].l); c <= colOf(boxes[size_t(i)].r); ++c)
                grid[qint64(r) * cols + c].push_back(i);
    // seen[j] holds the last i that met line j. Two lines can share many cells, and this lets the
    // pair through once without clearing the list for each line.
    std::vector<int> seen(size_t(n), -1);
    std::vector<int> candidates;
    for (int i = 0; i < n; ++i) {
        StepBusyProgressBy(1);
        ProcessAppMessages();
        candidates.clear();
        for (int r = rowOf(boxes[size_t(i)].t); r <= rowOf(boxes[size_t(i)].b); ++r)
            for (int c = colOf(boxes[size_t(i)].l); c <= colOf(boxes[size_t(i)].r); ++c) {
                const auto it = grid.constFind(qint64(r) * cols + c);
                if (it == grid.constEnd())
                    continue;
                for (int j : *it)
                    if (j > i && seen[size_t(j)] != i) {
                        seen[size_t(j)] = i;
                        if (Overlap(boxes[size_t(i)], boxes[size_t(j)]))
                            candidates.push_back(j);
                    }
            }
        std::sort(candidates.begin(), candidates.end());
        for (int j : candidates)
            FindLineCrossPoints(FLines[size_t(i)].get(), FLines[size_t(j)].get());
    }
}

// True when every vertex of the line with fewer points is also a vertex of the other, compared
// exactly. So (0,0), (10,0) is covered by (0,0), (10,0), (20,0), and FindLineCrossPoints makes no
// crossings for that pair. The order of the vertices plays no part.
bool TCaImageIntelligentce::IsCoveredLine(TCaLine* A, TCaLine* B) const
{
    const std::vector<TGPointF>& a = A->ShapePoints();
    const std::vector<TGPointF>& b = B->ShapePoints();
    const std::vector<TGPointF>& fewer = a.size() < b.size() ? a : b;
    const std::vector<TGPointF>& other = a.size() < b.size() ? b : a;
    for (const TGPointF& p : fewer) {
        bool found = false;
        for (const TGPointF& q : other)
            if (p.x == q.x && p.y == q.y) {
                found = true;
                break;
            }
        if (!found)
            return false;
    }
    return true;
}

void TCaImageIntelligentce::FindLineCrossPoints(TCaLine* A, TCaLine* B)
{
    TCaComponent* ca = A->GetShapeComp();
    TCaComponent* cb = B->GetShapeComp();
    // Pipes meet only at the same height and within the same subclass. The heights are compared as
    // expression texts, not as numbers.
    if (ExprOf(ca, ParamInstallHeight) != ExprOf(cb, ParamInstallHeight) || ca->GetCompSubClass() != cb->GetCompSubClass() ||
        IsCoveredLine(A, B))
        return;
    // The loops run over the drawn vertices, which InsertCrossPoint leaves untouched; looping over
    // the growing point lists would invalidate the references.
    const std::vector<TGPointF>& va = A->ShapePoints();
    const std::vector<TGPointF>& vb = B->ShapePoints();
    for (size_t i = 0; i + 1 < va.size(); ++i) {
        const TGLineSeg a{va[i], va[i + 1]};
        for (size_t k = 0; k + 1 < vb.size(); ++k) {
            const TGLineSeg b{vb[k], vb[k + 1]};
            TGPointF p;
            if (!LineSegIntersectPointEx(a, b, p, 0, 0)) {
                // Without an intersection from the segment test, a shared end still counts if the
                // other ends differ. For (0,0)-(10,0) and (10,0)-(20,0) the crossing is (10,0).
                // Segments with both ends in common are skipped.
                const bool sOnB = IsSameGPoint(a.s, b.s, 0) || IsSameGPoint(a.s, b.e, 0);
                const bool eOnB = IsSameGPoint(a.e, b.s, 0) || IsSameGPoint(a.e, b.e, 0);
                if (sOnB && !(IsSameGPoint(a.s, b.s, 0) ? IsSameGPoint(a.e, b.e, 0) : IsSameGPoint(a.e, b.s, 0)))
                    p = a.s;
                else if (eOnB && !(IsSameGPoint(a.e, b.s, 0) ? IsSameGPoint(a.s, b.e, 0) : IsSameGPoint(a.s, b.s, 0)))
                    p = a.e;
                else
                    continue;
            }
            A->InsertCrossPoint(a.s, a.e, p);
            B->InsertCrossPoint(b.s, b.e, p);
            // Pairs meeting at the same place share one crossing point, which is how a third or
            // fourth pipe adds its arms to it.
            TCaImageCrossPoint* x = FCrossPointList->GetCrossPoint(p.x, p.y);
            if (!x) {
                auto made = std::make_unique<TCaImageCrossPoint>();
                made->SetPoint(p);
                x = made.get();
                (void)FCrossPointList->Add(std::move(made));
            }
            // Each segment end away from the crossing becomes an arm. When (0,0)-(100,0) meets
            // (50,0)-(50,40) at (50,0), the arms are (0,0), (100,0) and (50,40): three arms, a
            // candidate for a tee. The end lying on the crossing drops out.
            const std::pair<TGPointF, TCaLine*> arms[] = {{a.s, A}, {a.e, A}, {b.s, B}, {b.e, B}};
            for (const auto& [end, line] : arms)
                if (!SamePoint3(end, p) && x->addPoint(end))
                    x->addLine(line);
        }
    }
}

// Takes the smaller of the two angles between a pair of directions: 3π/2 becomes π/2.
static double Fold(double AAngle) { return AAngle > M_PI ? 2 * M_PI - AAngle : AAngle; }

// The tolerance is 5 degrees in radians, so arms at 176 degrees pass as straight and arms at 170
// degrees do not.
bool TCaImageIntelligentce::IsStraightAngle(double AAngle) { return Fold(AAngle) + 0.08726646259971647 >= M_PI; }

// Half a degree in radians: arms closer than that are taken to lie on each other.
bool TCaImageIntelligentce::IsZeroAngle(double AAngle) { return Fold(AAngle) < 0.008726646259971648; }

double TCaImageIntelligentce::ArmAngle(TCaImageCrossPoint* X, int I, int J) const
{
    const TGPointF p = X->GetPoint();
    const TGPointF a = X->PointList()[size_t(I)];
    const TGPointF b = X->PointList()[size_t(J)];
    // Both directions start at the crossing point, so π means the arms run straight through and 0
    // means they leave on the same side.
    return Fold(VectorAngle(a.x - p.x, a.y - p.y, b.x - p.x, b.y - p.y));
}

bool TCaImageIntelligentce::HasUnthreadedLine(TCaImageCrossPoint* X) const
{
    // One unthreaded pipe is enough to keep the crossing; in budget mode DisposeCrossPoint drops
    // it only when all its pipes are threaded.
    for (TCaLine* line : X->LineList())
        if (!IsThreadedName(line->GetShapeComp()->GetName()))
            return true;
    return false;
}

bool TCaImageIntelligentce::SkipThreaded(TCaComponent* AComp) const
{
    return FIsBudget && IsThreadedName(AComp->GetName());
}

void TCaImageIntelligentce::DisposeCrossPoint(TCaImageCrossPoint* X)
{
    if (FIsBudget && !HasUnthreadedLine(X))
        return;
    // Arm i must belong to line i, because the angles come from the points and the diameters from
    // the lines.
    if (X->PointList().size() != X->LineList().size())
        return;
    const TGPointF p = X->GetPoint();
    const size_t arms = X->LineList().size();
    if (arms == 2) {
        const double angle = ArmAngle(X, 0, 1);
        // Two arms in exactly the same direction form neither a bend nor a run.
        if (angle == 0)
            return;
        TCaComponent* c0 = X->LineList()[0]->GetShapeComp();
        TCaComponent* c1 = X->LineList()[1]->GetShapeComp();
        const double d0 = X->LineList()[0]->GetDiameter();
        const double d1 = X->LineList()[1]->GetDiameter();
        const QString size = SizeText(d0, d1);
        // The larger pipe owns the fitting; with equal diameters it is the first one.
        TCaComponent* owner = d1 > d0 ? c1 : c0;
        const bool grooved = IsGroovedName(c0->GetName()) || IsGroovedName(c1->GetName());
        // The angle decides before the diameters: a bend is an elbow even between unequal pipes. A
        // straight run from 100 to 80 gives a reducer of size 100*80 on the larger pipe, and a
        // straight run of equal pipes needs no fitting.
        if (!IsStraightAngle(angle))
            AddPipeAccessory(KindElbow, p.x, p.y, owner, size);
        else if (d0 != d1)
            AddPipeAccessory(KindReducer, p.x, p.y, owner, size);
        else
            return;
        // One grooved pipe is enough for clamps on both sides, each in the size of its own pipe.
        if (grooved) {
            AddClamps(c0, FloatToStr(d0), 1, p);
            AddClamps(c1, FloatToStr(d1), 1, p);
        }
    } else if (arms == 3) {
        const double a01 = ArmAngle(X, 0, 1), a02 = ArmAngle(X, 0, 2), a12 = ArmAngle(X, 1, 2);
        if (a01 == 0 || a02 == 0 || a12 == 0)
            return;
        // Two arms in line form the run and are passed first, the remaining arm is the branch. The
        // first straight pair wins; without one nothing is generated.
        if (IsStraightAngle(a01))
            DisposeTee(0, 1, 2, X);
        else if (IsStraightAngle(a02))
            DisposeTee(0, 2, 1, X);
        else if (IsStraightAngle(a12))
            DisposeTee(1, 2, 0, X);
    } else if (arms == 4) {
        // If any two arms lie on each other, the four arms do not form a real cross.
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                if (IsZeroAngle(ArmAngle(X, i, j)))
                    return;
        // Four arms can be split into two pairs in just these three ways, and a cross needs both
        // pairs to be straight.
        const int runs[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
        for (const auto& r : runs)
            if (IsStraightAngle(ArmAngle(X, r[0], r[1])) && IsStraightAngle(ArmAngle(X, r[2], r[3]))) {
                DisposeCross(r[0], r[1], r[2], r[3], X);
                return;
            }
    }
}

void TCaImageIntelligentce::DisposeBendElbows()
{
    for (const auto& line : FLines) {
        TCaComponent* comp = line->GetShapeComp();
        if (SkipThreaded(comp))
            continue;
        const std::vector<TGPointF>& v = line->ShapePoints();
        // Only inner vertices can bend; the ends of a line are handled as crossings.
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            const double angle = VectorAngle(v[i + 1].x - v[i].x, v[i + 1].y - v[i].y, v[i - 1].x - v[i].x, v[i - 1].y - v[i].y);
            // A crossing at this vertex was already judged by DisposeCrossPoint, and an elbow here
            // would count it twice. Nearly straight and folded-back vertices give no elbow either.
            if (FCrossPointList->GetCrossPoint(v[i].x, v[i].y) || IsStraightAngle(angle) || IsZeroAngle(angle))
                continue;
            const QString size = ResultOf(comp, ParamDiameter);
            AddPipeAccessory(KindElbow, v[i].x, v[i].y, comp, size);
            // Both sides of the bend belong to the same pipe, hence two clamps of one size.
            if (IsGroovedName(comp->GetName()))
                AddClamps(comp, size, 2, v[i]);
        }
    }
}

void TCaImageIntelligentce::AddPipeAccessory(const QString& AKind, double X, double Y, TCaComponent* AComp,
                                             const QString& AStandard)
{
    // The threaded rule is applied again for the owner: a crossing kept because of one unthreaded
    // pipe still yields no record for a threaded one in budget mode.
    if (!AComp || SkipThreaded(AComp))
        return;
    auto record = std::make_unique<TCaPipeAccessory>();
    record->SetCrossType(AKind);
    record->SetX(X);
    record->SetY(Y);
    record->SetOwnerComp(AComp);
    record->SetStandard(AStandard);
    record->SetMaterial(HasParam(AComp, ParamMaterial) ? ResultOf(AComp, ParamMaterial) : QString());
    FPipeAccessoryList.push_back(std::move(record));
    // Kinds are matched by the word they contain, so 异三通 and 机械三通 both raise 三通个数. A kind with
    // none of these words is recorded but not counted.
    static const std::pair<const char16_t*, const char16_t*> counted[] = {
        {u"弯头", u"弯头个数"}, {u"大小头", u"大小头个数"}, {u"三通", u"三通个数"},
        {u"四通", u"四通个数"}, {u"接头", u"接头个数"}, {u"卡箍", u"卡箍个数"}};
    for (const auto& [kind, code] : counted)
        if (AKind.contains(QString::fromUtf16(kind))) {
            IncAccessoryCount(AComp, QString::fromUtf16(code));
            return;
        }
}

void TCaImageIntelligentce::AddClamps(TCaComponent* AComp, const QString& AStandard, int ACount, const TGPointF& P)
{
    // Each clamp gets its own record, so the records and the count parameter advance together.
    for (int i = 0; i < ACount; ++i)
        AddPipeAccessory(KindClamp, P.x, P.y, AComp, AStandard);
}

void TCaImageIntelligentce::IncAccessoryCount(TCaComponent* AComp, const QString& ACode)
{
    if (ACode == ParamElbowCount)
        ++FElbowCount;
    else if (ACode == ParamReducerCount)
        ++FReducerCount;
    else if (ACode == ParamTeeCount)
        ++FTeeCount;
    else if (ACode == ParamCrossCount)
        ++FSpoolCount;
    else if (ACode == ParamJointCount)
        ++FTieInCount;
    else if (ACode == ParamClampCount)
        ++FBarClaspCount;
    // The run totals above have already been raised, so a component without the parameter still
    // shows in the closing message.
    if (!HasParam(AComp, ACode))
        return;
    qint64 n = 0;
    // A result that is no whole number is left as it stands.
    if (!TryStrToInt64(ResultOf(AComp, ACode).trimmed(), n))
        return;
    // The count is read from the result but written as the expression, so 2 becomes "3". The Calc
    // below has to follow, or the next fitting on this component would read the old result.
    AComp->GetParamList()->SetParamExpr(ACode, IntToStr(n + 1));
    AComp->Notify(this, downMsg);
    (void)AComp->Calc();
}

void TCaImageIntelligentce::ResetAccessoryParams()
{
    for (const auto& line : FLines) {
        TCaComponent* comp = line->GetShapeComp();
        // Zeroing keeps a repeated run from adding to the counts of the last one. Only components
        // of collected lines are reset, and a component with several lines is simply reset again.
        for (const QString& code : CountCodes())
            if (HasParam(comp, code))
                comp->GetParamList()->SetParamExpr(code, QStringLiteral("0"));
        // The new zeros must reach the results too, since IncAccessoryCount reads the result and
        // not the expression.
        comp->Notify(this, downMsg);
        (void)comp->Calc();
    }
}
