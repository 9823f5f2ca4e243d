/*
 * Classifies shader program text by its leading marker, decides whether the running device can use
 * it, and creates programs through the device's GLSL factory. The rest keeps the table of uniforms
 * a program exposes: parameters are added in any order, then Finalize sorts the value parameters
 * and builds separate name indexes for vectors and matrices, which the Find methods search. Adding
 * a value or texture parameter marks the table unsorted, and the next Find call rebuilds it, so a
 * pointer from Find must not be kept across additions. The array helpers expand a uniform array
 * into separately named parameters.
 */
#include "Runtime/GfxDevice/GpuProgram.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
enum MarkerKind
{
    kMarkerNone,
    kMarkerDesktopGL,
    kMarkerGLES,
    kMarkerATIfs,
    kMarkerForeign,
};

struct Marker
{
    const char* text;
    size_t length;
    MarkerKind kind;
};

// Each length must equal the character count of its text, because GetMarker compares just that
// many characters. No entry is a prefix of another, so the order of the table does not affect the
// result.
const Marker kMarkers[] = {
    {"!!ARBvp1.0", 10, kMarkerDesktopGL}, {"3.0-!!ARBvp1.0", 14, kMarkerDesktopGL},
    {"!!ARBfp1.0", 10, kMarkerDesktopGL}, {"3.0-!!ARBfp1.0", 14, kMarkerDesktopGL},
    {"!!GLSL", 6, kMarkerDesktopGL},      {"!!GLES", 6, kMarkerGLES},
    {"!!ATIfs1.0", 10, kMarkerATIfs},     {"vs_1_1", 6, kMarkerForeign},
    {"vs_2_0", 6, kMarkerForeign},        {"vs_3_0", 6, kMarkerForeign},
    {"ps_2_0", 6, kMarkerForeign},        {"ps_3_0", 6, kMarkerForeign},
    {"vs_dx11", 7, kMarkerForeign},       {"ps_dx11", 7, kMarkerForeign},
    {"vs_360", 6, kMarkerForeign},        {"ps_360", 6, kMarkerForeign},
    {"sce_vp_rsx", 10, kMarkerForeign},   {"sce_fp_rsx", 10, kMarkerForeign},
    {"agal_vs", 7, kMarkerForeign},       {"agal_ps", 7, kMarkerForeign},
};

// Compares only the start of the text, so whatever follows the marker is ignored. The text must
// not be null; an empty string matches nothing and gives kMarkerNone.
MarkerKind GetMarker(const char* text)
{
    for (const Marker& m : kMarkers)
        if (strncmp(text, m.text, m.length) == 0)
            return m.kind;
    return kMarkerNone;
}

bool DeviceRunsGLSL()
{
    // The device is queried only once it exists; before that, 0 stands in for the renderer.
    const int renderer = IsGfxDevice() ? GetGfxDevice().GetRenderer() : 0;
    return renderer == kGfxRendererOpenGLES20Mobile || renderer == kGfxRendererOpenGLES20Desktop;
}

const char kATIfsMessage[] = "@TODO: found ATIfs1.0 shader; those are not supported anymore\n";

template <class T> bool ByName(const T& a, const T& b)
{
    return a.name < b.name;
}
} // namespace

// Unmarked text returns true here, including an empty string and text starting with "!!error";
// CreateGpuProgram is where such text gets its message.
bool IsGpuProgramTextUsable(const char* text)
{
    switch (GetMarker(text))
    {
    case kMarkerDesktopGL:
    case kMarkerForeign:
        return false;
    case kMarkerGLES:
        return DeviceRunsGLSL();
    case kMarkerATIfs:
        PrintConsole(kATIfsMessage);
        return false;
    case kMarkerNone:
        break;
    }
    return true;
}

// Returns a program only for GLES text on a device that runs GLSL and has a factory. Desktop and
// foreign markers give null without any message, so null alone does not mean that an error was
// added.
GpuProgram* GfxDevice::CreateGpuProgram(const std::string& source, ProgramVariant& owner,
                                        ShaderErrors& errors)
{
    const char* text = source.c_str();
    switch (GetMarker(text))
    {
    case kMarkerDesktopGL:
    case kMarkerForeign:
        return nullptr;
    case kMarkerGLES:
        if (!DeviceRunsGLSL() || !m_GlslProgramFactory)
            return nullptr;
        // Drops the six characters of "!!GLES", so the factory receives only the GLSL source
        // behind the marker.
        return m_GlslProgramFactory(*this, source.substr(6), owner);
    case kMarkerATIfs:
        PrintConsole(kATIfsMessage);
        return nullptr;
    case kMarkerNone:
        break;
    }
    // This case goes to the console only and adds nothing to errors, unlike the two below.
    if (strncmp(text, "!!error", 7) == 0)
        PrintConsole("Shader had programs with errors, disabling subshader\n");
    else if (source.empty())
        errors.Add("Empty program string", -1, false);
    else
        errors.Add(FormatString("Unrecognized program string: %s ...", source.substr(0, 10).c_str()), -1,
                   false);
    return nullptr;
}

// Parameters ---------------------------------------------------------------------------------------------

