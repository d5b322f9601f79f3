#include "unCaCalcGlobals.h"

std::unique_ptr<TCalcObj> BusiCalcObj;

TCalcObj* GlobalCalcObj()
{
    static const std::unique_ptr<TCalcObj> calc = std::make_unique<TCalcObj>();
    return calc.get();
}
