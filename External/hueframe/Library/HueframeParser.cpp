// Hueframe grammar and its actions. The parser is recursive descent over the LALR(1) grammar; it counts
// the entries an LR parser's state stack would hold (initially room for 200, doubled up to 10000), so
// that deep nesting stops with "memory exhausted" at the same depth.

#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/HueframeTokens.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "External/hueframe/Library/ShaderTags.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <climits>
#include <cmath>

namespace
{
// Push throws on reaching this count, so 9999 entries are the most a parse can hold.
const int kMaxParserStackDepth = 10000;

// Parse context of the running parse.
struct ParseContext
{
    // Not owned. HueframeParse sets it before the run and clears it afterwards, so the parse
    // methods may use it only during a run.
    ParsedShader* shader = nullptr;
    int platformKind = 0;
    // Programs of the pass being read, one per slot: ParseProgram fills them and ParsePass moves
    // them into the finished pass.
    std::unique_ptr<ParsedSubProgramList> pendingPrograms[kParsedProgramSlotCount];
    // True while reading the body of a sub-program whose platform does not match.
    bool skipSubProgram = false;
};

// One context serves all parses, so two runs must not overlap or nest.
ParseContext s_Context;

// Thrown from any depth of the descent and caught in Parser::Run, which writes the message; it
// needs no data of its own.
struct SyntaxError
{
};
struct StackExhausted
{
};

// Converting a float outside the int range is undefined in C++, so such values are clamped first
// and NaN becomes 0.
int TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    // As a float this constant rounds up to 2147483648, so the test catches exactly the values too
    // large for an int; the next lower float, 2147483520, still converts.
    if (value >= 2147483647.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    // Rounds toward zero: 2.9 gives 2 and -2.9 gives -2.
    return int(value);
}

// Records an error without stopping the parse, so the shader may still be returned. Does nothing
// when no error list is set.
void AddErrorAtCurrentLine(const std::string& message)
{
    if (ShaderErrors* errors = GetHueframeErrorList())
        errors->Add(message, HueframeCurrentLine(), false);
}

// Each method that parses a whole grammar rule leaves m_Depth one higher than it found it: Shift
// adds one per token, Push adds one for an empty rule, and Reduce folds the parts into one. A
// changed rule needs its Reduce count changed with it, or the depth drifts.
class Parser
{
public:
    // Returns 0 on success, 1 for a syntax error and 2 when the depth limit is hit. Unwinding
    // frees the half-built passes and lists, but pushed parser states and pending programs live
    // outside the parser and are left for HueframeParse to clear.
    int Run()
    {
        try
        {
            ParseShader();
            return 0;
        }
        catch (const SyntaxError&)
        {
            ReportParseError("syntax error");
            return 1;
        }
        catch (const StackExhausted&)
        {
            ReportParseError("memory exhausted");
            return 2;
        }
    }

private:
    // Token handling ------------------------------------------------------------------------------

    int Peek()
    {
        // Reads a token only when one is needed and keeps it until Shift; -1 marks the slot as
        // empty.
        if (m_Token < 0)
            m_Token = HueframeLex();
        return m_Token;
    }

    void Push()
    {
        // Counts first and then tests, so an empty rule can hit the limit as well as a token.
        if (++m_Depth >= kMaxParserStackDepth)
            throw StackExhausted();
    }

    // An LR reduction: the right-hand side's entries are replaced by the left-hand side's.
    void Reduce(int count)
    {
        // The parts come off before the result goes on, so folding never runs into the limit by
        // itself: Reduce(4) at depth 12 ends at 9.
        m_Depth -= count;
        Push();
    }

    void Shift()
    {
        // Only drops the lookahead; the lexer is not called until the next Peek.
        m_Token = -1;
        Push();
    }

    void Expect(int token)
    {
        if (Peek() != token)
            throw SyntaxError();
        Shift();
    }

    std::string ExpectText(int token)
    {
        if (Peek() != token)
            throw SyntaxError();
        // The text is moved out of the lexer's token value, so it can be taken only once per
        // token. It must be read before the next Peek, which may replace the value.
        std::string text = std::move(HueframeTokenValueMutable().text);
        Shift();
        return text;
    }

    float ExpectNumber()
    {
        if (Peek() != kHfNumber)
            throw SyntaxError();
        const float number = HueframeTokenValueRef().number;
        Shift();
        return number;
    }

    int ExpectInt(int token)
    {
        if (Peek() != token)
            throw SyntaxError();
        const int value = HueframeTokenValueRef().intValue;
        Shift();
        return value;
    }

    // Looked up on each call because pushing and popping change which state is current.
    ParserState& State() { return GetCurrentParserState(); }

    // shader ---------------------------------------------------------------------------------------

    void ParseShader()
    {
        Expect(kHfShader);
        const std::string name = ExpectText(kHfQuotedString);
        // Also kept outside the shader, so the name is still known when a later error makes
        // HueframeParse return null.
        LastParsedShaderName() = name;
        s_Context.shader->name = name;
        // This Push and the one before the body stand for empty grammar rules. With them the count
        // comes to the 8 reduced below: keyword, name, empty, brace, properties, empty, body,
        // brace.
        Push();
        Expect('{');
        std::vector<ParsedProperty> properties;
        ParseProperties(properties);
        s_Context.shader->properties = std::move(properties);
        Push();
        ParseShaderBody();
        Expect('}');
        Reduce(8);
        // Text after the closing brace is a syntax error, even when the shader itself was
        // complete.
        if (Peek() != kHfEnd)
            throw SyntaxError();
    }

