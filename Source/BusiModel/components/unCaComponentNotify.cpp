// Sub-components of the project component and the notifications by which a change of one
// component reaches its parts, its owner and the components related to it.
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaVerticalPipe.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include <QScopeGuard>
#include <algorithm>

namespace {

// Keeps the sub-components of a component and spreads changes between it and its relatives. An up
// notice first reaches an owner that sums its items, then goes down to sub-components, parameters,
// section shapes, quantity lines and parasitic components, and last to the related vertical
// components; a down notice stays with the parts. Insertion calls BeforeInsert, stores the item
// and calls AfterInsert, which sets the over-height parameter and files the component in the
// summary. Related components are held as ID paths and looked up at each use, so a path that finds
// nothing is skipped. Notices clear FCalced, and code that writes expressions silently sends one
// notice and calls Calc at its end.
const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");
// Script text for a component that takes its answer from its host; 宿主 is one of the names
// GetObjectByName resolves below.
const QString FollowHost = QStringLiteral("[宿主!是否超高]");
const QString FollowParent = QStringLiteral("[父构件!是否超高]");
const QString GroupDescription = QStringLiteral("描述");

// A null pointer and an object of another type both give nullptr, so callers need a single test.
TCaComponent* AsComponent(TObject* AObj) { return dynamic_cast<TCaComponent*>(AObj); }

} // namespace

// --- Sub-components ------------------------------------------------------------------------------

int TCaComponent::Add(TObject* AObj)
{
    TCaComponent* comp = AsComponent(AObj);
    if (!comp)
        return -1;
    // Taken before the append, so both hooks get the position the item really has: with three
    // items stored it is 3.
    const int index = FItems.Count();
    comp->BeforeInsert(this, index);
    // Set before AfterInsert runs, because the summary filing done there should already find the
    // parent.
    comp->SetParentID(GetGUID());
    // The smart pointer is built in place from the raw one; from here on the list owns the
    // component.
    FItems.Items.emplace_back(comp);
    comp->AfterInsert(this, index);
    // While the project is in a state other than running, adding sends no notice, which spares a
    // wave through the tree for each item added.
    if (ICaProject* prj = GetProjectIntf(); prj && prj->GetPrjStatus() == psRunning)
        Notify(this, upMsg);
    return index;
}

void TCaComponent::Insert(int index, TObject* AObj)
{
    TCaComponent* comp = AsComponent(AObj);
    if (!comp)
        return;
    // Position Count is still a regular insert in front of end(). With three items, 3 goes through
    // the other branch, while -1 and 4 come here and append.
    if (index < 0 || index > FItems.Count()) {
        comp->BeforeInsert(this, FItems.Count());
        FItems.Items.emplace_back(comp);
        comp->AfterInsert(this, FItems.Count());
    } else {
        comp->BeforeInsert(this, index);
        FItems.Items.emplace(FItems.Items.begin() + index, comp);
        comp->AfterInsert(this, index);
    }
    Notify(this, upMsg);
    comp->SetParentID(GetGUID());
}

void TCaComponent::AfterInsert(TObject* Sender, int Index)
{
    TCaBasePrjComp::AfterInsert(Sender, Index);
    ICaProject* prj = GetProjectIntf();
    // During loading neither the over-height default nor the summary filing runs; the default
    // would overwrite the parameter text just loaded.
    if (prj && prj->GetPrjStatus() == psLoading)
        return;
    // The flag works once: it spares the next insertion the defaults and the filing and is cleared
    // here, so the insertion after that runs in full again.
    if (FIsParamListSetted) {
        FIsParamListSetted = false;
        return;
    }
    // Comes before the filing because its full path ends in Calc, and AddToCompSummaryList files a
    // component only when CanSummary agrees.
    NotifySetIsOverHeight();
    AddToCompSummaryList(true);
}

void TCaComponent::MoveToListLast()
{
    auto* list = dynamic_cast<TCaBaseComponentList*>(FOwner);
    if (!list)
        return;
    const int index = list->IndexOf(this);
    // The component is still counted in the list while it moves, so the last position is Count() -
    // 1. Under an owner of another kind it stays where it is.
    if (index >= 0)
        list->Move(index, list->Count() - 1);
}

int TCaComponent::IndexOfCompCode(const QString& ACompCode) const
{
    // Compares without case and answers the first match, so with duplicate codes the later ones
    // are not found this way.
    for (int i = 0; i < FItems.Count(); ++i)
        if (auto* comp = AsComponent(FItems.At(i)); comp && SameText(comp->GetCompCode(), ACompCode))
            return i;
    return -1;
}

