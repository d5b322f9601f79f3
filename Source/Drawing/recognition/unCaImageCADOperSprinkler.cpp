// The sprinkler recognition: the picked head samples and trunk lines become trunk runs, from
// which the branch tracing grows the network of pieces with their heads; the result is edited
// on the drawing and made into pipes sized by the heads they feed and head components.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaCorePipeItem.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaRecognitionRun.h"
#include "Drawing/recognition/unCaSplashIndex.h"
#include "Drawing/recognition/unCaSplashLine.h"
#include <algorithm>
#include <cmath>
#include <unordered_set>

using recognition_run::Inform;

// --- Pieces and heads ------------------------------------------------------------------------

TSplashLine::TSplashLine(TCaImageCADOper::TGenLineCompEvent AGenLineCompEvent, TCaImageCADOper* ACaImageCADOper)
    : FGenLineCompEvent(std::move(AGenLineCompEvent)), FCaImageCADOper(ACaImageCADOper)
{
    if (FCaImageCADOper)
        FCaImageCADOper->NotifyAddSplashLine(this);
}

TSplashLine::~TSplashLine()
{
    if (FCaImageCADOper)
        FCaImageCADOper->NotifyExtractSplashLine(this);
}

void TSplashLine::AddChild(TSplashLine* AChild)
{
    if (AChild && std::find(FLineList.begin(), FLineList.end(), AChild) == FLineList.end())
        FLineList.push_back(AChild);
}

void TSplashLine::SetIsRemoved(bool Value)
{
    if (FIsRemoved == Value)
        return;
    // A walk of our own: a long polyline chain makes a deep tree.
    std::vector<TSplashLine*> stack{this};
    std::unordered_set<TSplashLine*> seen;
    while (!stack.empty()) {
        TSplashLine* l = stack.back();
        stack.pop_back();
        if (!seen.insert(l).second)
            continue;
        l->FIsRemoved = Value;
        if (l->FDirectRelationSplashHead)
            l->FDirectRelationSplashHead->SetIsRemoved(Value);
        for (TSplashLine* child : l->FLineList)
            stack.push_back(child);
    }
}

bool TSplashLine::HasSplashHead() const
{
    std::vector<const TSplashLine*> stack{this};
    std::unordered_set<const TSplashLine*> seen;
    while (!stack.empty()) {
        const TSplashLine* l = stack.back();
        stack.pop_back();
        if (!seen.insert(l).second)
            continue;
        if (l->FDirectRelationSplashHead)
            return true;
        for (const TSplashLine* child : l->FLineList)
            stack.push_back(child);
    }
    return false;
}

void TCaImageCADOper::NotifyAddSplashLine(TSplashLine* ASplashLine) { FAllSplashLineList.push_back(ASplashLine); }

void TCaImageCADOper::NotifyExtractSplashLine(TSplashLine* ASplashLine)
{
    const auto it = std::find(FAllSplashLineList.begin(), FAllSplashLineList.end(), ASplashLine);
    if (it != FAllSplashLineList.end())
        FAllSplashLineList.erase(it);
}

void TCaImageCADOper::ClearSplashNetwork()
{
    FSplashLineList.clear();
    FLineList.clear();
    // Taken out first: a piece leaving an empty registry does not search it.
    std::vector<TSplashLine*> pieces = std::move(FAllSplashLineList);
    FAllSplashLineList.clear();
    for (TSplashLine* piece : pieces)
        delete piece;
    for (TSplashHead* head : FEntityList)
        delete head;
    FEntityList.clear();
}

TSplashLine* TCaImageCADOper::NewSplashLine()
{
    return new TSplashLine(
        [this](bool KeepStep, std::vector<std::vector<TGPointF>>& AList, TCaAddShapeUndoCommand* AUndoCommand,
               TCaBluePrint* ABluePrint,
               TCaComponentSet* ACompSet) { GenSplashLineComps(KeepStep, AList, AUndoCommand, ABluePrint, ACompSet); },
        this);
}

