using System;
using System.Collections;
using System.Collections.Generic;
using JsonTree;
using Sonority;
using VantleEngine;

// The game's one root behaviour: on a root object that survives level loads it saves the engine's time
// settings and brings the game's managers and services up in 57 fixed start-up steps, all at once or one a
// frame; every object a step makes sits under the root. The last step starts the play-time counter and
// hands over to the game reset's resume runner.
public class GameRoot : MonoBehaviour
{
    public const string RootName = "Game Root";
    public const string PrefabFolder = "startup/";
    public const string UIServicesPrefab = "ui/services";
    public const int PlayTimePeriod = 60;
    public const int FirstStartScreen = 38;
    public const int PlayTimeScreen = 5;

    public List<StartupStep> Steps;
    public bool StartupComplete;
    public bool StepsReleased;
    public bool StepsRegistered;
    // How many steps have run so far (a failed step counts: it has had its turn).
    public int StepsRun;

    public static GameObject RootObject;
    public static GameRoot Instance;

    private static float defaultTimeScale;
    private static float defaultFixedDeltaTime;
    private static JsonTree.ImporterFunc<double, float> doubleToFloat;

    public static float DefaultTimeScale
    {
        get { return defaultTimeScale; }
        set { defaultTimeScale = value; }
    }

    public static float DefaultFixedDeltaTime
    {
        get { return defaultFixedDeltaTime; }
        set { defaultFixedDeltaTime = value; }
    }

    public static GameRoot GetInstance()
    {
        if (Instance == null)
        {
            RootObject = new GameObject(RootName);
            DontDestroyOnLoad(RootObject);
            RootObject.AddComponent<AudioSource>();
            Instance = RootObject.AddComponent<GameRoot>();
        }
        return Instance;
    }

    // The splash's preparation: the start-up over frames on the one root.
    public static void Prepare()
    {
        GetInstance().Initialise(true);
    }

    // Whether the game's start-up steps have all run.
    public static bool Started
    {
        get { return Instance != null && Instance.StartupComplete; }
    }

    public static bool IsReady()
    {
        return Started;
    }

    // The splash's steady flag: while set, the held steps run.
    public static bool Steady
    {
        get { return Instance != null && Instance.StepsReleased; }
        set
        {
            if (Instance != null)
                Instance.StepsReleased = value;
        }
    }

    // Pauses a race in progress with the pause screen, as the application going to the background does.
    public static void PauseRunningRace()
    {
        TimeScaleGuard.OnApplicationSuspend();
    }

    public void StartUp()
    {
        Initialise(false);
    }

    public bool Initialise(bool overFrames)
    {
        if (StepsRegistered)
            return false;
        StepsRegistered = true;
        StartupComplete = false;
        defaultFixedDeltaTime = Time.fixedDeltaTime;
        defaultTimeScale = Time.timeScale;
        Steps = CreateSteps();
        if (overFrames)
            RunStepsOverFrames();
        else
            RunAllSteps();
        return true;
    }

    public void RunAllSteps()
    {
        foreach (StartupStep step in Steps)
            RunStep(step);
    }

    public void RunStepsOverFrames()
    {
        StartCoroutine(RunOverFrames());
    }

    private IEnumerator RunOverFrames()
    {
        yield return new WaitForEndOfFrame();
        foreach (StartupStep step in Steps)
        {
            while (!StepsReleased && step.WaitForRelease)
                yield return new WaitForEndOfFrame();
            RunStep(step);
            yield return new WaitForEndOfFrame();
        }
    }

    // One step; a failing step is logged with its name and the start-up goes on.
    private void RunStep(StartupStep step)
    {
        StepsRun++;
        try
        {
            step.Action();
        }
        catch (Exception e)
        {
            Debug.LogError("GameRoot: start-up step '" + step.Name + "' failed: " + e);
        }
    }

    public static void ParentToRoot(GameObject o)
    {
        if (o == null)
            return;
        o.transform.parent = RootObject.transform;
        DontDestroyOnLoad(o);
    }

    public void StartPlayTimeCounter()
    {
        StartCoroutine("CountPlayTime", PlayTimePeriod);
    }

    // The seconds of the minute under way, not saved: the stats show them beside the saved minutes.
    public static int playSeconds;
    public static int garageSeconds;

    // The garage menu and the screens it opens on the car.
    public static readonly int[] GarageScreens = { PlayTimeScreen, 10, 14, 15, 16, 17, 20, 32, 33 };

    public static bool IsGarageScreen(int id)
    {
        return System.Array.IndexOf(GarageScreens, id) >= 0;
    }

