/*
 * Checks that shader warm-up draws each pass once per keyword variant, both in one go and spread
 * over steps with a draw budget. Two sources have to agree: the summary line on the console, which
 * Warmup parses, and the DrawChunk calls counted by the recording device. Shaders that exist
 * besides the test's own are counted too, so two of the tests take a baseline first.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Tests/ShaderTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// Worth four draws: the first pass has three vertex variants against one fragment variant and
// counts three, the plain pass counts one, and the GrabPass adds none.
const char kWarmA[] = "Shader \"Warm/A\" { SubShader {"
                      " Pass { Name \"P\" Program \"vp\" {"
                      " SubProgram \"gles \" { Keywords { \"ONE\" } \"!!GLES one\" }"
                      " SubProgram \"gles \" { Keywords { \"TWO\" } \"!!GLES two\" }"
                      " SubProgram \"gles \" { Keywords { \"THREE\" } \"!!GLES three\" } }"
                      " Program \"fp\" { SubProgram \"gles \" { \"!!GLES frag\" } } }"
                      " Pass { Color (1, 0, 0, 1) }"
                      " GrabPass { } } }";
// Refers to a pass of Warm/A by name, so that shader has to be made first.
const char kWarmB[] = "Shader \"Warm/B\" { SubShader { UsePass \"Warm/A/P\" } }";

class ShaderWarmupTest : public ShaderTest
{
protected:
    // The shader and combination counts of the warm-up's console line (-1 when it printed none).
    std::pair<int, int> Warmup()
    {
        // The old capture ends before the new one begins; a plain assignment would construct the
        // second while the first was still active.
        m_Log.reset(); // a fresh capture of the console
        m_Log = std::make_unique<ScopedLogCapture>();
        Shader::WarmupAllShaders();
        const std::string console = m_Log->Console();
        int shaders = -1, combinations = -1;
        const size_t at = console.find("Shader warmup: ");
        if (at == std::string::npos ||
            std::sscanf(console.c_str() + at, "Shader warmup: %d shaders %d combinations", &shaders,
                        &combinations) != 2)
            return {-1, -1};
        return {shaders, combinations};
    }
};

TEST_F(ShaderWarmupTest, EveryPassIsDrawnOncePerVariantOfItsLargerProgram)
{
    const std::pair<int, int> before = Warmup();
    // A baseline of -1 would make the differences below meaningless.
    ASSERT_GE(before.first, 0);
    ASSERT_TRUE(MakeShader(kWarmA));
    ASSERT_TRUE(MakeShader(kWarmB));
    // A view matrix other than identity and a non-empty keyword mask, so that a failure to restore
    // them would show.
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    Device().SetViewMatrix(view.GetPtr());
    GetActiveShaderKeywords() = 0x5;
    Device().ClearCalls();
    const std::pair<int, int> after = Warmup();
    // A: three vertex variants and the plain pass; B borrows A's pass and adds nothing but counts.
    EXPECT_EQ(before.first + 2, after.first);
    EXPECT_EQ(before.second + 4, after.second);
    EXPECT_EQ(after.second, Device().CountCalls("DynamicVBO.DrawChunk"));
    // One chunk is fetched and then drawn again for every combination.
    EXPECT_EQ(1, Device().CountCalls("DynamicVBO.GetChunk"));
    EXPECT_EQ(0x5u, GetActiveShaderKeywords());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(view[i], Device().GetViewMatrix()[i]) << i;
}

// The spread warm-up draws what the whole one draws, at most the budget a step, and leaves the keywords and
// matrices as they were after every step; a shader destroyed between steps is skipped.
TEST_F(ShaderWarmupTest, TheSpreadWarmUpDrawsTheWholeOnesCombinationsAtMostTheBudgetAStep)
{
    const int others = Warmup().second;
    ASSERT_GE(others, 0);
    Shader* a = MakeShader(kWarmA);
    Shader* b = MakeShader(kWarmB);
    ASSERT_TRUE(a && b);
    const std::pair<int, int> whole = Warmup();
    ASSERT_GE(whole.second, 4);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    // One draw at a time, a budget that can leave a remainder, and one meant to cover everything
    // in a single step.
    for (int budget : {1, 3, 1000})
    {
        Device().SetViewMatrix(view.GetPtr());
        GetActiveShaderKeywords() = 0x5;
        Device().ClearCalls();
        m_Log.reset();
        m_Log = std::make_unique<ScopedLogCapture>();
        int steps = 0, drawn = 0;
        bool more = true;
        // The cap turns a warm-up that never finishes into a failed check instead of a hang.
        while (more && steps < 100)
        {
            // Only the first step asks for a restart; the later ones carry on with the same plan.
            more = Shader::WarmupShadersStep(budget, steps == 0);
            ++steps;
            const int now = Device().CountCalls("DynamicVBO.DrawChunk");
            // The device count is cumulative, so the difference is what this step drew.
            EXPECT_LE(now - drawn, budget) << budget;
            drawn = now;
            EXPECT_EQ(0x5u, GetActiveShaderKeywords()) << budget;
            EXPECT_EQ(view[12], Device().GetViewMatrix()[12]) << budget;
            // The summary line must appear in exactly the step that reports no more work.
            EXPECT_EQ(more, m_Log->Console().find("Shader warmup: ") == std::string::npos) << budget;
        }
        EXPECT_EQ(whole.second, drawn) << budget;
        // Rounds up: four combinations with a budget of 3 give (4 + 2) / 3 = 2 steps. It also
        // rules out an extra empty step at the end.
        EXPECT_EQ((whole.second + budget - 1) / budget, steps) << budget;
        char line[64];
        std::snprintf(line, sizeof line, "Shader warmup: %d shaders %d combinations", whole.first,
                      whole.second);
        EXPECT_NE(std::string::npos, m_Log->Console().find(line)) << budget;
    }

    // A restart plans anew; the two shaders destroyed after its first step draw nothing more.
    Device().ClearCalls();
    EXPECT_TRUE(Shader::WarmupShadersStep(1, true));
    DestroySingleObject(a);
    DestroySingleObject(b);
    while (Shader::WarmupShadersStep(1, false))
    {
    }
    // The first step has already drawn one combination. With no other shaders that draw was one of
    // the test's own, hence at least 1; otherwise it is expected to be among the older shaders'
    // draws, which come first.
    EXPECT_EQ(std::max(others, 1), Device().CountCalls("DynamicVBO.DrawChunk"));
}

TEST_F(ShaderWarmupTest, StopsSilentlyWithoutAChunk)
{
    ASSERT_TRUE(MakeShader(kWarmA));
    // The cast relies on the recording device handing out its own buffer type.
    static_cast<RecordingDynamicVBO&>(Device().GetDynamicVBO()).SetChunkFails(true);
    Device().ClearCalls();
    // Without a chunk no summary is printed, which Warmup reports as -1.
    EXPECT_EQ(-1, Warmup().first);
    EXPECT_EQ(0, Device().CountCalls("DynamicVBO.DrawChunk"));
}
} // namespace
