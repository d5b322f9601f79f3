/*
 * Splits each stored entry into parameter code and ID path when asked, then looks the component
 * and its parameter up in the project anew, keeping no pointer to either.
 */
#include "Drawing/controller/unCaCompParamTemplate.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaBaseItem.h"

TCaCompParamTemplate::TCaCompParamTemplate(TObject* AProjectObj)
    : FProjectObj(AProjectObj), Prj_BaseItem(dynamic_cast<ICaIDItem*>(AProjectObj))
{
}

QString TCaCompParamTemplate::GetCode(int AIndex) const
{
    const QString& entry = FParamInfo.at(AIndex);
    const qsizetype at = entry.indexOf(QLatin1Char('='));
    return at < 0 ? entry : entry.left(at);
}

// The first "=" separates, so "Width=3\7" gives the code "Width" and the path "3\7"; an entry
// without one is all code, its path is empty and GetItem finds nothing.
QString TCaCompParamTemplate::GetIDPath(int AIndex) const
{
    const QString& entry = FParamInfo.at(AIndex);
    const qsizetype at = entry.indexOf(QLatin1Char('='));
    return at < 0 ? QString() : entry.mid(at + 1);
}

TObject* TCaCompParamTemplate::FindItem(const QString& AIDPath) const
{
    return Prj_BaseItem && !AIDPath.isEmpty() ? Prj_BaseItem->FindItemByIDPath(AIDPath) : nullptr;
}

TCaCompParam* TCaCompParamTemplate::GetItem(int AIndex) const
{
    auto* comp = dynamic_cast<TCaComponent*>(FindItem(GetIDPath(AIndex)));
    return comp && comp->GetParamList() ? comp->GetParamList()->GetItemByCode(GetCode(AIndex)) : nullptr;
}
