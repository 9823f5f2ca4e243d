/*
 * Checks that a material keeps its values in two places: saved properties, which are what gets
 * serialized, and a property sheet, which drawing reads. Setting a shader or calling FinishLoading
 * rebuilds the sheet from the saved values and the shader's declared defaults, so a value that
 * reached only the sheet is lost then. The setters write to both when the name has a saved entry.
 * Further tests cover the render queue, private copies per renderer and the exact bytes of the
 * stored form.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"

#include <climits>

namespace
{
class MaterialTest : public ShaderTest
{
protected:
    static int ID(const char* name) { return GetShaderPropertyID(name); }
    // Setting the shader already builds the sheet, so the getters can be used on the result at
    // once.
    Material* MakeMaterial(Shader* shader)
    {
        Material* m = Material::CreateNew();
        m->SetShader(shader);
        return m;
    }
};

// The pass takes its colour from _Color, so the SetColor call recorded by the device shows which
// value the sheet really holds. The Transparent tag gives render queue 3000.
const char kColorShader[] = "Shader \"Col\" { Properties { _Color (\"C\", Color) = (1, 1, 1, 1)"
                            " _Shine (\"S\", Float) = 0.5 _MainTex (\"T\", 2D) = \"white\" { } }"
                            " SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { Color [_Color] } } }";

TEST_F(MaterialTest, SavedValuesOverrideDeclaredDefaults)
{
    Shader* shader = MakeShader(kColorShader);
    Material* m = Material::CreateNew();
    // Written before a shader is set, so SetShader has to pick the values up while it builds the
    // sheet.
    m->GetWritableSavedProperties().m_Colors[ID("_Color")] = ColorRGBAf(1, 0, 0, 1);
    m->GetWritableSavedProperties().m_Floats[ID("_Unknown")] = 7.0f;
    m->SetShader(shader);
    EXPECT_EQ(m->GetColor(ID("_Color")), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(m->GetFloat(ID("_Shine")), 0.5f);
    // An undeclared saved name stays saved but never reaches the sheet.
    EXPECT_FALSE(m->HasProperty(ID("_Unknown")));
    // Reading a float the sheet does not have gives 0, so HasProperty is needed to tell a real
    // zero from an absent name.
    EXPECT_EQ(m->GetFloat(ID("_Unknown")), 0.0f);
    EXPECT_EQ(m->GetSavedProperties().m_Floats.at(ID("_Unknown")), 7.0f);
    EXPECT_EQ(m->GetRenderQueue(), 3000);
    EXPECT_EQ(m->GetPassCount(), 1);

    // Forgets the calls made during set-up, so that the last SetColor can only come from this
    // SetPass.
    Device().ClearCalls();
    m->SetPass(0);
    EXPECT_EQ(Device().LastCall("SetColor"), "SetColor 1,0,0,1");
}

TEST_F(MaterialTest, ValuesWrittenOnlyIntoTheSheetAreLostAtRebuild)
{
    Material* m = MakeMaterial(MakeShader(kColorShader));
    // The shader does not declare _Extra and nothing has saved it, so the value goes into the
    // sheet alone.
    m->SetFloat(ID("_Extra"), 2.0f);
    EXPECT_TRUE(m->HasProperty(ID("_Extra")));
    EXPECT_EQ(m->GetFloat(ID("_Extra")), 2.0f);
    EXPECT_TRUE(m->IsPassDataStale());
    // The rebuild starts from declared defaults and saved values, which is why _Extra disappears
    // while _Shine keeps its 0.75 below.
    m->FinishLoading(4);
    EXPECT_FALSE(m->HasProperty(ID("_Extra")));
    m->SetFloat(ID("_Shine"), 0.75f);
    m->FinishLoading(4);
    EXPECT_EQ(m->GetFloat(ID("_Shine")), 0.75f); // saved names survive
}

TEST_F(MaterialTest, LinearColourSpaceConvertsColoursBothWays)
{
    // Must come before the colour is set, since the conversion takes place on the way into the
    // sheet.
    SetActiveColorSpace(kLinearColorSpace);
    Material* m = MakeMaterial(MakeShader(kColorShader));
    m->SetColor(ID("_Color"), ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f));
    const ColorRGBAf back = m->GetColor(ID("_Color"));
    // Colour channels go to linear and back and may pick up rounding, hence the tolerance. Alpha
    // is not converted and is compared exactly.
    EXPECT_NEAR(back.r, 0.5f, 1e-3f);
    EXPECT_NEAR(back.g, 0.25f, 1e-3f);
    EXPECT_NEAR(back.b, 1.0f, 1e-3f);
    EXPECT_EQ(back.a, 0.5f);
    const Vector4f* stored = m->GetProperties().FindVector(FastPropertyName(ID("_Color")));
    EXPECT_NEAR(stored->x, 0.2140f, 1e-3f); // linear in the sheet
    EXPECT_EQ(stored->w, 0.5f);
    // The saved copy keeps the value as the caller gave it. Were it stored in linear form, each
    // rebuild would convert it again: 0.5 would become 0.214 and then about 0.038.
    EXPECT_EQ(m->GetSavedProperties().m_Colors.at(ID("_Color")).r, 0.5f); // saved unchanged

    // Changes one channel, here green, and the value is taken in the same space as a whole colour,
    // so 0.5 reads back as 0.5.
    m->SetColorIndexed(ID("_Color"), 1, 0.5f);
    EXPECT_NEAR(m->GetColor(ID("_Color")).g, 0.5f, 1e-3f);
    // A saved colour is converted when the sheet is built.
    m->FinishLoading(4);
    EXPECT_NEAR(m->GetProperties().FindVector(FastPropertyName(ID("_Color")))->x, 0.2140f, 1e-3f);
}

TEST_F(MaterialTest, ChangingTheShaderKeepsSharedValuesAndAddsNewDefaults)
{
    Shader* first = MakeShader(kColorShader);
    Shader* second = MakeShader("Shader \"Second\" { Properties { _Color (\"C\", Color) = (0, 0, 0, 1)"
                                " _Glow (\"G\", Float) = 4 } SubShader { Pass { } } }");
    Material* m = MakeMaterial(first);
    m->SetColor(ID("_Color"), ColorRGBAf(0, 1, 0, 1));
    // The second shader shares _Color and declares no _Shine. The saved green wins over the new
    // default black, and _Glow, with no saved value, gets its declared 4.
    m->SetShader(second);
    EXPECT_EQ(m->GetColor(ID("_Color")), ColorRGBAf(0, 1, 0, 1));
    EXPECT_EQ(m->GetFloat(ID("_Glow")), 4.0f);
    // The test never sets _Shine, so finding it here shows that setting the first shader stored
    // its declared defaults among the saved values.
    EXPECT_EQ(m->GetSavedProperties().m_Floats.count(ID("_Shine")), 1u); // old names stay saved
    EXPECT_FALSE(m->HasProperty(ID("_Shine")));
    // No Queue tag in the second shader, which means 2000.
    EXPECT_EQ(m->GetRenderQueue(), 2000);

    // Without a shader the default stands in.
    m->SetShader(nullptr);
    // A null shader is replaced, so GetShader does not return null here and the material still has
    // a pass to draw.
    EXPECT_EQ(m->GetShader(), Shader::GetDefault());
    EXPECT_EQ(m->GetPassCount(), 1);
}

TEST_F(MaterialTest, AScriptQueueSurvivesShaderChangesAndLevelOfDetail)
{
    Shader* shader =
        MakeShader("Shader \"Q\" { SubShader { LOD 300 Tags { \"Queue\" = \"Overlay\" } Pass { } }"
                   " SubShader { LOD 100 Pass { } } }");
    Material* follows = MakeMaterial(shader);
    Material* scripted = MakeMaterial(shader);
    scripted->SetCustomRenderQueue(3000);
    // The Overlay tag stands for 4000.
    EXPECT_EQ(follows->GetRenderQueue(), 4000);
    // Written directly and not as a custom queue, so it does not last through the change of the
    // global limit.
    follows->SetShaderRenderQueue(1234);
    Shader::SetGlobalMaximumLOD(200);
    // A limit of 200 shuts out the LOD 300 subshader, yet the queue is still that subshader's 4000
    // and not the 2000 of the untagged one that now draws.
    EXPECT_EQ(follows->GetRenderQueue(), 4000);
    EXPECT_EQ(scripted->GetRenderQueue(), 3000);
    scripted->SetShader(MakeShader(kColorShader));
    EXPECT_EQ(scripted->GetRenderQueue(), 3000);
    EXPECT_LT(scripted->GetCustomRenderQueue(), 0);
    // The limit is shared by all shaders, so it has to be put back to let the LOD 300 subshader be
    // chosen again.
    Shader::SetGlobalMaximumLOD(INT_MAX);
    EXPECT_EQ(follows->GetRenderQueue(), 4000);
}

TEST_F(MaterialTest, InstantiatedCopiesArePrivateToTheirRenderer)
{
    Material* shared = MakeMaterial(MakeShader(kColorShader));
    shared->SetName("Paint");
    shared->SetColor(ID("_Color"), ColorRGBAf(0, 0, 1, 1));
    shared->SetCustomRenderQueue(2500);
    Material* copy = Material::GetInstantiatedMaterial(shared, 42, true);
    ASSERT_NE(copy, shared);
    EXPECT_STREQ(copy->GetName(), "Paint (Instance)");
    EXPECT_EQ(copy->GetOwnerRenderer(), 42);
    EXPECT_EQ(copy->GetColor(ID("_Color")), ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(copy->GetRenderQueue(), 2500);
    // A material already owned by renderer 42 is handed back as it is. Without this, repeated
    // calls would make copies of copies.
    EXPECT_EQ(Material::GetInstantiatedMaterial(copy, 42, true), copy);
    copy->SetColor(ID("_Color"), ColorRGBAf(1, 1, 0, 1));
    // Writing to the copy must not reach the shared material, which other renderers may use.
    EXPECT_EQ(shared->GetColor(ID("_Color")), ColorRGBAf(0, 0, 1, 1));
}

TEST_F(MaterialTest, TexturesResolveThroughTheSavedEntry)
{
    Material* m = MakeMaterial(MakeShader(kColorShader));
    TestTextureAsset* texture = Object::Produce<TestTextureAsset>();
    m->SetTexture(ID("_MainTex"), texture->GetInstanceID());
    EXPECT_EQ(m->GetTexture(ID("_MainTex")), texture->GetInstanceID());
    // The saved entry refers to the texture object, while the sheet holds the texture ID the
    // device draws with.
    EXPECT_EQ(m->GetProperties().GetTexEnv(FastPropertyName(ID("_MainTex")))->GetTextureID(),
              texture->GetTextureID());
    // A name with no saved entry reaches only the sheet.
    m->SetTexture(ID("_Other"), texture->GetInstanceID());
    // GetTexture answers from the saved entry and HasProperty from the sheet, so the two disagree
    // for _Other.
    EXPECT_EQ(m->GetTexture(ID("_Other")), 0);
    EXPECT_TRUE(m->HasProperty(ID("_Other")));

    // Scale and offset are kept in the saved entry, so they survive the rebuild. The sheet packs
    // them as scale x, scale y, offset x, offset y.
    m->SetTextureScale(ID("_MainTex"), Vector2f(2, 3));
    m->SetTextureOffset(ID("_MainTex"), Vector2f(0.5f, 0.25f));
    m->FinishLoading(4);
    const float* st =
        m->GetProperties().FindTextureProperty(FastPropertyName(ID("_MainTex")))->scaleOffsetValue;
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st[0], 2.0f);
    EXPECT_EQ(st[1], 3.0f);
    EXPECT_EQ(st[2], 0.5f);
    EXPECT_EQ(st[3], 0.25f);
}

TEST_F(MaterialTest, MaterialsFromShaderTextAndDefaults)
{
    Material* made = Material::CreateWithShaderText(kColorShader, 0);
    EXPECT_STREQ(made->GetName(), "Col");
    EXPECT_TRUE(made->GetShader()->IsSupported());
    EXPECT_EQ(made->GetColor(ID("_Color")), ColorRGBAf(1, 1, 1, 1));
    Material* fallbackDefault = Material::GetDefault();
    EXPECT_EQ(Material::GetDefault(), fallbackDefault);
    EXPECT_EQ(fallbackDefault->GetHideFlags(), 13);
    EXPECT_EQ(fallbackDefault->GetShader(), Shader::GetDefault());

    // Reloading every shader leaves materials drawing.
    Shader::ReloadAllShaders();
    // The reload gives the shader a newly parsed form. The material must have been refreshed with
    // it, or SetPass would work from data of the old passes.
    EXPECT_FALSE(made->IsPassDataStale());
    Device().ClearCalls();
    made->SetPass(0);
    EXPECT_EQ(Device().LastCall("SetColor"), "SetColor 1,1,1,1");
}
TEST_F(MaterialTest, StoredLayoutIsPinned)
{
    // Names registered in this order, so the later names have the larger IDs: maps are written by ID,
    // not by name.
    const int texB = ID("_StoredTexB"), texA = ID("_StoredTexA"), shine = ID("_StoredShine"),
              tint = ID("_StoredTint"), glow = ID("_StoredGlow");
    // Sorted by name, texA would come before texB and glow before tint. If these names had been
    // registered earlier in another order, the expected bytes below would not apply, so the test
    // stops here.
    ASSERT_LT(texB, texA);
    ASSERT_LT(tint, glow);
    // Declares no properties, so no defaults join the saved maps and the counts below are exactly
    // what the test puts in.
    Shader* shader = MakeShader("Shader \"Stored\" { SubShader { Pass { } } }");
    TestTextureAsset* texture = Object::Produce<TestTextureAsset>();
    Material* m = MakeMaterial(shader);
    m->SetName("Stored");
    VantlePropertySheet& saved = m->GetWritableSavedProperties();
    VantleTexEnv& withTexture = saved.m_TexEnvs[texB];
    withTexture.texture = TextureRef(texture->GetInstanceID());
    withTexture.scale = Vector2f(2.0f, 3.0f);
    withTexture.offset = Vector2f(0.5f, -0.25f);
    withTexture.pivot = Vector2f(0.5f, 0.5f); // pivot and rotation are never stored
    withTexture.rotation = 45.0f;
    saved.m_TexEnvs[texA] = VantleTexEnv();
    saved.m_Floats[shine] = 0.75f;
    saved.m_Colors[glow] = ColorRGBAf(1.0f, 0.5f, 0.25f, 0.0f);
    saved.m_Colors[tint] = ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f);

    // Each map is written as its count followed by its entries, and an entry starts with the
    // property name as a string. IDs decide the order but are not stored themselves.
    ExpectedBytes expected;
    expected.Str("Stored").Ref(shader->GetInstanceID());
    expected.I32(2); // m_TexEnvs: texture reference, scale, offset
    expected.Str("_StoredTexB").Ref(texture->GetInstanceID()).F32(2.0f).F32(3.0f).F32(0.5f).F32(-0.25f);
    // A default entry has no texture, which is stored as reference 0, with scale 1 and offset 0.
    expected.Str("_StoredTexA").Ref(0).F32(1.0f).F32(1.0f).F32(0.0f).F32(0.0f);
    expected.I32(1).Str("_StoredShine").F32(0.75f); // m_Floats
    expected.I32(2);                                // m_Colors: r, g, b, a
    expected.Str("_StoredTint").F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f);
    expected.Str("_StoredGlow").F32(1.0f).F32(0.5f).F32(0.25f).F32(0.0f);
    ASSERT_TRUE(SameBytes(StreamBytesOf(*m), expected));

    // Read into a fresh material: the same values, pivot and rotation at their defaults, the same bytes.
    Material* read = Object::Produce<Material>();
    {
        dynamic_array<UInt8> bytes;
        bytes.assign(expected.Bytes().begin(), expected.Bytes().end());
        MemoryCacheReader source(bytes);
        StreamReadTransfer reader;
        // The reader must be set up before the transfer and closed with End after it. The block
        // keeps buffer, source and reader alive for just that long.
        reader.SetupRead(source, 0, bytes.size(), 0);
        read->VirtualTransfer(reader);
        reader.End();
    }
    EXPECT_STREQ(read->GetName(), "Stored");
    EXPECT_EQ(read->GetShaderPtr(), shader);
    const VantlePropertySheet& back = read->GetSavedProperties();
    ASSERT_EQ(back.m_TexEnvs.size(), 2u);
    const VantleTexEnv& env = back.m_TexEnvs.at(texB);
    EXPECT_EQ(env.texture.GetInstanceID(), texture->GetInstanceID());
    EXPECT_EQ(env.scale, Vector2f(2.0f, 3.0f));
    EXPECT_EQ(env.offset, Vector2f(0.5f, -0.25f));
    // The values 0.5 and 45 set above are not in the stream, so a fresh read gives the defaults.
    EXPECT_EQ(env.pivot, Vector2f(0.0f, 0.0f));
    EXPECT_EQ(env.rotation, 0.0f);
    EXPECT_TRUE(back.m_TexEnvs.at(texA).texture.IsNull());
    EXPECT_EQ(back.m_Floats, (VantlePropertySheet::FloatMap{{shine, 0.75f}}));
    EXPECT_EQ(back.m_Colors.at(tint), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(back.m_Colors.at(glow), ColorRGBAf(1.0f, 0.5f, 0.25f, 0.0f));
    // Writing the read material again must give identical bytes, which shows that reading neither
    // dropped an entry nor added one.
    EXPECT_TRUE(SameBytes(StreamBytesOf(*read), expected));
}
} // namespace