    // Counted second by second, so that time spent on the garage's screens between two whole minutes counts.
    public IEnumerator CountPlayTime(int seconds)
    {
        // One wait for every second: the engine reads its seconds at each yield.
        var second = new WaitForSeconds(1f);
        while (true)
        {
            yield return second;
            PlayerProfileManager profiles = PlayerProfileManager.Instance;
            PlayerProfile profile = profiles != null ? profiles.Current : null;
            if (profile == null || profile.Data == null)
                continue;
            if (++playSeconds >= seconds)
            {
                playSeconds -= seconds;
                profile.SetMinutesPlayed(profile.GetMinutesPlayed() + 1);
            }
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null && IsGarageScreen((int)navigator.GetCurrentScreenID()) && ++garageSeconds >= seconds)
            {
                garageSeconds -= seconds;
                profile.SetMinutesOnScreen5(profile.GetMinutesOnScreen5() + 1);
            }
        }
    }

    public void StartResumeRunner()
    {
        StartCoroutine(GameReset.ResumeRunner(this));
    }

    // Step objects -----------------------------------------------------------------------------------------

    private static GameObject NewObject(string name, Type component, bool inactive)
    {
        var o = new GameObject(name);
        o.AddComponent(component);
        ParentToRoot(o);
        if (inactive)
            o.SetActiveRecursively(false);
        return o;
    }

    // A new object made without a name, named, then given its component.
    private static GameObject NamedLater(string name, Type component)
    {
        var o = new GameObject();
        o.name = name;
        o.AddComponent(component);
        ParentToRoot(o);
        return o;
    }

    // A prefab from the resources; a missing one (or one that is not a game object) parents nothing.
    private static GameObject Prefab(string path, string name, bool inactive, bool parent)
    {
        VantleEngine.Object loaded = Resources.Load(path);
        GameObject instance = loaded != null ? VantleEngine.Object.Instantiate(loaded) as GameObject : null;
        if (instance == null)
        {
            Debug.LogError("GameRoot: no start-up prefab at '" + path + "'");
            return null;
        }
        if (name != null)
            instance.name = name;
        if (parent)
            ParentToRoot(instance);
        if (inactive)
            instance.SetActiveRecursively(false);
        return instance;
    }

    private static void RegisterJsonConverters()
    {
        JsonMapper.AddExporter<Vector4>((v, writer) =>
        {
            writer.WriteObjectStart();
            writer.WriteMemberName("x");
            writer.Write(v.x);
            writer.WriteMemberName("y");
            writer.Write(v.y);
            writer.WriteMemberName("z");
            writer.Write(v.z);
            writer.WriteMemberName("w");
            writer.Write(v.w);
            writer.WriteObjectEnd();
        });
        if (doubleToFloat == null)
            doubleToFloat = input => (float)input;
        JsonMapper.AddImporter(doubleToFloat);
    }

    private void Finish()
    {
        RateTheAppNagger.RecordRunStart();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen((ScreenID)FirstStartScreen);
        TimeScaleGuard.Subscribe();
        StartPlayTimeCounter();
        StartupComplete = true;
        Debug.Log("GameRoot: start-up complete (" + StepsRun + " steps)");
        GameReset.RegisterReloadOperations();
    }

    private List<StartupStep> CreateSteps()
    {
        var steps = new List<StartupStep>();
        Action<bool, string, Action> add = (wait, name, action) => steps.Add(new StartupStep(action, wait, name));
        add(false, "JsonConverters", RegisterJsonConverters);
        add(false, "AssetRequests", () =>
        {
            NewObject("Asset Requests", typeof(AssetRequestManager), false);
            NewObject("Asset Database", typeof(AssetDatabaseClient), false);
        });
        add(false, "RequestQueue", () => NewObject("Request Queue", typeof(ServerRequestQueue), true));
        add(false, "CarDatabase", () => NewObject("Car Database", typeof(CarDatabase), false));
        add(false, "Energy", () => NewObject("Energy", typeof(EnergyManager), true));
        add(false, "Manufacturers", () => NewObject("Manufacturers", typeof(ManufacturerDatabase), false));
        add(false, "Arrivals", () => NewObject("Arrivals", typeof(ArrivalScheduler), true));
        add(false, "GameModeState", () => NewObject("Game Mode State", typeof(GameModeState), false));
        add(false, "Purchases", () => NewObject("Purchases", typeof(PurchaseJournal), true));
        add(false, "BundleRegistry", () => NewObject("Bundle Registry", typeof(BundleRegistry), false));
        // The profile manager runs from the start: the first career is loaded, or made and saved, before the
        // accounts exist.
        add(false, "Profiles", () => NewObject("Profiles", typeof(PlayerProfileManager), false));
        add(false, "BalanceSettings", () => { BalanceSettings unused = BalanceSettings.Instance; });
        add(false, "HighestTierSettings", () => { HighestTierData unused = HighestTierSettings.Table; });
        add(false, "AdSettings", () => { AdSettingsHolder unused = AdSettingsHolder.Instance; });
        add(false, "BalanceHolderA", () => { BalanceHolderA unused = BalanceHolderA.Instance; });
        add(false, "TierTables", () =>
        {
            CarTierTable.Create();
            RaceEventDifficulty.Create();
        });
        // Active: its sweep runs as a coroutine on its object.
        add(false, "AssetUnloader", () => NewObject("Asset Unloader", typeof(AssetUnloader), false));
        add(true, "VersionPoller", () => NewObject("Version Poller", typeof(AssetDatabaseVersionPoller), true));
        add(true, "UIServices", () =>
        {
            Prefab(UIServicesPrefab, null, false, false);
            if (UIServiceRegistry.Instance != null)
                ParentToRoot(UIServiceRegistry.Instance.gameObject);
            NewObject("UI Widget Manager", typeof(UIWidgetManager), false);
        });
        // The downloader queues the missing assets of a newer database on the loader queue of its own object.
        add(true, "DatabaseDownloader", () =>
            NewObject("Database Downloader", typeof(AssetLoaderQueue), false).AddComponent(typeof(AssetDatabaseDownloader)));
        // The controller and its companion listener of the plug-in's events.
        add(true, "GameServices", () =>
            NamedLater("Game Services", typeof(Kobrix_GameCenterController)).AddComponent(typeof(GameServicesEventListener)));
        add(true, "DeviceQuality", DeviceQuality.ChooseProfile);
        add(true, "AchievementBanner", () => Prefab("achievementbanner", null, false, false));
        add(false, "Catalogue", () => NewObject("Catalogue", typeof(ProductCatalogue), true));
        add(false, "EventHub", () => NewObject("Event Hub", typeof(EventHub), false));
        add(false, "AIDrivers", () => AIDriverDatabase.GetInstance());
        add(false, "RaceInfo", () => RaceSetup.GetInstance());
        add(false, "GuidedPrompts", () => NewObject("Guided Prompts", typeof(GuidedPromptController), false));
        add(false, "UpdatePrompt", () => NewObject("Update Prompt", typeof(UpdateAvailablePrompt), false));
        add(false, "RaceEvents", () => { RaceEventRegistry unused = RaceEventRegistry.Instance; });
        add(false, "PlayerLevels", () => { PlayerLevels unused = PlayerLevels.Instance; });
        add(false, "BalanceHolderB", () => { BalanceHolderB unused = BalanceHolderB.Instance; });
        add(false, "RaceAudio", () => Prefab(PrefabFolder + "musicplayer", "Music Player", false, true));
        add(false, "GameData", () => GameDataStore.GetInstance());
        add(false, "Challenges", () => NewObject("Challenges", typeof(ChallengeManager), false));
        add(false, "PerformanceStats", () => NewObject("Performance Stats", typeof(PerformanceStats), true));
        add(false, "Navigator", () => Prefab(PrefabFolder + "navigator", null, false, true));
        add(false, "RateWaiter", () => NewObject("Rate Waiter", typeof(RateTheAppWaiter), true));
        add(false, "GestureInput", () => NewObject("Gesture Input", typeof(GestureInput), false));
        add(true, "UICamera", () => Prefab(PrefabFolder + "uicamera", null, false, true));
        add(false, "Spare", () => { });
        add(true, "Accounts", () => Prefab(PrefabFolder + "accounts", null, true, true));
        add(true, "Keyboard", () => Prefab(PrefabFolder + "keyboard", null, false, true));
        add(true, "ObjectPool", () =>
        {
            GameObject pool = Prefab(PrefabFolder + "objectpool", "Object Pool", true, true);
            var objects = pool != null ? (UIObjectPool)pool.GetComponent(typeof(UIObjectPool)) : null;
            if (objects != null)
                objects.Init();
        });
        add(true, "AudioComponents", () =>
        {
            GameObject components = NewObject("Audio Components", typeof(AudioComponentManager), false);
            // The root the audio bank is attached under (by the menu level's loader, once the asset database is in).
            var banks = new GameObject(AudioBankLoader.BankRoot);
            banks.AddComponent<SoundComponent>();
            banks.transform.parent = components.transform;
        });
        add(true, "Ads", () =>
        {
            AdManager.Init();
            AdManager.InitialiseNetworks();
        });
        add(true, "Popups", () => Prefab(PrefabFolder + "popups", "Popups", false, true));
        add(true, "Showroom", () => Prefab(PrefabFolder + "showroom", "Showroom", false, true));
        add(true, "TouchDispatcher", () =>
        {
            NamedLater("Touch Dispatcher", typeof(TouchDispatcher));
            GestureInput.EnableGestures();
        });
        add(true, "Bubbles", () => Prefab(PrefabFolder + "bubbles", "Tip Bubbles", false, true));
        add(true, "Interface", () => Prefab(PrefabFolder + "interface", "Interface", false, true));
        add(true, "AdWaiter", () =>
        {
            var o = new GameObject();
            o.AddComponent(typeof(AdManagerWaiter));
            o.name = "Ad Waiter";
            ParentToRoot(o);
        });
        add(false, "Social", () =>
        {
            SocialController.Create();
            SocialLoginManager.Create();
        });
        add(false, "SocialWaiter", () => NewObject("Social Waiter", typeof(TweetResultWaiter), true));
        add(false, "PostWaiter", () => NewObject("Post Waiter", typeof(PostResultWaiter), false));
        add(false, "AssetSystem", AssetSystemManager.CreateInstance);
        add(false, "Finish", Finish);
        return steps;
    }
}
