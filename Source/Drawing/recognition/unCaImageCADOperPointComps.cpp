// Point components from like samples: a main sample (block, circle or round polyline) and the
// entities that accompany it (labels, other blocks) are found again all over the drawing or in
// an area, and each place becomes one point component of the current set, as one undo step.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace {

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

void LetMessagesRun() { QCoreApplication::processEvents(); }

// The walks over thousands of candidates let the messages run every 20 ms: as responsive as a
// pump before each candidate, without its cost dwarfing the matching.
class TMessagePump {
public:
    TMessagePump() { FClock.start(); }
    void Run()
    {
        if ((++FCalls & 63) != 0 || FClock.elapsed() < 20)
            return;
        LetMessagesRun();
        FClock.restart();
    }

private:
    QElapsedTimer FClock;
    unsigned FCalls = 0;
};

// The kinds a like sample is searched by, in the order the tests decide.
enum TLikeKind : quint8 { lkNone, lkName, lkRadius, lkLine, lkText };

TLikeKind KindOfSample(const TsgDXFEntity* E, bool ATextToo)
{
    if (TCaImageCADOper::IsInsert(E))
        return lkName;
    if (TCaImageCADOper::IsCircle(E))
        return lkRadius;
    if (TCaImageCADOper::IsPolyline(E))
        return lkLine;
    if (ATextToo && TCaImageCADOper::IsText(E))
        return lkText;
    return lkNone;
}

// The families the likeness tests tell apart, as the kit's class tree has them.
enum TFamily : qint8 { fUnknown = -1, fOther, fInsert, fMText, fCircle, fPolyline, fText };

// Every kind of the kit answers its own type, so one family per type is looked up once per
// walk; the plain entity type is asked every time.
class TFamilies {
public:
    TFamilies() { std::fill(std::begin(FByType), std::end(FByType), fUnknown); }
    TFamily Of(const TsgDXFEntity* E)
    {
        const int t = E->EntType();
        if (t == ceEntity || t >= int(std::size(FByType)))
            return Compute(E);
        if (FByType[t] == fUnknown)
            FByType[t] = Compute(E);
        return FByType[t];
    }

private:
    static TFamily Compute(const TsgDXFEntity* E)
    {
        if (TCaImageCADOper::IsMText(E))
            return fMText;
        if (TCaImageCADOper::IsInsert(E))
            return fInsert;
        if (TCaImageCADOper::IsCircle(E))
            return fCircle;
        if (TCaImageCADOper::IsPolyline(E))
            return fPolyline;
        if (TCaImageCADOper::IsText(E))
            return fText;
        return fOther;
    }
    TFamily FByType[64];
};

