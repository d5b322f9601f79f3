/*
 * Mirrors a template and its sub-templates as a tree of view items. BuildCompViewTree makes the
 * root, InitData fills an item and its parameter list from the model, and AddSubTemplateViews
 * repeats this for each level below. Building also writes to the model, resetting states there,
 * and the items point into it without owning anything.
 */
#include "Forms/component_forms/unCaCompViewItem.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"

namespace unCaCompViewItem {

TCaBaseView* TCaBaseView::GetView(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? Supports<TCaBaseView>(GetItem(AIndex)) : nullptr;
}

TCaBaseView* TCaBaseView::AddView(std::unique_ptr<TCaBaseView> AItem)
{
    AItem->SetOwner(this);
    // Taken before the move, after which AItem is empty.
    TCaBaseView* raw = AItem.get();
    (void)IOwningList::Add(std::move(AItem));
    return raw;
}

void TCaParamViewItemList::GenSubItems()
{
    auto* params = dynamic_cast<TCaCompParamList*>(FDataObject);
    if (!params)
        return;
    for (int i = 0; i < params->Count(); ++i) {
        TCaCompParam* param = params->GetParam(i);
        param->SetState(stNone);
        auto item = std::make_unique<TCaParamViewItem>();
        // Both names start equal, so a later difference shows a changed code.
        item->SetName(param->GetCode());
        item->SetOldName(param->GetCode());
        item->SetDataObject(param);
        AddView(std::move(item));
    }
}

TCaParamViewItem* TCaParamViewItemList::GetParamView(int AIndex) const
{
    return Supports<TCaParamViewItem>(GetView(AIndex));
}

// Compares addresses, not codes, so a parameter is found even after its code was edited.
TCaParamViewItem* TCaParamViewItemList::FindByDataObject(const TObject* AParam) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaParamViewItem* item = GetParamView(i); item && item->GetDataObject() == AParam)
            return item;
    return nullptr;
}

TCaCompViewItem::TCaCompViewItem() : FParamViewItemList(std::make_unique<TCaParamViewItemList>())
{
    // The parameter list is owned beside the children, so Count and GetView cover sub-templates
    // only.
    FParamViewItemList->SetOwner(this);
}

TCaCompViewItem::~TCaCompViewItem()
{
    FParamViewItemList.reset();
    FDataObject = nullptr;
}

void TCaCompViewItem::InitData(TObject* AComp)
{
    auto* comp = dynamic_cast<TCaBasePrjComp*>(AComp);
    if (!comp)
        return;
    SetOldName(comp->GetName());
    SetName(comp->GetName());
    SetState(stNone);
    FDataObject = comp;
    // GenSubItems reads this data object, so it is set first. A second InitData would append the
    // parameter items again.
    FParamViewItemList->SetDataObject(comp->GetParamList());
    FParamViewItemList->GenSubItems();
}

TCaCompViewItem* TCaCompViewItem::GetCompView(int AIndex) const { return dynamic_cast<TCaCompViewItem*>(GetView(AIndex)); }

namespace {

void AddSubTemplateViews(TCaTemplateComponent* ATemplate, TCaCompViewItem* AItem)
{
    for (int i = 0; i < ATemplate->Count(); ++i) {
        TCaTemplateComponent* sub = ATemplate->GetSubTemplate(i);
        // Skipped entries get no item, so later items sit at lower positions than their
        // sub-templates.
        if (!sub)
            continue;
        sub->SetState(stNone);
        auto item = std::make_unique<TCaCompViewItem>();
        item->InitData(sub);
        auto* child = static_cast<TCaCompViewItem*>(AItem->AddView(std::move(item)));
        AddSubTemplateViews(sub, child);
    }
}

} // namespace

std::unique_ptr<TCaCompViewItem> BuildCompViewTree(TCaTemplateComponent* ATemplate)
{
    auto root = std::make_unique<TCaCompViewItem>();
    // Without a template the caller still gets a root, with no data object or children.
    if (!ATemplate)
        return root;
    // Resets the root item's and its parameters' states, but not the state of ATemplate itself.
    root->InitData(ATemplate);
    AddSubTemplateViews(ATemplate, root.get());
    return root;
}

} // namespace unCaCompViewItem
