#pragma once
// The adjustments of a quota item: the standard ones and the automatic ones the quota database
// offers, and those the user has applied (made from either kind and marked "S" or "A").
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaPrefetch.h"
#include <memory>
#include <vector>

// What the three kinds of adjustment share: identity, code, name and the expression, and
// their element of the form <Element ID=".." Code=".." Name=".." ...></Element>.
class TCaAdjustItemBase : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaAdjustItemBase, TCaPersistentBaseItem)
    Q_PROPERTY(QString Expr READ GetExpr WRITE SetExpr)

public:
    QString GetExpr() const { return FExpr; }
    void SetExpr(const QString& Value) { FExpr = Value; }

    int WriteToStream(QIODevice* Stream) override;
    // "ID" (a fresh identifier when missing), then "Code", "Name" and the attributes of the
    // kind, which are required unless the kind says otherwise (EXMLError).
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    QString GetElementName() const override { return ElementNameOr(OwnElementName()); }

protected:
    virtual QString OwnElementName() const = 0;
    // The attributes after "Name", each with its leading blank.
    virtual QString OwnAttributesText() const = 0;
    virtual void ReadOwnAttributes(const TCaSAXAttributes& Attrs) = 0;

    QString FExpr;
};

class TCaStdAdjust : public TCaAdjustItemBase {
    Q_GADGET
    CA_CLASS(TCaStdAdjust, TCaAdjustItemBase)

public:
    // From a standard adjustment only: code, name, selection and the expression.
    void Assign(const TObject* Src) override;

protected:
    QString OwnElementName() const override { return QStringLiteral("StdAdjust"); }
    QString OwnAttributesText() const override;
    void ReadOwnAttributes(const TCaSAXAttributes& Attrs) override;
};

// The fields of an automatic adjustment, which an applied adjustment has too.
class TCaAutoAdjustBase : public TCaAdjustItemBase {
    Q_GADGET
    CA_CLASS(TCaAutoAdjustBase, TCaAdjustItemBase)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(QString Base READ GetBase WRITE SetBase)
    Q_PROPERTY(QString Input READ GetInput WRITE SetInput)
    Q_PROPERTY(QString Delta READ GetDelta WRITE SetDelta)
    Q_PROPERTY(QString Mode READ GetMode WRITE SetMode)
    Q_PROPERTY(QString BeforeName READ GetBeforeName WRITE SetBeforeName)
    Q_PROPERTY(QString AfterName READ GetAfterName WRITE SetAfterName)
    Q_PROPERTY(bool Minus READ GetMinus WRITE SetMinus)

public:
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    QString GetBase() const { return FBase; }
    void SetBase(const QString& Value) { FBase = Value; }
    QString GetInput() const { return FInput; }
    void SetInput(const QString& Value) { FInput = Value; }
    QString GetDelta() const { return FDelta; }
    void SetDelta(const QString& Value) { FDelta = Value; }
    QString GetMode() const { return FMode; }
    void SetMode(const QString& Value) { FMode = Value; }
    QString GetBeforeName() const { return FBeforeName; }
    void SetBeforeName(const QString& Value) { FBeforeName = Value; }
    QString GetAfterName() const { return FAfterName; }
    void SetAfterName(const QString& Value) { FAfterName = Value; }
    bool GetMinus() const { return FMinus; }
    void SetMinus(bool Value) { FMinus = Value; }

protected:
    // Code, name, selection and every field of an automatic adjustment.
    void AssignAutoFields(const TCaAutoAdjustBase& Src);
    QString OwnAttributesText() const override;
    // "Minus" may be missing (false); the others are required.
    void ReadOwnAttributes(const TCaSAXAttributes& Attrs) override;

    QString FUnits;
    QString FBase;
    QString FInput;
    QString FDelta;
    QString FMode;
    QString FBeforeName;
    QString FAfterName;
    bool FMinus = false;
};

class TCaAutoAdjust : public TCaAutoAdjustBase {
    Q_GADGET
    CA_CLASS(TCaAutoAdjust, TCaAutoAdjustBase)

public:
    // From an automatic adjustment only.
    void Assign(const TObject* Src) override;

protected:
    QString OwnElementName() const override { return QStringLiteral("AutoAdjust"); }
};

class TCaAdjust : public TCaAutoAdjustBase {
    Q_GADGET
    CA_CLASS(TCaAdjust, TCaAutoAdjustBase)
    Q_PROPERTY(QString AdjustType READ GetAdjustType WRITE SetAdjustType)

public:
    QString GetAdjustType() const { return FAdjustType; }
    void SetAdjustType(const QString& Value) { FAdjustType = Value; }

