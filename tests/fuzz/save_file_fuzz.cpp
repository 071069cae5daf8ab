// Fuzz target: the save-file reader on any bytes. A file it accepts must load
// as every type without harm, and a rewrite by the writer must read back as a
// save holding the same keys plus the one written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SaveFile.h"

namespace {

std::filesystem::path& File() {
    static std::filesystem::path file;
    return file;
}

template <class T> void LoadAll(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) (void)engine::SaveFile::Load<T>(key, File());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quillrun-fuzz-save-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    File() = std::filesystem::path(pattern) / "GameSave.data";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::SaveFile;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (SaveFile::Validate(bytes)) return 0; // refused: nothing more to check
    if (!SaveFile::SaveRaw(bytes, File())) std::abort();
    const std::vector<std::string> keys = SaveFile::GetKeys(File());
    LoadAll<int>(keys);
    LoadAll<bool>(keys);
    LoadAll<float>(keys);
    LoadAll<std::string>(keys);
    LoadAll<std::vector<int>>(keys);
    LoadAll<std::vector<std::string>>(keys);
    LoadAll<std::map<int, int>>(keys);

    engine::SaveWriter writer(File());
    writer.Write("fuzz-written", 1);
    if (!writer.Save()) std::abort();
    const auto rewritten = SaveFile::LoadRawString(File());
    if (!rewritten || SaveFile::Validate(*rewritten)) std::abort();
    SaveFile::ClearCache();
    std::vector<std::string> after = SaveFile::GetKeys(File());
    std::vector<std::string> expected = keys;
    if (std::find(expected.begin(), expected.end(), "fuzz-written") == expected.end()) {
        expected.push_back("fuzz-written");
    }
    if (after != expected) std::abort();
    if (SaveFile::Load<int>("fuzz-written", 0, File()) != 1) std::abort();
    return 0;
}
