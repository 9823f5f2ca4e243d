/*
 * Draws in Add straight away, so nothing is pending when Flush runs and m_Impl stays null.
 */
#include "Runtime/Camera/RenderLoops/ObjectBatcher.h"
#include "External/hueframe/Library/ChannelAssigns.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"

struct ObjectBatcher::Impl
{
};

ObjectBatcher::ObjectBatcher() : m_Impl(nullptr) {}

ObjectBatcher::~ObjectBatcher() {}

void ObjectBatcher::Add(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns* channels,
                        const Matrix4x4f& world, int transformType)
{
    if (!channels)
        return;
    // Render takes no matrix, so the world transform has to be on the device first.
    GetGfxDevice().SetWorldMatrixAndType(world.GetPtr(), transformType);
    renderer.Render(subsetIndex, *channels);
}

void ObjectBatcher::Flush() {}
