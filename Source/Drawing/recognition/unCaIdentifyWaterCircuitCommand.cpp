/*
 * Turns a picked pipe line into a tree of connected lines, cut into pieces that each carry a pipe
 * size. The first right click runs the recognition: drawing entities are sorted into devices, size
 * marks and candidate lines, then each picked line becomes a root and grows sons from the
 * candidates. A candidate is removed as soon as it joins a tree, so the trace ends and no line is
 * used twice. Whether FLineList is empty is the state the mouse handlers and the hint share. CAD
 * coordinates serve for the searches, page coordinates for the stored pieces.
 */
#include "Drawing/recognition/unCaIdentifyWaterCircuitCommand.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>
#include <unordered_map>

using namespace circuittrace;
using watercircuit::TCaBlock;
using watercircuit::TCaMarkOfRoots;

namespace {

const double DirectJoint = 20;
const double BranchMargin = 20;
// The widest gap FindNextLine lets a merge bridge; Collinearity is the tolerance passed along with
// it.
const double MergeGap = 3000;
const double Collinearity = 0.0001;
// A line with more pieces than this is not cut at devices or branches; BreakLine then adjusts its
// two ends only.
const int MaxCutPieces = 25;

void Inform(const QString& AText) { MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK})); }

// The box of an entity widened beyond what the point-on-line test accepts.
TFRect WidenedExtent(const TsgDXFEntity* AEntity)
{
    const std::vector<TFPoint> pts = EntityPoints(AEntity);
    // Starts inverted, so the first point sets all four sides. Top is the larger Y.
    TFRect r{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
             -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (const TFPoint& p : pts) {
        r.Left = std::min(r.Left, p.X);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::min(r.Bottom, p.Y);
        r.Top = std::max(r.Top, p.Y);
    }
    // The margin is 0.2 % of the diagonal plus a constant: a 300 by 400 extent has a diagonal of
    // 500 and grows by 1.01 on each side. The constant keeps a margin even for a very short line.
    const double w = std::hypot(r.Right - r.Left, r.Top - r.Bottom) * 0.002 + 0.01;
    return TFRect{r.Left - w, r.Top + w, r.Right + w, r.Bottom - w};
}

} // namespace

// --- TCaWaterLine ------------------------------------------------------------------------------

int TCaWaterLine::PipeDiameter() const
{
    // Until the line is cut into two or more pieces the field answers; after that the pieces do,
    // and changing the field alone no longer shows here.
    if (FLineSegList.size() <= 1)
        return FPipeDiameter;
    return FStartIndex == 0 ? FLineSegList[1]->PipeDiameter : FLineSegList[0]->PipeDiameter;
}

// Writes the field and the pieces together, so PipeDiameter gives the new value whether or not the
// line is cut.
void TCaWaterLine::SetPipeDiameter(int Value)
{
    FPipeDiameter = Value;
    for (const auto& seg : FLineSegList)
        seg->PipeDiameter = Value;
}

int TCaWaterLine::Count() const
{
    int n = 1;
    for (const auto& son : FSonList)
        n += son->Count();
    return n;
}

// Takes ownership and sets the back pointer that PassPipeDiameter and BreakLine climb by. The
// returned pointer stays valid when the list grows, because the nodes live on the heap.
TCaWaterLine* TCaWaterLine::AddSonLine(std::unique_ptr<TCaWaterLine> ASon)
{
    ASon->FParentLine = this;
    FSonList.push_back(std::move(ASon));
    return FSonList.back().get();
}

TCaWaterLine* TCaWaterLine::FindLineByEntity(const TsgDXFEntity* AEntity)
{
    TCaWaterLine* found = nullptr;
    // The callback cannot end the walk, so the test on found is what keeps the first match.
    WalkTraced(this, false, [&](TCaWaterLine* l) {
        if (!found && l->FLineEntity == AEntity)
            found = l;
    });
    return found;
}

