/*
 * Supports the shader-text parser with a stack of render-state records, a check on vertex-channel
 * bindings and a test of platform names. Opening a scope copies the top record and closing it
 * drops the copy, so a nested scope starts from its parent's settings without changing them. The
 * stack and the last shader name are function-level statics, so they outlast a single parse.
 */
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

namespace
{
// Records are held by pointer so that a reference from GetCurrentParserState stays valid when a
// later push makes the vector grow.
std::vector<std::unique_ptr<ParserState>>& GetStateStack()
{
    static std::vector<std::unique_ptr<ParserState>> stack;
    return stack;
}
} // namespace

void ParsedChannelBindings::Bind(int sourceChannel, int target)
{
    if (target < 0 || target >= kParsedChannelTargetCount)
        return;
    source[target] = sourceChannel;
    targetMask |= 1u << target;
    // Shifting by a negative count or by 32 and more is undefined, so such sources are recorded
    // without a mask bit.
    if (sourceChannel >= 0 && sourceChannel < 32)
        sourceMask |= 1u << sourceChannel;
}

void ParserState::SetDefaults()
{
    *this = ParserState();
    // The fog fields need property IDs looked up at run time, so they are filled in after the
    // reset to the member initialisers.
    fogStart = FloatOrProperty(0.0f, GetShaderPropertyID("vantle_FogStart"));
    fogEnd = FloatOrProperty(0.0f, GetShaderPropertyID("vantle_FogEnd"));
    fogDensity = FloatOrProperty(0.0f, GetShaderPropertyID("vantle_FogDensity"));
    fogColor = VectorOrProperty();
    fogColor.prop = GetShaderPropertyID("vantle_FogColor");
}

std::string& LastParsedShaderName()
{
    static std::string name;
    return name;
}

// Source 4 to target 7 passes, while source 1 to target 2 fails because source 1 feeds only target
// 3 below 13. Target 0 is refused for every source.
bool ValidateChannelBinding(int source, int target, ShaderErrors& errors)
{
    bool valid = false;
    // Tested first, so targets 13 to 28 accept any source number.
    if (target >= 13 && target <= 28)
        valid = true;
    else if (source == 0)
        valid = target == 1;
    else if (source == 1)
        valid = target == 3;
    else if (source == 2)
        valid = target == 2;
    else if (source >= 3 && source <= 5)
        valid = target >= 4 && target <= 12;
    if (!valid)
        errors.Add(FormatString("Invalid channel binding (%d to %d)", source, target), 0, false);
    return valid;
}

bool MatchesPlatform(int platformKind, const char* platformText)
{
    const char* pattern = nullptr;
    switch (platformKind)
    {
    case 0:
        pattern = "opengl";
        break;
    case 1:
        pattern = "d3d9";
        break;
    case 2:
        pattern = "d3d11";
        break;
    case 3:
        pattern = "ps3";
        break;
    case 5:
        return false;
    case 6:
        pattern = "xbox360";
        break;
    case 8:
        // The trailing space keeps this pattern from matching "glesdesktop ".
        pattern = "gles ";
        break;
    case 9:
        pattern = "flash";
        break;
    case 10:
        pattern = "glesdesktop ";
        break;
    default:
        // These kinds accept any text, even null.
        return true; // 4, 7 and every other kind
    }
    return platformText && strstr(platformText, pattern) != nullptr;
}

void PushParserState()
{
    std::vector<std::unique_ptr<ParserState>>& stack = GetStateStack();
    if (stack.empty())
    {
        stack.push_back(std::make_unique<ParserState>());
        stack.back()->SetDefaults();
        // Returning here leaves one default record, not a default plus a copy.
        return;
    }
    stack.push_back(std::make_unique<ParserState>(*stack.back()));
}

void PopParserState()
{
    std::vector<std::unique_ptr<ParserState>>& stack = GetStateStack();
    if (!stack.empty())
        stack.pop_back();
}

// Never fails on an empty stack: popping the last record means the next call starts again from
// defaults.
ParserState& GetCurrentParserState()
{
    std::vector<std::unique_ptr<ParserState>>& stack = GetStateStack();
    if (stack.empty())
        PushParserState();
    return *stack.back();
}

size_t GetParserStateDepth()
{
    return GetStateStack().size();
}