    // Reads categories, sub-shaders and fallbacks in any order and returns at the first other
    // token, which stays unread for the caller's Expect to judge. ParseCategory calls back into
    // this method, so categories nest, yet their sub-shaders all land in the shader's one flat
    // list.
    void ParseShaderBody()
    {
        Push();
        for (;;)
        {
            const int token = Peek();
            if (token == kHfCategory)
                ParseCategory();
            else if (token == kHfSubShader)
            {
                std::unique_ptr<ParsedSubShader> subShader = ParseSubShader();
                s_Context.shader->subShaders.push_back(std::move(subShader));
            }
            else if (token == kHfFallback || token == kHfDependency)
                ParseFallback();
            else
                return;
            Reduce(2);
        }
    }

    void ParseCategory()
    {
        Shift();
        Expect('{');
        // The category gets a state of its own, so its commands stop applying once it is popped
        // after the brace.
        PushParserState();
        Push();
        ParseStateList();
        ParseShaderBody();
        Expect('}');
        PopParserState();
        Reduce(6);
    }

    std::unique_ptr<ParsedSubShader> ParseSubShader()
    {
        Shift();
        Expect('{');
        PushParserState();
        Push();
        std::unique_ptr<ParsedSubShader> subShader = std::make_unique<ParsedSubShader>();
        ParsePassList(subShader->passes);
        Expect('}');
        // Read after the passes but before the pop, so a Tags or LOD command between two passes
        // still counts for the sub-shader. Commands inside a pass do not, as the pass has popped
        // its own state by then.
        subShader->tags = State().tags;
        subShader->lod = State().lod;
        PopParserState();
        Reduce(5);
        return subShader;
    }

    void ParseFallback()
    {
        // Handles both words that ParseShaderBody sends here; a Dependency adds to a list, while a
        // later Fallback name replaces an earlier one.
        if (Peek() == kHfDependency)
        {
            Shift();
            ParsedDependency dependency;
            dependency.name = ExpectText(kHfQuotedString);
            Expect('=');
            dependency.shaderName = ExpectText(kHfQuotedString);
            s_Context.shader->dependencies.push_back(std::move(dependency));
            Reduce(4);
            return;
        }
        Shift();
        if (Peek() == kHfOff)
        {
            Shift();
            s_Context.shader->fallbackOff = true;
            Reduce(2);
            return;
        }
        s_Context.shader->fallbackName = ExpectText(kHfQuotedString);
        if (Peek() == ',')
        {
            Shift();
            // The number after the comma must be there but is not stored.
            ExpectNumber();
            Reduce(4);
            return;
        }
        Reduce(2);
    }

    // passes ---------------------------------------------------------------------------------------

    void ParsePassList(std::vector<std::unique_ptr<ParserBasePass>>& passes)
    {
        // At least one pass is required. State commands must be followed by a pass, so commands
        // between the last pass and the closing brace end in a syntax error from ParsePass.
        ParseStateList();
        passes.push_back(ParsePass());
        Reduce(2);
        while (Peek() != '}')
        {
            ParseStateList();
            passes.push_back(ParsePass());
            Reduce(3);
        }
    }

    std::unique_ptr<ParserBasePass> ParsePass()
    {
        const int token = Peek();
        if (token == kHfPass)
        {
            Shift();
            Expect('{');
            PushParserState();
            // Drops programs left by a Program command that stood outside a pass, so this pass
            // starts with only its own.
            for (std::unique_ptr<ParsedSubProgramList>& slot : s_Context.pendingPrograms)
                slot.reset();
            Push();
            ParseStateList();
            std::vector<ParsedTextureStage> stages;
            ParseStageList(stages);
            Expect('}');
            std::unique_ptr<ParserPass> pass = std::make_unique<ParserPass>();
            // The state is copied here because PopParserState below discards it.
            pass->state = State();
            pass->stages = std::move(stages);
            // Moving leaves the slots empty again for the next pass.
            for (int i = 0; i < kParsedProgramSlotCount; ++i)
                pass->programs[i] = std::move(s_Context.pendingPrograms[i]);
            PopParserState();
            Reduce(6);
            return pass;
        }
        if (token == kHfGrabPass)
        {
            Shift();
            Expect('{');
            std::unique_ptr<ParserGrabPass> pass = std::make_unique<ParserGrabPass>();
            ParseGrabOptions(*pass);
            Expect('}');
            Reduce(4);
            return pass;
        }
        if (token == kHfUsePass)
        {
            Shift();
            std::unique_ptr<ParserUsePass> pass = std::make_unique<ParserUsePass>();
            pass->name = ExpectText(kHfQuotedString);
            Reduce(2);
            return pass;
        }
        // Callers come here whenever a pass is due, so any other token is an error.
        throw SyntaxError();
    }

    // Options may come in any order, repeat or be absent; for the name and the texture name the
    // last one wins.
    void ParseGrabOptions(ParserGrabPass& pass)
    {
        Push();
        for (;;)
        {
            const int token = Peek();
            if (token == kHfTags)
            {
                Shift();
                Expect('{');
                ParsedTagMap tags;
                ParseTagList(tags);
                Expect('}');
                // insert keeps keys that are already there, so an earlier Tags block wins over a
                // later one.
                pass.tags.insert(tags.begin(), tags.end());
                Reduce(5);
            }
            else if (token == kHfName)
            {
                Shift();
                pass.name = ToUpper(ExpectText(kHfQuotedString));
                Reduce(3);
            }
            else if (token == kHfQuotedString)
            {
                pass.textureName = ExpectText(kHfQuotedString);
                Reduce(2);
            }
            else
                return;
        }
    }

