// Tees, crosses, mechanical fittings with their continuous runs, sprinkler heads, devices
// that cut pipe runs, and joints along straight stretches.
#include "Drawing/fittings/unCaFittingParams.h"
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <cmath>

using namespace fittings;

namespace {
// Larger diameter -> the largest smaller diameter a mechanical fitting takes.
bool MechanicalFits(double D1, double D2, std::initializer_list<std::pair<double, double>> ATable)
{
    // The argument order does not matter, since the pair is sorted first. The larger diameter must
    // equal a table entry exactly, so a size between two rows, such as 90, is refused however thin
    // the other pipe is.
    const double larger = std::max(D1, D2);
    const double smaller = std::min(D1, D2);
    for (const auto& [l, s] : ATable)
        if (larger == l)
            return smaller <= s;
    return false;
}
} // namespace

// With 100 and 65 the row {100, 65} answers true; with 100 and 80 it answers false. In each row
// the second number is below the first, so two equal diameters never qualify and a mechanical tee
// always has a narrower branch.
bool TCaImageIntelligentce::CanUseMechanicalTee(double D1, double D2)
{
    return MechanicalFits(D1, D2, {{50, 25}, {65, 40}, {70, 40}, {80, 40}, {100, 65}, {125, 80}, {150, 65}, {200, 125},
                                   {250, 150}, {300, 200}});
}

// Same lookup as for tees but with its own limits: a 100 run takes a 65 branch as a mechanical
// tee, yet only up to 50 as a mechanical cross. Here the two diameters are the wider sides of the
// two crossing runs.
bool TCaImageIntelligentce::CanUseMechanicalCross(double D1, double D2)
{
    return MechanicalFits(D1, D2, {{65, 32}, {70, 32}, {80, 40}, {100, 50}, {125, 65}, {150, 80}, {200, 100},
                                   {250, 100}, {300, 100}});
}

