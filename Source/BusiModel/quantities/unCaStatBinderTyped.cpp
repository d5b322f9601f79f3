// A bill or quota number typed on a row of the workbench's quantity grid: the model side of the
// quota lines it adds, replaces or fills. The workbench asks its questions and shows the related
// bills dialog for bill numbers itself.
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaStatBinder.h"

namespace {

// Whether one of the line's sub-lines links an item of exactly this number.
bool HasChildOfCode(const TCaCompQtyStat* ALine, const QString& ACode)
{
    // A null line ends the loop at once and gives false. Sub-lines that link no item yet are
    // passed over, so an empty row does not count as a duplicate.
    for (int i = 0; ALine && i < ALine->Count(); ++i)
        if (TCaCompQtyStat* sub = ALine->GetSubStat(i); sub && sub->GetStatItem() && sub->GetCode() == ACode)
            return true;
    return false;
}

} // namespace

// Gives null after the warning. The callers then answer 0 and leave the model as it is, so the
// warning is what tells the user why nothing happened.
TCaListing* TCaStatBinder::TypedQuotaBill(TCaCompQtyStat* ALine) const
{
    TCaListing* bill = ALine ? ALine->GetCaListing() : nullptr;
    if (!bill)
        Message(QStringLiteral("请先添加本定额统计项所属的清单统计项。"), bmkWarning);
    return bill;
}

TCaQuota* TCaStatBinder::NewTypedQuota(TCaListing* ABill, const QString& ACode, const QString& ASpec,
                                       const QString& ASectionCode, int AIndex)
{
    // Lives to the end of the method, so the quota read and the adjustment read below fall into
    // one transaction.
    const TCaBindTransaction reads(QuotaDBPath);
    auto quota = std::make_unique<TCaQuota>();
    TCaQuota* raw = quota.get();
    quota->SetOwner(ABill);
    // Counts the attempt, whether or not the database has the number.
    ++QuotaReads;
    const bool fromDB =
        quota->ReadDataFromDB(QuotaDBPath, TCaQDDELibrary::QuotaTableName(QuotaLib), ACode, ASpec, ASectionCode);
    // The bill item owns the quota once it holds it.
    if (AIndex < 0 || AIndex > ABill->Count()) {
        // Until the release below, the smart pointer still owns the quota, so a refusal here
        // deletes it.
        if (ABill->AddQuota(raw) < 0)
            return nullptr;
    } else
        ABill->Insert(AIndex, raw);
    // Insert reports nothing, so membership is looked up before ownership is given up.
    if (ABill->IndexOf(raw) < 0)
        return nullptr;
    (void)quota.release();
    // A number the database lacks still yields a quota on the bill item, but without the
    // speciality.
    if (fromDB)
        raw->SetSpec(ASpec);
    raw->SetOrigName(raw->GetName());
    raw->InitAdjustForQuota(TUniDACFactory::GetInstance()->OpenDB(QuotaDBPath), ACode);
    return raw;
}

// Reuses the bill item's quota of this number when there is one; AQuota then stays null because
// nothing was read.
int TCaStatBinder::AppendTypedQuota(TCaCompQtyStat* ALine, const QString& ACode, const QString& ASpec,
                                    const QString& ASectionCode, TCaQuota*& AQuota)
{
    AQuota = nullptr;
    TCaListing* bill = TypedQuotaBill(ALine);
    if (!bill)
        return 0;
    if (HasChildOfCode(ALine, ACode)) {
        Message(QStringLiteral("已经存在相同编号定额,无法添加!"), bmkWarning);
        return -1;
    }
    TCaQuota* quota = bill->GetQuotaItemByCode(ACode);
    if (!quota) {
        quota = NewTypedQuota(bill, ACode, ASpec, ASectionCode, -1);
        AQuota = quota;
    }
    if (!quota)
        return 0;
    TCaCompQtyStat* line = NewSubLine(ALine, -1);
    if (CostPattern == QStringLiteral("清单")) {
        auto* parent = dynamic_cast<TCaCompQtyStat*>(ALine->GetOwner());
        // The sum code is worked out on the bill line: for a sub-line that already links an item
        // that is its parent, otherwise the line itself.
        TCaCompQtyStat* basis = !ALine->IsFirstLayerStat() && ALine->GetStatItem() && parent ? parent : ALine;
        line->AssignSumCode(DefaultQuotaSumCode(CurSummary, basis));
    }
    line->SetStatItem(quota);
    if (QuotaNameFromSummary)
        line->SetDisplaySumName(true);
    return 0;
}

int TCaStatBinder::ReplaceTypedQuota(TCaCompQtyStat* ALine, const QString& ACode, const QString& ASpec,
                                     const QString& ASectionCode, TCaQuota*& AQuota)
{
    AQuota = nullptr;
    TCaListing* bill = TypedQuotaBill(ALine);
    auto* parent = ALine ? dynamic_cast<TCaCompQtyStat*>(ALine->GetOwner()) : nullptr;
    if (!bill || !parent)
        return 0;
    // The line being edited is among the parent's sub-lines, so typing its own present number
    // again is refused too.
    if (HasChildOfCode(parent, ACode)) {
        Message(QStringLiteral("已经存在相同编号定额,无法修改!"), bmkWarning);
        return -1;
    }
    // Coefficient and position are taken before the removal, since ALine no longer belongs to the
    // parent afterwards. The position then serves twice: as the index among the bill item's
    // quotas, where one past the end means appending, and as the index of the new line.
    const QString coef = parent->GetAdjCoefExpr();
    const int position = parent->IndexOf(ALine);
    // Removing the line also drops its quota from the bill item once no other line uses it.
    (void)parent->Remove(ALine);
    TCaQuota* quota = NewTypedQuota(bill, ACode, ASpec, ASectionCode, position);
    if (!quota)
        return 0;
    TCaCompQtyStat* line = NewSubLine(parent, position);
    line->SetAdjCoefExpr(coef);
    line->SetStatItem(quota);
    if (QuotaNameFromSummary)
        line->SetDisplaySumName(true);
    AQuota = quota;
    return 0;
}

// Keeps the line itself and its place; just its sub-lines go before the new quota is linked.
int TCaStatBinder::FillTypedQuota(TCaCompQtyStat* ALine, const QString& ACode, const QString& ASpec,
                                  const QString& ASectionCode, TCaQuota*& AQuota)
{
    AQuota = nullptr;
    TCaListing* bill = TypedQuotaBill(ALine);
    if (!bill)
        return 0;
    ALine->Clear();
    TCaQuota* quota = NewTypedQuota(bill, ACode, ASpec, ASectionCode, -1);
    if (!quota)
        return 0;
    ALine->SetStatItem(quota);
    AQuota = quota;
    return 0;
}
