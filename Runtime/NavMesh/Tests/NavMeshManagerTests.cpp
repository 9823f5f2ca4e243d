/*
 * Tests the engine side of navigation: the stored form of the layer and settings objects, the
 * manager that builds a crowd over a mesh, and the agent component that follows a crowd agent. The
 * manager is shared by the tests, so the fixture takes its mesh away after each one. A moving test
 * loads a mesh, places an agent in crowd slot 0, sets a destination, then alternates crowd.Update
 * and agent.UpdateState; the first moves the crowd agent and the second brings the result to the
 * component and its transform. Log output is checked where an operation is refused.
 */
#include "Runtime/NavMesh/Tests/CrowdTestSupport.h"

#include "External/Waymesh/Waypath/Include/WaypathAlloc.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshPlayerHooks.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Serialize/Tests/TransferBytes.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>
#include <cstring>

namespace
{
// Class registration is global to the process, so the static flag lets each test call this without
// registering anything twice.
void RegisterNavigationTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The agent class is registered only here: the player leaves it out.
    InitializeClassesWithoutEngine(
        []
        {
            RegisterNavMeshClasses();
            RegisterClass_NavMeshAgent();
        });
}

// Builds the bytes a stored object is expected to have, field by field. The Add calls return the
// builder so that they can be chained.
struct Bytes
{
    std::vector<UInt8> data;
    // Appends the value's memory as it is, so the argument's type sets the width: callers write
    // SInt32(2) or 1.0f to get exactly four bytes. T must be trivially copyable and without
    // padding.
    template <class T> Bytes& Add(T v)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&v);
        data.insert(data.end(), p, p + sizeof(T));
        return *this;
    }
    Bytes& String(const std::string& s)
    {
        Add(SInt32(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        // Strings are a four-byte length, the characters, then zeros up to a multiple of four.
        // "Default" takes 4 + 7 = 11 bytes and one zero; "Jump" takes 8 and none. The padding is
        // measured from the start of data, which works because everything added before is a
        // multiple of four long too.
        while (data.size() % 4)
            data.push_back(0);
        return *this;
    }
};

// Creates the object through the engine's factory by class ID, so T must be registered first. The
// caller owns the result and ends it with DestroyObjectHighLevel.
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::GetClassIDStatic(), 0, kMemBaseObject, kCreateObjectDefault));
}

// The manager with a crowd over a fixture mesh, and a placed agent component.
struct ManagerFixture : ::testing::Test
{
    void SetUp() override
    {
        RegisterNavigationTestClasses();
        manager = GetNavMeshManager();
        ASSERT_NE(nullptr, manager);
    }
    void TearDown() override
    {
        // Emptying the manager comes first: it takes the agent out of the crowd while its
        // component still exists. It also keeps the next test from starting on this test's mesh.
        manager->LoadData(nullptr, nullptr);
        if (agentObject)
            DestroyObjectHighLevel(agentObject);
    }
    // Creates the game object and a crowd agent in slot 0, then ties them together. There is one
    // agentObject pointer and one slot, so a test that places a second agent must destroy the
    // first object itself.
    NavMeshAgent& PlaceAgent(dtCrowd& crowd, float x, float y, float z)
    {
        agentObject = CreateGameObjectWithComponents("Walker", "Transform", "NavMeshAgent", nullptr);
        NavMeshAgent* agent = agentObject->QueryComponent<NavMeshAgent>();
        dtCrowdAgentParams params = CrowdTestParams(0x3f);
        // The tie goes both ways: userData leads from the crowd agent to the component, and the
        // index set below leads from the component to the crowd agent.
        params.userData = agent;
        EXPECT_TRUE(PlaceCrowdAgent(crowd, 0, x, y, z, params, &stamp));
        agent->SetCrowdAgentIndex(0);
        return *agent;
    }
    NavMeshManager* manager = nullptr;
    GameObject* agentObject = nullptr;
    dtPathStamp stamp = {1};
};
} // namespace

