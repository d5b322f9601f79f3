/*
 * Finds the pairs of components on the current page that collide, and lists them.
 * CollectCompShapes makes one record for each shape that has an owning component; FindCrashes
 * takes likely pairs from TCaCrashPairIndex and puts them through the collision rules, the height
 * test and the plan geometry, in that order. RunCrashCheck turns each hit into a TCaCrashItem,
 * which keeps ID paths, so the components are looked up again when a row is pressed. That press
 * fills the lower list and scrolls the drawing to the crash point; a press in the lower list
 * locates one of the two components.
 */
#include "Forms/checks/unFrmCheckCrash.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaCrashRuleList.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/base/unCaCheckImageFormIntf.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/checks/unCheckPanelSupport.h"
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

QString ParamText(TCaComponent* AComp, const QString& ACode)
{
    // A missing list or parameter gives empty text, which the height range test treats as unknown
    // and turns down.
    TCaCompParamList* params = AComp->GetParamList();
    TCaCompParam* param = params ? params->GetItemByCode(ACode) : nullptr;
    return param ? param->GetParamResult() : QString();
}

TCaShapeLine* LineGraphic(const TCaDigitizerShape& AShape)
{
    return dynamic_cast<TCaShapeLine*>(AShape.ShapeGraphic());
}

TCaShapePoint* PointGraphic(const TCaDigitizerShape& AShape)
{
    return dynamic_cast<TCaShapePoint*>(AShape.ShapeGraphic());
}

TGPointF PointAt(const TCaPointList* APoints, int AIndex)
{
    const TCaPoint* p = APoints->GetPoint(AIndex);
    return {p->GetX(), p->GetY()};
}

// The half side of the point's box at the view's scale; a scale that is no size counts as 1.
double PointHalfSide(const TCaShapePoint& APoint, double AScale)
{
    return APoint.GetSideLength(AScale > 0 && std::isfinite(AScale) ? AScale : 1.0);
}

// The vertical range test: h between s and e, both ends included.
bool HeightInRange(const QString& AHeight, const QString& AStart, const QString& AEnd)
{
    if (AHeight.isEmpty() || AStart.isEmpty() || AEnd.isEmpty())
        return false;
    // The product is zero or negative exactly when h lies between the ends, whichever end is
    // larger. For 2.8 to 3.5, h = 3 gives 0.2 * -0.5 = -0.1 and passes, while h = 4 gives 1.2 *
    // 0.5 = 0.6 and fails.
    const double h = StrToFloat(AHeight);
    const double s = StrToFloat(AStart);
    const double e = StrToFloat(AEnd);
    return (h - s) * (h - e) <= 0;
}

bool IsNumberText(const QString& AText)
{
    double v = 0;
    return TryStrToFloat(AText, v);
}

// How far past a segment's extent on one axis (of that size) the intersection test still
// accepts a point: it zeroes products of the two distances to the ends below 1e-6.
double AxisReach(double AExtent)
{
    // This is the distance d that solves d * (d + extent) = 1e-6. An extent of 0 gives d = 0.001
    // and a reach of 0.002001; an extent of 100 gives about 1e-8, which is raised to 1e-6, so the
    // reach is 0.000003. The doubling and the added 1e-6 are spare margin.
    const double reach = (std::sqrt(AExtent * AExtent + 4e-6) - AExtent) / 2;
    return 2 * std::max(reach, 1e-6) + 1e-6;
}

// A box that would fill more cells than this is kept in a separate list, which bounds the memory
// and time one long line can take.
constexpr qint64 MaxCellsPerBox = 256;
// Cell numbers up to 1e9 stay below 2^31, so each fits its 32-bit half of the cell key.
constexpr double MaxCellCoord = 1e9;

} // namespace

// --- Records and collisions -------------------------------------------------------------------

