#pragma once
// The frames of the filter dialog: a check tree of floors, of system numbers or of component
// names (and the hidden one of component sets), each with a key-word box, turning its check
// marks into a filter condition of its kind.
#include "BusiModel/component_sets/unTreeViewItem.h"
#include "BusiModel/quantities/unCaFilterCond.h"
#include <QStringList>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCaCompSpecList;
class TCaCompSummaryList;
class TCaComponentSetList;
class TCaFloorList;

// The key-word box's text while it holds no key word.
inline const QString FilterPlaceholder = QStringLiteral("输入关键字搜索");

class TfrmFilterFrame : public QWidget {
    Q_OBJECT
public:
    TfrmFilterFrame(const QString& ACaption, TCondType ACondType, bool AWithSearch, QWidget* AParent);
    ~TfrmFilterFrame() override;

    // The working condition, read from the check marks. It refers to this frame's nodes.
    TFilterCond* GetFilterCond();
    // Takes the entries of the condition as references (none: empty).
    void SetFilterCond(const TFilterCond* AFilterCond);
    // Rebuilds the offered items and the tree, keeping the marks of the working condition.
    void FltGenTreeView();

    // The key words typed: the text is neither empty nor the placeholder.
    bool KeyWordsTyped() const;
    // The key words, upper-cased (a to z), split at blanks; none when none are typed.
    QStringList KeyWords() const;
    // The name contains one of the key words (upper-cased a to z).
    static bool MatchesKeyWord(const QString& AName, const QStringList& AKeyWords);
    // The data node a tree node carries; none for the root.
    static TTreeViewItem* DataOf(const QTreeWidgetItem* AItem);
    // The tree's top node (the root of the frames that have one); none when empty.
    QTreeWidgetItem* RootItem() const;

    QGroupBox* grpBox;
    QTreeWidget* CheckTree;
    QWidget* pnlBottom = nullptr;
    QLineEdit* edtFastQuery = nullptr;
    QPushButton* btnFastQuery = nullptr;
    // Every non-empty text the key-word box took; the placeholder at start.
    QString LastEditText;

signals:
    // One per change of a check mark by the user, after the marks below it followed.
    void CascadeComplete();
    // The search button or the Enter key.
    void SearchRequested();
    // The key-word box became empty after a real key word.
    void SearchCleared();

protected:
    // The data nodes from the source (the working condition is not yet applied).
    virtual void FillTreeData() = 0;
    // The check tree from the data nodes.
    virtual void BuildTreeNodes() = 0;
    // The data node equals an entry of the working condition.
    virtual bool SameNode(const TTreeViewItem* ANode, const TTreeViewItem* AEntry) const;
    // A checked data node enters the condition.
    virtual bool AcceptsInCond(const TTreeViewItem* ANode) const;
    // A mark changed by the user: the nodes below take it, the nodes above show the mix.
    virtual void Cascade(QTreeWidgetItem* AItem);
    // The source was given.
    virtual bool HasSource() const = 0;

    // Marks every data node checked exactly when an entry of the working condition equals it.
    void ApplyFilterCond();
    // A new data node below AParent (the data root when none).
    TTreeViewItem* NewDataNode(TTreeViewItem* AParent = nullptr);
    // A new tree node: checkable, shown checked as its data node.
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* AParent, const QString& AText, TTreeViewItem* AData);
    void ClearTree();
    // The full rebuild of InitData and FltGenTreeView.
    void Rebuild();
    // InitData: a source given replaces the frame's, and the frame is filled with the
    // condition's marks; none keeps the frame as it is.
    template <class T> void InitSource(T*& AField, T* ASource, const TFilterCond* AFilterCond)
    {
        if (!ASource)
            return;
        AField = ASource;
        SetFilterCond(AFilterCond);
        Rebuild();
    }
    void SetBelow(QTreeWidgetItem* AItem, Qt::CheckState AState);
    void UpdateAbove(QTreeWidgetItem* AItem);

    TCondType FCondType;
    std::unique_ptr<TTreeViewItem> FDataRoot;
    std::unique_ptr<TFilterCond> FFilterCond;
    bool FUpdating = false;

private:
    void ItemChanged(QTreeWidgetItem* AItem, int AColumn);
    void EditTextChanged(const QString& AText);
};

class TfrmLoopFilter : public TfrmFilterFrame {
    Q_OBJECT
public:
    explicit TfrmLoopFilter(QWidget* AParent = nullptr);

    void InitData(TCaCompSpecList* ACompSpecList, const TFilterCond* AFilterCond);
    void InitSelectedLoopList(const QStringList& ASpecList, const QStringList& ALoopList);
    void InitFloorFltLoopList(const QStringList& AFltLoopList) { FFloorFltLoopList = AFltLoopList; }
    void InitPrjFltLoopList(const QStringList& AFltLoopList) { FPrjFltLoopList = AFltLoopList; }
    // The codes of the checked, respectively of all, loop nodes in tree order, each once.
    void GetCurSelLoopList(QStringList& CurSelLoopList) const;
    void GetCurAllLoopList(QStringList& CurSelLoopList) const;

