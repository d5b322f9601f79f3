/*
 * Builds the subtotal tree around component sets, so that a combined component stands as a node
 * with its parts beneath it, and adds up what such a node covers. The view turns the chosen levels
 * into markers that end with the summary list and the set list, then walks the sets: a combined
 * component descends the markers to CombinedItem, a plain one goes through the base view's level
 * items and has its sub-components filed in turn. A node keeps its set, traits of the component it
 * was made from, and a list of components from outside the set. Calculation text and total come
 * from one walk over these two sources; unit and floor number read the same sources, and the
 * results are cached on first use. A second view instead hangs one child per calculation result
 * under each component.
 */
#include "BusiModel/quantities/unCaSubTotalTreeViewEx.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QStringBuilder>

using namespace SubTotal;

namespace {

// Stands in for a calculation text that could not be made; GetTotalQty looks for it inside the
// text, so both places must use the same words.
const QString ErrorText = QStringLiteral("错误");

TCaComponent* CompOf(TObject* AObj) { return dynamic_cast<TCaComponent*>(AObj); }

// A component without a parameter list yields an empty text, which compares equal to a node trait
// that was read as empty in the same way.
QString ResultOf(TCaComponent* AComp, const QString& ACode)
{
    TCaCompParamList* params = AComp->GetParamList();
    return params ? params->GetParamResultByCode(ACode) : QString();
}

// Gives the flag as text so that it can be compared with the lay type stored on a node like the
// other traits.
QString LayTypeOf(TCaComponent* AComp) { return AComp->GetIsOutLay() ? QStringLiteral("-1") : QStringLiteral("0"); }

// nullptr for a sub-component of another class; the callers test for it and pass over such parts.
TCaComponent* SubOf(TCaComponent* AComp, int AIndex) { return dynamic_cast<TCaComponent*>(AComp->GetSubComp(AIndex)); }

// A missing set contains nothing, so a component is then treated as one from outside the set.
bool ContainsComp(TCaComponentSet* ASet, TObject* AComp) { return ASet && ASet->IndexOf(AComp) >= 0; }

} // namespace

// === TCaSubTotalViewItemEx ===============================================================================

TCaSubTotalViewItemEx::TCaSubTotalViewItemEx() { FFilterByCompositon = true; }

TCaSubTotalViewItemEx::~TCaSubTotalViewItemEx() = default;

// Keeps each component once, because the second pass of WalkContributions visits every entry and a
// duplicate would be added to the total twice. The list holds plain pointers and does not own
// them.
void TCaSubTotalViewItemEx::AddOtherObject(TObject* AComp)
{
    if (AComp && std::find(FAnthoerObj.begin(), FAnthoerObj.end(), AComp) == FAnthoerObj.end())
        FAnthoerObj.push_back(AComp);
}

// Looks the summary up by its id path on every call instead of using the pointer the base class
// holds. Without a path, a view or a project object that can search by path the answer is nullptr.
TCaCompSummary* TCaSubTotalViewItemEx::GetCompSum() const
{
    if (FCompSumIDPath.isEmpty() || !FView)
        return nullptr;
    auto* find = dynamic_cast<ICaIDItem*>(FView->GetPrjObject());
    return find ? dynamic_cast<TCaCompSummary*>(find->FindItemByIDPath(FCompSumIDPath)) : nullptr;
}

// Tests in order: the space type in a budget project, the node's own match, the direction and
// specification of a node split by direction, and last the acceptance of a combined component
// through one of its parts. An object that is no component is refused.
bool TCaSubTotalViewItemEx::IsMemberComp(TObject* AComp)
{
    TCaComponent* comp = CompOf(AComp);
    if (!comp)
        return false;
    // A budget project's nodes stand apart by space type even where one summary holds
    // components of several (it was filed before the project became one).
    if (!GetSpaceType().isEmpty() && FView)
        if (ICaProject* prj = Supports<ICaProject>(FView->GetPrjObject());
            prj && prj->PrjIsBudget() && TCaSubTotalTreeView::TransSpaceStr(FactsOf(comp).FloorCode) != GetSpaceType())
            return false;
    // The parts of a combined component that the node covers as one of its other components
    // are what the node counts: the composition test would leave them to nobody.
    const std::vector<TObject*>& others = SecondPassList();
    // Only the direct owner is looked up: a part two levels below a listed component takes the
    // ordinary composition test.
    const bool partOfOther = std::find(others.begin(), others.end(), comp->GetOwner()) != others.end();
    bool result = partOfOther ? MatchesNode(comp) : TCaSubTotalViewItem::IsMemberComp(comp);
    // CombinedItem sets this flag when components of one name have different templates. From then
    // on the node must refuse the other directions, as they have a node of their own and would
    // otherwise be counted in both.
    if (result && FCalcByCompDirect)
        result = comp->GetCompDirect() == FCompDirect && comp->GetCompSpec() == GetCompSpec();
    // What goes on from here is a refused component that has sub-components; a refused component
    // without any is finally out.
    if (result || comp->Count() == 0)
        return result;
    // Only an active filter accepts a combined component through its sub-component of the
    // node's name.
    TCaComponent* sub = nullptr;
    for (int i = 0; i < comp->Count() && !sub; ++i)
        if (TCaComponent* s = SubOf(comp, i); s && s->GetSpecialName() == GetName())
            sub = s;
    // Without a filter, or with an empty one, the refusal above stands.
    if (!sub || !FFilter || FFilter->Count() == 0)
        return false;
    // The filter is asked about the part, while the floor, loop and root loop below are read from
    // the combined component that holds it.
    if (!FFilter->Filter(sub))
        return false;
    if (HasCaFloor() && comp->GetFloor() != GetCaFloorCode())
        return false;
    if (HasCaLoop() && comp->GetLoop() != GetCaLoopName())
        return false;
    if (GetRootLoop() && RootLoopOf(LoopOf(comp)) != GetRootLoop())
        return false;
    return true;
}

