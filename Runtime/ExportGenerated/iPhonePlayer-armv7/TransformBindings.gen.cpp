// Internal calls of VantleEngine.Transform. Every call resolves its transform (the receiver or the
// explicit first argument) and raises the null-reference exception when it is gone.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Matrix3x3.h"
#include <vector>

static Transform* ResolveTransformOrRaise(MonoObject* managed)
{
    Transform* transform = ManagedObjectToEngineObject<Transform>(managed);
    if (transform == nullptr)
        RaiseNullReferenceException();
    return transform;
}

#define TRANSFORM_OR_RETURN(value)                                                                           \
    Transform* transform = ResolveTransformOrRaise(self);                                                    \
    if (transform == nullptr)                                                                                \
    return value

static void Transform_INTERNAL_get_position(MonoObject* self, Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetPosition();
}

static void Transform_INTERNAL_set_position(MonoObject* self, const Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    transform->SetPosition(*value);
}

static void Transform_INTERNAL_get_localPosition(MonoObject* self, Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetLocalPosition();
}

static void Transform_INTERNAL_set_localPosition(MonoObject* self, const Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    transform->SetLocalPosition(*value);
}

static void Transform_INTERNAL_get_rotation(MonoObject* self, Quaternionf* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetRotation();
}

static void Transform_INTERNAL_set_rotation(MonoObject* self, const Quaternionf* value)
{
    TRANSFORM_OR_RETURN();
    transform->SetRotation(*value);
}

static void Transform_INTERNAL_get_localRotation(MonoObject* self, Quaternionf* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetLocalRotation();
}

static void Transform_INTERNAL_set_localRotation(MonoObject* self, const Quaternionf* value)
{
    TRANSFORM_OR_RETURN();
    transform->SetLocalRotation(*value);
}

static void Transform_INTERNAL_get_localEulerAngles(MonoObject* self, Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetLocalEulerAngles();
}

static void Transform_INTERNAL_set_localEulerAngles(MonoObject* self, const Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    transform->SetLocalEulerAngles(*value);
}

static void Transform_INTERNAL_get_localScale(MonoObject* self, Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetLocalScale();
}

static void Transform_INTERNAL_set_localScale(MonoObject* self, const Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    transform->SetLocalScale(*value);
}

static void Transform_INTERNAL_get_lossyScale(MonoObject* self, Vector3f* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetWorldScaleLossy();
}

static void Transform_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetLocalToWorldMatrix();
}

static void Transform_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    TRANSFORM_OR_RETURN();
    *value = transform->GetWorldToLocalMatrix();
}

static Vector3f Transform_INTERNAL_CALL_TransformPoint(MonoObject* self, const Vector3f* point)
{
    TRANSFORM_OR_RETURN(Vector3f());
    return transform->TransformPoint(*point);
}

static Vector3f Transform_INTERNAL_CALL_InverseTransformPoint(MonoObject* self, const Vector3f* point)
{
    TRANSFORM_OR_RETURN(Vector3f());
    return transform->InverseTransformPoint(*point);
}

static Vector3f Transform_INTERNAL_CALL_TransformDirection(MonoObject* self, const Vector3f* direction)
{
    TRANSFORM_OR_RETURN(Vector3f());
    return transform->TransformDirection(*direction);
}

static Vector3f Transform_INTERNAL_CALL_InverseTransformDirection(MonoObject* self, const Vector3f* direction)
{
    TRANSFORM_OR_RETURN(Vector3f());
    return transform->InverseTransformDirection(*direction);
}

static void Transform_INTERNAL_CALL_RotateAround(MonoObject* self, const Vector3f* axis, float radians)
{
    TRANSFORM_OR_RETURN();
    transform->RotateAround(*axis, radians);
}

static void Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float radians)
{
    TRANSFORM_OR_RETURN();
    transform->RotateAroundLocal(*axis, radians);
}

// Turns the forward axis towards the world target with the up hint; the position never changes. A target
// at the transform's own position leaves the rotation as it is.
static void Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* target, const Vector3f* up)
{
    TRANSFORM_OR_RETURN();
    const Vector3f direction = *target - transform->GetPosition();
    Quaternionf rotation = Quaternionf::identity();
    if (!LookRotationQuaternion(direction, *up, rotation))
    {
        const float length = Magnitude(direction);
        if (!(length > 0.00001f))
            return;
        rotation =
            Matrix3x3ToQuaternion(FromToRotationMatrix(Vector3f(0.0f, 0.0f, 1.0f), direction / length));
    }
    transform = ResolveTransformOrRaise(self);
    if (transform == nullptr)
        return;
    transform->SetRotation(rotation);
}

static MonoObject* Transform_get_parent(MonoObject* self)
{
    TRANSFORM_OR_RETURN(nullptr);
    return GetOrCreateManagedWrapper(transform->GetParent());
}