void TCaWaterLine::AddLineSeg(double X0, double Y0, double X1, double Y1, int APipeDiameter)
{
    FLineSegList.push_back(std::make_unique<TWaterLineSeg>(TWaterLineSeg{{X0, Y0}, {X1, Y1}, APipeDiameter, false}));
}

std::vector<TWaterLineSeg*> TCaWaterLine::BreakLineSeg(int AIndex, const std::vector<TGPointF>& APoints)
{
    // Clearing the flag keeps a new piece from counting as sized by a mark until MatchMarksToSegs
    // finds one for it; SpreadPipeDiameter relies on that.
    return BreakSegAt(FLineSegList, AIndex, APoints, [](TWaterLineSeg& ASeg) { ASeg.IsMatchText = false; });
}

// --- The command -------------------------------------------------------------------------------

// The working lists of one recognition: the candidates of the shared core and the devices.
struct TCaIdentifyWaterCircuitCommand::TWork : TCaTraceCandidates {
    // Plain pointers to the devices FBlockList owns, so that list must not be cleared while a
    // trace runs.
    std::vector<TCaBlock*> Blocks;
    // Layers and colours of the picked lines, against which CollectCandidates filters the other
    // lines.
    QSet<const TsgDXFLayer*> Layers;
    QSet<quint32> Colors;
};

TCaIdentifyWaterCircuitCommand::TCaIdentifyWaterCircuitCommand() = default;
TCaIdentifyWaterCircuitCommand::~TCaIdentifyWaterCircuitCommand() = default;

bool TCaIdentifyWaterCircuitCommand::DoStart()
{
    EnsureSelection();
    return TCaBaseCADCommand::DoStart();
}

bool TCaIdentifyWaterCircuitCommand::ReadMarkNumber(const QString& AText, int& ANumber)
{
    // "DN100" gives 100. The digits must follow the letters directly, so "DN 100" is refused, and
    // "de" is looked for only when the text holds no "dn" at all.
    const QString lower = AText.toLower();
    qsizetype at = lower.indexOf(QLatin1String("dn"));
    if (at < 0)
        at = lower.indexOf(QLatin1String("de"));
    if (at < 0)
        return false;
    qsizetype end = at + 2;
    while (end < AText.size() && AText[end] >= QLatin1Char('0') && AText[end] <= QLatin1Char('9'))
        ++end;
    // The conversion fails on an empty run of digits and on a number too large for int; ANumber is
    // then left as it was.
    bool ok = false;
    const int n = AText.mid(at + 2, end - at - 2).toInt(&ok);
    if (!ok)
        return false;
    ANumber = n;
    return true;
}

void TCaIdentifyWaterCircuitCommand::MouseDown(TMouseButton Button, TShiftState, int, int, TGPointF BluePrintPoint)
{
    if (Button != mbLeft || !FImageCADOper)
        return;
    PickEntity(FImageCADOper->PickupEntity(BluePrintPoint.x, BluePrintPoint.y));
    if (FImageCADOper->RepaintImageEvent)
        FImageCADOper->RepaintImageEvent();
}

void TCaIdentifyWaterCircuitCommand::PickEntity(TsgDXFEntity* AEntity)
{
    if (!AEntity)
        return;
    // Once a trace exists, a click on one of its lines flips the exclusion flag and leaves the
    // picks alone. Entities that are no lines, or belong to no traced line, change nothing.
    if (!FLineList.empty()) {
        if (!IsLineLike(AEntity))
            return;
        if (TCaWaterLine* line = FindTracedLine(FLineList, AEntity))
            line->FIsBreak = !line->FIsBreak;
        return;
    }
    if (IsLineLike(AEntity)) {
        // A second line is ignored until the first is dropped by clicking it again.
        if (FOriginalLineList.empty())
            FOriginalLineList.push_back(AEntity);
        else if (FOriginalLineList.size() == 1 && FOriginalLineList.front() == AEntity)
            FOriginalLineList.clear();
    } else if (dynamic_cast<TsgDXFText*>(AEntity) || dynamic_cast<TsgDXFMText*>(AEntity)) {
        // Unlike the line, another text replaces the picked one at once; clicking the same text
        // drops it.
        FTextEntity = FTextEntity == AEntity ? nullptr : AEntity;
    }
}

