/*
 * Compiles GLSL ES text into GL programs, records their active uniforms in parameter sets and
 * uploads the values for a draw. Text holding both stages is split into a vertex and a fragment
 * source, compiled and linked, then kept so that variants for fog modes 1 to 3 can be patched from
 * it on first use. ApplyForFog picks the variant, uploads its values and textures and reports
 * which parameter set it used. GL uniform calls act on the current program, so the code goes
 * through a cached UseProgram first. Attribute locations are bound before linking, because a
 * binding takes effect at the next link.
 */
#include "Runtime/GfxDevice/opengles20/GpuProgramsGLES20.h"
#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Platform/GLES/GlesApi.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>
#include <vector>

namespace
{
const char kProgramSource[] = "Runtime/GfxDevice/opengles20/GpuProgramsGLES20";
// Lets UseProgram skip redundant GL calls. Code that changes the GL program by another route has
// to report it through SetCurrentProgramGLES20, or later uniform uploads would land in the wrong
// program.
int gCurrentProgram = -1;

struct Attribute
{
    const char* name;
    int location; // -1: never bound
    const char* channel;
};
// The row number matters as well as the location: CompileVertexShaderGLES20 binds a channel to
// target row + 1. The unused fourth row therefore shifts the texture coordinates, so "TexCoord"
// has location 3 but target 5, and from there on the target is the location plus 2.
const Attribute kAttributes[12] = {
    {"_glesVertex", 0, "Vertex"},
    {"_glesColor", 1, "Color"},
    {"_glesNormal", 2, "Normal"},
    {"_gles_unused__", -1, ""},
    {"_glesMultiTexCoord0", 3, "TexCoord"},
    {"_glesMultiTexCoord1", 4, "TexCoord1"},
    {"_glesMultiTexCoord2", 5, "TexCoord2"},
    {"_glesMultiTexCoord3", 6, "TexCoord3"},
    {"_glesMultiTexCoord4", 7, "TexCoord4"},
    {"_glesMultiTexCoord5", 8, "TexCoord5"},
    {"_glesMultiTexCoord6", 9, "TexCoord6"},
    {"_glesMultiTexCoord7", 10, "TexCoord7"},
};

// Pairs the name a shader declares with the name its value is recorded and looked up under.
// Several rows use the same name for both.
struct UniformName
{
    std::string glName;
    std::string builtinName;
    int kind;
};

const std::vector<UniformName>& UniformTable()
{
    // Built once and not changed afterwards, so pointers into its strings, as handed out by
    // FindGlslUniformName, stay valid.
    static const std::vector<UniformName> table = []
    {
        std::vector<UniformName> t;
        t.push_back({"gl_ProjectionMatrix", "glstate_matrix_projection", 2});
        t.push_back({"_glesNormalMatrix", "_glesNormalMatrix", 3});
        t.push_back({"gl_ModelViewProjectionMatrix", "glstate_matrix_mvp", 2});
        t.push_back({"gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0", 2});
        t.push_back({"gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0", 2});
        t.push_back({"gl_ModelViewMatrix", "glstate_matrix_modelview0", 2});
        for (int i = 0; i < 8; ++i)
            t.push_back(
                {"gl_TextureMatrix" + std::to_string(i), "glstate_matrix_texture" + std::to_string(i), 2});
        t.push_back({"_glesAlphaTestReference", "_glesAlphaTestReference", 0});
        const char* const members[4] = {"diffuse", "position", "spotDirection", "atten"};
        const char* const builtins[4] = {"vantle_LightColor", "vantle_LightPosition", "glstate_light",
                                         "vantle_LightAtten"};
        for (int m = 0; m < 4; ++m)
            for (int i = 0; i < 4; ++i)
            {
                const std::string n = std::to_string(i);
                // The spot direction carries its light number in the middle of the name, the other
                // members at the end. For light 1 this gives "glstate_light1_spotDirection" but
                // "vantle_LightColor1".
                const std::string builtin =
                    m == 2 ? std::string("glstate_light") + n + "_spotDirection" : builtins[m] + n;
                t.push_back({"_glesLightSource[" + n + "]." + members[m], builtin, 1});
            }
        t.push_back({"_glesLightModel.ambient", "glstate_lightmodel_ambient", 1});
        for (const char* m : {"emission", "ambient", "diffuse", "specular"})
            t.push_back({std::string("_glesFrontMaterial.") + m, std::string("_glesFrontMaterial.") + m, 1});
        t.push_back({"_glesFrontMaterial.shininess", "_glesFrontMaterial.shininess", 0});
        t.push_back({"_glesFogColor", "_glesFogColor", 1});
        t.push_back({"_glesFogParams", "_glesFogParams", 1});
        t.push_back({"_glesFFColor", "_glesFFColor", 1});
        for (int i = 0; i < 8; ++i)
            t.push_back(
                {"_glesTextureEnvColor" + std::to_string(i), "_glesTextureEnvColor" + std::to_string(i), 1});
        return t;
    }();
    return table;
}

int MaxAttributes()
{
    return GetGraphicsCaps().maxVertexAttributes;
}

// A plain function around the GL entry point, so that its address can be passed to
// AddVectorParamArray and AddMatrixParamArray.
int UniformLocation(uint32_t program, const char* name)
{
    return GLES().GetUniformLocation(program, name);
}

// The count doubles as the next free texture unit while uniforms are being recorded.
int CountTextureParams(const GpuProgramParameters& params)
{
    return int(params.GetTextureParams().size());
}

void UseProgram(unsigned program)
{
    if (int(program) != gCurrentProgram)
    {
        GLES().UseProgram(program);
        gCurrentProgram = int(program);
    }
}

} // namespace