// A node with children covers the components of its set and of its other list; a leaf covers
// components without sub-components by name. Both also require the node's floor and loop.
bool TCaSubTotalViewItemEx::HasComponent(TObject* AComp)
{
    TCaComponent* comp = CompOf(AComp);
    if (!comp)
        return false;
    // A node without a floor or loop sets no condition there. With floor F1 and no loop, a
    // component on F1 passes whatever its loop is.
    const bool floorLoop = (!HasCaFloor() || GetCaFloorCode() == comp->GetFloor()) &&
                           (!HasCaLoop() || GetCaLoopName() == comp->GetLoop());
    if (Count() > 0) {
        // Compares the exact class name, so a node of a derived class that has children answers
        // false.
        if (ClassName() != QLatin1String("TCaSubTotalViewItemEx"))
            return false;
        const bool covered = ContainsComp(FComponentSet, comp) ||
                             std::find(FAnthoerObj.begin(), FAnthoerObj.end(), comp) != FAnthoerObj.end();
        return covered && floorLoop;
    }
    if (comp->Count() > 0)
        return false;
    // The node's name has to contain the component's name, not equal it: a node "AB" covers a
    // component "A", a node "A" does not cover "AB".
    return GetName().contains(comp->GetName()) && floorLoop;
}

// Falls back on the set when the base class finds nothing. The first member component of the set
// decides: a node with children returns it, a leaf returns its first sub-component whose name
// occurs in the node's name, or nullptr when there is none.
TObject* TCaSubTotalViewItemEx::GetFirstComponent()
{
    if (TObject* first = TCaSubTotalViewItem::GetFirstComponent())
        return first;
    if (!FComponentSet)
        return nullptr;
    for (int i = 0; i < FComponentSet->Count(); ++i) {
        TCaComponent* comp = CompOf(FComponentSet->GetItem(i));
        if (!comp || !IsMemberComp(comp))
            continue;
        if (Count() > 0)
            return comp;
        for (int j = 0; j < comp->Count(); ++j)
            if (TCaComponent* sub = SubOf(comp, j); sub && GetName().contains(sub->GetName()))
                return sub;
        return nullptr;
    }
    return nullptr;
}

// Also stores the filter on the node, where IsMemberComp reads it afterwards. A null filter clears
// the stored one and answers true without looking at components or children.
bool TCaSubTotalViewItemEx::HasChildComponentByFilter(TFilterCondList* AFilterList)
{
    FFilter = AFilterList;
    if (!AFilterList)
        return true;
    if (TCaCompSummary* summary = GetCompSum())
        for (int i = 0; i < summary->CompCount(); ++i) {
            TCaComponent* comp = CompOf(summary->GetComp(i));
            if (!comp || !AFilterList->Filter(comp))
                continue;
            // For a component-name node passing the filter is not enough: the component must also
            // be selected on the drawing. Other nodes accept the first component that passes.
            if (GetCode() != SubTotalCodeComp || TCaSubTotalTreeViewEx::SelectedOnDrawing(comp))
                return true;
        }
    for (int i = 0; i < Count(); ++i)
        if (GetNode(i)->HasChildComponentByFilter(AFilterList))
            return true;
    return false;
}

// Sorts out components before the membership test. The drawing selection counts in the first pass
// alone, and there only when the view works on custom data.
bool TCaSubTotalViewItemEx::Skipped(TCaComponent* AComp, bool AFirstPass)
{
    if (AFirstPass && FView && FView->GetUseCustomData() && !TCaSubTotalTreeViewEx::SelectedOnDrawing(AComp))
        return true;
    // Two summaries may hold components of one name; the id path keeps the other summary's
    // components out of this node.
    if (AComp->GetSpecialName() == GetName() && AComp->GetCompSummaryIDPath() != FCompSumIDPath)
        return true;
    // Once a node has a wiring type, having children makes it skip every component, so the amounts
    // then appear on its leaves. A leaf skips just the components of another wiring type.
    if (!FWiringType.isEmpty() && (ResultOf(AComp, QStringLiteral("配线形式")) != FWiringType || Count() > 0))
        return true;
    return false;
}

// CombinedItem adds outside components to the combined node alone, so a leaf beneath it has to
// read its owner's list. A leaf whose owner is of another class uses its own list.
const std::vector<TObject*>& TCaSubTotalViewItemEx::SecondPassList() const
{
    if (Count() > 0)
        return FAnthoerObj;
    if (auto* owner = dynamic_cast<TCaSubTotalViewItemEx*>(GetOwner()))
        return owner->FAnthoerObj;
    return FAnthoerObj;
}