// A and B are the two arms of the straight run and R is the branch. The indexes address the line
// list of X and also its point list, so both lists must hold the arms in the same order. Exactly
// one of three cases applies: branch wider than both run arms, equal run arms, or unequal run
// arms.
void TCaImageIntelligentce::DisposeTee(int A, int B, int R, TCaImageCrossPoint* X)
{
    const TGPointF p = X->GetPoint();
    TCaLine* la = X->LineList()[size_t(A)];
    TCaLine* lb = X->LineList()[size_t(B)];
    TCaLine* lr = X->LineList()[size_t(R)];
    TCaComponent* ca = la->GetShapeComp();
    TCaComponent* cb = lb->GetShapeComp();
    TCaComponent* cr = lr->GetShapeComp();
    const double da = la->GetDiameter(), db = lb->GetDiameter(), dr = lr->GetDiameter();
    // The size texts come from the components' diameter parameter, while the choice between cases
    // compares the diameters stored on the lines. The two must agree, or a record gets a size that
    // does not match its kind.
    const QString ta = ResultOf(ca, ParamDiameter), tb = ResultOf(cb, ParamDiameter), tr = ResultOf(cr, ParamDiameter);
    const bool grooved = IsGroovedName(ca->GetName()) || IsGroovedName(cb->GetName()) || IsGroovedName(cr->GetName());
    const bool fire = ca->GetCompSpec() == SpecFire;
    const QString star = QStringLiteral("*");
    // The tee on the run arm of diameter D: reducing when the branch is narrower.
    auto placeTee = [&](TCaComponent* AOwner, double D, const QString& ASize, bool AMechanical) {
        // D is never below the branch diameter here, because a branch wider than both run arms has
        // already returned. The else branch therefore really means equal diameters.
        const QString kind = AMechanical ? KindMechanicalTee : D > dr ? KindReducingTee : KindEqualTee;
        AddPipeAccessory(kind, p.x, p.y, AOwner, D > dr ? ASize + star + tr : ASize);
    };
    // A branch wider than both run arms gets an equal tee of its own size and is reduced towards
    // each arm. With run arms 50 and 65 and a branch of 100, the records are a tee 100 and
    // reducers 100*50 and 100*65, all owned by the branch component.
    if (dr > da && dr > db) {
        AddPipeAccessory(KindEqualTee, p.x, p.y, cr, tr);
        AddPipeAccessory(KindReducer, p.x, p.y, cr, tr + star + ta);
        AddPipeAccessory(KindReducer, p.x, p.y, cr, tr + star + tb);
        if (grooved) {
            AddClamps(cr, tr, 5, p);
            AddClamps(ca, ta, 1, p);
            AddClamps(cb, tb, 1, p);
        }
        return;
    }
    if (da == db) {
        const bool mechanical = fire && CanUseMechanicalTee(da, dr);
        if (mechanical) {
            // A mechanical tee leaves the run pipe uncut, so the run goes into a chain and the
            // point is marked on both lines. DisposeTieIns skips line segments that touch a marked
            // point and measures the chain instead; without the marks, joints would be placed
            // twice.
            AddEngPointChain(p, X->PointList()[size_t(A)], X->PointList()[size_t(B)], ca);
            la->AddLinkedPointList(p);
            lb->AddLinkedPointList(p);
        }
        placeTee(ca, da, ta, mechanical);
        if (grooved && !mechanical) {
            AddClamps(ca, ta, 1, p);
            AddClamps(cb, tb, 1, p);
            AddClamps(cr, tr, 1, p);
        }
        return;
    }
    // The wider run arm holds the tee; the mechanical test keeps arm A's speciality.
    const bool aWider = da > db;
    TCaComponent* wide = aWider ? ca : cb;
    TCaComponent* narrow = aWider ? cb : ca;
    const double dw = aWider ? da : db;
    const QString tw = aWider ? ta : tb, tn = aWider ? tb : ta;
    // Run arms of 100 and 80 with a branch of 50 give a reducer 100*80 and a tee 100*50. The pipe
    // changes size here, so no chain is made and no point is marked, even when the tee is
    // mechanical, and joints are spaced separately on either side.
    AddPipeAccessory(KindReducer, p.x, p.y, wide, tw + star + tn);
    // The reducer's clamps depend on the run arms alone. A grooved branch between ungrooved run
    // arms adds only the tee's clamps further down.
    if (IsGroovedName(ca->GetName()) || IsGroovedName(cb->GetName())) {
        AddClamps(wide, tw, 1, p);
        AddClamps(narrow, tn, 1, p);
    }
    const bool mechanical = fire && CanUseMechanicalTee(dw, dr);
    placeTee(wide, dw, tw, mechanical);
    if (grooved && !mechanical) {
        AddClamps(wide, tw, 2, p);
        AddClamps(cr, tr, 1, p);
    }
}

