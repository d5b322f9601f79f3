#pragma once
// The common-formula library: a formula string whose parameter codes stand as tokens, with
// the parameters the user fills in; a duplicate formula repeats one part of the string once
// per value of its parameter, joined by a link text.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QSqlDatabase>
#include <memory>
#include <vector>

class TCaItemCreator;
class TDBDataSet;

class TFormulaParam : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TFormulaParam, TCaBaseItem)
    Q_PROPERTY(QString Val READ GetVal WRITE SetVal)

public:
    QString GetVal() const { return FVal; }
    void SetVal(const QString& Value) { FVal = Value; }
    QString GetDefVal() const { return FDefVal; }
    void SetDefVal(const QString& Value) { FDefVal = Value; }
    // The base item's data, the value and the default.
    void Assign(const TObject* Src) override;

protected:
    QString FVal;
    QString FDefVal;
};

// One token of a formula string: positions are 1-based; without a token left, First is one
// past the end and Last the length.
struct TFormulaToken {
    QString Text;
    int First = 0;
    int Last = 0;
};

class TFormula : public TCaBaseItem, public IOwningList {
    Q_GADGET
    CA_CLASS(TFormula, TCaBaseItem)
    Q_PROPERTY(QString FormulaStr READ GetFormulaStr WRITE SetFormulaStr)
    Q_PROPERTY(QString Expr READ GetExpr)

public:
    TFormula();
    ~TFormula() override;

    QString GetFormulaStr() const { return FFormulaStr; }
    void SetFormulaStr(const QString& Value) { FFormulaStr = Value; }
    QString GetExpr() const { return BuildExpr(FFormulaStr); }

    // True for the eleven characters that end a token: % ( ) * + , - / [ ] ^.
    static bool IsSeparator(QChar C);
    // The substitute of a token: the non-empty value of the first parameter of that code
    // (ignoring case), else the token itself.
    virtual QString GetTokenValue(const QString& AToken) const;
    virtual TFormulaToken NextToken(const QString& AStr, int AStart) const;
    // Every token of AStr replaced by its substitute; separators and the text after the last
    // token copied unchanged.
    virtual QString BuildExpr(const QString& AStr) const;

    using IOwningList::Add;
    using IOwningList::Insert;
    // Parameters only; the formula takes them over.
    int Add(TObject* AObj) override;
    // Only at an index from 0 to Count - 1 (never appends); otherwise the object is refused.
    void Insert(int index, TObject* AObj) override;
    // Out of range: nothing.
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    // Out of range: nothing.
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FParams.size()); }
    int IndexOf(const TObject* AObj) const override;
    // nullptr out of range.
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }
    TFormulaParam* GetParam(int index) const { return static_cast<TFormulaParam*>(GetItem(index)); }
    // The first parameter of that code, ignoring case; nullptr when none.
    TFormulaParam* GetParaByCode(const QString& aCode) const;

    // Fills the formula from the current record of aDS (a data set of the table "Formula")
    // and its parameters from "FormulaParam" through AConn. Nothing for an empty data set;
    // a failing parameter query ends the reading quietly with what was read.
    virtual void ReadFromDB(const TDBDataSet& aDS, const QSqlDatabase& AConn);

protected:
    // The token that starts at AFirst (a non-separator, or past the end).
    static TFormulaToken TokenFrom(const QString& AStr, int AFirst);

    QString FFormulaStr;
    std::vector<std::unique_ptr<TFormulaParam>> FParams;
};

class TDuplicateFormula : public TFormula, public ICreatorSupport {
    Q_GADGET
    CA_CLASS(TDuplicateFormula, TFormula)

public:
    TDuplicateFormula();
    ~TDuplicateFormula() override;

    QString GetDupePart() const { return FDupePart; }
    void SetDupePart(const QString& Value) { FDupePart = Value; }
    QString GetLinkOperator() const { return FLinkOperator; }
    void SetLinkOperator(const QString& Value) { FLinkOperator = Value; }

    QString GetTokenValue(const QString& AToken) const override;
    // The duplicated part, where it starts, is one token even though it holds separators.
    TFormulaToken NextToken(const QString& AStr, int AStart) const override;
    // The duplicated part from exactly one row of "DupeFormula"; otherwise it stays empty.
    void ReadFromDB(const TDBDataSet& aDS, const QSqlDatabase& AConn) override;
    // One copy of the duplicated part per parameter with a value, joined by the link text.
    QString ExpandDupePart() const;

    TObject* GetCreatorInstance() override;
    IItemCreator* GetCreator() override;
    // Refused with "不支持设置Creator"; the operation is aborted quietly.
    void SetCreator(IItemCreator* AItemCreator) override;

private:
    std::unique_ptr<TCaItemCreator> FItemCreator;
    QString FDupePart;
    QString FLinkOperator;
};
