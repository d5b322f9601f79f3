/*
 * Sorts components that count together into summaries, totals their quantities by sum condition,
 * and stores the result as XML. The list's UpdateData takes a component out of its present
 * summary, asks the others through CheckComp, and adds it to the match or to a new summary.
 * Members are held twice, in FRelatedComps for their order and in FMembers for quick lookup, and
 * both must change together. A change of members sets FNeedReCalc, and the next TotalQty rebuilds
 * the text and the table of sums. The list also keeps an index by name and a note of possibly
 * empty summaries, which its changing methods must invalidate or repair.
 */
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaHashTableString.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaCompSummaryRead.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <unordered_set>

namespace {

// A component with a ticked parameter of the group "计算结果" has quantities to sum.
bool HasCheckedResult(TObject* AComp)
{
    auto* comp = Supports<TCaBaseComponent>(AComp);
    TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
    // A component that is not a TCaBaseComponent leaves params null too, so this one test covers
    // both cases.
    if (!params)
        return false;
    for (int i = 0; i < params->Count(); ++i)
        if (TCaCompParam* p = params->GetParam(i); p->GetGroup() == ParamGroupCalcResult && p->GetIsChecked())
            return true;
    return false;
}

} // namespace

// --- Summary lines -----------------------------------------------------------------------------

namespace {

const QString SummaryDataDamaged = QStringLiteral("汇总数据损坏");
const QString ErrorText = QStringLiteral("错误");
const QString CableChannelCode = QStringLiteral("是否竖直通道");

TCaComponent* CompOf(TObject* AObj) { return Supports<TCaComponent>(AObj); }

// Text that does not parse counts as 0, so the error word and an empty string add nothing to a
// sum.
double NumberOr0(const QString& AText)
{
    double value = 0;
    return TryStrToFloat(AText.trimmed(), value) ? value : 0;
}

// A component's total as its text reads; "错误" reads as 0.
double TotalOr0(TCaComponent* AComp, const QString& ACode)
{
    double value = 0;
    return AComp->GetTotalCalcValue(ACode, value) ? value : 0;
}

} // namespace

// The order of the tests decides: "0" and names with a capital B are underground, then anything
// else that is neither empty nor "其它层" is above ground. So "B2" gives 地下工程, "3" gives 地上工程 and an
// empty floor gives 其它工程. The B test is case-sensitive.
QString SpaceTypeOfFloor(const QString& AFloor)
{
    if (AFloor.trimmed() == QLatin1String("0") || AFloor.contains(QLatin1Char('B')))
        return QStringLiteral("地下工程");
    if (!AFloor.isEmpty() && AFloor != QStringLiteral("其它层"))
        return QStringLiteral("地上工程");
    return QStringLiteral("其它工程");
}

TCaCompSummary::TCaCompSummary()
    : FCompSumCondList(std::make_unique<TCaCompSumCondList>()),
      FInputParamCondList(std::make_unique<TCaInputParamCondList>()),
      FStorageOper(std::make_unique<TCaStorageOper>()),
      FStorageData(std::make_unique<TCaStorageData>()),
      FCompQtyStatList(std::make_unique<TCaCompQtyStatList>()),
      FGuidItemList(std::make_unique<TCaGuidItemList>()),
      FSumQtyTable(std::make_unique<TCaHashTableString>(64))
{
    // The parts get their owner here, once the summary exists for them to point at. SetOwner sets
    // it again for the line list and the condition list, because they have to follow the summary
    // into its new tree.
    FStorageOper->SetOwenr(this);
    FInputParamCondList->SetOwner(this);
    FGuidItemList->SetOwner(this);
    FCompQtyStatList->SetOwner(this);
    FCompSumCondList->SetOwner(this);
}

TCaCompSummary::~TCaCompSummary()
{
    // Only members keep a link to their summary.
    if (!FRelatedComps.empty())
        SummaryLinksChanged();
}

void TCaCompSummary::SetName(const QString& Value)
{
    // An unchanged name must stop here: SummaryRenamed concerns the list's index by name, and
    // AddCheckedComp calls this for each component it adds.
    if (Value == FName)
        return;
    TCaPersistentBaseItem::SetName(Value);
    if (auto* list = Supports<TCaCompSummaryList>(FOwner))
        list->SummaryRenamed();
}

void TCaCompSummary::SetOwner(TObject* AOwner)
{
    // A first owner, or the same one set again, changes no link. Leaving an earlier owner does,
    // since components may keep a link to a summary at its old place.
    if (FOwner && FOwner != AOwner)
        SummaryLinksChanged();
    TCaPersistentBaseItem::SetOwner(AOwner);
    // The member lists of a summary being read enter the index with it, under its stored ID.
    if (IDPathHashDeferred()) {
        // Deferring has to come before the SetOwner calls below, because setting the owner is what
        // would enter these lists into the index.
        FCompQtyStatList->DeferIDPathHash();
        FCompSumCondList->DeferIDPathHash();
    }
    FCompQtyStatList->SetOwner(this);
    FCompSumCondList->SetOwner(this);
}

ICaProject* TCaCompSummary::PrjIntf()
{
    // The result is kept only once a project was found, so a summary asked before it is attached
    // looks again next time. FIPC is filled here as well, which is why its users call PrjIntf
    // first.
    if (!FPrjFetched) {
        TObject* root = GetRoot();
        FPrjIntf = Supports<ICaProject>(root);
        FIPC = FPrjIntf ? Supports<IPrecisionCtrl>(root) : nullptr;
        FPrjFetched = FPrjIntf != nullptr;
    }
    return FPrjIntf;
}

// --- Membership ----------------------------------------------------------------------------------

QString TCaCompSummary::GetWiringTypeName(TObject* AComp)
{
    // A result that cannot be evaluated and the value "其它" both become empty, which CheckComp
    // takes as no restriction. The call also overwrites FWiringTypeName, even when the component
    // is no member of this summary.
    QString result;
    if (auto* comp = Supports<TCaBaseComponent>(AComp); comp && comp->GetParamList()) {
        try {
            result = comp->GetParamList()->GetParamResultByCode(ParamCodeWiringForm);
        } catch (const std::exception&) {
            result.clear();
        }
    }
    if (result == QStringLiteral("其它"))
        result.clear();
    FWiringTypeName = result;
    return result;
}

QString TCaCompSummary::GetWiringTypeInfo()
{
    // With members the form is read afresh from the first one. An empty summary falls back on the
    // form last stored, so it still answers after its last member has left.
    return FRelatedComps.empty() ? FWiringTypeName : GetWiringTypeName(FRelatedComps.front());
}

QString TCaCompSummary::GetValveInfo() { return ValveInfoText(); }

const QString& TCaCompSummary::ValveInfoText()
{
    // Taken from the first member when first needed and then kept, even if that member leaves
    // later. An empty text is not remembered as an answer, so it is asked for again at each call.
    if (FValveInfo.isEmpty())
        if (TCaComponent* first = CompOf(GetComp(0)))
            FValveInfo = first->GetSpecialName();
    return FValveInfo;
}

QString TCaCompSummary::GetUniqueKey()
{
    // Filled from the first member unless CreateNewSummary or the stored file has already set it.
    // A new summary needs it set beforehand, because CheckComp compares the key while there are no
    // members yet.
    if (FUniqueKey.isEmpty())
        if (TCaComponent* first = CompOf(GetComp(0)))
            FUniqueKey = first->GetSummaryUniqueKey();
    return FUniqueKey;
}

