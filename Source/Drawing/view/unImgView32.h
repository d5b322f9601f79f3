#pragma once
// The image control of the drawing view: a widget over a premultiplied 32-bit buffer that is
// repainted in two stages (background, then the page and its overlays). Its scroll bars exist
// for their ranges and positions only and are hidden unless shown at a size; the window that
// owns it moves the page itself.
#include "BusiModel/geometry/unBitmap32.h"
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <functional>

class TImgView32 : public QWidget {
    Q_OBJECT
public:
    explicit TImgView32(QWidget* AParent = nullptr);

    // The buffer painted in the last paint; the size of the viewport.
    const TBitmap32& Bitmap() const { return FBitmap; }
    QRect GetViewportRect() const { return QRect(0, 0, ViewportWidth(), ViewportHeight()); }
    int ViewportWidth() const { return std::max(0, width() - FScrollBarSize); }
    int ViewportHeight() const { return std::max(0, height() - FScrollBarSize); }
    // Shows both scroll bars along the right and bottom edges, ASize pixels thick; the
    // viewport is what they leave. 0 hides them again.
    void SetScrollBarsShown(int ASize);
    int ScrollBarSize() const { return FScrollBarSize; }
    QScrollBar* HorzScrollBar() const { return FHorz; }
    QScrollBar* VertScrollBar() const { return FVert; }
    // The change notification: the buffer is redrawn at the next paint.
    void Changed() { update(); }
    // Stage 1 paints the background, stage 2 the page; both draw into Buffer.
    std::function<void(TBitmap32& Buffer, int Stage)> OnPaintStage;
    // Asked before the window's shortcuts take a key: true keeps it for the view.
    std::function<bool(const QKeyEvent& AEvent)> OnOwnsKey;

    // --- The window canvas (unImgView32Canvas.cpp) -------------------------------------------
    // A stroke drawn straight onto the picture on screen, not into the page: every pixel it
    // covers is inverted, so the same stroke again restores them; the next repaint drops it.
    // AWidth pixels wide, from A to B (horizontal or vertical strokes).
    void CanvasInvertLine(QPoint A, QPoint B, int AWidth);
    // --- end of the window canvas --------------------------------------------------------------

signals:
    void MouseDown(QMouseEvent* AEvent);
    void MouseMove(QMouseEvent* AEvent);
    void MouseUp(QMouseEvent* AEvent);
    void DblClick(QMouseEvent* AEvent);
    void MouseWheel(QWheelEvent* AEvent);
    void KeyDown(QKeyEvent* AEvent);
    void KeyUp(QKeyEvent* AEvent);
    void Resized();
    void Entered();
    void Left();

protected:
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void enterEvent(QEnterEvent*) override { emit Entered(); }
    void leaveEvent(QEvent*) override { emit Left(); }
    // The second press of a double click comes after its DblClick, whichever order the
    // platform delivers them in, and only once.
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override { emit MouseMove(AEvent); }
    void mouseReleaseEvent(QMouseEvent* AEvent) override { emit MouseUp(AEvent); }
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override { emit KeyDown(AEvent); }
    void keyReleaseEvent(QKeyEvent* AEvent) override { emit KeyUp(AEvent); }
    // Arrow keys and Tab reach the view instead of moving the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    // Set while the canvas strokes are shown: the paint shows the last picture as it is.
    bool FCanvasOnly = false;
    int FScrollBarSize = 0;
    void PlaceScrollBars();
    TBitmap32 FBitmap;
    QScrollBar* FHorz;
    QScrollBar* FVert;
    bool FHasLastPress = false;
    bool FPressWasDouble = false;
    quint64 FLastPressTime = 0;
    Qt::MouseButton FLastPressButton = Qt::NoButton;
    QPoint FLastPressPos;
};
