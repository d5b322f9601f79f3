/*
 * Keeps a tree of objects with their orientation, builds their triangle meshes, and supplies the
 * camera mathematics and ray picking on top of both. An object's matrix is worked out from its
 * parents on request, so moving a parent takes effect at the next call. Picking carries meshes and
 * tube nodes through that matrix into world space, where the ray from ScreenToVector already is.
 * Up and direction are kept as perpendicular unit vectors, and the matrices rely on that.
 */
#include "View3D/un3DScene.h"
#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>
#include <cmath>

// The given direction is kept exactly and up is bent to stay square to it; SetUp does the reverse.
// A zero vector changes nothing. The stored turn, roll and pitch angles are not touched.
void T3DObject::SetDirection(const QVector3D& AValue)
{
    const QVector3D dir = AValue.normalized();
    if (dir.isNull())
        return;
    QVector3D right = QVector3D::crossProduct(FUp, dir);
    if (right.lengthSquared() < 1e-12f) {
        // Along up: up turns about it, right := (0,0,1) x up, up := right x direction.
        right = QVector3D::crossProduct(QVector3D(0, 0, 1), FUp);
        // Up lies along Z as well, so the first helper axis gives no sideways vector either; X
        // then has to.
        if (right.lengthSquared() < 1e-12f)
            right = QVector3D::crossProduct(QVector3D(1, 0, 0), FUp);
        FDirection = dir;
        FUp = QVector3D::crossProduct(right.normalized(), FDirection).normalized();
        return;
    }
    FDirection = dir;
    FUp = QVector3D::crossProduct(FDirection, right.normalized()).normalized();
}

void T3DObject::SetUp(const QVector3D& AValue)
{
    const QVector3D up = AValue.normalized();
    if (up.isNull())
        return;
    FUp = up;
    // The old direction only decides the side. If it is parallel to the new up, a helper axis
    // replaces it: from the default direction, SetUp with (0, 0, 1) ends with direction (-1, 0,
    // 0).
    QVector3D right = QVector3D::crossProduct(FUp, FDirection);
    if (right.lengthSquared() < 1e-12f)
        right = QVector3D::crossProduct(QVector3D(0, 0, 1), FUp);
    if (right.lengthSquared() < 1e-12f)
        right = QVector3D::crossProduct(QVector3D(1, 0, 0), FUp);
    right.normalize();
    FDirection = QVector3D::crossProduct(right, FUp).normalized();
}

// Both vectors go through the same rotation, so they stay perpendicular; normalising stops
// rounding errors from building up over many small turns.
void T3DObject::RotateAbout(const QVector3D& AAxis, double ADegrees)
{
    QMatrix4x4 m;
    m.rotate(float(ADegrees), AAxis);
    FDirection = m.mapVector(FDirection).normalized();
    FUp = m.mapVector(FUp).normalized();
}

// Only the difference is applied: going from 30 to 45 rotates by 15 degrees, and setting the same
// value again does nothing. The axis is the current up vector, so the order in which turn, roll
// and pitch are set matters.
void T3DObject::SetTurnAngle(double AValue)
{
    RotateAbout(FUp, AValue - FTurn);
    FTurn = AValue;
}

void T3DObject::SetRollAngle(double AValue)
{
    RotateAbout(FDirection, AValue - FRoll);
    FRoll = AValue;
}

void T3DObject::SetPitchAngle(double AValue)
{
    RotateAbout(GetRight(), AValue - FPitch);
    FPitch = AValue;
}

// The parent owns the child from here on. The returned pointer is valid until the child or one of
// its ancestors is deleted; a null child is not allowed, as its parent is set at once.
T3DObject* T3DObject::AddChild(std::unique_ptr<T3DObject> AChild)
{
    AChild->FParent = this;
    FChildren.push_back(std::move(AChild));
    return FChildren.back().get();
}

int T3DObject::IndexOfChild(const T3DObject* AChild) const
{
    for (size_t i = 0; i < FChildren.size(); ++i)
        if (FChildren[i].get() == AChild)
            return int(i);
    return -1;
}

bool T3DObject::DeleteChild(const T3DObject* AChild)
{
    const int at = IndexOfChild(AChild);
    if (at < 0)
        return false;
    // Erasing frees the child with its whole subtree and moves later siblings down by one index.
    FChildren.erase(FChildren.begin() + at);
    return true;
}

