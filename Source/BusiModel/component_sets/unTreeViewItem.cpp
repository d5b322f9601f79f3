/*
 * Fills a tree node's classification texts from a data object and forwards its expand state to the
 * object it stands for. SetData copies texts but leaves FDataObj alone, so a caller that needs
 * both also calls SetDataObject. Children sit in the inherited FItems.
 */
#include "BusiModel/component_sets/unTreeViewItem.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSetIntf.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"

namespace {
template <class T> void CopyClassification(TTreeViewItem& ANode, const T& AData)
{
    ANode.SetSpec(AData.GetCompSpec());
    ANode.SetCategory(AData.GetCompCategory());
    ANode.SetSubClass(AData.GetCompSubClass());
}
} // namespace

void TTreeViewItem::SetData(TObject* AData)
{
    if (!AData)
        return;
    // Components and sets fill the three texts but leave FNodeType as it was; the classification
    // elements further down set it themselves.
    if (auto* comp = Supports<ICaComponent>(AData)) {
        CopyClassification(*this, *comp);
    } else if (auto* set = Supports<ICaComponentSetClass>(AData)) {
        CopyClassification(*this, *set);
    } else if (auto* spec = dynamic_cast<TCaCompSpec*>(AData)) {
        // The lower levels are not cleared: FCategory and FSubClass keep what they held.
        FSpec = spec->GetCode();
        FNodeType = ntSpec;
    } else if (auto* category = dynamic_cast<TCaCompCategory*>(AData)) {
        FSpec = category->GetOwnerCompSpec();
        FCategory = category->GetCode();
        FNodeType = ntCategory;
    } else if (auto* sub = dynamic_cast<TCaCompSubClass*>(AData)) {
        FSpec = sub->GetOwnerCompSpec();
        FCategory = sub->GetOwnerCategory();
        FSubClass = sub->GetCode();
        FNodeType = ntSubClass;
    }
}

TTreeViewItem* TTreeViewItem::FindItemByName(const QString& AName) const
{
    // Children of another class are passed over; the comparison heeds case.
    for (TObject* obj : FItems)
        if (auto* node = dynamic_cast<TTreeViewItem*>(obj); node && node->GetName() == AName)
            return node;
    return nullptr;
}

void TTreeViewItem::Assign(const TObject* Src)
{
    TCaBaseItemList::Assign(Src);
    if (auto* src = dynamic_cast<const TTreeViewItem*>(Src)) {
        FSpec = src->FSpec;
        FCategory = src->FCategory;
        FSubClass = src->FSubClass;
        FNodeType = src->FNodeType;
        FChecked = src->FChecked;
    }
}

bool TTreeViewItem::GetExpanded() const
{
    auto* data = Supports<const IBaseItem>(FDataObj);
    // A data object without IBaseItem counts as open too, just like a missing one.
    return !data || data->GetExpanded();
}

void TTreeViewItem::Expand(bool Recurse)
{
    if (auto* data = Supports<IBaseItem>(FDataObj))
        data->Expand(Recurse);
}

void TTreeViewItem::Collapse(bool Recurse)
{
    if (auto* data = Supports<IBaseItem>(FDataObj))
        data->Collapse(Recurse);
}