void SetCurrentProgramGLES20(int program)
{
    gCurrentProgram = program;
}

int GetCurrentProgramGLES20()
{
    return gCurrentProgram;
}

int FindGlslUniformName(const char* name, const char** outBuiltinName)
{
    const std::vector<UniformName>& table = UniformTable();
    // Matches whole names, case included, and the first hit wins. Both
    // "gl_ModelViewProjectionMatrix" and "glstate_matrix_mvp" give index 2 and the builtin name
    // "glstate_matrix_mvp". On a miss outBuiltinName is left untouched.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].glName == name || table[i].builtinName == name)
        {
            if (outBuiltinName)
                *outBuiltinName = table[i].builtinName.c_str();
            return int(i);
        }
    return -1;
}

std::string ExtractShaderBlockGLES20(const std::string& name, const std::string& text, std::string& rest)
{
    // Set first so that a missing or unclosed block hands back the whole text together with an
    // empty result. Since rest is overwritten while text is still being read, the two must be
    // different strings.
    rest = text;
    const std::string opening = "#ifdef " + name;
    const size_t start = text.find(opening);
    if (start == std::string::npos)
        return std::string();
    const size_t blockStart = start + opening.size();
    size_t position = blockStart;
    int depth = 1;
    for (;;)
    {
        const size_t endif = text.find("#endif", position);
        if (endif == std::string::npos)
            return std::string();
        // An opening directive before the next "#endif" means a nested block. Searching for "#if"
        // also finds "#ifdef" and "#ifndef", so each of them raises the depth and needs its own
        // "#endif".
        const size_t nestedIf = text.find("#if", position);
        if (nestedIf != std::string::npos && nestedIf < endif)
        {
            ++depth;
            position = nestedIf + 1;
            continue;
        }
        --depth;
        // Moving one character past the match is enough to keep the next search from finding the
        // same directive again.
        position = endif + 1;
        if (depth == 0)
        {
            std::string block = text.substr(blockStart, endif - blockStart);
            rest = text.substr(0, start);
            // Skips the six characters of "#endif" and the one after it, normally the line break.
            // With name "VERTEX", "A\n#ifdef VERTEX\nB\n#endif\nC" gives the block "\nB\n" and the
            // rest "A\nC".
            const size_t after = endif + 6 + 1;
            if (after < text.size())
                rest += text.substr(after);
            return block;
        }
    }
}

