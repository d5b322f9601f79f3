/*
 * Builds and refreshes a tree that sets the summaries of one project against those of another:
 * speciality groups, space-type groups below them, then rows. BuildData pairs summaries by
 * speciality, space type and display name; RefreshData later renews the source side from the ID
 * paths and texts kept in the rows. The tree owns the rows, while the hash table beside it holds
 * plain pointers under the joined key, so the two have to change together. AddOutcomeItem is the
 * one way in for a row and sets its owner, place and table entry.
 */
#include "Forms/reports/unCaComparisonOutcome.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <cmath>
#include <unordered_set>
#include <vector>

namespace {
const QString Above = QStringLiteral("地上工程");
const QString Below = QStringLiteral("地下工程");
const QString Others = QStringLiteral("其它工程");
// Rows lie below the list, a speciality and a space-type group. Groups and rows share one class,
// so this layer is what tells them apart.
constexpr int RowLayer = 3;

bool IsSpaceType(const QString& AName) { return AName == Above || AName == Below || AName == Others; }

// A missing project or summary list gives an empty vector, and null entries are dropped. The
// result is a copy of the pointers, so BuildData can erase matched entries without touching the
// project's list.
std::vector<TCaCompSummary*> SummariesOf(TCaProject* AProject)
{
    std::vector<TCaCompSummary*> result;
    if (TCaCompSummaryList* list = AProject ? AProject->GetCompSummaryListObj() : nullptr)
        for (int i = 0; i < list->Count(); ++i)
            if (TCaCompSummary* summary = list->GetSummary(i))
                result.push_back(summary);
    return result;
}

using TRows = std::vector<std::unique_ptr<TCaComparisonOutcomeItem>>;
} // namespace

// --- TCaComparisonOutcomeItem ------------------------------------------------------------------

void TCaComparisonOutcomeItem::SetOwner(TObject* AOwner)
{
    TBaseItem::SetOwner(AOwner);
    // Read after the base call, so that the layer is that of the new owner. A row put back by
    // RefreshData becomes bindable again here, so a filter set earlier has to be applied anew.
    if (GetLayer() == RowLayer)
        FCanBind = true;
}

TCaComparisonOutcomeItem* TCaComparisonOutcomeItem::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaComparisonOutcomeItem* child = Child(i); child->FName == AName)
            return child;
    return nullptr;
}

TCaComparisonOutcomeItem* TCaComparisonOutcomeItem::GenSpaceTypeItem(const QString& ASpaceType)
{
    if (TCaComparisonOutcomeItem* found = GetItemByName(ASpaceType))
        return found;
    if (!IsSpaceType(ASpaceType))
        return nullptr;
    // Keeps the order above, below, others. As the wanted group is missing here, "地下工程" needs to
    // look at the first child alone: with 地上工程 and 其它工程 present it goes in at 1, with 其它工程 alone
    // at 0.
    auto item = std::make_unique<TCaComparisonOutcomeItem>(ASpaceType);
    TCaComparisonOutcomeItem* raw = item.get();
    raw->SetOwner(this);
    if (ASpaceType == Above)
        Insert(0, std::move(item));
    else if (ASpaceType == Others || Count() == 0)
        (void)Add(std::move(item));
    else
        Insert(Child(0)->FName != Others ? 1 : 0, std::move(item));
    return raw;
}

// A group can be bound as soon as one row below it can. An item without children answers with its
// own flag, which stays false for an empty group because the flag is set on the rows' layer alone.
bool TCaComparisonOutcomeItem::GetCanBind() const
{
    if (!HasChild())
        return FCanBind;
    for (int i = 0; i < Count(); ++i)
        if (Child(i)->GetCanBind())
            return true;
    return false;
}

void TCaComparisonOutcomeItem::SetCanBind(TShowOutcomeMode AMode)
{
    if (HasChild()) {
        for (int i = 0; i < Count(); ++i)
            Child(i)->SetCanBind(AMode);
        return;
    }
    if (GetLayer() != RowLayer)
        return;
    // The test is on the rounded text: a deviation that rounds to zero counts as the same, while
    // "-%", where nothing could be compared, counts as different.
    const bool same = FDeviationRate == QLatin1String("0%");
    FCanBind = AMode == somAll || (AMode == somSame ? same : !same);
}