TCaComponent* TCaComponent::GetItemByName(const QString& ACompName) const
{
    for (const auto& item : FItems.Items)
        if (auto* comp = AsComponent(item.get()); comp && SameText(comp->GetName(), ACompName))
            return comp;
    return nullptr;
}

TCaComponent* TCaComponent::GetItemByNameAndSpec(const QString& ACompName, const QString& ASpec) const
{
    // Unlike GetItemByName this compares exactly: a name that differs in case alone is no match.
    // The first hit wins.
    for (const auto& item : FItems.Items)
        if (auto* comp = AsComponent(item.get()); comp && comp->GetName() == ACompName && comp->GetCompSpec() == ASpec)
            return comp;
    return nullptr;
}

bool TCaComponent::IsCompNameExistInBrothers(const QString& ACompName) const
{
    auto* brothers = Supports<IList>(FOwner);
    if (!brothers)
        return false;
    // The component itself is not left out, so its own present name counts as existing while the
    // owner lists it.
    for (int i = 0; i < brothers->Count(); ++i)
        if (auto* comp = AsComponent(brothers->GetItem(i)); comp && SameText(comp->GetName(), ACompName))
            return true;
    return false;
}

IScript* TCaComponent::GetObjectByName(const QString& Name)
{
    if (SameText(Name, QStringLiteral("xm")) || Name == QStringLiteral("项目")) {
        // When the component is its own root, passing the name on would call this method again
        // without end; the comparison with this stops that.
        auto* root = Supports<IScript>(GetRoot());
        return root && root != static_cast<IScript*>(this) ? root->GetObjectByName(Name) : nullptr;
    }
    // The name is handed on whole, prefix included, so the list has to deal with the prefix
    // itself.
    if (Name.startsWith(QStringLiteral("构件列表\\"))) {
        auto* list = Supports<IScript>(GetComponentList());
        return list ? list->GetObjectByName(Name) : nullptr;
    }
    if (SameText(Name, QStringLiteral("gj")) || Name == QStringLiteral("构件"))
        return this;
    if (SameText(Name, QStringLiteral("sz")) || Name == QStringLiteral("宿主"))
        return Supports<IScript>(GetHostComponent());
    if (Name == QStringLiteral("关联管"))
        return Supports<IScript>(GetRelationPipeComponent());
    return TCaBasePrjComp::GetObjectByName(Name);
}

TCaBasePrjComp* TCaComponent::GetRelationPipeComponent()
{
    // An empty path skips the lookup altogether and gives nullptr, as does a path to an object of
    // another type.
    ICaIDItem* find = FPipeCompIDPath.isEmpty() ? nullptr : GetFindIntf();
    return find ? dynamic_cast<TCaBasePrjComp*>(find->FindItemByIDPath(FPipeCompIDPath)) : nullptr;
}

bool TCaComponent::IsCurrentCompSet() { return false; }

bool TCaComponent::HasSameOwnerComponentSet(TObject* AComp) const
{
    auto* other = AsComponent(AComp);
    auto* self = const_cast<TCaComponent*>(this);
    // Two components that both answer nullptr for their set compare equal here.
    return other && other->GetComponentSet() == self->GetComponentSet();
}

void TCaComponent::GetVerSubCompList(QList<TCaComponent*>& AList) const
{
    AList.clear();
    // Being vertical is not enough: the template must exist and be a root component itself, so
    // vertical parts made from a nested template are left out.
    for (const auto& item : FItems.Items)
        if (auto* comp = AsComponent(item.get()); comp && comp->GetCompDirect() == cdVertical)
            if (TCaBasePrjComp* temp = comp->GetTempComp(); temp && temp->IsRootComp())
                AList.append(comp);
}

namespace {

// "工程量" of the component, else of its first sub-component; 0 without either.
double QuantityOf(TCaComponent* AComp)
{
    // A quantity parameter of its own decides even when it is 0. With an own value of 0 and 5 in
    // the first sub-component the answer is 0; the 5 counts only when the parameter is missing.
    if (TCaCompParam* qty = AComp->ParamByCode(ParamCodeQuantity))
        return qty->GetParamValue();
    auto* first = AComp->Count() > 0 ? AsComponent(AComp->GetItem(0)) : nullptr;
    TCaCompParam* qty = first ? first->ParamByCode(ParamCodeQuantity) : nullptr;
    return qty ? qty->GetParamValue() : 0;
}

} // namespace