// Visits the parts that bear the node's name and belong to its summary, at whatever depth they
// lie. The tests are repeated at each level entered, so an intermediate component that differs in
// wiring type, vertical channel, over-height or lay type cuts off everything below it.
void TCaSubTotalViewItemEx::NestedPart(TCaComponent* AComp, bool AForExpr, const std::function<void(TCaComponent*)>& AVisit)
{
    if (ResultOf(AComp, QStringLiteral("配线形式")) != FWiringType ||
        ResultOf(AComp, QStringLiteral("是否竖直通道")) != FVertChannelsType ||
        ResultOf(AComp, QStringLiteral("是否超高")) != FOverHeight || LayTypeOf(AComp) != FLayType)
        return;
    for (int i = 0; i < AComp->Count(); ++i) {
        TCaComponent* sub = SubOf(AComp, i);
        if (!sub)
            continue;
        if (sub->GetSpecialName() == GetName()) {
            // A part of the node's name from another summary is neither visited nor searched
            // further.
            if (sub->GetCompSummaryIDPath() == FCompSumIDPath) {
                AVisit(sub);
                // The calculation text goes on below a part already visited, while the total stops
                // there.
                if (AForExpr && sub->Count() > 0)
                    NestedPart(sub, AForExpr, AVisit);
            }
        } else {
            // A part of another name contributes nothing itself but may hold matching parts
            // further down.
            NestedPart(sub, AForExpr, AVisit);
        }
    }
}

// Calls AVisit for each contributing component: first through the component set, then through the
// components from outside it. GetCalcExpr and GetTotalQty both use this walk, so a change to its
// conditions shifts the text and the total together; AForExpr marks the few places where they
// differ.
void TCaSubTotalViewItemEx::WalkContributions(bool AForExpr, const std::function<void(TCaComponent*)>& AVisit)
{
    auto* owner = dynamic_cast<TCaSubTotalViewItemEx*>(GetOwner());
    // The node made for the combined component; a sub-component node under it counts the parts
    // of that component's summary only, as parts of several summaries may share one summary.
    const TCaSubTotalViewItemEx* top = this;
    // Climbs while the owner is of this class and so stops below a floor, loop or root node. For a
    // combined node itself top equals this, and the summary test in the loop does not apply.
    while (auto* up = dynamic_cast<const TCaSubTotalViewItemEx*>(top->GetOwner()))
        top = up;
    // Stays set for the rest of the set once a component of another name has been accepted, which
    // shuts off the search through the owner's list below.
    bool metCombined = false;
    for (int i = 0; FComponentSet && i < FComponentSet->Count(); ++i) {
        TCaComponent* comp = CompOf(FComponentSet->GetItem(i));
        if (!comp || Skipped(comp, true) || !IsMemberComp(comp))
            continue;
        // Example: the top node has summary path P1 and this node is a part of it. A set component
        // of another name with path P2 is passed over, although it may hold a part of the same
        // name and summary.
        if (top != this && comp->GetSpecialName() != GetName() && comp->GetCompSummaryIDPath() != top->FCompSumIDPath)
            continue;
        if (comp->GetSpecialName() == GetName()) {
            AVisit(comp);
        } else {
            metCombined = true;
        }
        // Runs for same-named components too, since a component may contain further parts of the
        // node's name.
        NestedPart(comp, AForExpr, AVisit);
        // The text compares the special name and the total the plain name; the two differ for
        // components whose special name is not their name.
        const QString own = AForExpr ? comp->GetSpecialName() : comp->GetName();
        // Serves a leaf whose own component stands directly in the set: matching parts of the
        // owner's outside components are added, as long as no combined component was met before.
        if (owner && own == GetName() && !metCombined && Count() == 0)
            for (TObject* obj : owner->FAnthoerObj) {
                TCaComponent* other = CompOf(obj);
                if (!other || (!FWiringType.isEmpty() && ResultOf(other, QStringLiteral("配线形式")) != FWiringType))
                    continue;
                for (int j = 0; j < other->Count(); ++j)
                    if (TCaComponent* sub = SubOf(other, j);
                        sub && sub->GetSpecialName() == GetName() && sub->GetCompSummaryIDPath() == FCompSumIDPath &&
                        IsMemberComp(sub))
                        AVisit(sub);
            }
    }
    // The second pass takes the outside components, for which the drawing selection is not asked.
    for (TObject* obj : SecondPassList()) {
        TCaComponent* comp = CompOf(obj);
        if (!comp || Skipped(comp, false))
            continue;
        if (comp->GetSpecialName() == GetName() && IsMemberComp(comp))
            AVisit(comp);
        for (int j = 0; j < comp->Count(); ++j) {
            TCaComponent* sub = SubOf(comp, j);
            if (!sub || (sub->GetSpecialName() == GetName() && sub->GetCompSummaryIDPath() != FCompSumIDPath) ||
                !IsMemberComp(sub))
                continue;
            // A direct part of the node's name counts without the four trait tests; a part of
            // another name is searched by NestedPart, which applies them.
            if (sub->GetSpecialName() == GetName())
                AVisit(sub);
            else if (sub->Count() > 0)
                NestedPart(sub, AForExpr, AVisit);
        }
    }
}

// The text is built once and then kept until the caches are emptied. After an exception the error
// text is returned but not cached, so the next call tries again.
QString TCaSubTotalViewItemEx::GetCalcExpr()
{
    if (FCalcExpr.Calced)
        return FCalcExpr.Result;
    // The expression object outlives the call, so terms left by an earlier or failed attempt must
    // go before new ones are added.
    GetRemarkExpr()->Clear();
    try {
        WalkContributions(true, [this](TCaComponent* AComp) { AddComponentExpr(AComp, FCaclResule); });
        FCalcExpr = {GetRemarkExpr()->GetRemarkExpr(), true};
    } catch (const std::exception&) {
        return ErrorText;
    }
    return FCalcExpr.Result;
}