    // properties -----------------------------------------------------------------------------------

    void ParseProperties(std::vector<ParsedProperty>& properties)
    {
        if (Peek() != kHfProperties)
        {
            // The missing block still counts as one entry, so ParseShader's Reduce(8) holds either
            // way.
            Push();
            return;
        }
        Shift();
        Expect('{');
        Push();
        // A property can only start with an identifier; anything else has to be the closing brace.
        while (Peek() == kHfIdentifier)
        {
            properties.push_back(ParseProperty());
            Reduce(2);
        }
        Expect('}');
        Reduce(4);
    }

    ParsedProperty ParseProperty()
    {
        ParsedProperty property;
        property.name = ExpectText(kHfIdentifier);
        Expect('(');
        property.description = ExpectText(kHfQuotedString);
        Expect(',');
        const int token = Peek();
        // The name, bracket, description and comma read above are four entries, which the Reduce
        // in each branch includes.
        if (token == kHfColor || token == kHfVector)
        {
            Shift();
            Expect(')');
            Expect('=');
            property.type = token == kHfColor ? kParsedPropColor : kParsedPropVector;
            ParseVectorLiteral(property.values);
            Reduce(8);
        }
        else if (token == kHfFloat)
        {
            Shift();
            Expect(')');
            Expect('=');
            // A Float declared with a bracketed default becomes a vector property.
            if (Peek() == '(')
            {
                property.type = kParsedPropVector;
                ParseVectorLiteral(property.values);
            }
            else
            {
                property.type = kParsedPropFloat;
                property.values[0] = ExpectNumber();
            }
            Reduce(8);
        }
        else if (token == kHfRange)
        {
            Shift();
            Expect('(');
            const float minimum = ExpectNumber();
            Expect(',');
            const float maximum = ExpectNumber();
            Expect(')');
            Expect(')');
            Expect('=');
            property.type = kParsedPropRange;
            // The default goes first and the limits after it, so Range(0, 5) = 2 is stored as 2,
            // 0, 5. The default is not clamped to the limits.
            property.values[0] = ExpectNumber();
            property.values[1] = minimum;
            property.values[2] = maximum;
            Reduce(13);
        }
        else if (token == kHfTextureDimWord)
        {
            const int dimension = ExpectInt(kHfTextureDimWord);
            Expect(')');
            Expect('=');
            property.type = kParsedPropTexture;
            const std::string defaultName = ExpectText(kHfQuotedString);
            // The options block may be left out; with it, the brace, the options and the closing
            // brace raise the count from 8 to 11.
            if (Peek() == '{')
            {
                Shift();
                ParseTextureOptions(property.texture);
                Expect('}');
                Reduce(11);
            }
            else
                Reduce(8);
            property.texture.defaultName = defaultName;
            property.texture.dimension = dimension;
        }
        else
            throw SyntaxError();
        return property;
    }

    // Accepts three or four numbers and always fills all four values.
    void ParseVectorLiteral(float values[4])
    {
        Expect('(');
        values[0] = ExpectNumber();
        Expect(',');
        values[1] = ExpectNumber();
        Expect(',');
        values[2] = ExpectNumber();
        if (Peek() == ',')
        {
            Shift();
            values[3] = ExpectNumber();
            Expect(')');
            Reduce(9);
            return;
        }
        // A missing fourth number becomes 1, so (0.5, 0.5, 0.5) is stored as 0.5, 0.5, 0.5, 1.
        values[3] = 1.0f;
        Expect(')');
        Reduce(7);
    }

    void ParseTextureOptions(ParsedTextureDefault& options)
    {
        Push();
        for (;;)
        {
            const int token = Peek();
            // Dimension words and lightmap modes are accepted here but not stored; the dimension
            // comes from the property's declaration.
            if (token == kHfTextureDimWord)
            {
                Shift();
                Reduce(2);
            }
            else if (token == kHfTexGen)
            {
                Shift();
                options.texGenMode = ExpectInt(kHfTexGenWord);
                Reduce(3);
            }
            else if (token == kHfMatrix)
            {
                Shift();
                options.matrixName = ExpectText(kHfBracketName);
                Reduce(3);
            }
            else if (token == kHfLightmapMode)
            {
                Shift();
                Reduce(2);
            }
            else
                return;
        }
    }

    // tags and bindings ----------------------------------------------------------------------------

    void ParseTagList(ParsedTagMap& tags)
    {
        Push();
        for (;;)
        {
            const int token = Peek();
            if (token != kHfIdentifier && token != kHfQuotedString)
                return;
            const std::string key = ExpectText(token);
            Expect('=');
            // The value must be the same kind of token as its key: both plain words or both quoted
            // strings. Mixing the two is a syntax error.
            const std::string value = ExpectText(token);
            // Both sides are stored as tag IDs. A key repeated within one block takes its last
            // value.
            tags[GetShaderTagID(key.c_str())] = GetShaderTagID(value.c_str());
            Reduce(4);
        }
    }