// A0 with A1 is one straight run and A2 with A3 the other; the caller must pass them paired that
// way. Each run is first brought to a single diameter, its wider one, and the cross is then sized
// from those two values.
void TCaImageIntelligentce::DisposeCross(int A0, int A1, int A2, int A3, TCaImageCrossPoint* X)
{
    const TGPointF p = X->GetPoint();
    const int arm[4] = {A0, A1, A2, A3};
    TCaLine* l[4];
    TCaComponent* c[4];
    double d[4];
    for (int i = 0; i < 4; ++i) {
        l[i] = X->LineList()[size_t(arm[i])];
        c[i] = l[i]->GetShapeComp();
        d[i] = l[i]->GetDiameter();
    }
    const QString star = QStringLiteral("*");
    // One run: its reducer and clamps; answers the wider diameter and its component.
    auto run = [&](int i, int j, double& AWide, TCaComponent*& AOwner) {
        const bool grooved = IsGroovedName(c[i]->GetName()) || IsGroovedName(c[j]->GetName());
        if (d[i] != d[j]) {
            const int w = d[i] > d[j] ? i : j;
            const int n = w == i ? j : i;
            AddPipeAccessory(KindReducer, p.x, p.y, c[w], FloatToStr(d[w]) + star + FloatToStr(d[n]));
            if (grooved) {
                AddClamps(c[i], FloatToStr(d[i]), 1, p);
                AddClamps(c[j], FloatToStr(d[j]), 1, p);
            }
            AWide = d[w];
            AOwner = c[w];
        } else {
            AWide = d[i];
            AOwner = c[i];
        }
        return grooved;
    };
    double b = 0, cw = 0;
    TCaComponent* r1 = nullptr;
    TCaComponent* r2 = nullptr;
    const bool grooved1 = run(0, 1, b, r1);
    const bool grooved2 = run(2, 3, cw, r2);
    QString equalKind = KindEqualCross;
    QString reducingKind = KindReducingCross;
    // Only the first arm's speciality decides. With runs 100/80 and 50/50 the test compares 100
    // and 50, which fits, so a fire pipe gets a mechanical cross 100*50.
    const bool mechanical = c[0]->GetCompSpec() == SpecFire && CanUseMechanicalCross(b, cw);
    if (mechanical) {
        equalKind = reducingKind = KindMechanicalCross;
        // Each run is chained on its own and only when it keeps its diameter. In the 100/80 and
        // 50/50 case, only the 50 run becomes a chain; the other already has a reducer at this
        // point.
        if (d[0] == d[1]) {
            AddEngPointChain(p, X->PointList()[size_t(A0)], X->PointList()[size_t(A1)], r1);
            l[0]->AddLinkedPointList(p);
            l[1]->AddLinkedPointList(p);
        }
        if (d[2] == d[3]) {
            AddEngPointChain(p, X->PointList()[size_t(A2)], X->PointList()[size_t(A3)], r2);
            l[2]->AddLinkedPointList(p);
            l[3]->AddLinkedPointList(p);
        }
    }
    if (b > cw)
        AddPipeAccessory(reducingKind, p.x, p.y, r1, FloatToStr(b) + star + FloatToStr(cw));
    else if (cw > b)
        AddPipeAccessory(reducingKind, p.x, p.y, r2, FloatToStr(cw) + star + FloatToStr(b));
    else
        AddPipeAccessory(equalKind, p.x, p.y, r1, FloatToStr(b));
    // These four clamps belong to the cross itself, two per run at its wider diameter, and come on
    // top of those that the reducers added.
    if ((grooved1 || grooved2) && !mechanical) {
        AddClamps(r1, FloatToStr(b), 2, p);
        AddClamps(r2, FloatToStr(cw), 2, p);
    }
}

// Offers the new stretch PA, X, PB to each existing chain and starts a new chain only when none of
// them accepts or already holds it. Successive mechanical fittings on one pipe thus grow a single
// chain, whose first and last points bound the uncut run.
void TCaImageIntelligentce::AddEngPointChain(const TGPointF& X, const TGPointF& PA, const TGPointF& PB, TCaComponent* C)
{
    bool joined = false;
    int firstIndex = -1;
    int firstResult = 0;
    for (size_t i = 0; i < FEngPointsList.size(); ++i) {
        const int r = FEngPointsList[i]->AddEngPoint(X, PA, PB);
        if (r > 0)
            joined = true;
        // Results 0 and 1 leave the chain unchanged, so only a chain that was extended can be a
        // partner in a merge.
        if (r < 2)
            continue;
        if (firstIndex < 0) {
            firstIndex = int(i);
            firstResult = r;
            continue;
        }
        if (r == firstResult)
            continue;
        // One chain grew at its front and another at its end at X: they are one run.
        TCaEngPoints* front = firstResult == 2 ? FEngPointsList[size_t(firstIndex)].get() : FEngPointsList[i].get();
        // The chain that grew at its end keeps its points and its component, and takes over the
        // other's points in order, skipping those it already has. The other chain is then erased.
        // The loop has to stop there, because the erase shifts the later indexes.
        TCaEngPoints* back = firstResult == 2 ? FEngPointsList[i].get() : FEngPointsList[size_t(firstIndex)].get();
        for (const TGPointF& q : front->Items())
            if (back->FindPoint(q.x, q.y) < 0)
                back->Add(q.x, q.y);
        const size_t drop = front == FEngPointsList[i].get() ? i : size_t(firstIndex);
        FEngPointsList.erase(FEngPointsList.begin() + qsizetype(drop));
        break;
    }
    if (joined)
        return;
    auto chain = std::make_unique<TCaEngPoints>();
    chain->Add(PA.x, PA.y);
    chain->Add(X.x, X.y);
    chain->Add(PB.x, PB.y);
    chain->SetLineComp(C);
    FEngPointsList.push_back(std::move(chain));
}