// Adds up the same contributions as the calculation text, but from each component's own result. A
// result that is no number counts as 0: "1.5", "" and "2" give 3.5.
QString TCaSubTotalViewItemEx::GetTotalQty()
{
    if (FTotalQty.Calced)
        return FTotalQty.Result;
    double sum = 0;
    WalkContributions(false, [this, &sum](TCaComponent* AComp) {
        sum += StrToFloatDef(AComp->GetTotalCalcResult(FCaclResule), 0);
    });
    QString total = FloatToStr(RoundFloat(sum, -6));
    // Asks for the text after the sum is known, which may start a second walk. If the text holds
    // the error mark, the sum is dropped and the mark is cached as the total.
    if (GetCalcExpr().contains(ErrorText))
        total = ErrorText;
    FTotalQty = {total, true};
    return total;
}

// Searches depth first for the unit. A component of the node's name gives its own unit, even an
// empty one, without a look at its parts; otherwise the first non-empty unit among the parts is
// taken. Parts of another name are entered only when they have parts themselves.
QString TCaSubTotalViewItemEx::UnitOf(TCaComponent* AComp, bool AAccepted)
{
    if (!AAccepted)
        return QString();
    if (AComp->GetSpecialName() == GetName())
        return AComp->GetParamUnit(FCaclResule);
    QString units;
    for (int i = 0; i < AComp->Count() && units.isEmpty(); ++i)
        if (TCaComponent* sub = SubOf(AComp, i))
            units = UnitOf(sub, sub->GetSpecialName() == GetName() || sub->Count() > 0);
    return units;
}

// The first non-empty unit wins, with the set searched before the outside components. An empty
// outcome is cached as well, so the search is not repeated.
QString TCaSubTotalViewItemEx::GetUnits()
{
    if (FUnits.Calced)
        return FUnits.Result;
    QString units;
    for (int i = 0; FComponentSet && i < FComponentSet->Count() && units.isEmpty(); ++i)
        if (TCaComponent* comp = CompOf(FComponentSet->GetItem(i)))
            units = UnitOf(comp, IsMemberComp(comp));
    for (TObject* obj : SecondPassList()) {
        if (!units.isEmpty())
            break;
        TCaComponent* comp = CompOf(obj);
        if (!comp)
            continue;
        if (comp->GetSpecialName() == GetName() && IsMemberComp(comp)) {
            units = comp->GetParamUnit(FCaclResule);
            // The parts of this component are not searched even if its unit is empty; the check at
            // the loop's head then decides whether the next component is tried.
            continue;
        }
        for (int j = 0; j < comp->Count() && units.isEmpty(); ++j)
            if (TCaComponent* sub = SubOf(comp, j))
                units = UnitOf(sub, IsMemberComp(sub));
    }
    FUnits = {units, true};
    return units;
}

// Takes the number from the first member found. The outside components are consulted only when the
// set is missing or empty: a filled set without a member component gives an empty text.
QString TCaSubTotalViewItemEx::GetFloorNum()
{
    if (FFloorNum.Calced)
        return FFloorNum.Result;
    QString num;
    if (FComponentSet && FComponentSet->Count() > 0) {
        for (int i = 0; i < FComponentSet->Count(); ++i)
            if (TCaComponent* comp = CompOf(FComponentSet->GetItem(i)); comp && IsMemberComp(comp)) {
                num = IntToStr(comp->GetFloorNum());
                break;
            }
    } else {
        for (TObject* obj : SecondPassList()) {
            TCaComponent* comp = CompOf(obj);
            if (!comp || !IsMemberComp(comp))
                continue;
            // The component itself is preferred to its parts, and of the parts only the direct
            // ones are looked at.
            TCaComponent* found = comp->GetSpecialName() == GetName() ? comp : nullptr;
            for (int j = 0; !found && j < comp->Count(); ++j)
                if (TCaComponent* sub = SubOf(comp, j); sub && sub->GetSpecialName() == GetName() && IsMemberComp(sub))
                    found = sub;
            if (found) {
                num = IntToStr(found->GetFloorNum());
                break;
            }
        }
    }
    FFloorNum = {num, true};
    return num;
}

// === TCaSubTotalTreeViewEx ===============================================================================

bool TCaSubTotalTreeViewEx::SelectedOnDrawing(TCaComponent* AComp)
{
    // Selection is read from the first section shape of the root component, so all parts of one
    // root share the answer. Any missing link in the chain means not selected.
    auto* root = AComp ? dynamic_cast<TCaComponent*>(AComp->GetRootComp()) : nullptr;
    TCaSectionShapeList* sections = root ? root->GetSectionShapeList() : nullptr;
    TCaSectionShape* section = sections && sections->Count() > 0 ? sections->GetSection(0) : nullptr;
    TCaDigitizerShape* shape = section ? section->GetDigitizerShape() : nullptr;
    return shape && shape->GetSelected();
}

