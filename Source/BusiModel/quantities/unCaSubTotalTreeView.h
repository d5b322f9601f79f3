#pragma once
// The component subtotal: for one calculation result, how much every component name
// contributes, grouped by the levels the user chose (floors, system numbers, root loops,
// graded sub-loops, component names). The view files the shown components of the shown
// summaries into a tree of nodes and hands the expanded nodes to the provider as rows; each
// node computes its outline number, calculation text, unit, total and per-storey quantity
// from the components that belong to it, once.
//
// The tree is built on a page's worker thread. What that thread shares with others: the
// process-wide cancel request (taken by atomic exchange), the view's own build-aborted flag
// and the main window's progress counter. Everything else a build touches is its own view's.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include <QEvent>
#include <QHash>
#include <QStringList>
#include <atomic>
#include <unordered_map>
#include <functional>
#include <memory>
#include <vector>

class TCaComponent;
class TCaCompParam;
class TCaCompSummary;
class TCaCompSummaryList;
class TCaLoop;
class TFilterCondList;
class TCaSubTotalTreeView;
struct ICaProject;

// --- Progress and cancel, shared by the subtotal pages and views ------------------------------

// The progress of a threaded bind: WParam names the panel (3 the component subtotal), LParam
// the percentage.
constexpr QEvent::Type SubTotalProgressEventType = PanelProgressEventType;
constexpr int SubTotalProgressPanel = 3;
class TSubTotalProgressEvent : public TCaPanelProgressEvent {
public:
    TSubTotalProgressEvent(int AWParam, int ALParam) : TCaPanelProgressEvent(PanelProgressEventType, AWParam, ALParam) { }
};
// The main window installs the receiver of the progress events: asked with AActiveWindow true
// it answers the active window instead. nullptr (or no hook) posts nothing.
using TSubTotalProgressTarget = std::function<QObject*(bool AActiveWindow)>;
void SetSubTotalProgressTarget(TSubTotalProgressTarget ATarget);
// The gate (SubTotalProgressCounter) is the panels' one process-wide progress gate; the main
// window's relay sets it back, as does SubTotalProgressRelayed.
void SubTotalProgressRelayed();
// A page that wants to bind while a subtotal build runs raises this; the running plain or
// all-results build takes it (atomic exchange) and stops.
extern std::atomic<bool> SubTotalCancelRequest;

// What the subtotal views read of components and loops.
namespace SubTotal {
// The floor name when the component's floor has a code, else "其它层".
QString FloorTextOf(TCaComponent* AComp);
bool IsOtherFloorCode(const QString& AFloorCode);
TCaLoop* LoopOf(TCaComponent* AComp);
// The topmost loop above a loop (the loop itself at the top).
TCaLoop* RootLoopOf(TCaLoop* ALoop);
// A parameter of type number in the group "计算结果", ticked.
bool IsCheckedCalcResult(const TCaCompParam* AParam);
// Such a parameter named AName.
bool HasCheckedResultNamed(TObject* AComp, const QString& AName);
} // namespace SubTotal

// What the subtotal views read of a component.
struct TSubTotalCompFacts {
    QString FloorCode;
    // The floor name when the floor has a code, else "其它层".
    QString FloorText;
    QString LoopText;
    TCaLoop* Loop = nullptr;
    TCaLoop* RootLoop = nullptr;
    void Read(TCaComponent* AComp);
};

// --- Nodes ----------------------------------------------------------------------------------------

enum TViewType : quint8 { vtCommon, vtComposition };

// A cached node value: the text and whether it was computed.
struct TCalcResult {
    QString Result;
    bool Calced = false;
};

using TOnGetCustomDataEvent = std::function<void(TObject*& CustomData)>;

