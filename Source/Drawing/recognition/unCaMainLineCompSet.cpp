/*
 * Turns the text of a main line into a component set of its own. The letter codes in the text form
 * a key that does not depend on their order, and a library or project set whose name gives the
 * same key serves as the pattern. The numbers after each code are then written into the copy's
 * parameters as expressions, guided by the naming rule of the set. Last, the parameters are
 * recalculated and the set and its parts are renamed from them, so filling, recalculating and
 * naming must stay in that order.
 */
#include "Drawing/recognition/unCaMainLineCompSet.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include <algorithm>
#include <utility>

namespace {

const QString GCount = QStringLiteral("根数");

bool IsAsciiLetter(QChar C) { return (C >= QLatin1Char('A') && C <= QLatin1Char('Z')) || (C >= QLatin1Char('a') && C <= QLatin1Char('z')); }

bool IsNumberChar(QChar C) { return (C >= QLatin1Char('0') && C <= QLatin1Char('9')) || C == QLatin1Char('.'); }

// Wire before conduit before wiring: a main line's parts are told apart in this order.
TCaParamListKind KindOf(const TCaCompParamList& AList)
{
    static const std::pair<TCaParamListKind, std::pair<const char16_t*, const char16_t*>> kinds[] = {
        {plkWire, {u"导线型号", u"导线规格"}},   {plkConduit, {u"导管材质", u"导管规格"}},
        {plkWiring, {u"配线型号", u"配线规格"}}, {plkPipe, {u"配管材质", u"配管规格"}},
        {plkCable, {u"电缆型号", u"电缆规格"}},
    };
    // Both codes of a pair must be present, and the first full pair wins: a list holding wire and
    // conduit parameters counts as wire.
    for (const auto& [kind, codes] : kinds)
        if (AList.GetItemByCode(QString::fromUtf16(codes.first)) && AList.GetItemByCode(QString::fromUtf16(codes.second)))
            return kind;
    return plkNone;
}

void SetExpr(TCaCompParamList& AList, const QString& ACode, const QString& AExpr)
{
    // A list without the code is left as it is, so callers need not check first.
    if (TCaCompParam* param = AList.GetItemByCode(ACode))
        param->SetParamExpr(AExpr);
}

// Odd counts lead with the number of cables; the spec pairs cores and sections: 4*25+1*16.
void CableFill(TCaCompParamList& AList, const QStringList& ANumbers)
{
    // Numbers 4, 25, 1, 16 are even in count and give the spec 4*25+1*16 with 25 as the largest
    // section. With a 2 in front there are five, so 2 becomes the count and the pairs start at
    // index 1.
    qsizetype first = 0;
    if (ANumbers.size() % 2 == 1) {
        SetExpr(AList, GCount, ANumbers.first());
        first = 1;
    }
    QString spec;
    QString largest;
    double most = 0;
    for (qsizetype k = first; k < ANumbers.size(); ++k) {
        const bool section = (k - first) % 2 == 1;
        if (k > first)
            spec += section ? QLatin1Char('*') : QLatin1Char('+');
        spec += ANumbers[k];
        double v = 0;
        // Only the second number of a pair competes, so a core count larger than its section is
        // never taken for the largest. The isEmpty test lets the first section in whatever its
        // value.
        if (section && TryStrToFloat(ANumbers[k], v) && (largest.isEmpty() || v > most)) {
            most = v;
            largest = FloatToStr(v);
        }
    }
    SetExpr(AList, QStringLiteral("电缆规格"), spec);
    SetExpr(AList, QStringLiteral("最大单芯规格"), largest);
}

// The entry's parameters in order take the numbers from ANext on, each one whose result reads
// as a number; a leading count is left alone when ASkipLeadingCount.
void WalkEntry(TCaCompParamList& AList, const TRuleBranch* AEntry, const QStringList& ANumbers, qsizetype ANext,
               bool ASkipLeadingCount)
{
    // Ends when either side runs out: spare numbers are dropped and spare parameters keep their
    // expressions. A null entry changes nothing, which lets callers pass a failed lookup straight
    // in.
    for (int i = 0; AEntry && i < AEntry->BranchCount() && ANext < ANumbers.size(); ++i) {
        const QString code = AEntry->Branch(i)->GetValue();
        if (i == 0 && ASkipLeadingCount && code == GCount)
            continue;
        TCaCompParam* param = AList.GetItemByCode(code);
        double v = 0;
        // ANext moves only when a number is really written. If the entry lists a text parameter
        // and then two numeric ones, 2.5 and 20 pass over the text and land in the two numeric
        // ones.
        if (param && param->GetParamResultValue(v))
            param->SetParamExpr(ANumbers[ANext++]);
    }
}

const TCaRuleBranch* ChildEntry(const TCaRuleBranch* AEntry, const QString& ACode)
{
    TCaRuleBranch* child = nullptr;
    return AEntry && AEntry->GetBranchRuleByCode(ACode, child) ? child : nullptr;
}

bool IsRVWiringSet(const TCaComponentSet& ASet)
{
    const TCaTemplateComponent* first = ASet.GetTemplateComponent(0);
    // The name alone is not enough: the first template must also have no sub-templates, so a
    // combined line with RV in its name is not treated as an RV wiring set.
    return UpperCaseAscii(ASet.GetName()).contains(QLatin1String("RV")) && first && first->Count() == 0;
}

const TCaRuleBranch* NamingBranch(const TCaComponentSet& ASet)
{
    // Descends from the set's speciality to its category and then its subclass, with RV wiring
    // sets using a branch of their own in place of the subclass. Null comes back as soon as one
    // level is missing.
    const TCaAutoNameRule* rule = AutoNameRuleList ? AutoNameRuleList->GetRuleByCode(ASet.GetCompSpec()) : nullptr;
    TCaRuleBranch* category = nullptr;
    if (!rule || !rule->GetBranchRuleByCode(ASet.GetCompCategory(), category))
        return nullptr;
    return ChildEntry(category, IsRVWiringSet(ASet) ? QStringLiteral("RV配线") : ASet.GetCompSubClass());
}

void FillFromSegment(TCaComponentSet& ASet, const QString& ACode, const QString& ASegment, const TCaRuleBranch* ABranch)
{
    const QStringList numbers = MainLineNumbers(ASegment);
    const bool rv = IsRVWiringSet(ASet);
    for (int t = 0; t < ASet.GetTemplateCount(); ++t) {
        TCaTemplateComponent* temp = ASet.GetTemplateComponent(t);
        if (!temp)
            continue;
        if (temp->Count() > 0) {
            for (int s = 0; s < temp->Count(); ++s) {
                TCaTemplateComponent* sub = temp->GetSubTemplate(s);
                // In a combined line the numbers go to the first part whose name holds the code,
                // and the break below leaves later parts alone. The code is upper-cased so that
                // lower-case text still finds its part.
                if (!sub || !sub->GetName().contains(ACode.toUpper()))
                    continue;
                TCaCompParamList& params = *sub->GetParamList();
                const TCaParamListKind kind = KindOf(params);
                if (kind == plkCable)
                    CableFill(params, numbers);
                else
                    WalkEntry(params, ChildEntry(ABranch, ParamListKindCode(kind)), numbers, 0, true);
                break;
            }
            continue;
        }
        TCaCompParamList& params = *temp->GetParamList();
        if (KindOf(params) == plkCable) {
            CableFill(params, numbers);
            continue;
        }
        qsizetype next = 0;
        // With two or more numbers the first is the count: 3 and 2.5 set the count to 3 and the
        // walk starts at 2.5. A single number is not read as a count here and goes to the walk, as
        // do all numbers of an RV wiring set.
        if (numbers.size() >= 2 && !rv) {
            SetExpr(params, GCount, numbers.first());
            next = 1;
        }
        WalkEntry(params, ABranch, numbers, next, false);
    }
}

void ApplyLeadingCount(TCaComponentSet& ASet, const QString& ACount)
{
    const QString cores = QStringLiteral("芯数");
    for (int t = 0; t < ASet.GetTemplateCount(); ++t) {
        TCaTemplateComponent* temp = ASet.GetTemplateComponent(t);
        if (!temp)
            continue;
        if (temp->Count() == 0) {
            // Only lists that have a core-count parameter take the leading count; others keep the
            // count they had.
            if (temp->GetParamList()->GetItemByCode(cores))
                SetExpr(*temp->GetParamList(), GCount, ACount);
            continue;
        }
        for (int s = 0; s < temp->Count(); ++s)
            if (TCaTemplateComponent* sub = temp->GetSubTemplate(s); sub && sub->GetParamList()->GetItemByCode(cores)) {
                SetExpr(*sub->GetParamList(), GCount, ACount);
                // One part per template takes the count, the first that has cores.
                break;
            }
    }
}

// The first run of digits before the first code; empty when none.
QString LeadingCount(const QString& AText, qsizetype ACodeAt)
{
    QString digits;
    for (qsizetype i = 0; i < ACodeAt; ++i) {
        // isDigit also accepts digits of other scripts, so the range test keeps the result to
        // ASCII digits.
        if (AText[i].isDigit() && AText[i].unicode() < 128)
            digits += AText[i];
        else if (!digits.isEmpty())
            break;
    }
    return digits;
}

void RecalcAll(TCaComponentSet& ASet)
{
    for (int t = 0; t < ASet.GetTemplateCount(); ++t)
        if (TCaTemplateComponent* temp = ASet.GetTemplateComponent(t)) {
            RecalcParamList(*temp->GetParamList());
            for (int s = 0; s < temp->Count(); ++s)
                if (TCaTemplateComponent* sub = temp->GetSubTemplate(s))
                    RecalcParamList(*sub->GetParamList());
        }
}

void NameFromParams(TCaComponentSet& ASet)
{
    TCaTemplateComponent* first = ASet.GetTemplateComponent(0);
    if (!first)
        return;
    TCaTemplateParamList list;
    list.AddCompSysInputParam(first);
    const TComponentNameGenerator generator;
    // When the rule yields no name, the set keeps the one it was copied with.
    if (generator.GenComponentNameExpr(&list) && !list.GetAutoName().isEmpty())
        ASet.SetName(list.GetAutoName());
    for (int c = 0; c < list.ChildCount(); ++c) {
        TCaTemplateParamList* child = list.GetChildList(c);
        // A part of a combined line is named by the whole list's rule when its own has none.
        if (!child)
            continue;
        // Read before the generator runs on the child, so the fallback is at hand if that run
        // gives no name.
        const QString part = child->GetAutoNameBy();
        if (!generator.GenComponentNameExpr(child) || child->GetAutoName().isEmpty())
            child->SetAutoName(part);
    }
    // Parts are looked up in the list built from the first template; one with no entry there, or
    // with an empty name, keeps its present name.
    for (int t = 0; t < ASet.GetTemplateCount(); ++t)
        if (TCaTemplateComponent* temp = ASet.GetTemplateComponent(t))
            for (int s = 0; s < temp->Count(); ++s)
                if (TCaTemplateComponent* sub = temp->GetSubTemplate(s))
                    if (const TCaTemplateParamList* child = list.FindItemByComp(sub); child && !child->GetAutoName().isEmpty())
                        sub->SetName(child->GetAutoName());
}

} // namespace

