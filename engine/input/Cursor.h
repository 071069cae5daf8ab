#pragma once
// The pointer cursor's wishes: lock mode, visibility and a custom image. The
// window applies them each frame; without a window they are only kept.
#include "engine/core/Object.h"
#include "engine/data/Enum.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };
ENGINE_ENUM(CursorLockMode, "engine.CursorLockMode", None, Locked, Confined)
enum class CursorMode { Auto = 0, ForceSoftware = 1 };
ENGINE_ENUM(CursorMode, "engine.CursorMode", Auto, ForceSoftware)

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
    // Null texture: the system's default arrow.
    static void SetCursor(Texture2D* texture, Vector2 hotspot, CursorMode mode);
    static Texture2D* texture();
    static Vector2 hotspot();
    static CursorMode mode();
    // Moves whenever the image changes, so the window re-creates its cursor.
    static int imageVersion();
    static void Reset();
};

} // namespace engine