QMatrix4x4 T3DObject::LocalMatrix() const
{
    const QVector3D right = GetRight();
    // The constructor reads row by row, so right, up, direction and position form the columns.
    // Scaling is multiplied on last and thus acts first, which leaves the position unscaled.
    QMatrix4x4 m(right.x(), FUp.x(), FDirection.x(), Position.x(), right.y(), FUp.y(), FDirection.y(), Position.y(),
                 right.z(), FUp.z(), FDirection.z(), Position.z(), 0, 0, 0, 1);
    m.scale(Scale);
    return m;
}

QMatrix4x4 T3DObject::AbsoluteMatrix() const
{
    return FParent ? FParent->AbsoluteMatrix() * LocalMatrix() : LocalMatrix();
}

namespace {

void AddTriangle(T3DTriangles& AOut, const QVector3D& A, const QVector3D& B, const QVector3D& C, const QVector3D& N)
{
    AOut.Vertices.insert(AOut.Vertices.end(), {A, B, C});
    AOut.Normals.insert(AOut.Normals.end(), {N, N, N});
}

// The corners must be flat, convex and counterclockwise as seen from the side the normal should
// face, since the normal comes from the first three.
void AddQuad(T3DTriangles& AOut, const QVector3D& A, const QVector3D& B, const QVector3D& C, const QVector3D& D)
{
    const QVector3D n = QVector3D::normal(A, B, C);
    AddTriangle(AOut, A, B, C, n);
    AddTriangle(AOut, A, C, D, n);
}

// Two unit vectors across the axis.
void Across(const QVector3D& AAxis, QVector3D& U, QVector3D& V)
{
    // The helper must not be near the axis, or the cross product would shrink towards zero; an
    // axis close to Y therefore takes X.
    const QVector3D helper = std::abs(AAxis.y()) < 0.9f ? QVector3D(0, 1, 0) : QVector3D(1, 0, 0);
    U = QVector3D::crossProduct(AAxis, helper).normalized();
    V = QVector3D::crossProduct(AAxis, U).normalized();
}

void AddDisk(T3DTriangles& AOut, const QVector3D& ACentre, const QVector3D& AAxis, double ARadius, int ASlices, bool AFacing)
{
    QVector3D u, v;
    Across(AAxis, u, v);
    const QVector3D n = AFacing ? AAxis : -AAxis;
    for (int s = 0; s < ASlices; ++s) {
        const double a0 = 2 * M_PI * s / ASlices, a1 = 2 * M_PI * (s + 1) / ASlices;
        const QVector3D p0 = ACentre + float(ARadius) * (float(std::cos(a0)) * u + float(std::sin(a0)) * v);
        const QVector3D p1 = ACentre + float(ARadius) * (float(std::cos(a1)) * u + float(std::sin(a1)) * v);
        AddTriangle(AOut, ACentre, p0, p1, n);
    }
}

} // namespace

void BuildTubeMesh(const std::vector<QVector3D>& ANodes, double ARadius, int ASlices, quint8 AParts, T3DTriangles& AOut)
{
    if (ANodes.size() < 2 || ASlices < 3)
        return;
    for (size_t i = 0; i + 1 < ANodes.size(); ++i) {
        const QVector3D a = ANodes[i], b = ANodes[i + 1];
        const QVector3D axis = (b - a).normalized();
        // Two equal nodes have no axis, so that segment is skipped and the rest of the tube is
        // still built.
        if (axis.isNull())
            continue;
        QVector3D u, v;
        Across(axis, u, v);
        for (int s = 0; s < ASlices; ++s) {
            const double a0 = 2 * M_PI * s / ASlices, a1 = 2 * M_PI * (s + 1) / ASlices;
            const QVector3D r0 = float(std::cos(a0)) * u + float(std::sin(a0)) * v;
            const QVector3D r1 = float(std::cos(a1)) * u + float(std::sin(a1)) * v;
            const QVector3D p0 = a + float(ARadius) * r0, p1 = a + float(ARadius) * r1;
            const QVector3D q0 = b + float(ARadius) * r0, q1 = b + float(ARadius) * r1;
            if (AParts & ppOutside) {
                AOut.Vertices.insert(AOut.Vertices.end(), {p0, q0, q1, p0, q1, p1});
                // Each corner gets its own radial normal rather than one per face, so the wall can
                // be shaded as round. With 16 slices a segment adds 32 triangles, or 96 vertices.
                AOut.Normals.insert(AOut.Normals.end(), {r0, r0, r1, r0, r1, r1});
            }
            if (AParts & ppInside) {
                // The same wall with the vertex order reversed and the normals negated.
                AOut.Vertices.insert(AOut.Vertices.end(), {p0, q1, q0, p0, p1, q1});
                AOut.Normals.insert(AOut.Normals.end(), {-r0, -r1, -r0, -r0, -r1, -r1});
            }
        }
    }
    // The end disks face along the first and last node pair; when that pair has no length, its
    // disk is left out.
    const QVector3D first = (ANodes[1] - ANodes[0]).normalized();
    const QVector3D last = (ANodes.back() - ANodes[ANodes.size() - 2]).normalized();
    if ((AParts & ppStartDisk) && !first.isNull())
        AddDisk(AOut, ANodes.front(), first, ARadius, ASlices, false);
    if ((AParts & ppStopDisk) && !last.isNull())
        AddDisk(AOut, ANodes.back(), last, ARadius, ASlices, true);
}

