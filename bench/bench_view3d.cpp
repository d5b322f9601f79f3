// The 3D view's frame of 20,000 three-segment runs (conduits of 16 mm at 3 m on a floor of
// 400 x 400 scene units, seen from above at 1280 x 720): what a frame draws (culling what is
// outside, thin tubes as lines) against a bare walk projecting the same segments as lines, and
// the pick of one pixel. The scene and frame are plain data: no GL context is needed.
#include "View3D/un3DScene.h"
#include "View3D/un3DSceneView.h"
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

constexpr int kRuns = 20000;
constexpr int kWidth = 1280, kHeight = 720;

T3DScene& Scene()
{
    static T3DScene scene = [] {
        T3DScene s;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> at(0, 400), step(-6, 6);
        for (int i = 0; i < kRuns; ++i) {
            auto* pipe = s.Container->AddNewChild<T3DPipe>();
            pipe->Position = QVector3D(at(random), 60, at(random));
            QVector3D p;
            pipe->Nodes.push_back(p);
            for (int k = 0; k < 3; ++k) {
                p += k % 2 ? QVector3D(0, 0, step(random)) : QVector3D(step(random), 0, 0);
                pipe->Nodes.push_back(p);
            }
            pipe->Radius = 0.32;
            pipe->FrontMaterial.SetAll({1, 1, 0, 1});
        }
        s.Reference->Position = QVector3D(200, 60, 200);
        s.Camera.Position = QVector3D(200, 460, 201);
        return s;
    }();
    return scene;
}

void BM_Frame(benchmark::State& AState)
{
    T3DFrameGeometry frame;
    for (auto _ : AState) {
        BuildFrameGeometry(Scene(), kWidth, kHeight, frame);
        benchmark::DoNotOptimize(frame.Lines.data());
    }
    AState.counters["triangles"] = frame.TriangleCount();
    AState.counters["lines"] = frame.LineCount();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareLines(benchmark::State& AState)
{
    const QMatrix4x4 mvp = Scene().Camera.ProjectionMatrix(kWidth, kHeight) * Scene().Camera.ViewMatrix();
    std::vector<float> lines;
    for (auto _ : AState) {
        lines.clear();
        for (int i = 0; i < Scene().Container->Count(); ++i) {
            const auto* pipe = static_cast<const T3DPipe*>(Scene().Container->Child(i));
            for (size_t k = 0; k + 1 < pipe->Nodes.size(); ++k) {
                const QVector4D a = mvp * QVector4D(pipe->Position + pipe->Nodes[k], 1);
                const QVector4D b = mvp * QVector4D(pipe->Position + pipe->Nodes[k + 1], 1);
                lines.insert(lines.end(), {a.x(), a.y(), a.z(), b.x(), b.y(), b.z()});
            }
        }
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_BareLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PickPixel(benchmark::State& AState)
{
    const T3DCamera& cam = Scene().Camera;
    for (auto _ : AState)
        benchmark::DoNotOptimize(Scene().Pick(cam.Position, ScreenToVector(cam, kWidth, kHeight, 640, 360), 0.001).size());
}
BENCHMARK(BM_PickPixel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
