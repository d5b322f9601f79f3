/*
 * Builds a tree of subtotals from a list of component summaries and answers the quantities each
 * node shows. SetDataObject turns the sort names into levels and files each component down them,
 * finding or making one node per level; DataViewBind then flattens the expanded nodes into rows,
 * so it has to come second. Nodes do not store what was filed under them: a node with a summary
 * works out its members by matching that summary's components against its own conditions, and
 * caches the results until InitRecordState. Floor and loop facts are read once per component and
 * shared by building and matching. The cancel flag and the progress target are shared beyond one
 * view and are therefore atomic or locked. Separate detail rows hold a copied snapshot of one
 * component, sorted by drawing name.
 */
#include "BusiModel/quantities/unCaSubTotalTreeView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaPrjSetting.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QCoreApplication>
#include <QStringBuilder>
#include <algorithm>
#include <mutex>

// A request is used up by the CancelRequested call that sees it, so one request stops one build.
// BuildTreeData also clears the flag before its loop, which drops a request left over from
// earlier.
std::atomic<bool> SubTotalCancelRequest{false};

namespace {

TCaComponent* CompOf(TObject* AObj) { return dynamic_cast<TCaComponent*>(AObj); }

// Serves as the node name for components without a floor code, and is itself accepted as a floor
// code by IsOtherFloorCode.
const QString OtherFloorText = QStringLiteral("其它层");
// The marker a failed calculation leaves in result texts. Totals and expressions are searched for
// this exact wording, so it has to stay equal to what the components deliver.
const QString ErrorText = QStringLiteral("错误");

// A local static is made on first use, so a caller running during static initialisation still
// finds a constructed lock.
std::mutex& ProgressTargetLock()
{
    static std::mutex lock;
    return lock;
}

// Read or replaced with ProgressTargetLock held; the reference itself gives no protection.
TSubTotalProgressTarget& ProgressTarget()
{
    static TSubTotalProgressTarget target;
    return target;
}

double NumberOf(const QString& AText, double ADefault) { return StrToFloatDef(AText, ADefault); }

} // namespace

namespace SubTotal {

TCaLoop* LoopOf(TCaComponent* AComp) { return AComp ? dynamic_cast<TCaLoop*>(AComp->GetLoopObj()) : nullptr; }

// The topmost loop above a loop (the loop itself at the top).
TCaLoop* RootLoopOf(TCaLoop* ALoop)
{
    TCaLoop* root = ALoop;
    // Climbs as long as the owner is a loop too and stops at the first owner of another kind. A
    // null loop skips the walk and gives null.
    while (root)
        if (auto* owner = dynamic_cast<TCaLoop*>(root->GetOwner()))
            root = owner;
        else
            break;
    return root;
}

// The floor name when the component's floor has a code, else "其它层".
QString FloorTextOf(TCaComponent* AComp)
{
    ICaFloor* floor = AComp->GetCompFloor();
    // A floor object with an empty code is treated like no floor, so both kinds of component end
    // up under the same node.
    if (floor && !floor->GetFloor().isEmpty())
        return floor->GetFloorName();
    return OtherFloorText;
}

bool IsOtherFloorCode(const QString& AFloorCode) { return AFloorCode.isEmpty() || AFloorCode == OtherFloorText; }

// A parameter of type number, group "计算结果", ticked; with a name, named so.
bool IsCheckedCalcResult(const TCaCompParam* AParam)
{
    return AParam && AParam->GetParamType() == ptNumber && AParam->GetGroup() == ParamGroupCalcResult &&
           AParam->GetIsChecked();
}

// The name is compared exactly, including case. Null, another kind of object or a component
// without parameters gives false.
bool HasCheckedResultNamed(TObject* AComp, const QString& AName)
{
    auto* comp = dynamic_cast<TCaBaseComponent*>(AComp);
    TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
    if (!params)
        return false;
    for (int i = 0; i < params->Count(); ++i) {
        const TCaCompParam* param = params->GetParam(i);
        if (IsCheckedCalcResult(param) && param->GetName() == AName)
            return true;
    }
    return false;
}

// Some ancestor of the loop (or the loop) has the ID path.
bool LoopIsOrIsBelow(TCaLoop* ALoop, const TCaLoop* AAncestor)
{
    // Compares paths instead of pointers, so a different loop object with the same path counts as
    // the ancestor. A null ALoop gives false; AAncestor has to be there.
    const QString path = AAncestor->GetIDPath();
    for (TCaLoop* loop = ALoop; loop; loop = dynamic_cast<TCaLoop*>(loop->GetOwner()))
        if (loop->GetIDPath() == path)
            return true;
    return false;
}

} // namespace SubTotal

using namespace SubTotal;

// RootLoop is derived from Loop, so Loop has to be filled first.
void TSubTotalCompFacts::Read(TCaComponent* AComp)
{
    FloorCode = AComp->GetFloor();
    FloorText = FloorTextOf(AComp);
    LoopText = AComp->GetLoop();
    Loop = LoopOf(AComp);
    RootLoop = RootLoopOf(Loop);
}

// Reads a component the first time it is asked for and answers from the map afterwards. A floor or
// loop changed later is not noticed until SetDataObject empties the map.
const TSubTotalCompFacts& TCaSubTotalTreeView::Facts(TCaComponent* AComp) const
{
    auto [it, added] = FFacts.try_emplace(AComp);
    if (added)
        it->second.Read(AComp);
    return it->second;
}

const TSubTotalCompFacts& TCaSubTotalViewItem::FactsOf(TCaComponent* AComp) const
{
    if (FView)
        return FView->Facts(AComp);
    // Without a view there is no map, and one record per thread is overwritten by each call. The
    // reference is good until the next call on the same thread, so use it before asking about
    // another component.
    thread_local TSubTotalCompFacts facts;
    facts.Read(AComp);
    return facts;
}

void SetSubTotalProgressTarget(TSubTotalProgressTarget ATarget)
{
    // PostProgress holds the same lock while it calls the target and posts, so a target is not
    // exchanged in the middle of a report.
    std::lock_guard guard(ProgressTargetLock());
    ProgressTarget() = std::move(ATarget);
}

// Puts the shared counter back to -1, the same value PostProgress restores when it has passed the
// gate but found no receiver.
void SubTotalProgressRelayed() { SubTotalProgressCounter.store(-1); }

// === TCaSubTotalViewItem ==============================================================================

TCaSubTotalViewItem::TCaSubTotalViewItem() = default;

// Made on the first request and given the style set so far, so nodes whose expression is not read
// do without one. SetShowStyle passes later changes on once it exists.
TCaCompRemarkExpr* TCaSubTotalViewItem::GetRemarkExpr() const
{
    if (!FRemarkExpr) {
        FRemarkExpr = std::make_unique<TCaCompRemarkExpr>();
        FRemarkExpr->SetShowStyle(FShowStyle);
    }
    return FRemarkExpr.get();
}

void TCaSubTotalViewItem::SetShowStyle(TExprShowStyle Value)
{
    FShowStyle = Value;
    if (FRemarkExpr)
        FRemarkExpr->SetShowStyle(Value);
}

TCaSubTotalViewItem::~TCaSubTotalViewItem() = default;

// The one place where a child enters the list: takes ownership, sets the owner and files the node
// under its name. Give the node its name before inserting it, because the name index uses the name
// it has at this moment. An index out of range is clamped to the nearest end.
int TCaSubTotalViewItem::InsertAt(int index, TCaSubTotalViewItem* ANode)
{
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaSubTotalViewItem>(ANode));
    ANode->SetOwner(this);
    FByName[ANode->GetName()].push_back(ANode);
    return index;
}

// Takes ownership when the answer is an index; on -1 the object still belongs to the caller. That
// is why the builders keep a smart pointer until Add has accepted the node.
int TCaSubTotalViewItem::Add(TObject* AObj)
{
    auto* node = dynamic_cast<TCaSubTotalViewItem*>(AObj);
    if (!node)
        return -1;
    // In these layouts a calculation result node goes behind its siblings instead of to its place
    // by name.
    const bool resultLast = node->GetCode() == SubTotalCodeCalcResult &&
                            (FViewType == vtComposition || (FView && (FView->GetFloorFirst() || FView->GetLoopLevel())));
    if (resultLast)
        return InsertAt(Count(), node);
    AddObjectWithSort(node);
    return IndexOf(node);
}

