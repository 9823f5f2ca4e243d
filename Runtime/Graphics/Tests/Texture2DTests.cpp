/*
 * Checks two-dimensional textures and cube maps from stored bytes or CreateImage through to the
 * calls that reach a recording device. Pixel data lives in the texture until an upload, which may
 * scale it, pad it or drop it afterwards. Device calls are recorded as text, so the tests clear
 * the record, run one step and compare whole strings. Damaged stored data is built by a helper
 * that accepts contradictory sizes. Most expected sizes follow from width times height times bytes
 * per pixel.
 */
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/Tests/TextureTestSupport.h"

#include <cstring>

namespace
{
class Texture2DTest : public TextureTest
{
};

// Writes the lowest byte first, so the bits 0x3F000000 of the float 0.5 are stored as 0, 0, 0,
// 0x3F.
void PutTextureInt(std::vector<uint8_t>& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// A 2 x 2 RGBA32 texture named "t" as the writer stores it.
std::vector<uint8_t> StoredTexture(int32_t completeSize, int32_t imageCount, int32_t dataSize, int width = 2,
                                   int height = 2)
{
    // The sizes are written as given and not checked against each other, which lets callers
    // describe images that cannot exist. completeSize is the byte count of one image, dataSize
    // that of all images together. Pixel bytes count up from 1, so the byte at index 15 is 16.
    std::vector<uint8_t> b;
    PutTextureInt(b, 1);
    b.insert(b.end(), {'t', 0, 0, 0});
    PutTextureInt(b, width);
    PutTextureInt(b, height);
    PutTextureInt(b, completeSize);
    PutTextureInt(b, kFmtRGBA32);
    b.insert(b.end(), {0, 1, 1, 0}); // m_MipMap, m_IsReadable, m_ReadAllowed, padding
    PutTextureInt(b, imageCount);
    PutTextureInt(b, kTexDim2D);
    PutTextureInt(b, 2);          // m_FilterMode
    PutTextureInt(b, 3);          // m_Aniso
    PutTextureInt(b, 0x3F000000); // m_MipBias 0.5
    PutTextureInt(b, 1);          // m_WrapMode
    PutTextureInt(b, 0);          // m_LightmapFormat
    PutTextureInt(b, 1);          // m_ColorSpace
    PutTextureInt(b, dataSize);
    for (int i = 0; i < dataSize; ++i)
        b.push_back(uint8_t(i + 1));
    return b;
}
} // namespace

// Builds the same texture through the setters and through the stored bytes, so both directions are
// pinned. A 2 x 2 image with four bytes per pixel gives the 16 bytes used for both sizes.
TEST_F(Texture2DTest, StoredLayoutIsPinnedAndReadsBack)
{
    Texture2D* t = Make<Texture2D>();
    t->SetName("t");
    ASSERT_TRUE(t->CreateImage(2, 2, kFmtRGBA32, 0, 1));
    for (int i = 0; i < 16; ++i)
        t->GetImageData()[i] = uint8_t(i + 1);
    t->GetSettings().m_FilterMode = 2;
    t->GetSettings().m_Aniso = 3;
    t->GetSettings().m_MipBias = 0.5f;
    t->GetSettings().m_WrapMode = 1;
    t->SetColorSpaceNoApply(1);
    const std::vector<uint8_t> expected = StoredTexture(16, 1, 16);
    EXPECT_EQ(expected, WriteObject(*t));

    Texture2D* read = static_cast<Texture2D*>(ReadObject(ClassID(Texture2D), expected));
    Track(read);
    EXPECT_EQ(2, read->GetDataWidth());
    EXPECT_EQ(2, read->GetGLHeight());
    EXPECT_EQ(2, read->GetSettings().m_FilterMode);
    // The texel size is not stored; it is worked out from the width on reading, here 1 / 2.
    EXPECT_FLOAT_EQ(0.5f, read->GetTexelSizeX());
    ASSERT_NE(nullptr, read->GetImageData());
    EXPECT_EQ(16, read->GetImageData()[15]);
    EXPECT_EQ(expected, WriteObject(*read));
    EXPECT_EQ(0u, Log().Count());
}

// The description is checked while reading, before an upload could run past the end of the data. A
// texture that fails stays usable as an object but has no pixels, and one message is logged.
TEST_F(Texture2DTest, ImageDataThatDoesNotFitItsDescriptionIsDropped)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A 2 x 2 image needs 16 bytes. Several cases agree in their byte counts and fail for another
    // reason: three images of 16 bytes do make 48, but the count is not accepted, and six faces of
    // 3 x 3 make 216 bytes, but 3 is no power of two.
    const Case cases[] = {
        {"size short of the image", StoredTexture(16, 1, 12)},
        {"complete size too small", StoredTexture(8, 1, 8)},
        {"complete size too large", StoredTexture(32, 1, 32)},
        {"three images", StoredTexture(16, 3, 48)},
        {"six faces not square", StoredTexture(8, 6, 48, 2, 1)},
        {"six faces not a power of two", StoredTexture(36, 6, 216, 3, 3)},
        {"width out of range", StoredTexture(16, 1, 16, -2, 2)},
    };
    for (const Case& c : cases)
    {
        Log().Clear();
        Texture2D* read = static_cast<Texture2D*>(ReadObject(ClassID(Texture2D), c.bytes));
        Track(read);
        EXPECT_EQ(nullptr, read->GetImageData()) << c.name;
        EXPECT_EQ(1u, Log().CountContaining("the texture keeps no image data")) << c.name;
        // What it writes reads back to the same bytes.
        const std::vector<uint8_t> once = WriteObject(*read);
        Object* again = ReadObject(ClassID(Texture2D), once);
        Track(again);
        EXPECT_EQ(once, WriteObject(*again)) << c.name;
    }
    Log().Clear();
    // The counterpart that must pass: six square power-of-two faces of 16 bytes make 96.
    Texture2D* six = static_cast<Texture2D*>(ReadObject(ClassID(Texture2D), StoredTexture(16, 6, 96)));
    Track(six);
    EXPECT_NE(nullptr, six->GetImageData());
    EXPECT_EQ(0u, Log().Count());
}

