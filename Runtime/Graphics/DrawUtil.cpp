/*
 * Draws meshes through their shared vertex buffers. The matrix variants set the device's view and
 * world matrices, draw one sub-mesh or all of them through DrawMeshSubset, and then restore both
 * matrices.
 */
#include "Runtime/Graphics/DrawUtil.h"
#include "External/hueframe/Library/ChannelAssigns.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/VBO.h"

void DrawMeshSubset(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex)
{
    uint32_t missing = 0;
    // GetSharedVBO reports in missing the channels it could not supply, and the draw call needs
    // them.
    VBO* vbo = mesh.GetSharedVBO(channels.GetSourceMap(), missing);
    if (!vbo)
        return;
    DrawMeshSubsetRaw(*vbo, mesh, channels, subMeshIndex, missing);
}

void DrawMeshSubsetRaw(VBO& vbo, Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex,
                       uint32_t missingChannels)
{
    const int count = int(mesh.GetSubMeshCount());
    if (count == 0)
        return;
    // With 3 sub-meshes, -2 draws the first and 7 the last. Here -1 also means the first; only
    // DrawMeshWithMatrix takes it as all.
    const int index = subMeshIndex < 0 ? 0 : (subMeshIndex >= count ? count - 1 : subMeshIndex);
    const SubMesh& subMesh = mesh.GetSubMesh(uint32_t(index));
    vbo.DrawVBO(channels, subMesh.firstByte, subMesh.indexCount, subMesh.isTriStrip != 0, subMesh.firstVertex,
                subMesh.vertexCount, missingChannels);
}

void DrawMeshWithMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int subMeshIndex, int transformType)
{
    GfxDevice& device = GetGfxDevice();
    // Full copies, since the setters below replace the device's matrices.
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedWorld(device.GetWorldMatrix());

    RenderManager* manager = GetRenderManagerPtr();
    // Without a manager or a current camera, the device's present view stays in use.
    if (Camera* camera = manager ? manager->GetCurrentCamera() : nullptr)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    device.SetWorldMatrixAndType(matrix.GetPtr(), transformType);
    if (subMeshIndex == -1)
    {
        for (uint32_t i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshSubset(channels, mesh, int(i));
    }
    else
        DrawMeshSubset(channels, mesh, subMeshIndex);

    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

void DrawMeshNow(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex)
{
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 2);
}

// Starts with one entry in use, the identity in slot 0.
MatrixStack::MatrixStack() : depth(1)
{
    matrices[0].SetIdentity();
}
