/*
 * Builds the small engine environment in which animation code runs without a full player: class
 * registration, the managers it needs, objects, clips and a settable clock. AnimationWorld creates
 * the managers that are missing, keeps a list of what it made and destroys it all in an order that
 * respects who uses whom. TestScript and TestRenderer are registered as engine classes so that
 * Object::Produce can create them by class ID. ByteFixture builds expected serialized streams.
 */
#include "Runtime/Animation/Tests/AnimationTestSupport.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include <cstring>
#include <gtest/gtest.h>

void RegisterAnimationTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a nested or later call returns at once and the classes are
    // registered a single time.
    registered = true;
    InitializeClassesWithoutEngine(
        []
        {
            RegisterAnimationClasses();
            Object::RegisterClassCallbacks(TestScript::kClassID, &TestScript::RegisterTestClass, nullptr,
                                           nullptr);
            Object::RegisterClassCallbacks(TestRenderer::kClassID, &TestRenderer::RegisterTestClass, nullptr,
                                           nullptr);
        });
}

namespace
{
class AnimationTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterAnimationTestClasses(); }
};
// The comma expression adds the environment while this constant is initialised, ahead of the test
// run; the test framework then owns the object.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new AnimationTestEnvironment), true);
} // namespace

// Writes the length as 4 bytes, the characters without a terminating zero, then padding: "Run"
// takes 4 + 3 + 1 = 8 bytes.
ByteFixture& ByteFixture::String(const char* text)
{
    const size_t length = strlen(text);
    Add(SInt32(length));
    bytes.insert(bytes.end(), text, text + length);
    return Align();
}

// Pads relative to the start of the whole buffer, not to the last value. A size that is already a
// multiple of 4 stays as it is.
ByteFixture& ByteFixture::Align()
{
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    return *this;
}

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include <algorithm>

namespace
{
Object* ProduceTestScript(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(TestScript, label)(label, mode);
}
} // namespace

namespace
{
Object* ProduceTestRenderer(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(TestRenderer, label)(label, mode);
}
} // namespace

// Registers under the type name "Renderer" with Component as base, so the C++ name isn't the one
// the class system knows.
void TestRenderer::RegisterTestClass()
{
    Object::RegisterClassInfo(kClassID, ClassID(Component), "Renderer", sizeof(TestRenderer),
                              ProduceTestRenderer, false);
}

void TestScript::RegisterTestClass()
{
    Object::RegisterClassInfo(kClassID, ClassID(Behaviour), "MonoBehaviour", sizeof(TestScript),
                              ProduceTestScript, false);
}

// The cast relies on every script it is given being a TestScript. The name is recorded before the
// handler runs because a handler may destroy the clip or the script itself, and nothing is touched
// afterwards.
void TestScriptHost::DeliverEvent(Component& script, AnimationEvent& event, AnimationState& state)
{
    TestScript& test = static_cast<TestScript&>(script);
    test.received.push_back(event.functionName);
    if (test.onEvent)
        test.onEvent(event, state);
}

// Creates just the managers that are missing and remembers which, so that the destructor leaves
// those of others in place. The clock is reset even when the time manager was already there, since
// it may hold an earlier time.
AnimationWorld::AnimationWorld()
{
    RegisterAnimationTestClasses();
    if (GetManagerFromContext(ManagerContext::kTimeManager) == nullptr)
    {
        SetManagerInContext(ManagerContext::kTimeManager, Object::Produce<TimeManager>());
        m_OwnTime = true;
    }
    if (GetManagerFromContext(ManagerContext::kAnimationManager) == nullptr)
    {
        SetManagerInContext(ManagerContext::kAnimationManager, Object::Produce<AnimationManager>());
        m_OwnManager = true;
    }
    if (GetManagerFromContext(ManagerContext::kNotificationManager) == nullptr)
    {
        SetManagerInContext(ManagerContext::kNotificationManager, Object::Produce<NotificationManager>());
        m_OwnNotifications = true;
    }
    SetTime(0.0);
}

// Goes backwards through the list, so later objects go before earlier ones and clips, kept at the
// front, go last. The ID lookup skips objects already gone, for instance with their parent,
// without reading through a dead pointer. Managers follow once no object needs them.
AnimationWorld::~AnimationWorld()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        if (Object::IDToPointerNoLock(it->first) == it->second)
            DestroyObjectHighLevel(it->second, true);
    if (m_OwnManager)
        DestroySingleObject(GetManagerFromContext(ManagerContext::kAnimationManager));
    if (m_OwnNotifications)
        DestroySingleObject(GetManagerFromContext(ManagerContext::kNotificationManager));
    if (m_OwnTime)
        DestroySingleObject(GetManagerFromContext(ManagerContext::kTimeManager));
}

void AnimationWorld::SetTime(double seconds)
{
    GetTimeManagerPtr()->SetTime(seconds);
}

GameObject& AnimationWorld::MakeObject(const char* name, Transform* parent, bool withAnimation)
{
    GameObject* go = withAnimation ? CreateGameObjectWithComponents(name, "Transform", "Animation", nullptr)
                                   : CreateGameObjectWithComponents(name, "Transform", nullptr);
    if (parent != nullptr)
        TransformOf(*go).SetParent(parent);
    m_Objects.emplace_back(go->GetInstanceID(), go);
    return *go;
}

// The object must have the component, because the query result is dereferenced unchecked; the same
// holds for AnimationOf.
Transform& AnimationWorld::TransformOf(GameObject& go)
{
    return *go.QueryComponent<Transform>();
}

Animation& AnimationWorld::AnimationOf(GameObject& go)
{
    return *go.QueryComponent<Animation>();
}

// Makes a clip that moves x from 0 to its end value in a straight line. A negative valueAtEnd
// means "use the length", which gives slope 1 and x equal to the time; 0 is a real value and keeps
// x at 0.
AnimationClip* AnimationWorld::MakeClip(const char* name, float length, int wrapMode, const char* path,
                                        float valueAtEnd)
{
    AnimationClip* clip = Object::Produce<AnimationClip>();
    clip->SetName(name);
    clip->SetWrapMode(wrapMode);
    AnimationClip::Vector3Curve position;
    position.path = path;
    const float end = valueAtEnd < 0.0f ? length : valueAtEnd;
    // Both keys use the slope of the line as tangents, so the curve between them has no bend. A
    // zero length gets slope 0 instead of a division by zero.
    const Vector3f slope(length > 0.0f ? end / length : 0.0f, 0, 0);
    position.curve.AddKey(Vector3Keyframe(0, Vector3f(0, 0, 0), slope, slope));
    position.curve.AddKey(Vector3Keyframe(length, Vector3f(end, 0, 0), slope, slope));
    clip->GetPositionCurves().push_back(position);
    clip->FinishLoading(kDefaultFinishLoading);
    m_Objects.insert(m_Objects.begin(), {clip->GetInstanceID(), clip}); // destroyed after their users
    return clip;
}

// Takes the object off the list before destroying it, so the destructor won't meet it again.
void AnimationWorld::Destroy(Object* object)
{
    m_Objects.erase(std::remove_if(m_Objects.begin(), m_Objects.end(),
                                   [object](const std::pair<int, Object*>& o) { return o.second == object; }),
                    m_Objects.end());
    DestroyObjectHighLevel(object, true);
}
