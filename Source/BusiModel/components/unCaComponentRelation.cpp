// A project component's registrations with its set, template, summary line and loop, made and
// undone as one unit, and the chain of related objects a copy walks.
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include <cmath>

namespace {

// Walks the direct children only; recursion is left to the callback. Items that are not components
// fail the cast and are skipped. The list is iterated in place, so a callback must not add to or
// remove from the same list.
template <class F> void ForEachSubComp(const TCaComponentItems& AItems, F&& AFunc)
{
    for (const auto& item : AItems.Items)
        if (auto* sub = dynamic_cast<TCaComponent*>(item.get()))
            AFunc(sub);
}

// The first owner of the item that is a component set.
TObject* OwningComponentSet(TCaBaseItem* AItem)
{
    // The search starts at the owner, so a set passed in is never returned as its own owner. It
    // stops with null as soon as an owner is no TCaBaseItem.
    for (auto* item = AItem ? Supports<TCaBaseItem>(AItem->GetOwner()) : nullptr; item;
         item = Supports<TCaBaseItem>(item->GetOwner()))
        if (item->InheritsFromName(QStringLiteral("TCaComponentSet")))
            return item;
    return nullptr;
}

} // namespace

// Narrows GetTempComp to templates that are root components themselves. A template that is a
// sub-component of another template gives null here, although GetTempComp still returns it.
TCaBasePrjComp* TCaComponent::RootTempComp()
{
    TCaBasePrjComp* temp = GetTempComp();
    return temp && temp->IsRootComp() ? temp : nullptr;
}

// --- Set -----------------------------------------------------------------------------------------

void TCaComponent::AddToComponentSet(bool)
{
    // Only a root component is listed in a set. The parameter is unnamed because sub-components
    // are not registered at all, whatever the caller asks.
    if (!IsRootComp())
        return;
    // The index test keeps a second call from listing the component twice.
    if (auto* set = Supports<IList>(GetComponentSet()); set && set->IndexOf(this) < 0)
        (void)set->Add(this);
}

void TCaComponent::RemoveFromComponentSet(bool AWithSubItem)
{
    // The set is looked up while the path and the pointer to it are still in place. Both are
    // dropped afterwards even when no set was found, and with the flag the same is done down the
    // whole tree of sub-components.
    if (auto* set = Supports<IList>(GetComponentSet()))
        (void)set->Remove(this);
    FComponentSetIDPath.clear();
    FComponentSetPointer = nullptr;
    if (AWithSubItem)
        ForEachSubComp(FItems, [](TCaComponent* sub) { sub->RemoveFromComponentSet(true); });
}

// --- Template ------------------------------------------------------------------------------------

void TCaComponent::AddToTemplateComponent(bool AWithSubItem)
{
    // Registration goes to a root template only; a component linked to part of a template passes
    // this step without being added anywhere.
    if (auto* temp = Supports<ICaTemplateComponent>(RootTempComp()))
        temp->AddPrjComp(this);
    if (!AWithSubItem)
        return;
    ForEachSubComp(FItems, [](TCaComponent* sub) {
        // A sub-component that has no template, or that is neither a root component nor linked to
        // a root template, is passed over together with everything below it, since the recursion
        // runs only through this call.
        if (sub->GetTempComp() && (sub->IsRootComp() || sub->RootTempComp()))
            sub->AddToTemplateComponent(true);
    });
}

void TCaComponent::RemoveFromTemplateComponent(bool AWithSubItem)
{
    // Asks GetTempComp, not RootTempComp, so a template that is no root is told to drop the
    // component as well. Removal also visits every sub-component, without the filter used when
    // adding. The stored template path is not cleared here, unlike the set's path on leaving a
    // set.
    if (auto* temp = Supports<ICaTemplateComponent>(GetTempComp()))
        temp->RemovePrjComp(this);
    if (AWithSubItem)
        ForEachSubComp(FItems, [](TCaComponent* sub) { sub->RemoveFromTemplateComponent(true); });
}

// --- Summary line --------------------------------------------------------------------------------

void TCaComponent::ClearCompSummaryUniqueKey(bool AWithSubItem)
{
    FSummaryUniqueKey.clear();
    if (AWithSubItem)
        ForEachSubComp(FItems, [](TCaComponent* sub) { sub->ClearCompSummaryUniqueKey(true); });
}

// --- Loop ----------------------------------------------------------------------------------------

