/*
 * Checks the lexer's token kinds, values, text, line numbers and reported errors. Lex runs one
 * text through the shared scanner, from HueframeScanBytes to HueframeScanFree, and returns copies
 * of the tokens, so the tests compare plain values after the scan has ended. A table drives the
 * test of words whose meaning depends on what came before them; the other tests spell out their
 * inputs.
 */
#include "External/hueframe/Library/HueframeTokens.h"
#include "External/hueframe/Library/ShaderErrors.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
struct Token
{
    int token;
    int value; // int value, or the number truncated, or 0
    std::string text;
    int line;
};

std::vector<Token> Lex(const std::string& text, ShaderErrors* errors = nullptr)
{
    ShaderErrors local;
    SetHueframeErrorList(errors ? errors : &local);
    HueframeScanBytes(text.data(), text.size());
    std::vector<Token> tokens;
    // Ends the loop after 1000 tokens even if the lexer never returns kHfEnd; the end token itself
    // is not stored.
    for (int guard = 0; guard < 1000; ++guard)
    {
        const int t = HueframeLex();
        if (t == kHfEnd)
            break;
        const HueframeTokenValue& v = HueframeTokenValueRef();
        // Numbers are kept as thousandths in an int, so -.5 is stored as -500 and 2.25 as 2250.
        // The line is read after the token has been scanned, so a string over several lines
        // carries the line of its closing quote.
        Token token{t, t == kHfNumber ? int(v.number * 1000) : v.intValue, "", HueframeCurrentLine()};
        if (t == kHfIdentifier || t == kHfQuotedString || t == kHfBracketName)
            token.text = v.text;
        tokens.push_back(token);
    }
    HueframeScanFree();
    // Drops the pointer to the error list before local goes out of scope, so the lexer is not left
    // holding a dead address.
    SetHueframeErrorList(nullptr);
    return tokens;
}

struct LexCase
{
    const char* text;
    std::vector<std::pair<int, int>> expected; // token, value (numbers x1000); value -999 = not checked
};

// Stands apart from the values the table expects, among them -1 for the Global fog mode and -1000
// for the number -1.
const int kAny = -999;

