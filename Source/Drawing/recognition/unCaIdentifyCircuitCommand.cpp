/*
 * Traces electrical circuits on a CAD drawing, starting from the lines the user picks. The first
 * right click gathers devices, candidate lines and root-number marks, grows one tree of
 * TCaElectricLine per picked line, and numbers the lines from the marks or, failing those, from
 * switch defaults. FLineList holds the state: while it is empty clicks choose lines, and once it
 * holds trees a left click toggles a line's FIsBreak and a right click places the components. A
 * candidate leaves the working list when it joins a tree and a mark leaves its list when matched,
 * so neither is used twice.
 */
#include "Drawing/recognition/unCaIdentifyCircuitCommand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaCircuitTrace.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

using namespace circuittrace;

namespace {

const double FreeEndJoint = 20;
const double MergeGap = 3000;
const double Collinearity = 0.0001;
// A line of up to 25 segments is cut at the devices it passes; with 26 or more BreakAtBlocks only
// moves its two ends.
const int MaxCutPieces = 25;

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// The trimmed texts joined.
QString JoinedTrimmed(const QStringList& ATexts)
{
    // No separator is put between the parts, so a number spread over two parts, "1" and "2", reads
    // as 12.
    QString out;
    for (const QString& t : ATexts)
        out += t.trimmed();
    return out;
}

} // namespace

// --- TCaElectricLine ---------------------------------------------------------------------------

int TCaElectricLine::RootNumber() const
{
    // FRootNumber answers only while the line has at most one segment. From two segments on the
    // number is read from a segment, and setting FRootNumber no longer changes the result.
    if (FLineSegList.size() <= 1)
        return FRootNumber;
    return FStartIndex == 0 ? FLineSegList[1]->RootNumber : FLineSegList[0]->RootNumber;
}

// The parent owns its sons. The returned pointer stays valid as further sons are added, because
// the list holds pointers to separately allocated lines.
TCaElectricLine* TCaElectricLine::AddSonLine(std::unique_ptr<TCaElectricLine> ASon)
{
    ASon->FParentLine = this;
    FSonList.push_back(std::move(ASon));
    return FSonList.back().get();
}

// The walk cannot be stopped early, so the test on found keeps the first match. Nil when the
// entity is not in this tree.
TCaElectricLine* TCaElectricLine::FindLineByEntity(const TsgDXFEntity* AEntity)
{
    TCaElectricLine* found = nullptr;
    WalkTraced(this, false, [&](TCaElectricLine* l) {
        if (!found && l->FLineEntity == AEntity)
            found = l;
    });
    return found;
}

void TCaElectricLine::AddLineSeg(double X0, double Y0, double X1, double Y1, int ARootNumber)
{
    auto seg = std::make_unique<TElectricLineSeg>();
    seg->Point0 = {X0, Y0};
    seg->Point1 = {X1, Y1};
    seg->RootNumber = ARootNumber;
    FLineSegList.push_back(std::move(seg));
}

std::vector<TElectricLineSeg*> TCaElectricLine::BreakLineSeg(int AIndex, const std::vector<TGPointF>& APoints)
{
    return BreakSegAt(FLineSegList, AIndex, APoints, [](TElectricLineSeg&) {});
}

// --- The command -------------------------------------------------------------------------------

// The working lists of one recognition: the candidates of the shared core and the devices.
struct TCaIdentifyCircuitCommand::TWork : TCaTraceCandidates {
    std::vector<TCaBlock*> Blocks;
    // Layers of the picked lines; with recognition by layer, only lines on one of them become
    // candidates.
    QSet<const TsgDXFLayer*> Layers;
};

TCaIdentifyCircuitCommand::TCaIdentifyCircuitCommand() = default;
TCaIdentifyCircuitCommand::~TCaIdentifyCircuitCommand() = default;

bool TCaIdentifyCircuitCommand::DoStart()
{
    EnsureSelection();
    return TCaBaseCADCommand::DoStart();
}

// Tracing ends at these devices: ConnectAtBlock does not go on to the other lines that meet there.
bool TCaIdentifyCircuitCommand::IsPanelSubClass(const QString& ASubClass)
{
    return ASubClass == QStringLiteral("配电箱") || ASubClass == QStringLiteral("低压开关柜");
}