void TCaComponent::AddToLoop(bool AWithSubItem)
{
    // The component itself registers only with a loop path and with the permission from
    // CanEditCompLoop. Neither condition holds back its sub-components, which are each tested on
    // their own.
    if (!FLoopIDPath.isEmpty() && CanEditCompLoop())
        if (auto* loop = Supports<ICaLoop>(GetLoopObj()))
            loop->AddComp(this);
    if (AWithSubItem)
        ForEachSubComp(FItems, [](TCaComponent* sub) { sub->AddToLoop(true); });
}

void TCaComponent::RemoveFromLoop(bool AWithSubItem)
{
    if (CanEditCompLoop() && !FLoopIDPath.isEmpty())
        if (auto* loop = Supports<ICaLoop>(GetLoopObj())) {
            loop->RemoveComp(this);
            // The path is emptied only when the loop was found and told; an unresolved path stays.
            // Path and cached object go together, so that the object never outlives the path it
            // came from. After this AddToLoop does nothing until a path has been set again.
            FLoopIDPath.clear();
            FLoopObj = nullptr;
        }
    if (AWithSubItem)
        ForEachSubComp(FItems, [](TCaComponent* sub) { sub->RemoveFromLoop(true); });
}

void TCaComponent::LoopChanged(const QString& AOldLoop, const QString& ANewLoop)
{
    // Both codes are looked up in the loop list of the project's current speciality. The old and
    // the new loop are handled independently, so an unknown or empty old code does not stop the
    // component from joining the new loop. Only the loops' lists change here; FLoopIDPath is left
    // to the caller.
    ICaProject* prj = GetProjectIntf();
    auto* loops = prj ? Supports<ICaLoopList>(prj->GetLoopList(prj->GetCurPrjSpec())) : nullptr;
    if (!loops)
        return;
    if (auto* old = Supports<ICaLoop>(loops->GetLoopByFullLoopCode(AOldLoop)))
        old->RemoveComp(this);
    if (auto* loop = Supports<ICaLoop>(loops->GetLoopByFullLoopCode(ANewLoop)))
        loop->AddComp(this);
}

// --- As one unit ---------------------------------------------------------------------------------

void TCaComponent::ClearAllRelation(bool AWithSubItem, bool ACanRemoveSummary)
{
    // Set, template, summary and loop are left in the same order in which BuildAllRelation joins
    // them. The loop path, and the set path too, may be empty afterwards, so the component's data
    // must be filled again before BuildAllRelation can restore those links.
    RemoveFromComponentSet(AWithSubItem);
    RemoveFromTemplateComponent(AWithSubItem);
    ClearSummaryCompRelation(AWithSubItem, ACanRemoveSummary);
    RemoveFromLoop(AWithSubItem);
}

void TCaComponent::BuildAllRelation(bool AWithSubItem, bool ACanRemoveSummary)
{
    // Works from the paths the component holds at this moment, as AddToLoop shows by its test of
    // FLoopIDPath. AddToProject therefore assigns the source's data first and calls this second.
    AddToComponentSet(AWithSubItem);
    AddToTemplateComponent(AWithSubItem);
    RebuildCompSummary(AWithSubItem, ACanRemoveSummary);
    AddToLoop(AWithSubItem);
}

void TCaComponent::SetRelation(TObject* RelativeObj)
{
    // The kind of the object decides which single relation is made: a set, a template or a loop.
    // The set is recognised by its class name and tested first; an object of any other kind
    // changes nothing.
    auto* item = Supports<TCaBaseItem>(RelativeObj);
    if (!item)
        return;
    if (item->InheritsFromName(QStringLiteral("TCaComponentSet"))) {
        if (auto* set = Supports<IList>(RelativeObj); set && set->IndexOf(this) < 0)
            (void)set->Add(this);
        SetComponentSetIDPath(item->GetIDPath());
    } else if (auto* temp = Supports<ICaTemplateComponent>(RelativeObj)) {
        auto* tempComp = dynamic_cast<TCaBasePrjComp*>(RelativeObj);
        // A template is accepted only if its GUID is already that of this component or of one of
        // its descendants. Otherwise the method leaves before the path or the template's list is
        // touched.
        if (!tempComp || !GetCompByTempGuid(tempComp->GetTemplateGUID()))
            return;
        SetTempCompIdPath(item->GetIDPath());
        temp->AddPrjComp(this);
        UpdateCompSummary(true, false);
    } else if (auto* loop = Supports<ICaLoop>(RelativeObj)) {
        loop->AddComp(this);
        SetLoopIDPath(loop->GetIDPath());
    }
}

