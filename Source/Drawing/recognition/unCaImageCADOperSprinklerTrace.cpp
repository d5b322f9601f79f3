// The branch tracing of the sprinkler recognition: from the trunk runs through the other lines
// of the trunk layers, round after round, then the heads onto the pieces and the runs cut into
// the roots.
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaSplashIndex.h"
#include "Drawing/recognition/unCaSplashLine.h"
#include <algorithm>
#include <cmath>

namespace {

// Equal within floating-point resolution.
bool Same(const TGPointF& A, const TGPointF& B) { return SameValueEps(A.x, B.x) && SameValueEps(A.y, B.y); }

// The product of the differences to the two ends is at most 0, differences below 1e-6 being 0.
bool InRange(double V, double A, double B)
{
    double da = V - A, db = V - B;
    if (std::fabs(da) < 1e-6)
        da = 0;
    if (std::fabs(db) < 1e-6)
        db = 0;
    return da * db <= 0;
}

bool OnSegRange(const TGPointF& P, const TGLineSeg& S) { return InRange(P.x, S.s.x, S.e.x) && InRange(P.y, S.s.y, S.e.y); }

TGPointF BoxCentre(const TsgDXFEntity* E)
{
    const TFRect& b = E->FBoxRect();
    return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
}

} // namespace

TSplashLine* TCaImageCADOper::AppendSplashLine(TSplashLine* AParent, const TGPointF& A, const TGPointF& B)
{
    TSplashLine* piece = NewSplashLine();
    piece->SetStart(A);
    piece->SetEnd(B);
    if (AParent) {
        AParent->AddChild(piece);
        piece->FsgEntity = AParent->FsgEntity;
    }
    FLineList.push_back(piece);
    return piece;
}

bool TCaImageCADOper::SegmentsMeetNearEnd(const TGLineSeg& A, const TGLineSeg& B, bool AWithStart, TGPointF& P,
                                          double& ACode) const
{
    ACode = -1;
    if (LineSegIntersectPointEx(A, B, P, 0.002, 0.002))
        return true;
    if (!LineEquationIntersect(LineEquationOfSeg(A, A.e), LineEquationOfSeg(B, B.e), P, 0))
        return false;
    const bool onA = OnSegRange(P, A);
    const bool onB = OnSegRange(P, B);
    const double b = FAdjustLen / 2;
    const double dBs = GPointDistance(P, B.s), dBe = GPointDistance(P, B.e);
    const double dAs = GPointDistance(P, A.s), dAe = GPointDistance(P, A.e);
    if (onB && !onA)
        return dAe < b || (AWithStart && dAs < b);
    if (onA && !onB) {
        if (!(dBs < b || dBe < b))
            return false;
        ACode = dBe <= dBs ? 1 : 0;
        return true;
    }
    if ((dAe <= b || (AWithStart && dAs <= b)) && (dBs < b || dBe < b)) {
        ACode = dBe <= dBs ? 1 : 0;
        return true;
    }
    return false;
}

std::vector<TSplashLine*> TCaImageCADOper::TraceEntityFromJunction(TsgDXFEntity* AEntity, const TGPointF& P, double T)
{
    std::vector<TSplashLine*> made;
    const auto piece = [&](const TGPointF& A, const TGPointF& B) {
        TSplashLine* l = NewSplashLine();
        l->SetStart(A);
        l->SetEnd(B);
        l->FsgEntity = AEntity;
        FLineList.push_back(l);
        made.push_back(l);
        return l;
    };
    const std::vector<TGPointF> v = SplashEntityPoints(AEntity);
    const int n = int(v.size());
    if (n < 2)
        return made;
    if (IsLine(AEntity)) {
        if (T == -1)
            T = Same(P, v[0]) ? 0 : Same(P, v[1]) ? 1 : 0.5;
        if (T == 0) {
            piece(P, v[1]);
        } else if (T == 1) {
            piece(P, v[0]);
        } else {
            piece(P, v[0]);
            piece(P, v[1]);
        }
        return made;
    }
    // A chain from vertex AFrom on by AStep to the last vertex, each piece the child of the one before.
    const auto chain = [&](TSplashLine* AFirst, int AFrom, int AStep) {
        TSplashLine* l = AFirst;
        for (int k = AFrom; k + AStep >= 0 && k + AStep < n; k += AStep) {
            l = AppendSplashLine(l, v[size_t(k)], v[size_t(k + AStep)]);
            made.push_back(l);
        }
    };
    if (T <= 0) {
        chain(piece(P, v[1]), 1, 1);
    } else if (T >= n - 1) {
        chain(piece(P, v[size_t(n - 2)]), n - 2, -1);
    } else if (T == std::floor(T)) {
        const int k = int(T);
        TSplashLine* back = piece(v[size_t(k)], v[size_t(k - 1)]);
        TSplashLine* ahead = piece(v[size_t(k)], v[size_t(k + 1)]);
        chain(back, k - 1, -1);
        chain(ahead, k + 1, 1);
    } else {
        const int lo = int(std::floor(T)), hi = int(std::ceil(T));
        TSplashLine* back = piece(P, v[size_t(lo)]);
        TSplashLine* ahead = piece(P, v[size_t(hi)]);
        chain(back, lo, -1);
        chain(ahead, hi, 1);
    }
    return made;
}