// Sides up to 10000 are accepted, and 10001 or a negative side is refused. A refused call leaves a
// new texture without data and with width 0.
TEST_F(Texture2DTest, CreateImageLimits)
{
    struct Case
    {
        int width, height, format;
        bool ok;
        const char* message;
    };
    // The messages are searched for in the log as they stand here, so they must match the logged
    // text letter for letter.
    const Case cases[] = {
        {10001, 4, kFmtRGBA32, false, "Texture has out of range widht / height"},
        {-1, 4, kFmtRGBA32, false, "Texture has out of range widht / height"},
        {4, -1, kFmtRGBA32, false, "Texture has out of range widht / height"},
        {4, 10001, kFmtRGBA32, false, "Texture has out of range widht / height"},
        {4, 4, 21, false, "TextureFormat is invalid!"},
        {4, 4, 0, false, "TextureFormat is invalid!"},
        {4, 10000, kFmtRGBA32, true, nullptr},
        {100, 50, kFmtRGB24, true, nullptr},
    };
    for (const Case& c : cases)
    {
        Log().Clear();
        Texture2D* t = Make<Texture2D>();
        EXPECT_EQ(c.ok, t->CreateImage(c.width, c.height, c.format, 0, 1)) << c.width << "x" << c.height;
        if (c.message)
        {
            EXPECT_EQ(1u, Log().CountContaining(c.message));
            EXPECT_EQ(nullptr, t->GetImageData());
            EXPECT_EQ(0, t->GetDataWidth());
        }
        else
        {
            EXPECT_EQ(0u, Log().Count());
            EXPECT_EQ(c.width, t->GetDataWidth());
            EXPECT_EQ(kTexDim2D, t->GetDimension());
            // The data keeps its own size, but the texel size uses the next power of two: a height
            // of 50 gives 1 / 64, and 10000 gives 1 / 16384.
            EXPECT_FLOAT_EQ(1.0f / NextPowerOfTwo(uint32_t(c.height)), t->GetTexelSizeY());
        }
    }
    Texture2D* mips = Make<Texture2D>();
    ASSERT_TRUE(mips->CreateImage(64, 64, kFmtRGBA32, Texture2D::kMipMapFlag, 1));
    // The complete size covers the whole chain from 64 down to 1, which is seven levels with 5461
    // pixels, or 21844 bytes.
    EXPECT_EQ(CalculateImageMipMapSize(64, 64, kFmtRGBA32), mips->GetCompleteImageSize());
    EXPECT_EQ(7, mips->CountDataMipLevels());
}

