#pragma once
// RenderSlots: the ordered draw callbacks of a frame. Cameras draw first (by depth),
// then canvases (by sorting order), then overlays; within a slot by ascending order
// key, ties in the order added. Never in the order modules happened to subscribe.
//
//     token = Engine::hooks().render.Add(RenderSlot::Cameras, camera.depth, [this] { Draw(); }, DebugName());
//     Engine::hooks().render.SetOrder(token, newDepth);
//
// Releasing the token (or the component that tracks it being destroyed) removes the
// callback at once, also during a run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class RenderSlot : std::uint8_t { Cameras, Canvases, Overlays };

class RenderSlots {
public:
    RenderSlots();
    ~RenderSlots();
    RenderSlots(const RenderSlots&) = delete;
    RenderSlots& operator=(const RenderSlots&) = delete;

    // `owner` names the callback in the log when it throws. An empty function is not
    // added and gives an empty token.
    [[nodiscard]] EventToken Add(RenderSlot slot, double order, std::function<void()> draw, std::string owner = {});
    // A new order key for a callback (a camera's depth or a canvas's order changed).
    // False when the token is not a live callback of these slots.
    bool SetOrder(const EventToken& token, double order);
    std::size_t Count() const;

    // --- driven by the frame loop ------------------------------------------------
    // Runs every callback in order. One that throws is logged; the others still run.
    // Callbacks added during a run wait for the next frame.
    void Run();
    void Clear();

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace engine
