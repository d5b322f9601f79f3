#pragma once
// What bill items and quotas share: code, name, unit and unit coefficient, speciality, where the
// quantity comes from (the bound quantity lines or a hand-entered expression), the quantities
// the bound lines wrote in, and the reading of code, name and unit from a bill or quota
// database.
#include "BusiModel/bills/unCaCostTypes.h"
#include "BusiModel/bills/unCaQtyValueSet.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include <QStringList>
#include <QVariant>
#include <memory>

class TDBDataSet;
class TBaseDB;
class TCaQDDEItemList;

enum TCaStatType : quint8 { cstSum, cstManual };

// A quantity line bound to a statistic item, as the item sees it; implemented by the lines of
// the component summaries above this library.
struct ICaStatQtyLine {
    virtual ~ICaStatQtyLine() = default;
    virtual double GetQty() = 0;
    virtual double GetQtyBySpec(const QString& ASpec) = 0;
    // The quantity expression with its coefficients, errors marked.
    virtual QString GetQtyExprWithCoefErr() = 0;
    virtual QString GetQtyExpr() = 0;
    // Works out the coefficient between the unit and the unit of its summary's sum and stores
    // it in the bound item.
    virtual void UnitsChange(const QString& AUnits) = 0;
    // None unbinds, which deletes the line's entry from the item.
    virtual void SetStatItem(TObject* AItem) = 0;
    virtual bool IsExistSpec(const QString& ASpec) = 0;
    virtual QString GetPrjSpec() = 0;
    // The summary the line belongs to; none when it has none.
    virtual TObject* GetOwnerCompSummary() = 0;
    // The statistic path stored with the line ("list\bill\quota").
    virtual QString GetStatID() = 0;
    // Sets the line's reference to its item only.
    virtual void LinkStatItem(TObject* AItem) = 0;
    virtual int SubLineCount() = 0;
    virtual TObject* GetSubLine(int AIndex) = 0;
};

// Reads past an element and everything inside it; its holder hands it out for an element it
// does not keep.
class TCaSkippedElement : public TObject, public IShSAXReader {
public:
    TCaSkippedElement* Start()
    {
        FDepth = 0;
        return this;
    }
    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override
    {
        ++FDepth;
        return 0;
    }
    int EndElement(const QString&, int& PopAction) override
    {
        if (FDepth > 0)
            --FDepth;
        else
            PopAction = 1;
        return 0;
    }

private:
    int FDepth = 0;
};

// A component summary as a quota sees it: the ID paths of its components. Implemented by the
// summaries above this library.
struct ICaStatCompSummary {
    virtual ~ICaStatCompSummary() = default;
    virtual QStringList GetCompIDPathList() = 0;
};

// A component as a quota sees it: the summary it has, none when it has none.
struct ICaStatSummaryHolder {
    virtual ~ICaStatSummaryHolder() = default;
    virtual TObject* GetStatCompSummary() = 0;
};

class TCaStatItem : public TCaPersistentBaseItem, public ICaCheckErr {
    Q_GADGET
    CA_CLASS(TCaStatItem, TCaPersistentBaseItem)
    Q_PROPERTY(double Qty READ GetQty)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(bool IsUsed READ GetIsUsed)
    Q_PROPERTY(QString Spec READ GetSpec WRITE SetSpec)
    Q_PROPERTY(QString CalcExpr READ GetCalcExprText WRITE SetCalcExpr)
    Q_PROPERTY(int DataSrc READ GetDataSrcInt WRITE SetDataSrcInt)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(QString Concrete READ GetConcrete WRITE SetConcrete)
    Q_PROPERTY(bool PrintSelect READ GetPrintSelect WRITE SetPrintSelect)
    Q_PROPERTY(int CaStatType READ GetCaStatTypeInt WRITE SetCaStatTypeInt)
    Q_PROPERTY(QString CaStatTypeStr READ GetCaStatTypeStr WRITE SetCaStatTypeStr)
    Q_PROPERTY(bool HasConcrete READ GetHasConcrete WRITE SetHasConcrete)
    Q_PROPERTY(double UnitCoef READ GetUnitCoef WRITE SetUnitCoef)
    Q_PROPERTY(QString PrjSpec READ GetPrjSpec)
    Q_PROPERTY(QString TotalQtyExpr READ GetTotalQtyExpr)
    Q_PROPERTY(QString DisplayName READ GetDisplayName WRITE SetDisplayName)
    Q_PROPERTY(QString CopySrcID READ GetCopySrcID)
    Q_PROPERTY(QString JZItemWBS READ GetJZItemWBS WRITE SetJZItemWBS)

public:
    TCaStatItem();
    ~TCaStatItem() override;

