#pragma once
// The rows of the vertical-pipe dialog: one per vertical sub-component of a device (terminal
// blocks left out), with the length parameter the device's rules name.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <memory>
#include <vector>

class TCaBaseComponent;
class TCaCompParam;

class TCaVerticalPipeViewItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaVerticalPipeViewItem, TCaBaseItem)
    Q_PROPERTY(QString CompName READ GetCompName WRITE SetCompName)
    Q_PROPERTY(QString ParamExpr READ GetParamExpr WRITE SetParamExpr)
    Q_PROPERTY(QString AdjTag READ GetAdjTag WRITE SetAdjTag)
    Q_PROPERTY(QString ParamResult READ GetParamResult WRITE SetParamResult)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(QString Loop READ GetLoop WRITE SetLoop)

public:
    TCaVerticalPipeViewItem() = default;
    TCaVerticalPipeViewItem(TCaBaseComponent* AComp, const QString& AFieldName) : FDataObj(AComp), FPipeLengthFieldName(AFieldName) { }

    TCaBaseComponent* GetDataObj() const { return FDataObj; }
    void SetPipeLengthFieldName(const QString& Value) { FPipeLengthFieldName = Value; }
    // The parameter of the field name; else "管线长度" (or "管长" when the field is "管线长度").
    TCaCompParam* GetLengthParam() const;

    QString GetCompName() const;
    void SetCompName(const QString& Value);
    QString GetParamExpr() const;
    void SetParamExpr(const QString& Value);
    QString GetAdjTag() const;
    void SetAdjTag(const QString& Value);
    QString GetParamResult() const;
    void SetParamResult(const QString& Value);
    QString GetUnits() const;
    void SetUnits(const QString& Value);
    QString GetLoop() const;
    // Takes a system-number ID path.
    void SetLoop(const QString& Value);

private:
    TCaBaseComponent* FDataObj = nullptr;
    QString FPipeLengthFieldName;
};

class TCaVerticalPipeView : public TBaseDataView {
    CA_CLASS(TCaVerticalPipeView, TBaseDataView)
public:
    QString GetDataViewName() const override { return ClassName(); }
    // One row per sub-component of the device but terminal blocks; -1 without a component.
    int DataViewBind() override;
    QString GetViewDataString() const override { return QString(); }
    int SetViewDataString(const QString&) override { return -1; }
    QString GetPipeLengthFieldName() const { return FPipeLengthFieldName; }
    void SetPipeLengthFieldName(const QString& Value) { FPipeLengthFieldName = Value; }
    TCaVerticalPipeViewItem* Row(int AIndex) const { return static_cast<TCaVerticalPipeViewItem*>(GetItem(AIndex)); }

private:
    QString FPipeLengthFieldName;
    std::vector<std::unique_ptr<TCaVerticalPipeViewItem>> FRows;
};
