/*
 * Checks KeepSandboxInto on real files under a temporary folder. The fixture points the sandbox
 * root there, the tests write files, keep them, and compare what arrived in the kept folder. The
 * keychain is a file beside the sandbox folder, so both sit under the same root.
 */
#include "Classes/SandboxKeep.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
void WriteFile(const fs::path& file, const std::string& text)
{
    // The stream does not create folders, so the parents must exist first. The temporary stream
    // closes at the end of its statement, so the text is written out before the caller goes on.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& file)
{
    // A file that cannot be opened reads as an empty string, which fails a comparison with
    // non-empty text.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SandboxKeepTest : ::testing::Test
{
    // The process id keeps test processes running side by side apart; tests within one process
    // share this path, so it is cleared before and after each.
    fs::path root = fs::temp_directory_path() / ("vantle-sandbox-keep-" + std::to_string(::getpid()));
    fs::path sandbox = root / "Sandbox";

    void SetUp() override
    {
        fs::remove_all(root);
        SetSandboxRoot(sandbox.string());
    }
    void TearDown() override { fs::remove_all(root); }
};
} // namespace

// The kept folder holds the sandbox and the keychain beside it as they stood, in the shape a later road starts
// from; keeping again under the same name replaces what was kept before, and later changes stay out of it.
TEST_F(SandboxKeepTest, TheSandboxAndKeychainAreCopiedAsTheyStand)
{
    WriteFile(sandbox / "Library" / "Caches" / "sv" / "anon", "career 1");
    WriteFile(sandbox / "Documents" / "notes.txt", "notes");
    WriteFile(root / "Keychain", "keys");
    const fs::path kept = root / "Kept" / "offer-open";
    ASSERT_TRUE(KeepSandboxInto(kept.string()));
    EXPECT_EQ("career 1", ReadFile(kept / "Sandbox" / "Library" / "Caches" / "sv" / "anon"));
    EXPECT_EQ("notes", ReadFile(kept / "Sandbox" / "Documents" / "notes.txt"));
    EXPECT_EQ("keys", ReadFile(kept / "Keychain"));

    // One file changed, one removed and the keychain gone: merging into the earlier keep would
    // leave notes.txt and Keychain behind.
    WriteFile(sandbox / "Library" / "Caches" / "sv" / "anon", "career 2");
    fs::remove(sandbox / "Documents" / "notes.txt");
    fs::remove(root / "Keychain");
    ASSERT_TRUE(KeepSandboxInto(kept.string()));
    EXPECT_EQ("career 2", ReadFile(kept / "Sandbox" / "Library" / "Caches" / "sv" / "anon"));
    EXPECT_FALSE(fs::exists(kept / "Sandbox" / "Documents" / "notes.txt")) << "the earlier keep is replaced";
    EXPECT_FALSE(fs::exists(kept / "Keychain")) << "no keychain: none kept";
}

TEST_F(SandboxKeepTest, AMissingSandboxKeepsNothing)
{
    // SetUp cleared the root and this test writes nothing, so there is no sandbox folder to copy.
    EXPECT_FALSE(KeepSandboxInto((root / "Kept" / "none").string()));
    EXPECT_FALSE(fs::exists(root / "Kept" / "none")) << "no half-kept folder for a later road to start from";
}
