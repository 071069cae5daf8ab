#pragma once
// Console reporter that also keeps each benchmark's time per iteration, so a
// program can print the ratio of two of them after the run.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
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

private:
    std::map<std::string, double> times_;
};
