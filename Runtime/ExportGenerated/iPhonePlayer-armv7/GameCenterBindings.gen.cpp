// Internal calls of VantleEngine.SocialPlatforms.GameCenter.GcLeaderboard and GameCenterPlatform: thin
// steps into the shell's game services.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GameCenterServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

GameCenterServices& GetGameCenterServices()
{
    static GameCenterServices services;
    return services;
}

void BeginGcLeaderboardLoad(GcLeaderboardRequest* request, MonoObject* owner)
{
    ++request->references;
    if (request->loads++ == 0 && owner)
        request->ownerHandle = mono_gchandle_new(owner, false);
}

void EndGcLeaderboardLoad(GcLeaderboardRequest* request)
{
    if (request->loads > 0 && --request->loads == 0 && request->ownerHandle)
    {
        mono_gchandle_free(request->ownerHandle);
        request->ownerHandle = 0;
    }
    ReleaseGcLeaderboardRequest(request);
}

void ReleaseGcLeaderboardRequest(GcLeaderboardRequest* request)
{
    if (!request || --request->references > 0)
        return;
    if (request->leaderboard && GetGameCenterServices().releaseLeaderboard)
        GetGameCenterServices().releaseLeaderboard(request->leaderboard);
    delete request;
}

MonoObject* GetGcLeaderboardOwner(const GcLeaderboardRequest* request)
{
    return request && request->ownerHandle ? mono_gchandle_get_target(request->ownerHandle) : nullptr;
}

namespace
{
const GameCenterServices& S()
{
    return GetGameCenterServices();
}

GcLeaderboardRequest*& RequestField(MonoObject* self)
{
    return *reinterpret_cast<GcLeaderboardRequest**>(
        &reinterpret_cast<PointerHoldingManagedObject*>(self)->nativeRecord);
}

// A new request in the managed object's field (the one before, if any, is released: a load still running
// keeps it until that load ends).
GcLeaderboardRequest* NewRequest(MonoObject* self, void* leaderboard)
{
    GcLeaderboardRequest*& field = RequestField(self);
    ReleaseGcLeaderboardRequest(field);
    field = new GcLeaderboardRequest;
    field->leaderboard = leaderboard;
    return field;
}
} // namespace

static void GcLeaderboard_Dispose(MonoObject* self)
{
    if (!self)
        return RaiseNullReferenceException();
    GcLeaderboardRequest*& field = RequestField(self);
    ReleaseGcLeaderboardRequest(field);
    field = nullptr;
}

static MonoBoolean GcLeaderboard_Loading(MonoObject* self)
{
    if (!self)
    {
        RaiseNullReferenceException();
        return false;
    }
    const GcLeaderboardRequest* request = RequestField(self);
    return request && request->loads > 0;
}

static void GcLeaderboard_Internal_LoadScores(MonoObject* self, MonoString* category, int from, int count,
                                              int playerScope, int timeScope)
{
    if (!self)
        return RaiseNullReferenceException();
    GcLeaderboardRequest* request =
        NewRequest(self, S().createLeaderboard ? S().createLeaderboard() : nullptr);
    if (!S().loadScores)
        return;
    BeginGcLeaderboardLoad(request, self);
    S().loadScores(request, ManagedStringToString(category), from, count, playerScope, timeScope);
}

static void GcLeaderboard_Internal_LoadScoresWithUsers(MonoObject* self, MonoString* category, int timeScope,
                                                       MonoArray* playerIDs)
{
    if (!self)
        return RaiseNullReferenceException();
    GcLeaderboardRequest* request = NewRequest(
        self, S().createLeaderboardForPlayers ? S().createLeaderboardForPlayers(playerIDs) : nullptr);
    if (!S().loadScores)
        return;
    BeginGcLeaderboardLoad(request, self);
    S().loadScores(request, ManagedStringToString(category), 1, 10, 0, timeScope);
}

static void GameCenterPlatform_Internal_ShowDefaultAchievementBanner(MonoBoolean show)
{
    if (S().setShowDefaultAchievementBanner)
        S().setShowDefaultAchievementBanner(show != 0);
}