// Equal as QString's operator== says, without its call: texts shared with the sample compare
// by address, the rest by their code units (names are short: a loop beats a call).
bool SameCodeUnits(const QString& A, const QString& B)
{
    const qsizetype n = A.size();
    if (n != B.size())
        return false;
    const char16_t* a = reinterpret_cast<const char16_t*>(A.constData());
    const char16_t* b = reinterpret_cast<const char16_t*>(B.constData());
    if (n == 0 || a == b)
        return true;
    if (n > 16)
        return std::memcmp(a, b, size_t(n) * sizeof(char16_t)) == 0;
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// One sample's test, so that one walk of the drawing serves several samples; the entities
// found go to the target with their places in the entity section.
struct TLikeTest {
    TLikeTest(TLikeKind AKind, const TsgDXFEntity* ASample, QString AText, TCaImageCADOper::TEntityList* ATarget,
              std::vector<TCaImageCADOper::TSectionPlace>* ATargetIndex = nullptr)
        : Kind(AKind), Sample(ASample), Text(std::move(AText)), Target(ATarget), TargetIndex(ATargetIndex)
    {
    }
    TLikeKind Kind = lkNone;
    const TsgDXFEntity* Sample = nullptr;
    QString Text;
    TCaImageCADOper::TEntityList* Target = nullptr;
    std::vector<TCaImageCADOper::TSectionPlace>* TargetIndex = nullptr;
    TFamily SampleFamily = fUnknown;
    QString Name;

    void Prepare(TFamilies& AFamilies)
    {
        if (Kind == lkName && Sample) {
            SampleFamily = AFamilies.Of(Sample);
            Name = TCaImageCADOper::KitEntityName(Sample);
        }
    }
    // As IsSameName, IsSameRadius, IsSamePolyline and IsSameText, the family known.
    bool Holds(const TsgDXFEntity* E, TFamily AFamily) const
    {
        switch (Kind) {
        case lkName:
            if (AFamily != SampleFamily)
                return (AFamily == fOther || AFamily == fCircle || AFamily == fPolyline || AFamily == fText)
                    && SampleFamily != fInsert && SampleFamily != fMText && SameCodeUnits(E->EntName(), Name);
            if (AFamily == fInsert)
                return SameCodeUnits(static_cast<const TsgDXFInsert*>(E)->BlockName, Name);
            if (AFamily == fMText)
                return SameCodeUnits(static_cast<const TsgDXFMText*>(E)->Text, Name);
            return SameCodeUnits(E->EntName(), Name);
        case lkRadius: return AFamily == fCircle && TCaImageCADOper::IsSameRadius(E, Sample);
        case lkLine: return AFamily == fPolyline && TCaImageCADOper::IsSamePolyline(E, Sample);
        case lkText:
            if (AFamily == fText)
                return SameCodeUnits(static_cast<const TsgDXFText*>(E)->Text, Text);
            return AFamily == fMText && TCaImageCADOper::IsSameText(E, Text);
        default: return false;
        }
    }
};

// Box centres in real units, as GetEntityCentreDistance measures them: both corners to the
// canvas, halfway between them, the page's scales applied.
class TRealCentres {
public:
    TRealCentres(const TCaCadToBitmapMap& AMap, double ASx, double ASy) : FMap(AMap), FSx(ASx), FSy(ASy) {}
    QPointF operator()(const TFRect& B) const
    {
        const QPointF p1 = FMap.Map(B.Left, B.Top), p2 = FMap.Map(B.Right, B.Bottom);
        const QPointF c = p1 + (p2 - p1) / 2;
        return {c.x() * FSx, c.y() * FSy};
    }

private:
    TCaCadToBitmapPoints FMap;
    double FSx, FSy;
};

// What a walk that fills section places also needs: the centres' conversion and the entities
// left out of every list (the picked samples), sorted.
struct TWalkPlaces {
    const TRealCentres& Centres;
    std::vector<const TObject*> Excluded;
    bool Holds(const TObject* E) const { return std::binary_search(Excluded.begin(), Excluded.end(), E); }
};

void WalkSection(const TsgDXFConverter* AConv, std::vector<TLikeTest> ATests, const TWalkPlaces* APlaces = nullptr)
{
    if (!AConv || ATests.empty())
        return;
    TFamilies families;
    for (TLikeTest& t : ATests)
        t.Prepare(families);
    const TsgDXFGroup* section = AConv->GetSection(csEntities);
    const int n = section->Count();
    // The entities lie all over the heap: each is asked for a few ahead of its turn, its
    // type, box and name fields alike.
    constexpr int Ahead = 8;
    for (int i = 0; i < n; ++i) {
        if (i + Ahead < n) {
            const char* ahead = reinterpret_cast<const char*>(section->Entities(i + Ahead));
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
            __builtin_prefetch(ahead + 192);
        }
        TsgDXFEntity* e = section->Entities(i);
        if (!e || !e->Visible())
            continue;
        const TFamily family = families.Of(e);
        for (const TLikeTest& t : ATests) {
            if (!t.Holds(e, family))
                continue;
            if (!t.TargetIndex) {
                t.Target->push_back(e);
                continue;
            }
            if (APlaces && APlaces->Holds(e))
                continue;
            t.Target->push_back(e);
            t.TargetIndex->push_back({i, APlaces ? APlaces->Centres(e->FBoxRect()) : QPointF()});
        }
    }
}

// The entities of one further sample's list by their centres in real units, in a grid of
// cells at least as wide as the range, so that a candidate looks at the cells around it only;
// the answer is the first entity of the list, in list order, within the range, as a walk of
// the whole list would give.
class TAssistantGrid {
public:
    using TPlaces = std::vector<TCaImageCADOper::TSectionPlace>;
    TAssistantGrid(const TPlaces& APlaces, double ARange) : FPlaces(APlaces), FRange(ARange)
    {
        double l = 1e300, b = 1e300, r = -1e300, t = -1e300;
        for (const TCaImageCADOper::TSectionPlace& p : FPlaces)
            if (std::isfinite(p.Centre.x()) && std::isfinite(p.Centre.y())) {
                l = std::min(l, p.Centre.x());
                r = std::max(r, p.Centre.x());
                b = std::min(b, p.Centre.y());
                t = std::max(t, p.Centre.y());
            }
        // No range holds anything; none to build (its cells would be undefined).
        if (r < l || std::isnan(ARange))
            return;
        FLeft = l;
        FBottom = b;
        // About two cells per entity and at most 2048 a side: the cell table stays small enough to
        // build on every run and to stay in the cache, and a wider cell only means more entities to
        // look at.
        const double perCell = std::sqrt((r - l) * (t - b) / (2.0 * double(std::max<size_t>(FPlaces.size(), 1))));
        FCell = std::max({ARange, (r - l) / 2048, (t - b) / 2048, perCell, 1e-9});
        FPerCell = 1 / FCell;
        FHalfSpan = FRange / FCell * (1 + 1e-9) + 1e-9;
        FColumns = int((r - l) / FCell) + 1;
        FRows = int((t - b) / FCell) + 1;
        FStart.assign(size_t(FColumns) * size_t(FRows) + 1, 0);
        std::vector<int> cellOf(FPlaces.size(), -1);
        for (size_t i = 0; i < FPlaces.size(); ++i) {
            const QPointF& c = FPlaces[i].Centre;
            if (std::isfinite(c.x()) && std::isfinite(c.y())) {
                cellOf[i] = CellIndex(Column(c.x()), Row(c.y()));
                ++FStart[size_t(cellOf[i]) + 1];
            }
        }
        for (size_t k = 1; k < FStart.size(); ++k)
            FStart[k] += FStart[k - 1];
        FItems.resize(size_t(FStart.back()));
        std::vector<int> next(FStart.begin(), FStart.end() - 1);
        for (size_t i = 0; i < FPlaces.size(); ++i)
            if (cellOf[i] >= 0)
                FItems[size_t(next[size_t(cellOf[i])]++)] = int(i);
    }

    // The smallest index of an entity within range of the point that the filter lets through; -1 for none.
    template <typename Pass>
    int First(const QPointF& P, Pass APass) const
    {
        if (FColumns == 0 || !std::isfinite(P.x()) || !std::isfinite(P.y()))
            return -1;
        // The cells the range's square touches, widened by a hair so that rounding (and the
        // multiplications in place of divisions, here and in the filing) never leaves out an
        // entity on the range's edge.
        const double ax = (P.x() - FLeft) * FPerCell, ay = (P.y() - FBottom) * FPerCell, half = FHalfSpan;
        if (!(ax + half >= 0) || !(ax - half < double(FColumns)) || !(ay + half >= 0) || !(ay - half < double(FRows)))
            return -1;
        const int x0 = std::max(Floor(ax - half), 0), x1 = std::min(Floor(ax + half), FColumns - 1);
        const int y0 = std::max(Floor(ay - half), 0), y1 = std::min(Floor(ay + half), FRows - 1);
        int best = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int cell = CellIndex(x, y);
                for (int k = FStart[size_t(cell)], end = FStart[size_t(cell) + 1]; k < end; ++k) {
                    const int i = FItems[size_t(k)];
                    if (best >= 0 && i >= best)
                        break;
                    const QPointF& c = FPlaces[size_t(i)].Centre;
                    const double ex = c.x() - P.x(), ey = c.y() - P.y();
                    if (std::abs(ex) <= FRange && std::abs(ey) <= FRange && WithinRange(ex, ey) && APass(i)) {
                        best = i;
                        break;
                    }
                }
            }
        return best;
    }

private:
    // As hypot(AX, AY) <= FRange: the sum of squares decides where it is clearly on one side (its
    // rounding is a few parts in 1E16), hypot only near the edge.
    bool WithinRange(double AX, double AY) const
    {
        if (FSquareUsable) {
            const double d2 = AX * AX + AY * AY;
            if (d2 <= FRange2 * (1 - 1e-12))
                return true;
            if (d2 >= FRange2 * (1 + 1e-12))
                return false;
        }
        return std::hypot(AX, AY) <= FRange;
    }
    // floor for the few cells' worth around the grid the callers pass.
    static int Floor(double V)
    {
        const int t = int(V);
        return t - (double(t) > V);
    }
    int Column(double X) const { return std::clamp(int((X - FLeft) * FPerCell), 0, FColumns - 1); }
    int Row(double Y) const { return std::clamp(int((Y - FBottom) * FPerCell), 0, FRows - 1); }
    int CellIndex(int AColumn, int ARow) const { return ARow * FColumns + AColumn; }
    const TPlaces& FPlaces;
    double FRange;
    double FRange2 = FRange * FRange;
    bool FSquareUsable = std::isfinite(FRange2) && FRange2 > 1e-280;
    double FLeft = 0, FBottom = 0, FCell = 1, FPerCell = 1, FHalfSpan = 1;
    int FColumns = 0, FRows = 0;
    // Per cell its entities' indexes, ascending, as FItems[FStart[cell] .. FStart[cell + 1]).
    std::vector<int> FStart;
    std::vector<int> FItems;
};

} // namespace

