#pragma once
// A fading trail behind a moving object: the object's world positions of the last
// `time` seconds (a new one after it moved minVertexDistance) drawn as a ribbon from
// the object (start width and colour) back to the oldest point (end width and colour).
// Points are taken as the trail is drawn, on the game clock.
#include <deque>
#include <vector>

#include "engine/render/LineRenderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    bool emitting = true;

    // Forgets every point: the trail starts again from where the object is.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Newest first.
    Vector3 GetPosition(int index) const;
    // Takes the object's position when it moved far enough and drops points older than time.
    void Sample();

    void VisitFields(FieldVisitor& v);
    void Render(const RenderContext& context) override;
    Bounds localBounds() const override;
    Bounds bounds() const override;

private:
    struct Point {
        Vector3 position;
        float stamp = 0.0f;
    };
    std::deque<Point> points_; // oldest at the front
    std::vector<Vector3> vertices_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uvs_;
    std::vector<int> indices_;
};

} // namespace engine