TEST(NavMeshLayersStore, DefaultsAndTheirStoredForm)
{
    RegisterNavigationTestClasses();
    NavMeshLayers* layers = Produce<NavMeshLayers>();
    ASSERT_NE(nullptr, layers);
    Bytes expected;
    expected.String("Default").Add(1.0f).Add(SInt32(2));
    expected.String("Not Walkable").Add(1.0f).Add(SInt32(0));
    expected.String("Jump").Add(2.0f).Add(SInt32(2));
    // The three built-in layers are followed by 29 user layers, 32 in all, each written as name,
    // cost and edit type in that order.
    for (int i = 3; i < 32; ++i)
        expected.String("").Add(1.0f).Add(SInt32(3));
    const dynamic_array<UInt8> bytes = WriteToBytes(*layers, "Base");
    EXPECT_EQ(expected.data, std::vector<UInt8>(bytes.begin(), bytes.end()));

    // Read back into changed layers: the stored values return.
    layers->GetLayer(5).name = "Mud";
    layers->GetLayer(2).cost = 9;
    ReadFromBytes(*layers, bytes, "Base");
    EXPECT_EQ("", layers->GetLayer(5).name);
    EXPECT_FLOAT_EQ(2.0f, layers->GetLayer(2).cost);

    TypeTree tree;
    // The tree is made by the object's own transfer function, so it describes the same fields in
    // the same order as the bytes above.
    TypeTreeTransfer transfer(tree, 0, layers, int(sizeof(NavMeshLayers)));
    layers->VirtualTransfer(transfer);
    EXPECT_EQ("NavMeshLayers", tree.m_Type);
    ASSERT_EQ(32u, tree.m_Children.size());
    // What bit 16 should be on a layer's name and cost. It is set on the names of the three
    // built-in layers, on the cost of layer 1 alone, and on neither field of a user layer. User
    // layers are numbered from 0 again, so layer 31 is "User Layer 28".
    struct Record
    {
        int layer;
        const char* name;
        UInt32 nameFlags, costFlags;
    };
    const std::vector<Record> records = {{0, "Built-in Layer 0", 16, 0},
                                         {1, "Built-in Layer 1", 16, 16},
                                         {2, "Built-in Layer 2", 16, 0},
                                         {3, "User Layer 0", 0, 0},
                                         {31, "User Layer 28", 0, 0}};
    for (const Record& r : records)
    {
        auto it = tree.m_Children.begin();
        std::advance(it, r.layer);
        EXPECT_EQ(r.name, it->m_Name);
        EXPECT_EQ("NavMeshLayerData", it->m_Type);
        ASSERT_EQ(3u, it->m_Children.size()) << r.name;
        auto field = it->m_Children.begin();
        EXPECT_EQ("name", field->m_Name);
        EXPECT_EQ(r.nameFlags, field->m_MetaFlag & 16u) << r.name;
        ++field;
        EXPECT_EQ("cost", field->m_Name);
        EXPECT_EQ(r.costFlags, field->m_MetaFlag & 16u) << r.name;
        ++field;
        EXPECT_EQ("editType", field->m_Name);
        // The edit type carries both bit 1 and bit 16 on each layer checked, whatever its name and
        // cost carry.
        EXPECT_EQ(17u, field->m_MetaFlag & 17u) << r.name;
    }
    DestroyObjectHighLevel(layers);
}

TEST(NavMeshSettingsStore, TheMeshReferenceStoredForm)
{
    RegisterNavigationTestClasses();
    NavMeshSettings* settings = Produce<NavMeshSettings>();
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ(0, settings->GetNavMeshInstanceID());
    settings->SetNavMeshInstanceID(1234);
    const dynamic_array<UInt8> bytes = WriteToBytes(*settings, "Base");
    // Not for a file: the instance ID as the file ID, path ID 0.
    EXPECT_EQ(Bytes().Add(SInt32(1234)).Add(SInt32(0)).data, std::vector<UInt8>(bytes.begin(), bytes.end()));
    // Changed before reading, so the 1234 expected below can only come from the stored bytes.
    settings->SetNavMeshInstanceID(0);
    ReadFromBytes(*settings, bytes, "Base");
    EXPECT_EQ(1234, settings->GetNavMeshInstanceID());

    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, settings, int(sizeof(NavMeshSettings)));
    settings->VirtualTransfer(transfer);
    EXPECT_EQ("NavMeshSettings", tree.m_Type);
    ASSERT_EQ(1u, tree.m_Children.size());
    const TypeTree& ref = tree.m_Children.front();
    EXPECT_EQ("m_NavMesh", ref.m_Name);
    EXPECT_EQ("PPtr<NavMesh>", ref.m_Type);
    ASSERT_EQ(2u, ref.m_Children.size());
    EXPECT_EQ("m_FileID", ref.m_Children.front().m_Name);
    EXPECT_EQ("m_PathID", ref.m_Children.back().m_Name);
    DestroyObjectHighLevel(settings);
}

