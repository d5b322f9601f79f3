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

} // namespace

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
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    auto* comp = dynamic_cast<TCaComponent*>(ADataItem);
    if (!comp)
        return;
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
    // Any other item (a template, as the class editor snapshots it) has only its item part.
    if (!comp) {
        TCaBaseItemMemoTo::RestoreTo(ADataItem);
        return;
    }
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
