/*
 * Turns small mouse moves into slower ones by summing them and then putting the cursor at a scaled
 * position. After a reset the first move sets the start point, later ones are summed, and a passed
 * threshold moves the cursor and resets.
 */
#include "Drawing/view/unCaMouseMoveController.h"
#include <QCursor>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <limits>

TCaMouseMoveController::TCaMouseMoveController(QWidget* AOwner) : FOwner(AOwner) { }

int TCaMouseMoveController::Threshold() const
{
    // A speed of 0 (or below) would divide by zero: no move passes before a huge sum.
    if (!(FMouseSpeed > 0))
        return std::numeric_limits<int>::max();
    // A speed of 0.3 gives 3; a speed of 2 gives 0, which is raised to 1.
    const double inverse = std::trunc(1.0 / FMouseSpeed);
    return inverse >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                               : std::max(1, int(inverse));
}

bool TCaMouseMoveController::HandleMouseMoveEvent(TShiftState, int& X, int& Y)
{
    if (FMouseSpeed == 1.0)
        return true;
    if (FInitDelta) {
        FDeltaMouseX = 0;
        FDeltaMouseY = 0;
        FLastMouseX = X;
        FLastMouseY = Y;
        FInitDelta = false;
        return true;
    }
    FDeltaMouseX += X - FLastMouseX;
    FDeltaMouseY += Y - FLastMouseY;
    const int threshold = Threshold();
    if (std::abs(FDeltaMouseX) <= threshold && std::abs(FDeltaMouseY) <= threshold) {
        FLastMouseX = X;
        FLastMouseY = Y;
        return false;
    }
    X = int(std::trunc(FLastMouseX + FDeltaMouseX * FMouseSpeed));
    Y = int(std::trunc(FLastMouseY + FDeltaMouseY * FMouseSpeed));
    if (FOwner)
        QCursor::setPos(FOwner->mapToGlobal(QPoint(X, Y)));
    // The next move, normally the one caused by placing the cursor, becomes the new start point
    // and reaches the view, so this one returns false.
    FInitDelta = true;
    return false;
}