TCaCompShape::TCaCompShape(TCaComponent* AComp, TCaDigitizerShape* AShape) : FComp(AComp), FDigitizerShape(AShape)
{
    // The kind decides which heights count: above 0 means one installation height, 0 means a range
    // from start to end. IsCrashByShape and the index both rely on this split. A component that
    // fits no branch gets no kind or heights here.
    const TDigitizerType type = AComp->GetDigitizerType();
    if (type == tdtLines) {
        FDigitizerType = 1;
        FInstallHeight = ParamText(AComp, QStringLiteral("安装高度"));
    } else if (type == tdtPoint && AComp->GetCompDirect() == cdHorizontal) {
        FDigitizerType = 2;
        FInstallHeight = ParamText(AComp, QStringLiteral("安装高度"));
    } else if (type == tdtPoint) {
        FDigitizerType = 0;
        FStartHeight = ParamText(AComp, QStringLiteral("起点标高"));
        FEndHeight = ParamText(AComp, QStringLiteral("终点标高"));
    }
}

void TCaCrashItem::SetCrashComp(TCaComponent* AComp1, TCaComponent* AComp2)
{
    // With either component missing the item stays as it was, with no half-filled pair of paths.
    if (!AComp1 || !AComp2)
        return;
    FCompIdPath1 = AComp1->GetIDPath();
    FCompIdPath2 = AComp2->GetIDPath();
    FSpec = AComp1->GetCompSpec() + QLatin1Char('/') + AComp2->GetCompSpec();
}

static TCaComponent* FindCompByPath(const QString& APath)
{
    // The search runs in the project of the open document. The result is null when there is none,
    // or when the path no longer leads to a component, so callers must test it.
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    return project && !APath.isEmpty() ? dynamic_cast<TCaComponent*>(project->FindItemByIDPath(APath)) : nullptr;
}

TCaComponent* TCaCrashItem::GetComp1() const { return FindCompByPath(FCompIdPath1); }

TCaComponent* TCaCrashItem::GetComp2() const { return FindCompByPath(FCompIdPath2); }

// --- The tests of one pair --------------------------------------------------------------------

void CollectCompShapes(TCaBluePrint* APage, TCaCompShapeList& AList)
{
    // Records keep the order of the page's shapes, and that order later fixes which component of a
    // pair comes first. A null page adds nothing.
    TCaDigitizerShapeList* shapes = APage ? APage->GetDigitizerShapeList() : nullptr;
    for (int i = 0; shapes && i < shapes->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
        auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
        if (comp)
            AList.push_back(std::make_unique<TCaCompShape>(comp, shape));
    }
}

bool IsLineCrossLine(const TCaDigitizerShape& A, const TCaDigitizerShape& B, TGPointF& P)
{
    const TCaPointList* pa = A.GetPointList();
    const TCaPointList* pb = B.GetPointList();
    if (!pa || !pb || pa->Count() < 2 || pb->Count() < 2)
        return false;
    // Each segment of one line is tried against each segment of the other, and the first crossing
    // found ends the search. A pair therefore yields at most one point, and P is left untouched
    // when there is none.
    for (int k = 0; k + 1 < pa->Count(); ++k) {
        const TGLineSeg s1{PointAt(pa, k), PointAt(pa, k + 1)};
        for (int m = 0; m + 1 < pb->Count(); ++m) {
            const TGLineSeg s2{PointAt(pb, m), PointAt(pb, m + 1)};
            // Segments that share an end point are joined there, as in a bend or branch, and do
            // not count as crossing. Only this pair of segments is passed over; the rest of both
            // lines is still tested.
            if (IsSameGPoint(s1.s, s2.s, 0) || IsSameGPoint(s1.s, s2.e, 0) || IsSameGPoint(s1.e, s2.s, 0)
                || IsSameGPoint(s1.e, s2.e, 0))
                continue;
            TGPointF q;
            if (LineSegIntersectPointEx(s1, s2, q, 0, 0)) {
                P = q;
                return true;
            }
        }
    }
    return false;
}

