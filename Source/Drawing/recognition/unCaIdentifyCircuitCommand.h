#pragma once
// Electric circuit recognition: the user picks lines of a circuit, the command traces the
// connected lines through the devices placed over CAD blocks, reads wire counts from number
// texts and numbered blocks, shows the traced runs, and a second right click places them as
// line components of one system number in one undo step.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include "Drawing/recognition/unCaCircuitTrace.h"
#include <memory>
#include <unordered_set>
#include <vector>

class TCaAddShapeUndoCommand;
class TCaBaseShape;
class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaLoop;
class TCaProject;
class TsgCADImage;

// One piece of a traced line, in blueprint coordinates.
struct TElectricLineSeg {
    TGPointF Point0;
    TGPointF Point1;
    int RootNumber = -1;
};
using PElectricLineSeg = TElectricLineSeg*;

// A device found on the drawing: the insert or circle and the point component placed over it.
class TCaBlock : public TObject {
    CA_CLASS(TCaBlock, TObject)
public:
    TsgDXFEntity* FEntity = nullptr;
    TCaBaseShape* FShape = nullptr;
    // Set only when the block is met while tracing.
    TCaComponent* FComp = nullptr;
    double FArea = 0;

    TsgDXFEntity* Entity() const { return FEntity; }
    TCaBaseShape* Shape() const { return FShape; }
    TCaComponent* Comp() const { return FComp; }
    double Area() const { return FArea; }
};

// A wire-count mark: a number text or a numbered block.
class TCaMarkOfRoots : public TObject {
    CA_CLASS(TCaMarkOfRoots, TObject)
public:
    TsgDXFEntity* FEntity = nullptr;
    int FNumber = 0;

    TsgDXFEntity* Entity() const { return FEntity; }
    int Number() const { return FNumber; }
};

// One node of a traced tree, standing for one CAD line entity.
class TCaElectricLine : public TObject {
    CA_CLASS(TCaElectricLine, TObject)
public:
    TsgDXFEntity* FLineEntity = nullptr;
    std::vector<std::unique_ptr<TCaElectricLine>> FSonList;
    TCaBlock* FBlockOnStartPoint = nullptr;
    TCaBlock* FBlockOnLastPoint = nullptr;
    // 0 reached at its first point, 1 at its last, 2 by crossing a device, -1 a picked line.
    int FStartIndex = -1;
    // Sons at and after this index were found at the last point or at break points.
    int FIndexOfEndPoint = -1;
    bool FIsContinue = true;
    TCaElectricLine* FParentLine = nullptr;
    bool FIsMergeWithParent = false;
    TFPoint FMergePoint{};
    bool FIsMarkMatched = false;
    int FRootNumber = -1;
    bool FIsBreak = false;
    std::vector<std::unique_ptr<TElectricLineSeg>> FLineSegList;

    TsgDXFEntity* LineEntity() const { return FLineEntity; }
    int StartIndex() const { return FStartIndex; }
    int IndexOfEndPoint() const { return FIndexOfEndPoint; }
    TCaBlock* BlockOnStartPoint() const { return FBlockOnStartPoint; }
    TCaBlock* BlockOnLastPoint() const { return FBlockOnLastPoint; }
    bool IsContinue() const { return FIsContinue; }
    TCaElectricLine* ParentLine() const { return FParentLine; }
    bool IsMergeWithParent() const { return FIsMergeWithParent; }
    TFPoint MergePoint() const { return FMergePoint; }
    bool IsMarkMatched() const { return FIsMarkMatched; }
    bool IsBreak() const { return FIsBreak; }
    void SetIsBreak(bool Value) { FIsBreak = Value; }
    int SonCount() const { return int(FSonList.size()); }
    TCaElectricLine* Son(int AIndex) const { return FSonList.at(size_t(AIndex)).get(); }
    int LineSegCount() const { return int(FLineSegList.size()); }
    TElectricLineSeg* LineSeg(int AIndex) const { return FLineSegList.at(size_t(AIndex)).get(); }

    // With two or more pieces: piece 1's count when reached at the first point, else piece 0's.
    int RootNumber() const;
    void SetRootNumber(int Value) { FRootNumber = Value; }
    bool AutoBreak() const { return FLineSegList.size() > 1; }

    TCaElectricLine* AddSonLine(std::unique_ptr<TCaElectricLine> ASon);
    // The start device, else the end device.
    TCaBlock* GetBlock() const { return FBlockOnStartPoint ? FBlockOnStartPoint : FBlockOnLastPoint; }
    // This line or the first line down its sons, depth first, for the entity.
    TCaElectricLine* FindLineByEntity(const TsgDXFEntity* AEntity);
    void AddLineSeg(double X0, double Y0, double X1, double Y1, int ARootNumber);
    // Cuts the piece at the points (in order); the new pieces follow it in the list. The
    // shortened piece and the new ones, in list order.
    std::vector<TElectricLineSeg*> BreakLineSeg(int AIndex, const std::vector<TGPointF>& APoints);
};