QString TCaComparisonOutcomeItem::DeviationOf(const QString& ASrcQty, const QString& ADstQty)
{
    double a = 0, d = 0;
    // The source quantity is the divisor, so it has to be a number above zero. With 80 in the
    // source and 100 in the target the result is |80 - 100| * 100 / 80, "25%".
    if (!TryStrToFloat(ASrcQty, a) || !TryStrToFloat(ADstQty, d) || !(a > 0))
        return QStringLiteral("-%");
    return FloatToStr(RoundFloat(std::fabs(a - d) * 100 / a, -2)) + QLatin1Char('%');
}

std::unique_ptr<TCaComparisonOutcomeItem> TCaComparisonOutcomeItem::NewOutcomeItem(TCaCompSummary* ASrc,
                                                                                   TCaCompSummary* ADst)
{
    auto row = std::make_unique<TCaComparisonOutcomeItem>();
    // The source quantity is needed for the deviation alone and is not kept; the target's is
    // stored in the row, because later refreshes have no target project to ask. Speciality and
    // space type stay empty here and must be set by the caller before the row is filed.
    QString srcQty;
    if (ASrc) {
        row->FName = ASrc->GetDisplayName();
        row->FSrcTotalQty = ASrc->TotalQty();
        row->FSrcSummaryIdPath = ASrc->GetIDPath();
        srcQty = ASrc->QuickGetSumQtyByCode(ParamCodeQuantity);
    }
    if (ADst) {
        if (row->FName.isEmpty())
            row->FName = ADst->GetDisplayName();
        row->FDstTotalQty = ADst->TotalQty();
        row->FDstSummaryQty = ADst->QuickGetSumQtyByCode(ParamCodeQuantity);
    }
    row->FDeviationRate = DeviationOf(srcQty, row->FDstSummaryQty);
    return row;
}

// The summary must not be null. The name is left alone, since the row's key is made from it.
void TCaComparisonOutcomeItem::TakeSource(TCaCompSummary* ASummary)
{
    FSrcSummaryIdPath = ASummary->GetIDPath();
    FSrcTotalQty = ASummary->TotalQty();
    FDeviationRate = DeviationOf(ASummary->QuickGetSumQtyByCode(ParamCodeQuantity), FDstSummaryQty);
}

void TCaComparisonOutcomeItem::RefreshData(TCaHashTableObject* AHashTable, TCaProject* AProject)
{
    // A row that has to go is freed by its group, which walks its rows from the last.
    for (int i = Count() - 1; i >= 0; --i) {
        TCaComparisonOutcomeItem* child = Child(i);
        if (child->GetLayer() != RowLayer) {
            child->RefreshData(AHashTable, AProject);
            continue;
        }
        // A row with a target alone has no source figures to renew.
        if (child->FSrcSummaryIdPath.isEmpty())
            continue;
        // Three outcomes follow: a summary still at its path renews the figures; a lost one leaves
        // a target-only row if a target quantity is stored; with neither side left the row goes.
        auto* summary = AProject ? dynamic_cast<TCaCompSummary*>(AProject->FindItemByIDPath(child->FSrcSummaryIdPath))
                                 : nullptr;
        if (summary) {
            child->FSrcTotalQty = summary->TotalQty();
            child->FDeviationRate = DeviationOf(summary->QuickGetSumQtyByCode(ParamCodeQuantity), child->FDstSummaryQty);
        } else if (!child->FDstSummaryQty.isEmpty()) {
            child->FSrcSummaryIdPath.clear();
            child->FSrcTotalQty.clear();
            child->FDeviationRate = QStringLiteral("-%");
        } else {
            (void)AHashTable->RemoveValue(child->Key(), child);
            // Comes after the table entry is removed, because the key is read from the row that is
            // freed here.
            Delete(i);
        }
    }
}

// --- TCaComparisonOutcomeList ------------------------------------------------------------------