qint32 TCaComponent::VerticalSubItemCount()
{
    QList<TCaComponent*> vertical;
    GetVerSubCompList(vertical);
    return qint32(std::count_if(vertical.begin(), vertical.end(), [](TCaComponent* c) { return QuantityOf(c) > 0; }));
}

bool TCaComponent::HasVerticalSubItem() { return VerticalSubItemCount() > 0; }

namespace {

TCaShapeDefineRegion* RegionOf(TObject* AShape)
{
    auto* shape = dynamic_cast<TCaRegionShape*>(AShape);
    return shape ? dynamic_cast<TCaShapeDefineRegion*>(shape->ShapeGraphic()) : nullptr;
}

} // namespace

double TCaComponent::GetRegionCoefficientCount()
{
    ICaIDItem* find = GetFindIntf();
    if (!find)
        return 1;
    // Starts at 1, the neutral factor, so a component without regions keeps its quantity. Regions
    // with coefficients 2 and 3 give 6.
    double result = 1;
    // The paths are read from the root component, so a sub-component gets the same factor as its
    // root.
    for (const QString& path : RootComponent()->FRegionShapeIDPathList)
        if (TCaShapeDefineRegion* region = RegionOf(find->FindItemByIDPath(path)))
            result *= region->GetCoefficient();
    return result;
}

bool TCaComponent::GetRegionShapeIsSumQty()
{
    const QStringList& paths = RootComponent()->FRegionShapeIDPathList;
    ICaIDItem* find = paths.isEmpty() ? nullptr : GetFindIntf();
    // The first path must lead to a region, otherwise the answer is false even if later paths
    // would.
    TCaShapeDefineRegion* first = find ? RegionOf(find->FindItemByIDPath(paths.first())) : nullptr;
    if (!first || first->GetIsAssociatedFloor())
        return false;
    // The first region is known to be not associated with a floor, so one later region that is
    // associated turns the answer to false. Later paths that lead to no region are passed over.
    for (int i = 1; i < paths.size(); ++i)
        if (TCaShapeDefineRegion* region = RegionOf(find->FindItemByIDPath(paths[i]));
            region && region->GetIsAssociatedFloor() != first->GetIsAssociatedFloor())
            return false;
    return true;
}

void TCaComponent::GenQDEList(QList<TObject*>* AList)
{
    if (!AList)
        return;
    if (auto* line = Supports<ICaCompSummary>(GetCompSummaryByIDPath()))
        line->GenQDEList(*AList);
}

QList<TCaComponent*> TCaComponent::GetParasiticComponents() const
{
    // Asked by every notice: most components are drawn nowhere yet.
    if (FSectionShapeList->Count() == 0)
        return {};
    // Created with false so that it does not own what it collects; otherwise the components found
    // would be freed when this method returns.
    TObjectList found(false);
    FSectionShapeList->GetParasiticComponentList(&found);
    QList<TCaComponent*> result;
    for (int i = 0; i < found.Count(); ++i)
        if (auto* comp = AsComponent(found.Items(i)))
            result.append(comp);
    return result;
}

void TCaComponent::BeforeDele(TObject* Sender)
{
    TCaBasePrjComp::BeforeDele(Sender);
    // The relations are undone while the component and its parts still exist, since the other ends
    // are reached through them.
    ClearSpanCompRelation(this);
    FSectionShapeList->BeforeDele(this);
    if (auto* lines = dynamic_cast<TCaBaseItem*>(FCompQtyStatList.get()))
        lines->BeforeDele(this);
    ClearAllRelation(true, true);
    // Climbs from the owner upwards and tells only the nearest listener; listeners further up hear
    // nothing from here.
    for (auto* item = dynamic_cast<TCaBaseItem*>(FOwner); item; item = dynamic_cast<TCaBaseItem*>(item->GetOwner()))
        if (auto* listener = Supports<ICaComponentListener>(item)) {
            listener->ComponentBeforeDelete(this);
            break;
        }
}

