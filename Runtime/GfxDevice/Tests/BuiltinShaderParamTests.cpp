#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <gtest/gtest.h>

namespace
{
class BuiltinShaderParamNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { InitBuiltinShaderParamNames(); }
    void TearDown() override { CleanupBuiltinShaderParamNames(); }
};

enum Table
{
    kState,
    kVector,
    kMatrix,
    kTexture
};

bool Find(Table table, const char* name, int& index)
{
    switch (table)
    {
    case kState:
        return FindBuiltinStateMatrixParam(name, index);
    case kVector:
        return FindBuiltinVectorParam(name, index);
    case kMatrix:
        return FindBuiltinMatrixParam(name, index);
    default:
        return FindBuiltinTexturePropName(name, index);
    }
}
} // namespace

TEST_F(BuiltinShaderParamNamesTest, NamesAndAliases)
{
    struct
    {
        Table table;
        const char* name;
        int index; // -1: not found
    } cases[] = {
        {kVector, "glstate_light2_position", 6},
        {kVector, "vantle_LightPosition2", 6},
        {kVector, "glstate_light3_attenuation", 15},
        {kVector, "_glesFogParams", 95},
        {kVector, "vantle_RandomRotation16_TexelSize", 78},
        {kMatrix, "vantle_World2Shadow", 2},
        {kMatrix, "vantle_World2Shadow0", 2},
        {kMatrix, "_World2Shadow", 2},
        {kMatrix, "vantle_World2Shadow3", 5},
        {kMatrix, "_LightMatrix0", 11},
        {kState, "glstate_matrix_mvp", 0},
        {kState, "_glesNormalMatrix", 15},
        {kVector, "glstate_matrix_mvp", -1},
        {kMatrix, "glstate_matrix_mvp", -1},
        {kTexture, "glstate_matrix_mvp", -1},
        {kTexture, "gray", 3},
        {kTexture, "grey", 4},
        {kTexture, "grayscaleRamp", 5},
        {kTexture, "greyscaleRamp", 6},
        {kTexture, "vantle_RandomRotation16", 13},
        {kTexture, "White", -1},
        {kVector, "_time", -1},
    };
    for (const auto& c : cases)
    {
        int index = -77;
        const bool found = Find(c.table, c.name, index);
        EXPECT_EQ(found, c.index >= 0) << c.name;
        EXPECT_EQ(index, c.index >= 0 ? c.index : -77) << c.name; // a miss leaves the output alone
    }
}

TEST_F(BuiltinShaderParamNamesTest, IndexToName)
{
    EXPECT_STREQ(GetBuiltinStateMatrixParamName(0), "glstate_matrix_mvp");
    EXPECT_STREQ(GetBuiltinVectorParamName(40), "vantle_Scale");
    EXPECT_STREQ(GetBuiltinMatrixParamName(6), "vantle_LightmapMatrix");
    EXPECT_STREQ(GetBuiltinTexturePropName(7), "bump");
    // Every name finds its own index back.
    for (int i = 0; i < kShaderVecCount; ++i)
    {
        int index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(GetBuiltinVectorParamName(i), index));
        EXPECT_EQ(index, i);
    }
}

TEST(BuiltinShaderParamNames, FindersAfterCleanup)
{
    CleanupBuiltinShaderParamNames();
    int index = 5;
    EXPECT_FALSE(FindBuiltinVectorParam("vantle_Scale", index));
    EXPECT_EQ(index, 5);
}
