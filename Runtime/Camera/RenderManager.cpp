/*
 * Keeps cameras as instance IDs in two depth-sorted lists, one for cameras with a target texture
 * and one for the rest, and culls and renders each list in order. AddCamera and RemoveCamera edit
 * the lists directly outside a walk; during one they queue the ID, and AddRemoveCamerasDelayed
 * replays the queues once the walk has ended. IDs are resolved at each use, so one that no longer
 * yields a camera is passed over. Beside this, it runs the OnRenderObject callbacks and checks
 * shader passes against the quality options.
 */
#include "Runtime/Camera/RenderManager.h"
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include <algorithm>

IMPLEMENT_CLASS(RenderManager)
IMPLEMENT_OBJECT_SERIALIZE(RenderManager)

namespace
{
RenderManager::RenderCameraFunction* s_RenderCamera = nullptr;

Camera* ResolveCamera(int instanceID)
{
    return dynamic_cast<Camera*>(PPtr<Object>(instanceID).Get());
}
} // namespace

void RenderManager::SetRenderCameraFunction(RenderCameraFunction* function)
{
    s_RenderCamera = function;
}

RenderManager::RenderManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_WindowRect(0.0f, 0.0f, 128.0f, 128.0f),
      m_WindowViewportRect(0.0f, 0.0f, 128.0f, 128.0f)
{
    m_CurrentViewport.width = 128;
    m_CurrentViewport.height = 128;
}

RenderManager::~RenderManager()
{
    m_OnRenderObjectCallbacks.Clear();
}

RenderManager* GetRenderManagerPtr()
{
    return static_cast<RenderManager*>(GetManagerFromContext(ManagerContext::kRenderManager));
}

RenderManager& GetRenderManager()
{
    return *GetRenderManagerPtr();
}

Camera* RenderManager::GetCurrentCamera() const
{
    return m_CurrentCameraID != 0 ? ResolveCamera(m_CurrentCameraID) : nullptr;
}

void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCameraID = camera ? camera->GetInstanceID() : 0;
}

void RenderManager::AddCamera(Camera& camera)
{
    const int id = camera.GetInstanceID();
    // List edits wait while a walk is on, since RenderList is iterating. Dropping a queued removal
    // makes the later request win; a duplicate in the add queue does no harm, because the replay
    // removes the ID before inserting it.
    if (m_InsideRenderOrCull)
    {
        m_CamerasToRemove.remove(id);
        m_CamerasToAdd.push_back(id);
        return;
    }
    // Removing the ID everywhere first keeps it in one list at most, so adding a known camera
    // again re-sorts it after a change of depth or target texture.
    m_CamerasToAdd.remove(id);
    m_CamerasToRemove.remove(id);
    m_Cameras.remove(id);
    m_OffScreenCameras.remove(id);
    CameraList& target = camera.GetTargetTexture() != 0 ? m_OffScreenCameras : m_Cameras;
    const float depth = camera.GetDepth();
    // Stops at the first camera of greater depth, so equal depths keep their order of adding:
    // depth 1 added to 0, 1, 2 goes between 1 and 2.
    auto position = std::find_if(target.begin(), target.end(),
                                 [depth](int other)
                                 {
                                     Camera* c = ResolveCamera(other);
                                     return c && c->GetDepth() > depth;
                                 });
    target.insert(position, id);
}

void RenderManager::RemoveCamera(Camera& camera)
{
    const int id = camera.GetInstanceID();
    m_CamerasToAdd.remove(id);
    m_CamerasToRemove.remove(id);
    if (m_InsideRenderOrCull)
        m_CamerasToRemove.push_back(id);
    else
    {
        m_Cameras.remove(id);
        m_OffScreenCameras.remove(id);
    }
    if (m_CurrentCameraID == id)
        m_CurrentCameraID = m_Cameras.empty() ? 0 : m_Cameras.front();
}

void RenderManager::AddRemoveCamerasDelayed()
{
    // The queues are swapped into locals because RemoveCamera and AddCamera edit the member
    // queues. This must run with m_InsideRenderOrCull false, or both would just queue the IDs
    // again.
    CameraList remove;
    remove.swap(m_CamerasToRemove);
    for (int id : remove)
        if (Camera* camera = ResolveCamera(id))
            RemoveCamera(*camera);
        else
        {
            // RemoveCamera needs a camera object, so an ID that no longer resolves is erased by
            // hand.
            m_Cameras.remove(id);
            m_OffScreenCameras.remove(id);
        }
    CameraList add;
    add.swap(m_CamerasToAdd);
    for (int id : add)
        if (Camera* camera = ResolveCamera(id))
            AddCamera(*camera);
}

