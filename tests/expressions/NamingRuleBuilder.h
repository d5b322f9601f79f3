#pragma once
// Builds naming rules for the tests: entries under a rule or an entry, and the parameter
// items of an entry with their connect signs.
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include <utility>

namespace naming {

inline TCaAutoNameRuleBranch* Entry(IRuleBranch* parent, const char* cond, const char* value)
{
    auto* entry = dynamic_cast<TCaAutoNameRuleBranch*>(
        static_cast<TObject*>(parent->AddBranch(QString::fromUtf8(cond), QString::fromUtf8(value))));
    entry->SetDispName(QString::fromUtf8(value) + QStringLiteral("显示"));
    return entry;
}

// The parameter items: code and the sign written after it.
inline TCaAutoNameRuleBranch* Items(TCaAutoNameRuleBranch* entry,
                                    std::initializer_list<std::pair<const char*, const char*>> leaves)
{
    for (const auto& [code, sign] : leaves) {
        TCaAutoNameRuleBranch* leaf = Entry(entry, "参数项目", code);
        leaf->SetValue(QString::fromUtf8(code));
        leaf->SetConnectSign(QString::fromUtf8(sign));
    }
    return entry;
}

inline TCaAutoNameRule* Rule(TCaAutoNameRuleList& list, const char* spec)
{
    return dynamic_cast<TCaAutoNameRule*>(list.AddItem(QString::fromUtf8(spec), QString::fromUtf8(spec) + QStringLiteral("命名")));
}

} // namespace naming
