/*
 * Keeps the table of business classes and answers lookups on it. InitSysData empties FItems and
 * rebuilds it from SysInfoRows; IndexOf scans the rows from the front, and GetChildBusiInfo chains
 * two such scans. The table owns its rows, so a pointer it has handed out dies with the next
 * InitSysData or Clear.
 */
#include "BusiModel/bills/unCaBusiItemInfo.h"
#include "BusiModel/foundation/unSysUtils.h"

std::unique_ptr<TCaSysBusiItemInfo> SysBusiItemInfo;

namespace {

struct TInfoRow {
    const char16_t* ClsName;
    const char16_t* PrefixCode;
    const char16_t* ChineseName;
    const char16_t* ChildClsName;
};

constexpr TInfoRow SysInfoRows[] = {
    {u"TCaComponentList", u"", u"构件列表", u"TCaComponent"},
    {u"TCaComponent", u"", u"构件", u"TCaComponent"},
    {u"TCaQDDEItemList", u"", u"清单定额列表", u"TCaListing"},
    {u"TCaListing", u"L", u"清单", u"TCaQuota"},
    {u"TCaQuota", u"Q", u"定额", u""},
    {u"TCaCompQtyStat", u"", u"构件统计量", u"TCaCompQtyStat"},
    {u"TCaCompQtyStatList", u"", u"构件统计量列表", u"TCaCompQtyStat"},
    {u"TCaSteelItem", u"", u"钢筋", u""},
    {u"TCaCompParam", u"", u"构件参数", u""},
};

} // namespace

void TCaSysBusiItemInfo::InitSysData()
{
    Clear();
    for (const TInfoRow& row : SysInfoRows) {
        std::unique_ptr<TCaBusiItemInfo> info = NewItem();
        info->SetClsName(QString::fromUtf16(row.ClsName));
        info->SetPrefixCode(QString::fromUtf16(row.PrefixCode));
        info->SetChineseName(QString::fromUtf16(row.ChineseName));
        info->SetChildClsName(QString::fromUtf16(row.ChildClsName));
        FItems.push_back(std::move(info));
    }
}

TCaBusiItemInfo* TCaSysBusiItemInfo::GetItem(int AIndex) const
{
    return (AIndex < 0 || AIndex >= Count()) ? nullptr : FItems[size_t(AIndex)].get();
}

TCaBusiItemInfo* TCaSysBusiItemInfo::IndexOf(const QString& AClsName) const
{
    for (const auto& info : FItems)
        if (SameText(info->GetClsName(), AClsName))
            return info.get();
    return nullptr;
}

TCaBusiItemInfo* TCaSysBusiItemInfo::GetChildBusiInfo(const QString& AClsName) const
{
    // For TCaListing the first lookup gives the row whose child class is TCaQuota, and the second
    // returns the row of TCaQuota itself. A class without a row ends at null before the second
    // lookup.
    const TCaBusiItemInfo* info = IndexOf(AClsName);
    return info ? IndexOf(info->GetChildClsName()) : nullptr;
}
