#pragma once
// Water pipe circuit recognition: the user picks one pipe line and optionally one size mark
// text, the command traces the connected lines through the devices placed over CAD blocks,
// cuts them at devices and branches, sizes each piece by the nearest "DN"/"De" mark, shows the
// traced run, and a second right click places one pipe component per piece, of a set per DN, in
// one undo step. It runs on the tracing core it shares with the electric circuit recognition.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include "Drawing/recognition/unCaCircuitTrace.h"
#include <memory>
#include <vector>

class TCaAddShapeUndoCommand;
class TCaBaseShape;
class TCaBluePrint;
class TCaComponentSet;
class TCaLoop;
class TCaProject;
class TsgCADImage;

namespace watercircuit {

// A device found on the drawing: the insert or circle and the point component placed over it.
class TCaBlock : public TObject {
    CA_CLASS(TCaBlock, TObject)
public:
    TsgDXFEntity* FEntity = nullptr;
    TCaBaseShape* FShape = nullptr;
    double FArea = 0;

    TsgDXFEntity* Entity() const { return FEntity; }
    TCaBaseShape* Shape() const { return FShape; }
    double Area() const { return FArea; }
};

// A size mark: a text or multi-line text stating a DN.
class TCaMarkOfRoots : public TObject {
    CA_CLASS(TCaMarkOfRoots, TObject)
public:
    TsgDXFEntity* FEntity = nullptr;
    int FNumber = 0;

    TsgDXFEntity* Entity() const { return FEntity; }
    int Number() const { return FNumber; }
};

} // namespace watercircuit

// One piece of a traced pipe, in page coordinates.
struct TWaterLineSeg {
    TGPointF Point0;
    TGPointF Point1;
    int PipeDiameter = -1;
    bool IsMatchText = false;
};
using PWaterLineSeg = TWaterLineSeg*;

// One node of a traced tree, standing for one CAD line entity.
class TCaWaterLine : public TObject {
    CA_CLASS(TCaWaterLine, TObject)
public:
    TsgDXFEntity* FLineEntity = nullptr;
    std::vector<std::unique_ptr<TCaWaterLine>> FSonList;
    watercircuit::TCaBlock* FBlockOnStartPoint = nullptr;
    watercircuit::TCaBlock* FBlockOnLastPoint = nullptr;
    // 0 reached at its first point, 1 at its last, 2 on its body, -1 the picked line.
    int FStartIndex = -1;
    TCaWaterLine* FParentLine = nullptr;
    bool FIsMergeWithParent = false;
    TFPoint FMergePoint{};
    bool FIsMarkMatched = false;
    int FPipeDiameter = -1;
    bool FIsBreak = false;
    std::vector<std::unique_ptr<TWaterLineSeg>> FLineSegList;

    TsgDXFEntity* LineEntity() const { return FLineEntity; }
    int StartIndex() const { return FStartIndex; }
    watercircuit::TCaBlock* BlockOnStartPoint() const { return FBlockOnStartPoint; }
    watercircuit::TCaBlock* BlockOnLastPoint() const { return FBlockOnLastPoint; }
    TCaWaterLine* ParentLine() const { return FParentLine; }
    bool IsMergeWithParent() const { return FIsMergeWithParent; }
    TFPoint MergePoint() const { return FMergePoint; }
    bool IsMarkMatched() const { return FIsMarkMatched; }
    bool IsBreak() const { return FIsBreak; }
    int SonCount() const { return int(FSonList.size()); }
    TCaWaterLine* Son(int AIndex) const { return FSonList.at(size_t(AIndex)).get(); }
    int LineSegCount() const { return int(FLineSegList.size()); }
    TWaterLineSeg* LineSeg(int AIndex) const { return FLineSegList.at(size_t(AIndex)).get(); }

    // With two or more pieces: piece 1's DN when reached at the first point, else piece 0's.
    int PipeDiameter() const;
    void SetPipeDiameterField(int Value) { FPipeDiameter = Value; }
    // The line's DN and every piece's.
    void SetPipeDiameter(int Value);
    bool AutoBreak() const { return FLineSegList.size() > 1; }
    // Every line of the tree, excluded ones included.
    int Count() const;

    TCaWaterLine* AddSonLine(std::unique_ptr<TCaWaterLine> ASon);
    // This line or the first line down its sons, depth first, for the entity.
    TCaWaterLine* FindLineByEntity(const TsgDXFEntity* AEntity);
    void AddLineSeg(double X0, double Y0, double X1, double Y1, int APipeDiameter);
    // Cuts the piece at the points (in order); the new pieces follow it in the list and take
    // its DN, not matched. The shortened piece and the new ones, in list order.
    std::vector<TWaterLineSeg*> BreakLineSeg(int AIndex, const std::vector<TGPointF>& APoints);
};

