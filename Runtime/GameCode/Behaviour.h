#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

// A component that can be switched on and off and that takes part in the frame's phases. It is in its
// managers exactly while its game object is active and it is enabled.
class Behaviour : public Component
{
    REGISTER_DERIVED_CLASS(Behaviour, Component)
    DECLARE_OBJECT_SERIALIZE(Behaviour)

    Behaviour(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAdded != 0; }
    void UpdateEnabledState(bool gameObjectActive);

    void FinishLoading(int mode) override;
    void Deactivate(int mode) override;

    static void InitializeClass();
    static void CleanupClass();

protected:
    ~Behaviour() override {}

private:
    UInt8 m_Enabled = 1;
    UInt8 m_IsAdded = 0;
};

template <class TransferFunction> void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
        transfer.Align();
    }
}

void RegisterClass_Behaviour();
