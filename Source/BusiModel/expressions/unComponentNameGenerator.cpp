/*
 * Builds a component type's automatic name by walking a rule tree from speciality to category to
 * subclass and joining parameter texts in the order of the rule's leaves. GenComponentNameExpr
 * picks the entry: it tries the category entry first, then either the combined route or the
 * subclass entry. BuildName turns one entry and one parameter list into text. On the combined
 * route, ParamListKind and ParamListKindCode turn a list's parameters into the code of the rule
 * branch to use. The rule list is shared by the whole process and must be set up before a name can
 * be made.
 */
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/expressions/unCaTemplateParamIntf.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {

const QString ParamItemsCond = QStringLiteral("参数项目");
const QString CountCode = QStringLiteral("根数");
const QString CombinedSubClass = QStringLiteral("组合管线");

// Presence is what counts: a parameter whose expression is empty still satisfies the test. The
// list must not be null.
bool HasParams(const ICaTemplateParamList* List, std::initializer_list<const char*> Codes)
{
    for (const char* code : Codes)
        if (!List->FindParam(QString::fromUtf8(code)))
            return false;
    return true;
}

QString ParamText(const ICaTemplateParamList* List, const QString& Code)
{
    const ICaCompSysInputParam* param = List->FindParam(Code);
    return param ? param->GetParamExpr() : QString();
}

// Whether a count of the kind's parameter set is left out of the name.
bool SkipCount(TCaParamListKind Kind, const QString& Text)
{
    // The test is on exact text. A count of "1" is kept for wire and cable but dropped for wiring,
    // conduit and pipe, while "1.0" is kept for all five. For plkNone even an empty count goes
    // through.
    switch (Kind) {
    case plkWire:
    case plkCable: return Text.isEmpty() || Text == QLatin1String("0");
    case plkWiring:
    case plkConduit:
    case plkPipe: return Text.isEmpty() || Text == QLatin1String("0") || Text == QLatin1String("1");
    default: return false;
    }
}

// A null entry fails the first cast, so calls can be chained: a missing parent gives a missing
// child, which BuildName then refuses.
const TCaAutoNameRuleBranch* ChildEntry(const TRuleBranch* Entry, const QString& Code)
{
    auto* branch = dynamic_cast<const TCaRuleBranch*>(Entry);
    TCaRuleBranch* child = nullptr;
    if (!branch || !branch->GetBranchRuleByCode(Code, child))
        return nullptr;
    return dynamic_cast<const TCaAutoNameRuleBranch*>(child);
}

} // namespace

TCaParamListKind ParamListKind(const ICaTemplateParamList* AParamList)
{
    if (!AParamList)
        return plkNone;
    // The order decides when a list fits several kinds: one holding both the wire pair and the
    // conduit pair is plkWire.
    if (HasParams(AParamList, {"导线型号", "导线规格"}))
        return plkWire;
    if (HasParams(AParamList, {"配线型号", "配线规格"}))
        return plkWiring;
    if (HasParams(AParamList, {"导管材质", "导管规格"}))
        return plkConduit;
    if (HasParams(AParamList, {"配管材质", "配管规格"}))
        return plkPipe;
    if (HasParams(AParamList, {"电缆型号", "电缆规格"}))
        return plkCable;
    return plkNone;
}

// GenCombinedName uses these texts as branch codes in the rule tree, so they must match the codes
// in the rules exactly as BranchRuleByCode looks them up.
QString ParamListKindCode(TCaParamListKind AKind)
{
    switch (AKind) {
    case plkWire: return QStringLiteral("导线");
    case plkWiring: return QStringLiteral("配线");
    case plkConduit: return QStringLiteral("导管");
    case plkPipe: return QStringLiteral("配管");
    case plkCable: return QStringLiteral("电缆");
    default: return QString();
    }
}

bool TComponentNameGenerator::BuildName(const ICaTemplateParamList* AParamList, const TRuleBranch* AEntry,
                                        bool AllowCounts, QString& AName)
{
    if (!AParamList || !AEntry)
        return false;
    // The first child's branch name tells whether the children are parameter items. An entry that
    // branches further, for example by subclass, is refused here, and the caller goes one level
    // deeper.
    if (AEntry->GetBranchName(0) != ParamItemsCond)
        return false;
    const TCaParamListKind kind = ParamListKind(AParamList);
    QString name;
    QString pending;
    QString lastText;
    QString lastSign;
    bool cableCount = false;
    for (int i = 0; i < AEntry->BranchCount(); ++i) {
        auto* leaf = dynamic_cast<const TCaAutoNameRuleBranch*>(AEntry->Branch(i));
        if (!leaf)
            continue;
        const QString code = leaf->GetValue();
        QString text;
        if (SameText(code, CountCode)) {
            const ICaCompSysInputParam* param = AParamList->FindParam(code);
            // A skipped count leaves pending alone, so the sign of the leaf before it still
            // applies. With leaves A "-", count "*", B, dropping the count passes "-" as the
            // separator before B, not "*".
            if (!AllowCounts || !param)
                continue;
            text = param->GetParamExpr();
            if (SkipCount(kind, text))
                continue;
            // Remembered for a later specification leaf, so the count's leaf has to come before it
            // in the rule for the bracket to be closed.
            if (kind == plkCable)
                cableCount = true;
        } else {
            const ICaCompSysInputParam* param = AParamList->FindParam(code);
            // One missing parameter rejects the whole entry, and AName keeps its old value. A
            // parameter that is present but empty does not reject it.
            if (!param)
                return false;
            text = param->GetParamExpr();
            if (!text.isEmpty()) {
                if (code == QStringLiteral("风管壁厚H") || code == QStringLiteral("保温厚度"))
                    text += param->GetUnits();
                else if (code == QStringLiteral("电缆规格") && cableCount)
                    text += QLatin1Char(')');
            }
        }
        name = JoinStrings({name, text}, pending, false);
        // The sign belongs after this leaf, so it is held back until the next text is joined.
        pending = leaf->GetConnectSign();
        lastText = text;
        lastSign = pending;
    }
    // The last sign has no following text to bring it in. It is added only if the last leaf used
    // gave visible text, so a name does not end in a sign that follows nothing.
    if (!lastSign.isEmpty() && !Trim(lastText).isEmpty())
        name += lastSign;
    AName = name;
    return true;
}

bool TComponentNameGenerator::GenCombinedName(ICaTemplateParamList* AParamList, const TRuleBranch* ACategoryEntry) const
{
    // The loop below reads AutoName back to append to it, so text from an earlier run would
    // otherwise end up in front of the new name.
    AParamList->SetAutoName(QString());
    AParamList->SetAutoNameBy(QString());
    bool named = false;
    if (AParamList->ChildCount() > 0) {
        // With children, the branch is found by the list's own subclass and then by each child's
        // kind. Without children, the kind is looked up directly under the category.
        const TCaAutoNameRuleBranch* subEntry = ChildEntry(ACategoryEntry, AParamList->GetCompSubClass());
        for (int i = 0; i < AParamList->ChildCount(); ++i) {
            ICaTemplateParamList* child = AParamList->GetChild(i);
            const QString kindCode = ParamListKindCode(ParamListKind(child));
            // ParamListKind accepts null and answers plkNone, so testing the child after that call
            // is still in time.
            if (!child || kindCode.isEmpty())
                continue;
            QString part;
            // A child without a fitting rule is left out and the others are still joined: parts
            // "X", none, "Y" give "X+Y".
            if (!BuildName(child, ChildEntry(subEntry, kindCode), true, part))
                continue;
            const QString whole = AParamList->GetAutoName();
            AParamList->SetAutoName(whole.isEmpty() ? part : whole + QLatin1Char('+') + part);
            child->SetAutoNameBy(part);
            AParamList->SetAutoNameBy(AParamList->GetAutoName());
            named = true;
        }
    } else {
        QString name;
        const QString kindCode = ParamListKindCode(ParamListKind(AParamList));
        if (!kindCode.isEmpty() && BuildName(AParamList, ChildEntry(ACategoryEntry, kindCode), false, name)) {
            AParamList->SetAutoName(name);
            named = true;
        }
    }
    return named;
}

bool TComponentNameGenerator::GenComponentNameExpr(ICaTemplateParamList* AParamList) const
{
    TCaAutoNameRuleList* rules = AutoNameRuleList.get();
    if (!AParamList || !rules)
        return false;
    const QString spec = AParamList->GetCompSpec();
    const QString category = AParamList->GetCompCategory();
    QString subClass = AParamList->GetCompSubClass();
    // Wiring whose model contains "RV" in either case is looked up under its own subclass, so
    // "rvs" counts too. The combined subclass is exempt because it must still reach
    // GenCombinedName below.
    if (UpperCaseAscii(ParamText(AParamList, QStringLiteral("配线型号"))).contains(QLatin1String("RV")) &&
        subClass != CombinedSubClass)
        subClass = QStringLiteral("RV配线");

    auto* rule = dynamic_cast<TCaAutoNameRule*>(rules->GetAutoNameRuleHashTable(nullptr, spec, QString(), QString()));
    if (!rule)
        return false;
    auto* categoryEntry = dynamic_cast<TCaRuleBranch*>(rules->GetAutoNameRuleHashTable(rule, spec, category, QString()));
    if (!categoryEntry)
        return false;

    QString name;
    // If the category entry lists parameter items itself, its name wins and the subclass is not
    // consulted.
    bool built = BuildName(AParamList, categoryEntry, false, name);
    if (!built && dynamic_cast<TCaAutoNameRuleBranch*>(categoryEntry)) {
        if (SameText(subClass, QStringLiteral("导线-导管")) || SameText(subClass, CombinedSubClass) ||
            SameText(subClass, QStringLiteral("电缆导管")))
            return GenCombinedName(AParamList, categoryEntry);
        const TRuleBranch* entry =
            dynamic_cast<TCaRuleBranch*>(rules->GetAutoNameRuleHashTable(categoryEntry, spec, category, subClass));
        // Cable trays branch once more, by the parameters present. The list's own subclass is
        // tested, not the local one that may have been replaced. If the chosen branch does not
        // exist, entry becomes null and no name is built; if neither parameter set is complete,
        // the subclass entry itself is tried.
        if (entry && spec == QStringLiteral("电气") && category == QStringLiteral("电缆桥架") &&
            AParamList->GetCompSubClass() == QStringLiteral("桥架") && dynamic_cast<const TCaAutoNameRuleBranch*>(entry)) {
            if (HasParams(AParamList, {"构件类型", "托盘高度", "托盘宽度"}))
                entry = ChildEntry(entry, QStringLiteral("托盘"));
            else if (HasParams(AParamList, {"构件类型", "桥架高度", "桥架宽度"}))
                entry = ChildEntry(entry, QStringLiteral("桥架"));
        }
        built = entry && BuildName(AParamList, entry, false, name);
    }
    if (!built)
        return false;
    AParamList->SetAutoName(name);
    AParamList->SetAutoNameBy(name);
    return true;
}
