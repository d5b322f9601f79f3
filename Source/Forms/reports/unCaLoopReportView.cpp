/*
 * Turns the loops of a project into report rows: loops with their summaries below them, or, in a
 * budget project, space-type groups with loops and summaries below. DataViewBind chooses the loop
 * lists for the view's speciality, TBuild walks loops, sub-loops and components and places the
 * rows, and TCaLoopReportRead remembers summaries, names, units and loop members between lookups.
 * The root row owns the tree, and the view's flat object list points into it, so that list is
 * emptied before the tree. Totals depend on a sum code that all views share.
 */
#include "Forms/reports/unCaLoopReportView.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/reports/unReportRowOrder.h"
#include <QHash>
#include <QStringBuilder>
#include <QVarLengthArray>
#include <algorithm>
#include <unordered_map>
#include <utility>

using namespace reportrows;

// Read by the rows when they work out totals and units. SetSumCode of any view changes it for all
// of them, and so does making a view, as the constructor calls SetSumCode.
QString LoopReportSumCode = QStringLiteral("工程量");

namespace {

const QString& ErrorText()
{
    static const QString s = QStringLiteral("错误");
    return s;
}

bool EmptyOrZero(const QString& AText) { return AText.isEmpty() || AText == QStringLiteral("0"); }

// The specialities with a report of their own; every other one is reported under "其它".
bool IsNamedSpec(const QString& ACode)
{
    static const QStringList named{QStringLiteral("电气"), QStringLiteral("给排水"), QStringLiteral("弱电"),
                                   QStringLiteral("消防"), QStringLiteral("通风空调")};
    return named.contains(ACode);
}

} // namespace

// --- TCaLoopReportItem ---------------------------------------------------------------------------

int TCaLoopReportItem::Add(TObject* AObj)
{
    auto* item = Supports<TCaLoopReportItem>(AObj);
    // An object of another class is not taken over; it stays with the caller.
    if (!item)
        return -1;
    item->SetOwner(this);
    // Space-type groups skip the sorting by name, which would break their fixed order; all other
    // rows are sorted in.
    if (IsSpaceType(item->GetName()))
        return TCaBaseItemList::Add(AObj);
    // Rows keep the base item's name (the class does not change how names read).
    const size_t at = SortedInsertIndex(FItems, item->FName, [](TObject* AItem) -> const QString& {
        return static_cast<TCaLoopReportItem*>(AItem)->FName;
    });
    FItems.insert(FItems.begin() + qsizetype(at), AObj);
    return int(at);
}

TCaLoopReportItem* TCaLoopReportItem::FindItemByCompSum(const TObject* ASummary) const
{
    // A null summary finds nothing, not even a row that has no summary itself.
    for (TObject* obj : FItems)
        if (auto* row = static_cast<TCaLoopReportItem*>(obj); row->FData && row->FData == ASummary)
            return row;
    return nullptr;
}

TCaLoopReportItem* TCaLoopReportItem::GetItemByName(const QString& AName) const
{
    for (TObject* obj : FItems)
        if (auto* row = static_cast<TCaLoopReportItem*>(obj); row->GetName() == AName)
            return row;
    return nullptr;
}

TCaLoopReportItem* TCaLoopReportItem::GenLoopItem(const QString& ALoopCode)
{
    if (ALoopCode.isEmpty())
        return nullptr;
    if (TCaLoopReportItem* found = GetItemByName(ALoopCode))
        return found;
    auto row = std::make_unique<TCaLoopReportItem>();
    row->FItemType = itLoop;
    row->SetName(ALoopCode);
    // Kept because Add takes over the row. The name is set before that, since Add uses it to find
    // the place.
    TCaLoopReportItem* raw = row.get();
    (void)Add(row.release());
    return raw;
}

