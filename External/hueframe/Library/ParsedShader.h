#pragma once

#include "External/hueframe/Library/FloatOrProperty.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ShaderErrors;

typedef std::map<int, int> ParsedTagMap; // tag name ID -> tag value ID

enum
{
    kParsedChannelTargetCount = 29,
};

// Vertex-channel bindings of "BindChannels" or of a sub-program: source per target (-1 unbound).
struct ParsedChannelBindings
{
    int source[kParsedChannelTargetCount];
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    ParsedChannelBindings()
    {
        for (int& s : source)
            s = -1;
    }
    // Records source -> target and sets the mask bits (the source bit only for 0..31).
    void Bind(int sourceChannel, int target);
};

// The render state in force while parsing; one record per open scope.
struct ParserState
{
    std::string name;
    int zTest = 4;
    int alphaTest = 0;
    FloatOrProperty alphaRef;
    FloatOrProperty shininess;
    int cullMode = 2;
    bool zWrite = true;
    bool lighting = false;
    bool alphaToMask = false;
    int blendSrc = 1;
    int blendDst = 0;
    int blendSrcAlpha = 1;
    int blendDstAlpha = 0;
    int blendOp = 0;
    int blendOpAlpha = 0;
    int colorMask = 15;
    VectorOrProperty color{0, 0, 0, 1};
    VectorOrProperty diffuse{0, 0, 0, 1};
    VectorOrProperty ambient{0, 0, 0, 1};
    VectorOrProperty specular{0, 0, 0, 1};
    VectorOrProperty emission{0, 0, 0, 1};
    bool separateSpecular = false;
    FloatOrProperty fogStart;
    FloatOrProperty fogEnd;
    FloatOrProperty fogDensity;
    VectorOrProperty fogColor;
    int fogMode = -1;
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;
    int colorMaterial = 0;
    ParsedChannelBindings channels;
    ParsedTagMap tags;
    int lod = 0;

    // The bottom state's defaults (the fog values name the built-in fog properties).
    void SetDefaults();
};

// Combiner word: bits 0-7 second source, 8-15 operation, 16-23 first source, 24-31 scale.
enum
{
    kCombinerDefaultColor = 0x01010000,
    kCombinerDefaultAlpha = 0x01050004,
};

struct ParsedTextureStage
{
    int textureProperty = -1;
    int matrixProperty = -1;
    uint32_t colorCombiner = kCombinerDefaultColor;
    uint32_t alphaCombiner = kCombinerDefaultAlpha;
    VectorOrProperty constantColor{0, 0, 0, 0};
    bool hasConstantColor = false;
};

struct ParsedSubProgram
{
    struct VectorParam
    {
        std::string name;
        int index;
        int dimension; // 1 float, 4 vector
    };
    struct MatrixParam
    {
        std::string name;
        int index;
        int rowCount;
    };
    struct TextureParam
    {
        std::string name;
        int unit;
        int dimension;
    };
    struct ConstantBuffer
    {
        std::string name;
        std::vector<MatrixParam> matrixParams;
        std::vector<VectorParam> vectorParams;
        int size;
    };
    struct ConstantBufferBinding
    {
        std::string name;
        int index;
    };

    std::string source;
    ParsedChannelBindings channels;
    uint32_t keywordMask[2] = {0, 0};
    std::vector<VectorParam> vectorParams;
    std::vector<MatrixParam> matrixParams;
    std::vector<TextureParam> textureParams;
    std::vector<ConstantBuffer> constantBuffers;
    std::vector<ConstantBufferBinding> constantBufferBindings;

    uint64_t GetKeywordMask() const { return uint64_t(keywordMask[0]) | (uint64_t(keywordMask[1]) << 32); }
};

typedef std::vector<std::unique_ptr<ParsedSubProgram>> ParsedSubProgramList;

enum ParsedPassKind
{
    kParsedPassNormal = 0,
    kParsedPassUse = 1,
    kParsedPassGrab = 2,
};

enum
{
    kParsedProgramSlotCount = 3,
    kParsedProgramSlotVertex = 1,
    kParsedProgramSlotFragment = 2,
};

struct ParserBasePass
{
    int kind;
    explicit ParserBasePass(int passKind) : kind(passKind) {}
    virtual ~ParserBasePass() = default;
};

struct ParserPass : ParserBasePass
{
    ParserState state;
    std::vector<ParsedTextureStage> stages;
    std::unique_ptr<ParsedSubProgramList> programs[kParsedProgramSlotCount];

    ParserPass() : ParserBasePass(kParsedPassNormal) {}
};

struct ParserUsePass : ParserBasePass
{
    std::string name;
    ParserUsePass() : ParserBasePass(kParsedPassUse) {}
};

struct ParserGrabPass : ParserBasePass
{
    std::string name;
    std::string textureName;
    ParsedTagMap tags;
    ParserGrabPass() : ParserBasePass(kParsedPassGrab) {}
};

enum ParsedPropertyType
{
    kParsedPropColor = 0,
    kParsedPropVector = 1,
    kParsedPropFloat = 2,
    kParsedPropRange = 3,
    kParsedPropTexture = 4,
};

struct ParsedTextureDefault
{
    std::string matrixName;
    std::string defaultName;
    int dimension = 5;
    int texGenMode = 0;
};

struct ParsedProperty
{
    std::string name;
    std::string description;
    int type = kParsedPropColor;
    float values[4] = {0, 0, 0, 0};
    ParsedTextureDefault texture;
};

struct ParsedSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ParsedTagMap tags;
    int lod = 0;
};

struct ParsedDependency
{
    std::string name;
    std::string shaderName;
};

struct ParsedShader
{
    std::vector<ParsedProperty> properties;
    std::vector<std::unique_ptr<ParsedSubShader>> subShaders;
    std::string name;
    std::string fallbackName;
    std::vector<ParsedDependency> dependencies;
    bool fallbackOff = false;
};

// Runs one parse of a shader text for the platform kind (the device's renderer type); messages go to
// the error list. Null when the parse stopped on a syntax error or parser stack exhaustion.
std::unique_ptr<ParsedShader> HueframeParse(const char* text, size_t length, int platformKind,
                                            ShaderErrors& errors);

// The name of the last shader whose "Shader" line was read; outlives the parse.
std::string& LastParsedShaderName();

// True when the source channel may feed the target; otherwise adds "Invalid channel binding (%d to %d)".
bool ValidateChannelBinding(int source, int target, ShaderErrors& errors);

// Whether a sub-program's platform text serves the platform kind.
bool MatchesPlatform(int platformKind, const char* platformText);

// Parser state stack: push copies the top; pop deletes it.
void PushParserState();
void PopParserState();
ParserState& GetCurrentParserState();
size_t GetParserStateDepth();
