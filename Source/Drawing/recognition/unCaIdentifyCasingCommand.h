#pragma once
// Wall-crossing casings: the user picks one wall of the CAD drawing, a right click takes every
// like wall of its layer, finds where the drawn pipes, conduits and ducts cross them and places
// one casing, a one-point component, at each crossing in one undo step.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/recognition/unCaBaseCADCommand.h"
#include <QStringList>
#include <memory>
#include <vector>

class TBaseDB;
class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaDigitizerShape;

// One wall found on the drawing, in blueprint coordinates.
class TCaWall : public TObject {
    CA_CLASS(TCaWall, TObject)
public:
    // Block walls: the insert (not owned); line walls leave it nil.
    TsgDXFEntity* FWallEntity = nullptr;
    TGPointF FCenterPoint{};
    // Block walls: (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    TArrayGPointF FBox;
    // Line walls: the line's ends or the polyline's points, with no closing side.
    std::vector<TGPointF> FPointList;

    bool IsBlock() const { return !FBox.empty(); }
};

// One crossing: where the casing of the line component goes.
class TCaWallPoint : public TObject {
    CA_CLASS(TCaWallPoint, TObject)
public:
    TCaDigitizerShape* FLineShape = nullptr;
    TGPointF FPoint{};
};

// The crossings of pipes with walls, found through a grid over the walls' segments and boxes.
// The results come in the order of the plain walk: block walls wall by wall and pipe by pipe,
// line walls pipe by pipe with the walls of one pipe in wall order.
class TCaWallCrossingFinder {
public:
    struct TCrossing {
        int Pipe = -1;
        int Wall = -1;
        TGPointF Point{};
    };
    explicit TCaWallCrossingFinder(const std::vector<const TCaWall*>& AWalls);
    ~TCaWallCrossingFinder();

    // Block walls: each wall a pipe enters once, at the wall's centre.
    std::vector<TCrossing> BlockCrossings(const std::vector<std::vector<TGPointF>>& APipes) const;
    // Line walls: for one pipe, the first crossing with each wall, in wall order.
    std::vector<TCrossing> LineCrossings(int APipe, const std::vector<TGPointF>& APoints) const;
    // The walls whose segments or boxes share a grid cell with the segment, each once, in no
    // particular order (for the timing baseline).
    int QueryCount(const TGPointF& A, const TGPointF& B) const;

private:
    struct TGrid;
    std::vector<const TCaWall*> FWalls;
    std::unique_ptr<TGrid> FGrid;
};

class TCaIdentifyCasingCommand : public TCaBaseCADCommand {
    CA_CLASS(TCaIdentifyCasingCommand, TCaBaseCADCommand)
public:
    TCaIdentifyCasingCommand();
    ~TCaIdentifyCasingCommand() override;

    bool DoStart() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;
    void ClearList() override;

    // The steps, in the order a right click runs them.
    bool IdentifyCasings();
    void CollectWalls();
    void AddBlockWall(TsgDXFEntity* AEntity);
    void AddLineWall(TsgDXFEntity* AEntity);
    std::vector<TCaDigitizerShape*> CollectPipes();
    void FindWallCrossings(const std::vector<TCaDigitizerShape*>& APipes);
    bool PipeCrossesBlockWall(const TCaWall* AWall, const TCaDigitizerShape* AShape, TGPointF& APoint) const;
    std::unique_ptr<TCaWallPoint> GetPipeWallCrossing(const TCaWall* AWall, TCaDigitizerShape* AShape) const;
    bool IsWithinWallThickness(const TGPointF& P, const TGPointF& Q) const;
    void LayoutCasings();

    // The casing's size text, empty when none.
    QString GetCasingSpec(TCaComponent* AComp, bool ADuct);
    static void SetCasingParams(TCaComponent* AComp, const QString& ASpec, const QString& AHeight, bool ADuct);
    TCaComponentSet* GetCasingCompSet(TCaComponentSet* ASet, const QString& ASpec);
    static bool IsDuctCasingSet(const TCaComponentSet* ASet);
    static bool IsWaterPipe(const TCaComponent* AComp);
    static bool IsElectricPipe(const TCaComponent* AComp);
    QString GetLargerWaterPipeSpec(const QString& ASpec, int ASteps);
    QString GetLargerElectricPipeSpec(const QString& ASpec, int ASteps);
    static QString GetSpecDigits(const QString& AText);

    // What the recognition holds, for the view and the tests.
    TsgDXFEntity* WallEntity() const { return FWallEntity; }
    void SetWallEntity(TsgDXFEntity* Value) { FWallEntity = Value; }
    const std::vector<std::unique_ptr<TCaWall>>& WallList() const { return FWallList; }
    const std::vector<std::unique_ptr<TCaWallPoint>>& WallPointList() const { return FWallPointList; }
    // The casings placed by the last layout.
    int PlacedCount() const { return FPlacedCount; }

private:
    // The first reason the current set cannot take casings, empty when it can.
    QString CheckCurrentSet() const;
    // The specialities of the crossing components that have no reserved-length rules.
    QStringList SpecsWithoutRules() const;
    TGPointF ToCanvas(double X, double Y) const;
    static std::vector<TGPointF> PointsOf(const TCaDigitizerShape* AShape);

    TCaBluePrint* FBluePrint = nullptr;
    TsgDXFEntity* FWallEntity = nullptr;
    std::vector<std::unique_ptr<TCaWall>> FWallList;
    std::vector<std::unique_ptr<TCaWallPoint>> FWallPointList;
    // The hardware handbook (held by the database factory); the size lookups do not use it.
    TBaseDB* FDECon = nullptr;
    QStringList FNormLst;
    int FPlacedCount = 0;
};
