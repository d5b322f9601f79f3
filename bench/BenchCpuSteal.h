#pragma once
// CPU steal of the machine over a benchmark run, from the first line of /proc/stat.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace benchsteal {

// Jiffies of all CPUs and of steal.
inline std::pair<double, double> CpuJiffies()
{
    std::ifstream stat("/proc/stat");
    std::string line, cpu;
    std::getline(stat, line);
    std::istringstream in(line);
    in >> cpu;
    double v, total = 0, steal = 0;
    for (int i = 0; in >> v; ++i) {
        total += v;
        if (i == 7)
            steal = v;
    }
    return {total, steal};
}

// Percent of the CPU time between the two readings that was stolen.
inline double StealPercent(const std::pair<double, double>& ABefore, const std::pair<double, double>& AAfter)
{
    const double total = AAfter.first - ABefore.first;
    return total > 0 ? 100.0 * (AAfter.second - ABefore.second) / total : 0.0;
}

// Runs the benchmarks asked for (through AReporter when given), prints the steal over them and
// shuts the library down.
inline int RunAndPrintSteal(benchmark::BenchmarkReporter* AReporter = nullptr)
{
    const auto before = CpuJiffies();
    if (AReporter)
        benchmark::RunSpecifiedBenchmarks(AReporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    const auto after = CpuJiffies();
    std::printf("CPU steal during the run: %.2f%%\n", StealPercent(before, after));
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsteal
