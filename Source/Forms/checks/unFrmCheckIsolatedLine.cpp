/*
 * Finds the drawn lines of the current page with an end that touches no other line and no point
 * shape, and lists them in a panel that can take the drawing view to such an end.
 * CheckIsolatedLinesOf builds an index of the page's segments and points, asks it about both ends
 * of each line and sorts the hits into two owning lists, one isolated end or two.
 * FilterIsolatedLines copies pointers from these into a third, non-owning list, which the grid
 * shows. The shown list must therefore be emptied and the grid rebound before the owning lists are
 * cleared. A click on a mark finds the shape again by its ID path.
 */
#include "Forms/checks/unFrmCheckIsolatedLine.h"
#include "Forms/checks/unCheckPanelSupport.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/project/unCaBluePrint.h"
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
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// --- Items and lists ---------------------------------------------------------------------------

namespace {

// The marks are data as well as display: SetMark reads them back, and the mouse handler compares a
// cell's text with IsolatedMark to decide whether the end can be located.
const QString IsolatedMark = QStringLiteral("√");
const QString ConnectedMark = QStringLiteral("×");

} // namespace

QString TCaIsolatedLineItem::MarkText(bool AIsolated) { return AIsolated ? IsolatedMark : ConnectedMark; }

// A text that is neither mark leaves the field as it was.
void TCaIsolatedLineItem::SetMark(bool& AField, const QString& AText)
{
    if (AText == IsolatedMark)
        AField = true;
    else if (AText == ConnectedMark)
        AField = false;
}

// Combines this list with AList by object identity. Since take adds nothing to an owning list,
// there an operation can only remove items: laCopy just empties it, and laOr changes nothing.
void TCaIsoLatedLineList::Assign(const TCaIsoLatedLineList& AList, TListAssignOp AOperator)
{
    // Without this, laCopy on itself would clear the list.
    if (&AList == this)
        return;
    const auto inSource = [&AList](TObject* AObj) { return AList.IndexOf(AObj) >= 0; };
    // Items of another list are never taken into a list that would free them.
    const auto take = [this](TObject* AObj) {
        if (!OwnsItems())
            Append(AObj);
    };
    const std::vector<TObject*> source = AList.Items();
    switch (AOperator) {
    case laCopy:
        Clear();
        for (TObject* obj : source)
            take(obj);
        break;
    case laAnd:
        // Runs backwards because Delete moves the later items down, which would make a forward
        // loop skip the one after each deletion.
        for (int i = Count() - 1; i >= 0; --i)
            if (!inSource(GetItem(i)))
                Delete(i);
        break;
    case laOr:
        for (TObject* obj : source)
            if (IndexOf(obj) < 0)
                take(obj);
        break;
    case laXor: {
        // The new items are collected before anything is deleted; afterwards the common items
        // would look absent too and come back. With A, B here and B, C in the source, added is C,
        // B is deleted, and A, C remain.
        std::vector<TObject*> added;
        for (TObject* obj : source)
            if (IndexOf(obj) < 0)
                added.push_back(obj);
        for (int i = Count() - 1; i >= 0; --i)
            if (inSource(GetItem(i)))
                Delete(i);
        for (TObject* obj : added)
            take(obj);
        break;
    }
    case laSrcUnique: {
        // Collected before Clear, since every source item would look absent from an emptied list.
        // With A, B here and B, C in the source, only C remains.
        std::vector<TObject*> unique;
        for (TObject* obj : source)
            if (IndexOf(obj) < 0)
                unique.push_back(obj);
        Clear();
        for (TObject* obj : unique)
            take(obj);
        break;
    }
    case laDestUnique:
        for (int i = Count() - 1; i >= 0; --i)
            if (inSource(GetItem(i)))
                Delete(i);
        break;
    }
}

// --- The end tests -----------------------------------------------------------------------------

