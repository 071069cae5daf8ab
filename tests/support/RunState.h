#pragma once
// Puts the run's process-wide values back to their start, as in a fresh process.
namespace Quillrun::testing {
void ResetRunState();
}
