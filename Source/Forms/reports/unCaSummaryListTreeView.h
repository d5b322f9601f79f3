#pragma once
// The rows behind the component summary panel's upper grid: one group per speciality (and, in
// budget projects, per space type under it) over the project's summaries, with the texts of
// each summary copied when its row is made, so the grid shows the summaries as they were at
// the build. The build may run on the panel's worker thread; it stops at the next summary
// once the panel asks it to.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class TCaCompSummary;

// The progress kind of the summary panel in the main window's relay.
constexpr int SummaryListProgressPanel = 2;

// The coordination of one panel's tree builds: Binding while a build runs, Cancel a request to
// give it up (taken only by exchange), Aborted when the last build gave up.
struct TCaSummaryBindFlags {
    std::atomic<int> Binding{0};
    std::atomic<int> Cancel{0};
    std::atomic<bool> Aborted{false};
};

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
    bool InitCompSummaryData() { return BuildSummaryItems(); }
    // Lists the rows the grid shows and reports the end of the bind; 0.
    int DataViewBind() override;
    void ListVisibleRows();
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

    // Asked at each check of a build besides the cancel flag; true stops it.
    std::function<bool()> OnStopRequested;
    // The panel's flags; without them only OnStopRequested stops a build.
    void SetBindFlags(TCaSummaryBindFlags* AFlags) { FFlags = AFlags; }
    // Where the progress events go (the main window's relay); none posts nothing.
    void SetProgressTarget(QObject* ATarget) { FProgressTarget = ATarget; }

    // The group of that speciality; none when there is none or the build is asked to stop.
    TCaSummaryListViewItem* FindRootItem(const QString& AName);
    void ClearRootItems();

protected:
    // The tree build, on the panel's worker: false when it gave up at a cancel request.
    virtual bool BuildSummaryItems();

private:
    void BuildRootItems();
    void AddVisibleItem(TCaSummaryListViewItem* ARow);
    bool TakeCancel();
    bool Aborted() const { return FFlags && FFlags->Aborted.load(); }
    void PostProgress(int APercent, bool AGated) const;

    std::vector<std::unique_ptr<TCaSummaryListViewItem>> FViewItemList;
    QStringList FRootNames;
    TCaSummaryBindFlags* FFlags = nullptr;
    QObject* FProgressTarget = nullptr;
    bool FStopped = false;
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
