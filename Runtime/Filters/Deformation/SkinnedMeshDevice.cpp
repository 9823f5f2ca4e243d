/*
 * Passes skinning requests on to the graphics device, where BeginSkinBatch with the job count
 * comes first, SkinIntoVertexBuffer runs per job and EndSkinBatch closes the batch.
 */
#include "Runtime/Filters/Deformation/SkinnedMeshDevice.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/VBO.h"

VBO* CreateSkinBuffer()
{
    VBO* buffer = GetGfxDevice().CreateVBO();
    // Vertices kept in memory and drawn from there.
    buffer->SetStreamMode(1);
    return buffer;
}

void DeleteSkinBuffer(VBO* buffer)
{
    // The pointer form is used because it can be tested: without a device there is nothing to
    // call.
    if (buffer)
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteVBO(buffer);
}

void BeginSkinBatch(int count)
{
    GetGfxDevice().BeginSkinning(count);
}

bool SkinIntoVertexBuffer(SkinJob& job, VBO* buffer)
{
    SkinMeshInfo info;
    info.meshData = &job;
    return GetGfxDevice().SkinMesh(info, buffer);
}

void EndSkinBatch()
{
    GetGfxDevice().EndSkinning();
}
