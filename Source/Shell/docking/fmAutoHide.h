#pragma once
// Base of the floating panels that park at a screen edge: dragged against an edge, the panel
// slides out of sight leaving an 8-pixel strip and comes back while the mouse is over it.
// The panel has no frame, so it is dragged by its own background.
#include <QTimer>
#include <QWidget>

class TfrmAutoHide : public QWidget {
    Q_OBJECT
public:
    enum TAnchor : quint8 { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
    static constexpr int VisibleStrip = 8;

    explicit TfrmAutoHide(QWidget* AParent = nullptr);

    // Brings the panel fully into view at the edge it is parked at.
    virtual void ShowFromScreenEdge();

    // A move of the panel to ARect (frame geometry, desktop pixels) while the user drags it:
    // the rectangle is clamped to the screen, the edge it touches (top, else left, right,
    // bottom) parks the panel and runs the timer. Answers the clamped rectangle, where the
    // panel now lies.
    QRect Moving(const QRect& ARect);
    // One tick of the animation timer.
    void AnimateTick();

    quint8 Anchors() const { return FAnchors; }
    QTimer tmrAnimate;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

    quint8 FAnchors = 0;

private:
    QSize ScreenSize() const;
    bool MouseOverThis() const;
    bool ComboDroppedDown() const;

    QPoint FDragOffset;
    bool FDragging = false;
};
