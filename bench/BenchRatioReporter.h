#pragma once
// The console report followed by each benchmark's wall and CPU time per step and the ratios of
// given benchmarks to their baselines of the same run.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchratio {

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Pairs of (benchmark, baseline) function names.
    explicit TRatioReporter(std::vector<std::pair<std::string, std::string>> ARatios) : FRatios(std::move(ARatios)) { }
    void ReportRuns(const std::vector<Run>& AReports) override
    {
        ConsoleReporter::ReportRuns(AReports);
        for (const Run& r : AReports)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0) {
                FWall[r.run_name.function_name] = r.GetAdjustedRealTime();
                FCpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [name, wall] : FWall)
            std::printf("%-26s per step: wall %8.3f, cpu %8.3f\n", name.c_str(), wall, FCpu[name]);
        for (const auto& [name, base] : FRatios)
            if (FWall.count(name) && FWall.count(base) && FWall[base] > 0 && FCpu[base] > 0)
                std::printf("%s / %s: %.2f x (wall), %.2f x (cpu)\n", name.c_str(), base.c_str(), FWall[name] / FWall[base],
                            FCpu[name] / FCpu[base]);
    }

private:
    std::vector<std::pair<std::string, std::string>> FRatios;
    std::map<std::string, double> FWall, FCpu;
};

} // namespace benchratio
