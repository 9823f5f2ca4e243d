/*
 * Checks the memory stream that carries cooked meshes, and then a cooked mesh passing through it.
 * Writes append and may enlarge a buffer the stream owns, while reads advance a position of their
 * own and are bounded by the bytes written. A caller's buffer can be read but is not written.
 */
#include "Platform/PhysicsKit/PhysicsKit.h"

#include <gtest/gtest.h>

TEST(PhysicsKitStream, GrowsByItsRule)
{
    MemoryStream stream;
    EXPECT_EQ(stream.GetCapacity(), 0u);
    const std::vector<uint8_t> bytes(5000, 7);
    stream.storeBuffer(bytes.data(), 10);
    EXPECT_EQ(stream.GetCapacity(), 4096u);
    // This write needs 10 + 5000 = 5010 bytes, more than the 4096 available. The buffer grows by
    // 10000, twice the size of the write, to 14096.
    stream.storeBuffer(bytes.data(), 5000);
    EXPECT_EQ(stream.GetCapacity(), 14096u);
    EXPECT_EQ(stream.GetSize(), 5010u);
}

TEST(PhysicsKitStream, ReadsStopAtTheBytesWrittenAndFailedReadsGiveZero)
{
    MemoryStream stream(nullptr, 64);
    // Six of the 64 bytes are filled, and reads stop at six.
    stream.storeDword(0xA1B2C3D4u).storeWord(0x1234);
    EXPECT_EQ(stream.readDword(), 0xA1B2C3D4u);
    // Two bytes remain: a four-byte read fails, gives 0 and keeps the position.
    EXPECT_EQ(stream.readDword(), 0u);
    EXPECT_EQ(stream.GetReadPosition(), 4u);
    // The failed read left the position at 4, so the last two bytes are still there to be read.
    EXPECT_EQ(stream.readWord(), 0x1234);
    EXPECT_EQ(stream.readByte(), 0);
}

TEST(PhysicsKitStream, ReadsACallersBufferWithoutWritingIt)
{
    uint8_t buffer[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    MemoryStream stream(buffer, sizeof(buffer));
    EXPECT_FALSE(stream.OwnsBuffer());
    // The store has no effect: the first read gives 1, not 99.
    stream.storeDword(99);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(stream.readDword(), 1u);
    EXPECT_EQ(stream.readDword(), 2u);
    EXPECT_EQ(stream.readDword(), 0u);
}

TEST(PhysicsKitStream, CookedMeshesRoundTripThroughIt)
{
    // A tetrahedron, four corners and four faces, is the smallest closed mesh.
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    const uint16_t triangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2};
    PhysicsTriangleMeshDesc desc;
    desc.numVertices = 4;
    desc.numTriangles = 4;
    // A point is three 4-byte floats and a triangle three 2-byte indices, hence strides of 12 and
    // 6.
    desc.pointStrideBytes = 12;
    desc.triangleStrideBytes = 6;
    desc.points = points;
    desc.triangles = triangles;
    desc.flags = kPhysicsMesh16BitIndices;
    MemoryStream stream;
    ASSERT_TRUE(CookTriangleMesh(desc, stream));
    PhysicsTriangleMesh* mesh = GetDynamicsSDK()->CreateTriangleMesh(stream);
    ASSERT_NE(mesh, nullptr);
    // Four triangles of three indices each.
    EXPECT_EQ(mesh->GetTriangles().size(), 12u);
    GetDynamicsSDK()->ReleaseTriangleMesh(*mesh);
}
