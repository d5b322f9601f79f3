/*
 * Puts bill and quota items behind the quantity lines of summaries, by hand or automatically.
 * AddListingStat looks for a fitting item in the project's list before it reads one from the bill
 * database, and AddQuotaStat does the same within the bill of its target line. A line only links
 * its item, which belongs to the project list or, for a quota, to its bill. The database paths,
 * CostPattern, AddMode and CurSummary steer these calls and must be set beforehand. AutoFillQD and
 * AutoBind move CurSummary along as they go and leave it at the last summary handled.
 */
#include "BusiModel/quantities/unCaStatBinder.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/components/unCaCompQDDEMatch.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include <QFileInfo>

namespace {

const QString ListingTable = QStringLiteral("Listing");
const QString ListingSpec = QStringLiteral("清单");
const QString QtySumCode = QStringLiteral("工程量");
const QString QuotaQtySumCode = QStringLiteral("定额工程量");
const QString ManualListingOption = QStringLiteral("默认手填量清单");
const QString OldCivilQuotaSpec = QStringLiteral("闽土建2002");

// A sum code is usable only if the summary has a condition of that name. A missing summary, a
// missing condition list and an empty name all count as no.
bool HasSumCond(TCaCompSummary* ASummary, const QString& AName)
{
    TCaCompSumCondList* conds = ASummary ? ASummary->GetCompSumCondList() : nullptr;
    return conds && !AName.isEmpty() && conds->FindItemByName(AName);
}

// A quota line is a child line that links an item.
bool IsLinkedChild(TCaCompQtyStat* ALine)
{
    return ALine && !ALine->IsFirstLayerStat() && ALine->GetStatItem();
}

// A top-level line is owned by the list, not by a line, so the cast gives none for it.
TCaCompQtyStat* ParentLine(TCaCompQtyStat* ALine)
{
    return ALine ? dynamic_cast<TCaCompQtyStat*>(ALine->GetOwner()) : nullptr;
}

// A new line owned by and added to the list or line, at AIndex or (for -1) at the end.
template <class TOwner> TCaCompQtyStat* NewLineIn(TOwner* AOwner, int AIndex)
{
    // The owner is set before the line is handed over. The raw pointer stays good afterwards
    // because the list or line now owns the object.
    auto line = std::make_unique<TCaCompQtyStat>();
    TCaCompQtyStat* raw = line.get();
    line->SetOwner(AOwner);
    if (AIndex < 0)
        (void)AOwner->IOwningList::Add(std::move(line));
    else
        AOwner->IOwningList::Insert(AIndex, std::move(line));
    return raw;
}

} // namespace

TCaBindTransaction::TCaBindTransaction(const QString& ADBPath)
{
    if (ADBPath.isEmpty() || !QFileInfo::exists(ADBPath))
        return;
    auto* db = dynamic_cast<TUniDACDB*>(TUniDACFactory::GetInstance()->OpenDB(ADBPath));
    // A connection that is already in a transaction is left alone and FDB stays null, so these
    // objects can be nested: the outermost one that began the transaction also ends it. This lets
    // AutoBind hold one transaction around many reads that each ask for their own.
    if (db && !db->InTransaction() && db->BeginTrans() == 0) {
        FDB = db;
        FFailures = db->FailureCount();
    }
}

TCaBindTransaction::~TCaBindTransaction()
{
    if (!FDB || !FDB->InTransaction())
        return;
    // Only failures since the constructor count. With 2 failures noted at the start, 2 at the end
    // commits and 3 rolls back. Failures from before this transaction do not undo it.
    if (FDB->FailureCount() != FFailures)
        (void)FDB->RollbackTrans();
    else
        (void)FDB->CommitTrans();
}

TCaQDDEItemList* TCaStatBinder::ItemList() const
{
    // A list set directly on the binder goes before the project's own; without either, callers get
    // none and add nothing.
    if (QDDEList)
        return QDDEList;
    return Project ? dynamic_cast<TCaQDDEItemList*>(Project->GetQDDEItemList()) : nullptr;
}

