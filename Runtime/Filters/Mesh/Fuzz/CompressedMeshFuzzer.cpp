// CompressedMesh records from arbitrary bytes, decompressed into a mesh. A record the decompression takes
// must make a mesh that compresses into a record it takes again.
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/Fuzz/FuzzMeshes.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Seeds are records in the form LLVMFuzzerTestOneInput reads: one CompressedMesh under the same
// field name, with transfer flags 0 and no mesh around it. Both meshes are packed at level 1.
void WriteSeeds(const std::string& folder)
{
    // A folder that already holds inputs is left as it is, so restarting on a grown corpus adds no
    // seeds.
    if (!IsEmptyCorpusFolder(folder))
        return;
    for (bool full : {false, true})
    {
        Mesh* mesh = MakeFuzzMesh(full, 1);
        CompressedMesh record;
        record.Compress(*mesh, 1);
        dynamic_array<UInt8> bytes;
        {
            // The scope ends the writer and its sink before the bytes are used as a seed.
            MemoryCacheWriter sink(bytes);
            StreamWriteTransfer writer;
            writer.SetupWrite(sink, 0);
            writer.Transfer(record, "m_CompressedMesh");
            writer.CompleteWriting();
        }
        WriteSeedFile(folder + (full ? "/seed-quad" : "/seed-triangle"), bytes.data(), bytes.size());
        // Only the quad is varied this way, since its record fills every channel and the skin.
        if (full)
            WriteExtremeWordSeeds(folder + "/seed-quad", nullptr, 0, bytes.data(), bytes.size(), bytes.size() / 4);
        DestroySingleObject(mesh);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsoleStream(std::fopen("/dev/null", "w"));
    InitializeClassesWithoutEngine(&RegisterMeshClasses);
    // Arguments that start with a dash are the fuzzer's options; the others are taken as corpus
    // folders.
    for (int i = 1; i < *argc; i++)
        if ((*argv)[i][0] != '-')
            WriteSeeds((*argv)[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dynamic_array<UInt8> bytes;
    bytes.assign(data, data + size);
    CompressedMesh record;
    {
        MemoryCacheReader source(bytes);
        StreamReadTransfer reader;
        reader.SetupRead(source, 0, bytes.size(), 0);
        reader.Transfer(record, "m_CompressedMesh");
        reader.End();
    }
    // Counts of 30000 in three vectors sum to 90000, above 65536, and are skipped. A single count
    // past 2^24 makes the sum 0, so that record still reaches Decompress, which has to refuse it.
    if (DecodedItems(record) > kFuzzDecodedItems)
        return 0;
    Mesh* mesh = Object::Produce<Mesh>();
    if (record.Decompress(*mesh))
    {
        CompressedMesh again;
        again.Compress(*mesh, 1);
        Mesh* second = Object::Produce<Mesh>();
        // Counts and indices must match exactly. Positions are not compared, because packing them
        // a second time may round them again.
        if (!again.Decompress(*second) || second->GetVertexCount() != mesh->GetVertexCount() ||
            second->GetIndexBuffer() != mesh->GetIndexBuffer())
        {
            std::fprintf(stderr, "a decompressed mesh does not survive its own compression\n");
            abort();
        }
        DestroySingleObject(second);
        ExpectMeshWritesWhatItReads(*mesh);
    }
    DestroySingleObject(mesh);
    return 0;
}
