/*
 * Judges a proposed page name. The text is trimmed once and the lookup of existing names comes
 * last, so the caller's callback is handed only a non-empty, valid name.
 */
#include "Shell/forms/unCaPageNameCheck.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"

bool IsPageNameFree(const TCaBluePrintList* APages, const TCaBluePrint* AExcept, const QString& AName)
{
    // A null list leaves every name free. AExcept is skipped by pointer, so a page may keep its
    // own name.
    for (int i = 0; APages && i < APages->Count(); ++i)
        if (APages->GetBluePrint(i) != AExcept && SameText(APages->GetBluePrint(i)->GetName(), AName))
            return false;
    return true;
}

QString PageNameRefusal(const QString& AName, const std::function<bool(const QString& ATrimmed)>& AIsTaken)
{
    const QString name = AName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("图纸名称不能为空，请补充！");
    if (!IsValidFileName(name))
        return QStringLiteral("图纸名称中含有非法字符！");
    if (AIsTaken && AIsTaken(name))
        return QStringLiteral("图纸名称与现有图纸名称重复,请修改！");
    return {};
}