bool PrintGlslLogGLES20(unsigned object, int kind, const char* source)
{
    const GlesApi& gl = GLES();
    // One byte more than the 4096 passed to GL, and zero filled, so the log is terminated even
    // when the driver cuts a long one or writes nothing.
    std::vector<char> log(4097, 0);
    GLsizei length = 0;
    if (kind == 0 || kind == 1)
        gl.GetShaderInfoLog(object, 4096, &length, log.data());
    else if (kind == 2)
        gl.GetProgramInfoLog(object, 4096, &length, log.data());
    else
    {
        LogMessage("Unknown error type", 0, kProgramSource, __LINE__, kLogModeError);
        return false;
    }
    // Some objects have no log text at all, and then neither the source nor an error heading is
    // printed.
    if (length <= 0 || log[0] == 0)
        return false;
    if (source)
    {
        PrintConsole("-------- GLSL source: \n");
        PrintConsoleLines(source);
    }
    PrintConsole("-------- GLSL error: %s\n\n", log.data());
    return true;
}

bool CompileShaderGLES20(unsigned shader, const std::string& text)
{
    const GlesApi& gl = GLES();
    const char* source = text.c_str();
    // Null lengths tell GL that the source ends at its terminating zero.
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    // Starts at zero so that a query that writes nothing counts as a failed compile. The log is
    // printed just for failures, so warnings from a successful compile don't appear.
    GLint status = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (!status)
    {
        PrintGlslLogGLES20(shader, 0, source);
        return false;
    }
    return true;
}

bool CompileVertexShaderGLES20(const std::string& text, ChannelAssigns& channels, unsigned program,
                               unsigned& outShader)
{
    const GlesApi& gl = GLES();
    // Stored in outShader before anything can fail, so the caller owns the shader and has to
    // delete it even when the result is false.
    outShader = gl.CreateShader(GL_VERTEX_SHADER);
    for (int row = 0; row < 12; ++row)
    {
        const Attribute& a = kAttributes[row];
        // A plain substring search decides which attributes the shader takes, so a mention in a
        // comment or an inactive branch counts too.
        if (text.find(a.name) == std::string::npos)
            continue;
        // Locations start at 0, so with 8 attributes available "_glesMultiTexCoord4" at location 7
        // still passes and "_glesMultiTexCoord5" at 8 fails. The unused row, at -1, gets past this
        // test and is skipped by the next one.
        if (a.location >= MaxAttributes())
        {
            LogMessage("Shader uses too many vertex attributes for this platform", 0, kProgramSource,
                       __LINE__, kLogModeError);
            return false;
        }
        if (a.location < 0)
            continue;
        gl.BindAttribLocation(program, a.location, a.name);
        const int channel = a.channel[0] ? GetShaderChannelFromName(a.channel) : -1;
        if (channel >= 0)
            channels.Bind(channel, row + 1);
    }
    // One mention of "TANGENT" is not enough; the tangent is set up when the word occurs at least
    // twice, as with a declaration and a use.
    size_t first = text.find("TANGENT");
    if (first != std::string::npos && text.find("TANGENT", first + 1) != std::string::npos)
    {
        // The tangent borrows the first target from 7 to 11 that has no source, the places of
        // "TexCoord2" to "TexCoord6". This has to follow the loop above, which fills the targets
        // the shader's own texture coordinates take.
        for (int input = 7; input <= 11; ++input)
            if (channels.GetSourceForTarget(input) < 0)
            {
                channels.Bind(kShaderChannelTangent, input);
                // Target minus 2 is the location of the same table row: if target 7 is free, the
                // tangent goes to location 5, where "_glesMultiTexCoord2" would have been.
                gl.BindAttribLocation(program, input - 2, "_glesTANGENT");
                break;
            }
    }
    if (!CompileShaderGLES20(outShader, text))
    {
        PrintConsole("GLES20: failed to compile vertex shader:\n%s\n", text.c_str());
        return false;
    }
    return true;
}

