#pragma once
// The guidance operations on a library's system summaries: adding a bill of the bill library
// as a guide item, choosing guide items for deletion, and copying a guide item to many
// summaries.
#include <QList>
#include <QString>

class TCaGuidItem;
class TCaGuidItemList;
class TCaSysCompSummary;

// What AddListingGuid did.
enum TAddGuidResult : quint8 { agAdded, agNoNumber, agAllHaveIt };

// Adds the bill AListNo of the bill library ALib to every target that has no guide item of
// that number (ignoring case): a guide item "清单" with the sum code "工程量" (else the first
// sum condition's, else empty) and a child "定额" with "定额工程量" or the parent's code.
TAddGuidResult AddListingGuid(const QList<TCaSysCompSummary*>& ATargets, const QString& AListNo, const QString& ALib);
void AddListingGuidTo(TCaSysCompSummary* ASummary, const QString& AListNo, const QString& ALib);

// The guide items of the list chosen for deletion: every ticked item, every item whose last
// child is ticked, each once, in list order.
QList<TCaGuidItem*> TickedGuidItems(const TCaGuidItemList* AList);

// Appends a full copy of the guide item, with its child rows, to every target's guide list.
void PatchGuidItem(const TCaGuidItem* AItem, const QList<TCaSysCompSummary*>& ATargets);
