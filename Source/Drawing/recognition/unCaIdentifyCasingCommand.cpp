/*
 * Finds where pipes pass through walls and places casings there: a left click picks a sample wall,
 * and one right click runs the recognition and then the layout. The recognition turns the
 * drawing's entities that match the sample into walls, gathers the pipe shapes, and intersects the
 * two into a list of wall points. The intersecting goes through a uniform grid over the wall
 * pieces, built once per recognition; it only narrows the candidates, and exact geometry tests
 * decide. Whether the sample is a block or a line steers the whole run: a block is tested as a box
 * and yields its centre, a line wall yields the intersection itself.
 */
#include "Drawing/recognition/unCaIdentifyCasingCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// A null pointer fails both casts, so null is simply not a wall.
bool IsLineWall(const TsgDXFEntity* E)
{
    return dynamic_cast<const TsgDXFLine*>(E) || dynamic_cast<const TsgCADBasePolyline*>(E);
}

bool IsSampleKind(const TsgDXFEntity* E) { return dynamic_cast<const TsgDXFInsert*>(E) || IsLineWall(E); }

struct TBox {
    double X0, Y0, X1, Y1;
};

// Puts the corners in order, so X0 <= X1 and Y0 <= Y1 whichever way the segment runs; Overlap
// relies on this.
TBox BoxOf(const TGPointF& A, const TGPointF& B)
{
    return {std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y)};
}

// Points (2,5) and (4,1) give {2,1,4,5}. With no points the box stays inside out, its minimum
// above its maximum, so it must not be merged into an extent.
TBox BoxOf(const TArrayGPointF& APoints)
{
    TBox b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
           -std::numeric_limits<double>::max()};
    for (const TGPointF& p : APoints) {
        b.X0 = std::min(b.X0, p.x);
        b.Y0 = std::min(b.Y0, p.y);
        b.X1 = std::max(b.X1, p.x);
        b.Y1 = std::max(b.Y1, p.y);
    }
    return b;
}

// The comparisons include equality, so boxes that merely touch still count: a pipe ending at x =
// 10 on a wall at x = 10 goes on to the exact test.
bool Overlap(const TBox& A, const TBox& B) { return A.X0 <= B.X1 && B.X0 <= A.X1 && A.Y0 <= B.Y1 && B.Y0 <= A.Y1; }

} // namespace

// --- The grid ----------------------------------------------------------------------------------

// Each wall segment (block walls: the box, as segment -1) sits in the cells its path covers;
// items covering too many cells are kept aside and met by every query.
struct TCaWallCrossingFinder::TGrid {
    // Wall indexes the finder's wall list; a Seg of 0 or more joins points Seg and Seg + 1 of that
    // wall. Box is kept for the cheap overlap test after a query.
    struct TItem {
        int Wall;
        int Seg;
        TBox Box;
    };
    std::vector<TItem> Items;
    // Maps a packed cell key to indexes into Items; only cells that hold something exist, so a
    // large, sparse drawing costs no memory for its empty area.
    std::unordered_map<qint64, std::vector<int>> Cells;
    std::vector<int> Wide;
    double Cell = 0;
    double X0 = 0, Y0 = 0;
    // Mark[i] equals Stamp when item i was already met in the running query, which saves clearing
    // the marks between queries. Both change inside const queries, so queries on one grid must not
    // be nested or run in parallel.
    mutable std::vector<unsigned> Mark;
    mutable unsigned Stamp = 0;

    // Column in the high 32 bits, row in the low 32. The mask stops a negative row from spilling
    // its sign bits into the column: (1, -1) gives 0x1ffffffff.
    static qint64 Key(qint64 X, qint64 Y) { return (X << 32) ^ (Y & 0xffffffffLL); }
    // Floor, not truncation, keeps cells equally wide on both sides of the origin: with a cell of
    // 10, offset -1 falls in cell -1 and offset 25 in cell 2.
    qint64 CellOf(double V, double O) const { return qint64(std::floor((V - O) / Cell)); }

