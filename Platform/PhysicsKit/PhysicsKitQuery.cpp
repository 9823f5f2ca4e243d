#include "Platform/PhysicsKit/PhysicsKitWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
// A hit's position inside the hit triangle of a triangle-mesh shape (u towards the second vertex, v the third).
void KitBarycentric(const PhysicsShape& shape, uint32_t face, const Vector3f& worldPoint, float& u, float& v)
{
    u = v = 0.0f;
    const PhysicsTriangleMesh* mesh = shape.GetTriangleMesh();
    if (mesh == nullptr || size_t(face) * 3 + 2 >= mesh->GetTriangles().size())
        return;
    const std::vector<float>& points = mesh->GetPoints();
    const int32_t* t = &mesh->GetTriangles()[size_t(face) * 3];
    auto vertex = [&](int i) { return Vector3f(points[size_t(t[i]) * 3], points[size_t(t[i]) * 3 + 1], points[size_t(t[i]) * 3 + 2]); };
    const Vector3f p = shape.GetGlobalPose().Inverse().Apply(worldPoint);
    const Vector3f a = vertex(0), e1 = vertex(1) - a, e2 = vertex(2) - a, d = p - a;
    const float d11 = Dot(e1, e1), d12 = Dot(e1, e2), d22 = Dot(e2, e2), dp1 = Dot(d, e1), dp2 = Dot(d, e2);
    const float denominator = d11 * d22 - d12 * d12;
    if (std::fabs(denominator) < 1e-20f)
        return;
    u = (d22 * dp1 - d12 * dp2) / denominator;
    v = (d11 * dp2 - d12 * dp1) / denominator;
}

// Gathers the closest hit per shape, filtered by kind, shape group and the raycast flag.
struct KitRayCallback : btCollisionWorld::RayResultCallback
{
    KitRayCallback(const btVector3& from, const btVector3& to, int shapesType, uint32_t groups, bool all)
        : m_From(from), m_To(to), m_ShapesType(shapesType), m_Groups(groups), m_All(all)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const PhysicsActor* actor = PhysicsSceneWorld::ActorOfObject(object);
        if (actor == nullptr)
            return false;
        const int kind = actor->IsDynamic() ? kKitDynamicShapes : kKitStaticShapes;
        return (m_ShapesType & kind) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject* object = result.m_collisionObject;
        const bool compound = object->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE &&
                              object->getUserIndex() == kKitObjectBody;
        int child = 0;
        uint32_t face = 0;
        if (result.m_localShapeInfo)
        {
            if (compound)
                child = result.m_localShapeInfo->m_triangleIndex;
            else
                face = uint32_t(std::max(0, result.m_localShapeInfo->m_triangleIndex));
        }
        PhysicsShape* shape = PhysicsSceneWorld::ShapeOfObject(object, child);
        if (shape == nullptr ||
            (!unfiltered && (shape->GetFlag(kKitDisableRaycasting) || !((m_Groups >> (shape->GetGroup() & 31)) & 1))))
            return m_closestHitFraction;
        if (!compound && shape->GetType() != kKitShapeTriangleMesh)
            face = 0;
        const float fraction = result.m_hitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        auto found = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.shape == shape; });
        if (found == hits.end())
        {
            hits.push_back({shape, fraction, normal.normalized(), face});
        }
        else if (fraction < found->fraction)
            *found = {shape, fraction, normal.normalized(), face};
        m_collisionObject = object;
        if (!m_All && fraction < m_closestHitFraction)
            m_closestHitFraction = fraction;
        return m_All ? m_closestHitFraction : fraction;
    }

    struct Hit
    {
        PhysicsShape* shape;
        float fraction;
        btVector3 normal;
        uint32_t face;
    };
    std::vector<Hit> hits;
    btVector3 m_From, m_To;
    int m_ShapesType;
    uint32_t m_Groups;
    bool m_All;
    bool unfiltered = false;
};

void KitFillHit(const KitRayCallback::Hit& h, const btVector3& from, const btVector3& to, float length, KitRaycastHit& hit)
{
    hit.shape = h.shape;
    hit.worldImpact = FromBt(from.lerp(to, h.fraction));
    hit.worldNormal = FromBt(h.normal);
    hit.faceID = h.face;
    hit.distance = h.fraction * length;
    KitBarycentric(*h.shape, h.face, hit.worldImpact, hit.u, hit.v);
}