bool TCaIdentifyCircuitCommand::IsLineLike(const TsgDXFEntity* AEntity) { return circuittrace::IsLineLike(AEntity); }

// ANumber is written only on success. A leading x or X is read as a hexadecimal prefix, so "x3"
// gives 3 and "x10" gives 16.
bool TCaIdentifyCircuitCommand::MarkNumber(const QString& AText, int& ANumber)
{
    qint32 v = 0;
    // The run time reads "x1A" as hexadecimal too, as "$1A" and "0x1A".
    QString text = AText;
    if (text.startsWith(QLatin1Char('x'), Qt::CaseInsensitive))
        text.replace(0, 1, QLatin1Char('$'));
    if (!TryStrToInt(text, v))
        return false;
    ANumber = v;
    return true;
}

void TCaIdentifyCircuitCommand::MouseDown(TMouseButton Button, TShiftState, int, int, TGPointF BluePrintPoint)
{
    if (Button != mbLeft || !FImageCADOper)
        return;
    ToggleLine(FImageCADOper->PickupEntity(BluePrintPoint.x, BluePrintPoint.y));
    if (FImageCADOper->RepaintImageEvent)
        FImageCADOper->RepaintImageEvent();
}

void TCaIdentifyCircuitCommand::ToggleLine(TsgDXFEntity* AEntity)
{
    if (!IsLineLike(AEntity))
        return;
    if (FLineList.empty()) {
        // A second click on a picked line takes it out again.
        const auto it = std::find(FOriginalLineList.begin(), FOriginalLineList.end(), AEntity);
        if (it == FOriginalLineList.end())
            FOriginalLineList.push_back(AEntity);
        else
            FOriginalLineList.erase(it);
        return;
    }
    // After tracing, only lines that belong to a tree react to a click.
    if (TCaElectricLine* line = FindTracedLine(FLineList, AEntity))
        line->FIsBreak = !line->FIsBreak;
}

void TCaIdentifyCircuitCommand::MouseUp(TMouseButton Button, TShiftState, int, int, TGPointF)
{
    if (Button != mbRight)
        return;
    if (FLineList.empty())
        IdentifyCircuit();
    else
        PlaceComponents();
    if (FImageCADOper && FImageCADOper->RepaintImageEvent)
        FImageCADOper->RepaintImageEvent();
}

QString TCaIdentifyCircuitCommand::GetDrawingHint()
{
    return FLineList.empty() ? QStringLiteral("请在要识别的回路中点选一根管线，右键开始识别，ESC取消！")
                             : QStringLiteral("右键开始布置构件，ESC取消");
}

void TCaIdentifyCircuitCommand::DrawToBuffer(TBitmap32& Buffer, int, int, TGPointF)
{
    if (FImageCADOper)
        DrawTraced(*FImageCADOper, Buffer, FOriginalLineList, FLineList);
}

// Emptying FLineList also returns the command to the picking phase. The traced lines point at
// devices, so the lines and the devices are dropped together.
void TCaIdentifyCircuitCommand::ClearList()
{
    FOriginalLineList.clear();
    FLineList.clear();
    FBlockList.clear();
    FBlockMarkList.clear();
    FTextMarkList.clear();
}

// --- Coordinates -------------------------------------------------------------------------------


TGPointF TCaIdentifyCircuitCommand::DevicePoint(const TCaBlock* ABlock)
{
    return ShapePoint(ABlock ? ABlock->FShape : nullptr);
}

TCaComponent* TCaIdentifyCircuitCommand::CompOfShape(TCaBaseShape* AShape) const { return OwnerComponent(AShape); }

// One segment is enough, either by crossing the device's box or by running through its centre
// within a small tolerance.
bool TCaIdentifyCircuitCommand::LinePassesDevice(const TsgDXFEntity* ALine, const TCaBlock* ABlock) const
{
    const TFRect& box = ABlock->FEntity->FBoxRect();
    const TGPointF centre = BoxCentre(box);
    const std::vector<TFPoint> pts = EntityPoints(ALine);
    for (size_t i = 1; i < pts.size(); ++i) {
        const TGLineSeg seg{G(pts[i - 1]), G(pts[i])};
        if (SegCrossesBox(seg, box) || IsPointOnLineSeg(seg, centre, 0.001, 0.0001))
            return true;
    }
    return false;
}