void TCaSubTotalViewItem::AddObjectWithSort(TObject* AObj)
{
    auto* node = dynamic_cast<TCaSubTotalViewItem*>(AObj);
    if (!node)
        return;
    // Tested by class before the code is looked at, so root loop nodes, which carry another code,
    // are also ordered by loop number.
    if (dynamic_cast<TCaLoopViewItem*>(node)) {
        SortByLoopSN(node);
        return;
    }
    if (node->GetCode() == SubTotalCodeFloor) {
        // Floors follow the project's floor list, and a floor not in it gets -1 and goes to the
        // end. With siblings at 0, 2 and -1, a new floor 1 stops at the sibling with 2 and is
        // inserted at position 1, giving 0, 1, 2, -1.
        node->SetFloorIndex(FView ? FView->FloorIndexOfName(node->GetName()) : -1);
        const int own = node->GetFloorIndex();
        int at = Count();
        if (own >= 0)
            for (int i = 0; i < Count(); ++i) {
                const int other = FItems[size_t(i)]->GetFloorIndex();
                if (other == -1 || other > own) {
                    at = i;
                    break;
                }
            }
        InsertAt(at, node);
        return;
    }
    // After equal names: the first index whose name is greater.
    const QString name = node->GetName();
    const auto it = std::upper_bound(FItems.begin(), FItems.end(), name,
                                     [](const QString& a, const std::unique_ptr<TCaSubTotalViewItem>& b) {
                                         return QString::compare(a, b->GetName(), Qt::CaseSensitive) < 0;
                                     });
    InsertAt(int(it - FItems.begin()), node);
}

// Orders by the text from GetLoopSN; nodes with equal numbers keep the order in which they came.
// An empty number sorts before the others, which is why GetLevelItem files a loop node again once
// its number is known.
void TCaSubTotalViewItem::SortByLoopSN(TObject* AObj)
{
    auto* node = dynamic_cast<TCaSubTotalViewItem*>(AObj);
    if (!node)
        return;
    const QString key = node->GetLoopSN();
    const auto it = std::upper_bound(FItems.begin(), FItems.end(), key,
                                     [](const QString& a, const std::unique_ptr<TCaSubTotalViewItem>& b) {
                                         return QString::compare(a, b->GetLoopSN(), Qt::CaseSensitive) < 0;
                                     });
    InsertAt(int(it - FItems.begin()), node);
}

void TCaSubTotalViewItem::Insert(int index, TObject* AObj)
{
    if (auto* node = dynamic_cast<TCaSubTotalViewItem*>(AObj))
        InsertAt(index, node);
}

// Looks under the node's present name, so it has to be the name it was inserted with. A name
// without nodes loses its entry, so a hit in the index stands for at least one child.
void TCaSubTotalViewItem::Unindex(TCaSubTotalViewItem* ANode)
{
    const auto it = FByName.find(ANode->GetName());
    if (it == FByName.end())
        return;
    std::erase(it.value(), ANode);
    if (it.value().empty())
        FByName.erase(it);
}

// The index lists nodes of one name in the order they were added, which need not be their order on
// screen. The one with the lowest position wins: candidates at positions 4 and 1 give the one at
// 1. A single candidate is returned without looking up its position.
TCaSubTotalViewItem* TCaSubTotalViewItem::FirstOf(const std::vector<TCaSubTotalViewItem*>& ANodes) const
{
    if (ANodes.size() <= 1)
        return ANodes.empty() ? nullptr : ANodes.front();
    TCaSubTotalViewItem* first = nullptr;
    int firstIndex = Count();
    for (TCaSubTotalViewItem* node : ANodes)
        if (const int index = IndexOf(node); index >= 0 && index < firstIndex) {
            first = node;
            firstIndex = index;
        }
    return first;
}

void TCaSubTotalViewItem::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    // Erasing destroys the node, so the name index has to let go of it first; afterwards its name
    // could no longer be read.
    Unindex(FItems[size_t(index)].get());
    FItems.erase(FItems.begin() + index);
}

// Destroys the node and answers the position it had, or -1 when it is not a child. Use Extract to
// keep the object.
int TCaSubTotalViewItem::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

// Hands the node and its ownership to the caller, with no owner set and no entry left in the name
// index.
TObject* TCaSubTotalViewItem::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    TCaSubTotalViewItem* node = ReleaseOwned(FItems, index);
    Unindex(node);
    node->SetOwner(nullptr);
    return node;
}

// The name index holds pointers and no positions, and FirstOf asks for positions when needed, so
// moving needs no update there.
void TCaSubTotalViewItem::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaSubTotalViewItem::Clear()
{
    // The index goes first so that it holds no pointers to nodes already destroyed.
    FByName.clear();
    FItems.clear();
}

int TCaSubTotalViewItem::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TCaSubTotalViewItem::GetItem(int index) const { return GetNode(index); }

