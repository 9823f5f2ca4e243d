#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/CollisionRecords.h"
#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Math/Quaternion.h"

class PhysicsShape;
class PhysicsCCDSkeleton;
class Rigidbody;
class Transform;
class Ray;
struct KitShapeDesc;
struct KitPose;

// A reference to a physic material, kept as stored; no such class exists, so it never resolves.
struct PhysicMaterialReference
{
    int instanceID = 0;
    static const char* GetTypeString() { return "PPtr<PhysicMaterial>"; }
    static constexpr bool MightContainPPtr() { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(instanceID);
    }
};

// The shape of a game object in the physics scene: on the actor of a Rigidbody up its parent chain, or on a
// static actor of its own.
class Collider : public Component
{
    REGISTER_DERIVED_CLASS(Collider, Component)
    DECLARE_OBJECT_SERIALIZE(Collider)

public:
    Collider(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();

    void FinishLoading(int mode) override;
    int GetSupportedMessages() override;
    void SupportedMessagesDidChange(int mask) override;
    void Deactivate(int mode) override;

    virtual void SetEnabled(bool enabled);
    virtual void GetBounds(Vector3f& center, Vector3f& extents) const;
    virtual void Create(const Rigidbody* ignoredBody) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void ReCreate();
    virtual bool ComputeLocalPose(const Transform& own, const Transform& body, KitPose& out) const;
    virtual void TransformChanged(int mask);
    virtual void FetchPoseFromTransform();
    virtual PhysicsCCDSkeleton* CreateCCDSkeleton(float scale) const
    {
        (void)scale;
        return nullptr;
    }

    bool GetEnabled() const { return m_Enabled; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    void SetMaterial(const PhysicMaterialReference& material);
    UInt16 GetMaterialIndex() const;
    PhysicsShape* GetShape() const { return m_Shape; }
    Rigidbody* GetRigidbody() const;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    void UpdateRigidbodyMass();
    PhysicsShape* CreateIfNeeded();
    void CreateIfActive(const Rigidbody* ignoredBody);
    Rigidbody* FindNewAttachedRigidbody(const Rigidbody* ignoredBody) const;
    void UpdateLayer();
    Transform& GetTransform() const;

protected:
    ~Collider() override;
    // The second half of every Create: trigger flags, actor (static or the body's), pose, mass.
    void FinalizeCreate(KitShapeDesc& desc, bool setMaterial, const Rigidbody* ignoredBody);
    // Pose of a point and rotation relative to the body's translation-rotation frame.
    bool ComputeLocalPoseOf(const Vector3f& position, const Quaternionf& rotation, const Transform& body,
                            KitPose& out, const char* source, int line) const;
    // The primitives' shared transform reaction: the base part, the body's local pose or the static pose,
    // the mass, and the scale.
    void PrimitiveTransformChanged(int mask);

    PhysicMaterialReference m_Material;
    PhysicsShape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;

    template <class TransferFunction> void TransferColliderFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Material, "m_Material", 2048);
        transfer.Transfer(m_IsTrigger, "m_IsTrigger", 2048);
        transfer.Transfer(m_Enabled, "m_Enabled", 257);
        transfer.Align();
    }
};

template <class TransferFunction> void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferColliderFields(transfer);
}

// The box, sphere and capsule: a centre and a size in local units, scaled by the transform's lossy scale.
class BoxCollider : public Collider
{
    REGISTER_DERIVED_CLASS(BoxCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(BoxCollider)

public:
    BoxCollider(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;
    void ResetFromContext() override;
    void FinishLoading(int mode) override;
    void Create(const Rigidbody* ignoredBody) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& own, const Transform& body, KitPose& out) const override;
    void TransformChanged(int mask) override;
    void FetchPoseFromTransform() override;
    PhysicsCCDSkeleton* CreateCCDSkeleton(float scale) const override;

    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetSize(const Vector3f& size);
    void SetCenter(const Vector3f& center);
    Vector3f GetScaledHalfExtents() const;

protected:
    ~BoxCollider() override {}

private:
    Vector3f m_Center;
    Vector3f m_Size;
};

class SphereCollider : public Collider
{
    REGISTER_DERIVED_CLASS(SphereCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(SphereCollider)

public:
    SphereCollider(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;
    void ResetFromContext() override;
    void FinishLoading(int mode) override;
    void Create(const Rigidbody* ignoredBody) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& own, const Transform& body, KitPose& out) const override;
    void TransformChanged(int mask) override;
    void FetchPoseFromTransform() override;
    void GetBounds(Vector3f& center, Vector3f& extents) const override;
    PhysicsCCDSkeleton* CreateCCDSkeleton(float scale) const override;

    float GetRadius() const { return m_Radius; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetRadius(float radius);
    void SetCenter(const Vector3f& center);
    float GetScaledRadius() const;

protected:
    ~SphereCollider() override {}

private:
    float m_Radius;
    Vector3f m_Center;
};

class CapsuleCollider : public Collider
{
    REGISTER_DERIVED_CLASS(CapsuleCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(CapsuleCollider)

public:
    CapsuleCollider(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;
    void ResetFromContext() override;
    void FinishLoading(int mode) override;
    void Create(const Rigidbody* ignoredBody) override;
    void ScaleChanged() override;
    bool ComputeLocalPose(const Transform& own, const Transform& body, KitPose& out) const override;
    void TransformChanged(int mask) override;
    void FetchPoseFromTransform() override;
    void GetBounds(Vector3f& center, Vector3f& extents) const override;
    PhysicsCCDSkeleton* CreateCCDSkeleton(float scale) const override;

    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    int GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);
    void SetCenter(const Vector3f& center);
    float GetScaledRadius() const;
    float GetScaledHeight() const;
    Quaternionf GetWorldRotation() const;

protected:
    ~CapsuleCollider() override {}

private:
    float m_Radius;
    float m_Height;
    int m_Direction;
    Vector3f m_Center;
};

template <class TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size", 2048);
    transfer.Transfer(m_Center, "m_Center");
}

template <class TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_Center, "m_Center");
}

template <class TransferFunction> void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    transfer.Transfer(m_Height, "m_Height", 2048);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

// Sizes handed to the kit: at least 1e-5.
float ClampPhysicsSize(float value);

void RegisterClass_Collider();
void RegisterClass_BoxCollider();
void RegisterClass_SphereCollider();
void RegisterClass_CapsuleCollider();