    // --- Properties --------------------------------------------------------------------
    double GetQty();
    // GetQty for a caller that already found the item's root (GetRoot()) for a run of items.
    double GetQtyUnder(TObject* ARoot);
    QString GetUnits() const { return FUnits; }
    // Stores the unit and hands it to every bound line.
    void SetUnits(const QString& Value);
    bool GetIsUsed() const { return !FJZItemWBS.isEmpty(); }
    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    // The expression text for a hand-entered item, else empty.
    QString GetCalcExprText() const;
    // Makes the item hand-entered, stores the text and checks it.
    virtual void SetCalcExpr(const QString& Value);
    TObjDataSrc GetDataSrc() const { return FDataSrc; }
    void SetDataSrc(TObjDataSrc Value) { FDataSrc = Value; }
    int GetDataSrcInt() const { return FDataSrc; }
    void SetDataSrcInt(int Value);
    QString GetNotes() const;
    void SetNotes(const QString& Value);
    virtual QString GetConcrete() const { return FConcrete; }
    virtual void SetConcrete(const QString& Value) { FConcrete = Value; }
    bool GetPrintSelect() const { return FPrintSelect; }
    void SetPrintSelect(bool Value) { FPrintSelect = Value; }
    TCaStatType GetCaStatType() const { return FCaStatType; }
    virtual void SetCaStatType(TCaStatType Value);
    int GetCaStatTypeInt() const { return FCaStatType; }
    void SetCaStatTypeInt(int Value);
    // "汇总" or "手填".
    QString GetCaStatTypeStr() const;
    // "汇总" and "手填" set the type, any other text keeps it; the expression is checked.
    void SetCaStatTypeStr(const QString& Value);
    bool GetHasConcrete() const { return FHasConcrete; }
    virtual void SetHasConcrete(bool Value) { FHasConcrete = Value; }
    double GetUnitCoef() const { return FUnitCoef; }
    // 0 is stored as 1.
    void SetUnitCoef(double Value);
    QString GetPrjSpec();
    QString GetTotalQtyExpr();
    virtual QString GetDisplayName() const { return GetName(); }
    void SetDisplayName(const QString& Value) { SetName(Value); }
    QString GetCopySrcID() const { return IntToStr(FCopySrcID); }
    quint32 GetCopySrcIDValue() const { return FCopySrcID; }
    QString GetJZItemWBS() const { return FJZItemWBS; }
    void SetJZItemWBS(const QString& Value) { FJZItemWBS = Value; }
    TCaQtyValueSet* GetQtySet() const { return FQtySet.get(); }
    // Starts loading the lines of the fields a writer reads (owner, code, name, units, the
    // print flag and what GetQty starts from) rather than the whole object.
    void PrefetchWrittenFields() const
    {
        PrefetchField(FOwner);
        PrefetchField(FCode);
        PrefetchField(FName);
        PrefetchField(FUnits);
        PrefetchField(FQtySet);
        PrefetchField(FCaStatType);
    }
    TCaExpr* GetCalcExprObj() const { return FCalcExpr.get(); }
    const QStringList& GetQtyInputOrder() const { return FQtyInputOrder; }
    // The input-parameter conditions, when their class is registered.
    TCaBaseItem* GetInputParamCondList() const { return FInputParamCondList.get(); }

    // --- Statistic paths ---------------------------------------------------------------
    // "list\item" or "list\bill\quota"; empty outside a bill/quota list.
    QString GetStatID() const;
    QString GetCopySrcStatID() const;
    TCaStatItem* FindItemByCopySrcIDPath(const QString& APath);
    void SynCopySrcID();
    TCaQDDEItemList* GetQDDEItemList() const;
    // The item, then (for a bill item) its quotas.
    virtual void GetAllStatItems(QList<TObject*>& AList);

    // --- Bound quantities ---------------------------------------------------------------
    double GetQtyBySpec(const QString& ASpec);
    void SetCompStatQty(const QString& AFlag, double AQty);
    void DeleCompStatQty(const QString& AFlag);
    TObject* GetQtyLinkedItem(int AIndex);
    int GetQtyOrdersCount() const { return FQtySet->Count(); }
    void RebuildQtyOrders();
    void QtyExchange(int ACurIndex, int ANewIndex);
    int IndexOfQtyFlag(const QString& AFlag);
    void UnitsChange(const QString& AUnits);
    bool IsExistSpec(const QString& ASpec);
    QString GetFloorTypes(int AIndex);
    bool GetIsOverHeight(int AIndex);