// --- Likeness ------------------------------------------------------------------------------------

QString TCaImageCADOper::KitEntityName(const TsgDXFEntity* AEntity)
{
    if (!AEntity)
        return {};
    if (const auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity))
        return mtext->Text;
    if (const auto* insert = dynamic_cast<const TsgDXFInsert*>(AEntity))
        return insert->BlockName;
    return AEntity->EntName();
}

bool TCaImageCADOper::IsSameName(const TsgDXFEntity* AEntity, const TsgDXFEntity* ASample)
{
    if (!AEntity || !ASample)
        return false;
    // A block named like a record ("LINE") or like a text is not that record or text.
    const auto family = [](const TsgDXFEntity* E) { return IsMText(E) ? 2 : IsInsert(E) ? 1 : 0; };
    return family(AEntity) == family(ASample) && KitEntityName(AEntity) == KitEntityName(ASample);
}

bool TCaImageCADOper::IsSameRadius(const TsgDXFEntity* AEntity, const TsgDXFEntity* ASample)
{
    const auto* c = dynamic_cast<const TsgDXFCircle*>(AEntity);
    const auto* s = dynamic_cast<const TsgDXFCircle*>(ASample);
    if (!c || !s)
        return false;
    // An ellipse is as round as its major radius; the reader keeps that in its axis point.
    const auto radius = [](const TsgDXFCircle* E) {
        const auto* ellipse = dynamic_cast<const TsgDXFEllipse*>(E);
        return ellipse ? std::hypot(ellipse->RadPt.X, ellipse->RadPt.Y) : E->Radius;
    };
    const double rc = radius(c), rs = radius(s);
    const double tolerance = std::max(1e-12 * std::min(std::abs(rc), std::abs(rs)), 1e-12);
    return std::abs(rc - rs) <= tolerance;
}

