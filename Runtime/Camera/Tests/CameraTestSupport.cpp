/*
 * Provides the small world that camera tests run in: a render manager and a scene placed in the
 * manager context, factory methods for objects in it, a renderer that counts the calls it gets,
 * and a log recorder. Classes are registered once per process, before any object is produced.
 * CameraWorld tracks the game objects it makes and destroys them ahead of the scene and the
 * manager, since a renderer takes itself out of the scene as it dies.
 */
#include "Runtime/Camera/Tests/CameraTestSupport.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "Runtime/Utilities/LogAssert.h"
#include <gtest/gtest.h>

namespace
{
Object* ProduceTestRenderer(MemLabelId label, ObjectCreationMode mode)
{
    return VANTLE_NEW(TestRenderer, label)(label, mode);
}

// Shared with the log callback, which is a plain function and has no other way to reach the
// capture. It is null while nothing is being captured.
LogCapture* s_LogCapture = nullptr;
FILE* s_Null = nullptr;

void RecordLog(const char* message, std::string&, std::string&, int, std::string& file, int& line,
               unsigned mode, int instanceID)
{
    if (!s_LogCapture)
        return;
    const std::string text = message ? message : "";
    s_LogCapture->lines.push_back(text);
    s_LogCapture->entries.push_back({text, file, line, mode, instanceID});
}

class CameraTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterCameraTestClasses(); }
};
// The comma expression runs the registration during static initialisation, before the tests start,
// and merely yields true. Googletest takes ownership of the environment.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new CameraTestEnvironment), true);
} // namespace

TestRenderer::TestRenderer(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), BaseRenderer(0) // not a mesh renderer: the batcher draws it at once
{
}

// Leaves the LOD group and the scene so that neither keeps a pointer to a dead renderer.
TestRenderer::~TestRenderer()
{
    if (m_Group)
        m_Group->RemoveRenderer(*this);
    RemoveFromScene();
}

// Registers the class under the engine name Renderer, derived from Component, so it can be
// produced by class ID like an engine class.
void TestRenderer::RegisterTestClass()
{
    Object::RegisterClassInfo(kClassID, ClassID(Component), "Renderer", sizeof(TestRenderer),
                              ProduceTestRenderer, false);
}

// Routes the will-render message to the method of the same name, so a message sent to the game
// object reaches the counter and the optional hook.
void TestRenderer::InitializeTestClass()
{
    GetMessageHandler().RegisterMessageCallback(
        kClassID, kOnWillRenderObject,
        [](Component* receiver, int, MessageData&)
        { static_cast<TestRenderer*>(receiver)->OnWillRenderObject(); },
        0);
}

// Uses the transform's position alone; rotation and scale are ignored. With position x = 1 and a
// half size of 0.5, the world box runs from 0.5 to 1.5 on that axis.
void TestRenderer::UpdateTransformInfo()
{
    ++updates;
    const Transform* transform = QueryComponent<Transform>();
    const Vector3f position = transform ? transform->GetPosition() : Vector3f::zero;
    m_TransformInfo.worldMatrix.SetTranslate(position);
    m_TransformInfo.localAABB = AABB(Vector3f::zero, halfSize);
    m_TransformInfo.worldAABB = AABB(position, halfSize);
    m_TransformInfo.invScale = 1.0f;
    m_TransformInfo.transformType = 0;
}

void TestRenderer::RendererBecameVisible()
{
    BaseRenderer::RendererBecameVisible();
    ++becameVisible;
}

void TestRenderer::RendererBecameInvisible()
{
    BaseRenderer::RendererBecameInvisible();
    ++becameInvisible;
}

int TestRenderer::GetLayer() const
{
    GameObject* go = GetGameObjectPtr();
    return go ? int(go->GetLayer()) : 0;
}

void TestRenderer::AddToScene(bool wantsWillRender)
{
    Scene* scene = GetScenePtr();
    // Does nothing without a scene or when the renderer is already in it, so a second call cannot
    // add a second node.
    if (!scene || m_Handle != kInvalidSceneHandle)
        return;
    m_Handle = scene->AddRenderer(*this);
    if (m_Handle == kInvalidSceneHandle)
        return;
    SceneNode& node = scene->GetRendererNode(m_Handle);
    node.wantsWillRender = wantsWillRender ? 1 : 0;
    // The node copies the group index and level mask at this moment, so a group has to be known
    // before the call to be picked up here.
    if (m_Group)
        m_Group->GetLODGroupIndexAndMask(*this, node.lodGroup, node.lodIndexMask);
}

void TestRenderer::RemoveFromScene()
{
    Scene* scene = GetScenePtr();
    if (scene && m_Handle != kInvalidSceneHandle)
        scene->RemoveRenderer(m_Handle);
    // The handle is reset even when the scene is already gone, which makes a repeated call
    // harmless.
    m_Handle = kInvalidSceneHandle;
}

void TestRenderer::OnWillRenderObject()
{
    ++willRenderCount;
    if (onWillRender)
        onWillRender(*this);
}

