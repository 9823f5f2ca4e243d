#include "Runtime/Graphics/BatchRenderer.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"

BatchRenderer::BatchRenderer() : m_Instances(kMemRenderer) {}

void BatchRenderer::Add(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns* channels,
                        const Matrix4x4f& matrix, int transformType)
{
    if (channels != m_Channels)
    {
        Flush();
        m_Channels = channels;
    }
    // Texture coordinates generated from object-space positions or normals cannot come from vertices
    // already moved into world space: while the device needs them, every renderer draws at once.
    const GfxDevice& device = GetGfxDevice();
    const bool vetoed = device.IsPositionRequiredForAnyTexGen() || device.IsNormalRequiredForAnyTexGen();
    // The binding's first word allows batching with its bit of value 2, the position input: a pass that
    // takes no positions from the vertices is drawn at once.
    const bool batchable = channels && (channels->GetTargetMap() & (1u << kVertexCompVertex)) != 0;
    if (batchable && !vetoed && renderer.GetRendererKind() == BaseRenderer::kRendererMesh)
    {
        if (m_Count == m_Capacity)
        {
            m_Capacity = m_Capacity ? m_Capacity * 2 : 1;
            m_Instances.resize(m_Capacity);
        }
        BatchInstance& instance = m_Instances[m_Count++];
        instance.matrix = matrix;
        instance.renderer = static_cast<Renderer*>(renderer.GetRendererComponent());
        instance.subsetIndex = subsetIndex;
        instance.transformType = transformType;
        return;
    }
    GetGfxDevice().SetWorldMatrixAndType(matrix.GetPtr(), transformType);
    if (channels)
        renderer.Render(subsetIndex, *channels);
}

void BatchRenderer::Flush()
{
    if (m_Count == 1)
    {
        const BatchInstance& instance = m_Instances[0];
        GetGfxDevice().SetWorldMatrixAndType(instance.matrix.GetPtr(), instance.transformType);
        static_cast<BaseRenderer*>(instance.renderer)->Render(instance.subsetIndex, *m_Channels);
    }
    else if (m_Count > 1)
        MeshRenderer::RenderMultiple(m_Instances.data(), m_Count, *m_Channels);
    m_Count = 0;
    m_Channels = nullptr;
}
