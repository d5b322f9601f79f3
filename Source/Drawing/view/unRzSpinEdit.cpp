/*
 * Button steps are raised to the spin minimum, while typed values are bounded just by the wide
 * range.
 */
#include "Drawing/view/unRzSpinEdit.h"
#include <algorithm>

TRzSpinEdit::TRzSpinEdit(QWidget* AParent, int ADecimals, double ASpinMin) : QDoubleSpinBox(AParent), FSpinMin(ASpinMin)
{
    setDecimals(ADecimals);
    setRange(-1e12, 1e12);
    setKeyboardTracking(true);
}

void TRzSpinEdit::stepBy(int ASteps) { setValue(std::max(FSpinMin, value() + ASteps * singleStep())); }
