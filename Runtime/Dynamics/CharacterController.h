#pragma once

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Utilities/LinkedList.h"

class PhysicsController;

// A capsule controller of the kit's controller manager, following its transform.
class CharacterController : public Collider
{
    REGISTER_DERIVED_CLASS(CharacterController, Collider)
    DECLARE_OBJECT_SERIALIZE(CharacterController)

public:
    CharacterController(MemLabelId label, ObjectCreationMode mode);
    static void CreateControllerManager();
    static void DestroyControllerManager();
    static void UpdateControllers();

    void Reset() override;
    void ResetFromContext() override;
    void FinishLoading(int mode) override;
    void GetBounds(Vector3f& center, Vector3f& extents) const override;
    void Create(const Rigidbody* ignoredBody) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(int mask) override;

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    PhysicsController* GetController() const { return m_Controller; }
    float GetKitRadius() const;
    float GetKitHeight() const;

    // Hits recorded by the kit while controllers move.
    struct HitRecord
    {
        Collider* collider;
        Vector3f point, normal, direction;
        float length;
    };

protected:
    ~CharacterController() override;

private:
    void PushSize();

    PhysicsController* m_Controller = nullptr;
    float m_MinMoveDistance;
    float m_SkinWidth;
    float m_SlopeLimit;
    float m_StepOffset;
    float m_Height;
    float m_Radius;
    Vector3f m_Center;
    bool m_DetectCollisions = true;
    ListNode<CharacterController> m_Node;
};

template <class TransferFunction> void CharacterController::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", 2048);
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", 2048);
    transfer.Transfer(m_StepOffset, "m_StepOffset", 2048);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", 2048);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}

void RegisterClass_CharacterController();