class TCaIdentifyCircuitCommand : public TCaBaseCADCommand {
    CA_CLASS(TCaIdentifyCircuitCommand, TCaBaseCADCommand)
public:
    TCaIdentifyCircuitCommand();
    ~TCaIdentifyCircuitCommand() override;

    bool DoStart() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;
    void ClearList() override;

    // A click on the entity: picks or drops a line before tracing, excludes or takes in the
    // traced line of the entity afterwards; anything not line-like is ignored.
    void ToggleLine(TsgDXFEntity* AEntity);
    void SetCaImageCADOper(TCaImageCADOper* Value) { SetImageCADOper(Value); }

    // The run time's integer conversion of a mark text ("$", "x" and "0x" hexadecimal too).
    static bool MarkNumber(const QString& AText, int& ANumber);
    // The line-like entities: lines, polylines, arcs and ellipses.
    static bool IsLineLike(const TsgDXFEntity* AEntity);
    // A distribution box or a low-voltage switchgear: circuits end there.
    static bool IsPanelSubClass(const QString& ASubClass);

    // What the recognition holds, for the view and the tests.
    const std::vector<TsgDXFEntity*>& OriginalLineList() const { return FOriginalLineList; }
    const std::vector<std::unique_ptr<TCaElectricLine>>& LineList() const { return FLineList; }
    const std::vector<std::unique_ptr<TCaBlock>>& BlockList() const { return FBlockList; }
    const std::vector<std::unique_ptr<TCaMarkOfRoots>>& BlockMarkList() const { return FBlockMarkList; }
    const std::vector<std::unique_ptr<TCaMarkOfRoots>>& TextMarkList() const { return FTextMarkList; }
    TCaLoop* Loop() const { return FLoop; }

    // The steps, in the order the recognition runs them.
    void IdentifyCircuit();
    void PlaceComponents();
    TCaComponentSet* GetCompSetByRootNumber(int N);

private:
    struct TWork;
    void CollectEntities(TWork& W);
    void CheckRootsMark(TsgDXFEntity* AEntity, bool& IsMark);
    void TraceLine(TWork& W, TCaElectricLine* L);
    void MatchBlockMarks(TCaElectricLine* L);
    bool SearchEnd(TWork& W, TCaElectricLine* L, const TFPoint& P, int AIndex);
    bool ConnectAtBlock(TWork& W, TCaElectricLine* L, const TFPoint& P, int AIndex);
    bool ConnectAtFreeEnd(TWork& W, TCaElectricLine* L, const TFPoint& P, int AIndex);
    void BreakAtBlocks(TWork& W, TCaElectricLine* L);
    void MatchMarksToPieces(const std::vector<TElectricLineSeg*>& APieces);
    void MatchTextMarks();
    void SetSwitchDefaultRoots();
    void SetTwoOn(TCaElectricLine* K);
    bool IsSingleSwitch(const TCaBlock* ABlock) const;

    void MarkChainsPlaced(TCaElectricLine* R, const TCaBlock* B1, const TCaBlock* B2);
    void PlaceFromBlock(TCaBlock* B, const std::vector<TCaElectricLine*>& ASons);
    TCaElectricLine* FirstDeviceLine(TCaElectricLine* N, int& ACount);
    void PlaceLine(TCaElectricLine* N, TCaBlock* F);
    void CreateLineComponent(const std::vector<TGPointF>& APoints, int ACount);
    void ChangeDeviceLoops();

    // The page mapping of the shared tracing core, as the page stands.
    circuittrace::TCaTraceCoords Coords() const { return {FImageCADOper, FBluePrint}; }
    TGPointF ToCanvas(const TFPoint& P) const { return Coords().ToCanvas(P); }
    TGPointF ToCanvas(double X, double Y) const { return ToCanvas(TFPoint{X, Y, 0}); }
    TFPoint ToCAD(const TGPointF& P) const { return Coords().ToCAD(P); }
    static TGPointF DevicePoint(const TCaBlock* ABlock);
    bool LinePassesDevice(const TsgDXFEntity* ALine, const TCaBlock* ABlock) const;
    TCaComponent* CompOfShape(TCaBaseShape* AShape) const;

    TCaLoop* FLoop = nullptr;
    bool FIsChangeLoop = false;
    bool FIsPointToPoint = false;
    bool FIsMergeLines = false;
    int FRootNumber = -1;
    bool FAutoBreak = false;
    bool FIdentifyByLayer = false;
    TCaProject* FProject = nullptr;
    TCaBluePrint* FBluePrint = nullptr;
    TsgCADImage* FCADImage = nullptr;
    std::vector<TsgDXFEntity*> FOriginalLineList;
    std::vector<std::unique_ptr<TCaElectricLine>> FLineList;
    std::vector<std::unique_ptr<TCaBlock>> FBlockList;
    std::vector<std::unique_ptr<TCaMarkOfRoots>> FBlockMarkList;
    std::vector<std::unique_ptr<TCaMarkOfRoots>> FTextMarkList;
    // While placing.
    TCaAddShapeUndoCommand* FUndo = nullptr;
    int FPlaced = 0;
    // Every traced line becomes components once, also where two sides of a root reach it.
    std::unordered_set<const TCaElectricLine*> FPlacedLines;
};