TCaComparisonOutcomeList::TCaComparisonOutcomeList() : FHashTable(std::make_unique<TCaHashTableObject>()) { }

TCaComparisonOutcomeList::~TCaComparisonOutcomeList()
{
    TBaseItem::Clear();
    FHashTable.reset();
}

void TCaComparisonOutcomeList::Clear()
{
    TBaseItem::Clear();
    // The table's pointers lead nowhere once the rows are gone, so no lookup may come between
    // these two steps.
    FHashTable->Clear();
}

// Expects an empty list, or the groups would stand twice. These six names are the specialities
// that can hold rows; a summary of another one finds no group and gets no row.
void TCaComparisonOutcomeList::CreateRootItems()
{
    for (const char* name : {"电气", "弱电", "消防", "给排水", "通风空调", "其它"}) {
        auto group = std::make_unique<TCaComparisonOutcomeItem>(QString::fromUtf8(name));
        group->SetOwner(this);
        (void)Add(std::move(group));
    }
}

TCaComparisonOutcomeItem* TCaComparisonOutcomeList::FindSpecItem(const QString& ASpec) const
{
    for (int i = 0; i < Count(); ++i)
        if (Group(i)->GetName() == ASpec)
            return Group(i);
    return nullptr;
}

TCaComparisonOutcomeItem* TCaComparisonOutcomeList::GroupFor(const QString& ASpec, const QString& ASpaceType)
{
    TCaComparisonOutcomeItem* spec = FindSpecItem(ASpec);
    // Asking has an effect: a missing space-type group is made under the speciality.
    return spec && IsSpaceType(ASpaceType) ? spec->GenSpaceTypeItem(ASpaceType) : nullptr;
}

TCaComparisonOutcomeItem* TCaComparisonOutcomeList::FindRow(const QString& AKey) const
{
    return static_cast<TCaComparisonOutcomeItem*>(FHashTable->Find(AKey));
}

void TCaComparisonOutcomeList::Register(TCaComparisonOutcomeItem* ARow)
{
    const QString key = ARow->Key();
    // The first row of a key keeps the entry. Later rows with the same key stand in the tree but
    // are not found by FindRow.
    if (!FHashTable->Contains(key))
        FHashTable->Add(key, ARow);
}

void TCaComparisonOutcomeList::AddOutcomeItem(std::unique_ptr<TCaComparisonOutcomeItem> ARow, int AIndex)
{
    // The group is chosen by the row's own speciality and space type, so both must be set by now.
    TCaComparisonOutcomeItem* group = GroupFor(ARow->GetSpec(), ARow->GetSpaceType());
    if (!group)
        return;
    TCaComparisonOutcomeItem* raw = ARow.get();
    raw->SetOwner(group);
    if (AIndex < 0)
        (void)group->Add(std::move(ARow));
    else
        group->Insert(AIndex, std::move(ARow));
    Register(raw);
}

void TCaComparisonOutcomeList::BuildData(TCaProject* ASrcProject, TCaProject* ADstProject)
{
    Clear();
    std::vector<TCaCompSummary*> sources = SummariesOf(ASrcProject);
    std::vector<TCaCompSummary*> targets = SummariesOf(ADstProject);
    CreateRootItems();
    const auto placed = [](std::unique_ptr<TCaComparisonOutcomeItem> ARow, TCaCompSummary* AFrom) {
        ARow->SetSpec(AFrom->GetCompSpec());
        ARow->SetSpaceType(AFrom->GetSpaceType());
        return ARow;
    };
    // Walking from the last and inserting at 0 keeps the source order: of A and B, B goes in first
    // and A then lands before it. Erasing at i also leaves the indexes still to come untouched.
    for (int i = int(sources.size()) - 1; i >= 0; --i) {
        TCaCompSummary* src = sources[size_t(i)];
        const QString spec = src->GetCompSpec();
        const QString space = src->GetSpaceType();
        const QString name = src->GetDisplayName();
        TCaCompSummary* dst = nullptr;
        for (int j = int(targets.size()) - 1; j >= 0; --j) {
            TCaCompSummary* candidate = targets[size_t(j)];
            if (candidate->GetCompSpec() == spec && candidate->GetSpaceType() == space
                && candidate->GetDisplayName() == name) {
                dst = candidate;
                // A matched target is taken out, so it pairs with one source at most and does not
                // come up again among the target-only rows.
                targets.erase(targets.begin() + j);
                break;
            }
        }
        if (!dst || !GroupFor(spec, space))
            continue;
        AddOutcomeItem(placed(TCaComparisonOutcomeItem::NewOutcomeItem(src, dst), src), 0);
        sources.erase(sources.begin() + i);
    }
    // What is left has no partner; source-only rows are appended behind the pairs, and target-only
    // rows after them.
    for (TCaCompSummary* src : sources)
        AddOutcomeItem(placed(TCaComparisonOutcomeItem::NewOutcomeItem(src, nullptr), src));
    for (TCaCompSummary* dst : targets)
        AddOutcomeItem(placed(TCaComparisonOutcomeItem::NewOutcomeItem(nullptr, dst), dst));
    Expand(true);
}

