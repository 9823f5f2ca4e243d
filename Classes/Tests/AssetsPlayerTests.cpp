#include "Classes/Tests/SignedAssetDatabase.h"
#include "Platform/Services/Keychain.h"
#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Tools/ServiceSimulator/Support/ServiceSimulatorProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <sstream>
#include <string>
#include <unistd.h>

// The real player on the asset test bundle against the service simulator: its level holds the account
// manager, the asset system, the catalogue and the purchase journal, and a probe standing in for start-up.
namespace
{
namespace fs = std::filesystem;

std::string AssetsSha1(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    return DigestHex(digest, length);
}

std::string ReadAssetsFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteAssetsFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

fs::path FindUnder(const fs::path& root, const std::string& name)
{
    std::error_code code;
    for (auto it = fs::recursive_directory_iterator(root, code); it != fs::recursive_directory_iterator();
         it.increment(code))
        if (it->path().filename() == name)
            return it->path();
    return fs::path();
}

TEST(AssetsPlayer, ANewerDatabaseIsStagedWithItsBundleCachedAndAPurchaseLeavesItsSlotConsumed)
{
    const fs::path bundle =
        fs::temp_directory_path() / ("vantle-assets-player-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    ServiceSimulatorProcess simulator((bundle / "simulator").string());
    ASSERT_TRUE(simulator.IsRunning());
    const std::string key = "player-key";
    simulator.WriteFile("accounts.txt", "signingKey = " + key + "\ncredit.gold1 = 105 0 1\n");
    simulator.WriteFile("store.txt",
                        "product com.vantle.player.gold1 | Gold | A pile | 0.99 | en_US | $ | USD\n");

    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(fs::path(VANTLE_TEST_BUNDLE_DIR) / "Data", bundle / "Data", fs::copy_options::recursive);
    // The shipped database (version 1), signed with this build's key; the server's version 2 lists a newer
    // content_b. Every bundle is served as the content builder made it for the asset server.
    const std::string shipped = ReadAssetsFile(bundle / "Data/Raw/AssetDatabase.json");
    nlohmann::ordered_json entries =
        nlohmann::ordered_json::parse(shipped.substr(shipped.find('\n') + 1), nullptr, false);
    ASSERT_TRUE(entries.is_array()) << shipped;
    WriteAssetsFile(bundle / "Data/Raw/AssetDatabase.json", SignedDatabase(1, entries, key));
    const fs::path served = bundle / "simulator/assets";
    for (nlohmann::ordered_json& entry : entries)
    {
        const std::string name = entry["name"].get<std::string>();
        if (name == "content_b")
            entry["version"] = "4";
        const std::string container =
            ReadAssetsFile(bundle / "Data/AssetServer" / ("CustomAssetBundle-" + name));
        ASSERT_FALSE(container.empty()) << name;
        EXPECT_EQ(AssetsSha1(container), entry["sha1"].get<std::string>()) << name;
        WriteAssetsFile(served / "Device/Low" / (name + "-Low-" + entry["version"].get<std::string>()),
                        container);
    }
    const std::string newer = SignedDatabase(2, entries, key);
    WriteAssetsFile(served / "databases/main/version.json", "{\"version\": 2}");
    WriteAssetsFile(served / "databases/database-2", newer);

    // The probe quits once the purchase is registered and the newer database handed over; the frame limit
    // only ends a run that never gets there.
    const std::string server = "127.0.0.1:" + std::to_string(simulator.GetPort());
    std::ofstream(bundle / "Device.txt") << "screenScale = 1\nframeCount = 4000\n"
                                         << "trustedCertificates = " << simulator.GetAuthorityPath() << "\n"
                                         << "storeServer = https://" << server << "\n";
    std::ofstream(bundle / "BuildConfiguration.txt")
        << "ServiceServer0 = " << server << "\nAssetServer0 = " << server
        << "\nRemoteURLPrefix = https://\nAccountSigningKey = " << key << "\n";

    const CommandResult run = RunCommand((bundle / "vantle-player").string());
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("the asset database in use is version 1")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("the server announces asset database version 2"))
        << run.output;
    EXPECT_NE(std::string::npos, run.output.find("PopupManager: ContentChanged")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("asset probe: purchase registration finished: ok"))
        << run.output;

    // The staged database became the cached one of the player's stack, and the newer bundle is in the
    // engine's cache, in the folder named by the SHA-1 of its file name and version.
    const fs::path cached = FindUnder(bundle, "AssetDatabase-main");
    ASSERT_FALSE(cached.empty()) << run.output;
    EXPECT_EQ(newer, ReadAssetsFile(cached));
    EXPECT_FALSE(FindUnder(bundle, AssetsSha1("content_b-Low-4@4")).empty()) << run.output;

    KeychainItems items;
    ASSERT_TRUE(ParseKeychainText(ReadAssetsFile(bundle / "Keychain"), items));
    ASSERT_NE(items.end(), items.find("purchase0"));
    EXPECT_EQ("consumed", items["purchase0"].strings["value"]);
    simulator.Stop();
    fs::remove_all(bundle);
}
} // namespace