// Node codes.
inline const QString SubTotalCodeFloor = QStringLiteral("楼层");
inline const QString SubTotalCodeLoop = QStringLiteral("回路");
inline const QString SubTotalCodeRootLoop = QStringLiteral("根回路");
inline const QString SubTotalCodeComp = QStringLiteral("构件名称");
inline const QString SubTotalCodeLevelLoop = QStringLiteral("分级回路");
inline const QString SubTotalCodeCalcResult = QStringLiteral("计算结果");

// One node of the subtotal tree; it owns its child nodes.
class TCaSubTotalViewItem : public TCaBaseItem, public IList, public ICaCalcCorrect {
    Q_GADGET
    CA_CLASS(TCaSubTotalViewItem, TCaBaseItem)
    Q_PROPERTY(QString Sno READ GetSno)
    Q_PROPERTY(QString CalcExpr READ GetCalcExprProp)
    Q_PROPERTY(QString Units READ GetUnitsProp)
    Q_PROPERTY(QString Qty READ GetQty)
    Q_PROPERTY(QString TotalQty READ GetTotalQtyProp)
    Q_PROPERTY(bool CalcCorrect READ GetCalcCorrect)
    Q_PROPERTY(QString CompSpec READ GetCompSpec WRITE SetCompSpec)
    Q_PROPERTY(QString SpaceType READ GetSpaceType WRITE SetSpaceType)
    Q_PROPERTY(QString FloorNum READ GetFloorNumProp)
    Q_PROPERTY(QString CaclResule READ GetCaclResule WRITE SetCaclResule)
    Q_PROPERTY(QString LoopSN READ GetLoopSN WRITE SetLoopSN)
    Q_PROPERTY(qint32 FloorIndex READ GetFloorIndex)
    Q_PROPERTY(bool IsSummaryQty READ GetIsSummaryQty)

public:
    TCaSubTotalViewItem();
    ~TCaSubTotalViewItem() override;

    // --- IList over the child nodes (owned). Add takes only nodes; -1 leaves the caller owner.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    // nullptr outside the children.
    TObject* GetItem(int index) const override;
    TCaSubTotalViewItem* GetNode(int index) const;
    void Sort(const QStringList&, const QList<quint32>&) override { }
    // The two ordering rules of Add.
    void AddObjectWithSort(TObject* AObj);
    void SortByLoopSN(TObject* AObj);

    // --- The five cached values and the values read each time ------------------------------------
    // Empties the five caches (before the values are read under a new filter).
    void InitRecordState();
    QString GetSno();
    virtual QString GetCalcExpr();
    virtual QString GetUnits();
    virtual QString GetTotalQty();
    virtual QString GetFloorNum();
    QString GetQty();
    // The colour rules ask it of the row objects.
    bool GetCalcCorrect() const override;
    bool GetIsSummaryQty();
    // Selected only when the total is neither empty, "0" nor "错误".
    void SetSelected(bool val) override;

    // --- Membership and lookups --------------------------------------------------------------------
    virtual bool IsMemberComp(TObject* AComp);
    // The component belongs to this node and every named node above it.
    bool IsCondition(TObject* AComp);
    virtual bool HasComponent(TObject* AComp);
    virtual bool HasChildComponentByFilter(TFilterCondList* AFilterList);
    virtual TObject* GetFirstComponent();
    virtual TCaCompSummary* GetCompSum() const { return FCaCompSummary; }
    int ChildComponentCount();
    int ChildComponentCountByFilter(TFilterCondList* AFilterList);
    bool HasParentCompLevel() const;
    bool MatchOwnerLevels(TObject* AComp) const;
    void AddComponentExpr(TObject* AComp, const QString& ASumCode);
    // The first child of that name (exact); stops at a child that is no node.
    TCaSubTotalViewItem* GetItemByName(const QString& AName) const;
    TCaSubTotalViewItem* GetItemByCompSum(const TCaCompSummary* CompSum) const;
    TCaSubTotalViewItem* GetItemByNameAndIdPath(const QString& Aname, const QString& AIDPath) const;

