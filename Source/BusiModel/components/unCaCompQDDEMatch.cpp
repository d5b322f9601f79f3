/*
 * Forwards the matching queries to the wrapped component and its parameter list, caching nothing,
 * so answers follow later edits of that component.
 */
#include "BusiModel/components/unCaCompQDDEMatch.h"
#include "BusiModel/components/unCaComponent.h"

int TCaCompQDDEMatch::ParamCount() const
{
    return FComp && FComp->GetParamList() ? FComp->GetParamList()->Count() : 0;
}

QString TCaCompQDDEMatch::ParamName(int AIndex) const
{
    // Reached without a null check on component or list: AIndex must come from below ParamCount,
    // which is 0 when either is absent.
    TCaCompParam* p = FComp->GetParamList()->GetParam(AIndex);
    return p ? p->GetName() : QString();
}

QString TCaCompQDDEMatch::ParamResult(int AIndex) const
{
    TCaCompParam* p = FComp->GetParamList()->GetParam(AIndex);
    return p ? p->GetParamResult() : QString();
}

QString TCaCompQDDEMatch::GetParamResultByCode(const QString& ACode) const
{
    return FComp && FComp->GetParamList() ? FComp->GetParamList()->GetParamResultByCode(ACode) : QString();
}

bool TCaCompQDDEMatch::HasParamCode(const QString& ACode) const
{
    // Ignores case and also finds parameters in state stDel, as GetItemByCode does.
    return FComp && FComp->GetParamList() && FComp->GetParamList()->GetItemByCode(ACode);
}

void TCaCompQDDEMatch::DefinedFindPath(QString& ASpec, QString& ACategory, QString& ASubClass) const
{
    // Without a component the three strings keep what the caller passed in.
    if (FComp)
        FComp->DefinedFindPath(ASpec, ACategory, ASubClass);
}

bool TCaCompQDDEMatch::GetIsOutLay() const { return FComp && FComp->GetIsOutLay(); }
