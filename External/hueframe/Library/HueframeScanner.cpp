/*
 * Turns shader source text into the tokens a parser pulls one at a time, along with each token's
 * value and the current line. HueframeScanBytes copies the text into a buffer owned by one global
 * scanner, HueframeLex walks that copy, and HueframeScanFree drops it. A lexical state decides
 * which keywords are recognised: a keyword may switch the state for the words after it, and a
 * later word or a closing brace switches it back. Keywords sit in one hash table per state, built
 * from a single rule list on first use. Since position, line, state, value and error list are
 * shared globals, only one scan can run at a time.
 */
#include "External/hueframe/Library/HueframeTokens.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{
// One bit per lexical state, so a single rule can be listed for several states at once; AddRule
// tests them as 1 << state.
enum StateBits
{
    N = 1 << kHfStateNormal,
    C = 1 << kHfStateComparison,
    M = 1 << kHfStateMask,
    S = 1 << kHfStateStage,
    F = 1 << kHfStateFog,
    K = 1 << kHfStateColorMaterial,
    G = 1 << kHfStateTexGen,
    B = 1 << kHfStateChannel,
};

// Links a word to the token returned for it, the number handed over with that token, and the state
// the scanner moves to.
struct KeywordRule
{
    const char* text;
    int token;
    // Ends up in the intValue of the shared token value; it tells apart words that share a token,
    // such as "Front" (1) and "Back" (2).
    int value;
    int nextState; // -1: unchanged
    // StateBits in which the word counts as a keyword. In other states the same letters come out
    // as an identifier, or as what another row says.
    unsigned states;
};

