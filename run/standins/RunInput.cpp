#include "run/standins/RunInput.h"

#include "engine/core/Engine.h"

namespace Quillrun {
namespace {
// Edges are worked out once per frame, before anything reads them.
[[maybe_unused]] const bool sampled = [] {
    engine::Engine::hooks().sampleInput.Subscribe([] { RunInput::BeginFrame(); }).Detach();
    return true;
}();
} // namespace
} // namespace Quillrun
