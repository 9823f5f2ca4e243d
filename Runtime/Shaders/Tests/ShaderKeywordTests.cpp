#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShaderKeywords, BuiltinsThenOrderOfFirstUse)
{
    CleanupShaderKeywords();
    EXPECT_EQ(GetShaderKeywordIndex("SPOT"), 0);
    EXPECT_EQ(GetShaderKeywordIndex("HDR_LIGHT_PREPASS_ON"), 18);
    EXPECT_EQ(GetShaderKeywordIndex("MY_KEYWORD"), 19);
    EXPECT_EQ(GetShaderKeywordIndex("spot"), 20); // keywords are case-sensitive
    EXPECT_EQ(GetShaderKeywordIndex("MY_KEYWORD"), 19);
}

TEST(ShaderKeywords, OverflowSelectsNoBit)
{
    CleanupShaderKeywords();
    for (int i = kBuiltinKeywordCount; i < kMaxShaderKeywords; ++i)
        EXPECT_EQ(GetShaderKeywordIndex(("K" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(GetShaderKeywordIndex("ONE_TOO_MANY"), kMaxShaderKeywords);
    EXPECT_EQ(GetShaderKeywordIndex("ANOTHER"), kMaxShaderKeywords);
    EXPECT_EQ(GetShaderKeywordIndex("K63"), 63);

    ShaderKeywordSet set = 0;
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

    GetActiveShaderKeywords() = 0;
    EnableShaderKeyword(kKeywordLightmapOn);
    EnableShaderKeyword(kMaxShaderKeywords);
    EXPECT_EQ(GetActiveShaderKeywords(), ShaderKeywordSet(1) << kKeywordLightmapOn);
    EXPECT_TRUE(IsShaderKeywordActive(kKeywordLightmapOn));
    DisableShaderKeyword(kKeywordLightmapOn);
    EXPECT_FALSE(IsShaderKeywordActive(kKeywordLightmapOn));
}
