#pragma once
// Gives a changed system number to the rest of a drawn circuit: the wires, pipes and devices
// connected to the component on the current blueprint, up to the distribution boxes.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include <vector>

class TCaComponent;
class TCaDigitizerShape;
class TCaImageMediator;

class TCaAutoChangeCircuitLoopCommand : public TCaBaseCommand {
public:
    CA_CLASS(TCaAutoChangeCircuitLoopCommand, TCaBaseCommand)
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    // The whole change; the state is cmsFinish afterwards, also when a step fails.
    void StartChange(TCaComponent* AComponent);
    // Two points within 5 units on both axes.
    static bool IsNearPoint(const TGPointF& P, const TGPointF& Q);
    // The components reached by the last trace (empty after StartChange returns).
    const std::vector<TCaComponent*>& CompList() const { return FCompList; }

private:
    void CollectBluePrintShapes(TCaDigitizerShape* ASkip);
    bool HasConnectedShape(TCaComponent* AComp, TCaDigitizerShape* AShape) const;
    bool IsNearPointShape(const TGPointF& P) const;
    bool IsNearLineVertex(const TGPointF& P) const;
    static bool IsDistributionBox(TCaDigitizerShape* AShape);
    static bool IsDistributionBoxComp(TCaComponent* AComp);
    void TraceCircuit(const TGPointF& P, TCaDigitizerShape* ALine);
    void ChangeCircuitLoops(const QString& AIDPath);
    void Reach(TCaDigitizerShape* AShape, std::vector<TCaDigitizerShape*>& AList, int AIndex);

    TCaImageMediator* FImageMediator = nullptr;
    std::vector<TCaDigitizerShape*> FPointShapeList;
    std::vector<TCaDigitizerShape*> FLineShapeList;
    std::vector<TCaComponent*> FCompList;
};
