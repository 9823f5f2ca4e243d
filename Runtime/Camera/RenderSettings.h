/*
 * Declares the settings object of a level and the template that reads and writes its fields.
 * Values reach the device through ApplyFog, ApplyHaloTexture and SetupAmbient, the first two also
 * by way of FinishLoading, which the setters use to apply everything anew. Textures and the skybox
 * are held as instance IDs or PPtr references and resolved when needed. The light registry lives
 * inside the object, so it shares its lifetime.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"

class ShaderTexture;

// The level's look: fog, ambient light, skybox, halo and flare strengths, halo texture, spot cookie, and
// the level's light registry.
class RenderSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(RenderSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(RenderSettings)

public:
    RenderSettings(MemLabelId label, ObjectCreationMode mode);

    // Serves both as the loading hook and as the way to apply changed settings again.
    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    static void InitializeClass();

    void ApplyFog();
    void ApplyHaloTexture();
    // Const because it changes the device's ambient colour and nothing in this object.
    void SetupAmbient() const;
    float CalcFogFactor(float distance) const;
    // The default cookie of spot lights without one; null when there is none.
    ShaderTexture* GetSpotCookie() const;

    // Hands out a reference into this object, which must not be kept beyond the life of the
    // settings.
    LightRegistry& GetLightRegistry() { return m_LightRegistry; }
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    bool GetUseFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    float GetFogDensity() const { return m_FogDensity; }
    int GetSkyboxMaterial() const { return m_SkyboxMaterial.GetInstanceID(); }
    int GetHaloTexture() const { return m_HaloTexture.instanceID; }
    // Gives the stored ID as it is, without the default that GetSpotCookie falls back to.
    int GetSpotCookieTexture() const { return m_SpotCookie.instanceID; }

    // Script setters: store, then apply everything again.
    void SetAmbientLight(const ColorRGBAf& c);
    void SetUseFog(bool on);
    void SetFogMode(int mode);
    void SetFogColor(const ColorRGBAf& c);
    void SetLinearFogStart(float v);
    void SetLinearFogEnd(float v);
    void SetFogDensity(float v);
    void SetHaloStrength(float v);
    void SetFlareStrength(float v);
    void SetSkyboxMaterial(int materialInstanceID);
    void SetHaloTexture(int textureInstanceID);
    void SetSpotCookie(int textureInstanceID);

protected:
    ~RenderSettings() override;

private:
    // Runtime state: Transfer leaves it out, so it is neither saved nor loaded.
    LightRegistry m_LightRegistry;
    CameraColorRGBA m_AmbientLight;
    float m_HaloStrength;
    float m_FlareStrength;
    bool m_Fog;
    // Kept while fog is off; ApplyFog sends 0 in its place then.
    int m_FogMode;
    CameraColorRGBA m_FogColor;
    float m_LinearFogStart;
    float m_LinearFogEnd;
    float m_FogDensity;
    Texture2DRef m_SpotCookie;
    Texture2DRef m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
};

// Runs for every kind of transfer, reading as well as writing. The order of the calls is the order
// of the fields in the data, and the strings are their saved names, so changing either affects
// existing levels.
template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A remap transfer deals with object references alone, so the plain values are compiled out
    // for it and just the skybox, halo texture and cookie remain.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Fog, "m_Fog", 0x800);
        // The bool takes a single byte; aligning here puts the colour that follows on an aligned
        // position.
        transfer.Align();
        transfer.Transfer(m_FogColor, "m_FogColor", 0x800);
        transfer.Transfer(m_FogMode, "m_FogMode", 0x800);
        transfer.Transfer(m_FogDensity, "m_FogDensity", 0x800);
        transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", 0x800);
        transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", 0x800);
        transfer.Transfer(m_AmbientLight, "m_AmbientLight", 0x800);
    }
    // Stands between the two value blocks, outside the condition, to keep its place in the field
    // order while still being visited by remap transfers.
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 0x800);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_HaloStrength, "m_HaloStrength");
        transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    }
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

RenderSettings* GetRenderSettingsPtr();
RenderSettings& GetRenderSettings();
void RegisterClass_RenderSettings();

