#pragma once
// The summary trees behind the printed summaries: the project's summaries (or their
// components) grouped by a list of keys ("楼层", "清单", "定额", "构件名称", "回路",
// "位置"), one tree level per key, the visible nodes handed to a grid or report as rows.
// Also the grouping-key lists and expand-state lists that every summary tree shares. Start-up
// creates them once the component libraries are loaded; shut-down frees them.
#include "BusiModel/component_sets/unCaComponentExpandItem.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/quantities/unCaCompRemarkExpr.h"
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TCaComponent;
class TCaCompSummary;
class TCaCompSummaryList;
class TCaListingQuotaViewList;

constexpr int SummaryListCount = 6;

// Empty before InitSummarySortKeyLists and after FreeSummarySortKeyLists.
extern std::array<std::unique_ptr<TCaComponentExpandItemList>, SummaryListCount> SummaryExpandLists;
extern std::array<std::unique_ptr<QStringList>, SummaryListCount> SummarySortKeyLists;
// The speciality the printed summaries are limited to (empty: all) and the calculation
// result whose totals they show. Each bind reads them as they are at that moment.
extern QString ReportSpec;
extern QString ReportSumCode;

// Creates the six expand-state lists and the six key lists, filling the key lists with
// the groupings of the summary views.
void InitSummarySortKeyLists();
// Frees the twelve lists, the expand-state lists first, and empties the two report texts.
void FreeSummarySortKeyLists();

// --- Pieces every summary tree shares ---------------------------------------------------------

// The grouping keys and the codes of the expand-state entries.
const QString& SumKeyFloor();     // "楼层"
const QString& SumKeyListing();   // "清单"
const QString& SumKeyQuota();     // "定额"
const QString& SumKeyCompName();  // "构件名称"
const QString& SumKeyLoop();      // "回路"
const QString& SumKeyLocation();  // "位置"
// "楼层", "清单", "定额", "构件名称", "回路", "位置": the codes InitExpandList gives a list.
const QStringList& SummaryExpandCodes();

// One line per key, in key order: the key, "=" and the key's value (read back with
// NameOfLine and ValueOfLine of unSysUtils).
QStringList BuildKeyLines(const QStringList& AKeys, const std::function<QString(const QString& AKey)>& AValueOf);
// The serial number of the node at AIndex (from 0) among its siblings: "n", or the parent's
// number, "." and "n" when the parent's number is not empty.
QString JoinSno(const QString& AParentSno, int AIndex);
// A number text with the program's settings (15 significant digits).
QString SumNumText(double AValue);
// A number text read back; 0 for a text that is no number ("错误").
double SumTextValue(const QString& AText);
// The component is a point component laid horizontally: its calculation text is a count.
bool IsHorizontalPointComp(const TCaComponent* AComp);
// The sum code of a report whose code is empty.
inline const QString QtySumCode = QStringLiteral("工程量");
// The floor key value of what has no floor (a record itself says "其它层").
inline const QString OtherFloorKey = QStringLiteral("其他层");
// The fittings and boxes ("弯头", "三通", "开关盒"...) whose leaves show their own total as
// their calculation.
bool IsCountedFitting(const QString& AName);
// The component has a number result of the group "计算结果" named ASumCode (any such result
// while ASumCode is empty).
bool HasReportResult(TCaComponent* AComp, const QString& ASumCode);

// Lets pending events run during a bind while the global progress window blocks the user's
// input to every other window, so that no user action can free or change what the bind holds.
// Without a progress window installed, only painting and timers run. The window goes when
// the object does, unless it was shown before: then whoever showed it hides it.
class TSummaryBindPump {
public:
    TSummaryBindPump(const QString& AText, int AMaximum);
    ~TSummaryBindPump();
    TSummaryBindPump(const TSummaryBindPump&) = delete;
    TSummaryBindPump& operator=(const TSummaryBindPump&) = delete;
    // One step of progress, then the pending events.
    void Step();
    // The pending events only.
    void Pump();

