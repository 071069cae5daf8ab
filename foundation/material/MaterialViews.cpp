#include "foundation/material/MaterialViews.h"

#include "engine/core/Engine.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::MaterialSerializer::MaterialViewData, "Tolvane.MaterialSerializer.MaterialViewData",
                     engine::DataAsset)

namespace Tolvane::MaterialSerializer {

using engine::Material;

void MaterialPropertyData::VisitFields(engine::FieldVisitor& v) {
    v.Field("propertyName", propertyName);
    v.Field("friendlyPropertyName", friendlyPropertyName);
    v.Field("propertyType", propertyType);
    v.Field("isToggleable", isToggleable);
    v.Field("toggleablePropName", toggleablePropName);
    v.Field("minRange", minRange);
    v.Field("maxRange", maxRange);
    v.Field("textureDimension", textureDimension);
}

void MaterialViewData::VisitFields(engine::FieldVisitor& v) {
    v.Field("_shaderName", _shaderName);
    v.Field("_materialProperties", _materialProperties);
}

namespace {

// The assets folder the registry was built from: views belong to the assets in use.
std::filesystem::path& BuiltFor() {
    static std::filesystem::path folder;
    return folder;
}
bool& Built() {
    static bool built = false;
    return built;
}
std::map<std::string, engine::Ref<MaterialViewData>, std::less<>>& Views() {
    static std::map<std::string, engine::Ref<MaterialViewData>, std::less<>> views;
    return views;
}

} // namespace

std::map<std::string, engine::Ref<MaterialViewData>, std::less<>>& MaterialViewDatabase::materialViewDictionary() {
    auto& dictionary = Views();
    bool stale = !Built() || BuiltFor() != engine::Engine::assetsDir();
    for (const auto& [name, view] : dictionary) stale = stale || !view;
    if (stale) {
        Built() = true;
        BuiltFor() = engine::Engine::assetsDir();
        InitializeViewDatabase();
    }
    return dictionary;
}

void MaterialViewDatabase::InitializeViewDatabase() {
    auto& map = Views();
    map.clear();
    std::string_view folder = MATERIAL_VIEW_DATA_RESOURCES_DIR;
    folder.remove_suffix(1); // the loader takes the folder without its trailing '/'
    for (MaterialViewData* view : engine::Resources::LoadAll<MaterialViewData>(folder)) {
        if (view && !map.count(view->shaderName()))
            map.emplace(view->shaderName(), engine::Ref<MaterialViewData>(view));
    }
}

bool MaterialViewDatabase::HasMaterialView(std::string_view shaderName) {
    return materialViewDictionary().count(std::string(shaderName)) > 0;
}
bool MaterialViewDatabase::HasMaterialView(const Material* material) {
    return material && HasMaterialView(material->shaderName);
}

MaterialViewData* MaterialViewDatabase::GetMaterialView(std::string_view shaderName) {
    auto& map = materialViewDictionary();
    auto it = map.find(shaderName);
    return it == map.end() ? nullptr : it->second.Get();
}
MaterialViewData* MaterialViewDatabase::GetMaterialView(const Material* material) {
    return material ? GetMaterialView(material->shaderName) : nullptr;
}

bool MaterialViewDatabase::TryGetMaterialView(std::string_view shaderName, MaterialViewData*& view) {
    view = GetMaterialView(shaderName);
    return view != nullptr;
}
bool MaterialViewDatabase::TryGetMaterialView(const Material* material, MaterialViewData*& view) {
    view = GetMaterialView(material);
    return view != nullptr;
}

void MaterialViewUtils::CopyMaterialProperties(Material* material, const Material* otherMaterial) {
    if (!material || !otherMaterial) return;
    MaterialViewData* targetView = nullptr;
    MaterialViewData* sourceView = nullptr;
    if (!MaterialViewDatabase::TryGetMaterialView(material, targetView)) return;
    if (!MaterialViewDatabase::TryGetMaterialView(otherMaterial, sourceView)) return;
    for (const MaterialPropertyData& property : sourceView->materialProperties()) {
        CopyMaterialProperty(material, otherMaterial, *targetView, property);
    }
}

void MaterialViewUtils::CopyMaterialProperty(Material* material, const Material* otherMaterial,
                                             const MaterialViewData& targetView, const MaterialPropertyData& property) {
    for (const MaterialPropertyData& mine : targetView.materialProperties()) {
        if (mine.propertyName == property.propertyName && mine.propertyType == property.propertyType) {
            SetMaterialProperty(material, otherMaterial, property);
            return;
        }
    }
}

void MaterialViewUtils::SetMaterialProperty(Material* material, const Material* otherMaterial,
                                            const MaterialPropertyData& property) {
    const std::string& name = property.propertyName;
    if (!material->HasProperty(name)) return;
    switch (property.propertyType) {
    case RuntimeShaderPropertyType::Color: material->SetColor(name, otherMaterial->GetColor(name)); break;
    case RuntimeShaderPropertyType::Vector: material->SetVector(name, otherMaterial->GetVector(name)); break;
    case RuntimeShaderPropertyType::Float:
    case RuntimeShaderPropertyType::Range: material->SetFloat(name, otherMaterial->GetFloat(name)); break;
    case RuntimeShaderPropertyType::TexEnv:
        material->SetTexture(name, otherMaterial->GetTexture(name));
        material->SetTextureOffset(name, otherMaterial->GetTextureOffset(name));
        material->SetTextureScale(name, otherMaterial->GetTextureScale(name));
        break;
    }
}

} // namespace Tolvane::MaterialSerializer

namespace Tolvane {

void MaterialUtils::CopyAllShaderDataFromMaterial(engine::Material* mat, const engine::Material* otherMaterial) {
    CopyShaderKeywordsFromMaterial(mat, otherMaterial);
    CopyShaderGIPropertiesFromMaterial(mat, otherMaterial);
    MaterialSerializer::MaterialViewUtils::CopyMaterialProperties(mat, otherMaterial);
}

void MaterialUtils::CopyShaderKeywordsFromMaterial(engine::Material* mat, const engine::Material* otherMaterial) {
    if (!mat || !otherMaterial) return;
    std::vector<std::string> walked;
    for (const std::string& keyword : mat->shaderKeywords) {
        bool shared = false;
        for (const std::string& other : otherMaterial->shaderKeywords) shared = shared || other == keyword;
        bool seen = false;
        for (const std::string& w : walked) seen = seen || w == keyword;
        if (!shared || seen) continue;
        walked.push_back(keyword);
        if (otherMaterial->IsKeywordEnabled(keyword)) {
            mat->EnableKeyword(keyword);
        } else {
            mat->DisableKeyword(keyword);
        }
    }
}

void MaterialUtils::CopyShaderGIPropertiesFromMaterial(engine::Material* mat, const engine::Material* otherMaterial) {
    if (mat && otherMaterial) mat->globalIlluminationFlags = otherMaterial->globalIlluminationFlags;
}

void MaterialUtils::CopyShaderPropertiesFromMaterial(engine::Material* mat, const engine::Material* otherMaterial) {
    MaterialSerializer::MaterialViewUtils::CopyMaterialProperties(mat, otherMaterial);
}

} // namespace Tolvane
