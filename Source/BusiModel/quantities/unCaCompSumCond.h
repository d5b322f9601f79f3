#pragma once
// What a summary sums and which input values its components share: one sum condition per
// ticked calculation result ("CSCL"/"CSC") and one input-parameter condition per summary
// characteristic ("IPCL"/"IPC"), both generated from one component and compared as sets.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaHashTableString.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include <memory>

class TCaCompSummary;

class TCaCompSumCond : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaCompSumCond, TCaPersistentBaseItem)
    Q_PROPERTY(QString ParamResult READ GetParamResult WRITE SetParamResult)
    Q_PROPERTY(QString CompSpec READ GetCompSpec WRITE SetCompSpec)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(bool IsCalcResCond READ GetIsCalcResCond WRITE SetIsCalcResCond)
    Q_PROPERTY(QString QtyExpr READ GetQtyExpr)
    Q_PROPERTY(QString CalResult READ GetCalResult)
public:
    TCaCompSumCond();
    ~TCaCompSumCond() override;

    // Empties the result cache too.
    void SetName(const QString& Value) override;
    // The own speciality; without one, the owning summary's.
    QString GetCompSpec() const;
    void SetCompSpec(const QString& Value) { FCompSpec = Value; }
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    QString GetParamResult() const { return FParamResult; }
    void SetParamResult(const QString& Value) { FParamResult = Value; }
    bool GetIsCalcResCond() const { return FIsCalcResCond; }
    void SetIsCalcResCond(bool Value) { FIsCalcResCond = Value; }
    // The owning summary's sum for the condition's name, cached.
    QString GetCalResult();
    QString GetQtyExpr();
    // What GetCalResult and GetQtyExpr would answer, without a copy, when it is kept already
    // (the result only while kept for the present name); none otherwise. For readers that take
    // the texts of every condition and mostly meet the ones they took last time.
    const QString* KeptCalResult() const
    {
        // The name can change without SetName (an undo restores it), so the kept answer is
        // only taken for the name it was asked with.
        if (FHasLastResult && ((FLastResultName.constData() == FName.constData() && FLastResultName.size() == FName.size()) ||
                               FLastResultName == FName))
            return &FLastResult;
        return nullptr;
    }
    // Whether the kept result is the text "0", told without reading the text (while
    // KeptCalResult answers it).
    bool KeptCalResultIsZero() const { return FLastResultIsZero; }
    const QString* KeptQtyExpr() const { return FHasQtyExpr ? &FQtyExpr : nullptr; }
    // GetName and GetUnits without a copy.
    const QString& NameText() const { return FName; }
    const QString& UnitsText() const { return FUnits; }
    // Asks for the lines of what a report row reads from the condition, ahead of reading them.
    void PrefetchReportReading() const
    {
        PrefetchField(FName);
        PrefetchField(FLastResultName);
        PrefetchField(FLastResult);
        PrefetchField(FLastResultIsZero);
        PrefetchField(FQtyExpr);
        PrefetchField(FUnits);
    }
    void NotifyClearCalcResultTable() { ClearCachedResults(); }
    // Gives the condition the speciality when it has none.
    void FixedCompSumCond(const QString& ASpec);
    // The summary whose list holds the condition (found once); none inside a system summary.
    TCaCompSummary* OwnerCompSummary() const;

    // Name, units and speciality (as CompSpec reads it), all exact.
    bool Equals(const TObject* Item) const override;
    // The base item's data, then name and units (not the speciality).
    void Assign(const TObject* Src) override;

    // <CSC NM Units Spec></CSC>
    int WriteToStream(QIODevice* Stream) override;
    // "NM", "Units", "Spec" in this order; a missing one ends the reading of the rest.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    QString GetElementName() const override { return QStringLiteral("CSC"); }

