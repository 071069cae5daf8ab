#pragma once
// STAND-IN for the gameplay-clip recorder: records what the run asked of it (start,
// stop, delete, the menu's message check) and never holds a preview. The clip
// sharing piece replaces it.
#include <string>
#include <vector>

namespace Tolvane {

class MegacoolController {
public:
    static inline std::vector<std::string> calls;
    static inline bool isRecording = false;

    static void StartRecording() {
        isRecording = true;
        calls.emplace_back("StartRecording");
    }
    static void StopRecording() {
        isRecording = false;
        calls.emplace_back("StopRecording");
    }
    static void DeleteRecording() { calls.emplace_back("DeleteRecording"); }
    static void CheckShowMessage() { calls.emplace_back("CheckShowMessage"); }
    static bool HasPreview() { return false; }
    static void ResetForTests() {
        calls.clear();
        isRecording = false;
    }
};

} // namespace Tolvane