void SetObjectEulerAngles(GameObject& go, const Vector3f& degrees)
{
    go.QueryComponent<Transform>()->SetLocalEulerAngles(degrees);
}

void RegisterCameraTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the registration runs. Both the test environment and each CameraWorld call this
    // function, and only the first call does the work.
    registered = true;
    InitializeClassesWithoutEngine(
        []
        {
            RegisterCameraClasses();
            RegisterShaderClasses();
            RegisterTextureClasses();
            Object::RegisterClassCallbacks(TestRenderer::kClassID, &TestRenderer::RegisterTestClass,
                                           &TestRenderer::InitializeTestClass, nullptr);
        });
}

CameraWorld::CameraWorld()
{
    RegisterCameraTestClasses();
    manager = Object::Produce<RenderManager>();
    manager->Reset();
    SetManagerInContext(ManagerContext::kRenderManager, manager);
    scene = Object::Produce<Scene>();
    scene->Reset();
    SetManagerInContext(ManagerContext::kScene, scene);
    manager->SetWindowRect(Rectf(0, 0, 480, 320));
}

// Objects go in reverse order of creation. The scene and the manager stay in the context until
// they are destroyed, because the renderers above still look the scene up.
CameraWorld::~CameraWorld()
{
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyObjectHighLevel(*it);
    objects.clear();
    DestroySingleObject(scene);
    SetManagerInContext(ManagerContext::kScene, nullptr);
    DestroySingleObject(manager);
    SetManagerInContext(ManagerContext::kRenderManager, nullptr);
}

GameObject& CameraWorld::MakeObject(const char* name, const Vector3f& position, int layer)
{
    GameObject* go = CreateGameObjectWithComponents(name, "Transform", nullptr);
    go->SetLayer(layer);
    go->QueryComponent<Transform>()->SetPosition(position);
    // Listed for the destructor; an object that has to go earlier should be removed through
    // Destroy.
    objects.push_back(go);
    return *go;
}

Camera& CameraWorld::MakeCamera(const char* name, const Vector3f& position, float depth)
{
    GameObject& go = MakeObject(name, position);
    Camera* camera = Object::Produce<Camera>();
    // Reset comes before SetDepth so that the defaults do not overwrite the requested depth.
    camera->Reset();
    camera->SetDepth(depth);
    go.AddComponentInternal(camera);
    camera->FinishLoading(0);
    return *camera;
}

TestRenderer& CameraWorld::MakeRenderer(const char* name, const Vector3f& position, int layer,
                                        bool addToScene)
{
    GameObject& go = MakeObject(name, position, layer);
    TestRenderer* renderer = static_cast<TestRenderer*>(
        Object::Produce(TestRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    go.AddComponentInternal(renderer);
    // Passing addToScene as false lets a test call AddToScene itself, for example to ask for
    // will-render messages.
    if (addToScene)
        renderer->AddToScene();
    return *renderer;
}

LODGroup& CameraWorld::MakeLODGroup(const char* name, const Vector3f& position, float size,
                                    const std::vector<std::pair<float, std::vector<TestRenderer*>>>& levels,
                                    float transition)
{
    GameObject& go = MakeObject(name, position);
    LODGroup* group = Object::Produce<LODGroup>();
    group->Reset();
    group->SetSize(size);
    group->SetScreenRelativeTransitionHeight(transition);
    std::vector<LODGroup::LOD> lods;
    for (const auto& level : levels)
    {
        LODGroup::LOD lod;
        lod.screenRelativeHeight = level.first;
        for (TestRenderer* r : level.second)
        {
            LODGroup::LODRenderer entry;
            // Levels refer to renderers by instance ID, so the renderers must exist before the
            // group is made.
            entry.renderer.instanceID = r->GetInstanceID();
            lod.renderers.push_back(entry);
        }
        lods.push_back(lod);
    }
    group->SetLODs(lods);
    go.AddComponentInternal(group);
    // Attaching may already have registered the group. Loading is finished by hand only when it
    // still has no index.
    if (group->GetLODGroupIndex() == -1)
        group->FinishLoading(0);
    return *group;
}

void CameraWorld::Destroy(GameObject& go)
{
    // Taken off the list first, otherwise the destructor would destroy the object a second time.
    objects.erase(std::remove(objects.begin(), objects.end(), &go), objects.end());
    DestroyObjectHighLevel(&go);
}

// Redirects console output to the null device and records messages instead. The capture pointer
// and the stream are shared statics, so only one capture may exist at a time.
LogCapture::LogCapture()
{
    s_LogCapture = this;
    s_Null = fopen("/dev/null", "w");
    SetConsoleStream(s_Null);
    SetLogPreprocessCallback(RecordLog);
}

// Undone in this order so that no message reaches a capture being destroyed and the console no
// longer uses the stream when it is closed.
LogCapture::~LogCapture()
{
    SetLogPreprocessCallback(nullptr);
    SetConsoleStream(nullptr);
    fclose(s_Null);
    s_LogCapture = nullptr;
}