// An index out of range gives null here, while Delete raises an error for it.
TCaSubTotalViewItem* TCaSubTotalViewItem::GetNode(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

// Matching needs just the code, so the floor object is left to GetCaFloor. Dropping the old object
// makes the next GetCaFloor build one for the new code. An empty code is still a condition: it
// matches components whose floor code is empty.
void TCaSubTotalViewItem::SetCaFloorCode(const QString& AFloorCode)
{
    FHasCaFloor = true;
    FCaFloorCode = AFloorCode;
    FCaFloor.reset();
}

// Builds the object on the first call after the code was set. Null when the node has no floor
// condition or the class is not registered.
TObject* TCaSubTotalViewItem::GetCaFloor() const
{
    // The floor class lives in the project subsystem above: made by name when registered.
    if (FHasCaFloor && !FCaFloor && BaseItemFactory().GetClassByName(QStringLiteral("TCaFloor"))) {
        FCaFloor = BaseItemFactory().CreateByName(QStringLiteral("TCaFloor"));
        if (FCaFloor)
            (void)SetPropValue(FCaFloor.get(), QStringLiteral("Floor"), FCaFloorCode);
    }
    return FCaFloor.get();
}

TCaLoop* TCaSubTotalViewItem::GetCaLoop() const
{
    if (FHasCaLoop && !FCaLoop) {
        FCaLoop = std::make_unique<TCaLoop>();
        // The qualified call goes straight to the base class version of SetName, without virtual
        // dispatch.
        FCaLoop->TCaBaseItem::SetName(FCaLoopName);
    }
    return FCaLoop.get();
}

void TCaSubTotalViewItem::ClearCaFloor()
{
    FHasCaFloor = false;
    FCaFloorCode.clear();
    FCaFloor.reset();
}

// A null loop removes the loop condition, which is how ApplyLevelContext and InitFloorItem clear
// it. The name is copied before the move, as the parameter is empty afterwards.
void TCaSubTotalViewItem::SetCaLoop(std::unique_ptr<TCaLoop> ALoop)
{
    FHasCaLoop = bool(ALoop);
    FCaLoopName = ALoop ? ALoop->GetName() : QString();
    FCaLoop = std::move(ALoop);
}

// Keeps the name and leaves the loop object to GetCaLoop. Empty text remains a condition and
// matches components without loop text.
void TCaSubTotalViewItem::SetCaLoopName(const QString& ALoopText)
{
    FHasCaLoop = true;
    FCaLoopName = ALoopText;
    FCaLoop.reset();
}

// --- Cached values ------------------------------------------------------------------------------------

void TCaSubTotalViewItem::InitRecordState()
{
    // Each cached text carries its own Calced mark, so resetting the pair makes the next read work
    // it out again. Until this runs, the getters answer from their first read, whatever has
    // happened to the components since.
    FSno = {};
    FCalcExpr = {};
    FUnits = {};
    FTotalQty = {};
    FFloorNum = {};
    FMembersValid = false;
    FMembers.clear();
}

// Goes through the whole summary once and keeps the matches in summary order; an empty result is
// cached as well. GetUnits and GetFloorNum rely on the last entry, GetFirstComponent on the first.
// A node without summary has no members.
const std::vector<TCaComponent*>& TCaSubTotalViewItem::Members()
{
    if (!FMembersValid) {
        FMembers.clear();
        if (TCaCompSummary* summary = GetCompSum())
            for (int i = 0; i < summary->CompCount(); ++i) {
                TObject* obj = summary->GetComp(i);
                if (IsMemberComp(obj))
                    if (TCaComponent* comp = CompOf(obj))
                        FMembers.push_back(comp);
            }
        FMembersValid = true;
    }
    return FMembers;
}

// Positions count from 1 and the root adds no part of its own: the third child of the second top
// node gives "2.3". The result is cached, so moving siblings shows up after InitRecordState. A
// node outside a tree gives empty text.
QString TCaSubTotalViewItem::GetSno()
{
    if (FSno.Calced)
        return FSno.Result;
    QString sno;
    if (auto* owner = dynamic_cast<TCaSubTotalViewItem*>(GetOwner())) {
        const QString position = IntToStr(owner->IndexOf(this) + 1);
        sno = dynamic_cast<TCaSubTotalViewItem*>(owner->GetOwner()) ? owner->GetSno() % QLatin1Char('.') % position
                                                                     : position;
    }
    FSno = {sno, true};
    return sno;
}

QString TCaSubTotalViewItem::GetCalcExpr()
{
    if (FCalcExpr.Calced)
        return FCalcExpr.Result;
    // AddComponentExpr appends to the shared expression object, so parts left from an earlier run
    // would appear twice without this.
    GetRemarkExpr()->Clear();
    if (!FCaCompSummary) {
        FCalcExpr = {QString(), true};
        return QString();
    }
    try {
        for (TCaComponent* comp : Members())
            AddComponentExpr(comp, FCaclResule);
        FCalcExpr = {GetRemarkExpr()->GetRemarkExpr(), true};
    } catch (const std::exception&) {
        // Returned without being cached, so the next read tries again.
        return ErrorText;
    }
    return FCalcExpr.Result;
}

// Takes the unit of the last member for the whole node; empty without a summary or members.
QString TCaSubTotalViewItem::GetUnits()
{
    if (FUnits.Calced)
        return FUnits.Result;
    QString units;
    if (FCaCompSummary && !Members().empty())
        units = Members().back()->GetParamUnit(FCaclResule);
    FUnits = {units, true};
    return units;
}

QString TCaSubTotalViewItem::GetTotalQty()
{
    if (FTotalQty.Calced)
        return FTotalQty.Result;
    QString total;
    if (FCaCompSummary) {
        double sum = 0;
        for (TCaComponent* comp : Members()) {
            const QString value = comp->GetTotalCalcResult(FCaclResule);
            // A failed component adds nothing to the sum, and other text that is no number counts
            // as 0. The failure still shows when the expression contains the marker, because the
            // whole total is then replaced: "2.5", "错误" and "1.5" add up to 4, but the node
            // displays "错误".
            if (!SameText(value, ErrorText))
                sum += NumberOf(value, 0);
        }
        total = FloatToStr(RoundFloat(sum, -6));
        if (GetCalcExpr().contains(ErrorText))
            total = ErrorText;
    }
    FTotalQty = {total, true};
    return total;
}

// Grouping nodes without a summary answer "1". A summary node takes the number of its last member
// and is empty without members, which GetQty then reads as 1.
QString TCaSubTotalViewItem::GetFloorNum()
{
    if (FFloorNum.Calced)
        return FFloorNum.Result;
    QString num = QStringLiteral("1");
    if (FCaCompSummary)
        num = Members().empty() ? QString() : IntToStr(Members().back()->GetFloorNum());
    FFloorNum = {num, true};
    return num;
}

// The quantity per floor: a total of 12 with a floor number of 3 gives "4". The order of the tests
// decides what is shown: an empty total stays empty, an error comes before the dash, and the dash
// stands for nodes with a member whose quantity is a summary quantity.
QString TCaSubTotalViewItem::GetQty()
{
    const QString total = GetTotalQty();
    if (total.isEmpty())
        return QString();
    if (total == ErrorText || GetCalcExpr().contains(ErrorText))
        return ErrorText;
    if (GetIsSummaryQty())
        return QStringLiteral("-");
    return FloatToStr(NumberOf(total, 0) / NumberOf(GetFloorNum(), 1));
}

bool TCaSubTotalViewItem::GetCalcCorrect() const
{
    // The texts are cached on first read; reading them changes no value the node shows.
    auto* self = const_cast<TCaSubTotalViewItem*>(this);
    // Has to be read before CheckError, because reading it fills the expression object that
    // CheckError examines.
    const QString expr = self->GetCalcExpr();
    return GetRemarkExpr()->CheckError() && !expr.contains(ErrorText);
}

bool TCaSubTotalViewItem::GetIsSummaryQty()
{
    for (TCaComponent* comp : Members())
        if (comp->GetIsSummaryQty())
            return true;
    return false;
}

// Selecting works for nodes with a real quantity; with an empty, "0" or failed total the node ends
// up deselected even when val is true. Deselecting goes through in each case.
void TCaSubTotalViewItem::SetSelected(bool val)
{
    const QString total = GetTotalQty();
    const bool selectable = !total.isEmpty() && total != QLatin1String("0") && total != ErrorText;
    TCaBaseItem::SetSelected(val && selectable);
}

void TCaSubTotalViewItem::AddComponentExpr(TObject* AComp, const QString& ASumCode)
{
    GetRemarkExpr()->AddComponent(AComp, ASumCode);
}

// --- Membership ---------------------------------------------------------------------------------------

bool TCaSubTotalViewItem::MatchCaFloorLoop(TCaComponent* AComp) const
{
    // Without a floor or loop condition the component matches without its facts being looked up.
    if (!FHasCaFloor && !FHasCaLoop)
        return true;
    const TSubTotalCompFacts& facts = FactsOf(AComp);
    if (FHasCaFloor && FCaFloorCode != facts.FloorCode)
        return false;
    if (FHasCaLoop && FCaLoopName != facts.LoopText)
        return false;
    return true;
}

// Adds the loop conditions to the floor and loop text: the root loop has to be the same object,
// and the component's loop has to be the level loop or lie below it. A component without a loop
// fails either of these when it is set.
bool TCaSubTotalViewItem::MatchContext(TCaComponent* AComp) const
{
    if (!MatchCaFloorLoop(AComp))
        return false;
    if (!FRootLoop && !FCurLevelLoop)
        return true;
    const TSubTotalCompFacts& facts = FactsOf(AComp);
    if (FRootLoop && facts.RootLoop != FRootLoop)
        return false;
    if (FCurLevelLoop && !LoopIsOrIsBelow(facts.Loop, FCurLevelLoop))
        return false;
    return true;
}

// Decides whether a part is left out because its owning component has a composition of its own.
// Two sources are asked: the owner's template component, then the project's component set for the
// owner's name and specification. A component not owned by another component is not excluded.
bool TCaSubTotalViewItem::ExcludedByComposition(TCaComponent* AComp) const
{
    auto* owner = dynamic_cast<TCaComponent*>(AComp->GetOwner());
    if (!owner)
        return false;
    // The template counts when it is another object than the owner and has items. A "管道支架" in an
    // air hose owner is let past this test, but the component set below is still consulted for it.
    TCaBasePrjComp* temp = owner->GetTempComp();
    if (temp && temp != owner && temp->Count() > 0 &&
        !(AComp->GetName() == QStringLiteral("管道支架") && owner->IsAirHoseComp()))
        return true;
    ICaProject* prj = FView ? Supports<ICaProject>(FView->GetPrjObject()) : nullptr;
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    // One template with items is enough to exclude the part. On a node without a summary the loop
    // does not start, so this source excludes nothing there.
    if (TCaComponentSet* set = sets ? sets->FindItemByNameAndSpec(owner->GetName(), owner->GetCompSpec()) : nullptr)
        for (int i = 0; GetCompSum() && i < set->GetTemplateCount(); ++i)
            if (TCaTemplateComponent* t = set->GetTemplateComponent(i); t && t->Count() > 0)
                return true;
    return false;
}

// The composition test applies when the node's flag for it is set, and it comes before the node's
// own conditions.
bool TCaSubTotalViewItem::IsMemberComp(TObject* AComp)
{
    TCaComponent* comp = CompOf(AComp);
    if (!comp || (FFilterByCompositon && ExcludedByComposition(comp)))
        return false;
    return MatchesNode(comp);
}

// Chooses the comparison by the kind of node. Floor and loop nodes compare their own name with the
// displayed text and add the other condition if set; remaining nodes go through MatchContext. The
// other-floor mark is tested first, so marked floor nodes do not compare their name, while marked
// loop nodes still do.
bool TCaSubTotalViewItem::MatchesNode(TCaComponent* AComp)
{
    bool context;
    if (IsOtherFloor) {
        context = (!dynamic_cast<TCaLoopViewItem*>(this) || GetName() == FactsOf(AComp).LoopText) && MatchContext(AComp);
    } else if (dynamic_cast<TCaFloorViewItem*>(this)) {
        const TSubTotalCompFacts& facts = FactsOf(AComp);
        context = GetName() == facts.FloorText && (!FHasCaLoop || FCaLoopName == facts.LoopText);
    } else if (dynamic_cast<TCaLoopViewItem*>(this)) {
        const TSubTotalCompFacts& facts = FactsOf(AComp);
        context = GetName() == facts.LoopText && (!FHasCaFloor || FCaFloorCode == facts.FloorCode);
    } else {
        context = MatchContext(AComp);
    }
    if (!context)
        return false;
    // The filter left by HasChildComponentByFilter narrows component and level loop nodes; for
    // other codes it is ignored. An empty filter lets everything through.
    if ((GetCode() == SubTotalCodeComp || GetCode() == SubTotalCodeLevelLoop) && FFilter && FFilter->Count() > 0)
        return FFilter->Filter(AComp);
    return true;
}

// Tests the component against the node and each node above it by name, where MatchesNode uses the
// stored conditions. It needs a ticked result of the node's name first. A node with a code not
// handled here makes the answer false.
bool TCaSubTotalViewItem::IsCondition(TObject* AComp)
{
    TCaComponent* comp = CompOf(AComp);
    if (!comp || !HasCheckedResultNamed(comp, FCaclResule))
        return false;
    for (TCaSubTotalViewItem* node = this; node; node = dynamic_cast<TCaSubTotalViewItem*>(node->GetOwner())) {
        // An unnamed node above is taken as the root and ends the walk; the starting node is
        // tested even when it has no name.
        if (node != this && node->GetName().isEmpty())
            break;
        const QString code = node->GetCode();
        const QString name = node->GetName();
        bool match = false;
        if (code == SubTotalCodeComp) {
            match = SameText(comp->GetName(), name) || SameText(comp->GetSpecialName(), name);
        } else if (code == SubTotalCodeCalcResult) {
            // A result node is named after the result, so the component's name is compared with
            // the parent node's name instead.
            auto* parent = dynamic_cast<TCaSubTotalViewItem*>(node->GetOwner());
            const QString parentName = parent ? parent->GetName() : QString();
            match = SameText(comp->GetName(), parentName) || SameText(comp->GetSpecialName(), parentName);
        } else if (code == SubTotalCodeLoop || code == QStringLiteral("系统编号")) {
            // Components without a loop are compared under this substitute name, so they match a
            // node called "其它回路".
            QString loop = comp->GetLoop();
            if (loop.isEmpty())
                loop = QStringLiteral("其它回路");
            match = SameText(loop, name);
        } else if (code == SubTotalCodeFloor) {
            match = SameText(FloorTextOf(comp), name);
        } else if (code == SubTotalCodeRootLoop) {
            // Compares the root loop's code, which is also the name GetLevelItem gives to root
            // loop nodes.
            TCaLoop* root = RootLoopOf(LoopOf(comp));
            match = root && root->GetCode() == name;
        } else if (code == SubTotalCodeLevelLoop) {
            match = node->FCurLevelLoop && node->FCurLevelLoop->GetCombinName() == name;
        }
        if (!match)
            return false;
    }
    return true;
}

// Used by BindChildren to find the row of the selected component. The class name has to be exactly
// this one, so floor and loop nodes do not claim the components below them.
bool TCaSubTotalViewItem::HasComponent(TObject* AComp)
{
    TCaComponent* comp = CompOf(AComp);
    if (!comp)
        return false;
    if (ClassName() == QLatin1String("TCaSubTotalViewItem") && FCaCompSummary)
        return comp->GetCompSummaryIDPath() == FCaCompSummary->GetIDPath() &&
               comp->GetName() == FCaCompSummary->GetName() && MatchCaFloorLoop(comp);
    // A component node that has children but no summary is matched by its name, with its floor and
    // loop conditions.
    return GetCode() == SubTotalCodeComp && !FCaCompSummary && Count() > 0 && comp->GetName() == GetName() &&
           MatchCaFloorLoop(comp);
}

bool TCaSubTotalViewItem::HasChildComponentByFilter(TFilterCondList* AFilterList)
{
    // Stored before any test, as MatchesNode applies it later to the members. Passing null removes
    // the filter from this node and counts as a match.
    FFilter = AFilterList;
    if (!AFilterList)
        return true;
    if (!FCaCompSummary) {
        for (const auto& child : FItems)
            if (child->HasChildComponentByFilter(AFilterList))
                return true;
        return false;
    }
    for (int i = 0; i < FCaCompSummary->CompCount(); ++i) {
        TObject* obj = FCaCompSummary->GetComp(i);
        // On a component node the match also has to fit the floor and loop nodes above it, as the
        // summary may hold components filed under other branches.
        if (AFilterList->Filter(obj) && (GetCode() != SubTotalCodeComp || MatchOwnerLevels(obj)))
            return true;
    }
    return false;
}

// Compares just the floor and loop nodes above; owners with another code are passed over. The walk
// ends at an owner without code, which is how the root stops it.
bool TCaSubTotalViewItem::MatchOwnerLevels(TObject* AComp) const
{
    TCaComponent* comp = CompOf(AComp);
    if (!comp)
        return false;
    for (auto* owner = dynamic_cast<TCaSubTotalViewItem*>(GetOwner()); owner && !owner->GetCode().isEmpty();
         owner = dynamic_cast<TCaSubTotalViewItem*>(owner->GetOwner())) {
        if (owner->GetCode() == SubTotalCodeLoop && owner->GetName() != comp->GetLoop())
            return false;
        if (owner->GetCode() == SubTotalCodeFloor && owner->GetName() != FloorTextOf(comp))
            return false;
    }
    return true;
}

int TCaSubTotalViewItem::ChildComponentCount()
{
    // A node with a summary answers for itself and does not descend, so level loop nodes below it,
    // which have the same summary, are not counted twice.
    if (FCaCompSummary)
        return int(Members().size());
    int count = 0;
    for (const auto& child : FItems)
        count += child->ChildComponentCount();
    return count;
}

// Counts like ChildComponentCount but tests each component anew instead of using the cached
// members, and leaves those unchanged. A null filter counts each member.
int TCaSubTotalViewItem::ChildComponentCountByFilter(TFilterCondList* AFilterList)
{
    if (!FCaCompSummary) {
        int count = 0;
        for (const auto& child : FItems)
            count += child->ChildComponentCountByFilter(AFilterList);
        return count;
    }
    int count = 0;
    for (int i = 0; i < FCaCompSummary->CompCount(); ++i) {
        TObject* obj = FCaCompSummary->GetComp(i);
        if ((!AFilterList || AFilterList->Filter(obj)) && IsMemberComp(obj))
            ++count;
    }
    return count;
}

// First in the summary's order; null when the node has no members.
TObject* TCaSubTotalViewItem::GetFirstComponent()
{
    return Members().empty() ? nullptr : Members().front();
}

// Starts at the owner, so a component node does not count itself.
bool TCaSubTotalViewItem::HasParentCompLevel() const
{
    for (auto* owner = dynamic_cast<TCaSubTotalViewItem*>(GetOwner()); owner;
         owner = dynamic_cast<TCaSubTotalViewItem*>(owner->GetOwner()))
        if (owner->GetCode() == SubTotalCodeComp)
            return true;
    return false;
}

// When several children share the name, the topmost of them is returned; see FirstOf.
TCaSubTotalViewItem* TCaSubTotalViewItem::GetItemByName(const QString& AName) const
{
    const auto it = FByName.constFind(AName);
    return it == FByName.constEnd() ? nullptr : FirstOf(it.value());
}

// Compares the pointer, not the name. BuildTreeData reaches it through GetLevelItem when custom
// data is in use.
TCaSubTotalViewItem* TCaSubTotalViewItem::GetItemByCompSum(const TCaCompSummary* CompSum) const
{
    for (const auto& child : FItems)
        if (child->GetCompSum() == CompSum)
            return child.get();
    return nullptr;
}

// Different summaries can have the same display name; the ID path tells them apart. Children
// without a summary do not match.
TCaSubTotalViewItem* TCaSubTotalViewItem::GetItemByNameAndIdPath(const QString& Aname, const QString& AIDPath) const
{
    const auto it = FByName.constFind(Aname);
    if (it == FByName.constEnd())
        return nullptr;
    std::vector<TCaSubTotalViewItem*> matching;
    for (TCaSubTotalViewItem* node : it.value())
        if (TCaCompSummary* summary = node->GetCompSum(); summary && summary->GetIDPath() == AIDPath)
            matching.push_back(node);
    return FirstOf(matching);
}

// The code set here steers sorting and matching, so a floor node has it before it is added to a
// parent.
TCaFloorViewItem::TCaFloorViewItem() { SetCode(SubTotalCodeFloor); }

TCaLoopViewItem::TCaLoopViewItem() { SetCode(SubTotalCodeLoop); }

// === TSimpleViewComp ====================================================================================

TSimpleViewComp::TSimpleViewComp() = default;
TSimpleViewComp::~TSimpleViewComp() = default;

// Copies the values into the row, so a later change of the component shows after another call. The
// result name has to be set first, as it selects the values and starts the texts: for "长度" with
// total 12, unit m and floor number 3, the total reads "长度:12m", the quantity "长度:4m" and its
// display form "长度:4". Any other object leaves the row untouched.
void TSimpleViewComp::UpdateData(TObject* AObj)
{
    TCaComponent* comp = CompOf(AObj);
    if (!comp)
        return;
    const QString& r = FCaclResule;
    FID = comp->GetID();
    FFloor = comp->GetFloor();
    FLoop = comp->GetLoop();
    FLocation = comp->GetLocation();
    FUnits = comp->GetParamUnit(r);
    FResvLen = comp->GetResvLen();
    const QString t = comp->GetTotalCalcResult(r);
    FTotalQty = r % QLatin1Char(':') % t % FUnits;
    QString q;
    if (SameText(t, ErrorText)) {
        FDisPlayTotalQty = r % QLatin1Char(':') % t;
        q = ErrorText;
    } else {
        FDisPlayTotalQty = r % QLatin1Char(':') % t % FUnits;
        q = FloatToStr(NumberOf(t, 0) / comp->GetFloorNum());
    }
    FRelateCaComponent = comp;
    FBluePrintNameStr = comp->GetBluePrintNameStr();
    // An error is shown without a unit.
    FQty = r % QLatin1Char(':') % q % (q == ErrorText ? QString() : FUnits);
    FDisPlayQty = r % QLatin1Char(':') % q;
    switch (comp->GetCompDirect()) {
    case cdHorizontal: FDirection = QStringLiteral("水平"); break;
    case cdVertical: FDirection = QStringLiteral("垂直"); break;
    case cdSlant: FDirection = QStringLiteral("倾斜"); break;
    default: FDirection.clear(); break;
    }
    // Emptied first, because the row can be filled again for a component without parameters and
    // would otherwise show the previous values.
    FRootNum.clear();
    FLineAvgLength.clear();
    if (TCaCompParamList* params = comp->GetParamList()) {
        FRootNum = params->GetParamResultByCode(QStringLiteral("根数"));
        if (FRootNum != QLatin1String("0")) {
            // The average length is the total divided by the number of roots: 12 m on 4 roots
            // gives "3m". Text that is no whole number counts as one root, while exactly "0"
            // leaves the average empty.
            qint32 roots = 1;
            if (!TryStrToInt(FRootNum, roots))
                roots = 1;
            // Text can stand for zero without being exactly "0", so the divisor is tested again.
            if (roots != 0)
                FLineAvgLength = FloatToStr(RoundFloat(NumberOf(t, 0) / roots, -6)) % FUnits;
        }
    }
}

// Takes ownership and inserts behind rows of the same drawing name; -1 means that the object was
// no row and stays with the caller. The search needs the rows in this order, which Insert and Move
// do not keep.
int TSimpleViewComp::Add(TObject* AObj)
{
    auto* row = dynamic_cast<TSimpleViewComp*>(AObj);
    if (!row)
        return -1;
    const QString key = row->GetBluePrintNameStr();
    const auto it = std::upper_bound(FItems.begin(), FItems.end(), key,
                                     [](const QString& a, const std::unique_ptr<TSimpleViewComp>& b) {
                                         return QString::compare(a, b->GetBluePrintNameStr(), Qt::CaseSensitive) < 0;
                                     });
    // Worked out before the insertion, which invalidates the iterator.
    const int index = int(it - FItems.begin());
    FItems.insert(it, std::unique_ptr<TSimpleViewComp>(row));
    row->SetOwner(this);
    return index;
}

void TSimpleViewComp::Insert(int index, TObject* AObj)
{
    auto* row = dynamic_cast<TSimpleViewComp*>(AObj);
    if (!row)
        return;
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, std::unique_ptr<TSimpleViewComp>(row));
    row->SetOwner(this);
}

