// Junction and passing boxes of conduits: the junction boxes of electrical conduits, and the
// passing boxes where conduits meet, at devices with one riser, and along long stretches.
#include "Drawing/controller/unCaPipeCalcResult.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaResvLenRule.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include <algorithm>
#include <cmath>

namespace {

// Millimetres, like the spacing read from the rule (metres times 1000): 30 metres between boxes
// when the project has no usable rule.
constexpr int kDefaultPassingBoxSpacing = 30000;
const QString kPassingBox = QStringLiteral("过路盒");
const QString kMetalHose = QStringLiteral("金属软管");

// Accepts null, so the result of SubComp can be passed in untested.
bool HasConduitParam(TCaComponent* AComp)
{
    TCaCompParamList* params = AComp ? AComp->GetParamList() : nullptr;
    return params && (params->GetItemByCode(ParamCodeConduitMaterial) || params->GetItemByCode(QStringLiteral("配管材质")) ||
                      params->GetItemByCode(QStringLiteral("软管材质")));
}

// Null when the sub-component is of another class, so callers test the result before using it.
TCaComponent* SubComp(TCaComponent* AComp, int AIndex) { return dynamic_cast<TCaComponent*>(AComp->GetSubComp(AIndex)); }

// The component itself when it has a conduit parameter, else its first sub-component that has
// one, else the component.
TCaComponent* ConduitOf(TCaComponent* AComp)
{
    if (HasConduitParam(AComp))
        return AComp;
    // Looks one level down; a conduit nested deeper is not found.
    for (int i = 0; i < AComp->Count(); ++i)
        if (TCaComponent* sub = SubComp(AComp, i); HasConduitParam(sub))
            return sub;
    return AComp;
}

// Default expression, expression and value are set together because AddPassingBoxes reads the
// count back from the expression and adds to it.
void SetCount(TCaCompParam* AParam, int ACount)
{
    AParam->SetDefExpr(IntToStr(ACount));
    AParam->SetParamExpr(AParam->GetDefExpr());
    AParam->SetParamValue(ACount);
}

// Compares each axis with a tolerance, so line ends that differ by rounding still count as one
// joint.
bool SamePosition(const TGPointF& A, const TGPointF& B) { return SameValueEps(A.x, B.x) && SameValueEps(A.y, B.y); }

// The shape must have a point list and the index must lie within it; callers test PointCount
// first.
TGPointF PointOf(TCaBaseShape* AShape, int AIndex)
{
    TCaPoint* p = AShape->GetPointList()->GetPoint(AIndex);
    return {p->GetX(), p->GetY()};
}

// Zero also for a shape without a point list, so one count test covers both cases.
int PointCount(TCaBaseShape* AShape) { return AShape->GetPointList() ? AShape->GetPointList()->Count() : 0; }

bool Contains(const std::vector<TObject*>& AList, const TObject* AObj)
{
    return std::find(AList.begin(), AList.end(), AObj) != AList.end();
}

// The parameter whose code contains AKeyWord, in the component or else its sub-components in
// order; AComp moves to the sub-component that had it.
TCaCompParam* FindKeyWordParam(TCaComponent*& AComp, const QString& AKeyWord)
{
    // The component's own parameter wins, and AComp then stays where it was.
    if (TCaCompParam* p = AComp->GetParamList()->GetItemByKeyWord(AKeyWord))
        return p;
    for (int i = 0; i < AComp->Count(); ++i)
        if (TCaComponent* sub = SubComp(AComp, i))
            if (TCaCompParam* p = sub->GetParamList()->GetItemByKeyWord(AKeyWord)) {
                AComp = sub;
                return p;
            }
    return nullptr;
}

struct TMaterialSpec {
    bool Found = false;
    QString Material;
    QString Spec;
};

// The search for the specification starts where the material was found, since FindKeyWordParam
// moves `at`. With the material in the second sub-component, the specification is taken from
// there, not from the first. Found stays false unless both turn up.
TMaterialSpec MaterialSpecOf(TCaComponent* AComp)
{
    TMaterialSpec r;
    if (!AComp)
        return r;
    TCaComponent* at = AComp;
    TCaCompParam* material = FindKeyWordParam(at, QStringLiteral("材质"));
    TCaCompParam* spec = material ? FindKeyWordParam(at, QStringLiteral("规格")) : nullptr;
    if (!material || !spec)
        return r;
    r.Found = true;
    r.Material = material->GetParamResult();
    r.Spec = spec->GetParamResult();
    return r;
}

} // namespace

