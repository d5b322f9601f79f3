#pragma once
// The picker of one of the project's component sets: a read-only tree of the sets'
// specialities, categories and subclasses, the sets under the chosen node, and a search box
// that narrows both to the sets whose name holds the text (Latin case ignored).
#include "Forms/component_forms/unClassTree.h"
#include <QList>
#include <QWidget>
#include <memory>

class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponentSet;
class TCaComponentSetList;
class TCaProject;
class TfrmSysCompSetProperties;

namespace unCaCompSetPageView {
class TCaBasePageViewItem;
}

// The component sets have a tree item and node types of the same names with other content.
namespace fmSelCompSetFromProjectView {

using unClassTree::TNodeType;
using unClassTree::ntNone;
using unClassTree::ntStore;
using unClassTree::ntSpec;
using unClassTree::ntCategory;
using unClassTree::ntSubClass;

// A classification node of the project's sets.
class TTreeViewItem : public unClassTree::TClassTreeItem {
    Q_GADGET
    CA_CLASS(fmSelCompSetFromProjectView::TTreeViewItem, unClassTree::TClassTreeItem)

public:
    TTreeViewItem() = default;

    // The set the node was made for; not owned.
    TCaComponentSet* GetRootSet() const { return FRootSet; }
    void SetRootSet(TCaComponentSet* Value) { FRootSet = Value; }

    TTreeViewItem* GetChild(int AIndex) const { return dynamic_cast<TTreeViewItem*>(GetItem(AIndex)); }
    // The nodes of the set's speciality, category and subclass, made where missing.
    void AddCompSet(TCaComponentSet* ACompSet);
    // Whether the set lies under the node (texts compared exactly).
    bool Matches(const TCaComponentSet* ACompSet) const;
    // The sets of the list under the node, in list order.
    void FetchCompSetList(const TCaComponentSetList* AList, QList<TCaComponentSet*>& ASets) const;

private:
    TCaComponentSet* FRootSet = nullptr;
};

} // namespace fmSelCompSetFromProjectView

class TfrmSelCompSetFromProjectView : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSelCompSetFromProjectView(QWidget* AParent = nullptr);
    ~TfrmSelCompSetFromProjectView() override;

    // False without a list. Builds the tree, selects the node of ASelItem (the first node
    // without one) and fills the list. The project is not read.
    bool InitData(TCaComponentSetList* ACaComponentSetList, unCaCompSetPageView::TCaBasePageViewItem* ASelItem,
                  TCaProject* AProject);
    // The set of the selected row; none when none.
    TCaComponentSet* GetSelectCompSet() const;
    QString GetSearchStr() const { return FSearchStr; }
    void SetSearchStr(const QString& Value);
    void RefreshCompSetListView();
    // With an item the first node of exactly its texts (none selected when none), else the
    // first node.
    void LocateNode(unCaCompSetPageView::TCaBasePageViewItem* ASelItem);

    void tvStoreViewChange();
    void actSearchWordsChange();

    QTreeWidget* tvStoreView;
    QListWidget* lvCompSet;
    QWidget* pnlParam;
    TfrmSysCompSetProperties* SysCmpProp;
    QLineEdit* actSearchWords;

private:
    void RebuildTree();
    void SelectNode(QTreeWidgetItem* ANode);

    TCaComponentSetList* FCaComponentSetList = nullptr;
    std::unique_ptr<fmSelCompSetFromProjectView::TTreeViewItem> FRootItem;
    QString FSearchStr;
    QString FSearchStoreViewStr;
};
