/*
 * Makes small PNG and JPEG images in memory, builds them as texture sources and checks the
 * resulting textures and cube maps by format, size and single pixel bytes. Each level holds a
 * "PreloadData" entry that refers to the images or to objects of the level. The built objects are
 * then searched for by name, so the test does not depend on their local IDs. A second test gives
 * one faulty image or entry per build and expects exactly one error.
 */
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/Tests/ImageFixtures.h"

#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include <cstring>

namespace
{
// The iterator pair keeps zero bytes, at which a C string would end; image data is full of them.
std::string Bytes(const std::vector<uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

// RGB rows top first: the left half of each row one colour, the right half another.
std::vector<uint8_t> TwoColourPNG(int width, int height, const uint8_t left[3], const uint8_t right[3])
{
    PNGLayout layout{width, height, 2, 8, false, {}, {}, {}};
    for (int y = 0; y < height; ++y)
    {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x)
        {
            // With a width of 24, columns 0 to 11 are left and 12 to 23 right. Cut into faces 4
            // wide, that is three whole faces of each colour.
            const uint8_t* c = x < width / 2 ? left : right;
            row.insert(row.end(), c, c + 3);
        }
        layout.rows.push_back(row);
    }
    return MakePNG(layout);
}

class ContentTextureTest : public ContentTest
{
protected:
    // Tries each local ID from 1 to 1999 in both files and returns the first object with the
    // wanted type and name, or null. An ID that yields null is passed over, since dynamic_cast of
    // null is null. Objects tried on the way stay loaded until TearDown.
    template <class T> T* FindNamed(const char* name)
    {
        for (int localID = 1; localID < 2000; ++localID)
            for (const char* file : {"mainData", "sharedassets0.assets"})
                if (T* o = dynamic_cast<T*>(Load(file, localID)))
                    if (std::string(o->GetName()) == name)
                        return o;
        return nullptr;
    }
};
} // namespace

