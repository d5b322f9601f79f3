#pragma once
// Bill items with the quotas that price them, quotas, and the project's bill/quota list.
#include "BusiModel/bills/unCaAdjust.h"
#include "BusiModel/bills/unCaCharactorList.h"
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/bills/unCaStatItem.h"
#include "BusiModel/bills/unCaSubCodeIndex.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaQDDEIntf.h"
#include <vector>

class TCaDXGC;

// Items that make their own children refuse another creator with "不支持设置Creator".
[[noreturn]] void RaiseNoCreator();

class TCaQuota final : public TCaStatItem, public ICaQuota {
    Q_GADGET
    CA_CLASS(TCaQuota, TCaStatItem)
    Q_PROPERTY(QString OrigName READ GetOrigName WRITE SetOrigName)
    Q_PROPERTY(bool HasModifyName READ GetHasModifyName WRITE SetHasModifyName)
    Q_PROPERTY(bool HasDoAdjust READ GetHasDoAdjust WRITE SetHasDoAdjust)
    Q_PROPERTY(QString CompSummaryIDPath READ GetCompSummaryIDPath WRITE SetCompSummaryIDPath)
    Q_PROPERTY(QString AdjustInfo READ GetAdjustInfo WRITE SetAdjustInfo)
    Q_PROPERTY(QString MainEquipInfo READ GetMainEquipInfo WRITE SetMainEquipInfo)

public:
    TCaQuota();

    TCaStdAdjustList* StdAdjustList() const { return FStdAdjustList.get(); }
    TCaAutoAdjustList* AutoAdjustList() const { return FAutoAdjustList.get(); }
    TCaAdjustList* AdjustList() const { return FAdjustList.get(); }
    QString GetOrigName() const { return FOrigName; }
    void SetOrigName(const QString& Value) { FOrigName = Value; }
    bool GetHasModifyName() const { return FHasModifyName; }
    void SetHasModifyName(bool Value) { FHasModifyName = Value; }
    bool GetHasDoAdjust() const { return FHasDoAdjust; }
    void SetHasDoAdjust(bool Value) { FHasDoAdjust = Value; }
    QString GetCompSummaryIDPath() const { return FCompSummaryIDPath; }
    // Stores the path; under a project the summary is looked up and its component paths kept.
    void SetCompSummaryIDPath(const QString& Value);
    // The summary at the stored path, or else the summary of the first component of the kept
    // paths that still has one (whose path is then stored); none without a root that answers
    // ICaIDItem.
    TObject* GetRelativeCompSummary(TObject* ARoot);
    const QStringList& GetCompIDPathList() const { return FCompIDPathList; }
    // The stored description, or one built from the applied adjustments.
    QString GetAdjustInfo() const;
    void SetAdjustInfo(const QString& Value) { FAdjustInfo = Value; }
    // "主材" for "ZC", "设备" for "SB", else empty.
    QString GetMainEquipInfo() const;
    void SetMainEquipInfo(const QString& Value) { FMainEquipInfo = Value; }
    QString GetMainEquipCode() const { return FMainEquipInfo; }

    // The name the system option "定额专业编号" gives the quota's speciality; empty when the
    // option or the speciality is not there.
    QString GetSpecNo() const;
    // Code, name, units, statistic type and concrete grade equal.
    bool IsSameQuota(const TCaQuota* AOther) const;
    bool QuotaAdjustEqual(const TCaQuota*) const { return true; }

    // Reads the row; a quota found nowhere becomes "补充定额" in "m".
    bool ReadDataFromDB(const QString& ADBPath, const QString& ATableName, const QString& ACode, const QString& ASpec,
                        const QString& ASectionCode) override;
    // The adjustments the quota database offers for the number: "QAdjust"/"Adjust" and the
    // automatic conversions of "AutoAdjust" (or "AutoConver" for other libraries).
    void InitAdjustForQuota(TBaseDB* ADB, const QString& ACode);

    // Only the statistic part of another quota.
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    void ReplacePropFromItem(TObject* ASrc) override;

    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

