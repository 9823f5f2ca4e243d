/*
 * Keeps a renderer's shared state: transform data refreshed on demand, the lightmap slot and the
 * per-renderer property values. The Add functions fill a property block with entries that point
 * into one flat float array, and ApplyPropertyBlock later copies the entries a subshader uses into
 * the material. The list of used names comes from one process-wide function; while none is
 * installed, no value is written.
 */
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cstring>

namespace
{
SubShaderPropertyNamesFunction* s_PropertyNames = nullptr;
}

void SetSubShaderPropertyNamesFunction(SubShaderPropertyNamesFunction* function)
{
    s_PropertyNames = function;
}

SubShaderPropertyNamesFunction* GetSubShaderPropertyNamesFunction()
{
    return s_PropertyNames;
}

void RendererPropertyBlock::AddFloat(int nameID, float value)
{
    // The offset is taken before the values are appended, so it names the entry's first float: a
    // float, a vector and a matrix added in that order get offsets 0, 1 and 5.
    entries.push_back({nameID, kFloat, int(values.size())});
    values.push_back(value);
}

void RendererPropertyBlock::AddVector(int nameID, const float value[4])
{
    entries.push_back({nameID, kVector, int(values.size())});
    values.insert(values.end(), value, value + 4);
}

void RendererPropertyBlock::AddMatrix(int nameID, const float value[16])
{
    entries.push_back({nameID, kMatrix, int(values.size())});
    values.insert(values.end(), value, value + 16);
}

BaseRenderer::BaseRenderer(int kind)
    : m_LightmapST(1.0f, 1.0f, 0.0f, 0.0f), m_RendererKind(UInt8(kind)), m_LightmapIndex(255),
      m_CastShadows(true), m_ReceiveShadows(true), m_IsVisibleInScene(false), m_TransformDirty(true),
      m_BoundsDirty(true), m_CustomProperties(nullptr)
{
}

BaseRenderer::~BaseRenderer() {}

void BaseRenderer::UpdateTransformInfoIfDirty()
{
    if (!m_TransformDirty && !m_BoundsDirty)
        return;
    // The flags are cleared only after the virtual call, so an override can still see which of the
    // two was set.
    UpdateTransformInfo();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

void BaseRenderer::GetWorldAABB(AABB& out)
{
    UpdateTransformInfoIfDirty();
    out = m_TransformInfo.worldAABB;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    // 255 is the stored form of "no lightmap", so passing 255 reads back as -1 just as -1 does.
    // 254 is stored as it is, but IsLightmapped is false for it.
    if (index == -1)
        m_LightmapIndex = 255;
    else if (index >= 0 && index <= 255)
        m_LightmapIndex = UInt8(index);
    else
    {
        m_LightmapIndex = 255;
        LogMessage("Lightmap index must be less than 256", 0, "Runtime/Camera/BaseRenderer", 75,
                   kLogModeError);
    }
}

Vector4f BaseRenderer::GetLightmapScaleOffsetForDrawing() const
{
    if (GetStaticBatchIndex() != 0)
        return Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    return m_LightmapST;
}

bool BaseRenderer::ApplyPropertyBlock(Material& material, Shader& shader, int subShaderIndex)
{
    if (m_CustomProperties == nullptr)
        return false;
    dynamic_array<int> names;
    if (s_PropertyNames)
        s_PropertyNames(shader, subShaderIndex, names);
    if (names.empty())
        return true;
    const float* values = m_CustomProperties->values.data();
    for (const RendererPropertyBlock::Entry& entry : m_CustomProperties->entries)
    {
        if (std::find(names.begin(), names.end(), entry.nameID) == names.end())
            continue;
        const float* v = values + entry.offset;
        switch (entry.type)
        {
        case RendererPropertyBlock::kFloat:
            material.SetFloat(entry.nameID, v[0]);
            break;
        case RendererPropertyBlock::kVector:
            material.SetColor(entry.nameID, ColorRGBAf(v[0], v[1], v[2], v[3]));
            break;
        case RendererPropertyBlock::kMatrix:
            material.SetMatrix(entry.nameID, Matrix4x4f(v));
            break;
        default:
            break;
        }
    }
    // Reached whenever the subshader lists names, even if no entry matched one.
    if (IsGfxDevice())
        GetGfxDevice().InvalidateCombinerCache();
    return true;
}