QStringList MainLineCodes(const QString& AText, const QStringList& ALayCodes)
{
    QStringList codes;
    for (qsizetype i = 0; i < AText.size();) {
        if (!IsAsciiLetter(AText[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < AText.size() && IsAsciiLetter(AText[end]))
            ++end;
        const QString run = AText.mid(i, end - i);
        const bool laying = std::any_of(ALayCodes.begin(), ALayCodes.end(), [&run](const QString& C) { return SameText(C, run); });
        // Single letters and laying codes are not parts of the line. With WC among the laying
        // codes, "BYJ-3*2.5-SC20-WC" gives BYJ and SC, in text order and with repeats kept.
        if (run.size() >= 2 && !laying)
            codes << run;
        i = end;
    }
    return codes;
}

QString GetMainLineKey(const QString& AText, const QStringList& ALayCodes, QStringList* ACodes)
{
    const QStringList codes = MainLineCodes(AText, ALayCodes);
    if (ACodes)
        *ACodes = codes;
    // Sorting a copy makes "SC,BYJ" and "BYJ,SC" the same key, while ACodes keeps the text order
    // that MainLineSegment needs to find where a segment ends.
    QStringList sorted = codes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& A, const QString& B) { return CompareText(A, B) < 0; });
    return sorted.join(QLatin1Char(','));
}