std::string AddFragmentPrecisionGLES20(const std::string& text)
{
    // Directives that must come first stay in front of the precision statement.
    size_t position = 0;
    // Each pass steps over one leading directive line. Blank space is skipped for the test but
    // isn't added to position, so space before the first ordinary line ends up behind the
    // precision statement. At the end of the text the comparisons see an empty string, which ends
    // the loop.
    for (;;)
    {
        size_t p = position;
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n'))
            ++p;
        if (text.compare(p, 8, "#version") != 0 && text.compare(p, 10, "#extension") != 0)
            break;
        const size_t end = text.find('\n', p);
        position = end == std::string::npos ? text.size() : end + 1;
    }
    std::string head = text.substr(0, position);
    // A directive that ends the text without a line break would otherwise swallow the precision
    // statement into its own line.
    if (!head.empty() && head.back() != '\n')
        head += '\n';
    // GLSL ES gives fragment shaders no default precision for floats, so one without its own
    // statement would not compile. A precision statement later in the shader still overrides this
    // one. "#version 100\nvoid main(){}" becomes "#version 100\nprecision mediump float;\nvoid
    // main(){}".
    return head + "precision mediump float;\n" + text.substr(position);
}

bool CompileFragmentShaderGLES20(const std::string& text, unsigned& outShader)
{
    const GlesApi& gl = GLES();
    outShader = gl.CreateShader(GL_FRAGMENT_SHADER);
    const std::string source = AddFragmentPrecisionGLES20(text);
    if (!CompileShaderGLES20(outShader, source))
    {
        PrintConsole("GLES20: failed to compile fragment shader:\n%s\n", source.c_str());
        return false;
    }
    return true;
}

void AddGlslUniformsGLES20(unsigned program, GpuProgramParameters& params)
{
    const GlesApi& gl = GLES();
    // Needed before the loop because Uniform1i below sets sampler units in the current program.
    UseProgram(program);
    GLint count = 0, maxLength = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // The reported maximum is 0 for a program without active uniforms; the lower bound keeps the
    // buffer usable then.
    std::vector<char> buffer(size_t(std::max(maxLength, 1)) + 1, 0);
    for (GLint i = 0; i < count; ++i)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(program, GLuint(i), GLsizei(buffer.size() - 1), &length, &size, &type,
                            buffer.data());
        std::string name(buffer.data(), size_t(std::max(length, 0)));
        // The fog uniforms stay out of the parameter set: BuildVariant fetches their locations and
        // ApplyForFog sets them from the device's fog state.
        if (name == "_vantle_FogParams" || name == "_vantle_FogColor")
            continue;
        const char* builtin = nullptr;
        std::string record = FindGlslUniformName(name.c_str(), &builtin) >= 0 ? std::string(builtin) : name;
        // Names starting with "gl_" are reserved by GLSL, such as the parts of gl_DepthRange, and
        // cannot be set through a uniform location.
        if (name.compare(0, 3, "gl_") == 0 || record.compare(0, 3, "gl_") == 0)
            continue;
        // Looked up while name is still in the form GL reported, before an array suffix is cut off
        // below.
        const GLint location = gl.GetUniformLocation(program, name.c_str());
        bool endsInZero = false;
        const bool array = IsUniformArrayName(name.c_str(), int(name.size()), size, &endsInZero);
        if (array)
        {
            if (size > 99)
            {
                LogMessage("GLSL: array sizes larger than 99 not supported", 0, kProgramSource, __LINE__,
                           kLogModeError);
                size = 99;
            }
            // Cuts three characters, the length of "[0]". With size 4, "Colors[0]" is recorded as
            // "Colors"; with size 1 it becomes "Colors0". An array is recorded by its own name,
            // even if the table gave another.
            if (endsInZero)
                name.erase(name.size() - 3);
            record = name;
            if (size <= 1)
                record += "0";
        }
        const int elements = array ? size : 1;
        switch (type)
        {
        case GL_FLOAT:
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3:
        case GL_FLOAT_VEC4:
        {
            const int columns = type == GL_FLOAT        ? 1
                                : type == GL_FLOAT_VEC2 ? 2
                                : type == GL_FLOAT_VEC3 ? 3
                                                        : 4;
            AddVectorParamArray(params, program, columns, location, elements, record, &UniformLocation);
            break;
        }
        case GL_FLOAT_MAT3:
            AddMatrixParamArray(params, program, 3, 3, location, elements, record, &UniformLocation);
            break;
        case GL_FLOAT_MAT4:
            AddMatrixParamArray(params, program, 4, 4, location, elements, record, &UniformLocation);
            break;
        case GL_SAMPLER_2D:
        case GL_SAMPLER_CUBE:
        {
            // Units are handed out in the order GL lists the samplers: 0, 1, 2 and so on. The
            // value set here stays in the program until it is linked again, so a draw just has to
            // put the right texture on the recorded unit.
            const int unit = CountTextureParams(params);
            gl.Uniform1i(location, unit);
            params.AddTextureParam(unit, record.c_str(), type == GL_SAMPLER_CUBE ? kTexDimCUBE : kTexDim2D);
            break;
        }
        // Other types, such as integers and 2x2 matrices, are not recorded, so
        // UploadProgramValuesGLES20 does not set them.
        default:
            break;
        }
    }
    params.Finalize();
}

