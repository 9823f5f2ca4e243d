#pragma once

#include "Platform/Services/GameKit.h"
#include "Runtime/Mono/MonoIncludes.h"

#include <functional>
#include <string>
#include <vector>

class Texture2D;

// The native side of the scripts' game services: the local player, players and friends, scores and
// leaderboards, achievements with a local cache, descriptions with images, and the platform's screens.
// Completions arrive on the game services' worker thread; what they hand to scripts (records, textures,
// queued triggers) is posted to the main run loop and runs there in order. Triggers and results go
// through a queue of named callbacks, one delivered per frame.

struct GameCenterContext
{
    bool available = false;
    uint32_t userImage = 0; // GC handle of the local player's photo texture (0: none)
};
GameCenterContext& GetGameCenterContext();

bool GameCenterIsAuthenticated();
bool GameCenterIsUnderage();
std::string GameCenterGetUserName();
std::string GameCenterGetUserID();
MonoObject* GameCenterGetUserImage();

// A run-time texture made by code: produced, reset and awoken with the mode.
Texture2D* CreateTexture2DFromCode(int awakeMode);
MonoObject* GameCenterBlankTexture();
MonoObject* GameCenterImageToTexture(const GKImageRef& image);
MonoObject* GameCenterImageOrBlank(const GKImageRef& image, const GKErrorRef& error);

// The callback queue: (name, integer or -1000 for none); "after" runs once the callback was delivered.
void GameCenterQueueCallback(const char* name, int argument = -1000, std::function<void()> after = {});
// Once a frame: the oldest queued callback, called with the queue unlocked.
void GameCenterDeliverQueuedCallback();
size_t GetGameCenterQueuedCallbackCount();

void GameCenterAuthenticate();
void GameCenterLoadFriends();
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs);
void GameCenterReportScore(int64_t score, const std::string& category);
void GameCenterReportProgress(const std::string& identifier, double percent);
void GameCenterResetAllAchievements();
void GameCenterLoadAchievements();
void GameCenterLoadAchievementDescriptions();
void GameCenterShowLeaderboardUI();
void GameCenterShowAchievementsUI();
void GameCenterSetShowDefaultAchievementBanner(bool show);
void GameCenterLoadLocalPlayerScore(const std::string& category);

// Fills the bindings' game services and the player's per-frame delivery.
void InstallGameCenterServices();
// Forgets the context, the queue and the cache (tests, probes).
void ResetGameCenter();
