/*
 * Builds a tree over a flat component list, with one node for everything and below it levels for
 * speciality, category, subclass and name. Nodes do not hold their members: each keeps the shared
 * source list and the values along its path, and FetchComponentList filters the list again on
 * every call. The source list must therefore outlive the tree, and components edited after
 * InitComponentList are matched by their present values against nodes built from the old ones. The
 * same-parameter rows at the end are a separate list, searched by code.
 */
#include "Forms/checks/unCaComponentTreeView.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unObjectList.h"

namespace {

// Null when the entry is not a TCaComponent.
TCaComponent* CompAt(const TObjectList* AList, int AIndex) { return dynamic_cast<TCaComponent*>(AList->Items(AIndex)); }

} // namespace

// --- Nodes ----------------------------------------------------------------------------------

TCaComponentTreeViewItem::~TCaComponentTreeViewItem() = default;

TCaComponentTreeViewItem* TCaComponentTreeViewItem::GetChild(int AIndex) const
{
    // The range check lets GetRootNode return null while the tree is still empty.
    return AIndex >= 0 && AIndex < Count() ? static_cast<TCaComponentTreeViewItem*>(GetItem(AIndex)) : nullptr;
}

TCaComponentTreeViewItem* TCaComponentTreeViewItem::FindChildByName(const QString& AName) const
{
    // Searches direct children only and with case, so one category name under two specialities
    // gives two separate nodes.
    for (int i = 0; i < Count(); ++i)
        if (GetChild(i)->GetName() == AName)
            return GetChild(i);
    return nullptr;
}

TCaComponentTreeViewItem* TCaComponentTreeViewItem::AddChildNode(TObjectList* ASourceList, TCaComponentNodeType ANodeType,
                                                                 const QString& AName, const QString& ASpec,
                                                                 const QString& ACategory, const QString& ASubClass,
                                                                 const QString& ACompSetName)
{
    auto node = std::make_unique<TCaComponentTreeViewItem>();
    node->SetName(AName);
    node->FSourceList = ASourceList;
    node->FNodeType = ANodeType;
    node->FSpec = ASpec;
    node->FCategory = ACategory;
    node->FSubClass = ASubClass;
    node->FCompSetName = ACompSetName;
    node->FCompObj = ASourceList && ASourceList->Count() > 0 ? CompAt(ASourceList, 0) : nullptr;
    node->SetOwner(this);
    // Taken before the release, after which node is empty.
    TCaComponentTreeViewItem* raw = node.get();
    (void)Add(node.release());
    return raw;
}

bool TCaComponentTreeViewItem::MatchComponent(const TCaComponent* AComp) const
{
    if (!AComp)
        return false;
    // Each level repeats the tests of the levels above it, because a category or subclass text may
    // occur in more than one branch.
    switch (FNodeType) {
    case ntAll:
        return true;
    case ntSpec:
        return AComp->GetCompSpec() == FSpec;
    case ntCategory:
        return AComp->GetCompSpec() == FSpec && AComp->GetCompCategory() == FCategory;
    case ntSubClass:
        return AComp->GetCompSpec() == FSpec && AComp->GetCompCategory() == FCategory
               && AComp->GetCompSubClass() == FSubClass;
    case ntCompSet:
        return AComp->GetCompSpec() == FSpec && AComp->GetCompCategory() == FCategory
               && AComp->GetCompSubClass() == FSubClass && AComp->GetName() == FCompSetName;
    case ntNone:
        break;
    }
    return false;
}

void TCaComponentTreeViewItem::FetchComponentList(TObjectList* AHorList, TObjectList* AVerList) const
{
    if (!FSourceList || !AHorList || !AVerList)
        return;
    // Both targets are emptied first, so repeated fetches do not pile up. Neither may be the
    // source list, which would be empty before it is read.
    AHorList->Clear();
    AVerList->Clear();
    for (int i = 0; i < FSourceList->Count(); ++i) {
        TCaComponent* comp = CompAt(FSourceList, i);
        if (!MatchComponent(comp))
            continue;
        switch (comp->GetCompDirect()) {
        // Slanted components are listed with the horizontal ones. Those with cdNone go into
        // neither list, so the two together may hold fewer components than the node matches.
        case cdHorizontal:
        case cdSlant:
            AHorList->Add(comp);
            break;
        case cdVertical:
            AVerList->Add(comp);
            break;
        case cdNone:
            break;
        }
    }
}