bool TCaImageCADOper::IsSamePolyline(const TsgDXFEntity* APolyline, const TsgDXFEntity* ASample)
{
    const auto* p = dynamic_cast<const TsgDXFPolyline*>(APolyline);
    const auto* s = dynamic_cast<const TsgDXFPolyline*>(ASample);
    return p && s && p->Closed() && s->Closed() && p->Layer() == s->Layer() && p->PolyPointCount() == s->PolyPointCount()
        && std::abs(GetPolyLineDiameter(p) - GetPolyLineDiameter(s)) <= 0.001;
}

bool TCaImageCADOper::IsSameText(const TsgDXFEntity* AEntity, const QString& AText)
{
    if (const auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity)) {
        const TsgDXFBlock* block = mtext->Block();
        if (!block || block->Count() == 0)
            return false;
        const auto* first = dynamic_cast<const TsgDXFText*>(block->Entities(0));
        return first && first->Text == AText;
    }
    const auto* text = dynamic_cast<const TsgDXFText*>(AEntity);
    return text && text->Text == AText;
}

TsgDXFConverter* TCaImageCADOper::EntitySection()
{
    TsgCADImage* image = GetCADImage();
    return image ? image->Converter() : nullptr;
}

void TCaImageCADOper::SelectSameNameEntities(const TsgDXFEntity* AEntity, TEntityList& AEntityList)
{
    WalkSection(EntitySection(), {TLikeTest{lkName, AEntity, {}, &AEntityList}});
}

void TCaImageCADOper::SelectSameRadiusEntities(const TsgDXFEntity* AEntity, TEntityList& AEntityList)
{
    WalkSection(EntitySection(), {TLikeTest{lkRadius, AEntity, {}, &AEntityList}});
}

void TCaImageCADOper::SelectSameLineEntities(const TsgDXFEntity* AEntity, TEntityList& AEntityList)
{
    WalkSection(EntitySection(), {TLikeTest{lkLine, AEntity, {}, &AEntityList}});
}

void TCaImageCADOper::SelectSameTextEntities(const QString& AText, TEntityList& AEntityList)
{
    WalkSection(EntitySection(), {TLikeTest{lkText, nullptr, AText, &AEntityList}});
}

double TCaImageCADOper::GetEntityCentreDistance(const TsgDXFEntity* A, const TsgDXFEntity* B) const
{
    if (!A || !B)
        return NAN;
    const auto centre = [this](const TsgDXFEntity* E) {
        const TFRect& b = E->FBoxRect();
        const QPointF p1 = CADToCanvasCoords(b.Left, b.Top);
        const QPointF p2 = CADToCanvasCoords(b.Right, b.Bottom);
        return p1 + (p2 - p1) / 2;
    };
    const QPointF d = centre(B) - centre(A);
    double sx = 1, sy = 1;
    if (const TCaBluePrint* page = CurrentBluePrint()) {
        sx = page->GetHorizontalScale();
        sy = page->GetVerticalScale();
    }
    return std::hypot(d.x() * sx, d.y() * sy);
}

bool TCaImageCADOper::IsAssistantInRange(const TsgDXFEntity* ACandidate, const TsgDXFEntity* AEntity) const
{
    return GetEntityCentreDistance(ACandidate, AEntity) <= FDistance + 10 * TCaDrawSetting::GetInstance().GetDistance();
}

bool TCaImageCADOper::IsPointInArea(const QPointF& P, const TAreaPointList& AArea)
{
    if (AArea.empty())
        return false;
    int count = 0;
    const size_t n = AArea.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& v1 = *AArea[j];
        const QPointF& v2 = *AArea[i];
        if (P.y() < std::min(v1.y(), v2.y()) || P.y() > std::max(v1.y(), v2.y()))
            continue;
        const double c = (P.x() - v1.x()) * (v2.y() - v1.y()) - (v2.x() - v1.x()) * (P.y() - v1.y());
        if (c < 0)
            ++count;
        else if (c > 0)
            --count;
        else if (P.x() >= std::min(v1.x(), v2.x()) && P.x() <= std::max(v1.x(), v2.x()))
            return true;
    }
    return count != 0;
}

// --- The run -------------------------------------------------------------------------------------

void TCaImageCADOper::StartDoing()
{
    if (FSelectedEntities.size() > 1) {
        const bool symbol = std::any_of(FSelectedEntities.begin(), FSelectedEntities.end(),
                                        [](TObject* o) { return JudgeEntity(dynamic_cast<TsgDXFEntity*>(o)); });
        if (symbol) {
            MultiplePick();
            return;
        }
        Inform(QStringLiteral("必须有选择块图形或圆圈图形"));
    } else {
        Inform(QStringLiteral("必须选择多个块进行组合识别"));
    }
    FSelectedEntities.clear();
}

