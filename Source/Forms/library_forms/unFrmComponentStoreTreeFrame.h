#pragma once
// The checkable tree of a component library: speciality, category, subclass and set nodes,
// checks cascading down and summed up.
#include <QList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class TCaComponentStore;
class TCaSysComponentSet;

class TfrmComponentStoreTreeFrame : public QWidget {
    Q_OBJECT
public:
    explicit TfrmComponentStoreTreeFrame(QWidget* AParent = nullptr);

    // Shows the library's sets in library order under the busy message; none empties the tree.
    bool InitData(TCaComponentStore* AStore);
    void RefreshView() { (void)InitData(FComponentStore); }
    void CheckAll(bool AChecked);
    bool HasChecked() const;
    // The sets of the checked set nodes in display order; the list is the frame's.
    const QList<TCaSysComponentSet*>& GetSelectedCompSetList();
    int ItemCount() const;
    TCaComponentStore* ComponentStore() const { return FComponentStore; }
    // The set of a set node; none for other nodes.
    static TCaSysComponentSet* SetOfNode(const QTreeWidgetItem* ANode);

    QTreeWidget* ctStoreView;

private:
    QTreeWidgetItem* ChildWithText(QTreeWidgetItem* AParent, const QString& AText);

    TCaComponentStore* FComponentStore = nullptr;
    QList<TCaSysComponentSet*> FSelectedCompSetList;
    bool FStateChanged = false;
};