// --- R: the recognition ------------------------------------------------------------------------

void TCaIdentifyCircuitCommand::IdentifyCircuit()
{
    // On this return and the one after BeginTrace the picks are kept or still empty, so the user
    // can go on picking. Cancelling the settings dialog, in contrast, drops the picks.
    if (FOriginalLineList.empty()) {
        Inform(QStringLiteral("请选择至少一根电气管线！"));
        return;
    }
    TTraceStart start;
    const bool ready = BeginTrace(FImageMediator, FImageCADOper, start);
    FProject = start.Project;
    FBluePrint = start.Page;
    FCADImage = start.Image;
    if (!ready)
        return;
    TCaLoopList* loops = start.Loops;

    // Without a dialog (no view), the options the helper remembers stand.
    TCaImageCADOper::TCircuitSettings settings;
    settings.IsChangeLoop = FImageCADOper->IsChangeLoop();
    settings.IsPointToPoint = FImageCADOper->IsPointToPoint();
    settings.IsMergeLines = FImageCADOper->IsMergeLines();
    settings.RootNumber = FImageCADOper->RootNumber();
    settings.AutoBreak = FImageCADOper->AutoBreak();
    if (FImageCADOper->OpenIdentifyCircuitSettingEvent && !FImageCADOper->OpenIdentifyCircuitSettingEvent(FProject, settings)) {
        FOriginalLineList.clear();
        return;
    }
    FLoop = dynamic_cast<TCaLoop*>(settings.Loop);
    // The current loop stands in when the settings name none; FLoop can still be nil afterwards.
    if (!FLoop)
        FLoop = dynamic_cast<TCaLoop*>(loops->GetCurLoop());
    FIsChangeLoop = settings.IsChangeLoop;
    FIsPointToPoint = settings.IsPointToPoint;
    FIsMergeLines = settings.IsMergeLines;
    FRootNumber = settings.RootNumber;
    FAutoBreak = settings.AutoBreak;
    FIdentifyByLayer = TCaImageCADOper::IsIdentifyByLayer();

    TWork work;
    CollectEntities(work);
    // Build has to come after all candidates are collected and before the first trace, which
    // queries and removes them.
    work.Build();
    // Picks are traced in the order they were made, so an earlier pick takes the candidates and
    // marks that a later one could also reach.
    for (TsgDXFEntity* picked : FOriginalLineList) {
        auto root = std::make_unique<TCaElectricLine>();
        root->FLineEntity = picked;
        FLineList.push_back(std::move(root));
        TraceLine(work, FLineList.back().get());
    }
    // Text marks wait until all trees are complete, because each looks for the nearest line among
    // all of them. The switch defaults come last, as they only fill in lines that still have no
    // number.
    MatchTextMarks();
    SetSwitchDefaultRoots();
    FOriginalLineList.clear();
}

void TCaIdentifyCircuitCommand::CollectEntities(TWork& W)
{
    for (const TsgDXFEntity* e : FOriginalLineList)
        W.Layers.insert(e->Layer());
    TsgDXFConverter* conv = FCADImage ? FCADImage->Converter() : nullptr;
    if (!conv)
        return;
    // Picked lines are roots already. As candidates they could be traced a second time, as sons of
    // themselves or of one another.
    const QSet<const TsgDXFEntity*> picked(FOriginalLineList.begin(), FOriginalLineList.end());
    TCaDeviceCollector<TCaBlock> devices(W.Blocks, FBlockList);
    const TCaTraceCoords coords = Coords();
    const int n = conv->GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        const TsgDXFLayer* layer = e ? e->Layer() : nullptr;
        // Hidden entities and those on layers that are off or frozen take no part; an entity
        // without a layer is let through.
        if (!e || !e->Visible() || (layer && (layer->IsOff || layer->Frozen)))
            continue;
        bool isMark = false;
        // Marks are tested before devices, so an insert whose attributes hold a root number is not
        // taken for a device.
        CheckRootsMark(e, isMark);
        if (isMark)
            continue;
        double area = 0;
        if (TCaBaseShape* shape = DeviceShapeOf(e, coords, FBluePrint, area)) {
            devices.Offer(e, shape, area);
        } else if (IsLineLike(e) && !picked.contains(e)) {
            if (!FIdentifyByLayer || W.Layers.contains(layer))
                W.Candidates.push_back(e);
        }
    }
}

