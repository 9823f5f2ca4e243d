/*
 * Declares the light component, its shadow settings and its flare reference, with the
 * serialization templates that loading and saving instantiate. Light keeps two groups of fields:
 * settings that Transfer reads and writes, and runtime state derived from them by Precalc,
 * PrecalcSpot and RefreshWorldTransform. Getters return either group without recomputing, so they
 * are only as fresh as the last derivation. The registry links lights through a list node stored
 * inside the light itself.
 */
#pragma once

#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LinkedList.h"

class Light;

// A light's shadow settings; only the type matters here (as an importance factor).
struct ShadowSettings
{
    int m_Type;
    int m_Resolution;
    float m_Strength;
    // CheckConsistency keeps this in 0..10.
    float m_Bias;
    // CheckConsistency keeps this in 1..8.
    float m_Softness;
    // CheckConsistency keeps this in 0.1..5.
    float m_SoftnessFade;

    // Going through Reset keeps the default values in one place.
    ShadowSettings() { Reset(); }
    void Reset();
    static const char* GetTypeString() { return "ShadowSettings"; }
    // The struct holds plain numbers only, which is why Light::Transfer can leave it out of passes
    // that just remap references.
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The strings are the stored field names, so renaming one cuts it off from data saved
        // under the old name.
        transfer.Transfer(m_Type, "m_Type", 0x800);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }
};

// A lens flare asset reference (the flare class comes with the flare manager).
struct FlareRefTag
{
    static constexpr const char* kTypeName = "PPtr<Flare>";
};
typedef TypedObjectRef<FlareRefTag> FlareRef;

// A component that lights renderers: in the level's light registry while enabled on an active object.
class Light : public Behaviour
{
    REGISTER_DERIVED_CLASS(Light, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Light)

public:
    // Stored as plain integers by Transfer, so renumbering would change the type of lights already
    // saved.
    enum Type
    {
        kSpot = 0,
        kDirectional = 1,
        kPoint = 2,
        kArea = 3,
    };
    // Also stored as integers. CollectObjectLights turns the last two into +1000 and -1000 on the
    // light's importance.
    enum RenderMode
    {
        kRenderAuto = 0,
        kRenderImportant = 1,
        kRenderNotImportant = 2,
    };

