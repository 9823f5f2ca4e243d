#pragma once

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <vector>

typedef dynamic_array<VisibleNode> VisibleNodes;

// Builds a camera's visible list from the scene, sends "OnWillRenderObject" and copies each visible
// renderer's transform information.
class Culler
{
public:
    Culler();
    ~Culler();
    Culler(const Culler&) = delete;
    Culler& operator=(const Culler&) = delete;

    void Cull(const CullingParameters& parameters, std::vector<IntermediateRenderer*>* intermediate,
              VisibleNodes& output);
    void Flush();
    static void FlushAll();
    bool IsCulling() const { return m_InCull; }

private:
    static bool CullCallback(void* userData, const SceneNode& node, const AABB& bounds);

    VisibleNodes* m_Output = nullptr;
    dynamic_array<BaseRenderer*> m_WillRender;
    dynamic_array<SceneHandle> m_WillRenderHandles;
    // The scene handle of each output entry (-1 for intermediate renderers).
    dynamic_array<SceneHandle> m_OutputHandles;
    const SceneNode* m_SceneNodes = nullptr;
    int m_SceneNodeCount = 0;
    bool m_InCull = false;
};

// The process-wide count of cullings and renderings in progress.
int& GetCullingOrRenderingInProgress();
