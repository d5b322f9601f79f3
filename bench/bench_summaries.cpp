// Filing 100,000 components of 5,000 kinds into summaries, the totals of all summaries after
// they are marked for recalculation, and writing and reading the summary list and the bill
// list that its lines feed; each beside a bare baseline in the same run (a hash of the
// components by name and key; a plain sum of the components' results; a bare expat pass over
// the written text). Targets: filing under 1 s, totals under 300 ms, reading within 3 times
// the expat pass.
#include "BenchProject.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include <QBuffer>
#include <QHash>
#include <benchmark/benchmark.h>
#include <expat.h>
#include <limits>

namespace {

// 100,000 components over 5,000 kinds make 20 components of each kind, because the names given in
// Data() repeat after every 5,000 components.
constexpr int kComponents = 100000;
constexpr int kKinds = 5000;

// The benchmark root with what the project interface asks beyond it.
class TSummaryBenchProject : public bench::TBenchProject {
public:
    // Clear() is called in this destructor while the object is still a TSummaryBenchProject, so
    // virtual calls made during the clearing still reach the overrides below. Once the base
    // destructor runs, they no longer would.
    ~TSummaryBenchProject() override { Clear(); }
    QString GetEXEVer() const override { return QStringLiteral("V2.5.0"); }
    QString GetFileVersion() const override { return QStringLiteral("1.00.0022"); }
    bool PrjIsBudget() const override { return false; }
    TObject* GetSameLoop(TObject*) const override { return nullptr; }
    void SetCurPrjSepc(const QString&) override { }
    void BeforeSysCompSummartDel() override { }
    void NotifyLoopChange() override { }
    TObject* GetCaPrjSurvey() const override { return nullptr; }
    TObject* GetCADBufferList() const override { return nullptr; }
    TObject* GetSpecLoopList(const QString&) const override { return nullptr; }
    QString GetCostPattern() const override { return QStringLiteral("清单"); }
    void NotifyStopUpdateFrm() override { }
};

// Prj takes the components and both lists over through Insert. The other members are plain
// pointers to those objects and hold only as long as Prj keeps them.
struct TData {
    TSummaryBenchProject Prj;
    std::vector<TCaComponent*> Comps;
    TCaCompSummaryList* Summaries = nullptr;
    TCaQDDEItemList* Bills = nullptr;
};

// The scene is built on the first call and shared from then on. The library may call a benchmark
// function several times while it looks for an iteration count, and the static pointer keeps those
// calls from building 100,000 components again. The benchmarks call this ahead of their timed
// loops, so the building isn't measured.
TData& Data()
{
    static TData* d = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterBillsClasses();
        RegisterQuantitiesClasses();
        auto* data = new TData;
        for (int i = 0; i < kComponents; ++i) {
            auto comp = std::make_unique<TCaComponent>();
            comp->SetOwner(&data->Prj);
            TCaCompParamList* params = comp->GetParamList();
            // The quantity runs from 1 to 7: component 6 gets "7" and component 7 gets "1" again.
            // As 5,000 isn't a multiple of 7, the members of one kind differ: components 0, 5000
            // and 10000, all of kind 0, get 1, 3 and 5.
            const int index = params->AddTestParam(ParamCodeQuantity, QString::number(1 + i % 7), QStringLiteral("m"),
                                                   ParamGroupCalcResult, ptNumber, pitCommon, etEditBox);
            params->GetParam(index)->SetName(ParamCodeQuantity);
            params->GetParam(index)->SetIsChecked(true);
            comp->SetName(QStringLiteral("构件%1").arg(i % kKinds));
            // The key is the same for every component, so the name alone tells the kinds apart.
            comp->SetSummaryUniqueKey(QStringLiteral("key"));
            (void)comp->Calc();
            // The plain pointer is stored before the move below, which leaves comp empty.
            data->Comps.push_back(comp.get());
            data->Prj.Insert(-1, std::move(comp));
        }
        auto summaries = std::make_unique<TCaCompSummaryList>();
        summaries->SetOwner(&data->Prj);
        data->Summaries = summaries.get();
        data->Prj.Insert(-1, std::move(summaries));
        auto bills = std::make_unique<TCaQDDEItemList>();
        bills->SetOwner(&data->Prj);
        data->Bills = bills.get();
        data->Prj.Insert(-1, std::move(bills));
        for (TCaComponent* comp : data->Comps)
            data->Summaries->UpdateData(comp, false);
        for (int s = 0; s < data->Summaries->Count(); ++s) {
            auto bill = std::make_unique<TCaListing>();
            // The number is padded to five digits, which keeps the codes distinct and equally
            // long: summary 42 gives 030400042.
            bill->SetCode(QStringLiteral("0304%1").arg(s, 5, 10, QLatin1Char('0')));
            bill->SetUnits(QStringLiteral("m"));
            // The pointer is kept because release() below hands the bill over and leaves bill
            // null, while the summary's line still has to be created from that same bill.
            TCaListing* raw = bill.get();
            (void)data->Bills->AddListing(bill.release());
            TCaCompSummary* summary = data->Summaries->GetSummary(s);
            // If no line is created, the summary simply goes without one and the loop carries on.
            if (TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(raw))
                line->AssignSumCode(ParamCodeQuantity);
        }
        return data;
    }();
    return *d;
}

