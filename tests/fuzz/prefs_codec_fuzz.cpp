// Fuzz target: the preference collection codec reading any stored text. No read
// may throw or crash, and what a read gives must write and read back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "services/prefs/PlayerPrefsX.h"

// Runs once before the inputs. Log output is turned off because unreadable texts are the normal
// case here and would flood the console.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quillrun-fuzz-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name from here
    // on.
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::PlayerPrefs::Open(pattern); // held in memory: nothing is flushed
    return 0;
}

// Reads one text as several types, then writes results under a second key and compares what comes
// back. Reads whose result is dropped are checked only for not crashing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Tolvane::PlayerPrefsX;
    // Built with an explicit size, so zero bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlayerPrefs::SetString("k", text);
    const auto ints = PlayerPrefsX::GetIntArray("k", 0, 1);
    const auto floats = PlayerPrefsX::GetFloatArray("k");
    const auto bools = PlayerPrefsX::GetBoolList("k");
    PlayerPrefsX::GetStringArray("k", '|');
    PlayerPrefsX::GetVector3("k");
    const auto grid = PlayerPrefsX::Get2DIntArray("k", 0, 1, 1);
    const auto dictionary = PlayerPrefsX::GetIntDictionary("k");
    PlayerPrefsX::GetStringDictionary("k");

    // The comparison runs only if the setter reports success; a refused write is not an error.
    if (PlayerPrefsX::SetIntArray("r", ints) && PlayerPrefsX::GetIntArray("r") != ints) std::abort();
    if (PlayerPrefsX::SetBoolList("r", bools) && PlayerPrefsX::GetBoolList("r") != bools) std::abort();
    if (PlayerPrefsX::SetFloatArray("r", floats)) {
        const auto back = PlayerPrefsX::GetFloatArray("r");
        if (back.size() != floats.size()) std::abort();
        for (std::size_t i = 0; i < back.size(); ++i) {
            // NaN is unequal even to itself, so two NaN values at the same place count as a match.
            if (back[i] != floats[i] && !(back[i] != back[i] && floats[i] != floats[i])) std::abort();
        }
    }
    if (PlayerPrefsX::Set2DIntArray("r", grid) && PlayerPrefsX::Get2DIntArray("r") != grid) std::abort();
    if (PlayerPrefsX::SetIntDictionary("r", dictionary) && PlayerPrefsX::GetIntDictionary("r") != dictionary) {
        std::abort();
    }
    return 0;
}