    // --- Conditions ---------------------------------------------------------------------
    virtual void SetCompSumCondList(TObject* AList);
    bool CheckCond(const QString& ACode, TObject* AList) const;

    // --- The hand-entered expression -------------------------------------------------------
    void CalcWithCheck();
    bool IsCalcExprEquals(TCaStatItem* AOther);
    TCaCalcError ErrType() override { return FCaCalcErr; }
    QString ErrString() override { return CalcErrorText(FCaCalcErr); }
    QString ErrProp() override;
    TObject* GetObject() override { return this; }

    // --- Database ----------------------------------------------------------------------------
    // Fills code, name and unit from the first row of the table that GetWhereClause keeps
    // (of several, the first whose "SectionCode" matches ASectionCode); true when a row was read.
    virtual bool ReadDataFromDB(const QString& ADBPath, const QString& ATableName, const QString& ACode,
                                const QString& ASpec, const QString& ASectionCode);
    // One column of "QuotaList" for the code and speciality; empty unless exactly one row
    // answers. A column name that is no plain identifier gives empty; every name is quoted, as
    // "No" is a reserved word of the engine.
    QVariant ReadFieldFromDB(const QString& ADBPath, const QString& ACode, const QString& ASpec,
                             const QString& AFieldName);

    // --- Copying and comparing ----------------------------------------------------------------
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    virtual void ReplacePropFromItem(TObject* ASrc);
    void SetOwner(TObject* AOwner) override;
    void BeforeDele(TObject* Sender) override;

    // --- Element ------------------------------------------------------------------------------
    QString GetElementName() const override { return ElementNameOr(QStringLiteral("SI")); }
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    [[nodiscard]] int SaveToFile(const QString&) { return -1; }
    [[nodiscard]] int LoadFromFile(const QString&) { return -1; }

protected:
    // Reads one row of the query result; true on success.
    virtual bool ReadFromDataSet(TDBDataSet& ADataSet) = 0;
    // The condition (with "?" placeholders) and its bound values; empty here.
    virtual QString GetWhereClause(const QString& ACode, const QString& ASpec, QVariantList& AParams) const;
    // The shared attribute text: one value per name, in the order the names are given.
    QString SharedAttr(const char* AName) const;
    // The children shared by both kinds: EXPR, QIO (with entries only), QTSET.
    void WriteSharedChildren(QIODevice* Stream);
    void WriteConditions(QIODevice* Stream);
    // Reads the shared attributes of the element; missing required ones raise.
    void ReadSharedAttributes(const TCaSAXAttributes& Attrs, bool ACodeRequired, bool ASpecRequired);
    // Asks the root for the project and its ID lookup once; ARoot, when given, is the item's
    // root as the caller already found it.
    bool EnsureProject(TObject* ARoot = nullptr);
    ICaStatQtyLine* LineOfFlag(const QString& AFlag);
    void CheckQtyOrders();
    // Applies a bound line's function to every resolving flag in value-set order.
    template <class F> void ForEachLine(F&& AFunc, TObject* ARoot = nullptr);

    quint32 FCopySrcID = 0;
    std::unique_ptr<TCaQtyValueSet> FQtySet;
    QString FJZItemWBS;
    QString FUnits;
    QString FSpec;
    std::unique_ptr<TCaExpr> FCalcExpr;
    TObjDataSrc FDataSrc = dsNone;
    QString FNotes;
    QString FConcrete;
    bool FPrintSelect = true;
    TCaStatType FCaStatType = cstSum;
    QStringList FQtyInputOrder;
    bool FHasConcrete = true;
    TCaCalcError FCaCalcErr = ceCorrect;
    double FUnitCoef = 1.0;
    std::unique_ptr<TCaBaseItem> FInputParamCondList;
    ICaProject* FIPrj = nullptr;
    ICaIDItem* FIID = nullptr;
    // Set once the item's own element has been read, until its end tag.
    bool FInElement = false;
    TCaSkippedElement FSkipper;
};

// The speciality-order and sub-code helpers the list and the bill item share.
// "001" for 1, "012" for 12, "1000" for 1000.
QString FormatSubCode(int ANumber);
// A table or column name as a quoted SQL identifier, inner quotes doubled.
QString QuoteSQLIdent(const QString& AName);
// True for a plain SQL identifier (a letter or "_", then letters, digits, "_" or "$").
bool IsPlainSQLIdent(const QString& AName);
