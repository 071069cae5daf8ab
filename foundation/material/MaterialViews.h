#pragma once
// Material views: data assets under "MaterialViews/" that list, per shader, the
// properties worth copying; a registry finds them by shader name, and the copy
// moves values property by property between materials of different shaders.
// MaterialUtils adds keywords and the global-illumination flags.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Enum.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"

namespace Tolvane::MaterialSerializer {

enum class RuntimeShaderPropertyType : int { Color = 0, Vector = 1, Float = 2, Range = 3, TexEnv = 4 };
ENGINE_ENUM(RuntimeShaderPropertyType, "Tolvane.MaterialSerializer.RuntimeShaderPropertyType", Color, Vector, Float,
            Range, TexEnv)

struct MaterialPropertyData {
    std::string propertyName;
    std::string friendlyPropertyName;
    RuntimeShaderPropertyType propertyType = RuntimeShaderPropertyType::Color;
    bool isToggleable = false;
    std::string toggleablePropName;
    float minRange = 0.0f;
    float maxRange = 0.0f;
    int textureDimension = 0;

    void VisitFields(engine::FieldVisitor& v);
};

class MaterialViewData : public engine::DataAsset {
public:
    std::string _shaderName;
    std::vector<MaterialPropertyData> _materialProperties;

    const std::string& shaderName() const { return _shaderName; }
    const std::vector<MaterialPropertyData>& materialProperties() const { return _materialProperties; }
    void VisitFields(engine::FieldVisitor& v);
};

class MaterialViewDatabase {
public:
    static constexpr std::string_view MATERIAL_VIEW_DATA_RESOURCES_DIR = "MaterialViews/";

    static bool HasMaterialView(std::string_view shaderName);
    static bool HasMaterialView(const engine::Material* material);
    static MaterialViewData* GetMaterialView(std::string_view shaderName);
    static MaterialViewData* GetMaterialView(const engine::Material* material);
    static bool TryGetMaterialView(std::string_view shaderName, MaterialViewData*& view);
    static bool TryGetMaterialView(const engine::Material* material, MaterialViewData*& view);

private:
    // The first view listed for a shader wins.
    static void InitializeViewDatabase();
    static std::map<std::string, engine::Ref<MaterialViewData>, std::less<>>& materialViewDictionary();
};

class MaterialViewUtils {
public:
    // Copies from otherMaterial (source) into material (target) every property that
    // both views list with the same name and kind and the target material has.
    static void CopyMaterialProperties(engine::Material* material, const engine::Material* otherMaterial);

private:
    static void CopyMaterialProperty(engine::Material* material, const engine::Material* otherMaterial,
                                     const MaterialViewData& targetView, const MaterialPropertyData& property);
    static void SetMaterialProperty(engine::Material* material, const engine::Material* otherMaterial,
                                    const MaterialPropertyData& property);
};

} // namespace Tolvane::MaterialSerializer

namespace Tolvane {

class MaterialUtils {
public:
    // Keywords, then global-illumination flags, then the viewed properties.
    static void CopyAllShaderDataFromMaterial(engine::Material* mat, const engine::Material* otherMaterial);
    // Only keywords that both lists hold are switched, in mat's order.
    static void CopyShaderKeywordsFromMaterial(engine::Material* mat, const engine::Material* otherMaterial);
    static void CopyShaderGIPropertiesFromMaterial(engine::Material* mat, const engine::Material* otherMaterial);
    static void CopyShaderPropertiesFromMaterial(engine::Material* mat, const engine::Material* otherMaterial);
};

} // namespace Tolvane