// A null or destroyed parent means no parent; world position, rotation and scale are kept.
static void Transform_set_parent(MonoObject* self, MonoObject* parent)
{
    TRANSFORM_OR_RETURN();
    transform->SetParent(ManagedObjectToEngineObject<Transform>(parent), kWorldPositionStays);
}

static MonoObject* Transform_get_root(MonoObject* self)
{
    TRANSFORM_OR_RETURN(nullptr);
    return GetOrCreateManagedWrapper(&transform->GetRoot());
}

static int Transform_get_childCount(MonoObject* self)
{
    TRANSFORM_OR_RETURN(0);
    return transform->GetChildrenCount();
}

static MonoObject* Transform_GetChild(MonoObject* self, int index)
{
    TRANSFORM_OR_RETURN(nullptr);
    if (index < 0 || index >= transform->GetChildrenCount())
    {
        RaiseVantleException("Transform child out of bounds");
        return nullptr;
    }
    return GetOrCreateManagedWrapper(transform->GetChild(index));
}

static MonoObject* Transform_Find(MonoObject* self, MonoString* name)
{
    TRANSFORM_OR_RETURN(nullptr);
    const std::string path = ManagedStringToString(name);
    return GetOrCreateManagedWrapper(transform->FindChildByPath(path.c_str()));
}

static MonoBoolean Transform_IsChildOf(MonoObject* self, MonoObject* parent)
{
    TRANSFORM_OR_RETURN(0);
    Transform* other = ResolveTransformOrRaise(parent);
    if (other == nullptr)
        return 0;
    return transform->IsChildOf(*other);
}

// Walks a snapshot of the children: a child that refuses (its game object is being destroyed) keeps its
// parent, every other ends without one, keeping its world pose.
static void Transform_DetachChildren(MonoObject* self)
{
    TRANSFORM_OR_RETURN();
    std::vector<int> children;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            children.push_back(child->GetInstanceID());
    for (int instanceID : children)
    {
        Transform* child = CastToEngineClass<Transform>(FindLoadedObjectByInstanceID(instanceID));
        if (child != nullptr && child->GetParent() == transform)
            child->SetParent(nullptr, kWorldPositionStays);
    }
}

#undef TRANSFORM_OR_RETURN

void RegisterTransformInternalCalls()
{
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_position", &Transform_INTERNAL_get_position);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_set_position", &Transform_INTERNAL_set_position);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_localPosition",
                         &Transform_INTERNAL_get_localPosition);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_set_localPosition",
                         &Transform_INTERNAL_set_localPosition);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_rotation", &Transform_INTERNAL_get_rotation);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_set_rotation", &Transform_INTERNAL_set_rotation);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_localRotation",
                         &Transform_INTERNAL_get_localRotation);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_set_localRotation",
                         &Transform_INTERNAL_set_localRotation);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_localEulerAngles",
                         &Transform_INTERNAL_get_localEulerAngles);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_set_localEulerAngles",
                         &Transform_INTERNAL_set_localEulerAngles);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_localScale",
                         &Transform_INTERNAL_get_localScale);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_set_localScale",
                         &Transform_INTERNAL_set_localScale);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_lossyScale",
                         &Transform_INTERNAL_get_lossyScale);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_localToWorldMatrix",
                         &Transform_INTERNAL_get_localToWorldMatrix);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_get_worldToLocalMatrix",
                         &Transform_INTERNAL_get_worldToLocalMatrix);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_CALL_TransformPoint",
                         &Transform_INTERNAL_CALL_TransformPoint);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
                         &Transform_INTERNAL_CALL_InverseTransformPoint);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_CALL_TransformDirection",
                         &Transform_INTERNAL_CALL_TransformDirection);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
                         &Transform_INTERNAL_CALL_InverseTransformDirection);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_CALL_RotateAround",
                         &Transform_INTERNAL_CALL_RotateAround);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_CALL_RotateAroundLocal",
                         &Transform_INTERNAL_CALL_RotateAroundLocal);
    RegisterInternalCall("VantleEngine.Transform::INTERNAL_CALL_LookAt", &Transform_INTERNAL_CALL_LookAt);
    RegisterInternalCall("VantleEngine.Transform::get_parent", &Transform_get_parent);
    RegisterInternalCall("VantleEngine.Transform::set_parent", &Transform_set_parent);
    RegisterInternalCall("VantleEngine.Transform::get_root", &Transform_get_root);
    RegisterInternalCall("VantleEngine.Transform::get_childCount", &Transform_get_childCount);
    RegisterInternalCall("VantleEngine.Transform::GetChildCount", &Transform_get_childCount);
    RegisterInternalCall("VantleEngine.Transform::GetChild", &Transform_GetChild);
    RegisterInternalCall("VantleEngine.Transform::Find", &Transform_Find);
    RegisterInternalCall("VantleEngine.Transform::IsChildOf", &Transform_IsChildOf);
    RegisterInternalCall("VantleEngine.Transform::DetachChildren", &Transform_DetachChildren);
}
