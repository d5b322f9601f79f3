#pragma once
// A component as the bill/quota binding templates test it: its classification for binding,
// its parameters by name and by code, and whether it is laid exposed. The components
// implement it; the bill library, below them, reads components only through it.
#include <QString>

struct ICaQDDEMatchComp {
    virtual ~ICaQDDEMatchComp() = default;
    virtual int ParamCount() const = 0;
    virtual QString ParamName(int AIndex) const = 0;
    // The calculated result text of the parameter at the index.
    virtual QString ParamResult(int AIndex) const = 0;
    // Empty when the component has no parameter with the code.
    virtual QString GetParamResultByCode(const QString& ACode) const = 0;
    virtual bool HasParamCode(const QString& ACode) const = 0;
    virtual void DefinedFindPath(QString& ASpec, QString& ACategory, QString& ASubClass) const = 0;
    virtual bool GetIsOutLay() const = 0;
};
