/*
 * Keeps engine-side actors and shapes matched with Bullet objects: an actor owns one rigid body,
 * and its shapes reach that body directly or through a compound, while trigger shapes get
 * collision objects of their own. The actor's stored pose, mass and flags are the source, and
 * Bullet's values are derived from them. Edits to shapes, trigger state or centre of mass go
 * through RebuildCollision, which takes the objects out of the world, reassembles them and inserts
 * them again. Flag and damping edits go through ApplyBodyFlags. The scene validates descriptors,
 * creates actors and unhooks them from joints and the world before deleting them.
 */
#include "Platform/PhysicsKit/PhysicsKitWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace
{
// Decides whether a shape can go into the body without a compound. A mismatch costs only a
// compound with one child, which places the shape in the same spot.
bool KitSamePose(const KitPose& a, const KitPose& b)
{
    return a.position == b.position && a.rotation == b.rotation;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Shapes

PhysicsShape::~PhysicsShape()
{
    // Deleting does not take the trigger object out of the world, so callers must have removed it
    // first, as ReleaseShape and ReleaseActor do.
    delete m_TriggerObject;
    delete m_Shape;
}

void PhysicsShape::BuildCollisionShape()
{
    delete m_Shape;
    m_Shape = nullptr;
    switch (m_Type)
    {
    case kKitShapeSphere:
        m_Shape = new btSphereShape(m_Radius);
        break;
    case kKitShapeCapsule:
        m_Shape = new btCapsuleShape(m_Radius, m_Height);
        break;
    case kKitShapeConvex:
    {
        const std::vector<float>& points = m_ConvexMesh->GetPoints();
        // The points are packed x, y, z floats, hence a stride of 12 bytes and a count of size /
        // 3: 24 floats give 8 points. Bullet copies them into the hull.
        btConvexHullShape* hull = new btConvexHullShape(points.data(), int(points.size() / 3), 12);
        hull->setMargin(0.0f);
        m_Shape = hull;
        break;
    }
    case kKitShapeTriangleMesh:
        // The wrapper refers to the mesh's own BVH shape instead of copying it, so the triangle
        // mesh must outlive this shape. Deleting m_Shape frees just the wrapper.
        m_Shape = new btScaledBvhTriangleMeshShape(
            static_cast<btBvhTriangleMeshShape*>(m_TriangleMesh->GetShape()), btVector3(1, 1, 1));
        break;
    default:
        m_Shape = new btBoxShape(ToBt(m_Dimensions));
        break;
    }
    // Leads from a Bullet shape back to its PhysicsShape, so it has to be set again on each newly
    // built shape.
    m_Shape->setUserPointer(this);
}

void PhysicsShape::Rebuild()
{
    // This deletes the old Bullet shape while the body, compound or trigger object still points to
    // it. RebuildCollision must follow at once to put the new one in place.
    BuildCollisionShape();
    m_Actor->RebuildCollision();
}

void PhysicsShape::SetGroup(uint16_t group)
{
    m_Group = group;
    // A trigger shape collides through its own object, any other shape through the actor's body.
    // Cleaning the proxy frees the cached contact data of its pairs, so results found under the
    // old group are not carried over. An object outside the broadphase has no pairs to clean.
    if (btCollisionObject* object = m_TriggerObject ? m_TriggerObject : m_Actor->m_Body)
        if (object->getBroadphaseHandle())
            m_Actor->m_Scene->m_World->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                object->getBroadphaseHandle(), &m_Actor->m_Scene->m_World->dispatcher);
}

void PhysicsShape::SetFlag(uint32_t flag, bool value)
{
    // Only a change of the trigger bit moves the shape between the body and its own collision
    // object, so other flags are stored without a rebuild.
    const bool wasTrigger = GetFlag(kKitTriggerEnable);
    m_Flags = value ? (m_Flags | flag) : (m_Flags & ~flag);
    if (wasTrigger != GetFlag(kKitTriggerEnable))
        m_Actor->RebuildCollision();
}

void PhysicsShape::SetMaterial(uint16_t index)
{
    m_Material = index;
    m_Actor->RebuildCollision();
}

void PhysicsShape::SetLocalPose(const KitPose& pose)
{
    m_LocalPose = pose;
    m_Actor->RebuildCollision();
}

KitPose PhysicsShape::GetGlobalPose() const
{
    return m_Actor->m_Pose * m_LocalPose;
}

// For a dynamic actor the shape moves within the actor; for a static one the whole actor moves,
// along with its other shapes. With no rotation, an actor at x = 10 and a shape at local x = 2,
// asking for x = 15 gives local x = 5 if dynamic, or an actor at x = 13 if static.
void PhysicsShape::SetGlobalPose(const KitPose& pose)
{
    if (m_Actor->m_Dynamic)
    {
        m_LocalPose = m_Actor->m_Pose.Inverse() * pose;
        m_Actor->RebuildCollision();
        return;
    }
    m_Actor->SetGlobalPose(pose * m_LocalPose.Inverse());
}

void PhysicsShape::GetWorldBounds(Vector3f& min, Vector3f& max) const
{
    btVector3 a, b;
    m_Shape->getAabb(ToBt(GetGlobalPose()), a, b);
    min = FromBt(a);
    max = FromBt(b);
}

void PhysicsShape::SetDimensions(const Vector3f& halfExtents)
{
    // The value is stored for any type, so SaveToDesc returns it, but Bullet's shape is rebuilt
    // only when its type uses it. SetRadius and SetHeight follow the same rule.
    m_Dimensions = halfExtents;
    if (m_Type == kKitShapeBox)
        Rebuild();
}

void PhysicsShape::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Type == kKitShapeSphere || m_Type == kKitShapeCapsule)
        Rebuild();
}