    // The window's progress and the pending events are handled at most once per interval.
    static constexpr qint64 PumpIntervalMs = 40;

private:
    bool FWithWindow = false;
    bool FShownHere = false;
    // Steps not yet shown by the window.
    int FPendingSteps = 0;
    int FCallsSinceClock = 0;
    QElapsedTimer FLastPump;
};

// --- Records ----------------------------------------------------------------------------------

// One component's (or one summary's) data for one bill item and, optionally, one quota item,
// on its way into the tree.
class TCaCompViewItem : public TObject, public ICaCalcCorrect {
    Q_GADGET
    CA_CLASS(TCaCompViewItem, TObject)
    Q_PROPERTY(QString CompSumIDPath MEMBER FCompSumIDPath)
    Q_PROPERTY(QString ID MEMBER FID)
    Q_PROPERTY(QString Code MEMBER FCode)
    Q_PROPERTY(QString Name MEMBER FName)
    Q_PROPERTY(QString Floor MEMBER FFloor)
    Q_PROPERTY(QString Loop MEMBER FLoop)
    Q_PROPERTY(QString Location MEMBER FLocation)
    Q_PROPERTY(QString ListingCode MEMBER FListingCode)
    Q_PROPERTY(QString ListingName MEMBER FListingName)
    Q_PROPERTY(QString ListingSumUnits MEMBER FListingSumUnits)
    Q_PROPERTY(QString QuotaSumUnits MEMBER FQuotaSumUnits)
    Q_PROPERTY(QString QuotaCode MEMBER FQuotaCode)
    Q_PROPERTY(QString QuotaName MEMBER FQuotaName)
    Q_PROPERTY(double ListingSumQty MEMBER FListingSumQty)
    Q_PROPERTY(double QuotaSumQty MEMBER FQuotaSumQty)
    Q_PROPERTY(QString ListingSumCode MEMBER FListingSumCode)
    Q_PROPERTY(QString QuotaSumCode MEMBER FQuotaSumCode)
    Q_PROPERTY(double QuotaUnitCoef MEMBER FQuotaUnitCoef)
    Q_PROPERTY(double ListingUnitCoef MEMBER FListingUnitCoef)
    Q_PROPERTY(QString ListingCharText MEMBER FListingCharText)
    Q_PROPERTY(bool HasQuota MEMBER FHasQuota)
    Q_PROPERTY(QString CalcExpr MEMBER FCalcExpr)
    Q_PROPERTY(QString CalcExprForQuota MEMBER FCalcExprQuota)
    Q_PROPERTY(QString Units MEMBER FUnits)
    Q_PROPERTY(double Qty MEMBER FQty)
    Q_PROPERTY(double EachFloorQty MEMBER FEachFloorQty)
    Q_PROPERTY(bool CalcCorrect READ GetCalcCorrect)
    Q_PROPERTY(bool CanGetInfo READ GetCanGetInfo)
    Q_PROPERTY(bool IsQuota MEMBER FIsQuota)
    Q_PROPERTY(QString SumCode READ GetSumCode WRITE SetSumCode)

public:
    explicit TCaCompViewItem(bool AIsListing = false) noexcept;
    ~TCaCompViewItem() override;
    TCaCompViewItem(const TCaCompViewItem&) = delete;
    TCaCompViewItem& operator=(const TCaCompViewItem&) = delete;

    // The explicit sum code, else the bill's, else the quota's, else "工程量".
    virtual QString GetSumCode() const;
    void SetSumCode(const QString& Value) { FSumCode = Value; }

