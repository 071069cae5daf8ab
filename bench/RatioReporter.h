#pragma once
// Console reporter that also keeps each benchmark's time per iteration (in
// nanoseconds, whatever unit it printed in), so a program can print the ratio of two
// of them, or of one to a fixed budget, after the run.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                const double ns = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
                times_[run.run_name.function_name] = ns;
                auto [it, fresh] = mins_.emplace(run.run_name.function_name, ns);
                if (!fresh && ns < it->second) it->second = ns;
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

    // The fastest repetition's nanoseconds per iteration, when it ran.
    std::optional<double> MinTimeNs(const std::string& name) const {
        const auto it = mins_.find(name);
        if (it == mins_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> mins_;
};
