#pragma once
// The component library window's view of a whole component store: speciality, category and
// subclass nodes of the store's classification, under them each library set and its library
// components with their sub-components. Sets can be filtered by a search text, and the row of
// a node given by its name path is reported so that the window can reselect a moved item.
#include "BusiModel/component_sets/unCaTypeTreeView.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include <memory>

class TCaCompBusiType;
class TCaSysComponent;

// One node: owns its child nodes; its open state is its data object's.
class TCaPartsBaseViewItem : public TCaBaseViewItem {
    Q_GADGET
    CA_CLASS(TCaPartsBaseViewItem, TCaBaseViewItem)
    Q_PROPERTY(bool DelFlag READ GetDelFlag WRITE SetDelFlag)

public:
    // A new child node appended and owned.
    TCaPartsBaseViewItem* AddNode(const QString& AName, const QString& ACode, TObject* ADataObject)
    {
        return AddRow<TCaPartsBaseViewItem>(AName, ACode, ADataObject);
    }
    TCaPartsBaseViewItem* GetNode(int AIndex) const { return dynamic_cast<TCaPartsBaseViewItem*>(GetItem(AIndex)); }
    // The first child node named exactly AName; none when none.
    TCaPartsBaseViewItem* GetItemByName(const QString& AName) const;

    // A library component also gives its name, the code "构件", its description and its
    // digitiser type.
    void SetDataObject(TObject* AObject) override;
    // "点", "线", "线段", "面积"; empty for no or any other type.
    QString GetDigitizerTypeText() const override;
    // The data object's flag, then with Recurse every child node as well.
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;

    // The names of the named owners from the top down, then its own, without separator.
    QString GetRootToItemNameStr() const;

    // The node is a classification node that has received no set.
    bool GetDelFlag() const { return FDelFlag; }
    void SetDelFlag(bool Value) { FDelFlag = Value; }

private:
    bool FDelFlag = false;
};

class TCaPartsTreeView : public TBaseDataView {
    CA_CLASS(TCaPartsTreeView, TBaseDataView)
public:
    TCaPartsTreeView();
    ~TCaPartsTreeView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // Rebuilds the tree from the component store that is the data object (none for any other
    // object) and flattens its open part into rows; 0. In this view OnBeforeDataItemBind's
    // flag starts false and excludes the node when the handler sets it: an excluded node's
    // open children still become rows.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    TCaPartsBaseViewItem* GetTreeData() const { return FTreeData.get(); }
    const QStringList& GetASortTypeList() const { return FASortTypeList; }
    TCaCompBusiType* GetPartsTypeList() const { return FPartsTypeList; }

    // Sets whose classification texts hold it (exact case) or whose name holds it (case of A
    // to Z ignored); empty: every set.
    QString GetSearchStr() const { return FSearchStr; }
    void SetSearchStr(const QString& Value) { FSearchStr = Value; }
    // The next bind opens the first branch down to a leaf, then clears the flag.
    bool GetSearchChange() const { return FSearchChange; }
    void SetSearchChange(bool Value) { FSearchChange = Value; }
    // The name path of the node whose row AfterMoveIndex gives after a bind (-1: no row).
    QString GetMoveRootToItemCode() const { return FMoveRootToItemCode; }
    void SetMoveRootToItemCode(const QString& Value) { FMoveRootToItemCode = Value; }
    int GetAfterMoveIndex() const { return FAfterMoveIndex; }

private:
    void BuildSkeleton();
    void AddStoreSet(TObject* ASet);
    bool PassesSearch(const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                      const QString& AName) const;
    void Prune();
    void OpenFirstBranch();
    void AppendRows(const TCaPartsBaseViewItem& ANode);

    std::unique_ptr<TCaPartsBaseViewItem> FTreeData;
    QStringList FASortTypeList;
    TCaCompBusiType* FPartsTypeList = nullptr;
    QString FSearchStr;
    bool FSearchChange = false;
    QString FMoveRootToItemCode;
    int FAfterMoveIndex = -1;
};
