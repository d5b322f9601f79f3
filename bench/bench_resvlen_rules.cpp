// Re-applying edited reserved-length rules (UpdateResvLenRule) to a project of 100,000
// components and a few sets, with the shared progress window counting every component and set,
// beside the same calls without the window. The window's steps must stay a small part of the
// work: less than half again.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/ui/unFoundationUi.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kComponents = 100000;

TCaProject& Project()
{
    static TCaProject* project = [] {
        RegisterGeometryClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        RegisterProjectClasses();
        auto* prj = new TCaProject;
        prj->SetCurPrjSepc(QStringLiteral("电气"));
        for (int i = 0; i < kComponents; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->SetOwner(prj->GetCaComponentList());
            (void)prj->GetCaComponentList()->IOwningList::Add(std::move(comp));
        }
        auto* sets = static_cast<TCaComponentSetList*>(prj->GetComponentSetList());
        for (const char16_t* subClass : { u"电缆", u"电缆导管", u"接地装置", u"避雷装置", u"电气配管" }) {
            auto set = std::make_unique<TCaComponentSet>();
            set->SetCompSpec(QStringLiteral("电气"));
            set->SetCompSubClass(QString::fromUtf16(subClass));
            set->SetOwner(sets);
            sets->Add(set.release());
        }
        return prj;
    }();
    return *project;
}

void BM_UpdateResvLenRuleWithProgress(benchmark::State& state)
{
    TCaProject& prj = Project();
    for (auto _ : state)
        prj.UpdateResvLenRule(true);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_UpdateResvLenRuleWithProgress)->Unit(benchmark::kMillisecond);

void BM_UpdateResvLenRuleWithoutProgress(benchmark::State& state)
{
    TCaProject& prj = Project();
    for (auto _ : state)
        prj.UpdateResvLenRule(false);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_UpdateResvLenRuleWithoutProgress)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's own progress window behind the busy routines.
    InstallFoundationUi();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