void TCaStatBinder::Message(const QString& AText, TCaBindMsgKind AKind) const
{
    if (OnMessage)
        OnMessage(AText, AKind);
}

bool TCaStatBinder::IsDefaultManualListing(const QString& ACode)
{
    // Without the option list, without this option or with an empty code, no bill counts as manual
    // by default.
    TOption* option = SysOptionList ? SysOptionList->GetItemByName(ManualListingOption) : nullptr;
    return option && !ACode.isEmpty() && option->IndexOf(ACode) >= 0;
}

TCaCompQtyStat* TCaStatBinder::NewTopLine(TCaCompQtyStatList* AList, int AIndex) { return NewLineIn(AList, AIndex); }

TCaCompQtyStat* TCaStatBinder::NewSubLine(TCaCompQtyStat* AParent, int AIndex) { return NewLineIn(AParent, AIndex); }

// --- Bill lines ----------------------------------------------------------------------------

TCaListing* TCaStatBinder::FindSharedListing(const QString& AListNo, TCaCompSummary* ASummary) const
{
    TCaQDDEItemList* list = ItemList();
    if (!list)
        return nullptr;
    TObject* conds = ASummary->GetInputParamCondList();
    const bool budget = Project && Project->PrjIsBudget();
    // Every namesake with equal conditions is a candidate, so a budget project does not make a
    // second item for a space type that already has one behind an item of another type.
    for (int i = 0; i < list->Count(); ++i) {
        auto* item = dynamic_cast<TCaListing*>(list->GetItem(i));
        if (!item || !item->CheckCond(AListNo, conds))
            continue;
        if (!budget)
            return item;
        // Only the item's first entry, index 0, is compared. In a budget project an item with
        // equal number and conditions but another space type or over-height mark is passed over
        // and the search goes on.
        if (item->GetFloorTypes(0) == ASummary->GetSpaceType() && item->GetIsOverHeight(0) == ASummary->GetIsOverHeight())
            return item;
    }
    return nullptr;
}

TCaListing* TCaStatBinder::NewListingFromDB(const QString& AListNo)
{
    TCaQDDEItemList* list = ItemList();
    if (!list)
        return nullptr;
    const TCaBindTransaction reads(ListDBPath);
    auto listing = std::make_unique<TCaListing>();
    listing->SetOwner(list);
    // The result of the read is dropped on purpose of the flow below: the listing is offered to
    // the list whether or not a row was found, so a returned listing is no proof that the number
    // exists in the database.
    ++ListingReads;
    (void)listing->ReadDataFromDB(ListDBPath, ListingTable, AListNo, ListingSpec, QString());
    TCaListing* raw = listing.get();
    // The unique pointer keeps the listing until the list has accepted it, so a refused one is
    // deleted here. Releasing earlier would leak it, and not releasing after success would delete
    // an item the list holds.
    if (list->AddListing(raw) < 0)
        return nullptr;
    (void)listing.release();
    // A bill that is manual already keeps its expression; only one switched to manual here starts
    // with "1".
    if (IsDefaultManualListing(raw->GetCode()) && raw->GetCaStatType() != cstManual) {
        raw->SetCaStatType(cstManual);
        raw->SetCalcExpr(QStringLiteral("1"));
    }
    return raw;
}

