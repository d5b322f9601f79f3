// Large projects as a user with a large building meets them: 10,000, 30,000 and 100,000
// components (20 parameters, one section and one digitised shape each: runs, and a device at the
// end of every third run; 20 pages with 16 rooms each) built through the model, calculated,
// recalculated, saved, opened and recalculated again. Beside each step its bare baseline of the
// same run: a bare expat pass over the saved files, the bare evaluator over the same expressions.
// The closing note prints wall and CPU time, the CPU steal of the machine during each step,
// memory per component and the growth exponent of each step between the smallest and the
// largest size.
//
// The same for components shaped as a user's (a pipe run of 3 to 10 points and two risers, a
// section on each, a loop, a summary line and a bill item each: about 10 KB
// of XML per component on disk), printed as a second note.
//
// --sizes=10000,30000 runs fewer sizes (the first calculation grew with the square of the size).
#include "BenchProjectFiles.h"
#include "BenchTableEnv.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/quantities/unCaCompQtyStat.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Platform/unFileLocker.h"
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 20;
constexpr int kRoomsPerSide = 4;
constexpr int kSlotsPerRow = 100;
constexpr double kSlot = 200;


// The seven parameters each component has beside the thirteen standard ones.
struct TExtraParam {
    QString Code, Expr;
};
const TExtraParam kExtraParams[] = {
    {QStringLiteral("长度"), QStringLiteral("[总线长]/1000")},
    {QStringLiteral("附加长度"), QStringLiteral("500")},
    {QStringLiteral("预留长度"), QStringLiteral("[附加长度]*2")},
    {QStringLiteral("损耗"), QStringLiteral("3")},
    {QStringLiteral("计算长度"), QStringLiteral("([长度]+[预留长度]/1000)*(1+[损耗]%)")},
    {QStringLiteral("根数"), QStringLiteral("3")},
    {QStringLiteral("导线长度"), QStringLiteral("[计算长度]*[根数]")},
};

// Slot j of a page: runs from its left end to the right; a device (every fourth slot) stands
// at the right end of the run before it.
bool IsDevice(int ASlot) { return ASlot % 4 == 3; }
void SlotPosition(int ASlot, double& AX, double& AY)
{
    AX = double(ASlot % kSlotsPerRow) * kSlot;
    AY = double(ASlot / kSlotsPerRow) * kSlot;
}

// The rooms of every page: 16 regions over the page's slots.
void AddRooms(const std::vector<TCaBluePrint*>& APages, int APerPage)
{
    const double width = kSlotsPerRow * kSlot;
    const double height = std::ceil(double(APerPage) / kSlotsPerRow) * kSlot;
    for (TCaBluePrint* page : APages) {
        for (int r = 0; r < kRoomsPerSide * kRoomsPerSide; ++r) {
            const double x0 = (r % kRoomsPerSide) * width / kRoomsPerSide - 50;
            const double y0 = (r / kRoomsPerSide) * height / kRoomsPerSide - 50;
            const double x1 = x0 + width / kRoomsPerSide, y1 = y0 + height / kRoomsPerSide;
            auto* room = static_cast<TCaRegionShape*>(page->NewRegionShape(TCaShapeDefineRegion::StaticClass()));
            room->GetPointList()->AddPoint(x0, y0, nullptr);
            room->GetPointList()->AddPoint(x1, y0, nullptr);
            room->GetPointList()->AddPoint(x1, y1, nullptr);
            room->GetPointList()->AddPoint(x0, y1, nullptr);
            room->ShapeGraphic()->SetName(QStringLiteral("房间%1").arg(r + 1));
        }
    }
}