// Texts go to FTextMarkList, which is matched by distance, and inserts to FBlockMarkList, which is
// matched by a line crossing their box. An entity that gives no number leaves both lists
// unchanged.
void TCaIdentifyCircuitCommand::CheckRootsMark(TsgDXFEntity* AEntity, bool& IsMark)
{
    IsMark = false;
    int number = 0;
    std::vector<std::unique_ptr<TCaMarkOfRoots>>* target = nullptr;
    if (const auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity)) {
        if (MarkNumber(JoinedTrimmed(mtext->GetText().split(QRegularExpression(QStringLiteral("[\r\n]+")))), number))
            target = &FTextMarkList;
    } else if (const auto* text = dynamic_cast<const TsgDXFText*>(AEntity)) {
        if (MarkNumber(text->Text.trimmed(), number))
            target = &FTextMarkList;
    } else if (const auto* insert = dynamic_cast<const TsgDXFInsert*>(AEntity)) {
        QStringList texts;
        for (int i = 0; i < insert->AttribCount(); ++i)
            texts << insert->Attrib(i)->Text;
        const QString joined = JoinedTrimmed(texts);
        // Attributes face a stricter test than texts: "3" is accepted, while "x3" and "25" are
        // not.
        if (MarkNumber(joined, number) && !joined.startsWith(QLatin1Char('x'), Qt::CaseInsensitive) && number < 20)
            target = &FBlockMarkList;
    }
    if (!target)
        return;
    auto mark = std::make_unique<TCaMarkOfRoots>();
    mark->FEntity = AEntity;
    mark->FNumber = number;
    target->push_back(std::move(mark));
    IsMark = true;
}

// --- T: tracing --------------------------------------------------------------------------------

void TCaIdentifyCircuitCommand::TraceLine(TWork& W, TCaElectricLine* ARoot)
{
    // Depth first, each line's sons traced in order before the next sibling.
    std::vector<TCaElectricLine*> stack{ARoot};
    while (!stack.empty()) {
        TCaElectricLine* L = stack.back();
        stack.pop_back();
        // This comes first because the steps below copy the line's number, to sons merged across a
        // gap and to the pieces of a cut line.
        MatchBlockMarks(L);
        TFPoint S{}, E{};
        if (GetLineEndPoints(L->FLineEntity, S, E) > 0) {
            // FStartIndex tells how the line was reached: -1 for a root, 2 for a line met between
            // its ends, 0 or 1 for one joined by its start or end. Only ends not yet connected are
            // searched.
            if (L->FStartIndex == -1 || L->FStartIndex == 2) {
                SearchEnd(W, L, S, 0);
                // Marks where the sons found at the start stop. With two sons there it is 2, so
                // sons 0 and 1 hang on the start and later ones on the end or on devices inside
                // the line.
                L->FIndexOfEndPoint = L->SonCount();
                SearchEnd(W, L, E, 1);
            } else if (L->FStartIndex == 0) {
                SearchEnd(W, L, E, 1);
            } else if (L->FStartIndex == 1) {
                SearchEnd(W, L, S, 0);
            }
            if (FAutoBreak) {
                BreakAtBlocks(W, L);
                // The devices met inside the line connect further lines.
                std::vector<TFPoint> inner;
                // These are the joints between segments: the cuts made at devices and also a
                // polyline's own bends. At a bend without a device ConnectAtBlock finds nothing.
                for (int k = 0; k + 1 < L->LineSegCount(); ++k)
                    inner.push_back(ToCAD(L->LineSeg(k)->Point1));
                for (const TFPoint& p : inner)
                    ConnectAtBlock(W, L, p, 2);
            }
        }
        // Pushed last to first, so that the first son is popped next.
        for (int i = L->SonCount() - 1; i >= 0; --i)
            stack.push_back(L->Son(i));
    }
}