void TCaImageCADOper::ProcessLineWithNoSplashHead()
{
    for (TSplashLine* piece : FAllSplashLineList)
        if (piece->FLineList.empty() && !piece->FDirectRelationSplashHead)
            piece->SetIsRemoved(true);
}

// --- Small rules -------------------------------------------------------------------------------

void TCaImageCADOper::AddChainPoint(std::vector<TGPointF>& AChain, const TGPointF& P)
{
    for (const TGPointF& q : AChain)
        if (SplashNear(q, P, 0.001))
            return;
    if (AChain.size() < 2) {
        AChain.push_back(P);
        return;
    }
    // A point off a segment's box by more than the tolerances reach is not on it.
    const auto offBox = [&P](const TGPointF& A, const TGPointF& B) {
        constexpr double d = 0.2;
        return P.x < std::min(A.x, B.x) - d || P.x > std::max(A.x, B.x) + d || P.y < std::min(A.y, B.y) - d
               || P.y > std::max(A.y, B.y) + d;
    };
    for (size_t i = 0; i + 1 < AChain.size(); ++i)
        if (!offBox(AChain[i], AChain[i + 1]) && IsPointOnLineSeg({AChain[i], AChain[i + 1]}, P, 0.001, 1e-4)) {
            AChain.insert(AChain.begin() + std::ptrdiff_t(i + 1), P);
            return;
        }
    if (IsPointOnLineSeg({P, AChain[1]}, AChain.front(), 0.001, 1e-4))
        AChain.front() = P;
    else if (IsPointOnLineSeg({P, AChain[AChain.size() - 2]}, AChain.back(), 0.001, 1e-4))
        AChain.back() = P;
}

double TCaImageCADOper::GetLineWidthEstimate(const TsgDXFEntity* AEntity)
{
    double w = 2;
    if (AEntity && (IsLine(AEntity) || IsPolyline(AEntity))) {
        const TFRect& b = AEntity->FBoxRect();
        w = std::min(b.Right - b.Left, b.Top - b.Bottom);
        // The kit keeps one width of a polyline: its global width.
        if (const auto* poly = dynamic_cast<const TsgDXFPolyline*>(AEntity); poly && !IsLine(AEntity))
            w = std::min(w, poly->ConstWidth);
    }
    return w == 0 ? 2 : w;
}

bool TCaImageCADOper::IsPointNearEntityBox(double X, double Y, const TsgDXFEntity* AEntity) const
{
    if (!AEntity)
        return false;
    const TFRect& b = AEntity->FBoxRect();
    const double d = FAdjustLen / 15;
    return X >= b.Left - d && X <= b.Right + d && Y >= b.Bottom - d && Y <= b.Top + d;
}

TCaImageCADOper::TEntityList TCaImageCADOper::CollectHeadEntities()
{
    for (int i = int(FSplashHeadList.size()) - 1; i > 0; --i) {
        const auto* later = dynamic_cast<const TsgDXFEntity*>(FSplashHeadList[size_t(i)]);
        for (int j = 0; j < i; ++j) {
            const auto* earlier = dynamic_cast<const TsgDXFEntity*>(FSplashHeadList[size_t(j)]);
            if (!later || !earlier || later->ClassName() != earlier->ClassName())
                continue;
            const bool same = (IsInsert(later) && IsSameName(later, earlier))
                              || (IsCircle(later) && IsSameRadius(later, earlier))
                              || (IsPolyline(later) && IsSamePolyline(later, earlier));
            if (same) {
                FSplashHeadList.erase(FSplashHeadList.begin() + i);
                break;
            }
        }
    }
    const auto* firstLine = FLineEntities.empty() ? nullptr : dynamic_cast<const TsgDXFEntity*>(FLineEntities.front());
    const double limit = std::max(50.0, firstLine ? GetLineWidthEstimate(firstLine) : 50.0);
    TEntityList heads;
    for (TObject* o : FSplashHeadList) {
        const auto* sample = dynamic_cast<const TsgDXFEntity*>(o);
        if (!sample)
            continue;
        const TFRect& b = sample->FBoxRect();
        if (std::max(b.Right - b.Left, b.Top - b.Bottom) > 30 * limit)
            continue;
        if (IsInsert(sample))
            SelectSameNameEntities(sample, heads);
        else if (IsCircle(sample))
            SelectSameRadiusEntities(sample, heads);
        else if (IsPolyline(sample))
            SelectSameLineEntities(sample, heads);
    }
    return heads;
}