TCaComponent* TCaComponent::GetCompByTempGuid(const QString& ATemplateGuid)
{
    // The search goes depth first and tests a component before its children, so with the same GUID
    // on a parent and its child the parent is returned.
    if (GetTemplateGUID() == ATemplateGuid)
        return this;
    for (const auto& item : FItems.Items)
        if (auto* sub = dynamic_cast<TCaComponent*>(item.get()))
            if (TCaComponent* found = sub->GetCompByTempGuid(ATemplateGuid))
                return found;
    return nullptr;
}

// --- The chain of related objects ------------------------------------------------------------------

TObject* TCaComponent::NextRootTemplateSub(TObject* ALastObj)
{
    // Both the last object and the one returned must be direct sub-components with a root
    // template. With sub-components A, B and C, where only B lacks such a template, A leads to C
    // and C leads to null. An object that is not in the list has index -1 and ends the search.
    const int index = FItems.IndexOf(ALastObj);
    auto* last = dynamic_cast<TCaComponent*>(ALastObj);
    if (index < 0 || !last || !last->RootTempComp())
        return nullptr;
    for (int i = index + 1; i < FItems.Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(FItems.At(i)); sub && sub->RootTempComp())
            return sub;
    return nullptr;
}

// Gives the object that follows ALastObj in the chain. The walk starts with the component itself,
// hands each answer back in, and ends on null. For a root component with set S, template T and
// loop L the answers are S, T, L and null; without a set they are T, L and null.
TObject* TCaComponent::QueryRelativeObject(TObject* ALastObj)
{
    TCaBasePrjComp* temp = GetTempComp();
    TObject* loop = GetLoopObj();
    auto* owner = dynamic_cast<TCaComponent*>(FOwner);
    if (IsRootComp()) {
        TObject* set = GetComponentSet();
        // A section shape of this component counts as the component itself, so a walk may begin at
        // either.
        const bool selfOrSection = ALastObj == this || FSectionShapeList->IndexOf(ALastObj) >= 0;
        if (selfOrSection)
            return set ? set : static_cast<TObject*>(temp);
        if (set && ALastObj == set)
            return temp;
        if (temp && ALastObj == temp)
            return loop;
        if (loop && ALastObj == loop)
            return nullptr;
        // Reached when the last object is none of the links above. A sub-component with a root
        // template then leads to its next sibling of that kind.
        return NextRootTemplateSub(ALastObj);
    }
    // For a part of a note the set is taken from the owners of its template, not from the
    // component's own set. The chain is then that set, the template and the loop.
    if (owner && owner->GetDigitizerType() == tdtNote) {
        TObject* tempSet = temp ? OwningComponentSet(temp) : nullptr;
        TObject* first = tempSet ? tempSet : static_cast<TObject*>(temp);
        if (ALastObj == this)
            return first;
        // Without a set, first is the template itself. The second test keeps this line from
        // answering the template with the template again, which would make the walk endless; the
        // next test then moves on to the loop.
        if (first && ALastObj == first && first != temp)
            return temp;
        if (temp && ALastObj == temp)
            return loop;
        return nullptr;
    }
    // Any other sub-component has a chain only when its template is a root: first the template,
    // then the loop. No set is offered.
    if (!RootTempComp())
        return nullptr;
    if (ALastObj == this)
        return temp;
    if (ALastObj == temp)
        return loop;
    return nullptr;
}

// --- Dependent updates ---------------------------------------------------------------------------

void TCaComponent::UpdateAllSysInputParam(ICaTemplateParamList* AParamList)
{
    TCaBasePrjComp::UpdateAllSysInputParam(AParamList);
    // The two calls cover the two roles a component can have. Inside a cabinet its terminals are
    // generated anew; as a cabinet it passes its name to its terminal blocks.
    NotifyTerminateVerticalnameChange();
    NotifyTerminateCabinetsNameChange();
    if (GetCompSpec() == QStringLiteral("通风空调") && GetCompCategory() == QStringLiteral("风口"))
        NotifyVerticalPipeNeedChanged(QString(), true);
}

void TCaComponent::UpdateCompName(const QString& Value)
{
    if (FName == Value)
        return;
    // The summary line is left while FName still holds the old name and joined again once the new
    // one is in place. Swapping these steps would make the component leave under a name it had not
    // been counted with. An unchanged name returns above and avoids the whole round.
    ClearSummaryCompRelation(false, true);
    FName = Value;
    UpdateCompSummary(false, true);
    NotifyHostCompDuctChange();
}