// Corners 0 and 2 must be diagonally opposite; which of them is the lower one does not matter. The
// product is negative between the two sides and zero on a side, so the border counts as inside.
// For x from -5 to 5, X = 7 gives 12 * 2 = 24, which is outside.
bool TCaImageIntelligentce::IsPointInBox(double X, double Y, const std::vector<TGPointF>& ABox)
{
    return (X - ABox[0].x) * (X - ABox[2].x) <= 0 && (Y - ABox[0].y) * (Y - ABox[2].y) <= 0;
}

// Builds a square around the shape's first vertex, which is also handed back through ACentre. The
// value s is half the side, so the box is 2s wide. Without a point graphic s is 0 and the box
// shrinks to the centre. The corners go round in order, as IsPointInBox needs.
std::vector<TGPointF> TCaImageIntelligentce::DeviceBox(TCaDigitizerShape* AShape, TGPointF& ACentre) const
{
    const std::vector<TGPointF> v = ShapeVertices(AShape);
    ACentre = v.empty() ? TGPointF{0, 0} : v.front();
    const double scale = FCaImageProxy && FCaImageProxy->GetScale() > 1 ? FCaImageProxy->GetScale() : 1;
    auto* graphic = dynamic_cast<TCaShapePoint*>(AShape->ShapeGraphic());
    const double s = graphic ? graphic->GetSideLength(scale) : 0;
    const TGPointF h = ACentre;
    return {{h.x - s, h.y - s}, {h.x + s, h.y - s}, {h.x + s, h.y + s}, {h.x - s, h.y + s}};
}