unsigned LinkFixedFunctionProgramGLES20(unsigned vertexShader, unsigned fragmentShader,
                                        GpuProgramParameters& params)
{
    const GlesApi& gl = GLES();
    if (!GetGraphicsCaps().hasVertexPrograms)
        return 0;
    const GLuint program = gl.CreateProgram();
    // The shader texts aren't at hand here, so every usable row is bound whether or not the
    // shaders declare it; GL ignores bindings for names that aren't there. Rows beyond the
    // attribute limit are left out without an error.
    for (const Attribute& a : kAttributes)
        if (a.location >= 0 && a.location < MaxAttributes())
            gl.BindAttribLocation(program, a.location, a.name);
    gl.AttachShader(program, vertexShader);
    gl.AttachShader(program, fragmentShader);
    gl.LinkProgram(program);
    GLint status = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &status);
    if (!status)
    {
        PrintGlslLogGLES20(program, 2, nullptr);
        // The program is deleted on failure, but the two shaders remain the caller's in either
        // case.
        gl.DeleteProgram(program);
        return 0;
    }
    UseProgram(program);
    // Here the number in the sampler's name fixes its unit: "u_sampler3" reads unit 3 even if
    // lower ones are absent. Samplers are not added to params.
    for (int i = 0; i < 8; ++i)
    {
        const std::string sampler = "u_sampler" + std::to_string(i);
        const GLint location = gl.GetUniformLocation(program, sampler.c_str());
        if (location >= 0)
            gl.Uniform1i(location, i);
    }
    GLint count = 0, maxLength = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> buffer(size_t(std::max(maxLength, 1)) + 1, 0);
    for (GLint i = 0; i < count; ++i)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(program, GLuint(i), GLsizei(buffer.size() - 1), &length, &size, &type,
                            buffer.data());
        const std::string name(buffer.data(), size_t(std::max(length, 0)));
        const char* builtin = nullptr;
        const std::string record =
            FindGlslUniformName(name.c_str(), &builtin) >= 0 ? std::string(builtin) : name;
        const GLint location = gl.GetUniformLocation(program, name.c_str());
        // Each uniform is recorded as a single value under its table name; array names are not
        // split up as in AddGlslUniformsGLES20.
        switch (type)
        {
        case GL_FLOAT:
            params.AddVectorParam(location, 1, record.c_str());
            break;
        case GL_FLOAT_VEC2:
            params.AddVectorParam(location, 2, record.c_str());
            break;
        case GL_FLOAT_VEC3:
            params.AddVectorParam(location, 3, record.c_str());
            break;
        case GL_FLOAT_VEC4:
            params.AddVectorParam(location, 4, record.c_str());
            break;
        case GL_FLOAT_MAT3:
            params.AddMatrixParam(location, record.c_str(), 3, 3);
            break;
        case GL_FLOAT_MAT4:
            params.AddMatrixParam(location, record.c_str(), 4, 4);
            break;
        default:
            break;
        }
    }
    params.Finalize();
    return program;
}

