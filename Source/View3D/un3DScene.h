#pragma once
// The scene of the 3D view: plain objects in a tree (position, orientation, scale, tag, hint,
// front material, children), the camera with its target and the material library. Nothing
// here needs a GL context: the tests read the objects and the geometry they give, and the GL
// view draws that same geometry in batches.
#include "BusiModel/geometry/unCaDrawSetting.h"
#include <QColor>
#include <QFont>
#include <QMatrix4x4>
#include <QPointF>
#include <QString>
#include <QVector3D>
#include <QVector4D>
#include <functional>
#include <memory>
#include <vector>

// A colour with its parts in 0..1.
struct T3DColor {
    float R = 0, G = 0, B = 0, A = 1;
    bool operator==(const T3DColor&) const = default;
};

struct T3DMaterial {
    T3DColor Ambient{0.2f, 0.2f, 0.2f, 1};
    T3DColor Diffuse{0.8f, 0.8f, 0.8f, 1};
    T3DColor Emission{0, 0, 0, 1};
    T3DColor Specular{0, 0, 0, 1};
    void SetAll(const T3DColor& AColor) { Ambient = Diffuse = Emission = Specular = AColor; }
};

// The materials the renderers may share by name; the objects keep their own front material.
class T3DMaterialLibrary {
public:
    T3DMaterial& Add(const QString& AName) { return FItems.emplace_back(AName, T3DMaterial{}).second; }
    int Count() const { return int(FItems.size()); }

private:
    std::vector<std::pair<QString, T3DMaterial>> FItems;
};

enum T3DObjectKind : quint8 { okDummyCube, okPipe, okCube, okExtrusion, okMesh, okFlatText, okMultiPolygon };

// One triangle mesh in world coordinates: what the GL view draws for an object.
struct T3DTriangles {
    std::vector<QVector3D> Vertices;
    std::vector<QVector3D> Normals;
};

class T3DObject {
public:
    explicit T3DObject(T3DObjectKind AKind = okDummyCube) : FKind(AKind) { }
    virtual ~T3DObject() = default;
    T3DObject(const T3DObject&) = delete;
    T3DObject& operator=(const T3DObject&) = delete;

    T3DObjectKind Kind() const { return FKind; }

    QVector3D Position;
    QVector3D Scale{1, 1, 1};
    qint64 Tag = 0;
    QString Hint;
    bool Visible = true;
    T3DMaterial FrontMaterial;
    bool HasMaterial() const { return FKind != okDummyCube; }
    T3DMaterialLibrary* MaterialLibrary = nullptr;

    // Local Z; the up vector is local Y. A direction parallel to up turns up about it.
    QVector3D GetDirection() const { return FDirection; }
    void SetDirection(const QVector3D& AValue);
    QVector3D GetUp() const { return FUp; }
    void SetUp(const QVector3D& AValue);
    QVector3D GetRight() const { return QVector3D::crossProduct(FUp, FDirection); }
    // Angles in degrees, each a right-handed turn about an axis of the object: turn about
    // up, roll about direction, pitch about right. They turn the vectors at once.
    double GetTurnAngle() const { return FTurn; }
    void SetTurnAngle(double AValue);
    double GetRollAngle() const { return FRoll; }
    void SetRollAngle(double AValue);
    double GetPitchAngle() const { return FPitch; }
    void SetPitchAngle(double AValue);

    T3DObject* Parent() const { return FParent; }
    int Count() const { return int(FChildren.size()); }
    T3DObject* Child(int AIndex) const { return FChildren[size_t(AIndex)].get(); }
    template <class T> T* AddNewChild()
    {
        auto obj = std::make_unique<T>();
        T* raw = obj.get();
        AddChild(std::move(obj));
        return raw;
    }
    T3DObject* AddChild(std::unique_ptr<T3DObject> AChild);
    void DeleteChildren() { FChildren.clear(); }
    // Removes and frees the child; false when it is not one.
    bool DeleteChild(const T3DObject* AChild);
    int IndexOfChild(const T3DObject* AChild) const;

    // Local to parent: scale, then the orientation, then the position.
    QMatrix4x4 LocalMatrix() const;
    QMatrix4x4 AbsoluteMatrix() const;
    QVector3D AbsolutePosition() const { return AbsoluteMatrix().map(QVector3D()); }

    // The surface in the object's own coordinates (none for a dummy cube or text).
    virtual void BuildLocalMesh(T3DTriangles&) const { }
    // What a pick ray is tried against: the surface, or a box where there is none drawn.
    virtual void BuildPickMesh(T3DTriangles& AOut) const { BuildLocalMesh(AOut); }

private:
    void RotateAbout(const QVector3D& AAxis, double ADegrees);
    T3DObjectKind FKind;
    QVector3D FDirection{0, 0, 1};
    QVector3D FUp{0, 1, 0};
    double FTurn = 0, FRoll = 0, FPitch = 0;
    T3DObject* FParent = nullptr;
    std::vector<std::unique_ptr<T3DObject>> FChildren;
};