    // Fills the record from a project component; nothing for none. Totals that are no
    // number count as 0.
    void AssignFromComp(TCaComponent* AComp);
    // The same with the component's totals of the record's sum code read already.
    void AssignFromComp(TCaComponent* AComp, const TCaComponent::TTotalValues& ATotals);
    // The calculation texts of a summary's record (the per-summary view).
    void SetTotalExpr(TCaCompSummary* ASummary);
    // One more component of the record's leaf: a horizontal point component adds its total
    // to a plain count; any other adds its calculation. A total that is no number counts as
    // 0 and leaves the text as it is.
    void CombineExpr(TCaComponent* AComp);
    // Adds another record of another summary: totals and bill quantity (and the quota
    // quantity for the same quota). Nothing for none or for a record of a summary whose
    // quantities the record holds already (its own, or one added before).
    void Assign(const TCaCompViewItem* ASrc);
    // Notes that the record now holds the quantities of the summary; false when it held them
    // already, so that a summary is counted once however many of its components arrive.
    bool TakeSummary(const QString& ACompSumIDPath);
    // Adds the component to the calculation texts of the sum code (and of the quota sum code
    // with a quota).
    void AddRemark(TCaComponent* AComp);
    // The same with the component's total of the sum code read already.
    void AddRemark(TCaComponent* AComp, const QString& ATotal);
    // The same with the number the total reads as (AIsNumber false for "错误").
    void AddRemark(TCaComponent* AComp, bool AIsNumber, double ATotal);

    TObject* GetDataObject() const { return FDataObject; }
    void SetDataObject(TObject* Value) { FDataObject = Value; }
    // The data object when it is a component.
    TCaComponent* GetComp() const;
    void SetListingCharText(const QString& Value) { FListingCharText = Value; }
    bool GetCalcCorrect() const override;
    bool GetCanGetInfo() const { return FCanGetInfo; }

    QString FID;
    QString FCode;
    QString FName;
    QString FFloor;
    QString FLoop;
    QString FLocation;
    QString FListingCode;
    QString FListingName;
    QString FQuotaCode;
    QString FQuotaName;
    QString FListingSumUnits;
    QString FQuotaSumUnits;
    double FListingSumQty = 0;
    double FQuotaSumQty = 0;
    QString FListingSumCode;
    QString FQuotaSumCode;
    double FListingUnitCoef = 1.0;
    double FQuotaUnitCoef = 1.0;
    QString FSumCode;
    bool FIsListing = false;
    bool FCalcExprIsNum = true;
    double FQty = 0;
    double FEachFloorQty = 0;
    QString FUnits;
    QString FCalcExpr;
    bool FHasQuota = false;
    // Kept inside the record: a floor summary makes one record per component.
    TCaCompRemarkExpr FRemarkExpr;
    // Made when the record first adds a component for its quota.
    std::unique_ptr<TCaCompRemarkExpr> QuotaExpr;
    TObject* FDataObject = nullptr;
    QString FListingCharText;
    bool FCanGetInfo = false;
    QString FCompSumIDPath;
    bool FIsQuota = false;
    QString FCalcExprQuota;
    // The summaries, other than its own, whose quantities the record holds.
    QSet<QString> FTakenSumPaths;

private:
    // Adds the component to the calculation text of the quota sum code, with a quota.
    void AddQuotaRemark(TCaComponent* AComp);
    // FCanGetInfo from the component's parameter of the sum code, when it has one.
    void UpdateCanGetInfo(TCaComponent* AComp);
    void UpdateCanGetInfo(const TCaCompParam* AParam);
};

// A record of the floor summary: its sum code is ReportSumCode, "工程量" when that was empty.
class TCaCompViewItemFloor : public TCaCompViewItem {
    Q_GADGET
    CA_CLASS(TCaCompViewItemFloor, TCaCompViewItem)
public:
    using TCaCompViewItem::TCaCompViewItem;
    QString GetSumCode() const override;
};

// --- Nodes ------------------------------------------------------------------------------------

