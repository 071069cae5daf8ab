#include "engine/gui/DrawList.h"

namespace engine {

UIDrawCommand& UIDrawList::Batch(const Texture* texture) {
    if (!commands.empty()) {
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
    c.firstIndex = static_cast<std::uint32_t>(indices.size());
    commands.push_back(std::move(c));
    return commands.back();
}

void UIDrawList::AddQuad(const UIVertex v[4], const Texture* texture) {
    UIDrawCommand& c = Batch(texture);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + 4);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    c.indexCount += 6;
}

void UIDrawList::AddTriangles(const std::vector<UIVertex>& verts, const std::vector<std::uint32_t>& idx,
                              const Texture* texture) {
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
