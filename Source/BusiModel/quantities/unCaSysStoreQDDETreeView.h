#pragma once
// The tree of a component library's system summaries: speciality, then summary, in the fixed
// order of the summary trees, shown through a filter.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <memory>

class TCaSysCompSummaryList;

namespace unCaSysStoreQDDETreeView {

class TCaSummaryViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaSummaryViewItem, TCaBaseItemList)
    Q_PROPERTY(bool HaveGuidItem READ GetHaveGuidItem)
public:
    TObject* GetDataObj() const { return FDataObj; }
    void SetDataObj(TObject* Value) { FDataObj = Value; }
    // The data object is a system summary with guide items.
    bool GetHaveGuidItem() const;
    TCaSummaryViewItem* GetItemByName(const QString& AName) const;
    TCaSummaryViewItem* Child(int AIndex) const { return static_cast<TCaSummaryViewItem*>(GetItem(AIndex)); }
    TCaSummaryViewItem* AddChild(const QString& AName, TObject* ADataObj);
    void SortChildren();

private:
    TObject* FDataObj = nullptr;
};

} // namespace unCaSysStoreQDDETreeView

using TCaSysSummaryViewItem = unCaSysStoreQDDETreeView::TCaSummaryViewItem;

class TCaSysCompSummaryView : public TBaseDataView {
    CA_CLASS(TCaSysCompSummaryView, TBaseDataView)
public:
    TCaSysCompSummaryView();
    ~TCaSysCompSummaryView() override;

    QString GetDataViewName() const override { return ClassName(); }
    int SetDataObject(TObject* ADataObject) override;
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return -1; }

    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    int SortData(TCaSysSummaryViewItem* ANode);
    TCaSysSummaryViewItem* RootItem() const { return FRootItem.get(); }

private:
    std::unique_ptr<TCaSysSummaryViewItem> FRootItem;
};