QString TCaCompSummary::GetCableTypeStr() const
{
    TCaComponent* first = CompOf(GetComp(0));
    // Empty for a summary without members or whose first member is no cable, and CheckComp then
    // does not compare the cable type.
    return first && first->GetIsCable() ? first->GetParamList()->GetParamResultByCode(CableChannelCode) : QString();
}

bool TCaCompSummary::GetIsCable() const
{
    TCaComponent* first = CompOf(GetComp(0));
    return first && first->GetIsCable();
}

bool TCaCompSummary::GetIsOverHeight() const
{
    TCaComponent* first = CompOf(GetComp(0));
    return first && first->IsOverHeight();
}

bool TCaCompSummary::GetCableIsVertChannels() const
{
    TCaComponent* first = CompOf(GetComp(0));
    return first && first->GetIsCable() && first->CableIsVertChannels();
}

TCaCompDirection TCaCompSummary::GetCableDirect() const
{
    TCaComponent* first = CompOf(GetComp(0));
    return first ? first->GetCompDirect() : cdNone;
}

bool TCaCompSummary::GetHasResvLen() const
{
    // One member with a reserved length is enough, unlike the getters above, where the first
    // member speaks for the whole summary.
    return std::any_of(FRelatedComps.begin(), FRelatedComps.end(), [](TObject* AComp) {
        const TCaComponent* comp = CompOf(AComp);
        return comp && !comp->GetResvLen().isEmpty();
    });
}

bool TCaCompSummary::CanTakeQDDE() const { return FCompSumCondList->Count() > 0; }

bool TCaCompSummary::CheckList() const { return FCompQtyStatList->Count() > 0; }

bool TCaCompSummary::CheckComp(TObject* AComp)
{
    // The first test that fails refuses the component. An empty wiring form, valve text or cable
    // type on the summary's side lets any value pass, while the unique key must match exactly.
    // Whether the component is over height is compared only when there is a member to compare
    // with.
    TCaComponent* comp = CompOf(AComp);
    if (!comp)
        return false;
    // Air hose components may join under any name. This is also why UpdateData scans the whole
    // list for them instead of using the index by name.
    if (!comp->IsAirHoseComp() && comp->GetName() != GetName())
        return false;
    const QString wiring = GetWiringTypeInfo();
    const QString valve = GetValveInfo();
    if (!FRelatedComps.empty() && comp->IsOverHeight() != GetIsOverHeight())
        return false;
    // Asked after the summary's own, since it overwrites the stored wiring form.
    const QString compWiring = GetWiringTypeName(comp);
    // Puts back the summary's own form. An empty summary has no member to read it from, so without
    // this a component that was merely tested would decide which ones fit later.
    FWiringTypeName = wiring;
    if (!wiring.isEmpty() && compWiring != wiring)
        return false;
    if (!valve.isEmpty() && comp->GetSpecialName() != valve)
        return false;
    if (comp->GetIsCable()) {
        const QString cableType = GetCableTypeStr();
        if (!cableType.isEmpty() && comp->GetParamList()->GetParamResultByCode(CableChannelCode) != cableType)
            return false;
    }
    if (GetUniqueKey() != comp->GetSummaryUniqueKey())
        return false;
    // Only a budget project separates by floor: there a component on "B1" is refused by a summary
    // whose space type is 地上工程. In other projects the floor plays no part in the choice.
    if (ICaProject* prj = PrjIntf(); prj && prj->PrjIsBudget())
        return SpaceTypeOfFloor(comp->GetFloor()) == FSpaceType;
    return true;
}

void TCaCompSummary::AddRelatedComp(TObject* AComp)
{
    if (CheckComp(AComp))
        AddCheckedComp(CompOf(AComp));
}

// The caller must have had CheckComp accept the component, as it is not tested again and must not
// be null. Adding a present member does not duplicate it, but still renews its link, name, space
// type and guide items.
void TCaCompSummary::AddCheckedComp(TCaComponent* AComp)
{
    if (FMembers.insert(AComp).second) {
        const int old = AComp->GetOldSummaryIndex();
        // A component with a remembered position returns to it. The position may equal the count:
        // with 3 members, 3 inserts at the end, while 4 or a negative number goes to push_back.
        // The remembered value is used up by the insertion.
        if (old >= 0 && old <= CompCount()) {
            FRelatedComps.insert(FRelatedComps.begin() + old, AComp);
            AComp->SetOldSummaryIndex(-1);
        } else
            FRelatedComps.push_back(AComp);
        FNeedReCalc = true;
    }
    AComp->SetCompSummaryIDPath(GetIDPath());
    // An unnumbered or unlisted summary is not yet at the path it will have.
    AComp->KeepSummaryLink(FOwner && FID != 0 ? this : nullptr);
    SetSpaceType(AComp->GetFloor());
    // Matters for air hose components, which CheckComp takes under any name: the summary ends up
    // with the name of the last one added.
    SetName(AComp->GetName());
    SetGuidItemList(AComp);
}

// Adds the component to the totals without giving it a link back, restoring an old position or
// fetching guide items. CheckComp is asked here, so a component that does not fit is passed over
// silently.
void TCaCompSummary::AddRelatedCompSimple(TObject* AComp)
{
    if (!CheckComp(AComp))
        return;
    if (FMembers.insert(AComp).second) {
        FRelatedComps.push_back(AComp);
        FNeedReCalc = true;
    }
    SetName(CompOf(AComp)->GetName());
}

void TCaCompSummary::RemoveRelatedComp(TObject* AComp)
{
    if (!AComp)
        return;
    // Set before membership is known, so even a call for a component that is no member costs one
    // recalculation.
    FNeedReCalc = true;
    // Members are live; only they may link here. A member is held once.
    if (FMembers.erase(AComp) > 0) {
        if (TCaComponent* comp = CompOf(AComp))
            comp->ForgetSummaryLink(this);
        FRelatedComps.erase(std::find(FRelatedComps.begin(), FRelatedComps.end(), AComp));
    }
    // The filter result holds plain pointers to members, so a removed component has to leave it
    // too, or FilterQty would still count it.
    std::erase(FFilterComps, AComp);
    // The list is told, but the summary has to outlive this call: UpdateData reads its member
    // count directly afterwards and decides then whether to remove it.
    if (FRelatedComps.empty())
        if (auto* list = Supports<TCaCompSummaryList>(FOwner))
            list->SummaryEmptied(this);
}

int TCaCompSummary::IndexOfComp(const TObject* AComp) const
{
    // The set answers quickly for components that are no members, which is the usual outcome when
    // SummaryOf asks one summary after another. Only a hit pays for the walk that finds the
    // position.
    if (!FMembers.contains(AComp))
        return -1;
    const auto it = std::find(FRelatedComps.begin(), FRelatedComps.end(), AComp);
    return it == FRelatedComps.end() ? -1 : int(it - FRelatedComps.begin());
}

TObject* TCaCompSummary::GetComp(int index) const
{
    // Null for an index out of range lets callers write GetComp(0) for "the first member, if there
    // is one".
    return index < 0 || index >= CompCount() ? nullptr : FRelatedComps[size_t(index)];
}

void TCaCompSummary::ExChange(int AIndex1, int AIndex2)
{
    // An index out of range leaves the order as it is. Swapping does not touch FMembers, which
    // knows no order, nor the sums.
    if (GetComp(AIndex1) && GetComp(AIndex2))
        std::swap(FRelatedComps[size_t(AIndex1)], FRelatedComps[size_t(AIndex2)]);
}

