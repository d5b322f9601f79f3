/*
 * Reads code lists from the global SysOptionList and turns the laying modes into the name=value
 * lines that LayingModeValue searches.
 */
#include "Forms/component_forms/unSysOptionCodes.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCondSet.h"

QStringList SysOptionCodes(const QString& AName)
{
    QStringList codes;
    if (SysOptionList)
        if (TOption* option = SysOptionList->GetItemByName(AName))
            option->GetCodeList(codes);
    return codes;
}

bool LayingModeNameValues(QStringList& AList)
{
    if (!SysOptionList)
        return false;
    TOption* horizontal = SysOptionList->GetItemByName(DropDownHorLayMode);
    TOption* vertical = SysOptionList->GetItemByName(DropDownVerLayMode);
    if (!horizontal || !vertical)
        return false;
    QStringList codes;
    horizontal->GetCodeList(codes);
    vertical->GetCodeList(codes);
    AList.clear();
    for (const QString& text : codes) {
        // "AB(C)" becomes "AB=(C)": the bracket stays in the value, and only the first "(" splits.
        const qsizetype open = text.indexOf(QLatin1Char('('));
        // An entry without "(" has an empty name and never matches a code.
        AList << (open < 0 ? QLatin1Char('=') + text : text.left(open) + QLatin1Char('=') + text.mid(open));
    }
    return true;
}

QString LayingModeValue(const QStringList& AList, const QString& ACode)
{
    for (const QString& entry : AList) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // The first matching entry wins when a name occurs twice. An empty code is refused here,
        // since it would otherwise equal the empty name of an entry that had no "(".
        if (!ACode.isEmpty() && entry.left(eq) == ACode)
            return entry.mid(eq + 1);
    }
    return QString();
}
