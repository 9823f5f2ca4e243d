// Internal calls of VantleEngine.Collider, BoxCollider, SphereCollider, CapsuleCollider, Rigidbody,
// RaycastHit and Physics, and the managed collision objects of the collision messages.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindings.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Mono/MonoManager.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
// The managed records' native mirrors: values first, references last.
struct ManagedRaycastHit
{
    // With 8-byte pointers the offsets are point 0, normal 12, faceID 24, distance 28, uv 32 and
    // collider 40, 48 bytes in all. Everything before the collider is copied as one block, so a
    // new value field belongs above it.
    Vector3f point;
    Vector3f normal;
    uint32_t faceID;
    float distance;
    float uv[2];
    MonoObject* collider;
};
struct ManagedContactPoint
{
    // Two vectors take 24 bytes and two references 16, which gives 40 bytes per array element.
    Vector3f point;
    Vector3f normal;
    MonoObject* thisCollider;
    MonoObject* otherCollider;
};
struct ManagedCollisionFields
{
    // Overlays the fields of a managed collision object, starting right after its MonoObject
    // header. The vector takes 12 bytes, so with 8-byte pointers 4 bytes of padding precede the
    // first reference.
    Vector3f relativeVelocity;
    MonoObject* rigidbody;
    MonoObject* collider;
    MonoArray* contacts;
};

// Set by VerifyPhysicsRecordLayouts. While it is false, raycasts report no hit and no collision
// object is built, so no managed record is filled through a mirror that may not fit.
bool gPhysicsLayoutsValid = false;

// Writes a hit into a managed record: the values copied, the collider's wrapper stored with the barrier.
void StoreManagedHit(const RaycastHit& hit, ManagedRaycastHit* managed, MonoObject* collider)
{
    // Copies the bytes before the collider, 40 with 8-byte pointers. This relies on the native hit
    // having the same leading fields in the same order.
    std::memcpy(static_cast<void*>(managed), &hit, offsetof(ManagedRaycastHit, collider));
    // The reference is kept out of the block copy because the collector must be told of it. The
    // generic form of the barrier suits a record that may lie in an array or elsewhere.
    mono_gc_wbarrier_generic_store(&managed->collider, collider);
}

MonoArray* ConvertRaycastHitsToScript(const std::vector<RaycastHit>& hits)
{
    MonoClass* klass = GetMonoManager().GetCommonClasses().raycastHit;
    // With an unverified layout the array gets length 0, so the script receives an empty array and
    // not null.
    MonoArray* array = mono_array_new(mono_domain_get(), klass, gPhysicsLayoutsValid ? hits.size() : 0);
    if (!gPhysicsLayoutsValid)
        return array;
    for (size_t i = 0; i < hits.size(); i++)
        StoreManagedHit(hits[i],
                        reinterpret_cast<ManagedRaycastHit*>(
                            mono_array_addr_with_size(array, sizeof(ManagedRaycastHit), i)),
                        GetOrCreateManagedWrapper(hits[i].collider));
    return array;
}

// Short form used by the component calls below. It raises when the wrapper has no live object and
// returns null, so callers test the pointer before using it.
template <class T> T* ResolveOrRaise(MonoObject* self)
{
    return ManagedObjectToEngineObjectOrRaise<T>(self);
}

// Collider.
void Collider_set_enabled(MonoObject* self, int value)
{
    // Managed booleans arrive as an int, and ManagedBool turns them into a native bool. The other
    // boolean setters do the same.
    if (Collider* c = ResolveOrRaise<Collider>(self))
        c->SetEnabled(ManagedBool(value));
}
bool Collider_get_isTrigger(MonoObject* self)
{
    Collider* c = ResolveOrRaise<Collider>(self);
    // After a raise the getter still needs a return value: false here, 0 or null in the getters of
    // other types.
    return c && c->GetIsTrigger();
}
void Collider_set_isTrigger(MonoObject* self, int value)
{
    if (Collider* c = ResolveOrRaise<Collider>(self))
        c->SetIsTrigger(ManagedBool(value));
}
MonoObject* Collider_get_attachedRigidbody(MonoObject* self)
{
    Collider* c = ResolveOrRaise<Collider>(self);
    // Returns the wrapper of whatever body the collider reports, creating the wrapper if it has
    // none yet.
    return c ? GetOrCreateManagedWrapper(c->GetRigidbody()) : nullptr;
}
bool Collider_INTERNAL_CALL_Internal_Raycast(MonoObject* self, const Ray* ray, ManagedRaycastHit* hit,
                                             float distance)
{
    // Cleared before anything can fail, so a miss or an exception leaves no old collider in the
    // script's record. The other fields keep their values on failure.
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    Collider* c = ResolveOrRaise<Collider>(self);
    RaycastHit native;
    // The tests run left to right, so the ray is cast only for a live collider and a verified
    // layout.
    if (c == nullptr || !gPhysicsLayoutsValid || !c->Raycast(*ray, distance, native))
        return false;
    // Only this collider was tested, so its own wrapper is stored and no lookup is needed.
    StoreManagedHit(native, hit, self);
    return true;
}

