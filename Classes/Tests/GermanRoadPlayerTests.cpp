#include "Classes/Tests/HostTextRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"
#include "Classes/Tests/PlayabilityChecks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The fifth road (Classes/Roads/README.md): the first road on a German device (the device file's languages = de)
// against the simulator. The game loads the German table alone, and the result screen's captions in the road's
// race-result capture are the German texts of Content/localisation/de.json: each region shows what the engine
// host draws of the screen's own text object with the German text, and not what it draws with the English one.
namespace
{
namespace fs = std::filesystem;

std::string TableText(const std::string& language, const std::string& key)
{
    const nlohmann::json table = nlohmann::json::parse(
        std::ifstream(std::string(VANTLE_SOURCE_DIR) + "/Content/localisation/" + language + ".json"), nullptr,
        false);
    return table.is_object() && table["table"].contains(key) ? table["table"][key].get<std::string>() : "";
}

PixelBox Grown(const PixelBox& box, int by)
{
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}
} // namespace

TEST(GermanRoad, TheFirstRoadOnAGermanDeviceShowsTheResultScreensCaptionsFromTheGermanTable)
{
    const KeptRoad& road = Road("german");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(road));
    EXPECT_EQ(1u, CountLines(road.log, "LocalisationManager: loaded the table localisation_de (")) << road.log;
    EXPECT_EQ(0u, CountLines(road.log, "LocalisationManager: loaded the table localisation_en")) << road.log;
    // The road is the first one's: its stages to the garage, the race in the career.
    EXPECT_EQ(8u, LinesAfterPrefix(road.log, "-> stage ").size()) << road.log;
    EXPECT_EQ("1", SaveValue(road.Saves("anon"), "RacesRun")) << road.Saves("anon");

    FramePicture result;
    ASSERT_TRUE(road.Capture("race-result", result)) << road.log;
    ASSERT_EQ(960, result.width);
    // The opponent's column header, the first statistic's header and the first reward's label, set by the
    // screen (on the panel's even face; the winner's label stands on its shaded edge).
    const struct
    {
        const char* child;
        const char* key;
    } captions[] = {{"Result Opponent Column", "RESULT_OPPONENT_COLUMN"},
                    {"Result Stat Header 0", "RESULT_STAT_TOP_SPEED"},
                    {"Result Reward Label 0", "RESULT_ROW_WIN"}};
    // First where the screen puts each German text (drawn over black), then each text in both languages over the
    // face the capture shows there.
    std::vector<ScreenTextRender> placed;
    for (const auto& caption : captions)
    {
        const std::string german = TableText("de", caption.key), english = TableText("en", caption.key);
        ASSERT_FALSE(german.empty()) << caption.key;
        ASSERT_NE(german, english) << caption.key;
        placed.push_back({std::string("german-placed-") + caption.key, caption.child, german, {0, 0, 0}, {}});
    }
    const fs::path data = fs::path(VANTLE_BUNDLE_DIR) / "Data";
    std::string host;
    ASSERT_TRUE(RenderScreenTexts(data, "Screen40_Prefab", placed, result.width, result.height, host)) << host;
    std::vector<ScreenTextRender> drawn;
    std::vector<PixelBox> regions;
    for (size_t i = 0; i < placed.size(); ++i)
    {
        const PixelBox ink = InkBox(placed[i].picture, {0, 0, result.width, result.height}, {0, 0, 0});
        ASSERT_FALSE(ink.Empty()) << placed[i].text;
        regions.push_back(Grown(ink, 4));
        const Rgb face = FaceColour(result, regions.back());
        const std::string key = captions[i].key;
        drawn.push_back({"german-de-" + key, captions[i].child, TableText("de", key), face, {}});
        drawn.push_back({"german-en-" + key, captions[i].child, TableText("en", key), face, {}});
    }
    ASSERT_TRUE(RenderScreenTexts(data, "Screen40_Prefab", drawn, result.width, result.height, host)) << host;
    for (size_t i = 0; i < regions.size(); ++i)
    {
        const ScreenTextRender &german = drawn[2 * i], &english = drawn[2 * i + 1];
        ExpectSameText(result, regions[i], german.picture, german.face, german.text);
        const TextComparison other = CompareText(result, regions[i], english.picture, english.face);
        ASSERT_FALSE(other.rendered.Empty()) << english.text;
        EXPECT_TRUE(std::abs(other.captured.Width() - other.rendered.Width()) > 2 || other.meanDifference >= 6.0)
            << english.text << " is not what the capture shows: " << other.meanDifference;
    }
}

