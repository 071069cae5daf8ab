#pragma once
// What canvases hand to a renderer backend: coloured, optionally textured triangles
// and lines of text, in screen pixels (origin bottom left), each with a clip rect.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

// A 64-bit digest of the state a graphic's drawing reads (fields, rect, placement),
// so a canvas whose digest stands still can reuse what it drew.
class DrawStateHash {
public:
    void Add(const void* data, std::size_t size);
    template <class T> void Add(const T& value) { Add(&value, sizeof value); }
    void Add(const std::string& text) {
        Add(text.size());
        Add(text.data(), text.size());
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0x9E3779B97F4A7C15ull;
};

struct UIVertex {
    Vector2 position; // screen pixels
    Color color;
    Vector2 uv;
};

struct UIDrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    bool clipped = false;
    Rect clip; // screen pixels, when clipped
    // Triangles: a range of the list's indices, textured when texture is set.
    const Texture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Text: one run drawn with its top-left corner at `origin`.
    std::string text;
    int pixelSize = 0;
    Vector2 origin;
    Color color;
};

class UIDrawList {
public:
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // The next triangles start a command of their own (a canvas's first draw).
    void BreakBatch() { breakBatch_ = true; }
    // Sets the clip of the commands that follow.
    void SetClip(bool clipped, Rect clip) {
        clipped_ = clipped;
        clip_ = clip;
    }
    // Appends a quad (corners counter-clockwise from the bottom left).
    void AddQuad(const UIVertex v[4], const Texture* texture);
    void AddTriangles(const std::vector<UIVertex>& verts, const std::vector<std::uint32_t>& idx,
                      const Texture* texture);
    void AddText(std::string text, int pixelSize, Vector2 origin, Color color);

private:
    UIDrawCommand& Batch(const Texture* texture);
    bool clipped_ = false;
    bool breakBatch_ = false;
    Rect clip_;
};

} // namespace engine
