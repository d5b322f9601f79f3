// Linking the members of system numbers after reading: 100,000 components named by 200 loops
// (CreateCompRelation), beside a bare loop that looks the same ID paths up in the project's
// index. Membership checks are constant time, so the link stays within a small factor of it.
#include "BenchProject.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include <QBuffer>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kComponents = 100000;
constexpr int kLoops = 200;

using bench::TBenchProject;

// A project with its components and a loop list read from its stored text.
struct TLoopFixture {
    TBenchProject Prj;
    TCaBaseItemList* Comps = nullptr;
    TCaLoopList* Loops = nullptr;
    QStringList Paths;   // every loop's stored paths, loop after loop

    TLoopFixture()
    {
        RegisterComponentClasses();
        RegisterSystemsClasses();
        auto comps = std::make_unique<TCaBaseItemList>();
        comps->SetOwner(&Prj);
        Comps = comps.get();
        (void)Prj.Add(std::move(comps));
        auto loops = std::make_unique<TCaLoopList>();
        loops->SetOwner(&Prj);
        Loops = loops.get();
        (void)Prj.Add(std::move(loops));

        for (int i = 0; i < kLoops; ++i)
            (void)Loops->AddLoop(QStringLiteral("N%1").arg(i + 1));
        for (int i = 0; i < kComponents; ++i) {
            auto comp = std::make_unique<TCaBasePrjComp>();
            comp->SetOwner(Comps);
            Loops->GetLoop(i % kLoops)->AddComp(comp.get());
            (void)Comps->Add(std::move(comp));
        }
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        if (SaveToXMLStream(Loops, &buf) != 0)
            return;
        Loops->Clear();
        SAXReadBytes(buf.data(), Loops);
        for (int i = 0; i < Loops->Count(); ++i)
            Paths << Loops->GetLoop(i)->GetCompIDPathList();
    }
    ~TLoopFixture() { Prj.Clear(); }
};

TLoopFixture& Fixture()
{
    static TLoopFixture fixture;
    return fixture;
}

void BM_CreateCompRelation(benchmark::State& state)
{
    TLoopFixture& f = Fixture();
    for (auto _ : state)
        f.Loops->CreateCompRelation();
    int members = 0;
    for (int i = 0; i < f.Loops->Count(); ++i)
        members += f.Loops->GetLoop(i)->CompCount();
    if (members != kComponents)
        state.SkipWithError("not every component was linked");
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_CreateCompRelation)->Unit(benchmark::kMillisecond);

// The same lookups into a plain vector: the floor any linking has to pay.
void BM_BareIDPathLoop(benchmark::State& state)
{
    TLoopFixture& f = Fixture();
    std::vector<TObject*> found;
    found.reserve(size_t(f.Paths.size()));
    for (auto _ : state) {
        found.clear();
        for (const QString& path : f.Paths)
            found.push_back(f.Prj.FindItemByIDPath(path));
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations() * f.Paths.size());
}
BENCHMARK(BM_BareIDPathLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
