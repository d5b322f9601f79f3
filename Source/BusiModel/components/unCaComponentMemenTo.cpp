#include "BusiModel/components/unCaComponentMemenTo.h"
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {

const QString CompQtyStatListClass = QStringLiteral("TCaCompQtyStatList");

TObject* FindByIDPath(TCaComponent* AComp, const QString& AIDPath)
{
    if (AIDPath.isEmpty())
        return nullptr;
    ICaIDItem* find = AComp->GetFindIntf();
    return find ? find->FindItemByIDPath(AIDPath) : nullptr;
}

template <class F> void ForEachSubComp(TCaComponent* AComp, F AStep)
{
    for (int i = 0; i < AComp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetItem(i)))
            AStep(sub);
}

bool IsRootTemplate(TObject* ATemplate)
{
    auto* temp = dynamic_cast<TCaBasePrjComp*>(ATemplate);
    return temp && temp->IsRootComp();
}

} // namespace

// --- Registrations -------------------------------------------------------------------------------

void TCaComponent::AddToComponentSet(bool)
{
    // Sets hold root components only; sub-components come with their root.
    if (!IsRootComp())
        return;
    if (auto* set = Supports<IList>(FindByIDPath(this, GetComponentSetIDPath())))
        if (set->IndexOf(this) < 0)
            set->Add(this);
}

void TCaComponent::RemoveFromComponentSet(bool WithSubItem)
{
    if (auto* set = Supports<IList>(FindByIDPath(this, FComponentSetIDPath)))
        set->Remove(this);
    SetComponentSetIDPath(QString());
    FComponentSetPointer = nullptr;
    if (WithSubItem)
        ForEachSubComp(this, [](TCaComponent* sub) { sub->RemoveFromComponentSet(true); });
}

void TCaComponent::AddToTemplateComponent(bool WithSubItem)
{
    TObject* temp = FindByIDPath(this, FTempCompIdPath);
    if (IsRootTemplate(temp))
        if (auto* intf = Supports<ICaTemplateComponent>(temp))
            intf->AddPrjComp(this);
    if (WithSubItem)
        ForEachSubComp(this, [](TCaComponent* sub) {
            TObject* subTemp = FindByIDPath(sub, sub->FTempCompIdPath);
            if (subTemp && (sub->IsRootComp() || IsRootTemplate(subTemp)))
                sub->AddToTemplateComponent(true);
        });
}

void TCaComponent::RemoveFromTemplateComponent(bool WithSubItem)
{
    if (auto* intf = Supports<ICaTemplateComponent>(FindByIDPath(this, FTempCompIdPath)))
        intf->RemovePrjComp(this);
    if (WithSubItem)
        ForEachSubComp(this, [](TCaComponent* sub) { sub->RemoveFromTemplateComponent(true); });
}

void TCaComponent::AddToLoop(bool WithSubItem)
{
    if (!GetLoopIDPath().isEmpty() && CanEditCompLoop())
        if (auto* loop = Supports<ICaLoop>(GetLoopObj()))
            loop->AddComp(this);
    if (WithSubItem)
        ForEachSubComp(this, [](TCaComponent* sub) { sub->AddToLoop(true); });
}

void TCaComponent::RemoveFromLoop(bool WithSubItem)
{
    if (CanEditCompLoop() && !GetLoopIDPath().isEmpty())
        if (auto* loop = Supports<ICaLoop>(GetLoopObj())) {
            loop->RemoveComp(this);
            SetLoopIDPath(QString());
        }
    if (WithSubItem)
        ForEachSubComp(this, [](TCaComponent* sub) { sub->RemoveFromLoop(true); });
}

void TCaComponent::ClearAllRelation(bool WithSubItem, bool CanRemoveSummary)
{
    RemoveFromComponentSet(WithSubItem);
    RemoveFromTemplateComponent(WithSubItem);
    ClearSummaryCompRelation(WithSubItem, CanRemoveSummary);
    RemoveFromLoop(WithSubItem);
}

void TCaComponent::BuildAllRelation(bool WithSubItem, bool CanRemoveSummary)
{
    AddToComponentSet(WithSubItem);
    AddToTemplateComponent(WithSubItem);
    UpdateCompSummary(WithSubItem, CanRemoveSummary);
    AddToLoop(WithSubItem);
}

// --- The snapshot --------------------------------------------------------------------------------

TCaComponentMemenTo::TCaComponentMemenTo()
    : FComponentImageMemTo(std::make_unique<TCaComponentImageMemoTo>()),
      FSectionShapeListMemenTo(std::make_unique<TCaSectionShapeListMemenTo>()),
      FParamList(std::make_unique<TCaCompParamList>()),
      FStorageData(std::make_unique<TCaStorageData>()),
      FQtyStatList(BaseItemFactory().CreateCaBaseItemByName(CompQtyStatListClass))
{
}

TCaComponentMemenTo::~TCaComponentMemenTo() = default;

void TCaComponentMemenTo::SetParamList(TCaCompParamList* AList)
{
    if (!AList) {
        // Forgotten, not freed: the list belongs to whoever handed it over.
        (void)FParamList.release();
        return;
    }
    if (AList != FParamList.get())
        FParamList.reset(AList);
}

qint32 TCaComponentMemenTo::GetSummaryIndex(TCaComponent* AComp)
{
    if (!AComp)
        return -1;
    auto* summary = Supports<ICaCompSummary>(AComp->GetCompSummaryByIDPath());
    return summary ? summary->IndexOfComp(AComp) : -1;
}

