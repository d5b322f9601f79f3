#pragma once
// The least of the summaries: summary lines of like components, quantity lines bound to bill
// and quota items, guide items, and the library's system summaries in a file of their own.
// A summary line takes components of equal name and summary key.
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include <QHash>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

struct ICaProject;

class TCaCompSumCondList;
class TCaInputParamCondList;
class TCaGuidItemList;
class TCaHashTableString;
class TCaComponent;

// The space type of a floor text: "地下工程", "地上工程" or "其它工程".
QString SpaceTypeOfFloor(const QString& AFloor);

// One summary line: components of equal name and summary key (and wiring form, special name,
// cable channel, over-height and, in a budget project, space type), summed per sum condition.
class TCaCompSummary : public TCaPersistentBaseItem, public ICaCompSummary, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaCompSummary, TCaPersistentBaseItem)
    Q_PROPERTY(QString DisplayName READ GetDisplayName)
    Q_PROPERTY(QString SpaceType READ GetSpaceType WRITE SetSpaceType)
    Q_PROPERTY(QString TotalQty READ TotalQty)
    Q_PROPERTY(QString FilterQty READ FilterQty)
    Q_PROPERTY(QString CompSpec READ GetCompSpec)
    Q_PROPERTY(bool CheckList READ CheckList)
    Q_PROPERTY(QString DigitizerType READ GetDigitizerType WRITE SetDigitizerType)
    Q_PROPERTY(QString Description READ GetDescription WRITE SetDescription)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(bool IsOverHeight READ GetIsOverHeight)
