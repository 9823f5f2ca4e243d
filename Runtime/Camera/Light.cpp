/*
 * Turns a light's stored settings into the state that rendering reads: a texture, a matrix kind, a
 * shader keyword, a final color and spot cone terms. Setters store a value and, where derived
 * state depends on it, run Precalc, which ends by updating the halo and flare. Changes that affect
 * brightness ranking are also passed to the light registry while the light is linked there. The
 * world matrix and position are cached copies, so RefreshWorldTransform has to run before anything
 * that reads them. The vertex light is cached too and rebuilt on demand once a change has cleared
 * its flag.
 */
#include "Runtime/Camera/Light.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderTexture.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/ComponentTransform.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS_FULL(Light, &Light::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(Light)

namespace
{
const char* const kLightSource = "Runtime/Camera/Light";

// Chosen in Precalc and switched on in GetLightMatrix. The last kind has no case there, so a
// directional light without cookie produces no matrix.
enum
{
    kLightMatrixSpot = 0,
    kLightMatrixPoint = 1,
    kLightMatrixDirectionalCookie = 2,
    kLightMatrixDirectional = 3,
};

// The static local looks the name up on the first call only; later calls return the stored id.
int LightTexture0ID()
{
    static const int id = GetShaderPropertyID("_LightTexture0");
    return id;
}
} // namespace

// A type of 0 means the registry gives no shadow bonus; any other value multiplies a directional
// light's score by 16.
void ShadowSettings::Reset()
{
    m_Type = 0;
    m_Resolution = -1;
    m_Strength = 1.0f;
    m_Bias = 0.05f;
    m_Softness = 4.0f;
    m_SoftnessFade = 1.0f;
}

float LightAttenuationCurve(float x)
{
    const float a = 1.0f / (1.0f + 25.0f * x);
    if (x < 0.64f)
        return a;
    if (x <= 1.0f)
        return a * (1.0f - (x - 0.64f) / 0.36f);
    return 0.0f;
}

void Light::InitializeClass()
{
    REGISTER_MESSAGE_VOID(Light, kOnTransformChanged, TransformChanged);
}

