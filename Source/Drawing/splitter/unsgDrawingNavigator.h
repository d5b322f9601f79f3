#pragma once
// A control that loads a drawing file of its own and shows it: fitted to the control, zoomed to
// a rectangle framed with the left button, and telling where the left button was released so
// that the entity there can be picked.
#include "Drawing/cad/kit/unsgPicture.h"
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>


class TsgDrawingNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TsgDrawingNavigator(QWidget* AParent = nullptr);
    ~TsgDrawingNavigator() override;

    // Reads the file into a new drawing of the class its extension is registered for; the
    // previous drawing stays when reading fails (the error goes on).
    void LoadFromFile(const QString& AFileName);
    TsgCADImage* Picture() const { return FPicture.Graphic(); }
    bool Empty() const { return !FPicture.Graphic(); }
    // The whole drawing centred in the control.
    void FitToSize();
    // Redraws after the drawing changed.
    void Changed();
    // The entity drawn at the pixel of the control (the drawing's selection matrix), or none.
    TsgDXFEntity* EntityAt(const QPoint& APoint);

    bool RectZooming = true;
    bool AutoFocus = true;
    // After a left release; a framed zoom does not count.
    std::function<void(const QPoint&)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void enterEvent(QEnterEvent*) override;

private:
    void Render();
    TPicture FPicture;
    // Where the drawing's box lies in the control's pixels.
    QRectF FView;
    QImage FBuffer;
    bool FDirty = true;
    bool FFramed = false;
    QPoint FPress, FMouse;
};
