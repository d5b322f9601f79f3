#pragma once
// One row of the reserved-length settings: a component with its reserved-length expression
// being edited, its total, and whether the row is written. Rows own their child rows (the
// component's sub-components).
#include "BusiModel/foundation/unCaBaseItem.h"
#include <memory>
#include <vector>

class TCaBaseComponent;
class TCaCompParam;

class TResvLenItem : public TCaBaseItem, public IOwningList {
    Q_GADGET
    CA_CLASS(TResvLenItem, TCaBaseItem)
    Q_PROPERTY(QString SNo READ GetSNo)
    Q_PROPERTY(QString ResvLen READ GetResvLen WRITE SetResvLen)
    Q_PROPERTY(QString ResvLenDisp READ GetResvLenDisp WRITE SetResvLenDisp)
    Q_PROPERTY(QString Curvature READ GetCurvature WRITE SetCurvature)
    Q_PROPERTY(bool Check READ GetCheck WRITE SetCheck)

public:
    TResvLenItem() = default;
    ~TResvLenItem() override;

    // The row from the component: its name, reserved length ("预留长度", else "附加长度") and
    // "附加系数"; not checked.
    void UpdateData(TCaBaseComponent* AComp);

    // "" for a root, the one-based position below a root, the owner's number "." the
    // position deeper down.
    QString GetSNo() const;
    QString GetResvLen() const { return FResvLen; }
    void SetResvLen(const QString& Value) { FResvLen = Value; }
    QString GetResvLenDisp() const { return FResvLenDisp; }
    void SetResvLenDisp(const QString& Value) { FResvLenDisp = Value; }
    QString GetCurvature() const { return FCurvature; }
    void SetCurvature(const QString& Value) { FCurvature = Value; }
    bool GetCheck() const { return FCheck; }
    void SetCheck(bool Value) { FCheck = Value; }

    TCaBaseComponent* RelateComp() const { return FRelateCaComp; }
    TCaCompParam* ResvLenParam() const { return FResvLenParam; }
    TCaCompParam* CurvatureParam() const { return FCurvatureParam; }
    QString OriResvLenExpr() const { return FOriRParamExpr; }
    QString OriCurvatureExpr() const { return FOriCParamExpr; }
    TResvLenItem* Row(int AIndex) const { return dynamic_cast<TResvLenItem*>(GetItem(AIndex)); }
    // A new child row for the component (and, recursively, its sub-components).
    TResvLenItem* AddRow(TCaBaseComponent* AComp);

    using IOwningList::Add;
    using IOwningList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override { }

private:
    TCaBaseComponent* FRelateCaComp = nullptr;
    TCaCompParam* FResvLenParam = nullptr;
    TCaCompParam* FCurvatureParam = nullptr;
    QString FResvLen;
    QString FResvLenDisp;
    QString FCurvature;
    QString FCurvatureDisp;
    QString FOriRParamExpr;
    QString FOriCParamExpr;
    bool FCheck = false;
    std::vector<std::unique_ptr<TResvLenItem>> FItems;
};