QStringList TCaCompSummary::GetCompIDPathList() const
{
    QStringList paths;
    for (TObject* obj : FRelatedComps)
        if (auto* item = Supports<TCaBaseItem>(obj))
            paths.append(item->GetIDPath());
    return paths;
}

QString TCaCompSummary::GetCompSpec() const
{
    auto* first = Supports<TCaBaseComponent>(GetComp(0));
    return first ? first->GetCompSpec() : QString();
}

QString TCaCompSummary::GetDisplayName() { return DisplayNameText(); }

const QString& TCaCompSummary::DisplayNameText()
{
    const QString& valve = ValveInfoText();
    // Two QStrings sharing one buffer with the same length are equal, so the characters are
    // compared only when the buffers differ. The method returns a reference to a field, which
    // holds only as long as the summary lives and the field is unchanged.
    const bool sameData = valve.constData() == FName.constData() && valve.size() == FName.size();
    return valve.isEmpty() || sameData || valve == FName ? FName : valve;
}

QStringList TCaCompSummary::FetchAllTempCompGUIDList() const
{
    // Each GUID appears once, in the order in which members first bring it.
    QStringList guids;
    for (TObject* obj : FRelatedComps)
        if (auto* comp = Supports<TCaBasePrjComp>(obj); comp && !guids.contains(comp->GetTemplateGUID()))
            guids.append(comp->GetTemplateGUID());
    return guids;
}

// --- Library link and conditions ------------------------------------------------------------------

void TCaCompSummary::SetGuidItemList(TObject* AComp)
{
    // The library is searched at most once. FIsFetched is set even when nothing matches, so adding
    // many components does not repeat a vain search. Once a library summary is linked, later calls
    // skip the search and only assign its guide items again.
    TCaComponent* comp = CompOf(AComp);
    if (!comp)
        return;
    if (!FSysSummary) {
        if (FIsFetched)
            return;
        TCaComponentStore* store = comp->GetCompSetSoure() == ctCustomStore ? CurUserCompStore() : CurSysCompStore();
        auto* list = store ? Supports<TCaSysCompSummaryList>(store->GetSysCompSummaryListObj()) : nullptr;
        TCaSysCompSummary* found = list ? list->FetchMatchedSysSummary(this) : nullptr;
        FIsFetched = true;
        if (!found)
            return;
        FSysSummary = found;
    }
    if (auto* sys = Supports<TCaSysCompSummary>(FSysSummary))
        FGuidItemList->Assign(sys->GuidItems());
}

void TCaCompSummary::SysCompSummaryBeforeDelete(TObject* ASysSummary)
{
    // Drops the link while the library summary still exists. FIsFetched is left as it is, so
    // SetGuidItemList does not search for a replacement.
    if (FSysSummary == ASysSummary)
        FSysSummary = nullptr;
}

void TCaCompSummary::RepairOldVerFile()
{
    ICaProject* prj = PrjIntf();
    // The first member decides which store is searched, so the method can do nothing until the
    // members have been read.
    if (!prj || FRelatedComps.empty())
        return;
    const QString ver = prj->GetEXEVer();
    if (CompareStr(ver, QStringLiteral("V2.4.0")) < 0 || CompareStr(ver, QStringLiteral("Z2.4.0")) < 0)
        SetGuidItemList(FRelatedComps.front());
}

void TCaCompSummary::FixedCompSumCond() { FCompSumCondList->FixedCompSumCond(GetCompSpec()); }

void TCaCompSummary::SetSumCondList(TObject* AComp) { (void)FCompSumCondList->GenCondItems(AComp); }

void TCaCompSummary::SetInputParamCondList(TObject* AComp) { (void)FInputParamCondList->GenCondItems(AComp); }

// --- Sums ------------------------------------------------------------------------------------------

double TCaCompSummary::GetSumQtyValueByCode(const QString& ACode) const
{
    // A member whose total cannot be read counts as 0 here. GetSumQtyValueByCodeWithErr is the
    // variant that reports such a member.
    double sum = 0;
    for (TObject* obj : FRelatedComps)
        if (TCaComponent* comp = CompOf(obj))
            sum += TotalOr0(comp, ACode);
    return sum;
}

QString TCaCompSummary::GetSumQtyValueByCodeWithErr(const QString& ACode) const
{
    // The first unreadable total ends the sum and makes the whole result "错误". Totals of 1.5 and 2
    // give "3.5", and members that are not TCaComponent are passed over.
    double sum = 0;
    for (TObject* obj : FRelatedComps) {
        TCaComponent* comp = CompOf(obj);
        if (!comp)
            continue;
        double total = 0;
        if (!comp->GetTotalCalcValue(ACode, total))
            return ErrorText;
        sum += total;
    }
    return FloatToStr(sum);
}

QString TCaCompSummary::GetSumQtyByCode(const QString& ACode)
{
    const QString plain = GetSumQtyValueByCodeWithErr(ACode);
    if (plain == ErrorText)
        return plain;
    int digits = -2;
    // PrjIntf must be called before FIPC is tested, as it is what fills FIPC. The precision asked
    // for is that of the first member's parameter, or of the summary itself when there is no such
    // parameter; without a project -2 stands.
    if (PrjIntf() && FIPC) {
        TCaComponent* first = CompOf(GetComp(0));
        TObject* param = first && first->GetParamList() ? first->GetParamList()->GetItemByCode(ACode) : nullptr;
        digits = FIPC->GetPrecision(param ? param : static_cast<TObject*>(this), QStringLiteral("ParamValue"));
    }
    return FloatToStr(RoundFloat(NumberOr0(plain), qint8(digits)));
}

QString TCaCompSummary::QuickGetSumQtyByCode(const QString& ACode)
{
    QString value;
    // The table holds the texts of the last recalculation made by TotalQty, and reading it does
    // not start a new one. Those texts are not rounded to the project's precision, while the
    // fallback for a code not in the table is.
    return FSumQtyTable->ValueOf(ACode, value) ? value : GetSumQtyByCode(ACode);
}

QString TCaCompSummary::GetSumQtyValueWithErr(const QString& ACode)
{
    // Stricter than GetSumQtyByCode: besides the total, the parameter's own result must read as a
    // number in each member, or the answer is "错误".
    for (TObject* obj : FRelatedComps)
        if (TCaComponent* comp = CompOf(obj)) {
            double value = 0;
            if (!TryStrToFloat(comp->GetParamList()->GetParamResultByCode(ACode).trimmed(), value))
                return ErrorText;
        }
    return GetSumQtyByCode(ACode);
}

QString TCaCompSummary::GetSumQtyMathExprByCode(const QString& ACode) const
{
    QStringList parts;
    for (TObject* obj : FRelatedComps) {
        TCaComponent* comp = CompOf(obj);
        // Every member leaves a term, so the terms line up with the members. Values 2, -3 and one
        // that cannot be read give "2+(-3)+0"; the brackets keep "+-" out of the expression.
        const double value = comp ? TotalOr0(comp, ACode) : 0;
        const QString text = FloatToStr(value);
        parts.append(value < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text);
    }
    return parts.isEmpty() ? QStringLiteral("0") : parts.join(QLatin1Char('+'));
}