    // --- Plain properties ----------------------------------------------------------------------------
    void SetView(TCaSubTotalTreeView* AView) { FView = AView; }
    TCaSubTotalTreeView* GetView() const { return FView; }
    void SetFilter(TFilterCondList* AFilterList) { FFilter = AFilterList; }
    TFilterCondList* GetFilter() const { return FFilter; }
    void SetFlag(bool bl) { FFilterByCompositon = bl; }
    TViewType GetViewType() const { return FViewType; }
    void SetViewType(TViewType Value) { FViewType = Value; }
    void SetCompSum(TCaCompSummary* Value) { FCaCompSummary = Value; }
    // The floor object made by class name ("TCaFloor") carrying only the code; the code alone is
    // what the node's tests compare.
    TObject* GetCaFloor() const;
    bool HasCaFloor() const { return FHasCaFloor; }
    QString GetCaFloorCode() const { return FCaFloorCode; }
    void SetCaFloorCode(const QString& AFloorCode);
    void ClearCaFloor();
    // A private loop object named by a loop text (made when first asked for); the name alone
    // is what the node's tests compare.
    TCaLoop* GetCaLoop() const;
    bool HasCaLoop() const { return FHasCaLoop; }
    QString GetCaLoopName() const { return FCaLoopName; }
    void SetCaLoop(std::unique_ptr<TCaLoop> ALoop);
    void SetCaLoopName(const QString& ALoopText);
    TCaLoop* GetRootLoop() const { return FRootLoop; }
    void SetRootLoop(TCaLoop* Value) { FRootLoop = Value; }
    TCaLoop* GetCurLevelLoop() const { return FCurLevelLoop; }
    void SetCurLevelLoop(TCaLoop* Value) { FCurLevelLoop = Value; }
    TObject* GetDataObject() const { return FDataObject; }
    void SetDataObject(TObject* Value)
    {
        if (Value)
            FDataObject = Value;
    }
    TObject* GetExpandObject() const { return FExpandObject; }
    void SetExpandObject(TObject* Value) { FExpandObject = Value; }
    QString GetCaclResule() const { return FCaclResule; }
    void SetCaclResule(const QString& Value) { FCaclResule = Value; }
    qint32 GetFloorIndex() const { return FFloorIndex; }
    void SetFloorIndex(qint32 Value) { FFloorIndex = Value; }
    QString GetCompSpec() const { return FCompSpec; }
    void SetCompSpec(const QString& Value)
    {
        if (FCompSpec != Value)
            FCompSpec = Value;
    }
    QString GetLoopSN() const { return FLoopSN; }
    void SetLoopSN(const QString& Value) { FLoopSN = Value; }
    QString GetSpaceType() const { return FSpaceType; }
    void SetSpaceType(const QString& Value) { FSpaceType = Value; }
    // Made when first asked for, with the node's show style.
    TCaCompRemarkExpr* GetRemarkExpr() const;
    void SetShowStyle(TExprShowStyle Value);
    bool IsOtherFloor = false;
    TBeforeDataItemBindEvent OnBeforeDataItemBind;

protected:
    // Property readers through the virtual getters.
    QString GetCalcExprProp() { return GetCalcExpr(); }
    QString GetUnitsProp() { return GetUnits(); }
    QString GetTotalQtyProp() { return GetTotalQty(); }
    QString GetFloorNumProp() { return GetFloorNum(); }
    // A sub-component that a node counting combined components leaves to its combined owner.
    bool ExcludedByComposition(TCaComponent* AComp) const;
    // IsMemberComp without the composition test: the context and the filter.
    bool MatchesNode(TCaComponent* AComp);
    // The context tests of IsMemberComp (floor, loop, root loop, current level loop).
    bool MatchContext(TCaComponent* AComp) const;
    bool MatchCaFloorLoop(TCaComponent* AComp) const;
    // The view's facts of the component (read afresh without a view).
    const TSubTotalCompFacts& FactsOf(TCaComponent* AComp) const;
    // The member components in summary order, found once until InitRecordState.
    const std::vector<TCaComponent*>& Members();

