#pragma once

#include "External/hueframe/Library/ChannelAssigns.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

class BaseRenderer;
class Renderer;

// One queued draw: the renderer's world matrix, the renderer, its sub-mesh and transform type.
struct BatchInstance
{
    Matrix4x4f matrix;
    Renderer* renderer;
    int subsetIndex;
    int transformType;
};

// The draws of consecutive mesh renderers with one pass, kept until the draw state changes.
class BatchRenderer
{
public:
    BatchRenderer();
    void Add(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns* channels,
             const Matrix4x4f& matrix, int transformType);
    void Flush();

    size_t GetQueuedCount() const { return m_Count; }
    size_t GetCapacity() const { return m_Capacity; }

private:
    dynamic_array<BatchInstance> m_Instances;
    size_t m_Count = 0;
    size_t m_Capacity = 0;
    const ChannelAssigns* m_Channels = nullptr;
};
