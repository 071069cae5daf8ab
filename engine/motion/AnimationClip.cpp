#include "engine/motion/AnimationClip.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/motion/AnimationSampler.h"

namespace engine {

namespace {

struct PropertyName {
    const char* name;
    ClipProperty property;
};
constexpr PropertyName PROPERTY_NAMES[] = {
    {"position.x", ClipProperty::PositionX}, {"position.y", ClipProperty::PositionY},
    {"position.z", ClipProperty::PositionZ}, {"rotation.x", ClipProperty::RotationX},
    {"rotation.y", ClipProperty::RotationY}, {"rotation.z", ClipProperty::RotationZ},
    {"scale.x", ClipProperty::ScaleX},       {"scale.y", ClipProperty::ScaleY},
    {"scale.z", ClipProperty::ScaleZ},       {"active", ClipProperty::Active},
    {"color.r", ClipProperty::ColorR},       {"color.g", ClipProperty::ColorG},
    {"color.b", ClipProperty::ColorB},       {"color.a", ClipProperty::ColorA},
    {"sprite", ClipProperty::Sprite},
};

// Keys without tangents get the slopes of their segments, so the curve runs straight.
AnimationCurve ReadKeys(const nlohmann::json& keys, const std::string& where, bool& ok) {
    std::vector<Keyframe> frames;
    bool anyTangents = false;
    for (const auto& key : keys) {
        if (!key.is_array() || (key.size() != 2 && key.size() != 4) ||
            !std::all_of(key.begin(), key.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
            Log::Error("[AnimationClip] {0}: a key must be [time, value] or [time, value, in, out]", where);
            ok = false;
            return {};
        }
        Keyframe k(key[0].get<float>(), key[1].get<float>());
        if (key.size() == 4) {
            k.inTangent = key[2].get<float>();
            k.outTangent = key[3].get<float>();
            anyTangents = true;
        }
        frames.push_back(k);
    }
    std::sort(frames.begin(), frames.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!anyTangents) {
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const float dt = frames[i + 1].time - frames[i].time;
            const float slope = dt > 0.0f ? (frames[i + 1].value - frames[i].value) / dt : 0.0f;
            frames[i].outTangent = slope;
            frames[i + 1].inTangent = slope;
        }
    }
    return AnimationCurve(std::move(frames));
}

CallArg ReadArg(const nlohmann::json& arg) {
    if (arg.is_boolean()) return arg.get<bool>();
    if (arg.is_number_integer()) return arg.get<std::int64_t>();
    if (arg.is_number()) return arg.get<double>();
    if (arg.is_string()) return arg.get<std::string>();
    return {};
}

[[maybe_unused]] const bool loaderAdded = [] {
    Resources::AddLoader("anim", [](const std::filesystem::path& file, const std::string& path) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::unique_ptr<AnimationClip> clip = AnimationClip::Parse(text.str(), "Resources/" + path + ".anim");
        if (clip && clip->name.empty()) clip->name = file.stem().string();
        return std::unique_ptr<Object>(std::move(clip));
    });
    return true;
}();

} // namespace

std::function<void(GameObject&, const std::string&)>& AnimationClip::spriteSetter() {
    static std::function<void(GameObject&, const std::string&)> setter;
    return setter;
}

bool AnimationClip::PropertyFromName(std::string_view name, ClipProperty& property) {
    for (const PropertyName& p : PROPERTY_NAMES) {
        if (name == p.name) {
            property = p.property;
            return true;
        }
    }
    return false;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& file) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[AnimationClip] {0}: not a JSON object", file);
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    clip->name = doc.value("name", std::string());
    clip->length = doc.value("length", 0.0f);
    if (doc.contains("wrapMode")) {
        const nlohmann::json& wrap = doc["wrapMode"];
        std::optional<WrapMode> mode;
        if (wrap.is_string()) mode = EnumParse<WrapMode>(wrap.get<std::string>());
        if (wrap.is_number_integer() && EnumOf<WrapMode>().IsDefined(wrap.get<int>())) mode = WrapMode(wrap.get<int>());
        if (mode) {
            clip->wrapMode = *mode;
        } else {
            Log::Error("[AnimationClip] {0}: unknown wrap mode {1}", file, wrap.dump());
        }
    }
    float lastKey = 0.0f;
    for (const auto& c : doc.value("curves", nlohmann::json::array())) {
        const std::string where =
            file + " curve " + c.value("path", std::string()) + ":" + c.value("property", std::string());
        ClipCurve curve;
        curve.path = c.value("path", std::string());
        if (!PropertyFromName(c.value("property", std::string()), curve.property)) {
            Log::Error("[AnimationClip] {0}: unknown property", where);
            continue;
        }
        bool ok = true;
        if (curve.property == ClipProperty::Sprite) {
            for (const auto& key : c.value("sprites", nlohmann::json::array())) {
                if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_string()) {
                    Log::Error("[AnimationClip] {0}: a sprite key must be [time, \"path\"]", where);
                    ok = false;
                    break;
                }
                curve.sprites.emplace_back(key[0].get<float>(), key[1].get<std::string>());
            }
            std::sort(curve.sprites.begin(), curve.sprites.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            if (!curve.sprites.empty()) lastKey = std::max(lastKey, curve.sprites.back().first);
        } else {
            curve.curve = ReadKeys(c.value("keys", nlohmann::json::array()), where, ok);
            if (curve.curve.length() > 0) lastKey = std::max(lastKey, curve.curve.keys().back().time);
        }
        if (ok) clip->curves.push_back(std::move(curve));
    }
    for (const auto& e : doc.value("events", nlohmann::json::array())) {
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            Log::Error("[AnimationClip] {0}: an event needs a \"method\"", file);
            continue;
        }
        clip->AddEvent(
            {e.value("time", 0.0f), e["method"].get<std::string>(), ReadArg(e.value("arg", nlohmann::json()))});
    }
    // Without a length, the clip lasts to its last key.
    if (!(clip->length > 0.0f)) clip->length = lastKey;
    return clip;
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    AnimationSampler sampler;
    sampler.Add(*root, *this, time, 1.0f, 0);
    sampler.Apply();
}

} // namespace engine