bool IsSegmentOverlap(const TCaIsolatedLineSeg& L, const TCaIsolatedLineSeg& S)
{
    if (!SameValueEps(L.FAngle, S.FAngle))
        return false;
    if (SameValueEps(std::fabs(L.FAngle - 180), S.FAngle))
        return false;
    const TGLineSeg& l = L.FLineSeg;
    const TGLineSeg& s = S.FLineSeg;
    // The number of ends of l that coincide with an end of s. When both do, the two segments cover
    // the same stretch.
    const int shared = int(IsSameGPoint(l.s, s.s, 0) || IsSameGPoint(l.s, s.e, 0)) +
                       int(IsSameGPoint(l.e, s.s, 0) || IsSameGPoint(l.e, s.e, 0));
    if (shared == 2)
        return true;
    // One touch at a common end counts twice here, once from each segment, and once in shared, so
    // a mere joint must not pass. On one straight line, 0-10 and 10-20 give 2 against 1 + 1: no
    // overlap. 0-10 and 5-15 give 2 against 0 + 1, and 0-10 and 0-5 give 3 against 1 + 1: both
    // overlap.
    const int onSegment = int(IsPointOnLineSeg(s, l.s, 0, 0)) + int(IsPointOnLineSeg(s, l.e, 0, 0)) +
                          int(IsPointOnLineSeg(l, s.s, 0, 0)) + int(IsPointOnLineSeg(l, s.e, 0, 0));
    return onSegment > shared + 1;
}

// E is an end of L. A segment lying over L does not count as a connection, so a line drawn twice
// on the same place does not connect itself through its copy.
bool IsEndOnSegment(const TGPointF& E, const TCaIsolatedLineSeg& L, const TCaIsolatedLineSeg& S)
{
    return IsPointOnLineSeg(S.FLineSeg, E, 0, 0) && !IsSegmentOverlap(L, S);
}

// --- The index of one run ----------------------------------------------------------------------

namespace {

// A point farther than this from a segment's box is never on it: the range test of
// IsPointOnLineSeg lets a point out by less than 1e-3.
constexpr double SegmentReach = 1e-2;
// A segment covering more cells is compared with every end.
constexpr qint64 MaxCellsPerSegment = 256;
// Bounds the cell numbers of the segment grid, so the count of cells under one box, at most about
// 2^60, still fits a qint64.
constexpr qint64 MaxCellIndex = qint64(1) << 30;
// Point positions within this magnitude take unit cells: their tolerance is far below 1.
constexpr double PointCellReach = 1e9;

bool IsFinitePoint(const TGPointF& P) { return std::isfinite(P.x) && std::isfinite(P.y); }

bool SamePointPosition(const TGPointF& P, const TGPointF& Q) { return SameValueEps(P.x, Q.x) && SameValueEps(P.y, Q.y); }

// The graphic class must be exactly AClass. A null shape or one that is no drawing shape gives
// false.
bool IsGraphicOf(const TCaBaseShape* AShape, TCaShapeGraphicClass AClass)
{
    const auto* shape = dynamic_cast<const TCaDrawingShape*>(AShape);
    return shape && shape->GetGraphicClassType() == AClass;
}

} // namespace

// Takes the segments of the line shapes and the first position of each point shape, in list order.
// A null list leaves the index empty. The segments of one line stay next to each other in FSegs,
// which the AFirst to ALast range of EndOnOtherSegment relies on.
TCaIsolatedLineIndex::TCaIsolatedLineIndex(const TCaShapeList* AShapes)
{
    for (int i = 0; AShapes && i < AShapes->Count(); ++i) {
        TCaBaseShape* shape = AShapes->GetShape(i);
        if (IsGraphicOf(shape, TCaShapeLine::StaticClass())) {
            const TCaPointList* points = shape->GetPointList();
            // The index of the last segment: 3 points give segments 0 and 1, so last is 1. With
            // fewer than 2 points it is negative and the line adds nothing.
            const int last = points->Count() - 2;
            for (int k = 0; k <= last; ++k) {
                TCaIsolatedLineSeg seg;
                seg.FLineSeg = {{points->GetPoint(k)->GetX(), points->GetPoint(k)->GetY()},
                                {points->GetPoint(k + 1)->GetX(), points->GetPoint(k + 1)->GetY()}};
                seg.FAngle = LineSegAngleDegree(seg.FLineSeg);
                seg.FBelongLine = shape;
                // A line of a single segment carries both flags.
                seg.FIsLineStart = k == 0;
                seg.FIsLineEnd = k == last;
                FSegs.push_back(seg);
            }
        } else if (IsGraphicOf(shape, TCaShapePoint::StaticClass())) {
            const TCaPointList* points = shape->GetPointList();
            if (points->Count() > 0)
                FPoints.push_back({points->GetPoint(0)->GetX(), points->GetPoint(0)->GetY()});
        }
    }
    BuildSegmentGrid();
    BuildPointCells();
}

