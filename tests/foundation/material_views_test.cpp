// Material views from resource files and the copies they drive between
// materials of different shaders.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "foundation/material/MaterialViews.h"
#include "tests/support/EngineFixture.h"

using engine::Color;
using engine::Material;
using engine::Vector2;
using engine::Vector4;
using Tolvane::MaterialUtils;
using Tolvane::MaterialSerializer::MaterialViewData;
using Tolvane::MaterialSerializer::MaterialViewDatabase;
using Tolvane::MaterialSerializer::MaterialViewUtils;

namespace {

class MaterialViewsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Two views for "Ink": the one listed first (by path) wins.
        WriteResource("MaterialViews/A_Ink.json", R"({"type": "Tolvane.MaterialSerializer.MaterialViewData",
            "fields": {"_shaderName": "Ink", "_materialProperties": [
                {"propertyName": "_Color", "propertyType": "Color"},
                {"propertyName": "_Tint", "propertyType": "Color"},
                {"propertyName": "_Width", "propertyType": "Range", "minRange": 0, "maxRange": 4},
                {"propertyName": "_MainTex", "propertyType": "TexEnv"},
                {"propertyName": "_Gone", "propertyType": "Float"}]}})");
        WriteResource("MaterialViews/B_InkLate.json", R"({"type": "Tolvane.MaterialSerializer.MaterialViewData",
            "fields": {"_shaderName": "Ink", "_materialProperties": []}})");
        WriteResource("MaterialViews/Paper.json", R"({"type": "Tolvane.MaterialSerializer.MaterialViewData",
            "fields": {"_shaderName": "Paper", "_materialProperties": [
                {"propertyName": "_Color", "propertyType": "Color"},
                {"propertyName": "_Tint", "propertyType": "Vector"},
                {"propertyName": "_Width", "propertyType": "Range"},
                {"propertyName": "_MainTex", "propertyType": "TexEnv"},
                {"propertyName": "_Gone", "propertyType": "Float"},
                {"propertyName": "_Only", "propertyType": "Float"}]}})");
    }
};

TEST_F(MaterialViewsTest, TheFirstViewListedForAShaderWins) {
    MaterialViewData* view = nullptr;
    ASSERT_TRUE(MaterialViewDatabase::TryGetMaterialView("Ink", view)) << Errors();
    EXPECT_EQ(view->materialProperties().size(), 5u);
    EXPECT_EQ(view->materialProperties()[2].maxRange, 4.0f);
    EXPECT_TRUE(MaterialViewDatabase::HasMaterialView("Paper"));
    EXPECT_FALSE(MaterialViewDatabase::HasMaterialView("ink")); // exact names
    Material none("Unknown");
    EXPECT_FALSE(MaterialViewDatabase::TryGetMaterialView(&none, view));
    EXPECT_EQ(view, nullptr);
}

TEST_F(MaterialViewsTest, PropertiesCopyWhereNameAndKindMatchAndTheTargetHasThem) {
    engine::Texture2D paperGrain(4, 4);
    Material source("Ink");
    source.SetColor("_Color", Color(1, 0, 0, 1));
    source.SetColor("_Tint", Color(0, 1, 0, 1));
    source.SetFloat("_Width", 2.5f);
    source.SetFloat("_Gone", 9.0f);
    source.SetTexture("_MainTex", &paperGrain);
    source.SetTextureOffset("_MainTex", Vector2(0.25f, 0.5f));
    source.SetTextureScale("_MainTex", Vector2(2, 3));

    Material target("Paper");
    target.SetColor("_Color", Color(0, 0, 0, 1));
    target.SetVector("_Tint", Vector4(7, 7, 7, 7));
    target.SetFloat("_Width", 1.0f);
    target.SetTexture("_MainTex", nullptr);
    target.SetFloat("_Only", 5.0f);
    MaterialViewUtils::CopyMaterialProperties(&target, &source);

    EXPECT_EQ(target.GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(target.GetVector("_Tint"), Vector4(7, 7, 7, 7)); // Color in one view, Vector in the other
    EXPECT_FLOAT_EQ(target.GetFloat("_Width"), 2.5f);
    EXPECT_EQ(target.GetTexture("_MainTex"), &paperGrain);
    EXPECT_EQ(target.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
    EXPECT_EQ(target.GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_FALSE(target.HasProperty("_Gone")); // listed by both views, missing on the material
    EXPECT_FLOAT_EQ(target.GetFloat("_Only"), 5.0f);

    Material unviewed("Unknown");
    unviewed.SetColor("_Color", Color(0, 0, 1, 1));
    MaterialViewUtils::CopyMaterialProperties(&unviewed, &source);
    EXPECT_EQ(unviewed.GetColor("_Color"), Color(0, 0, 1, 1));
    MaterialViewUtils::CopyMaterialProperties(nullptr, &source);
}

TEST_F(MaterialViewsTest, KeywordsOnlySwitchWhereBothListsHoldThem) {
    Material source("Ink");
    source.shaderKeywords = {"GLOW", "OUTLINE", "SOURCE_ONLY"};
    source.EnableKeyword("GLOW");
    source.EnableKeyword("SOURCE_ONLY");
    source.globalIlluminationFlags = engine::MaterialGlobalIlluminationFlags::BakedEmissive;
    Material target("Paper");
    target.shaderKeywords = {"OUTLINE", "GLOW", "TARGET_ONLY", "GLOW"};
    target.EnableKeyword("OUTLINE");
    target.EnableKeyword("TARGET_ONLY");
    MaterialUtils::CopyAllShaderDataFromMaterial(&target, &source);
    EXPECT_TRUE(target.IsKeywordEnabled("GLOW"));
    EXPECT_FALSE(target.IsKeywordEnabled("OUTLINE"));
    EXPECT_TRUE(target.IsKeywordEnabled("TARGET_ONLY"));
    EXPECT_FALSE(target.IsKeywordEnabled("SOURCE_ONLY"));
    EXPECT_EQ(target.globalIlluminationFlags, engine::MaterialGlobalIlluminationFlags::BakedEmissive);
}

} // namespace
