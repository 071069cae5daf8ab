// Cost of the trusted now, of a stored date's round trip, and of a JSON text
// of 1,000 records read into tables and written back, beside nlohmann-json
// reading and writing the same text on its own. Prints the JSON ratio last.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench/RatioReporter.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/data/Json.h"
#include "foundation/data/MiniJsonExtensions.h"
#include "foundation/time/DateTimeUtils.h"

namespace {

using Tolvane::DateTime;
using Tolvane::DateTimeUtils;

// {"entries":[{...}, ... 1,000 records]} with the field kinds server replies carry.
const std::string& JsonText() {
    static const std::string text = [] {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        for (int i = 0; i < 1000; ++i) {
            entries.push_back({{"id", i},
                               {"name", "player_" + std::to_string(i)},
                               {"score", 1000.5 * i},
                               {"active", i % 3 == 0},
                               {"country", i % 2 ? "DE" : "JP"},
                               {"tags", {"a", "b", i}},
                               {"extra", nullptr}});
        }
        nlohmann::ordered_json root = {{"game_id", 7}, {"entries", entries}};
        return root.dump();
    }();
    return text;
}

void BM_DateTimeUtilsNow(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DateTimeUtils::Now());
}
BENCHMARK(BM_DateTimeUtilsNow);

void BM_DateTimeUtcNow(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DateTimeUtils::UtcNow());
}
BENCHMARK(BM_DateTimeUtcNow);

// Local date to stored text and back (the zone lookups included).
void BM_StoredDateTextRoundTrip(benchmark::State& state) {
    const DateTime now = DateTimeUtils::Now();
    for (auto _ : state) {
        const std::string text = DateTimeUtils::ToBinaryString(now);
        benchmark::DoNotOptimize(DateTimeUtils::BinaryStringToDateTime(text));
    }
}
BENCHMARK(BM_StoredDateTextRoundTrip);

// The same through the preference store (in memory; the disk write happens at Flush).
void BM_StoredDatePrefsRoundTrip(benchmark::State& state) {
    const DateTime now = DateTimeUtils::Now();
    for (auto _ : state) {
        DateTimeUtils::SetPlayerPrefs("bench.date", now);
        benchmark::DoNotOptimize(DateTimeUtils::GetPlayerPrefs("bench.date"));
    }
}
BENCHMARK(BM_StoredDatePrefsRoundTrip);

void BM_Json1000_Tables(benchmark::State& state) {
    const std::string& text = JsonText();
    for (auto _ : state) {
        auto table = Tolvane::MiniJsonExtensions::hashtableFromJson(text);
        auto out = Tolvane::MiniJsonExtensions::toJson(*table);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Json1000_Tables);

void BM_Json1000_NlohmannAlone(benchmark::State& state) {
    const std::string& text = JsonText();
    for (auto _ : state) {
        auto json = nlohmann::ordered_json::parse(text);
        auto out = json.dump();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Json1000_NlohmannAlone);

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / ("quillrun-bench-" + std::to_string(::getpid()));
    engine::PlayerPrefs::Open(folder);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (auto ratio = reporter.Ratio("BM_Json1000_Tables", "BM_Json1000_NlohmannAlone")) {
        std::cout << "JSON 1000 records, tables / nlohmann alone: " << *ratio << "x (goal: 1.5x or less)\n";
    }
    engine::PlayerPrefs::DeleteAll();
    std::filesystem::remove_all(folder);
    benchmark::Shutdown();
    return 0;
}
