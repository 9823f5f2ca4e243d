/*
 * Checks how keyword names are turned into indices and how those indices act on keyword sets.
 * Built-ins hold 0 to 18, other names take the next free index on first use, and names that no
 * longer fit all get kMaxShaderKeywords, which the set functions ignore. The name table is shared
 * by the whole process, so each test empties it first.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

TEST(ShaderKeywords, BuiltinsThenOrderOfFirstUse)
{
    CleanupShaderKeywords();
    EXPECT_EQ(GetShaderKeywordIndex("SPOT"), 0);
    EXPECT_EQ(GetShaderKeywordIndex("HDR_LIGHT_PREPASS_ON"), 18);
    EXPECT_EQ(GetShaderKeywordIndex("MY_KEYWORD"), 19);
    EXPECT_EQ(GetShaderKeywordIndex("spot"), 20); // keywords are case-sensitive
    // Asking again returns the index given before and uses up no new one.
    EXPECT_EQ(GetShaderKeywordIndex("MY_KEYWORD"), 19);
}

TEST(ShaderKeywords, BuiltinTableInOrder)
{
    const char* const builtins[] = {
        "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
        "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
        "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
        "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
        "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON"};
    // Fatal on purpose: the loop below indexes the array by this constant and would run past its
    // end if they differed.
    ASSERT_EQ(int(std::size(builtins)), kBuiltinKeywordCount);
    // Asked in reverse, so that no built-in can be entered on first use in the order asked.
    CleanupShaderKeywords();
    for (int i = kBuiltinKeywordCount - 1; i >= 0; --i)
        EXPECT_EQ(GetShaderKeywordIndex(builtins[i]), i) << builtins[i];
    EXPECT_EQ(GetShaderKeywordIndex("FIRST_NEW"), kBuiltinKeywordCount);
}

TEST(ShaderKeywords, OverflowSelectsNoBit)
{
    CleanupShaderKeywords();
    // Fills the remaining slots with names that carry their own index, from K19 on.
    for (int i = kBuiltinKeywordCount; i < kMaxShaderKeywords; ++i)
        EXPECT_EQ(GetShaderKeywordIndex(("K" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(GetShaderKeywordIndex("ONE_TOO_MANY"), kMaxShaderKeywords);
    EXPECT_EQ(GetShaderKeywordIndex("ANOTHER"), kMaxShaderKeywords);
    // Names entered before the table filled up keep their index.
    EXPECT_EQ(GetShaderKeywordIndex("K63"), 63);

    ShaderKeywordSet set = 0;
    // An index outside the set must change nothing; shifting by it directly would be undefined.
    EnableKeyword(set, kMaxShaderKeywords);
    EnableKeyword(set, -1);
    EXPECT_EQ(set, 0u);
    EXPECT_FALSE(IsKeywordEnabled(~ShaderKeywordSet(0), kMaxShaderKeywords));
    EnableKeyword(set, 63);
    EXPECT_EQ(set, ShaderKeywordSet(1) << 63);
    DisableKeyword(set, kMaxShaderKeywords);
    EXPECT_TRUE(IsKeywordEnabled(set, 63));
    DisableKeyword(set, 63);
    EXPECT_EQ(set, 0u);

    // The active set is global too and may hold bits from earlier code.
    GetActiveShaderKeywords() = 0;
    EnableShaderKeyword(kKeywordLightmapOn);
    EnableShaderKeyword(kMaxShaderKeywords);
    EXPECT_EQ(GetActiveShaderKeywords(), ShaderKeywordSet(1) << kKeywordLightmapOn);
    EXPECT_TRUE(IsShaderKeywordActive(kKeywordLightmapOn));
    DisableShaderKeyword(kKeywordLightmapOn);
    EXPECT_FALSE(IsShaderKeywordActive(kKeywordLightmapOn));
}
