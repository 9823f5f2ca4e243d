#pragma once

#include <string>

// Token numbers of the Hueframe scanner. 0 is the end of the input; 1..255 are single characters passed
// through as themselves; keyword and value tokens start at 258.
enum HueframeToken
{
    kHfEnd = 0,

    kHfShader = 258,
    kHfSubShader,
    kHfCategory,
    kHfProperties,
    kHfPass,
    kHfUsePass,
    kHfGrabPass,
    kHfFallback,
    kHfDependency,
    kHfTags,
    kHfName,
    kHfLOD,
    kHfProgram,
    kHfSubProgram,
    kHfRange,
    kHfBindChannels,
    kHfZWrite,
    kHfCull,
    kHfLighting,
    kHfSeparateSpecular,
    kHfAlphaToMask,
    kHfOffset,
    kHfMaterial,
    kHfAmbient,
    kHfDiffuse,
    kHfSpecular,
    kHfEmission,
    kHfShininess,
    kHfBlend,
    kHfBlendOp,
    kHfColor,
    kHfOn,
    kHfOff,
    kHfZTest,
    kHfAlphaTest,
    kHfFog,
    kHfColorMask,
    kHfColorMaterial,
    kHfBind,
    kHfSetTexture,
    kHfFloat,
    kHfVector,
    kHfMatrix,
    kHfKeywords,
    kHfConstBuffer,
    kHfBindCB,
    kHfConstantColor,
    kHfCombine,
    kHfOne,
    kHfDouble,
    kHfQuad,
    kHfLerp,
    kHfDot3,
    kHfDot3rgba,
    kHfLightmapMode,
    kHfTexGen,
    kHfMode,
    kHfDensity,

    // Tokens that carry a value.
    kHfCullWord,
    kHfBlendFactorWord,
    kHfBlendOpWord,
    kHfCompareWord,
    kHfMaskLetters,
    kHfFogModeWord,
    kHfTextureDimWord,
    kHfTexGenWord,
    kHfCombinerSourceWord,
    kHfChannelWord,
    kHfColorMaterialWord,
    kHfIdentifier,
    kHfQuotedString,
    kHfBracketName,
    kHfNumber,
};

// Lexical states (the scanner's start conditions).
enum HueframeLexState
{
    kHfStateNormal = 0,
    kHfStateComparison,
    kHfStateMask,
    kHfStateStage,
    kHfStateFog,
    kHfStateColorMaterial,
    kHfStateTexGen,
    kHfStateChannel,
    kHfStateCount
};

// The value of the last token.
struct HueframeTokenValue
{
    int intValue = 0;
    float number = 0.0f;
    std::string text;
};

class ShaderErrors;

// Scanner: copies the text (a NUL byte ends it), line 1, normal state.
void HueframeScanBytes(const char* text, size_t length);
// The next token number; fills the token value. The end token at the end of the input and after a fatal
// scanning error.
int HueframeLex();
const HueframeTokenValue& HueframeTokenValueRef();
HueframeTokenValue& HueframeTokenValueMutable();
int HueframeCurrentLine();
// Frees the scanner's copy of the text.
void HueframeScanFree();

// Parser over the token stream: 0 success, 1 syntax error, 2 parser stack exhausted.
int HueframeParseTokens();

// Adds "Parse error: <message>" at the current line to the current error list.
void ReportParseError(const char* message);

// The error list the scanner and parser write to while a parse runs (null outside a parse).
void SetHueframeErrorList(ShaderErrors* errors);
ShaderErrors* GetHueframeErrorList();
