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

// The identifier in the "ID" attribute; a missing attribute or one that is no identifier
// raises the reader's error.
quint32 RequiredStoredID(const TCaSAXAttributes& Attrs);
