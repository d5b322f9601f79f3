#pragma once
// A system library of line sets made by the test (a combined wire-and-conduit set "BV-SC", a
// cable "YJV") and the program's shipped naming rules, for the loop table's main lines.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "TestSupport.h"
#include <QComboBox>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace viewtest {

using TLineParams = std::vector<std::pair<const char*, const char*>>;

// The library is current while the object lives; so are the shipped naming rules.
class TLineLibrary {
public:
    TLineLibrary() : FOldRules(std::move(AutoNameRuleList))
    {
        SetCurSysCompStore(&FStore);
        AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
        const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir +
                                CaConsts::StrShowRuleDir + CaConsts::AutoNameRuleFile;
        EXPECT_EQ(AutoNameRuleList->LoadFromFile(shipped), 0) << shipped.toStdString();
    }
    ~TLineLibrary()
    {
        AutoNameRuleList = std::move(FOldRules);
        SetCurSysCompStore(nullptr);
    }
    TCaComponentStore& Store() { return FStore; }
    // One component with the parameters (all text, a line unless "数字化类型" says otherwise),
    // or with sub-components (name, parameters).
    TCaSysComponentSet* Add(const char* AName, const char* ASpec, const char* ACategory, const char* ASubClass,
                            const TLineParams& AParams, const std::vector<std::pair<const char*, TLineParams>>& AParts = {})
    {
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(&FStore);
        set->SetName(QString::fromUtf8(AName));
        set->SetCompSpec(QString::fromUtf8(ASpec));
        set->SetCompCategory(QString::fromUtf8(ACategory));
        set->SetCompSubClass(QString::fromUtf8(ASubClass));
        TCaSysComponentSet* raw = set.get();
        EXPECT_GE(FStore.Add(std::move(set)), 0);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(raw);
        comp->SetFName(QString::fromUtf8(AName));
        comp->SetCompDirect(cdHorizontal);
        const bool kindGiven = std::any_of(AParams.begin(), AParams.end(),
                                           [](const auto& P) { return QString::fromUtf8(P.first) == QStringLiteral("数字化类型"); });
        if (!kindGiven)
            AddParams(*comp, {{"数字化类型", "线"}});
        AddParams(*comp, AParams);
        for (const auto& [name, params] : AParts) {
            auto part = std::make_unique<TCaSysComponent>();
            part->SetOwner(comp.get());
            part->SetFName(QString::fromUtf8(name));
            AddParams(*part, params);
            EXPECT_GE(comp->IOwningList::Add(std::move(part)), 0);
        }
        EXPECT_GE(raw->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    // "BV-SC" (parts "BV" with a core count and "SC") and "YJV", of "电气".
    void AddWireAndCable()
    {
        Add("BV-SC", "电气", "配管、配线", "导线-导管", {},
            {{"BV", {{"导线型号", "BV"}, {"根数", "2"}, {"导线规格", "1.5"}, {"芯数", "1"}}},
             {"SC", {{"导管材质", "SC"}, {"导管规格", "15"}}}});
        Add("YJV", "电气", "电缆", "电缆", {{"电缆型号", "YJV"}, {"根数", "1"}, {"电缆规格", "3*10"}, {"最大单芯规格", "10"}});
    }

private:
    static void AddParams(TCaSysComponent& AComp, const TLineParams& AParams)
    {
        for (const auto& [code, expr] : AParams)
            (void)AComp.GetParamList()->AddTestParam(QString::fromUtf8(code), QString::fromUtf8(expr), QString(),
                                                     QStringLiteral("属性"), ptText, pitInput, etEditBox);
    }
    TCaComponentStore FStore;
    std::unique_ptr<TCaAutoNameRuleList> FOldRules;
};

// Picks a role in a table dialog's role row as the user does.
inline void PickRoleIn(QComboBox* ABox, const QString& ARole)
{
    ABox->setCurrentText(ARole);
    emit ABox->textActivated(ARole);
}

} // namespace viewtest