    // Leaves its four entries on the count; ParseBindList folds them, because the first entry and
    // later ones reduce differently.
    void ParseBindEntry(ParsedChannelBindings& block)
    {
        Expect(kHfBind);
        const std::string sourceName = ExpectText(kHfQuotedString);
        Expect(',');
        const int target = ExpectInt(kHfChannelWord);
        const int source = GetShaderChannelFromName(sourceName.c_str());
        // A binding that fails the check is left out and the parse goes on. The error list is
        // dereferenced here, so a run needs it to be set, as HueframeParse does.
        if (ValidateChannelBinding(source, target, *GetHueframeErrorList()))
            block.Bind(source, target);
    }

    void ParseBindList(ParsedChannelBindings& block)
    {
        // The first Bind is mandatory, so an empty BindChannels block is a syntax error.
        ParseBindEntry(block);
        Reduce(4);
        while (Peek() == kHfBind)
        {
            ParseBindEntry(block);
            Reduce(5);
        }
    }

    // values ---------------------------------------------------------------------------------------

    FloatOrProperty ParseFloatValue()
    {
        // Accepts a number or a bracketed property name. A name seen for the first time gets its
        // ID here, so merely mentioning a property registers it.
        const int token = Peek();
        FloatOrProperty value;
        if (token == kHfNumber)
            value = FloatOrProperty(ExpectNumber(), -1);
        else if (token == kHfBracketName)
            value = FloatOrProperty(0.0f, GetShaderPropertyID(ExpectText(kHfBracketName).c_str()));
        else
            throw SyntaxError();
        Reduce(1);
        return value;
    }

    VectorOrProperty ParseColorValue()
    {
        VectorOrProperty value;
        if (Peek() == kHfBracketName)
        {
            // One name stands for the whole colour; the components keep their defaults.
            value.prop = GetShaderPropertyID(ExpectText(kHfBracketName).c_str());
            Reduce(1);
            return value;
        }
        Expect('(');
        // Each component may be a number or a property of its own, so the two kinds can be mixed
        // in one colour.
        value.comps[0] = ParseFloatValue();
        Expect(',');
        value.comps[1] = ParseFloatValue();
        Expect(',');
        value.comps[2] = ParseFloatValue();
        if (Peek() == ',')
        {
            Shift();
            value.comps[3] = ParseFloatValue();
            Expect(')');
            Reduce(9);
            return value;
        }
        // A missing fourth component becomes the literal 1.
        value.comps[3] = FloatOrProperty(1.0f, -1);
        Expect(')');
        Reduce(7);
        return value;
    }

    bool ParseSwitch()
    {
        const int token = Peek();
        if (token != kHfOn && token != kHfOff)
            throw SyntaxError();
        Shift();
        Reduce(1);
        return token == kHfOn;
    }

    // state commands -------------------------------------------------------------------------------

    static bool StartsStateCommand(int token)
    {
        // Must name the same tokens as the switch in ParseStateCommand. A command missing here
        // would end the state list early and be rejected by whoever reads the next token; one
        // missing there would end in its default case.
        switch (token)
        {
        case kHfLOD:
        case kHfName:
        case kHfTags:
        case kHfBindChannels:
        case kHfMaterial:
        case kHfFog:
        case kHfColor:
        case kHfLighting:
        case kHfAlphaToMask:
        case kHfZTest:
        case kHfZWrite:
        case kHfColorMaterial:
        case kHfColorMask:
        case kHfAlphaTest:
        case kHfCull:
        case kHfBlend:
        case kHfBlendOp:
        case kHfSeparateSpecular:
        case kHfOffset:
        case kHfProgram:
            return true;
        default:
            return false;
        }
    }

    // May be empty, and stops at the first token that starts no state command.
    void ParseStateList()
    {
        Push();
        while (StartsStateCommand(Peek()))
        {
            ParseStateCommand();
            Reduce(2);
        }
    }

