// Internal calls of VantleEngine.Camera, through the camera services of the cameras subsystem.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include <utility>

namespace
{
// Each internal call turns the managed receiver into an engine camera, looks up a function pointer
// in the camera table of GetBindingServices and calls it on that camera. Plain getters go through
// Get and setters or fill-in getters through Call; the point and ray conversions repeat the same
// two tests by hand because they take an argument and return a value. A camera that does not
// resolve raises the null-reference exception, while a service left null is passed over quietly.
// The table is read afresh on each call, so nothing is cached here. RegisterCameraInternalCalls
// must run before managed code can reach these functions.
typedef BindingServices::Camera CameraServices;

// Standalone rendering as scripts ask for it; the camera adds its own bit when it renders.
constexpr int kScriptRenderMode = 2;

// Resolves through the class-testing lookup, so a null reference, a destroyed camera and a wrapper
// of another class all come back as null. Null is still returned after the raise, so each caller
// has to test the result before using it.
Object* CameraOrRaise(MonoObject* self)
{
    Object* camera = ManagedObjectToEngineObjectOfClass(self, ClassID(Camera));
    if (camera == nullptr)
        RaiseNullReferenceException();
    return camera;
}

// Calls a camera service on the resolved camera; a gone camera raises, a missing service does nothing.
template <class Member, class... Args>
void Call(MonoObject* self, Member CameraServices::*member, Args&&... args)
{
    // The receiver is resolved before the service is looked at, so a gone camera raises even when
    // the service is missing.
    Object* camera = CameraOrRaise(self);
    const Member function = GetBindingServices().camera.*member;
    // Forwarding keeps lvalues as lvalues: a caller that passes *value lets the service write
    // straight into the caller's own struct.
    if (camera != nullptr && function != nullptr)
        function(*camera, std::forward<Args>(args)...);
}

// The value-returning counterpart of Call. Without a camera or a service it gives a
// value-initialised Result, which is 0.0f for float and 0 for int.
template <class Result, class Member> Result Get(MonoObject* self, Member CameraServices::*member)
{
    Object* camera = CameraOrRaise(self);
    const Member function = GetBindingServices().camera.*member;
    return camera != nullptr && function != nullptr ? function(*camera) : Result();
}

// Static on the managed side, so there is no receiver to resolve and nothing here raises. A
// missing service gives null.
MonoObject* Camera_get_current()
{
    const CameraServices& services = GetBindingServices().camera;
    return services.getCurrentCamera ? GetOrCreateManagedWrapper(services.getCurrentCamera()) : nullptr;
}

// Runs the find service on every call and keeps no result, so a caller in a loop pays for the
// search each time.
MonoObject* Camera_get_main()
{
    const CameraServices& services = GetBindingServices().camera;
    return services.findMainCamera ? GetOrCreateManagedWrapper(services.findMainCamera()) : nullptr;
}

float Camera_get_fieldOfView(MonoObject* self)
{
    return Get<float>(self, &CameraServices::getFieldOfView);
}

// The number is handed on as it came; any limit on it has to be applied by the service. The same
// holds for the other float setters here.
void Camera_set_fieldOfView(MonoObject* self, float value)
{
    Call(self, &CameraServices::setFieldOfView, value);
}

void Camera_set_nearClipPlane(MonoObject* self, float value)
{
    Call(self, &CameraServices::setNear, value);
}

void Camera_set_farClipPlane(MonoObject* self, float value)
{
    Call(self, &CameraServices::setFar, value);
}

void Camera_set_aspect(MonoObject* self, float value)
{
    Call(self, &CameraServices::setAspect, value);
}

// The flag arrives as a 32-bit int, and ManagedBool keeps only its low byte: 512 reads as false
// and 257 as true. Passing the int directly would let stray upper bits switch the mode on.
void Camera_set_orthographic(MonoObject* self, int value)
{
    Call(self, &CameraServices::setOrthographic, ManagedBool(value));
}

void Camera_set_orthographicSize(MonoObject* self, float value)
{
    Call(self, &CameraServices::setOrthographicSize, value);
}

float Camera_get_depth(MonoObject* self)
{
    return Get<float>(self, &CameraServices::getDepth);
}

void Camera_set_depth(MonoObject* self, float value)
{
    Call(self, &CameraServices::setDepth, value);
}

// The mask crosses as a plain int with its bits untouched, so a mask with all 32 bits set appears
// as -1 in both directions.
int Camera_get_cullingMask(MonoObject* self)
{
    return Get<int>(self, &CameraServices::getCullingMask);
}

void Camera_set_cullingMask(MonoObject* self, int value)
{
    Call(self, &CameraServices::setCullingMask, value);
}

void Camera_set_clearFlags(MonoObject* self, int value)
{
    Call(self, &CameraServices::setClearFlags, value);
}

// Structs cross by address in the INTERNAL_ calls. The pointer is dereferenced without a test, so
// it must point at a valid colour.
void Camera_INTERNAL_set_backgroundColor(MonoObject* self, const ColorRGBAf* value)
{
    Call(self, &CameraServices::setBackgroundColor, *value);
}

void Camera_set_renderingPath(MonoObject* self, int value)
{
    Call(self, &CameraServices::setRenderingPath, value);
}

void Camera_set_depthTextureMode(MonoObject* self, int value)
{
    Call(self, &CameraServices::setDepthTextureMode, value);
}

void Camera_set_useOcclusionCulling(MonoObject* self, int value)
{
    Call(self, &CameraServices::setUseOcclusionCulling, ManagedBool(value));
}

// The service fills the caller's rectangle in place. When the camera is gone or the service is
// missing, Call does nothing with it and the rectangle keeps its earlier contents.
void Camera_INTERNAL_get_rect(MonoObject* self, Rectf* value)
{
    Call(self, &CameraServices::getNormalizedViewportRect, *value);
}

void Camera_INTERNAL_set_rect(MonoObject* self, const Rectf* value)
{
    Call(self, &CameraServices::setNormalizedViewportRect, *value);
}

void Camera_INTERNAL_get_pixelRect(MonoObject* self, Rectf* value)
{
    Call(self, &CameraServices::getPixelRect, *value);
}

void Camera_INTERNAL_set_pixelRect(MonoObject* self, const Rectf* value)
{
    Call(self, &CameraServices::setPixelRect, *value);
}

// Backs both pixel size getters, so width and height come from the same rectangle query. Each
// getter runs the whole query again.
float PixelRectSide(MonoObject* self, bool width)
{
    // Starts at zero because the query may leave the rectangle untouched; a gone camera then reads
    // as size 0 instead of stack garbage.
    Rectf rect(0.0f, 0.0f, 0.0f, 0.0f);
    Camera_INTERNAL_get_pixelRect(self, &rect);
    return width ? rect.width : rect.height;
}

float Camera_get_pixelWidth(MonoObject* self)
{
    return PixelRectSide(self, true);
}

float Camera_get_pixelHeight(MonoObject* self)
{
    return PixelRectSide(self, false);
}

void Camera_INTERNAL_get_projectionMatrix(MonoObject* self, Matrix4x4f* value)
{
    Call(self, &CameraServices::getProjectionMatrix, *value);
}

void Camera_INTERNAL_set_projectionMatrix(MonoObject* self, const Matrix4x4f* value)
{
    Call(self, &CameraServices::setProjectionMatrix, *value);
}

void Camera_INTERNAL_get_worldToCameraMatrix(MonoObject* self, Matrix4x4f* value)
{
    Call(self, &CameraServices::getWorldToCameraMatrix, *value);
}

void Camera_INTERNAL_set_worldToCameraMatrix(MonoObject* self, const Matrix4x4f* value)
{
    Call(self, &CameraServices::setWorldToCameraMatrix, *value);
}

// The service answers with an instance ID, not a pointer, so the texture is looked up again on
// each call.
MonoObject* Camera_get_targetTexture(MonoObject* self)
{
    const int instanceID = Get<int>(self, &CameraServices::getTargetTexture);
    // ID 0 means no texture and skips the lookup. Get also gives 0 for a gone camera, so that case
    // returns null too, with the exception already raised.
    return instanceID != 0 ? GetOrCreateManagedWrapper(PPtrBase::Dereference(instanceID)) : nullptr;
}

// Only the receiver is required. The texture is resolved by the lookup that does not raise, so
// null is an accepted value.
void Camera_set_targetTexture(MonoObject* self, MonoObject* texture)
{
    // A destroyed texture counts as none: the camera renders to the screen.
    Object* renderTexture = ManagedObjectToEngineObjectOfClass(texture, ClassID(RenderTexture));
    Call(self, &CameraServices::setTargetTexture, renderTexture);
}

// Tests camera and service by hand, since Get cannot pass the position on. If either is missing,
// the result is a default-constructed vector.
Vector3f Camera_INTERNAL_CALL_WorldToScreenPoint(MonoObject* self, const Vector3f* position)
{
    Object* camera = CameraOrRaise(self);
    const CameraServices& services = GetBindingServices().camera;
    return camera && services.worldToScreenPoint ? services.worldToScreenPoint(*camera, *position)
                                                 : Vector3f();
}

Vector3f Camera_INTERNAL_CALL_ScreenToWorldPoint(MonoObject* self, const Vector3f* position)
{
    Object* camera = CameraOrRaise(self);
    const CameraServices& services = GetBindingServices().camera;
    return camera && services.screenToWorldPoint ? services.screenToWorldPoint(*camera, *position)
                                                 : Vector3f();
}

// Only x and y of the position reach the service: (100, 200, 5) is sent as (100, 200), and the z
// has no effect on the ray.
Ray Camera_INTERNAL_CALL_ScreenPointToRay(MonoObject* self, const Vector3f* position)
{
    Object* camera = CameraOrRaise(self);
    const CameraServices& services = GetBindingServices().camera;
    if (camera == nullptr || services.screenPointToRay == nullptr)
        return Ray(Vector3f(), Vector3f());
    return services.screenPointToRay(*camera, Vector2f(position->x, position->y));
}

// Passes no replacement shader and an empty tag, so the camera draws with its ordinary shaders.
void Camera_Render(MonoObject* self)
{
    Call(self, &CameraServices::standaloneRender, kScriptRenderMode, nullptr, std::string());
}

// A null or destroyed shader is not an error here: it resolves to null, and the service gets the
// same shader argument as in Camera_Render.
void Camera_RenderWithShader(MonoObject* self, MonoObject* shader, MonoString* replacementTag)
{
    Object* replacement = ManagedObjectToEngineObjectOfClass(shader, ClassID(Shader));
    // A null tag becomes an empty string before the call, so the string conversion is never handed
    // null.
    const std::string tag = replacementTag ? ManagedStringToString(replacementTag) : std::string();
    Call(self, &CameraServices::standaloneRender, kScriptRenderMode, replacement, tag);
}
} // namespace

