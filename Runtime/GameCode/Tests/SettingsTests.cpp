#include "Runtime/GameCode/Tests/PlayerTestSupport.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// The stored quality preference handed out by the stubbed userDefaultsGetInt. It counts only while
// gHasPreference is true, which is why SetUp resets the flag and not the number.
int gPreference = 0;
bool gHasPreference = false;
std::vector<std::string> gHookCalls;

class SettingsTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        gHasPreference = false;
        gHookCalls.clear();
        PlatformServices services;
        services.getTimeSinceStartup = [] { return TestClock(); };
        services.userDefaultsGetInt = [](const char* key, int defaultValue) {
            return gHasPreference && std::string(key) == "VantleGraphicsQuality" ? gPreference : defaultValue;
        };
        SetPlatformServices(services);
        PlayerHooks& hooks = GetPlayerHooks();
        hooks.render.setMaximumLODLevel = [](int level)
        { gHookCalls.push_back("maxLOD " + std::to_string(level)); };
        hooks.render.setLODBias = [](float bias) { gHookCalls.push_back("bias " + std::to_string(bias)); };
        // Only the last argument is kept, so tests can check that a request was made and its rate,
        // but not its size.
        hooks.screen.requestResolution = [](int, int, bool, int rate)
        { gHookCalls.push_back("resolution " + std::to_string(rate)); };
    }
    void TearDown() override
    {
        // The hooks are global and write to gHookCalls, so they are taken out before the base
        // teardown or a later test can call them.
        ResetPlayerHooks();
        PlayerTest::TearDown();
    }

    // A loaded quality settings object: consistency, then finishing.
    QualitySettings* LoadQuality(std::vector<QualitySetting> levels, int current)
    {
        QualitySettings* q = Make<QualitySettings>();
        q->GetLevels() = std::move(levels);
        // Levels and index must be in place before the two loading steps, which correct them and
        // settle the level to apply.
        q->SetCurrentIndexForLoading(current);
        q->CheckConsistency();
        q->FinishLoading(kDidLoadFromDisk);
        return q;
    }
};

TEST_F(SettingsTest, BuildSettingsLevelNamesAndFiles)
{
    BuildSettings* empty = Make<BuildSettings>();
    empty->FinishLoading(kDidLoadFromDisk);
    EXPECT_EQ(empty->GetLevelCount(), 1);
    EXPECT_EQ(empty->GetLevelFileName(0), "mainData");
    EXPECT_EQ(empty->GetLevelName(0), "");

    BuildSettings* build = Make<BuildSettings>();
    build->levels = {"Scenes/Menu.scene", "Scenes/Race.scene", "Scenes/Garage.scene"};
    build->FinishLoading(kDidLoadFromDisk);
    // File names run one behind the index: level 0 is in mainData, so level 1 is level0 and level
    // 2 is level1.
    const char* files[] = {"mainData", "level0", "level1"};
    const char* names[] = {"Menu", "Race", "Garage"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(build->GetLevelFileName(i), files[i]);
        EXPECT_EQ(build->GetLevelName(i), names[i]);
    }
    // The lookup ignores case and takes the bare name, without folder or extension; -1 means not
    // found.
    EXPECT_EQ(build->GetLevelIndex("race"), 1);
    EXPECT_EQ(build->GetLevelIndex("Lobby"), -1);
    EXPECT_EQ(build->GetLevelFileName(3), "");
    EXPECT_EQ(build->GetLevelName(-1), "");

    // Filled after FinishLoading, yet the lookups find it. An absent class ID such as 5 gives 0,
    // the same as a stored hash of 0.
    build->runtimeClassHashes = {{1, 11}, {4, 44}, {114, 1140}};
    EXPECT_EQ(build->GetRuntimeClassHash(4), 44u);
    EXPECT_EQ(build->GetRuntimeClassHash(114), 1140u);
    EXPECT_EQ(build->GetRuntimeClassHash(5), 0u);
    EXPECT_EQ(build->GetContentVersionNumber(), VersionStringToNumber("1.6.0"));
}

