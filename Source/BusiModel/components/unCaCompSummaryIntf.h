#pragma once
// The summary lines, quantity lines and library summaries as the components and the library
// reach them: the summaries build on the components, so the components see them only
// through these interfaces; the summary classes implement them and are made by class name.
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QList>
#include <QString>
#include <QStringList>

// The project's summary lines.
struct ICaCompSummaryList {
    virtual ~ICaCompSummaryList() = default;
    // Takes the component out of its line (dropping a line left empty when ACanRemove) and
    // files it in the first matching line from the last, or in a new line when it has a
    // ticked calculation result.
    virtual void UpdateData(TObject* AComp, bool ACanRemove) = 0;
};

// One summary line of like components.
struct ICaCompSummary {
    virtual ~ICaCompSummary() = default;
    virtual void RemoveRelatedComp(TObject* AComp) = 0;
    virtual int CompCount() const = 0;
    // -1 when the component is not in the line.
    virtual int IndexOfComp(const TObject* AComp) const = 0;
    // Fills the list with the bill and quota items of the line's quantity lines.
    virtual void GenQDEList(QList<TObject*>& AList) = 0;
};

// A component's or a summary's quantity lines.
struct ICaCompQtyStatList {
    virtual ~ICaCompQtyStatList() = default;
    // The index of the line whose item has that code; -1 when none.
    virtual int IndexOfSameListNo(const QString& ACode) const = 0;
};

// A quantity line binding a summed quantity to a bill or quota item.
struct ICaCompQtyStat {
    virtual ~ICaCompQtyStat() = default;
    // The bill or quota item (not owned); none when unbound.
    virtual TObject* GetStatItem() const = 0;
    virtual void SetStatItem(TObject* AItem) = 0;
    // The quantity factor becomes 1 and, when ACode is not empty, the sum code ACode.
    virtual void AssignSumCode(const QString& ACode) = 0;
    // The line and all its sub-lines, breadth first.
    virtual void GetAllQtyStatItems(QList<TObject*>& AList) = 0;
    virtual QString GetSumCode() const = 0;
    virtual QString GetQtyExpr() const = 0;
    virtual void GenSubStatQty() = 0;
};

// The library's system summaries, kept in a file of their own (GUID + ".xml", written and
// read through the list's ICaStorage).
struct ICaSysCompSummaryList {
    virtual ~ICaSysCompSummaryList() = default;
    virtual void Clear() = 0;
    virtual QString GetGUID() const = 0;
    // The GUID that names the list's file.
    virtual void SetGUID(const QString& AGUID) = 0;
    // The summary that matches the library component; none when none does.
    virtual TObject* MatchSummary(TObject* ASysComp) = 0;
    virtual TObject* FindSysSummaryBySysCompGUID(const QString& AGUID) = 0;
    // Files the library component's GUID in its matching summary (a new one when none).
    virtual void UpdateSummary(TObject* ASysComp) = 0;
    // Files the library component and its sub-components; false for no library component.
    virtual bool GenItems(TObject* ASysComp) = 0;
};

// One system summary with its guide items.
struct ICaSysCompSummary {
    virtual ~ICaSysCompSummary() = default;
    // The guide-item list (owned by the summary).
    virtual TObject* GetGuidItemList() const = 0;
    virtual const QStringList& GetSysCompGUIDList() const = 0;
    virtual void RemoveRelatedComp(const QString& AGUID) = 0;
};

// Told before a system summary is removed (the owning library).
struct ICaSysCompSummaryListener {
    virtual ~ICaSysCompSummaryListener() = default;
    virtual void SysCompSummaryBeforeDelete(TObject* ASysSummary) = 0;
};

// What a library component tells the system summaries.
struct ICaSysSummaryComponent {
    virtual ~ICaSysSummaryComponent() = default;
    virtual QString GetGUID() const = 0;
    virtual QString GetName() const = 0;
    virtual QString GetCompSpec() const = 0;
};
