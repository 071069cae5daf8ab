#pragma once
// Material: a shader name with named property values (colours, vectors, floats,
// textures with offset and scale), the shader's keyword list with the keywords
// switched on, and the global-illumination flags. Renderers read it by name.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class FieldVisitor;

enum class MaterialGlobalIlluminationFlags {
    None = 0,
    RealtimeEmissive = 1,
    BakedEmissive = 2,
    AnyEmissive = 3,
    EmissiveIsBlack = 4,
};

class Material : public Object {
public:
    struct TextureSlot {
        Ref<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
        Ref<Object> image; // the image asset (a sprite) the texture came from, for the record form
    };
    using Value = std::variant<Color, Vector4, float, TextureSlot>;

    explicit Material(std::string shaderName = {}) : shaderName(std::move(shaderName)) {}

    std::string shaderName;
    MaterialGlobalIlluminationFlags globalIlluminationFlags = MaterialGlobalIlluminationFlags::EmissiveIsBlack;

    // A property exists once it was declared or set.
    bool HasProperty(std::string_view name) const { return properties_.count(std::string(name)) > 0; }
    // Getters give the kind's default for a missing property or one of another kind.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value) { properties_[std::string(name)] = value; }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value) { properties_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { properties_[std::string(name)] = value; }
    Texture* GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);

    // The keywords the shader knows, in its order; any of them may be switched on.
    std::vector<std::string> shaderKeywords;
    bool IsKeywordEnabled(std::string_view keyword) const { return enabled_.count(std::string(keyword)) > 0; }
    void EnableKeyword(std::string_view keyword) { enabled_.insert(std::string(keyword)); }
    void DisableKeyword(std::string_view keyword) { enabled_.erase(std::string(keyword)); }

    // The record form: "shaderName", "colors" and "floats" (lists of name and value), and
    // "textures" (lists of name and "image", an image asset whose whole texture is used).
    void VisitFields(FieldVisitor& v);

private:
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;
    std::map<std::string, Value, std::less<>> properties_;
    std::set<std::string, std::less<>> enabled_;
};

} // namespace engine