bool KitRayArguments(const PhysicsScene& scene, const char* query, float maxDistance)
{
    if (maxDistance > 0.0f)
        return true;
    (void)scene;
    const std::string message = std::string("Scene::") + query + ": The maximum distance must be greater than zero!";
    GetDynamicsSDK()->ReportError(kKitErrorInvalidParameter, message.c_str(), "Platform/PhysicsKit/PhysicsKitQuery.cpp", 0);
    return false;
}
} // namespace

PhysicsShape* PhysicsScene::RaycastClosestShape(const Vector3f& origin, const Vector3f& direction, int shapesType,
                                                KitRaycastHit& hit, uint32_t groups, float maxDistance)
{
    if (!KitRayArguments(*this, "raycastClosestShape", maxDistance))
        return nullptr;
    const btVector3 from = ToBt(origin);
    const float length = m_World->RayLength(from, maxDistance);
    const btVector3 to = from + ToBt(direction) * length;
    KitRayCallback callback(from, to, shapesType, groups, false);
    m_World->world.rayTest(from, to, callback);
    if (callback.hits.empty())
        return nullptr;
    const auto closest = std::min_element(callback.hits.begin(), callback.hits.end(),
                                          [](const KitRayCallback::Hit& a, const KitRayCallback::Hit& b)
                                          { return a.fraction < b.fraction; });
    KitFillHit(*closest, from, to, length, hit);
    return hit.shape;
}

int PhysicsScene::RaycastAllShapes(const Vector3f& origin, const Vector3f& direction, KitRaycastReport& report,
                                   int shapesType, uint32_t groups, float maxDistance)
{
    if (!KitRayArguments(*this, "raycastAllShapes", maxDistance))
        return 0;
    const btVector3 from = ToBt(origin);
    const float length = m_World->RayLength(from, maxDistance);
    const btVector3 to = from + ToBt(direction) * length;
    KitRayCallback callback(from, to, shapesType, groups, true);
    m_World->world.rayTest(from, to, callback);
    int count = 0;
    for (const KitRayCallback::Hit& h : callback.hits)
    {
        KitRaycastHit hit;
        KitFillHit(h, from, to, length, hit);
        count++;
        if (!report.OnHit(hit))
            break;
    }
    return count;
}

bool PhysicsScene::RaycastAnyShape(const Vector3f& origin, const Vector3f& direction, int shapesType, uint32_t groups,
                                   float maxDistance)
{
    if (!KitRayArguments(*this, "raycastAnyShape", maxDistance))
        return false;
    const btVector3 from = ToBt(origin);
    const float length = m_World->RayLength(from, maxDistance);
    const btVector3 to = from + ToBt(direction) * length;
    KitRayCallback callback(from, to, shapesType, groups, false);
    m_World->world.rayTest(from, to, callback);
    return !callback.hits.empty();
}

bool PhysicsShape::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, KitRaycastHit& hit) const
{
    if (!(maxDistance > 0.0f))
        return false;
    Vector3f min, max;
    GetWorldBounds(min, max);
    float reach = 1.0f;
    for (int i = 0; i < 8; i++)
        reach = std::max(reach, Magnitude(Vector3f((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z) - origin) + 1.0f);
    const float length = std::min(maxDistance, reach);
    const btVector3 from = ToBt(origin), to = from + ToBt(direction) * length;
    KitRayCallback callback(from, to, kKitAllShapes, 0xFFFFFFFFu, false);
    callback.unfiltered = true;
    btCollisionObject probe;
    probe.setCollisionShape(m_Shape);
    probe.setUserIndex(kKitObjectTrigger);
    probe.setUserPointer(const_cast<PhysicsShape*>(this));
    const btTransform pose = ToBt(GetGlobalPose());
    probe.setWorldTransform(pose);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                    &probe, m_Shape, pose, callback);
    if (callback.hits.empty())
        return false;
    KitFillHit(callback.hits[0], from, to, length, hit);
    return true;
}