// The line takes the first mark whose box it crosses, and only that one. The mark is erased so
// that no other line can take it.
void TCaIdentifyCircuitCommand::MatchBlockMarks(TCaElectricLine* L)
{
    for (auto it = FBlockMarkList.begin(); it != FBlockMarkList.end(); ++it) {
        if (!EntityCrossesBox(L->FLineEntity, (*it)->FEntity->FBoxRect()))
            continue;
        L->FIsMarkMatched = true;
        L->FRootNumber = (*it)->FNumber;
        FBlockMarkList.erase(it);
        // A son merged across a gap continues its parent, so it hands its number up when the
        // parent has none.
        if (L->FIsMergeWithParent && L->FParentLine && L->FParentLine->RootNumber() == -1)
            L->FParentLine->FRootNumber = L->RootNumber();
        return;
    }
}

// The free end is tried only where no device is found. A device ends the search even if no line
// leaves it.
bool TCaIdentifyCircuitCommand::SearchEnd(TWork& W, TCaElectricLine* L, const TFPoint& P, int AIndex)
{
    return ConnectAtBlock(W, L, P, AIndex) || ConnectAtFreeEnd(W, L, P, AIndex);
}

bool TCaIdentifyCircuitCommand::ConnectAtBlock(TWork& W, TCaElectricLine* L, const TFPoint& P, int AIndex)
{
    TFPoint S{}, E{};
    GetLineEndPoints(L->FLineEntity, S, E);
    if (TCaBlock* block = FindDeviceAt(W.Blocks, *this, S, E, P)) {
        const TFRect& box = block->FEntity->FBoxRect();
        // With index 2 the device lies inside the line and is recorded at neither end.
        if (AIndex == 0)
            L->FBlockOnStartPoint = block;
        else if (AIndex == 1)
            L->FBlockOnLastPoint = block;
        if (TCaComponent* comp = CompOfShape(block->FShape)) {
            // Kept on the device because IsSingleSwitch later reads the component's name from it.
            block->FComp = comp;
            if (IsPanelSubClass(comp->GetCompSubClass()))
                return true;
        }
        // Without auto break only candidates with an end in the widened box qualify.
        std::vector<int> near;
        // The box is widened by 3% of its size on each side, so 100 wide gives 3 left and right.
        // The tiny constant keeps a box without extent from giving an empty search area. The
        // search only narrows the choice; the tests in the loop decide.
        const double w = (box.Right - box.Left) * 0.03 + 1e-9, h = (box.Top - box.Bottom) * 0.03 + 1e-9;
        // With auto break a line may pass through the device with both ends far away, so a search
        // by end points would miss it and every candidate is checked.
        if (FAutoBreak)
            W.All(near);
        else
            W.Near(box.Left - w, box.Bottom - h, box.Right + w, box.Top + h, near);
        for (auto it = near.rbegin(); it != near.rend(); ++it) {
            const int c = *it;
            TsgDXFEntity* cand = W.Candidates[size_t(c)];
            if (FIdentifyByLayer && cand->Layer() != L->FLineEntity->Layer())
                continue;
            TFPoint S2{}, E2{};
            GetLineEndPoints(cand, S2, E2);
            // The value becomes the son's FStartIndex and decides which of its ends TraceLine
            // searches next: 0 for start in the box, 1 for end in the box, 2 for passing through.
            int index = -1;
            if (IsPointInBox(S2.X, S2.Y, box))
                index = 0;
            else if (IsPointInBox(E2.X, E2.Y, box))
                index = 1;
            else if (FAutoBreak && LinePassesDevice(cand, block))
                index = 2;
            if (index < 0)
                continue;
            auto son = std::make_unique<TCaElectricLine>();
            son->FLineEntity = cand;
            son->FStartIndex = index;
            L->AddSonLine(std::move(son));
            // The loop runs over a copied list of indices and therefore needs Remove to leave the
            // indices of the other candidates unchanged.
            W.Remove(c);
        }
        return true;
    }
    return false;
}

