/*
 * Draws a T3DScene in a widget by one of two routes and hands mouse input to the viewer. On the GL
 * route each paint rebuilds the frame's vertex arrays in world space and draws them with one
 * shader program; on the painter route paintEvent walks the scene and strokes pipes and polygon
 * contours straight onto the widget. Both finish with PaintLabels, so texts lie over the geometry
 * whatever their depth. TProjector carries the camera mapping for one viewport size and serves the
 * culling, the thin-tube test, the painted view and the labels alike.
 */
#include "View3D/un3DSceneView.h"
#include "View3D/fm3DViewer.h"
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <cmath>

bool CanCreateGLContext()
{
    // These platforms are ruled out by name, before any context is tried.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen") ||
        QGuiApplication::platformName() == QStringLiteral("minimal"))
        return false;
    QOpenGLContext context;
    if (!context.create())
        return false;
    // makeCurrent needs a surface, and an offscreen one lets the probe run without showing a
    // window. A context that can be created but not made current still counts as a failure.
    QOffscreenSurface surface;
    surface.create();
    return surface.isValid() && context.makeCurrent(&surface);
}

namespace {

// The camera's mapping for one viewport, in the widget's logical pixels with y growing downwards.
// It is a snapshot: after a camera move or a resize a new one has to be made.
struct TProjector {
    QMatrix4x4 MVP;
    int W, H;
    double PixelsPerUnitAtOne; // pixels a unit spans at distance one
    QVector3D Eye;
    // False behind the camera.
    bool Map(const QVector3D& P, QPointF& AOut) const
    {
        const QVector4D c = MVP * QVector4D(P, 1);
        // Dividing by a w of zero or less would overflow or mirror the point, so such points are
        // refused and AOut stays untouched.
        if (c.w() <= 1e-6f)
            return false;
        // Normalised coordinates run from -1 to 1 with y upwards, hence the flip. On 800 x 600,
        // (0.5, 0.5) lands at (600, 150).
        AOut = QPointF((c.x() / c.w() + 1) * 0.5 * W, (1 - c.y() / c.w()) * 0.5 * H);
        return true;
    }
    double PixelWidth(const QVector3D& P, double ARadius) const
    {
        // The distance is taken from the eye and floored, so a point at the eye itself gives a
        // huge width instead of a division by zero. With 500 pixels per unit at distance one, a
        // radius of 0.1 at distance 50 is 2 pixels wide.
        const double d = std::max(1e-6, double((P - Eye).length()));
        return 2 * ARadius * PixelsPerUnitAtOne / d;
    }
};

TProjector ProjectorOf(const T3DScene& AScene, int W, int H)
{
    const T3DCamera& cam = AScene.Camera;
    const double fov = cam.FieldOfView(H) * M_PI / 180;
    // Half the height over the tangent of half the angle: at 90 degrees and a height of 600, a
    // unit at distance one spans 300 pixels.
    return {cam.ProjectionMatrix(W, H) * cam.ViewMatrix(), W, H, H / 2.0 / std::tan(fov / 2), cam.Position};
}

// Appends one line vertex of seven floats, without a normal; the stride of the line arrays in
// paintGL depends on this layout.
void Push(std::vector<float>& AOut, const QVector3D& P, const T3DColor& C)
{
    AOut.insert(AOut.end(), {P.x(), P.y(), P.z(), C.R, C.G, C.B, C.A});
}

} // namespace

