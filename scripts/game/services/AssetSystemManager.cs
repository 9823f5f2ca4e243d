#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// Restarts the game with a reason after content changes and player actions, and reacts to a newer asset
// database announced by the server and to content that needs a newer application.
public class AssetSystemManager
{
    public enum Reason
    {
        ContentChanged = 1,
        NewCareer = 2,
        CareerRestored = 3,
        UpdatePage = 4,
        GameServicesPlayerChanged = 7,
    }

    public const int HomeScreen = 27;
    public const string ContentChangedTitleKey = "ContentChangedTitle";
    public const string ContentChangedTextKey = "ContentChangedText";
    public const string ContentChangedButtonKey = "ContentChangedButton";
    public const string ContentChangedIdentifier = "ContentChanged";
    public const string UpdateTitleKey = "UpdateAvailableTitle";
    public const string UpdateTextKey = "UpdateAvailableText";
    public const string UpdateButtonKey = "UpdateAvailableButton";
    public const string UpdateIdentifier = "NewerApplicationRequired";

    public string[] carCounts = new string[2];
    public string careerDate;
    public bool restartAfterKeep;

    public static AssetSystemManager Instance;
    public static event Action<Reason> Restarted;

    public static void CreateInstance()
    {
        new AssetSystemManager().Initialise();
    }

    public void Initialise()
    {
        if (Instance != null)
            return;
        Instance = this;
        AccountManager.RequestSucceeded += OnAccountRequestSucceeded;
        AccountManager.RequestFailed += Ignore;
        AccountManager.CurrentAccountChanged += Ignore;
        AssetDatabaseDownloader.NewerApplicationRequired += OnUpdateAvailable;
        AssetDatabaseVersionPoller.VersionAvailable += OnDatabaseVersionAnnounced;
    }

    private static void Ignore()
    {
    }

    public static void Restart(Reason reason)
    {
        GameModeState mode = GameModeState.Instance;
        if (mode != null && mode.GetPendingMode() != 0)
        {
            Debug.LogError("AssetSystemManager: no restart (reason " + reason + ") while the game mode is changing");
            return;
        }
        GameReset.ResetGame((int)reason);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return;
        if ((int)navigator.GetCurrentScreenID() == HomeScreen)
        {
            navigator.PopScreen();
            navigator.PushScreen((ScreenID)HomeScreen);
        }
        else
            navigator.PopToScreen((ScreenID)HomeScreen);
        navigator.ApplyPendingTransition();
    }

    public static void RaiseRestarted(Reason reason)
    {
        Action<Reason> handlers = Restarted;
        if (handlers != null)
            handlers(reason);
    }

    public void OnAccountRequestSucceeded()
    {
        AssetDatabaseVersionPoller poller = AssetDatabaseVersionPoller.Instance;
        if (poller != null)
            poller.CheckNow();
    }

    public void OnDatabaseVersionAnnounced(int version)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        int loaded = client != null ? client.Database.GetVersionNumber() : 0;
        if (version == loaded)
            return;
        Debug.Log("AssetSystemManager: the asset database in use is version " + loaded);
        Debug.Log("AssetSystemManager: the server announces asset database version " + version);
        AssetDatabaseDownloader downloader = AssetDatabaseDownloader.Instance;
        if (downloader != null)
            downloader.StartDownload(version);
    }

    public void ShowContentChangedPopup()
    {
        PopupManager.Show(PopupManager.CreateOneButtonPopup(LocalisationManager.GetString(ContentChangedTitleKey),
                                                            LocalisationManager.GetString(ContentChangedTextKey), true,
                                                            () => Restart(Reason.ContentChanged),
                                                            LocalisationManager.GetString(ContentChangedButtonKey), ContentChangedIdentifier),
                          2);
    }

    public void OnUpdateAvailable()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return;
        DateTime now = DateTime.Now;
        if (profile.Data.SavedDateA.AddHours(GameTuning.UpdatePromptIntervalHours) >= now)
            return;
        Debug.Log("AssetSystemManager: the server's content needs a newer application");
        PopupManager.Show(PopupManager.CreateOneButtonPopup(LocalisationManager.GetString(UpdateTitleKey), LocalisationManager.GetString(UpdateTextKey),
                                                            true, () => Application.OpenURL(UpdateAvailablePrompt.StorePageURL),
                                                            LocalisationManager.GetString(UpdateButtonKey), UpdateIdentifier),
                          2);
        profile.Data.SavedDateA = now;
    }
}
#endif