// The same text may appear in several rows as long as their states don't overlap: "Off" is kHfOff
// after "ZTest" but kHfFogModeWord inside "Fog". If two rows shared both text and state, the
// earlier one would win, because AddRule places the later one further along the probe path.
// Example of the state column: "ZTest" moves to the comparison state, where "LEqual" yields
// kHfCompareWord with value 4 and moves back to normal.
const KeywordRule kKeywordRules[] = {
    {"Shader", kHfShader, 0, -1, N | G | B},
    {"SubShader", kHfSubShader, 0, -1, N | G | B},
    {"Category", kHfCategory, 0, -1, N | G | B},
    {"Properties", kHfProperties, 0, -1, N | G | B},
    {"Pass", kHfPass, 0, -1, N | G | B},
    {"UsePass", kHfUsePass, 0, -1, N | G | B},
    {"GrabPass", kHfGrabPass, 0, -1, N | G | B},
    {"Fallback", kHfFallback, 0, -1, N | G | B},
    {"Dependency", kHfDependency, 0, -1, N | G | B},
    {"Tags", kHfTags, 0, -1, N | G | B},
    {"Name", kHfName, 0, -1, N | G | B},
    {"LOD", kHfLOD, 0, -1, N | G | B},
    {"Program", kHfProgram, 0, -1, N | G | B},
    {"SubProgram", kHfSubProgram, 0, -1, N | G | B},
    {"Range", kHfRange, 0, -1, N | G | B | F},
    {"BindChannels", kHfBindChannels, 0, -1, N | G | B},
    {"ZWrite", kHfZWrite, 0, -1, N | G | B},
    {"Cull", kHfCull, 0, -1, N | G | B},
    {"Lighting", kHfLighting, 0, -1, N | G | B},
    {"SeparateSpecular", kHfSeparateSpecular, 0, -1, N | G | B},
    {"AlphaToMask", kHfAlphaToMask, 0, -1, N | G | B},
    {"Offset", kHfOffset, 0, -1, N | G | B},
    {"Material", kHfMaterial, 0, -1, N | G | B},
    {"Ambient", kHfAmbient, 0, -1, N | G | B},
    {"Diffuse", kHfDiffuse, 0, -1, N | G | B},
    {"Specular", kHfSpecular, 0, -1, N | G | B},
    {"Emission", kHfEmission, 0, -1, N | G | B},
    {"Shininess", kHfShininess, 0, -1, N | G | B},
    {"Blend", kHfBlend, 0, -1, N | G | B},
    {"BlendOp", kHfBlendOp, 0, -1, N | G | B},
    {"Color", kHfColor, 0, -1, N | G | F},
    {"On", kHfOn, 0, -1, N | G | B},
    {"True", kHfOn, 0, -1, N | G | B},
    {"Off", kHfOff, 0, -1, N | G | B},
    {"False", kHfOff, 0, -1, N | G | B},
    {"Front", kHfCullWord, 1, -1, N | G | B},
    {"Back", kHfCullWord, 2, -1, N | G | B},
    {"Zero", kHfBlendFactorWord, 0, -1, N | G | B},
    {"One", kHfBlendFactorWord, 1, -1, N | G | B},
    {"DstColor", kHfBlendFactorWord, 2, -1, N | G | B},
    {"SrcColor", kHfBlendFactorWord, 3, -1, N | G | B},
    {"OneMinusDstColor", kHfBlendFactorWord, 4, -1, N | G | B},
    {"SrcAlpha", kHfBlendFactorWord, 5, -1, N | G | B},
    {"OneMinusSrcColor", kHfBlendFactorWord, 6, -1, N | G | B},
    {"DstAlpha", kHfBlendFactorWord, 7, -1, N | G | B},
    {"OneMinusDstAlpha", kHfBlendFactorWord, 8, -1, N | G | B},
    {"SrcAlphaSaturate", kHfBlendFactorWord, 9, -1, N | G | B},
    {"OneMinusSrcAlpha", kHfBlendFactorWord, 10, -1, N | G | B},
    {"ConstantColor", kHfBlendFactorWord, 1, -1, N | G | B},
    {"ConstantAlpha", kHfBlendFactorWord, 1, -1, N | G | B},
    {"OneMinusConstantColor", kHfBlendFactorWord, 0, -1, N | G | B},
    {"OneMinusConstantAlpha", kHfBlendFactorWord, 0, -1, N | G | B},
    {"Add", kHfBlendOpWord, 0, -1, N | G | B},
    {"Sub", kHfBlendOpWord, 1, -1, N | G | B},
    {"RevSub", kHfBlendOpWord, 2, -1, N | G | B},
    {"Min", kHfBlendOpWord, 3, -1, N | G | B},
    {"Max", kHfBlendOpWord, 4, -1, N | G | B},
    {"ZTest", kHfZTest, 0, kHfStateComparison, N | G | B},
    {"AlphaTest", kHfAlphaTest, 0, kHfStateComparison, N | G | B},
    {"Fog", kHfFog, 0, kHfStateFog, N | G | B},
    {"ColorMask", kHfColorMask, 0, kHfStateMask, N | G | B},
    {"ColorMaterial", kHfColorMaterial, 0, kHfStateColorMaterial, N | G | B},
    {"Bind", kHfBind, 0, kHfStateChannel, N | G | B},
    {"Bind", kHfBind, 0, -1, S},
    {"SetTexture", kHfSetTexture, 0, kHfStateStage, N | S},
    {"2D", kHfTextureDimWord, 2, kHfStateStage, N | S},
    {"3D", kHfTextureDimWord, 3, kHfStateStage, N | S},
    {"Cube", kHfTextureDimWord, 4, kHfStateStage, N | S},
    {"Rect", kHfTextureDimWord, 2, kHfStateStage, N | S},
    {"Any", kHfTextureDimWord, 5, kHfStateStage, N | S},
    {"Float", kHfFloat, 0, -1, N | S},
    {"Vector", kHfVector, 0, -1, N | S},
    {"Matrix", kHfMatrix, 0, -1, N | S},
    {"Keywords", kHfKeywords, 0, -1, N | S},
    {"ConstBuffer", kHfConstBuffer, 0, -1, N | S},
    {"BindCB", kHfBindCB, 0, -1, N | S},
    {"Never", kHfCompareWord, 1, kHfStateNormal, C},
    {"Less", kHfCompareWord, 2, kHfStateNormal, C},
    {"Equal", kHfCompareWord, 3, kHfStateNormal, C},
    {"LEqual", kHfCompareWord, 4, kHfStateNormal, C},
    {"Greater", kHfCompareWord, 5, kHfStateNormal, C},
    {"NotEqual", kHfCompareWord, 6, kHfStateNormal, C},
    {"GEqual", kHfCompareWord, 7, kHfStateNormal, C},
    {"Always", kHfCompareWord, 8, kHfStateNormal, C},
    {"True", kHfCompareWord, 4, kHfStateNormal, C},
    {"False", kHfOff, 0, kHfStateNormal, C},
    {"Off", kHfOff, 0, kHfStateNormal, C},
    {"ConstantColor", kHfConstantColor, 0, -1, S},
    {"Combine", kHfCombine, 0, -1, S},
    {"One", kHfOne, 0, -1, S},
    {"Double", kHfDouble, 0, -1, S},
    {"Quad", kHfQuad, 0, -1, S},
    {"Lerp", kHfLerp, 0, -1, S},
    {"Dot3", kHfDot3, 0, -1, S},
    {"Dot3rgba", kHfDot3rgba, 0, -1, S},
    {"LightmapMode", kHfLightmapMode, 0, -1, S},
    {"Previous", kHfCombinerSourceWord, 0, -1, S},
    {"Texture", kHfCombinerSourceWord, 1, -1, S},
    {"Constant", kHfCombinerSourceWord, 2, -1, S},
    {"Primary", kHfCombinerSourceWord, 3, -1, S},
    {"TexGen", kHfTexGen, 0, kHfStateTexGen, S},
    {"SphereMap", kHfTexGenWord, 1, kHfStateStage, G},
    {"ObjectLinear", kHfTexGenWord, 2, kHfStateStage, G},
    {"EyeLinear", kHfTexGenWord, 3, kHfStateStage, G},
    {"CubeReflect", kHfTexGenWord, 4, kHfStateStage, G},
    {"CubeNormal", kHfTexGenWord, 5, kHfStateStage, G},
    {"Mode", kHfMode, 0, -1, F},
    {"Density", kHfDensity, 0, -1, F},
    {"Off", kHfFogModeWord, 0, -1, F},
    {"Linear", kHfFogModeWord, 1, -1, F},
    {"Exp", kHfFogModeWord, 2, -1, F},
    {"Exp2", kHfFogModeWord, 3, -1, F},
    {"Global", kHfFogModeWord, -1, -1, F},
    {"Emission", kHfColorMaterialWord, 1, kHfStateNormal, K},
    {"AmbientAndDiffuse", kHfColorMaterialWord, 2, kHfStateNormal, K},
    {"Vertex", kHfChannelWord, 1, kHfStateNormal, B},
    {"Color", kHfChannelWord, 2, kHfStateNormal, B},
    {"Color0", kHfChannelWord, 2, kHfStateNormal, B},
    {"Normal", kHfChannelWord, 3, kHfStateNormal, B},
    {"TexCoord", kHfChannelWord, 4, kHfStateNormal, B},
};

