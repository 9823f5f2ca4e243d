/*
 * Turns a fixed-function state into a linked GLSL ES program: two builders write the vertex and
 * fragment source as text, and three maps keep the results. A request looks up the whole state
 * first; on a miss it takes or compiles a shader for the vertex part and one for the fragment
 * part, then links the pair. The two shader maps order states by the fields their builder reads,
 * so states that differ elsewhere share a shader. The maps are file-wide state, and clearing them
 * frees the GL objects and ends the life of the program pointers handed out.
 */
#include "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20.h"
#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <map>
#include <tuple>

namespace
{
const char kGeneratorSource[] = "Runtime/GfxDevice/opengles20/ShaderGeneratorGLES20";

std::string N(int n)
{
    return std::to_string(n);
}

std::string T(int n)
{
    return "glstate_matrix_texture" + N(n);
}

// Lexicographic comparisons over the fields each cache keys on.
bool LessVertex(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b)
{
    // These are the scalar fields BuildVertexShaderSourceGLES20 reads. A field the builder reads
    // but the key leaves out would let two states with different source share one shader.
    // Combiners and the alpha test are absent because the vertex source does not depend on them.
    auto head = [](const FixedFunctionStateGLES20& s)
    {
        return std::make_tuple(s.lightingOn, s.specularOn, s.onlyDirectionalLights, s.lightCount,
                               s.useUniformColor, s.ambientAndDiffuseFromVertexColor,
                               s.emissionFromVertexColor, s.fogMode, s.textureStageCount);
    };
    if (head(a) != head(b))
        return head(a) < head(b);
    // The heads are equal here, so both states have the same stage count and one bound serves
    // both. Entries past the count are ignored, and the cap at 8 keeps the index inside the arrays
    // when the count is larger.
    for (int i = 0; i < a.textureStageCount && i < 8; ++i)
    {
        if (a.isCubeTexture[i] != b.isCubeTexture[i])
            return a.isCubeTexture[i] < b.isCubeTexture[i];
        if (a.texGenMode[i] != b.texGenMode[i])
            return a.texGenMode[i] < b.texGenMode[i];
    }
    return false;
}

// The fragment source sees lighting only through v_color, so the lighting fields are left out and
// a lit and an unlit state can share a fragment shader. The texture kind and texGenMode are in
// both keys because they decide the type of the varying that joins the two shaders.
bool LessFragment(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b)
{
    if (a.fogMode != b.fogMode)
        return a.fogMode < b.fogMode;
    if (a.textureStageCount != b.textureStageCount)
        return a.textureStageCount < b.textureStageCount;
    for (int i = 0; i < a.textureStageCount && i < 8; ++i)
    {
        if (a.isCubeTexture[i] != b.isCubeTexture[i])
            return a.isCubeTexture[i] < b.isCubeTexture[i];
        if (a.texGenMode[i] != b.texGenMode[i])
            return a.texGenMode[i] < b.texGenMode[i];
        if (a.colorCombiner[i] != b.colorCombiner[i])
            return a.colorCombiner[i] < b.colorCombiner[i];
        if (a.alphaCombiner[i] != b.alphaCombiner[i])
            return a.alphaCombiner[i] < b.alphaCombiner[i];
    }
    return a.alphaTestFunction < b.alphaTestFunction;
}

// Orders by the vertex key and, among states equal in it, by the fragment key. Two states are
// equivalent only if both keys agree, which means the same shader pair and therefore one program.
bool LessWhole(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b)
{
    if (LessVertex(a, b) || LessVertex(b, a))
        return LessVertex(a, b);
    if (LessFragment(a, b) || LessFragment(b, a))
        return LessFragment(a, b);
    return false;
}

struct VertexLess
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
    {
        return LessVertex(a, b);
    }
};
struct FragmentLess
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
    {
        return LessFragment(a, b);
    }
};
struct WholeLess
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
    {
        return LessWhole(a, b);
    }
};