// The twenty parameters of a component: the standard ones and the seven above.
std::unique_ptr<TCaComponent> NewComponent(bool ADevice)
{
    auto comp = std::make_unique<TCaComponent>();
    TCaCompParamList* params = comp->GetParamList();
    params->InitCompParam();
    params->SetParamExpr(QStringLiteral("数字化类型"), ADevice ? QStringLiteral("点") : QStringLiteral("线"));
    for (const TExtraParam& e : kExtraParams)
        params->AddParam(e.Code, e.Code, e.Expr, false, QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
    params->SetParamExpr(QStringLiteral("工程量"), ADevice ? QStringLiteral("1") : QStringLiteral("[导线长度]"));
    return comp;
}

// The project of ACount components, built through the model as drawing builds it.
void Fill(TCaProject& APrj, int ACount)
{
    APrj.SetName(QStringLiteral("综合楼"));
    const std::vector<TCaBluePrint*> made = bench::AddPages(APrj, kPages);
    AddRooms(made, (ACount + kPages - 1) / kPages);
    TCaComponentList* comps = APrj.GetCaComponentList();
    for (int i = 0; i < ACount; ++i) {
        const int slot = i / kPages;
        const bool device = IsDevice(slot);
        auto comp = NewComponent(device);
        comp->SetName(device ? QStringLiteral("灯具%1").arg(i % 7) : QStringLiteral("配管%1").arg(i % 50));
        TCaSectionShape* rawSection = bench::AddWithSection(comps, std::move(comp));
        TCaBluePrint* page = made[size_t(i % kPages)];
        double x = 0, y = 0;
        if (device) {
            SlotPosition(slot - 1, x, y);
            auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapePoint::StaticClass()));
            shape->GetPointList()->AddPoint(x + 150, y, nullptr);
            rawSection->SetRelation(shape);
        } else {
            SlotPosition(slot, x, y);
            auto* shape = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
            shape->GetPointList()->AddPoint(x, y, nullptr);
            shape->GetPointList()->AddPoint(x + 150, y, nullptr);
            rawSection->SetRelation(shape);
        }
    }
}

constexpr int kLoops = 200;
constexpr int kBillItems = 50;
const QString kSizes[] = {QStringLiteral("SC20"), QStringLiteral("SC25"), QStringLiteral("JDG20"), QStringLiteral("PC16")};

// The project of ACount components shaped as a user's: each with its size and place, a pipe run of
// 3 to 10 points and the risers at its ends, a section on each, a member of one of 200 loops of
// the electric speciality, filed into one of 50 summaries whose line feeds a bill item.
void FillUserShaped(TCaProject& APrj, int ACount)
{
    APrj.SetName(QStringLiteral("综合楼"));
    const QString spec = QStringLiteral("电气");
    APrj.GetCompBusiType()->AddCompSpec(spec);
    APrj.SetCurPrjSepc(spec);
    auto* loops = dynamic_cast<TCaLoopList*>(APrj.GetLoopList(spec));
    for (int l = 0; loops && l < kLoops; ++l)
        (void)loops->AddLoop(QStringLiteral("WL%1").arg(l + 1));
    std::vector<TCaListing*> bills;
    for (int b = 0; b < kBillItems; ++b) {
        auto bill = std::make_unique<TCaListing>();
        bill->SetCode(QStringLiteral("0304110%1").arg(b + 1, 5, 10, QLatin1Char('0')));
        bill->SetName(QStringLiteral("配管"));
        bill->SetUnits(QStringLiteral("m"));
        bills.push_back(bill.get());
        (void)APrj.GetCaQDDEItemList()->AddListing(bill.release());
    }
    const std::vector<TCaBluePrint*> made = bench::AddPages(APrj, kPages);
    const int perPage = (ACount + kPages - 1) / kPages;
    AddRooms(made, perPage);
    TCaComponentList* comps = APrj.GetCaComponentList();
    TCaCompSummaryList* summaries = APrj.GetCompSummaryListObj();
    for (int i = 0; i < ACount; ++i) {
        const int slot = i / kPages;
        auto comp = NewComponent(false);
        comp->SetName(QStringLiteral("配管%1").arg(i % kBillItems));
        TCaCompParamList* params = comp->GetParamList();
        params->SetParamExpr(QStringLiteral("规格型号"), kSizes[i % 4]);
        params->SetParamExpr(QStringLiteral("位置"), QStringLiteral("吊顶内"));
        params->SetParamExpr(QStringLiteral("说明"), QStringLiteral("穿管敷设"));
        comp->SetOwner(comps);
        TCaComponent* raw = comp.get();
        (void)comps->IOwningList::Add(std::move(comp));
        TCaBluePrint* page = made[size_t(i % kPages)];
        double x = 0, y = 0;
        SlotPosition(slot, x, y);
        const int points = 3 + i % 8;
        auto* run = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapeLine::StaticClass()));
        for (int p = 0; p < points; ++p)
            run->GetPointList()->AddPoint(x + 150.0 * p / (points - 1), y + (p % 2) * 40.0, nullptr);
        // The risers at the run's ends: vertical stretches drawn as points.
        auto* riserFrom = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapePoint::StaticClass()));
        riserFrom->GetPointList()->AddPoint(x, y, nullptr);
        auto* riserTo = static_cast<TCaDigitizerShape*>(page->NewDigitizerShape(TCaShapePoint::StaticClass()));
        riserTo->GetPointList()->AddPoint(x + 150.0, y + ((points - 1) % 2) * 40.0, nullptr);
        for (TCaDigitizerShape* shape : {riserFrom, run, riserTo}) {
            auto section = std::make_unique<TCaSectionShape>();
            section->SetOwner(raw->GetSectionShapeList());
            TCaSectionShape* rawSection = section.get();
            (void)raw->GetSectionShapeList()->IOwningList::Add(std::move(section));
            rawSection->SetRelation(shape);
        }
        if (loops) {
            TCaLoop* loop = loops->GetLoop(i % kLoops);
            loop->AddComp(raw);
            raw->SetLoopIDPath(loop->GetIDPath());
        }
        summaries->UpdateData(raw, true);
    }
    for (int s = 0; s < summaries->Count(); ++s) {
        TCaCompSummary* summary = summaries->GetSummary(s);
        TCaListing* bill = bills[size_t(s % kBillItems)];
        if (TCaCompQtyStat* line = summary->GetCompQtyStatList()->CreateNewCompQtyStatByListing(bill))
            line->AssignSumCode(QStringLiteral("工程量"));
    }
}

