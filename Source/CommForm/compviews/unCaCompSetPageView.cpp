#include "CommForm/compviews/unCaCompSetPageView.h"
#include "BusiModel/component_sets/unCaCompTypeExpand.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include <vector>

namespace unCaCompSetPageView {

namespace {

const QString ElectricalName = QStringLiteral("电气");
const QString OtherName = QStringLiteral("其它");
const QString OtherVariant = QStringLiteral("其他");

// Electrical first, the "other" rows last in their order, "其它" itself at the very end; the
// child rows are ordered before their parent's row list.
void OrderRows(TCaBasePageViewItem& ARow)
{
    for (int i = 0; i < ARow.Count(); ++i)
        OrderRows(*ARow.GetRow(i));
    const auto rowsWhere = [&ARow](const auto& AMatch) {
        std::vector<TObject*> rows;
        for (int i = 0; i < ARow.Count(); ++i)
            if (AMatch(ARow.GetRow(i)->GetName()))
                rows.push_back(ARow.GetItem(i));
        return rows;
    };
    const auto moveLast = [&ARow](const std::vector<TObject*>& ARows) {
        for (TObject* row : ARows)
            ARow.Move(ARow.IndexOf(row), ARow.Count() - 1);
    };
    if (TCaBasePageViewItem* electrical = ARow.GetItemByName(ElectricalName))
        ARow.Move(ARow.IndexOf(electrical), 0);
    moveLast(rowsWhere([](const QString& AName) { return AName.contains(OtherName) || AName.contains(OtherVariant); }));
    moveLast(rowsWhere([](const QString& AName) { return AName == OtherName; }));
}

// Pre-order: the children of an expanded row, each followed by its own rows.
void AppendRows(const TCaBasePageViewItem& ARow, QList<TObject*>& ARows)
{
    if (ARow.Count() == 0 || !ARow.GetExpanded())
        return;
    for (int i = 0; i < ARow.Count(); ++i) {
        TCaBasePageViewItem* child = ARow.GetRow(i);
        ARows.append(child);
        AppendRows(*child, ARows);
    }
}

} // namespace

// --- Rows ----------------------------------------------------------------------------------------

TCaBasePageViewItem* TCaBasePageViewItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaBasePageViewItem* row = GetRow(i); row && row->GetName() == AName)
            return row;
    return nullptr;
}

bool TCaBasePageViewItem::GetExpanded() const
{
    TObject* data = GetDataObj();
    if (auto* record = dynamic_cast<TCaCompTypeExpand*>(data))
        return record->GetExpandedByCode(GetCode());
    if (auto* item = dynamic_cast<TCaBaseItem*>(data))
        return item->GetExpanded();
    return true;
}

void TCaBasePageViewItem::ExpandTo(bool AExpand, bool Recurse)
{
    TObject* data = GetDataObj();
    if (auto* record = dynamic_cast<TCaCompTypeExpand*>(data))
        record->SetExpandedByCode(GetCode(), AExpand);
    else if (auto* item = dynamic_cast<TCaBaseItem*>(data))
        AExpand ? item->Expand(Recurse) : item->Collapse(Recurse);
    if (!Recurse)
        return;
    for (int i = 0; i < Count(); ++i)
        if (TCaBasePageViewItem* row = GetRow(i))
            AExpand ? row->Expand(true) : row->Collapse(true);
}

void TCaBasePageViewItem::Expand(bool Recurse) { ExpandTo(true, Recurse); }

void TCaBasePageViewItem::Collapse(bool Recurse) { ExpandTo(false, Recurse); }

void TCaTypePageViewItem::SetVisible(bool Value)
{
    FVisible = Value;
    for (int i = 0; i < Count(); ++i)
        if (TCaBasePageViewItem* row = GetRow(i))
            row->SetVisible(Value);
}

TCaCategoryPageViewItem::TCaCategoryPageViewItem()
{
    SetLevel(0);
    SetCode(QStringLiteral("构件大类"));
}

TCaSubClassPageViewItem::TCaSubClassPageViewItem()
{
    SetLevel(1);
    SetCode(QStringLiteral("构件小类"));
}

TCaComponentSetPageViewItem::TCaComponentSetPageViewItem()
{
    SetLevel(2);
    SetCode(QStringLiteral("构件分类"));
}

void TCaComponentSetPageViewItem::SetVisible(bool Value)
{
    FVisible = Value;
    if (auto* set = dynamic_cast<TCaComponentSet*>(GetDataObj()))
        set->SetVisible(Value);
}