// Files each segment under every cell its widened box touches, so that a later query needs to read
// one cell only. Segments unfit for the grid go to FWideSegs, which each query reads in full.
void TCaIsolatedLineIndex::BuildSegmentGrid()
{
    std::vector<int> gridded;
    double extentSum = 0;
    for (int i = 0; i < int(FSegs.size()); ++i) {
        const TGLineSeg& s = FSegs[size_t(i)].FLineSeg;
        // A non-finite coordinate would spoil the extents and has no cell.
        if (!IsFinitePoint(s.s) || !IsFinitePoint(s.e)) {
            FWideSegs.push_back(i);
            continue;
        }
        const double left = std::min(s.s.x, s.e.x) - SegmentReach;
        const double right = std::max(s.s.x, s.e.x) + SegmentReach;
        const double top = std::min(s.s.y, s.e.y) - SegmentReach;
        const double bottom = std::max(s.s.y, s.e.y) + SegmentReach;
        if (gridded.empty()) {
            FLeft = left;
            FRight = right;
            FTop = top;
            FBottom = bottom;
        } else {
            FLeft = std::min(FLeft, left);
            FRight = std::max(FRight, right);
            FTop = std::min(FTop, top);
            FBottom = std::max(FBottom, bottom);
        }
        extentSum += std::max(right - left, bottom - top);
        gridded.push_back(i);
    }
    if (gridded.empty())
        return;
    const double width = FRight - FLeft;
    const double height = FBottom - FTop;
    const double count = double(gridded.size());
    // The larger of the average box extent and the side that gives about one cell per segment. For
    // 100 segments of extent 10 spread over 1000 by 1000, the second is sqrt(1000000 / 100) = 100,
    // which makes about 10 by 10 cells. SegmentReach keeps the size above zero.
    FCellSize = std::max({extentSum / count, std::sqrt(width * height / count), SegmentReach});
    // Enlarges the cells of a very wide drawing so that no cell number has to exceed MaxCellIndex.
    FCellSize = std::max({FCellSize, width / double(MaxCellIndex), height / double(MaxCellIndex)});
    FSegCells.reserve(gridded.size() * 2);
    for (int i : gridded) {
        const TGLineSeg& s = FSegs[size_t(i)].FLineSeg;
        qint64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // These corners repeat the expressions that built the extents, so they lie inside them and
        // SegmentCell sets the cell numbers. Widening one place without the other would break
        // this.
        SegmentCell(std::min(s.s.x, s.e.x) - SegmentReach, std::min(s.s.y, s.e.y) - SegmentReach, x0, y0);
        SegmentCell(std::max(s.s.x, s.e.x) + SegmentReach, std::max(s.s.y, s.e.y) + SegmentReach, x1, y1);
        // A box over 16 by 16 cells is still filed, as 256 entries; one over 17 by 16 covers 272
        // cells and joins the wide segments.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > MaxCellsPerSegment) {
            FWideSegs.push_back(i);
            continue;
        }
        for (qint64 cx = x0; cx <= x1; ++cx)
            for (qint64 cy = y0; cy <= y1; ++cy)
                FSegCells.push_back({CellKey(cx, cy), i});
    }
    // EndOnOtherSegment searches by key with lower_bound, so the entries must be sorted before the
    // first query.
    std::sort(FSegCells.begin(), FSegCells.end(), [](const TCellEntry& a, const TCellEntry& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Index < b.Index;
    });
}

// False outside the extents of the filed boxes; CX and CY are then left alone. The negated test
// also turns NaN away.
bool TCaIsolatedLineIndex::SegmentCell(double X, double Y, qint64& CX, qint64& CY) const
{
    if (!(X >= FLeft && X <= FRight && Y >= FTop && Y <= FBottom))
        return false;
    CX = std::clamp(qint64(std::floor((X - FLeft) / FCellSize)), qint64(0), MaxCellIndex);
    CY = std::clamp(qint64(std::floor((Y - FTop) / FCellSize)), qint64(0), MaxCellIndex);
    return true;
}