// The garage's car banner in German (de-garage): the tier's name ends before the rating on the plate, a gap of
// empty columns between "Strasse" and the figure, and the car's name "Einsteiger" stands between BACK and the level
// star, none of it over BACK.
TEST(GermanRoad, TheGaragesBannerFitsItsGermanNames)
{
    const KeptRoad& road = Road("german");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture garage;
    ASSERT_TRUE(road.Capture("de-garage", garage)) << road.log;
    const Rgb kText{255, 255, 255};
    int widestGap = 0, gap = 0;
    for (int x = 235; x < 268; ++x)
    {
        const bool empty = CountNear(garage, x, 15, x + 1, 34, kText, 55) == 0;
        gap = empty ? gap + 1 : 0;
        widestGap = std::max(widestGap, gap);
    }
    EXPECT_GE(widestGap, 5) << "the tier's name runs into the rating";
    EXPECT_EQ(0, CountNear(garage, 196, 40, 207, 66, kText, 60)) << "the car's name over BACK";
    EXPECT_GT(CountNear(garage, 207, 40, 295, 66, kText, 60), 80) << "the car's name";
}

// The store's gold page on the German device (de-store-gold): each product's title is the German table's name
// for it, as the engine host draws the shop row's title object with that text, and not the store's English
// name (the table's English one).
TEST(GermanRoad, TheStoresProductsAreNamedFromTheGermanTable)
{
    const KeptRoad& road = Road("german");
    ASSERT_TRUE(road.played) << road.Missing();
    FramePicture store;
    ASSERT_TRUE(road.Capture("de-store-gold", store)) << road.log;
    ASSERT_EQ(960, store.width);
    const struct
    {
        const char* child;
        const char* key;
        PixelBox region;
    } titles[] = {{"Shop Row Cell 0 Title", "STORE_PRODUCT_SECONDARY_PACK_SMALL", {80, 182, 304, 218}},
                  {"Shop Row Cell 1 Title", "STORE_PRODUCT_SECONDARY_PACK_MEDIUM", {368, 182, 592, 218}},
                  {"Shop Row Cell 2 Title", "STORE_PRODUCT_SECONDARY_PACK_LARGE", {656, 182, 836, 218}}};
    // Each title's region: its light ink's box and a few pixels round it, so that a bonus tag turned over the
    // cell's corner stays out of it.
    std::vector<PixelBox> regions;
    for (const auto& title : titles)
    {
        const PixelBox& r = title.region;
        const LitBox ink = BoxNear(store, r.left, r.top, r.right, r.bottom, Rgb{243, 245, 249}, 70);
        ASSERT_GE(ink.Width(), 40) << title.key << ": no title in " << Describe(r);
        regions.push_back({ink.left - 3, ink.top - 3, ink.right + 4, ink.bottom + 4});
    }
    std::vector<ScreenTextRender> drawn;
    for (size_t i = 0; i < std::size(titles); ++i)
    {
        const auto& title = titles[i];
        const std::string german = TableText("de", title.key), english = TableText("en", title.key);
        ASSERT_FALSE(german.empty()) << title.key;
        ASSERT_NE(german, english) << title.key;
        const Rgb face = FaceColour(store, regions[i]);
        drawn.push_back({std::string("store-de-") + title.key, title.child, german, face, {}});
        drawn.push_back({std::string("store-en-") + title.key, title.child, english, face, {}});
    }
    std::string host;
    ASSERT_TRUE(RenderScreenTexts(fs::path(VANTLE_BUNDLE_DIR) / "Data", "ui/rows/shop", drawn, store.width,
                                  store.height, host))
        << host;
    for (size_t i = 0; i < std::size(titles); ++i)
    {
        const ScreenTextRender &german = drawn[2 * i], &english = drawn[2 * i + 1];
        const TextComparison de = CompareText(store, regions[i], german.picture, german.face);
        ASSERT_FALSE(de.captured.Empty()) << german.text << ": no title in " << Describe(regions[i]);
        ASSERT_FALSE(de.rendered.Empty()) << german.text;
        EXPECT_NEAR(de.captured.Width(), de.rendered.Width(), 2) << german.text;
        EXPECT_NEAR(de.captured.Height(), de.rendered.Height(), 2) << german.text;
        EXPECT_LT(de.meanDifference, 6.0) << german.text;
        const TextComparison en = CompareText(store, regions[i], english.picture, english.face);
        ASSERT_FALSE(en.rendered.Empty()) << english.text;
        EXPECT_TRUE(std::abs(en.captured.Width() - en.rendered.Width()) > 2 || en.meanDifference >= 6.0)
            << english.text << " is not what the capture shows: " << en.meanDifference;
    }
}
