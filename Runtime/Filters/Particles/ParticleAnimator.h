/*
 * Holds the settings that shape particles after birth, and their serialization. The emitter looks
 * this component up on its own game object each frame and passes in its particles and shared info,
 * so the animator owns no particles. The settings are read anew on each update, so a change takes
 * effect on the next one.
 */
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"

// Ages, colours, moves and grows the legacy particles of its game object's emitter; can destroy the game
// object once the system is done.
class ParticleAnimator : public Component
{
    REGISTER_DERIVED_CLASS(ParticleAnimator, Component)
    DECLARE_OBJECT_SERIALIZE(ParticleAnimator)

public:
    enum
    {
        kColorKeys = 5
    };
    ParticleAnimator(MemLabelId label, ObjectCreationMode mode);

    void UpdateAnimator(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime);
    bool IsAutodestructDue(const PrivateParticleInfo& info) const;
    void SetColorAnimation(const ColorRGBAf colors[kColorKeys]);

    // 0 off, 1 on without particles seen yet, 2 on after particles existed.
    int GetAutodestructState() const { return m_Autodestruct; }
    // Switching on again keeps state 2, so the record that particles existed is not lost;
    // switching off clears it.
    void SetAutodestruct(bool on) { m_Autodestruct = on ? (m_Autodestruct ? m_Autodestruct : 1) : 0; }

    bool doesAnimateColor = true;
    // Index 0 is the colour at birth and index 4 the one at death.
    ColorRGBA32 colorAnimation[kColorKeys];
    Vector3f worldRotationAxis = Vector3f::zero;
    Vector3f localRotationAxis = Vector3f::zero;
    // Growth per second as a fraction of the size: 0.5 makes a particle 1.5 times as large after
    // one second.
    float sizeGrow = 0.0f;
    Vector3f rndForce = Vector3f::zero;
    Vector3f force = Vector3f::zero;
    // Share of the velocity kept per second: 0.25 leaves half of it after 0.5 s, and 1 leaves it
    // unchanged.
    float damping = 1.0f;
    // Freezes ageing as well as movement, so particles do not die while it is set.
    bool stopSimulation = false;

protected:
    ~ParticleAnimator() override {}

private:
    void UpdateParticles(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime) const;
    int m_Autodestruct = 0;
};

template <class TransferFunction> void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(doesAnimateColor, "Does Animate Color?");
    transfer.Align();
    // Each colour is stored as a field of its own under these names, so changing one loses the
    // match with saved data.
    static const char* const kNames[kColorKeys] = {"colorAnimation[0]", "colorAnimation[1]",
                                                   "colorAnimation[2]", "colorAnimation[3]",
                                                   "colorAnimation[4]"};
    for (int i = 0; i < kColorKeys; ++i)
        transfer.Transfer(colorAnimation[i], kNames[i], 0x800);
    transfer.Transfer(worldRotationAxis, "worldRotationAxis");
    transfer.Transfer(localRotationAxis, "localRotationAxis");
    transfer.Transfer(sizeGrow, "sizeGrow", 0x800);
    transfer.Transfer(rndForce, "rndForce", 0x800);
    transfer.Transfer(force, "force", 0x800);
    transfer.Transfer(damping, "damping", 0x800);
    transfer.Transfer(stopSimulation, "stopSimulation", 1);
    bool autodestruct = m_Autodestruct != 0;
    transfer.Transfer(autodestruct, "autodestruct");
    // Only the on/off choice is stored. Writing must leave the state alone, and reading true turns
    // 0 into 1 but keeps 2.
    if constexpr (TransferFunction::IsReading())
        SetAutodestruct(autodestruct);
}

void RegisterClass_ParticleAnimator();
