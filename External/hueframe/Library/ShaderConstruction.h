#pragma once

#include "External/hueframe/Library/ParsedShader.h"

#include <cstddef>
#include <memory>
#include <vector>

class IntShader;
class Pass;
class Program;
class ProgramVariant;
class ShaderErrors;
class SubShader;

// Turns a shader's Hueframe text into its compiled form for the renderer kind (7 OpenGL ES 1.1,
// 8 OpenGL ES 2.0); null when it has errors or nothing can run. The parse tree is handed back whenever
// parsing produced one.
IntShader* ParseShaderFromText(const char* text, size_t length, std::unique_ptr<ParsedShader>& outParsed,
                               ShaderErrors& errors, int rendererKind);

IntShader* BuildIntShader(const ParsedShader& parsed, ShaderErrors& errors);
SubShader* BuildSubShader(const ParsedSubShader& parsed, std::vector<int>& usedShaders, ShaderErrors& errors);
Pass* BuildPass(const ParserPass& parsed, ShaderErrors& errors);
Pass* BuildGrabPass(const ParserGrabPass& parsed);
Program* BuildProgram(const ParsedSubProgramList& list, ShaderErrors& errors);
ProgramVariant* BuildProgramVariant(const ParsedSubProgram& parsed, ShaderErrors& errors);
