/*
 * Collects a canvas's drawing as shared vertex and index arrays plus an ordered command list, and
 * digests drawing state into 64 bits. Quads and triangles pass through Batch, which extends the
 * last command or starts a new one; each text run gets its own command. The current clip is copied
 * into a command when it is created, so SetClip must come before the drawing it affects.
 */
#include "engine/gui/DrawList.h"

#include <cstring>

namespace engine {

// Order and call boundaries count: a tail is mixed in even when no bytes are left over.
void DrawStateHash::Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h_ = (h_ ^ word) * 0x100000001B3ull;
        h_ ^= h_ >> 29;
    }
    // Seeding the tail with its length separates runs of zero bytes: one zero gives 0x100, two
    // give 0x20000.
    std::uint64_t tail = size - i;
    for (; i < size; ++i) tail = (tail << 8) | bytes[i];
    h_ = (h_ ^ tail) * 0x100000001B3ull;
    h_ ^= h_ >> 29;
}

// The returned reference points into commands and lasts only until the next command is added.
UIDrawCommand& UIDrawList::Batch(const Texture* texture) {
    const bool mayJoin = !breakBatch_;
    breakBatch_ = false;
    if (mayJoin && !commands.empty()) {
        UIDrawCommand& last = commands.back();
        const bool sameClip = last.clipped == clipped_ &&
                              (!clipped_ || (last.clip.x == clip_.x && last.clip.y == clip_.y &&
                                             last.clip.width == clip_.width && last.clip.height == clip_.height));
        if (last.kind == UIDrawCommand::Kind::Triangles && last.texture == texture && sameClip) return last;
    }
    UIDrawCommand c;
    c.kind = UIDrawCommand::Kind::Triangles;
    c.texture = texture;
    c.clipped = clipped_;
    c.clip = clip_;
    // Taken before the caller appends its indices, so Batch must run first.
    c.firstIndex = static_cast<std::uint32_t>(indices.size());
    commands.push_back(std::move(c));
    return commands.back();
}

void UIDrawList::AddQuad(const UIVertex v[4], const Texture* texture) {
    UIDrawCommand& c = Batch(texture);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + 4);
    // Two triangles share the 0-2 diagonal; with base 8 the indices are 8, 9, 10, 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    c.indexCount += 6;
}

void UIDrawList::AddTriangles(const std::vector<UIVertex>& verts, const std::vector<std::uint32_t>& idx,
                              const Texture* texture) {
    // Leaving before Batch avoids an empty command and keeps a pending break for the next
    // triangles.
    if (idx.empty()) return;
    UIDrawCommand& c = Batch(texture);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), verts.begin(), verts.end());
    for (std::uint32_t i : idx) indices.push_back(base + i);
    c.indexCount += static_cast<std::uint32_t>(idx.size());
}

void UIDrawList::AddText(std::string text, int pixelSize, Vector2 origin, Color color) {
    UIDrawCommand c;
    c.kind = UIDrawCommand::Kind::Text;
    c.clipped = clipped_;
    c.clip = clip_;
    c.text = std::move(text);
    c.pixelSize = pixelSize;
    c.origin = origin;
    c.color = color;
    commands.push_back(std::move(c));
}

} // namespace engine
