// The physics step and the all-hits ray query against Bullet used directly and an analytic loop.
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/DynamicsPlayerHooks.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int kStaticBoxes = 500;
constexpr int kDynamicBoxes = 200;
constexpr int kStepsPerRun = 100;
// Used only by the Bullet benchmark. FixedStep takes no length, so changing this value alone would
// leave the two benchmarks simulating different amounts of time.
constexpr float kStep = 0.02f;

// 500 static boxes on a 25 x 20 grid two units apart; 200 dynamic boxes in a 20 x 10 block above them.
Vector3f StaticPlace(int i)
{
    // The integer division picks the row: i = 27 is column 2, row 1, which gives (4, 0, 2).
    return Vector3f(float(i % 25) * 2.0f, 0.0f, float(i / 25) * 2.0f);
}
Vector3f DynamicPlace(int i)
{
    // Each layer holds 100 boxes, 20 along x and 5 along z. i = 123 is column 3, layer 1, row 1,
    // which gives (7, 5, 5).
    return Vector3f(1.0f + float(i % 20) * 2.0f, 3.0f + float(i / 100) * 2.0f,
                    1.0f + float((i / 20) % 5) * 4.0f);
}

// Several benchmarks call this, and the library may call each of them more than once, so the
// classes and managers are set up on the first call only.
void StartPhysics()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    InitializeClassesWithoutEngine(&RegisterDynamicsClasses);
    SetManagerInContext(ManagerContext::kTimeManager, Object::Produce<TimeManager>());
    PhysicsManager* manager = Object::Produce<PhysicsManager>();
    SetManagerInContext(ManagerContext::kPhysicsManager, manager);
    manager->FinishLoading(kDefaultFinishLoading);
}

// The rigidbody is what makes a box dynamic; without one the collider stays static. The position
// is set first so that the object is in place when the body is added.
GameObject& MakeBox(const Vector3f& position, bool dynamic)
{
    GameObject& go = *CreateGameObjectWithComponents("box", "Transform", "BoxCollider", nullptr);
    go.QueryComponent<Transform>()->SetPosition(position);
    if (dynamic)
    {
        Rigidbody& body = *static_cast<Rigidbody*>(AddComponent(go, ClassID(Rigidbody)));
        // Contact starts and ends reported, as for a script handling OnCollisionEnter.
        body.SupportedMessagesDidChange(kHasCollisionEnterExit);
    }
    return go;
}

void EngineFixedStep(benchmark::State& state)
{
    StartPhysics();
    PhysicsManager& manager = *GetPhysicsManagerPtr();
    for (auto _ : state)
    {
        // The scene is rebuilt for each iteration with the clock stopped. The boxes fall and
        // settle during the steps, so a reused scene would time a different state from the second
        // iteration on.
        state.PauseTiming();
        std::vector<GameObject*> objects;
        for (int i = 0; i < kStaticBoxes; i++)
            objects.push_back(&MakeBox(StaticPlace(i), false));
        for (int i = 0; i < kDynamicBoxes; i++)
            objects.push_back(&MakeBox(DynamicPlace(i), true));
        state.ResumeTiming();
        for (int s = 0; s < kStepsPerRun; s++)
            manager.FixedStep();
        state.PauseTiming();
        for (GameObject* go : objects)
            DestroyObjectHighLevel(go, true);
        state.ResumeTiming();
    }
    // One item is one physics step, so the reported rate is steps per second and can be compared
    // with the Bullet benchmark.
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}
BENCHMARK(EngineFixedStep)->Unit(benchmark::kMillisecond);

// The same scene built in Bullet directly, stepped by its own stepSimulation.
void BulletStepSimulation(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher(&configuration);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        // Half extents of 0.5 match the collider's default size of 1. All bodies share this shape,
        // so it is declared before them and outlives them.
        btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < kStaticBoxes + kDynamicBoxes; i++)
        {
            const bool dynamic = i >= kStaticBoxes;
            const Vector3f p = dynamic ? DynamicPlace(i - kStaticBoxes) : StaticPlace(i);
            btVector3 inertia(0, 0, 0);
            if (dynamic)
                box.calculateLocalInertia(1.0f, inertia);
            // Mass 0 makes a body static in Bullet. There is no motion state, so the start
            // position has to come from the construction info.
            btRigidBody::btRigidBodyConstructionInfo info(dynamic ? 1.0f : 0.0f, nullptr, &box, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            info.m_friction = 0.6f;
            bodies.emplace_back(new btRigidBody(info));
            world.addRigidBody(bodies.back().get());
        }
        state.ResumeTiming();
        // With 0 as the maximum number of substeps, Bullet advances by exactly the time passed in,
        // one step per call, with no accumulation or interpolation.
        for (int s = 0; s < kStepsPerRun; s++)
            world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        // The world keeps plain pointers to the bodies, so they are taken out before the vector
        // deletes them.
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
        bodies.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}