void TCaImageCADOper::ComputeAdjustLen(const TEntityList& AHeads)
{
    if (AHeads.empty())
        return;
    double sum = 0;
    for (const TsgDXFEntity* e : AHeads) {
        const TFRect& b = e->FBoxRect();
        sum += std::max(b.Right - b.Left, b.Top - b.Bottom) + 1;
    }
    FAdjustLen = sum / double(AHeads.size());
}

// --- Trunk runs --------------------------------------------------------------------------------

namespace {

// The start-side and end-side segments of a line (both its one segment) or polyline.
bool EndSegments(const TsgDXFEntity* E, TGLineSeg& AStart, TGLineSeg& AEnd)
{
    const std::vector<TGPointF> pts = SplashEntityPoints(E);
    if (pts.size() < 2)
        return false;
    AStart = {pts[0], pts[1]};
    AEnd = {pts[pts.size() - 2], pts.back()};
    return true;
}

bool Contains(const std::vector<TsgDXFEntity*>& AList, const TsgDXFEntity* E)
{
    return std::find(AList.begin(), AList.end(), E) != AList.end();
}

} // namespace

TCaImageCADOper::TEntityList TCaImageCADOper::CollectCollinearPieces(const TsgDXFEntity* ATrunk)
{
    TEntityList out;
    TsgDXFConverter* conv = EntitySection();
    TGLineSeg first, last;
    if (!conv || !EndSegments(ATrunk, first, last))
        return out;
    const bool byLayer = IsIdentifyByLayer();
    const double w = GetLineWidthEstimate(ATrunk);
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!e || !e->Visible() || (!IsLine(e) && !IsPolyline(e)) || e->Handle() == ATrunk->Handle())
            continue;
        if (byLayer && e->Layer() != ATrunk->Layer())
            continue;
        TGLineSeg s, t;
        if (!EndSegments(e, s, t))
            continue;
        // The angle helper measures in degrees: 3 degrees.
        if (IsLineSegParallelByAngle(s, first, 3.0) && PointToLineDistance(s.s, first, 0) <= w / 2)
            out.push_back(e);
    }
    return out;
}

void TCaImageCADOper::JoinTrunkPieces(std::vector<TGPointF>& AChain, TEntityList& ACandidates, TEntityList& APieces,
                                      double AJoinDistance)
{
    if (AChain.empty())
        return;
    const TGLineSeg s{AChain.front(), AChain.back()};
    for (int i = int(ACandidates.size()) - 1; i >= 0; --i) {
        TsgDXFEntity* c = ACandidates[size_t(i)];
        TGLineSeg a, b;
        if (!EndSegments(c, a, b))
            continue;
        bool joins = IsPointOnLineSeg(s, PerpendicularFoot(a.s, s), 0, 0) || IsPointOnLineSeg(s, PerpendicularFoot(a.e, s), 0, 0);
        for (const TGPointF& end : {s.s, s.e})
            for (const TGPointF& p : {a.s, a.e, b.s, b.e})
                joins = joins || GPointDistance(end, p) < AJoinDistance;
        if (!joins)
            continue;
        for (const TGPointF& p : {a.s, a.e, b.s, b.e})
            AddChainPoint(AChain, p);
        APieces.push_back(c);
        ACandidates.erase(ACandidates.begin() + i);
    }
}

TCaImageCADOper::TEntityList TCaImageCADOper::TrunkLayerLines(const TEntityList& AExcept)
{
    TEntityList out;
    TsgDXFConverter* conv = EntitySection();
    if (!conv)
        return out;
    const bool byLayer = IsIdentifyByLayer();
    std::unordered_set<const TsgDXFLayer*> layers;
    std::unordered_set<const TObject*> except(AExcept.begin(), AExcept.end());
    for (TObject* o : FLineEntities)
        if (const auto* e = dynamic_cast<const TsgDXFEntity*>(o))
            layers.insert(e->Layer());
    for (int i = 0; i < conv->GetCount(csEntities); ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!e || !e->Visible() || (!IsLine(e) && !IsPolyline(e)) || except.count(e))
            continue;
        if (!byLayer || layers.count(e->Layer()))
            out.push_back(e);
    }
    return out;
}