void TCaComparisonOutcomeList::RefreshData(TCaProject* AProject)
{
    for (int i = Count() - 1; i >= 0; --i)
        Group(i)->RefreshData(FHashTable.get(), AProject);
    // These lists own the rows while the tree is taken down and built again.
    TRows matched, fresh, rest;
    std::unordered_set<const TCaComparisonOutcomeItem*> taken;
    // Detaches the row from its group and passes ownership to the returned pointer.
    const auto takeOut = [](TCaComparisonOutcomeItem* ARow) {
        auto* group = static_cast<TCaComparisonOutcomeItem*>(ARow->GetOwner());
        (void)group->Extract(ARow);
        ARow->SetOwner(nullptr);
        return std::unique_ptr<TCaComparisonOutcomeItem>(ARow);
    };
    for (TCaCompSummary* summary : SummariesOf(AProject)) {
        const QString spec = summary->GetCompSpec();
        const QString space = summary->GetSpaceType();
        TCaComparisonOutcomeItem* row = FindRow(TCaComparisonOutcomeItem::KeyOf(spec, space, summary->GetDisplayName()));
        // A second summary of a key already taken gets a row of its own.
        if (!row || taken.count(row)) {
            if (FindSpecItem(spec) && IsSpaceType(space)) {
                std::unique_ptr<TCaComparisonOutcomeItem> made = TCaComparisonOutcomeItem::NewOutcomeItem(summary, nullptr);
                made->SetSpec(spec);
                made->SetSpaceType(space);
                fresh.push_back(std::move(made));
            }
            continue;
        }
        // A different path means the key now belongs to another summary, for instance one that
        // turned up for a row that had a target alone.
        if (row->GetSrcSummaryIdPath() != summary->GetIDPath())
            row->TakeSource(summary);
        row->SetSpec(spec);
        row->SetSpaceType(space);
        taken.insert(row);
        const bool hasTarget = !row->GetDstTotalQty().isEmpty();
        (hasTarget ? matched : fresh).push_back(takeOut(row));
    }
    for (int g = 0; g < Count(); ++g)
        for (int s = 0; s < Group(g)->Count(); ++s) {
            TCaComparisonOutcomeItem* space = Group(g)->Child(s);
            // Each takeOut shortens the group, so child 0 is a new row every time. These are the
            // rows that no summary claimed above.
            while (space->Count() > 0)
                rest.push_back(takeOut(space->Child(0)));
        }
    // All rows are held in the lists by now, so this frees the groups and empties the table, and
    // the rows register anew below. Matched rows go first and so win the table entry over others
    // with the same key.
    Clear();
    CreateRootItems();
    for (TRows* rows : {&matched, &fresh, &rest})
        for (std::unique_ptr<TCaComparisonOutcomeItem>& row : *rows)
            AddOutcomeItem(std::move(row));
    Expand(true);
}

void TCaComparisonOutcomeList::SetCanBind(TShowOutcomeMode AMode)
{
    for (int i = 0; i < Count(); ++i)
        Group(i)->SetCanBind(AMode);
}