// --- The tree -------------------------------------------------------------------------------

TCaComponentTreeView::TCaComponentTreeView() : FTreeData(std::make_unique<TCaComponentTreeViewItem>()) { }

TCaComponentTreeView::~TCaComponentTreeView() = default;

void TCaComponentTreeView::InitComponentList(TObjectList* AList)
{
    // A null list keeps the present tree.
    if (!AList)
        return;
    FCompList = AList;
    FTreeData->Clear();
    // Must be the first child added: GetRootNode takes child 0, and AddComponent hangs every
    // speciality below it.
    FTreeData->AddChildNode(AList, ntAll, QStringLiteral("全部"), QString(), QString(), QString(), QString());
    for (int i = 0; i < AList->Count(); ++i)
        if (TCaComponent* comp = CompAt(AList, i))
            AddComponent(comp);
}

void TCaComponentTreeView::AddComponent(TCaComponent* AComp)
{
    TCaComponentTreeViewItem* root = GetRootNode();
    const QString spec = AComp->GetCompSpec();
    const QString category = AComp->GetCompCategory();
    const QString subClass = AComp->GetCompSubClass();
    const QString name = AComp->GetName();
    // Each level is looked up before it is created, so branches are shared and stand in order of
    // first appearance. Two components that differ only in subclass share the speciality and
    // category nodes and get two subclass nodes.
    TCaComponentTreeViewItem* specNode = root->FindChildByName(spec);
    if (!specNode)
        specNode = root->AddChildNode(FCompList, ntSpec, spec, spec, QString(), QString(), QString());
    TCaComponentTreeViewItem* categoryNode = specNode->FindChildByName(category);
    if (!categoryNode)
        categoryNode = specNode->AddChildNode(FCompList, ntCategory, category, spec, category, QString(), QString());
    TCaComponentTreeViewItem* subClassNode = categoryNode->FindChildByName(subClass);
    if (!subClassNode)
        subClassNode = categoryNode->AddChildNode(FCompList, ntSubClass, subClass, spec, category, subClass, QString());
    // Components with the same four values share this node; it is a filter, so nothing needs to be
    // added for the second one.
    if (!subClassNode->FindChildByName(name))
        subClassNode->AddChildNode(FCompList, ntCompSet, name, spec, category, subClass, name);
}

TCaComponentTreeViewItem* TCaComponentTreeView::GetRootNode() const { return FTreeData->GetChild(0); }

// Counts the top level only, which is 1 after InitComponentList.
int TCaComponentTreeView::Count() const { return FTreeData->Count(); }

TCaComponentTreeViewItem* TCaComponentTreeView::GetItem(int AIndex) const { return FTreeData->GetChild(AIndex); }

// --- Same-parameter rows --------------------------------------------------------------------

TCaSameParamViewItem* TCaSameParamViewItemList::GetRow(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? static_cast<TCaSameParamViewItem*>(GetItem(AIndex)) : nullptr;
}

TCaSameParamViewItem* TCaSameParamViewItemList::GetItemByCode(const QString& ACode) const
{
    // With duplicate codes the first row wins.
    for (int i = 0; i < Count(); ++i)
        if (GetRow(i)->GetCode() == ACode)
            return GetRow(i);
    return nullptr;
}

QString TCaSameParamViewItemList::GetItemExprByCode(const QString& ACode) const
{
    const TCaSameParamViewItem* row = GetItemByCode(ACode);
    // An empty result can mean no such code or a row with an empty expression; GetItemByCode tells
    // the two apart.
    return row ? row->GetExpr() : QString();
}

TCaSameParamViewItem* TCaSameParamViewItemList::AddRow(std::unique_ptr<TCaSameParamViewItem> ARow)
{
    // The row must not be null. The returned pointer is borrowed, as the row is released into the
    // list.
    ARow->SetOwner(this);
    TCaSameParamViewItem* raw = ARow.get();
    (void)Add(ARow.release());
    return raw;
}
