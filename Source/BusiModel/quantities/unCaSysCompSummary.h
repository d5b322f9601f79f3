#pragma once
// The component library's system summaries: the GUIDs of the library components that would
// fall into one project summary (name and speciality ignoring case, equal sum and input
// conditions) with the guide items for them, each library's list in a file of its own
// ("SYSCOMPSUMLIST", also the older layout of one file per summary).
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/quantities/unCaCompSumCond.h"
#include "BusiModel/quantities/unCaGuidItem.h"
#include <memory>

class TCaCompSummary;
class TCaSysComponent;

class TCaSysCompSummary : public TCaPersistentBaseItem, public ICaSysCompSummary, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaSysCompSummary, TCaPersistentBaseItem)
    Q_PROPERTY(QString CompSpec READ GetCompSpec WRITE SetCompSpec)
    Q_PROPERTY(bool HaveGuidItem READ GetHaveGuidItem)
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)
public:
    TCaSysCompSummary();
    ~TCaSysCompSummary() override;

    TCaCompSumCondList* GetCompSumCondList() const { return FCompSumCondList.get(); }
    TCaInputParamCondList* GetInputParamCondList() const { return FInputParamCondList.get(); }
    TObject* GetGuidItemList() const override { return FGuidItemList.get(); }
    TCaGuidItemList* GuidItems() const { return FGuidItemList.get(); }
    const QStringList& GetSysCompGUIDList() const override { return FSysCompGUIDList; }
    bool GetHaveGuidItem() const { return FGuidItemList->Count() > 0; }
    // The stored speciality; without one, that of the first listed library component found.
    QString GetCompSpec() const;
    void SetCompSpec(const QString& Value) { FCompSpec = Value; }
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }

    // A library component of the same name and speciality (ignoring case) with equal
    // conditions.
    bool CheckComp(TObject* AObj) const;
    // A library component's GUID (looked up ignoring case): appended / deleted, true when so.
    bool AddRelatedComp(TObject* AObj);
    bool RemoveRelatedComp(TObject* AObj);
    void RemoveRelatedComp(const QString& AGUID) override;
    // Some template GUID of the summary's components is listed here.
    bool IsMatched(TCaCompSummary* ASummary) const;
    // A guide item of that bill number (ignoring case) is present.
    bool IsGuidItemIterate(const QString& AListCode) const;
    void ClearGuidItems() { FGuidItemList->Clear(); }
    // From another system summary only.
    void Assign(const TObject* Src) override;
    // As Assign, without the base item's data and the speciality.
    void AssignFromOldCompSummary(const TObject* Src);
    // Tells the first listener up the owners.
    void BeforeDele(TObject* Sender) override;

    // --- Storage ---------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("SYSCOMPSUMMARY"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }

    // <SYSCOMPSUMMARY ID NM CompSpec SCGUIDLT><SData/><CSCL/><IPCL/><GILST/></SYSCOMPSUMMARY>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("SYSCOMPSUMMARY"); }

private:
    void AssignParts(const TCaSysCompSummary* ASrc);
    int IndexOfGUID(const QString& AGUID) const;

    std::unique_ptr<TCaCompSumCondList> FCompSumCondList;
    std::unique_ptr<TCaInputParamCondList> FInputParamCondList;
    std::unique_ptr<TCaGuidItemList> FGuidItemList;
    QStringList FSysCompGUIDList;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    mutable QString FCompSpec;
};

class TCaSysCompSummaryList : public TCaBaseItemList, public ICaSysCompSummaryList, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaSysCompSummaryList, TCaBaseItemList)
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)
public:
    TCaSysCompSummaryList();
    ~TCaSysCompSummaryList() override;

    TCaSysCompSummary* GetSysSummary(int index) const { return Supports<TCaSysCompSummary>(GetItem(index)); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }
    QString GetGUID() const override { return FStorageData->GetGUID(); }
    void SetGUID(const QString& AGUID) override { FStorageData->SetGUID(AGUID); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }

    // The first system summary of the component's name and speciality (ignoring case) whose
    // conditions equal the component's; none when none does.
    TObject* MatchSummary(TObject* ASysComp) override;
    // Files the component and its sub-components; false only for none.
    bool GenItems(TObject* ASysComp) override;
    // Takes the component out of its summary (freeing one left without GUIDs) and files it
    // again; the sub-components stay where they are.
    void UpdateSummary(TObject* ASysComp) override;
    // A new summary of the component's name, speciality and conditions holding its GUID; none
    // for a component without calculation results.
    TCaSysCompSummary* CreateNewCompSummary(TObject* ASysComp);
    TCaSysCompSummary* FetchMatchedSysSummary(TCaCompSummary* ASummary) const;
    TObject* FindSysSummaryBySysCompGUID(const QString& AGUID) override;
    // A top-level component of the system library (set by set) of that GUID, ignoring case;
    // the deep form searches the sub-components too, depth first.
    static TCaSysComponent* FindSysCompByGuid(const QString& AGUID);
    static TCaSysComponent* FindSysCompDeepByGuid(const QString& AGUID);
    // Exact name; -1 when none.
    int IndexOfName(const QString& AName) const;

    // A summary leaves after its listener heard of it; anything but a base item raises.
    int Remove(TObject* AObj) override;
    void Delete(int index) override;
    // Frees every summary without telling the listeners.
    void Clear() override;

    // --- Maintenance -----------------------------------------------------------------------
    void RepairInputParamCondList(TObject* ASysComp);
    void RepairUnit();
    void RepairParamUnit(TObject*) { }
    void RepairSpec();
    void RepairGuid();

    // --- Storage ---------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("SYSCOMPSUMLIST"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }
    QString GetLoadSavePath() const { return FLoadSavePath; }

    // <SYSCOMPSUMLIST ID><SData/><SYSCOMPSUMMARY/>...</SYSCOMPSUMLIST>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("SYSCOMPSUMLIST"); }

private:
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
};

// The error of Remove and Delete for anything but a base item.
QString SysCompSummaryListItemError();
