#pragma once

#include "Runtime/GfxDevice/GpuProgram.h"

#include <string>

class ChannelAssigns;
class GfxDevice;
class ProgramVariant;
class PropertySheet;

// A program of OpenGL ES 2.0 shader text (the text after "!!GLES"), with its fog variants.
class GlslGpuProgramGLES20 : public GpuProgramGL
{
public:
    GlslGpuProgramGLES20(ProgramVariant& owner, const std::string& text);
    ~GlslGpuProgramGLES20() override;

    void ApplyGpuProgram() override {}
    // Makes the variant for the device's fog mode current and uploads its values; the index of the
    // parameter set used (0 when the variant is the plain program).
    int ApplyForFog(const PropertySheet* properties);

    // The variant's program for a fog mode (built on first use); the plain one when it fails.
    unsigned GetVariantProgram(int fogMode);
    bool IsVariantFailed(int fogMode) const { return m_VariantFailed[fogMode]; }
    const std::string& GetVertexText() const { return m_VertexText; }
    const std::string& GetFragmentText() const { return m_FragmentText; }

private:
    bool BuildVariant(int fogMode);
    void DeleteVariant(int fogMode);

    ProgramVariant& m_Owner;
    std::string m_VertexText;
    std::string m_FragmentText;
    unsigned m_VertexShaders[4] = {0, 0, 0, 0};
    unsigned m_FragmentShaders[4] = {0, 0, 0, 0};
    int m_FogColorLocation[4] = {-1, -1, -1, -1};
    int m_FogParamsLocation[4] = {-1, -1, -1, -1};
    bool m_VariantFailed[4] = {false, false, false, false};
};

// The factory the device installs for "!!GLES" programs.
GpuProgram* CreateGlslGpuProgramGLES20(GfxDevice& device, const std::string& text, ProgramVariant& owner);

// The block "#ifdef <name>" ... its matching "#endif"; rest gets the text around it.
std::string ExtractShaderBlockGLES20(const std::string& name, const std::string& text, std::string& rest);
bool CompileShaderGLES20(unsigned shader, const std::string& text);
bool CompileVertexShaderGLES20(const std::string& text, ChannelAssigns& channels, unsigned program,
                               unsigned& outShader);
bool CompileFragmentShaderGLES20(const std::string& text, unsigned& outShader);
// Prints the info log of a shader (kind 0 or 1) or program (kind 2); false when there was none.
bool PrintGlslLogGLES20(unsigned object, int kind, const char* source);
// Table entry of a uniform name (either name), or -1; outBuiltinName gets the name to record it by.
int FindGlslUniformName(const char* name, const char** outBuiltinName = nullptr);
void AddGlslUniformsGLES20(unsigned program, GpuProgramParameters& params);
unsigned LinkFixedFunctionProgramGLES20(unsigned vertexShader, unsigned fragmentShader,
                                        GpuProgramParameters& params);
// Makes the program current (when not yet) and sets its vector and matrix uniforms.
void UploadProgramValuesGLES20(unsigned program, GpuProgramParameters& params, const PropertySheet* sheet);
// The text the fragment compile adds after any leading "#version" and "#extension" lines.
std::string AddFragmentPrecisionGLES20(const std::string& text);

// The program the device last made current (-1 not known); the device resets it with its caches.
void SetCurrentProgramGLES20(int program);
int GetCurrentProgramGLES20();
