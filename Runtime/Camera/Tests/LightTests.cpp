/*
 * Checks lights from their stored bytes to the constants sent to the device. The fixture finds the
 * active lights for a camera, then runs ForwardLights::Setup for one renderer, which sorts them
 * into pixel lights, vertex lights and spherical harmonics (SH). Other tests call single steps
 * directly: ranking, fading, SH projection and upload, shadow culling data and light probe
 * blending. SH arrays hold 27 floats, nine coefficients of three colour channels, so coefficient k
 * of channel c sits at 3 * k + c. Lights stay in the scene for a whole test, so later cases
 * disable those of earlier ones.
 */
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/Tests/LightingTestSupport.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Copies into a std::vector so that EXPECT_EQ can compare the written bytes with ByteFixture's and
// print both on a mismatch.
std::vector<UInt8> Bytes(const dynamic_array<UInt8>& bytes)
{
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

class LightTest : public ::testing::Test
{
protected:
    LightingWorld lw;

    // Active lights for a camera at the origin looking down +z.
    void FindActiveLights()
    {
        Camera& camera = lw.world.MakeCamera("Camera", Vector3f(0, 0, -20));
        ShadowCullData data;
        // The culling data has to be filled first, because the registry picks lights with it.
        // Tests repeat the whole step after adding, moving or switching lights, since LightsFor
        // works on the list found last.
        CalculateShadowCullData(camera, camera.GetPosition(), data);
        lw.settings->GetLightRegistry().FindActiveLights(data, false);
    }
    const ObjectLightSet& LightsFor(TestRenderer& r, ForwardLightsInput input)
    {
        // Setup returns an offset into m_Block rather than a pointer. The reference handed out
        // points into that block, which the next call writes to again, so callers finish with one
        // set before asking for another.
        m_Node = lw.NodeOf(r);
        const size_t offset =
            ForwardLights::Setup(lw.settings->GetLightRegistry(), m_Node, input, m_Block, m_Scratch);
        return *m_Block.At<ObjectLightSet>(offset);
    }
    VisibleNode m_Node;
    LightBlock m_Block;
    LightBlock m_Scratch;
};
} // namespace

TEST_F(LightTest, TheLightFieldsAreWrittenInTheirStoredOrder)
{
    Light& light = lw.MakeLight("Lamp", Light::kSpot, Vector3f::zero, Vector3f::zero, 2.5f, 12.0f);
    light.SetColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    light.SetSpotAngle(45.0f);
    light.SetCookieSize(3.0f);
    light.SetShadowType(2);
    light.SetDrawHalo(true);
    light.SetActuallyLightmapped(true);
    light.SetRenderMode(Light::kRenderImportant);
    light.SetCullingMask(0x00FF00FFu);
    light.SetLightmapping(2);

    ByteFixture f;
    f.Add(SInt32(light.GetGameObjectInstanceID())).Add(SInt32(0)); // m_GameObject
    // A lone flag byte is padded, so the SInt32 after it starts on an aligned offset.
    f.Add(UInt8(1)).Align();                                       // m_Enabled
    f.Add(SInt32(0));                                              // m_Type
    // Colour, intensity, range, spot angle and cookie size. The values all differ, so two swapped
    // fields would show.
    for (float v : {0.25f, 0.5f, 0.75f, 1.0f, 2.5f, 12.0f, 45.0f, 3.0f})
        f.Add(v);
    f.Add(SInt32(2)).Add(SInt32(-1)); // shadow type, resolution
    // This test sets none of these four, so the comparison also pins the values a light starts
    // with.
    for (float v : {1.0f, 0.05f, 4.0f, 1.0f})
        f.Add(v);
    // An object reference takes two SInt32 values; an empty one is two zeros.
    f.Add(SInt32(0)).Add(SInt32(0));       // m_Cookie
    // Neighbouring flags are packed byte by byte and padded once after the last, not after each.
    f.Add(UInt8(1)).Add(UInt8(1)).Align(); // m_DrawHalo, m_ActuallyLightmapped
    f.Add(SInt32(0)).Add(SInt32(0));       // m_Flare
    // Render mode, culling mask and lightmapping mode close the record.
    f.Add(SInt32(1)).Add(UInt32(0x00FF00FFu)).Add(SInt32(2));
    EXPECT_EQ(Bytes(WriteObjectBytes(light, "Base")), f.bytes);
}