void UploadProgramValuesGLES20(unsigned program, GpuProgramParameters& params, const PropertySheet* sheet)
{
    const GlesApi& gl = GLES();
    UseProgram(program);
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
    {
        // GL reports -1 for a uniform without a location, and there is nothing to set for it.
        if (p.m_Index < 0)
            continue;
        const FastPropertyName name(p.m_Name);
        // One row means a scalar or vector; more rows mean a matrix.
        if (p.m_RowCount == 1)
        {
            if (p.m_ColCount == 1)
            {
                const float* value = LookupFloat(sheet, name);
                gl.Uniform1fv(p.m_Index, 1, value);
                continue;
            }
            const Vector4f* value = LookupVector(sheet, name);
            // The vector's floats are read in sequence from x, so the narrower calls below take
            // just the leading components.
            const float* v = &value->x;
            if (p.m_ColCount == 2)
                gl.Uniform2fv(p.m_Index, 1, v);
            else if (p.m_ColCount == 3)
                gl.Uniform3fv(p.m_Index, 1, v);
            else
                gl.Uniform4fv(p.m_Index, 1, v);
        }
        else
        {
            const Matrix4x4f* m = LookupMatrix(sheet, name);
            if (p.m_RowCount == 3)
            {
                float n[9];
                // Packs the upper left 3x3 part of a 4x4 matrix column by column, the order GL
                // expects: row 1 of column 2 goes to n[7]. The transpose flag has to be GL_FALSE
                // in OpenGL ES 2.0, so the order must be right beforehand.
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r)
                        n[c * 3 + r] = m->Get(r, c);
                gl.UniformMatrix3fv(p.m_Index, 1, GL_FALSE, n);
            }
            else
                gl.UniformMatrix4fv(p.m_Index, 1, GL_FALSE, m->GetPtr());
        }
    }
}

// GlslGpuProgramGLES20 --------------------------------------------------------------------------------------

