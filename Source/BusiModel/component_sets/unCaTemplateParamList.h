#pragma once
// The values asked for when a component set is made or edited: per template name the name
// expression, the input parameters and, per sub-template name, a child list; automatic naming
// and the input view read them, and the set applies them to its templates and components.
#include "BusiModel/expressions/unCaTemplateParamIntf.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QStringList>
#include <memory>
#include <vector>

class TCaTemplateComponent;

// One input parameter with a copy of the template's parameter for the editing forms.
class TCaCompSysInputParam : public TCaBaseItem, public ICaCompSysInputParam {
    Q_GADGET
    CA_CLASS(TCaCompSysInputParam, TCaBaseItem)
    Q_PROPERTY(QString ParamCode READ GetParamCode WRITE SetParamCode)
    Q_PROPERTY(QString ParamExpr READ GetParamExpr WRITE SetParamExpr)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)

public:
    TCaCompSysInputParam();
    ~TCaCompSysInputParam() override;

    TObject* GetObject() override { return this; }
    QString GetParamCode() const override { return FParamCode; }
    void SetParamCode(const QString& Value) { FParamCode = Value; }
    QString GetParamExpr() const override { return FParamExpr; }
    void SetParamExpr(const QString& Value) override { FParamExpr = Value; }
    QString GetUnits() const override { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    TObject* GetDataObject() const { return FDataObject.get(); }
    // Frees the object held before.
    void SetDataObject(std::unique_ptr<TObject> Value) { FDataObject = std::move(Value); }

private:
    QString FParamCode;
    QString FParamExpr;
    std::unique_ptr<TObject> FDataObject;
    QString FUnits;
};

class TCaTemplateParamList : public TCaBaseItemList, public ICaTemplateParamList {
    Q_GADGET
    CA_CLASS(TCaTemplateParamList, TCaBaseItemList)
    Q_PROPERTY(QString ParamCode READ GetParamCode)
    Q_PROPERTY(QString ParamExpr READ GetParamExpr WRITE SetParamExpr)

public:
    TCaTemplateParamList();
    ~TCaTemplateParamList() override;

    TObject* GetObject() override { return this; }

    // Gathers the template's input parameters, and its sub-templates' into one child list
    // per sub-template name; pipe and conduit lists end up last.
    void AddCompSysInputParam(TCaTemplateComponent* ATemplate);
    // Makes the list apply to a further template of the same shape.
    void AddCompID(TCaTemplateComponent* ATemplate);
    // The child list of the template's name (exact); none when none.
    TCaTemplateParamList* FindItemByComp(const TCaTemplateComponent* ATemplate) const;
    TCaTemplateParamList* GetChildList(int AIndex) const;

    // --- Input parameters -------------------------------------------------------------------
    // Exactly that code; none when none.
    TCaCompSysInputParam* FindParamByCode(const QString& ACode) const;
    ICaCompSysInputParam* FindParam(const QString& AParamCode) const override { return FindParamByCode(AParamCode); }
    // The first whose code holds the text, both upper-cased; none when none.
    TCaCompSysInputParam* FindParamEx(const QString& AText) const;
    bool HasParam(const QString& ACode) const { return FindParamByCode(ACode); }
    int ParamCount() const override { return int(FCompSysInputParam.size()); }
    TCaCompSysInputParam* GetInputParam(int AIndex) const;
    ICaCompSysInputParam* GetParam(int Index) const override { return GetInputParam(Index); }
    // Empty when the list has no such parameter.
    QString GetCompModel() const;
    QString GetInstallHeight() const;
    QString GetInstallPosition() const;
    // Nothing when the list has no such parameter.
    void SetCompModel(const QString& Value);
    void SetInstallHeight(const QString& Value);
    void SetInstallPosition(const QString& Value);

    // --- The type ---------------------------------------------------------------------------
    QString GetParamCode() const { return QStringLiteral("构件名称"); }
    QString GetParamExpr() const override { return FParamExpr; }
    void SetParamExpr(const QString& Value) override { FParamExpr = Value; }
    QString GetCompName() const { return FCompName; }
    void SetCompName(const QString& Value) { FCompName = Value; }
    QStringList GetCompGUID() const override { return FCompGUID; }
    bool GetCanEditCompName() const { return FCanEditCompName; }
    QString GetCompSpec() const override { return FCompSpec; }
    QString GetCompCategory() const override { return FCompCategory; }
    QString GetCompSubClass() const override { return FCompSubClass; }
    QString GetAutoName() const override { return FAutoName; }
    void SetAutoName(const QString& Value) override { FAutoName = Value; }
    QString GetAutoNameBy() const override { return FAutoNameBy; }
    void SetAutoNameBy(const QString& Value) override { FAutoNameBy = Value; }
    bool GetHasRule() const override { return FHasRule; }
    void SetHasRule(bool Value) override { FHasRule = Value; }
    // The template's texts as they were gathered.
    QString GetTemplateCompModel() const { return FCompModel; }
    QString GetTemplateInstallHeight() const { return FInstallHeight; }
    QString GetTemplateInstallPosition() const { return FInstallPosition; }

    int ChildCount() const override { return Count(); }
    ICaTemplateParamList* GetChild(int Index) const override { return GetChildList(Index); }
    void MoveChild(int CurIndex, int NewIndex) override { Move(CurIndex, NewIndex); }

private:
    QString ParamExprOf(const QString& ACode) const;
    void SetParamExprOf(const QString& ACode, const QString& AValue);

    QStringList FCompGUID;
    QString FCompName;
    QString FParamExpr;
    std::vector<std::unique_ptr<TCaCompSysInputParam>> FCompSysInputParam;
    bool FCanEditCompName = false;
    QString FCompCategory;
    QString FCompSubClass;
    QString FCompSpec;
    QString FAutoNameBy;
    QString FAutoName;
    QString FCompModel;
    QString FInstallHeight;
    QString FInstallPosition;
    bool FHasRule = false;
};