TEST_F(LightTest, TheRenderSettingsFieldsAreWrittenInTheirStoredOrder)
{
    RenderSettings& s = *lw.settings;
    s.SetUseFog(true);
    s.SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    s.SetFogMode(1);
    s.SetFogDensity(0.25f);
    s.SetLinearFogStart(5.0f);
    s.SetLinearFogEnd(50.0f);
    s.SetAmbientLight(ColorRGBAf(0.6f, 0.7f, 0.8f, 0.9f));
    s.SetSkyboxMaterial(77);
    s.SetHaloStrength(0.75f);
    s.SetFlareStrength(0.5f);
    s.SetHaloTexture(91);
    s.SetSpotCookie(93);

    ByteFixture f;
    // Unlike the light's, this record has no game object reference or enabled flag in front; it
    // opens with the fog switch.
    f.Add(UInt8(1)).Align();
    for (float v : {0.1f, 0.2f, 0.3f, 0.4f})
        f.Add(v);
    f.Add(SInt32(1));
    // Density comes before the linear start and end, and the ambient colour follows directly.
    for (float v : {0.25f, 5.0f, 50.0f, 0.6f, 0.7f, 0.8f, 0.9f})
        f.Add(v);
    // The skybox id is stored as a reference: the id, then a zero. The halo texture and spot
    // cookie below take the same form.
    f.Add(SInt32(77)).Add(SInt32(0));
    f.Add(0.75f).Add(0.5f);
    f.Add(SInt32(91)).Add(SInt32(0)).Add(SInt32(93)).Add(SInt32(0));
    EXPECT_EQ(Bytes(WriteObjectBytes(s, "Base")), f.bytes);
}

TEST_F(LightTest, RenderSettingsFogAmbientAndClamps)
{
    RenderSettings& s = *lw.settings;
    s.SetFogMode(2);
    s.SetUseFog(false);
    // The mode set above is kept but reported as 0 while fog is off; switching fog on brings back
    // 2 without setting it again.
    EXPECT_EQ(GetSceneFogMode(), 0);
    EXPECT_EQ(s.CalcFogFactor(100.0f), 0.0f);
    s.SetUseFog(true);
    EXPECT_EQ(GetSceneFogMode(), 2);
    // Density 0.01 * distance 100 = 1, and 1 - e^-1 = 0.632121: the factor is the share of fog,
    // not of the object's colour.
    EXPECT_NEAR(s.CalcFogFactor(100.0f), 0.632121f, 1e-6f);
    EXPECT_EQ(lw.Vector(kShaderVecFogDensity).x, 0.01f);
    EXPECT_EQ(lw.Vector(kShaderVecFogEnd).w, 300.0f);

    lw.device->ClearCalls();
    s.SetupAmbient();
    EXPECT_EQ(lw.device->LastCall("SetAmbient"), "SetAmbient 0.1,0.1,0.1,0.5");

    s.SetFogDensity(2.0f);
    s.SetHaloStrength(-1.0f);
    // After this call density 2 has come down to 1 and halo strength -1 has come up to 0.
    s.CheckConsistency();
    EXPECT_EQ(s.GetFogDensity(), 1.0f);
    EXPECT_EQ(s.GetHaloStrength(), 0.0f);
    // The scene fog mode is read through a free function, not the fixture, so it is put back for
    // whatever runs next.
    SetSceneFogMode(0);
}