    void ParseStateCommand()
    {
        const int token = Peek();
        // The command word is shifted before the switch, so each case counts it: LOD reduces 2,
        // the word and its number.
        Shift();
        switch (token)
        {
        case kHfLOD:
            State().lod = TruncateToInt(ExpectNumber());
            Reduce(2);
            return;
        case kHfName:
            State().name = ToUpper(ExpectText(kHfQuotedString));
            Reduce(2);
            return;
        case kHfTags:
        {
            Expect('{');
            ParsedTagMap tags;
            ParseTagList(tags);
            Expect('}');
            // Keys set by an earlier Tags block in this state keep their value, since insert does
            // not replace.
            State().tags.insert(tags.begin(), tags.end());
            Reduce(4);
            return;
        }
        case kHfBindChannels:
        {
            Expect('{');
            // The block is collected apart and then laid over the channels already set. If those
            // bind targets 1 and 3 and the block binds 3 and 5, the result has 1, 3 and 5, with 3
            // taken from the block.
            ParsedChannelBindings block;
            ParseBindList(block);
            Expect('}');
            ParsedChannelBindings& channels = State().channels;
            for (int target = 0; target < kParsedChannelTargetCount; ++target)
                if (block.targetMask & (1u << target))
                    channels.source[target] = block.source[target];
            channels.targetMask |= block.targetMask;
            channels.sourceMask |= block.sourceMask;
            Reduce(4);
            return;
        }
        case kHfMaterial:
            Expect('{');
            ParseMaterialList();
            Expect('}');
            Reduce(4);
            return;
        case kHfFog:
            Expect('{');
            ParseFogList();
            Expect('}');
            Reduce(4);
            return;
        case kHfColor:
            State().color = ParseColorValue();
            Reduce(2);
            return;
        case kHfLighting:
            State().lighting = ParseSwitch();
            Reduce(2);
            return;
        case kHfAlphaToMask:
            State().alphaToMask = ParseSwitch();
            Reduce(2);
            return;
        case kHfZWrite:
            State().zWrite = ParseSwitch();
            Reduce(2);
            return;
        case kHfSeparateSpecular:
            State().separateSpecular = ParseSwitch();
            Reduce(2);
            return;
        case kHfZTest:
            if (Peek() == kHfOff)
            {
                // Off is a token of its own and not a compare word, so it is handled before
                // ExpectInt would reject it.
                Shift();
                State().zTest = 0;
            }
            else
                State().zTest = ExpectInt(kHfCompareWord);
            Reduce(2);
            return;
        case kHfColorMaterial:
            State().colorMaterial = ExpectInt(kHfColorMaterialWord);
            Reduce(2);
            return;
        case kHfColorMask:
            State().colorMask = ExpectInt(kHfMaskLetters);
            Reduce(2);
            return;
        case kHfAlphaTest:
            if (Peek() == kHfOff)
            {
                Shift();
                // Turns the test off but leaves the reference value as it was.
                State().alphaTest = 0;
                Reduce(2);
                return;
            }
            {
                const int function = ExpectInt(kHfCompareWord);
                const FloatOrProperty reference = ParseFloatValue();
                State().alphaTest = function;
                State().alphaRef = reference;
            }
            Reduce(3);
            return;
        case kHfCull:
            if (Peek() == kHfOff)
            {
                Shift();
                State().cullMode = 0;
            }
            else
                State().cullMode = ExpectInt(kHfCullWord);
            Reduce(2);
            return;
        case kHfBlend:
            ParseBlend();
            return;
        case kHfBlendOp:
        {
            const int colorOp = ExpectInt(kHfBlendOpWord);
            if (Peek() == ',')
            {
                Shift();
                const int alphaOp = ExpectInt(kHfBlendOpWord);
                State().blendOp = colorOp;
                State().blendOpAlpha = alphaOp;
                Reduce(4);
                return;
            }
            // A single operation serves both colour and alpha.
            State().blendOp = State().blendOpAlpha = colorOp;
            Reduce(2);
            return;
        }
        case kHfOffset:
        {
            const float factor = ExpectNumber();
            Expect(',');
            const float units = ExpectNumber();
            State().offsetFactor = factor;
            State().offsetUnits = units;
            Reduce(4);
            return;
        }
        // Programs go to the pending slots in s_Context, not into the parser state, so popping a
        // state does not bring back earlier ones.
        case kHfProgram:
            ParseProgram();
            return;
        default:
            throw SyntaxError();
        }
    }

    // Reduces for the whole command, including the Blend word that ParseStateCommand has shifted.
    void ParseBlend()
    {
        if (Peek() == kHfOff)
        {
            Shift();
            ParserState& state = State();
            state.blendSrc = state.blendSrcAlpha = 1;
            state.blendDst = state.blendDstAlpha = 0;
            Reduce(2);
            return;
        }
        const int src = ExpectInt(kHfBlendFactorWord);
        const int dst = ExpectInt(kHfBlendFactorWord);
        if (Peek() == ',')
        {
            Shift();
            // After the comma both alpha factors are required; one alone is a syntax error.
            const int srcAlpha = ExpectInt(kHfBlendFactorWord);
            const int dstAlpha = ExpectInt(kHfBlendFactorWord);
            ParserState& state = State();
            state.blendSrc = src;
            state.blendDst = dst;
            state.blendSrcAlpha = srcAlpha;
            state.blendDstAlpha = dstAlpha;
            Reduce(6);
            return;
        }
        ParserState& state = State();
        // Without a second pair the alpha factors follow the colour factors.
        state.blendSrc = state.blendSrcAlpha = src;
        state.blendDst = state.blendDstAlpha = dst;
        Reduce(3);
    }

    // Parses the block on a pushed state and then carries just the five material values back to
    // the enclosing one.
    void ParseMaterialList()
    {
        PushParserState();
        Push();
        for (;;)
        {
            const int token = Peek();
            if (token == kHfAmbient || token == kHfDiffuse || token == kHfSpecular || token == kHfEmission)
            {
                Shift();
                const VectorOrProperty value = ParseColorValue();
                ParserState& state = State();
                if (token == kHfAmbient)
                    state.ambient = value;
                else if (token == kHfDiffuse)
                    state.diffuse = value;
                else if (token == kHfSpecular)
                    state.specular = value;
                else
                    state.emission = value;
                Reduce(3);
            }
            else if (token == kHfShininess)
            {
                Shift();
                State().shininess = ParseFloatValue();
                Reduce(3);
            }
            else
                break;
        }
        // Must be a copy and must be taken before the pop, after which State() gives the enclosing
        // state.
        const ParserState copy = State();
        PopParserState();
        ParserState& state = State();
        state.ambient = copy.ambient;
        state.diffuse = copy.diffuse;
        state.specular = copy.specular;
        state.emission = copy.emission;
        state.shininess = copy.shininess;
    }