void TCaIdentifyWaterCircuitCommand::MouseUp(TMouseButton Button, TShiftState, int, int, TGPointF)
{
    if (Button != mbRight)
        return;
    // If the recognition stops early, FLineList is still empty and the next right click tries
    // again instead of placing.
    if (FLineList.empty())
        IdentifyWaterCircuit();
    else
        DisposeWaterLines();
    if (FImageCADOper && FImageCADOper->RepaintImageEvent)
        FImageCADOper->RepaintImageEvent();
}

QString TCaIdentifyWaterCircuitCommand::GetDrawingHint()
{
    return FLineList.empty() ? QStringLiteral("请选择一根管线和一个管径标识，右键开始识别，ESC取消！")
                             : QStringLiteral("右键开始布置构件，ESC取消");
}

void TCaIdentifyWaterCircuitCommand::DrawToBuffer(TBitmap32& Buffer, int, int, TGPointF)
{
    if (!FImageCADOper)
        return;
    DrawTraced(*FImageCADOper, Buffer, FOriginalLineList, FLineList);
    if (FTextEntity)
        FImageCADOper->DrawEntityRect(Buffer, FTextEntity);
}

void TCaIdentifyWaterCircuitCommand::ClearList()
{
    // The lists are emptied together because traced lines point into FBlockList, and FMarkBoxes is
    // read with the indexes of FTextMarkList.
    FOriginalLineList.clear();
    FLineList.clear();
    FBlockList.clear();
    FTextMarkList.clear();
    FMarkBoxes.clear();
    FTextEntity = nullptr;
}


// --- R: the recognition ------------------------------------------------------------------------

void TCaIdentifyWaterCircuitCommand::IdentifyWaterCircuit()
{
    if (FOriginalLineList.empty()) {
        Inform(QStringLiteral("请选择至少一根管线！"));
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

    // Without a dialog (no view), the settings the helper remembers stand.
    TCaImageCADOper::TWaterCircuitSettings settings;
    settings.IsChangeLoop = FImageCADOper->IsChangeLoop();
    settings.PipeDiameter = FImageCADOper->PipeDiameter();
    settings.BySameColor = FImageCADOper->BySameColor();
    // A refusal in the dialog also drops the picks, so the user starts again from an empty
    // selection.
    if (FImageCADOper->OpenIdentifyWaterCircuitSettingEvent &&
        !FImageCADOper->OpenIdentifyWaterCircuitSettingEvent(FProject, settings)) {
        FOriginalLineList.clear();
        FTextEntity = nullptr;
        return;
    }
    // The loop chosen in the dialog wins over the current one; FLoop stays null when neither is a
    // TCaLoop.
    FLoop = dynamic_cast<TCaLoop*>(settings.Loop);
    if (!FLoop)
        FLoop = dynamic_cast<TCaLoop*>(loops->GetCurLoop());
    FIsChangeLoop = settings.IsChangeLoop;
    FPipeDiameter = settings.PipeDiameter;
    FBySameColor = settings.BySameColor;
    FIdentifyByLayer = TCaImageCADOper::IsIdentifyByLayer();

    TWork work;
    // All candidates must be in place before Build, and Build comes before the first TraceLine,
    // which asks the working lists for nearby lines.
    CollectCandidates(work);
    work.Build(true);
    for (TsgDXFEntity* picked : FOriginalLineList) {
        auto root = std::make_unique<TCaWaterLine>();
        root->FLineEntity = picked;
        // Adding the root makes FLineList non-empty even if nothing connects to it, and this moves
        // the command on to its second stage.
        FLineList.push_back(std::move(root));
        TraceLine(work, FLineList.back().get());
    }
    FOriginalLineList.clear();
    FTextEntity = nullptr;
}

void TCaIdentifyWaterCircuitCommand::CollectCandidates(TWork& W)
{
    for (const TsgDXFEntity* e : FOriginalLineList) {
        W.Layers.insert(e->Layer());
        W.Colors.insert(e->GetColor());
    }
    TsgDXFConverter* conv = FCADImage ? FCADImage->Converter() : nullptr;
    if (!conv)
        return;
    // The picked lines become roots, so they are kept out of the candidates; otherwise a line
    // could be attached again as a son.
    const QSet<const TsgDXFEntity*> picked(FOriginalLineList.begin(), FOriginalLineList.end());
    TCaDeviceCollector<TCaBlock> devices(W.Blocks, FBlockList);
    const TCaTraceCoords coords = Coords();
    const int n = conv->GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = conv->GetEntity(csEntities, i);
        const TsgDXFLayer* layer = e ? e->Layer() : nullptr;
        // Hidden entities and those on layers switched off or frozen take no part. An entity
        // without a layer is still considered.
        if (!e || !e->Visible() || (layer && (layer->IsOff || layer->Frozen)))
            continue;
        // Texts are used up here whether or not they state a size, so they never reach the device
        // and line tests.
        if (CheckTextMark(e))
            continue;
        double area = 0;
        if (TCaBaseShape* shape = DeviceShapeOf(e, coords, FBluePrint, area)) {
            devices.Offer(e, shape, area);
        } else if (IsLineLike(e) && !picked.contains(e)) {
            // The colour option demands a matching layer as well. With neither option set every
            // visible line is a candidate, and this matters most to AttachTouchingLines, which
            // does not compare layers itself.
            bool take = true;
            if (FBySameColor)
                take = W.Layers.contains(layer) && W.Colors.contains(e->GetColor());
            else if (FIdentifyByLayer)
                take = W.Layers.contains(layer);
            if (take)
                W.Candidates.push_back(e);
        }
    }
}

