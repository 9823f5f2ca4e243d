// Every sound description the shipped content builds into its scenes stands, with the same library and
// resource folder, in the test source whose trees the description readers are compared with
// (tests/audio-events/ShippedDescriptions.json, compared by ShippedDescriptionTests in the engine host).
#include "Tools/ContentBuilder/ContentJson.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace
{
namespace fs = std::filesystem;
typedef std::tuple<std::string, std::string, std::string> Description; // document, library, resource folder

void Collect(const ContentJson& value, std::set<Description>& out)
{
    if (value.is_object())
    {
        if (value.contains("soundDescription"))
            out.insert({value.value("soundDescription", std::string()), value.value("library", std::string()),
                        value.value("resourceFolder", std::string())});
        for (const auto& item : value.items())
            Collect(item.value(), out);
    }
    else if (value.is_array())
        for (const auto& item : value)
            Collect(item, out);
}

std::set<Description> DescriptionsIn(const fs::path& file)
{
    std::set<Description> found;
    std::ifstream in(file);
    ContentJson json = ContentJson::parse(in, nullptr, false);
    if (!json.is_discarded())
        Collect(json, found);
    return found;
}
} // namespace

TEST(ShippedSoundDescriptions, EveryShippedDescriptionIsComparedWithTheReaders)
{
    const fs::path content = VANTLE_CONTENT_DIR;
    std::set<Description> shipped;
    for (auto it = fs::recursive_directory_iterator(content); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->is_directory() && it->path() == content / "tests")
        {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().extension() == ".json")
            for (const Description& d : DescriptionsIn(it->path()))
                shipped.insert(d);
    }
    ASSERT_FALSE(shipped.empty()) << "the race level's engine sounds";
    EXPECT_EQ(shipped, DescriptionsIn(content / "tests" / "audio-events" / "ShippedDescriptions.json"));
}