QString TCaCompSummary::GetSumQtyExprWithRemarkByCode(const QString& ACode)
{
    // A builder of its own: several threads may ask one summary at once.
    TCaCompRemarkExpr remark;
    for (TObject* obj : FRelatedComps)
        remark.AddComponent(obj, ACode);
    return remark.GetRemarkExpr();
}

QString TCaCompSummary::GetSumUnitByCode(const QString& ACode) const
{
    TCaCompSumCond* cond = FCompSumCondList->FindItemByName(ACode);
    return cond ? cond->GetUnits() : QString();
}

namespace {
// The text of the sums over AComps, the quantity condition counted first (where BuildTotal
// moves it); each sum's text into AInto when given. Reads the conditions and components only.
template <class TComps>
QString TotalText(const TCaCompSumCondList& AConds, const TComps& AComps, TCaHashTableString* AInto)
{
    // Finds the quantity condition without moving it, so that callers who must not change the
    // summary get the same order of entries as BuildTotal. The search starts at 1, because a
    // condition at 0 is already in front.
    const int count = AConds.Count();
    int first = 0;
    for (int i = 1; i < count; ++i)
        if (TCaCompSumCond* cond = AConds.GetCond(i); cond && SameText(cond->GetName(), ParamCodeQuantity)) {
            first = i;
            break;
        }
    QString entries;
    for (int k = 0; k < count; ++k) {
        // Maps the loop counter to the order with the quantity condition first. With four
        // conditions and first at 2, the counters 0, 1, 2, 3 read conditions 2, 0, 1, 3; with
        // first at 0 the order is unchanged.
        TCaCompSumCond* cond = AConds.GetCond(k == 0 ? first : (k <= first ? k - 1 : k));
        if (!cond)
            continue;
        const QString name = cond->GetName();
        double acc = 0;
        // The text and unit are those after the last component summed (or the failing one).
        TCaComponent* last = nullptr;
        bool failed = false;
        for (TObject* obj : AComps) {
            TCaComponent* comp = CompOf(obj);
            if (!comp)
                continue;
            last = comp;
            double total = 0;
            if (!comp->GetTotalCalcValue(name, total)) {
                failed = true;
                break;
            }
            // Rounding after each addition keeps binary remainders, like the one left by 0.1 +
            // 0.2, from building up and showing in the text.
            acc = RoundFloat(acc + total, -6);
        }
        const QString units = last ? last->GetParamUnit(name) : QString();
        const QString text = failed ? ErrorText : last ? FloatToStr(acc) : QStringLiteral("0");
        // The table receives zero sums too, although the text below leaves them out, so
        // QuickGetSumQtyByCode finds them without calculating.
        if (AInto)
            AInto->Add(name, text);
        if (SameText(text, ErrorText))
            entries += name % QLatin1Char(':') % ErrorText % QLatin1String(" / ");
        else if (NumberOr0(text) != 0)
            entries += name % QLatin1Char(':') % text % units % QLatin1String(" / ");
    }
    // Each entry ends in " / ", and this removes the last slash and the space after it, leaving
    // one space at the end. An empty text stays empty.
    entries.chop(2);
    return entries;
}
} // namespace

// Differs from TotalText in that it changes the summary: the quantity condition is really moved to
// the front and stays there, and the table of sums is refilled when AIntoCache is set.
template <class TComps>
QString TCaCompSummary::BuildTotal(const TComps& AComps, bool AIntoCache)
{
    if (AIntoCache)
        FSumQtyTable->Clear();
    for (int i = 1; i < FCompSumCondList->Count(); ++i)
        if (TCaCompSumCond* cond = FCompSumCondList->GetCond(i); cond && SameText(cond->GetName(), ParamCodeQuantity)) {
            FCompSumCondList->Move(i, 0);
            break;
        }
    return TotalText(*FCompSumCondList, AComps, AIntoCache ? FSumQtyTable.get() : nullptr);
}

// Works out a pending total without storing it: the flag, the table of sums and the order of the
// conditions stay as they are for the next real TotalQty.
QString ReadSummaryTotalQty(TCaCompSummary& ASummary)
{
    // Without a pending recalculation TotalQty only hands back the stored text.
    return ASummary.GetNeedReCalc() ? TotalText(*ASummary.GetCompSumCondList(), ASummary.GetRelatedCompList(), nullptr)
                                    : ASummary.TotalQty();
}

// Totals what the last filter left in the filter list, and unlike FilterQty does not reorder the
// conditions.
QString ReadSummaryFilterQty(const TCaCompSummary& ASummary)
{
    return TotalText(*ASummary.GetCompSumCondList(), ASummary.GetFilterComList(), nullptr);
}

QString TCaCompSummary::TotalQty()
{
    // Recalculates on demand: several changes in a row cost one rebuild, at the next request. Any
    // new way of changing members or their results has to set the flag, or the old text is
    // returned.
    if (FNeedReCalc) {
        FNeedReCalc = false;
        FCurrValue = BuildTotal(FRelatedComps, true);
    }
    return FCurrValue;
}

// The sums over filtered components stay out of FSumQtyTable, which must keep the sums over all
// members for QuickGetSumQtyByCode.
QString TCaCompSummary::FilterQty() { return BuildTotal(FFilterComps, false); }

void TCaCompSummary::SetNeedReCalc(bool Value)
{
    // The cached strings of the lines and conditions are cleared whatever the value is, also for
    // false. The summary must hang under a root that can find items by ID path; otherwise an
    // exception follows, with the flag and the caches already changed.
    FNeedReCalc = Value;
    FCompQtyStatList->NotifyClearHashString();
    for (int i = 0; i < FCompSumCondList->Count(); ++i)
        if (TCaCompSumCond* cond = FCompSumCondList->GetCond(i))
            cond->NotifyClearCalcResultTable();
    auto* find = Supports<ICaIDItem>(GetRoot());
    if (!find)
        throw ECaException(SummaryDataDamaged);
    // Tells the related summaries that their cached line strings are out of date. Paths that no
    // longer lead to a summary are dropped, and running backwards keeps removeAt from shifting the
    // entries still to be visited.
    for (qsizetype i = FRelatedCompSummaryIdPathList.size() - 1; i >= 0; --i) {
        if (auto* other = Supports<TCaCompSummary>(find->FindItemByIDPath(FRelatedCompSummaryIdPathList[i])))
            other->ClearQtyStatHashString();
        else
            FRelatedCompSummaryIdPathList.removeAt(i);
    }
}

// --- Quantity lines and filters ------------------------------------------------------------------

void TCaCompSummary::GenQDEList(QList<TObject*>& AList) { FCompQtyStatList->GenQDEList(AList); }

void TCaCompSummary::GenQDEViewList(TObject* AViewList) { FCompQtyStatList->GenQDEViewList(AViewList); }