// AddRule copies texts into arrays of this size without a bounds check, so no keyword may be
// longer. The longest at present, "OneMinusConstantColor", has 21 characters.
const int kMaxKeywordLength = 24;

// FNV-1a over the lower-cased text.
inline uint32_t HashText(std::string_view lowered)
{
    uint32_t hash = 2166136261u;
    for (char c : lowered)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Lower-cased keyword texts per lexical state, in open-addressed tables.
class KeywordTables
{
public:
    // Adds the numbered channel words on top of the rule list: "TexCoord0" to "TexCoord7" get
    // values 5 to 12 and "Attr0" to "Attr15" get 13 to 28, so the two ranges follow on without
    // overlap. The name buffer can be reused because AddRule copies the text into the slot; that
    // is also why these rules can leave their own text null.
    KeywordTables()
    {
        for (const KeywordRule& rule : kKeywordRules)
            AddRule(rule.text, rule);
        char name[16];
        for (int i = 0; i < 8; ++i)
        {
            snprintf(name, sizeof(name), "TexCoord%d", i);
            AddRule(name, KeywordRule{nullptr, kHfChannelWord, 5 + i, kHfStateNormal, B});
        }
        for (int i = 0; i < 16; ++i)
        {
            snprintf(name, sizeof(name), "Attr%d", i);
            AddRule(name, KeywordRule{nullptr, kHfChannelWord, 13 + i, kHfStateNormal, B});
        }
    }

    // Linear probing from the hash, wrapping at the end of the table. The text must already be
    // lower-cased and the state must be a valid table index. The loop has no other bound than
    // meeting a match or an empty slot, so a table must not be allowed to fill up. Returns null
    // when the word is no keyword in that state.
    const KeywordRule* Find(int state, std::string_view lowered) const
    {
        const Slot* table = m_Tables[state];
        for (uint32_t i = HashText(lowered) & kSlotMask;; i = (i + 1) & kSlotMask)
        {
            const Slot& slot = table[i];
            if (slot.length == 0)
                return nullptr;
            // Lengths are compared first because the stored text is matched by length, not by a
            // terminator.
            if (slot.length == lowered.size() && memcmp(slot.text, lowered.data(), lowered.size()) == 0)
                return &slot.rule;
        }
    }

private:
    enum
    {
        kSlotCount = 256, // over twice the largest state's keyword count
        // Masking replaces a modulo here, which holds only while kSlotCount is a power of two.
        kSlotMask = kSlotCount - 1,
    };
    struct Slot
    {
        // Zero marks an empty slot, which ends a probe in Find and is where AddRule inserts.
        size_t length = 0;
        char text[kMaxKeywordLength] = {};
        KeywordRule rule{};
    };

    // Lower-cases the text once, then stores a copy of the rule in the table of each state whose
    // bit is set. The hash is the same for all of them, but probing is done per table, so a word
    // may land in different slots.
    void AddRule(const char* text, const KeywordRule& rule)
    {
        char lowered[kMaxKeywordLength] = {};
        const size_t length = strlen(text);
        for (size_t i = 0; i < length; ++i)
            lowered[i] = ToLower(text[i]);
        const uint32_t hash = HashText(std::string_view(lowered, length));
        for (int s = 0; s < kHfStateCount; ++s)
        {
            if (!(rule.states & (1u << s)))
                continue;
            uint32_t i = hash & kSlotMask;
            while (m_Tables[s][i].length != 0)
                i = (i + 1) & kSlotMask;
            Slot& slot = m_Tables[s][i];
            slot.length = length;
            memcpy(slot.text, lowered, length);
            slot.rule = rule;
        }
    }

    Slot m_Tables[kHfStateCount][kSlotCount];
};

// The tables are built on the first call and stay unchanged afterwards, so returned rule pointers
// remain valid between tokens.
const KeywordTables& GetKeywordTables()
{
    static const KeywordTables tables;
    return tables;
}

// Everything a scan carries from one HueframeLex call to the next.
struct ScannerState
{
    char* buffer = nullptr;
    // Next unread byte inside buffer. The lexing functions bind a reference to it, so advancing
    // their p moves the scan itself.
    const char* pos = nullptr;
    int line = 1;
    int state = kHfStateNormal;
    // Set when scanning stops early or the buffer is gone; HueframeLex then returns kHfEnd without
    // looking at the text.
    bool ended = false;
    // A token overwrites just the field it uses, so the other fields still hold values from
    // earlier tokens.
    HueframeTokenValue value;
    // Not owned. It is kept when a scan starts or is freed, and while it is null messages are
    // dropped.
    ShaderErrors* errors = nullptr;
};

ScannerState s_Scanner;

// '#' counts as a letter so that "#line", "#warning" and "#error" are read as ordinary words and
// can be compared whole.
inline bool IsWordStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '#';
}