// --- Permissions ---------------------------------------------------------------------------------

bool TCaComponent::CanEditCompName() const
{
    auto* self = const_cast<TCaComponent*>(this);
    // This name is fixed for root components and sub-components alike, so it is tested before the
    // two are told apart.
    if (FName == QStringLiteral("虚拟管道"))
        return false;
    if (IsRootComp())
        return !self->GetIsCrossingPipe();
    return self->RootTempComp() != nullptr;
}

bool TCaComponent::CanEditCompLoop() const
{
    // A sub-component follows the rule for its name. For a root component the rules differ: a
    // crossing pipe may not change its name but may change its loop. AddToLoop and RemoveFromLoop
    // depend on this answer too.
    if (!IsRootComp())
        return CanEditCompName();
    // The name's rule for a root component asks the crossing flag again: asked once here.
    return const_cast<TCaComponent*>(this)->GetIsCrossingPipe() || FName != QStringLiteral("虚拟管道");
}

// --- Kinds by parameters -------------------------------------------------------------------------

bool TCaComponent::GetIsWire() const
{
    // The reserved length is a condition for every kind of wire. After it, one of the listed
    // parameters is enough, whatever its value, and the sub-class is asked only when none of them
    // exists.
    if (!HasParam(QStringLiteral("预留长度")))
        return false;
    for (const char16_t* code : {u"导线型号", u"配线型号", u"电缆型号", u"母线规格", u"母线型号", u"导线截面"})
        if (HasParam(QString::fromUtf16(code)))
            return true;
    return GetCompSubClass() == QStringLiteral("滑触线");
}

bool TCaComponent::IsVerLineComp()
{
    TCaBasePrjComp* temp = GetTempComp();
    auto* list = temp ? Supports<IList>(temp->GetOwner()) : nullptr;
    // A vertical template counts only when the list that owns it holds more than one item; a
    // template alone in its list gives false.
    return list && list->Count() > 1 && temp->GetCompDirect() == cdVertical;
}

void TCaComponent::UpdateCompRegionShapeList() { (void)FSectionShapeList->GetCompRegionShapeList(FRegionShapeIDPathList); }

void TCaComponent::ReBuildHostShapeRelation()
{
    for (int i = 0; i < FSectionShapeList->Count(); ++i)
        if (auto* section = dynamic_cast<TCaSectionShape*>(FSectionShapeList->GetItem(i)))
            section->ReBuildHostShapeRelation();
}

bool TCaComponent::IsnonSummaryQty()
{
    if (!CanShowSummaryQtyFunc())
        return false;
    // One parameter in the calculation result group is enough for false; the group name is
    // compared without regard to case. An empty list gives true.
    for (int i = 0; i < FParamList->Count(); ++i)
        if (SameText(FParamList->GetParam(i)->GetGroup(), ParamGroupCalcResult))
            return false;
    return true;
}

bool TCaComponent::GetIsWiderLine()
{
    auto* set = Supports<ICaPrjCompSet>(ComponentSetForReading());
    return set && set->IsWiderLine();
}

// For round and rectangular ducts the width is refreshed from the parameter that matches the
// category, diameter or width. Any other category, or a list without that parameter, returns the
// width stored last.
double TCaComponent::GetShapeLineWidth()
{
    if (FParamList) {
        const QString category = GetCompCategory();
        const QString code = category == QStringLiteral("圆形风管")   ? QStringLiteral("风管直径")
                             : category == QStringLiteral("矩形风管") ? QStringLiteral("风管宽度")
                                                                     : QString();
        if (TCaCompParam* param = code.isEmpty() ? nullptr : FParamList->GetItemByCode(code)) {
            const double width = param->GetParamValue();
            // The exchange returns the previous width, so the generation moves only on a real
            // change. With 200 stored and 320 in the parameter, the first call bumps it and the
            // next one does not. Relaxed order covers this one number and does not publish any
            // other data to another thread.
            if (FShapeLineWidth.exchange(width, std::memory_order_relaxed) != width)
                BumpGeometryGeneration();
        }
    }
    return FShapeLineWidth.load(std::memory_order_relaxed);
}

bool TCaComponent::RestorepgCalcResParam()
{
    auto* temp = dynamic_cast<TCaBaseComponent*>(GetTempComp());
    // The test against this keeps the list from being appended to itself. The summary is updated
    // only when the append reports success.
    if (!temp || temp == this || !FParamList->AppendpgCalcRes(temp->GetParamList()))
        return false;
    UpdateCompSummary(true, true);
    return true;
}

