/*
 * Declares the component that holds levels of detail as serialized data and, at run time, the
 * renderers claimed from them. The levels name renderers by reference; registration resolves these
 * to pointers and enters the group in the manager, which keeps its own copy of the distances
 * derived from size and heights. Edits to the data therefore reach culling through a new
 * registration or a manager update, not through the setters themselves.
 */
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <vector>

// Groups the renderers of one object into up to eight levels of detail.
class LODGroup : public Component
{
    REGISTER_DERIVED_CLASS(LODGroup, Component)
    DECLARE_OBJECT_SERIALIZE(LODGroup)

public:
    struct LODRenderer
    {
        // Kept as a reference and resolved when renderers are assigned; an entry that yields no
        // renderer is skipped there.
        RendererRef renderer;
        static const char* GetTypeString() { return "LODRenderer"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(renderer, "renderer");
        }
    };
    struct LOD
    {
        // The level is used until the group's relative height falls to this value. For size 2 and
        // height 0.5 the manager stores the distance 2 / 0.5 = 4.
        float screenRelativeHeight = 0.0f;
        std::vector<LODRenderer> renderers;
        static const char* GetTypeString() { return "LOD"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            // A pass that remaps references has no use for plain numbers, but must still walk the
            // renderer list below.
            if constexpr (!TransferFunction::IsRemapPPtrTransfer())
                transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
            transfer.Transfer(renderers, "renderers");
        }
    };

    LODGroup(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Deactivate(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SmartReset();

    void Register();
    void Unregister();
    void AssignRenderers();
    void ClearRenderers();
    void GetLODGroupIndexAndMask(BaseRenderer& renderer, int& outIndex, UInt32& outMask) const;
    void RemoveRenderer(BaseRenderer& renderer);
    void SetLODGroupIndex(int index);
    // Stores the index without touching scene nodes. The manager uses it when adding, before
    // renderers are assigned, and when removing, after they are cleared; for a group with claimed
    // renderers, SetLODGroupIndex keeps the nodes in step.
    void SetManagerIndexRaw(int index) { m_LODGroupIndex = index; }
    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    Vector3f GetWorldReferencePoint() const;
    float GetWorldSize() const;
    void OnTransformChanged(int mask);

    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    // Does not reassign renderers or refresh the manager's distances; claims made from the old
    // levels stay until the group is unregistered.
    void SetLODs(const std::vector<LOD>& lods) { m_LODs = lods; }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& p) { m_LocalReferencePoint = p; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    bool GetEnabled() const { return m_Enabled; }
    // The flag is read in Register, so a change takes effect at the next registration.
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    int GetRegisteredRendererCount() const { return int(m_Renderers.size()); }

    static void InitializeClass();
    static void CleanupClass();

protected:
    ~LODGroup() override;

private:
    Vector3f m_LocalReferencePoint;
    float m_Size;
    std::vector<LOD> m_LODs;
    int m_LODGroupIndex;
    bool m_Enabled;
    float m_ScreenRelativeTransitionHeight;
    // Renderers whose group pointer was set to this group, without ownership and not serialized. A
    // renderer must leave this list before it is destroyed, or clearing would follow a dangling
    // pointer.
    dynamic_array<BaseRenderer*> m_Renderers;
};

template <class TransferFunction> void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
        transfer.Transfer(m_Size, "m_Size");
        transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    }
    transfer.Transfer(m_LODs, "m_LODs");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Enabled, "m_Enabled", 1);
        // The flag above is a single byte, so padding restores alignment for whatever is
        // serialized next.
        transfer.Align();
    }
}

// The renderer part of an object, or null.
BaseRenderer* GetBaseRendererOf(Object* object);
void RegisterClass_LODGroup();