// A 100 x 50 image is uploaded twice at 128 x 64, once under the normal ID and once under the
// padded one. Both take 128 * 64 * 3 = 24576 bytes.
TEST_F(Texture2DTest, NonPowerOfTwoUploadsAScaledAndAPaddedCopy)
{
    Texture2D* t = Make<Texture2D>();
    ASSERT_TRUE(t->CreateImage(100, 50, kFmtRGB24, 0, 1));
    Device().ClearCalls();
    t->UploadToDevice(false);
    ASSERT_EQ(2, Device().CountCalls("UploadTexture2D"));
    const TextureID padded = t->GetPaddedTextureID();
    EXPECT_NE(t->GetTextureID(), padded);
    const std::vector<std::string>& calls = Device().GetCalls();
    // LastCall would give just the padded upload, so both are collected in order. The assertion
    // above makes sure that the two indexes below exist.
    std::vector<std::string> uploads;
    for (const std::string& c : calls)
        if (c.rfind("UploadTexture2D", 0) == 0)
            uploads.push_back(c);
    EXPECT_EQ(
        FormatString("UploadTexture2D %u 2 %d 128 64 %d 1 1 0", t->GetTextureID(), 128 * 64 * 3, kFmtRGB24),
        uploads[0]);
    EXPECT_EQ(FormatString("UploadTexture2D %u 2 %d 128 64 %d 1 1 0", padded, 128 * 64 * 3, kFmtRGB24),
              uploads[1]);
    EXPECT_FLOAT_EQ(1.0f / 128, t->GetTexelSizeX());
    EXPECT_FLOAT_EQ(1.0f / 64, t->GetTexelSizeY());
    // A second upload updates the same textures.
    Device().ClearCalls();
    t->UploadChangedImage();
    // The last number but one is 1 when an upload creates the texture and 0 when it updates an
    // existing one.
    EXPECT_EQ(FormatString("UploadTexture2D %u 2 %d 128 64 %d 1 0 0", padded, 128 * 64 * 3, kFmtRGB24),
              Device().LastCall("UploadTexture2D"));
}

// Upload is the last moment at which the pixels of a non-readable texture are needed. Afterwards
// it still counts as uploaded, but a second upload has nothing to send and logs a message.
TEST_F(Texture2DTest, NonReadableTextureDropsItsPixelsAfterUpload)
{
    Texture2D* t = Make<Texture2D>();
    ASSERT_TRUE(t->CreateImage(4, 4, kFmtRGBA32, 0, 1));
    t->SetIsReadable(false);
    t->UploadToDevice(false);
    EXPECT_EQ(nullptr, t->GetImageData());
    EXPECT_EQ(0u, t->GetCompleteImageSize());
    EXPECT_TRUE(t->IsUploaded());
    Log().Clear();
    t->UploadToDevice(false);
    EXPECT_TRUE(Log().Contains("No Texture memory available to upload"));
}

TEST_F(Texture2DTest, SettingsReachTheDeviceOnlyWhenChanged)
{
    Texture2D* t = Make<Texture2D>();
    ASSERT_TRUE(t->CreateImage(4, 4, kFmtRGBA32, 0, 1));
    Device().ClearCalls();
    // These two values are already in effect on a new texture, so setting them must not cause a
    // device call.
    t->SetFilterMode(kTexFilterBilinear);
    t->SetWrapMode(kTexWrapRepeat);
    EXPECT_EQ(0, Device().CountCalls("SetTextureParams"));
    t->SetWrapMode(kTexWrapClamp);
    EXPECT_EQ(FormatString("SetTextureParams %u 2 1 1 1 0", t->GetTextureID()),
              Device().LastCall("SetTextureParams"));
}