// Compares templates by the names of their direct parts, whatever their order: A, B matches B, A,
// while A, B against A, B, C already fails on the count. A missing template matches nothing, not
// even another missing one.
bool TCaSubTotalTreeViewEx::TemplatesMatch(const TCaBaseComponent* AFirst, const TCaBaseComponent* ASecond)
{
    if (!AFirst || !ASecond || AFirst->Count() != ASecond->Count())
        return false;
    for (int i = 0; i < AFirst->Count(); ++i) {
        const QString name = AFirst->GetSubComp(i)->GetName();
        bool found = false;
        for (int j = 0; j < ASecond->Count() && !found; ++j)
            found = ASecond->GetSubComp(j)->GetName() == name;
        if (!found)
            return false;
    }
    return true;
}

// With custom data the sets come from the last marker, so InitTypeObjectList must have run and
// must keep the set list at the end.
TObject* TCaSubTotalTreeViewEx::SetList() const
{
    if (FUseCustomData)
        return FTypeObjectList.empty() ? nullptr : FTypeObjectList.back().Source;
    ICaProject* prj = Project();
    return prj ? prj->GetComponentSetList() : nullptr;
}

// Turns the chosen level names into markers in the user's order. Names without a branch here add
// no marker; the summary list and the set list are added whatever was chosen.
void TCaSubTotalTreeViewEx::InitTypeObjectList()
{
    FTypeObjectList.clear();
    for (const QString& name : FSortTypeList) {
        if (name == QStringLiteral("楼层"))
            FTypeObjectList.push_back({lkFloorList, ProjectFloorList()});
        else if (name == QStringLiteral("回路"))
            FTypeObjectList.push_back({lkSpecList, ProjectSpecList()});
        else if (name == QStringLiteral("按回路根节点统计"))
            FTypeObjectList.push_back({lkLoopList, ProjectCurLoopList()});
    }
    // The order of these last two markers is relied on elsewhere: SummaryOf reads the one before
    // the end as the summary list, SetList the end as the set list.
    FTypeObjectList.push_back({lkSummaryList, FDataObject});
    TObject* sets = nullptr;
    // The handler fills in the list. Without a handler the marker's source stays nullptr, and
    // BuildTreeData then adds no nodes.
    if (FUseCustomData) {
        if (OnGetCustomData)
            OnGetCustomData(sets);
    } else if (ICaProject* prj = Project()) {
        sets = prj->GetComponentSetList();
    }
    FTypeObjectList.push_back({lkCompSetList, sets});
}

// With the filter switched off every component passes, checked result or not.
bool TCaSubTotalTreeViewEx::PassesResultFilter(TCaComponent* AComp) const
{
    return !FFilterComponentByCalcRes || HasCheckedCalcResult(AComp);
}

// With custom data the summary is sought in the bound list, otherwise through the id path in the
// project. nullptr means that FilePlain makes no nodes for the component itself.
TCaCompSummary* TCaSubTotalTreeViewEx::SummaryOf(TCaComponent* AComp) const
{
    if (FUseCustomData) {
        if (FTypeObjectList.size() < 2)
            return nullptr;
        auto* list = dynamic_cast<TCaCompSummaryList*>(FTypeObjectList[FTypeObjectList.size() - 2].Source);
        return list ? list->SummaryOf(AComp) : nullptr;
    }
    auto* find = dynamic_cast<ICaIDItem*>(FPrjObject);
    return find ? dynamic_cast<TCaCompSummary*>(find->FindItemByIDPath(AComp->GetCompSummaryIDPath())) : nullptr;
}

// Walks every component of every set and files it by the kind of its set. The root gets its view
// and view type before the sets are tested, so it is prepared even when there is nothing to file.
void TCaSubTotalTreeViewEx::BuildTreeData(TCaSubTotalViewItem* AParent)
{
    if (FTypeObjectList.empty())
        return;
    ReadShowZero();
    auto* sets = dynamic_cast<IList*>(SetList());
    AParent->SetViewType(vtComposition);
    AParent->SetView(this);
    if (!sets)
        return;
    for (int i = 0; i < sets->Count(); ++i) {
        auto* set = dynamic_cast<TCaComponentSet*>(sets->GetItem(i));
        if (!set)
            continue;
        const bool combined = set->GetIsCombinedComp();
        for (int j = 0; j < set->Count(); ++j) {
            TCaComponent* comp = CompOf(set->GetItem(j));
            if (!comp)
                continue;
            if (combined) {
                bool passes = PassesResultFilter(comp);
                // A combined component also passes when one of its direct parts has the checked
                // result, since the amount may come from the part alone.
                for (int k = 0; !passes && k < comp->Count(); ++k)
                    passes = HasCheckedCalcResult(comp->GetSubComp(k));
                // Ends the whole set, not just this component; in a plain set a component that
                // fails is merely passed over.
                if (!passes)
                    break;
                FileCombined(comp, set, AParent);
            } else if (PassesResultFilter(comp)) {
                (void)FilePlain(comp, AParent);
            }
        }
    }
}

// Makes or finds one node per marker, each the parent of the next. For floor, loop, summary and
// set markers the path is root, floor node, loop node, combined node.
void TCaSubTotalTreeViewEx::FileCombined(TCaComponent* AComp, TCaComponentSet* ASet, TCaSubTotalViewItem* ARoot)
{
    const bool otherFloor = IsOtherFloorCode(AComp->GetFloor());
    TCaSubTotalViewItem* parent = ARoot;
    for (const TLevelMarker& marker : FTypeObjectList) {
        if (marker.Kind == lkSummaryList)
            continue;
        TCaSubTotalViewItem* node = ExLevelItem(marker, AComp, ASet, parent, otherFloor);
        // A level that yields no node, such as the root loop of a component without a loop, sends
        // the next level back to the root.
        parent = node ? node : ARoot;
    }
}