TCaCompQtyStat* TCaStatBinder::AddListingStat(const QString& AListNo, TCaCompSummary* ASummary)
{
    if (AListNo.isEmpty() || !ASummary)
        return nullptr;
    TCaCompQtyStatList* lines = ASummary->GetCompQtyStatList();
    // The number may occur once per summary. The test comes before any search or read, so a
    // refused number leaves no new item in the project list.
    if (lines->IndexOfSameListNo(AListNo) >= 0) {
        Message(QStringLiteral("该编码的清单已存在，请重新选择！"));
        return nullptr;
    }
    TCaListing* listing = FindSharedListing(AListNo, ASummary);
    if (!listing) {
        listing = NewListingFromDB(AListNo);
        if (!listing)
            return nullptr;
        // Only a newly read listing needs the summary's conditions. They are what CheckCond
        // compares later, so the next summary with the same number and conditions can find this
        // item and share it.
        listing->SetCompSumCondList(ASummary->GetInputParamCondList());
        listing->SetSpec(QDSpec);
    }
    TCaCompQtyStat* line = NewTopLine(lines);
    line->AssignSumCode(DefaultListingSumCode(ASummary, AListNo));
    line->SetStatItem(listing);
    return line;
}

QString TCaStatBinder::DefaultListingSumCode(TCaCompSummary* ASummary, const QString& AListNo)
{
    if (!ASummary)
        return QString();
    if (TCaGuidItemList* guides = ASummary->GetGuidItemList())
        for (int i = 0; i < guides->Count(); ++i)
            if (TCaGuidItem* guide = guides->GetGuidItem(i); guide && SameText(guide->GetListCode(), AListNo)) {
                // The guide's code wins only if the summary has such a condition. Otherwise the
                // search stops at this first matching guide and falls back to 工程量, then to the
                // first condition, then to an empty text. With a guide code X and the conditions
                // 面积 and 工程量, the result is 工程量.
                if (HasSumCond(ASummary, guide->GetSumCode()))
                    return guide->GetSumCode();
                break;
            }
    if (HasSumCond(ASummary, QtySumCode))
        return QtySumCode;
    TCaCompSumCondList* conds = ASummary->GetCompSumCondList();
    TCaCompSumCond* first = conds && conds->Count() > 0 ? conds->GetCond(0) : nullptr;
    return first ? first->GetName() : QString();
}

QString TCaStatBinder::DefaultQuotaSumCode(TCaCompSummary* ASummary, TCaCompQtyStat* ALine)
{
    if (!ALine)
        return QString();
    // The line's own code is the last resort, used when neither 定额工程量 nor the guide's code is a
    // condition of the summary. It is not checked against the conditions itself.
    const QString own = ALine->GetSumCode();
    QString guideCode;
    bool taken = false;
    if (TCaGuidItemList* guides = ASummary ? ASummary->GetGuidItemList() : nullptr)
        for (int i = 0; i < guides->Count() && !taken; ++i)
            if (TCaGuidItem* guide = guides->GetGuidItem(i);
                guide && guide->Count() > 0 && SameText(guide->GetListCode(), ALine->GetCode()))
                if (TCaGuidItem* quota = guide->GetGuidItem(0)) {
                    // The code comes from the first child of the first guide that matches the
                    // line's number and has children. Matching guides without children are passed
                    // over.
                    guideCode = quota->GetSumCode();
                    taken = true;
                }
    // This fixed name is tested before the guide's code, the reverse of the order in
    // DefaultListingSumCode.
    if (HasSumCond(ASummary, QuotaQtySumCode))
        return QuotaQtySumCode;
    if (taken && HasSumCond(ASummary, guideCode))
        return guideCode;
    return own;
}

QString TCaStatBinder::PrjListingQuotaSumCode(TCaCompSummary* ASummary, TCaCompQtyStat* ALine)
{
    if (!ALine || !ASummary)
        return QString();
    QString code = ALine->GetSumCode();
    bool matched = false;
    if (TCaGuidItemList* guides = ASummary->GetGuidItemList())
        for (int i = 0; i < guides->Count(); ++i) {
            TCaGuidItem* guide = guides->GetGuidItem(i);
            if (!guide || !SameText(guide->GetListCode(), ALine->GetCode()))
                continue;
            // A matching guide without children still counts as a match but does not end the
            // search, so a later one may supply the code. If none does, the line's own code is
            // kept.
            matched = true;
            if (guide->Count() > 0) {
                if (TCaGuidItem* quota = guide->GetGuidItem(0))
                    code = quota->GetSumCode();
                break;
            }
        }
    // Two things are needed for a code: some guide for this number, and a condition of that name.
    // With a line code of 面积, a childless matching guide and a condition 面积 the answer is 面积;
    // without a matching guide it is empty.
    return matched && HasSumCond(ASummary, code) ? code : QString();
}