// Shapes.
void BoxCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    // When the receiver is gone, the output is left unwritten. The other vector getters behave the
    // same way.
    if (BoxCollider* c = ResolveOrRaise<BoxCollider>(self))
        *value = c->GetCenter();
}
void BoxCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (BoxCollider* c = ResolveOrRaise<BoxCollider>(self))
        c->SetCenter(*value);
}
void BoxCollider_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    if (BoxCollider* c = ResolveOrRaise<BoxCollider>(self))
        *value = c->GetSize();
}
void BoxCollider_INTERNAL_set_size(MonoObject* self, const Vector3f* value)
{
    if (BoxCollider* c = ResolveOrRaise<BoxCollider>(self))
        c->SetSize(*value);
}
void SphereCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (SphereCollider* c = ResolveOrRaise<SphereCollider>(self))
        *value = c->GetCenter();
}
void SphereCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (SphereCollider* c = ResolveOrRaise<SphereCollider>(self))
        c->SetCenter(*value);
}
float SphereCollider_get_radius(MonoObject* self)
{
    SphereCollider* c = ResolveOrRaise<SphereCollider>(self);
    return c ? c->GetRadius() : 0.0f;
}
void SphereCollider_set_radius(MonoObject* self, float value)
{
    if (SphereCollider* c = ResolveOrRaise<SphereCollider>(self))
        c->SetRadius(value);
}
void CapsuleCollider_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    if (CapsuleCollider* c = ResolveOrRaise<CapsuleCollider>(self))
        *value = c->GetCenter();
}
void CapsuleCollider_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (CapsuleCollider* c = ResolveOrRaise<CapsuleCollider>(self))
        c->SetCenter(*value);
}
float CapsuleCollider_get_radius(MonoObject* self)
{
    CapsuleCollider* c = ResolveOrRaise<CapsuleCollider>(self);
    return c ? c->GetRadius() : 0.0f;
}
void CapsuleCollider_set_radius(MonoObject* self, float value)
{
    if (CapsuleCollider* c = ResolveOrRaise<CapsuleCollider>(self))
        c->SetRadius(value);
}
float CapsuleCollider_get_height(MonoObject* self)
{
    CapsuleCollider* c = ResolveOrRaise<CapsuleCollider>(self);
    return c ? c->GetHeight() : 0.0f;
}
void CapsuleCollider_set_height(MonoObject* self, float value)
{
    if (CapsuleCollider* c = ResolveOrRaise<CapsuleCollider>(self))
        c->SetHeight(value);
}
int CapsuleCollider_get_direction(MonoObject* self)
{
    CapsuleCollider* c = ResolveOrRaise<CapsuleCollider>(self);
    // The 0 returned for a missing collider is only a fallback after the raise, although it is
    // also an ordinary integer result.
    return c ? c->GetDirection() : 0;
}
void CapsuleCollider_set_direction(MonoObject* self, int value)
{
    // The integer is passed on with no range check here.
    if (CapsuleCollider* c = ResolveOrRaise<CapsuleCollider>(self))
        c->SetDirection(value);
}

// Rigidbody, hits and scene queries.
void Rigidbody_INTERNAL_CALL_AddForce(MonoObject* self, const Vector3f* force, int mode)
{
    // The force is read through its pointer only after the body resolved. The mode goes on as the
    // script's raw integer.
    if (Rigidbody* body = ResolveOrRaise<Rigidbody>(self))
        body->AddForce(*force, mode);
}
void Rigidbody_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force,
                                                const Vector3f* position, int mode)
{
    if (Rigidbody* body = ResolveOrRaise<Rigidbody>(self))
        body->AddForceAtPosition(*force, *position, mode);
}
void RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord(float* result, MonoObject* collider, const float* uv,
                                                       const Vector3f*, int faceIndex, int texcoordSet)
{
    // The collider is resolved without raising, so a null pointer may be passed on for a missing
    // one. The face index is reinterpreted as unsigned: -1 becomes 4294967295. The unnamed vector
    // takes no part in the result.
    CalculateRaycastTexCoord(ManagedObjectToEngineObject<Collider>(collider), uv, uint32_t(faceIndex),
                             texcoordSet, result);
}