// A stored 0 means the shader is not created yet: operator[] inserts 0 for a new key and
// GetFixedFunctionProgramGLES20 tests for it.
std::map<FixedFunctionStateGLES20, unsigned, VertexLess> gVertexShaders;
std::map<FixedFunctionStateGLES20, unsigned, FragmentLess> gFragmentShaders;
// The map owns its programs; ClearFixedFunctionCachesGLES20 deletes them.
std::map<FixedFunctionStateGLES20, FixedFunctionProgramGLES20*, WholeLess> gPrograms;

// These four tables are indexed by width: 0 for four channels, 1 for RGB, 2 for alpha. An alpha
// operand is repeated to the width of the target, so at width 1 it becomes .aaa and matches a
// vec3.
const char* const kSwizzleColor[3] = {".rgba", ".rgb", ".a"};
const char* const kSwizzleAlpha[3] = {".aaaa", ".aaa", ".a"};
const char* const kTargetSwizzle[3] = {"", ".rgb", ".a"};
const char* const kTypeName[3] = {"vec4", "vec3", "float"};
} // namespace

FixedFunctionStateGLES20::FixedFunctionStateGLES20()
    : textureStageCount(0), lightingOn(false), specularOn(true), onlyDirectionalLights(false), lightCount(0),
      fogMode(0), alphaTestFunction(0), useUniformColor(false), ambientAndDiffuseFromVertexColor(false),
      emissionFromVertexColor(false)
{
    for (int i = 0; i < 8; ++i)
    {
        // Comparisons and builders stop at textureStageCount, so these fills stay unread until a
        // stage is counted in. Whoever raises the count has to set both words of the new stage.
        colorCombiner[i] = 0xFFFFFFFFu;
        alphaCombiner[i] = 0xFFFFFFFFu;
        isCubeTexture[i] = false;
        texGenMode[i] = 0;
    }
}

FixedFunctionProgramGLES20::FixedFunctionProgramGLES20(unsigned vs, unsigned fs)
    : vertexShader(vs), fragmentShader(fs)
{
    // Linking also fills params. With a result of 0 the destructor has nothing to delete.
    program = LinkFixedFunctionProgramGLES20(vs, fs, params);
}

FixedFunctionProgramGLES20::~FixedFunctionProgramGLES20()
{
    if (program)
    {
        // The recorded current program is reset before the delete, so the freed name is not still
        // held as the current one when GL hands the same number out again.
        if (GetCurrentProgramGLES20() == int(program))
            SetCurrentProgramGLES20(-1);
        GLES().DeleteProgram(program);
    }
}

