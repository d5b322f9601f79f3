#pragma once
// What a component keeps for fast report reads: the summary it was filed into, valid until it
// leaves it or its path changes, and while no summary with members has been freed, moved or
// renumbered since; and the Loop texts of the loops a read has already met, so that a read of
// many components builds each loop's text once.
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QString>
#include <unordered_map>

// Moves on whenever a summary with members is freed or read anew, a summary leaves its list or
// gets another ID, or a summary list moves or gets another ID: every kept summary link is
// stale from then on.
quint64 SummaryLinkGeneration();
void SummaryLinksChanged();

// The Loop texts a read built, by loop, for components that name their own loop in a list of
// a speciality. Valid for one read of an unchanged model.
using TCaLoopTextMemo = std::unordered_map<const TObject*, QString>;
