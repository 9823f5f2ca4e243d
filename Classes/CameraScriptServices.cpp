/*
 * Connects the script bindings to the engine's cameras by filling a table of functions. The
 * entries capture nothing: each receives its camera as an Object, converts it through AsCamera and
 * forwards to one camera method. The last two take no camera and look one up instead.
 * InstallCameraScriptServices has to run before a script call uses the table.
 */
#include "Classes/CameraScriptServices.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// The cast is unchecked, so the callers of the table must pass an object that really is a Camera.
Camera& AsCamera(Object& camera)
{
    return static_cast<Camera&>(camera);
}
} // namespace

void InstallCameraScriptServices()
{
    // The reference is to the shared table itself, so the assignments below take effect there
    // directly.
    BindingServices::Camera& c = GetBindingServices().camera;
    c.getFieldOfView = [](Object& o) { return AsCamera(o).GetFieldOfView(); };
    c.setFieldOfView = [](Object& o, float v) { AsCamera(o).SetFieldOfView(v); };
    c.setNear = [](Object& o, float v) { AsCamera(o).SetNear(v); };
    c.setFar = [](Object& o, float v) { AsCamera(o).SetFar(v); };
    c.setAspect = [](Object& o, float v) { AsCamera(o).SetAspect(v); };
    c.setOrthographic = [](Object& o, bool v) { AsCamera(o).SetOrthographic(v); };
    c.setOrthographicSize = [](Object& o, float v) { AsCamera(o).SetOrthographicSize(v); };
    c.getDepth = [](Object& o) { return AsCamera(o).GetDepth(); };
    c.setDepth = [](Object& o, float v) { AsCamera(o).SetDepth(v); };
    // Scripts see the mask as a signed int while the engine uses 32 unsigned bits. The casts keep
    // the bit pattern: -1 from a script becomes 0xFFFFFFFF, all layers, and reads back as -1.
    c.getCullingMask = [](Object& o) { return static_cast<int>(AsCamera(o).GetCullingMask()); };
    c.setCullingMask = [](Object& o, int v) { AsCamera(o).SetCullingMask(static_cast<UInt32>(v)); };
    c.setClearFlags = [](Object& o, int v) { AsCamera(o).SetClearFlags(static_cast<UInt32>(v)); };
    c.setBackgroundColor = [](Object& o, const ColorRGBAf& v) { AsCamera(o).SetBackgroundColor(v); };
    c.setRenderingPath = [](Object& o, int v) { AsCamera(o).SetRenderingPath(v); };
    c.setDepthTextureMode = [](Object& o, int v) { AsCamera(o).SetDepthTextureMode(v); };
    c.setUseOcclusionCulling = [](Object& o, bool v) { AsCamera(o).SetUseOcclusionCulling(v); };
    // Rectangles and matrices are returned through a reference the caller supplies, while the
    // scalar getters return their value.
    c.getNormalizedViewportRect = [](Object& o, Rectf& r) { r = AsCamera(o).GetNormalizedViewportRect(); };
    c.setNormalizedViewportRect = [](Object& o, const Rectf& r) { AsCamera(o).SetNormalizedViewportRect(r); };
    c.getPixelRect = [](Object& o, Rectf& r) { r = AsCamera(o).GetPixelRect(); };
    // A rectangle in pixels goes to SetScreenViewportRect; the normalized one above has its own
    // setter.
    c.setPixelRect = [](Object& o, const Rectf& r) { AsCamera(o).SetScreenViewportRect(r); };
    c.getProjectionMatrix = [](Object& o, Matrix4x4f& m) { m = AsCamera(o).GetProjectionMatrix(); };
    c.setProjectionMatrix = [](Object& o, const Matrix4x4f& m) { AsCamera(o).SetProjectionMatrix(m); };
    c.getWorldToCameraMatrix = [](Object& o, Matrix4x4f& m) { m = AsCamera(o).GetWorldToCameraMatrix(); };
    c.setWorldToCameraMatrix = [](Object& o, const Matrix4x4f& m) { AsCamera(o).SetWorldToCameraMatrix(m); };
    // The getter returns the texture object, but the setter passes on its instance ID. A null
    // texture becomes ID 0, which stands for no target texture.
    c.getTargetTexture = [](Object& o) { return AsCamera(o).GetTargetTexture(); };
    c.setTargetTexture = [](Object& o, Object* texture)
    { AsCamera(o).SetTargetTexture(texture ? texture->GetInstanceID() : 0); };
    c.worldToScreenPoint = [](Object& o, const Vector3f& p) { return AsCamera(o).WorldToScreenPoint(p); };
    c.screenToWorldPoint = [](Object& o, const Vector3f& p) { return AsCamera(o).ScreenToWorldPoint(p); };
    c.screenPointToRay = [](Object& o, const Vector2f& p) { return AsCamera(o).ScreenPointToRay(p); };
    // The bindings resolve the replacement shader as class Shader (or null).
    c.standaloneRender = [](Object& o, int mode, Object* shader, const std::string& tag)
    { AsCamera(o).StandaloneRender(mode, static_cast<Shader*>(shader), tag); };
    // The return type is spelled out here and below so that the lambda yields an Object pointer,
    // as the table expects, and not the type of the expression it returns.
    c.findMainCamera = []() -> Object* { return FindMainCamera(); };
    c.getCurrentCamera = []() -> Object*
    {
        // Both steps can come up empty: without a render manager the answer is null, just as when
        // the manager has no current camera.
        RenderManager* manager = GetRenderManagerPtr();
        return manager ? manager->GetCurrentCamera() : nullptr;
    };
}
