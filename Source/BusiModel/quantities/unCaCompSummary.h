#pragma once
// The least of the summaries: summary lines of like components, quantity lines bound to bill
// and quota items, guide items, and the library's system summaries in a file of their own.
// A summary line takes components of equal name and summary key.
#include "BusiModel/components/unCaCompSummaryIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <memory>
#include <vector>

class TCaCompQtyStat : public TCaBaseItemList, public ICaCompQtyStat {
    Q_GADGET
    CA_CLASS(TCaCompQtyStat, TCaBaseItemList)
    Q_PROPERTY(QString SumCode READ GetSumCode WRITE SetSumCode)
    Q_PROPERTY(double QtyCoef READ GetQtyCoef WRITE SetQtyCoef)
public:
    TObject* GetStatItem() const override { return FStatItem; }
    void SetStatItem(TObject* AItem) override { FStatItem = AItem; }
    void AssignSumCode(const QString& ACode) override;
    void GetAllQtyStatItems(QList<TObject*>& AList) override;
    QString GetSumCode() const override { return FSumCode; }
    void SetSumCode(const QString& Value) { FSumCode = Value; }
    QString GetQtyExpr() const override { return QString(); }
    void GenSubStatQty() override { }
    double GetQtyCoef() const { return FQtyCoef; }
    void SetQtyCoef(double Value) { FQtyCoef = Value; }
    // A line of the top level of its list.
    bool IsFirstLayerStat() const;

private:
    TObject* FStatItem = nullptr;
    QString FSumCode;
    double FQtyCoef = 1;
};

class TCaCompQtyStatList : public TCaBaseItemList, public ICaCompQtyStatList, public IMessage {
    Q_GADGET
    CA_CLASS(TCaCompQtyStatList, TCaBaseItemList)
public:
    int IndexOfSameListNo(const QString& ACode) const override;
    bool Calced() const { return FCalced; }
    int Calc();
    // Uncalculated; a downMsg goes to every line but the sender.
    void Notify(TObject* Src, TMsgType Msg) override;

private:
    bool FCalced = false;
};

class TCaCompSummary : public TCaBaseItem, public ICaCompSummary {
    Q_GADGET
    CA_CLASS(TCaCompSummary, TCaBaseItem)
public:
    TCaCompSummary();
    ~TCaCompSummary() override;
    void SetOwner(TObject* AOwner) override;

    void AddRelatedComp(TObject* AComp);
    void RemoveRelatedComp(TObject* AComp) override;
    int CompCount() const override { return int(FRelatedComps.size()); }
    int IndexOfComp(const TObject* AComp) const override;
    TObject* GetComp(int index) const;
    void GenQDEList(QList<TObject*>& AList) override;
    TCaCompQtyStatList* GetCompQtyStatList() const { return FCompQtyStatList.get(); }

private:
    // Not owned: the components of the line, in filing order.
    std::vector<TObject*> FRelatedComps;
    std::unique_ptr<TCaCompQtyStatList> FCompQtyStatList;
};

class TCaCompSummaryList : public TCaBaseItemList, public ICaCompSummaryList {
    Q_GADGET
    CA_CLASS(TCaCompSummaryList, TCaBaseItemList)
public:
    void UpdateData(TObject* AComp, bool ACanRemove) override;
    TCaCompSummary* GetSummary(int index) const { return Supports<TCaCompSummary>(GetItem(index)); }
    // The line that holds the component; none when none does.
    TCaCompSummary* SummaryOf(const TObject* AComp) const;
};

// A suggested bill item of a kind of summary, with the quota entries as its children.
class TCaGuidItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaGuidItem, TCaBaseItemList)
    Q_PROPERTY(QString ListCode READ GetListCode WRITE SetListCode)
    Q_PROPERTY(QString SumCode READ GetSumCode WRITE SetSumCode)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(QString Spec READ GetSpec WRITE SetSpec)
