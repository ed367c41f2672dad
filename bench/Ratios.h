#pragma once
// Side-by-side figures: a console reporter that keeps the median wall and CPU time of every
// benchmark of the run, so that a program can print ratios of two of them at its end, in the
// one format bench/run.sh reads:
//   ratio WHAT  wall 1.23x (ours vs theirs)  cpu 1.10x (ours vs theirs)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !times_.count(run.run_name.function_name)))
                times_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* what, const std::string& ours, const std::string& theirs) {
        if (!times_.count(ours) || !times_.count(theirs)) return;
        const auto& [oursWall, oursCpu] = times_[ours];
        const auto& [theirWall, theirCpu] = times_[theirs];
        if (theirWall <= 0 || theirCpu <= 0) return;
        std::printf("ratio %-34s wall %.2fx (%.4g vs %.4g)  cpu %.2fx (%.4g vs %.4g)\n", what, oursWall / theirWall,
                    oursWall, theirWall, oursCpu / theirCpu, oursCpu, theirCpu);
    }

private:
    std::map<std::string, std::pair<double, double>> times_;
};
