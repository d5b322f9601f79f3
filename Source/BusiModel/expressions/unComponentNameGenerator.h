#pragma once
// Automatic names of component types: the naming rule of the type's speciality, category
// and subclass lists the input parameters that make the name and the signs that join them.
#include "BusiModel/foundation/unObject.h"
#include <QString>

struct ICaTemplateParamList;
class TRuleBranch;

// The kinds of parameter sets, recognised by the parameters they have.
enum TCaParamListKind : quint8 { plkNone, plkWire, plkWiring, plkConduit, plkPipe, plkCable };

// The first kind whose two parameters the list has (wire, wiring, conduit, pipe, cable).
TCaParamListKind ParamListKind(const ICaTemplateParamList* AParamList);
// "导线", "配线", "导管", "配管", "电缆"; "" for none.
QString ParamListKindCode(TCaParamListKind AKind);

// Applies the process-wide naming rules (AutoNameRuleList) to one parameter set. No state.
class TComponentNameGenerator : public TObject {
public:
    TComponentNameGenerator() = default;

    // Names the list: true with the name in its AutoName and AutoNameBy (for combined
    // pipelines the parts' names, joined with "+"); false, with nothing changed, without a
    // list, without the rule list or when no rule applies.
    bool GenComponentNameExpr(ICaTemplateParamList* AParamList) const;
    // The name an entry gives the list: each leaf names a parameter and the sign written
    // after it. False when the entry's children are not parameter items or a named
    // parameter (other than "根数") is missing. Counts ("根数") only when AllowCounts.
    static bool BuildName(const ICaTemplateParamList* AParamList, const TRuleBranch* AEntry, bool AllowCounts,
                          QString& AName);

private:
    bool GenCombinedName(ICaTemplateParamList* AParamList, const TRuleBranch* ACategoryEntry) const;
};
