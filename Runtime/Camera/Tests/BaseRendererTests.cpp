/*
 * Checks the lightmap index rules of a renderer and how its property block reaches a material. The
 * fixture installs a recording device and replaces the lookup of subshader property names with one
 * that returns s_Names, so a test decides which names a subshader appears to use.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Static because the replacement lookup is a lambda without captures; TearDown empties it so names
// do not leak into the next test.
dynamic_array<int> s_Names;

class BaseRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Device = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(m_Device.get());
        InitializeHueframe();
        SetSubShaderPropertyNamesFunction([](Shader&, int, dynamic_array<int>& out) { out = s_Names; });
    }
    void TearDown() override
    {
        SetSubShaderPropertyNamesFunction(nullptr);
        s_Names.clear();
        SetGfxDevice(nullptr);
    }
    // Fixture members are destroyed after TearDown, so the world takes down its objects when no
    // device is set any more.
    CameraWorld world;
    std::unique_ptr<RecordingGfxDevice> m_Device;
};
} // namespace

TEST_F(BaseRendererTest, LightmapIndexRules)
{
    TestRenderer& r = world.MakeRenderer("R", Vector3f::zero);
    EXPECT_EQ(r.GetLightmapIndex(), -1);
    EXPECT_FALSE(r.IsLightmapped());
    // 254 is accepted as an index yet does not count as lightmapped, unlike 3 below.
    r.SetLightmapIndex(254);
    EXPECT_FALSE(r.IsLightmapped());
    r.SetLightmapIndex(3);
    EXPECT_TRUE(r.IsLightmapped());
    r.SetLightmapST(Vector4f(2, 2, 0.5f, 0.5f));
    EXPECT_EQ(r.GetLightmapScaleOffsetForDrawing().x, 2.0f);
    {
        LogCapture log;
        r.SetLightmapIndex(300);
        EXPECT_EQ(log.lines, (std::vector<std::string>{"Lightmap index must be less than 256"}));
    }
    // The refused 300 does not leave the earlier 3 in place: the index falls back to -1.
    EXPECT_EQ(r.GetLightmapIndex(), -1);
    r.SetLightmapIndex(-1);
    EXPECT_EQ(r.GetLightmapIndex(), -1);
}

TEST_F(BaseRendererTest, APropertyBlockWritesTheValuesItsSubshaderUsesIntoTheMaterial)
{
    Material* material = Material::CreateWithShaderText(
        "Shader \"Block\" { Properties { _Value (\"V\", Float) = 1 _Tint (\"T\", Color) = (1, 1, 1, 1) }"
        " SubShader { Pass { Color [_Tint] } } }",
        kHideAndDontSave);
    ASSERT_NE(material, nullptr);
    Shader& shader = *material->GetShader();
    const int value = GetShaderPropertyID("_Value");
    const int tint = GetShaderPropertyID("_Tint");
    const int unused = GetShaderPropertyID("_Unused");

    TestRenderer& a = world.MakeRenderer("A", Vector3f::zero);
    EXPECT_FALSE(a.ApplyPropertyBlock(*material, shader, 0)); // no block

    RendererPropertyBlock block;
    block.AddFloat(value, 5.0f);
    const float green[4] = {0, 1, 0, 1};
    block.AddVector(tint, green);
    block.AddFloat(unused, 9.0f);
    a.SetPropertyBlock(&block);

    // A subshader that lists no names: nothing changes, but the draw still counts as changed state.
    EXPECT_TRUE(a.ApplyPropertyBlock(*material, shader, 0));
    EXPECT_FLOAT_EQ(material->GetFloat(value), 1.0f);

    // Only listed names are copied: _Value goes from 1 to 5 and _Tint turns green, while _Unused
    // is in the block but not in the list and never reaches the material.
    s_Names.assign({value, tint});
    EXPECT_TRUE(a.ApplyPropertyBlock(*material, shader, 0));
    EXPECT_FLOAT_EQ(material->GetFloat(value), 5.0f);
    EXPECT_FLOAT_EQ(material->GetColor(tint).g, 1.0f);
    EXPECT_FLOAT_EQ(material->GetColor(tint).r, 0.0f);
    EXPECT_FALSE(material->HasProperty(unused));

    // The values stay in the material for the next renderer that uses it.
    TestRenderer& b = world.MakeRenderer("B", Vector3f::zero);
    EXPECT_FALSE(b.ApplyPropertyBlock(*material, shader, 0));
    EXPECT_FLOAT_EQ(material->GetFloat(value), 5.0f);
    EXPECT_FLOAT_EQ(material->GetColor(tint).r, 0.0f);
    // The renderer belongs to the world and outlives the local block, so the block is detached
    // before it goes out of scope.
    a.SetPropertyBlock(nullptr);
    DestroySingleObject(material);
}