    bool FHasCaFloor = false;
    QString FCaFloorCode;
    mutable std::unique_ptr<TObject> FCaFloor;
    TCaCompSummary* FCaCompSummary = nullptr;
    bool FHasCaLoop = false;
    QString FCaLoopName;
    mutable std::unique_ptr<TCaLoop> FCaLoop;
    TCaLoop* FRootLoop = nullptr;
    TCaLoop* FCurLevelLoop = nullptr;
    std::vector<std::unique_ptr<TCaSubTotalViewItem>> FItems;
    TObject* FDataObject = nullptr;
    TObject* FExpandObject = nullptr;
    QString FCaclResule;
    TViewType FViewType = vtCommon;
    qint32 FFloorIndex = -1;
    QString FCompSpec;
    QString FLoopSN;
    QString FSpaceType;
    TCalcResult FSno;
    TCalcResult FCalcExpr;
    TCalcResult FUnits;
    TCalcResult FTotalQty;
    TCalcResult FFloorNum;
    mutable std::unique_ptr<TCaCompRemarkExpr> FRemarkExpr;
    TExprShowStyle FShowStyle = ssTotal;
    bool FFilterByCompositon = false;
    TCaSubTotalTreeView* FView = nullptr;
    TFilterCondList* FFilter = nullptr;
    std::vector<TCaComponent*> FMembers;
    bool FMembersValid = false;

private:
    int InsertAt(int index, TCaSubTotalViewItem* ANode);
    void Unindex(TCaSubTotalViewItem* ANode);
    // Of children of one name, the one standing first.
    TCaSubTotalViewItem* FirstOf(const std::vector<TCaSubTotalViewItem*>& ANodes) const;

    // The children by the name they had when added (children are named before they are added).
    QHash<QString, std::vector<TCaSubTotalViewItem*>> FByName;
};

class TCaFloorViewItem : public TCaSubTotalViewItem {
    Q_GADGET
    CA_CLASS(TCaFloorViewItem, TCaSubTotalViewItem)
public:
    TCaFloorViewItem();
};

class TCaLoopViewItem : public TCaSubTotalViewItem {
    Q_GADGET
    CA_CLASS(TCaLoopViewItem, TCaSubTotalViewItem)
public:
    TCaLoopViewItem();
};

// The plain component row of the page's lower list, and a root that holds such rows (owned,
// ordered by blueprint names).
class TSimpleViewComp : public TCaBaseItem, public IList {
    Q_GADGET
    CA_CLASS(TSimpleViewComp, TCaBaseItem)
    Q_PROPERTY(QString Floor READ GetFloor)
    Q_PROPERTY(QString Loop READ GetLoop)
    Q_PROPERTY(QString Location READ GetLocation)
    Q_PROPERTY(QString BluePrintNameStr READ GetBluePrintNameStr)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)
    Q_PROPERTY(QString Units READ GetUnits)
    Q_PROPERTY(QString Qty READ GetQty)
    Q_PROPERTY(QString DisPlayQty READ GetDisPlayQty)
    Q_PROPERTY(QString DisPlayTotalQty READ GetDisPlayTotalQty)
    Q_PROPERTY(QString RootNum READ GetRootNum)
    Q_PROPERTY(QString LineAvgLength READ GetLineAvgLength)
    Q_PROPERTY(QString Direction READ GetDirection)
    Q_PROPERTY(QString ResvLen READ GetResvLen)
    Q_PROPERTY(QString CaclResule READ GetCaclResule WRITE SetCaclResule)

