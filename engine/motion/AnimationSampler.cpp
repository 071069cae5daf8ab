/*
 * Mixes queued clip poses into one value per object and property, then writes it. Add queues a
 * clip; Apply walks the queue from the highest layer down, giving each lower layer what the higher
 * ones left of a total weight of 1, and empties it afterwards. Numbers reach the objects through
 * WriteClipProperty, sprites through the clip's setter. The queue holds plain pointers, so objects
 * and clips must live until Apply is done.
 */
#include "engine/motion/AnimationSampler.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <string>

#include "engine/motion/TweenTargets.h"

namespace engine {

namespace {

GameObject* Resolve(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* t = root.transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Works because the enum lists the axes as x, y, z and the channels as r, g, b, a without gaps.
int Axis(ClipProperty p, ClipProperty first) { return static_cast<int>(p) - static_cast<int>(first); }
float& AxisOf(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float& ChannelOf(Color& c, int channel) {
    return channel == 0 ? c.r : (channel == 1 ? c.g : (channel == 2 ? c.b : c.a));
}

// The last key at or before the time wins, and the first sprite also covers the time before its
// key: with keys at 0.2 and 0.5, time 0.1 gives the first and 0.5 the second. The pointer leads
// into the clip.
const std::string* SpriteAt(const ClipCurve& curve, float time) {
    const std::string* found = nullptr;
    for (const auto& [at, path] : curve.sprites) {
        if (at > time) break;
        found = &path;
    }
    if (!found && !curve.sprites.empty()) found = &curve.sprites.front().second;
    return found;
}

bool IsDiscrete(ClipProperty p) { return p == ClipProperty::Active || p == ClipProperty::Sprite; }

// An on/off curve holds each key's value until the next key.
float StepAt(const AnimationCurve& curve, float time) {
    const auto& keys = curve.keys();
    if (keys.empty()) return 0.0f;
    float value = keys.front().value;
    for (const Keyframe& k : keys) {
        if (k.time > time) break;
        value = k.value;
    }
    return value;
}

// The running mix of one property. remaining is the share the higher layers left; layerUsed
// gathers what the present layer takes and is subtracted when the next layer begins, so clips of
// one layer don't cut into each other.
struct Acc {
    int layer = INT_MIN;
    float remaining = 1.0f;
    float layerUsed = 0.0f;
    float sum = 0.0f;
    float bestWeight = 0.0f;
    float discrete = 0.0f;
    const std::string* sprite = nullptr;
};

} // namespace

namespace {
// The transform vector a property is one axis of.
struct VectorChannel {
    Vector3 (Transform::*get)() const;
    void (Transform::*set)(Vector3);
    int axis;
};
std::optional<VectorChannel> VectorOf(ClipProperty p) {
    const int i = static_cast<int>(p);
    // Each test relies on the enum order and on the ones before it having ruled out the lower
    // groups.
    if (p <= ClipProperty::PositionZ) return VectorChannel{&Transform::localPosition, &Transform::SetLocalPosition, i};
    if (p <= ClipProperty::RotationZ) {
        return VectorChannel{&Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                             i - static_cast<int>(ClipProperty::RotationX)};
    }
    if (p <= ClipProperty::ScaleZ) {
        return VectorChannel{&Transform::localScale, &Transform::SetLocalScale,
                             i - static_cast<int>(ClipProperty::ScaleX)};
    }
    return std::nullopt;
}
bool IsColor(ClipProperty p) { return p >= ClipProperty::ColorR && p <= ClipProperty::ColorA; }
} // namespace

float ReadClipProperty(GameObject& object, ClipProperty property) {
    if (auto channel = VectorOf(property)) {
        Vector3 v = (object.transform()->*channel->get)();
        return AxisOf(v, channel->axis);
    }
    if (property == ClipProperty::Active) return object.activeSelf() ? 1.0f : 0.0f;
    if (IsColor(property)) {
        Component* c = TweenTargets::FindColor(object);
        if (!c) return 0.0f;
        Color color = TweenTargets::GetColor(*c).value_or(Color());
        return ChannelOf(color, Axis(property, ClipProperty::ColorR));
    }
    return 0.0f;
}

void WriteClipProperty(GameObject& object, ClipProperty property, float value) {
    if (auto channel = VectorOf(property)) {
        Transform* t = object.transform();
        Vector3 v = (t->*channel->get)();
        AxisOf(v, channel->axis) = value;
        (t->*channel->set)(v);
    } else if (property == ClipProperty::Active) {
        object.SetActive(value > 0.5f);
    } else if (IsColor(property)) {
        Component* c = TweenTargets::FindColor(object);
        if (!c) return;
        Color color = TweenTargets::GetColor(*c).value_or(Color());
        ChannelOf(color, Axis(property, ClipProperty::ColorR)) = value;
        TweenTargets::SetColor(*c, color);
    }
}

void AnimationSampler::Add(GameObject& root, const AnimationClip& clip, float time, float weight, int layer) {
    // A weight of 0 or less is dropped here, so the layer totals sum positive numbers.
    if (weight > 0.0f) entries_.push_back({&root, &clip, time, weight, layer});
}

void AnimationSampler::Apply() {
    // Stable, so clips of one layer keep the order of their Add calls, which settles ties between
    // discrete values.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.layer > b.layer; });
    std::map<int, float> layerTotals;
    for (const Entry& e : entries_) layerTotals[e.layer] += e.weight;

    std::map<std::pair<GameObject*, int>, Acc> accs;
    // accs is ordered by object address, which can differ between runs; this list makes the writes
    // follow the clips.
    std::vector<std::pair<GameObject*, ClipProperty>> order; // first-seen order of the properties
    for (const Entry& e : entries_) {
        const float total = layerTotals[e.layer];
        // Weights 1 and 1 in a layer are scaled to 0.5 each; 0.3 and 0.2 stay as they are, leaving
        // 0.5 for the layers below.
        const float factor = total > 1.0f ? 1.0f / total : 1.0f;
        for (const ClipCurve& curve : e.clip->curves) {
            GameObject* go = Resolve(*e.root, curve.path);
            if (!go) continue;
            auto [it, added] = accs.try_emplace({go, static_cast<int>(curve.property)});
            if (added) order.emplace_back(go, curve.property);
            Acc& a = it->second;
            if (a.layer != e.layer) {
                a.remaining = std::max(0.0f, a.remaining - a.layerUsed);
                a.layerUsed = 0.0f;
                a.layer = e.layer;
            }
            const float w = e.weight * factor * a.remaining;
            if (w <= 0.0f) continue;
            a.layerUsed += w;
            if (curve.property == ClipProperty::Sprite) {
                // w is the share after layering, so a lower layer can win: 0.3 above leaves 0.7
                // for a full-weight clip below. On a tie the earlier clip stays.
                if (w > a.bestWeight) {
                    a.bestWeight = w;
                    a.sprite = SpriteAt(curve, e.time);
                }
            } else if (IsDiscrete(curve.property)) {
                if (w > a.bestWeight) {
                    a.bestWeight = w;
                    a.discrete = StepAt(curve.curve, e.time);
                }
            } else {
                a.sum += w * curve.curve.Evaluate(e.time);
            }
        }
    }
    for (const auto& [go, property] : order) {
        Acc& a = accs[{go, static_cast<int>(property)}];
        if (property == ClipProperty::Sprite) {
            if (a.sprite && AnimationClip::spriteSetter()) AnimationClip::spriteSetter()(*go, *a.sprite);
        } else if (IsDiscrete(property)) {
            if (a.bestWeight > 0.0f) WriteClipProperty(*go, property, a.discrete);
        } else {
            const float rest = std::max(0.0f, a.remaining - a.layerUsed);
            // The present value fills the gap: a clip value of 8 at weight 0.25 over a present 4
            // gives 2 + 0.75 * 4 = 5.
            const float value = rest > 0.0f ? a.sum + rest * ReadClipProperty(*go, property) : a.sum;
            WriteClipProperty(*go, property, value);
        }
    }
    entries_.clear();
}

} // namespace engine