// The rectangle is cut to the source and to the 64 x 64 texture before the device is asked to
// read. If nothing is left, no call is made.
TEST_F(Texture2DTest, ReadPixelsClipsSourceAndDestination)
{
    struct Case
    {
        int x, y, width, height, destX, destY;
        const char* call; // empty: nothing is read
    };
    // A source starting at -10 loses 10 of its 50 columns, and the destination stays at 0. A
    // destination of 10, 20 leaves room for 54 x 44. A destination of -3, -1 moves the source from
    // 5, 5 to 8, 6 and shrinks 8 x 8 to 5 x 7.
    const Case cases[] = {
        {-10, 0, 50, 4, 0, 0, "ReadbackImage 0 0 40 4 0 0"},
        {0, -2, 8, 8, 0, 0, "ReadbackImage 0 0 8 6 0 0"},
        {0, 0, 70, 70, 10, 20, "ReadbackImage 0 0 54 44 10 20"},
        {5, 5, 8, 8, -3, -1, "ReadbackImage 8 6 5 7 0 0"},
        {0, 0, 8, 8, 64, 0, ""},
        {0, 0, 8, 8, 0, 80, ""},
        {0, 0, 8, 8, -8, 0, ""},
    };
    Texture2D* t = Make<Texture2D>();
    ASSERT_TRUE(t->CreateImage(64, 64, kFmtARGB32, 0, 1));
    for (const Case& c : cases)
    {
        Device().ClearCalls();
        t->ReadPixels(0, c.x, c.y, c.width, c.height, c.destX, c.destY, false, false);
        // LastCall gives an empty string when no such call was recorded since ClearCalls.
        EXPECT_EQ(std::string(c.call), Device().LastCall("ReadbackImage")) << c.x << "," << c.y;
    }
    Log().Clear();
    t->ReadPixels(1, 0, 0, 1, 1, 0, 0, false, false);
    EXPECT_TRUE(Log().Contains("ReadPixels called on undefined image 1 (valid values are 0 - 0"));
    Texture2D* rgba = Make<Texture2D>();
    ASSERT_TRUE(rgba->CreateImage(4, 4, kFmtRGBA32, 0, 1));
    rgba->ReadPixels(0, 0, 0, 1, 1, 0, 0, false, false);
    std::vector<uint8_t> png;
    EXPECT_FALSE(rgba->EncodeToPNG(png));
    // One message comes from ReadPixels and one from EncodeToPNG, since both refuse RGBA32.
    EXPECT_EQ(2u,
              Log().CountContaining("Unsupported image format - the texture needs to be ARGB32 or RGB24"));
}

