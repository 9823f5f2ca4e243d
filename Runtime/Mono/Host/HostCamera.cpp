/*
 * Supplies a camera that keeps its settings in a plain HostCameraState record and draws nothing.
 * RegisterHostCameraClasses hands the object system the callbacks that register the camera and
 * texture classes, and InstallHostCameraServices points the camera bindings at functions that read
 * and write the record. A render request only updates one shared render record, which the host
 * reads back through GetHostLastRender. The binding functions cast their object to HostCamera
 * unchecked, so the camera objects they receive must come from the factory registered here.
 */
#include "Runtime/Mono/Host/HostCamera.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
// The screen the host camera's pixel rectangle is measured in.
constexpr float kScreenWidth = 480.0f;
constexpr float kScreenHeight = 320.0f;
// World units per pixel of the host camera's conversions.
constexpr float kPixelsPerUnit = 100.0f;

class HostCamera : public Behaviour
{
public:
    HostCamera(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return ClassID(Camera); }
    // Both overrides are empty, so the camera enters no manager's list.
    void AddToManager() override {}
    void RemoveFromManager() override {}

    HostCameraState state;

protected:
    // Being protected, the destructor keeps outside code from deleting a camera directly or
    // placing one on the stack.
    ~HostCamera() override {}
};

// Holds no image; it gives a render texture an object and an instance ID for a camera to target.
// In C++ it derives straight from NamedObject, while the class registry places Texture between the
// two.
class HostTexture : public NamedObject
{
public:
    HostTexture(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return ClassID(RenderTexture); }

protected:
    ~HostTexture() override {}
};

// Factory whose address goes into the class registry, one instance per class. The label serves
// both the allocation and the object's constructor.
template <class T> Object* Produce(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(T, label)(label, mode);
}

void RegisterCamera()
{
    Object::RegisterClassInfo(ClassID(Camera), ClassID(Behaviour), "Camera", sizeof(HostCamera),
                              &Produce<HostCamera>, false);
}

void RegisterTexture()
{
    // A base class has to be known before a class that names it, so a missing one is registered
    // first.
    if (Object::GetClassInfo(ClassID(NamedObject)) == nullptr)
        NamedObject::RegisterClass();
    // Texture has no factory and serves only as a base in the registry. No C++ type stands for it
    // here, hence the size of NamedObject.
    Object::RegisterClassInfo(ClassID(Texture), ClassID(NamedObject), "Texture", sizeof(NamedObject), nullptr,
                              true);
}

void RegisterRenderTexture()
{
    if (Object::GetClassInfo(ClassID(Texture)) == nullptr)
        RegisterTexture();
    Object::RegisterClassInfo(ClassID(RenderTexture), ClassID(Texture), "RenderTexture", sizeof(HostTexture),
                              &Produce<HostTexture>, false);
}

// The cast is unchecked: the object must be a HostCamera. GetHostCameraState tests the class ID
// before coming here.
HostCameraState& State(Object& camera)
{
    return static_cast<HostCamera&>(camera).state;
}

// Scales the normalized viewport to the 480 by 320 screen: (0.5, 0, 0.5, 1) becomes (240, 0, 240,
// 320).
Rectf PixelRect(const HostCameraState& s)
{
    return Rectf(s.rect.x * kScreenWidth, s.rect.y * kScreenHeight, s.rect.width * kScreenWidth,
                 s.rect.height * kScreenHeight);
}

// An instance ID rather than a pointer, so a camera destroyed in the meantime leaves no dangling
// address; 0 means none.
int gCurrentCameraID = 0;
HostRenderRecord gLastRender;
} // namespace

// Only hands over the callbacks; the classes are registered when the object system runs them.
void RegisterHostCameraClasses()
{
    Object::RegisterClassCallbacks(ClassID(Camera), &RegisterCamera, nullptr, nullptr);
    Object::RegisterClassCallbacks(ClassID(Texture), &RegisterTexture, nullptr, nullptr);
    Object::RegisterClassCallbacks(ClassID(RenderTexture), &RegisterRenderTexture, nullptr, nullptr);
}

HostCameraState* GetHostCameraState(Object* camera)
{
    // The null test has to come first, since the class ID is read through the pointer. Null and
    // objects of other classes both give nullptr.
    return camera != nullptr && camera->GetClassID() == ClassID(Camera) ? &State(*camera) : nullptr;
}

void SetHostCurrentCamera(Object* camera)
{
    gCurrentCameraID = camera ? camera->GetInstanceID() : 0;
}

// Refers to the shared record, so a later render changes what the caller sees; copy it to compare
// two renders.
const HostRenderRecord& GetHostLastRender()
{
    return gLastRender;
}

