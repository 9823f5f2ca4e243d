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
    RestorePropertyBlock();
    if (m_CustomProperties == nullptr)
        return false;
    dynamic_array<int> names;
    if (s_PropertyNames)
        s_PropertyNames(shader, subShaderIndex, names);
    if (names.empty())
        return true;
    m_RestoreMaterial = &material;
    const float* values = m_CustomProperties->values.data();
    for (const RendererPropertyBlock::Entry& entry : m_CustomProperties->entries)
    {
        if (std::find(names.begin(), names.end(), entry.nameID) == names.end())
            continue;
        const float* v = values + entry.offset;
        SavedValue saved{};
        saved.nameID = entry.nameID;
        saved.type = entry.type;
        saved.had = material.HasProperty(entry.nameID);
        switch (entry.type)
        {
        case RendererPropertyBlock::kFloat:
            saved.value[0] = saved.had ? material.GetFloat(entry.nameID) : 0.0f;
            material.SetFloat(entry.nameID, v[0]);
            break;
        case RendererPropertyBlock::kVector:
        {
            const ColorRGBAf old = saved.had ? material.GetColor(entry.nameID) : ColorRGBAf();
            saved.value[0] = old.r;
            saved.value[1] = old.g;
            saved.value[2] = old.b;
            saved.value[3] = old.a;
            material.SetColor(entry.nameID, ColorRGBAf(v[0], v[1], v[2], v[3]));
            break;
        }
        case RendererPropertyBlock::kMatrix:
            // Materials keep no readable matrix values: the draw's matrix is undone to identity.
            std::memcpy(saved.value, Matrix4x4f::identity.GetPtr(), sizeof(saved.value));
            material.SetMatrix(entry.nameID, Matrix4x4f(v));
            break;
        default:
            continue;
        }
        m_Saved.push_back(saved);
    }
    if (IsGfxDevice())
        GetGfxDevice().InvalidateCombinerCache();
    return true;
}

void BaseRenderer::RestorePropertyBlock()
{
    if (m_RestoreMaterial == nullptr)
        return;
    Material& material = *m_RestoreMaterial;
    for (auto it = m_Saved.rbegin(); it != m_Saved.rend(); ++it)
    {
        switch (it->type)
        {
        case RendererPropertyBlock::kFloat:
            material.SetFloat(it->nameID, it->value[0]);
            break;
        case RendererPropertyBlock::kVector:
            material.SetColor(it->nameID, ColorRGBAf(it->value[0], it->value[1], it->value[2], it->value[3]));
            break;
        case RendererPropertyBlock::kMatrix:
            material.SetMatrix(it->nameID, Matrix4x4f(it->value));
            break;
        }
    }
    m_Saved.clear();
    m_RestoreMaterial = nullptr;
    if (IsGfxDevice())
        GetGfxDevice().InvalidateCombinerCache();
}