// --- Quota lines ----------------------------------------------------------------------------

TCaQuota* TCaStatBinder::NewQuotaFromDB(const QString& AQuotaNo, const QString& ASpec, const QString& ASectionCode,
                                        TCaListing* ABill)
{
    const TCaBindTransaction reads(QuotaDBPath);
    auto quota = std::make_unique<TCaQuota>();
    TCaQuota* raw = quota.get();
    if (ABill)
        quota->SetOwner(ABill);
    ++QuotaReads;
    (void)quota->ReadDataFromDB(QuotaDBPath, TCaQDDELibrary::QuotaTableName(QuotaLib), AQuotaNo, ASpec, ASectionCode);
    if (ABill) {
        // A refused quota is still held by the unique pointer and is deleted on return, as for
        // bills. The same holds for the two returns in the branch without a bill.
        if (ABill->AddQuota(raw) < 0)
            return nullptr;
    } else {
        // In the quota pattern a quota may stand in the project's list by itself.
        TCaQDDEItemList* list = ItemList();
        if (!list)
            return nullptr;
        quota->SetOwner(list);
        if (list->Add(raw) < 0)
            return nullptr;
    }
    (void)quota.release();
    // The specialty comes from the number: one starting with a capital T gets 闽土建2002, others get
    // DESpec. ASpec is used for the read only.
    raw->SetSpec(AQuotaNo.startsWith(QLatin1Char('T')) ? OldCivilQuotaSpec : DESpec);
    raw->InitAdjustForQuota(TUniDACFactory::GetInstance()->OpenDB(QuotaDBPath), AQuotaNo);
    return raw;
}

TCaCompQtyStat* TCaStatBinder::AddQuotaStat(const QString& AQuotaNo, const QString& ASpec, TCaCompQtyStat* ATarget,
                                            const QString& ASectionCode)
{
    if (AQuotaNo.isEmpty())
        return nullptr;
    const bool listPattern = CostPattern == ListingSpec;
    TCaListing* bill = nullptr;
    if (listPattern) {
        // In the bill pattern the target must link a bill, since the quota will belong to it. In
        // the other pattern a bill is optional, and without one the quota goes into the project
        // list.
        bill = ATarget ? dynamic_cast<TCaListing*>(ATarget->GetStatItem()) : nullptr;
        if (!bill) {
            Message(QStringLiteral("请先在当前构件统计项中添加清单"));
            return nullptr;
        }
        // Only children that link an item are compared, so an empty line with the same number does
        // not block the quota.
        for (int i = 0; i < ATarget->Count(); ++i)
            if (TCaCompQtyStat* sub = ATarget->GetSubStat(i); sub && sub->GetStatItem() && sub->GetCode() == AQuotaNo) {
                Message(QStringLiteral("已经存在相同编号定额,无法添加!"), bmkWarning);
                return nullptr;
            }
    } else
        bill = ATarget ? dynamic_cast<TCaListing*>(ATarget->GetStatItem()) : nullptr;

    // A refused replacement must not leave a quota item behind that no line links.
    if (AddMode == samReplace && (!ATarget || ATarget->IsFirstLayerStat() || (!ATarget->GetStatItem() && ATarget->Count() > 0))) {
        Message(QStringLiteral("此对象不能替换"));
        return nullptr;
    }

    TCaQuota* quota = nullptr;
    // The bill may be shared by several summaries, so a quota with this number may already hang on
    // it. Linking that one saves a database read and a second copy within the bill.
    if (listPattern)
        for (int i = 0; i < bill->QuotaCount() && !quota; ++i)
            if (auto* q = dynamic_cast<TCaQuota*>(bill->GetQuota(i)); q && q->GetCode() == AQuotaNo)
                quota = q;
    if (!quota)
        quota = NewQuotaFromDB(AQuotaNo, ASpec, ASectionCode, bill);
    if (!quota)
        return nullptr;

    TCaCompSummary* summary = CurSummary ? CurSummary : (ATarget ? ATarget->OwnerCompSummary() : nullptr);
    // Replacing makes no new line, so the answer is none although the target was relinked. The
    // check further up has already made sure that there is a target and that it is not a top-level
    // line.
    if (AddMode == samReplace) {
        ATarget->SetStatItem(quota);
        return nullptr;
    }
    TCaCompQtyStat* line = nullptr;
    // A target that is itself a quota line gets the new line as a sibling: before it when
    // inserting, otherwise at the end of the parent. Any other target becomes the parent.
    if (IsLinkedChild(ATarget)) {
        TCaCompQtyStat* parent = ParentLine(ATarget);
        if (!parent)
            return nullptr;
        line = NewSubLine(parent, AddMode == samInsert ? parent->IndexOf(ATarget) : -1);
    } else if (ATarget) {
        line = NewSubLine(ATarget);
        if (AddMode == samAppend && QuotaNameFromSummary)
            line->SetDisplaySumName(true);
    } else if (summary)
        line = NewTopLine(summary->GetCompQtyStatList());
    else
        return nullptr;
    // The default code depends on the target's number and sum code. Without a target the new,
    // still empty line stands in for it.
    line->AssignSumCode(DefaultQuotaSumCode(summary, ATarget ? ATarget : line));
    line->SetStatItem(quota);
    return line;
}

