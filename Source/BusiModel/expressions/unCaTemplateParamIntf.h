#pragma once
// The input parameters of a component type as the automatic naming sees them. The component
// library's template parameter lists and their input parameters implement these.
#include "BusiModel/foundation/unBaseItem.h"
#include <QStringList>

// One input parameter: its code, its value as typed and its unit.
struct ICaCompSysInputParam : IInterfaceRef {
    virtual QString GetParamCode() const = 0;
    virtual QString GetParamExpr() const = 0;
    virtual void SetParamExpr(const QString& Value) = 0;
    virtual QString GetUnits() const = 0;
};

// The input parameters of a component type with its classification, its name expression,
// the names automatic naming gave it and, for combined pipelines, one child list per part.
struct ICaTemplateParamList : IInterfaceRef {
    virtual QString GetCompSpec() const = 0;
    virtual QString GetCompCategory() const = 0;
    virtual QString GetCompSubClass() const = 0;
    // The template GUIDs of the components the list applies to.
    virtual QStringList GetCompGUID() const = 0;
    // The generated name.
    virtual QString GetAutoName() const = 0;
    virtual void SetAutoName(const QString& Value) = 0;
    // The name that automatic naming last gave.
    virtual QString GetAutoNameBy() const = 0;
    virtual void SetAutoNameBy(const QString& Value) = 0;
    // Whether a naming rule applied.
    virtual bool GetHasRule() const = 0;
    virtual void SetHasRule(bool Value) = 0;
    // The type's name expression.
    virtual QString GetParamExpr() const = 0;
    virtual void SetParamExpr(const QString& Value) = 0;
    // The input parameter with the code; none when there is none.
    virtual ICaCompSysInputParam* FindParam(const QString& AParamCode) const = 0;
    virtual int ParamCount() const = 0;
    virtual ICaCompSysInputParam* GetParam(int Index) const = 0;
    virtual int ChildCount() const = 0;
    virtual ICaTemplateParamList* GetChild(int Index) const = 0;
    virtual void MoveChild(int CurIndex, int NewIndex) = 0;
};