private:
    void ClearCachedResults();

    // What a report row reads of every condition comes first and together, close to the base
    // item's name: a pass over all conditions then loads fewer lines of each.
    // The table's answer for the name last asked, kept on the condition: reports read every
    // condition's result, and the table's chain lies in four other blocks.
    QString FLastResultName;
    QString FLastResult;
    bool FHasLastResult = false;
    bool FLastResultIsZero = false;
    bool FHasQtyExpr = false;
    bool FIsCalcResCond = false;
    // The quantity expression kept beside the cached result and dropped with it.
    QString FQtyExpr;
    QString FUnits;
    QString FParamResult;
    QString FCompSpec;
    std::unique_ptr<TCaHashTableString> FCalcResultTable;
    mutable TCaCompSummary* FOwnerCompSummary = nullptr;
};

class TCaCompSumCondList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaCompSumCondList, TCaBaseItemList)
public:
    TCaCompSumCond* GetCond(int index) const { return Supports<TCaCompSumCond>(GetItem(index)); }
    // Appends what GetCond answers for each index, in order, leaving out the none. A list that
    // was only ever given conditions answers without touching them: a reader of every
    // summary's conditions need not load each one's type ahead of its data.
    void AppendConds(std::vector<TCaCompSumCond*>& AConds) const
    {
        if (FOnlyConds) {
            for (TObject* item : FItems)
                if (item)
                    AConds.push_back(static_cast<TCaCompSumCond*>(item));
            return;
        }
        for (TObject* item : FItems)
            if (auto* cond = Supports<TCaCompSumCond>(item))
                AConds.push_back(cond);
    }
    // Ask for the line that tells where the conditions lie, and (once that is there) for the
    // first line of the list of them.
    void PrefetchBounds() const
    {
        PrefetchField(FItems);
        PrefetchField(FOnlyConds);
    }
    void PrefetchItems() const { __builtin_prefetch(FItems.data()); }
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    // One condition per ticked parameter of the group "计算结果"; false for anything but a
    // component.
    bool GenCondItems(TObject* ASource);
    // The first condition of the name, ignoring case; none when none.
    TCaCompSumCond* FindItemByName(const QString& AName) const;
    QString MainSumCode() const;
    void AssignSumCodeList(QStringList& AList) const;
    // Ascending by name, ordinal.
    void SortByName();
    // The same conditions in any order; sorts both lists by name.
    bool Equals(const TObject* Item) const override;
    void Assign(const TObject* Src) override;
    void FixedCompSumCond(const QString& ASpec);

    // <CSCL><CSC/>...</CSCL>
    int WriteToStream(QIODevice* Stream) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("CSCL"); }

private:
    // Every item given was a condition (or none): it stays so, since only Add and Insert
    // bring items in.
    bool FOnlyConds = true;
};

class TCaInputParamCond : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaInputParamCond, TCaPersistentBaseItem)
    Q_PROPERTY(QString Name READ GetCondName WRITE SetCondName)
    Q_PROPERTY(QString Value READ GetValue WRITE SetValue)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
public:
    // The parameter's name; apart from the base item's name.
    QString GetCondName() const { return FCondName; }
    void SetCondName(const QString& Value) { FCondName = Value; }
    QString GetValue() const { return FValue; }
    void SetValue(const QString& Value) { FValue = Value; }
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }

    bool Equals(const TObject* Item) const override;
    void Assign(const TObject* Src) override;

    // <IPC NM Value Units></IPC>
    int WriteToStream(QIODevice* Stream) override;
    // All three attributes are required.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    QString GetElementName() const override { return QStringLiteral("IPC"); }

private:
    QString FCondName;
    QString FValue;
    QString FUnits;
};

class TCaInputParamCondList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaInputParamCondList, TCaBaseItemList)
public:
    TCaInputParamCond* GetCond(int index) const { return Supports<TCaInputParamCond>(GetItem(index)); }
    // The summary characteristics of a component with their values; false for anything but a
    // component.
    bool GenCondItems(TObject* ASource);
    // The first condition whose Name equals AName exactly; none when none.
    TCaInputParamCond* FindItemByName(const QString& AName) const;
    void SortByName();
    bool Equals(const TObject* Item) const override;
    void Assign(const TObject* Src) override;

    // <IPCL><IPC/>...</IPCL>
    int WriteToStream(QIODevice* Stream) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("IPCL"); }
};