TEST_F(SettingsTest, BuildSettingsRoundTripThroughTheStream)
{
    BuildSettings* build = Make<BuildSettings>();
    build->levels = {"a.scene", "b.scene"};
    build->runtimeClassHashes = {{1, 0xdeadbeef}, {114, 7}};
    build->version = "2.1.0";
    BuildSettings* copy = Make<BuildSettings>();
    RoundTripThroughStream(*build, *copy);
    // Only now does the copy hold the streamed fields; finishing it earlier would work on its
    // defaults.
    copy->FinishLoading(kDidLoadFromDisk);
    EXPECT_EQ(copy->GetLevelName(1), "b");
    EXPECT_EQ(copy->GetRuntimeClassHash(1), 0xdeadbeefu);
    EXPECT_EQ(copy->GetRuntimeClassHash(114), 7u);
    EXPECT_EQ(copy->GetContentVersionNumber(), VersionStringToNumber("2.1.0"));
}

TEST_F(SettingsTest, PlayerSettingsChecks)
{
    ScopedLogCapture log;
    PlayerSettings* settings = Make<PlayerSettings>();
    settings->allowedAutorotateToLandscapeLeft = false;
    EXPECT_TRUE(settings->GetAutorotationAllowed(2));
    EXPECT_FALSE(settings->GetAutorotationAllowed(3));
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_FALSE(settings->GetAutorotationAllowed(4));
    EXPECT_TRUE(log.Contains("orientation out of range"));

    settings->renderingPath = 7;
    settings->activeColorSpace = -1;
    settings->CheckConsistency();
    EXPECT_EQ(settings->renderingPath, 2);
    EXPECT_EQ(settings->activeColorSpace, 0);

    settings->activeColorSpace = 1;
    EXPECT_EQ(settings->GetDesiredColorSpace(), 0); // the device reports no sRGB support
    // The capability is asked for again on the next call, so a new hook changes the answer without
    // reloading the settings.
    GetPlayerHooks().graphics.hasSRGBReadWrite = [] { return true; };
    EXPECT_EQ(settings->GetDesiredColorSpace(), 1);
}

TEST_F(SettingsTest, QualityLevelsAreMadeConsistent)
{
    QualitySettings* none = LoadQuality({}, 4);
    ASSERT_EQ(none->GetLevels().size(), 1u);
    EXPECT_EQ(none->GetCurrent().name, "Good");
    EXPECT_EQ(none->GetCurrent().vSyncCount, 1);

    QualitySetting odd;
    // Counts between two supported values drop to the lower one: 3 cascades become 2, 3 blend
    // weights become 2, an anti-aliasing of 6 becomes 4. The rest stop at the end of their range:
    // 12 at 7, -1 at 0, 9 at 2.
    odd.shadowCascades = 3;
    odd.blendWeights = 3;
    odd.antiAliasing = 6;
    odd.maximumLODLevel = 12;
    odd.lodBias = -1.0f;
    odd.shadows = 9;
    QualitySettings* q = LoadQuality({odd}, 0);
    const QualitySetting& s = q->GetCurrent();
    EXPECT_EQ(s.shadowCascades, 2);
    EXPECT_EQ(s.blendWeights, 2);
    EXPECT_EQ(s.antiAliasing, 4);
    EXPECT_EQ(s.maximumLODLevel, 7);
    EXPECT_EQ(s.lodBias, 0.0f);
    EXPECT_EQ(s.shadows, 2);
}

TEST_F(SettingsTest, QualityLevelComesFromThePreference)
{
    struct Case
    {
        bool hasPreference;
        int preference;
        int expected;
    };
    // The default levels run from 0 to 5, so 9 is held at 5 and -2 at 0. Without a preference the
    // 0 is ignored and the loaded index 4 stands.
    const Case cases[] = {{true, 9, 5}, {true, -2, 0}, {true, 1, 1}, {false, 0, 4}};
    for (const Case& c : cases)
    {
        gHasPreference = c.hasPreference;
        gPreference = c.preference;
        QualitySettings* q = LoadQuality(QualitySettings::MakeDefaultLevels(), 4);
        EXPECT_EQ(q->GetCurrentIndex(), c.expected) << c.preference;
    }
}

TEST_F(SettingsTest, QualityApplyAndAntiAliasing)
{
    std::vector<QualitySetting> levels = QualitySettings::MakeDefaultLevels();
    QualitySettings* q = Make<QualitySettings>();
    q->GetLevels() = levels;
    q->SetCurrentIndexForLoading(1);
    q->SetStrippedMaximumLODLevel(2);
    q->CheckConsistency();
    q->FinishLoading(kDidLoadFromDisk);
    // Comparing the whole list also fixes the order, bias before LOD level, and shows that loading
    // by itself requests no resolution.
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"bias " + std::to_string(0.4f), "maxLOD 2"}));

    gHookCalls.clear();
    q->SetAntiAliasing(0); // unchanged
    EXPECT_TRUE(gHookCalls.empty());
    // 3 is lowered to 2, which differs from the stored 0, so one resolution request follows
    // without repeating bias or LOD level.
    q->SetAntiAliasing(3);
    EXPECT_EQ(q->GetCurrent().antiAliasing, 2);
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"resolution 60"}));

    // A level change applies the resolution again only when anti-aliasing or vertical sync differ.
    gHookCalls.clear();
    q->ApplySettings(1, true); // same level
    EXPECT_EQ(gHookCalls.size(), 2u);
}
} // namespace

