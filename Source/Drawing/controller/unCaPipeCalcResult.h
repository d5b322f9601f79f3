#pragma once
// One entry of a conduit's run while passing boxes are counted by spacing: a vertex of the
// line, or a point where a device splits the run.
class TPipePoint {
public:
    TPipePoint(double AX, double AY, bool AIsCaPoint) : FX(AX), FY(AY), FIsCaPoint(AIsCaPoint) {}
    double X() const { return FX; }
    double Y() const { return FY; }
    bool IsCaPoint() const { return FIsCaPoint; }

private:
    double FX;
    double FY;
    bool FIsCaPoint;
};
