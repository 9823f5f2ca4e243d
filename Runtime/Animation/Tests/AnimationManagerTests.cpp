/*
 * Pins down the serialized layout of Animation, then drives AnimationManager with live components
 * to check which ones an update reaches and when. The Manager fixture starts looping clips whose x
 * position equals the clip time, so a test reads a component's progress off its transform.
 * CullingServices redirects the renderer callbacks to two global maps, which lets a test switch
 * visibility by hand. World time is set first and the manager updated second, because the update
 * moves components to the time it finds.
 */
#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/Renamings.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
// The bytes are compared as a whole, so a field that is added, dropped or reordered in the
// transfer fails here. The expected stream comes to 76 bytes.
TEST(AnimationComponent, StreamLayoutAndRenamings)
{
    AnimationWorld world;
    GameObject& go = world.MakeObject("Root", nullptr, true);
    Animation& animation = AnimationWorld::AnimationOf(go);
    AnimationClip* clip = world.MakeClip("walk", 1.0f);
    animation.SetClip(clip);
    animation.GetClips().push_back(PPtr<AnimationClip>(clip));
    animation.GetClips().push_back(PPtr<AnimationClip>());
    animation.SetWrapMode(2);
    animation.SetAnimatePhysics(true);
    animation.SetCullingType(Animation::kByUserBounds);
    animation.SetUserAABB(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    const dynamic_array<UInt8> bytes = WriteToBytes(animation, "Animation");

    ByteFixture f;
    f.Add(SInt32(go.GetInstanceID())).Add(SInt32(0)); // m_GameObject
    f.Add(UInt8(1)).Align();                          // m_Enabled
    f.Add(SInt32(clip->GetInstanceID())).Add(SInt32(0));
    // The clip list is its count, then one pair per entry. The empty second pointer still takes
    // its slot as 0, 0, so the list needs 4 + 2 * 8 = 20 bytes.
    f.Add(SInt32(2)).Add(SInt32(clip->GetInstanceID())).Add(SInt32(0)).Add(SInt32(0)).Add(SInt32(0));
    // The wrap mode and two one-byte flags make 6 bytes, which Align pads to 8 so that the culling
    // type starts on a multiple of 4.
    f.Add(SInt32(2)).Add(UInt8(1)).Add(UInt8(1)).Align();
    f.Add(SInt32(3));
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
        f.Add(v);
    EXPECT_EQ(std::vector<UInt8>(bytes.begin(), bytes.end()), f.bytes);

    // Runs the same transfer with a type tree as its target, which yields field types and flags
    // instead of values.
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &animation, int(sizeof(Animation)));
    animation.VirtualTransfer(transfer);
    EXPECT_EQ(tree.m_Version, 3);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Animation")->m_Type, "PPtr<AnimationClip>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Animations")->m_MetaFlag & 0x800u, 0x800u);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_UserAABB")->m_Type, "AABB");
    EXPECT_EQ(GetFormerFieldNames("Animation", "m_AnimatePhysics").count("m_PlayFixedFrameRate"), 1u);
    EXPECT_EQ(GetFormerFieldNames("Animation", "m_AnimateOnlyIfVisible").count("m_AnimateIfVisible"), 1u);
}

struct Manager : ::testing::Test
{
    AnimationWorld world;
    // Must stay below world: members are initialised in order, and the world's constructor
    // installs the manager if there is none yet.
    AnimationManager& manager = GetAnimationManager();

    // The clip joins the list before Play, which looks it up by name. It loops over 10 seconds, so
    // for times below 10 the x position is simply the seconds played.
    Animation& Playing(const char* name, bool physics = false)
    {
        GameObject& go = world.MakeObject(name, nullptr, true);
        Animation& animation = AnimationWorld::AnimationOf(go);
        animation.SetAnimatePhysics(physics);
        animation.GetClips().push_back(PPtr<AnimationClip>(world.MakeClip(name, 10.0f, 2)));
        animation.Play(name, 0);
        return animation;
    }
    float X(Animation& a) { return a.GetGameObject().QueryComponent<Transform>()->GetLocalPosition().x; }
};

TEST_F(Manager, OrdinaryAndPhysicsLists)
{
    Animation& frame = Playing("frame");
    Animation& physics = Playing("physics", true);
    EXPECT_TRUE(frame.IsInManagerList());
    EXPECT_EQ(manager.GetPhysicsList().Size(), 1u);
    EXPECT_EQ(manager.GetOrdinaryList().Size(), 1u);

    world.SetTime(1.0);
    manager.Update();
    EXPECT_NEAR(X(frame), 1.0f, 1e-5f);
    // Compared exactly, since outside a fixed step the physics component must not be sampled at
    // all.
    EXPECT_EQ(X(physics), 0.0f);

    // Each fixed step moves the physics component to the fixed-step time; the frame one waits.
    TimeManager& time = GetTimeManager();
    // The clock already stands at 1.0, so the fixed cycle catches up in steps of 0.25 until the
    // physics component has reached 1.0 too.
    time.SetFixedDeltaTime(0.25f);
    int steps = 0;
    while (time.StepFixedCycle())
    {
        manager.Update();
        EXPECT_NEAR(X(physics), float(time.GetFixedTime().curFrameTime), 1e-5f);
        EXPECT_NEAR(X(frame), 1.0f, 1e-5f);
        steps++;
    }
    EXPECT_GE(steps, 2);
    EXPECT_NEAR(X(physics), 1.0f, 1e-5f);
}