void TCaComponent::DeleteNoteShape()
{
    if (GetDigitizerType() != tdtNote)
        return;
    ICaProject* prj = GetProjectIntf();
    auto* sets = prj ? Supports<ICaComponentSetList>(prj->GetComponentSetList()) : nullptr;
    for (int i = 0; i < FItems.Count(); ++i) {
        TCaComponent* sub = AsComponent(FItems.At(i));
        if (!sub)
            continue;
        // Takes the sub-component out of the set and, below, out of its template's list, but
        // leaves it in FItems. Without a project the set step is skipped and the template step
        // still runs.
        if (auto* set = sets ? Supports<IList>(sets->FindItemByNameAndSpec(sub->GetName(), sub->GetCompSpec())) : nullptr)
            (void)set->Remove(sub);
        if (auto* temp = Supports<ICaTemplateComponent>(sub->GetTempComp()))
            temp->RemovePrjComp(sub);
    }
}

void TCaComponent::RemoveComponetWithoutUsefulBluePrintInfo()
{
    if (GetBluePrintNameStr().isEmpty()) {
        // The owner frees the component: nothing of it may be touched afterwards.
        if (auto* owner = Supports<IList>(FOwner))
            (void)owner->Remove(this);
        return;
    }
    // Runs backwards because a sub-component may remove itself from FItems during the call. Going
    // forwards, removing item 1 would move item 2 into its place and the loop would step over it.
    for (int i = FItems.Count() - 1; i >= 0; --i)
        if (auto* comp = AsComponent(FItems.At(i)))
            comp->RemoveComponetWithoutUsefulBluePrintInfo();
}

// --- Terminal blocks ---------------------------------------------------------------------------------

void TCaComponent::NotifyRelationTerminalsNeedChanged(qint32 ANewMinNorm)
{
    ICaProject* prj = GetProjectIntf();
    ICaIDItem* find = GetFindIntf();
    if (!prj || !find)
        return;
    // The value used unless the project's rule for this speciality writes another one into
    // minNorm.
    qint32 minNorm = 6;
    (void)prj->GetRuleGenTerminalsMinWireNorm(minNorm, GetCompSpec());
    auto* owner = AsComponent(FOwner);
    if (owner) {
        // The device is the owner's owner when that is a component, else the owner: a wire in a
        // conduit under a cabinet reaches the cabinet, and a wire directly under the cabinet
        // reaches it as well.
        TCaComponent* device = AsComponent(owner->FOwner) ? AsComponent(owner->FOwner) : owner;
        // Generating terminal blocks belongs to the relations of the component.
        if (!device->IsCabinets() || FRelationTerminalsLst.isEmpty())
            return;
        // Backwards, since removeAt shifts the entries behind it.
        for (int i = FRelationTerminalsLst.size() - 1; i >= 0; --i) {
            auto* terminal = AsComponent(find->FindItemByIDPath(FRelationTerminalsLst[i]));
            if (!terminal)
                continue;
            // With a threshold of 6, a wire of 4 loses its terminal, while a wire of 6 keeps it
            // and has 6 written as its section.
            if (ANewMinNorm < minNorm) {
                FRelationTerminalsLst.removeAt(i);
                (void)device->Remove(terminal);
            } else {
                terminal->GetParamList()->SetParamExpr(ParamCodeWireSection, IntToStr(ANewMinNorm));
            }
        }
        return;
    }
    // A component without a component as owner finds its terminals among the vertical components
    // instead. This branch only removes those below the threshold and writes no section to the
    // others.
    for (int i = FVerticalSubCompList.size() - 1; i >= 0; --i) {
        auto* terminal = AsComponent(find->FindItemByIDPath(FVerticalSubCompList[i]));
        if (!terminal || !SameText(terminal->GetCompSubClass(), QStringLiteral("接线端子")))
            continue;
        auto* cabinet = AsComponent(terminal->FOwner);
        if (!cabinet || !cabinet->IsCabinets() || ANewMinNorm >= minNorm)
            continue;
        const QString path = FVerticalSubCompList[i];
        // Both lists forget the path before the cabinet removes the terminal, so notices sent by
        // the removal no longer look it up. The terminal pointer must not be used after that.
        FRelationTerminalsLst.removeAll(path);
        FVerticalSubCompList.removeAt(i);
        (void)cabinet->Remove(terminal);
    }
}

