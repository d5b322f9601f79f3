/*
 * Builds and searches classification trees of up to three levels, in two separate ways. The
 * functions at the top keep level and texts in the item data of the tree nodes, so the widget
 * itself is the only store. TClassTreeItem keeps them in an object tree of its own, and
 * AddClassTreeNodes mirrors that tree into a widget whose nodes hold bare addresses, so the
 * objects must outlive any use of the nodes. Both ways use Qt::UserRole for different contents, so
 * their functions must not be mixed on one tree.
 */
#include "Forms/component_forms/unClassTree.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

enum : int { RoleSpec = Qt::UserRole, RoleCategory, RoleSubClass, RoleLevel };

QTreeWidgetItem* ChildNamed(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& AName)
{
    // Only direct children are compared, by displayed text, so the same category name can occur
    // under two specialities.
    const int count = AParent ? AParent->childCount() : ATree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = AParent ? AParent->child(i) : ATree->topLevelItem(i);
        if (item->text(0) == AName)
            return item;
    }
    return nullptr;
}

} // namespace

void AddClassPath(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& ASpec, const QString& ACategory,
                  const QString& ASubClass)
{
    const QString texts[] = {ASpec, ACategory, ASubClass};
    QTreeWidgetItem* parent = AParent;
    // The first empty text ends the path: "A", "", "C" leads to the node "A" alone, and "C" is
    // ignored.
    for (int level = 0; level < 3 && !texts[level].isEmpty(); ++level) {
        QTreeWidgetItem* node = ChildNamed(ATree, parent, texts[level]);
        if (!node) {
            node = parent ? new QTreeWidgetItem(parent, {texts[level]}) : new QTreeWidgetItem(ATree, {texts[level]});
            node->setData(0, RoleLevel, level + 1);
            // A node stores the texts of its whole path and leaves the deeper ones empty. The
            // category node of "A", "B", "C" holds "A", "B" and "", which is how FindClassNode
            // tells it from the subclass node below it.
            node->setData(0, RoleSpec, texts[0]);
            node->setData(0, RoleCategory, level >= 1 ? texts[1] : QString());
            node->setData(0, RoleSubClass, level >= 2 ? texts[2] : QString());
        }
        parent = node;
    }
}

bool ClassNodeHolds(const QTreeWidgetItem* ANode, const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    // The level says how many texts are compared: at level 2 the speciality and category must
    // match and the subclass is ignored. A node that was never given a level reads as 0 and holds
    // everything.
    const int level = ANode ? ANode->data(0, RoleLevel).toInt() : 0;
    return (level < 1 || ASpec == ANode->data(0, RoleSpec).toString())
        && (level < 2 || ACategory == ANode->data(0, RoleCategory).toString())
        && (level < 3 || ASubClass == ANode->data(0, RoleSubClass).toString());
}

QTreeWidgetItem* FindClassNode(QTreeWidget* ATree, const QString& ASpec, const QString& ACategory, const QString& ASubClass)
{
    // Nodes of level 0 are passed over, so a search for three empty texts does not return a root.
    for (QTreeWidgetItemIterator it(ATree); *it; ++it)
        if ((*it)->data(0, RoleLevel).toInt() > 0 && (*it)->data(0, RoleSpec).toString() == ASpec
            && (*it)->data(0, RoleCategory).toString() == ACategory && (*it)->data(0, RoleSubClass).toString() == ASubClass)
            return *it;
    return nullptr;
}

// Only the level changes; texts the node already carries stay but no longer count in
// ClassNodeHolds.
void SetClassRoot(QTreeWidgetItem* ANode) { ANode->setData(0, RoleLevel, 0); }

namespace unClassTree {

TClassTreeItem* TClassTreeItem::FindChildByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TClassTreeItem* child = GetClassItem(i); child && child->GetName() == AName)
            return child;
    return nullptr;
}

bool TClassTreeItem::HoldsTexts(const QString& ASpec, const QString& ACategory, const QString& ASubClass) const
{
    // An ntNone node holds nothing here, although AppendChild treats it like a store.
    switch (FNodeType) {
    case ntStore: return true;
    case ntSpec: return ASpec == FSpec;
    case ntCategory: return ASpec == FSpec && ACategory == FCategory;
    case ntSubClass: return ASpec == FSpec && ACategory == FCategory && ASubClass == FSubClass;
    default: return false;
    }
}

void TClassTreeItem::AppendChild(std::unique_ptr<TClassTreeItem> AChild, const QString& AName)
{
    TClassTreeItem* child = AChild.get();
    child->SetOwner(this);
    child->SetName(AName);
    child->FSpec = FSpec;
    child->FCategory = FCategory;
    // This node's type decides the child's. Appending "B" to an ntSpec node of speciality "A"
    // gives an ntCategory node with the texts "A", "B" and "". The default branch also takes
    // ntSubClass, whose children become subclasses again.
    switch (FNodeType) {
    case ntNone:
    case ntStore:
        child->SetCode(QStringLiteral("专业"));
        child->FNodeType = ntSpec;
        child->FSpec = AName;
        break;
    case ntSpec:
        child->SetCode(QStringLiteral("构件大类"));
        child->FNodeType = ntCategory;
        child->FCategory = AName;
        break;
    default:
        child->SetCode(QStringLiteral("构件小类"));
        child->FNodeType = ntSubClass;
        child->FSubClass = AName;
        break;
    }
    (void)IOwningList::Add(std::move(AChild));
}

void AddClassTreeNodes(QTreeWidget* ATree, QTreeWidgetItem* AParent, TClassTreeItem* AItem)
{
    auto* node = AParent ? new QTreeWidgetItem(AParent, {AItem->GetName()}) : new QTreeWidgetItem(ATree, {AItem->GetName()});
    // Stored as quintptr, and it must be read back as exactly that type in ClassTreeNodeItem.
    node->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(AItem)));
    for (int i = 0; i < AItem->Count(); ++i)
        if (TClassTreeItem* child = AItem->GetClassItem(i))
            AddClassTreeNodes(ATree, node, child);
}

TClassTreeItem* ClassTreeNodeItem(const QTreeWidgetItem* ANode)
{
    // A node without this data yields 0, hence a null item, which FindClassTreeNode skips.
    return ANode ? reinterpret_cast<TClassTreeItem*>(ANode->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* FindClassTreeNode(const QTreeWidget* ATree, const QString& ASpec, const QString& ACategory,
                                   const QString& ASubClass)
{
    // Unlike FindClassNode this has no level test, so three empty texts can find a store node
    // whose own texts are empty.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(ATree)); *it; ++it)
        if (const TClassTreeItem* item = ClassTreeNodeItem(*it); item && item->GetSpec() == ASpec
                                                               && item->GetCategory() == ACategory
                                                               && item->GetSubClass() == ASubClass)
            return *it;
    return nullptr;
}

void SetUpClassTreeView(QTreeWidget* ATree)
{
    ATree->setHeaderHidden(true);
    ATree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ATree->setSelectionBehavior(QAbstractItemView::SelectRows);
}

QLayout* NewSearchRow(QWidget* AOwner, QLineEdit* AEdit)
{
    // The row has no parent yet, so the caller must add it to a layout. The stretch of 1 gives the
    // spare width to the edit.
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("搜索："), AOwner));
    row->addWidget(AEdit, 1);
    return row;
}

} // namespace unClassTree