bool TCaImageCADOper::IsRealGapWithin(const TGPointF& A, const TGPointF& B, double AMaxGap) const
{
    const QPointF a = CADToCanvasCoords(A.x, A.y);
    const QPointF b = CADToCanvasCoords(B.x, B.y);
    double sx = 1, sy = 1;
    if (const TCaBluePrint* page = CurrentBluePrint()) {
        sx = page->GetHorizontalScale();
        sy = page->GetVerticalScale();
    }
    return std::hypot((b.x() - a.x()) * sx, (b.y() - a.y()) * sy) <= AMaxGap;
}

double TCaImageCADOper::DrawingPerRealBound() const
{
    // The conversion to real units is affine: its smallest stretch bounds every distance.
    const QPointF o = CADToCanvasCoords(0, 0), x = CADToCanvasCoords(1000, 0), y = CADToCanvasCoords(0, 1000);
    double sx = 1, sy = 1;
    if (const TCaBluePrint* page = CurrentBluePrint()) {
        sx = page->GetHorizontalScale();
        sy = page->GetVerticalScale();
    }
    const double a = (x.x() - o.x()) * sx / 1000, b = (y.x() - o.x()) * sx / 1000;
    const double c = (x.y() - o.y()) * sy / 1000, d = (y.y() - o.y()) * sy / 1000;
    const double p = a * a + c * c, q = a * b + c * d, r = b * b + d * d;
    const double lambda = (p + r) / 2 - std::sqrt(((p - r) / 2) * ((p - r) / 2) + q * q);
    const double sigma = std::sqrt(std::max(lambda, 0.0));
    return std::isfinite(sigma) && sigma > 1e-9 ? 1 / sigma : INFINITY;
}

bool TCaImageCADOper::IsCollinearAhead(const TSplashLine* ALine, const std::vector<TGPointF>& v, double& ADistance,
                                       bool& AAtStart) const
{
    if (v.size() < 2)
        return false;
    const TGLineSeg l = ALine->Segment();
    const TGPointF end = ALine->End();
    const bool startOn = IsPointOnLine(l, v[0], 1e-4) && IsPointOnLine(l, v[1], 1e-4);
    const bool endOn = IsPointOnLine(l, v[v.size() - 2], 1e-4) && IsPointOnLine(l, v.back(), 1e-4);
    if (!startOn && !endOn)
        return false;
    const double dS = startOn ? GPointDistance(end, v[0]) : 0;
    const double dE = endOn ? GPointDistance(end, v.back()) : 0;
    AAtStart = startOn && (!endOn || dS <= dE);
    ADistance = AAtStart ? dS : dE;
    const TGPointF& nearEnd = AAtStart ? v[0] : v.back();
    return ADistance < GPointDistance(ALine->Start(), nearEnd);
}

