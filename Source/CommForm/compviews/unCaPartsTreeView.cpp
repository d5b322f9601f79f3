/*
 * Shows a component store as a tree of speciality, category, subclass, set and component nodes,
 * and lists the expanded part as rows. A bind first lays out the whole classification from the
 * code lists with every node flagged as unused, then files the sets that pass the search and
 * clears the flag along their paths, and finally prunes what is still flagged. That order lets the
 * classification nodes follow the code lists rather than the store. The search flag and the path
 * of a moved item affect just the last step, where branches are opened and rows collected.
 */
#include "CommForm/compviews/unCaPartsTreeView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {

const QString OtherName = QStringLiteral("其它");
const QString SetCode = QStringLiteral("构件分类");

// The code list's text when it holds it exactly, else "其它".
QString LevelValue(const QString& AText, const QStringList& ACodes)
{
    // A text missing from the list is filed under "其它", so that a set with an unknown
    // classification still gets a place.
    return ACodes.contains(AText) ? AText : OtherName;
}

// Removes the child nodes still flagged as unused classification nodes.
void RemoveUnused(TCaPartsBaseViewItem& ANode)
{
    // Backwards, so that a deletion does not shift the nodes still to be checked.
    for (int i = ANode.Count() - 1; i >= 0; --i)
        if (ANode.GetNode(i)->GetDelFlag())
            ANode.Delete(i);
}

} // namespace

// --- Nodes ---------------------------------------------------------------------------------------

TCaPartsBaseViewItem* TCaPartsBaseViewItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaPartsBaseViewItem* node = GetNode(i); node && node->GetName() == AName)
            return node;
    return nullptr;
}

void TCaPartsBaseViewItem::SetDataObject(TObject* AObject)
{
    TCaBaseViewItem::SetDataObject(AObject);
    // Only system components bring texts of their own; for other objects the base class's work is
    // all that happens.
    auto* comp = dynamic_cast<TCaSysComponent*>(AObject);
    if (!comp)
        return;
    TakeComponentTexts(*comp);
}

QString TCaPartsBaseViewItem::GetDigitizerTypeText() const
{
    // The library shows no text for components that are not drawn.
    return FDigitizerType == tdtNone ? QString() : TCaBaseViewItem::GetDigitizerTypeText();
}

void TCaPartsBaseViewItem::Expand(bool Recurse)
{
    TCaBaseViewItem::Expand(Recurse);
    if (Recurse)
        for (int i = 0; i < Count(); ++i)
            GetNode(i)->Expand(true);
}

void TCaPartsBaseViewItem::Collapse(bool Recurse)
{
    TCaBaseViewItem::Collapse(Recurse);
    if (Recurse)
        for (int i = 0; i < Count(); ++i)
            GetNode(i)->Collapse(true);
}

QString TCaPartsBaseViewItem::GetRootToItemNameStr() const
{
    // The names are joined without a separator: "灯具" under "照明" under "电气" gives "电气照明灯具". The
    // walk ends at the first owner without a name.
    QString path = GetName();
    for (auto* owner = dynamic_cast<const TCaBaseItem*>(GetOwner()); owner && !owner->GetName().isEmpty();
         owner = dynamic_cast<const TCaBaseItem*>(owner->GetOwner()))
        path.prepend(owner->GetName());
    return path;
}

// --- The view ------------------------------------------------------------------------------------

TCaPartsTreeView::TCaPartsTreeView() : FTreeData(std::make_unique<TCaPartsBaseViewItem>()) { }

TCaPartsTreeView::~TCaPartsTreeView()
{
    // The rows go before the tree that owns them.
    FObjectViewList.clear();
}

int TCaPartsTreeView::DataViewBind()
{
    FObjectViewList.clear();
    FTreeData->Clear();
    auto* store = dynamic_cast<TCaComponentStore*>(FDataObject);
    if (!store)
        return 0;
    // The position is the level number that BuildSkeleton and AddStoreSet use to pick a node's
    // code.
    FASortTypeList = {QStringLiteral("专业"), QStringLiteral("构件大类"), QStringLiteral("构件小类")};
    FPartsTypeList = store->GetCompTypeList();
    BuildSkeleton();
    for (int i = 0; i < store->Count(); ++i)
        AddStoreSet(store->GetItem(i));
    Prune();

    FObjectViewList.clear();
    // Stays -1 unless AppendRows lists a node whose path equals FMoveRootToItemCode.
    FAfterMoveIndex = -1;
    // Has to come before AppendRows, which reads the open states. The flag is reset below, so
    // later binds leave the branches alone until the search changes again.
    if (FSearchChange)
        OpenFirstBranch();
    AppendRows(*FTreeData);
    FSearchChange = false;
    return 0;
}

void TCaPartsTreeView::BuildSkeleton()
{
    TCaCompSpecList* specs = FPartsTypeList ? FPartsTypeList->GetCompSpecListObj() : nullptr;
    if (!specs)
        return;
    const auto skeletonNode = [this](TCaPartsBaseViewItem& AParent, TCaBaseItem* AItem, int ALevel) {
        TCaPartsBaseViewItem* node = AParent.AddNode(AItem->GetCode(), FASortTypeList[ALevel], AItem);
        // Unused until AddStoreSet files a set below it; Prune removes the node if that never
        // happens.
        node->SetDelFlag(true);
        return node;
    };
    for (int i = 0; i < specs->Count(); ++i) {
        TCaCompSpec* spec = specs->GetSpec(i);
        TCaPartsBaseViewItem* specNode = skeletonNode(*FTreeData, spec, 0);
        for (int j = 0; j < spec->Count(); ++j) {
            TCaCompCategory* category = spec->GetItem(j);
            TCaPartsBaseViewItem* categoryNode = skeletonNode(*specNode, category, 1);
            for (int k = 0; k < category->Count(); ++k)
                skeletonNode(*categoryNode, category->GetItem(k), 2);
        }
    }
}