// Files the component under its summary levels and then its sub-components, each starting from the
// root again. False means that the result filter refused it; a missing summary still gives true
// and the sub-components are filed.
bool TCaSubTotalTreeViewEx::FilePlain(TCaComponent* AComp, TCaSubTotalViewItem* ARoot)
{
    if (!PassesResultFilter(AComp))
        return false;
    if (TCaCompSummary* summary = SummaryOf(AComp)) {
        const bool otherFloor = IsOtherFloorCode(AComp->GetFloor());
        TCaSubTotalViewItem* parent = ARoot;
        bool first = true;
        for (int level = 0; level < int(FTypeObjectList.size()); ++level) {
            // The base view's GetLevelItem builds these levels; the set marker has no place for a
            // plain component.
            if (FTypeObjectList[size_t(level)].Kind == lkCompSetList)
                continue;
            TCaSubTotalViewItem* node = GetLevelItem(summary, parent, AComp, level, otherFloor);
            // Only the first node made or found on the path is marked as a composition node.
            if (node && first) {
                node->SetViewType(vtComposition);
                first = false;
            }
            parent = node ? node : ARoot;
        }
    }
    ICaProject* prj = Project();
    auto* projectSets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    for (int i = 0; i < AComp->Count(); ++i) {
        TCaComponent* sub = SubOf(AComp, i);
        if (!sub)
            continue;
        TCaComponentSet* set = projectSets ? projectSets->FindItemByNameAndSpec(sub->GetName(), sub->GetCompSpec()) : nullptr;
        // The set is used only when name and specification agree exactly, whatever the lookup
        // itself accepts as a match.
        if (set && (set->GetName() != sub->GetName() || set->GetCompSpec() != sub->GetCompSpec()))
            set = nullptr;
        // A sub-component that is itself combined goes the combined way and so gets a node with
        // its own parts. The first one refused by the filter ends the loop over the remaining
        // sub-components.
        if (set && set->GetIsCombinedComp()) {
            if (!PassesResultFilter(sub))
                break;
            FileCombined(sub, set, ARoot);
        } else if (!FilePlain(sub, ARoot)) {
            break;
        }
    }
    return true;
}

// Returns the child of AParent for this level, making it when absent. Each new node is fully named
// before Add, because the parent indexes its children by the name they have at that moment.
TCaSubTotalViewItem* TCaSubTotalTreeViewEx::ExLevelItem(const TLevelMarker& AMarker, TCaComponent* AComp,
                                                        TCaComponentSet* ASet, TCaSubTotalViewItem* AParent,
                                                        bool AOtherFloor)
{
    switch (AMarker.Kind) {
    case lkFloorList: {
        const QString name = FloorTextOf(AComp);
        if (TCaSubTotalViewItem* node = AParent->GetItemByName(name))
            return node;
        auto node = std::make_unique<TCaFloorViewItem>();
        node->SetView(this);
        node->SetViewType(vtComposition);
        InitFloorItem(node.get(), name, AOtherFloor);
        TCaSubTotalViewItem* raw = node.get();
        // Add takes ownership only when it succeeds. On -1 the unique_ptr still holds the node and
        // destroys it; after success it must be released, or the node would be deleted twice.
        if (AParent->Add(raw) < 0)
            return nullptr;
        (void)node.release();
        return raw;
    }
    case lkSpecList: {
        const QString name = AComp->GetLoop();
        if (TCaSubTotalViewItem* node = AParent->GetItemByName(name)) {
            // An existing loop node is initialised again with the current component's floor flag,
            // unlike an existing floor node.
            InitLoopItem(node, name, AOtherFloor);
            return node;
        }
        auto node = std::make_unique<TCaLoopViewItem>();
        node->SetView(this);
        node->SetViewType(vtComposition);
        InitLoopItem(node.get(), name, AOtherFloor);
        // The loop number has to be in place before Add, which can order nodes by it. A component
        // without a loop object leaves it empty.
        if (TCaLoop* loop = LoopOf(AComp))
            node->SetLoopSN(GetLoopSN(loop->GetSpec(), loop));
        TCaSubTotalViewItem* raw = node.get();
        if (AParent->Add(raw) < 0)
            return nullptr;
        (void)node.release();
        return raw;
    }
    case lkLoopList: {
        TCaLoop* root = RootLoopOf(LoopOf(AComp));
        // Without a loop there is no root to name the node by; FileCombined then continues at the
        // tree's root.
        if (!root)
            return nullptr;
        if (TCaSubTotalViewItem* node = AParent->GetItemByName(root->GetCode()))
            return node;
        auto node = std::make_unique<TCaSubTotalViewItem>();
        node->SetView(this);
        node->SetViewType(vtComposition);
        InitLoopItem(node.get(), root->GetCode(), AOtherFloor);
        // Set after InitLoopItem so that the root-loop code is the one that remains.
        node->SetCode(SubTotalCodeRootLoop);
        TCaSubTotalViewItem* raw = node.get();
        if (AParent->Add(raw) < 0)
            return nullptr;
        (void)node.release();
        return raw;
    }
    case lkCompSetList: return CombinedItem(AComp, ASet, AParent, AOtherFloor);
    default: return nullptr;
    }
}