TsgDXFEntity* TCaImageCADOper::FindEntityAtRunEnd(const TsgDXFEntity* ATrunk, const TEntityList& AOthers,
                                                  const TEntityList& AHeads, const TGPointF& P) const
{
    const double w = GetLineWidthEstimate(ATrunk);
    for (TsgDXFEntity* e : AOthers) {
        if (e->EntType() != ATrunk->EntType())
            continue;
        const std::vector<TGPointF> pts = SplashEntityPoints(e);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            TGPointF nearest;
            const TGLineSeg seg{pts[i], pts[i + 1]};
            if (IsPointOnLineSeg(seg, P, 0.001, 1e-4) || PointToLineSegDistance(P, seg, nearest) < w / 2)
                return e;
        }
    }
    for (TsgDXFEntity* h : AHeads)
        if (IsPointNearEntityBox(P.x, P.y, h))
            return h;
    return nullptr;
}

bool TCaImageCADOper::IsRunEndConnected(const TsgDXFEntity* AEntity, const TsgDXFEntity* ATrunk,
                                        const TEntityList& AHeads, const TEntityList& APieces)
{
    if (!AEntity)
        return false;
    if (Contains(AHeads, AEntity))
        return true;
    if (Contains(APieces, AEntity))
        return false;
    return (IsLine(AEntity) || IsPolyline(AEntity)) && AEntity->EntType() == ATrunk->EntType()
           && AEntity->Layer() == ATrunk->Layer();
}

std::vector<TSplashLine*> TCaImageCADOper::BuildTrunkRuns(bool& AHeadsFound)
{
    std::vector<TSplashLine*> runs;
    const TEntityList heads = CollectHeadEntities();
    AHeadsFound = !heads.empty();
    if (!AHeadsFound)
        return runs;
    ComputeAdjustLen(heads);
    const double joinDistance = 2 * FAdjustLen;
    TEntityList pending;
    for (TObject* o : FLineEntities)
        if (auto* e = dynamic_cast<TsgDXFEntity*>(o))
            pending.push_back(e);
    while (!pending.empty()) {
        TsgDXFEntity* t = pending.front();
        TEntityList pieces{t};
        TGLineSeg first, last;
        if (!EndSegments(t, first, last)) {
            pending.erase(pending.begin());
            continue;
        }
        std::vector<TGPointF> chain;
        for (const TGPointF& p : {first.s, first.e, last.s, last.e})
            AddChainPoint(chain, p);
        TEntityList candidates = CollectCollinearPieces(t);
        for (size_t before = candidates.size() + 1; before != candidates.size();) {
            before = candidates.size();
            JoinTrunkPieces(chain, candidates, pieces, joinDistance);
        }
        const TEntityList others = TrunkLayerLines(pieces);
        const bool c0 = IsRunEndConnected(FindEntityAtRunEnd(t, others, heads, chain.front()), t, heads, pieces);
        const bool cn = IsRunEndConnected(FindEntityAtRunEnd(t, others, heads, chain.back()), t, heads, pieces);
        TSplashLine* run = NewSplashLine();
        run->FsgEntity = t;
        run->FIsCanAutoGetDirection = c0 != cn;
        // The inlet is the end that meets nothing.
        const bool reverse = c0 && !cn;
        run->SetStart(reverse ? chain.back() : chain.front());
        run->SetEnd(reverse ? chain.front() : chain.back());
        runs.push_back(run);
        for (TsgDXFEntity* p : pieces)
            if (std::find(FLineEntities.begin(), FLineEntities.end(), p) == FLineEntities.end())
                FLineEntities.push_back(p);
        std::erase_if(pending, [&pieces](const TsgDXFEntity* e) { return Contains(pieces, e); });
    }
    return runs;
}