void TCaImageCADOper::MultiplePick()
{
    ClearAssistantList();
    FResultList.clear();
    FPickedEntityList.clear();
    if (!OpenDistinguishEvent)
        return;
    TsgDXFEntity* sample = nullptr;
    for (TObject* o : FSelectedEntities)
        if (auto* e = dynamic_cast<TsgDXFEntity*>(o); e && JudgeEntity(e)) {
            sample = e;
            break;
        }
    int mode = 0;
    if (!OpenDistinguishEvent(sample, mode, FIsDuplicate)) {
        FSelectedEntities.clear();
        return;
    }
    TCaImageMediator* m = CaImageMediator();
    if (mode == 1 || mode == 2) {
        if (m)
            m->SetPickupMetafileState(mode == 1 ? pmDoing : pmLastArea);
        FLastPickState = pmMultiPoint;
    } else {
        ShowBusyProgress(QStringLiteral("正在执行操作，请稍候...."), false, true);
        SetBusyProgressMax(7);
        CollectLikeEntities();
        DisposeAllToMainEntityList();
        if (m)
            m->ShowLabelAfterCADPick();
    }
    if (RepaintImageEvent)
        RepaintImageEvent();
}

void TCaImageCADOper::CollectLikeEntities()
{
    StepBusyProgressBy(1);
    SelectMainLikeEntities();
    StepBusyProgressBy(1);
    SetEntitySize(FMainEntity);
    StepBusyProgressBy(1);
    AddAssistantLikeEntities();
    StepBusyProgressBy(1);
    MatchMainWithAssistants();
    FSelectedEntities.clear();
}

void TCaImageCADOper::SelectMainLikeEntities()
{
    FMainEntityList.clear();
    FMainEntity = nullptr;
    for (TObject* o : FSelectedEntities) {
        auto* e = dynamic_cast<TsgDXFEntity*>(o);
        if (KindOfSample(e, false) != lkNone) {
            FMainEntity = e;
            break;
        }
    }
    if (!FMainEntity)
        return;
    FResultList.push_back(FMainEntity);
    // The main sample's and the further samples' like entities in one walk of the drawing,
    // each with its centre; the picked samples are left out of every list.
    FMainIndex.clear();
    FAssistantIndex.clear();
    std::vector<TLikeTest> tests{{KindOfSample(FMainEntity, false), FMainEntity, {}, &FMainEntityList, &FMainIndex}};
    FPendingAssistants.clear();
    FPendingAssistants.reserve(FSelectedEntities.size());
    for (TObject* o : FSelectedEntities) {
        auto* e = dynamic_cast<TsgDXFEntity*>(o);
        if (!e || e == FMainEntity)
            continue;
        FPendingAssistants.push_back({e, std::make_unique<TEntityList>(), {}});
        TPendingAssistant& pending = FPendingAssistants.back();
        const TLikeKind kind = KindOfSample(e, true);
        if (kind != lkNone)
            tests.push_back({kind, e, kind == lkText ? static_cast<TsgDXFText*>(e)->Text : QString(), pending.List.get(),
                             &pending.Index});
    }
    double sx = 1, sy = 1;
    if (const TCaBluePrint* page = CurrentBluePrint()) {
        sx = page->GetHorizontalScale();
        sy = page->GetVerticalScale();
    }
    const TRealCentres centres(CanvasMap(), sx, sy);
    TWalkPlaces places{centres, {FSelectedEntities.begin(), FSelectedEntities.end()}};
    std::sort(places.Excluded.begin(), places.Excluded.end());
    WalkSection(EntitySection(), std::move(tests), &places);
}

void TCaImageCADOper::AddAssistantLikeEntities()
{
    for (TPendingAssistant& pending : FPendingAssistants) {
        FDistance = GetEntityCentreDistance(FMainEntity, pending.Sample);
        FAssistantList.push_back(std::move(pending.List));
        FAssistantIndex.push_back(std::move(pending.Index));
    }
    FPendingAssistants.clear();
}

void TCaImageCADOper::MatchMainWithAssistants()
{
    const double range = FDistance + 10 * TCaDrawSetting::GetInstance().GetDistance();
    const size_t lists = FAssistantList.size();
    std::vector<TAssistantGrid> grids;
    grids.reserve(lists);
    for (size_t k = 0; k < lists; ++k)
        grids.emplace_back(FAssistantIndex[k], range);
    // Picked marks by place in the entity section (an entity may stand in several lists; each
    // list is in section order); entities picked before the run by pointer.
    int places = FMainIndex.empty() ? 0 : FMainIndex.back().At + 1;
    for (const std::vector<TSectionPlace>& index : FAssistantIndex)
        if (!index.empty())
            places = std::max(places, index.back().At + 1);
    std::vector<char> picked(size_t(places), 0);
    const std::unordered_set<const TsgDXFEntity*> before(FPickedEntityList.begin(), FPickedEntityList.end());
    const auto isPicked = [&](int ASectionIndex, const TsgDXFEntity* E) {
        return picked[size_t(ASectionIndex)] || (!before.empty() && before.count(E));
    };
    FResultList.reserve(FResultList.size() + FMainIndex.size());
    FPickedEntityList.reserve(FPickedEntityList.size() + FMainIndex.size() * (1 + lists));
    std::vector<int> found;
    found.reserve(lists);
    TMessagePump pump;
    for (size_t m = 0; m < FMainEntityList.size(); ++m) {
        pump.Run();
        TsgDXFEntity* candidate = FMainEntityList[m];
        const TSectionPlace& place = FMainIndex[m];
        if (isPicked(place.At, candidate))
            continue;
        picked[size_t(place.At)] = 1;
        FPickedEntityList.push_back(candidate);
        found.clear();
        bool ok = true;
        for (size_t k = 0; k < lists; ++k) {
            const TEntityList& list = *FAssistantList[k];
            const std::vector<TSectionPlace>& index = FAssistantIndex[k];
            const int i = grids[k].First(place.Centre, [&](int AIndex) {
                return !isPicked(index[size_t(AIndex)].At, list[size_t(AIndex)]);
            });
            if (i < 0) {
                ok = false;
                break;
            }
            found.push_back(i);
            picked[size_t(index[size_t(i)].At)] = 1;
            FPickedEntityList.push_back(list[size_t(i)]);
        }
        if (ok) {
            FResultList.push_back(candidate);
            continue;
        }
        for (size_t k = 0; k < found.size(); ++k)
            picked[size_t(FAssistantIndex[k][size_t(found[k])].At)] = 0;
        picked[size_t(place.At)] = 0;
        FPickedEntityList.resize(FPickedEntityList.size() - found.size() - 1);
    }
}