void TCaComponentMemenTo::MemenTo(TObject* ADataItem) { MemenToWithParamList(ADataItem, true); }

void TCaComponentMemenTo::RestoreTo(TObject* ADataItem) { RestoreToWithParamList(ADataItem, true); }

void TCaComponentMemenTo::MemenToWithParamList(TObject* ADataItem, bool WithParamList)
{
    auto* comp = dynamic_cast<TCaComponent*>(ADataItem);
    if (!comp)
        return;
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    FCalced = comp->FCalced;
    FCompCode = comp->FCompCode;
    FTieInType = comp->FTieInType;
    FNotes = comp->FNotes;
    FIsPrjBondVal = comp->FIsPrjBondVal;
    FFloor = comp->FFloor;
    FInCalc = comp->FInCalc;
    FComponentSetIDPath = comp->GetComponentSetIDPath();
    FCompDirect = comp->GetCompDirect();
    FCompSummaryIDPath = comp->FCompSummaryIDPath;
    FTemplateGUID = comp->GetTemplateGUID();
    FTempCompIdPath = comp->FTempCompIdPath;
    FIsMainEquipment = comp->FIsMainEquipment;
    FStorageData->AssignAll(comp->GetStorageData());
    FCopySrcID = comp->FCopySrcID;
    FLoopIDPath = comp->GetLoopIDPath();
    FIsParasitic = comp->FIsParasitic;
    FHostCategory = ToCommaText(comp->FHostCategoryList);
    FCompSpec = comp->GetCompSpec();
    FCompCategory = comp->GetCompCategory();
    FCompSubClass = comp->GetCompSubClass();
    if (WithParamList) {
        if (!FParamList)
            FParamList = std::make_unique<TCaCompParamList>();
        FParamList->Assign(comp->GetParamList());
    }
    FBluePrintIDPathList = comp->FBluePrintIDPathList;
    FPipeCompIDPath = comp->FPipeCompIDPath;
    FVerticalSubCompList = comp->FVerticalSubCompList;
    FRelationTerminalsLst = comp->FRelationTerminalsLst;
    FSectionShapeListMemenTo->MemenTo(comp->GetSectionShapeList());
    FOldSummaryIndex = GetSummaryIndex(comp);
    FItems.Clear();
    for (int i = 0; i < comp->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(comp->GetItem(i))) {
            auto snapshot = std::make_unique<TCaComponentMemenTo>();
            snapshot->MemenToWithParamList(sub, WithParamList);
            snapshot->SetOwner(this);
            FItems.Append(std::move(snapshot));
        }
    FComponentImageMemTo->MemenTo(comp->GetComponentImage());
}

void TCaComponentMemenTo::RestoreToWithParamList(TObject* ADataItem, bool WithParamList)
{
    auto* comp = dynamic_cast<TCaComponent*>(ADataItem);
    if (!comp)
        return;
    // A sub-component is filed through its root, whose registrations stay.
    const bool isRoot = comp->IsRootComp();
    if (isRoot)
        comp->ClearAllRelation(true, true);
    TCaBaseItemMemoTo::RestoreTo(ADataItem);
    comp->FCalced = FCalced;
    comp->FCompCode = FCompCode;
    comp->FTieInType = FTieInType;
    comp->FNotes = FNotes;
    comp->FIsPrjBondVal = FIsPrjBondVal;
    comp->FFloor = FFloor;
    comp->FInCalc = FInCalc;
    comp->SetComponentSetIDPath(FComponentSetIDPath);
    comp->SetCompSummaryIDPath(FCompSummaryIDPath);
    comp->SetCompDirect(FCompDirect);
    comp->SetTemplateGUID(FTemplateGUID);
    comp->SetTempCompIdPath(FTempCompIdPath);
    comp->FIsMainEquipment = FIsMainEquipment;
    comp->FCopySrcID = FCopySrcID;
    comp->SetLoopIDPath(FLoopIDPath);
    comp->FIsParasitic = FIsParasitic;
    comp->FHostCategoryList = FHostCategory.isEmpty() ? QStringList() : FromCommaText(FHostCategory);
    comp->GetStorageData()->AssignAll(FStorageData.get());
    FSectionShapeListMemenTo->RestoreTo(comp->GetSectionShapeList());
    if (WithParamList && FParamList)
        comp->GetParamList()->Assign(FParamList.get());
    comp->FBluePrintIDPathList = FBluePrintIDPathList;
    comp->SetCompSpec(FCompSpec);
    comp->SetCompCategory(FCompCategory);
    comp->SetCompSubClass(FCompSubClass);
    comp->FPipeCompIDPath = FPipeCompIDPath;
    comp->FVerticalSubCompList = FVerticalSubCompList;
    comp->FRelationTerminalsLst = FRelationTerminalsLst;
    comp->FOldSummaryIndex = FOldSummaryIndex;
    comp->Clear();
    FComponentImageMemTo->RestoreTo(comp->GetComponentImage());
    for (const auto& snapshot : FItems) {
        auto sub = std::make_unique<TCaComponent>();
        TCaComponent* placed = sub.get();
        placed->SetOwner(comp);
        if (comp->Add(std::move(sub)) < 0)
            continue;
        snapshot->RestoreToWithParamList(placed, WithParamList);
    }
    comp->AddToComponentSet(false);
    comp->AddToTemplateComponent(false);
    if (WithParamList)
        comp->UpdateCompSummary(false, false);
    comp->AddToLoop(false);
}