void TCaImageCADOper::RecordCorePipes()
{
    TCaImageMediator* mediator = CaImageMediator();
    TCaBluePrint* page = CurrentBluePrint();
    if (!mediator || !mediator->GetDataObj() || !page || !page->GetSelCorePipeList())
        return;
    TCaBaseItemList* list = page->GetSelCorePipeList();
    for (TObject* o : FLineEntities) {
        const auto* e = dynamic_cast<const TsgDXFEntity*>(o);
        if (!e)
            break;
        bool known = false;
        for (int i = 0; i < list->Count() && !known; ++i)
            if (const auto* item = dynamic_cast<const TCaCorePipeItem*>(list->GetItem(i)))
                known = item->GetCorePipeHandle() == e->Handle();
        if (known)
            continue;
        auto item = std::make_unique<TCaCorePipeItem>(e->Handle(), page->GetID());
        item->SetBlueprintNameStr(page->GetName());
        list->IOwningList::Add(std::move(item));
    }
}

// --- The recognition ---------------------------------------------------------------------------

void TCaImageCADOper::LinePickWithSplashHead()
{
    ClearSplashNetwork();
    if (FSplashHeadList.empty()) {
        Inform(QStringLiteral("请在图纸上选择一个喷淋头对象"));
        return;
    }
    if (FLineEntities.empty()) {
        Inform(QStringLiteral("请至少选择一根主干管"));
        return;
    }
    bool headsFound = false;
    std::vector<TSplashLine*> runs = BuildTrunkRuns(headsFound);
    // Samples all too large give no head size to measure by: as if none was picked.
    if (!headsFound) {
        Inform(QStringLiteral("请在图纸上选择一个喷淋头对象"));
        return;
    }
    if (runs.empty()) {
        Inform(QStringLiteral("请至少选择一根进水端干管"));
        return;
    }
    RecordCorePipes();
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    ShowBusyProgress(QStringLiteral("正在识别喷淋系统，请稍候...."), false, true);
    ProcessAppMessages();
    const auto finish = [mediator] {
        if (mediator)
            mediator->SetPickupMetafileState(pmLinePickWithSplashHeadMark);
    };
    try {
        recognition_run::TPrjStatusKeeper status(prj);
        SetBusyProgressMax(5);
        StepBusyProgressBy(1);
        if (prj) {
            StepBusyProgressBy(1);
            for (TSplashHead* head : FEntityList)
                delete head;
            FEntityList.clear();
            TraceBranchesAndHeads(FEntityList, runs);
            ProcessLineWithNoSplashHead();
            StepBusyProgressBy(1);
        }
        finish();
    } catch (...) {
        finish();
        HideBusyProgress(true);
        throw;
    }
    HideBusyProgress(true);
}

void TCaImageCADOper::DrawLinePickWithSplashHeadHandle(TBitmap32& Buffer)
{
    if (PickMode() != pmLinePickWithSplashHeadMark)
        return;
    for (const TSplashLine* piece : FAllSplashLineList)
        if (!piece->IsRemoved())
            DrawLineRect(Buffer, TFPoint{piece->FStartX, piece->FStartY, 0}, TFPoint{piece->FEndX, piece->FEndY, 0});
    for (const TSplashHead* head : FEntityList)
        if (!head->IsRemoved())
            DrawEntityRect(Buffer, head->FEntity);
}

// --- Editing and generation ---------------------------------------------------------------------

