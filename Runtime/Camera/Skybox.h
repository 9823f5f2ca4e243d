#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"

class Camera;
class Material;

// A camera behaviour: while enabled, the camera's skybox is drawn with its own material instead of the
// level's.
class Skybox : public Behaviour
{
    REGISTER_DERIVED_CLASS(Skybox, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Skybox)

public:
    Skybox(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}

    int GetMaterial() const { return m_Material.GetInstanceID(); }
    void SetMaterial(int materialInstanceID) { m_Material.SetInstanceID(materialInstanceID); }

protected:
    ~Skybox() override {}

private:
    PPtr<Material> m_Material;
};

template <class TransferFunction> void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
}

void RegisterClass_Skybox();

// The 24 skybox cube vertices (x, y, z, u, v), six faces of four.
extern const float kSkyboxVertices[24][5];

// Draws the cube around the camera at the far end of the depth range with the material's first subshader:
// face i with pass i when it has exactly six passes, the whole cube per pass otherwise.
void RenderSkybox(Material* material, const Camera& camera);