    bool UseFloorFltLoopLst = false;
    bool UsePrjFltLoopLst = false;
    QTreeWidget* CTVLoop() const { return CheckTree; }

protected:
    void FillTreeData() override;
    void BuildTreeNodes() override;
    bool SameNode(const TTreeViewItem* ANode, const TTreeViewItem* AEntry) const override;
    bool AcceptsInCond(const TTreeViewItem* ANode) const override;
    void Cascade(QTreeWidgetItem* AItem) override;
    bool HasSource() const override { return FCompSpecList; }

private:
    bool ShowItem(const TTreeViewItem* ANode);
    void AddLoopNodes(TTreeViewItem* AParent, TObject* ALoopOwner, const QString& ASpec, const QStringList& AKeys);
    void AddShownNodes(QTreeWidgetItem* AParent, TTreeViewItem* ANode);
    void CollectLoops(QStringList& AList, bool AOnlyChecked) const;

    TCaCompSpecList* FCompSpecList = nullptr;
    QStringList FSpecList;
    QStringList FSelectedLoopList;
    QStringList FFloorFltLoopList;
    QStringList FPrjFltLoopList;
};

class TfrmFloorFilter : public TfrmFilterFrame {
    Q_OBJECT
public:
    explicit TfrmFloorFilter(QWidget* AParent = nullptr);

    void InitData(TCaFloorList* AFloorList, const TFilterCond* AFilterCond);
    // Re-applies the working condition and rebuilds the tree.
    void RefreshViewData() { FltGenTreeView(); }
    // The blueprint ID paths of the checked floors, each once; AHasOtherFloor when "其它层" is
    // checked. True when some floor is checked.
    bool GetSelBluePrintList(QStringList& BluePrintList, bool& HasOtherFloor) const;
    // The same for every floor, checked or not.
    bool GetCurAllBluePrintList(QStringList& BluePrintList, bool& HasOtherFloor) const;
    // Appends each of the ID paths that no floor lists.
    void GetAddOtherBluePrintList(const QStringList& BluePrintIDPathList, QStringList& AddBluePrintList) const;
    QTreeWidget* CTVFloor() const { return CheckTree; }

protected:
    void FillTreeData() override;
    void BuildTreeNodes() override;
    bool HasSource() const override { return FFloorList; }

private:
    bool BluePrintsOf(QStringList& AList, bool& AHasOther, bool AOnlyChecked) const;

    TCaFloorList* FFloorList = nullptr;
};

class TfrmCompSummaryFilter : public TfrmFilterFrame {
    Q_OBJECT
public:
    explicit TfrmCompSummaryFilter(QWidget* AParent = nullptr);

    void InitData(TCaCompSummaryList* ACompSummaryList, const TFilterCond* AFilterCond);
    void InitFloorFltCompList(const QStringList& AFltCompNameList) { FFloorFltCompLst = AFltCompNameList; }
    void InitLoopFltCompNameLst(const QStringList& ALoopFltCompNameLst) { FLoopFltCompLst = ALoopFltCompNameLst; }
    void InitPrjFltCompList(const QStringList& AFltCompNameList) { FPrjFltCompLst = AFltCompNameList; }

    bool UseFloorFltCompLst = false;
    bool UseLoopFltCompLst = false;
    bool UsePrjFltCompLst = false;
    QTreeWidget* CTVCompSummary() const { return CheckTree; }

protected:
    void FillTreeData() override;
    void BuildTreeNodes() override;
    bool HasSource() const override { return FCompSummaryList; }

private:
    TCaCompSummaryList* FCompSummaryList = nullptr;
    QStringList FFloorFltCompLst;
    QStringList FLoopFltCompLst;
    QStringList FPrjFltCompLst;
};

class TfrmCompSetFilter : public TfrmFilterFrame {
    Q_OBJECT
public:
    explicit TfrmCompSetFilter(QWidget* AParent = nullptr);

    void InitData(TCaComponentSetList* ACompSetList, const TFilterCond* AFilterCond);
    QTreeWidget* CTV1() const { return CheckTree; }

protected:
    void FillTreeData() override;
    void BuildTreeNodes() override;
    bool SameNode(const TTreeViewItem* ANode, const TTreeViewItem* AEntry) const override;
    bool AcceptsInCond(const TTreeViewItem* ANode) const override;
    bool HasSource() const override { return FCompSetList; }

private:
    void AddShownNodes(QTreeWidgetItem* AParent, TTreeViewItem* ANode);

    TCaComponentSetList* FCompSetList = nullptr;
};