namespace {

bool HeadBoxHolds(const TCaImageCADOper& AOper, TSplashHeadSet& AHeads, const TGPointF& P, std::vector<int>& AIds)
{
    AHeads.Boxes.Query(TSplashBoxGrid::Around(P, 1e-6), AIds);
    for (int id : AIds)
        if (AHeads.Alive[size_t(id)] && AOper.IsPointNearEntityBox(P.x, P.y, AHeads.Items[size_t(id)]))
            return true;
    return false;
}

TSplashCandidates MakeCandidates(const TCaImageCADOper::TEntityList& AItems, double AAdjustLen, bool APlain)
{
    TSplashCandidates c;
    c.Items = AItems;
    c.Alive.assign(AItems.size(), 1);
    c.AliveCount = int(AItems.size());
    c.Points.reserve(AItems.size());
    double sum = 0;
    int segments = 0;
    for (const TsgDXFEntity* e : AItems) {
        c.Points.push_back(SplashEntityPoints(e));
        const std::vector<TGPointF>& v = c.Points.back();
        for (size_t j = 0; j + 1 < v.size(); ++j, ++segments)
            sum += std::max(std::fabs(v[j + 1].x - v[j].x), std::fabs(v[j + 1].y - v[j].y));
    }
    const double cell = std::max(2 * AAdjustLen, segments > 0 ? sum / segments : 1.0);
    c.Segments.Reset(cell, APlain);
    c.Ends.Reset(cell, APlain);
    for (int i = 0; i < c.Count(); ++i) {
        const std::vector<TGPointF>& v = c.Points[size_t(i)];
        for (size_t j = 0; j + 1 < v.size(); ++j)
            c.Segments.Add(i, TSplashBoxGrid::Of({v[j], v[j + 1]}, 0));
        if (!v.empty()) {
            c.Ends.Add(i, TSplashBoxGrid::Around(v.front(), 0));
            c.Ends.Add(i, TSplashBoxGrid::Around(v.back(), 0));
        }
    }
    return c;
}

TSplashHeadSet MakeHeadSet(const TCaImageCADOper::TEntityList& AItems, double AAdjustLen, bool APlain)
{
    TSplashHeadSet h;
    h.Items = AItems;
    h.Alive.assign(AItems.size(), 1);
    h.Boxes.Reset(std::max(2 * AAdjustLen, 1.0), APlain);
    // Widened a little more than the rules widen them; the rules decide.
    const double d = AAdjustLen / 15 + 10 + 1e-3;
    for (int i = 0; i < int(AItems.size()); ++i) {
        const TFRect& b = AItems[size_t(i)]->FBoxRect();
        h.Boxes.Add(i, {b.Left - d, b.Bottom - d, b.Right + d, b.Top + d});
    }
    return h;
}

} // namespace

void TCaImageCADOper::BridgeLineGap(TSplashLine* ALine, std::vector<TSplashLine*>& AOut, TSplashCandidates& ACandidates,
                                    TSplashHeadSet& AHeads, double AMaxGap)
{
    if (FAutoAdjust && ALine->FDirectRelationSplashHead)
        return;
    const TGPointF end = ALine->End();
    std::vector<int> ids;
    if (HeadBoxHolds(*this, AHeads, end, ids))
        return;
    // A candidate whose near end lies outside this reach is more than the gap away in real units.
    const double reach = AMaxGap * DrawingPerRealBound() * 1.01 + 1;
    ACandidates.Ends.Query(TSplashBoxGrid::Around(end, std::isfinite(reach) ? reach : 1e300), ids);
    int best = -1;
    double bestDistance = 0;
    bool bestAtStart = true;
    for (int i : ids) {
        if (!ACandidates.Alive[size_t(i)])
            continue;
        double d = 0;
        bool atStart = true;
        if (IsCollinearAhead(ALine, ACandidates.Points[size_t(i)], d, atStart) && (best < 0 || d < bestDistance)) {
            best = i;
            bestDistance = d;
            bestAtStart = atStart;
        }
    }
    if (best < 0)
        return;
    TsgDXFEntity* c = ACandidates.Items[size_t(best)];
    const std::vector<TGPointF>& v = ACandidates.Points[size_t(best)];
    if (!IsRealGapWithin(end, bestAtStart ? v.front() : v.back(), AMaxGap))
        return;
    const double t = bestAtStart ? 0 : IsLine(c) ? 1 : double(v.size() - 1);
    for (TSplashLine* piece : TraceEntityFromJunction(c, end, t))
        AOut.push_back(piece);
    ACandidates.Remove(best);
}