// Mesh colliders.
MonoObject* MeshCollider_get_sharedMesh(MonoObject* self)
{
    MeshCollider* c = ResolveOrRaise<MeshCollider>(self);
    // The collider holds the mesh as an instance ID, which is turned into an object on each read
    // before the wrapper is fetched.
    return c ? GetOrCreateManagedWrapper(PPtrBase::Dereference(c->GetSharedMesh().GetInstanceID())) : nullptr;
}
void MeshCollider_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    // The mesh's instance ID as the wrapper holds it, unresolved: a destroyed mesh passes its dead ID on.
    if (MeshCollider* c = ResolveOrRaise<MeshCollider>(self))
        c->SetSharedMesh(PPtr<Mesh>(mesh ? GetWrapperInstanceID(mesh) : 0));
}
bool MeshCollider_get_convex(MonoObject* self)
{
    MeshCollider* c = ResolveOrRaise<MeshCollider>(self);
    return c && c->GetConvex();
}
void MeshCollider_set_convex(MonoObject* self, int value)
{
    if (MeshCollider* c = ResolveOrRaise<MeshCollider>(self))
        c->SetConvex(ManagedBool(value));
}
bool MeshCollider_get_smoothSphereCollisions(MonoObject* self)
{
    MeshCollider* c = ResolveOrRaise<MeshCollider>(self);
    return c && c->GetSmoothSphereCollisions();
}
void MeshCollider_set_smoothSphereCollisions(MonoObject* self, int value)
{
    if (MeshCollider* c = ResolveOrRaise<MeshCollider>(self))
        c->SetSmoothSphereCollisions(ManagedBool(value));
}

// Builds a ray with a unit direction for the scene queries and leaves the output untouched when it
// returns false. Callers must therefore use the ray only after a true result.
bool NormalizedRay(const Vector3f& origin, const Vector3f& direction, Ray& ray)
{
    const float length = Magnitude(direction);
    // Written as a negated comparison so that a NaN length is refused along with zero and tiny
    // ones; this also keeps the division below away from zero.
    if (!(length > 0.00001f))
        return false;
    // A direction of (0, 0, 2) has length 2 and becomes (0, 0, 1), so the length of the script's
    // vector does not scale the cast.
    ray = Ray(origin, direction / length);
    return true;
}

bool Physics_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction,
                                            ManagedRaycastHit* hit, float distance, int layerMask)
{
    // As in the collider's own raycast, the reference is cleared first so that no early return
    // leaves an old one behind.
    mono_gc_wbarrier_generic_store(&hit->collider, nullptr);
    Ray ray;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    RaycastHit native;
    // Order matters: the manager is tested before it is used, and NormalizedRay fills the ray that
    // the last operand casts.
    if (!gPhysicsLayoutsValid || manager == nullptr || !NormalizedRay(*origin, *direction, ray) ||
        !manager->Raycast(ray, distance, native, layerMask))
        return false;
    // The scene query can hit any collider, so the wrapper comes from the hit and not from the
    // caller.
    StoreManagedHit(native, hit, GetOrCreateManagedWrapper(native.collider));
    return true;
}

MonoArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction, float distance,
                                            int layerMask)
{
    Ray ray;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    // No manager or no usable direction gives an empty array, the same answer as a query without
    // hits.
    if (manager == nullptr || !NormalizedRay(*origin, *direction, ray))
        return ConvertRaycastHitsToScript({});
    return ConvertRaycastHitsToScript(manager->RaycastAll(ray, distance, layerMask));
}
} // namespace

