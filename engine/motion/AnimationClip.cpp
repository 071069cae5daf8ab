/*
 * Turns .anim JSON text into clips and poses objects from them. A static initializer registers a
 * loader with Resources; it reads the file and passes the bytes to Parse. Parse logs a field of
 * the wrong type and carries on with a default, so a bad curve or event costs just itself, while
 * text that is not a JSON object gives null. Keys and events end up sorted by time.
 * SampleAnimation hands a finished clip to a short-lived AnimationSampler.
 */
#include "engine/motion/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/AssetFile.h"
#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"
#include "engine/motion/AnimationSampler.h"

namespace engine {

namespace {

struct PropertyName {
    const char* name;
    ClipProperty property;
};
// A curve whose property text is not in this table is logged and skipped by Parse, so a new
// ClipProperty needs a row here before files can use it.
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

// A number that fits a float, for a key or a field.
std::optional<float> AsFloat(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The range is checked before the cast because converting a double that float cannot hold is
    // undefined; 1e39 gives nullopt here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// Typed reads of a clip's fields: a field of another type is logged with the
// file and the field, and reads as its default.
class ClipFields {
public:
    std::string Text(const nlohmann::json& obj, const char* key, const std::string& where) {
        const auto it = obj.find(key);
        if (it == obj.end()) return {};
        if (it->is_string()) return it->get<std::string>();
        Bad(where, key, "a text");
        return {};
    }
    float Number(const nlohmann::json& obj, const char* key, const std::string& where) {
        const auto it = obj.find(key);
        if (it == obj.end()) return 0.0f;
        if (auto v = AsFloat(*it)) return *v;
        Bad(where, key, "a number");
        return 0.0f;
    }
    // The result is a reference, either into obj or to the static empty array, so obj must outlive
    // its use and no temporary may be passed.
    const nlohmann::json& List(const nlohmann::json& obj, const char* key, const std::string& where) {
        static const nlohmann::json empty = nlohmann::json::array();
        const auto it = obj.find(key);
        if (it == obj.end()) return empty;
        if (it->is_array()) return *it;
        Bad(where, key, "a list");
        return empty;
    }
    void Bad(const std::string& where, const char* key, const char* wanted) {
        Log::Error("[AnimationClip] {0}: field \"{1}\" is not {2}", where, key, wanted);
    }
};

// Keys without tangents get the slopes of their segments, so the curve runs straight.
AnimationCurve ReadKeys(const nlohmann::json& keys, const std::string& where, bool& ok) {
    std::vector<Keyframe> frames;
    bool anyTangents = false;
    for (const auto& key : keys) {
        // One malformed key gives up the whole curve: ok turns false and Parse then leaves the
        // curve out.
        if (!key.is_array() || (key.size() != 2 && key.size() != 4) ||
            !std::all_of(key.begin(), key.end(), [](const nlohmann::json& v) { return AsFloat(v).has_value(); })) {
            Log::Error("[AnimationClip] {0}: a key must be [time, value] or [time, value, in, out] of numbers", where);
            ok = false;
            return {};
        }
        Keyframe k(*AsFloat(key[0]), *AsFloat(key[1]));
        if (key.size() == 4) {
            k.inTangent = *AsFloat(key[2]);
            k.outTangent = *AsFloat(key[3]);
            anyTangents = true;
        }
        frames.push_back(k);
    }
    // The slopes below come from neighbouring keys, so the keys must be in time order first.
    std::sort(frames.begin(), frames.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!anyTangents) {
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const float dt = frames[i + 1].time - frames[i].time;
            // Both ends of a segment get its slope: keys [0, -200] and [0.5, 0] give 200 / 0.5 =
            // 400. Two keys at one time get 0 instead of a division by zero.
            const float slope = dt > 0.0f ? (frames[i + 1].value - frames[i].value) / dt : 0.0f;
            frames[i].outTangent = slope;
            frames[i + 1].inTangent = slope;
        }
    }
    return AnimationCurve(std::move(frames));
}

// The integer test must come before the general number test, which is true for integers as well: 3
// becomes an int64, 3.0 a double. A null, a list or an object gives an empty argument.
CallArg ReadArg(const nlohmann::json& arg) {
    if (arg.is_boolean()) return arg.get<bool>();
    if (arg.is_number_integer()) return arg.get<std::int64_t>();
    if (arg.is_number()) return arg.get<double>();
    if (arg.is_string()) return arg.get<std::string>();
    return {};
}

[[maybe_unused]] const bool loaderAdded = [] {
    Resources::AddLoader("anim", [](const std::filesystem::path& file, const std::string& path) {
        const std::string label = "Resources/" + path + ".anim";
        FileRead read = FileRead::Of(file, AssetFile::MAX_BYTES);
        if (!read.ok()) {
            Log::Error("[AnimationClip] {0}: cannot be read: {1}", label, read.error);
            return std::unique_ptr<Object>();
        }
        std::unique_ptr<AnimationClip> clip = AnimationClip::Parse(read.bytes, label);
        // A clip without a name takes the file's, so FadeIn.anim gives FadeIn.
        if (clip && clip->name.empty()) clip->name = file.stem().string();
        return std::unique_ptr<Object>(std::move(clip));
    });
    return true;
}();

} // namespace

// One setter for the whole program, built on the first call, so it can be assigned whatever the
// order of static initialization. It is empty until assigned, and AnimationSampler tests it before
// calling.
std::function<void(GameObject&, const std::string&)>& AnimationClip::spriteSetter() {
    static std::function<void(GameObject&, const std::string&)> setter;
    return setter;
}

// The match is exact, case included; property keeps its old value when the result is false.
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
    // upper_bound finds the place after events of the same time, so those keep the order they were
    // added in: 0.5 added to 0.5 and 1.0 goes between them.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& file) {
    std::string why;
    const std::optional<nlohmann::json> parsed = JsonText::Parse(text, &why);
    if (!parsed || !parsed->is_object()) {
        Log::Error("[AnimationClip] {0}: not a JSON object{1}", file, parsed ? std::string() : ": " + why);
        return nullptr;
    }
    const nlohmann::json& doc = *parsed;
    ClipFields fields;
    auto clip = std::make_unique<AnimationClip>();
    clip->name = fields.Text(doc, "name", file);
    clip->length = fields.Number(doc, "length", file);
    if (doc.contains("wrapMode")) {
        const nlohmann::json& wrap = doc["wrapMode"];
        std::optional<WrapMode> mode;
        if (wrap.is_string()) mode = EnumParse<WrapMode>(wrap.get<std::string>());
        // The number is checked against int's range before it is narrowed, or 4294967298 could
        // wrap to 2 and pass as Loop.
        if (wrap.is_number_integer() && wrap.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            wrap.get<std::int64_t>() <= std::numeric_limits<int>::max() &&
            EnumOf<WrapMode>().IsDefined(wrap.get<int>())) {
            mode = WrapMode(wrap.get<int>());
        }
        if (mode) {
            clip->wrapMode = *mode;
        } else {
            Log::Error("[AnimationClip] {0}: unknown wrap mode {1}", file, wrap.dump());
        }
    }
    // The latest key time over the curves, which stands in for a length that is missing or not
    // positive. Starting at 0, it cannot go negative, and a clip without keys or length gets
    // length 0.
    float lastKey = 0.0f;
    const nlohmann::json& curves = fields.List(doc, "curves", file);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const nlohmann::json& c = curves[i];
        if (!c.is_object()) {
            Log::Error("[AnimationClip] {0}: curves[{1}] is not an object", file, i);
            continue;
        }
        ClipCurve curve;
        curve.path = fields.Text(c, "path", file + " curves[" + std::to_string(i) + "]");
        const std::string property = fields.Text(c, "property", file + " curves[" + std::to_string(i) + "]");
        const std::string where = file + " curve " + curve.path + ":" + property;
        if (!PropertyFromName(property, curve.property)) {
            Log::Error("[AnimationClip] {0}: unknown property", where);
            continue;
        }
        bool ok = true;
        if (curve.property == ClipProperty::Sprite) {
            for (const auto& key : fields.List(c, "sprites", where)) {
                if (!key.is_array() || key.size() != 2 || !AsFloat(key[0]) || !key[1].is_string()) {
                    Log::Error("[AnimationClip] {0}: a sprite key must be [time, \"path\"]", where);
                    ok = false;
                    break;
                }
                curve.sprites.emplace_back(*AsFloat(key[0]), key[1].get<std::string>());
            }
            // SpriteAt stops at the first key past its time, and lastKey takes the final entry as
            // the latest, so both need time order.
            std::sort(curve.sprites.begin(), curve.sprites.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            if (!curve.sprites.empty()) lastKey = std::max(lastKey, curve.sprites.back().first);
        } else {
            curve.curve = ReadKeys(fields.List(c, "keys", where), where, ok);
            if (curve.curve.length() > 0) lastKey = std::max(lastKey, curve.curve.keys().back().time);
        }
        if (ok) clip->curves.push_back(std::move(curve));
    }
    const nlohmann::json& events = fields.List(doc, "events", file);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& e = events[i];
        if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
            Log::Error("[AnimationClip] {0}: an event needs a \"method\"", file);
            continue;
        }
        const std::string where = file + " events[" + std::to_string(i) + "]";
        const auto arg = e.find("arg");
        // A missing or non-numeric time reads as 0, so the event is kept and sits at the clip's
        // start.
        clip->AddEvent({fields.Number(e, "time", where), e["method"].get<std::string>(),
                        arg == e.end() ? CallArg{} : ReadArg(*arg)});
    }
    // Without a length, the clip lasts to its last key.
    if (!(clip->length > 0.0f)) clip->length = lastKey;
    return clip;
}

// Weight 1 on a single layer leaves no share for the object's present values, so the clip's pose
// replaces them. The time goes to the curves as given; the clip's wrap mode and length play no
// part here.
void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    AnimationSampler sampler;
    sampler.Add(*root, *this, time, 1.0f, 0);
    sampler.Apply();
}

} // namespace engine