void TCaComponent::NotifyRelationTerminalsUpdateWireInfo(bool)
{
    ICaIDItem* find = FRelationTerminalsLst.isEmpty() ? nullptr : GetFindIntf();
    if (!find)
        return;
    // The wiring spec stands in only when the wire spec parameter is missing, not when its text is
    // empty. Without either parameter the terminals get an empty section.
    QString section = ParamExpr(ParamCodeWireSpec);
    if (!ParamByCode(ParamCodeWireSpec))
        section = ParamByCode(ParamCodeWiringSpec) ? ParamExpr(ParamCodeWiringSpec) : QString();
    const QString count = ParamExpr(ParamCodeWireCount);
    for (const QString& path : FRelationTerminalsLst)
        if (auto* terminal = AsComponent(find->FindItemByIDPath(path))) {
            terminal->GetParamList()->SetParamExpr(ParamCodeWireSection, section);
            terminal->GetParamList()->SetParamExpr(ParamCodeWireQty, count);
        }
}

// --- Notify -----------------------------------------------------------------------------------------

void TCaComponent::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    auto* lines = Supports<IMessage>(FCompQtyStatList.get());
    // A down notice goes neither to the owner nor to the related vertical components, which is why
    // it comes to an end at the leaves of the tree.
    if (Msg == downMsg) {
        for (const auto& sub : FItems.Items)
            sub->Notify(this, downMsg);
        FParamList->Notify(this, downMsg);
        FSectionShapeList->Notify(this, downMsg);
        if (lines)
            lines->Notify(this, downMsg);
        NotifyParasiticComponent(this, downMsg);
        return;
    }
    // Two components listing each other as vertical components end here.
    FInUpNotify = true;
    // Clears the flag on an exception too. Left set, it would shut this component out of later
    // notices from NotifyRelationVertPipe.
    const auto done = qScopeGuard([this] { FInUpNotify = false; });
    // Only an owner that sums its items hears of it.
    if (Supports<ICaSummary>(FOwner))
        if (auto* owner = Supports<IMessage>(FOwner))
            owner->Notify(this, upMsg);
    // The part that raised the notice does not get it back, which would otherwise bounce between
    // it and the component. The quantity lines hang on the same test, so a notice from the
    // parameter list does not reach them from here.
    if (Src != FParamList.get()) {
        FParamList->Notify(this, downMsg);
        if (lines)
            lines->Notify(this, downMsg);
    }
    if (Src != FSectionShapeList.get())
        FSectionShapeList->Notify(this, downMsg);
    for (const auto& sub : FItems.Items)
        sub->Notify(this, downMsg);
    NotifyParasiticComponent(this, downMsg);
    NotifyRelationVertPipe(this, upMsg);
}

void TCaComponent::NotifyParasiticComponent(TObject*, TMsgType Msg)
{
    // Const: a range-for over a list of none would detach (allocate) it, on every notice.
    const QList<TCaComponent*> comps = GetParasiticComponents();
    // The component is passed as its own source, so the source tests in Notify exclude neither its
    // parameters nor its shapes.
    for (TCaComponent* comp : comps)
        comp->Notify(comp, Msg);
}

void TCaComponent::NotifyRelationVertPipe(TObject*, TMsgType Msg)
{
    ICaIDItem* find = FVerticalSubCompList.isEmpty() ? nullptr : GetFindIntf();
    if (!find)
        return;
    // Iterates over a copy, which Qt shares until one side changes, so the loop stays valid if a
    // notice alters the member list.
    const QStringList paths = FVerticalSubCompList;
    // When A and B list each other, A sets its flag and notifies B; B then finds the flag of A set
    // and does not call back.
    for (const QString& path : paths)
        if (auto* comp = AsComponent(find->FindItemByIDPath(path)); comp && !comp->FInUpNotify)
            comp->Notify(comp, Msg);
}

void TCaComponent::NotifyPointListChanged(TObject*, double APointX, double APointY, TOperator AOperator)
{
    if (ICaProject* prj = GetProjectIntf())
        prj->NotifyCompVerticalPipeChange(this, APointX, APointY, quint8(AOperator));
}

// --- Ducts and coefficients --------------------------------------------------------------------------

void TCaComponent::NotifyCompDuctChange()
{
    UpdateDuctValveDeductLength();
    // Air outlets of the ventilation speciality also have their vertical sub-components worked out
    // again. The empty laying type goes with ASelfChange true, so the sub-components are handled
    // and not the listed paths.
    if (GetCompSpec() == QStringLiteral("通风空调") && GetCompCategory() == QStringLiteral("风口"))
        NotifyVerticalPipeNeedChanged(QString(), true);
}

void TCaComponent::NotifyHostCompDuctChange()
{
    if (auto* host = AsComponent(GetHostComponent()))
        host->UpdateDuctValveDeductLength();
}