// Joins at most one line to an end without a device: first one that meets the end directly, then,
// if merging is on, one that continues the line beyond a gap.
bool TCaIdentifyCircuitCommand::ConnectAtFreeEnd(TWork& W, TCaElectricLine* L, const TFPoint& P, int AIndex)
{
    if (EntityPoints(L->FLineEntity).size() < 2)
        return false;
    const auto addSon = [&](int ACandidate, int AStart) {
        auto son = std::make_unique<TCaElectricLine>();
        // The entity has to be read before the candidate is removed.
        son->FLineEntity = W.Candidates[size_t(ACandidate)];
        son->FStartIndex = AStart;
        W.Remove(ACandidate);
        return L->AddSonLine(std::move(son));
    };
    const TCaTraceCoords coords = Coords();
    TJointOptions options;
    options.Layer = FIdentifyByLayer ? L->FLineEntity->Layer() : nullptr;
    int start = -1;
    if (const int c = FindDirectJoint(W, coords, P, FreeEndJoint, options, start); c >= 0) {
        addSon(c, start);
        return true;
    }
    if (!FIsMergeLines)
        return false;
    const int best = FindMergeJoint(W, coords, L->FLineEntity, P, AIndex, MergeGap, Collinearity, start);
    if (best < 0)
        return false;
    TCaElectricLine* son = addSon(best, start);
    // The son counts as the continuation of L and starts with its number. A block mark that the
    // son crosses itself replaces this number when the son is traced.
    son->FIsMergeWithParent = true;
    son->FMergePoint = P;
    son->FRootNumber = L->RootNumber();
    return true;
}

// Rebuilds the line's segments in canvas coordinates, moves ends lying in a device to the device's
// point, and cuts segments at the devices they pass. Device boxes are in drawing coordinates, so
// the tests convert back.
void TCaIdentifyCircuitCommand::BreakAtBlocks(TWork& W, TCaElectricLine* L)
{
    // Read before the list is cleared, because RootNumber may take its answer from the old
    // segments.
    const int count = L->RootNumber();
    const std::vector<TFPoint> pts = EntityPoints(L->FLineEntity);
    L->FLineSegList.clear();
    for (size_t i = 1; i < pts.size(); ++i) {
        const TGPointF a = ToCanvas(pts[i - 1]), b = ToCanvas(pts[i]);
        L->AddLineSeg(a.x, a.y, b.x, b.y, count);
    }
    if (L->FLineSegList.empty())
        return;
    if (L->LineSegCount() > MaxCutPieces) {
        const TFPoint S = pts.front(), E = pts.back();
        for (TCaBlock* block : W.Blocks) {
            const TFRect& box = block->FEntity->FBoxRect();
            if (InPlainBox(S, box))
                L->FLineSegList.front()->Point0 = DevicePoint(block);
            if (InPlainBox(E, box))
                L->FLineSegList.back()->Point1 = DevicePoint(block);
        }
        return;
    }
    // Cutting changes the segment list, so the loop works on the pointers of the uncut segments.
    std::vector<TElectricLineSeg*> originals;
    for (const auto& seg : L->FLineSegList)
        originals.push_back(seg.get());
    for (TElectricLineSeg* piece : originals) {
        // Taken before the loop below moves the segment's ends, so that every device is tested
        // against the line as drawn.
        const TFPoint a = ToCAD(piece->Point0), b = ToCAD(piece->Point1);
        // Direction of travel, which orders the cuts: 0 and 1 for rising and falling x, 2 and 3
        // for rising and falling y on vertical segments. It stays -1 for a segment without length.
        int direction = -1;
        if (piece->Point1.x > piece->Point0.x)
            direction = 0;
        else if (piece->Point1.x < piece->Point0.x)
            direction = 1;
        else if (piece->Point1.y > piece->Point0.y)
            direction = 2;
        else if (piece->Point1.y < piece->Point0.y)
            direction = 3;
        std::vector<TGPointF> breaks;
        const TGLineSeg seg{G(a), G(b)};
        for (int k = int(W.Blocks.size()) - 1; k >= 0; --k) {
            TCaBlock* block = W.Blocks[size_t(k)];
            const TFRect& box = block->FEntity->FBoxRect();
            // A device at an end only moves that end; it makes no cut.
            if (InPlainBox(a, box)) {
                piece->Point0 = DevicePoint(block);
            } else if (InPlainBox(b, box)) {
                piece->Point1 = DevicePoint(block);
            } else if (SegCrossesBox(seg, box) || IsPointOnLineSeg(seg, BoxCentre(box), 0.001, 0.0001)) {
                const TGPointF p = DevicePoint(block);
                // Keeps the cuts in order from Point0 to Point1. With rising x and cuts at 10 and
                // 30, a device at 20 stops at 30 and goes in before it; with falling x, 20 goes in
                // between 30 and 10.
                auto at = breaks.begin();
                if (direction >= 0)
                    at = std::find_if(breaks.begin(), breaks.end(), [&](const TGPointF& q) {
                        switch (direction) {
                        case 0: return p.x <= q.x;
                        case 1: return p.x >= q.x;
                        case 2: return p.y <= q.y;
                        default: return p.y >= q.y;
                        }
                    });
                breaks.insert(at, p);
            }
        }
        if (breaks.empty())
            continue;
        // Earlier cuts shift the positions: once the first segment has become two, the second
        // original stands at 2 instead of 1.
        int index = 0;
        while (L->LineSeg(index) != piece)
            ++index;
        // Only the pieces of a cut segment look for marks of their own; uncut segments keep the
        // line's number.
        MatchMarksToPieces(L->BreakLineSeg(index, breaks));
    }
}