void TCaComponent::SetParamList(std::unique_ptr<TCaCompParamList> Value)
{
    // Takes ownership of the list. Null is refused, so a caller cannot leave the component without
    // one; the owner is set first because Value is empty after the move.
    if (!Value)
        return;
    Value->SetOwner(this);
    FParamList = std::move(Value);
    FIsParamListSetted = true;
}

std::unique_ptr<TCaCompParamList> TCaComponent::DisconParamList()
{
    auto empty = std::make_unique<TCaCompParamList>();
    empty->SetOwner(this);
    // After the swap the component holds the new empty list and the local holds the old one. Code
    // that reads FParamList without a null test therefore keeps working, and the caller becomes
    // the owner of the old list.
    std::swap(FParamList, empty);
    return empty;
}

QString TCaComponent::GetAngleFromSlantComp()
{
    if (!GetIsSlantComp())
        return QString();
    TCaCompParam* angle = FParamList->GetItemByCode(QStringLiteral("水平夹角"));
    return angle ? angle->GetParamResult() : QString();
}

// --- Copying into another project ----------------------------------------------------------------------

TObject* TCaComponent::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    // The counterpart recorded by an earlier call is used again, so adding several shapes one
    // after another builds one copy, not one for each shape.
    auto* counterpart = dynamic_cast<TCaComponent*>(ExistsProject(DstProject));
    if (!counterpart) {
        auto* owner = Supports<ICaCopyPaste>(FOwner);
        if (!owner)
            return nullptr;
        auto made = std::make_unique<TCaComponent>();
        // A refusing owner leaves the new component here, where it is freed.
        if (!owner->AddToProject(DstProject, ADstOwner, made.get()))
            return nullptr;
        // The destination has accepted the component by now, so the local pointer must give it up
        // or it would be freed twice.
        counterpart = made.release();
        // Links the new component may have gained on insertion are undone before the source's data
        // replaces its paths. The relations are then built from the assigned data, so these three
        // calls must stay in this order.
        counterpart->ClearAllRelation(true, true);
        counterpart->AssignWithoutSectionShape(this);
        counterpart->BuildAllRelation(true, true);
        AddMarkProject(DstProject, counterpart);
    }
    if (!AddObj)
        return counterpart;
    IList* target = nullptr;
    TCaBaseItem* moved = nullptr;
    if (auto* section = dynamic_cast<TCaSectionShape*>(AddObj)) {
        // The shape gets its new owner before it enters the list. Section shapes and shadow shapes
        // go to separate lists; for any other kind target stays null.
        section->SetOwner(counterpart->GetSectionShapeList());
        target = counterpart->GetSectionShapeList();
        moved = section;
    } else if (auto* shadow = dynamic_cast<TCaShadowSectionShape*>(AddObj)) {
        shadow->SetOwner(counterpart->GetShadowSectionShapeList());
        target = counterpart->GetShadowSectionShapeList();
        moved = shadow;
    }
    // Null here means only that the object was not added. A counterpart created above stays in the
    // destination project.
    if (!target || target->Add(moved) < 0)
        return nullptr;
    return counterpart;
}

void TCaComponent::AddMarkProject(TObject* DstProject, TObject* ANewObj)
{
    auto* copy = dynamic_cast<TCaComponent*>(ANewObj);
    if (!copy)
        return;
    TCaBasePrjComp::AddMarkProject(DstProject, ANewObj);
    // Sub-components are paired by position, so the copy must hold them in the same order as the
    // source. The shorter of the two lists sets the limit.
    for (int i = 0; i < Count() && i < copy->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(GetSubComp(i)))
            sub->AddMarkProject(DstProject, copy->GetSubComp(i));
}

// --- Terminal blocks of a wire in a cabinet --------------------------------------------------------

namespace {

const QString TerminalSubClass = QStringLiteral("接线端子");
const QString CoreSizeCode = QStringLiteral("单根导线截面");
const QString WireCountCode = QStringLiteral("导线数量");
const QString CabinetNameCode = QStringLiteral("箱柜名称");

// The expression of the first of the codes the list has; empty when it has none.
bool FirstParamExpr(TCaCompParamList* AList, std::initializer_list<const char16_t*> ACodes, QString& AExpr)
{
    // The order of the codes is an order of preference. AExpr is not written when none is found;
    // the callers here pass in a new, empty string.
    for (const char16_t* code : ACodes)
        if (TCaCompParam* param = AList->GetItemByCode(QString::fromUtf16(code))) {
            AExpr = param->GetParamExpr();
            return true;
        }
    return false;
}

bool IsTerminalBlock(TCaComponent* AComp) { return SameText(AComp->GetCompSubClass(), TerminalSubClass); }

} // namespace