GlslGpuProgramGLES20::GlslGpuProgramGLES20(ProgramVariant& owner, const std::string& text) : m_Owner(owner)
{
    m_ProgramKind = kGpuProgramKindGLSL;
    m_SourceCode = text;
    if (text.empty())
        return;
    if (!GetGraphicsCaps().hasVertexPrograms)
    {
        m_NotSupported = true;
        return;
    }
    // Each linked program can have its own uniform locations, so every fog mode needs a parameter
    // set of its own.
    owner.SetFogModeParameterSets(true);
    std::string rest, common;
    const std::string vertexBlock = ExtractShaderBlockGLES20("VERTEX", text, rest);
    // Works on what the first call left over, so common ends up without either block. Both stages
    // then start with the common text, followed by their own block.
    const std::string fragmentBlock = ExtractShaderBlockGLES20("FRAGMENT", rest, common);
    const std::string vertexText = common + vertexBlock;
    const std::string fragmentText = common + fragmentBlock;
    const GlesApi& gl = GLES();
    // Created before compiling because the vertex step binds attribute locations on it.
    m_Programs[0] = gl.CreateProgram();
    bool ok = CompileVertexShaderGLES20(vertexText, owner.GetChannels(), m_Programs[0], m_VertexShaders[0]) &&
              CompileFragmentShaderGLES20(fragmentText, m_FragmentShaders[0]);
    if (ok)
    {
        gl.AttachShader(m_Programs[0], m_VertexShaders[0]);
        gl.AttachShader(m_Programs[0], m_FragmentShaders[0]);
        gl.LinkProgram(m_Programs[0]);
        GLint status = 0;
        gl.GetProgramiv(m_Programs[0], GL_LINK_STATUS, &status);
        ok = status != 0;
        if (ok)
        {
            // Kept just for a program that linked. BuildVariant takes an empty fragment text as a
            // sign that there is nothing to derive a variant from.
            m_VertexText = vertexText;
            m_FragmentText = fragmentText;
        }
        else
        {
            PrintGlslLogGLES20(m_Programs[0], 2, nullptr);
            std::vector<char> source(65536, 0);
            GLsizei length = 0;
            gl.GetShaderSource(m_VertexShaders[0], GLsizei(source.size()), &length, source.data());
            PrintConsole("Vertex Shader:\n%s\n", source.data());
            gl.GetShaderSource(m_FragmentShaders[0], GLsizei(source.size()), &length, source.data());
            PrintConsole("Fragment Shader:\n%s\n", source.data());
        }
    }
    if (!ok)
    {
        // The GL objects made so far are left in slot 0 and are released by the destructor.
        m_NotSupported = true;
        return;
    }
    AddGlslUniformsGLES20(m_Programs[0], owner.GetParams(0));
    // Units count from 0, so 8 textures fit a limit of 8 and a ninth makes the program
    // unsupported.
    if (CountTextureParams(owner.GetParams(0)) > GetGraphicsCaps().maxTexImageUnits)
        m_NotSupported = true;
}

GlslGpuProgramGLES20::~GlslGpuProgramGLES20()
{
    for (int mode = 0; mode < 4; ++mode)
        DeleteVariant(mode);
}

void GlslGpuProgramGLES20::DeleteVariant(int mode)
{
    // The GL entry points may be gone by the time a program is destroyed; nothing can be deleted
    // then.
    const GlesApi* api = GetGlesApiPtr();
    if (!api || !api->DeleteShader)
        return;
    if (m_VertexShaders[mode])
        api->DeleteShader(m_VertexShaders[mode]);
    if (m_FragmentShaders[mode])
        api->DeleteShader(m_FragmentShaders[mode]);
    if (m_Programs[mode])
    {
        // GL may give a deleted program's number to a new one. With the old number still cached,
        // UseProgram would take the new program for current and skip the call.
        if (int(m_Programs[mode]) == gCurrentProgram)
            gCurrentProgram = -1;
        api->DeleteProgram(m_Programs[mode]);
    }
    // Zeroed names make a second call harmless and let BuildVariant see the slot as empty.
    m_VertexShaders[mode] = m_FragmentShaders[mode] = m_Programs[mode] = 0;
}