TEST_F(Texture2DTest, LoadImageDecodesPNGAndJPEGAndKeepsAPlaceholderForOtherBytes)
{
    Texture2D* t = Make<Texture2D>();
    // Three pixels of three bytes make nine bytes per row; the upper row is filled with 10 and the
    // lower with 200.
    PNGLayout layout{3, 2, 2, 8, false, {}, {}, {std::vector<uint8_t>(9, 10), std::vector<uint8_t>(9, 200)}};
    const std::vector<uint8_t> png = MakePNG(layout);
    EXPECT_TRUE(LoadImageIntoTexture(*t, png.data(), png.size(), false, false));
    EXPECT_EQ(kFmtARGB32, t->GetTextureFormat());
    EXPECT_EQ(3, t->GetDataWidth());
    // Index 0 holds the alpha of the first ARGB32 pixel, so index 1 is its first colour value.
    EXPECT_EQ(200, t->GetImageData()[1]); // bottom row first
    EXPECT_TRUE(t->IsUploaded());

    const uint8_t blue[3] = {0, 0, 255};
    const std::vector<uint8_t> jpeg = MakeJPEG(8, 8, 3, blue);
    // Loading into the same texture replaces its size and format. The last argument makes it
    // non-readable.
    EXPECT_TRUE(LoadImageIntoTexture(*t, jpeg.data(), jpeg.size(), false, true));
    EXPECT_EQ(kFmtRGB24, t->GetTextureFormat());
    EXPECT_FALSE(t->IsReadable());
    EXPECT_EQ(0u, Log().Count());

    Texture2D* bad = Make<Texture2D>();
    const uint8_t junk[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Bytes in no known format still return true: one message is logged and the texture receives
    // an 8 x 8 placeholder, which is uploaded like a real image.
    EXPECT_TRUE(LoadImageIntoTexture(*bad, junk, sizeof(junk), false, false));
    EXPECT_EQ(1u, Log().Count());
    ASSERT_EQ(kFmtRGB24, bad->GetTextureFormat());
    ASSERT_EQ(8, bad->GetDataWidth());
    // Rows are listed as they lie in memory, the bottom one first, so the red question mark reads
    // from the last string to the first.
    const char* rows[8] = {"WWWRRWWW", "WWWRRWWW", "WWWWWWWW", "WWWRRWWW",
                           "WWWWRRWW", "WRRWWRRW", "WRRWWRRW", "WWRRRRWW"};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const uint8_t* p = bad->GetImageData() + (y * 8 + x) * 3;
            // Red is 255, 0, 0 and white 255, 255, 255, so just green and blue tell them apart.
            const int gb = rows[y][x] == 'R' ? 0 : 255;
            ASSERT_EQ(255, p[0]) << x << "," << y;
            ASSERT_EQ(gb, p[1]) << x << "," << y;
            ASSERT_EQ(gb, p[2]) << x << "," << y;
        }
    EXPECT_TRUE(bad->IsUploaded());
}

TEST_F(Texture2DTest, MipMapsRebuildFromTheLargestLevel)
{
    Texture2D* t = Make<Texture2D>();
    ASSERT_TRUE(t->CreateImage(4, 4, kFmtRGBA32, Texture2D::kMipMapFlag, 1));
    for (int i = 0; i < 16; ++i)
    {
        // The row length is even, so the values form columns of 100 and 200. Each 2 x 2 block then
        // averages 150, and so does the single pixel of level 2; the tolerance of 1 allows for
        // rounding.
        const uint8_t pixel[4] = {uint8_t(i % 2 ? 200 : 100), 10, 20, 255};
        std::memcpy(t->GetImageData() + i * 4, pixel, 4);
    }
    t->RebuildMipMaps();
    ImageView level1, level2;
    ASSERT_TRUE(t->GetImageView(level1, 0, 1));
    ASSERT_TRUE(t->GetImageView(level2, 0, 2));
    EXPECT_EQ(2, level1.GetWidth());
    EXPECT_NEAR(150, level1.GetImageData()[0], 1);
    EXPECT_NEAR(150, level2.GetImageData()[0], 1);
    EXPECT_EQ(10, level2.GetImageData()[1]);

    Texture2D* dxt = Make<Texture2D>();
    ASSERT_TRUE(dxt->CreateImage(8, 8, kFmtDXT1, Texture2D::kMipMapFlag, 1));
    // Compressed blocks are not averaged like pixels, so the call logs a message.
    dxt->RebuildMipMaps();
    EXPECT_TRUE(Log().Contains("Rebuilding mipmaps of compressed textures is not supported"));
}

// Finishing on the load thread only queues a texture, and the device upload waits for
// UploadQueuedTextures. Destroying a queued texture must take it out of the queue, or the later
// upload would use a dead object.
TEST_F(Texture2DTest, QueuedUploadsSkipDestroyedTextures)
{
    Texture2D* kept = Make<Texture2D>();
    ASSERT_TRUE(kept->CreateImage(4, 4, kFmtRGBA32, 0, 1));
    Texture2D* gone = Object::Produce<Texture2D>();
    ASSERT_TRUE(gone->CreateImage(4, 4, kFmtRGBA32, 0, 1));
    kept->FinishLoadingOnLoadThread(0);
    gone->FinishLoadingOnLoadThread(0);
    EXPECT_EQ(2u, Texture2D::GetQueuedTextureCount());
    DestroySingleObject(gone);
    EXPECT_EQ(1u, Texture2D::GetQueuedTextureCount());
    Device().ClearCalls();
    Texture2D::UploadQueuedTextures();
    EXPECT_EQ(0u, Texture2D::GetQueuedTextureCount());
    // A 4 x 4 texture needs no padded copy, so one call means one texture.
    EXPECT_EQ(1, Device().CountCalls("UploadTexture2D"));
    EXPECT_TRUE(kept->IsUploaded());
}