TEST_F(ManagerFixture, LoadingAMeshBuildsTheCrowdAndItsPresets)
{
    auto mesh = TestNavMesh::FromFixture("offmesh");
    const dtPolyRef link = mesh->Ref(0, 2);
    // Left occupied on purpose: loading must clear this, or a connection held by an agent of an
    // earlier crowd would stay blocked. The state check below expects DT_OFFMESH_ACTIVE alone.
    mesh->mesh.SetOffMeshConnectionOccupied(link, true);
    manager->LoadData(&mesh->mesh, nullptr);
    dtCrowd* crowd = manager->GetCrowd();
    ASSERT_NE(nullptr, crowd);
    ASSERT_NE(nullptr, crowd->GetNavMeshQuery());
    EXPECT_EQ(&mesh->mesh, crowd->GetNavMeshQuery()->GetAttachedNavMesh());
    // No agent has been placed yet, so this counts the slots of the crowd, not the agents in use.
    EXPECT_EQ(4, crowd->GetAgentCount());
    EXPECT_FLOAT_EQ(5.0f, crowd->GetMaxAgentRadius());
    // No terrains, no height-mesh flag: no height hook.
    EXPECT_EQ(nullptr, crowd->GetNavMeshQuery()->GetHeightQuery());
    unsigned short state = 0;
    mesh->mesh.GetOffMeshConnectionState(link, state);
    EXPECT_EQ(DT_OFFMESH_ACTIVE, state);
    // Divisions, rings and depth of the five avoidance presets, by preset index. Agents select a
    // preset by that index, so the order matters as much as the values. Presets 0 and 4 are equal
    // here.
    const unsigned char adaptive[5][3] = {{7, 3, 3}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 5; ++i)
    {
        const dtObstacleAvoidanceParams* p = crowd->GetObstacleAvoidanceParams(i);
        EXPECT_EQ(adaptive[i][0], p->adaptiveDivs) << i;
        EXPECT_EQ(adaptive[i][1], p->adaptiveRings) << i;
        EXPECT_EQ(adaptive[i][2], p->adaptiveDepth) << i;
        EXPECT_FLOAT_EQ(0.7f, p->velBias) << i;
    }

    // The height-mesh flag installs the height query on the crowd's query.
    auto flagged = TestNavMesh::FromFixture("two-tiles");
    // The flag is set on tile 0 alone: one such tile is enough to bring in the height query for
    // the whole mesh.
    flagged->Header(0).flags |= DT_TILE_HEIGHT_MESH;
    manager->LoadData(&flagged->mesh, nullptr);
    ASSERT_NE(nullptr, manager->GetHeightMeshQuery());
    EXPECT_EQ(manager->GetHeightMeshQuery(), manager->GetCrowd()->GetNavMeshQuery()->GetHeightQuery());
    // Back to a mesh without: the query object stays, the hook goes.
    manager->LoadData(&mesh->mesh, nullptr);
    EXPECT_NE(nullptr, manager->GetHeightMeshQuery());
    EXPECT_EQ(nullptr, manager->GetCrowd()->GetNavMeshQuery()->GetHeightQuery());
}