public:
    TSimpleViewComp();
    ~TSimpleViewComp() override;

    // Fills the row from a component for the row's result name.
    void UpdateData(TObject* AObj);

    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

    QString GetFloor() const { return FFloor; }
    QString GetLoop() const { return FLoop; }
    QString GetLocation() const { return FLocation; }
    QString GetBluePrintNameStr() const { return FBluePrintNameStr; }
    QString GetTotalQty() const { return FTotalQty; }
    QString GetUnits() const { return FUnits; }
    QString GetQty() const { return FQty; }
    QString GetDisPlayQty() const { return FDisPlayQty; }
    QString GetDisPlayTotalQty() const { return FDisPlayTotalQty; }
    QString GetRootNum() const { return FRootNum; }
    QString GetLineAvgLength() const { return FLineAvgLength; }
    QString GetDirection() const { return FDirection; }
    QString GetResvLen() const { return FResvLen; }
    QString GetCaclResule() const { return FCaclResule; }
    void SetCaclResule(const QString& Value) { FCaclResule = Value; }
    QString GetCompID() const { return FID; }
    TObject* GetRelateCaComponent() const { return FRelateCaComponent; }

private:
    QString FLoop;
    QString FFloor;
    QString FLocation;
    QString FTotalQty;
    QString FDisPlayQty;
    QString FDisPlayTotalQty;
    QString FBluePrintNameStr;
    QString FID;
    QString FUnits;
    QString FQty;
    QString FCaclResule;
    QString FDirection;
    QString FResvLen;
    QString FRootNum;
    QString FLineAvgLength;
    TObject* FRelateCaComponent = nullptr;
    std::vector<std::unique_ptr<TSimpleViewComp>> FItems;
};

// --- The view ---------------------------------------------------------------------------------------

class TCaSubTotalTreeView : public TBaseDataView {
    CA_CLASS(TCaSubTotalTreeView, TBaseDataView)
public:
    TCaSubTotalTreeView();
    ~TCaSubTotalTreeView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // Binds a summary list and builds the tree: -1 for anything else (tree and rows empty), 1
    // without a result name (nothing built) unless the view shows every result.
    int SetDataObject(TObject* ADataObject) override;
    // Rebuilds the rows from the expanded nodes; 1 without a result name, as above.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }
    void Expand(bool Recurse);
    void Collapse(bool Recurse);

    // The level names in order ("楼层", "回路", "构件", "按回路根节点统计", "按回路分级统计");
    // nullptr is ignored.
    void InitSortTypeList(const QStringList* AList);
    const QStringList& GetSortTypeList() const { return FSortTypeList; }
    TCaSubTotalViewItem* GetTreeData() const { return FTreeData.get(); }
    QString GetCaclResule() const { return FCaclResule; }
    void SetCaclResule(const QString& Value) { FCaclResule = Value; }
    TExprShowStyle GetExprShowStyle() const { return FExprShowStyle; }
    void SetExprShowStyle(TExprShowStyle Value) { FExprShowStyle = Value; }
    TObject* GetCurSelectedComponent() const { return FSelectedComp; }
    // A note stands for its first sub-component; a note without any changes nothing.
    void SetCurSelectedComponent(TObject* Value);
    int GetRowForSelectedComponent() const { return FRowForSelectedComponent; }
    bool GetUseCustomData() const { return FUseCustomData; }
    void SetUseCustomData(bool Value) { FUseCustomData = Value; }
    bool GetFilterComponentByCalcRes() const { return FFilterComponentByCalcRes; }
    void SetFilterComponentByCalcRes(bool Value) { FFilterComponentByCalcRes = Value; }
    TObject* GetPrjObject() const { return FPrjObject; }
    TOnGetCustomDataEvent OnGetCustomData;

    // The level flags of this view (never shared with another view).
    bool GetFloorFirst() const { return FFloorFirst; }
    bool GetLoopLevel() const { return FLoopLevel; }
    // The last build stopped on a cancel request; the page that owns the view reads it.
    bool GetBuildAborted() const { return FBuildAborted.load(); }
    void SetBuildAborted(bool Value) { FBuildAborted.store(Value); }
    bool GetShowZero() const { return FShowZero; }

