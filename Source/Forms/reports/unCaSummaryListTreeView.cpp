/*
 * Turns a list of component summaries into a tree of rows and flattens the visible part of it into
 * FObjectViewList for the grid. Setting the data object makes the speciality groups, a build then
 * refills them with one row per accepted summary, and a bind lists the groups that have children
 * plus the rows under expanded ones. The tree owns its rows while the flat list only points at
 * them, so that list is emptied before rows are freed. A build can be stopped between summaries,
 * and FStopped carries that stop from the nested lookups back to the build loop.
 */
#include "Forms/reports/unCaSummaryListTreeView.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unCaCompSummaryRead.h"
#include <QCoreApplication>

namespace {
const QString UnderGround = QStringLiteral("地下工程");
const QString OverGround = QStringLiteral("地上工程");
const QString OtherSpace = QStringLiteral("其它工程");
const char* const FixedSpecs[] = {"电气", "弱电", "消防", "给排水", "通风空调"};

bool Accepts(const TBaseDataView& AView, TObject* AItem)
{
    // Without a handler every item is accepted; a handler vetoes one by clearing the flag.
    bool canBind = true;
    if (AView.OnBeforeDataItemBind)
        AView.OnBeforeDataItemBind(AItem, canBind);
    return canBind;
}
} // namespace

// --- TCaSummaryListViewItem ----------------------------------------------------------------------

TCaSummaryListViewItem::TCaSummaryListViewItem(const QString& AName) : FDisplayName(AName) { SetName(AName); }

void TCaSummaryListViewItem::SetDataObject(TCaCompSummary* ASummary)
{
    if (!ASummary)
        return;
    // The pointer is kept beside the copied texts because AddVisibleItem reads the summary's ID
    // path later, so the summary has to outlive this row.
    FDataObject = ASummary;
    FDisplayName = ASummary->GetDisplayName();
    SetName(FDisplayName);
    FTotalQty = ReadSummaryTotalQty(*ASummary);
    FFilterQty = ReadSummaryFilterQty(*ASummary);
    FCheckList = ASummary->CheckList();
    FCompSpec = ASummary->GetCompSpec();
}

TCaSummaryListViewItem* TCaSummaryListViewItem::Child(int AIndex) const
{
    // The cast is unchecked, so only rows of this type may be put in the list.
    return static_cast<TCaSummaryListViewItem*>(GetItem(AIndex));
}

TCaSummaryListViewItem* TCaSummaryListViewItem::GetItemByName(const QString& AName) const
{
    for (TObject* obj : FItems)
        if (auto* row = static_cast<TCaSummaryListViewItem*>(obj); row->GetName() == AName)
            return row;
    return nullptr;
}

void TCaSummaryListViewItem::AddChild(std::unique_ptr<TCaSummaryListViewItem> ARow)
{
    ARow->SetOwner(this);
    IOwningList::Add(std::move(ARow));
}

TCaSummaryListViewItem* TCaSummaryListViewItem::GenSpaceTypeItem(const QString& AName)
{
    if (AName.isEmpty())
        return nullptr;
    if (TCaSummaryListViewItem* found = GetItemByName(AName))
        return found;
    // -1 means append. With only "其它工程" present, "地上工程" gets 0 and goes before it; with "地下工程"
    // first it gets 1, which falls between the two others or, when Count() is 1, turns into an
    // append below.
    int at = -1;
    if (AName == UnderGround)
        at = 0;
    else if (AName == OverGround)
        at = Count() == 0 ? -1 : (Child(0)->GetName() != OtherSpace ? 1 : 0);
    else if (AName != OtherSpace)
        return nullptr;
    auto row = std::make_unique<TCaSummaryListViewItem>(AName);
    row->SetOwner(this);
    TCaSummaryListViewItem* raw = row.get();
    if (at < 0 || at >= Count())
        IOwningList::Add(std::move(row));
    else
        IOwningList::Insert(at, std::move(row));
    return raw;
}

// --- TCaSummaryListTreeView ----------------------------------------------------------------------

