/*
 * Maps each TdmPrintMadeView value to one concrete view class and hands the caller sole ownership
 * of the new object through the common base type.
 */
#include "Forms/reports/unCaLoopReportView.h"
#include "Forms/reports/unCaQDDEReportView.h"
#include "Forms/reports/unDmPrint.h"

std::unique_ptr<TBaseDataView> MakeReportRowView(TdmPrintMadeView AView)
{
    switch (AView) {
    case pmvQDDE: return std::make_unique<TCaQDDEReportView>();
    case pmvQD: return std::make_unique<TCaQDReportView>();
    case pmvDE: return std::make_unique<TCaDEReportView>();
    case pmvElectric: return std::make_unique<TCaElecticLoopView>();
    case pmvWeakElectric: return std::make_unique<TCaWeakElectricView>();
    case pmvWater: return std::make_unique<TCaWaterView>();
    case pmvFire: return std::make_unique<TCaFireProtectionView>();
    case pmvAir: return std::make_unique<TCaAirConditionView>();
    case pmvOther: return std::make_unique<TCaOtherSpecView>();
    }
    // Reached only by a number outside the enum, since each named value returns above.
    return nullptr;
}