// Tells whether the component may share ANode although directions differ. Say the component has
// direction Y: if the set has X, the set's current template is compared with the component's own;
// if the set has Y but the node X, the set's template for X is compared; if all have Y, they fit
// without comparison.
bool TCaSubTotalTreeViewEx::TemplateCheck(TCaComponent* AComp, TCaComponentSet* ASet, TCaSubTotalViewItemEx* ANode) const
{
    const TCaBaseComponent* own = AComp->GetTempComp();
    if (ASet->GetDirection() != AComp->GetCompDirect())
        return TemplatesMatch(ASet->GetCurrentTemplate(), own);
    if (ANode->GetCompDirect() != AComp->GetCompDirect())
        return TemplatesMatch(ASet->GetTemplateComponentByDirect(ANode->GetCompDirect()), own);
    return true;
}

// Finds the node that can take the component or makes a new one with nodes for its parts. Without
// a set there is nothing to group by and the answer is nullptr.
TCaSubTotalViewItemEx* TCaSubTotalTreeViewEx::CombinedItem(TCaComponent* AComp, TCaComponentSet* ASet,
                                                           TCaSubTotalViewItem* AParent, bool AOtherFloor)
{
    if (!ASet)
        return nullptr;
    const QString special = AComp->GetSpecialName();
    const QString key = special != AComp->GetName() ? special : AComp->GetName();
    ICaProject* prj = Project();
    const bool budget = prj && prj->PrjIsBudget();
    const QString spaceType = TransSpaceStr(AComp->GetFloor());
    TCaSubTotalViewItemEx* found = nullptr;
    for (int i = 0; i < AParent->Count() && !found; ++i) {
        auto* node = dynamic_cast<TCaSubTotalViewItemEx*>(AParent->GetNode(i));
        // Name, specification and summary path are compared without regard to case. In a budget
        // project the space type must agree too, unless the node has none.
        if (node && SameText(node->GetName(), key) && SameText(node->GetCompSpec(), AComp->GetCompSpec()) &&
            SameText(node->GetCompSumIDPath(), AComp->GetCompSummaryIDPath()) &&
            (!budget || node->GetSpaceType().isEmpty() || node->GetSpaceType() == spaceType))
            found = node;
    }
    bool byDirect = false;
    // Same name but different templates: the node found is restricted to its own direction, and an
    // exact search looks for one of the component's direction. Example: a node made for X meets a
    // Y component with other parts; X is flagged and a flagged Y node is made. The next Y
    // component may hit X first again, fails the check again and then finds the Y node.
    if (found && !TemplateCheck(AComp, ASet, found)) {
        byDirect = true;
        found->SetCalcByCompDirect(true);
        found = nullptr;
        for (int i = 0; i < AParent->Count() && !found; ++i) {
            auto* node = dynamic_cast<TCaSubTotalViewItemEx*>(AParent->GetNode(i));
            if (node && node->GetName() == special && node->GetCompSpec() == AComp->GetCompSpec() &&
                node->GetCompDirect() == AComp->GetCompDirect())
                found = node;
        }
    }
    if (found) {
        // The walk over the set would not meet this component, so the node has to remember it for
        // the second pass.
        if (!ContainsComp(ASet, AComp))
            found->AddOtherObject(AComp);
        // A matching node on another floor or loop, or with another specification, is not shared;
        // a new node is made below instead.
        if ((!found->HasCaFloor() || found->GetCaFloorCode() == AComp->GetFloor()) &&
            (!found->HasCaLoop() || found->GetCaLoopName() == AComp->GetLoop()) &&
            found->GetCompSpec() == AComp->GetCompSpec())
            return found;
    }
    auto node = std::make_unique<TCaSubTotalViewItemEx>();
    node->SetView(this);
    node->SetViewType(vtComposition);
    node->SetCalcByCompDirect(byDirect);
    FillCombined(node.get(), AComp, ASet, AOtherFloor);
    TCaSubTotalViewItemEx* raw = node.get();
    if (AParent->Add(raw) < 0)
        return nullptr;
    (void)node.release();
    // The part nodes come from the component that caused the node to be made; later components
    // that share it add amounts but no children.
    AddSubCompItems(raw, AComp, ASet, AOtherFloor, AComp);
    if (!ContainsComp(ASet, AComp))
        raw->AddOtherObject(AComp);
    return raw;
}

// Copies onto the node what its later calculations compare with. It must run before Add, since the
// name is set here.
void TCaSubTotalTreeViewEx::FillCombined(TCaSubTotalViewItemEx* ANode, TCaComponent* AComp, TCaComponentSet* ASet,
                                         bool AOtherFloor)
{
    ApplyLevelContext(ANode, GetLevelContext(AComp));
    // These four traits are what NestedPart requires of each component it enters. They are kept as
    // text and compared exactly, so they must be read here in the same way as there.
    ANode->SetWiringType(ResultOf(AComp, QStringLiteral("配线形式")));
    ANode->SetVertChannelsType(ResultOf(AComp, QStringLiteral("是否竖直通道")));
    ANode->SetOverHeight(ResultOf(AComp, QStringLiteral("是否超高")));
    ANode->SetLayType(LayTypeOf(AComp));
    ANode->SetName(AComp->GetSpecialName());
    ANode->SetCode(SubTotalCodeComp);
    ANode->IsOtherFloor = AOtherFloor;
    ANode->SetComponentSet(ASet);
    ANode->SetCaclResule(FCaclResule);
    ANode->SetCompDirect(AComp->GetCompDirect());
    // The specification comes from the set, whereas CombinedItem compares it with the component's
    // when it looks for a node to share.
    ANode->SetCompSpec(ASet->GetCompSpec());
    // GetCompSum finds the summary through this path, and the walk uses it to tell parts of the
    // same name apart.
    ANode->SetCompSumIDPath(AComp->GetCompSummaryIDPath());
    ANode->SetSpaceType(TransSpaceStr(AComp->GetFloor()));
    ANode->SetShowStyle(FExprShowStyle);
}

