#pragma once
// The points of a shadow shape: a copy of a template shape placed elsewhere on a page. The
// points are rebuilt from the template's points through two transforms: the restore
// transform cancels the template's own moves, turns and mirrors made since the shadow was
// placed, and the shadow's own transform places it and records its own moves and turns.
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaTransforms.h"
#include <atomic>

class TCaShadowPoint : public TCaDigitizerPoint {
    Q_GADGET
    CA_CLASS(TCaShadowPoint, TCaDigitizerPoint)
public:
    TCaShadowPoint() = default;
};

class TCaShadowPointMemenTo : public TCaPointMemenTo {
    CA_CLASS(TCaShadowPointMemenTo, TCaPointMemenTo)
public:
    TCaShadowPointMemenTo() = default;
};

// After every rebuild each point is the template point times the restore matrix times the
// own matrix. The centre is only kept (and shifted with the template's outline), not used.
class TCaShadowPointList : public TCaPointList {
    Q_GADGET
    CA_CLASS(TCaShadowPointList, TCaPointList)
    Q_PROPERTY(double CenterX READ GetCenterX)
    Q_PROPERTY(double CenterY READ GetCenterY)

public:
    TCaShadowPointList() = default;

    // The points as the plain list copies them; from another shadow list also both matrices
    // (neither the centre nor the template).
    void Assign(const TObject* Src) override;
    // <PointList CX=".." CY=".." MX="m0;..;m8" RX="m0;..;m8"> the points </PointList>
    int WriteToStream(QIODevice* Stream) override;
    // Reads "CX", "CY", "MX" and "RX" each on its own (missing: 0, 0 and the identities; a
    // matrix text that is no number keeps what was read of it). The stored points are not
    // read: they are rebuilt from the template. Always 0.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    // Always a shadow point, whatever class is asked for.
    std::unique_ptr<TCaPoint> CreateCaPoint(TCaPointClass APointType) override;
    // The points turn as the plain list turns them, and the turn is recorded in Transforms.
    void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY) override;
    // Mirror about the middle of the points' extent without recording it: the next rebuild
    // undoes it.
    void RotateSelfVertically() override;
    void RotateSelfHorizontally() override;
    // The points mirror as the plain list mirrors them, and the mirror is recorded.
    void RotateVertically(double CenterY) override;
    void RotateHorizontally(double CenterX) override;

    // Not owned. A list that is an identified item of a project is followed by its ID path
    // from a shadow list in that project: once it was freed it is looked up again, never used.
    void SetTempletePointList(TCaPointList* APointList);
    TCaPointList* GetTempletePointList() const;
    void SetCenterPoint(double ACenterX, double ACenterY);
    void MoveCenterPoint(double DX, double DY);
    double GetCenterX() const { return FCenterX; }
    double GetCenterY() const { return FCenterY; }
    // Records the shadow's own move; the caller moves the points.
    void Translate(double DX, double DY) { FTransforms.Translate(DX, DY); }
    // Copies the template's points in their classes and maps them through both transforms;
    // nothing without a template that is a digitizer point list.
    void CreatePointList();

    // What the template reports (the names of ICaNotifyShadowShape). The outline of the
    // template changed and its centre moved: shift the centre and rebuild.
    void NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY);
    // The template moved, turned or mirrored: the restore transform cancels it, so the shadow
    // stays where it is (no rebuild).
    void NotifyShadowShapeMasterShapeMove(double DX, double DY);
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle);
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY);
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX);
    void NotifyShadowShapeRefreshPointList() { CreatePointList(); }

    const TCaTransforms& GetTransforms() const { return FTransforms; }
    const TCaTransforms& GetRestoreTransforms() const { return FRestoreTransforms; }

private:
    TCaDigitizerPointList* DigitizerTemplate() const;
    // R := inverse(AStep) x R.
    void PrependRestore(const TCaMatrix& AStep);

    TCaTransforms FTransforms;
    TCaTransforms FRestoreTransforms;
    double FCenterX = 0;
    double FCenterY = 0;
    QString FTempletePath;
    mutable std::atomic<TObject*> FTemplete{nullptr};
};

// Registers the shadow point with its snapshot (once).
void RegisterShadowPointClasses();
