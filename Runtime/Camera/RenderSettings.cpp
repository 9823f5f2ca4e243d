/*
 * Stores the level's fog, ambient, halo, flare and cookie settings and pushes them to the graphics
 * device and the global shader properties. FinishLoading is the central step: it runs after
 * loading, and each setter stores its value and calls it again with mode 0. Ambient light and the
 * spot cookie stay out of that step; SetupAmbient and GetSpotCookie work them out when called.
 */
#include "Runtime/Camera/RenderSettings.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/Renamings.h"
#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_CLASS_FULL(RenderSettings, &RenderSettings::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)

namespace
{
// Remembers the default cookie for all RenderSettings objects. Keeping an ID instead of a pointer
// lets GetSpotCookie notice that the texture is gone and fetch it again.
int s_DefaultSpotCookie = 0;

int LightTextureB0ID()
{
    // The static local looks the name up on the first call and reuses the ID afterwards.
    static const int id = GetShaderPropertyID("_LightTextureB0");
    return id;
}

int HaloFalloffID()
{
    static const int id = GetShaderPropertyID("_HaloFalloff");
    return id;
}

ShaderTexture* ResolveTexture(int instanceID)
{
    return instanceID != 0 ? GetShaderTextureForInstanceID(instanceID) : nullptr;
}
} // namespace

void RenderSettings::InitializeClass()
{
    // Data saved with the field name m_Ambient still loads into m_AmbientLight.
    RegisterFieldRenaming("RenderSettings", "m_Ambient", "m_AmbientLight");
    // The built-in textures need the device (tools start the classes without one).
    if (IsGfxDevice())
        BuiltinTextures::Initialize();
}

RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode)
    : LevelGameManager(label, mode), m_AmbientLight(0.2f, 0.2f, 0.2f, 1.0f), m_HaloStrength(0.5f),
      m_FlareStrength(1.0f), m_Fog(false), m_FogMode(3), m_FogColor(0.5f, 0.5f, 0.5f, 1.0f),
      m_LinearFogStart(0.0f), m_LinearFogEnd(300.0f), m_FogDensity(0.01f)
{
}

RenderSettings::~RenderSettings() {}

RenderSettings* GetRenderSettingsPtr()
{
    return dynamic_cast<RenderSettings*>(GetManagerFromContext(ManagerContext::kRenderSettings));
}

RenderSettings& GetRenderSettings()
{
    return *GetRenderSettingsPtr();
}

// Returns null when there is no settings object, whereas GetRenderSettings dereferences the
// pointer and needs one to exist.
LightRegistry* GetLightRegistryPtr()
{
    RenderSettings* settings = GetRenderSettingsPtr();
    return settings ? &settings->GetLightRegistry() : nullptr;
}

void RenderSettings::Reset()
{
    Super::Reset();
    // These defaults repeat the constructor's, so a change to one set belongs in the other too.
    // The textures and the skybox are not touched here.
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_Fog = false;
    m_FogMode = 3;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Brings loaded values into range: a density of 2.5 becomes 1, a negative one 0. Flare
    // strength and the linear distances are left as they are.
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
}

void RenderSettings::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (Texture2D* attenuation = BuiltinTextures::GetAttenuationRampTexture())
        if (PropertySheet* global = GetGlobalProperties())
            global->SetTexture(FastPropertyName(LightTextureB0ID()), attenuation);
    ApplyFog();
    ApplyHaloTexture();
    if (GfxDevice* device = GetGfxDevicePtr())
        device->DisableLights(0);
    // Bit 0 of the mode skips the refresh of the lights. The setters pass 0, so each of them walks
    // all lights found and has them update halo and flare after the new values are stored.
    if ((mode & 1) == 0)
    {
        std::vector<Object*> lights;
        Object::FindObjectsOfClassSorted(Light::GetClassIDStatic(), &lights, false);
        for (Object* object : lights)
            if (Light* light = dynamic_cast<Light*>(object))
            {
                light->UpdateHalo();
                light->UpdateFlare();
            }
    }
}