// False for positions of 1e9 or more in magnitude and for NaN, which are handled without cells.
bool TCaIsolatedLineIndex::PointCell(const TGPointF& P, qint64& CX, qint64& CY)
{
    if (!(std::fabs(P.x) < PointCellReach && std::fabs(P.y) < PointCellReach))
        return false;
    // Shifted to stay positive with a neighbour on either side.
    const auto shift = qint64(PointCellReach) + 2;
    // An x of -999999999.5 has floor -1000000000 and becomes cell 2, so its left neighbour is 1.
    // The largest cell, 2000000001, and its right neighbour stay below 2^31.
    CX = qint64(std::floor(P.x)) + shift;
    CY = qint64(std::floor(P.y)) + shift;
    return true;
}

// Points that get no cell go to FFarPoints, so each point is in exactly one of the two lists.
void TCaIsolatedLineIndex::BuildPointCells()
{
    FPointCells.reserve(FPoints.size());
    for (int i = 0; i < int(FPoints.size()); ++i) {
        qint64 cx = 0, cy = 0;
        if (PointCell(FPoints[size_t(i)], cx, cy))
            FPointCells.push_back({CellKey(cx, cy), i});
        else
            FFarPoints.push_back(i);
    }
    std::sort(FPointCells.begin(), FPointCells.end(), [](const TCellEntry& a, const TCellEntry& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Index < b.Index;
    });
}

// Whether AEnd, an end of ALineSeg, lies on a segment outside AFirst to ALast, the range of its
// own line. A line that closes on itself or crosses its own end is therefore not connected by that
// alone.
bool TCaIsolatedLineIndex::EndOnOtherSegment(const TGPointF& AEnd, const TCaIsolatedLineSeg& ALineSeg, int AFirst,
                                             int ALast) const
{
    const auto connects = [&](int j) {
        return (j < AFirst || j > ALast) && IsEndOnSegment(AEnd, ALineSeg, FSegs[size_t(j)]);
    };
    // Such an end has no cell, so it is compared with every segment.
    if (!IsFinitePoint(AEnd)) {
        for (int j = 0; j < int(FSegs.size()); ++j)
            if (connects(j))
                return true;
        return false;
    }
    // The wide segments have no entries in the cells and must be tested before the early return
    // below, which concerns the gridded ones only.
    for (int j : FWideSegs)
        if (connects(j))
            return true;
    qint64 cx = 0, cy = 0;
    // Outside the extents no gridded segment can hold the end, as the boxes were widened by more
    // than the tolerance of the range test.
    if (!SegmentCell(AEnd.x, AEnd.y, cx, cy))
        return false;
    const quint64 key = CellKey(cx, cy);
    auto it = std::lower_bound(FSegCells.begin(), FSegCells.end(), key,
                               [](const TCellEntry& e, quint64 k) { return e.Key < k; });
    for (; it != FSegCells.end() && it->Key == key; ++it)
        if (connects(it->Index))
            return true;
    return false;
}

// Whether a point shape has this position within the tolerance of SamePointPosition.
bool TCaIsolatedLineIndex::EndOnPoint(const TGPointF& P) const
{
    qint64 cx = 0, cy = 0;
    if (!PointCell(P, cx, cy)) {
        return std::any_of(FPoints.begin(), FPoints.end(), [&P](const TGPointF& Q) { return SamePointPosition(P, Q); });
    }
    // Equal positions may fall on two sides of a cell border, for instance just below 5 in cell 4
    // and 5 itself in cell 5 (before the shift), so the neighbours on all sides are searched too.
    for (qint64 x = cx - 1; x <= cx + 1; ++x) {
        auto it = std::lower_bound(FPointCells.begin(), FPointCells.end(), CellKey(x, cy - 1),
                                   [](const TCellEntry& e, quint64 k) { return e.Key < k; });
        // One pass covers the three rows of a column, which requires CellKey to number the rows of
        // a column consecutively.
        for (const quint64 last = CellKey(x, cy + 1); it != FPointCells.end() && it->Key <= last; ++it)
            if (SamePointPosition(P, FPoints[size_t(it->Index)]))
                return true;
    }
    // A position just under the 1e9 limit may equal a point just over it, so the points without a
    // cell are compared as well.
    return std::any_of(FFarPoints.begin(), FFarPoints.end(),
                       [&](int i) { return SamePointPosition(P, FPoints[size_t(i)]); });
}

