/*
 * Lets a component remember its summary without being told when that summary goes away: the link
 * carries the generation it was made in and counts only while the global generation is the same.
 */
#include "BusiModel/components/unCaCompKeptLinks.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <atomic>

namespace {
std::atomic<quint64> GSummaryLinkGeneration{1};
} // namespace

quint64 SummaryLinkGeneration() { return GSummaryLinkGeneration.load(std::memory_order_acquire); }

void SummaryLinksChanged() { GSummaryLinkGeneration.fetch_add(1, std::memory_order_acq_rel); }

void TCaComponent::KeepSummaryLink(TObject* ASummary)
{
    FKeptSummary = ASummary;
    // The counter starts at 1, so 0 marks an empty link.
    FKeptSummaryGeneration = ASummary ? SummaryLinkGeneration() : 0;
}

TObject* TCaComponent::KeptSummaryLink() const
{
    // A stale pointer may refer to a freed summary, so it is compared but never followed.
    return FKeptSummary && FKeptSummaryGeneration == SummaryLinkGeneration() ? FKeptSummary : nullptr;
}

void TCaComponent::ForgetSummaryLink(const TObject* ASummary)
{
    if (FKeptSummary == ASummary)
        FKeptSummary = nullptr;
}

bool TCaComponent::GetTotalCalcResultErrValue(const QString& AParamCode, double& AValue)
{
    AValue = 0;
    TCaCompParam* param = FParamList->GetItemByCode(AParamCode);
    // A missing or non-numeric parameter is a total of 0, not a failure.
    if (!param || param->GetParamType() != ptNumber)
        return true;
    // The steps of TotalOf, and the reading of the text it writes.
    double value = 0;
    if (!TotalNumber(param, true, value))
        return false;
    if (!FloatTextValue(value, AValue))
        AValue = 0;
    return true;
}