void TSimpleViewComp::Delete(int index) { EraseOwned(FItems, index); }

int TSimpleViewComp::Remove(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

// Gives the row back to the caller, who then owns it; null when it is not in the list.
TObject* TSimpleViewComp::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    TSimpleViewComp* row = ReleaseOwned(FItems, index);
    row->SetOwner(nullptr);
    return row;
}

void TSimpleViewComp::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TSimpleViewComp::Clear() { FItems.clear(); }

int TSimpleViewComp::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

TObject* TSimpleViewComp::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

// === TCaSubTotalTreeView ================================================================================

TCaSubTotalTreeView::TCaSubTotalTreeView() : FTreeData(std::make_unique<TCaSubTotalViewItem>())
{
    // The root needs the view before children are added, as sorting floors asks the view for their
    // index. It gets no name or code here, and the walks up the tree take that as their end.
    FTreeData->SetView(this);
}

TCaSubTotalTreeView::~TCaSubTotalTreeView() = default;

// Sets the names and their order, which becomes the order of the levels at the next SetDataObject.
// A null list keeps the present names.
void TCaSubTotalTreeView::InitSortTypeList(const QStringList* AList)
{
    if (AList)
        FSortTypeList = *AList;
}

void TCaSubTotalTreeView::SetCurSelectedComponent(TObject* Value)
{
    // For a note its first item is selected in its place. A note without items leaves the earlier
    // selection as it was.
    if (auto* comp = CompOf(Value); comp && comp->GetDigitizerType() == tdtNote) {
        if (comp->Count() > 0)
            FSelectedComp = comp->GetItem(0);
        return;
    }
    FSelectedComp = Value;
}