void TCaImageCADOper::DisposeAllToMainEntityList() { RunPointPlacing(nullptr); }

void TCaImageCADOper::DisposePartToMainEntityList(const TAreaPointList& AAreaPointList)
{
    ShowBusyProgress(QStringLiteral("正在识别点构件，请稍候...."), false, true);
    SetBusyProgressMax(9);
    CollectLikeEntities();
    RunPointPlacing(&AAreaPointList);
}

TCaCadToBitmapMap TCaImageCADOper::CanvasMap() const
{
    TCaCadImage* page = CadPage();
    return page && page->CadGraphic() ? page->CadGraphic()->CADToBitmapMap() : TCaCadToBitmapMap{};
}

void TCaImageCADOper::RunPointPlacing(const TAreaPointList* AArea)
{
    TCaImageMediator* m = CaImageMediator();
    std::vector<QPointF> points;
    int ignored = 0;
    bool done = false;
    try {
        const TCaCadToBitmapMap map = CanvasMap();
        for (const TsgDXFEntity* e : FResultList) {
            const TFRect& b = e->FBoxRect();
            const QPointF cad = AdjustPosition(e, {b.Left + (b.Right - b.Left) / 2, b.Top + (b.Bottom - b.Top) / 2});
            const QPointF p = map.Map(cad.x(), cad.y());
            if (!AArea || IsPointInArea(p, *AArea))
                points.push_back(p);
        }
        done = DrawToGraphic32(points, ignored, nullptr);
        if (m && m->GetDataObj()) {
            m->GetDataObj()->Notify(this, downMsg);
            m->CalcProject();
        }
    } catch (const std::exception&) {
        done = false;
    }
    const int n = int(points.size());
    StepBusyProgressBy(1);
    if (m)
        m->SetPickupMetafileState(pmNone);
    StepBusyProgressBy(1);
    points.clear();
    if (AfterDistiguishEvent)
        AfterDistiguishEvent();
    StepBusyProgressBy(1);
    if (!AArea)
        LetMessagesRun();
    HideBusyProgress(true);
    if (done)
        Inform(PlacedCountMessage(n, ignored));
}

QString TCaImageCADOper::PlacedCountMessage(int ACount, int AIgnored)
{
    QString text = QStringLiteral("已被识别并成功画上的构件数为：%1个！\r\n其中：识别出的构件数为：%2个").arg(ACount - AIgnored).arg(ACount);
    text += AIgnored == 0 ? QStringLiteral("。") : QStringLiteral("；因存在没有宿主的拾取位置，已自动忽略%1个！").arg(AIgnored);
    return text;
}

// --- Placing -------------------------------------------------------------------------------------


// The point components of the page by their reference points, for one placing run: the
// same-position removal asks it for the cells near a point instead of walking the page. Flat,
// as a run enters every component of a large page: the entries in one list, each cell's entries
// chained from its slot in an open-addressed table of cells.
struct TCaImageCADOper::TSamePlaceIndex {
    struct TEntry {
        TCaBaseShape* Shape;
        QPointF At;
        int Next;   // the cell's next entry, -1 for none
        bool Live;
    };
    struct TCell {
        qint64 Key;
        int Head;   // -1: an empty slot
    };
    double Cell = 1;
    std::vector<TEntry> Entries;
    std::vector<TCell> Cells;
    size_t CellsUsed = 0;

