/*
 * Tests the frame buffer behind video textures: its size, its upload to the device, and its
 * release while another thread is writing. A source writes between BeginFrameWrite and
 * EndFrameWrite, which marks a new frame; UpdateAll then calls Update on playing textures, where
 * the frame is taken and uploaded. The test class stands in for a real source and counts its
 * updates. Most tests read the result from the recording device's list of calls.
 */
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/YUVConversion.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/Tests/TextureTestSupport.h"

#include <atomic>
#include <thread>

namespace
{
// A video texture whose source is the test: a new frame is uploaded on Update.
class TestVideoTexture : public BaseVideoTexture
{
public:
    TestVideoTexture(MemLabelId label, ObjectCreationMode mode) : BaseVideoTexture(label, mode) {}
    void Update() override
    {
        ++updates;
        // Taking the frame also clears the new-frame mark, so one written frame is uploaded once.
        if (TakeNewFrame())
            UploadFrame();
    }
    int updates = 0;
};

class VideoTextureTest : public TextureTest
{
protected:
    // Builds the object by hand. The instance ID must be assigned before Track, which stores that
    // ID for the destruction in TearDown.
    TestVideoTexture* MakeVideo()
    {
        TestVideoTexture* t = VANTLE_NEW(TestVideoTexture, kMemTexture)(kMemTexture, kCreateObjectDefault);
        Object::AllocateAndAssignInstanceID(t);
        Track(t);
        return t;
    }
};
} // namespace

TEST_F(VideoTextureTest, ConstructionBuildsTheYUVTables)
{
    // Nothing else in this program builds the tables: the video texture must.
    MakeVideo();
    const YUVConversionTables& t = GetYUVConversionTables();
    // Y 180, U 150, V 90: luma (298 x 164) >> 8 = 190; red (409 x -38 + 128) >> 8 = -61; green
    // (208 x -38 + 128) >> 8 = -31 and (100 x 22 + 128) >> 8 = 9; blue (516 x 22 + 128) >> 8 = 44.
    const int y = 180, u = 150, v = 90;
    // 190 - 61 = 129.
    EXPECT_EQ(129, int(t.Clamp(t.luma[y] + t.chromaVToRed[v])));
    // Both green tables are subtracted, so the negative V entry adds: 190 + 31 - 9 = 212.
    EXPECT_EQ(212, int(t.Clamp(t.luma[y] - t.chromaVToGreen[v] - t.chromaUToGreen[u])));
    // 190 + 44 = 234.
    EXPECT_EQ(234, int(t.Clamp(t.luma[y] + t.chromaUToBlue[u])));
    // A sum past 255 clamps.
    EXPECT_EQ(255, int(t.Clamp(t.luma[255] + t.chromaUToBlue[255])));
}

TEST_F(VideoTextureTest, FramesSizeTheBufferAndTheDeviceTexture)
{
    TestVideoTexture* video = MakeVideo();
    uint8_t pixel[4];
    ImageView out(1, 1, 4, kFmtARGB32, pixel);
    // Before InitVideoMemory there is no frame to extract.
    EXPECT_FALSE(video->ExtractImage(out));

    Device().ClearCalls();
    video->InitVideoMemory(480, 360);
    // The device texture takes the next power of two on each side. The buffer gets one spare
    // column and row when the video is smaller than that, here 481 x 361. The UV scale is the
    // video's share of the texture: 480 / 512 = 0.9375 and 360 / 512 = 0.703125.
    EXPECT_EQ(512, video->GetDeviceWidth());
    EXPECT_EQ(512, video->GetDeviceHeight());
    EXPECT_EQ(481, video->GetBufferWidth());
    EXPECT_EQ(361, video->GetBufferHeight());
    EXPECT_FLOAT_EQ(0.9375f, video->GetUVScale().x);
    EXPECT_FLOAT_EQ(0.703125f, video->GetUVScale().y);
    EXPECT_EQ(FormatString("UploadTexture2D %u 2 %d 512 512 %d 1 1 0", video->GetTextureID(), 512 * 512 * 4,
                           kFmtARGB32),
              Device().LastCall("UploadTexture2D"));
    EXPECT_EQ(FormatString("SetTextureParams %u 2 1 1 1 0", video->GetTextureID()),
              Device().LastCall("SetTextureParams"));
    EXPECT_EQ(255u, video->GetFrameBuffer()[0]);
    EXPECT_TRUE(video->ExtractImage(out));

    // A side that is already a power of two fills the texture and leaves no room for a spare.
    video->InitVideoMemory(512, 512);
    EXPECT_EQ(512, video->GetBufferWidth());
    EXPECT_EQ(512, video->GetBufferHeight());

    Log().Clear();
    // 40000 x 40000 pixels of 4 bytes need 6.4 billion bytes, more than 32 bits can count. The
    // call is refused and the earlier buffer size stays.
    video->InitVideoMemory(40000, 40000);
    EXPECT_TRUE(Log().Contains("integer overflow in multiplication"));
    EXPECT_EQ(512, video->GetBufferWidth());
}