    // Works like ParseMaterialList, carrying back the five fog values.
    void ParseFogList()
    {
        PushParserState();
        Push();
        for (;;)
        {
            const int token = Peek();
            if (token == kHfColor)
            {
                Shift();
                State().fogColor = ParseColorValue();
                Reduce(3);
            }
            else if (token == kHfMode)
            {
                Shift();
                State().fogMode = ExpectInt(kHfFogModeWord);
                Reduce(3);
            }
            else if (token == kHfDensity)
            {
                Shift();
                State().fogDensity = ParseFloatValue();
                Reduce(3);
            }
            else if (token == kHfRange)
            {
                Shift();
                // Both ends are read before either is stored, with the comma required between
                // them.
                const FloatOrProperty start = ParseFloatValue();
                Expect(',');
                const FloatOrProperty end = ParseFloatValue();
                State().fogStart = start;
                State().fogEnd = end;
                Reduce(5);
            }
            else
                break;
        }
        const ParserState copy = State();
        PopParserState();
        ParserState& state = State();
        state.fogColor = copy.fogColor;
        state.fogMode = copy.fogMode;
        state.fogDensity = copy.fogDensity;
        state.fogStart = copy.fogStart;
        state.fogEnd = copy.fogEnd;
    }

    // texture stages -------------------------------------------------------------------------------

    void ParseStageList(std::vector<ParsedTextureStage>& stages)
    {
        // May be empty; the stages keep the order of the text.
        Push();
        while (Peek() == kHfSetTexture)
        {
            Shift();
            const int property = GetShaderPropertyID(ExpectText(kHfBracketName).c_str());
            ParsedTextureStage stage;
            // Without a block the stage keeps its default settings and only gets its texture
            // property.
            if (Peek() == '{')
            {
                Shift();
                ParseStageOptions(stage);
                Expect('}');
                Reduce(5);
            }
            else
                Reduce(2);
            stage.textureProperty = property;
            stages.push_back(stage);
            // The stage was already folded into one entry above; this joins it to the list.
            Reduce(2);
        }
    }

    // Options may come in any order, and a repeated one replaces the earlier value.
    void ParseStageOptions(ParsedTextureStage& stage)
    {
        Push();
        for (;;)
        {
            const int token = Peek();
            if (token == kHfConstantColor)
            {
                Shift();
                stage.constantColor = ParseColorValue();
                stage.hasConstantColor = true;
                Reduce(3);
            }
            else if (token == kHfCombine)
            {
                Shift();
                const uint32_t color = ParseCombiner();
                if (Peek() == ',')
                {
                    Shift();
                    const uint32_t alpha = ParseCombiner();
                    stage.colorCombiner = color;
                    // Sets bit 2 in the byte of the first source and in the lowest byte, so
                    // 0x01010000 becomes 0x01050004. This happens only for a separate alpha
                    // combiner.
                    stage.alphaCombiner = alpha | 0x00040004u;
                    Reduce(5);
                }
                else
                {
                    // One combiner serves both parts, and here the alpha code gets no extra bits.
                    stage.colorCombiner = stage.alphaCombiner = color;
                    Reduce(3);
                }
            }
            else if (token == kHfMatrix)
            {
                Shift();
                stage.matrixProperty = GetShaderPropertyID(ExpectText(kHfBracketName).c_str());
                Reduce(3);
            }
            else
                return;
        }
    }

    // Returns the source's number, with bit 3 set for the "one -" form: a source numbered 2
    // becomes 10.
    uint32_t ParseSource()
    {
        if (Peek() == kHfOne)
        {
            Shift();
            Expect('-');
            const uint32_t source = uint32_t(ExpectInt(kHfCombinerSourceWord));
            Reduce(3);
            return source | 8u;
        }
        const uint32_t source = uint32_t(ExpectInt(kHfCombinerSourceWord));
        Reduce(1);
        return source;
    }

    // The factor is optional. When it is absent the token stays unread, an empty rule is counted
    // and the scale is 1.
    uint32_t ParseScale()
    {
        const int token = Peek();
        if (token == kHfDouble || token == kHfQuad)
        {
            Shift();
            Reduce(1);
            return token == kHfDouble ? 2u : 4u;
        }
        Push();
        return 1u;
    }

    // Lets ParseCombiner tell a second operand from a scale word or the end of the combiner.
    // ParseOperator relies on this test having passed.
    static bool StartsOperator(int token)
    {
        return token == '+' || token == '-' || token == kHfDot3 || token == kHfDot3rgba || token == kHfLerp;
    }

    // Returns the code that ParseCombiner places in the second-lowest byte.
    uint32_t ParseOperator()
    {
        const int token = Peek();
        Shift();
        switch (token)
        {
        case '+':
            // A plus directly followed by a minus is one operator with its own code, so the next
            // token has to be checked before settling on plain plus.
            if (Peek() == '-')
            {
                Shift();
                Reduce(2);
                return 3;
            }
            Reduce(1);
            return 2;
        case '-':
            Reduce(1);
            return 4;
        case kHfDot3:
            Reduce(1);
            return 6;
        case kHfDot3rgba:
            Reduce(1);
            return 7;
        default:
        {
            // Only the lerp token is left here. Its bracketed source goes into the low bits beside
            // 0x80, so it must stay below 0x20 to keep clear of the 0xA0 to 0xE0 codes in
            // ParseCombiner.
            Expect('(');
            const uint32_t source = uint32_t(ExpectInt(kHfCombinerSourceWord));
            Expect(')');
            Reduce(4);
            return 0x80u | source;
        }
        }
    }

