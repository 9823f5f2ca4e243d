#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <string>

class GfxDevice;
class ProgramVariant;
class ShaderErrors;

// Base of all GPU programs.
class GpuProgram
{
public:
    GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;
    virtual ~GpuProgram() = default;

    // How a device could apply the program; the devices of this platform bind programs themselves.
    virtual void ApplyGpuProgram() = 0;

    bool IsSupported() const { return !m_NotSupported; }
    void SetNotSupported(bool failed) { m_NotSupported = failed; }
    int GetProgramKind() const { return m_ProgramKind; }

protected:
    int32_t m_ProgramKind = -1; // -1 not yet known, 2 GLSL
    bool m_NotSupported = false;
};

enum
{
    kGpuProgramKindUnknown = -1,
    kGpuProgramKindGLSL = 2,
};

// A program of the OpenGL family: its source text and one GL program name per fog mode.
class GpuProgramGL : public GpuProgram
{
public:
    GpuProgramGL() = default;
    ~GpuProgramGL() override = default;

    const std::string& GetSourceText() const { return m_SourceCode; }
    uint32_t GetGLProgram(int fogMode) const { return m_Programs[fogMode]; }

protected:
    std::string m_SourceCode;
    uint32_t m_Programs[kFogModeCount] = {0, 0, 0, 0};
};

// The uniforms a program exposes: value parameters, texture parameters and the built-in state matrices.
class GpuProgramParameters
{
public:
    struct ValueParameter
    {
        int32_t m_Name;
        int32_t m_Index; // uniform location
        int32_t m_ArraySize;
        uint8_t m_RowCount;
        uint8_t m_ColCount;
    };
    struct NameToValueIndex
    {
        int32_t name;
        int32_t index;
    };
    struct TextureParameter
    {
        int32_t m_Name;
        int32_t m_Index; // texture unit
        int32_t m_Dim;
    };
    typedef dynamic_array<ValueParameter> ValueParameterArray;
    typedef dynamic_array<TextureParameter> TextureParameterList;

    GpuProgramParameters();

    void AddVectorParam(int location, int columns, const char* name);
    void AddMatrixParam(int location, const char* name, int rows, int columns);
    void AddTextureParam(int unit, const char* name, int dimension);
    void Finalize();

    const ValueParameter* FindVectorParam(int nameID);
    const ValueParameter* FindMatrixParam(int nameID);

    const ValueParameterArray& GetValueParams() const { return m_ValueParams; }
    const TextureParameterList& GetTextureParams() const { return m_TextureParams; }
    const BuiltinMatrixParamIndex* GetBuiltinMatrixParams() const { return m_BuiltinParams; }
    const dynamic_array<NameToValueIndex>& GetVectorIndex() const { return m_VectorIndex; }
    const dynamic_array<NameToValueIndex>& GetMatrixIndex() const { return m_MatrixIndex; }
    int GetValuesSize() const { return m_ValuesSize; }
    bool IsSorted() const { return m_Status == kSorted; }

private:
    enum
    {
        kNothingAdded = 0,
        kNeedsSort = 1,
        kSorted = 2,
    };
    const ValueParameter* Find(const dynamic_array<NameToValueIndex>& index, int nameID);

    ValueParameterArray m_ValueParams;
    dynamic_array<NameToValueIndex> m_VectorIndex;
    dynamic_array<NameToValueIndex> m_MatrixIndex;
    TextureParameterList m_TextureParams;
    BuiltinMatrixParamIndex m_BuiltinParams[16];
    int m_ValuesSize = 0;
    int m_Status = kNothingAdded;
};

// The location of a uniform by name in a linked program (the GLSL device's glGetUniformLocation).
typedef int (*UniformLocationFunc)(uint32_t program, const char* name);

// Uniform arrays: element i of the array "xyz" is asked for as "xyz[i]" and registered as "xyzi". A
// count of 1 or less registers the base name once at the given location.
void AddVectorParamArray(GpuProgramParameters& params, uint32_t program, int columns, int location, int count,
                         const std::string& name, UniformLocationFunc getLocation);
void AddMatrixParamArray(GpuProgramParameters& params, uint32_t program, int rows, int columns, int location,
                         int count, const std::string& name, UniformLocationFunc getLocation);

// Whether the running device can use a program text, judged by its marker.
bool IsGpuProgramTextUsable(const char* text);