inline bool IsWordChar(unsigned char c)
{
    return IsWordStart(c) || (c >= '0' && c <= '9');
}

inline bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// '0' belongs to the set so that "ColorMask 0" is read as a mask with no channels instead of a
// number.
inline bool IsMaskChar(unsigned char c)
{
    switch (c)
    {
    case 'R':
    case 'r':
    case 'G':
    case 'g':
    case 'B':
    case 'b':
    case 'A':
    case 'a':
    case '0':
        return true;
    default:
        return false;
    }
}

// Red is the highest bit and alpha the lowest: "RGB" gives 8 | 4 | 2 = 14 and "RGBA" gives 15. '0'
// adds nothing.
inline int MaskBit(unsigned char c)
{
    switch (ToLower(c))
    {
    case 'r':
        return 8;
    case 'g':
        return 4;
    case 'b':
        return 2;
    case 'a':
        return 1;
    default:
        return 0;
    }
}

// Length of a number at p (optional '-', digits, optional '.' and digits; or '-'? '.' digits), 0 when none.
size_t NumberLength(const char* p)
{
    // Examples: "-12.5" gives 5, "5." gives 2, ".5" gives 2, while a lone "-" or "." gives 0 and
    // is later returned as a plain character. Exponents are not part of a number, so "1e5" gives 1
    // and "e5" becomes the next word.
    const char* q = p;
    if (*q == '-')
        ++q;
    if (IsDigit(*q))
    {
        while (IsDigit(*q))
            ++q;
        if (*q == '.')
        {
            ++q;
            while (IsDigit(*q))
                ++q;
        }
        return size_t(q - p);
    }
    if (*q == '.' && IsDigit(q[1]))
    {
        ++q;
        while (IsDigit(*q))
            ++q;
        return size_t(q - p);
    }
    return 0;
}