TCaLoopReportItem* TCaLoopReportItem::GenSpaceTypeItem(const QString& ASpaceType)
{
    if (!IsSpaceType(ASpaceType))
        return nullptr;
    if (TCaLoopReportItem* found = GetItemByName(ASpaceType))
        return found;
    auto group = std::make_unique<TCaLoopReportItem>();
    group->FItemType = itGround;
    group->SetName(ASpaceType);
    // The group goes straight into the list at its fixed position instead of through Add, so the
    // owner has to be set by hand.
    group->SetOwner(this);
    const size_t at = SpaceTypeInsertIndex(FItems.size(), FItems.empty() ? QString() : GetRow(0)->GetName(), ASpaceType);
    TCaLoopReportItem* raw = group.get();
    FItems.insert(FItems.begin() + qsizetype(at), group.release());
    return raw;
}

QString TCaLoopReportItem::GetItemIndex() const
{
    auto* parent = dynamic_cast<const TCaLoopReportItem*>(FOwner);
    if (!parent)
        return QStringLiteral("0");
    const QString position = IntToStr(parent->IndexOf(this) + 1);
    // A parent without a row above it is the root, whose own "0" must not show up as a prefix. The
    // third row of the second loop thus reads "2.3", and the loop itself "2".
    if (!dynamic_cast<const TCaLoopReportItem*>(parent->GetOwner()))
        return position;
    return parent->GetItemIndex() + u'.' + position;
}

void TCaLoopReportItem::SetData(TObject* Value)
{
    // A value that is not a summary leaves the former one in place.
    if (auto* summary = Supports<TCaCompSummary>(Value))
        FData = summary;
}

// Has to match the form of a component's loop text, because InLoop and the keys in MembersIn
// compare the two directly.
QString TCaLoopReportItem::LoopKeyOf(const TCaLoop* ALoop) { return ALoop->GetSpec() + u'/' + ALoop->FullLoopCode(); }

// The prefix test comes first and ensures that the text is at least as long as the key, so the
// character after the key is read only where there is one.
bool TCaLoopReportItem::InLoop(const QString& ALoopText, const QString& ALoopKey)
{
    // "电气/WL1" holds "电气/WL1/WL1-1" but not "电气/WL10".
    return ALoopText.startsWith(ALoopKey)
           && (ALoopText.size() == ALoopKey.size() || ALoopText.at(ALoopKey.size()) == QLatin1Char('/'));
}