void BuildFrameGeometry(const T3DScene& AScene, int AWidth, int AHeight, T3DFrameGeometry& AOut)
{
    // Clearing keeps the vectors' capacity, so a caller that passes the same geometry each frame
    // seldom reallocates.
    AOut.Triangles.clear();
    AOut.Lines.clear();
    const TProjector proj = ProjectorOf(AScene, AWidth, AHeight);
    // Tells whether a segment can be skipped, compared in clip space so that no division by w is
    // needed. Ends with x 5, w 4 and x 7, w 6 are both beyond the right plane and are dropped;
    // ends beyond different planes are kept, as the segment may cross the view between them.
    const auto outside = [&](const QVector3D& A, const QVector3D& B) {
        const QVector4D a = proj.MVP * QVector4D(A, 1), b = proj.MVP * QVector4D(B, 1);
        // Both ends beyond the same clip plane.
        return (a.x() > a.w() && b.x() > b.w()) || (a.x() < -a.w() && b.x() < -b.w()) ||
               (a.y() > a.w() && b.y() > b.w()) || (a.y() < -a.w() && b.y() < -b.w()) || (a.w() < 0 && b.w() < 0);
    };
    AScene.Walk([&](T3DObject* AObj) {
        // A hidden ancestor hides everything below it, so the whole parent chain is checked.
        for (const T3DObject* o = AObj; o; o = o->Parent())
            if (!o->Visible)
                return;
        if (AObj->Kind() == okFlatText || AObj->Kind() == okDummyCube)
            return;
        // Vertices are stored already in world space, which lets objects with different matrices
        // share one draw call.
        const QMatrix4x4 m = AObj->AbsoluteMatrix();
        const T3DColor colour = AObj->FrontMaterial.Diffuse;
        if (auto* pipe = dynamic_cast<T3DPipe*>(AObj)) {
            // The radius grows with the object's scale, measured on its X axis; a radius of 0.5
            // under a scale of 2 becomes 1.
            const double radius = pipe->Radius * double(m.mapVector(QVector3D(1, 0, 0)).length());
            // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap round on
            // an empty list. Fewer than two nodes draw nothing.
            for (size_t i = 0; i + 1 < pipe->Nodes.size(); ++i) {
                const QVector3D a = m.map(pipe->Nodes[i]), b = m.map(pipe->Nodes[i + 1]);
                if (outside(a, b))
                    continue;
                // The wider end decides, so a tube running from near to far stays solid as long as
                // one end reaches a pixel.
                if (std::max(proj.PixelWidth(a, radius), proj.PixelWidth(b, radius)) < 1) {
                    Push(AOut.Lines, a, colour);
                    Push(AOut.Lines, b, colour);
                    continue;
                }
                // Each segment is a tube of its own, so the end disks go only to the pipe's outer
                // ends. With four nodes, i = 0 gets the start disk and i = 2 the stop disk; a
                // single segment gets both.
                const bool first = i == 0, last = i + 2 == pipe->Nodes.size();
                T3DTriangles mesh;
                const quint8 parts = quint8((pipe->Parts & (ppOutside | ppInside)) | (first ? (pipe->Parts & ppStartDisk) : 0) |
                                            (last ? (pipe->Parts & ppStopDisk) : 0));
                // The ends and the radius are already in world units, so the mesh is copied below
                // without mapping.
                BuildTubeMesh({a, b}, radius, pipe->Slices, parts, mesh);
                for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
                    const QVector3D& p = mesh.Vertices[v];
                    const QVector3D& n = mesh.Normals[v];
                    AOut.Triangles.insert(AOut.Triangles.end(), {p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), colour.R, colour.G,
                                                                 colour.B, colour.A});
                }
            }
            return;
        }
        T3DTriangles mesh;
        AObj->BuildLocalMesh(mesh);
        for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
            const QVector3D p = m.map(mesh.Vertices[v]);
            // mapVector leaves out the translation, and normalising takes the matrix's scale back
            // out of the normal.
            const QVector3D n = m.mapVector(mesh.Normals[v]).normalized();
            AOut.Triangles.insert(AOut.Triangles.end(),
                                  {p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), colour.R, colour.G, colour.B, colour.A});
        }
    });
}

// Projects each visible text's origin and the point one local unit along its X axis; the screen
// vector between them gives both the size and the turn of the text.
void PaintLabels(QPainter& APainter, const T3DScene& AScene, int AWidth, int AHeight)
{
    const TProjector proj = ProjectorOf(AScene, AWidth, AHeight);
    AScene.Walk([&](T3DObject* AObj) {
        auto* text = dynamic_cast<T3DFlatText*>(AObj);
        if (!text || !text->Visible)
            return;
        const QMatrix4x4 m = text->AbsoluteMatrix();
        QPointF centre, right;
        if (!proj.Map(m.map(QVector3D()), centre) || !proj.Map(m.map(QVector3D(1, 0, 0)), right))
            return;
        // The font's pixels as the text's scale lays them in the scene, turned as its X axis turns.
        const QPointF axis = right - centre;
        // Screen pixels per local unit: an axis of (3, 4) gives 5. Text under 4 pixels high is
        // skipped as unreadable; so is a font sized in points, whose pixelSize() is -1.
        const double scale = std::hypot(axis.x(), axis.y());
        if (scale * text->Font.pixelSize() < 4)
            return;
        APainter.save();
        // The painter applies the last transform first: the text is scaled, then turned, then
        // moved to its point. Another order would shift or skew it.
        APainter.translate(centre);
        APainter.rotate(std::atan2(axis.y(), axis.x()) * 180 / M_PI);
        APainter.scale(scale, scale);
        APainter.setFont(text->Font);
        const T3DColor& c = text->ModulateColor;
        APainter.setPen(QColor::fromRgbF(c.R, c.G, c.B, c.A));
        // The box is centred on the origin, so AlignCenter puts the middle of the text on the
        // projected point; its great width leaves room for long labels.
        const QRectF box(-2000, -text->Font.pixelSize(), 4000, 2 * text->Font.pixelSize());
        APainter.drawText(box, Qt::AlignCenter, text->Text);
        APainter.restore();
    });
}

