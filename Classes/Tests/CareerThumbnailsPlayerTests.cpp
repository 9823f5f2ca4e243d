#include "Classes/Tests/KeptRoad.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The car pictures of the customise road (Classes/Roads/Customise.txt: the real player on the shipped bundle
// against the simulator): the road's sandbox holds two careers, the device's own ("anon", made before the
// account's answer) and the signed-in account's, whose starter the road paints; each career keeps its
// pictures in a folder of its own, named by its id (hex-encoded), and the shared default folder keeps none.
namespace
{
std::string Hex(const std::string& text)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::vector<std::string> Pictures(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".png")
            names.push_back(entry.path().filename().string());
    return names;
}
} // namespace

TEST(CareerThumbnails, EachCareersCarPicturesAreInItsOwnFolderNotTheSharedOne)
{
    const KeptRoad& road = Road("customise");
    ASSERT_TRUE(road.played) << road.Missing();
    ASSERT_EQ(0, road.status) << road.log;
    ASSERT_EQ(1u, road.saves.count("anon")) << "the device's own career";
    ASSERT_EQ(1u, road.saves.count("a1000001")) << "the account's career";
    const std::filesystem::path thumbnails = road.Bundle() / "Sandbox" / "Library" / "Caches" / "Thumbnails";

    EXPECT_TRUE(Pictures(thumbnails / "default").empty()) << "nothing in the shared folder";
    EXPECT_TRUE(Pictures(thumbnails / Hex("anon")).empty()) << "the device's career pictured nothing";
    const std::vector<std::string> account = Pictures(thumbnails / Hex("a1000001"));
    ASSERT_EQ(1u, account.size()) << "the painted starter, in the account's career's folder";
    EXPECT_EQ(0u, account[0].rfind(Hex("starter") + "-", 0)) << account[0];
}