TEST_F(ContentTextureTest, ImageFilesBecomeTexturesAndCubeMaps)
{
    const uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
    WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
    WriteSource("textures/Half.png", Bytes(TwoColourPNG(8, 4, red, blue)));
    WriteSource("textures/Photo.jpg", Bytes(MakeJPEG(16, 16, 3, blue)));
    WriteSource("textures/Sky.png", Bytes(TwoColourPNG(24, 4, red, blue)));
    // A plain path refers to an image file, whose texture is later found under the file's name
    // without its extension; "#" refers to an object of this level by name. Half.png is used both
    // ways, so its plain texture and "Mipped" are separate objects.
    WriteSource("levels/One.json", R"({"objects": [{"class": "PreloadData", "name": "Refs",
        "m_Assets": ["textures/Half.png", "textures/Photo.jpg", "#Mipped", "#Sky"]},
      {"class": "Texture2D", "name": "Mipped", "file": "textures/Half.png", "mipmaps": true,
       "m_TextureSettings": {"m_FilterMode": 0}},
      {"class": "Cubemap", "name": "Sky", "file": "textures/Sky.png"}]})");
    const ContentBuildResult result = Build();
    ASSERT_TRUE(result.succeeded) << (result.errors.empty() ? "" : result.errors[0]);

    Texture2D* half = FindNamed<Texture2D>("Half");
    ASSERT_NE(nullptr, half);
    EXPECT_EQ(kFmtARGB32, half->GetTextureFormat());
    EXPECT_EQ(8, half->GetDataWidth());
    ASSERT_NE(nullptr, half->GetImageData());
    // Alpha comes first in this format, and it is 255 because the PNG has none. Pixel 7, at byte
    // 28, is the last of the first row. All rows are alike, so row order does not matter.
    const uint8_t argbRed[4] = {255, 255, 0, 0}, argbBlue[4] = {255, 0, 0, 255};
    EXPECT_EQ(0, std::memcmp(argbRed, half->GetImageData(), 4));
    EXPECT_EQ(0, std::memcmp(argbBlue, half->GetImageData() + 7 * 4, 4));
    EXPECT_FALSE(half->HasMipMaps());

    Texture2D* photo = FindNamed<Texture2D>("Photo");
    ASSERT_NE(nullptr, photo);
    EXPECT_EQ(kFmtRGB24, photo->GetTextureFormat());
    // Byte 2 is blue in RGB24. JPEG is lossy, hence the tolerance.
    EXPECT_NEAR(255, photo->GetImageData()[2], 3);

    Texture2D* mipped = FindNamed<Texture2D>("Mipped");
    ASSERT_NE(nullptr, mipped);
    EXPECT_TRUE(mipped->HasMipMaps());
    EXPECT_EQ(kTexFilterNearest, mipped->GetFilterMode());
    ImageView smallest;
    // 8 x 4 halves to 4 x 2, 2 x 1 and 1 x 1, so level 3 is the last one.
    ASSERT_TRUE(mipped->GetImageView(smallest, 0, 3));
    EXPECT_EQ(1, smallest.GetWidth());
    // Byte 1 is red: the mean of 255 and 0 is 127.5, and the tolerance accepts it rounded either
    // way.
    EXPECT_NEAR(128, smallest.GetImageData()[1], 2); // red and blue averaged

    Cubemap* sky = FindNamed<Cubemap>("Sky");
    ASSERT_NE(nullptr, sky);
    EXPECT_EQ(6, sky->GetImageCount());
    // Six square faces side by side in a 24 x 4 image are 4 wide each.
    EXPECT_EQ(4, sky->GetDataWidth());
    ImageView face0, face5;
    ASSERT_TRUE(sky->GetImageView(face0, 0, 0));
    ASSERT_TRUE(sky->GetImageView(face5, 5, 0));
    EXPECT_EQ(255, face0.GetImageData()[1]); // faces 0..2 red
    EXPECT_EQ(255, face5.GetImageData()[3]); // faces 3..5 blue
}

TEST_F(ContentTextureTest, BadImagesStopTheBuild)
{
    const uint8_t red[3] = {255, 0, 0};
    // Each case has one fault only: text in place of an image, a strip of 20 x 4 that holds five
    // square faces instead of six, and a sound image whose "mipmaps" is a number instead of a
    // boolean.
    struct Case
    {
        const char* file;
        std::string bytes;
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {"textures/Bad.png", "not an image",
         R"({"class": "Texture2D", "name": "T", "file": "textures/Bad.png"})",
         "'textures/Bad.png' is neither a PNG nor a JPEG image"},
        {"textures/Strip.png", Bytes(TwoColourPNG(20, 4, red, red)),
         R"({"class": "Cubemap", "name": "T", "file": "textures/Strip.png"})",
         "a cube map's image must be six square power-of-two faces side by side, not 20 x 4"},
        {"textures/A.png", Bytes(TwoColourPNG(2, 2, red, red)),
         R"({"class": "Texture2D", "name": "T", "file": "textures/A.png", "mipmaps": 1})",
         "\"mipmaps\" must be true or false"},
    };
    for (const Case& c : cases)
    {
        WriteSource("project.json", ProjectWithLevels({"levels/One.json"}));
        WriteSource(c.file, c.bytes);
        // Every faulty entry is named "T", so the same "#T" reference reaches it in each case.
        WriteSource("levels/One.json", std::string(R"({"objects": [{"class": "PreloadData", "name": "Refs",
            "m_Assets": ["#T"]}, )") + c.entry +
                                           "]}");
        const ContentBuildResult result = Build();
        EXPECT_FALSE(result.succeeded) << c.file;
        ASSERT_EQ(1u, result.errors.size()) << c.file;
        EXPECT_NE(std::string::npos, result.errors[0].find(c.message)) << result.errors[0];
    }
}