    // The cells a segment (or a box, for a degenerate path) passes through, columns by column;
    // false when they are more than ALimit.
    template <typename F>
    bool Cover(const TGPointF& A, const TGPointF& B, bool ABox, qint64 ALimit, const F& AVisit) const
    {
        const TBox b = BoxOf(A, B);
        // A millionth of a cell of slack enters geometry lying on a cell border into the cells on
        // both sides, so a wall and a pipe that meet exactly there still share a cell despite
        // rounding.
        const double eps = Cell * 1e-6;
        const qint64 cx0 = CellOf(b.X0 - eps, X0), cx1 = CellOf(b.X1 + eps, X0);
        const qint64 cy0 = CellOf(b.Y0 - eps, Y0), cy1 = CellOf(b.Y1 + eps, Y0);
        // An upright segment would divide by zero in the slope below, and a level one fills the
        // cells of its box anyway. The count is checked before the first visit.
        if (ABox || A.x == B.x || A.y == B.y) {
            if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > ALimit)
                return false;
            for (qint64 x = cx0; x <= cx1; ++x)
                for (qint64 y = cy0; y <= cy1; ++y)
                    AVisit(Key(x, y));
            return true;
        }
        // Keys are gathered first and visited only once the limit has held, so a false result
        // means that no cell was visited. Add relies on this to move an item to Wide without
        // leaving traces in Cells.
        std::vector<qint64> keys;
        // With a cell of 10 and origin 0, (1,1) to (25,13) has slope 0.5: column 0 covers y 1 to
        // 5.5, row 0; column 1 covers 5.5 to 10.5, rows 0 and 1; column 2 covers 10.5 to 13, row
        // 1. That is four cells instead of the six of its box.
        const double slope = (B.y - A.y) / (B.x - A.x);
        for (qint64 x = cx0; x <= cx1; ++x) {
            // The part of the segment inside this column, clipped to the segment's own ends so
            // that the slope is not carried beyond them.
            const double xa = std::max(b.X0, X0 + double(x) * Cell) - eps;
            const double xb = std::min(b.X1, X0 + double(x + 1) * Cell) + eps;
            const double ya = A.y + (xa - A.x) * slope, yb = A.y + (xb - A.x) * slope;
            // Rows are clamped to those of the segment's box, since the slack multiplied by a
            // steep slope could reach past them.
            const qint64 ly = std::max(cy0, CellOf(std::min(ya, yb) - eps, Y0));
            const qint64 hy = std::min(cy1, CellOf(std::max(ya, yb) + eps, Y0));
            for (qint64 y = ly; y <= hy; ++y) {
                keys.push_back(Key(x, y));
                if (qint64(keys.size()) > ALimit)
                    return false;
            }
        }
        for (qint64 k : keys)
            AVisit(k);
        return true;
    }
    // The index must be taken before the push. A piece that covers more than 4096 cells goes to
    // Wide, which bounds the memory one long wall can take.
    void Add(int AWall, int ASeg, const TGPointF& A, const TGPointF& B, bool ABox)
    {
        const int index = int(Items.size());
        Items.push_back({AWall, ASeg, BoxOf(A, B)});
        if (!Cover(A, B, ABox, 4096, [&](qint64 k) { Cells[k].push_back(index); }))
            Wide.push_back(index);
    }
    // The items near the segment, each once; false when the walk would be too wide, and then
    // every item is near.
    template <typename F>
    void Query(const TGPointF& A, const TGPointF& B, const F& AVisit) const
    {
        if (Items.empty())
            return;
        // When the counter wraps to 0, old marks could equal a new stamp and hide items, so the
        // marks are cleared and counting restarts at 1, a value that no cleared mark holds.
        if (++Stamp == 0) {
            std::fill(Mark.begin(), Mark.end(), 0u);
            Stamp = 1;
        }
        // One item can sit in several of the cells walked, and the mark lets it through to the
        // visitor once.
        const auto visit = [&](int i) {
            if (Mark[size_t(i)] != Stamp) {
                Mark[size_t(i)] = Stamp;
                AVisit(i);
            }
        };
        std::vector<qint64> keys;
        // Past about as many cells as there are items, walking the cells costs more than visiting
        // every item, so the query falls back to the full list. The result is then larger but
        // misses nothing.
        if (Cell <= 0 || !Cover(A, B, false, qint64(Items.size()) + 16, [&](qint64 k) { keys.push_back(k); })) {
            for (int i = 0; i < int(Items.size()); ++i)
                visit(i);
            return;
        }
        for (qint64 k : keys)
            if (const auto it = Cells.find(k); it != Cells.end())
                for (int i : it->second)
                    visit(i);
        // Wide items are in no cell, so without this loop long walls would be missed.
        for (int i : Wide)
            visit(i);
    }
};

