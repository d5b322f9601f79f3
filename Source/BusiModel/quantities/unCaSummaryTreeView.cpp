#include "BusiModel/quantities/unCaSummaryTreeView.h"

std::array<std::unique_ptr<TCaComponentExpandItemList>, SummaryListCount> SummaryExpandLists;
std::array<std::unique_ptr<QStringList>, SummaryListCount> SummarySortKeyLists;
QString ReportSpec;
QString ReportSumCode;

void InitSummarySortKeyLists()
{
    static const char16_t* const Keys[SummaryListCount][7] = {
        {u"清单", u"定额"},
        {u"清单"},
        {u"定额"},
        {u"楼层", u"构件名称"},
        {u"回路", u"构件名称"},
        {u"位置", u"清单", u"定额", u"构件名称", u"楼层", u"回路"},
    };
    for (int i = 0; i < SummaryListCount; ++i) {
        SummaryExpandLists[size_t(i)] = std::make_unique<TCaComponentExpandItemList>();
        auto keys = std::make_unique<QStringList>();
        for (const char16_t* key : Keys[i])
            if (key)
                keys->append(QString::fromUtf16(key));
        SummarySortKeyLists[size_t(i)] = std::move(keys);
    }
}

void FreeSummarySortKeyLists()
{
    for (auto& list : SummaryExpandLists)
        list.reset();
    for (auto& list : SummarySortKeyLists)
        list.reset();
    ReportSpec.clear();
    ReportSumCode.clear();
}