// A node of the summary tree. Its code is the grouping key that made it, its name the key's
// value. Its columns are computed on every read.
class TCaSummaryViewItem : public TCaBaseItem, public IList, public ICaCalcCorrect {
    Q_GADGET
    CA_CLASS(TCaSummaryViewItem, TCaBaseItem)
    Q_PROPERTY(QString Sno READ GetSno)
    Q_PROPERTY(QString CalcExpr READ GetCalcExpr)
    Q_PROPERTY(QString Units READ GetUnits)
    Q_PROPERTY(QString TotalQty READ GetTotalQty)
    Q_PROPERTY(QString EachFloorQty READ GetEachFloorQty)
    Q_PROPERTY(bool CalcCorrect READ GetCalcCorrect)
    Q_PROPERTY(double UnitCoef READ GetUnitCoef)
    Q_PROPERTY(QString StatCode READ GetStatCode)
    Q_PROPERTY(QString ListCode READ GetListCode)
    Q_PROPERTY(QString ListName READ GetListName)
    Q_PROPERTY(QString QuotaCode READ GetQuotaCode)
    Q_PROPERTY(QString QuotaName READ GetQuotaName)
    Q_PROPERTY(QString LQName READ GetLQName)
    Q_PROPERTY(QString ListingCharText READ GetListingCharText)
    Q_PROPERTY(QString CompSumIDPath READ GetCompSumIDPath WRITE SetCompSumIDPath)
    Q_PROPERTY(QString SumCode READ GetSumCode WRITE SetSumCode)
    Q_PROPERTY(qint32 FloorIndex READ GetFloorIndex WRITE SetFloorIndex)

public:
    TCaSummaryViewItem() noexcept;
    ~TCaSummaryViewItem() override;
    // Nodes belong to a view, never to a project: they take no ID and enter no ID index.
    void SetOwner(TObject* AOwner) override;

    // --- Children (owned) -------------------------------------------------------------------
    // Sorted insertion: floors ("楼层") by the open project's floor list, other nodes by name
    // (code-unit order, after equal names). -1 for anything but a node.
    int Add(TObject* AObj) override;
    // The same sorted insertion, with the place found when the order of the children is next
    // read: a bind adds nodes by the hundred thousand, and one sort costs less than moving
    // the children on every insertion.
    void AddSorted(std::unique_ptr<TCaSummaryViewItem> ANode);
    // Anything but a node is ignored; a position outside 0..Count appends.
    void Insert(int index, TObject* AObj) override;
    // A list index error outside the list.
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    // Empties the node as Clear does, but hands every descendant to AInto unfreed, each
    // without owner or children.
    void ReleaseDescendants(std::vector<std::unique_ptr<TCaSummaryViewItem>>& AInto);
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    // None outside the list.
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }
    bool HasChild() const override { return !FItems.empty(); }
    TCaSummaryViewItem* GetNode(int index) const;
    // The first child named exactly AName; none when none.
    TCaSummaryViewItem* GetItemByName(const QString& AName) const;
    // The children named exactly AName, in child order.
    const std::vector<TCaSummaryViewItem*>& ItemsByName(const QString& AName) const;
    // The first child of that name whose summary ID path is AIDPath; none when none.
    TCaSummaryViewItem* GetItemByNameAndIDPath(const QString& AName, const QString& AIDPath) const;
    // The node's position among its siblings; -1 for a node without a node owner.
    int IndexInOwner() const;

    // --- Record data ------------------------------------------------------------------------
    TCaCompViewItem* GetDataObject() const { return FDataObject; }
    void SetDataObject(TCaCompViewItem* ARecord);
    // The floor view's merge of one more record into the node.
    void CombineData(TCaCompViewItem* ARecord);
    void AddToCompViewList(TObject* AObj);
    // The same for an object the caller knows the list does not hold.
    void AddNewToCompViewList(TObject* AObj);
    const QList<TObject*>& CompViewItemList() const;
    void SetExpandObject(TCaComponentExpandItem* Value) { FExpandObject = Value; }
    TCaComponentExpandItem* GetExpandObject() const { return FExpandObject; }
    // The root or a child of the root.
    bool IsFirstLay() const;

    // --- Expansion --------------------------------------------------------------------------
    // The state stored for the node's code in its expand-state entry; open without an entry.
    bool GetExpanded() const override;
    void Expand(bool Recurse) override;
    void Collapse(bool Recurse) override;

    // --- Columns ----------------------------------------------------------------------------
    QString GetSno() const;
    QString GetCalcExpr();
    QString GetUnits() const;
    QString GetTotalQty() const;
    QString GetEachFloorQty() const { return QString(); }
    bool GetCalcCorrect() const override;
    double GetUnitCoef() const;
    QString GetStatCode() const;
    QString GetListCode() const { return FListCode; }
    QString GetListName() const { return FListName; }
    QString GetQuotaCode() const { return FQuotaCde; }
    QString GetQuotaName() const { return FQuotaName; }
    QString GetLQName() const;
    QString GetListingCharText() const;
    QString GetCompSumIDPath() const { return FCompSumIDPath; }
    void SetCompSumIDPath(const QString& Value);
    QString GetSumCode() const { return FSumCode; }
    void SetSumCode(const QString& Value) { FSumCode = Value; }
    qint32 GetFloorIndex() const { return FFloorIndex; }
    void SetFloorIndex(qint32 Value) { FFloorIndex = Value; }
    double GetTotalQtyValue() const { return FTotalQty; }
    // The node's own calculation text as kept (the column adds the leading blanks).
    const QString& CalcExprField() const { return FCalcExpr; }
    // The node's name and summary path as kept, for views that live no longer than the node.
    const QString& NameField() const { return FName; }
    const QString& CompSumIDPathField() const { return FCompSumIDPath; }