// The counts are totals over all pages of a run, so they are reset once before the page loop and
// not for each page.
void TCaImageMediator::ResetData()
{
    FSwitch = 0;
    FConnection = 0;
    FLampBox = 0;
    FPassingBox = 0;
}

// For each page, one pass over the shapes calculates the electrical conduits and collects devices
// and conduit lines; CalcPassingBoxes then works on the collected lists, because a joint can be
// judged only when the page's lines are all known.
void TCaImageMediator::SetPipeCalcResultOnCurBluePrint(const std::vector<TObject*>& ABluePrintList)
{
    ShowBusyProgress(QStringLiteral("正在计算接线盒，请稍候..."), false, true);
    ProcessAppMessages();
    SetBusyProgressMax(6);
    StepBusyProgressBy(1);
    TCaProject* prj = GetDataObj();
    // The progress display is already up, so this early return has to take it down itself.
    if (!prj) {
        HideBusyProgress(true);
        return;
    }
    // The counts reached so far are reported after an error too; the error then goes on.
    const auto finish = [this, prj] {
        // Without a single box nothing is notified or recalculated, but the message with its zero
        // counts is still shown.
        if (FSwitch + FConnection + FLampBox + FPassingBox > 0) {
            prj->Notify(prj, downMsg);
            CalcProject();
        }
        HideBusyProgress(true);
        MessageDlg(QStringLiteral("计算完毕！本次计算共生成") + IntToStr(FSwitch) + QStringLiteral("个开关盒，") +
                       IntToStr(FConnection) + QStringLiteral("个插座盒，") + IntToStr(FLampBox) +
                       QStringLiteral("个灯头盒，") + IntToStr(FPassingBox) + QStringLiteral("个过路盒。"),
                   mtInformation, MsgDlgButtons({mbOK}));
    };
    try {
        if (auto* sets = dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()))
            sets->FixupPassingBoxParam();
        StepBusyProgressBy(1);
        ResetData();
        StepBusyProgressBy(1);
        for (TObject* entry : ABluePrintList) {
            // A null entry ends the whole run, while an entry that is not a page is just passed
            // over.
            if (!entry)
                break;
            auto* page = dynamic_cast<TCaBluePrint*>(entry);
            if (!page)
                continue;
            TCaShapeRefList lines;
            TCaShapeRefList devices;
            // Runs parallel to `lines`: heights[i] is the installation height of lines[i], so
            // whatever is added to one list must be added to the other.
            QStringList heights;
            std::vector<TObject*> handled;
            TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
            for (int i = 0; shapes && i < shapes->Count(); ++i) {
                auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
                if (!shape)
                    continue;
                if (IsShapePoint(shape)) {
                    devices.push_back(shape);
                    continue;
                }
                TCaComponent* comp = IsShapeLine(shape) ? GetCaComponent(shape) : nullptr;
                if (!comp)
                    continue;
                // The marks of the component and its direct sub-components are cleared before the
                // calculation below is called for them.
                comp->SetCalced(false);
                for (int k = 0; k < comp->Count(); ++k)
                    if (TCaComponent* sub = SubComp(comp, k))
                        sub->SetCalced(false);
                const QString subClass = comp->GetCompSubClass();
                if (comp->GetCompSpec() == QStringLiteral("电气") &&
                    (subClass.contains(QStringLiteral("导管")) || subClass == QStringLiteral("电气配管"))) {
                    // A component with sub-components is calculated through these and not for
                    // itself.
                    if (comp->Count() > 0)
                        CalcSubConduits(page, shape, comp, handled);
                    else
                        AutoGenerateCalcResult(page, shape, comp, handled);
                }
                const QString height = comp->GetParamList()->GetParamResultByCode(QStringLiteral("安装高度"));
                if (HasConduitParam(comp)) {
                    lines.push_back(shape);
                    heights << height;
                } else {
                    // The line is entered once for each sub-component with a conduit parameter,
                    // with its height each time, which keeps both lists the same length.
                    for (int k = 0; k < comp->Count(); ++k)
                        if (HasConduitParam(SubComp(comp, k))) {
                            lines.push_back(shape);
                            heights << height;
                        }
                }
            }
            StepBusyProgressBy(1);
            CalcPassingBoxes(lines, devices, heights, page);
            StepBusyProgressBy(1);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Walks down the sub-components depth first, passing the same drawn shape at each level. A
// sub-component without the conduit material parameter is skipped together with everything below
// it.
void TCaImageMediator::CalcSubConduits(TCaBluePrint* ABluePrint, TCaBaseShape* AShape, TCaComponent* AComp,
                                       std::vector<TObject*>& ACalcedList)
{
    for (int i = 0; i < AComp->Count(); ++i) {
        TCaComponent* sub = SubComp(AComp, i);
        if (!sub)
            continue;
        TCaCompParamList* params = sub->GetParamList();
        const int at = params->IndexOfCode(ParamCodeConduitMaterial);
        if (at < 0)
            continue;
        const QString expr = params->GetParam(at)->GetParamExpr();
        // The text is tested only when the material is the very first parameter. There, an
        // expression with neither SC nor PC rules the sub-component out; at index 3 the same
        // expression would be accepted.
        if (at == 0 && !expr.contains(QStringLiteral("SC")) && !expr.contains(QStringLiteral("PC")))
            continue;
        AutoGenerateCalcResult(ABluePrint, AShape, sub, ACalcedList);
        if (sub->Count() > 0)
            CalcSubConduits(ABluePrint, AShape, sub, ACalcedList);
    }
}

// AddPassingBoxes adds to the number it finds, so without this reset a second run would pile its
// boxes on top of the first. Lines lacking the parameter get it with a count of 0.
void TCaImageMediator::ResetPassingBoxes(const TCaShapeRefList& ALines)
{
    for (TCaBaseShape* line : ALines) {
        TCaComponent* comp = GetCaComponent(line);
        if (!comp)
            continue;
        // The same choice of component as in AddPassingBoxesBySpacing, so the count cleared here
        // is the one raised there.
        TCaComponent* target = ConduitOf(comp);
        TCaCompParamList* params = target->GetParamList();
        if (TCaCompParam* param = params->GetItemByCode(kPassingBox))
            SetCount(param, 0);
        else if (TCaCompParam* added = params->AddParam(kPassingBox, QString(), QStringLiteral("0"), false,
                                                        ParamGroupCalcResult, ptNumber, pitCommon, etEditBox))
            added->SetUnits(QStringLiteral("个"));
    }
}

int TCaImageMediator::GetPassingBoxSpacing() const
{
    TCaProject* prj = GetDataObj();
    TCaResvLenRuleList* rules = prj ? prj->GetCurResvLenRuleList() : nullptr;
    if (!rules)
        return kDefaultPassingBoxSpacing;
    double metres = 0;
    const QString text = rules->GetResvlenRuleHashTableStr(QStringLiteral("计算规则"), QStringLiteral("自动生成过路盒"),
                                                           QStringLiteral("默认间距"));
    // The rule gives metres: "12.5" becomes 12500. Text that is not a number falls back to the
    // default.
    if (!TryStrToFloat(text.trimmed(), metres))
        return kDefaultPassingBoxSpacing;
    return int(std::floor(metres * 1000));
}

// Compares each line with the later ones of the same height to find how many conduits meet at each
// of its ends, places a box where the joint calls for one, then adds boxes along the line by
// spacing.
void TCaImageMediator::CalcPassingBoxes(const TCaShapeRefList& ALines, const TCaShapeRefList& ADevices,
                                        const QStringList& AHeights, TCaBluePrint* ABluePrint)
{
    ResetPassingBoxes(ALines);
    const int spacing = GetPassingBoxSpacing();
    // Holds the devices that already caused a box on this page, so that a device reached from
    // several lines is counted once.
    FTmpShapeList.clear();
    // Ends whose joint has been counted. If A, B and C meet at P, A counts three conduits there
    // and records P; B and C then find P here and skip it, so the joint is handled once.
    std::vector<TGPointF> joined;
    const auto isJoined = [&joined](const TGPointF& P) {
        return std::any_of(joined.begin(), joined.end(), [&P](const TGPointF& Q) { return SamePosition(P, Q); });
    };
    for (int i = 0; i < int(ALines.size()); ++i) {
        TCaBaseShape* line = ALines[size_t(i)];
        TCaComponent* comp = GetCaComponent(line);
        const int n = PointCount(line);
        if (!comp || n < 1)
            continue;
        const TGPointF first = PointOf(line, 0);
        const TGPointF last = PointOf(line, n - 1);
        // Both tests are made before the inner loop, because that loop records this line's own
        // ends; testing later would stop the count after the first line met.
        const bool skipFirst = isJoined(first);
        const bool skipLast = isJoined(last);
        // The counters start at 1 for the line itself, so 1 means a free end and 2 a joint of two
        // conduits.
        int j = 1;
        int k = 1;
        TCaShapeRefList atFirst;
        TCaShapeRefList atLast;
        for (int m = i + 1; m < int(ALines.size()); ++m) {
            TCaBaseShape* other = ALines[size_t(m)];
            const int count = PointCount(other);
            // Conduits at different heights do not meet even where their ends coincide on the
            // drawing.
            if (AHeights.value(m) != AHeights.value(i) || count < 1)
                continue;
            const TGPointF g = PointOf(other, 0);
            const TGPointF h = PointOf(other, count - 1);
            const auto meet = [&](const TGPointF& AEnd, int& ACounter, TCaShapeRefList& AMet) {
                const TGPointF* at = SamePosition(AEnd, g) ? &g : SamePosition(AEnd, h) ? &h : nullptr;
                if (!at)
                    return;
                ++ACounter;
                // Both positions are recorded since they are equal only within the tolerance, and
                // a later line may match just one of them.
                joined.push_back(AEnd);
                joined.push_back(*at);
                AMet.push_back(other);
            };
            if (!skipFirst)
                meet(first, j, atFirst);
            if (!skipLast)
                meet(last, k, atLast);
        }
        const auto joint = [&](const TGPointF& AEnd, int ACount, const TCaShapeRefList& AMet) {
            if (ACount <= 1)
                return;
            TCaComponent* owner = ChoosePassingBoxOwner(ACount, comp, AMet);
            TCaShapeRefList here;
            const bool devices = PickShapePointByPoint(AEnd.x, AEnd.y, GetImageScale(), here, ABluePrint);
            if (owner) {
                // With a device at the joint, the box depends on that device:
                // AddPassingBoxAtDevice adds none if no device there has exactly one riser or
                // those that do were used before.
                if (devices)
                    AddPassingBoxAtDevice(here, owner);
                else
                    AddPassingBoxes(owner, 1);
            } else if (devices) {
                // With no owner chosen, a joint alone earns no box; only a device can cause one,
                // and it goes to this line's component.
                AddPassingBoxAtDevice(here, comp);
            }
        };
        joint(first, j, atFirst);
        joint(last, k, atLast);
        // Comes after the joints, so devices that got their box there are already in FTmpShapeList
        // and are not counted again.
        AddPassingBoxesBySpacing(line, ADevices, ABluePrint, spacing);
    }
}

// Decides which conduit at a joint carries the box. Null means that the joint itself calls for
// none: two conduits of one component set, or conduits whose material or specification was not
// found.
TCaComponent* TCaImageMediator::ChoosePassingBoxOwner(int ACount, TCaComponent* AOwn,
                                                      const TCaShapeRefList& AOthers) const
{
    const TMaterialSpec own = MaterialSpecOf(AOwn);
    if (ACount == 2) {
        TCaComponent* other = AOthers.empty() ? nullptr : GetCaComponent(AOthers.front());
        if (!other || AOwn->GetComponentSet() == other->GetComponentSet())
            return nullptr;
        const TMaterialSpec theirs = MaterialSpecOf(other);
        if (!own.Found || !theirs.Found)
            return nullptr;
        // Metal hose passes the box to the other conduit, whatever that one is made of.
        if (own.Material == kMetalHose)
            return other;
        // The smaller specification takes the box: own 25 against 20 gives the other, while 20
        // against 20 stays with the own conduit.
        if (theirs.Material != kMetalHose && StrToFloat(theirs.Spec) < StrToFloat(own.Spec))
            return other;
        return AOwn;
    }
    if (!own.Found)
        return nullptr;
    TCaComponent* owner = nullptr;
    double best = 0;
    // From three conduits up, hoses are no candidates, so the own conduit starts as the best only
    // if it is not one.
    if (own.Material != kMetalHose) {
        owner = AOwn;
        best = StrToFloat(own.Spec);
    }
    for (TCaBaseShape* shape : AOthers) {
        TCaComponent* other = GetCaComponent(shape);
        const TMaterialSpec theirs = MaterialSpecOf(other);
        if (!theirs.Found || theirs.Material == kMetalHose)
            continue;
        const double spec = StrToFloat(theirs.Spec);
        // The comparison is strict, so the first of equals is kept: own 25 with others 20 and 20
        // gives the first 20.
        if (!owner || spec < best) {
            owner = other;
            best = spec;
        }
    }
    // When every candidate was a hose or lacked data, the own conduit carries the box.
    return owner ? owner : AOwn;
}

// Adds at most one box per call, for the first device that has exactly one riser and has not been
// used on this page.
void TCaImageMediator::AddPassingBoxAtDevice(const TCaShapeRefList& ADevices, TCaComponent* AComp)
{
    for (TCaBaseShape* device : ADevices) {
        TCaComponent* comp = GetCaComponent(device);
        if (Contains(FTmpShapeList, device) || !comp || comp->VerticalSubItemCount() != 1)
            continue;
        TCaComponent* target = AComp;
        // A sub-component with a conduit parameter is preferred even if the component has one
        // itself, unlike in ConduitOf.
        for (int i = 0; i < AComp->Count(); ++i)
            if (TCaComponent* sub = SubComp(AComp, i); HasConduitParam(sub)) {
                target = sub;
                break;
            }
        AddPassingBoxes(target, 1);
        FTmpShapeList.push_back(device);
        return;
    }
}

// Adds to the count already stored and to the run's total. With "2" in the expression and ACount 1
// the parameter becomes 3.
void TCaImageMediator::AddPassingBoxes(TCaComponent* AComp, int ACount)
{
    if (ACount == 0 || !AComp)
        return;
    TCaCompParamList* params = AComp->GetParamList();
    if (TCaCompParam* param = params->GetItemByCode(kPassingBox)) {
        qint32 count = 0;
        // An expression that is not a plain whole number is replaced by its calculated result
        // before adding.
        if (!TryStrToInt(param->GetParamExpr(), count))
            count = StrToInt(param->GetParamResult());
        SetCount(param, count + ACount);
    } else if (TCaCompParam* added = params->AddParam(kPassingBox, QString(), IntToStr(ACount), false,
                                                      ParamGroupCalcResult, ptNumber, pitCommon, etEditBox)) {
        added->SetUnits(QStringLiteral("个"));
    }
    FPassingBox += ACount;
}

// Lays the line out as a run of its vertices, inserts a split where a device sits on it, and
// counts boxes for each stretch between splits.
void TCaImageMediator::AddPassingBoxesBySpacing(TCaBaseShape* ALine, const TCaShapeRefList& ADevices,
                                                TCaBluePrint* ABluePrint, int ASpacing)
{
    TCaComponent* comp = GetCaComponent(ALine);
    // A spacing below one millimetre would divide by zero: such a rule asks for no boxes.
    if (!comp || ASpacing < 1)
        return;
    const double magnification = std::max(GetImageScale(), 1.0);
    // Zero for lines that do not slant; its cosine is 1, so their length stays as drawn.
    const double angle =
        comp->GetCompDirect() == cdSlant ? comp->GetParamList()->GetParamValueByCode(QStringLiteral("水平夹角")) : 0.0;
    TCaComponent* target = ConduitOf(comp);
    const int n = PointCount(ALine);
    std::vector<TPipePoint> run;
    for (int i = 0; i < n; ++i) {
        const TGPointF p = PointOf(ALine, i);
        run.emplace_back(p.x, p.y, true);
    }
    for (TCaBaseShape* device : ADevices) {
        auto* symbol = dynamic_cast<TCaShapePoint*>(cashapekinds::GraphicOf(device));
        if (PointCount(device) < 1)
            continue;
        const TGPointF p = PointOf(device, 0);
        // A device without a point symbol gets a square of no size, so the line must then pass
        // through its very point.
        const double h = symbol ? symbol->GetSideLength(magnification) / 2 : 0.0;
        const TArrayGPointF square{{p.x - h, p.y - h}, {p.x + h, p.y - h}, {p.x + h, p.y + h}, {p.x - h, p.y + h}};
        for (size_t j = 0; j + 1 < run.size(); ++j) {
            const TGLineSeg seg{{run[j].X(), run[j].Y()}, {run[j + 1].X(), run[j + 1].Y()}};
            if (!IsLineSegCrossPolygon(seg, square, 0, 0))
                continue;
            // A device beside the line but within reach of its square splits the line at the foot
            // of the perpendicular.
            const TGPointF split = IsPointOnLineSeg(seg, p, 0, 0) ? p : PerpendicularFoot(p, seg);
            // Inserted between the two ends of the segment, which keeps the run in order along the
            // line; later devices are tested against the shortened segments.
            run.insert(run.begin() + std::ptrdiff_t(j + 1), TPipePoint(split.x, split.y, false));
            TCaComponent* deviceComp = GetCaComponent(device);
            // A device with one riser earns a box here only inside the line, not at its two ends,
            // and only if no joint or earlier line has used it.
            if (deviceComp && deviceComp->VerticalSubItemCount() == 1 && !Contains(FTmpShapeList, device) &&
                !SamePosition(p, PointOf(ALine, 0)) && !SamePosition(p, PointOf(ALine, n - 1))) {
                AddPassingBoxes(target, 1);
                FTmpShapeList.push_back(device);
            }
            // One device splits the line once, even if its square touches several segments.
            break;
        }
    }
    const double hs = ABluePrint->GetHorizontalScale();
    const double vs = ABluePrint->GetVerticalScale();
    const auto settle = [&](double AAcc) {
        // The drawn length is divided by the cosine to get the length along the slope; at 60
        // degrees it about doubles.
        const qint64 len = qint64(std::floor(AAcc / std::cos(angle * M_PI / 180)));
        qint64 q = len / ASpacing;
        // No box is needed at the very end of a stretch. With a spacing of 30000, a length of
        // 60000 gives 1 box and 60001 gives 2.
        if (q > 0 && len % ASpacing == 0)
            --q;
        if (q > 0)
            AddPassingBoxes(target, int(q));
    };
    double acc = 0;
    for (size_t j = 0; j + 1 < run.size(); ++j) {
        // Each axis has its own scale, so the coordinates are scaled before the distance is taken.
        acc += PointDistanceXY(run[j].X() * hs, run[j].Y() * vs, run[j + 1].X() * hs, run[j + 1].Y() * vs);
        // A bend does not end a stretch, a device does: two legs of 20000 around a bend make 40000
        // and one box at a spacing of 30000, but with a device between them none.
        if (!run[j + 1].IsCaPoint()) {
            settle(acc);
            acc = 0;
        }
    }
    // The last stretch ends at the line's end, not at a split, so it is settled here.
    settle(acc);
}
