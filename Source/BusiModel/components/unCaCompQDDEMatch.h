/*
 * Adapts a component to ICaQDDEMatchComp, so that matching code can query its parameters, find
 * path and GetIsOutLay flag without depending on the component class.
 */
#pragma once
// A project component as the binding templates test it.
#include "BusiModel/foundation/unCaQDDEMatchIntf.h"

class TCaComponent;

class TCaCompQDDEMatch : public ICaQDDEMatchComp {
public:
    explicit TCaCompQDDEMatch(TCaComponent* AComp) : FComp(AComp) { }

    int ParamCount() const override;
    QString ParamName(int AIndex) const override;
    QString ParamResult(int AIndex) const override;
    QString GetParamResultByCode(const QString& ACode) const override;
    bool HasParamCode(const QString& ACode) const override;
    void DefinedFindPath(QString& ASpec, QString& ACategory, QString& ASubClass) const override;
    bool GetIsOutLay() const override;

private:
    // Borrowed and not deleted here, so the component must outlive this object; may be null.
    TCaComponent* FComp;
};
