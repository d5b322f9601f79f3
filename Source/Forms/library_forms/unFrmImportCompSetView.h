#pragma once
// The picker of system-library sets for the custom library: the classification tree of the
// library's used specialities, categories and subclasses, the check list of the sets under the
// chosen node, "全选/全不选" and the search. The check marks are the sets' own selected flags.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QWidget>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponentStore;
class TCaSysComponentSet;

// One node of the classification tree: 1 the whole library, 2 speciality, 3 category,
// 4 subclass. Owns its children.
class TCaImportTreeViewItem : public TCaBaseItemList {
public:
    TCaImportTreeViewItem() = default;
    TCaImportTreeViewItem* Child(int AIndex) const { return static_cast<TCaImportTreeViewItem*>(GetItem(AIndex)); }
    // The direct child of exactly that name; none when none.
    TCaImportTreeViewItem* GetItemByName(const QString& AName) const;
    // The library's sets the node files, in library order; exact comparisons.
    void FetchCompSetList(QList<TCaSysComponentSet*>& AList, const TCaComponentStore* AStore) const;

    int FNodeType = 1;
    QString FSpec;
    QString FCategory;
    QString FSubClass;
    bool FDelFlag = true;
};

class TfrmImportCompSetView : public QWidget {
    Q_OBJECT
public:
    explicit TfrmImportCompSetView(QWidget* AParent = nullptr);
    ~TfrmImportCompSetView() override;

    static constexpr int ItemHeight = 17;

    bool InitData(TCaComponentStore* AStore);
    // The checked sets of the list shown, in list order.
    void GetSelectedCompSetList(QList<TCaSysComponentSet*>& AList) const;
    int GetSeletedCount() const;
    TCaImportTreeViewItem* RootItem() const { return FRootItem.get(); }

    QTreeWidget* tvStoreView;
    QListWidget* lstCompSet;
    QCheckBox* chkSelect;
    QLineEdit* actSearchWords;

private:
    void BuildTree();
    void FillList();
    bool PassesSearch(const TCaSysComponentSet* ASet) const;
    TCaImportTreeViewItem* NodeItem(const QTreeWidgetItem* ANode) const;
    void tvStoreViewClick();
    void lstCompSetItemChanged(QListWidgetItem* AItem);
    void chkSelectClick();
    void SearchChanged(const QString& AText);

    TCaComponentStore* FSysCompStore = nullptr;
    std::unique_ptr<TCaImportTreeViewItem> FRootItem;
    QString FSearchStr;
    QString FSearchStoreViewStr;
    bool FSearchChange = false;
    QList<TCaSysComponentSet*> FListed;
    bool FFilling = false;
};