// --- Measuring -----------------------------------------------------------------------------------

struct TCpuTicks {
    unsigned long long Total = 0, Steal = 0;
};

TCpuTicks ReadProcStat()
{
    std::ifstream in("/proc/stat");
    std::string cpu;
    TCpuTicks t;
    in >> cpu;
    for (int field = 0; field < 10 && in; ++field) {
        unsigned long long v = 0;
        in >> v;
        // guest and guest_nice are counted in user and nice already.
        if (field < 8)
            t.Total += v;
        if (field == 7)
            t.Steal = v;
    }
    return t;
}

double ProcessCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Resident and peak resident set of the process, in bytes.
long long ProcStatusBytes(const char* AField)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(AField);
    while (std::getline(in, line))
        if (line.compare(0, n, AField) == 0)
            return std::stoll(line.substr(n + 1)) * 1024;
    return 0;
}
long long Rss() { return ProcStatusBytes("VmRSS"); }
// The bytes the allocator has handed out and not taken back: what the model holds, without the
// pages a freed model leaves to the process.
long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return (long long)(info.uordblks + info.hblkhd);
}
long long PeakRss() { return ProcStatusBytes("VmHWM"); }
// Starts the peak over again (Linux's clear_refs); false where it cannot.
bool ResetPeakRss()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return bool(out);
}

struct TStep {
    double Wall = -1, Cpu = 0, Steal = 0;
    double MainCpu = 0;   // of the calling thread alone
};

double ThreadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs AWork once, measuring wall and process CPU time and the share of the machine's CPU time
// stolen meanwhile.
TStep Measure(const std::function<void()>& AWork)
{
    const TCpuTicks s0 = ReadProcStat();
    const double c0 = ProcessCpuSeconds(), m0 = ThreadCpuSeconds();
    const auto w0 = std::chrono::steady_clock::now();
    AWork();
    TStep step;
    step.MainCpu = ThreadCpuSeconds() - m0;
    step.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    step.Cpu = ProcessCpuSeconds() - c0;
    const TCpuTicks s1 = ReadProcStat();
    step.Steal = s1.Total > s0.Total ? double(s1.Steal - s0.Steal) / double(s1.Total - s0.Total) : 0;
    return step;
}

// --- One size ------------------------------------------------------------------------------------

