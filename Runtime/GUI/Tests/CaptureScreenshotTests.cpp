/*
 * Tests screenshot capture end to end against a fake screen, reading the written PNG files back
 * from a temporary sandbox folder. A test queues a request, runs one update, waits for the writer
 * and then checks both the file and the state the fake recorded. The fake's pixels encode their
 * position and rendering number, so a wrong row order or tile order shows up as a wrong colour.
 */
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <png.h>
#include <unistd.h>

namespace
{
// A screen whose pixels tell which rendering they came from: red = x, green = y, blue = the rendering's
// number, alpha = 255.
class TestScreen : public ScreenshotServices
{
public:
    TestScreen() { SetScreenshotServices(this); }
    ~TestScreen() override { SetScreenshotServices(nullptr); }

    Rectf GetWindowRect() override { return window; }
    bool ReadPixels(int, int, int width, int height, uint8_t* rgba) override
    {
        ++reads;
        // Reads count from 1, so failRead = 1 fails the first read and the default -1 fails none.
        if (reads == failRead)
            return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                uint8_t* p = rgba + ((size_t)y * width + x) * 4;
                p[0] = (uint8_t)x;
                p[1] = (uint8_t)y;
                p[2] = (uint8_t)renders;
                p[3] = 255;
            }
        return true;
    }
    void RenderCameras() override
    {
        // Counted before any pixels are read, so the first rendering shows as blue 1 and blue 0
        // means nothing was rendered.
        ++renders;
        projections.push_back(cameraProjection);
    }
    void RepaintGUI() override { ++repaints; }
    void GetCameras(std::vector<int>& ids) override { ids = {7}; }
    bool GetCameraViewport(int, Rectf& r) override
    {
        r = viewport;
        return true;
    }
    void SetCameraViewport(int, const Rectf& r) override
    {
        viewport = r;
        // Setting the viewport discards a custom projection, so a capture that shifts the
        // projection first and sets the viewport afterwards would record no shift.
        cameraProjection = Matrix4x4f();
    }
    bool GetCameraPixelRect(int, Rectf& r) override
    {
        r = Rectf(0, 0, window.width, window.height);
        return true;
    }
    Matrix4x4f GetCameraProjection(int) override { return Matrix4x4f(); }
    void SetCameraProjection(int, const Matrix4x4f& m) override { cameraProjection = m; }
    void GetTextures(std::vector<int>& ids) override { ids = {1, 2}; }
    bool GetTextureMipBias(int id, float& bias) override
    {
        bias = biases[id];
        return true;
    }
    void SetTextureMipBias(int id, float bias) override
    {
        biases[id] = bias;
        // emplace keeps an existing entry, so restoring the bias later doesn't overwrite the value
        // used for the capture.
        biasesDuringCapture.emplace(id, bias); // the first value set
    }
    bool TextureHasMipMaps(int id) override { return id == 1; }
    void GetAnisotropicLimits(int& lo, int& hi) override
    {
        lo = aniso[0];
        hi = aniso[1];
    }
    void SetAnisotropicLimits(int lo, int hi) override
    {
        aniso[0] = lo;
        aniso[1] = hi;
    }

    Rectf window{0, 0, 4, 3};
    Rectf viewport{0.25f, 0, 0.5f, 1};
    Matrix4x4f cameraProjection;
    std::vector<Matrix4x4f> projections;
    std::map<int, float> biases{{1, 0.5f}, {2, 0.0f}};
    std::map<int, float> biasesDuringCapture;
    int aniso[2] = {1, 9};
    int reads = 0, renders = 0, repaints = 0, failRead = -1;
};

struct PNGContents
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool ok = false;
};

PNGContents ReadPNG(const std::string& path)
{
    PNGContents out;
    png_image image;
    // libpng's simplified API needs the structure zeroed and its version set before reading
    // begins.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: a 4 x 3 RGB image takes 4
    // * 3 * 3 = 36 bytes.
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    out.ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
    out.width = (int)image.width;
    out.height = (int)image.height;
    return out;
}

class ScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process ID keeps test processes running at the same time out of each other's
        // folders; leftovers under the same ID are removed first.
        root = std::filesystem::temp_directory_path() / ("vantle-gui-shots-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Documents");
        SetSandboxRoot(root.string());
    }
    void TearDown() override
    {
        // The writer must be finished before the folder goes, or it could still be writing there.
        WaitForScreenshotWriter();
        std::filesystem::remove_all(root);
    }
    std::string Documents(const char* name) { return (root / "Documents" / name).string(); }
    // Runs the pending request to its end. Without the wait, a test could look for the file before
    // it is written.
    void Capture()
    {
        UpdateCaptureScreenshot();
        WaitForScreenshotWriter();
    }

    std::filesystem::path root;
    // Destroyed after TearDown has waited for the writer, so the services stay registered until
    // then. Each test gets a new one, with its counters at zero.
    TestScreen screen;
};

// A refused name must leave nothing pending, while a plain subfolder is accepted. The list covers
// parent steps, an absolute path, empty parts, a trailing slash and a backslash.
TEST_F(ScreenshotTest, OnlyPlainNamesBelowDocumentsAreQueued)
{
    ScopedLogCapture log;
    for (const char* name : {"../escape.png", "sub/../../shot.png", "sub/..", "/tmp/shot.png", "sub//shot.png", "sub/",
                             "", "..", "sub\\shot.png"})
    {
        QueueScreenshot(name, 0);
        EXPECT_FALSE(IsScreenshotPending()) << name;
    }
    EXPECT_GT(log.Count(), 0u);
    QueueScreenshot("shot.png", 0);
    EXPECT_EQ(Documents("shot.png"), GetPendingScreenshotPath());
    QueueScreenshot("Snapshots/Snapshot.png", 0);
    EXPECT_EQ(Documents("Snapshots/Snapshot.png"), GetPendingScreenshotPath());
}

TEST_F(ScreenshotTest, ScreenSizeCaptureIsWrittenAsPNG)
{
    // Sizes of 1 and below all take the direct path, which reads the screen without rendering the
    // cameras again.
    for (int superSize : {1, 0, -3})
    {
        QueueScreenshot("plain.png", superSize);
        screen.renders = 0;
        Capture();
        EXPECT_FALSE(IsScreenshotPending());
        EXPECT_EQ(0, screen.renders);
        PNGContents png = ReadPNG(Documents("plain.png"));
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(4, png.width);
        EXPECT_EQ(3, png.height);
        // The bottom row read back (y = 0) is the last row of the file.
        EXPECT_EQ(3, png.rgb[(2 * 4 + 3) * 3 + 0]);
        // Index (2 * 4 + 3) * 3 is the last pixel of the file's last row: red 3 is its column and
        // green 0 its screen row. The file's first pixel has green 2, the top screen row.
        EXPECT_EQ(0, png.rgb[(2 * 4 + 3) * 3 + 1]);
        EXPECT_EQ(2, png.rgb[1]);
    }
}

