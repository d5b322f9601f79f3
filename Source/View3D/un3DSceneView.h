#pragma once
// The widgets the viewer shows its scene on. The GL view draws the scene's surfaces in one
// batch, tubes thinner than a pixel as lines; the painted view, for where no GL context can be
// made, draws the same frame with QPainter. Both hand mouse input to the window.
#include "View3D/un3DScene.h"
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>
#include <QWidget>

class Tfrm3DViewer;
class QPainter;

// True when a GL context can be made on this display (never on the offscreen platform).
bool CanCreateGLContext();

// What a frame shows: triangles of the thick tubes and solids, lines of the thin tubes.
struct T3DFrameGeometry {
    std::vector<float> Triangles; // x y z nx ny nz r g b a per vertex
    std::vector<float> Lines;     // x y z r g b a per vertex
    int TriangleCount() const { return int(Triangles.size() / 30); }
    int LineCount() const { return int(Lines.size() / 14); }
};
// The frame of the scene on a viewport of that size: a tube segment wholly outside the view is
// left out, and one whose width on screen is under a pixel is a line.
void BuildFrameGeometry(const T3DScene& AScene, int AWidth, int AHeight, T3DFrameGeometry& AOut);
// The labels drawn over a frame, at their projected points.
void PaintLabels(QPainter& APainter, const T3DScene& AScene, int AWidth, int AHeight);

class T3DGLView : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    T3DGLView(Tfrm3DViewer* AViewer, T3DScene& AScene);
    void SceneChanged()
    {
        FDirty = true;
        update();
    }

protected:
    void initializeGL() override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    Tfrm3DViewer* FViewer;
    T3DScene& FScene;
    QOpenGLShaderProgram FProgram;
    bool FDirty = true;
    T3DFrameGeometry FFrame;
};

class T3DPaintedView : public QWidget {
public:
    T3DPaintedView(Tfrm3DViewer* AViewer, T3DScene& AScene);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    Tfrm3DViewer* FViewer;
    T3DScene& FScene;
};