    // The quota's entry of the provincial bill file (inside "<DEXM ... </DEXM>").
    void ExportSZList(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);
    // The same texts appended to a buffer, so that a bill item and its quotas are encoded and
    // written at once.
    void AppendSZList(QString& AOut, bool A06);
    // ARoot: the quota's root (GetRoot()) when the caller already found it. AOut: a QString or
    // a TXMLUtf8Buffer.
    template <class TOut> void AppendValuation(TOut& AOut, TObject* ARoot = nullptr);
    // Starts loading what AppendValuation reads of the quota: the lines of its fields (step 0),
    // its texts and lists (step 1), then what the lists hold (step 2).
    void PrefetchValuation(int AStep) const;

protected:
    bool ReadFromDataSet(TDBDataSet& ADataSet) override;
    QString GetWhereClause(const QString& ACode, const QString& ASpec, QVariantList& AParams) const override;

private:

    std::unique_ptr<TCaStdAdjustList> FStdAdjustList;
    std::unique_ptr<TCaAutoAdjustList> FAutoAdjustList;
    std::unique_ptr<TCaAdjustList> FAdjustList;
    QString FOrigName;
    bool FHasModifyName = false;
    bool FHasDoAdjust = false;
    QString FCompSummaryIDPath;
    QStringList FCompIDPathList;
    QString FAdjustInfo;
    QString FMainEquipInfo;
};

// A bill item; its quotas are its children, owned.
class TCaListing final : public TCaStatItem, public IOwningList, public ICaListing {
    Q_GADGET
    CA_CLASS(TCaListing, TCaStatItem)
    Q_PROPERTY(QString CharactorName READ GetCharactorName)
    Q_PROPERTY(QString ListingCharText READ GetListingCharText)
    Q_PROPERTY(QStringList WorkContent READ GetWorkContent)
    Q_PROPERTY(QString OriginName READ GetOriginName)
    Q_PROPERTY(QString MeasureRule READ GetMeasureRule WRITE SetMeasureRule)
    Q_PROPERTY(QString SubCode READ GetSubCode WRITE SetSubCode)

public:
    TCaListing();
    ~TCaListing() override;

    QString GetDispCode() const override { return GetCode() + FSubCode; }
    QString GetCharactorName() const { return FCharactorList->GetCharactorName(); }
    QString GetListingCharText() const { return FCharactorList->GetCharactorText(QStringLiteral(" ")); }
    const QStringList& GetWorkContent() const { return FWorkContent; }
    QStringList& WorkContent() { return FWorkContent; }
    virtual QString GetOriginName() const { return GetName(); }
    QString GetMeasureRule() const { return FMeasureRule; }
    void SetMeasureRule(const QString& Value) { FMeasureRule = Value; }
    QString GetSubCode() const { return FSubCode; }
    void SetSubCode(const QString& Value);
    void SetCode(const QString& Value) override;
    TCaCharactorList* CharactorList() const { return FCharactorList.get(); }
    QString GetCharactorCommaText() const { return FCharactorList->GetCharactorCommaText(); }

    // --- Quotas ---------------------------------------------------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but a quota.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    // "TCaListing的子项必须是TCaQuota或其派生类!" for anything but a quota.
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

    // Sets the quota's owner to the bill item first.
    int AddQuota(TObject* AQuota) override;
    int QuotaCount() const override { return Count(); }
    TObject* GetQuota(int AIndex) const override { return GetItem(AIndex); }
    int IndexOfQuotaCode(const QString& ACode) const override;
    TCaQuota* GetQuotaItemByCode(const QString& ACode) const;

    TCaItemCreator* GetCreatorInstance() const { return FItemCreator.get(); }
    // Always raises "不支持设置Creator".
    [[noreturn]] void SetCreator(TObject* ACreator);

