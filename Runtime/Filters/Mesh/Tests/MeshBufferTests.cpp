/*
 * Checks when a mesh uploads its data to the graphics device and which channels it reports as
 * missing. A recording device stands in for a real one and logs calls as text, and the fixture's
 * Uploads filters and clears that log, so each expectation covers only the calls since the
 * previous one. The steps within a test build on each other and can't be reordered.
 */
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/Tests/MeshTestSupport.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Channel masks, one bit each; the second number in a logged vertex upload is the sum of these.
const uint32_t kPos = 1, kNormal = 2, kColor = 4, kUV = 8;
const Vector3f kQuad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

struct MeshBufferTest : ::testing::Test
{
    // The device is installed before the mesh is created, and TearDown destroys the mesh while
    // that device is still in place.
    void SetUp() override
    {
        device = std::make_unique<RecordingGfxDevice>();
        SetGfxDevice(device.get());
        mesh = NewMesh();
    }
    void TearDown() override
    {
        DestroyObject(mesh);
        SetGfxDevice(nullptr);
    }
    // Returns void because ASSERT_TRUE can only be used in a void function.
    void Quad()
    {
        mesh->SetVertices(kQuad, 4);
        const Vector2f uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->SetUv(0, uv, 4);
        const int32_t tris[6] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(mesh->SetTrianglesInt(tris, 6, 0, false));
    }
    std::vector<std::string> Uploads()
    {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the string, so this is a prefix test.
        for (const std::string& call : device->GetCalls())
            if (call.rfind("VBO.Update", 0) == 0)
                out.push_back(call);
        device->ClearCalls();
        return out;
    }
    std::unique_ptr<RecordingGfxDevice> device;
    Mesh* mesh = nullptr;
};
} // namespace

TEST_F(MeshBufferTest, UploadsOnlyWhatChanged)
{
    // 99 is a marker: a mesh without data returns null and must leave the mask as it was.
    uint32_t missing = 99;
    EXPECT_EQ(nullptr, mesh->GetSharedVBO(kPos, missing));
    EXPECT_EQ(99u, missing);
    RecordingVBO target(*device);
    EXPECT_FALSE(mesh->CopyToVBO(kPos, missing, target));

    Quad();
    device->ClearCalls();
    VBO* vbo = mesh->GetSharedVBO(kPos | kNormal | kUV, missing);
    ASSERT_NE(nullptr, vbo);
    EXPECT_EQ(vbo, mesh->GetVBO());
    EXPECT_EQ(kNormal, missing);
    // 9 is position plus UV. Normals were asked for but don't exist, so they show up in the
    // missing mask and not in the upload.
    EXPECT_EQ((std::vector<std::string>{"VBO.UpdateVertexData 4 9", "VBO.UpdateIndexData 6"}), Uploads());

    // Nothing changed: no upload, the same missing mask.
    missing = 0;
    // The mask was reset to 0 above, so this shows that it is worked out again even when nothing
    // is uploaded.
    mesh->GetSharedVBO(kPos | kNormal | kUV, missing);
    EXPECT_EQ(kNormal, missing);
    EXPECT_TRUE(Uploads().empty());

    const int32_t tris[3] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetTrianglesInt(tris, 3, 0, false));
    mesh->GetSharedVBO(kPos, missing);
    EXPECT_EQ(0u, missing);
    // Only the indices changed, so the vertices are not sent again.
    EXPECT_EQ((std::vector<std::string>{"VBO.UpdateIndexData 3"}), Uploads());

    const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh->SetNormals(normals, 4);
    mesh->GetSharedVBO(kPos | kNormal, missing);
    EXPECT_EQ(0u, missing);
    // The upload carries all channels of the mesh, 1 + 2 + 8 = 11, although UV was not requested
    // this time.
    EXPECT_EQ((std::vector<std::string>{"VBO.UpdateVertexData 4 11"}), Uploads());

    // Colours asked for: added as opaque white and uploaded.
    mesh->GetSharedVBO(kColor, missing);
    EXPECT_EQ(0u, missing);
    EXPECT_EQ((std::vector<std::string>{"VBO.UpdateVertexData 4 15"}), Uploads());
    const RecordingVBO& recorded = static_cast<const RecordingVBO&>(*vbo);
    // Vertex 0 packed: position, normal, then the colour bytes.
    const std::vector<uint8_t>& bytes = recorded.GetVertexBytes();
    // Position and normal take 12 bytes each, so the colour occupies bytes 24 to 27.
    ASSERT_GE(bytes.size(), 28u);
    EXPECT_EQ((std::vector<uint8_t>{255, 255, 255, 255}),
              std::vector<uint8_t>(bytes.begin() + 24, bytes.begin() + 28));

    EXPECT_TRUE(mesh->CopyToVBO(kPos, missing, target));
    // A copy holds just the requested channels, although the mesh now has four.
    EXPECT_EQ(kPos, target.GetChannelMask());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), target.GetIndices());
}

TEST_F(MeshBufferTest, IndicesPastTheVerticesAreNotUploaded)
{
    Quad();
    // Leaves two vertices while the indices still reach 3.
    mesh->SetVertices(kQuad, 2);
    device->ClearCalls();
    uint32_t missing = 0;
    RecordingVBO target(*device);
    {
        // Each call gets its own recorder, so one error is expected from each and not two from one
        // of them.
        MeshLogRecorder log;
        EXPECT_EQ(nullptr, mesh->GetSharedVBO(kPos, missing));
        EXPECT_EQ(1u, log.errors.size());
    }
    {
        MeshLogRecorder log;
        EXPECT_FALSE(mesh->CopyToVBO(kPos, missing, target));
        EXPECT_EQ(1u, log.errors.size());
    }
    EXPECT_TRUE(Uploads().empty());
}