bool TCaIdentifyWaterCircuitCommand::CheckTextMark(TsgDXFEntity* AEntity)
{
    QString text;
    if (const auto* mtext = dynamic_cast<const TsgDXFMText*>(AEntity)) {
        // The lines of a multi-line text are joined without a separator, so "DN" above "100" reads
        // as "DN100".
        for (const QString& part : mtext->GetText().split(QRegularExpression(QStringLiteral("[\r\n]+"))))
            text += part.trimmed();
    } else if (const auto* plain = dynamic_cast<const TsgDXFText*>(AEntity)) {
        text = plain->Text.trimmed();
    } else {
        return false;
    }
    // A picked size text restricts the marks to its own layer. The result is still true, because
    // the entity is a text and has been dealt with.
    if (FTextEntity && AEntity->Layer() != FTextEntity->Layer())
        return true;
    int number = 0;
    if (ReadMarkNumber(text, number)) {
        auto mark = std::make_unique<TCaMarkOfRoots>();
        mark->FEntity = AEntity;
        mark->FNumber = number;
        FTextMarkList.push_back(std::move(mark));
        const TFRect& box = AEntity->FBoxRect();
        // Must be added in step with FTextMarkList. The larger side of the box later serves as the
        // mark's reach: a text 300 wide and 50 high sizes lines less than 300 from its centre.
        FMarkBoxes.push_back({BoxCentre(box), LargerSide(box)});
    }
    return true;
}

// --- T: tracing --------------------------------------------------------------------------------

