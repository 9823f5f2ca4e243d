using System;
using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// Takes the running game down to where its data can be loaded again and brings it back up: the reset
// switches the long-lived managers off and clears the data; the resume runner on the game root reloads the
// data in order once the start-up has released it, waits for every data source and the home screen, and
// switches everything back on. The first load after start-up goes the same way.
public static class GameReset
{
    public const string NotUpMessage = "GameReset: the game is not up; nothing to reset";
    public const string ReadyMessage = "GameReset.Ready: the game is up on screen 27";
    public const int HomeScreen = 27;
    public const float WaitReportInterval = 30f;
    // Seconds of waiting before the first report of what is not ready.
    public static float FirstWaitReport = 10f;

    public static readonly string[] DataSourceNames =
        { "GameDataStore", "AIDriverDatabase", "RaceEventRegistry", "ManufacturerDatabase", "CarDatabase", "Localisation" };

    public static bool Ready;
    public static bool ReloadPending;
    public static int RestoreArgument;
    public static List<Action> ReloadOperations;

    // The long-lived managers' objects, in the order the reset switches them off.
    private static IEnumerable<Component> ResetOrder()
    {
        yield return ServerRequestQueue.Instance;
        yield return ProductCatalogue.Instance;
        yield return AssetDatabaseDownloader.Instance;
        yield return AccountManager.Instance;
        yield return EnergyManager.Instance;
        yield return UIServiceRegistry.Instance;
        yield return UIWidgetManager.Instance;
        yield return ArrivalScheduler.Instance;
        yield return Kobrix_GameCenterController.Instance;
        yield return PlayerProfileManager.Instance;
        yield return AssetDatabaseVersionPoller.Instance;
        yield return PurchaseJournal.Instance;
        yield return EventHub.Instance;
    }

    // The same managers in the order the restore switches them on again (the event hub comes last, alone).
    private static IEnumerable<Component> RestoreOrder()
    {
        yield return ServerRequestQueue.Instance;
        yield return ArrivalScheduler.Instance;
        yield return UIServiceRegistry.Instance;
        yield return EnergyManager.Instance;
        yield return AccountManager.Instance;
        yield return AssetDatabaseDownloader.Instance;
        yield return AssetDatabaseVersionPoller.Instance;
        yield return ProductCatalogue.Instance;
        yield return Kobrix_GameCenterController.Instance;
        yield return PlayerProfileManager.Instance;
        yield return PurchaseJournal.Instance;
    }

    private static void SetActive(Component manager, bool active)
    {
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.gameObject.SetActiveRecursively(active);
    }

    public static void ResetGame(int reason)
    {
        if (!Ready)
        {
            Debug.Log(NotUpMessage);
            return;
        }
        Ready = false;
        RestoreArgument = reason;
        MusicPlayer music = MusicPlayer.Instance;
        if (music != null)
            music.Reset();
        foreach (Component manager in ResetOrder())
            SetActive(manager, false);

        if (GameDataStore.Instance != null)
            GameDataStore.Instance.ClearLoaded();
        if (CarDatabase.Instance != null)
            CarDatabase.Instance.ClearLoaded();

        if (ManufacturerDatabase.Instance != null)
            ManufacturerDatabase.Instance.Clear();
        RaceEventRegistry.Instance.Shutdown();
        LocalisationManager.ClearCurrentTable();

        ClockCheck.Shutdown();
        CachedLoaderRegistry.Instance.FailAll();
        MemoryAssetCache.GetInstance().UnloadAll();

        if (reason == 5 || reason == 6)
        {
            if (AssetDatabaseClient.Instance != null)
                AssetDatabaseClient.Instance.ResetDatabase();
            if (AssetDatabaseDownloader.Instance != null)
                AssetDatabaseDownloader.Instance.ResetDownload();
        }
        Debug.Log("GameReset: reset with reason " + reason);
    }

    public static void RegisterReloadOperations()
    {
        ReloadPending = true;
        ReloadOperations = new List<Action>
        {
            () => MemoryAssetCache.GetInstance().UnloadAll(),
            () => { if (AssetDatabaseClient.Instance != null) AssetDatabaseClient.Instance.Load(); },
            () => { if (ManufacturerDatabase.Instance != null) ManufacturerDatabase.Instance.Load(); },
            () => { if (CarDatabase.Instance != null) CarDatabase.Instance.Load(); },
            () => GameDataStore.GetInstance().Load(),
            () => RaceEventRegistry.Instance.Init(),
            LocalisationManager.LoadLanguage,
        };
        GameRoot.GetInstance().StartResumeRunner();
    }