// Prefix comparison: word must be given in lower case, and what follows the match in p is not
// checked.
bool MatchesNoCase(const char* p, const char* word)
{
    for (; *word; ++p, ++word)
        if (ToLower(*p) != *word)
            return false;
    return true;
}

// Counts lines; a "#line" near INT_MAX stays there.
inline void AddLines(long long count)
{
    // The sum is made in 64 bits, so adding to a line already at INT_MAX is clamped instead of
    // overflowing.
    s_Scanner.line = int(std::min<long long>(INT_MAX, (long long)s_Scanner.line + count));
}

// Skips one line end ("\r\n", "\n\r", "\r" or "\n") at p and counts it; false when there is none.
inline bool SkipLineEnd(const char*& p)
{
    if (*p == '\r')
    {
        p += (p[1] == '\n') ? 2 : 1;
        AddLines(1);
        return true;
    }
    if (*p == '\n')
    {
        p += (p[1] == '\r') ? 2 : 1;
        AddLines(1);
        return true;
    }
    return false;
}

// Makes the end permanent after an unclosed comment or a bad message directive: later HueframeLex
// calls return kHfEnd even if text remains.
int EndStream()
{
    s_Scanner.ended = true;
    return kHfEnd;
}

// Nested block comment after its opening "/*". False when the input ended inside it.
bool SkipBlockComment(const char*& p)
{
    int depth = 1;
    char previous = 0;
    for (;;)
    {
        const char c = *p;
        if (c == 0)
            return false;
        if (c == '\r' || c == '\n')
        {
            SkipLineEnd(p);
            // A '*' and a '/' on different lines must not join into a closing mark.
            previous = 0;
            continue;
        }
        ++p;
        if (previous == '*' && c == '/')
        {
            if (--depth == 0)
                return true;
            previous = c; // the '/' may start a following "/*"
            continue;
        }
        if (previous == '/' && c == '*')
        {
            ++depth;
            previous = 0;
            continue;
        }
        previous = c;
    }
}

void ReadLineDirective(const char*& p)
{
    char digits[256];
    int count = 0;
    for (;;)
    {
        const char c = *p;
        if (c == ' ' || c == '\t')
        {
            ++p;
            continue;
        }
        if (IsDigit(c))
        {
            // Digits beyond the array are read but dropped.
            if (count < 255)
                digits[count++] = c;
            ++p;
            continue;
        }
        if (c != 0)
            ++p;
        break;
    }
    long long number = 0;
    for (int i = 0; i < count; ++i)
    {
        number = number * 10 + (digits[i] - '0');
        // Clamped at each step, so the next multiplication by ten stays well inside 64 bits
        // however many digits there are.
        if (number > INT_MAX)
            number = INT_MAX;
    }
    s_Scanner.line = int(number);
}

