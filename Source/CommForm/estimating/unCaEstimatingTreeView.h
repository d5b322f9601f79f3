#pragma once
// The estimating tree of the component table: every component of the project filed under the
// levels the user chose (by default floor, speciality, category, subclass), then its
// sub-components, and the expanded part of that tree as the rows of a provider-bound grid.
//
// The tree is built by PrepareData in a panel's worker thread, which only reads the model: it
// builds a tree of its own, and the next DataViewBind on the main thread takes it over (the
// rows then shown never point into a tree being freed), makes the expand records the build
// found missing, sorts and flattens. The open state of a level row lives in the expand record
// of the first component filed under it (by level code); that of a component row in the
// component.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QObject;
class TCaBaseComponentList;
class TCaCompBusiType;
class TCaCompTypeExpandList;
class TCaComponent;
class TCaProject;

// The component-set library has a row class of the same name with other content. These rows
// are never made or stored by name; their class names carry the namespace, as their
// meta-objects' do, so that their properties are found by name.
namespace unCaEstimatingTreeView {

// The level codes and the values that stand for "none of the project's".
inline const QString LevelFloor = QStringLiteral("楼层");
inline const QString LevelSpec = QStringLiteral("专业");
inline const QString LevelCategory = QStringLiteral("构件大类");
inline const QString LevelSubClass = QStringLiteral("构件小类");
inline const QString ComponentCode = QStringLiteral("构件");
inline const QString OtherValue = QStringLiteral("其它");
inline const QString OtherFloorName = QStringLiteral("其它层");
inline const QString BaseFloorName = QStringLiteral("基础层");

// A node: a level row, a component row, or the root. It owns its child nodes.
class TCaBaseViewItem : public TCaBaseItem, public IList {
    Q_GADGET
    CA_CLASS(unCaEstimatingTreeView::TCaBaseViewItem, TCaBaseItem)
    Q_PROPERTY(QString DigitizerType READ GetDigitizerType WRITE SetDigitizerType)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(QString Qty READ GetQty WRITE SetQty)
    Q_PROPERTY(QString DisPlayQty READ GetDisPlayQty)
    Q_PROPERTY(QString DigitalResult READ GetDigitalResult WRITE SetDigitalResult)
    Q_PROPERTY(QString Units READ GetUnits)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)
    Q_PROPERTY(QString DisPlayTotalQty READ GetDisPlayTotalQty)
    Q_PROPERTY(qint32 FloorNum READ GetFloorNum)
    Q_PROPERTY(QString Location READ GetLocation)
    Q_PROPERTY(QString Loop READ GetLoop)

public:
    TCaBaseViewItem();
    ~TCaBaseViewItem() override;

    // --- Child nodes (owned) ---------------------------------------------------------------------
    // The new index; -1 for anything but a node (the caller stays its owner).
    int Add(TObject* AObj) override;
    // Anything but a node is ignored; a position outside 0..Count appends.
    void Insert(int index, TObject* AObj) override;
    // A list index error outside the list.
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    // None outside 0..Count-1.
    TObject* GetItem(int index) const override;
    TCaBaseViewItem* GetNode(int index) const;
    // Swaps the children at the two positions.
    void Exchange(int A, int B);
    // Does nothing: the view sorts its tree itself.
    void Sort(const QStringList&, const QList<quint32>&) override { }
    bool HasChild() const override { return !FItems.empty(); }
    // The first child whose Name equals AName exactly.
    TCaBaseViewItem* GetItemByName(const QString& AName) const;
    // Appends a node owned by this one; AOwned false leaves the child without owner (the
    // first level under the root, so that its layer is 0).
    TCaBaseViewItem* AddNode(std::unique_ptr<TCaBaseViewItem> ANode, bool AOwned = true);