namespace
{
// Neighbouring fields get different values, so two of them swapped in the stream change the bytes.
QualitySetting TunedLevel()
{
    QualitySetting s;
    s.name = "Tuned";
    s.pixelLightCount = 3;
    s.shadows = 1;
    s.shadowResolution = 2;
    s.shadowProjection = 0;
    s.shadowCascades = 4;
    s.shadowDistance = 55.5f;
    s.blendWeights = 2;
    s.textureQuality = 1;
    s.anisotropicTextures = 2;
    s.antiAliasing = 8;
    s.vSyncCount = 2;
    s.softParticles = true;
    s.softVegetation = false;
    s.lodBias = 1.25f;
    s.maximumLODLevel = 5;
    return s;
}

TEST_F(SettingsTest, QualityLevelsHaveTheirStoredLayout)
{
    // Neither CheckConsistency nor FinishLoading runs here, so the fields are written as set and
    // no preference can replace the index 1.
    QualitySettings* q = Make<QualitySettings>();
    q->GetLevels() = {TunedLevel(), QualitySettings::MakeDefaultLevels()[4]};
    q->SetCurrentIndexForLoading(1);
    q->SetStrippedMaximumLODLevel(6);

    ExpectedBytes expected;
    expected.I32(1).I32(2); // current level, level count
    // "vSyncCount" follows the two bools in the stream.
    expected.Str("Tuned").I32(3).I32(1).I32(2).I32(0).I32(4).F32(55.5f).I32(2).I32(1).I32(2).I32(8);
    expected.Bool(true).Bool(false).Align().I32(2).F32(1.25f).I32(5).Align();
    expected.Str("Beautiful").I32(3).I32(2).I32(2).I32(1).I32(2).F32(70.0f).I32(4).I32(0).I32(2).I32(2);
    expected.Bool(true).Bool(true).Align().I32(1).F32(1.5f).I32(0).Align();
    expected.I32(6); // stripped maximum LOD level
    EXPECT_TRUE(SameBytes(StreamBytesOf(*q), expected));
}

TEST_F(SettingsTest, QualityResolutionAgainOnlyWhenThePreviousLevelDiffersInAntiAliasingOrVSync)
{
    std::vector<QualitySetting> levels = QualitySettings::MakeDefaultLevels();
    QualitySetting goodLookalike = levels[3]; // differs from "Good" in everything but those two
    goodLookalike.name = "Lookalike";
    goodLookalike.pixelLightCount = 4;
    goodLookalike.shadowDistance = 99.0f;
    goodLookalike.softVegetation = false;
    goodLookalike.lodBias = 0.5f;
    levels.push_back(goodLookalike);
    QualitySettings* q = Make<QualitySettings>();
    q->GetLevels() = levels;
    q->SetCurrentIndexForLoading(3); // "Good": anti-aliasing 0, vertical sync 1

    struct Case
    {
        int previous;
        bool expensive;
        bool requested;
        const char* what;
    };
    // The current level is 3. Level 4 has anti-aliasing 2 against its 0 but the same vertical
    // sync, so one differing field is enough for a request. The flag must also be on, and -1
    // stands for no level to compare with.
    const Case cases[] = {
        {2, true, true, "vertical sync differs"},
        {4, true, true, "anti-aliasing differs"},
        {3, true, false, "same level"},
        {6, true, false, "only other fields differ"},
        {4, false, false, "expensive changes off"},
        {-1, true, false, "no previous level"},
    };
    for (const Case& c : cases)
    {
        gHookCalls.clear();
        q->ApplySettings(c.previous, c.expensive);
        const bool requested =
            std::find(gHookCalls.begin(), gHookCalls.end(), "resolution 60") != gHookCalls.end();
        EXPECT_EQ(requested, c.requested) << c.what;
        // Three calls are bias, LOD level and resolution; two are the first pair, which goes out
        // in each case.
        EXPECT_EQ(gHookCalls.size(), c.requested ? 3u : 2u) << c.what;
    }
}
} // namespace