    // Packs a combiner into 32 bits: scale in the top byte, first source below it, then the
    // function, then the last source. With sources numbered 1, 2 and 3, multiplying the first two,
    // adding the third and doubling gives 0x0201A203.
    uint32_t ParseCombiner()
    {
        const uint32_t a = ParseSource();
        if (Peek() == '*')
        {
            Shift();
            const uint32_t b = ParseSource();
            if (Peek() == '+')
            {
                Shift();
                // With three sources the function byte also carries the second one in its low five
                // bits: 0xA0 for plus, 0xC0 for plus minus and 0xE0 for minus. The second source
                // must therefore stay below 0x20.
                uint32_t function = 0xA0u;
                int length = 6;
                if (Peek() == '-')
                {
                    Shift();
                    function = 0xC0u;
                    // The extra minus is one more entry to fold.
                    length = 7;
                }
                const uint32_t c = ParseSource();
                const uint32_t s = ParseScale();
                Reduce(length);
                return s << 24 | a << 16 | (function | b) << 8 | c;
            }
            if (Peek() == '-')
            {
                Shift();
                const uint32_t c = ParseSource();
                const uint32_t s = ParseScale();
                Reduce(6);
                return s << 24 | a << 16 | (0xE0u | b) << 8 | c;
            }
            const uint32_t s = ParseScale();
            Reduce(4);
            // A plain product has function 1 and keeps its second source in the lowest byte:
            // sources 1 and 2 at scale 1 give 0x01010102.
            return s << 24 | a << 16 | 1u << 8 | b;
        }
        if (StartsOperator(Peek()))
        {
            const uint32_t op = ParseOperator();
            const uint32_t b = ParseSource();
            const uint32_t s = ParseScale();
            Reduce(4);
            return s << 24 | a << 16 | op << 8 | b;
        }
        const uint32_t s = ParseScale();
        Reduce(2);
        // A single source leaves the two low bytes at 0, so source 1 at scale 1 is 0x01010000.
        return s << 24 | a << 16;
    }

    // programs -------------------------------------------------------------------------------------

    void ParseProgram()
    {
        const std::string type = ExpectText(kHfQuotedString);
        Expect('{');
        // The sub-programs are parsed before the type is checked, so an unknown type is reported
        // without losing the place in the text.
        std::unique_ptr<ParsedSubProgramList> list = ParseSubProgramList();
        Expect('}');
        int slot = -1;
        if (type == "vp")
            slot = kParsedProgramSlotVertex;
        else if (type == "fp")
            slot = kParsedProgramSlotFragment;
        if (slot < 0)
            AddErrorAtCurrentLine("Shader program had errors");
        else
        {
            // A second program of the same type is reported, yet it still replaces the first.
            if (s_Context.pendingPrograms[slot])
                AddErrorAtCurrentLine(
                    FormatString("Shader program of type '%s' already exists", type.c_str()));
            s_Context.pendingPrograms[slot] = std::move(list);
        }
        // Counts the Program word shifted by ParseStateCommand, the type, both braces and the
        // list.
        Reduce(5);
    }

    std::unique_ptr<ParsedSubProgramList> ParseSubProgramList()
    {
        std::unique_ptr<ParsedSubProgramList> list = std::make_unique<ParsedSubProgramList>();
        Push();
        while (Peek() == kHfSubProgram)
        {
            Shift();
            int length = 5;
            if (Peek() == kHfQuotedString)
            {
                const std::string platform = ExpectText(kHfQuotedString);
                Expect('{');
                // Decided before the body is read. The body must still be parsed when it is
                // skipped, since that is how its closing brace is found.
                s_Context.skipSubProgram = !MatchesPlatform(s_Context.platformKind, platform.c_str());
                // An empty rule that only the form with a platform has; with the platform string
                // it raises the count from 5 to 7.
                Push();
                length = 7;
            }
            else
                Expect('{');
            std::unique_ptr<ParsedSubProgram> program = ParseSubProgramBody();
            Expect('}');
            // Null means the sub-program was skipped.
            if (program)
                list->push_back(std::move(program));
            // Without this reset, a following sub-program that names no platform would be skipped
            // too.
            s_Context.skipSubProgram = false;
            Reduce(length);
        }
        return list;
    }

