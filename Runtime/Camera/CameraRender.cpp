/*
 * Culls and renders one camera, from the visibility list through depth textures, scene, image
 * filters and GUI to the return of pooled textures. CustomCull fills m_VisibleNodes, and Render
 * must follow it because the depth passes and the main pass both draw from that list. Within
 * Render, SetupRender chooses the target and loads matrices and shader values, then DoRender
 * clears and draws. StandaloneRender wraps cull and render for a call outside the normal camera
 * loop and puts the device state back afterwards. A global in-progress counter and a
 * repeated-render flag are raised and lowered by scope objects.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ComponentTransform.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/TextAssets/ScriptMapper.h"
#include <cmath>

namespace
{
// Stays null until a setter installs a function; CustomCull then skips terrain culling.
void (*s_CullAllTerrains)(UInt32) = nullptr;
// While this is null, no render counts as a repeat, because Render tests the pointer first.
bool (*s_UndrawnFrame)() = nullptr;
bool s_RepeatedTextureRender = false;

// The scope of a camera's render: whether it is the repeat of the frame before into the same texture.
struct RepeatedTextureScope
{
    // The old flag is saved before the body overwrites it, so renders can nest. If an outer render
    // set true and an inner one sets false, leaving the inner scope brings back true for the rest
    // of the outer render.
    explicit RepeatedTextureScope(bool repeated) : previous(s_RepeatedTextureRender)
    {
        s_RepeatedTextureRender = repeated;
    }
    ~RepeatedTextureScope() { s_RepeatedTextureRender = previous; }
    bool previous;
};

// A counter rather than a flag, because a cull or render may start inside another. The destructor
// lowers it on each way out of the scope, early returns included.
struct InProgress
{
    InProgress() { ++GetCullingOrRenderingInProgress(); }
    ~InProgress() { --GetCullingOrRenderingInProgress(); }
};

int ReflectionID()
{
    // The name is looked up on the first call and the ID reused from then on; the two
    // depth-texture IDs below work the same way.
    static const int id = GetShaderPropertyID("_Reflection");
    return id;
}

const QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = GetQualitySettingsIfExists();
    // The pointer refers to the settings' own entry and is null when no quality settings exist, so
    // callers test it and choose their own default.
    return quality ? &quality->GetCurrent() : nullptr;
}

bool MultisampledBackBuffer()
{
    const QualitySetting* quality = CurrentQuality();
    // Needs a quality level with more than one sample and device support for multisampled targets.
    // Without quality settings the answer is false.
    return quality && quality->antiAliasing > 1 && GetGraphicsCaps().hasMultiSampleRenderTargets;
}

int CameraDepthTextureID()
{
    static const int id = GetShaderPropertyID("_CameraDepthTexture");
    return id;
}

int CameraDepthNormalsTextureID()
{
    static const int id = GetShaderPropertyID("_CameraDepthNormalsTexture");
    return id;
}

// A shader of the name map that the device can run; null otherwise.
Shader* FindSupportedShader(const char* name)
{
    if (!ScriptMapperExists())
        return nullptr;
    Shader* shader = GetScriptMapper().FindShader(name);
    return shader && shader->IsSupported() ? shader : nullptr;
}

// Takes the slot by reference and nulls it in every case, even when the pool no longer exists, so
// a second call on the same slot does nothing.
void ReleaseToPool(RenderTexture*& slot)
{
    if (slot)
        if (RenderBufferManager* manager = GetRenderBufferManagerPtr())
            manager->ReleaseTempBuffer(slot);
    slot = nullptr;
}

// A finite ratio: 0 when the denominator is 0 (an orthographic camera may have near 0).
float SafeDivide(float a, float b)
{
    // The zero test handles 1 / 0, and the later finite test catches quotients that overflow: 1e30
    // / 1e-30 exceeds the float range and also becomes 0. Shader parameters built from this stay
    // usable.
    if (b == 0.0f)
        return 0.0f;
    const float r = a / b;
    return std::isfinite(r) ? r : 0.0f;
}
} // namespace

void SetCullAllTerrainsFunction(void (*function)(UInt32 cullingMask))
{
    s_CullAllTerrains = function;
}

void SetUndrawnFrameQuery(bool (*query)())
{
    s_UndrawnFrame = query;
}

bool IsRepeatedTextureRenderInProgress()
{
    return s_RepeatedTextureRender;
}

void Camera::GetLayerCullDistances(float out[32]) const
{
    for (int i = 0; i < 32; ++i)
        out[i] = m_LayerCullDistances[i];
}

RenderLoop& Camera::GetRenderLoop()
{
    // Created on first use. Code that only wants to ask a question, such as UsesImageEffects,
    // tests m_RenderLoop directly so that it doesn't create one.
    if (!m_RenderLoop)
        m_RenderLoop = CreateRenderLoop(*this);
    return *m_RenderLoop;
}

bool Camera::IsValidToRender() const
{
    // The viewport must have some size and overlap the unit square. With x = -0.5 and width = 0.5
    // the right edge is exactly 0, so it is rejected. Writing the test as a negated conjunction
    // also rejects NaN, since comparisons with NaN are false.
    const Rectf& r = m_NormalizedViewPortRect;
    if (!(r.width > 1e-5f && r.height > 1e-5f && r.x < 1.0f && r.x + r.width > 0.0f && r.y < 1.0f &&
          r.y + r.height > 0.0f))
        return false;
    if (!(m_NearClip < m_FarClip))
        return false;
    // Orthographic cameras may have a near plane of 0 or below, since nothing is divided by it;
    // only a size of almost 0 is refused. Its sign is free, as is that of the field of view.
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f;
    // Perspective needs a near plane in front of the eye and a field of view that isn't almost 0.
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 1e-6f;
}

int Camera::GetRenderingPath() const
{
    // -1 defers to the player settings, or to 1 when there are none. Paths 1 and 2 then end up as
    // 1 on a device with vertex programs and shader level 20, else as 0. So a camera set to 2 gets
    // 1 on a capable device. Other values pass through unchanged.
    int path = m_RenderingPath;
    if (path == -1)
        path = GetPlayerSettingsPtr() ? GetPlayerSettingsPtr()->renderingPath : 1;
    if (path == 1 || path == 2)
    {
        const GraphicsCaps& caps = GetGraphicsCaps();
        return caps.shaderCaps >= 20 && caps.hasVertexPrograms ? 1 : 0;
    }
    return path;
}

bool Camera::UsesImageEffects() const
{
    // A multisampled back buffer rules image effects out, whatever filters are attached.
    // SetupRender and RendersDirectlyToBackBuffer build on this answer.
    if (MultisampledBackBuffer())
        return false;
    return m_RenderLoop && m_RenderLoop->GetImageFilters().HasOpaqueFilters();
}

void Camera::AddImageFilter(const ImageFilter& filter)
{
    // Adding a filter creates the render loop if needed, while removing one doesn't: without a
    // loop there is no filter to remove.
    GetRenderLoop().GetImageFilters().AddImageFilter(filter);
}

void Camera::RemoveImageFilter(const ImageFilter& filter)
{
    if (m_RenderLoop)
        m_RenderLoop->GetImageFilters().RemoveImageFilter(filter.component, filter.callback);
}

bool Camera::RendersDirectlyToBackBuffer(bool usesImageEffects) const
{
    // Image effects and a target texture each need somewhere other than the screen to draw, so
    // they decide first. After that a multisampled back buffer is always drawn to directly.
    if (usesImageEffects || m_TargetTexture.instanceID != 0)
        return false;
    if (MultisampledBackBuffer())
        return true;
    // These two clear modes keep the colours already on screen, so the camera has to draw on top
    // of them in place.
    return m_ClearFlags == kDepthOnly || m_ClearFlags == kDontClear;
}

Material* Camera::GetSkyboxMaterial() const
{
    // The camera's own enabled skybox with a material, else the level's.
    if (GameObject* go = GetGameObjectPtr())
        if (const Skybox* skybox = go->QueryComponent<Skybox>())
            if (skybox->GetEnabled())
                if (Material* material = PPtr<Material>(skybox->GetMaterial()).Get())
                    return material;
    if (const RenderSettings* settings = GetRenderSettingsPtr())
        return PPtr<Material>(settings->GetSkyboxMaterial()).Get();
    return nullptr;
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags != kSkybox)
        return;
    if (Material* material = GetSkyboxMaterial())
        ::RenderSkybox(material, *this);
}

void Camera::CustomCull(Camera& cullingCamera, bool force, bool useOcclusion)
{
    if (m_Culler && m_Culler->IsCulling())
    {
        // A cull of this camera from inside its own cull: the culler refuses it (and says so); the outer
        // cull keeps the list it is filling.
        CullingParameters none;
        // Default parameters are enough, because the call is refused before they matter; returning
        // here also keeps the clear below from emptying the list in use.
        m_Culler->Cull(none, nullptr, m_VisibleNodes);
        return;
    }
    // Cleared before the validity test, so a camera that can't render ends with an empty list
    // instead of last frame's nodes.
    m_VisibleNodes.clear();
    if (!IsValidToRender())
        return;
    InProgress inProgress;
    // Sent before the parameters are computed, so changes a handler makes to the camera's position
    // or settings still count in this cull.
    SendMessage(kOnPreCull);
    CullingParameters parameters;
    // The view comes from cullingCamera, but the culler, the intermediate renderers and the
    // resulting list belong to this camera. Cull passes the camera itself for both roles.
    cullingCamera.CalculateCullingParameters(useOcclusion, parameters);
    if (parameters.cullingMask != 0 && s_CullAllTerrains)
        s_CullAllTerrains(parameters.cullingMask);
    // An inactive or disabled camera is left with an empty list unless force is set, as
    // StandaloneRender does.
    if ((IsActive() && GetEnabled()) || force)
        GetCuller().Cull(parameters, &m_IntermediateRenderers, m_VisibleNodes);
}

void Camera::Cull()
{
    CustomCull(*this, false, m_UseOcclusionCulling);
}

void Camera::SetCameraShaderProps()
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    const Vector3f position = GetPosition();
    values.SetVectorParam(kShaderVecWorldSpaceCameraPos, Vector4f(position.x, position.y, position.z, 0.0f));
    // Without a game object there is no transform to read, so both matrices fall back to identity.
    const bool attached = GetGameObjectPtr() != nullptr;
    const Matrix4x4f worldToLocal = attached ? GetComponentWorldToLocalNoScale(*this) : Matrix4x4f::identity;
    const Matrix4x4f localToWorld = attached ? GetComponentLocalToWorldNoScale(*this) : Matrix4x4f::identity;
    values.SetMatrixParam(0, worldToLocal);
    values.SetMatrixParam(1, localToWorld);

    const TimeManager* time = GetTimeManagerPtr();
    const float t = time ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
    const float pi = 3.14159265358979f;
    // Scaled copies of the time since level load: at t = 40 they are 2, 40, 80 and 120. Without a
    // time manager t is 0.
    values.SetVectorParam(kShaderVecTime, Vector4f(t / 20.0f, t, 2.0f * t, 3.0f * t));
    values.SetVectorParam(kShaderVecSinTime,
                          Vector4f(std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t)));
    values.SetVectorParam(kShaderVecCosTime,
                          Vector4f(std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t)));
    // The remainder keeps each value below pi however long the level has run; t = 4 gives about
    // 0.858 in the first component.
    values.SetVectorParam(kShaderVecPiTime, Vector4f(std::fmod(t, pi), std::fmod(2.0f * t, pi),
                                                     std::fmod(3.0f * t, pi), std::fmod(4.0f * t, pi)));

    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    // The first component is -1 while the device's render target is flipped, so this has to be
    // filled after the target is bound. SetupRender keeps that order.
    values.SetVectorParam(kShaderVecProjectionParams,
                          Vector4f(device.IsRenderTargetFlipped() ? -1.0f : 1.0f, nearPlane, farPlane,
                                   SafeDivide(1.0f, farPlane)));
    const Rectf pixel = GetPixelRect();
    // The last two hold 1 plus the size of a pixel: a width of 800 gives 1.00125. A width of 0
    // gives 1.
    values.SetVectorParam(kShaderVecScreenParams,
                          Vector4f(pixel.width, pixel.height, 1.0f + SafeDivide(1.0f, pixel.width),
                                   1.0f + SafeDivide(1.0f, pixel.height)));
    // far / near is infinite for an orthographic camera with near 0: such a camera has no depth
    // linearisation, and the values stay finite (0).
    const float farOverNear = SafeDivide(farPlane, nearPlane);
    // With near 1 and far 100 the four values are -99, 100, -0.99 and 1. A shader's 1 / (x * depth
    // + y) then runs from 0.01 at depth 0 to 1 at depth 1, which is distance as a fraction of far.
    const float x = nearPlane != 0.0f ? 1.0f - farOverNear : 0.0f;
    values.SetVectorParam(kShaderVecZBufferParams, Vector4f(x, farOverNear, SafeDivide(x, farPlane),
                                                            SafeDivide(farOverNear, farPlane)));
    float grey = 0.5f;
    // Middle grey in the active space: 0.5 becomes about 0.214 in linear space, while alpha stays
    // 0.5.
    if (GetActiveColorSpace() == kLinearColorSpace)
        grey = SRGBToLinear(grey);
    values.SetVectorParam(kShaderVecColorSpaceGrey, Vector4f(grey, grey, grey, 0.5f));

    // Negates z before the camera's local-to-world transform is applied; the order of the product
    // matters, as the flip belongs to camera space.
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    if (PropertySheet* global = GetGlobalProperties())
        global->SetMatrix(FastPropertyName(ReflectionID()), localToWorld * flip);
}

void Camera::SetupRender(int flags)
{
    const bool usesEffects = UsesImageEffects();
    // Runs before the filters are asked for their scene target below. Depth passes and
    // replacement-shader renders leave the flag out and so don't prepare the filters.
    if (flags & kRenderFlagPrepareImageFilters)
        GetRenderLoop().GetImageFilters().Prepare(usesEffects, m_HDR && m_HDRActive);
    const bool direct = RendersDirectlyToBackBuffer(usesEffects);
    RenderTexture* sceneTarget =
        !direct && m_RenderLoop ? m_RenderLoop->GetImageFilters().GetSceneTarget() : nullptr;
    // Three cases in order: 0 for the screen, the filters' intermediate target if they have one,
    // else the camera's own texture, whose ID may itself be 0.
    m_CurrentTargetTexture = direct        ? 0
                             : sceneTarget ? sceneTarget->GetInstanceID()
                                           : m_TargetTexture.instanceID;
    RenderManager* manager = GetRenderManagerPtr();
    const RectInt pixelViewport = RectfToRectInt(GetPixelRect());
    if (manager)
        manager->SetCurrentViewport(pixelViewport);
    GfxDevice& device = GetGfxDevice();
    // Without this flag the bound target and viewport are kept and only matrices and shader values
    // are refreshed. The depth passes rely on that, having bound their own texture, and so does
    // StandaloneRender when it reinstates the previous camera.
    if (flags & kRenderFlagSetRenderTarget)
    {
        RectInt viewport;
        if (m_CurrentTargetTexture == 0)
        {
            RenderTexture::SetActive(nullptr);
            viewport = pixelViewport;
        }
        else
        {
            if (sceneTarget)
                RenderTexture::SetActive(sceneTarget);
            else
                SetActiveRenderTextureID(m_CurrentTargetTexture);
            viewport = RectfToRectInt(GetRenderRectangle());
        }
        // The flip looks at the active render texture, so it has to come after SetActive.
        const RectInt flipped = FlipRectForDevice(device, viewport);
        device.SetViewport(flipped.x, flipped.y, flipped.width, flipped.height);
    }
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix().GetPtr());
    SetCameraShaderProps();
    const QualitySetting* quality = CurrentQuality();
    const int hdrFormat = device.GetDefaultHDRRenderTextureFormat();
    // The range test guards the array index that follows. Any antialiasing in the quality level
    // turns HDR off; missing quality settings don't.
    m_HDRActive = hdrFormat >= 0 && hdrFormat < kRenderTextureFormatCount &&
                  GetGraphicsCaps().supportsRenderTextureFormat[hdrFormat] &&
                  (!quality || quality->antiAliasing == 0);
}

// The rectangle is given in the camera's orientation and is flipped here for the device, so
// callers must not flip it themselves.
void Camera::ClearViewport(UInt32 clearFlags, const Rectf& rect, const ColorRGBAf& color, bool hasSkybox,
                           float depth, int stencil)
{
    UInt32 mask;
    switch (clearFlags)
    {
    case kDepthOnly:
        mask = 6;
        break;
    case kDontClear:
        return;
    case kSkybox:
        // If a skybox will cover the background, the mask equals that of a depth-only clear. If
        // there is none to draw, the mask becomes the full 7, as in the default case, so the
        // background colour is still used.
        mask = hasSkybox ? 6 : 7;
        break;
    default:
        mask = 7;
        break;
    }
    GfxDevice& device = GetGfxDevice();
    const RectInt r = FlipRectForDevice(device, RectfToRectInt(rect));
    // Scissoring limits the clear to this camera's part of the target, which matters when several
    // cameras share one. It is switched off again at the end so later draws aren't cut.
    device.SetScissorRect(r.x, r.y, r.width, r.height);
    const float c[4] = {color.r, color.g, color.b, color.a};
    const int64_t start = GetGfxHostTicks();
    device.Clear(mask, c, depth, stencil);
    device.GetFrameStats().clearTicks += GetGfxHostTicks() - start;
    device.DisableScissor();
}

void Camera::DoRender(bool isReplacementPass, Shader* shader, const std::string& tag)
{
    // Tested before either message is sent, so OnPreRender and OnPostRender come as a pair or not
    // at all. Replacement passes send neither.
    if (!IsValidToRender())
        return;
    if (!isReplacementPass)
        SendMessage(kOnPreRender);
    GfxDevice& device = GetGfxDevice();
    const RenderTexture* active = RenderTexture::GetActive();
    // sRGB writing is on only around the clear. It follows the active texture's own setting, or
    // the colour space when drawing to the screen.
    device.SetSRGBWrite(active ? active->GetSRGB() : GetActiveColorSpace() == kLinearColorSpace);
    // A replacement shader counts as having no skybox, even if a material is set, so the clear
    // uses the background colour.
    ClearViewport(m_ClearFlags, GetRenderRectangle(), GammaToActiveColorSpace(m_BackGroundColor),
                  !shader && GetSkyboxMaterial() != nullptr, 1.0f, 0);
    device.SetSRGBWrite(false);
    if (!shader)
        GetRenderLoop().Run(GetRenderingPath(), m_VisibleNodes);
    else
        RenderSceneWithReplacementShader(m_VisibleNodes, *shader, tag);
    device.SetNormalizationBackface(0, false);
    if (!isReplacementPass)
        SendMessage(kOnPostRender);
}

void Camera::UpdateDepthTextures()
{
    // Turned off before any early return, so a camera without a depth texture doesn't inherit the
    // keyword from the camera rendered before it.
    DisableShaderKeyword(kKeywordSoftParticlesOn);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (m_DepthTextureMode == 0 || !RenderTexture::IsEnabled() || caps.shaderCaps < 20 ||
        !caps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    const QualitySetting* quality = CurrentQuality();
    // Soft particles need the depth texture itself, so the mode's bit 1 must be set as well as the
    // quality option.
    if (quality && quality->softParticles && (m_DepthTextureMode & 1))
        EnableShaderKeyword(kKeywordSoftParticlesOn);
    if (!IsValidToRender())
        return;
    // The mode is a set of bits: 1 asks for depth, 2 for depth with normals, and 3 for both, each
    // in its own pass over the visible nodes.
    if (m_DepthTextureMode & 1)
        RenderDepthTexture(m_DepthTexture, FindSupportedShader("Hidden/Camera-DepthTexture"), kRTFormatDepth,
                           ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), CameraDepthTextureID());
    if (m_DepthTextureMode & 2)
        RenderDepthTexture(m_DepthNormalsTexture, FindSupportedShader("Hidden/Camera-DepthNormalTexture"),
                           kRTFormatARGB32, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), CameraDepthNormalsTextureID());
    // The passes leave their own texture bound. Going back to the screen keeps a main render that
    // doesn't set its target from drawing into a depth texture.
    if (m_DepthTextureMode & 3)
        RenderTexture::SetActive(nullptr);
}

void Camera::RenderDepthTexture(RenderTexture*& slot, Shader* shader, int format, const ColorRGBAf& clearColor,
                                int propertyID)
{
    if (!shader)
        return;
    // A texture left from an earlier render goes back first; the slot is overwritten on the next
    // line and the old one would otherwise never return to the pool.
    ReleaseToPool(slot);
    slot = GetRenderBufferManager().GetTempBuffer(-1, -1, 1, format, false, false, 1);
    // With no buffer the pass is dropped and the global property keeps its previous value.
    if (!slot)
        return;
    RenderTexture::SetActive(slot);
    GfxDevice& device = GetGfxDevice();
    const float c[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    device.Clear(7, c, 1.0f, 0);
    // Loads this camera's matrices and shader values without changing the target just bound and
    // cleared.
    SetupRender(0);
    {
        InProgress inProgress;
        RenderSceneWithReplacementShader(m_VisibleNodes, *shader, "RenderType");
    }
    device.SetNormalizationBackface(0, false);
    // Published only after drawing, for the shaders of the main pass to read. The texture must
    // stay out of the pool until Render releases it at the end.
    if (PropertySheet* global = GetGlobalProperties())
        global->SetTexture(FastPropertyName(propertyID), slot);
}

void Camera::RenderFlaresAndObjects()
{
    // Flares need an enabled flare layer on the same game object; the OnRenderObject step below
    // runs with or without one.
    if (const GameObject* go = GetGameObjectPtr())
        if (const Behaviour* layer = static_cast<Behaviour*>(go->QueryComponentExactClass(CLASS_FlareLayer)))
            if (layer->GetEnabled())
                FlareManager::Get().RenderFlares();
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->InvokeOnRenderObject();
}

void Camera::RenderGUILayer()
{
    GUILayer* layer = QueryComponent<GUILayer>();
    if (layer && layer->GetEnabled())
        layer->RenderGUILayer();
}

void Camera::Render(int flags, Shader* shader, const std::string& tag)
{
    if (!IsValidToRender())
        return;
    const bool explicitShader = shader != nullptr;
    const TimeManager* time = GetTimeManagerPtr();
    // Into its own texture (no temporary one) as the frame before, on a frame whose screen is thrown away.
    const int frame = time ? time->GetFrameCount() : 0;
    const int texture = m_TargetTexture.instanceID;
    const RenderBufferManager* buffers = GetRenderBufferManagerPtr();
    // For example, a camera that drew into its texture on frame 10 is a repeat on frame 11 but not
    // on frame 12. The query function is called last, only once the cheaper tests have passed.
    const bool repeated = s_UndrawnFrame && texture != 0 && texture == m_LastRenderedTexture &&
                          frame == m_LastRenderedFrame + 1 && !(buffers && buffers->IsTaken(texture)) &&
                          s_UndrawnFrame();
    // Updated after the comparison above, which needs the values of the previous render.
    m_LastRenderedTexture = texture;
    m_LastRenderedFrame = frame;
    RepeatedTextureScope scope(repeated);
    {
        InProgress inProgress;
        const Vector3f position = GetPosition();
        const float inverseDelta = time ? time->GetInvDeltaTime() : 0.0f;
        // Units per second: a move of 0.1 at 50 frames per second gives 5. Without a time manager
        // the velocity is 0.
        m_Velocity = (position - m_LastPosition) * inverseDelta;
        m_LastPosition = position;
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->SetCurrentCamera(this);
        // Must precede the main SetupRender, since it loads device state for its own passes and
        // ends with the screen as the target.
        UpdateDepthTextures();
        SetupRender(flags | (shader ? 0 : kRenderFlagPrepareImageFilters));
        DoRender(explicitShader, shader, tag);
        // Checked after drawing, because a handler called during the render may have disabled the
        // camera. Explicit renders finish regardless, as they are allowed on a disabled camera.
        const bool skipPost = (flags & kRenderFlagExplicit) == 0 && !GetEnabled();
        if (!skipPost)
        {
            if (!shader)
            {
                RenderFlaresAndObjects();
                // Filters run after flares and render-object callbacks, so their input includes
                // both.
                GetRenderLoop().RenderImageFilters(m_TargetTexture.instanceID, false);
            }
            // From here the camera counts as drawing into its own target instead of the filters'
            // intermediate one; the GUI layer therefore comes after this.
            m_CurrentTargetTexture = m_TargetTexture.instanceID;
            if (!shader)
                RenderGUILayer();
        }
        else
            m_CurrentTargetTexture = m_TargetTexture.instanceID;
    }
    // Intermediate renderers last for one render and have to be submitted again for the next.
    IntermediateRenderers::Clear(m_IntermediateRenderers, 0);
    GetRenderLoop().ReleaseTemporaryTextures();
    // Released last, because the main pass and the filters may still sample the depth textures.
    ReleaseToPool(m_DepthTexture);
    ReleaseToPool(m_DepthNormalsTexture);
}

void Camera::StandaloneRender(int flags, Shader* shader, const std::string& tag)
{
    // Renderers enabled or made this frame join the scene before it is culled.
    CallHook(GetPlayerHooks().renderers.updateAllRenderers);
    GfxDevice& device = GetGfxDevice();
    int viewport[4];
    device.GetViewport(viewport);
    const int savedTarget = GetActiveRenderTextureID();
    RenderManager* manager = GetRenderManagerPtr();
    // Kept as an ID, not a pointer: if a handler destroys that camera during this render, the
    // lookup below gives null instead of a dangling pointer.
    const int savedCamera =
        manager && manager->GetCurrentCamera() ? manager->GetCurrentCamera()->GetInstanceID() : 0;
    // Full copies, since the device's own matrices are overwritten by the render.
    const Matrix4x4f view(device.GetViewMatrix());
    const Matrix4x4f world(device.GetWorldMatrix());
    const Matrix4x4f projection(device.GetProjectionMatrix());

    if (manager)
        manager->SetCurrentCamera(this);
    UpdateImplicitAspect();
    // Forced, so a disabled camera can still be rendered on request. This refills m_VisibleNodes
    // for the render below.
    CustomCull(*this, true, m_UseOcclusionCulling);
    Render(flags | kRenderFlagExplicit, shader, tag);

    if (manager)
    {
        Camera* previous = savedCamera ? dynamic_cast<Camera*>(PPtr<Object>(savedCamera).Get()) : nullptr;
        manager->SetCurrentCamera(previous);
        // Reloads the previous camera's shader values, such as its position and projection
        // parameters. It also writes the device's matrices, so the saved ones have to be put back
        // after it.
        if (previous)
            previous->SetupRender(0);
    }
    SetActiveRenderTextureID(savedTarget);
    device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    device.SetViewMatrix(view.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
    device.SetProjectionMatrix(projection);
}