// A block mark crossed by the piece wins over text marks. Without one, the nearest text is taken
// if it is close enough, and otherwise the piece keeps its number. Earlier pieces choose first.
void TCaIdentifyCircuitCommand::MatchMarksToPieces(const std::vector<TElectricLineSeg*>& APieces)
{
    for (TElectricLineSeg* piece : APieces) {
        const TGLineSeg seg{G(ToCAD(piece->Point0)), G(ToCAD(piece->Point1))};
        bool matched = false;
        for (auto it = FBlockMarkList.begin(); it != FBlockMarkList.end(); ++it)
            if (SegCrossesBox(seg, (*it)->FEntity->FBoxRect())) {
                piece->RootNumber = (*it)->FNumber;
                FBlockMarkList.erase(it);
                matched = true;
                break;
            }
        if (matched)
            continue;
        int best = -1;
        double bestDistance = 0;
        for (int m = 0; m < int(FTextMarkList.size()); ++m) {
            TGPointF nearest;
            const double d = PointToLineSegDistance(BoxCentre(FTextMarkList[size_t(m)]->FEntity->FBoxRect()), seg, nearest);
            if (best < 0 || d < bestDistance) {
                best = m;
                bestDistance = d;
            }
        }
        // The limit grows with the text: for a box 300 by 100 a distance of 250 from its centre is
        // accepted and 300 is not.
        if (best >= 0 && bestDistance < LargerSide(FTextMarkList[size_t(best)]->FEntity->FBoxRect())) {
            piece->RootNumber = FTextMarkList[size_t(best)]->FNumber;
            FTextMarkList.erase(FTextMarkList.begin() + best);
        }
    }
}

// Here each mark looks for its line, the reverse of MatchMarksToPieces. It handles the texts still
// left after tracing and gives each line at most one.
void TCaIdentifyCircuitCommand::MatchTextMarks()
{
    if (FTextMarkList.empty())
        return;
    std::vector<TCaElectricLine*> lines;
    for (const auto& root : FLineList)
        WalkTraced(root.get(), false, [&lines](TCaElectricLine* l) {
            // Lines already numbered by a block mark are left out, so a nearby text cannot
            // overwrite them.
            if (!l->FIsMarkMatched)
                lines.push_back(l);
        });
    // Runs backwards so that erasing a mark does not shift those still to be visited.
    for (int m = int(FTextMarkList.size()) - 1; m >= 0; --m) {
        const TFRect& box = FTextMarkList[size_t(m)]->FEntity->FBoxRect();
        const TGPointF c = BoxCentre(box);
        int best = -1;
        double bestDistance = 0;
        for (int i = 0; i < int(lines.size()); ++i) {
            // Arcs measure no distance; they take no text mark.
            const double d = TCaImageCADOper::PToLineDistance(c, lines[size_t(i)]->FLineEntity);
            if (d >= 0 && (best < 0 || d < bestDistance)) {
                best = i;
                bestDistance = d;
            }
        }
        // The nearest line must also be closer than the text's larger side; otherwise the mark
        // stays unused.
        if (best < 0 || !(bestDistance < LargerSide(box)))
            continue;
        TCaElectricLine* line = lines[size_t(best)];
        line->FIsMarkMatched = true;
        line->FRootNumber = FTextMarkList[size_t(m)]->FNumber;
        lines.erase(lines.begin() + best);
        FTextMarkList.erase(FTextMarkList.begin() + m);
        // As with block marks, a merged son passes its number to a parent that has none.
        if (line->FIsMergeWithParent && line->FParentLine && line->FParentLine->RootNumber() == -1)
            line->FParentLine->FRootNumber = line->RootNumber();
    }
}