void PhysicsShape::SetHeight(float height)
{
    m_Height = height;
    if (m_Type == kKitShapeCapsule)
        Rebuild();
}

KitShapeDesc PhysicsShape::SaveToDesc() const
{
    KitShapeDesc desc;
    desc.type = m_Type;
    desc.localPose = m_LocalPose;
    desc.flags = m_Flags;
    desc.group = m_Group;
    desc.materialIndex = m_Material;
    desc.userData = userData;
    desc.dimensions = m_Dimensions;
    desc.radius = m_Radius;
    desc.height = m_Height;
    desc.convexMesh = m_ConvexMesh;
    desc.triangleMesh = m_TriangleMesh;
    desc.meshFlags = m_MeshFlags;
    desc.ccdSkeleton = m_CCDSkeleton;
    return desc;
}

// ---------------------------------------------------------------------------------------------------
// Actors

PhysicsActor::~PhysicsActor()
{
    // The actor owns its shapes, the body and both helper shapes. The body and trigger objects
    // must already be out of the world, which ReleaseActor sees to.
    for (PhysicsShape* shape : m_Shapes)
        delete shape;
    delete m_Body;
    delete m_Compound;
    delete m_EmptyShape;
}

// Gives the pose of the Bullet body relative to the actor. Bullet puts the centre of mass at the
// body's origin, so a dynamic body is shifted there without rotation. A static actor with a single
// body shape takes over that shape's pose, which avoids a compound. The result depends on
// m_BodyShapes, so that list must be current.
KitPose PhysicsActor::BodyFrame() const
{
    if (m_Dynamic)
        return KitPose(Quaternionf::identity(), m_MassLocalPosition);
    if (m_BodyShapes.size() == 1)
        return m_BodyShapes[0]->m_LocalPose;
    return KitPose();
}