void TCaIdentifyWaterCircuitCommand::TraceLine(TWork& W, TCaWaterLine* ARoot)
{
    // Depth first, each line's sons traced in order before the next sibling.
    std::vector<TCaWaterLine*> stack{ARoot};
    while (!stack.empty()) {
        TCaWaterLine* L = stack.back();
        stack.pop_back();
        // Comes before the search for sons, because a son merged across a gap copies this line's
        // DN.
        MatchMarkToLine(L);
        TFPoint S{}, E{};
        if (GetLineEndPoints(L->FLineEntity, S, E) > 0) {
            // A device at the end takes precedence; a plain joint is looked for only when no
            // device is found there.
            const auto search = [&](const TFPoint& P, int AIndex) {
                if (!AttachBlockAtPoint(W, L, P, AIndex))
                    FindNextLine(W, L, P, AIndex);
            };
            // The end by which a line was reached is not searched again. A root, or a line reached
            // on its body, has both ends open.
            if (L->FStartIndex == -1 || L->FStartIndex == 2) {
                search(S, 0);
                search(E, 1);
            } else if (L->FStartIndex == 0) {
                search(E, 1);
            } else if (L->FStartIndex == 1) {
                search(S, 0);
            }
            // The order matters: the touching lines must be sons before PassPipeDiameter counts
            // them and BreakLine cuts at them, and the DN must be settled before BreakLine copies
            // it into the pieces.
            AttachTouchingLines(W, L);
            PassPipeDiameter(L);
            BreakLine(W, L);
            // The devices met inside the line connect further lines.
            std::vector<TFPoint> inner;
            // The joints between pieces, which are vertices of the line as well as cuts: three
            // pieces give two points. Index 2 below records no end device.
            for (int k = 0; k + 1 < L->LineSegCount(); ++k)
                inner.push_back(ToCAD(L->LineSeg(k)->Point1));
            for (const TFPoint& p : inner)
                AttachBlockAtPoint(W, L, p, 2);
        }
        // Pushed in reverse, so the first son is popped first.
        for (int i = L->SonCount() - 1; i >= 0; --i)
            stack.push_back(L->Son(i));
    }
}

void TCaIdentifyWaterCircuitCommand::MatchMarkToLine(TCaWaterLine* L)
{
    if (FTextMarkList.empty())
        return;
    int best = -1;
    double bestDistance = 0;
    // Runs from the last mark to the first with a strict comparison, so of two equally near marks
    // the later one is taken.
    for (int m = int(FTextMarkList.size()) - 1; m >= 0; --m) {
        const double d = TCaImageCADOper::PToLineDistance(FMarkBoxes[size_t(m)].Centre, L->FLineEntity);
        // Arcs measure no distance; they take no mark.
        if (d >= 0 && (best < 0 || d < bestDistance)) {
            best = m;
            bestDistance = d;
        }
    }
    // The nearest mark counts only within its own reach. It replaces a DN inherited across a gap.
    if (best < 0 || !(bestDistance < FMarkBoxes[size_t(best)].Side))
        return;
    L->FIsMarkMatched = true;
    L->FPipeDiameter = FTextMarkList[size_t(best)]->FNumber;
    // Across a merged gap the size also travels back, but only to a parent whose DN is still
    // unknown.
    if (L->FIsMergeWithParent && L->FParentLine && L->FParentLine->PipeDiameter() == -1)
        L->FParentLine->FPipeDiameter = L->PipeDiameter();
}

bool TCaIdentifyWaterCircuitCommand::AttachBlockAtPoint(TWork& W, TCaWaterLine* L, const TFPoint& P, int AIndex)
{
    TFPoint S{}, E{};
    GetLineEndPoints(L->FLineEntity, S, E);
    if (TCaBlock* block = FindDeviceAt(W.Blocks, *this, S, E, P)) {
        const TFRect& box = block->FEntity->FBoxRect();
        if (AIndex == 0)
            L->FBlockOnStartPoint = block;
        else if (AIndex == 1)
            L->FBlockOnLastPoint = block;
        std::vector<int> near;
        // The query box is 3 % wider than the device on each side, with a tiny constant for boxes
        // of no size. The exact test is IsPointInBox below.
        const double w = (box.Right - box.Left) * 0.03 + 1e-9, h = (box.Top - box.Bottom) * 0.03 + 1e-9;
        W.Near(box.Left - w, box.Bottom - h, box.Right + w, box.Top + h, near);
        for (auto it = near.rbegin(); it != near.rend(); ++it) {
            TsgDXFEntity* cand = W.Candidates[size_t(*it)];
            // Lines leave a device only on the layer of the line that came in.
            if (cand->Layer() != L->FLineEntity->Layer())
                continue;
            TFPoint S2{}, E2{};
            GetLineEndPoints(cand, S2, E2);
            auto son = std::make_unique<TCaWaterLine>();
            son->FLineEntity = cand;
            // When both ends of the candidate lie in the box, the first point counts as the joined
            // one.
            if (IsPointInBox(S2.X, S2.Y, box)) {
                son->FStartIndex = 0;
                son->FBlockOnStartPoint = block;
            } else if (IsPointInBox(E2.X, E2.Y, box)) {
                son->FStartIndex = 1;
                son->FBlockOnLastPoint = block;
            } else {
                continue;
            }
            L->AddSonLine(std::move(son));
            W.Remove(*it);
        }
        // True even if no further line was found: the device closes this end, and TraceLine then
        // looks for no direct joint.
        return true;
    }
    return false;
}

