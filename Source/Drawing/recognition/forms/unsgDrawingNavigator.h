#pragma once
// A drawing shown in a window of its own: the file's model space fitted into the client,
// zoomed by a rectangle dragged with the left button, and the mouse's pixels converted to
// drawing coordinates for its owner.
#include "Drawing/cad/kit/unsgPicture.h"
#include <QWidget>
#include <functional>

class QMouseEvent;

class TsgDrawingNavigator : public QWidget {
public:
    explicit TsgDrawingNavigator(QWidget* AParent = nullptr);

    // Reads the drawing; a reading error goes on to the caller, the navigator as it was.
    void LoadFromFile(const QString& AFileName);
    // The drawing shown; none before a file was read.
    TsgCADImage* Picture() const { return FPicture.Graphic(); }
    // The drawing's extents fill the client.
    void FitToSize();
    // The client pixel as a drawing point (Y upwards), and back.
    QPointF ClientToDrawing(const QPointF& APixel) const;
    QPointF DrawingToClient(const QPointF& APoint) const;

    // Focus follows the mouse into the navigator.
    bool AutoFocus = true;
    // A rectangle dragged with the left button becomes the view.
    bool RectZooming = true;
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;

private:
    QTransform Matrix() const;

    TPicture FPicture;
    // The part of the drawing shown (drawing units, Y upwards); empty: the extents.
    QRectF FView;
    QPoint FDragFrom;
    QPoint FDragTo;
    bool FDragging = false;
};
