#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/TransformSerializeTraits.h"
#include "Runtime/Graphics/Transform/TransformType.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <string>

// Bits of the "OnTransformChanged" change mask.
enum TransformChangedMask
{
    kPositionChanged = 1,
    kRotationChanged = 2,
    kScaleChanged = 8,
    kParentingChanged = 32,
    kPositionAndRotationChanged = kPositionChanged | kRotationChanged,
    kLocalValuesChanged = kPositionChanged | kRotationChanged | kScaleChanged, // 11
    kAllTransformChanged = kLocalValuesChanged | kParentingChanged,            // 43
};

// Options of Transform::SetParent.
enum SetParentOption
{
    kKeepLocalValues = 0,
    kWorldPositionStays = 1,
};

// Position, rotation and scale relative to the parent, and the place in the scene hierarchy.
class Transform : public Component
{
    REGISTER_DERIVED_CLASS(Transform, Component)
    DECLARE_OBJECT_SERIALIZE(Transform)

    typedef dynamic_array<LazyObjectPtr> TransformComList;
    typedef TransformComList::iterator iterator;

    Transform(MemLabelId label, ObjectCreationMode mode);

    // Object overrides.
    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    int GetSupportedMessages() override;

    // Local values.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalRotationRaw(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Quaternionf& rotation, const Vector3f& position, const Vector3f& scale);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;

    // World values.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    // As SetPositionAndRotation, without the change message and without touching any cached matrix.
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionWithLocalOffset(const Vector3f& position, const Vector3f& localOffset);
    void RotateAroundLocal(const Vector3f& localAxis, float radians);
    void RotateAround(const Vector3f& worldAxis, float radians);
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScale3x3() const;
    Vector3f GetWorldScaleLossy() const;
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);

    // Matrices; each answers a TransformType where noted.
    int GetLocalTRSMatrix(Matrix4x4f& matrix) const;
    int GetLocalToWorldMatrix(Matrix4x4f& matrix) const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    int GetWorldMatrixAndScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix, float& uniformScale) const;
    int GetWorldScaleMatrix(Matrix4x4f& matrix) const;
    int GetPositionRotationAndType(Vector3f& position, Quaternionf& rotation) const;
    // Computes and caches this transform's matrix alone; answers the unfinished chain type.
    int ComputeLocalToWorldMatrix(Matrix4x4f& matrix) const;
    bool IsCacheValid() const { return m_CacheValid; }
    int GetScaleType() const { return m_ScaleType; }
    // Reclassifies the local scale after it was written directly.
    void RecomputeScaleType() { UpdateScaleType(); }

    // Animation writes the local parts in place; the mark is set while some binding writes this transform.
    Quaternionf* GetLocalRotationAddress() { return &m_LocalRotation; }
    Vector3f* GetLocalPositionAddress() { return &m_LocalPosition; }
    Vector3f* GetLocalScaleAddress() { return &m_LocalScale; }
    UInt8 GetAnimationMark() const { return m_AnimationMark; }
    void SetAnimationMark(UInt8 mark) { m_AnimationMark = mark; }

    // Hierarchy.
    bool SetParent(Transform* newParent, int options = kWorldPositionStays);
    Transform* GetParent() const;
    int GetChildrenCount() const { return static_cast<int>(m_Children.size()); }
    // The child at the index, or null out of range or when it cannot be resolved.
    Transform* GetChild(int index) const;
    Transform& GetRoot();
    int GetDepth() const;
    bool IsChildOf(const Transform& other) const;
    iterator FindChild(const Transform* child);
    iterator begin() { return m_Children.begin(); }
    iterator end() { return m_Children.end(); }
    void RemoveFromParent();
    void DetachChildren();
    Transform* FindChildByPath(const char* path);

    // Raw links for the code that builds hierarchies wholesale (cloning, loading).
    TransformComList& GetChildrenInternal() { return m_Children; }
    void SetParentInternal(Transform* father) { m_Father.SetObject(father); }

    // Messages.
    void SendTransformChanged(int mask);
    void SendMessageToHierarchy(const MessageIdentifier& message, MessageData data = MessageData());
    void ClearCachedMatrices();

    // The chain-type finish: bit 4 clears bit 2; bit 8 stays only for an odd count of negative world axes.
    int FinalizeTransformType(int type) const;
    int ResolveNegativeScaleBit(int type) const;

protected:
    ~Transform() override;

private:
    void UpdateScaleType();
    Transform* ResolveFather() const;
    // Breaks a parent chain that loops back to this transform (damaged data); true when it did.
    bool DetachFromParentCycle();

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    mutable Matrix4x4f m_CachedMatrix;
    mutable UInt8 m_CachedType;
    mutable bool m_CacheValid;
    UInt8 m_ScaleType;
    UInt8 m_AnimationMark = 0;
    mutable TransformComList m_Children;
    mutable LazyObjectPtr m_Father;
};

// Path search over the active game objects ("/Root/a" is rooted).
Transform* FindActiveTransformByPath(const char* path);
Transform* FindTransformUnderGameObject(const char* path, GameObject& gameObject, bool rooted);

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", 0x800);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", 0x800);
    transfer.Transfer(m_LocalScale, "m_LocalScale", 0x800);
    UpdateScaleType();
    if (transfer.GetFlags() & kIgnoreHierarchyLinks)
        return;

    std::vector<PPtr<Transform>> children(m_Children.size());
    for (size_t i = 0; i < m_Children.size(); ++i)
        children[i].SetInstanceID(m_Children[i].GetInstanceID());
    PPtr<Transform> father(m_Father.GetInstanceID());
    transfer.Transfer(children, "m_Children", kHierarchyLinkMetaFlags);
    transfer.Transfer(father, "m_Father", 0x10001);

    if constexpr (TransferFunction::IsReading())
    {
        m_Children.clear();
        m_Children.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            m_Children[i].SetInstanceID(children[i].GetInstanceID());
        m_Father.SetInstanceID(father.GetInstanceID());
    }
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (transfer.IsWriteBack())
        {
            for (size_t i = 0; i < children.size() && i < m_Children.size(); ++i)
                if (children[i].GetInstanceID() != m_Children[i].GetInstanceID())
                    m_Children[i].SetInstanceID(children[i].GetInstanceID());
            if (father.GetInstanceID() != m_Father.GetInstanceID())
                m_Father.SetInstanceID(father.GetInstanceID());
        }
    }
}

void RegisterClass_Transform();