    public static bool IsReloadDone()
    {
        if (!ReloadPending)
            return true;
        if (!Ready)
            return false;
        ReloadPending = false;
        return true;
    }

    private static bool[] LoadedFlags()
    {
        GameDataStore store = GameDataStore.Instance;
        ManufacturerDatabase manufacturers = ManufacturerDatabase.Instance;
        CarDatabase cars = CarDatabase.Instance;
        return new[]
        {
            store != null && store.IsLoaded,
            AIDriverDatabase.GetInstance().Loaded,
            RaceEventRegistry.Instance.IsLoaded,
            manufacturers != null && manufacturers.IsLoaded,
            cars != null && cars.IsLoaded,
            LocalisationManager.IsLoaded,
        };
    }

    public static string FirstNotReady()
    {
        bool[] loaded = LoadedFlags();
        for (int i = 0; i < loaded.Length; i++)
            if (!loaded[i])
                return DataSourceNames[i];
        return null;
    }

    public static bool IsEverythingReady()
    {
        return FirstNotReady() == null;
    }

    public static int CountNotReady()
    {
        int count = 0;
        foreach (bool loaded in LoadedFlags())
            if (!loaded)
                count++;
        return count;
    }

    private static bool OnHomeScreen()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        return navigator != null && (int)navigator.GetCurrentScreenID() == HomeScreen;
    }

    private static bool AssetDatabaseBusy()
    {
        AssetDatabaseDownloader downloader = AssetDatabaseDownloader.Instance;
        return downloader != null && downloader.IsBusy;
    }

    // The resume runner: each reload operation once the start-up has released it and the asset database is
    // idle, then the wait for the data and the home screen (reported after 10 s, then every 30 s).
    public static IEnumerator ResumeRunner(GameRoot root)
    {
        int loadersRun = -1;
        foreach (Action operation in ReloadOperations)
        {
            while (!root.StepsReleased && CountNotReady() + 2 > loadersRun)
                yield return new WaitForEndOfFrame();
            while (AssetDatabaseBusy())
                yield return new WaitForEndOfFrame();
            operation();
            loadersRun++;
        }
        float waitStart = Time.realtimeSinceStartup;
        float nextReport = FirstWaitReport;
        while (!IsEverythingReady() || !OnHomeScreen())
        {
            float waited = Time.realtimeSinceStartup - waitStart;
            if (waited >= nextReport)
            {
                string missing = FirstNotReady();
                Debug.Log("GameReset: not ready after " + (int)waited + " s: " +
                          (missing ?? "screen " + HomeScreen + " is not current"));
                nextReport += WaitReportInterval;
            }
            yield return new WaitForEndOfFrame();
        }
        RestoreAll();
    }

    public static void RestoreAll()
    {
        OptionsPanel.ApplyStoredSettings();
        if (ArrivalScheduler.Instance != null)
            ArrivalScheduler.Instance.RefreshProfileNotifications();
        if (ChallengeManager.Instance != null)
            ChallengeManager.Instance.OnDataRestored();
        if (EnergyManager.Instance != null)
            EnergyManager.Instance.ForceRefresh();
        if (GuidedPromptController.instance != null)
            GuidedPromptController.instance.Refresh();

        foreach (Component manager in RestoreOrder())
        {
            SetActive(manager, true);
            if (manager is ProductCatalogue)
                ((ProductCatalogue)manager).Reload();
        }

        // Itself only: made active with its children, the service registry shows every piece its services keep
        // hidden (the car stat panel, the counters, the banners); the home screen shows none of them.
        UIWidgetManager widgets = UIWidgetManager.Instance;
        if (!ReferenceEquals(widgets, null) && widgets != null)
        {
            widgets.gameObject.active = true;
            widgets.Restore(false);
        }

        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profiles != null && profiles.Current != null)
            profiles.Current.RefreshShowroomCar();
        ClockCheck.Init();

        SetActive(EventHub.Instance, true);
        AssetSystemManager.RaiseRestarted((AssetSystemManager.Reason)RestoreArgument);
        Ready = true;
        Debug.Log(ReadyMessage);
    }
}