void TCaComponent::NotifyCableAdditionalCoefficientChange(double ACoefficient)
{
    const QString sub = GetCompSubClass();
    if (SameText(sub, QStringLiteral("电缆"))) {
        if (ParamByCode(ParamCodeAddCoefficient))
            FParamList->SetParamExpr(ParamCodeAddCoefficient, FloatToStr(ACoefficient));
    } else if (SameText(sub, QStringLiteral("电缆导管"))) {
        // The conduit passes the coefficient only to its one cable.
        if (FItems.Count() == 1)
            if (auto* cable = AsComponent(FItems.At(0)); cable && cable->ParamByCode(ParamCodeAddCoefficient))
                cable->GetParamList()->SetParamExpr(ParamCodeAddCoefficient, FloatToStr(ACoefficient));
        return;
    }
    for (const auto& item : FItems.Items)
        if (auto* comp = AsComponent(item.get()))
            comp->NotifyCableAdditionalCoefficientChange(ACoefficient);
}

void TCaComponent::NotifyLightningAdditionalCoefficientChange(double ACoefficient)
{
    const QString sub = GetCompSubClass();
    if ((SameText(sub, QStringLiteral("接地装置")) || SameText(sub, QStringLiteral("避雷装置"))) && ParamByCode(ParamCodeAddCoefficient))
        FParamList->SetParamExpr(ParamCodeAddCoefficient, FloatToStr(ACoefficient));
    // Goes down the whole tree whether or not this component took the value itself; no sub class
    // ends the descent here as a conduit does for cables.
    for (const auto& item : FItems.Items)
        if (auto* comp = AsComponent(item.get()))
            comp->NotifyLightningAdditionalCoefficientChange(ACoefficient);
}

// --- Laying method and install height ----------------------------------------------------------------

void TCaComponent::NotifyVerticalPipeNeedChanged(const QString& ANewLayType, bool ASelfChange)
{
    // Empties the cached summary keys of the component and its direct sub-components first, even
    // when no lookup is available and nothing else can be done.
    FSummaryUniqueKey.clear();
    for (const auto& item : FItems.Items)
        if (auto* comp = AsComponent(item.get()))
            comp->FSummaryUniqueKey.clear();
    ICaIDItem* find = GetFindIntf();
    if (!find)
        return;
    // Two directions: without ASelfChange this component is the line, and the vertical components
    // it lists follow it. With ASelfChange it holds the vertical sub-components, and each is
    // worked out from the line its own FPipeCompIDPath leads to.
    if (!ASelfChange) {
        const QStringList paths = FVerticalSubCompList;
        for (const QString& path : paths)
            if (auto* comp = Supports<ICaComponent>(find->FindItemByIDPath(path)))
                comp->UpdateVerSubCompParamExpr(this, ANewLayType);
    } else if (IsRootComp()) {
        for (const auto& item : FItems.Items)
            if (auto* comp = AsComponent(item.get()); comp && !comp->FPipeCompIDPath.isEmpty())
                comp->UpdateVerSubCompParamExpr(find->FindItemByIDPath(comp->FPipeCompIDPath), ANewLayType);
    }
    if (GetDigitizerType() != tdtLines
        || ANewLayType == QStringLiteral("线槽配线") || ANewLayType == QStringLiteral("管内穿线") || ANewLayType == QStringLiteral("其它"))
        return;
    ICaFloor* floor = GetCompFloor();
    // The floor named 其它层 counts as no floor, so its height is never used below.
    const bool onFloor = floor && floor->GetFloorName() != QStringLiteral("其它层");
    double height = GetLayTypeDefaultInstallHeight(ANewLayType, onFloor);
    TCaCompParam* param = ParamByCode(ParamCodeInstallHeight);
    // Other laying types than FC and FE run at the height of the floor, converted from metres to
    // the unit of the parameter: a floor of 3 m gives 3000 in mm.
    if (ANewLayType != QStringLiteral("FC") && ANewLayType != QStringLiteral("FE") && onFloor)
        height = floor->GetHeight() * UnitConvertRate(QStringLiteral("m"), param ? param->GetUnits() : QStringLiteral("mm"));
    if (param)
        FParamList->SetParamExpr(ParamCodeInstallHeight, FloatToStr(height));
    // Written last, so these values stand whatever the height change above did to the flags.
    FIsLayTypeChanged = true;
    FIsStdHeightChanged = false;
}