bool IsLineCrossPoint(const TCaDigitizerShape& ALine, const TCaDigitizerShape& APoint, double AScale, TGPointF& P)
{
    const TCaPointList* line = ALine.GetPointList();
    const TCaPointList* point = APoint.GetPointList();
    TCaShapePoint* graphic = PointGraphic(APoint);
    if (!line || !point || !graphic || line->Count() < 2 || point->Count() < 1)
        return false;
    const TGPointF c = PointAt(point, 0);
    const double a = PointHalfSide(*graphic, AScale);
    // The corners run round the box in order, as a polygon needs. A centre of (10, 20) with a = 2
    // gives (8, 18), (12, 18), (12, 22), (8, 22).
    const TArrayGPointF box{{c.x - a, c.y - a}, {c.x + a, c.y - a}, {c.x + a, c.y + a}, {c.x - a, c.y + a}};
    for (int k = 0; k + 1 < line->Count(); ++k)
        if (IsLineSegCrossPolygon({PointAt(line, k), PointAt(line, k + 1)}, box, 0, 0)) {
            // The point reported is the centre of the box, not the place where the line enters it.
            P = c;
            return true;
        }
    return false;
}

bool IsCrashByShape(const TCaCompShape& A, const TCaCompShape& B, double AScale, TGPointF& P)
{
    const int ka = A.FDigitizerType;
    const int kb = B.FDigitizerType;
    bool heights = false;
    // Two single heights are compared as text with no conversion; only a single height against a
    // range is converted to numbers. Two ranges match no branch, so two components of kind 0 do
    // not collide.
    if (ka > 0 && kb > 0)
        heights = A.FInstallHeight == B.FInstallHeight;
    else if (ka == 0 && kb > 0)
        heights = HeightInRange(B.FInstallHeight, A.FStartHeight, A.FEndHeight);
    else if (ka > 0 && kb == 0)
        heights = HeightInRange(A.FInstallHeight, B.FStartHeight, B.FEndHeight);
    if (!heights)
        return false;
    const TCaDigitizerShape& sa = *A.FDigitizerShape;
    const TCaDigitizerShape& sb = *B.FDigitizerShape;
    const bool lineA = LineGraphic(sa) != nullptr;
    const bool lineB = LineGraphic(sb) != nullptr;
    if (lineA && lineB)
        return IsLineCrossLine(sa, sb, P);
    if (lineA && PointGraphic(sb))
        return IsLineCrossPoint(sa, sb, AScale, P);
    // The arguments are swapped because the test wants the line first; the outcome does not depend
    // on the order of the pair.
    if (lineB && PointGraphic(sa))
        return IsLineCrossPoint(sb, sa, AScale, P);
    return false;
}

namespace {

// A record's collision rule and subclass, looked up once per run.
struct TRuleOf {
    TCaCrashRuleItem* Rule = nullptr;
    QString SubClass;
};

TRuleOf RuleOf(const TCaCrashRuleList& ARules, const TCaCompShape& ARecord)
{
    TRuleOf r;
    // The rule is found by speciality and subclass together and is null when the list has none for
    // them.
    r.SubClass = ARecord.FComp->GetCompSubClass();
    r.Rule = ARules.GetItemByCode(ARecord.FComp->GetCompSpec(), r.SubClass);
    return r;
}

bool RulesAllow(const TRuleOf& A, const TRuleOf& B)
{
    // A component without a rule collides with nothing.
    if (!A.Rule || !B.Rule)
        return false;
    // Two components under one rule item are judged by its self-crash setting alone; the settings
    // for other components play no part.
    if (A.Rule == B.Rule)
        return A.Rule->GetSelfCrash();
    // The empty subclass needs its own test, since contains() is true for an empty string and
    // would otherwise exclude every component without a subclass.
    const auto found = [](const QString& AText, const QString& ASub) { return !ASub.isEmpty() && AText.contains(ASub); };
    // Both sides must agree: each rule has to allow crashes with others and must not name the
    // other's subclass in its text. One refusal is enough to drop the pair.
    if (!A.Rule->GetCrashWithOther() || found(A.Rule->GetEspecial(), B.SubClass))
        return false;
    return B.Rule->GetCrashWithOther() && !found(B.Rule->GetEspecial(), A.SubClass);
}

} // namespace