// Each pass files the same components into a new, empty list. Resetting the components before it
// and emptying the list after it happen with the clock stopped, so the measured part is the
// 100,000 calls of UpdateData.
void BM_FileComponents(benchmark::State& state)
{
    TData& d = Data();
    // The components go back to the project's summaries afterwards.
    std::vector<QString> paths;
    for (TCaComponent* comp : d.Comps)
        paths.push_back(comp->GetCompSummaryIDPath());
    for (auto _ : state) {
        state.PauseTiming();
        // Every pass has to start from the same state. Without this, the second pass would meet
        // the paths the first one left on the components.
        for (TCaComponent* comp : d.Comps)
            comp->SetCompSummaryIDPath(QString());
        state.ResumeTiming();
        TCaCompSummaryList list;
        for (TCaComponent* comp : d.Comps)
            list.UpdateData(comp, true);
        benchmark::DoNotOptimize(list.Count());
        state.PauseTiming();
        // The list is emptied while the clock is stopped. Its destructor runs at the end of the
        // pass, after timing has resumed, and then has no summaries left to free.
        list.Clear();
        state.ResumeTiming();
    }
    // The paths were saved in the order of Comps, so the same index puts each one back on its own
    // component. The later benchmarks share these components and need them as Data() left them.
    for (size_t i = 0; i < d.Comps.size(); ++i)
        d.Comps[i]->SetCompSummaryIDPath(paths[i]);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
// The count is fixed at three passes, since each one also does much untimed work on all 100,000
// components.
BENCHMARK(BM_FileComponents)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Bare_HashByNameAndKey(benchmark::State& state)
{
    TData& d = Data();
    for (auto _ : state) {
        QHash<QString, std::vector<TCaComponent*>> groups;
        // The separator keeps name and key apart in the joined text. Without it, name "ab" with
        // key "c" and name "a" with key "bc" would fall into one group.
        for (TCaComponent* comp : d.Comps)
            groups[comp->GetName() + QLatin1Char('\x1f') + comp->GetSummaryUniqueKey()].push_back(comp);
        benchmark::DoNotOptimize(groups.size());
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_Bare_HashByNameAndKey)->Unit(benchmark::kMillisecond);

void BM_TotalQtyAfterMarking(benchmark::State& state)
{
    TData& d = Data();
    qsizetype length = 0;
    for (auto _ : state) {
        // The marking is repeated in every pass and is part of the measured time, so each pass
        // asks for totals that have just been marked, not for those the previous pass left.
        d.Summaries->SetCalcQtyFlag();
        // The length starts again at zero, so the counter after the loop describes a single pass,
        // however many were run.
        length = 0;
        for (int s = 0; s < d.Summaries->Count(); ++s)
            length += d.Summaries->GetSummary(s)->TotalQty().size();
        benchmark::DoNotOptimize(length);
    }
    state.counters["summaries"] = d.Summaries->Count();
    state.counters["text_chars"] = double(length);
}
BENCHMARK(BM_TotalQtyAfterMarking)->Unit(benchmark::kMillisecond);

void BM_Bare_SumOfResults(benchmark::State& state)
{
    TData& d = Data();
    for (auto _ : state) {
        double sum = 0;
        for (TCaComponent* comp : d.Comps)
            sum += comp->GetTotalCalcResult(ParamCodeQuantity).toDouble();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Bare_SumOfResults)->Unit(benchmark::kMillisecond);

// The object is written into memory, so no disk time enters the results. The returned byte array
// stays valid after the buffer is gone.
QByteArray Written(TObject* AObj)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    (void)SaveToXMLStream(AObj, &buf);
    return buf.data();
}

void BM_WriteSummaryList(benchmark::State& state)
{
    TData& d = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(Written(d.Summaries).size());
}
BENCHMARK(BM_WriteSummaryList)->Unit(benchmark::kMillisecond);

void BM_WriteQDDEList(benchmark::State& state)
{
    TData& d = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(Written(d.Bills).size());
    state.counters["items"] = d.Bills->Count();
    // The list is written once more to learn its size. This happens after the loop and isn't
    // timed.
    state.counters["bytes"] = double(Written(d.Bills).size());
}
BENCHMARK(BM_WriteQDDEList)->Unit(benchmark::kMillisecond);

// The handlers do nothing, but expat still prepares names and attributes and calls them for each
// element, as it must for a real reader.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) { }
void XMLCALL NoEnd(void*, const XML_Char*) { }

void BareExpat(const QByteArray& AText)
{
    // A parser that has finished a document can't take another without a reset, so each pass
    // creates and frees its own.
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetElementHandler(p, NoStart, NoEnd);
    (void)XML_Parse(p, AText.constData(), int(AText.size()), XML_TRUE);
    XML_ParserFree(p);
}

// The source is written once, before the loop, and each pass reads that text into a new T. T needs
// a default constructor, SetOwner and Count, and must be the kind of list that ASource is, as in
// the four benchmarks that call this.
template <class T> void ReadInto(benchmark::State& state, TObject* ASource)
{
    TData& d = Data();
    const QByteArray text = Written(ASource);
    for (auto _ : state) {
        auto read = std::make_unique<T>();
        read->SetOwner(&d.Prj);
        SAXReadBytes(text, read.get());
        benchmark::DoNotOptimize(read->Count());
        // Freeing what was read isn't part of reading, so the clock is stopped for it.
        state.PauseTiming();
        read.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

// Both threads' time in the CPU column: expat runs on a thread of its own beside the reading.
void BM_ReadSummaryList(benchmark::State& state) { ReadInto<TCaCompSummaryList>(state, Data().Summaries); }
// With UseRealTime the iteration count and the bytes per second follow the wall clock, which is
// what a caller waiting for the list sees.
BENCHMARK(BM_ReadSummaryList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same reading with expat on the caller's thread.
template <class T> void ReadOnOneThread(benchmark::State& state, TObject* ASource)
{
    // No text reaches the largest qsizetype, so this threshold is never met.
    const qsizetype old = SetThreadedParseFrom(std::numeric_limits<qsizetype>::max());
    ReadInto<T>(state, ASource);
    // The threshold outlives this call, so the old value is put back for the benchmarks that
    // follow, such as the bill list reading that is meant to use two threads.
    SetThreadedParseFrom(old);
}

void BM_ReadSummaryList_OneThread(benchmark::State& state)
{
    ReadOnOneThread<TCaCompSummaryList>(state, Data().Summaries);
}
BENCHMARK(BM_ReadSummaryList_OneThread)->Unit(benchmark::kMillisecond);

void BM_Bare_ExpatSummaryList(benchmark::State& state)
{
    // The baseline parses text written from the same list as the reading benchmarks, so the times
    // can be compared directly.
    const QByteArray text = Written(Data().Summaries);
    for (auto _ : state)
        BareExpat(text);
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Bare_ExpatSummaryList)->Unit(benchmark::kMillisecond);

void BM_ReadQDDEList(benchmark::State& state) { ReadInto<TCaQDDEItemList>(state, Data().Bills); }
BENCHMARK(BM_ReadQDDEList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ReadQDDEList_OneThread(benchmark::State& state) { ReadOnOneThread<TCaQDDEItemList>(state, Data().Bills); }
BENCHMARK(BM_ReadQDDEList_OneThread)->Unit(benchmark::kMillisecond);

void BM_Bare_ExpatQDDEList(benchmark::State& state)
{
    const QByteArray text = Written(Data().Bills);
    for (auto _ : state)
        BareExpat(text);
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Bare_ExpatQDDEList)->Unit(benchmark::kMillisecond);

} // namespace

// The macro defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