void TCaImageIntelligentce::DisposeSprinklerHeads()
{
    for (TCaDigitizerShape* head : FSprinklerHeads) {
        TGPointF h;
        const std::vector<TGPointF> box = DeviceBox(head, h);
        const TArrayGPointF polygon(box.begin(), box.end());
        // A temporary crossing that gathers the arms at this head: the far segment ends outside
        // the box and the lines they belong to. It only borrows the lines.
        TCaImageCrossPoint t;
        for (const auto& line : FLines) {
            if (SkipThreaded(line->GetShapeComp()))
                continue;
            // The loop walks the shape's own vertices, so the points that InsertCrossPoint adds to
            // the working list cannot disturb the iteration.
            const std::vector<TGPointF>& v = line->ShapePoints();
            for (size_t i = 0; i + 1 < v.size(); ++i) {
                const TGLineSeg seg{v[i], v[i + 1]};
                if (!IsLineSegCrossPolygon(seg, polygon, 0, 0))
                    continue;
                const bool sIn = IsPointInBox(seg.s.x, seg.s.y, box);
                const bool eIn = IsPointInBox(seg.e.x, seg.e.y, box);
                // The pipe runs straight through the head, so the head's centre becomes a point of
                // the line. When an end already lies in the box, nothing is inserted.
                if (!sIn && !eIn)
                    line->InsertCrossPoint(seg.s, seg.e, h);
                if (!sIn)
                    (void)t.addPoint(seg.s);
                if (!eIn)
                    (void)t.addPoint(seg.e);
                t.addLine(line.get());
                break;
            }
        }
        if (t.PointList().empty())
            continue;
        auto* headComp = dynamic_cast<TCaComponent*>(head->GetOwnerComponent());
        double headDiameter = 0;
        bool found = false;
        // The head's diameter is that of its first subcomponent having the parameter. A head
        // without one gets no fitting.
        for (int i = 0; headComp && i < headComp->Count() && !found; ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(headComp->GetItem(i)); sub && HasParam(sub, ParamDiameter)) {
                headDiameter = NumberOf(ResultOf(sub, ParamDiameter));
                found = true;
            }
        if (!found)
            continue;
        TCaLine* widest = nullptr;
        for (TCaLine* line : t.LineList())
            if (line->GetDiameter() > 0 && (!widest || line->GetDiameter() > widest->GetDiameter()))
                widest = line;
        if (!widest)
            continue;
        const double dMax = widest->GetDiameter();
        const QString size = SizeText(headDiameter, dMax);
        QString kind = headDiameter != dMax ? KindReducingTee : KindEqualTee;
        // A single far end means that the pipe stops at the head, so the fitting is an elbow
        // whatever the diameters are. Two or more mean that the pipe goes on, which takes a tee.
        if (t.PointList().size() == 1)
            kind = KindElbow;
        AddPipeAccessory(kind, h.x, h.y, widest->GetShapeComp(), size);
    }
}

// Cuts lines and chains at the centre of each device, so that joints are spaced separately on
// either side of it. It has to run after the tees and crosses have built the chains and before
// DisposeTieIns reads the points.
void TCaImageIntelligentce::SplitLinesAtDevices()
{
    for (TCaDigitizerShape* device : FPointDevices) {
        TGPointF d;
        const std::vector<TGPointF> box = DeviceBox(device, d);
        const TArrayGPointF polygon(box.begin(), box.end());
        for (const auto& line : FLines) {
            if (SkipThreaded(line->GetShapeComp()))
                continue;
            const std::vector<TGPointF>& v = line->ShapePoints();
            for (size_t i = 0; i + 1 < v.size(); ++i) {
                const TGLineSeg seg{v[i], v[i + 1]};
                if (IsLineSegCrossPolygon(seg, polygon, 0, 0) && !IsPointInBox(seg.s.x, seg.s.y, box) &&
                    !IsPointInBox(seg.e.x, seg.e.y, box))
                    line->InsertCrossPoint(seg.s, seg.e, d);
            }
        }
        // The count is taken before the loop because each cut appends a chain. The appended part
        // starts at this device and needs no second look, but the next device does see it.
        const size_t chains = FEngPointsList.size();
        for (size_t c = 0; c < chains; ++c) {
            TCaEngPoints* chain = FEngPointsList[c].get();
            for (int k = 0; k + 1 < chain->Count(); ++k) {
                const TGLineSeg seg{chain->GetItem(k), chain->GetItem(k + 1)};
                if (!IsLineSegCrossPolygon(seg, polygon, 0, 0))
                    continue;
                if (IsPointInBox(seg.s.x, seg.s.y, box) || IsPointInBox(seg.e.x, seg.e.y, box))
                    break;
                // For a chain of points 0 to 3 cut between 1 and 2, the new chain is centre, 2, 3
                // and the old one becomes 0, 1, centre. The tail must be copied before it is
                // deleted from the old chain.
                auto rest = std::make_unique<TCaEngPoints>();
                rest->SetLineComp(chain->GetLineComp());
                rest->Add(d.x, d.y);
                for (int m = k + 1; m < chain->Count(); ++m)
                    rest->Add(chain->GetItem(m).x, chain->GetItem(m).y);
                while (chain->Count() > k + 1)
                    chain->Delete(chain->Count() - 1);
                chain->Add(d.x, d.y);
                FEngPointsList.push_back(std::move(rest));
                break;
            }
        }
    }
}