bool TCaIdentifyWaterCircuitCommand::FindNextLine(TWork& W, TCaWaterLine* L, const TFPoint& P, int AIndex)
{
    if (EntityPoints(L->FLineEntity).size() < 2)
        return false;
    const TCaTraceCoords coords = Coords();
    TJointOptions options;
    options.Layer = L->FLineEntity->Layer();
    // Lets the end meet a candidate between its ends as well, so a line can run into the middle of
    // another.
    options.PointOnBody = true;
    int start = -1;
    int c = FindDirectJoint(W, coords, P, DirectJoint, options, start);
    const bool merged = c < 0;
    // Bridging a gap is the second choice, tried only when no line joins directly.
    if (merged)
        c = FindMergeJoint(W, coords, L->FLineEntity, P, AIndex, MergeGap, Collinearity, start);
    if (c < 0)
        return false;
    auto son = std::make_unique<TCaWaterLine>();
    son->FLineEntity = W.Candidates[size_t(c)];
    son->FStartIndex = start;
    // The entity has to be read through the index before the candidate is removed.
    W.Remove(c);
    // Keeps the near side of the gap and hands the DN on; a son joined directly starts with an
    // unknown DN of -1.
    if (merged) {
        son->FIsMergeWithParent = true;
        son->FMergePoint = P;
        son->FPipeDiameter = L->PipeDiameter();
    }
    L->AddSonLine(std::move(son));
    return true;
}

void TCaIdentifyWaterCircuitCommand::AttachTouchingLines(TWork& W, TCaWaterLine* L)
{
    // A coarse query for lines that end on the body of this one. FindNextLine would miss them,
    // since it searches from this line's own ends.
    const TFRect r = WidenedExtent(L->FLineEntity);
    std::vector<int> near;
    W.Near(r.Left, r.Bottom, r.Right, r.Top, near);
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        TsgDXFEntity* cand = W.Candidates[size_t(*it)];
        TFPoint S2{}, E2{};
        GetLineEndPoints(cand, S2, E2);
        int start = -1;
        if (IsPointOnEntity(S2, L->FLineEntity))
            start = 0;
        else if (IsPointOnEntity(E2, L->FLineEntity))
            start = 1;
        if (start < 0)
            continue;
        auto son = std::make_unique<TCaWaterLine>();
        son->FLineEntity = cand;
        son->FStartIndex = start;
        L->AddSonLine(std::move(son));
        W.Remove(*it);
    }
}

void TCaIdentifyWaterCircuitCommand::PassPipeDiameter(TCaWaterLine* L)
{
    TCaWaterLine* Q = L->FParentLine;
    if (!Q)
        return;
    // An unsized parent with this line as its only son takes its DN if the parent is a root or the
    // line before it has the same DN. So 100, unknown, 100 fills in 100, while 100, unknown, 50 is
    // left open.
    if (Q->PipeDiameter() == -1 && Q->SonCount() == 1) {
        if (!Q->FParentLine || Q->FParentLine->PipeDiameter() == L->PipeDiameter())
            Q->SetPipeDiameter(L->PipeDiameter());
    }
    // An unsized line without sons so far takes over its parent's DN, which is why the sons must
    // have been searched first.
    if (L->SonCount() == 0 && L->PipeDiameter() == -1)
        L->FPipeDiameter = Q->PipeDiameter();
}

