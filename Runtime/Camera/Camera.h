#pragma once

#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <string>
#include <vector>

class Material;
class IntermediateRenderer;
class RenderLoop;
struct ImageFilter;
class Shader;

// A camera's render target, named by the instance ID of a render texture.
struct RenderTextureRef
{
    SInt32 instanceID = 0;
    static const char* GetTypeString() { return "PPtr<RenderTexture>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(instanceID);
    }
};

// The serialized forms of the camera's colour, rectangle and layer mask.
struct CameraColorRGBA : ColorRGBAf
{
    using ColorRGBAf::ColorRGBAf;
    CameraColorRGBA(const ColorRGBAf& c) : ColorRGBAf(c) {}
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(0x200000);
        transfer.Transfer(r, "r", 1);
        transfer.Transfer(g, "g", 1);
        transfer.Transfer(b, "b", 1);
        transfer.Transfer(a, "a", 1);
    }
};

struct CameraRectf : Rectf
{
    using Rectf::Rectf;
    CameraRectf(const Rectf& r) : Rectf(r) {}
    static const char* GetTypeString() { return "Rectf"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

struct BitField
{
    UInt32 m_Bits = 0xFFFFFFFFu;
    static const char* GetTypeString() { return "BitField"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", 0x400001);
    }
};

// One view of the scene: projection, viewport, clearing, layers and order among the cameras.
class Camera : public Behaviour
{
    REGISTER_DERIVED_CLASS(Camera, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Camera)

public:
    enum ClearFlags
    {
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4,
    };

    Camera(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();

    void SetOrthographic(bool on);
    void SetOrthographicSize(float size);
    void SetFieldOfView(float fov);
    void SetNear(float nearPlane);
    void SetFar(float farPlane);
    void SetAspect(float aspect);
    void SetCullingMask(UInt32 mask) { m_CullingMask.m_Bits = mask; }
    void SetClearFlags(UInt32 flags) { m_ClearFlags = flags; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    void SetDepth(float depth);
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void SetNormalizedViewportRect(const Rectf& rect);
    void SetScreenViewportRect(const Rectf& rect);
    void SetTargetTexture(int renderTextureInstanceID);
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    void SetHDR(bool on) { m_HDR = on; }
    void SetUseOcclusionCulling(bool on) { m_UseOcclusionCulling = on; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }

    bool GetOrthographic() const { return m_Orthographic; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    float GetFieldOfView() const { return m_FieldOfView; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetAspect() const { return m_Aspect; }
    UInt32 GetCullingMask() const { return m_CullingMask.m_Bits; }
    UInt32 GetClearFlags() const { return m_ClearFlags; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    float GetDepth() const { return m_Depth; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    int GetTargetTexture() const { return m_TargetTexture.instanceID; }
    // The stored rendering path (-1: the player's); GetRenderingPath gives the effective one.
    int GetStoredRenderingPath() const { return m_RenderingPath; }
    bool GetHDR() const { return m_HDR; }
    bool GetUseOcclusionCulling() const { return m_UseOcclusionCulling; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    bool IsImplicitWorldToCamera() const { return m_ImplicitWorldToCameraMatrix; }
    bool IsImplicitProjection() const { return m_ImplicitProjectionMatrix; }
    bool IsImplicitAspect() const { return m_ImplicitAspect; }
    void SetCurrentRenderTarget(int instanceID) { m_CurrentTargetTexture = instanceID; }

    Vector3f GetPosition() const;
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    Matrix4x4f GetClipToWorldMatrix() const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    Rectf GetPixelRect() const;
    Rectf GetRenderRectangle() const;
    void ResetAspect();
    void UpdateImplicitAspect();
    void ConvertLegacyClearFlags();
    // Warns when this camera cannot have HDR buffers; changes nothing.
    void CheckHDRSupport();

    Vector3f WorldToScreenPoint(const Vector3f& p, bool* canProject = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& p) const;
    Vector3f ScreenToViewportPoint(const Vector3f& p) const;
    Vector3f ViewportToScreenPoint(const Vector3f& p) const;
    Vector3f ScreenToWorldPoint(const Vector3f& p) const;
    Ray ScreenPointToRay(const Vector2f& p) const;
    float GetFarPlaneWorldWidth() const;

    Culler& GetCuller();
    VisibleNodes& GetVisibleNodes() { return m_VisibleNodes; }
    void CalculateCullingParameters(bool useOcclusion, CullingParameters& out) const;
    // Culls the scene into the visible list: a custom cull with the camera itself.
    void Cull();
    void MarkMatricesDirty();

    enum RenderFlags
    {
        kRenderFlagExplicit = 1,
        kRenderFlagSetRenderTarget = 2,
        kRenderFlagPrepareImageFilters = 4,
    };
    void Render(int flags, Shader* replacementShader = nullptr,
                const std::string& replacementTag = std::string());
    void StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag);
    void CustomCull(Camera& cullingCamera, bool force, bool useOcclusion);
    void SetupRender(int flags);
    void SetCameraShaderProps();
    void DoRender(bool isReplacementPass, Shader* replacementShader, const std::string& replacementTag);
    static void ClearViewport(UInt32 clearFlags, const Rectf& rect, const ColorRGBAf& color, bool hasSkybox,
                              float depth, int stencil);
    void UpdateDepthTextures();
    // Renders the visible list with the shader into a temporary texture held in the slot, published under
    // the property ID; nothing without a shader or a texture.
    void RenderDepthTexture(RenderTexture*& slot, Shader* shader, int format, const ColorRGBAf& clearColor,
                            int propertyID);
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    int GetRenderingPath() const;
    bool IsValidToRender() const;
    bool UsesImageEffects() const;
    bool RendersDirectlyToBackBuffer(bool usesImageEffects) const;
    void RenderFlaresAndObjects();
    void RenderGUILayer();
    // The image filters of the camera's render loop.
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);
    // One-frame renderers drawn by this camera only; the camera owns them and empties the list after each
    // render.
    std::vector<IntermediateRenderer*>& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    Material* GetSkyboxMaterial() const;
    void RenderSkybox();
    RenderLoop& GetRenderLoop();
    const Vector3f& GetVelocity() const { return m_Velocity; }
    bool IsHDRActive() const { return m_HDRActive; }
    int GetCurrentRenderTarget() const { return m_CurrentTargetTexture; }
    void GetLayerCullDistances(float out[32]) const;
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }

protected:
    ~Camera() override;

private:
    Rectf GetBaseRect() const;
    void WindowSizeHasChanged();

    UInt32 m_ClearFlags;
    CameraColorRGBA m_BackGroundColor;
    CameraRectf m_NormalizedViewPortRect;
    float m_NearClip;
    float m_FarClip;
    float m_FieldOfView;
    bool m_Orthographic;
    float m_OrthographicSize;
    float m_Depth;
    BitField m_CullingMask;
    int m_RenderingPath;
    RenderTextureRef m_TargetTexture;
    bool m_HDR;

    VisibleNodes m_VisibleNodes;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_Aspect;
    float m_LayerCullDistances[32];
    bool m_LayerCullSpherical;
    Culler* m_Culler;
    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    mutable bool m_DirtyWorldToCameraMatrix;
    mutable bool m_DirtyProjectionMatrix;
    mutable bool m_DirtyWorldToClipMatrix;
    // The inverses last made, with the matrices they were made from: a ray per touch inverts nothing new.
    mutable Matrix4x4f m_CameraToWorldMatrix, m_CameraToWorldSource;
    mutable Matrix4x4f m_ClipToWorldMatrix, m_ClipToWorldSource;
    mutable bool m_HasCameraToWorld = false, m_HasClipToWorld = false;
    bool m_ImplicitWorldToCameraMatrix;
    bool m_ImplicitProjectionMatrix;
    bool m_ImplicitAspect;
    bool m_UseOcclusionCulling;
    int m_CurrentTargetTexture;
    // The render texture this camera last rendered into, and the frame (not serialized).
    int m_LastRenderedTexture = 0;
    int m_LastRenderedFrame = -2;
    int m_DepthTextureMode;
    RenderLoop* m_RenderLoop = nullptr;
    bool m_HDRActive = false;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    std::vector<IntermediateRenderer*> m_IntermediateRenderers;
};

// Statically invokes the scripts' "CullAllTerrains" of class "Terrain" with the culling mask, when that
// class exists (the script host installs it).
void SetCullAllTerrainsFunction(void (*function)(UInt32 cullingMask));

// A device that draws only some frames (test tooling) says which frames' screen pictures are thrown away; none
// set: every frame is drawn.
void SetUndrawnFrameQuery(bool (*query)());
// Within a camera's render, on such a frame, into the camera's own render texture (not a temporary one) as it
// rendered the frame before: what it draws only feeds pictures nobody sees, so its draws may be left out.
bool IsRepeatedTextureRenderInProgress();

template <class TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_ClearFlags, "m_ClearFlags", 0x800);
        transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", 0x800);
        transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
        transfer.Transfer(m_NearClip, "near clip plane");
        transfer.Transfer(m_FarClip, "far clip plane");
        transfer.Transfer(m_FieldOfView, "field of view", 0x800);
        transfer.Transfer(m_Orthographic, "orthographic");
        transfer.Align();
        transfer.Transfer(m_OrthographicSize, "orthographic size");
        transfer.Transfer(m_Depth, "m_Depth");
        transfer.Transfer(m_CullingMask, "m_CullingMask");
        transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    }
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_HDR, "m_HDR");
        transfer.Align();
    }
}

void RegisterClass_Camera();
