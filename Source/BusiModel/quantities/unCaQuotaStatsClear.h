#pragma once
// Removing every quota line of a project's summaries, as switching the quota library needs.
class TCaCompSummaryList;

// For every summary, for every top-level line, removes its child lines from the last to the
// first; a bound item left without a quantity flag leaves its owner with it. The top-level
// lines stay. Answers the number of lines removed.
int ClearAllQuotaStatsOf(TCaCompSummaryList* AList);