    // The space type of a floor code.
    static QString TransSpaceStr(const QString& Value);
    // The speciality's index in the project's speciality list, "/", the loop's index path;
    // empty when the speciality is not listed.
    QString GetLoopSN(const QString& ASpecCode, TCaLoop* ALoop) const;
    // A checked numeric calculation result of the component named like the view's result.
    bool HasCheckedCalcResult(TObject* AComp) const;
    bool HasNonZeroCalcResult(TObject* AComp) const;
    // The index of the floor of that name in the project's floor list; -1 when absent.
    int FloorIndexOfName(const QString& AFloorName) const;

    // What the extended views build on.
    virtual void InitTypeObjectList();
    virtual void BuildTreeData(TCaSubTotalViewItem* AParent);
    virtual bool InitCompItem(TCaSubTotalViewItem* AParent, TCaSubTotalViewItem* ANode, TCaCompSummary* ASummary,
                              TCaComponent* AComp, bool AOtherFloor);
    virtual bool CanShowSummary(TCaCompSummary* ASummary, const QString& AResultName);
    TCaSubTotalViewItem* GetLevelItem(TCaCompSummary* ASummary, TCaSubTotalViewItem* AParent, TCaComponent* AComp,
                                      int ALevel, bool AOtherFloor);
    // The floor code, loop text and root loop of the levels above the summary list (each
    // only when such a level is present).
    struct TLevelContext {
        bool HasFloor = false;
        QString FloorCode;
        bool HasLoop = false;
        QString LoopText;
        TCaLoop* RootLoop = nullptr;
    };
    TLevelContext GetLevelContext(TCaComponent* AComp) const;
    void ApplyLevelContext(TCaSubTotalViewItem* ANode, const TLevelContext& AContext) const;
    void InitFloorItem(TCaSubTotalViewItem* ANode, const QString& AName, bool AOtherFloor) const;
    void InitLoopItem(TCaSubTotalViewItem* ANode, const QString& AName, bool AOtherFloor) const;
    void AddLevelLoopItems(TCaLoop* ALoop, TCaSubTotalViewItem* ANode, TCaCompSummary* ASummary, TCaComponent* AComp,
                           bool AOtherFloor);

    // The kinds of level markers.
    enum TLevelKind : quint8 { lkFloorList, lkSpecList, lkSummaryList, lkLoopList, lkCompSetList };
    struct TLevelMarker {
        TLevelKind Kind;
        TObject* Source;
    };
    const std::vector<TLevelMarker>& GetTypeObjectList() const { return FTypeObjectList; }

    // What the view read of a component, once per build; kept with the tree (the model does
    // not change under a build or the rows made from it).
    const TSubTotalCompFacts& Facts(TCaComponent* AComp) const;

protected:
    ICaProject* Project() const;
    // The floor list, speciality list and current loop list of the project; nullptr when none.
    TObject* ProjectFloorList() const;
    TObject* ProjectSpecList() const;
    TObject* ProjectCurLoopList() const;
    // Reads the zero-results setting of the project.
    void ReadShowZero();
    // The cancel request taken by atomic exchange; sets the aborted flag when it was raised.
    bool CancelRequested();
    void PostProgress(int AIndex, int ACount) const;

    std::unique_ptr<TCaSubTotalViewItem> FTreeData;
    QString FCaclResule;
    TExprShowStyle FExprShowStyle = ssTotal;
    TObject* FSelectedComp = nullptr;
    int FRowForSelectedComponent = 0;
    bool FUseCustomData = false;
    bool FFilterComponentByCalcRes = false;
    QStringList FSortTypeList;
    std::vector<TLevelMarker> FTypeObjectList;
    TObject* FPrjObject = nullptr;
    bool FShowZero = true;
    bool FFloorFirst = false;
    bool FLoopLevel = false;
    std::atomic<bool> FBuildAborted{false};
    mutable std::unordered_map<const TCaComponent*, TSubTotalCompFacts> FFacts;

private:
    void BindChildren(TCaSubTotalViewItem* ANode);
};
