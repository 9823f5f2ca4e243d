#include "Classes/Tests/FrameRegions.h"
#include "Classes/Tests/KeptRoad.h"
#include "Classes/Tests/LogLines.h"

#include <gtest/gtest.h>
#include <string>

// The development build's second road (Classes/Roads/DevelopmentReset.txt): the developer menu's entries that
// restart the game. +500000 CASH, RESET CAREER (a fresh career, the account's message again), then CLEAR
// ACCOUNTS and CLEAR CACHE (the game restarted), before TEST LEVEL (ThumbnailPreviewPlayerTests). Captures of
// 960 x 640 pixels.
namespace
{
const Rgb kCashDigits{90, 235, 156}, kSignInRed{239, 77, 41}, kDotLit{41, 195, 255};

const KeptRoad& Kept()
{
    return Road("development-reset");
}

FramePicture Picture(const std::string& name)
{
    FramePicture picture;
    EXPECT_TRUE(Kept().Capture(name, picture)) << name << "\n" << Kept().log;
    return picture;
}
} // namespace

TEST(DevelopmentResetRoad, ResetCareerStartsAFreshCareerOnTheSignInScreen)
{
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(Kept()));
    EXPECT_GT(CountNear(Picture("devr-cash"), 650, 22, 745, 58, kCashDigits, 40), 300)
        << "the grant counted in";
    // The reset goes back to the sign-in screen, whose account answer brings the message again.
    EXPECT_EQ(1u, CountLines(Kept().log, "GameReset: reset with reason 2")) << Kept().log;
    EXPECT_EQ(2u, CountLines(Kept().log, "PopupManager: server_message")) << Kept().log;
    EXPECT_GT(CountNear(Picture("devr-reset"), 330, 110, 430, 150, kSignInRed, 60), 2000) << "Sign in";
    // Back in the developer menu the header shows the fresh career's one cash digit; the save holds no grant.
    const FramePicture menu = Picture("devr-after-reset-menu");
    ExpectSquare(menu, 420, 603, 1, kDotLit, "the developer menu's first page", 12, 12);
    EXPECT_LT(CountNear(menu, 650, 22, 745, 58, kCashDigits, 40), 150) << "no grant after the reset";
    const auto save = Kept().saves.find("a1000001");
    ASSERT_NE(Kept().saves.end(), save);
    EXPECT_NE(std::string::npos, save->second.find("\nPrimaryEarned = 0\n")) << save->second;
}

TEST(DevelopmentResetRoad, ClearAccountsAndClearCacheEmptyTheKeychainAndRestartTheGame)
{
    ASSERT_NO_FATAL_FAILURE(ExpectPlayedCleanly(Kept()));
    // CLEAR ACCOUNTS empties every keychain slot; the signed-in account is stored again in the first.
    const std::string keychain = ReadKeptFile(Kept().Bundle() / "Keychain");
    EXPECT_EQ(std::string::npos, keychain.find("\"aid\":\"anon\"")) << keychain;
    EXPECT_NE(std::string::npos, keychain.find("\"aid\":\"a1000001\"")) << keychain;
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_NE(std::string::npos,
                  keychain.find("s service account" + std::to_string(slot) + "\ns value %\n"))
            << slot << "\n"
            << keychain;
    // CLEAR CACHE restarts the game through its splash to the sign-in screen.
    EXPECT_EQ(1u, CountLines(Kept().log, "GameReset: reset with reason 1")) << Kept().log;
    EXPECT_EQ(3u, CountLines(Kept().log, "SplashPanel: home screen shown")) << Kept().log;
    EXPECT_GT(CountNear(Picture("devr-cache"), 0, 425, 960, 455, kSignInRed, 60), 20000)
        << "the splash's band";
    EXPECT_GT(CountNear(Picture("devr-cache-later"), 330, 110, 430, 150, kSignInRed, 60), 2000) << "Sign in";
}