// A usable mesh or none sets the crowd up again (its agents leave it); an unusable mesh keeps the crowd.
TEST_F(ManagerFixture, AnUnusableMeshKeepsTheCrowdAndEveryOtherMeshPurgesIt)
{
    auto first = TestNavMesh::FromFixture("two-tiles");
    auto second = TestNavMesh::FromFixture("two-tiles");
    auto empty = TestNavMesh::FromFixture("two-tiles");
    // Two ways of being unusable: a mesh with no tiles, and one whose polygon names vertex 999,
    // which the validator rejects.
    empty->mesh.tileCount = 0;
    auto refused = TestNavMesh::FromFixture("two-tiles");
    refused->Tile(0).polys[0].verts[0] = 999;

    // One LoadData call and what should be left of the crowd afterwards. purged tells whether the
    // agent placed before the call has been removed.
    struct Case
    {
        const char* name;
        dtNavMesh* mesh;
        bool purged;
        dtNavMesh* crowdMesh; // the mesh the crowd is on afterwards, null for none
    };
    const std::vector<Case> cases = {
        {"the same mesh again", &first->mesh, true, &first->mesh},
        {"another mesh", &second->mesh, true, &second->mesh},
        {"none", nullptr, true, nullptr},
        {"an empty mesh", &empty->mesh, false, &first->mesh},
        {"a mesh the validator refuses", &refused->mesh, false, &first->mesh},
    };
    for (const Case& c : cases)
    {
        // Each case starts on the first mesh with a fresh agent, so the outcome does not depend on
        // the case before it. Loading the very same mesh must purge as well; there is no shortcut
        // for an equal pointer.
        manager->LoadData(&first->mesh, nullptr);
        NavMeshAgent& agent = PlaceAgent(*manager->GetCrowd(), 2, 0, 5);
        const int index = agent.GetCrowdAgentIndex();
        ScopedLogCapture log;
        manager->LoadData(c.mesh, nullptr);
        dtCrowd* crowd = manager->GetCrowd();
        ASSERT_NE(nullptr, crowd) << c.name;
        // The crowd object exists even with no mesh. What goes away is its query, so code using
        // the crowd has to test that too.
        EXPECT_EQ(c.crowdMesh != nullptr, crowd->GetNavMeshQuery() != nullptr) << c.name;
        if (c.crowdMesh)
            EXPECT_EQ(c.crowdMesh, crowd->GetNavMeshQuery()->GetAttachedNavMesh()) << c.name;
        if (c.purged)
        {
            // The agent left the crowd and is no longer placed on a mesh.
            EXPECT_EQ(-1, agent.GetCrowdAgentIndex()) << c.name;
            // After a purge the crowd may have no slots at all or have new, inactive ones,
            // depending on whether a mesh was loaded. The count is tested first so that slot 0 is
            // not read when it does not exist.
            EXPECT_TRUE(crowd->GetAgentCount() == 0 || crowd->GetAgent(0)->active == 0) << c.name;
        }
        else
        {
            EXPECT_EQ(index, agent.GetCrowdAgentIndex()) << c.name;
            EXPECT_EQ(1, crowd->GetAgent(index)->active) << c.name;
        }
        if (c.mesh == &refused->mesh)
            EXPECT_TRUE(log.Contains("navigation mesh was refused")) << c.name;
        DestroyObjectHighLevel(agentObject);
        // Cleared because TearDown destroys whatever this still points to.
        agentObject = nullptr;
    }
    // An update without a working crowd does nothing.
    manager->Update();
}

namespace
{
struct AgentLogRecord
{
    std::string message, file;
    int line;
    unsigned mode;
    int instanceID;
};
// Global because the log callback is a plain function pointer and cannot carry a test object. A
// test clears it before use.
std::vector<AgentLogRecord> gAgentLogs;
// Records the message with the place, mode and instance ID it was logged with. The text is copied
// into a string, and a null message is stored as an empty one because building a std::string from
// null is undefined.
void RecordAgentLog(const char* message, std::string&, std::string&, int, std::string& file, int& line,
                    unsigned mode, int instanceID)
{
    gAgentLogs.push_back({message ? message : "", file, line, mode, instanceID});
}
} // namespace

TEST_F(ManagerFixture, AgentOperationsNeedACrowdAgent)
{
    agentObject = CreateGameObjectWithComponents("Loose", "Transform", "NavMeshAgent", nullptr);
    NavMeshAgent* agent = agentObject->QueryComponent<NavMeshAgent>();
    ASSERT_NE(nullptr, agent);
    ScopedLogCapture quiet;
    gAgentLogs.clear();
    // Installed around just the three calls being checked and taken out before the assertions, so
    // nothing else adds records and the count can be exact.
    SetLogPreprocessCallback(&RecordAgentLog);
    agent->ResetPath();
    const float remaining = agent->GetRemainingDistance();
    const bool sent = agent->SetDestination(Vector3f(1, 0, 1));
    SetLogPreprocessCallback(nullptr);
    // Without a crowd agent the remaining distance is infinite, not 0, so a caller waiting for a
    // small distance does not take the agent as arrived.
    EXPECT_TRUE(std::isinf(remaining));
    EXPECT_FALSE(sent);
    struct Expected
    {
        const char* operation;
        int line;
    };
    const std::vector<Expected> expected = {
        {"ResetPath", 666}, {"GetRemainingDistance", 589}, {"SetDestination", 184}};
    ASSERT_EQ(expected.size(), gAgentLogs.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(std::string("\"") + expected[i].operation +
                      "\" can only be called on an active agent that has been placed on a NavMesh.",
                  gAgentLogs[i].message);
        EXPECT_EQ("Runtime/NavMesh/NavMeshAgent", gAgentLogs[i].file);
        EXPECT_EQ(expected[i].line, gAgentLogs[i].line);
        EXPECT_EQ(1u, gAgentLogs[i].mode);
        EXPECT_EQ(agent->GetInstanceID(), gAgentLogs[i].instanceID);
    }
    // The state queries have a plain answer for an agent that is not placed: false, or null for
    // the filter.
    EXPECT_FALSE(agent->IsPathValid());
    EXPECT_FALSE(agent->IsPathPending());
    EXPECT_FALSE(agent->IsOnOffMeshLink());
    EXPECT_EQ(nullptr, agent->GetFilter());
}

