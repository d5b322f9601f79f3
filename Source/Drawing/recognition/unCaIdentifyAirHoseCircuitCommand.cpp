#include "Drawing/recognition/unCaIdentifyAirHoseCircuitCommand.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <algorithm>

namespace {

// Ends nearer than this meet.
constexpr double NearEnd = 50;

bool IsLineEntity(const TsgDXFEntity* AEntity)
{
    return dynamic_cast<const TsgDXFLine*>(AEntity) || dynamic_cast<const TsgDXFPolyline*>(AEntity);
}

bool IsBlockEntity(const TsgDXFEntity* AEntity)
{
    return dynamic_cast<const TsgDXFInsert*>(AEntity) || dynamic_cast<const TsgDXFCircle*>(AEntity);
}

std::vector<TFPoint> Ends(const TsgDXFEntity* AEntity)
{
    TFPoint s{}, e{};
    if (TCaBaseCADCommand::GetLineEndPoints(AEntity, s, e) == 0)
        return {};
    return {s, e};
}

void Remove(std::vector<TsgDXFEntity*>& AList, const TsgDXFEntity* AEntity)
{
    std::erase(AList, AEntity);
}

} // namespace

namespace unCaIdentifyAirHoseCircuitCommand {

int TCaAirHoseLine::Count() const
{
    if (FIsBreak)
        return 0;
    int n = 1;
    for (const auto& son : FSonList)
        n += son->Count();
    return n;
}

TCaAirHoseLine* TCaAirHoseLine::FindLineByEntity(const TsgDXFEntity* AEntity)
{
    if (FFirstSide == AEntity || FSecondSide == AEntity)
        return this;
    for (const auto& son : FSonList)
        if (TCaAirHoseLine* found = son->FindLineByEntity(AEntity))
            return found;
    return nullptr;
}

bool TCaAirHoseLine::HasSon(const TCaAirHoseLine* ALine) const
{
    return std::any_of(FSonList.begin(), FSonList.end(), [ALine](const auto& S) { return S.get() == ALine; });
}

} // namespace unCaIdentifyAirHoseCircuitCommand

TCaIdentifyAirHoseCircuitCommand::TCaIdentifyAirHoseCircuitCommand() = default;
TCaIdentifyAirHoseCircuitCommand::~TCaIdentifyAirHoseCircuitCommand() = default;

void TCaIdentifyAirHoseCircuitCommand::PickEntity(TsgDXFEntity* AEntity)
{
    if (!FRoot) {
        TCaIdentifyAirHoseCommand::PickEntity(AEntity);
        return;
    }
    if (IsLineEntity(AEntity))
        if (TCaAirHoseLine* piece = FRoot->FindLineByEntity(AEntity))
            piece->FIsBreak = !piece->FIsBreak;
}

void TCaIdentifyAirHoseCircuitCommand::DrawDucts(TBitmap32& Buffer)
{
    const std::function<void(const TCaAirHoseLine&)> draw = [&](const TCaAirHoseLine& APiece) {
        if (APiece.FIsBreak)
            return;
        DrawEdge(Buffer, APiece.FFirstSide);
        DrawEdge(Buffer, APiece.FSecondSide);
        for (const auto& son : APiece.FSonList)
            draw(*son);
    };
    if (FRoot)
        draw(*FRoot);
}

void TCaIdentifyAirHoseCircuitCommand::ClearList()
{
    TCaIdentifyAirHoseCommand::ClearList();
    FRoot.reset();
}

bool TCaIdentifyAirHoseCircuitCommand::IsPointNearLineEnd(const TFPoint& APoint, const TsgDXFEntity* ALine)
{
    for (const TFPoint& end : Ends(ALine))
        if (std::hypot(APoint.X - end.X, APoint.Y - end.Y) <= NearEnd)
            return true;
    return false;
}

bool TCaIdentifyAirHoseCircuitCommand::IsSideTouchingDuct(const TCaAirHoseLine& A, const TsgDXFEntity* AEntity)
{
    for (const TFPoint& end : Ends(AEntity))
        if (IsPointNearLineEnd(end, A.FFirstSide) || IsPointNearLineEnd(end, A.FSecondSide))
            return true;
    return false;
}

bool TCaIdentifyAirHoseCircuitCommand::IsDuctTouching(const TCaAirHoseLine& A, const TCaAirHoseLine& B)
{
    return IsSideTouchingDuct(A, B.FFirstSide) || IsSideTouchingDuct(A, B.FSecondSide);
}