    // Gives a sub-code when there is none, outside loading, to an item with a code.
    void ReGenSubCode();
    void BeforeInsert(TObject* Sender, int Index) override;
    void BeforeDele(TObject* Sender) override;
    int GetEditProp(const QString& PropName, QVariant& value) const override;
    int SetProp(const QString& PropName, const QVariant& value) override;
    void SetConcrete(const QString& Value) override;
    void SetCompSumCondList(TObject* AList) override;
    void GetAllStatItems(QList<TObject*>& AList) override;

    // Reads the row; a bill item found nowhere becomes "补充清单" in "m". Of several rows the
    // first is read.
    bool ReadDataFromDB(const QString& ADBPath, const QString& ATableName, const QString& ACode, const QString& ASpec,
                        const QString& ASectionCode) override;
    void ReadCharactorListFromDB(const QString& ADBPath);
    void ReadWorkContentFromDB(const QString& ADBPath);
    void ReadMeasureRuleFromDB(const QString& ADBPath);

    // The base data, measure rule, work content, characteristics and copies of the quotas; not
    // the sub-code.
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    void ReplacePropFromItem(TObject* ASrc) override;

    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

    // The bill item's attributes and quotas in the provincial bill file, after "<QDXM".
    void ExportSZList(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);
    // The same texts appended to a buffer (the quotas' included).
    void AppendSZList(QString& AOut, bool A06);
    // ARoot: the bill item's root (GetRoot()) when the caller already found it, as a writer
    // of many items under one owner does. AOut: a QString or a TXMLUtf8Buffer (the same text as
    // UTF-8 bytes).
    template <class TOut> void AppendValuation(TOut& AOut, TObject* ARoot = nullptr);
    // Starts loading what AppendValuation reads, in steps taken a few items ahead of the
    // writer, each once the step before has had time to arrive: 0 the item's fields, 1 its texts and
    // its lists, 2 the quotas and the characteristics, 3 what those hold, 4 the rest.
    static constexpr int ValuationPrefetchSteps = 5;
    void PrefetchValuation(int AStep) const;

protected:
    bool ReadFromDataSet(TDBDataSet& ADataSet) override;
    QString GetWhereClause(const QString& ACode, const QString& ASpec, QVariantList& AParams) const override;

private:
    TCaQuota* CheckedQuota(TObject* AObj) const;

    std::vector<std::unique_ptr<TCaQuota>> FItems;
    // What the item holds in the index of its list, which it tells of every change of code or
    // sub-code.
    friend class TCaSubCodeIndex;
    TCaSubCodeIndex::TEntry FSubCodeEntry;
    void SubCodeKeyChanged();
    QString FSubCode;
    QString FMeasureRule;
    QStringList FWorkContent;
    std::unique_ptr<TCaCharactorList> FCharactorList;
    std::unique_ptr<TCaItemCreator> FItemCreator;
};

// The project's bill items and free-standing quotas.
class TCaQDDEItemList : public TCaPersistentBaseItem, public IOwningList, public ICaQDDEItemList {
    Q_GADGET
    CA_CLASS(TCaQDDEItemList, TCaPersistentBaseItem)
    Q_PROPERTY(QString CopySrcID READ GetCopySrcID)
    Q_PROPERTY(QStringList SpecOrders READ GetSpecOrderList)

public:
    TCaQDDEItemList();
    ~TCaQDDEItemList() override;

    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but a bill item or a quota.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    // "TCaQDDEItemList的子项必须是TCaBaseItem或其派生类!" for anything but a base item; a
    // removed bill item's last namesake gets a sub-code if it has none.
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    // By the properties' values, key by key; bit 0 of an option sorts that key descending.
    void Sort(const QStringList& lstPropName, const QList<quint32>& lstOptions) override;
    void SortByPrjSpec();

    // Bill items only; sets the owner to the list first.
    int AddListing(TObject* AListing) override;
    // The lowest sub-code number from 1 up that no bill item of the code in the list holds.
    qint64 FirstFreeSubNumber(const QString& ACode);

    // Binds the line and, recursively, its sub-lines to the items their statistic paths name
    // in this list; a path that names none leaves its line as it is.
    void LinkQtyStatToQDDEItem(TObject* ALine);
    // The same; the binding sets the line's reference itself.
    void LinkQtyStatToQDDEItemWithQty(TObject* ALine);

