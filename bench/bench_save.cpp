// GameSave.SetInt on a save of 200 keys against the floor of writing the same bytes
// durably by hand (a temporary file, fsync, rename, folder fsync): the caller now
// waits only for the bytes to be built and handed to the writer thread. Both run in
// one process on the same folder, in alternating rounds so that both see the same
// disk; the ratio is of the medians.
//
// Then a frame of the pilot's run that saves (GameSave.SetInt, the game's own save)
// against one that does not, in real time so that a wait for the disk would show,
// alternating rounds, each side's best round.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveFile.h"
#include "services/save/GameSave.h"
#include "tests/support/RunPilot.h"

namespace {

namespace fs = std::filesystem;
constexpr int KEYS = 200;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

void Prepare() {
    engine::Log::SetConsoleEnabled(false);
    std::string pattern = (fs::temp_directory_path() / "quillrun-bench-save-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    Folder() = pattern;
    engine::PlayerPrefs::Open(Folder() / "data");
    for (int i = 0; i < KEYS; ++i) Tolvane::GameSave::SetInt("key" + std::to_string(i), i * 7919);
}

void GameSaveSetInt(benchmark::State& state) {
    int value = 0;
    for (auto _ : state) {
        if (!Tolvane::GameSave::SetInt("key100", ++value)) state.SkipWithError("write failed");
    }
}

// The same bytes, written durably with nothing else around them.
void WriteTemporaryAndRename(benchmark::State& state) {
    const fs::path file = Folder() / "floor.data";
    const fs::path temp = Folder() / "floor.data.tmp";
    const fs::path folder = Folder();
    const auto bytes = engine::SaveFile::LoadRawString(Tolvane::GameSave::path());
    if (!bytes) {
        state.SkipWithError("no save file");
        return;
    }
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes->data(), bytes->size()) != static_cast<ssize_t>(bytes->size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), file.c_str()) != 0) {
            state.SkipWithError("floor write failed");
            return;
        }
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.counters["bytes"] = static_cast<double>(bytes->size());
}

std::unique_ptr<Quillrun::testing::RunPilot>& Pilot() {
    static std::unique_ptr<Quillrun::testing::RunPilot> pilot;
    if (!pilot) {
        pilot = std::make_unique<Quillrun::testing::RunPilot>(Quillrun::testing::PilotOptions{});
        while (pilot->frame() < 600) pilot->Frame();
    }
    return pilot;
}

void FrameThatSaves(benchmark::State& state) {
    Quillrun::testing::RunPilot& pilot = *Pilot();
    int value = 0;
    for (auto _ : state) {
        if (!Tolvane::GameSave::SetInt("bench_frame_save", ++value)) state.SkipWithError("write failed");
        pilot.Frame();
    }
}

void FrameWithoutSave(benchmark::State& state) {
    Quillrun::testing::RunPilot& pilot = *Pilot();
    for (auto _ : state) pilot.Frame();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Prepare();
    constexpr int ROUNDS = 7;
    for (int round = 0; round < ROUNDS; ++round) {
        benchmark::RegisterBenchmark(("GameSaveSetInt/round:" + std::to_string(round)).c_str(), GameSaveSetInt)
            ->UseRealTime()
            ->MinTime(0.2);
        benchmark::RegisterBenchmark(("WriteTemporaryAndRename/round:" + std::to_string(round)).c_str(),
                                     WriteTemporaryAndRename)
            ->UseRealTime()
            ->MinTime(0.2);
    }
    for (int round = 0; round < ROUNDS; ++round) {
        benchmark::RegisterBenchmark("FrameWithoutSave", FrameWithoutSave)->UseRealTime()->Iterations(500);
        benchmark::RegisterBenchmark("FrameThatSaves", FrameThatSaves)->UseRealTime()->Iterations(500);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto median = [&](const std::string& name) -> std::optional<double> {
        std::vector<double> times;
        for (int round = 0; round < ROUNDS; ++round) {
            if (auto t = reporter.TimeNs(name + "/round:" + std::to_string(round))) times.push_back(*t);
        }
        if (times.empty()) return std::nullopt;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const auto setInt = median("GameSaveSetInt");
    const auto floor = median("WriteTemporaryAndRename");
    if (setInt && floor && *floor > 0) {
        std::printf("GameSave.SetInt (200 keys): %.0f ns, durable write of the same bytes: %.0f ns\n", *setInt, *floor);
        std::printf("GameSave.SetInt (200 keys) / durable write of the same bytes ratio: %.2f (goal: at most 1.5)\n",
                    *setInt / *floor);
    }
    const auto saving = reporter.TimeNs("FrameThatSaves");
    const auto plain = reporter.TimeNs("FrameWithoutSave");
    if (saving && plain && *plain > 0) {
        std::printf("pilot's run frame that saves (%.1f us) / one that does not (%.1f us) ratio: %.2f (goal: at most "
                    "1.5)\n",
                    *saving / 1000.0, *plain / 1000.0, *saving / *plain);
    }
    Pilot().reset();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