enum TStepKind : int {
    skFirstCalc,
    skRecalc,
    skSave,
    skBareExpat,
    skOpen,
    skRecalcAfterOpen,
    skBareEvaluator,
    skStepCount
};
const char* const kStepNames[skStepCount] = {
    "first calculation", "recalculation", "save", "bare expat pass", "open", "recalc after open", "bare evaluator",
};

// The bench's components and those shaped as a user's.
enum TKind : int { kBench, kUserShaped, kKindCount };
const char* const kKindNames[kKindCount] = {"bench", "user-shaped"};

struct TSizeRun {
    int Count = 0;
    TKind Kind = kBench;
    QTemporaryDir Dir;
    QString Folder;
    std::unique_ptr<TCaDocument> Built;
    std::unique_ptr<TCaDocument> Opened;
    bool Saved = false;
    TStep Steps[skStepCount];
    long long BuiltBytes = 0, OpenedBytes = 0, OpenPeakBytes = 0, BuiltHeld = 0, OpenedHeld = 0;
    qint64 FileBytes = 0;
    QString Failure;

    void Build()
    {
        if (Built || Saved)
            return;
        malloc_trim(0);
        const long long before = Rss(), held = HeapInUse();
        Built = std::make_unique<TCaDocument>();
        if (Kind == kUserShaped)
            FillUserShaped(*Built->GetDataObj(), Count);
        else
            Fill(*Built->GetDataObj(), Count);
        BuiltBytes = Rss() - before;
        BuiltHeld = HeapInUse() - held;
    }
    void FirstCalc()
    {
        Build();
        if (Steps[skFirstCalc].Wall >= 0 || !Built)
            return;
        Steps[skFirstCalc] = Measure([&] { (void)Built->GetDataObj()->Calc(); });
    }
    void Recalc()
    {
        FirstCalc();
        if (Steps[skRecalc].Wall >= 0 || !Built)
            return;
        TCaProject* prj = Built->GetDataObj();
        Steps[skRecalc] = Measure([&] {
            prj->Notify(nullptr, downMsg);
            (void)prj->Calc();
        });
    }
    void Save()
    {
        Recalc();
        if (Saved)
            return;
        Folder = Dir.path() + QStringLiteral("/工程");
        Built->SetSavePath(Folder);
        int code = -1;
        Steps[skSave] = Measure([&] { Built->Save(code); });
        if (code != 0)
            Failure = QStringLiteral("the save failed");
        Built->GetDataObjFileLocker()->UnLockFile();
        Built.reset();
        Saved = true;
    }
    void BareExpat()
    {
        Save();
        if (Steps[skBareExpat].Wall >= 0)
            return;
        Steps[skBareExpat] = Measure([&] { FileBytes = bench::BareExpatPass(Folder); });
        if (FileBytes < 0)
            Failure = QStringLiteral("the saved files are no XML");
    }
    void Open()
    {
        BareExpat();
        if (Opened)
            return;
        malloc_trim(0);
        const long long before = Rss(), held = HeapInUse();
        ResetPeakRss();
        Opened = std::make_unique<TCaDocument>();
        QString message;
        unCaDocument::TOpenResult result {};
        Steps[skOpen] = Measure([&] {
            result = OpenProjectDocument(*Opened, Folder + QStringLiteral("/") + TCaDocument::MainFileName, QString(),
                                         nullptr, message);
        });
        OpenedBytes = Rss() - before;
        OpenedHeld = HeapInUse() - held;
        OpenPeakBytes = PeakRss() - before;
        if (result != orOpened || Opened->GetDataObj()->GetCaComponentList()->Count() != Count)
            Failure = QStringLiteral("the project did not open whole");
        Opened->GetDataObjFileLocker()->UnLockFile();
    }
    void RecalcAfterOpen()
    {
        Open();
        if (Steps[skRecalcAfterOpen].Wall >= 0)
            return;
        TCaProject* prj = Opened->GetDataObj();
        (void)prj->Calc();
        Steps[skRecalcAfterOpen] = Measure([&] {
            prj->Notify(nullptr, downMsg);
            (void)prj->Calc();
        });
    }
    void BareEvaluator();
};