bool TCaIdentifyWaterCircuitCommand::GetBranchPoint(const TGLineSeg& APiece, const TCaWaterLine* K, int AIndex,
                                                    TGPointF& APoint) const
{
    TFPoint S2{}, E2{};
    if (!K || GetLineEndPoints(K->FLineEntity, S2, E2) == 0)
        return false;
    const TCaTraceCoords coords = Coords();
    const TFPoint a{APiece.s.x, APiece.s.y, 0}, b{APiece.e.x, APiece.e.y, 0};
    // An end of K counts when it lies on the piece and is more than BranchMargin from both piece
    // ends. A branch 15 from a corner therefore makes no cut.
    const auto inside = [&](const TFPoint& P) {
        return coords.RealDistance(P, a) > BranchMargin && coords.RealDistance(P, b) > BranchMargin &&
               IsPointOnLineSeg(APiece, G(P), 0.001, 0.0001);
    };
    // AIndex 0 admits only K's first point and 1 only its last; other values try both, the first
    // point before the last. APoint is set only on success.
    if (AIndex != 1 && inside(S2)) {
        APoint = coords.ToCanvas(S2);
        return true;
    }
    if (AIndex != 0 && inside(E2)) {
        APoint = coords.ToCanvas(E2);
        return true;
    }
    return false;
}

void TCaIdentifyWaterCircuitCommand::BreakLine(TWork& W, TCaWaterLine* L)
{
    // Read before the pieces are cleared, because PipeDiameter may take its answer from them.
    const int dn = L->PipeDiameter();
    const std::vector<TFPoint> pts = EntityPoints(L->FLineEntity);
    L->FLineSegList.clear();
    for (size_t i = 1; i < pts.size(); ++i) {
        const TGPointF a = ToCanvas(pts[i - 1]), b = ToCanvas(pts[i]);
        L->AddLineSeg(a.x, a.y, b.x, b.y, dn);
    }
    if (L->FLineSegList.empty())
        return;
    // 27 points make 26 pieces and end here: the outer ends move to the devices they lie in, and
    // every piece keeps the line's DN. With 26 points the line is still cut.
    if (L->LineSegCount() > MaxCutPieces) {
        const TFPoint S = pts.front(), E = pts.back();
        for (TCaBlock* block : W.Blocks) {
            const TFRect& box = block->FEntity->FBoxRect();
            if (IsPointInBox(S.X, S.Y, box))
                L->FLineSegList.front()->Point0 = ShapePoint(block->FShape);
            if (IsPointInBox(E.X, E.Y, box))
                L->FLineSegList.back()->Point1 = ShapePoint(block->FShape);
        }
        return;
    }
    // A copy of the pointers, since cutting inserts into FLineSegList while the loop runs. New
    // pieces are not visited again.
    std::vector<TWaterLineSeg*> originals;
    for (const auto& seg : L->FLineSegList)
        originals.push_back(seg.get());
    for (TWaterLineSeg* piece : originals) {
        // Taken before a device moves the ends of the piece, so all tests below use the line as
        // drawn.
        const TFPoint a = ToCAD(piece->Point0), b = ToCAD(piece->Point1);
        // The way the piece runs: 0 and 1 for growing and falling x, 2 and 3 for growing and
        // falling y when x hardly changes, -1 for a piece with almost no length.
        int direction = -1;
        if (const double dx = piece->Point0.x - piece->Point1.x; dx <= -0.001)
            direction = 0;
        else if (dx >= 0.001)
            direction = 1;
        else if (const double dy = piece->Point0.y - piece->Point1.y; dy <= -0.000001)
            direction = 2;
        else if (dy >= 0.000001)
            direction = 3;
        std::vector<TGPointF> breaks;
        // Keeps the cuts in order along the piece, as BreakLineSeg requires. With x growing and
        // cuts at 10 and 30, a cut at 20 goes in before 30. Without a direction the cuts stay in
        // the order found.
        const auto insert = [&](const TGPointF& p) {
            auto at = breaks.end();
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
        };
        const TGLineSeg seg{G(a), G(b)};
        for (int k = int(W.Blocks.size()) - 1; k >= 0; --k) {
            TCaBlock* block = W.Blocks[size_t(k)];
            const TFRect& box = block->FEntity->FBoxRect();
            // A device over an end pulls that end to its shape's point; one that lies further
            // along the piece becomes a cut.
            if (IsPointInBox(a.X, a.Y, box))
                piece->Point0 = ShapePoint(block->FShape);
            else if (IsPointInBox(b.X, b.Y, box))
                piece->Point1 = ShapePoint(block->FShape);
            else if (SegCrossesBox(seg, box) || IsPointOnLineSeg(seg, BoxCentre(box), 0.001, 0.0001))
                insert(ShapePoint(block->FShape));
        }
        TGPointF p;
        for (int s = 0; s < L->SonCount(); ++s)
            if (GetBranchPoint(seg, L->Son(s), L->Son(s)->FStartIndex, p))
                insert(p);
        // Covers a line reached on its body, where the parent's end lies on this line. The index
        // -1 tries both ends of the parent.
        if (L->FParentLine && GetBranchPoint(seg, L->FParentLine, -1, p))
            insert(p);
        if (breaks.empty())
            continue;
        int index = 0;
        // Searched anew each time, because cuts in earlier pieces have shifted the positions.
        while (L->LineSeg(index) != piece)
            ++index;
        // Only pieces produced by a cut are measured against the marks; an uncut piece keeps the
        // line's DN.
        MatchMarksToSegs(L->BreakLineSeg(index, breaks));
    }
    SpreadPipeDiameter(L);
}