void TCaComponent::ReGenRelationTerminals(TObject* ADeviceComp)
{
    auto* cabinet = dynamic_cast<TCaComponent*>(ADeviceComp);
    ICaProject* prj = GetProjectIntf();
    if (!cabinet || !cabinet->IsCabinets() || !prj)
        return;
    // Terminals of an earlier run go first, so that repeated calls do not pile them up. This
    // happens before the rules and the maker are looked up, so when either yields nothing the
    // cabinet is left without the old terminals.
    ClearRelationTerminals(cabinet);
    // The pipe is the component's own one, else that of its owner, else the component itself, so
    // the terminals below always get a path.
    TCaComponent* pipe = ComponentAt(FPipeCompIDPath);
    if (auto* owner = dynamic_cast<TCaComponent*>(FOwner); !pipe && owner)
        pipe = ComponentAt(owner->GetPipeCompIDPath());
    if (!pipe)
        pipe = this;
    // A cabinet from a library set of another speciality falls back on that speciality's rules.
    QString ruleSpec;
    if (auto* set = Supports<ICaPrjCompSet>(cabinet->GetComponentSet());
        set && !set->GetOriCompSpec().isEmpty() && set->GetOriCompSpec() != cabinet->GetCompSpec())
        ruleSpec = set->GetOriCompSpec();
    qint32 norm = 0;
    // The cabinet's speciality of origin is asked only when the first lookup finds no rule. The
    // wire models below fall back in the same way, each independently of the other.
    if (!prj->GetRuleGenTerminalsMinWireNorm(norm, QString()) && !ruleSpec.isEmpty())
        (void)prj->GetRuleGenTerminalsMinWireNorm(norm, ruleSpec);
    QStringList models;
    prj->GetRuleGenTerminalsNeedCalculateWireSize(models, QString());
    if (models.isEmpty() && !ruleSpec.isEmpty())
        prj->GetRuleGenTerminalsNeedCalculateWireSize(models, ruleSpec);
    auto* sets = Supports<ICaComponentSetList>(prj->GetComponentSetList());
    auto* maker = sets ? Supports<ICaComponentMaker>(sets->GetTerminalsCompSet(cabinet->GetCompSpec())) : nullptr;
    if (!maker)
        return;

    // The component and its direct sub-components are tested; deeper levels are not.
    QList<TCaComponent*> tested{this};
    ForEachSubComp(FItems, [&tested](TCaComponent* sub) { tested.append(sub); });
    QList<TCaComponent*> made;
    for (TCaComponent* comp : tested) {
        TCaCompParamList* params = comp->GetParamList();
        QString model;
        // A component with a model parameter must have its model in the list. One without such a
        // parameter is not filtered here. The text is raised to upper case for the comparison, so
        // "bvr" is found as "BVR".
        if (FirstParamExpr(params, {u"导线型号", u"配线型号"}, model) && !models.contains(UpperCaseAscii(model)))
            continue;
        QString sizeExpr;
        if (!FirstParamExpr(params, {u"导线规格", u"配线规格"}, sizeExpr))
            continue;
        const double size = StrToFloatDef(sizeExpr, 0);
        // Text that is no number becomes 0 and is refused. The tolerance lets a size equal to the
        // norm pass despite rounding: with a norm of 10, sizes 10 and 16 pass and 6 does not.
        if (!(size > 0 && (size > norm || std::abs(size - norm) < 1e-10)))
            continue;
        std::unique_ptr<TCaBaseItem> item = maker->CreateComponent(cdHorizontal, false);
        auto* terminal = dynamic_cast<TCaComponent*>(item.get());
        if (!terminal)
            continue;
        // Ownership moves from item to the pointer handed to Add, and release comes between so
        // that the two never own the terminal at once. If Add refuses, terminal must not be used
        // any more.
        terminal->SetOwner(cabinet);
        (void)item.release();
        if (cabinet->IOwningList::Add(std::unique_ptr<TCaComponent>(terminal)) < 0)
            continue;
        terminal->GetParamList()->SetParamExpr(CoreSizeCode, sizeExpr);
        if (TCaCompParam* count = terminal->GetParamList()->GetItemByCode(WireCountCode))
            count->SetParamExprWithOutNotify(params->GetParamExprByCode(QStringLiteral("根数")));
        // The path is recorded on the component that was tested, which may be a sub-component.
        // That is why the clearing methods look through the sub-components' lists as well. It is
        // taken once the terminal stands in the cabinet.
        comp->AddRelationTerminal(terminal->GetIDPath());
        made.append(terminal);
    }
    // The made terminals are finished in a second pass, after all of them are in the cabinet.
    // Name, loop and pipe are set before Notify and Calc, so the calculation sees them.
    for (TCaComponent* terminal : made) {
        terminal->SetDigitizerType(tdtNone);
        if (TCaCompParam* process = terminal->GetParamList()->GetItemByCode(QStringLiteral("施工工艺")))
            process->SetParamExprWithOutNotify(QStringLiteral("焊铜"));
        terminal->GetParamList()->SetParamExpr(CabinetNameCode, cabinet->GetName());
        terminal->SetLoopIDPath(cabinet->GetLoopIDPath());
        terminal->SetPipeCompIDPath(pipe->GetIDPath());
        terminal->Notify(cabinet, downMsg);
        (void)terminal->Calc();
    }
}