// "#warning" / "#error": false when the directive is not terminated.
bool ReadMessageDirective(const char*& p, bool warning)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    const char* start = p;
    while (*p != 0 && *p != '\r' && *p != '\n')
        ++p;
    // A message needs at least one character and a line end after it; text that runs into the end
    // of the input counts as unterminated. The line end itself is left for HueframeLex, so the
    // message is recorded with the directive's own line number.
    if (p == start || *p == 0)
    {
        ReportParseError(warning ? "#warning not terminated" : "#error not terminated");
        return false;
    }
    if (s_Scanner.errors)
        s_Scanner.errors->Add(std::string(start, size_t(p - start)), s_Scanner.line, warning);
    return true;
}

// Stores the rule's value and applies its state change before the token is returned, so the next
// HueframeLex call already scans in the new state.
int KeywordToken(const KeywordRule* rule)
{
    s_Scanner.value.intValue = rule->value;
    if (rule->nextState >= 0)
        s_Scanner.state = rule->nextState;
    return rule->token;
}

// Handles the state after "ColorMaterial", which HueframeLex hands over before any table lookup.
// It steps over characters until one of the two words starts, counting line ends on the way. The
// values 1 and 2 repeat those in the keyword rules and should be changed together with them. At
// the end of the input the position stays on the terminator, so further calls also return kHfEnd.
int ColorMaterialLex()
{
    const char*& p = s_Scanner.pos;
    for (;;)
    {
        if (*p == 0)
            return kHfEnd;
        if (SkipLineEnd(p))
            continue;
        if (MatchesNoCase(p, "emission"))
        {
            p += 8;
            s_Scanner.value.intValue = 1;
            s_Scanner.state = kHfStateNormal;
            return kHfColorMaterialWord;
        }
        if (MatchesNoCase(p, "ambientanddiffuse"))
        {
            p += 17;
            s_Scanner.value.intValue = 2;
            s_Scanner.state = kHfStateNormal;
            return kHfColorMaterialWord;
        }
        ++p;
    }
}

// Two-word combiner sources of the stage state ("Previous Alpha"): exactly one space between the words.
int AlphaSourceLength(const char* word, size_t wordLength, int value)
{
    // Only the values 0 to 3 have an alpha form, since the caller adds 4 to them. The character
    // after the word can at worst be the terminator.
    if (value < 0 || value > 3 || word[wordLength] != ' ')
        return 0;
    // The 6 is the space plus "alpha": "Previous Alpha" gives 8 + 6 = 14.
    return MatchesNoCase(word + wordLength + 1, "alpha") ? int(wordLength + 6) : 0;
}
} // namespace

// Starts a new scan on a private copy, so the caller may release text afterwards. The previous
// buffer is freed first, hence text must not point into it. Running out of memory ends the
// process. The error list set earlier stays in place.
void HueframeScanBytes(const char* text, size_t length)
{
    HueframeScanFree();
    char* buffer = static_cast<char*>(VANTLE_MALLOC_NULL(kMemRenderer, length + 2));
    if (!buffer)
    {
        fprintf(stderr, "out of dynamic memory in HueframeScanBytes()\n");
        exit(2);
    }
    // An empty input skips the copy, so text isn't passed to memcpy then.
    if (length)
        memcpy(buffer, text, length);
    // The scanner finds its end by the terminator, not by length, so a zero byte within the text
    // ends the scan there.
    buffer[length] = 0;
    buffer[length + 1] = 0;
    s_Scanner.buffer = buffer;
    s_Scanner.pos = buffer;
    s_Scanner.line = 1;
    s_Scanner.state = kHfStateNormal;
    s_Scanner.ended = false;
    s_Scanner.value = HueframeTokenValue();
}

