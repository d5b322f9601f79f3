/*
 * Shows a binding template as a tree: the template's own InitTreeData walks its data and calls the
 * adapter, which creates the widget's nodes.
 */
#include "BusiModel/bills/ui/unCaQDDETreeView.h"
#include <QTreeWidget>

QTreeWidgetItem* TCaQDDETreeWidgetNodes::AddNode(QTreeWidgetItem* AParent, const QString& AText)
{
    auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(FTree);
    node->setText(0, AText);
    return node;
}

void InitTreeData(const TCaAutoQDDEList& AList, QTreeWidget* ATree)
{
    if (!ATree)
        return;
    TCaQDDETreeWidgetNodes nodes(ATree);
    AList.InitTreeData(&nodes);
}
