#pragma once
// The fitting generator: it reads the pipe runs drawn on blueprints, finds where pipes cross,
// meet, bend, pass sprinkler heads or devices, and makes the fitting records (elbows, reducers,
// tees, crosses, joints, clamps) that the accessory generator turns into components.
#include "BusiModel/foundation/unObject.h"
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/fittings/unCaPipeAccessory.h"
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class TCaBluePrint;
class TCaComponent;
class TCaDigitizerShape;
class TCaImageMediator;
class TCaImageProxy;
class TCaAddShapeUndoCommand;

// Point rules of the generator.
bool SamePoint3(const TGPointF& P, const TGPointF& Q);          // equal at three decimals
bool SamePointE6(const TGPointF& P, const TGPointF& Q);         // within 1e-6
bool SamePointRel12(const TGPointF& P, const TGPointF& Q);      // within 1e-12 relative

// One pipe line of a run: the shape's vertices plus every point inserted during the run.
class TCaLine : public TObject {
public:
    CA_CLASS(TCaLine, TObject)
    TCaDigitizerShape* GetShape() const { return FShape; }
    // Copies the shape's vertices, in order.
    void SetShape(TCaDigitizerShape* Value);
    TCaComponent* GetShapeComp() const { return FShapeComp; }
    void SetShapeComp(TCaComponent* Value) { FShapeComp = Value; }
    double GetDiameter() const { return FDiameter; }
    void SetDiameter(double Value) { FDiameter = Value; }
    const std::vector<TGPointF>& PointList() const { return FPointList; }
    void SetPointList(const std::vector<TGPointF>& APoints);
    // Indexes into the point list where a mechanical tee or cross sits.
    const std::vector<int>& LinkedPointList() const { return FLinkedPointList; }
    bool IsLinked(int AIndex) const;
    void AddLinkedPointList(const TGPointF& P);
    // First point equal at three decimals; -1 when none.
    int IndexOfPoint(const TGPointF& P) const;
    void InsertCrossPoint(const TGPointF& S, const TGPointF& E, TGPointF P);
    // The shape's own vertices (not the inserted points).
    const std::vector<TGPointF>& ShapePoints() const { return FShapePoints; }

private:
    TCaDigitizerShape* FShape = nullptr;
    TCaComponent* FShapeComp = nullptr;
    std::vector<TGPointF> FShapePoints;
    std::vector<TGPointF> FPointList;
    // Each point rounded to three decimals (as thousandths), parallel to the point list: a
    // long line is searched for its segment ends once per crossing.
    std::vector<std::pair<double, double>> FPointKeys;
    std::vector<int> FLinkedPointList;
    double FDiameter = 0;
};

// A point where pipe lines cross or meet, with one end point and one line per arm.
class TCaImageCrossPoint : public TObject {
public:
    CA_CLASS(TCaImageCrossPoint, TObject)
    TGPointF GetPoint() const { return FPoint; }
    void SetPoint(const TGPointF& Value) { FPoint = Value; }
    // Appends unless a point equal at three decimals is there; whether it appended.
    bool addPoint(const TGPointF& P);
    void addLine(TCaLine* ALine) { FLineList.push_back(ALine); }
    const std::vector<TGPointF>& PointList() const { return FPointList; }
    const std::vector<TCaLine*>& LineList() const { return FLineList; }

private:
    TGPointF FPoint{0, 0};
    std::vector<TGPointF> FPointList;
    std::vector<TCaLine*> FLineList;
};