// May be called repeatedly or before any scan. Line, value and error list are left alone and can
// still be read; HueframeLex returns kHfEnd until the next HueframeScanBytes.
void HueframeScanFree()
{
    if (s_Scanner.buffer)
        VANTLE_FREE(kMemRenderer, s_Scanner.buffer);
    s_Scanner.buffer = nullptr;
    s_Scanner.pos = nullptr;
    s_Scanner.ended = true;
}

// Refers to the one shared value, which the next HueframeLex call may overwrite; copy what must
// outlive it.
const HueframeTokenValue& HueframeTokenValueRef()
{
    return s_Scanner.value;
}

HueframeTokenValue& HueframeTokenValueMutable()
{
    return s_Scanner.value;
}

// The line where scanning stopped, not where the token began: for a quoted string over several
// lines it is the line of the closing quote.
int HueframeCurrentLine()
{
    return s_Scanner.line;
}

void SetHueframeErrorList(ShaderErrors* errors)
{
    s_Scanner.errors = errors;
}

ShaderErrors* GetHueframeErrorList()
{
    return s_Scanner.errors;
}

// Records the message as an error at the current line. Without an error list it does nothing.
void ReportParseError(const char* message)
{
    if (!s_Scanner.errors)
        return;
    std::string text("Parse error: ");
    text += message;
    s_Scanner.errors->Add(text, s_Scanner.line, false);
}