GpuProgramParameters::GpuProgramParameters() = default;

void GpuProgramParameters::AddVectorParam(int location, int columns, const char* name)
{
    m_ValueParams.push_back({GetShaderPropertyID(name), location, 1, 1, uint8_t(columns)});
    // A vector reserves four floats of 4 bytes whatever its column count.
    m_ValuesSize += 16;
    m_Status = kNeedsSort;
}

void GpuProgramParameters::AddMatrixParam(int location, const char* name, int rows, int columns)
{
    int builtin = -1;
    if (!AreBuiltinShaderParamNamesInitialized())
        InitBuiltinShaderParamNames();
    // A built-in matrix goes to its fixed slot instead of the value list, so FindMatrixParam does
    // not find it, and neither the size nor the sort status changes. Adding the same one twice
    // keeps the later location.
    if (FindBuiltinStateMatrixParam(name, builtin) && builtin >= 0 && builtin < kShaderInstanceMatCount)
    {
        m_BuiltinParams[builtin].location = location;
        m_BuiltinParams[builtin].rows = uint16_t(rows);
        m_BuiltinParams[builtin].cols = uint16_t(columns);
        return;
    }
    m_ValueParams.push_back({GetShaderPropertyID(name), location, 1, uint8_t(rows), uint8_t(columns)});
    // Sixteen floats are reserved even for a smaller matrix, such as 3 by 3.
    m_ValuesSize += 64;
    m_Status = kNeedsSort;
}

void GpuProgramParameters::AddTextureParam(int unit, const char* name, int dimension)
{
    m_TextureParams.push_back({GetShaderPropertyID(name), unit, dimension});
    m_ValuesSize += 80;
    // Finalize does not reorder the texture parameters; they stay in the order of addition.
    m_Status = kNeedsSort;
}

void GpuProgramParameters::Finalize()
{
    if (m_Status != kNeedsSort)
        return;
    // The stable sort keeps parameters of equal name in order of addition, so Find returns the one
    // added first.
    std::stable_sort(m_ValueParams.begin(), m_ValueParams.end(),
                     [](const ValueParameter& a, const ValueParameter& b) { return a.m_Name < b.m_Name; });
    // The indexes store positions in m_ValueParams, so they must be rebuilt after it is sorted.
    // Vectors named 9 and 7 and a matrix named 4 sort to 4, 7, 9; the vector index becomes {7,1},
    // {9,2} and the matrix index {4,0}.
    m_VectorIndex.clear();
    m_MatrixIndex.clear();
    for (size_t i = 0; i < m_ValueParams.size(); ++i)
    {
        const NameToValueIndex entry{m_ValueParams[i].m_Name, int32_t(i)};
        if (m_ValueParams[i].m_RowCount == 1)
            m_VectorIndex.push_back(entry);
        else
            m_MatrixIndex.push_back(entry);
    }
    std::stable_sort(m_VectorIndex.begin(), m_VectorIndex.end(), ByName<NameToValueIndex>);
    std::stable_sort(m_MatrixIndex.begin(), m_MatrixIndex.end(), ByName<NameToValueIndex>);
    m_Status = kSorted;
}

// Returns null for an unknown name. The pointer refers into m_ValueParams and is valid only until
// that array grows or is sorted again.
const GpuProgramParameters::ValueParameter*
GpuProgramParameters::Find(const dynamic_array<NameToValueIndex>& index, int nameID)
{
    for (const NameToValueIndex& entry : index)
        if (entry.name == nameID)
            return &m_ValueParams[entry.index];
    return nullptr;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindVectorParam(int nameID)
{
    Finalize();
    return Find(m_VectorIndex, nameID);
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindMatrixParam(int nameID)
{
    Finalize();
    return Find(m_MatrixIndex, nameID);
}

namespace
{
// Walks the elements of a uniform array: the location of "name[i]", registered under "namei".
template <class Register>
void ForEachArrayElement(uint32_t program, int location, int count, const std::string& name,
                         UniformLocationFunc getLocation, Register reg)
{
    if (count <= 1)
    {
        reg(location, name.c_str());
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const std::string index = std::to_string(i);
        const std::string glName = name + "[" + index + "]";
        // Without a lookup function the elements are still registered, with location -1.
        const int elementLocation = getLocation ? getLocation(program, glName.c_str()) : -1;
        reg(elementLocation, (name + index).c_str());
    }
}
} // namespace

void AddVectorParamArray(GpuProgramParameters& params, uint32_t program, int columns, int location, int count,
                         const std::string& name, UniformLocationFunc getLocation)
{
    ForEachArrayElement(program, location, count, name, getLocation,
                        [&](int loc, const char* n) { params.AddVectorParam(loc, columns, n); });
}

void AddMatrixParamArray(GpuProgramParameters& params, uint32_t program, int rows, int columns, int location,
                         int count, const std::string& name, UniformLocationFunc getLocation)
{
    // Each element name passes through the built-in check of AddMatrixParam, so a matching one
    // lands in a built-in slot.
    ForEachArrayElement(program, location, count, name, getLocation,
                        [&](int loc, const char* n) { params.AddMatrixParam(loc, n, rows, columns); });
}