TEST_F(ManagerFixture, AnAgentWalksToItsDestinationAndTurns)
{
    auto mesh = TestNavMesh::FromFixture("two-tiles");
    manager->LoadData(&mesh->mesh, nullptr);
    NavMeshAgent& agent = PlaceAgent(*manager->GetCrowd(), 2, 0, 5);
    // Fast enough that the turn does not lag behind the velocity, which lets the yaw be compared
    // with the direction of movement below.
    agent.SetAngularSpeed(3600);
    ASSERT_TRUE(agent.SetDestination(Vector3f(17, 0.5f, 4)));
    EXPECT_EQ(mesh->Ref(1, 2), agent.GetRequestedTargetPolygon());
    // The destination was given at height 0.5 and comes back at 0: it is moved onto the mesh
    // before being stored.
    EXPECT_NEAR(0.0f, agent.GetDestination().y, 1e-4f);
    EXPECT_TRUE(agent.IsPathPending());
    // The same polygon again adjusts the request instead.
    ASSERT_TRUE(agent.SetDestination(Vector3f(17, 0, 5)));
    EXPECT_EQ(1, manager->GetCrowd()->GetMoveRequestCount());

    dtCrowd& crowd = *manager->GetCrowd();
    Transform& transform = *agentObject->QueryComponent<Transform>();
    // One second in steps of 0.05. The crowd has to move first, because UpdateState copies its
    // result to the transform; the other order would leave the transform one step behind.
    for (int i = 0; i < 20; ++i)
    {
        crowd.Update(0.05f, nullptr, nullptr);
        agent.UpdateState(0.05f);
    }
    // The transform follows the crowd agent, facing along its velocity (yaw from +z toward +x).
    const dtCrowdAgent* ag = crowd.GetAgent(0);
    EXPECT_NEAR(ag->npos[0], transform.GetPosition().x, 1e-4f);
    EXPECT_NEAR(ag->npos[2], transform.GetPosition().z, 1e-4f);
    EXPECT_NEAR(std::atan2(ag->vel[0], ag->vel[2]), agent.GetCurrentYaw(), 0.05f);
    EXPECT_TRUE(agent.IsPathValid());
    EXPECT_FALSE(agent.IsPathStale());

    // Another 20 seconds, enough to cover the roughly 15 units to the second destination at (17,
    // 0, 5).
    for (int i = 0; i < 400; ++i)
    {
        crowd.Update(0.05f, nullptr, nullptr);
        agent.UpdateState(0.05f);
    }
    EXPECT_NEAR(0.0f, agent.GetRemainingDistance(), 0.05f);
    EXPECT_NEAR(17.0f, transform.GetPosition().x, 0.05f);
    EXPECT_NEAR(5.0f, transform.GetPosition().z, 0.05f);

    agent.ResetPath();
    // All bits set means that no target polygon is requested.
    EXPECT_EQ(0xffffffffu, agent.GetRequestedTargetPolygon());
    EXPECT_EQ(DT_CROWDAGENT_STATE_IDLE, crowd.GetAgent(0)->state);
}

TEST(NavMeshAgentAngles, DeltaAngleWrapsIntoAHalfOpenRange)
{
    const float pi = 3.14159265f;
    struct Case
    {
        float current, target, delta;
    };
    // Results lie above -pi and up to and including pi, so half a turn is pi in either direction:
    // 0 to -pi gives pi. From -3 to 3 the plain difference is 6, more than pi, so a full turn
    // comes off and leaves 6 - 2 pi, about -0.28.
    const std::vector<Case> cases = {{0, 1, 1},          {1, 0, -1},   {0, pi, pi},
                                     {pi, 0, pi},        {0, -pi, pi}, {0.1f, 2 * pi, -0.1f},
                                     {-3, 3, 6 - 2 * pi}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.delta, NavMeshDeltaAngle(c.current, c.target), 1e-5f) << c.current << " " << c.target;
}