class TCaImageCrossPointList : public TObject {
public:
    CA_CLASS(TCaImageCrossPointList, TObject)
    TCaImageCrossPoint* GetCrossPoint(double X, double Y) const;
    // Only crossing points (-1 for anything else); the list takes it.
    int Add(TObject* AItem);
    int Add(std::unique_ptr<TCaImageCrossPoint> AItem);
    void Delete(int AIndex);
    int Remove(TCaImageCrossPoint* AItem);
    TCaImageCrossPoint* Extract(TCaImageCrossPoint* AItem);
    void Clear() { FItems.clear(); FIndex.clear(); }
    int Count() const { return int(FItems.size()); }
    TCaImageCrossPoint* GetItem(int AIndex) const;

private:
    void Reindex();
    std::vector<std::unique_ptr<TCaImageCrossPoint>> FItems;
    // Key of the point rounded to three decimals -> first index; the lookup stays linear in
    // meaning (the first of equal points) without scanning.
    QHash<QPair<qint64, qint64>, int> FIndex;
};

// The points of a run that continues straight through mechanical tees and crosses.
class TCaEngPoints : public TObject {
public:
    CA_CLASS(TCaEngPoints, TObject)
    int Add(double X, double Y);
    void Insert(int AIndex, double X, double Y);
    int Count() const { return int(FItems.size()); }
    TGPointF GetItem(int AIndex) const { return FItems.at(size_t(AIndex)); }
    void Delete(int AIndex) { FItems.erase(FItems.begin() + AIndex); }
    // Index of the first point within 1e-12 relative; -1 when none.
    int FindPoint(double X, double Y) const;
    // 0 nothing, 1 holds both, 2 extended at the front, 3 extended at the end.
    int AddEngPoint(const TGPointF& X, const TGPointF& PA, const TGPointF& PB);
    TCaComponent* GetLineComp() const { return FLineComp; }
    void SetLineComp(TCaComponent* Value) { FLineComp = Value; }
    const std::vector<TGPointF>& Items() const { return FItems; }

private:
    std::vector<TGPointF> FItems;
    TCaComponent* FLineComp = nullptr;
};

class TCaImageIntelligentce : public TObject {
public:
    CA_CLASS(TCaImageIntelligentce, TObject)
    TCaImageIntelligentce();
    ~TCaImageIntelligentce() override;

    TCaImageProxy* GetCaImageProxy() const { return FCaImageProxy; }
    void SetCaImageProxy(TCaImageProxy* Value) { FCaImageProxy = Value; }
    TCaImageMediator* GetCaImageMediator() const { return FCaImageMediator; }
    void SetCaImageMediator(TCaImageMediator* Value);
    bool GetIsBudget() const { return FIsBudget; }
    void SetIsBudget(bool Value) { FIsBudget = Value; }
    bool GetLoopFromPipe() const { return FLoopFromPipe; }
    void SetLoopFromPipe(bool Value) { FLoopFromPipe = Value; }

    // Runs over the blueprints in order; other entries are skipped. The closing message
    // shows the counts of the whole run, also after a failure, which then reaches the caller.
    void AutoDispose(const QList<TObject*>& ABluePrints);
    // The conduit diameter for a wire combination; empty when none.
    QString ReadPipeSpecFormDB(const QString& ALeadType, const QString& ALeadSection, const QString& ALeadCount,
                               const QString& APipeMaterial);
    // Offers the same system number to the rest of the component's circuit.
    void ChangeCircuitLoop(TObject* AComponent);

    // The records of the last blueprint processed, and the run's counts.
    const std::vector<std::unique_ptr<TCaPipeAccessory>>& PipeAccessoryList() const { return FPipeAccessoryList; }
    int ElbowCount() const { return FElbowCount; }
    int ReducerCount() const { return FReducerCount; }
    int TeeCount() const { return FTeeCount; }
    int SpoolCount() const { return FSpoolCount; }
    int TieInCount() const { return FTieInCount; }
    int BarClaspCount() const { return FBarClaspCount; }
    QString ClosingMessage() const;
    TCaPipAccessoryGenerator* GetPipeAccessoryGenerator() const { return FPipeAccessoryGenerator.get(); }
    // The crossing search without a spatial index, pair by pair (the benchmark compares).
    bool UsePairwiseSearch = false;