// The texts of the opened components' numeric parameters on the bare evaluator, each component's
// values kept by code in a table, in the order of its parameters.
void TSizeRun::BareEvaluator()
{
    RecalcAfterOpen();
    if (Steps[skBareEvaluator].Wall >= 0 || !Opened)
        return;
    struct TComp {
        std::vector<std::pair<QString, QString>> Exprs;
    };
    std::vector<TComp> comps;
    TCaComponentList* list = Opened->GetDataObj()->GetCaComponentList();
    for (int i = 0; i < list->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(list->GetItem(i));
        if (!comp)
            continue;
        TComp c;
        TCaCompParamList* params = comp->GetParamList();
        for (int p = 0; p < params->Count(); ++p) {
            TCaCompParam* param = params->GetParam(p);
            if (param->GetParamType() == ptNumber)
                c.Exprs.emplace_back(param->GetCode(), param->GetRealParamExpr().isEmpty()
                                                           ? QString::number(param->GetExprValue())
                                                           : param->GetRealParamExpr());
        }
        comps.push_back(std::move(c));
    }
    TCalcObj* calc = GlobalCalcObj();
    bench::TTableEnv env;
    double last = 0;
    Steps[skBareEvaluator] = Measure([&] {
        for (const TComp& c : comps) {
            env.Values.clear();
            for (const auto& [code, expr] : c.Exprs) {
                double v = 0;
                calc->Calc(&env, expr, v);
                env.Values.insert(code, v);
                last = v;
            }
        }
    });
    benchmark::DoNotOptimize(last);
}

using TRunKey = std::pair<TKind, int>;
std::map<TRunKey, std::unique_ptr<TSizeRun>>& Runs()
{
    static std::map<TRunKey, std::unique_ptr<TSizeRun>> runs;
    return runs;
}

TSizeRun& RunOf(TKind AKind, int ACount)
{
    std::unique_ptr<TSizeRun>& run = Runs()[{AKind, ACount}];
    if (!run) {
        // One size at a time in memory: the others keep only their figures.
        for (auto& [key, other] : Runs())
            if (other && key != TRunKey(AKind, ACount)) {
                other->Built.reset();
                other->Opened.reset();
            }
        run = std::make_unique<TSizeRun>();
        run->Count = ACount;
        run->Kind = AKind;
    }
    return *run;
}

void RunStep(benchmark::State& AState, TKind AComps, int ACount, TStepKind AKind)
{
    bench::RegisterProjectClassesOnce();
    TSizeRun& run = RunOf(AComps, ACount);
    for (auto _ : AState) {
        switch (AKind) {
        case skFirstCalc: run.FirstCalc(); break;
        case skRecalc: run.Recalc(); break;
        case skSave: run.Save(); break;
        case skBareExpat: run.BareExpat(); break;
        case skOpen: run.Open(); break;
        case skRecalcAfterOpen: run.RecalcAfterOpen(); break;
        case skBareEvaluator: run.BareEvaluator(); break;
        case skStepCount: break;
        }
        const TStep& step = run.Steps[AKind];
        AState.SetIterationTime(step.Wall);
        AState.counters["cpu_s"] = step.Cpu;
        AState.counters["main_thread_cpu_s"] = step.MainCpu;
        AState.counters["steal_%"] = step.Steal * 100;
    }
    if (!run.Failure.isEmpty())
        AState.SkipWithError(run.Failure.toStdString().c_str());
    if (AKind == skFirstCalc)
        AState.counters["built_KB_per_comp"] = double(run.BuiltBytes) / 1024 / ACount;
    if (AKind == skFirstCalc)
        AState.counters["built_held_KB_per_comp"] = double(run.BuiltHeld) / 1024 / ACount;
    if (AKind == skOpen) {
        AState.counters["opened_KB_per_comp"] = double(run.OpenedBytes) / 1024 / ACount;
        AState.counters["opened_held_KB_per_comp"] = double(run.OpenedHeld) / 1024 / ACount;
        AState.counters["peak_KB_per_comp"] = double(run.OpenPeakBytes) / 1024 / ACount;
    }
    AState.SetItemsProcessed(ACount);
}