    // --- What the node stands for ----------------------------------------------------------------
    TObject* GetDataObject() const { return FDataObject; }
    // Nothing changes for none; a component is copied into the node (RefreshItemFromComponent).
    void SetDataObject(TObject* AObject);
    // SetDataObject for what is known to be a component.
    void SetComponent(TCaComponent* AComponent);
    void RefreshItemFromComponent(TCaComponent* AComponent);
    // True without a data object or over one that is no business item; an expand record's flag
    // of the node's code; a component's own flag.
    bool GetExpanded() const override;
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;

    // "点", "线", "线段", "面积" for the kinds 1 to 4, empty otherwise; writing changes nothing.
    QString GetDigitizerType() const;
    void SetDigitizerType(const QString&) { }
    quint8 GetDigitizerTypeCode() const { return FDigitizerType; }
    QString GetNotes() const { return FNotes; }
    void SetNotes(const QString& Value) { FNotes = Value; }
    QString GetQty() const { return FQty; }
    void SetQty(const QString& Value) { FQty = Value; }
    QString GetDisPlayQty() const { return FDisPlayQty; }
    QString GetDigitalResult() const { return FDigitalResult; }
    void SetDigitalResult(const QString& Value) { FDigitalResult = Value; }
    QString GetUnits() const { return FUnits; }
    QString GetTotalQty() const { return FTotalQty; }
    QString GetDisPlayTotalQty() const { return FDisPlayTotalQty; }
    qint32 GetFloorNum() const { return FFloorNum; }
    QString GetLocation() const { return FLocation; }
    QString GetLoop() const { return FLoop; }

    // The component ID whose expand record the bind attaches (a build that found none).
    const QString& PendingExpandID() const { return FPendingExpandID; }
    void SetPendingExpandID(const QString& Value) { FPendingExpandID = Value; }

private:
    std::vector<std::unique_ptr<TCaBaseViewItem>> FItems;
    TObject* FDataObject = nullptr;
    QString FPendingExpandID;
    quint8 FDigitizerType = 0;
    QString FNotes;
    QString FQty;
    QString FDisPlayQty;
    QString FDigitalResult;
    QString FUnits;
    QString FTotalQty;
    QString FDisPlayTotalQty;
    qint32 FFloorNum = 0;
    QString FLocation;
    QString FLoop;
};

} // namespace unCaEstimatingTreeView

class TCaEstimatingTreeView : public TBaseDataView {
    CA_CLASS(TCaEstimatingTreeView, TBaseDataView)
public:
    using TCaBaseViewItem = unCaEstimatingTreeView::TCaBaseViewItem;

    TCaEstimatingTreeView();
    ~TCaEstimatingTreeView() override;

    QString GetDataViewName() const override { return ClassName(); }
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    // Worker thread: builds the tree of the data object (the project's component list) anew,
    // polling the stop flag at every component; progress of kind 1 goes to the progress target.
    // The rows change only at the next DataViewBind.
    void PrepareData();
    // Main thread: builds the tree with every new node opened (IsExpand) or closed, then binds.
    int DataTreeViewBind(bool IsExpand);
    // Main thread: takes over a prepared tree, sorts the tree and lists its expanded part as the
    // rows. 0, or -1 when anything raised.
    int DataViewBind() override;
    // Main thread, no build running: the model is about to change, and what was built so far
    // may hold what the change frees. The tree and any prepared build go; the next bind shows no
    // rows until a new build is prepared.
    void DiscardBuilt();
    // Since DiscardBuilt, no build was bound.
    bool IsDiscarded() const { return FDiscarded; }
    // The root's Expand / Collapse; the caller binds afterwards.
    void Expand(bool Recurse);
    void Collapse(bool Recurse);

    TCaBaseViewItem* GetTreeData() const { return FTreeData.get(); }
    const QStringList& GetSortTypeList() const { return FASortTypeList; }

    TObject* GetSelectedComp() const { return FSelectedComp; }
    void SetSelectedComp(TObject* Value) { FSelectedComp = Value; }
    // The 1-based row of the selected component met by the last bind that met it; 0 after
    // PrepareData.
    int GetRowForSelectedComponent() const { return FRowForSelectedComponent.load(); }

