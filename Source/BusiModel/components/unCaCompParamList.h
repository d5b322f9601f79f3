#pragma once
// The ordered parameter list of a component: lookups by code (through a hashed index kept in
// step with the list), by name and by key word; the environment in which its parameters are
// calculated; the standard parameter sets; the element CPLIST.
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaComponentIntf.h"
#include <QHash>
#include <memory>
#include <vector>

// A code of the index: equal and hashed ignoring the case of the ASCII letters.
struct TParamCodeKey {
    QString Text;
    friend bool operator==(const TParamCodeKey& a, const TParamCodeKey& b) noexcept { return SameText(a.Text, b.Text); }
};
size_t qHash(const TParamCodeKey& AKey, size_t ASeed = 0) noexcept;

class TCaCompParamList : public TCaPersistentBaseItem,
                         public ICaTextScript,
                         public ICaExprTransHandler,
                         public ICaSummary,
                         public IMessage,
                         public IScript,
                         public IList,
                         public ICaParamExprList {
    Q_GADGET
    CA_CLASS(TCaCompParamList, TCaPersistentBaseItem)

public:
    TCaCompParamList();
    ~TCaCompParamList() override;
    // A calculation order with the texts it was made from (kept inside the list's code).
    struct TOrder;

    void SetOwner(TObject* AOwner) override { FOwner = AOwner; }
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    // --- List ---------------------------------------------------------------------------
    // -1 for an object that is no parameter. Raises (the list unchanged, the caller still
    // owning the parameter) for a parameter owned by another object or whose code or name
    // the list has.
    int Add(TObject* AObj) override;
    // The same checks; an index outside 0..Count appends.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    // The parameter taken out of the list; the caller owns it.
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override { return GetParam(index); }
    void Sort(const QStringList&, const QList<quint32>&) override { }
    TCaCompParam* GetParam(int index) const;

    // The code index: entry i is the code of parameter i.
    const QStringList& GetHashedCodes() const { return FHashedCodes; }
    // A parameter of the list took another code (its SetCode and Assign call it).
    void ParamCodeChanged(TCaCompParam* AParam);

    // --- Lookups ----------------------------------------------------------------------------
    // Through the code index, ignoring case; finds parameters in state stDel too.
    TCaCompParam* GetItemByCode(const QString& ACode) const;
    int GetItemIndexByCode(const QString& ACode) const;
    // Linear, ignoring case, skipping parameters in state stDel.
    int IndexOfCode(const QString& ACode) const;
    int IndexOfName(const QString& AName) const;
    // The first parameter whose code contains the key word (case as written); none for "".
    TCaCompParam* GetItemByKeyWord(const QString& AKeyWord) const;
    // ACode when free, else the first free ACode + "_" + n; "" when none up to 99999 is free.
    QString GetUniqueParamCode(const QString& ACode) const;
    QString GetParamExprByCode(const QString& ACode) const override;
    QString GetRealParamExprByCode(const QString& ACode) const;
    QString GetParamResultByCode(const QString& ACode) const;
    double GetParamValueByCode(const QString& ACode) const;
    double GetParamQuotaValueByCode(const QString& ACode) const;
    QString GetParamUnitByCode(const QString& ACode) const;
    TCaParamInputType GetParamInputTypeByCode(const QString& ACode) const;
    bool HasDisposeParam(const QString& ACode, QString& AExpr) const;
    void SetParamExpr(const QString& ACode, const QString& AExpr);
    void SetParamType(const QString& ACode, TCaParamType AType);
    // The owner when it is a component.
    TObject* GetOwnerComponent() const;
    // False when a parameter reports a calculation error.
    bool CheckParamCorrect() const;
    // Appends the parameters of the group (exact); 1 without a target.
    int GetParamlistByGroup(const QString& AGroup, QList<TObject*>* ATarget, bool AOnlyChecked) const;
    // Appends a record of every parameter of the group "特征参数"; the caller owns them.
    int GetCompCharacterList(std::vector<std::unique_ptr<TCaSimpleParam>>& ATarget) const;
    // The parameter indexes in calculation order: each after those it refers to, cycles cut
    // where the walk meets a parameter it is still visiting. Raises when AIndexes is shorter
    // than the list.
    void GetSortIndexArray(std::vector<qint32>& AIndexes) const;

    // --- Builders -------------------------------------------------------------------------
    TCaCompParam* AddParam(const QString& ACode, const QString& AName, const QString& ADefExpr, bool AIsSumCharacter,
                           const QString& AGroup, TCaParamType AType, TCaParamInputType AInputType,
                           TCaParamEditType AEditType);
    int AddDigitizerParam(const QString& ACode, const QString& AName, const QString& ADefExpr, bool AIsSumItem,
                          const QString& AGroup, TCaParamType AType, const QString& ADigitizerCode);
    int AddModulusParam(const QString& ACode, const QString& AName, const QString& AGroup, TCaParamType AType);
    // -1 for a code the list has.
    int AddTestParam(const QString& ACode, const QString& AExpr, const QString& AUnits, const QString& AGroup,
                     TCaParamType AType, TCaParamInputType AInputType, TCaParamEditType AEditType);
    void AddParamData(const QString& ACode);
    bool TransParamGroup(const QString& AText);
    void InsertByGroup(TCaCompParam* AParam);
    void InitCompParam();
    void InitNoteCompParam();
    void InitTerminalCompParam();
    void InitVirtualPipeParam();
    void InitSectionShapeParam() { }
    void SetDigitizerUnits(const QString& ALengthUnits, const QString& AAreaUnits);
    void TransHorLayMode();
    void TransVerLayMode();

    // --- Copies between lists ---------------------------------------------------------------
    void CopyInputParam(const TObject* ASource);
    void MergeParamList(const TObject* ASource);
    void RestoreParam(const TObject* ASource);
    // Appends a copy of every parameter of ASource in the group "计算结果" (any case) whose code
    // the list lacks; false when none was copied.
    bool AppendpgCalcRes(const TCaCompParamList* ASource);
    bool DeletepgCalcRes();
    void ChangeVerSubCompParamExprToNumber(const QString& ALengthCode);

    // --- Environment ----------------------------------------------------------------------
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString& Name, double& Value) override;
    IScript* GetObjectByName(const QString& Name) override;
    bool GetTextByName(const QString& Name, QString& Text) override;
    ICaTextScript* GetTextScriptIntfByName(const QString& Name) override;
    QString GetCaMathExpr(const QString& AOrgExpr, TCaExprType AExprType, bool AExpandAllExpr,
                          TObject* Sender) override;

    // --- Calculation and messages -------------------------------------------------------------
    // 0. Parameters left uncalculated go to the owner component's calculation pool. The list
    // counts as calculated only when every parameter was visited: an exception of a parameter
    // reaches the caller and leaves the list uncalculated.
    int Calc() override;
    bool Calced() const override { return FCalced; }
    void SetCalced(bool Value) { FCalced = Value; }
    bool GetInCalc() const { return fInCalc; }
    void Notify(TObject* Src, TMsgType Msg) override;
    void ParamCodeChangedNotify(TObject* Src, const QString& OldCode, const QString& NewCode, TMsgType Msg);
    void UpdataCompSummary();
    void NotifyCompDuctChange();
    void NotifyHostCompDuctChange();

    // --- Persistence ----------------------------------------------------------------------
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("CPLIST"); }
    // At the list's end tag its arrays give back what their growth left unused.
    int EndElement(const QString& Name, int& PopAction) override;
    int ReadFromXMLNode(const QDomElement& Node) override;
    int SaveToFile(const QString&) { return 0; }
    int LoadFromFile(const QString&) { return -1; }