static void GameCenterPlatform_Internal_ResetAllAchievements()
{
    if (S().resetAllAchievements)
        S().resetAllAchievements();
}

static void GameCenterPlatform_Internal_LoadUsers(MonoArray* playerIDs)
{
    if (S().loadUsers)
        S().loadUsers(playerIDs);
}

static void GameCenterPlatform_Internal_ShowLeaderboardUI()
{
    if (S().showLeaderboardUI)
        S().showLeaderboardUI();
}

static void GameCenterPlatform_Internal_ShowAchievementsUI()
{
    if (S().showAchievementsUI)
        S().showAchievementsUI();
}

static void GameCenterPlatform_Internal_LoadScores(MonoString* category)
{
    if (S().loadLocalPlayerScore)
        S().loadLocalPlayerScore(ManagedStringToString(category));
}

static void GameCenterPlatform_Internal_ReportScore(int64_t score, MonoString* category)
{
    if (S().reportScore)
        S().reportScore(score, ManagedStringToString(category));
}

static void GameCenterPlatform_Internal_ReportProgress(MonoString* identifier, double percent)
{
    if (S().reportProgress)
        S().reportProgress(ManagedStringToString(identifier), percent);
}

static void GameCenterPlatform_Internal_LoadAchievements()
{
    if (S().loadAchievements)
        S().loadAchievements();
}

static void GameCenterPlatform_Internal_LoadAchievementDescriptions()
{
    if (S().loadAchievementDescriptions)
        S().loadAchievementDescriptions();
}

static void GameCenterPlatform_Internal_LoadFriends()
{
    if (S().loadFriends)
        S().loadFriends();
}

static MonoObject* GameCenterPlatform_Internal_UserImage()
{
    return S().getUserImage ? S().getUserImage() : nullptr;
}

static MonoBoolean GameCenterPlatform_Internal_Underage()
{
    return S().isUnderage && S().isUnderage();
}

static MonoString* GameCenterPlatform_Internal_UserID()
{
    return StringToManagedString(S().getUserID ? S().getUserID() : std::string());
}

static MonoString* GameCenterPlatform_Internal_UserName()
{
    return StringToManagedString(S().getUserName ? S().getUserName() : std::string());
}

static MonoBoolean GameCenterPlatform_Internal_Authenticated()
{
    return S().isAuthenticated && S().isAuthenticated();
}

static void GameCenterPlatform_Internal_Authenticate()
{
    if (S().authenticate)
        S().authenticate();
}

void RegisterGameCenterInternalCalls()
{
#define GC_LEADERBOARD(name)                                                                                 \
    RegisterInternalCall("VantleEngine.SocialPlatforms.GameCenter.GcLeaderboard::" #name,                    \
                         &GcLeaderboard_##name)
#define GC_PLATFORM(name)                                                                                    \
    RegisterInternalCall("VantleEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #name,               \
                         &GameCenterPlatform_##name)
    GC_LEADERBOARD(Dispose);
    GC_LEADERBOARD(Loading);
    GC_LEADERBOARD(Internal_LoadScoresWithUsers);
    GC_LEADERBOARD(Internal_LoadScores);
    GC_PLATFORM(Internal_ShowDefaultAchievementBanner);
    GC_PLATFORM(Internal_ResetAllAchievements);
    GC_PLATFORM(Internal_LoadUsers);
    GC_PLATFORM(Internal_ShowLeaderboardUI);
    GC_PLATFORM(Internal_ShowAchievementsUI);
    GC_PLATFORM(Internal_LoadScores);
    GC_PLATFORM(Internal_ReportScore);
    GC_PLATFORM(Internal_ReportProgress);
    GC_PLATFORM(Internal_LoadAchievements);
    GC_PLATFORM(Internal_LoadAchievementDescriptions);
    GC_PLATFORM(Internal_LoadFriends);
    GC_PLATFORM(Internal_UserImage);
    GC_PLATFORM(Internal_Underage);
    GC_PLATFORM(Internal_UserID);
    GC_PLATFORM(Internal_UserName);
    GC_PLATFORM(Internal_Authenticated);
    GC_PLATFORM(Internal_Authenticate);
#undef GC_LEADERBOARD
#undef GC_PLATFORM
}
