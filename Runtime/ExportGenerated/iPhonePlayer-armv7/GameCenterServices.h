#pragma once

#include "Runtime/Mono/MonoIncludes.h"

#include <cstdint>
#include <string>

// What the game-services bindings ask of the application shell (filled at start; a null member gives
// false, an empty string or nothing).

// The native record of a managed GcLeaderboard: the platform's leaderboard (retained), the owner the
// results go to (by a GC handle while a load runs) and a count: one for the managed object's field, one
// for each running load. The last release frees the leaderboard and the record.
struct GcLeaderboardRequest
{
    void* leaderboard = nullptr;
    uint32_t ownerHandle = 0;
    int references = 1;
    int loads = 0;
};

struct GameCenterServices
{
    void (*authenticate)() = nullptr;
    bool (*isAuthenticated)() = nullptr;
    bool (*isUnderage)() = nullptr;
    std::string (*getUserName)() = nullptr;
    std::string (*getUserID)() = nullptr;
    MonoObject* (*getUserImage)() = nullptr;
    void (*loadFriends)() = nullptr;
    void (*loadUsers)(MonoArray* playerIDs) = nullptr;
    void (*reportScore)(int64_t score, const std::string& category) = nullptr;
    void (*reportProgress)(const std::string& identifier, double percent) = nullptr;
    void (*resetAllAchievements)() = nullptr;
    void (*loadAchievements)() = nullptr;
    void (*loadAchievementDescriptions)() = nullptr;
    void (*showLeaderboardUI)() = nullptr;
    void (*showAchievementsUI)() = nullptr;
    void (*setShowDefaultAchievementBanner)(bool show) = nullptr;
    void (*loadLocalPlayerScore)(const std::string& category) = nullptr;
    // Leaderboard requests: a new retained leaderboard (all players, or the given ones), its release, and
    // a load whose results go to the request's owner.
    void* (*createLeaderboard)() = nullptr;
    void* (*createLeaderboardForPlayers)(MonoArray* playerIDs) = nullptr;
    void (*releaseLeaderboard)(void* leaderboard) = nullptr;
    void (*loadScores)(GcLeaderboardRequest* request, const std::string& category, int firstRank, int count,
                       int playerScope, int timeScope) = nullptr;
};

GameCenterServices& GetGameCenterServices();

// A running load takes a reference and holds the owner; its end gives both back.
void BeginGcLeaderboardLoad(GcLeaderboardRequest* request, MonoObject* owner);
void EndGcLeaderboardLoad(GcLeaderboardRequest* request);
void ReleaseGcLeaderboardRequest(GcLeaderboardRequest* request);
// The owner while a load runs (null otherwise).
MonoObject* GetGcLeaderboardOwner(const GcLeaderboardRequest* request);