int TCaCompSummary::UpdateQtyStat()
{
    try {
        // The sum codes are reset and the lines notified before Calc runs. A nonzero result of
        // Calc and any standard exception both come back as -1, so one summary's failure does not
        // reach the loop over the list.
        for (int i = 0; i < FCompQtyStatList->Count(); ++i)
            if (TCaCompQtyStat* line = FCompQtyStatList->GetStat(i))
                line->ReSetSumCode();
        FCompQtyStatList->Notify(this, downMsg);
        return FCompQtyStatList->Calc() == 0 ? 0 : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

void TCaCompSummary::UpdateCompQtyStatList(TCaCompQtyStatList* ASrc)
{
    if (!ASrc)
        return;
    FCompQtyStatList->Assign(ASrc);
    // Gives the lines the bill items of their counterparts, matched by position, which is why
    // Assign has to run first. Lines that contain lines are followed down, and where the lists
    // differ in length the shorter one ends the walk. It is a std::function because the lambda
    // calls itself.
    std::function<void(TCaBaseItemList*, TCaBaseItemList*)> relink = [&](TCaBaseItemList* ADst, TCaBaseItemList* ASrcList) {
        for (int i = 0; i < ADst->Count() && i < ASrcList->Count(); ++i) {
            auto* dst = Supports<TCaCompQtyStat>(ADst->GetItem(i));
            auto* src = Supports<TCaCompQtyStat>(ASrcList->GetItem(i));
            if (!dst || !src)
                continue;
            dst->SetStatItem(src->GetStatItem());
            if (dst->Count() > 0 && src->Count() > 0)
                relink(dst, src);
        }
    };
    relink(FCompQtyStatList.get(), ASrc);
}

void TCaCompSummary::ClearQtyStatHashString() { FCompQtyStatList->NotifyClearHashString(); }

void TCaCompSummary::UpdateFilterCompListByCond(TObject* AFilter)
{
    // Replaces the earlier filter result; the order of the members is kept. FilterQty works on
    // this list until the next filtering, and members added in between do not enter it.
    FFilterComps.clear();
    TFilterCondList conds;
    conds.Assign(AFilter);
    for (TObject* comp : FRelatedComps)
        if (conds.Filter(comp))
            FFilterComps.push_back(comp);
}

const std::vector<TObject*>& TCaCompSummary::FetchFilterCompListByCond(TObject* AFilter)
{
    UpdateFilterCompListByCond(AFilter);
    // The reference is to the field itself, so the next filtering or the removal of a member
    // changes what the caller holds.
    return FFilterComps;
}

bool TCaCompSummary::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaCompSummary>(Item);
    if (!other || other->GetName() != GetName())
        return false;
    if (!FCompSumCondList->Equals(other->FCompSumCondList.get()) ||
        !FInputParamCondList->Equals(other->FInputParamCondList.get()))
        return false;
    // The cable type matters as soon as one of the two is a cable. A summary that is no cable has
    // an empty type text, so it equals a cable one only if that one's text is empty too.
    if (!GetIsCable() && !other->GetIsCable())
        return true;
    return GetCableTypeStr() == other->GetCableTypeStr();
}

TObject* TCaCompSummary::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    // The separator belongs to the prefix so that ID 5 does not claim the path "51". For ID 5 the
    // path "5\7\2" is passed on to the line list as "7\2".
    const QString prefix = id + QLatin1Char('\\');
    if (vIDPath.startsWith(prefix))
        return FCompQtyStatList->FindItemByIDPath(vIDPath.mid(prefix.size()));
    return nullptr;
}

TObject* TCaCompSummary::FindItemByID(const QString& AID)
{
    // Answers for the line list alone; the lines in it are reached through FindItemByIDPath.
    return FCompQtyStatList->GetID() == AID ? FCompQtyStatList.get() : nullptr;
}

// TCaCompSummaryList::Remove calls this before deleting, so the lines go while the summary is
// still in its list.
void TCaCompSummary::BeforeDele(TObject*) { FCompQtyStatList->Clear(); }

// --- Storage ---------------------------------------------------------------------------------------

bool TCaCompSummary::IsModified() const { return FStorageData->GetIsModified(); }

void TCaCompSummary::SetModified(bool Value) { FStorageData->SetIsModified(Value); }

QString TCaCompSummary::GetGUID() const { return FStorageData->GetGUID(); }

QString TCaCompSummary::GetParentID() const { return FStorageData->GetParentID(); }

void TCaCompSummary::SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }

// The GUID is the link between the two files: an "Item" element of the list names it, and the list
// loads the file with that name from its own folder.
QString TCaCompSummary::GetStorageFileName() const { return GetGUID() + QStringLiteral(".xml"); }

int TCaCompSummary::SaveToFilePath(const QString& AFilePath)
{
    FLoadSavePath = IncludeTrailingPathDelimiter(AFilePath);
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaCompSummary::LoadFromFile(const QString& AFileName)
{
    FLoadSavePath = QFileInfo(AFileName).absolutePath() + QLatin1Char('/');
    return FStorageOper->LoadFromFile(AFileName);
}

int TCaCompSummary::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(GetElementName());
    // Members are stored as ID paths, not as components, so the components must already be
    // findable when a summary is read back. The key is asked through its getter, which fills it
    // from the first member if it is still empty.
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) % XMLAttrText("NM", FName) %
                              XMLAttrText("ST", FSpaceType) % XMLAttrText("RCIPL", ToCommaText(GetCompIDPathList())) %
                              XMLAttrText("RCSIPL", ToCommaText(FRelatedCompSummaryIdPathList)) %
                              XMLAttrText("UNK", GetUniqueKey()) % QLatin1Char('>')));
    // "SData" comes first and "QSL" directly after it. ReadChildElement lets the line list wait
    // for its stored ID past "SData" only, so another element in between would enter the list
    // under the wrong ID.
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FCompQtyStatList.get(), QStringLiteral("QSL"));
    WriteChild(Stream, FCompSumCondList.get(), QStringLiteral("CSCL"));
    WriteChild(Stream, FInputParamCondList.get(), QStringLiteral("IPCL"));
    WriteChild(Stream, FGuidItemList.get(), QStringLiteral("GILST"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaCompSummary::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Setting the owner outside loading entered the member lists into the index under the
    // summary's new ID, unless their entry waits for the stored one (or for a failure); they
    // move with it to the stored one, or their entries would outlive them, pointing at freed
    // lists.
    const std::array<TCaBaseItem*, 2> members {FCompQtyStatList.get(), FCompSumCondList.get()};
    // If anything below throws, the waiting lists are entered after all, under the IDs they have.
    // The dismiss at the end switches this off for a normal read.
    auto enterMembers = qScopeGuard([&members] {
        for (TCaBaseItem* member : members)
            member->EnterDeferredIDPathHash();
    });
    Attrs.RequireValue("ID");
    QString name = Attrs.GetValueFromName("NM");
    QStringList pathText;
    // These are views rather than strings, so the text behind them has to live until the last
    // lookup below; pathText is declared in the same scope for that.
    const std::vector<QStringView> paths = Attrs.GetCommaTextViewsFromName("RCIPL", pathText);
    std::array<bool, 2> indexed {};
    // A list's path contains the summary's ID, so it must leave the index before ReadStoredID
    // changes that ID and come back afterwards. The array remembers which lists were in the index,
    // so that none is added that was not there before.
    for (size_t m = 0; m < members.size(); ++m)
        if ((indexed[m] = members[m]->GetIDValue() != 0 && !members[m]->IDPathHashDeferred()))
            members[m]->RemoveFromIDPathHash();
    ReadStoredID(Attrs);
    for (size_t m = 0; m < members.size(); ++m)
        if (indexed[m])
            members[m]->AddToIDPathHash();
    // The line list reads its own stored ID from its element next and enters the index then
    // (or when the summary ends without one); entered here it would be entered twice.
    FCompSumCondList->EnterDeferredIDPathHash();
    FName = std::move(name);
    FSpaceType = Attrs.ValueFromNameDef("ST", QString());
    FRelatedCompSummaryIdPathList = FromCommaText(Attrs.ValueFromNameDef("RCSIPL", QString()));
    FUniqueKey = Attrs.ValueFromNameDef("UNK", QString());
    if (!FRelatedComps.empty())
        SummaryLinksChanged();
    // Both containers are emptied together. The members read below are taken as stored, without
    // asking CheckComp and without setting a link in the component.
    FRelatedComps.clear();
    FMembers.clear();
    TObject* root = GetRoot();
    auto* find = Supports<ICaIDItem>(root);
    // The components are found through the root, so a summary must have its owner before it is
    // read.
    if (!find)
        throw EXMLError(SummaryDataDamaged);
    // The project answers an ID path from its index; looked up together, the index's slots
    // are fetched from memory at once, and the kind they keep tells a component without
    // fetching it. What the index lacks the project is asked for.
    ICaProject* prj = Supports<ICaProject>(root);
    const TCaHashTable* index = prj ? Supports<TCaHashTable>(prj->GetHashObject()) : nullptr;
    const qsizetype count = qsizetype(paths.size());
    std::vector<TObject*> hits(size_t(count), nullptr);
    // ikItem is the value for "not known to be a component". Without an index these defaults stay,
    // and each path below is looked up through the root instead.
    std::vector<quint8> kinds(size_t(count), ikItem);
    if (index)
        index->ValuesOf(paths.data(), count, hits.data(), kinds.data());
    // The list asks the first component for its set's source as soon as this returns.
    if (count > 0 && kinds[0] == ikComponent)
        static_cast<TCaComponent*>(hits[0])->PrefetchSetSource();
    FMembers.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        TObject* hit = hits[size_t(i)];
        // The recorded kind permits the direct cast. Any other hit is checked by CompOf, and a
        // path without a hit is searched for first.
        TObject* comp = kinds[size_t(i)] == ikComponent
                            ? static_cast<TCaComponent*>(hit)
                            : CompOf(hit ? hit : find->FindItemByIDPath(paths[size_t(i)].toString()));
        if (!comp)
            continue;
        // A path listed twice counts once, and a path that leads to no component was skipped
        // above. The remaining members keep the stored order.
        if (!FMembers.insert(comp).second)
            continue;
        FRelatedComps.push_back(comp);
        // A file without a stored space type takes it from the floor of the first component found.
        if (FSpaceType.isEmpty())
            SetSpaceType(CompOf(comp)->GetFloor());
    }
    // The total is not stored with the summary, so it has to be calculated after reading.
    FNeedReCalc = true;
    enterMembers.dismiss();
}