// Reassembles the body and trigger objects from m_Shapes and the actor's stored state. The rigid
// body object itself is kept, so its velocities survive. It also serves the first insertion from
// CreateActor, when nothing is in the world yet.
void PhysicsActor::RebuildCollision()
{
    btDiscreteDynamicsWorld& world = m_Scene->m_World->world;
    // A broadphase handle exists only while the object is in a world, so it tells whether there is
    // anything to remove.
    if (m_Body->getBroadphaseHandle())
        world.removeRigidBody(m_Body);
    for (PhysicsShape* shape : m_Shapes)
        if (shape->m_TriggerObject && shape->m_TriggerObject->getBroadphaseHandle())
            world.removeCollisionObject(shape->m_TriggerObject);
    delete m_Compound;
    m_Compound = nullptr;
    m_BodyShapes.clear();
    for (PhysicsShape* shape : m_Shapes)
        if (!shape->GetFlag(kKitTriggerEnable))
            m_BodyShapes.push_back(shape);

    // Must come after m_BodyShapes is refilled, because BodyFrame looks at the number of body
    // shapes.
    const KitPose frame = BodyFrame();
    static_cast<KitBody*>(m_Body)->singleShape = nullptr;
    // One shape whose pose is the body's own frame goes into the body as it is, without a compound.
    if (m_BodyShapes.size() == 1 && KitSamePose(m_BodyShapes[0]->m_LocalPose, frame))
    {
        m_Body->setCollisionShape(m_BodyShapes[0]->m_Shape);
        static_cast<KitBody*>(m_Body)->singleShape = m_BodyShapes[0];
    }
    else if (m_BodyShapes.empty())
        m_Body->setCollisionShape(m_EmptyShape);
    else
    {
        m_Compound = new btCompoundShape(true, int(m_BodyShapes.size()));
        const KitPose inverseFrame = frame.Inverse();
        // Children are placed relative to the body frame, not the actor. With the centre of mass
        // at (0, 1, 0), a shape at the actor's origin becomes a child at (0, -1, 0), and the
        // body's raised transform brings it back to the right place.
        for (PhysicsShape* shape : m_BodyShapes)
            m_Compound->addChildShape(ToBt(inverseFrame * shape->m_LocalPose), shape->m_Shape);
        m_Body->setCollisionShape(m_Compound);
    }
    const PhysicsShape* first = m_BodyShapes.empty() ? nullptr : m_BodyShapes[0];
    // A Bullet body has one friction and one restitution, so the first body shape's material
    // counts for the whole actor. Without body shapes, material 0 is used.
    const KitMaterialDesc material = m_Scene->GetMaterial(first ? first->m_Material : 0);
    m_Body->setFriction(material.dynamicFriction);
    m_Body->setRestitution(material.restitution);
    m_Body->setWorldTransform(ToBt(m_Pose * frame));
    // Setting the interpolation transform too makes this a jump, with no blending from the old
    // pose.
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    bool ccd = false;
    float ccdRadius = 0.0f;
    for (PhysicsShape* shape : m_BodyShapes)
        if (shape->m_CCDSkeleton)
        {
            ccd = true;
            ccdRadius = std::max(ccdRadius, shape->m_CCDSkeleton->GetRadius());
        }
    // The largest skeleton radius serves as both motion threshold and swept sphere: radii 0.2 and
    // 0.5 give 0.5. A threshold of zero turns Bullet's continuous detection off.
    m_Body->setCcdMotionThreshold(ccd ? ccdRadius : 0.0f);
    m_Body->setCcdSweptSphereRadius(ccd ? ccdRadius : 0.0f);
    // Mass goes in before the insertion, because addRigidBody picks the collision filter by
    // whether the body is static, and zero mass makes it static. The flags follow, since inserting
    // can overwrite the body's gravity with the world's.
    ApplyMassProperties();
    world.addRigidBody(m_Body);
    ApplyBodyFlags();

    for (PhysicsShape* shape : m_Shapes)
    {
        if (!shape->GetFlag(kKitTriggerEnable))
        {
            // The object left the world at the top of this method, so it only needs deleting.
            delete shape->m_TriggerObject;
            shape->m_TriggerObject = nullptr;
            continue;
        }
        if (!shape->m_TriggerObject)
            shape->m_TriggerObject = new btCollisionObject();
        btCollisionObject* object = shape->m_TriggerObject;
        object->setCollisionShape(shape->m_Shape);
        object->setUserIndex(kKitObjectTrigger);
        object->setUserIndex2(m_Dynamic ? 1 : 0);
        object->setUserPointer(shape);
        // Outside the islands (static), answering without a response.
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setActivationState(ACTIVE_TAG);
        object->setWorldTransform(ToBt(m_Pose * shape->m_LocalPose));
        // The default group and full mask are given explicitly: Bullet's static bodies mask out
        // the static group, so a trigger in that group would not pair with them.
        world.addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
}

// Bullet does not move trigger objects along with the body, so their transforms and broadphase
// boxes are refreshed from the actor's pose here.
void PhysicsActor::SyncTriggerObjects()
{
    for (PhysicsShape* shape : m_Shapes)
        if (shape->m_TriggerObject)
        {
            shape->m_TriggerObject->setWorldTransform(ToBt(m_Pose * shape->m_LocalPose));
            m_Scene->m_World->world.updateSingleAabb(shape->m_TriggerObject);
        }
}

void PhysicsActor::ApplyMassProperties()
{
    // Static and kinematic bodies get zero mass, which Bullet treats as immovable. m_Mass and
    // m_Inertia stay untouched: an actor of mass 5 counts as 0 while kinematic and gets 5 back
    // when the flag is cleared.
    if (!m_Dynamic || ReadBodyFlag(kKitKinematic))
    {
        m_Body->setMassProps(0.0f, btVector3(0, 0, 0));
        return;
    }
    m_Body->setMassProps(m_Mass, ToBt(m_Inertia));
    // The world-space inertia is derived from the local one and the current rotation, and
    // setMassProps does not refresh it.
    m_Body->updateInertiaTensor();
}

// Carries m_BodyFlags and damping over to Bullet. Bullet's own kinematic flag serves as the record
// of the previous state, so repeating a call with the same flags does not reinsert the body.
void PhysicsActor::ApplyBodyFlags()
{
    if (!m_Dynamic)
        return;
    btDiscreteDynamicsWorld& world = m_Scene->m_World->world;
    const bool kinematic = ReadBodyFlag(kKitKinematic);
    const bool wasKinematic = (m_Body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    // Bullet chooses the filter group and its list of moving bodies on insertion, so a switch
    // between kinematic and dynamic has to take the body out and add it again, with the new mass
    // set in between.
    if (kinematic != wasKinematic && m_Body->getBroadphaseHandle())
    {
        world.removeRigidBody(m_Body);
        int flags = m_Body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        m_Body->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
        ApplyMassProperties();
        world.addRigidBody(m_Body);
        m_Body->setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (!kinematic)
            m_Body->activate(true);
    }
    const bool gravity = !ReadBodyFlag(kKitDisableGravity);
    // setFlags replaces the whole flag set. The disable bit keeps the world from giving the body
    // its gravity again on a later insertion.
    m_Body->setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    m_Body->setGravity(gravity ? world.getGravity() : btVector3(0, 0, 0));
    // Each set bit locks one axis: 0x02, 0x04 and 0x08 lock movement along x, y and z, and 0x10,
    // 0x20 and 0x40 lock rotation about them. Flags of 0x14 give a linear factor of (1, 0, 1) and
    // an angular factor of (0, 1, 1).
    m_Body->setLinearFactor(
        btVector3(ReadBodyFlag(0x02) ? 0 : 1, ReadBodyFlag(0x04) ? 0 : 1, ReadBodyFlag(0x08) ? 0 : 1));
    m_Body->setAngularFactor(
        btVector3(ReadBodyFlag(0x10) ? 0 : 1, ReadBodyFlag(0x20) ? 0 : 1, ReadBodyFlag(0x40) ? 0 : 1));
    // Values above 1 are capped only on the way to Bullet. SetLinearDamping(3) passes 1 on, but
    // SaveBodyToDesc still returns 3.
    m_Body->setDamping(std::min(1.0f, m_LinearDamping), std::min(1.0f, m_AngularDamping));
}

KitPose PhysicsActor::GetGlobalPose() const
{
    return m_Pose;
}

void PhysicsActor::SetGlobalPose(const KitPose& pose)
{
    // The error is only a report: the static actor is moved all the same.
    if (!m_Dynamic)
        GetDynamicsSDK()->ReportError(kKitErrorStaticActorMoved, "Static actor moved", __FILE__, __LINE__);
    m_Pose = pose;
    const btTransform t = ToBt(pose * BodyFrame());
    m_Body->setWorldTransform(t);
    m_Body->setInterpolationWorldTransform(t);
    if (m_Body->getBroadphaseHandle())
        m_Scene->m_World->world.updateSingleAabb(m_Body);
    SyncTriggerObjects();
}

void PhysicsActor::SetGlobalPosition(const Vector3f& position)
{
    SetGlobalPose(KitPose(m_Pose.rotation, position));
}

void PhysicsActor::SetGlobalOrientationQuat(const Quaternionf& rotation)
{
    SetGlobalPose(KitPose(rotation, m_Pose.position));
}

// Only records the target; the pose does not change here. Actors that are not both dynamic and
// kinematic are refused with an error.
void PhysicsActor::MoveGlobalPose(const KitPose& pose)
{
    if (!m_Dynamic || !ReadBodyFlag(kKitKinematic))
    {
        m_Scene->ReportError("Actor::moveGlobalPose: Actor must be kinematic!");
        return;
    }
    m_KinematicTarget = pose;
    m_HasKinematicTarget = true;
}

void PhysicsActor::MoveGlobalPosition(const Vector3f& position)
{
    // Builds on a pending target if there is one, so a position call followed by a rotation call
    // keeps both. Starting from the current pose each time would drop the first of the two.
    const KitPose base = m_HasKinematicTarget ? m_KinematicTarget : m_Pose;
    MoveGlobalPose(KitPose(base.rotation, position));
}

void PhysicsActor::MoveGlobalOrientationQuat(const Quaternionf& rotation)
{
    const KitPose base = m_HasKinematicTarget ? m_KinematicTarget : m_Pose;
    MoveGlobalPose(KitPose(rotation, base.position));
}

// Returns null after reporting an error if the descriptor is invalid or a triangle mesh is meant
// for a dynamic actor that is not kinematic. The actor's mass and inertia stay as they are;
// UpdateMassFromShapes recomputes them.
PhysicsShape* PhysicsActor::CreateShape(const KitShapeDesc& desc)
{
    if (!desc.IsValid())
    {
        m_Scene->ReportError("Actor::createShape: Invalid shape descriptor!");
        return nullptr;
    }
    if (desc.type == kKitShapeTriangleMesh && m_Dynamic && !ReadBodyFlag(kKitKinematic))
    {
        m_Scene->ReportError("Actor::createShape: Triangle mesh shapes are not supported on dynamic actors!");
        return nullptr;
    }
    PhysicsShape* shape = new PhysicsShape();
    shape->m_Actor = this;
    shape->m_Type = desc.type;
    shape->m_LocalPose = desc.localPose;
    shape->m_Flags = desc.flags;
    shape->m_Group = desc.group;
    shape->m_Material = desc.materialIndex;
    shape->userData = desc.userData;
    shape->m_Dimensions = desc.dimensions;
    shape->m_Radius = desc.radius;
    shape->m_Height = desc.height;
    shape->m_ConvexMesh = desc.convexMesh;
    shape->m_TriangleMesh = desc.triangleMesh;
    shape->m_MeshFlags = desc.meshFlags;
    shape->m_CCDSkeleton = desc.ccdSkeleton;
    shape->BuildCollisionShape();
    m_Shapes.push_back(shape);
    (m_Dynamic ? m_Scene->m_DynamicShapeCount : m_Scene->m_StaticShapeCount)++;
    RebuildCollision();
    return shape;
}

// A shape that does not belong to this actor is ignored.
void PhysicsActor::ReleaseShape(PhysicsShape& shape)
{
    auto it = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (it == m_Shapes.end())
        return;
    m_Scene->ForgetShape(shape);
    // Must happen before the erase, because RebuildCollision walks m_Shapes and would no longer
    // find this trigger object.
    if (shape.m_TriggerObject && shape.m_TriggerObject->getBroadphaseHandle())
        m_Scene->m_World->world.removeCollisionObject(shape.m_TriggerObject);
    m_Shapes.erase(it);
    (m_Dynamic ? m_Scene->m_DynamicShapeCount : m_Scene->m_StaticShapeCount)--;
    // The body or compound lets go of the shape here, so the delete has to come last.
    RebuildCollision();
    delete &shape;
}

bool PhysicsActor::IsSleeping() const
{
    return m_Dynamic && !ReadBodyFlag(kKitKinematic) && m_Body->getActivationState() == ISLAND_SLEEPING;
}

// The argument is ignored. Static and kinematic actors are left alone.
void PhysicsActor::WakeUp(float)
{
    if (m_Dynamic && !ReadBodyFlag(kKitKinematic))
        m_Body->activate(true);
}

void PhysicsActor::PutToSleep()
{
    if (!m_Dynamic || ReadBodyFlag(kKitKinematic))
        return;
    // Clearing the velocities keeps the body from resuming its old motion when it wakes.
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsActor::SetMass(float mass)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative masses.
    // The inertia is not rescaled.
    if (!m_Dynamic || !(mass > 0.0f))
        return;
    m_Mass = mass;
    ApplyMassProperties();
}

// Derives mass, centre of mass and inertia from the non-trigger shapes. A positive density wins
// over totalMass. Returns false, with nothing changed, for static actors, for actors without body
// shapes and when the resulting mass is not positive.
bool PhysicsActor::UpdateMassFromShapes(float density, float totalMass)
{
    if (!m_Dynamic)
        return false;
    // Volume-weighted centre of the non-trigger shapes' centres.
    float volume = 0.0f;
    Vector3f centre(0, 0, 0);
    for (PhysicsShape* shape : m_BodyShapes)
    {
        btVector3 min, max;
        shape->m_Shape->getAabb(ToBt(shape->m_LocalPose), min, max);
        const btVector3 size = max - min;
        // Volume is that of the shape's bounding box in actor space, so a sphere of radius 0.5
        // counts as 1. The floor keeps flat shapes from weighing nothing and the sum above zero.
        const float v = std::max(1e-9f, float(size.x() * size.y() * size.z()));
        volume += v;
        centre += shape->m_LocalPose.position * v;
    }
    if (volume <= 0.0f)
        return false;
    const float mass = density > 0.0f ? density * volume : totalMass;
    if (!(mass > 0.0f))
        return false;
    m_Mass = mass;
    // Volumes 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3. With density 2 the mass is
    // 8.
    m_MassLocalPosition = centre / volume;
    // Moving the centre of mass shifts the body frame, so the collision shape is rebuilt before
    // the inertia is computed from it.
    RebuildCollision();
    btVector3 inertia(0, 0, 0);
    m_Body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    m_Inertia = FromBt(inertia);
    ApplyMassProperties();
    return true;
}

void PhysicsActor::SetCMassOffsetLocalPosition(const Vector3f& position)
{
    if (!m_Dynamic)
        return;
    m_MassLocalPosition = position;
    // The body's origin sits at the centre of mass, so both the body and its child shapes must be
    // placed again. The actor's pose stays the same.
    RebuildCollision();
}

void PhysicsActor::SetMassSpaceInertiaTensor(const Vector3f& inertia)
{
    // Bullet reads a zero component as infinite inertia, so the body cannot be turned about that
    // axis by torques.
    m_Inertia = inertia;
    ApplyMassProperties();
}

void PhysicsActor::SetLinearDamping(float damping)
{
    m_LinearDamping = std::max(0.0f, damping);
    ApplyBodyFlags();
}

void PhysicsActor::SetAngularDamping(float damping)
{
    m_AngularDamping = std::max(0.0f, damping);
    ApplyBodyFlags();
}

void PhysicsActor::SetLinearVelocity(const Vector3f& velocity)
{
    if (!m_Dynamic)
        return;
    m_Body->setLinearVelocity(ToBt(velocity));
    // A zero velocity does not wake a sleeping body; SetAngularVelocity does the same.
    if (SqrMagnitude(velocity) > 0.0f)
        WakeUp();
}

void PhysicsActor::SetAngularVelocity(const Vector3f& velocity)
{
    if (!m_Dynamic)
        return;
    m_Body->setAngularVelocity(ToBt(velocity));
    if (SqrMagnitude(velocity) > 0.0f)
        WakeUp();
}

Vector3f PhysicsActor::GetLinearVelocity() const
{
    return m_Dynamic ? FromBt(m_Body->getLinearVelocity()) : Vector3f(0, 0, 0);
}

Vector3f PhysicsActor::GetAngularVelocity() const
{
    return m_Dynamic ? FromBt(m_Body->getAngularVelocity()) : Vector3f(0, 0, 0);
}

void PhysicsActor::ApplyForce(const Vector3f& force, const Vector3f* worldPoint, int mode)
{
    if (!m_Dynamic || ReadBodyFlag(kKitKinematic))
        return;
    const btVector3 f = ToBt(force);
    // Bullet wants the offset from the centre of mass in world axes: a point at x = 3 with the
    // centre at x = 1 gives 2. Without a point the force causes no spin.
    const btVector3 r =
        worldPoint ? ToBt(*worldPoint) - m_Body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    const float step = m_Scene->m_LastStep > 0.0f ? m_Scene->m_LastStep : 0.02f;
    switch (mode)
    {
    case kKitImpulse:
    case kKitSmoothImpulse:
        m_Body->applyImpulse(f, r);
        break;
    case kKitVelocityChange:
    case kKitSmoothVelocityChange:
        // applyImpulse divides by mass, so multiplying first cancels it: a change of 3 on mass 4
        // becomes an impulse of 12 and adds 3 to the speed.
        m_Body->applyImpulse(f * m_Mass, r);
        break;
    case kKitAcceleration:
        m_Body->applyForce(f * m_Mass, r);
        break;
    default:
        m_Body->applyForce(f, r);
        break;
    }
    (void)step;
}

void PhysicsActor::ApplyTorque(const Vector3f& torque, int mode)
{
    if (!m_Dynamic || ReadBodyFlag(kKitKinematic))
        return;
    const btVector3 t = ToBt(torque);
    switch (mode)
    {
    case kKitImpulse:
    case kKitSmoothImpulse:
        m_Body->applyTorqueImpulse(t);
        break;
    case kKitVelocityChange:
    case kKitSmoothVelocityChange:
        // setAngularVelocity does not apply the angular factor, so it is multiplied in here to
        // keep locked axes still.
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * m_Body->getAngularFactor());
        break;
    case kKitAcceleration:
        // Multiplying by the world inertia cancels the inverse inertia Bullet applies in the step,
        // so the result does not depend on the body's inertia.
        m_Body->applyTorque(m_Body->getInvInertiaTensorWorld().inverse() * t);
        break;
    default:
        m_Body->applyTorque(t);
        break;
    }
}

void PhysicsActor::AddForce(const Vector3f& force, int mode, bool wakeUp)
{
    ApplyForce(force, nullptr, mode);
    if (wakeUp)
        WakeUp();
}

void PhysicsActor::AddForceAtPos(const Vector3f& force, const Vector3f& position, int mode, bool wakeUp)
{
    ApplyForce(force, &position, mode);
    if (wakeUp)
        WakeUp();
}

void PhysicsActor::AddLocalForce(const Vector3f& force, int mode, bool wakeUp)
{
    // Only the rotation is applied, since a force is a direction. It acts at the centre of mass.
    AddForce(m_Pose.rotation * force, mode, wakeUp);
}

void PhysicsActor::AddTorque(const Vector3f& torque, int mode, bool wakeUp)
{
    ApplyTorque(torque, mode);
    if (wakeUp)
        WakeUp();
}

void PhysicsActor::AddLocalTorque(const Vector3f& torque, int mode, bool wakeUp)
{
    AddTorque(m_Pose.rotation * torque, mode, wakeUp);
}

void PhysicsActor::RaiseBodyFlag(uint32_t flag)
{
    m_BodyFlags |= flag;
    ApplyBodyFlags();
}

void PhysicsActor::ClearBodyFlag(uint32_t flag)
{
    m_BodyFlags &= ~flag;
    ApplyBodyFlags();
}

// Returns false for a static actor and leaves the descriptor untouched. The mass pose has no
// rotation because only its position is kept.
bool PhysicsActor::SaveBodyToDesc(KitBodyDesc& desc) const
{
    if (!m_Dynamic)
        return false;
    desc.mass = m_Mass;
    desc.massSpaceInertia = m_Inertia;
    desc.massLocalPose = KitPose(Quaternionf::identity(), m_MassLocalPosition);
    desc.linearVelocity = GetLinearVelocity();
    desc.angularVelocity = GetAngularVelocity();
    desc.linearDamping = m_LinearDamping;
    desc.angularDamping = m_AngularDamping;
    desc.flags = m_BodyFlags;
    desc.solverIterationCount = m_SolverIterations;
    desc.sleeping = IsSleeping();
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Scene: actors

PhysicsActor* PhysicsScene::CreateActor(const KitActorDesc& desc)
{
    // All checks run before anything is allocated, so a refused descriptor needs no cleanup and
    // leaves the counts alone.
    for (const KitShapeDesc& shape : desc.shapes)
        if (!shape.IsValid())
        {
            ReportError("Scene::createActor: Invalid shape descriptor!");
            return nullptr;
        }
    if (desc.body == nullptr && desc.shapes.empty())
    {
        ReportError("Scene::createActor: A static actor needs a shape!");
        return nullptr;
    }
    // The negated comparison catches NaN as well as negative masses. Zero passes and is replaced
    // by 1 below.
    if (desc.body != nullptr && (!(desc.body->mass >= 0.0f) || !std::isfinite(desc.body->mass)))
    {
        ReportError("Scene::createActor: Invalid body descriptor!");
        return nullptr;
    }
    PhysicsActor* actor = new PhysicsActor();
    actor->m_Scene = this;
    actor->m_Dynamic = desc.body != nullptr;
    actor->m_Pose = desc.globalPose;
    actor->m_Group = desc.group;
    actor->userData = desc.userData;
    actor->m_EmptyShape = new btEmptyShape();
    // The body starts with zero mass and an empty shape; RebuildCollision fills in the real shape,
    // mass and pose.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, actor->m_EmptyShape);
    KitBody* body = new KitBody(info);
    body->dynamic = actor->m_Dynamic;
    actor->m_Body = body;
    actor->m_Body->setUserIndex(kKitObjectBody);
    actor->m_Body->setUserPointer(actor);
    if (const KitBodyDesc* body = desc.body)
    {
        actor->m_Mass = body->mass > 0.0f ? body->mass : 1.0f;
        actor->m_Inertia = body->massSpaceInertia;
        actor->m_MassLocalPosition = body->massLocalPose.position;
        actor->m_LinearDamping = body->linearDamping;
        actor->m_AngularDamping = body->angularDamping;
        actor->m_BodyFlags = body->flags;
        actor->m_SolverIterations = body->solverIterationCount;
        // Set before the first insertion, so ApplyBodyFlags finds the state already matching and
        // does not add the body twice.
        if (body->flags & kKitKinematic)
            actor->m_Body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    else
        actor->m_Body->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    m_Actors.push_back(actor);
    m_ActorCount++;
    for (const KitShapeDesc& shape : desc.shapes)
    {
        PhysicsShape* made = new PhysicsShape();
        made->m_Actor = actor;
        made->m_Type = shape.type;
        made->m_LocalPose = shape.localPose;
        made->m_Flags = shape.flags;
        made->m_Group = shape.group;
        made->m_Material = shape.materialIndex;
        made->userData = shape.userData;
        made->m_Dimensions = shape.dimensions;
        made->m_Radius = shape.radius;
        made->m_Height = shape.height;
        made->m_ConvexMesh = shape.convexMesh;
        made->m_TriangleMesh = shape.triangleMesh;
        made->m_MeshFlags = shape.meshFlags;
        made->m_CCDSkeleton = shape.ccdSkeleton;
        made->BuildCollisionShape();
        actor->m_Shapes.push_back(made);
        (actor->m_Dynamic ? m_DynamicShapeCount : m_StaticShapeCount)++;
    }
    // One rebuild after all shapes are attached, instead of one for each shape.
    actor->RebuildCollision();
    if (const KitBodyDesc* body = desc.body)
    {
        actor->m_Body->setLinearVelocity(ToBt(body->linearVelocity));
        actor->m_Body->setAngularVelocity(ToBt(body->angularVelocity));
        // Bullet puts zero-mass bodies to sleep on insertion, so the activation state has to be
        // set after the rebuild. Kinematic bodies are then kept from falling asleep.
        if (body->flags & kKitKinematic)
            actor->m_Body->setActivationState(DISABLE_DEACTIVATION);
        else if (body->sleeping)
            actor->m_Body->setActivationState(ISLAND_SLEEPING);
    }
    return actor;
}

// Takes the actor out of whatever refers to it, then deletes it along with its shapes. An actor
// this scene does not hold is ignored.
void PhysicsScene::ReleaseActor(PhysicsActor& actor)
{
    auto it = std::find(m_Actors.begin(), m_Actors.end(), &actor);
    if (it == m_Actors.end())
        return;
    // Joints on the actor stop acting; their owners still release them.
    for (PhysicsJoint* joint : m_Joints)
        if (joint->m_Desc.actors[0] == &actor || joint->m_Desc.actors[1] == &actor)
            joint->Unbind();
    for (PhysicsShape* shape : actor.m_Shapes)
    {
        m_World->ForgetShape(*shape);
        if (shape->m_TriggerObject && shape->m_TriggerObject->getBroadphaseHandle())
            m_World->world.removeCollisionObject(shape->m_TriggerObject);
        (actor.m_Dynamic ? m_DynamicShapeCount : m_StaticShapeCount)--;
    }
    ForgetActor(actor);
    if (actor.m_Body->getBroadphaseHandle())
        m_World->world.removeRigidBody(actor.m_Body);
    // The iterator was taken at the start, so nothing called in between may add to or remove from
    // m_Actors.
    m_Actors.erase(it);
    m_ActorCount--;
    delete &actor;
}
