/*
 * Turns a camera's settings and its transform into view, projection and clip matrices, pixel
 * rectangles, point conversions and the planes used for culling. Setters only store a value and
 * raise dirty flags; the matrix getters rebuild on demand and cache the result in mutable members.
 * A matrix or aspect set by hand clears its implicit flag, and from then on it is no longer
 * derived from the other settings. Pixel rectangles start from the target texture or the window,
 * and they feed both the implicit aspect and the conversions between screen and world. Changes of
 * depth or target take the camera out of the render manager and add it again.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cmath>
#include <cstring>

// The last argument names the counterpart of InitializeClass: the pool created there is destroyed
// by this function.
IMPLEMENT_CLASS_FULL(Camera, &Camera::InitializeClass, &DestroyIntermediateRendererPool)
IMPLEMENT_OBJECT_SERIALIZE(Camera)

namespace
{
const char* const kSource = "Runtime/Camera/Camera";
}

// Hooks transform changes to MarkMatricesDirty, so a moved camera rebuilds its view on the next
// read. The renaming lets data saved under the older field name load into "orthographic".
void Camera::InitializeClass()
{
    REGISTER_MESSAGE_VOID(Camera, kOnTransformChanged, MarkMatricesDirty);
    RegisterFieldRenaming("Camera", "is ortho graphic", "orthographic");
    CreateIntermediateRendererPool();
}

// The dirty flags start true, so the first getter call builds the matrices instead of returning
// unset members. The implicit flags start true too, so view, projection and aspect follow the
// settings until one is set by hand.
Camera::Camera(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ClearFlags(kSkybox),
      m_BackGroundColor(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f),
      m_NormalizedViewPortRect(0.0f, 0.0f, 1.0f, 1.0f), m_NearClip(0.3f), m_FarClip(1000.0f),
      m_FieldOfView(60.0f), m_Orthographic(false), m_OrthographicSize(100.0f), m_Depth(0.0f),
      m_RenderingPath(-1), m_HDR(false), m_Aspect(1.0f), m_LayerCullDistances{}, m_LayerCullSpherical(false),
      m_Culler(nullptr), m_DirtyWorldToCameraMatrix(true), m_DirtyProjectionMatrix(true),
      m_DirtyWorldToClipMatrix(true), m_ImplicitWorldToCameraMatrix(true), m_ImplicitProjectionMatrix(true),
      m_ImplicitAspect(true), m_UseOcclusionCulling(true), m_CurrentTargetTexture(0), m_DepthTextureMode(0)
{
    m_VisibleNodes.reserve(200);
}

Camera::~Camera()
{
    // The manager can be null here, so it is checked before the camera is taken out of its list.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(*this);
    IntermediateRenderers::Clear(m_IntermediateRenderers, 0);
    delete m_Culler;
    m_Culler = nullptr;
    DeleteRenderLoop(m_RenderLoop);
    m_RenderLoop = nullptr;
}

// Puts back the constructor's values for the fields listed. The target texture, the culling mask
// and the implicit flags are left as they are.
void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kSkybox;
    m_BackGroundColor = ColorRGBAf(49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f);
    m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = false;
    m_OrthographicSize = 100.0f;
    m_Depth = 0.0f;
    m_RenderingPath = -1;
    m_HDR = false;
    m_Aspect = 1.0f;
    MarkMatricesDirty();
    // MarkMatricesDirty does not cover the projection, whose inputs were just changed above.
    m_DirtyProjectionMatrix = true;
}

// A moved transform affects the view and the product built from it, but not the projection, which
// stays cached. With a view matrix set by hand the first flag has no effect, because the getters
// test it together with the implicit flag.
void Camera::MarkMatricesDirty()
{
    m_DirtyWorldToCameraMatrix = true;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // With bit 0 of the mode set, or when the camera is not in the manager, the step of removing
    // and adding it again is skipped.
    if ((mode & 1) == 0 && IsAddedToManager())
    {
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            manager->RemoveCamera(*this);
            manager->AddCamera(*this);
        }
    }
    // Loading writes the fields directly and bypasses the setters, so the flags have to be raised
    // here.
    m_DirtyWorldToCameraMatrix = m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    UpdateImplicitAspect();
    ConvertLegacyClearFlags();
    if (m_HDR)
        CheckHDRSupport();
}

// The two checks are independent, so one call can log both warnings. Missing quality settings skip
// just the first.
void Camera::CheckHDRSupport()
{
    const QualitySettings* quality = GetQualitySettingsIfExists();
    if (quality && quality->GetCurrent().antiAliasing > 0 && GetRenderingPath() == 1)
        LogMessage(
            "HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera "
            "will render without HDR buffers. Disable Antialiasing in the Quality settings if you want "
            "to use HDR.",
            0, kSource, 1883, kLogModeWarning, GetInstanceID());
    if (!IsDefaultHDRFormatSupported())
        LogMessage("HDR RenderTexture format is not supported on this platform. This camera will render "
                   "without HDR buffers.",
                   0, kSource, 1885, kLogModeWarning, GetInstanceID());
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_RenderingPath < -1)
        m_RenderingPath = -1;
    if (m_RenderingPath > 2)
        m_RenderingPath = 2;
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

// Values 1 to 4 are already in the current form and return untouched, so calling this again
// changes nothing. Otherwise the skybox test comes first and wins over the stored number. After
// it, 256 becomes kDepthOnly, 16384 and 16640 become kSolidColor, 0 becomes kDontClear, and
// another value such as 7 becomes kSkybox.
void Camera::ConvertLegacyClearFlags()
{
    if (m_ClearFlags >= 1 && m_ClearFlags <= 4)
        return;
    const Skybox* skybox = GetGameObjectPtr() ? GetGameObjectPtr()->QueryComponent<Skybox>() : nullptr;
    const RenderSettings* settings = GetRenderSettingsPtr();
    if (skybox && skybox->GetEnabled() && settings && settings->GetSkyboxMaterial() != 0 && !m_Orthographic)
        m_ClearFlags = kSkybox;
    else if (m_ClearFlags == 256)
        m_ClearFlags = kDepthOnly;
    else if (m_ClearFlags == 16384 || m_ClearFlags == 16640)
        m_ClearFlags = kSolidColor;
    else if (m_ClearFlags == 0)
        m_ClearFlags = kDontClear;
    else
        m_ClearFlags = kSkybox;
}

void Camera::AddToManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->AddCamera(*this);
    UpdateImplicitAspect();
    // Restarts motion tracking from the current position, so no velocity is carried over from
    // before the camera was added.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f::zero;
}

void Camera::RemoveFromManager()
{
    // Flushes the culler while the camera is still registered. GetCuller creates one if none
    // exists yet.
    GetCuller().Flush();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCamera(*this);
}

void Camera::SetOrthographic(bool on)
{
    m_Orthographic = on;
    // Both flags are needed: the first rebuilds the projection, the second the product made from
    // it. The other setters of projection inputs do the same.
    m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::SetFieldOfView(float fov)
{
    m_FieldOfView = fov;
    m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::SetNear(float nearPlane)
{
    m_NearClip = nearPlane;
    m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::SetFar(float farPlane)
{
    m_FarClip = farPlane;
    m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
    // Later viewport or target changes leave this aspect alone until ResetAspect makes it implicit
    // again.
    m_ImplicitAspect = false;
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    // An active, enabled camera is removed and added again with the new depth in place. This also
    // flushes its culler and zeroes its velocity.
    if (IsActive() && GetEnabled())
    {
        RemoveFromManager();
        AddToManager();
    }
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    // From here GetWorldToCameraMatrix returns the given matrix as it is, and moving the transform
    // no longer changes the view.
    m_ImplicitWorldToCameraMatrix = false;
    m_WorldToCameraMatrix = matrix;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    // Field of view, aspect and clip distances no longer shape the projection after this, though
    // CalculateCullingParameters still reads the clip distances.
    m_ImplicitProjectionMatrix = false;
    m_ProjectionMatrix = matrix;
    m_DirtyWorldToClipMatrix = true;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    UpdateImplicitAspect();
}

// Converts pixels to fractions of the base rectangle: on an 800 by 600 target, (400, 0, 400, 600)
// becomes (0.5, 0, 0.5, 1). A base without area yields an empty viewport instead of a division by
// zero.
void Camera::SetScreenViewportRect(const Rectf& rect)
{
    const Rectf base = GetBaseRect();
    if (base.width > 0.0f && base.height > 0.0f)
        SetNormalizedViewportRect(Rectf(rect.x / base.width, rect.y / base.height, rect.width / base.width,
                                        rect.height / base.height));
    else
        SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.0f, 0.0f));
}

void Camera::SetTargetTexture(int renderTextureInstanceID)
{
    const int old = m_TargetTexture.instanceID;
    if (old == renderTextureInstanceID)
        return;
    m_TargetTexture.instanceID = renderTextureInstanceID;
    RenderManager* manager = GetRenderManagerPtr();
    if (IsAddedToManager() && manager)
    {
        // Read before the removal, which may change which camera is current.
        const bool wasCurrent = manager->GetCurrentCamera() == this;
        manager->RemoveCamera(*this);
        manager->AddCamera(*this);
        // The current role is given back only when going from one texture to another. A switch
        // from or to ID 0 leaves the choice to the manager.
        if (wasCurrent && old != 0 && renderTextureInstanceID != 0)
            manager->SetCurrentCamera(this);
    }
}

Vector3f Camera::GetPosition() const
{
    const Transform* transform = QueryComponent<Transform>();
    return transform ? transform->GetPosition() : Vector3f::zero;
}

// Rebuilds only when the view is implicit and dirty. Although const, it writes cached members, so
// calls on one camera from several threads need outside locking; the getters built on it share
// this rule.
const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    if (m_ImplicitWorldToCameraMatrix && m_DirtyWorldToCameraMatrix)
    {
        Matrix4x4f flip;
        // The transform looks along +Z but camera space looks along -Z, so a point 5 units ahead
        // ends up at z = -5. The inverse without scale keeps the object's scale out of the view.
        flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        const Transform* transform = QueryComponent<Transform>();
        const Matrix4x4f worldToLocal =
            transform ? transform->GetWorldToLocalMatrixNoScale() : Matrix4x4f::identity;
        m_WorldToCameraMatrix = flip * worldToLocal;
        m_DirtyWorldToCameraMatrix = false;
    }
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    if (m_ImplicitProjectionMatrix && m_DirtyProjectionMatrix)
    {
        // The orthographic size is half the height: size 100 with aspect 1.5 spans -150 to 150
        // across and -100 to 100 up.
        if (m_Orthographic)
            m_ProjectionMatrix.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect,
                                        -m_OrthographicSize, m_OrthographicSize, m_NearClip, m_FarClip);
        else
            m_ProjectionMatrix.SetPerspective(m_FieldOfView, m_Aspect, m_NearClip, m_FarClip);
        m_DirtyProjectionMatrix = false;
    }
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    // Reading the view or projection by itself clears that matrix's own flag. Whoever dirties one
    // must therefore also raise m_DirtyWorldToClipMatrix, or a stale product would be returned
    // here.
    if (m_DirtyWorldToClipMatrix || (m_ImplicitWorldToCameraMatrix && m_DirtyWorldToCameraMatrix) ||
        (m_ImplicitProjectionMatrix && m_DirtyProjectionMatrix))
    {
        m_WorldToClipMatrix = GetProjectionMatrix() * GetWorldToCameraMatrix();
        m_DirtyWorldToClipMatrix = false;
    }
    return m_WorldToClipMatrix;
}

namespace
{
// The inverse of source, made again only when source differs from the one it was last made from.
const Matrix4x4f& CachedInverse(const Matrix4x4f& source, Matrix4x4f& kept, Matrix4x4f& inverse, bool& has)
{
    // Compares the raw bytes, so 0.0 and -0.0 count as different, which costs an extra inversion
    // but never returns an outdated inverse.
    if (!has || std::memcmp(source.GetPtr(), kept.GetPtr(), sizeof(float) * 16) != 0)
    {
        Matrix4x4f::InvertFull(source, inverse);
        kept = source;
        has = true;
    }
    return inverse;
}
} // namespace

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    return CachedInverse(GetWorldToCameraMatrix(), m_CameraToWorldSource, m_CameraToWorldMatrix, m_HasCameraToWorld);
}

Matrix4x4f Camera::GetClipToWorldMatrix() const
{
    return CachedInverse(GetWorldToClipMatrix(), m_ClipToWorldSource, m_ClipToWorldMatrix, m_HasClipToWorld);
}

// Recovers the near distance from a projection set by hand, using the clip plane made of rows 2
// and 3. An implicit projection, or one with nonzero off-diagonal terms in its upper 3x3 part,
// returns the stored value instead.
float Camera::GetProjectionNear() const
{
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m_ImplicitProjectionMatrix || m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f ||
        m.Get(1, 2) != 0.0f || m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f)
        return m_NearClip;
    const Vector3f r2(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
    const Vector3f r3(m.Get(3, 0), m.Get(3, 1), m.Get(3, 2));
    // For near 1 and far 3 a perspective matrix has row 2 = (0, 0, -2, -3) and row 3 = (0, 0, -1,
    // 0), which gives 3 / 3 = 1.
    return -(m.Get(2, 3) + m.Get(3, 3)) / Magnitude(r3 + r2);
}

float Camera::GetProjectionFar() const
{
    const Matrix4x4f& m = GetProjectionMatrix();
    if (m_ImplicitProjectionMatrix || m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f ||
        m.Get(1, 2) != 0.0f || m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f)
        return m_FarClip;
    const Vector3f r2(m.Get(2, 0), m.Get(2, 1), m.Get(2, 2));
    const Vector3f r3(m.Get(3, 0), m.Get(3, 1), m.Get(3, 2));
    // Uses the difference of the rows where the near plane uses their sum. With the same matrix of
    // near 1 and far 3 this is 3 / 1 = 3.
    return (m.Get(3, 3) - m.Get(2, 3)) / Magnitude(r3 - r2);
}

// The full drawing area in pixels with its origin at zero; the window's own offset is dropped. A
// target texture whose size cannot be had gives a default Rectf, and without a manager 128 by 128
// is assumed.
Rectf Camera::GetBaseRect() const
{
    if (m_TargetTexture.instanceID != 0)
    {
        int width = 0, height = 0;
        if (GetRenderTextureSize(m_TargetTexture.instanceID, width, height))
            return Rectf(0.0f, 0.0f, float(width), float(height));
        return Rectf();
    }
    const RenderManager* manager = GetRenderManagerPtr();
    const Rectf window = manager ? manager->GetWindowRect() : Rectf(0.0f, 0.0f, 128.0f, 128.0f);
    return Rectf(0.0f, 0.0f, window.width, window.height);
}

// Scales the normalized viewport to pixels and clips it to the base. With a base 800 wide, x =
// -0.25 and width 1 run from -200 to 600, so the result starts at 0 and is 600 wide. A viewport
// wholly outside gets size 0, not a negative one.
Rectf Camera::GetPixelRect() const
{
    const Rectf base = GetBaseRect();
    const Rectf& vp = m_NormalizedViewPortRect;
    const Rectf r(vp.x * base.width, vp.y * base.height, vp.width * base.width, vp.height * base.height);
    Rectf out;
    out.x = r.x > 0.0f ? r.x : 0.0f;
    out.y = r.y > 0.0f ? r.y : 0.0f;
    const float right = r.x + r.width < base.width ? r.x + r.width : base.width;
    const float top = r.y + r.height < base.height ? r.y + r.height : base.height;
    out.width = right - out.x > 0.0f ? right - out.x : 0.0f;
    out.height = top - out.y > 0.0f ? top - out.y : 0.0f;
    return out;
}

Rectf Camera::GetRenderRectangle() const
{
    // While rendering into a texture other than the camera's own target, the whole of that texture
    // is used and the viewport is ignored. If its size cannot be had, the normal pixel rectangle
    // is returned.
    if (m_CurrentTargetTexture != 0 && m_CurrentTargetTexture != m_TargetTexture.instanceID)
    {
        int width = 0, height = 0;
        if (GetRenderTextureSize(m_CurrentTargetTexture, width, height))
            return Rectf(0.0f, 0.0f, float(width), float(height));
    }
    return GetPixelRect();
}

void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect();
    // A rect of zero width or height keeps the previous aspect, so the projection stays finite.
    if (rect.width > 0.0f && rect.height > 0.0f)
        m_Aspect = rect.width / rect.height;
    m_ImplicitAspect = true;
    m_DirtyProjectionMatrix = m_DirtyWorldToClipMatrix = true;
}

void Camera::UpdateImplicitAspect()
{
    if (m_ImplicitAspect)
        ResetAspect();
}

// The point is returned even when projection fails, so callers that care must pass canProject and
// test it.
Vector3f Camera::WorldToScreenPoint(const Vector3f& p, bool* canProject) const
{
    Vector3f out;
    const bool ok = CameraProject(p, GetCameraToWorldMatrix(), GetWorldToClipMatrix(),
                                  RectfToRectInt(GetPixelRect()), out);
    if (canProject)
        *canProject = ok;
    return out;
}

// Divides by the size of the pixel rectangle, so that must not be empty. With a rectangle at x =
// 100 and 400 wide, x = 300 gives 0.5; z passes through unchanged.
Vector3f Camera::ScreenToViewportPoint(const Vector3f& p) const
{
    const Rectf r = GetPixelRect();
    return Vector3f((p.x - r.x) / r.width, (p.y - r.y) / r.height, p.z);
}

Vector3f Camera::ViewportToScreenPoint(const Vector3f& p) const
{
    const Rectf r = GetPixelRect();
    return Vector3f(p.x * r.width + r.x, p.y * r.height + r.y, p.z);
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& p) const
{
    return ScreenToViewportPoint(WorldToScreenPoint(p));
}

Vector3f Camera::ScreenToWorldPoint(const Vector3f& p) const
{
    Vector3f out;
    CameraUnProject(p, GetCameraToWorldMatrix(), GetClipToWorldMatrix(), RectfToRectInt(GetPixelRect()), out);
    return out;
}

// Unprojects the pixel at two depths one unit apart and takes the normalized difference as the
// direction, so the ray starts at the near depth and not at the camera. If either step fails, the
// result is a ray from the camera's position along world +Z.
Ray Camera::ScreenPointToRay(const Vector2f& p) const
{
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Matrix4x4f clipToWorld = GetClipToWorldMatrix();
    const RectInt viewport = RectfToRectInt(GetPixelRect());
    Vector3f p1, p2;
    if (!CameraUnProject(Vector3f(p.x, p.y, m_NearClip), cameraToWorld, clipToWorld, viewport, p1) ||
        !CameraUnProject(Vector3f(p.x, p.y, m_NearClip + 1.0f), cameraToWorld, clipToWorld, viewport, p2))
        return Ray(GetPosition(), Vector3f(0.0f, 0.0f, 1.0f));
    return Ray(p1, Normalize(p2 - p1));
}

// Measures the distance between the two lower corners of the pixel rectangle, both unprojected at
// the far clip distance.
float Camera::GetFarPlaneWorldWidth() const
{
    const Rectf r = GetPixelRect();
    const Vector3f a = ScreenToWorldPoint(Vector3f(r.x, r.y, m_FarClip));
    const Vector3f b = ScreenToWorldPoint(Vector3f(r.x + r.width, r.y, m_FarClip));
    return Magnitude(b - a);
}

// Created on first use and owned by the camera, whose destructor deletes it.
Culler& Camera::GetCuller()
{
    if (!m_Culler)
        m_Culler = new Culler();
    return *m_Culler;
}

// Fills a fresh parameter set, so nothing from an earlier use of the object remains. Planes 4 and
// 5 are near and far, and base is the far plane's distance term before a clip distance is added.
void Camera::CalculateCullingParameters(bool useOcclusion, CullingParameters& out) const
{
    out = CullingParameters();
    out.worldToClipMatrix = GetWorldToClipMatrix();
    out.position = GetPosition();
    ExtractProjectionPlanes(out.worldToClipMatrix, out.cullingPlanes);
    float base;
    // With a view set by hand the extracted planes are kept, and base is worked back from the far
    // one. Otherwise near and far are rebuilt from the camera's axis and stored clip distances,
    // even if the projection was set by hand.
    if (!m_ImplicitWorldToCameraMatrix)
        base = out.cullingPlanes[5].distance - m_FarClip;
    else
    {
        const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
        const Vector3f p = cameraToWorld.GetPosition();
        const Vector3f f = -cameraToWorld.GetAxisZ();
        out.cullingPlanes[4].normal = f;
        // A point is inside when its dot product with the normal plus the distance is not
        // negative. For a camera at z = 10 looking along +Z with near 0.3 the term is -10.3, which
        // reaches zero at z = 10.3.
        out.cullingPlanes[4].distance = -Dot(f, p) - m_NearClip;
        out.cullingPlanes[5].normal = -f;
        base = -Dot(-f, p);
        out.cullingPlanes[5].distance = base + m_FarClip;
    }
    out.lodPosition = out.position;
    out.lodFieldOfView = m_FieldOfView;
    out.orthoSize = m_OrthographicSize;
    out.cameraPixelHeight = GetPixelRect().height;
    out.cullingPlaneCount = 6;
    out.cullingMask = m_CullingMask.m_Bits;
    out.isOrthographic = m_Orthographic;
    out.useOcclusionCulling = useOcclusion;
    // Spherical culling passes the distances on unchanged, zeros included.
    if (m_LayerCullSpherical)
    {
        for (int i = 0; i < 32; ++i)
            out.layerCullDistances[i] = m_LayerCullDistances[i];
        out.layerCull = kLayerCullSpherical;
    }
    else
    {
        // Each value can stand in for the far plane's distance term with the same normal. With
        // base 10 and far 1000, a layer distance of 50 gives 60, while 0 means no limit of its own
        // and gives 1010, the same as the far plane.
        for (int i = 0; i < 32; ++i)
            out.layerCullDistances[i] =
                base + (m_LayerCullDistances[i] != 0.0f ? m_LayerCullDistances[i] : m_FarClip);
        out.layerCull = kLayerCullPlanar;
    }
}
