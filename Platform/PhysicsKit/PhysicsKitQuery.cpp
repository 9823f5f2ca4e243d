/*
 * Answers ray queries against a scene or a single shape. A scene query turns origin, direction and
 * distance into a segment, walks the broadphase along it and collects at most one hit per shape
 * that passes the filters; the closest, all or any of these then make the answer. A single shape
 * is tested directly, with no broadphase or filters. Both ways share the same shape test, which
 * works in fractions of the segment, and the same conversion to world values. Scene queries also
 * share one hit list, so its contents hold until the next walk starts.
 */
#include "Platform/PhysicsKit/PhysicsKitWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
// A hit's position inside the hit triangle of a triangle-mesh shape (u towards the second vertex, v the
// third).
void KitBarycentric(const PhysicsShape& shape, uint32_t face, const Vector3f& worldPoint, float& u, float& v)
{
    // Zero stays the answer for shapes without a mesh, faces out of range and triangles with
    // almost no area.
    u = v = 0.0f;
    const PhysicsTriangleMesh* mesh = shape.GetTriangleMesh();
    if (mesh == nullptr || size_t(face) * 3 + 2 >= mesh->GetTriangles().size())
        return;
    const std::vector<float>& points = mesh->GetPoints();
    const int32_t* t = &mesh->GetTriangles()[size_t(face) * 3];
    auto vertex = [&](int i) {
        return Vector3f(points[size_t(t[i]) * 3], points[size_t(t[i]) * 3 + 1], points[size_t(t[i]) * 3 + 2]);
    };
    const Vector3f p = shape.GetGlobalPose().Inverse().Apply(worldPoint);
    const Vector3f a = vertex(0), e1 = vertex(1) - a, e2 = vertex(2) - a, d = p - a;
    const float d11 = Dot(e1, e1), d12 = Dot(e1, e2), d22 = Dot(e2, e2), dp1 = Dot(d, e1), dp2 = Dot(d, e2);
    // Solves d = u * e1 + v * e2 by least squares. With e1 = (2, 0, 0), e2 = (0, 4, 0) and d = (1,
    // 1, 0), the denominator is 4 * 16 = 64, u = 16 * 2 / 64 = 0.5 and v = 4 * 4 / 64 = 0.25.
    const float denominator = d11 * d22 - d12 * d12;
    if (std::fabs(denominator) < 1e-20f)
        return;
    u = (d22 * dp1 - d12 * dp2) / denominator;
    v = (d11 * dp2 - d12 * dp1) / denominator;
}

// One hit of a ray on one shape: the fraction of the segment and the world normal.
struct KitShapeHit
{
    PhysicsShape* shape;
    float fraction;
    Vector3f normal;
    uint32_t face;
};