const LexCase kLexCases[] = {
    {"SubShader subshader SUBSHADER", {{kHfSubShader, kAny}, {kHfSubShader, kAny}, {kHfSubShader, kAny}}},
    {"SubShaders", {{kHfIdentifier, kAny}}},
    {"ColorMask RGB", {{kHfColorMask, kAny}, {kHfMaskLetters, 14}}},
    {"ColorMask A", {{kHfColorMask, kAny}, {kHfMaskLetters, 1}}},
    {"ColorMask 0", {{kHfColorMask, kAny}, {kHfMaskLetters, 0}}},
    {"colormask rgba", {{kHfColorMask, kAny}, {kHfMaskLetters, 15}}},
    {"ColorMask RGBX", {{kHfColorMask, kAny}, {kHfIdentifier, kAny}}},
    {"ZTest True", {{kHfZTest, kAny}, {kHfCompareWord, 4}}},
    {"ZTest On", {{kHfZTest, kAny}, {kHfIdentifier, kAny}}},
    {"ZTest LEqual Less", {{kHfZTest, kAny}, {kHfCompareWord, 4}, {kHfIdentifier, kAny}}},
    {"AlphaTest Off", {{kHfAlphaTest, kAny}, {kHfOff, kAny}}},
    {"Blend One OneMinusSrcAlpha", {{kHfBlend, kAny}, {kHfBlendFactorWord, 1}, {kHfBlendFactorWord, 10}}},
    {"Blend ConstantColor Zero", {{kHfBlend, kAny}, {kHfBlendFactorWord, 1}, {kHfBlendFactorWord, 0}}},
    {"Blend OneMinusConstantAlpha SrcAlphaSaturate",
     {{kHfBlend, kAny}, {kHfBlendFactorWord, 0}, {kHfBlendFactorWord, 9}}},
    {"BlendOp RevSub, Max", {{kHfBlendOp, kAny}, {kHfBlendOpWord, 2}, {',', kAny}, {kHfBlendOpWord, 4}}},
    {"Cull Front Back", {{kHfCull, kAny}, {kHfCullWord, 1}, {kHfCullWord, 2}}},
    {"On True Off False", {{kHfOn, kAny}, {kHfOn, kAny}, {kHfOff, kAny}, {kHfOff, kAny}}},
    {"Offset -1, -1", {{kHfOffset, kAny}, {kHfNumber, -1000}, {',', kAny}, {kHfNumber, -1000}}},
    {"-.5 1. 1e5", {{kHfNumber, -500}, {kHfNumber, 1000}, {kHfNumber, 1000}, {kHfIdentifier, kAny}}},
    {"2.25 - 3", {{kHfNumber, 2250}, {'-', kAny}, {kHfNumber, 3000}}},
    {"SetTexture [_MainTex] { combine previous alpha * texture }",
     {{kHfSetTexture, kAny},
      {kHfBracketName, kAny},
      {'{', kAny},
      {kHfCombine, kAny},
      {kHfCombinerSourceWord, 4},
      {'*', kAny},
      {kHfCombinerSourceWord, 1},
      {'}', kAny}}},
    {"SetTexture [_A] { combine previous  alpha }",
     {{kHfSetTexture, kAny},
      {kHfBracketName, kAny},
      {'{', kAny},
      {kHfCombine, kAny},
      {kHfCombinerSourceWord, 0},
      {kHfIdentifier, kAny},
      {'}', kAny}}},
    {"SetTexture [_A] { ConstantColor One Double Quad Lerp Dot3 Dot3rgba Primary Constant Texture Alpha } "
     "One",
     {{kHfSetTexture, kAny},
      {kHfBracketName, kAny},
      {'{', kAny},
      {kHfConstantColor, kAny},
      {kHfOne, kAny},
      {kHfDouble, kAny},
      {kHfQuad, kAny},
      {kHfLerp, kAny},
      {kHfDot3, kAny},
      {kHfDot3rgba, kAny},
      {kHfCombinerSourceWord, 3},
      {kHfCombinerSourceWord, 2},
      {kHfCombinerSourceWord, 5},
      {'}', kAny},
      {kHfBlendFactorWord, 1}}},
    {"SetTexture [_A] { TexGen CubeReflect Matrix [_M] } Color",
     {{kHfSetTexture, kAny},
      {kHfBracketName, kAny},
      {'{', kAny},
      {kHfTexGen, kAny},
      {kHfTexGenWord, 4},
      {kHfMatrix, kAny},
      {kHfBracketName, kAny},
      {'}', kAny},
      {kHfColor, kAny}}},
    {"2D 3D Cube Rect Any Combine",
     {{kHfTextureDimWord, 2},
      {kHfTextureDimWord, 3},
      {kHfTextureDimWord, 4},
      {kHfTextureDimWord, 2},
      {kHfTextureDimWord, 5},
      {kHfCombine, kAny}}},
    {"Fog { Mode Exp2 Color Range Density Global } Color",
     {{kHfFog, kAny},
      {'{', kAny},
      {kHfMode, kAny},
      {kHfFogModeWord, 3},
      {kHfColor, kAny},
      {kHfRange, kAny},
      {kHfDensity, kAny},
      {kHfFogModeWord, -1},
      {'}', kAny},
      {kHfColor, kAny}}},
    {"ColorMaterial xx { AmbientAndDiffuse Emission",
     {{kHfColorMaterial, kAny}, {kHfColorMaterialWord, 2}, {kHfEmission, kAny}}},
    {"Bind \"vertex\", texcoord3 Bind \"x\", Attr15 Bind \"c\", color0",
     {{kHfBind, kAny},
      {kHfQuotedString, kAny},
      {',', kAny},
      {kHfChannelWord, 8},
      {kHfBind, kAny},
      {kHfQuotedString, kAny},
      {',', kAny},
      {kHfChannelWord, 28},
      {kHfBind, kAny},
      {kHfQuotedString, kAny},
      {',', kAny},
      {kHfChannelWord, 2}}},
    {"[_Color] [1x] @",
     {{kHfBracketName, kAny},
      {'[', kAny},
      {kHfNumber, 1000},
      {kHfIdentifier, kAny},
      {']', kAny},
      {'@', kAny}}},
    {"\"open", {{'"', kAny}, {kHfIdentifier, kAny}}},
    {"a // line comment\n b", {{kHfIdentifier, kAny}, {kHfIdentifier, kAny}}},
    {"/* a /* b */ c */ d", {{kHfIdentifier, kAny}}},
    {"/* x /* y */* z */ w */ d", {{kHfIdentifier, kAny}}},
    {"/* a */*/ d", {{'*', kAny}, {'/', kAny}, {kHfIdentifier, kAny}}},
};
} // namespace