bool TCaPartsTreeView::PassesSearch(const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                                    const QString& AName) const
{
    if (FSearchStr.isEmpty())
        return true;
    // Only the set name ignores ASCII case: "led" finds a set named "LED灯" but not a category of
    // that name. The classification texts are the set's own, before LevelValue may replace them by
    // "其它".
    return ASpec.contains(FSearchStr) || ACategory.contains(FSearchStr) || ASubClass.contains(FSearchStr) ||
           UpperCaseAscii(AName).contains(UpperCaseAscii(FSearchStr));
}

void TCaPartsTreeView::AddStoreSet(TObject* ASet)
{
    auto* set = dynamic_cast<TCaSysComponentSet*>(ASet);
    if (!set || !PassesSearch(set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass(), set->GetName()))
        return;
    QStringList codes;
    if (FPartsTypeList)
        FPartsTypeList->GetCompSpecList(codes);
    // Each level is looked up below the value already chosen above it, so an unknown category
    // turns into "其它" before the subclass codes are asked for. Without a code list all three
    // levels become "其它".
    const QString spec = LevelValue(set->GetCompSpec(), codes);
    codes.clear();
    if (FPartsTypeList)
        FPartsTypeList->GetCompCategoryList(spec, codes);
    const QString category = LevelValue(set->GetCompCategory(), codes);
    codes.clear();
    if (FPartsTypeList)
        FPartsTypeList->GetCompSubClassList(spec, category, codes);
    const QString subClass = LevelValue(set->GetCompSubClass(), codes);

    const QString values[] = {spec, category, subClass};
    TCaPartsBaseViewItem* node = FTreeData.get();
    for (int level = 0; level < 3; ++level) {
        if (TCaPartsBaseViewItem* child = node->GetItemByName(values[level])) {
            // Cleared on every level of the path, so a node that holds a set never has a flagged
            // ancestor.
            child->SetDelFlag(false);
            node = child;
            continue;
        }
        // The code lists gave no node for this value, so one is made now; its object stays null
        // without a code list.
        TObject* item = nullptr;
        if (FPartsTypeList)
            item = level == 0   ? static_cast<TObject*>(FPartsTypeList->GetSameCompSpec(spec))
                   : level == 1 ? static_cast<TObject*>(FPartsTypeList->GetSameCompCategory(spec, category))
                                : static_cast<TObject*>(FPartsTypeList->GetSameCompSubClass(spec, category, subClass));
        node = node->AddNode(values[level], FASortTypeList[level], item);
    }

    TCaPartsBaseViewItem* setNode = node->AddNode(set->GetName(), SetCode, set);
    // Components and their sub-components depth first, each under its parent's node.
    std::vector<std::pair<TCaPartsBaseViewItem*, TCaSysComponent*>> stack;
    // Pushed in reverse, so that the stack gives the components back in their stored order: for A,
    // B it takes B, then A, and pops A first.
    for (int i = set->Count() - 1; i >= 0; --i)
        if (TCaSysComponent* comp = set->GetSysComp(i))
            stack.emplace_back(setNode, comp);
    while (!stack.empty()) {
        // A copy, since pop_back destroys the stack's entry while both values are still needed.
        auto [parent, comp] = stack.back();
        stack.pop_back();
        TCaPartsBaseViewItem* compNode = parent->AddNode(QString(), QString(), comp);
        for (int i = comp->Count() - 1; i >= 0; --i)
            if (auto* sub = dynamic_cast<TCaSysComponent*>(comp->GetItem(i)))
                stack.emplace_back(compNode, sub);
    }
}

void TCaPartsTreeView::Prune()
{
    // From the top down, so the lower levels are checked just for nodes that stay. It ends with
    // the subclass nodes; set and component nodes are not examined.
    RemoveUnused(*FTreeData);
    for (int i = 0; i < FTreeData->Count(); ++i) {
        TCaPartsBaseViewItem* spec = FTreeData->GetNode(i);
        RemoveUnused(*spec);
        for (int j = 0; j < spec->Count(); ++j)
            RemoveUnused(*spec->GetNode(j));
    }
}

void TCaPartsTreeView::OpenFirstBranch()
{
    // Follows the first child down to a leaf. Expand(true) opens everything below a closed node,
    // not just this path, so deeper nodes are often open already.
    for (TCaPartsBaseViewItem* node = FTreeData.get(); node->Count() > 0;) {
        node = node->GetNode(0);
        if (!node->GetExpanded())
            node->Expand(true);
    }
}

void TCaPartsTreeView::AppendRows(const TCaPartsBaseViewItem& ANode)
{
    if (!ANode.GetExpanded())
        return;
    for (int i = 0; i < ANode.Count(); ++i) {
        TCaPartsBaseViewItem* child = ANode.GetNode(i);
        bool exclude = false;
        if (OnBeforeDataItemBind)
            OnBeforeDataItemBind(child, exclude);
        // Excluding a node drops its own row only; its children are still listed below if it is
        // expanded.
        if (!exclude) {
            if (child->GetRootToItemNameStr() == FMoveRootToItemCode)
                FAfterMoveIndex = Count();
            FObjectViewList.append(child);
        }
        if (child->HasChild() && child->GetExpanded())
            AppendRows(*child);
    }
}