void T3DPipe::BuildLocalMesh(T3DTriangles& AOut) const
{
    BuildTubeMesh(Nodes, Radius, Slices, Parts, AOut);
}

void T3DCube::BuildLocalMesh(T3DTriangles& AOut) const
{
    const QVector3D h = Size / 2;
    const QVector3D c[8] = {{-h.x(), -h.y(), -h.z()}, {h.x(), -h.y(), -h.z()}, {h.x(), h.y(), -h.z()}, {-h.x(), h.y(), -h.z()},
                            {-h.x(), -h.y(), h.z()},  {h.x(), -h.y(), h.z()},  {h.x(), h.y(), h.z()},  {-h.x(), h.y(), h.z()}};
    AddQuad(AOut, c[0], c[3], c[2], c[1]);
    AddQuad(AOut, c[4], c[5], c[6], c[7]);
    AddQuad(AOut, c[0], c[1], c[5], c[4]);
    AddQuad(AOut, c[3], c[7], c[6], c[2]);
    AddQuad(AOut, c[0], c[4], c[7], c[3]);
    AddQuad(AOut, c[1], c[2], c[6], c[5]);
}

void T3DExtrusionSolid::BuildLocalMesh(T3DTriangles& AOut) const
{
    const size_t n = Contour.size();
    if (n < 3)
        return;
    const float h = float(Height);
    // The modulo closes the outline: with four points the last wall joins point 3 to point 0. The
    // contour has to run counterclockwise seen from positive Z for the wall normals to point
    // outwards.
    for (size_t i = 0; i < n; ++i) {
        const QPointF& p = Contour[i];
        const QPointF& q = Contour[(i + 1) % n];
        AddQuad(AOut, {float(p.x()), float(p.y()), 0}, {float(q.x()), float(q.y()), 0}, {float(q.x()), float(q.y()), h},
                {float(p.x()), float(p.y()), h});
    }
    // The caps as fans: the outlines the renderers extrude are convex.
    for (size_t i = 1; i + 1 < n; ++i) {
        const QVector3D a(float(Contour[0].x()), float(Contour[0].y()), 0);
        const QVector3D b(float(Contour[i].x()), float(Contour[i].y()), 0);
        const QVector3D c(float(Contour[i + 1].x()), float(Contour[i + 1].y()), 0);
        AddTriangle(AOut, a, c, b, {0, 0, -1});
        AddTriangle(AOut, a + QVector3D(0, 0, h), b + QVector3D(0, 0, h), c + QVector3D(0, 0, h), {0, 0, 1});
    }
}

void T3DMultiPolygon::BuildLocalMesh(T3DTriangles& AOut) const
{
    // Every contour becomes a fan around its first point, so four points give two triangles and
    // fewer than three give none. The normals are fixed along Z, so the contours are taken as flat
    // and convex.
    for (const auto& contour : Contours)
        for (size_t i = 1; i + 1 < contour.size(); ++i) {
            AddTriangle(AOut, contour[0], contour[i], contour[i + 1], {0, 0, 1});
            if (!TopOnly)
                AddTriangle(AOut, contour[0], contour[i + 1], contour[i], {0, 0, -1});
        }
}

// A factor of 0.5 brings a camera at distance 10 to distance 5. The factor should be positive: 0
// would put the camera on the target and a negative one beyond it.
void T3DCamera::AdjustDistanceToTarget(double AFactor)
{
    const QVector3D target = TargetPosition();
    Position = target + (Position - target) * float(AFactor);
}