bool TCaIdentifyAirHoseCircuitCommand::IsLineEndInBox(const TsgDXFEntity* ALine, const TsgDXFEntity* AEntity) const
{
    const TFRect& box = AEntity->FBoxRect();
    for (const TFPoint& end : Ends(ALine))
        if (IsPointInBox(end.X, end.Y, box))
            return true;
    return false;
}

bool TCaIdentifyAirHoseCircuitCommand::IsBoxNear(const TsgDXFEntity* A, const TsgDXFEntity* B)
{
    const TFRect& a = A->FBoxRect();
    const TFRect& b = B->FBoxRect();
    const double gapX = std::max(a.Left, b.Left) - std::min(a.Right, b.Right);
    const double gapY = std::max(a.Bottom, b.Bottom) - std::min(a.Top, b.Top);
    return gapX <= (a.Right - a.Left) * 3 / 100 && gapY <= (a.Top - a.Bottom) * 3 / 100;
}

TCaIdentifyAirHoseCircuitCommand::TCaAirHoseLine* TCaIdentifyAirHoseCircuitCommand::FindAirHoseLineBySide(
    const TsgDXFEntity* AEntity) const
{
    for (const auto& piece : FAirHoseLineList)
        if (piece->FFirstSide == AEntity || piece->FSecondSide == AEntity)
            return static_cast<TCaAirHoseLine*>(piece.get());
    return nullptr;
}

std::unique_ptr<TCaIdentifyAirHoseCircuitCommand::TCaAirHoseLine> TCaIdentifyAirHoseCircuitCommand::TakeFromPool(
    const TCaAirHoseLine* APiece)
{
    for (auto it = FAirHoseLineList.begin(); it != FAirHoseLineList.end(); ++it)
        if (it->get() == APiece) {
            std::unique_ptr<TCaAirHoseLine> taken(static_cast<TCaAirHoseLine*>(it->release()));
            FAirHoseLineList.erase(it);
            return taken;
        }
    return nullptr;
}

void TCaIdentifyAirHoseCircuitCommand::CollectConnectors(TEntityList& ABlocks, TEntityList& ALines)
{
    TsgCADImage* image = FImageCADOper ? FImageCADOper->GetCADImage() : nullptr;
    TsgDXFConverter* drawing = image ? image->Converter() : nullptr;
    if (!drawing || FOriginalLineList.size() != 2)
        return;
    const TsgDXFLayer* first = FOriginalLineList[0]->Layer();
    const TsgDXFLayer* second = FOriginalLineList[1]->Layer();
    const int n = drawing->GetCount(csEntities);
    for (int i = 0; i < n; ++i) {
        TsgDXFEntity* e = drawing->GetEntity(csEntities, i);
        if (!e || (e->Layer() != first && e->Layer() != second))
            continue;
        if (const auto* poly = dynamic_cast<const TsgDXFPolyline*>(e); poly && poly->PolyPointCount() > 2)
            ALines.push_back(e);
        else if (IsBlockEntity(e))
            ABlocks.push_back(e);
    }
}

void TCaIdentifyAirHoseCircuitCommand::RemoveDuctEndLines(TEntityList& ALines)
{
    const auto closes = [](const TCaAirHoseLine& P, const TsgDXFEntity* L) {
        const std::vector<TFPoint> ends = Ends(L);
        const auto near = [&ends](const TsgDXFEntity* ASide) {
            return std::any_of(ends.begin(), ends.end(), [ASide](const TFPoint& E) { return IsPointNearLineEnd(E, ASide); });
        };
        return near(P.FFirstSide) && near(P.FSecondSide);
    };
    std::vector<const TCaAirHoseLine*> pieces;
    if (FRoot)
        pieces.push_back(FRoot.get());
    for (const auto& piece : FAirHoseLineList)
        pieces.push_back(static_cast<const TCaAirHoseLine*>(piece.get()));
    for (const TCaAirHoseLine* p : pieces)
        for (size_t i = ALines.size(); i-- > 0;) {
            const TsgDXFEntity* l = ALines[i];
            if (l != p->FFirstSide && l != p->FSecondSide && closes(*p, l))
                ALines.erase(ALines.begin() + std::ptrdiff_t(i));
        }
}

