/*
 * Checks the text patching that adds fog to a vertex and fragment shader pair, comparing whole
 * sources character by character. PatchShaderFog edits both strings in place, so each case starts
 * from fresh copies of the constants. The last test covers two helpers on their own: finding the
 * end of a statement and recognising array uniforms.
 */
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include <gtest/gtest.h>

namespace
{
const char kVertex[] = "attribute vec4 _glesVertex;\nvoid main() {\n  gl_Position = _glesVertex;\n}\n";
// Has one write to the whole colour and one to a single component, as both forms must be
// redirected to the temporary.
const char kFragmentTwoWrites[] =
    "void main() {\n  lowp vec4 c = vec4(1.0);\n  gl_FragColor = c;\n  gl_FragColor.a = 0.5;\n}\n";

// Both headers declare _vantle_FogVar, the varying that carries the fog factor from the vertex to
// the fragment shader.
const char kVertexHeader[] = "uniform highp vec4 _vantle_FogParams;\nvarying lowp float _vantle_FogVar;\n";
const char kFragmentHeader[] = "uniform lowp vec4 _vantle_FogColor;\nvarying lowp float _vantle_FogVar;\n";
} // namespace

TEST(FogPatch, AddsVertexFogAndRedirectsEveryFragmentWrite)
{
    // Mode 1 is linear in depth, mode 2 exponential, mode 3 exponential with the product squared.
    // With a parameter of 0.5 and a depth of 4 the product is 2: mode 2 gives 2^-2 = 0.25, mode 3
    // gives 2^-4 = 0.0625.
    struct Case
    {
        int mode;
        const char* code;
    } cases[] = {
        {1,
         "  _vantle_FogVar = clamp (_vantle_FogParams.z * gl_Position.z + _vantle_FogParams.w, 0.0, 1.0);\n"},
        {2, "  float _patchFog = _vantle_FogParams.y * gl_Position.z;\n"
            "  _vantle_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
        {3, "  float _patchFog = _vantle_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n"
            "  _vantle_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
    };
    for (const Case& c : cases)
    {
        std::string vertex = kVertex, fragment = kFragmentTwoWrites;
        ASSERT_TRUE(PatchShaderFog(vertex, fragment, c.mode));
        EXPECT_EQ(vertex, std::string(kVertexHeader) +
                              "attribute vec4 _glesVertex;\nvoid main() {\n"
                              "  gl_Position = _glesVertex;\n" +
                              c.code + "}\n");
        // A factor of 1 keeps the shader's own colour and 0 gives pure fog colour; only rgb is
        // mixed, alpha is not.
        EXPECT_EQ(fragment, std::string(kFragmentHeader) +
                                "void main() {\n  lowp vec4 c = vec4(1.0);\n  lowp vec4 _patchFragColor;\n"
                                "_patchFragColor = c;\n"
                                "  _patchFragColor.rgb = mix (_vantle_FogColor.rgb, _patchFragColor.rgb, "
                                "_vantle_FogVar); gl_FragColor = _patchFragColor;\n"
                                "  _patchFragColor.a = 0.5;\n}\n");
    }
}

// With the brace on its own line, the declaration goes in after the whitespace that follows it,
// just before the first statement. A shader writing gl_FragData[0] must get its result back under
// that name.
TEST(FogPatch, DeclaresTheTemporaryAfterTheOpeningBrace)
{
    std::string vertex = kVertex;
    std::string fragment = "void main()\n{\n\t gl_FragData[0] = vec4(0.0);\n}\n";
    ASSERT_TRUE(PatchShaderFog(vertex, fragment, 1));
    EXPECT_EQ(fragment, std::string(kFragmentHeader) +
                            "void main()\n{\n\t lowp vec4 _patchFragColor;\n_patchFragColor = vec4(0.0);\n"
                            "  _patchFragColor.rgb = mix (_vantle_FogColor.rgb, _patchFragColor.rgb, "
                            "_vantle_FogVar); gl_FragData[0] = _patchFragColor;\n}\n");
}

TEST(FogPatch, FailsWithoutAPatchPoint)
{
    // Either the output is never written, or its assignment has no closing semicolon; each is
    // tried in both shaders. Mode 2 is valid, so the sources alone cause the failure.
    struct Case
    {
        const char* vertex;
        const char* fragment;
    } cases[] = {
        {"void main() { }\n", kFragmentTwoWrites},
        {"void main() { gl_Position = p }", kFragmentTwoWrites},
        {kVertex, "void main() { }\n"},
        {kVertex, "void main() { gl_FragColor = c }"},
    };
    for (const Case& c : cases)
    {
        std::string vertex = c.vertex, fragment = c.fragment;
        EXPECT_FALSE(PatchShaderFog(vertex, fragment, 2)) << c.vertex << " / " << c.fragment;
    }
}

TEST(FogPatch, OtherModesLeaveTheSourcesAlone)
{
    // Values on both sides of the valid range 1 to 3: refused with one log message, both strings
    // untouched.
    for (int mode : {0, 4, -1})
    {
        ScopedLogCapture capture;
        std::string vertex = kVertex, fragment = kFragmentTwoWrites;
        EXPECT_FALSE(PatchShaderFog(vertex, fragment, mode));
        EXPECT_EQ(vertex, kVertex);
        EXPECT_EQ(fragment, kFragmentTwoWrites);
        EXPECT_EQ(capture.Count(), 1u);
    }
}

TEST(FogPatch, StatementEndsAndUniformArrays)
{
    size_t position = 0;
    EXPECT_TRUE(SkipToStatementEnd("a = b;\r\n\nc;", position));
    // The semicolon is at 5 and the line breaks at 6 to 8, so the next statement starts at 9.
    EXPECT_EQ(position, 9u);
    // Continues from 9, where the last semicolon has nothing after it; that counts as no further
    // statement.
    EXPECT_FALSE(SkipToStatementEnd("a = b;\r\n\nc;", position));
    position = 0;
    EXPECT_FALSE(SkipToStatementEnd("no end", position));

    // Starts as true, so the false expected next proves that the flag is written.
    bool isArray = true;
    EXPECT_FALSE(IsUniformArrayName("_Color", 6, 1, &isArray));
    EXPECT_FALSE(isArray);
    // The "[0]" suffix alone makes an array even with 1 as the third argument; "_M" below
    // qualifies through its 4, and the flag pointer may be null.
    EXPECT_TRUE(IsUniformArrayName("_Lights[0]", 10, 1, &isArray));
    EXPECT_TRUE(isArray);
    EXPECT_TRUE(IsUniformArrayName("_M", 2, 4, nullptr));
    // A bare suffix with no name in front is not an array.
    EXPECT_FALSE(IsUniformArrayName("[0]", 3, 1, &isArray));
    EXPECT_FALSE(isArray);
}
