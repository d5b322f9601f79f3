#pragma once
// The least bill item, quota and project bill/quota list: what the component model uses when
// it merges a component's bill and quota lines. The statistic fields, elements and exports
// come with the rest of the bill items.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaQDDEIntf.h"

class TCaQuota : public TCaPersistentBaseItem, public ICaQuota {
    Q_GADGET
    CA_CLASS(TCaQuota, TCaPersistentBaseItem)

public:
    TCaQuota() = default;
};

// A bill item; its quotas are its children, owned.
class TCaListing : public TCaBaseItemList, public ICaListing {
    Q_GADGET
    CA_CLASS(TCaListing, TCaBaseItemList)

public:
    TCaListing() = default;

    // The base data, and the quotas replaced by copies of the source's.
    void Assign(const TObject* Src) override;

    using TCaBaseItemList::Add;
    // -1 for anything but a quota.
    int Add(TObject* AObj) override;
    int AddQuota(TObject* AQuota) override { return Add(AQuota); }
    int QuotaCount() const override { return Count(); }
    TObject* GetQuota(int AIndex) const override { return GetItem(AIndex); }
    int IndexOfQuotaCode(const QString& ACode) const override;
};

// The project's bill items.
class TCaQDDEItemList : public TCaBaseItemList, public ICaQDDEItemList {
    Q_GADGET
    CA_CLASS(TCaQDDEItemList, TCaBaseItemList)

public:
    TCaQDDEItemList() = default;

    using TCaBaseItemList::Add;
    // -1 for anything but a bill item.
    int Add(TObject* AObj) override;
    int AddListing(TObject* AListing) override { return Add(AListing); }

    // The base data, and the bill items replaced by copies of the source's.
    void Assign(const TObject* Src) override;
    // The base data and the bill items, pairwise.
    bool Equals(const TObject* Item) const override;

    // "QDDELIST" with one "SI" element per item; an "SI" is made by the class name in "CN"
    // (an "SI" of a class that is no bill item is skipped).
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("QDDELIST"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
};

// The bill exchange exporter of a project. Bound to a project here; the writers raise until
// the exchange formats are written.
class TCaSZPrjocet : public TObject {
public:
    CA_CLASS(TCaSZPrjocet, TObject)
    void SetData(TObject* APrj, bool AAutoSupplement, const QString& AName);
    void SetDataForBudget(TObject* APrj, bool AAutoSupplement, const QString& AName, const QString& AUnitPrjType);
    TObject* GetProject() const { return FPrj; }

    void ExportSZWJ(QIODevice* Stream);
    void ExportSZWJForBudget(QIODevice* Stream);
    void ExportSZWJ_06(QIODevice* Stream);
    void ExportSZWJ_06ForBudget(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);
    void ExportToValuationForBudget(QIODevice* Stream);

private:
    TObject* FPrj = nullptr;
    bool FAutoSupplement = false;
    QString FName;
    QString FUnitPrjType;
};