ICaProject* TCaSubTotalTreeView::Project() const { return dynamic_cast<ICaProject*>(FPrjObject); }

TObject* TCaSubTotalTreeView::ProjectFloorList() const
{
    ICaProject* prj = Project();
    auto* tree = prj ? dynamic_cast<TCaCompBusiType*>(prj->GetCompTypeList()) : nullptr;
    return tree ? tree->GetFloorList() : nullptr;
}

TObject* TCaSubTotalTreeView::ProjectSpecList() const
{
    ICaProject* prj = Project();
    auto* tree = prj ? dynamic_cast<TCaCompBusiType*>(prj->GetCompTypeList()) : nullptr;
    return tree ? tree->GetCompSpecListObj() : nullptr;
}

// The loops of the project's current speciality, not those of every speciality.
TObject* TCaSubTotalTreeView::ProjectCurLoopList() const
{
    ICaProject* prj = Project();
    return prj ? prj->GetLoopList(prj->GetCurPrjSpec()) : nullptr;
}

int TCaSubTotalTreeView::SetDataObject(TObject* ADataObject)
{
    // The row list holds plain pointers to nodes of the tree, so it is emptied before the nodes
    // are destroyed. The facts are dropped too, so that the new build reads floors and loops
    // afresh.
    FObjectViewList.clear();
    FTreeData->Clear();
    FTypeObjectList.clear();
    FFacts.clear();
    FBuildAborted.store(false);
    auto* list = dynamic_cast<TCaCompSummaryList*>(ADataObject);
    if (!list) {
        FDataObject = nullptr;
        return -1;
    }
    // Without a result name there is nothing to total, so the tree stays empty and the answer is
    // 1. The class that shows all results is let through, as it does not depend on one name.
    if (FCaclResule.isEmpty() && ClassName() != QLatin1String("TCaSubtotalTreeView_ShowAllCalcResult")) {
        FSelectedComp = nullptr;
        return 1;
    }
    const int result = TBaseDataView::SetDataObject(list);
    if (FDataObject) {
        // The level sources come from the project, so the project is set before
        // InitTypeObjectList, and the levels have to stand before BuildTreeData.
        FPrjObject = list->GetOwner();
        InitTypeObjectList();
        BuildTreeData(FTreeData.get());
    }
    return result;
}