Light::Light(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Type(kPoint), m_Color(1.0f, 1.0f, 1.0f, 1.0f), m_Intensity(1.0f),
      m_Range(10.0f), m_SpotAngle(30.0f), m_CookieSize(10.0f), m_DrawHalo(false),
      m_ActuallyLightmapped(false), m_RenderMode(kRenderAuto), m_Lightmapping(1), m_RegistryNode(this),
      m_FinalColor(1.0f, 1.0f, 1.0f, 1.0f), m_SpotCotangent(1.0f), m_SpotRangeFactor(1.0f),
      m_LightTexture(nullptr), m_LightMatrixKind(kLightMatrixPoint), m_LightKeyword(kKeywordPoint),
      m_HaloHandle(0), m_FlareHandle(-1), m_VertexLightCurrent(false)
{
    // Replaces the placeholder 1.0 values with those of the 30 degree default. The texture and
    // final color wait for the first Precalc.
    PrecalcSpot();
}

Light::~Light()
{
    if (m_RegistryNode.IsInList())
    {
        // The registry must drop the light before its memory goes, since it may hold it as the
        // brightest directional. If the registry is already gone, the node is still unlinked
        // below.
        if (LightRegistry* registry = GetLightRegistryPtr())
            registry->RemoveLight(*this);
        m_RegistryNode.RemoveFromList();
    }
}

void Light::Reset()
{
    Super::Reset();
    m_Type = kPoint;
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    m_Shadows.Reset();
    m_Cookie = TextureRef();
    m_DrawHalo = false;
    m_ActuallyLightmapped = false;
    m_Flare = FlareRef();
    m_RenderMode = kRenderAuto;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Lightmapping = 1;
    // Only the cone terms are derived again here; texture, matrix kind, keyword and final color
    // follow at the next Precalc.
    PrecalcSpot();
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    if (ShaderTexture* cookie = m_Cookie.Get())
    {
        const bool cube = cookie->GetDimension() == kTexDimCUBE;
        // Point lights need a cube cookie and all other types need a non-cube one. A cube on a
        // spot light compares false with true, so the cookie is dropped.
        if ((m_Type == kPoint) != cube)
            m_Cookie = TextureRef();
        else if (m_Type == kSpot && cookie->GetDataWidth() != cookie->GetDataHeight())
        {
            LogMessage("Spotlight cookies must be square (width and height must be equal)", 0, kLightSource, 182,
                       kLogModeError, GetInstanceID());
            m_Cookie = TextureRef();
        }
    }
    m_Range = std::max(m_Range, 0.0f);
    // Keeps the half angle between 0.5 and 89.5 degrees, so neither the sine nor the cosine that
    // PrecalcSpot divides by can be zero.
    m_SpotAngle = std::clamp(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = std::max(m_CookieSize, 0.0f);
    m_Shadows.m_Bias = std::clamp(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = std::clamp(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = std::clamp(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
}

bool Light::IsEnabledAndActive() const
{
    return GetEnabled() && IsActive();
}

// Without a game object the previous cached matrix and position stay in place.
void Light::RefreshWorldTransform()
{
    if (GetGameObjectPtr())
    {
        m_WorldToLight = GetComponentWorldToLocalNoScale(*this);
        m_WorldPosition = GetComponentPosition(*this);
    }
}

Vector3f Light::GetForward() const
{
    return GetGameObjectPtr() ? GetComponentDirection(*this, Vector3f(0.0f, 0.0f, 1.0f))
                              : Vector3f(0.0f, 0.0f, 1.0f);
}

void Light::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if ((mode & 1) == 0 && IsEnabledAndActive())
    {
        // Must come first: the halo and flare updates below read the cached world position.
        RefreshWorldTransform();
        if (IsInRegistry())
            if (LightRegistry* registry = GetLightRegistryPtr())
                registry->UpdateBrightestDirectional(*this);
        UpdateHalo();
        UpdateFlare();
    }
    m_VertexLightCurrent = false;
    // Runs after the loaded fields are in place and updates the flare again, now with the final
    // color derived from them.
    Precalc();
}

// The transform is refreshed before the halo and flare are created, because it is not tracked
// while the light is not added to the manager.
void Light::AddToManager()
{
    RefreshWorldTransform();
    if (LightRegistry* registry = GetLightRegistryPtr())
        registry->AddLight(*this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    if (m_RegistryNode.IsInList())
    {
        if (LightRegistry* registry = GetLightRegistryPtr())
            registry->RemoveLight(*this);
        m_RegistryNode.RemoveFromList();
    }
    // The two handle types mark "none" differently, 0 for halos and -1 for flares. Both are reset
    // here even if the halo manager no longer exists, so a later AddToManager creates new ones.
    if (m_HaloHandle != 0)
        if (HaloManager* halos = GetHaloManagerPtr())
            halos->DeleteHalo(m_HaloHandle);
    m_HaloHandle = 0;
    if (m_FlareHandle != -1)
        FlareManager::Get().DeleteFlare(m_FlareHandle);
    m_FlareHandle = -1;
}

void Light::TransformChanged()
{
    if (IsAddedToManager())
    {
        RefreshWorldTransform();
        // Nothing in the final color depends on the transform; the call matters because it passes
        // the new position on to the halo and flare.
        Precalc();
    }
    m_VertexLightCurrent = false;
}

void Light::SetIntensity(float value)
{
    m_Intensity = std::clamp(value, 0.0f, 8.0f);
    m_VertexLightCurrent = false;
    Precalc();
    // Only this light's score changed, so comparing it with the current winner is enough. The
    // registry scans the full list itself if the winner got dimmer.
    if (IsInRegistry())
        if (LightRegistry* registry = GetLightRegistryPtr())
            registry->UpdateBrightestDirectional(*this);
}

void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_VertexLightCurrent = false;
    Precalc();
    if (IsInRegistry())
        if (LightRegistry* registry = GetLightRegistryPtr())
            registry->UpdateBrightestDirectional(*this);
}

void Light::SetType(int type)
{
    m_Type = type;
    m_VertexLightCurrent = false;
    Precalc();
    // The type decides whether the light can compete for brightest directional at all, so the
    // whole list is scanned again.
    if (IsInRegistry())
        if (LightRegistry* registry = GetLightRegistryPtr())
            registry->RecomputeBrightestDirectional();
}

void Light::SetRenderMode(int mode)
{
    m_RenderMode = mode;
    if (IsInRegistry())
        if (LightRegistry* registry = GetLightRegistryPtr())
            registry->RecomputeBrightestDirectional();
}

// No Precalc is needed, as no derived field reads the shadow type, but the registry's score does.
void Light::SetShadowType(int type)
{
    m_Shadows.m_Type = type;
    if (IsInRegistry())
        if (LightRegistry* registry = GetLightRegistryPtr())
            registry->RecomputeBrightestDirectional();
}

void Light::SetRange(float range)
{
    m_Range = std::max(range, 0.0f);
    m_VertexLightCurrent = false;
    Precalc();
}

void Light::SetSpotAngle(float angle)
{
    m_SpotAngle = std::clamp(angle, 1.0f, 179.0f);
    m_VertexLightCurrent = false;
    Precalc();
}

// The size is read directly when GetLightMatrix runs, so nothing has to be derived here.
void Light::SetCookieSize(float size)
{
    m_CookieSize = std::max(size, 0.0f);
}

void Light::SetCookie(int textureInstanceID)
{
    m_Cookie = TextureRef(textureInstanceID);
    // Having a cookie or not changes the texture, the matrix kind and the keyword together.
    Precalc();
}

void Light::SetDrawHalo(bool on)
{
    m_DrawHalo = on;
    UpdateHalo();
}

void Light::SetFlare(int flareInstanceID)
{
    m_Flare.instanceID = flareInstanceID;
    UpdateFlare();
}

// Area lights count as mode 2 regardless of settings, which keeps them out of the active light
// list. For other types the stored mode takes effect only once the light is flagged as actually
// lightmapped: a stored 1 without the flag yields 0.
int Light::GetEffectiveLightmappingMode() const
{
    if (m_Type == kArea)
        return 2;
    return m_ActuallyLightmapped ? m_Lightmapping : 0;
}

// CollectObjectLights skips lights that fail this test before it uses their range, which the
// attenuation formulas divide by.
bool Light::IsValid() const
{
    switch (m_Type)
    {
    case kSpot:
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    case kPoint:
        return m_Range >= 0.00000001f;
    default:
        return true;
    }
}

// Works on the half angle in radians. For 30 degrees h is 0.262, giving a cotangent of 3.732 and a
// range factor of 1.035. The factor is the length of the cone's slanted edge relative to its axis,
// so a range of 10 reaches 10.35 along the edge.
void Light::PrecalcSpot()
{
    const float h = m_SpotAngle * 0.5f / 360.0f * 2.0f * 3.14159265358979f;
    m_SpotCotangent = std::cos(h) / std::sin(h);
    m_SpotRangeFactor = 1.0f / std::cos(h);
}

void Light::Precalc()
{
    ShaderTexture* cookie = m_Cookie.Get();
    switch (m_Type)
    {
    case kDirectional:
        m_LightTexture = cookie;
        m_LightMatrixKind = cookie ? kLightMatrixDirectionalCookie : kLightMatrixDirectional;
        m_LightKeyword = cookie ? kKeywordDirectionalCookie : kKeywordDirectional;
        break;
    case kPoint:
        if (cookie)
            m_LightTexture = cookie;
        else
            m_LightTexture = BuiltinTextures::GetAttenuationRampTexture();
        m_LightMatrixKind = kLightMatrixPoint;
        m_LightKeyword = cookie ? kKeywordPointCookie : kKeywordPoint;
        break;
    case kSpot:
        m_LightTexture = cookie;
        // Without render settings the texture stays null, and SetLightColor then leaves the global
        // texture property alone.
        if (!m_LightTexture)
            if (const RenderSettings* settings = GetRenderSettingsPtr())
                m_LightTexture = settings->GetSpotCookie();
        m_LightMatrixKind = kLightMatrixSpot;
        m_LightKeyword = kKeywordSpot;
        break;
    // An area light keeps whatever texture, matrix kind and keyword were set before.
    default:
        break;
    }
    // The color space conversion comes before the intensity, so intensity scales the converted
    // color linearly, alpha included.
    const ColorRGBAf c = GammaToActiveColorSpace(m_Color);
    m_FinalColor = ColorRGBAf(c.r * m_Intensity, c.g * m_Intensity, c.b * m_Intensity, c.a * m_Intensity);
    PrecalcSpot();
    // These two come last because the flare is given the final color computed above.
    UpdateHalo();
    UpdateFlare();
}

GfxVertexLight Light::GetVertexLight() const
{
    GfxVertexLight out;
    out.type = m_Type;
    const Vector3f forward = GetForward();
    switch (m_Type)
    {
    case kSpot:
        out.position[0] = m_WorldPosition.x;
        out.position[1] = m_WorldPosition.y;
        out.position[2] = m_WorldPosition.z;
        out.spotDirection[0] = forward.x;
        out.spotDirection[1] = forward.y;
        out.spotDirection[2] = forward.z;
        out.spotAngle = m_SpotAngle;
        out.quadAtten = QuadraticAttenuation();
        break;
    // The position slot carries the forward direction here, and a spot angle of -1 marks a light
    // without a cone. Zero attenuation means no falloff with distance.
    case kDirectional:
        out.position[0] = forward.x;
        out.position[1] = forward.y;
        out.position[2] = forward.z;
        out.spotDirection[0] = 1.0f;
        out.spotDirection[1] = out.spotDirection[2] = 0.0f;
        out.spotAngle = -1.0f;
        out.quadAtten = 0.0f;
        break;
    case kPoint:
        out.position[0] = m_WorldPosition.x;
        out.position[1] = m_WorldPosition.y;
        out.position[2] = m_WorldPosition.z;
        out.spotDirection[0] = 1.0f;
        out.spotDirection[1] = out.spotDirection[2] = 0.0f;
        out.spotAngle = -1.0f;
        out.quadAtten = QuadraticAttenuation();
        break;
    // Only the type and color are filled in for an area light.
    case kArea:
        break;
    default:
        LogMessage("Unsupported light type", 0, kLightSource, 395, kLogModeError, GetInstanceID());
        break;
    }
    out.color[0] = m_FinalColor.r;
    out.color[1] = m_FinalColor.g;
    out.color[2] = m_FinalColor.b;
    out.color[3] = m_FinalColor.a;
    return out;
}

void Light::SetupVertexLight(int index)
{
    // Type, color, intensity, range, spot angle and transform changes clear the flag, so repeated
    // draws with an unchanged light reuse the same struct.
    if (!m_VertexLightCurrent)
    {
        m_CachedVertexLight = GetVertexLight();
        m_VertexLightCurrent = true;
    }
    GetGfxDevice().SetLight(index, m_CachedVertexLight);
}

bool Light::GetLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    Matrix4x4f scale;
    switch (m_LightMatrixKind)
    {
    case kLightMatrixSpot:
    {
        Matrix4x4f p;
        // Makes w grow with depth, so that dividing by it brings the cone's edge to 0.5. At 90
        // degrees the cotangent is 1, w is 2z, and an edge point with x = z gives 0.5.
        p.Get(3, 2) = 2.0f / m_SpotCotangent;
        p.Get(3, 3) = 0.0f;
        const float s = 1.0f / m_Range;
        scale.SetScale(Vector3f(s, s, s));
        out = p * scale * worldToLight;
        return true;
    }
    case kLightMatrixPoint:
    {
        // After this scale a point at full range has length 1, so its squared length is the input
        // LightAttenuationCurve expects.
        const float s = 1.0f / m_Range;
        scale.SetScale(Vector3f(s, s, s));
        out = scale * worldToLight;
        return true;
    }
    case kLightMatrixDirectionalCookie:
    {
        // Maps a square of the cookie's size, centered on the light, to 0..1. With size 10, x = -5
        // becomes 0 and x = 5 becomes 1; the zero z scale discards depth.
        Matrix4x4f translate;
        translate.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        const float s = 1.0f / m_CookieSize;
        scale.SetScale(Vector3f(s, s, 0.0f));
        out = translate * scale * worldToLight;
        return true;
    }
    default:
        return false;
    }
}

void Light::SetLightKeyword() const
{
    // Turns off the whole group first so that one light keyword remains. This relies on the
    // keyword values being contiguous from spot to point cookie.
    for (int k = kKeywordSpot; k <= kKeywordPointCookie; ++k)
        DisableShaderKeyword(k);
    EnableShaderKeyword(m_LightKeyword);
}

void Light::SetLightColor(float fade) const
{
    GfxDevice& device = GetGfxDevice();
    device.GetBuiltinParamValues().SetVectorParam(
        kShaderVecLightColor0,
        Vector4f(m_FinalColor.r * fade, m_FinalColor.g * fade, m_FinalColor.b * fade, m_FinalColor.a * fade));
    if (m_LightTexture)
        if (PropertySheet* global = GetGlobalProperties())
            global->SetTexture(FastPropertyName(LightTexture0ID()), m_LightTexture);
}

namespace
{
UInt32 LayerBitOf(const Component& component)
{
    const GameObject* go = component.GetGameObjectPtr();
    const unsigned layer = go ? go->GetLayer() : 0;
    // Layer 5 gives 32. Shifting by 32 or more is undefined, so such layers give an empty mask; a
    // component without game object counts as layer 0.
    return layer < 32 ? 1u << layer : 0u;
}
} // namespace

void Light::UpdateHalo()
{
    HaloManager* halos = GetHaloManagerPtr();
    if (m_DrawHalo && IsEnabledAndActive())
    {
        if (!halos)
            return;
        // Handle 0 means no halo. If adding one fails the handle stays 0 and the next update tries
        // again.
        if (m_HaloHandle == 0)
            m_HaloHandle = halos->AddHalo();
        if (m_HaloHandle == 0)
            return;
        const RenderSettings* settings = GetRenderSettingsPtr();
        const float s = settings ? settings->GetHaloStrength() : 0.5f;
        // Uses the raw color, not the final one. With strength 0.5, intensity 2 and alpha 1 the
        // factor is 1; a range of 10 gives a halo size of 5.
        const ColorRGBAf color = m_Color * (s * m_Intensity * m_Color.a);
        halos->UpdateHalo(m_HaloHandle, m_WorldPosition, ColorRGBA32(color), s * m_Range, LayerBitOf(*this));
    }
    else if (m_HaloHandle != 0)
    {
        if (halos)
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::UpdateFlare()
{
    if (m_Flare.instanceID != 0 && IsEnabledAndActive())
    {
        const bool directional = m_Type == kDirectional;
        // A directional light has no meaningful place, so its direction is passed in the position
        // argument and the flag tells the two apart.
        const Vector3f position = directional ? GetForward() : m_WorldPosition;
        FlareManager& flares = FlareManager::Get();
        if (m_FlareHandle == -1)
            m_FlareHandle = flares.AddFlare();
        const RenderSettings* settings = GetRenderSettingsPtr();
        flares.UpdateFlare(m_FlareHandle, m_Flare.instanceID, position, directional,
                           settings ? settings->GetFlareStrength() : 1.0f, m_FinalColor, LayerBitOf(*this),
                           6);
    }
    else if (m_FlareHandle != -1)
    {
        FlareManager::Get().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}
