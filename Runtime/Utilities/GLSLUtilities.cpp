#include "Runtime/Utilities/GLSLUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include <cstring>

namespace
{
const char kVertexDeclarations[] =
    "uniform highp vec4 _vantle_FogParams;\nvarying lowp float _vantle_FogVar;\n";
const char kFragmentDeclarations[] =
    "uniform lowp vec4 _vantle_FogColor;\nvarying lowp float _vantle_FogVar;\n";
const char kFragmentTemporary[] = "lowp vec4 _patchFragColor;\n";

const char* VertexFogCode(int fogMode)
{
    switch (fogMode)
    {
    case 1:
        return "  _vantle_FogVar = clamp (_vantle_FogParams.z * gl_Position.z + _vantle_FogParams.w, 0.0, "
               "1.0);\n";
    case 2:
        return "  float _patchFog = _vantle_FogParams.y * gl_Position.z;\n"
               "  _vantle_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
    case 3:
        return "  float _patchFog = _vantle_FogParams.x * gl_Position.z;\n"
               "  _patchFog = _patchFog * _patchFog;\n"
               "  _vantle_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n";
    default:
        return nullptr;
    }
}

bool IsBlank(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}
} // namespace

bool SkipToStatementEnd(const std::string& text, size_t& position)
{
    size_t semicolon = text.find(';', position);
    if (semicolon == std::string::npos)
    {
        position = text.size();
        return false;
    }
    position = semicolon + 1;
    while (position < text.size() && (text[position] == '\r' || text[position] == '\n'))
        ++position;
    return position < text.size();
}

bool IsUniformArrayName(const char* name, int length, int arraySize, bool* isArray)
{
    bool array = length >= 4 && std::strncmp(name + length - 3, "[0]", 3) == 0;
    if (isArray)
        *isArray = array;
    return arraySize > 1 || array;
}

bool PatchShaderFog(std::string& vertex, std::string& fragment, int fogMode)
{
    // Without fog code for the mode the fragment mix would read a varying nothing writes.
    const char* fogCode = VertexFogCode(fogMode);
    if (!fogCode)
    {
        ErrorString(
            FormatString("Fog mode %d cannot be patched into a shader; it is used without fog", fogMode));
        return false;
    }

    vertex.insert(0, kVertexDeclarations);
    fragment.insert(0, kFragmentDeclarations);

    size_t position = vertex.find("gl_Position");
    if (position == std::string::npos || !SkipToStatementEnd(vertex, position))
        return false;
    vertex.insert(position, fogCode);

    std::string output;
    size_t first = fragment.find("gl_FragData[0]");
    if (first != std::string::npos)
        output = "gl_FragData[0]";
    else if ((first = fragment.find("gl_FragColor")) != std::string::npos)
        output = "gl_FragColor";
    else
        return false;

    ReplaceAll(fragment, output, "_patchFragColor");
    size_t statementEnd = first;
    if (!SkipToStatementEnd(fragment, statementEnd))
        return false;

    // Declare the temporary at the start of the statement that first writes the output.
    size_t declaration = first;
    while (declaration > 0 && fragment[declaration] != ';' && fragment[declaration] != '{')
        --declaration;
    if (fragment[declaration] == ';' || fragment[declaration] == '{')
        ++declaration;
    while (declaration < fragment.size() && IsBlank(fragment[declaration]))
        ++declaration;
    fragment.insert(declaration, kFragmentTemporary);
    statementEnd += sizeof(kFragmentTemporary) - 1;

    fragment.insert(statementEnd, "  _patchFragColor.rgb = mix (_vantle_FogColor.rgb, _patchFragColor.rgb, "
                                  "_vantle_FogVar); " +
                                      output + " = _patchFragColor;\n");
    return true;
}
