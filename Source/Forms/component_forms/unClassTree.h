#pragma once
// The speciality / category / subclass trees of the set pickers: the classification nodes the
// pickers' own node classes build on, and plain tree-widget nodes made on first need, each
// carrying its level and texts, with the test whether a set lies under a node.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QString>
#include <memory>

class QLineEdit;
class QLayout;

class QTreeWidget;
class QTreeWidgetItem;

// Adds the nodes of the path below AParent (the tree's top level for none); empty texts end
// the path early.
void AddClassPath(QTreeWidget* ATree, QTreeWidgetItem* AParent, const QString& ASpec, const QString& ACategory,
                  const QString& ASubClass);
// Whether a set of these texts lies under the node (a node of level 0, or none, holds all).
bool ClassNodeHolds(const QTreeWidgetItem* ANode, const QString& ASpec, const QString& ACategory, const QString& ASubClass);
// The first node of exactly these texts; none when none.
QTreeWidgetItem* FindClassNode(QTreeWidget* ATree, const QString& ASpec, const QString& ACategory, const QString& ASubClass);
// Marks a node that holds every set (a root).
void SetClassRoot(QTreeWidgetItem* ANode);

namespace unClassTree {

enum TNodeType : quint8 { ntNone, ntStore, ntSpec, ntCategory, ntSubClass };

// A classification node: named by its text in the tree and coded "专业", "构件大类" or "构件小类"
// by level, with the texts of its path; it owns its child nodes.
class TClassTreeItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(unClassTree::TClassTreeItem, TCaBaseItemList)

public:
    TClassTreeItem() : TCaBaseItemList(true) { }

    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetCategory() const { return FCategory; }
    void SetCategory(const QString& Value) { FCategory = Value; }
    QString GetSubClass() const { return FSubClass; }
    void SetSubClass(const QString& Value) { FSubClass = Value; }
    TNodeType GetNodeType() const { return FNodeType; }
    void SetNodeType(TNodeType Value) { FNodeType = Value; }
    TCompSetSoure GetStoreSoure() const { return FStoreSoure; }
    void SetStoreSoure(TCompSetSoure Value) { FStoreSoure = Value; }

    TClassTreeItem* GetClassItem(int AIndex) const { return dynamic_cast<TClassTreeItem*>(GetItem(AIndex)); }
    // The child named exactly AName; none when none.
    TClassTreeItem* FindChildByName(const QString& AName) const;
    // Whether a set of these texts lies under the node: a store node holds every set, the
    // others the sets of their own texts (compared exactly).
    bool HoldsTexts(const QString& ASpec, const QString& ACategory, const QString& ASubClass) const;

protected:
    // The child of the next level, named AName, with this node's texts and its own; appended.
    void AppendChild(std::unique_ptr<TClassTreeItem> AChild, const QString& AName);

private:
    QString FSpec;
    QString FCategory;
    QString FSubClass;
    TNodeType FNodeType = ntNone;
    TCompSetSoure FStoreSoure = ctSysStore;
};

// The nodes of AItem and its children below AParent (the top level for none), each carrying
// its item.
void AddClassTreeNodes(QTreeWidget* ATree, QTreeWidgetItem* AParent, TClassTreeItem* AItem);
// The item a node carries; none for none.
TClassTreeItem* ClassTreeNodeItem(const QTreeWidgetItem* ANode);
// The first node, in tree order, whose item has exactly these texts; none when none.
QTreeWidgetItem* FindClassTreeNode(const QTreeWidget* ATree, const QString& ASpec, const QString& ACategory,
                                   const QString& ASubClass);
// A read-only tree of whole-row selection without a header.
void SetUpClassTreeView(QTreeWidget* ATree);
// The row "搜索：" with the search edit.
QLayout* NewSearchRow(QWidget* AOwner, QLineEdit* AEdit);

} // namespace unClassTree
