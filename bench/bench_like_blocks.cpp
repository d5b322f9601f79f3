// Gathering the like blocks of a sample over a drawing of 200,000 entities (a quarter of them
// block references of 50 names), against a bare loop comparing the same block names in the
// same run.
#include "BenchCpuSteal.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Builds one synthetic drawing in memory, shared by both benchmarks, and times the library's
// gathering of like blocks against a hand-written scan for the same sample. Both report how many
// entities they found as "like", so the two counts can be compared along with the times. The
// drawing is built before the first timed run and neither benchmark changes it.
constexpr int EntityCount = 200000;

struct TDrawing {
    TsgDXFConverter Conv;
    TsgDXFEntity* Sample = nullptr;
    TDrawing()
    {
        TsgDXFLayer* layer = Conv.LayerByName(QStringLiteral("0"));
        std::vector<TsgDXFBlock*> blocks;
        for (int b = 0; b < 50; ++b) {
            auto block = std::make_unique<TsgDXFBlock>();
            block->Name = QStringLiteral("设备%1").arg(b);
            // The converter takes the block over; the raw pointer it returns is kept for the
            // inserts made below.
            blocks.push_back(Conv.AddBlock(std::move(block)));
        }
        for (int i = 0; i < EntityCount; ++i) {
            std::unique_ptr<TsgDXFEntity> e;
            if (i % 4 == 0) {
                auto ins = std::make_unique<TsgDXFInsert>();
                // Inserts take the names in turn: i = 0, 4, 8 give blocks 0, 1, 2, and i = 200 is
                // back at block 0. The 50,000 inserts thus spread to 1,000 per name.
                TsgDXFBlock* b = blocks[size_t(i / 4) % blocks.size()];
                ins->SetBlock(b);
                ins->BlockName = b->Name;
                // Integer division makes rows of 1,000 entities: i = 2004 lands at (4, 2).
                ins->Point = {double(i % 1000), double(i / 1000), 0};
                e = std::move(ins);
            } else if (i % 4 == 1) {
                auto c = std::make_unique<TsgDXFCircle>();
                c->Radius = 5;
                e = std::move(c);
            } else {
                auto l = std::make_unique<TsgDXFLine>();
                l->Point1 = {10, 10, 0};
                e = std::move(l);
            }
            e->SetLayer(layer);
            TsgDXFEntity* added = Conv.AddEntity(std::move(e));
            // The first insert, i = 0, becomes the sample. Taking it only from this branch is what
            // makes the cast to TsgDXFInsert in BM_BareNameLoop valid.
            if (!Sample && i % 4 == 0)
                Sample = added;
        }
    }
};

TDrawing& Drawing()
{
    // Built on the first call and kept until the process exits, so the sample pointer stays usable
    // across benchmarks.
    static TDrawing d;
    return d;
}

void BM_SelectLikeInserts(benchmark::State& state)
{
    TDrawing& d = Drawing();
    size_t n = 0;
    for (auto _ : state) {
        std::vector<TsgDXFEntity*> like = TCaImageCADOper::SelectLikeInserts(d.Conv, d.Sample);
        n = like.size();
        benchmark::DoNotOptimize(like.data());
    }
    state.counters["like"] = double(n);
}
BENCHMARK(BM_SelectLikeInserts)->Unit(benchmark::kMillisecond);

// The floor: the same walk and name comparison, no kind tests.
void BM_BareNameLoop(benchmark::State& state)
{
    TDrawing& d = Drawing();
    const QString name = static_cast<TsgDXFInsert*>(d.Sample)->BlockName;
    size_t n = 0;
    for (auto _ : state) {
        // A fresh vector each pass keeps the cost of growing the result in the measured time.
        std::vector<TsgDXFEntity*> like;
        const int count = d.Conv.GetCount(csEntities);
        for (int i = 0; i < count; ++i) {
            TsgDXFEntity* e = d.Conv.GetEntity(csEntities, i);
            // The type test must stay ahead of the cast, since the drawing also holds circles and
            // lines.
            if (e->Visible() && e->EntType() == ceInsert && static_cast<TsgDXFInsert*>(e)->BlockName == name)
                like.push_back(e);
        }
        n = like.size();
        benchmark::DoNotOptimize(like.data());
    }
    state.counters["like"] = double(n);
}
BENCHMARK(BM_BareNameLoop)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Builds the drawing here, so that its cost does not fall into the first benchmark that asks
    // for it.
    Drawing();
    return benchsteal::RunAndPrintSteal();
}