std::string BuildVertexShaderSourceGLES20(const FixedFunctionStateGLES20& s)
{
    // A count of 12 writes 8 stages and a negative count writes none.
    const int stages = std::min(std::max(s.textureStageCount, 0), 8);
    bool anyCubeReflect = false;
    // The test looks at the mode alone, so a 2D stage in mode 4 also brings in the eye position.
    for (int i = 0; i < stages; ++i)
        anyCubeReflect = anyCubeReflect || s.texGenMode[i] == 4;
    const bool lights = s.lightingOn && s.lightCount > 0;
    // Spot lights, fog and reflection work from the eye-space position; without one of them the
    // modelview uniform and the multiplication are left out.
    const bool eye = (lights && !s.onlyDirectionalLights) || s.fogMode > 0 || anyCubeReflect;
    // These strings are pasted into main and, for the diffuse one, into computeLighting. That
    // function therefore takes a parameter that is also called vertexColor, so the same text
    // resolves in both places. Without lighting the strings go unused, and so does the undeclared
    // _glesFrontMaterial.
    const std::string D = s.ambientAndDiffuseFromVertexColor ? "vertexColor" : "_glesFrontMaterial.diffuse";
    const std::string A = s.ambientAndDiffuseFromVertexColor ? "vertexColor" : "_glesFrontMaterial.ambient";
    const std::string E = s.emissionFromVertexColor ? "vertexColor" : "_glesFrontMaterial.emission";
    std::string o;
    o += "uniform highp mat4 glstate_matrix_mvp;\n";
    if (eye)
        o += "uniform highp mat4 glstate_matrix_modelview0;\n";
    o += "attribute highp vec4 _glesVertex;\n";
    o += "attribute mediump vec3 _glesNormal;\n";
    o += s.useUniformColor ? "uniform lowp vec4 _glesFFColor;\n" : "attribute lowp vec4 _glesColor;\n";
    o += "varying lowp vec4 v_color;\n";
    if (s.fogMode > 0)
    {
        o += "uniform highp vec4 _glesFogParams;\n";
        o += "varying lowp float _glesFogFactor;\n";
    }
    // The fragment builder makes the same three-way choice of varying. Name and type have to agree
    // on both sides, or the program does not link.
    for (int n = 0; n < stages; ++n)
    {
        o += "attribute highp vec4 _glesMultiTexCoord" + N(n) + ";\n";
        if (s.isCubeTexture[n])
            o += "varying highp vec3 v_texCoord" + N(n) + ";\n";
        else if (s.texGenMode[n] == 2)
            o += "varying highp vec4 v_texGenObjCoord" + N(n) + ";\n";
        else
            o += "varying highp vec2 v_texCoord" + N(n) + ";\n";
        o += "uniform highp mat4 " + T(n) + ";\n";
    }
    if (s.lightingOn)
    {
        o += "struct LightModelParameters {\n    vec4 ambient;\n};\n";
        o += "struct MaterialParameters {\n    vec4 emission;\n    vec4 ambient;\n    vec4 diffuse;\n"
             "    vec4 specular;\n    float shininess;\n};\n";
        o += "uniform LightModelParameters _glesLightModel;\n";
        o += "uniform MaterialParameters _glesFrontMaterial;\n";
    }
    if (lights)
    {
        o +=
            "struct LightSourceParameters {\n    vec4 diffuse;\n    vec4 position;\n    vec3 spotDirection;\n"
            "    vec4 atten;\n};\n";
        o += "uniform vec4 glstate_lightmodel_ambient;\n";
        // Four sets are declared whatever the light count is; main reads the first lightCount of
        // them.
        for (int i = 0; i < 4; ++i)
        {
            o += "uniform vec4 vantle_LightColor" + N(i) + ";\n";
            o += "uniform vec4 vantle_LightPosition" + N(i) + ";\n";
            o += "uniform vec4 glstate_light" + N(i) + "_spotDirection;\n";
            o += "uniform vec4 vantle_LightAtten" + N(i) + ";\n";
        }
        o += "uniform mat3 _glesNormalMatrix;\n";
        // Works on homogeneous points. With to.w = 1 and from.w = 1 it is the plain difference;
        // with to.w = 0 the position drops out, so a light at (0, 0, 1, 0) gives (0, 0, 1) from
        // any point whose w is 1.
        o += "\nvec3 direction (vec4 from, vec4 to)\n{\n    return (to.xyz * from.w - from.xyz * to.w);\n}\n";
        o += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 "
             "vertexColor)\n"
             "{\n    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
        o += "    vec3 color = NdotL * " + D + ".rgb * light.diffuse.rgb;\n";
        // The half vector uses the fixed view direction (0, 0, 1) instead of the direction to the
        // vertex. The NdotL test keeps highlights off faces turned away from the light.
        if (s.specularOn)
            o +=
                "    if (NdotL > 0.0)\n    {\n        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
                "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
                "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb "
                "* "
                "light.diffuse.rgb;\n    }\n";
        o += "    return color;\n}\n";
        // The light position is taken as the direction just as it is supplied, with no normalising
        // and no attenuation.
        o += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n{\n"
             "    vec3 dirToLight = light.position.xyz;\n"
             "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
        // The squared distance is taken before dirToLight is normalised, because the attenuation
        // needs it: atten.z = 0.25 at distance 2 gives 1 / (1 + 1) = 0.5. The cone term is a ramp:
        // with atten.x = 0.5 and atten.y = 4 it is 0 at rho 0.5 and reaches 1 at rho 0.75. With
        // atten.x = -1 and atten.y = 1 it is 1 for any rho, which makes a point light.
        o += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 "
             "vertexColor)\n{\n"
             "    vec3 dirToLight = direction(eyePosition, light.position);\n"
             "    float distSqr = dot(dirToLight, dirToLight);\n"
             "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
             "    dirToLight *= inversesqrt(distSqr);\n"
             "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
             "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
             "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
             "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), "
             "0.0, "
             "1.0);\n}\n";
    }
    o += "\nvoid main()\n{\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    o +=
        s.useUniformColor ? "    vec4 vertexColor = _glesFFColor;\n" : "    vec4 vertexColor = _glesColor;\n";
    if (eye)
        o += "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n";
    bool reflectSeen = false;
    for (int n = 0; n < stages; ++n)
    {
        if (s.isCubeTexture[n])
        {
            o += "    v_texCoord" + N(n) + " = vec3(" + T(n) + " * _glesMultiTexCoord" + N(n) + ");\n";
            if (s.texGenMode[n] == 4)
            {
                // The first reflecting stage declares n directly in main. Later ones get a block
                // of their own, because GLSL rejects a second n in the same scope.
                const bool scoped = reflectSeen;
                if (scoped)
                    o += "    {\n";
                o += "    vec3 n = v_texCoord" + N(n) + ".xyz;\n";
                // The transformed texture coordinate serves as the normal here, and the reflected
                // vector then replaces it in the varying.
                o += "    v_texCoord" + N(n) + " = reflect(eyePosition.xyz * eyePosition.w, n);\n";
                if (scoped)
                    o += "    }\n";
                reflectSeen = true;
            }
        }
        else if (s.texGenMode[n] == 2)
            o += "    v_texGenObjCoord" + N(n) + " = (" + T(n) + " * _glesMultiTexCoord" + N(n) + ").xyzw;\n";
        else
        {
            // Plain 2D stages divide by w per vertex. Stages in mode 2 pass all four components
            // on, and the fragment shader divides per pixel.
            o += "    vec4 tmpTexCoord" + N(n) + " = (" + T(n) + " * _glesMultiTexCoord" + N(n) + ").xyzw;\n";
            o += "    v_texCoord" + N(n) + " = tmpTexCoord" + N(n) + ".xy / tmpTexCoord" + N(n) + ".w;\n";
        }
    }
    // The distance is the length of the eye position, not its depth. A factor of 1 keeps the
    // surface colour and 0 gives pure fog. At distance 10, z = -0.1 with w = 1.5 gives 0.5 in mode
    // 1, y = 0.1 gives exp2(-1) = 0.5 in mode 2, and x = 0.1 gives the same in mode 3.
    if (s.fogMode == 1)
        o += "\tfloat fogFragCoord = length(eyePosition.xyz);\n"
             "\t_glesFogFactor = clamp(_glesFogParams.z * fogFragCoord + _glesFogParams.w, 0.0, 1.0);\n";
    else if (s.fogMode == 2)
        o += "\tfloat fogFragCoord = length(eyePosition.xyz);\n"
             "\tfloat _fogArg = _glesFogParams.y * fogFragCoord;\n"
             "\t_glesFogFactor = clamp(exp2(-_fogArg), 0.0, 1.0);\n";
    else if (s.fogMode == 3)
        o += "\tfloat fogFragCoord = length(eyePosition.xyz);\n"
             "\tfloat _fogArg = _glesFogParams.x * fogFragCoord;\n"
             "\t_glesFogFactor = clamp(exp2(-_fogArg*_fogArg), 0.0, 1.0);\n";
    if (!s.lightingOn)
        o += "    v_color = vertexColor;\n";
    else
    {
        // Emission and ambient are the base that the lights add to. With lighting on but no lights
        // this is the whole colour.
        o += "    vec3 color        = " + E + ".rgb + " + A + ".rgb * _glesLightModel.ambient.rgb;\n";
        if (lights)
        {
            o += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            // The cap matches the four declared uniform sets, so a count of 6 lights with the
            // first 4.
            for (int i = 0; i < s.lightCount && i < 4; ++i)
            {
                const std::string l = "light" + N(i);
                o += "    LightSourceParameters " + l + ";\n";
                o += "    " + l + ".diffuse = vantle_LightColor" + N(i) + ";\n";
                o += "    " + l + ".position = vantle_LightPosition" + N(i) + ";\n";
                o += "    " + l + ".spotDirection = glstate_light" + N(i) + "_spotDirection.xyz;\n";
                o += "    " + l + ".atten = vantle_LightAtten" + N(i) + ";\n";
                if (s.onlyDirectionalLights)
                    o += "    color += computeDirLight(" + l + ", eyeNormal, vertexColor);\n";
                else
                    o += "    color += computeSpotLight(" + l + ", eyePosition, eyeNormal, vertexColor);\n";
            }
        }
        // Alpha comes from the diffuse source alone; lights do not change it.
        o += "    float alpha = " + D + ".a;\n";
        o += "    v_color = vec4(color, alpha);\n";
    }
    o += "}\n";
    return o;
}

void AddCombinerArgumentGLES20(std::string& out, int stage, int width, int operand, int source)
{
    // The parentheses make the swizzle cover the whole term. Operand 3 on source 1 at width 1
    // becomes (vec4(1.0) - texture).aaa.
    out += "(";
    if (operand == 2 || operand == 3)
        out += "vec4(1.0) - ";
    switch (source)
    {
    case 0:
        out += "prev";
        break;
    case 1:
        out += "texture";
        break;
    case 2:
        out += "_glesTextureEnvColor" + N(stage);
        break;
    case 3:
        out += "v_color";
        break;
    default:
        // AddCombinerCodeGLES20 masks its sources to two bits, so this branch serves direct
        // callers. White stands in to keep the expression complete.
        PrintConsole("Error: Unsupported combiner source %d\n", source);
        out += "vec4(1.0)";
        break;
    }
    out += ")";
    if (operand == 0 || operand == 2)
        out += kSwizzleColor[width];
    else if (operand == 1 || operand == 3)
        out += kSwizzleAlpha[width];
}

// Unpacks a combiner word: bits 0-1 and 2-7 are source and operand B, 16-17 and 18-23 those of A,
// 24-31 the scale. Bits 8-15 hold the operation, or with bit 15 set a third argument and a two-bit
// function. For example 0x01010100 at width 0 is operation 1 with A = texture, B = prev and scale
// 1, and writes color = (texture).rgba * (prev).rgba.
void AddCombinerCodeGLES20(std::string& out, int stage, uint32_t word, int width)
{
    const int sourceB = int(word & 3);
    const int operandB = int((word >> 2) & 63);
    const int sourceA = int((word >> 16) & 3);
    const int operandA = int((word >> 18) & 63);
    const unsigned scale = (word >> 24) & 255;
    int operation;
    int sourceC = 0, operandC = 1;
    if (word & 0x8000)
    {
        sourceC = int((word >> 8) & 3);
        // Setting the lowest bit turns a colour operand into the matching alpha one, so argument C
        // is read from alpha: 0 becomes 1 and 2 becomes 3.
        operandC = int((word >> 10) & 7) | 1;
        const int function = int((word >> 13) & 3);
        if (function == 0)
            operation = 5;
        else if (function == 1)
            operation = 8;
        else if (function == 3)
            operation = 9;
        else
        {
            LogMessage("Combiner function not supported by OpenGLES, defaulting to LERP!", 0,
                       kGeneratorSource, __LINE__, kLogModeError);
            operation = 5;
        }
    }
    else
    {
        operation = int((word >> 8) & 255);
        // The dot products fill all four channels. As an alpha line they write nothing and leave
        // color.a as it was; as an RGB line they are widened to the whole vector.
        if (operation == 6 || operation == 7)
        {
            if (width == 2)
                return;
            width = 0;
        }
    }
    // The width is a parameter because some arguments differ from the target: the blend factor is
    // a float and the dot product takes vec3 terms.
    auto a = [&](int operand, int source, int w)
    {
        std::string s;
        AddCombinerArgumentGLES20(s, stage, w, operand, source);
        return s;
    };
    const std::string type = kTypeName[width];
    out += "        color";
    out += kTargetSwizzle[width];
    out += " = ";
    switch (operation)
    {
    case 0:
        out += a(operandA, sourceA, width);
        break;
    case 1:
        out += a(operandA, sourceA, width) + " * " + a(operandB, sourceB, width);
        break;
    case 2:
        // Sums and differences are parenthesised so that the scale appended at the end multiplies
        // the whole result and not just the last term.
        out += "(" + a(operandA, sourceA, width) + " + " + a(operandB, sourceB, width) + ")";
        break;
    case 3:
        out += "(" + a(operandA, sourceA, width) + " + " + a(operandB, sourceB, width) + " - " + type +
               "(0.5)" + ")";
        break;
    case 4:
        out += "(" + a(operandA, sourceA, width) + " - " + a(operandB, sourceB, width) + ")";
        break;
    case 5:
        // B comes first because mix returns its second argument at factor 1, so C = 1 selects A.
        out += "mix(" + a(operandB, sourceB, width) + ", " + a(operandA, sourceA, width) + ", " +
               a(operandC, sourceC, 2) + ")";
        break;
    case 6:
        // Arguments are unpacked from 0..1 around 0.5: two vectors (1, 0.5, 0.5) give 4 * 0.25 =
        // 1. Alpha is taken from A, while operation 7 puts the dot product there too.
        out += "vec4(vec3(4.0 * dot(" + a(operandA, sourceA, 1) + " - vec3(0.5), " + a(operandB, sourceB, 1) +
               " - vec3(0.5))), " + a(operandA, sourceA, 2) + ")";
        break;
    case 7:
        out += "vec4(4.0 * dot(" + a(operandA, sourceA, 1) + " - vec3(0.5), " + a(operandB, sourceB, 1) +
               " - vec3(0.5)))";
        break;
    case 8:
        out += "(" + a(operandA, sourceA, width) + " * " + a(operandC, sourceC, width) + " + " +
               a(operandB, sourceB, width) + ")";
        break;
    case 9:
        out += "(" + a(operandA, sourceA, width) + " * " + a(operandC, sourceC, width) + " - " +
               a(operandB, sourceB, width) + ")";
        break;
    default:
    {
        const std::string message = FormatString("Error: Unsupported combiner operation %d\n", operation);
        LogMessage(message, 0, kGeneratorSource, __LINE__, kLogModeError);
        out += type + "(1.0)";
        break;
    }
    }
    if (scale != 1)
        out += " * float(" + std::to_string(scale) + ".0)";
    out += ";\n";
}

std::string BuildFragmentShaderSourceGLES20(const FixedFunctionStateGLES20& s)
{
    const int stages = std::min(std::max(s.textureStageCount, 0), 8);
    // Functions 0 and 8 discard nothing, so the reference uniform is left out as well.
    const bool alphaTest = s.alphaTestFunction != 0 && s.alphaTestFunction != 8;
    std::string o;
    // GLSL ES gives fragment shaders no default float precision, so the float declarations in this
    // source carry their own qualifier.
    o += "varying lowp vec4 v_color;\n";
    if (alphaTest)
        o += "uniform lowp float _glesAlphaTestReference;\n";
    if (s.fogMode > 0)
        o += "uniform lowp vec4 _glesFogColor;\nvarying lowp float _glesFogFactor;\n";
    for (int n = 0; n < stages; ++n)
    {
        if (s.isCubeTexture[n])
            o += "varying highp vec3 v_texCoord" + N(n) + ";\nuniform samplerCube u_sampler" + N(n) + ";\n";
        else
        {
            if (s.texGenMode[n] == 2)
                o += "varying highp vec4 v_texGenObjCoord" + N(n) + ";\n";
            else
                o += "varying highp vec2 v_texCoord" + N(n) + ";\n";
            o += "uniform sampler2D u_sampler" + N(n) + ";\n";
        }
        o += "uniform mediump vec4 _glesTextureEnvColor" + N(n) + ";\n";
    }
    o += "\nvoid main()\n{\n    lowp vec4 color = v_color;\n";
    // A local takes the name the varying has in other stages, so the sampling line below is the
    // same for both kinds.
    for (int n = 0; n < stages; ++n)
        if (!s.isCubeTexture[n] && s.texGenMode[n] == 2)
            o += "\thighp vec2 v_texCoord" + N(n) + " = v_texGenObjCoord" + N(n) + ".xy / v_texGenObjCoord" +
                 N(n) + ".w;\n";
    for (int n = 0; n < stages; ++n)
    {
        o += "    {\n        /* Combiner " + N(n) + " */\n";
        o += "        lowp vec4 texture = ";
        o += s.isCubeTexture[n] ? "textureCube" : "texture2D";
        o += "(u_sampler" + N(n) + ", v_texCoord" + N(n) + ");\n";
        // The earlier colour is copied before anything is written, so the alpha line still reads
        // the old value after the RGB line has changed color.
        o += std::string("        lowp vec4 prev = ") + (n == 0 ? "v_color" : "color") + ";\n";
        // RGB goes first: a dot product there also writes alpha, which the alpha line then
        // replaces. Equal words need one line for all channels.
        if (s.colorCombiner[n] != s.alphaCombiner[n])
        {
            AddCombinerCodeGLES20(o, n, s.colorCombiner[n], 1);
            AddCombinerCodeGLES20(o, n, s.alphaCombiner[n], 2);
        }
        else
            AddCombinerCodeGLES20(o, n, s.colorCombiner[n], 0);
        o += "    }\n";
    }
    if (s.fogMode > 0)
        o += "    gl_FragColor = vec4 (mix(_glesFogColor.rgb, color.rgb, _glesFogFactor), color.a);\n";
    else
        o += "    gl_FragColor = color;\n";
    if (alphaTest)
    {
        // Holds the inverse of each comparison, since the shader states when to discard. Function
        // 5 passes on greater, so its entry is <=: alpha 0.4 against 0.5 is discarded.
        static const char* const kInverse[8] = {"", "", ">=", "!=", ">", "<=", "==", "<"};
        if (s.alphaTestFunction == 1)
            o += "        discard;\n";
        else if (s.alphaTestFunction >= 2 && s.alphaTestFunction <= 7)
            o += std::string("    if (color.a ") + kInverse[s.alphaTestFunction] +
                 " _glesAlphaTestReference)\n        discard;\n";
    }
    o += "}\n";
    return o;
}

FixedFunctionProgramGLES20* GetFixedFunctionProgramGLES20(const FixedFunctionStateGLES20& state)
{
    // A hit returns before any GL call. The pointer stays the property of the cache and is valid
    // until the caches are cleared.
    auto found = gPrograms.find(state);
    if (found != gPrograms.end())
        return found->second;
    const GlesApi& gl = GLES();
    // References into a std::map survive later insertions, so the new name is written straight
    // into the cache.
    unsigned& vs = gVertexShaders[state];
    if (!vs)
    {
        vs = gl.CreateShader(GL_VERTEX_SHADER);
        CompileShaderGLES20(vs, BuildVertexShaderSourceGLES20(state));
    }
    unsigned& fs = gFragmentShaders[state];
    if (!fs)
    {
        fs = gl.CreateShader(GL_FRAGMENT_SHADER);
        CompileShaderGLES20(fs, BuildFragmentShaderSourceGLES20(state));
    }
    FixedFunctionProgramGLES20* program = new FixedFunctionProgramGLES20(vs, fs);
    gPrograms[state] = program;
    return program;
}

void ClearFixedFunctionCachesGLES20()
{
    const GlesApi* api = GetGlesApiPtr();
    // The function table may already be gone when the caches are dropped; then the entries are
    // forgotten without GL calls.
    const bool live = api && api->DeleteShader;
    // Shaders may go before the programs that use them: GL keeps an attached shader until its
    // program is deleted.
    for (auto& entry : gVertexShaders)
        if (live && entry.second)
            api->DeleteShader(entry.second);
    for (auto& entry : gFragmentShaders)
        if (live && entry.second)
            api->DeleteShader(entry.second);
    for (auto& entry : gPrograms)
    {
        // A zero program makes the destructor skip GL, which it could not call without the table.
        if (!live)
            entry.second->program = 0;
        delete entry.second;
    }
    gVertexShaders.clear();
    gFragmentShaders.clear();
    gPrograms.clear();
}

// Counts entries, not live GL objects. Because shaders are shared, two vertex and three fragment
// shaders can serve up to six programs.
FixedFunctionCacheSizes GetFixedFunctionCacheSizesGLES20()
{
    FixedFunctionCacheSizes sizes;
    sizes.programs = gPrograms.size();
    sizes.vertexShaders = gVertexShaders.size();
    sizes.fragmentShaders = gFragmentShaders.size();
    return sizes;
}
