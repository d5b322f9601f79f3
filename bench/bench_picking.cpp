// Picks on a page of 100,000 digitised shapes (five-point pipes, devices and rectangular areas
// at random places on a 20,000 x 20,000 page) at random points: the list's picks (through its
// index, and with the index rebuilt before each pick) against a bare loop over all the shapes'
// bounding boxes. The figures per pick and the ratios are
// printed at the end.
#include "../tests/support/ComponentStandIn.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr int kShapes = 100000;
constexpr double kPageSize = 20000;
constexpr int kPicks = 1024;
// The pick tolerance in drawing units at magnification 1, generous for any graphic.
constexpr double kTolerance = 20;

class TBenchComponent : public TCaBaseItem, public TComponentStandIn {
    Q_GADGET
    CA_CLASS(TBenchComponent, TCaBaseItem)
};

class TBenchSection : public TCaBaseItem, public ICaSectionShape {
    Q_GADGET
    CA_CLASS(TBenchSection, TCaBaseItem)
public:
    TObject* GetOwnerComponent() override { return &Component; }
    QString GetDrawShapeIdPath() const override { return QString(); }
    void SetDrawShapeIdPath(const QString&) override { }
    TBenchComponent Component;
};

// The page: the root the shapes find their section shape through.
class TBenchPage : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TBenchPage, TCaBaseItem)
public:
    TBenchPage() { Shapes.SetOwner(this); }
    ~TBenchPage() override { Shapes.Clear(); }
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        return vIDPath == QLatin1String("1") ? &Section : nullptr;
    }
    TBenchSection Section;
    TCaDigitizerShapeList Shapes;
};

struct TBox {
    double Left, Top, Right, Bottom;
};

struct TPage {
    TBenchPage Page;
    std::vector<TBox> Boxes;
    std::vector<QPointF> Picks;

    TPage()
    {
        std::mt19937 rng(2024);
        std::uniform_real_distribution<double> at(0, kPageSize), len(30, 150), turn(0, 2 * M_PI), side(50, 300);
        std::uniform_int_distribution<int> kind(0, 2);
        for (int i = 0; i < kShapes; ++i) {
            std::vector<QPointF> points { QPointF(at(rng), at(rng)) };
            TCaShapeGraphicClass graphic = TCaShapePoint::StaticClass();
            switch (kind(rng)) {
            case 0:
                graphic = TCaShapeLine::StaticClass();
                for (int k = 1; k < 5; ++k) {
                    const double l = len(rng), a = turn(rng);
                    points.push_back(points.back() + QPointF(l * std::cos(a), l * std::sin(a)));
                }
                break;
            case 1: {
                graphic = TCaShapeArea::StaticClass();
                const double w = side(rng), h = side(rng);
                const QPointF p = points[0];
                points.insert(points.end(), { p + QPointF(w, 0), p + QPointF(w, h), p + QPointF(0, h) });
                break;
            }
            default:
                break;
            }
            auto shape = std::make_unique<TCaDigitizerShape>();
            shape->SetOwner(&Page.Shapes);
            shape->SetID(quint32(i + 10));
            shape->SetSectionShapeIdPath(QStringLiteral("1"));
            shape->SetGraphicClassType(graphic);
            TBox box { points[0].x(), points[0].y(), points[0].x(), points[0].y() };
            for (const QPointF& p : points) {
                shape->GetPointList()->AddPoint(p.x(), p.y(), nullptr);
                box = { std::min(box.Left, p.x()), std::min(box.Top, p.y()), std::max(box.Right, p.x()),
                        std::max(box.Bottom, p.y()) };
            }
            Boxes.push_back(box);
            (void)Page.Shapes.Add(std::move(shape));
        }
        for (int i = 0; i < kPicks; ++i)
            Picks.emplace_back(at(rng), at(rng));
    }
};

TPage& Page()
{
    static const bool once = [] {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        return true;
    }();
    (void)once;
    static TPage page;
    return page;
}

template <class F> void RunPicks(benchmark::State& state, F&& APick)
{
    TPage& page = Page();
    size_t next = 0;
    qint64 hits = 0;
    for (auto _ : state) {
        const QPointF& p = page.Picks[next++ % page.Picks.size()];
        const bool hit = APick(page, float(p.x()), float(p.y()));
        hits += hit;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = double(hits) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_PickShape(benchmark::State& state)
{
    RunPicks(state, [](TPage& page, float x, float y) {
        return page.Page.Shapes.PickShape(x, y, 1, false) != nullptr;
    });
}

void BM_PickNonSelectedShape(benchmark::State& state)
{
    RunPicks(state, [](TPage& page, float x, float y) {
        return page.Page.Shapes.PickNonSelectedShape(x, y, 1, false) != nullptr;
    });
}

// Kept to the last redraw, which here holds every shape: the five groups in turn.
void BM_PickNonSelectedShapeInRegion(benchmark::State& state)
{
    RunPicks(state, [](TPage& page, float x, float y) {
        return page.Page.Shapes.PickNonSelectedShape(x, y, 1, true) != nullptr;
    });
}

// A point moved before each pick: the list's index is rebuilt for every pick, as for the first
// pick after an edit.
void BM_PickShapeAfterAnEdit(benchmark::State& state)
{
    RunPicks(state, [](TPage& page, float x, float y) {
        TCaPoint* p = page.Page.Shapes.GetShape(0)->GetPointList()->GetPoint(0);
        p->SetX(p->GetX() == 0 ? 1 : 0);
        return page.Page.Shapes.PickShape(x, y, 1, false) != nullptr;
    });
}

// Every box from the top down, counting those the point lies in when grown by the tolerance:
// a pick that keeps the drawing order and the device preference looks at each shape.
void BM_BareBoxLoop(benchmark::State& state)
{
    RunPicks(state, [](TPage& page, float x, float y) {
        int inside = 0;
        for (size_t i = page.Boxes.size(); i-- > 0;) {
            const TBox& b = page.Boxes[i];
            inside += x >= b.Left - kTolerance && x <= b.Right + kTolerance && y >= b.Top - kTolerance
                && y <= b.Bottom + kTolerance;
        }
        return inside > 0;
    });
}

// Microseconds per pick of each run, and the picks against the bare loop.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& r : reports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                FPerPick[r.run_name.function_name] = r.GetAdjustedRealTime(); // in the runs' unit, microseconds
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto bare = FPerPick.find("BM_BareBoxLoop");
        for (const auto& [name, us] : FPerPick) {
            std::printf("%-36s %10.1f us per pick", name.c_str(), us);
            if (bare != FPerPick.end() && bare->second > 0 && name != bare->first)
                std::printf("  (%.1f x the bare box loop)", us / bare->second);
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> FPerPick;
};

} // namespace

BENCHMARK(BM_BareBoxLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickShape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickNonSelectedShape)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickNonSelectedShapeInRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickShapeAfterAnEdit)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#include "bench_picking.moc"
