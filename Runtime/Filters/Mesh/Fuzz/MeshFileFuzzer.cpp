// Meshes read from a serialized asset file held in memory, as bundles are read. Each loaded mesh is
// queried as renderers and colliders query it, then written, read back and written again: the two writes
// must be the same bytes. A file whose compressed meshes would decode more than kFuzzDecodedItems items
// is not loaded.
#include "Runtime/Filters/Mesh/Fuzz/FuzzMeshes.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/Mesh/MeshSerializeTraits.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void WriteSeeds(const std::string& folder)
{
    if (!IsEmptyCorpusFolder(folder))
        return;
    for (uint8_t level : {0, 1})
    {
        SerializedFileWriter writer("seed");
        Mesh* triangle = MakeFuzzMesh(false, level);
        Mesh* quad = MakeFuzzMesh(true, level);
        writer.AddObject(1, *triangle);
        writer.AddObject(2, *quad);
        dynamic_array<UInt8> bytes;
        writer.WriteToBuffer(bytes);
        WriteSeedFile(folder + "/seed-level-" + std::to_string(level), bytes.data(), bytes.size());
        // Every field of the file and of its meshes at its limits.
        WriteExtremeWordSeeds(folder + "/seed-level-" + std::to_string(level), nullptr, 0, bytes.data(),
                              bytes.size(), level == 0 ? bytes.size() / 4 : 0);
        DestroySingleObject(triangle);
        DestroySingleObject(quad);
    }
}

// A stored mesh read field by field as the mesh reads itself, its compressed record left undecoded.
struct StoredMesh
{
    LabeledString name;
    std::vector<SubMesh> subMeshes;
    uint8_t compression = 0;
    Mesh::IndexContainer indices;
    std::vector<BoneInfluence> skin;
    std::vector<Matrix4x4f> bindPoses;
    VertexData vertices;
    CompressedMesh record;
    AABB bounds;
    int32_t usageFlags = 0;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(subMeshes, "m_SubMeshes");
        transfer.Transfer(compression, "m_MeshCompression");
        transfer.Align();
        transfer.Transfer(indices, "m_IndexBuffer");
        transfer.Transfer(skin, "m_Skin");
        transfer.Transfer(bindPoses, "m_BindPose");
        transfer.Transfer(vertices, "m_VertexData");
        transfer.Align();
        transfer.Transfer(record, "m_CompressedMesh");
        transfer.Transfer(bounds, "m_LocalAABB");
        transfer.Transfer(usageFlags, "m_MeshUsageFlags");
    }
};

// Reads a stored mesh of byteCount bytes at start; false when it is not exactly that long.
bool ReadStoredMesh(CacheReaderBase& source, size_t start, size_t byteCount, StoredMesh& stored)
{
    StreamReadTransfer reader;
    reader.SetupRead(source, start, byteCount, kReadWriteFromSerializedFile);
    reader.GetCachedReader().SetAlignOrigin(0);
    stored.Transfer(reader);
    const size_t requested = reader.GetCachedReader().GetRequestedEnd();
    return std::max(reader.End(), requested) == start + byteCount;
}

// The items the compressed records of the file's meshes would decode, of the objects the target loads.
uint64_t DecodedItemsOfMeshes(const SerializedFile& file, const std::vector<SInt32>& locals)
{
    uint64_t items = 0;
    if (file.IsByteSwapped())
        return 0; // its objects are not read
    for (const SerializedObjectInfo& info : file.GetObjects())
        if (info.classID == ClassID(Mesh) && info.isDestroyed == 0 &&
            std::find(locals.begin(), locals.end(), info.localIdentifierInFile) != locals.end())
        {
            StoredMesh stored;
            ReadStoredMesh(*file.GetSource(), size_t(info.byteStart), size_t(std::max(info.byteSize, 0)),
                           stored);
            if (stored.compression != 0)
                items += DecodedItems(stored.record);
        }
    return items;
}

// The stored form read here must be the mesh's own: a compressed mesh reads back with its record.
void CheckStoredMeshLayout()
{
    Mesh* mesh = MakeFuzzMesh(true, 1);
    dynamic_array<UInt8> bytes;
    SerializeObjectToBuffer(*mesh, bytes, kReadWriteFromSerializedFile);
    DestroySingleObject(mesh);
    MemoryCacheReader source(bytes);
    StoredMesh stored;
    if (!ReadStoredMesh(source, 0, bytes.size(), stored) || stored.compression != 1 ||
        stored.record.m_Vertices.m_NumItems != 12 || stored.record.m_Triangles.m_NumItems != 6)
    {
        std::fprintf(stderr, "the mesh's stored form is not the one this target reads ahead\n");
        abort();
    }
}

void Exercise(Mesh& mesh)
{
    Mesh::TriangleList triangles;
    mesh.GetTriangles(triangles);
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); s++)
        mesh.GetTriangleStrip(triangles, s);
    mesh.GetBoneBounds();
    mesh.GetSkinInfluence(1);
    mesh.GetSkinInfluence(2);
    mesh.CalculateBounds();

    ExpectMeshWritesWhatItReads(mesh);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(std::fopen("/dev/null", "w"));
    InitializeClassesWithoutEngine(&RegisterMeshClasses);
    CheckStoredMeshLayout();
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PathNamePersistentManager* manager = new PathNamePersistentManager(0, 2);
    std::vector<std::vector<UInt8>> storage;
    std::vector<UInt8*> blocks;
    for (size_t at = 0; at < size || blocks.empty(); at += kMemoryFileBlockSize)
    {
        storage.emplace_back(kMemoryFileBlockSize, 0);
        std::copy(data + at, data + std::min(size, at + kMemoryFileBlockSize), storage.back().begin());
        blocks.push_back(storage.back().data());
    }
    const std::string path = "fuzz";
    if (manager->LoadSerializedFile(path, blocks.data(), 0, size))
        if (SerializedFile* file = manager->GetSerializedFileForPath(path))
        {
            std::vector<SInt32> locals;
            file->GetAllObjectIDsOfLoadableClasses(locals);
            locals.resize(std::min<size_t>(locals.size(), 16));
            if (DecodedItemsOfMeshes(*file, locals) > kFuzzDecodedItems)
                locals.clear();
            for (size_t i = 0; i < locals.size(); i++)
                if (Mesh* mesh = dynamic_cast<Mesh*>(
                        manager->LoadObject(manager->PathLocalIDToInstanceID(path, locals[i]))))
                    Exercise(*mesh);
        }
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(EditorExtension), &ids, false);
    for (int id : ids)
        DestroySingleObject(FindLoadedObjectByInstanceID(id));
    delete manager;
    return 0;
}