bool GlslGpuProgramGLES20::BuildVariant(int mode)
{
    // A failure is remembered, so a variant that cannot be built isn't compiled again on each
    // draw.
    if (m_VariantFailed[mode] || m_FragmentText.empty())
        return false;
    if (m_Programs[mode])
        return true;
    // Patched as copies, since the stored plain texts are the starting point for the other fog
    // modes too.
    std::string vertexText = m_VertexText, fragmentText = m_FragmentText;
    if (!PatchShaderFog(vertexText, fragmentText, mode))
    {
        m_VariantFailed[mode] = true;
        return false;
    }
    const GlesApi& gl = GLES();
    m_Programs[mode] = gl.CreateProgram();
    // Collects the channels for this compile and is then dropped; the owner's channel assignment
    // comes from the plain program alone.
    ChannelAssigns channels;
    bool ok = CompileVertexShaderGLES20(vertexText, channels, m_Programs[mode], m_VertexShaders[mode]) &&
              CompileFragmentShaderGLES20(fragmentText, m_FragmentShaders[mode]);
    if (ok)
    {
        // Gives the variant the attribute locations the plain program ended up with, so vertex
        // data set up for one fits the other. This must happen before the link below and replaces
        // bindings made during the compile.
        GLint count = 0, maxLength = 0;
        gl.GetProgramiv(m_Programs[0], GL_ACTIVE_ATTRIBUTES, &count);
        gl.GetProgramiv(m_Programs[0], GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
        std::vector<char> name(size_t(std::max(maxLength, 1)) + 1, 0);
        for (GLint i = 0; i < count; ++i)
        {
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            gl.GetActiveAttrib(m_Programs[0], GLuint(i), GLsizei(name.size() - 1), &length, &size, &type,
                               name.data());
            const GLint location = gl.GetAttribLocation(m_Programs[0], name.data());
            // Built-in attributes have no location and report -1.
            if (location >= 0)
                gl.BindAttribLocation(m_Programs[mode], GLuint(location), name.data());
        }
        gl.AttachShader(m_Programs[mode], m_VertexShaders[mode]);
        gl.AttachShader(m_Programs[mode], m_FragmentShaders[mode]);
        gl.LinkProgram(m_Programs[mode]);
        GLint status = 0;
        gl.GetProgramiv(m_Programs[mode], GL_LINK_STATUS, &status);
        ok = status != 0;
    }
    if (!ok)
    {
        DeleteVariant(mode);
        m_VariantFailed[mode] = true;
        return false;
    }
    // Also makes the new variant the current program, so building one changes GL state even when
    // nothing is drawn.
    AddGlslUniformsGLES20(m_Programs[mode], m_Owner.GetParams(mode));
    // Stays -1 when the linked program doesn't use the uniform; ApplyForFog then skips it.
    m_FogParamsLocation[mode] = gl.GetUniformLocation(m_Programs[mode], "_vantle_FogParams");
    m_FogColorLocation[mode] = gl.GetUniformLocation(m_Programs[mode], "_vantle_FogColor");
    return true;
}

unsigned GlslGpuProgramGLES20::GetVariantProgram(int fogMode)
{
    // Mode 0 and values outside 1 to 3 get the plain program without a build attempt.
    if (fogMode > 0 && fogMode < 4 && BuildVariant(fogMode))
        return m_Programs[fogMode];
    return m_Programs[0];
}

int GlslGpuProgramGLES20::ApplyForFog(const PropertySheet* properties)
{
    if (!m_Programs[0])
        return 0;
    const GfxFogParams& fog = GetRealGfxDevice().GetFogParams();
    int mode = fog.mode > 0 && fog.mode < 4 ? fog.mode : 0;
    // A variant that can't be built falls back to the plain program, and the returned index says
    // so.
    if (mode && !BuildVariant(mode))
        mode = 0;
    GpuProgramParameters& params = m_Owner.GetParams(mode);
    // Makes the variant current, which the fog uniform calls further down depend on.
    UploadProgramValuesGLES20(m_Programs[mode], params, properties);
    // The index is the unit given to the sampler when the uniforms were recorded. A name without a
    // texture environment leaves its unit as it was.
    for (const GpuProgramParameters::TextureParameter& t : params.GetTextureParams())
        if (TexEnv* env = LookupTexEnv(properties, FastPropertyName(t.m_Name), t.m_Dim))
            ApplyTextureUnit(t.m_Index, env->MakeUnitDescription(t.m_Index, properties));
    if (mode)
    {
        const GlesApi& gl = GLES();
        if (m_FogColorLocation[mode] >= 0)
            gl.Uniform4fv(m_FogColorLocation[mode], 1, fog.color);
        if (m_FogParamsLocation[mode] >= 0)
        {
            float p[4];
            GfxFogParamsToUniform(fog, p);
            gl.Uniform4fv(m_FogParamsLocation[mode], 1, p);
        }
    }
    return mode;
}

GpuProgram* CreateGlslGpuProgramGLES20(GfxDevice&, const std::string& text, ProgramVariant& owner)
{
    return new GlslGpuProgramGLES20(owner, text);
}