TEST_F(Manager, AComponentDestroyedBeforeItsTurnIsSkipped)
{
    Animation& first = Playing("first");
    Animation& second = Playing("second");
    GameObject* doomed = &second.GetGameObject();
    // The first one's event handler destroys the second one.
    TestScriptHost host;
    TestScript* script = static_cast<TestScript*>(
        Object::Produce(TestScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    first.GetGameObject().AddComponentInternal(script);
    AnimationEvent e;
    // The single update from 0 to 1.0 crosses this time, so the handler runs while the manager is
    // still walking its list.
    e.time = 0.5f;
    e.functionName = "Kill";
    AnimationClip* clip = first.GetState("first")->GetClip();
    clip->GetEvents().push_back(e);
    // MakeClip has already finished this clip once; it is finished again because its events
    // changed since.
    clip->FinishLoading(0);
    script->onEvent = [&](AnimationEvent&, AnimationState&) { world.Destroy(doomed); };
    world.SetTime(1.0);
    manager.Update();
    EXPECT_EQ(script->received.size(), 1u);
    // Destroying the second component took it off the list in the middle of the update, and the
    // first one still completed its own step to 1.0.
    EXPECT_EQ(manager.GetOrdinaryList().Size(), 1u);
    EXPECT_NEAR(X(first), 1.0f, 1e-5f);
}
} // namespace

namespace
{
// Renderer culling through the renderer services: visibility and claims kept here.
std::map<Component*, Animation*> gClaims;
std::map<Component*, bool> gVisible;

// Swaps in the map-backed callbacks for its lifetime. The member initialiser copies the current
// services before the constructor body overwrites them, and the destructor puts them back.
struct CullingServices
{
    AnimationRenderServices saved = GetAnimationRenderServices();
    CullingServices()
    {
        AnimationRenderServices& s = GetAnimationRenderServices();
        // The lookup inserts false for an unknown renderer, so a renderer is invisible until a
        // test says otherwise.
        s.isRendererVisible = [](Component& r) { return gVisible[&r]; };
        s.getRendererAnimation = [](Component& r) { return gClaims.count(&r) ? gClaims[&r] : nullptr; };
        s.setRendererAnimation = [](Component& r, Animation* a)
        {
            if (a)
                gClaims[&r] = a;
            else
                gClaims.erase(&r);
        };
        // The maps outlive a test and are keyed by address, so an old entry could match a new
        // renderer placed at the same address.
        gClaims.clear();
        gVisible.clear();
    }
    ~CullingServices() { GetAnimationRenderServices() = saved; }
};

TEST_F(Manager, RendererCulling)
{
    // Local to the test, so the saved services are back before the fixture's world destroys its
    // objects.
    CullingServices services;
    GameObject& go = world.MakeObject("Culled", nullptr, true);
    GameObject& child = world.MakeObject("Body", &AnimationWorld::TransformOf(go));
    Component* renderer = static_cast<Component*>(
        Object::Produce(TestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    child.AddComponentInternal(renderer);
    Animation& animation = AnimationWorld::AnimationOf(go);
    animation.SetCullingType(Animation::kByRenderers);
    animation.GetClips().push_back(PPtr<AnimationClip>(world.MakeClip("spin", 10.0f, 2)));
    animation.Play("spin", 0);
    EXPECT_EQ(gClaims[renderer], &animation);
    EXPECT_FALSE(animation.IsInManagerList()); // invisible: not updated

    world.SetTime(1.0);
    manager.Update();
    // Time has moved to 1.0, but a component outside the list gets no update and its pose stays at
    // 0.
    EXPECT_EQ(X(animation), 0.0f);
    gVisible[renderer] = true;
    animation.SetVisibleFromRenderer(true); // brought up to date at once
    EXPECT_TRUE(animation.IsInManagerList());
    EXPECT_NEAR(X(animation), 1.0f, 1e-5f);
    gVisible[renderer] = false;
    // Changing the map alone notifies nobody; this call makes the component ask for the visibility
    // again.
    animation.CheckRendererVisibility();
    EXPECT_FALSE(animation.IsInManagerList());

    // A second component claiming the same renderer logs and animates always.
    ScopedLogCapture log;
    GameObject& other = world.MakeObject("Other", &AnimationWorld::TransformOf(go), true);
    // The renderer now sits below both components, while the claim on it still belongs to the
    // first.
    AnimationWorld::TransformOf(child).SetParent(&AnimationWorld::TransformOf(other));
    Animation& second = AnimationWorld::AnimationOf(other);
    second.SetCullingType(Animation::kByRenderers);
    second.GetClips().push_back(PPtr<AnimationClip>(world.MakeClip("wave", 10.0f, 2)));
    second.Play("wave", 0);
    EXPECT_EQ(second.GetCullingType(), Animation::kNoCulling);
    EXPECT_EQ(
        log.CountContaining("Multiple visibility culling animations in the same hierarchy, animation culling "
                            "for animation component in Other will be turned off."),
        1u);
    EXPECT_TRUE(second.IsInManagerList());
    EXPECT_EQ(gClaims[renderer], &animation);
}
} // namespace
