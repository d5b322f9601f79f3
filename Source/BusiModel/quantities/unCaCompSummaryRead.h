#pragma once
// What a summary's TotalQty and FilterQty show, for a reader that must leave the summary as it is
// (a tree built on a worker): the stored total while it is current, else computed and not kept.
#include <QString>

class TCaCompSummary;

QString ReadSummaryTotalQty(TCaCompSummary& ASummary);
QString ReadSummaryFilterQty(const TCaCompSummary& ASummary);