class T3DDummyCube : public T3DObject {
public:
    T3DDummyCube() : T3DObject(okDummyCube) { }
    double CubeSize = 1;
};

enum T3DPipePart : quint8 { ppOutside = 1, ppInside = 2, ppStartDisk = 4, ppStopDisk = 8 };

// A tube of circular cross-section swept along nodes relative to its position.
class T3DPipe : public T3DObject {
public:
    T3DPipe() : T3DObject(okPipe) { }
    std::vector<QVector3D> Nodes;
    double Radius = 0.5;
    int Slices = 16;
    quint8 Parts = ppOutside;
    void BuildLocalMesh(T3DTriangles& AOut) const override;
};

class T3DCube : public T3DObject {
public:
    T3DCube() : T3DObject(okCube) { }
    QVector3D Size{1, 1, 1};
    void BuildLocalMesh(T3DTriangles& AOut) const override;
};

// A flat outline in the object's XY plane lifted along its Z.
class T3DExtrusionSolid : public T3DObject {
public:
    T3DExtrusionSolid() : T3DObject(okExtrusion) { }
    std::vector<QPointF> Contour;
    double Height = 1;
    void BuildLocalMesh(T3DTriangles& AOut) const override;
};

class T3DFreeForm : public T3DObject {
public:
    T3DFreeForm() : T3DObject(okMesh) { }
    T3DTriangles Mesh;
    void BuildLocalMesh(T3DTriangles& AOut) const override { AOut = Mesh; }
};

enum T3DTextLayout : quint8 { tlTop, tlCenter, tlBottom };

// A text drawn flat in the object's XY plane (the font's pixels scaled by Scale).
class T3DFlatText : public T3DObject {
public:
    T3DFlatText() : T3DObject(okFlatText) { }
    QString Text;
    QFont Font;
    int CharSet = 1;
    T3DColor ModulateColor{1, 1, 1, 1};
    T3DTextLayout Layout = tlTop;
    TAlignment Alignment = taLeftJustify;
    void BuildPickMesh(T3DTriangles& AOut) const override;
};

// Polygons in the object's own XY plane; only the top face when TopOnly.
class T3DMultiPolygon : public T3DObject {
public:
    T3DMultiPolygon() : T3DObject(okMultiPolygon) { }
    std::vector<std::vector<QVector3D>> Contours;
    bool TopOnly = true;
    bool ShowAxes = false;
    void BuildLocalMesh(T3DTriangles& AOut) const override;
};

// A perspective camera looking at its target object.
class T3DCamera {
public:
    QVector3D Position{0, 0, 10};
    T3DObject* Target = nullptr;
    double DepthOfView = 500;
    double FocalLength = 200;
    double NearPlane() const { return 0.1; }
    QVector3D TargetPosition() const { return Target ? Target->AbsolutePosition() : QVector3D(); }
    double DistanceToTarget() const { return double((Position - TargetPosition()).length()); }
    // Moves along the line to the target so that the distance is multiplied by the factor.
    void AdjustDistanceToTarget(double AFactor);
    // Orbits about the target: pitch up by APitch and turn by ATurn degrees.
    void MoveAroundTarget(double APitch, double ATurn);
    // The vertical field of view the focal length gives on a viewport of that height.
    double FieldOfView(int AHeight) const;
    QMatrix4x4 ViewMatrix() const;
    QMatrix4x4 ProjectionMatrix(int AWidth, int AHeight) const;
};

// The world direction through a viewport point (X from the left, Y from the bottom), not
// normalised: the point on the near plane minus the camera position.
QVector3D ScreenToVector(const T3DCamera& ACamera, int AWidth, int AHeight, double X, double Y);

// The scene: the root with the container and the camera's target under it.
class T3DScene {
public:
    T3DScene();
    T3DDummyCube* Root() const { return FRoot.get(); }
    T3DDummyCube* Container = nullptr;
    T3DDummyCube* Reference = nullptr;
    T3DCamera Camera;
    T3DMaterialLibrary Materials;

    // Every object with a surface, depth first in scene order.
    void Walk(const std::function<void(T3DObject*)>& AVisit) const;
    // The objects the ray hits, in scene order. A tube thinner than a pixel is drawn as a line of
    // one pixel, so it is hit within half a pixel (APixelPerDistance: a pixel's width at distance
    // one, 0 for exact surfaces).
    std::vector<T3DObject*> Pick(const QVector3D& AOrigin, const QVector3D& ADirection, double APixelPerDistance = 0) const;

private:
    std::unique_ptr<T3DDummyCube> FRoot;
};

// The tube's mesh in world units: 16 slices per node pair, each segment a straight cylinder.
void BuildTubeMesh(const std::vector<QVector3D>& ANodes, double ARadius, int ASlices, quint8 AParts, T3DTriangles& AOut);
// The distance of the ray to the segment is at most the radius: a hit on the tube's segment.
bool RayHitsSegment(const QVector3D& AOrigin, const QVector3D& ADir, const QVector3D& A, const QVector3D& B, double ARadius,
                    double APixelPerDistance = 0);