// Boxes and spheres analytically in the shape's frame; every other kind through Bullet's single-shape test.
inline bool KitRayShape(PhysicsShape& shape, const btTransform& pose, const btVector3& from,
                        const btVector3& to, KitShapeHit& out)
{
    const btVector3 delta = to - from;
    if (shape.GetType() == kKitShapeBox)
    {
        // The segment in the box's frame (v * basis is the transposed basis times v).
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 o = (from - pose.getOrigin()) * basis;
        const btVector3 d = delta * basis;
        const Vector3f& h = shape.GetDimensions();
        const float half[3] = {h.x, h.y, h.z};
        // Each axis cuts the segment with its pair of faces; enter is the latest entry and leave
        // the earliest exit, starting from the segment's own ends. For a half size of 1 and a ray
        // from x = -3 to x = 1 through the middle, near = (-1 + 3) / 4 = 0.5 and far = (1 + 3) / 4
        // = 1, so the hit is at 0.5 with normal (-1, 0, 0).
        float enter = 0.0f, leave = 1.0f;
        int axis = -1;
        for (int i = 0; i < 3; i++)
        {
            const float di = d[i], oi = o[i];
            // Parallel to these faces: there is no crossing to compute and the division below
            // would be by zero, so the ray either misses or runs between them.
            if (di == 0.0f)
            {
                if (oi < -half[i] || oi > half[i])
                    return false;
                continue;
            }
            const float inverse = 1.0f / di;
            const float near = (di > 0.0f ? -half[i] - oi : half[i] - oi) * inverse;
            const float far = (di > 0.0f ? half[i] - oi : -half[i] - oi) * inverse;
            if (near > enter)
            {
                enter = near;
                axis = i;
            }
            if (far < leave)
                leave = far;
            if (enter > leave)
                return false;
        }
        // A ray that starts inside the box does not meet it (no face is entered).
        if (axis < 0)
            return false;
        btVector3 local(0, 0, 0);
        local[axis] = d[axis] > 0 ? -1.0f : 1.0f;
        out = {&shape, enter, FromBt(basis * local), 0};
        return true;
    }
    if (shape.GetType() == kKitShapeSphere)
    {
        const btVector3 m = from - pose.getOrigin();
        const float r = shape.GetRadius();
        // Terms of a * t * t + 2 * b * t + c = 0. Radius 1 at the origin and a segment from x = -3
        // to x = 1 give a = 16, b = -12, c = 8, a discriminant of 16 and t = (12 - 4) / 16 = 0.5.
        const float a = delta.dot(delta), b = m.dot(delta), c = m.dot(m) - r * r;
        // Nor one that starts inside the sphere.
        if (c < 0.0f)
            return false;
        const float discriminant = b * b - a * c;
        // From outside, a positive b means the ray heads away from the centre.
        if (b > 0.0f || discriminant < 0.0f)
            return false;
        const float t = (-b - std::sqrt(discriminant)) / a;
        if (t > 1.0f)
            return false;
        out = {&shape, t, FromBt((m + delta * t).normalized()), 0};
        return true;
    }
    struct Single : btCollisionWorld::ClosestRayResultCallback
    {
        Single(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {}
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
        {
            // Bullet calls this just for hits nearer than the last, so the face left here belongs
            // to the closest one. An index of -1 is raised to 0.
            if (result.m_localShapeInfo)
                face = uint32_t(std::max(0, result.m_localShapeInfo->m_triangleIndex));
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        uint32_t face = 0;
    } single(from, to);
    // rayTestSingle wants a collision object to name in its result; this one is not added to a
    // world.
    btCollisionObject probe;
    probe.setCollisionShape(shape.GetCollisionShape());
    probe.setWorldTransform(pose);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &probe,
                                    shape.GetCollisionShape(), pose, single);
    if (!single.hasHit())
        return false;
    out = {&shape, float(single.m_closestHitFraction), FromBt(single.m_hitNormalWorld.normalized()),
           shape.GetType() == kKitShapeTriangleMesh ? single.face : 0};
    return true;
}

// Walks the broadphase along the segment and tests the shapes of each object it meets, filtered by kind,
// shape group and the raycast flag; the closest hit per shape is kept, in the order the shapes are met.
struct KitRayWalk : btBroadphaseRayCallback
{
    KitRayWalk(std::vector<KitShapeHit>& hitList, int shapesType, uint32_t groups, bool any)
        : hits(hitList), m_ShapesType(shapesType), m_Groups(groups), m_Any(any)
    {
    }

    void Start(const btVector3& from, const btVector3& to)
    {
        hits.clear();
        m_From = from;
        m_To = to;
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; i++)
        {
            // A zero component takes a large number in place of 1 / 0. From the origin to (0, -5,
            // 0) the inverse is (large, -1, large), the y sign alone is 1 and m_lambda_max below
            // is 5.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        // When any hit will do, objects met after the first hit are skipped before their shapes
        // are tested.
        if (m_Any && !hits.empty())
            return false;
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btTransform& objectPose = object->getWorldTransform();
        if (object->getUserIndex() == kKitObjectTrigger)
        {
            // For triggers the second user index tells dynamic from static, and the user pointer
            // is the shape itself.
            if (m_ShapesType & (object->getUserIndex2() ? kKitDynamicShapes : kKitStaticShapes))
                Test(*static_cast<PhysicsShape*>(object->getUserPointer()), objectPose);
            return true;
        }
        if (object->getUserIndex() != kKitObjectBody)
            return true;
        // The cast holds only for objects marked kKitObjectBody, so the check above must come
        // first.
        const KitBody* body = static_cast<const KitBody*>(object);
        if (!(m_ShapesType & (body->dynamic ? kKitDynamicShapes : kKitStaticShapes)))
            return true;
        if (body->singleShape)
        {
            Test(*body->singleShape, objectPose);
            return true;
        }
        const btCollisionShape* collision = object->getCollisionShape();
        if (collision->getShapeType() == COMPOUND_SHAPE_PROXYTYPE)
        {
            const btCompoundShape* compound = static_cast<const btCompoundShape*>(collision);
            // A child's world pose is the body's pose times the child's: with no rotation, a body
            // at x = 10 and a child at x = 2 put the shape at x = 12.
            for (int i = 0; i < compound->getNumChildShapes(); i++)
                if (PhysicsShape* shape = PhysicsSceneWorld::ShapeOfObject(object, i))
                    Test(*shape, objectPose * compound->getChildTransform(i));
        }
        return true;
    }

    void Test(PhysicsShape& shape, const btTransform& pose)
    {
        // The group picks one bit of the mask: group 3 needs the bit of value 8. Its low five bits
        // alone count, which keeps the shift below 32, so group 35 reads as 3.
        if (shape.GetFlag(kKitDisableRaycasting) || !((m_Groups >> (shape.GetGroup() & 31)) & 1))
            return;
        KitShapeHit hit;
        if (KitRayShape(shape, pose, m_From, m_To, hit))
            hits.push_back(hit);
    }

    std::vector<KitShapeHit>& hits;
    btVector3 m_From, m_To;
    int m_ShapesType;
    uint32_t m_Groups;
    bool m_Any;
};

// The queries' hit list, reused so that repeated queries do not allocate (main thread only).
std::vector<KitShapeHit>& RayHitList()
{
    static std::vector<KitShapeHit>* list = new std::vector<KitShapeHit>();
    return *list;
}

void KitFillHit(const KitShapeHit& h, const btVector3& from, const btVector3& to, float length,
                KitRaycastHit& hit)
{
    hit.shape = h.shape;
    hit.worldImpact = FromBt(from.lerp(to, h.fraction));
    hit.worldNormal = h.normal;
    hit.faceID = h.face;
    hit.distance = h.fraction * length;
    KitBarycentric(*h.shape, h.face, hit.worldImpact, hit.u, hit.v);
}

bool KitRayArguments(const char* query, float maxDistance)
{
    if (maxDistance > 0.0f)
        return true;
    const std::string message =
        std::string("Scene::") + query + ": The maximum distance must be greater than zero!";
    GetDynamicsSDK()->ReportError(kKitErrorInvalidParameter, message.c_str(),
                                  "Platform/PhysicsKit/PhysicsKitQuery.cpp", 0);
    return false;
}

// A scene query's segment and its walk of the broadphase; false (reported) for a distance not above zero.
struct KitSceneRay
{
    btVector3 from, to;
    float length = 0.0f;
};

bool KitWalkScene(PhysicsSceneWorld& world, const char* query, const Vector3f& origin,
                  const Vector3f& direction, float maxDistance, KitRayWalk& walk, KitSceneRay& ray)
{
    if (!KitRayArguments(query, maxDistance))
        return false;
    ray.from = ToBt(origin);
    ray.length = world.RayLength(ray.from, maxDistance);
    // Hit distances are later scaled by this same length, not by maxDistance. The direction is
    // used as given, so they are true distances only when it is a unit vector.
    ray.to = ray.from + ToBt(direction) * ray.length;
    walk.Start(ray.from, ray.to);
    world.broadphase.rayTest(ray.from, ray.to, walk);
    return true;
}
} // namespace