void RenderManager::RenderList(CameraList& list, bool onscreen)
{
    Scene* scene = GetScenePtr();
    for (int id : list)
    {
        if (onscreen && scene)
            scene->BeginCameraRender();
        Camera* camera = ResolveCamera(id);
        m_CurrentCameraID = camera ? id : 0;
        if (camera && camera->GetEnabled())
        {
            ++m_CullCount;
            camera->Cull();
            // The enabled flag is read again because culling may have switched the camera off.
            if (camera->GetEnabled())
            {
                if (s_RenderCamera)
                    s_RenderCamera(*camera);
                else if (IsGfxDevice())
                    camera->Render(Camera::kRenderFlagSetRenderTarget);
            }
        }
        if (onscreen && scene)
            scene->EndCameraRender();
    }
}

void RenderManager::RenderCameras()
{
    m_InsideRenderOrCull = true;
    RenderList(m_Cameras, true);
    m_InsideRenderOrCull = false;
    AddRemoveCamerasDelayed();
}

void RenderManager::RenderOffscreenCameras()
{
    // Cameras that draw into textures may change the current viewport, so the old one is put back
    // afterwards.
    const RectInt saved = m_CurrentViewport;
    m_InsideRenderOrCull = true;
    RenderList(m_OffScreenCameras, false);
    m_InsideRenderOrCull = false;
    AddRemoveCamerasDelayed();
    m_CurrentViewport = saved;
}

void RenderManager::SetWindowRect(const Rectf& rect, const Rectf* viewportRect)
{
    m_WindowRect = rect;
    m_WindowViewportRect = viewportRect ? *viewportRect : rect;
    for (int id : m_Cameras)
        if (Camera* camera = ResolveCamera(id))
            camera->UpdateImplicitAspect();
}

void RenderManager::AddCameraRenderable(CameraRenderable* renderable, int queue)
{
    // The upper bound as hint places an entry behind the others of its queue, so equal queues keep
    // their order of registration.
    m_Renderables.insert(m_Renderables.upper_bound(queue), std::make_pair(queue, renderable));
}

void RenderManager::RemoveCameraRenderable(CameraRenderable* renderable)
{
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();)
        if (it->second == renderable)
            it = m_Renderables.erase(it);
        else
            ++it;
}

namespace
{
void (*s_InvokeOnRenderObject)(Behaviour& behaviour) = nullptr;
}

void SetOnRenderObjectInvoker(void (*invoker)(Behaviour& behaviour))
{
    s_InvokeOnRenderObject = invoker;
}

void RenderManager::InvokeOnRenderObject()
{
    if (m_OnRenderObjectCallbacks.IsEmpty())
        return;
    // Each node is relinked into the member list before its call, which also takes it off pending
    // and so ends the loop. Callbacks added during a call land in the member list and wait for the
    // next pass.
    BehaviourList pending;
    pending.AppendAll(m_OnRenderObjectCallbacks);
    while (!pending.IsEmpty())
    {
        ListNode<Behaviour>& node = pending.Front();
        m_OnRenderObjectCallbacks.PushBack(node);
        if (s_InvokeOnRenderObject)
            s_InvokeOnRenderObject(*node.GetData());
    }
}

int GetQualityRequireOptions()
{
    const QualitySettings* quality = GetQualitySettingsIfExists();
    return quality && quality->GetCurrent().softVegetation ? 1 : 0;
}

// A pass that can't be looked up, for want of a shader or by an index out of range, counts as
// allowed. Just the first subshader is consulted.
bool IsPassAllowedByQuality(int passIndex, Material& material)
{
    Shader* shader = material.GetShader();
    IntShader* compiled = shader ? shader->GetCompiledShader() : nullptr;
    if (!compiled || compiled->GetSubShaders().empty())
        return true;
    SubShader& first = compiled->GetSubShader(0);
    if (passIndex < 0 || passIndex >= first.GetTotalPassCount())
        return true;
    // The low 16 bits are the options the pass needs, and all must be on: needing 1 with soft
    // vegetation off compares 0 with 1 and refuses the pass, while needing 0 passes at every
    // quality level.
    const int required = int(first.GetPass(passIndex)->GetLightModeAndOptions() & 0xFFFF);
    return (required & GetQualityRequireOptions()) == required;
}
