/*
 * Sets up and tears down what the particle tests share: class registration, game objects, particle
 * buffers and captured log output. Registration is requested both by a gtest global environment
 * and by each ParticleWorld, and a guard lets only the first request through. MakeSystem builds on
 * MakeObject, which records the new object so that the world's destructor can destroy it. A log
 * capture works through file-level pointers, because the log callback is a plain function with no
 * object of its own.
 */
#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemPlayerHooks.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Utilities/LogAssert.h"
#include <gtest/gtest.h>

namespace
{
std::vector<std::string>* s_Lines = nullptr;
FILE* s_Null = nullptr;

void RecordLog(const char* message, std::string&, std::string&, int, std::string&, int&, unsigned, int)
{
    if (s_Lines)
        s_Lines->push_back(message ? message : "");
}

class ParticleTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterParticleTestClasses(); }
};
// This initialiser runs before main, so gtest already knows the environment when the tests start.
// Gtest takes ownership of the pointer and deletes it.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new ParticleTestEnvironment), true);
} // namespace

void RegisterParticleTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    InitializeClassesWithoutEngine(
        []
        {
            RegisterRendererClasses();
            RegisterParticleSystemClasses();
            RegisterMeshClasses();
        });
}

ParticleWorld::ParticleWorld()
{
    RegisterParticleTestClasses();
    ParticleSystem::GetPlayingList().Clear();
}

ParticleWorld::~ParticleWorld()
{
    // Goes in reverse order of creation. The pointers are raw, so a test must not destroy a listed
    // object itself.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyObjectHighLevel(*it);
    objects.clear();
    ParticleSystem::GetPlayingList().Clear();
}

GameObject& ParticleWorld::MakeObject(const char* name, const Vector3f& position)
{
    GameObject* go = CreateGameObjectWithComponents(name, "Transform", nullptr);
    go->QueryComponent<Transform>()->SetPosition(position);
    objects.push_back(go);
    return *go;
}

ParticleSystem& ParticleWorld::MakeSystem(const char* name, const Vector3f& position)
{
    GameObject& go = MakeObject(name, position);
    ParticleLogCapture quiet; // the renderer class is not part of these tests
    Component* system = AddComponent(go, ClassID(ParticleSystem));
    return *static_cast<ParticleSystem*>(system);
}

void FillParticles(ParticleSystemParticles& ps, size_t n, float lifetime)
{
    // The arrays must hold n elements before the loop writes to them by index.
    ps.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        ps.position[i] = Vector3f::zero;
        ps.velocity[i] = Vector3f::zero;
        ps.animatedVelocity[i] = Vector3f::zero;
        ps.rotation[i] = 0.0f;
        ps.angularVelocity[i] = 0.0f;
        ps.size[i] = 1.0f;
        ps.color[i] = ColorRGBA32(255, 255, 255, 255);
        ps.randomValue[i] = 0.5f;
        ps.lifetime[i] = lifetime;
        ps.startLifetime[i] = lifetime;
    }
}

ParticleLogCapture::ParticleLogCapture()
{
    s_Lines = &lines;
    s_Null = fopen("/dev/null", "w");
    SetConsoleStream(s_Null);
    SetLogPreprocessCallback(RecordLog);
}

ParticleLogCapture::~ParticleLogCapture()
{
    // The callback and the stream are detached before fclose, so no log line can reach a closed
    // file.
    SetLogPreprocessCallback(nullptr);
    SetConsoleStream(nullptr);
    fclose(s_Null);
    s_Lines = nullptr;
}