void TCaIdentifyAirHoseCircuitCommand::FollowConnection(TsgDXFEntity* AEntity, TEntityList& ALines, TEntityList& ABlocks,
                                                        std::vector<TCaAirHoseLine*>& AFound)
{
    const auto found = [&AFound](TCaAirHoseLine* APiece) {
        if (std::find(AFound.begin(), AFound.end(), APiece) == AFound.end())
            AFound.push_back(APiece);
    };
    const bool isLine = IsLineEntity(AEntity);
    const bool isBlock = !isLine && IsBlockEntity(AEntity);
    TEntityList next;
    for (TsgDXFEntity* l : ALines) {
        if (isLine) {
            const std::vector<TFPoint> ends = Ends(AEntity);
            if (std::none_of(ends.begin(), ends.end(), [l](const TFPoint& E) { return IsPointNearLineEnd(E, l); }))
                continue;
            if (TCaAirHoseLine* piece = FindAirHoseLineBySide(l)) {
                found(piece);
                return;
            }
            next.push_back(l);
        } else if (isBlock && IsLineEndInBox(l, AEntity)) {
            if (TCaAirHoseLine* piece = FindAirHoseLineBySide(l))
                found(piece);
            else
                next.push_back(l);
        }
    }
    for (TsgDXFEntity* k : ABlocks)
        if ((isLine && IsLineEndInBox(AEntity, k)) || (isBlock && IsBoxNear(AEntity, k)))
            next.push_back(k);
    for (const TsgDXFEntity* e : next) {
        Remove(ALines, e);
        Remove(ABlocks, e);
    }
    for (TsgDXFEntity* e : next)
        FollowConnection(e, ALines, ABlocks, AFound);
}

void TCaIdentifyAirHoseCircuitCommand::TraceAirHoseLine(TCaAirHoseLine& APiece, TEntityList& ALines, TEntityList& ABlocks)
{
    for (const auto& pooled : FAirHoseLineList) {
        auto* piece = static_cast<TCaAirHoseLine*>(pooled.get());
        if (IsDuctTouching(APiece, *piece)) {
            APiece.FSonList.push_back(TakeFromPool(piece));
            break;
        }
    }
    std::vector<TCaAirHoseLine*> found;
    Remove(ALines, APiece.FFirstSide);
    Remove(ALines, APiece.FSecondSide);
    FollowConnection(APiece.FFirstSide, ALines, ABlocks, found);
    FollowConnection(APiece.FSecondSide, ALines, ABlocks, found);
    for (TCaAirHoseLine* piece : found)
        if (!APiece.HasSon(piece))
            if (std::unique_ptr<TCaAirHoseLine> taken = TakeFromPool(piece))
                APiece.FSonList.push_back(std::move(taken));
    for (const auto& son : APiece.FSonList)
        TraceAirHoseLine(*son, ALines, ABlocks);
}

void TCaIdentifyAirHoseCircuitCommand::IdentifyAirHoseCircuit()
{
    double w = 0;
    if (!CheckPicks(w))
        return;
    FRoot.reset(static_cast<TCaAirHoseLine*>(NewAirHoseLine().release()));
    FRoot->FFirstSide = FOriginalLineList[0];
    FRoot->FSecondSide = FOriginalLineList[1];
    FRoot->FDuctLen = w;
    FAirHoseLine = FRoot.get();
    RunBusy(QStringLiteral("正在进行风管回路识别，请稍候...."), 8, [this] {
        StepBusyProgressBy(1);
        CollectSpecTexts();
        StepBusyProgressBy(1);
        TEntityList candidates;
        FImageCADOper->GetDuctLines({FOriginalLineList[0], FOriginalLineList[1]}, candidates);
        StepBusyProgressBy(1);
        PairLinesBySpecWidths(candidates);
        TEntityList trace = candidates;
        StepBusyProgressBy(1);
        FilterAirHoseLines();
        StepBusyProgressBy(1);
        if (FAirHoseLineList.empty())
            return;
        TEntityList blocks;
        StepBusyProgressBy(1);
        CollectConnectors(blocks, trace);
        StepBusyProgressBy(1);
        RemoveDuctEndLines(trace);
        StepBusyProgressBy(1);
        TraceAirHoseLine(*FRoot, trace, blocks);
    });
}

void TCaIdentifyAirHoseCircuitCommand::CreateTreeComponents(TCaAirHoseLine& APiece, TCaAddShapeUndoCommand* AUndo)
{
    if (APiece.FIsBreak)
        return;
    StepBusyProgressBy(1);
    if (APiece.FDuctLen > -1)
        if (TCaDigitizerShape* shape = MakeAirHoseComponent(APiece, AUndo))
            FImageMediator->ModifyPointLoopByLine(shape, AUndo);
    for (const auto& son : APiece.FSonList)
        CreateTreeComponents(*son, AUndo);
}

void TCaIdentifyAirHoseCircuitCommand::LayoutAirHoseCircuit()
{
    if (!FRoot)
        return;
    RunLayout(FRoot->Count(), QStringLiteral("风管回路识别完毕！请检查该回路是否完整布置。"),
              [this](TCaAddShapeUndoCommand* AUndo) { CreateTreeComponents(*FRoot, AUndo); });
}