// Two passes: the first measures extent and total length to choose the cell size, the second
// enters the pieces. The finder keeps pointers to the walls and reads their points again in its
// queries, so the walls must outlive it unchanged.
TCaWallCrossingFinder::TCaWallCrossingFinder(const std::vector<const TCaWall*>& AWalls)
    : FWalls(AWalls), FGrid(std::make_unique<TGrid>())
{
    TGrid& g = *FGrid;
    TBox extent{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                -std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    size_t segs = 0;
    double length = 0;
    for (const TCaWall* w : FWalls) {
        const TBox b = w->IsBlock() ? BoxOf(w->FBox) : BoxOf(TArrayGPointF(w->FPointList.begin(), w->FPointList.end()));
        // A line wall with fewer than two points has no segment, and with no points its box is
        // inside out, so it must not shape the extent.
        if (w->IsBlock() || w->FPointList.size() >= 2) {
            extent = {std::min(extent.X0, b.X0), std::min(extent.Y0, b.Y0), std::max(extent.X1, b.X1),
                      std::max(extent.Y1, b.Y1)};
        }
        if (w->IsBlock()) {
            ++segs;
            length += std::max(b.X1 - b.X0, b.Y1 - b.Y0);
        }
        for (size_t i = 1; i < w->FPointList.size(); ++i) {
            ++segs;
            length += std::hypot(w->FPointList[i].x - w->FPointList[i - 1].x, w->FPointList[i].y - w->FPointList[i - 1].y);
        }
    }
    // With no pieces the grid stays empty and queries return at once, so the cell size of 0 is
    // never divided by.
    if (segs == 0 || !std::isfinite(extent.X0) || !std::isfinite(extent.X1))
        return;
    // Cells about the size of a wall piece, no fewer than the pieces would fill evenly.
    const double area = std::max(extent.X1 - extent.X0, 1.0) * std::max(extent.Y1 - extent.Y0, 1.0);
    // The larger of the even-fill size and the mean piece length wins. Four pieces of 100 around a
    // 100 by 100 square give sqrt(10000 / 4) = 50 and 400 / 4 = 100, so cells are 100 wide.
    g.Cell = std::max({std::sqrt(area / double(segs)), length / double(segs), 1e-6});
    g.X0 = extent.X0;
    g.Y0 = extent.Y0;
    for (int w = 0; w < int(FWalls.size()); ++w) {
        const TCaWall* wall = FWalls[size_t(w)];
        if (wall->IsBlock()) {
            const TBox b = BoxOf(wall->FBox);
            g.Add(w, -1, {b.X0, b.Y0}, {b.X1, b.Y1}, true);
        }
        for (size_t i = 1; i < wall->FPointList.size(); ++i)
            g.Add(w, int(i - 1), wall->FPointList[i - 1], wall->FPointList[i], false);
    }
    // Must follow the last Add, as queries index the marks by item number.
    g.Mark.assign(g.Items.size(), 0u);
}

TCaWallCrossingFinder::~TCaWallCrossingFinder() = default;

// Counts the distinct wall pieces the grid offers for a segment, not the crossings; it shows how
// well the grid narrows the search.
int TCaWallCrossingFinder::QueryCount(const TGPointF& A, const TGPointF& B) const
{
    int n = 0;
    FGrid->Query(A, B, [&](int) { ++n; });
    return n;
}

// Yields at most one crossing per pair of pipe and wall, however many segments of the pipe meet
// the block. The point is the block's centre, not the place where the pipe enters.
std::vector<TCaWallCrossingFinder::TCrossing>
TCaWallCrossingFinder::BlockCrossings(const std::vector<std::vector<TGPointF>>& APipes) const
{
    std::vector<TCrossing> out;
    for (int p = 0; p < int(APipes.size()); ++p) {
        const std::vector<TGPointF>& pts = APipes[size_t(p)];
        // The walls near the pipe, each tested once with every segment in order as the walk does.
        std::vector<int> walls;
        for (size_t i = 1; i < pts.size(); ++i) {
            const TBox seg = BoxOf(pts[i - 1], pts[i]);
            FGrid->Query(pts[i - 1], pts[i], [&](int k) {
                const TGrid::TItem& item = FGrid->Items[size_t(k)];
                if (item.Seg == -1 && Overlap(seg, item.Box))
                    walls.push_back(item.Wall);
            });
        }
        // Neighbouring segments of a pipe often meet the same block; sorting brings the repeats
        // together so that unique can drop them.
        std::sort(walls.begin(), walls.end());
        walls.erase(std::unique(walls.begin(), walls.end()), walls.end());
        for (int w : walls) {
            const TCaWall* wall = FWalls[size_t(w)];
            for (size_t i = 1; i < pts.size(); ++i)
                if (IsLineSegCrossPolygon(TGLineSeg{pts[i - 1], pts[i]}, wall->FBox, 0, 0)) {
                    out.push_back({p, w, wall->FCenterPoint});
                    break;
                }
        }
    }
    // Crossings were found pipe by pipe but are handed out wall by wall: (pipe 0, wall 1) found
    // before (pipe 1, wall 0) comes after it here.
    std::stable_sort(out.begin(), out.end(), [](const TCrossing& A, const TCrossing& B) {
        return A.Wall != B.Wall ? A.Wall < B.Wall : A.Pipe < B.Pipe;
    });
    return out;
}

// Gives at most one crossing per wall for this pipe, ordered by wall index and not by position
// along the pipe.
std::vector<TCaWallCrossingFinder::TCrossing> TCaWallCrossingFinder::LineCrossings(int APipe,
                                                                                    const std::vector<TGPointF>& APoints) const
{
    // (wall, pipe segment, wall segment) of the pieces whose boxes meet: the plain walk's first
    // intersection of a wall is the first of these, in that order, that intersects.
    struct TPair {
        int Wall, PipeSeg, WallSeg;
    };
    std::vector<TPair> pairs;
    for (size_t i = 1; i < APoints.size(); ++i) {
        const TBox seg = BoxOf(APoints[i - 1], APoints[i]);
        FGrid->Query(APoints[i - 1], APoints[i], [&](int k) {
            const TGrid::TItem& item = FGrid->Items[size_t(k)];
            if (item.Seg >= 0 && Overlap(seg, item.Box))
                pairs.push_back({item.Wall, int(i - 1), item.Seg});
        });
    }
    std::sort(pairs.begin(), pairs.end(), [](const TPair& A, const TPair& B) {
        return A.Wall != B.Wall ? A.Wall < B.Wall : A.PipeSeg != B.PipeSeg ? A.PipeSeg < B.PipeSeg : A.WallSeg < B.WallSeg;
    });
    std::vector<TCrossing> out;
    // The pairs are sorted by wall, so remembering the last wall hit is enough to skip its
    // remaining pairs. A pair that does not intersect leaves it unchanged, and the next pair of
    // that wall is tried.
    int done = -1;
    for (const TPair& pr : pairs) {
        if (pr.Wall == done)
            continue;
        const std::vector<TGPointF>& w = FWalls[size_t(pr.Wall)]->FPointList;
        TGPointF hit{};
        if (LineSegIntersectPointEx(TGLineSeg{APoints[size_t(pr.PipeSeg)], APoints[size_t(pr.PipeSeg) + 1]},
                                    TGLineSeg{w[size_t(pr.WallSeg)], w[size_t(pr.WallSeg) + 1]}, hit, 0, 0)) {
            out.push_back({APipe, pr.Wall, hit});
            done = pr.Wall;
        }
    }
    return out;
}

// --- The command -------------------------------------------------------------------------------

TCaIdentifyCasingCommand::TCaIdentifyCasingCommand()
{
    const QString path = SysDataPath() + CaConsts::HardwareManualDBFile;
    FDECon = QFileInfo::exists(path) ? TUniDACFactory::GetInstance()->OpenDB(path) : nullptr;
    if (!FDECon)
        MessageDlg(QStringLiteral("打开五金手册出错"), mtCustom, MsgDlgButtons({mbOK}));
}

TCaIdentifyCasingCommand::~TCaIdentifyCasingCommand() = default;

// The blueprint is taken once here and used for the rest of the command; while it is null a right
// click does nothing.
bool TCaIdentifyCasingCommand::DoStart()
{
    EnsureSelection();
    FBluePrint = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    return TCaBaseCADCommand::DoStart();
}

QString TCaIdentifyCasingCommand::GetDrawingHint()
{
    return FWallList.empty() ? QStringLiteral("请选择墙，右键开始识别，ESC取消！") : QStringLiteral("右键开始布置构件，ESC取消");
}

// A second click on the sample drops it and a click on another entity replaces it. A click that
// hits nothing suitable keeps the current sample. Once walls have been collected the sample is
// fixed.
void TCaIdentifyCasingCommand::MouseDown(TMouseButton Button, TShiftState, int, int, TGPointF BluePrintPoint)
{
    if (Button != mbLeft || !FWallList.empty() || !FImageCADOper)
        return;
    TsgDXFEntity* e = FImageCADOper->PickupEntity(BluePrintPoint.x, BluePrintPoint.y);
    if (!IsSampleKind(e))
        return;
    FWallEntity = e == FWallEntity ? nullptr : e;
    if (FImageCADOper->RepaintImageEvent)
        FImageCADOper->RepaintImageEvent();
}

void TCaIdentifyCasingCommand::MouseUp(TMouseButton Button, TShiftState, int, int, TGPointF)
{
    if (Button != mbRight)
        return;
    TCaProject* prj = FImageMediator ? FImageMediator->GetDataObj() : nullptr;
    if (!prj || !FBluePrint)
        return;
    // The set is checked only when a sample exists; without one, IdentifyCasings tells the user to
    // pick a wall. A refusal returns before the project turns busy, and the command stays active
    // for another try.
    if (FWallEntity) {
        if (const QString refused = CheckCurrentSet(); !refused.isEmpty()) {
            MessageDlg(refused, mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
    }
    const TPrjStatus old = prj->GetPrjStatus();
    prj->SetPrjStatus(psBusy);
    // The destructor puts the old status back on every way out of the function, including the
    // early return below and an exception.
    struct TRestore {
        TCaProject* P;
        TPrjStatus S;
        ~TRestore() { P->SetPrjStatus(S); }
    } restore{prj, old};
    if (!IdentifyCasings())
        return;
    // All or nothing: one specialty without a reserve length rule for wall casings stops the whole
    // layout. The command still finishes afterwards.
    if (const QStringList missing = SpecsWithoutRules(); !missing.isEmpty()) {
        MessageDlg(QStringLiteral("专业“%1”没有穿墙套管规格型号设置的预留长度规则，未布置套管！").arg(missing.join(QStringLiteral("、"))),
                   mtInformation, MsgDlgButtons({mbOK}));
    } else {
        LayoutCasings();
    }
    SetCommandState(cmsFinish);
    if (FImageCADOper && FImageCADOper->RepaintImageEvent)
        FImageCADOper->RepaintImageEvent();
}

void TCaIdentifyCasingCommand::DrawToBuffer(TBitmap32& Buffer, int, int, TGPointF)
{
    if (!FImageCADOper || !FWallEntity)
        return;
    if (dynamic_cast<const TsgDXFInsert*>(FWallEntity)) {
        FImageCADOper->DrawEntityRect(Buffer, FWallEntity);
    } else if (const auto* line = dynamic_cast<const TsgDXFLine*>(FWallEntity)) {
        FImageCADOper->DrawLineRect(Buffer, line->Point, line->Point1);
    } else if (const auto* poly = dynamic_cast<const TsgCADBasePolyline*>(FWallEntity)) {
        for (int i = 1; i < poly->PolyPointCount(); ++i)
            FImageCADOper->DrawLineRect(Buffer, poly->GetPolyPoint(i - 1), poly->GetPolyPoint(i));
    }
}

// The lists own their entries; the sample is only pointed at, so it is reset and not deleted.
void TCaIdentifyCasingCommand::ClearList()
{
    FWallList.clear();
    FWallPointList.clear();
    FWallEntity = nullptr;
}

// An empty text means the set is accepted. Casings are placed as points, so a set of another
// digitizer type is refused.
QString TCaIdentifyCasingCommand::CheckCurrentSet() const
{
    const TCaComponentSet* set = FImageMediator ? FImageMediator->GetCurCaComponetSet() : nullptr;
    if (!set)
        return QStringLiteral("请先在工程构件中选择套管构件！");
    if (set->GetDigitizerType() != tdtPoint)
        return QStringLiteral("当前构件不是点构件，不能布置穿墙套管！");
    return {};
}

// --- Recognition -------------------------------------------------------------------------------

TGPointF TCaIdentifyCasingCommand::ToCanvas(double X, double Y) const
{
    const QPointF q = FImageCADOper ? FImageCADOper->CADToCanvasCoords(X, Y) : QPointF(X, Y);
    return TGPointF{q.x(), q.y()};
}

// A null shape or a missing point list gives an empty path. The crossing loops start at the second
// point, so paths of zero or one point have no segments and cross nothing.
std::vector<TGPointF> TCaIdentifyCasingCommand::PointsOf(const TCaDigitizerShape* AShape)
{
    std::vector<TGPointF> out;
    const TCaPointList* points = AShape ? AShape->GetPointList() : nullptr;
    for (int i = 0; points && i < points->Count(); ++i)
        out.push_back({points->GetPoint(i)->GetX(), points->GetPoint(i)->GetY()});
    return out;
}

// True means that the recognition ran, not that it found something. Walls and pipes must both be
// collected before the crossings are sought.
bool TCaIdentifyCasingCommand::IdentifyCasings()
{
    if (!FBluePrint)
        return false;
    if (!FWallEntity) {
        MessageDlg(QStringLiteral("请选择墙！"), mtInformation, MsgDlgButtons({mbOK}));
        return false;
    }
    ShowBusyProgress(QStringLiteral("正在识别穿墙套管，请稍候...."), false, true);
    // Declared after the progress is shown, so its destructor hides it at the end and also when a
    // step throws.
    struct THide {
        ~THide() { HideBusyProgress(true); }
    } hide;
    ProcessPaintMessages();
    SetBusyProgressMax(4);
    StepBusyProgressBy(1);
    CollectWalls();
    StepBusyProgressBy(1);
    const std::vector<TCaDigitizerShape*> pipes = CollectPipes();
    StepBusyProgressBy(1);
    FindWallCrossings(pipes);
    return true;
}

void TCaIdentifyCasingCommand::CollectWalls()
{
    FWallList.clear();
    TsgCADImage* image = FImageCADOper ? FImageCADOper->GetCADImage() : nullptr;
    TsgDXFConverter* conv = image ? image->Converter() : nullptr;
    if (!conv || !FWallEntity)
        return;
    // Layers are compared by pointer, so walls come only from the sample's own layer, and a sample
    // without a layer matches entities without one. The sample itself passes the filter too.
    const TsgDXFLayer* layer = FWallEntity->Layer();
    const bool block = dynamic_cast<const TsgDXFInsert*>(FWallEntity) != nullptr;
    const int n = conv->GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        if (!e || !e->Visible() || e->Layer() != layer || (layer && (layer->IsOff || layer->Frozen)))
            continue;
        // A block sample collects only blocks of its name. A line sample takes lines and polylines
        // alike, whichever of the two was picked.
        if (block) {
            if (TCaImageCADOper::IsSameName(e, FWallEntity))
                AddBlockWall(e);
        } else if (IsLineWall(e)) {
            AddLineWall(e);
        }
    }
}

void TCaIdentifyCasingCommand::AddBlockWall(TsgDXFEntity* AEntity)
{
    const TFRect& b = AEntity->FBoxRect();
    const TGPointF p1 = ToCanvas(b.Left, b.Top), p2 = ToCanvas(b.Right, b.Bottom);
    auto wall = std::make_unique<TCaWall>();
    wall->FWallEntity = AEntity;
    // The corners run round the box in ring order; swapping two would make the polygon cross
    // itself. The box is parallel to the axes, so a rotated block is represented by its bounding
    // rectangle.
    wall->FBox = {{p1.x, p1.y}, {p2.x, p1.y}, {p2.x, p2.y}, {p1.x, p2.y}};
    wall->FCenterPoint = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    FWallList.push_back(std::move(wall));
}

// The order of the points matters: the finder takes each neighbouring pair as one wall segment.
void TCaIdentifyCasingCommand::AddLineWall(TsgDXFEntity* AEntity)
{
    auto wall = std::make_unique<TCaWall>();
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(AEntity)) {
        wall->FPointList = {ToCanvas(line->Point.X, line->Point.Y), ToCanvas(line->Point1.X, line->Point1.Y)};
    } else if (const auto* poly = dynamic_cast<const TsgCADBasePolyline*>(AEntity)) {
        for (int i = 0; i < poly->PolyPointCount(); ++i) {
            const TFPoint p = poly->GetPolyPoint(i);
            wall->FPointList.push_back(ToCanvas(p.X, p.Y));
        }
    }
    FWallList.push_back(std::move(wall));
}

// With a duct casing set only ducts are taken; with another set electric pipes, water pipes and
// ducts all qualify.
std::vector<TCaDigitizerShape*> TCaIdentifyCasingCommand::CollectPipes()
{
    std::vector<TCaDigitizerShape*> out;
    if (!FBluePrint)
        return out;
    const bool duct = IsDuctCasingSet(FImageMediator ? FImageMediator->GetCurCaComponetSet() : nullptr);
    // The height is compared as text with the installation height: a floor height of 3 becomes
    // "3000".
    const QString floor = FloatToStr(FBluePrint->GetFloorHeight() * 1000);
    static const QStringList laid = {QStringLiteral("ACC"), QStringLiteral("ACE"), QStringLiteral("BE"), QStringLiteral("CE"),
                                     QStringLiteral("SCE")};
    TCaDigitizerShapeList* shapes = FBluePrint->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
        if (!shape || !dynamic_cast<TCaShapeLine*>(shape->ShapeGraphic()))
            continue;
        auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
        if (!comp)
            continue;
        const QString category = comp->GetCompCategory();
        const bool ductKind = category == QStringLiteral("矩形风管") || category == QStringLiteral("圆形风管");
        if (!IsElectricPipe(comp) && !IsWaterPipe(comp) && !ductKind)
            continue;
        if (duct && !ductKind)
            continue;
        const QString method = comp->GetParamList()->GetParamResultByCode(QStringLiteral("敷设方式"));
        // A listed laying method qualifies a pipe at once and another non-empty method rules it
        // out. With no method given, the pipe counts unless its installation height equals the
        // floor height.
        if (laid.contains(method) ||
            (method.isEmpty() && comp->GetParamList()->GetParamResultByCode(QStringLiteral("安装高度")) != floor))
            out.push_back(shape);
    }
    return out;
}