    // A skipped sub-program is parsed into a scratch record and dropped. Bindings of a "Bind" line go
    // straight into the channels.
    std::unique_ptr<ParsedSubProgram> ParseSubProgramBody()
    {
        std::unique_ptr<ParsedSubProgram> program;
        if (!s_Context.skipSubProgram)
            program = std::make_unique<ParsedSubProgram>();
        ParsedSubProgram scratch;
        ParsedSubProgram& target = program ? *program : scratch;
        Push();
        for (;;)
        {
            const int token = Peek();
            switch (token)
            {
            case kHfQuotedString:
                // A later string replaces an earlier one, so one source remains.
                target.source = ExpectText(kHfQuotedString);
                Reduce(2);
                break;
            case kHfBind:
            {
                Shift();
                const std::string sourceName = ExpectText(kHfQuotedString);
                const int channel = ExpectInt(kHfChannelWord);
                target.channels.Bind(GetShaderChannelFromName(sourceName.c_str()), channel);
                Reduce(4);
                break;
            }
            case kHfFloat:
            case kHfVector:
            {
                Shift();
                const int index = TruncateToInt(ExpectNumber());
                std::string name = ExpectText(kHfBracketName);
                ParsedSubProgram::VectorParam param{std::move(name), index, token == kHfFloat ? 1 : 4};
                // A parameter belongs to the latest ConstBuffer entry before it, or to the
                // sub-program itself when there is none yet. The order of the entries therefore
                // matters.
                if (!target.constantBuffers.empty())
                    target.constantBuffers.back().vectorParams.push_back(std::move(param));
                else
                    target.vectorParams.push_back(std::move(param));
                Reduce(4);
                break;
            }
            case kHfMatrix:
            {
                Shift();
                const int index = TruncateToInt(ExpectNumber());
                std::string name = ExpectText(kHfBracketName);
                // The row count may follow the name and is 4 when left out.
                int rows = 4;
                int length = 4;
                if (Peek() == kHfNumber)
                {
                    rows = TruncateToInt(ExpectNumber());
                    length = 5;
                }
                ParsedSubProgram::MatrixParam param{std::move(name), index, rows};
                if (!target.constantBuffers.empty())
                    target.constantBuffers.back().matrixParams.push_back(std::move(param));
                else
                    target.matrixParams.push_back(std::move(param));
                Reduce(length);
                break;
            }
            case kHfSetTexture:
            {
                Shift();
                // Without a number the unit is the count of textures so far, so the third one gets
                // 2. An explicit number does not shift this: after a first texture on unit 5, an
                // unnumbered one gets 1.
                int unit = int(target.textureParams.size());
                int length = 4;
                if (Peek() == kHfNumber)
                {
                    unit = TruncateToInt(ExpectNumber());
                    length = 5;
                }
                std::string name = ExpectText(kHfBracketName);
                const int dimension = ExpectInt(kHfTextureDimWord);
                target.textureParams.push_back(
                    ParsedSubProgram::TextureParam{std::move(name), unit, dimension});
                Reduce(length);
                break;
            }
            case kHfKeywords:
            {
                Shift();
                Expect('{');
                // A second Keywords block starts over and does not add to the first.
                target.keywordMask[0] = target.keywordMask[1] = 0;
                Push();
                while (Peek() == kHfQuotedString)
                {
                    const std::string keyword = ExpectText(kHfQuotedString);
                    if (program) // a skipped sub-program takes no keyword index
                    {
                        const int index = GetShaderKeywordIndex(keyword.c_str());
                        // A keyword without an index in range is left out of the mask. Index 37
                        // goes to word 37 / 32 = 1, bit 37 % 32 = 5.
                        if (index >= 0 && index < kMaxShaderKeywords)
                            target.keywordMask[index / 32] |= 1u << (index % 32);
                    }
                    Reduce(2);
                }
                Expect('}');
                Reduce(5);
                break;
            }
            case kHfConstBuffer:
            {
                Shift();
                std::string name = ExpectText(kHfQuotedString);
                const int size = TruncateToInt(ExpectNumber());
                ParsedSubProgram::ConstantBuffer buffer;
                buffer.name = std::move(name);
                buffer.size = size;
                // From here on, float, vector and matrix parameters go into this buffer.
                target.constantBuffers.push_back(std::move(buffer));
                Reduce(4);
                break;
            }
            case kHfBindCB:
            {
                Shift();
                std::string name = ExpectText(kHfQuotedString);
                const int index = TruncateToInt(ExpectNumber());
                target.constantBufferBindings.push_back(
                    ParsedSubProgram::ConstantBufferBinding{std::move(name), index});
                Reduce(4);
                break;
            }
            default:
                // The token stays unread, and the caller's Expect accepts only a closing brace.
                // The result is null for a skipped sub-program.
                return program;
            }
        }
    }

    int m_Token = -1;
    // Starts at 1 for the entry an LR parser's stack holds before it reads a token.
    int m_Depth = 1;
};
} // namespace

int HueframeParseTokens()
{
    // A new parser for each run, so no lookahead or depth carries over from the last one.
    Parser parser;
    return parser.Run();
}

// Sets up the shared context, runs the parser and takes everything down again. Returns the shader,
// or null after a syntax error or exhausted depth. Errors that do not stop the parse, such as a
// duplicate program, still return a shader, so callers must look at the error list as well.
std::unique_ptr<ParsedShader> HueframeParse(const char* text, size_t length, int platformKind,
                                            ShaderErrors& errors)
{
    s_Context.platformKind = platformKind;
    // Empties the state stack, then pushes the one base state that commands outside a category or
    // sub-shader would use.
    while (GetParserStateDepth())
        PopParserState();
    PushParserState();
    SetHueframeErrorList(&errors);
    LastParsedShaderName().clear();
    s_Context.skipSubProgram = false;
    std::unique_ptr<ParsedShader> shader = std::make_unique<ParsedShader>();
    // A borrowed pointer for the parse methods; the local unique_ptr stays the owner.
    s_Context.shader = shader.get();

    // Null text is scanned as zero bytes, whatever length says.
    HueframeScanBytes(text ? text : "", text ? length : 0);
    const int result = HueframeParseTokens();

    // Reached after failed parses too, because Run turns both parse exceptions into a result code.
    HueframeScanFree();
    s_Context.shader = nullptr;
    SetHueframeErrorList(nullptr);
    // A parse that stops inside a pass leaves its programs here, and states on the stack below.
    for (std::unique_ptr<ParsedSubProgramList>& slot : s_Context.pendingPrograms)
        slot.reset();
    while (GetParserStateDepth())
        PopParserState();

    // The partly filled shader is destroyed on return.
    if (result != 0)
        return nullptr;
    return shader;
}