void InstallHostCameraServices()
{
    // A reference, so the assignments fill the shared table itself. Entries not assigned below
    // keep what they held.
    BindingServices::Camera& c = GetBindingServices().camera;
    c.getFieldOfView = [](Object& o) { return State(o).fieldOfView; };
    c.setFieldOfView = [](Object& o, float v) { State(o).fieldOfView = v; };
    c.setNear = [](Object& o, float v) { State(o).nearClip = v; };
    c.setFar = [](Object& o, float v) { State(o).farClip = v; };
    c.setAspect = [](Object& o, float v) { State(o).aspect = v; };
    c.setOrthographic = [](Object& o, bool v) { State(o).orthographic = v; };
    c.setOrthographicSize = [](Object& o, float v) { State(o).orthographicSize = v; };
    c.getDepth = [](Object& o) { return State(o).depth; };
    c.setDepth = [](Object& o, float v) { State(o).depth = v; };
    c.getCullingMask = [](Object& o) { return State(o).cullingMask; };
    c.setCullingMask = [](Object& o, int v) { State(o).cullingMask = v; };
    c.setClearFlags = [](Object& o, int v) { State(o).clearFlags = v; };
    c.setBackgroundColor = [](Object& o, const ColorRGBAf& v) { State(o).backgroundColor = v; };
    c.setRenderingPath = [](Object& o, int v) { State(o).renderingPath = v; };
    c.setDepthTextureMode = [](Object& o, int v) { State(o).depthTextureMode = v; };
    c.setUseOcclusionCulling = [](Object& o, bool v) { State(o).useOcclusionCulling = v; };
    c.getNormalizedViewportRect = [](Object& o, Rectf& r) { r = State(o).rect; };
    c.setNormalizedViewportRect = [](Object& o, const Rectf& r) { State(o).rect = r; };
    c.getPixelRect = [](Object& o, Rectf& r) { r = PixelRect(State(o)); };
    // The inverse of PixelRect: (120, 80, 240, 160) is stored as (0.25, 0.25, 0.5, 0.5). Only the
    // normalized rectangle is kept, so the pixel and normalized forms cannot drift apart.
    c.setPixelRect = [](Object& o, const Rectf& r)
    {
        State(o).rect =
            Rectf(r.x / kScreenWidth, r.y / kScreenHeight, r.width / kScreenWidth, r.height / kScreenHeight);
    };
    // The matrices are stored values: changing the field of view, aspect or clip distances does
    // not recompute them, and the point conversions below do not use them.
    c.getProjectionMatrix = [](Object& o, Matrix4x4f& m) { m = State(o).projection; };
    c.setProjectionMatrix = [](Object& o, const Matrix4x4f& m) { State(o).projection = m; };
    c.getWorldToCameraMatrix = [](Object& o, Matrix4x4f& m) { m = State(o).worldToCamera; };
    c.setWorldToCameraMatrix = [](Object& o, const Matrix4x4f& m) { State(o).worldToCamera = m; };
    c.getTargetTexture = [](Object& o) { return State(o).targetTexture; };
    c.setTargetTexture = [](Object& o, Object* texture)
    {
        State(o).targetTexture = texture ? texture->GetInstanceID() : 0;
        // Counts every call, including one that sets the same texture again or clears it with
        // null.
        ++State(o).targetTextureSets;
    };
    // Pixels are the world's x and y at kPixelsPerUnit, from the pixel rectangle's corner; z is depth.
    c.worldToScreenPoint = [](Object& o, const Vector3f& p)
    {
        // With the rectangle's corner at (240, 0), the world point (1, 2, 5) lands on (340, 200,
        // 5). The camera's own position plays no part.
        const Rectf r = PixelRect(State(o));
        return Vector3f(r.x + p.x * kPixelsPerUnit, r.y + p.y * kPixelsPerUnit, p.z);
    };
    c.screenToWorldPoint = [](Object& o, const Vector3f& p)
    {
        // Undoes worldToScreenPoint for the same rectangle: (340, 200, 5) gives (1, 2, 5) again.
        const Rectf r = PixelRect(State(o));
        return Vector3f((p.x - r.x) / kPixelsPerUnit, (p.y - r.y) / kPixelsPerUnit, p.z);
    };
    c.screenPointToRay = [](Object& o, const Vector2f& p)
    {
        // Rays start at depth 0 and run along positive z, parallel for every pixel, even when the
        // camera is not set to orthographic.
        const Rectf r = PixelRect(State(o));
        return Ray(Vector3f((p.x - r.x) / kPixelsPerUnit, (p.y - r.y) / kPixelsPerUnit, 0.0f),
                   Vector3f(0.0f, 0.0f, 1.0f));
    };
    // The render manager's rule: the camera is the current one while it renders.
    c.standaloneRender = [](Object& o, int mode, Object* shader, const std::string& tag)
    {
        // Saved so that the camera that was current before, if any, is current again afterwards.
        const int previous = gCurrentCameraID;
        gCurrentCameraID = o.GetInstanceID();
        gLastRender.cameraID = gCurrentCameraID;
        gLastRender.mode = mode;
        gLastRender.shaderID = shader ? shader->GetInstanceID() : 0;
        gLastRender.tag = tag;
        // The other fields describe the latest render alone; the count runs on across renders of
        // all cameras.
        ++gLastRender.count;
        gCurrentCameraID = previous;
    };
    c.findMainCamera = []() -> Object* { return FindMainCamera(); };
    // Resolves the ID at each call, so the answer follows SetHostCurrentCamera.
    c.getCurrentCamera = []() -> Object* { return PPtrBase::Dereference(gCurrentCameraID); };
}
