#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LinkedList.h"
#include <list>
#include <map>

class Camera;
class Behaviour;
class Material;

// Drawn by the render loops when their sorted list passes the renderable's queue.
class CameraRenderable
{
public:
    virtual ~CameraRenderable() {}
    virtual void RenderRenderable(Camera& camera) = 0;
};

// Knows every enabled camera and renders them each frame: off-screen cameras first, then on-screen
// ones, each list in ascending depth.
class RenderManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(RenderManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(RenderManager)

public:
    typedef std::list<int> CameraList;
    typedef std::multimap<int, CameraRenderable*> Renderables;
    typedef List<ListNode<Behaviour>> BehaviourList;
    // Renders one culled camera in place of Camera::Render (tests).
    typedef void RenderCameraFunction(Camera& camera);

    RenderManager(MemLabelId label, ObjectCreationMode mode);

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void RenderOffscreenCameras();
    void RenderCameras();
    void SetWindowRect(const Rectf& rect, const Rectf* viewportRect = nullptr);
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    const Rectf& GetWindowViewportRect() const { return m_WindowViewportRect; }
    const RectInt& GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const RectInt& viewport) { m_CurrentViewport = viewport; }

    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);
    const CameraList& GetOnscreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffScreenCameras; }
    bool IsInsideRenderLoop() const { return m_InsideRenderOrCull; }

    void AddCameraRenderable(CameraRenderable* renderable, int queue);
    void RemoveCameraRenderable(CameraRenderable* renderable);
    const Renderables& GetRenderables() const { return m_Renderables; }

    void AddOnRenderObject(ListNode<Behaviour>& node) { m_OnRenderObjectCallbacks.PushBack(node); }
    void InvokeOnRenderObject();

    static void SetRenderCameraFunction(RenderCameraFunction* function);
    // The frames each camera was culled in (for reporting).
    int GetCullCount() const { return m_CullCount; }

protected:
    ~RenderManager() override;

private:
    void AddRemoveCamerasDelayed();
    void RenderList(CameraList& list, bool onscreen);

    int m_CurrentCameraID = 0;
    CameraList m_Cameras;
    CameraList m_OffScreenCameras;
    CameraList m_CamerasToAdd;
    CameraList m_CamerasToRemove;
    bool m_InsideRenderOrCull = false;
    Rectf m_WindowRect;
    Rectf m_WindowViewportRect;
    RectInt m_CurrentViewport;
    Renderables m_Renderables;
    BehaviourList m_OnRenderObjectCallbacks;
    int m_CullCount = 0;
};

template <class TransferFunction> void RenderManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

RenderManager& GetRenderManager();
RenderManager* GetRenderManagerPtr();
void RegisterClass_RenderManager();

// Calls a script behaviour's "OnRenderObject" (the script host installs it).
void SetOnRenderObjectInvoker(void (*invoker)(Behaviour& behaviour));

// Quality options of the current quality level: bit 0 soft vegetation.
int GetQualityRequireOptions();
bool IsPassAllowedByQuality(int passIndex, Material& material);
