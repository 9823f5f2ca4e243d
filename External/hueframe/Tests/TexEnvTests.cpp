/*
 * Checks texture environments from placement to device calls. The first tests look at the matrix
 * built from scale, offset, pivot and rotation, then at the link between a texture and the
 * environments that use it. The later ones follow MakeUnitDescription, which packs an environment
 * for one unit, and ApplyTextureUnit, whose effect is read from the calls the recording device
 * kept.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/TexEnv.h"
#include "External/hueframe/Tests/HueframeDeviceTest.h"
#include "External/hueframe/Tests/TestTexture.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class TexEnvTest : public HueframeDeviceTest
{
};

// (u, v) through the environment's matrix.
Vector2f Map(const TexEnv& env, float u, float v)
{
    // No property sheet is passed, so the result comes from the environment's own placement.
    Matrix4x4f m;
    env.GetMatrix(nullptr, m);
    const Vector3f p = m.MultiplyPoint3(Vector3f(u, v, 0));
    return Vector2f(p.x, p.y);
}

// Puts the dimension into the ID, so a test can tell which dimension was asked for.
TextureID DefaultTexture(int dimension)
{
    return TextureID(1000 + dimension);
}
} // namespace

TEST_F(TexEnvTest, PlacementMatrix)
{
    TexEnv env;
    env.SetScale(2, 2);
    env.SetPivot(0.5f, 0.5f);
    // The pivot is the fixed point of the scale: (0.5 - 0.5) * 2 + 0.5 = 0.5. The offset set next
    // is added after scaling, giving 0.6; a scaled offset would give 0.7.
    Vector2f p = Map(env, 0.5f, 0.5f);
    EXPECT_NEAR(p.x, 0.5f, 1e-6f);
    EXPECT_NEAR(p.y, 0.5f, 1e-6f);
    env.SetOffset(0.1f, 0);
    p = Map(env, 0.5f, 0.5f);
    EXPECT_NEAR(p.x, 0.6f, 1e-6f);
    EXPECT_NEAR(p.y, 0.5f, 1e-6f);

    TexEnv rotated;
    rotated.SetPivot(0.5f, 0.5f);
    rotated.SetRotation(90);
    // The point lies 0.5 to the right of the pivot and must land 0.5 below it, so a positive angle
    // turns +u towards -v.
    p = Map(rotated, 1, 0.5f);
    EXPECT_NEAR(p.x, 0.5f, 1e-5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-5f);
    EXPECT_FALSE(rotated.IsIdentity());
}

TEST_F(TexEnvTest, IdentityFlag)
{
    TexEnv env;
    // Differences of about 1e-7 must still count as identity, and a pivot has no effect while
    // there is no scale or rotation to apply around it.
    env.SetScale(1.0000001f, 1);
    env.SetOffset(0, 0.0000001f);
    env.SetPivot(3, 4);
    env.SetRotation(0.0000001f);
    EXPECT_TRUE(env.IsIdentity());
    // Unlike SetPivot above, writing the pivot through SetPlacementValue is expected to end the
    // identity state.
    env.SetPlacementValue(kTexEnvPivotX, 0.5f);
    EXPECT_FALSE(env.IsIdentity());

    // A texture that fills only part of its storage makes the unit matrix non-identity.
    TexEnv scaled;
    TestTexture texture(64, 64);
    texture.SetUVScale(0.5f, 1.0f);
    scaled.SetTextureID(texture.GetTextureID(), kTexDim2D, &texture, nullptr);
    const TextureUnitDescription d = scaled.MakeUnitDescription(0, nullptr);
    EXPECT_FALSE(d.IsIdentity());
    // Elements 0 and 5 are the x and y scale on the diagonal, so the UV scale reaches the unit
    // matrix although the placement was never touched.
    EXPECT_FLOAT_EQ(d.matrix[0], 0.5f);
    EXPECT_FLOAT_EQ(d.matrix[5], 1.0f);
}

TEST_F(TexEnvTest, TextureTellsItsUsers)
{
    PropertySheet sheet;
    const FastPropertyName name(GetShaderPropertyID("_MainTex"));
    TestTexture texture(32, 16);
    TexEnv* env = sheet.SetTexture(name, &texture);
    sheet.SetTextureScale(name, 2, 2);
    EXPECT_TRUE(env->IsLinkedToTexture());

    // The sheet's cached scale must follow without another call to the sheet: 2 * 0.5 = 1 and 2 *
    // 0.25 = 0.5.
    texture.SetUVScale(0.5f, 0.25f);
    const float* st = sheet.FindTextureProperty(name)->scaleOffsetValue;
    EXPECT_FLOAT_EQ(st[0], 1.0f);
    EXPECT_FLOAT_EQ(st[1], 0.5f);
    texture.SetMipBias(-0.5f);
    EXPECT_FLOAT_EQ(env->GetMipBias(), -0.5f);

    // A copied environment joins the texture's list beside its source.
    PropertySheet* copy = new PropertySheet(sheet);
    EXPECT_EQ(texture.GetTexEnvUsers().Size(), 2u);
    // Releasing the copy must take its environment off the texture's list, or the texture would
    // later notify a dead user.
    copy->Release();
    EXPECT_EQ(texture.GetTexEnvUsers().Size(), 1u);

    // The test reads env after this call, so it relies on the sheet keeping the environment object
    // when its texture is cleared.
    sheet.SetTexture(name, nullptr);
    EXPECT_FALSE(env->IsLinkedToTexture());
    EXPECT_TRUE(texture.GetTexEnvUsers().IsEmpty());
}

TEST_F(TexEnvTest, UnitDescriptionFallsBackToTheDefaultTexture)
{
    SetDefaultTextureForDimensionFunc(&DefaultTexture);
    ParsedTextureDefault declared;
    // The name matches no texture, so the ID must come from the registered function. That function
    // is asked with kTexDimAny, while the description reports the concrete kTexDim2D.
    declared.defaultName = "no_such_texture";
    declared.dimension = kTexDimAny;
    declared.texGenMode = kTexGenEyeLinear;
    TexEnv env;
    env.InitFromDefault(declared);
    const TextureUnitDescription d = env.MakeUnitDescription(3, nullptr);
    EXPECT_EQ(d.texID, DefaultTexture(kTexDimAny));
    EXPECT_EQ(d.unit, 3);
    EXPECT_EQ(d.GetDimension(), kTexDim2D);
    EXPECT_EQ(d.GetTexGen(), kTexGenEyeLinear);
    EXPECT_TRUE(d.IsIdentity());

    // A matrix property replaces the own matrix and is never identity.
    PropertySheet sheet;
    Matrix4x4f m;
    m.SetTranslate(Vector3f(0.25f, 0, 0));
    sheet.SetMatrix(FastPropertyName(GetShaderPropertyID("_TexMatrix")), m);
    declared.matrixName = "_TexMatrix";
    // Initialising the same environment again picks up the matrix name; the sheet passed below
    // supplies its value.
    env.InitFromDefault(declared);
    const TextureUnitDescription withMatrix = env.MakeUnitDescription(0, &sheet);
    EXPECT_FALSE(withMatrix.IsIdentity());
    // Element 12 is the x translation, so the array is stored column by column.
    EXPECT_FLOAT_EQ(withMatrix.matrix[12], 0.25f);
}

TEST_F(TexEnvTest, ApplyTextureUnit)
{
    TextureUnitDescription d;
    // Clears the whole description so that the fields not set below, the matrix among them, hold
    // known values.
    memset(static_cast<void*>(&d), 0, sizeof(d));
    d.texID = 7;
    d.dimAndTexGen = kTexDim2D;
    d.bias = 0.5f;
    ApplyTextureUnit(2, d);
    // The recorded numbers are the unit, the texture ID and the dimension.
    EXPECT_EQ(m_Device.LastCall("SetTexture"), "SetTexture 2 7 2");
    EXPECT_EQ(m_Device.CountCalls("SetTextureTransform"), 1);
    EXPECT_EQ(m_Device.LastCall("SetTextureBias"), "SetTextureBias 2 0.5");

    m_Device.ClearCalls();
    // Unit 8 still gets its texture and bias but no transform, while unit 2 got all three.
    ApplyTextureUnit(8, d);
    EXPECT_EQ(m_Device.CountCalls("SetTexture"), 1);
    EXPECT_EQ(m_Device.CountCalls("SetTextureTransform"), 0);
    EXPECT_EQ(m_Device.CountCalls("SetTextureBias"), 1);
}

TEST_F(TexEnvTest, DimensionSupport)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The caps are reached by reference and shared with other tests, so a copy is kept and put
    // back after the checks. EXPECT failures do not leave the test, so the restore still runs.
    const GraphicsCaps saved = caps;
    caps.hasCubeMaps = true;
    caps.has3DTexture = false;
    EXPECT_TRUE(IsTextureDimensionSupported(kTexDim2D));
    EXPECT_TRUE(IsTextureDimensionSupported(kTexDimCUBE));
    EXPECT_FALSE(IsTextureDimensionSupported(kTexDim3D));
    caps = saved;
    EXPECT_STREQ(GetTextureDimensionName(kTexDimCUBE), "cubemap");
    EXPECT_STREQ(GetTextureDimensionName(kTexDimAny), "any");
}
