/*
 * Declares the halo manager, the halo behaviour that feeds it and an empty camera behaviour. A
 * halo refers to its record by handle rather than by pointer, because records sit in a vector and
 * move as others come and go. The behaviour's colour and size are serialized; the manager's
 * records are not, and are built up again as halos are added.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <vector>

class Material;

// The level's halos: one record each, all drawn in one dynamic-buffer batch at render queue 3000.
class HaloManager : public LevelGameManager, public CameraRenderable
{
    REGISTER_DERIVED_CLASS(HaloManager, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(HaloManager)

public:
    // At most this many halos are drawn per camera (21 vertices each stays below 65536).
    static constexpr int kMaxHalos = 3120;
    // One leading centre, nine pairs of centre and ring point, and two trailing centres;
    // RenderHalos must write exactly this many for each halo drawn.
    static constexpr int kVerticesPerHalo = 21;

    // Inside HaloManager the name Halo means this record, not the behaviour class declared below.
    struct Halo
    {
        Vector3f position{0.0f, 0.0f, 0.0f};
        ColorRGBA32 color{0, 0, 0, 255};
        float size = 1.0f;
        int handle = 0;
        // A mask with the bit of the object's layer, tested against the camera's culling mask;
        // zero hides the halo from every camera.
        UInt32 layerBit = 1;
    };

    HaloManager(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    int AddHalo();
    void UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size,
                    UInt32 layerBit);
    void DeleteHalo(int handle);
    void RenderHalos(Camera& camera);
    void RenderRenderable(Camera& camera) override { RenderHalos(camera); }

    const std::vector<Halo>& GetHalos() const { return m_Halos; }
    static Material* GetMaterial();
    static void ReleaseMaterial();

protected:
    ~HaloManager() override;

private:
    // In ascending handle order. When there are more than kMaxHalos, the ones at the end are left
    // out, even if earlier ones are culled.
    std::vector<Halo> m_Halos;
    bool m_Registered = false;
};

template <class TransferFunction> void HaloManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

HaloManager* GetHaloManagerPtr();

// A halo of its own on a game object: a record in the halo manager while enabled on an active object.
class Halo : public Behaviour
{
    REGISTER_DERIVED_CLASS(Halo, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Halo)

public:
    Halo(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Sets the field alone; the manager's record keeps its colour until UpdateRecord copies the
    // new one.
    void SetColor(const ColorRGBA32& color) { m_Color = color; }
    void SetSize(float size) { m_Size = size; }
    const ColorRGBA32& GetColor() const { return m_Color; }
    float GetSize() const { return m_Size; }
    int GetHandle() const { return m_Handle; }

protected:
    ~Halo() override;

private:
    void UpdateRecord();

    ColorRGBA32 m_Color;
    float m_Size;
    // Zero while the halo has no record in the manager.
    int m_Handle = 0;
};

template <class TransferFunction> void Halo::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_Size, "m_Size", 0x800);
}

// A camera behaviour without fields of its own.
class HaloLayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(HaloLayer, Behaviour)
    DECLARE_OBJECT_SERIALIZE(HaloLayer)

public:
    HaloLayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    // Nothing is registered anywhere, so enabling or disabling the layer has no effect of its own.
    void AddToManager() override {}
    void RemoveFromManager() override {}

protected:
    ~HaloLayer() override {}
};

template <class TransferFunction> void HaloLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void RegisterClass_HaloManager();
void RegisterClass_Halo();
void RegisterClass_HaloLayer();