// Refills both lists from AShapes: ASingle gets the lines with one isolated end, ADouble those
// with two. Clearing an owning list frees its items, so nothing may still show them when this is
// called.
void CheckIsolatedLinesOf(const TCaShapeList* AShapes, TCaIsoLatedLineList& ASingle, TCaIsoLatedLineList& ADouble)
{
    ASingle.Clear();
    ADouble.Clear();
    const TCaIsolatedLineIndex index(AShapes);
    const std::vector<TCaIsolatedLineSeg>& segs = index.Segs();
    int startIndex = -1;
    for (int i = 0; i < int(segs.size()); ++i) {
        const TCaIsolatedLineSeg& seg = segs[size_t(i)];
        // Remembers the first segment until the last one of the same line arrives; together they
        // bound the range that the end tests leave out.
        if (seg.FIsLineStart)
            startIndex = i;
        if (!seg.FIsLineEnd || startIndex < 0)
            continue;
        const TCaIsolatedLineSeg& first = segs[size_t(startIndex)];
        const TGPointF start = first.FLineSeg.s;
        const TGPointF end = seg.FLineSeg.e;
        // The points are searched only when no other segment holds the end.
        const bool startIsolated =
            !index.EndOnOtherSegment(start, first, startIndex, i) && !index.EndOnPoint(start);
        const bool endIsolated = !index.EndOnOtherSegment(end, seg, startIndex, i) && !index.EndOnPoint(end);
        startIndex = -1;
        if (!startIsolated && !endIsolated)
            continue;
        auto item = std::make_unique<TCaIsolatedLineItem>();
        item->SetDataObject(seg.FBelongLine);
        // The path lets the panel find the shape again later without relying on the stored
        // pointer.
        item->SetShapeIDPath(seg.FBelongLine->GetIDPath());
        if (auto* line = dynamic_cast<TCaDigitizerShape*>(seg.FBelongLine))
            if (TCaBaseItem* owner = line->GetOwnerComponent())
                item->SetName(owner->GetName());
        item->FPointStart = startIsolated;
        item->FPointEnd = endIsolated;
        TCaIsoLatedLineList& list = startIsolated && endIsolated ? ADouble : ASingle;
        // The list takes the item over only when Add succeeds; otherwise the unique_ptr still
        // frees it.
        if (list.Add(item.get()) >= 0)
            (void)item.release();
    }
}

// --- The panel ---------------------------------------------------------------------------------

namespace {
TfrmCheckIsolatedLine* IsolatedLineInstance = nullptr;
const QString FilterAll = QStringLiteral("全部");
const QString FilterSingle = QStringLiteral("单个端点孤立");
const QString FilterDouble = QStringLiteral("两个端点孤立");
} // namespace

TfrmCheckIsolatedLine* TfrmCheckIsolatedLine::Instance() { return IsolatedLineInstance; }

