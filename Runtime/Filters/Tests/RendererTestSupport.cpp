/*
 * Supplies the renderer tests with registered classes, a small world, simple meshes and a log
 * capture. Class registration runs once, from a test environment or from the first RendererWorld,
 * whichever comes first. A world puts its manager and scene into the context slots, records the
 * objects and meshes it makes, and destroys them in its destructor. The log capture works through
 * file-level pointers, so one RendererLog can be live at a time.
 */
#include "Runtime/Filters/Tests/RendererTestSupport.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "Runtime/Utilities/LogAssert.h"
#include <gtest/gtest.h>

namespace
{
// Points at the lines of the live RendererLog and is null otherwise, in which case RecordLog drops
// the message.
std::vector<std::string>* s_Lines = nullptr;
FILE* s_Null = nullptr;

void RecordLog(const char* message, std::string&, std::string&, int, std::string&, int&, unsigned, int)
{
    if (s_Lines)
        s_Lines->push_back(message ? message : "");
}

class RendererTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterRendererTestClasses(); }
};
// The initialiser runs before main, so the environment is in place when the tests start. The comma
// expression just gives the constant a value; the test framework owns and deletes the environment.
const bool kEnvironmentAdded = (::testing::AddGlobalTestEnvironment(new RendererTestEnvironment), true);
} // namespace

void RegisterRendererTestClasses()
{
    static bool registered = false;
    // Both the environment and each RendererWorld call this, so repeated calls must do nothing.
    if (registered)
        return;
    registered = true;
    InitializeClassesWithoutEngine(
        []
        {
            RegisterCameraClasses();
            RegisterShaderClasses();
            RegisterMeshClasses();
            RegisterRendererClasses();
        });
    InstallRendererPlayerHooks();
}

RendererWorld::RendererWorld()
{
    RegisterRendererTestClasses();
    manager = Object::Produce<RenderManager>();
    manager->Reset();
    SetManagerInContext(ManagerContext::kRenderManager, manager);
    scene = Object::Produce<Scene>();
    scene->Reset();
    SetManagerInContext(ManagerContext::kScene, scene);
    manager->SetWindowRect(Rectf(0, 0, 64, 64));
}

RendererWorld::~RendererWorld()
{
    // Pending renderers are settled while the scene and the manager are still in their slots.
    Renderer::UpdateAllRenderers();
    // Objects go in reverse order of creation, and before the meshes, scene and manager that their
    // renderers use.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        DestroyObjectHighLevel(*it);
    objects.clear();
    // Every mesh still listed is destroyed here, so a test that destroys one itself must take it
    // out of the list first.
    for (Mesh* mesh : meshes)
        DestroySingleObject(mesh);
    DestroySingleObject(scene);
    SetManagerInContext(ManagerContext::kScene, nullptr);
    DestroySingleObject(manager);
    SetManagerInContext(ManagerContext::kRenderManager, nullptr);
}

GameObject& RendererWorld::MakeObject(const char* name, const Vector3f& position, int layer)
{
    // The null ends the list of component names. The Transform named here is the one queried two
    // lines below.
    GameObject* go = CreateGameObjectWithComponents(name, "Transform", nullptr);
    go->SetLayer(layer);
    go->QueryComponent<Transform>()->SetPosition(position);
    objects.push_back(go);
    return *go;
}

MeshRenderer& RendererWorld::MakeMeshRenderer(const char* name, Mesh* mesh, const Vector3f& position)
{
    GameObject& go = MakeObject(name, position);
    std::string error;
    MeshFilter* filter = static_cast<MeshFilter*>(AddComponent(go, ClassID(MeshFilter), nullptr, &error));
    MeshRenderer* renderer =
        static_cast<MeshRenderer*>(AddComponent(go, ClassID(MeshRenderer), nullptr, &error));
    // These are EXPECT checks because the ASSERT forms return without a value, which a function
    // returning a reference cannot do.
    EXPECT_NE(filter, nullptr) << error;
    EXPECT_NE(renderer, nullptr) << error;
    // The mesh is set after both components exist, so the filter passes it on to the renderer.
    filter->SetSharedMesh(mesh);
    return *renderer;
}

Mesh* RendererWorld::MakeMesh()
{
    Mesh* mesh = Object::Produce<Mesh>();
    mesh->Reset();
    mesh->FinishLoading(kInstantiateOrCreateFromCode);
    meshes.push_back(mesh);
    return mesh;
}

void RendererWorld::Destroy(GameObject& go)
{
    // The object leaves the list before it is destroyed, or the world's destructor would destroy
    // it again.
    objects.erase(std::remove(objects.begin(), objects.end(), &go), objects.end());
    DestroyObjectHighLevel(&go);
}

void SetLocalScale(Component& component, const Vector3f& scale)
{
    component.GetGameObject().QueryComponent<Transform>()->SetLocalScale(scale);
}

void FillCube(Mesh& mesh, const Vector3f& centre, float h)
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uv;
    std::vector<int32_t> triangles;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2)
        {
            Vector3f n(0, 0, 0);
            n[axis] = float(side);
            // Taking the axes in cyclic order keeps u cross v along the positive axis: for axis 0,
            // u is y and v is z.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Each face adds its own four vertices, so faces meeting at an edge can have different
            // normals and uv.
            const int base = int(positions.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners)
            {
                Vector3f p = n * h;
                // Multiplying by side mirrors u on the negative faces. This reverses the winding,
                // so triangles on both sides face along their normal.
                p[u] = c[0] * h * float(side);
                p[v] = c[1] * h;
                positions.push_back(p + centre);
                normals.push_back(n);
                uv.push_back(Vector2f((c[0] + 1) * 0.5f, (c[1] + 1) * 0.5f));
            }
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            for (int q : quad)
                triangles.push_back(base + q);
        }
    mesh.SetVertices(positions.data(), positions.size());
    mesh.SetNormals(normals.data(), normals.size());
    mesh.SetUv(0, uv.data(), uv.size());
    mesh.SetTrianglesInt(triangles.data(), triangles.size(), 0, false);
}

// n must be at least 1, because the uv coordinates are divided by it.
void FillGrid(Mesh& mesh, int n)
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uv;
    std::vector<int32_t> triangles;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x)
        {
            positions.push_back(Vector3f(float(x), float(y), 0));
            normals.push_back(Vector3f(0, 0, 1));
            uv.push_back(Vector2f(float(x) / float(n), float(y) / float(n)));
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            // A row holds n + 1 vertices. For n = 2, the cell at x = 1, y = 1 has a = 4, b = 5, c
            // = 7 and d = 8, the last of the nine vertices.
            const int a = y * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            const int quad[6] = {a, b, d, a, d, c};
            for (int q : quad)
                triangles.push_back(q);
        }
    mesh.SetVertices(positions.data(), positions.size());
    mesh.SetNormals(normals.data(), normals.size());
    mesh.SetUv(0, uv.data(), uv.size());
    mesh.SetTrianglesInt(triangles.data(), triangles.size(), 0, false);
}

RendererLog::RendererLog()
{
    // The pointer is set before the callback is installed, so the first message already has
    // somewhere to go.
    s_Lines = &lines;
    s_Null = fopen("/dev/null", "w");
    SetConsoleStream(s_Null);
    SetLogPreprocessCallback(RecordLog);
}

RendererLog::~RendererLog()
{
    // The callback and the stream are detached before the file is closed, so later log output does
    // not reach a closed stream.
    SetLogPreprocessCallback(nullptr);
    SetConsoleStream(nullptr);
    fclose(s_Null);
    s_Lines = nullptr;
}
