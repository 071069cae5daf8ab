/*
 * Keeps a material's properties in one map from name to variant, so a name holds one kind of value
 * at a time and setting another kind replaces it. Getters go through Read or FindSlot and never
 * add an entry; the texture setters go through Slot, which makes one when needed. VisitFields
 * copies the map into plain lists for the visitor, then writes the lists back through the setters.
 */
#include "engine/render/Material.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(engine::Material, "engine.Material", void)

namespace engine {

namespace {

// The fallback covers both a missing name and a value of another kind: get_if gives null where
// std::get would throw.
template <class T>
T Read(const std::map<std::string, Material::Value, std::less<>>& props, std::string_view name, T fallback) {
    auto it = props.find(name);
    if (it == props.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

struct NamedColor {
    std::string name;
    Color value;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("value", value);
    }
};

struct NamedFloat {
    std::string name;
    float value = 0;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("value", value);
    }
};

struct NamedImage {
    std::string name;
    Ref<Sprite> image;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("image", image);
    }
};

} // namespace

// The lists start with the current values, and whatever they hold after the visit is stored. A
// property that is not in the lists stays as it is, and so do the offset and scale of a slot that
// is written back.
void Material::VisitFields(FieldVisitor& v) {
    v.Field("shaderName", shaderName);
    std::vector<NamedColor> colors;
    std::vector<NamedFloat> floats;
    std::vector<NamedImage> textures;
    for (const auto& [name, value] : properties_) {
        if (const Color* c = std::get_if<Color>(&value)) colors.push_back({name, *c});
        if (const float* f = std::get_if<float>(&value)) floats.push_back({name, *f});
        if (const TextureSlot* t = std::get_if<TextureSlot>(&value)) {
            if (auto* image = dynamic_cast<Sprite*>(t->image.Get())) textures.push_back({name, Ref<Sprite>(image)});
        }
    }
    v.Field("colors", colors);
    v.Field("floats", floats);
    v.Field("textures", textures);
    for (const NamedColor& c : colors) SetColor(c.name, c.value);
    for (const NamedFloat& f : floats) SetFloat(f.name, f.value);
    for (const NamedImage& t : textures) {
        Sprite* image = t.image.Get();
        // An entry without an image must not go on to SetTexture, which would create an empty slot
        // for its name or replace the texture already there.
        if (!image) continue;
        SetTexture(t.name, image->texture());
        Slot(t.name).image = Ref<Object>(image);
    }
}

Color Material::GetColor(std::string_view name) const { return Read(properties_, name, Color(0, 0, 0, 0)); }
Vector4 Material::GetVector(std::string_view name) const { return Read(properties_, name, Vector4(0, 0, 0, 0)); }
float Material::GetFloat(std::string_view name) const { return Read(properties_, name, 0.0f); }

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? nullptr : std::get_if<TextureSlot>(&it->second);
}

Material::TextureSlot& Material::Slot(std::string_view name) {
    auto it = properties_.find(name);
    // insert_or_assign also replaces a value of another kind, which a plain insert would keep and
    // std::get would then throw on. The returned reference stays valid while other names are
    // added, since map nodes don't move.
    if (it == properties_.end() || !std::holds_alternative<TextureSlot>(it->second)) {
        it = properties_.insert_or_assign(std::string(name), TextureSlot{}).first;
    }
    return std::get<TextureSlot>(it->second);
}

Texture* Material::GetTexture(std::string_view name) const {
    const TextureSlot* s = FindSlot(name);
    return s ? s->texture.Get() : nullptr;
}
void Material::SetTexture(std::string_view name, Texture* texture) { Slot(name).texture = Ref<Texture>(texture); }
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* s = FindSlot(name);
    return s ? s->offset : Vector2(0, 0);
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) { Slot(name).offset = offset; }
Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* s = FindSlot(name);
    // Matches the default of a new slot: an unset scale is 1, not 0.
    return s ? s->scale : Vector2(1, 1);
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) { Slot(name).scale = scale; }

} // namespace engine