private:
    // Copies the record's data into the node.
    void RefreshFromRecord();
    // The number the node's TotalQty column shows, before it becomes text.
    double TotalQtyValue() const;
    void InvalidateIndex();
    void BuildNameIndex() const;
    void BuildPathIndex() const;
    // Inserts the node at its sorted place among children in order; its index.
    int PlaceNode(TCaSummaryViewItem* ANode);
    // Takes the node as a child already in FItems: owner and indexes.
    void Adopt(TCaSummaryViewItem* ANode);
    // Gives the children added by AddSorted their places.
    void EnsureOrder() const;
    // The node's root is a per-summary view's root.
    bool RootIsPerSummaryView() const;

    std::vector<std::unique_ptr<TCaSummaryViewItem>> FItems;
    TCaCompViewItem* FDataObject = nullptr;
    TCaComponentExpandItem* FExpandObject = nullptr;
    // The list's first object waits here until a second one comes or the list is read: most
    // leaves hold one object, and a bind makes a hundred thousand leaves.
    TObject* FFirstCompView = nullptr;
    mutable QList<TObject*> FCompViewItemList;
    QSet<TObject*> FCompViewItemSet;
    QString FQty;
    double FTotalQty = 0;
    double FEachFloorQty = 0;
    qint32 FFloorNum = 0;
    QString FUnits;
    QString FCalcExpr;
    QString FListCode;
    QString FListName;
    QString FQuotaName;
    QString FQuotaCde;
    bool FCanShowInfo = true;
    QString FCompSumIDPath;
    QString FSumCode;
    qint32 FFloorIndex = -1;
    // The view that owns the root node (set on the root only).
    TObject* FView = nullptr;
    friend class TCaSummaryTreeView;

    // Children by name and by name and summary path, each the children in child order. Each
    // is built when first asked for and kept from then on: a view asks one or the other of a
    // node, and keeping both would cost a bind of the floor view a tenth of its time.
    mutable QHash<QString, std::vector<TCaSummaryViewItem*>> FByName;
    mutable QHash<std::pair<QString, QString>, TCaSummaryViewItem*> FByNameAndPath;
    mutable bool FByNameValid = false;
    mutable bool FByPathValid = false;
    // Where the node was last found among its siblings.
    mutable int FIndexHint = -1;
    // Children added by AddSorted wait for their places; after positional changes (Insert,
    // Move) or floors mixed with other nodes, every node is placed as it comes.
    mutable bool FOrderPending = false;
    bool FPlaceAtOnce = false;
    bool FFloorChildren = false;
};

// --- Views ------------------------------------------------------------------------------------

// The base view: one record per component and bill item (or bill and quota item).
class TCaSummaryTreeView : public TBaseDataView {
    CA_CLASS(TCaSummaryTreeView, TBaseDataView)
public:
    TCaSummaryTreeView();
    ~TCaSummaryTreeView() override;

    QString GetDataViewName() const override { return ClassName(); }
    // Rebuilds the records, the tree and the rows; 0. Raises without a key list or an
    // expand-state list, before anything is cleared.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return 0; }

