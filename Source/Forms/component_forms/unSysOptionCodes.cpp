#include "Forms/component_forms/unSysOptionCodes.h"
#include "BusiModel/expressions/unCondSet.h"

QStringList SysOptionCodes(const QString& AName)
{
    QStringList codes;
    if (SysOptionList)
        if (TOption* option = SysOptionList->GetItemByName(AName))
            option->GetCodeList(codes);
    return codes;
}