TEST(HueframeLexer, TokensAndValuesByLexicalState)
{
    for (const LexCase& c : kLexCases)
    {
        const std::vector<Token> tokens = Lex(c.text);
        // Stops the test on a length mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(tokens.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < tokens.size(); ++i)
        {
            EXPECT_EQ(tokens[i].token, c.expected[i].first) << c.text << " token " << i;
            if (c.expected[i].second != kAny)
            {
                EXPECT_EQ(tokens[i].value, c.expected[i].second) << c.text << " token " << i;
            }
        }
    }
}

TEST(HueframeLexer, TextValues)
{
    // Quotes and brackets are stripped from the text, and # may stand inside a name or at its end.
    const std::vector<Token> tokens = Lex("Name \"two words\" [_Main#Tex] ident_2#");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1].text, "two words");
    EXPECT_EQ(tokens[2].text, "_Main#Tex");
    EXPECT_EQ(tokens[3].text, "ident_2#");

    // A NUL byte ends the input.
    EXPECT_EQ(Lex(std::string("Shader\0Pass", 11)).size(), 1u);
}

TEST(HueframeLexer, LineCounting)
{
    // Every line-end form counts once; a quoted string across three lines counts its two line feeds.
    std::vector<Token> tokens = Lex("a\r\nb\n\rc\rd\ne \"x\ny\nz\" f");
    ASSERT_EQ(tokens.size(), 7u);
    const int expected[] = {1, 2, 3, 4, 5, 7, 7};
    for (size_t i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(tokens[i].line, expected[i]) << i;

    tokens = Lex("a\n#line 10\nb\n/* x\n\n */ c\n");
    ASSERT_EQ(tokens.size(), 3u);
    // The directive numbers the line after it, so b is on 10. The comment opens on 11 and holds
    // two line ends, which puts c on 13.
    EXPECT_EQ(tokens[1].line, 10);
    EXPECT_EQ(tokens[2].line, 13);

    // Lines past a "#line" at the end of the range stay at its end.
    tokens = Lex("#line 99999999999\na\nb \"x\ny\" c\n");
    // The number is above INT_MAX and is held there; line ends after it, outside or inside the
    // string, must not overflow the count.
    ASSERT_EQ(tokens.size(), 4u);
    for (const Token& token : tokens)
        EXPECT_EQ(token.line, INT_MAX);

    // Skipped text of the colour-material state counts its line ends too.
    tokens = Lex("ColorMaterial\n\n Emission x");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].line, 3);
}

TEST(HueframeLexer, Directives)
{
    ShaderErrors errors;
    // The message runs from the first non-blank to the line end: inner and trailing spaces stay,
    // and the carriage return before the line feed is not part of it.
    std::vector<Token> tokens = Lex("a #warning look  here  \n#error bad thing\r\nb", &errors);
    ASSERT_EQ(tokens.size(), 2u);
    ASSERT_EQ(errors.size(), 2u);
    const ShaderError& warning = *errors.GetErrors().begin();
    const ShaderError& error = *errors.GetErrors().rbegin();
    EXPECT_EQ(warning.message, "look  here  ");
    EXPECT_TRUE(warning.warning);
    EXPECT_EQ(warning.line, 1);
    EXPECT_EQ(error.message, "bad thing");
    EXPECT_FALSE(error.warning);
    EXPECT_EQ(error.line, 2);

    // Each text leaves something open: a #warning with nothing but blanks before its line end, an
    // #error cut off by the end of input, or a nested comment with one level unclosed. All are
    // reported as errors, even for #warning.
    struct
    {
        const char* text;
        const char* message;
    } ended[] = {
        {"a #warning\nb", "Parse error: #warning not terminated"},
        {"a #warning   \nb", "Parse error: #warning not terminated"},
        {"a #error text without end", "Parse error: #error not terminated"},
        {"a /* open /* nested */ b", "Parse error: Block comment not closed (EOF in comment)"},
    };
    for (const auto& c : ended)
    {
        ShaderErrors e;
        tokens = Lex(c.text, &e);
        EXPECT_EQ(tokens.size(), 1u) << c.text; // the stream ends at the directive or comment
        ASSERT_EQ(e.size(), 1u) << c.text;
        EXPECT_EQ(e.GetErrors().begin()->message, c.message);
        EXPECT_FALSE(e.GetErrors().begin()->warning);
    }

    // "#lines" is an identifier, not a directive.
    tokens = Lex("#lines 5");
    // The longer word does not match the directive, so the result is the identifier and the number
    // 5.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].token, kHfIdentifier);
}