    qint64 CellOf(double V) const { return qint64(std::floor(V / Cell)); }
    static qint64 Key(qint64 X, qint64 Y) { return (X << 32) ^ (Y & 0xFFFFFFFF); }
    size_t SlotOf(qint64 AKey) const
    {
        const size_t mask = Cells.size() - 1;
        size_t i = size_t(quint64(AKey) * 0x9E3779B97F4A7C15ull >> 20) & mask;
        while (Cells[i].Head >= 0 && Cells[i].Key != AKey)
            i = (i + 1) & mask;
        return i;
    }
    void Grow()
    {
        std::vector<TCell> old(std::max<size_t>(Cells.size() * 2, 64), TCell{0, -1});
        old.swap(Cells);
        for (const TCell& c : old)
            if (c.Head >= 0)
                Cells[SlotOf(c.Key)] = c;
    }
    void Add(TCaBaseShape* AShape)
    {
        const TCaPoint* q = TCaDigitizerShapeList::DeviceReferencePoint(AShape);
        if (!q || !std::isfinite(q->GetX()) || !std::isfinite(q->GetY()))
            return;
        if (2 * (CellsUsed + 1) > Cells.size())
            Grow();
        const qint64 key = Key(CellOf(q->GetX()), CellOf(q->GetY()));
        TCell& cell = Cells[SlotOf(key)];
        if (cell.Head < 0) {
            cell.Key = key;
            ++CellsUsed;
        }
        // Entries of a cell from the newest; Near's callers order what it finds themselves.
        Entries.push_back({AShape, QPointF(q->GetX(), q->GetY()), cell.Head, true});
        cell.Head = int(Entries.size() - 1);
    }
    void Remove(int AEntry) { Entries[size_t(AEntry)].Live = false; }
    // The entries whose reference point lies within D of P on both axes.
    void Near(const QPointF& P, double D, std::vector<std::pair<TCaBaseShape*, int>>& AOut) const
    {
        if (!std::isfinite(P.x()) || !std::isfinite(P.y()) || Cells.empty())
            return;
        for (qint64 x = CellOf(P.x() - D); x <= CellOf(P.x() + D); ++x)
            for (qint64 y = CellOf(P.y() - D); y <= CellOf(P.y() + D); ++y)
                for (int e = Cells[SlotOf(Key(x, y))].Head; e >= 0; e = Entries[size_t(e)].Next) {
                    const TEntry& entry = Entries[size_t(e)];
                    if (entry.Live && std::abs(entry.At.x() - P.x()) <= D && std::abs(entry.At.y() - P.y()) <= D)
                        AOut.emplace_back(entry.Shape, e);
                }
    }
};

void TCaImageCADOper::TSamePlaceIndexDeleter::operator()(TSamePlaceIndex* AIndex) const { delete AIndex; }

bool TCaImageCADOper::DrawToGraphic32(const std::vector<QPointF>& APointList, int& IgnoreCount,
                                      TCaAddShapeUndoCommand* AAddShapeUndoCommand, const std::function<void()>& AOnPoint,
                                      double AHostScale)
{
    IgnoreCount = 0;
    TCaImageMediator* m = CaImageMediator();
    TCaProject* prj = m ? m->GetDataObj() : nullptr;
    TCaBluePrint* page = m ? m->GetCurBluePrint() : nullptr;
    if (!prj || !page)
        return false;
    auto* loops = dynamic_cast<TCaLoopList*>(prj->CurLoopList());
    if (!loops || !loops->GetCurLoop()) {
        const QString caption = TCaLoop::GetCaptionBySpec(prj->GetCurPrjSpec());
        Inform(QStringLiteral("没有选择或设置%1，请先选择或设置%2！").arg(caption, caption));
        m->StopDrawing(false);
        return false;
    }
    TCaComponentSet* set = m->GetCurCaComponetSet();
    if (!set || set->GetDigitizerType() == tdtNone)
        return false;
    std::unique_ptr<TCaAddShapeUndoCommand> own;
    TCaAddShapeUndoCommand* undo = AAddShapeUndoCommand;
    if (!undo) {
        own = std::make_unique<TCaAddShapeUndoCommand>();
        own->SetImageMediator(m);
        undo = own.get();
    }
    undo->SetDeferSnapshots(true);
    TCaComponentList* comps = prj->GetCaComponentList();
    const bool ownIndex = FIsDuplicate && !FInPlacingRun;
    if (ownIndex)
        BuildSamePlaceIndex(page);
    struct TDropIndex {
        std::unique_ptr<TSamePlaceIndex, TSamePlaceIndexDeleter>& Index;
        bool Own;
        ~TDropIndex()
        {
            if (Own)
                Index.reset();
        }
    } dropIndex{FSamePlaceIndex, ownIndex};
    // The overwritten shapes leave the page's in-view list together, not one walk each.
    TCaShapeList::TForgetBatch forgetBatch(page->GetDigitizerShapeList());
    for (const QPointF& p : APointList) {
        if (AOnPoint)
            AOnPoint();
        std::unique_ptr<TCaBaseItem> made = set->CreateComponent();
        auto* comp = dynamic_cast<TCaComponent*>(made.get());
        if (!comp)
            continue;
        comp->SetOwner(comps);
        comp->SetShowLingXingRemark(m->GetShowLingXRemark());
        std::unique_ptr<TCaComponent> owned(comp);
        (void)made.release();
        TCaSectionShape* section = m->CreateSectionShape(comp);
        TCaDigitizerShape* shape = m->CreateDigitizerShape(page, comp->GetDigitizerType());
        m->SetRelationShapeWithSection(section, shape);
        m->SetCurBaseShape(shape);
        comp->AddBluePrintIDPath(page->GetIDPath());
        if (comps->IOwningList::Add(std::move(owned)) < 0)
            continue;
        const TCaPointClass pointClass = m->GetPointTypeByBaseShape(shape);
        if (pointClass == TCaParasiticPoint::StaticClass()) {
            if (m->AddParasiticPoint(shape, p.x(), p.y(), pointClass, AHostScale) == -1) {
                // No host here: the component goes, and no shape of it stays on the page.
                m->SetCurBaseShape(nullptr);
                comps->Remove(comp);
                if (page->GetDigitizerShapeList()->IndexOf(shape) >= 0)
                    page->RemoveShape(shape);
                ++IgnoreCount;
                continue;
            }
        } else {
            shape->AddPoint(p.x(), p.y(), TCaDigitizerPoint::StaticClass());
        }
        if (FIsDuplicate) {
            RemoveShapesAtSamePosition(shape, p.x(), p.y(), undo);
            if (FSamePlaceIndex && TCaDigitizerShapeList::IsPointComponent(shape))
                FSamePlaceIndex->Add(shape);
        }
        m->DoSpecialDeal(shape);
        undo->AddBeforeDataObject(comp);
    }
    // An empty step would wipe the history it joins; one that overwrote what cannot come back
    // leaves no way back past it.
    if (own && own->IsBarrier())
        TCaUndoCommandList::GetInstance().DeleteAllCommands();
    else if (own && own->CanUndo())
        TCaUndoCommandList::GetInstance().AddCommand(std::move(own));
    if (!FInPlacingRun)
        m->UpdateAllCompRegionShapeIDPathList();
    return true;
}