    // --- Steps of a run on one blueprint (public for the generator's tests) ---------------
    // Collects, finds and classifies; makes the records but no components.
    void DisposeBluePrint(TCaBluePrint* ABluePrint);
    void ResetCounts();
    static bool IsStraightAngle(double AAngle);
    static bool IsZeroAngle(double AAngle);
    static bool CanUseMechanicalTee(double D1, double D2);
    static bool CanUseMechanicalCross(double D1, double D2);
    TCaImageCrossPointList* CrossPointList() const { return FCrossPointList.get(); }
    const std::vector<std::unique_ptr<TCaEngPoints>>& EngPointsList() const { return FEngPointsList; }
    const std::vector<std::unique_ptr<TCaLine>>& Lines() const { return FLines; }
    void CreatePipeAccessories(TCaBluePrint* ABluePrint, TCaAddShapeUndoCommand* ACommand);
    void ClearDisposeHistory(TCaBluePrint* ABluePrint);
    // The history file of a blueprint: project folder + "构件库/" + page name + "_DisposeHistory".
    QString DisposeHistoryFileName(TCaBluePrint* ABluePrint) const;

private:
    void ClearWorkLists();
    void FreeWorkLists();
    void CollectPipesAndPoints(TCaBluePrint* ABluePrint);
    void FindCrossPoints();
    void FindLineCrossPoints(TCaLine* A, TCaLine* B);
    bool IsCoveredLine(TCaLine* A, TCaLine* B) const;
    void DisposeCrossPoint(TCaImageCrossPoint* X);
    void DisposeBendElbows();
    void ResetAccessoryParams();
    bool HasUnthreadedLine(TCaImageCrossPoint* X) const;
    double ArmAngle(TCaImageCrossPoint* X, int I, int J) const;
    void AddPipeAccessory(const QString& AKind, double X, double Y, TCaComponent* AComp, const QString& AStandard);
    void AddClamps(TCaComponent* AComp, const QString& AStandard, int ACount, const TGPointF& P);
    void IncAccessoryCount(TCaComponent* AComp, const QString& ACode);
    // Tees, crosses, heads, devices and joints.
    void DisposeTee(int A, int B, int R, TCaImageCrossPoint* X);
    void DisposeCross(int A0, int A1, int A2, int A3, TCaImageCrossPoint* X);
    void AddEngPointChain(const TGPointF& X, const TGPointF& PA, const TGPointF& PB, TCaComponent* C);
    void DisposeSprinklerHeads();
    void SplitLinesAtDevices();
    void DisposeTieIns();
    void AddTieInsOnSegment(TCaComponent* C, const TGPointF& P, const TGPointF& Q);
    std::vector<TGPointF> DeviceBox(TCaDigitizerShape* AShape, TGPointF& ACentre) const;
    static bool IsPointInBox(double X, double Y, const std::vector<TGPointF>& ABox);
    bool SkipThreaded(TCaComponent* AComp) const;

    TCaImageProxy* FCaImageProxy = nullptr;
    TCaImageMediator* FCaImageMediator = nullptr;
    std::unique_ptr<TCaImageCrossPointList> FCrossPointList;
    int FElbowCount = 0, FReducerCount = 0, FTeeCount = 0, FSpoolCount = 0, FTieInCount = 0, FBarClaspCount = 0;
    std::vector<std::unique_ptr<TCaPipeAccessory>> FPipeAccessoryList;
    std::unique_ptr<TCaPipAccessoryGenerator> FPipeAccessoryGenerator;
    bool FIsBudget = true;
    bool FLoopFromPipe = false;
    std::vector<std::unique_ptr<TCaEngPoints>> FEngPointsList;
    // Work lists of the blueprint being processed.
    std::vector<std::unique_ptr<TCaLine>> FLines;
    std::vector<TCaDigitizerShape*> FVerticalPipes, FSprinklerHeads, FPointDevices, FCrossingPipes;
    TCaBluePrint* FCurBluePrint = nullptr;
    int FTieInSpacing = 6000;
};