// Rebuilds the row list from the tree as it stands, without recalculating or filing anything.
// Answers 1 when no result is chosen, otherwise 0.
int TCaSubTotalTreeView::DataViewBind()
{
    if (FCaclResule.isEmpty() && ClassName() != QLatin1String("TCaSubtotalTreeView_ShowAllCalcResult"))
        return 1;
    // Rows count from 1 here; 0 means that the selected component has no row.
    FRowForSelectedComponent = 0;
    FObjectViewList.clear();
    FTreeData->Expand(false);
    BindChildren(FTreeData.get());
    return 0;
}

// Goes down depth first, so each node is followed by its visible descendants. A child refused by
// the handler is left out together with everything below it, and a collapsed child appears without
// its children.
void TCaSubTotalTreeView::BindChildren(TCaSubTotalViewItem* ANode)
{
    for (int i = 0; i < ANode->Count(); ++i) {
        TCaSubTotalViewItem* child = ANode->GetNode(i);
        bool canBind = true;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(child, canBind);
        if (!canBind)
            continue;
        child->SetShowStyle(FExprShowStyle);
        FObjectViewList.append(child);
        // The size after appending is the child's row number, counted from 1. The first node
        // holding the component wins, later ones leave the number alone.
        if (FRowForSelectedComponent == 0 && FSelectedComp && child->HasComponent(FSelectedComp))
            FRowForSelectedComponent = int(FObjectViewList.size());
        if (child->GetExpanded())
            BindChildren(child);
    }
}

void TCaSubTotalTreeView::Expand(bool Recurse) { FTreeData->Expand(Recurse); }

void TCaSubTotalTreeView::Collapse(bool Recurse) { FTreeData->Collapse(Recurse); }

QString TCaSubTotalTreeView::TransSpaceStr(const QString& Value) { return SpaceTypeOfFloor(Value); }

// Joins the position of the speciality in the project's list with the loop's index path, so loops
// sort by speciality first. For the third speciality the text starts with "2/". Empty when there
// is no loop or the speciality is not listed.
QString TCaSubTotalTreeView::GetLoopSN(const QString& ASpecCode, TCaLoop* ALoop) const
{
    auto* specs = dynamic_cast<TCaCompSpecList*>(ProjectSpecList());
    if (!specs || !ALoop)
        return QString();
    for (int i = 0; i < specs->Count(); ++i)
        if (TCaCompSpec* spec = specs->GetSpec(i); spec && spec->GetCode() == ASpecCode)
            return IntToStr(i) % QLatin1Char('/') % ALoop->GetIndexPath();
    return QString();
}

bool TCaSubTotalTreeView::HasCheckedCalcResult(TObject* AComp) const { return HasCheckedResultNamed(AComp, FCaclResule); }

// True as soon as one ticked result is not zero. Results that are not ticked do not count,
// whatever their value.
bool TCaSubTotalTreeView::HasNonZeroCalcResult(TObject* AComp) const
{
    TCaComponent* comp = CompOf(AComp);
    TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
    if (!params)
        return false;
    for (int i = 0; i < params->Count(); ++i) {
        const TCaCompParam* param = params->GetParam(i);
        if (!IsCheckedCalcResult(param))
            continue;
        double value = 0;
        (void)comp->GetValueByName(param->GetName(), value);
        if (value != 0)
            return true;
    }
    return false;
}

// The position decides the order of floor nodes in AddObjectWithSort; -1 sends the node behind the
// known floors.
int TCaSubTotalTreeView::FloorIndexOfName(const QString& AFloorName) const
{
    auto* floors = dynamic_cast<IList*>(ProjectFloorList());
    if (!floors)
        return -1;
    for (int i = 0; i < floors->Count(); ++i)
        if (auto* floor = dynamic_cast<ICaFloor*>(floors->GetItem(i)); floor && floor->GetFloorName() == AFloorName)
            return i;
    return -1;
}

// Translates the sort names into levels, each with the list it draws on, in the same order. A name
// not known here is skipped and yields no level.
void TCaSubTotalTreeView::InitTypeObjectList()
{
    FTypeObjectList.clear();
    FLoopLevel = false;
    for (int i = 0; i < FSortTypeList.size(); ++i) {
        const QString& name = FSortTypeList.at(i);
        if (name == QStringLiteral("楼层")) {
            FTypeObjectList.push_back({lkFloorList, ProjectFloorList()});
            // True when the floor is the topmost level; TCaSubTotalViewItem::Add uses it to place
            // result nodes last.
            FFloorFirst = i == 0;
        } else if (name == QStringLiteral("回路")) {
            FTypeObjectList.push_back({lkSpecList, ProjectSpecList()});
            FLoopLevel = true;
        } else if (name == QStringLiteral("构件")) {
            FTypeObjectList.push_back({lkSummaryList, FDataObject});
        } else if (name == QStringLiteral("按回路根节点统计") || name == QStringLiteral("按回路分级统计")) {
            // Both names make the same level. The difference comes in GetLevelItem, which adds the
            // nested loop nodes when the first sort name is the graded one.
            FTypeObjectList.push_back({lkLoopList, ProjectCurLoopList()});
        }
    }
}

// Zero results are shown unless the project setting says otherwise; without a project or settings
// the answer stays true.
void TCaSubTotalTreeView::ReadShowZero()
{
    FShowZero = true;
    auto* owner = dynamic_cast<ICaPrjSettingOwner*>(FPrjObject);
    if (TCaPrjSetting* setting = owner ? owner->GetPrjSetting() : nullptr) {
        QVariant value(true);
        setting->ReadValue(QStringLiteral("构件小计\\构件汇总界面展示"), QStringLiteral("显示计算结果为0的项目"), value);
        FShowZero = value.toBool();
    }
}

bool TCaSubTotalTreeView::CancelRequested()
{
    // Reading and clearing is one atomic step, so a request arriving at the same moment is not
    // lost. The mark set below tells that the tree holds just part of the components.
    if (!SubTotalCancelRequest.exchange(false))
        return false;
    FBuildAborted.store(true);
    return true;
}