void TCaComponent::ReGenHorRelationTerminals()
{
    // Finds the cabinets standing on the points of this line and tries a vertical pipe at each.
    // Where its length comes out as zero, the line needs no vertical piece and the wires get
    // terminals straight away.
    std::unique_ptr<TCaBaseVerticalPipe> rules =
        TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(GetCompSpec());
    auto* shape = dynamic_cast<TCaDigitizerShape*>(GetFirstSectionDigitizerShape());
    ICaProject* prj = GetProjectIntf();
    auto* comps = prj ? Supports<IList>(prj->GetComponentList()) : nullptr;
    TCaPointList* points = shape ? shape->GetPointList() : nullptr;
    if (!rules || !points || !comps || !rules->LineCanCreateVerticalPipe(this, shape))
        return;
    const QString lengthCode = rules->GetPipeLengthFieldName();
    for (int i = 0; i < points->Count(); ++i) {
        const TCaPoint* point = points->GetPoint(i);
        // The cabinets are collected first, so that the walk over the project's list is finished
        // before any cabinet is changed. Only cabinets drawn with a single point are taken.
        QList<TCaComponent*> cabinets;
        for (int k = 0; k < comps->Count(); ++k) {
            auto* cabinet = dynamic_cast<TCaComponent*>(comps->GetItem(k));
            if (!cabinet || cabinet == this || cabinet->GetPointCount() != 1 || !cabinet->IsCabinets())
                continue;
            auto* cabinetShape = dynamic_cast<TCaDigitizerShape*>(cabinet->GetFirstSectionDigitizerShape());
            TCaPointList* at = cabinetShape ? cabinetShape->GetPointList() : nullptr;
            const TCaPoint* spot = at && at->Count() > 0 ? at->GetPoint(0) : nullptr;
            if (spot && point->PointInSquare(spot->GetX(), spot->GetY(), 1))
                cabinets.append(cabinet);
        }
        for (TCaComponent* cabinet : cabinets) {
            if (!rules->DeviceCanCreateVerticalPipe(cabinet, cabinet->GetFirstSectionDigitizerShape()) ||
                !HasParam(lengthCode))
                continue;
            bool stop = false;
            QString loopIDPath;
            QString errMsg;
            std::unique_ptr<TCaBaseComponent> made = rules->CreateVerticalSubComponent(
                GetComponentSet(), cabinet, this, nullptr, stop, loopIDPath, errMsg, false);
            auto* trial = dynamic_cast<TCaComponent*>(made.get());
            if (!trial)
                continue;
            (void)made.release();
            // The trial pipe joins the cabinet only for the calculation: it takes the cabinet's
            // loop and is given its length and height expressions there. It is removed again
            // whatever length results.
            trial->SetOwner(cabinet);
            if (cabinet->IOwningList::Add(std::unique_ptr<TCaComponent>(trial)) < 0)
                continue;
            trial->SetLoopIDPath(cabinet->GetLoopIDPath());
            rules->SetVerticalPipeLengthExpr(this, cabinet, trial);
            rules->SetStartEndPointHeightExpr(this, cabinet, trial);
            trial->SetPipeCompIDPath(GetIDPath());
            trial->Notify(trial, downMsg);
            (void)trial->Calc();
            // The length is read before the removal, because the cabinet owns the trial and the
            // pointer must not be used afterwards.
            const double length = trial->GetParamList()->GetParamValueByCode(lengthCode);
            (void)cabinet->Remove(trial);
            // A length of 0 leads to terminals and one of 1.2 does not. The absolute value keeps a
            // negative length from being taken for zero.
            if (std::abs(length) <= 1e-10)
                ReGenRelationTerminals(cabinet);
        }
    }
}