    // The panel's flags (the view's own without a panel); they must outlive the view's use.
    void SetThreadFlags(std::atomic<int>* AStop, std::atomic<int>* ABusy, std::atomic<int>* AAborted);
    std::atomic<int>& StopFlag() { return *FStop; }
    std::atomic<int>& BusyFlag() { return *FBusy; }
    std::atomic<int>& AbortedFlag() { return *FAborted; }
    // The main window, which receives the progress events (kind 1, percentage) and hands them
    // on to the panel; without one nothing is posted.
    void SetProgressTarget(QObject* ATarget);
    // When set, called (on the worker) in place of posting, while the gate is held.
    std::function<void(int AKind, int APercent)> OnPostProgress;

    // The level values of a component ("楼层=1层", ...) for the levels in order; empty unless
    // the data object is a component list.
    void GetLevelValues(TCaComponent* AComponent, const QStringList& ALevels, QStringList& AValues);
    // True unless the component's owner is a component whose "是否计算支架" or "是否计算管卡" is "否".
    static bool PassesSupportFilter(TCaComponent* AComponent);

private:
    struct TBuild;
    struct TFiled;
    // The project's level list, business types and expand list; false without a component list.
    bool PrepareLevelContext();
    // The component's class and its level values (code and value of each level).
    void LevelValuesOf(TBuild& ABuild, TCaComponent* AComponent, const QStringList& ALevels, TFiled& AFiled);
    void FileComponent(TBuild& ABuild, const TFiled& AFiled, TCaComponent* AComponent, bool AExpanded, bool IsExpand);
    // The level nodes of the component, made where missing; the deepest.
    TCaBaseViewItem* FileLevels(TBuild& ABuild, const TFiled& AFiled, TCaComponent* AComponent, bool AExpanded,
                                bool IsExpand);
    bool SupportFilterPasses(TCaComponent* AComponent) const;
    // The node of a component and its sub-components, not yet filed; none when left out.
    std::unique_ptr<TCaBaseViewItem> MakeComponentNode(TCaComponent* AComponent) const;
    struct TReadComponent;
    // A worker's build of a long list, read side by side and filed in list order; false when a
    // stop request ended it (Aborted is then set).
    bool PrepareSideBySide(TBuild& ABuild, TCaBaseComponentList* AList, qint64 ATotal);
    void AddSubComponents(TBuild& ABuild, TCaBaseViewItem* ANode, TCaComponent* AComponent);
    void AddComponentNode(TBuild& ABuild, TCaBaseViewItem* ANode, TCaComponent* AComponent, bool IsExpand);
    // Takes a stop request; on one Aborted is set.
    bool PollStop();
    // False when a stop request ended the sort.
    bool SortEstimatingItems(TCaBaseViewItem* ANode);
    void FlattenExpanded(TCaBaseViewItem* ANode);
    void PostProgress(int APercent);
    // The model writes a build left to the main thread.
    void ApplyPending(TBuild& ABuild);

    std::unique_ptr<TCaBaseViewItem> FTreeData;
    QStringList FASortTypeList;
    TCaCompBusiType* FCompBusiType = nullptr;
    TCaCompTypeExpandList* FCompTypeExpandList = nullptr;
    TCaProject* FPrjObject = nullptr;
    TObject* FSelectedComp = nullptr;
    std::atomic<int> FRowForSelectedComponent{0};

    std::mutex FPreparedLock;
    std::unique_ptr<TBuild> FPrepared;
    bool FDiscarded = false;

    std::atomic<int> FOwnStop{0};
    std::atomic<int> FOwnBusy{0};
    std::atomic<int> FOwnAborted{0};
    std::atomic<int>* FStop = &FOwnStop;
    std::atomic<int>* FBusy = &FOwnBusy;
    std::atomic<int>* FAborted = &FOwnAborted;
    QObject* FProgressTarget = nullptr;
};

// The kind of the estimating panel in the progress events.
constexpr int EstimatingProgressKind = 1;