void TCaImageCADOper::BuildSamePlaceIndex(TCaBluePrint* APage)
{
    FSamePlaceIndex.reset(new TSamePlaceIndex);
    FSamePlaceIndex->Cell = FEntitySize > 0 ? FEntitySize / 20 : 1.0;
    TCaDigitizerShapeList* shapes = APage->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i)
        if (auto* s = dynamic_cast<TCaBaseShape*>(shapes->GetItem(i)); s && TCaDigitizerShapeList::IsPointComponent(s))
            FSamePlaceIndex->Add(s);
}

void TCaImageCADOper::BeginPlacingRun()
{
    TCaImageMediator* m = CaImageMediator();
    TCaBluePrint* page = m ? m->GetCurBluePrint() : nullptr;
    FInPlacingRun = true;
    if (FIsDuplicate && page)
        BuildSamePlaceIndex(page);
}

void TCaImageCADOper::EndPlacingRun()
{
    if (!FInPlacingRun)
        return;
    FInPlacingRun = false;
    FSamePlaceIndex.reset();
    if (TCaImageMediator* m = CaImageMediator())
        m->UpdateAllCompRegionShapeIDPathList();
}

void TCaImageCADOper::RemoveShapesAtSamePosition(TCaBaseShape* AShape, double X, double Y,
                                                 TCaAddShapeUndoCommand* AUndo)
{
    TCaBluePrint* page = CurrentBluePrint();
    if (!page || !AShape || !AShape->GetPointList() || AShape->GetPointList()->Count() == 0)
        return;
    const double d = FEntitySize / 20;
    const TCaPoint* c = AShape->GetPointList()->GetPoint(0);
    TCaDigitizerShapeList* shapes = page->GetDigitizerShapeList();
    TCaImageMediator* m = CaImageMediator();
    // The component is recorded before its shape goes: it leaves the project with it.
    const auto remove = [&](TCaBaseShape* AOld) {
        if (AUndo && m)
            if (TCaComponent* comp = m->GetCaComponent(AOld))
                AUndo->AddRemovedDataObject(comp);
        shapes->Remove(AOld);
    };
    if (FSamePlaceIndex) {
        std::vector<std::pair<TCaBaseShape*, int>> near;
        FSamePlaceIndex->Near(QPointF(c->GetX(), c->GetY()), d, near);
        FSamePlaceIndex->Near(QPointF(X, Y), d, near);
        std::sort(near.begin(), near.end());
        for (size_t i = 0; i < near.size(); ++i) {
            TCaBaseShape* shape = near[i].first;
            if (shape == AShape)
                continue;
            FSamePlaceIndex->Remove(near[i].second);
            if (i + 1 < near.size() && near[i + 1].first == shape)
                continue;
            remove(shape);
        }
        return;
    }
    for (int i = shapes->Count() - 1; i >= 0; --i) {
        auto* shape = dynamic_cast<TCaBaseShape*>(shapes->GetItem(i));
        // Only point components: a pipe passing by is not a component at the same place.
        if (!shape || shape == AShape || !TCaDigitizerShapeList::IsPointComponent(shape))
            continue;
        const TCaPoint* q = TCaDigitizerShapeList::DeviceReferencePoint(shape);
        if (!q)
            continue;
        const bool nearNew = std::abs(q->GetX() - c->GetX()) <= d && std::abs(q->GetY() - c->GetY()) <= d;
        const bool nearPos = std::abs(q->GetX() - X) <= d && std::abs(q->GetY() - Y) <= d;
        if (nearNew || nearPos)
            remove(shape);
    }
}