// Opens the gate for the raycast and collision code. It should run before the first query or
// collision message, since the flag starts out false.
bool VerifyPhysicsRecordLayouts(MonoImage* image)
{
    // Returns before the flag is touched, so a null image leaves an earlier result in place.
    if (!image)
        return false;
    // The offsets are listed in the order of the managed fields. Both results are stored in locals
    // first, so the contact record is checked even when the hit record differs.
    const bool hit =
        VerifyManagedRecordLayout(image, "RaycastHit", sizeof(ManagedRaycastHit),
                                  {offsetof(ManagedRaycastHit, point), offsetof(ManagedRaycastHit, normal),
                                   offsetof(ManagedRaycastHit, faceID), offsetof(ManagedRaycastHit, distance),
                                   offsetof(ManagedRaycastHit, uv), offsetof(ManagedRaycastHit, collider)});
    const bool contact = VerifyManagedRecordLayout(
        image, "ContactPoint", sizeof(ManagedContactPoint),
        {offsetof(ManagedContactPoint, point), offsetof(ManagedContactPoint, normal),
         offsetof(ManagedContactPoint, thisCollider), offsetof(ManagedContactPoint, otherCollider)});
    // Fixes the mirrors to 8-byte pointers at compile time; with 4-byte pointers the sizes would
    // be 44 and 32 and the build would stop.
    static_assert(sizeof(ManagedRaycastHit) == 48 && sizeof(ManagedContactPoint) == 40,
                  "x86_64 record sizes");
    // The native hit must also place its collider where the managed record does, because
    // StoreManagedHit copies everything before that offset in one block.
    gPhysicsLayoutsValid =
        hit && contact && offsetof(RaycastHit, collider) == offsetof(ManagedRaycastHit, collider);
    return gPhysicsLayoutsValid;
}

// Builds the collision object as seen by one of the two parties. The record is stored once, and
// its flipped flag selects whose view is produced.
MonoObject* ConvertCollisionToManaged(const CollisionRecord& record)
{
    const CommonScriptingClasses& classes = GetMonoManager().GetCommonClasses();
    // Tested before anything is allocated. The caller must be ready for a null result.
    if (!gPhysicsLayoutsValid || classes.collision == nullptr || classes.contactPoint == nullptr)
        return nullptr;
    // Indices into the record's pairs. Unflipped gives self 0 and other 1; flipped gives self 1
    // and other 0.
    const int self = record.flipped ? 1 : 0, other = 1 - self;
    MonoArray* contacts = mono_array_new(mono_domain_get(), classes.contactPoint, record.contacts.size());
    for (size_t i = 0; i < record.contacts.size(); i++)
    {
        const ContactPointRecord& c = record.contacts[i];
        // The element size passed here must equal the managed one, which the layout check has
        // confirmed by this point.
        ManagedContactPoint* slot = reinterpret_cast<ManagedContactPoint*>(
            mono_array_addr_with_size(contacts, sizeof(ManagedContactPoint), i));
        slot->point = c.point;
        // The normal changes sign with the point of view: a stored (0, 1, 0) becomes (0, -1, 0)
        // for the flipped party.
        slot->normal = record.flipped ? -c.normal : c.normal;
        mono_gc_wbarrier_generic_store(&slot->thisCollider, GetOrCreateManagedWrapper(c.colliders[self]));
        mono_gc_wbarrier_generic_store(&slot->otherCollider, GetOrCreateManagedWrapper(c.colliders[other]));
    }
    // Allocates the object without running a managed constructor, so the fields are filled by hand
    // below.
    MonoObject* collision = mono_object_new(mono_domain_get(), classes.collision);
    ManagedCollisionFields* fields =
        reinterpret_cast<ManagedCollisionFields*>(reinterpret_cast<char*>(collision) + sizeof(MonoObject));
    // The sign rule is the reverse of the one for normals: the unflipped view gets the negated
    // velocity. A stored (0, -3, 0) is reported as (0, 3, 0) unflipped and unchanged when flipped.
    fields->relativeVelocity = record.flipped ? record.relativeVelocity : -record.relativeVelocity;
    // Body and collider are those of the other party, so a script learns what it touched.
    // References go through the field barrier, while the plain vector above is assigned directly.
    mono_gc_wbarrier_set_field(collision, &fields->rigidbody,
                               GetOrCreateManagedWrapper(record.bodies[other]));
    mono_gc_wbarrier_set_field(collision, &fields->collider,
                               GetOrCreateManagedWrapper(record.colliders[other]));
    mono_gc_wbarrier_set_field(collision, &fields->contacts, reinterpret_cast<MonoObject*>(contacts));
    return collision;
}