void TCaComponent::UpdateVerSubCompParamExpr(TObject* Sender, const QString&)
{
    if (auto* line = AsComponent(Sender)) {
        std::unique_ptr<TCaBaseVerticalPipe> rules =
            TCaVerticalPipeFactory::GetInstance().CreateVerticalPipeInstanceBySpeciality(line->GetCompSpec());
        // A speciality without rules gives no object, and then no expressions are rewritten. The
        // notice and the calculation below still run.
        if (rules && AsComponent(FOwner))
            rules->SetVerticalPipeRelativeParamExpr(line, FOwner, this);
    }
    Notify(this, downMsg);
    (void)Calc();
}

void TCaComponent::ChangeVerSubCompParamExprToNumber(const QString& APipeLengthFieldName)
{
    FParamList->ChangeVerSubCompParamExprToNumber(APipeLengthFieldName);
    Notify(this, downMsg);
}

void TCaComponent::NotifyFireVertPipeUpdateLengthAdjustValue(double AValue)
{
    const QString fireMain = QStringLiteral("消防管");
    const QString hydrant = QStringLiteral("消火栓");
    const auto setAdjust = [&](TCaComponent* AComp) {
        // Sets the adjustment tag of the pipe length and leaves its expression as it is; a
        // component without that parameter is passed over.
        if (TCaCompParam* length = AComp->ParamByCode(QStringLiteral("管长")))
            length->SetAdjTag(FloatToStr(AValue));
    };
    const auto isFireMain = [&](TCaComponent* AComp) {
        TCaCompParam* type = AComp->ParamByCode(ParamCodeCompType);
        return type && SameText(type->GetParamResult(), fireMain);
    };
    // Called on a hydrant, this adjusts its direct fire mains. Called on one vertical fire main
    // under a hydrant, it adjusts that pipe alone.
    if (SameText(GetCompCategory(), hydrant)) {
        for (const auto& item : FItems.Items)
            if (auto* comp = AsComponent(item.get()); comp && isFireMain(comp))
                setAdjust(comp);
    } else if (auto* owner = AsComponent(FOwner);
               GetCompDirect() == cdVertical && isFireMain(this) && owner && SameText(owner->GetCompCategory(), hydrant)) {
        setAdjust(this);
    }
}

// --- Over height -------------------------------------------------------------------------------------

void TCaComponent::NotifySetIsOverHeight()
{
    ICaProject* prj = GetProjectIntf();
    if (GetCompDirect() == cdSlant || !prj)
        return;
    // A parasitic component gets the host reference as expression and as default. The type must
    // become script text as well, or the reference would remain plain text.
    const auto followHost = [this](TCaCompParam* AParam) {
        if (!GetIsParasitic())
            return;
        AParam->SetParamType(ptScriptText);
        AParam->SetParamExprWithOutNotify(FollowHost);
        AParam->SetDefExpr(FollowHost);
    };
    const auto fixSubItems = [this](bool AResetOthers) {
        for (const auto& item : FItems.Items) {
            auto* comp = AsComponent(item.get());
            if (!comp)
                continue;
            if (TCaCompParam* sub = comp->ParamByCode(ParamCodeOverHeight)) {
                // A sub-component that follows its parent keeps doing so; one with another text
                // goes back to No, but only when the component already had the parameter. A
                // missing parameter is added in either case and follows the parent.
                if (AResetOthers && sub->GetParamExpr() != FollowParent)
                    sub->SetParamExprWithOutNotify(No);
            } else {
                comp->GetParamList()->AddParam(ParamCodeOverHeight, ParamCodeOverHeight, FollowParent, true, GroupDescription,
                                               ptScriptText, pitDispose, etEditBox);
            }
        }
    };
    if (TCaCompParam* own = ParamByCode(ParamCodeOverHeight)) {
        own->SetParamExprWithOutNotify(No);
        own->SetDefExpr(No);
        followHost(own);
        fixSubItems(true);
    } else {
        TCaCompParam* added =
            FParamList->AddParam(ParamCodeOverHeight, ParamCodeOverHeight, No, true, GroupDescription, ptText, pitDispose, etEditBox);
        if (added)
            followHost(added);
        if (auto* set = Supports<ICaPrjCompSet>(GetComponentSet()))
            set->SetIsOverHeight();
        fixSubItems(false);
    }
    if (prj->GetPrjType() == QStringLiteral("V2.7.0版本及以后")) {
        // An answer of -1 means there is nothing to compare with, so the text set above stays.
        const double standard = prj->GetRuleGenOverHeightStandard(this);
        if (standard == -1)
            return;
        if (GetCompDirect() == cdHorizontal) {
            TCaCompParam* heightParam = ParamByCode(ParamCodeInstallHeight);
            // The height is divided by 1000 before the strict comparison: with a standard of 5,
            // 5200 is over and 5000 is not. A missing height parameter counts as 0.
            const double height = heightParam ? heightParam->GetParamValue() : 0;
            bool over = false;
            if (GetDigitizerType() == tdtLines) {
                over = height / 1000 > standard;
            } else {
                const QString sub = GetCompSubClass();
                const bool streetLamp = sub == QStringLiteral("一般路灯") || sub == QStringLiteral("广场灯")
                    || sub == QStringLiteral("桥栏杆灯") || sub == QStringLiteral("高杆灯");
                const QString type = ParamExpr(ParamCodeCompType);
                bool floodLight = false;
                for (const char16_t* word : {u"投光", u"碘钨", u"氙气", u"烟囱", u"水塔"})
                    floodLight = floodLight || type.contains(QString::fromUtf16(word));
                // Street lamps are never marked here, whatever their height. The type words matter
                // for factory lamps alone; another lamp with the same words in its type is still
                // compared.
                over = !streetLamp && (sub != QStringLiteral("工厂灯") || !floodLight) && height / 1000 > standard;
            }
            // Otherwise the text from above stays, be it No or the reference to the host.
            if (over)
                FParamList->SetParamExpr(ParamCodeOverHeight, Yes);
        }
    }
    // The expressions above were mostly written without notice; this one notice and the
    // calculation make them count for the component and its parts.
    Notify(this, downMsg);
    (void)Calc();
}