TEST_F(ScreenshotTest, SuperSamplingInterleavesOffsetRenderings)
{
    QueueScreenshot("big.png", 2);
    Capture();
    EXPECT_EQ(4, screen.renders);
    EXPECT_EQ(4, screen.repaints);
    PNGContents png = ReadPNG(Documents("big.png"));
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(8, png.width);
    ASSERT_EQ(6, png.height);
    // Result pixel (x * 2 + j, y * 2 + i) comes from tile (i, j), rendered as number i * 2 + j + 1.
    auto pixel = [&](int x, int y) { return &png.rgb[((size_t)(5 - y) * 8 + x) * 3]; };
    // The lambda flips rows, since the file starts at the top. Pixel (7, 5) is (3 * 2 + 1, 2 * 2 +
    // 1), so it comes from tile (1, 1), rendering 4, at source pixel (3, 2).
    EXPECT_EQ(1, pixel(0, 0)[2]);
    EXPECT_EQ(2, pixel(1, 0)[2]);
    EXPECT_EQ(3, pixel(0, 1)[2]);
    EXPECT_EQ(4, pixel(7, 5)[2]);
    EXPECT_EQ(3, pixel(7, 5)[0]);
    EXPECT_EQ(2, pixel(7, 5)[1]);

    // A perspective camera is shifted by (j / n - 0.5) / (w / 2) and (i / n - 0.5) / (h / 2).
    ASSERT_EQ(4u, screen.projections.size());
    // With n = 2 and a 4 x 3 window, tile (0, 0) shifts by -0.5 / 2 = -0.25 and -0.5 / 1.5 = -1/3.
    // Tile (1, 1) shifts by 1 / 2 - 0.5 = 0.
    EXPECT_FLOAT_EQ(-0.25f, screen.projections[0][8]);
    EXPECT_FLOAT_EQ(-1.0f / 3.0f, screen.projections[0][9]);
    EXPECT_FLOAT_EQ(0.0f, screen.projections[3][8]);
    // Everything is put back.
    EXPECT_EQ(Rectf(0.25f, 0, 0.5f, 1), screen.viewport);
    EXPECT_EQ(Matrix4x4f()[8], screen.cameraProjection[8]);
    // Texture 1 has mip maps and starts at 0.5, so its bias is lowered by 2 while capturing.
    EXPECT_FLOAT_EQ(-1.5f, screen.biasesDuringCapture[1]);
    EXPECT_EQ(0.0f, screen.biases[2]);
    EXPECT_EQ(0.5f, screen.biases[1]);
    EXPECT_EQ(1, screen.aniso[0]);
    EXPECT_EQ(9, screen.aniso[1]);
}

// A super size of 40 is cut to 16, giving 16 * 16 = 256 renderings and, from a 1 x 1 window, an
// image 16 pixels wide. The first request is replaced before any update, so its file never
// appears.
TEST_F(ScreenshotTest, SuperSizeIsClampedAndRequestsReplaceEachOther)
{
    screen.window = Rectf(0, 0, 1, 1);
    QueueScreenshot("first.png", 1);
    QueueScreenshot("second.png", 40);
    Capture();
    EXPECT_EQ(256, screen.renders);
    EXPECT_FALSE(std::filesystem::exists(Documents("first.png")));
    PNGContents png = ReadPNG(Documents("second.png"));
    EXPECT_EQ(16, png.width);
}

TEST_F(ScreenshotTest, FailedCapturesAreNeverSaved)
{
    struct Case
    {
        const char* name;
        int superSize;
        int failRead;
        Rectf window;
    };
    // In order: the only read fails; the fifth of nine tiles fails, with cameras and textures
    // already changed; the window has no width; and each side would be 16 * 2^30 = 2^34 pixels,
    // more than a 32-bit int holds.
    const Case cases[] = {
        {"read.png", 0, 1, Rectf(0, 0, 4, 3)},
        {"tile.png", 3, 5, Rectf(0, 0, 4, 3)},
        {"empty.png", 0, -1, Rectf(0, 0, 0, 3)},
        {"huge.png", 16, -1, Rectf(0, 0, 1 << 30, 1 << 30)},
    };
    for (const Case& c : cases)
    {
        ScopedLogCapture log;
        // failRead counts within one case, so reads from earlier cases must not carry over.
        screen.reads = 0;
        screen.failRead = c.failRead;
        screen.window = c.window;
        QueueScreenshot(c.name, c.superSize);
        Capture();
        EXPECT_TRUE(log.Contains("Failed to capture screen shot")) << c.name;
        EXPECT_FALSE(IsScreenshotPending());
        EXPECT_FALSE(std::filesystem::exists(Documents(c.name))) << c.name;
    }
    // The failed tile still restored the cameras and textures.
    EXPECT_EQ(Rectf(0.25f, 0, 0.5f, 1), screen.viewport);
    EXPECT_EQ(0.5f, screen.biases[1]);
    EXPECT_EQ(9, screen.aniso[1]);
}

// With the folder gone, the pixels are captured but the file can't be created, hence a different
// message from a failed capture. The request is still used up rather than retried.
TEST_F(ScreenshotTest, WriteFailuresAreLogged)
{
    ScopedLogCapture log;
    std::filesystem::remove_all(root / "Documents");
    QueueScreenshot("lost.png", 0);
    Capture();
    EXPECT_TRUE(log.Contains("Failed to store screen shot"));
    EXPECT_FALSE(IsScreenshotPending());
}
} // namespace