// A reload deletes the device texture and creates it again under the same ID from the pixels still
// in memory, 4 * 4 * 4 = 64 bytes. A texture marked as unreloadable is not uploaded again.
TEST_F(Texture2DTest, ReloadRecreatesReadableTextures)
{
    Texture2D* t = Make<Texture2D>();
    ASSERT_TRUE(t->CreateImage(4, 4, kFmtRGBA32, 0, 1));
    t->UploadToDevice(false);
    Device().ClearCalls();
    Texture::ReloadAllToDevice();
    EXPECT_EQ(FormatString("DeleteTexture %u", t->GetTextureID()), Device().LastCall("DeleteTexture"));
    EXPECT_EQ(FormatString("UploadTexture2D %u 2 64 4 4 %d 1 1 0", t->GetTextureID(), kFmtRGBA32),
              Device().LastCall("UploadTexture2D"));
    t->SetIsUnreloadable(true);
    Device().ClearCalls();
    Texture::ReloadAllToDevice();
    EXPECT_EQ(0, Device().CountCalls("UploadTexture2D"));
}

TEST_F(Texture2DTest, CubeUploadWithWrongFacesIsSkipped)
{
    GraphicsCaps saved = GetGraphicsCaps();
    GetGraphicsCaps().hasCubeMaps = true;
    // A cube map read with one 2 x 2 image instead of six faces.
    Cubemap* cube = static_cast<Cubemap*>(ReadObject(ClassID(Cubemap), StoredTexture(16, 1, 16)));
    Track(cube);
    // A single square image is a valid description, so reading keeps it. The missing faces are
    // noticed at upload, which then stops before any device call.
    ASSERT_NE(nullptr, cube->GetImageData());
    Log().Clear();
    Device().ClearCalls();
    cube->UploadToDevice(false);
    EXPECT_TRUE(Log().Contains("GetGLWidth() != GetGLHeight() || m_ImageCount != 6"));
    EXPECT_EQ(0, Device().CountCalls("UploadTextureCube"));
    EXPECT_FALSE(cube->IsUploaded());

    Cubemap* good = Make<Cubemap>();
    Log().Clear();
    // Failed attempts leave the object usable: the third CreateImage on the same cube map
    // succeeds.
    EXPECT_FALSE(good->CreateImage(64, 32, kFmtRGBA32, 0, 6));
    EXPECT_TRUE(Log().Contains("Cubemap faces must be square"));
    EXPECT_FALSE(good->CreateImage(48, 48, kFmtRGBA32, 0, 6));
    EXPECT_TRUE(Log().Contains("Texture has non-power of two size"));
    ASSERT_TRUE(good->CreateImage(64, 64, kFmtRGBA32, Texture2D::kMipMapFlag, 6));
    EXPECT_EQ(7, good->CountDataMipLevels());
    EXPECT_EQ(6, good->GetImageCount());
    // Written straight into the settings, so the upload is what turns repeat into clamp.
    good->GetSettings().m_WrapMode = kTexWrapRepeat;
    Device().ClearCalls();
    good->UploadToDevice(false);
    // The total is six times the size of one face with all seven levels: 6 * 21844 = 131064 bytes.
    EXPECT_EQ(FormatString("UploadTextureCube %u %u %u 64 %d 7", good->GetTextureID(),
                           6 * good->GetCompleteImageSize(), good->GetCompleteImageSize(), kFmtRGBA32),
              Device().LastCall("UploadTextureCube"));
    EXPECT_EQ(kTexWrapClamp, good->GetWrapMode());
    GetGraphicsCaps() = saved;
}