private:
    // Checks of Add and Insert; raise the messages of a refused parameter.
    void CheckNewParam(const TCaCompParam* AParam) const;
    // Puts an owned parameter at Index (appends for -1) with its code entry; with Hooks around
    // it the insertion hooks (a hook that raises leaves the list as it was).
    void PlaceParam(std::unique_ptr<TCaCompParam> AParam, int AIndex, bool AHooks);
    // Takes the parameter at Index out of the list and out of the code index.
    std::unique_ptr<TCaCompParam> TakeParam(int AIndex);
    // A new parameter of the source's class, owned by the list and assigned from the source.
    std::unique_ptr<TCaCompParam> NewParamFrom(const TCaCompParam* ASource);
    // Creates a stored parameter by class name; none for a name that makes no parameter.
    std::unique_ptr<TCaCompParam> NewStoredParam(const QString& AClassName);
    void RebuildCodeHash() const;
    void EmptyCodeHash();
    // GetItemIndexByCode, remembered per thread for the lists of one order.
    int IndexOfNameInOrder(const QString& AName) const;
    // Every laying-method parameter: a read-only choice from the list of that name.
    void SetLayModeList(const QString& ADropDownItem);
    template <class TParam> std::unique_ptr<TParam> NewOwnedParam(const QString& ACode, const QString& ADefExpr);

    bool FCalced = false;
    bool fInCalc = false;
    std::vector<std::unique_ptr<TCaCompParam>> FItems;
    QStringList FHashedCodes;
    // The calculation order, shared by every list whose codes and expressions are the same
    // texts in the same places; dropped when parameters move or change code. It holds while
    // no expression text changed anywhere (the change count it was checked at) and the texts
    // of the parameters that do not show their own expression (FOrderVolatile) are the same.
    bool OrderHolds() const;
    void AttachOrder() const;
    // The converted expressions travel with the order: the first list calculated in it leaves
    // its own, the lists that take the order up later take them.
    void ShareCompiled() const;
    void KeepCompiled(const TOrder& AOrder) const;
    // The order that holds, found or made.
    std::shared_ptr<const TOrder> CalcOrder() const;
    void DropOrder() { FOrder.reset(); }
    mutable std::shared_ptr<const TOrder> FOrder;
    mutable quint64 FOrderStamp = 0;
    mutable std::vector<qint32> FOrderVolatile;
    // Code -> first index; rebuilt when positions moved. Each code's hash beside its position,
    // sorted: a few bytes a parameter, where a hash table took about a kilobyte a list.
    struct TCodeSlot {
        quint32 Hash;
        qint32 Index;
    };
    mutable std::vector<TCodeSlot> FCodeHash;
    mutable bool FCodeHashValid = true;
    // The first position of the code in FCodeHash; -1 when none.
    int FindHashedCode(const QString& ACode) const;

public:
    // What the calculation reads first, asked for in steps a few components ahead: each step
    // reads only lines the step before asked for. The list's own lines,
    void PrefetchHeadForCalc() const { PrefetchObject(this); }
    // the arrays of its parameters and codes,
    void PrefetchArraysForCalc() const
    {
        PrefetchBytes(FItems.data(), FItems.size() * sizeof(FItems[0]));
        PrefetchBytes(FHashedCodes.constData(), size_t(FHashedCodes.size()) * sizeof(QString));
    }
    // the parameters,
    void PrefetchParamsForCalc() const
    {
        for (const auto& param : FItems)
            param->PrefetchForCalc();
    }
    // and their texts.
    void PrefetchTextsForCalc() const
    {
        for (const auto& param : FItems)
            param->PrefetchTextsForCalc();
        for (const QString& code : FHashedCodes)
            PrefetchText(code);
    }
};