// Does nothing without a target or when the gate is not free, so events do not pile up while one
// is pending. The lock is held until the event is posted.
void TCaSubTotalTreeView::PostProgress(int AIndex, int ACount) const
{
    std::lock_guard guard(ProgressTargetLock());
    if (!ProgressTarget())
        return;
    if (!TryTakeProgressGate())
        return;
    QObject* receiver = ProgressTarget()(FUseCustomData);
    if (!receiver) {
        // The gate has been taken but no event will follow, so it is opened again here; otherwise
        // later reports would be held back.
        SubTotalProgressCounter.store(-1);
        return;
    }
    // Dividing by one more than the count keeps the figure below 100 while building: the last of
    // 100 summaries gives 10000 / 101 = 99. The 64-bit product prevents an overflow with large
    // indexes.
    const int percent = int(qint64(AIndex + 1) * 100 / (ACount + 1));
    // postEvent may be called from another thread and takes ownership of the event, so it is not
    // deleted here.
    QCoreApplication::postEvent(receiver, new TSubTotalProgressEvent(SubTotalProgressPanel, percent));
}

// With zero results shown, each summary passes. A null summary passes too, so BuildTreeData tests
// for null itself. Otherwise an empty or "0" sum hides the summary, while an error text keeps it
// visible.
bool TCaSubTotalTreeView::CanShowSummary(TCaCompSummary* ASummary, const QString& AResultName)
{
    if (!ASummary || FShowZero)
        return true;
    const QString sum = ASummary->GetSumQtyValueByCodeWithErr(AResultName);
    return !sum.isEmpty() && sum != QLatin1String("0");
}

// Files each component of each summary down the levels. Without a level for the summaries nothing
// is built. A cancel request is looked for before each summary and each component; the nodes made
// until then stay in the tree.
void TCaSubTotalTreeView::BuildTreeData(TCaSubTotalViewItem* AParent)
{
    if (FTypeObjectList.empty())
        return;
    ReadShowZero();
    int compLevel = -1;
    for (int i = 0; i < int(FTypeObjectList.size()); ++i)
        if (FTypeObjectList[size_t(i)].Kind == lkSummaryList && dynamic_cast<TCaCompSummaryList*>(FTypeObjectList[size_t(i)].Source))
            compLevel = i;
    if (compLevel < 0)
        return;
    auto* list = static_cast<TCaCompSummaryList*>(FTypeObjectList[size_t(compLevel)].Source);
    size_t comps = 0;
    for (int s = 0; s < list->Count(); ++s)
        if (TCaCompSummary* summary = list->GetSummary(s))
            comps += size_t(summary->CompCount());
    // One record per component is expected, so the space is taken at once instead of growing the
    // map during the build.
    FFacts.reserve(comps);
    (void)SubTotalCancelRequest.exchange(false);
    const int levels = int(FTypeObjectList.size());
    const int count = list->Count();
    for (int s = 0; s < count; ++s) {
        if (CancelRequested())
            return;
        PostProgress(s, count);
        TCaCompSummary* summary = list->GetSummary(s);
        if (!CanShowSummary(summary, FCaclResule) || !summary)
            continue;
        for (int c = 0; c < summary->CompCount(); ++c) {
            if (CancelRequested())
                return;
            TCaComponent* comp = CompOf(summary->GetComp(c));
            if (!comp)
                continue;
            // Two separate tests when zeros are hidden: the chosen result has to be other than
            // zero, and then at least one ticked result. The first is skipped when no result name
            // is set.
            if (!FShowZero && !FCaclResule.isEmpty()) {
                double value = 0;
                (void)comp->GetValueByName(FCaclResule, value);
                if (value == 0)
                    continue;
            }
            if (!FShowZero && !HasNonZeroCalcResult(comp))
                continue;
            if (FFilterComponentByCalcRes && !HasCheckedCalcResult(comp))
                break;
            const TSubTotalCompFacts& facts = Facts(comp);
            const bool otherFloor = IsOtherFloorCode(facts.FloorCode);
            TCaSubTotalViewItem* above = nullptr;
            for (int level = 0; level < levels; ++level) {
                TCaSubTotalViewItem* parent = above ? above : AParent;
                TCaSubTotalViewItem* node = GetLevelItem(summary, parent, comp, level, otherFloor);
                // A level that gives no node ends the path once there is a node above. At the top
                // it does not: a component without a root loop goes on to the next level and is
                // filed directly under AParent.
                if (level > 0 && !node && above)
                    break;
                // Nodes below the component level get the summary, so they can work out members,
                // and take the floor or loop condition from the node directly above.
                if (node && above && level > compLevel) {
                    node->SetCompSum(summary);
                    if (dynamic_cast<TCaFloorViewItem*>(above))
                        node->SetCaFloorCode(facts.FloorCode);
                    else if (dynamic_cast<TCaLoopViewItem*>(above))
                        node->SetCaLoopName(above->GetName());
                }
                // The total is already complete at the first component, because members are taken
                // from the whole summary and not from what has been filed so far. A zero node can
                // therefore be removed right away.
                if (node && above && level == compLevel && !FShowZero && !node->GetCaclResule().isEmpty() &&
                    node->GetTotalQty() == QLatin1String("0")) {
                    // The component is filed no further: the node just removed must not be used.
                    above->Remove(node);
                    break;
                }
                above = node;
            }
        }
    }
}

// Collects the conditions from the levels above the component level and stops there. With the
// order floor, component, loop the context holds the floor alone, so the component node covers the
// components of that floor on every loop.
TCaSubTotalTreeView::TLevelContext TCaSubTotalTreeView::GetLevelContext(TCaComponent* AComp) const
{
    TLevelContext context;
    const TSubTotalCompFacts& facts = Facts(AComp);
    for (const TLevelMarker& marker : FTypeObjectList) {
        if (marker.Kind == lkSummaryList)
            break;
        switch (marker.Kind) {
        case lkFloorList:
            context.HasFloor = true;
            context.FloorCode = facts.FloorCode;
            break;
        case lkSpecList:
            context.HasLoop = true;
            context.LoopText = facts.LoopText;
            break;
        case lkLoopList: context.RootLoop = facts.RootLoop; break;
        default: break;
        }
    }
    return context;
}

// Conditions without a level are cleared explicitly, so a node prepared before does not keep old
// ones.
void TCaSubTotalTreeView::ApplyLevelContext(TCaSubTotalViewItem* ANode, const TLevelContext& AContext) const
{
    if (AContext.HasFloor)
        ANode->SetCaFloorCode(AContext.FloorCode);
    else
        ANode->ClearCaFloor();
    if (AContext.HasLoop)
        ANode->SetCaLoopName(AContext.LoopText);
    else
        ANode->SetCaLoop(nullptr);
    ANode->SetRootLoop(AContext.RootLoop);
}

// Grouping nodes get neither summary nor stored conditions, so they have no members of their own
// and match by name. Called before Add, which sorts and indexes by that name.
void TCaSubTotalTreeView::InitFloorItem(TCaSubTotalViewItem* ANode, const QString& AName, bool AOtherFloor) const
{
    ANode->SetName(AName);
    ANode->IsOtherFloor = AOtherFloor;
    ANode->ClearCaFloor();
    ANode->SetCompSum(nullptr);
    ANode->SetCaLoop(nullptr);
    ANode->SetCaclResule(FCaclResule);
    ANode->SetShowStyle(FExprShowStyle);
}

void TCaSubTotalTreeView::InitLoopItem(TCaSubTotalViewItem* ANode, const QString& AName, bool AOtherFloor) const
{
    InitFloorItem(ANode, AName, AOtherFloor);
}

// The context is that of the component which first caused the node, as are the specification and
// the space type. The answer here is always true; a false one would make GetLevelItem discard the
// node.
bool TCaSubTotalTreeView::InitCompItem(TCaSubTotalViewItem*, TCaSubTotalViewItem* ANode, TCaCompSummary* ASummary,
                                       TCaComponent* AComp, bool AOtherFloor)
{
    ApplyLevelContext(ANode, GetLevelContext(AComp));
    ANode->SetName(ASummary->GetDisplayName());
    ANode->SetCode(SubTotalCodeComp);
    ANode->IsOtherFloor = AOtherFloor;
    ANode->SetCompSum(ASummary);
    ANode->SetCaclResule(FCaclResule);
    ANode->SetCompSpec(AComp->GetCompSpec());
    ANode->SetShowStyle(FExprShowStyle);
    ANode->SetSpaceType(TransSpaceStr(Facts(AComp).FloorCode));
    return true;
}

