#pragma once

// The physics kit's mesh cooking and its mesh objects, over Bullet. Cooked data is the kit's own format,
// held in a MemoryStream; the SDK object turns it into collision shapes.

#include <cstddef>
#include <cstdint>
#include <vector>

class btCollisionShape;

// The kit's byte stream: cooking appends to it, the SDK's create calls read it from the start. A stream made
// without a buffer owns a growable block of the engine's memory; one made over a caller's buffer reads
// those bytes and is never written. Reads stop at the bytes written; a failed fixed-width read gives 0.
class MemoryStream
{
public:
    explicit MemoryStream(void* buffer = nullptr, uint32_t size = 0);
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    virtual ~MemoryStream();

    virtual uint8_t readByte();
    virtual uint16_t readWord();
    virtual uint32_t readDword();
    virtual float readFloat();
    virtual double readDouble();
    // Copies n bytes and advances; false (nothing copied, the position kept) past the bytes written.
    virtual bool readBuffer(void* destination, uint32_t n);
    virtual MemoryStream& storeByte(uint8_t value);
    virtual MemoryStream& storeWord(uint16_t value);
    virtual MemoryStream& storeDword(uint32_t value);
    virtual MemoryStream& storeFloat(float value);
    virtual MemoryStream& storeDouble(double value);
    virtual MemoryStream& storeBuffer(const void* source, uint32_t n);

    void Write(const void* data, size_t size) { storeBuffer(data, uint32_t(size)); }
    bool Read(void* data, size_t size) { return size <= 0xFFFFFFFFu && readBuffer(data, uint32_t(size)); }
    void Rewind() { m_ReadPosition = 0; }
    const uint8_t* GetData() const { return m_Data; }
    uint32_t GetSize() const { return m_WritePosition; }
    uint32_t GetCapacity() const { return m_Capacity; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }
    bool OwnsBuffer() const { return m_OwnsBuffer; }

private:
    template <class T> T ReadValue()
    {
        T value = T();
        readBuffer(&value, sizeof(T));
        return value;
    }

    bool m_OwnsBuffer;
    uint32_t m_ReadPosition = 0;
    uint32_t m_WritePosition = 0;
    uint32_t m_Capacity = 0;
    uint8_t* m_Data = nullptr;
};

enum
{
    kPhysicsMeshFlipNormals = 1,
    kPhysicsMesh16BitIndices = 2,
    kPhysicsConvexComputeHull = 4,
};

// What the cooking calls are given: the points, and for triangle meshes three indices per triangle.
struct PhysicsConvexMeshDesc
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 0;
    uint32_t triangleStrideBytes = 0;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0;
};

struct PhysicsTriangleMeshDesc : PhysicsConvexMeshDesc
{
    uint32_t materialIndexStride = 0;
    const void* materialIndices = nullptr;
    uint32_t heightFieldVerticalAxis = 255;
    float heightFieldVerticalExtent = 0.0f;
    float convexEdgeThreshold = 0.001f;
};

// True when the mesh was cooked into the stream.
bool CookConvexMesh(const PhysicsConvexMeshDesc& desc, MemoryStream& stream);
bool CookTriangleMesh(const PhysicsTriangleMeshDesc& desc, MemoryStream& stream);

// The kit's mesh objects: the cooked points (and triangles) and the Bullet shape made of them.
class PhysicsConvexMesh
{
public:
    const std::vector<float>& GetPoints() const { return m_Points; }
    btCollisionShape* GetShape() const { return m_Shape; }

private:
    friend class PhysicsSDK;
    PhysicsConvexMesh() = default;
    ~PhysicsConvexMesh();
    std::vector<float> m_Points;
    btCollisionShape* m_Shape = nullptr;
};

class PhysicsTriangleMesh
{
public:
    const std::vector<float>& GetPoints() const { return m_Points; }
    const std::vector<int32_t>& GetTriangles() const { return m_Triangles; }
    btCollisionShape* GetShape() const { return m_Shape; }

private:
    friend class PhysicsSDK;
    PhysicsTriangleMesh() = default;
    ~PhysicsTriangleMesh();
    std::vector<float> m_Points;
    std::vector<int32_t> m_Triangles;
    class btTriangleIndexVertexArray* m_Array = nullptr;
    btCollisionShape* m_Shape = nullptr;
};

class PhysicsScene;
class PhysicsCCDSkeleton;
class KitAllocator;
class KitOutputStream;
struct KitSceneDesc;

// The SDK object: parameters, scenes, meshes and skeletons. The engine creates it once with its allocator
// and output stream (CreatePhysicsSDK); without that the meshes still work, through the plain heap.
class PhysicsSDK
{
public:
    // The kit's mesh made of a cooked stream (read from its start), or null when the stream holds none.
    PhysicsTriangleMesh* CreateTriangleMesh(MemoryStream& stream);
    void ReleaseTriangleMesh(PhysicsTriangleMesh& mesh);
    PhysicsConvexMesh* CreateConvexMesh(MemoryStream& stream);
    void ReleaseConvexMesh(PhysicsConvexMesh& mesh);

    int GetTriangleMeshCount() const { return m_TriangleMeshes; }
    int GetConvexMeshCount() const { return m_ConvexMeshes; }

    // Parameters by number; unknown numbers read 0.
    bool SetParameter(int parameter, float value);
    float GetParameter(int parameter) const;

    PhysicsScene* CreateScene(const KitSceneDesc& desc);
    void ReleaseScene(PhysicsScene& scene);
    int GetNbScenes() const { return m_Scenes; }

    // A skeleton of points (12-byte stride) and 32-bit triangles; null when the mesh is empty or an
    // index is out of range.
    PhysicsCCDSkeleton* CreateCCDSkeleton(const void* points, uint32_t pointCount, const uint32_t* triangles,
                                          uint32_t triangleCount);
    void ReleaseCCDSkeleton(PhysicsCCDSkeleton& skeleton);
    int GetCCDSkeletonCount() const { return m_Skeletons; }

    KitOutputStream* GetOutputStream() const { return m_Output; }
    KitAllocator* GetAllocator() const { return m_Allocator; }
    void ReportError(int code, const char* message, const char* file, int line) const;

private:
    friend PhysicsSDK* CreatePhysicsSDK(uint32_t, KitAllocator*, KitOutputStream*, const uint32_t*);
    friend void ReleasePhysicsSDK(PhysicsSDK&);
    int m_TriangleMeshes = 0;
    int m_ConvexMeshes = 0;
    int m_Scenes = 0;
    int m_Skeletons = 0;
    float m_Parameters[128] = {};
    KitAllocator* m_Allocator = nullptr;
    KitOutputStream* m_Output = nullptr;
    bool m_Created = false;
};

// The kit's version word.
constexpr uint32_t kPhysicsSDKVersion = 0x02080300;
// Creates the process-wide SDK with the engine's allocator and output stream; null for another version
// or when it exists already. The descriptor's seven words are kept as given.
PhysicsSDK* CreatePhysicsSDK(uint32_t version, KitAllocator* allocator, KitOutputStream* output,
                             const uint32_t* descriptor);
void ReleasePhysicsSDK(PhysicsSDK& sdk);
// Cooking's output stream; false without one.
bool InitCooking(KitOutputStream* output);
void CloseCooking();

// The process-wide SDK object (it exists before creation for the meshes).
PhysicsSDK* GetDynamicsSDK();
