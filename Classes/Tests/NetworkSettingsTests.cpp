/*
 * Writes a BuildConfiguration.txt into a temporary bundle folder, has the engine read it, and
 * compares the process-wide master server settings with what the text should give. Those settings
 * outlive a test, so the file's guard object resets them on entry and exit.
 */
#include "Classes/NetworkSettings.h"
#include "Classes/ShellEngineBindings.h"
#include "PlatformDependent/iPhonePlayer/iPhoneMisc.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
// Each test process has a bundle folder of its own, so no other test's build settings are read.
const std::string& TestBundle()
{
    // Runs once per process, so the bundle path is set on first use and stays the same for later
    // cases.
    static const std::string folder = []
    {
        char pattern[] = "/tmp/vantle-netsettings-XXXXXX";
        const char* made = mkdtemp(pattern);
        SetBundlePath(made ? made : "/tmp");
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

struct BuildSettingsFile
{
    // Initialising path calls TestBundle(), which sets the bundle path before the body checks it.
    explicit BuildSettingsFile(const std::string& text) : path(TestBundle() + "/BuildConfiguration.txt")
    {
        EXPECT_EQ(TestBundle(), GetApplicationBundlePath());
        GetMasterServerSettings() = MasterServerSettings();
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the settings are read.
        std::ofstream(path) << text;
    }
    ~BuildSettingsFile()
    {
        DeleteFileOrDirectory(path);
        GetMasterServerSettings() = MasterServerSettings();
    }
    const std::string path;
};

std::array<int, 3> RequestValue()
{
    const uint8_t* v = GetMasterServerSettings().requestValue;
    return {v[0], v[1], v[2]};
}
} // namespace

TEST(NetworkSettings, ThePlayersInstallTakesTheMasterServerFromTheBuildSettings)
{
    BuildSettingsFile file("MasterServerHostName = master.example.test\nMasterServerPort = 24001\n"
                           "MasterServerRequestValue = 7, 1,255\n");
    InstallEngineIntoShell();
    EXPECT_EQ("master.example.test", GetMasterServerSettings().hostName);
    EXPECT_EQ(24001, GetMasterServerSettings().port);
    EXPECT_EQ((std::array<int, 3>{7, 1, 255}), RequestValue());
}

TEST(NetworkSettings, MissingOrMalformedSettingsKeepTheDefaults)
{
    const MasterServerSettings defaults;
    // Ports 0, 70000 and -5 are out of range, and 80x has a trailing letter. In 1,256,0 the 256
    // exceeds a byte, and the valid 1 before it must not be stored either.
    const char* const cases[] = {
        "",
        "MasterServerHostName =\nMasterServerPort = 0\nMasterServerRequestValue = 1,2\n",
        "MasterServerHostName = two words\nMasterServerPort = 70000\nMasterServerRequestValue = 1,2,3,4\n",
        "MasterServerPort = -5\nMasterServerRequestValue = 1,256,0\n",
        "MasterServerPort = 80x\nMasterServerRequestValue = a,b,c\n",
    };
    for (const char* text : cases)
    {
        BuildSettingsFile file(text);
        ApplyNetworkBuildSettings();
        EXPECT_EQ(defaults.hostName, GetMasterServerSettings().hostName) << text;
        EXPECT_EQ(defaults.port, GetMasterServerSettings().port) << text;
        EXPECT_EQ((std::array<int, 3>{2, 0, 0}), RequestValue()) << text;
    }
}
