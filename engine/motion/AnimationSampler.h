#pragma once
// Blends the poses of several clips at their times and weights onto objects: within a
// layer by weight (normalised when the weights add up past 1), higher layers over lower
// ones, and the object's present value fills any weight left over. Discrete properties
// (active flag, sprite) take the value of the heaviest contribution.
#include <vector>

#include "engine/motion/AnimationClip.h"

namespace engine {

class AnimationSampler {
public:
    void Add(GameObject& root, const AnimationClip& clip, float time, float weight, int layer);
    void Apply();

private:
    struct Entry {
        GameObject* root;
        const AnimationClip* clip;
        float time;
        float weight;
        int layer;
    };
    std::vector<Entry> entries_;
};

// The value a property has on an object now (0 when it has none), and setting it.
float ReadClipProperty(GameObject& object, ClipProperty property);
void WriteClipProperty(GameObject& object, ClipProperty property, float value);

} // namespace engine