void TCaCompSummary::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // The summary's own opening element arrives here as well, before its children, and carries the
    // attributes.
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
        return;
    }
    if (SameText(Name, QStringLiteral("QSL"))) {
        StartOwnedChild(FCompQtyStatList.get(), Attrs, Child);
        return;
    }
    // The line list waits for its element, which comes after "SData" only: any other, or a
    // failure before it, enters it under the ID it has.
    auto enterLines = qScopeGuard([this] { FCompQtyStatList->EnterDeferredIDPathHash(); });
    if (SameText(Name, QStringLiteral("SData"))) {
        StartOwnedChild(FStorageData.get(), Attrs, Child);
        enterLines.dismiss();
    } else if (SameText(Name, QStringLiteral("CSCL")))
        StartOwnedChild(FCompSumCondList.get(), Attrs, Child);
    else if (SameText(Name, QStringLiteral("IPCL")))
        StartOwnedChild(FInputParamCondList.get(), Attrs, Child);
    else if (SameText(Name, QStringLiteral("GILST")))
        StartOwnedChild(FGuidItemList.get(), Attrs, Child);
}

int TCaCompSummary::EndElement(const QString& Name, int& PopAction)
{
    // The base call sets PopAction, so it has to run before the test. This catches a summary
    // without a "QSL" element, whose line list would otherwise still be waiting.
    const int result = TCaPersistentBaseItem::EndElement(Name, PopAction);
    if (PopAction == 1)
        FCompQtyStatList->EnterDeferredIDPathHash();
    return result;
}

TCaCompSummary* TCaCompSummaryList::SummaryOf(const TObject* AComp) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i); s && s->IndexOfComp(AComp) >= 0)
            return s;
    return nullptr;
}

void TCaCompSummaryList::UpdateData(TObject* AComp, bool ACanRemove)
{
    TCaComponent* comp = CompOf(AComp);
    if (!comp)
        return;
    // The component leaves its old summary before the search, so that it does not influence the
    // choice as a member. It may well return to the same summary if that still exists and fits.
    if (auto* current = Supports<TCaCompSummary>(comp->GetCompSummaryByIDPath())) {
        current->RemoveRelatedComp(comp);
        // A summary of another list is that list's to free.
        if (ACanRemove && current->CompCount() == 0 && IndexOf(current) >= 0)
            (void)Remove(current);
    }
    // Cleared before the search, so a component that finds no summary and has no ticked result to
    // sum ends up without a link.
    comp->SetCompSummaryIDPath(QString());
    // Both searches run from the last summary to the first and return the first that accepts, so
    // they follow the same preference. With ACanRemove they also remove empty summaries they pass
    // on the way.
    TCaCompSummary* found = comp->IsAirHoseComp() ? FindByScan(comp, ACanRemove) : FindByIndex(comp, ACanRemove);
    if (found) {
        // The search has just asked the summary whether it takes the component.
        found->AddCheckedComp(comp);
        return;
    }
    if (!HasCheckedResult(comp))
        return;
    TCaCompSummary* summary = CreateNewSummary(comp);
    summary->AddRelatedComp(comp);
    // Must follow AddRelatedComp: adding the component is what fetches the guide items, and
    // AutoFillQD does nothing without one.
    if (AutoFillQDSwitchedOn())
        AutoFillQD(summary);
}

TCaCompSummary* TCaCompSummaryList::FindByScan(TCaComponent* AComp, bool ACanRemove)
{
    // Running backwards lets Remove take out an empty summary without shifting those still to be
    // tested. Empty ones below the match are not reached and stay.
    for (int i = Count() - 1; i >= 0; --i) {
        TCaCompSummary* s = GetSummary(i);
        if (!s)
            continue;
        if (ACanRemove && s->CompCount() == 0) {
            (void)Remove(s);
            continue;
        }
        if (s->CheckComp(AComp))
            return s;
    }
    return nullptr;
}

void TCaCompSummaryList::RebuildIndex()
{
    // Within a name the summaries are kept in list order, which FindByIndex relies on when it
    // walks them from the back. FMaybeEmpty is a note of candidates rather than a verdict, as they
    // may have gained members by the time it is read.
    FByName.clear();
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i))
            FByName[s->GetName()].push_back(s);
    FMaybeEmpty.clear();
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i); s && s->CompCount() == 0)
            FMaybeEmpty.push_back(s);
    FIndexValid = true;
}