TfrmCheckIsolatedLine::TfrmCheckIsolatedLine(QWidget* AParent)
    : TCaCheckForm(QStringLiteral("TfrmCheckIsolatedLine"), QStringLiteral("孤立线构件检查"), AParent),
      ComboBox1(new QComboBox(this)), zqgComp(new TZephraGrid(this)),
      chkRTRefresh(new QCheckBox(QStringLiteral("实时刷新列表"), this)),
      cbExtension(new QCheckBox(QStringLiteral("定位后进入延伸状态"), this)),
      btnRefresh(new QPushButton(QStringLiteral(" 刷新"), this)), btnExit(new QPushButton(QStringLiteral("退出"), this)),
      actRefresh(new QAction(QStringLiteral("刷新"), this)),
      FSingleIsolatedLineList(std::make_unique<TCaIsoLatedLineList>(true)),
      FDoubleIsolatedLineList(std::make_unique<TCaIsoLatedLineList>(true)),
      FIsolatedLineList(std::make_unique<TCaIsoLatedLineList>(false)),
      zdpComp(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpComp"), QStringLiteral("frmCheckIsolatedLine"))),
      FIsolatedLineListView(std::make_unique<TPlainDataView>())
{
    // The panel created last is the one Instance returns.
    IsolatedLineInstance = this;
    resize(403, 405);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("孤立线构件列表"), this));
    top->addStretch();
    top->addWidget(ComboBox1);
    layout->addLayout(top);
    layout->addWidget(zqgComp, 1);
    layout->addWidget(new QLabel(QStringLiteral("说明：“ √ ”表示孤立端点， “ × ”表示非孤立端点。"), this));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkRTRefresh);
    bottom->addWidget(cbExtension);
    bottom->addStretch();
    bottom->addWidget(btnRefresh);
    bottom->addWidget(btnExit);
    layout->addLayout(bottom);

    ComboBox1->setEditable(true);
    ComboBox1->addItems({FilterAll, FilterSingle, FilterDouble});
    chkRTRefresh->setChecked(false);
    cbExtension->setChecked(true);
    AddGridColumns(zqgComp, zdpComp.get(),
                   {{"Index", "序号", 30}, {"Name", "构件名称", 215}, {"PointStart", "端点1", 64}, {"PointEnd", "端点2", 64}});
    if (TZephraColumn* index = FindGridColumn(zqgComp, QStringLiteral("Index")))
        index->SetCanEdit(false);
    for (int i = 0; i < zqgComp->Columns()->Count(); ++i)
        zqgComp->Columns()->GetColumn(i)->SetCanEdit(false);
    zqgComp->SetFixedCols(1);
    zqgComp->SetDefaultRowHeight(20);
    checkpanels::ShowRowNumbers(zdpComp.get());
    zqgComp->OnGetCellParams = ApplyGridColorRules;
    zqgComp->OnMouseDown = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        zqgCompMouseDown(AButton, X, Y);
    };
    LinkGridToView(zqgComp, zdpComp.get(), FIsolatedLineListView.get());

    connect(actRefresh, &QAction::triggered, this, [this] { actRefreshExecute(); });
    connect(btnRefresh, &QPushButton::clicked, actRefresh, &QAction::trigger);
    // While the list refreshes itself, the manual refresh is off, both the action and its button.
    connect(chkRTRefresh, &QCheckBox::toggled, this, [this](bool AOn) {
        actRefresh->setEnabled(!AOn);
        btnRefresh->setEnabled(!AOn);
    });
    // The box is editable, so this fires for half-typed texts too; FilterIsolatedLines ignores
    // whatever is not one of its three entries.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& AText) { FilterIsolatedLines(AText); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

TfrmCheckIsolatedLine::~TfrmCheckIsolatedLine()
{
    // A newer panel may have taken the reference over; it must then stay.
    if (IsolatedLineInstance == this)
        IsolatedLineInstance = nullptr;
    SetImageForm(nullptr);
    UnlinkGridFromView(zqgComp, zdpComp.get(), FIsolatedLineListView.get());
}

// Checks the current page and shows all results. An object that is no project, or null, leaves the
// panel as it is.
void TfrmCheckIsolatedLine::InitData(TObject* ADataObj)
{
    auto* project = dynamic_cast<TCaProject*>(ADataObj);
    if (!project)
        return;
    RunCheck(project);
    FDataObject = project;
    {
        // Without the block, a changed text would run the filter at once, on the results of the
        // previous check.
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentText(FilterAll);
    }
    CheckIsolatedLines();
    FilterIsolatedLines(ComboBox1->currentText());
}

void TfrmCheckIsolatedLine::Clear()
{
    // The grid lets go first, then the shown list, and only then the lists that own the items are
    // emptied; another order would leave the grid or the shown list with freed items.
    checkpanels::BindGrid(FIsolatedLineListView.get(), zdpComp.get(), zqgComp, nullptr);
    // The items name shapes of the page checked last, which may go with the project.
    FIsolatedLineList->Clear();
    FSingleIsolatedLineList->Clear();
    FDoubleIsolatedLineList->Clear();
    FDataObject = nullptr;
    TCaCheckForm::Clear();
}

TCaProject* TfrmCheckIsolatedLine::OpenProject() const
{
    // The drawing view clears the panel at every page load, so the panel asks for the project
    // that is open now rather than keeping one that may have been closed meanwhile.
    return TCaImageMediator::GetInstance().GetDataObj();
}