PhysicsShape* PhysicsScene::RaycastClosestShape(const Vector3f& origin, const Vector3f& direction,
                                                int shapesType, KitRaycastHit& hit, uint32_t groups,
                                                float maxDistance)
{
    KitRayWalk walk(RayHitList(), shapesType, groups, false);
    KitSceneRay ray;
    if (!KitWalkScene(*m_World, "raycastClosestShape", origin, direction, maxDistance, walk, ray) ||
        walk.hits.empty())
        return nullptr;
    // The list is not sorted by distance, hence the search; of equal fractions the shape met first
    // wins. On a miss the caller's hit is left untouched.
    const auto closest =
        std::min_element(walk.hits.begin(), walk.hits.end(),
                         [](const KitShapeHit& a, const KitShapeHit& b) { return a.fraction < b.fraction; });
    KitFillHit(*closest, ray.from, ray.to, ray.length, hit);
    return hit.shape;
}

int PhysicsScene::RaycastAllShapes(const Vector3f& origin, const Vector3f& direction,
                                   KitRaycastReport& report, int shapesType, uint32_t groups,
                                   float maxDistance)
{
    KitRayWalk walk(RayHitList(), shapesType, groups, false);
    KitSceneRay ray;
    if (!KitWalkScene(*m_World, "raycastAllShapes", origin, direction, maxDistance, walk, ray))
        return 0;
    int count = 0;
    for (const KitShapeHit& h : walk.hits)
    {
        KitRaycastHit hit;
        KitFillHit(h, ray.from, ray.to, ray.length, hit);
        // Counted before the report is asked, so the hit that stops the loop is included: a false
        // on the second of five returns 2.
        count++;
        if (!report.OnHit(hit))
            break;
    }
    return count;
}

bool PhysicsScene::RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, int shapesType,
                                   uint32_t groups, float maxDistance)
{
    KitRayWalk walk(RayHitList(), shapesType, groups, true);
    KitSceneRay ray;
    return KitWalkScene(*m_World, "raycastAnyShape", origin, direction, maxDistance, walk, ray) &&
           !walk.hits.empty();
}

bool PhysicsShape::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                           KitRaycastHit& hit) const
{
    if (!(maxDistance > 0.0f))
        return false;
    Vector3f min, max;
    GetWorldBounds(min, max);
    // For a unit direction, cutting the segment just past the farthest corner of the bounds loses
    // no hit and keeps the fraction precise when maxDistance is huge. With that corner 10 away and
    // a maxDistance of 1000000, the length is 11. The bits of i choose the corner: 5 is max x, min
    // y, max z.
    float reach = 1.0f;
    for (int i = 0; i < 8; i++)
        reach = std::max(reach, Magnitude(Vector3f((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                                                   (i & 4) ? max.z : min.z) -
                                          origin) +
                                    1.0f);
    const float length = std::min(maxDistance, reach);
    const btVector3 from = ToBt(origin), to = from + ToBt(direction) * length;
    KitShapeHit shapeHit;
    if (!KitRayShape(const_cast<PhysicsShape&>(*this), ToBt(GetGlobalPose()), from, to, shapeHit))
        return false;
    KitFillHit(shapeHit, from, to, length, hit);
    return true;
}