    int IndexOfCode(const QString& ACode) const;
    int IndexOfName(const QString& AName) const;
    TCaStatItem* FindItemByCond(const QString& ACode, TObject* ACondList) const;
    void SetSpecOrders(const QStringList* AList);
    void GetSpecOrders(QStringList* AList) const;
    const QStringList& GetSpecOrderList() const { return FSpecOrders; }
    QString GetCopySrcID() const { return IntToStr(FCopySrcID); }
    void SynCopySrcID();
    TCaItemCreator* GetCreatorInstance() const { return FItemCreator.get(); }
    [[noreturn]] void SetCreator(TObject* ACreator);

    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    int EndElement(const QString& Name, int& PopAction) override;
    QString GetElementName() const override { return ElementNameOr(QStringLiteral("QDDELIST")); }
    [[nodiscard]] int SaveToFile(const QString&) { return -1; }
    [[nodiscard]] int LoadFromFile(const QString&) { return -1; }

private:
    void LinkLine(TObject* ALine, bool ASetReference);
    void IndexSubCodes(TCaStatItem* AItem);
    void DropSubCodes();

    // Made on first use; declared before the items so that it outlives them.
    std::unique_ptr<TCaSubCodeIndex> FSubCodes;
    std::vector<std::unique_ptr<TCaStatItem>> FItems;
    quint32 FCopySrcID = 0;
    std::unique_ptr<TCaItemCreator> FItemCreator;
    QStringList FSpecOrders;
    bool FInElement = false;
    TCaSkippedElement FSkipper;
};

// A display row of a bill or quota line in the summary trees: values only.
class TCaListingQuotaViewList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaListingQuotaViewList, TCaBaseItemList)
    Q_PROPERTY(QString ListingUnits MEMBER FListingUnits)
    Q_PROPERTY(QString QuotaUnits MEMBER FQuotaUnits)
    Q_PROPERTY(QString Units MEMBER FUnits)
    Q_PROPERTY(QString SumCode MEMBER FSumCode)
    Q_PROPERTY(QString ListCharText READ GetListCharText WRITE SetListCharText)
    Q_PROPERTY(double Qty MEMBER FQty)
    Q_PROPERTY(double UnitCoef MEMBER FUnitCoef)

public:
    QString GetListCharText() const { return FListCharText; }
    void SetListCharText(const QString& Value) { FListCharText = Value; }

    QString FListingUnits;
    QString FQuotaUnits;
    QString FUnits;
    QString FSumCode;
    QString FListCharText;
    double FQty = 0;
    double FUnitCoef = 0;
};

// The exchange exporter of a project: files the flagged bill items into the tree of a
// provincial bill file and writes its body (or the valuation XML). Made for one export.
class TCaSZPrjocet : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaSZPrjocet, TCaBaseItemList)
public:
    TCaSZPrjocet();
    ~TCaSZPrjocet() override;

    // A project that is no ICaProject (or none) leaves the exporter empty.
    void SetData(TObject* APrj, bool AAutoFB, const QString& AName);
    void SetDataForBudget(TObject* APrj, bool AAutoFB, const QString& AName, const QString& APrjUnitType);
    ICaProject* GetPrj() const { return FProject; }
    TObject* GetProject() const;
    TCaDXGC* DXGC() const { return FDXGC.get(); }

    // Each raises EWriteError when the stream fails.
    void ExportSZWJ(QIODevice* Stream);
    void ExportSZWJForBudget(QIODevice* Stream);
    void ExportSZWJ_06(QIODevice* Stream);
    void ExportSZWJ_06ForBudget(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);
    void ExportToValuationForBudget(QIODevice* Stream);

private:
    void WriteHead(QIODevice* Stream, bool A06);

    ICaProject* FProject = nullptr;
    TObject* FCaPrjSurvey = nullptr;
    std::unique_ptr<TCaDXGC> FDXGC;
};
