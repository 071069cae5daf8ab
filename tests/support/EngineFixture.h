#pragma once
// Test harness: boots the engine headless on a ManualClock with a fresh temporary
// assets folder and data folder per test, steps frames with a chosen delta, writes
// scenes and resource files from strings, and captures the log. An error logged
// during the test (set-up and shutdown included) fails it unless the test declared
// it with ExpectErrorLog, so a fault that only logs cannot pass unseen.
//
//   class MyTest : public engine::testing::EngineFixture {};
//   TEST_F(MyTest, Works) {
//       WriteScene("Main", R"({"objects": [...]})");   // also added to the build list
//       LoadSceneNow("Main");
//       Step(3);                                        // three frames of 1/60 s
//   }
//   TEST_F(MyTest, RefusesBadFile) {
//       ExpectErrorLog("cannot be parsed");               // this error is the point
//       ...
//   }
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "foundation/singletons/TypeNames.h"

namespace engine::testing {

// A fresh empty folder removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// How often `what` stands in `text` (counting one log message among the others).
inline int Occurrences(std::string_view text, std::string_view what) {
    int n = 0;
    for (std::size_t at = text.find(what); !what.empty() && at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A whole file's bytes once the writer thread is done ("" when it cannot be read).
std::string ReadFileText(const std::filesystem::path& path);

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames, advancing the manual clock by dt before each.
    void Step(int frames = 1, double dt = 1.0 / 60.0);
    ManualClock& clock() { return *clock_; }
    LogCapture& log() { return *log_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Writes a file under the assets folder (folders are made).
    void WriteAsset(const std::string& relativePath, std::string_view text);
    // Writes assets/Resources/<path> (give the extension, e.g. "Prefabs/Coin.json").
    void WriteResource(const std::string& relativePath, std::string_view text);
    // Writes assets/Scenes/<name>.json and appends it to the build list when new.
    void WriteScene(const std::string& name, std::string_view json);
    // Loads a scene of the build list now (single mode); fails the test when it cannot.
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Errors logged so far, joined by newlines (for failure messages).
    std::string Errors() const;
    // Declares errors the test causes on purpose: an error whose text contains
    // `substring` does not fail it. Any other error fails the test at tear-down.
    void ExpectErrorLog(std::string substring);
    // For tests whose inputs make errors of many texts (fuzzing, hostile files):
    // no error fails the test; its own checks judge the log.
    void AllowErrorLogs() { allowAllErrors_ = true; }
    // Gives the test the settings asset T (read through T::current()) with its
    // constructor's defaults, for tests that do not copy the game's own file.
    template <class T> void UseDefaultSettings() {
        Resources::Add(Tolvane::ShortTypeName<T>(), std::make_unique<T>());
    }

private:
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    std::shared_ptr<ManualClock> clock_;
    std::unique_ptr<LogCapture> log_;
    // Every entry of the test, apart from log(), which tests may clear.
    std::unique_ptr<LogCapture> wholeLog_;
    std::vector<std::string> expectedErrors_;
    bool allowAllErrors_ = false;
};

} // namespace engine::testing