// The finder is local and points into FWallList, so that list must not change during this call.
// Earlier wall points are dropped first, so a repeated run does not add up.
void TCaIdentifyCasingCommand::FindWallCrossings(const std::vector<TCaDigitizerShape*>& APipes)
{
    FWallPointList.clear();
    std::vector<const TCaWall*> walls;
    walls.reserve(FWallList.size());
    for (const auto& w : FWallList)
        walls.push_back(w.get());
    const TCaWallCrossingFinder finder(walls);
    const auto add = [&](TCaDigitizerShape* AShape, const TGPointF& P) {
        auto point = std::make_unique<TCaWallPoint>();
        point->FLineShape = AShape;
        point->FPoint = P;
        FWallPointList.push_back(std::move(point));
    };
    if (dynamic_cast<const TsgDXFInsert*>(FWallEntity)) {
        std::vector<std::vector<TGPointF>> pipes;
        pipes.reserve(APipes.size());
        for (const TCaDigitizerShape* s : APipes)
            pipes.push_back(PointsOf(s));
        // Blocks need no merging of faces, as each wall gives a pipe only its centre.
        for (const TCaWallCrossingFinder::TCrossing& c : finder.BlockCrossings(pipes))
            add(APipes[size_t(c.Pipe)], c.Point);
        return;
    }
    for (int p = 0; p < int(APipes.size()); ++p) {
        std::vector<TCaWallCrossingFinder::TCrossing> found = finder.LineCrossings(p, PointsOf(APipes[size_t(p)]));
        // From the last down: a crossing within the wall distance of an earlier one is the
        // other face of the same wall.
        for (int i = int(found.size()) - 1; i >= 1; --i)
            for (int j = i - 1; j >= 0; --j)
                if (IsWithinWallThickness(found[size_t(i)].Point, found[size_t(j)].Point)) {
                    found.erase(found.begin() + i);
                    // After the erase, index i no longer names the crossing under test, so the
                    // inner loop must end. Entries below i have not moved, and the outer loop can
                    // go on.
                    break;
                }
        for (const TCaWallCrossingFinder::TCrossing& c : found)
            add(APipes[size_t(p)], c.Point);
    }
}

