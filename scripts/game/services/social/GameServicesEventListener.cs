#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// Hands the game-services plug-in's events to the controller; all 21 are subscribed, the ones the game
// does not use with empty handlers.
public class GameServicesEventListener : MonoBehaviour
{
    void OnEnable()
    {
        GameServicesEvents.PlayerAuthenticated += OnPlayerAuthenticated;
        GameServicesEvents.PlayerFailedToAuthenticate += OnPlayerFailedToAuthenticate;
        GameServicesEvents.PlayerSignedOut += OnPlayerSignedOut;
        GameServicesEvents.PlayerDataLoaded += OnNothingList;
        GameServicesEvents.PlayerDataFailedToLoad += OnNothing;
        GameServicesEvents.LeaderboardCategoriesLoaded += OnLeaderboardCategoriesLoaded;
        GameServicesEvents.LeaderboardCategoriesFailedToLoad += OnNothing;
        GameServicesEvents.ScoreReported += OnScoreReported;
        GameServicesEvents.ScoreFailedToReport += OnNothing;
        GameServicesEvents.ScoresLoaded += OnScoresLoaded;
        GameServicesEvents.ScoresFailedToLoad += OnNothing;
        GameServicesEvents.ScoresForPlayerLoaded += OnScoresLoaded;
        GameServicesEvents.ScoresForPlayerFailedToLoad += OnNothing;
        GameServicesEvents.AchievementReported += OnAchievementReported;
        GameServicesEvents.AchievementFailedToReport += OnNothing;
        GameServicesEvents.AchievementsLoaded += OnAchievementsLoaded;
        GameServicesEvents.AchievementsFailedToLoad += OnNothing;
        GameServicesEvents.AchievementMetadataLoaded += OnAchievementMetadataLoaded;
        GameServicesEvents.AchievementMetadataFailedToLoad += OnNothing;
        GameServicesEvents.AchievementsReset += OnNothingAtAll;
        GameServicesEvents.AchievementsFailedToReset += OnNothing;
    }

    void OnDisable()
    {
        GameServicesEvents.PlayerAuthenticated -= OnPlayerAuthenticated;
        GameServicesEvents.PlayerFailedToAuthenticate -= OnPlayerFailedToAuthenticate;
        GameServicesEvents.PlayerSignedOut -= OnPlayerSignedOut;
        GameServicesEvents.PlayerDataLoaded -= OnNothingList;
        GameServicesEvents.PlayerDataFailedToLoad -= OnNothing;
        GameServicesEvents.LeaderboardCategoriesLoaded -= OnLeaderboardCategoriesLoaded;
        GameServicesEvents.LeaderboardCategoriesFailedToLoad -= OnNothing;
        GameServicesEvents.ScoreReported -= OnScoreReported;
        GameServicesEvents.ScoreFailedToReport -= OnNothing;
        GameServicesEvents.ScoresLoaded -= OnScoresLoaded;
        GameServicesEvents.ScoresFailedToLoad -= OnNothing;
        GameServicesEvents.ScoresForPlayerLoaded -= OnScoresLoaded;
        GameServicesEvents.ScoresForPlayerFailedToLoad -= OnNothing;
        GameServicesEvents.AchievementReported -= OnAchievementReported;
        GameServicesEvents.AchievementFailedToReport -= OnNothing;
        GameServicesEvents.AchievementsLoaded -= OnAchievementsLoaded;
        GameServicesEvents.AchievementsFailedToLoad -= OnNothing;
        GameServicesEvents.AchievementMetadataLoaded -= OnAchievementMetadataLoaded;
        GameServicesEvents.AchievementMetadataFailedToLoad -= OnNothing;
        GameServicesEvents.AchievementsReset -= OnNothingAtAll;
        GameServicesEvents.AchievementsFailedToReset -= OnNothing;
    }

    private static Kobrix_GameCenterController Controller
    {
        get { return Kobrix_GameCenterController.Instance; }
    }

    private void OnPlayerAuthenticated()
    {
        if (Controller == null)
            return;
        Controller.LoadServiceData();
        Controller.OnAuthenticated();
    }

    private void OnPlayerFailedToAuthenticate(string error)
    {
        if (Controller != null)
            Controller.OnSignInFailed(error);
    }

    private void OnPlayerSignedOut()
    {
        if (Controller != null)
            Controller.OnSignedOut();
    }

    private void OnLeaderboardCategoriesLoaded(List<GameServicesLeaderboard> list)
    {
        if (Controller != null)
            Controller.leaderboardCategories = list;
    }

    private void OnScoreReported(string board)
    {
        if (Controller != null)
            Controller.OnScoreReported(board);
    }

    private void OnScoresLoaded(List<GameServicesScore> list)
    {
        if (Controller != null)
            Controller.SynchroniseScores(list);
    }

    private void OnAchievementReported(string id)
    {
        if (Controller == null)
            return;
        Controller.OnAchievementReported(id);
        Controller.LoadServiceData();
    }

    private void OnAchievementsLoaded(List<GameServicesAchievement> list)
    {
        if (Controller != null)
            Controller.SynchroniseAchievements(list);
    }

    private void OnAchievementMetadataLoaded(List<GameServicesAchievementMetadata> list)
    {
        if (Controller != null)
            Controller.achievementMetadata = list;
    }

    private void OnNothing(string text)
    {
    }

    private void OnNothingList(List<GameServicesScore> list)
    {
    }

    private void OnNothingAtAll()
    {
    }
}
#endif
