/*
 * Guards debug actions by play state and reads a console command's integer. Both CheckPlaying and
 * CheckNotPlaying, the scene reload and the console reader ask IsPlaying, so an override set
 * through SetPlayingOverride steers them all.
 */
#include "foundation/debug/DebugUtils.h"

#include <atomic>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace Tolvane {

namespace {

// -1: follow the engine; 0 or 1: fixed.
std::atomic<int> playingOverride{-1};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Accepts surrounding whitespace and one leading plus: " +42 " gives 42.
std::optional<int> ParseInteger(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // from_chars accepts a minus but no plus, so the plus is stripped by hand; without this
        // test "+-5" would then read as -5.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses trailing characters, as in "12abc"; the error check refuses
    // 2147483648, which overflows int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

} // namespace

void DebugUtils::SetPlayingOverride(std::optional<bool> playing) {
    playingOverride = playing ? (*playing ? 1 : 0) : -1;
}

bool DebugUtils::IsPlaying() {
    // Loaded once, so the test and the answer use the same value even if another thread changes
    // the override.
    const int fixed = playingOverride.load();
    if (fixed >= 0) return fixed == 1;
    return engine::Application::isPlaying();
}

bool DebugUtils::CheckPlaying() {
    if (IsPlaying()) return true;
    engine::Log::Error(PLAYING_ERROR);
    return false;
}

void DebugUtils::CheckPlaying(const std::function<void()>& callback) {
    if (!CheckPlaying()) return;
    // Calling an empty std::function would throw, so a missing callback is skipped.
    if (callback) callback();
}

bool DebugUtils::CheckNotPlaying() {
    if (!IsPlaying()) return true;
    engine::Log::Error(NOT_PLAYING_ERROR);
    return false;
}

void DebugUtils::CheckNotPlaying(const std::function<void()>& callback) {
    if (!CheckNotPlaying()) return;
    if (callback) callback();
}

void DebugUtils::ReloadScene() {
    if (!IsPlaying()) return;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) {
        engine::SceneManager::LoadScene(scene->buildIndex(), engine::LoadSceneMode::Single);
    }
}

bool DebugUtils::ConsoleGetInt(std::string_view command, std::span<const std::string> args, int& result) {
    // Cleared first, so each failure path leaves 0 and not the caller's old value.
    result = 0;
    if (args.size() != 1) {
        engine::Log::Error("[{0}] Expected '{0}' <int>", command);
        return false;
    }
    // Comes after the count check, so a wrong number of arguments is logged even when the game is
    // not running.
    if (!IsPlaying()) return false;
    if (auto value = ParseInteger(args[0])) {
        result = *value;
        return true;
    }
    engine::Log::Error("[{0}] could not parse '{1}' to int", command, args[0]);
    return false;
}

} // namespace Tolvane