// The direct test of one wall against one pipe, by the same polygon test as the finder and without
// the grid. APoint is written only when the result is true.
bool TCaIdentifyCasingCommand::PipeCrossesBlockWall(const TCaWall* AWall, const TCaDigitizerShape* AShape,
                                                    TGPointF& APoint) const
{
    const std::vector<TGPointF> pts = PointsOf(AShape);
    for (size_t i = 1; i < pts.size(); ++i)
        if (IsLineSegCrossPolygon(TGLineSeg{pts[i - 1], pts[i]}, AWall->FBox, 0, 0)) {
            APoint = AWall->FCenterPoint;
            return true;
        }
    return false;
}

// Walks the pipe segments first and the wall segments within them, and returns the first
// intersection, the same one LineCrossings picks for that wall. The caller owns the result; null
// means no crossing.
std::unique_ptr<TCaWallPoint> TCaIdentifyCasingCommand::GetPipeWallCrossing(const TCaWall* AWall, TCaDigitizerShape* AShape) const
{
    const std::vector<TGPointF> pts = PointsOf(AShape);
    const std::vector<TGPointF>& w = AWall->FPointList;
    for (size_t i = 1; i < pts.size(); ++i)
        for (size_t j = 1; j < w.size(); ++j) {
            TGPointF hit{};
            if (LineSegIntersectPointEx(TGLineSeg{pts[i - 1], pts[i]}, TGLineSeg{w[j - 1], w[j]}, hit, 0, 0)) {
                auto point = std::make_unique<TCaWallPoint>();
                point->FLineShape = AShape;
                point->FPoint = hit;
                return point;
            }
        }
    return nullptr;
}

// The offsets are scaled per axis before measuring, so the limit applies to scaled distances: an
// offset of (3, 4) at scales of 50 becomes (150, 200), a distance of 250, which is within 300.
// Equality counts as within.
bool TCaIdentifyCasingCommand::IsWithinWallThickness(const TGPointF& P, const TGPointF& Q) const
{
    const double h = FBluePrint ? FBluePrint->GetHorizontalScale() : 1;
    const double v = FBluePrint ? FBluePrint->GetVerticalScale() : 1;
    const double limit = FImageMediator ? FImageMediator->GetMaxLineWidth() : 300;
    return std::hypot((P.x - Q.x) * h, (P.y - Q.y) * v) <= limit;
}