public:
    // The fields and the children in depth.
    void Assign(const TObject* Src) override;
    QString GetListCode() const { return FListCode; }
    void SetListCode(const QString& Value) { FListCode = Value; }
    QString GetSumCode() const { return FSumCode; }
    void SetSumCode(const QString& Value) { FSumCode = Value; }
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetDBVersion() const { return FDBVersion; }
    void SetDBVersion(const QString& Value) { FDBVersion = Value; }
    TCaGuidItem* GetGuidItem(int index) const { return Supports<TCaGuidItem>(GetItem(index)); }

    // <GI LCODE NM Units SCODE DBV Spec><GI/>...</GI>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("GI"); }

private:
    QString FListCode;
    QString FSumCode;
    QString FUnits;
    QString FDBVersion;
    QString FSpec;
};

class TCaGuidItemList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaGuidItemList, TCaBaseItemList)
public:
    void Assign(const TObject* Src) override;
    TCaGuidItem* GetGuidItem(int index) const { return Supports<TCaGuidItem>(GetItem(index)); }
    // -1 when no item has the code.
    int IndexOfListCode(const QString& AListCode) const;
    // <GILST><GI/>...</GILST>
    int WriteToStream(QIODevice* Stream) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("GILST"); }
};

class TCaSysCompSummary : public TCaPersistentBaseItem, public ICaSysCompSummary {
    Q_GADGET
    CA_CLASS(TCaSysCompSummary, TCaPersistentBaseItem)
    Q_PROPERTY(QString CompSpec READ GetCompSpec WRITE SetCompSpec)
public:
    TCaSysCompSummary();
    ~TCaSysCompSummary() override;
    void SetOwner(TObject* AOwner) override;

    TObject* GetGuidItemList() const override { return FGuidItemList.get(); }
    TCaGuidItemList* GuidItems() const { return FGuidItemList.get(); }
    const QStringList& GetSysCompGUIDList() const override { return FSysCompGUIDList; }
    void AddSysCompGUID(const QString& AGUID);
    void RemoveRelatedComp(const QString& AGUID) override;
    bool GetHaveGuidItem() const { return FGuidItemList->Count() > 0; }
    QString GetCompSpec() const { return FCompSpec; }
    void SetCompSpec(const QString& Value) { FCompSpec = Value; }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }

    // <SYSCOMPSUMMARY ID NM CompSpec SCGUIDLT><SData/><GILST/></SYSCOMPSUMMARY>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("SYSCOMPSUMMARY"); }

private:
    QString FCompSpec;
    QStringList FSysCompGUIDList;
    std::unique_ptr<TCaGuidItemList> FGuidItemList;
    std::unique_ptr<TCaStorageData> FStorageData;
};

class TCaSysCompSummaryList : public TCaBaseItemList, public ICaSysCompSummaryList, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaSysCompSummaryList, TCaBaseItemList)
public:
    TCaSysCompSummaryList();
    ~TCaSysCompSummaryList() override;

    TCaSysCompSummary* GetSysSummary(int index) const { return Supports<TCaSysCompSummary>(GetItem(index)); }
    TCaStorageData* GetStorageData() const { return FStorageData.get(); }
    void Clear() override;
    QString GetGUID() const override { return FStorageData->GetGUID(); }
    void SetGUID(const QString& AGUID) override { FStorageData->SetGUID(AGUID); }
    // Same name and speciality, ignoring case.
    TObject* MatchSummary(TObject* ASysComp) override;
    TObject* FindSysSummaryBySysCompGUID(const QString& AGUID) override;
    void UpdateSummary(TObject* ASysComp) override;

    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("SYSCOMPSUMLIST"); }
    int SaveToFilePath(const QString& AFilePath) override;
    int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString&) override { }
    void RestoreFile(const QString&) override { }

    // <SYSCOMPSUMLIST ID><SData/><SYSCOMPSUMMARY/>...</SYSCOMPSUMLIST>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("SYSCOMPSUMLIST"); }

private:
    // Tells the owning library, then frees the summary.
    void RemoveSummary(TCaSysCompSummary* ASummary);

    std::unique_ptr<TCaStorageData> FStorageData;
    TCaStorageOper FStorageOper;
    QString FLoadSavePath;
};