TEST_F(ManagerFixture, StoppingDistanceAndRemainingDistance)
{
    auto mesh = TestNavMesh::FromFixture("offmesh");
    manager->LoadData(&mesh->mesh, nullptr);
    dtCrowd& crowd = *manager->GetCrowd();
    NavMeshAgent& agent = PlaceAgent(crowd, 1, 0, 2);
    agent.SetAutoRepath(false);
    ASSERT_TRUE(agent.SetDestination(Vector3f(9, 1, 2)));
    crowd.Update(0.05f, nullptr, nullptr);
    // The last corner is the link's start, not the path's end: no distance yet, however near.
    ASSERT_GT(crowd.GetAgent(0)->ncorners, 0);
    EXPECT_TRUE(std::isinf(agent.GetRemainingDistance()));

    // Within the stopping distance of a reachable end, with nothing pending: the path is reset.
    auto field = TestNavMesh::FromFixture("two-tiles");
    manager->LoadData(&field->mesh, nullptr);
    // The old object has to go before PlaceAgent overwrites the only pointer to it.
    DestroyObjectHighLevel(agentObject);
    NavMeshAgent& walker = PlaceAgent(*manager->GetCrowd(), 2, 0, 5);
    // Far larger than the way to go, which is about sqrt(15 * 15 + 1) = 15.03, so the agent counts
    // as arrived without walking.
    walker.SetStoppingDistance(100);
    ASSERT_TRUE(walker.SetDestination(Vector3f(17, 0, 4)));
    // One update is needed to turn the request into a path; until then it is pending and the path
    // would not be reset.
    manager->GetCrowd()->Update(0.05f, nullptr, nullptr);
    EXPECT_FALSE(walker.IsPathPending());
    // The way to the target is one straight piece, so the remaining distance equals the direct
    // distance from the agent to the end of its corridor.
    EXPECT_NEAR(
        dtVdist(manager->GetCrowd()->GetAgent(0)->npos, manager->GetCrowd()->GetAgent(0)->corridor.target),
        walker.GetRemainingDistance(), 1e-4f);
    walker.UpdateState(0.05f);
    EXPECT_EQ(DT_CROWDAGENT_STATE_IDLE, manager->GetCrowd()->GetAgent(0)->state);
    EXPECT_EQ(0xffffffffu, walker.GetRequestedTargetPolygon());
}

TEST_F(ManagerFixture, TurningNeedsASpeedAboveTheThreshold)
{
    auto mesh = TestNavMesh::FromFixture("two-tiles");
    manager->LoadData(&mesh->mesh, nullptr);
    dtCrowd& crowd = *manager->GetCrowd();
    NavMeshAgent& agent = PlaceAgent(crowd, 2, 0, 5);
    agent.SetAngularSpeed(36000);
    agent.SetAutoRepath(false);
    Transform& transform = *agentObject->QueryComponent<Transform>();
    dtCrowdAgent* ag = crowd.GetAgent(0);
    // The two squared speeds lie on either side of the threshold, at about 0.030 and 0.033 units
    // per second.
    struct Case
    {
        const char* name;
        float speedSqr;
        float yaw;
    };
    // Moving along +x is a yaw of pi/2; too slow keeps the yaw taken from the transform (0).
    const std::vector<Case> cases = {{"too slow", 0.0009f, 0.0f}, {"fast enough", 0.0011f, 1.5707963f}};
    for (const Case& c : cases)
    {
        // Each case starts tilted about x with a yaw of 0, so a yaw from the previous case cannot
        // pass for a result of this one.
        const float tilt[3] = {0.3f, 0, 0};
        transform.SetRotation(EulerToQuaternion(Vector3f(tilt)));
        // The velocity is written straight into the crowd agent and the crowd is not updated in
        // between, which would compute a new one.
        dtVset(ag->vel, std::sqrt(c.speedSqr), 0, 0);
        agent.UpdateState(1.0f);
        EXPECT_NEAR(c.yaw, agent.GetCurrentYaw(), 1e-4f) << c.name;
        // The rotation is rewritten as the yaw alone in both cases.
        const Vector3f euler = QuaternionToEulerAngles(transform.GetRotation());
        EXPECT_NEAR(0.0f, euler.x, 1e-4f) << c.name;
        EXPECT_NEAR(c.yaw, euler.y, 1e-4f) << c.name;
    }
}