void TCaImageCADOper::ProcessLineWithSplashHeadMark(int X, int Y, TsgDXFEntity* AEntity)
{
    if (!AEntity)
        return;
    std::vector<TSplashLine*> candidates;
    for (TSplashLine* piece : FAllSplashLineList)
        if (piece->FsgEntity == AEntity)
            candidates.push_back(piece);
    TSplashLine* target = candidates.size() == 1 ? candidates.front() : nullptr;
    const TCaImageProxy* proxy = CaImageProxy();
    if (candidates.size() > 1 && proxy) {
        // The corners in this order: two triangles meeting at the click.
        const TArrayGPointF polygon{{double(X - 5), double(Y - 5)}, {double(X - 5), double(Y + 5)},
                                    {double(X + 5), double(Y - 5)}, {double(X + 5), double(Y + 5)}};
        const double s = proxy->GetScale();
        const auto pixel = [&](double AX, double AY) {
            const QPointF c = CADToCanvasCoords(AX, AY);
            return TGPointF{double(int(c.x() * s + proxy->GetOffsetHorz() + proxy->GetOriOffsetX() * s)),
                            double(int(c.y() * s + proxy->GetOffsetVert() + proxy->GetOriOffsetY() * s))};
        };
        for (TSplashLine* piece : candidates)
            if (IsLineSegCrossPolygon({pixel(piece->FStartX, piece->FStartY), pixel(piece->FEndX, piece->FEndY)}, polygon, 0, 0))
                target = piece;
    }
    if (!target)
        return;
    const TSplashLine* parent = nullptr;
    for (const TSplashLine* piece : FAllSplashLineList)
        if (std::find(piece->FLineList.begin(), piece->FLineList.end(), target) != piece->FLineList.end()) {
            parent = piece;
            break;
        }
    if (!parent || !parent->IsRemoved())
        target->SetIsRemoved(!target->IsRemoved());
    if (RepaintImageEvent)
        RepaintImageEvent();
}

// --- Pipes sized by their heads -----------------------------------------------------------------

int TSplashLine::GenSplashPipe(TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint)
{
    if (FIsRemoved)
        return -1;
    for (TSplashLine* child : FLineList)
        if (!child->IsRemoved())
            FCount += child->GenSplashPipe(AUndoCommand, ABluePrint);
    GenPipeComponent(AUndoCommand, ABluePrint);
    return FCount;
}

QString TSplashLine::PipeSizeFor(const TCaSpecList* ASpecs, int ACount)
{
    if (!ASpecs || ASpecs->Count() == 0)
        return {};
    QString size = ASpecs->GetSpecItem(ASpecs->Count() - 1)->GetName();
    for (int i = 0; i < ASpecs->Count(); ++i)
        if (const TCaSpecItem* item = ASpecs->GetSpecItem(i); item && item->GetQuantity() >= ACount)
            return item->GetName();
    return size;
}

QString TSplashLine::PipeCompSetName(const QString& ASize)
{
    bool ok = false;
    const int digits = ASize.mid(2).toInt(&ok);
    return QStringLiteral("喷淋管 镀锌钢管 ") + ASize
           + (ok && digits >= 100 ? QStringLiteral(" 沟槽式连接") : QStringLiteral(" 螺纹连接"));
}

void TSplashLine::GenPipeComponent(TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint)
{
    TCaImageMediator* mediator = FCaImageCADOper ? FCaImageCADOper->CaImageMediator() : nullptr;
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    if (FCount == 0 || !prj || !FGenLineCompEvent)
        return;
    const QString size = PipeSizeFor(prj->GetSpecList(), FCount);
    TCaComponentSet* set = size.isEmpty() ? nullptr : GetPipeCompSet(size, prj);
    if (!set)
        return;
    std::vector<std::vector<TGPointF>> list{{Start(), End()}};
    FGenLineCompEvent(false, list, AUndoCommand, ABluePrint, set);
}

TCaComponentSet* TSplashLine::GetPipeCompSet(const QString& ASize, TCaProject* AProject)
{
    auto* sets = AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
    if (!sets)
        return nullptr;
    const QString name = PipeCompSetName(ASize);
    const QString spec = QStringLiteral("消防");
    TCaComponentSet* set = sets->FindItemByNameAndSpec(name, spec);
    if (!set) {
        TCaComponentStore* store = CurSysCompStore();
        TCaSysComponentSet* library = nullptr;
        for (int i = 0; store && i < store->Count(); ++i)
            if (TCaSysComponentSet* s = store->GetSet(i); s && s->GetName() == name)
                library = s;
        if (!library)
            return nullptr;
        auto made = std::make_unique<TCaComponentSet>();
        made->SetOwner(sets);
        made->AssignSysCompSet(library);
        made->SetCompColor(TColorBuild::GetRandomColor());
        if (TCaTemplateComponent* temp = made->GetCurrentTemplate())
            temp->SortSubItem();
        if (sets->Add(made.get()) < 0)
            return nullptr;
        set = made.release();
    }
    set->SetDirection(cdHorizontal);
    return set;
}