TCaSummaryListTreeView::TCaSummaryListTreeView() = default;

TCaSummaryListTreeView::~TCaSummaryListTreeView()
{
    // The pointers go while their rows still exist: FViewItemList is destroyed with this class's
    // members, before the base class is torn down.
    FObjectViewList.clear();
}

int TCaSummaryListTreeView::SetDataObject(TObject* ADataObject)
{
    const int result = TBaseDataView::SetDataObject(ADataObject);
    BuildRootItems();
    return result;
}

void TCaSummaryListTreeView::BuildRootItems()
{
    FObjectViewList.clear();
    FViewItemList.clear();
    FRootNames.clear();
    // The fixed specialities come first and in this order; the project's own follow, skipping
    // names already listed. Without a project the fixed ones are the only groups.
    for (const char* spec : FixedSpecs)
        FRootNames << QString::fromUtf8(spec);
    auto* list = Supports<TCaCompSummaryList>(FDataObject);
    auto* project = list ? dynamic_cast<TCaProject*>(list->GetProject()) : nullptr;
    if (TCaCompBusiType* types = project ? project->GetCompBusiType() : nullptr) {
        QStringList specs;
        types->GetCompSpecList(specs);
        for (const QString& spec : specs)
            if (!FRootNames.contains(spec))
                FRootNames << spec;
    }
    for (const QString& name : FRootNames)
        FViewItemList.push_back(std::make_unique<TCaSummaryListViewItem>(name));
}

bool TCaSummaryListTreeView::TakeCancel()
{
    // The exchange consumes the request, so a later check no longer sees it. FStopped is what
    // remembers the stop for the rest of the build.
    bool stop = FFlags && FFlags->Cancel.exchange(0) == 1;
    if (!stop && OnStopRequested)
        stop = OnStopRequested();
    if (stop) {
        FStopped = true;
        if (FFlags)
            FFlags->Aborted.store(true);
    }
    return stop;
}

TCaSummaryListViewItem* TCaSummaryListTreeView::FindRootItem(const QString& AName)
{
    // Each step of the search is also a stop check, so null can mean either an unknown name or a
    // stop; the build tells them apart by FStopped.
    for (const auto& group : FViewItemList) {
        if (TakeCancel())
            return nullptr;
        if (group->GetName() == AName)
            return group.get();
    }
    return nullptr;
}

void TCaSummaryListTreeView::ClearRootItems()
{
    if (FViewItemList.empty())
        return;
    // Only the children are freed. The group objects stay and are filled again by the build.
    for (const QString& name : FRootNames)
        if (TCaSummaryListViewItem* group = FindRootItem(name))
            group->Clear();
}

void TCaSummaryListTreeView::PostProgress(int APercent, bool AGated) const
{
    // The target is tested first so that a view without one does not use up the gate. Ungated
    // posts skip the gate, so the closing 99 and 100 are not dropped by it.
    if (!FProgressTarget || (AGated && !TryTakeProgressGate()))
        return;
    QCoreApplication::postEvent(FProgressTarget,
                                new TCaPanelProgressEvent(PanelProgressEventType, SummaryListProgressPanel, APercent));
}

bool TCaSummaryListTreeView::BuildSummaryItems()
{
    FStopped = false;
    // A request raised before this build belongs to the build before.
    if (FFlags)
        FFlags->Cancel.exchange(0);
    // The grid lists none of the rows freed here until the next DataViewBind.
    FObjectViewList.clear();
    ClearRootItems();
    auto* list = Supports<TCaCompSummaryList>(FDataObject);
    // FStopped is tested here because the lookups made while clearing may already have consumed a
    // request.
    if (list && !FStopped) {
        ICaProject* project = list->GetProject();
        const bool budget = project && project->PrjIsBudget();
        const int count = list->Count();
        // The two extra steps keep the loop short of 100, which DataViewBind posts: with 2
        // summaries the loop reports 0 and 25.
        const double total = count + 2;
        for (int i = 0; i < count; ++i) {
            if (TakeCancel())
                break;
            PostProgress(int(i / total * 100), true);
            TCaCompSummary* summary = list->GetSummary(i);
            if (!summary || summary->GetCompSpec().isEmpty() || !Accepts(*this, summary))
                continue;
            TCaSummaryListViewItem* group = FindRootItem(summary->GetCompSpec());
            // A request taken by the lookup ends the build as well.
            if (FStopped)
                break;
            // In a budget project the row goes one level deeper. A space type that is empty or
            // unknown yields null, and the summary is then left out.
            if (budget && group)
                group = group->GenSpaceTypeItem(summary->GetSpaceType());
            if (!group)
                continue;
            auto row = std::make_unique<TCaSummaryListViewItem>();
            row->SetDataObject(summary);
            group->AddChild(std::move(row));
        }
    }
    PostProgress(99, false);
    return !FStopped;
}