TCaCompSummary* TCaCompSummaryList::FindByIndex(TCaComponent* AComp, bool ACanRemove)
{
    if (!FIndexValid)
        RebuildIndex();
    TCaCompSummary* found = nullptr;
    // Only summaries with the component's name are asked. An empty one that is about to be removed
    // is skipped, since choosing it would bring back what the scan would have deleted.
    if (auto it = FByName.constFind(AComp->GetName()); it != FByName.constEnd())
        for (auto s = it->rbegin(); s != it->rend() && !found; ++s)
            if (!(ACanRemove && (*s)->CompCount() == 0) && (*s)->CheckComp(AComp))
                found = *s;
    std::vector<TCaCompSummary*> candidates;
    // Taken out of the field first, because the loop below refills FMaybeEmpty and Remove erases
    // from it; neither may disturb the list being walked.
    candidates.swap(FMaybeEmpty);
    if (!ACanRemove) {
        FMaybeEmpty = std::move(candidates);
        return found;
    }
    // The empty summaries the scan would have met above the one found, last first. The
    // positions are looked up only for summaries still empty: a lookup walks the list.
    int limit = -2;
    std::vector<std::pair<int, TCaCompSummary*>> drop;
    for (TCaCompSummary* s : candidates) {
        // The pointer is read before its place in the list is known, so FMaybeEmpty must not hold
        // a deleted summary. Remove, Delete, Extract and Clear keep it that way.
        if (s->CompCount() > 0)
            continue;
        const int at = IndexOf(s);
        // Skips summaries of other lists and second notes of the same one; removing a summary
        // twice would pass a freed pointer to Remove.
        if (at < 0 || std::any_of(drop.begin(), drop.end(), [s](const auto& d) { return d.second == s; }))
            continue;
        // -2 means not looked up yet, and -1 means nothing was found, in which case all empty
        // summaries go. With the match at 4 and empty ones at 2 and 6, 6 is removed and 2 is noted
        // again for a later search.
        if (limit == -2)
            limit = found ? IndexOf(found) : -1;
        if (at > limit)
            drop.emplace_back(at, s);
        else
            FMaybeEmpty.push_back(s);
    }
    // From the highest position down, the order in which FindByScan removes, so the handlers
    // called by Remove see the same sequence.
    std::sort(drop.begin(), drop.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& d : drop)
        (void)Remove(d.second);
    return found;
}

void TCaCompSummaryList::UpdateDataSimple(TObject* AComp)
{
    TCaComponent* comp = CompOf(AComp);
    if (!comp)
        return;
    // Runs from the first summary to the last and leaves the component's old summary alone. It
    // neither removes empty summaries nor fills in bill items, unlike UpdateData.
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i); s && s->CheckComp(comp)) {
            s->AddRelatedCompSimple(comp);
            return;
        }
    if (HasCheckedResult(comp))
        CreateNewSummary(comp)->AddRelatedCompSimple(comp);
}

TCaCompSummary* TCaCompSummaryList::CreateNewSummary(TObject* AComp)
{
    TCaComponent* comp = CompOf(AComp);
    // Naming the new summary is no rename of a listed one.
    const bool valid = FIndexValid;
    auto summary = std::make_unique<TCaCompSummary>();
    summary->SetOwner(this);
    // CheckComp compares the first component with these values, as there is no member yet to
    // compare with. Without a component the summary is created bare.
    if (comp) {
        summary->SetName(comp->GetName());
        summary->SetSpaceType(comp->GetFloor());
        summary->SetUniqueKey(comp->GetSummaryUniqueKey());
        summary->SetSumCondList(comp);
        summary->SetInputParamCondList(comp);
    }
    TCaCompSummary* raw = summary.get();
    IOwningList::Add(std::move(summary));
    // An index that was valid is extended instead of rebuilt: the new summary is last in the list,
    // so appending it keeps the list order within its name. It is noted as possibly empty, because
    // its component is added by the caller afterwards.
    if (valid) {
        FByName[raw->GetName()].push_back(raw);
        FMaybeEmpty.push_back(raw);
        FIndexValid = true;
    }
    return raw;
}

bool TCaCompSummaryList::AutoFillQDSwitchedOn()
{
    // The settings file is read anew at each call. A missing file, table or property means off,
    // and only the exact value "是" means on.
    TCaStbFile file;
    if (file.ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName) != 0)
        return false;
    const TCaStbRecordSet* table = file.TableByName(CaConsts::SysDefCode);
    QVariant value;
    return table && table->GetProp(QStringLiteral("AutoFillQD"), value) == 0 && value.toString() == QStringLiteral("是");
}

void TCaCompSummaryList::AutoFillQD(TCaCompSummary* ASummary)
{
    auto* prj = Supports<ICaProject>(FOwner);
    TObject* qdde = prj ? prj->GetQDDEItemList() : nullptr;
    if (!qdde)
        return;
    auto* items = Supports<IList>(qdde);
    if (!items)
        throw ECaException(QStringLiteral("TCaCompSummaryList.AutoFillQD IQDDEItemLst Err"));
    // Without a guide item there is no listing code to look up, so the summary stays without a
    // bill item.
    if (!ASummary || ASummary->GetGuidItemList()->Count() == 0)
        return;
    TCaGuidItem* guide = ASummary->GetGuidItemList()->GetGuidItem(0);
    if (!guide || !ASummary->GetCompQtyStatList())
        return;
    auto listing = std::make_unique<TCaListing>();
    listing->SetOwner(qdde);
    const QString path = TCaGuidItemList::BillDatabasePath(prj->GetListLib());
    (void)listing->ReadDataFromDB(path, QStringLiteral("Listing"), guide->GetListCode(), QStringLiteral("清单"), QString());
    listing->ReadCharactorListFromDB(path);
    // The listing passes from the unique_ptr to the item list; raw is kept to link the quantity
    // line to it below.
    TCaListing* raw = listing.release();
    (void)items->Add(raw);
    raw->SetCompSumCondList(ASummary->GetInputParamCondList());

    TCaCompSumCondList* conds = ASummary->GetCompSumCondList();
    // The guide's code is used if the summary has such a condition, otherwise the name of its
    // first condition. With no conditions the code stays empty.
    QString sumCode;
    if (TCaCompSumCond* cond = conds->FindItemByName(guide->GetSumCode()))
        sumCode = cond->GetName();
    else if (conds->Count() > 0)
        sumCode = conds->GetCond(0)->GetName();
    auto line = std::make_unique<TCaCompQtyStat>();
    TCaCompQtyStat* stat = line.get();
    line->SetOwner(ASummary->GetCompQtyStatList());
    ASummary->GetCompQtyStatList()->IOwningList::Add(std::move(line));
    // GenSubStatQty comes last, on a line that already has its owner, its sum code and its bill
    // item.
    stat->SetSumCode(sumCode);
    stat->SetStatItem(raw);
    stat->GenSubStatQty();
}

int TCaCompSummaryList::Remove(TObject* AObj)
{
    auto* item = Supports<TCaBaseItem>(AObj);
    if (!item)
        throw ECaException(QStringLiteral("TCaCompSummaryList的子项必须是TCaBaseItem或其派生类!"));
    // Not ours: its quantity lines and bill items are left alone.
    const int index = IndexOf(AObj);
    if (index < 0)
        return index;
    // The handler runs first, while the summary is still in the list and has its lines; BeforeDele
    // clears them next.
    if (OnCurSummaryBeforeDele)
        OnCurSummaryBeforeDele(Supports<TCaCompSummary>(AObj));
    item->BeforeDele(this);
    const bool valid = FIndexValid;
    auto* summary = Supports<TCaCompSummary>(AObj);
    // Copied because Delete ends the summary's life. After that the pointer is merely compared
    // with entries of the index, not followed.
    const QString name = summary ? summary->GetName() : QString();
    Delete(index);
    if (valid && summary) {
        std::vector<TCaCompSummary*>& named = FByName[name];
        // Delete has marked the index invalid. If taking out this one entry repairs it, it is
        // declared valid again; if the entry is missing under this name, it stays invalid and
        // FindByIndex rebuilds it.
        if (auto it = std::find(named.begin(), named.end(), summary); it != named.end()) {
            named.erase(it);
            FIndexValid = true;
        }
    }
    std::erase(FMaybeEmpty, AObj);
    return index;
}