// --- Summaries ---------------------------------------------------------------------------------------


void TCaComponent::AddToCompSummaryList(bool WithSubItem)
{
    ICaProject* prj = GetProjectIntf();
    auto* summaries = prj ? Supports<ICaCompSummaryList>(prj->GetCompSummaryList()) : nullptr;
    if (!summaries)
        return;
    // A component without calculation results (a sub-component just appended, say) has no line.
    if (CanSummary())
        summaries->UpdateData(this, true);
    // The sub-components are tried even when this component has no line of its own, and from there
    // down through all levels.
    if (WithSubItem)
        for (const auto& item : FItems.Items)
            if (auto* comp = AsComponent(item.get()))
                comp->AddToCompSummaryList(true);
}

namespace {

// Takes the component (and, when asked, its sub-components) out of its summary line and
// empties the cached keys.
void Unfile(TCaComponent* AComp, bool WithSubItem)
{
    if (auto* line = Supports<ICaCompSummary>(AComp->GetCompSummaryByIDPath()))
        line->RemoveRelatedComp(AComp);
    AComp->SetSummaryUniqueKey(QString());
    for (int i = 0; i < AComp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetItem(i))) {
            // The keys of direct sub-components are emptied even without WithSubItem; they then
            // stay in their lines but lose the cached key.
            sub->SetSummaryUniqueKey(QString());
            if (WithSubItem)
                Unfile(sub, true);
        }
}

} // namespace

void TCaComponent::CompSummaryParamChanged()
{
    // These combined sub classes are refiled together with their parts even when drawn as a point.
    // A point-drawn component of another sub class is refiled alone although it has
    // sub-components.
    const QString sub = GetCompSubClass();
    const bool combined = sub == QStringLiteral("导线-导管") || sub == QStringLiteral("组合管线") || sub == QStringLiteral("配管配线")
        || sub == QStringLiteral("电缆导管");
    const bool alone = !combined && ((GetDigitizerType() == tdtPoint) || FItems.Count() == 0);
    // Leaves the old line before joining again, with the same choice about sub-components in both
    // steps; otherwise parts could be taken out and not filed again.
    Unfile(this, !alone);
    AddToCompSummaryList(!alone);
    UpdateParasiticSummaries();
}

void TCaComponent::UpdateParasiticSummaries()
{
    const QList<TCaComponent*> comps = GetParasiticComponents();
    for (TCaComponent* comp : comps) {
        // The down notice clears the old results, Calc makes new ones, and only then is the
        // component refiled, since filing depends on calculation results.
        comp->Notify(this, downMsg);
        (void)comp->Calc();
        Unfile(comp, false);
        comp->AddToCompSummaryList(false);
    }
}
