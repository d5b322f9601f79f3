#pragma once
// Lays a wire along trays: a start and an end clicked on connected trays, trunking or virtual
// pipes of one kind give the shortest route along them, and a new wire follows it. Then the
// end is the next start (continue mode) or drawing goes on by hand from it.
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TCaBaseShape;
class TCaComponent;
class TCaComponentSet;
class TCaDigitizerPointList;
class TCaDigitizerShape;

enum TSelectState : quint8 { ssNone, ssBridge, ssLines, ssVirtual };

class TCaAutoDisposeLineForBridgeCommand : public TCaBaseSelectAndCreateCommand {
    CA_CLASS(TCaAutoDisposeLineForBridgeCommand, TCaBaseSelectAndCreateCommand)
public:
    TCaAutoDisposeLineForBridgeCommand();

    // The container name of the start's kind: "线", "桥架", "线槽" or "虚拟管道".
    QString GetContainerSubClass() const { return ContainerName(FCurState); }
    void SetContainerSubClass(const QString& Value);
    // The component set that was current when the end point was picked (not owned).
    TObject* OldCompSet() const { return FOldCompSet; }
    void SetOldCompSet(TObject* Value) { FOldCompSet = Value; }
    TSelectState GetCurState() const { return FCurState; }
    bool GetIsContinue() const { return IsContinue; }
    const QStringList& GetAssistPointList() const { return AssistPointList; }

    void BeforeAddMousePoint(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF& APoint,
                             bool& Accept) override;
    void AfterAddMousePoint() override;
    bool DoExecute() override;
    bool DoStart() override;
    bool DoStop() override;
    // A right-button release in continue mode hands over to drawing by hand.
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF BluePrintPoint) override;
    bool HasDrawingHint() override { return true; }
    QString GetDrawingHint() override;
    // Ends the command and goes on drawing the wire by hand from the last end point.
    virtual void ContinueManualDrawing();

    static QString ContainerName(TSelectState AState);
    static TSelectState StateOf(TCaComponent* AComp);

protected:
    double ComputeMagnification();
    // The first container under the point on the current page.
    TCaDigitizerShape* ContainerAt(TGPointF APoint);
    // Moves the point onto the tray (a vertex inserted between two); the inserted vertex is
    // recorded as an assist vertex when ARecord.
    void PutOnTray(TCaDigitizerShape* ATray, TGPointF& APoint, bool ARecord);
    void RemoveAssistPoints();
    // The trays of the start's kind at its height drawn on the current page, by their shapes.
    std::vector<TObject*> CandidateTrays() const;
    // The new wire along the route; the arc indices mark its arc points. False, with the
    // reason when there is one, when no wire could be made.
    bool CreateWireAlongRoute(TCaDigitizerPointList* ARoute, const QStringList& AArcIndices, QString& AMsg);
    // The set without its conduit sub-components: an existing set of that name and the same
    // templates, or a new one (ANew) the caller places in the project.
    TCaComponentSet* ConduitFreeVariant(TCaComponentSet* ASet, bool& ANew) const;
    // The conduit-free variant made current or used for risers, placed in the project when new.
    TCaComponentSet* UseConduitFreeVariant(TCaComponentSet* ASet);
    // The route along the candidate trays from command point 0 to 1; none without trays.
    std::unique_ptr<TCaDigitizerPointList> SearchRoute(QStringList& AArcIndices) const;
    // Drawing by hand begins: the point is the shape's first, recorded for undo.
    void StartDrawingAt(TCaDigitizerShape* AShape, TGPointF APoint);
    // The command is stopped and dropped; the set current at the end point, when there was
    // one, is current again and the view starts a new component of it.
    bool HandOverToOldSet();
    // The command point at the index, in drawing units.
    TGPointF CommandPoint(int AIndex) const;

    QStringList AssistPointList;
    std::vector<TCaDigitizerShape*> FAssistShapes;
    bool CanAddLastPoint = false;
    bool IsContinue = false;
    double Magnification = 1;
    TSelectState FCurState = ssNone;
    TObject* FOldCompSet = nullptr;
    bool FShowDrawingState = true;
    bool AllowUndo = true;
    bool AllowDeletePipe = true;
    bool AllowModifyWiringType = true;
    QString FFloorRelativeHeight;
    QString FLayType;

private:
    // Continue mode, a click off the trays: the wire is drawn by hand from the start to it.
    void WireByHandTo(TMouseButton Button, TShiftState Shift, int X, int Y, TGPointF APoint);
};
