#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include <functional>
#include <string>
#include <vector>

// A renderer component (class 25, "Renderer") with a box of given half size around its position.
class TestRenderer : public Component, public BaseRenderer
{
public:
    static constexpr int kClassID = 25;
    static constexpr int GetClassIDStatic() { return kClassID; }
    int GetClassID() const override { return kClassID; }
    TestRenderer(MemLabelId label, ObjectCreationMode mode);
    static void RegisterTestClass();
    static void InitializeTestClass();

    void Render(int subset, const ChannelAssigns&) override
    {
        if (onRender)
            onRender(*this, subset);
    }
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return int(materials.size()); }
    PPtr<Material> GetMaterial(int i) const override { return PPtr<Material>(materials[i]); }
    int GetStaticBatchIndex() const override { return staticBatchIndex; }
    float GetSortingFudge() const override { return sortingFudge; }
    Component* GetRendererComponent() override { return this; }
    SceneHandle GetSceneHandle() const override { return m_Handle; }
    void SetSceneHandle(SceneHandle handle) override { m_Handle = handle; }
    LODGroup* GetLODGroup() const override { return m_Group; }
    void SetLODGroup(LODGroup* group) override { m_Group = group; }

    // Registers with the scene and writes the node as the renderer component does.
    void AddToScene(bool wantsWillRender = false);
    void RemoveFromScene();
    void OnWillRenderObject();

    Vector3f halfSize{0.5f, 0.5f, 0.5f};
    int becameVisible = 0;
    int becameInvisible = 0;
    int willRenderCount = 0;
    int updates = 0;
    std::function<void(TestRenderer&)> onWillRender;
    std::function<void(TestRenderer&, int)> onRender;
    std::vector<int> materials; // material instance IDs by slot
    int staticBatchIndex = 0;
    float sortingFudge = 0.0f;

protected:
    ~TestRenderer() override;

private:
    SceneHandle m_Handle = kInvalidSceneHandle;
    LODGroup* m_Group = nullptr;
};

// Sets the local rotation of a game object's transform by Euler angles in degrees.
void SetObjectEulerAngles(GameObject& go, const Vector3f& degrees);

// The camera classes and the test renderer, registered once per test executable.
void RegisterCameraTestClasses();

// A render manager and a scene in their slots for one test, and the objects it makes.
class CameraWorld
{
public:
    CameraWorld();
    ~CameraWorld();
    GameObject& MakeObject(const char* name, const Vector3f& position, int layer = 0);
    Camera& MakeCamera(const char* name, const Vector3f& position, float depth = 0.0f);
    TestRenderer& MakeRenderer(const char* name, const Vector3f& position, int layer = 0,
                               bool addToScene = true);
    LODGroup& MakeLODGroup(const char* name, const Vector3f& position, float size,
                           const std::vector<std::pair<float, std::vector<TestRenderer*>>>& levels,
                           float transition = 0.0f);
    void Destroy(GameObject& go);

    RenderManager* manager = nullptr;
    Scene* scene = nullptr;
    std::vector<GameObject*> objects;
};

template <class T> dynamic_array<UInt8> WriteObjectBytes(T& data, const char* rootName)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.TransferRoot(data, rootName);
    transfer.CompleteWriting();
    return bytes;
}

// Raw little-endian values of a byte fixture.
class ByteFixture
{
public:
    template <class T> ByteFixture& Add(T value)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
        return *this;
    }
    ByteFixture& Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    std::vector<UInt8> bytes;
};

// Log lines written while the capture lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    struct Entry
    {
        std::string message;
        std::string file;
        int line;
        unsigned mode;
        int instanceID;
    };
    std::vector<std::string> lines;
    std::vector<Entry> entries; // the same lines with where they come from
};