// The component's name must hold one of the first two words and also the last. A device whose
// component was not found gives false.
bool TCaIdentifyCircuitCommand::IsSingleSwitch(const TCaBlock* ABlock) const
{
    if (!ABlock || !ABlock->FComp)
        return false;
    const QString name = ABlock->FComp->GetName();
    return (name.contains(QStringLiteral("单联")) || name.contains(QStringLiteral("单极"))) &&
           name.contains(QStringLiteral("单控"));
}

// Gives 2 roots to unnumbered lines that end at a single switch. Only the tree of the first picked
// line is handled.
void TCaIdentifyCircuitCommand::SetSwitchDefaultRoots()
{
    if (FLineList.empty() || !FImageMediator)
        return;
    if (TCaComponentSet* set = FImageMediator->GetCurCaComponetSet()) {
        const QString sub = set->GetCompSubClass();
        // With one of these conduit kinds as the current set no defaults are given.
        if (sub == QStringLiteral("电气配管") || sub == QStringLiteral("钢管") || sub == QStringLiteral("硬质PVC管") ||
            sub == QStringLiteral("配管"))
            return;
    }
    TCaElectricLine* R = FLineList.front().get();
    // Zero means that no son hangs on the start, so the switch there is the end of the circuit.
    if (R->FIndexOfEndPoint == 0 && R->RootNumber() == -1 && IsSingleSwitch(R->FBlockOnStartPoint)) {
        // In a cut line the number belongs to the piece next to the switch, here the first; for
        // the far end below it is the last.
        if (FAutoBreak && !R->FLineSegList.empty())
            R->FLineSegList.front()->RootNumber = 2;
        else
            R->FRootNumber = 2;
    }
    // Equality means that no son was added after the search at the start, so nothing continues
    // from the end or from a device inside the line.
    if (R->FIndexOfEndPoint == R->SonCount() && R->RootNumber() == -1 && IsSingleSwitch(R->FBlockOnLastPoint)) {
        if (FAutoBreak && !R->FLineSegList.empty())
            R->FLineSegList.back()->RootNumber = 2;
        else
            R->FRootNumber = 2;
    }
    WalkTraced(R, false, [this](TCaElectricLine* l) {
        // Lines without sons are the tips of the tree; one that ends at a single switch passes its
        // default back along the run.
        if (l->SonCount() == 0 && l->RootNumber() == -1 && IsSingleSwitch(l->GetBlock()))
            SetTwoOn(l);
    });
}

// Walks from the tip towards the root while the lines are merged continuations, and stops at the
// first numbered one. If C is merged with B and B with the root A, all uncut and unnumbered, each
// gets 2.
void TCaIdentifyCircuitCommand::SetTwoOn(TCaElectricLine* K)
{
    while (K && K->RootNumber() == -1) {
        if (!FAutoBreak)
            K->FRootNumber = 2;
        else if (K->FStartIndex == 0 && !K->FLineSegList.empty())
            K->FLineSegList.back()->RootNumber = 2;
        else if (K->FStartIndex == 1 && !K->FLineSegList.empty())
            K->FLineSegList.front()->RootNumber = 2;
        // A device inside the line, or a real joint with the parent, ends the run to the switch,
        // so the lines beyond keep their state.
        if (K->LineSegCount() > 1 || !K->FIsMergeWithParent)
            return;
        K = K->FParentLine;
    }
}
