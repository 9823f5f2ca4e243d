#pragma once

#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"

// Pushes the game object's Rigidbody with four fixed vectors every fixed step.
class ConstantForce : public Behaviour
{
    REGISTER_DERIVED_CLASS(ConstantForce, Behaviour)
    DECLARE_OBJECT_SERIALIZE(ConstantForce)

public:
    ConstantForce(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void FixedUpdate() override;

    Vector3f m_Force, m_RelativeForce, m_Torque, m_RelativeTorque;

protected:
    ~ConstantForce() override {}

private:
    BehaviourListNode m_FixedNode;
};

template <class TransferFunction> void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Force);
    TRANSFER(m_RelativeForce);
    TRANSFER(m_Torque);
    TRANSFER(m_RelativeTorque);
}

void RegisterClass_ConstantForce();