namespace {

void ForwardPress(Tfrm3DViewer* AViewer, QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    AViewer->ViewerMouseDown(AEvent->button(), AEvent->buttons(), AEvent->modifiers(), p.x(), p.y());
}
void ForwardMove(Tfrm3DViewer* AViewer, QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    AViewer->ViewerMouseMove(AEvent->buttons(), AEvent->modifiers(), p.x(), p.y());
}
void ForwardRelease(Tfrm3DViewer* AViewer, QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    AViewer->ViewerMouseUp(AEvent->button(), p.x(), p.y());
}
void ForwardDouble(Tfrm3DViewer* AViewer, QMouseEvent* AEvent)
{
    // Qt delivers the second press of a double click as this event instead of a press, so the
    // press is passed on first to keep the viewer's downs and ups paired.
    ForwardPress(AViewer, AEvent);
    AViewer->ViewerDblClick();
}

} // namespace

T3DGLView::T3DGLView(Tfrm3DViewer* AViewer, T3DScene& AScene) : FViewer(AViewer), FScene(AScene)
{
    // Without tracking, move events arrive only while a button is held.
    setMouseTracking(false);
}

void T3DGLView::initializeGL()
{
    initializeOpenGLFunctions();
    // The light comes from the viewer: a face seen head-on gets full colour, one seen edge-on 0.35
    // of it, and n.z = 0.5 gives 0.675. abs() lights both sides of a face alike, which suits the
    // disabled culling in paintGL.
    FProgram.addShaderFromSourceCode(QOpenGLShader::Vertex, R"(#version 120
attribute vec3 pos;
attribute vec3 nrm;
attribute vec4 col;
uniform mat4 mvp;
uniform mat4 view;
varying vec4 c;
void main() {
    vec3 n = normalize(mat3(view) * nrm);
    c = vec4(col.rgb * (0.35 + 0.65 * abs(n.z)), col.a);
    gl_Position = mvp * vec4(pos, 1.0);
})");
    FProgram.addShaderFromSourceCode(QOpenGLShader::Fragment, R"(#version 120
varying vec4 c;
void main() { gl_FragColor = c; })");
    // Locations take effect only at the next link, so they are bound before it; paintGL addresses
    // the attributes by these numbers.
    FProgram.bindAttributeLocation("pos", 0);
    FProgram.bindAttributeLocation("nrm", 1);
    FProgram.bindAttributeLocation("col", 2);
    FProgram.link();
}

void T3DGLView::paintGL()
{
    const int w = width(), h = height();
    // The framebuffer is counted in device pixels, the widget in logical ones: at a ratio of 2,
    // 800 x 600 needs a viewport of 1600 x 1200.
    glViewport(0, 0, int(w * devicePixelRatio()), int(h * devicePixelRatio()));
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Set on every paint, because the depth test is switched off below and QPainter may change GL
    // state as well.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    BuildFrameGeometry(FScene, w, h, FFrame);
    FDirty = false;
    FProgram.bind();
    const QMatrix4x4 view = FScene.Camera.ViewMatrix();
    FProgram.setUniformValue("mvp", FScene.Camera.ProjectionMatrix(w, h) * view);
    FProgram.setUniformValue("view", view);
    if (!FFrame.Triangles.empty()) {
        // The attribute arrays point straight into FFrame, so it must not change before
        // glDrawArrays has returned.
        const float* t = FFrame.Triangles.data();
        FProgram.enableAttributeArray(0);
        FProgram.enableAttributeArray(1);
        FProgram.enableAttributeArray(2);
        FProgram.setAttributeArray(0, GL_FLOAT, t, 3, 10 * sizeof(float));
        FProgram.setAttributeArray(1, GL_FLOAT, t + 3, 3, 10 * sizeof(float));
        FProgram.setAttributeArray(2, GL_FLOAT, t + 6, 4, 10 * sizeof(float));
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(FFrame.Triangles.size() / 10));
    }
    if (!FFrame.Lines.empty()) {
        const float* l = FFrame.Lines.data();
        FProgram.enableAttributeArray(0);
        // Line vertices carry no normal; with the array disabled the shader takes this constant
        // one for each of them.
        FProgram.disableAttributeArray(1);
        FProgram.setAttributeValue(1, 0.0f, 0.0f, 1.0f);
        FProgram.enableAttributeArray(2);
        FProgram.setAttributeArray(0, GL_FLOAT, l, 3, 7 * sizeof(float));
        FProgram.setAttributeArray(2, GL_FLOAT, l + 3, 4, 7 * sizeof(float));
        glDrawArrays(GL_LINES, 0, GLsizei(FFrame.Lines.size() / 7));
    }
    // The painter uses the same GL context, so the arrays, the program and the depth test are put
    // back before it starts.
    FProgram.disableAttributeArray(0);
    FProgram.disableAttributeArray(1);
    FProgram.disableAttributeArray(2);
    FProgram.release();
    glDisable(GL_DEPTH_TEST);
    QPainter painter(this);
    PaintLabels(painter, FScene, w, h);
}