TEST_F(LightTest, LightValuesClampAndDerive)
{
    Light& light = lw.MakeLight("Lamp", Light::kPoint, Vector3f(1, 2, 3));
    // Intensity is held to 0..8 by the setter itself; no CheckConsistency call is needed, unlike
    // for the spot angle below.
    light.SetIntensity(9.0f);
    EXPECT_EQ(light.GetIntensity(), 8.0f);
    light.SetIntensity(-1.0f);
    EXPECT_EQ(light.GetIntensity(), 0.0f);

    struct Case
    {
        float in, out;
    };
    for (Case c : {Case{0.5f, 1.0f}, Case{180.0f, 179.0f}, Case{30.0f, 30.0f}})
    {
        light.SetSpotAngle(c.in);
        light.CheckConsistency();
        EXPECT_EQ(light.GetSpotAngle(), c.out);
    }

    EXPECT_FLOAT_EQ(LightAttenuationCurve(0.0f), 1.0f);
    // The argument is the squared distance over the squared range: 0.64 means 0.8 of the range,
    // and 1 / (1 + 25 * 0.64) = 1 / 17.
    EXPECT_NEAR(LightAttenuationCurve(0.64f), 1.0f / 17.0f, 1e-4f);
    // The plain formula would still give 1 / 26 here; the curve has to reach zero so that a light
    // ends at its range.
    EXPECT_EQ(LightAttenuationCurve(1.0f), 0.0f);
    EXPECT_EQ(LightAttenuationCurve(2.0f), 0.0f);

    light.SetLightmapping(2);
    EXPECT_EQ(light.GetEffectiveLightmappingMode(), 0); // not actually lightmapped
    light.SetActuallyLightmapped(true);
    EXPECT_EQ(light.GetEffectiveLightmappingMode(), 2);
    // An area light reports its lightmapping mode even when it is not marked as actually
    // lightmapped.
    light.SetType(Light::kArea);
    light.SetActuallyLightmapped(false);
    EXPECT_EQ(light.GetEffectiveLightmappingMode(), 2);

    // A directional light without cookie writes no light matrix.
    light.SetType(Light::kDirectional);
    Matrix4x4f m;
    EXPECT_FALSE(light.GetLightMatrix(light.GetWorldToLightMatrix(), m));
    light.SetType(Light::kPoint);
    ASSERT_TRUE(light.GetLightMatrix(light.GetWorldToLightMatrix(), m));
    EXPECT_NEAR(m.MultiplyPoint3(Vector3f(6, 2, 3)).x, 0.5f, 1e-6f); // 5 units along x at range 10
}

TEST_F(LightTest, TheVertexLightRecordOfEachType)
{
    Light& spot = lw.MakeLight("Spot", Light::kSpot, Vector3f(1, 2, 3), Vector3f(0, 90, 0), 2.0f, 5.0f);
    spot.SetColor(ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f));
    GfxVertexLight v = spot.GetVertexLight();
    EXPECT_EQ(v.type, 0);
    EXPECT_FLOAT_EQ(v.position[0], 1.0f);
    EXPECT_NEAR(v.spotDirection[0], 1.0f, 1e-6f); // forward turned to +x
    EXPECT_EQ(v.spotAngle, 30.0f);
    // 25 / range² with range 5 gives 1.
    EXPECT_FLOAT_EQ(v.quadAtten, 1.0f);
    // The colour is multiplied by the intensity: 0.5 * 2 = 1 for red and 0.25 * 2 = 0.5 for green.
    EXPECT_FLOAT_EQ(v.color[0], 1.0f);
    EXPECT_FLOAT_EQ(v.color[1], 0.5f);

    Light& sun = lw.MakeLight("Sun", Light::kDirectional, Vector3f::zero, Vector3f(90, 0, 0));
    v = sun.GetVertexLight();
    EXPECT_EQ(v.type, 1);
    // A directional light has no place, so the position field carries its direction instead.
    EXPECT_NEAR(v.position[1], -1.0f, 1e-6f); // forward pitched down
    // Angle -1 and attenuation 0 stand for no cone and no falloff.
    EXPECT_EQ(v.spotAngle, -1.0f);
    EXPECT_EQ(v.quadAtten, 0.0f);

    lw.device->ClearCalls();
    sun.SetupVertexLight(2);
    EXPECT_EQ(lw.device->LastCall("SetLight"), "SetLight 2 1 1,1,1,1");
}