int TCaSummaryListTreeView::DataViewBind()
{
    // Reset here and not in ListVisibleRows, so a direct call to that method keeps the old row
    // number unless it meets the selected summary again.
    FRowForSelectedComponent = 0;
    ListVisibleRows();
    PostProgress(100, false);
    return 0;
}

void TCaSummaryListTreeView::ListVisibleRows()
{
    FObjectViewList.clear();
    auto* comp = dynamic_cast<TCaComponent*>(FSelectedComp);
    for (const auto& group : FViewItemList) {
        // The automatic expansion happens once. With a component selected it waits for the group
        // of that speciality, and FIsFirst stays set if none matches; otherwise the first group
        // with children is opened.
        if (FIsFirst) {
            if (comp && group->GetDisplayName() == comp->GetCompSpec()) {
                group->Expand(true);
                FIsFirst = false;
            } else if (!comp && group->Count() > 0) {
                group->Expand(true);
                FIsFirst = false;
            }
        }
        AddVisibleItem(group.get());
    }
}

void TCaSummaryListTreeView::AddVisibleItem(TCaSummaryListViewItem* ARow)
{
    if (ARow->Count() == 0)
        return;
    // A nested row was already appended by its parent's loop before the recursion, so this check
    // keeps it from being listed twice.
    if (!FObjectViewList.contains(ARow))
        FObjectViewList.append(ARow);
    if (!ARow->GetExpanded())
        return;
    auto* comp = dynamic_cast<TCaComponent*>(FSelectedComp);
    for (int i = 0; i < ARow->Count(); ++i) {
        TCaSummaryListViewItem* child = ARow->Child(i);
        // The handler receives the view row here, whereas during the build it receives the summary
        // itself.
        if (!child || !Accepts(*this, child))
            continue;
        // Appending comes before the size is read, which makes the number one-based: a group at
        // index 0 with the match right below it at index 1 gives 2.
        FObjectViewList.append(child);
        if (TCaCompSummary* summary = child->GetDataObject();
            summary && comp && summary->GetIDPath() == comp->GetCompSummaryIDPath())
            FRowForSelectedComponent = int(FObjectViewList.size());
        if (child->Count() > 0)
            AddVisibleItem(child);
    }
}

void TCaSummaryListTreeView::Expand(bool Recurse)
{
    for (const auto& group : FViewItemList)
        group->Expand(Recurse);
}

void TCaSummaryListTreeView::Collapse(bool Recurse)
{
    for (const auto& group : FViewItemList)
        group->Collapse(Recurse);
}

// --- TCaSummaryCompView --------------------------------------------------------------------------

TCaSummaryCompView::~TCaSummaryCompView() { FObjectViewList.clear(); }

int TCaSummaryCompView::DataViewBind()
{
    FObjectViewList.clear();
    auto* summary = Supports<TCaCompSummary>(FDataObject);
    if (!summary)
        return -1;
    // Null and refused components leave no gap, so a grid row's index can differ from the
    // component's index in the summary.
    for (int i = 0; i < summary->CompCount(); ++i)
        if (TObject* comp = summary->GetComp(i); comp && Accepts(*this, comp))
            FObjectViewList.append(comp);
    return 0;
}