void T3DGLView::mousePressEvent(QMouseEvent* AEvent) { ForwardPress(FViewer, AEvent); }
void T3DGLView::mouseMoveEvent(QMouseEvent* AEvent) { ForwardMove(FViewer, AEvent); }
void T3DGLView::mouseReleaseEvent(QMouseEvent* AEvent) { ForwardRelease(FViewer, AEvent); }
void T3DGLView::mouseDoubleClickEvent(QMouseEvent* AEvent) { ForwardDouble(FViewer, AEvent); }

T3DPaintedView::T3DPaintedView(Tfrm3DViewer* AViewer, T3DScene& AScene) : FViewer(AViewer), FScene(AScene)
{
    // Promises Qt that paintEvent covers every pixel, so no background is erased first; the black
    // fill there keeps that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void T3DPaintedView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width(), h = height();
    const TProjector proj = ProjectorOf(FScene, w, h);
    // There is no depth buffer here: objects cover one another in the order Walk visits them.
    FScene.Walk([&](T3DObject* AObj) {
        for (const T3DObject* o = AObj; o; o = o->Parent())
            if (!o->Visible)
                return;
        const QMatrix4x4 m = AObj->AbsoluteMatrix();
        const T3DColor& c = AObj->FrontMaterial.Diffuse;
        const QColor colour = QColor::fromRgbF(c.R, c.G, c.B, c.A);
        if (auto* pipe = dynamic_cast<T3DPipe*>(AObj)) {
            const double radius = pipe->Radius * double(m.mapVector(QVector3D(1, 0, 0)).length());
            for (size_t i = 0; i + 1 < pipe->Nodes.size(); ++i) {
                const QVector3D a = m.map(pipe->Nodes[i]), b = m.map(pipe->Nodes[i + 1]);
                QPointF pa, pb;
                // A segment with one end behind the camera is left out whole, not clipped.
                if (!proj.Map(a, pa) || !proj.Map(b, pb))
                    continue;
                // The width is measured at the middle of the segment and never falls below a
                // pixel; round caps close the gaps where segments meet at an angle.
                painter.setPen(QPen(colour, std::max(1.0, proj.PixelWidth((a + b) / 2, radius)), Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(pa, pb);
            }
        } else if (auto* poly = dynamic_cast<T3DMultiPolygon*>(AObj)) {
            for (const auto& contour : poly->Contours) {
                QPolygonF shape;
                QPointF p;
                // Points behind the camera are skipped, and the polygon closes over those that
                // remain.
                for (const QVector3D& v : contour)
                    if (proj.Map(m.map(v), p))
                        shape << p;
                painter.setPen(colour);
                painter.setBrush(QColor::fromRgbF(c.R, c.G, c.B, 0.5));
                painter.drawPolygon(shape);
                painter.setBrush(Qt::NoBrush);
            }
        }
    });
    PaintLabels(painter, FScene, w, h);
}

void T3DPaintedView::mousePressEvent(QMouseEvent* AEvent) { ForwardPress(FViewer, AEvent); }
void T3DPaintedView::mouseMoveEvent(QMouseEvent* AEvent) { ForwardMove(FViewer, AEvent); }
void T3DPaintedView::mouseReleaseEvent(QMouseEvent* AEvent) { ForwardRelease(FViewer, AEvent); }
void T3DPaintedView::mouseDoubleClickEvent(QMouseEvent* AEvent) { ForwardDouble(FViewer, AEvent); }
