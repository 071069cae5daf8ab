/*
 * Keeps the pointer cursor's settings in one static record, built on first use, which the setters
 * write and the getters read. Setting a value only stores it here for a later reader.
 */
#include "engine/input/Cursor.h"

namespace engine {

namespace {
struct State {
    CursorLockMode lock = CursorLockMode::None;
    bool visible = true;
    Ref<Texture2D> texture;
    Vector2 hotspot;
    CursorMode mode = CursorMode::Auto;
    int version = 0;
};
State& S() {
    static State s;
    return s;
}
} // namespace

CursorLockMode Cursor::lockState() { return S().lock; }
void Cursor::SetLockState(CursorLockMode mode) { S().lock = mode; }
bool Cursor::visible() { return S().visible; }
void Cursor::SetVisible(bool visible) { S().visible = visible; }
void Cursor::SetCursor(Texture2D* texture, Vector2 hotspot, CursorMode mode) {
    State& s = S();
    s.texture = texture;
    s.hotspot = hotspot;
    s.mode = mode;
    // Counts up on each call, even with the same image, so a reader compares numbers instead of
    // textures.
    ++s.version;
}
Texture2D* Cursor::texture() { return S().texture.Get(); }
Vector2 Cursor::hotspot() { return S().hotspot; }
CursorMode Cursor::mode() { return S().mode; }
int Cursor::imageVersion() { return S().version; }
void Cursor::Reset() { S() = State{}; }

} // namespace engine