TCaCompQtyStat* TCaStatBinder::AddPrjQuotaStat(TCaQuota* AQuota, TCaCompQtyStat* ACurLine, TCaCompQtyStat* AListingStat,
                                               bool AHasCurrentRow)
{
    // Works in the quota pattern only. The given quota is linked as it is, with no copy and no
    // database read, so it must already have an owner that outlives the line.
    if (!AQuota || CostPattern != QStringLiteral("定额"))
        return nullptr;
    auto appendUnder = [&]() -> TCaCompQtyStat* {
        if (AListingStat)
            return NewSubLine(AListingStat);
        return CurSummary ? NewTopLine(CurSummary->GetCompQtyStatList()) : nullptr;
    };
    TCaCompQtyStat* line = nullptr;
    if (AddMode == samAppend || !AHasCurrentRow)
        line = appendUnder();
    else if (AddMode == samInsert) {
        TCaCompQtyStat* parent = ParentLine(ACurLine);
        // Inserting needs a current line that lies under another line; for a top-level line the
        // answer is none and nothing is added.
        if (!parent)
            return nullptr;
        line = NewSubLine(parent, parent->IndexOf(ACurLine));
    } else {
        if (!ACurLine)
            return nullptr;
        // In the remaining mode no line is made: the current one is relinked to the quota and
        // answered.
        line = ACurLine;
    }
    if (line)
        line->SetStatItem(AQuota);
    return line;
}

// --- Automatic operations -------------------------------------------------------------------

void TCaStatBinder::RecalcSummaryLines(TCaCompSummary* ASummary)
{
    if (!ASummary)
        return;
    TCaCompQtyStatList* lines = ASummary->GetCompQtyStatList();
    lines->Notify(ASummary, downMsg);
    (void)lines->Calc();
}