// Finds the component's node on this level among the parent's children or makes it. New nodes stay
// in a smart pointer until the parent has accepted them. Null means that the level has no place
// for the component or the parent refused the node.
TCaSubTotalViewItem* TCaSubTotalTreeView::GetLevelItem(TCaCompSummary* ASummary, TCaSubTotalViewItem* AParent,
                                                       TCaComponent* AComp, int ALevel, bool AOtherFloor)
{
    if (ALevel < 0 || ALevel >= int(FTypeObjectList.size()) || !AParent)
        return nullptr;
    const bool extended = ClassName() == QLatin1String("TCaSubTotalTreeViewEx");
    const TSubTotalCompFacts& facts = Facts(AComp);
    switch (FTypeObjectList[size_t(ALevel)].Kind) {
    case lkFloorList: {
        const QString& name = facts.FloorText;
        if (TCaSubTotalViewItem* node = AParent->GetItemByName(name))
            return node;
        auto node = std::make_unique<TCaFloorViewItem>();
        node->SetView(this);
        // The view type is read by the node's own Add, so it decides how its children are ordered,
        // not where the node itself goes.
        if (extended)
            node->SetViewType(vtComposition);
        InitFloorItem(node.get(), name, AOtherFloor);
        TCaSubTotalViewItem* raw = node.get();
        if (AParent->Add(raw) < 0)
            return nullptr;
        (void)node.release();
        return raw;
    }
    case lkSpecList: {
        const QString& name = facts.LoopText;
        TCaLoop* loop = facts.Loop;
        if (TCaSubTotalViewItem* node = AParent->GetItemByName(name)) {
            // The node was made for a component without a loop number and sorted accordingly. It
            // is taken out, given the number now known and added again to reach its right place.
            // While it is outside the tree, the smart pointer owns it and destroys it if Add
            // refuses.
            if (node->GetLoopSN().isEmpty()) {
                std::unique_ptr<TObject> taken(AParent->Extract(node));
                if (loop)
                    node->SetLoopSN(GetLoopSN(loop->GetSpec(), loop));
                if (AParent->Add(node) >= 0)
                    (void)taken.release();
                else
                    return nullptr;
            }
            return node;
        }
        auto node = std::make_unique<TCaLoopViewItem>();
        node->SetView(this);
        if (extended)
            node->SetViewType(vtComposition);
        InitLoopItem(node.get(), name, AOtherFloor);
        if (loop)
            node->SetLoopSN(GetLoopSN(loop->GetSpec(), loop));
        TCaSubTotalViewItem* raw = node.get();
        if (AParent->Add(raw) < 0)
            return nullptr;
        (void)node.release();
        return raw;
    }
    case lkLoopList: {
        TCaLoop* root = facts.RootLoop;
        // Components without a loop have no root loop; BuildTreeData decides what a missing node
        // means.
        if (!root)
            return nullptr;
        const QString name = root->GetCode();
        if (TCaSubTotalViewItem* node = AParent->GetItemByName(name))
            return node;
        auto node = std::make_unique<TCaLoopViewItem>();
        node->SetView(this);
        if (extended)
            node->SetViewType(vtComposition);
        InitLoopItem(node.get(), name, AOtherFloor);
        // Replaces the code the constructor set, so that IsCondition compares the root loop and
        // not the loop text.
        node->SetCode(SubTotalCodeRootLoop);
        node->SetLoopSN(GetLoopSN(root->GetSpec(), root));
        TCaSubTotalViewItem* raw = node.get();
        if (AParent->Add(raw) < 0)
            return nullptr;
        (void)node.release();
        return raw;
    }
    case lkSummaryList: {
        TCaSubTotalViewItem* node = FUseCustomData
                                        ? AParent->GetItemByCompSum(ASummary)
                                        : AParent->GetItemByNameAndIdPath(ASummary->GetDisplayName(),
                                                                          AComp->GetCompSummaryIDPath());
        // On the top level there is no floor or loop above to compare, so the summary alone
        // decides.
        if (node && ALevel == 0)
            return node;
        if (node) {
            // A node is shared when each condition it carries fits this component. Floors with
            // different codes can have the same name and thus the same parent, and their
            // components need separate nodes. A level loop node is not reused as a component node.
            const bool reuse = (!node->HasCaFloor() || node->GetCaFloorCode() == facts.FloorCode) &&
                               (!node->HasCaLoop() || node->GetCaLoopName() == facts.LoopText) &&
                               !node->GetCurLevelLoop();
            if (!reuse)
                node = nullptr;
        }
        if (!node) {
            auto fresh = std::make_unique<TCaSubTotalViewItem>();
            fresh->SetView(this);
            if (extended) {
                fresh->SetViewType(vtComposition);
                fresh->SetFlag(true);
            }
            // The owner is set ahead of Add so that it is already known while the node is being
            // filled.
            fresh->SetOwner(AParent);
            if (!InitCompItem(AParent, fresh.get(), ASummary, AComp, AOtherFloor))
                return nullptr;
            node = fresh.get();
            if (AParent->Add(node) < 0)
                return nullptr;
            (void)fresh.release();
        }
        if (!FSortTypeList.isEmpty() && FSortTypeList.first() == QStringLiteral("按回路分级统计"))
            AddLevelLoopItems(node->GetRootLoop(), node, ASummary, AComp, AOtherFloor);
        return node;
    }
    default: return nullptr;
    }
}

// Builds a chain of nodes below the component node, one for each loop on the component's path,
// starting under the root loop. Existing nodes are reused, and the walk ends when the path has no
// further loop. A component without a root loop gets no chain.
void TCaSubTotalTreeView::AddLevelLoopItems(TCaLoop* ALoop, TCaSubTotalViewItem* ANode, TCaCompSummary* ASummary,
                                            TCaComponent* AComp, bool AOtherFloor)
{
    const TLevelContext context = GetLevelContext(AComp);
    const QStringList pieces = Facts(AComp).LoopText.split(QLatin1Char('/'));
    TCaLoop* loop = ALoop;
    TCaSubTotalViewItem* node = ANode;
    while (loop && node) {
        // Looks for the current loop among the pieces, leaving out the last one, so that there is
        // a following piece to read.
        int at = -1;
        for (int i = 0; i + 1 < pieces.size(); ++i)
            if (pieces.at(i) == loop->GetCombinName()) {
                at = i;
                break;
            }
        if (at < 0)
            return;
        int next = at + 1;
        QString candidate = pieces.at(next);
        TCaLoop* sub = loop->GetLoopByCode(candidate);
        // A loop code can itself contain the separator, so pieces are joined until a loop is
        // found. For "N1/WL/3" below N1, "WL" is tried first and then "WL/3"; when the pieces run
        // out without a hit, the chain ends.
        while (!sub) {
            if (++next >= pieces.size())
                return;
            candidate += QLatin1Char('/') + pieces.at(next);
            sub = loop->GetLoopByCode(candidate);
        }
        // The code found serves as the node name, so later components of the same loop come to
        // this node.
        TCaSubTotalViewItem* child = node->GetItemByName(candidate);
        if (!child) {
            auto fresh = std::make_unique<TCaSubTotalViewItem>();
            fresh->SetView(this);
            fresh->SetName(candidate);
            fresh->SetCode(SubTotalCodeLevelLoop);
            fresh->IsOtherFloor = AOtherFloor;
            ApplyLevelContext(fresh.get(), context);
            fresh->SetCompSum(ASummary);
            fresh->SetCaclResule(FCaclResule);
            // Narrows the members to components on this loop or below it, so a node's total
            // includes the totals of the loops nested in it.
            fresh->SetCurLevelLoop(sub);
            fresh->SetCompSpec(AComp->GetCompSpec());
            fresh->SetShowStyle(FExprShowStyle);
            fresh->SetSpaceType(TransSpaceStr(Facts(AComp).FloorCode));
            child = fresh.get();
            if (node->Add(child) < 0)
                return;
            (void)fresh.release();
        }
        loop = sub;
        node = child;
    }
}
