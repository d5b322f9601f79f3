#pragma once
// The nodes of a binding template's tree on a QTreeWidget.
#include "BusiModel/bills/unCaAutoQDDEList.h"

class QTreeWidget;

class TCaQDDETreeWidgetNodes : public ICaQDDETreeNodes {
public:
    explicit TCaQDDETreeWidgetNodes(QTreeWidget* ATree) : FTree(ATree) { }
    // A top-level node for no parent; the text goes into the first column.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* AParent, const QString& AText) override;

private:
    QTreeWidget* FTree;
};

// Appends the template's specialities, categories and subclasses to the tree view (which is
// not emptied first): a node of level 2 is a subclass.
void InitTreeData(const TCaAutoQDDEList& AList, QTreeWidget* ATree);