void RenderSettings::ApplyFog()
{
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
        const float s = m_LinearFogStart, e = m_LinearFogEnd, d = m_FogDensity;
        // Each scalar fills all four components, so a shader can read it from whichever one it
        // likes.
        values.SetVectorParam(kShaderVecFogStart, Vector4f(s, s, s, s));
        values.SetVectorParam(kShaderVecFogEnd, Vector4f(e, e, e, e));
        values.SetVectorParam(kShaderVecFogDensity, Vector4f(d, d, d, d));
        const ColorRGBAf c = GammaToActiveColorSpace(m_FogColor);
        values.SetVectorParam(kShaderVecFogColor, Vector4f(c.r, c.g, c.b, c.a));
    }
    // Fog that is off is sent as mode 0, while m_FogMode keeps the chosen mode for when fog is
    // turned on again. This runs even without a device.
    SetSceneFogMode(m_Fog ? m_FogMode : 0);
}

void RenderSettings::ApplyHaloTexture()
{
    // An unset or unresolved halo texture falls back to the built-in falloff; if that is missing
    // too, the global property keeps its former value.
    ShaderTexture* halo = ResolveTexture(m_HaloTexture.instanceID);
    if (!halo)
        halo = BuiltinTextures::GetRadialFalloffTexture();
    if (halo)
        if (PropertySheet* global = GetGlobalProperties())
            global->SetTexture(FastPropertyName(HaloFalloffID()), halo);
}

void RenderSettings::SetupAmbient() const
{
    const ColorRGBAf c = GammaToActiveColorSpace(m_AmbientLight);
    // The device gets half of the converted colour, alpha included: a component of 0.2 is sent as
    // 0.1.
    const float ambient[4] = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f};
    GetGfxDevice().SetAmbient(ambient);
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // Squared exponential fog, where 0 is clear and 1 fully fogged. With density 0.01 at distance
    // 100, x is 1 and the result 1 - 1/e, about 0.63. The fog mode and the linear distances play
    // no part.
    const float x = distance * m_FogDensity;
    return 1.0f - std::exp(-(x * x));
}

ShaderTexture* RenderSettings::GetSpotCookie() const
{
    if (ShaderTexture* own = ResolveTexture(m_SpotCookie.instanceID))
        return own;
    ShaderTexture* remembered = ResolveTexture(s_DefaultSpotCookie);
    if (!remembered)
    {
        Object* soft = GetResourceManager().GetResource(ClassID(Texture2D), "Soft.psd");
        // A failed lookup stores 0, which resolves to null, so the next call tries the resource
        // again.
        s_DefaultSpotCookie = soft ? soft->GetInstanceID() : 0;
        remembered = ResolveTexture(s_DefaultSpotCookie);
    }
    return remembered;
}

namespace
{
// T is deduced from both arguments, so the field and the value must have exactly the same type.
template <class T> void StoreAndApply(RenderSettings& settings, T& field, const T& value)
{
    field = value;
    settings.FinishLoading(0);
}
} // namespace

void RenderSettings::SetAmbientLight(const ColorRGBAf& c)
{
    m_AmbientLight = c;
    FinishLoading(0);
}
void RenderSettings::SetUseFog(bool on)
{
    StoreAndApply(*this, m_Fog, on);
}
void RenderSettings::SetFogMode(int mode)
{
    StoreAndApply(*this, m_FogMode, mode);
}
void RenderSettings::SetFogColor(const ColorRGBAf& c)
{
    m_FogColor = c;
    FinishLoading(0);
}
void RenderSettings::SetLinearFogStart(float v)
{
    StoreAndApply(*this, m_LinearFogStart, v);
}
void RenderSettings::SetLinearFogEnd(float v)
{
    StoreAndApply(*this, m_LinearFogEnd, v);
}
void RenderSettings::SetFogDensity(float v)
{
    StoreAndApply(*this, m_FogDensity, v);
}
void RenderSettings::SetHaloStrength(float v)
{
    StoreAndApply(*this, m_HaloStrength, v);
}
void RenderSettings::SetFlareStrength(float v)
{
    StoreAndApply(*this, m_FlareStrength, v);
}
void RenderSettings::SetSkyboxMaterial(int id)
{
    m_SkyboxMaterial = PPtr<Material>(id);
    FinishLoading(0);
}
void RenderSettings::SetHaloTexture(int id)
{
    m_HaloTexture.instanceID = id;
    FinishLoading(0);
}
void RenderSettings::SetSpotCookie(int id)
{
    m_SpotCookie.instanceID = id;
    FinishLoading(0);
}