class TCaIdentifyWaterCircuitCommand : public TCaBaseCADCommand {
    CA_CLASS(TCaIdentifyWaterCircuitCommand, TCaBaseCADCommand)
public:
    using TCaBlock = watercircuit::TCaBlock;
    using TCaMarkOfRoots = watercircuit::TCaMarkOfRoots;

    TCaIdentifyWaterCircuitCommand();
    ~TCaIdentifyWaterCircuitCommand() override;

    bool DoStart() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;
    void ClearList() override;

    // A click on the entity: before tracing picks or drops the line (at most one) or the size
    // text; afterwards excludes or takes in the traced line of the entity.
    void PickEntity(TsgDXFEntity* AEntity);
    // The DN a text states: the digits after the first "dn", else "de", of its lower-case
    // form; false when no digit follows.
    static bool ReadMarkNumber(const QString& AText, int& ANumber);

    // What the recognition holds, for the view and the tests.
    const std::vector<TsgDXFEntity*>& OriginalLineList() const { return FOriginalLineList; }
    TsgDXFEntity* TextEntity() const { return FTextEntity; }
    const std::vector<std::unique_ptr<TCaWaterLine>>& LineList() const { return FLineList; }
    const std::vector<std::unique_ptr<TCaBlock>>& BlockList() const { return FBlockList; }
    const std::vector<std::unique_ptr<TCaMarkOfRoots>>& TextMarkList() const { return FTextMarkList; }
    TCaLoop* Loop() const { return FLoop; }
    int DefaultPipeDiameter() const { return FPipeDiameter; }

    // The steps, in the order the recognition runs them.
    void IdentifyWaterCircuit();
    void DisposeWaterLines();
    TCaComponentSet* GetCompSetByPipeDiameter(int N);
    // OutDia, StandSize and InDia of the handbook's pipe table for the material and DN, each
    // rounded to 3 decimals; false when the database or the row is missing.
    static bool ReadPipeLineSpec(const QString& AProjectFolder, const QString& AMaterial, const QString& ADN,
                                 QString& AOutDia, QString& AStandSize, QString& AInDia);
    // The table's material for the drawing's: "PPR", and "PVC-U" by the kind of pipe.
    static QString PipeTableMaterial(const QString& AMaterial, const QString& AKind);

private:
    struct TWork;
    void CollectCandidates(TWork& W);
    bool CheckTextMark(TsgDXFEntity* AEntity);
    void TraceLine(TWork& W, TCaWaterLine* L);
    void MatchMarkToLine(TCaWaterLine* L);
    bool AttachBlockAtPoint(TWork& W, TCaWaterLine* L, const TFPoint& P, int AIndex);
    bool FindNextLine(TWork& W, TCaWaterLine* L, const TFPoint& P, int AIndex);
    void AttachTouchingLines(TWork& W, TCaWaterLine* L);
    void PassPipeDiameter(TCaWaterLine* L);
    void BreakLine(TWork& W, TCaWaterLine* L);
    bool GetBranchPoint(const TGLineSeg& APiece, const TCaWaterLine* K, int AIndex, TGPointF& APoint) const;
    void MatchMarksToSegs(const std::vector<TWaterLineSeg*>& APieces);
    static void SpreadPipeDiameter(TCaWaterLine* L);

    void DisposeWaterLine(TCaWaterLine* N);
    void CreatePipeComponent(const TGPointF& P0, const TGPointF& P1, int ADN);
    void SetPipeSpecParams(TCaComponentSet* ASet);
    void ChangeBlocksLoop();
    void ChangeLoop(TCaWaterLine* L);
    void ChangeBlockLoop(TCaBlock* ABlock);

    circuittrace::TCaTraceCoords Coords() const { return {FImageCADOper, FBluePrint}; }
    TGPointF ToCanvas(const TFPoint& P) const { return Coords().ToCanvas(P); }
    TFPoint ToCAD(const TGPointF& P) const { return Coords().ToCAD(P); }

    TCaLoop* FLoop = nullptr;
    bool FIsChangeLoop = true;
    int FPipeDiameter = -1;
    bool FBySameColor = true;
    bool FIdentifyByLayer = false;
    TCaProject* FProject = nullptr;
    TCaBluePrint* FBluePrint = nullptr;
    TsgCADImage* FCADImage = nullptr;
    std::vector<TsgDXFEntity*> FOriginalLineList;
    std::vector<std::unique_ptr<TCaWaterLine>> FLineList;
    std::vector<std::unique_ptr<TCaBlock>> FBlockList;
    std::vector<std::unique_ptr<TCaMarkOfRoots>> FTextMarkList;
    TsgDXFEntity* FTextEntity = nullptr;
    // The centre and larger side of each mark's box, in the mark list's order: every line and
    // piece measures them.
    struct TMarkBox {
        TGPointF Centre;
        double Side = 0;
    };
    std::vector<TMarkBox> FMarkBoxes;
    // While placing.
    TCaAddShapeUndoCommand* FUndo = nullptr;
};