void TCaLoopReportItem::CollectComponents()
{
    if (FCollected)
        return;
    // Set even if the summary or the loop is still missing, so both must be given before the first
    // total is asked for; otherwise the row stays without components.
    FCollected = true;
    if (!FData || !FLoopObj)
        return;
    const QString key = LoopKeyOf(FLoopObj);
    for (int i = 0; i < FData->CompCount(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(FData->GetComp(i));
        if (comp && InLoop(comp->GetLoop(), key))
            FComponentList.push_back(comp);
    }
}

// Takes the place of CollectComponents: the flag keeps a later total from walking the summary
// again, and an empty list counts as collected too.
void TCaLoopReportItem::SetCollectedComponents(std::vector<TCaComponent*> AList)
{
    FComponentList = std::move(AList);
    FCollected = true;
}

QString TCaLoopReportItem::GetTotalQty()
{
    return FData ? GetTotalQtyWithSumUnit(FData->GetSumUnitByCode(LoopReportSumCode)) : QString();
}

QString TCaLoopReportItem::GetTotalQtyWithSumUnit(const QString& ASumCodeUnit)
{
    if (!FData)
        return QString();
    CollectComponents();
    if (FComponentList.empty())
        return QString();
    const QString& sumCode = LoopReportSumCode;
    // The main code is worked out for all components first. One failure here makes the whole text
    // "错误", whereas a failure in another code below spoils just that code's part.
    QVarLengthArray<double, 4> sumResults;
    for (TCaComponent* comp : FComponentList) {
        double result = 0;
        if (!comp->GetTotalCalcResultErrValue(sumCode, result))
            return ErrorText();
        sumResults.append(result);
    }

    QList<TObject*> params;
    (void)FComponentList.front()->GetParamList()->GetParamlistByGroup(ParamGroupCalcResult, &params, true);
    // The codes come from the first component and are applied to all. The sum code is moved to the
    // front, so its part leads the text.
    QVarLengthArray<QString, 4> codes;
    for (TObject* obj : params)
        if (auto* param = Supports<TCaCompParam>(obj)) {
            if (param->GetCode() == sumCode)
                codes.insert(codes.begin(), param->GetCode());
            else
                codes.append(param->GetCode());
        }

    // The parts joined by "  /  ".
    QString joined;
    bool first = true;
    for (const QString& code : codes) {
        const bool isSumCode = code == sumCode;
        bool wrong = false;
        double sum = 0;
        for (size_t i = 0; i < FComponentList.size() && !wrong; ++i) {
            double result = 0;
            // Already worked out above, and in the same component order.
            if (isSumCode)
                result = sumResults[qsizetype(i)];
            else if (!FComponentList[i]->GetTotalCalcResultErrValue(code, result))
                wrong = true;
            sum += result;
        }
        // Stays empty unless the sum is above zero, so such codes drop out of the text. Two
        // components with 3 and 4.5 of "工程量" and the unit m give "工程量:7.5m".
        QString part;
        if (wrong)
            part = ErrorText();
        else if (sum > 0)
            part = code % u':' % FloatToStr(RoundFloat(sum, -2)) % (isSumCode ? ASumCodeUnit : FData->GetSumUnitByCode(code));
        if (EmptyOrZero(part))
            continue;
        if (first)
            joined = std::move(part);
        else
            joined += QStringLiteral("  /  ") % part;
        first = false;
    }
    return joined;
}

QString TCaLoopReportItem::GetUnits() const { return FData ? FData->GetSumUnitByCode(LoopReportSumCode) : QString(); }

// --- The build of one bind -------------------------------------------------------------------------

// Walks the loops of one list into the row tree, reading the components through the read it is
// given, so that a summary's components are read once however many loops it stands in.
class TCaBaseLoopReportView::TBuild {
    using TSummary = TCaLoopReportRead::TSummary;

public:
    // The read must outlive the build. It may also serve several builds, so each takes a serial of
    // its own to tell its row marks from those of an earlier one.
    TBuild(TCaLoopReportItem* ARoot, ICaIDItem* AProject, bool ABudget, TCaLoopReportRead& ARead)
        : FRoot(ARoot), FProject(AProject), FBudget(ABudget), FRead(ARead), FSerial(ARead.NextBuild())
    {
    }

    void AddLoopList(TCaBaseItemList* AList)
    {
        auto* loops = dynamic_cast<TCaLoopList*>(AList);
        if (!loops || !FProject)
            return;
        const QString spec = loops->GetSpec();
        // Loops of the unnamed specialities share one report, so the speciality is put before the
        // code to keep them apart: loop L1 of speciality X reads "X\L1".
        const QString prefix = IsNamedSpec(spec) ? QString() : spec;
        for (int i = 0; i < loops->Count(); ++i) {
            TCaLoop* loop = loops->GetLoop(i);
            if (!loop)
                continue;
            const QString code = prefix.isEmpty() ? loop->GetCode() : prefix + u'\\' + loop->GetCode();
            FLoop = loop;
            // Set once for each loop of the list and left alone while its sub-loops are walked, so
            // members of sub-loops count towards this loop.
            FLoopKey = FRead.KeyOf(TCaLoopReportItem::LoopKeyOf(loop));
            if (FBudget) {
                FLoopCode = code;
                // The remembered rows belong to the loop before this one.
                FLoopRows.clear();
                AddLoopMembers(loop);
                DropEmptyLoopRows();
                continue;
            }
            auto row = std::make_unique<TCaLoopReportItem>();
            row->SetName(code);
            row->SetLoopObj(loop);
            // The row is filled before it joins the tree. If no summary row lands in it, it is
            // freed at the end of this pass.
            FTarget = row.get();
            AddLoopMembers(loop);
            if (row->Count() > 0)
                (void)FRoot->Add(row.release());
        }
    }

private:
    void AddLoopMembers(TCaLoop* ALoop)
    {
        // Components a few steps ahead are asked for while one is read: headers first, then
        // the rest of what is read.
        constexpr int HeaderAhead = 8;
        constexpr int ReadAhead = 4;
        const int count = ALoop->CompCount();
        for (int i = 0; i < count; ++i) {
            if (i + HeaderAhead < count)
                __builtin_prefetch(ALoop->GetComp(i + HeaderAhead));
            if (i + ReadAhead < count)
                if (auto* ahead = Supports<TCaComponent>(ALoop->GetComp(i + ReadAhead)))
                    ahead->PrefetchReportReading();
            if (auto* comp = Supports<TCaComponent>(ALoop->GetComp(i)))
                AddCompRows(comp);
        }
        // Sub-loops get no rows of their own: their components go to the same target, at any
        // depth.
        for (int i = 0; i < ALoop->Count(); ++i)
            if (TCaLoop* sub = ALoop->GetLoop(i))
                AddLoopMembers(sub);
    }

    void AddCompRows(TCaComponent* AComp)
    {
        TSummary* summary = SummaryOf(AComp);
        if (!summary) {
            // Without a summary of its own the component is just a container, so its
            // sub-components are searched instead.
            AddSubCompRows(AComp);
            return;
        }
        for (int i = 0; i < AComp->Count(); ++i) {
            auto* sub = Supports<TCaComponent>(AComp->GetItem(i));
            TCaBasePrjComp* temp = sub ? sub->GetTempComp() : nullptr;
            if (!temp || temp->IsRootComp())
                continue;
            // The sub-component's row is filed by the space type of the parent's summary, so in a
            // budget project it stands in the same group as the parent's row.
            if (TSummary* subSummary = SummaryOf(sub))
                AddRow(*subSummary, summary->Summary);
        }
        AddRow(*summary, summary->Summary);
    }

    // Goes down only through components without a summary and stops at the first one that has it.
    // Each row is filed by the space type of its own summary.
    void AddSubCompRows(TCaComponent* AComp)
    {
        for (int i = 0; i < AComp->Count(); ++i) {
            auto* sub = Supports<TCaComponent>(AComp->GetItem(i));
            if (!sub)
                continue;
            if (TSummary* summary = SummaryOf(sub))
                AddRow(*summary, summary->Summary);
            else
                AddSubCompRows(sub);
        }
    }

    // A row for the summary under the target; in a budget project the target is the loop row
    // in the group of ASpaceOf's space type.
    void AddRow(TSummary& ASummary, TCaCompSummary* ASpaceOf)
    {
        TCaLoopReportItem* target = FTarget;
        if (FBudget) {
            TCaLoopReportItem* group = FRoot->GenSpaceTypeItem(ASpaceOf->GetSpaceType());
            // The space type is not one of the known groups, so the summary gets no row.
            if (!group)
                return;
            target = LoopRowIn(group);
            if (!target)
                return;
        }
        // FindItemByCompSum without reading the target's rows: rows are only placed here, and
        // a target that holds rows stays for the whole build.
        if (ASummary.RowBuild != FSerial) {
            // With a shared read the targets noted earlier belong to a tree that may be gone, so
            // they are dropped before any comparison.
            ASummary.RowBuild = FSerial;
            ASummary.RowTargets.clear();
        }
        // One row per summary and target, however many of its components the loop holds. The
        // search runs from the back, where the newest targets are.
        if (std::find(ASummary.RowTargets.rbegin(), ASummary.RowTargets.rend(), target) != ASummary.RowTargets.rend())
            return;
        auto row = std::make_unique<TCaLoopReportItem>();
        row->SetName(FRead.DisplayNameOf(ASummary));
        row->SetLoopObj(target->GetLoopObj());
        row->SetData(ASummary.Summary);
        // The members, the summary and the loop have to be in place before the total below is
        // asked for.
        row->SetCollectedComponents(FRead.MembersIn(ASummary, FLoopKey));
        if (EmptyOrZero(row->GetTotalQtyWithSumUnit(FRead.SumUnitOf(ASummary, LoopReportSumCode))))
            return;
        (void)target->Add(row.release());
        // Noted only once the row is really placed, so a noted target holds at least one row and
        // is not removed as empty.
        ASummary.RowTargets.push_back(target);
    }

    // The group's row of the current loop, made on the first summary row of the loop in it;
    // none for a loop without a code.
    TCaLoopReportItem* LoopRowIn(TCaLoopReportItem* AGroup)
    {
        for (const auto& [group, row] : FLoopRows)
            if (group == AGroup)
                return row;
        TCaLoopReportItem* row = AGroup->GenLoopItem(FLoopCode);
        if (row)
            row->SetLoopObj(FLoop);
        // A null row is stored as well, so a loop without a code is not tried again for this
        // group.
        FLoopRows.emplace_back(AGroup, row);
        return row;
    }

    // Loop rows that got no summary rows leave their group; empty groups leave the root.
    void DropEmptyLoopRows()
    {
        // Groups and loop rows are made before it is known whether a total comes out, so some can
        // end up empty. Running from the last keeps the indexes valid while groups are removed.
        for (int g = FRoot->Count() - 1; g >= 0; --g) {
            TCaLoopReportItem* group = FRoot->GetRow(g);
            if (TCaLoopReportItem* loopRow = group->GetItemByName(FLoopCode); loopRow && loopRow->Count() == 0)
                (void)group->Remove(loopRow);
            if (group->Count() == 0)
                (void)FRoot->Remove(group);
        }
    }

    TSummary* SummaryOf(TCaComponent* AComp) { return FRead.SummaryOf(AComp, FProject); }

    TCaLoopReportItem* FRoot;
    ICaIDItem* FProject;
    bool FBudget;
    TCaLoopReportRead& FRead;
    const quint64 FSerial;
    TCaLoop* FLoop = nullptr;
    QString FLoopCode;
    TCaLoopReportItem* FTarget = nullptr;
    // Key numbers start at 0, so -1 matches no loop.
    int FLoopKey = -1;
    // The loop rows of the current loop by group, in a budget project.
    std::vector<std::pair<TCaLoopReportItem*, TCaLoopReportItem*>> FLoopRows;
};

// --- TCaLoopReportRead ---------------------------------------------------------------------------

int TCaLoopReportRead::KeyOf(QStringView ALoopKey)
{
    // QHash looks texts up as QStrings only; every key is made once.
    const QString key = ALoopKey.toString();
    const auto it = FKeys.constFind(key);
    if (it != FKeys.cend())
        return it.value();
    // Numbers are given in order of first meeting. Equal texts share a number, so members can be
    // sorted and compared by integers instead of by text.
    const int number = int(FKeys.size());
    FKeys.insert(key, number);
    return number;
}

std::vector<TCaComponent*> TCaLoopReportRead::MembersIn(TSummary& ASummary, int ALoopKey)
{
    // The second criterion keeps the members of one key in the order of the summary.
    const auto before = [](const TKeyedMember& A, const TKeyedMember& B) {
        return A.Key != B.Key ? A.Key < B.Key : A.Order < B.Order;
    };
    if (!ASummary.Indexed) {
        // The index is built once per summary, so a loop changed afterwards does not show up
        // through this read.
        ASummary.Indexed = true;
        const int count = ASummary.Summary->CompCount();
        // The members lie scattered over memory: ask for all of them before reading the first,
        // their headers first, then the rest of what is read.
        QVarLengthArray<TCaComponent*, 64> comps(count);
        for (int i = 0; i < count; ++i)
            __builtin_prefetch(ASummary.Summary->GetComp(i));
        for (int i = 0; i < count; ++i)
            if ((comps[i] = Supports<TCaComponent>(ASummary.Summary->GetComp(i))))
                comps[i]->PrefetchReportReading();
        for (int i = 0; i < count; ++i) {
            TCaComponent* comp = comps[i];
            if (!comp)
                continue;
            const QString text = comp->GetLoopWith(&FLoopTexts);
            // Texts are recognised by the address of their data, which avoids splitting the same
            // shared text again. The copy kept in the entry holds that data alive, so the address
            // is not reused; the length is compared as well.
            auto known = FTextByData.constFind(text.constData());
            int at = known == FTextByData.cend() ? -1 : known.value();
            if (at < 0 || FTexts[size_t(at)].Text.size() != text.size()) {
                at = int(FTexts.size());
                TTextKeys& keys = FTexts.emplace_back();
                keys.Text = text;
                keys.First = int(FTextKeys.size());
                // Files a member under each part of its loop text that ends before a slash, and
                // then under the whole. "电气/WL1/WL1-1" gets the keys "电气", "电气/WL1" and the full
                // text, which yields the same members as InLoop without comparing texts per loop.
                for (qsizetype j = 0; j < text.size(); ++j)
                    if (text[j] == QLatin1Char('/'))
                        FTextKeys.push_back(KeyOf(QStringView(text).left(j)));
                FTextKeys.push_back(KeyOf(text));
                keys.Count = int(FTextKeys.size()) - keys.First;
                FTextByData.insert(text.constData(), at);
            }
            const TTextKeys& keys = FTexts[size_t(at)];
            for (int k = 0; k < keys.Count; ++k)
                ASummary.ByKey.push_back({FTextKeys[size_t(keys.First + k)], i, comp});
        }
        std::sort(ASummary.ByKey.begin(), ASummary.ByKey.end(), before);
    }
    // Order -1 sorts before member 0, so the search lands on the first member of the key. A key
    // without members gives an empty list.
    const TKeyedMember probe{ALoopKey, -1, nullptr};
    auto first = std::lower_bound(ASummary.ByKey.begin(), ASummary.ByKey.end(), probe, before);
    std::vector<TCaComponent*> members;
    for (; first != ASummary.ByKey.end() && first->Key == ALoopKey; ++first)
        members.push_back(first->Comp);
    return members;
}

const QString& TCaLoopReportRead::DisplayNameOf(TSummary& ASummary)
{
    if (!ASummary.DisplayName)
        ASummary.DisplayName = ASummary.Summary->GetDisplayName();
    return *ASummary.DisplayName;
}

const QString& TCaLoopReportRead::SumUnitOf(TSummary& ASummary, const QString& ASumCode)
{
    // One unit is kept, for the code asked for last; another code overwrites the text that the
    // returned reference points to.
    if (!ASummary.SumUnit || ASummary.SumCode != ASumCode) {
        ASummary.SumCode = ASumCode;
        ASummary.SumUnit = ASummary.Summary->GetSumUnitByCode(ASumCode);
    }
    return *ASummary.SumUnit;
}

TCaLoopReportRead::TSummary* TCaLoopReportRead::HeldFor(TCaCompSummary* ASummary)
{
    TSummary*& held = FBySummary[ASummary];
    if (!held) {
        // One entry per summary, whichever way it was found, so its index and row marks are
        // shared. The map keeps the entry's address, so the container must not move its entries as
        // it grows.
        held = &FHeld.emplace_back();
        held->Summary = ASummary;
    }
    return held;
}

// Tries the link kept in the component first and its ID path second. Neither cache has the project
// in its key, so one read must serve one project.
TCaLoopReportRead::TSummary* TCaLoopReportRead::SummaryOf(TCaComponent* AComp, ICaIDItem* AProject)
{
    if (!AProject)
        return nullptr;
    if (TObject* kept = AComp->KeptSummaryLink()) {
        auto link = FByLink.constFind(kept);
        if (link == FByLink.cend()) {
            auto* summary = dynamic_cast<TCaCompSummary*>(kept);
            // The link counts only if the project finds this very object at the summary's path;
            // otherwise the component's own path decides. The outcome is cached either way, so a
            // link is checked once.
            const bool atItsPath = summary && AProject->FindItemByIDPath(summary->GetIDPath()) == summary;
            link = FByLink.insert(kept, atItsPath ? HeldFor(summary) : nullptr);
        }
        if (link.value())
            return link.value();
    }
    const QString path = AComp->GetCompSummaryIDPath();
    if (path.isEmpty())
        return nullptr;
    TPathKey key(path);
    auto it = FSummaries.constFind(key);
    if (it == FSummaries.cend()) {
        auto* summary = dynamic_cast<TCaCompSummary*>(AProject->FindItemByIDPath(path));
        // A path that leads to no summary is stored as null, which spares a second search.
        it = FSummaries.insert(std::move(key), summary ? HeldFor(summary) : nullptr);
    }
    return it.value();
}

// --- TCaBaseLoopReportView -------------------------------------------------------------------------

TCaBaseLoopReportView::TCaBaseLoopReportView() : FRootItem(std::make_unique<TCaLoopReportItem>())
{
    SetSumCode(QStringLiteral("工程量"));
}

TCaBaseLoopReportView::~TCaBaseLoopReportView()
{
    // The rows belong to the root row.
    Clear();
}

void TCaBaseLoopReportView::SetSumCode(const QString& Value)
{
    FSumCode = Value;
    LoopReportSumCode = Value;
}

int TCaBaseLoopReportView::SetDataObject(TObject* ADataObject)
{
    // A refused object leaves the former one in place.
    if (!dynamic_cast<TCaCompSpecList*>(ADataObject))
        return -1;
    FDataObject = ADataObject;
    return 0;
}

int TCaBaseLoopReportView::DataViewBind()
{
    auto* specs = dynamic_cast<TCaCompSpecList*>(FDataObject);
    if (!specs)
        return -1;
    TObject* root = specs->GetRoot();
    auto* prj = Supports<ICaProject>(root);
    const bool budget = prj && prj->PrjIsBudget();
    // The view's list points to rows of the tree, so it is emptied before the rows go.
    Clear();
    FRootItem->Clear();
    // Used when no shared read is set; what it has gathered lasts for this bind.
    TCaLoopReportRead ownRead;
    // Without a project the build adds nothing, and the bind still succeeds with an empty report.
    TBuild build(FRootItem.get(), prj ? Supports<ICaIDItem>(root) : nullptr, budget, FSharedRead ? *FSharedRead : ownRead);
    if (IsNamedSpec(FSpec)) {
        build.AddLoopList(specs->GetLoopListBySpecCode(FSpec));
    } else {
        // A view for any other speciality gathers the loops of all specialities that have no
        // report of their own.
        for (int i = 0; i < specs->Count(); ++i)
            if (TCaCompSpec* spec = specs->GetSpec(i); spec && !IsNamedSpec(spec->GetSpecCode()))
                build.AddLoopList(spec->Looplist());
    }
    ListItem(FRootItem.get());
    return 0;
}

// Lists each row ahead of its children: a loop, its summaries, then the next loop. The root itself
// is left out.
void TCaBaseLoopReportView::ListItem(TCaLoopReportItem* AItem)
{
    for (int i = 0; i < AItem->Count(); ++i) {
        TCaLoopReportItem* row = AItem->GetRow(i);
        FObjectViewList.append(row);
        ListItem(row);
    }
}