    // Uses the list from now on and gives it the codes of SummaryExpandCodes; nothing for none.
    void InitExpandList(TCaComponentExpandItemList* AList);
    // Copies the keys; nothing for none.
    void InitSortTypeList(const QStringList* AList);
    void SetAllListingItem(bool Value) { FAllListingItem = Value; }
    bool GetAllListingItem() const { return FAllListingItem; }
    // Open or close the nodes' states from the root; the rows follow at the next bind.
    void Expand(bool Recurse);
    void Collapse(bool Recurse);

    QString GetCurCode() const { return FCurSumCode; }
    TCaSummaryViewItem* GetTreeData() const { return FTreeData.get(); }
    const QStringList& GetSortTypeList() const { return *FSortTypeList; }
    TCaComponentExpandItemList* GetExpandItemList() const { return FExpandItemList; }
    // The records of the last bind.
    const std::vector<std::unique_ptr<TCaCompViewItem>>& GetSourceData() const { return FCompViewItemList; }
    // Records supplied by the caller (not owned); used instead when not empty.
    QList<TCaCompViewItem*>* GetCompViewItemList() const { return FViewItemList; }
    void SetCompViewItemList(QList<TCaCompViewItem*>* Value) { FViewItemList = Value; }
    TObject* GetPrjObject() const { return FPrjObject; }
    bool GetNeedRefresh() const { return FNeedRefresh; }

    // The handler installed at creation: refuses a summary without components and, with a
    // report speciality, a summary whose first component is of another speciality.
    static void FilterSummaryBySpec(TObject* ADataItem, bool& CanBind);
    // The value of a record for one grouping key.
    static QString GetKeyValue(const TCaCompViewItem* ARecord, const QString& AKey);
    // Rebuilds the rows from the tree: the visible descendants of the root depth first.
    void RebuildRows();

protected:
    virtual void BindSummaryList(TCaCompSummaryList* AList, bool AAllListing);
    virtual void AddSummaryRecords(TCaCompSummary* ASummary, bool AAllListing);
    virtual void PlaceRecord(const QStringList& AKeyLines, TCaCompViewItem* ARecord);
    // A bind places each record: by its key lines, one per key.
    virtual void PlaceBoundRecord(TCaCompViewItem* ARecord);
    // Around the placing of a bind's records; AEachOnce when no record comes twice.
    virtual void BeginPlacing(size_t, bool) { }
    virtual void EndPlacing() { }
    // A bind of the records it makes itself places each summary's records as they are made
    // (FPlacingAsMade while it does), between BeginPlacing and EndPlacing.
    virtual bool PlacesRecordsAsMade() const { return false; }
    // Empties the tree at the start of a bind.
    virtual void ClearTree() { FTreeData->Clear(); }

    // The bill entries of a summary's bill/quota view list.
    static std::unique_ptr<TCaListingQuotaViewList> SummaryViewList(TCaCompSummary* ASummary);
    static void SetListingFields(TCaCompViewItem* ARecord, const TCaListingQuotaViewList* ABill);
    static void SetQuotaFields(TCaCompViewItem* ARecord, const TCaListingQuotaViewList* AQuota);
    // Appends the record to the records of the bind; returns it.
    TCaCompViewItem* AddRecord(std::unique_ptr<TCaCompViewItem> ARecord);
    // A new node of the key, named AName, with the record's entry, added to AParent.
    TCaSummaryViewItem* NewNode(TCaSummaryViewItem* AParent, const QString& AName, const QString& ACode,
                                TCaCompViewItem* ARecord, TCaComponentExpandItem* AEntry);
    // Lets pending events run during a bind (nothing outside one).
    void PumpEvents();

    bool FNeedRefresh = false;
    QString FCurSumCode;
    std::unique_ptr<TCaSummaryViewItem> FTreeData;
    std::unique_ptr<QStringList> FSortTypeList;
    TCaComponentExpandItemList* FExpandItemList = nullptr;
    std::vector<std::unique_ptr<TCaCompViewItem>> FCompViewItemList;
    QList<TCaCompViewItem*>* FViewItemList = nullptr;
    TObject* FPrjObject = nullptr;
    bool FAllListingItem = false;
    bool FPlacingAsMade = false;

private:
    void AddVisibleRows(TCaSummaryViewItem* ANode);
    TSummaryBindPump* FPump = nullptr;
};

