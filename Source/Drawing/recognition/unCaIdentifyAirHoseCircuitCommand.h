#pragma once
// Air-hose circuit recognition: from one picked duct, the duct pieces of the labelled widths
// connected to it (edge ends touching, or through connecting lines, polyline fittings, blocks
// and circles of the edges' layers) are traced into a tree; the second right click lays the
// tree out as duct components of their sizes in one undo step, each handing its system number
// to the point components it connects.
#include "Drawing/recognition/unCaIdentifyAirHoseCommand.h"

namespace unCaIdentifyAirHoseCircuitCommand {

// One duct piece and node of the traced tree.
class TCaAirHoseLine : public unCaIdentifyAirHoseCommand::TCaAirHoseLine {
    CA_CLASS(TCaAirHoseLine, unCaIdentifyAirHoseCommand::TCaAirHoseLine)
public:
    std::vector<std::unique_ptr<TCaAirHoseLine>> FSonList;

    // 0 when excluded; else 1 and the count of each son.
    int Count() const;
    // This piece when either side is the entity, else the first match among the sons, depth first.
    TCaAirHoseLine* FindLineByEntity(const TsgDXFEntity* AEntity);
    bool HasSon(const TCaAirHoseLine* ALine) const;
};

} // namespace unCaIdentifyAirHoseCircuitCommand

class TCaIdentifyAirHoseCircuitCommand : public TCaIdentifyAirHoseCommand {
    CA_CLASS(TCaIdentifyAirHoseCircuitCommand, TCaIdentifyAirHoseCommand)
public:
    using TCaAirHoseLine = unCaIdentifyAirHoseCircuitCommand::TCaAirHoseLine;
    using TEntityList = std::vector<TsgDXFEntity*>;
    TCaIdentifyAirHoseCircuitCommand();
    ~TCaIdentifyAirHoseCircuitCommand() override;

    void ClearList() override;

    // A click: an edge or the label before the recognition, a traced piece switched off or on
    // after it.
    void PickEntity(TsgDXFEntity* AEntity) override;
    void IdentifyAirHoseCircuit();
    void LayoutAirHoseCircuit();

    void CollectConnectors(TEntityList& ABlocks, TEntityList& ALines);
    void RemoveDuctEndLines(TEntityList& ALines);
    void TraceAirHoseLine(TCaAirHoseLine& APiece, TEntityList& ALines, TEntityList& ABlocks);
    void FollowConnection(TsgDXFEntity* AEntity, TEntityList& ALines, TEntityList& ABlocks,
                          std::vector<TCaAirHoseLine*>& AFound);
    static bool IsDuctTouching(const TCaAirHoseLine& A, const TCaAirHoseLine& B);
    static bool IsSideTouchingDuct(const TCaAirHoseLine& A, const TsgDXFEntity* AEntity);
    static bool IsPointNearLineEnd(const TFPoint& APoint, const TsgDXFEntity* ALine);
    bool IsLineEndInBox(const TsgDXFEntity* ALine, const TsgDXFEntity* AEntity) const;
    static bool IsBoxNear(const TsgDXFEntity* A, const TsgDXFEntity* B);
    TCaAirHoseLine* FindAirHoseLineBySide(const TsgDXFEntity* AEntity) const;
    void SetFinished() { SetCommandState(cmsFinish); }

    // The traced tree's root (the picked duct), none before the recognition.
    TCaAirHoseLine* Root() const { return FRoot.get(); }

protected:
    void DoRecognise() override { IdentifyAirHoseCircuit(); }
    void DoLayOut() override { LayoutAirHoseCircuit(); }
    // The traced tree: pieces that are on, with their sons.
    void DrawDucts(TBitmap32& Buffer) override;
    std::unique_ptr<unCaIdentifyAirHoseCommand::TCaAirHoseLine> NewAirHoseLine() const override
    {
        return std::make_unique<TCaAirHoseLine>();
    }

private:
    void CreateTreeComponents(TCaAirHoseLine& APiece, TCaAddShapeUndoCommand* AUndo);
    // The pool piece taken out of the pool, owned by the caller.
    std::unique_ptr<TCaAirHoseLine> TakeFromPool(const TCaAirHoseLine* APiece);
    std::unique_ptr<TCaAirHoseLine> FRoot;
};
