#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VantleEngine;

// The game's behaviour for the platform's game services: signs the player in, keeps achievements and best
// scores in the career record (so nothing is lost offline), reports them, re-reports what the service does
// not have yet, notices another player signing in, and opens the service's screens.
public class Kobrix_GameCenterController : MonoBehaviour
{
    public class AchievementData
    {
        public Achievements Id;
        public AchievementStatus Status;
    }

    public class ScoreData
    {
        public int Value;
        public Leaderboards Leaderboard;
        public ScoreStatus Status;
    }

    public const string InitialAlias = "<none>";
    public const string AchievementKeyPattern = "Achievement{0:00}";
    public const string PlayerChangedTextKey = "GAMECENTER_PLAYER_CHANGED";
    public const string PlayerChangedIdentifier = "GameServicesPlayerChanged";
    public const string MessageTitleKey = "GAMECENTER_TITLE";
    public const string MessageButtonKey = "TEXT_BUTTON_OK";
    public const string NotOnThisDeviceKey = "GAMECENTER_NOT_HERE";
    public const string LeaderboardsUnavailableKey = "GAMECENTER_NO_LEADERBOARDS";
    public const string AchievementsUnavailableKey = "GAMECENTER_NO_ACHIEVEMENTS";
    public const string LeaderboardsSignedOutKey = "GameCenterSignedOutLeaderboards";
    public const string AchievementsSignedOutKey = "GameCenterSignedOutAchievements";
    public const string NoMetadataText = "No achievements loaded";
    private const int AchievementCount = 42;
    private const int LeaderboardCount = 13;

    public static Kobrix_GameCenterController Instance;
    private static bool gameServicesDisabled;

    public List<GameServicesAchievementMetadata> achievementMetadata;
    public List<GameServicesAchievement> serviceAchievements;
    public List<GameServicesScore> serviceScores;
    public List<GameServicesLeaderboard> leaderboardCategories;
    public Action onSignedIn;
    public Action<string> onSignInFailed;
    public Action onSignedOut;
    public Action<string> onAliasChanged;
    public string lastAlias = InitialAlias;
    public int defaultTimeScore;
    private bool signedIn;
    private bool leaderboardsRequested;
    private bool achievementsRequested;
    private bool playerChangeNoticeShown;
    private bool playerChanged;

    public static bool GameServicesDisabled
    {
        get { return gameServicesDisabled; }
    }

    void Awake()
    {
        if (Instance != null)
        {
            Debug.LogError("Kobrix_GameCenterController: a second controller on " + name + " stays inert");
            return;
        }
        Instance = this;
        defaultTimeScore = SecondsToScore(360.0f);
        signedIn = leaderboardsRequested = achievementsRequested = playerChangeNoticeShown = playerChanged = false;
        AssetSystemManager.Restarted += OnRestarted;
    }

    void OnDestroy()
    {
        if (Instance != this)
            return;
        AssetSystemManager.Restarted -= OnRestarted;
        Instance = null;
    }

    // Each (re)initialisation of the game signs the player in.
    private void OnRestarted(AssetSystemManager.Reason reason)
    {
        SignIn();
    }

    void Update()
    {
        GameModeState mode = GameModeState.Instance;
        if (mode == null || !mode.IsChanging)
            HandlePlayerChange();
    }

    public static void SetGameServicesDisabled(bool disabled)
    {
        gameServicesDisabled = disabled;
        GameServicesBridge.SetSwitchedOff(disabled);
    }

    public void SignIn()
    {
        playerChangeNoticeShown = false;
        if (!IsAvailable())
            return;
        if (!IsPlayerAuthenticated())
        {
            Authenticate();
            return;
        }
        signedIn = true;
        LoadServiceData();
        OnAuthenticated();
    }

    public bool IsAvailable() { return GameServicesBridge.IsAvailable(); }
    public void Authenticate() { GameServicesBridge.AuthenticateLocalPlayer(); }
    public bool IsPlayerAuthenticated() { return GameServicesBridge.IsPlayerAuthenticated(); }
    public string PlayerId() { return GameServicesBridge.PlayerId(); }
    public string PlayerAlias() { return GameServicesBridge.PlayerAlias(); }
    public bool IsSignedIn() { return signedIn; }
    public bool IsPlayerChanged() { return playerChanged; }

    private static PlayerProfile Career
    {
        get { return CompletedEvents.CurrentProfile(); }
    }

    private static void RequestSave()
    {
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
    }

    // Scores -----------------------------------------------------------------------------------------

    public static int SecondsToScore(float seconds)
    {
        decimal rounded = Math.Round((decimal)seconds, 2, MidpointRounding.ToEven);
        TimeSpan span = TimeSpan.FromMilliseconds((double)Math.Round(rounded * 1000m));
        return span.Minutes * 6000 + span.Seconds * 100 + span.Milliseconds / 10;
    }