QString MainLineSegment(const QString& AText, const QStringList& ACodes, int AIndex)
{
    if (AIndex < 0 || AIndex >= ACodes.size())
        return QString();
    const qsizetype at = AText.indexOf(ACodes[AIndex]);
    if (at < 0)
        return QString();
    const qsizetype start = at + ACodes[AIndex].size();
    // The next code is sought only after this one. In "BYJ-3*2.5-SC20-WC" with codes BYJ and SC,
    // index 0 gives "-3*2.5-" and index 1 runs to the end of the text, "20-WC".
    qsizetype end = AIndex + 1 < ACodes.size() ? AText.indexOf(ACodes[AIndex + 1], start) : -1;
    if (end < 0)
        end = AText.size();
    return AText.mid(start, end - start);
}

// Numbers stay as text, so "2.50" is passed on as written. The segment "-3*2.5-" gives 3 and 2.5,
// as other characters only separate numbers.
QStringList MainLineNumbers(const QString& ASegment)
{
    QStringList numbers;
    QString run;
    for (const QChar c : ASegment) {
        if (IsNumberChar(c)) {
            run += c;
            continue;
        }
        double v = 0;
        if (!run.isEmpty() && TryStrToFloat(run, v)) {
            numbers << run;
            run.clear();
        }
    }
    // A number at the very end has no separator to close it; without this step the segment "20"
    // would give nothing.
    if (!run.isEmpty())
        numbers << run;
    return numbers;
}