// Binds the functions to their managed names. Registration does not depend on the layout check:
// the calls can be bound while the flag is still false, and the raycasts then report nothing.
void RegisterPhysicsInternalCalls()
{
    RegisterInternalCall("VantleEngine.Collider::set_enabled", &Collider_set_enabled);
    RegisterInternalCall("VantleEngine.Collider::get_isTrigger", &Collider_get_isTrigger);
    RegisterInternalCall("VantleEngine.Collider::set_isTrigger", &Collider_set_isTrigger);
    RegisterInternalCall("VantleEngine.Collider::get_attachedRigidbody", &Collider_get_attachedRigidbody);
    RegisterInternalCall("VantleEngine.Collider::INTERNAL_CALL_Internal_Raycast",
                         &Collider_INTERNAL_CALL_Internal_Raycast);
    RegisterInternalCall("VantleEngine.BoxCollider::INTERNAL_get_center", &BoxCollider_INTERNAL_get_center);
    RegisterInternalCall("VantleEngine.BoxCollider::INTERNAL_set_center", &BoxCollider_INTERNAL_set_center);
    RegisterInternalCall("VantleEngine.BoxCollider::INTERNAL_get_size", &BoxCollider_INTERNAL_get_size);
    RegisterInternalCall("VantleEngine.BoxCollider::INTERNAL_set_size", &BoxCollider_INTERNAL_set_size);
    RegisterInternalCall("VantleEngine.SphereCollider::INTERNAL_get_center",
                         &SphereCollider_INTERNAL_get_center);
    RegisterInternalCall("VantleEngine.SphereCollider::INTERNAL_set_center",
                         &SphereCollider_INTERNAL_set_center);
    RegisterInternalCall("VantleEngine.SphereCollider::get_radius", &SphereCollider_get_radius);
    RegisterInternalCall("VantleEngine.SphereCollider::set_radius", &SphereCollider_set_radius);
    RegisterInternalCall("VantleEngine.CapsuleCollider::INTERNAL_get_center",
                         &CapsuleCollider_INTERNAL_get_center);
    RegisterInternalCall("VantleEngine.CapsuleCollider::INTERNAL_set_center",
                         &CapsuleCollider_INTERNAL_set_center);
    RegisterInternalCall("VantleEngine.CapsuleCollider::get_radius", &CapsuleCollider_get_radius);
    RegisterInternalCall("VantleEngine.CapsuleCollider::set_radius", &CapsuleCollider_set_radius);
    RegisterInternalCall("VantleEngine.CapsuleCollider::get_height", &CapsuleCollider_get_height);
    RegisterInternalCall("VantleEngine.CapsuleCollider::set_height", &CapsuleCollider_set_height);
    RegisterInternalCall("VantleEngine.CapsuleCollider::get_direction", &CapsuleCollider_get_direction);
    RegisterInternalCall("VantleEngine.CapsuleCollider::set_direction", &CapsuleCollider_set_direction);
    RegisterInternalCall("VantleEngine.MeshCollider::get_sharedMesh", &MeshCollider_get_sharedMesh);
    RegisterInternalCall("VantleEngine.MeshCollider::set_sharedMesh", &MeshCollider_set_sharedMesh);
    RegisterInternalCall("VantleEngine.MeshCollider::get_convex", &MeshCollider_get_convex);
    RegisterInternalCall("VantleEngine.MeshCollider::set_convex", &MeshCollider_set_convex);
    RegisterInternalCall("VantleEngine.MeshCollider::get_smoothSphereCollisions",
                         &MeshCollider_get_smoothSphereCollisions);
    RegisterInternalCall("VantleEngine.MeshCollider::set_smoothSphereCollisions",
                         &MeshCollider_set_smoothSphereCollisions);
    RegisterInternalCall("VantleEngine.Rigidbody::INTERNAL_CALL_AddForce", &Rigidbody_INTERNAL_CALL_AddForce);
    RegisterInternalCall("VantleEngine.Rigidbody::INTERNAL_CALL_AddForceAtPosition",
                         &Rigidbody_INTERNAL_CALL_AddForceAtPosition);
    RegisterInternalCall("VantleEngine.RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord",
                         &RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord);
    RegisterInternalCall("VantleEngine.Physics::INTERNAL_CALL_Internal_Raycast",
                         &Physics_INTERNAL_CALL_Internal_Raycast);
    RegisterInternalCall("VantleEngine.Physics::INTERNAL_CALL_RaycastAll", &Physics_INTERNAL_CALL_RaycastAll);
}