    public static float ScoreToSeconds(int score)
    {
        int m = score / 6000;
        int s = (score - 6000 * m) / 100;
        return 60 * m + s + (score - 6000 * m - 100 * s) / 100.0f;
    }

    public int GetTotalTime()
    {
        float total = 0;
        for (int board = 3; board <= 12; board++)
            total += ScoreToSeconds(GetBestScore((Leaderboards)board));
        return SecondsToScore(total);
    }

    public static Leaderboards LeaderboardForTier(int tier, bool halfMile)
    {
        return (Leaderboards)(2 * tier + (halfMile ? 4 : 3));
    }

    private static ScoreData FindScore(Leaderboards board)
    {
        PlayerProfile career = Career;
        if (career == null || career.GetLeaderboardScores() == null)
            return null;
        foreach (ScoreData record in career.GetLeaderboardScores())
            if (record.Leaderboard == board)
                return record;
        return null;
    }

    private static AchievementData FindAchievement(Achievements id)
    {
        PlayerProfile career = Career;
        if (career == null || career.GetAchievementProgress() == null)
            return null;
        foreach (AchievementData record in career.GetAchievementProgress())
            if (record.Id == id)
                return record;
        return null;
    }

    public int GetBestScore(Leaderboards board)
    {
        ScoreData record = FindScore(board);
        if (record == null)
        {
            Debug.Log("Kobrix_GameCenterController: no score record for " + board);
            return 0;
        }
        return record.Value;
    }

    // The player's best time on the current event's board; 0 for a race that keeps no records or no event.
    public float GetBestTimeForCurrentRace()
    {
        RaceSetup setup = RaceSetup.GetInstance();
        RaceEventData raceEvent = setup.Event;
        PlayerProfile career = CompletedEvents.CurrentProfile();
        if (raceEvent == null || setup.NoRecords || career == null || career.Data == null)
            return 0f;
        Leaderboards board = LeaderboardForTier((int)career.GetOrCreateGarageCar().Tier, raceEvent.IsHalfMile);
        return ScoreToSeconds(GetBestScore(board));
    }

    public bool SubmitScore(int value, Leaderboards board)
    {
        ScoreData record = FindScore(board);
        if (record == null)
            return false;
        bool better = board == Leaderboards.KX_LB_CAREER_TOTAL ? value > record.Value : value < record.Value;
        if (!better)
            return false;
        record.Value = value;
        record.Status = ScoreStatus.NotConfirmed;
        RequestSave();
        GameServicesBridge.ReportScore(value, board.ToString());
        if ((int)board >= 3 && (int)board <= 12)
        {
            int total = GetTotalTime();
            if (total < GetBestScore(Leaderboards.KX_LB_TOTAL_TIME))
                SubmitScore(total, Leaderboards.KX_LB_TOTAL_TIME);
        }
        if (!GameServicesBridge.IsActive())
            OnScoreReported(board.ToString());
        return true;
    }

    public void OnScoreReported(string boardId)
    {
        for (int value = 0; value < LeaderboardCount; value++)
            if (((Leaderboards)value).ToString() == boardId)
            {
                ScoreData record = FindScore((Leaderboards)value);
                if (record != null && record.Status == ScoreStatus.NotConfirmed)
                    record.Status = ScoreStatus.Confirmed;
                return;
            }
    }

    public string LeaderboardTitle(string boardId)
    {
        if (leaderboardCategories != null)
            foreach (GameServicesLeaderboard category in leaderboardCategories)
                if (category.CategoryId == boardId)
                    return category.Title ?? "";
        return "";
    }

    // Achievements -----------------------------------------------------------------------------------

    public bool Unlock(Achievements id)
    {
        return Unlock(id, true, false);
    }

    public bool Unlock(Achievements id, bool showBanner)
    {
        return Unlock(id, showBanner, false);
    }

    public bool Unlock(Achievements id, bool showBanner, bool force)
    {
        AchievementData record = FindAchievement(id);
        if (record == null)
            return false;
        AchievementStatus old = record.Status;
        if (old == AchievementStatus.Confirmed)
        {
            if (!force)
                return false;
            ReportAchievement(id);
            return true;
        }
        record.Status = AchievementStatus.Reported;
        RequestSave();
        ReportAchievement(id);
        if (old != AchievementStatus.Reported && showBanner)
            ShowAchievementBanner(id);
        return true;
    }

    private static void ReportAchievement(Achievements id)
    {
        GameServicesBridge.ReportAchievement(id.ToString(), 100.0f);
    }