void RecalcParamList(TCaCompParamList& AList)
{
    // Marked as not calculated so that Calc works from the new expressions. The catch covers one
    // list at a time, so a failing list does not keep RecalcAll from the rest.
    AList.SetCalced(false);
    try {
        (void)AList.Calc();
    } catch (const ECaException&) {
        // A parameter that cannot be calculated yet shows its error where it is shown.
    }
}

// The caller owns the result. Null means no project, no codes in the text, no matching set, or a
// matching library set that could not be copied.
std::unique_ptr<TCaComponentSet> GetCompSetByMainLine(const QString& AText, const QStringList& ALayCodes,
                                                      TCaProject* AProject)
{
    QStringList codes;
    const QString key = GetMainLineKey(AText, ALayCodes, &codes);
    if (!AProject || codes.isEmpty())
        return nullptr;
    const QString spec = AProject->GetCurPrjSpec();
    // Names go through the same key function and laying codes as the text, so the order of parts
    // does not matter, but the speciality must equal the project's current one.
    const auto matches = [&](const QString& AName, const QString& ASpec) {
        return ASpec == spec && SameText(GetMainLineKey(AName, ALayCodes), key);
    };
    auto* projectSets = dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList());
    auto set = std::make_unique<TCaComponentSet>();
    set->SetOwner(projectSets);
    bool found = false;
    // The first match wins: system store, then user store, and the project's own sets only if
    // neither has one.
    for (TCaComponentStore* store : {CurSysCompStore(), CurUserCompStore()}) {
        for (int i = 0; store && !found && i < store->Count(); ++i) {
            TCaSysComponentSet* library = store->GetSet(i);
            if (!library || !matches(library->GetName(), library->GetCompSpec()))
                continue;
            try {
                set->AssignSysCompSet(library);
            } catch (const ECaException&) {
                return nullptr;   // a library set without components makes no set
            }
            found = true;
        }
        if (found)
            break;
    }
    for (int i = 0; !found && projectSets && i < projectSets->Count(); ++i) {
        TCaComponentSet* own = projectSets->GetSet(i);
        if (own && matches(own->GetName(), own->GetCompSpec())) {
            set->Assign(own);
            set->Clear();
            found = true;
        }
    }
    if (!found)
        return nullptr;
    // Without a naming branch no segment is filled in and the copied expressions stay, but the
    // leading count is still applied.
    const TCaRuleBranch* branch = NamingBranch(*set);
    const qsizetype firstAt = AText.indexOf(codes.first());
    for (int k = 0; k < codes.size(); ++k) {
        if (branch)
            FillFromSegment(*set, codes[k], MainLineSegment(AText, codes, k), branch);
        // Runs after the first segment is filled, so the number before the first code replaces a
        // count taken from that segment. In "2YJV-4*25+1*16" the leading 2 becomes the count and
        // the segment supplies the spec.
        if (k == 0 && firstAt > 0)
            ApplyLeadingCount(*set, LeadingCount(AText, firstAt));
    }
    // Must follow the last fill and come before naming, so that names are built from lists
    // calculated with the new expressions.
    RecalcAll(*set);
    NameFromParams(*set);
    return set;
}
