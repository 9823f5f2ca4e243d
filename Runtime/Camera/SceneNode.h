#pragma once

#include "Runtime/Camera/BaseRenderer.h"

struct SceneNode
{
    BaseRenderer* renderer = nullptr;
    int layer = 0;
    int occlusionIndex = -1;
    int lodGroup = 0;
    UInt32 lodIndexMask = 0;
    UInt8 skipWillRender = 0;
    UInt8 wantsWillRender = 0;
    UInt8 dirtyAABB = 0;
    UInt8 pendingRemoval = 0;
};

// Visibility bits per node.
enum
{
    kVisibleCurrentFrame = 1,
    kVisiblePreviousFrame = 2,
    kBecameVisibleSent = 4,
};

// Called for every node that passed culling; false drops it.
typedef bool SceneCullCallback(void* userData, const SceneNode& node, const AABB& bounds);