bool IsCrashByRule(const TCaCrashRuleList& ARules, const TCaCompShape& A, const TCaCompShape& B, double AScale,
                   TGPointF& P)
{
    // Looks up both rules on each call, which suits a single pair; FindCrashes looks them up once
    // per record instead.
    return RulesAllow(RuleOf(ARules, A), RuleOf(ARules, B)) && IsCrashByShape(A, B, AScale, P);
}

// --- The index of the plan boxes --------------------------------------------------------------

TCaCrashPairIndex::TCaCrashPairIndex(const TCaCompShapeList& AList, double AScale)
{
    // Each record gets a kind: 0 has no usable box and is left out, 1 has a finite box, 2 has a
    // box that is not finite and is paired with every later record of kind 1 or 2.
    const int n = int(AList.size());
    FBoxes.assign(size_t(n), TBox{0, 0, 0, 0});
    FKind.assign(size_t(n), 0);
    bool ranges = false;
    bool heights = false;
    bool badText = false;
    std::vector<int> gridded;
    double sizeSum = 0;
    for (int i = 0; i < n; ++i) {
        const TCaCompShape& rec = *AList[size_t(i)];
        if (rec.FDigitizerType == 0 && !rec.FStartHeight.isEmpty() && !rec.FEndHeight.isEmpty()) {
            ranges = true;
            badText = badText || !IsNumberText(rec.FStartHeight) || !IsNumberText(rec.FEndHeight);
        } else if (rec.FDigitizerType > 0 && !rec.FInstallHeight.isEmpty()) {
            heights = true;
            badText = badText || !IsNumberText(rec.FInstallHeight);
        }
        if (rec.FDigitizerType < 0)
            continue;
        const TCaDigitizerShape& shape = *rec.FDigitizerShape;
        const TCaPointList* points = shape.GetPointList();
        TBox box{0, 0, 0, 0};
        if (LineGraphic(shape) && points && points->Count() >= 2) {
            // Starting from inside-out infinities lets the first segment set all four sides.
            box = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
            for (int k = 0; k + 1 < points->Count(); ++k) {
                const TGPointF s = PointAt(points, k);
                const TGPointF e = PointAt(points, k + 1);
                // The box must be at least as generous as the intersection test. One too large
                // costs only a needless test, but one too small would lose a real collision.
                const double rx = AxisReach(std::fabs(e.x - s.x));
                const double ry = AxisReach(std::fabs(e.y - s.y));
                box.Left = std::min(box.Left, std::min(s.x, e.x) - rx);
                box.Right = std::max(box.Right, std::max(s.x, e.x) + rx);
                box.Top = std::min(box.Top, std::min(s.y, e.y) - ry);
                box.Bottom = std::max(box.Bottom, std::max(s.y, e.y) + ry);
            }
        } else if (TCaShapePoint* point = PointGraphic(shape); point && points && points->Count() >= 1) {
            const TGPointF c = PointAt(points, 0);
            // The half side has to come from the same scale that FindCrashes later tests with, or
            // the index could leave out pairs that do collide.
            const double a = std::fabs(PointHalfSide(*point, AScale)) + 1e-6;
            box = {c.x - a, c.y - a, c.x + a, c.y + a};
        } else {
            continue;
        }
        FBoxes[size_t(i)] = box;
        // NaN or infinite coordinates cannot be turned into cell numbers, so such a record goes to
        // FWild and is left to the exact test.
        const bool finite = std::isfinite(box.Left) && std::isfinite(box.Top) && std::isfinite(box.Right)
            && std::isfinite(box.Bottom);
        if (!finite) {
            FKind[size_t(i)] = 2;
            FWild.push_back(i);
            continue;
        }
        FKind[size_t(i)] = 1;
        gridded.push_back(i);
        sizeSum += std::max(box.Right - box.Left, box.Bottom - box.Top);
    }
    // IsCrashByShape converts heights before it looks at the plan, so with all pairs tested
    // unreadable text is reached even when two shapes are far apart. The index would skip such a
    // pair and the conversion with it, so the caller is told to test all pairs.
    FNeedsAllPairs = ranges && heights && badText;
    if (gridded.empty())
        return;
    // The cell is as wide as the average longer side, so a typical box covers few cells: sides of
    // 2 and 4 give 3. The lower limit keeps the divisions below away from zero.
    FCell = std::max(sizeSum / double(gridded.size()), 1e-6);
    for (int i : gridded) {
        const TBox& box = FBoxes[size_t(i)];
        // This is tested on doubles, before the conversion to integers, which would be undefined
        // for values out of range.
        const bool far = std::fabs(box.Left / FCell) > MaxCellCoord || std::fabs(box.Right / FCell) > MaxCellCoord
            || std::fabs(box.Top / FCell) > MaxCellCoord || std::fabs(box.Bottom / FCell) > MaxCellCoord;
        qint64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!far)
            CellRange(box, x1, y1, x2, y2);
        // Counts the cells covered: 20 by 13 makes 260, above the limit of 256, so that box goes
        // to FWide. The far test above keeps this product within 64 bits.
        if (far || (x2 - x1 + 1) * (y2 - y1 + 1) > MaxCellsPerBox) {
            FWide.push_back(i);
            continue;
        }
        // Adding 2^31 makes negative cell numbers positive before the two are packed into one key,
        // x in the high half and y in the low half. Cell (-1, 2) is stored as 2147483647 and
        // 2147483650.
        for (qint64 x = x1; x <= x2; ++x)
            for (qint64 y = y1; y <= y2; ++y)
                FCells.emplace_back((quint64(x + (qint64(1) << 31)) << 32) | quint64(y + (qint64(1) << 31)), i);
    }
    // Sorted by key and then by record number, which the binary search in Candidates relies on.
    // FWide and FWild need no sort, as they were filled in rising order.
    std::sort(FCells.begin(), FCells.end());
}