TEST_F(VideoTextureTest, UploadRepeatsTheLastRowAndColumnIntoTheSpares)
{
    TestVideoTexture* video = MakeVideo();
    video->InitVideoMemory(3, 3);
    ASSERT_EQ(4, video->GetBufferWidth());
    ASSERT_EQ(4, video->GetBufferHeight());
    uint32_t* frame = video->BeginFrameWrite();
    ASSERT_NE(nullptr, frame);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            frame[y * 4 + x] = uint32_t(10 * y + x + 1);
    video->EndFrameWrite();
    EXPECT_TRUE(video->HasNewFrame());

    Device().ClearCalls();
    // UpdateAll passes over textures that are not playing.
    video->Play();
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(1, video->updates);
    EXPECT_TRUE(video->WasUploadedThisFrame());
    EXPECT_FALSE(video->HasNewFrame());
    // Column 3 repeats column 2 and row 3 repeats row 2, so filtering at the image's edge blends
    // with the same colour and not with stale memory.
    const uint32_t want[16] = {1, 2, 3, 3, 11, 12, 13, 13, 21, 22, 23, 23, 21, 22, 23, 23};
    EXPECT_EQ(0, std::memcmp(want, frame, sizeof(want)));
    EXPECT_EQ(1, Device().CountCalls("UploadTextureSubData2D"));

    BaseVideoTexture::PauseAll();
    BaseVideoTexture::UpdateAll();
    EXPECT_EQ(1, video->updates);
    // The mark for this frame is cleared even for a paused texture, whose Update is not called.
    EXPECT_FALSE(video->WasUploadedThisFrame());
    video->Play();
    BaseVideoTexture::StopAll();
    EXPECT_FALSE(video->IsPlaying());
}

TEST_F(VideoTextureTest, CaptureThatKeepsWritingNeverWritesAFreedBuffer)
{
    TestVideoTexture* video = MakeVideo();
    video->InitVideoMemory(64, 48);
    // 64 is a power of two and gets no spare column, while 48 rows become 49. The thread's loop
    // bound relies on this product.
    ASSERT_EQ(64 * 49, video->GetBufferWidth() * video->GetBufferHeight());
    std::atomic<int> frames{0};
    std::atomic<bool> quit{false};
    std::thread capture(
        [&]
        {
            while (!quit.load())
            {
                // A null result means there is no buffer to write; EndFrameWrite is called only
                // after a successful begin.
                if (uint32_t* frame = video->BeginFrameWrite())
                {
                    for (int i = 0; i < 64 * 49; ++i)
                        frame[i] = uint32_t(i);
                    video->EndFrameWrite();
                    ++frames;
                }
                else
                    std::this_thread::yield();
            }
        });
    // Waiting for three frames makes sure that the thread is in full swing when the buffer is
    // freed.
    while (frames.load() < 3)
        std::this_thread::yield();
    video->FreeVideoMemory();
    // From here until the join only EXPECT is used: a failed ASSERT would return with the thread
    // still joinable, and destroying it then ends the process.
    EXPECT_EQ(nullptr, video->GetFrameBuffer());
    EXPECT_FALSE(video->HasNewFrame());
    // No write starts after the buffer is freed.
    EXPECT_EQ(nullptr, video->BeginFrameWrite());
    quit.store(true);
    // The thread holds references to locals of this test, so it must finish before they go out of
    // scope.
    capture.join();
}
