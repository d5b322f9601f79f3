#pragma once
// The library set picker over the system and the custom library: a speciality box, a tree of
// the specialities, categories and subclasses that hold sets, the list of the sets under the
// chosen node ("[自定义]" marks the custom library's), a search box, and on request the input
// parameters of the chosen set. A caller may restrict the offer to line or point sets and to
// the classification of the sets a callback accepts.
#include "Forms/component_forms/unClassTree.h"
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TCaComponentStore;
class TCaProject;
class TCaSysComponentSet;
class TfrmSysCompSetProperties;

namespace unCaCompSetPageView {
class TCaBasePageViewItem;
}

// Asked for each set while the filter is collected; Accept enters true.
using TFilterProc = std::function<void(TCaSysComponentSet* ACompSet, bool& Accept)>;

// The component sets have a tree item and node types of the same names with other content.
namespace fmSelCompSetView {

using unClassTree::TNodeType;
using unClassTree::ntNone;
using unClassTree::ntStore;
using unClassTree::ntSpec;
using unClassTree::ntCategory;
using unClassTree::ntSubClass;

class TCompSetListDelegate;

// A classification node of the libraries' sets.
class TTreeViewItem : public unClassTree::TClassTreeItem {
    Q_GADGET
    CA_CLASS(fmSelCompSetView::TTreeViewItem, unClassTree::TClassTreeItem)

public:
    TTreeViewItem() = default;

    TCaComponentStore* GetRootStore() const { return FRootStore; }
    void SetRootStore(TCaComponentStore* Value) { FRootStore = Value; }
    // Set while the node holds no set.
    bool GetDelFlag() const { return FDelFlag; }
    void SetDelFlag(bool Value) { FDelFlag = Value; }

    TTreeViewItem* GetChild(int AIndex) const { return dynamic_cast<TTreeViewItem*>(GetItem(AIndex)); }
    // The child named exactly AName; none when none.
    TTreeViewItem* GetItemByName(const QString& AName) const
    {
        return dynamic_cast<TTreeViewItem*>(FindChildByName(AName));
    }
    // A child of the next level appended.
    TTreeViewItem* AddChild(const QString& AName, TCaComponentStore* AStore);
    // Whether the set lies under the node (texts compared exactly).
    bool Matches(const TCaSysComponentSet* ACompSet) const;
    // The sets of the system and then the custom library under the node that AAccept (when
    // given) takes.
    void FetchCompSetList(TCaComponentStore* ASysStore, TCaComponentStore* ACustomStore,
                          const std::function<bool(const TCaSysComponentSet*)>& AAccept,
                          QList<TCaSysComponentSet*>& AList) const;

private:
    TCaComponentStore* FRootStore = nullptr;
    bool FDelFlag = true;
};

} // namespace fmSelCompSetView

class TfrmSelCompSetView : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSelCompSetView(QWidget* AParent = nullptr);
    ~TfrmSelCompSetView() override;

    // Switches the filter on and collects the specialities, categories and subclasses of the
    // sets FilterProc accepts that have, in line mode, a line component, else only point
    // components. Comes before InitData.
    void SetFilter(TCaComponentStore* ASysCompStore, TCaComponentStore* ACustomCompStore, bool IsDtLines,
                   TFilterProc FilterProc = nullptr);
    // Fills the speciality box, builds the tree, selects the node of ASelItem (else of the
    // start speciality, ASelItem's or the project's current one) and fills the list. With
    // AHasFilter the box shows the start speciality, else "全部专业". Always true.
    bool InitData(TCaComponentStore* ASysCompStore, TCaComponentStore* ACustomCompStore,
                  unCaCompSetPageView::TCaBasePageViewItem* ASelItem, TCaProject* AProject, bool AHasFilter);
    // The first node of the item's speciality, category and subclass, else the first node.
    void LocateNode(unCaCompSetPageView::TCaBasePageViewItem* ASelItem);
    void RefreshCompSetListView();
    // Binds the parameter frame to the set of the selected row (none without one).
    void RefreshParamListView();
    // The set of the selected row, else the set clicked last; none when neither.
    TCaSysComponentSet* GetSelectCompSet() const;
    int IconLeft() const { return FIconLeft; }
    QString GetSearchStr() const { return FSearchStr; }
    void SetSearchStr(const QString& Value);
    bool SearchChange() const { return FSearchChange; }

    // The handlers of the frame's controls; callers call them from their own as well.
    void LocateNodeBySearchWord(const QString& ASearchWord);
    void actSearchWordsChange();
    void lvCompSetClick();
    void tvStoreViewChange();
    void cbbSpecChange();

    QComboBox* cbbSpec;
    QTreeWidget* tvStoreView;
    QListWidget* lvCompSet;
    QWidget* pnlParam;
    TfrmSysCompSetProperties* SysCmpProp;
    QLineEdit* actSearchWords;
    // The icon drawn at the right end of every list row.
    QList<QPixmap> ImageList;

signals:
    void CompSetDoubleClicked();

private:
    friend class fmSelCompSetView::TCompSetListDelegate;
    bool PassesFilter(const TCaSysComponentSet* ASet) const;
    bool PassesDigitizer(const TCaSysComponentSet* ASet) const;
    // The items of the classification and of the sets that pass, then the tree view.
    void RebuildTree();
    // The tree view from the item tree for the chosen speciality.
    void FillTreeView();
    void SelectFirstNode();
    void LocateByTexts(const QString& ASpec, const QString& ACategory, const QString& ASubClass);
    void SetIconLeft(int Value) { FIconLeft = Value; }

    TCaComponentStore* FSysCompStore = nullptr;
    TCaComponentStore* FCustomCompStore = nullptr;
    QString FCurPrjSpec;
    std::unique_ptr<fmSelCompSetView::TTreeViewItem> FRootItem;
    bool FIsDtLines = false;
    bool FIsFiltrate = false;
    QStringList FSpecList;
    QStringList FCategoryList;
    QStringList FSubClassList;
    int FIconLeft = 0;
    QString FSearchStr;
    bool FSearchChange = false;
    QString FSearchStoreViewStr;
    TCaSysComponentSet* FCurrCompSet = nullptr;
};