void TCaImageCADOper::GrowBranchLines(const std::vector<TSplashLine*>& ALines, TSplashCandidates& ACandidates,
                                      TSplashHeadSet& AHeads, std::vector<TSplashLine*>& AOut, bool AFirstRound)
{
    AOut.clear();
    const double tol = FAdjustLen / 2;
    std::vector<int> ids;
    for (TSplashLine* l : ALines) {
        bool endFree = true;
        std::vector<TGPointF> chain{l->Start(), l->End()};
        std::vector<TSplashLine*> links;
        const TGLineSeg seg = l->Segment();
        // A segment that meets this piece near its ends reaches its box widened by twice the
        // meeting distance.
        ACandidates.Segments.Query(TSplashBoxGrid::Of(seg, FAdjustLen + 1), ids);
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            const int i = *it;
            if (!ACandidates.Alive[size_t(i)])
                continue;
            TsgDXFEntity* c = ACandidates.Items[size_t(i)];
            if (l->FsgEntity && l->FsgEntity->EntType() != c->EntType())
                continue;
            const std::vector<TGPointF>& v = ACandidates.Points[size_t(i)];
            const int n = int(v.size());
            TGPointF p;
            double t = -1;
            bool met = false;
            if (IsLine(c)) {
                double k = -1;
                met = n == 2 && SegmentsMeetNearEnd(seg, {v[0], v[1]}, AFirstRound, p, k);
                t = k;
            } else {
                for (int j = 0; j + 1 < n && !met; ++j) {
                    double k = -1;
                    if (!SegmentsMeetNearEnd(seg, {v[size_t(j)], v[size_t(j + 1)]}, AFirstRound, p, k))
                        continue;
                    met = true;
                    if (j != 0 && j != n - 2)
                        k = -1;
                    if (k == -1)
                        k = Same(p, v[size_t(j)]) ? 0 : Same(p, v[size_t(j + 1)]) ? 1 : 0.5;
                    t = j + k;
                }
            }
            if (!met)
                continue;
            if (SplashNear(p, l->End(), tol))
                endFree = false;
            AddChainPoint(chain, p);
            // Every piece is new: it is in neither list yet.
            for (TSplashLine* piece : TraceEntityFromJunction(c, p, t)) {
                AOut.push_back(piece);
                links.push_back(piece);
                if (AFirstRound && !l->FIsCanAutoGetDirection && Same(piece->Start(), p))
                    FSplashLineList.push_back(piece);
            }
            ACandidates.Remove(i);
        }
        if (AFirstRound) {
            for (TSplashLine* piece : links)
                l->AddChild(piece);
            continue;
        }
        BridgeLineGap(l, AOut, ACandidates, AHeads, endFree ? 3000 : 500);
        std::vector<TSplashLine*> kept = std::move(l->FLineList);
        l->FLineList.clear();
        TSplashHead* held = nullptr;
        if (FAutoAdjust) {
            held = l->FDirectRelationSplashHead;
            l->FDirectRelationSplashHead = nullptr;
            l->FCount = 0;
        }
        TSplashLine* cur = l;
        for (size_t k = 1; k < chain.size(); ++k) {
            if (k == 1)
                l->SetEnd(chain[1]);
            else
                cur = AppendSplashLine(cur, chain[k - 1], chain[k]);
            for (TSplashLine* piece : AOut)
                if (SplashNear(piece->Start(), chain[k], 0.001))
                    cur->AddChild(piece);
        }
        for (TSplashLine* piece : kept)
            cur->AddChild(piece);
        if (held) {
            cur->FDirectRelationSplashHead = held;
            cur->FCount = 1;
        }
    }
}

