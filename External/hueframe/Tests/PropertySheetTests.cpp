/*
 * Checks how shader property names become IDs, how a PropertySheet stores values under them, and
 * how the Lookup functions find a value. A lookup can be answered by the sheet, by the global
 * sheet or by the device's built-in values, and it reports which one did. When none fits it
 * returns a shared default instead of null. Textures bring companion vectors for placement and
 * texel size, which the sheet keeps in step with the texture.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/FloatOrProperty.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/TexEnv.h"
#include "External/hueframe/Tests/HueframeDeviceTest.h"
#include "External/hueframe/Tests/TestTexture.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class PropertySheetTest : public HueframeDeviceTest
{
protected:
    // Asking for an unknown name registers it, so a misspelt name does not fail but quietly gets a
    // new ID.
    static FastPropertyName Name(const char* text) { return FastPropertyName(GetShaderPropertyID(text)); }
};

// ASSERT_NE leaves only this helper, before the null pointer is read; the calling test carries on.
void ExpectVector(const float* v, float x, float y, float z, float w)
{
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v[0], x);
    EXPECT_FLOAT_EQ(v[1], y);
    EXPECT_FLOAT_EQ(v[2], z);
    EXPECT_FLOAT_EQ(v[3], w);
}
} // namespace

TEST_F(PropertySheetTest, PropertyIDsByKind)
{
    // Ordinary names are numbered from 0 in the order they are first asked for, so the literal
    // numbers in this test hold only while the order of its calls stays the same.
    EXPECT_EQ(GetShaderPropertyID("_MainTex"), 0);
    EXPECT_EQ(GetShaderPropertyID("_MainTex"), 0);
    EXPECT_EQ(GetShaderPropertyID("_Color"), 1);

    // The two top bits tell the kind of a built-in ID: 0x40000000 for vectors, 0x80000000 for
    // matrices and both for textures. The rest is the index within that kind.
    const int vector = GetShaderPropertyID("glstate_light2_position");
    EXPECT_EQ(vector, int(0x40000000 | 6));
    // Several names can share one built-in ID, so going from name to ID and back may return a
    // different name.
    EXPECT_STREQ(GetShaderPropertyName(vector), "vantle_LightPosition2");
    EXPECT_EQ(GetShaderPropertyID("_LightColor0"), int(0x40000000 | 18));
    EXPECT_STREQ(GetShaderPropertyName(int(0x40000000 | 18)), "_LightColor0");
    // The constant does not fit a signed int, hence the unsigned literal and the cast; matrix and
    // texture IDs are negative as ints.
    EXPECT_EQ(GetShaderPropertyID("vantle_World2Shadow0"), int(0x80000000u | 2));
    EXPECT_EQ(GetShaderPropertyID("_World2Shadow"), int(0x80000000u | 2));
    EXPECT_EQ(GetShaderPropertyID("grey"), int(0xC0000000u | 4));
    EXPECT_EQ(GetShaderPropertyID("gray"), int(0xC0000000u | 3));
    // A state matrix name is an ordinary property; a name differing in case is too.
    EXPECT_EQ(GetShaderPropertyID("glstate_matrix_mvp"), 2);
    EXPECT_EQ(GetShaderPropertyID("White"), 3);

    // Covers the unset ID, an ordinary number that was not handed out and a vector index beyond
    // its table. All three give the same placeholder text.
    EXPECT_STREQ(GetShaderPropertyName(-1), "<noninit>");
    EXPECT_STREQ(GetShaderPropertyName(999), "<noninit>");
    EXPECT_STREQ(GetShaderPropertyName(int(0x40000000 | 500)), "<noninit>");
    EXPECT_STREQ(GetShaderPropertyName(1), "_Color");
}

TEST_F(PropertySheetTest, ValuesAndMemoryEstimate)
{
    PropertySheet sheet;
    sheet.SetFloat(Name("_F"), 2.0f);
    // The result tells whether the vector was added: true the first time, false when an existing
    // value is replaced.
    EXPECT_TRUE(sheet.SetVector(Name("_V"), Vector4f(1, 2, 3, 4)));
    EXPECT_FALSE(sheet.SetVector(Name("_V"), Vector4f(5, 6, 7, 8)));
    // Setting one component of a vector that does not exist creates it with zeros in the other
    // places.
    sheet.SetVectorComponent(Name("_Missing"), 2, 9.0f);
    ExpectVector(sheet.FindVector(Name("_Missing"))->GetPtr(), 0, 0, 9, 0);
    EXPECT_TRUE(sheet.SetMatrix(Name("_M"), Matrix4x4f::identity));
    sheet.AddColorProperty(Name("_V"));
    EXPECT_TRUE(sheet.IsColorProperty(Name("_V")));
    EXPECT_TRUE(sheet.HasProperty(Name("_F")));
    EXPECT_TRUE(sheet.HasProperty(Name("_M")));
    EXPECT_FALSE(sheet.HasProperty(Name("_Other")));
    // 132 + 20 x 2 vectors + 68 x 1 matrix + 8 x (1 float + 1 colour ID)
    EXPECT_EQ(sheet.GetMemorySize(), 132 + 40 + 68 + 16);
}

TEST_F(PropertySheetTest, TextureCompanionsFollowTheTexture)
{
    PropertySheet sheet;
    const FastPropertyName mainTex = Name("_MainTex");
    // Creating the texture property also creates its _ST and _TexelSize vectors, with neutral
    // values, before a texture is set.
    PropertySheet::TextureProperty& property = sheet.GetOrCreateTextureProperty(mainTex);
    ExpectVector(sheet.FindVector(Name("_MainTex_ST"))->GetPtr(), 1, 1, 0, 0);
    ExpectVector(sheet.FindVector(Name("_MainTex_TexelSize"))->GetPtr(), 1, 1, 1, 1);
    // The property points at the sheet's own vector and holds no copy, so the checks below can
    // read through it after each change.
    EXPECT_EQ(property.scaleOffsetValue, sheet.FindVector(Name("_MainTex_ST"))->GetPtr());

    TestTexture texture(256, 128);
    sheet.SetTexture(mainTex, &texture);
    // Texel size holds 1/width, 1/height, width and height, here for a 256 by 128 texture.
    ExpectVector(property.texelSizeValue, 1.0f / 256, 1.0f / 128, 256, 128);
    EXPECT_EQ(sheet.GetTexEnv(mainTex)->GetTextureID(), texture.GetTextureID());

    // Scale occupies the first two components and offset the last two, so setting one must leave
    // the other alone. Placement index 0 below is the x scale.
    sheet.SetTextureScale(mainTex, 2, 3);
    sheet.SetTextureOffset(mainTex, 0.5f, 0.25f);
    ExpectVector(property.scaleOffsetValue, 2, 3, 0.5f, 0.25f);
    sheet.SetTexturePlacementValue(mainTex, 0, 4);
    EXPECT_FLOAT_EQ(property.scaleOffsetValue[0], 4);

    // A copy owns its environments and companions.
    PropertySheet* copy = new PropertySheet(sheet);
    EXPECT_NE(copy->GetTexEnv(mainTex), sheet.GetTexEnv(mainTex));
    copy->SetTextureScale(mainTex, 7, 7);
    EXPECT_FLOAT_EQ(property.scaleOffsetValue[0], 4);
    ExpectVector(copy->FindTextureProperty(mainTex)->scaleOffsetValue, 7, 7, 0.5f, 0.25f);
    EXPECT_EQ(copy->GetRefCount(), 1);
    copy->Release();

    // A null texture puts both companions back to their starting values, but the environment
    // object stays and merely reports that it has no texture.
    sheet.SetTexture(mainTex, nullptr);
    ExpectVector(property.scaleOffsetValue, 1, 1, 0, 0);
    ExpectVector(property.texelSizeValue, 1, 1, 1, 1);
    EXPECT_FALSE(sheet.GetTexEnv(mainTex)->HasTexture());
}

TEST_F(PropertySheetTest, BuiltinCompanionsPointIntoTheDevice)
{
    PropertySheet sheet;
    PropertySheet::TextureProperty& property = sheet.GetOrCreateTextureProperty(Name("white"));
    // Compares addresses, so a private copy holding equal numbers would fail. Reading through the
    // device's vector is what keeps the property current when the device value changes.
    EXPECT_EQ(property.texelSizeValue,
              m_Device.GetBuiltinParamValues().GetWritableVectorParam(kShaderVecWhiteTexelSize).GetPtr());
}

TEST_F(PropertySheetTest, DimensionMismatchIsLoggedAndKept)
{
    ScopedLogCapture log;
    PropertySheet sheet;
    const FastPropertyName cubeProp = Name("_Decal");
    ParsedTextureDefault declared;
    declared.defaultName = "white";
    declared.dimension = kTexDim2D;
    // The environment is declared as 2D, which is what the cube texture below conflicts with.
    sheet.GetOrCreateTextureProperty(cubeProp).texEnv->InitFromDefault(declared);

    TestTexture cube(16, 16, kTexDimCUBE);
    sheet.SetTexture(cubeProp, &cube);
    // One assignment logs two messages, one with the property name and one without it, and the
    // texture is assigned all the same.
    EXPECT_TRUE(log.Contains(
        "Error assigning cubemap texture to 2D texture property '_Decal': Dimensions must match"));
    EXPECT_TRUE(
        log.Contains("Error assigning cubemap texture to 2D texture property: Dimensions must match"));
    EXPECT_EQ(sheet.GetTexEnv(cubeProp)->GetTextureID(), cube.GetTextureID());

    const size_t before = log.Count();
    // With any dimension declared, the same cube texture must add nothing to the log.
    declared.dimension = kTexDimAny;
    sheet.GetOrCreateTextureProperty(cubeProp).texEnv->InitFromDefault(declared);
    sheet.SetTexture(cubeProp, &cube);
    EXPECT_EQ(log.Count(), before);
}

TEST_F(PropertySheetTest, LookupsReportTheirSource)
{
    PropertySheet sheet;
    GetGlobalProperties()->SetVector(Name("_Global"), Vector4f(1, 2, 3, 4));
    sheet.SetVector(Name("_Own"), Vector4f(5, 5, 5, 5));
    m_Device.GetBuiltinParamValues().SetVectorParam(kShaderVecTime, Vector4f(9, 8, 7, 6));

    int source = -1;
    EXPECT_EQ(LookupVector(&sheet, Name("_Global"), &source)->x, 1);
    EXPECT_EQ(source, kPropertyFromGlobal);
    EXPECT_EQ(LookupVector(&sheet, Name("_Own"), &source)->x, 5);
    EXPECT_EQ(source, kPropertyFromSheet);
    EXPECT_EQ(LookupVector(&sheet, Name("_Time"), &source)->x, 9);
    EXPECT_EQ(source, kPropertyFromBuiltin);
    // A built-in vector asked for as a float gives its x component, 9 here.
    EXPECT_EQ(*LookupFloat(&sheet, Name("_Time"), &source), 9);
    EXPECT_EQ(source, kPropertyFromBuiltin);
    // An ID of -1 and a name without a value both give a zero vector; only the reported source
    // tells them apart.
    EXPECT_EQ(*LookupVector(&sheet, FastPropertyName(-1), &source), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(source, kPropertyUnset);
    EXPECT_EQ(*LookupVector(&sheet, Name("_Nowhere"), &source), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(source, kPropertyNotFound);

    Matrix4x4f shadow;
    shadow.SetScale(Vector3f(2, 2, 2));
    m_Device.GetBuiltinParamValues().SetMatrixParam(2, shadow);
    // A null sheet is allowed and simply skips that step of the search.
    EXPECT_EQ((*LookupMatrix(nullptr, Name("vantle_World2Shadow"), &source))[0], 2);
    EXPECT_EQ(source, kPropertyFromBuiltin);
}

TEST_F(PropertySheetTest, BuiltinIDsOfAnotherKindGiveTheDefault)
{
    // Every vector index, including those past the 12 matrices, asked for as a matrix.
    for (int i = 0; i < kShaderVecCount; ++i)
    {
        int source = -1;
        const Matrix4x4f* m = LookupMatrix(nullptr, FastPropertyName(int(0x40000000 | i)), &source);
        // Checks for the shared identity matrix by address. An index of one kind must not be used
        // on the table of another, where it could lie past the end.
        EXPECT_EQ(m, &Matrix4x4f::identity) << i;
        EXPECT_EQ(source, kPropertyNotFound);
    }
    int source = -1;
    EXPECT_EQ(*LookupFloat(nullptr, FastPropertyName(int(0x80000000u | 11)), &source), 0.0f);
    EXPECT_EQ(source, kPropertyNotFound);
    EXPECT_EQ(*LookupVector(nullptr, FastPropertyName(int(0xC0000000u | 13)), &source), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(source, kPropertyNotFound);
    EXPECT_EQ(LookupMatrix(nullptr, FastPropertyName(int(0x80000000u | 40)), &source), &Matrix4x4f::identity);
    EXPECT_EQ(LookupTexEnv(nullptr, FastPropertyName(int(0x40000000 | 90)), kTexDimAny, &source),
              GetDefaultTexEnv(kTexDimAny));
    EXPECT_EQ(source, kPropertyNotFound);
    // Starting from 0 shows that the -1 results were really written by the call.
    int dimension = 0;
    int texGen = 0;
    LookupTextureInfo(nullptr, FastPropertyName(int(0x80000000u | 5)), dimension, texGen);
    EXPECT_EQ(dimension, -1);
    EXPECT_EQ(texGen, -1);

    // The same through a value reference, as a pass's fixed-function state resolves it.
    FloatOrProperty shininess(0.5f, int(0x40000000 | 95));
    EXPECT_EQ(shininess.Resolve(nullptr), 0.0f);
}

TEST_F(PropertySheetTest, TexEnvLookupFallsBackToTheDeclaredDefault)
{
    TestTexture white(4, 4);
    m_Device.GetBuiltinParamValues().GetTexEnvParam(0).SetTexture(&white, nullptr, -1);

    PropertySheet sheet;
    ParsedTextureDefault declared;
    declared.defaultName = "white";
    declared.dimension = kTexDim2D;
    sheet.GetOrCreateTextureProperty(Name("_MainTex")).texEnv->InitFromDefault(declared);

    int source = -1;
    // The sheet has the property but no texture in it, so the declared name "white" leads to the
    // device's environment, and the source is reported as built-in.
    EXPECT_EQ(LookupTexEnv(&sheet, Name("_MainTex"), kTexDimAny, &source),
              &m_Device.GetBuiltinParamValues().GetTexEnvParam(0));
    EXPECT_EQ(source, kPropertyFromBuiltin);

    // A texture of the wrong dimension is passed over for the default environment of the required one.
    TestTexture tex(8, 8);
    sheet.SetTexture(Name("_MainTex"), &tex);
    EXPECT_EQ(LookupTexEnv(&sheet, Name("_MainTex"), kTexDim2D, &source), sheet.GetTexEnv(Name("_MainTex")));
    EXPECT_EQ(source, kPropertyFromSheet);
    EXPECT_EQ(LookupTexEnv(&sheet, Name("_MainTex"), kTexDimCUBE, &source), GetDefaultTexEnv(kTexDimCUBE));
    EXPECT_EQ(source, kPropertyNotFound);

    // Global sheet next.
    TestTexture grab(8, 8);
    GetGlobalProperties()->SetTexture(Name("_GrabTexture"), &grab);
    EXPECT_EQ(LookupTexEnv(&sheet, Name("_GrabTexture"), kTexDim2D, &source),
              GetGlobalProperties()->GetTexEnv(Name("_GrabTexture")));
    EXPECT_EQ(source, kPropertyFromGlobal);
}
