#pragma once
// What the drawing view benchmarks share: the class registrations of the view's libraries and a
// console reporter that prints one benchmark's time against another's at the end.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "Drawing/view/fmImage.h"
#include <QApplication>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace benchview {

// ARegisterMore runs after the model's and the controller's registrations, before the picture
// formats and the load tactic take the image classes.
inline void RegisterViewClasses(const std::function<void()>& ARegisterMore = {})
{
    RegisterGeometryClasses();
    RegisterShapeClasses();
    RegisterComponentClasses();
    RegisterComponentSetsClasses();
    RegisterSystemsClasses();
    RegisterQuantitiesClasses();
    RegisterBillsClasses();
    RegisterProjectClasses();
    RegisterControllerClasses();
    if (ARegisterMore)
        ARegisterMore();
    RegisterPictureFormats();
    TCaDrawSetting::GetInstance().GetImageLoadTctic()->InitHandleClass();
}

// A shown drawing view whose viewport is AWidth x AHeight once its tool bar shows with a page.
inline std::unique_ptr<TfrmImage> MakeView(int AWidth, int AHeight)
{
    auto view = std::make_unique<TfrmImage>();
    view->rzStatusRoolbar->show();
    view->resize(AWidth, AHeight + view->rzStatusRoolbar->sizeHint().height());
    view->show();
    QApplication::processEvents();
    return view;
}

// Both paint stages of the view into ABuffer, as a repaint runs them.
inline void PaintView(TfrmImage& AView, TBitmap32& ABuffer)
{
    AView.ImagePaintStage(ABuffer, 1);
    AView.ImagePaintStage(ABuffer, 2);
}

// Prints "<label> A ms = R x <base label> (B ms)" for the benchmarks named.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter(std::string AName, std::string ALabel, std::string ABaseName, std::string ABaseLabel)
        : FName(std::move(AName)), FLabel(std::move(ALabel)), FBaseName(std::move(ABaseName)),
          FBaseLabel(std::move(ABaseLabel))
    {
    }
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        // With repetitions the medians stand for a benchmark: interleaved, they saw the same machine.
        for (const Run& r : reports)
            if ((r.run_type == Run::RT_Iteration && r.iterations > 0 && !FMedian.count(r.run_name.function_name))
                || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")) {
                if (r.run_type == Run::RT_Aggregate)
                    FMedian.insert(r.run_name.function_name);
                FTimes[r.run_name.function_name] = r.GetAdjustedRealTime();
                FCpuTimes[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Print(FName, FLabel, FBaseName, FBaseLabel);
        for (const std::array<std::string, 4>& more : FMore)
            Print(more[0], more[1], more[2], more[3]);
    }
    // One more pair printed the same way after the first.
    void AddRatio(std::string AName, std::string ALabel, std::string ABaseName, std::string ABaseLabel)
    {
        FMore.push_back({std::move(AName), std::move(ALabel), std::move(ABaseName), std::move(ABaseLabel)});
    }

private:
    void Print(const std::string& AName, const std::string& ALabel, const std::string& ABaseName,
               const std::string& ABaseLabel) const
    {
        const auto value = FTimes.find(AName);
        const auto base = FTimes.find(ABaseName);
        if (value != FTimes.end() && base != FTimes.end() && base->second > 0)
            std::printf("%s %.1f ms = %.3f x %s (%.1f ms)\n", ALabel.c_str(), value->second,
                        value->second / base->second, ABaseLabel.c_str(), base->second);
        const double cpu = FCpuTimes.count(AName) ? FCpuTimes.at(AName) : 0,
                     baseCpu = FCpuTimes.count(ABaseName) ? FCpuTimes.at(ABaseName) : 0;
        if (cpu > 0 && baseCpu > 0)
            std::printf("  CPU time: %.1f ms = %.3f x %.1f ms\n", cpu, cpu / baseCpu, baseCpu);
    }

    std::string FName, FLabel, FBaseName, FBaseLabel;
    std::vector<std::array<std::string, 4>> FMore;
    std::map<std::string, double> FTimes;
    std::map<std::string, double> FCpuTimes;
    std::set<std::string> FMedian;
};

} // namespace benchview
