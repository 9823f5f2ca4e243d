/*
 * Runs the player three times as a child process and judges each run by its exit status, its
 * printed lines and the files it leaves in the sandbox. The runs share one bundle directory and
 * must stay in this order: the second needs the save the first wrote, and the third needs that
 * save altered in between. The dump tool is a second witness, checking the digest of the file
 * itself rather than trusting the player's log.
 */
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Classes/Tests/CareerSaveFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// The real player on the career test bundle (its level holds the profile manager before the account manager,
// with no account service to reach), run on one sandbox: a new career made and saved, then loaded; a save
// with one byte changed is refused and kept aside beside the new one. vantle-save-dump reads each.
namespace
{
namespace fs = std::filesystem;

const char kKey[] = "career-player-key";

std::string Dump(const fs::path& bundle, const fs::path& save, int& status)
{
    // The braces confine the redirect to the dump tool, so its error output is dropped and the
    // digest verdict can be matched at the very start of the result.
    const CommandResult result = RunCommand("{ " + std::string(VANTLE_SAVE_DUMP_PATH) + " --bundle '" +
                                            bundle.string() + "' '" + save.string() + "' 2>/dev/null; }");
    status = result.status;
    return result.output;
}

TEST(CareerSavePlayer, ANewCareerIsSavedThenLoadedAndAChangedSaveIsKeptAside)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-career-player-" + std::to_string(::getpid()));
    // A directory left under the same process id must go first, because copy_file throws when its
    // target already exists.
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    std::ofstream(bundle / "Device.txt") << "screenScale = 1\nframeCount = 30\nframeClock = 0.0166667\n";
    std::ofstream(bundle / "BuildConfiguration.txt") << "AccountSigningKey = " << kKey << "\n";
    const std::string player = (bundle / "vantle-player").string();

    const CommandResult first = RunCommand(player);
    ASSERT_EQ(0, first.status) << first.output;
    EXPECT_NE(std::string::npos, first.output.find("made a new career for 'anon' because there is no save"))
        << first.output;
    EXPECT_NE(std::string::npos, first.output.find("saved the career of 'anon'")) << first.output;
    // The signing key must not show up in what the player prints.
    EXPECT_EQ(std::string::npos, first.output.find(kKey));
    const fs::path save = FindSave(bundle / "Sandbox");
    ASSERT_FALSE(save.empty()) << first.output;

    const CommandResult second = RunCommand(player);
    ASSERT_EQ(0, second.status) << second.output;
    EXPECT_NE(std::string::npos, second.output.find("loaded the career of 'anon'")) << second.output;
    EXPECT_EQ(std::string::npos, second.output.find("made a new career")) << second.output;
    int status = -1;
    const std::string report = Dump(bundle, save, status);
    // rfind with position 0 tests only the start of the report: it gives 0 on a match and npos
    // otherwise.
    EXPECT_EQ(0, report.rfind("digest ok\n", 0)) << report;
    EXPECT_EQ(0, status);
    EXPECT_NE(std::string::npos, report.find("\nProfileId = \"anon\"\n")) << report;

    // One byte of the compressed save changed.
    std::string bytes = ReadFileBytes(save);
    ASSERT_GT(bytes.size(), 40u);
    // XOR with 0x20 flips one bit, so the byte is certain to differ (0x41 becomes 0x61) while the
    // length stays the same. The altered bytes are kept to compare with the set-aside copy.
    bytes[bytes.size() / 2] ^= 0x20;
    std::ofstream(save, std::ios::binary | std::ios::trunc) << bytes;

    const CommandResult third = RunCommand(player);
    ASSERT_EQ(0, third.status) << third.output;
    EXPECT_NE(std::string::npos, third.output.find("is refused")) << third.output;
    EXPECT_NE(std::string::npos,
              third.output.find("made a new career for 'anon' because its save could not be loaded"))
        << third.output;
    const fs::path rejected = FindRejected(save);
    ASSERT_FALSE(rejected.empty()) << third.output;
    EXPECT_TRUE(fs::exists(save)) << "the new career is saved beside the refused copy";
    EXPECT_EQ(bytes, ReadFileBytes(rejected)) << "kept byte for byte";
    // The same path now holds the third run's new career, so its digest is good again.
    EXPECT_EQ(0, Dump(bundle, save, status).rfind("digest ok\n", 0));
    const std::string refused = Dump(bundle, rejected, status);
    EXPECT_EQ(0, refused.rfind("digest mismatch\n", 0)) << refused;
    EXPECT_EQ(1, status);
    // After a failure the bundle stays on disk, with its sandbox and saves, for inspection.
    if (!::testing::Test::HasFailure())
        fs::remove_all(bundle);
}
} // namespace