std::vector<int> Sizes(int& argc, char** argv)
{
    std::vector<int> sizes = {10000, 30000, 100000};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--sizes=", 0) != 0)
            continue;
        sizes.clear();
        std::stringstream list(arg.substr(8));
        std::string item;
        while (std::getline(list, item, ','))
            sizes.push_back(std::stoi(item));
        for (int k = i; k + 1 < argc; ++k)
            argv[k] = argv[k + 1];
        --argc;
        break;
    }
    return sizes;
}

void PrintNote(TKind AKind, const std::vector<int>& ASizes)
{
    for (int n : ASizes)
        if (!Runs()[{AKind, n}])
            return;   // left out by the filter
    const auto runOf = [&](int n) -> const TSizeRun& { return *Runs()[{AKind, n}]; };
    std::printf("\n%s components\n%-20s", kKindNames[AKind], "step");
    for (int n : ASizes)
        std::printf(" | %7dk wall / cpu / steal", n / 1000);
    if (ASizes.size() > 1)
        std::printf(" | growth exponent");
    std::printf("\n");
    for (int k = 0; k < skStepCount; ++k) {
        std::printf("%-20s", kStepNames[k]);
        for (int n : ASizes) {
            const TStep& s = runOf(n).Steps[k];
            if (s.Wall < 0)
                std::printf(" | %29s", "-");
            else
                std::printf(" | %8.3f s / %7.3f s / %3.0f%%", s.Wall, s.Cpu, s.Steal * 100);
        }
        if (ASizes.size() > 1) {
            const TStep& a = runOf(ASizes.front()).Steps[k];
            const TStep& b = runOf(ASizes.back()).Steps[k];
            if (a.Wall > 0 && b.Wall > 0)
                std::printf(" | %5.2f (wall) %5.2f (cpu)",
                            std::log(b.Wall / a.Wall) / std::log(double(ASizes.back()) / ASizes.front()),
                            std::log(b.Cpu / a.Cpu) / std::log(double(ASizes.back()) / ASizes.front()));
        }
        std::printf("\n");
    }
    std::printf("\n%-20s", "ratios");
    for (int n : ASizes) {
        const TSizeRun& r = runOf(n);
        auto ratio = [&](TStepKind a, TStepKind b) {
            return r.Steps[a].Wall > 0 && r.Steps[b].Wall > 0 ? r.Steps[a].Wall / r.Steps[b].Wall : 0.0;
        };
        std::printf(" | %dk: first/recalc %.2f, open/expat %.2f, save/open %.2f, recalc-after-open/evaluator %.2f",
                    n / 1000, ratio(skFirstCalc, skRecalc), ratio(skOpen, skBareExpat), ratio(skSave, skOpen),
                    ratio(skRecalcAfterOpen, skBareEvaluator));
        std::printf("\n%-20s", "");
    }
    std::printf("\n%-20s", "memory per component");
    for (int n : ASizes) {
        const TSizeRun& r = runOf(n);
        std::printf(" | %dk: held built %.1f KB, held opened %.1f KB; RSS built %.1f KB, opened %.1f KB, open peak "
                    "%.1f KB; on disk %.1f KB",
                    n / 1000, double(r.BuiltHeld) / 1024 / n, double(r.OpenedHeld) / 1024 / n,
                    double(r.BuiltBytes) / 1024 / n, double(r.OpenedBytes) / 1024 / n,
                    double(r.OpenPeakBytes) / 1024 / n, double(r.FileBytes) / 1024 / n);
        std::printf("\n%-20s", "");
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application, which keeps argc and argv by reference.
    const std::vector<int> sizes = Sizes(argc, argv);
    QGuiApplication app(argc, argv);
    GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));
    for (int c = 0; c < kKindCount; ++c)
        for (int n : sizes)
            for (int k = 0; k < skStepCount; ++k) {
                const std::string name = std::string("BM_LargeProject/") + kKindNames[c] + "/" + kStepNames[k] + "/" +
                                         std::to_string(n);
                benchmark::RegisterBenchmark(name.c_str(),
                                             [c, n, k](benchmark::State& s) { RunStep(s, TKind(c), n, TStepKind(k)); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->UseManualTime();
            }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int c = 0; c < kKindCount; ++c)
        PrintNote(TKind(c), sizes);
    Runs().clear();
    return 0;
}