void TCaImageCADOper::AttachHeadsToSplashLines(const std::vector<TSplashLine*>& ALines, TSplashCandidates& ACandidates,
                                               std::vector<TSplashLine*>& AExtra, TSplashHeadSet& AHeads)
{
    AExtra.clear();
    std::vector<int> ids, near;
    for (TSplashLine* l : ALines) {
        AHeads.Boxes.Query(TSplashBoxGrid::Around(l->End(), 1e-6), ids);
        int found = -1;
        for (int id : ids)
            if (AHeads.Alive[size_t(id)] && IsPointNearEntityBox(l->FEndX, l->FEndY, AHeads.Items[size_t(id)])) {
                found = id;
                break;
            }
        if (found < 0)
            continue;
        TsgDXFEntity* h = AHeads.Items[size_t(found)];
        const TGPointF centre = BoxCentre(h);
        l->SetEnd(centre);
        l->FCount = 1;
        FEntityList.push_back(new TSplashHead(h, centre.x, centre.y));
        l->FDirectRelationSplashHead = FEntityList.back();
        AHeads.Remove(found);
        const TFRect& b = h->FBoxRect();
        const double d = FAdjustLen / 15 + 1e-3;
        ACandidates.Ends.Query({b.Left - d, b.Bottom - d, b.Right + d, b.Top + d}, near);
        for (auto it = near.rbegin(); it != near.rend(); ++it) {
            const int i = *it;
            if (!ACandidates.Alive[size_t(i)])
                continue;
            TsgDXFEntity* c = ACandidates.Items[size_t(i)];
            const std::vector<TGPointF>& v = ACandidates.Points[size_t(i)];
            if (v.size() < 2)
                continue;
            double t = -1;
            if (IsPointNearEntityBox(v.front().x, v.front().y, h))
                t = 0;
            else if (IsPointNearEntityBox(v.back().x, v.back().y, h))
                t = IsLine(c) ? 1 : double(v.size() - 1);
            if (t < 0)
                continue;
            for (TSplashLine* piece : TraceEntityFromJunction(c, centre, t))
                AExtra.push_back(piece);
            ACandidates.Remove(i);
        }
        for (TSplashLine* piece : AExtra)
            if (Same(piece->Start(), l->End()))
                l->AddChild(piece);
    }
}

void TCaImageCADOper::AttachRemainingHeads(std::vector<TSplashHead*>& AHeadsOut, TSplashHeadSet& AHeads)
{
    // The traced pieces by their boxes; a cut only shortens a piece, and the rest cut off is added.
    TSplashBoxGrid pieces;
    double sum = 0;
    for (const TSplashLine* l : FLineList)
        sum += std::max(std::fabs(l->FEndX - l->FStartX), std::fabs(l->FEndY - l->FStartY));
    pieces.Reset(std::max(2 * FAdjustLen, FLineList.empty() ? 1.0 : sum / double(FLineList.size())), FPlainSplashWalk);
    for (int i = 0; i < int(FLineList.size()); ++i)
        pieces.Add(i, TSplashBoxGrid::Of(FLineList[size_t(i)]->Segment(), 1e-3));
    std::vector<int> ids;
    for (int hi = 0; hi < int(AHeads.Items.size()); ++hi) {
        if (!AHeads.Alive[size_t(hi)])
            continue;
        TsgDXFEntity* h = AHeads.Items[size_t(hi)];
        const TFRect& b = h->FBoxRect();
        const TArrayGPointF box{{b.Left - 10, b.Top + 10}, {b.Right + 10, b.Top + 10}, {b.Right + 10, b.Bottom - 10},
                                {b.Left - 10, b.Bottom - 10}};
        const TGPointF c = BoxCentre(h);
        pieces.Query({b.Left - 11, b.Bottom - 11, b.Right + 11, b.Top + 11}, ids);
        for (int i : ids) {
            TSplashLine* l = FLineList[size_t(i)];
            const TGLineSeg seg = l->Segment();
            const bool onLine = IsPointOnLineSeg(seg, c, 0.001, 1e-4);
            if (!onLine && !IsLineSegCrossPolygon(seg, box, 0, 0))
                continue;
            const TGPointF foot = onLine ? c : PerpendicularFoot(c, seg);
            const TGPointF oldEnd = l->End();
            l->SetEnd(foot);
            pieces.Add(i, TSplashBoxGrid::Of(l->Segment(), 1e-3));
            if (GPointDistance(l->Start(), oldEnd) > GPointDistance(l->Start(), foot)) {
                std::vector<TSplashLine*> children = std::move(l->FLineList);
                l->FLineList.clear();
                TSplashLine* rest = AppendSplashLine(l, foot, oldEnd);
                rest->FDirectRelationSplashHead = l->FDirectRelationSplashHead;
                rest->FCount = l->FCount;
                l->FDirectRelationSplashHead = nullptr;
                for (TSplashLine* child : children)
                    rest->AddChild(child);
                pieces.Add(int(FLineList.size()) - 1, TSplashBoxGrid::Of(rest->Segment(), 1e-3));
            }
            l->FCount = 1;
            AHeadsOut.push_back(new TSplashHead(h, foot.x, foot.y));
            l->FDirectRelationSplashHead = AHeadsOut.back();
            break;
        }
    }
}

