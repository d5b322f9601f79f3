#pragma once
// The rows behind the component summary panel's upper grid: one group per speciality (and, in
// budget projects, per space type under it) over the project's summaries, with the texts of
// each summary copied when its row is made, so the grid shows the summaries as they were at
// the build. The build may run on the panel's worker thread; it stops at the next summary
// once the panel asks it to.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <functional>
#include <memory>
#include <vector>

class TCaCompSummary;

class TCaSummaryListViewItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaSummaryListViewItem, TCaBaseItemList)
    Q_PROPERTY(QString DisplayName READ GetDisplayName)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)
    Q_PROPERTY(QString FilterQty READ GetFilterQty)
    Q_PROPERTY(bool CheckList READ GetCheckList)
    Q_PROPERTY(QString CompSpec READ GetCompSpec)

public:
    // A group row of that name.
    explicit TCaSummaryListViewItem(const QString& AName = QString());

    // A nil summary is ignored; otherwise its texts are copied now.
    void SetDataObject(TCaCompSummary* ASummary);
    TCaCompSummary* GetDataObject() const { return FDataObject; }
    QString GetDisplayName() const { return FDisplayName; }
    QString GetTotalQty() const { return FTotalQty; }
    QString GetFilterQty() const { return FFilterQty; }
    bool GetCheckList() const { return FCheckList; }
    QString GetCompSpec() const { return FCompSpec; }

    TCaSummaryListViewItem* Child(int AIndex) const;
    TCaSummaryListViewItem* GetItemByName(const QString& AName) const;
    // The space-type group child: "地下工程" first, "地上工程" next, "其它工程" last; none for
    // an empty or any other name.
    TCaSummaryListViewItem* GenSpaceTypeItem(const QString& AName);
    // Appends the row, which this row then owns.
    void AddChild(std::unique_ptr<TCaSummaryListViewItem> ARow);
    // Rows keep the order they were built in.
    void Sort(const QStringList&, const QList<quint32>&) override { }

private:
    TCaCompSummary* FDataObject = nullptr;
    QString FDisplayName;
    QString FTotalQty;
    QString FFilterQty;
    QString FCompSpec;
    bool FCheckList = false;
};

class TCaSummaryListTreeView : public TBaseDataView {
    CA_CLASS(TCaSummaryListTreeView, TBaseDataView)
public:
    TCaSummaryListTreeView();
    ~TCaSummaryListTreeView() override;

    // The base's, then the speciality groups are made anew.
    int SetDataObject(TObject* ADataObject) override;
    // Builds the rows; false when the build was asked to stop.
    bool InitCompSummaryData();
    // Lists the rows the grid shows; 0.
    int DataViewBind() override;
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    void SetIsFirst(bool Value) { FIsFirst = Value; }
    void SetSelectedComp(TObject* AComponent) { FSelectedComp = AComponent; }
    // The grid row (listed row plus one) of the selected component's summary; 0 when none.
    int GetRowForSelectedComponent() const { return FRowForSelectedComponent; }
    int GroupCount() const { return int(FViewItemList.size()); }
    TCaSummaryListViewItem* Group(int AIndex) const { return FViewItemList[size_t(AIndex)].get(); }

    QString GetDataViewName() const override { return ClassName(); }
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    // Asked before each summary of a build; true stops it.
    std::function<bool()> OnStopRequested;

private:
    void BuildRootItems();
    TCaSummaryListViewItem* FindRootItem(const QString& AName) const;
    void AddVisibleItem(TCaSummaryListViewItem* ARow);

    std::vector<std::unique_ptr<TCaSummaryListViewItem>> FViewItemList;
    TObject* FSelectedComp = nullptr;
    bool FIsFirst = true;
    int FRowForSelectedComponent = 0;
};

// The components of one summary, one row each, in the summary's order.
class TCaSummaryCompView : public TBaseDataView {
    CA_CLASS(TCaSummaryCompView, TBaseDataView)
public:
    ~TCaSummaryCompView() override;
    // The components the before-bind event accepts; -1 and no rows without a summary.
    int DataViewBind() override;
    QString GetDataViewName() const override { return ClassName(); }
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
};