TEST_F(LightTest, TheBrightestDirectionalLightFollowsChanges)
{
    LightRegistry& registry = lw.settings->GetLightRegistry();
    Light& a = lw.MakeLight("A", Light::kDirectional, Vector3f::zero, Vector3f::zero, 1.0f);
    Light& b = lw.MakeLight("B", Light::kDirectional, Vector3f::zero, Vector3f::zero, 0.5f);
    lw.MakeLight("P", Light::kPoint, Vector3f::zero, Vector3f::zero, 8.0f);
    // P has the highest intensity, 8, but is a point light and so no candidate.
    EXPECT_EQ(registry.GetBrightestDirectional(), &a);
    b.SetShadowType(1);
    b.SetIntensity(0.5f); // shadows count 16 times
    // B now scores 0.5 * 16 = 8 against A's 1.
    EXPECT_EQ(registry.GetBrightestDirectional(), &b);
    b.SetRenderMode(Light::kRenderNotImportant);
    b.SetIntensity(0.5f);
    // Not important takes B out altogether, however high its score; with A disabled too, nothing
    // is left and the result is null.
    EXPECT_EQ(registry.GetBrightestDirectional(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(registry.GetBrightestDirectional(), nullptr);
}

TEST_F(LightTest, ForwardLightSelectionCases)
{
    lw.quality->GetLevels()[lw.quality->GetCurrentIndex()].pixelLightCount = 1;
    TestRenderer& r = lw.MakeLitRenderer("Box", Vector3f::zero, nullptr);
    ForwardLightsInput input;
    input.pixelLightLimit = 1;
    input.ambient = ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f);

    // Two equally important auto point lights: one pixel light, one vertex light; equal importances keep
    // registry order.
    Light& p1 = lw.MakeLight("P1", Light::kPoint, Vector3f(2, 0, 0));
    Light& p2 = lw.MakeLight("P2", Light::kPoint, Vector3f(-2, 0, 0));
    FindActiveLights();
    {
        const ObjectLightSet& set = LightsFor(r, input);
        ASSERT_EQ(set.pixelLightCount, 1);
        ASSERT_EQ(set.vertexLightCount, 1);
        // The list holds the pixel lights first and the vertex lights right behind them, so index
        // 1 is the first vertex light.
        EXPECT_EQ(set.GetLights()[0], &p1);
        EXPECT_EQ(set.GetLights()[1], &p2);
        EXPECT_EQ(set.mainLight, nullptr);
        // Ambient goes into the constant coefficient, scaled by 3.5449078, the inverse of the
        // basis value 0.2820948, so evaluating it gives back 0.2.
        EXPECT_FLOAT_EQ(set.sh[0], 0.2f * 3.5449078f);
        EXPECT_FLOAT_EQ(set.sh[2], 0.6f * 3.5449078f);
    }

    // An important light that is off screen is dropped, not demoted.
    Light& far = lw.MakeLight("Far", Light::kPoint, Vector3f(0, 0, -60), Vector3f::zero, 1.0f, 30.0f);
    far.SetRenderMode(Light::kRenderImportant);
    // Far reaches from z = -90 to -30, wholly behind the camera at z = -20. The box is grown to z
    // = -35 so that the light still touches it, and only being off screen can rule it out.
    r.halfSize = Vector3f(35, 35, 35);
    FindActiveLights();
    {
        const ObjectLightSet& set = LightsFor(r, input);
        ASSERT_EQ(set.pixelLightCount, 1);
        EXPECT_EQ(set.GetLights()[0], &p1);
        for (int i = 0; i < set.pixelLightCount + set.vertexLightCount; ++i)
            EXPECT_NE(set.GetLights()[i], &far);
    }
    far.SetEnabled(false);
    // The box shrinks back so that the next cases start from the same object as the first.
    r.halfSize = Vector3f(0.5f, 0.5f, 0.5f);

    // A not important directional light never becomes the main light: it goes into the SH.
    Light& sun = lw.MakeLight("Sun", Light::kDirectional, Vector3f::zero, Vector3f(90, 0, 0));
    sun.SetRenderMode(Light::kRenderNotImportant);
    FindActiveLights();
    {
        const ObjectLightSet& set = LightsFor(r, input);
        EXPECT_EQ(set.mainLight, nullptr);
        EXPECT_LT(set.sh[1 * 3 + 0], 0.0f); // light from above: basis 1 is -0.4886 y with y = 1
    }
    sun.SetEnabled(false);

    // Five auto point lights after the pixel light: four vertex lights, the fifth in the SH.
    p1.SetEnabled(false);
    p2.SetEnabled(false);
    std::vector<Light*> five;
    // The vector holds six lights, each 0.5 farther from the box than the last, so ranking keeps
    // creation order: index 0 is the pixel light, 1 to 4 are vertex lights and 5 goes into the SH.
    for (int i = 0; i < 6; ++i)
        five.push_back(&lw.MakeLight("Q", Light::kPoint, Vector3f(1.0f + i * 0.5f, 0, 0)));
    FindActiveLights();
    {
        const ObjectLightSet& set = LightsFor(r, input);
        EXPECT_EQ(set.pixelLightCount, 1);
        EXPECT_EQ(set.vertexLightCount, 4);
        EXPECT_EQ(set.GetLights()[0], five[0]);
        EXPECT_EQ(set.GetLights()[1], five[1]);
        EXPECT_EQ(set.GetLights()[4], five[4]);
        EXPECT_LT(set.sh[3 * 3], 0.0f);          // the fifth went into the SH (from +x: basis 3 is -0.4886 x)
        EXPECT_EQ(set.lastPixelLightFade, 1.0f); // the first ranked light has no neighbour to fade with
    }
}

TEST_F(LightTest, RankingFactorsAndFades)
{
    TestRenderer& r = lw.MakeLitRenderer("Box", Vector3f::zero, nullptr);
    Light& plain = lw.MakeLight("Plain", Light::kDirectional, Vector3f::zero);
    Light& shadowed = lw.MakeLight("Shadowed", Light::kDirectional, Vector3f::zero);
    shadowed.SetShadowType(1);
    FindActiveLights();
    VisibleNode node = lw.NodeOf(r);
    LightBlock scratch;
    size_t offset = 0;
    ASSERT_EQ(CollectObjectLights(lw.settings->GetLightRegistry().GetActiveLights(), node, false, 1, scratch,
                                  offset),
              2);
    const RankedLight* ranked = scratch.At<RankedLight>(offset);
    // Shadowed was made last but ranks first; apart from the shadows the two lights are alike,
    // which isolates the factor of 16.
    EXPECT_EQ(ranked[0].light, &shadowed);
    EXPECT_FLOAT_EQ(ranked[0].importance, 16.0f * ranked[1].importance);
    EXPECT_EQ(ranked[1].light, &plain);

    RankedLight three[3] = {{nullptr, 1001.0f, true}, {nullptr, 500.0f, true}, {nullptr, 0.5f, true}};
    float fade = -1.0f;
    EXPECT_FALSE(ComputeLightFade(three, 3, 1, fade)); // neighbours a render-mode step apart
    three[0].importance = 1.0f;
    three[1].importance = 0.75f;
    ASSERT_TRUE(ComputeLightFade(three, 3, 1, fade));
    // With importances 1, 0.75 and 0.5 the middle light is 0.25 from either neighbour. The divisor
    // is the full span 0.5 plus 0.001, which keeps it above zero when all are equal.
    EXPECT_NEAR(fade, 0.25f / 0.501f, 1e-6f);
    // The first and last entries lack a neighbour on one side, so no fade is computed for them.
    EXPECT_FALSE(ComputeLightFade(three, 3, 0, fade));
    EXPECT_FALSE(ComputeLightFade(three, 3, 2, fade));
}

TEST_F(LightTest, AnObjectLargerThanTheRangeHasItsSHScaled)
{
    TestRenderer& r = lw.MakeLitRenderer("Box", Vector3f::zero, nullptr);
    Light& light = lw.MakeLight("P", Light::kPoint, Vector3f(0, 0, 10), Vector3f::zero, 1.0f, 2.0f);
    r.halfSize = Vector3f(1, 1, 1);
    // Both arrays must start at zero because AddLightToSH adds to what is there.
    float small[27] = {}, large[27] = {};
    AddLightToSH(lw.NodeOf(r), light, small, 1.0f);
    r.halfSize = Vector3f(4, 4, 4); // size² 48 > range² 4
    AddLightToSH(lw.NodeOf(r), light, large, 1.0f);
    // Both use the larger of size² and distance² (100) for the attenuation; only the range² / size² factor
    // differs.
    EXPECT_NEAR(large[0] / small[0], 4.0f / 48.0f, 1e-5f);
    // The attenuation is 1 / (1 + 25 * 100 / 4) = 1 / 626. The light stands 10 away with a range
    // of 2, where LightAttenuationCurve would give 0; the SH path has no such cut.
    EXPECT_NEAR(small[0], 2.0f * 2.956793f * 0.2820948f * (1.0f / (1.0f + 100.0f * 25.0f / 4.0f)), 1e-6f);
    // The light lies along +z, so coefficient 2 equals coefficient 0 times the ratio of their
    // basis constants, 0.48860252 / 0.2820948.
    EXPECT_NEAR(small[2 * 3], 2.0f * 2.956793f * 0.48860252f * small[0] / (2.0f * 2.956793f * 0.2820948f),
                1e-6f);
}

TEST_F(LightTest, TheSHUploadWritesTheBandVectors)
{
    float c[27];
    for (int i = 0; i < 27; ++i)
        c[i] = float(i + 1);
    UploadSHCoefficients(c, *lw.device);
    // Red channel: c_k.r = 3k + 1.
    const Vector4f a = lw.Vector(41), b = lw.Vector(44), sc = lw.Vector(47);
    // The linear part is reordered into x, y, z: coefficients 3, 1 and 2, whose red values are 10,
    // 4 and 7.
    EXPECT_FLOAT_EQ(a.x, -0.32573497f * 10.0f);
    EXPECT_FLOAT_EQ(a.y, -0.32573497f * 4.0f);
    EXPECT_FLOAT_EQ(a.z, 0.32573497f * 7.0f);
    // Coefficient 6 is split: its constant share is taken off here, and its z² share, three times
    // as large, goes into b.z.
    EXPECT_FLOAT_EQ(a.w, 0.28209478f * 1.0f - 0.07884789f * 19.0f);
    EXPECT_FLOAT_EQ(b.x, 0.2731371f * 13.0f);
    EXPECT_FLOAT_EQ(b.y, -0.2731371f * 16.0f);
    EXPECT_FLOAT_EQ(b.z, 0.23654369f * 19.0f);
    EXPECT_FLOAT_EQ(b.w, -0.2731371f * 22.0f);
    // Channels use consecutive registers, 41 to 43 for this vector; blue of coefficient 3 is 3 * 3
    // + 3 = 12.
    EXPECT_FLOAT_EQ(lw.Vector(43).x, -0.32573497f * 12.0f); // blue
    EXPECT_FLOAT_EQ(sc.x, 0.13656855f * 25.0f);
    EXPECT_FLOAT_EQ(sc.z, 0.13656855f * 27.0f);
    EXPECT_EQ(sc.w, 1.0f);
}

TEST_F(LightTest, ShadowCullDataDistancesSphereAndOrthographicNearZero)
{
    QualitySetting& q = lw.quality->GetLevels()[lw.quality->GetCurrentIndex()];
    Camera& camera = lw.world.MakeCamera("Camera", Vector3f::zero);
    q.shadowDistance = 50.0f;
    camera.SetFar(30.0f);
    ShadowCullData data;
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    // The smaller of the shadow distance 50 and the far plane 30 wins.
    EXPECT_EQ(data.shadowDistance, 30.0f);
    EXPECT_EQ(data.farPlaneScale, 1.0f);

    q.shadowProjection = 0;
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    EXPECT_FALSE(data.useSphereCulling);
    // Without sphere culling the radius is set so large that a test against it would reject
    // nothing in practice.
    EXPECT_EQ(data.shadowCullRadius, 1e15f);

    q.shadowProjection = 1;
    q.shadowDistance = 100.0f;
    // The far plane is moved out so that the shadow distance of 100 is the limit again.
    camera.SetFar(1000.0f);
    camera.SetFieldOfView(60.0f);
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    ASSERT_TRUE(data.useSphereCulling);
    EXPECT_NEAR(data.shadowCullCenter.z, 26.66667f, 1e-3f);
    // Centre and radius add up to 100, so the sphere ends exactly at the shadow distance along the
    // view axis.
    EXPECT_NEAR(data.shadowCullRadius, 73.33333f, 1e-3f);

    // An orthographic camera with near 0: the planes stay finite and the lights are still found.
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    camera.SetNear(0.0f);
    camera.SetFar(100.0f);
    Light& p = lw.MakeLight("P", Light::kPoint, Vector3f(0, 0, 20));
    CalculateShadowCullData(camera, camera.GetPosition(), data);
    for (const Plane& plane : data.cameraCullPlanes)
    {
        EXPECT_TRUE(std::isfinite(plane.distance));
        // One infinite or NaN component makes the sum non-finite, so a single check covers all
        // three.
        EXPECT_TRUE(std::isfinite(plane.normal.x + plane.normal.y + plane.normal.z));
    }
    lw.settings->GetLightRegistry().FindActiveLights(data, false);
    ASSERT_EQ(lw.settings->GetLightRegistry().GetActiveLights().size(), 1u);
    EXPECT_EQ(lw.settings->GetLightRegistry().GetActiveLights()[0].light, &p);
    EXPECT_TRUE(lw.settings->GetLightRegistry().GetActiveLights()[0].onScreen);
}

TEST_F(LightTest, LightProbesBlendTheProbesOfTheTetrahedronHoldingThePosition)
{
    LightProbeSet probes;
    // Left uninitialised on purpose: with no probes the call still has to write all 27 values as
    // zero.
    float none[27];
    GetInterpolatedLightProbe(probes, Vector3f::zero, nullptr, none);
    EXPECT_EQ(std::vector<float>(none, none + 27), std::vector<float>(27, 0.0f));

    // One inner cell: probes at the unit axes and the origin; its matrix maps to barycentric weights.
    probes.positions = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(0, 0, 0)};
    for (int probe = 0; probe < 4; ++probe)
        for (int k = 0; k < 27; ++k)
            probes.coefficients.push_back(float(probe + 1) + (k == 5 ? 10.0f : 0.0f));
    LightProbeTetrahedron cell = {{0, 1, 2, 3}, {-1, -1, -1, -1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
    probes.tetrahedra.push_back(cell);
    probes.hullRays.resize(4);
    int slot = 7; // not a valid cell: the search starts at 0
    float out[27];
    GetInterpolatedLightProbe(probes, Vector3f(0.2f, 0.3f, 0.1f), &slot, out);
    // The slot is both input and output: it hints where to start and comes back holding the cell
    // that was found.
    EXPECT_EQ(slot, 0);
    // The weights are the position itself, 0.2, 0.3 and 0.1, and the remainder 0.4 for the probe
    // at the origin. With probe values 1 to 4 that makes 2.7.
    EXPECT_NEAR(out[0], 0.2f * 1 + 0.3f * 2 + 0.1f * 3 + 0.4f * 4, 1e-5f);
    // Every probe has 10 added to coefficient value 5, and as the weights sum to 1 the 10 comes
    // through unchanged.
    EXPECT_NEAR(out[5], out[0] + 10.0f, 1e-4f);
}
