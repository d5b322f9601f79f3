#pragma once
// The renderers that draw a linear component as one tube along its drawn path: conduits,
// wires and cables, water pipes (with crossing pieces and sprinkler branch pipes) and round
// air ducts.
#include "View3D/unCa3DObjectRender.h"

class TCaTube3DObjectRender : public TCaBase3DObjectRender {
    CA_CLASS(TCaTube3DObjectRender, TCaBase3DObjectRender)
    CA_ABSTRACT(TCaTube3DObjectRender)
public:
    T3DObject* CreateSceneObject(T3DObject* Container) override;
    void SetPosition(T3DObject* SceneObject) override;
    void BuildGeometry(T3DObject* SceneObject) override;
    void SetAppearance(T3DObject* SceneObject) override;

protected:
    virtual double DefaultRadiusMm() const = 0;
    virtual quint8 PipeParts() const { return ppOutside; }
    // Y of the position; the pipe and wire rules by default.
    virtual double PositionY() const;
    // The rise of a vertical or undirected run.
    virtual double VerticalRise() const;
    // The radius the parameters give (scene units); false when they give none.
    virtual bool ParamRadius(double&) const { return false; }
    virtual void SetColour(T3DPipe*) { }
    // The shape's points in drawing units.
    std::vector<QPointF> ShapePoints() const;
    double MmToScene(double AMm) const { return ToSceneUnits(AMm / FScale); }
    void MakeLabels(T3DPipe* APipe);
};

class TCaPipe3DObjectRender : public TCaTube3DObjectRender {
    CA_CLASS(TCaPipe3DObjectRender, TCaTube3DObjectRender)
public:
    QString FPipeSize;

protected:
    double DefaultRadiusMm() const override { return 16; }
    bool ParamRadius(double& ARadius) const override;
};

class TCaLead3DObjectRender : public TCaTube3DObjectRender {
    CA_CLASS(TCaLead3DObjectRender, TCaTube3DObjectRender)
protected:
    double DefaultRadiusMm() const override { return 15; }
    quint8 PipeParts() const override { return ppOutside | ppStartDisk | ppStopDisk; }
};

class TCaWaterPipe3DObjectRender : public TCaTube3DObjectRender {
    CA_CLASS(TCaWaterPipe3DObjectRender, TCaTube3DObjectRender)
public:
    void BuildGeometry(T3DObject* SceneObject) override;
    // A crossing piece.
    bool IsCrossingPiece() const;
    // A sprinkler's branch pipe: no digitizer type, under a component of subclass "水喷头".
    bool IsBranchPipe() const;
    // The result of "安装高度" of the pipe drawn under the first point; "0" without one.
    QString HeightOfPipeUnder() const;

protected:
    double DefaultRadiusMm() const override { return 25; }
    double PositionY() const override;
    double VerticalRise() const override { return GetEndElevation() - GetStartElevation(); }
    bool ParamRadius(double& ARadius) const override;
    void SetColour(T3DPipe* APipe) override;
};

class TCaCircleAirhose3DObjectRender : public TCaTube3DObjectRender {
    CA_CLASS(TCaCircleAirhose3DObjectRender, TCaTube3DObjectRender)
protected:
    double DefaultRadiusMm() const override { return 400; }
    double PositionY() const override;
    double VerticalRise() const override { return GetEndElevation() - GetStartElevation(); }
    bool ParamRadius(double& ARadius) const override;
};