void T3DCamera::MoveAroundTarget(double APitch, double ATurn)
{
    const QVector3D target = TargetPosition();
    QVector3D offset = Position - target;
    const QVector3D up(0, 1, 0);
    QMatrix4x4 turn;
    turn.rotate(float(ATurn), up);
    offset = turn.mapVector(offset);
    // The pitch axis is taken after the turn, so it lies across the new line of sight. It is null
    // when the camera stands straight above or below the target, and then only the turn counts.
    const QVector3D right = QVector3D::crossProduct(up, offset).normalized();
    if (!right.isNull()) {
        QMatrix4x4 pitch;
        pitch.rotate(float(APitch), right);
        const QVector3D pitched = pitch.mapVector(offset);
        // Stop short of the pole: the up vector would turn over there.
        if (QVector3D::crossProduct(pitched.normalized(), up).length() > 0.01f)
            offset = pitched;
    }
    Position = target + offset;
}

// The height is not used: resizing the view keeps the vertical angle and changes only the
// horizontal one. Focal lengths below 1 count as 1, which holds the angle just under 179 degrees.
double T3DCamera::FieldOfView(int) const
{
    // A focal length of 200 gives the usual 53 degrees.
    return 2 * qRadiansToDegrees(std::atan2(100.0, std::max(1.0, FocalLength)));
}

QMatrix4x4 T3DCamera::ViewMatrix() const
{
    QMatrix4x4 m;
    QVector3D target = TargetPosition();
    QVector3D up(0, 1, 0);
    // Looking straight along Y, the usual up vector is parallel to the line of sight and lookAt
    // could not find a sideways axis, so Z steps in.
    if (QVector3D::crossProduct((target - Position).normalized(), up).lengthSquared() < 1e-8f)
        up = QVector3D(0, 0, -1);
    m.lookAt(Position, target, up);
    return m;
}

QMatrix4x4 T3DCamera::ProjectionMatrix(int AWidth, int AHeight) const
{
    QMatrix4x4 m;
    m.perspective(float(FieldOfView(AHeight)), float(std::max(1, AWidth)) / float(std::max(1, AHeight)),
                  float(NearPlane()), float(std::max(DepthOfView, DistanceToTarget() * 4)) + 1000.0f);
    return m;
}

// Maps the point to -1..1, so X = 300 in a width of 600 becomes 0, and carries it back through the
// inverted camera matrices. The result is only about as long as the near distance, so callers that
// need a unit vector normalise it.
QVector3D ScreenToVector(const T3DCamera& ACamera, int AWidth, int AHeight, double X, double Y)
{
    const QMatrix4x4 inv = (ACamera.ProjectionMatrix(AWidth, AHeight) * ACamera.ViewMatrix()).inverted();
    const float nx = float(2 * X / std::max(1, AWidth) - 1);
    const float ny = float(2 * Y / std::max(1, AHeight) - 1);
    const QVector3D nearPoint = inv.map(QVector3D(nx, ny, -1));
    return nearPoint - ACamera.Position;
}

T3DScene::T3DScene() : FRoot(std::make_unique<T3DDummyCube>())
{
    // Container and target are siblings, so emptying or shifting the container leaves the camera's
    // target alone. The root owns both; these are plain pointers to them.
    Container = FRoot->AddNewChild<T3DDummyCube>();
    Reference = FRoot->AddNewChild<T3DDummyCube>();
    Camera.Target = Reference;
}

// Parents come before their children, and the root itself is left out. Hidden objects and dummy
// cubes are visited too, so visitors filter for themselves. A visitor must not add or delete
// objects, because the walk goes on by index.
void T3DScene::Walk(const std::function<void(T3DObject*)>& AVisit) const
{
    std::function<void(T3DObject*)> walk = [&](T3DObject* AObj) {
        for (int i = 0; i < AObj->Count(); ++i) {
            AVisit(AObj->Child(i));
            walk(AObj->Child(i));
        }
    };
    walk(FRoot.get());
}