void TCaCrashPairIndex::CellRange(const TBox& ABox, qint64& AX1, qint64& AY1, qint64& AX2, qint64& AY2) const
{
    // Needs FCell to be set. That holds for any record of kind 1, and the callers ask for no
    // other.
    AX1 = qint64(std::floor(ABox.Left / FCell));
    AX2 = qint64(std::floor(ABox.Right / FCell));
    AY1 = qint64(std::floor(ABox.Top / FCell));
    AY2 = qint64(std::floor(ABox.Bottom / FCell));
}

bool TCaCrashPairIndex::Meet(int A, int B) const
{
    // A box that is not finite cannot be compared, so it meets everything. Otherwise boxes that
    // merely touch count as meeting.
    if (FKind[size_t(A)] == 2 || FKind[size_t(B)] == 2)
        return true;
    const TBox& a = FBoxes[size_t(A)];
    const TBox& b = FBoxes[size_t(B)];
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

void TCaCrashPairIndex::Candidates(int AIndex, std::vector<int>& AOut) const
{
    // Gives only records after AIndex, in rising order and without repeats, so each pair comes up
    // once and in the order a plain double loop would give.
    AOut.clear();
    const int n = int(FKind.size());
    if (AIndex < 0 || AIndex >= n || FKind[size_t(AIndex)] == 0)
        return;
    const bool wide = std::binary_search(FWide.begin(), FWide.end(), AIndex);
    // Wild and wide records are not in the cells, so their partners are found by a scan of all
    // later records.
    if (FKind[size_t(AIndex)] == 2 || wide) {
        for (int j = AIndex + 1; j < n; ++j)
            if (FKind[size_t(j)] != 0 && Meet(AIndex, j))
                AOut.push_back(j);
        return;
    }
    qint64 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    CellRange(FBoxes[size_t(AIndex)], x1, y1, x2, y2);
    for (qint64 x = x1; x <= x2; ++x)
        for (qint64 y = y1; y <= y2; ++y) {
            const quint64 key = (quint64(x + (qint64(1) << 31)) << 32) | quint64(y + (qint64(1) << 31));
            // Starting at AIndex + 1 skips this record and the earlier ones in the cell. For
            // records 3, 7 and 9 in a cell and AIndex 7, the search begins at 9.
            auto it = std::lower_bound(FCells.begin(), FCells.end(), std::make_pair(key, AIndex + 1));
            for (; it != FCells.end() && it->first == key; ++it)
                if (Meet(AIndex, it->second))
                    AOut.push_back(it->second);
        }
    // Wide and wild records have to be added by hand, as no cell holds them.
    for (int j : FWide)
        if (j > AIndex && Meet(AIndex, j))
            AOut.push_back(j);
    for (auto it = std::upper_bound(FWild.begin(), FWild.end(), AIndex); it != FWild.end(); ++it)
        AOut.push_back(*it);
    // Two boxes that share several cells are found once in each, so the repeats are removed here.
    std::sort(AOut.begin(), AOut.end());
    AOut.erase(std::unique(AOut.begin(), AOut.end()), AOut.end());
}

void FindCrashes(const TCaCompShapeList& AList, const TCaCrashRuleList& ARules, double AScale, bool AAllPairs,
                 const std::function<void(int, int, const TGPointF&)>& AOnCrash, const std::function<void()>& AStep)
{
    const int n = int(AList.size());
    std::unique_ptr<TCaCrashPairIndex> index;
    // No index means that every pair is tested, either because the caller asked for it or because
    // the height texts require it.
    if (!AAllPairs) {
        index = std::make_unique<TCaCrashPairIndex>(AList, AScale);
        if (index->NeedsAllPairs())
            index.reset();
    }
    std::vector<TRuleOf> rules;
    // Entry i belongs to record i of AList, so both must keep the same order.
    rules.reserve(size_t(n));
    for (const auto& record : AList)
        rules.push_back(RuleOf(ARules, *record));
    std::vector<int> candidates;
    const auto test = [&](int i, int j) {
        TGPointF p;
        // The rules come first, so a pair they exclude never has its heights converted or its
        // geometry computed.
        if (RulesAllow(rules[size_t(i)], rules[size_t(j)]) && IsCrashByShape(*AList[size_t(i)], *AList[size_t(j)], AScale, p))
            AOnCrash(i, j, p);
    };
    for (int i = 0; i < n; ++i) {
        // Called once per record, not per pair, and may be left empty.
        if (AStep)
            AStep();
        if (!index) {
            for (int j = i + 1; j < n; ++j)
                test(i, j);
            continue;
        }
        index->Candidates(i, candidates);
        for (int j : candidates)
            test(i, j);
    }
}

// --- The panel --------------------------------------------------------------------------------

TfrmCheckCrash::TfrmCheckCrash(QWidget* AParent)
    : TCaCheckForm(QStringLiteral("TfrmCheckCrash"), QStringLiteral("碰撞检查"), AParent),
      zqgCrashComp(new TZephraGrid(this)), lbCrashComp(new QListWidget(this)),
      btnRefresh(new QPushButton(QStringLiteral("刷新"), this)), btnExit(new QPushButton(QStringLiteral("退出"), this)),
      zdpCrashComp(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpCrashComp"), QStringLiteral("frmCheckCrash"))),
      FDataView(std::make_unique<TPlainDataView>()), FCrashList(std::make_unique<TCaCrashList>())
{
    resize(305, 444);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zqgCrashComp, 1);
    lbCrashComp->setFixedHeight(64);
    layout->addWidget(lbCrashComp);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnRefresh);
    bottom->addWidget(btnExit);
    layout->addLayout(bottom);

    AddGridColumns(zqgCrashComp, zdpCrashComp.get(), {{"Index", "名称", 100}, {"Spec", "专业", 176}});
    for (int i = 0; i < zqgCrashComp->Columns()->Count(); ++i)
        zqgCrashComp->Columns()->GetColumn(i)->SetCanEdit(false);
    zqgCrashComp->SetFixedCols(0);
    zqgCrashComp->SetDefaultRowHeight(18);
    TZephraDataProvider* provider = zdpCrashComp.get();
    provider->OnGetProviderText = [provider](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        // The name is made from the row number, so the first row reads 碰撞1. Asking for the object
        // of row 0 keeps an empty list from showing a number.
        if (ARow >= 0 && AField == QStringLiteral("Index") && provider->GetRowDataObj(0)) {
            AValue = QStringLiteral("碰撞") + QString::number(ARow + 1);
            AResult = 0;
        }
    };
    // Selecting a cell stores the row and its item, and the mouse handler then uses the row up. A
    // press with no stored row does nothing.
    zqgCrashComp->OnSelectCell = [this](TZephraGrid*, int, int ARow, bool&) {
        FSelectRow = ARow;
        FCrashItem = GetCrashItemByRow(ARow);
    };
    zqgCrashComp->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        zqgCrashCompMouseDown();
    };
    LinkGridToView(zqgCrashComp, provider, FDataView.get());
    connect(lbCrashComp, &QListWidget::itemPressed, this, [this] { lbCrashCompMouseDown(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshCrashList(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

TfrmCheckCrash::~TfrmCheckCrash()
{
    // Runs while the provider, view and crash list still exist; they are freed right after this
    // body, before the grid.
    SetImageForm(nullptr);
    UnlinkGridFromView(zqgCrashComp, zdpCrashComp.get(), FDataView.get());
}

void TfrmCheckCrash::GetData(TObject* AProject)
{
    RunCheck(AProject);
    FProject = dynamic_cast<TCaProject*>(AProject);
    RefreshCrashList();
}

void TfrmCheckCrash::Clear()
{
    // Only the grid and the selection let go here; the items stay in FCrashList until the next
    // run.
    BindCrashList(false);
    FSelectRow = -1;
    FCrashItem = nullptr;
}

void TfrmCheckCrash::BindCrashList(bool AShow)
{
    checkpanels::BindGrid(FDataView.get(), zdpCrashComp.get(), zqgCrashComp, AShow ? FCrashList.get() : nullptr);
}

TCaCrashItem* TfrmCheckCrash::GetCrashItemByRow(int ARow) const
{
    // Row 0 is the heading. A row without a record also gives null, through the cast.
    if (ARow <= 0)
        return nullptr;
    return dynamic_cast<TCaCrashItem*>(zdpCrashComp->GetRowDataObj(zqgCrashComp->RawToProviderRow(ARow)));
}

double TfrmCheckCrash::ViewScale() const
{
    auto* view = dynamic_cast<ICaCheckImageForm*>(GetImageFormRef());
    // The image form's own proxy is preferred, then the shared one, then a scale of 1. The scale
    // sets the size of the point boxes, so it can change which points collide.
    TCaImageProxy* proxy = view ? view->GetCaImageProxy() : TCaImageMediator::GetInstance().GetImageProxy();
    return proxy ? proxy->GetScale() : 1.0;
}

void TfrmCheckCrash::RefreshCrashList()
{
    lbCrashComp->clear();
    FSelectRow = -1;
    FCrashItem = nullptr;
    if (!FProject)
        return;
    TCaBluePrintList* pages = checkpanels::PagesOf(FProject);
    TCaBluePrint* page = pages ? pages->GetCurrent() : nullptr;
    TCaCrashRuleList* rules = FProject->GetCrashRuleList();
    // The rule list is created the first time a project without one is checked.
    if (!rules)
        rules = FProject->CreateCrashRuleList();
    if (!page || !rules) {
        BindCrashList(false);
        FCrashList->Clear();
        return;
    }
    try {
        RunCrashCheck(page, rules);
    } catch (const ECaException& e) {
        // The run freed what it had found; the grid shows none of it.
        BindCrashList(false);
        FCrashList->Clear();
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    BindCrashList(true);
}

void TfrmCheckCrash::RunCrashCheck(TCaBluePrint* APage, TCaCrashRuleList* ARules)
{
    if (!APage || !ARules)
        return;
    ShowBusyProgress(QStringLiteral("正在进行碰撞检查，请稍候...."), false, true);
    TCaCompShapeList records;
    struct TEnd {
        TCaProject* Project;
        TPrjStatus Status;
        // Restores the earlier project status and hides the progress window on every exit,
        // including a raise out of FindCrashes.
        ~TEnd()
        {
            if (Project)
                Project->SetPrjStatus(Status);
            HideBusyProgress(true);
        }
    } end{FProject, FProject ? FProject->GetPrjStatus() : psRunning};
    ProcessAppMessages();
    if (FProject)
        FProject->SetPrjStatus(psBusy);
    // The grid is unbound before the list is emptied, so it has no rows left that refer to removed
    // items.
    BindCrashList(false);
    FCrashList->Clear();
    TCaDigitizerShapeList* shapes = APage->GetDigitizerShapeList();
    SetBusyProgressMax(shapes ? shapes->Count() : 0);
    StepBusyProgressBy(1);
    CollectCompShapes(APage, records);
    FindCrashes(
        records, *ARules, ViewScale(), false,
        [&](int i, int j, const TGPointF& P) {
            auto item = std::make_unique<TCaCrashItem>();
            item->SetCrashComp(records[size_t(i)]->FComp, records[size_t(j)]->FComp);
            item->FInterPoint = P;
            // The list takes the item over only when Add accepts it; a refused item is freed by
            // its unique_ptr.
            if (FCrashList->Add(item.get()) >= 0)
                (void)item.release();
        },
        [] { StepBusyProgressBy(1); });
}

void TfrmCheckCrash::zqgCrashCompMouseDown()
{
    if (FSelectRow >= 0 && FCrashItem) {
        lbCrashComp->clear();
        TCaComponent* comp1 = FCrashItem->GetComp1();
        TCaComponent* comp2 = FCrashItem->GetComp2();
        // If either component can no longer be found, the list is out of date and the whole check
        // is run again.
        if (comp1 && comp2) {
            for (TCaComponent* comp : {comp1, comp2})
                lbCrashComp->addItem(QStringList{comp->GetCompSpec(), comp->GetCompCategory(), comp->GetCompSubClass(),
                                                 comp->GetName()}
                                         .join(QLatin1Char('/')));
            // The point is copied and the row used up before the drawing moves, because
            // LocateCrashPoint handles messages: another press or a refresh meanwhile could
            // replace FCrashItem.
            const TGPointF p = FCrashItem->FInterPoint;
            FSelectRow = -1;
            LocateCrashPoint(p.x, p.y);
        } else {
            FSelectRow = -1;
            RefreshCrashList();
        }
    }
    FSelectRow = -1;
}

void TfrmCheckCrash::lbCrashCompMouseDown()
{
    const int line = lbCrashComp->currentRow();
    if (!FCrashItem || line < 0)
        return;
    TCaComponent* comp = line == 0 ? FCrashItem->GetComp1() : FCrashItem->GetComp2();
    if (IImageForm* view = GetImageFormRef(); view && comp)
        view->LocateShapeBy(comp, false, true);
}

void TfrmCheckCrash::LocateCrashPoint(double X, double Y)
{
    auto* view = dynamic_cast<ICaCheckImageForm*>(GetImageFormRef());
    TCaImageProxy* proxy = view ? view->GetCaImageProxy() : TCaImageMediator::GetInstance().GetImageProxy();
    if (!proxy)
        return;
    const double s = proxy->GetScale();
    // Shifts the scaled point to the middle of the screen. With no offset, scale 2, X = 100 and a
    // width of 800, h = -200 + 400 = 200, which puts the point at 200 + 200 = 400.
    const double h = -proxy->GetOriOffsetX() * s - X * s + double(proxy->GetScreenWidth() / 2);
    const double v = -proxy->GetOriOffsetY() * s - Y * s + double(proxy->GetScreenHeight() / 2);
    proxy->ScrollTo(float(h), float(v));
    // Without a check view the drawing is still scrolled, but the steps that mark the point are
    // left out.
    if (!view)
        return;
    view->UpdateFrm();
    // Waits about 100 ms while messages are still handled, so the window can repaint; the 1 ms
    // sleep keeps the loop from taking a whole processor core.
    const auto wait = [] {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() <= 100) {
            ProcessAppMessages();
            QThread::msleep(1);
        }
    };
    wait();
    // Splint is called six times with a wait after each, so with the wait before the loop the
    // method takes at least 0.7 seconds to return.
    for (int pass = 0; pass < 6; ++pass) {
        ProcessAppMessages();
        view->Splint(X, Y);
        wait();
    }
}
