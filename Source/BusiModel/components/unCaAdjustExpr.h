#pragma once
// The numeric corrections a section shape adds to its measured quantity: the default "调整值"
// and corrections per part, each rounded to three decimals, totalled in the project's length
// unit. Unlike the section parameters they are stored with the section shape.
#include "BusiModel/components/unCaComponentIntf.h"
#include "BusiModel/components/unCaSectionShapeParam.h"
#include "BusiModel/foundation/unCaBaseItemList.h"

class TCaAdjustExprList;

class TCaAdjustExpr : public TCaSectionShapeParam {
    Q_GADGET
    CA_CLASS(TCaAdjustExpr, TCaSectionShapeParam)
    Q_PROPERTY(QString PartsID READ GetPartsID WRITE SetPartsID)
public:
    // A code the owning list has already fails with "参数编号重复!"; no message is sent.
    void SetCode(const QString& Value) override;
    void Assign(const TObject* Src) override;
    // Expression value plus adjust tag, rounded to three decimals.
    double GetParamValue() override;
    // An adjust expression resolves no name.
    bool GetValueByName(const QString&, double&) override { return false; }

    QString GetPartsID() const { return FPartsID; }
    void SetPartsID(const QString& Value) { FPartsID = Value; }
    // Whether the item is the default "调整值" of a drawing kind as InitAdjustList makes it,
    // calculated or not; AKind then gives its units.
    bool IsDefaultItem(TDigitizerType& AKind) const;

    // <AdjustExpr NM PID CA ParamType DE CS CD IS DET PT ET EP AT LK GP UT DIT DGC><EXPR/></AdjustExpr>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    QString GetElementName() const override { return QStringLiteral("AdjustExpr"); }

private:
    QString FPartsID;
};

class TCaAdjustExprList : public TCaBaseItemList, public IScript, public ICaSummary, public IMessage {
    Q_GADGET
    CA_CLASS(TCaAdjustExprList, TCaBaseItemList)
public:
    TCaAdjustExpr* GetAdjust(int index) const { return Supports<TCaAdjustExpr>(GetItem(index)); }
    void Assign(const TObject* Src) override;

    // Appends "调整值" (expression 0) with the units of the drawing kind.
    void InitAdjustList(TDigitizerType ADigitizerType);
    // Owner and ID of a list made late for a section, without a new ID or an index entry; an
    // owner of none detaches it, so that freeing it touches no project.
    void AttachLate(TObject* AOwner, quint32 AID)
    {
        FOwner = AOwner;
        FID = AID;
    }
    // Whether the list holds no more than one default item (see IsDefaultItem) or none, with
    // nothing else of its own set; AKind gives the item's units, AHasItem whether it is there.
    bool IsDefaultList(bool& AHasItem, TDigitizerType& AKind) const;
    // Every item's value in the project's length unit, summed; 0 for an empty list.
    double GetAdjustValue();
    // Sets the expression of the part's correction, made when missing (code: parts name and ID).
    void SetAdjustExpr(const QString& APartsID, const QString& AExpr, const QString& APartsName);
    void DeleteAdjustExpr(const QString& APartsID);
    QString GetAdjustExpr(const QString& APartsID) const;
    TCaAdjustExpr* FindByPartsID(const QString& APartsID) const;
    int IndexOfCode(const QString& ACode) const;

    bool Calced() const override { return FCalced; }
    void SetCalced(bool Value) { FCalced = Value; }
    int Calc() override;
    void Notify(TObject* Src, TMsgType Msg) override;
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString&, double&) override { return false; }
    IScript* GetObjectByName(const QString& Name) override;

    // <AdjustExprList ID=".."><AdjustExpr .../>...</AdjustExprList>
    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("AdjustExprList"); }

private:
    bool FCalced = false;
};

// A section's adjust list while it holds no more than its default "调整值": the list's ID, the
// drawing kind the item took its units from and the calculation flags of list, item and
// expression. A section keeps this instead of the list (which with its item outweighs the
// rest of the section) and replays on it the calls the list would have seen.
class TCaDefaultAdjustList {
public:
    quint32 GetID() const { return FID; }
    // The ID the list took when its owner was set: none here, as only a section without ID
    // keeps the record then.
    void ClearID() { FID = 0; }
    bool HasItem() const { return FFlags & fItem; }
    bool Calced() const { return FFlags & fListCalced; }
    // InitAdjustList can be replayed only on a list without items that is not calculated (an
    // item added to a calculated one tells the owners).
    bool CanAddItem() const { return !(FFlags & (fItem | fListCalced)); }
    void AddItem(TDigitizerType AKind);
    // The list's Calc, GetAdjustValue and Notify(downMsg). Calculating "0" always succeeds
    // with 0, which is 0 in any unit.
    void Calc();
    double AdjustValue();
    void NotifyDown();
    // The list's Assign: the source's items, not its ID nor its calculated flag.
    void AssignItems(const TCaDefaultAdjustList& ASrc);
    // The list these stand for, made without an owner (so that making it tells no project),
    // then given AOwner.
    std::unique_ptr<TCaAdjustExprList> MakeList(TObject* AOwner) const;
    // Writes the list these stand for as AOwner's child (element "AdjustExprList").
    void WriteAsChildOf(TCaPersistentBaseItem& AOwner, QIODevice* Stream) const;
    // Takes what AList holds when it is a default list; false (nothing changed) otherwise.
    bool TakeList(const TCaAdjustExprList& AList);
    // Whether the section's list was made from these, so that no entry of the project's index
    // points at it and it may go back to being kept as these.
    bool ListMadeLate() const { return FFlags & fMadeLate; }
    void SetListMadeLate(bool Value) { FFlags = quint8(Value ? FFlags | fMadeLate : FFlags & ~fMadeLate); }

private:
    enum : quint8 { fItem = 1, fListCalced = 2, fItemCalced = 4, fExprCalced = 8, fMadeLate = 16 };
    quint32 FID = 0;
    TDigitizerType FKind = tdtNone;
    quint8 FFlags = 0;
};

// The identifier in the "ID" attribute; a missing attribute or one that is no identifier
// raises the reader's error.
quint32 RequiredStoredID(const TCaSAXAttributes& Attrs);