    Light(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    static void InitializeClass();

    void TransformChanged();
    void SetIntensity(float value);
    void SetColor(const ColorRGBAf& color);
    void SetType(int type);
    void SetRange(float range);
    void SetSpotAngle(float angle);
    void SetCookieSize(float size);
    void SetCookie(int textureInstanceID);
    void SetRenderMode(int mode);
    // Read afresh whenever active lights are gathered, so nothing is derived here. A mask of 0
    // leaves the light out of that list entirely.
    void SetCullingMask(UInt32 mask) { m_CullingMask.m_Bits = mask; }
    void SetShadowType(int type);
    // Has an effect only while the actually-lightmapped flag is set; see
    // GetEffectiveLightmappingMode.
    void SetLightmapping(int mode) { m_Lightmapping = mode; }
    void SetActuallyLightmapped(bool on) { m_ActuallyLightmapped = on; }
    void SetDrawHalo(bool on);
    void SetFlare(int flareInstanceID);

    int GetType() const { return m_Type; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    float GetIntensity() const { return m_Intensity; }
    float GetRange() const { return m_Range; }
    float GetSpotAngle() const { return m_SpotAngle; }
    float GetCookieSize() const { return m_CookieSize; }
    int GetCookie() const { return m_Cookie.GetInstanceID(); }
    ShaderTexture* GetCookieTexture() const { return m_Cookie.Get(); }
    bool GetDrawHalo() const { return m_DrawHalo; }
    int GetRenderMode() const { return m_RenderMode; }
    UInt32 GetCullingMask() const { return m_CullingMask.m_Bits; }
    int GetShadowType() const { return m_Shadows.m_Type; }
    const ShadowSettings& GetShadows() const { return m_Shadows; }
    int GetLightmapping() const { return m_Lightmapping; }
    bool GetActuallyLightmapped() const { return m_ActuallyLightmapped; }
    int GetFlare() const { return m_Flare.instanceID; }

    int GetEffectiveLightmappingMode() const;
    bool IsValid() const;
    // Range 10 gives 0.25. The range must not be zero, which IsValid checks for point and spot
    // lights.
    float QuadraticAttenuation() const { return 25.0f / (m_Range * m_Range); }
    // Takes the squared distance, which spares a square root. With range 10, a distance of 5 gives
    // 1 / (1 + 6.25) = 0.138. Unlike LightAttenuationCurve it does not fade to zero: at full range
    // 1/26 is left.
    float AttenuationAt(float squaredDistance) const
    {
        return 1.0f / (1.0f + squaredDistance * 25.0f / (m_Range * m_Range));
    }
    // Already in the active color space and multiplied by the intensity, unlike GetColor.
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetSpotCotangent() const { return m_SpotCotangent; }
    float GetSpotRangeFactor() const { return m_SpotRangeFactor; }
    const Matrix4x4f& GetWorldToLightMatrix() const { return m_WorldToLight; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The transform's direction of (0, 0, 1).
    Vector3f GetForward() const;
    ShaderTexture* GetLightTexture() const { return m_LightTexture; }
    int GetLightKeyword() const { return m_LightKeyword; }
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }

    GfxVertexLight GetVertexLight() const;
    void SetupVertexLight(int index);
    // The "_LightMatrix0" value; false (nothing to write) for a directional light without cookie.
    bool GetLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    void SetLightKeyword() const;
    void SetLightColor(float fade) const;

    void Precalc();
    void PrecalcSpot();
    void UpdateHalo();
    void UpdateFlare();

    ListNode<Light>& GetRegistryNode() { return m_RegistryNode; }
    // Membership is read from the node itself, so no separate flag can fall out of step with the
    // list.
    bool IsInRegistry() const { return m_RegistryNode.IsInList(); }

protected:
    // Protected, so code outside the class hierarchy can neither delete a Light directly nor place
    // one on the stack.
    ~Light() override;

private:
    void RefreshWorldTransform();
    bool IsEnabledAndActive() const;

    // From here to m_Lightmapping the fields are serialized; they need matching entries in
    // Transfer and defaults in both the constructor and Reset.
    int m_Type;
    CameraColorRGBA m_Color;
    float m_Intensity;
    float m_Range;
    float m_SpotAngle;
    float m_CookieSize;
    ShadowSettings m_Shadows;
    TextureRef m_Cookie;
    bool m_DrawHalo;
    // Gates m_Lightmapping: while false, the effective mode is 0 for everything but area lights.
    bool m_ActuallyLightmapped;
    FlareRef m_Flare;
    int m_RenderMode;
    BitField m_CullingMask;
    int m_Lightmapping;

    // Constructed with this light as its data, which is how the registry gets from a node back to
    // the light.
    ListNode<Light> m_RegistryNode;
    // Matrix and position are cached by RefreshWorldTransform and can lag behind the transform
    // while the light is not added to the manager.
    Matrix4x4f m_WorldToLight;
    Vector3f m_WorldPosition;
    ColorRGBAf m_FinalColor;
    float m_SpotCotangent;
    float m_SpotRangeFactor;
    // Not owned: it points to the cookie, the built-in ramp or the render settings' spot cookie,
    // and can be null.
    ShaderTexture* m_LightTexture;
    int m_LightMatrixKind;
    int m_LightKeyword;
    // 0 means no halo exists.
    int m_HaloHandle;
    // -1 means no flare exists; 0 counts as a handle here.
    int m_FlareHandle;
    // Only meaningful while m_VertexLightCurrent is true.
    mutable GfxVertexLight m_CachedVertexLight;
    mutable bool m_VertexLightCurrent;
};

template <class TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // Passes that remap object references need just the cookie and the flare, so the plain values
    // are compiled out for them. The blocks are split to keep the fields in stored order, which
    // has to match between writing and reading.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Type, "m_Type", 0x800);
        transfer.Transfer(m_Color, "m_Color", 0x800);
        transfer.Transfer(m_Intensity, "m_Intensity");
        transfer.Transfer(m_Range, "m_Range", 0x800);
        transfer.Transfer(m_SpotAngle, "m_SpotAngle", 0x800);
        transfer.Transfer(m_CookieSize, "m_CookieSize");
        transfer.Transfer(m_Shadows, "m_Shadows");
    }
    transfer.Transfer(m_Cookie, "m_Cookie");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_DrawHalo, "m_DrawHalo", 0x800);
        transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped");
        // Pads the stream after the two bools so that the flare reference starts aligned.
        transfer.Align();
    }
    transfer.Transfer(m_Flare, "m_Flare");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_RenderMode, "m_RenderMode");
        transfer.Transfer(m_CullingMask, "m_CullingMask");
        transfer.Transfer(m_Lightmapping, "m_Lightmapping");
    }
}

// The attenuation curve the light attenuation texture holds (x: squared distance over squared range).
float LightAttenuationCurve(float x);
void RegisterClass_Light();
