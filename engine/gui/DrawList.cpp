#include "engine/gui/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UITexture::AlphaAt(Vector2 uv) const {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return 1.0f;
    const int x = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(width))), 0, width - 1);
    const int y = std::clamp(static_cast<int>(std::floor((1.0f - uv.y) * static_cast<float>(height))), 0, height - 1);
    return static_cast<float>(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]) / 255.0f;
}

std::shared_ptr<UITexture> UITexture::Solid(int width, int height, Color color) {
    auto t = std::make_shared<UITexture>();
    t->width = width;
    t->height = height;
    t->rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    for (std::size_t i = 0; i < t->rgba.size(); i += 4) {
        t->rgba[i] = byte(color.r);
        t->rgba[i + 1] = byte(color.g);
        t->rgba[i + 2] = byte(color.b);
        t->rgba[i + 3] = byte(color.a);
    }
    return t;
}

UIDrawCommand& UIDrawList::Batch(const UITexture* texture) {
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

void UIDrawList::AddQuad(const UIVertex v[4], const UITexture* texture) {
    UIDrawCommand& c = Batch(texture);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + 4);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    c.indexCount += 6;
}

void UIDrawList::AddTriangles(const std::vector<UIVertex>& verts, const std::vector<std::uint32_t>& idx,
                              const UITexture* texture) {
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