    public void OnAchievementReported(string id)
    {
        for (int value = 0; value < AchievementCount; value++)
            if (((Achievements)value).ToString() == id)
            {
                AchievementData record = FindAchievement((Achievements)value);
                if (record != null && record.Status == AchievementStatus.Reported)
                {
                    record.Status = AchievementStatus.Confirmed;
                    EventHub hub = EventHub.Instance;
                    if (hub != null)
                    {
                        hub.SetFourValues(0, 0, 0, 0);
                        hub.LogEvent(51, id, "", "", "");
                    }
                }
                return;
            }
    }

    public static string AchievementKey(Achievements id)
    {
        return string.Format(CultureInfo.InvariantCulture, AchievementKeyPattern, (int)id);
    }

    public void ShowAchievementBanner(Achievements id)
    {
        string text = LocalisationManager.GetString(AchievementKey(id));
        if (achievementMetadata != null)
            foreach (GameServicesAchievementMetadata entry in achievementMetadata)
                if (entry.Identifier == id.ToString() && entry.Hidden)
                    return;
        if (AchievementBanner.Instance != null)
            AchievementBanner.Instance.Show(text);
    }

    public string AchievementsSummaryText()
    {
        if (achievementMetadata == null)
            return NoMetadataText;
        var text = new StringBuilder();
        var same = new StringBuilder();
        foreach (GameServicesAchievementMetadata entry in achievementMetadata)
        {
            string local = LocalisedNameOf(entry.Identifier);
            text.Append(local).Append(" | ").Append(entry.Title).Append('\n');
            if (local == entry.Title)
                same.Append(entry.Title).Append('\n');
        }
        return text.Append('\n').Append(same).ToString();
    }

    private static string LocalisedNameOf(string identifier)
    {
        for (int value = 0; value < AchievementCount; value++)
            if (((Achievements)value).ToString() == identifier)
                return LocalisationManager.GetString(AchievementKey((Achievements)value));
        return identifier;
    }

    // Records ----------------------------------------------------------------------------------------

    public static List<AchievementData> NewAchievementRecords()
    {
        var list = new List<AchievementData>(AchievementCount);
        for (int id = 0; id < AchievementCount; id++)
            list.Add(new AchievementData { Id = (Achievements)id, Status = AchievementStatus.Locked });
        return list;
    }

    public static List<ScoreData> NewScoreRecords()
    {
        int time = SecondsToScore(360.0f);
        var list = new List<ScoreData>(LeaderboardCount);
        for (int board = 0; board < LeaderboardCount; board++)
        {
            int value = board == 1 ? 10 * time : board == 0 || board == 2 ? 0 : time;
            list.Add(new ScoreData { Value = value, Leaderboard = (Leaderboards)board, Status = ScoreStatus.NotConfirmed });
        }
        return list;
    }

    public void ResetAchievementRecords()
    {
        PlayerProfile career = Career;
        if (career != null)
            career.SetAchievementProgress(NewAchievementRecords());
    }

    public void ResetScoreRecords()
    {
        PlayerProfile career = Career;
        if (career != null)
            career.SetLeaderboardScores(NewScoreRecords());
    }

    public void EnsureRecords()
    {
        PlayerProfile career = Career;
        if (career == null)
            return;
        bool changed = false;
        if (career.GetAchievementProgress() == null || career.GetAchievementProgress().Count != AchievementCount)
        {
            ResetAchievementRecords();
            changed = true;
        }
        if (career.GetLeaderboardScores() == null || career.GetLeaderboardScores().Count != LeaderboardCount)
        {
            ResetScoreRecords();
            changed = true;
        }
        if (changed)
            RequestSave();
    }

    // Service screens and data -----------------------------------------------------------------------

    public void ShowLeaderboards()
    {
        leaderboardsRequested = true;
        if (!GameServicesBridge.IsActive())
            ShowMessage(NotOnThisDeviceKey);
        else if (!IsAvailable())
            ShowMessage(LeaderboardsUnavailableKey);
        else if (!IsPlayerAuthenticated())
            Authenticate();
        else
        {
            GameServicesBridge.ShowLeaderboards(2);
            leaderboardsRequested = false;
        }
    }

    public void ShowAchievements()
    {
        achievementsRequested = true;
        if (!GameServicesBridge.IsActive())
            ShowMessage(NotOnThisDeviceKey);
        else if (!IsAvailable())
            ShowMessage(AchievementsUnavailableKey);
        else if (!IsPlayerAuthenticated())
            Authenticate();
        else
        {
            GameServicesBridge.ShowAchievements();
            achievementsRequested = false;
        }
    }

    public void ResetServiceAchievements()
    {
        if (GameServicesBridge.IsActive() && IsAvailable() && IsPlayerAuthenticated())
            GameServicesBridge.ResetAchievements();
    }