public:
    TCaCompSummary();
    ~TCaCompSummary() override;
    void SetOwner(TObject* AOwner) override;
    // A new ID moves the summary's path: the components' kept links to it go stale.
    void SetID(quint32 Value) override;
    // A new name makes the owning list rebuild its index by name.
    void SetName(const QString& Value) override;

    // --- Membership ------------------------------------------------------------------------------
    bool CheckComp(TObject* AComp);
    void AddRelatedComp(TObject* AComp);
    void AddRelatedCompSimple(TObject* AComp);
    void RemoveRelatedComp(TObject* AComp) override;
    int CompCount() const override { return int(FRelatedComps.size()); }
    int IndexOfComp(const TObject* AComp) const override;
    TObject* GetComp(int index) const;
    void ExChange(int AIndex1, int AIndex2);
    QStringList GetCompIDPathList() const;
    // The distinct template GUIDs of the components, in filing order.
    QStringList FetchAllTempCompGUIDList() const;
    QString GetWiringTypeName(TObject* AComp);
    QString GetWiringTypeInfo();
    QString GetValveInfo();
    // GetValveInfo without a copy.
    const QString& ValveInfoText();
    QString GetUniqueKey();
    void SetUniqueKey(const QString& Value) { FUniqueKey = Value; }
    QString GetSpaceType() const { return FSpaceType; }
    // Maps a floor text to its space type.
    void SetSpaceType(const QString& AFloor) { FSpaceType = SpaceTypeOfFloor(AFloor); }
    QString GetCableTypeStr() const;
    bool GetIsCable() const;
    bool GetIsOverHeight() const;
    bool GetCableIsVertChannels() const;
    TCaCompDirection GetCableDirect() const;
    bool GetHasResvLen() const;
    const std::deque<TObject*>& GetRelatedCompList() const { return FRelatedComps; }
    const std::vector<TObject*>& GetFilterComList() const { return FFilterComps; }
    // Plain storage for the views, not written to the file.
    QString GetDigitizerType() const { return FDigitizerType; }
    void SetDigitizerType(const QString& Value) { FDigitizerType = Value; }
    QString GetDescription() const { return FDescription; }
    void SetDescription(const QString& Value) { FDescription = Value; }
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    bool CanTakeQDDE() const;
    bool CheckList() const;

    // --- Library link and conditions -------------------------------------------------------------
    void SetGuidItemList(TObject* AComp);
    TObject* GetSysSummary() const { return FSysSummary; }
    void SetSysSummary(TObject* Value) { FSysSummary = Value; }
    void SysCompSummaryBeforeDelete(TObject* ASysSummary);
    void RepairOldVerFile();
    void FixedCompSumCond();
    void SetSumCondList(TObject* AComp);
    void SetInputParamCondList(TObject* AComp);
    TCaCompSumCondList* GetCompSumCondList() const { return FCompSumCondList.get(); }
    TCaInputParamCondList* GetInputParamCondList() const { return FInputParamCondList.get(); }
    TCaGuidItemList* GetGuidItemList() const { return FGuidItemList.get(); }
    TCaCompQtyStatList* GetCompQtyStatList() const { return FCompQtyStatList.get(); }
    QStringList& RelatedCompSummaryIdPathList() { return FRelatedCompSummaryIdPathList; }
    // The speciality of the first component; empty without components.
    QString GetCompSpec() const;
    // The name, or the first component's special name where that differs.
    QString GetDisplayName();
    // GetDisplayName without a copy: the summary's own text, until its name changes.
    const QString& DisplayNameText();
    // Asks for the lines of what a summary report reads of the summary, ahead of reading them.
    void PrefetchReportReading() const
    {
        PrefetchField(FName);
        PrefetchField(FCompSumCondList);
        PrefetchField(FSpaceType);
        PrefetchField(FValveInfo);
    }
    // Once those lines are there: the texts of the name and the special name.
    void PrefetchReportTexts() const
    {
        PrefetchText(FName);
        PrefetchText(FValveInfo);
    }

    // --- Sums --------------------------------------------------------------------------------------
    double GetSumQtyValueByCode(const QString& ACode) const;
    QString GetSumQtyValueByCodeWithErr(const QString& ACode) const;
    QString GetSumQtyByCode(const QString& ACode);
    QString QuickGetSumQtyByCode(const QString& ACode);
    QString GetSumQtyValueWithErr(const QString& ACode);
    QString GetSumQtyMathExprByCode(const QString& ACode) const;
    QString GetSumQtyExprWithRemarkByCode(const QString& ACode);
    QString GetSumQtyExprByCodeErr(const QString& ACode) { return GetSumQtyExprWithRemarkByCode(ACode); }
    QString GetSumUnitByCode(const QString& ACode) const;
    QString TotalQty();
    QString FilterQty();
    bool GetNeedReCalc() const { return FNeedReCalc; }
    // Raises "汇总数据损坏" when the root cannot find items by ID path.
    void SetNeedReCalc(bool Value);

    // --- Quantity lines and filters ----------------------------------------------------------------
    void GenQDEList(QList<TObject*>& AList) override;
    // The bill/quota view list of the lines.
    void GenQDEViewList(TObject* AViewList);
    int UpdateQtyStat();
    void UpdateCompQtyStatList(TCaCompQtyStatList* ASrc);
    void ClearQtyStatHashString();
    void UpdateFilterCompListByCond(TObject* AFilter);
    const std::vector<TObject*>& FetchFilterCompListByCond(TObject* AFilter);

    bool Equals(const TObject* Item) const override;
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    TObject* FindItemByID(const QString& AID) override;
    void BeforeDele(TObject* Sender) override;

    // --- Storage -----------------------------------------------------------------------------------
    bool IsModified() const override;
    void SetModified(bool Value) override;
    QString GetStorageFileName() const override;
    QString GetStorageNodeName() const override { return QStringLiteral("COMPSUMMARY"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }
    QString GetGUID() const;
    QString GetParentID() const;
    void SetParentID(const QString& Value);

    // <COMPSUMMARY ID NM ST RCIPL RCSIPL UNK><SData/><QSL/><CSCL/><IPCL/><GILST/></COMPSUMMARY>
    int WriteToStream(QIODevice* Stream) override;
    // "ID", "NM" and "RCIPL" are required; the components are found by their ID paths.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    // The end of its element enters a line list that no element of its own has entered.
    int EndElement(const QString& Name, int& PopAction) override;
    QString GetElementName() const override { return QStringLiteral("COMPSUMMARY"); }

private:
    friend class TCaCompSummaryList;
    ICaProject* PrjIntf();
    // AddRelatedComp after CheckComp has accepted the component.
    void AddCheckedComp(TCaComponent* AComp);
    template <class TComps>
    QString BuildTotal(const TComps& AComps, bool AIntoCache);

    // What a summary report reads of every summary lies together, next to the base item's name.
    std::unique_ptr<TCaCompSumCondList> FCompSumCondList;
    QString FSpaceType;
    QString FValveInfo;
    std::unique_ptr<TCaInputParamCondList> FInputParamCondList;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    std::unique_ptr<TCaCompQtyStatList> FCompQtyStatList;
    std::unique_ptr<TCaGuidItemList> FGuidItemList;
    bool FIsFetched = false;
    bool FNeedReCalc = true;
    QString FCurrValue;
    std::unique_ptr<TCaHashTableString> FSumQtyTable;
    QString FUniqueKey;
    // Not owned: the components, in summary order. A component updated leaves its place
    // and goes last: the front and the back change in constant time.
    std::deque<TObject*> FRelatedComps;
    // The same components as a set: a long summary answers membership without a scan.
    std::unordered_set<const TObject*> FMembers;
    QStringList FRelatedCompSummaryIdPathList;
    std::vector<TObject*> FFilterComps;
    TObject* FSysSummary = nullptr;
    QString FWiringTypeName;
    QString FDigitizerType;
    QString FDescription;
    QString FUnits;
    ICaProject* FPrjIntf = nullptr;
    IPrecisionCtrl* FIPC = nullptr;
    bool FPrjFetched = false;
};

