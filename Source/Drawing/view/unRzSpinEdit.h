#pragma once
// A number edit with spin buttons: any number may be typed; the buttons stop at the lowest
// value they may reach.
#include <QDoubleSpinBox>

class TRzSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TRzSpinEdit(QWidget* AParent = nullptr, int ADecimals = 0, double ASpinMin = -1e12);
    void stepBy(int ASteps) override;
    double SpinMin() const { return FSpinMin; }

private:
    double FSpinMin;
};
