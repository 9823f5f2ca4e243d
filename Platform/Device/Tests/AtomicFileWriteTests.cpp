#include "Platform/Device/AtomicFileWrite.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/time.h>
#include <unistd.h>

// A write replaces the file whole and leaves nothing beside it; the first write of a path removes the temp
// files a killed process left beside it, and nothing else.
namespace
{
namespace fs = std::filesystem;

std::string Read(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Touch(const fs::path& path, time_t when)
{
    std::ofstream(path) << "half";
    const timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(0, utimes(path.c_str(), times));
}
} // namespace

TEST(AtomicFileWrite, TheFirstWriteRemovesOnlyTheTempFilesAKilledProcessLeft)
{
    const fs::path folder = fs::temp_directory_path() / ("atomic-write-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "Keychain";
    const time_t past = time(nullptr) - 3600;
    struct Kept
    {
        const char* name;
        time_t when;
        bool removed;
    };
    const Kept files[] = {
        {"Keychain.a1B2c3", past, true},        // left by a killed run
        {"Keychain.Zz9yX8", past, true},
        {"Keychain.damaged", past, false},      // not a temp name
        {"Keychain.a1B2c", past, false},        // five characters
        {"Keychain.a1-2c3", past, false},       // not mkstemp's letters
        {"Other.a1B2c3", past, false},          // another file's
        {"Keychain.q1w2e3", time(nullptr) + 5, false}, // newer than this process: maybe in flight
    };
    for (const Kept& file : files)
        Touch(folder / file.name, file.when);
    ASSERT_TRUE(WriteFileAtomically(target.string(), std::string("one")));
    EXPECT_EQ("one", Read(target));
    for (const Kept& file : files)
        EXPECT_EQ(file.removed, !fs::exists(folder / file.name)) << file.name;

    // Later writes of the path leave no file beside it.
    Touch(folder / "Keychain.r4t5y6", past);
    ASSERT_TRUE(WriteFileAtomically(target.string(), std::string("two")));
    EXPECT_EQ("two", Read(target));
    EXPECT_TRUE(fs::exists(folder / "Keychain.r4t5y6")) << "cleaned once a process";
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        entries += entry.path().filename().string().rfind("Keychain.", 0) == 0 ? 1 : 0;
    EXPECT_EQ(5u, entries); // the four kept beside it and the one made after the first write
    fs::remove_all(folder);
}
