/*
 * Pins down the bytes in which a mesh is stored and what a read makes of good and bad ones.
 * TriangleRecord spells out the stream expected for the mesh that TriangleMesh builds, so the two
 * must change together. The tests compare a written mesh with those bytes, read them back, feed in
 * inconsistent records and pass a mesh through a serialized file.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const Vector3f kStoredTriangle[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};

// A named mesh of one triangle, position only, with one bind pose translated by (1, 2, 3).
Mesh* TriangleMesh()
{
    Mesh* mesh = NewMesh();
    mesh->SetName("M");
    mesh->SetVertices(kStoredTriangle, 3);
    const int32_t tris[3] = {0, 1, 2};
    EXPECT_TRUE(mesh->SetTrianglesInt(tris, 3, 0, false));
    Matrix4x4f pose;
    pose.SetTranslate(Vector3f(1, 2, 3));
    mesh->SetBindPoses(&pose, 1);
    mesh->SetMeshUsageFlags(4);
    return mesh;
}

// The parts of the stored triangle that a test may alter. The defaults describe the valid mesh, so
// changing one field gives a record with a single fault.
struct Record
{
    uint32_t subIndexCount = 3;
    std::vector<uint16_t> indices{0, 1, 2};
    int skinEntries = 0;
    uint8_t compression = 0;
};

void EmptyFloatVector(ExpectedBytes& b)
{
    b.U32(0).F32(0).F32(0).I32(0).U8(0).Align();
}
void EmptyIntVector(ExpectedBytes& b)
{
    b.U32(0).I32(0).U8(0).Align();
}

// The stored bytes of TriangleMesh, field by field.
ExpectedBytes TriangleRecord(const Record& r = Record())
{
    ExpectedBytes b;
    b.Str("M");
    // One sub-mesh. Only its index count follows the record; the triangle count 1 and the vertex
    // count 3 stay, so a changed index count disagrees with the index buffer.
    b.I32(1).U32(0).U32(r.subIndexCount).U32(0).U32(1).U32(0).U32(3);
    b.F32(0.5f).F32(0.5f).F32(0).F32(0.5f).F32(0.5f).F32(0);
    b.U8(r.compression).Align();
    // The length is in bytes, not indices: three 16-bit indices give 6, and padding follows them.
    b.I32(int32_t(r.indices.size() * 2));
    for (uint16_t i : r.indices)
        b.U16(i);
    b.Align();
    b.I32(r.skinEntries);
    for (int s = 0; s < r.skinEntries; s++)
        b.F32(1).F32(0).F32(0).F32(0).I32(0).I32(0).I32(0).I32(0);
    // The bind pose row by row: the translation is the last column.
    b.I32(1);
    const float rows[16] = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
    for (float v : rows)
        b.F32(v);
    // Vertex data: channels, count, four streams, then the block.
    b.U32(1).U32(3).U32(1).U32(0).U32(12).U32(16);
    for (int s = 1; s < 4; s++)
        b.U32(0).U32(0).U32(0).U32(16);
    // Three vertices of 12 bytes each, the stride written for the first stream.
    b.U32(36);
    for (const Vector3f& p : kStoredTriangle)
        b.F32(p.x).F32(p.y).F32(p.z);
    b.Align();
    for (int i = 0; i < 5; i++)
        EmptyFloatVector(b);
    for (int i = 0; i < 6; i++)
        EmptyIntVector(b);
    // The box of the whole mesh as centre and extent. It equals the sub-mesh box above, since the
    // one triangle uses all the vertices.
    b.F32(0.5f).F32(0.5f).F32(0).F32(0.5f).F32(0.5f).F32(0);
    b.I32(4);
    return b;
}


} // namespace

TEST(MeshStoredForm, WrittenFieldByFieldWithPaddedIndicesAndRowMajorPoses)
{
    Mesh* mesh = TriangleMesh();
    EXPECT_EQ(TriangleRecord().Bytes(), Bytes(*mesh));
    DestroyObject(mesh);
}

TEST(MeshStoredForm, ReadBackGivesTheSameMesh)
{
    Mesh* mesh = NewMesh();
    ReadInto(*mesh, TriangleRecord().Bytes());
    EXPECT_STREQ("M", mesh->GetName());
    EXPECT_EQ(3u, mesh->GetVertexCount());
    ASSERT_EQ(1u, mesh->GetSubMeshCount());
    EXPECT_EQ(3u, mesh->GetSubMesh(0).vertexCount);
    EXPECT_EQ(1u, mesh->GetSubMesh(0).triangleCount);
    EXPECT_EQ(6u, mesh->GetIndexBuffer().size());
    ASSERT_EQ(1u, mesh->GetBindPoses().size());
    // Row 1, column 3 is the y translation. A transposed read would put the 2 elsewhere.
    EXPECT_EQ(2.0f, mesh->GetBindPoses()[0].Get(1, 3));
    EXPECT_EQ(4, mesh->GetMeshUsageFlags());
    EXPECT_EQ(Vector3f(0.5f, 0.5f, 0), mesh->GetBounds().GetCenter());
    EXPECT_EQ(TriangleRecord().Bytes(), Bytes(*mesh));
    DestroyObject(mesh);
}

TEST(MeshStoredForm, InconsistentRecordsLeaveAnEmptyMesh)
{
    // Each record breaks one rule: six indices claimed where the buffer holds three, index 3 with
    // only vertices 0 to 2, two skin entries for three vertices, and a nonzero compression level.
    Record pastBuffer;
    pastBuffer.subIndexCount = 6;
    Record pastVertices;
    pastVertices.indices = {0, 1, 3};
    Record shortSkin;
    shortSkin.skinEntries = 2;
    Record compressed;
    compressed.compression = 1;
    for (const Record* r : {&pastBuffer, &pastVertices, &shortSkin, &compressed})
    {
        MeshLogRecorder log;
        Mesh* mesh = NewMesh();
        ReadInto(*mesh, TriangleRecord(*r).Bytes());
        EXPECT_EQ(1u, log.errors.size());
        EXPECT_EQ(0u, mesh->GetVertexCount());
        EXPECT_TRUE(mesh->GetIndexBuffer().empty());
        EXPECT_TRUE(mesh->GetSkin().empty());
        // A refused mesh still keeps one sub-mesh, now empty, just as a new mesh has.
        ASSERT_EQ(1u, mesh->GetSubMeshCount());
        EXPECT_EQ(0u, mesh->GetSubMesh(0).indexCount);
        DestroyObject(mesh);
    }
}

TEST(MeshStoredForm, FileRoundTripThroughThePersistentManager)
{
    // The manager is global and may already exist from another test, so it is made only when
    // absent.
    if (GetPersistentManagerPtr() == nullptr)
        VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
    char folder[] = "/tmp/vantle-mesh-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string path = std::string(folder) + "/meshes.assets";
    Mesh* mesh = TriangleMesh();
    {
        SerializedFileWriter writer(path);
        writer.AddObject(1, *mesh);
        ASSERT_TRUE(writer.WriteToFile(path));
    }
    // The bytes are saved now because the original mesh is destroyed before the file is loaded.
    const std::vector<uint8_t> written = Bytes(*mesh);
    DestroyObject(mesh);

    // The local id 1 is the one given to AddObject above.
    const SInt32 id = GetPersistentManager().PathLocalIDToInstanceID(path, 1);
    Mesh* loaded = dynamic_cast<Mesh*>(GetPersistentManager().LoadObject(id));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(written, Bytes(*loaded));
    EXPECT_EQ(3u, loaded->GetVertexCount());
    DestroyObject(loaded);
    // The stream is released before its folder is removed.
    GetPersistentManager().UnloadStream(path);
    EXPECT_EQ(0, system((std::string("rm -rf '") + folder + "'").c_str()));
}

TEST(MeshStoredForm, AMeshEmptiedByARefusedReadWritesWhatItReadsBack)
{
    // Garbage: a huge name, then a nonzero compression level; the mesh is left empty.
    const std::vector<uint8_t> garbage(71, 0x1c);
    Mesh* mesh = NewMesh();
    {
        MeshLogRecorder log;
        ReadInto(*mesh, garbage);
    }
    // Whatever state the refused read left must itself be storable: a fresh mesh that reads these
    // bytes has to write the same ones again.
    const std::vector<uint8_t> first = Bytes(*mesh);
    Mesh* again = NewMesh();
    ReadInto(*again, first);
    EXPECT_EQ(first, Bytes(*again));
    EXPECT_TRUE(mesh->GetBindPoses().empty());
    DestroyObject(mesh);
    DestroyObject(again);
}