TCaComponentPageViewItem::TCaComponentPageViewItem()
{
    SetLevel(3);
    SetCode(QStringLiteral("构件"));
}

} // namespace unCaCompSetPageView

// --- The view ------------------------------------------------------------------------------------

using namespace unCaCompSetPageView;

// The root has no data object, so it is always expanded.
TCaCompSetPageView::TCaCompSetPageView() : FTreeData(std::make_unique<TCaBasePageViewItem>()) { }

TCaCompSetPageView::~TCaCompSetPageView()
{
    // The rows go before the tree that owns them.
    FObjectViewList.clear();
}

int TCaCompSetPageView::DataViewBind()
{
    FObjectViewList.clear();
    FTreeData->Clear();
    FCompTypeExpandList = nullptr;
    auto* project = Supports<ICaProject>(FDataObject);
    auto* sets = project ? dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList()) : nullptr;
    if (!sets)
        return 0;
    FCompTypeExpandList = sets->GetCompTypeExpandList();
    // The records by set ID, the first of each ID, so that a bind reads each once.
    FRecordIndex.clear();
    for (int i = FCompTypeExpandList->Count() - 1; i >= 0; --i)
        FRecordIndex.insert(FCompTypeExpandList->GetExpand(i)->GetComponentID(), FCompTypeExpandList->GetExpand(i));
    const QString spec = project->GetCurPrjSpec();
    for (int i = 0; i < sets->Count(); ++i)
        if (TCaComponentSet* set = sets->GetSet(i); set && set->GetCompSpec() == spec && set->IsCompSetShow())
            AddCompSet(set);
    FRecordIndex.clear();
    OrderRows(*FTreeData);
    AppendRows(*FTreeData, FObjectViewList);
    return 0;
}

void TCaCompSetPageView::AddCompSet(TCaComponentSet* ASet)
{
    if (FFilterMainEquipment && !ASet->GetIsMainEquipment())
        return;
    const QString id = ASet->GetID();
    TCaCompTypeExpand* record = FRecordIndex.value(id);
    if (!record)
        record = FRecordIndex.insert(id, FCompTypeExpandList->GetItemByCompID(id)).value();
    const auto describe = [ASet](TCaBasePageViewItem& ARow) {
        ARow.SetSpec(ASet->GetCompSpec());
        ARow.SetCategory(ASet->GetCompCategory());
    };

    TCaBasePageViewItem* category = FTreeData->GetItemByName(ASet->GetCompCategory());
    if (!category) {
        category = FTreeData->AddRow(std::make_unique<TCaCategoryPageViewItem>());
        category->SetName(ASet->GetCompCategory());
        category->SetDataObj(record);
        describe(*category);
    }
    category->SetVisibleFlag(category->GetVisible() || ASet->GetVisible());

    TCaBasePageViewItem* subClass = category->GetItemByName(ASet->GetCompSubClass());
    if (!subClass) {
        subClass = category->AddRow(std::make_unique<TCaSubClassPageViewItem>());
        subClass->SetName(ASet->GetCompSubClass());
        subClass->SetDataObj(record);
        describe(*subClass);
        subClass->SetSubClass(ASet->GetCompSubClass());
    }
    subClass->SetVisibleFlag(subClass->GetVisible() || ASet->GetVisible());

    TCaBasePageViewItem* setRow = subClass->AddRow(std::make_unique<TCaComponentSetPageViewItem>());
    const auto describeSet = [&](TCaBasePageViewItem& ARow, TObject* AData, const QString& AName, bool AVisible) {
        ARow.SetName(AName);
        ARow.SetDataObj(AData);
        describe(ARow);
        ARow.SetSubClass(ASet->GetCompSubClass());
        ARow.SetCompSetSoure(ASet->GetCompSetSoure());
        ARow.SetVisibleFlag(AVisible);
    };
    describeSet(*setRow, ASet, ASet->GetName(), ASet->GetVisible());
    if (!FShowComponent)
        return;
    for (int i = 0; i < ASet->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(ASet->GetItem(i));
        if (!comp)
            continue;
        TCaBasePageViewItem* compRow = setRow->AddRow(std::make_unique<TCaComponentPageViewItem>());
        describeSet(*compRow, comp, comp->GetDispName(), comp->GetVisible());
    }
}

void TCaCompSetPageView::Expand(bool Recurse) { FTreeData->Expand(Recurse); }

void TCaCompSetPageView::Collapse(bool Recurse) { FTreeData->Collapse(Recurse); }

TCaBasePageViewItem* TCaCompSetPageView::GetSpecItem(const QString& ASpec) const
{
    return FTreeData->GetItemByName(ASpec);
}