// The project's summary lines, stored as "COMPSUMLIST" in a file named by its storage GUID.
class TCaCompSummaryList : public TCaBaseItemList, public ICaCompSummaryList, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaCompSummaryList, TCaBaseItemList)
public:
    TCaCompSummaryList();
    ~TCaCompSummaryList() override;
    // Moves every summary's path: the components' kept links go stale.
    void SetID(quint32 Value) override;
    void SetOwner(TObject* AOwner) override;

    // --- Storage ---------------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("COMPSUMLIST"); }
    // Remembers the folder; a failed write puts the project into psError.
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    // 0 read, -1 for a missing file (the folder is remembered all the same).
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    // Deletes every ".xml" file of the folder whose path does not hold the list's GUID.
    void ClearOldPrjFile();
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    QString GetLoadSavePath() const { return FLoadSavePath; }

    // "COMPSUMLIST" (ID), "SData", one "COMPSUMMARY" per line.
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return GetStorageNodeName(); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

    void UpdateData(TObject* AComp, bool ACanRemove) override;
    // Files into the first accepting summary without linking the component back.
    void UpdateDataSimple(TObject* AComp);
    // A new summary named, keyed and conditioned after the component (which is not added).
    TCaCompSummary* CreateNewSummary(TObject* AComp);
    // The first guide item's bill item with a quantity line, for a summary just made.
    void AutoFillQD(TCaCompSummary* ASummary);
    // Tells the before-delete handler, empties the summary's quantity lines and frees it.
    int Remove(TObject* AObj) override;
    using IOwningList::Add;
    using IOwningList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override;
    // What a summary tells its list.
    void SummaryRenamed() { FIndexValid = false; }
    void SummaryEmptied(TCaCompSummary* ASummary) { FMaybeEmpty.push_back(ASummary); }
    TCaCompSummary* GetSummary(int index) const { return Supports<TCaCompSummary>(GetItem(index)); }
    // The line that holds the component; none when none does.
    TCaCompSummary* SummaryOf(const TObject* AComp) const;
    // Every summary is marked for recalculation (last first); the flag stays for the caller.
    void SetCalcQtyFlag();
    bool UpdateQtyStat();
    bool UpdateSummaryFilterCond(TObject* AFilter);
    void SysCompSummaryBeforeDelete(TObject* ASysSummary);
    void FixedCompSumCond();
    // After reading: every line (and sub-line) of every summary is bound to the item of the
    // bill/quota list its statistic ID names.
    void LinkQtyStats(TObject* AQDDEItemList);

    std::function<void(TObject* Sender, int AReadCount)> OnBeforeReadCompSummary;
    std::function<void(TObject* Sender, int AReadCount)> OnAfterReadCompSummary;
    std::function<void(TCaCompSummary* ASummary)> OnCurSummaryBeforeDele;
    bool GetCalcQtyFlag() const { return FCalcQtyFlag; }
    void ClearCalcQtyFlag() { FCalcQtyFlag = false; }
    // Every line loses its link to a library summary.
    void ClearSysSummaries();

private:
    // "SYSDEF"/"AutoFillQD" of the settings table reads "是".
    static bool AutoFillQDSwitchedOn();
    // The summary UpdateData's scan from the last would give the component (dropping empty
    // summaries above it when ACanRemove), found through the index by name: only a summary
    // of the component's own name can accept it.
    TCaCompSummary* FindByIndex(TCaComponent* AComp, bool ACanRemove);
    TCaCompSummary* FindByScan(TCaComponent* AComp, bool ACanRemove);
    void RebuildIndex();

    // The summaries of each name in list order; valid while summaries are only appended and
    // removed and keep their names.
    QHash<QString, std::vector<TCaCompSummary*>> FByName;
    bool FIndexValid = false;
    // Summaries that became empty since the last filing (some may have components again).
    std::vector<TCaCompSummary*> FMaybeEmpty;

    bool FCalcQtyFlag = false;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
};

// The guide items and the library's system summaries, for the code that includes this header.
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