// The names must match the managed declarations letter for letter. RegisterInternalCall reduces
// each function to an untyped address, so the compiler cannot notice when parameters or return
// type drift from the managed side; change both together.
void RegisterCameraInternalCalls()
{
    RegisterInternalCall("VantleEngine.Camera::get_current", &Camera_get_current);
    RegisterInternalCall("VantleEngine.Camera::get_main", &Camera_get_main);
    RegisterInternalCall("VantleEngine.Camera::get_fieldOfView", &Camera_get_fieldOfView);
    RegisterInternalCall("VantleEngine.Camera::set_fieldOfView", &Camera_set_fieldOfView);
    RegisterInternalCall("VantleEngine.Camera::set_nearClipPlane", &Camera_set_nearClipPlane);
    RegisterInternalCall("VantleEngine.Camera::set_farClipPlane", &Camera_set_farClipPlane);
    RegisterInternalCall("VantleEngine.Camera::set_aspect", &Camera_set_aspect);
    RegisterInternalCall("VantleEngine.Camera::set_orthographic", &Camera_set_orthographic);
    RegisterInternalCall("VantleEngine.Camera::set_orthographicSize", &Camera_set_orthographicSize);
    RegisterInternalCall("VantleEngine.Camera::get_depth", &Camera_get_depth);
    RegisterInternalCall("VantleEngine.Camera::set_depth", &Camera_set_depth);
    RegisterInternalCall("VantleEngine.Camera::get_cullingMask", &Camera_get_cullingMask);
    RegisterInternalCall("VantleEngine.Camera::set_cullingMask", &Camera_set_cullingMask);
    RegisterInternalCall("VantleEngine.Camera::set_clearFlags", &Camera_set_clearFlags);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_set_backgroundColor",
                         &Camera_INTERNAL_set_backgroundColor);
    RegisterInternalCall("VantleEngine.Camera::set_renderingPath", &Camera_set_renderingPath);
    RegisterInternalCall("VantleEngine.Camera::set_depthTextureMode", &Camera_set_depthTextureMode);
    RegisterInternalCall("VantleEngine.Camera::set_useOcclusionCulling", &Camera_set_useOcclusionCulling);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_get_rect", &Camera_INTERNAL_get_rect);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_set_rect", &Camera_INTERNAL_set_rect);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_get_pixelRect", &Camera_INTERNAL_get_pixelRect);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_set_pixelRect", &Camera_INTERNAL_set_pixelRect);
    RegisterInternalCall("VantleEngine.Camera::get_pixelWidth", &Camera_get_pixelWidth);
    RegisterInternalCall("VantleEngine.Camera::get_pixelHeight", &Camera_get_pixelHeight);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_get_projectionMatrix",
                         &Camera_INTERNAL_get_projectionMatrix);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_set_projectionMatrix",
                         &Camera_INTERNAL_set_projectionMatrix);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_get_worldToCameraMatrix",
                         &Camera_INTERNAL_get_worldToCameraMatrix);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_set_worldToCameraMatrix",
                         &Camera_INTERNAL_set_worldToCameraMatrix);
    RegisterInternalCall("VantleEngine.Camera::get_targetTexture", &Camera_get_targetTexture);
    RegisterInternalCall("VantleEngine.Camera::set_targetTexture", &Camera_set_targetTexture);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_CALL_WorldToScreenPoint",
                         &Camera_INTERNAL_CALL_WorldToScreenPoint);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint",
                         &Camera_INTERNAL_CALL_ScreenToWorldPoint);
    RegisterInternalCall("VantleEngine.Camera::INTERNAL_CALL_ScreenPointToRay",
                         &Camera_INTERNAL_CALL_ScreenPointToRay);
    RegisterInternalCall("VantleEngine.Camera::Render", &Camera_Render);
    RegisterInternalCall("VantleEngine.Camera::RenderWithShader", &Camera_RenderWithShader);
}
