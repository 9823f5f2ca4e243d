#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using VantleEngine;
using VantleEngine.SocialPlatforms;
using VantleEngine.SocialPlatforms.GameCenter;

// What the game-services plug-in hands over.
public class GameServicesAchievement
{
    public string Identifier;
    public double PercentComplete;
    public bool Completed;
}

public class GameServicesAchievementMetadata
{
    public string Identifier;
    public string Title;
    public bool Hidden;
}

public class GameServicesScore
{
    public string Category;
    public string PlayerId;
    public string PlayerAlias;
    public long Value;
}

public class GameServicesLeaderboard
{
    public string CategoryId;
    public string Title;
}

// The game-services plug-in's events, in its order; the bridge raises them on the main thread.
public static class GameServicesEvents
{
    public static event Action PlayerAuthenticated;
    public static event Action<string> PlayerFailedToAuthenticate;
    public static event Action PlayerSignedOut;
    public static event Action<List<GameServicesScore>> PlayerDataLoaded;
    public static event Action<string> PlayerDataFailedToLoad;
    public static event Action<List<GameServicesLeaderboard>> LeaderboardCategoriesLoaded;
    public static event Action<string> LeaderboardCategoriesFailedToLoad;
    public static event Action<string> ScoreReported;
    public static event Action<string> ScoreFailedToReport;
    public static event Action<List<GameServicesScore>> ScoresLoaded;
    public static event Action<string> ScoresFailedToLoad;
    public static event Action<List<GameServicesScore>> ScoresForPlayerLoaded;
    public static event Action<string> ScoresForPlayerFailedToLoad;
    public static event Action<string> AchievementReported;
    public static event Action<string> AchievementFailedToReport;
    public static event Action<List<GameServicesAchievement>> AchievementsLoaded;
    public static event Action<string> AchievementsFailedToLoad;
    public static event Action<List<GameServicesAchievementMetadata>> AchievementMetadataLoaded;
    public static event Action<string> AchievementMetadataFailedToLoad;
    public static event Action AchievementsReset;
    public static event Action<string> AchievementsFailedToReset;

    private static void Raise(Action handlers)
    {
        if (handlers != null)
            handlers();
    }

    private static void Raise<T>(Action<T> handlers, T value)
    {
        if (handlers != null)
            handlers(value);
    }

    public static void RaisePlayerAuthenticated() { Raise(PlayerAuthenticated); }
    public static void RaisePlayerFailedToAuthenticate(string error) { Raise(PlayerFailedToAuthenticate, error); }
    public static void RaisePlayerSignedOut() { Raise(PlayerSignedOut); }
    public static void RaisePlayerDataLoaded(List<GameServicesScore> list) { Raise(PlayerDataLoaded, list); }
    public static void RaisePlayerDataFailedToLoad(string error) { Raise(PlayerDataFailedToLoad, error); }
    public static void RaiseLeaderboardCategoriesLoaded(List<GameServicesLeaderboard> list) { Raise(LeaderboardCategoriesLoaded, list); }
    public static void RaiseLeaderboardCategoriesFailedToLoad(string error) { Raise(LeaderboardCategoriesFailedToLoad, error); }
    public static void RaiseScoreReported(string board) { Raise(ScoreReported, board); }
    public static void RaiseScoreFailedToReport(string error) { Raise(ScoreFailedToReport, error); }
    public static void RaiseScoresLoaded(List<GameServicesScore> list) { Raise(ScoresLoaded, list); }
    public static void RaiseScoresFailedToLoad(string error) { Raise(ScoresFailedToLoad, error); }
    public static void RaiseScoresForPlayerLoaded(List<GameServicesScore> list) { Raise(ScoresForPlayerLoaded, list); }
    public static void RaiseScoresForPlayerFailedToLoad(string error) { Raise(ScoresForPlayerFailedToLoad, error); }
    public static void RaiseAchievementReported(string id) { Raise(AchievementReported, id); }
    public static void RaiseAchievementFailedToReport(string error) { Raise(AchievementFailedToReport, error); }
    public static void RaiseAchievementsLoaded(List<GameServicesAchievement> list) { Raise(AchievementsLoaded, list); }
    public static void RaiseAchievementsFailedToLoad(string error) { Raise(AchievementsFailedToLoad, error); }
    public static void RaiseAchievementMetadataLoaded(List<GameServicesAchievementMetadata> list) { Raise(AchievementMetadataLoaded, list); }
    public static void RaiseAchievementMetadataFailedToLoad(string error) { Raise(AchievementMetadataFailedToLoad, error); }
    public static void RaiseAchievementsReset() { Raise(AchievementsReset); }
    public static void RaiseAchievementsFailedToReset(string error) { Raise(AchievementsFailedToReset, error); }
}

// The game-services plug-in's operations over the engine's social platform. Every operation does
// nothing (and answers no or the empty text) off the device or while game services are switched off.
public static class GameServicesBridge
{
    private static readonly GameCenterPlatform platform = new GameCenterPlatform();
    private static bool switchedOff;
    // The platform the application runs on, as the engine answers it.
    internal static Func<RuntimePlatform> CurrentPlatform = () => Application.platform;