// Adds a node for each part, and recursively for the parts of parts, below a combined node. ANode
// must already have its traits, because they are handed down from it.
void TCaSubTotalTreeViewEx::AddSubCompItems(TCaSubTotalViewItemEx* ANode, TCaComponent* AComp, TCaComponentSet* ASet,
                                            bool AOtherFloor, TCaComponent* AContextComp)
{
    TCaCompParamList* params = AComp->GetParamList();
    if (params) {
        // The second parameter is consulted only when the first is absent. If the one found has an
        // expression other than "是", no part nodes are made at this level or below; with neither
        // present they are made.
        TCaCompParam* param = params->GetItemByCode(QStringLiteral("是否计算支架"));
        if (!param)
            param = params->GetItemByCode(QStringLiteral("是否计算管卡"));
        if (param && param->GetParamExpr() != QStringLiteral("是"))
            return;
    }
    // The floor and loop come from the top combined component, not from the part, so the whole
    // branch tests against the same context.
    const TLevelContext context = GetLevelContext(AContextComp);
    for (int i = 0; i < AComp->Count(); ++i) {
        TCaComponent* sub = SubOf(AComp, i);
        if (!sub)
            continue;
        auto node = std::make_unique<TCaSubTotalViewItemEx>();
        node->SetView(this);
        node->SetViewType(vtComposition);
        node->SetName(sub->GetSpecialName());
        node->SetCode(SubTotalCodeComp);
        // The parts inherit the traits of the combined component instead of reading their own, as
        // NestedPart compares them with the component it starts from.
        node->SetWiringType(ANode->GetWiringType());
        node->SetVertChannelsType(ANode->GetVertChannelsType());
        node->SetOverHeight(ANode->GetOverHeight());
        node->SetLayType(ANode->GetLayType());
        node->SetCaclResule(FCaclResule);
        node->SetComponentSet(ASet);
        node->IsOtherFloor = AOtherFloor;
        // The path is the part's own, so parts of one name from different summaries are counted
        // apart.
        node->SetCompSumIDPath(sub->GetCompSummaryIDPath());
        node->SetSpaceType(ANode->GetSpaceType());
        ApplyLevelContext(node.get(), context);
        node->SetShowStyle(FExprShowStyle);
        TCaSubTotalViewItemEx* raw = node.get();
        // A refused node is destroyed by its unique_ptr, and its own parts are left out with it;
        // the next part goes on.
        if (ANode->Add(raw) < 0)
            continue;
        (void)node.release();
        if (sub->Count() > 0)
            AddSubCompItems(raw, sub, ASet, AOtherFloor, AContextComp);
    }
}

// === TCaSubtotalTreeView_ShowAllCalcResult ===================================================================

bool TCaSubtotalTreeView_ShowAllCalcResult::InitCompItem(TCaSubTotalViewItem*, TCaSubTotalViewItem* ANode,
                                                         TCaCompSummary* ASummary, TCaComponent* AComp,
                                                         bool AOtherFloor)
{
    // Read once and applied to the node and to every result child, so that they all test
    // components against the same floor and loop.
    const TLevelContext context = GetLevelContext(AComp);
    ApplyLevelContext(ANode, context);
    ANode->SetName(ASummary->GetDisplayName());
    ANode->SetCode(SubTotalCodeComp);
    ANode->IsOtherFloor = AOtherFloor;
    ANode->SetCompSum(ASummary);
    // The node stands for the component name alone and has no result of its own; each child
    // carries the code of one result.
    ANode->SetCaclResule(QString());
    ANode->SetCompSpec(AComp->GetCompSpec());
    ANode->SetSpaceType(TransSpaceStr(AComp->GetFloor()));
    TCaCompParamList* params = AComp->GetParamList();
    bool kept = false;
    for (int i = 0; params && i < params->Count(); ++i) {
        TCaCompParam* param = params->GetParam(i);
        // Every parameter of the result group gets a child, whether it is ticked or not.
        if (param->GetGroup() != ParamGroupCalcResult)
            continue;
        auto child = std::make_unique<TCaSubTotalViewItem>();
        child->SetView(this);
        child->SetName(param->GetCode());
        child->SetCaclResule(param->GetCode());
        child->SetCode(SubTotalCodeCalcResult);
        ApplyLevelContext(child.get(), context);
        child->SetCompSum(ASummary);
        child->SetCompSpec(AComp->GetCompSpec());
        child->SetShowStyle(FExprShowStyle);
        // The total is computed while the child has no parent yet, so its view, result name,
        // context and summary have to be set before this line. A child that is left out is
        // destroyed by the unique_ptr.
        if (!FShowZero && child->GetTotalQty() == QLatin1String("0"))
            continue;
        // Inserting at the end keeps the children in parameter order and goes round the ordering
        // rules of Add; the node takes over ownership.
        ANode->Insert(ANode->Count(), child.release());
        kept = true;
    }
    // False when no result child was kept, either because the component has no result parameters
    // or because all totals were zero with zero results hidden.
    return kept;
}