// Any other change of the list rebuilds the index when it is next asked.
int TCaCompSummaryList::Add(TObject* AObj)
{
    FIndexValid = false;
    return TCaBaseItemList::Add(AObj);
}

void TCaCompSummaryList::Insert(int index, TObject* AObj)
{
    FIndexValid = false;
    TCaBaseItemList::Insert(index, AObj);
}

void TCaCompSummaryList::Delete(int index)
{
    FIndexValid = false;
    // Erased before the deletion, since FindByIndex asks the noted summaries for their member
    // count and would otherwise follow a dead pointer.
    std::erase(FMaybeEmpty, GetItem(index));
    TCaBaseItemList::Delete(index);
}

TObject* TCaCompSummaryList::Extract(TObject* AObj)
{
    FIndexValid = false;
    std::erase(FMaybeEmpty, AObj);
    // An extracted summary lives on outside the list, so its destructor does not report the change
    // and it has to be reported here.
    SummaryLinksChanged();
    return TCaBaseItemList::Extract(AObj);
}

void TCaCompSummaryList::Move(int CurIndex, int NewIndex)
{
    FIndexValid = false;
    TCaBaseItemList::Move(CurIndex, NewIndex);
}

void TCaCompSummaryList::Clear()
{
    FIndexValid = false;
    FMaybeEmpty.clear();
    TCaBaseItemList::Clear();
}

void TCaCompSummaryList::Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions)
{
    // The order of the summaries decides which of several fitting ones is chosen, so a sorted list
    // needs a new index.
    FIndexValid = false;
    TCaBaseItemList::Sort(lstPropName, lstOptions);
}

void TCaCompSummaryList::SetCalcQtyFlag()
{
    // The totals themselves are not calculated here; each summary does that at its next TotalQty.
    FCalcQtyFlag = true;
    for (int i = Count() - 1; i >= 0; --i)
        if (TCaCompSummary* s = GetSummary(i))
            s->SetNeedReCalc(true);
}

bool TCaCompSummaryList::UpdateQtyStat()
{
    // A summary that fails does not stop the others, and its result is dropped: the answer is true
    // in either case.
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i))
            (void)s->UpdateQtyStat();
    return true;
}

bool TCaCompSummaryList::UpdateSummaryFilterCond(TObject* AFilter)
{
    // Anything other than a TFilterCondList leaves the earlier filter results in place, and the
    // answer is still true.
    if (Supports<TFilterCondList>(AFilter))
        for (int i = 0; i < Count(); ++i)
            if (TCaCompSummary* s = GetSummary(i))
                s->UpdateFilterCompListByCond(AFilter);
    return true;
}

void TCaCompSummaryList::SysCompSummaryBeforeDelete(TObject* ASysSummary)
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i))
            s->SysCompSummaryBeforeDelete(ASysSummary);
}

void TCaCompSummaryList::LinkQtyStats(TObject* AQDDEItemList)
{
    auto* items = Supports<TCaQDDEItemList>(AQDDEItemList);
    if (!items)
        return;
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i))
            for (int j = 0; j < s->GetCompQtyStatList()->Count(); ++j)
                items->LinkQtyStatToQDDEItem(s->GetCompQtyStatList()->GetItem(j));
}

void TCaCompSummaryList::ClearSysSummaries()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* summary = GetSummary(i))
            summary->SetSysSummary(nullptr);
}

void TCaCompSummaryList::FixedCompSumCond()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i))
            s->FixedCompSumCond();
}

TCaCompSummaryList::TCaCompSummaryList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
    // The GUID identifies the list in storage and tells ClearOldPrjFile what to keep. A new list
    // starts as modified because its content is not stored yet.
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaCompSummaryList::~TCaCompSummaryList() { SummaryLinksChanged(); }

int TCaCompSummaryList::SaveToFilePath(const QString& AFilePath)
{
    FLoadSavePath = IncludeTrailingPathDelimiter(AFilePath);
    // The save's failure is the project's psError; the list answers 0 as its callers expect.
    (void)FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
    return 0;
}

int TCaCompSummaryList::LoadFromFile(const QString& AFileName)
{
    // Set before reading starts, because "Item" elements met on the way load their summaries from
    // this folder.
    FLoadSavePath = QFileInfo(AFileName).absolutePath() + QLatin1Char('/');
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaCompSummaryList::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaCompSummaryList::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

// The current GUID names what is to be kept, so an empty one also stops the deletion.
void TCaCompSummaryList::ClearOldPrjFile()
{
    // Without a folder nothing is deleted (never the working folder's files).
    if (!FLoadSavePath.isEmpty() && !GetGUID().isEmpty())
        DeleteFilesExcept(FLoadSavePath, QStringLiteral(".xml"), GetGUID());
}

int TCaCompSummaryList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % GetID() % QLatin1String("\">")));
    // The guard writes the closing tag on every way out, also when writing a child throws.
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    for (TObject* summary : FItems)
        WriteChild(Stream, summary, QStringLiteral("COMPSUMMARY"));
    return 0;
}

void TCaCompSummaryList::ReadAttributes(const TCaSAXAttributes& Attrs) { ReadStoredID(Attrs); }

void TCaCompSummaryList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Summaries come in two forms: a "COMPSUMMARY" element holds the summary itself, as
    // WriteToStream writes it, while an "Item" element gives just the GUID of a file of its own.
    // Both forms raise the same two events around the reading.
    if (SameText(Name, GetElementName()))
        ReadAttributes(Attrs);
    else if (SameText(Name, QStringLiteral("SData")))
        StartOwnedChild(FStorageData.get(), Attrs, Child);
    else if (SameText(Name, QStringLiteral("COMPSUMMARY"))) {
        if (OnBeforeReadCompSummary)
            OnBeforeReadCompSummary(this, 0);
        auto summary = std::make_unique<TCaCompSummary>();
        TCaCompSummary* raw = summary.get();
        AddReadingChild(this, *this, std::move(summary), Attrs, Child);
        raw->RepairOldVerFile();
        if (OnAfterReadCompSummary)
            OnAfterReadCompSummary(this, 0);
    } else if (SameText(Name, QStringLiteral("Item"))) {
        if (OnBeforeReadCompSummary)
            OnBeforeReadCompSummary(this, 0);
        const QString guid = Attrs.GetValueFromName("GUID");
        // The GUID becomes part of a file path, so it must be a valid file name. A bad one ends
        // the reading before a summary is created for it.
        if (!CheckFileNameValid(guid))
            throw EXMLError(QStringLiteral("汇总构件文件名无效: \"%1\"").arg(guid));
        auto summary = std::make_unique<TCaCompSummary>();
        TCaCompSummary* raw = summary.get();
        // The owner comes before LoadFromFile, because ReadAttributes finds the project through it
        // and throws without one. RepairOldVerFile follows the loading, as it needs the members.
        summary->SetOwner(this);
        IOwningList::Add(std::move(summary));
        // Only beside the list's own file, never relative to the working folder.
        if (!FLoadSavePath.isEmpty())
            (void)raw->LoadFromFile(FLoadSavePath + guid + QStringLiteral(".xml"));
        raw->RepairOldVerFile();
        if (OnAfterReadCompSummary)
            OnAfterReadCompSummary(this, 0);
    }
}