    // From an applied adjustment only.
    void Assign(const TObject* Src) override;
    // From an automatic adjustment only: its fields, and the type "A".
    void AssignAutoAdjust(const TObject* Src);
    // From a standard adjustment only: code, name, selection and the expression, and the type
    // "S"; the other fields stay as they are.
    void AssignStdAdjust(const TObject* Src);
    // Its element of the valuation file: <autoAdj .../> for type "A" when the input passes
    // the base (or differs from it, with Minus), <stdAdj name=".."/> for type "S", else
    // nothing.
    void ExportToValuation(QIODevice* Stream);
    // The same element appended to a buffer: a QString or a TXMLUtf8Buffer.
    template <class TOut> void AppendValuation(TOut& AOut) const;

protected:
    QString OwnElementName() const override { return QStringLiteral("Adjust"); }
    QString OwnAttributesText() const override;
    void ReadOwnAttributes(const TCaSAXAttributes& Attrs) override;

private:
    QString FAdjustType;
};

// The three lists of adjustments, which own their items. An item's owner must be the list
// before it is added or removed (EAssertionFailed otherwise). The quota holds the lists
// without being their owner, so they and their items keep the IDs they have.
class TCaAdjustListBase : public TCaPersistentBaseItem, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaAdjustListBase, TCaPersistentBaseItem)

public:
    TCaAdjustListBase() = default;
    ~TCaAdjustListBase() override;

    // The class of the items the list takes, and its element names.
    virtual const TClassRef* ItemClass() const = 0;
    virtual QString ListElementName() const = 0;
    virtual QString ItemElementName() const = 0;

    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for none or an object of another class.
    int Add(TObject* AObj) override;
    // Nothing for none or an object of another class; a position outside appends.
    void Insert(int index, TObject* AObj) override;
    // Nothing outside the range.
    void Delete(int index) override;
    // EInvalidCast for an object that is no base item; -1 when it is not in the list.
    int Remove(TObject* AObj) override;
    // The item taken out, now the caller's; none when it is not in the list. EInvalidCast as
    // Remove.
    TObject* Extract(TObject* AObj) override;
    // EListError outside the range.
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

    // Code, name and selection; then, from a list of the same class only, copies of its items.
    void Assign(const TObject* Src) override;

    int WriteToStream(QIODevice* Stream) override;
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return ElementNameOr(ListElementName()); }

    // Starts loading the array the writers walk.
    void PrefetchItems() const { PrefetchField(FItems); }

protected:
    std::vector<std::unique_ptr<TCaAdjustItemBase>> FItems;

private:
    bool Accepts(const TObject* AObj) const;
    // The position of AObj; EInvalidCast for an object that is no base item.
    int IndexOfChecked(TObject* AObj) const;
};

class TCaStdAdjustList : public TCaAdjustListBase {
    Q_GADGET
    CA_CLASS(TCaStdAdjustList, TCaAdjustListBase)
public:
    const TClassRef* ItemClass() const override { return TCaStdAdjust::StaticClass(); }
    QString ListElementName() const override { return QStringLiteral("StdAdjustList"); }
    QString ItemElementName() const override { return QStringLiteral("StdAdjust"); }
};

class TCaAutoAdjustList : public TCaAdjustListBase {
    Q_GADGET
    CA_CLASS(TCaAutoAdjustList, TCaAdjustListBase)
public:
    const TClassRef* ItemClass() const override { return TCaAutoAdjust::StaticClass(); }
    QString ListElementName() const override { return QStringLiteral("AutoAdjustList"); }
    QString ItemElementName() const override { return QStringLiteral("AutoAdjust"); }
};

class TCaAdjustList : public TCaAdjustListBase {
    Q_GADGET
    CA_CLASS(TCaAdjustList, TCaAdjustListBase)
public:
    const TClassRef* ItemClass() const override { return TCaAdjust::StaticClass(); }
    QString ListElementName() const override { return QStringLiteral("AdjustList"); }
    QString ItemElementName() const override { return QStringLiteral("Adjust"); }

    TCaAdjust* Item(int index) const { return static_cast<TCaAdjust*>(GetItem(index)); }
    // The valuation element of each applied adjustment, in order.
    void ExportToValuation(QIODevice* Stream);
    template <class TOut> void AppendValuation(TOut& AOut) const;
};