bool RayHitsSegment(const QVector3D& AOrigin, const QVector3D& ADir, const QVector3D& A, const QVector3D& B, double ARadius,
                    double APixelPerDistance)
{
    // Closest points of the line and the segment.
    const QVector3D d1 = ADir.normalized(), d2 = B - A, r = AOrigin - A;
    // With the ray starting at (0, 0, 10) along (0, 0, -1) and a segment from (-1, 0.3, 0) to (1,
    // 0.3, 0), e = 4, f = 2, b = 0 and c = -10. This gives t = 0.5, s = 10 and a distance of 0.3,
    // a hit for radius 0.5.
    const double a = 1, e = QVector3D::dotProduct(d2, d2), f = QVector3D::dotProduct(d2, r);
    const double b = QVector3D::dotProduct(d1, d2), c = QVector3D::dotProduct(d1, r);
    double s = 0, t = 0;
    // A segment without length is treated as the point A, which avoids dividing by e.
    if (e < 1e-12) {
        s = std::max(0.0, -c);
    } else {
        const double denom = a * e - b * b;
        t = denom > 1e-12 ? std::clamp((a * f - b * c) / denom, 0.0, 1.0) : 0.0;
        // Nothing behind the origin counts, so s stops at 0; t is then solved again because
        // clamping may have moved the closest point.
        s = std::max(0.0, b * t - c);
        t = std::clamp((b * s + f) / e, 0.0, 1.0);
    }
    const QVector3D p1 = AOrigin + d1 * float(s), p2 = A + d2 * float(t);
    return (p1 - p2).length() <= std::max(ARadius, s * APixelPerDistance);
}

std::vector<T3DObject*> T3DScene::Pick(const QVector3D& AOrigin, const QVector3D& ADirection, double APixelPerDistance) const
{
    std::vector<T3DObject*> hits;
    Walk([&](T3DObject* AObj) {
        // Returning leaves just this object. Its children are still visited and judged by their
        // own Visible flag.
        if (!AObj->Visible)
            return;
        const QMatrix4x4 m = AObj->AbsoluteMatrix();
        if (auto* pipe = dynamic_cast<T3DPipe*>(AObj)) {
            // Only the X axis is measured, so the radius fits when the object is scaled evenly.
            const double radius = pipe->Radius * double(m.mapVector(QVector3D(1, 0, 0)).length());
            for (size_t i = 0; i + 1 < pipe->Nodes.size(); ++i)
                if (RayHitsSegment(AOrigin, ADirection, m.map(pipe->Nodes[i]), m.map(pipe->Nodes[i + 1]), radius,
                                   APixelPerDistance)) {
                    hits.push_back(AObj);
                    return;
                }
            return;
        }
        T3DTriangles mesh;
        AObj->BuildPickMesh(mesh);
        const QVector3D dir = ADirection.normalized();
        for (size_t i = 0; i + 2 < mesh.Vertices.size(); i += 3) {
            // Möller–Trumbore.
            const QVector3D v0 = m.map(mesh.Vertices[i]), v1 = m.map(mesh.Vertices[i + 1]), v2 = m.map(mesh.Vertices[i + 2]);
            const QVector3D e1 = v1 - v0, e2 = v2 - v0, p = QVector3D::crossProduct(dir, e2);
            const float det = QVector3D::dotProduct(e1, p);
            // The ray runs along the triangle's plane, or the triangle has no area; dividing by
            // det would be meaningless. Taking the absolute value lets both sides of a face be
            // hit.
            if (std::abs(det) < 1e-9f)
                continue;
            const QVector3D tv = AOrigin - v0;
            const float u = QVector3D::dotProduct(tv, p) / det;
            const QVector3D q = QVector3D::crossProduct(tv, e1);
            const float v = QVector3D::dotProduct(dir, q) / det;
            // The first three tests keep the point inside the triangle, the last drops triangles
            // behind the origin. One hit is enough, so an object is listed once.
            if (u >= 0 && v >= 0 && u + v <= 1 && QVector3D::dotProduct(e2, q) / det >= 0) {
                hits.push_back(AObj);
                return;
            }
        }
    });
    return hits;
}

// Text has no mesh of its own, so without this box a ray could not hit it. The object's Scale
// turns the font's pixels into scene units during picking.
void T3DFlatText::BuildPickMesh(T3DTriangles& AOut) const
{
    // The text's box in font pixels, centred as the labels lay it.
    const QFontMetricsF metrics(Font);
    const float w = float(metrics.horizontalAdvance(Text)), h = float(metrics.height());
    AddQuad(AOut, {-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}, {-w / 2, h / 2, 0});
}