// Skips blanks, comments and directives, then measures what could start at the current position
// and takes the longest candidate. On equal length a mask goes before a keyword and a keyword
// before an identifier. What fits none of these is returned as a single character.
int HueframeLex()
{
    if (s_Scanner.ended || !s_Scanner.pos)
        return kHfEnd;
    if (s_Scanner.state == kHfStateColorMaterial)
        return ColorMaterialLex();

    const KeywordTables& tables = GetKeywordTables();
    const char*& p = s_Scanner.pos;
    for (;;)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        const int state = s_Scanner.state;
        // The position stays on the terminator, so calling again gives kHfEnd again.
        if (c == 0)
            return kHfEnd;
        if (c == ' ' || c == '\t')
        {
            ++p;
            continue;
        }
        if (SkipLineEnd(p))
            continue;
        if (c == '/' && p[1] == '/')
        {
            // Stops in front of the line end, so that SkipLineEnd counts it on the next round.
            p += 2 + strcspn(p + 2, "\r\n");
            continue;
        }
        if (c == '/' && p[1] == '*')
        {
            p += 2;
            if (!SkipBlockComment(p))
            {
                ReportParseError("Block comment not closed (EOF in comment)");
                return EndStream();
            }
            continue;
        }

        // Candidates by length: a word (keyword or identifier), a colour mask, a number.
        size_t wordLength = 0;
        if (IsWordStart(c))
        {
            while (IsWordChar(static_cast<unsigned char>(p[wordLength])))
                ++wordLength;
        }
        size_t maskLength = 0;
        if (state == kHfStateMask)
        {
            while (IsMaskChar(static_cast<unsigned char>(p[maskLength])))
                ++maskLength;
        }
        const size_t numberLength = (IsDigit(c) || c == '-' || c == '.') ? NumberLength(p) : 0;

        // Keywords made of word characters, or the dimension words that start with a digit.
        const KeywordRule* keyword = nullptr;
        size_t keywordLength = 0;
        // Words longer than any keyword skip the lookup, which also keeps the array below within
        // bounds; they end up as identifiers.
        if (wordLength && wordLength <= size_t(kMaxKeywordLength))
        {
            char lowered[kMaxKeywordLength];
            for (size_t i = 0; i < wordLength; ++i)
                lowered[i] = ToLower(p[i]);
            std::string_view text(lowered, wordLength);
            // Directives are handled here and produce no token. Other words starting with '#' go
            // on to the normal lookup.
            if (lowered[0] == '#')
            {
                if (text == "#line")
                {
                    p += wordLength;
                    ReadLineDirective(p);
                    continue;
                }
                if (text == "#warning" || text == "#error")
                {
                    const bool warning = text == "#warning";
                    p += wordLength;
                    if (!ReadMessageDirective(p, warning))
                        return EndStream();
                    continue;
                }
            }
            keyword = tables.Find(state, text);
            if (keyword)
            {
                keywordLength = wordLength;
                // Tries the two-word form before the single word is accepted. "Texture Alpha" has
                // value 1 + 4 = 5, while "Texture" alone keeps 1.
                if (state == kHfStateStage && keyword->token == kHfCombinerSourceWord)
                {
                    const int twoWord = AlphaSourceLength(p, wordLength, keyword->value);
                    if (twoWord)
                    {
                        p += twoWord;
                        s_Scanner.value.intValue = keyword->value + 4;
                        return kHfCombinerSourceWord;
                    }
                }
            }
        }
        else if ((c == '2' || c == '3') && (p[1] == 'd' || p[1] == 'D') &&
                 (state == kHfStateNormal || state == kHfStateStage))
        {
            // "2D" and "3D" start with a digit and so are not words. Without this lookup "2D"
            // would come out as the number 2 followed by the identifier "D".
            const char lowered[2] = {char(c), 'd'};
            keyword = tables.Find(state, std::string_view(lowered, 2));
            keywordLength = keyword ? 2 : 0;
        }

        // Ties go to the mask because "RGB" is also a three-letter word. A longer word such as
        // "Range" beats its two mask letters "Ra", and "0.5" beats the mask "0".
        if (maskLength && maskLength >= wordLength && maskLength >= numberLength)
        {
            int mask = 0;
            for (size_t i = 0; i < maskLength; ++i)
                mask |= MaskBit(static_cast<unsigned char>(p[i]));
            p += maskLength;
            s_Scanner.value.intValue = mask;
            // The mask state lasts for one mask; the text after it is scanned normally.
            s_Scanner.state = kHfStateNormal;
            return kHfMaskLetters;
        }
        // The length test matters for the dimension words: "2D" has length 2 against 1 for the
        // number 2.
        if (keyword && keywordLength >= numberLength)
        {
            p += keywordLength;
            return KeywordToken(keyword);
        }
        if (wordLength)
        {
            s_Scanner.value.text.assign(p, wordLength);
            p += wordLength;
            return kHfIdentifier;
        }
        if (numberLength)
        {
            s_Scanner.value.number = SimpleStringToFloat(p, nullptr);
            // Advances by the length measured here, so NumberLength alone decides where the number
            // ends.
            p += numberLength;
            return kHfNumber;
        }
        // A bracketed name is one token only when the closing bracket follows directly: for
        // "[_Color]" n stops at 7, the text is "_Color" and 8 characters are consumed. Otherwise
        // '[' is returned as a plain character and its content is scanned separately.
        if (c == '[' && IsWordStart(static_cast<unsigned char>(p[1])))
        {
            size_t n = 2;
            while (IsWordChar(static_cast<unsigned char>(p[n])))
                ++n;
            if (p[n] == ']')
            {
                s_Scanner.value.text.assign(p + 1, n - 1);
                p += n + 1;
                return kHfBracketName;
            }
        }
        if (c == '"')
        {
            // strcspn stops at the closing quote or at the NUL that ends the input.
            const char* q = p + 1 + strcspn(p + 1, "\"");
            // A string has no escapes and may span lines. Without a closing quote the '"' is
            // returned as a plain character and the text after it is scanned as usual.
            if (*q == '"')
            {
                s_Scanner.value.text.assign(p + 1, size_t(q - p - 1));
                AddLines(std::count(p + 1, q, '\n'));
                p = q + 1;
                return kHfQuotedString;
            }
        }
        ++p;
        // The first closing brace ends a stage or fog block, so the keywords after it are looked
        // up in the normal state again.
        if (c == '}' && (state == kHfStateStage || state == kHfStateFog))
            s_Scanner.state = kHfStateNormal;
        // The token is the character's own code; as c is unsigned, bytes above 127 stay positive.
        return int(c);
    }
}