int TCaStatBinder::AutoFillQD(const QList<TCaCompSummary*>& ASummaries)
{
    // One transaction spans the whole run, so the reads in NewListingFromDB need not begin and end
    // one for each bill.
    const TCaBindTransaction listReads(ListDBPath);
    int added = 0;
    for (TCaCompSummary* summary : ASummaries) {
        if (!summary)
            continue;
        CurSummary = summary;
        if (OnCurrentSummary)
            OnCurrentSummary(summary);
        TCaGuidItemList* guides = summary->GetGuidItemList();
        TCaGuidItem* first = guides && guides->Count() > 0 ? guides->GetGuidItem(0) : nullptr;
        if (!first)
            continue;
        const QString no = first->GetListCode();
        TCaCompQtyStatList* lines = summary->GetCompQtyStatList();
        bool has = false;
        // Only lines that link an item count, so a summary with just an empty line of this number
        // still gets its bill.
        for (int i = 0; i < lines->Count() && !has; ++i)
            if (TCaCompQtyStat* line = lines->GetStat(i); line && line->GetStatItem() && SameText(line->GetCode(), no))
                has = true;
        if (has)
            continue;
        // Unlike AddListingStat, this takes a new listing each time without looking for one to
        // share, and does not give it the summary's conditions.
        TCaListing* listing = NewListingFromDB(no);
        if (!listing)
            continue;
        TCaCompQtyStat* line = NewTopLine(lines);
        line->AssignSumCode(DefaultListingSumCode(summary, no));
        line->SetStatItem(listing);
        ++added;
    }
    return added;
}

int TCaStatBinder::AutoBind(const QList<TObject*>& ARows, const TCaAutoQDDEList* ATemplate)
{
    const TCaBindTransaction listReads(ListDBPath);
    const TCaBindTransaction quotaReads(QuotaDBPath);
    int firstRow = -1;
    for (int row = 0; row < ARows.size(); ++row) {
        auto* summary = dynamic_cast<TCaCompSummary*>(ARows[row]);
        if (!summary)
            continue;
        CurSummary = summary;
        if (OnCurrentSummary)
            OnCurrentSummary(summary);
        // The first component stands for the whole summary when the template is searched. A
        // summary without components is not bound but is still recalculated.
        auto* comp = summary->CompCount() > 0 ? dynamic_cast<TCaComponent*>(summary->GetComp(0)) : nullptr;
        if (comp && ATemplate) {
            QString spec, category, subClass;
            comp->DefinedFindPath(spec, category, subClass);
            const TCaCompQDDEMatch match(comp);
            const TCaQDDEConfigList* configs = ATemplate->FindConditionList(spec, category, subClass);
            const TCaQDDEConfigItem* config = configs ? configs->MatchCompCharact(&match) : nullptr;
            if (config) {
                // The old lines are cleared only once a configuration has matched, so summaries
                // the template does not cover keep theirs. The clearing also keeps the duplicate
                // check in AddListingStat from refusing numbers the summary had before.
                summary->GetCompQtyStatList()->Clear();
                for (int b = 0; b < config->Count(); ++b) {
                    const TCaQDDEListing* entry = config->Item(b);
                    TCaCompQtyStat* line = entry ? AddListingStat(entry->GetDispCode(), summary) : nullptr;
                    // A bill that could not be added, for example a number listed twice in the
                    // configuration, is skipped together with its quotas.
                    if (!line)
                        continue;
                    // The template's values are set after the item is linked, so they take the
                    // place of what linking and the default sum code gave the line.
                    line->SetUnits(entry->GetUnits());
                    line->SetName(entry->GetName());
                    line->SetSumCode(entry->GetSumCode());
                    line->SetAdjCoefExpr(entry->GetAdjCoefExpr());
                    for (int q = 0; q < entry->Count(); ++q) {
                        const TCaQDDEQuota* quota = entry->Item(q);
                        // The fresh bill line is the target, so the quota is placed beneath it.
                        // CostPattern and AddMode apply here as in a manual call; in replace mode
                        // a top-level target is refused and no quota line results.
                        TCaCompQtyStat* sub = quota ? AddQuotaStat(quota->GetDispCode(), DESpec, line, QString()) : nullptr;
                        if (!sub)
                            continue;
                        sub->SetUnits(quota->GetUnits());
                        sub->SetSumCode(quota->GetSumCode());
                        sub->SetAdjCoefExpr(quota->GetAdjCoefExpr());
                    }
                }
            }
        }
        RecalcSummaryLines(summary);
        // Remembers the index in ARows of the first summary, bound or not. For a row of another
        // kind followed by two summaries the answer is 1; with no summary at all it is -1.
        if (firstRow < 0)
            firstRow = row;
    }
    return firstRow;
}