void TCaIdentifyWaterCircuitCommand::MatchMarksToSegs(const std::vector<TWaterLineSeg*>& APieces)
{
    for (TWaterLineSeg* piece : APieces) {
        // Back to CAD coordinates, in which the mark boxes are held.
        const TGLineSeg seg{G(ToCAD(piece->Point0)), G(ToCAD(piece->Point1))};
        int best = -1;
        double bestDistance = 0;
        for (int m = 0; m < int(FTextMarkList.size()); ++m) {
            TGPointF nearest;
            const double d = PointToLineSegDistance(FMarkBoxes[size_t(m)].Centre, seg, nearest);
            if (best < 0 || d < bestDistance) {
                best = m;
                bestDistance = d;
            }
        }
        // One mark may size several pieces. A piece out of reach keeps the DN it was given and is
        // left for SpreadPipeDiameter.
        if (best >= 0 && bestDistance < FMarkBoxes[size_t(best)].Side) {
            piece->PipeDiameter = FTextMarkList[size_t(best)]->FNumber;
            piece->IsMatchText = true;
        }
    }
}

void TCaIdentifyWaterCircuitCommand::SpreadPipeDiameter(TCaWaterLine* L)
{
    // Pieces sized by a mark are fixed points for the others. With marks of 100 on piece 1 and 50
    // on piece 3 of five, the result is 100, 100, 100, 50, 50.
    std::vector<int> matched;
    for (int i = 0; i < L->LineSegCount(); ++i)
        if (L->LineSeg(i)->IsMatchText)
            matched.push_back(i);
    // Without any matched piece the line's own DN stands throughout.
    if (matched.empty())
        return;
    for (int i = 0; i < matched.front(); ++i)
        L->LineSeg(i)->PipeDiameter = L->LineSeg(matched.front())->PipeDiameter;
    for (size_t m = 1; m < matched.size(); ++m) {
        // Between two marks the larger size is used, whichever side it lies on.
        const int larger = std::max(L->LineSeg(matched[m - 1])->PipeDiameter, L->LineSeg(matched[m])->PipeDiameter);
        for (int i = matched[m - 1] + 1; i < matched[m]; ++i)
            L->LineSeg(i)->PipeDiameter = larger;
    }
    // Behind the last mark its size runs on to the end of the line.
    for (int i = matched.back() + 1; i < L->LineSegCount(); ++i)
        L->LineSeg(i)->PipeDiameter = L->LineSeg(matched.back())->PipeDiameter;
}