// One record per summary and bill item (or bill and quota item); quota quantities add up.
class TCaSummaryTreeViewQ : public TCaSummaryTreeView {
    CA_CLASS(TCaSummaryTreeViewQ, TCaSummaryTreeView)
protected:
    void AddSummaryRecords(TCaCompSummary* ASummary, bool AAllListing) override;
    void PlaceRecord(const QStringList& AKeyLines, TCaCompViewItem* ARecord) override;
};

// The floor summary: one record per component, grouped by the first key (the floor), the
// components of one summary merged under the last key.
class TCaSummaryTreeViewFloor : public TCaSummaryTreeView {
    CA_CLASS(TCaSummaryTreeViewFloor, TCaSummaryTreeView)
protected:
    void AddSummaryRecords(TCaCompSummary* ASummary, bool AAllListing) override;
    void PlaceRecord(const QStringList& AKeyLines, TCaCompViewItem* ARecord) override;
    // Only the first and the last key place a record: a bind reads their values without
    // writing key lines.
    void PlaceBoundRecord(TCaCompViewItem* ARecord) override;
    void BeginPlacing(size_t ARecordCount, bool AEachOnce) override;
    void EndPlacing() override;
    bool PlacesRecordsAsMade() const override { return true; }
    void ClearTree() override;
    void BindSummaryList(TCaCompSummaryList* AList, bool AAllListing) override;

private:
    void PlaceByKeys(const QString& AFirstKey, const QString& AFirstValue, const QString& ALastKey,
                     const QString& ALastValue, TCaCompViewItem* ARecord);
    // The group's first leaf of the name and summary path; none when none.
    TCaSummaryViewItem* FindLeaf(TCaSummaryViewItem* AGroup, const QString& AName, const QString& APath);
    // Enters a leaf just made, for the path FindLeaf was last asked about.
    void IndexLeaf(TCaSummaryViewItem* AGroup, TCaSummaryViewItem* ALeaf, bool ANamedAsKey);

    // The leaves of the bind by group, name and summary path, made once at the size of the
    // bind: one index per group, grown leaf by leaf, cost a bind a tenth of its time.
    // The names and paths are the leaves' own, viewed: the index goes before the leaves do.
    struct TLeafKey {
        TCaSummaryViewItem* Group;
        QStringView Name;
        QStringView Path;
        bool operator==(const TLeafKey&) const = default;
        friend size_t qHash(const TLeafKey& AKey, size_t ASeed) noexcept
        {
            return qHashMulti(ASeed, AKey.Group, AKey.Name, AKey.Path);
        }
    };
    QHash<TLeafKey, TCaSummaryViewItem*> FLeaves;
    bool FLeavesValid = false;
    // A summary's records come one after the other, so the leaves of one path are looked for
    // among the leaves made since the path began (a small index that stays in the cache). The
    // index of all leaves is made from the list of leaves only when a path comes back.
    struct TMadeLeaf {
        TLeafKey Key;
        TCaSummaryViewItem* Leaf;
        bool NamedAsKey;
    };
    std::vector<TMadeLeaf> FMadeLeaves;
    QHash<std::pair<TCaSummaryViewItem*, QStringView>, TCaSummaryViewItem*> FRunLeaves;
    QString FRunPath;
    bool FInRun = false;
    QSet<QString> FEndedPaths;
    bool FAllLeavesIndexed = false;
    // While a bind places records that come once each.
    bool FRecordsOnce = false;
    // The nodes and records of the last bind, freed, whose storage the new ones take: a bind
    // frees and makes a hundred thousand of each.
    std::vector<std::unique_ptr<TCaSummaryViewItem>> FSpareNodes;
    std::vector<std::unique_ptr<TCaCompViewItem>> FSpareRecords;
};
