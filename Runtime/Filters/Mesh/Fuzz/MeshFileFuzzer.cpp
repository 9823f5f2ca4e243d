// Meshes read from a serialized asset file held in memory, as bundles are read. Each loaded mesh is
// queried as renderers and colliders query it, then written, read back and written again: the two writes
// must be the same bytes.
#include "Runtime/Filters/Mesh/Fuzz/FuzzMeshes.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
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
        DestroySingleObject(triangle);
        DestroySingleObject(quad);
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
            for (size_t i = 0; i < locals.size() && i < 16; i++)
                if (Mesh* mesh = dynamic_cast<Mesh*>(manager->LoadObject(manager->PathLocalIDToInstanceID(path, locals[i]))))
                    Exercise(*mesh);
        }
    std::vector<int> ids;
    Object::FindObjectsOfClass(ClassID(EditorExtension), &ids, false);
    for (int id : ids)
        DestroySingleObject(FindLoadedObjectByInstanceID(id));
    delete manager;
    return 0;
}
