#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/gui/UISystem.h"
#include "engine/platform/DurableWriter.h"
#include "engine/platform/Localization.h"
#include "engine/platform/SaveFile.h"

namespace engine::testing {

std::string ReadFileText(const std::filesystem::path& path) {
    // What the stores handed to the writer thread is read as on disk.
    engine::DurableWriter::WaitAll();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillrun-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // No write lands in the folder after it is gone, nor is a failed one retried there.
    engine::SaveFile::ClearCache();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void EngineFixture::SetUp() {
    temp_ = std::make_unique<TempDir>();
    assetsDir_ = temp_->path() / "assets";
    dataDir_ = temp_->path() / "data";
    std::filesystem::create_directories(assetsDir_ / "Resources");
    std::filesystem::create_directories(assetsDir_ / "Scenes");
    std::filesystem::create_directories(dataDir_);
    WriteAsset("build.json", R"({"scenes": []})");
    wholeLog_ = std::make_unique<LogCapture>();
    log_ = std::make_unique<LogCapture>();
    Log::SetConsoleEnabled(false);
    clock_ = std::make_shared<ManualClock>();
    EngineOptions options;
    options.assetsDir = assetsDir_;
    options.dataDir = dataDir_;
    options.clock = clock_;
    Engine::Init(options);
}

void EngineFixture::TearDown() {
    Engine::Shutdown();
    // A screen size set for the test's canvases goes with it, so a later test of the same
    // program lays its canvases out over its own backend's screen.
    UISystem::SetScreenSize({0, 0});
    // The terms table is read lazily from the assets of the engine that first asks; the next
    // test has assets of its own.
    Localization::ResetForTests();
    log_.reset();
    Log::SetConsoleEnabled(true);
    temp_.reset();
    if (!allowAllErrors_) {
        for (const auto& e : wholeLog_->entries()) {
            if (e.level != LogLevel::Error) continue;
            bool declared = false;
            for (const auto& expected : expectedErrors_) {
                if (e.message.find(expected) != std::string::npos) declared = true;
            }
            if (!declared) ADD_FAILURE() << "error logged that the test did not declare: " << e.message;
        }
    }
    wholeLog_.reset();
    expectedErrors_.clear();
    allowAllErrors_ = false;
}

void EngineFixture::ExpectErrorLog(std::string substring) {
    expectedErrors_.push_back(std::move(substring));
}

void EngineFixture::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        clock_->Advance(dt);
        Engine::Step();
    }
}

void EngineFixture::WriteAsset(const std::string& relativePath, std::string_view text) {
    const std::filesystem::path file = assetsDir_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

void EngineFixture::WriteResource(const std::string& relativePath, std::string_view text) {
    WriteAsset("Resources/" + relativePath, text);
}

void EngineFixture::WriteScene(const std::string& name, std::string_view json) {
    WriteAsset("Scenes/" + name + ".json", json);
    if (SceneManager::BuildIndexOf(name) < 0) {
        std::vector<SceneInfo> list = SceneManager::buildScenes();
        list.push_back({name, "Scenes/" + name + ".json"});
        SceneManager::SetBuildList(std::move(list));
    }
}

Scene* EngineFixture::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    Scene* scene = SceneManager::LoadSceneNow(name, mode);
    EXPECT_NE(scene, nullptr) << "scene " << name << " did not load:\n" << Errors();
    return scene;
}

std::string EngineFixture::Errors() const {
    std::string out;
    for (const auto& e : log_->entries()) {
        if (e.level == LogLevel::Error) out += e.message + "\n";
    }
    return out;
}

} // namespace engine::testing
