#pragma once
// Whole-file reads that can neither hang nor exhaust memory on a hostile path:
// only regular files are read (a folder, a device or a pipe is refused before
// it is opened) and never more than a given number of bytes, whatever the file
// claims its size is.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
    enum class Status {
        Ok,       // bytes hold the whole file
        Missing,  // nothing at the path
        NotAFile, // a folder or another kind of entry: never to be treated as a bad file
        TooLarge, // larger than the caller's limit: nothing was kept
        Failed,   // a file that could not be read (permissions, I/O); error says why
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;

    bool ok() const { return status == Status::Ok; }

    static FileRead Of(const std::filesystem::path& file, std::uintmax_t maxBytes);
    // "64 MB", "512 KB": a limit as the errors name it.
    static std::string SizeText(std::uintmax_t bytes);
};

} // namespace engine
