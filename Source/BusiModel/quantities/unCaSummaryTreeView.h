#pragma once
// The grouping-key lists and expand-state lists that every summary tree shares. Start-up
// creates them once the component libraries are loaded; shut-down frees them.
#include "BusiModel/component_sets/unCaComponentExpandItem.h"
#include <QStringList>
#include <array>
#include <memory>

constexpr int SummaryListCount = 6;

// Empty before InitSummarySortKeyLists and after FreeSummarySortKeyLists.
extern std::array<std::unique_ptr<TCaComponentExpandItemList>, SummaryListCount> SummaryExpandLists;
extern std::array<std::unique_ptr<QStringList>, SummaryListCount> SummarySortKeyLists;
// The speciality the printed summaries are limited to (empty: all) and the calculation
// result whose totals they show. Each bind reads them as they are at that moment.
extern QString ReportSpec;
extern QString ReportSumCode;

// Creates the six expand-state lists and the six key lists, filling the key lists with
// the groupings of the summary views.
void InitSummarySortKeyLists();
// Frees the twelve lists, the expand-state lists first, and empties the two report texts.
void FreeSummarySortKeyLists();
