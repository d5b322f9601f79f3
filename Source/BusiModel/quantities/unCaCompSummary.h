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
    // The library summary the line was filed from; none drops the link.
    TObject* GetSysSummary() const { return FSysSummary; }
    void SetSysSummary(TObject* Value) { FSysSummary = Value; }
    // The speciality of the first component; empty without components.
    QString GetCompSpec() const;
    // What the line sums for a code and how; empty until the line sums its quantities.
    QString QuickGetSumQtyByCode(const QString&) const { return QString(); }
    QString GetSumQtyExprByCodeErr(const QString&) const { return QString(); }
    // The name, or the first component's special name where that differs.
    QString GetDisplayName() const;
    // The distinct template GUIDs of the components, in filing order.
    QStringList FetchAllTempCompGUIDList() const;

private:
    TObject* FSysSummary = nullptr;
    // Not owned: the components of the line, in filing order.
    std::vector<TObject*> FRelatedComps;
    std::unique_ptr<TCaCompQtyStatList> FCompQtyStatList;
};

// The project's summary lines, stored as "COMPSUMLIST" in a file named by its storage GUID.
class TCaCompSummaryList : public TCaBaseItemList, public ICaCompSummaryList, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaCompSummaryList, TCaBaseItemList)
public:
    TCaCompSummaryList();
    ~TCaCompSummaryList() override;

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
    TCaCompSummary* GetSummary(int index) const { return Supports<TCaCompSummary>(GetItem(index)); }
    // The line that holds the component; none when none does.
    TCaCompSummary* SummaryOf(const TObject* AComp) const;
    // Marks the quantities for recalculation; the next calculation clears the mark.
    void SetCalcQtyFlag() { FCalcQtyFlag = true; }
    bool GetCalcQtyFlag() const { return FCalcQtyFlag; }
    void ClearCalcQtyFlag() { FCalcQtyFlag = false; }
    // Every line loses its link to a library summary.
    void ClearSysSummaries();

private:
    bool FCalcQtyFlag = false;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
};

// The guide items and the library's system summaries, for the code that includes this header.
#include "BusiModel/quantities/unCaGuidItem.h"
#include "BusiModel/quantities/unCaSysCompSummary.h"
