/*
 * Decides whether components, summaries or plain texts pass a set of filter conditions. Each
 * condition is flattened into a list of texts, and one shared walk hands the non-empty lists to
 * the two filter methods, so a condition with nothing chosen restricts nothing. Object filtering
 * requires every condition it can apply to hold, while value filtering looks only at conditions
 * whose kind relates to the kind asked for. Copying rebuilds the conditions, cloning their entries
 * only where the receiving condition owns them.
 */
#include "BusiModel/quantities/unCaFilterCond.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include <algorithm>

namespace {

// Membership as the checked-item lists compare: every letter's case is ignored, not only a-z.
bool InSet(const QStringList& ASet, const QString& AText) { return ASet.contains(AText, Qt::CaseInsensitive); }

// A component without a floor counts under "其它层", so a floor condition can still select it by that
// text.
QString FloorNameOf(TCaComponent* AComp)
{
    ICaFloor* floor = AComp->GetCompFloor();
    return floor ? floor->GetFloorName() : QStringLiteral("其它层");
}

bool ComponentPasses(const TFilterCond* ACond, const QStringList& ASet, TCaComponent* AComp)
{
    switch (ACond->GetCondType()) {
    case ctFloor:
        return InSet(ASet, FloorNameOf(AComp));
    case ctLoop:
        return InSet(ASet, AComp->GetLoop());
    case ctCompSummary: {
        QString name = AComp->GetName();
        // The wiring form becomes part of the compared name: name "A" with form "B" is looked up
        // as "A(B)", while an empty form or "其它" leaves "A". The special name is an alternative
        // match.
        const QString wiring = AComp->GetParamList()->GetParamResultByCode(ParamCodeWiringForm);
        if (!wiring.isEmpty() && wiring != QStringLiteral("其它"))
            name += QLatin1Char('(') + wiring + QLatin1Char(')');
        return InSet(ASet, name) || InSet(ASet, AComp->GetSpecialName());
    }
    default:
        return true;
    }
}

} // namespace

// Loops are collected by code because their names lack the "/" path that FilterByValue takes
// apart; other kinds use the name. The target is emptied first, so it can be reused.
void TFilterCond::GetCondCodeSet(QStringList* ACodeSet) const
{
    if (!ACodeSet)
        return;
    ACodeSet->clear();
    for (int i = 0; i < Count(); ++i)
        if (TTreeViewItem* entry = GetEntry(i))
            ACodeSet->append(FCondType == ctLoop ? entry->GetCode() : entry->GetName());
}

void TFilterCond::Assign(const TObject* Src)
{
    TCaBaseItemList::Assign(Src);
    // Emptied before the type check: a source of another type leaves no entries and keeps the
    // present kind.
    Clear();
    auto* src = Supports<const TFilterCond>(Src);
    if (!src)
        return;
    FCondType = src->FCondType;
    for (int i = 0; i < src->Count(); ++i) {
        TTreeViewItem* entry = src->GetEntry(i);
        if (!entry)
            continue;
        // A working condition that owns nothing refers to the nodes it is given: a copy would
        // belong to no one.
        if (!OwnsObjects()) {
            (void)Add(entry);
            continue;
        }
        auto copy = std::make_unique<TTreeViewItem>();
        copy->Assign(entry);
        copy->SetOwner(this);
        IOwningList::Add(std::move(copy));
    }
}

void TFilterCondList::Assign(const TObject* Src)
{
    TCaBaseItemList::Assign(Src);
    Clear();
    auto* src = Supports<const TFilterCondList>(Src);
    if (!src)
        return;
    for (int i = 0; i < src->Count(); ++i) {
        auto cond = std::make_unique<TFilterCond>();
        cond->SetOwner(this);
        cond->Assign(src->GetItem(i));
        IOwningList::Add(std::move(cond));
    }
}

// One list is refilled for each condition, so a visitor must not keep a reference to it. Returning
// false ends the walk.
void TFilterCondList::ForEachCodeSet(const std::function<bool(const TFilterCond*, const QStringList&)>& AVisit) const
{
    QStringList set;
    for (int i = 0; i < Count(); ++i) {
        TFilterCond* cond = GetCond(i);
        if (!cond)
            continue;
        cond->GetCondCodeSet(&set);
        if (!set.isEmpty() && !AVisit(cond, set))
            return;
    }
}

bool TFilterCondList::Filter(TObject* AItem) const
{
    auto* comp = dynamic_cast<TCaComponent*>(AItem);
    auto* summary = comp ? nullptr : dynamic_cast<TCaCompSummary*>(AItem);
    // Objects that are neither component nor summary are not subject to filtering and pass.
    if (!comp && !summary)
        return true;
    bool result = true;
    ForEachCodeSet([&](const TFilterCond* ACond, const QStringList& ASet) {
        if (comp)
            result = ComponentPasses(ACond, ASet, comp);
        else if (ACond->GetCondType() == ctCompSummary)
            result = InSet(ASet, summary->GetDisplayName());
        // The first failed condition stops the walk, so a later one cannot overwrite the refusal.
        // Floor and loop conditions leave a summary's result untouched.
        return result;
    });
    return result;
}

bool TFilterCondList::FilterByValue(const QString& AValue, TCondType ACondType) const
{
    bool result = true;
    ForEachCodeSet([&](const TFilterCond* ACond, const QStringList& set) {
        const TCondType kind = ACond->GetCondType();
        if (kind == ACondType && (kind == ctFloor || kind == ctLoop || kind == ctCompSummary)) {
            result = result && InSet(set, AValue);
        } else if (kind == ctLoop && ACondType == ctRootLoop) {
            // Compares the second non-empty piece of each code, case-sensitively: "A/B/C" matches
            // "B", and a code of a single piece matches nothing.
            result = std::any_of(set.begin(), set.end(), [&](const QString& ACode) {
                const QStringList pieces = ACode.split(QLatin1Char('/'), Qt::SkipEmptyParts);
                return pieces.size() >= 2 && pieces[1] == AValue;
            });
        } else if (kind == ctLoop && ACondType == ctLevelLoop) {
            // A graded loop passes for itself and the loops below it, not for a loop whose code
            // merely begins with the same characters (WL1 is not WL10).
            result = !AValue.isEmpty() && std::any_of(set.begin(), set.end(), [&](const QString& ACode) {
                return ACode == AValue || ACode.startsWith(AValue + QLatin1Char('/'));
            });
        }
        return true;
    });
    return result;
}

// Returns the first condition of the kind in list order, or null when there is none.
TFilterCond* TFilterCondList::FindItemByCondType(TCondType ACondType) const
{
    for (int i = 0; i < Count(); ++i)
        if (TFilterCond* cond = GetCond(i); cond && cond->GetCondType() == ACondType)
            return cond;
    return nullptr;
}
