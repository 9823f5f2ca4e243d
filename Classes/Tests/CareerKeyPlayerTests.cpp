#include "Classes/Tests/CareerSaveFiles.h"
#include "Classes/Tests/ShippedPlay.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The real player on the career kill bundle (the profile manager, the account manager with no service to
// reach, and a loop that records races and saves the career on every frame) on one sandbox: a career made and
// saved under the build's signing key, then started by builds that carry no key (no build settings, none of
// the setting, an empty one). Each reads the career, sets nothing aside, says once what is missing and writes
// no save. A build with another key refuses the save and keeps it aside, as it does a changed save; on a
// fresh device a build without the key makes a career and writes no save of it.
namespace
{
namespace fs = std::filesystem;

struct KeyBundle
{
    fs::path root = fs::temp_directory_path() / ("vantle-career-key-" + std::to_string(::getpid()));

    KeyBundle()
    {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy_file(VANTLE_PLAYER_PATH, root / "vantle-player");
        fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", root / "Data", fs::copy_options::recursive);
        std::ofstream(root / "Device.txt") << "screenScale = 1\nframeCount = 20\nframeClock = 0.0166667\n";
    }
    // One run under the build settings given (null: the bundle has no build settings file).
    CommandResult Run(const char* settings) const
    {
        fs::remove(root / "BuildConfiguration.txt");
        if (settings != nullptr)
            std::ofstream(root / "BuildConfiguration.txt") << settings;
        return RunCommand("'" + (root / "vantle-player").string() + "'");
    }
};

TEST(CareerKeyPlayer, ABuildWithoutTheSigningKeyReadsTheCareerAndWritesNoSave)
{
    const KeyBundle bundle;
    const CommandResult made = bundle.Run("AccountSigningKey = career-key-player\n");
    ASSERT_EQ(0, made.status) << made.output;
    const long races = LastNumberAfter(made.output, kCareerSavedLine);
    ASSERT_GT(races, 0) << made.output;
    const fs::path save = FindSave(bundle.root / "Sandbox");
    ASSERT_FALSE(save.empty()) << made.output;
    const std::string bytes = ReadFileBytes(save);

    for (const char* settings : {(const char*)nullptr, "Other = 1\n", "AccountSigningKey = \n"})
    {
        const std::string what = settings ? settings : "no build settings";
        const CommandResult run = bundle.Run(settings);
        ASSERT_EQ(0, run.status) << what << run.output;
        EXPECT_EQ(1u, CountLines(run.output, "PlayerProfileManager: loaded the career of 'anon'"))
            << what << run.output;
        EXPECT_EQ(races, LastNumberAfter(run.output, kCareerInUseLine)) << what << run.output;
        EXPECT_EQ(0u, CountLines(run.output, "made a new career")) << what << run.output;
        EXPECT_EQ(0u, CountLines(run.output, "is refused")) << what << run.output;
        EXPECT_EQ(1u, CountLines(run.output, "AccountSigningKey")) << what << run.output;
        // The loop's save is refused: nothing goes to the file, which stays as the keyed build wrote it.
        EXPECT_EQ(1u, CountLines(run.output, "career save loop: the save was not written"))
            << what << run.output;
        EXPECT_EQ(bytes, ReadFileBytes(save)) << what;
        EXPECT_TRUE(FindRejected(save).empty()) << what;
    }

    const CommandResult other = bundle.Run("AccountSigningKey = another-key\n");
    ASSERT_EQ(0, other.status) << other.output;
    EXPECT_EQ(1u, CountLines(other.output, "is refused (its digest does not match)")) << other.output;
    EXPECT_EQ(1u,
              CountLines(other.output, "made a new career for 'anon' because its save could not be loaded"))
        << other.output;
    const fs::path rejected = FindRejected(save);
    ASSERT_FALSE(rejected.empty()) << other.output;
    EXPECT_EQ(bytes, ReadFileBytes(rejected));

    fs::remove_all(bundle.root / "Sandbox");
    const CommandResult fresh = bundle.Run("Other = 1\n");
    ASSERT_EQ(0, fresh.status) << fresh.output;
    EXPECT_EQ(1u, CountLines(fresh.output, "made a new career for 'anon' because there is no save"))
        << fresh.output;
    EXPECT_EQ(1u, CountLines(fresh.output, "AccountSigningKey")) << fresh.output;
    EXPECT_EQ(0u, CountLines(fresh.output, "was not written; it stays in memory")) << fresh.output;
    EXPECT_TRUE(FindSave(bundle.root / "Sandbox").empty()) << fresh.output;
    if (!::testing::Test::HasFailure())
        fs::remove_all(bundle.root);
}
} // namespace
