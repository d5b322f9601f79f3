#pragma once
// A component library in a temporary folder, with library sets whose components carry a
// description and a calculation result (so that they are filed in the system summaries).
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "SetsTestSupport.h"

// A library component of a direction; with ASummary a parameter of the group "计算结果".
inline std::unique_ptr<TCaSysComponent> NewSysComp(TObject* AOwner, const QString& AName, TCaCompDirection ADirect,
                                                   bool ASummary = true)
{
    auto comp = std::make_unique<TCaSysComponent>();
    comp->SetOwner(AOwner);
    comp->SetFName(AName);
    comp->SetCompDirect(ADirect);
    TCaCompParamList* params = comp->GetParamList();
    (void)params->AddTestParam(U("描述"), U("描述文字"), QString(), U("属性"), ptText, pitInput, etEditBox);
    (void)params->AddTestParam(U("图形颜色"), QStringLiteral("16711680"), QString(), U("属性"), ptText, pitInput, etEditBox);
    if (ASummary)
        (void)params->AddTestParam(U("长度"), QStringLiteral("1"), U("米"), U("计算结果"), ptNumber, pitInput, etEditBox);
    return comp;
}

inline TCaSysComponent* AddSysSub(TCaSysComponent& AParent, const QString& AName, bool ASummary = true)
{
    std::unique_ptr<TCaSysComponent> sub = NewSysComp(&AParent, AName, AParent.GetCompDirect(), ASummary);
    TCaSysComponent* raw = sub.get();
    (void)AParent.IOwningList::Add(std::move(sub));
    return raw;
}

// A library set appended to the store, one component per direction.
inline TCaSysComponentSet* AddLibrarySet(TCaComponentStore& AStore, const QString& AName, const QString& ASpec,
                                         std::initializer_list<TCaCompDirection> ADirects)
{
    auto set = std::make_unique<TCaSysComponentSet>();
    set->SetOwner(&AStore);
    set->SetName(AName);
    set->SetCompSpec(ASpec);
    TCaSysComponentSet* raw = set.get();
    EXPECT_GE(AStore.Add(std::move(set)), 0);
    for (TCaCompDirection direct : ADirects)
        (void)raw->Add(NewSysComp(raw, AName, direct));
    return raw;
}

inline TCaSysCompSummaryList* LibrarySummaries(const TCaComponentStore& AStore)
{
    return dynamic_cast<TCaSysCompSummaryList*>(AStore.GetSysCompSummaryList());
}

inline void AddGuideItem(TCaSysCompSummary& ASummary, const QString& AListCode)
{
    auto item = std::make_unique<TCaGuidItem>();
    item->SetOwner(ASummary.GuidItems());
    item->SetListCode(AListCode);
    (void)ASummary.GuidItems()->Add(std::move(item));
}

class LibraryTest : public SetsTest {
protected:
    static void SetUpTestSuite()
    {
        SetsTest::SetUpTestSuite();
        RegisterQuantitiesClasses();
        // The libraries' classification holds a floor list, as in the program.
        RegisterProjectClasses();
    }

    void SetUp() override
    {
        SetsTest::SetUp();
        SetAppPath(Dir.path());
        Store = std::make_unique<TCaComponentStore>();
        Store->SetRootPath(SysDataPath() + CaConsts::UserCompStoreDir);
        Store->SetStorageFileName(CaConsts::CompStore1317File);
    }

    void TearDown() override
    {
        FreeComponentStores();
        Store.reset();
    }

    std::unique_ptr<TCaComponentStore> Store;
};