void TCaComponent::ClearTerminalsIn(TCaComponent* ACabinet, bool AOnlyOwnedByCabinet)
{
    // Runs backwards, so that removing an entry does not shift those still to be visited.
    for (qsizetype i = FRelationTerminalsLst.size() - 1; i >= 0; --i) {
        TCaComponent* terminal = ComponentAt(FRelationTerminalsLst[i]);
        // A path that no longer resolves stays in the list. With the flag set, so does that of a
        // terminal standing in another cabinet.
        if (!terminal || (AOnlyOwnedByCabinet && terminal->GetOwner() != ACabinet))
            continue;
        (void)ACabinet->Remove(terminal);
        FRelationTerminalsLst.removeAt(i);
    }
}

void TCaComponent::ClearRelationTerminals(TObject* ADeviceComp)
{
    auto* cabinet = dynamic_cast<TCaComponent*>(ADeviceComp);
    if (!cabinet || !cabinet->IsCabinets() || !GetProjectIntf())
        return;
    ClearTerminalsIn(cabinet, false);
    ForEachSubComp(FItems, [cabinet](TCaComponent* sub) { sub->ClearTerminalsIn(cabinet, true); });
}

void TCaComponent::NotifyTerminalsDel()
{
    auto* cabinet = dynamic_cast<TCaComponent*>(FOwner);
    if (!cabinet || !cabinet->IsCabinets() || !GetProjectIntf())
        return;
    // The paths are gathered in a copy, so the sub-components' entries can be added without
    // changing this component's own list.
    QStringList paths = FRelationTerminalsLst;
    ForEachSubComp(FItems, [&paths](TCaComponent* sub) { paths += sub->FRelationTerminalsLst; });
    for (const QString& path : paths)
        if (TCaComponent* terminal = ComponentAt(path))
            (void)cabinet->Remove(terminal);
}

void TCaComponent::NotifyTerminalsLoopChange(const QString& Value)
{
    if (!IsCabinets())
        return;
    // Only the terminal blocks directly in the cabinet follow its loop; its other sub-components
    // keep theirs.
    ForEachSubComp(FItems, [&Value](TCaComponent* sub) {
        if (IsTerminalBlock(sub))
            sub->SetLoopIDPath(Value);
    });
}

void TCaComponent::NotifyTerminalsUpdateWireInfo()
{
    // When neither code exists the size stays empty and is still written to the terminals. Only
    // terminals recorded on this component are updated, not those of its sub-components.
    QString size;
    (void)FirstParamExpr(FParamList.get(), {u"导线规格", u"配线规格"}, size);
    const QString count = FParamList->GetParamExprByCode(QStringLiteral("根数"));
    for (const QString& path : FRelationTerminalsLst) {
        TCaComponent* terminal = ComponentAt(path);
        if (!terminal)
            continue;
        terminal->GetParamList()->SetParamExpr(CoreSizeCode, size);
        terminal->GetParamList()->SetParamExpr(WireCountCode, count);
        terminal->GetParamList()->Notify(this, downMsg);
        (void)terminal->GetParamList()->Calc();
    }
}

void TCaComponent::NotifyTerminateCabinetsNameChange()
{
    if (!IsCabinets())
        return;
    ForEachSubComp(FItems, [this](TCaComponent* sub) {
        if (!IsTerminalBlock(sub))
            return;
        // The expression is set first, then the list is notified and calculated, so that dependent
        // parameters see the new name.
        sub->GetParamList()->SetParamExpr(CabinetNameCode, FName);
        sub->GetParamList()->Notify(this, downMsg);
        (void)sub->GetParamList()->Calc();
    });
}

void TCaComponent::NotifyTerminateVerticalnameChange()
{
    // Generating anew clears the old terminals and gives the new ones the cabinet's present name,
    // loop and wire data.
    if (auto* cabinet = dynamic_cast<TCaComponent*>(FOwner); cabinet && cabinet->IsCabinets())
        ReGenRelationTerminals(cabinet);
}
