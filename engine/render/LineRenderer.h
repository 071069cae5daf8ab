#pragma once
// A line through a list of points drawn as a ribbon of triangles in the world's
// x-y plane: width and colour run from start to end along its length, joints are
// mitred (limited at sharp corners), and it may close into a loop.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// How a line's ribbon looks from its first point to its last.
struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
};

// The ribbon's triangles through world points (repeats dropped), width and colour
// running from the first point to the last; a loop closes back to the first.
void BuildLineRibbon(std::vector<Vector3> points, const LineStyle& style, bool loop, std::vector<Vector3>& vertices,
                     std::vector<Color32>& colors, std::vector<Vector2>& uvs, std::vector<int>& indices);

class LineRenderer final : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true; // false: positions are in the object's own space
    bool loop = false;
    Ref<Texture> texture; // optional, stretched along the line

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;

    void VisitFields(FieldVisitor& v);
    void Render(const RenderContext& context) override;
    Bounds localBounds() const override;
    Bounds bounds() const override;

    // The ribbon's triangles in world space (also what Render draws).
    void BuildRibbon(std::vector<Vector3>& vertices, std::vector<Color32>& colors, std::vector<Vector2>& uvs,
                     std::vector<int>& indices) const;

private:
    std::vector<Vector3> WorldPoints() const;
    std::vector<Vector3> vertices_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uvs_;
    std::vector<int> indices_;
};

} // namespace engine
