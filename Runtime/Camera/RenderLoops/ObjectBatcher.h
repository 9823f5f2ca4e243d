#pragma once

#include "Runtime/Math/Matrix4x4.h"

class BaseRenderer;
class ChannelAssigns;

// Hands consecutive objects with equal state to the dynamic batcher; each Add draws at once or collects
// the object for the next Flush.
class ObjectBatcher
{
public:
    ObjectBatcher();
    ~ObjectBatcher();
    ObjectBatcher(const ObjectBatcher&) = delete;
    ObjectBatcher& operator=(const ObjectBatcher&) = delete;

    void Add(BaseRenderer& renderer, int subsetIndex, const ChannelAssigns* channels, const Matrix4x4f& world,
             int transformType);
    void Flush();

private:
    struct Impl;
    Impl* m_Impl;
};