    public static void SetSwitchedOff(bool off)
    {
        switchedOff = off;
    }

    public static bool IsActive()
    {
        return !switchedOff && CurrentPlatform() == RuntimePlatform.IPhonePlayer;
    }

    public static bool IsAvailable()
    {
        return IsActive();
    }

    public static bool IsPlayerAuthenticated()
    {
        return IsActive() && platform.localUser.authenticated;
    }

    public static string PlayerId()
    {
        return IsActive() ? platform.localUser.id ?? "" : "";
    }

    public static string PlayerAlias()
    {
        return IsActive() ? platform.localUser.userName ?? "" : "";
    }

    public static void AuthenticateLocalPlayer()
    {
        if (!IsActive())
            return;
        platform.Authenticate(platform.localUser, ok =>
        {
            if (ok)
                GameServicesEvents.RaisePlayerAuthenticated();
            else
                GameServicesEvents.RaisePlayerFailedToAuthenticate("The player was not authenticated");
        });
    }

    public static void ReportScore(long value, string board)
    {
        if (!IsActive())
            return;
        platform.ReportScore(value, board, ok =>
        {
            if (ok)
                GameServicesEvents.RaiseScoreReported(board);
            else
                GameServicesEvents.RaiseScoreFailedToReport(board);
        });
    }

    public static void ReportAchievement(string id, float percent)
    {
        if (!IsActive())
            return;
        platform.ReportProgress(id, percent, ok =>
        {
            if (ok)
                GameServicesEvents.RaiseAchievementReported(id);
            else
                GameServicesEvents.RaiseAchievementFailedToReport(id);
        });
    }

    public static void GetAchievementMetadata()
    {
        if (!IsActive())
            return;
        platform.LoadAchievementDescriptions(descriptions =>
        {
            var list = new List<GameServicesAchievementMetadata>();
            foreach (IAchievementDescription d in descriptions)
                list.Add(new GameServicesAchievementMetadata { Identifier = d.id, Title = d.title, Hidden = d.hidden });
            GameServicesEvents.RaiseAchievementMetadataLoaded(list);
        });
    }

    public static void GetAchievements()
    {
        if (!IsActive())
            return;
        platform.LoadAchievements(achievements =>
        {
            var list = new List<GameServicesAchievement>();
            foreach (IAchievement a in achievements)
                list.Add(new GameServicesAchievement { Identifier = a.id, PercentComplete = a.percentCompleted, Completed = a.completed });
            GameServicesEvents.RaiseAchievementsLoaded(list);
        });
    }

    // The platform has no list of leaderboard titles to offer.
    public static void LoadLeaderboardTitles()
    {
        if (IsActive())
            GameServicesEvents.RaiseLeaderboardCategoriesFailedToLoad("The platform lists no leaderboard titles");
    }

    public static void RetrieveScoresForPlayerId(string playerId)
    {
        if (!IsActive() || string.IsNullOrEmpty(playerId))
            return;
        string alias = PlayerAlias();
        var scores = new List<GameServicesScore>();
        int pending = Enum.GetValues(typeof(Leaderboards)).Length;
        foreach (Leaderboards board in Enum.GetValues(typeof(Leaderboards)))
        {
            string category = board.ToString();
            platform.LoadScores(category, loaded =>
            {
                foreach (IScore score in loaded)
                {
                    var social = score as SocialScore;
                    string owner = social != null ? social.userID : "";
                    if (owner == playerId)
                        scores.Add(new GameServicesScore { Category = category, PlayerId = owner, PlayerAlias = alias, Value = score.value });
                }
                if (--pending == 0)
                    GameServicesEvents.RaiseScoresForPlayerLoaded(scores);
            });
        }
    }

    // One board's scores; the platform answers the whole board, the range is kept within it.
    public static void RetrieveScoresForCategory(bool friendsOnly, int timeScope, int rangeStart, int rangeEnd,
                                                 string category)
    {
        if (!IsActive() || string.IsNullOrEmpty(category))
            return;
        platform.LoadScores(category, loaded =>
        {
            var scores = new List<GameServicesScore>();
            int rank = 0;
            foreach (IScore score in loaded)
            {
                ++rank;
                if (rank < rangeStart || rank > rangeEnd)
                    continue;
                var social = score as SocialScore;
                scores.Add(new GameServicesScore { Category = category, PlayerId = social != null ? social.userID : "",
                                                   Value = score.value });
            }
            GameServicesEvents.RaiseScoresLoaded(scores);
        });
    }

    public static void ShowLeaderboards(int timeScope)
    {
        if (IsActive())
            platform.ShowLeaderboardUI();
    }

    public static void ShowAchievements()
    {
        if (IsActive())
            platform.ShowAchievementsUI();
    }

    public static void ResetAchievements()
    {
        if (!IsActive())
            return;
        GameCenterPlatform.ResetAllAchievements(ok =>
        {
            if (ok)
                GameServicesEvents.RaiseAchievementsReset();
            else
                GameServicesEvents.RaiseAchievementsFailedToReset("The achievements were not reset");
        });
    }
}
#endif
