/*
 * Empties the top-level lines of all summaries in a list and counts what it took out.
 */
#include "BusiModel/quantities/unCaQuotaStatsClear.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"

int ClearAllQuotaStatsOf(TCaCompSummaryList* AList)
{
    if (!AList)
        return 0;
    int removed = 0;
    for (int i = 0; i < AList->Count(); ++i) {
        TCaCompSummary* summary = AList->GetSummary(i);
        TCaCompQtyStatList* lines = summary ? summary->GetCompQtyStatList() : nullptr;
        if (!lines)
            continue;
        // Only direct children are counted: two top-level lines with three children and one child
        // give 4. The count rises with each Remove call, whatever that call answers.
        for (int j = 0; j < lines->Count(); ++j) {
            TCaCompQtyStat* line = lines->GetStat(j);
            if (!line)
                continue;
            // The line's removal also takes an item left without quantity flags from its owner.
            for (int k = line->Count() - 1; k >= 0; --k) {
                (void)line->Remove(line->GetItem(k));
                ++removed;
            }
        }
    }
    return removed;
}