void TfrmCheckIsolatedLine::UpdateFrm()
{
    // ObserverTurn stands first so that it runs at every update, also while the box is unchecked.
    // Swapping the two conditions would skip its handling of FNeedRefresh.
    if (checkpanels::ObserverTurn(this, FNeedRefresh, OpenProject()) && chkRTRefresh->isChecked()) {
        CheckIsolatedLines();
        FilterIsolatedLines(ComboBox1->currentText());
    }
}

// Refills the two owning lists but leaves the shown list empty, so callers follow it with
// FilterIsolatedLines.
void TfrmCheckIsolatedLine::CheckIsolatedLines()
{
    // The shown list and the grid name items of the lists emptied here.
    FIsolatedLineList->Clear();
    Rebind();
    // Without a current page the check gets a null list, and both result lists end up empty.
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    CheckIsolatedLinesOf(page ? page->GetDigitizerShapeList() : nullptr, *FSingleIsolatedLineList,
                         *FDoubleIsolatedLineList);
}

// Rebuilds the shown list from the results at hand without checking the page again. An unknown
// text keeps the present list.
void TfrmCheckIsolatedLine::FilterIsolatedLines(const QString& AText)
{
    if (AText != FilterAll && AText != FilterSingle && AText != FilterDouble)
        return;
    FIsolatedLineList->Clear();
    // Each test names the opposite filter, so the entry for all passes both and joins the two
    // lists, while either of the others passes one. Assign can add here because the shown list
    // does not own its items.
    if (AText != FilterDouble)
        FIsolatedLineList->Assign(*FSingleIsolatedLineList, laOr);
    if (AText != FilterSingle)
        FIsolatedLineList->Assign(*FDoubleIsolatedLineList, laOr);
    FIsolatedLineList->Sort({QStringLiteral("Name")}, {0});
    Rebind();
}

void TfrmCheckIsolatedLine::Rebind()
{
    checkpanels::BindGrid(FIsolatedLineListView.get(), zdpComp.get(), zqgComp, FIsolatedLineList.get());
}

void TfrmCheckIsolatedLine::actRefreshExecute()
{
    CheckIsolatedLines();
    FilterIsolatedLines(ComboBox1->currentText());
}

// Locates the end whose mark was clicked. Only a left click on an isolated mark in one of the two
// end columns has an effect.
void TfrmCheckIsolatedLine::zqgCompMouseDown(Qt::MouseButton AButton, int X, int Y)
{
    // tmrClick is set while an end is being located, so a click that arrives during that work is
    // dropped.
    if (AButton != Qt::LeftButton || tmrClick)
        return;
    const TGridCoord cell = zqgComp->MouseCoord(X, Y);
    // Leaves out the row number column and positions left of the grid.
    if (cell.X < zqgComp->FixedCols())
        return;
    TZephraColumn* column = zqgComp->GetColumn(cell.X);
    if (!column)
        return;
    const QString field = column->FieldName();
    const bool atStart = field == QStringLiteral("PointStart");
    if (!atStart && field != QStringLiteral("PointEnd"))
        return;
    auto* item = dynamic_cast<TCaIsolatedLineItem*>(zdpComp->GetRowDataObj(zqgComp->RawToProviderRow(cell.Y)));
    TCaProject* project = OpenProject();
    if (!item || (atStart ? item->GetPointStart() : item->GetPointEnd()) != IsolatedMark || !project)
        return;
    // The shape may have been deleted since the check, so it is looked up in the project open now,
    // and the user is asked to refresh when it is gone.
    auto* shape = dynamic_cast<TCaBaseShape*>(project->FindItemByIDPath(item->GetShapeIDPath()));
    if (!shape) {
        MessageDlgOwned(QStringLiteral("该构件已经不存在，请重新刷新!"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    // The two marks stand for the first and last point of the line: with 4 points, index 0 or 3.
    const int pointIndex = atStart ? 0 : shape->GetPointList()->Count() - 1;
    tmrClick = true;
    // Resets the flag on every way out, an exception included; a flag left set would block all
    // later clicks.
    struct TClearBusy {
        bool& Flag;
        ~TClearBusy() { Flag = false; }
    } clearBusy{tmrClick};
    if (auto* view = dynamic_cast<ICaCheckImageForm*>(GetImageFormRef()))
        view->LocateIsolatedLine(shape, pointIndex, cbExtension->isChecked());
    project->NotifyObservers(this);
}
