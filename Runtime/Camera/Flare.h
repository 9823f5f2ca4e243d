#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <map>
#include <vector>

class Material;
class Texture;

// One image of a flare, placed along the line from the light (0) to the screen centre (1).
struct FlareElement
{
    SInt32 m_ImageIndex = 0;
    float m_Position = 0.0f;
    float m_Size = 10.0f;
    CameraColorRGBA m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ImageIndex, "m_ImageIndex");
        transfer.Transfer(m_Position, "m_Position");
        transfer.Transfer(m_Size, "m_Size");
        transfer.Transfer(m_Color, "m_Color");
        transfer.Transfer(m_UseLightColor, "m_UseLightColor");
        transfer.Transfer(m_Rotate, "m_Rotate");
        transfer.Transfer(m_Zoom, "m_Zoom");
        transfer.Transfer(m_Fade, "m_Fade");
        transfer.Align();
    }
};

struct FlareTextureRef
{
    SInt32 instanceID = 0;
    static const char* GetTypeString() { return "PPtr<Texture>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(instanceID);
    }
};

// A lens flare asset: its elements and the texture that holds all their images.
class Flare : public NamedObject
{
    REGISTER_DERIVED_CLASS(Flare, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Flare)

public:
    Flare(MemLabelId label, ObjectCreationMode mode);

    std::vector<FlareElement>& GetElements() { return m_Elements; }
    const std::vector<FlareElement>& GetElements() const { return m_Elements; }
    void SetTexture(int instanceID) { m_FlareTexture.instanceID = instanceID; }
    int GetTextureInstanceID() const { return m_FlareTexture.instanceID; }
    Texture* GetTexture() const;
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetUseFog(bool on) { m_UseFog = on; }
    bool GetUseFog() const { return m_UseFog; }

    // Image rectangle of an element's image in the texture's layout, inset by half a texel.
    static void GetImageRect(int layout, int image, float hu, float hv, float& uA, float& uB, float& vA,
                             float& vB);
    // Half of the texture's texel size (0 without texture); computed on first use.
    void GetHalfTexel(float& hu, float& hv);

protected:
    ~Flare() override;

private:
    std::vector<FlareElement> m_Elements;
    FlareTextureRef m_FlareTexture;
    int m_TextureLayout = 0;
    bool m_UseFog = true;
    float m_HalfTexelU = -1.0f;
    float m_HalfTexelV = -1.0f;
};

template <class TransferFunction> void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture");
    transfer.Transfer(m_TextureLayout, "m_TextureLayout");
    transfer.Transfer(m_Elements, "m_Elements");
    transfer.Transfer(m_UseFog, "m_UseFog");
    transfer.Align();
}

// The process's flaring lights: one slot each, faded per camera and drawn as screen-aligned quads.
class FlareManager
{
public:
    struct Slot
    {
        ColorRGBAf color{0.0f, 0.0f, 0.0f, 0.0f};
        Vector3f position{0.0f, 0.0f, 0.0f};
        int flare = 0;
        UInt32 layerBit = 0;
        UInt32 ignoreLayers = 0;
        float brightness = 0.0f;
        bool directional = false;
        bool used = false;
    };
    typedef std::map<int, std::vector<float>> Brightness;

    static FlareManager& Get();

    int AddFlare();
    void UpdateFlare(int index, int flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, UInt32 layerBit, UInt32 ignoreLayers);
    void DeleteFlare(int index);
    void RenderFlares();

    const std::vector<Slot>& GetSlots() const { return m_Slots; }
    // The brightness of every slot for a camera (by instance ID); null when it has none yet.
    const std::vector<float>* GetCameraBrightness(int cameraID) const;
    const Brightness& GetBrightness() const { return m_Brightness; }
    Material* GetMaterial() const { return m_Material; }
    void ReleaseMaterial();

private:
    FlareManager();
    void MakeMaterial();
    void UpdateVisibility(Camera& camera, std::vector<float>& brightness);
    void DrawFlare(Flare& flare, const Vector3f& p, float brightness, const ColorRGBAf& lightColor,
                   const ChannelAssigns& channels);
    void DropDestroyedCameras();

    Brightness m_Brightness;
    std::vector<Slot> m_Slots;
    Material* m_Material = nullptr;
};

// A camera behaviour: while enabled, the camera draws flares.
class FlareLayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(FlareLayer, Behaviour)
    DECLARE_OBJECT_SERIALIZE(FlareLayer)

public:
    FlareLayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}

protected:
    ~FlareLayer() override {}
};

template <class TransferFunction> void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void RegisterClass_Flare();
void RegisterClass_FlareLayer();