void TCaImageIntelligentce::DisposeTieIns()
{
    // The spacing is a member and keeps its value between blueprints, so it is set back to the
    // default before the rule is read. The rule is in metres: a text of 5.5 gives 5500, and an
    // unreadable text leaves 6000.
    FTieInSpacing = 6000;
    auto* prj = FPipeAccessoryGenerator->Project();
    if (TCaResvLenRuleList* rules = prj ? prj->GetCurResvLenRuleList() : nullptr) {
        double metres = 0;
        const QString text = rules->GetResvlenRuleHashTableStr(QStringLiteral("计算规则"), QStringLiteral("自动生成接头管件"),
                                                               QStringLiteral("默认间距"));
        if (TryStrToFloat(text.trimmed(), metres))
            FTieInSpacing = int(std::floor(metres * 1000));
    }
    // A spacing below 1 (a setting of 0 or less) places no joints.
    if (FTieInSpacing < 1)
        return;
    for (const auto& line : FLines) {
        const std::vector<TGPointF>& pts = line->PointList();
        // A segment with a mechanical fitting at either end is left to the chain that covers it.
        for (int i = 0; i + 1 < int(pts.size()); ++i)
            if (!line->IsLinked(i) && !line->IsLinked(i + 1))
                AddTieInsOnSegment(line->GetShapeComp(), pts[size_t(i)], pts[size_t(i + 1)]);
    }
    for (TCaDigitizerShape* shape : FCrossingPipes) {
        auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
        const std::vector<TGPointF> v = ShapeVertices(shape);
        if (!comp || v.size() < 2)
            continue;
        // Only the first horizontal subcomponent with a joint count gets joints, measured between
        // the shape's first two vertices.
        for (int i = 0; i < comp->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(comp->GetItem(i));
                sub && sub->GetCompDirect() == cdHorizontal && HasParam(sub, ParamJointCount)) {
                AddTieInsOnSegment(sub, v[0], v[1]);
                break;
            }
    }
    // A chain is measured straight from its first to its last point, ignoring the fittings between
    // them, because the pipe is not cut there.
    for (const auto& chain : FEngPointsList)
        if (chain->Count() >= 2)
            AddTieInsOnSegment(chain->GetLineComp(), chain->GetItem(0), chain->GetItem(chain->Count() - 1));
}

// The spacing must be at least 1, as it is the divisor; DisposeTieIns returns early otherwise. The
// length is measured with the blueprint's scales applied, while the joints are placed in unscaled
// drawing coordinates.
void TCaImageIntelligentce::AddTieInsOnSegment(TCaComponent* C, const TGPointF& P, const TGPointF& Q)
{
    const double hs = FCurBluePrint ? FCurBluePrint->GetHorizontalScale() : 1;
    const double vs = FCurBluePrint ? FCurBluePrint->GetVerticalScale() : 1;
    const qint64 length = qint64(std::floor(PointDistanceXY(P.x * hs, P.y * vs, Q.x * hs, Q.y * vs)));
    qint64 n = length / FTieInSpacing;
    // An exact multiple needs one joint less, since the last would fall on the segment's end. A
    // length of 12000 at spacing 6000 gives 1 joint, 13000 gives 2, and 6000 gives none.
    if (n > 0 && length % FTieInSpacing == 0)
        --n;
    const QString size = ResultOf(C, ParamDiameter);
    for (qint64 i = 1; i <= n; ++i) {
        // The joints divide the segment into n + 1 equal pieces instead of sitting at full
        // spacings. For 13000 they stand at one third and two thirds, so each piece is about 4333
        // and stays within the spacing.
        const double f = double(i) / double(n + 1);
        AddPipeAccessory(KindJoint, P.x + (Q.x - P.x) * f, P.y + (Q.y - P.y) * f, C, size);
    }
}