void TCaImageCADOper::SplitTrunkRuns(const std::vector<TSplashLine*>& ARuns)
{
    std::vector<int> ids;
    for (TSplashLine* r : ARuns) {
        if (!r->FIsCanAutoGetDirection)
            continue;
        std::vector<TGPointF> chain{r->Start(), r->End()};
        double c = 2;
        for (const TSplashLine* child : r->FLineList)
            if (IsLine(child->FsgEntity)) {
                c = GetLineWidthEstimate(child->FsgEntity);
                break;
            }
        const TGLineSeg seg = r->Segment();
        for (const TSplashLine* child : r->FLineList) {
            TGPointF p;
            if (LineSegIntersectPoint(seg, child->Segment(), p, 0, 0))
                AddChainPoint(chain, p);
        }
        std::vector<TSplashLine*> cut;
        const auto make = [&](const TGPointF& A, const TGPointF& B) {
            TSplashLine* piece = NewSplashLine();
            piece->SetStart(A);
            piece->SetEnd(B);
            if (cut.empty())
                FSplashLineList.push_back(piece);
            else
                cut.back()->AddChild(piece);
            FLineList.push_back(piece);
            cut.push_back(piece);
        };
        if (Same(chain.front(), r->Start()))
            for (size_t k = 0; k + 1 < chain.size(); ++k)
                make(chain[k], chain[k + 1]);
        else
            for (size_t k = chain.size() - 1; k >= 1; --k)
                make(chain[k], chain[k - 1]);
        // The run's children by their boxes, widened beyond what either rule reaches.
        TSplashBoxGrid children;
        const double reach = c / 4 + 0.2;
        children.Reset(std::max(2 * FAdjustLen, 1.0), FPlainSplashWalk);
        for (int i = 0; i < int(r->FLineList.size()); ++i)
            children.Add(i, TSplashBoxGrid::Of(r->FLineList[size_t(i)]->Segment(), reach));
        for (TSplashLine* piece : cut) {
            children.Query(TSplashBoxGrid::Around(piece->End(), 0), ids);
            for (int i : ids) {
                TSplashLine* child = r->FLineList[size_t(i)];
                TGPointF nearest;
                const TGLineSeg s = child->Segment();
                if (IsPointOnLineSeg(s, piece->End(), 0.001, 1e-4) || PointToLineSegDistance(piece->End(), s, nearest) < c / 4)
                    piece->AddChild(child);
            }
        }
    }
}

void TCaImageCADOper::TraceBranchesAndHeads(std::vector<TSplashHead*>& AHeadsOut, std::vector<TSplashLine*>& ARuns)
{
    FLineList.clear();
    TEntityList except;
    for (TObject* o : FLineEntities)
        if (auto* e = dynamic_cast<TsgDXFEntity*>(o))
            except.push_back(e);
    TSplashCandidates candidates = MakeCandidates(TrunkLayerLines(except), FAdjustLen, FPlainSplashWalk);
    if (candidates.Count() == 0) {
        ARuns.clear();
        return;
    }
    TSplashHeadSet noHeads = MakeHeadSet({}, FAdjustLen, FPlainSplashWalk);
    std::vector<TSplashLine*> out;
    GrowBranchLines(ARuns, candidates, noHeads, out, true);
    const std::vector<TSplashLine*> trunkRuns = ARuns;
    std::vector<TSplashLine*> frontier = std::move(out);
    TSplashHeadSet heads = MakeHeadSet(CollectHeadEntities(), FAdjustLen, FPlainSplashWalk);
    std::vector<TSplashLine*> extra;
    while (!frontier.empty()) {
        if (FAutoAdjust)
            AttachHeadsToSplashLines(frontier, candidates, extra, heads);
        out.clear();
        GrowBranchLines(frontier, candidates, heads, out, false);
        if (FAutoAdjust)
            out.insert(out.end(), extra.begin(), extra.end());
        frontier = std::move(out);
        out.clear();
    }
    AttachRemainingHeads(AHeadsOut, heads);
    SplitTrunkRuns(trunkRuns);
    ARuns.clear();
}