BENCHMARK(BulletStepSimulation)->Unit(benchmark::kMillisecond);

// A row of 500 static boxes along x, and a ray through every one of them.
void EngineRaycastAll(benchmark::State& state)
{
    StartPhysics();
    PhysicsManager& manager = *GetPhysicsManagerPtr();
    // Built once outside the timed loop, since a query does not change the scene.
    std::vector<GameObject*> objects;
    for (int i = 0; i < kStaticBoxes; i++)
        objects.push_back(&MakeBox(Vector3f(float(i) * 2.0f, 0.0f, 0.0f), false));
    // Starts left of the first box and slightly off the centre line, but inside the 0.5 half
    // extents in y and z, so it passes through all 500 boxes.
    const Ray ray(Vector3f(-5.0f, 0.1f, 0.05f), Vector3f(1, 0, 0));
    size_t hits = 0;
    for (auto _ : state)
    {
        // A layer mask of -1 has every bit set, so no layer is filtered out.
        hits = manager.RaycastAll(ray, INFINITY, -1).size();
        benchmark::DoNotOptimize(hits);
    }
    // Reported by both ray benchmarks, so a difference in the work done shows up beside the times.
    state.counters["hits"] = double(hits);
    for (GameObject* go : objects)
        DestroyObjectHighLevel(go, true);
}
BENCHMARK(EngineRaycastAll)->Unit(benchmark::kMicrosecond);

// The same row and ray as slab tests of axis-aligned boxes, the hits kept in a reused list.
void AnalyticRayBoxLoop(benchmark::State& state)
{
    struct Box
    {
        float min[3], max[3];
    };
    std::vector<Box> boxes(kStaticBoxes);
    for (int i = 0; i < kStaticBoxes; i++)
        boxes[size_t(i)] = {{float(i) * 2.0f - 0.5f, -0.5f, -0.5f}, {float(i) * 2.0f + 0.5f, 0.5f, 0.5f}};
    const float origin[3] = {-5.0f, 0.1f, 0.05f}, direction[3] = {1, 0, 0};
    std::vector<RaycastHit> hits;
    for (auto _ : state)
    {
        // clear keeps the vector's capacity, so after the first iteration the loop no longer
        // allocates.
        hits.clear();
        for (const Box& b : boxes)
        {
            // Starting at 0 rejects boxes wholly behind the origin, because their leave distance
            // is negative.
            float enter = 0.0f, leave = 3.4e38f;
            bool miss = false;
            for (int a = 0; a < 3 && !miss; a++)
            {
                // A ray parallel to this pair of faces would divide by zero. It can hit only if
                // its origin already lies between them, and then the axis puts no limit on the
                // interval.
                if (direction[a] == 0.0f)
                {
                    miss = origin[a] < b.min[a] || origin[a] > b.max[a];
                    continue;
                }
                // For the first box along x: (-0.5 + 5) / 1 = 4.5 and (0.5 + 5) / 1 = 5.5, so the
                // ray enters at 4.5 and leaves at 5.5.
                float t0 = (b.min[a] - origin[a]) / direction[a], t1 = (b.max[a] - origin[a]) / direction[a];
                // A negative direction meets the max face first, so the two distances change
                // places.
                if (t0 > t1)
                    std::swap(t0, t1);
                enter = std::max(enter, t0);
                leave = std::min(leave, t1);
                miss = enter > leave;
            }
            if (!miss)
            {
                RaycastHit hit{};
                hit.distance = enter;
                // The point and the normal are right only for this ray, which runs along +x with
                // unit length and enters through each box's -x face.
                hit.point = Vector3f(origin[0] + enter, origin[1], origin[2]);
                hit.normal = Vector3f(-1, 0, 0);
                hits.push_back(hit);
            }
        }
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = double(hits.size());
}
BENCHMARK(AnalyticRayBoxLoop)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