// --- Project bill items ---------------------------------------------------------------------

QString TCaStatBinder::ShortListCode(const QString& ADispCode)
{
    // Cuts the last three characters: 010401003001 gives 010401003. A code of three characters or
    // fewer gives an empty text.
    return ADispCode.size() > 3 ? ADispCode.left(ADispCode.size() - 3) : QString();
}

TCaCompQtyStat* TCaStatBinder::CreateListingForSummary(const QString& AListNo, TCaCompSummary* ASummary)
{
    if (!ASummary)
        return nullptr;
    // Reads a new listing on every call; neither the project list nor the summary's lines are
    // searched for the number first.
    TCaListing* listing = NewListingFromDB(AListNo);
    if (!listing)
        return nullptr;
    listing->SetCompSumCondList(ASummary->GetInputParamCondList());
    TCaCompQtyStat* line = ASummary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(listing);
    if (line)
        line->AssignSumCode(DefaultListingSumCode(ASummary, listing->GetCode()));
    return line;
}

TCaCompQtyStat* TCaStatBinder::AppendPrjListing(TCaCompSummary* ASummary, TCaListing* AListing, TCaCompQtyStat* ASource,
                                                bool AWithQuotas)
{
    if (!ASummary || !AListing)
        return nullptr;
    TCaCompQtyStatList* lines = ASummary->GetCompQtyStatList();
    TCaCompQtyStat* line = nullptr;
    if (ASource) {
        line = NewTopLine(lines);
        // With a source line its content is copied and then linked to the items of the project
        // list. AListing then serves only to look up the sum code.
        line->Assign(ASource);
        if (TCaQDDEItemList* list = ItemList())
            list->LinkQtyStatToQDDEItemWithQty(line);
    } else
        line = lines->CreateNewCompQtyStatByListing(AListing);
    if (!line)
        return nullptr;
    line->AssignSumCode(DefaultListingSumCode(ASummary, AListing->GetCode()));
    // Must follow the line above, because the quota code can fall back to the line's own sum code.
    // The result may be empty, and it is assigned to the sub lines even then.
    const QString quotaCode = PrjListingQuotaSumCode(ASummary, line);
    for (int i = 0; i < line->Count(); ++i)
        if (TCaCompQtyStat* sub = line->GetSubStat(i))
            sub->AssignSumCode(quotaCode);
    if (!AWithQuotas)
        line->RemoveQuoStatQty();
    return line;
}

void TCaStatBinder::ReplaceWithPrjListing(TCaCompQtyStat* ALine, TCaListing* AListing, TCaCompQtyStat* ASource)
{
    if (!ALine || !AListing)
        return;
    if (ASource) {
        // With a source the line takes over its content and is linked to the project's items;
        // AListing must be given but is not used otherwise.
        ALine->Assign(ASource);
        if (TCaQDDEItemList* list = ItemList())
            list->LinkQtyStatToQDDEItemWithQty(ALine);
        return;
    }
    // The old sub lines go first, or quotas of the previous bill would stay under the new one.
    // Afterwards there is one sub line per quota of the bill, in the bill's order, and no sum code
    // is assigned here.
    ALine->Clear();
    ALine->SetStatItem(AListing);
    for (int q = 0; q < AListing->QuotaCount(); ++q)
        NewSubLine(ALine)->SetStatItem(AListing->GetQuota(q));
}