    public void LoadServiceData()
    {
        GameServicesBridge.GetAchievementMetadata();
        GameServicesBridge.LoadLeaderboardTitles();
        GameServicesBridge.GetAchievements();
        Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
        if (account != null)
            GameServicesBridge.RetrieveScoresForPlayerId(account.PlayerId);
    }

    // A message of the game services by its text's key.
    public void ShowMessage(string textKey)
    {
        PopupManager.Show(PopupManager.CreateOneButtonPopupWithOptions(MessageTitleKey, textKey, true, null, MessageButtonKey,
                                                                       false, false, ""),
                          0);
    }

    // Sign-in and player changes ---------------------------------------------------------------------

    public void OnAuthenticated()
    {
        if (EventHub.Instance != null)
            EventHub.Instance.LogEvent(2, "", "", "", "");
        signedIn = true;
        if (onSignedIn != null)
            onSignedIn();
        AccountManager manager = AccountManager.Instance;
        Account account = manager != null ? manager.CurrentAccount : null;
        if (account != null)
        {
            string stored = account.PlayerId ?? "";
            string current = PlayerId();
            if (stored.Length == 0 && current.Length > 0)
            {
                account.PlayerId = current;
                manager.TouchAndSave();
                manager.StartAccountRequest();
            }
            else if (stored != current)
                playerChanged = true;
            else if (lastAlias != InitialAlias && lastAlias != PlayerAlias() && onAliasChanged != null)
                onAliasChanged(PlayerAlias());
        }
        lastAlias = PlayerAlias();
    }

    public void HandlePlayerChange()
    {
        if (!playerChanged)
            return;
        Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
        if (account != null)
            ZorBinding.PortalSetGameCenterID(account.PlayerId);
        if (!playerChangeNoticeShown)
        {
            playerChangeNoticeShown = true;
            PopupManager.Show(PopupManager.CreateOneButtonPopupWithOptions(MessageTitleKey, PlayerChangedTextKey, true,
                                                                           OnPlayerChangeNoticeClosed, MessageButtonKey, false,
                                                                           false, PlayerChangedIdentifier),
                              2);
        }
        playerChanged = false;
    }

    public void OnPlayerChangeNoticeClosed()
    {
        if (SocialController.Instance != null && SocialController.Instance.signedIn)
            iOS.FacebookLogout();
        if (AccountManager.Instance != null)
            AccountManager.Instance.StartAccountRequest();
        AssetSystemManager.Restart(AssetSystemManager.Reason.GameServicesPlayerChanged);
    }

    public void OnSignedOut()
    {
        signedIn = false;
        if (leaderboardsRequested)
        {
            iOS.Alert(LocalisationManager.GetString(LeaderboardsSignedOutKey));
            leaderboardsRequested = false;
        }
        if (achievementsRequested)
        {
            iOS.Alert(LocalisationManager.GetString(AchievementsSignedOutKey));
            achievementsRequested = false;
        }
        if (onSignedOut != null)
            onSignedOut();
        GameRoot.PauseRunningRace();
    }

    public void OnSignInFailed(string error)
    {
        if (onSignInFailed != null)
            onSignInFailed(error);
    }

    // Synchronising ----------------------------------------------------------------------------------

    public void SynchroniseAchievements(List<GameServicesAchievement> list)
    {
        serviceAchievements = list;
        PlayerProfile career = Career;
        if (career == null || career.GetAchievementProgress() == null)
            return;
        foreach (AchievementData record in career.GetAchievementProgress().ToArray())
        {
            bool found = false;
            if (list != null)
                foreach (GameServicesAchievement entry in list)
                    if (entry.Identifier == record.Id.ToString())
                        found = true;
            if (found)
            {
                if (record.Status != AchievementStatus.Confirmed)
                    record.Status = AchievementStatus.Confirmed;
            }
            else if (record.Status == AchievementStatus.Reported)
                Unlock(record.Id, false, false);
            else if (record.Status == AchievementStatus.Confirmed)
                Unlock(record.Id, false, true);
        }
    }

    public void SynchroniseScores(List<GameServicesScore> list)
    {
        serviceScores = list;
        PlayerProfile career = Career;
        if (career == null || career.GetLeaderboardScores() == null)
            return;
        string alias = PlayerAlias();
        foreach (ScoreData record in career.GetLeaderboardScores())
        {
            if (record.Status != ScoreStatus.NotConfirmed)
                continue;
            bool found = false;
            if (list != null)
                foreach (GameServicesScore entry in list)
                    if (entry.PlayerAlias == alias && entry.Category == record.Leaderboard.ToString())
                        found = true;
            if (found)
                record.Status = ScoreStatus.Confirmed;
            else if (record.Value != defaultTimeScore && record.Value != 0)
                GameServicesBridge.ReportScore(record.Value, record.Leaderboard.ToString());
        }
    }
}
#endif
