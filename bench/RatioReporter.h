#pragma once
// Console reporter that also keeps each benchmark's time per iteration (in
// nanoseconds, whatever unit it printed in), so a program can print the ratio of two
// of them, or of one to a fixed budget, after the run.
//
// So that a loaded machine does not move a ratio, the time kept is the thread's CPU
// time, unless the benchmark asked for real time (UseRealTime: work that waits, as an
// fsync does), and of several runs of one benchmark (repetitions, or rounds run in
// turn with the other side under one name) the smallest. Benchmarks that time on real
// clocks alternate both sides over at least 5 rounds and keep each side's minimum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                const bool real = !run.run_name.time_type.empty(); // "real_time" or "manual_time"
                const double seconds = real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime();
                const double ns = seconds / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
                auto [it, added] = times_.emplace(run.run_name.function_name, ns);
                if (!added) it->second = std::min(it->second, ns);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // numerator / denominator, when both ran (names as registered, without arguments).
    std::optional<double> Ratio(const std::string& numerator, const std::string& denominator) const {
        const auto a = times_.find(numerator);
        const auto b = times_.find(denominator);
        if (a == times_.end() || b == times_.end() || b->second <= 0.0) return std::nullopt;
        return a->second / b->second;
    }

    // Nanoseconds per iteration, when it ran.
    std::optional<double> TimeNs(const std::string& name) const {
        const auto it = times_.find(name);
        if (it == times_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, double> times_;
};
