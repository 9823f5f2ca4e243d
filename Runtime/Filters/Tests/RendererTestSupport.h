#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include <string>
#include <vector>

// The renderer, mesh and camera classes, registered once per test executable.
void RegisterRendererTestClasses();

// A scene and a render manager in their slots for one test, and the game objects it makes.
class RendererWorld
{
public:
    RendererWorld();
    ~RendererWorld();
    GameObject& MakeObject(const char* name, const Vector3f& position = Vector3f::zero, int layer = 0);
    // A game object with a mesh filter and a mesh renderer on the mesh.
    MeshRenderer& MakeMeshRenderer(const char* name, Mesh* mesh, const Vector3f& position = Vector3f::zero);
    Mesh* MakeMesh(); // destroyed with the world
    void Destroy(GameObject& go);

    RenderManager* manager = nullptr;
    Scene* scene = nullptr;
    std::vector<GameObject*> objects;
    std::vector<Mesh*> meshes;
};

// Sets the local scale of the component's transform.
void SetLocalScale(Component& component, const Vector3f& scale);

// A unit cube of 24 vertices (positions, normals, uv) around centre with half size h; one sub-mesh.
void FillCube(Mesh& mesh, const Vector3f& centre = Vector3f::zero, float h = 0.5f);
// A grid of (n + 1)^2 vertices and 2 n^2 triangles with positions, normals and uv.
void FillGrid(Mesh& mesh, int n);

// Raw little-endian values of a byte fixture.
class Bytes
{
public:
    template <class T> Bytes& Add(T value)
    {
        const UInt8* p = reinterpret_cast<const UInt8*>(&value);
        data.insert(data.end(), p, p + sizeof(T));
        return *this;
    }
    Bytes& Align()
    {
        while (data.size() % 4 != 0)
            data.push_back(0);
        return *this;
    }
    std::vector<UInt8> data;
};

template <class T> std::vector<UInt8> WriteBytes(T& object, const char* rootName)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer transfer;
    transfer.SetupWrite(sink, 0);
    transfer.TransferRoot(object, rootName);
    transfer.CompleteWriting();
    return std::vector<UInt8>(bytes.begin(), bytes.end());
}

// Log lines written while the capture lives.
class RendererLog
{
public:
    RendererLog();
    ~RendererLog();
    std::vector<std::string> lines;
};
