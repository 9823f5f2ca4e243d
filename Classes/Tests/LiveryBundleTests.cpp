#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

// A livery (an asset database entry of kind 5 named "<car>_livery_<name>") is loaded into a bundle slot, which takes the object named by
// the bundle's name after its second underscore ("starter_livery_star" holds "star"): a bundle holding its
// object under another name dresses no car.
namespace
{
nlohmann::json Read(const std::string& file)
{
    std::ifstream in(std::string(VANTLE_SOURCE_DIR) + "/Content/" + file);
    return nlohmann::json::parse(in, nullptr, false);
}

std::string SlotAssetName(const std::string& bundle)
{
    size_t i = bundle.find('_') + 1;
    const size_t second = i > 0 ? bundle.find('_', i) : std::string::npos;
    if (i > 0 && second != std::string::npos)
        i = second + 1;
    return bundle.substr(i);
}
} // namespace

TEST(LiveryBundles, EachLiveryBundleHoldsTheObjectItsSlotLoads)
{
    const nlohmann::json database = Read("assets/AssetDatabase.json"), project = Read("project.json");
    ASSERT_FALSE(database.is_discarded());
    ASSERT_FALSE(project.is_discarded());
    int liveries = 0;
    for (const nlohmann::json& entry : database["entries"])
    {
        const std::string name = entry.value("name", "");
        if (entry.value("type", "") != "5" || name.find("_livery_") == std::string::npos)
            continue;
        ++liveries;
        ASSERT_TRUE(project["bundles"].contains(name)) << name;
        EXPECT_TRUE(project["bundles"][name]["assets"].contains(SlotAssetName(name)))
            << name << " holds " << project["bundles"][name]["assets"].dump();
    }
    EXPECT_GT(liveries, 0);
}