void TCaImageCADOper::PlaceSplashHeads(const std::vector<TSplashHead*>& AHeads, TCaAddShapeUndoCommand* AUndoCommand)
{
    FIsDuplicate = false;
    std::vector<QPointF> points;
    for (const TSplashHead* head : AHeads)
        if (!head->IsRemoved() && JudgeEntity(head->FEntity))
            points.push_back(CADToCanvasCoords(head->FX, head->FY));
    int ignored = 0;
    if (!points.empty())
        DrawToGraphic32(points, ignored, AUndoCommand);
}

int TCaImageCADOper::FixUpSplashHeadandLine()
{
    TCaImageMediator* mediator = CaImageMediator();
    TCaProject* prj = mediator ? mediator->GetDataObj() : nullptr;
    bool success = true;
    bool shown = false;
    int made = 0;
    const auto finish = [&] {
        ClearSplashNetwork();
        recognition_run::NotifyRecognised(prj, mediator, AfterDistiguishEvent);
    };
    const auto close = [&] {
        if (shown)
            HideBusyProgress(true);
        if (success)
            Inform(QStringLiteral("喷淋头与支管识别成功！您可以使用构件检查的各项功能对识别结果进行检查。"));
        if (mediator) {
            mediator->SetPickupMetafileState(pmNone);
            mediator->UpdateAllCompRegionShapeIDPathList();
        }
    };
    auto* loops = prj ? dynamic_cast<TCaLoopList*>(prj->CurLoopList()) : nullptr;
    if (!prj || !loops || !loops->GetCurLoop()) {
        const QString caption = TCaLoop::GetCaptionBySpec(prj ? prj->GetCurPrjSpec() : QString());
        Inform(QStringLiteral("没有选择或设置%1，请先选择或设置%1！").arg(caption));
        if (mediator) {
            mediator->StopDrawing(false);
            mediator->SetPickupMetafileState(pmNone);
        }
        success = false;
        finish();
        close();
        return 0;
    }
    try {
        ShowBusyProgress(QStringLiteral("正在自动布置喷淋系统构件，请稍候...."), false, true);
        shown = true;
        ProcessAppMessages();
        recognition_run::TPrjStatusKeeper status(prj);
        SetBusyProgressMax(5);
        StepBusyProgressBy(1);
        auto* sets = dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList());
        TCaComponentSet* current = sets ? sets->GetCurrentCompSet() : nullptr;
        TCaBluePrint* page = CurrentBluePrint();
        auto undo = std::make_unique<TCaAddShapeUndoCommand>();
        undo->SetImageMediator(mediator);
        undo->SetCanUndo(true);
        TCaAddShapeUndoCommand* step = undo.get();
        TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
        const int index = history.AddCommand(std::move(undo));
        TCaAddShapeUndoCommand* record = index >= 0 ? step : nullptr;
        const int before = prj->GetCaComponentList()->Count();
        for (TSplashLine* root : std::vector<TSplashLine*>(FSplashLineList)) {
            ProcessAppMessages();
            root->GenSplashPipe(record, page);
        }
        StepBusyProgressBy(1);
        if (sets)
            sets->SetCurrentCompSet(current);
        PlaceSplashHeads(FEntityList, record);
        StepBusyProgressBy(1);
        ProcessAppMessages();
        made = prj->GetCaComponentList()->Count() - before;
        // The forced flag ends with the creation; a step that recorded nothing would stand in
        // the history as an empty undo.
        if (index >= 0) {
            step->SetCanUndo(false);
            if (!step->CanUndo() && history.GetCommandByIndex(history.GetCursor()) == step)
                history.DeleteCurCommmand();
        }
        finish();
    } catch (...) {
        success = false;
        finish();
        close();
        throw;
    }
    close();
    return made;
}

